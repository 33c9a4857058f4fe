/*
 * Reads and writes the flange catalogue, an SQLite file, and keeps the cascaded choice lists of
 * the flange dialogs. TFlangeCatalogue opens the file and rolls back a leftover journal when a
 * read-only connection meets one. Its statements go through Stmt, which binds parameters in order
 * and finalizes on leaving scope, and its rows become TFlangeRow values. TFlangeCascade refills
 * the Type, Class, Face, Size and End lists, each filtered by the choices above it. ApplyFlangeRow
 * and DimensionsOfRow turn the chosen row into dimensions. Read errors raise ECatalogueError,
 * which the list and row helpers catch and report in a message box.
 */
#include "UFlangeCatalogue.h"

#include <sqlite3.h>

#include <algorithm>

#include "Dialogs.h"
#include "FileSys.h"
#include "NumText.h"

const char* const kCatalogueReadError = "Error reading a database Flanges.mdb!";
const char* const kCatalogueDuplicate = "More than one flange of this type in database. ERROR in DATABASE!!!";
// End names offered by ListFlangeEnds and matched in DimensionsOfRow. The texts are compared as
// written, so a change must be made in both places.
const char* const kEndWeldNeck = "Weld Neck";
const char* const kEndThreat = "Threat";
const char* const kEndSocked = "Socked";
const char* const kEndSlipOn = "Slip On";
const char* const kEndLapped = "Lapped";
const char* const kEndBlind = "Blind";

namespace {
// Values that match no row, for a list without a selection.
const char* const kNoMatchText = "!@#$ASDF";
const char* const kNoMatchClass = "-999999";
// Bound as a number because PipeSize is compared numerically; Stmt::Size also binds it for a size
// text that does not parse.
constexpr double kNoMatchSize = -999999;

// Rows reads these columns by position: ID is 0, NoBolt 12 and PipeDia 19, so any change here must
// match Rows.
const char* const kRowColumns =
    "ID, Type, Class, PipeSize, GasketType, Dia, DiaRF, Thickness, ThicknessRF, ThicknessWN, ThicknessTH, "
    "ThicknessLAP, NoBolt, DiaBolt, PCD, ScriptWNAs, ScriptTH_SO_Sas, ScriptLAPAs, ScriptBLDAs, PipeDia";
}  // namespace

std::filesystem::path CatalogueFile() { return ProgramFolder() / "Flanges.sqlite"; }

// Numeric list items, Size bindings parsed back from them, and catalogue sizes all share this one
// text form.
std::string PipeSizeText(double size) { return FormatGeneral15(size); }

// FF faces are looked up as RF rows, and DimensionsOfRow then removes the raised face; every other
// face passes unchanged.
std::string LookupFace(const std::string& Face) { return Face == "FF" ? "RF" : Face; }

// A text missing from Items clears both the index and the text, so a choice that vanished from a
// refilled list is dropped.
void TChoiceList::Select(const std::string& text) {
  auto it = std::find(Items.begin(), Items.end(), text);
  if (it == Items.end()) {
    ItemIndex = -1;
    Text.clear();
  } else {
    ItemIndex = static_cast<int>(it - Items.begin());
    Text = text;
  }
}

// A prepared statement, finalized when it goes out of scope.
struct TFlangeCatalogue::Stmt {
  // next is the 1-based index of the next parameter. Each bind advances it, so binds must follow
  // the ? marks in order.
  sqlite3_stmt* s = nullptr;
  const TFlangeCatalogue* owner = nullptr;
  int next = 1;
  Stmt() = default;
  // The move leaves the source holding null, and sqlite3_finalize does nothing for null, so each
  // statement is finalized once.
  Stmt(Stmt&& o) noexcept : s(o.s), owner(o.owner), next(o.next) { o.s = nullptr; }
  ~Stmt() { sqlite3_finalize(s); }

