// Flange catalogue cascade, the whole flange fit and face-point thinning.
// Targets: a cascade refill on 5,000 rows < 5 ms; a fit of 1,000 face
// points and 16 holes of 4 points < 20 ms; thinning 2,000 points < 50 ms,
// 10,000 points < 1 s; a hub of 2 x 2,000 circle points < 20 ms; removing
// 1,000 flanges with their points from 1,000,000 points < 1 s. The
// "target_ratio" counter is time / target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "CoreInit.h"
#include "FlangeFit.h"
#include "FlangeListOps.h"
#include "HubFit.h"
#include "SurveyMath.h"
#include "UCompanySetup.h"
#include "UFlangeCatalogue.h"
#include "UKody.h"
#include "UObiekty.h"
#include "UPlikPTS.h"
#include "UTestyGO.h"

namespace {
const char* kSchema =
    "CREATE TABLE Flanges (ID INTEGER PRIMARY KEY, Type TEXT NOT NULL, Class TEXT NOT NULL DEFAULT '', "
    "PipeSize REAL, GasketType TEXT NOT NULL DEFAULT '', Dia REAL, DiaRF REAL, Thickness REAL, ThicknessRF REAL, "
    "ThicknessWN REAL, ThicknessTH REAL, ThicknessLAP REAL, NoBolt INTEGER, DiaBolt REAL, PCD REAL, "
    "ScriptWNAs TEXT NOT NULL DEFAULT '', ScriptTH_SO_Sas TEXT NOT NULL DEFAULT '', "
    "ScriptLAPas TEXT NOT NULL DEFAULT '', ScriptBLDas TEXT NOT NULL DEFAULT '', PipeDia REAL) STRICT;"
    "CREATE INDEX FlangesChoice ON Flanges (Type, Class, GasketType, PipeSize);";

// Wall time per iteration over the target, measured around the whole loop.
class TargetClock {
 public:
  TargetClock(benchmark::State& st, double targetSeconds) : st_(st), target_(targetSeconds) {}
  ~TargetClock() {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (st_.iterations() > 0) st_.counters["target_ratio"] = s / st_.iterations() / target_;
  }

 private:
  benchmark::State& st_;
  double target_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// 5,000 rows: 10 types x 5 classes x 2 faces x 50 sizes.
struct TempFile {
  std::filesystem::path path;
  ~TempFile() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
  }
};

std::filesystem::path BigCatalogue() {
  static TempFile temp;
  std::filesystem::path& file = temp.path;
  if (!file.empty()) return file;
  file = std::filesystem::temp_directory_path() / ("flanges_bench_" + std::to_string(getpid()) + ".sqlite");
  std::string rows = "INSERT INTO Flanges (Type, Class, PipeSize, GasketType, Dia, DiaRF, Thickness, ThicknessRF, "
                     "ThicknessWN, ThicknessTH, ThicknessLAP, NoBolt, DiaBolt, PCD) VALUES ";
  bool first = true;
  for (int t = 0; t < 10; ++t)
    for (int c = 0; c < 5; ++c)
      for (const char* face : {"RF", "RTJ"})
        for (int s = 0; s < 50; ++s) {
          rows += first ? "" : ",";
          first = false;
          rows += "('TYPE" + std::to_string(t) + "','" + std::to_string(150 * (c + 1)) + "'," + std::to_string(s + 0.5) +
                  ",'" + face + "',300,200,30,2,100,40,45,8,20,250)";
        }
  CreateCatalogueFile(file, {kSchema, rows});
  return file;
}

void BM_CatalogueCascadeRefill(benchmark::State& st) {
  TFlangeCatalogue db;
  db.Open(BigCatalogue(), false);
  TFlangeCascade lists(db, true, true);
  lists.Reset();
  lists.Choose(TFlangeCascade::lvType, "TYPE4");
  lists.Choose(TFlangeCascade::lvClass, "300");
  lists.Choose(TFlangeCascade::lvFace, "RF");
  lists.Choose(TFlangeCascade::lvSize, "20.5");
  lists.Choose(TFlangeCascade::lvEnd, "Weld Neck");
  bool toggle = false;
  TargetClock clock(st, 0.005);
  for (auto _ : st) {
    // A change of the type: every later list refilled and the flange read again.
    lists.Choose(TFlangeCascade::lvType, (toggle = !toggle) ? "TYPE5" : "TYPE4");
    benchmark::DoNotOptimize(ApplyFlangeRow(db, lists));
  }
}
BENCHMARK(BM_CatalogueCascadeRefill)->Unit(benchmark::kMillisecond);

// A document of one flange: face points on level 1 of an inclined flange,
// an orientation point, and 16 bolt holes of 4 points each.
TLstPkt FlangeDocument(int facePoints) {
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0, 0.05);
  const long double tilt = 0.3;
  const TVec3 u{std::sin(tilt), 0, std::cos(tilt)}, e1{std::cos(tilt), 0, -std::sin(tilt)}, e2{0, 1, 0};
  const TVec3 c{1000, 2000, 50};
  TLstPkt doc;
  auto add = [&](const std::string& no, const TVec3& v, const char* code) {
    TPktXYZ p = ToPoint(v);
    p.No = no, p.Code = code;
    doc.push_back(p);
  };
  for (int k = 0; k < facePoints; ++k) {
    const long double a = 2 * kPi * k / facePoints, r = 60 + 40.0L * k / facePoints;
    add("F" + std::to_string(k), c + r * std::cos(a) * e1 + r * std::sin(a) * e2 + noise(rng) * u, "121");
  }
  add("O", c - 2 * u + 50 * e1, "122");
  for (int h = 0; h < 16; ++h) {
    const long double a = 2 * kPi * (h + 0.5) / 16;
    const TVec3 hole = c - 2 * u + 125 * std::cos(a) * e1 + 125 * std::sin(a) * e2;
    for (int k = 0; k < 4; ++k) {
      const long double b = kPi * k / 2;
      add("B" + std::to_string(h) + "_" + std::to_string(k), hole + 10 * std::cos(b) * e1 + 10 * std::sin(b) * e2,
          "124");
    }
  }
  return doc;
}

