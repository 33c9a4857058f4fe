#pragma once
// A paint device that keeps the text runs a widget draws on it, each with
// where it starts and how wide it is: what the user reads, after every
// cutting by the widget, its delegate and the style.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTextItem>
#include <QWidget>
#include <vector>

struct TDrawnRun {
  QPointF At;
  qreal Width;
  QString Text;
};

class TextCaptureEngine : public QPaintEngine {
 public:
  TextCaptureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    runs.push_back({transform_.map(p), ti.width(), ti.text()});
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<TDrawnRun> runs;

 private:
  QTransform transform_;
};

class DrawnTextCapture : public QPaintDevice {
 public:
  // Renders the widget as it is now, at its size.
  explicit DrawnTextCapture(QWidget& w) : size_(w.size()) { w.render(this); }
  const std::vector<TDrawnRun>& Runs() const { return engine_.runs; }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      case PdmWidthMM: return size_.width() * 254 / 960;
      case PdmHeightMM: return size_.height() * 254 / 960;
    }
    return 0;
  }

 private:
  QSize size_;
  mutable TextCaptureEngine engine_;
};