  // With no choice the none text is bound instead. SQLITE_TRANSIENT makes SQLite copy the text, so
  // the temporary string may end after the call.
  Stmt& Text(const TChoice& c, const char* none) {
    const std::string& v = c ? *c : std::string(none);
    check(sqlite3_bind_text(s, next++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // FF is bound as RF through LookupFace; with no face, kNoMatchText is bound.
  Stmt& Face(const TChoice& c) { return Text(c ? TChoice(LookupFace(*c)) : std::nullopt, kNoMatchText); }
  // A missing or unparsable size binds kNoMatchSize, which matches no row.
  Stmt& Size(const TChoice& c) {
    double v = kNoMatchSize;
    if (c && !ParseFloat(*c, v)) v = kNoMatchSize;
    check(sqlite3_bind_double(s, next++, v));
    return *this;
  }
  Stmt& Real(const std::optional<double>& v) {
    check(v ? sqlite3_bind_double(s, next++, *v) : sqlite3_bind_null(s, next++));
    return *this;
  }
  Stmt& Int(const std::optional<long long>& v) {
    check(v ? sqlite3_bind_int64(s, next++, *v) : sqlite3_bind_null(s, next++));
    return *this;
  }
  Stmt& Str(const std::string& v) { return Text(v, ""); }
  // Returns true for each row and false at the end. Any other result throws through Fail, which
  // never returns.
  bool Step() {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    owner->Fail("query");
  }
  void check(int rc) const {
    if (rc != SQLITE_OK) owner->Fail("bind");
  }
  std::string ColText(int i) const {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : std::string();
  }
  // Text of a list value: numbers as the program writes them.
  std::string ColListText(int i) const {
    switch (sqlite3_column_type(s, i)) {
      case SQLITE_INTEGER:
      case SQLITE_FLOAT: return PipeSizeText(sqlite3_column_double(s, i));
      default: return ColText(i);
    }
  }
  std::optional<double> ColReal(int i) const {
    switch (sqlite3_column_type(s, i)) {
      case SQLITE_NULL: return std::nullopt;
      case SQLITE_INTEGER:
      case SQLITE_FLOAT: return sqlite3_column_double(s, i);
      default: {
        // A number stored as text (an older catalogue) is read as a number;
        // an empty text is an empty column; anything else is a bad value.
        const std::string t = ColText(i);
        if (t.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
        double v;
        if (!ParseFloat(t, v)) throw ECatalogueError("Not a number: " + t);
        return v;
      }
    }
  }
};

TFlangeCatalogue::TFlangeCatalogue() = default;
TFlangeCatalogue::~TFlangeCatalogue() { Close(); }

// Calling it on a closed catalogue only resets the pointer and the writable flag.
void TFlangeCatalogue::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  writable_ = false;
}

// Uses SQLite's last error text when a connection is open; otherwise it names the step that found
// the catalogue closed.
void TFlangeCatalogue::Fail(const std::string& what) const {
  throw ECatalogueError(db_ ? sqlite3_errmsg(db_) : ("flange catalogue not open (" + what + ")"));
}

namespace {
sqlite3* OpenConnection(const std::filesystem::path& file, bool writable) {
  // There is no CREATE flag, so a missing file fails to open, and SQLITE_OPEN_NOFOLLOW refuses a
  // path that is a symbolic link.
  const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw ECatalogueError("Error opening the flange catalogue " + file.string() + ": " + msg);
  }
  // Several dialogs hold the file open; a writer briefly locks it.
  sqlite3_busy_timeout(db, 2000);
  return db;
}

// The first read of a connection meets a journal an interrupted change left
// behind (its delete after an edit failed, or the program stopped); only a
// connection that may write can roll it back.
int FirstRead(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  const bool read = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr) == SQLITE_OK &&
                    sqlite3_step(s) == SQLITE_ROW;
  // A read-only connection that meets a hot journal fails this read with the extended code
  // SQLITE_READONLY_ROLLBACK, which Open tests for.
  const int rc = read ? SQLITE_OK : sqlite3_extended_errcode(db);
  sqlite3_finalize(s);
  return rc;
}
}  // namespace

// Any earlier connection is closed first, so a failed Open leaves the catalogue closed.
void TFlangeCatalogue::Open(const std::filesystem::path& file, bool writable) {
  Close();
  // Never created: a missing catalogue must be reported, not replaced by an
  // empty one.
  if (!FileExists(file)) throw ECatalogueError("The flange catalogue " + file.string() + " does not exist.");
  sqlite3* db = OpenConnection(file, writable);
  // Only read-only opens take this path; a writable connection rolls a journal back on its own
  // first read.
  if (!writable && FirstRead(db) == SQLITE_READONLY_ROLLBACK) {
    // One connection that may write rolls the journal back; then the
    // catalogue reads as it was before the interrupted change.
    sqlite3_close(db);
    sqlite3* writer = OpenConnection(file, true);
    // This read makes the writer roll the journal back. It fails when the file or its folder
    // cannot be written.
    const int rc = FirstRead(writer);
    sqlite3_close(writer);
    if (rc != SQLITE_OK)
      throw ECatalogueError("The flange catalogue " + file.string() +
                            " holds an unfinished change that must be rolled back: allow writing to it and to its "
                            "folder, then open the catalogue again.");
    // Reopened read-only, so the catalogue keeps the access the caller asked for.
    db = OpenConnection(file, false);
  }
  db_ = db;
  writable_ = writable;
}

// owner lets this statement's binds and steps report their errors through this catalogue's Fail.
TFlangeCatalogue::Stmt TFlangeCatalogue::Prepare(const char* sql) {
  Stmt st;
  st.owner = this;
  if (!db_) Fail("prepare");
  if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK) Fail("prepare");
  return st;
}

