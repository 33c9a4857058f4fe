#pragma once
// One panel of a window's status bar: framed, so that neighbouring panels
// never read as one text, and a text longer than the panel is cut with "…".
#include <QLabel>

class TStatusPanel : public QLabel {
 public:
  // Width: the panel's width where the bar has no room for the whole text.
  TStatusPanel(int Width, QWidget* parent);
  void SetText(const QString& text);
  const QString& FullText() const { return full_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Elide();
  int Chrome() const;  // frame and margin on both sides
  int width_;
  QString full_;
};
