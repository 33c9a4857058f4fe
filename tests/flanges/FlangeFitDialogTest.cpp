/*
 * Drives the flange fit dialog and its neighbours — the flange list, the design flange input and
 * the special flange input — through the shell against one points document. Entering a face code
 * collects the coded points into the dialog's session, and choosing a catalogue flange runs the
 * fit. BitBtn1Click then stores the result as a flange with TP and OE points in the document, and
 * the recalculate action fits every stored flange again. msgs.ui records each shown message and
 * hands out the queued answers in order, which is how the tests answer Replace and Yes/No
 * questions.
 */
#include <QCheckBox>
#include <QTabWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "CatalogueFixture.h"
#include "FlangeTestSupport.h"
#include "FlangesModule.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "SurveyMath.h"
#include "CatalogueBoxes.h"
#include "UAddDesignFlangeF.h"
#include "UFlangeF.h"
#include "UInputSpecialFlangeF.h"
#include "UFlangeFitF.h"
#include "UFlangeFitRecalculate.h"
#include "UObiekty.h"

namespace {
// Flange 12 of catalogue flange A 150 RF 2 (face diameter 90, PCD 120, 4
// bolts): a vertical face of 12 points, an orientation point below, 4 bolts.
class FlangeFitDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    AddModule(RegisterFlangesModule);
    MakeTestCatalogue(prog.path());
    ShellTest::SetUp();
    InitFlangeCodePatterns();
    Konf.BackupFile = false;
    MngOb.CurrentSubJob.Precision = 2, MngOb.CurrentSubJob.PrecisionDefl = 2;
    w = main->OpenChildWindow();
    TPlikPTS& d = w->PlikPTS();
    d.UndoCapacity = 5;
    // Face point k lies at angle k·30° on radius 45 about (1000, 2000); for example, k = 3 gives
    // (1000, 2045). Odd k are 0.01 higher, so the face is not perfectly flat.
    for (int k = 0; k < 12; ++k) {
      const double a = 2 * static_cast<double>(kPi) * k / 12;
      d.AddPoint(Pt(std::to_string(100 + k), 1000 + 45 * std::cos(a), 2000 + 45 * std::sin(a), 10 + 0.01 * (k % 2), "121"));
    }
    d.AddPoint(Pt("200", 1030, 2000, 8, "122"));
    // The bolts lie at 45°, 135°, 225° and 315° on radius 60, that is on a PCD of 120.
    for (int k = 0; k < 4; ++k) {
      const double a = static_cast<double>(kPi) / 4 + static_cast<double>(kPi) / 2 * k;
      d.AddPoint(Pt(std::to_string(300 + k), 1000 + 60 * std::cos(a), 2000 + 60 * std::sin(a), 8, "124"));
    }
    w->RefreshGrid();
    ASSERT_TRUE(main->Execute("AFlangeFit"));
    f = FlangeFitF;
  }
  void Choose(QComboBox* box, const char* text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text;
    box->setCurrentIndex(i);
  }
  // The dialog reads the code in ComboBox4Exit, so the tests call it as leaving the box would.
  void EnterCode(const char* code) {
    f->ComboBox4->setEditText(code);
    f->ComboBox4Exit();
  }
  // The picks follow the cascade: type, class, face, size, then end. With all five chosen the fit
  // can run.
  void ChooseFlange() {
    Choose(f->ComboBox1, "A");
    Choose(f->ComboBox2, "150");
    Choose(f->ComboBox6, "RF");
    Choose(f->ComboBox3, "2");
    Choose(f->ComboBox5, "Weld Neck");
  }
  // Flange 12 fitted with its measured thicknesses typed in.
  void FitFlange12() {
    EnterCode("121");
    ChooseFlange();
    f->LabeledEdit2->setText("18");
    f->LabeledEdit3->setText("2");
    f->ReApply();
  }
  // A raised-face flange of diameter 150, face 90, 20 thick, 4 bolts on PCD 120.
  static void TypeSpecialFlange(TInputSpecialFlangeF* s) {
    s->FaceCombo->setCurrentText("RF");
    s->DiaEdit->setText("150"), s->DiaRFEdit->setText("90"), s->ThcRFEdit->setText("2");
    s->ThcExcRFEdit->setText("18"), s->PCDEdit->setText("120"), s->DiaBoltEdit->setText("16");
    s->NoBoltSpin->setValue(4);
  }
  // Counts points by number, so a second TP or OE point after a replace would show as 2.
  int CountPoints(const std::string& no) const {
    int n = 0;
    for (const TPktXYZ& p : w->PlikPTS().Points) n += p.No == no;
    return n;
  }
  TPointsF* w = nullptr;
  TFlangeFitF* f = nullptr;
};
}  // namespace

