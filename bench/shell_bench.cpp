/*
 * Benchmarks the point window's grid in two ways: full refreshes of a generated document across
 * sizes, sort modes and a number filter, and reading one screen of cells at a time while scrolling
 * a million-row grid. main prepares Qt, the numeric locale and the core globals before any
 * benchmark runs.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <clocale>
#include <cstdlib>
#include <random>

#include "CoreInit.h"
#include "UKonf.h"
#include "UPointsF.h"

namespace {
void Fill(TPlikPTS& doc, size_t n) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> c(-5000, 5000);
  doc.Points.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    TPktXYZ p;
    // Numbers are drawn below 2n, so some repeat. Every third point (i = 0, 3, …) gets a "p"
    // prefix, which mixes text numbers into the sort.
    p.No = (i % 3 ? "" : "p") + std::to_string(rng() % (n * 2));
    p.X = c(rng), p.Y = c(rng), p.Z = c(rng);
    p.Code = i % 5 ? "21" : "stn";
    p.Selected = i % 4 == 0;
    doc.Points.push_back(std::move(p));
  }
}
}  // namespace

// args: points, sort mode, filter on/off
static void BM_RefreshGrid(benchmark::State& state) {
  TPointsF w;
  w.resize(900, 600);
  Fill(w.PlikPTS(), static_cast<size_t>(state.range(0)));
  w.SortMode = static_cast<int>(state.range(1));
  if (state.range(2)) {
    w.Filter.Filtering = true;
    w.Filter.NumberFilter = "1*";
  }
  for (auto _ : state) w.RefreshGrid();
}
BENCHMARK(BM_RefreshGrid)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Scrolling: the cells of one screen of a 1,000,000-row grid.
static void BM_GridScreenOfCells(benchmark::State& state) {
  TPointsF w;
  Fill(w.PlikPTS(), 1000000);
  w.RefreshGrid();
  auto* m = w.Grid()->model();
  int top = 0;
  for (auto _ : state) {
    for (int r = top; r < top + 40; ++r)
      for (int c = 0; c < 6; ++c) benchmark::DoNotOptimize(m->index(r, c).data());
    // Steps 997 rows per screen. The modulo keeps top + 40 at most 999,039, inside the million
    // rows.
    top = (top + 997) % 999000;
  }
}
BENCHMARK(BM_GridScreenOfCells)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // An existing platform setting is kept; otherwise offscreen lets the benchmark run without a
  // display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // Set after QApplication, which can take the locale from the environment.
  std::setlocale(LC_NUMERIC, "C");
  InitCoreGlobals();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
