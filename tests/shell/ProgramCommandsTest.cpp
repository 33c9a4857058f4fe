// The main window as the program builds it, with every module's dialogs:
// each command of the shell and of the fits is there to run.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <typeinfo>

#include "CommandTable.h"
#include "ExchangeModule.h"
#include "FitsModule.h"
#include "FlangesModule.h"
#include "MeasureDialogs.h"
#include "ShellFixture.h"
#include "StdDialogs.h"
#include "Startup.h"
#include "TransformModule.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "WorkArea.h"

namespace {

class ProgramCommands : public ShellTest {
 protected:
  void SetUp() override {
    // The modules main() adds, before any main window is made.
    AddModule(RegisterFitsModule);
    AddModule(RegisterMeasureDialogs);
    AddModule(RegisterFlangesModule);
    AddModule(RegisterExchangeModule);
    AddModule(RegisterTransformModule);
    ShellTest::SetUp();
    CreateProgramWindows(main.get());
  }
  void TearDown() override {
    SurveyDir.clear();
    MngOb.CurrentSubJob.FolderName.clear();
    Konf.ExtensionTS = false;
    ShellTest::TearDown();
  }
  // Every enabling rule met: a sub-job and survey folder are current, the
  // current window's document is modified, can be undone and holds a flange.
  TPointsF* MeetEveryRule() {
    MngOb.CurrentSubJob.FolderName = "S1";
    SurveyDir = prog.path().string();
    Konf.ExtensionTS = true;
    TPointsF* w = WindowWith({"1", "2", "3"});
    w->PlikPTS().AddFlange(TFlange{});
    w->PlikPTS().StartOperation("TEST");
    w->RefreshGrid();
    return w;
  }
};

}  // namespace

// With every rule met, every command of every module is enabled: each has
// its handler.
TEST_F(ProgramCommands, EveryCommandHasItsHandler) {
  MeetEveryRule();
  for (const TCommandDef& def : CommandTable()) EXPECT_TRUE(main->Action(def.Name)->isEnabled()) << def.Name;
}

namespace {
std::string TypeName(const QObject& o) {
  int status = 0;
  char* n = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
  std::string s = status == 0 ? n : typeid(o).name();
  std::free(n);
  return s;
}
// Commands that end the window or the program rather than open anything.
bool EndsSomething(const std::string& name) {
  return name == "FileExit1" || name == "ACloseActiveWindow" || name == "AFileClose1";
}
}  // namespace

// Each command with a dialog opens that dialog (modal or tool window), on a
// window with points and on an empty one with no current row, without a crash.
TEST_F(ProgramCommands, EachCommandOpensItsDialog) {
  std::vector<std::string> modal;
  SetModalRunner([&](QDialog& d) {
    modal.push_back(TypeName(d));
    return 0;
  });
  for (bool empty : {false, true}) {
    TPointsF* w = MeetEveryRule();
    if (empty) {
      w->PlikPTS().Points.clear();
      w->RefreshGrid();
    }
    for (const TCommandDef& def : CommandTable()) {
      if (EndsSomething(def.Name)) continue;
      main->ActivateChildWindow(w);
      modal.clear();
      files.dialogs.requests.clear();
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t != main.get()) t->hide();
      const bool ran = main->Execute(def.Name);
      if (!*def.DialogClass || !ran) continue;
      std::vector<std::string> opened = modal;
      // A command that starts by asking for its file.
      if (!files.dialogs.requests.empty()) opened.push_back(def.DialogClass);
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t != main.get() && t->isVisible()) opened.push_back(TypeName(*t));
      // The edit and delete commands ask nothing of an empty document.
      const bool nothingToEdit = empty && (std::string(def.Name) == "ADeletePoints" ||
                                           std::string(def.Name) == "AEditSinglePoint");
      if (nothingToEdit) continue;
      EXPECT_NE(std::find(opened.begin(), opened.end(), def.DialogClass), opened.end())
          << def.Name << (empty ? " (empty document)" : "") << " opened: " << ::testing::PrintToString(opened);
    }
  }
  SetModalRunner({});
}

