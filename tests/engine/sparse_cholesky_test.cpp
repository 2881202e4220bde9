// The factorization on a matrix whose factor is large enough to be held in
// blocks mapped on their own: a solve, and the factor changed in place (rank-k
// update and downdate, a row and column held and put back, which grow and
// shrink those blocks) against a fresh factorization of the changed matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/SparseCholesky.h"

namespace zelk::engine::test {
namespace {

// The five-point Laplacian of a side × side grid plus a little on the
// diagonal (upper triangle), with the entries of `held` rows and columns
// replaced by those of the identity.
SparseMatrix Grid(int side, const std::vector<int>& held = {}) {
  const int n = side * side;
  std::vector<uint8_t> isHeld(static_cast<std::size_t>(n), 0);
  for (int k : held) isHeld[static_cast<std::size_t>(k)] = 1;
  std::vector<Eigen::Triplet<double, int>> t;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const int k = i * side + j;
      if (isHeld[static_cast<std::size_t>(k)]) {
        t.emplace_back(k, k, 1.0);
        continue;
      }
      t.emplace_back(k, k, 4.01);
      for (int r : {k - 1, k - side})
        if (r >= 0 && (r != k - 1 || j > 0) && !isHeld[static_cast<std::size_t>(r)]) t.emplace_back(r, k, -1.0);
    }
  SparseMatrix A(n, n);
  A.setFromTriplets(t.begin(), t.end());
  return A;
}

Eigen::VectorXd Full(const SparseMatrix& upper, const Eigen::VectorXd& x) {
  return upper.selfadjointView<Eigen::Upper>() * x;
}

TEST(SparseCholesky, ALargeFactorChangedInPlaceSolvesAsAFreshOne) {
  const int side = 330, n = side * side;
  const SparseMatrix A = Grid(side);
  SparseCholesky chol;
  chol.Analyze(A);
  int32_t column = -1;
  ASSERT_TRUE(chol.Factorize(A, 1e-10, column));
  // The factor is held in blocks larger than 32 MB, mapped on their own.
  ASSERT_GT(chol.FactorNonZeros() * 8, int64_t{32} << 20);
  Eigen::VectorXd b(n);
  for (int k = 0; k < n; ++k) b[k] = std::sin(0.01 * k) + 1;
  EXPECT_LE((Full(A, chol.Solve(b)) - b).norm(), 1e-10 * b.norm());

  // A + C·Cᵀ with C of rank 3 spread over the grid, then one of its columns
  // taken away again; a row and column held, then another held and put back.
  SparseMatrix C(n, 3);
  std::vector<Eigen::Triplet<double, int>> c;
  for (int q = 0; q < 3; ++q) {
    c.emplace_back(q * 7000 + 11, q, 2.0);
    c.emplace_back(q * 7000 + 11 + side, q, -2.0);
    c.emplace_back(n - 1 - q * 5000, q, 1.5);
  }
  C.setFromTriplets(c.begin(), c.end());
  ASSERT_TRUE(chol.UpDown(true, C));
  const SparseMatrix last = C.rightCols(1);
  ASSERT_TRUE(chol.UpDown(false, last));
  const SparseMatrix kept = C.leftCols(2);
  const int heldRow = n / 2 + side / 3, backRow = n / 3;
  ASSERT_TRUE(chol.RowDelete(heldRow));
  ASSERT_TRUE(chol.RowDelete(backRow));
  SparseMatrix changed = Grid(side, {heldRow, backRow});
  {
    const SparseMatrix full = SparseMatrix(Grid(side).selfadjointView<Eigen::Upper>()) + kept * kept.transpose();
    Eigen::SparseVector<double> col = full.col(backRow);
    Eigen::SparseVector<double> put(n);
    for (Eigen::SparseVector<double>::InnerIterator it(col); it; ++it)
      if (it.index() != heldRow) put.coeffRef(it.index()) = it.value();
    ASSERT_TRUE(chol.RowAdd(backRow, put));
    // The matrix the factor now stands for.
    changed = SparseMatrix(full.triangularView<Eigen::Upper>());
    for (int k = 0; k < changed.outerSize(); ++k)
      for (SparseMatrix::InnerIterator it(changed, k); it; ++it)
        if (it.row() == heldRow || it.col() == heldRow) it.valueRef() = it.row() == it.col() ? 1.0 : 0.0;
  }
  ASSERT_TRUE(chol.PivotsHold(changed, 1e-10, column));
  SparseCholesky fresh;
  fresh.Analyze(changed);
  ASSERT_TRUE(fresh.Factorize(changed, 1e-10, column));
  const Eigen::VectorXd x = chol.Solve(b), y = fresh.Solve(b);
  EXPECT_LE((Full(changed, x) - b).norm(), 1e-9 * b.norm());
  EXPECT_LE((x - y).norm(), 1e-9 * y.norm());
}

}  // namespace
}  // namespace zelk::engine::test
