/*
 * Draws a plan sketch on an ISketchCanvas through OriginX, OriginY and Scale, with plan X counted
 * up from the bottom edge and plan Y right from the left edge. ZoomAll fits all elements and
 * ZoomAt recentres on a clicked pixel, each then calling Draw. Draw derives the symbol scales from
 * the mean residuals, then paints background, lines, points, scale bar and legend in that order,
 * so later items cover earlier ones. TSzkicDK::Build fills the points from its lists and fits the
 * view.
 */
#include "USzkic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "NumText.h"

namespace {

// Pixel positions stay within a range every canvas can take, whatever the
// zoom; rounding is to the nearest integer with halves to even.
int Pix(double v) {
  // NaN fails this comparison and so ends at the low bound, like values at or below -1e7.
  if (!(v > -1e7)) return -10000000;
  if (v > 1e7) return 10000000;
  return static_cast<int>(std::nearbyint(v));
}

// The smallest and largest scale a view may reach by zooming.
constexpr double MinScale = 1e-9;
constexpr double MaxScale = 1e12;

// Text of a value with at most `digits` significant digits, trailing zeros
// dropped (general format).
std::string General(double v, int digits) {
  if (v == 0 || !std::isfinite(v)) return "0";
  const int mag = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  // Decimals count from the leading digit: with 4 digits, 0.012345 has magnitude -2 and gets 5
  // decimals, while 1234.5 has magnitude 3 and gets 0; the clamp keeps the count within 0..18.
  const int decimals = std::clamp(digits - 1 - mag, 0, 18);
  std::string s = FormatFixed(v, decimals, digits);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

void TSzkic::Clear() {
  Points.clear();
  Lines.clear();
}

TPunkt& TSzkic::AddPoint() {
  Points.push_back(std::make_unique<TPunkt>());
  return *Points.back();
}

bool TSzkic::GetExtents(double& MinX, double& MaxX, double& MinY, double& MaxY) const {
  bool any = false;
  auto take = [&](double x, double y) {
    if (!any) {
      MinX = MaxX = x, MinY = MaxY = y, any = true;
      return;
    }
    MinX = std::min(MinX, x), MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y), MaxY = std::max(MaxY, y);
  };
  for (const auto& p : Points) take(p->X, p->Y);
  for (const auto& l : Lines) take(l->X1, l->Y1), take(l->X2, l->Y2);
  return any;
}

// Example: with Height 400, OriginX 100 and Scale 0.5, X 150 gives row 400 - 100 = 300, and
// ToX(300) returns 150.
int TSzkic::ToRow(double X) const { return Bitmap->Height() - Pix((X - OriginX) / Scale); }
int TSzkic::ToCol(double Y) const { return Pix((Y - OriginY) / Scale); }
double TSzkic::ToX(int Row) const { return (Bitmap->Height() - Row) * Scale + OriginX; }
double TSzkic::ToY(int Col) const { return Col * Scale + OriginY; }

void TSzkic::ZoomAll() {
  double minX, maxX, minY, maxY;
  if (!Bitmap || !GetExtents(minX, maxX, minY, maxY)) return;
  const int h = std::max(1, Bitmap->Height()), w = std::max(1, Bitmap->Width());
  // One point, or all on one spot: a view of one plan unit around it, so the
  // scale never comes out 0.
  if (maxX - minX <= 0 && maxY - minY <= 0) minX -= 0.5, maxX += 0.5, minY -= 0.5, maxY += 0.5;
  const double mx = (maxX - minX) * Config.Margin, my = (maxY - minY) * Config.Margin;
  minX -= mx, maxX += mx, minY -= my, maxY += my;
  // X spans the height and Y the width; the larger units-per-pixel fits both. On a 400 by 400
  // canvas with X -2..12 and Y -8..48 after margins, sX is 0.035 and sY 0.14, so Scale is 0.14,
  // OriginY -8 and OriginX -2 - (56 - 14) / 2 = -23, which centres X vertically.
  const double sX = (maxX - minX) / h, sY = (maxY - minY) / w;
  if (sX < sY) {
    Scale = sY;
    OriginY = minY;
    OriginX = minX - (h * Scale - (maxX - minX)) / 2;
  } else {
    Scale = sX;
    OriginX = minX;
    OriginY = minY - (w * Scale - (maxY - minY)) / 2;
  }
  Draw();
}

// Keeps the plan point under the clicked pixel at the canvas centre under the new scale; factor
// 0.5 halves the units per pixel, doubling the magnification. Bitmap is used unchecked here;
// MouseDown tests it first.
void TSzkic::ZoomAt(int Col, int Row, double factor) {
  const double x = ToX(Row), y = ToY(Col);
  Scale = std::clamp(Scale * factor, MinScale, MaxScale);
  OriginX = x - Bitmap->Height() / 2.0 * Scale;
  OriginY = y - Bitmap->Width() / 2.0 * Scale;
  Draw();
}

void TSzkic::ZoomIn(int Col, int Row) { ZoomAt(Col, Row, 0.5); }
void TSzkic::ZoomOut(int Col, int Row) { ZoomAt(Col, Row, 2.0); }

// Picks the line whose end distances sum closest to its own length: the excess is 0 on the segment
// and grows away from it. Strict < keeps the first of equal lines, and with no lines SelectedLine
// stays 0.
void TSzkic::SelectNearestLine(int Col, int Row) {
  SelectedLine = 0;
  const double px = ToX(Row), py = ToY(Col);
  double best = 1e9;
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    const TLinia& l = *Lines[i];
    const double d = std::hypot(px - l.X1, py - l.Y1) + std::hypot(px - l.X2, py - l.Y2) - std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
    if (d < best) best = d, SelectedLine = i;
  }
}