TEST_F(FlangeFitDialogTest, FitsTheChosenFlangeAndStoresIt) {
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EnterCode("121");
  // Entering the code fills the TP and OE numbers and collects the 12 face and 4 bolt points.
  EXPECT_EQ(f->LabeledEdit6->text(), "F12");
  EXPECT_EQ(f->LabeledEdit7->text(), "B12");
  EXPECT_EQ(f->Session().In.FacePoints.size(), 12u);
  EXPECT_EQ(f->Session().In.BoltPoints.size(), 4u);
  ChooseFlange();
  ASSERT_TRUE(f->Session().Fit.ResultValid);
  // The fitted radius equals the 45 the face points were laid on.
  EXPECT_NEAR(static_cast<double>(f->Session().Fit.R), 45, 1e-6);
  EXPECT_EQ(f->Edit2->text(), "90.0000") << "a vertical flange is proposed";
  EXPECT_EQ(f->StringGrid1->model()->rowCount(), 12);
  EXPECT_EQ(f->StringGrid2->model()->index(0, 7).data().toString(), "60.00");

  // Storing needs the measured thicknesses.
  f->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.Saw("Measured Thickness or RF Thickness is empty."));
  EXPECT_TRUE(w->PlikPTS().Flanges.empty());
  f->LabeledEdit2->setText("18");
  f->LabeledEdit3->setText("2");
  f->ReApply();
  msgs.ui.Clear();
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  const TFlange& fl = w->PlikPTS().Flanges[0];
  EXPECT_EQ(fl.Name, "F12 2\" 150# A RF Weld Neck");
  EXPECT_EQ(fl.FlEnd, "Weld Neck");
  EXPECT_EQ(fl.ThcLAP, 60);
  EXPECT_EQ(CountPoints("F12"), 1);
  EXPECT_EQ(CountPoints("B12"), 1);
  EXPECT_TRUE(std::find(w->PlikPTS().Log.begin(), w->PlikPTS().Log.end(), "SELECTED FLANGE:") !=
              w->PlikPTS().Log.end());
  // After storing, the code list offers the flange number first and the session is emptied for the
  // next flange.
  EXPECT_EQ(f->ComboBox4->findText("12"), 0) << "the code list offers the stored flange";
  EXPECT_TRUE(f->Session().In.FacePoints.empty()) << "the dialog is reset after storing";
}

TEST_F(FlangeFitDialogTest, ABareNumberLoadsTheStoredFlangeAndARefitReplacesIt) {
  EnterCode("121");
  ChooseFlange();
  f->LabeledEdit2->setText("18");
  f->LabeledEdit3->setText("2");
  f->LabeledEdit4->setText("0.5");
  f->ReApply();
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  const size_t points = w->PlikPTS().Points.size();

  // The bare number 12 loads the stored flange. Its face code, catalogue picks and typed values
  // come back with 4 decimals, and the radial offset of 0.5 gives the radius 45 - 0.5 = 44.5.
  EnterCode("12");
  EXPECT_EQ(f->ComboBox4->currentText(), "121");
  EXPECT_EQ(f->ComboBox3->currentText(), "2");
  EXPECT_EQ(f->ComboBox5->currentText(), "Weld Neck");
  EXPECT_EQ(f->LabeledEdit4->text(), "0.5000");
  EXPECT_EQ(f->LabeledEdit2->text(), "18.0000");
  ASSERT_TRUE(f->Session().Fit.ResultValid);
  EXPECT_NEAR(static_cast<double>(f->Session().Fit.R), 44.5, 1e-6);
  msgs.ui.Clear();
  // Yes is queued for each replace question. The store replaces instead of adding, so the flange
  // and point counts stay as they were.
  msgs.ui.answers = {mrYes, mrYes, mrYes, mrYes};
  f->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.Saw("Flange or points already exists. Replace it?"));
  EXPECT_EQ(w->PlikPTS().Flanges.size(), 1u);
  EXPECT_EQ(w->PlikPTS().Points.size(), points);
  // Undo takes the second store back, leaving the first.
  w->PlikPTS().Undo();
  EXPECT_EQ(w->PlikPTS().Flanges.size(), 1u);
  w->PlikPTS().Undo();
  EXPECT_TRUE(w->PlikPTS().Flanges.empty());
}