#include <QPushButton>

// The "..." of a tool window asks for its file above that window: the file
// dialog is parented to the tool window the user works in.
TEST_F(ProgramCommands, FileDialogsOfToolWindowsAreParentedToThem) {
  MeetEveryRule();
  struct Case {
    const char* command;
    const char* dialogClass;
    const char* button;
  } cases[] = {{"AAbsrot", "TAbsrotF", "BrowseButton"},     {"AExportTXT", "TExportTxtF", "Button1"},
               {"AImportTXT", "TImportTxtF", "Button1"},     {"AGSI_OBS", "TLeicaGSIF", "Button1"},
               {"AGSI_OBS", "TLeicaGSIF", "Button2"},        {"AReadOBS", "TObsbiegDKF", "Button1"},
               {"ASpoolComparision", "TSpoolComparisionF", "BitBtn1"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(main->Execute(c.command)) << c.command;
    QWidget* tool = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && TypeName(*t) == c.dialogClass) tool = t;
    ASSERT_NE(tool, nullptr) << c.command;
    QApplication::setActiveWindow(tool);
    auto* button = tool->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr) << c.dialogClass << " " << c.button;
    files.dialogs.requests.clear();
    button->click();
    ASSERT_FALSE(files.dialogs.requests.empty()) << c.dialogClass << " " << c.button;
    EXPECT_EQ(files.dialogs.requests.back().parent, tool) << c.dialogClass << " " << c.button;
    msgs.ui.Clear();
    tool->hide();
  }
}

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <set>

namespace {
std::string Text(const QRect& r) {
  return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " + std::to_string(r.left()) + ", " +
         std::to_string(r.top());
}
// Within a scroll area a button is reached by scrolling.
bool Scrolled(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}
// The window's frame (with its title bar) lies inside the work area of its
// screen, and each of its shown buttons inside the window, its caption whole.
void ExpectInsideWorkArea(const QWidget& w, const std::string& name) {
  const QRect work = w.screen()->availableGeometry();
  const QRect frame = FrameOnScreen(w);
  EXPECT_TRUE(work.contains(frame)) << name << ": frame " << Text(frame) << " is not inside the work area "
                                    << Text(work);
  for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || Scrolled(b, &w)) continue;
    const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
    const std::string caption = b->text().toStdString();
    EXPECT_TRUE(w.rect().contains(at)) << name << ": button \"" << caption << "\" at " << Text(at)
                                       << " is cut off by the window " << Text(w.rect());
    // A box's caption beside its mark needs all of its width; a button's
    // caption, centred, at least its own.
    const bool box = qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b);
    const int needs = box ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
    EXPECT_GE(b->width(), needs) << name << ": the caption \"" << caption << "\" is cut";
  }
}
bool OwnedBy(const QWidget* w, const QWidget* owner) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p == owner) return true;
  return false;
}
}  // namespace

// On a 1366 x 768 laptop screen (the test's screen is its work area: 1366 x
// 728, less a 40-pixel panel) every dialog of the program, as its command
// opens it and as each window the program creates shows, lies inside the
// work area with every button reachable.
TEST_F(ProgramCommands, EveryDialogFitsALaptopScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->availableGeometry().size(), QSize(1366, 728)) << "the laptop screen of the test's configuration";
  main->setGeometry(screen->availableGeometry());
  main->showMaximized();
  std::set<const QWidget*> walked;
  auto check = [&](QWidget& w) {
    if (!walked.insert(&w).second) return;
    const bool shown = w.isVisible();
    if (!shown) w.show();
    QApplication::processEvents();
    const std::string name = TypeName(w);
    ExpectInsideWorkArea(w, name);
    // Every page of its tabs.
    for (QTabWidget* tabs : w.findChildren<QTabWidget*>()) {
      const int current = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        ExpectInsideWorkArea(w, name + " page " + tabs->tabText(i).toStdString());
      }
      tabs->setCurrentIndex(current);
    }
    if (!shown) w.hide();
  };
  SetModalRunner([&](QDialog& d) {
    d.open();
    check(d);
    d.reject();
    return 0;
  });
  TPointsF* w = MeetEveryRule();
  for (const TCommandDef& def : CommandTable()) {
    if (EndsSomething(def.Name)) continue;
    main->ActivateChildWindow(w);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != main.get()) t->hide();
    main->Execute(def.Name);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != main.get() && t->isVisible()) check(*t);
  }
  // The windows no command opens directly (pickers, special inputs, lists).
  for (QWidget* t : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(t) && OwnedBy(t, main.get())) check(*t);
  SetModalRunner({});
  std::set<std::string> names;
  for (const QWidget* t : walked) names.insert(TypeName(*t));
  for (const char* reached : {"TExportTxtF", "TConfigF", "TAbsrotF", "TInputSpecialFlangeF"})
    EXPECT_TRUE(names.count(reached)) << reached << " was not walked";
}

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

