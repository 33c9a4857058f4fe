/*
 * Renumbers points of the current point window in one of two ways, chosen by radio button:
 * consecutive numbers from a first number and an increment, or a lookup in a dictionary file.
 * BitBtn1Click builds renumber entries from the document's points and the window's grid row order.
 * It then asks RenumberDuplicates which numbers would clash. When some would, it lists them in the
 * modal TEditPointsNoDupF and goes on only on that dialog's Yes result. ApplyRenumber then changes
 * the document, receiving a description of the method, and the grid is refreshed. Typing into an
 * edit, or browsing for a file, selects the matching radio button.
 */
#include "UEditPointsNoF.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "FormParts.h"
#include "Renumber.h"
#include "StdDialogs.h"
#include "UObiekty.h"
#include "UPointsF.h"

TEditPointsNoF* EditPointsNoF = nullptr;
// Global instance pointer. When duplicates are found and this is null, BitBtn1Click returns
// without renumbering.
TEditPointsNoDupF* EditPointsNoDupF = nullptr;

TEditPointsNoF::TEditPointsNoF(QWidget* owner) : TToolForm(owner) {
  setObjectName("EditPointsNoF");
  setWindowTitle("Renumber points");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* g = new QGridLayout;
  RadioButton1 = NamedRadio("RadioButton1", "New numbers:");
  g->addWidget(RadioButton1, 0, 0, 1, 2);
  LabeledEdit1 = AddLabeledEdit(g, 1, 0, "LabeledEdit1", "First new number");
  LabeledEdit2 = AddLabeledEdit(g, 1, 1, "LabeledEdit2", "Increment");
  LabeledEdit2->setText("1");
  RadioButton2 = NamedRadio("RadioButton2", "According to dictionary");
  g->addWidget(RadioButton2, 3, 0, 1, 2);
  LabeledEdit3 = AddLabeledEdit(g, 4, 0, "LabeledEdit3", "Dictionary file:");
  g->addWidget(LabeledEdit3, 5, 0, 1, 2);
  Button1 = NamedButton("Button1", "...");
  g->addWidget(Button1, 5, 2);
  int row = 6;
  for (const char* note : {"Dictionary is a text file in format:", "OldNumber  NewNumber",
                           "Final results depends on sorting method used in window.",
                           "Only selected points will be renumbered", "Only integers can be used as points numbers "})
    g->addWidget(new QLabel(note), row++, 0, 1, 3);
  BitBtn1 = NamedButton("BitBtn1", "Renumber");
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addWidget(BitBtn1, 0, Qt::AlignRight);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // A key press in any of these edits selects the method that edit belongs to; see eventFilter.
  for (QLineEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit3}) e->installEventFilter(this);
}

TEditPointsNoF::~TEditPointsNoF() {
  if (EditPointsNoF == this) EditPointsNoF = nullptr;
}

bool TEditPointsNoF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The radio button is set before the key event goes on to TToolForm::eventFilter, whose result
    // is returned.
    if (watched == LabeledEdit1 || watched == LabeledEdit2) RadioButton1->setChecked(true);
    if (watched == LabeledEdit3) RadioButton2->setChecked(true);
  }
  return TToolForm::eventFilter(watched, event);
}

void TEditPointsNoF::Button1Click() {
  RadioButton2->setChecked(true);
  // Browsing starts in SurveyDir. A cancelled prompt leaves the path edit as it was, but the
  // dictionary method stays selected.
  if (auto file = PromptOpenFile("Open", SurveyDir, "")) LabeledEdit3->setText(Q(*file));
}

