#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "NTransNormals.h"
#include "UNTrans.h"

namespace {

using Rows = std::vector<std::vector<long double>>;  // n coefficients, then l

std::vector<long double> Build(int n, const Rows& rows) {
  std::vector<long double> a(PackedSize(n));
  PackedClear(n, a.data());
  for (const auto& r : rows) PackedAddRow(n, r.data(), a.data());
  return a;
}

// Random observation rows; with groups > 1 the unknowns fall into that many
// independent groups (interleaved), as in the engine's affine system.
Rows RandomRows(int n, int count, int groups, unsigned seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> d(0, 10);
  Rows rows;
  for (int r = 0; r < count; ++r) {
    std::vector<long double> row(n + 1, 0.0L);
    const int g = r % groups;
    for (int i = g; i < n; i += groups)
      if (rng() % 3 != 0) row[i] = d(rng);
    row[n] = d(rng);
    rows.push_back(row);
  }
  return rows;
}

long double Coef(const Rows& rows, int r, int i) { return rows[r][i]; }

}  // namespace

TEST(NTransNormals, WorkedExampleOneUnknown) {
  for (auto reduce : {PackedReduceSweep, PackedReduceBlocks}) {
    auto a = Build(1, {{1, 2}, {1, 4}});
    ASSERT_EQ(reduce(1, a.data()), 0);
    EXPECT_NEAR(static_cast<double>(a[0]), 2.0, 1e-15);   // residuals -1 and 1
    EXPECT_NEAR(static_cast<double>(a[1]), -3.0, 1e-15);  // -x
    EXPECT_EQ(a[2], 1.0L);                                  // start value
    EXPECT_NEAR(static_cast<double>(a[3]), -0.5, 1e-15);  // -Q(1,1)
  }
}

TEST(NTransNormals, EngineOperationsWorkOnItsRowBuffer) {
  TNTransDK e;
  std::vector<long double> a(PackedSize(1));
  PackedClear(1, a.data());
  e.RowBuf = {1, 2};
  e.AddNormalRow(1, a.data());
  e.RowBuf = {1, 4};
  e.AddNormalRow(1, a.data());
  int failing = -1;
  e.Reduce(1, failing, a.data());
  EXPECT_EQ(failing, 0);
  EXPECT_NEAR(static_cast<double>(a[1]), -3.0, 1e-15);
  e.RowBuf = {2};
  EXPECT_NEAR(static_cast<double>(e.FunctionCofactor(1, a.data())), 2.0, 1e-15);  // 2 * 0.5 * 2
}

TEST(NTransNormals, PivotLimit) {
  // An unknown that no row touches, in first place: step 1 fails, nothing changes.
  for (auto reduce : {PackedReduceSweep, PackedReduceBlocks}) {
    auto a = Build(2, {{0, 1, 3}, {0, 2, 1}});
    const auto before = a;
    EXPECT_EQ(reduce(2, a.data()), 1);
    EXPECT_EQ(a, before);
  }
  // A pivot of exactly 1e-10 passes; the next value below fails; NaN fails.
  for (auto reduce : {PackedReduceSweep, PackedReduceBlocks}) {
    std::vector<long double> a(PackedSize(1));
    PackedClear(1, a.data());
    a[PackedSlot(1, 0, 0)] = 1e-10L;
    EXPECT_EQ(reduce(1, a.data()), 0);
    PackedClear(1, a.data());
    a[PackedSlot(1, 0, 0)] = std::nextafter(1e-10L, 0.0L);
    EXPECT_EQ(reduce(1, a.data()), 1);
    PackedClear(1, a.data());
    a[PackedSlot(1, 0, 0)] = std::nanl("");
    EXPECT_EQ(reduce(1, a.data()), 1);
  }
}

