/*
 * Defines one list dialog for both circles and planes: TextsOf supplies caption, column titles,
 * questions, list-button label and initial size per kind, and the kind decides which document
 * vector FillGrid reads. PointsWindow names the point window whose document is shown; while it is
 * unset or destroyed, Count is zero and the buttons touch no document. Every change goes through
 * AfterChange, which rebuilds the grid and refreshes the point window. TCircleF and TPlaneF only
 * fix the kind and object name and clear their global on destruction.
 */
#include "UCircleF.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "Dialogs.h"
#include "FormParts.h"
#include "UOgolne.h"
#include "UPointsF.h"

TCircleF* CircleF = nullptr;
TPlaneF* PlaneF = nullptr;

namespace {
struct TListTexts {
  const char* Caption;
  std::vector<const char*> Titles;
  const char* RemoveQuestion;
  const char* RemoveAllQuestion;
  const char* ListButton;
  QSize Client;
};
const TListTexts& TextsOf(TObjectKind k) {
  static const TListTexts circle{"Circles", {" No", " X", " Y", " Z", " r"}, "Remove circle? ", "Remove all circles? ",
                                 "List circle", {635, 267}};
  static const TListTexts plane{"Planes", {" No", " X", " Y", " Z", " VX", " VY", " VZ"}, "Remove plane? ",
                                "Remove all planes? ", "List plane", {584, 263}};
  // Any kind other than Circle gets the plane texts.
  return k == TObjectKind::Circle ? circle : plane;
}
}  // namespace

TObjectListF::TObjectListF(TObjectKind Kind, QWidget* owner) : QDialog(owner), kind_(Kind) {
  const TListTexts& t = TextsOf(kind_);
  setWindowTitle(t.Caption);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  BitBtn1 = NamedButton("BitBtn1", "Remove");
  BitBtn2 = NamedButton("BitBtn2", "Remove all");
  BitBtn3 = NamedButton("BitBtn3", t.ListButton);
  BitBtn4 = NamedButton("BitBtn4", "Close");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QVBoxLayout(this);
  top->addWidget(StringGrid1, 1);
  top->addLayout(buttons);
  resize(t.Client);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, &QDialog::accept);
}

// QPointer turns null when the point window is destroyed, so a closed window reads as no objects.
int TObjectListF::Count() const { return PointsWindow ? ObjectCount(PointsWindow->PlikPTS(), kind_) : 0; }

// With no current row (-1) the first object is used.
int TObjectListF::CurrentIndex() const { return std::max(0, StringGrid1->currentRow()); }

void TObjectListF::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FillGrid();
  QDialog::showEvent(event);
}

void TObjectListF::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Column widths follow every resize of the dialog.
  SetColumnWidths();
}

void TObjectListF::keyPressEvent(QKeyEvent* event) {
  // Esc is a click on "Remove", which asks before it removes anything.
  if (event->key() == Qt::Key_Escape) {
    BitBtn1Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TObjectListF::SetColumnWidths() {
  const int n = StringGrid1->columnCount();
  if (n == 0) return;
  // 30 pixels are left over and the rest is shared equally: a grid 530 wide with 5 columns gives
  // 100 per column; a grid narrower than 30 gives 0.
  const int w = static_cast<int>(std::lround((StringGrid1->width() - 30) / static_cast<double>(n)));
  for (int c = 0; c < n; ++c) StringGrid1->setColumnWidth(c, std::max(0, w));
}

void TObjectListF::FillGrid() {
  const TListTexts& t = TextsOf(kind_);
  const int row = StringGrid1->currentRow();
  // clear() drops the items and header labels but not the row and column counts, which are set
  // again below.
  StringGrid1->clear();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  StringGrid1->setShowGrid(true);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(14);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->setColumnCount(static_cast<int>(t.Titles.size()));
  QStringList titles;
  for (const char* title : t.Titles) titles << title;
  StringGrid1->setHorizontalHeaderLabels(titles);
  SetColumnWidths();
  const int count = Count();
  // An empty list still shows one empty row.
  StringGrid1->setRowCount(std::max(count, 1));
  for (int i = 0; i < count; ++i) {
    const TPlikPTS& doc = PointsWindow->PlikPTS();
    std::vector<std::string> cells;
    if (kind_ == TObjectKind::Circle) {
      const TCircle& c = doc.Circles[static_cast<size_t>(i)];
      cells = {c.Name, FloatToStrPrec(c.X), FloatToStrPrec(c.Y), FloatToStrPrec(c.Z), FloatToStrPrec(c.R)};
    } else {
      const TPlane& p = doc.Planes[static_cast<size_t>(i)];
      cells = {p.Name, FloatToStrPrec(p.X), FloatToStrPrec(p.Y), FloatToStrPrec(p.Z),
               FloatToStrPrec(p.vX), FloatToStrPrec(p.vY), FloatToStrPrec(p.vZ)};
    }
    for (int c = 0; c < static_cast<int>(cells.size()); ++c)
      StringGrid1->setItem(i, c, new QTableWidgetItem(Q(cells[static_cast<size_t>(c)])));
  }
  // The earlier current row is kept where it still exists: row 4 with 3 objects becomes row 2, and
  // with none the single empty row 0 is current.
  StringGrid1->setCurrentCell(std::clamp(row, 0, std::max(count, 1) - 1), 0);
}

void TObjectListF::AfterChange() {
  FillGrid();
  if (PointsWindow) PointsWindow->RefreshGrid();
}

void TObjectListF::BitBtn1Click() {
  // Nothing is removed without a Yes; No and Cancel only close the window.
  if (Count() > 0 && MessageDlg(TextsOf(kind_).RemoveQuestion, TMsgDlgType::mtConfirmation, mbYesNoCancel) == mrYes) {
    RemoveObject(PointsWindow->PlikPTS(), kind_, CurrentIndex());
    AfterChange();
  }
  // Every outcome closes the window, whether reached by the button or by Esc.
  reject();
}

void TObjectListF::BitBtn2Click() {
  if (Count() > 0 &&
      MessageDlg(TextsOf(kind_).RemoveAllQuestion, TMsgDlgType::mtConfirmation, mbYesNoCancel) == mrYes) {
    RemoveAllObjects(PointsWindow->PlikPTS(), kind_);
    AfterChange();
  }
  reject();
}

void TObjectListF::BitBtn3Click() {
  // Listing leaves the window open, unlike the removals.
  if (Count() == 0) return;
  ListObject(PointsWindow->PlikPTS(), kind_, CurrentIndex());
  AfterChange();
}

TCircleF::TCircleF(QWidget* owner) : TObjectListF(TObjectKind::Circle, owner) { setObjectName("CircleF"); }
TCircleF::~TCircleF() {
  if (CircleF == this) CircleF = nullptr;
}
TPlaneF::TPlaneF(QWidget* owner) : TObjectListF(TObjectKind::Plane, owner) { setObjectName("PlaneF"); }
TPlaneF::~TPlaneF() {
  if (PlaneF == this) PlaneF = nullptr;
}
