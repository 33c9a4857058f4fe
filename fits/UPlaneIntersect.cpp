/*
 * Fits a plane to the points in use of each list, checks that no two planes are parallel, and
 * intersects them. Three planes meet in a point solved directly. Two planes meet in a line whose
 * stored ends come from projecting all measured points onto it. A separate iterated least-squares
 * adjustment of the result together with the normals supplies only the standard deviations; the
 * stored result stays the direct one. Each Compute clears the previous result first, and on
 * success moves the planes through the result before filling the deviations that Store writes into
 * the report.
 */
#include "UPlaneIntersect.h"

#include <cmath>
#include <utility>

#include "NumText.h"
#include "UMNK.h"
#include "UOgolne.h"
#include "URownPlaszcz.h"

namespace {

// Returned as the warning when any list has fewer than 3 points in use, the least that fixes a
// plane.
constexpr const char* kTooFew = "At least 3 points needed.";
// Gauss-Newton passes of each adjustment; the standard deviations are read after the last one.
constexpr int kPasses = 5;
constexpr long double kParallelTolerance = 0.0001L;

// Scales the fitted equation so (A, B, C) has length 1, the form the parallel test and the
// intersection rows use; a zero, NaN or infinite normal length counts as a failed fit. Example: A,
// B, C, D = 0, 0, 2, -4 becomes 0, 0, 1, -2.
bool FitAndNormalise(const TLstPkt& Points, TPlaneEq& P) {
  if (!FitPlaneByMoments(Points, P.A, P.B, P.C, P.D, P.Xs, P.Ys, P.Zs)) return false;
  const long double len = Len(P.Normal());
  if (!(len > 0) || !std::isfinite(len)) return false;
  P.A /= len, P.B /= len, P.C /= len, P.D /= len;
  return true;
}

bool Parallel(const TPlaneEq& a, const TPlaneEq& b) {
  return VectorsParallel(a.A, a.B, a.C, b.A, b.B, b.C, kParallelTolerance);
}

// Unit normal again, and the constant that puts the plane through Through.
void ThroughPoint(TPlaneEq& P, const TVec3& Through) {
  const long double len = Len(P.Normal());
  P.A /= len, P.B /= len, P.C /= len;
  // With a unit normal, setting D to -n·Through makes Through satisfy A*x + B*y + C*z + D = 0; the
  // direction of the normal is kept.
  P.D = -Dot(P.Normal(), Through);
}

// Rows are reused on every pass and each row writes only some columns, so the rest must be zeroed
// first.
void ClearRow(TMNK& m, int row) {
  double* r = m.ARow(row);
  for (int j = 0; j < m.NUnk(); ++j) r[j] = 0;
}

std::string Coord(long double v) { return PadLeft(FloatToStrPrec(v), 12); }

std::string PointLine(const TPktXYZ& p) {
  std::string s;
  PointToText(p, s);
  return s;
}

}  // namespace

// Divides by the normal's length, so dz is a distance along the normal. Only selected entries get
// a value; the others keep the 0 from ZeroDeviations, and Dev is sized to Points so index i
// matches. Example: plane z = 0 (C = 1) and a selected point at z = 2 give dz = -2.
void PlaneDeviations(TPlaneList& L, const TPlaneEq& P) {
  const long double len = Len(P.Normal());
  L.ZeroDeviations();
  std::vector<double> used;
  for (size_t i = 0; i < L.Points.size(); ++i) {
    const TPktXYZ& p = L.Points[i];
    if (!p.Selected) continue;
    const double dz = static_cast<double>(-(P.A * p.X + P.B * p.Y + P.C * p.Z + P.D) / len);
    L.Dev[i][0] = dz;
    used.push_back(dz);
  }
  // MaxDz and Mdz come from the selected entries alone, not from the zeros of unselected ones.
  const TFitStats s = Statistics(used);
  L.MaxDz = s.Max, L.Mdz = s.RMS;
}

