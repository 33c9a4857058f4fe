// Modal windows open above the window that asks for them and stay above every
// window of the program while they are open.
#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "ModalAbove.h"
#include "ModalChecks.h"

namespace {
// A main window with a tool window that stays on top, as the program has
// them, and a dialog the main window owns and shows again and again.
class ModalAbove : public ::testing::Test {
 protected:
  void SetUp() override {
    main.setWindowTitle("main");
    main.show();
    tool.setWindowTitle("tool");
    tool.show();
    KeepModalWindowsAbove(&main);
  }
  QWidget main;
  QDialog tool{&main, Qt::Tool | Qt::WindowStaysOnTopHint};
  QDialog dialog{&main};
};
}  // namespace

// Asked for by the tool: it belongs to the tool, stays on top while open, and
// a click on the tool brings it back above and gives it the keyboard again.
// Once closed it is as it was built.
TEST_F(ModalAbove, ADialogAskedForByAToolWindowStaysAboveIt) {
  QApplication::setActiveWindow(&tool);
  dialog.open();
  EXPECT_TRUE(OpensAndStaysAbove(dialog, tool));
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal) << "it blocks what open() blocks";

  // A question the dialog asks belongs to the dialog, on top as well.
  QMessageBox box(QMessageBox::Warning, "x", "Diameter is not a number", QMessageBox::Ok, &dialog);
  box.open();
  EXPECT_EQ(KeptOver(box), dialog.windowHandle());
  EXPECT_TRUE(StaysOnTop(box));
  EXPECT_TRUE(StaysAboveAfterAClickOn(box, tool));
  box.reject();
  dialog.reject();

  EXPECT_FALSE(StaysOnTop(dialog));
  EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
}

// A question of the main window (the close question of a point window) while
// a tool window stays on top: the tool never covers it. It blocks every
// window and belongs to the whole program, whose windows the desktop then
// keeps under it; a click on the tool brings it back above. Once closed the
// dialog has the modality it had before.
TEST_F(ModalAbove, AQuestionOfTheMainWindowStaysAboveEveryToolWindow) {
  for (Qt::WindowModality before : {Qt::NonModal, Qt::ApplicationModal}) {
    SCOPED_TRACE(before == Qt::NonModal ? "built without modality" : "built application modal");
    dialog.setWindowModality(before);
    QApplication::setActiveWindow(&main);
    dialog.open();
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(KeptOver(dialog), nullptr);
    EXPECT_TRUE(StaysOnTop(dialog));
    EXPECT_TRUE(StaysAboveAfterAClickOn(dialog, tool));
    dialog.reject();
    EXPECT_FALSE(StaysOnTop(dialog));
    EXPECT_EQ(dialog.windowModality(), before);
  }
}

// With no window on top a dialog opens as Qt places it, over its owner.
TEST_F(ModalAbove, WithoutAToolWindowADialogStaysAsBuilt) {
  tool.hide();
  QApplication::setActiveWindow(&main);
  dialog.open();
  EXPECT_EQ(KeptOver(dialog), main.windowHandle());
  EXPECT_FALSE(StaysOnTop(dialog));
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  dialog.reject();
}
