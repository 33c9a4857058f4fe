#pragma once
// Weighted least-squares solver for the linear (or linearised) observation
// equations A*X - L = V. One instance per computation; an iterative fit
// refills A and L and solves again on every pass.
#include <cstddef>
#include <string>
#include <vector>

class TMNK {
 public:
  static constexpr int MaxObs = 50000;
  static constexpr int MaxUnk = 100;
  static constexpr double PivotLimit = 1e-20;

  TMNK() { Clear(); }

  // Forgets the problem: no rows, no unknowns, weights back to 1, results 0.
  void Clear();

  // Declares the size of the problem (rows from 0 to nObs-1, unknowns from 0
  // to nUnk-1) and sizes the storage for it. Values already filled keep their
  // place. A size beyond the capacity (or fewer rows than unknowns) is kept
  // as a refusal: no storage is made for it and Solve returns 1.
  bool SetSize(int nObs, int nUnk);
  int NObs() const { return nObs_; }
  int NUnk() const { return nUnk_; }

  // Checked access to the design matrix, weights and observations.
  double& A(int i, int j) {
    if (i < 0 || i >= nObs_ || j < 0 || j >= nUnk_) OutOfRange();
    return a_[static_cast<size_t>(i) * nUnk_ + j];
  }
  double& P(int i) {
    if (i < 0 || i >= nObs_) OutOfRange();
    return p_[i];
  }
  double& L(int i) {
    if (i < 0 || i >= nObs_) OutOfRange();
    return l_[i];
  }
  // Unchecked row access for filling loops (j from 0 to NUnk()-1).
  double* ARow(int i) { return &a_[static_cast<size_t>(i) * nUnk_]; }

  // 0 on success; 1 when a pivot of the normal matrix (natural order of the
  // unknowns) is below PivotLimit or not a number, or the size was refused.
  // On failure X, PVV, Sigma0, V and MX keep their values.
  int Solve(bool ComputeAccuracy);

  std::vector<double> X;   // unknowns
  std::vector<double> V;   // residuals A*X - L (with accuracy)
  std::vector<double> MX;  // standard deviations of the unknowns (with accuracy)
  double PVV = 0;
  double Sigma0 = 0;

 private:
  int nObs_ = 0, nUnk_ = 0;
  bool refused_ = false;
  std::vector<double> a_, p_, l_;
  std::vector<double> n_;
  [[noreturn]] static void OutOfRange();
  template <int U>
  void AccumulateNormals();  // augmented normal matrix, dense (u+1) x (u+1), upper triangle used
};

// "Too many points for this fit: at most N." when Used points of
// RowsPerPoint observations each, plus ExtraRows, exceed the solver's
// capacity; "" when they fit.
std::string SolverCapacityMessage(int Used, int RowsPerPoint, int ExtraRows = 0);
