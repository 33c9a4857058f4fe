#include "NTransNormals.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr long double kPivotLimit = 1e-10L;

// Systems up to this size are reduced by the sweep itself: it is exact to the
// letter and cheap there.
constexpr int kSweepLimit = 40;

void SortByIndex(int* index, long double* value, int count) {
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && index[j - 1] > index[j]; --j) {
      std::swap(index[j - 1], index[j]);
      std::swap(value[j - 1], value[j]);
    }
  }
}

int Find(std::vector<int>& parent, int x) {
  while (parent[x] != x) {
    parent[x] = parent[parent[x]];
    x = parent[x];
  }
  return x;
}

}  // namespace

std::size_t PackedSize(int n) {
  const std::size_t N = static_cast<std::size_t>(n) + 2;
  return N * (N + 1) / 2;
}

std::size_t PackedSlot(int n, int r, int c) {
  const std::size_t N = static_cast<std::size_t>(n) + 2;
  const std::size_t R = static_cast<std::size_t>(r);
  return R * N - R * (R - 1) / 2 + static_cast<std::size_t>(c - r);
}

void PackedClear(int n, long double* a) {
  std::fill(a, a + PackedSize(n), 0.0L);
  a[n + 1] = 1.0L;
}

void PackedAddRow(int n, const long double* coef, long double* a) {
  std::vector<int> index;
  std::vector<long double> value;
  for (int i = 0; i < n; ++i) {
    if (coef[i] != 0) {
      index.push_back(i);
      value.push_back(coef[i]);
    }
  }
  PackedAddSparseRow(n, index.data(), value.data(), static_cast<int>(index.size()), coef[n], a);
}

void PackedAddSparseRow(int n, const int* index, const long double* value, int count,
                        long double l, long double* a) {
  // Rows of the engine have at most a few dozen non-zeros.
  int idx[64];
  long double val[64];
  if (count > 64) {
    std::vector<long double> dense(static_cast<std::size_t>(n) + 1, 0.0L);
    for (int k = 0; k < count; ++k) dense[index[k]] = value[k];
    dense[n] = l;
    for (int i = 0; i <= n; ++i) {
      if (dense[i] == 0) continue;
      long double* row = a + PackedSlot(n, i, i);
      for (int j = i; j <= n; ++j) row[j - i] += dense[i] * dense[j];
    }
    return;
  }
  std::copy(index, index + count, idx);
  std::copy(value, value + count, val);
  SortByIndex(idx, val, count);
  for (int p = 0; p < count; ++p) {
    long double* row = a + PackedSlot(n, idx[p], idx[p]);
    const long double vp = val[p];
    for (int q = p; q < count; ++q) row[idx[q] - idx[p]] += vp * val[q];
    row[n - idx[p]] += vp * l;
  }
  a[PackedSlot(n, n, n)] += l * l;
}

int PackedReduceSweep(int n, long double* a) {
  const int N = n + 2;
  std::vector<long double> w(static_cast<std::size_t>(N) + 1);
  // s(e) is slot e counted from 1, as the sweep is usually written.
  auto s = [a](long e) -> long double& { return a[e - 1]; };
  for (int step = 1; step <= n; ++step) {
    const long double p = s(1);
    if (!(p >= kPivotLimit)) return step;
    const long double r = 1.0L / std::sqrt(p);
    for (int j = 2; j <= N; ++j) w[j] = r * s(j);
    long e = -1;
    for (int m = 2; m <= N; ++m) {
      ++e;
      const long shift = n + 4 - m;
      const long double wm = w[m];
      for (int c = m; c <= N; ++c) {
        ++e;
        s(e) = s(e + shift) - wm * w[c];
      }
    }
  }
  return 0;
}

namespace {

// One group of unknowns, reduced by a Cholesky factorisation L.L' = N of its
// part of the normal matrix. Fills z = L^-1.u and U = L'^-1 (upper rows).
// Returns the position inside the group whose pivot failed, or -1.
int FactorGroup(int n, const long double* a, const std::vector<int>& idx, std::vector<long double>& L,
                std::vector<long double>& z, std::vector<long double>& U) {
  const std::size_t m = idx.size();
  L.assign(m * (m + 1) / 2, 0.0L);
  auto lrow = [&](std::size_t i) { return L.data() + i * (i + 1) / 2; };
  for (std::size_t i = 0; i < m; ++i) {
    long double* Li = lrow(i);
    for (std::size_t j = 0; j < i; ++j) {
      const long double* Lj = lrow(j);
      long double s = a[PackedSlot(n, idx[j], idx[i])];
      for (std::size_t k = 0; k < j; ++k) s -= Li[k] * Lj[k];
      Li[j] = s / Lj[j];
    }
    long double s = a[PackedSlot(n, idx[i], idx[i])];
    for (std::size_t k = 0; k < i; ++k) s -= Li[k] * Li[k];
    if (!(s >= kPivotLimit)) return static_cast<int>(i);
    Li[i] = std::sqrt(s);
  }
  z.assign(m, 0.0L);
  for (std::size_t i = 0; i < m; ++i) {
    const long double* Li = lrow(i);
    long double s = a[PackedSlot(n, idx[i], n)];
    for (std::size_t k = 0; k < i; ++k) s -= Li[k] * z[k];
    z[i] = s / Li[i];
  }
  // U = L'^-1, row j holding U(j, j..m-1).
  U.assign(m * (m + 1) / 2, 0.0L);
  for (std::size_t j = 0; j < m; ++j) {
    long double* Uj = U.data() + j * m - j * (j - 1) / 2;
    Uj[0] = 1.0L / lrow(j)[j];
    for (std::size_t i = j + 1; i < m; ++i) {
      const long double* Li = lrow(i);
      long double s = 0;
      for (std::size_t k = j; k < i; ++k) s += Li[k] * Uj[k - j];
      Uj[i - j] = -s / Li[i];
    }
  }
  return -1;
}

}  // namespace

