#pragma once
// A style that keeps every text the widgets it is set on have drawn through
// it, with the rectangle it was drawn in: what the user reads, after any
// cutting the widget or the style did (a header's label, for one).
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <algorithm>
#include <gtest/gtest.h>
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

// Checks that each caption drawn fits its rectangle and is either whole or
// ends in "…" after a start of its caption; returns how many were cut.
inline int CountCutCaptions(const DrawnTextRecorder& recorder, const QFontMetrics& fm, const QStringList& captions) {
  int cut = 0;
  for (const auto& d : recorder.drawn) {
    const std::string text = d.Text.toStdString();
    EXPECT_LE(fm.horizontalAdvance(d.Text), d.Rect.width()) << text;
    if (captions.contains(d.Text)) continue;
    EXPECT_TRUE(d.Text.endsWith(QChar(0x2026))) << text << " is cut without a mark";
    const QString kept = d.Text.chopped(1);
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const QString& c) { return c.startsWith(kept); }))
        << text;
    ++cut;
  }
  return cut;
}
