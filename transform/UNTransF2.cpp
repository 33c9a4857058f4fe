/*
 * Provides the many-files 3D Absrot window on top of TNTransPrep. Every change of the inputs (file
 * list, point type, prefix, similar choice, Recalculate) goes through Recompute. Recompute copies
 * the widgets into Prep, lets Prep read the files and run the engine, then rebuilds the message
 * list and the grid. TNTransGridModel reads Prep's grid rows by reference, so after each Recompute
 * it needs only a reset. Absrot writes the report into the active points window and empties the
 * file list; the common-points plan needs a recomputation that got as far as counting common
 * points.
 */
#include "UNTransF2.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <cmath>

#include "Dialogs.h"
#include "FileDialogs.h"
#include "OrientationWidgets.h"
#include "QtText.h"
#include "TransformDialogs.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

TNTransF2* NTransF2 = nullptr;

// Rows: per file a header row with its path, then its common points.
class TNTransGridModel : public QAbstractTableModel {
 public:
  TNTransGridModel(const TNTransPrep& p, QObject* parent) : QAbstractTableModel(parent), p_(p) {}
  void Reset() {
    beginResetModel();
    map_ = p_.RowMap();
    map_.erase(map_.begin());  // the heading row is the view's header
    endResetModel();
  }
  // An empty map still gives one row, which data leaves blank.
  int rowCount(const QModelIndex& = {}) const override { return std::max(1, static_cast<int>(map_.size())); }
  int columnCount(const QModelIndex& = {}) const override { return 13; }
  // File of a header row, or -1.
  int FileOfRow(int row) const {
    // A header row's file is found by counting the -1 entries up to that row: for map_ = {-1, 0,
    // 1, -1, 2}, row 3 is the second header and gives file 1. Point rows give -1.
    if (row < 0 || row >= static_cast<int>(map_.size()) || map_[row] >= 0) return -1;
    int f = -1;
    for (int r = 0; r <= row; ++r) f += map_[r] < 0;
    return f;
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* h[] = {"No", "X1", "Y1", "Z1", "X2", "Y2", "Z2", "dx", "dy", "dz", "dxyz", "NoF", "Code"};
    if (role == Qt::DisplayRole && o == Qt::Horizontal) return QString(h[s]);
    return {};
  }
  QVariant data(const QModelIndex& i, int role) const override {
    const int row = i.row();
    // With no files read, even the spare row stays blank.
    if (row >= static_cast<int>(map_.size()) || p_.FileNames.empty()) return {};
    const int k = map_[row];
    if (k < 0) {
      const int f = FileOfRow(row);
      if (role == Qt::BackgroundRole) return QColor(255, 255, 127);
      if (role == Qt::DisplayRole && i.column() == 0 && f >= 0 && f < static_cast<int>(p_.FileNames.size()))
        return Q(p_.FileNames[f]);
      return {};
    }
    if (k >= static_cast<int>(p_.GridData.size())) return {};
    const TNTransGridRow& r = p_.GridData[k];
    // OFF points are drawn grey but keep their measured coordinates visible.
    if (role == Qt::ForegroundRole) return r.Off ? QColor(192, 192, 192) : QColor(Qt::black);
    if (role != Qt::DisplayRole) return {};
    const int c = i.column();
    const double v[] = {r.X1, r.Y1, r.Z1, r.X2, r.Y2, r.Z2, r.dx, r.dy, r.dz, r.dxyz};
    if (c == 0) return Q(r.No);
    // Column c reads v[c - 1]; columns 1 to 3 are the measured coordinates and are always shown.
    if (c <= 3) return Q(FloatToStrPrec(v[c - 1]));
    // Transformed coordinates appear only after a run that returned 0.
    if (c <= 6) return p_.RunResult == 0 ? Q(FloatToStrPrec(v[c - 1])) : QString("-");
    // Deflections need a run that returned 0 and a point that is ON.
    if (c <= 10) return p_.RunResult == 0 && !r.Off ? Q(FloatToStrPrec(v[c - 1])) : QString("-");
    // NoF and Code are hidden only while RunResult is -1, that is, when no run happened.
    if (c == 11) return p_.RunResult == -1 ? QString("-") : QString::number(r.NoF);
    return p_.RunResult == -1 ? QString("-") : Q(r.Code);
  }
  std::vector<int> map_;

 private:
  // A reference into the dialog's Prep, which the model reads on every call instead of copying it.
  const TNTransPrep& p_;
};

