/*
 * Turns the shell's file-dialog requests into QFileDialog runs, or into calls on whatever
 * IFileDialogs a test has installed. Each Prompt function fills a TFileDialogRequest and hands it
 * to the current implementation, which is the Qt one unless SetFileDialogs replaced it. The Qt
 * implementation turns the pipe-separated filter pairs into Qt's filter list. While the dialog is
 * open, it keeps the default suffix in step with the chosen filter, and it records that filter's
 * 1-based position for LastFilterIndex.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "StdDialogs.h"

namespace {

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> Qt's ";;" filter list.
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Only whole pairs are read; a last name without its pattern is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    // A name without parentheses gets its pattern shown after it, semicolons turned to spaces:
    // "Text|*.txt;*.asc" gives "Text (*.txt *.asc)".
    if (!name.contains('(')) name += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    out << name;
  }
  return out.join(";;");
}

class QtFileDialogs : public IFileDialogs {
 public:
  std::optional<std::string> Run(const TFileDialogRequest& r) override {
    // Reset first so a cancelled run, or a folder run, reports no filter.
    lastFilter_ = 0;
    if (r.kind == "folder") {
      QFileDialog dlg(Parent(r), QString::fromStdString(r.title), QString::fromStdString(r.initialDir));
      dlg.setFileMode(QFileDialog::Directory);
      dlg.setOption(QFileDialog::ShowDirsOnly);
      if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
      return dlg.selectedFiles().first().toStdString();
    }
    // A save dialog accepts a name that does not exist yet; an open dialog accepts only an
    // existing file.
    const QStringList chosen = Choose(r, r.kind == "save" ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first().toStdString();
  }
  std::vector<std::string> RunMany(const TFileDialogRequest& r) override {
    lastFilter_ = 0;
    std::vector<std::string> out;
    for (const QString& f : Choose(r, QFileDialog::ExistingFiles)) out.push_back(f.toStdString());
    return out;
  }
  int LastFilterIndex() const override { return lastFilter_; }

 private:
  // Requests made through the Prompt functions already carry a parent; one given straight to Run
  // may not.
  static QWidget* Parent(const TFileDialogRequest& r) { return r.parent ? r.parent : AskingWindow(); }
  // The open or save dialog of r above its asking window; the chosen files,
  // none when cancelled.
  QStringList Choose(const TFileDialogRequest& r, QFileDialog::FileMode mode) {
    QString dir = QString::fromStdString(r.initialDir);
    // Joining the proposed name to the folder opens the dialog there with the name already filled
    // in.
    if (!r.fileName.empty()) dir += "/" + QString::fromStdString(r.fileName);
    QFileDialog dlg(Parent(r), QString::fromStdString(r.title), dir, QtFilter(r.filter));
    dlg.setAcceptMode(r.kind == "save" ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(mode);
    // The commands ask their own overwrite questions.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(r.defaultExt));
    // A name typed without extension takes the chosen filter's extension,
    // as the filter chooses the file's format where a command offers several.
    const QStringList patterns = QString::fromStdString(r.filter).split('|');
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, &r, patterns](const QString& name) {
      // The i-th Qt filter came from the i-th pair, so its raw pattern sits at 2i+1 in the
      // request's list: choosing a pair whose pattern is "*.DKP" sets the suffix "DKP".
      const qsizetype i = dlg.nameFilters().indexOf(name);
      const QString pattern = i >= 0 && 2 * i + 1 < patterns.size() ? patterns[2 * i + 1] : QString();
      // Only a single plain "*.ext" names one extension; "*.*" or a list of patterns falls back to
      // the request's default.
      if (pattern.startsWith("*.") && pattern.count('*') == 1 && !pattern.contains(';'))
        dlg.setDefaultSuffix(pattern.mid(2));
      else
        dlg.setDefaultSuffix(QString::fromStdString(r.defaultExt));
    });
    if (dlg.exec() != QDialog::Accepted) return {};
    // A selected filter that is not found gives -1 here, which becomes 0, "not known".
    lastFilter_ = static_cast<int>(dlg.nameFilters().indexOf(dlg.selectedNameFilter())) + 1;
    return dlg.selectedFiles();
  }
  int lastFilter_ = 0;
};

QtFileDialogs qtDialogs;
IFileDialogs* current = &qtDialogs;

}  // namespace

void SetFileDialogs(IFileDialogs* dialogs) { current = dialogs ? dialogs : &qtDialogs; }
IFileDialogs& FileDialogs() { return *current; }

std::optional<std::string> PromptOpenFile(const std::string& title, const std::string& dir,
                                          const std::string& filter, const std::string& defaultExt,
                                          QWidget* parent) {
  // A null parent is replaced before the request is built, so an installed test implementation
  // also gets a parent.
  return current->Run({"open", title, dir, "", defaultExt, filter, parent ? parent : AskingWindow()});
}

std::vector<std::string> PromptOpenFiles(const std::string& title, const std::string& dir, const std::string& filter,
                                         const std::string& defaultExt, QWidget* parent) {
  return current->RunMany({"open", title, dir, "", defaultExt, filter, parent ? parent : AskingWindow()});
}

std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& dir,
                                          const std::string& fileName, const std::string& defaultExt,
                                          const std::string& filter, QWidget* parent) {
  return current->Run({"save", title, dir, fileName, defaultExt, filter, parent ? parent : AskingWindow()});
}

std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& dir,
                                          const std::string& fileName, const std::string& defaultExt,
                                          const std::string& filter, int& filterIndex) {
  auto chosen = PromptSaveFile(title, dir, fileName, defaultExt, filter);
  // A cancelled dialog reports filter 0, whatever the implementation last held.
  filterIndex = chosen ? current->LastFilterIndex() : 0;
  return chosen;
}

std::optional<std::string> PromptFolder(const std::string& title, const std::string& dir) {
  return current->Run({"folder", title, dir, "", "", "", AskingWindow()});
}
