/*
 * Matches document points to control points by number, keeps per-pair and per-coordinate use and
 * hold flags, and fits a 2D, 2D+H or 3D transformation from the ON pairs on the global engines
 * TrXY or TrXYZ. Solve feeds the ON pairs to an engine, computes, maps its residuals back onto the
 * pairs in the same order, and derives residuals for OFF pairs by transforming them.
 * TransformPoint and the flange transformer read the engines directly, so they reflect this
 * orientation only until other code computes on those engines.
 */
#include "UAbsrot.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "TextCodec.h"
#include "UMNK.h"
#include "UTrXY.h"
#include "UTrXYZ_RKv2.h"

// Compares an upper-cased copy of No, cut to the prefix length. A number shorter than the prefix
// gives a shorter string and so cannot match; "cp12" with "CP" compares "CP" to "CP".
bool HasPrefix(const std::string& No, const std::string& Prefix) {
  return UpperAscii(No.substr(0, Prefix.size())) == UpperAscii(Prefix);
}

void TPairList::Clear() {
  Source.clear();
  Control.clear();
  SourceIndex.clear();
  Residuals.clear();
}

void TPairList::Add(const TPktXYZ& s, const TPktXYZ& c, int index) {
  Source.push_back(s);
  Control.push_back(c);
  Source.back().Selected = Control.back().Selected = true;
  SourceIndex.push_back(index);
  Residuals.emplace_back();
}

// The pair's ON state is the source copy's Selected flag. Switching it sets all three use flags to
// match, and switching off also drops every hold, so no held coordinate is left out of use.
void TPairList::TogglePair(int i) {
  if (i < 0 || i >= Count()) return;
  const bool on = !Source[i].Selected;
  Source[i].Selected = Control[i].Selected = on;
  TAbsrotResidual& r = Residuals[i];
  for (int c = 0; c < 3; ++c) {
    r.Use(c) = on;
    if (!on) r.Fix(c) = false;
  }
}

// Flipping one coordinate also switches the pair ON, and a coordinate taken out of use loses its
// hold. Switching off all three leaves the pair ON with nothing in use.
void TPairList::ToggleUse(int i, int c) {
  if (i < 0 || i >= Count() || c < 0 || c > 2) return;
  TAbsrotResidual& r = Residuals[i];
  r.Use(c) = !r.Use(c);
  Source[i].Selected = Control[i].Selected = true;
  if (!r.Use(c)) r.Fix(c) = false;
}

// Holding or releasing a coordinate always puts it in use. The pair is switched ON only when some
// coordinate is still held afterwards.
void TPairList::ToggleFix(int i, int c) {
  if (i < 0 || i >= Count() || c < 0 || c > 2) return;
  TAbsrotResidual& r = Residuals[i];
  r.Fix(c) = !r.Fix(c);
  r.Use(c) = true;
  if (r.FixX || r.FixY || r.FixZ) Source[i].Selected = Control[i].Selected = true;
}

void TPairList::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  Source.erase(Source.begin() + i);
  Control.erase(Control.begin() + i);
  SourceIndex.erase(SourceIndex.begin() + i);
  Residuals.erase(Residuals.begin() + i);
}

void TPairList::ZeroResiduals() {
  for (auto& r : Residuals) r.dX = r.dY = r.dZ = r.dR = 0;
}

void BuildPairs(const TLstPkt& Document, const TLstPkt& Controls, bool UsePrefix, const std::string& Prefix,
                TPairList& Pairs) {
  Pairs.Clear();
  // Control points chained by number in file order: the same pairs as
  // comparing every document point with every control point. The index is
  // one flat open-addressing table (first control point of each number),
  // which a large file fills without an allocation per number.
  const int nc = static_cast<int>(Controls.size());
  // Uses the smallest power of two from 16 up that is at least twice the control count, so at most
  // half the slots fill and probing always reaches an empty one. For example, 100 control points
  // give 256 slots and mask 255.
  std::size_t cap = 16;
  while (cap < 2 * Controls.size()) cap *= 2;
  const std::size_t mask = cap - 1;
  struct Slot {
    std::size_t hash;
    int first = -1, last = -1;
  };
  std::vector<Slot> table(cap);
  // next[j] is the next control point with the same number as j, or -1 at the end of its chain.
  std::vector<int> next(Controls.size(), -1);
  const std::hash<std::string_view> hasher;
  // The slot of No: the one that holds it, or the empty one where it goes.
  auto find = [&](const std::string& No, std::size_t h) -> Slot& {
    for (std::size_t k = h & mask;; k = (k + 1) & mask) {
      Slot& s = table[k];
      if (s.first < 0 || (s.hash == h && Controls[s.first].No == No)) return s;
    }
  };
  for (int j = 0; j < nc; ++j) {
    const std::size_t h = hasher(Controls[j].No);
    Slot& s = find(Controls[j].No, h);
    if (s.first < 0)
      s.hash = h, s.first = s.last = j;
    else
      next[s.last] = j, s.last = j;
  }
  const std::size_t expect = std::min(Document.size(), Controls.size());
  Pairs.Source.reserve(expect), Pairs.Control.reserve(expect);
  Pairs.SourceIndex.reserve(expect), Pairs.Residuals.reserve(expect);
  const std::string prefix = UpperAscii(Prefix);
  for (int i = 0; i < static_cast<int>(Document.size()); ++i) {
    const TPktXYZ& p = Document[i];
    if (UsePrefix && !HasPrefix(p.No, prefix)) continue;
    // A number absent from the control file lands on an empty slot whose first is -1, so it adds
    // no pair. A number repeated there pairs the document point with each occurrence.
    for (int j = find(p.No, hasher(p.No)).first; j >= 0; j = next[j]) Pairs.Add(p, Controls[j], i);
  }
}