// Prep is built before model_, which keeps a reference to it.
TNTransF2::TNTransF2(QWidget* parent) : QDialog(parent), Prep(NTransDK) {
  setObjectName("NTransF2");
  setWindowTitle("3D Absrot of many files");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  model_ = new TNTransGridModel(Prep, this);
  auto* lay = new QGridLayout(this);
  lay->addWidget(new QLabel("List of MRDX files:", this), 0, 0, 1, 3);
  Memo1 = new TFileList(this);
  Memo1->setObjectName("Memo1");
  lay->addWidget(Memo1, 1, 0, 1, 3);
  auto* files = new QVBoxLayout;
  auto* add = NamedButton(this, "Button1", "+");
  auto* removeLine = NamedButton(this, "Button2", "-");
  auto* clear = NamedButton(this, "Button3", "---");
  for (auto* b : {add, removeLine, clear}) files->addWidget(b);
  lay->addLayout(files, 1, 3);
  auto* kind = new QGroupBox("Control points types:", this);
  auto* kl = new QHBoxLayout(kind);
  kl->addWidget(AllPoints = NamedRadio(kind, "AllPoints", "All points"));
  kl->addWidget(PrefixPoints = NamedRadio(kind, "PrefixPoints", "Points with prefix"));
  // Defaults: all points serve as control points and similar points are kept.
  AllPoints->setChecked(true);
  lay->addWidget(kind, 2, 0, 1, 2);
  lay->addWidget(new QLabel("No prefix:", this), 2, 2);
  lay->addWidget(LabeledEdit2 = NamedEdit(this, "LabeledEdit2"), 2, 3);
  auto* similar = new QGroupBox("Similar control points in results:", this);
  auto* sl = new QVBoxLayout(similar);
  const char* items[] = {"Do not delete", "Mean and delete", "Leave first occurrence of point and delete the rest"};
  // The position i of each button is what SimilarChoice returns and WriteReport receives.
  for (int i = 0; i < 3; ++i) sl->addWidget(Similar[i] = NamedRadio(similar, ("Similar" + std::to_string(i)).c_str(), items[i]));
  Similar[0]->setChecked(true);
  lay->addWidget(similar, 3, 0, 1, 3);
  auto* plan = NamedButton(this, "Button5", "Add common points plan to log");
  CheckBox1 = new QCheckBox("Change scale", this);
  CheckBox1->setObjectName("CheckBox1");
  auto* side = new QVBoxLayout;
  side->addWidget(plan);
  side->addWidget(CheckBox1);
  lay->addLayout(side, 3, 3);
  lay->addWidget(new QLabel("Points:", this), 4, 0);
  auto* toggle = NamedButton(this, "BitBtn2", "Turn ON/OFF");
  lay->addWidget(toggle, 4, 3);
  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setModel(model_);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(14);
  StringGrid1->verticalHeader()->setMinimumSectionSize(14);
  lay->addWidget(StringGrid1, 5, 0, 1, 4);
  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName("Memo2");
  Memo2->setReadOnly(true);
  Memo2->setMaximumHeight(90);
  lay->addWidget(Memo2, 6, 0, 1, 3);
  auto* recalc = NamedButton(this, "Button4", "Recalculate");
  auto* absrot = NamedButton(this, "BitBtn1", "Absrot");
  auto* bottom = new QVBoxLayout;
  bottom->addWidget(recalc);
  bottom->addWidget(absrot);
  lay->addLayout(bottom, 6, 3);
  lay->setRowStretch(5, 1);
  resize(841, 499);

  connect(add, &QPushButton::clicked, this, [this] { AddFilesClick(); });
  // Each change of the inputs recomputes at once, so the grid and the messages match the current
  // list.
  connect(removeLine, &QPushButton::clicked, this, [this] {
    Memo1->RemoveCurrent();
    Recompute();
  });
  connect(Memo1, &TFileList::Edited, this, [this] { Recompute(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    Memo1->SetPaths({});
    Recompute();
  });
  connect(AllPoints, &QRadioButton::clicked, this, [this] { Recompute(); });
  connect(PrefixPoints, &QRadioButton::clicked, this, [this] { Recompute(); });
  connect(LabeledEdit2, &QLineEdit::textChanged, this, [this] { Recompute(); });
  // Only Absrot reads the similar choice, yet changing it also recomputes.
  for (QRadioButton* r : Similar) connect(r, &QRadioButton::clicked, this, [this] { Recompute(); });
  connect(plan, &QPushButton::clicked, this, [this] { PlanClick(); });
  connect(toggle, &QPushButton::clicked, this, [this] { ToggleClick(); });
  connect(recalc, &QPushButton::clicked, this, [this] { Recompute(); });
  connect(absrot, &QPushButton::clicked, this, [this] { AbsrotClick(); });
}

TNTransF2::~TNTransF2() {
  if (NTransF2 == this) NTransF2 = nullptr;
}

void TNTransF2::showEvent(QShowEvent* e) {
  // Change scale is switched off on every programmatic show, so it must be chosen again each time.
  // The grid is rebuilt from whatever Prep last computed.
  if (!e->spontaneous()) {
    CheckBox1->setChecked(false);
    SetupGrid();
  }
  QDialog::showEvent(e);
}

void TNTransF2::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The 13 columns share the width less 20 pixels, at least 20 pixels each: a 540-pixel view gives
  // 40 per column.
  const int w = static_cast<int>(std::nearbyint((StringGrid1->width() - 20) / 13.0));
  for (int c = 0; c < 13; ++c) StringGrid1->setColumnWidth(c, std::max(20, w));
}

