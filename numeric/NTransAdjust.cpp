// The simultaneous adjustment: common-point census, centroids, two
// linearised passes of the 6- or 7-parameter transformation of every file,
// then corrections, occurrence counts and accuracies per point.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "NTransNormals.h"
#include "UNTrans.h"

namespace {

// Coefficients of one coordinate (0 = X, 1 = Y, 2 = Z) of a point with
// reduced coordinates (x, y, z), at the file's block positions. Returns the
// number of block positions filled (P).
int CoefVector(int P, int coord, long double x, long double y, long double z, long double* out) {
  // c7 holds the full seven-column row: column 0 carries the scale term (the coordinate itself),
  // columns 1 to 3 the linearised rotation terms, which form a cross product with (x, y, z), and
  // columns 4 to 6 a unit shift of the coordinate being built.
  long double c7[7] = {};
  switch (coord) {
    case 0: c7[0] = x; c7[2] = -z; c7[3] = y; c7[4] = 1; break;
    case 1: c7[0] = y; c7[1] = z; c7[3] = -x; c7[5] = 1; break;
    default: c7[0] = z; c7[1] = -y; c7[2] = x; c7[6] = 1; break;
  }
  // Example with P = 6 and coord 0: out receives c7[1..6] = {0, -z, y, 1, 0, 0}.
  const int skip = P == 7 ? 0 : 1;  // without scale the first column drops
  for (int q = 0; q < P; ++q) out[q] = c7[q + skip];
  return P;
}

}  // namespace

// FileStart is ascending, so upper_bound finds the first file starting after point and one less is
// its file; with FileStart {0, 3, 3, 8}, point 3 gives 3 - 1 = 2, skipping the empty file 1.
int TNTransDK::FileOf(int point) const {
  return static_cast<int>(std::upper_bound(FileStart.begin(), FileStart.end(), point) - FileStart.begin()) - 1;
}

void TNTransDK::BuildKeys() {
  // Equal working names share a key, in order of first appearance; an OFF
  // point gets a key of its own and so matches nothing, not even another OFF
  // point of the same number.
  const int np = static_cast<int>(WorkNames.size());
  Key.assign(np, 0);
  std::unordered_map<std::string_view, int> byName;
  byName.reserve(static_cast<std::size_t>(np) * 2);
  int keys = 0;
  for (int i = 0; i < np; ++i) {
    if (WorkOff[i]) {
      Key[i] = keys++;
      continue;
    }
    // try_emplace leaves an existing entry untouched, so a repeated name keeps the key of its
    // first appearance and keys grows only for a new name.
    auto [it, inserted] = byName.try_emplace(WorkNames[i], keys);
    if (inserted) ++keys;
    Key[i] = it->second;
  }
  // A counting sort makes KeyStart the offset of each key's members in KeyMembers: keys {0, 1, 0}
  // give KeyStart {0, 2, 3} and KeyMembers {0, 2, 1}. Members are filled in rising point order,
  // which MembersInFile and Census rely on.
  KeyStart.assign(static_cast<std::size_t>(keys) + 1, 0);
  for (int i = 0; i < np; ++i) ++KeyStart[Key[i] + 1];
  for (int k = 0; k < keys; ++k) KeyStart[k + 1] += KeyStart[k];
  KeyMembers.assign(np, 0);
  std::vector<int> fill(KeyStart.begin(), KeyStart.end() - 1);
  for (int i = 0; i < np; ++i) KeyMembers[fill[Key[i]]++] = i;
}

// Gives the members of key k that lie in file g as a pointer range; because members ascend and
// each file's points are contiguous, two lower_bound calls on the file's bounds cut out the slice.
std::pair<const int*, const int*> TNTransDK::MembersInFile(int k, int g) const {
  const int* b = KeyMembers.data() + KeyStart[k];
  const int* e = KeyMembers.data() + KeyStart[k + 1];
  if (e - b == 1) {
    // The common case: a number that occurs once.
    if (*b >= FileStart[g] && *b < FileStart[g + 1]) return {b, e};
    return {b, b};
  }
  return {std::lower_bound(b, e, FileStart[g]), std::lower_bound(b, e, FileStart[g + 1])};
}

