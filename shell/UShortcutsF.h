#pragma once
// Lets the user assign keyboard shortcuts to the main window's commands by
// pressing them in a grid.
#include <QDialog>
#include <QKeySequence>
#include <memory>

namespace Ui {
class TShortcutsF;
}

class TShortcutsF : public QDialog {
  Q_OBJECT
 public:
  explicit TShortcutsF(QWidget* parent = nullptr);
  ~TShortcutsF() override;

  // One row per action with a caption, sorted by caption (byte order).
  void FormShow();
  // Applies the rows to the actions, saves the file and closes. False when
  // the save failed (the dialog stays open).
  bool OKButtonClick();
  // Asks, then puts the factory file in place of the user's and applies it.
  void BackToDefaultClick();
  // What a key pressed in the grid does to the selected row.
  void GridKey(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetColumnWidths();
  std::unique_ptr<Ui::TShortcutsF> ui;
};

extern TShortcutsF* ShortcutsF;
