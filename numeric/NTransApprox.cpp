// Approximate alignment: a 12-parameter affine approximation of all files at
// once (linear, so it needs no starting values), then a rigid fit of every
// file after the first onto its affine image. The passes of the adjustment
// linearise the rotations and need coordinates this close.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "NTransNormals.h"
#include "UNTrans.h"
#include "Vec3.h"

namespace {

// A cross product brought to the scale of a distance: its length becomes
// about the square root of the area it stands for; a zero product stays 0.
TVec3 ScaledCross(const TVec3& a, const TVec3& b) {
  const TVec3 m = Cross(a, b);
  const long double len = Len(m);
  const long double k = std::sqrt(len) / (len + 1e-9L);
  return m * k;
}

constexpr int kAffine = 12;  // a11..a33 row by row, then tx, ty, tz

}  // namespace

int TNTransDK::ApproximateAlignment(int NF) {
  const int NU = kAffine * NF;
  UnknownCount = NU;
  Normals.assign(PackedSize(NU), 0.0L);
  PackedClear(NU, Normals.data());

  auto point = [&](int i) { return TVec3{WorkX[i], WorkY[i], WorkZ[i]}; };
  auto centroid = [&](int f) { return TVec3{CX[f], CY[f], CZ[f]}; };

  int index[8];
  long double value[8];
  // Rows tying p of file f to q of file g; g < 0 gives rows of f alone
  // against q of the reference file.
  auto addPair = [&](int f, const TVec3& p, int g, const TVec3& q, const TVec3& qCentroid) {
    const TVec3 pb = p - centroid(f);
    const TVec3 qb = q - qCentroid;
    for (int c = 0; c < 3; ++c) {
      int count = 0;
      for (int e = 0; e < 3; ++e) {
        index[count] = kAffine * f + 3 * c + e;
        value[count++] = pb[e];
      }
      index[count] = kAffine * f + 9 + c;
      value[count++] = 1;
      if (g >= 0) {
        for (int e = 0; e < 3; ++e) {
          index[count] = kAffine * g + 3 * c + e;
          value[count++] = -qb[e];
        }
        index[count] = kAffine * g + 9 + c;
        value[count++] = -1;
      }
      PackedAddSparseRow(NU, index, value, count, pb[c] - qb[c], Normals.data());
    }
  };

  for (int f = 0; f < NF; ++f) {
    for (int g = 0; g < NF; ++g) {
      if (f == g || Pairs[static_cast<std::size_t>(f) * NF + g] <= 0) continue;
      int c = 0;
      TVec3 p[4], q[4];
      for (int i = FileStart[f]; i < FileStart[f + 1]; ++i) {
        const auto [jb, je] = MembersInFile(Key[i], g);
        for (const int* jp = jb; jp != je; ++jp) {
          ++c;
          if (c <= 3) {
            p[c - 1] = point(i);
            q[c - 1] = point(*jp);
          }
          if (c == 3) {
            // A virtual fourth pair off the plane of the first three gives a
            // file with three common points enough rows for its 12 unknowns.
            p[3] = p[0] + ScaledCross(p[2] - p[0], p[1] - p[0]);
            q[3] = q[0] + ScaledCross(q[2] - q[0], q[1] - q[0]);
          }
          addPair(f, point(i), g, point(*jp), centroid(g));
        }
      }
      if (c >= 3) addPair(f, p[3], g, q[3], centroid(g));
    }
  }
  for (int f = 1; f < NF; ++f) {
    if (Pairs[f] <= 0) continue;  // row 0 of the pair matrix: file 0 with f
    for (int i = FileStart[f]; i < FileStart[f + 1]; ++i) {
      const auto [jb, je] = MembersInFile(Key[i], 0);
      for (const int* jp = jb; jp != je; ++jp) addPair(f, point(i), -1, point(*jp), centroid(0));
    }
  }
  for (int u = 0; u < kAffine; ++u) Normals[PackedSlot(NU, u, u)] += 1e20L;

  // Files the affine system cannot place are not tied well enough for the
  // passes either; the run fails here rather than going on with nonsense.
  if (PackedReduce(NU, Normals.data()) != 0) return NTransSingular;
  const std::vector<long double> v(Normals.begin() + 1, Normals.begin() + 1 + NU);

  std::vector<int> keys;
  std::vector<long double> sx, sy, sz, tx, ty, tz;
  const TVec3 c0 = centroid(0);
  for (int f = 1; f < NF; ++f) {
    const int first = FileStart[f], n = FileStart[f + 1] - FileStart[f];
    keys.assign(Key.begin() + first, Key.begin() + first + n);
    sx.assign(WorkX.begin() + first, WorkX.begin() + first + n);
    sy.assign(WorkY.begin() + first, WorkY.begin() + first + n);
    sz.assign(WorkZ.begin() + first, WorkZ.begin() + first + n);
    tx.resize(n);
    ty.resize(n);
    tz.resize(n);
    const long double* A = v.data() + kAffine * f;
    const long double* t = A + 9;
    const TVec3 cf = centroid(f);
    for (int k = 0; k < n; ++k) {
      const TVec3 pb = point(first + k) - cf;
      const TVec3 base = c0 + pb;
      tx[k] = base[0] + (A[0] * pb[0] + A[1] * pb[1] + A[2] * pb[2]) + t[0];
      ty[k] = base[1] + (A[3] * pb[0] + A[4] * pb[1] + A[5] * pb[2]) + t[1];
      tz[k] = base[2] + (A[6] * pb[0] + A[7] * pb[1] + A[8] * pb[2]) + t[2];
    }
    if (!ApproxOrientation(keys, sx, sy, sz, keys, tx, ty, tz)) return NTransApproxFailed;
    std::copy(sx.begin(), sx.end(), WorkX.begin() + first);
    std::copy(sy.begin(), sy.end(), WorkY.begin() + first);
    std::copy(sz.begin(), sz.end(), WorkZ.begin() + first);
  }
  return NTransOk;
}

