// The factorization of a system and the iterations' shared layout, whose
// factor changes in place by low-rank updates from one active set to the next.
#include "engine/StaticEngine.h"

namespace zelk::engine::statics {

// Needs Kff and eqOf filled. A system without equations counts as solved and never reaches the
// solver; a failed pivot is reported as the DOF behind it.
bool Engine::Factor(System& s, std::string& why, std::size_t* failed) {
  const std::size_t nd = 6 * nn;
  if (s.n == 0) {
    s.ok = true;
    return true;
  }
  const auto t1 = Clock::now();
  s.chol.Analyze(s.Kff);
  res.analyzeSeconds += Since(t1);
  ++res.orderings;
  const auto t2 = Clock::now();
  int32_t col = -1;
  const bool ok = s.chol.Factorize(s.Kff, PivotRatio, col);
  res.factorizeSeconds += Since(t2);
  ++res.factorizations;
  if (!ok) {
    std::size_t g = 0;
    // eqOf leads from DOF to equation, so the failing column is traced back by search.
    for (std::size_t k = 0; k < nd; ++k)
      if (s.eqOf[k] == col) g = k;
    why = MechanismMessage(m, g);
    if (failed != nullptr) *failed = g;
    return false;
  }
  s.ok = true;
  return true;
}

// Tries the shared layout first and builds a separate system only when that gives none. The engine
// owns the result: a later fallback destroys the previous rebuilt system, and a later call
// revalues the layout's, so callers must not keep the pointer across calls.
System* Engine::IterationSystem(const ActiveSet& act, std::string& why, bool& updated) {
  if (System* s = OnLayout(act, updated)) return s;
  updated = false;
  rebuilt = std::make_unique<System>();
  rebuilt->active = act;
  if (!Build(*rebuilt, why, true)) {
    rebuilt.reset();
    return nullptr;
  }
  return rebuilt.get();
}

bool Engine::Held(const IterationLayout& L, int32_t row, const ActiveSet& act) const {
  return Restrained(At(L.dofOf[At(row)]), act);
}

// Done once per layout. Splits the stiffness into values common to all active sets and the terms
// that LayoutValues switches on. Kff's pattern has to cover those terms too, since they are stored
// as positions in its value array.
void Engine::LayoutAssemble(IterationLayout& L) {
  const std::size_t nd = 6 * nn;
  System& s = L.sys;
  ActiveSet none;
  none.trussOn.assign(m.trusses.size(), 1);
  // Tension-only trusses are off and every node is released, so neither they nor the uplift
  // springs enter fixedValues, where LayoutValues would count them twice.
  for (std::size_t t = 0; t < m.trusses.size(); ++t) none.trussOn[t] = m.trusses[t].tensionOnly ? 0 : 1;
  none.released.assign(nn, 1);
  none.upliftForce.assign(nn, 0);
  const SparseMatrix Kg = GlobalStiffness(none, true, baseHeld);
  std::vector<Eigen::Triplet<double, int>> trip;
  trip.reserve(At(Kg.nonZeros()));
  for (int c = 0; c < Kg.outerSize(); ++c)
    for (SparseMatrix::InnerIterator it(Kg, c); it; ++it) {
      const int rr = L.row[At(it.row())], rc = L.row[At(c)];
      if (rr >= 0 && rc >= 0) trip.emplace_back(rr, rc, it.value());
    }
  s.Kff.resize(L.n, L.n);
  s.Kff.setFromTriplets(trip.begin(), trip.end());
  s.Kff.makeCompressed();
  const int* outer = s.Kff.outerIndexPtr();
  const int* inner = s.Kff.innerIndexPtr();
  L.fixedValues.assign(s.Kff.valuePtr(), s.Kff.valuePtr() + s.Kff.nonZeros());
  // Binary search among the sorted rows of column c. If the column starts at 4 and holds rows 1, 3
  // and 7, row 3 gives 5 and row 2 gives -1.
  auto place = [&](int r, int c) -> int64_t {
    const int* at = std::lower_bound(inner + outer[c], inner + outer[c + 1], r);
    return at != inner + outer[c + 1] && *at == r ? at - inner : -1;
  };
  L.dofOf.assign(At(L.n), 0);
  for (std::size_t g = 0; g < nd; ++g)
    if (L.row[g] >= 0) L.dofOf[At(L.row[g])] = static_cast<int32_t>(g);
  L.diagonalAt.assign(At(L.n), 0);
  for (int r = 0; r < L.n; ++r) L.diagonalAt[At(r)] = place(r, r);
  L.truss.assign(m.trusses.size(), {});
  std::vector<double> K;
  for (std::size_t t = 0; t < m.trusses.size(); ++t) {
    const Truss& tr = m.trusses[t];
    if (!tr.tensionOnly) continue;
    TrussTerms& terms = L.truss[t];
    trip.clear();
    TrussMatrix(tr, K);
    AddBlock({tr.nodeI, tr.nodeJ}, K, trip);
    for (const auto& e : trip) {
      const int rr = L.row[At(e.row())], rc = L.row[At(e.col())];
      if (rr >= 0 && rc >= 0) terms.values.emplace_back(place(rr, rc), e.value());
    }
    // K = (EA/L)·v·vᵀ with v = (−dir at I, dir at J), in node axes and on
    // the masters of dependent DOFs as AddBlock puts it.
    double v[12] = {};
    for (int k = 0; k < 3; ++k) {
      v[k] = -tr.dir[At(k)];
      v[6 + k] = tr.dir[At(k)];
    }
    ToNodeAxes(At(tr.nodeI), v);
    ToNodeAxes(At(tr.nodeJ), v + 6);
    std::map<int32_t, double> onRows;
    const double root = std::sqrt(tr.EA / tr.L);
    for (int a = 0; a < 12; ++a) {
      if (v[a] == 0) continue;
      const std::size_t g = At(6 * (a < 6 ? tr.nodeI : tr.nodeJ) + a % 6);
      // An independent DOF acts as its own master with coefficient 1, so both cases share one
      // loop; the map sums contributions that meet on one row.
      const DofTerm self{static_cast<int32_t>(g), 1.0};
      const std::vector<DofTerm>& terms2 = m.dependent[g];
      for (const DofTerm& d : terms2.empty() ? std::vector<DofTerm>{self} : terms2)
        if (L.row[At(d.dof)] >= 0) onRows[L.row[At(d.dof)]] += root * d.coef * v[a];
    }
    terms.vector.assign(onRows.begin(), onRows.end());
  }
  L.upliftRows.clear();
  L.springRows.clear();
  for (int r = 0; r < L.n; ++r) {
    const std::size_t g = At(L.dofOf[At(r)]);
    const SupportKind k = m.nodes[g / 6].support[g % 6];
    if (k == SupportKind::UpliftFixed) L.upliftRows.push_back(r);
    // A spring of zero stiffness changes no value, so it is left out and costs nothing in
    // ChangeSize.
    if (k == SupportKind::UpliftSpring && m.nodes[g / 6].value[g % 6] != 0) L.springRows.push_back(r);
  }
  // Column r of the upper triangle ends at the diagonal; the rest of row r lies in later columns.
  // For uplift row 2 coupled to 5, this records column 5 and the value's position, so UpdateFactor
  // needn't search.
  L.rightOf.assign(At(L.n), {});
  std::vector<uint8_t> isUplift(At(L.n), 0);
  for (int32_t r : L.upliftRows) isUplift[At(r)] = 1;
  for (int c = 0; c < L.n; ++c)
    for (int p = outer[c]; p < outer[c + 1]; ++p)
      if (inner[p] < c && isUplift[At(inner[p])]) L.rightOf[At(inner[p])].emplace_back(c, p);
  L.assembled = true;
}

// Rewrites Kff for an active set from fixedValues, so no rounding builds up from one set to the
// next. Returns false if a free DOF has lost its stiffness, as its row can't be dropped here; the
// factor and factorActive still match each other then.
bool Engine::LayoutValues(IterationLayout& L, const ActiveSet& act) {
  System& s = L.sys;
  double* x = s.Kff.valuePtr();
  std::copy(L.fixedValues.begin(), L.fixedValues.end(), x);
  for (std::size_t t = 0; t < m.trusses.size(); ++t)
    if (act.trussOn[t])
      for (const auto& [at, v] : L.truss[t].values) x[at] += v;
  for (int32_t r : L.springRows) {
    const std::size_t g = At(L.dofOf[At(r)]);
    if (!act.released[g / 6]) x[L.diagonalAt[At(r)]] += m.nodes[g / 6].value[g % 6];
  }
  // The equations as Classify gives them.
  const std::size_t nd = 6 * nn;
  s.eqOf.assign(nd, -1);
  s.autoRestrained.assign(nd, 0);
  for (std::size_t g = 0; g < nd; ++g) {
    const int32_t r = L.row[g];
    if (!m.dependent[g].empty()) {
      s.eqOf[g] = -2;
    } else if (Restrained(g, act)) {
      s.eqOf[g] = -1;
    } else if (r < 0) {
      s.autoRestrained[g] = 1;
    } else if (x[L.diagonalAt[At(r)]] == 0) {
      return false;
    } else {
      s.eqOf[g] = r;
    }
  }
  // Held DOFs: a unit diagonal coupled to nothing.
  const int* outer = s.Kff.outerIndexPtr();
  const int* inner = s.Kff.innerIndexPtr();
  // Must follow the truss and spring terms, which would otherwise spoil the unit rows. Entries are
  // set to zero but stay stored, as the analysis and all recorded positions rely on the pattern.
  std::vector<uint8_t> held(At(L.n), 0);
  for (int32_t r : L.upliftRows) held[At(r)] = Held(L, r, act) ? 1 : 0;
  for (int c = 0; c < L.n; ++c)
    for (int p = outer[c]; p < outer[c + 1]; ++p)
      if (held[At(c)] || held[At(inner[p])]) x[p] = inner[p] == c ? 1.0 : 0.0;
  s.n = L.n;
  s.active = act;
  s.held = baseHeld;
  // Only Kff was revalued, so Kfr still belongs to an earlier set.
  s.kfrStale = true;
  return true;
}

// Weighs the update: 1 for each truss or spring switched, 2 for each uplift row held or freed. Two
// trusses and one support make 4, which OnLayout compares with updateLimit.
int64_t Engine::ChangeSize(const IterationLayout& L, const ActiveSet& from, const ActiveSet& to) const {
  int64_t n = 0;
  for (std::size_t t = 0; t < m.trusses.size(); ++t) n += from.trussOn[t] != to.trussOn[t] ? 1 : 0;
  for (int32_t r : L.upliftRows) n += Held(L, r, from) != Held(L, r, to) ? 2 : 0;
  for (int32_t r : L.springRows) {
    const std::size_t node = At(L.dofOf[At(r)]) / 6;
    n += from.released[node] != to.released[node] ? 1 : 0;
  }
  return n;
}

// Expects the factor to match `from` and Kff to hold the target's values already. Newly held rows
// are deleted first, then come the low-rank changes, then the freed rows. A false return may leave
// the factor half changed, so it must be computed anew.
bool Engine::UpdateFactor(IterationLayout& L, const ActiveSet& from) {
  System& s = L.sys;
  const ActiveSet& to = s.active;
  std::vector<uint8_t> heldNow(At(L.n), 0), pending(At(L.n), 0);
  std::vector<int32_t> adds;
  for (int32_t r : L.upliftRows) {
    const bool was = Held(L, r, from), will = Held(L, r, to);
    // Rows held before or after stay out of the truss vectors: a held row is coupled to nothing,
    // and a freed one receives its complete column from Kff below.
    heldNow[At(r)] = was || will;
    if (will && !was && !s.chol.RowDelete(r)) return false;
    if (was && !will) {
      adds.push_back(r);
      pending[At(r)] = 1;
    }
  }
  std::vector<Eigen::Triplet<double, int>> up, down;
  int upColumns = 0, downColumns = 0;
  for (std::size_t t = 0; t < m.trusses.size(); ++t) {
    if (from.trussOn[t] == to.trussOn[t]) continue;
    auto& trip = to.trussOn[t] ? up : down;
    int& column = to.trussOn[t] ? upColumns : downColumns;
    for (const auto& [r, v] : L.truss[t].vector)
      if (!heldNow[At(r)]) trip.emplace_back(r, column, v);
    ++column;
  }
  for (int32_t r : L.springRows) {
    const std::size_t g = At(L.dofOf[At(r)]);
    if (from.released[g / 6] == to.released[g / 6]) continue;
    // A spring is a rank-one change on its diagonal: stiffness 9 enters as a column with the
    // single entry 3.
    const bool on = !to.released[g / 6];
    (on ? up : down).emplace_back(r, on ? upColumns++ : downColumns++, std::sqrt(m.nodes[g / 6].value[g % 6]));
  }
  // Stiffness added before any taken away, so that no step passes through
  // a matrix less stiff than the target.
  for (const bool add : {true, false}) {
    SparseMatrix C(L.n, add ? upColumns : downColumns);
    const auto& trip = add ? up : down;
    C.setFromTriplets(trip.begin(), trip.end());
    if (C.cols() > 0 && !s.chol.UpDown(add, C)) return false;
  }
  const int* outer = s.Kff.outerIndexPtr();
  const int* inner = s.Kff.innerIndexPtr();
  const double* x = s.Kff.valuePtr();
  for (int32_t r : adds) {
    // A coupling between two freed rows enters once, with the later one. For rows 2 and 5, adding
    // 2 skips their shared entry because 5 is pending; adding 5 then includes it.
    pending[At(r)] = 0;
    Eigen::SparseVector<double> column(L.n);
    for (int p = outer[r]; p < outer[r + 1]; ++p)
      if (!pending[At(inner[p])]) column.coeffRef(inner[p]) = x[p];
    for (const auto& [c, p] : L.rightOf[At(r)])
      if (!pending[At(c)]) column.coeffRef(c) = x[p];
    if (!s.chol.RowAdd(r, column)) return false;
  }
  int32_t col = -1;
  // Applies the same pivot ratio as a full factorization; on false, OnLayout factorizes afresh.
  return s.chol.PivotsHold(s.Kff, PivotRatio, col);
}

// Revalues the layout, then updates its factor if the change is small enough, or else factorizes.
// Null means no rows, a set that doesn't fit or a failed factorization, and sends IterationSystem
// to a full build.
System* Engine::OnLayout(const ActiveSet& act, bool& updated) {
  updated = false;
  const std::size_t nd = 6 * nn;
  const auto t0 = Clock::now();
  if (!layout) {
    layout = std::make_unique<IterationLayout>();
    layout->row.assign(nd, -1);
    // The base's equations and the DOFs uplift supports hold in it.
    for (std::size_t g = 0; g < nd; ++g)
      if (m.dependent[g].empty() && m.nodes[g / 6].support[g % 6] != SupportKind::Fixed && baseDiagonal[g] != 0)
        layout->row[g] = layout->n++;
  }
  IterationLayout& L = *layout;
  System& s = L.sys;
  if (L.n == 0) return nullptr;
  if (!L.assembled) LayoutAssemble(L);
  const bool fits = LayoutValues(L, act);
  res.assembleSeconds += Since(t0);
  if (!fits) return nullptr;
  // One ordering serves every set, because LayoutValues changes values and never the pattern.
  if (!L.analysed) {
    const auto t1 = Clock::now();
    s.chol.Analyze(s.Kff);
    res.analyzeSeconds += Since(t1);
    ++res.orderings;
    L.analysed = true;
  }
  if (L.factored && ChangeSize(L, L.factorActive, act) <= updateLimit) {
    const auto t1 = Clock::now();
    const bool ok = UpdateFactor(L, L.factorActive);
    res.updateSeconds += Since(t1);
    if (ok) {
      ++res.updates;
      L.factorActive = act;
      updated = true;
      s.ok = true;
      return &s;
    }
  }
  // Cleared before the attempt, so that after a failure the next call won't update from an
  // unusable factor.
  L.factored = false;
  const auto t2 = Clock::now();
  int32_t col = -1;
  const bool ok = s.chol.Factorize(s.Kff, PivotRatio, col);
  res.factorizeSeconds += Since(t2);
  ++res.factorizations;
  if (!ok) return nullptr;
  L.factored = true;
  L.factorActive = act;
  s.ok = true;
  return &s;
}

}  // namespace zelk::engine::statics
