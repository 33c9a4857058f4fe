#pragma once
// Conversions at the edge between our UTF-8 strings and Qt's text.
#include <QLineEdit>
#include <QString>
#include <string>

#include "NumText.h"
#include "TextCodec.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }
inline std::string Trimmed(const QString& s) { return s.trimmed().toStdString(); }
// The text of a one-line edit as it is stored (SingleLine): a pasted line
// break, which the edit shows as a blank, becomes that blank.
inline QString OneLine(const QLineEdit* e) { return Q(SingleLine(S(e->text()))); }

// Numbers typed by the user: "." only, whatever the locale.
inline bool ReadFloatEdit(const QLineEdit* e, double& out) { return ParseFloat(S(e->text()), out); }
inline bool ReadFloatEdit(const QLineEdit* e, long double& out) { return ParseFloat(S(e->text()), out); }
inline bool ReadIntEdit(const QLineEdit* e, int& out) { return ParseInt(S(e->text()), out); }
