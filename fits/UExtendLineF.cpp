/*
 * Two point-construction windows share TConstructPointDialog: two finders for a line, edits for
 * the new number and code, and StoreConstructed, which asks before overwriting, stores the point
 * with its report lines, refreshes the points grid and resets the dialog. Each window's Calculate
 * reads and checks its own number edit, upper-cases the number and code edits, and returns
 * silently when a finder found no point. It then passes its construction and report to
 * StoreConstructed as lambdas. Extend line offsets from the two points; Point -> Line also takes a
 * third point and an angle.
 */
#include "UExtendLineF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Dialogs.h"
#include "NumText.h"
#include "UFitList.h"
#include "UPointsF.h"
#include "UTFindPointDKv2.h"

TExtendLineF* ExtendLineF = nullptr;
TPointToLineF* PointToLineF = nullptr;

void TConstructPointDialog::Propose(char Letter, const char* Code) {
  TPointsF* w = CurrentWindow();
  // With no points window, both edits keep their text.
  if (!w) return;
  LabeledEdit2->setText(QString::fromStdString(ProposePointNumber(w->PlikPTS().Points, Letter)));
  LabeledEdit3->setText(Code);
}

void TConstructPointDialog::StoreConstructed(
    const char* Caption, const std::function<bool(TVec3&)>& Construct,
    const std::function<std::vector<std::string>(const TPktXYZ&)>& Report) {
  // Relies on a points window being open; both callers return before this call when CurrentWindow
  // is null.
  TPointsF* w = CurrentWindow();
  TPktXYZ n;
  n.No = TrimLow(LabeledEdit2->text().toStdString());
  n.Code = TrimLow(LabeledEdit3->text().toStdString());
  if (!PointNumberGiven(n.No)) return;
  TVec3 at;
  if (!Construct(at)) {
    // A failed construction is explained by comparing the two points' coordinates: equal places
    // get the same-place warning, and anything else gets the out-of-range one.
    const bool samePlace = Of(FindPointDK1->Point) == Of(FindPointDK2->Point);
    MessageDlg(samePlace ? "WARNING! Point 1 and point 2 are at the same place." : "New point is out of range.",
               TMsgDlgType::mtWarning, mbOK);
    return;
  }
  const bool replace = IndexOfPoint(w->PlikPTS().Points, n.No) >= 0;
  // Only Yes goes on; No and Cancel both leave the document unchanged.
  if (replace && MessageDlg("Point number " + n.No + " already exists. Overwrite?", TMsgDlgType::mtWarning,
                            mbYesNoCancel) != mrYes)
    return;
  SetXYZ(n, at);
  StorePointWithReport(w->PlikPTS(), Caption, n, replace, Report(n));
  w->RefreshGrid();
  ResetDialog();
}

// ------------------------------------------------------------------ extend line

TExtendLineF::TExtendLineF(QWidget* owner) : TConstructPointDialog(owner, "Extend line") {
  resize(440, 260);
  AddLabel(this, "Label1", "Point 1:", 16, 10);
  AddLabel(this, "Label2", "Point 2:", 163, 10);
  // The callbacks are empty, so a finder change computes nothing and the point is built only on
  // Calculate.
  FindPointDK1 = AddFinder(this, 16, 28, [] {});
  FindPointDK2 = AddFinder(this, 163, 28, [] {});
  LabeledEdit1 = AddEdit(this, "LabeledEdit1", "Offset:", 16, 165);
  LabeledEdit2 = AddEdit(this, "LabeledEdit2", "New point No:", 136, 165);
  LabeledEdit3 = AddEdit(this, "LabeledEdit3", "New point code:", 256, 165);
  QPushButton* ok = AddButton(this, "BitBtn1", "Calculate", 16, 215);
  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  setTabOrder(FindPointDK1->Edit, FindPointDK2->Edit);
  setTabOrder(FindPointDK2->Edit, LabeledEdit1);
}

TExtendLineF::~TExtendLineF() {
  if (ExtendLineF == this) ExtendLineF = nullptr;
}

void TExtendLineF::FormShow() { ResetDialog(); }

