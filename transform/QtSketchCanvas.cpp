/*
 * Implements the sketch canvas on a QImage and the widget that shows it. Begin opens a QPainter on
 * the image and End destroys it, so drawing calls between them reach the image and calls outside
 * them do nothing. Colours, pen width and font height live in fields and are pushed to the painter
 * by Apply whenever one changes or a painter opens. On each resize the view replaces the image
 * with a white one of its own size and redraws the whole sketch into it.
 */
#include "QtSketchCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace {
// Unpacks a colour held as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
QColor Rgb(TSketchColor c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
}  // namespace

void TQtSketchCanvas::Begin() {
  // A painter needs a non-null image; a 1x1 image is drawn on until the first resize gives the
  // view's size.
  if (Image.isNull()) Image = QImage(1, 1, QImage::Format_RGB32);
  painter_ = std::make_unique<QPainter>(&Image);
  // Settings made while no painter was open take effect now.
  Apply();
}

void TQtSketchCanvas::End() { painter_.reset(); }

void TQtSketchCanvas::Apply() {
  if (!painter_) return;
  painter_->setPen(QPen(pen_, penWidth_));
  painter_->setBrush(brush_);
  QFont f = painter_->font();
  // A font height below 1 is raised to 1 pixel.
  f.setPixelSize(std::max(1, fontHeight_));
  painter_->setFont(f);
}

void TQtSketchCanvas::SetPen(TSketchColor color, int width) {
  pen_ = Rgb(color), penWidth_ = width;
  Apply();
}
void TQtSketchCanvas::SetBrush(TSketchColor color) {
  brush_ = Rgb(color);
  Apply();
}
void TQtSketchCanvas::SetFont(TSketchColor color, int height) {
  font_ = Rgb(color), fontHeight_ = height;
  Apply();
}
void TQtSketchCanvas::Rectangle(int l, int t, int r, int b) {
  // Right and bottom are exclusive: (0, 0, 10, 10) spans pixels 0 to 9, a 10 by 10 box.
  if (painter_) painter_->drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}
void TQtSketchCanvas::FrameRect(int l, int t, int r, int b) {
  if (!painter_) return;
  painter_->save();
  painter_->setBrush(Qt::NoBrush);
  // The frame takes the brush colour with a 1-pixel pen; save and restore keep the pen and brush
  // set for later calls.
  painter_->setPen(QPen(brush_, 1));
  painter_->drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
  painter_->restore();
}
void TQtSketchCanvas::Ellipse(int l, int t, int r, int b) {
  if (painter_) painter_->drawEllipse(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}
void TQtSketchCanvas::Line(int x1, int y1, int x2, int y2) {
  if (painter_) painter_->drawLine(x1, y1, x2, y2);
}
void TQtSketchCanvas::Polyline(const std::vector<TSketchPoint>& points) {
  if (!painter_ || points.empty()) return;
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const auto& p : points) poly << QPoint(p.X, p.Y);
  painter_->drawPolyline(poly);
}
void TQtSketchCanvas::Text(int x, int y, const std::string& text) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(font_);
  const QFontMetrics fm(painter_->font());
  // The y given is the top of the text; adding the ascent turns it into the baseline drawText
  // expects.
  painter_->drawText(x, y + fm.ascent(), QString::fromStdString(text));
  painter_->restore();
}
int TQtSketchCanvas::TextWidth(const std::string& text) {
  QFont f;
  f.setPixelSize(std::max(1, fontHeight_));
  // With no painter open it measures a default font at the same pixel height, so widths can be
  // asked outside Begin and End.
  return QFontMetrics(painter_ ? painter_->font() : f).horizontalAdvance(QString::fromStdString(text));
}

TSketchView::TSketchView(TSzkic& sketch, QWidget* parent) : QWidget(parent), sketch_(sketch) {
  setObjectName("Image1");
  setMinimumSize(100, 100);
  // The sketch draws through this canvas from now on.
  sketch_.Bitmap = &Canvas;
}

void TSketchView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!Canvas.Image.isNull()) p.drawImage(0, 0, Canvas.Image);
}

void TSketchView::resizeEvent(QResizeEvent*) {
  // The image is at least 1x1 and white; the whole sketch is redrawn into it at the new size.
  QImage next(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  next.fill(Qt::white);
  Canvas.Image = next;
  Drawing([this] { sketch_.Draw(); });
}

void TSketchView::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // The image sits at 0,0 at the widget's size, so widget coordinates are image coordinates; any
  // button but the left one reaches the sketch as not-left.
  Drawing([&] { sketch_.MouseDown(e->button() == Qt::LeftButton, pos.x(), pos.y()); });
}