TEST_F(FlangeFitDialogTest, WrongEntriesAndTheMirrorBox) {
  EnterCode("121");
  ChooseFlange();
  // A bad radial offset is reported and reset to 0, while a bad Edit1 entry is reported and
  // cleared.
  f->LabeledEdit4->setText("abc");
  emit f->LabeledEdit4->editingFinished();
  EXPECT_TRUE(msgs.ui.Saw("Radial offset is not a number"));
  EXPECT_EQ(f->LabeledEdit4->text(), "0");
  f->Edit1->setText("x");
  emit f->Edit1->editingFinished();
  EXPECT_TRUE(msgs.ui.Saw("Not a number"));
  EXPECT_EQ(f->Edit1->text(), "");
  // Ticking the mirror box appends M to both numbers and keeps the fit valid.
  f->CheckBox1->click();
  EXPECT_EQ(f->LabeledEdit6->text(), "F12M");
  EXPECT_EQ(f->LabeledEdit7->text(), "B12M");
  EXPECT_TRUE(f->Session().Fit.ResultValid);
  EXPECT_NEAR(f->Session().Fit.Axis.DesignVBrg, -static_cast<double>(kPi) / 2, 1e-12)
      << "the design bearings are proposed afresh for the mirrored axis";
  // The unknown code 999 is refused. After that, ToggleFace with nothing loaded must show no
  // message.
  EnterCode("999");
  EXPECT_TRUE(msgs.ui.Saw("Face code not correct."));
  msgs.ui.Clear();
  f->ToggleFace();  // nothing to toggle
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(FlangeFitDialogTest, RecalculateAllFitsEveryFlangeAgainWithoutQuestions) {
  FitFlange12();
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  const size_t log = w->PlikPTS().Log.size();
  msgs.ui.Clear();
  // Answering No to the first question leaves the log unchanged and shows no Done.
  msgs.ui.answers = {mrNo};
  EXPECT_TRUE(main->Execute("AFlangeFitRecalculate"));
  EXPECT_EQ(w->PlikPTS().Log.size(), log);
  EXPECT_FALSE(msgs.ui.Saw("Done"));

  // After face point 100 is moved 1 up, a Yes refits with no further questions: only the question
  // and Done are shown. The newest #ID header in the log then belongs to a FLANGE FIT entry.
  w->PlikPTS().Points[0].Z += 1;  // a face point measured again
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  EXPECT_TRUE(main->Execute("AFlangeFitRecalculate"));
  EXPECT_TRUE(msgs.ui.Saw("Done"));
  EXPECT_EQ(msgs.ui.shown.size(), 2u) << "no question but the first: " << msgs.ui.Texts()[1];
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  EXPECT_GT(w->PlikPTS().Log.size(), log);
  const std::string& last = *std::find_if(w->PlikPTS().Log.rbegin(), w->PlikPTS().Log.rend(),
                                          [](const std::string& l) { return l.rfind("#ID: ", 0) == 0; });
  EXPECT_NE(last.find("FLANGE FIT"), std::string::npos);
  EXPECT_EQ(CountPoints("F12"), 1);
  // A flange whose face points are gone keeps its record.
  for (TPktXYZ& p : w->PlikPTS().Points)
    if (p.Code == "121") p.Code = "";
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  main->Execute("AFlangeFitRecalculate");
  EXPECT_TRUE(msgs.ui.Saw("No points with code: 121"));
  EXPECT_TRUE(msgs.ui.Saw("ERROR! Flange 121 NOT FITTED PROPERLY!"));
  EXPECT_EQ(w->PlikPTS().Flanges.size(), 1u);
}

TEST_F(FlangeFitDialogTest, FlangeListRemovesAndListsFlanges) {
  TPlikPTS& d = w->PlikPTS();
  // Three flanges are added straight to the document, each with its TP at (1, 2, 3) and its OE at
  // (1, 2, 0).
  for (const char* n : {"1", "2", "3"}) {
    TFlange fl;
    fl.No = n, fl.Name = std::string("F") + n + " FLANGE";
    fl.TP = Pt(std::string("F") + n, 1, 2, 3, "FTP"), fl.BP = Pt(std::string("B") + n, 1, 2, 0, "FOE");
    d.AddPoint(fl.TP), d.AddPoint(fl.BP), d.AddFlange(fl);
  }
  const size_t points = d.Points.size();
  ASSERT_TRUE(main->Execute("AFlanges"));
  TFlangeF* list = FlangeF;
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->Grid->model()->rowCount(), 3);
  EXPECT_EQ(list->Grid->model()->index(1, 2).data().toString(), "F2 FLANGE");
  // Row 1 is F2. No keeps it; with CheckBox1 cleared, Yes removes the flange but not its points
  // and logs its name.
  list->Grid->selectRow(1);
  msgs.ui.answers = {mrNo};
  list->RemoveClick();
  EXPECT_EQ(d.Flanges.size(), 3u);
  list->CheckBox1->setChecked(false);
  msgs.ui.answers = {mrYes};
  list->RemoveClick();
  EXPECT_EQ(d.Flanges.size(), 2u);
  EXPECT_EQ(d.Points.size(), points) << "points kept with the box cleared";
  EXPECT_EQ(d.Log.back(), "Removed: F2 FLANGE");
  // With CheckBox1 ticked again, removal deletes the points too. B3 is deleted beforehand, so its
  // absence is logged instead. Flanges go last first, so the final log line is B1's point.
  list->CheckBox1->setChecked(true);
  d.DeletePoint(IndexOfPoint(d.Points, "B3"));
  msgs.ui.answers = {mrYes};
  list->RemoveAllClick();
  EXPECT_TRUE(d.Flanges.empty());
  EXPECT_EQ(d.Log.back(), "Removed:         B1         1.00         2.00         0.00  FOE") << "the last removed first";
  EXPECT_NE(std::find(d.Log.begin(), d.Log.end(), "Point: B3 NOT FOUND!"), d.Log.end());
  EXPECT_NE(std::find(d.Log.begin(), d.Log.end(), "Removed: F3 FLANGE"), d.Log.end());
  EXPECT_EQ(IndexOfPoint(d.Points, "F1"), -1);
  // F2 was removed by an earlier step of its own, so this undo brings back only F1 and F3.
  d.Undo();
  EXPECT_EQ(d.Flanges.size(), 2u) << "one undo step brings back both";
  // The grid is refilled by hand after undo. Row 1 is then F3, and listing it writes a LIST FLANGE
  // header and the flange into the log.
  list->FillGrid();
  list->Grid->selectRow(1);
  list->ListClick();
  const std::string& header = *std::find_if(d.Log.rbegin(), d.Log.rend(),
                                            [](const std::string& l) { return l.rfind("#ID: ", 0) == 0; });
  EXPECT_NE(header.find("LIST FLANGE"), std::string::npos);
  EXPECT_NE(std::find_if(d.Log.begin(), d.Log.end(), [](const std::string& l) { return l.find("F3 FLANGE") != std::string::npos; }),
            d.Log.end());
}

