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