void TAbsrotPairs::Clear() {
  Points.Clear();
  Flanges.Clear();
  UsedCount = 0;
  MaxDr = Mdr = HeightShift = 0;
  ShowWarning = false;
  Solved = false;
}

void TAbsrotPairs::ClearResiduals() {
  Solved = false;
  Points.ZeroResiduals();
  Flanges.ZeroResiduals();
}

const char* TAbsrotPairs::MinimumMessage(int type) {
  switch (type) {
    case atr2D: return "At least 2 control points with XY coordinates needed.";
    case atr2DH: return "At least 2 control points with XY and one point with Z coordinates needed.";
    default: return "At least 3 control with XYZ coordinates points needed.";
  }
}

namespace {

// Only ON pairs are copied, list a before list b, so the engine's k-th pair is the k-th ON pair in
// that order. Solve's residual mapping depends on this.
template <class Engine>
void FillEngine(Engine& e, const TPairList& a, const TPairList* b) {
  e.Source.clear();
  e.Target.clear();
  e.UseFlags.clear();
  e.FixFlags.clear();
  auto take = [&](const TPairList& l) {
    for (int i = 0; i < l.Count(); ++i) {
      if (!l.On(i)) continue;
      e.Source.push_back(l.Source[i]);
      e.Target.push_back(l.Control[i]);
      const TAbsrotResidual& r = l.Residuals[i];
      e.UseFlags.push_back({r.UseX, r.UseY, r.UseZ});
      e.FixFlags.push_back({r.FixX, r.FixY, r.FixZ});
    }
  };
  take(a);
  if (b) take(*b);
}

}  // namespace