void TEditPointsNoF::BitBtn1Click() {
  TPointsF* w = CurrentPointsWindow();
  if (!w) return;
  const TLstPkt& points = w->PlikPTS().Points;
  // The grid's row order is passed along, which is why the result depends on the window's sort
  // method.
  const std::vector<int>& rows = w->GridIndex().Rows();
  std::vector<TRenumberEntry> entries;
  std::vector<std::string> method;
  if (RadioButton1->isChecked()) {
    int first = 0, increment = 0;
    // Each value is trimmed and must parse as an int. A failure shows a warning and nothing
    // changes.
    if (!ParseInt(Trimmed(LabeledEdit1->text()), first)) {
      MessageDlg("First new number should be an integer", TMsgDlgType::mtWarning, mbOK);
      return;
    }
    if (!ParseInt(Trimmed(LabeledEdit2->text()), increment)) {
      MessageDlg("Increment should be an integer", TMsgDlgType::mtWarning, mbOK);
      return;
    }
    entries = NumberByIncrement(points, rows, first, increment);
    // These lines describe the chosen numbering and are handed to ApplyRenumber together with the
    // entries.
    method = {"", "First new number: " + std::to_string(first), "Increment       : " + std::to_string(increment), "",
              "Only selected points are renumerated"};
  } else if (RadioButton2->isChecked()) {
    const std::string path = Trimmed(LabeledEdit3->text());
    // The empty path is tested before existence, so the two cases get different messages.
    if (path.empty()) {
      MessageDlg("Enter file path", TMsgDlgType::mtWarning, mbOK);
      return;
    }
    if (!FileExists(fs::path(path))) {
      MessageDlg("Dictionary file doesn't exists", TMsgDlgType::mtWarning, mbOK);
      return;
    }
    // Only ReadError and MissingNewNumber stop here; any other status goes on with the pairs that
    // were read.
    const TDictionaryRead dict = ReadRenumberDictionary(path);
    if (dict.Status == TDictionaryRead::ReadError) {
      MessageDlg("Error reading a file: " + path, TMsgDlgType::mtError, mbOK);
      return;
    }
    if (dict.Status == TDictionaryRead::MissingNewNumber) {
      MessageDlg("Error reading a file: " + path + "\rLine " + std::to_string(dict.BadLine) + " has no new number.",
                 TMsgDlgType::mtError, mbOK);
      return;
    }
    entries = NumberByDictionary(points, rows, dict.Pairs);
    // Only the file name, not the full path, goes into the method description.
    method = {"", "Renumerated according to dictionary file: " + fs::path(path).filename().string()};
  } else {
    // With neither method chosen, nothing is done.
    MessageDlg("Select method", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Clashes are computed from the whole document and the new entries before the document is
  // changed.
  const std::vector<std::string> duplicates = RenumberDuplicates(points, entries);
  if (!duplicates.empty()) {
    if (!EditPointsNoDupF) return;
    EditPointsNoDupF->SetLines(duplicates);
    // Any result but 6 (Yes) leaves the document unchanged. That includes closing the list window,
    // which rejects it.
    if (ShowModal(*EditPointsNoDupF) != 6) return;
  }
  ApplyRenumber(w->PlikPTS(), entries, method);
  w->RefreshGrid();
}

TEditPointsNoDupF::TEditPointsNoDupF(QWidget* owner) : QDialog(owner) {
  SetToolWindow(this, "EditPointsNoDupF", "List of duplicates (renumber points)", true);
  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BitBtn2 = NamedButton("BitBtn2", "Yes");
  BitBtn1 = NamedButton("BitBtn1", "No");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel("Continue?"));
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel("WARNING!"));
  top->addWidget(new QLabel("Some points' numbers will be duplicated afer renumbering"));
  top->addWidget(new QLabel("Duplicate points:"));
  top->addWidget(Memo1, 1);
  top->addLayout(buttons);
  resize(385, 269);
  // These are the result codes that BitBtn1Click compares its ShowModal result against; only 6
  // lets renumbering proceed.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(7); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(6); });
}

TEditPointsNoDupF::~TEditPointsNoDupF() {
  if (EditPointsNoDupF == this) EditPointsNoDupF = nullptr;
}

void TEditPointsNoDupF::SetLines(const std::vector<std::string>& lines) {
  Memo1->setPlainText(JoinLines(lines));
}