// Takes the first column of each row as list text; numeric sizes are printed as the program writes
// them.
std::vector<std::string> TFlangeCatalogue::TextColumn(Stmt& s) {
  std::vector<std::string> out;
  while (s.Step()) out.push_back(s.ColListText(0));
  return out;
}

std::vector<TFlangeRow> TFlangeCatalogue::Rows(Stmt& s) {
  std::vector<TFlangeRow> out;
  while (s.Step()) {
    TFlangeRow r;
    r.ID = sqlite3_column_int64(s.s, 0);
    r.Type = s.ColText(1);
    r.Class = s.ColText(2);
    r.PipeSize = s.ColReal(3);
    r.GasketType = s.ColText(4);
    r.Dia = s.ColReal(5);
    r.DiaRF = s.ColReal(6);
    r.Thickness = s.ColReal(7);
    r.ThicknessRF = s.ColReal(8);
    r.ThicknessWN = s.ColReal(9);
    r.ThicknessTH = s.ColReal(10);
    r.ThicknessLAP = s.ColReal(11);
    // An integer NoBolt is read exactly. A real or numeric text is clamped to ±1e18 before the
    // cast, so 1e20 becomes 1e18 and 12.7 becomes 12.
    if (sqlite3_column_type(s.s, 12) == SQLITE_INTEGER)
      r.NoBolt = sqlite3_column_int64(s.s, 12);
    else if (auto n = s.ColReal(12))  // beyond what a long long holds it is out of range all the same
      r.NoBolt = static_cast<long long>(std::clamp(*n, -1e18, 1e18));
    r.DiaBolt = s.ColReal(13);
    r.PCD = s.ColReal(14);
    r.ScriptWNAs = s.ColText(15);
    r.ScriptTH_SO_Sas = s.ColText(16);
    r.ScriptLAPas = s.ColText(17);
    r.ScriptBLDas = s.ColText(18);
    r.PipeDia = s.ColReal(19);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<std::string> TFlangeCatalogue::ListTypes() {
  Stmt s = Prepare("SELECT DISTINCT Type FROM Flanges ORDER BY Type");
  return TextColumn(s);
}

// With no Type choice kNoMatchText is bound and the list comes back empty. Each lower level does
// the same for any missing choice above it.
std::vector<std::string> TFlangeCatalogue::ListClasses(const TChoice& Type) {
  Stmt s = Prepare("SELECT DISTINCT Class FROM Flanges WHERE Type = ? ORDER BY Class");
  s.Text(Type, kNoMatchText);
  return TextColumn(s);
}

std::vector<std::string> TFlangeCatalogue::ListFaces(const TChoice& Type, const TChoice& Class) {
  Stmt s = Prepare("SELECT DISTINCT GasketType FROM Flanges WHERE Type = ? AND Class = ? ORDER BY GasketType");
  s.Text(Type, kNoMatchText).Text(Class, kNoMatchClass);
  return TextColumn(s);
}

std::vector<std::string> TFlangeCatalogue::ListPipeSizes(const TChoice& Type, const TChoice& Class,
                                                         const TChoice& Face) {
  Stmt s = Prepare(
      "SELECT DISTINCT PipeSize FROM Flanges WHERE Type = ? AND Class = ? AND GasketType = ? ORDER BY PipeSize");
  s.Text(Type, kNoMatchText).Text(Class, kNoMatchClass).Face(Face);
  return TextColumn(s);
}

std::vector<std::string> TFlangeCatalogue::ListFlangeEnds(const TChoice& Type, const TChoice& Class,
                                                          const TChoice& PipeSize, const TChoice& Face) {
  // Only the first matching row is read, and no row gives no ends. Each present end thickness adds
  // its ends, a stored 0 included, and Blind is always added. A row with ThicknessWN and
  // ThicknessLAP gives Weld Neck, Socked, Slip On, Lapped, Blind.
  Stmt s = Prepare(
      "SELECT DiaRF, ThicknessRF, ThicknessWN, ThicknessTH, ThicknessLAP FROM Flanges "
      "WHERE Type = ? AND Class = ? AND PipeSize = ? AND GasketType = ? ORDER BY PipeSize");
  s.Text(Type, kNoMatchText).Text(Class, kNoMatchClass).Size(PipeSize).Face(Face);
  std::vector<std::string> ends;
  if (!s.Step()) return ends;
  if (s.ColReal(2)) ends.push_back(kEndWeldNeck);
  if (s.ColReal(3)) ends.push_back(kEndThreat);
  if (s.ColReal(4)) ends.insert(ends.end(), {kEndSocked, kEndSlipOn, kEndLapped});
  ends.push_back(kEndBlind);
  return ends;
}

std::vector<TFlangeRow> TFlangeCatalogue::ReadFlangeRow(const TChoice& Type, const TChoice& Class,
                                                        const TChoice& PipeSize, const TChoice& Face) {
  const std::string sql = std::string("SELECT ") + kRowColumns +
                          " FROM Flanges WHERE Type = ? AND Class = ? AND PipeSize = ? AND GasketType = ?";
  Stmt s = Prepare(sql.c_str());
  s.Text(Type, kNoMatchText).Text(Class, kNoMatchClass).Size(PipeSize).Face(Face);
  return Rows(s);
}

std::vector<TFlangeRow> TFlangeCatalogue::BrowseFlanges() {
  const std::string sql =
      std::string("SELECT ") + kRowColumns + " FROM Flanges ORDER BY Type, Class, PipeSize, GasketType";
  Stmt s = Prepare(sql.c_str());
  return Rows(s);
}

// Hub rows are found by Type 'HUB' and pipe size alone, without class or face.
std::vector<std::string> TFlangeCatalogue::ListHubSizes() {
  Stmt s = Prepare("SELECT DISTINCT PipeSize FROM Flanges WHERE Type = 'HUB' ORDER BY PipeSize");
  return TextColumn(s);
}

std::vector<TFlangeRow> TFlangeCatalogue::ReadHubRow(const TChoice& PipeSize) {
  const std::string sql = std::string("SELECT ") + kRowColumns + " FROM Flanges WHERE Type = 'HUB' AND PipeSize = ?";
  Stmt s = Prepare(sql.c_str());
  s.Size(PipeSize);
  return Rows(s);
}

// Binds the 19 columns of kWriteColumns in order, with empty values as NULL. UpdateRow then binds
// the ID as the 20th parameter.
void TFlangeCatalogue::BindRow(Stmt& s, const TFlangeRow& r) {
  s.Str(r.Type).Str(r.Class).Real(r.PipeSize).Str(r.GasketType).Real(r.Dia).Real(r.DiaRF).Real(r.Thickness);
  s.Real(r.ThicknessRF).Real(r.ThicknessWN).Real(r.ThicknessTH).Real(r.ThicknessLAP).Int(r.NoBolt);
  s.Real(r.DiaBolt).Real(r.PCD).Str(r.ScriptWNAs).Str(r.ScriptTH_SO_Sas).Str(r.ScriptLAPas).Str(r.ScriptBLDas);
  s.Real(r.PipeDia);
}

namespace {
const char* const kWriteColumns =
    "Type, Class, PipeSize, GasketType, Dia, DiaRF, Thickness, ThicknessRF, ThicknessWN, ThicknessTH, "
    "ThicknessLAP, NoBolt, DiaBolt, PCD, ScriptWNAs, ScriptTH_SO_Sas, ScriptLAPas, ScriptBLDas, PipeDia";
}

// A failed insert throws from Step, so the ID read right after comes from this insert on this
// connection.
long long TFlangeCatalogue::InsertRow(const TFlangeRow& row) {
  const std::string sql = std::string("INSERT INTO Flanges (") + kWriteColumns +
                          ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  Stmt s = Prepare(sql.c_str());
  BindRow(s, row);
  s.Step();
  return sqlite3_last_insert_rowid(db_);
}

// An ID that matches no row updates nothing and raises no error.
void TFlangeCatalogue::UpdateRow(const TFlangeRow& row) {
  Stmt s = Prepare(
      "UPDATE Flanges SET Type=?, Class=?, PipeSize=?, GasketType=?, Dia=?, DiaRF=?, Thickness=?, ThicknessRF=?, "
      "ThicknessWN=?, ThicknessTH=?, ThicknessLAP=?, NoBolt=?, DiaBolt=?, PCD=?, ScriptWNAs=?, ScriptTH_SO_Sas=?, "
      "ScriptLAPas=?, ScriptBLDas=?, PipeDia=? WHERE ID=?");
  BindRow(s, row);
  s.Int(row.ID);
  s.Step();
}

void TFlangeCatalogue::DeleteRow(long long id) {
  Stmt s = Prepare("DELETE FROM Flanges WHERE ID=?");
  s.Int(id);
  s.Step();
}

// Builds into file.part and renames it to file only after every script ran inside one transaction.
// A failed build removes the partial file and leaves any existing catalogue untouched. Each script
// is followed by a newline and ';', so a script without a final semicolon still ends its
// statement.
void CreateCatalogueFile(const std::filesystem::path& file, const std::vector<std::string>& sqlScripts) {
  const std::filesystem::path temp = file.string() + ".part";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
  } else {
    std::string all = "BEGIN;";
    for (const std::string& s : sqlScripts) all += s + "\n;";
    all += "COMMIT;";
    char* msg = nullptr;
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
      error = msg ? msg : "SQL error";
      sqlite3_free(msg);
    }
  }
  // Closed on both paths; sqlite3_close accepts the null left by a failed allocation.
  sqlite3_close(db);
  if (!error.empty()) {
    std::filesystem::remove(temp, ec);
    throw ECatalogueError("Cannot build the flange catalogue " + file.string() + ": " + error);
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) throw ECatalogueError("Cannot build the flange catalogue " + file.string() + ": " + ec.message());
}

