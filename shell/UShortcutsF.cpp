/*
 * A dialog listing each captioned main-window action beside its shortcut, where pressing a key on
 * a row assigns that key. Each shortcut cell keeps its QKeySequence under kShortcutRole, and its
 * text only shows it. OK copies the sequences back to the actions by matching captions, then saves
 * through ShortCuts. Default copies the factory file, reloads and refills the grid.
 */
#include "UShortcutsF.h"

#include <QAction>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>

#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "MainWindowHost.h"
#include "QtText.h"
#include "UShortcuts.h"
#include "ui_TShortcutsF.h"

TShortcutsF* ShortcutsF = nullptr;

namespace {

constexpr int kShortcutRole = Qt::UserRole;

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

bool IsNavigationKey(int key) {
  return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home ||
         key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

}  // namespace

TShortcutsF::TShortcutsF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TShortcutsF>()) {
  ui->setupUi(this);
  setSizeGripEnabled(true);
  ui->Grid->installEventFilter(this);
  connect(ui->OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->DefaultButton, &QPushButton::clicked, this, &TShortcutsF::BackToDefaultClick);
}

TShortcutsF::~TShortcutsF() {
  if (ShortcutsF == this) ShortcutsF = nullptr;  // the global never outlives the window
}

void TShortcutsF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TShortcutsF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SetColumnWidths();
}

void TShortcutsF::SetColumnWidths() {
  ui->Grid->setColumnWidth(1, 100);
  // For example, a 500-pixel grid gives the caption column 500 - 30 - 100 = 370, never less than
  // 50.
  ui->Grid->setColumnWidth(0, std::max(50, ui->Grid->width() - 30 - 100));
}

void TShortcutsF::FormShow() {
  SetColumnWidths();
  struct Row {
    std::string caption;
    QKeySequence shortcut;
  };
  std::vector<Row> rows;
  for (QAction* a : MainWindowHost().Actions())
    if (!a->text().trimmed().isEmpty()) rows.push_back({CaptionOf(a), a->shortcut()});
  // Byte order of the captions; equal captions keep their action-list order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.caption < b.caption; });
  // Rebuilt on every show, so the grid always starts from the actions' current shortcuts.
  ui->Grid->clearContents();
  ui->Grid->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    int r = static_cast<int>(i);
    ui->Grid->setItem(r, 0, new QTableWidgetItem(Q(rows[i].caption)));
    auto* sc = new QTableWidgetItem(Q(ShortCutToText(rows[i].shortcut)));
    sc->setData(kShortcutRole, rows[i].shortcut);
    ui->Grid->setItem(r, 1, sc);
  }
  if (!rows.empty()) ui->Grid->setCurrentCell(0, 0);
}

void TShortcutsF::GridKey(int key, Qt::KeyboardModifiers modifiers) {
  int row = ui->Grid->currentRow();
  QTableWidgetItem* item = row >= 0 ? ui->Grid->item(row, 1) : nullptr;
  if (!item) return;
  QKeySequence seq;
  // Delete clears the row's shortcut instead of being assigned.
  if (key != Qt::Key_Delete) {
    // Meta and keypad modifiers are dropped because the text form has no prefix for them.
    Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Through the text and back, so Backtab becomes Shift+Tab and the
    // keypad's Enter the Enter key, as the file will hold them.
    seq = TextToShortCut(ShortCutToText(QKeyCombination(mods, static_cast<Qt::Key>(key))));
  }
  item->setData(kShortcutRole, seq);
  item->setText(Q(ShortCutToText(seq)));
}

bool TShortcutsF::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ui->Grid) return QDialog::eventFilter(watched, event);
  // Accepting the override stops Qt from firing a main-window action, so the key arrives here as a
  // KeyPress.
  if (event->type() == QEvent::ShortcutOverride) {
    // Every key typed in the grid is for the grid, not for a shortcut.
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  // Navigation keys move through the grid and so can never be assigned.
  if (IsNavigationKey(k->key())) return false;  // the grid moves
  // A modifier pressed alone is swallowed, waiting for the key it goes with.
  if (IsModifierKey(k->key()) || k->key() == 0 || k->key() == Qt::Key_unknown) return true;
  GridKey(k->key(), k->modifiers());
  return true;  // Esc, Enter and Tab are assigned, not acted on
}

bool TShortcutsF::OKButtonClick() {
  const std::vector<QAction*> actions = MainWindowHost().Actions();
  for (int r = 0; r < ui->Grid->rowCount(); ++r) {
    std::string caption = S(ui->Grid->item(r, 0)->text());
    QKeySequence seq = ui->Grid->item(r, 1)->data(kShortcutRole).value<QKeySequence>();
    for (QAction* a : actions)
      if (CaptionOf(a) == caption) a->setShortcut(seq);
  }
  for (QAction* a : actions)
    if (a->text().isEmpty()) a->setShortcut(QKeySequence());
  bool saved = true;
  try {
    ShortCuts.SaveToFile();
  } catch (const EIniFileException& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    saved = false;
  }
  // Esc must keep cancelling pick mode (it has no caption, so no row).
  TShortCuts::RestorePickCancelShortcut();
  // On a failed save the dialog stays open, although the actions already hold the new shortcuts.
  if (saved) accept();
  return saved;
}

void TShortcutsF::BackToDefaultClick() {
  if (MessageDlg("Back to default settings?", TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return;
  if (!TShortCuts::CopyDefault()) {
    MessageDlg("Error copying file " + ProgramFolder().string(), TMsgDlgType::mtWarning, mbOK);
    return;
  }
  ShortCuts.LoadFromFile();
  TShortCuts::RestorePickCancelShortcut();
  // Refills the grid from the reloaded actions so it shows the factory shortcuts.
  FormShow();
}
