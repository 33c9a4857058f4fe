#pragma once
// Small pieces the flange dialogs share: labelled number edits read in
// order, and the catalogue's choice lists shown in combo boxes.
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

#include "UFlangeCatalogue.h"
#include "UPunkty.h"

class QComboBox;
class QFormLayout;
class QGridLayout;
class TPointsF;
class QLabel;
class QLineEdit;
class QWidget;

// A line edit named `name` added to the form under `caption`.
QLineEdit* AddNumberEdit(QFormLayout* form, const char* name, const char* caption);

// One edit whose trimmed text must be a number, with its message otherwise.
struct TNumberField {
  QLineEdit* Edit;
  double* Value;
  const char* Message;
};
// Reads the fields in order, storing each number at once; at the first text
// that is not a number shows its message and returns false (the fields
// after it keep their values).
bool ReadNumberFields(std::initializer_list<TNumberField> fields);

// Shows a choice list in a combo box without raising its change signals.
void ShowChoiceList(QComboBox* box, const TChoiceList& list);
// The combo box's current state as a choice list selection.
void TakeChoice(const QComboBox* box, TChoiceList& list);

// The eight values of a flange drawing: Dia, DiaRF, ThcRF, Thc, EndThc,
// NoBolt, DiaBolt, PCD (deflection precision; the bolt count as an integer).
void ShowDimensionLabels(QLabel* const labels[8], const TCatalogueDimensions& d);

// A cell of a point grid: number, code and coordinates, then the residuals
// of a point in use ("---" for one left out).
std::string GridCell(const TPktXYZ& p, int column, const std::function<std::string(int)>& residual);

// A line edit named `name` in the grid at (row, col + 1), its caption left of it.
QLineEdit* AddGridEdit(QGridLayout* g, int row, int col, const char* name, const char* caption, const char* text = "");
// The widget with its object name set (the names tests reach controls by).
template <class T>
T* Named(T* w, const char* name) {
  w->setObjectName(name);
  return w;
}
// Shows or hides a field together with the caption that names it (its buddy).
void ShowWithCaption(QWidget* field, bool shown);

// The point window active now, or null.
TPointsF* ActivePointWindow();
// Radians shown in degrees with 4 decimals.
std::string Degrees4(long double rad);