// chosen is false only when OnlyMadeChoice is set and the list had neither an index nor a text;
// then the refilled list starts with no choice. Otherwise the old text is looked up in the new
// items, and Select drops it when absent. A read error shows the message and leaves the list
// empty.
void RefillList(TChoiceList& list, const std::function<std::vector<std::string>()>& query,
                bool OnlyMadeChoice) {
  const bool chosen = !OnlyMadeChoice || list.ItemIndex >= 0 || !list.Text.empty();
  const std::string remembered = list.Text;
  list.Clear();
  try {
    list.Items = query();
  } catch (const ECatalogueError&) {
    MessageDlg(kCatalogueReadError, TMsgDlgType::mtError, mbOK);
  }
  if (chosen) list.Select(remembered);
}

// Any level past lvSize maps to End.
TChoiceList& TFlangeCascade::List(Level level) {
  switch (level) {
    case lvType: return Type;
    case lvClass: return Class;
    case lvFace: return Face;
    case lvSize: return Size;
    default: return End;
  }
}

// Each level's query uses the current choices of the levels above it.
void TFlangeCascade::Refill(Level level) {
  switch (level) {
    case lvType: RefillList(Type, [&] { return db_.ListTypes(); }, filtering_); break;
    case lvClass: RefillList(Class, [&] { return db_.ListClasses(Type.Selected()); }, filtering_); break;
    case lvFace:
      RefillList(Face, [&] {
        auto faces = db_.ListFaces(Type.Selected(), Class.Selected());
        // FF is added only when withFF_ is set and the type and class have faces, because FF is
        // read from the RF rows.
        if (withFF_ && !faces.empty()) faces.push_back("FF");
        return faces;
      }, filtering_);
      break;
    case lvSize:
      RefillList(
          Size, [&] { return db_.ListPipeSizes(Type.Selected(), Class.Selected(), Face.Selected()); }, filtering_);
      break;
    case lvEnd:
      RefillList(End, [&] {
        return db_.ListFlangeEnds(Type.Selected(), Class.Selected(), Size.Selected(), Face.Selected());
      }, filtering_);
      break;
  }
}