// Pairs[f * NF + g] counts the point pairs tying file f to file g: a number with two points in
// file 0 and one in file 2 adds 2 to both Pairs[0 * NF + 2] and Pairs[2 * NF + 0]. FileTies sums
// each row.
void TNTransDK::Census(int NF) {
  Pairs.assign(static_cast<std::size_t>(NF) * NF, 0);
  const int keys = static_cast<int>(KeyStart.size()) - 1;
  std::vector<std::pair<int, std::int64_t>> perFile;
  for (int k = 0; k < keys; ++k) {
    if (KeyStart[k + 1] - KeyStart[k] < 2) continue;
    perFile.clear();
    for (int m = KeyStart[k]; m < KeyStart[k + 1]; ++m) {
      const int f = FileOf(KeyMembers[m]);
      // Members ascend, so the points of one file are adjacent and a run-length count per file is
      // enough.
      if (!perFile.empty() && perFile.back().first == f)
        ++perFile.back().second;
      else
        perFile.emplace_back(f, 1);
    }
    for (const auto& [f, cf] : perFile)
      for (const auto& [g, cg] : perFile)
        if (f != g) Pairs[static_cast<std::size_t>(f) * NF + g] += cf * cg;
  }
  FileTies.assign(NF, 0);
  for (int f = 0; f < NF; ++f)
    for (int g = 0; g < NF; ++g) FileTies[f] += Pairs[static_cast<std::size_t>(f) * NF + g];
}

void TNTransDK::Centroids(int NF) {
  CX.assign(NF, 0);
  CY.assign(NF, 0);
  CZ.assign(NF, 0);
  for (int f = 0; f < NF; ++f) {
    const int n = FileStart[f + 1] - FileStart[f];
    if (n == 0) continue;  // an empty file has no centroid; nothing uses it
    long double sx = 0, sy = 0, sz = 0;
    for (int i = FileStart[f]; i < FileStart[f + 1]; ++i) {
      sx += WorkX[i];
      sy += WorkY[i];
      sz += WorkZ[i];
    }
    CX[f] = sx / n;
    CY[f] = sy / n;
    CZ[f] = sz / n;
  }
}

