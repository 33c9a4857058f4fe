/*
 * Tests shortcut text conversion in both directions, loading and saving the General section of the
 * user's shortcut file, copying the factory file, the TShortcutsF dialog, and the shortcut file
 * shipped with the program. Each shortcut test builds a ShortcutSetup whose fake main window lists
 * seven actions. The dialog shows those actions in a grid sorted by caption. Key presses on the
 * grid set the current row's shortcut, OK applies and saves them, and Cancel drops them. Message
 * boxes are answered from the scripted answers of ScopedMessageUI, and each message shown is
 * recorded.
 */
#include <QTableWidget>
#include <QTest>
#include <set>
#include <gtest/gtest.h>

#include "CommandTable.h"
#include "FileFaults.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "UShortcuts.h"
#include "UShortcutsF.h"

namespace {

// A program folder with a few actions standing for the main window's list.
struct ShortcutSetup {
  // The list holds what the tests need: a design-time Ctrl+O on AFileOpen1, an action with an
  // empty caption, and two actions sharing the caption "Distance".
  ShortcutSetup() {
    main.Add("AFileOpen1", "&Open", QKeySequence("Ctrl+O"));
    main.Add("ACloseActiveWindow", "Close active window");
    main.Add("APrzerwijTool", "");
    main.Add("AConf", "Configuration");
    main.Add("ADistance", "Distance");
    main.Add("Action1", "Distance");
    main.Add("AUndo", "Undo");
  }
  std::string Key(const char* name) {
    // "<absent>" as the default tells a key missing from the file apart from one saved with an
    // empty value.
    return TIniFile(TShortCuts::FileName()).ReadString("General", name, "<absent>");
  }
  // Reads the shortcut the action holds now, as text, rather than what the file says.
  std::string Of(const char* name) { return ShortCutToText(main.Find(name)->shortcut()); }
  TempProgramFolder prog;
  FakeMainWindow main;
  ScopedMessageUI msg;
};

// Grid rows as "caption=shortcut".
std::vector<std::string> Rows(QTableWidget* grid) {
  std::vector<std::string> rows;
  for (int r = 0; r < grid->rowCount(); ++r)
    rows.push_back(grid->item(r, 0)->text().toStdString() + "=" + grid->item(r, 1)->text().toStdString());
  return rows;
}

void SelectRow(QTableWidget* grid, const std::string& caption) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->item(r, 0)->text().toStdString() == caption) {
      grid->setCurrentCell(r, 0);
      return;
    }
  // A caption not found in the grid fails the test instead of leaving the current row where it
  // was.
  ADD_FAILURE() << caption;
}

}  // namespace

