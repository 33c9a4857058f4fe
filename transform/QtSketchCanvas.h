#pragma once
// The station sketch on screen: a canvas that paints on a QImage, and the
// widget that shows the image, keeps it as large as itself and hands mouse
// presses to the sketch.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "USzkic.h"

class TQtSketchCanvas : public ISketchCanvas {
 public:
  QImage Image;

  // Every drawing call lies between Begin and End.
  void Begin();
  void End();

  int Width() const override { return Image.width(); }
  int Height() const override { return Image.height(); }
  void SetPen(TSketchColor color, int width) override;
  int PenWidth() const override { return penWidth_; }
  void SetBrush(TSketchColor color) override;
  void SetFont(TSketchColor color, int height) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void FrameRect(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const std::vector<TSketchPoint>& points) override;
  void Text(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;

 private:
  void Apply();
  std::unique_ptr<QPainter> painter_;
  QColor pen_ = Qt::black, brush_ = Qt::white, font_ = Qt::black;
  int penWidth_ = 1, fontHeight_ = 10;
};

class TSketchView : public QWidget {
  Q_OBJECT
 public:
  explicit TSketchView(TSzkic& sketch, QWidget* parent = nullptr);
  TQtSketchCanvas Canvas;
  // Runs a sketch operation that draws, with the canvas open, then repaints.
  template <class F>
  void Drawing(F&& f) {
    Canvas.Begin();
    f();
    Canvas.End();
    update();
  }
  bool SaveBmp(const std::string& path) const { return Canvas.Image.save(QString::fromStdString(path), "BMP"); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  TSzkic& sketch_;
};
