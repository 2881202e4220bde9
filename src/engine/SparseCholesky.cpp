#include "engine/SparseCholesky.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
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

// The factor's arrays run to hundreds of megabytes on the largest models and
// are allocated anew by every factorization and every change in place. In
// pages of 4 KB their first touch cost more than the factorization's
// arithmetic (a fault per page, each zeroed), so blocks from 32 MB on are
// mapped on their own and asked for pages of 2 MB. Smaller ones come from
// malloc, which keeps blocks up to that size in its heap once they have been
// freed, warm for the next factorization. Each block carries a head that
// says which it is.
struct alignas(16) BlockHead {
  std::size_t mapped = 0;  // bytes of the mapping; 0 for a block from malloc
};
constexpr std::size_t kMappedBlock = std::size_t{32} << 20;

void* MappedBlock(std::size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  madvise(p, bytes, MADV_HUGEPAGE);
  static_cast<BlockHead*>(p)->mapped = bytes;
  return static_cast<BlockHead*>(p) + 1;
}

void* FactorMalloc(std::size_t size) {
  if (size > SIZE_MAX - sizeof(BlockHead)) return nullptr;
  const std::size_t bytes = size + sizeof(BlockHead);
  if (bytes >= kMappedBlock) return MappedBlock(bytes);
  auto* h = static_cast<BlockHead*>(std::malloc(bytes));
  if (h == nullptr) return nullptr;
  h->mapped = 0;
  return h + 1;
}

void* FactorCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > (SIZE_MAX - sizeof(BlockHead)) / size) return nullptr;
  // A fresh mapping is zero already.
  void* p = FactorMalloc(count * size);
  if (p != nullptr && (static_cast<BlockHead*>(p) - 1)->mapped == 0) std::memset(p, 0, count * size);
  return p;
}

void FactorFree(void* p) {
  if (p == nullptr) return;
  BlockHead* h = static_cast<BlockHead*>(p) - 1;
  if (h->mapped != 0) munmap(h, h->mapped);
  else std::free(h);
}

void* FactorRealloc(void* p, std::size_t size) {
  if (p == nullptr) return FactorMalloc(size);
  if (size > SIZE_MAX - sizeof(BlockHead)) return nullptr;
  const std::size_t bytes = size + sizeof(BlockHead);
  BlockHead* h = static_cast<BlockHead*>(p) - 1;
  if (h->mapped != 0) {
    void* q = mremap(h, h->mapped, bytes, MREMAP_MAYMOVE);
    if (q == MAP_FAILED) return nullptr;
    madvise(q, bytes, MADV_HUGEPAGE);
    static_cast<BlockHead*>(q)->mapped = bytes;
    return static_cast<BlockHead*>(q) + 1;
  }
  auto* q = static_cast<BlockHead*>(std::realloc(h, bytes));
  return q == nullptr ? nullptr : q + 1;
}

// Installed before main, so that no block the library holds comes from
// another allocator than the one that frees it.
const bool kFactorAllocator = [] {
  SuiteSparse_config.malloc_func = FactorMalloc;
  SuiteSparse_config.calloc_func = FactorCalloc;
  SuiteSparse_config.realloc_func = FactorRealloc;
  SuiteSparse_config.free_func = FactorFree;
  return true;
}();

// The supernodal factorization with access to its factor, for the pivots.
class SupernodalFactor : public Eigen::CholmodSupernodalLLT<SparseMatrix, Eigen::Upper> {
 public:
  SupernodalFactor() {
    SingleThreaded();
    cholmod().print = 0;  // a refused factorization is reported by us, not printed
    cholmod().quick_return_if_not_posdef = 1;
  }
  ~SupernodalFactor() { FreeSymbolic(); }
  const cholmod_factor* Factor() const { return m_cholmodFactor; }
  cholmod_factor* MutableFactor() const { return m_cholmodFactor; }
  cholmod_common& Common() const { return const_cast<SupernodalFactor*>(this)->cholmod(); }

  // The supernodal analysis, kept so that a factor changed in place (no
  // longer supernodal) can be factorized again without a new ordering.
  void KeepSymbolic() {
    FreeSymbolic();
    if (m_cholmodFactor != nullptr) symbolic_ = cholmod_copy_factor(m_cholmodFactor, &cholmod());
  }
  void RestoreSymbolic() {
    if (symbolic_ == nullptr || m_cholmodFactor == nullptr || m_cholmodFactor->is_super) return;
    cholmod_factor* fresh = cholmod_copy_factor(symbolic_, &cholmod());
    if (fresh == nullptr) return;
    cholmod_free_factor(&m_cholmodFactor, &cholmod());
    m_cholmodFactor = fresh;
  }

 private:
  void FreeSymbolic() {
    if (symbolic_ != nullptr) cholmod_free_factor(&symbolic_, &cholmod());
  }
  cholmod_factor* symbolic_ = nullptr;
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

// A packed, sorted compressed-column matrix over the given arrays (which
// must outlive it), in the factor's row order.
cholmod_sparse Columns(std::size_t rows, std::vector<int>& p, std::vector<int>& i, std::vector<double>& x) {
  cholmod_sparse S{};
  S.nrow = rows;
  S.ncol = p.size() - 1;
  S.nzmax = std::max<std::size_t>(1, i.size());
  i.resize(S.nzmax);
  x.resize(S.nzmax);
  S.p = p.data();
  S.i = i.data();
  S.x = x.data();
  S.stype = 0;
  S.itype = CHOLMOD_INT;
  S.xtype = CHOLMOD_REAL;
  S.dtype = CHOLMOD_DOUBLE;
  S.sorted = 1;
  S.packed = 1;
  return S;
}

}  // namespace

