// Speed of the exchange layer on large documents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "UACADScript.h"

namespace {

TPktXYZ P(const std::string& no, double x, double y, double z, const std::string& code) {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Code = code;
  return p;
}

// n points, among them the face and bolt points of `flanges` flanges.
void FillDocument(TPlikPTS& doc, int n, int flanges) {
  doc.Points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int fl = i % flanges;
    doc.Points.push_back(P(std::to_string(i + 1), 1000.123 + i * 0.37, 2000.456 - i * 0.11, 300.5 + (i % 97),
                           std::to_string(fl + 1) + (i % 2 ? "1" : "4")));
  }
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
  TPlikPTS doc;
  FillDocument(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TScriptSettings s;
  s.SolidInScript = false;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ACADScript.ScriptText(doc, s);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["target_s"] = 1.0;
}
BENCHMARK(BM_ScriptText)->Args({100000, 500})->Unit(benchmark::kMillisecond);

}  // namespace
