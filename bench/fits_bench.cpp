// Refits of the fit dialogs' lists as the user toggles an entry, and the
// duplicate check when points are added to a long list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "CircleFitCalc.h"
#include "PlaneFitCalc.h"
#include "UFitList.h"

namespace {
constexpr double kTargetMs = 20;

// Neighbours at least 0.5 apart, as the circle fit's start needs.
TLstPkt Ring(int n, bool tilted) {
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0, 0.002);
  TLstPkt pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    TPktXYZ& p = pts[static_cast<size_t>(i)];
    p.No = std::to_string(i + 1);
    p.X = 1000 + 2500 * std::cos(a) + noise(rng);
    p.Y = 2000 + 2500 * std::sin(a) + noise(rng);
    p.Z = 50 + (tilted ? 0.3 * p.X - 0.2 * p.Y : 0) + noise(rng);
    p.Selected = true;
  }
  return pts;
}

// The time column is the refit's time; the target stands beside it.
void ReportTarget(benchmark::State& st) { st.counters["target_ms"] = kTargetMs; }

template <class Calc>
void Toggled(benchmark::State& st, Calc& calc) {
  int k = 0;
  for (auto _ : st) {
    calc.List.Toggle(k % calc.List.Count());  // one toggle, then the refit
    if (!calc.Fit()) st.SkipWithError("fit failed");
    ++k;
  }
  ReportTarget(st);
}

void BM_CircleRefit2D(benchmark::State& st) {
  TCircleFitCalc calc;
  calc.List.Append(Ring(static_cast<int>(st.range(0)), false), 0);
  calc.Type = ctVertical;
  Toggled(st, calc);
}
BENCHMARK(BM_CircleRefit2D)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CircleRefit3D(benchmark::State& st) {
  TCircleFitCalc calc;
  calc.List.Append(Ring(static_cast<int>(st.range(0)), true), 0);
  calc.Type = ct3D;
  Toggled(st, calc);
}
BENCHMARK(BM_CircleRefit3D)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlaneRefit(benchmark::State& st) {
  TPlaneFitCalc calc;
  calc.List.Append(Ring(static_cast<int>(st.range(0)), true), 0);
  Toggled(st, calc);
}
BENCHMARK(BM_PlaneRefit)->Arg(10000)->Unit(benchmark::kMillisecond);

// Only a store needs it; shown for the size of a store's pause.
void BM_PlaneLargestDistance(benchmark::State& st) {
  TPlaneFitCalc calc;
  calc.List.Append(Ring(static_cast<int>(st.range(0)), true), 0);
  for (auto _ : st) benchmark::DoNotOptimize(calc.MaxPointDistance());
}
BENCHMARK(BM_PlaneLargestDistance)->Arg(10000)->Unit(benchmark::kMillisecond);

// n listed, n added: linear in both, so doubling both doubles the time.
void BM_DuplicateCheck(benchmark::State& st) {
  TFitList list;
  list.Append(Ring(static_cast<int>(st.range(0)), false), 0);
  TLstPkt add = Ring(static_cast<int>(st.range(0)), false);
  for (TPktXYZ& p : add) p.No += "N";
  for (auto _ : st) benchmark::DoNotOptimize(list.HasDuplicateNumbers(add));
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_DuplicateCheck)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN);
}  // namespace
