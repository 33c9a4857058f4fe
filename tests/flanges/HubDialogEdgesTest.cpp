/*
 * GUI tests for the hub fit dialogs of the flanges module, driven from the main shell as a user
 * would. SetUp registers the module, creates the test catalogue and opens a points window. It
 * fills that window with a default hub set (two circles and bolts), added deselected. Tests open a
 * dialog through the shell actions "AHubFit" or "AHubSingleFit" and type circle and bolt codes.
 * They then check the fit result, the stored flanges and points, the log and the messages caught
 * by `msgs`. They also cover the global dialog pointers (HubFitF, HubSingleFitF, InputSpecialHubF)
 * that the shell sets and clears.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "CatalogueFixture.h"
#include "FlangesModule.h"
#include "HubTestSupport.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UHubFitF.h"
#include "UInputSpecialHubF.h"
#include "UObiekty.h"

namespace {
// A substring match on any log line, so a test can check a report line without knowing where it
// falls.
bool LogHas(const TPlikPTS& doc, const std::string& part) {
  return std::any_of(doc.Log.begin(), doc.Log.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A hub set measured away from the origin, typed in as a surveyor does.
class HubDialogEdges : public ShellTest {
 protected:
  void SetUp() override {
    // The module is registered ahead of ShellTest::SetUp, which builds the shell.
    AddModule(RegisterFlangesModule);
    ShellTest::SetUp();
    MakeTestCatalogue(prog.path());
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 2;
    w = main->OpenChildWindow();
    const THubFitInput hub = MakeHub({});
    for (const TLstPkt* l : {&hub.Circle1, &hub.Circle2, &hub.Bolts})
      for (TPktXYZ p : *l) {
        p.Selected = false;
        // The points are added deselected, so the dialog's code entries have to select what the
        // fit uses.
        w->PlikPTS().AddPoint(p);
      }
    w->RefreshGrid();
  }
  void Code(QLineEdit* e, const char* text) {
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to run the
    // dialog's handling as after real typing.
    e->setText(text);
    emit e->editingFinished();
  }
  THubFitF* OpenSetFit() {
    EXPECT_TRUE(main->Execute("AHubFit"));
    THubFitF* d = HubFitF;
    // C1 and C2 name the two circles and 12BLT the bolts, matching the codes MakeHub gives.
    Code(d->LabeledEdit2, "C1");
    Code(d->LabeledEdit3, "C2");
    Code(d->LabeledEdit4, "12BLT");
    return d;
  }
  TPointsF* w = nullptr;
};

TEST_F(HubDialogEdges, MissingCatalogueIsToldOnceAndTheFitStillComputes) {
  std::filesystem::remove(prog.path() / "Flanges.sqlite");
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubFitF* d = HubSingleFitF;
  ASSERT_EQ(msgs.ui.shown.size(), 1u) << msgs.ui.Texts().back();
  // Removing the catalogue file must produce exactly one message, and that message must name the
  // file.
  EXPECT_NE(msgs.ui.shown[0].text.find("Flanges.sqlite"), std::string::npos) << "the failure names the file";
  EXPECT_EQ(d->ComboBox3->count(), 0);
  Code(d->LabeledEdit2, "C1");
  Code(d->LabeledEdit4, "12BLT");
  EXPECT_TRUE(d->Result().ResultValid);
  // Without a catalogue the size list stays empty, yet the fit still computes a hub length of 50
  // from the points alone.
  EXPECT_EQ(d->Result().HubLength, 50);
  // Cancelling a special input falls back to the size list: still no second message.
  d->Button1Click();
  Click(InputSpecialHubF, "BitBtn1");
  EXPECT_EQ(msgs.ui.shown.size(), 1u);
  EXPECT_TRUE(d->Result().ResultValid);
}

TEST_F(HubDialogEdges, SpecialDimensionsKeepTheSizeListDisabledUntilCancelled) {
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubFitF* d = HubSingleFitF;
  for (auto [edit, text] : {std::pair{d->LabeledEdit2, "C1"}, std::pair{d->LabeledEdit4, "12BLT"}}) {
    edit->setText(text);
    emit edit->editingFinished();
  }
  d->CheckBox1->click();
  d->CheckBox2->click();
  // The special input is modal and answered while it is open.
  TInputSpecialHubF* s = InputSpecialHubF;
  d->Button1Click();
  ASSERT_TRUE(s->isVisible());
  // The size list stays enabled while the input is open and is disabled only by OK (BitBtn2);
  // Cancel (BitBtn1) enables it again.
  EXPECT_TRUE(d->ComboBox3->isEnabled()) << "nothing taken before OK";
  SetText(s, "LabeledEdit1", "140");
  SetText(s, "LabeledEdit2", "24");
  SetText(s, "LabeledEdit3", "70");
  SetText(s, "LabeledEdit4", "100");
  Click(s, "BitBtn2");
  EXPECT_FALSE(s->isVisible());
  EXPECT_FALSE(d->ComboBox3->isEnabled());
  EXPECT_TRUE(d->Input().Dims.Special);
  ASSERT_TRUE(d->Result().ResultValid);
  d->LabeledEdit1->setText("3");
  d->LabeledEdit8->setText("21");
  d->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  const TPlikPTS& doc = w->PlikPTS();
  ASSERT_EQ(doc.Flanges.size(), 2u);
  // Storing with mirror and fit-both gives two records: the mirrored special hub first, then its
  // partner flange.
  EXPECT_EQ(doc.Flanges[0].Name, "F12M  SPECIAL HUB");
  EXPECT_EQ(doc.Flanges[0].Thc, 21);
  EXPECT_EQ(doc.Flanges[0].ThcLAP, 70);
  EXPECT_EQ(doc.Flanges[1].Name, "F12  SPECIAL FLANGE");
  // The log shows the typed thickness 21 with the entered 24 in brackets.
  EXPECT_TRUE(LogHas(doc, "            Thickness:   21.00  [24.00]"));
  EXPECT_FALSE(d->ComboBox3->isEnabled()) << "also after the reset";
  d->Button1Click();
  Click(s, "BitBtn1");
  EXPECT_TRUE(d->ComboBox3->isEnabled());
  EXPECT_FALSE(d->Input().Dims.Special);
  // Only the window that opened the input takes its answer.
  ASSERT_TRUE(main->Execute("AHubFit"));
  HubFitF->Button1Click();
  Click(s, "BitBtn2");
  EXPECT_TRUE(HubFitF->Input().Dims.Special);
  EXPECT_FALSE(d->Input().Dims.Special);
}

TEST_F(HubDialogEdges, EnterInAnEditTakesItsValueAndNeverStores) {
  THubFitF* d = OpenSetFit();
  ASSERT_TRUE(d->Result().ResultValid);
  d->activateWindow();
  const long double tp0 = d->Result().TPPoint.X;
  // Return is pressed in each of three edits; none of the presses may store a flange.
  for (auto [edit, text] : {std::pair{d->LabeledEdit1, "4"}, std::pair{d->Edit2, "0"}, std::pair{d->LabeledEdit6, "F7"}}) {
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(w->PlikPTS().Flanges.empty()) << edit->objectName().toStdString();
  }
  EXPECT_NEAR(d->Result().TPPoint.X, tp0 - 2, 1e-9) << "Enter in the gap edit takes the gap";
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  d->BitBtn1->click();
  EXPECT_EQ(w->PlikPTS().Flanges.size(), 1u) << "the button still stores";
}

TEST_F(HubDialogEdges, GridColumnsShareTheWidthWhenTheWindowIsResized) {
  THubFitF* d = OpenSetFit();
  for (int width : {1300, 1000}) {
    d->resize(width, 600);
    QCoreApplication::processEvents();
    // Expected width is the grid width less 30, split over 8 columns and rounded; for example, a
    // grid 830 wide gives 100.
    const int w = static_cast<int>(std::nearbyint((d->Grids[0]->width() - 30) / 8.0));
    EXPECT_EQ(d->Grids[0]->columnWidth(7), w) << width;
    EXPECT_EQ(d->Grids[1]->columnWidth(0), w) << width;
  }
}

TEST_F(HubDialogEdges, ClosingWhileAnEditHasTheFocusIsQuiet) {
  THubFitF* d = OpenSetFit();
  d->activateWindow();
  QCoreApplication::processEvents();
  d->LabeledEdit1->setFocus();
  QTest::keyClicks(d->LabeledEdit1, "x");
  delete d;  // as when the program ends with the edit still being typed in
  // Deleting the dialog clears the global pointer, and no message comes from the edit losing
  // focus.
  EXPECT_EQ(HubFitF, nullptr);
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
}

TEST_F(HubDialogEdges, FitBothFlangesProposesMNumbersForTheMirroredHub) {
  // Old F12 and B12 points already exist, so fit-both must propose M numbers and warn in the memo.
  for (const char* no : {"F12", "B12"}) w->PlikPTS().AddPoint(HubPt(no, {}, "OLD"));
  const size_t before = w->PlikPTS().Points.size();
  THubFitF* d = OpenSetFit();
  d->CheckBox1->click();
  EXPECT_EQ(d->LabeledEdit6->text(), "F12") << "mirror alone: no M";
  d->CheckBox2->click();
  EXPECT_EQ(d->LabeledEdit6->text(), "F12M");
  EXPECT_EQ(d->LabeledEdit7->text(), "B12M");
  EXPECT_EQ(d->Memo1->toPlainText().toStdString(), "Mirrored (opposite) flange or points already exists.");
  Code(d->LabeledEdit1, "4");
  msgs.ui.answers = {mrYes};  // replace the partner's old points
  d->BitBtn1->click();
  const TPlikPTS& doc = w->PlikPTS();
  ASSERT_EQ(doc.Flanges.size(), 2u);
  EXPECT_EQ(doc.Flanges[0].TP.No, "F12M");
  EXPECT_TRUE(doc.Flanges[0].Mirrored);
  EXPECT_EQ(doc.Flanges[1].TP.No, "F12");
  EXPECT_EQ(doc.Flanges[1].BP.No, "B12");
  EXPECT_FALSE(doc.Flanges[1].Mirrored);
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "F12")].Code, "FTP") << "the old F12 is replaced";
  // The two old points are replaced and four new axis points are added, so the count is before − 2
  // + 4.
  EXPECT_EQ(doc.Points.size(), before - 2 + 4);
  w->PlikPTS().Undo();
  EXPECT_TRUE(doc.Flanges.empty());
  // A single undo removes both flanges and brings back the old F12 with code "OLD".
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "F12")].Code, "OLD") << "one undo step";
  // Mirror off again: the plain numbers.
  d = OpenSetFit();
  d->CheckBox1->click();
  // A second click turns the mirror off again, and the proposed numbers return to F12.
  d->CheckBox1->click();
  EXPECT_EQ(d->LabeledEdit6->text(), "F12");
}
}  // namespace