void AppendPlaneTable(std::vector<std::string>& Log, const TPlaneList& L) {
  Log.push_back(JoinPadded({{"No", 10}, {"X", 12}, {"Y", 12}, {"Z", 12}, {"dz", 12}, {"Code", 10}}));
  for (size_t i = 0; i < L.Points.size(); ++i) {
    const TPktXYZ& p = L.Points[i];
    if (!p.Selected) continue;
    // Falls back to 0 when Dev is shorter than Points.
    const double dz = i < L.Dev.size() ? L.Dev[i][0] : 0.0;
    Log.push_back(JoinPadded({{p.No, 10},
                              {FloatToStrPrec(p.X), 12},
                              {FloatToStrPrec(p.Y), 12},
                              {FloatToStrPrec(p.Z), 12},
                              {FloatToStrPrec(dz), 12},
                              {p.Code, 10}}));
  }
}

void AppendStdDeviations(std::vector<std::string>& Log, const TVec3& M, bool BlankAfterTitle) {
  Log.push_back("Standard deviations:");
  if (BlankAfterTitle) Log.push_back("");
  // "mx" padded to 24 ends where the first value ends (10 spaces, 2 separators, a 12-wide column);
  // my and mz line up the same way.
  Log.push_back(PadLeft("mx", 24) + "  " + PadLeft("my", 12) + "  " + PadLeft("mz", 12));
  Log.push_back(std::string(10, ' ') + "  " + Coord(M.X) + "  " + Coord(M.Y) + "  " + Coord(M.Z));
  Log.push_back("");
}

// ---------------------------------------------------------------- three planes

void TThreePlanesIntersection::ClearResults() {
  for (int k = 0; k < 3; ++k) {
    Planes[k] = TPlaneEq();
    Lists[k].ZeroDeviations();
  }
  X = M = TVec3();
  Valid = false;
}