void InitPatterns() {
  InitCoreGlobals();
  CompanySetup.CodeFace1 = "^21", CompanySetup.CodeFace2 = "^22", CompanySetup.CodeFace3 = "^23";
  CompanySetup.CodeBlt = "^24";
  InitCodePatterns();
}

void BM_FlangeFit(benchmark::State& st) {
  InitPatterns();
  const TLstPkt doc = FlangeDocument(static_cast<int>(st.range(0)));
  TCatalogueDimensions d;
  d.Dia = 300, d.DiaRF = 200, d.Thc = d.DesignThc = 30, d.ThcRF = d.DesignThcRF = 2, d.EndThc = 100;
  d.DiaBolt = 20, d.PCD = 250, d.NoBolt = 16, d.Valid = true;
  TargetClock clock(st, 0.020);
  for (auto _ : st) {
    // Collection with hole clustering, then the whole fit.
    TFlangeCollection c = CollectFlangePoints(doc, "121", 2, d.DiaBolt, nullptr);
    TFlangeFitInput in;
    in.FacePoints = std::move(c.FacePoints);
    in.BoltPoints = std::move(c.BoltPoints);
    in.OrientationPoint = c.OrientationPoint;
    in.FacePattern = c.FacePattern, in.OrientationPattern = c.OrientationPattern;
    in.Dims = d;
    in.FlangeNumber = "12";
    const TFlangeFitResult r = FitFlange(in);
    if (!r.ResultValid || r.BoltsOn != 16) st.SkipWithError("fit failed");
    benchmark::DoNotOptimize(r.MeanBHCorr);
  }
}
BENCHMARK(BM_FlangeFit)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Thinning(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> ang(0, 1.5 * static_cast<double>(kPi));
  TLstPkt pts;
  for (int k = 0; k < n; ++k) {
    const double a = ang(rng);
    TPktXYZ p;
    p.No = std::to_string(k);
    p.X = 100 * std::cos(a), p.Y = 100 * std::sin(a), p.Z = 0.01 * std::sin(7 * a);
    pts.push_back(p);
  }
  TargetClock clock(st, n <= 2000 ? 0.050 : 1.0);
  for (auto _ : st) {
    TLstPkt work = pts;
    TestyGO.CheckAzimuthGaps(work, n / 10, static_cast<double>(kPi));
    benchmark::DoNotOptimize(work.size());
  }
}
BENCHMARK(BM_Thinning)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_HubFit(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  std::mt19937 rng(9);
  std::normal_distribution<double> noise(0, 0.05);
  THubFitInput in;
  const TVec3 u{0.1, 0.99, 0.05}, c{300, 400, 20};
  TVec3 axis, e1, e2;
  Unit(u, axis);
  Unit(Cross({0, 0, 1}, axis), e1);
  e2 = Cross(axis, e1);
  // Points in a scattered order, as a scanner delivers them (the circle fit
  // starts from triples of neighbouring list entries at least 0.5 apart).
  for (int k = 0; k < n; ++k) {
    const long double a = 2 * kPi * ((k * 617) % n) / n;
    for (int side : {-1, 1}) {
      TPktXYZ p = ToPoint(c + (30.0L * side + noise(rng)) * axis + (60 + noise(rng)) * std::cos(a) * e1 +
                          (60 + noise(rng)) * std::sin(a) * e2);
      p.No = std::to_string(k), p.Selected = true;
      (side < 0 ? in.Circle1 : in.Circle2).push_back(p);
    }
  }
  for (int k = 0; k < 4; ++k)
    in.Bolts.push_back(ToPoint(c + 70 * std::cos(kPi / 2 * k) * e1 + 70 * std::sin(kPi / 2 * k) * e2));
  in.Dims.Dia = in.Dims.DiaRF = 133, in.Dims.HubLength = 76, in.Dims.Valid = true;
  TargetClock clock(st, 0.020);
  for (auto _ : st) {
    const THubFitResult r = CalculateHubFit(in);
    if (!r.ResultValid) st.SkipWithError("hub fit failed");
    benchmark::DoNotOptimize(r.TPPoint.X);
  }
}
BENCHMARK(BM_HubFit)->Arg(2000)->Unit(benchmark::kMillisecond);

