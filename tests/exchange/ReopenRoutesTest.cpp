// Every way user text reaches the calculation log (comments, imported logs,
// observation rows, point numbers and codes, header fields, file names) may
// put a line beginning "#ID: " into it that no operation wrote. Whatever the
// route, the saved document opens again, as MRDX and as DKP, with its points
// and its log, and its numbering continues from the last real operation.
#include <gtest/gtest.h>

#include <functional>

#include "CoreInit.h"
#include "ExchangeTestUtil.h"
#include "NumText.h"
#include "PointEditing.h"
#include "Renumber.h"
#include "SurveyMath.h"
#include "TestSupport.h"
#include "UKonf.h"
#include "UOBSBIEGDK.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointImports.h"

namespace {

class NoPlanes : public IObsPlaneFitUI {
 public:
  bool AcceptPlane(TObsPlaneFit&) override { return false; }
};

struct Route;

class ReopenRoutes : public ::testing::Test {
 public:  // the routes' steps are called from the table
  void SetUp() override {
    InitCoreGlobals();
    Konf.BackupFile = false;
    Konf.SaveAdditionalLog = false;
    MngOb.CurrentSubJob.Precision = 3;
  }
  std::string Path(const std::string& name) const { return (prog / name).string(); }
  // A new document as the program starts one, with two operations behind it.
  void NewDocument(TPlikPTS& doc) {
    doc.WriteCalcLogHeader();
    StoreInputPoint(doc, Pt("1", 1, 2, 3, "A"), -1, {});
    StoreInputPoint(doc, Pt("2", 4, 5, 6, "B"), -1, {});
  }
  void ImportTxt(TPlikPTS& doc, const std::string& text) {
    WriteText(prog / "pts.txt", text);
    TImportRequest r;
    r.Txt.Delimiters = ";";
    ASSERT_TRUE(ImportFile(doc, Path("pts.txt"), r).Ok);
  }
  void ImportCrd(TPlikPTS& doc, const std::string& log) {
    WriteText(prog / "pts.crd", " 12 A     1000.5,2000.25,300\n 13        4 5 6\n");
    WriteText(CrdLogName(Path("pts.crd")), log);
    TImportRequest r;
    r.Kind = TImportKind::Crd;
    r.LoadLog = true;
    ASSERT_TRUE(ImportFile(doc, Path("pts.crd"), r).Ok);
  }
  void ReadAray(TPlikPTS& doc, const std::string& text) {
    NoPlanes planes;
    std::string error;
    ASSERT_TRUE(ObsbiegDK.ReadArayText(doc, text, "obs.aray", -1, -1, "ST1", 0, planes, error)) << error;
  }
  // Point Index renamed through the edit-single-point computation, then all
  // points listed into the log.
  void EditNumberAndList(TPlikPTS& doc, int index, const std::string& no) {
    const TPktXYZ shown = doc.Points[static_cast<size_t>(index)];
    TSinglePointTexts t{no, shown.Code, FloatToStrPrec(shown.X), FloatToStrPrec(shown.Y), FloatToStrPrec(shown.Z)};
    ASSERT_TRUE(EditSinglePoint(doc, index, shown, t));
    ListPoints(doc, false, 2);
  }
  // Builds the route's document, saves it in the format of Ext and opens it again.
  void SaveAndReopen(const Route& route, const std::string& ext);
  TempProgramFolder prog;
  ScopedMessageUI msgs;
};

// The log lines as a saved file gives them back (a lone CR ends a line too).
std::vector<std::string> SavedLines(const TPlikPTS& doc) {
  TPlikPTS lines;
  lines.SetLogText(doc.LogText());
  return lines.Log;
}

bool HoldsBlank(const std::string& s) { return s.find_first_of(" \t") != std::string::npos; }

struct Route {
  const char* name;
  std::function<void(ReopenRoutes&, TPlikPTS&)> build;
  int lastId;  // of the last operation the document really holds
};

}  // namespace

void ReopenRoutes::SaveAndReopen(const Route& route, const std::string& ext) {
  TPlikPTS doc;
  route.build(*this, doc);
  const std::vector<std::string> log = SavedLines(doc);
  ASSERT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) {
                           int id = 0;
                           return l.rfind("#ID: ", 0) == 0 && !ParseInt(ExtractField(l, 2, " \t"), id);
                         }),
            log.end())
      << "the route puts no header-like line into the log";

  const std::string file = Path("saved" + ext);
  const bool dkp = ext == ".DKP";
  if (dkp && std::any_of(doc.Points.begin(), doc.Points.end(), [](const TPktXYZ& p) { return HoldsBlank(p.No); })) {
    // A number with a blank would read back as other words: the format
    // refuses it, and the point is renamed so that the log still goes through.
    msgs.ui.answers = {mrYes, mrYes};
    EXPECT_FALSE(doc.SaveToFile(file, false, false));
    EXPECT_NE(msgs.ui.shown.back().text.find("cannot be written to a DKP file"), std::string::npos);
    for (TPktXYZ& p : doc.Points) std::erase_if(p.No, [](char c) { return c == ' ' || c == '\t'; });
  }
  msgs.ui.answers = {mrYes, mrYes};
  ASSERT_TRUE(doc.SaveToFile(file, false, false));

  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(file)) << (msgs.ui.shown.empty() ? "" : msgs.ui.shown.back().text);
  EXPECT_EQ(back.Log, log);
  EXPECT_EQ(back.LastId, route.lastId);
  EXPECT_FALSE(back.Modified);
  ASSERT_EQ(back.Points.size(), doc.Points.size());
  for (size_t i = 0; i < doc.Points.size(); ++i) {
    const TPktXYZ &a = doc.Points[i], &b = back.Points[i];
    EXPECT_EQ(b.No, a.No);
    // DKP keeps a code up to its first blank.
    EXPECT_EQ(b.Code, dkp ? ExtractField(a.Code, 1, " \t") : a.Code);
    EXPECT_NEAR(b.X, a.X, 1e-8);
    EXPECT_NEAR(b.Y, a.Y, 1e-8);
    EXPECT_NEAR(b.Z, a.Z, 1e-8);
  }
  // The next operation follows the last real one.
  back.StartOperation("NEXT");
  EXPECT_EQ(back.Log.back().substr(0, 5 + std::to_string(route.lastId + 1).size()),
            "#ID: " + std::to_string(route.lastId + 1));
}

