// Point-editing operations on large documents: the duplicate listing and the
// deletion of many selected points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CoreInit.h"
#include "DuplicateNumbers.h"
#include "FileSys.h"
#include "PointEditing.h"
#include "UObiekty.h"
#include "UPlikPTS.h"

namespace {

// n points with unique numbers but for `duplicates` repeated ones, in
// shuffled order, with realistic coordinates and codes.
TLstPkt Points(size_t n, size_t duplicates) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> c(-5000, 5000);
  TLstPkt pts(n);
  for (size_t i = 0; i < n; ++i) {
    TPktXYZ& p = pts[i];
    p.No = i < duplicates ? std::to_string(rng() % (duplicates / 2 + 1)) + "D" : std::to_string(i);
    p.X = c(rng), p.Y = c(rng), p.Z = c(rng);
    p.Code = i % 5 ? "21" : "STN";
  }
  std::shuffle(pts.begin(), pts.end(), rng);
  return pts;
}

void Init() {
  static bool done = false;
  if (done) return;
  SetProgramFolder(fs::temp_directory_path());
  InitCoreGlobals();
  MngOb.CurrentSubJob.Precision = 3;
  done = true;
}

// Lists the duplicates of pts once per iteration; target_ratio is the time
// over targetMs (below 1 meets the target).
void TimeListing(benchmark::State& state, const TLstPkt& pts, double targetMs) {
  std::vector<std::string> lines;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ListDuplicates(pts, lines);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["ms_per_list"] = seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["target_ratio"] = state.counters["ms_per_list"] / targetMs;
}

// Target: 100,000 points with few duplicates listed in under 50 ms.
void BM_ListDuplicates(benchmark::State& state) {
  Init();
  TimeListing(state, Points(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1))), 50.0);
}
BENCHMARK(BM_ListDuplicates)->Args({100000, 100})->Args({100000, 0})->Args({1000000, 1000})->Unit(benchmark::kMillisecond);

// Points sharing one number: `same` points numbered "0" spread among n. The
// listing stops after its 10,000 pair lines and counts the rest, so the time
// grows with n, not with the pairs (8,000 of 100,000 make 32 million pairs).
// Target: 50 ms per 100,000 points, as for the listing above.
void BM_ListDuplicatesOneNumber(benchmark::State& state) {
  Init();
  const size_t n = static_cast<size_t>(state.range(0)), same = static_cast<size_t>(state.range(1));
  TLstPkt pts = Points(n, 0);
  for (size_t i = 0; i < same; ++i) pts[i * n / same].No = "0";
  TimeListing(state, pts, 50.0 * static_cast<double>(n) / 100000);
}
BENCHMARK(BM_ListDuplicatesOneNumber)
    ->Args({100000, 8000})
    ->Args({100000, 100000})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond);

// Target: deleting 100,000 selected points in under 50 ms: the undo step, the
// record lines and the one-pass removal. Args: points in the document, selected.
void BM_DeleteSelectedPoints(benchmark::State& state) {
  Init();
  const size_t n = static_cast<size_t>(state.range(0));
  const size_t selected = static_cast<size_t>(state.range(1));
  TLstPkt pts = Points(n, 0);
  for (size_t i = 0; i < selected; ++i) pts[i * n / selected].Selected = true;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<TPlikPTS>();
    doc->Points = pts;
    doc->WriteCalcLogHeader();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(DeleteSelectedPoints(*doc));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_delete"] = seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["target_ratio"] = state.counters["ms_per_delete"] / 50.0;  // below 1 meets the target
}
BENCHMARK(BM_DeleteSelectedPoints)->Args({100000, 100000})->Args({200000, 100000})->Unit(benchmark::kMillisecond);

}  // namespace