struct SparseCholesky::Impl {
  SupernodalFactor llt;
  std::vector<int> position;  // per row of the matrix: its row in the factor

  // The factor as a simplicial LDLᵀ one, which the changes in place need.
  cholmod_factor* Updatable() {
    cholmod_factor* L = llt.MutableFactor();
    if (L == nullptr) return nullptr;
    if ((L->is_super || L->is_ll) &&
        !cholmod_change_factor(CHOLMOD_REAL, false, false, true, true, L, &llt.Common()))
      return nullptr;
    if (position.size() != L->n) {
      position.assign(L->n, 0);
      const int* perm = static_cast<const int*>(L->Perm);
      for (std::size_t k = 0; k < L->n; ++k) position[static_cast<std::size_t>(perm ? perm[k] : static_cast<int>(k))] = static_cast<int>(k);
    }
    return L;
  }
};

SparseCholesky::SparseCholesky() : impl_(std::make_unique<Impl>()) {}
SparseCholesky::~SparseCholesky() = default;

void SparseCholesky::Analyze(const SparseMatrix& upper) {
  impl_->llt.analyzePattern(upper);
  impl_->llt.KeepSymbolic();
  impl_->position.clear();
}

bool SparseCholesky::Factorize(const SparseMatrix& upper, double ratio, int32_t& singularColumn) {
  singularColumn = -1;
  impl_->llt.RestoreSymbolic();
  impl_->llt.factorize(upper);
  const cholmod_factor* L = impl_->llt.Factor();
  if (L == nullptr) return false;
  const int* perm = static_cast<const int*>(L->Perm);
  auto original = [&](std::size_t k) { return perm != nullptr ? perm[k] : static_cast<int>(k); };
  if (impl_->llt.info() != Eigen::Success) {
    singularColumn = L->minor < L->n ? original(L->minor) : 0;
    return false;
  }
  return PivotsHold(upper, ratio, singularColumn);
}

bool SparseCholesky::PivotsHold(const SparseMatrix& upper, double ratio, int32_t& singularColumn) const {
  singularColumn = -1;
  const cholmod_factor* L = impl_->llt.Factor();
  if (L == nullptr) return false;
  const int* perm = static_cast<const int*>(L->Perm);
  auto original = [&](std::size_t k) { return perm != nullptr ? perm[k] : static_cast<int>(k); };
  // Pivot of column k is L(k,k)² (or D(k,k)); compare with the diagonal entry of A.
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

bool SparseCholesky::UpDown(bool update, const SparseMatrix& C) {
  cholmod_factor* L = impl_->Updatable();
  if (L == nullptr) return false;
  if (C.cols() == 0) return true;
  // The rows of C in the factor's order, each column sorted.
  std::vector<int> p(static_cast<std::size_t>(C.cols()) + 1, 0), i;
  std::vector<double> x;
  std::vector<std::pair<int, double>> column;
  for (int c = 0; c < C.outerSize(); ++c) {
    column.clear();
    for (SparseMatrix::InnerIterator it(C, c); it; ++it)
      column.emplace_back(impl_->position[static_cast<std::size_t>(it.row())], it.value());
    std::sort(column.begin(), column.end());
    for (const auto& [r, v] : column) {
      i.push_back(r);
      x.push_back(v);
    }
    p[static_cast<std::size_t>(c) + 1] = static_cast<int>(i.size());
  }
  cholmod_sparse S = Columns(L->n, p, i, x);
  return cholmod_updown(update, &S, L, &impl_->llt.Common()) != 0;
}

bool SparseCholesky::RowDelete(int k) {
  cholmod_factor* L = impl_->Updatable();
  if (L == nullptr) return false;
  return cholmod_rowdel(static_cast<std::size_t>(impl_->position[static_cast<std::size_t>(k)]), nullptr, L,
                        &impl_->llt.Common()) != 0;
}

bool SparseCholesky::RowAdd(int k, const Eigen::SparseVector<double>& column) {
  cholmod_factor* L = impl_->Updatable();
  if (L == nullptr) return false;
  std::vector<std::pair<int, double>> entries;
  for (Eigen::SparseVector<double>::InnerIterator it(column); it; ++it)
    entries.emplace_back(impl_->position[static_cast<std::size_t>(it.index())], it.value());
  std::sort(entries.begin(), entries.end());
  std::vector<int> p{0, static_cast<int>(entries.size())}, i;
  std::vector<double> x;
  for (const auto& [r, v] : entries) {
    i.push_back(r);
    x.push_back(v);
  }
  cholmod_sparse S = Columns(L->n, p, i, x);
  return cholmod_rowadd(static_cast<std::size_t>(impl_->position[static_cast<std::size_t>(k)]), &S, L,
                        &impl_->llt.Common()) != 0;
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
