#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreInit.h"
#include "FitReport.h"
#include "TestSupport.h"
#include "UObiekty.h"

namespace {
// Messages recorded in one trace with the log lines written before them,
// so that the order of the two can be checked.
class TraceUI : public ScriptedMessageUI {
 public:
  explicit TraceUI(const TPlikPTS& Doc) : doc_(Doc), seen_(Doc.Log.size()) { SetMessageUI(this); }
  ~TraceUI() override { SetMessageUI(nullptr); }
  void ShowMessage(const std::string& text) override {
    Flush();
    trace.push_back("[" + text + "]");
    ScriptedMessageUI::ShowMessage(text);
  }
  void Flush() {
    while (seen_ < doc_.Log.size()) trace.push_back(doc_.Log[seen_++]);
  }
  std::vector<std::string> trace;

 private:
  const TPlikPTS& doc_;
  size_t seen_;
};
}  // namespace

TEST(UncodePointsTest, TheHeadingPrecedesTheListOrTheFirstPointUncoded) {
  InitCoreGlobals();
  MngOb.CurrentSubJob.Precision = 2;
  const std::string head = "Code has been removed from points:";
  struct Case {
    bool hub;               // the default heading (a hub's circle), else a flange's
    std::vector<int> lost;  // points renumbered in the document meanwhile
    std::vector<std::string> trace;  // "#k": the uncoded line of point k
  };
  const Case cases[] = {
      {true, {}, {head, "#0", "#1", "#2"}},
      {false, {}, {head, "#0", "#1", "#2"}},
      // A hub's circle: the heading comes first, also before a missing point's message.
      {true, {0}, {head, "[ERROR - point 1]", "#1", "#2"}},
      {true, {0, 1, 2}, {head, "[ERROR - point 1]", "[ERROR - point 2]", "[ERROR - point 3]"}},
      // A flange: the heading comes with the first line it heads.
      {false, {0}, {"[ERROR - point 1]", head, "#1", "#2"}},
      {false, {0, 2}, {"[ERROR - point 1]", head, "#1", "[ERROR - point 3]"}},
      {false, {0, 1, 2}, {"[ERROR - point 1]", "[ERROR - point 2]", "[ERROR - point 3]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.hub ? "hub" : "flange") << ", " << c.lost.size() << " lost");
    TPlikPTS doc;
    std::vector<std::pair<TPktXYZ, std::string>> left;
    for (const char* n : {"1", "2", "3"}) {
      TPktXYZ p;
      p.No = n, p.X = 1, p.Code = "151";
      doc.AddPoint(p);
      left.push_back({p, p.No});
    }
    for (int k : c.lost) doc.Points[k].No = "9" + doc.Points[k].No;
    TraceUI ui(doc);
    if (c.hub)
      UncodePoints(doc, left);
    else
      UncodePoints(doc, left, TUncodeHeading::BeforeFirstUncoded);
    ui.Flush();
    std::vector<std::string> want = c.trace;
    for (std::string& s : want)
      if (s[0] == '#') PointToText(doc.Points[s[1] - '0'], s);
    EXPECT_EQ(ui.trace, want);
    for (int k = 0; k < 3; ++k) {
      const bool lost = std::count(c.lost.begin(), c.lost.end(), k) > 0;
      EXPECT_EQ(doc.Points[k].Code, lost ? "151" : "") << k;
    }
    // Nothing left out: no heading.
    ui.trace.clear();
    UncodePoints(doc, {});
    UncodePoints(doc, {}, TUncodeHeading::BeforeFirstUncoded);
    ui.Flush();
    EXPECT_TRUE(ui.trace.empty());
  }
}
