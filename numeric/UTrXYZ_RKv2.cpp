#include "UTrXYZ_RKv2.h"

#include <cmath>

#include "NumericUtil.h"
#include "Vec3.h"

TTrXYZ TrXYZ;

namespace {
constexpr int kMaxUnk = 12;
constexpr long double kPivotLimit = 1e-10L;

// Normal equations of observation rows (coefficients | l), solved so that
// sum (coefficients . x + l)^2 is least: N x = rhs with rhs = -sum coef * l.
struct Normals {
  int u;
  long double N[kMaxUnk][kMaxUnk] = {};
  long double rhs[kMaxUnk] = {};
  explicit Normals(int unknowns) : u(unknowns) {}

  void AddRow(const long double* coef, long double l) {
    for (int r = 0; r < u; ++r) {
      if (coef[r] == 0) continue;
      for (int c = r; c < u; ++c) N[r][c] += coef[r] * coef[c];
      rhs[r] -= coef[r] * l;
    }
  }

  // Square-root reduction in the natural order; false when a pivot is below
  // the limit (or not a number).
  bool Solve(long double* x) {
    long double U[kMaxUnk][kMaxUnk] = {}, z[kMaxUnk];
    for (int k = 0; k < u; ++k) {
      long double p = N[k][k];
      for (int j = 0; j < k; ++j) p -= U[j][k] * U[j][k];
      if (!(p >= kPivotLimit)) return false;
      U[k][k] = std::sqrt(p);
      for (int c = k + 1; c < u; ++c) {
        long double s = N[k][c];
        for (int j = 0; j < k; ++j) s -= U[j][k] * U[j][c];
        U[k][c] = s / U[k][k];
      }
      long double s = rhs[k];
      for (int j = 0; j < k; ++j) s -= U[j][k] * z[j];
      z[k] = s / U[k][k];
    }
    for (int k = u - 1; k >= 0; --k) {
      long double s = z[k];
      for (int c = k + 1; c < u; ++c) s -= U[k][c] * x[c];
      x[k] = s / U[k][k];
    }
    for (int k = 0; k < u; ++k)
      if (!std::isfinite(x[k])) return false;
    return true;
  }
};

// Keeps the direction of v and gives it the length sqrt(|v|).
void Damp(TVec3& v) {
  const long double len = Len(v), f = std::sqrt(len) / (1e-9L + len);
  v *= f;
}
}  // namespace

void TTrXYZ::Clear() {
  for (int k = 0; k < 3; ++k) SourceCentroid[k] = TargetCentroid[k] = ResidualShift[k] = 0, shift_[k] = 0;
  Source.clear();
  Target.clear();
  Residuals.clear();
}

void TTrXYZ::PairCommonPoints(const TLstPkt& Src, const TLstPkt& Tgt) {
  const TPointIndex byNumber(Tgt);
  TLstPkt src, tgt;
  src.reserve(Src.size()), tgt.reserve(Src.size());
  for (const auto& p : Src)
    for (int j = byNumber.Find(p.No); j >= 0; j = byNumber.Next(j)) src.push_back(p), tgt.push_back(Tgt[j]);
  Source.swap(src);
  Target.swap(tgt);
  UseFlags.assign(Source.size(), TCoordFlags{true, true, true});
  FixFlags.assign(Source.size(), TCoordFlags{false, false, false});
}

bool TTrXYZ::ComputeParams(bool NoScale) {
  NParams = NoScale ? 6 : 7;
  const size_t n = Source.size();
  if (n > static_cast<size_t>(Capacity) || Target.size() < n || UseFlags.size() < n || FixFlags.size() < n)
    return false;
  work_.resize(n);
  numbers_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    WorkPair& w = work_[i];
    const TPktXYZ &s = Source[i], &t = Target[i];
    w.s = Of(s);
    w.t = Of(t);
    for (int k = 0; k < 3; ++k) w.use[k] = UseFlags[i][k], w.fix[k] = FixFlags[i][k];
    numbers_[i] = &s.No;
  }
  const int status = Adjust();
  Count = static_cast<int>(n);
  Residuals.assign(n, TResidualXYZ{});
  long double sum = 0, maxDev = 0;
  for (size_t i = 0; i < n; ++i) {
    double xt, yt, zt;
    TransformPoint(Source[i].X, Source[i].Y, Source[i].Z, xt, yt, zt);
    TResidualXYZ& r = Residuals[i];
    r.dX = Target[i].X - static_cast<long double>(xt);
    r.dY = Target[i].Y - static_cast<long double>(yt);
    r.dZ = Target[i].Z - static_cast<long double>(zt);
    r.d = std::sqrt((UseFlags[i][0] ? r.dX * r.dX : 0) + (UseFlags[i][1] ? r.dY * r.dY : 0) +
                    (UseFlags[i][2] ? r.dZ * r.dZ : 0));
    sum += r.d * r.d;
    if (r.d > maxDev) maxDev = r.d;
  }
  RMS = n > 0 ? static_cast<double>(std::sqrt(sum / n)) : 0.0;
  MaxDev = static_cast<double>(maxDev);
  return status == 0;
}