// Captions, legends, titles and tool tips of every window the commands open
// are spelled right (the values of the catalogue's lists are not captions and
// keep their stored spelling).
TEST_F(ProgramCommands, CaptionsAreSpelledRight) {
  static const QRegularExpression wrong(
      R"(\b(automaticaly|neccessary|occurence|cricles?|coorinates|opposit|threat|socked)\b)",
      QRegularExpression::CaseInsensitiveOption);
  std::set<std::string> misspelt;
  std::set<QString> seen;
  auto scan = [&](const QWidget& window) {
    QList<const QWidget*> all{&window};
    for (const QWidget* c : window.findChildren<QWidget*>()) all.push_back(c);
    for (const QWidget* c : all) {
      QStringList texts{c->windowTitle(), c->toolTip()};
      if (auto* l = qobject_cast<const QLabel*>(c)) texts << l->text();
      if (auto* b = qobject_cast<const QAbstractButton*>(c)) texts << b->text();
      if (auto* g = qobject_cast<const QGroupBox*>(c)) texts << g->title();
      if (auto* t = qobject_cast<const QTabWidget*>(c))
        for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
      for (const QString& s : texts) {
        seen.insert(s);
        if (wrong.match(s).hasMatch()) misspelt.insert(TypeName(window) + ": " + s.toStdString());
      }
    }
  };
  SetModalRunner([&](QDialog& d) {
    scan(d);
    return 0;
  });
  TPointsF* w = MeetEveryRule();
  for (const TCommandDef& def : CommandTable()) {
    if (EndsSomething(def.Name)) continue;
    main->ActivateChildWindow(w);
    main->Execute(def.Name);
  }
  for (QWidget* t : QApplication::topLevelWidgets()) scan(*t);
  SetModalRunner({});
  EXPECT_TRUE(misspelt.empty()) << ::testing::PrintToString(misspelt);
  // The windows that carried the old spellings were among those read.
  for (const char* corrected : {"Automatically estimate accuracy of measured points ", "and CIRCLE 2 if necessary)",
                                "Leave first occurrence of point and delete the rest",
                                "Weldneck = WN Thc\nThread = TH Thc\nSocket, SlipON, Lapped = LAP Thc"})
    EXPECT_TRUE(seen.count(corrected)) << corrected;
}

#include <QMessageBox>
#include <QPushButton>

#include "DesktopDoubles.h"
#include "ModalChecks.h"
#include "QtMessageUI.h"

namespace {
// The tool window a command shows: a window that stays on top and works
// beside the main window without blocking it.
QWidget* ShownToolWindow(const QWidget* main) {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t != main && t->isVisible() && StaysOnTop(*t) && !t->isModal()) return t;
  return nullptr;
}
std::set<QWidget*> ShownWindows() {
  std::set<QWidget*> shown;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible()) shown.insert(t);
  return shown;
}
}  // namespace

