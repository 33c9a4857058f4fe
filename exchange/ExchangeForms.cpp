/*
 * Builds the shared parts of the exchange dialogs. These are a modeless, always-on-top dialog base
 * whose helpers put labelled edits, buttons and check boxes into a grid, and a record-range block
 * whose fields show only while its box is unticked. Helpers also open a captioned point window or
 * discard one.
 */
#include "ExchangeForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "Dialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "NumText.h"
#include "UObiekty.h"
#include "UPointsF.h"

// Any byte up to the blank (32) is stripped, while UTF-8 bytes, above 127 as unsigned, stay: "\t
// 12A \r" gives "12A".
std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

TExchangeToolForm::TExchangeToolForm(TMainForm& main, const char* objectName, const char* caption)
    : QDialog(&main, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main) {
  setObjectName(objectName);
  setWindowTitle(caption);
  // The main window stays usable while the tool is shown.
  setModal(false);
}

void TExchangeToolForm::ShowTool() {
  show();
  raise();
  activateWindow();
}

QLineEdit* TExchangeToolForm::AddEdit(QGridLayout* grid, int row, const char* label, const char* name) {
  // An empty label leaves column 0 of the row empty; the edit always takes column 1, which gets
  // the spare width.
  if (*label) grid->addWidget(new QLabel(label, this), row, 0);
  auto* e = new QLineEdit(this);
  e->setObjectName(name);
  e->setMinimumWidth(260);  // room for a path
  grid->addWidget(e, row, 1);
  grid->setColumnStretch(1, 1);
  return e;
}

QPushButton* TExchangeToolForm::AddButton(QGridLayout* grid, int row, int col, const char* caption, const char* name) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  // The button does not become the dialog's default when it has focus, so Enter in an edit does
  // not press it.
  b->setAutoDefault(false);
  grid->addWidget(b, row, col);
  return b;
}

QCheckBox* TExchangeToolForm::AddCheck(QGridLayout* grid, int row, const char* caption, const char* name,
                                       bool checked) {
  auto* c = new QCheckBox(caption, this);
  c->setObjectName(name);
  c->setChecked(checked);
  grid->addWidget(c, row, 0, 1, 3);
  return c;
}

// Layout has no parent: the owner must add it to its own layout, which then takes it over.
TRecordRange::TRecordRange(TExchangeToolForm* form, const char* caption) : Layout(new QGridLayout) {
  QGridLayout* grid = Layout;
  const int row = 0;
  Whole = new QCheckBox(caption, form);
  Whole->setObjectName("CheckBox1");
  Whole->setChecked(true);
  grid->addWidget(Whole, row, 0, 1, 3);
  fromLabel_ = new QLabel("From record:", form);
  toLabel_ = new QLabel("To record:", form);
  From = new QLineEdit("-1", form);
  From->setObjectName("LabeledEdit1");
  To = new QLineEdit("-1", form);
  To->setObjectName("LabeledEdit2");
  grid->addWidget(fromLabel_, row + 1, 0);
  grid->addWidget(From, row + 1, 1);
  grid->addWidget(toLabel_, row + 2, 0);
  grid->addWidget(To, row + 2, 1);
  auto apply = [this](bool whole) {
    for (QWidget* w : {static_cast<QWidget*>(From), static_cast<QWidget*>(To), static_cast<QWidget*>(fromLabel_),
                       static_cast<QWidget*>(toLabel_)})
      w->setVisible(!whole);
    // Ticking means the whole file; unticking asks the user for the range.
    From->setText(whole ? "-1" : "");
    To->setText(whole ? "-1" : "");
  };
  // Whole was ticked before the connection was made, so no toggled signal runs apply for the
  // starting state; the fields are hidden here by hand.
  for (QWidget* w : {static_cast<QWidget*>(From), static_cast<QWidget*>(To), static_cast<QWidget*>(fromLabel_),
                     static_cast<QWidget*>(toLabel_)})
    w->setVisible(false);
  // With form as the context object, the connection ends when the dialog is destroyed.
  QObject::connect(Whole, &QCheckBox::toggled, form, apply);
}

// From is checked first, so when both fields are bad only its message is shown.
bool TRecordRange::Read(int& from, int& to) const {
  if (!ParseInt(S(From->text()), from)) {
    MessageDlg("From record - not a number", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  if (!ParseInt(S(To->text()), to)) {
    MessageDlg("To record - not a number", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  return true;
}

std::filesystem::path SurveySubFolder(const char* name) { return ResolveNoCase(fs::path(SurveyDir) / name); }

TPointsF* NewCaptionedWindow(TMainForm& main, const std::string& caption) {
  TPointsF* w = main.AFileNew1Execute();
  w->setWindowTitle(Q(caption));
  return w;
}

void DiscardWindow(TPointsF* w) {
  // Modified is cleared first so that closing asks no save question; a window whose parent is not
  // an MDI sub-window is left open.
  w->PlikPTS().Modified = false;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
}