std::string TThreePlanesIntersection::Compute() {
  // Cleared first so every early return below leaves no result and Valid false.
  ClearResults();
  // An empty list ends the computation with no warning; a list with points but fewer than 3 in use
  // gets kTooFew instead.
  for (const TPlaneList& l : Lists)
    if (l.Points.empty()) return "";
  TLstPkt pts[3];
  for (int k = 0; k < 3; ++k) {
    pts[k] = Lists[k].TakeUsed();
  }
  for (int k = 0; k < 3; ++k)
    if (pts[k].size() < 3) return kTooFew;
  for (int k = 0; k < 3; ++k)
    if (!FitAndNormalise(pts[k], Planes[k])) return "ERROR - plane " + std::to_string(k + 1) + " fitting";
  // Every pair is tested, since any two parallel planes leave no single common point.
  if (Parallel(Planes[0], Planes[1])) return "ERROR - first and second plane are parallel";
  if (Parallel(Planes[0], Planes[2])) return "ERROR - first and third plane are parallel";
  if (Parallel(Planes[1], Planes[2])) return "ERROR - second and third plane are parallel";

  // Each plane through its centroid.
  TMNK direct;
  // Row k reads n_k·X = n_k·(Xs, Ys, Zs), the plane through its fitting point; the 3x3 solution is
  // the common point. A failed size or solve gives neither a result nor a warning.
  if (!direct.SetSize(3, 3)) return "";
  for (int k = 0; k < 3; ++k) {
    const TPlaneEq& p = Planes[k];
    direct.A(k, 0) = static_cast<double>(p.A);
    direct.A(k, 1) = static_cast<double>(p.B);
    direct.A(k, 2) = static_cast<double>(p.C);
    direct.L(k) = static_cast<double>(p.A * p.Xs + p.B * p.Ys + p.C * p.Zs);
  }
  if (direct.Solve(false) != 0) return "";
  const TVec3 point{direct.X[0], direct.X[1], direct.X[2]};

  // Simultaneous adjustment of the point and the three normals, for the
  // standard deviations only.
  TVec3 x = point, n[3];
  for (int k = 0; k < 3; ++k) n[k] = Planes[k].Normal();
  int used = 0;
  for (const TLstPkt& p : pts) used += static_cast<int>(p.size());
  // A non-empty refusal from the solver's capacity check is returned as the warning.
  const std::string refusal = SolverCapacityMessage(used, 2);
  if (!refusal.empty()) return refusal;
  TMNK adj;
  // Each point gives an observation row and a unit-length row, hence 2*used rows; the 12 unknowns
  // are X in columns 0-2 and plane k's normal in 3+3k to 5+3k. Example: 4, 5 and 6 points give 30
  // rows.
  if (!adj.SetSize(2 * used, 12)) return "";
  for (int pass = 0; pass < kPasses; ++pass) {
    int row = 0;
    for (int k = 0; k < 3; ++k) {
      const int col = 3 + 3 * k;
      for (const TPktXYZ& p : pts[k]) {
        ClearRow(adj, row);
        // Linearised n_k·(p - x) = 0: the derivative by x is -n_k, by n_k it is r, and the
        // misclosure is -n_k·r.
        const TVec3 r = Of(p) - x;
        double* a = adj.ARow(row);
        for (int c = 0; c < 3; ++c) {
          a[c] = static_cast<double>(-n[k][c]);
          a[col + c] = static_cast<double>(r[c]);
        }
        adj.L(row++) = static_cast<double>(-Dot(r, n[k]));
      }
      // One row per point of plane k holding its normal at unit length through 2 n_k·dn = 1 -
      // n_k·n_k.
      for (size_t i = 0; i < pts[k].size(); ++i) {
        ClearRow(adj, row);
        double* a = adj.ARow(row);
        for (int c = 0; c < 3; ++c) a[col + c] = static_cast<double>(2 * n[k][c]);
        adj.L(row++) = static_cast<double>(1 - Dot(n[k], n[k]));
      }
    }
    // A failed solve on any pass ends without a result or a warning.
    if (adj.Solve(true) != 0) return "";
    // Corrections are added to the unknowns, so the next pass linearises about the improved
    // values.
    for (int c = 0; c < 3; ++c) {
      x[c] += adj.X[c];
      for (int k = 0; k < 3; ++k) n[k][c] += adj.X[3 + 3 * k + c];
    }
  }
  // MX of the last pass for the first three unknowns are the point's standard deviations.
  M = {adj.MX[0], adj.MX[1], adj.MX[2]};
  if (!IsFinite(M) || !IsFinite(point)) return "";

  // The stored point is the intersection of the planes fitted one by one.
  X = point;
  // Each plane keeps its fitted normal but is moved through X, so the deviations are measured from
  // planes through the stored point rather than through their fitting points.
  for (int k = 0; k < 3; ++k) {
    ThroughPoint(Planes[k], X);
    PlaneDeviations(Lists[k], Planes[k]);
  }
  Valid = true;
  return "";
}

// Call only with Valid set. The point is added to Doc before its log block is built, and all
// report lines go in through one AddLogLines call before EndLogUpdate.
void TThreePlanesIntersection::Store(TPlikPTS& Doc, const std::string& No, const std::string& Code) const {
  static const char* const heads[3] = {"Points on first plane:", "Points on second plane:", "Points on third plane:"};
  Doc.StartOperation("THREE PLANES INTERSECTION");
  Doc.BeginLogUpdate();
  std::vector<std::string> log;
  for (int k = 0; k < 3; ++k) {
    log.push_back("");
    log.push_back(heads[k]);
    AppendPlaneTable(log, Lists[k]);
  }
  TPktXYZ p = ToPoint(X);
  p.No = No, p.Code = Code;
  Doc.AddPoint(p);
  std::string header;
  PointTableHeader(header);
  for (const std::string& s : {std::string(), std::string("Intersection point:"), std::string(), header, PointLine(p),
                               std::string()})
    log.push_back(s);
  AppendStdDeviations(log, M, true);
  Doc.AddLogLines(log);
  Doc.EndLogUpdate();
}

