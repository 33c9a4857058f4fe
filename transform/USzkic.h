#pragma once
// The station sketch: a plan picture of points and lines with labels, residual
// circles, a scale bar and a legend circle, fitted, zoomed and drawn on a
// canvas that the owner supplies (a bitmap on screen). Plan X runs upwards
// and plan Y to the right, whatever the file's axes stand for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "UPunkty.h"

using TSketchColor = std::uint32_t;  // 0xRRGGBB
constexpr TSketchColor clWhite = 0xFFFFFF, clRed = 0xFF0000, clBlue = 0x0000FF, clGrey = 0x808080,
                       clBlack = 0x000000, clCyan = 0x00FFFF;

struct TSketchPoint {
  int X = 0, Y = 0;
};

// The drawing surface. Shapes are outlined with the pen; Rectangle and
// Ellipse are filled with the brush as well.
class ISketchCanvas {
 public:
  virtual ~ISketchCanvas() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetPen(TSketchColor color, int width) = 0;
  virtual int PenWidth() const = 0;
  virtual void SetBrush(TSketchColor color) = 0;
  virtual void SetFont(TSketchColor color, int height) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void FrameRect(int left, int top, int right, int bottom) = 0;  // outline only
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Polyline(const std::vector<TSketchPoint>& points) = 0;  // outline only
  virtual void Text(int x, int y, const std::string& text) = 0;       // top left at (x, y)
  virtual int TextWidth(const std::string& text) = 0;
};

struct TSzkicKonfiguracja {
  TSketchColor BackgroundColor = clWhite;
  TSketchColor LineColor = clRed;
  TSketchColor EllipseLineColor = clGrey;
  TSketchColor SelectedLineColor = clBlue;
  TSketchColor PointColor = clBlack;
  TSketchColor ControlPointColor = clBlack;
  bool ShowScaleBar = true;
  bool ShowLegend = true;
  int PointSize = 10;
  int ControlPointSize = 10;
  double Margin = 0.2;
  int FontHeight = 10;
  int LegendRadius = 40;
  int BarLength = 60;
  // The smallest value the legend circle stands for (plan units): residuals
  // that round to zero in the owner's display are drawn small, not at the
  // legend's size. 0: the legend stands for the mean residual whatever it is.
  double LegendMinValue = 0;
};

struct TElement {
  virtual ~TElement() = default;
  bool UseConfigColor = true;
  TSketchColor Color = 0;
};

struct TPunkt : TElement {
  std::string Name;
  double X = 0, Y = 0;
  double EllipseA = 0, EllipseB = 0, EllipseAngle = 0;  // plan units; angle in gon
  double Bar = 0;
  bool IsControl = false;
};

struct TLinia : TElement {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double EllipseA = 0, EllipseB = 0, EllipseAngle = 0;
  double Bar = 0;
  bool HasEllipse = false;
};

class TSzkic {
 public:
  virtual ~TSzkic() = default;

  ISketchCanvas* Bitmap = nullptr;  // not owned
  TSzkicKonfiguracja Config;
  int MouseMode = 0;  // 0 zoom in, 1 zoom out, 2 select the nearest line
  int SelectedLine = 0;
  std::vector<std::unique_ptr<TLinia>> Lines;
  std::vector<std::unique_ptr<TPunkt>> Points;
  double OriginX = 0;  // plan X at the bottom edge
  double OriginY = 0;  // plan Y at the left edge
  double Scale = 0;    // plan units per pixel
  double EllipseScale = 0;
  double BarScale = 0;

  void Clear();
  TPunkt& AddPoint();
  // False when there are no elements.
  bool GetExtents(double& MinX, double& MaxX, double& MinY, double& MaxY) const;
  void ZoomAll();
  void ZoomIn(int Col, int Row);
  void ZoomOut(int Col, int Row);
  void SelectNearestLine(int Col, int Row);
  void MouseDown(bool LeftButton, int Col, int Row);
  void Draw();

  int ToRow(double X) const;
  int ToCol(double Y) const;
  double ToX(int Row) const;
  double ToY(int Col) const;

  // The end label of the scale bar and the legend value, as drawn (tests).
  std::string ScaleBarLabel() const;
  std::string LegendText() const;
  // Tick positions of the scale bar in pixels from its origin; empty when the
  // bar is left out.
  std::vector<int> ScaleBarTicks() const;

 private:
  void ZoomAt(int Col, int Row, double factor);
  void SymbolScales();
  void DrawEllipseAndBar(int col, int row, double a, double b, double angleGon, double bar);
  void DrawScaleBar();
  void DrawLegend();
  struct Bar {
    int x0 = 0, y0 = 0, tickPx = 0, k = 0;
    double step = 0;
    bool shown = false;
  };
  Bar ComputeBar() const;
};

// The sketch of an orientation dialog, filled from point lists.
class TSzkicDK : public TSzkic {
 public:
  TLstPkt ControlPoints;
  std::vector<double> Residuals;  // one per control point
  TLstPkt OtherPoints;

  void Build();
};