void TSzkic::MouseDown(bool LeftButton, int Col, int Row) {
  // Clicks do nothing before a positive Scale exists, as before the first ZoomAll; modes other
  // than 0 to 2 are ignored.
  if (!LeftButton || !Bitmap || !(Scale > 0)) return;
  if (MouseMode == 0)
    ZoomIn(Col, Row);
  else if (MouseMode == 1)
    ZoomOut(Col, Row);
  else if (MouseMode == 2)
    SelectNearestLine(Col, Row);
}

// Scales residual symbols so the mean semi-axis of control points and ellipse lines is drawn
// LegendRadius pixels long and the mean bar BarLength pixels. Example: A+B of 0.01 and 0.03 give a
// mean semi-axis of 0.01, so EllipseScale is 0.01 / 40 = 0.00025 units per pixel. A zero or
// non-finite result becomes 0.001, keeping the divisions in DrawEllipseAndBar finite.
void TSzkic::SymbolScales() {
  int n = 0;
  double sab = 0, sbar = 0;
  for (const auto& p : Points)
    if (p->IsControl) ++n, sab += p->EllipseA + p->EllipseB, sbar += p->Bar;
  for (const auto& l : Lines)
    if (l->HasEllipse) ++n, sab += l->EllipseA + l->EllipseB, sbar += l->Bar;
  if (n > 0) {
    EllipseScale = std::max(sab / (2.0 * n), Config.LegendMinValue / 2) / Config.LegendRadius;
    BarScale = (sbar / n) / Config.BarLength;
    if (EllipseScale == 0 || !std::isfinite(EllipseScale)) EllipseScale = 0.001;
    if (BarScale == 0 || !std::isfinite(BarScale)) BarScale = 0.001;
  } else {
    EllipseScale = BarScale = 1e-5;
  }
}

// The angle is in gon, 400 to the turn, hence pi/200. The outline has as many segments as the
// larger semi-axis has pixels, so a symbol under half a pixel is not drawn, and point n repeats
// point 0 to close it.
void TSzkic::DrawEllipseAndBar(int col, int row, double A, double B, double angleGon, double bar) {
  const double a = A / EllipseScale, b = B / EllipseScale;
  const double th = std::numbers::pi * angleGon / 200.0;
  const double m = std::max(a, b);
  // A residual too large to draw is left out rather than looped over.
  const int n = m > 1e5 ? 0 : Pix(m);
  if (n > 0) {
    std::vector<TSketchPoint> poly;
    poly.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
      const double t = 2 * std::numbers::pi * i / n;
      poly.push_back({Pix(col + a * std::cos(t) * std::cos(th) - b * std::sin(t) * std::sin(th)),
                      Pix(row + a * std::cos(t) * std::sin(th) + b * std::sin(t) * std::cos(th))});
    }
    Bitmap->Polyline(poly);
  }
  // The bar rises from the centre by bar/BarScale pixels, 4 pixels wide; a negative bar extends
  // below.
  if (bar != 0) Bitmap->FrameRect(col - 2, Pix(row - bar / BarScale), col + 2, row);
}