// ------------------------------------------------------------------ two planes

void TTwoPlanesIntersection::ClearResults() {
  for (int k = 0; k < 2; ++k) {
    Planes[k] = TPlaneEq();
    Lists[k].ZeroDeviations();
  }
  Q1 = Q2 = M1 = M2 = TVec3();
  Valid = false;
}

// Returns 0 when either normal has zero length, as after ClearResults, rather than an angle.
double TTwoPlanesIntersection::Angle() const {
  const TVec3 a = Planes[0].Normal(), b = Planes[1].Normal();
  if (!(Len(a) > 0) || !(Len(b) > 0)) return 0;
  return static_cast<double>(AngleBetweenVectors(a.X, a.Y, a.Z, b.X, b.Y, b.Z));
}

namespace {

// A point of the line where the planes meet; u is the line's direction.
TVec3 PointOnBothPlanes(const TPlaneEq& p1, const TPlaneEq& p2, const TVec3& u) {
  const long double A1 = p1.A, B1 = p1.B, C1 = p1.C, D1 = p1.D, A2 = p2.A, B2 = p2.B, C2 = p2.C, D2 = p2.D;
  int k = 0;  // the largest component; of two equal ones the later
  for (int c = 1; c < 3; ++c)
    if (std::fabs(u[c]) >= std::fabs(u[k])) k = c;
  TVec3 p;
  // Fixing the coordinate along which u is largest leaves a 2x2 system whose determinant is that
  // component of n1 x n2, the largest of the three and at least 1/sqrt(3) of its length. Example:
  // planes z = 0 and x = 0 give u = (0, 1, 0), so k = 1, Y = p1.Ys, X = 0 and Z = 0 from the first
  // plane.
  if (k == 2) {
    p.Z = p1.Zs;
    p.Y = ((C1 * A2 - C2 * A1) * p.Z + D1 * A2 - D2 * A1) / (B2 * A1 - B1 * A2);
    // Divides by the larger |A|; a nonzero z component of n1 x n2 rules out A1 = A2 = 0.
    const TPlaneEq& q = std::fabs(A1) > std::fabs(A2) ? p1 : p2;
    p.X = -(q.B * p.Y + q.C * p.Z + q.D) / q.A;
    return p;
  }
  if (k == 0) {
    p.X = p1.Xs;
    p.Y = ((A1 * C2 - A2 * C1) * p.X + D1 * C2 - D2 * C1) / (B2 * C1 - B1 * C2);
  } else {
    p.Y = p1.Ys;
    p.X = ((B2 * C1 - B1 * C2) * p.Y + D2 * C1 - D1 * C2) / (A1 * C2 - A2 * C1);
  }
  // Z comes from the plane with the larger |C|; a nonzero x or y component of n1 x n2 rules out C1
  // = C2 = 0.
  const TPlaneEq& q = std::fabs(C1) > std::fabs(C2) ? p1 : p2;
  p.Z = -(q.A * p.X + q.B * p.Y + q.D) / q.C;
  return p;
}

// Partial derivatives of the component c of a x b by a and by b.
void CrossPartials(const TVec3& a, const TVec3& b, int c, TVec3& byA, TVec3& byB) {
  switch (c) {
    case 0: byA = {0, b.Z, -b.Y}, byB = {0, -a.Z, a.Y}; break;
    case 1: byA = {-b.Z, 0, b.X}, byB = {a.Z, 0, -a.X}; break;
    default: byA = {b.Y, -b.X, 0}, byB = {-a.Y, a.X, 0}; break;
  }
}

}  // namespace

