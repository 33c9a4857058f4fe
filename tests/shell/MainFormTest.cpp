/*
 * Tests the main window through the ShellTest fixture: child point windows and their captions,
 * commands run by action name, pick mode, the title, closing with modified documents, window
 * arrangement and placement, tool bars, font sizes, and errors escaping handlers. Commands go
 * through main->Execute, which returns false for a disabled action. Messages go to msgs, which
 * records each text shown and answers questions from its answers list in order. SetModalRunner
 * replaces the running of a modal dialog with a callback that returns its result. Two Startup
 * tests check the program-folder access probe and the runtime folder without the fixture.
 */
#include <QAction>
#include <QFontMetrics>
#include <QPlainTextEdit>

#include "MainWindowHost.h"
#include "ShellFixture.h"
#include "Startup.h"
#include "UCompanySetup.h"
#include "UObiekty.h"

using MainWindow = ShellTest;

TEST_F(MainWindow, CurrentWindowAndCaptions) {
  // With no point window open there is no active child; each newly opened window then becomes the
  // active one.
  EXPECT_EQ(main->FindActiveChild(), nullptr);
  TPointsF* a = WindowWith({"1"});
  TPointsF* b = WindowWith({"2"});
  EXPECT_EQ(main->FindActiveChild(), b);
  main->ActivateChildWindow(a);
  EXPECT_EQ(main->FindActiveChild(), a);
  a->setWindowTitle("Same");
  b->setWindowTitle("Same");
  // When two windows share a caption, the one found is the later of them.
  EXPECT_EQ(main->FindChildByCaption("Same"), b) << "the last of equal captions";
  EXPECT_EQ(main->FindChildByCaption("Other"), nullptr);
  // A window whose file is named like a new window's caption is not taken for a new one.
  a->setWindowTitle("Points");
  // A new window differs from a that now carries the caption Points, and three point windows exist
  // afterwards.
  TPointsF* c = main->OpenChildWindow();
  EXPECT_NE(c, a);
  EXPECT_EQ(main->PointWindows().size(), 3u);
}

TEST_F(MainWindow, SelectionAndSortCommandsFollowTheirRules) {
  // With no point window, select-all is disabled and Execute refuses it; ActionList1Update enables
  // it once a window is open.
  EXPECT_FALSE(main->Action("ASelectAll")->isEnabled());
  EXPECT_FALSE(main->Execute("ASelectAll"));
  TPointsF* w = WindowWith({"10", "9"});
  main->ActionList1Update();
  EXPECT_TRUE(main->Action("ASelectAll")->isEnabled());
  EXPECT_TRUE(main->Execute("ASelectAll"));
  EXPECT_EQ(w->StatusText(0), "Selected points: 2");
  // AOrderABC sets SortMode 1, checks its action and sorts by text, so "10" comes before "9"
  // because '1' sorts before '9'.
  main->Execute("AOrderABC");
  EXPECT_EQ(w->SortMode, 1);
  EXPECT_TRUE(main->Action("AOrderABC")->isChecked());
  EXPECT_EQ(w->Grid()->model()->index(0, 1).data().toString(), "10");
  main->Execute("AOrderChange");
  EXPECT_EQ(w->SortMode, 2);
  // AFilterSelected turns on filtering limited to the selected points; ATurnONFiltering then turns
  // filtering off.
  main->Execute("AFilterSelected");
  EXPECT_TRUE(w->Filter.Filtering && w->Filter.FilterSelected);
  main->Execute("ATurnONFiltering");
  EXPECT_FALSE(w->Filter.Filtering);
}