// On the laptop screen, each button of each tool window that stays on top is
// pressed in turn: every modal window it opens opens above the tool and stays
// above it after a click on the tool; a window it opens to work beside it
// belongs to it and stays on top, so the tool does not cover it either.
TEST_F(ProgramCommands, WindowsOpenedFromToolWindowsStayAboveThem) {
  RecordingDesktop desktop;  // nothing is opened for real
  SetDesktop(&desktop);
  TPointsF* w = MeetEveryRule();
  QWidget* tool = nullptr;
  std::set<std::string> reached;  // "tool > window"
  auto expectAbove = [&](QWidget& modal) {
    const std::string name = TypeName(*tool) + " > " + TypeName(modal);
    reached.insert(name);
    EXPECT_TRUE(OpensAndStaysAbove(modal, *tool)) << name;
  };
  SetModalRunner([&](QDialog& d) {
    d.open();
    if (tool) expectAbove(d);
    d.reject();
    return 0;
  });
  auto showTool = [&](const char* command) {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != main.get()) t->hide();
    main->ActivateChildWindow(w);
    main->Execute(command);
    return ShownToolWindow(main.get());
  };
  for (const TCommandDef& def : CommandTable()) {
    if (EndsSomething(def.Name)) continue;
    QWidget* first = showTool(def.Name);
    if (!first) continue;
    const qsizetype buttons = first->findChildren<QPushButton*>().size();
    for (qsizetype i = 0; i < buttons; ++i) {
      tool = showTool(def.Name);
      ASSERT_NE(tool, nullptr) << def.Name;
      QPushButton* button = tool->findChildren<QPushButton*>().at(i);
      if (!button->isVisible() || !button->isEnabled()) continue;
      const std::set<QWidget*> before = ShownWindows();
      QApplication::setActiveWindow(tool);
      button->click();
      QApplication::processEvents();
      // Modal windows that answer later (open()).
      while (QWidget* modal = QApplication::activeModalWidget()) {
        expectAbove(*modal);
        modal->close();
      }
      for (QWidget* beside : ShownWindows()) {
        if (before.count(beside) || beside == tool) continue;
        const std::string name = TypeName(*tool) + " > " + TypeName(*beside);
        reached.insert(name);
        EXPECT_EQ(KeptOver(*beside), tool->windowHandle()) << name;
        EXPECT_TRUE(StaysOnTop(*beside)) << name;
        beside->hide();
      }
      tool = nullptr;
    }
  }
  SetModalRunner({});
  SetDesktop(nullptr);
  for (const char* expected : {"TFlangeFitF > TInputSpecialFlangeF", "TAddDesignFlangeF > TInputSpecialFlangeF",
                               "THubFitF > TInputSpecialHubF", "THubSingleFitF > TInputSpecialHubF",
                               "TMeanF > TMeanPktF", "TSpoolComparisionF > TKonfDXFDeflectionsF"})
    EXPECT_TRUE(reached.count(expected)) << expected << " was not reached; reached: " << ::testing::PrintToString(reached);
}

#include <QTimer>

// The close question of a modified point window, asked while Plane Fit or Hub
// Set Fit stays on top, opens above the tool and stays above it after a click
// on the tool, keeping the keyboard where the user sees it.
TEST_F(ProgramCommands, TheCloseQuestionStaysAboveAToolWindowClickedMeanwhile) {
  TQtMessageUI qtMessages;
  for (const char* command : {"APlaneFit", "AHubFit"}) {
    SCOPED_TRACE(command);
    TPointsF* w = MeetEveryRule();
    ASSERT_TRUE(main->Execute(command));
    QWidget* tool = ShownToolWindow(main.get());
    ASSERT_NE(tool, nullptr);
    main->ActivateChildWindow(w);
    QApplication::setActiveWindow(main.get());
    std::string asked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll.stop();
      asked = box->text().toStdString();
      EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
      EXPECT_EQ(KeptOver(*box), nullptr) << "the desktop keeps it over every window of the program";
      EXPECT_TRUE(StaysOnTop(*box));
      EXPECT_TRUE(StaysAboveAfterAClickOn(*box, *tool));
      box->button(QMessageBox::Cancel)->click();
    });
    poll.start(10);
    SetMessageUI(&qtMessages);
    main->Execute("AFileClose1");
    SetMessageUI(&msgs.ui);
    EXPECT_EQ(asked, "File " + w->windowTitle().toStdString() + " has changed. Save it?");
    const auto open = main->PointWindows();
    EXPECT_NE(std::find(open.begin(), open.end(), w), open.end()) << "Cancel keeps the window";
    tool->hide();
  }
}

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>

