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
#include "MrdxFile.h"
#include "UNTransPrep.h"
#include <filesystem>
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

// 20 files of 5,000 points, each sharing the given number of control points
// with the others (all 5,000: every check runs over every point). Files after
// the first exceed the engine's capacity, so the preparation stops before the
// engine: the time is reading, naming and checking.
void BM_ManyFilesPreparation(benchmark::State& st) {
  const int common = static_cast<int>(st.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "meridex_many_files_bench";
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  for (int f = 0; f < 20; ++f) {
    TLstPkt pts = Points(5000, 100 + static_cast<unsigned>(f));
    for (auto& p : pts) p.No = "F" + std::to_string(f) + "_" + p.No;
    for (int k = 0; k < common; ++k) pts[static_cast<std::size_t>(k)].No = "C" + std::to_string(k);
    const std::string path = (dir / ("f" + std::to_string(f) + ".MRDX")).string();
    WritePointFileMrdx(path, pts, {}, {}, {}, {}, {}, "", false, false);
    files.push_back(path);
  }
  TNTransDK engine;
  TNTransPrep prep(engine);
  prep.FileList = files;
  Timed(st, 150, [] {}, [&] {
    prep.ReadAndRun();
    benchmark::DoNotOptimize(prep.GridData.size());
  });
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ManyFilesPreparation)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