TEST_F(MainWindow, PickModeEndsOnCommandsThatPrepareButNotOnSelection) {
  struct Tool : IPickRequester {
    int calls = 0;
    void ReceivePoint(const TPktXYZ&) override { ++calls; }
  } tool;
  // Without a point window BeginPickPoint does nothing.
  main->BeginPickPoint(&tool);
  EXPECT_FALSE(main->PickMode) << "no point window: nothing happens";
  TPointsF* w = WindowWith({"1"});
  main->BeginPickPoint(&tool);
  EXPECT_TRUE(main->PickMode);
  // Select-all does not end pick mode, and status part 3 keeps the prompt.
  main->Execute("ASelectAll");
  EXPECT_TRUE(main->PickMode);
  EXPECT_EQ(w->StatusText(3), "Choose point (Esc - cancel)");
  // APrzerwijTool ends pick mode, clears the requester and the prompt, and delivers no point.
  main->Execute("APrzerwijTool");
  EXPECT_FALSE(main->PickMode);
  EXPECT_EQ(main->PickRequester, nullptr);
  EXPECT_EQ(w->StatusText(3), "");
  EXPECT_EQ(tool.calls, 0);
}

TEST_F(MainWindow, TitleAfterTheJobManager) {
  // The company file adds the company name and version to the title, and ExtensionTS adds a marker
  // at its end.
  WriteText(prog / "CONFIGURATION" / "CompanySetup.ini", "[General]\nCompanyName=ACME\nVersion=2\n");
  CompanySetup.Load();
  Konf.ExtensionTS = true;
  main->FormShow();
  EXPECT_EQ(main->windowTitle().toStdString(), "MERIDEX ver. 1.66c Customized for ACME 2  EXTENSION_TS");
  MngOb.CurrentClient.FolderName = "C1";
  MngOb.CurrentSubJob.FolderName = "S1";
  // After the job manager, the title ends with the client and sub-job folders in brackets in place
  // of the marker.
  main->SetTitleAfterJobManager();
  EXPECT_EQ(main->windowTitle().toStdString(), "MERIDEX ver. 1.66c Customized for ACME 2 [C1-S1]");
  // An empty company setup drops the company part of the title.
  CompanySetup = TCompanySetup();
  main->SetTitleAfterJobManager();
  EXPECT_EQ(main->windowTitle().toStdString(), "MERIDEX ver. 1.66c [C1-S1]");
}

TEST_F(MainWindow, ClosingAsksEveryModifiedWindow) {
  TPointsF* a = WindowWith({"1"});
  // A log line marks the document modified, so closing asks about it. Cancel keeps the main window
  // and its point window; No closes without saving.
  a->PlikPTS().AddLogLine("x");
  msgs.ui.answers = {mrCancel};
  EXPECT_FALSE(main->close());
  EXPECT_EQ(main->PointWindows().size(), 1u);
  msgs.ui.answers = {mrNo};
  EXPECT_TRUE(main->close());
}

TEST(Startup, AccessTestNeedsAWritableProgramFolder) {
  TempProgramFolder prog;
  ScopedMessageUI msgs;
  // The probe file is removed after a successful test.
  EXPECT_TRUE(RunAccessTest());
  EXPECT_FALSE(FileExists(prog / "~AccessTest")) << "the probe leaves nothing behind";
  std::filesystem::create_directory(prog / "~AccessTest");  // cannot be opened as a file, even by root
  EXPECT_FALSE(RunAccessTest());
  // The message names the program folder.
  EXPECT_EQ(msgs.ui.Texts(),
            (std::vector<std::string>{"It seems that MERIDEX doesn't has right for full access to " +
                                      prog.path().string() + " folder.\rAsk your IT administrator to change "
                                                             "privileges of the software."}));
}

#include <QTest>

#include "StdDialogs.h"
#include "UJobMngF.h"

TEST_F(MainWindow, EscEndsPickModeThroughTheFirstActionThatCarriesIt) {
  // The main window is shown and active, so Esc pressed in the grid of a point window ends pick
  // mode.
  main->FormShow();
  main->show();
  QApplication::setActiveWindow(main.get());
  struct Tool : IPickRequester {
    void ReceivePoint(const TPktXYZ&) override {}
  } tool;
  TPointsF* w = WindowWith({"1"});
  main->BeginPickPoint(&tool);
  ASSERT_TRUE(main->PickMode);
  QTest::keyClick(w->Grid(), Qt::Key_Escape);
  EXPECT_FALSE(main->PickMode);
}

