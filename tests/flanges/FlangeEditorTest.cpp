/*
 * Drives the flange catalogue editor window through the shell. Each test registers the flanges
 * module, writes a test catalogue into the program folder and opens the editor by its action. The
 * choice boxes (type, class, face, size) narrow the table model's rows. Cells can change only
 * after Edit or Insert, and leaving or filtering away from an edited row posts it. A second
 * TFlangeCatalogue connection on the same file shows what has really been written, while msgs.ui
 * records messages and supplies queued answers.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "FlangeTableModel.h"
#include "FlangesModule.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UFlangeEditorF.h"

namespace {
class FlangeEditorTest : public ShellTest {
 protected:
  void SetUp() override {
    AddModule(RegisterFlangesModule);
    MakeTestCatalogue(prog.path());
    ShellTest::SetUp();
  }
  // EXPECT rather than ASSERT is used because gtest's ASSERT macros only work in functions
  // returning void. Callers check the returned pointer themselves.
  TFlangeEditorF* Open() {
    EXPECT_TRUE(main->Execute("AFlangeEditor"));
    return FlangeEditorF;
  }
  // Setting the current index is the same change a user's pick makes, so the editor reacts to it.
  // A text missing from the list fails the test and names the text.
  static void Choose(TFlangeEditorF* ed, TFlangeCascade::Level level, const char* text) {
    QComboBox* box = ed->ChoiceBox(level);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text;
    box->setCurrentIndex(i);
  }
  static std::vector<std::string> Items(TFlangeEditorF* ed, TFlangeCascade::Level level) {
    std::vector<std::string> out;
    for (int i = 0; i < ed->ChoiceBox(level)->count(); ++i) out.push_back(ed->ChoiceBox(level)->itemText(i).toStdString());
    return out;
  }
  // Columns are found by caption through ColumnOf, so the checks do not depend on column order.
  static std::string Cell(TFlangeEditorF* ed, int row, const char* column) {
    return ed->Model()->index(row, TFlangeTableModel::ColumnOf(column)).data().toString().toStdString();
  }
};
}  // namespace

TEST_F(FlangeEditorTest, ReadOnlyBrowseNarrowedByTheChoices) {
  TFlangeEditorF* ed = Open();
  ASSERT_NE(ed, nullptr);
  EXPECT_TRUE(ed->isVisible());
  // The test catalogue holds 11 rows, and with no choice none are filtered out.
  EXPECT_EQ(ed->Model()->rowCount(), 11) << "no choice shows every row";
  EXPECT_EQ(ed->Model()->columnCount(), 18) << "ID is not shown";
  EXPECT_EQ(ed->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Size");
  EXPECT_EQ(Cell(ed, 0, "Type"), "A");
  // Row 3 holding size 10 after 2 and 4 shows that sizes sort as numbers. As text, "10" would come
  // before "2".
  EXPECT_EQ(Cell(ed, 3, "Size"), "10") << "ordered by type, class, size (as a number), face";
  EXPECT_EQ(Cell(ed, 0, "WN Thc"), "60");
  EXPECT_EQ(Cell(ed, 1, "WN Thc"), "") << "empty columns show empty";
  // Without advance mode the edit and insert buttons are hidden and Edit() leaves the model out of
  // editing.
  EXPECT_FALSE(Child<QPushButton>(ed, "EditButton")->isVisible());
  EXPECT_FALSE(Child<QPushButton>(ed, "InsertButton")->isVisible());
  EXPECT_FALSE(ed->Model()->flags(ed->Model()->index(0, 4)) & Qt::ItemIsEditable);
  ed->Edit();
  EXPECT_FALSE(ed->Model()->Editing());

  // Each choice narrows further: type A leaves 5 rows, class 150 leaves 4, and size 10 leaves one
  // row whose values fill the dimension labels.
  Choose(ed, TFlangeCascade::lvType, "A");
  EXPECT_EQ(ed->Model()->rowCount(), 5);
  EXPECT_EQ(Items(ed, TFlangeCascade::lvClass), (std::vector<std::string>{"150", "300"}));
  Choose(ed, TFlangeCascade::lvClass, "150");
  EXPECT_EQ(ed->Model()->rowCount(), 4);
  // The face list offers only the faces the narrowed rows hold, so FF is absent.
  EXPECT_EQ(Items(ed, TFlangeCascade::lvFace), (std::vector<std::string>{"RF", "RTJ"})) << "no FF in the editor";
  Choose(ed, TFlangeCascade::lvFace, "RF");
  EXPECT_EQ(Items(ed, TFlangeCascade::lvSize), (std::vector<std::string>{"2", "4", "10"}));
  Choose(ed, TFlangeCascade::lvSize, "10");
  ASSERT_EQ(ed->Model()->rowCount(), 1);
  EXPECT_EQ(ed->DimensionLabel("Diameter:"), "400");
  EXPECT_EQ(ed->DimensionLabel("No of bolts:"), "12");
  EXPECT_EQ(ed->DimensionLabel("Face:"), "RF");
  // Another type with the same class keeps the class and the narrower filter.
  Choose(ed, TFlangeCascade::lvType, "B'Q");
  EXPECT_EQ(ed->ChoiceBox(TFlangeCascade::lvClass)->currentText(), "150");
  // B'Q keeps class 150 because it has that class, but the size is cleared, leaving 3 rows.
  EXPECT_EQ(ed->ChoiceBox(TFlangeCascade::lvSize)->currentIndex(), -1);
  EXPECT_EQ(ed->Model()->rowCount(), 3);
  // Every show starts again from no choice.
  ed->hide();
  main->Execute("AFlangeEditor");
  EXPECT_EQ(ed->Model()->rowCount(), 11);
  EXPECT_EQ(ed->ChoiceBox(TFlangeCascade::lvType)->currentIndex(), -1);
  EXPECT_TRUE(msgs.ui.shown.empty());
}

// Rows whose Type or Class is empty: the lists offer the empty value, and
// only a user who picks it narrows the grid by it.
TEST_F(FlangeEditorTest, AnEmptyValueInTheCatalogueIsNoChoiceUntilPicked) {
  // Three rows with an empty Type and/or Class are added to the 11, which gives the 14 shown
  // below.
  MakeTestCatalogue(prog.path(),
                    "INSERT INTO Flanges (Type, Class, PipeSize, GasketType, Dia) VALUES"
                    " ('', '150', 2, 'RF', 1), ('', '', 2, 'RF', 2), ('A', '', 6, 'RF', 3);");
  TFlangeEditorF* ed = Open();
  ASSERT_NE(ed, nullptr);
  // Rows are counted on the grid's own model, the one the user sees.
  const QAbstractItemModel* shown = ed->Grid()->model();
  EXPECT_EQ(Items(ed, TFlangeCascade::lvType), (std::vector<std::string>{"", "A", "B'Q", "HUB"}));
  EXPECT_EQ(ed->ChoiceBox(TFlangeCascade::lvType)->currentIndex(), -1);
  EXPECT_EQ(shown->rowCount(), 14) << "no choice shows every row";
  // Refresh must not treat the unset type as a filter on the empty value.
  ed->Refresh();
  EXPECT_EQ(shown->rowCount(), 14);

  // A type leaves its class unchosen, the empty class included.
  struct Case {
    TFlangeCascade::Level level;
    const char* item;
    int rows;
  };
  // Worked through: type "" matches its 2 rows. Type A has its 5 catalogue rows plus the added
  // one, so 6. Class 300 leaves 1, and the empty class then leaves only the added ('A', '', 6)
  // row, which face RF and size 6 keep. That row's Dia of 3 explains the label checked after the
  // loop.
  const Case cases[] = {
      {TFlangeCascade::lvType, "HUB", 3}, {TFlangeCascade::lvType, "B'Q", 3}, {TFlangeCascade::lvType, "", 2},
      {TFlangeCascade::lvType, "A", 6},   {TFlangeCascade::lvClass, "300", 1}, {TFlangeCascade::lvClass, "", 1},
      {TFlangeCascade::lvFace, "RF", 1},  {TFlangeCascade::lvSize, "6", 1},
  };
  for (const Case& c : cases) {
    Choose(ed, c.level, c.item);
    EXPECT_EQ(shown->rowCount(), c.rows) << "after choosing '" << c.item << "'";
    // After any type pick, every list from class down to size must be unchosen.
    if (c.level != TFlangeCascade::lvType) continue;
    for (int l = TFlangeCascade::lvClass; l <= TFlangeCascade::lvSize; ++l)
      EXPECT_EQ(ed->ChoiceBox(static_cast<TFlangeCascade::Level>(l))->currentIndex(), -1)
          << "after type '" << c.item << "' list " << l;
  }
  EXPECT_EQ(ed->DimensionLabel("Diameter:"), "3");
  // The empty class the user picked is kept for another type that has it.
  Choose(ed, TFlangeCascade::lvType, "");
  EXPECT_GE(ed->ChoiceBox(TFlangeCascade::lvClass)->currentIndex(), 0);
  ASSERT_EQ(shown->rowCount(), 1);
  EXPECT_EQ(ed->DimensionLabel("Diameter:"), "2");
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(FlangeEditorTest, WithAdvanceModeRowsAreEditedInsertedAndDeleted) {
  Konf.AdvanceMode = true;
  TFlangeEditorF* ed = Open();
  TFlangeCatalogue other;
  // A separate connection on the same file shows only what the editor has written, not what it
  // holds in memory.
  other.Open(prog / "Flanges.sqlite", false);
  Choose(ed, TFlangeCascade::lvType, "B'Q");
  ASSERT_EQ(ed->Model()->rowCount(), 3);
  ed->Last();
  // Moving to a row alone does not make its cells editable; Edit is required.
  EXPECT_FALSE(ed->Model()->flags(ed->Model()->index(2, 4)) & Qt::ItemIsEditable) << "no automatic edit mode";
  ed->Edit();
  const QModelIndex dia = ed->Model()->index(2, TFlangeTableModel::ColumnOf("Diameter"));
  // A non-number in a floating point column is refused with a message naming the field. The valid
  // 199.5 is kept in the model only, so the other connection still reads 191 until Post.
  EXPECT_FALSE(ed->Model()->setData(dia, "abc", Qt::EditRole));
  EXPECT_TRUE(msgs.ui.Saw("'abc' is not a valid floating point value for field 'Diameter'"));
  EXPECT_TRUE(ed->Model()->setData(dia, "199.5", Qt::EditRole));
  EXPECT_EQ(*other.ReadFlangeRow(std::string("B'Q"), std::string("150"), std::string("3"), std::string("RF"))[1].Dia, 191)
      << "nothing written before Post";
  EXPECT_TRUE(ed->Post());
  EXPECT_EQ(*other.ReadFlangeRow(std::string("B'Q"), std::string("150"), std::string("3"), std::string("RF"))[1].Dia,
            199.5)
      << "a posted change is seen by the next query of another connection";

  // An inserted row is given type, class and size in columns 0 to 2. Moving to the next row posts
  // it, after which the other connection lists class 600 for type NEW.
  ed->Insert();
  ASSERT_TRUE(ed->Model()->Editing());
  const int row = ed->Model()->EditRow();
  ed->Model()->setData(ed->Model()->index(row, 0), "NEW", Qt::EditRole);
  ed->Model()->setData(ed->Model()->index(row, 1), "600", Qt::EditRole);
  ed->Model()->setData(ed->Model()->index(row, 2), "8", Qt::EditRole);
  ed->Next();  // leaving the row posts it
  EXPECT_FALSE(ed->Model()->Editing());
  EXPECT_EQ(other.ListClasses(std::string("NEW")), std::vector<std::string>{"600"});

  // The filter is set on the model directly so only NEW rows show. The first Delete is answered
  // Cancel and keeps the row, and the second is answered OK and removes it.
  ed->Refresh();
  TBrowseFilter onlyNew;
  onlyNew.Type = "NEW";
  ed->Model()->SetFilter(onlyNew);
  ed->First();
  msgs.ui.answers.push_back(mrCancel);
  ed->Delete();
  EXPECT_EQ(other.ListClasses(std::string("NEW")).size(), 1u);
  msgs.ui.answers.push_back(mrOk);
  ed->Delete();
  EXPECT_TRUE(other.ListClasses(std::string("NEW")).empty());
  EXPECT_EQ(ed->Model()->rowCount(), 0);

  // Cancel drops an inserted row.
  ed->Insert();
  ed->Cancel();
  EXPECT_EQ(ed->Model()->rowCount(), 0);
  EXPECT_FALSE(ed->Model()->Editing());
}

// With the catalogue file removed, opening shows one message saying it does not exist, shows no
// rows, and does not create the file.
TEST_F(FlangeEditorTest, AMissingCatalogueIsReported) {
  std::filesystem::remove(prog / "Flanges.sqlite");
  TFlangeEditorF* ed = Open();
  ASSERT_EQ(msgs.ui.shown.size(), 1u);
  EXPECT_NE(msgs.ui.shown[0].text.find("does not exist"), std::string::npos);
  EXPECT_EQ(ed->Model()->rowCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(prog / "Flanges.sqlite"));
}

// Changing a choice while a row is being inserted posts it before the filter applies. The
// catalogue gains one row, yet the grid then shows only B'Q rows.
TEST_F(FlangeEditorTest, ChangingAChoiceWhileEditingPostsTheRowFirst) {
  Konf.AdvanceMode = true;
  TFlangeEditorF* ed = Open();
  TFlangeCatalogue other;
  other.Open(prog / "Flanges.sqlite", false);
  const size_t rows = other.BrowseFlanges().size();
  // An inserted row, then the filter changed before posting it: the row is
  // written, never left behind as a row the catalogue does not hold.
  ed->Insert();
  const int row = ed->Model()->EditRow();
  ed->Model()->setData(ed->Model()->index(row, 0), "NEW", Qt::EditRole);
  ed->Model()->setData(ed->Model()->index(row, 1), "600", Qt::EditRole);
  Choose(ed, TFlangeCascade::lvType, "B'Q");
  EXPECT_FALSE(ed->Model()->Editing());
  EXPECT_EQ(other.BrowseFlanges().size(), rows + 1);
  EXPECT_EQ(other.ListClasses(std::string("NEW")), std::vector<std::string>{"600"});
  for (int r = 0; r < ed->Model()->rowCount(); ++r) EXPECT_EQ(Cell(ed, r, "Type"), "B'Q");
  // An edited row likewise keeps its change.
  ed->First();
  ed->Edit();
  // An edited PCD of 777 must survive the class change. Any catalogue row holding 777 proves it
  // was written.
  ASSERT_TRUE(ed->Model()->setData(ed->Model()->index(0, TFlangeTableModel::ColumnOf("PCD")), "777", Qt::EditRole));
  Choose(ed, TFlangeCascade::lvClass, "150");
  EXPECT_FALSE(ed->Model()->Editing());
  bool found = false;
  for (const TFlangeRow& r : other.BrowseFlanges()) found = found || (r.PCD && *r.PCD == 777);
  EXPECT_TRUE(found);
}

#include <QApplication>
#include <QHeaderView>

#include "DrawnTextRecorder.h"

// The editor's columns are narrower than most captions: each caption shows
// whole, or cut with "…" at its end ("Diameter" never shows as "iamete").
TEST_F(FlangeEditorTest, CaptionsTooWideForTheirColumnsShowThatTheyAreCut) {
  TFlangeEditorF* ed = Open();
  ASSERT_NE(ed, nullptr);
  QTableView* grid = Child<QTableView>(ed, "Grid");
  QHeaderView* header = grid->horizontalHeader();
  // The header's style is swapped for a recorder of drawn text. Events queued by the swap are run
  // before the recorder is cleared, so only the text drawn by the grab that follows is counted.
  auto* recorder = new DrawnTextRecorder;
  recorder->setParent(header);
  header->setStyle(recorder);
  QApplication::processEvents();
  recorder->drawn.clear();
  header->viewport()->grab();
  QStringList captions;
  for (int c = 0; c < ed->Model()->columnCount(); ++c)
    captions << ed->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  // Drawn texts are compared with the full captions in the header's font. At least one cut is
  // expected, since the editor opens narrower than its captions.
  const int cut = CountCutCaptions(*recorder, header->fontMetrics(), captions);
  EXPECT_FALSE(recorder->drawn.empty());
  EXPECT_GT(cut, 0) << "the editor as it opens is too narrow for some captions";
}
