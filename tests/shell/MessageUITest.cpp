#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "QtMessageUI.h"
#include "QtProgressUI.h"
#include "StdDialogs.h"

TEST(QtMessages, CarriageReturnsBreakLines) {
  auto box = BuildMessageBox("Recalculate all flanges?\r\rAll non standard bearings will be lost.",
                             TMsgDlgType::mtWarning, mbYesNoCancel);
  EXPECT_EQ(box->text().toStdString(), "Recalculate all flanges?\n\nAll non standard bearings will be lost.");
  EXPECT_EQ(MessageDisplayText("a\r\nb").toStdString(), "a\nb");
  EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a text with < or & is shown as written";
}

TEST(QtMessages, TypeGivesCaptionAndIconAndButtonsTheirResults) {
  struct Case {
    TMsgDlgType type;
    const char* caption;
    QMessageBox::Icon icon;
  } cases[] = {{TMsgDlgType::mtWarning, "Warning", QMessageBox::Warning},
               {TMsgDlgType::mtError, "Error", QMessageBox::Critical},
               {TMsgDlgType::mtInformation, "Information", QMessageBox::Information},
               {TMsgDlgType::mtConfirmation, "Confirmation", QMessageBox::Question}};
  for (const auto& c : cases) {
    auto box = BuildMessageBox("x", c.type, mbOK);
    EXPECT_EQ(box->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(box->icon(), c.icon);
  }

  auto box = BuildMessageBox("Save?", TMsgDlgType::mtConfirmation, mbYesNoCancel);
  ASSERT_EQ(box->buttons().size(), 3);
  EXPECT_EQ(MessageResultOf(*box, box->button(QMessageBox::Yes), mbYesNoCancel), mrYes);
  EXPECT_EQ(MessageResultOf(*box, box->button(QMessageBox::No), mbYesNoCancel), mrNo);
  EXPECT_EQ(MessageResultOf(*box, box->button(QMessageBox::Cancel), mbYesNoCancel), mrCancel);
  EXPECT_EQ(MessageResultOf(*box, nullptr, mbYesNoCancel), mrCancel) << "closed without a choice";
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));

  auto yesNo = BuildMessageBox("Back?", TMsgDlgType::mtConfirmation, mbYesNo);
  EXPECT_EQ(yesNo->escapeButton(), yesNo->button(QMessageBox::No)) << "Esc never means Yes";
  EXPECT_EQ(MessageResultOf(*yesNo, nullptr, mbYesNo), mrNo);

  auto notice = BuildNoticeBox("Done");
  EXPECT_EQ(notice->icon(), QMessageBox::NoIcon);
  ASSERT_EQ(notice->buttons().size(), 1);
  EXPECT_EQ(MessageResultOf(*notice, notice->buttons()[0], mbOK), mrOk);
}

TEST(QtMessages, ModalRunnerReplacesTheBlockingShow) {
  QDialog dlg;
  int seen = 0;
  SetModalRunner([&](QDialog& d) {
    ++seen;
    EXPECT_EQ(&d, &dlg);
    return 2;
  });
  EXPECT_EQ(ShowModal(dlg), 2);
  SetModalRunner(nullptr);
  EXPECT_EQ(seen, 1);
}

// An operation that goes slowly shows its dialog with its text and step;
// none stays once it ends, and one that ends quickly never shows.
TEST(QtProgress, ASlowOperationShowsItsStepsUntilItEnds) {
  TQtProgressUI ui;
  ui.Begin("Importing a.txt");
  ASSERT_NE(ui.Dialog(), nullptr);
  EXPECT_EQ(ui.Dialog()->labelText().toStdString(), "Importing a.txt");
  ui.Step(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  ui.Step(1);  // at this pace the whole takes seconds
  EXPECT_TRUE(ui.Dialog()->isVisible());
  EXPECT_EQ(ui.Dialog()->value(), 1);
  ui.Step(100);
  EXPECT_EQ(ui.Dialog()->value(), 100);
  ui.End();
  EXPECT_EQ(ui.Dialog(), nullptr);

  ui.Begin("Importing b.txt");
  ui.Step(0);
  ui.Step(100);
  EXPECT_FALSE(ui.Dialog()->isVisible());
  ui.End();
}

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "FileDialogs.h"
#include "ModalAbove.h"

namespace {
// Runs open(), which shows a modal dialog; the dialog is closed as soon as it
// shows, and its parent and whether it stays on top are given back.
struct Opened {
  QWidget* parent = nullptr;
  bool staysOnTop = false;
  QWindow* transientParent = nullptr;  // the window the desktop keeps it over
};
Opened NextDialogOf(QWidget* asking, const std::function<void()>& open) {
  Opened seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || d == asking) return;
    seen = {d->parentWidget(), bool(d->windowFlags() & Qt::WindowStaysOnTopHint),
            d->windowHandle()->transientParent()};
    d->reject();
  });
  poll.start(10);
  open();
  return seen;
}
}  // namespace

// A message or a file dialog asked for by a tool window that stays on top
// opens above it: parented to it, kept over it by the desktop and itself on
// top (as the main window has every modal window placed).
TEST(QtMessages, BoxesAndFileDialogsOpenAboveTheAskingWindow) {
  QDialog tool;
  tool.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  tool.show();
  KeepModalWindowsAbove(&tool);
  TQtMessageUI ui;
  SetFileDialogs(nullptr);
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"notice", [&] { ui.ShowMessage("x"); }},
      {"question", [&] { ui.MessageDlg("x?", TMsgDlgType::mtConfirmation, mbYesNo); }},
      {"open", [] { PromptOpenFile("Open", "/", "All files (*.*)|*.*"); }},
      {"save", [] { PromptSaveFile("Save", "/", "a.txt", "txt", "All files (*.*)|*.*"); }},
      {"folder", [] { PromptFolder("Folder", "/"); }},
  };
  for (const auto& [name, open] : cases) {
    QApplication::setActiveWindow(&tool);
    const Opened o = NextDialogOf(&tool, open);
    EXPECT_EQ(o.parent, &tool) << name;
    EXPECT_TRUE(o.staysOnTop) << name;
    EXPECT_EQ(o.transientParent, tool.windowHandle()) << name;
  }
}