TEST_F(MainWindow, JobManagerCommandRebuildsTheTitle) {
  // Creates JobMngF, which the runner checks is the dialog shown. The runner sets the current
  // folders and returns 0 without showing anything.
  CreateProgramWindows(main.get());
  int shown = 0;
  SetModalRunner([&](QDialog& d) {
    ++shown;
    EXPECT_EQ(&d, JobMngF);
    MngOb.CurrentClient.FolderName = "C1";
    MngOb.CurrentSubJob.FolderName = "S1";
    return 0;
  });
  EXPECT_TRUE(main->Execute("AJobMngF"));
  // The runner is removed before the checks, so later dialogs run as usual.
  SetModalRunner({});
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(main->windowTitle().toStdString(), "MERIDEX ver. 1.66c [C1-S1]");
}

#include "USelectPointsF.h"

TEST_F(MainWindow, EscInAToolWindowClosesItAndEndsPickMode) {
  main->FormShow();
  main->show();
  TPointsF* w = WindowWith({"1"});
  // ASelectPoints opens the select-points tool window. Esc in it hides it and ends pick mode, but
  // leaves the point window open.
  ASSERT_TRUE(main->Execute("ASelectPoints"));
  ASSERT_NE(SelectPointsF, nullptr);
  ASSERT_TRUE(SelectPointsF->isVisible());
  struct Tool : IPickRequester {
    void ReceivePoint(const TPktXYZ&) override {}
  } tool;
  main->BeginPickPoint(&tool);
  QApplication::setActiveWindow(SelectPointsF);
  QTest::keyClick(SelectPointsF, Qt::Key_Escape);
  EXPECT_FALSE(SelectPointsF->isVisible());
  EXPECT_FALSE(main->PickMode);
  EXPECT_TRUE(w->isVisible()) << "the point window stays";
}

TEST_F(MainWindow, CancelAtAnyWindowKeepsEveryWindowOpen) {
  TPointsF* a = WindowWith({"1"});
  TPointsF* b = WindowWith({"2"});
  a->PlikPTS().AddLogLine("x");
  b->PlikPTS().AddLogLine("y");
  // Answers go to the windows in order: No for the first, then Cancel for the second stops the
  // whole close and both windows stay.
  msgs.ui.answers = {mrNo, mrCancel};
  EXPECT_FALSE(main->close());
  EXPECT_EQ(main->PointWindows().size(), 2u) << "the window answered No is not lost";
  msgs.ui.answers = {mrNo, mrNo};
  EXPECT_TRUE(main->close());
  // Two windows asked on each of the two closes make four messages.
  EXPECT_EQ(msgs.ui.shown.size(), 4u) << "each window asked once per close";
}

TEST_F(MainWindow, CancelledOperatorNameEndsTheStartWithoutTheJobManager) {
  main->show();
  bool jobManager = false;
  // Closing the main window from the name dialog stands for cancelling it, and FormActivate at the
  // first activation then skips the job manager.
  main->RunYourNameDialog = [this] { main->close(); };
  main->RunJobManager = [&] { jobManager = true; };
  main->FirstActivation = true;
  main->FormActivate();
  EXPECT_FALSE(jobManager);
}

TEST_F(MainWindow, MaximisedAtEveryActivation) {
  main->showNormal();
  // The window is maximised at its first activation, and again when it is restored and then
  // activated after another window.
  QApplication::setActiveWindow(main.get());
  EXPECT_TRUE(main->isMaximized()) << "the first activation";
  main->showNormal();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QApplication::setActiveWindow(main.get());
  EXPECT_TRUE(main->isMaximized()) << "restored, then activated again";
}

