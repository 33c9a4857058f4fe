#pragma once
// The flange catalogue: standard flange and hub dimensions in one SQLite
// file in the program folder, table Flanges. Every query binds its choices;
// nothing a user or the catalogue holds is ever pasted into SQL text.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Texts of the messages (they keep the catalogue's historical file name).
extern const char* const kCatalogueReadError;   // "Error reading a database Flanges.mdb!"
extern const char* const kCatalogueDuplicate;   // "More than one flange of this type ..."

// Flange-end items, compared exactly by ApplyFlangeRow and stored as FlEnd.
extern const char* const kEndWeldNeck;  // "Weld Neck"
extern const char* const kEndThreat;    // "Threat"
extern const char* const kEndSocked;    // "Socked"
extern const char* const kEndSlipOn;    // "Slip On"
extern const char* const kEndLapped;    // "Lapped"
extern const char* const kEndBlind;     // "Blind"

// <program folder>/Flanges.sqlite
std::filesystem::path CatalogueFile();

// A failed open, query or write; what() holds the database layer's message.
class ECatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One catalogue row; an empty number column is std::nullopt.
struct TFlangeRow {
  long long ID = 0;
  std::string Type, Class;
  std::optional<double> PipeSize;
  std::string GasketType;
  std::optional<double> Dia, DiaRF, Thickness, ThicknessRF, ThicknessWN, ThicknessTH, ThicknessLAP;
  std::optional<long long> NoBolt;
  std::optional<double> DiaBolt, PCD;
  std::string ScriptWNAs, ScriptTH_SO_Sas, ScriptLAPas, ScriptBLDas;
  std::optional<double> PipeDia;
};

// The value of an empty number column as the fits read it.
inline double Num(const std::optional<double>& v) { return v ? *v : 0.0; }

// A choice of a drop-down list: the selected item's text, or none.
using TChoice = std::optional<std::string>;

// Pipe sizes are listed as numbers with "." ("0.5", "2").
std::string PipeSizeText(double size);

// One connection to the catalogue file. Opening never creates a file: a
// missing catalogue is an error.
class TFlangeCatalogue {
 public:
  TFlangeCatalogue();
  ~TFlangeCatalogue();
  TFlangeCatalogue(const TFlangeCatalogue&) = delete;
  TFlangeCatalogue& operator=(const TFlangeCatalogue&) = delete;

  // Closes first when open. Throws ECatalogueError.
  void Open(const std::filesystem::path& file, bool writable);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  bool Writable() const { return writable_; }

  // The queries of the cascade; each throws ECatalogueError on failure.
  std::vector<std::string> ListTypes();
  std::vector<std::string> ListClasses(const TChoice& Type);
  std::vector<std::string> ListFaces(const TChoice& Type, const TChoice& Class);
  std::vector<std::string> ListPipeSizes(const TChoice& Type, const TChoice& Class, const TChoice& Face);
  // The end items offered by the first matching row.
  std::vector<std::string> ListFlangeEnds(const TChoice& Type, const TChoice& Class, const TChoice& PipeSize,
                                          const TChoice& Face);
  std::vector<TFlangeRow> ReadFlangeRow(const TChoice& Type, const TChoice& Class, const TChoice& PipeSize,
                                        const TChoice& Face);
  // Every row, ordered by Type, Class, PipeSize, GasketType.
  std::vector<TFlangeRow> BrowseFlanges();
  std::vector<std::string> ListHubSizes();
  std::vector<TFlangeRow> ReadHubRow(const TChoice& PipeSize);

  // Editing (writable connections only). Insert returns the new ID.
  long long InsertRow(const TFlangeRow& row);
  void UpdateRow(const TFlangeRow& row);
  void DeleteRow(long long id);

 private:
  struct Stmt;
  Stmt Prepare(const char* sql);
  std::vector<std::string> TextColumn(Stmt& s);
  std::vector<TFlangeRow> Rows(Stmt& s);
  void BindRow(Stmt& s, const TFlangeRow& row);
  [[noreturn]] void Fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  bool writable_ = false;
};

// Builds a catalogue file from SQL scripts (schema, then rows), replacing the
// file whole only when every script ran. Throws ECatalogueError.
void CreateCatalogueFile(const std::filesystem::path& file, const std::vector<std::string>& sqlScripts);

