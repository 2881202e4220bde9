#pragma once
// The sparse symmetric positive definite factorization of the stiffness
// matrix: CHOLMOD's supernodal Cholesky, called through Eigen. A mechanism is
// recognised from the factor's pivots relative to the matrix's diagonal. A
// factor may also be changed in place (a rank-k update or downdate, a row and
// column added or taken out), which turns it into a simplicial LDLᵀ factor;
// the next factorization starts again from the supernodal analysis.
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
  // The pivot test of Factorize on the factor as it stands (after changes in
  // place): `upper` is the matrix the factor now stands for.
  bool PivotsHold(const SparseMatrix& upper, double ratio, int32_t& singularColumn) const;
  // The factor of A + C·Cᵀ (`update`) or A − C·Cᵀ: C's rows in the matrix's
  // own numbering. False when the library refuses (out of memory); a
  // downdate that leaves no positive definite matrix shows in PivotsHold.
  bool UpDown(bool update, const SparseMatrix& C);
  // Row and column k become those of the identity (the DOF is held).
  bool RowDelete(int k);
  // Row and column k, which are those of the identity, become `column`: the
  // kth column of the new matrix, whole (above and below the diagonal).
  bool RowAdd(int k, const Eigen::SparseVector<double>& column);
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
