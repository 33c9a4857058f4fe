/*
 * Drives the set-fit and single-fit dialogs by working their widgets directly: setting text and
 * emitting editingFinished, emitting activated on the size list, and calling the BitBtn1Click
 * slot. The fixture lays a hub along +Y: ten points of radius 60 at Y -30 coded 151 and at Y +30
 * coded 152, four 12BLT bolts of radius 70 at Y 0, and three 13BLT points on the first three bolt
 * positions. It then opens the set-fit dialog. The tests cover a full fit and store, the solver's
 * capacity limit, input refusals with the mirror box, and the single fit's thickness.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>

#include "CatalogueFixture.h"
#include "FlangeTestSupport.h"
#include "FlangesModule.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "SurveyMath.h"
#include "UHubFitF.h"
#include "UObiekty.h"

namespace {
// A hub set along +Y: circles coded 151 and 152, four bolts coded 12BLT and
// a fifth point coded 13BLT beside three more.
class HubFitDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    AddModule(RegisterFlangesModule);
    MakeTestCatalogue(prog.path());
    ShellTest::SetUp();
    MngOb.CurrentSubJob.Precision = 2, MngOb.CurrentSubJob.PrecisionDefl = 2;
    w = main->OpenChildWindow();
    TPlikPTS& d = w->PlikPTS();
    d.UndoCapacity = 5;
    for (int k = 0; k < 10; ++k) {
      // Angles step by 36 degrees, so each circle has ten points.
      const double a = 2 * static_cast<double>(kPi) * k / 10;
      d.AddPoint(Pt(std::to_string(100 + k), 60 * std::cos(a), -30, 60 * std::sin(a), "151"));
      d.AddPoint(Pt(std::to_string(200 + k), 60 * std::cos(a), 30, 60 * std::sin(a), "152"));
    }
    for (int k = 0; k < 4; ++k) {
      // Bolts step by 90 degrees. Points coded 13BLT are added only for k < 3, giving three of
      // them.
      const double a = static_cast<double>(kPi) / 2 * k;
      d.AddPoint(Pt("S" + std::to_string(k), 70 * std::cos(a), 0, 70 * std::sin(a), "12BLT"));
      if (k < 3) d.AddPoint(Pt("T" + std::to_string(k), 70 * std::cos(a), 0, 70 * std::sin(a), "13BLT"));
    }
    w->RefreshGrid();
    ASSERT_TRUE(main->Execute("AHubFit"));
    h = HubFitF;
  }
  // Emitting editingFinished lets the dialog react without any key events.
  void Code(QLineEdit* e, const char* text) {
    e->setText(text);
    emit e->editingFinished();
  }
  TPointsF* w = nullptr;
  THubFitF* h = nullptr;
};
}  // namespace

TEST_F(HubFitDialogTest, FitsAndStoresAHubSet) {
  ASSERT_TRUE(h->isVisible());
  Code(h->LabeledEdit2, "151");
  Code(h->LabeledEdit3, "152");
  // 13blt matches three points and is refused. No bolts were taken before, so the list stays
  // empty.
  Code(h->LabeledEdit4, "13blt");
  EXPECT_TRUE(msgs.ui.Saw("It should be 2 or 4 bolts."));
  EXPECT_TRUE(h->Input().Bolts.empty()) << "the earlier bolt list stays";
  Code(h->LabeledEdit4, "12blt");
  EXPECT_EQ(h->LabeledEdit4->text(), "12BLT");
  EXPECT_EQ(h->LabeledEdit6->text(), "F12");
  EXPECT_EQ(h->LabeledEdit7->text(), "B12");
  // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to load the
  // size.
  h->ComboBox3->setCurrentIndex(h->ComboBox3->findText("2"));
  emit h->ComboBox3->activated(h->ComboBox3->currentIndex());
  EXPECT_EQ(h->Input().Dims.Dia, 133);
  EXPECT_EQ(h->Input().Dims.HubLength, 76);
  Code(h->LabeledEdit1, "2");
  ASSERT_TRUE(h->Result().ResultValid);
  // The gap of 2 puts the TP 1 before the bolt plane at Y 0.
  EXPECT_NEAR(h->Result().TPPoint.Y, -1, 1e-9);
  EXPECT_EQ(h->Grids[0]->model()->rowCount(), 10);
  // The list of bolts keeps one bolt a line, however narrow the list.
  h->Memo2->setFixedWidth(120);
  QCoreApplication::processEvents();
  ASSERT_FALSE(h->Memo2->toPlainText().isEmpty());
  for (QTextBlock b = h->Memo2->document()->begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  msgs.ui.Clear();
  h->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u);
  EXPECT_EQ(w->PlikPTS().Flanges[0].Name, "F12 2\" HUB Butt Weld");
  const auto& log = w->PlikPTS().Log;
  EXPECT_NE(std::find(log.begin(), log.end(), "First circle:"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Second circle:"), log.end());
  h->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.Saw("Gap is empty.")) << "the gap is emptied after a store";
}

// Circles beyond the solver's capacity: the dialog shows why there is no fit.
TEST_F(HubFitDialogTest, CirclesBeyondTheSolverAreRefusedWithAMessage) {
  // The first 20 points alternate between 151 and 152, so the even and odd indices copy one of
  // each. That makes 10 + 12491 = 12501 points coded 151 and 10 + 12490 = 12500 coded 152, a total
  // of 25001, one over the limit.
  TPlikPTS& d = w->PlikPTS();
  for (int k = 0; k < 12491; ++k) {
    TPktXYZ p = d.Points[static_cast<size_t>(2 * (k % 10))];  // the points coded 151 and 152 alternate
    d.AddPoint(p);
    if (k < 12490) {
      p = d.Points[static_cast<size_t>(2 * (k % 10) + 1)];
      d.AddPoint(p);
    }
  }
  w->RefreshGrid();
  // Circle 1 and the bolts are set first and the messages are cleared, so only circle 2's entry is
  // checked.
  Code(h->LabeledEdit2, "151");
  Code(h->LabeledEdit4, "12BLT");
  msgs.ui.Clear();
  Code(h->LabeledEdit3, "152");
  EXPECT_TRUE(msgs.ui.Saw("Too many points for this fit: at most 25000."));
  EXPECT_FALSE(h->Result().ResultValid);
}

TEST_F(HubFitDialogTest, RefusalsAndTheMirrorBox) {
  Code(h->LabeledEdit2, "151");
  // The same code on both circles passes while typing, but the store refuses it.
  Code(h->LabeledEdit3, "151");
  Code(h->LabeledEdit4, "12BLT");
  Code(h->LabeledEdit1, "x");
  EXPECT_TRUE(msgs.ui.Saw("Gap is not a number"));
  EXPECT_EQ(h->LabeledEdit1->text(), "0");
  msgs.ui.Clear();
  h->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.Saw("Code of first and second circle are identical."));
  EXPECT_TRUE(w->PlikPTS().Flanges.empty());
  Code(h->LabeledEdit3, "152");
  // An unknown code is reported.
  Code(h->LabeledEdit2, "999");
  EXPECT_TRUE(msgs.ui.Saw("No points with code: 999"));
  h->CheckBox1->click();
  EXPECT_TRUE(h->CheckBox2->isVisible());
  EXPECT_EQ(h->LabeledEdit6->text(), "F12") << "the set fit proposes numbers without M";
  ASSERT_TRUE(h->Result().ResultValid);
  // The gap was reset to 0, so the TP lies in the bolt plane. With no size chosen, the OE lies 50
  // beyond it.
  EXPECT_NEAR(h->Result().TPPoint.Y, 0, 1e-9) << "gap 0: both faces in the bolt plane";
  EXPECT_NEAR(h->Result().OEPoint.Y, 50, 1e-9) << "no size chosen: hub length 50";
}

TEST_F(HubFitDialogTest, SingleHubFitWithItsThickness) {
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubSingleFitF* s = HubSingleFitF;
  ASSERT_TRUE(s->isVisible());
  // The single-fit dialog is open beside the set-fit dialog. Only the set fit shows Label9.
  EXPECT_FALSE(s->Label9->isVisible()) << "no centre-difference group";
  EXPECT_TRUE(h->Label9->isVisible());
  Code(s->LabeledEdit2, "151");
  Code(s->LabeledEdit4, "12BLT");
  // Mirroring toggled on proposes the M numbers, and toggled off restores the plain ones.
  s->CheckBox1->click();
  EXPECT_EQ(s->LabeledEdit6->text(), "F12M") << "the single fit proposes the mirrored numbers";
  s->CheckBox1->click();
  EXPECT_EQ(s->LabeledEdit6->text(), "F12");
  ASSERT_TRUE(s->Result().ResultValid);
  EXPECT_NEAR(s->Result().TPPoint.Y, 0, 1e-9);
  Code(s->LabeledEdit1, "2");
  // A thickness that is not a number is reported. An empty one refuses the store.
  s->LabeledEdit8->setText("x");
  emit s->LabeledEdit8->editingFinished();
  EXPECT_TRUE(msgs.ui.Saw("Thickness is not a number"));
  s->LabeledEdit8->clear();
  msgs.ui.Clear();
  s->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.Saw("Thickness is empty."));
  s->LabeledEdit8->setText("26");
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};  // the spread of one circle's arc
  s->BitBtn1Click();
  ASSERT_EQ(w->PlikPTS().Flanges.size(), 1u) << (msgs.ui.shown.empty() ? "" : msgs.ui.Texts().front());
  EXPECT_EQ(w->PlikPTS().Flanges[0].Thc, 26);
  const auto& log = w->PlikPTS().Log;
  EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.find("SINGLE HUB FIT") != std::string::npos; }),
            log.end());
  // The single fit's log has no second circle.
  EXPECT_EQ(std::find(log.begin(), log.end(), "Second circle:"), log.end());
}
