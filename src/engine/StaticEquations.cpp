// The equations of an active set: which degrees of freedom are free, restrained
// (also for want of stiffness, as a free rotation with nothing to turn) or
// dependent, and the reduced matrices over them.
#include "engine/StaticEngine.h"

namespace zelk::engine::statics {

// Numbers the free DOFs 0, 1, 2 and so on in global order; -1 marks a restrained DOF and -2 a
// dependent one. Dependency is tested first and stiffness last, so autoRestrained flags just the
// DOFs that no support or probe holds.
void Engine::Classify(const SparseMatrix& Kg, System& s) {
  const std::size_t nd = 6 * nn;
  std::vector<double> diag(nd, 0);
  for (int c = 0; c < Kg.outerSize(); ++c)
    for (SparseMatrix::InnerIterator it(Kg, c); it; ++it)
      if (it.row() == c) diag[At(c)] = it.value();
  // Kept from the first call alone. OnLayout picks its rows from it, so a Classify must come
  // before.
  if (baseDiagonal.empty()) baseDiagonal = diag;
  s.eqOf.assign(nd, -1);
  s.autoRestrained.assign(nd, 0);
  s.n = 0;
  for (std::size_t g = 0; g < nd; ++g) {
    if (!m.dependent[g].empty()) {
      s.eqOf[g] = -2;
    } else if (Restrained(g, s.active) || (!s.probe.empty() && s.probe[g])) {
      s.eqOf[g] = -1;
    } else if (diag[g] == 0) {
      s.eqOf[g] = -1;
      s.autoRestrained[g] = 1;
    } else {
      s.eqOf[g] = s.n++;
    }
  }
}

// Kg must hold each pair in one triangle only: both mixed branches write to the free DOF's row of
// Kfr, and setFromTriplets sums duplicates.
void Engine::Reduce(const SparseMatrix& Kg, System& s, const std::vector<int32_t>& row, bool withFf) const {
  const std::size_t nd = 6 * nn;
  std::vector<Eigen::Triplet<double, int>> ff, fr;
  if (withFf) ff.reserve(At(Kg.nonZeros()));
  for (int c = 0; c < Kg.outerSize(); ++c)
    for (SparseMatrix::InnerIterator it(Kg, c); it; ++it) {
      const int r = static_cast<int>(it.row());
      const int er = s.eqOf[At(r)], ec = s.eqOf[At(c)];
      const int rr = row[At(r)], rc = row[At(c)];
      if (rr >= 0 && rc >= 0) {
        // A DOF may have a row yet no equation; it gets 1 on the diagonal and explicit zeros
        // beside it, which keep the pattern.
        if (withFf) ff.emplace_back(rr, rc, er >= 0 && ec >= 0 ? it.value() : (r == c ? 1.0 : 0.0));
      } else if (er >= 0 && ec == -1 && !s.autoRestrained[At(c)]) {
        fr.emplace_back(rr, c, it.value());
      } else if (ec >= 0 && er == -1 && !s.autoRestrained[At(r)] && r != c) {
        fr.emplace_back(rc, r, it.value());
      }
    }
  if (withFf) {
    s.Kff.resize(s.n, s.n);
    s.Kff.setFromTriplets(ff.begin(), ff.end());
  }
  s.Kfr.resize(s.n, static_cast<int>(nd));
  s.Kfr.setFromTriplets(fr.begin(), fr.end());
}

}  // namespace zelk::engine::statics
