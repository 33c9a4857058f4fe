/*
 * Code-built dialogs share these helpers: the main window's active point window (nullptr without a
 * main window), ASCII upper-casing of an edit, lines joined for a text box, and tool-window flags.
 */
#include "FormParts.h"

#include <QStringList>

#include "MAIN.h"
#include "TextCodec.h"

TPointsF* CurrentPointsWindow() { return MainForm ? MainForm->FindActiveChild() : nullptr; }

void UpperCaseEdit(QLineEdit* edit) {
  const QString upper = Q(UpperAscii(S(edit->text())));
  // Setting the text only when it differs leaves the cursor where the user put it.
  if (upper != edit->text()) edit->setText(upper);
}

QString JoinLines(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& l : lines) text << Q(l);
  return text.join('\n');
}

void SetToolWindow(QWidget* w, const char* name, const char* caption, bool stayOnTop) {
  w->setObjectName(name);
  w->setWindowTitle(caption);
  Qt::WindowFlags flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  w->setWindowFlags(flags);
}
