#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <map>

#include "ShellFixture.h"
#include "StdDialogs.h"
#include "UInputPointF.h"
#include "UObiekty.h"

namespace {
struct Waiting : IPickRequester {
  void ReceivePoint(const TPktXYZ&) override {}
};
}  // namespace

using CommandEnabling = ShellTest;

// Enabling follows each change as it happens: nothing here runs a command or
// asks the main window to re-evaluate.
TEST_F(CommandEnabling, FollowsDocumentWindowAndPickModeChanges) {
  // Commands of the modules above the shell get a stand-in handler, so that
  // their rule shows.
  main->Handle("AFlangeFitRecalculate", [] {});
  main->Handle("ACircleFit", [] {});
  const std::vector<std::string> actions = {"AFileSave1",  "AUndo",          "AFlangeFitRecalculate", "ASelectAll",
                                            "ACircleFit",  "WindowCascade1", "AFileNew1",             "HelpAbout1"};
  Waiting tool;
  TPointsF* modified = nullptr;
  struct Row {
    const char* state;
    std::function<void()> make;
    std::vector<int> enabled;  // per action above
  };
  const std::vector<Row> rows = {
      {"no window", [] {}, {0, 0, 0, 0, 0, 0, 0, 1}},
      {"empty document", [&] { modified = main->OpenChildWindow(); }, {0, 0, 0, 1, 1, 1, 0, 1}},
      {"modified document", [&] { modified->PlikPTS().StartOperation("TEST"); }, {1, 1, 0, 1, 1, 1, 0, 1}},
      {"document with flanges",
       [&] {
         TPointsF* w = main->OpenChildWindow();
         w->PlikPTS().AddFlange(TFlange{});
         w->RefreshGrid();
       },
       {0, 0, 1, 1, 1, 1, 0, 1}},
      {"pick mode", [&] { main->BeginPickPoint(&tool); }, {0, 0, 1, 1, 1, 1, 0, 1}},
      {"modified window active again", [&] { main->ActivateChildWindow(modified); }, {1, 1, 0, 1, 1, 1, 0, 1}},
  };
  for (const Row& row : rows) {
    row.make();
    for (size_t a = 0; a < actions.size(); ++a)
      EXPECT_EQ(main->Action(actions[a])->isEnabled(), row.enabled[a] != 0) << row.state << ": " << actions[a];
  }
  EXPECT_EQ(modified->StatusText(3), "Choose point (Esc - cancel)");
  EXPECT_EQ(main->Action("AUndo")->toolTip().toStdString(), "Undo: #ID: 0    TEST");
}

TEST_F(CommandEnabling, ToolWindowChangesJobsAndClosedWindows) {
  TPointsF* w = main->OpenChildWindow();
  EXPECT_FALSE(main->Action("AFileSave1")->isEnabled());
  // A point added by the modeless input-point window, outside any command.
  ASSERT_TRUE(main->Execute("AInputPointGlobal"));
  InputPointF->LabeledEdit1->setText("1");
  for (QLineEdit* e : {InputPointF->LabeledEdit3, InputPointF->LabeledEdit4, InputPointF->LabeledEdit5}) e->setText("0");
  InputPointF->BitBtn1->click();
  ASSERT_EQ(w->PlikPTS().Points.size(), 1u);
  EXPECT_TRUE(main->Action("AFileSave1")->isEnabled());
  EXPECT_TRUE(main->Action("AUndo")->isEnabled());

  // The job manager makes a sub-job current: New and Open follow.
  SetModalRunner([](QDialog&) {
    MngOb.CurrentSubJob.FolderName = "S1";
    return 0;
  });
  EXPECT_FALSE(main->Action("AFileNew1")->isEnabled());
  main->Handle("AJobMngF", [] {
    QDialog d;
    ShowModal(d);
  });
  ASSERT_TRUE(main->Execute("AJobMngF"));
  SetModalRunner({});
  EXPECT_TRUE(main->Action("AFileNew1")->isEnabled());

  // The last window closes: every window command is disabled.
  w->PlikPTS().Modified = false;
  main->MdiArea()->closeAllSubWindows();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main->PointWindows().empty());
  EXPECT_FALSE(main->Action("ASelectAll")->isEnabled());
  EXPECT_FALSE(main->Action("AFileSave1")->isEnabled());
}

TEST_F(CommandEnabling, ADisabledCommandNeverRuns) {
  int shown = 0;
  SetModalRunner([&](QDialog&) { return ++shown, 0; });
  main->Action("AChangeCode")->trigger();
  EXPECT_FALSE(main->Execute("AChangeCode"));
  EXPECT_EQ(shown, 0);
  main->OpenChildWindow();
  EXPECT_TRUE(main->Execute("AChangeCode"));
  EXPECT_EQ(shown, 1);
  SetModalRunner({});
}

#include "CommandTable.h"
#include "UOgolne.h"

// Every command the shell provides has its dialog or routine: with every rule
// met, all of them are enabled (commands of the modules above wait for theirs).
TEST_F(CommandEnabling, EveryShellCommandHasItsHandler) {
  MngOb.CurrentSubJob.FolderName = "S1";
  SurveyDir = prog.path().string();
  Konf.ExtensionTS = true;
  TPointsF* w = main->OpenChildWindow();
  w->PlikPTS().StartOperation("TEST");
  for (const TCommandDef& def : CommandTable()) {
    if (def.Module != TModule::Shell) continue;
    EXPECT_TRUE(main->Action(def.Name)->isEnabled()) << def.Name;
  }
  SurveyDir.clear();
}