TEST(NTransNormals, SolutionResidualsAndInverseMeanWhatTheySay) {
  const int n = 6;
  const Rows rows = RandomRows(n, 25, 1, 7);
  auto a = Build(n, rows);
  const auto normals = a;
  ASSERT_EQ(PackedReduce(n, a.data()), 0);
  // v = slots 1..n makes the sum of (a.v + l)^2 smallest, and slot 0 is it.
  long double ssr = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    long double e = rows[r][n];
    for (int i = 0; i < n; ++i) e += Coef(rows, r, i) * a[1 + i];
    ssr += e * e;
  }
  EXPECT_NEAR(static_cast<double>(a[0]), static_cast<double>(ssr), 1e-12 * static_cast<double>(ssr));
  // Normal equations satisfied: N.v + u = 0.
  for (int i = 0; i < n; ++i) {
    long double g = normals[PackedSlot(n, i, n)];
    for (int j = 0; j < n; ++j) g += normals[PackedSlot(n, std::min(i, j), std::max(i, j))] * a[1 + j];
    EXPECT_NEAR(static_cast<double>(g), 0.0, 1e-10);
  }
  // Q.N = I, and the cofactor of a unit function is the diagonal of Q.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      long double s = 0;
      for (int k = 0; k < n; ++k)
        s -= a[PackedSlot(n, std::min(i, k) + 1, std::max(i, k) + 1)] *
             normals[PackedSlot(n, std::min(k, j), std::max(k, j))];
      EXPECT_NEAR(static_cast<double>(s), i == j ? 1.0 : 0.0, 1e-12);
    }
    std::vector<long double> unit(n, 0.0L);
    unit[i] = 1;
    const long double qii = -a[PackedSlot(n, i + 1, i + 1)];
    EXPECT_NEAR(static_cast<double>(PackedCofactor(n, unit.data(), a.data())), static_cast<double>(qii),
                1e-15 * std::fabs(static_cast<double>(qii)));
  }
  // Dense and sparse cofactors agree on a general function.
  std::vector<long double> f = {0.5L, 0, -2, 0, 1, 3};
  const int idx[] = {5, 0, 2, 4};
  const long double val[] = {3, 0.5L, -2, 1};
  EXPECT_NEAR(static_cast<double>(PackedCofactor(n, f.data(), a.data())),
              static_cast<double>(PackedSparseCofactor(n, idx, val, 4, a.data())), 1e-14);
}

TEST(NTransNormals, BlockMethodMatchesSweep) {
  struct Case {
    int n, rows, groups;
    bool huge;
  };
  for (const Case& c : {Case{5, 12, 1, false}, Case{45, 120, 1, false}, Case{60, 200, 3, false},
                        Case{48, 90, 5, false}, Case{45, 120, 1, true}}) {
    SCOPED_TRACE(c.n);
    const Rows rows = RandomRows(c.n, c.rows, c.groups, 100 + c.n);
    Rows scaled = rows;
    if (c.huge)  // squares beyond the double range: stored in full extended precision
      for (auto& r : scaled) r[2] *= 1e400L;
    auto sweep = Build(c.n, scaled);
    auto blocks = sweep;
    sweep[PackedSlot(c.n, 0, 0)] += 1e20L;  // a held unknown as the engine adds it
    blocks[PackedSlot(c.n, 0, 0)] += 1e20L;
    ASSERT_EQ(PackedReduceSweep(c.n, sweep.data()), 0);
    ASSERT_EQ(PackedReduceBlocks(c.n, blocks.data()), 0);
    for (std::size_t s = 0; s < sweep.size(); ++s) {
      const long double tol = 1e-14L * std::max(std::fabs(sweep[s]), 1e-6L);
      ASSERT_LE(std::fabs(sweep[s] - blocks[s]), tol) << "slot " << s;
    }
  }
}

TEST(NTransNormals, BothMethodsNameTheSameFailingStep) {
  // Unknown 30 repeats unknown 11 of its group: the system is singular there.
  const int n = 50;
  Rows rows = RandomRows(n, 150, 2, 5);
  for (auto& r : rows) r[31] = r[11] * 2;  // groups of 2: 31 and 11 are in one group
  auto sweep = Build(n, rows);
  auto blocks = sweep;
  EXPECT_EQ(PackedReduceSweep(n, sweep.data()), 32);
  EXPECT_EQ(PackedReduceBlocks(n, blocks.data()), 32);
}
