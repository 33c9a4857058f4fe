/*
 * Switches the filter of MainForm's active point window; both buttons do nothing when there is no
 * such window. ON clears the selected-points, number and code filters, sets the filter for the
 * current tab from its upper-cased edit, and enables filtering. OFF only disables filtering and
 * leaves the stored patterns in place.
 */
#include "UFilteringF.h"

#include "MAIN.h"
#include "TextCodec.h"
#include "UPointsF.h"
#include "ui_TFilteringF.h"

TFilteringF* FilteringF = nullptr;

TFilteringF::TFilteringF(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TFilteringF>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TFilteringF::~TFilteringF() {
  if (FilteringF == this) FilteringF = nullptr;
}

void TFilteringF::ShowOnPage(int Page) {
  show();
  raise();
  activateWindow();
  if (Page >= 0) ui_->PageControl1->setCurrentIndex(Page);
}

void TFilteringF::BitBtn1Click() {
  TPointsF* w = MainForm ? MainForm->FindActiveChild() : nullptr;
  if (!w) return;
  for (QLineEdit* e : {ui_->LabeledEdit1, ui_->LabeledEdit2}) {
    const QString upper = QString::fromStdString(UpperAscii(e->text().toStdString()));
    if (upper != e->text()) e->setText(upper);
  }
  // A copy of the whole filter, taken before any field changes, is what gets restored when the
  // refresh fails.
  const TPointFilter before = w->Filter;
  w->Filter.FilterSelected = false;
  w->Filter.NumberFilter.clear();
  w->Filter.CodeFilter.clear();
  // Tab 0 filters by number; any other tab filters by code.
  if (ui_->PageControl1->currentIndex() == 0)
    w->Filter.NumberFilter = ui_->LabeledEdit1->text().toStdString();
  else
    w->Filter.CodeFilter = ui_->LabeledEdit2->text().toStdString();
  w->Filter.Filtering = true;
  // A pattern that does not compile has been reported; the window keeps the
  // filter it showed, so later refreshes do not repeat the message.
  if (!w->RefreshGrid()) w->Filter = before;
}

void TFilteringF::BitBtn2Click() {
  TPointsF* w = MainForm ? MainForm->FindActiveChild() : nullptr;
  if (!w) return;
  // The number and code patterns stay in Filter; only the switch is turned off before the refresh.
  w->Filter.Filtering = false;
  w->RefreshGrid();
}
