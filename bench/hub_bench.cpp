// Hub fits: a hub set of 2 x 2,000 circle points and four bolts, and a single
// hub of 2,000 circle points, each fitted from scratch as the dialogs do
// after every change. Target: < 20 ms per fit. The "target_ratio" counter is
// the mean time per fit over the target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "CoreInit.h"
#include "SurveyMath.h"
#include "UHubFit.h"

namespace {
constexpr double kTargetSeconds = 0.020;

TPktXYZ Point(int no, const TVec3& v, const char* code) {
  TPktXYZ p = ToPoint(v);
  p.No = std::to_string(no), p.Code = code, p.Selected = true;
  return p;
}

// Axis at bearing 30 degrees rising by 5, two rings of radius 60 each 40
// from the joint, with measuring noise of 0.2.
THubFitInput MakeHub(int perCircle) {
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 0.2);
  const long double h = 30 * kPi / 180, v = 5 * kPi / 180;
  const TVec3 u{std::sin(h) * std::cos(v), std::cos(h) * std::cos(v), std::sin(v)};
  TVec3 e1, e2;
  Unit(Cross(TVec3{0, 0, 1}, u), e1);
  e2 = Cross(u, e1);
  const TVec3 joint{5000, 3000, 100};
  THubFitInput in;
  for (int k = 0; k < perCircle; ++k) {
    const long double a = 2 * kPi * k / perCircle;
    const TVec3 r = (60 + noise(rng)) * std::cos(a) * e1 + (60 + noise(rng)) * std::sin(a) * e2;
    in.Circle1.push_back(Point(k, joint - (40 + noise(rng)) * u + r, "C1"));
    in.Circle2.push_back(Point(10000 + k, joint + (40 + noise(rng)) * u + r, "C2"));
  }
  for (int k = 0; k < 4; ++k) {
    const long double a = kPi / 2 * k + 0.3L;
    in.Bolts.push_back(Point(20000 + k, joint + 90 * std::cos(a) * e1 + 90 * std::sin(a) * e2, "BLT"));
  }
  in.Dims.Dia = in.Dims.DiaRF = 150, in.Dims.HubLength = 80, in.Dims.Thc = 20;
  in.Gap = 3;
  return in;
}

template <class Fit>
void Run(benchmark::State& st, const THubFitInput& in, Fit fit) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : st) {
    THubFitResult r = fit(in);
    if (!r.ResultValid) st.SkipWithError("the hub was not fitted");
    benchmark::DoNotOptimize(r);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (st.iterations() > 0) st.counters["target_ratio"] = s / st.iterations() / kTargetSeconds;
}

void BM_HubSetFit_2x2000(benchmark::State& st) {
  InitCoreGlobals();
  Run(st, MakeHub(2000), CalculateHubFit);
}
BENCHMARK(BM_HubSetFit_2x2000)->Unit(benchmark::kMillisecond);

void BM_SingleHubFit_2000(benchmark::State& st) {
  InitCoreGlobals();
  THubFitInput in = MakeHub(2000);
  in.Circle2.clear();
  Run(st, in, FitSingleHub);
}
BENCHMARK(BM_SingleHubFit_2000)->Unit(benchmark::kMillisecond);
}  // namespace
