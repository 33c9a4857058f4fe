// Fits at 8 to 50,000 points, each beside a plain Eigen normal-equation solve
// of the same linearised passes (double, LLT), which is the reference.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>
#include <string>

#include "UCylinderFit.h"
#include "URownOkregu.h"
#include "URownPlaszcz.h"
#include "URownProstej.h"

namespace {
// Fits that build more rows than this are expected to be refused. The rows-per-point checks below
// compare against it.
constexpr size_t kSolverRows = 50000;  // the solver's largest system

// A fit that the solver refuses by design (too many rows) is an expected
// refusal, shown as a label and counter; any other failure is an error.
void ReportRefusal(benchmark::State& st, bool fitted, bool beyondCapacity, const char* why) {
  // The counter is 1 for any failure, refused or not. Only a refusal beyond capacity keeps its
  // timing and gets a label; any other failure skips the benchmark.
  st.counters["refused"] = fitted ? 0 : 1;
  if (fitted) return;
  if (beyondCapacity)
    st.SetLabel(std::string("expected refusal: ") + why);
  else
    st.SkipWithError("fit failed");
}

TPktXYZ P(double x, double y, double z) {
  TPktXYZ p;
  p.X = x, p.Y = y, p.Z = z;
  return p;
}

TLstPkt Circle(int n, bool tilted) {
  std::mt19937 rng(1);
  std::normal_distribution<double> noise(0, 0.1);
  TLstPkt pts;
  std::uniform_real_distribution<double> u(0, 2 * M_PI);
  for (int i = 0; i < n; ++i) {
    // Scattered round the circle, as from a scanner.
    const double a = n <= 8 ? 2 * M_PI * i / n : u(rng);
    const double x = 250 * std::cos(a) + noise(rng), y = 250 * std::sin(a) + noise(rng);
    // In the tilted case y is split as 0.8 in Y and 0.6 in Z. Since 0.8² + 0.6² = 1, the circle
    // keeps radius 250 in a tilted plane. The large offsets make every fit work on large absolute
    // coordinates.
    pts.push_back(tilted ? P(512000 + x, 6012000 + 0.8 * y, 100 + 0.6 * y) : P(512000 + x, 6012000 + y, 100));
  }
  return pts;
}

TLstPkt Plane(int n) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> u(-500, 500);
  std::normal_distribution<double> noise(0, 0.2);
  TLstPkt pts;
  for (int i = 0; i < n; ++i) {
    const double x = u(rng), y = u(rng);
    // The points lie on the plane z = 100 + 0.1x − 0.05y, with noise of 0.2 in z only.
    pts.push_back(P(512000 + x, 6012000 + y, 100 + 0.1 * x - 0.05 * y + noise(rng)));
  }
  return pts;
}

TLstPkt Line(int n) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-2000, 2000);
  std::normal_distribution<double> noise(0, 0.2);
  TLstPkt pts;
  for (int i = 0; i < n; ++i) {
    const double t = u(rng);
    // The direction (0.6, 0.64, 0.48) has squared length 0.36 + 0.4096 + 0.2304 = 1, so t is the
    // distance along the line.
    pts.push_back(P(512000 + 0.6 * t + noise(rng), 6012000 + 0.64 * t + noise(rng), 100 + 0.48 * t + noise(rng)));
  }
  return pts;
}

TLstPkt Cylinder(int n) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> u(0, 1);
  std::normal_distribution<double> noise(0, 0.1);
  // d is the same unit direction as in Line. To four decimals, e1 and e2 are unit vectors
  // perpendicular to d and to each other, so r is the true distance from the axis.
  const double d[3] = {0.6, 0.64, 0.48}, e1[3] = {-0.7295, 0.6839, 0}, e2[3] = {-0.3283, -0.3502, 0.8772};
  TLstPkt pts;
  for (int i = 0; i < n; ++i) {
    // The axis runs from −1500 to 1500 along d, and the radius is 150 with noise of 0.1.
    const double t = (u(rng) - 0.5) * 3000, a = u(rng) * 2 * M_PI, r = 150 + noise(rng);
    double p[3];
    for (int k = 0; k < 3; ++k) p[k] = t * d[k] + r * (std::cos(a) * e1[k] + std::sin(a) * e2[k]);
    pts.push_back(P(512000 + p[0], 6012000 + p[1], 100 + p[2]));
  }
  return pts;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {8, 1000, 10000, 50000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}