bool TNTransDK::ApproxOrientation(const std::vector<int>& sourceKeys, std::vector<long double>& sx,
                                  std::vector<long double>& sy, std::vector<long double>& sz,
                                  const std::vector<int>& targetKeys, const std::vector<long double>& tx,
                                  const std::vector<long double>& ty, const std::vector<long double>& tz) {
  const int n = static_cast<int>(sourceKeys.size());
  std::unordered_map<int, int> firstTarget;
  firstTarget.reserve(targetKeys.size() * 2);
  for (int j = 0; j < static_cast<int>(targetKeys.size()); ++j) firstTarget.try_emplace(targetKeys[j], j);

  // 1. Matching; the first nine pairs are remembered.
  std::vector<int> partner(n, -1);
  int cnt = 0;
  int remembered[9][2];
  int nRemembered = 0;
  for (int i = 0; i < n; ++i) {
    const auto it = firstTarget.find(sourceKeys[i]);
    if (it == firstTarget.end()) continue;
    partner[i] = it->second;
    ++cnt;
    if (nRemembered < 9) {
      remembered[nRemembered][0] = i;
      remembered[nRemembered][1] = it->second;
      ++nRemembered;
    }
  }
  if (cnt < 3) return false;

  // 2, 3. Centroids of the matched points; the source reduced to its own.
  TVec3 c1{}, c2{};
  for (int i = 0; i < n; ++i) {
    if (partner[i] < 0) continue;
    c1 += TVec3{sx[i], sy[i], sz[i]};
    c2 += TVec3{tx[partner[i]], ty[partner[i]], tz[partner[i]]};
  }
  for (int e = 0; e < 3; ++e) {
    c1[e] /= cnt;
    c2[e] /= cnt;
  }
  std::vector<TVec3> pb(n);
  for (int i = 0; i < n; ++i) pb[i] = TVec3{sx[i], sy[i], sz[i]} - c1;
  auto target = [&](int j) { return TVec3{tx[j], ty[j], tz[j]} - c2; };

  // 4. Size of the figure.
  long double dmax = 0, sumSq = 0;
  for (int i = 0; i < n; ++i) {
    if (partner[i] < 0) continue;
    const long double d2 = Dot(pb[i], pb[i]);
    sumSq += d2;
    dmax = std::max(dmax, std::sqrt(d2));
  }
  if (!(sumSq > 0)) return false;

  // 5. The rotation matrix, row by row, by linearised passes that start
  // unconstrained and then hold the rows orthonormal.
  long double R[9] = {};
  std::vector<long double> sys(PackedSize(9));
  int index[9];
  long double value[9];
  auto addRows = [&](const TVec3& p, const TVec3& t) {
    for (int k = 0; k < 3; ++k) {
      for (int e = 0; e < 3; ++e) {
        index[e] = 3 * k + e;
        value[e] = p[e];
      }
      const long double rp = R[3 * k] * p[0] + R[3 * k + 1] * p[1] + R[3 * k + 2] * p[2];
      PackedAddSparseRow(9, index, value, 3, rp - t[k], sys.data());
    }
  };
  const long double W = cnt * dmax * 111;
  for (int iteration = 1; iteration <= 14; ++iteration) {
    PackedClear(9, sys.data());
    for (int i = 0; i < n; ++i)
      if (partner[i] >= 0) addRows(pb[i], target(partner[i]));
    if (iteration == 1) {
      // Cross products of consecutive pairs carry the orientation of a flat
      // figure into the first pass.
      for (int r = 0; r + 1 < nRemembered; ++r) {
        const TVec3 s = ScaledCross(pb[remembered[r][0]], pb[remembered[r + 1][0]]);
        const TVec3 t = ScaledCross(target(remembered[r][1]), target(remembered[r + 1][1]));
        addRows(s, t);
        addRows(-s, -t);
      }
    }
    if (iteration == 1 || cnt == 3)
      for (int u = 0; u < 9; ++u) sys[PackedSlot(9, u, u)] += 0.01L;
    if (iteration >= 2) {
      const TVec3 r[3] = {{R[0], R[1], R[2]}, {R[3], R[4], R[5]}, {R[6], R[7], R[8]}};
      for (int k = 0; k < 3; ++k) {
        for (int e = 0; e < 3; ++e) {
          index[e] = 3 * k + e;
          value[e] = r[k][e] * W;
        }
        PackedAddSparseRow(9, index, value, 3, (Dot(r[k], r[k]) - 1) / 2 * W, sys.data());
      }
      const int ab[3][2] = {{0, 1}, {0, 2}, {1, 2}};
      for (const auto& [a, b] : ab) {
        for (int e = 0; e < 3; ++e) {
          index[e] = 3 * a + e;
          value[e] = r[b][e] * W;
          index[3 + e] = 3 * b + e;
          value[3 + e] = r[a][e] * W;
        }
        PackedAddSparseRow(9, index, value, 6, Dot(r[a], r[b]) * W, sys.data());
      }
    }
    if (PackedReduce(9, sys.data()) != 0) return false;
    for (int u = 0; u < 9; ++u) R[u] += sys[1 + u];
  }

  // 6. Every source point, matched or not, carried onto the target.
  for (int i = 0; i < n; ++i) {
    const TVec3& p = pb[i];
    sx[i] = c2[0] + (R[0] * p[0] + R[1] * p[1] + R[2] * p[2]);
    sy[i] = c2[1] + (R[3] * p[0] + R[4] * p[1] + R[5] * p[2]);
    sz[i] = c2[2] + (R[6] * p[0] + R[7] * p[1] + R[8] * p[2]);
  }
  return true;
}
