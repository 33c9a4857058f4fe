/*
 * Sets or clears the Selected flag of the active point window's points, in one of seven ways
 * chosen by the dialog's page, from the texts the user typed. The free functions
 * PointsInNumberRange and ApplyNumberRange do the number-range page, so they can run without the
 * dialog. Each Select or Deselect upper-cases the edits, picks the active child window through
 * MainForm, changes the document's points and then calls the window's RefreshGrid. Showing the
 * dialog resets it to the range page with parity off.
 */
#include "USelectPointsF.h"

#include <QKeyEvent>

#include "Dialogs.h"
#include "MAIN.h"
#include "NumText.h"
#include "PointSelection.h"
#include "TextCodec.h"
#include "UPointsF.h"
#include "USortNR.h"
#include "ui_TSelectPointsF.h"

TSelectPointsF* SelectPointsF = nullptr;

bool PointsInNumberRange(const TLstPkt& points, const std::vector<int>& shownRows, int sortMode,
                         const std::string& From, const std::string& To, std::vector<int>& inRange) {
  inRange.clear();
  // Mode 0 follows the grid as shown, so the range is a span of rows rather than a comparison of
  // numbers.
  if (sortMode == 0) {
    int from = -1, to = -1;
    for (int r = 0; r < static_cast<int>(shownRows.size()); ++r) {
      const std::string& no = points[static_cast<size_t>(shownRows[static_cast<size_t>(r)])].No;
      // No break, so a number shown twice counts at its last row; when From's row lies below To's
      // row, nothing is added but the result is still true.
      if (no == From) from = r;
      if (no == To) to = r;
    }
    if (from < 0 || to < 0) return false;
    for (int r = from; r <= to; ++r) inRange.push_back(shownRows[static_cast<size_t>(r)]);
    return true;
  }
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const std::string& no = points[static_cast<size_t>(i)].No;
    bool in;
    // Modes other than 0 scan every point of the document, including rows the filter hides, and
    // never fail.
    if (sortMode == 1)
      in = !(no < From) && !(To < no);
    else
      in = no == From || no == To || (SortNR.Greater(no, From) && SortNR.Greater(To, no));
    if (in) inRange.push_back(i);
  }
  return true;
}

void ApplyNumberRange(TLstPkt& points, const std::vector<int>& inRange, bool Value, bool ParityOnly, bool Even) {
  for (int i : inRange) {
    TPktXYZ& p = points[static_cast<size_t>(i)];
    if (!ParityOnly) {
      p.Selected = Value;
      continue;
    }
    int n = 0;
    // Numbers that ParseInt rejects, such as ones with letters, are left untouched in parity mode.
    if (!ParseInt(p.No, n)) continue;
    // For example, points 1 to 4 with Even on Select: 2 and 4 become selected, and 1 and 3 are
    // deselected; on Deselect, 2 and 4 are cleared and 1 and 3 keep their flag.
    if ((n % 2 == 0) == Even)
      p.Selected = Value;
    else if (Value)
      p.Selected = false;
  }
}

TSelectPointsF::TSelectPointsF(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TSelectPointsF>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(ui_->CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(ui_->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(ui_->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  // Typing in either edit on page 5 checks its radio button, which decides whether page 5 selects
  // by number or by code.
  ui_->LabeledEdit5->installEventFilter(this);
  ui_->LabeledEdit6->installEventFilter(this);
}

TSelectPointsF::~TSelectPointsF() {
  if (SelectPointsF == this) SelectPointsF = nullptr;
}

void TSelectPointsF::ShowOnPage(int Page) {
  show();  // runs FormShow when the dialog was hidden
  raise();
  activateWindow();
  if (Page >= 0) {
    // setCurrentIndex emits currentChanged only on a change, so an unchanged page gets its enter
    // handler called directly.
    if (ui_->PageControl1->currentIndex() != Page)
      ui_->PageControl1->setCurrentIndex(Page);  // runs the page's enter handler
    else
      TabSheetEnter(Page);
  }
}

void TSelectPointsF::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, for example a restore, and must not reset the
  // dialog's fields.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TSelectPointsF::FormShow() {
  if (ui_->PageControl1->currentIndex() != 1)
    ui_->PageControl1->setCurrentIndex(1);
  else
    TabSheetEnter(1);
  ui_->CheckBox1->setChecked(false);
  ui_->RadioGroup1Even->setChecked(true);
  ui_->RadioGroup1->setEnabled(false);
}

void TSelectPointsF::PageControl1Change() { TabSheetEnter(ui_->PageControl1->currentIndex()); }

void TSelectPointsF::TabSheetEnter(int Page) {
  QLineEdit* first[] = {ui_->LabeledEdit1, ui_->LabeledEdit2, ui_->LabeledEdit4,
                        ui_->LabeledEdit7, ui_->LabeledEdit8, ui_->LabeledEdit5};
  // Page 6 has no edit to focus, and entering it checks RadioButton3 each time.
  if (Page >= 0 && Page <= 5)
    first[Page]->setFocus(Qt::OtherFocusReason);
  else if (Page == 6)
    ui_->RadioButton3->setChecked(true);
}

void TSelectPointsF::CheckBox1Click() { ui_->RadioGroup1->setEnabled(ui_->CheckBox1->isChecked()); }
void TSelectPointsF::LabeledEdit5KeyDown() { ui_->RadioButton1->setChecked(true); }
void TSelectPointsF::LabeledEdit6KeyDown() { ui_->RadioButton2->setChecked(true); }

bool TSelectPointsF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (watched == ui_->LabeledEdit5) LabeledEdit5KeyDown();
    if (watched == ui_->LabeledEdit6) LabeledEdit6KeyDown();
  }
  // The key still reaches the edit; the filter only watches.
  return QDialog::eventFilter(watched, event);
}