TEST_F(MainWindow, PointWindowOpensAtItsClientSizeWithReadableColumns) {
  // A long name and coordinates with three decimals test the column widths. The window is expected
  // to open at 955 x 531, with each of columns 1 to 5 at least 4 pixels wider than its text.
  MngOb.CurrentSubJob.Precision = 3;
  main->show();
  main->resize(1400, 1000);  // a workspace with room for the whole window
  TPointsF* w = main->OpenChildWindow();
  w->PlikPTS().AddPoint(Pt("ABCDEFGHIJKL", 123456789.012, -123456789.012, 1));
  w->RefreshGrid();
  EXPECT_EQ(w->size(), QSize(955, 531));
  QTableView* g = w->Grid();
  const QFontMetrics fm(g->font());
  for (int c = 1; c < 6; ++c) {
    const QString text = g->model()->index(0, c).data().toString();
    EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(text) + 4) << "column " << c << ": " << text.toStdString();
  }
  EXPECT_LE(w->LogPane()->width(), g->width()) << "the log pane is not wider than the grid";
}

TEST_F(MainWindow, FontSizesReachEveryOpenPointWindow) {
  TPointsF* a = WindowWith({"1"});
  TPointsF* b = WindowWith({"2"});
  Konf.FontSize = 15;
  Konf.FontSizeLog = 13;
  // ApplyFontSizes passes the configured grid and log font sizes to every open point window.
  MainWindowHost().ApplyFontSizes();
  for (TPointsF* w : {a, b}) {
    EXPECT_EQ(w->Grid()->font().pointSize(), 15);
    EXPECT_EQ(w->LogPane()->font().pointSize(), 13);
  }
}

#include <QIcon>
#include <QToolBar>

#include "CommandTable.h"

TEST_F(MainWindow, ToolBarsShowThemeIconsWithTheCaptionAsToolTipAndFitTheScreen) {
  // As start-up does; the headless platform knows no icon folders of its own.
  const QStringList paths = QIcon::themeSearchPaths();
  QIcon::setThemeSearchPaths(paths + QStringList{"/usr/share/icons"});
  const QString theme = QIcon::themeName();
  // Sets the icon theme as start-up does; the theme name and search paths are restored at the end.
  UseIconTheme();
  TMainForm form;
  // Arranges the tool bars for a screen 1366 pixels wide.
  form.ArrangeToolBars(1366);
  int row = 0, widest = 0;
  for (const TToolBarDef& def : ToolBarDefs()) {
    QToolBar* bar = form.findChild<QToolBar*>(def.Caption);
    ASSERT_NE(bar, nullptr);
    // A tool bar break starts a new row; the widths on each row are summed to find the widest row.
    if (form.toolBarBreak(bar)) row = 0;
    row += bar->sizeHint().width();
    widest = std::max(widest, row);
  }
  for (const TToolBarDef& bar : ToolBarDefs())
    for (const TToolButtonDef& b : bar.Buttons) {
      QAction* a = form.Action(b.Action);
      EXPECT_FALSE(a->toolTip().isEmpty()) << b.Action;
      const char* icon = ThemeIconName(b.Action);
      // An action has an icon exactly when ThemeIconName gives a non-empty name that the theme
      // has.
      EXPECT_EQ(!a->icon().isNull(), *icon && QIcon::hasThemeIcon(icon)) << b.Action;
    }
  EXPECT_LE(widest, 1366) << "no tool bar row wider than the screen";
  QIcon::setThemeName(theme);
  QIcon::setThemeSearchPaths(paths);
}

#include <sys/stat.h>

