#pragma once
// Keyboard shortcuts of the main window's commands, kept in
// CONFIGURATION/Shortcuts.ini (section "General", one key per action name,
// the shortcut as text such as "Ctrl+O", "Shift+Ctrl+S" or "F9"; empty for
// none). DefaultConf/Shortcuts.ini is the factory copy.
#include <QKeySequence>
#include <filesystem>
#include <string>

class QAction;

// Action names with fixed rules: the close-window action always takes Esc
// when shortcuts are loaded; the pick-cancel action keeps Esc whatever the
// file or the shortcut dialog say.
inline constexpr const char* kCloseActiveWindowAction = "ACloseActiveWindow";
inline constexpr const char* kPickCancelAction = "APrzerwijTool";

// "Shift+", "Ctrl+" and "Alt+" in this order, then the key's name. Empty for
// no shortcut.
std::string ShortCutToText(const QKeySequence& shortcut);
std::string ShortCutToText(QKeyCombination key);
// Text that names no shortcut gives an empty sequence. Modifier prefixes and
// key names are read without regard to letter case.
QKeySequence TextToShortCut(const std::string& text);

// An action's caption without its first "&".
std::string CaptionOf(const QAction* action);

class TShortCuts {
 public:
  // Writes every action's shortcut under its name (creating the file).
  // Throws EIniFileException when the file cannot be written.
  void SaveToFile();
  // Sets every action's shortcut from the file (a missing key: none); the
  // close-window action always gets Esc.
  void LoadFromFile();
  // Copies the factory file to the user's file when that is missing
  // (first start); a failed copy is ignored.
  static void CopyDefaultIfMissing();
  // Writes the factory file over the user's file (a new file, then a
  // rename); false, with the user's file as it was, when that fails.
  static bool CopyDefault();
  // Gives the pick-cancel action Esc again.
  static void RestorePickCancelShortcut();

  static std::filesystem::path FileName();         // CONFIGURATION/Shortcuts.ini
  static std::filesystem::path DefaultFileName();  // DefaultConf/Shortcuts.ini
};

extern TShortCuts ShortCuts;