int TNTransF2::SimilarChoice() const {
  // Returns the position of the checked button; with none checked it falls back to spKeepAll.
  for (int i = 0; i < 3; ++i)
    if (Similar[i]->isChecked()) return i;
  return spKeepAll;
}

void TNTransF2::Recompute() {
  // Nothing a recomputation does can start another one; a click meanwhile
  // would act on half-built state.
  if (running_) return;
  running_ = true;
  // Prep is refilled from the widgets on every call; Prep itself skips blank lines.
  Prep.FileList.clear();
  for (const QString& line : Memo1->Paths()) Prep.FileList.push_back(S(line));
  Prep.PrefixMode = PrefixPoints->isChecked();
  Prep.Prefix = S(LabeledEdit2->text());
  // NoScale is the opposite of the Change scale box.
  Prep.NoScale = !CheckBox1->isChecked();
  Prep.ReadAndRun();
  QStringList m;
  for (const auto& s : Prep.Messages) m << Q(s);
  // The messages replace the previous list rather than adding to it.
  Memo2->setPlainText(m.join('\n'));
  SetupGrid();
  running_ = false;
}

void TNTransF2::SetupGrid() {
  // The reset rebuilds map_ from Prep. Spans from the old layout are cleared first, then each
  // header row is spanned over all 13 columns so that the whole file path shows.
  model_->Reset();
  StringGrid1->clearSpans();
  for (int r = 0; r < static_cast<int>(model_->map_.size()); ++r)
    if (model_->map_[r] < 0) StringGrid1->setSpan(r, 0, 1, 13);
}

void TNTransF2::AddFilesClick() {
  for (const std::string& path :
       PromptOpenFiles("Add files", SurveyDir, "MRDX files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*",
                       "MRDX", this))
    Memo1->Append(Q(path));
  // Recomputes even when the prompt was cancelled and nothing was added.
  Recompute();
}

void TNTransF2::ToggleClick() {
  const QModelIndex i = StringGrid1->currentIndex();
  if (i.isValid()) Prep.ToggleOff(i.row() + 1);  // the prep counts the heading row
  // The OFF flag takes effect only when Recompute reads the files again, which redoes the
  // duplicate check without that point.
  Recompute();
}

void TNTransF2::PlanClick() {
  TPointsF* w = ActiveWindow();
  if (!w) return;
  // CommonCounted is set only once Checks has run, which needs at least two files read without
  // error.
  if (!Prep.CommonCounted) {
    ShowMessage("At least two files necessary");
    return;
  }
  Prep.WritePlan(w->PlikPTS());
}

void TNTransF2::AbsrotClick() {
  TPointsF* w = ActiveWindow();
  if (!w) return;
  TPlikPTS& doc = w->PlikPTS();
  // Both confirmations go on only on Yes; No and Cancel end the click with nothing written.
  if (!doc.Points.empty() &&
      MessageDlg("There already are points in open file.\rContinue?", TMsgDlgType::mtWarning, mbYesNoCancel) != mrYes)
    return;
  if (CheckBox1->isChecked() &&
      MessageDlg("You chose the \"Change scale\" option. It is very rarely used in QX tasks.\rAre you sure?",
                 TMsgDlgType::mtWarning, mbYesNoCancel) != mrYes)
    return;
  // Recomputed once more, so the report comes from the widgets as they are now.
  Recompute();
  // -1 means the engine never returned: too few files, a read error, too many points or an
  // exception. A failed check (999) or an engine error still writes the report, which then says
  // the absrot failed.
  if (Prep.RunResult == -1) return;
  Prep.WriteReport(doc, SimilarChoice());
  w->RefreshGrid();
  // The list is emptied and recomputed, so the window starts over for the next job.
  Memo1->SetPaths({});
  Recompute();
}
