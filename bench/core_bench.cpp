#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <thread>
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
#include "DkpFile.h"
#include "MrdxFile.h"
#include "PointSelection.h"
#include "UKonf.h"
#include "UPlikPTS.h"

#include <expat.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "BenchPoints.h"
#include "DriverPeak.h"
#include "FileSys.h"

static void FillDocument(TPlikPTS& doc, size_t n) {
  FillPoints(doc.Points, n);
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

using Clock = std::chrono::steady_clock;
static double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The best of a few runs of f, in seconds.
template <typename F>
static double Best(int runs, F&& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto t = Clock::now();
    f();
    best = std::min(best, Seconds(t));
  }
  return best;
}

static std::string SavedFile(size_t points, const char* name) {
  const std::string f = BenchFile(name);
  TPlikPTS doc;
  FillDocument(doc, points);
  Konf.BackupFile = false;
  doc.SaveToFile(f, false, false);
  return f;
}

// Target: a save at most 4x one write and fsync of the same bytes.
static void BM_SaveMrdx(benchmark::State& state) {
  TPlikPTS doc;
  FillDocument(doc, static_cast<size_t>(state.range(0)));
  Konf.BackupFile = false;
  const std::string f = BenchFile("bench.MRDX"), raw = BenchFile("raw.bin");
  double save = 0;
  for (auto _ : state) save = Best(2, [&] { doc.SaveToFile(f, false, false); });
  const std::string bytes = ReadFileBytes(f);
  const double write = Best(2, [&] { WriteFileAtomic(raw, bytes); });  // temporary file, fsync, rename
  state.counters["save_s"] = save;
  state.counters["write_fsync_s"] = write;
  state.counters["ratio_to_write_target_4"] = save / write;
  std::filesystem::remove(f);
  std::filesystem::remove(raw);
}
BENCHMARK(BM_SaveMrdx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The best of two opens of the file into a document, in seconds.
static double BestOpen(const std::string& file) {
  return Best(2, [&] {
    TPlikPTS doc;
    doc.LoadFromFile(file);
    benchmark::DoNotOptimize(doc.Points.data());
    benchmark::DoNotOptimize(doc.Log.data());
  });
}

// The opening process's peak memory for the file, beside the file's size.
static void PeakCounters(benchmark::State& state, const std::string& file) {
  const double size = static_cast<double>(std::filesystem::file_size(file));
  const double peak = DriverPeakMemory(MRDX_OPEN_DRIVER, file);
  state.counters["file_MiB"] = size / (1 << 20);
  state.counters["peak_MiB"] = peak / (1 << 20);
  state.counters["peak_to_file_target_1.5"] = peak / size;
}

// Targets for the 1,000,000-point file: the open at most 1.1x a bare DOM
// parse of the same file, and the opening process's peak memory at most 1.5x
// the file's size. The open shares a large file between the processor's
// cores (up to 8), so its time depends on how many there are.
static void BM_OpenMrdx(benchmark::State& state) {
  const std::string f = SavedFile(static_cast<size_t>(state.range(0)), "open.MRDX");
  double open = 0;
  for (auto _ : state) open = BestOpen(f);
  const double dom = Best(2, [&] {
    pugi::xml_document d;
    benchmark::DoNotOptimize(d.load_file(f.c_str()));
  });
  state.counters["cores"] = std::thread::hardware_concurrency();
  state.counters["open_s"] = open;
  state.counters["dom_parse_s"] = dom;
  state.counters["ratio_to_dom_target_1.1"] = open / dom;
  PeakCounters(state, f);
  std::filesystem::remove(f);
}
BENCHMARK(BM_OpenMrdx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Target: the 100,000-point file opens in under 0.15 s.
static void BM_OpenMrdx100k(benchmark::State& state) {
  const std::string f = SavedFile(static_cast<size_t>(state.range(0)), "open100k.MRDX");
  for (auto _ : state) {
    TPlikPTS doc;
    doc.LoadFromFile(f);
    benchmark::DoNotOptimize(doc.Points.data());
  }
  std::filesystem::remove(f);
}
BENCHMARK(BM_OpenMrdx100k)->Arg(100000)->Unit(benchmark::kMillisecond);

// A file of a few points whose calculation log (one attribute) holds about
// the given MiB of text.
static std::string LongLogFile(size_t mib) {
  const std::string f = BenchFile("longlog.MRDX");
  TPlikPTS doc;
  FillDocument(doc, 100);
  const std::string line = "   P1000    1234.5678    2345.6789     345.6789  CODE  - 0.0012";
  for (size_t bytes = 0; bytes < (mib << 20); bytes += line.size() + 2) doc.AddLogLine(line);
  Konf.BackupFile = false;
  doc.SaveToFile(f, false, false);
  return f;
}

// Target: opening a file whose log is one long attribute takes under 2x the
// time the XML parser needs for the same bytes given in one piece, whatever
// the log's length (the open stays linear in it).
static void BM_OpenMrdxLongLog(benchmark::State& state) {
  const std::string f = LongLogFile(static_cast<size_t>(state.range(0)));
  double open = 0;
  for (auto _ : state) open = BestOpen(f);
  const std::string bytes = ReadFileBytes(f);
  const double parse = Best(2, [&] {
    XML_Parser p = XML_ParserCreate("UTF-8");
    // Attributes are taken apart only for a start handler, as the open has one.
    XML_SetStartElementHandler(p, [](void*, const XML_Char*, const XML_Char**) {});
    benchmark::DoNotOptimize(XML_Parse(p, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE));
    XML_ParserFree(p);
  });
  state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
  state.counters["open_s"] = open;
  state.counters["one_piece_parse_s"] = parse;
  state.counters["ratio_to_parse_target_2"] = open / parse;
  std::filesystem::remove(f);
}
BENCHMARK(BM_OpenMrdxLongLog)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same points as an MRDX file and as a DKP file with its log (so that
// opening it asks nothing); returns the DKP file's name, mrdx gets the other.
static std::string SavedDkpAndMrdx(size_t points, std::string& mrdx) {
  TPlikPTS doc;
  FillDocument(doc, points);
  Konf.BackupFile = false;
  mrdx = BenchFile("same.MRDX");
  doc.SaveToFile(mrdx, false, false);
  const std::string dkp = BenchFile("open.DKP");
  AtomicFileWriter out(dkp);
  WriteDkpContent(out, doc.Points, doc.Flanges, false, false);
  out.Commit();
  WriteFileAtomic(CompanionLogName(dkp), "#ID: 1  BENCH\r\n");
  return dkp;
}

// Targets for the 1,000,000-point file: the DKP open at most 2x the MRDX open
// of the same points (which shares the file between the cores), and the
// opening process's peak memory at most 1.5x the DKP file's size.
static void BM_OpenDkp(benchmark::State& state) {
  std::string mrdx;
  const std::string f = SavedDkpAndMrdx(static_cast<size_t>(state.range(0)), mrdx);
  double open = 0;
  for (auto _ : state) open = BestOpen(f);
  const double mrdxOpen = BestOpen(mrdx);
  state.counters["open_s"] = open;
  state.counters["mrdx_open_s"] = mrdxOpen;
  state.counters["ratio_to_mrdx_target_2"] = open / mrdxOpen;
  PeakCounters(state, f);
  std::filesystem::remove(f);
  std::filesystem::remove(CompanionLogName(f));
  std::filesystem::remove(mrdx);
}
BENCHMARK(BM_OpenDkp)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