// The cylinder benchmarks use this shorter list, with results in milliseconds.
void SizesTo10k(benchmark::internal::Benchmark* b) {
  for (int n : {8, 1000, 10000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

// Only the upper triangle of N is filled by the rank update. Both the update and the LLT read it
// through the same self-adjoint view, as a symmetric matrix.
Eigen::VectorXd SolveNormals(const Eigen::MatrixXd& A, const Eigen::VectorXd& L) {
  Eigen::MatrixXd N = Eigen::MatrixXd::Zero(A.cols(), A.cols());
  N.selfadjointView<Eigen::Upper>().rankUpdate(A.transpose());
  return N.selfadjointView<Eigen::Upper>().llt().solve(A.transpose() * L);
}

// --- circle ---------------------------------------------------------------
void BM_FitCircle2D(benchmark::State& st) {
  TLstPkt pts = Circle(static_cast<int>(st.range(0)), false);
  long double x, y, r;
  TArrayDbl azi, dev;
  for (auto _ : st)
    if (!FitCircle2D(pts, x, y, r, azi, dev)) st.SkipWithError("fit failed");
}
BENCHMARK(BM_FitCircle2D)->Apply(Sizes);

void BM_FitCircle3D(benchmark::State& st) {
  TLstPkt pts = Circle(static_cast<int>(st.range(0)), true);
  long double a, b, c, d, x, y, z, r;
  TArrayDbl azi, dev;
  for (auto _ : st)
    if (!FitCircle3D(pts, a, b, c, d, x, y, z, r, azi, dev, false, false)) st.SkipWithError("fit failed");
}
BENCHMARK(BM_FitCircle3D)->Apply(Sizes);

void BM_EigenCircle2D(benchmark::State& st) {
  TLstPkt pts = Circle(static_cast<int>(st.range(0)), false);
  const int n = static_cast<int>(pts.size());
  Eigen::MatrixXd A(n, 3);
  Eigen::VectorXd L(n);
  for (auto _ : st) {
    // The start is 0.5 off the generated centre and 1 off the radius. Twenty fixed passes run with
    // no convergence test, so each iteration times 20 solves.
    double xc = 512000.5, yc = 6012000.5, r = 249;
    for (int pass = 0; pass < 20; ++pass) {
      for (int i = 0; i < n; ++i) {
        const double dx = pts[i].X - xc, dy = pts[i].Y - yc;
        // These are the derivatives of dx² + dy² − r² with respect to xc, yc and r. L holds the
        // negated residual, so x is the correction to add.
        A(i, 0) = -2 * dx, A(i, 1) = -2 * dy, A(i, 2) = -2 * r;
        L(i) = -(dx * dx + dy * dy - r * r);
      }
      Eigen::VectorXd x = SolveNormals(A, L);
      xc += x(0), yc += x(1), r += x(2);
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_EigenCircle2D)->Apply(Sizes);

// --- plane ----------------------------------------------------------------
void BM_FitPlaneByMoments(benchmark::State& st) {
  TLstPkt pts = Plane(static_cast<int>(st.range(0)));
  long double a, b, c, d, x, y, z;
  for (auto _ : st)
    if (!FitPlaneByMoments(pts, a, b, c, d, x, y, z)) st.SkipWithError("fit failed");
}
BENCHMARK(BM_FitPlaneByMoments)->Apply(Sizes);

void BM_FitPlaneIterative(benchmark::State& st) {
  TLstPkt pts = Plane(static_cast<int>(st.range(0)));
  long double a, b, c, d, x, y, z, ma, mb, mc, m0;
  bool fitted = true;
  for (auto _ : st) fitted = FitPlaneIterative(pts, a, b, c, d, x, y, z, ma, mb, mc, m0, 1.0L);
  // At two rows per point, Arg(25000) gives exactly 50,000 rows. The strict check does not count
  // this as beyond capacity, while 50,000 points give 100,000 rows.
  ReportRefusal(st, fitted, 2 * pts.size() > kSolverRows, "two rows per point exceed the solver's 50,000 rows");
}
BENCHMARK(BM_FitPlaneIterative)->Apply(Sizes)->Arg(25000);

void BM_EigenPlaneIterative(benchmark::State& st) {
  TLstPkt pts = Plane(static_cast<int>(st.range(0)));
  const int n = static_cast<int>(pts.size());
  double xs = 0, ys = 0, zs = 0;
  for (auto& p : pts) xs += p.X, ys += p.Y, zs += p.Z;
  xs /= n, ys /= n, zs /= n;
  // Coordinates are centred on the mean, so the large absolute values never enter A.
  Eigen::MatrixXd A(2 * n, 3);
  Eigen::VectorXd L(2 * n);
  for (auto _ : st) {
    double a = 0.1, b = -0.05, c = 0.99;
    for (int pass = 0; pass < 10; ++pass) {
      for (int i = 0; i < n; ++i) {
        const double dx = pts[i].X - xs, dy = pts[i].Y - ys, dz = pts[i].Z - zs;
        A(i, 0) = dx, A(i, 1) = dy, A(i, 2) = dz, L(i) = -(a * dx + b * dy + c * dz);
        // Each of the second n rows is the same linearised unit-length condition on (a, b, c),
        // which keeps the normal from sliding to zero.
        A(n + i, 0) = 2 * a, A(n + i, 1) = 2 * b, A(n + i, 2) = 2 * c, L(n + i) = 1 - a * a - b * b - c * c;
      }
      Eigen::VectorXd x = SolveNormals(A, L);
      a += x(0), b += x(1), c += x(2);
    }
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_EigenPlaneIterative)->Apply(Sizes);

// --- line -----------------------------------------------------------------
void BM_FitLine3D(benchmark::State& st) {
  TLstPkt pts = Line(static_cast<int>(st.range(0)));
  double u, v, w, x, y, z;
  long double mu, mv, mw, m0;
  bool fitted = true;
  for (auto _ : st) fitted = FitLine3D(pts, u, v, w, x, y, z, mu, mv, mw, m0, 1.0L);
  // At four rows per point, Arg(12500) lands exactly on 50,000 rows; 50,000 points give 200,000
  // rows and are refused.
  ReportRefusal(st, fitted, 4 * pts.size() > kSolverRows, "four rows per point exceed the solver's 50,000 rows");
}
BENCHMARK(BM_FitLine3D)->Apply(Sizes)->Arg(12500);

void BM_EigenLine3D(benchmark::State& st) {
  TLstPkt pts = Line(static_cast<int>(st.range(0)));
  const int n = static_cast<int>(pts.size());
  double x0 = 0, y0 = 0, z0 = 0;
  for (auto& p : pts) x0 += p.X, y0 += p.Y, z0 += p.Z;
  x0 /= n, y0 /= n, z0 /= n;
  // It starts from zero because each of rows 4i to 4i+2 sets only column k. The other entries must
  // stay zero across all passes.
  Eigen::MatrixXd A = Eigen::MatrixXd::Zero(4 * n, 3);
  Eigen::VectorXd L(4 * n);
  for (auto _ : st) {
    double u[3] = {0.59, 0.65, 0.47};
    for (int pass = 0; pass < 20; ++pass) {
      for (int i = 0; i < n; ++i) {
        const double d[3] = {pts[i].X - x0, pts[i].Y - y0, pts[i].Z - z0};
        // The parameter t is the distance from the centroid, negative when the point lies below it
        // in Y.
        double t = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (d[1] < 0) t = -t;
        const double obs[3] = {pts[i].X - (t * u[0] + x0), pts[i].Y - (t * u[1] + y0), pts[i].Z - (t * u[2] + z0)};
        // Rows 4i to 4i+2 fit each coordinate's offset from the line, with t as the derivative.
        // Row 4i+3 holds the linearised unit-length condition on u.
        for (int k = 0; k < 3; ++k) A(4 * i + k, k) = t, L(4 * i + k) = obs[k];
        for (int k = 0; k < 3; ++k) A(4 * i + 3, k) = 2 * u[k];
        L(4 * i + 3) = 1 - (u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
      }
      Eigen::VectorXd x = SolveNormals(A, L);
      for (int k = 0; k < 3; ++k) u[k] += x(k);
    }
    benchmark::DoNotOptimize(u[0]);
  }
}
BENCHMARK(BM_EigenLine3D)->Apply(Sizes);

// --- cylinder -------------------------------------------------------------
void BM_CylinderFitToPoints(benchmark::State& st) {
  TLstPkt pts = Cylinder(static_cast<int>(st.range(0)));
  TCylinderFit f;
  for (auto _ : st)
    if (!f.FitToPoints(pts, false)) st.SkipWithError("fit failed");
}
BENCHMARK(BM_CylinderFitToPoints)->Apply(SizesTo10k);

void BM_EigenCylinder(benchmark::State& st) {
  TLstPkt pts = Cylinder(static_cast<int>(st.range(0)));
  const int n = static_cast<int>(pts.size());
  Eigen::MatrixXd A(n, 5);
  Eigen::VectorXd L(n);
  for (auto _ : st) {
    // The start is near the generated axis: phi 0.82 and theta 0.5 give about (0.598, 0.642,
    // 0.479), and R starts 1 below 150. Only p0's X and Z are corrected, so its Y stays 6012000.
    double phi = 0.82, theta = 0.5, R = 149, p0[3] = {512000, 6012000, 100};
    for (int pass = 0; pass < 500; ++pass) {
      const double cf = std::cos(phi), sf = std::sin(phi), ct = std::cos(theta), s = std::sin(theta);
      const double dv[3] = {cf * ct, sf * ct, s};
      for (int i = 0; i < n; ++i) {
        const double w[3] = {pts[i].X - p0[0], pts[i].Y - p0[1], pts[i].Z - p0[2]};
        const double t = w[0] * dv[0] + w[1] * dv[1] + w[2] * dv[2];
        // The clamp keeps rounding from giving a negative root for a point lying on the axis.
        const double rho = std::sqrt(std::max(0.0, w[0] * w[0] + w[1] * w[1] + w[2] * w[2] - t * t));
        A(i, 0) = 1, A(i, 1) = (w[0] - t * dv[0]) / R, A(i, 2) = (w[2] - t * dv[2]) / R;
        // The angle columns are divided by 100, and the solved steps are divided by 100 again when
        // applied below. This rescales the angle unknowns in the normal matrix without changing
        // the update.
        A(i, 3) = (t / R) * (w[1] * cf - w[0] * sf) * ct / 100;
        A(i, 4) = (t / R) * (w[2] * ct - (w[0] * cf + w[1] * sf) * s) / 100;
        L(i) = rho - R;
      }
      Eigen::VectorXd x = SolveNormals(A, L);
      // Five hundred fixed passes run per iteration, with no convergence test.
      R += x(0), p0[0] += x(1), p0[2] += x(2), phi += x(3) / 100, theta += x(4) / 100;
    }
    benchmark::DoNotOptimize(R);
  }
}
BENCHMARK(BM_EigenCylinder)->Apply(SizesTo10k);
}  // namespace
