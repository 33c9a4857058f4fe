#pragma once
// The "Spool comparison" tool window: compares the active point file with a
// design file and, on request, draws the deflection arrows through the DXF
// export.
#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The DXF export of the exchange module (drawing path, template path,
// deflection-arrow file); true when it wrote its files and started the
// converter. Without an exchange module every DXF request fails.
extern std::function<bool(const std::string& Dxf, const std::string& Template, const std::string& Arrows)> SpoolDxfExport;

class TSpoolComparisionF : public QDialog {
  Q_OBJECT
 public:
  explicit TSpoolComparisionF(QWidget* parent = nullptr);
  ~TSpoolComparisionF() override;

  void BitBtn2Click();  // Compare

  QLineEdit* LabeledEdit1;  // design file
  QCheckBox* CheckBox1;     // save deflections as DXF
  QLineEdit* Edit1;         // DXF file
  QPushButton* BitBtn3;
};

extern TSpoolComparisionF* SpoolComparisionF;
