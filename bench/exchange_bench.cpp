// Speed of the exchange layer on large documents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "NumText.h"
#include "UACADScript.h"

namespace {

TPktXYZ P(const std::string& no, double x, double y, double z, const std::string& code) {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Code = code;
  return p;
}

// n points, among them the face and bolt points of `flanges` flanges.
void FillDocument(TPlikPTS& doc, int n, int flanges) {
  // Reserving n first keeps the push_backs below from reallocating the point list while it grows.
  doc.Points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // flanges must be above zero, as i % flanges would divide by zero. The code is the flange
    // number and then "1" for odd i or "4" for even i. With 500 flanges, i = 3 gives "41" and i =
    // 4 gives "54".
    const int fl = i % flanges;
    doc.Points.push_back(P(std::to_string(i + 1), 1000.123 + i * 0.37, 2000.456 - i * 0.11, 300.5 + (i % 97),
                           std::to_string(fl + 1) + (i % 2 ? "1" : "4")));
  }
  // Flange k is numbered k + 1, the same numbers that lead the point codes above. Its TP, BP and
  // SrFace points are built apart from the document's points.
  for (int k = 0; k < flanges; ++k) {
    TFlange f;
    f.Name = "FL" + std::to_string(k + 1);
    f.No = std::to_string(k + 1);
    f.TP = P("F", 1000 + k, 2000, 300, "");
    f.BP = P("B", 900 + k, 2000 + k % 3, 300 - k % 5, "");
    f.SrFace = P("S", 1000 + k, 2000, 300, "1");
    f.Dia = 200, f.DiaRF = 120, f.Thc = 30, f.ThcRF = 2, f.ThcLAP = 80;
    f.ShowHzVDefl = k % 2 == 0, f.ShowNEDefl = k % 3 == 0;
    f.HzDefl = f.VDefl = f.NDefl = f.EDefl = 0.01;
    f.HzDeflDl = f.VDeflDl = f.NDeflDl = f.EDeflDl = 2.5;
    f.OPCRCorr = 3.3, f.MeanBHCorr = 0.02, f.BoltSquare = 2;
    doc.Flanges.push_back(f);
  }
}

// Target: 100,000 points with 500 flanges in under 1 s.
void BM_ScriptText(benchmark::State& state) {
  // The document is built once, outside the timed loop, so only ScriptText is measured.
  TPlikPTS doc;
  FillDocument(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TScriptSettings s;
  s.SolidInScript = false;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ACADScript.ScriptText(doc, s);
    // Only the size of the last text is kept, for the bytes counter.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // target_s only stands beside the measured time; nothing here compares the two.
  state.counters["target_s"] = 1.0;
}
BENCHMARK(BM_ScriptText)->Args({100000, 500})->Unit(benchmark::kMillisecond);

}  // namespace

#include "UCompanySetup.h"
#include "UKody.h"
#include "ULeicaGSI.h"
#include "UOBSBIEGDK.h"

namespace {

// Produces the word number, the info field, "+", the data zero-padded to 8 digits and a space.
// Word8("11", "0001", 42) gives "110001+00000042 ". data must have at most 8 digits, since 8 -
// d.size() is unsigned.
std::string Word8(const char* wi, const char* info, long long data) {
  std::string d = std::to_string(data);
  return std::string(wi) + info + "+" + std::string(8 - d.size(), '0') + d + " ";
}

// Target: 100,000 GSI blocks converted in under 0.5 s.
void BM_GsiToAray(benchmark::State& state) {
  std::string gsi;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    // A one-word line comes before every 100th block, so 100,000 blocks get 1,000 such lines.
    if (i % 100 == 0) gsi += Word8("41", "0001", 3) + "\r\n";
    // The varied values cycle (i % 1000, i % 777), so no value goes past the 8 padded digits.
    gsi += Word8("11", "0001", i) + Word8("21", ".324", 1234567 + i % 1000) + Word8("22", ".324", 9012345) +
           Word8("31", "..00", 12345 + i % 777) + "51....+0000+000 \r\n";
  }
  for (auto _ : state) {
    std::string aray;
    benchmark::DoNotOptimize(LeicaGSI.ConvertGsiText(gsi, aray, -1, -1));
  }
  state.counters["target_s"] = 0.5;
}
BENCHMARK(BM_GsiToAray)->Arg(100000)->Unit(benchmark::kMillisecond);

// Answers every plane group by fitting it at once and accepting it only when the fit succeeded, so
// the read needs no user.
class TAcceptAll : public IObsPlaneFitUI {
 public:
  bool AcceptPlane(TObsPlaneFit& fit) override {
    fit.FitPlane();
    return fit.Fitted;
  }
};

