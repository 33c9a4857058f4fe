/*
 * Drives the hub-fit dialogs through the application shell the way a user would: typing into line
 * edits and pressing Return, clicking buttons and check boxes, then reading labels, grid cells and
 * the fit state back. The fixture registers the flanges module, builds a test catalogue, opens a
 * child window and fills its document with a generated hub plus three extra points coded THREE.
 * Each test opens a dialog by its action name, then checks either what ended up in the window's
 * document (flanges, new points, cleared codes, log lines) or the messages recorded in its place.
 * One test also drives the special-dimensions dialog opened from the single fit.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "CatalogueFixture.h"
#include "FlangesModule.h"
#include "HubTestSupport.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UHubFitF.h"
#include "UHubSingleFitF.h"
#include "UInputSpecialHubF.h"
#include "UObiekty.h"

namespace {
// Sets the text and then presses Return, so the dialog reacts as if the user had finished typing.
// Where a value should only be read by a later step, such as the store button or another edit's
// recompute, the tests call SetText alone.
void Enter(QObject* dlg, const char* edit, const std::string& text) {
  SetText(dlg, edit, text);
  QTest::keyClick(Child<QLineEdit>(dlg, edit), Qt::Key_Return);
}
std::string LabelOf(QObject* dlg, const char* name) { return Child<QLabel>(dlg, name)->text().toStdString(); }
// Reads the display value at row and column from the grid's model as text.
std::string Cell(QObject* dlg, const char* grid, int row, int col) {
  auto* g = Child<QTableView>(dlg, grid);
  return g->model()->index(row, col).data().toString().toStdString();
}
// Substring match over every line of the document's log; returns false for an empty log.
bool LogHas(const TPlikPTS& doc, const std::string& part) {
  return std::any_of(doc.Log.begin(), doc.Log.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}
}  // namespace

class HubDialog : public ShellTest {
 protected:
  // The precision settings fix how values are formatted in the texts checked below, for example
  // two decimals in "dx = 0.00".
  void SetUp() override {
    AddModule(RegisterFlangesModule);
    ShellTest::SetUp();
    MakeTestCatalogue(prog.path());
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 2;
    w = main->OpenChildWindow();
    const THubFitInput hub = MakeHub({});
    // Each point is copied by value and added unselected, so the hub input itself stays unchanged.
    for (const TLstPkt* l : {&hub.Circle1, &hub.Circle2, &hub.Bolts})
      for (TPktXYZ p : *l) {
        p.Selected = false;
        w->PlikPTS().AddPoint(p);
      }
    // Three points share the code THREE, so a bolt code matching a count other than 2 or 4 can be
    // typed.
    w->PlikPTS().AddPoint(HubPt("301", {0, 0, 0}, "THREE"));
    w->PlikPTS().AddPoint(HubPt("302", {1, 0, 0}, "THREE"));
    w->PlikPTS().AddPoint(HubPt("303", {2, 0, 0}, "THREE"));
    // Refreshes the window's grid after the points are added directly to the document.
    w->RefreshGrid();
  }
  TPointsF* w = nullptr;
};

// Codes typed in lower case come back upper-cased (c1 -> C1). The number 12 in the bolt code 12blt
// yields the proposed numbers F12 and B12.
TEST_F(HubDialog, SetFitFromCodesToStoredHub) {
  ASSERT_TRUE(main->Execute("AHubFit"));
  THubFitF* d = HubFitF;
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->ComboBox3->count(), 2);  // the catalogue's hub sizes
  Enter(d, "LabeledEdit2", "c1");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "C1");
  Enter(d, "LabeledEdit3", "C2");
  Enter(d, "LabeledEdit4", "12blt");
  EXPECT_EQ(TextOf(d, "LabeledEdit6"), "F12");
  EXPECT_EQ(TextOf(d, "LabeledEdit7"), "B12");
  ASSERT_TRUE(d->Fit.ResultValid);
  EXPECT_EQ(LabelOf(d, "Label21"), "90.0000");
  EXPECT_EQ(TextOf(d, "Edit1"), "90.0000");
  EXPECT_EQ(TextOf(d, "Edit2"), "0.0000");
  EXPECT_EQ(LabelOf(d, "Label25"), "Points on circle 1: 12");
  EXPECT_EQ(LabelOf(d, "Label2"), "Points on circle 2: 12");
  EXPECT_EQ(LabelOf(d, "Label9"), "dx = 0.00");
  // Four newlines: one line for each of the four bolts coded 12BLT.
  EXPECT_EQ(d->Memo2->toPlainText().count('\n'), 4);
  // Picking the first catalogue size loads its dimensions into the input: diameter 133 and hub
  // length 76.
  d->ComboBox3->setCurrentIndex(0);
  EXPECT_EQ(d->In.Dims.Dia, 133);
  EXPECT_EQ(d->In.Dims.HubLength, 76);
  Enter(d, "LabeledEdit1", "2");
  EXPECT_EQ(d->In.Gap, 2);

  // One point switched OFF loses its code when the hub is stored.
  auto* g = Child<QTableView>(d, "StringGrid1");
  // Row 3 is the fourth circle-1 point, numbered "4". BitBtn3 switches it OFF: column 6 shows
  // "---" and circle 1 drops from 12 to 11 points.
  g->setCurrentIndex(g->model()->index(3, 0));
  Click(d, "BitBtn3");
  EXPECT_EQ(Cell(d, "StringGrid1", 3, 6), "---");
  EXPECT_EQ(LabelOf(d, "Label25"), "Points on circle 1: 11");

  // The streamed message is built only when the expectation fails, so front() is called only on a
  // non-empty list.
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  TPlikPTS& doc = w->PlikPTS();
  ASSERT_EQ(doc.Flanges.size(), 1u);
  // The name joins the TP number, the size "2" with an inch mark, and the hub type. ThcLAP takes
  // the catalogue hub length of 76.
  EXPECT_EQ(doc.Flanges[0].Name, "F12 2\" HUB Butt Weld");
  EXPECT_EQ(doc.Flanges[0].ThcLAP, 76);
  EXPECT_GE(IndexOfPoint(doc.Points, "F12"), 0);
  EXPECT_GE(IndexOfPoint(doc.Points, "B12"), 0);
  // The point switched OFF has its code cleared in the stored document.
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "4")].Code, "");
  EXPECT_TRUE(LogHas(doc, "HUB SET FIT"));
  // Reset for the next hub: the gap edit is empty now.
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "");
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "");
  // The store emptied the gap, so a second store is refused.
  Click(d, "BitBtn1");
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Gap is empty."});
}

TEST_F(HubDialog, SetFitMessagesKeepTheLists) {
  ASSERT_TRUE(main->Execute("AHubFit"));
  THubFitF* d = HubFitF;
  Enter(d, "LabeledEdit2", "C1");
  Enter(d, "LabeledEdit4", "12BLT");
  // THREE matches three points and is refused. The four bolts from 12BLT stay in the input.
  Enter(d, "LabeledEdit4", "THREE");
  EXPECT_TRUE(msgs.ui.Saw("It should be 2 or 4 bolts."));
  EXPECT_EQ(d->In.Bolts.size(), 4u);
  // An unknown circle code invalidates the fit.
  Enter(d, "LabeledEdit3", "NONE");
  EXPECT_TRUE(msgs.ui.Saw("No points with code: NONE"));
  EXPECT_FALSE(d->Fit.ResultValid);
  // A gap that is not a number is reported and the edit is reset to "0".
  Enter(d, "LabeledEdit1", "x");
  EXPECT_TRUE(msgs.ui.Saw("Gap is not a number"));
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "0");
  // Cleared so that only the store's own message is compared.
  msgs.ui.Clear();
  Click(d, "BitBtn1");
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Flange fit not possible."});
  EXPECT_TRUE(w->PlikPTS().Flanges.empty());
  // A design value that is not a number is reported and its edit emptied.
  Enter(d, "Edit1", "abc");
  EXPECT_TRUE(msgs.ui.Saw("Not a number"));
  EXPECT_EQ(TextOf(d, "Edit1"), "");
}

TEST_F(HubDialog, SetFitWithBothFlangesNumbersTheMirroredHubWithM) {
  ASSERT_TRUE(main->Execute("AHubFit"));
  THubFitF* d = HubFitF;
  Enter(d, "LabeledEdit2", "C1");
  Enter(d, "LabeledEdit3", "C2");
  Enter(d, "LabeledEdit4", "12BLT");
  Enter(d, "LabeledEdit1", "4");
  // Mirroring flips the bearing from 90 to 270 but keeps the proposed numbers.
  Child<QCheckBox>(d, "CheckBox1")->click();
  EXPECT_EQ(TextOf(d, "LabeledEdit6"), "F12") << "mirroring alone keeps the numbers";
  EXPECT_EQ(TextOf(d, "Edit1"), "270.0000");
  // With both flanges chosen, both numbers take the M suffix.
  Child<QCheckBox>(d, "CheckBox2")->click();
  EXPECT_EQ(TextOf(d, "LabeledEdit6"), "F12M");
  EXPECT_EQ(TextOf(d, "LabeledEdit7"), "B12M");
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  const TPlikPTS& doc = w->PlikPTS();
  // Two flanges are stored: first the mirrored one numbered 12M, then its partner 12.
  ASSERT_EQ(doc.Flanges.size(), 2u);
  EXPECT_EQ(doc.Flanges[0].No, "12M");
  EXPECT_EQ(doc.Flanges[1].No, "12");
  for (const char* no : {"F12M", "B12M", "F12", "B12"}) EXPECT_GE(IndexOfPoint(doc.Points, no), 0) << no;
}

TEST_F(HubDialog, MissingCatalogueIsToldOnceAndTheFitStillComputes) {
  // Without the catalogue file, one error message is shown, the size list stays empty, and the fit
  // still runs with a hub length of 50.
  std::filesystem::remove(prog.path() / "Flanges.sqlite");
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubSingleFitF* d = HubSingleFitF;
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Error reading a database Flanges.mdb!"});
  EXPECT_EQ(d->ComboBox3->count(), 0);
  Enter(d, "LabeledEdit2", "C1");
  Enter(d, "LabeledEdit4", "12BLT");
  EXPECT_TRUE(d->Fit.ResultValid);
  EXPECT_EQ(d->Fit.Dims.HubLength, 50);
}

TEST_F(HubDialog, SingleFitTellsADesignBearingThatIsNotANumber) {
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubSingleFitF* d = HubSingleFitF;
  Enter(d, "LabeledEdit2", "C1");
  Enter(d, "LabeledEdit4", "12BLT");
  ASSERT_TRUE(d->Fit.ResultValid);
  // Set without Return. The typed value is read only when Return on the gap edit triggers the
  // recompute, and the error goes to Memo1 rather than a message box.
  SetText(d, "Edit1", "9o");
  Enter(d, "LabeledEdit1", "0");
  EXPECT_FALSE(d->Fit.ResultValid);
  EXPECT_EQ(d->Memo1->toPlainText().toStdString(), "Designed Brg is not a number.\n");
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(HubDialog, SingleFitMirroredWithBothFlangesAndSpecialDimensions) {
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubSingleFitF* d = HubSingleFitF;
  ASSERT_TRUE(d->isVisible());
  Enter(d, "LabeledEdit2", "C1");
  Enter(d, "LabeledEdit4", "12BLT");
  ASSERT_TRUE(d->Fit.ResultValid);
  EXPECT_EQ(TextOf(d, "LabeledEdit6"), "F12");
  // In the single fit, mirroring proposes the M numbers at once and shows CheckBox2.
  Child<QCheckBox>(d, "CheckBox1")->click();
  EXPECT_FALSE(Child<QCheckBox>(d, "CheckBox2")->isHidden());
  EXPECT_EQ(TextOf(d, "LabeledEdit6"), "F12M");
  EXPECT_EQ(TextOf(d, "LabeledEdit7"), "B12M");
  Child<QCheckBox>(d, "CheckBox2")->click();

  // Button1 opens the special-dimensions dialog. BitBtn2 accepts the four values: the size list is
  // disabled and DesignThc becomes 24, taken from its second edit.
  Click(d, "Button1");
  TInputSpecialHubF* s = InputSpecialHubF;
  ASSERT_TRUE(s->isVisible());
  SetText(s, "LabeledEdit1", "140");
  SetText(s, "LabeledEdit2", "24");
  SetText(s, "LabeledEdit3", "70");
  SetText(s, "LabeledEdit4", "100");
  Click(s, "BitBtn2");
  EXPECT_FALSE(d->ComboBox3->isEnabled());
  EXPECT_TRUE(d->In.Dims.Special);
  EXPECT_EQ(d->In.Dims.DesignThc, 24);
  ASSERT_TRUE(d->Fit.ResultValid);

  // A store without a typed thickness is refused. Once LabeledEdit8 holds 21, the store goes
  // through.
  SetText(d, "LabeledEdit1", "3");
  Click(d, "BitBtn1");
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Thickness is empty."});
  SetText(d, "LabeledEdit8", "21");
  msgs.ui.Clear();
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  const TPlikPTS& doc = w->PlikPTS();
  ASSERT_EQ(doc.Flanges.size(), 2u);
  // The mirrored hub gets the SPECIAL HUB name and the typed thickness 21. ThcLAP becomes 70,
  // taken from the special dialog's third edit.
  EXPECT_EQ(doc.Flanges[0].Name, "F12M  SPECIAL HUB");
  EXPECT_EQ(doc.Flanges[0].Thc, 21);
  EXPECT_EQ(doc.Flanges[0].ThcLAP, 70);
  EXPECT_EQ(doc.Flanges[1].No, "12");
  EXPECT_EQ(doc.Flanges[1].Name, "F12  SPECIAL FLANGE");
  EXPECT_TRUE(LogHas(doc, "SINGLE HUB FIT"));
  // The log line sets the typed thickness beside the design thickness in brackets.
  EXPECT_TRUE(LogHas(doc, "            Thickness:   21.00  [24.00]"));
  // The size list stays disabled after the reset until the special input is cancelled.
  EXPECT_FALSE(d->ComboBox3->isEnabled());
  // Reopening the special dialog and pressing BitBtn1 there re-enables the size list and clears
  // Special.
  Click(d, "Button1");
  Click(s, "BitBtn1");
  EXPECT_TRUE(d->ComboBox3->isEnabled());
  EXPECT_FALSE(d->In.Dims.Special);
}