TEST_F(FlangeFitDialogTest, AddDesignFlangeChecksAndStores) {
  ASSERT_TRUE(main->Execute("AAddDesignFlange"));
  TAddDesignFlangeF* d = AddDesignFlangeF;
  ASSERT_TRUE(d->isVisible());
  // Add is refused until a flange is picked through all five lists.
  d->AddClick();
  EXPECT_TRUE(msgs.ui.Saw("Select flange first."));
  Choose(d->Lists->Box(TFlangeCascade::lvType), "A");
  Choose(d->Lists->Box(TFlangeCascade::lvClass), "150");
  Choose(d->Lists->Box(TFlangeCascade::lvFace), "FF");
  Choose(d->Lists->Box(TFlangeCascade::lvSize), "2");
  Choose(d->Lists->Box(TFlangeCascade::lvEnd), "Weld Neck");
  ASSERT_TRUE(d->Dims().Valid);
  // Leaving the edit trims and upper-cases the number and prefixes F and B to make the TP and OE
  // numbers, so " f12" becomes F12, FF12 and BF12.
  d->FlangeNoEdit->setText(" f12");
  d->FlangeNoExit();
  EXPECT_EQ(d->FlangeNoEdit->text(), "F12");
  EXPECT_EQ(d->TPEdit->text(), "FF12");
  EXPECT_EQ(d->OEEdit->text(), "BF12");
  // A comma decimal such as "1,5" is not accepted as a coordinate.
  d->XEdit->setText("1,5");
  d->YEdit->setText("0");
  d->ZEdit->setText("0");
  d->AddClick();
  EXPECT_TRUE(msgs.ui.Saw("TP coordinates are not correct."));
  d->XEdit->setText("0");
  // With page 1 chosen, the OE point lies down Z at -58.
  d->Pages->setCurrentIndex(1);
  msgs.ui.Clear();
  d->AddClick();
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  const TFlange& fl = w->PlikPTS().Flanges[0];
  EXPECT_EQ(fl.Name, "FF12 2\" 150# A FF Weld Neck");
  EXPECT_NEAR(fl.BP.Z, -58, 1e-9) << "the FF end thickness: 60 - 2";
  EXPECT_NE(std::find(w->PlikPTS().Log.begin(), w->PlikPTS().Log.end(), "   Defl. AFF mm        0.00          0.00"),
            w->PlikPTS().Log.end());
  // The form is emptied for the next flange after a successful add.
  EXPECT_EQ(d->FlangeNoEdit->text(), "") << "ready for the next flange";
}

