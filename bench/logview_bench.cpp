// What a point window's log pane adds to the work of the window: each piece
// of work runs in a child process (logview_work) on a real window shown
// offscreen, once with the pane following the document and once with the
// pane detached, and the counters compare the two. Targets: the pane adds at
// most 50% to the time and to the memory the work takes (growth: the peak
// over what the process held before the work), and the 8th of 8 translations
// costs at most 1.3x the 1st.
//
// The smoke sizes run by default; --full runs the sizes of the targets
// (100,000 points translated, a 64 MiB log opened, 1,000,000 points
// imported).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreInit.h"
#include "DriverPeak.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "UPointExports.h"

namespace {

namespace fs = std::filesystem;

std::string TempName(const std::string& tail) {
  return (fs::temp_directory_path() / (std::to_string(getpid()) + tail)).string();
}

struct TRun {
  double work_ms, before, peak;
  std::vector<double> ops;  // translations only
};

TRun Run(const char* work, const char* mode, const std::string& arg, bool ops) {
  std::vector<std::string> keys{"work_ms", "before_kB", "peak_kB"};
  if (ops)
    for (int k = 1; k <= 8; ++k) keys.push_back("op" + std::to_string(k) + "_ms");
  const std::vector<double> f = DriverFigures(LOGVIEW_WORK_DRIVER, {work, mode, arg}, keys);
  return {f[0], f[1] * 1024, f[2] * 1024, std::vector<double>(f.begin() + 3, f.end())};
}

// Runs the work with and without the pane and sets the counters.
void Compare(benchmark::State& state, const char* work, const std::string& arg) {
  const bool ops = std::strcmp(work, "translate") == 0;
  TRun win{}, bare{};
  for (auto _ : state) {
    win = Run(work, "window", arg, ops);
    bare = Run(work, "bare", arg, ops);
  }
  if (win.work_ms <= 0 || bare.work_ms <= 0) {
    state.SkipWithError("the work failed");
    return;
  }
  const double MiB = 1 << 20;
  state.counters["window_s"] = win.work_ms / 1000;
  state.counters["bare_s"] = bare.work_ms / 1000;
  state.counters["time_ratio_target_1.5"] = win.work_ms / bare.work_ms;
  state.counters["window_peak_MiB"] = win.peak / MiB;
  state.counters["bare_peak_MiB"] = bare.peak / MiB;
  state.counters["peak_ratio_target_1.5"] = win.peak / bare.peak;
  state.counters["growth_ratio_target_1.5"] = (win.peak - win.before) / (bare.peak - bare.before);
  if (ops) {
    state.counters["op8_to_op1_target_1.3"] = win.ops[7] / win.ops[0];
    state.counters["bare_op8_to_op1"] = bare.ops[7] / bare.ops[0];
  }
}

void BM_LogPaneTranslations(benchmark::State& state) { Compare(state, "translate", std::to_string(state.range(0))); }

// A document of 10,000 points whose log is about the given size, in lines
// of a translation report.
void BM_LogPaneOpen(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  TLstPkt pts;
  for (int i = 0; i < 10000; ++i) {
    TPktXYZ p;
    p.No = std::to_string(i + 1), p.X = 1000.125 + i, p.Y = 2000.5 - i * 0.25, p.Z = 300 + i % 50, p.Code = "21";
    pts.push_back(p);
  }
  std::string log;
  log.reserve(bytes + 100);
  for (int i = 0; log.size() < bytes; ++i) {
    if (i % 1000 == 0) log += std::string(67, '_') + "\r\n#ID: " + std::to_string(i / 1000) + "    TRANSLATE\r\n";
    log += "    " + std::to_string(100000 + i) + "      1234.567      5678.901       123.456  21\r\n";
  }
  const std::string f = TempName("logpane.MRDX");
  InitCoreGlobals();
  if (!WritePointFileMrdx(f, pts, {}, {}, {}, {}, {}, log, false, false)) {
    state.SkipWithError("cannot write the file");
    return;
  }
  Compare(state, "open", f);
  state.counters["log_MiB"] = static_cast<double>(log.size()) / (1 << 20);
  fs::remove(f);
}

void BM_LogPaneTxtImport(benchmark::State& state) {
  TLstPkt pts;
  for (int i = 0; i < state.range(0); ++i) {
    TPktXYZ p;
    p.No = std::to_string(i + 1), p.X = 1000.123 + i, p.Y = 2000.5 - i * 0.25, p.Z = 300 + i % 50, p.Code = "121";
    pts.push_back(p);
  }
  const std::string f = TempName("logpane.txt");
  WriteFileAtomic(f, TxtExportText(pts, TTxtExportOptions{}));
  Compare(state, "import", f);
  fs::remove(f);
}

}  // namespace

int main(int argc, char** argv) {
  bool full = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--full") == 0)
      full = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  auto add = [](const char* name, void (*fn)(benchmark::State&), long arg) {
    benchmark::RegisterBenchmark(name, fn)->Arg(arg)->Iterations(1)->Unit(benchmark::kMillisecond);
  };
  add("BM_LogPaneTranslations", BM_LogPaneTranslations, full ? 100000 : 10000);
  add("BM_LogPaneOpen", BM_LogPaneOpen, full ? 64 : 4);
  add("BM_LogPaneTxtImport", BM_LogPaneTxtImport, full ? 1000000 : 50000);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
