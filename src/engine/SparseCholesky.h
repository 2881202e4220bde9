#pragma once
// The sparse symmetric positive definite factorization of the stiffness
// matrix: CHOLMOD's supernodal Cholesky, called through Eigen. A mechanism is
// recognised from the factor's pivots relative to the matrix's diagonal.
#include <cstdint>
#include <memory>

#include <Eigen/SparseCore>

namespace zelk::engine {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

class SparseCholesky {
 public:
  SparseCholesky();
  ~SparseCholesky();
  SparseCholesky(const SparseCholesky&) = delete;
  SparseCholesky& operator=(const SparseCholesky&) = delete;

  // Analyses the pattern of `upper` (upper triangle of the matrix).
  void Analyze(const SparseMatrix& upper);
  // Factorizes; false when the matrix is not positive definite or a pivot is
  // below `ratio` × its diagonal entry: `singularColumn` is then that column
  // (in the matrix's own numbering).
  bool Factorize(const SparseMatrix& upper, double ratio, int32_t& singularColumn);
  Eigen::VectorXd Solve(const Eigen::VectorXd& b) const;
  // The two halves of a solve, with the factor's fill-reducing permutation P
  // folded in (A = Pᵀ L Lᵀ P = B Bᵀ with B = Pᵀ L): `LowerSolve` gives
  // B⁻¹ x = L⁻¹ P x and `UpperSolve` B⁻ᵀ x = Pᵀ L⁻ᵀ x. The eigenvalue solver
  // reduces the generalized problem with them.
  void LowerSolve(const double* x, double* y) const;
  void UpperSolve(const double* x, double* y) const;
  // Non-zeros of the factor L.
  int64_t FactorNonZeros() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelk::engine
