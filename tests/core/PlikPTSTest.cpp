#include <gtest/gtest.h>

#include "CoreInit.h"
#include "TestSupport.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UPlikPTS.h"

namespace {
// Keeps a copy of what it was told to show, and the lines each call took.
class RecordingView : public ILogView {
 public:
  std::vector<std::string> lines;
  size_t linesTaken = 0;
  int caretMoves = 0;
  void ShowLinesFrom(const std::vector<std::string>& log, size_t first) override {
    first = std::min(first, lines.size());
    lines.resize(first);
    lines.insert(lines.end(), log.begin() + static_cast<std::ptrdiff_t>(first), log.end());
    linesTaken += log.size() - first;
  }
  void MoveCaretToEnd() override { ++caretMoves; }
};

TPktXYZ Pt(const std::string& no) {
  TPktXYZ p;
  p.No = no;
  return p;
}

class PlikPTS : public ::testing::Test {
 protected:
  void SetUp() override { InitCoreGlobals(); }
  TempProgramFolder prog;
};
}  // namespace

TEST_F(PlikPTS, FirstOperationIsNumberedZeroAndUndoRestoresTheEmptyDocument) {
  TPlikPTS doc;
  EXPECT_FALSE(doc.Modified);
  doc.StartOperation("CIRCLE FIT");
  EXPECT_EQ(doc.Log, (std::vector<std::string>{std::string(67, '_'), "#ID: 0    CIRCLE FIT"}));
  EXPECT_TRUE(doc.Modified);
  doc.AddPoint(Pt("a1b"));
  EXPECT_EQ(doc.Points[0].No, "A1B");
  ASSERT_EQ(doc.UndoList.size(), 1u);
  doc.Modified = false;  // as after a save
  doc.Undo();
  EXPECT_TRUE(doc.Points.empty());
  EXPECT_TRUE(doc.Log.empty());
  EXPECT_EQ(doc.LastId, -1);
  EXPECT_TRUE(doc.Modified) << "an undo after a save must not be lost on close";
  doc.Undo();  // nothing left: no change
  EXPECT_EQ(doc.LastId, -1);
}

TEST_F(PlikPTS, UndoRingKeepsTheLastCapacitySteps) {
  Konf.UndoNumber = 3;
  TPlikPTS doc;
  doc.LastId = 0;
  for (int i = 1; i <= 5; ++i) {
    doc.StartOperation("OP");
    doc.AddPoint(Pt(std::to_string(i)));
  }
  EXPECT_EQ(doc.UndoList, (std::vector<std::string>{"#ID: 5    OP", "#ID: 4    OP", "#ID: 3    OP"}));
  for (int i = 0; i < 3; ++i) doc.Undo();
  EXPECT_EQ(doc.Points.size(), 2u) << "state before operation 3";
  EXPECT_EQ(doc.LastId, 2);
  doc.Undo();
  EXPECT_EQ(doc.Points.size(), 2u);
  doc.StartOperation("NEXT");
  EXPECT_EQ(doc.Log.back(), "#ID: 3    NEXT") << "the undone number is taken again";
}

TEST_F(PlikPTS, UndoCapacityIsClamped) {
  for (auto [setting, cap] : {std::pair{0, 1}, {-5, 1}, {20, 20}, {100000, 1000}}) {
    Konf.UndoNumber = setting;
    TPlikPTS doc;
    EXPECT_EQ(doc.UndoCapacity, cap);
    doc.StartOperation("A");
    doc.StartOperation("B");
    doc.Undo();
    EXPECT_EQ(doc.LastId, 0);
  }
}

TEST_F(PlikPTS, EntryPaddingAndWideNumbers) {
  TPlikPTS doc;
  doc.LastId = 999;
  doc.StartOperation("X");
  EXPECT_EQ(doc.Log.back(), "#ID: 1000 X");
}

