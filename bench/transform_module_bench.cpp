// The transformation tools on large files: pairing by number, the spool
// comparison, the station sketch (drawn with Qt on an image). Each reports
// its time against the target as a counter.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <random>
#include <string>

#include "QtSketchCanvas.h"
#include "UAbsrot.h"
#include "UMean.h"
#include "UObiekty.h"
#include "UPointTransforms.h"
#include "UPlikPTS.h"
#include "USpoolComparision.h"
#include "USzkic.h"

namespace {

TLstPkt Points(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-500, 500);
  TLstPkt out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TPktXYZ p;
    p.No = std::to_string(100000 + i);
    p.X = u(rng), p.Y = u(rng), p.Z = u(rng);
    out.push_back(p);
  }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

// Milliseconds of the last iteration's work (after its setup) over the
// target, as counters.
template <class S, class F>
void Timed(benchmark::State& st, double targetMs, S&& setup, F&& f) {
  double ms = 0;
  for (auto _ : st) {
    st.PauseTiming();
    setup();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  st.counters["ms"] = ms;
  st.counters["target_ms"] = targetMs;
  st.counters["ratio_to_target"] = ms / targetMs;
}

void BM_PairByNumber(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const TLstPkt doc = Points(n, 1), ctl = Points(n, 2);
  TPairList pairs;
  Timed(st, 100, [] {}, [&] {
    BuildPairs(doc, ctl, false, "", pairs);
    benchmark::DoNotOptimize(pairs.Count());
  });
}
BENCHMARK(BM_PairByNumber)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SpoolComparison(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  TPlikPTS design;
  design.Points = Points(n, 4);
  const TLstPkt measured = Points(n, 3);
  TPlikPTS doc;
  Timed(st, 100, [&] { doc.Reset(), doc.Points = measured; }, [&] {
    benchmark::DoNotOptimize(CompareSpool(doc, design).size());
  });
}
BENCHMARK(BM_SpoolComparison)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SketchLabelledPoints(benchmark::State& st) {
  int argc = 1;
  char arg0[] = "bench";
  char* argv[] = {arg0};
  static QGuiApplication* app = (qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM")),
                                 new QGuiApplication(argc, argv));
  (void)app;
  TQtSketchCanvas canvas;
  canvas.Image = QImage(953, 536, QImage::Format_RGB32);
  TSzkicDK s;
  s.Bitmap = &canvas;
  s.OtherPoints = Points(static_cast<int>(st.range(0)), 5);
  s.ControlPoints = Points(20, 6);
  s.Residuals.assign(20, 0.01);
  Timed(st, 100, [] {}, [&] {
    canvas.Begin();
    s.Build();
    canvas.End();
  });
}
BENCHMARK(BM_SketchLabelledPoints)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TranslateWithLog(benchmark::State& st) {
  MngOb.CurrentSubJob.Precision = 3;
  const TLstPkt pts = Points(static_cast<int>(st.range(0)), 7);
  TPlikPTS doc;
  TTranslateRequest r;
  r.Method = tmVector, r.DX = "1.5", r.DY = "-2", r.DZ = "0.25";
  Timed(st, 500, [&] { doc.Reset(), doc.Points = pts; }, [&] { benchmark::DoNotOptimize(TranslatePoints(doc, r).Count); });
}
BENCHMARK(BM_TranslateWithLog)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AutoMeanGrouping(benchmark::State& st) {
  // Pairs of repeated measurements 1 mm apart, spread over a plant.
  TLstPkt pts = Points(static_cast<int>(st.range(0)) / 2, 8);
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    TPktXYZ q = pts[i];
    q.X += 1;
    pts.push_back(q);
  }
  for (auto& p : pts) p.X *= 100, p.Y *= 100, p.Z *= 10;
  Timed(st, 200, [] {}, [&] { benchmark::DoNotOptimize(AutoMeanGroups(pts, 3).size()); });
}
BENCHMARK(BM_AutoMeanGrouping)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
