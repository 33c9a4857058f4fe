/*
 * A modal dialog that collects four hub dimensions the catalogue does not hold. Cancel rejects. OK
 * runs BitBtn2Click, which parses the four edits into the public fields and accepts only when all
 * of them are numbers; otherwise the dialog stays open.
 */
#include "UInputSpecialHubF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FlangeDialogUtil.h"

TInputSpecialHubF* InputSpecialHubF = nullptr;

TInputSpecialHubF::TInputSpecialHubF(QWidget* parent) : QDialog(parent) {
  setObjectName("InputSpecialHubF");
  setWindowTitle("Input Special Hub");
  // These flags replace the default ones, and WindowStaysOnTopHint keeps the dialog above other
  // windows.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  // The edits map in order to OverallDia, DesignThc, HubLength and DesignPipeDia.
  LabeledEdit1 = AddNumberEdit(form, "LabeledEdit1", "Overall Diameter:");
  LabeledEdit2 = AddNumberEdit(form, "LabeledEdit2", "Design Thickness:");
  LabeledEdit3 = AddNumberEdit(form, "LabeledEdit3", "Hub Length:");
  LabeledEdit4 = AddNumberEdit(form, "LabeledEdit4", "Design Pipe Diameter:");
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton("Cancel", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("OK", this);
  BitBtn2->setObjectName("BitBtn2");
  // OK is the default button, so Enter runs BitBtn2Click.
  BitBtn2->setDefault(true);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  outer->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TInputSpecialHubF::~TInputSpecialHubF() {
  // The global is cleared only when it points to this instance.
  if (InputSpecialHubF == this) InputSpecialHubF = nullptr;
}

void TInputSpecialHubF::BitBtn2Click() {
  if (ReadNumberFields({{LabeledEdit1, &OverallDia, "Overall Diameter is not a number"},
                        {LabeledEdit2, &DesignThc, "Design Thickness is not a number"},
                        {LabeledEdit3, &HubLength, "Hub length is not a number"},
                        {LabeledEdit4, &DesignPipeDia, "Deign Pipe Diameter is not a number"}}))
    accept();
}