TEST_F(PlikPTS, LogWritesContinueOpenLinesAndMirrorIntoTheView) {
  TPlikPTS doc;
  RecordingView view;
  doc.LogMemo = &view;
  doc.AddLogText("a");
  doc.AddLogText("b");
  doc.AddLogLine("c");
  doc.AddLogLine("d");
  EXPECT_EQ(doc.Log, (std::vector<std::string>{"abc", "d"}));
  EXPECT_EQ(view.lines, doc.Log);

  doc.BeginLogUpdate();
  doc.AddLogLine("e");
  EXPECT_EQ(view.lines.size(), 2u) << "view unchanged while suspended";
  doc.EndLogUpdate();
  EXPECT_EQ(view.lines, doc.Log);
  EXPECT_EQ(view.caretMoves, 1);
}

// A long report costs the view the lines it adds, not the whole log; the
// line left open before the update may have been continued in it.
TEST_F(PlikPTS, EndLogUpdateHandsTheViewOnlyWhatChanged) {
  TPlikPTS doc;
  RecordingView view;
  doc.LogMemo = &view;
  for (int i = 0; i < 1000; ++i) doc.AddLogLine("line " + std::to_string(i));
  doc.AddLogText("open");
  view.linesTaken = 0;

  doc.BeginLogUpdate();
  doc.AddLogText(" continued");
  doc.BeginLogUpdate();  // a second call keeps the view waiting from the first
  doc.AddLogLine("");
  doc.AddLogLines({"x", "y"});
  EXPECT_EQ(view.lines.back(), "open") << "view unchanged while suspended";
  doc.EndLogUpdate();
  EXPECT_EQ(view.lines, doc.Log);
  EXPECT_EQ(doc.Log[1000], "open continued");
  EXPECT_EQ(view.linesTaken, 3u) << "the continued line and the two new ones";

  doc.EndLogUpdate();  // not suspended: nothing
  EXPECT_EQ(view.linesTaken, 3u);

  // An update that begins on an empty log hands over the whole log.
  TPlikPTS fresh;
  fresh.LogMemo = &view;
  view.lines.clear();
  fresh.BeginLogUpdate();
  fresh.AddLogLine("a");
  fresh.EndLogUpdate();
  EXPECT_EQ(view.lines, fresh.Log);
}

TEST_F(PlikPTS, ResetEmptiesAllSixLists) {
  TPlikPTS doc;
  doc.AddPoint(Pt("1"));
  doc.Flanges.emplace_back();
  doc.AddCircle({});
  doc.AddPlane({});
  doc.AddCylinder({});
  doc.AddLine({});
  doc.FileName = "x.MRDX";
  doc.Reset();
  EXPECT_TRUE(doc.Points.empty() && doc.Flanges.empty() && doc.Circles.empty() && doc.Planes.empty() &&
              doc.Cylinders.empty() && doc.Lines.empty());
  EXPECT_EQ(doc.FileName, "");
  EXPECT_EQ(doc.LastId, -1);
}

TEST_F(PlikPTS, UndoKeepsLinesHoldingCarriageReturns) {
  TPlikPTS doc;
  doc.AddLogLine("CIRCLE: 1\rRadius: 2\r");
  doc.StartOperation("X");
  doc.Undo();
  EXPECT_EQ(doc.Log, (std::vector<std::string>{"CIRCLE: 1\rRadius: 2\r"}));
}

namespace {
struct LogState {
  std::string text;
  std::vector<std::string> lines;
};
LogState StateOf(const TPlikPTS& doc) { return {doc.LogText(), doc.Log}; }

// Undoes every step and checks that each gives back the log it was taken
// with (newest first); then that nothing more is undone.
void ExpectUndoGivesBack(TPlikPTS& doc, const std::vector<LogState>& before) {
  for (size_t k = 0; k < before.size(); ++k) {
    const LogState& want = before[before.size() - 1 - k];
    doc.Undo();
    EXPECT_EQ(doc.LogText(), want.text) << "undo " << k + 1;
    EXPECT_EQ(doc.Log, want.lines) << "undo " << k + 1;
  }
  const LogState last = StateOf(doc);
  doc.Undo();
  EXPECT_EQ(doc.LogText(), last.text) << "no step left";
  EXPECT_EQ(doc.UndoList.size(), 0u);
}
}  // namespace