TSolveResult TAbsrotPairs::Solve() {
  Solved = false;
  ShowWarning = false;
  int nX = 0, nY = 0, nZ = 0, nFull = 0, nOn = 0;
  for (int i = 0; i < Points.Count(); ++i) {
    if (!Points.On(i)) continue;
    ++nOn;
    const TAbsrotResidual& r = Points.Residuals[i];
    nX += r.UseX, nY += r.UseY, nZ += r.UseZ;
    if (r.UseX && r.UseY && (Type != atr3D || r.UseZ)) ++nFull;
  }
  bool refused = false;
  // 2D needs three plane coordinates including two X or two Y. 2D+H needs three plane coordinates
  // plus at least one X, one Y and one Z. 3D needs seven in all with one of each. For example, two
  // full 3D pairs give 6 and are refused; adding one Z gives 7.
  if (Type == atr2D)
    refused = nX + nY < 3 || (nX < 2 && nY < 2);
  else if (Type == atr2DH)
    refused = nX + nY < 3 || nX < 1 || nY < 1 || nZ < 1;
  else
    refused = nX + nY + nZ < 7 || nX < 1 || nY < 1 || nZ < 1;
  if (refused) {
    ClearResiduals();
    return {TSolveStatus::TooFew, MinimumMessage(Type)};
  }
  // The plane transformation takes one solver row a coordinate in use.
  if (Type != atr3D && nX + nY > TMNK::MaxObs) {
    ClearResiduals();
    return {TSolveStatus::Failed, SolverCapacityMessage(nOn, 2)};
  }
  if (Type == atr3D) ShowWarning = nFull < 3;

  bool ok;
  if (Type == atr3D) {
    FillEngine(TrXYZ, Points, &Flanges);
    ok = TrXYZ.Compute();
  } else {
    FillEngine(TrXY, Points, nullptr);
    ok = TrXY.Compute(true);
  }
  if (!ok) {
    ClearResiduals();
    return {TSolveStatus::Failed, "Error - absrot"};
  }
  // The height shift is the weighted mean of control Z minus source Z over ON pairs with Z in use,
  // where a held Z weighs ten thousand times the pair count. Differences 0.10, 0.20, 0.30 with the
  // last held weigh 1, 1, 30000 and give about 0.29999. sw is positive because 2D+H demands nZ of
  // at least 1.
  if (Type == atr2DH) {
    long double sw = 0, sc = 0, ss = 0;
    const long double heavy = static_cast<long double>(Points.Count()) * 10000;
    for (int i = 0; i < Points.Count(); ++i) {
      const TAbsrotResidual& r = Points.Residuals[i];
      if (!Points.On(i) || !r.UseZ) continue;
      const long double w = r.FixZ ? heavy : 1;
      sw += w, sc += w * Points.Control[i].Z, ss += w * Points.Source[i].Z;
    }
    HeightShift = static_cast<double>(sc / sw - ss / sw);
  } else {
    HeightShift = 0;
  }

  int k = 0;  // engine pair of the next ON pair
  auto residuals = [&](TPairList& l) {
    for (int i = 0; i < l.Count(); ++i) {
      TAbsrotResidual& r = l.Residuals[i];
      const TPktXYZ& s = l.Source[i];
      const TPktXYZ& c = l.Control[i];
      const long double dzH = static_cast<long double>(c.Z) - HeightShift - s.Z;
      if (l.On(i)) {
        if (Type == atr3D) {
          const TResidualXYZ& e = TrXYZ.Residuals[k];
          r.dX = e.dX, r.dY = e.dY, r.dZ = e.dZ, r.dR = e.d;
        } else {
          const TResidualXY& e = TrXY.Residuals[k];
          r.dX = e.dX, r.dY = e.dY, r.dR = e.dXY;
          // atr2D solves no height, so dZ is the raw difference, source minus control.
          r.dZ = Type == atr2D ? static_cast<long double>(s.Z) - c.Z : dzH;
        }
        ++k;
      } else {
        // OFF pairs are not in the engine, so their residuals come from transforming the source
        // with the new solution. Their dR is the full 3D length, with dZ 0 in atr2D.
        TPktXYZ t;
        TransformPoint(s, t);
        r.dX = static_cast<long double>(c.X) - t.X;
        r.dY = static_cast<long double>(c.Y) - t.Y;
        r.dZ = Type == atr2D ? 0 : (Type == atr2DH ? dzH : static_cast<long double>(c.Z) - t.Z);
        r.dR = std::sqrt(r.dX * r.dX + r.dY * r.dY + r.dZ * r.dZ);
      }
    }
  };
  residuals(Points);
  if (Type == atr3D) residuals(Flanges);
  if (Type == atr3D) {
    MaxDr = TrXYZ.MaxDev, Mdr = TrXYZ.RMS, UsedCount = TrXYZ.Count;
  } else {
    MaxDr = TrXY.MaxDev, Mdr = TrXY.RMS, UsedCount = TrXY.Count;
  }
  Solved = true;
  return {TSolveStatus::Solved, ""};
}

// Coordinates are read into locals before R is written, so P and R may be the same point. In atr2D
// the height passes unchanged; in atr2DH it moves by HeightShift.
void TAbsrotPairs::TransformPoint(const TPktXYZ& P, TPktXYZ& R) const {
  const bool sel = R.Selected;
  double x = P.X, y = P.Y, z = P.Z;
  if (Type == atr3D) {
    TrXYZ.TransformPoint(P.X, P.Y, P.Z, x, y, z);
  } else {
    TrXY.TransformPoint(P.X, P.Y, x, y);
    if (Type == atr2DH) z = P.Z + HeightShift;
  }
  R.No = P.No, R.Code = P.Code, R.X = x, R.Y = y, R.Z = z, R.Selected = sel;
}

void TAbsrotFlange::TransformPoint(const TPktXYZ& P, TPktXYZ& R) {
  if (Orientation)
    Orientation->TransformPoint(P, R);
  else
    R = P;
}

// The flange goes through a temporary transformer bound to the orientation and is copied back
// whether or not the move succeeded.
bool RotateFlange(const TAbsrotPairs& Orientation, TFlange& F) {
  TAbsrotFlange t;
  t.Orientation = &Orientation;
  t.Flange = F;
  const bool ok = t.TransformFlange();
  F = t.Flange;
  return ok;
}