// Each case is checked both ways. The text puts Shift before Ctrl before Alt, so Alt+Shift+F2 is
// written "Shift+Alt+F2".
TEST(ShortcutText, NamesRoundTrip) {
  struct Case {
    QKeyCombination key;
    const char* text;
  } cases[] = {{Qt::CTRL | Qt::Key_O, "Ctrl+O"},
               {Qt::SHIFT | Qt::CTRL | Qt::Key_S, "Shift+Ctrl+S"},
               {Qt::ALT | Qt::SHIFT | Qt::Key_F2, "Shift+Alt+F2"},
               {QKeyCombination(Qt::Key_F9), "F9"},
               {QKeyCombination(Qt::Key_Escape), "Esc"},
               {QKeyCombination(Qt::Key_Return), "Enter"},
               {QKeyCombination(Qt::Key_Tab), "Tab"},
               {Qt::CTRL | Qt::Key_Space, "Ctrl+Space"},
               {QKeyCombination(Qt::Key_Backspace), "BkSp"},
               {Qt::CTRL | Qt::Key_Insert, "Ctrl+Ins"},
               {QKeyCombination(Qt::Key_Delete), "Del"},
               {QKeyCombination(Qt::Key_PageUp), "PgUp"},
               {QKeyCombination(Qt::Key_PageDown), "PgDn"},
               {Qt::ALT | Qt::Key_Left, "Alt+Left"},
               {QKeyCombination(Qt::Key_S), "S"},
               {Qt::CTRL | Qt::Key_7, "Ctrl+7"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutToText(c.key), c.text);
    EXPECT_EQ(TextToShortCut(c.text), QKeySequence(c.key)) << c.text;
  }
  // These go one way only. Keypad 5 prints as "5", keypad Enter as "Enter", and Shift+Backtab as
  // "Shift+Tab". Parsing ignores case and the order of modifiers.
  EXPECT_EQ(ShortCutToText(QKeyCombination(Qt::KeypadModifier, Qt::Key_5)), "5") << "keypad digits as digits";
  EXPECT_EQ(ShortCutToText(QKeyCombination(Qt::Key_Enter)), "Enter");
  EXPECT_EQ(ShortCutToText(QKeyCombination(Qt::SHIFT, Qt::Key_Backtab)), "Shift+Tab");
  EXPECT_EQ(TextToShortCut("ctrl+o"), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(TextToShortCut("Ctrl+Shift+S"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(ShortCutToText(QKeySequence()), "");
}

TEST(ShortcutText, TextThatNamesNoShortcutIsNone) {
  // All of these parse to an empty sequence: empty text, a missing key, unknown names,
  // out-of-range function keys, a two-chord sequence, Meta, and a lone modifier.
  for (const char* bad : {"", "Ctrl+", "Ctrl+Shift+", "Nonsense", "F0", "F99", "Ctrl+O,Ctrl+P", "Meta+X", "Shift"})
    EXPECT_TRUE(TextToShortCut(bad).isEmpty()) << bad;
}

TEST(Shortcuts, LoadingTakesTheFileAndKeepsEscOnClose) {
  ShortcutSetup s;
  // ACloseActiveWindow is set to F5 and AUndo to unparseable text. After loading, close still has
  // Esc, AUndo has nothing, and AFileOpen1 loses its Ctrl+O because the file does not list it.
  WriteText(TShortCuts::FileName(), "[General]\nACloseActiveWindow=F5\nAConf=Shift+Ctrl+K\nAUndo=bogus\n");
  ShortCuts.LoadFromFile();
  EXPECT_EQ(s.Of("ACloseActiveWindow"), "Esc");
  EXPECT_EQ(s.Of("AConf"), "Shift+Ctrl+K");
  EXPECT_EQ(s.Of("AFileOpen1"), "") << "missing from the file: the design shortcut is gone";
  EXPECT_EQ(s.Of("AUndo"), "");

  // With no file at all, loading clears every shortcut except close's Esc.
  std::filesystem::remove(TShortCuts::FileName());
  ShortCuts.LoadFromFile();
  EXPECT_EQ(s.Of("AConf"), "");
  EXPECT_EQ(s.Of("ACloseActiveWindow"), "Esc");
}

TEST(Shortcuts, SavingWritesEveryActionInListOrder) {
  ShortcutSetup s;
  s.main.Find("AConf")->setShortcut(QKeySequence(Qt::Key_F9));
  // Every action is written, the captionless one included, in list order. Actions without a
  // shortcut get an empty value.
  ShortCuts.SaveToFile();
  TIniFile ini(TShortCuts::FileName());
  std::vector<std::string> expected = {"AFileOpen1", "ACloseActiveWindow", "APrzerwijTool", "AConf",
                                       "ADistance",  "Action1",            "AUndo"};
  EXPECT_EQ(ini.ReadSection("General"), expected);
  EXPECT_EQ(s.Key("AFileOpen1"), "Ctrl+O");
  EXPECT_EQ(s.Key("AConf"), "F9");
  EXPECT_EQ(s.Key("AUndo"), "");
}

TEST(Shortcuts, FactoryFileIsCopiedOnlyWhenTheUserHasNone) {
  ShortcutSetup s;
  std::filesystem::create_directories(s.prog / "DefaultConf");
  WriteText(s.prog / "DefaultConf" / "Shortcuts.ini", "[General]\nAConf=F2\n");
  // With a factory file and no user file the copy happens. Once the user has a file of their own,
  // a second call leaves F3 in place.
  TShortCuts::CopyDefaultIfMissing();
  EXPECT_EQ(s.Key("AConf"), "F2");
  WriteText(TShortCuts::FileName(), "[General]\nAConf=F3\n");
  TShortCuts::CopyDefaultIfMissing();
  EXPECT_EQ(s.Key("AConf"), "F3");
}

TEST(ShortcutsDialog, RowsAreSortedCaptionsWithTheirShortcuts) {
  ShortcutSetup s;
  TShortcutsF dlg;
  dlg.open();
  auto* grid = Child<QTableWidget>(&dlg, "Grid");
  // Seven actions give six rows. APrzerwijTool has no caption and so no row, each "Distance"
  // action gets its own row, and "&Open" shows as "Open".
  std::vector<std::string> expected = {"Close active window=", "Configuration=", "Distance=", "Distance=",
                                       "Open=Ctrl+O", "Undo="};
  EXPECT_EQ(Rows(grid), expected) << "no row for the action without caption";
  dlg.reject();
}

TEST(ShortcutsDialog, PressedKeysBecomeShortcutsAndOkSavesThem) {
  ShortcutSetup s;
  TShortcutsF dlg;
  dlg.open();
  auto* grid = Child<QTableWidget>(&dlg, "Grid");
  SelectRow(grid, "Configuration");
  // Shift+Ctrl+K pressed on the Configuration row becomes that action's shortcut.
  QTest::keyClick(grid, Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier);
  SelectRow(grid, "Undo");
  QTest::keyClick(grid, Qt::Key_Escape);
  EXPECT_TRUE(dlg.isVisible()) << "Esc is assigned, not a cancel";
  SelectRow(grid, "Close active window");
  QTest::keyClick(grid, Qt::Key_Tab);
  SelectRow(grid, "Open");
  // Delete clears Open's Ctrl+O. A lone Shift is ignored, and Down only moves the current row from
  // 4 to 5 without setting anything.
  QTest::keyClick(grid, Qt::Key_Delete);
  QTest::keyClick(grid, Qt::Key_Shift);
  QTest::keyClick(grid, Qt::Key_Down);  // moves only
  EXPECT_EQ(grid->currentRow(), 5);
  EXPECT_EQ(grid->item(4, 1)->text().toStdString(), "");

  // Two rows with one caption: the lower row wins for both actions.
  grid->setCurrentCell(2, 0);
  // F7 goes on the upper "Distance" row (row 2) and F8 on the lower one (row 3).
  QTest::keyClick(grid, Qt::Key_F7);
  grid->setCurrentCell(3, 0);
  QTest::keyClick(grid, Qt::Key_F8);

  // APrzerwijTool has no grid row, so the dialog never edits it. The Esc set here must survive OK
  // even though Undo is now given Esc too.
  s.main.Find("APrzerwijTool")->setShortcut(QKeySequence(Qt::Key_Escape));
  // OKButtonClick returns true when saving succeeds, and the dialog closes.
  ASSERT_TRUE(dlg.OKButtonClick());
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(s.Of("AConf"), "Shift+Ctrl+K");
  EXPECT_EQ(s.Of("AUndo"), "Esc");
  EXPECT_EQ(s.Of("ACloseActiveWindow"), "Tab");
  EXPECT_EQ(s.Of("ADistance"), "F8");
  EXPECT_EQ(s.Of("Action1"), "F8");
  EXPECT_EQ(s.Of("APrzerwijTool"), "Esc") << "Esc keeps cancelling pick mode";
  // These file checks show that OK saves as well as applies: Open is written with an empty value.
  EXPECT_EQ(s.Key("AFileOpen1"), "");
  EXPECT_EQ(s.Key("AConf"), "Shift+Ctrl+K");
  EXPECT_EQ(s.Key("ADistance"), "F8");
}

TEST(ShortcutsDialog, CancelDiscardsTheGrid) {
  ShortcutSetup s;
  TShortcutsF dlg;
  dlg.open();
  auto* grid = Child<QTableWidget>(&dlg, "Grid");
  SelectRow(grid, "Undo");
  QTest::keyClick(grid, Qt::Key_U, Qt::ControlModifier);
  // Cancel neither applies the grid's Ctrl+U nor creates a shortcut file.
  Click(&dlg, "CancelButton");
  EXPECT_EQ(s.Of("AUndo"), "");
  EXPECT_FALSE(std::filesystem::exists(TShortCuts::FileName()));
}

TEST(ShortcutsDialog, BackToDefaultAppliesTheFactoryFileAtOnce) {
  ShortcutSetup s;
  std::filesystem::create_directories(s.prog / "DefaultConf");
  WriteText(s.prog / "DefaultConf" / "Shortcuts.ini", "[General]\nAUndo=Ctrl+Z\nAPrzerwijTool=\n");
  WriteText(TShortCuts::FileName(), "[General]\nAUndo=F4\nAConf=F6\n");
  s.main.Find("APrzerwijTool")->setShortcut(QKeySequence(Qt::Key_Escape));
  TShortcutsF dlg;
  dlg.open();

  // A No answer leaves the user's file as it was.
  s.msg.ui.answers = {mrNo};
  Click(&dlg, "DefaultButton");
  EXPECT_EQ(s.Key("AUndo"), "F4");

  s.msg.ui.answers = {mrYes};
  // Yes copies the factory file over the user's file and loads it at once. AConf, absent from the
  // factory file, loses its F6, and the grid is rebuilt with Undo as its last row.
  Click(&dlg, "DefaultButton");
  EXPECT_EQ(s.msg.ui.shown.back().text, "Back to default settings?");
  EXPECT_EQ(s.Key("AUndo"), "Ctrl+Z");
  EXPECT_EQ(s.Of("AUndo"), "Ctrl+Z") << "applied before any OK";
  EXPECT_EQ(s.Of("AConf"), "");
  // APrzerwijTool keeps Esc even though the factory file gives it an empty value.
  EXPECT_EQ(s.Of("APrzerwijTool"), "Esc");
  auto rows = Rows(Child<QTableWidget>(&dlg, "Grid"));
  EXPECT_EQ(rows.back(), "Undo=Ctrl+Z");
  dlg.reject();
}

TEST(ShortcutsDialog, FailedDefaultCopyIsReported) {
  ShortcutSetup s;
  // No DefaultConf folder exists here, so the copy fails and a warning naming the program folder
  // is shown.
  TShortcutsF dlg;
  dlg.open();
  s.msg.ui.answers = {mrYes};
  Click(&dlg, "DefaultButton");
  EXPECT_EQ(s.msg.ui.shown.back().text, "Error copying file " + s.prog.path().string());
  EXPECT_EQ(s.msg.ui.shown.back().type, TMsgDlgType::mtWarning);
  dlg.reject();
}

// The factory file is written as every save is: a copy that fails on the
// way (a full disk) leaves the user's file whole, or absent on a first start.
TEST(ShortcutsDialog, FailedDefaultCopyLeavesTheUsersFileWhole) {
  ShortcutSetup s;
  std::filesystem::create_directories(s.prog / "DefaultConf");
  WriteText(s.prog / "DefaultConf" / "Shortcuts.ini", "[General]\nAUndo=Ctrl+Z\n");
  {
    // While full is in scope the first-start copy fails and leaves no user file behind.
    ScopedFullDisk full;
    TShortCuts::CopyDefaultIfMissing();
  }
  EXPECT_FALSE(std::filesystem::exists(TShortCuts::FileName())) << "the next start copies it again";
  WriteText(TShortCuts::FileName(), "[General]\nAUndo=F4\n");
  TShortcutsF dlg;
  dlg.open();
  s.msg.ui.answers = {mrYes};
  {
    ScopedFullDisk full;
    // With a user file present, the failing copy reports the error and leaves that file's contents
    // unchanged.
    Click(&dlg, "DefaultButton");
  }
  EXPECT_EQ(s.msg.ui.shown.back().text, "Error copying file " + s.prog.path().string());
  EXPECT_EQ(ReadText(TShortCuts::FileName()), "[General]\nAUndo=F4\n");
  dlg.reject();
}

TEST(ShortcutsDialog, FailedSaveKeepsTheDialogOpen) {
  ShortcutSetup s;
  // Without the CONFIGURATION folder the save fails. OK then returns false, keeps the dialog open,
  // and shows a message starting "Unable to write to ".
  std::filesystem::remove_all(s.prog / "CONFIGURATION");
  TShortcutsF dlg;
  dlg.open();
  EXPECT_FALSE(dlg.OKButtonClick());
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_FALSE(s.msg.ui.shown.empty());
  // rfind with start position 0 checks only whether the text begins with that prefix.
  EXPECT_EQ(s.msg.ui.shown.back().text.rfind("Unable to write to ", 0), 0u) << s.msg.ui.shown.back().text;
  dlg.reject();
}

namespace {
// The shortcut file delivered with the program.
std::filesystem::path FactoryFile() { return std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "data" / "DefaultConf" / "Shortcuts.ini"; }
}  // namespace

TEST(ShortcutsFactoryFile, ListsEveryCommandOnce) {
  TIniFile ini(FactoryFile());
  auto keys = ini.ReadSection("General");
  // Putting the keys in a set and comparing sizes catches any key listed twice.
  std::set<std::string> inFile(keys.begin(), keys.end()), commands;
  EXPECT_EQ(inFile.size(), keys.size()) << "no key twice";
  for (const TCommandDef& def : CommandTable()) commands.insert(def.Name);
  // The file's keys must match the command table's names exactly, with none missing and none
  // extra.
  EXPECT_EQ(inFile, commands);
  EXPECT_EQ(ini.ReadString("General", "ACloseActiveWindow", ""), "Esc");
  EXPECT_EQ(TextToShortCut(ini.ReadString("General", "AFileSave1", "")), QKeySequence(Qt::CTRL | Qt::Key_S));
  for (const std::string& k : keys) {  // Undo's key starts nothing else
    if (k == "AUndo") continue;
    EXPECT_NE(ini.ReadString("General", k, ""), "Ctrl+Z") << k;
  }
}

// A user without a shortcut file of their own gets the factory file, and
// with it Ctrl+Z for Undo.
TEST(ShortcutsFactoryFile, GivesUndoCtrlZ) {
  ShortcutSetup s;
  std::filesystem::create_directories(s.prog / "DefaultConf");
  // The shipped file is copied into the temporary DefaultConf, so CopyDefaultIfMissing and
  // LoadFromFile run against the real data.
  std::filesystem::copy_file(FactoryFile(), s.prog / "DefaultConf" / "Shortcuts.ini");
  TShortCuts::CopyDefaultIfMissing();
  ShortCuts.LoadFromFile();
  EXPECT_EQ(s.main.Find("AUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(s.Of("AFileOpen1"), "Ctrl+O");
}