TEST_F(FlangeFitDialogTest, ASpecialFlangeIsTypedStoredAndOpenedAgainWithItsDimensions) {
  EnterCode("121");
  TInputSpecialFlangeF* s = InputSpecialFlangeF;
  // The input must be answered while it is open, not in an event loop of its
  // own: a loop of its own is ended here and reported.
  auto blocked = std::make_shared<bool>(false), returned = std::make_shared<bool>(false);
  // If this timer fires before Button1Click returns, the input ran a loop of its own. Rejecting it
  // there ends that loop so the test cannot hang.
  QTimer::singleShot(0, s, [s, blocked, returned] {
    if (*returned || !s->isVisible()) return;
    *blocked = true;
    s->reject();
  });
  f->Button1Click();
  *returned = true;
  ASSERT_FALSE(*blocked) << "the special input blocks until it is answered";
  ASSERT_TRUE(s->isVisible());
  // Until OK the catalogue lists stay enabled. After OK the session is special, the lists are
  // disabled, and 18 above the raised face plus the 2 RF thickness give 20 for both Thc and
  // EndThc.
  EXPECT_TRUE(f->ComboBox1->isEnabled()) << "nothing taken before OK";
  TypeSpecialFlange(s);
  s->OKButton->click();
  EXPECT_FALSE(s->isVisible());
  EXPECT_TRUE(f->Session().Special);
  EXPECT_FALSE(f->ComboBox1->isEnabled());
  EXPECT_EQ(f->Session().In.Dims.Thc, 20);
  EXPECT_EQ(f->Session().In.Dims.EndThc, 20);
  ASSERT_TRUE(f->Session().Fit.ResultValid);
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  EXPECT_EQ(w->PlikPTS().Flanges[0].Name, "F12  SPECIAL FLANGE");
  // The input opens filled with the stored dimensions; OK takes them.
  EnterCode("12");
  // Loading 12 reopens the input filled with the stored dimensions to 2 decimals.
  ASSERT_TRUE(s->isVisible());
  EXPECT_EQ(s->DiaEdit->text(), "150.00");
  s->OKButton->click();
  EXPECT_TRUE(f->Session().Special);
  EXPECT_EQ(f->Session().In.Dims.PCD, 120);
  EXPECT_TRUE(f->Session().Fit.ResultValid);
  // A second press while the input is open changes nothing; Cancel goes back
  // to the catalogue.
  f->Button1Click();
  f->Button1Click();
  s->CancelButton->click();
  EXPECT_FALSE(f->Session().Special);
  EXPECT_TRUE(f->ComboBox1->isEnabled());
  EXPECT_FALSE(s->isVisible());
}