#include "LogView.h"
#include "ShellTestSupport.h"
#include "TextFileDialogs.h"

// On the laptop screen, with four point windows tiled, the window a TXT
// import opens shows both panes and the log's rows from their start; so it
// does narrowed to 644 pixels, narrower than the grid's columns need, and
// maximised again.
TEST_F(ProgramCommands, ANarrowNewWindowShowsTheGridAndTheLogFromItsStart) {
  MngOb.CurrentSubJob.FolderName = "S1";
  MngOb.CurrentSubJob.Precision = 4;
  SurveyDir = prog.path().string();
  main->show();
  QApplication::processEvents();
  for (int i = 1; i <= 4; ++i) {
    TPointsF* tile = WindowWith({"1", "2"});
    tile->PlikPTS().FileName = (prog.path() / ("tile" + std::to_string(i) + ".MRDX")).string();
    tile->RefreshGrid();
  }
  main->Execute("WindowTileVertical1");
  QApplication::processEvents();

  std::string text;
  for (int i = 1; i <= 2000; ++i)
    text += "P" + std::to_string(i) + ";" + std::to_string(5181000 + i) + ".1234;" + std::to_string(3000 + i) +
            ".5678;" + std::to_string(12 + i % 7) + ".0150\n";
  const auto file = prog.path() / "Unit4 piping north rack tie-ins survey 2026-12-14 station 3.txt";
  WriteText(file, text);
  ASSERT_TRUE(main->Execute("AImportTXT"));
  TImportTxtF* dlg = ImportTxtF;
  dlg->Edit1->setText(QString::fromStdString(file.string()));
  dlg->Format.SetItemIndex(3);
  for (int s = 0; s < 5; ++s) dlg->Separators[s]->setChecked(s == 1);
  QApplication::setActiveWindow(dlg);
  Click(dlg, "BitBtn1");
  QApplication::processEvents();
  TPointsF* w = main->FindChildByCaption(file.stem().string());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->PlikPTS().Points.size(), 2000u);
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);

  auto expectBothPanes = [&](const char* when) {
    SCOPED_TRACE(when);
    QApplication::processEvents();
    auto* split = w->findChild<QSplitter*>();
    const QList<int> sizes = split->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_GE(4 * w->LogPane()->width(), w->width()) << "log " << w->LogPane()->width() << " of " << w->width();
    EXPECT_GT(w->Grid()->width(), w->LogPane()->width() / 2);
    EXPECT_TRUE(w->LogPane()->isVisible() && w->Grid()->isVisible());
    EXPECT_EQ(sizes[0], w->Grid()->width());
    EXPECT_EQ(sizes[1], w->LogPane()->width());
    // A row wider than the pane, and the rows shown from their start, the
    // last ones in sight.
    const QScrollBar* h = w->LogPane()->horizontalScrollBar();
    EXPECT_GT(h->maximum(), 0);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(w->LogPane()->TopRow() + w->LogPane()->VisibleRows(), w->LogPane()->RowCount());
  };
  expectBothPanes("as it opens");
  // Narrowed to 644 pixels, as in the room right of two tiled windows.
  sub->resize(sub->width() - w->width() + 644, sub->height());
  QApplication::processEvents();
  ASSERT_EQ(w->width(), 644);
  expectBothPanes("644 pixels wide");
  sub->showMaximized();
  expectBothPanes("maximised");
  EXPECT_EQ(sub->width(), sub->mdiArea()->viewport()->width());
}
