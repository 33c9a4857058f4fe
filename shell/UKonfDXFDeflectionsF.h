#pragma once
// Edits how the spool comparison draws its deflection arrows in a DXF (the
// DXFSPOOLCOMP settings of the current sub-job) and saves them straight into
// the sub-job's CnfSubJob.ini. Shown without blocking.
#include <QDialog>
#include <memory>

#include "UObiekty.h"

namespace Ui {
class TKonfDXFDeflectionsF;
}
class TACADColorBox;

class TKonfDXFDeflectionsF : public QDialog {
  Q_OBJECT
 public:
  explicit TKonfDXFDeflectionsF(QWidget* parent = nullptr);
  ~TKonfDXFDeflectionsF() override;

  // Copies the current sub-job and fills the controls from it.
  void FormShow();
  // Checks the numbers; when all pass, the record replaces the current
  // sub-job, is written to its file and the dialog closes. False when the
  // dialog stays open.
  bool OKButtonClick();

  TSubJob SubJob;
  TACADColorBox* DeflectionColorBox() const { return deflColor; }
  TACADColorBox* AlertColorBox() const { return alertColor; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<Ui::TKonfDXFDeflectionsF> ui;
  TACADColorBox* deflColor = nullptr;
  TACADColorBox* alertColor = nullptr;
};

extern TKonfDXFDeflectionsF* KonfDXFDeflectionsF;