std::string TTwoPlanesIntersection::Compute() {
  ClearResults();
  // Either list empty ends without a warning; otherwise each list needs 3 points in use.
  if (Lists[0].Points.empty() || Lists[1].Points.empty()) return "";
  TLstPkt pts[2];
  for (int k = 0; k < 2; ++k) {
    pts[k] = Lists[k].TakeUsed();
  }
  if (pts[0].size() < 3 || pts[1].size() < 3) return kTooFew;
  for (int k = 0; k < 2; ++k)
    if (!FitAndNormalise(pts[k], Planes[k])) return "ERROR - plane " + std::to_string(k + 1) + " fitting";
  if (Parallel(Planes[0], Planes[1])) return "ERROR - first and second plane are parallel";

  TVec3 u;
  // Without a unit direction for the line there is no result.
  if (!Unit(Cross(Planes[0].Normal(), Planes[1].Normal()), u)) return "";
  const TVec3 p0 = PointOnBothPlanes(Planes[0], Planes[1], u);
  if (!IsFinite(p0)) return "";

  // The points of both lists are projected onto the line, and the two extreme projections become
  // the ends.
  TLstPkt all = pts[0];
  AppendPoints(all, pts[1]);
  const TEndPoints ends = ExtremeProjection(all, p0, u);
  TVec3 q1 = ends.A, q2 = ends.B;
  // Each coordinate of both ends is cut to double precision before further use.
  q1 = {static_cast<double>(q1.X), static_cast<double>(q1.Y), static_cast<double>(q1.Z)};
  q2 = {static_cast<double>(q2.X), static_cast<double>(q2.Y), static_cast<double>(q2.Z)};
  // The first point is the end farther along u. All points projecting onto
  // one spot leave the line without a measured stretch: no result.
  const long double along = Dot(q1 - q2, u);
  if (along == 0 || !std::isfinite(along)) return "";
  // Example: along = -3 means q2 lies farther along u, so the ends swap.
  if (along < 0) std::swap(q1, q2);

  // Simultaneous adjustment of both normals and both points, for the
  // standard deviations only. Unknowns: N1 0-2, Q1 3-5, N2 6-8, Q2 9-11.
  const long double h = Len(q1 - q2) / 2;
  const TVec3 mid = (q1 + q2) / 2;
  TVec3 n[2] = {Planes[0].Normal(), Planes[1].Normal()}, q[2] = {q1, q2};
  const int nCol[2] = {0, 6}, qCol[2] = {3, 9};
  const int used = static_cast<int>(pts[0].size() + pts[1].size());
  const std::string refusal = SolverCapacityMessage(used, 2, 8);
  if (!refusal.empty()) return refusal;
  TMNK adj;
  // Each point appears twice (once against each end), then come 6 rows tying the ends to mid, then
  // 2 unit-length rows: 2*used + 8 rows in all. Example: 4 and 5 points give 26 rows.
  if (!adj.SetSize(2 * used + 8, 12)) return "";
  for (int pass = 0; pass < kPasses; ++pass) {
    int row = 0;
    for (int k = 0; k < 2; ++k)
      for (int e = 0; e < 2; ++e)
        for (const TPktXYZ& p : pts[k]) {
          ClearRow(adj, row);
          double* a = adj.ARow(row);
          // Linearised n_k·(p - q_e) = 0: the derivative by n_k is r, by q_e it is -n_k, and the
          // misclosure is -n_k·r. This puts both ends on both planes.
          const TVec3 r = Of(p) - q[e];
          for (int c = 0; c < 3; ++c) {
            a[nCol[k] + c] = static_cast<double>(r[c]);
            a[qCol[e] + c] = static_cast<double>(-n[k][c]);
          }
          adj.L(row++) = static_cast<double>(-Dot(n[k], r));
        }
    const TVec3 cross = Cross(n[0], n[1]);
    // s is +h for the first end and -h for the second; CrossPartials gives the cross product's
    // derivatives by each normal, and -1 is the derivative by the end's own coordinate.
    for (int e = 0; e < 2; ++e) {
      const long double s = e == 0 ? h : -h;
      for (int c = 0; c < 3; ++c) {
        ClearRow(adj, row);
        double* a = adj.ARow(row);
        TVec3 byN1, byN2;
        CrossPartials(n[0], n[1], c, byN1, byN2);
        for (int j = 0; j < 3; ++j) {
          a[nCol[0] + j] = static_cast<double>(s * byN1[j]);
          a[nCol[1] + j] = static_cast<double>(s * byN2[j]);
        }
        a[qCol[e] + c] = -1;
        adj.L(row++) = static_cast<double>(-(mid[c] + s * cross[c] - q[e][c]));
      }
    }
    // One row per plane holds its normal at unit length.
    for (int k = 0; k < 2; ++k) {
      ClearRow(adj, row);
      double* a = adj.ARow(row);
      for (int c = 0; c < 3; ++c) a[nCol[k] + c] = static_cast<double>(2 * n[k][c]);
      adj.L(row++) = static_cast<double>(-(Dot(n[k], n[k]) - 1));
    }
    if (adj.Solve(true) != 0) return "";
    // Corrections go back into the normals and the ends before the next pass.
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 2; ++k) {
        n[k][c] += adj.X[nCol[k] + c];
        q[k][c] += adj.X[qCol[k] + c];
      }
  }
  // Standard deviations of the ends: columns 3-5 for Q1 and 9-11 for Q2.
  M1 = {adj.MX[3], adj.MX[4], adj.MX[5]};
  M2 = {adj.MX[9], adj.MX[10], adj.MX[11]};
  if (!IsFinite(M1) || !IsFinite(M2)) return "";

  // The stored ends are the projected ones, not the adjusted q. Both planes are moved through Q1,
  // which lies on both.
  Q1 = q1, Q2 = q2;
  for (int k = 0; k < 2; ++k) {
    ThroughPoint(Planes[k], Q1);
    PlaneDeviations(Lists[k], Planes[k]);
  }
  Valid = true;
  return "";
}

