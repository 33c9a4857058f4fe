#pragma once
// Small builders for dialogs laid out in code: a caption above an edit, and
// buttons, each named as the form names its controls so tests reach them.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "QtText.h"

class TPointsF;
class TPlikPTS;

// An edit with its caption above it, placed in the grid at (row, col) and
// (row + 1, col).
inline QLineEdit* AddLabeledEdit(QGridLayout* grid, int row, int col, const char* name, const char* caption) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  auto* label = new QLabel(caption);
  label->setBuddy(edit);
  grid->addWidget(label, row, col);
  grid->addWidget(edit, row + 1, col);
  return edit;
}

inline QPushButton* NamedButton(const char* name, const char* caption, QWidget* parent = nullptr) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

inline QRadioButton* NamedRadio(const char* name, const char* caption) {
  auto* b = new QRadioButton(caption);
  b->setObjectName(name);
  return b;
}

inline QLabel* NamedLabel(const char* name, const char* caption) {
  auto* l = new QLabel(caption);
  l->setObjectName(name);
  return l;
}

// A small-caption tool window: its object name, caption and whether it stays
// above the other windows.
void SetToolWindow(QWidget* w, const char* name, const char* caption, bool stayOnTop);

// The current point window of the main window, or nullptr.
TPointsF* CurrentPointsWindow();

// Upper-cases an edit's text (ASCII letters) in place.
void UpperCaseEdit(QLineEdit* edit);

// Lines for a multi-line text box.
QString JoinLines(const std::vector<std::string>& lines);
