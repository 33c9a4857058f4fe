#pragma once
// "Add Design Flange": a flange entered from the drawing, chosen in the
// catalogue or typed as a special flange, placed at its typed TP and turned
// by its design bearings and deflections.
#include <QDialog>

#include "DesignFlange.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCatalogueBoxes;

class TAddDesignFlangeF : public QDialog {
  Q_OBJECT
 public:
  explicit TAddDesignFlangeF(QWidget* parent = nullptr);
  ~TAddDesignFlangeF() override;

  void FormShow();
  void ResetDialog();
  void ApplyRow();
  void FlangeNoExit();
  void SpecialClick();
  void AddClick();

  TCatalogueBoxes* Lists;
  QLineEdit *ThcEdit, *RFThcEdit, *FlangeNoEdit, *TPEdit, *XEdit, *YEdit, *ZEdit, *OEEdit;
  QLineEdit *HzBrgEdit, *VBrgEdit, *HzDeflEdit, *VDeflEdit, *NDeflEdit, *EDeflEdit, *BHEdit;
  QTabWidget* Pages;
  QRadioButton *UpButton, *DownButton;
  QPushButton *AddButton, *SpecialButton;
  const TCatalogueDimensions& Dims() const { return dims_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void TypedThicknessExit(QLineEdit* edit, const char* message);
  TCatalogueDimensions dims_;
  bool special_ = false;
  QLabel* dimLabels_[8];
};

extern TAddDesignFlangeF* AddDesignFlangeF;