// "FF" is found under the "RF" rows of the same type, class and size.
std::string LookupFace(const std::string& Face);

// The most bolts a flange may have, typed or read from the catalogue.
constexpr int kMaxBolts = 200;
// The message for a catalogue row whose bolt count is outside 0 to kMaxBolts.
std::string BoltCountOutOfRange(long long NoBolt);

// The dimensions a flange dialog holds for its chosen catalogue flange.
struct TCatalogueDimensions {
  long double Dia = 0, DiaRF = 0, Thc = 0, ThcRF = 0, EndThc = 0, DiaBolt = 0, PCD = 0;
  int NoBolt = 0;
  std::string ScriptAs;
  long double DesignThc = 0, DesignThcRF = 0;
  bool Valid = false;
};

// A drop-down list of the cascade: its items and its selection.
struct TChoiceList {
  std::vector<std::string> Items;
  int ItemIndex = -1;  // -1: no selection
  std::string Text;    // what the list shows (a selected item, or typed text)

  TChoice Selected() const {
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(Items.size())) return std::nullopt;
    return Items[ItemIndex];
  }
  void Clear() { Items.clear(), ItemIndex = -1, Text.clear(); }
  // Selects the item with this exact text, or nothing.
  void Select(const std::string& text);
};

// Refills a list from a query and keeps its choice when still offered. A
// failing query shows the read error; the items added before it stay.
// OnlyMadeChoice: a list that shows nothing stays without a choice even where
// the query offers an empty value (lists that filter rows, where an empty
// value nobody picked would hide every other row).
void RefillList(TChoiceList& list, const std::function<std::vector<std::string>()>& query,
                bool OnlyMadeChoice = false);

// The chained lists Type, Class, Face, PipeSize and flange end of one dialog.
// A change refills every list after the changed one, in chain order.
class TFlangeCascade {
 public:
  enum Level { lvType = 0, lvClass, lvFace, lvSize, lvEnd };
  // WithFF: the fit dialogs offer "FF" after the stored faces; WithEnds:
  // they have the flange-end list (the editor has neither). Filtering: the
  // lists filter rows (the editor), so only a value the user picked is a
  // choice; the fit dialogs carry an empty value on (a hub's empty class).
  TFlangeCascade(TFlangeCatalogue& db, bool WithFF, bool WithEnds, bool Filtering = false)
      : db_(db), withFF_(WithFF), withEnds_(WithEnds), filtering_(Filtering) {}

  TChoiceList Type, Class, Face, Size, End;

  // Clears every list and fills the type list.
  void Reset();
  // The list at this level changed: refill those after it.
  void Changed(Level level);
  // Convenience: select by text, then Changed.
  void Choose(Level level, const std::string& text);
  TChoiceList& List(Level level);

 private:
  void Refill(Level level);
  TFlangeCatalogue& db_;
  bool withFF_, withEnds_, filtering_;
};

// Typed thickness overrides of a dialog ("" when it offers none).
struct TThicknessOverrides {
  std::string ThcExcRF;  // flange thickness without the raised face
  std::string ThcRF;     // raised-face thickness
};

// Reads the chosen flange and turns its row into dimensions. Shows the
// duplicate warning when the catalogue has more than one such row, and the
// read error when the query fails or the row's bolt count is out of range
// (then the dimensions are not valid).
TCatalogueDimensions ApplyFlangeRow(TFlangeCatalogue& db, const TFlangeCascade& lists,
                                    const TThicknessOverrides& typed = {});
// The same rule on rows already read (for tests and callers holding rows).
TCatalogueDimensions DimensionsOfRow(const TFlangeRow& row, const TChoice& Face, const TChoice& End,
                                     const TThicknessOverrides& typed = {});

// Hub row values the hub fits take (overall diameter, length, script,
// thickness, pipe diameter).
struct THubRow {
  bool Found = false;
  bool Duplicate = false;
  double Dia = 0, ThicknessWN = 0, Thickness = 0, PipeDia = 0;
  std::string ScriptWNAs;
};
THubRow ReadHub(TFlangeCatalogue& db, const TChoice& PipeSize);

// The editor's filter: the conjunction of the selected choices, compared in
// memory (never SQL text).
struct TBrowseFilter {
  TChoice Type, Class, Face, Size;
  bool Accepts(const TFlangeRow& row) const;
};
