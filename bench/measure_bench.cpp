// The intersections as the dialogs run them after every list change, with
// long point lists, and the two-line intersection the hub fits call often.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "UIntersect.h"
#include "ULinePlaneIntersect.h"
#include "UPlaneIntersect.h"

namespace {

// n points on the plane through o spanned by a and b, scattered by 2 mm.
TLstPkt PlanePoints(const TVec3& o, const TVec3& a, const TVec3& b, int n, unsigned seed) {
  // The fixed seed gives the same list for the same arguments, so timings compare across runs. The
  // vectors a and b need not be unit or orthogonal, since each is scaled by its own draw in -5..5.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-5, 5), e(-0.002, 0.002);
  TLstPkt out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const TVec3 p = o + u(gen) * a + u(gen) * b;
    TPktXYZ& q = out[static_cast<size_t>(i)];
    q.No = std::to_string(i + 1);
    // The scatter is added to each coordinate separately, after the conversion to double, so
    // points drift off the plane as well as within it.
    q.X = static_cast<double>(p.X) + e(gen), q.Y = static_cast<double>(p.Y) + e(gen),
    q.Z = static_cast<double>(p.Z) + e(gen);
    q.Selected = true;
  }
  return out;
}

void BM_IntersectLines3D(benchmark::State& st) {
  TPktXYZ a1, b1, a2, b2, p;
  // The lines are built once, outside the timed loop, so each iteration times only the
  // intersection.
  b1.X = 1, b1.Y = 0.1;
  a2.Y = 1, a2.Z = 1, b2.Y = 2, b2.Z = 1.2;
  double defl;
  for (auto _ : st) {
    // Both the return value and p go through DoNotOptimize, so the call cannot be dropped as
    // unused.
    benchmark::DoNotOptimize(IntersectLines3D(a1, b1, a2, b2, p, defl));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_IntersectLines3D);

void BM_ThreePlanes(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  TThreePlanesIntersection t;
  const TVec3 c{100, 200, 30};
  // All three lists are spread about the same point c, so their planes meet near it. A different
  // seed per list keeps their scatter independent.
  t.Lists[0].Points = PlanePoints(c, {1, 0.1, 0}, {0, 0.2, 1}, n, 1);
  t.Lists[1].Points = PlanePoints(c, {0.1, 1, 0}, {0.3, 0, 1}, n, 2);
  t.Lists[2].Points = PlanePoints(c, {1, 0, 0.1}, {0, 1, -0.2}, n, 3);
  // The lists never change between iterations, so every pass repeats the full computation, as a
  // dialog does after each list change.
  for (auto _ : st) benchmark::DoNotOptimize(t.Compute());
  // The counter totals the points over all lists; for example, Arg(5000) gives 15,000.
  st.counters["points"] = 3 * n;
}
BENCHMARK(BM_ThreePlanes)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_TwoPlanes(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  TTwoPlanesIntersection t;
  const TVec3 c{50, -20, 7};
  t.Lists[0].Points = PlanePoints(c, {1, 0.2, 0.3}, {0, 0, 1}, n, 4);
  t.Lists[1].Points = PlanePoints(c, {0.2, 1, -0.1}, {0, 0.1, 1}, n, 5);
  for (auto _ : st) benchmark::DoNotOptimize(t.Compute());
  st.counters["points"] = 2 * n;
}
BENCHMARK(BM_TwoPlanes)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LinePlane(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  TLinePlaneIntersection t;
  t.Plane.Points = PlanePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0.05}, n, 6);
  // Here b is the zero vector, so these points spread only along a from (1, 2, 3), plus scatter: a
  // line list, not a plane.
  t.Line.Points = PlanePoints({1, 2, 3}, {0.1, 0.2, 1}, {0, 0, 0}, n, 7);
  for (auto _ : st) benchmark::DoNotOptimize(t.Compute(1));
  st.counters["points"] = 2 * n;
}
BENCHMARK(BM_LinePlane)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
