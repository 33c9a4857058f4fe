// One piece of work on a real point window, shown offscreen, with its log
// pane following the document ("window") or with the pane detached from the
// document ("bare"), as the log view benchmark compares them:
//   logview_work translate window|bare <points>   8 translations, as the translate dialog makes them
//   logview_work open window|bare <point file>    the open of a point file into the window
//   logview_work import window|bare <TXT file>    a TXT import into the window
// Prints the work's time ("work_ms N"; for translations also "op1_ms" to
// "op8_ms"), the resident memory before the work ("before_kB N") and the
// process's peak ("peak_kB N"). 0 when the work was done.
#include <QApplication>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchPoints.h"
#include "CoreInit.h"
#include "DriverPeak.h"
#include "UObiekty.h"
#include "UPointImports.h"
#include "UPointTransforms.h"
#include "UPointsF.h"

namespace {

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// What every command does after it changed the document, and what a person
// sees: the grid refreshed and the window repainted.
void Settle(TPointsF& w) {
  w.RefreshGrid();
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[2], "window") != 0 && std::strcmp(argv[2], "bare") != 0)) {
    std::fprintf(stderr, "usage: logview_work translate|open|import window|bare <points or file>\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qargc = 1;
  QApplication app(qargc, argv);
  std::setlocale(LC_NUMERIC, "C");
  InitCoreGlobals();
  MngOb.CurrentSubJob.Precision = 3;
  const std::string work = argv[1], arg = argv[3];

  TPointsF w;
  w.resize(TPointsF::ClientSize);
  w.show();
  TPlikPTS& doc = w.PlikPTS();
  if (std::strcmp(argv[2], "bare") == 0) doc.LogMemo = nullptr;
  if (work == "translate") {
    FillPoints(doc.Points, static_cast<size_t>(std::atol(arg.c_str())));
    doc.WriteCalcLogHeader();
  }
  Settle(w);
  std::printf("before_kB %ld\n", StatusKiB("VmRSS"));

  const auto start = std::chrono::steady_clock::now();
  if (work == "translate") {
    TTranslateRequest r;
    r.Method = tmVector, r.DX = "1.5", r.DY = "-2", r.DZ = "0.25";
    for (int k = 1; k <= 8; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!TranslatePoints(doc, r).Done) return 1;
      Settle(w);
      std::printf("op%d_ms %.3f\n", k, Ms(t0));
    }
  } else if (work == "open") {
    if (!doc.LoadFromFile(arg)) return 1;
    Settle(w);
  } else if (work == "import") {
    TImportRequest req;
    req.Kind = TImportKind::Txt;
    if (!ImportFile(doc, arg, req).Ok) return 1;
    Settle(w);
  } else {
    return 2;
  }
  std::printf("work_ms %.3f\n", Ms(start));
  PrintPeakResident();
  std::fflush(stdout);
  // The window and its document are left to the end of the process: their
  // teardown is not part of the work.
  std::_Exit(0);
}
