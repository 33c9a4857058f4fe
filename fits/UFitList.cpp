/*
 * Keeps a fit list of point copies in step with its deviation rows, and fills it from a document's
 * selection or from a point code, deselecting the document afterwards. Free helpers serve the fit
 * dialogs: text trimming and number reading for edits, the max and RMS of residuals, a plane's
 * sign from a reference point, the outer feet of points on an axis, yes/no questions before a
 * store, and fixed-width report lines.
 */
#include "UFitList.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_set>

#include "Dialogs.h"
#include "NumText.h"
#include "PointSelection.h"
#include "TextCodec.h"
#include "UMNK.h"
#include "UOgolne.h"

bool TFitList::HasDuplicateNumbers(const TLstPkt& Add) const {
  // Hashing the listed numbers keeps a large addition linear.
  std::unordered_set<std::string_view> listed;
  // The views point into the entries' own strings, which stay unchanged for the whole call.
  listed.reserve(Points.size());
  for (const TPktXYZ& p : Points) listed.insert(p.No);
  for (const TPktXYZ& p : Add)
    if (listed.count(p.No)) return true;
  return false;
}

void TFitList::Append(const TLstPkt& Add, int SortMode) {
  AppendPoints(Points, Add);
  SortPoints(Points, SortMode);
  // Keeps one deviation row per entry; rows of new entries start at zero.
  Dev.resize(Points.size(), TDevRow{});
}

bool TFitList::Toggle(int Index) {
  if (Index < 0 || Index >= Count()) return false;
  TPktXYZ& p = Points[static_cast<size_t>(Index)];
  p.Selected = !p.Selected;
  return true;
}

bool TFitList::Remove(int Index) {
  if (Index < 0 || Index >= Count()) return false;
  Points.erase(Points.begin() + Index);
  // Erases the matching row when there is one; the resize then restores one row per entry even if
  // Dev was shorter.
  if (Index < static_cast<int>(Dev.size())) Dev.erase(Dev.begin() + Index);
  Dev.resize(Points.size(), TDevRow{});
  return true;
}

void TFitList::Clear() {
  Points.clear();
  Dev.clear();
  Used = 0;
}

TLstPkt TFitList::TakeUsed() {
  TLstPkt used;
  // Used is set here, before any fit, so a failing fit still leaves the count of entries it was
  // given.
  CopyPoints(Points, used, true, false);
  Used = static_cast<int>(used.size());
  return used;
}

std::string UpperEdit(std::string_view Text) { return UpperAscii(Text); }

std::string TrimLow(std::string_view Text) {
  // Bytes below 33 are the blank and ASCII control characters; a string made only of those gives
  // an empty result.
  size_t b = 0, e = Text.size();
  while (b < e && static_cast<unsigned char>(Text[b]) < 33) ++b;
  while (e > b && static_cast<unsigned char>(Text[e - 1]) < 33) --e;
  return std::string(Text.substr(b, e - b));
}

namespace {
void TakeIntoList(TFitList& List, TLstPkt& DocPoints, const TLstPkt& Add, int SortMode) {
  List.Append(Add, SortMode);
  // The appended entries are copies, so deselecting the document afterwards leaves them in use.
  DeselectAllPoints(DocPoints);
}
}  // namespace