// One linearised adjustment: each common pair adds three rows, one per coordinate, holding file
// f's coefficients and file g's negated ones with the coordinate difference as observation; the
// solved parameters then move every point of their file.
bool TNTransDK::Pass(int P, int NF, long double& sigma0) {
  const int NU = P * NF;
  UnknownCount = NU;
  Normals.assign(PackedSize(NU), 0.0L);
  PackedClear(NU, Normals.data());

  // Room for two coefficient blocks of at most 7 each.
  int index[14];
  long double value[14];
  std::int64_t pairCount = 0;
  for (int f = 0; f < NF; ++f) {
    for (int g = f + 1; g < NF; ++g) {
      // Only g > f is visited, so each pair of files contributes once.
      if (Pairs[static_cast<std::size_t>(f) * NF + g] <= 0) continue;
      for (int i = FileStart[f]; i < FileStart[f + 1]; ++i) {
        const auto [jb, je] = MembersInFile(Key[i], g);
        for (const int* jp = jb; jp != je; ++jp) {
          const int j = *jp;
          const long double xi = WorkX[i] - CX[f], yi = WorkY[i] - CY[f], zi = WorkZ[i] - CZ[f];
          const long double xj = WorkX[j] - CX[g], yj = WorkY[j] - CY[g], zj = WorkZ[j] - CZ[g];
          const long double obs[3] = {WorkX[i] - WorkX[j], WorkY[i] - WorkY[j], WorkZ[i] - WorkZ[j]};
          for (int c = 0; c < 3; ++c) {
            CoefVector(P, c, xi, yi, zi, value);
            CoefVector(P, c, xj, yj, zj, value + P);
            for (int q = 0; q < P; ++q) {
              index[q] = f * P + q;
              index[P + q] = g * P + q;
              value[P + q] = -value[P + q];
            }
            PackedAddSparseRow(NU, index, value, 2 * P, obs[c], Normals.data());
          }
          ++pairCount;
        }
      }
    }
  }
  // The first file is the reference: its parameters are held.
  for (int q = 0; q < P; ++q) Normals[PackedSlot(NU, q, q)] += 1e20L;

  // A non-zero return is the step whose pivot failed; the pass then reports failure and Adjust
  // marks the run singular.
  if (PackedReduce(NU, Normals.data()) != 0) return false;

  // Three observations per pair, less P unknowns per non-reference file: two files sharing three
  // points with P = 7 give 9 - 7 = 2.
  const std::int64_t dof = 3 * pairCount - static_cast<std::int64_t>(P) * (NF - 1);
  // After reduction slot 0 holds the sum of squared residuals; fabs absorbs a slightly negative
  // rounded value, and a system with no redundancy gives sigma0 = 0.
  sigma0 = dof > 0 ? std::sqrt(std::fabs(Normals[0]) / static_cast<long double>(dof)) : 0.0L;

  // The reduced system leaves the solution in slots 1 to NU, P per file in file order.
  const long double* v = Normals.data() + 1;
  for (int f = 0; f < NF; ++f) {
    for (int q = 0; q < P; ++q) index[q] = f * P + q;
    for (int i = FileStart[f]; i < FileStart[f + 1]; ++i) {
      const long double x = WorkX[i] - CX[f], y = WorkY[i] - CY[f], z = WorkZ[i] - CZ[f];
      long double d[3], acc[3];
      for (int c = 0; c < 3; ++c) {
        CoefVector(P, c, x, y, z, value);
        long double s = 0;
        for (int q = 0; q < P; ++q) s += value[q] * v[f * P + q];
        d[c] = s;
        // The cofactor of the coefficient row is the unscaled variance of the shifted coordinate;
        // the small constant keeps the root above zero. FinalCorrections scales it by sigma0
        // later.
        const long double cof = PackedSparseCofactor(NU, index, value, P, Normals.data());
        acc[c] = std::sqrt(std::fabs(cof) + 1e-10L);
      }
      AccX[i] = acc[0];
      AccY[i] = acc[1];
      AccZ[i] = acc[2];
      // The working coordinates move, so the next pass linearises about the improved positions.
      WorkX[i] += d[0];
      WorkY[i] += d[1];
      WorkZ[i] += d[2];
      TrX[i] = WorkX[i];
      TrY[i] = WorkY[i];
      TrZ[i] = WorkZ[i];
    }
  }
  return true;
}

