#pragma once
// Dimensions of a hub the catalogue does not hold, typed by the user.
// Opened modally by the two hub-fit dialogs.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TInputSpecialHubF : public QDialog {
  Q_OBJECT
 public:
  explicit TInputSpecialHubF(QWidget* parent = nullptr);
  ~TInputSpecialHubF() override;

  // The values, kept between uses; the caller takes them only after OK.
  double OverallDia = 0, DesignThc = 0, HubLength = 0, DesignPipeDia = 0;

  // Reads the four edits in order; closes with OK only when all are numbers.
  void BitBtn2Click();

  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4;
  QPushButton *BitBtn1, *BitBtn2;
};

extern TInputSpecialHubF* InputSpecialHubF;