int PackedReduceBlocks(int n, long double* a) {
  // Unknowns tied by a non-zero element of the normal matrix belong to one
  // group; the inverse has no element between different groups.
  std::vector<int> parent(static_cast<std::size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  for (int r = 0; r < n; ++r) {
    const long double* row = a + PackedSlot(n, r, r);
    for (int c = r + 1; c < n; ++c) {
      if (row[c - r] != 0) {
        const int x = Find(parent, r), y = Find(parent, c);
        if (x != y) parent[std::max(x, y)] = std::min(x, y);
      }
    }
  }
  std::vector<std::vector<int>> groups;
  std::vector<int> groupOf(static_cast<std::size_t>(n), -1);
  for (int k = 0; k < n; ++k) {
    const int root = Find(parent, k);
    if (groupOf[root] < 0) {
      groupOf[root] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[groupOf[root]].push_back(k);
  }

  std::vector<long double> out(PackedSize(n), 0.0L);
  std::vector<long double> L, z, U;
  int failing = 0;
  long double ssr = a[PackedSlot(n, n, n)];
  for (const auto& idx : groups) {
    const int bad = FactorGroup(n, a, idx, L, z, U);
    if (bad >= 0) {
      const int step = idx[bad] + 1;
      if (failing == 0 || step < failing) failing = step;
      continue;
    }
    if (failing != 0) continue;
    const std::size_t m = idx.size();
    auto urow = [&](std::size_t j) { return U.data() + j * m - j * (j - 1) / 2; };
    for (std::size_t i = 0; i < m; ++i) ssr -= z[i] * z[i];
    for (std::size_t i = 0; i < m; ++i) {
      const long double* Ui = urow(i);
      long double x = 0;
      for (std::size_t k = i; k < m; ++k) x += Ui[k - i] * z[k];
      out[PackedSlot(n, 0, idx[i] + 1)] = -x;
    }
    for (std::size_t i = 0; i < m; ++i) {
      const long double* Ui = urow(i);
      for (std::size_t j = i; j < m; ++j) {
        const long double* Uj = urow(j);
        long double q = 0;
        for (std::size_t k = j; k < m; ++k) q += Ui[k - i] * Uj[k - j];
        out[PackedSlot(n, idx[i] + 1, idx[j] + 1)] = -q;
      }
    }
  }
  if (failing != 0) return failing;
  out[0] = ssr;
  out[n + 1] = 1.0L;
  std::copy(out.begin(), out.end(), a);
  return 0;
}

int PackedReduce(int n, long double* a) {
  return n <= kSweepLimit ? PackedReduceSweep(n, a) : PackedReduceBlocks(n, a);
}

long double PackedCofactor(int n, const long double* coef, const long double* a) {
  // The slots hold the negated inverse, so subtracting gives the cofactor.
  long double q = 0;
  std::size_t pos = static_cast<std::size_t>(n) + 1;
  for (int i = 0; i < n; ++i) {
    q -= a[++pos] * coef[i] * coef[i];
    for (int j = i + 1; j < n; ++j) q -= a[++pos] * 2 * coef[i] * coef[j];
    ++pos;
  }
  return q;
}

long double PackedSparseCofactor(int n, const int* index, const long double* value, int count,
                                 const long double* a) {
  int idx[64];
  long double val[64];
  if (count > 64) {
    std::vector<long double> dense(static_cast<std::size_t>(n), 0.0L);
    for (int k = 0; k < count; ++k) dense[index[k]] = value[k];
    return PackedCofactor(n, dense.data(), a);
  }
  std::copy(index, index + count, idx);
  std::copy(value, value + count, val);
  SortByIndex(idx, val, count);
  long double q = 0;
  for (int p = 0; p < count; ++p) {
    const long double* row = a + PackedSlot(n, idx[p] + 1, idx[p] + 1);
    q -= row[0] * val[p] * val[p];
    for (int r = p + 1; r < count; ++r) q -= row[idx[r] - idx[p]] * 2 * val[p] * val[r];
  }
  return q;
}
