#include "StatusPanel.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

TStatusPanel::TStatusPanel(int Width, QWidget* parent) : QLabel(parent), width_(Width) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setMargin(2);
  setIndent(0);
}

void TStatusPanel::SetText(const QString& text) {
  if (text == full_) return;
  full_ = text;
  updateGeometry();  // a longer text asks for more room where the bar has some
  Elide();
}

int TStatusPanel::Chrome() const { return 2 * (frameWidth() + margin()); }

// The whole text where the bar has room; never less than the panel's width.
QSize TStatusPanel::sizeHint() const {
  const int text = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(full_)));
  return {std::max(width_, text + Chrome()), minimumSizeHint().height()};
}

QSize TStatusPanel::minimumSizeHint() const { return {width_, fontMetrics().height() + Chrome()}; }

void TStatusPanel::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  Elide();
}

void TStatusPanel::Elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width() - Chrome()))); }
