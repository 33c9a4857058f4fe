#include "UMNK.h"

#include <cmath>
#include <stdexcept>

void TMNK::Clear() {
  nObs_ = nUnk_ = 0;
  refused_ = false;
  PVV = Sigma0 = 0;
  a_.clear();
  p_.clear();
  l_.clear();
  X.clear();
  V.clear();
  MX.clear();
}

bool TMNK::SetSize(int nObs, int nUnk) {
  if (nObs < 1 || nUnk < 1 || nObs > MaxObs || nUnk > MaxUnk || nObs < nUnk) {
    refused_ = true;
    nObs_ = nUnk_ = 0;
    return false;
  }
  refused_ = false;
  if (nUnk != nUnk_ && !a_.empty()) {
    // Keep what was filled at its (row, column) under the new row length.
    std::vector<double> b(static_cast<size_t>(nObs) * nUnk, 0.0);
    int rows = std::min<int>(nObs, static_cast<int>(p_.size()));
    int cols = std::min(nUnk, nUnk_);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) b[static_cast<size_t>(i) * nUnk + j] = a_[static_cast<size_t>(i) * nUnk_ + j];
    a_.swap(b);
  } else {
    a_.resize(static_cast<size_t>(nObs) * nUnk, 0.0);
  }
  p_.resize(nObs, 1.0);
  l_.resize(nObs, 0.0);
  V.resize(nObs, 0.0);
  X.resize(nUnk, 0.0);
  MX.resize(nUnk, 0.0);
  nObs_ = nObs;
  nUnk_ = nUnk;
  return true;
}

void TMNK::OutOfRange() { throw std::out_of_range("TMNK: row or unknown beyond the problem size"); }

// Adds every weighted row (and its observation) into the upper triangle of
// the bordered normal matrix, in double as the rows are stored. U is the
// number of unknowns when fixed at compile time, 0 for any.
template <int U>
void TMNK::AccumulateNormals() {
  const int u = U > 0 ? U : nUnk_, m = u + 1;
  const size_t mm = static_cast<size_t>(m);
  double* nmat = n_.data();
  if constexpr (U > 0) {
    // Fixed size: the packed triangle stays in registers for the whole pass
    // over the rows (each element is summed in the same order as below).
    constexpr int M = U + 1, T = M * (M + 1) / 2;
    double acc[T] = {};
    for (int i = 0; i < nObs_; ++i) {
      const double w = p_[i] == 1.0 ? 1.0 : std::sqrt(p_[i]);
      const double* ar = &a_[static_cast<size_t>(i) * U];
      double row[M];
#pragma GCC unroll 8
      for (int j = 0; j < U; ++j) row[j] = w * ar[j];
      row[U] = w * l_[i];
      int k = 0;
#pragma GCC unroll 8
      for (int r = 0; r < M; ++r)
#pragma GCC unroll 8
        for (int c = r; c < M; ++c) acc[k++] += row[r] * row[c];
    }
    int k = 0;
    for (int r = 0; r < M; ++r)
      for (int c = r; c < M; ++c) nmat[r * mm + c] = acc[k++];
  } else {
    double row[MaxUnk + 1];
    for (int i = 0; i < nObs_; ++i) {
      // A weight of 1 leaves the row as it is (multiplying by 1 is exact).
      const double w = p_[i] == 1.0 ? 1.0 : std::sqrt(p_[i]);
      const double* ar = &a_[static_cast<size_t>(i) * u];
      for (int j = 0; j < u; ++j) row[j] = w * ar[j];
      row[u] = w * l_[i];
      for (int r = 0; r < m; ++r) {
        const double rr = row[r];
        double* nr = nmat + r * mm;
        for (int c = r; c < m; ++c) nr[c] += rr * row[c];
      }
    }
  }
}

int TMNK::Solve(bool ComputeAccuracy) {
  if (refused_ || nUnk_ < 1 || nObs_ < nUnk_) return 1;
  const int u = nUnk_, m = u + 1;
  const size_t mm = static_cast<size_t>(m);
  // Normal equations of the weighted rows, bordered by A'PL and L'PL, in
  // double as the rows are stored. Only the upper triangle is formed.
  n_.assign(mm * mm, 0.0);
  switch (u) {
    // The common small sizes with the row length known to the compiler.
    case 1: AccumulateNormals<1>(); break;
    case 2: AccumulateNormals<2>(); break;
    case 3: AccumulateNormals<3>(); break;
    case 4: AccumulateNormals<4>(); break;
    case 5: AccumulateNormals<5>(); break;
    case 6: AccumulateNormals<6>(); break;
    default: AccumulateNormals<0>(); break;
  }
  // Square-root (Cholesky) reduction in the natural order, carried through
  // the bordered column: afterwards the last diagonal holds [pvv].
  for (int k = 0; k < u; ++k) {
    double* nk = &n_[k * mm];
    const double p = nk[k];
    if (!(p >= PivotLimit)) return 1;
    const double s = std::sqrt(p);
    nk[k] = s;
    for (int c = k + 1; c < m; ++c) nk[c] /= s;
    for (int r = k + 1; r < m; ++r) {
      const double f = nk[r];
      if (f == 0) continue;
      double* nr = &n_[r * mm];
      for (int c = r; c < m; ++c) nr[c] -= f * nk[c];
    }
  }
  // Back substitution: R x = z, R upper triangular, z the bordered column.
  std::vector<double> x(u);
  for (int k = u - 1; k >= 0; --k) {
    double s = n_[k * mm + u];
    for (int c = k + 1; c < u; ++c) s -= n_[k * mm + c] * x[c];
    x[k] = s / n_[k * mm + k];
  }
  X.assign(x.begin(), x.end());
  PVV = std::fabs(n_[u * mm + u]);
  Sigma0 = std::sqrt(PVV / ((nObs_ - u) + 1e-10));
  if (!ComputeAccuracy) return 0;
  // Diagonal of (A'PA)^-1 = R^-1 R^-T: the squared row norms of R^-1.
  std::vector<double> rinv(static_cast<size_t>(u) * u, 0.0);
  for (int j = 0; j < u; ++j) {
    // Column j of R^-1 by back substitution of the unit vector e_j.
    for (int k = j; k >= 0; --k) {
      double s = (k == j) ? 1.0 : 0.0;
      for (int c = k + 1; c <= j; ++c) s -= n_[k * mm + c] * rinv[static_cast<size_t>(c) * u + j];
      rinv[static_cast<size_t>(k) * u + j] = s / n_[k * mm + k];
    }
  }
  for (int j = 0; j < u; ++j) {
    double q = 0;
    for (int c = j; c < u; ++c) q += rinv[static_cast<size_t>(j) * u + c] * rinv[static_cast<size_t>(j) * u + c];
    MX[j] = std::sqrt(q) * Sigma0;
  }
  for (int i = 0; i < nObs_; ++i) {
    const double* ar = &a_[static_cast<size_t>(i) * u];
    double s = 0;
    for (int j = 0; j < u; ++j) s += ar[j] * X[j];
    V[i] = s - l_[i];
  }
  return 0;
}

std::string SolverCapacityMessage(int Used, int RowsPerPoint, int ExtraRows) {
  const int most = (TMNK::MaxObs - ExtraRows) / RowsPerPoint;
  if (Used <= most) return "";
  return "Too many points for this fit: at most " + std::to_string(most) + ".";
}
