// The 3D transformation engine on large pair lists, the flange move, and the
// memory of the undo ring over repeated translations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DriverPeak.h"
#include "URotate.h"
#include "UTransFlange.h"
#include "UTrXYZ_RKv2.h"

namespace {
void MakePairs(int n, TLstPkt& src, TLstPkt& tgt) {
  std::mt19937 rng(6);
  std::uniform_real_distribution<double> u(-500, 500);
  std::normal_distribution<double> noise(0, 0.002);
  TRotate rot;
  rot.SetRotation(0, 0, 0, 0.01L, -0.02L, 1.3L);
  src.clear(), tgt.clear();
  for (int i = 0; i < n; ++i) {
    TPktXYZ p;
    p.No = std::to_string(100000 + i);
    p.X = 512000 + u(rng), p.Y = 6012000 + u(rng), p.Z = 100 + u(rng) / 10;
    src.push_back(p);
    TPktXYZ q = p;
    rot.RotatePoint(p.X - 512000, p.Y - 6012000, p.Z, q.X, q.Y, q.Z);
    q.X += 1000 + noise(rng), q.Y += 2000 + noise(rng), q.Z += noise(rng);
    tgt.push_back(q);
  }
  // Target in another order, so pairing has to search.
  std::shuffle(tgt.begin(), tgt.end(), rng);
}

void BM_TrXYZ_Compute(benchmark::State& st) {
  TLstPkt src, tgt;
  MakePairs(static_cast<int>(st.range(0)), src, tgt);
  TTrXYZ t;
  t.PairCommonPoints(src, tgt);
  for (auto _ : st)
    if (!t.Compute()) st.SkipWithError("compute failed");
}
BENCHMARK(BM_TrXYZ_Compute)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TrXYZ_PairAndCompute(benchmark::State& st) {
  TLstPkt src, tgt;
  MakePairs(static_cast<int>(st.range(0)), src, tgt);
  TTrXYZ t;
  for (auto _ : st) {
    t.PairCommonPoints(src, tgt);
    if (!t.Compute()) st.SkipWithError("compute failed");
  }
}
BENCHMARK(BM_TrXYZ_PairAndCompute)->Arg(100000)->Unit(benchmark::kMillisecond);

class TTurn : public TTransFlange {
 public:
  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) override {
    R = P;
    rot.RotatePoint(P.X, P.Y, P.Z, R.X, R.Y, R.Z);
  }
  TRotate rot;
};

void BM_TransformFlange(benchmark::State& st) {
  TFlange F;
  F.TP.X = 5000, F.TP.Y = 3000, F.TP.Z = 120;
  F.BP.X = 4960, F.BP.Y = 2932, F.BP.Z = 108;
  F.SrFace = F.TP;
  F.DesignedHzBrg = 0.52, F.DesignedVBrg = 0.17;
  F.NoBolt = 8, F.BoltSquare = 2, F.DiaRF = 300;
  F.MeanBHCorr = 0.05, F.OPCRCorr = 6.25;
  TTurn t;
  t.rot.SetRotation(4000, 2000, 0, 0.01L, 0.02L, 0.7L);
  for (auto _ : st) {
    t.Flange = F;
    if (!t.TransformFlange()) st.SkipWithError("move failed");
    benchmark::DoNotOptimize(t.Flange.MeanBHCorr);
  }
}
BENCHMARK(BM_TransformFlange)->Unit(benchmark::kMicrosecond);

#ifdef UNDO_GROWTH_DRIVER
// Target: the memory 20 translations of 100,000 points add over the opened
// document at most 2.2x what 10 add. Each translation logs every point, so
// the log grows with the steps; an undo ring that copied the whole log per
// step would grow with their square. Measured in a process of its own.
void BM_UndoRingGrowth(benchmark::State& st) {
  std::vector<double> bytes;
  for (auto _ : st)
    bytes = DriverMemory(UNDO_GROWTH_DRIVER, std::to_string(st.range(0)), {"open", "after10", "after20", "peak"});
  if (bytes[0] <= 0) {
    st.SkipWithError("the driver failed");
    return;
  }
  const double MiB = 1 << 20, growth10 = bytes[1] - bytes[0], growth20 = bytes[2] - bytes[0];
  st.counters["open_MiB"] = bytes[0] / MiB;
  st.counters["growth10_MiB"] = growth10 / MiB;
  st.counters["growth20_MiB"] = growth20 / MiB;
  st.counters["peak_MiB"] = bytes[3] / MiB;
  st.counters["growth20_to_10_target_2.2"] = growth20 / growth10;
}
BENCHMARK(BM_UndoRingGrowth)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif
}  // namespace
