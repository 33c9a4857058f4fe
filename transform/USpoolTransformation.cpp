#include "USpoolTransformation.h"

#include <cmath>

#include "Vec3.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

bool IsVertical(long double V) { return std::fabs(std::fabs(V) - kPi / 2) < 0.01L; }

// The direction across the axis u from which a flange's bolt pattern is
// measured, as the flange frame takes it: for a vertical design axis the
// horizontal side of the design bearing crossed with the axis, else the
// horizontal normal of the axis.
bool ReferenceSide(const TVec3& u, long double H, long double V, TVec3& e) {
  if (IsVertical(V)) {
    const TVec3 side{std::sin(H + kPi / 2), std::cos(H + kPi / 2), 0};
    return Unit(Cross(u, side), e);
  }
  return Unit(TVec3{u.Y, -u.X, 0}, e);
}

TPktXYZ Pseudo(const TFlange& f, const char* suffix, const TVec3& at) {
  TPktXYZ p = ToPoint(at);
  p.No = "FL" + f.No + suffix;
  return p;
}

}  // namespace

TFlangePseudoPoints FlangePseudoPoints(const TFlange& F) {
  TFlangePseudoPoints out;
  const TVec3 tp = Of(F.TP);
  out.Tp = Pseudo(F, "_TP#", tp);
  TVec3 u;
  if (!Unit(tp - Of(F.BP), u)) return out;
  out.Brg = Pseudo(F, "_BRG#", tp + (F.Dia / 2) * u);
  out.HasBrg = IsFinite(Of(out.Brg));
  TVec3 e;
  if (!ReferenceSide(u, F.DesignedHzBrg, F.DesignedVBrg, e)) return out;
  // The reference direction turned about the axis by the mean bolt correction
  // (with the half bolt step of a two-bolts-square pattern), as the flange
  // frame turns it, so that a flange moved with its frame keeps its point.
  const long double step = F.NoBolt > 0 ? 2 * kPi / F.NoBolt : kPi / 2;
  const long double t = (F.BoltSquare == 2 ? step / 2 : 0) - F.MeanBHCorr;
  const TVec3 v = std::cos(t) * e + std::sin(t) * Cross(u, e);
  const long double r = (F.PCD > 0 ? F.PCD : F.Dia) / 2;
  out.Bolt = Pseudo(F, "_BOLT#", tp + r * v);
  out.HasBolt = IsFinite(Of(out.Bolt));
  return out;
}

void TSpoolPairs::Clear() {
  TAbsrotPairs::Clear();
  FlangeGroup.clear();
  UsedFlangeCount = 0;
}

void TSpoolPairs::Build(const TLstPkt& Spool, const TLstFlange& SpoolFlanges, const TLstPkt& Design,
                        const TLstFlange& DesignFlanges, bool UsePrefix, const std::string& Prefix) {
  Clear();
  BuildPairs(Spool, Design, UsePrefix, Prefix, Points);
  int group = 0;
  for (int i = 0; i < static_cast<int>(SpoolFlanges.size()); ++i) {
    for (const TFlange& d : DesignFlanges) {
      if (SpoolFlanges[i].No != d.No) continue;
      const TFlangePseudoPoints s = FlangePseudoPoints(SpoolFlanges[i]);
      const TFlangePseudoPoints t = FlangePseudoPoints(d);
      if (s.HasBolt && t.HasBolt) Flanges.Add(s.Bolt, t.Bolt, i), FlangeGroup.push_back(group);
      if (s.HasBrg && t.HasBrg) Flanges.Add(s.Brg, t.Brg, i), FlangeGroup.push_back(group);
      Flanges.Add(s.Tp, t.Tp, i), FlangeGroup.push_back(group);
      ++group;
    }
  }
}

TSolveResult TSpoolPairs::Solve() {
  Type = atr3D;
  TSolveResult r = TAbsrotPairs::Solve();
  // The flange pairs that took part, not the engine's count of all pairs.
  UsedFlangeCount = 0;
  if (r.Status == TSolveStatus::Solved)
    for (int i = 0; i < Flanges.Count(); ++i) UsedFlangeCount += Flanges.On(i);
  return r;
}

void TSpoolPairs::ToggleFlange(int Row) {
  if (Row < 0 || Row >= Flanges.Count()) return;
  const int g = FlangeGroup[Row];
  const bool on = !Flanges.On(Row);
  for (int i = 0; i < Flanges.Count(); ++i)
    if (FlangeGroup[i] == g && Flanges.On(i) != on) Flanges.TogglePair(i);
}

void TSpoolPairs::RemoveFlange(int Row) {
  if (Row < 0 || Row >= Flanges.Count()) return;
  const int g = FlangeGroup[Row];
  for (int i = Flanges.Count() - 1; i >= 0; --i)
    if (FlangeGroup[i] == g) Flanges.Remove(i), FlangeGroup.erase(FlangeGroup.begin() + i);
}