TEST_F(FlangeFitDialogTest, RecalculateAllWaitsForTheAnswerToASpecialFlangesInput) {
  EnterCode("121");
  TInputSpecialFlangeF* s = InputSpecialFlangeF;
  f->Button1Click();
  TypeSpecialFlange(s);
  s->OKButton->click();
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  // DiaEdit is set to 1 on purpose, so reading 150.00 inside the timer proves the run refilled the
  // input.
  s->DiaEdit->setText("1");  // the run fills the input from the stored flange
  const size_t log = w->PlikPTS().Log.size();
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  auto answered = std::make_shared<bool>(false);
  // Inside the timer the run is still waiting on the input: no Done and no new log lines yet. OK
  // then lets it finish and store the flange with PCD 120.
  QTimer::singleShot(0, s, [this, s, answered, log] {
    if (!s->isVisible()) return;  // reported below
    QCoreApplication::processEvents();  // the input takes the focus, as it does before a user answers
    EXPECT_EQ(s->DiaEdit->text(), "150.00");
    EXPECT_FALSE(msgs.ui.Saw("Done")) << "the run waits for the answer";
    EXPECT_EQ(w->PlikPTS().Log.size(), log) << "nothing stored before the answer";
    *answered = true;
    s->OKButton->click();
  });
  RecalculateAllFlanges(*w);
  EXPECT_TRUE(*answered) << "the input was open while the run waited";
  EXPECT_TRUE(msgs.ui.Saw("Done"));
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  EXPECT_EQ(w->PlikPTS().Flanges[0].Name, "F12  SPECIAL FLANGE");
  EXPECT_EQ(w->PlikPTS().Flanges[0].PCD, 120);
  EXPECT_GT(w->PlikPTS().Log.size(), log);
}

TEST_F(FlangeFitDialogTest, AMissingCatalogueIsToldOnceByItsOpenError) {
  std::filesystem::remove(prog.path() / "Flanges.sqlite");
  f->hide();
  msgs.ui.Clear();
  ASSERT_TRUE(main->Execute("AFlangeFit"));
  // The catalogue's open error is the only message. The type list stays empty, and later edits, a
  // cancelled special input and a special fit add no second message.
  ASSERT_EQ(msgs.ui.shown.size(), 1u) << msgs.ui.Texts().back();
  EXPECT_NE(msgs.ui.shown[0].text.find("Flanges.sqlite"), std::string::npos) << "the failure names the file";
  EXPECT_EQ(f->ComboBox1->count(), 0);
  EnterCode("121");
  f->LabeledEdit2->setText("18");
  emit f->LabeledEdit2->editingFinished();
  f->LabeledEdit4->setText("1");
  emit f->LabeledEdit4->editingFinished();
  EXPECT_FALSE(f->Session().Fit.ResultValid);
  // Cancelling a special input falls back to the catalogue: still quiet.
  f->Button1Click();
  InputSpecialFlangeF->CancelButton->click();
  EXPECT_EQ(msgs.ui.shown.size(), 1u) << msgs.ui.Texts().back();
  // A special flange is fitted without the catalogue.
  f->Button1Click();
  TInputSpecialFlangeF* s = InputSpecialFlangeF;
  TypeSpecialFlange(s);
  s->OKButton->click();
  // A special flange carries its own dimensions, so it fits without the catalogue.
  EXPECT_TRUE(f->Session().Fit.ResultValid);
  EXPECT_EQ(msgs.ui.shown.size(), 1u) << msgs.ui.Texts().back();
}

TEST_F(FlangeFitDialogTest, ClosingWhileAnEditHasTheFocusIsQuiet) {
  FitFlange12();
  ASSERT_TRUE(f->Session().Fit.ResultValid);
  f->activateWindow();
  QCoreApplication::processEvents();
  f->LabeledEdit4->setFocus();
  QTest::keyClicks(f->LabeledEdit4, "5");
  msgs.ui.Clear();
  // Deleting the dialog while an edit holds typed, unfinished text must show no message, and it
  // clears the FlangeFitF pointer.
  delete f;  // as when the program ends with the edit still being typed in
  EXPECT_EQ(FlangeFitF, nullptr);
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
}

