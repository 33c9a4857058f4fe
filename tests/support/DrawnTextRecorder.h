#pragma once
// A style that keeps every text the widgets it is set on have drawn through
// it, with the rectangle it was drawn in: what the user reads, after any
// cutting the widget or the style did (a header's label, for one).
#include <QProxyStyle>
#include <QStyleFactory>
#include <vector>

class DrawnTextRecorder : public QProxyStyle {
 public:
  DrawnTextRecorder() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  struct TDrawn {
    QRect Rect;
    QString Text;
  };
  void drawItemText(QPainter* p, const QRect& rect, int flags, const QPalette& pal, bool enabled, const QString& text,
                    QPalette::ColorRole role) const override {
    drawn.push_back({rect, text});
    QProxyStyle::drawItemText(p, rect, flags, pal, enabled, text, role);
  }
  mutable std::vector<TDrawn> drawn;
};
