/*
 * Converts shortcuts between Qt key combinations and the text stored in the shortcuts file, and
 * saves and loads every main-window action's shortcut under the action's object name. The
 * conversion works both ways with the same kNames table and the same modifier prefixes, so text
 * written by ShortCutToText reads back to the same key. LoadFromFile and RestorePickCancelShortcut
 * then force Esc onto two named actions, whatever the file holds.
 */
#include "UShortcuts.h"

#include <QAction>
#include <cctype>

#include "FileSys.h"
#include "IniFile.h"
#include "MainWindowHost.h"
#include "NumText.h"
#include "TextCodec.h"
#include "UKonf.h"

TShortCuts ShortCuts;

namespace {

struct KeyName {
  Qt::Key key;
  const char* name;
};

// Names used both when writing and when reading, for keys whose Qt names differ from the file's.
const KeyName kNames[] = {
    {Qt::Key_Escape, "Esc"},    {Qt::Key_Return, "Enter"},   {Qt::Key_Tab, "Tab"},     {Qt::Key_Space, "Space"},
    {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Insert, "Ins"},     {Qt::Key_Delete, "Del"},  {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},       {Qt::Key_PageUp, "PgUp"},    {Qt::Key_PageDown, "PgDn"}, {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},         {Qt::Key_Right, "Right"},    {Qt::Key_Down, "Down"},
};

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  std::string p(prefix);
  // The text must be longer than the prefix, so a bare "Ctrl+" is not stripped to nothing and is
  // instead tried as a key name.
  return s.size() > p.size() && EqualsNoCase(s.substr(0, p.size()), p);
}

}  // namespace

std::string ShortCutToText(QKeyCombination kc) {
  int key = kc.key();
  Qt::KeyboardModifiers mods = kc.keyboardModifiers();
  if (key == 0 || key == Qt::Key_unknown) return "";
  if (key == Qt::Key_Backtab) {  // Qt's name for Shift+Tab
    key = Qt::Key_Tab;
    mods |= Qt::ShiftModifier;
  }
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  std::string name;
  // Qt's codes for A to Z and 0 to 9 equal their ASCII characters, so the code is the name.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    name = std::string(1, static_cast<char>(key));
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
    // The F keys are contiguous codes: Key_F9 gives 9 - 1 + 1, that is "F9".
    name = "F" + std::to_string(key - Qt::Key_F1 + 1);
  } else {
    for (const auto& k : kNames)
      if (k.key == key) name = k.name;
    if (name.empty()) name = QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
  }
  if (name.empty()) return "";
  std::string text;
  if (mods & Qt::ShiftModifier) text += "Shift+";
  if (mods & Qt::ControlModifier) text += "Ctrl+";
  // The order is fixed as Shift, Ctrl, Alt, and a Meta modifier is not written.
  if (mods & Qt::AltModifier) text += "Alt+";
  return text + name;
}

std::string ShortCutToText(const QKeySequence& shortcut) {
  if (shortcut.isEmpty()) return "";
  // Only the first key of a multi-key sequence is kept.
  return ShortCutToText(shortcut[0]);
}

QKeySequence TextToShortCut(const std::string& text) {
  std::string rest = text;
  Qt::KeyboardModifiers mods;
  // The loop repeats until no prefix matches, so prefixes in any order or repeated are taken:
  // "ctrl+shift+a" gives Shift+Ctrl with A.
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, mod] : {std::pair{"Shift+", Qt::ShiftModifier}, std::pair{"Ctrl+", Qt::ControlModifier},
                               std::pair{"Alt+", Qt::AltModifier}})
      if (StartsWithNoCase(rest, prefix)) {
        rest = rest.substr(std::string(prefix).size());
        mods |= mod;
        more = true;
      }
  }
  if (rest.empty()) return {};
  int key = 0;
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    // Upper-casing a letter gives its Qt key code directly.
    key = std::toupper(static_cast<unsigned char>(rest[0]));
  } else if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() <= 3) {
    int n = 0;
    // The digit test on the second character allows "F1" to "F35" only; longer text such as "F100"
    // is too long to get here.
    if (ParseInt(rest.substr(1), n) && n >= 1 && n <= 35 && std::isdigit(static_cast<unsigned char>(rest[1])))
      key = Qt::Key_F1 + n - 1;
  }
  if (!key)
    for (const auto& k : kNames)
      if (EqualsNoCase(rest, k.name)) key = k.key;
  if (!key) {
    // Other keys by the name Qt gives them; a name with modifiers of its own
    // or more than one key is not a key name.
    QKeySequence seq = QKeySequence::fromString(QString::fromStdString(rest), QKeySequence::PortableText);
    if (seq.count() != 1 || seq[0].keyboardModifiers() != Qt::NoModifier || seq[0].key() == Qt::Key_unknown)
      return {};
    key = seq[0].key();
    // A modifier named alone is not a key.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta) return {};
  }
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

std::string CaptionOf(const QAction* action) {
  std::string c = action->text().toStdString();
  size_t amp = c.find('&');
  // Only the first "&" is removed, so "&&" leaves one "&".
  if (amp != std::string::npos) c.erase(amp, 1);
  return c;
}

std::filesystem::path TShortCuts::FileName() { return ResolveNoCase(ConfigurationFolder() / "Shortcuts.ini"); }

std::filesystem::path TShortCuts::DefaultFileName() {
  return ResolveNoCase(ProgramFolder() / "DefaultConf" / "Shortcuts.ini");
}

void TShortCuts::SaveToFile() {
  TIniFile ini(FileName());
  for (QAction* a : MainWindowHost().Actions())
    ini.WriteString("General", a->objectName().toStdString(), ShortCutToText(a->shortcut()));
  ini.UpdateFile();
}

void TShortCuts::LoadFromFile() {
  TIniFile ini(FileName());
  for (QAction* a : MainWindowHost().Actions()) {
    std::string name = a->objectName().toStdString();
    // A missing key reads as "", which TextToShortCut turns into an empty sequence, that is no
    // shortcut.
    a->setShortcut(TextToShortCut(ini.ReadString("General", name, "")));
    if (name == kCloseActiveWindowAction) a->setShortcut(QKeySequence(Qt::Key_Escape));
  }
}

void TShortCuts::CopyDefaultIfMissing() {
  if (!FileExists(FileName())) CopyDefault();
}

bool TShortCuts::CopyDefault() {
  // Written as every save is: a failed copy leaves the user's file whole (or
  // absent), never empty.
  try {
    WriteFileAtomic(FileName(), ReadFileBytes(DefaultFileName()));
    return true;
  } catch (const FileError&) {
    return false;
  }
}

void TShortCuts::RestorePickCancelShortcut() {
  for (QAction* a : MainWindowHost().Actions())
    if (a->objectName() == kPickCancelAction) a->setShortcut(QKeySequence(Qt::Key_Escape));
}
