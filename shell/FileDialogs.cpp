#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> Qt's ";;" filter list.
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    if (!name.contains('(')) name += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    out << name;
  }
  return out.join(";;");
}

class QtFileDialogs : public IFileDialogs {
 public:
  std::optional<std::string> Run(const TFileDialogRequest& r) override {
    QString title = QString::fromStdString(r.title);
    QString dir = QString::fromStdString(r.initialDir);
    if (!r.fileName.empty()) dir += "/" + QString::fromStdString(r.fileName);
    QString chosen;
    if (r.kind == "folder") {
      chosen = QFileDialog::getExistingDirectory(nullptr, title, dir);
    } else {
      QFileDialog dlg(nullptr, title, dir, QtFilter(r.filter));
      dlg.setAcceptMode(r.kind == "save" ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
      dlg.setFileMode(r.kind == "save" ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
      // The commands ask their own overwrite questions.
      dlg.setOption(QFileDialog::DontConfirmOverwrite);
      if (!r.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(r.defaultExt));
      if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) chosen = dlg.selectedFiles().first();
    }
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
  }
};

QtFileDialogs qtDialogs;
IFileDialogs* current = &qtDialogs;

}  // namespace

void SetFileDialogs(IFileDialogs* dialogs) { current = dialogs ? dialogs : &qtDialogs; }
IFileDialogs& FileDialogs() { return *current; }

std::optional<std::string> PromptOpenFile(const std::string& title, const std::string& dir,
                                          const std::string& filter, const std::string& defaultExt) {
  return current->Run({"open", title, dir, "", defaultExt, filter});
}

std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& dir,
                                          const std::string& fileName, const std::string& defaultExt,
                                          const std::string& filter) {
  return current->Run({"save", title, dir, fileName, defaultExt, filter});
}

std::optional<std::string> PromptFolder(const std::string& title, const std::string& dir) {
  return current->Run({"folder", title, dir, "", "", ""});
}
