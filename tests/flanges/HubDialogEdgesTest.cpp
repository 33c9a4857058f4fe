#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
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
bool LogHas(const TPlikPTS& doc, const std::string& part) {
  return std::any_of(doc.Log.begin(), doc.Log.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A hub set measured away from the origin, typed in as a surveyor does.
class HubDialogEdges : public ShellTest {
 protected:
  void SetUp() override {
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
        w->PlikPTS().AddPoint(p);
      }
    w->RefreshGrid();
  }
  TPointsF* w = nullptr;
};

TEST_F(HubDialogEdges, MissingCatalogueIsToldOnceAndTheFitStillComputes) {
  std::filesystem::remove(prog.path() / "Flanges.sqlite");
  ASSERT_TRUE(main->Execute("AHubSingleFit"));
  THubFitF* d = HubSingleFitF;
  EXPECT_TRUE(msgs.ui.Saw("Error reading a database Flanges.mdb!"));
  EXPECT_EQ(d->ComboBox3->count(), 0);
  d->LabeledEdit2->setText("C1");
  emit d->LabeledEdit2->editingFinished();
  d->LabeledEdit4->setText("12BLT");
  emit d->LabeledEdit4->editingFinished();
  EXPECT_TRUE(d->Result().ResultValid);
  EXPECT_EQ(d->Result().HubLength, 50);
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
  // The special input is modal: answered once it runs.
  TInputSpecialHubF* s = InputSpecialHubF;
  QTimer::singleShot(0, s, [s] {
    SetText(s, "LabeledEdit1", "140");
    SetText(s, "LabeledEdit2", "24");
    SetText(s, "LabeledEdit3", "70");
    SetText(s, "LabeledEdit4", "100");
    Click(s, "BitBtn2");
  });
  d->Button1Click();
  EXPECT_FALSE(d->ComboBox3->isEnabled());
  EXPECT_TRUE(d->Input().Dims.Special);
  ASSERT_TRUE(d->Result().ResultValid);
  d->LabeledEdit1->setText("3");
  d->LabeledEdit8->setText("21");
  d->BitBtn1Click();
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.Texts().front();
  const TPlikPTS& doc = w->PlikPTS();
  ASSERT_EQ(doc.Flanges.size(), 2u);
  EXPECT_EQ(doc.Flanges[0].Name, "F12M  SPECIAL HUB");
  EXPECT_EQ(doc.Flanges[0].Thc, 21);
  EXPECT_EQ(doc.Flanges[0].ThcLAP, 70);
  EXPECT_EQ(doc.Flanges[1].Name, "F12  SPECIAL FLANGE");
  EXPECT_TRUE(LogHas(doc, "            Thickness:   21.00  [24.00]"));
  EXPECT_FALSE(d->ComboBox3->isEnabled()) << "also after the reset";
  QTimer::singleShot(0, s, [s] { Click(s, "BitBtn1"); });
  d->Button1Click();
  EXPECT_TRUE(d->ComboBox3->isEnabled());
  EXPECT_FALSE(d->Input().Dims.Special);
}
}  // namespace
