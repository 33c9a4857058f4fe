#include "QtDesktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "Dialogs.h"
#include "FileSys.h"

namespace {
// A failed open is told, as any other failure of a command is: without a
// desktop launcher nothing would show that nothing happened.
bool Opened(bool ok, const std::string& target) {
  if (!ok) MessageDlg("Cannot open " + target, TMsgDlgType::mtError, mbOK);
  return ok;
}
}  // namespace

bool TQtDesktop::OpenFolder(const std::string& path) {
  return Opened(FolderExists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))),
                path);
}

bool TQtDesktop::OpenFile(const std::string& path) {
  return Opened(FileExists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))),
                path);
}

bool TQtDesktop::OpenUrl(const std::string& url) {
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  const bool web = u.isValid() && (u.scheme() == "http" || u.scheme() == "https");
  return Opened(web && QDesktopServices::openUrl(u), url);
}