TEST_F(ReopenRoutes, EverySavedDocumentOpensAgainWithItsPointsAndLog) {
  const std::vector<Route> routes = {
      {"comment", [](ReopenRoutes& t, TPlikPTS& d) { t.NewDocument(d), AddComment(d, {"#ID: abc", "x"}); }, 2},
      {"CRD log with a word for a number",
       [](ReopenRoutes& t, TPlikPTS& d) { t.ImportCrd(d, "#ID: 7    CIRCLE FIT\r\nfit\r\n#ID: abc\r\n"); }, 7},
      {"CRD log with a header alone", [](ReopenRoutes& t, TPlikPTS& d) { t.ImportCrd(d, "#ID: 3    X\r\n#ID: \r\n"); },
       3},
      {"CRD log with a number past the range",
       [](ReopenRoutes& t, TPlikPTS& d) { t.ImportCrd(d, "#ID: 5    X\r\n#ID: 99999999999 X\r\n"); }, 5},
      // As the fuzzer found it: the same 17 bytes as the CRD file and its
      // log. The line is no point, so the import stops there; the document
      // keeps what was read, the original log included.
      {"CRD file and log of one header-like line",
       [](ReopenRoutes& t, TPlikPTS& d) {
         const std::string data = std::string(TEST_DATA_DIR) + "/data/imports/id-word.crd";
         TImportRequest r;
         r.Kind = TImportKind::Crd;
         r.LoadLog = true;
         EXPECT_FALSE(ImportFile(d, data, r).Ok);
       },
       0},
      {"CRD log with a lone CR", [](ReopenRoutes& t, TPlikPTS& d) { t.ImportCrd(d, "text\r#ID: abc\r\n"); }, 0},
      {"ARAY $$$ row with a lone CR",
       [](ReopenRoutes& t, TPlikPTS& d) {
         t.NewDocument(d);
         t.ReadAray(d, "1 A 0 90 1000\n2 $$$ Note: n\r#ID: abc\n3 B 90 90 1000\n");
       },
       2},
      {"ARAY remark with a lone CR",
       [](ReopenRoutes& t, TPlikPTS& d) {
         t.NewDocument(d);
         t.ReadAray(d, "1 A 0 90 1000 0 0+0 C remark\r#ID: abc\n");
       },
       2},
      {"TXT number", [](ReopenRoutes& t, TPlikPTS& d) { t.ImportTxt(d, "#ID: abcde;1;2;3;C\n4;5;6;7;D\n"); }, 0},
      {"TXT code with a lone CR", [](ReopenRoutes& t, TPlikPTS& d) { t.ImportTxt(d, "4;5;6;7;D\r#ID: X\n"); }, 0},
      {"edit single point, then list points",
       [](ReopenRoutes& t, TPlikPTS& d) { t.NewDocument(d), t.EditNumberAndList(d, 0, "#ID: abcde"); }, 3},
      {"append an MRDX file",
       [](ReopenRoutes& t, TPlikPTS& d) {
         TPlikPTS other;
         other.AddPoint(Pt("#ID: ABCDE", 7, 8, 9, "E"));
         ASSERT_TRUE(other.SaveToFile(t.Path("other.MRDX"), false, false));
         t.NewDocument(d);
         ASSERT_TRUE(d.AppendFile(t.Path("other.MRDX")));
       },
       2},
      // Header fields as they were before the dialogs kept them on one line.
      {"operator name",
       [](ReopenRoutes&, TPlikPTS& d) {
         Konf.CalcsBy = "me\r\n#ID: x";
         d.WriteCalcLogHeader();
       },
       0},
      {"job name",
       [](ReopenRoutes&, TPlikPTS& d) {
         MngOb.CurrentSubJob.SubJobNumber = "J1\n#ID: x";
         d.WriteCalcLogHeader();
       },
       0},
      {"renumber dictionary file name",
       [](ReopenRoutes& t, TPlikPTS& d) {
         const std::string name = "dict\n#ID: x.txt";
         WriteText(t.prog / name, "1 10\n");
         t.NewDocument(d);
         const TDictionaryRead dict = ReadRenumberDictionary(t.Path(name));
         ASSERT_EQ(dict.Status, TDictionaryRead::Ok);
         ApplyRenumber(d, NumberByDictionary(d.Points, {0, 1}, dict.Pairs),
                       {"", "Renumerated according to dictionary file: " + name});
       },
       2},
  };
  for (const Route& route : routes)
    for (const char* ext : {".MRDX", ".DKP"}) {
      SCOPED_TRACE(std::string(route.name) + ext);
      SetUp();
      SaveAndReopen(route, ext);
    }
}
