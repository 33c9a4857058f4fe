/*
 * Checks the station sketch and the character sketch by what they draw. TSzkicDK and TSzkic draw
 * onto a RecordingCanvas, which keeps each call with its kind, its integer coordinates in v, its
 * text and its colours. The tests read those calls back after Build, or query the view's Scale
 * (plan units per pixel), origin and pixel conversions. Residual circles are recorded as polygons,
 * so their size is the spread of the x values at even indices of v. TSzkicLog writes its sketch as
 * text lines into a document's Log instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RecordingCanvas.h"
#include "USzkic.h"
#include "USzkicLog.h"

namespace {

// Builds a test point from its number, plan X and Y and an optional code; every other field keeps
// its default.
TPktXYZ Pt(const std::string& no, double x, double y, const std::string& code = "") {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Code = code;
  return p;
}

}  // namespace

TEST(StationSketch, LegendStandsForTheMeanResidual) {
  RecordingCanvas canvas(400, 300);
  TSzkicDK s;
  s.Bitmap = &canvas;
  s.Config.LegendRadius = 22;
  s.ControlPoints = {Pt("1", 0, 0), Pt("2", 100, 0), Pt("3", 0, 100), Pt("4", 100, 100)};
  // The mean residual is (1 + 2 + 3 + 6) / 4 = 3, the value the legend shows and its circle of
  // radius 22 stands for.
  s.Residuals = {1, 2, 3, 6};
  s.Build();
  EXPECT_EQ(s.LegendText(), "3");
  EXPECT_NE(canvas.FindText("3"), nullptr);
  // The residual circle of point 4 (diameter 6) is twice the legend circle:
  // its polygon spans 2 * 2R pixels.
  const RecordingCanvas::Call* last = nullptr;
  // Keeps the last polygon with more than five vertices, which skips triangles; the test takes it
  // as point 4's circle, the last drawn.
  for (const auto& c : canvas.calls)
    if (c.what == "poly" && c.v.size() > 10) last = &c;
  ASSERT_NE(last, nullptr);
  int minX = 1 << 30, maxX = -(1 << 30);
  for (std::size_t i = 0; i < last->v.size(); i += 2) minX = std::min(minX, last->v[i]), maxX = std::max(maxX, last->v[i]);
  EXPECT_NEAR(maxX - minX, 4 * 22, 1);
}

namespace {

// Horizontal spans (pixels) of the residual circles drawn, in drawing order.
std::vector<int> CircleSpans(const RecordingCanvas& canvas) {
  std::vector<int> spans;
  for (const auto& c : canvas.calls) {
    if (c.what != "poly" || c.v.size() <= 8) continue;  // a triangle has four vertices
    int minX = 1 << 30, maxX = -(1 << 30);
    for (std::size_t i = 0; i < c.v.size(); i += 2) minX = std::min(minX, c.v[i]), maxX = std::max(maxX, c.v[i]);
    spans.push_back(maxX - minX);
  }
  return spans;
}

}  // namespace

// Each case sizes circles at 44 pixels per legend value. In the second case 0.0002 / 0.001 * 44 =
// 8.8, about 9; 0.0004 gives 17.6, about 18; 0.002 gives 88. In the third, with legend 3,
// residuals 1 and 2 give 14.7 and 29.3, about 15 and 29.
TEST(StationSketch, ResidualsBelowTheLegendsLeastValueStaySmall) {
  const struct {
    std::vector<double> residuals;
    std::string legend;
    std::vector<int> spans;  // 2R = 44 pixels stand for the legend value
  } cases[] = {
      // An exact fit: every residual is shown as 0.000; none gets a circle.
      {{1e-13, 2e-13, 3e-13, 6e-13}, "0.001", {}},
      // Residuals shown as 0.000 and 0.002: sized against 0.001, not against their mean.
      {{0.0002, 0.0004, 0.002}, "0.001", {9, 18, 88}},
      // Above the least value the legend is the mean residual, as before.
      {{1, 2, 3, 6}, "3", {15, 29, 44, 88}},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas(400, 300);
    TSzkicDK s;
    s.Bitmap = &canvas;
    s.Config.LegendRadius = 22;
    s.Config.LegendMinValue = 0.001;
    s.ControlPoints = {Pt("1", 0, 0), Pt("2", 100, 0), Pt("3", 0, 100), Pt("4", 100, 100)};
    // Cuts the four control points down to one per residual, so the three-residual case keeps
    // points 1 to 3.
    s.ControlPoints.resize(c.residuals.size());
    s.Residuals = c.residuals;
    s.Build();
    EXPECT_EQ(s.LegendText(), c.legend);
    const std::vector<int> spans = CircleSpans(canvas);
    ASSERT_EQ(spans.size(), c.spans.size()) << c.legend;
    for (std::size_t i = 0; i < spans.size(); ++i) EXPECT_NEAR(spans[i], c.spans[i], 1) << c.legend << " circle " << i;
  }
}

TEST(StationSketch, LegendValueStandsUnderItsCircleInsideTheBitmap) {
  for (const double residual : {3.0, 0.000123456}) {  // a short value and one wider than the circle
    RecordingCanvas canvas(300, 200);
    TSzkicDK s;
    s.Bitmap = &canvas;
    s.Config.LegendRadius = 22;
    s.Config.FontHeight = 12;
    s.ControlPoints = {Pt("1", 0, 0), Pt("2", 100, 50)};
    s.Residuals = {residual, residual};
    s.Build();
    const RecordingCanvas::Call* circle = nullptr;
    for (const auto& c : canvas.calls)
      if (c.what == "ellipse" && c.brush == clCyan) circle = &c;
    const RecordingCanvas::Call* value = canvas.FindText(s.LegendText());
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(value, nullptr);
    // A text call stores its left and top in v; its box is completed from the canvas's text width
    // and the 12-pixel font height.
    const int left = value->v[0], top = value->v[1];
    const int right = left + canvas.TextWidth(value->text), bottom = top + 12;
    // An ellipse call's v holds left, top, right and bottom; the value's box must lie wholly to
    // one side of that box, above it or below it.
    const bool apart = right <= circle->v[0] || left >= circle->v[2] || bottom <= circle->v[1] || top > circle->v[3];
    EXPECT_TRUE(apart) << value->text << " at " << left << "," << top << " circle " << circle->v[0] << ","
                       << circle->v[1] << "-" << circle->v[2] << "," << circle->v[3];
    EXPECT_GE(left, 0);
    EXPECT_LE(right, canvas.Width());
    EXPECT_LE(bottom, canvas.Height());
    EXPECT_GE(circle->v[1], 0);
  }
}

TEST(StationSketch, ScaleBarOfHalfUnitPixels) {
  RecordingCanvas canvas(453, 300);
  TSzkic s;
  s.Bitmap = &canvas;
  s.Scale = 0.5;
  // At 0.5 units per pixel the ticks at columns 10 and 210 are 200 pixels apart, which is 100
  // units, the label's value.
  EXPECT_EQ(s.ScaleBarTicks(), (std::vector<int>{10, 210}));
  EXPECT_EQ(s.ScaleBarLabel(), "100.0 ");
  s.Scale = 0.005;  // outside the bar's range
  EXPECT_TRUE(s.ScaleBarTicks().empty());
}

TEST(StationSketch, FitsAlongXAndCentresY) {
  RecordingCanvas canvas(200, 100);
  TSzkicDK s;
  s.Bitmap = &canvas;
  s.OtherPoints = {Pt("A", 0, 5), Pt("B", 100, 5)};
  s.Build();
  // 100 units + 20 % margins on each side over 100 pixels of height.
  EXPECT_DOUBLE_EQ(s.Scale, 1.4);
  EXPECT_DOUBLE_EQ(s.OriginX, -20);
  // Plan Y maps to columns: Y = 5 of both points lands at column 100, the middle of 200. X = 50,
  // the middle of 0 to 100, lands at row 50.
  EXPECT_EQ(s.ToCol(5), 100);  // centred horizontally
  EXPECT_EQ(s.ToRow(50), 50);
}

TEST(StationSketch, OnePointOrCoincidentPointsKeepAViewOfOneUnit) {
  // One point and three points on the same spot both have no extent; the test still expects a
  // positive, finite scale and origin, with X = 7 at row 50, the middle of 100.
  for (int n : {1, 3}) {
    RecordingCanvas canvas(100, 100);
    TSzkicDK s;
    s.Bitmap = &canvas;
    for (int i = 0; i < n; ++i) s.ControlPoints.push_back(Pt(std::to_string(i), 7, 7));
    s.Residuals.assign(static_cast<std::size_t>(n), 0.0);
    s.Build();
    EXPECT_GT(s.Scale, 0);
    EXPECT_TRUE(std::isfinite(s.OriginX) && std::isfinite(s.OriginY));
    EXPECT_EQ(s.ToRow(7), 50);
    EXPECT_FALSE(canvas.calls.empty());
    s.MouseDown(true, 10, 10);  // zooming works on the minimum view
    EXPECT_GT(s.Scale, 0);
  }
}

TEST(StationSketch, ZoomInCentresThePlanPointUnderTheMouse) {
  RecordingCanvas canvas(200, 100);
  TSzkicDK s;
  s.Bitmap = &canvas;
  s.OtherPoints = {Pt("A", 0, 0), Pt("B", 100, 200)};
  s.Build();
  // Remembers the plan point under row 20, column 30, as MouseDown takes the column first. After
  // the left-button zoom the scale halves and that point sits at row 50, column 100, the bitmap's
  // centre.
  const double scale = s.Scale, x = s.ToX(20), y = s.ToY(30);
  s.MouseMode = 0;
  s.MouseDown(true, 30, 20);
  EXPECT_DOUBLE_EQ(s.Scale, scale / 2);
  EXPECT_NEAR(s.ToX(50), x, 1e-9);
  EXPECT_NEAR(s.ToY(100), y, 1e-9);
  s.MouseMode = 1;
  s.MouseDown(false, 0, 0);  // only the left button zooms
  EXPECT_DOUBLE_EQ(s.Scale, scale / 2);
}

TEST(StationSketch, StationPointsAreBlue) {
  RecordingCanvas canvas(200, 200);
  TSzkicDK s;
  s.Bitmap = &canvas;
  s.Config.ControlPointColor = clRed;
  // Points coded STN are drawn in blue whether they are other points or control points, over the
  // configured red of control points; an uncoded other point stays black.
  s.OtherPoints = {Pt("S1", 0, 0, "STN"), Pt("P", 10, 10)};
  s.ControlPoints = {Pt("C", 5, 5, "STN")};
  s.Residuals = {1};
  s.Build();
  EXPECT_EQ(canvas.FindText("S1")->font, clBlue);
  EXPECT_EQ(canvas.FindText("C")->font, clBlue);
  EXPECT_EQ(canvas.FindText("P")->font, clBlack);
}

// With 20 rows, DrawSketch writes 22 lines: a 42-dash border, the 20 rows and a closing border.
// Points 1 and 2 span the extent, so they land in opposite corners, and rows 2 to 19 carry no
// star.
TEST(CharacterSketch, StarsWithLabelsInsideABorder) {
  TPlikPTS doc;
  TSzkicLog sk;
  sk.Points = {Pt("1", 0, 0), Pt("2", 10, 10), Pt("3", 5, 5)};
  sk.Points[0].Selected = sk.Points[1].Selected = true;  // 3 counts for the extent only
  sk.DrawSketch(&doc, 20);
  ASSERT_EQ(doc.Log.size(), 22u);
  EXPECT_EQ(doc.Log.front(), std::string(42, '-'));
  EXPECT_EQ(doc.Log.back(), std::string(42, '-'));
  // Point 2 (top right) in the first row, point 1 (bottom left) in the last.
  EXPECT_EQ(doc.Log[1], "|" + std::string(39, ' ') + "*2|");
  EXPECT_EQ(doc.Log[20], "|*1" + std::string(38, ' ') + "|");
  for (int r = 2; r < 20; ++r) EXPECT_EQ(doc.Log[r].find('*'), std::string::npos);
}

TEST(CharacterSketch, EmptyListWritesNothing) {
  TPlikPTS doc;
  TSzkicLog sk;
  // With no points, not even the borders are written.
  sk.DrawSketch(&doc, 20);
  EXPECT_TRUE(doc.Log.empty());
}