bool AddSelectedPoints(TFitList& List, TLstPkt& DocPoints, int SortMode) {
  TLstPkt add;
  CopyPoints(DocPoints, add, true, false);
  if (add.empty()) {
    MessageDlg("No points selected", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  if (List.HasDuplicateNumbers(add) &&
      MessageDlg("Some added points have duplicate numbers. Continue?", TMsgDlgType::mtWarning, mbYesNo) != mrYes)
    return false;
  TakeIntoList(List, DocPoints, add, SortMode);
  return true;
}

bool AddPointsWithCode(TFitList& List, TLstPkt& DocPoints, const std::string& Code, int SortMode) {
  TLstPkt add;
  CopyPointsWithCode(DocPoints, add, Code);
  if (add.empty()) {
    MessageDlg("No points with code: " + Code, TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // Every point with the code enters in use, whether or not it was selected in the document.
  for (TPktXYZ& p : add) p.Selected = true;
  TakeIntoList(List, DocPoints, add, SortMode);
  return true;
}

TFitStats Statistics(const std::vector<double>& Values) {
  TFitStats s;
  if (Values.empty()) return s;
  long double sum = 0;
  // Example: values 3 and -4 give Max 4 and RMS sqrt((9+16)/2) ≈ 3.54; the sum of squares runs in
  // long double.
  for (double v : Values) {
    if (std::fabs(v) > s.Max) s.Max = std::fabs(v);
    sum += static_cast<long double>(v) * v;
  }
  s.RMS = static_cast<double>(std::sqrt(sum / static_cast<long double>(Values.size())));
  return s;
}

bool WithinSolverCapacity(int Used, int RowsPerPoint) {
  // An empty message from SolverCapacityMessage means the points fit.
  const std::string refusal = SolverCapacityMessage(Used, RowsPerPoint);
  if (refusal.empty()) return true;
  MessageDlg(refusal, TMsgDlgType::mtWarning, mbOK);
  return false;
}

bool PointNumberGiven(const std::string& No) {
  if (!TrimLow(No).empty()) return true;
  MessageDlg("Enter point number first.", TMsgDlgType::mtInformation, mbOK);
  return false;
}

bool StorableInPoint(const TVec3& v) {
  return std::isfinite(static_cast<double>(v.X)) && std::isfinite(static_cast<double>(v.Y)) &&
         std::isfinite(static_cast<double>(v.Z));
}

bool ReadNumberEdit(std::string_view Text, long double& Value) {
  Value = 0;
  const std::string t = TrimLow(Text);
  // Example: "  " gives 0 and true, "12.5" gives 12.5 and true, and "abc" gives 0 and false.
  if (t.empty()) return true;
  if (ParseFloat(t, Value)) return true;
  Value = 0;
  return false;
}

TPktXYZ ReferencePoint(const TPktXYZ& Picked, const TVec3& Origin) {
  if (!Picked.No.empty()) return Picked;
  return ToPoint(Origin + TVec3{0, 0, 10000});
}

void OrientPlane(TVec3& N, long double& D, const TVec3& Origin, const TPktXYZ& Ref) {
  const TVec3 toRef = Of(Ref) - Origin;
  // Example: N (0,0,1) with Ref 5 below Origin makes an angle of 180 degrees, so N becomes
  // (0,0,-1) and D changes sign.
  if (!(Len(toRef) > 0) || !(Len(N) > 0)) return;  // no side to decide
  const long double angle = AngleBetweenVectors(toRef.X, toRef.Y, toRef.Z, N.X, N.Y, N.Z);
  if (angle > std::numbers::pi_v<long double> / 2) {
    N = -N;
    D = -D;
  }
}

TEndPoints ExtremeProjection(const TLstPkt& Points, const TVec3& P0, const TVec3& d) {
  // The farthest pair of feet on a line is a pair of a lowest and a highest
  // foot, so one pass over the feet finds it without trying every pair. Of
  // the pairs that tie, the first in list order is the one whose earlier
  // point is the first lowest-or-highest foot.
  const long double dd = Dot(d, d);
  std::vector<TVec3> feet;
  feet.reserve(Points.size());
  std::vector<long double> t;
  t.reserve(Points.size());
  for (const TPktXYZ& p : Points) {
    // t is the foot's parameter along d: with P0 at the origin and d (1,0,0), a point at x 3 gives
    // t 3.
    const long double ti = -Dot(P0 - Of(p), d) / dd;
    t.push_back(ti);
    feet.push_back(P0 + d * ti);
  }
  if (feet.empty()) return {};
  size_t lo = 0, hi = 0;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i] < t[lo]) lo = i;
    if (t[i] > t[hi]) hi = i;
  }
  // Coinciding outer feet mean all feet coincide, so the first foot is returned twice.
  if (!(Dist(feet[lo], feet[hi]) > 0)) return {feet[0], feet[0]};
  // First index of each extreme set; the pair starts at the smaller one.
  size_t firstLo = t.size(), firstHi = t.size();
  for (size_t i = 0; i < t.size(); ++i) {
    if (firstLo == t.size() && t[i] == t[lo]) firstLo = i;
    if (firstHi == t.size() && t[i] == t[hi]) firstHi = i;
  }
  // Example: t 3, -1, 3, -1 gives firstHi 0 and firstLo 1, so A is the foot at x 3 and B the one
  // at x -1.
  const size_t a = std::min(firstLo, firstHi), b = std::max(firstLo, firstHi);
  return {feet[a], feet[b]};
}

bool ConfirmReplacePoints(const TLstPkt& DocPoints, const std::vector<std::string>& Numbers) {
  for (const std::string& no : Numbers) {
    // Empty numbers and numbers absent from the document ask nothing.
    if (no.empty() || IndexOfPoint(DocPoints, no) < 0) continue;
    if (MessageDlg("Point " + no + " already exist. Replace it?", TMsgDlgType::mtInformation, mbYesNo) != mrYes)
      return false;
  }
  return true;
}

bool ConfirmOverwrite(const std::string& Kind, const std::string& Name, const std::vector<std::string>& Names) {
  for (const std::string& n : Names) {
    // A name listed twice in Names is asked about twice.
    if (n != Name) continue;
    if (MessageDlg(Kind + " number " + Name + " already exists. Overwrite?", TMsgDlgType::mtWarning, mbYesNo) != mrYes)
      return false;
  }
  return true;
}

TPktXYZ AddComputedPoint(TPlikPTS& Doc, const std::string& No, const TVec3& At, const std::string& Code) {
  TPktXYZ p = ToPoint(At);
  p.No = No;
  p.Code = Code;
  Doc.AddPoint(p);
  return p;
}

void RemovePointsByNumber(TPlikPTS& Doc, const std::vector<std::string>& Numbers) {
  for (const std::string& no : Numbers) {
    if (no.empty()) continue;
    // Looked up again for each number because deleting a point can move the indexes of the rest.
    const int i = IndexOfPoint(Doc.Points, no);
    if (i >= 0) Doc.DeletePoint(i);
  }
}

std::string JoinPadded(const std::vector<std::pair<std::string, int>>& Fields, const std::string& Sep) {
  std::string s;
  for (size_t i = 0; i < Fields.size(); ++i) {
    // Sep goes only between fields, so three fields get two separators.
    if (i) s += Sep;
    s += PadLeft(Fields[i].first, Fields[i].second);
  }
  return s;
}

std::string StatText(const std::string& Label, int LabelWidth, double Value) {
  return PadLeft(Label, LabelWidth) + PadLeft(FloatToStrPrecDefl(Value), 7);
}

std::string PointTableHead() { return JoinPadded({{"No", 10}, {"X", 12}, {"Y", 12}, {"Z", 12}, {"Code", 10}}); }

std::string PointTableLine(const TPktXYZ& P) {
  return JoinPadded(
      {{P.No, 10}, {FloatToStrPrec(P.X), 12}, {FloatToStrPrec(P.Y), 12}, {FloatToStrPrec(P.Z), 12}, {P.Code, 10}});
}

std::string CenterLine(const std::string& No, const TVec3& P, const std::string& Tag) {
  std::string s = JoinPadded({{No, 10}, {FloatToStrPrec(P.X), 12}, {FloatToStrPrec(P.Y), 10}, {FloatToStrPrec(P.Z), 10}});
  // An empty Tag adds nothing, not even the blank.
  if (!Tag.empty()) s += " " + Tag;
  return s;
}
