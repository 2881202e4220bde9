// The run over the cases and the iterations of tension-only trusses and
// uplift supports: what a solve contradicts and the next active set.
#include "engine/StaticEngine.h"

namespace zelk::engine::statics {

std::vector<uint8_t> Engine::Key(const ActiveSet& a) const {
  std::vector<uint8_t> k = a.trussOn;
  k.insert(k.end(), a.released.begin(), a.released.end());
  return k;
}

std::vector<Violation> Engine::Violations(const CaseLoads& L, const CaseResult& out, const ActiveSet& act,
                                  bool uplift) const {
  const int32_t nt = static_cast<int32_t>(m.trusses.size());
  double scale = 0;
  for (double n : out.trussN) scale = std::max(scale, std::fabs(n));
  for (const Values6& r : out.reaction)
    for (int k = 0; k < 3; ++k) scale = std::max(scale, std::fabs(r[At(k)]));
  const double tolerance = StateTolerance * scale;
  std::vector<Violation> v;
  for (int32_t t = 0; t < nt; ++t) {
    const Truss& tr = m.trusses[At(t)];
    if (!tr.tensionOnly) continue;
    const Values6& uI = out.displacement[At(tr.nodeI)];
    const Values6& uJ = out.displacement[At(tr.nodeJ)];
    const double own = StateTolerance * TrussForceScale(tr, uI, uJ, L.trussStrain[At(t)]);
    if (act.trussOn[At(t)]) {
      if (out.trussN[At(t)] > own) v.push_back({out.trussN[At(t)], t});
    } else {
      double e = 0;
      for (int k = 0; k < 3; ++k) e += (uJ[At(k)] - uI[At(k)]) * tr.dir[At(k)];
      const double pull = tr.EA / tr.L * (e - L.trussStrain[At(t)] * tr.L);
      if (pull > own) v.push_back({pull, t});
    }
  }
  if (uplift) {
    for (std::size_t n = 0; n < nn; ++n) {
      const SupportKind k = m.nodes[n].support[2];
      if (k != SupportKind::UpliftFixed && k != SupportKind::UpliftSpring) continue;
      const int32_t index = nt + static_cast<int32_t>(n);
      if (!act.released[n]) {
        double R[6];
        for (int q = 0; q < 6; ++q) R[q] = out.reaction[n][At(q)];
        ToNodeAxes(n, R);
        const double pull = -act.upliftForce[n] - R[2];
        if (pull > std::max(tolerance, 1e-12 * (1 + std::fabs(act.upliftForce[n])))) v.push_back({pull, index});
      } else {
        double d[6];
        for (int q = 0; q < 6; ++q) d[q] = out.displacement[n][At(q)];
        ToNodeAxes(n, d);
        const double push = -d[2] * baseDiagonal[6 * n + 2];
        if (d[2] < 0 && push >= tolerance) v.push_back({push, index});
      }
    }
  }
  std::stable_sort(v.begin(), v.end(), [](const Violation& a, const Violation& b) { return a.size > b.size; });
  return v;
}

bool Engine::Step(const ActiveSet& act, const std::vector<Violation>& v, const std::vector<std::vector<uint8_t>>& seen,
          std::size_t& budget, ActiveSet& next) const {
  const std::size_t nt = m.trusses.size();
  auto apply = [&](std::size_t from, std::size_t to) {
    next = act;
    for (std::size_t k = from; k < to; ++k) {
      const std::size_t i = At(v[k].index);
      if (i < nt) next.trussOn[i] ^= 1;
      else next.released[i - nt] ^= 1;
    }
    return std::find(seen.begin(), seen.end(), Key(next)) == seen.end();
  };
  for (std::size_t k = std::min(budget, v.size());;) {
    if (apply(0, k)) return true;
    if (k == 1) break;
    k = std::max<std::size_t>(1, k / 2);
    budget = k;
  }
  for (std::size_t k = 1; k < v.size(); ++k)
    if (apply(k, k + 1)) return true;
  return false;
}

std::string Engine::NotConvergedNote(const std::vector<int32_t>& changes, const std::vector<Violation>& left) const {
  const std::size_t nt = m.trusses.size();
  std::vector<uint8_t> named(changes.size(), 0);
  for (std::size_t i = 0; i < changes.size(); ++i) named[i] = changes[i] > 1 ? 1 : 0;
  for (const Violation& v : left) named[At(v.index)] = 1;
  auto list = [&](std::size_t from, std::size_t to, const char* unit, auto number) {
    std::string text;
    int shown = 0, more = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (!named[i]) continue;
      if (shown == 20) {
        ++more;
        continue;
      }
      text += (shown++ ? ", " : "") + N(number(i - from));
    }
    if (more > 0) text += " ほか " + N(more) + unit;
    return text;
  };
  const std::string trusses = list(0, nt, " 本", [&](std::size_t t) { return m.trusses[t].number; });
  const std::string supports = list(nt, nt + nn, " 点", [&](std::size_t n) { return m.nodes[n].number; });
  std::string note = "引張材と浮上りの反復が収束しませんでした。";
  if (!trusses.empty()) note += "状態が変わり続けた引張材: " + trusses + "。";
  if (!supports.empty()) note += "状態が変わり続けた浮上り支点の節点: " + supports + "。";
  return note;
}