void TSelectPointsF::UpperCaseEdits() {
  for (QLineEdit* e : {ui_->LabeledEdit1, ui_->LabeledEdit2, ui_->LabeledEdit3, ui_->LabeledEdit4, ui_->LabeledEdit5,
                       ui_->LabeledEdit6, ui_->LabeledEdit7, ui_->LabeledEdit8}) {
    const QString upper = QString::fromStdString(UpperAscii(e->text().toStdString()));
    // Only changed texts are written back.
    if (upper != e->text()) e->setText(upper);
  }
}

namespace {
std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
TPointsF* CurrentWindow() { return MainForm ? MainForm->FindActiveChild() : nullptr; }
}  // namespace

void TSelectPointsF::NumberRange(TPointsF& w, bool Value) {
  std::vector<int> inRange;
  TLstPkt& points = w.PlikPTS().Points;
  if (!PointsInNumberRange(points, w.GridIndex().Rows(), w.SortMode, Text(ui_->LabeledEdit2), Text(ui_->LabeledEdit3),
                           inRange)) {
    MessageDlg("No such numbers", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Parity applies only when CheckBox1 is checked, and the even or odd choice comes from
  // RadioGroup1Even.
  ApplyNumberRange(points, inRange, Value, ui_->CheckBox1->isChecked(), ui_->RadioGroup1Even->isChecked());
  w.RefreshGrid();
}

void TSelectPointsF::BitBtn1Click() { SelectOrDeselect(true); }
void TSelectPointsF::BitBtn3Click() { SelectOrDeselect(false); }

// Select and Deselect are one rule with the value to set, so that Deselect
// undoes Select on every page.
void TSelectPointsF::SelectOrDeselect(bool Value) {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  UpperCaseEdits();
  TLstPkt& points = w->PlikPTS().Points;
  const int page = ui_->PageControl1->currentIndex();
  switch (page) {
    case 0: SelectPointsByNumber(points, Text(ui_->LabeledEdit1), Value); break;
    // Returns instead of breaking because NumberRange refreshes the grid itself and must skip the
    // refresh when it warns.
    case 1: NumberRange(*w, Value); return;
    case 2: SelectPointsByCode(points, Text(ui_->LabeledEdit4), Value); break;
    case 3:
    case 4: {
      // Flange and circle points are cleared by the same rule that selects
      // them; Deselect wants the flange or circle by its number.
      const bool flange = page == 3;
      const std::string no = Text(flange ? ui_->LabeledEdit7 : ui_->LabeledEdit8);
      int number = 0;
      // Only Deselect checks the number; Select passes the text to the selecting function as
      // typed.
      if (!Value && !ParseInt(no, number)) {
        MessageDlg(flange ? "Flange is not a number" : "Circle is not a number", TMsgDlgType::mtWarning, mbOK);
        return;
      }
      if (flange)
        SelectFlangePoints(points, no, Value);
      else
        SelectCirclePoints(points, no, Value);
      break;
    }
    case 5:
      if (ui_->RadioButton1->isChecked())
        SelectPointsByNumber(points, Text(ui_->LabeledEdit5), Value);
      else
        SelectPointsByCode(points, Text(ui_->LabeledEdit6), Value);
      break;
    case 6: SelectPointsByParity(points, ui_->RadioButton3->isChecked(), Value, false); break;
    // An unknown page changes nothing and leaves the grid as it was.
    default: return;
  }
  w->RefreshGrid();
}

void TSelectPointsF::BitBtn4Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  DeselectAllPoints(w->PlikPTS().Points);
  w->RefreshGrid();
}

void TSelectPointsF::BitBtn5Click() {
  // Unlike the other buttons, this one lets the window select only its shown rows.
  if (TPointsF* w = CurrentWindow()) w->SelectAllVisible();
}