// "Remove All" with the TP and OE points, on a document of n points and f
// flanges whose points lie spread over the list. Args: n, f. Timed: the
// operation alone (its undo step included), not the building of the document.
// ns_per_point stays of one size as n grows tenfold; a search and an erase
// per point made it grow with n.
void BM_RemoveAllFlanges(benchmark::State& st) {
  InitCoreGlobals();
  MngOb.CurrentSubJob.Precision = 3;
  const size_t n = static_cast<size_t>(st.range(0)), f = static_cast<size_t>(st.range(1));
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> c(-5000, 5000);
  TLstPkt pts(n);
  for (size_t i = 0; i < n; ++i) {
    TPktXYZ& p = pts[i];
    p.No = std::to_string(i);
    p.X = c(rng), p.Y = c(rng), p.Z = c(rng);
    p.Code = i % 5 ? "21" : "STN";
  }
  TLstFlange fls(f);
  for (size_t k = 0; k < f; ++k) {
    fls[k].Name = fls[k].No = "FL" + std::to_string(k);
    fls[k].TP.No = std::to_string(rng() % n);
    fls[k].BP.No = std::to_string(rng() % n);
  }
  double seconds = 0;
  for (auto _ : st) {
    st.PauseTiming();
    auto doc = std::make_unique<TPlikPTS>();
    doc->Points = pts;
    doc->Flanges = fls;
    doc->WriteCalcLogHeader();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    RemoveAllFlangesOperation(*doc, true);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!doc->Flanges.empty() || doc->Points.size() > n - f) st.SkipWithError("flanges not removed");
    st.PauseTiming();
    doc.reset();
    st.ResumeTiming();
  }
  const double ms = seconds * 1000 / static_cast<double>(st.iterations());
  st.counters["ms_per_remove"] = ms;
  st.counters["ns_per_point"] = ms * 1e6 / static_cast<double>(n);
  st.counters["target_ratio"] = ms / 1000.0;  // below 1 meets the target
}
BENCHMARK(BM_RemoveAllFlanges)->Args({100000, 1000})->Args({1000000, 1000})->Unit(benchmark::kMillisecond);
}  // namespace