std::string Engine::ResistingSourceRefusal(const std::vector<std::pair<int32_t, int32_t>>& resisting,
                                           int32_t firstResisting) {
  const std::string tail = "ため、この解析ケースは計算しませんでした。";
  for (const auto& [number, status] : resisting) {
    if (status == CaseConverged) continue;
    return "浮上り抵抗力を与える解析ケース " + N(number) + " が" +
           (status == CaseNotConverged ? "未収束の" : "未計算の") + tail;
  }
  if (!resisting.empty()) return {};
  if (firstResisting != 0)
    return "浮上り抵抗力を与える解析ケース " + N(firstResisting) + "（浮き上り 1）がこの解析ケースより後にある" + tail +
           "解析ケースの順序を確認して下さい。";
  return "浮上り抵抗力を与える解析ケース（浮き上り 1）がない" + tail;
}

bool Engine::Run() {
  Elements();
  ActiveSet base;
  base.trussOn.assign(m.trusses.size(), 1);
  base.released.assign(nn, 0);
  base.upliftForce.assign(nn, 0);
  auto baseSys = std::make_unique<System>();
  baseSys->active = base;
  std::string why;
  SolveProgress(ProgressFactorizing);
  if (!Build(*baseSys, why)) {
    errors.push_back(why);
    return false;
  }
  res.equations = baseSys->n;
  res.upperNonZeros = baseSys->Kff.nonZeros();
  res.factorNonZeros = baseSys->chol.FactorNonZeros();
  baseSys->Kff.makeCompressed();
  res.digest = StiffnessDigestOf(baseSys->Kff);
  res.equation.assign(nn, {});
  for (std::size_t g = 0; g < 6 * nn; ++g) {
    const int32_t e = baseSys->eqOf[g];
    res.equation[g / 6][g % 6] = e >= 0 ? e + 1 : (e == -2 ? -1 : 0);
    if (baseSys->autoRestrained[g])
      res.notes.push_back("節点 " + N(m.nodes[g / 6].number) + " の " + DofNames[g % 6] +
                          " は剛性がないため拘束しました。");
  }
  baseHeld = baseSys->held;
  for (const HeldDirection& h : baseHeld) res.notes.push_back(HeldDirectionName(m, h) + "は剛性がないため拘束しました。");
  TorqueNotes();
  upliftResist.assign(nn, 0);
  bool anyTensionOnly = false;
  for (const Truss& t : m.trusses) anyTensionOnly = anyTensionOnly || t.tensionOnly;
  System* other = nullptr;
  // Each case starts from the active set its predecessor ended with: cases
  // in a row differ little, and most of their iterations are saved.
  ActiveSet carried = base;
  // The uplift supports start as the last case with the same uplift
  // analysis left them (else as the last with either): a case without
  // uplift analysis holds them all and one with the other analysis
  // releases others, and starting from either, a row of supports that
  // lifts is found again one support a solve.
  std::map<int32_t, std::vector<uint8_t>> releasedBy;
  std::vector<uint8_t> releasedLast;
  // The cases that give the supports their resisting force (option 1),
  // with their outcome so far, and the first of them in the case order: a
  // case with the resisting force takes it from every such case before it,
  // and from nothing else.
  std::vector<std::pair<int32_t, int32_t>> resisting;
  int32_t firstResisting = 0;
  for (const AnalysisCase& c : m.cases)
    if (c.upliftOption == 1) {
      firstResisting = c.number;
      break;
    }
  // A case done stays where it is while later ones are added: another
  // thread may be writing it out meanwhile.
  res.cases.reserve(m.cases.size());
  for (const AnalysisCase& c : m.cases) {
    CaseResult out;
    out.number = c.number;
    const int ordinal = static_cast<int>(res.cases.size()) + 1;
    const CaseLoads L = Gather(c);
    const bool uplift = c.upliftOption == 2 || c.upliftOption == 3;
    ActiveSet start = base;
    start.trussOn = carried.trussOn;
    if (uplift) {
      if (auto same = releasedBy.find(c.upliftOption); same != releasedBy.end()) start.released = same->second;
      else if (!releasedLast.empty()) start.released = releasedLast;
      for (std::size_t n = 0; n < nn; ++n)
        start.upliftForce[n] = c.upliftOption == 2 ? std::max(0.0, upliftResist[n]) : 0;
    }
    const bool iterate = anyTensionOnly || uplift;
    ActiveSet act = start;
    const std::string source = c.upliftOption == 2 ? ResistingSourceRefusal(resisting, firstResisting) : "";
    // Iterates from `act`; `act` is then the set the next case starts from.
    const auto iterations = [&](CaseResult& out) {
      out.status = CaseNotConverged;
      ActiveSet solved = act;
      std::vector<std::vector<uint8_t>> seen;  // the sets solved in this case
      std::vector<int32_t> changes(m.trusses.size() + nn, 0);
      std::vector<Violation> left;
      std::size_t budget = m.trusses.size() + nn;
      const System* last = nullptr;  // the system of the last solve
      for (int32_t it = 0; it < std::max(1, m.iterationLimit); ++it) {
        SolveProgress(ProgressOfCase(ordinal, static_cast<int>(m.cases.size()), it + 1));
        System* s = baseSys.get();
        if (!act.SameStiffness(base)) {
          if (other == nullptr || !other->active.SameStiffness(act)) {
            bool updated = false;
            other = IterationSystem(act, why, updated);
            if (other == nullptr) {
              out.notes.push_back(why);
              out.status = CaseNotComputed;
              break;
            }
            ++(updated ? out.updates : out.factorizations);
          }
          other->active.upliftForce = act.upliftForce;
          s = other;
        }
        if (!SolveCase(L, *s, out)) break;
        last = s;
        solved = act;
        if (!iterate) {
          out.status = CaseConverged;
          break;
        }
        seen.push_back(Key(act));
        left = Violations(L, out, act, uplift);
        if (left.empty()) {
          out.status = CaseConverged;
          break;
        }
        ActiveSet next;
        if (!Step(act, left, seen, budget, next)) break;
        for (std::size_t k = 0; k < m.trusses.size(); ++k) changes[k] += next.trussOn[k] != act.trussOn[k] ? 1 : 0;
        for (std::size_t n = 0; n < nn; ++n)
          changes[m.trusses.size() + n] += next.released[n] != act.released[n] ? 1 : 0;
        act = next;
      }
      if (out.status == CaseNotConverged && iterate) out.notes.push_back(NotConvergedNote(changes, left));
      // What the active set of the results left without stiffness beyond
      // the base's (braces gone slack, supports let go) was held for them.
      if (last != nullptr && out.status != CaseNotComputed)
        for (std::size_t h = baseHeld.size(); h < last->held.size(); ++h)
          out.notes.push_back(HeldDirectionName(m, last->held[h]) + "は剛性がないため拘束しました。");
      out.trussActive = solved.trussOn;
      out.released = solved.released;
      // A result out of all proportion to the model is no result (a set
      // carried over from the case before is then tried from the start),
      // and neither is one of forces that a stiffness factor makes.
      if (out.status != CaseNotComputed && Finite(out)) {
        std::string note = OutOfProportion(out);
        if (note.empty() && last != nullptr) note = FactorMade(*last, out);
        if (!note.empty()) {
          out.status = CaseNotComputed;
          out.notes.push_back(note);
        }
      }
    };
    if (!source.empty()) {
      out.status = CaseNotComputed;
      out.notes.push_back(source);
    } else {
      iterations(out);
    }
    // A set carried over that leaves a mechanism (or a load without
    // stiffness) says nothing of the case itself: it runs again as the
    // first case does, from every truss acting and every support held. So
    // does a case that stops before it settles: the results of its last
    // solve are then its own, whichever case came before it.
    if (source.empty() && out.status != CaseConverged && !start.SameStiffness(base)) {
      out = CaseResult{};
      out.number = c.number;
      act = base;
      act.upliftForce = start.upliftForce;
      iterations(out);
    }
    if (out.status != CaseNotComputed) {
      carried = act;
      if (uplift) releasedBy[c.upliftOption] = releasedLast = act.released;
    }
    // Released trusses carry nothing: their force stays 0. Only a case that
    // settled resists: one refused for results out of all proportion still
    // holds its supports here, and one that did not settle holds them as its
    // last solve left them; a later case with the resisting force is refused
    // naming it (ResistingSourceRefusal) rather than run on either.
    if (c.upliftOption == 1) resisting.emplace_back(c.number, out.status);
    if (c.upliftOption == 1 && out.status == CaseConverged) {
      for (std::size_t n = 0; n < nn; ++n) {
        const SupportKind k = m.nodes[n].support[2];
        if (k != SupportKind::UpliftFixed && k != SupportKind::UpliftSpring) continue;
        if (out.reaction.size() != nn) continue;
        double R[6];
        for (int q = 0; q < 6; ++q) R[q] = out.reaction[n][At(q)];
        ToNodeAxes(n, R);
        upliftResist[n] += R[2];
      }
    }
    if (out.status == CaseNotComputed) Zeroes(out);
    if (!Finite(out))
      errors.push_back("解析ケース " + N(c.number) +
                       " の結果が数値の範囲を超えました（荷重、剛性、座標の値を確認して下さい）。");
    res.cases.push_back(std::move(out));
    if (caseDone) caseDone(res.cases.size() - 1);
  }
  // Results that are not numbers are never written as results.
  return errors.empty();
}

}  // namespace zelk::engine::statics

namespace zelk::engine {

bool StaticAnalysisRun(const AnalysisModel& model, StaticResults& results, std::vector<std::string>& errors,
                       const StaticAnalysisOptions& options) {
  results = StaticResults{};
  errors.clear();
  statics::Engine e(model, results, errors);
  if (options.updateLimit >= 0) e.updateLimit = options.updateLimit;
  e.memberThreads = options.memberThreads;
  e.caseDone = options.caseDone;
  return e.Run();
}

}  // namespace zelk::engine
