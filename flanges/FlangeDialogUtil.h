#pragma once
// Small pieces the flange dialogs share: labelled number edits read in
// order, and the catalogue's choice lists shown in combo boxes.
#include <QString>
#include <initializer_list>
#include <string>

#include "UFlangeCatalogue.h"

class QComboBox;
class QFormLayout;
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
