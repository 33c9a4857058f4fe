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

using LD = long double;

// Storage of the triangular factors. Loading an 80-bit value from memory is
// slow on current processors, so the fast store keeps every value as the
// exact sum of two doubles and rebuilds it in an extended register; a value
// that does not split exactly (beyond the double range, NaN) makes the
// group fall back to plain extended storage. Both give the same arithmetic.
struct PlainStore {
  std::vector<LD> v;
  void Resize(std::size_t n) { v.assign(n, 0.0L); }
  LD Get(std::size_t k) const { return v[k]; }
  bool Put(std::size_t k, LD x) {
    v[k] = x;
    return true;
  }
};

struct SplitStore {
  std::vector<double> h, l;
  void Resize(std::size_t n) {
    h.assign(n, 0.0);
    l.assign(n, 0.0);
  }
  LD Get(std::size_t k) const { return static_cast<LD>(h[k]) + static_cast<LD>(l[k]); }
  bool Put(std::size_t k, LD x) {
    const double hi = static_cast<double>(x);
    h[k] = hi;
    l[k] = static_cast<double>(x - hi);
    return Get(k) == x;
  }
};

// t[q] = sum over k in [k0, k1) of X(xoff + k) * R(roff[q] + k), q = 0..3.
template <class S>
void Dot4(const S& xs, std::size_t xoff, const S& rs, const std::size_t* roff, std::size_t k0, std::size_t k1,
          LD* t) {
  LD t0 = 0, t1 = 0, t2 = 0, t3 = 0;
  for (std::size_t k = k0; k < k1; ++k) {
    const LD x = xs.Get(xoff + k);
    t0 += rs.Get(roff[0] + k) * x;
    t1 += rs.Get(roff[1] + k) * x;
    t2 += rs.Get(roff[2] + k) * x;
    t3 += rs.Get(roff[3] + k) * x;
  }
  t[0] = t0;
  t[1] = t1;
  t[2] = t2;
  t[3] = t3;
}

constexpr int kInexact = -2;
constexpr int kGroupOk = -1;

// One group of unknowns, reduced by a Cholesky factorisation L.L' = N of its
// part of the normal matrix, then U = L'^-1, x = U.L^-1.u and Q = U.U'.
// Returns kGroupOk (solution and inverse written into out, the reduction of
// the sum of squares subtracted from ssr), the position inside the group
// whose pivot failed, or kInexact.
template <class S>
int SolveGroup(int n, const LD* a, const std::vector<int>& idx, LD* out, LD& ssr) {
  const std::size_t m = idx.size();
  S L, U;
  L.Resize(m * (m + 1) / 2);
  U.Resize(m * (m + 1) / 2);
  std::vector<LD> diag(m), z(m);
  auto lrow = [](std::size_t i) { return i * (i + 1) / 2; };              // column k at lrow(i) + k
  auto urow = [m](std::size_t j) { return j * m - j * (j - 1) / 2 - j; };  // column k >= j at urow(j) + k
  auto A = [&](std::size_t i, std::size_t j) { return a[PackedSlot(n, idx[j], idx[i])]; };  // j <= i
  std::size_t roff[4];
  LD t[4];

  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j0 = 0; j0 < i; j0 += 4) {
      const std::size_t jn = std::min<std::size_t>(4, i - j0);
      for (std::size_t q = 0; q < 4; ++q) roff[q] = lrow(j0 + std::min(q, jn - 1));
      Dot4(L, lrow(i), L, roff, 0, j0, t);
      for (std::size_t q = 0; q < jn; ++q) {
        const std::size_t j = j0 + q;
        LD s = A(i, j) - t[q];
        for (std::size_t k = j0; k < j; ++k) s -= L.Get(lrow(i) + k) * L.Get(lrow(j) + k);
        if (!L.Put(lrow(i) + j, s / diag[j])) return kInexact;
      }
    }
    LD s = 0;
    for (std::size_t k = 0; k < i; ++k) {
      const LD v = L.Get(lrow(i) + k);
      s += v * v;
    }
    s = A(i, i) - s;
    if (!(s >= kPivotLimit)) return static_cast<int>(i);
    diag[i] = std::sqrt(s);
    if (!L.Put(lrow(i) + i, diag[i])) return kInexact;
  }

  for (std::size_t i = 0; i < m; ++i) {
    LD s = 0;
    for (std::size_t k = 0; k < i; ++k) s += L.Get(lrow(i) + k) * z[k];
    z[i] = (a[PackedSlot(n, idx[i], n)] - s) / diag[i];
  }

  // U(j, i) = -(sum over k in [j, i) of L(i, k) U(j, k)) / L(i, i).
  for (std::size_t i = 0; i < m; ++i) {
    if (!U.Put(urow(i) + i, 1.0L / diag[i])) return kInexact;
    for (std::size_t j0 = 0; j0 < i; j0 += 4) {
      const std::size_t jn = std::min<std::size_t>(4, i - j0);
      const std::size_t common = j0 + jn - 1;
      for (std::size_t q = 0; q < 4; ++q) roff[q] = urow(j0 + std::min(q, jn - 1));
      Dot4(L, lrow(i), U, roff, common, i, t);
      for (std::size_t q = 0; q < jn; ++q) {
        const std::size_t j = j0 + q;
        LD s = t[q];
        for (std::size_t k = j; k < common; ++k) s += L.Get(lrow(i) + k) * U.Get(urow(j) + k);
        if (!U.Put(urow(j) + i, -s / diag[i])) return kInexact;
      }
    }
  }

  for (std::size_t i = 0; i < m; ++i) ssr -= z[i] * z[i];
  for (std::size_t i = 0; i < m; ++i) {
    LD x = 0;
    for (std::size_t k = i; k < m; ++k) x += U.Get(urow(i) + k) * z[k];
    out[PackedSlot(n, 0, idx[i] + 1)] = -x;
  }
  // Q(i, j) = sum over k >= j of U(i, k) U(j, k), i <= j.
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t i0 = 0; i0 <= j; i0 += 4) {
      const std::size_t in = std::min<std::size_t>(4, j + 1 - i0);
      for (std::size_t q = 0; q < 4; ++q) roff[q] = urow(i0 + std::min(q, in - 1));
      Dot4(U, urow(j), U, roff, j, m, t);
      for (std::size_t q = 0; q < in; ++q) out[PackedSlot(n, idx[i0 + q] + 1, idx[j] + 1)] = -t[q];
    }
  }
  return kGroupOk;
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
  int failing = 0;
  long double ssr = a[PackedSlot(n, n, n)];
  for (const auto& idx : groups) {
    int r = SolveGroup<SplitStore>(n, a, idx, out.data(), ssr);
    if (r == kInexact) r = SolveGroup<PlainStore>(n, a, idx, out.data(), ssr);
    if (r >= 0) {
      const int step = idx[r] + 1;
      if (failing == 0 || step < failing) failing = step;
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
