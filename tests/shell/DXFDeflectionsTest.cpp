/*
 * Drives the DXF deflections settings dialog against a freshly created client and sub-job.
 * DeflectionSetup resets the core globals, creates one client folder and one sub-job with known
 * values, reads the jobs back and makes it current; its destructor resets the globals again. Each
 * test edits MngOb.CurrentSubJob or the dialog's widgets and checks what reaches the current
 * sub-job and its CnfSubJob.ini when OK succeeds, when OK is refused and when the frame closes the
 * dialog.
 */
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "UACADColorBox.h"
#include "UKonf.h"
#include "UKonfDXFDeflectionsF.h"
#include "UObiekty.h"

namespace {

struct DeflectionSetup {
  DeflectionSetup() {
    // Members are built before this body runs, so the temporary program folder and the recorded
    // message UI already exist when the sub-job is created.
    InitCoreGlobals();
    TClient c;
    c.Path = (fs::path(Konf.ObjectsDir) / "C").string();
    MngOb.CreateClient(c);
    TSubJob s;
    s.Path = c.Path + "/S";
    s.SubJobNumber = "S";
    s.ArrowLenghtIfNotProportional = 9;
    s.CircleRadius = 0.4;
    s.AlarmValue = 3;
    s.FontHeight = 3;
    s.ScaleFactor = 1;
    MngOb.CreateSubJob(s);
    // Reading the jobs back and selecting index 0 makes the sub-job created here the one the
    // dialog loads.
    MngOb.ReadJobs();
    MngOb.SetCurrentSubJob(0);
  }
  // Resets the globals again so this sub-job cannot reach later tests.
  ~DeflectionSetup() { InitCoreGlobals(); }
  // Opens the settings file afresh on each call, so it shows what the dialog last wrote.
  TIniFile Ini() const { return TIniFile(fs::path(MngOb.CurrentSubJob.Path) / "CnfSubJob.ini"); }
  TempProgramFolder prog;
  ScopedMessageUI msg;
};

}  // namespace

TEST(DXFDeflections, ShowsTheCurrentSubJobAndSavesItsFile) {
  DeflectionSetup t;
  // Set before the dialog is built so that show() loads them into the edits, the radio buttons and
  // the colour box.
  MngOb.CurrentSubJob.ScaleFactor = 2.5;
  MngOb.CurrentSubJob.ViewFrom = 3;
  MngOb.CurrentSubJob.AlertColor = "T255";
  MngOb.CurrentSubJob.Surveyor = "kept";
  TKonfDXFDeflectionsF dlg;
  dlg.show();
  EXPECT_EQ(TextOf(&dlg, "ScaleEdit"), "2.5");
  EXPECT_TRUE(Child<QRadioButton>(&dlg, "View3Radio")->isChecked());
  EXPECT_EQ(dlg.AlertColorBox()->DajKolorACI(), "T255");

  SetText(&dlg, "RadiusEdit", "0.25");
  Child<QSpinBox>(&dlg, "RoundToSpin")->setValue(-3);
  Child<QRadioButton>(&dlg, "View1Radio")->click();
  Child<QCheckBox>(&dlg, "MarkAlertCheck")->setChecked(false);
  dlg.DeflectionColorBox()->UstawKolorACI("6");
  // OK checks every edit, stores into MngOb.CurrentSubJob, writes the sub-job's file and hides the
  // dialog.
  Click(&dlg, "OKButton");
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_DOUBLE_EQ(MngOb.CurrentSubJob.CircleRadius, 0.25);
  EXPECT_EQ(MngOb.CurrentSubJob.RoundTo, 0) << "the spin box cannot go below 0";
  EXPECT_EQ(MngOb.CurrentSubJob.ViewFrom, 1);
  TIniFile ini = t.Ini();
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "CircleRadius", ""), "0.25");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "ViewFrom", ""), "1");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "DefelctionColor", ""), "6");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "MarkAlert", ""), "0");
  EXPECT_EQ(ini.ReadString("General", "Surveyor", ""), "kept") << "the whole record is written";
}

// Each case leaves one edit unparsable (x, a comma decimal, empty, nan, trailing text) or not
// above zero (0, -1, -0, a small negative) and expects only that edit's message.
TEST(DXFDeflections, EveryValueMustBeAPositiveNumber) {
  DeflectionSetup t;
  struct Case {
    const char* edit;
    const char* value;
    const char* message;
  } cases[] = {{"LengthEdit", "x", "Enter correct length"},
               {"LengthEdit", "0", "Length should be larger then zero"},
               {"RadiusEdit", "1,5", "Enter correct sphere radius"},
               {"RadiusEdit", "-1", "Sphere radius should be larger then zero"},
               {"AlertEdit", "", "Enter correct alert value"},
               {"AlertEdit", "-0", "Alert value should be larger then zero"},
               {"FontHeightEdit", "nan", "Enter correct font height"},
               {"FontHeightEdit", "-2e-3", "Font height should be larger then zero"},
               {"ScaleEdit", "1e999x", "Enter correct scale factor"},
               {"ScaleEdit", "0", "Scale factor should be larger then zero"}};
  // Snapshot taken before any OK, so the end proves no refused OK wrote to the file.
  const std::string before = ReadText(fs::path(MngOb.CurrentSubJob.Path) / "CnfSubJob.ini");
  TKonfDXFDeflectionsF dlg;
  for (const auto& c : cases) {
    dlg.show();
    SetText(&dlg, c.edit, c.value);
    // Ticked each time: ProportionalArrows staying false shows the refused OK stored no field.
    Child<QCheckBox>(&dlg, "ProportionalCheck")->setChecked(true);
    t.msg.ui.Clear();
    EXPECT_FALSE(dlg.OKButtonClick()) << c.edit << "=" << c.value;
    EXPECT_EQ(t.msg.ui.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(MngOb.CurrentSubJob.ProportionalArrows) << "nothing stored";
    dlg.hide();
  }
  EXPECT_EQ(ReadText(fs::path(MngOb.CurrentSubJob.Path) / "CnfSubJob.ini"), before);
}

TEST(DXFDeflections, ClosingByTheFrameStoresNothing) {
  DeflectionSetup t;
  TKonfDXFDeflectionsF dlg;
  dlg.show();
  SetText(&dlg, "ScaleEdit", "9");
  // Closing by the frame drops the typed 9, so the sub-job keeps the scale factor of 1 set up
  // above.
  dlg.close();
  EXPECT_DOUBLE_EQ(MngOb.CurrentSubJob.ScaleFactor, 1);
  dlg.show();
  EXPECT_EQ(TextOf(&dlg, "ScaleEdit"), "1") << "reloaded from the current sub-job";
}
