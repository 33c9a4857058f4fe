/*
 * Builds and reads the controls of the flange dialogs: line edits are added to form and grid
 * layouts with their captions, and number fields are parsed in order. Catalogue choice lists are
 * copied into combo boxes and back, and dimensions and point-grid cells are turned into text. A
 * field is hidden or shown together with the caption that its buddy link points to.
 */
#include "FlangeDialogUtil.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "Dialogs.h"
#include "MAIN.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "QtText.h"
#include "UOgolne.h"

QLineEdit* AddNumberEdit(QFormLayout* form, const char* name, const char* caption) {
  auto* e = new QLineEdit(form->parentWidget());
  e->setObjectName(name);
  form->addRow(QString::fromUtf8(caption), e);
  return e;
}

bool ReadNumberFields(std::initializer_list<TNumberField> fields) {
  for (const TNumberField& f : fields) {
    double v;
    // A field's value is written only after its text parses, so a failure leaves that field and
    // all later ones unchanged while the earlier ones are already stored.
    if (!ParseFloat(Trimmed(f.Edit->text()), v)) {
      MessageDlg(f.Message, TMsgDlgType::mtError, mbOK);
      f.Edit->setFocus();
      return false;
    }
    *f.Value = v;
  }
  return true;
}

void ShowChoiceList(QComboBox* box, const TChoiceList& list) {
  // The blocker silences the box until return, so clear, addItem and setCurrentIndex reach no
  // change handler.
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& item : list.Items) box->addItem(Q(item));
  box->setCurrentIndex(list.ItemIndex);
  // An index of -1 means no catalogue item is chosen; an editable box then shows the list's free
  // text instead.
  if (list.ItemIndex < 0 && box->isEditable()) box->setEditText(Q(list.Text));
}

void TakeChoice(const QComboBox* box, TChoiceList& list) {
  const std::string text = S(box->currentText());
  list.Select(text);
  // When Select leaves no item chosen, the typed text is kept as the list's free text.
  if (list.ItemIndex < 0) list.Text = text;
}

void ShowDimensionLabels(QLabel* const labels[8], const TCatalogueDimensions& d) {
  // Slot 5 holds a placeholder, because the bolt count is printed from NoBolt as an integer
  // instead.
  const long double values[] = {d.Dia, d.DiaRF, d.ThcRF, d.Thc, d.EndThc, 0, d.DiaBolt, d.PCD};
  for (int k = 0; k < 8; ++k)
    labels[k]->setText(k == 5 ? QString::number(d.NoBolt) : Q(FloatToStrPrecDefl(values[k])));
}

std::string GridCell(const TPktXYZ& p, int c, const std::function<std::string(int)>& residual) {
  if (c == 0) return p.No;
  if (c == 1) return p.Code;
  if (c <= 4) return FloatToStrPrec(c == 2 ? p.X : c == 3 ? p.Y : p.Z);
  // Columns from 5 on map to residual indices from 0, so column 6 asks for residual(1).
  return p.Selected ? residual(c - 5) : "---";
}

QLineEdit* AddGridEdit(QGridLayout* g, int row, int col, const char* name, const char* caption, const char* text) {
  g->addWidget(new QLabel(QString::fromUtf8(caption)), row, col);
  auto* e = new QLineEdit(QString::fromUtf8(text));
  e->setObjectName(name);
  g->addWidget(e, row, col + 1);
  // ShowWithCaption finds the caption later through this buddy link.
  if (auto* caption = qobject_cast<QLabel*>(g->itemAtPosition(row, col)->widget())) caption->setBuddy(e);
  return e;
}

void ShowWithCaption(QWidget* field, bool shown) {
  field->setVisible(shown);
  if (QWidget* parent = field->parentWidget())
    for (QLabel* l : parent->findChildren<QLabel*>())
      if (l->buddy() == field) l->setVisible(shown);
}

TPointsF* ActivePointWindow() { return MainForm ? MainForm->FindActiveChild() : nullptr; }

std::string Degrees4(long double rad) { return FormatFixed(rad * 180 / kPi, 4, 18); }