// Every level is cleared but only Type is refilled; the lower lists fill as choices are made.
void TFlangeCascade::Reset() {
  for (Level l : {lvType, lvClass, lvFace, lvSize, lvEnd}) List(l).Clear();
  Refill(lvType);
}

// Refills every level below the changed one, down to End, or to Size when ends are not kept. A new
// Class refills Face and Size, and End when withEnds_ is set.
void TFlangeCascade::Changed(Level level) {
  const int last = withEnds_ ? lvEnd : lvSize;
  for (int l = level + 1; l <= last; ++l) Refill(static_cast<Level>(l));
}

void TFlangeCascade::Choose(Level level, const std::string& text) {
  List(level).Select(text);
  Changed(level);
}

TCatalogueDimensions DimensionsOfRow(const TFlangeRow& row, const TChoice& Face, const TChoice& End,
                                     const TThicknessOverrides& typed) {
  TCatalogueDimensions d;
  // Without a face or an end choice it returns the default dimensions, not marked valid.
  if (!Face || !End) return d;
  d.Dia = Num(row.Dia);
  const std::string& end = *End;
  // The end decides the end thickness column: Weld Neck uses ThicknessWN, Threat, Socked and Slip
  // On use ThicknessTH, Lapped uses ThicknessLAP, and Blind uses Thickness. Any other end leaves
  // EndThc at its default.
  if (end == kEndWeldNeck) {
    d.EndThc = Num(row.ThicknessWN), d.ScriptAs = row.ScriptWNAs;
  } else if (end == kEndThreat || end == kEndSocked || end == kEndSlipOn) {
    d.EndThc = Num(row.ThicknessTH), d.ScriptAs = row.ScriptTH_SO_Sas;
  } else if (end == kEndLapped) {
    d.EndThc = Num(row.ThicknessLAP), d.ScriptAs = row.ScriptLAPas;
  } else if (end == kEndBlind) {
    d.EndThc = Num(row.Thickness), d.ScriptAs = row.ScriptBLDas;
  }
  // RF and RTJ keep the raised face. Any other face removes it: thickness and end thickness lose
  // ThicknessRF and the RF diameter equals the outer one. Thickness 30 with ThicknessRF 2 gives
  // Thc 28.
  if (*Face == "RF" || *Face == "RTJ") {
    d.DiaRF = Num(row.DiaRF);
    d.ThcRF = d.DesignThcRF = Num(row.ThicknessRF);
    d.Thc = d.DesignThc = Num(row.Thickness);
  } else {
    d.DiaRF = d.Dia;
    d.ThcRF = d.DesignThcRF = 0;
    d.Thc = d.DesignThc = static_cast<long double>(Num(row.Thickness)) - Num(row.ThicknessRF);
    d.EndThc -= Num(row.ThicknessRF);
  }
  d.DiaBolt = Num(row.DiaBolt);
  d.NoBolt = static_cast<int>(row.NoBolt.value_or(0));
  d.PCD = Num(row.PCD);
  long double v;
  // A typed value counts only when it is non-blank and numeric, and the design values keep the
  // catalogue's. The typed flange thickness excludes the raised face, so Thc is it plus ThcRF,
  // with any typed RF applied first. Typed 28 with RF 2 gives 30.
  if (typed.ThcRF.find_first_not_of(' ') != std::string::npos && ParseFloat(typed.ThcRF, v)) d.ThcRF = v;
  if (typed.ThcExcRF.find_first_not_of(' ') != std::string::npos && ParseFloat(typed.ThcExcRF, v))
    d.Thc = v + d.ThcRF;
  d.Valid = true;
  return d;
}