void TExtendLineF::ResetDialog() {
  if (!CurrentWindow()) return;
  // Empties both finder edits before their lookup and display, so a reset starts from blank
  // points.
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2}) {
    f->Edit->clear();
    f->LookUp();
    f->ShowPoint();
  }
  FindPointDK1->Edit->setFocus(Qt::OtherFocusReason);
  LabeledEdit1->setText("0");
  Propose('E', "EXT");
}

void TExtendLineF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  UpperCased(LabeledEdit2);
  UpperCased(LabeledEdit3);
  double offset = 0;
  if (!ParseFloat(LabeledEdit1->text().toStdString(), offset)) {
    MessageDlg("Offset is not a number", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  const TPktXYZ &p1 = FindPointDK1->Point, &p2 = FindPointDK2->Point;
  // An unfound point is skipped without a message, unlike a non-numeric offset.
  if (p1.No.empty() || p2.No.empty()) return;
  // The lambdas hold references to p1, p2 and offset; that is enough because StoreConstructed
  // calls them before this method returns.
  StoreConstructed(
      "EXTEND LINE", [&](TVec3& at) { return ExtendLine(p1, p2, offset, at); },
      [&](const TPktXYZ& n) { return ExtendLineReport(p1, p2, offset, n); });
}

// ---------------------------------------------------------------- point to line

TPointToLineF::TPointToLineF(QWidget* owner) : TConstructPointDialog(owner, "Point -> Line") {
  resize(400, 270);
  AddLabel(this, "GroupBox1", "Line 1", 16, 0);
  AddLabel(this, "Label1", "Point 1:", 16, 17);
  AddLabel(this, "Label2", "Point 2:", 136, 17);
  AddLabel(this, "Label3", "Point 3:", 266, 17);
  FindPointDK1 = AddFinder(this, 16, 35, [] {});
  FindPointDK2 = AddFinder(this, 136, 35, [] {});
  FindPointDK3 = AddFinder(this, 266, 35, [] {});
  LabeledEdit2 = AddEdit(this, "LabeledEdit2", "New point No:", 16, 175);
  LabeledEdit3 = AddEdit(this, "LabeledEdit3", "New point code:", 136, 175);
  LabeledEdit1 = AddEdit(this, "LabeledEdit1", "Angle [0<deg<180]:", 266, 175);
  QPushButton* ok = AddButton(this, "BitBtn1", "Calculate", 16, 225);
  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  setTabOrder(FindPointDK1->Edit, FindPointDK2->Edit);
  setTabOrder(FindPointDK2->Edit, FindPointDK3->Edit);
  setTabOrder(FindPointDK3->Edit, LabeledEdit2);
}

TPointToLineF::~TPointToLineF() {
  if (PointToLineF == this) PointToLineF = nullptr;
}

void TPointToLineF::FormShow() { ResetDialog(); }

void TPointToLineF::FormActivate() {
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3}) f->LookUp();
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3}) f->ShowPoint();
}

void TPointToLineF::ResetDialog() {
  if (!CurrentWindow()) return;
  // Unlike Extend line, keeps the finder edits and only looks them up again, so the three points
  // survive a store.
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3}) {
    f->LookUp();
    f->ShowPoint();
  }
  FindPointDK1->Edit->setFocus(Qt::OtherFocusReason);
  Propose('I', "INT");
  LabeledEdit1->setText("90");
}

void TPointToLineF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  UpperCased(LabeledEdit2);
  UpperCased(LabeledEdit3);
  double degrees = 0;
  if (!ParseFloat(LabeledEdit1->text().toStdString(), degrees)) {
    MessageDlg("Angle is not a number", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Converts degrees to radians: 90 gives about 1.5708.
  const double alpha = 3.141592653589793 * degrees / 180;
  // Written as a negation so that a NaN angle, which fails both comparisons, is refused too, as
  // are 0 and values at or above kMaxLineAngle.
  if (!(alpha > 0 && alpha < kMaxLineAngle)) {
    MessageDlg("Angle is not between 0 and 180 deg.", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  const TPktXYZ &p1 = FindPointDK1->Point, &p2 = FindPointDK2->Point, &p3 = FindPointDK3->Point;
  if (p1.No.empty() || p2.No.empty() || p3.No.empty()) return;
  StoreConstructed(
      "POINT -> LINE", [&](TVec3& at) { return PointToLine(p1, p2, p3, alpha, at); },
      [&](const TPktXYZ& n) { return PointToLineReport(p1, p2, p3, alpha, n); });
}
