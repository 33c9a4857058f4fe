#pragma once
// Open, save and folder dialogs behind an interface: the shell installs the
// Qt dialogs, tests install their own.
#include <optional>
#include <string>
#include <vector>

class QWidget;

struct TFileDialogRequest {
  std::string kind;        // "open", "save" or "folder"
  std::string title;
  std::string initialDir;
  std::string fileName;    // proposed name
  std::string defaultExt;  // without the dot, e.g. "DKP"
  std::string filter;      // "Name (*.ext)|*.ext|..." pairs
  QWidget* parent = nullptr;  // the window that asks; the dialog opens above it
};

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // The chosen path, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> Run(const TFileDialogRequest& request) = 0;
  // An open dialog in which several files can be chosen at once; none when
  // it was cancelled.
  virtual std::vector<std::string> RunMany(const TFileDialogRequest& request) = 0;
  // The filter (1 for the first of the request's pairs) under which the last
  // run's file was chosen; 0 when it is not known.
  virtual int LastFilterIndex() const { return 0; }
};

// nullptr restores the Qt dialogs.
void SetFileDialogs(IFileDialogs* dialogs);
IFileDialogs& FileDialogs();

std::optional<std::string> PromptOpenFile(const std::string& title, const std::string& dir,
                                          const std::string& filter, const std::string& defaultExt = "",
                                          QWidget* parent = nullptr);
std::vector<std::string> PromptOpenFiles(const std::string& title, const std::string& dir, const std::string& filter,
                                         const std::string& defaultExt, QWidget* parent = nullptr);
std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& dir,
                                          const std::string& fileName, const std::string& defaultExt,
                                          const std::string& filter, QWidget* parent = nullptr);
// PromptSaveFile that also gives the chosen filter (LastFilterIndex).
std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& dir,
                                          const std::string& fileName, const std::string& defaultExt,
                                          const std::string& filter, int& filterIndex);
std::optional<std::string> PromptFolder(const std::string& title, const std::string& dir);
