#include "engine/SparseCholesky.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/CholmodSupport>

namespace zelk::engine {

namespace {

// One thread for the factorization's OpenMP loops and for the BLAS beneath it:
// the analysis runs beside other work on a shared machine, where waiting
// worker threads spin and cost far more than they save on matrices of this
// size. Looked up at run time, so nothing links against either library.
void SingleThreaded() {
  static const bool once = [] {
    using SetInt = void (*)(int);
    // No active parallel region at all (the library asks for its threads by
    // number, which the thread count alone does not override).
    if (auto* f = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"))) f(0);
    if (auto* f = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"))) f(1);
    return true;
  }();
  (void)once;
}

// The supernodal factorization with access to its factor, for the pivots.
class SupernodalFactor : public Eigen::CholmodSupernodalLLT<SparseMatrix, Eigen::Upper> {
 public:
  SupernodalFactor() {
    SingleThreaded();
    cholmod().print = 0;  // a refused factorization is reported by us, not printed
    cholmod().quick_return_if_not_posdef = 1;
  }
  const cholmod_factor* Factor() const { return m_cholmodFactor; }
  cholmod_factor* MutableFactor() const { return m_cholmodFactor; }
  cholmod_common& Common() const { return const_cast<SupernodalFactor*>(this)->cholmod(); }
};

// Solves one system of CHOLMOD's (CHOLMOD_L, CHOLMOD_Lt, CHOLMOD_P, ...) on a
// vector of the factor's size.
void FactorSolve(const SupernodalFactor& f, int system, const double* x, double* y) {
  cholmod_factor* L = f.MutableFactor();
  cholmod_dense b{};
  b.nrow = L->n;
  b.ncol = 1;
  b.nzmax = L->n;
  b.d = L->n;
  b.x = const_cast<double*>(x);
  b.xtype = CHOLMOD_REAL;
  b.dtype = CHOLMOD_DOUBLE;
  cholmod_dense* r = cholmod_solve(system, L, &b, &f.Common());
  if (r == nullptr) {
    std::fill(y, y + L->n, std::nan(""));
    return;
  }
  const double* rx = static_cast<const double*>(r->x);
  std::copy(rx, rx + L->n, y);
  cholmod_free_dense(&r, &f.Common());
}

}  // namespace

struct SparseCholesky::Impl {
  SupernodalFactor llt;
};

SparseCholesky::SparseCholesky() : impl_(std::make_unique<Impl>()) {}
SparseCholesky::~SparseCholesky() = default;

void SparseCholesky::Analyze(const SparseMatrix& upper) { impl_->llt.analyzePattern(upper); }

bool SparseCholesky::Factorize(const SparseMatrix& upper, double ratio, int32_t& singularColumn) {
  singularColumn = -1;
  impl_->llt.factorize(upper);
  const cholmod_factor* L = impl_->llt.Factor();
  if (L == nullptr) return false;
  const int* perm = static_cast<const int*>(L->Perm);
  auto original = [&](std::size_t k) { return perm != nullptr ? perm[k] : static_cast<int>(k); };
  if (impl_->llt.info() != Eigen::Success) {
    singularColumn = L->minor < L->n ? original(L->minor) : 0;
    return false;
  }
  // Pivot of column k is L(k,k)²; compare with the diagonal entry of A.
  const int n = static_cast<int>(L->n);
  Eigen::VectorXd diag = Eigen::VectorXd::Zero(n);
  for (int c = 0; c < upper.outerSize(); ++c)
    for (SparseMatrix::InnerIterator it(upper, c); it; ++it)
      if (it.row() == c) diag[c] = it.value();
  const double* x = static_cast<const double*>(L->x);
  if (L->is_super) {
    const int* super = static_cast<const int*>(L->super);
    const int* pi = static_cast<const int*>(L->pi);
    const int* px = static_cast<const int*>(L->px);
    for (std::size_t s = 0; s < L->nsuper; ++s) {
      const int k1 = super[s], k2 = super[s + 1];
      const int nsrow = pi[s + 1] - pi[s];
      for (int k = k1; k < k2; ++k) {
        const int jj = k - k1;
        const double l = x[px[s] + jj + jj * nsrow];
        const int col = original(static_cast<std::size_t>(k));
        if (!(l * l >= ratio * diag[col])) {
          singularColumn = col;
          return false;
        }
      }
    }
  } else {
    const int* p = static_cast<const int*>(L->p);
    for (int k = 0; k < n; ++k) {
      double l = x[p[k]];
      const double pivot = L->is_ll ? l * l : l;
      const int col = original(static_cast<std::size_t>(k));
      if (!(pivot >= ratio * diag[col])) {
        singularColumn = col;
        return false;
      }
    }
  }
  return true;
}

Eigen::VectorXd SparseCholesky::Solve(const Eigen::VectorXd& b) const { return impl_->llt.solve(b); }

void SparseCholesky::LowerSolve(const double* x, double* y) const {
  const std::size_t n = impl_->llt.Factor()->n;
  std::vector<double> t(n);
  FactorSolve(impl_->llt, CHOLMOD_P, x, t.data());
  FactorSolve(impl_->llt, CHOLMOD_L, t.data(), y);
}

void SparseCholesky::UpperSolve(const double* x, double* y) const {
  const std::size_t n = impl_->llt.Factor()->n;
  std::vector<double> t(n);
  FactorSolve(impl_->llt, CHOLMOD_Lt, x, t.data());
  FactorSolve(impl_->llt, CHOLMOD_Pt, t.data(), y);
}

int64_t SparseCholesky::FactorNonZeros() const {
  const cholmod_factor* L = impl_->llt.Factor();
  if (L == nullptr) return 0;
  if (L->is_super) {
    const int* pi = static_cast<const int*>(L->pi);
    const int* super = static_cast<const int*>(L->super);
    int64_t nz = 0;
    for (std::size_t s = 0; s < L->nsuper; ++s) {
      const int64_t ncols = super[s + 1] - super[s], nrows = pi[s + 1] - pi[s];
      nz += ncols * nrows - ncols * (ncols - 1) / 2;
    }
    return nz;
  }
  const int* p = static_cast<const int*>(L->p);
  return p[L->n];
}

}  // namespace zelk::engine