TEST_F(FlangeFitDialogTest, AMirroredPairIsLoadedByItsPlainNumber) {
  EnterCode("121");
  ChooseFlange();
  f->LabeledEdit2->setText("18");
  f->LabeledEdit3->setText("2");
  // Mirroring with a value of 3 and CheckBox2 ticked stores two flanges, yet the code list shows
  // the pair once. Loading 12 restores both boxes, the M number and 3.0000.
  f->CheckBox1->click();
  f->LabeledEdit1->setText("3");
  emit f->LabeledEdit1->editingFinished();
  f->CheckBox2->setChecked(true);
  f->ReApply();
  ASSERT_TRUE(f->Session().Fit.ResultValid);
  msgs.ui.answers = {mrYes, mrYes, mrYes};
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 2u) << "the mirrored flange and its partner";
  EXPECT_EQ(f->ComboBox4->count(), 1) << "the pair is listed once";
  EnterCode("12");
  EXPECT_TRUE(f->CheckBox1->isChecked());
  EXPECT_TRUE(f->CheckBox2->isChecked());
  EXPECT_EQ(f->LabeledEdit6->text(), "F12M");
  EXPECT_EQ(f->LabeledEdit1->text(), "3.0000");
  EXPECT_EQ(f->ComboBox4->currentText(), "121");
  EXPECT_TRUE(f->Session().Fit.ResultValid);
}

TEST_F(FlangeFitDialogTest, AFlangeWhoseOrientationPointIsGoneIsNotFitted) {
  FitFlange12();
  ASSERT_TRUE(f->Session().Fit.ResultValid);
  // The orientation point is deleted while the window still holds the last
  // collection; the next re-apply collects again and cannot orient the flange.
  TPlikPTS& d = w->PlikPTS();
  // Deleting point 200 after a fit makes the next re-apply fail and mark the fit invalid. Storing
  // is then refused and no F12 point is written.
  d.DeletePoint(IndexOfPoint(d.Points, "200"));
  msgs.ui.Clear();
  f->ReApply();
  EXPECT_TRUE(msgs.ui.Saw("No Orientation Point found (Code 122 or 123. Flange fit not possible."));
  EXPECT_EQ(f->Label26->text(), "No Orientation Point found");
  EXPECT_FALSE(f->Session().Fit.ResultValid) << "the face may not be oriented by a point the document lost";
  msgs.ui.Clear();
  f->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.Saw("Flange fit not possible."));
  EXPECT_TRUE(d.Flanges.empty());
  EXPECT_EQ(IndexOfPoint(d.Points, "F12"), -1);
}

TEST_F(FlangeFitDialogTest, RecalculateAllWorksOnTheWindowItWasStartedFor) {
  FitFlange12();
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  const size_t log = w->PlikPTS().Log.size();
  // Opening another child makes it the active one, yet the run started for w refits only w's
  // flange and leaves the new window untouched.
  TPointsF* other = main->OpenChildWindow();
  ASSERT_EQ(main->FindActiveChild(), other);
  const size_t otherLog = other->PlikPTS().Log.size();
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  RecalculateAllFlanges(*w);
  EXPECT_TRUE(msgs.ui.Saw("Done"));
  EXPECT_GT(w->PlikPTS().Log.size(), log) << "the flange of the window the run was started for is fitted again";
  EXPECT_EQ(w->PlikPTS().Flanges.size(), 1u);
  EXPECT_EQ(other->PlikPTS().Log.size(), otherLog);
  EXPECT_TRUE(other->PlikPTS().Points.empty());
  EXPECT_TRUE(other->PlikPTS().Flanges.empty());
}

