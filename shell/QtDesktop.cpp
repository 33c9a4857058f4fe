#include "QtDesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "Dialogs.h"
#include "FileSys.h"

namespace {
void TellCannotOpen(const std::string& target) { MessageDlg("Cannot open " + target, TMsgDlgType::mtError, mbOK); }

// A failed open is told, as any other failure of a command is: without a
// desktop opener nothing would show that nothing happened. The opener is
// watched to its end, since it fails after starting when the desktop has no
// program for the target; that is told on the window thread when it comes.
bool Open(const std::string& target, const std::string& argument, const QUrl& url) {
  auto failed = [target](int) {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [target] { TellCannotOpen(target); }, Qt::QueuedConnection);
  };
  // Where the desktop has no opener of its own, the windowing library's
  // launcher is the one left to try.
  const bool started = StartDesktopOpener(argument, failed) || QDesktopServices::openUrl(url);
  if (!started) TellCannotOpen(target);
  return started;
}

bool OpenLocal(const std::string& path, bool exists) {
  if (!exists) {
    TellCannotOpen(path);
    return false;
  }
  // Absolute, so that no name is ever taken for one of the opener's options.
  const std::string absolute = std::filesystem::absolute(path).string();
  return Open(path, absolute, QUrl::fromLocalFile(QString::fromStdString(absolute)));
}
}  // namespace

bool TQtDesktop::OpenFolder(const std::string& path) { return OpenLocal(path, FolderExists(path)); }

bool TQtDesktop::OpenFile(const std::string& path) { return OpenLocal(path, FileExists(path)); }

bool TQtDesktop::OpenUrl(const std::string& url) {
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!(u.isValid() && (u.scheme() == "http" || u.scheme() == "https"))) {
    TellCannotOpen(url);
    return false;
  }
  // The address as the library encodes it: one argument, never an option.
  return Open(url, u.toString(QUrl::FullyEncoded).toStdString(), u);
}