// Each step's report: lines holding CR, CR LF and LF, and open lines that the
// next step's underscore line continues.
TEST_F(PlikPTS, UndoGivesBackTheLogByteForByte) {
  const std::vector<std::vector<std::string>> reports = {
      {"line\rwith CR", "text+open"},
      {"", "a\r\nb", "c\nd\r", "open again+"},
      {},
      {"closed"},
      {"text+", "+", "still open+"},
      {"\r", "last+"},
  };
  for (int capacity : {20, 3}) {
    Konf.UndoNumber = capacity;
    TPlikPTS doc;
    doc.AddLogLine("header\r");
    doc.AddLogText("open header");  // the first step's underscore line continues it
    std::vector<LogState> before;
    for (size_t i = 0; i < reports.size(); ++i) {
      before.push_back(StateOf(doc));
      doc.StartOperation("STEP " + std::to_string(i));
      // A trailing '+' leaves the line open.
      for (const auto& r : reports[i])
        if (!r.empty() && r.back() == '+')
          doc.AddLogText(r.substr(0, r.size() - 1));
        else
          doc.AddLogLine(r);
    }
    ASSERT_EQ(doc.Log[1], "open header" + std::string(67, '_')) << "the open line was continued";
    const size_t kept = std::min(before.size(), static_cast<size_t>(capacity));
    before.erase(before.begin(), before.end() - static_cast<long>(kept));
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    ExpectUndoGivesBack(doc, before);
  }
}

TEST_F(PlikPTS, UndoOfTheFirstStepOnAnEmptyLogLeftOpen) {
  TPlikPTS doc;
  doc.AddLogText("open");
  doc.Reset();  // keeps the line open, with no line to continue
  doc.StartOperation("A");
  EXPECT_EQ(doc.Log, (std::vector<std::string>{std::string(67, '_'), "#ID: 0    A"}));
  doc.Undo();
  EXPECT_TRUE(doc.Log.empty());
  EXPECT_EQ(doc.LogText(), "");
}

// A log replaced while steps are stored: every step still gives back its own.
TEST_F(PlikPTS, UndoAfterTheLogWasReplacedGivesBackEachStepsLog) {
  TPlikPTS doc;
  doc.AddLogLine("first\r");
  doc.AddLogText("open");
  std::vector<LogState> before;
  for (int i = 0; i < 2; ++i) {
    before.push_back(StateOf(doc));
    doc.StartOperation("OLD");
    doc.AddLogLine("report " + std::to_string(i));
  }
  doc.SetLogText("other\r\ntext");
  ASSERT_EQ(doc.Log, (std::vector<std::string>{"other", "text"}));
  doc.AddLogText("tail");
  for (int i = 0; i < 2; ++i) {
    before.push_back(StateOf(doc));
    doc.StartOperation("NEW");
    doc.AddLogLine("report " + std::to_string(i));
  }
  doc.SetLogText("");  // a second replacement keeps the copies already taken
  ExpectUndoGivesBack(doc, before);
}

TEST_F(PlikPTS, HeaderAndFindPoint) {
  Konf.CalcsBy = "Anna";
  MngOb.CurrentSubJob.SubJobNumber = "J-17";
  MngOb.CurrentSubJob.InstrumentNumber = 42;
  MngOb.CurrentSubJob.Precision = 2;
  TPlikPTS doc;
  doc.WriteCalcLogHeader();
  ASSERT_EQ(doc.Log.size(), 17u);
  EXPECT_EQ(doc.Log[2], "MERIDEX ver. 1.66c");
  EXPECT_EQ(doc.Log[5], "Calcs by : Anna");
  EXPECT_EQ(doc.Log[6].rfind("Date     : ", 0), 0u);
  EXPECT_EQ(doc.Log[9], "Job name    : J-17");
  EXPECT_EQ(doc.Log[14], "Instrument number : 42");
  EXPECT_EQ(doc.Log[15], "Precision         : 2");
  EXPECT_EQ(doc.Log[16], std::string(67, '_'));

  doc.AddPoint(Pt("5"));
  TPktXYZ p = Pt("keep");
  p.X = 9;
  p.Selected = true;
  EXPECT_EQ(doc.FindPoint("6", p), -1);
  EXPECT_EQ(p.No, "");
  EXPECT_EQ(p.X, 0);
  EXPECT_TRUE(p.Selected);
  EXPECT_EQ(doc.FindPoint("5", p), 0);
  MngOb = TMngOb();
}