void TSzkic::Draw() {
  if (!Bitmap || !(Scale > 0)) return;
  ISketchCanvas& c = *Bitmap;
  const int w = c.Width(), h = c.Height();
  SymbolScales();
  c.SetBrush(Config.BackgroundColor);
  c.Rectangle(0, 0, w, h);
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    const TLinia& l = *Lines[i];
    const int x1 = ToCol(l.Y1), y1 = ToRow(l.X1), x2 = ToCol(l.Y2), y2 = ToRow(l.X2);
    // The selected line is drawn 3 pixels wide and then with its normal pen on top, leaving a band
    // on both sides; the old width is restored for the other lines.
    if (i == SelectedLine) {
      const int old = c.PenWidth();
      c.SetPen(Config.SelectedLineColor, 3);
      c.Line(x1, y1, x2, y2);
      c.SetPen(Config.SelectedLineColor, old);
    }
    const TSketchColor pen = !l.UseConfigColor ? l.Color : (l.HasEllipse ? Config.EllipseLineColor : Config.LineColor);
    c.SetPen(pen, c.PenWidth());
    c.Line(x1, y1, x2, y2);
    if (l.HasEllipse) {
      c.SetBrush(Config.EllipseLineColor);
      DrawEllipseAndBar(Pix((x1 + x2) / 2.0), Pix((y1 + y2) / 2.0), l.EllipseA, l.EllipseB, l.EllipseAngle, l.Bar);
      c.SetBrush(Config.BackgroundColor);
    }
  }
  for (const auto& pp : Points) {
    const TPunkt& p = *pp;
    const int col = ToCol(p.Y), row = ToRow(p.X);
    const int s = p.IsControl ? Config.ControlPointSize : Config.PointSize;
    const int left = Pix(col - s / 2.0), top = Pix(row - s / 2.0), right = Pix(col + s / 2.0), bottom = Pix(row + s / 2.0);
    const TSketchColor colour = !p.UseConfigColor ? p.Color : (p.IsControl ? Config.ControlPointColor : Config.PointColor);
    c.SetPen(colour, c.PenWidth());
    // Control points are triangles with the apex up, others circles, both in a box of s pixels;
    // the label starts at the box's bottom right corner.
    if (p.IsControl) {
      c.SetFont(colour, s);
      c.Polyline({{right, bottom}, {left, bottom}, {Pix((left + right) / 2.0), top}, {right, bottom}});
    } else {
      c.SetFont(colour, Config.FontHeight);
      c.Ellipse(left, top, right, bottom);
    }
    c.Text(right, bottom, p.Name);
    DrawEllipseAndBar(col, row, p.EllipseA, p.EllipseB, p.EllipseAngle, p.Bar);
    c.SetFont(Config.PointColor, Config.FontHeight);
    c.SetBrush(Config.BackgroundColor);
  }
  if (Config.ShowScaleBar) DrawScaleBar();
  if (Config.ShowLegend) DrawLegend();
}

