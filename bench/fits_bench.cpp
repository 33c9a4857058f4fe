// Refits of the fit dialogs' lists as the user toggles an entry, and the
// duplicate check when points are added to a long list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "CircleFitCalc.h"
#include "CylinderFitCalc.h"
#include "LineFitCalc.h"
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

namespace {
// Points on a tilted cylinder of radius 150, 2 m long, with 1 mm noise.
TLstPkt CylinderSurface(int n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> along(0, 2000), turn(0, 2 * M_PI);
  std::normal_distribution<double> noise(0, 0.001);
  const TVec3 d = TVec3{0.3, 0.2, 1} / std::sqrt(1.13L);
  TVec3 u;
  Unit(Cross(d, {1, 0, 0}), u);
  const TVec3 v = Cross(d, u);
  TLstPkt pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = turn(rng), r = 150 + noise(rng);
    TPktXYZ& p = pts[static_cast<size_t>(i)];
    SetXYZ(p, TVec3{500, 700, 20} + d * along(rng) + u * (r * std::cos(a)) + v * (r * std::sin(a)));
    p.No = std::to_string(i + 1);
    p.Selected = true;
  }
  return pts;
}

// A cylinder from points runs 500 passes of the solver.
void BM_CylinderFitFromPoints(benchmark::State& st) {
  TCylinderFitCalc calc;
  calc.List.Append(CylinderSurface(static_cast<int>(st.range(0))), 0);
  for (auto _ : st)
    if (!calc.Fit()) st.SkipWithError("fit failed");
  st.counters["target_ms"] = st.range(0) <= 1000 ? 30 : 300;
}
BENCHMARK(BM_CylinderFitFromPoints)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LineFit(benchmark::State& st) {
  TLineFitCalc calc;
  TLstPkt pts = CylinderSurface(static_cast<int>(st.range(0)));
  calc.List.Append(pts, 0);
  for (auto _ : st)
    if (!calc.Fit()) st.SkipWithError("fit failed");
  st.counters["target_ms"] = 20;
}
BENCHMARK(BM_LineFit)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace
