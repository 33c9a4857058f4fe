/*
 * These tests check the message dialogs and the desktop opener against test doubles: a scripted UI
 * that records each text and answers from a queue, and a recording desktop installed with
 * SetDesktop.
 */
#include <gtest/gtest.h>

#include "Desktop.h"
#include "Dialogs.h"
#include "TestSupport.h"

TEST(Dialogs, ScriptedUiRecordsTextsAndAnswersFromItsQueue) {
  ScopedMessageUI scoped;
  scoped.ui.answers = {mrYes};
  ShowMessage("No points selected");
  // The single queued answer is used up by this question.
  EXPECT_EQ(MessageDlg("Overwrite?", TMsgDlgType::mtConfirmation, mbYesNoCancel), mrYes);
  // The queue is empty now: a question is answered with its most cautious button.
  EXPECT_EQ(MessageDlg("Continue?", TMsgDlgType::mtConfirmation, mbYesNoCancel), mrCancel);
  EXPECT_EQ(MessageDlg("Continue?", TMsgDlgType::mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(scoped.ui.Texts(), (std::vector<std::string>{"No points selected", "Overwrite?", "Continue?", "Continue?"}));
  EXPECT_FALSE(scoped.ui.shown[0].question);
  EXPECT_EQ(scoped.ui.shown[1].buttons, mbYesNoCancel);
}

TEST(Dialogs, DesktopDefaultOpensNothingAndDoubleRecords) {
  EXPECT_FALSE(Desktop().OpenFolder("/tmp"));
  RecordingDesktop rec;
  SetDesktop(&rec);
  EXPECT_TRUE(Desktop().OpenUrl("https://example.invalid"));
  // The reset comes before the ASSERT below. On failure that ASSERT returns early and would leave
  // the stack-held recorder installed.
  SetDesktop(nullptr);
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].kind, "url");
}