void TTwoPlanesIntersection::Store(TPlikPTS& Doc, const std::string& No1, const std::string& Code1,
                                   const std::string& No2, const std::string& Code2) const {
  // Needs a result. The log holds the two tables, the angle between the planes and then each
  // point's block, added in one call before EndLogUpdate.
  Doc.StartOperation("TWO PLANES INTERSECTION");
  Doc.BeginLogUpdate();
  std::vector<std::string> log;
  const char* heads[2] = {"Points on first plane:", "Points on second plane:"};
  for (int k = 0; k < 2; ++k) {
    log.push_back("");
    log.push_back(heads[k]);
    AppendPlaneTable(log, Lists[k]);
  }
  std::string header;
  PointTableHeader(header);
  auto addPoint = [&](const TVec3& v, const std::string& no, const std::string& code, const char* title,
                      const TVec3& m) {
    TPktXYZ p = ToPoint(v);
    p.No = no, p.Code = code;
    Doc.AddPoint(p);
    for (const std::string& s : {std::string(), std::string(title), std::string(), header, PointLine(p), std::string()})
      log.push_back(s);
    AppendStdDeviations(log, m, true);
  };
  log.push_back("");
  // 57.29577951308232 is 180/pi and turns Angle's radians into degrees.
  log.push_back("Angle between planes: " + FormatFixed(Angle() * 57.29577951308232, 4, 9) + "\xC2\xB0");
  // Each call adds its point to Doc before its block goes to the log, so Q1 enters before Q2.
  addPoint(Q1, No1, Code1, "First intersection point:", M1);
  addPoint(Q2, No2, Code2, "Second intersection point:", M2);
  Doc.AddLogLines(log);
  Doc.EndLogUpdate();
}