// Ticks fall every T plan units, the smallest power of ten at least 30 pixels apart (never below
// 1); the length is the largest multiple of T within a third of the width, at least one T.
// Example: width 900 and Scale 0.25 give a third of 75, T 10 at 40 pixels, length 70, ticks at 0,
// 40, ..., 280, so k is 7.
TSzkic::Bar TSzkic::ComputeBar() const {
  Bar b;
  if (!Bitmap || !(Scale >= 0.01 && Scale <= 1000000)) return b;
  b.shown = true;
  b.x0 = 10, b.y0 = Bitmap->Height() - 10;
  double L = std::trunc(Bitmap->Width() / 3.0) * Scale;
  double T = 1;
  while (T < 30 * Scale) T *= 10;
  b.step = T;
  b.tickPx = static_cast<int>(std::trunc(T / Scale));
  L = std::trunc(L / T) * T;
  if (L == 0) L = T;
  const int lpx = static_cast<int>(std::trunc(L / Scale));
  int ticks = 0;
  for (int x = 0; x <= lpx && b.tickPx > 0; x += b.tickPx) ++ticks;
  b.k = std::max(0, ticks - 1);
  return b;
}

std::vector<int> TSzkic::ScaleBarTicks() const {
  std::vector<int> out;
  const Bar b = ComputeBar();
  if (!b.shown) return out;
  for (int i = 0; i <= b.k; ++i) out.push_back(b.x0 + i * b.tickPx);
  return out;
}

std::string TSzkic::ScaleBarLabel() const {
  const Bar b = ComputeBar();
  if (!b.shown) return "";
  const int decimals = b.step < 10 ? 3 : b.step < 100 ? 2 : b.step < 1000 ? 1 : 0;
  return FormatFixed(b.k * b.step, decimals, 5) + " ";
}

// The legend circle's diameter in plan units: 2 × 40 × 0.00025 gives 0.02, the mean A+B of the
// example above.
std::string TSzkic::LegendText() const { return General(2.0 * Config.LegendRadius * EllipseScale, 4); }

void TSzkic::DrawScaleBar() {
  const Bar b = ComputeBar();
  if (!b.shown) return;
  ISketchCanvas& c = *Bitmap;
  c.SetPen(clBlack, c.PenWidth());
  c.SetFont(clBlack, Config.FontHeight);
  for (int i = 0; i <= b.k; ++i) c.Line(b.x0 + i * b.tickPx, b.y0, b.x0 + i * b.tickPx, b.y0 - 10);
  c.Text(b.x0, b.y0 - 20, "0");
  c.Text(b.x0 + b.k * b.tickPx, b.y0 - 20, ScaleBarLabel());
  c.Line(b.x0, b.y0, b.x0 + b.k * b.tickPx, b.y0);
}

void TSzkic::DrawLegend() {
  ISketchCanvas& c = *Bitmap;
  const int R = Config.LegendRadius;
  // The value goes under the circle, where neither the border nor the fill
  // hides it; a value wider than the circle stays inside the bitmap.
  const int cx = c.Width() - R - 10, cy = c.Height() - 10 - Config.FontHeight - 2 - R;
  c.SetPen(clBlack, 2);
  c.SetBrush(clCyan);
  c.Ellipse(cx - R, cy - R, cx + R, cy + R);
  c.Line(cx - R, cy, cx + R, cy);
  const std::string text = LegendText();
  c.SetFont(clBlack, Config.FontHeight);
  const int w = c.TextWidth(text);
  c.Text(std::max(0, std::min(cx - w / 2, c.Width() - 2 - w)), cy + R + 2, text);
  c.SetPen(clBlack, 1);
  c.SetBrush(clBlack);
}

// Other points go first and control points after, so control symbols are drawn over the rest. A
// residual becomes both semi-axes at half its value, so its circle's diameter equals the residual,
// the quantity LegendText shows; a control point past the end of Residuals gets 0. ZoomAll then
// fits and draws.
void TSzkicDK::Build() {
  Clear();
  auto add = [this](const TPktXYZ& p, bool control, double residual) {
    TPunkt& e = AddPoint();
    e.Name = p.No, e.X = p.X, e.Y = p.Y, e.IsControl = control;
    e.EllipseA = e.EllipseB = residual / 2;
    if (p.Code == "STN") e.UseConfigColor = false, e.Color = clBlue;
  };
  for (const auto& p : OtherPoints) add(p, false, 0);
  for (std::size_t k = 0; k < ControlPoints.size(); ++k)
    add(ControlPoints[k], true, k < Residuals.size() ? Residuals[k] : 0.0);
  ZoomAll();
}
