#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "NTransNormals.h"
#include "UNTrans.h"

namespace {

// A survey of `files` files of `perFile` points each; consecutive files
// share `overlap` points; every file is turned and shifted at random and
// carries millimetre noise.
void MakeSurvey(TNTransDK& e, int files, int perFile, int overlap, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 200), ang(-M_PI, M_PI), tilt(-0.3, 0.3);
  std::normal_distribution<double> noise(0, 0.001);
  const int step = perFile - overlap;
  const int total = step * (files - 1) + perFile;
  std::vector<double> tx(total), ty(total), tz(total);
  for (int i = 0; i < total; ++i) {
    tx[i] = pos(rng);
    ty[i] = pos(rng);
    tz[i] = pos(rng) / 20;
  }
  e.Points.clear();
  e.FileCounts.clear();
  for (int f = 0; f < files; ++f) {
    const double az = f == 0 ? 0 : ang(rng), ax = f == 0 ? 0 : tilt(rng);
    const double sx = f == 0 ? 0 : pos(rng), sy = f == 0 ? 0 : pos(rng);
    for (int k = 0; k < perFile; ++k) {
      const int id = f * step + k;
      const double x = tx[id] - sx, y = ty[id] - sy, z = tz[id];
      const double x1 = std::cos(az) * x + std::sin(az) * y, y1 = -std::sin(az) * x + std::cos(az) * y;
      const double y2 = std::cos(ax) * y1 + std::sin(ax) * z, z2 = -std::sin(ax) * y1 + std::cos(ax) * z;
      TPktXYZ p;
      p.No = "P" + std::to_string(id + 1);
      p.X = x1 + (f ? noise(rng) : 0);
      p.Y = y2 + (f ? noise(rng) : 0);
      p.Z = z2 + (f ? noise(rng) : 0);
      e.Points.push_back(p);
    }
    e.FileCounts.push_back(perFile);
  }
  e.OffFlags.assign(e.Points.size(), false);
  e.ParamCount = 7;
}

void BM_NTransRun(benchmark::State& state) {
  TNTransDK e;
  MakeSurvey(e, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
             static_cast<int>(state.range(2)), 1);
  for (auto _ : state) {
    if (e.Run() != NTransOk) state.SkipWithError("run failed");
    benchmark::DoNotOptimize(e.Adjusted.data());
  }
}
// 20 files x 1,000 points (target: under 1 s); the most files allowed.
BENCHMARK(BM_NTransRun)->Args({20, 1000, 400})->Args({117, 60, 30})->Unit(benchmark::kMillisecond);

// Packed system of n unknowns. groups = 1: every element of the normal
// matrix filled (diagonally dominant, so it reduces); otherwise sparse rows of
// eight unknowns inside `groups` interleaved independent groups, as in the
// affine approximation.
std::vector<long double> MakeSystem(int n, int groups) {
  std::mt19937 rng(7);
  std::normal_distribution<double> d;
  std::vector<long double> a(PackedSize(n));
  PackedClear(n, a.data());
  if (groups == 1) {
    for (int r = 0; r <= n; ++r)
      for (int c = r; c <= n; ++c) a[PackedSlot(n, r, c)] = r == c ? 4.0L * n : d(rng);
  } else {
    std::vector<int> idx;
    std::vector<long double> val;
    for (int r = 0; r < 4 * n; ++r) {
      idx.clear();
      val.clear();
      const int g = r % groups;
      const int members = (n - g + groups - 1) / groups;
      for (int t = 0; t < 8; ++t) {
        const int u = g + groups * static_cast<int>(rng() % members);
        if (std::find(idx.begin(), idx.end(), u) != idx.end()) continue;
        idx.push_back(u);
        val.push_back(d(rng));
      }
      PackedAddSparseRow(n, idx.data(), val.data(), static_cast<int>(idx.size()), d(rng), a.data());
    }
  }
  for (int u = 0; u < 12 && u < n; ++u) a[PackedSlot(n, u, u)] += 1e20L;
  return a;
}

void BM_PackedReduce(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), groups = static_cast<int>(state.range(1));
  const auto system = MakeSystem(n, groups);
  std::vector<long double> a;
  for (auto _ : state) {
    state.PauseTiming();
    a = system;
    state.ResumeTiming();
    if (PackedReduce(n, a.data()) != 0) state.SkipWithError("singular");
    benchmark::DoNotOptimize(a.data());
  }
}
// The largest system allowed (12 unknowns x 117 files): fully dense, and in
// the three independent groups of the affine approximation (target: under 2 s).
BENCHMARK(BM_PackedReduce)->Args({1404, 1})->Args({1404, 3})->Args({819, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
