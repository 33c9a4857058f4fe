#include "QtDesktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "FileSys.h"

bool TQtDesktop::OpenFolder(const std::string& path) {
  if (!FolderExists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool TQtDesktop::OpenFile(const std::string& path) {
  if (!FileExists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool TQtDesktop::OpenUrl(const std::string& url) {
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https")) return false;
  return QDesktopServices::openUrl(u);
}