std::string BoltCountOutOfRange(long long NoBolt) {
  return "Number of bolts " + std::to_string(NoBolt) + " is not between 0 and " + std::to_string(kMaxBolts) +
         ". ERROR in DATABASE!!!";
}

// A read error shows the message and returns default dimensions. Duplicate rows only warn, and the
// first row is used.
TCatalogueDimensions ApplyFlangeRow(TFlangeCatalogue& db, const TFlangeCascade& lists,
                                    const TThicknessOverrides& typed) {
  std::vector<TFlangeRow> rows;
  try {
    rows = db.ReadFlangeRow(lists.Type.Selected(), lists.Class.Selected(), lists.Size.Selected(),
                            lists.Face.Selected());
  } catch (const ECatalogueError&) {
    MessageDlg(kCatalogueReadError, TMsgDlgType::mtError, mbOK);
    return {};
  }
  if (rows.size() > 1) MessageDlg(kCatalogueDuplicate, TMsgDlgType::mtWarning, mbOK);
  if (rows.empty()) return {};
  const TFlangeRow& row = rows.front();
  // A row of more bolts than a flange can have is refused, as the special
  // flange input refuses them: every fit would lay out that many bolt marks.
  const long long bolts = row.NoBolt.value_or(0);
  // The bolt count is checked only once face and end are chosen, the same condition
  // DimensionsOfRow needs to return a valid result.
  if (lists.Face.Selected() && lists.End.Selected() && (bolts < 0 || bolts > kMaxBolts)) {
    MessageDlg(BoltCountOutOfRange(bolts), TMsgDlgType::mtError, mbOK);
    return {};
  }
  return DimensionsOfRow(row, lists.Face.Selected(), lists.End.Selected(), typed);
}