void TNTransDK::FinalCorrections(int NF, long double sigma0) {
  const int np = static_cast<int>(WorkX.size());
  WorkPointCount = np;
  const int keys = static_cast<int>(KeyStart.size()) - 1;
  for (int k = 0; k < keys; ++k) {
    // Weighted mean of all transformed positions of the number, each weighed
    // by its own (unscaled) accuracy.
    long double sw[3] = {}, swt[3] = {};
    int lastInFirst = -1;
    for (int m = KeyStart[k]; m < KeyStart[k + 1]; ++m) {
      const int p = KeyMembers[m];
      const long double wx = 1.0L / (AccX[p] * AccX[p] + 1e-8L);
      const long double wy = 1.0L / (AccY[p] * AccY[p] + 1e-8L);
      const long double wz = 1.0L / (AccZ[p] * AccZ[p] + 1e-8L);
      sw[0] += wx;
      sw[1] += wy;
      sw[2] += wz;
      swt[0] += wx * TrX[p];
      swt[1] += wy * TrY[p];
      swt[2] += wz * TrZ[p];
      // Members ascend, so this ends on the highest-indexed member in the reference file.
      if (p < FileStart[1]) lastInFirst = p;  // the last one of the reference file decides
    }
    const int count = KeyStart[k + 1] - KeyStart[k];
    for (int m = KeyStart[k]; m < KeyStart[k + 1]; ++m) {
      const int p = KeyMembers[m];
      // A number seen in the reference file is pulled onto that position and its count stored
      // negative; otherwise all its positions move to the weighted mean. A single point outside
      // the reference file thus gets count 1 and a correction of about zero.
      if (lastInFirst >= 0) {
        WorkOccurrences[p] = -count;
        CorrX[p] = TrX[lastInFirst] - TrX[p];
        CorrY[p] = TrY[lastInFirst] - TrY[p];
        CorrZ[p] = TrZ[lastInFirst] - TrZ[p];
      } else {
        WorkOccurrences[p] = count;
        CorrX[p] = swt[0] / sw[0] - TrX[p];
        CorrY[p] = swt[1] / sw[1] - TrY[p];
        CorrZ[p] = swt[2] / sw[2] - TrZ[p];
      }
    }
  }

  // Scaling comes after the weights above, so those used the unscaled accuracies.
  for (int k = 0; k < np; ++k) {
    AccX[k] *= sigma0;
    AccY[k] *= sigma0;
    AccZ[k] *= sigma0;
  }

  // A point that occurs once takes the corrections of its file's common
  // points, weighed by inverse squared distance.
  std::vector<int> sources;
  for (int f = 0; f < NF; ++f) {
    sources.clear();
    bool anyOnce = false;
    for (int m = FileStart[f]; m < FileStart[f + 1]; ++m) {
      // Sources include single points of the reference file, whose count is -1, not 1.
      if (WorkOccurrences[m] != 1)
        sources.push_back(m);
      else
        anyOnce = true;
    }
    if (!anyOnce || sources.empty()) continue;  // nothing to interpolate from: corrections stay
    for (int i = FileStart[f]; i < FileStart[f + 1]; ++i) {
      if (WorkOccurrences[i] != 1) continue;
      long double sw = 0, sx = 0, sy = 0, sz = 0;
      for (const int m : sources) {
        const long double dx = TrX[i] - TrX[m], dy = TrY[i] - TrY[m], dz = TrZ[i] - TrZ[m];
        // Example: sources at distances 1 and 2 with X corrections 0.01 and 0.04 weigh about 1 and
        // 0.25, giving (0.01 + 0.01) / 1.25 = 0.016; the small constant keeps a coincident source
        // finite.
        const long double w = 1.0L / (dx * dx + dy * dy + dz * dz + 1e-6L);
        sw += w;
        sx += w * CorrX[m];
        sy += w * CorrY[m];
        sz += w * CorrZ[m];
      }
      CorrX[i] = sx / sw;
      CorrY[i] = sy / sw;
      CorrZ[i] = sz / sw;
    }
  }
}

// WorkCounts gives each file's point count; the points of a file must lie contiguous in the
// working arrays, in file order, as FileStart assumes.
void TNTransDK::Adjust(int P, int NF) {
  const int np = static_cast<int>(WorkX.size());
  FileStart.assign(static_cast<std::size_t>(NF) + 1, 0);
  for (int f = 0; f < NF; ++f) FileStart[f + 1] = FileStart[f] + WorkCounts[f];
  ResultCode = NTransOk;
  for (auto* v : {&TrX, &TrY, &TrZ, &CorrX, &CorrY, &CorrZ, &AccX, &AccY, &AccZ}) v->assign(np, 0.0L);
  WorkOccurrences.assign(np, 0);

  // Order matters: Census reads the key index that BuildKeys builds, and ApproximateAlignment
  // reads Pairs and the centroids.
  BuildKeys();
  Census(NF);
  Centroids(NF);

  auto fail = [&](int code) {
    ResultCode = code;
    for (auto* v : {&TrX, &TrY, &TrZ, &CorrX, &CorrY, &CorrZ, &AccX, &AccY, &AccZ}) v->assign(np, 0.0L);
  };

  if (const int code = ApproximateAlignment(NF); code != NTransOk) {
    fail(code);
    return;
  }
  long double sigma0 = 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Centroids are recomputed because the alignment and each pass move the working coordinates.
    Centroids(NF);
    if (!Pass(P, NF, sigma0)) {
      fail(NTransSingular);
      return;
    }
  }
  // Uses the sigma0 of the second pass.
  FinalCorrections(NF, sigma0);
}
