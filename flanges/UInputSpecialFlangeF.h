#pragma once
// Dimensions of a flange the catalogue does not hold, typed by the user.
// Opened modally by the flange-fit and design-flange dialogs.
#include <QDialog>

#include "UFlangeCatalogue.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QPushButton;

class TInputSpecialFlangeF : public QDialog {
  Q_OBJECT
 public:
  explicit TInputSpecialFlangeF(QWidget* parent = nullptr);
  ~TInputSpecialFlangeF() override;

  // The result, read by the caller after OK; kept between uses.
  double Dia = 0, DiaRF = 0, ThcRF = 0, ThcExcRF = 0, PCD = 0, DiaBolt = 0;
  int NoBolt = 0;

  // The typed flange as catalogue dimensions (end thickness = thickness,
  // no script text).
  TCatalogueDimensions Dimensions() const;

  // Flat face: the raised-face edits are not used.
  void FaceChange();
  // Checks the edits in screen order; closes with OK only when all are numbers.
  void OKButtonClick();

  QComboBox* FaceCombo;
  QLineEdit *DiaEdit, *DiaRFEdit, *ThcRFEdit, *ThcExcRFEdit, *PCDEdit, *DiaBoltEdit;
  QSpinBox* NoBoltSpin;
  QPushButton *OKButton, *CancelButton;
};

extern TInputSpecialFlangeF* InputSpecialFlangeF;