TEST(Startup, AMissingRuntimeFolderGetsAPrivateOne) {
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = before ? before : "";
  // Without XDG_RUNTIME_DIR, ProvideRuntimeFolder sets it to a folder owned by the user with mode
  // 0700; a value already set is kept. The variable is restored afterwards.
  unsetenv("XDG_RUNTIME_DIR");
  ProvideRuntimeFolder();
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(dir, nullptr);
  struct stat st {};
  ASSERT_EQ(::lstat(dir, &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "private to the user";
  setenv("XDG_RUNTIME_DIR", "/somewhere/set", 1);
  ProvideRuntimeFolder();
  EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/somewhere/set") << "a set folder is kept";
  if (before)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

#include <QMdiArea>
#include <QMdiSubWindow>

// The three window commands arrange the point windows three ways: side by
// side, stacked, and the minimised ones along the bottom edge.
TEST_F(MainWindow, WindowMenuTilesSideBySideStackedAndArrangesIcons) {
  main->show();
  main->resize(1000, 700);
  std::vector<TPointsF*> open = {WindowWith({"1"}), WindowWith({"2"}), WindowWith({"3"})};
  TPointsF* iconA = WindowWith({"4"});
  TPointsF* iconB = WindowWith({"5"});
  QApplication::processEvents();
  QMdiArea* area = main->MdiArea();
  const QRect client = area->viewport()->rect();
  // Two windows are minimised, so the arrange command has icons to place.
  for (TPointsF* w : {iconA, iconB}) w->parentWidget()->showMinimized();
  auto frame = [](TPointsF* w) { return w->parentWidget()->geometry(); };

  // Vertical tiling places the three open windows side by side at the top, equally high and taller
  // than half the workspace, with the last reaching the right edge.
  ASSERT_TRUE(main->Execute("WindowTileVertical1"));
  for (size_t i = 0; i < open.size(); ++i) {
    const QRect g = frame(open[i]);
    EXPECT_EQ(g.top(), client.top());
    EXPECT_EQ(g.height(), frame(open[0]).height()) << "all equally high";
    EXPECT_GT(g.height(), client.height() / 2);
    if (i > 0) {
      EXPECT_EQ(g.left(), frame(open[i - 1]).right() + 1) << "side by side";
    }
  }
  EXPECT_EQ(frame(open.back()).right(), client.right());

  // Horizontal tiling stacks them at full width, each directly below the previous one and all
  // above the minimised windows.
  ASSERT_TRUE(main->Execute("WindowTileHorizontal1"));
  for (size_t i = 0; i < open.size(); ++i) {
    const QRect g = frame(open[i]);
    EXPECT_EQ(g.left(), client.left());
    EXPECT_EQ(g.width(), client.width()) << "each as wide as the frame";
    if (i > 0) {
      EXPECT_EQ(g.top(), frame(open[i - 1]).bottom() + 1) << "stacked";
    }
  }
  EXPECT_LT(frame(open.back()).bottom(), frame(iconA).top()) << "the icons keep their row";

  // The icons are moved out of place. Arranging puts them along the bottom edge from the left, one
  // after another, and leaves the open windows where they were.
  for (TPointsF* w : {iconA, iconB}) w->parentWidget()->move(300, 100);
  const std::vector<QRect> before = {frame(open[0]), frame(open[1]), frame(open[2])};
  ASSERT_TRUE(main->Execute("WindowArrange1"));
  EXPECT_EQ(frame(iconA).bottom(), client.bottom());
  EXPECT_EQ(frame(iconA).left(), client.left());
  EXPECT_EQ(frame(iconB).bottom(), client.bottom());
  EXPECT_EQ(frame(iconB).left(), frame(iconA).right() + 1);
  EXPECT_EQ((std::vector<QRect>{frame(open[0]), frame(open[1]), frame(open[2])}), before)
      << "open windows stay where they are";
}

// New point windows cascade inside the visible workspace, title bars and
// buttons included, in a small main window as in a large one.
TEST_F(MainWindow, NewPointWindowsOpenInsideTheWorkspace) {
  main->show();
  QMdiArea* area = main->MdiArea();
  // A small and a large main window, each with eight new point windows.
  for (QSize frame : {QSize(700, 500), QSize(1600, 1100)}) {
    area->closeAllSubWindows();
    main->resize(frame);
    QApplication::processEvents();
    const QRect view = area->viewport()->rect();
    std::vector<QRect> opened;
    for (int i = 0; i < 8; ++i) {
      TPointsF* w = WindowWith({"1"});
      QApplication::processEvents();
      const QRect g = w->parentWidget()->geometry();
      // Each window lies within the workspace and opens either one step below the previous one or
      // back at the first position.
      EXPECT_TRUE(view.contains(g)) << frame.width() << ": window " << i << " at " << g.x() << ", " << g.y() << " "
                                    << g.width() << " x " << g.height() << " outside " << view.width() << " x "
                                    << view.height();
      if (!opened.empty()) {
        EXPECT_TRUE(g.topLeft() == opened.front().topLeft() || g.top() > opened.back().top())
            << "one title bar below the last, or back at the top";
      }
      opened.push_back(g);
    }
    EXPECT_GT(opened[1].top(), opened[0].top()) << "the second window cascades";
    // In the large workspace the first window gets the point window's client size plus its frame
    // margins.
    if (frame.width() > 1500) {
      EXPECT_EQ(opened[0].size(), TPointsF::ClientSize.grownBy(main->PointWindows()[0]->parentWidget()->contentsMargins()))
          << "full size where the workspace has room";
    }
  }
}

#include <QDialog>
#include <QScreen>

#include "WorkArea.h"

// A window shown partly off the screen, or larger than its work area, is
// brought inside it, frame and all.
TEST_F(MainWindow, WindowsOpenInsideTheWorkArea) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  // Windows placed off the top left, past the bottom right, and at twice the size of the work area
  // are each brought inside it, frame included.
  const QRect cases[] = {{-500, -400, 300, 200}, {work.right() - 50, work.bottom() - 50, 300, 200},
                         {10, 10, work.width() * 2, work.height() * 2}};
  for (const QRect& at : cases) {
    QDialog d(main.get());
    d.setGeometry(at);
    d.show();
    EXPECT_TRUE(work.contains(FrameOnScreen(d))) << at.x() << ", " << at.y() << " " << at.width() << " x " << at.height();
  }
  // One that nobody placed opens centred on its window, not in a corner.
  main->setGeometry(work);
  main->show();
  QDialog unplaced(main.get());
  unplaced.resize(300, 200);
  unplaced.show();
  EXPECT_EQ(unplaced.geometry().center(), main->geometry().center());
}

#include <QTimer>
#include <stdexcept>

// An error that escapes a handler, of a command pressed by its key or of an
// event of its own, is shown in a message; the program goes on with its
// windows and documents as they were and keeps handling what comes next.
TEST_F(MainWindow, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  main->FormShow();
  main->show();
  QApplication::setActiveWindow(main.get());
  TPointsF* w = WindowWith({"1", "2"});
  // Marked modified so the test can check that the document is untouched after the errors.
  w->PlikPTS().Modified = true;
  // An action on Ctrl+Shift+F12 that throws every time. Each of the two presses runs it, shows its
  // message and leaves the program ready for the next press.
  auto* failing = new QAction(main.get());
  failing->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
  main->addAction(failing);
  int runs = 0;
  QObject::connect(failing, &QAction::triggered, [&runs] {
    ++runs;
    throw std::runtime_error("The command failed.");
  });
  for (int n = 1; n <= 2; ++n) {
    QTest::keyClick(w->Grid(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(runs, n);
    EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>(n, "The command failed."));
  }
  msgs.ui.Clear();
  // An exception thrown from a timer event is shown as well; qWait gives the event loop time to
  // run it.
  QTimer::singleShot(0, main.get(), [] { throw std::logic_error("The event failed."); });
  QTest::qWait(20);
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"The event failed."});

  // The window, the single point window, its two points and its modified flag all remain as they
  // were before the errors.
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->PointWindows(), std::vector<TPointsF*>{w});
  EXPECT_EQ(w->PlikPTS().Points.size(), 2u);
  EXPECT_TRUE(w->PlikPTS().Modified);
}
