/*
 * Tests the flange catalogue, the cascaded choice lists built on it, and ApplyFlangeRow and
 * ReadHub, which turn the chosen row into dimensions. Most tests open, read-only, a fresh
 * catalogue built from the schema and test rows in a temporary folder. Others use the delivered
 * catalogue, a second writable connection, a broken file, or a file left with a journal. Choices
 * go in chain order (type, class, face, size, end), and each choice refills the lists after it.
 * Shown messages are captured, so tests check their text and type.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <unistd.h>

#include "CatalogueFixture.h"
#include "Dialogs.h"
#include "TestSupport.h"
#include "UFlangeCatalogue.h"

using Items = std::vector<std::string>;

namespace {
// Each test gets its own folder and file, so edits never reach another test. FitLists gives the
// fit dialogs' lists, which add FF and carry an empty class on. The editor's lists, built with
// false flags, do neither.
class CatalogueTest : public ::testing::Test {
 protected:
  // Opened read-only: writing needs a separate connection.
  void SetUp() override { db.Open(MakeTestCatalogue(dir.path()), false); }
  TFlangeCascade FitLists() { return TFlangeCascade(db, true, true); }
  TempDir dir;
  TFlangeCatalogue db;
  ScopedMessageUI msgs;
};
}  // namespace

TEST(DeliveredCatalogue, OffersTwoClassesWithBothFacesOverSixSizesAndHubs) {
  TFlangeCatalogue db;
  db.Open(BUILT_CATALOGUE, false);
  EXPECT_EQ(db.ListTypes(), (Items{"ASME B16.5", "HUB"}));
  EXPECT_EQ(db.ListClasses(std::string("ASME B16.5")), (Items{"150", "300"}));
  EXPECT_EQ(db.ListFaces(std::string("ASME B16.5"), std::string("300")), (Items{"RF", "RTJ"}));
  EXPECT_EQ(db.ListPipeSizes(std::string("ASME B16.5"), std::string("150"), std::string("RF")),
            (Items{"0.5", "1", "2", "3", "4", "6"}));
  EXPECT_EQ(db.ListHubSizes(), (Items{"2", "3", "4", "6"}));
  ScopedMessageUI msgs;
  TFlangeCascade lists(db, true, true);
  lists.Reset();
  Pick(lists, {"ASME B16.5", "150", "RF", "2"});
  // The end names are compared exactly as the catalogue lists them.
  EXPECT_EQ(lists.End.Items, (Items{"Weld Neck", "Threat", "Socked", "Slip On", "Lapped", "Blind"}));
  lists.Choose(TFlangeCascade::lvEnd, "Weld Neck");
  const TCatalogueDimensions d = ApplyFlangeRow(db, lists);
  EXPECT_TRUE(d.Valid);
  EXPECT_NEAR(static_cast<double>(d.Dia), 152.4, 1e-9);
  EXPECT_NEAR(static_cast<double>(d.EndThc), 63.5, 1e-9);
  EXPECT_EQ(d.NoBolt, 4);
  EXPECT_EQ(d.ScriptAs, "WN150-2");
  EXPECT_TRUE(msgs.ui.shown.empty());
  // Rows without bolt diameter and without threaded or lapped ends exist.
  lists.Choose(TFlangeCascade::lvFace, "RTJ");
  EXPECT_EQ(lists.End.Items, (Items{"Weld Neck", "Blind"}));
  EXPECT_EQ(ApplyFlangeRow(db, lists).DiaBolt, 0);
}

TEST(DeliveredCatalogue, MissingFileIsReportedAndNeverCreated) {
  TempDir dir;
  TFlangeCatalogue db;
  // Neither a read-only nor a writable open may create a missing file, and a failed open leaves
  // the catalogue closed.
  EXPECT_THROW(db.Open(dir / "Flanges.sqlite", false), ECatalogueError);
  EXPECT_THROW(db.Open(dir / "Flanges.sqlite", true), ECatalogueError);
  EXPECT_FALSE(std::filesystem::exists(dir / "Flanges.sqlite"));
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(CatalogueTest, WithoutATypeEveryLaterListIsEmptyAndNoFlangeIsValid) {
  TFlangeCascade lists = FitLists();
  lists.Reset();
  EXPECT_EQ(lists.Type.Items, (Items{"A", "B'Q", "HUB"}));
  // With no type chosen, Changed empties every later list, so no row can be applied.
  lists.Changed(TFlangeCascade::lvType);
  for (auto* l : {&lists.Class, &lists.Face, &lists.Size, &lists.End}) EXPECT_TRUE(l->Items.empty());
  EXPECT_FALSE(ApplyFlangeRow(db, lists).Valid);
}

TEST_F(CatalogueTest, SizesSortAsNumbersAndTheFitListsAddFlatFace) {
  TFlangeCascade lists = FitLists();
  lists.Reset();
  Pick(lists, {"A", "150"});
  EXPECT_EQ(lists.Face.Items, (Items{"RF", "RTJ", "FF"}));
  lists.Choose(TFlangeCascade::lvFace, "FF");
  // FF reuses the RF sizes sorted as numbers. A text sort would give 10, 2, 4.
  EXPECT_EQ(lists.Size.Items, (Items{"2", "4", "10"})) << "FF lists the RF sizes, numerically";
  TFlangeCascade editor(db, false, false);
  editor.Reset();
  Pick(editor, {"A", "150"});
  EXPECT_EQ(editor.Face.Items, (Items{"RF", "RTJ"}));
}

TEST_F(CatalogueTest, FlangeEndsFollowTheEmptyEndColumnsOfTheFirstRow) {
  // The end list follows which end columns of the first matching row are empty: RTJ size 2 has no
  // Weld Neck, and RF size 4 offers only Blind.
  struct Case {
    const char *face, *size;
    Items ends;
  } cases[] = {
      {"RF", "2", {"Weld Neck", "Threat", "Socked", "Slip On", "Lapped", "Blind"}},
      {"RTJ", "2", {"Threat", "Socked", "Slip On", "Lapped", "Blind"}},
      {"RF", "4", {"Blind"}},
  };
  for (const Case& c : cases) {
    TFlangeCascade lists = FitLists();
    lists.Reset();
    Pick(lists, {"A", "150", c.face, c.size});
    EXPECT_EQ(lists.End.Items, c.ends) << c.face << " " << c.size;
  }
}

TEST_F(CatalogueTest, ApplyFlangeRowByFaceAndEnd) {
  // For FF the flange diameter stands for the raised-face diameter and the raised-face thickness
  // is dropped. So Thc is 20 − 2 = 18 and the Weld Neck end is 60 − 2 = 58.
  struct Case {
    const char *face, *size, *end;
    long double dia, diaRF, thc, thcRF, endThc, diaBolt;
    const char* script;
  } cases[] = {
      {"RF", "2", "Weld Neck", 150, 90, 20, 2, 60, 0, "AWN2"},  // empty bolt diameter reads 0
      {"RF", "2", "Slip On", 150, 90, 20, 2, 25, 0, "ATH2"},    // threaded thickness, not the lapped one
      {"RF", "2", "Lapped", 150, 90, 20, 2, 30, 0, "ALAP2"},
      {"RF", "2", "Blind", 150, 90, 20, 2, 20, 0, "ABL2"},
      {"FF", "2", "Weld Neck", 150, 150, 18, 0, 58, 0, "AWN2"},
      {"FF", "2", "Blind", 150, 150, 18, 0, 18, 0, "ABL2"},
      {"RTJ", "2", "Socked", 150, 100, 25, 6, 35, 16, "ATH2R"},
      {"RF", "10", "Threat", 400, 300, 30, 2, 40, 22, "ATH10"},
  };
  for (const Case& c : cases) {
    TFlangeCascade lists = FitLists();
    lists.Reset();
    Pick(lists, {"A", "150", c.face, c.size, c.end});
    const TCatalogueDimensions d = ApplyFlangeRow(db, lists);
    SCOPED_TRACE(std::string(c.face) + " " + c.size + " " + c.end);
    EXPECT_TRUE(d.Valid);
    EXPECT_EQ(d.Dia, c.dia);
    EXPECT_EQ(d.DiaRF, c.diaRF);
    EXPECT_EQ(d.Thc, c.thc);
    EXPECT_EQ(d.ThcRF, c.thcRF);
    EXPECT_EQ(d.DesignThc, c.thc);
    EXPECT_EQ(d.DesignThcRF, c.thcRF);
    EXPECT_EQ(d.EndThc, c.endThc);
    EXPECT_EQ(d.DiaBolt, c.diaBolt);
    EXPECT_EQ(d.ScriptAs, c.script);
  }
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(CatalogueTest, TypedThicknessesOverrideOnlyTheFlangeThicknesses) {
  TFlangeCascade lists = FitLists();
  lists.Reset();
  Pick(lists, {"A", "150", "RF", "2", "Weld Neck"});
  // Typed texts are trimmed. ThcRF becomes 5 and the flange thickness 20 + 5 = 25. The end
  // thickness and the design values keep the catalogue's 60, 20 and 2. Blank texts fall back to
  // the catalogue.
  TCatalogueDimensions d = ApplyFlangeRow(db, lists, {"20", " 5 "});
  EXPECT_EQ(d.ThcRF, 5);
  EXPECT_EQ(d.Thc, 25);
  EXPECT_EQ(d.EndThc, 60);
  EXPECT_EQ(d.DesignThc, 20);
  EXPECT_EQ(d.DesignThcRF, 2);
  d = ApplyFlangeRow(db, lists, {" ", ""});
  EXPECT_EQ(d.Thc, 20);
  // Without an end chosen the flange is not valid and every value is zero.
  lists.End.ItemIndex = -1;
  d = ApplyFlangeRow(db, lists);
  EXPECT_FALSE(d.Valid);
  EXPECT_EQ(d.Dia, 0);
  EXPECT_EQ(d.ScriptAs, "");
}

TEST_F(CatalogueTest, ChangingTheTypeKeepsTheChoicesTheNewTypeHas) {
  TFlangeCascade lists = FitLists();
  lists.Reset();
  Pick(lists, {"A", "150", "RF", "10"});
  // B'Q has class 150 and face RF, so they stay chosen. Its sizes are only 2 and 3, so size 10 is
  // dropped and the end list empties.
  lists.Choose(TFlangeCascade::lvType, "B'Q");
  EXPECT_EQ(lists.Class.Selected(), "150");
  EXPECT_EQ(lists.Face.Selected(), "RF");
  EXPECT_EQ(lists.Size.Items, (Items{"2", "3"}));
  EXPECT_FALSE(lists.Size.Selected()) << "size 10 is not offered for B'Q";
  EXPECT_TRUE(lists.End.Items.empty());
  Pick(lists, {"A", "300"});
  // B'Q has no class 300, so the class and everything after it are cleared.
  lists.Choose(TFlangeCascade::lvType, "B'Q");
  EXPECT_FALSE(lists.Class.Selected());
  EXPECT_TRUE(lists.Face.Items.empty());
  EXPECT_TRUE(lists.Size.Items.empty());
}

TEST_F(CatalogueTest, DuplicateRowsWarnOnEveryReadAndTheFirstIsUsed) {
  TFlangeCascade lists = FitLists();
  lists.Reset();
  // This key has two rows. Each read warns once (two reads, two warnings), and the first row's Dia
  // of 190 is used. ReadHub reports the same for size 3 and finds nothing without a size.
  Pick(lists, {"B'Q", "150", "RF", "3", "Weld Neck"});
  TCatalogueDimensions d = ApplyFlangeRow(db, lists);
  d = ApplyFlangeRow(db, lists);
  EXPECT_EQ(d.Dia, 190);
  ASSERT_EQ(msgs.ui.shown.size(), 2u);
  EXPECT_EQ(msgs.ui.shown[0].text, "More than one flange of this type in database. ERROR in DATABASE!!!");
  EXPECT_EQ(msgs.ui.shown[0].type, TMsgDlgType::mtWarning);
  msgs.ui.Clear();
  const THubRow hub = ReadHub(db, std::string("3"));
  EXPECT_TRUE(hub.Found && hub.Duplicate);
  EXPECT_EQ(hub.Dia, 171);
  EXPECT_EQ(hub.ThicknessWN, 88);
  EXPECT_EQ(hub.PipeDia, 88);
  EXPECT_EQ(hub.ScriptWNAs, "HUB-3");
  EXPECT_TRUE(msgs.ui.Saw("More than one flange of this type in database. ERROR in DATABASE!!!"));
  EXPECT_FALSE(ReadHub(db, std::nullopt).Found);
}

TEST_F(CatalogueTest, QuotesAndSqlInChoicesAreOnlyValues) {
  // Quotes are taken as part of the value: B'Q matches itself, and the injected conditions match
  // no row.
  EXPECT_EQ(db.ListClasses(std::string("B'Q")), (Items{"150"}));
  EXPECT_TRUE(db.ListClasses(std::string("A' OR '1'='1")).empty());
  EXPECT_TRUE(db.ListPipeSizes(std::string("A"), std::string("150"), std::string("RF' OR 'x'='x")).empty());
  EXPECT_TRUE(db.ReadFlangeRow(std::string("A"), std::string("150"), std::string("2 OR 1=1"), std::string("RF")).empty());
  TBrowseFilter f;
  f.Type = "B'Q";
  int n = 0;
  for (const TFlangeRow& r : db.BrowseFlanges()) n += f.Accepts(r);
  EXPECT_EQ(n, 3);
}

TEST_F(CatalogueTest, BrowseOrderAndEditorFilter) {
  // Rows come ordered by type, then numeric size, then face: A 2 RF, A 2 RTJ, …, with A size 10
  // fourth. An empty filter accepts all 11.
  const auto rows = db.BrowseFlanges();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0].Type, "A");
  EXPECT_EQ(*rows[0].PipeSize, 2);
  EXPECT_EQ(rows[0].GasketType, "RF");
  EXPECT_EQ(rows[1].GasketType, "RTJ");
  EXPECT_EQ(*rows[3].PipeSize, 10);
  EXPECT_FALSE(rows[1].ThicknessWN) << "empty columns stay empty";
  TBrowseFilter f;
  f.Type = "A", f.Class = "150", f.Face = "RF", f.Size = "10";
  int n = 0;
  for (const TFlangeRow& r : rows) n += f.Accepts(r);
  EXPECT_EQ(n, 1);
  f = {};
  n = 0;
  for (const TFlangeRow& r : rows) n += f.Accepts(r);
  EXPECT_EQ(n, 11);
}

TEST_F(CatalogueTest, OnlyAWritableConnectionEditsAndBadNumbersAreRefused) {
  TFlangeRow row = db.BrowseFlanges().front();
  // A read-only connection refuses edits with an exception. The writable connection's changes show
  // up in the other connection's next query.
  EXPECT_THROW(db.UpdateRow(row), ECatalogueError);
  TFlangeCatalogue writer;
  writer.Open(dir / "Flanges.sqlite", true);
  row.Dia = 155;
  writer.UpdateRow(row);
  row.Type = "C";
  const long long id = writer.InsertRow(row);
  EXPECT_EQ(db.ListTypes(), (Items{"A", "B'Q", "C", "HUB"})) << "a posted change is seen by the next query";
  writer.DeleteRow(id);
  EXPECT_EQ(db.ListTypes(), (Items{"A", "B'Q", "HUB"}));
  EXPECT_EQ(*db.BrowseFlanges().front().Dia, 155);
  // The catalogue's own rule refuses a text in a number column.
  CreateCatalogueFile(dir / "x.sqlite", {CatalogueSchema()});
  EXPECT_THROW(CreateCatalogueFile(dir / "y.sqlite", {CatalogueSchema(), "INSERT INTO Flanges (Type, Dia) VALUES ('A', 'abc')"}),
               ECatalogueError);
  EXPECT_FALSE(std::filesystem::exists(dir / "y.sqlite"));
}

TEST_F(CatalogueTest, AFailingQueryShowsTheReadErrorAndLeavesTheDialogUsable) {
  TempDir other;
  // A file without the flange table makes every query fail. Reset shows the read error and leaves
  // the type list empty, and ApplyFlangeRow shows it again and returns an invalid result.
  CreateCatalogueFile(other / "Flanges.sqlite", {"CREATE TABLE Other (x INTEGER)"});
  TFlangeCatalogue broken;
  broken.Open(other / "Flanges.sqlite", false);
  TFlangeCascade lists(broken, true, true);
  lists.Reset();
  EXPECT_TRUE(lists.Type.Items.empty());
  EXPECT_TRUE(msgs.ui.Saw("Error reading a database Flanges.mdb!"));
  msgs.ui.Clear();
  EXPECT_FALSE(ApplyFlangeRow(broken, lists).Valid);
  EXPECT_TRUE(msgs.ui.Saw("Error reading a database Flanges.mdb!"));
}

TEST(CatalogueBoltCount, ARowOfMoreBoltsThanAFlangeCanHaveIsRefused) {
  // As many bolts as the special flange input takes, and beyond.
  struct Case {
    const char* noBolt;
    bool valid;
    const char* shown;
  } cases[] = {{"200", true, ""},
               {"0", true, ""},
               {"201", false, "201"},
               {"1000000", false, "1000000"},
               {"-1", false, "-1"},
               {"9223372036854775807", false, "9223372036854775807"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noBolt);
    TempDir dir;
    ScopedMessageUI msgs;
    TFlangeCatalogue db;
    db.Open(MakeTestCatalogue(dir.path(),
                              std::string("INSERT INTO Flanges (Type, Class, PipeSize, GasketType, Dia, DiaRF, Thickness, "
                                          "ThicknessRF, ThicknessWN, NoBolt, DiaBolt, PCD, ScriptWNAs) VALUES "
                                          "('C', '600', 2, 'RF', 150, 90, 20, 2, 60, ") +
                                  c.noBolt + ", 16, 120, 'CWN2');"),
            false);
    TFlangeCascade lists(db, true, true);
    lists.Reset();
    Pick(lists, {"C", "600", "RF", "2", "Weld Neck"});
    const TCatalogueDimensions d = ApplyFlangeRow(db, lists);
    EXPECT_EQ(d.Valid, c.valid);
    if (c.valid) {
      EXPECT_EQ(d.NoBolt, std::stoi(c.noBolt));
      EXPECT_TRUE(msgs.ui.shown.empty());
    } else {
      EXPECT_EQ(d.NoBolt, 0);
      EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{std::string("Number of bolts ") + c.shown +
                                                          " is not between 0 and 200. ERROR in DATABASE!!!"});
    }
  }
}

namespace {
// The catalogue as an edit leaves it when its journal cannot be deleted (or
// the program stops): the file, part of a change already written into it,
// and the journal that holds what it replaced. The change empties every Dia
// of a catalogue long enough for the change to reach the file before its end.
std::filesystem::path InterruptedEdit(const TempDir& dir) {
  TempDir source;
  // 3000 extra rows, so with a cache of one page the update spills changed pages into the file
  // before the transaction ends.
  const auto file = MakeTestCatalogue(
      source.path(),
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO Flanges (Type, Class, PipeSize, GasketType, Dia) SELECT 'A', '900', i, 'RF', 10 FROM n");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; UPDATE Flanges SET Dia = NULL;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto copy = dir / "Flanges.sqlite";
  // File and journal are copied while the transaction is still open. The source is then rolled
  // back and closed, so only the copy keeps the half-done change.
  for (const char* tail : {"", "-journal"})
    std::filesystem::copy_file(file.string() + tail, copy.string() + tail);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return copy;
}
}  // namespace

TEST(CatalogueJournal, AReadOnlyOpenRollsBackAnInterruptedChange) {
  TempDir dir;
  const auto file = InterruptedEdit(dir);
  TFlangeCatalogue db;
  // Opening read-only must still undo the journaled change as a whole. The result is the original
  // rows with every Dia present and no journal left behind, and the connection stays read-only.
  db.Open(file, false);
  EXPECT_EQ(db.ListTypes(), (Items{"A", "B'Q", "HUB"}));
  const std::vector<TFlangeRow> rows = db.BrowseFlanges();
  EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const TFlangeRow& r) { return r.Dia.has_value(); }))
      << "the change is rolled back whole";
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
  EXPECT_FALSE(db.Writable());
}

// Where nothing may be written, the open says what to do instead of failing
// every later read.
TEST(CatalogueJournal, AJournalThatCannotBeRolledBackIsExplained) {
  // The superuser ignores file permissions, so the rollback could not be blocked.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TempDir dir;
  const auto file = InterruptedEdit(dir);
  // A folder without write permission keeps the journal from being rolled back and deleted.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  TFlangeCatalogue db;
  try {
    db.Open(file, false);
    ADD_FAILURE() << "opened";
  } catch (const ECatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("unfinished change"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(db.IsOpen());
  // Write permission is restored so the folder can be removed.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

// A hub has an empty class and face: the fit dialogs' lists carry them on to
// the hub sizes, where the editor's lists, which filter its rows, leave them
// unchosen until the user picks them.
TEST_F(CatalogueTest, AnEmptyClassIsCarriedOnByTheFitListsOnly) {
  // Hub rows have an empty class and face. The fit lists choose "" themselves and go on to the hub
  // sizes. The editor's lists offer "" but leave it unchosen, so the size list stays empty until
  // both are picked.
  TFlangeCascade fit = FitLists(), editor(db, false, false, true);
  for (TFlangeCascade* lists : {&fit, &editor}) {
    lists->Reset();
    lists->Choose(TFlangeCascade::lvType, "HUB");
  }
  EXPECT_EQ(fit.Class.Selected(), std::optional<std::string>(""));
  EXPECT_EQ(fit.Face.Selected(), std::optional<std::string>(""));
  EXPECT_EQ(fit.Size.Items, (Items{"2", "3"}));
  EXPECT_EQ(editor.Class.Items, (Items{""}));
  EXPECT_FALSE(editor.Class.Selected());
  EXPECT_TRUE(editor.Size.Items.empty());
  editor.Choose(TFlangeCascade::lvClass, "");
  editor.Choose(TFlangeCascade::lvFace, "");
  EXPECT_EQ(editor.Size.Items, (Items{"2", "3"})) << "an empty value picked is a choice";
}
