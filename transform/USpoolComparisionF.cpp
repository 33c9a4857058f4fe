/*
 * Runs the spool comparison from a small tool window. The user picks a design file and,
 * optionally, a DXF file for the deflection arrows. Compare loads the design file and writes the
 * comparison into the active point window's file, then refreshes that window's grid. When DXF
 * output is checked, it next writes the arrow file and passes its path to SpoolDxfExport. The
 * window hides only when every requested step succeeds.
 */
#include "USpoolComparisionF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Dialogs.h"
#include "FileDialogs.h"
#include "MAIN.h"
#include "ModalAbove.h"
#include "OrientationWidgets.h"
#include "QtText.h"
#include "UKonfDXFDeflectionsF.h"
#include "UObiekty.h"
#include "UPointsF.h"
#include "USpoolComparision.h"

// Empty unless assigned elsewhere; while it is empty, every DXF request fails with the save error.
std::function<bool(const std::string&, const std::string&, const std::string&)> SpoolDxfExport;
TSpoolComparisionF* SpoolComparisionF = nullptr;

TSpoolComparisionF::TSpoolComparisionF(QWidget* parent) : QDialog(parent) {
  setObjectName("SpoolComparisionF");
  setWindowTitle("Spool comparison");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  auto* lay = new QGridLayout(this);
  LabeledEdit1 = new QLineEdit(this);
  LabeledEdit1->setObjectName("LabeledEdit1");
  auto* bitBtn1 = NamedButton(this, "BitBtn1", "&...");
  CheckBox1 = new QCheckBox("Save deflections as DXF:", this);
  CheckBox1->setObjectName("CheckBox1");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  // The DXF path and its browse button start disabled and follow the checkbox through the toggled
  // connection below.
  Edit1->setEnabled(false);
  BitBtn3 = NamedButton(this, "BitBtn3", "...");
  BitBtn3->setEnabled(false);
  auto* bitBtn4 = NamedButton(this, "BitBtn4", "DXF deflections settings");
  auto* bitBtn2 = NamedButton(this, "BitBtn2", "Compare");
  bitBtn2->setDefault(true);
  lay->addWidget(new QLabel("Design file:", this), 0, 0, 1, 2);
  lay->addWidget(LabeledEdit1, 1, 0);
  lay->addWidget(bitBtn1, 1, 1);
  lay->addWidget(new QLabel("Only points and flanges with the same numbers will be compared.", this), 2, 0, 1, 2);
  lay->addWidget(CheckBox1, 3, 0, 1, 2);
  lay->addWidget(Edit1, 4, 0);
  lay->addWidget(BitBtn3, 4, 1);
  lay->addWidget(bitBtn4, 5, 0);
  lay->addWidget(bitBtn2, 5, 1);
  resize(389, 220);

  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    Edit1->setEnabled(on);
    BitBtn3->setEnabled(on);
  });
  connect(bitBtn1, &QPushButton::clicked, this, [this] {
    auto p = PromptOpenFile("Design file", SurveyDir, "MRDX files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*",
                            "MRDX");
    if (p) LabeledEdit1->setText(Q(*p));
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    auto p = PromptSaveFile("DXF file", SurveyDir, "", "dxf", "DXF files (*.DXF)|*.DXF|All files (*.*)|*.*");
    if (p) Edit1->setText(Q(*p));
  });
  // The settings work beside the comparison, above it.
  connect(bitBtn4, &QPushButton::clicked, this, [this] {
    // Nothing happens while the settings window does not exist.
    if (KonfDXFDeflectionsF) ShowAboveAskingWindow(*KonfDXFDeflectionsF, *this);
  });
  connect(bitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TSpoolComparisionF::~TSpoolComparisionF() {
  if (SpoolComparisionF == this) SpoolComparisionF = nullptr;
}

void TSpoolComparisionF::BitBtn2Click() {
  if (!MainForm) return;
  TPointsF* w = MainForm->FindActiveChild();
  if (!w) return;
  const std::string designPath = S(LabeledEdit1->text());
  TPlikPTS design;
  // The design file is read before the DXF name is checked, so a bad design path is reported
  // first, and neither error writes anything to the measured log.
  if (!design.LoadFromFile(designPath)) {
    ShowMessage("Error during reading a file: " + designPath);
    return;
  }
  const std::string dxf = S(Edit1->text());
  // A name of only blanks counts as empty, but the untrimmed text is what is later passed to the
  // export.
  if (CheckBox1->isChecked() && Trimmed(Edit1->text()).empty()) {
    ShowMessage("Enter DXF file name");
    return;
  }
  // From here the comparison is already in the measured file's log, even if the arrow file or the
  // DXF step fails afterwards.
  const TStrzalki arrows = CompareSpool(w->PlikPTS(), design);
  w->RefreshGrid();
  if (CheckBox1->isChecked()) {
    const std::string arrowFile = ArrowFilePath();
    if (!WriteArrowFile(arrowFile, MngOb.CurrentSubJob, arrows)) {
      ShowMessage("Error saving temp file: " + arrowFile);
      return;
    }
    // No template path is passed; an unset export is reported like a failed export.
    if (!SpoolDxfExport || !SpoolDxfExport(dxf, "", arrowFile)) {
      ShowMessage("Error saving DXF: " + dxf);
      return;
    }
  }
  // On any earlier error the window stays open with its inputs, so the user can correct them and
  // compare again.
  hide();
}
