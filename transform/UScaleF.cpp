/*
 * Builds the two scaling tool windows: a fixed or custom factor, and a temperature-based linear
 * expansion. The Scale button in each window takes the active point window and reads its controls
 * into one call, ScalePoints or TemperatureScale. It then hands that call's result to Finish
 * together with the same window. A show requested by the program resets the points choice to all
 * points and shows that choice only in advance mode. Each destructor clears its global pointer, so
 * code holding ScaleF or TempF must test it for null before use.
 */
#include "UScaleF.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "OrientationWidgets.h"
#include "QtText.h"
#include "TransformDialogs.h"
#include "UKonf.h"
#include "UPointTransforms.h"
#include "UPointsF.h"

TScaleF* ScaleF = nullptr;
TTempF* TempF = nullptr;

namespace {

// Each call makes a new label owned by the given parent, so each window gets its own copy of the
// warning.
QLabel* Note(QWidget* parent) {
  return new QLabel(
      "WARNING!\nOnly coordinates of points will \nbe scaled. Flanges, circles, \nplanes, logs and other elements \nremain "
      "unchanged!",
      parent);
}

// Both windows share these settings: a tool window with only a title and a close button, kept
// above other windows.
void SetUpTool(QDialog* d, const char* name, const char* caption) {
  d->setObjectName(name);
  d->setWindowTitle(caption);
  d->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

}  // namespace

TScaleF::TScaleF(QWidget* parent) : QDialog(parent) {
  SetUpTool(this, "ScaleF", "Scale coordinates of points");
  auto* lay = new QVBoxLayout(this);
  PointsChoice = PointsChoiceGroup(this, "Scale:", AllPoints, SelectedPoints);
  lay->addWidget(PointsChoice);
  auto* box = new QGroupBox("Scale factor", this);
  auto* bl = new QGridLayout(box);
  Factor = new QButtonGroup(this);
  // Each item's index becomes its id in Factor, so ScalePoints gets 0, 1 or 2 from checkedId, or
  // -1 while no button is checked.
  const char* items[] = {"mm   --->   m   (x0.001)", "m     --->   mm (x1000)", "Custom x"};
  for (int i = 0; i < 3; ++i) {
    auto* r = NamedRadio(box, ("Factor" + std::to_string(i)).c_str(), items[i]);
    Factor->addButton(r, i);
    bl->addWidget(r, i, 0);
  }
  // The custom factor edit sits in row 2, beside "Custom x", so it lines up with the third radio
  // button.
  bl->addWidget(EditCustom = NamedEdit(box, "EditCustom"), 2, 1);
  lay->addWidget(box);
  lay->addWidget(Note(this));
  auto* go = NamedButton(this, "ScaleButton", "Scale points");
  lay->addWidget(go);
  connect(go, &QPushButton::clicked, this, [this] { ScaleClick(); });
}

TScaleF::~TScaleF() {
  if (ScaleF == this) ScaleF = nullptr;
}

void TScaleF::showEvent(QShowEvent* e) {
  // Only shows requested by the program reset the form; a spontaneous show from the window system,
  // such as a restore after minimizing, keeps what the user set.
  if (!e->spontaneous()) {
    AllPoints->setChecked(true);
    PointsChoice->setVisible(Konf.AdvanceMode);
  }
  QDialog::showEvent(e);
}

void TScaleF::ScaleClick() {
  TPointsF* w = ActiveWindow();
  if (!w) return;
  // The points choice is hidden outside advance mode, so a checked SelectedPoints counts only in
  // advance mode. The custom text is passed unparsed, whichever factor is checked.
  Finish(w, ScalePoints(w->PlikPTS(), Factor->checkedId(), S(EditCustom->text()),
                        Konf.AdvanceMode && SelectedPoints->isChecked()));
}

TTempF::TTempF(QWidget* parent) : QDialog(parent) {
  SetUpTool(this, "TempF", "Scale coordinates (Temperature)");
  auto* lay = new QGridLayout(this);
  PointsChoice = PointsChoiceGroup(this, "Scale:", AllPoints, SelectedPoints);
  lay->addWidget(PointsChoice, 0, 0, 1, 3);
  lay->addWidget(new QLabel("Temperature on site:", this), 1, 0);
  lay->addWidget(EditTemperature = NamedEdit(this, "EditTemperature"), 1, 1);
  lay->addWidget(new QLabel("\xC2\xB0" "C", this), 1, 2);
  auto* box = new QGroupBox("Linear expansion coefficient at 20\xC2\xB0" "C", this);
  auto* bl = new QGridLayout(box);
  bl->addWidget(CarbonSteel = NamedRadio(box, "CarbonSteel", "Carbon steel (0.0000117)"), 0, 0);
  bl->addWidget(Custom = NamedRadio(box, "Custom", "Custom:"), 1, 0);
  bl->addWidget(EditCoefficient = NamedEdit(box, "EditCoefficient"), 1, 1);
  CarbonSteel->setChecked(true);
  lay->addWidget(box, 2, 0, 1, 3);
  lay->addWidget(Note(this), 3, 0, 1, 3);
  auto* go = NamedButton(this, "ScaleButton", "Scale points");
  lay->addWidget(go, 4, 0, 1, 3);
  // Typing in the coefficient box selects Custom. Text set by code also emits textChanged, so
  // filling the box programmatically switches away from carbon steel as well.
  connect(EditCoefficient, &QLineEdit::textChanged, this, [this] { Custom->setChecked(true); });
  connect(go, &QPushButton::clicked, this, [this] { ScaleClick(); });
}

TTempF::~TTempF() {
  if (TempF == this) TempF = nullptr;
}

void TTempF::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) {
    AllPoints->setChecked(true);
    PointsChoice->setVisible(Konf.AdvanceMode);
    // Focus goes to the temperature, the value that must be typed in on every use.
    EditTemperature->setFocus();
  }
  QDialog::showEvent(e);
}

void TTempF::ScaleClick() {
  TPointsF* w = ActiveWindow();
  if (!w) return;
  TTemperatureRequest r;
  r.CustomCoefficient = Custom->isChecked();
  // The coefficient text is passed even while carbon steel is checked; CustomCoefficient tells
  // TemperatureScale which one to use.
  r.Coefficient = S(EditCoefficient->text());
  r.Temperature = S(EditTemperature->text());
  r.SelectedOnly = Konf.AdvanceMode && SelectedPoints->isChecked();
  Finish(w, TemperatureScale(w->PlikPTS(), r));
}