// Found stays false on a read error or when no hub row matches. Duplicate marks more than one row,
// and the first row is used.
THubRow ReadHub(TFlangeCatalogue& db, const TChoice& PipeSize) {
  THubRow h;
  std::vector<TFlangeRow> rows;
  try {
    rows = db.ReadHubRow(PipeSize);
  } catch (const ECatalogueError&) {
    MessageDlg(kCatalogueReadError, TMsgDlgType::mtError, mbOK);
    return h;
  }
  if (rows.size() > 1) {
    h.Duplicate = true;
    MessageDlg(kCatalogueDuplicate, TMsgDlgType::mtWarning, mbOK);
  }
  if (rows.empty()) return h;
  const TFlangeRow& r = rows.front();
  h.Found = true;
  h.Dia = Num(r.Dia), h.ThicknessWN = Num(r.ThicknessWN), h.Thickness = Num(r.Thickness), h.PipeDia = Num(r.PipeDia);
  h.ScriptWNAs = r.ScriptWNAs;
  return h;
}

// Each filter that is set must match exactly. Sizes compare as numbers, so "6" matches a stored
// 6.0, and a row without PipeSize fails any size filter.
bool TBrowseFilter::Accepts(const TFlangeRow& row) const {
  if (Type && row.Type != *Type) return false;
  if (Class && row.Class != *Class) return false;
  if (Face && row.GasketType != *Face) return false;
  if (Size) {
    double v;
    if (!row.PipeSize || !ParseFloat(*Size, v) || *row.PipeSize != v) return false;
  }
  return true;
}