TEST_F(FlangeFitDialogTest, StoredNumbersSurviveLoadingStoringAndRecalculateAll) {
  FitFlange12();
  // The hand-typed OE number X12 must survive loading, re-applying, storing again and the
  // recalculate run, with no B12 point appearing. Only the mirror box makes numbers anew, B12M and
  // then back to B12.
  f->LabeledEdit7->setText("X12");
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  ASSERT_EQ(w->PlikPTS().Flanges[0].BP.No, "X12");
  auto expectStoredAsX12 = [this] {
    ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
    EXPECT_EQ(w->PlikPTS().Flanges[0].TP.No, "F12");
    EXPECT_EQ(w->PlikPTS().Flanges[0].BP.No, "X12");
    EXPECT_EQ(CountPoints("X12"), 1);
    EXPECT_EQ(CountPoints("B12"), 0) << "no second OE point";
  };
  // Loaded, changed and stored again by hand.
  EnterCode("12");
  EXPECT_EQ(f->LabeledEdit7->text(), "X12");
  f->LabeledEdit4->setText("0.5");
  emit f->LabeledEdit4->editingFinished();
  EXPECT_EQ(f->LabeledEdit7->text(), "X12") << "a re-applied row keeps the loaded numbers";
  msgs.ui.answers = {mrYes, mrYes, mrYes};
  f->BitBtn1Click();
  expectStoredAsX12();
  // Ticking the mirror box makes the numbers anew.
  EnterCode("12");
  f->CheckBox1->click();
  EXPECT_EQ(f->LabeledEdit7->text(), "B12M");
  f->CheckBox1->click();
  EXPECT_EQ(f->LabeledEdit7->text(), "B12");
  // And by the run over every flange.
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  main->Execute("AFlangeFitRecalculate");
  EXPECT_TRUE(msgs.ui.Saw("Done"));
  expectStoredAsX12();
}

TEST_F(FlangeFitDialogTest, AFlangeWhoseFacePointsAreGoneIsToldEachMessageOnce) {
  FitFlange12();
  f->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  for (TPktXYZ& p : w->PlikPTS().Points)
    if (p.Code == "121") p.Code = "";
  // The fit's own words for too few face points.
  TFlangeFitInput none;
  none.Dims = TestFlangeDims();
  // A fit with no face points yields the fit's own warning, so the test compares against it
  // instead of copying its wording.
  const std::string tooFew = ::FitFlange(none).Warning;
  ASSERT_FALSE(tooFew.empty());
  msgs.ui.Clear();
  EnterCode("12");
  EXPECT_EQ(msgs.ui.Texts(), (std::vector<std::string>{"No points with code: 121", tooFew}));
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  RecalculateAllFlanges(*w);
  const std::vector<std::string> texts = msgs.ui.Texts();
  ASSERT_FALSE(texts.empty());
  // Each message appears once. The run's first message, its question, is skipped and the rest are
  // compared in order.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
            (std::vector<std::string>{"No points with code: 121", tooFew, "ERROR! Flange 121 NOT FITTED PROPERLY!",
                                      "Done"}));
  EXPECT_EQ(w->PlikPTS().Flanges.size(), 1u);
}

TEST_F(FlangeFitDialogTest, CaptionsShowWholeAndOnlyWithTheirEdits) {
  FitFlange12();
  auto captionOf = [this](QWidget* edit) -> QLabel* {
    for (QLabel* l : f->findChildren<QLabel*>())
      if (l->buddy() == edit) return l;
    return nullptr;
  };
  // The mirror value edit shows only while mirrored. Each caption is found as the label whose
  // buddy is the edit, and its visibility must match the edit's.
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    if (mirrored) f->CheckBox1->click();
    EXPECT_EQ(f->LabeledEdit1->isVisible(), mirrored);
    for (QLineEdit* e : {f->LabeledEdit1, f->LabeledEdit8, f->LabeledEdit9}) {
      QLabel* caption = captionOf(e);
      ASSERT_NE(caption, nullptr) << e->objectName().toStdString();
      EXPECT_EQ(caption->isVisible(), e->isVisible()) << caption->text().toStdString();
    }
  }
  QCoreApplication::processEvents();  // the layout takes the new texts
  EXPECT_EQ(f->Label25->text(), "Points on face: 12");
  // Once the layout has run, every visible label is at least as wide as its size hint and every
  // grid column as wide as its header's hint, so no text is cut.
  for (QLabel* l : f->findChildren<QLabel*>())
    if (l->isVisible()) EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  for (QTableView* grid : {f->StringGrid1, f->StringGrid2})
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
          << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
}
