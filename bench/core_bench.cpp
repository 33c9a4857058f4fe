#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "UObiekty.h"
#include "UOgolne.h"
#include "USortNR.h"

static void BM_FloatToStrPrec(benchmark::State& state) {
  MngOb.CurrentSubJob.Precision = static_cast<int>(state.range(0));
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> dist(-100000.0, 100000.0);
  std::vector<long double> values(4096);
  for (auto& v : values) v = dist(rng);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToStrPrec(values[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStrPrec)->Arg(0)->Arg(3);

static std::vector<std::string> PointNumbers(size_t n) {
  std::mt19937 rng(7);
  std::vector<std::string> names;
  names.reserve(n);
  const char* suffix[] = {"", "A", "B", "a", "X1"};
  for (size_t i = 0; i < n; ++i) {
    unsigned r = rng();
    if (r % 10 == 0)
      names.push_back("STN" + std::to_string(r % 500));
    else
      names.push_back(std::to_string(r % 200000) + suffix[r % 5]);
  }
  return names;
}

static void BM_SortPointNumbers(benchmark::State& state) {
  const auto base = PointNumbers(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto names = base;
    state.ResumeTiming();
    SortNR.StableSortBy(names, [](const std::string& s) -> const std::string& { return s; });
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_SortPointNumbers)->Arg(100000)->Unit(benchmark::kMillisecond);

#include "CoreInit.h"
#include "MrdxFile.h"
#include "PointSelection.h"
#include "UKonf.h"
#include "UPlikPTS.h"

#include <filesystem>
#include <unistd.h>

static void FillDocument(TPlikPTS& doc, size_t n) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> c(-5000, 5000);
  doc.Points.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    TPktXYZ p;
    p.No = std::to_string(i + 1);
    p.X = c(rng), p.Y = c(rng), p.Z = c(rng);
    p.Code = i % 7 ? "21" : "STN";
    doc.Points.push_back(p);
  }
  for (int i = 0; i < 2000; ++i) doc.AddLogLine("log line " + std::to_string(i) + " with some text of a report");
}

static void BM_StartOperationSnapshot(benchmark::State& state) {
  Konf.UndoNumber = 20;
  TPlikPTS doc;
  FillDocument(doc, static_cast<size_t>(state.range(0)));
  for (auto _ : state) doc.StartOperation("BENCH");
}
BENCHMARK(BM_StartOperationSnapshot)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_SelectByNumberPattern(benchmark::State& state) {
  TPlikPTS doc;
  FillDocument(doc, static_cast<size_t>(state.range(0)));
  for (auto _ : state) SelectPointsByNumber(doc.Points, "1*2", true);
}
BENCHMARK(BM_SelectByNumberPattern)->Arg(100000)->Unit(benchmark::kMillisecond);

static std::string BenchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name)).string();
}

static void BM_SaveMrdx(benchmark::State& state) {
  TPlikPTS doc;
  FillDocument(doc, static_cast<size_t>(state.range(0)));
  Konf.BackupFile = false;
  const std::string f = BenchFile("bench.MRDX");
  for (auto _ : state) doc.SaveToFile(f, false, false);
  std::filesystem::remove(f);
}
BENCHMARK(BM_SaveMrdx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_OpenMrdx(benchmark::State& state) {
  const std::string f = BenchFile("open.MRDX");
  {
    TPlikPTS doc;
    FillDocument(doc, static_cast<size_t>(state.range(0)));
    Konf.BackupFile = false;
    doc.SaveToFile(f, false, false);
  }
  for (auto _ : state) {
    TPlikPTS doc;
    doc.LoadFromFile(f);
    benchmark::DoNotOptimize(doc.Points.data());
  }
  std::filesystem::remove(f);
}
BENCHMARK(BM_OpenMrdx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
