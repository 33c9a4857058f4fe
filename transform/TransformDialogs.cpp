/*
 * Helpers the transformation windows share for building named controls, finding the active point
 * window and reporting a computation's outcome.
 */
#include "TransformDialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "MAIN.h"
#include "OrientationWidgets.h"
#include "UPointTransforms.h"
#include "UPointsF.h"

QLineEdit* NamedEdit(QWidget* parent, const char* name, const char* text) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  return e;
}

QGroupBox* PointsChoiceGroup(QWidget* parent, const char* heading, QRadioButton*& All, QRadioButton*& Selected) {
  auto* g = new QGroupBox(heading, parent);
  g->setObjectName("PointsChoice");
  auto* l = new QHBoxLayout(g);
  l->addWidget(All = NamedRadio(g, "AllPoints", "All points in a file"));
  l->addWidget(Selected = NamedRadio(g, "SelectedPoints", "Selected points in a file"));
  // "All points" starts checked.
  All->setChecked(true);
  return g;
}

// Null when there is no main form or it has no active point window.
TPointsF* ActiveWindow() { return MainForm ? MainForm->FindActiveChild() : nullptr; }

bool Finish(TPointsF* Window, const TOpResult& Result) {
  if (!Result.Done) {
    WarningBox(Result.Message);
    return false;
  }
  // The grid is refreshed only after success; a refused result shows its message and returns
  // false.
  Window->RefreshGrid();
  return true;
}