int TTrXYZ::Adjust() {
  const int n = static_cast<int>(work_.size());
  // Partner of each source entry: the first target entry with its number.
  // The flags of a paired entry are those at its partner's position.
  const TPointIndex targets(Target);
  std::vector<int> firstOf(n), fullCount(n, 0);
  for (int j = 0; j < n; ++j) {
    firstOf[j] = targets.Find(Target[j].No);
    if (work_[j].use[0] && work_[j].use[1] && work_[j].use[2]) ++fullCount[firstOf[j]];
  }
  std::vector<int> partner(n, -1);
  long double F = 0;
  int k = 0;
  TVec3 cs, ct;
  for (int i = 0; i < n; ++i) {
    const int j = targets.Find(*numbers_[i]);
    // Target entries past the n-th are never read, even when only they match.
    if (j < 0 || j >= n) continue;
    partner[i] = j;
    F += fullCount[j];
    ++k;
    cs += work_[i].s, ct += work_[j].t;
  }
  if (k > 0) cs = cs / k, ct = ct / k;
  for (int c = 0; c < 3; ++c) SourceCentroid[c] = cs[c], TargetCentroid[c] = ct[c];
  // Every source entry is reduced by Cs (Rmax counts unpaired ones too).
  long double Rmax = 0;
  for (int i = 0; i < n; ++i) {
    work_[i].s -= cs;
    Rmax = std::fmax(Rmax, Len(work_[i].s));
  }
  // The paired entries as observation rows: reduced source and target.
  struct Row {
    TVec3 s, T;
    bool use[3], fix[3], full;
  };
  std::vector<Row> rows;
  rows.reserve(k);
  std::vector<int> picks;
  for (int i = 0; i < n; ++i) {
    if (partner[i] < 0) continue;
    const WorkPair& p = work_[partner[i]];
    Row r;
    r.s = work_[i].s, r.T = p.t - ct;
    for (int c = 0; c < 3; ++c) r.use[c] = p.use[c], r.fix[c] = p.fix[c];
    r.full = p.use[0] && p.use[1] && p.use[2];
    if (picks.size() < 9 && (F <= 3 || r.full)) picks.push_back(static_cast<int>(rows.size()));
    rows.push_back(r);
  }
  long double S1 = 0, S2 = 0;
  for (const Row& r : rows) {
    if (!r.full) continue;
    const long double rs = Len(r.s), rt = Len(r.T);
    S1 += (rt - rs) * rs;
    S2 += rs * rs;
  }
  long double m = 1;
  if (NParams == 7) {
    if (S2 == 0) return 1;
    m = 1 + S1 / S2;
  }
  long double R[9] = {};
  auto publish = [&] {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) Matrix[r][c] = R[3 * r + c];
  };
  // First solution, linear in the nine elements of R. Its point rows share
  // one block for the three rows of R: sum a a' and sum a T.
  {
    Normals nq(9);
    long double B[3][3] = {}, AT[3][3] = {};
    for (const Row& r : rows) {
      const long double a[3] = {m * r.s[0], m * r.s[1], m * r.s[2]};
      for (int p = 0; p < 3; ++p) {
        for (int q = p; q < 3; ++q) B[p][q] += a[p] * a[q];
        for (int c = 0; c < 3; ++c) AT[c][p] += a[p] * r.T[c];
      }
    }
    for (int c = 0; c < 3; ++c)
      for (int p = 0; p < 3; ++p) {
        for (int q = p; q < 3; ++q) nq.N[3 * c + p][3 * c + q] = B[p][q];
        nq.rhs[3 * c + p] = AT[c][p];
      }
    // Cross products of consecutive picks tie the rotation to the turn of
    // the point sets; each counts twice.
    long double coef[kMaxUnk];
    for (size_t q = 0; q + 1 < picks.size(); ++q) {
      const Row &r1 = rows[picks[q]], &r2 = rows[picks[q + 1]];
      TVec3 cS = Cross(m * r1.s, m * r2.s), cT = Cross(r1.T, r2.T);
      Damp(cS);
      Damp(cT);
      for (int sign : {1, -1})
        for (int r = 0; r < 3; ++r) {
          for (int j = 0; j < 9; ++j) coef[j] = 0;
          for (int c = 0; c < 3; ++c) coef[3 * r + c] = sign * cS[c];
          nq.AddRow(coef, -sign * cT[r]);
        }
    }
    long double x[kMaxUnk];
    if (!nq.Solve(x)) return 3;
    for (int j = 0; j < 9; ++j) R[j] = x[j];
    publish();
  }
  // Linearised passes: corrections of R and the shift t. The coefficients
  // of the point rows do not change between passes (only through the scale),
  // so their normal blocks are summed once; the absolute terms are taken row
  // by row from the current R in every pass.
  const long double hold = 1000.0L * k, hold2 = hold * hold;
  struct Block {
    long double ss[3][3] = {}, s[3] = {}, one = 0;
  } blk[3];
  for (const Row& row : rows)
    for (int r = 0; r < 3; ++r) {
      if (!row.use[r]) continue;
      const long double w = row.fix[r] ? hold2 : 1;
      Block& b = blk[r];
      for (int p = 0; p < 3; ++p) {
        for (int q = p; q < 3; ++q) b.ss[p][q] += w * row.s[p] * row.s[q];
        b.s[p] += w * row.s[p];
      }
      b.one += w;
    }
  long double t[3] = {};
  for (int pass = 0; pass < 11; ++pass) {
    Normals nq(12);
    for (int r = 0; r < 3; ++r) {
      const Block& b = blk[r];
      for (int p = 0; p < 3; ++p) {
        for (int q = p; q < 3; ++q) nq.N[3 * r + p][3 * r + q] = m * m * b.ss[p][q];
        nq.N[3 * r + p][9 + r] = m * b.s[p];
      }
      nq.N[9 + r][9 + r] = b.one;
      // Absolute terms l = R_r . a - T_r of the used rows.
      const long double g0 = m * R[3 * r], g1 = m * R[3 * r + 1], g2 = m * R[3 * r + 2];
      long double acc0 = 0, acc1 = 0, acc2 = 0, acc3 = 0;
      for (const Row& row : rows) {
        if (!row.use[r]) continue;
        long double l = g0 * row.s[0] + g1 * row.s[1] + g2 * row.s[2] - row.T[r];
        if (row.fix[r]) l *= hold2;
        acc0 += row.s[0] * l, acc1 += row.s[1] * l, acc2 += row.s[2] * l, acc3 += l;
      }
      nq.rhs[3 * r] = -m * acc0, nq.rhs[3 * r + 1] = -m * acc1, nq.rhs[3 * r + 2] = -m * acc2;
      nq.rhs[9 + r] = -acc3;
    }
    // Conditions on R, weighted by the size of the problem.
    const long double W = Rmax * k * m * 1000;
    const long double* Rr[3] = {&R[0], &R[3], &R[6]};
    auto dot = [](const long double* x, const long double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    long double coef[kMaxUnk];
    auto addCondition = [&](int r1, const long double* v1, int r2, const long double* v2, long double l) {
      for (int j = 0; j < 12; ++j) coef[j] = 0;
      for (int c = 0; c < 3; ++c) {
        coef[3 * r1 + c] += W * v1[c];
        if (r2 >= 0) coef[3 * r2 + c] += W * v2[c];
      }
      nq.AddRow(coef, W * l);
    };
    if (NParams == 6) {
      for (int r = 0; r < 3; ++r) addCondition(r, Rr[r], -1, nullptr, (dot(Rr[r], Rr[r]) - 1) / 2);
    } else {
      const long double neg2[3] = {-Rr[1][0], -Rr[1][1], -Rr[1][2]}, neg3[3] = {-Rr[2][0], -Rr[2][1], -Rr[2][2]};
      const long double h1 = (dot(Rr[0], Rr[0]) - 1) / 2;
      addCondition(0, Rr[0], 1, neg2, h1 - (dot(Rr[1], Rr[1]) - 1) / 2);
      addCondition(0, Rr[0], 2, neg3, h1 - (dot(Rr[2], Rr[2]) - 1) / 2);
    }
    addCondition(0, Rr[1], 1, Rr[0], dot(Rr[0], Rr[1]));
    addCondition(0, Rr[2], 2, Rr[0], dot(Rr[0], Rr[2]));
    addCondition(1, Rr[2], 2, Rr[1], dot(Rr[1], Rr[2]));
    long double x[kMaxUnk];
    if (!nq.Solve(x)) return 3;
    for (int j = 0; j < 9; ++j) R[j] += x[j];
    for (int c = 0; c < 3; ++c) t[c] = x[9 + c];
    // Columns to unit length; with a scale, the scale takes their mean length.
    long double len[3];
    for (int c = 0; c < 3; ++c) {
      len[c] = std::sqrt(R[c] * R[c] + R[3 + c] * R[3 + c] + R[6 + c] * R[6 + c]);
      if (!(len[c] > 0) || !std::isfinite(len[c])) return 3;
    }
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) R[3 * r + c] /= len[c];
    if (NParams == 7) m *= (len[0] + len[1] + len[2]) / 3;
    publish();
    for (int c = 0; c < 3; ++c) ResidualShift[c] = t[c], shift_[c] = static_cast<double>(t[c]);
  }
  if (NParams == 7) {
    for (long double& v : R) v *= m;
    publish();
  }
  return 0;
}

void TTrXYZ::TransformPoint(double X, double Y, double Z, double& XT, double& YT, double& ZT) const {
  const long double d[3] = {X - SourceCentroid[0], Y - SourceCentroid[1], Z - SourceCentroid[2]};
  double out[3];
  for (int r = 0; r < 3; ++r)
    out[r] = static_cast<double>(Matrix[r][0] * d[0] + Matrix[r][1] * d[1] + Matrix[r][2] * d[2] + shift_[r] +
                                 TargetCentroid[r]);
  XT = out[0], YT = out[1], ZT = out[2];
}