// Target: 20,000 observations in 1,000 plane groups computed in under 0.5 s.
void BM_ArayPlaneGroups(benchmark::State& state) {
  CompanySetup.CodePlane = "^35";
  InitCodePatterns();
  std::string aray;
  int rec = 0;
  for (int g = 0; g < 1000; ++g) {
    char code[8];
    // The code is the group number padded to three digits with "5" appended, so g = 7 gives
    // "0075". Codes up to "9995" fit the 8-byte buffer with its terminator.
    std::snprintf(code, sizeof code, "%03d5", g);
    // rec numbers every line in turn: one code line and 20 observations per group, 21,000 lines in
    // all.
    aray += std::to_string(++rec) + " $$$ Code: " + code + "\n";
    for (int k = 0; k < 20; ++k) {
      const double hz = (g % 360) + k * 0.01;
      const double v = 80 + k * 0.5;
      // The last observation of each group has distance 0.
      const int dist = k == 19 ? 0 : 5000 + k * 13;
      ++rec;
      aray += std::to_string(rec) + " P" + std::to_string(rec) + " " + FormatFixed(hz, 4) + " " + FormatFixed(v, 4) +
              " " + std::to_string(dist) + "\n";
    }
  }
  TAcceptAll ui;
  for (auto _ : state) {
    // A fresh document each iteration keeps the reads from piling up in one document.
    TPlikPTS doc;
    std::string error;
    benchmark::DoNotOptimize(ObsbiegDK.ReadArayText(doc, aray, "b.aray", -1, -1, "ST1", 1, ui, error));
  }
  state.counters["target_s"] = 0.5;
}
BENCHMARK(BM_ArayPlaneGroups)->Unit(benchmark::kMillisecond);

}  // namespace

#include "UPointExports.h"
#include "UPointImports.h"

namespace {

// Points numbered 1 to n, all coded "121", with Z cycling through 50 values.
TLstPkt ManyPoints(int n) {
  TLstPkt pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts.push_back(P(std::to_string(i + 1), 1000.123 + i, 2000.5 - i * 0.25, 300 + i % 50, "121"));
  return pts;
}

// Target: 100,000-line imports in under 0.5 s.
void BM_ImportTxt(benchmark::State& state) {
  std::string text;
  // Each line holds the number, X with 3 decimals, fixed Y and Z, a code from "A0" to "A8" and a
  // CRLF.
  for (int i = 0; i < state.range(0); ++i)
    text += std::to_string(i + 1) + " " + FormatFixed(1000.123 + i, 3) + " 2000.456 300.5 A" + std::to_string(i % 9) +
            "\r\n";
  for (auto _ : state) {
    TPlikPTS doc;
    benchmark::DoNotOptimize(ImportTxtText(doc, text, "b.txt", TTxtImportOptions{}).Count);
  }
  state.counters["target_s"] = 0.5;
}
BENCHMARK(BM_ImportTxt)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportM01(benchmark::State& state) {
  // The M01 text comes from the exporter, so the import reads what the export writes.
  const std::string text = M01ExportText(ManyPoints(static_cast<int>(state.range(0))), 1);
  for (auto _ : state) {
    TPlikPTS doc;
    benchmark::DoNotOptimize(ImportM01Text(doc, text, "b.m01", 1).Count);
  }
  state.counters["target_s"] = 0.5;
}
BENCHMARK(BM_ImportM01)->Arg(100000)->Unit(benchmark::kMillisecond);

// Target: 100,000-point exports in under 0.3 s.
void BM_ExportK(benchmark::State& state) {
  const TLstPkt pts = ManyPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PointListText(TPointListKind::K, pts, false));
  state.counters["target_s"] = 0.3;
}
BENCHMARK(BM_ExportK)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ExportTxtAligned(benchmark::State& state) {
  const TLstPkt pts = ManyPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TxtExportText(pts, TTxtExportOptions{}));
  state.counters["target_s"] = 0.3;
}
BENCHMARK(BM_ExportTxtAligned)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ExportM01(benchmark::State& state) {
  const TLstPkt pts = ManyPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(M01ExportText(pts, 1));
  state.counters["target_s"] = 0.3;
}
BENCHMARK(BM_ExportM01)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

#include <unistd.h>

#include <filesystem>

#include "DriverPeak.h"
#include "FileSys.h"

namespace {

// The TXT import's peak memory against the file's size. The file is as the
// TXT export writes it (aligned columns). Its document takes memory of its
// own (a point record and a log line for each line of the file), so the
// target is on what the import needs beyond the memory the program holds once
// it is done: at most 1.5x the file's size (the file is read a line at a
// time, never held whole).
void BM_ImportTxtPeakMemory(benchmark::State& state) {
  // The process id in the name keeps runs of the benchmark in separate files.
  const std::string f =
      (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "import.txt")).string();
  TTxtExportOptions o;
  o.Decimals = 3;
  WriteFileAtomic(f, TxtExportText(ManyPoints(static_cast<int>(state.range(0))), o));
  std::vector<double> memory;
  // The driver reports "peak_kB" and "after_kB" as a separate process, so this benchmark's own
  // memory is left out. When the driver fails, both figures are 0.
  for (auto _ : state) memory = DriverMemory(TXT_IMPORT_DRIVER, f, {"peak", "after"});
  const double size = static_cast<double>(std::filesystem::file_size(f));
  const double peak = memory[0], after = memory[1];
  state.counters["file_MiB"] = size / (1 << 20);
  state.counters["peak_MiB"] = peak / (1 << 20);
  state.counters["after_import_MiB"] = after / (1 << 20);
  state.counters["peak_to_file"] = peak / size;
  // A peak of 300 MiB, 200 MiB held after the import and an 80 MiB file give (300 - 200) / 80 =
  // 1.25, under the 1.5 target.
  state.counters["peak_beyond_after_to_file_target_1.5"] = (peak - after) / size;
  std::filesystem::remove(f);
}
// One iteration, because each one writes nothing new but spawns a process that imports a
// million-line file.
BENCHMARK(BM_ImportTxtPeakMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
