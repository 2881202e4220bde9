// One case's loads gathered and solved, and the results recovered from its
// displacements: member end forces and sections, reactions, equilibrium.
#include "engine/StaticEngine.h"

namespace zelk::engine::statics {

Engine::CaseLoads Engine::Gather(const AnalysisCase& c) const {
  CaseLoads L;
  L.nodal.assign(6 * nn, 0);
  L.trussStrain.assign(m.trusses.size(), 0);
  L.prescribed.assign(6 * nn, 0);
  for (const auto& [d, factor] : c.terms) {
    const LoadDefinition& def = m.definitions[At(d)];
    for (const NodalLoad& l : def.nodal)
      for (int k = 0; k < 6; ++k) L.nodal[At(6 * l.node + k)] += factor * l.value[At(k)];
    for (const MemberLoad& ml : def.member) {
      MemberCaseLoad& t = L.members[ml.member];
      const bool twists = TakesTorsion(At(ml.member));
      for (LoadPiece p : ml.pieces) {
        for (int k = 0; k < 3; ++k) {
          p.v1[At(k)] *= factor;
          p.v2[At(k)] *= factor;
        }
        const bool moment = p.kind == LoadPiece::DistMoment || p.kind == LoadPiece::PointMoment;
        if (moment && !twists && (p.v1[0] != 0 || p.v2[0] != 0)) TorqueToNodes(At(ml.member), p, L.nodal);
        t.pieces.push_back(p);
      }
      t.temperature.strain += factor * ml.temperature.strain;
      t.temperature.curvatureXY += factor * ml.temperature.curvatureXY;
      t.temperature.curvatureXZ += factor * ml.temperature.curvatureXZ;
    }
    for (CmqLoad cl : def.cmq) {
      for (double& v : cl.end) v *= factor;
      cl.Moy *= factor;
      cl.Moz *= factor;
      L.members[cl.member].cmq.push_back(cl);
    }
    for (const auto& [t, strain] : def.trussStrain) L.trussStrain[At(t)] += factor * strain;
    if (def.forcedDisplacement)
      for (std::size_t g = 0; g < 6 * nn; ++g)
        if (m.nodes[g / 6].support[g % 6] == SupportKind::Fixed) L.prescribed[g] += factor * m.nodes[g / 6].value[g % 6];
  }
  return L;
}

Vec12 Engine::MemberFixedEnd(std::size_t i, const MemberCaseLoad* load) const {
  if (load == nullptr) return Vec12{};
  Vec12 f0 = MemberLoadTerms(m, static_cast<int32_t>(i), chainOf[i] >= 0 ? &chains[At(chainOf[i])] : nullptr,
                             &load->pieces, &load->temperature);
  const Vec12 given = CmqClamped(*load);
  if (!load->cmq.empty()) {
    const Vec12 released = ClampedTermsReleased(m.members[i], given);
    for (int k = 0; k < 12; ++k) f0[At(k)] += released[At(k)];
  }
  return f0;
}

Vec12 Engine::CmqClamped(const MemberCaseLoad& load) {
  Vec12 sum{};
  for (const CmqLoad& c : load.cmq)
    for (int k = 0; k < 12; ++k) sum[At(k)] += c.end[At(k)];
  return sum;
}

bool Engine::SolveCase(const CaseLoads& L, System& s, CaseResult& out) {
  const std::size_t nd = 6 * nn;
  // Loads in node axes: nodal loads minus fixed-end forces.
  std::vector<double> P(nd, 0);
  for (std::size_t g = 0; g < nd; ++g) P[g] = L.nodal[g];
  // The forces that meet at each node, each taken whole (the size of its
  // translation or rotation part, on each DOF of that part): what a load
  // left along a direction without stiffness is judged against, so that the
  // round-off of forces turned through members' axes is told from a load.
  std::vector<double> meeting(nd, 0);
  const auto meet = [&](std::size_t node, int first, double x, double y, double z) {
    const double size = std::sqrt(x * x + y * y + z * z);
    for (int a = 0; a < 3; ++a) meeting[6 * node + At(first + a)] += size;
  };
  for (std::size_t n = 0; n < nn; ++n)
    for (int first : {0, 3})
      meet(n, first, L.nodal[6 * n + At(first)], L.nodal[6 * n + At(first + 1)], L.nodal[6 * n + At(first + 2)]);
  std::vector<Vec12> f0(m.members.size());
  for (const auto& [i, load] : L.members) {
    f0[At(i)] = MemberFixedEnd(At(i), &load);
    const Vec12 g = ToGlobalAxes(m.members[At(i)].axes, f0[At(i)]);
    const FrameMember& f = m.members[At(i)];
    for (int k = 0; k < 6; ++k) {
      P[At(6 * f.nodeI + k)] -= g[At(k)];
      P[At(6 * f.nodeJ + k)] -= g[At(6 + k)];
    }
    for (int first : {0, 3}) {
      meet(At(f.nodeI), first, g[At(first)], g[At(first + 1)], g[At(first + 2)]);
      meet(At(f.nodeJ), first, g[At(6 + first)], g[At(7 + first)], g[At(8 + first)]);
    }
  }
  for (std::size_t t = 0; t < m.trusses.size(); ++t) {
    if (L.trussStrain[t] == 0 || !s.active.trussOn[t]) continue;
    const Truss& tr = m.trusses[t];
    const double N0 = tr.EA * L.trussStrain[t];  // compression of the held truss
    for (int k = 0; k < 3; ++k) {
      P[At(6 * tr.nodeI + k)] -= N0 * tr.dir[At(k)];
      P[At(6 * tr.nodeJ + k)] += N0 * tr.dir[At(k)];
    }
    meet(At(tr.nodeI), 0, N0, 0, 0);
    meet(At(tr.nodeJ), 0, N0, 0, 0);
  }
  const std::vector<double>& Papplied = L.nodal;  // what the nodes carry as loads
  for (std::size_t n = 0; n < nn; ++n) ToNodeAxes(n, &P[6 * n]);
  for (std::size_t n = 0; n < nn; ++n)
    if (s.active.released[n]) {
      P[6 * n + 2] -= s.active.upliftForce[n];
      meet(n, 0, s.active.upliftForce[n], 0, 0);
    }
  // Loads on dependent DOFs act on their masters.
  std::vector<double> F = P;
  for (std::size_t g = 0; g < nd; ++g) {
    if (m.dependent[g].empty()) continue;
    for (const DofTerm& t : m.dependent[g]) {
      F[At(t.dof)] += t.coef * F[g];
      meeting[At(t.dof)] += std::fabs(t.coef) * meeting[g];
    }
    F[g] = 0;
  }
  for (std::size_t g = 0; g < nd; ++g) {
    if (s.autoRestrained[g] && std::fabs(F[g]) > HeldLoadShare * meeting[g]) {
      out.status = CaseNotComputed;
      out.notes.push_back("剛性のない自由度に荷重があります（節点 " + N(m.nodes[g / 6].number) + " の " +
                          DofNames[g % 6] + "）。");
      return false;
    }
  }
  for (const HeldDirection& h : s.held) {
    double size = 0;
    for (const DofTerm& t : h.Terms()) size = std::max(size, meeting[At(t.dof)]);
    // The loads across it come turned through the axes of members: only
    // a part beyond their share of the forces meeting there is a load
    // along it.
    if (std::fabs(Along(h, F.data())) > HeldLoadShare * size) {
      out.status = CaseNotComputed;
      out.notes.push_back("剛性のない方向に荷重があります（" + HeldDirectionName(m, h) + "）。");
      return false;
    }
  }
  Eigen::VectorXd b = Eigen::VectorXd::Zero(s.n), ufix = Eigen::VectorXd::Zero(static_cast<int>(nd));
  for (std::size_t g = 0; g < nd; ++g) {
    if (s.eqOf[g] >= 0) b[s.eqOf[g]] = F[g];
    if (s.eqOf[g] == -1 && !s.autoRestrained[g]) ufix[static_cast<int>(g)] = L.prescribed[g];
  }
  const auto t0 = Clock::now();
  if (ufix.squaredNorm() > 0) {
    if (s.kfrStale) {
      // Only forced displacements need the coupling to the supports.
      Reduce(GlobalStiffness(s.active, false, s.held), s, layout->row, false);
      s.kfrStale = false;
    }
    b -= s.Kfr * ufix;
  }
  Eigen::VectorXd x = s.n > 0 ? s.chol.Solve(b) : Eigen::VectorXd();
  res.solveSeconds += Since(t0);
  ++out.solves;
  std::vector<double> u(nd, 0);
  for (std::size_t g = 0; g < nd; ++g) {
    if (s.eqOf[g] >= 0) u[g] = x[s.eqOf[g]];
    else if (s.eqOf[g] == -1) u[g] = ufix[static_cast<int>(g)];
  }
  HeldAndDependent(s, u);
  std::vector<double> uNode = u;  // node axes
  for (std::size_t n = 0; n < nn; ++n) ToGlobal(n, &u[6 * n]);
  out.displacement.assign(nn, {});
  for (std::size_t n = 0; n < nn; ++n)
    for (int k = 0; k < 6; ++k) out.displacement[n][At(k)] = u[6 * n + At(k)];

  // Element end forces; Σ of the forces the nodes exert on the elements.
  std::vector<double> r(nd, 0);
  out.memberEnd.assign(m.members.size(), {});
  out.memberMiddle.assign(m.members.size(), {});
  out.recordCount.assign(m.members.size(), 0);
  out.records.clear();
  // One record per stress point and one at end J, in member order: each
  // member's records have their place before any is made.
  std::vector<std::size_t> recordAt(m.members.size() + 1, 0);
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    recordAt[i + 1] = recordAt[i] + (f.stressPoints.empty() ? 0 : f.stressPoints.size() + 1);
  }
  // Tens of megabytes a case for the largest models, made anew for every
  // case: in large pages, each page is made once for 512 small ones.
  platform::LargePagesReserve(out.records, recordAt.back());
  out.records.resize(recordAt.back());
  out.springReaction.assign(m.springs.size(), {});
  springResultant.assign(m.members.size(), {});
  // Each member's forces depend on its own displacements only: the members
  // are shared out among threads (the largest models hold tens of
  // thousands, with records at their stress points), and what they give
  // the nodes is summed afterwards in member order, as one thread would.
  std::vector<Vec12> toNodes(m.members.size());
  const auto members = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const FrameMember& f = m.members[i];
      Vec12 dg{};
      for (int k = 0; k < 6; ++k) {
        dg[At(k)] = u[At(6 * f.nodeI + k)];
        dg[At(6 + k)] = u[At(6 * f.nodeJ + k)];
      }
      const Vec12 dl = ToMemberAxes(f.axes, dg);
      Vec12 fl = f0[i];
      for (int a = 0; a < 12; ++a)
        for (int b2 = 0; b2 < 12; ++b2) fl[At(a)] += memberK[i][At(a)][At(b2)] * dl[At(b2)];
      for (int k = 0; k < 12; ++k) out.memberEnd[i][At(k)] = fl[At(k)];
      toNodes[i] = ToGlobalAxes(f.axes, fl);
      auto it = L.members.find(static_cast<int32_t>(i));
      MemberSections(i, fl, dl, it == L.members.end() ? nullptr : &it->second, recordAt[i], out);
    }
  };
  SharedOut(m.members.size(), members);
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    for (int k = 0; k < 6; ++k) {
      r[At(6 * f.nodeI + k)] += toNodes[i][At(k)];
      r[At(6 * f.nodeJ + k)] += toNodes[i][At(6 + k)];
    }
  }
  out.trussN.assign(m.trusses.size(), 0);
  for (std::size_t t = 0; t < m.trusses.size(); ++t) {
    const Truss& tr = m.trusses[t];
    if (!s.active.trussOn[t]) continue;
    double e = 0;
    for (int k = 0; k < 3; ++k) e += (u[At(6 * tr.nodeJ + k)] - u[At(6 * tr.nodeI + k)]) * tr.dir[At(k)];
    const double tension = tr.EA * (e / tr.L - L.trussStrain[t]);
    out.trussN[t] = -tension;
    for (int k = 0; k < 3; ++k) {
      r[At(6 * tr.nodeI + k)] += -tension * tr.dir[At(k)];
      r[At(6 * tr.nodeJ + k)] += tension * tr.dir[At(k)];
    }
  }
  out.wallEnd.assign(m.walls.size(), {});
  out.wallMiddle.assign(m.walls.size(), {});
  for (std::size_t i = 0; i < m.walls.size(); ++i) {
    const Wall& w = m.walls[i];
    double c[12];
    for (int k = 0; k < 4; ++k)
      for (int d = 0; d < 3; ++d) c[3 * k + d] = u[At(6 * w.nodes[At(k)] + d)];
    double e3[3] = {};
    for (int a = 0; a < 3; ++a) {
      for (int k = 0; k < 12; ++k) e3[a] += wallG[i][At(a)][At(k)] * c[k];
      e3[a] *= wallD[i][At(a)];
    }
    // The column's end forces: N, the shear of the two end moments, and
    // the moments (mean and half difference).
    const double V = e3[1] / w.h;
    const double f6[6] = {-e3[0], V, e3[1] / 2 + e3[2] / 2, e3[0], -V, e3[1] / 2 - e3[2] / 2};
    auto& e = out.wallEnd[i];
    e = {f6[0], f6[1], 0, 0, 0, f6[2], f6[3], f6[4], 0, 0, 0, f6[5]};
    out.wallMiddle[i] = {0, 0, f6[2] - w.h / 2 * f6[1]};
    for (int k = 0; k < 12; ++k) {
      double v = 0;
      for (int a = 0; a < 3; ++a) v += wallG[i][At(a)][At(k)] * e3[a];
      r[At(6 * w.nodes[At(k / 3)] + k % 3)] += v;
    }
  }
  // Reactions: what the supports give so that each node is in equilibrium.
  for (std::size_t g = 0; g < nd; ++g) r[g] -= Papplied[g];
  // What each held direction takes: the share of the loads along it that
  // the test above lets pass, carried by the hold as by a support.
  std::vector<std::pair<std::size_t, Values6>> holds;
  for (const HeldDirection& h : s.held) {
    // The nodes' residuals in their axes, along the direction.
    const std::vector<DofTerm> terms = h.Terms();
    std::map<std::size_t, Values6> nodes;
    for (const DofTerm& t : terms) {
      const std::size_t n = At(t.dof / 6);
      if (nodes.count(n) != 0) continue;
      Values6 node{};
      for (int k = 0; k < 6; ++k) node[At(k)] = r[6 * n + At(k)];
      ToNodeAxes(n, node.data());
      nodes[n] = node;
    }
    double along = 0;
    for (const DofTerm& t : terms) along += nodes[At(t.dof / 6)][At(t.dof % 6)] * t.coef;
    if (along == 0) continue;
    std::map<std::size_t, Values6> force;
    for (const DofTerm& t : terms) force[At(t.dof / 6)][At(t.dof % 6)] += along * t.coef;
    for (auto& [n, f] : force) {
      ToGlobal(n, f.data());
      holds.emplace_back(n, f);
    }
  }
  for (std::size_t n = 0; n < nn; ++n) ToNodeAxes(n, &r[6 * n]);
  for (std::size_t g = 0; g < nd; ++g) {
    if (m.dependent[g].empty()) continue;
    for (const DofTerm& t : m.dependent[g]) r[At(t.dof)] += t.coef * r[g];
    r[g] = 0;
  }
  out.reaction.assign(nn, {});
  out.springForce.assign(nn, {});
  for (std::size_t n = 0; n < nn; ++n) {
    const Node& node = m.nodes[n];
    if (!IsHeld(node.supportFlag)) continue;
    double R[6] = {}, S[6] = {};
    for (int k = 0; k < 6; ++k) {
      const std::size_t g = 6 * n + At(k);
      if (node.support[At(k)] == SupportKind::Free) continue;
      R[k] = r[g];
      const double ks = SpringOf(g, s.active);
      if (ks != 0) S[k] = -ks * uNode[g];
    }
    ToGlobal(n, R);
    ToGlobal(n, S);
    for (int k = 0; k < 6; ++k) {
      out.reaction[n][At(k)] = R[k];
      out.springForce[n][At(k)] = S[k];
    }
  }
  Equilibrium(L, out, holds);
  return true;
}

void Engine::MemberSections(std::size_t i, const Vec12& fl, const Vec12& dl, const MemberCaseLoad* load,
                    std::size_t records, CaseResult& out) {
  const FrameMember& f = m.members[i];
  // On distributed springs: the chain's own forces, and the spring reactions.
  const SpringChain* chain = chainOf[i] >= 0 ? &chains[At(chainOf[i])] : nullptr;
  SpringChainState state;
  if (chain != nullptr) {
    Eigen::VectorXd full;
    Vec12 unused{};
    SpringChainLoads(*chain, load ? &load->pieces : nullptr, load ? &load->temperature : nullptr, full, unused);
    state = SpringChainRecover(*chain, dl, load ? &load->pieces : nullptr, load ? &load->temperature : nullptr,
                               full);
    for (int32_t r : rowsOf[At(chainOf[i])])
      for (int q = 0; q < 4; ++q)
        out.springReaction[At(r)][At(q)] = -m.springs[At(r)].k[At(q)] * state.integral[At(q)];
    springResultant[i] = state.resultant;
  }
  static const std::vector<LoadPiece> none;
  const std::vector<LoadPiece>& pieces = load ? load->pieces : none;
  Vec6 fI{};
  for (int k = 0; k < 6; ++k) fI[At(k)] = fl[At(k)];
  // The F-CMQ terms act between the ends through their simple-beam effect.
  if (load)
    for (const CmqLoad& c : load->cmq)
      for (int k = 0; k < 6; ++k) fI[At(k)] -= c.end[At(k)];
  // What the member's end releases and springs make of the F-CMQ terms
  // beyond the clamped ones: a balanced set of end forces, carried along
  // the member like those at end I. The chain's own section forces know
  // only its loads, so it is added to them; the end forces hold it already.
  Vec6 releasedI{};
  if (chain != nullptr && load && !load->cmq.empty()) {
    const Vec12 given = CmqClamped(*load);
    const Vec12 released = ClampedTermsReleased(f, given);
    for (int k = 0; k < 6; ++k) releasedI[At(k)] = released[At(k)] - given[At(k)];
  }
  auto at = [&](double x, bool includeAt) {
    Vec6 s{};
    if (chain != nullptr && SpringChainSection(*chain, state, x, includeAt, s)) {
      const Vec6 carried = SectionForces(releasedI, none, x, includeAt);
      for (int k = 0; k < 6; ++k) s[At(k)] += carried[At(k)];
    } else {
      s = SectionForces(fI, pieces, x, includeAt);
      // On a rigid zone of a member on springs: beyond the springs' part
      // every spring force lies between end I and x.
      if (chain != nullptr && x >= chain->s1) {
        const Vec6& R = state.resultant;
        for (int k = 0; k < 4; ++k) s[At(k)] += R[At(k)];
        s[4] += R[4] + x * R[2];
        s[5] += R[5] - x * R[1];
      }
    }
    if (load && f.L > 0) {
      const double xi = x / f.L;
      for (const CmqLoad& c : load->cmq) {
        s[0] += c.end[0];
        s[3] += c.end[3];
        for (int k : {1, 2, 4, 5}) s[At(k)] += (1 - xi) * c.end[At(k)] - xi * c.end[At(6 + k)];
        s[4] += 4 * c.Moy * xi * (1 - xi);
        s[5] -= 4 * c.Moz * xi * (1 - xi);
      }
    }
    return s;
  };
  const Vec6 mid = at(f.L / 2, true);
  out.memberMiddle[i] = {mid[3], mid[4], mid[5]};
  if (f.stressPoints.empty()) return;
  double prev = 0;
  std::vector<double> pos = f.stressPoints;
  pos.push_back(f.L);
  for (std::size_t k = 0; k < pos.size(); ++k) {
    IntermediateRecord rec;
    rec.member = f.number;
    rec.position = pos[k];
    const Vec6 a = at(prev, true);
    Vec6 b{};
    if (k + 1 == pos.size()) {
      for (int q = 0; q < 6; ++q) b[At(q)] = fl[At(6 + q)];
    } else {
      const Vec6 sb = at(pos[k], false);
      for (int q = 0; q < 6; ++q) b[At(q)] = -sb[At(q)];
    }
    const Vec6 c = at((prev + pos[k]) / 2, true);
    for (int q = 0; q < 6; ++q) {
      rec.values[At(q)] = a[At(q)];
      rec.values[At(6 + q)] = b[At(q)];
    }
    rec.values[12] = c[3];
    rec.values[13] = c[4];
    rec.values[14] = c[5];
    out.records[records + k] = rec;
    prev = pos[k];
  }
  out.recordCount[i] = static_cast<int32_t>(pos.size());
}

void Engine::Equilibrium(const CaseLoads& L, CaseResult& out,
                         const std::vector<std::pair<std::size_t, Values6>>& held) const {
  double sum[6] = {}, mag = 0;
  auto add = [&](const Vec3& at, const Vec3& F, const Vec3& M) {
    const double mom[3] = {at[1] * F[2] - at[2] * F[1] + M[0], at[2] * F[0] - at[0] * F[2] + M[1],
                           at[0] * F[1] - at[1] * F[0] + M[2]};
    for (int k = 0; k < 3; ++k) {
      sum[k] += F[At(k)];
      sum[3 + k] += mom[k];
      mag += std::fabs(F[At(k)]) + std::fabs(mom[k]);
    }
  };
  for (std::size_t n = 0; n < nn; ++n) {
    const Vec3& p = m.nodes[n].xyz;
    add(p, {L.nodal[6 * n], L.nodal[6 * n + 1], L.nodal[6 * n + 2]},
        {L.nodal[6 * n + 3], L.nodal[6 * n + 4], L.nodal[6 * n + 5]});
    const auto& R = out.reaction[n];
    add(p, {R[0], R[1], R[2]}, {R[3], R[4], R[5]});
  }
  for (const auto& [n, H] : held) add(m.nodes[n].xyz, {H[0], H[1], H[2]}, {H[3], H[4], H[5]});
  for (const auto& [i, load] : L.members) {
    const FrameMember& f = m.members[At(i)];
    const Vec3& pi = m.nodes[At(f.nodeI)].xyz;
    const Vec3& pj = m.nodes[At(f.nodeJ)].xyz;
    // Resultant of the pieces about node I (member axes): about x = L first,
    // then moved by (L e_x) × F.
    const Vec6 acc = SectionForces(Vec6{}, load.pieces, f.L, true);
    const Vec6 all{acc[0], acc[1], acc[2], acc[3], acc[4] - f.L * acc[2], acc[5] + f.L * acc[1]};
    Vec12 loc{};
    for (int k = 0; k < 6; ++k) loc[At(k)] = all[At(k)];
    for (const CmqLoad& c : load.cmq)
      for (int k = 0; k < 12; ++k) loc[At(k)] -= c.end[At(k)];
    const Vec12 g = ToGlobalAxes(f.axes, loc);
    add(pi, {g[0], g[1], g[2]}, {g[3], g[4], g[5]});
    add(pj, {g[6], g[7], g[8]}, {g[9], g[10], g[11]});
  }
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    if (chainOf[i] < 0) continue;
    const FrameMember& f = m.members[i];
    Vec12 loc{};
    for (int k = 0; k < 6; ++k) loc[At(k)] = springResultant[i][At(k)];
    const Vec12 g = ToGlobalAxes(f.axes, loc);
    add(m.nodes[At(f.nodeI)].xyz, {g[0], g[1], g[2]}, {g[3], g[4], g[5]});
  }
  bool ok = true;
  for (int k = 0; k < 6; ++k) {
    out.residual[At(k)] = sum[k];
    // Written so that a residual that is not a number fails the test.
    if (!(std::fabs(sum[k]) <= 1e-8 * (mag + 1))) ok = false;
  }
  out.equilibriumOk = ok;
}

bool Engine::Finite(const CaseResult& out) {
  bool ok = true;
  const auto all = [&ok](const auto& rows) {
    for (const auto& row : rows)
      for (double v : row) ok = ok && std::isfinite(v);
  };
  all(out.displacement);
  all(out.reaction);
  all(out.springForce);
  all(out.memberEnd);
  all(out.memberMiddle);
  all(out.wallEnd);
  all(out.wallMiddle);
  all(out.springReaction);
  for (const IntermediateRecord& r : out.records)
    for (double v : r.values) ok = ok && std::isfinite(v);
  for (double v : out.trussN) ok = ok && std::isfinite(v);
  for (double v : out.residual) ok = ok && std::isfinite(v);
  return ok;
}

std::string Engine::OutOfProportion(const CaseResult& out) const {
  if (out.displacement.size() != nn) return {};
  Vec3 low{}, high{};
  for (std::size_t n = 0; n < nn; ++n)
    for (std::size_t k = 0; k < 3; ++k) {
      low[k] = n == 0 ? m.nodes[n].xyz[k] : std::min(low[k], m.nodes[n].xyz[k]);
      high[k] = n == 0 ? m.nodes[n].xyz[k] : std::max(high[k], m.nodes[n].xyz[k]);
    }
  const double size = std::sqrt((high[0] - low[0]) * (high[0] - low[0]) + (high[1] - low[1]) * (high[1] - low[1]) +
                                (high[2] - low[2]) * (high[2] - low[2]));
  // The worst node by how far it passes its bound, translations and
  // rotations each against their own.
  double worst = 1;
  std::size_t at = 0;
  int dof = -1;
  for (std::size_t n = 0; n < nn; ++n)
    for (int first : {0, 3}) {
      const Values6& d = out.displacement[n];
      const double bound = first == 0 ? ProportionTranslation * size : ProportionRotation;
      const double moved = std::sqrt(d[At(first)] * d[At(first)] + d[At(first + 1)] * d[At(first + 1)] +
                                     d[At(first + 2)] * d[At(first + 2)]);
      // A model of one point has no size to move beyond.
      if (bound <= 0 || !(moved > bound * worst)) continue;
      worst = moved / bound;
      at = n;
      dof = first;
      for (int k = 1; k < 3; ++k)
        if (std::fabs(d[At(first + k)]) > std::fabs(d[At(dof)])) dof = first + k;
    }
  if (dof < 0) return Stretched(out);
  const std::string what = "節点 " + N(m.nodes[at].number) + " の " + DofNames[dof];
  return dof < 3 ? "変位が構造の大きさを超えました（" + what +
                       "）。剛性のほとんどない方向があるため、この解析ケースは計算しませんでした。"
                 : "回転が 1 rad を超えました（" + what +
                       "）。剛性のほとんどない方向があるため、この解析ケースは計算しませんでした。";
}

std::string Engine::Stretched(const CaseResult& out) const {
  if (out.displacement.size() != nn) return {};
  // The worst pair of nodes joined by an element, by how far the difference
  // of their translations passes the distance between them, where the end
  // that moved more is held that way by geometry alone: an element that
  // gives way on its own stiffness (an isolator, a soft link) moves as far
  // as its stiffness lets it.
  double worst = ProportionChord;
  std::string element;
  std::size_t at = 0;
  int dof = -1;
  const auto pair = [&](std::size_t i, std::size_t j, const char* kind, int32_t number) {
    const Vec3 &a = m.nodes[i].xyz, &b = m.nodes[j].xyz;
    const Values6 &ui = out.displacement[i], &uj = out.displacement[j];
    double length = 0, apart = 0;
    Vec3 d{};
    for (std::size_t k = 0; k < 3; ++k) {
      length += (b[k] - a[k]) * (b[k] - a[k]);
      d[k] = uj[At(k)] - ui[At(k)];
      apart += d[k] * d[k];
    }
    length = std::sqrt(length);
    apart = std::sqrt(apart);
    // Two nodes at one point have no length to pass.
    if (!(length > 0) || !(apart > worst * length)) return;
    // The end that moved more is the one that lost its hold.
    double si = 0, sj = 0;
    for (int k = 0; k < 3; ++k) {
      si += ui[At(k)] * ui[At(k)];
      sj += uj[At(k)] * uj[At(k)];
    }
    const std::size_t moved = sj >= si ? j : i;
    Vec3 along{};
    for (std::size_t k = 0; k < 3; ++k) along[k] = d[k] / apart;
    if (!HeldByGeometry(moved, 0, along, out.trussActive)) return;
    worst = apart / length;
    element = std::string(kind) + N(number);
    at = moved;
    dof = 0;
    for (int k = 1; k < 3; ++k)
      if (std::fabs(d[At(k)]) > std::fabs(d[At(dof)])) dof = k;
  };
  for (const FrameMember& f : m.members) pair(At(f.nodeI), At(f.nodeJ), "部材 ", f.number);
  for (const Truss& t : m.trusses) pair(At(t.nodeI), At(t.nodeJ), "トラス ", t.number);
  for (const Wall& w : m.walls)
    for (std::size_t p = 0; p < 4; ++p)
      for (std::size_t q = p + 1; q < 4; ++q) pair(At(w.nodes[p]), At(w.nodes[q]), "壁 ", w.number);
  if (dof < 0) return {};
  return "両端の変位の差が" + element + " の長さを超えました（節点 " + N(m.nodes[at].number) + " の " +
         DofNames[dof] + "）。剛性のほとんどない方向があるため、この解析ケースは計算しませんでした。";
}

bool Engine::HeldByGeometry(std::size_t node, int first, const Vec3& dir, const std::vector<uint8_t>& trussOn) const {
  double own = 0, geometry = 0;
  // A block of an element at the node (global axes), split into its
  // principal directions.
  const auto block = [&](const Eigen::Matrix3d& E) {
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(E);
    for (int e = 0; e < 3; ++e) {
      const double lambda = eig.eigenvalues()[e];
      if (!(lambda > 0)) continue;
      double c = 0;
      for (int a = 0; a < 3; ++a) c += eig.eigenvectors()(a, e) * dir[At(a)];
      (c * c > AcrossShare ? own : geometry) += lambda * c * c;
    }
  };
  // The node's own axes: a support or a group that holds it along one of
  // them holds the direction, as far as it lies along that axis.
  const Node& n = m.nodes[node];
  for (int a = 0; a < 3; ++a) {
    const std::size_t g = 6 * node + At(first + a);
    double c = 0;
    for (int k = 0; k < 3; ++k) c += n.axes[At(a)][At(k)] * dir[At(k)];
    if (c * c <= AcrossShare) continue;
    const SupportKind kind = n.support[At(first + a)];
    if (!m.dependent[g].empty() || kind == SupportKind::Fixed || kind == SupportKind::UpliftFixed) return false;
    if ((kind == SupportKind::Spring || kind == SupportKind::UpliftSpring) && n.value[At(first + a)] > 0)
      own += n.value[At(first + a)] * c * c;
  }
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    for (int end = 0; end < 2; ++end) {
      if (At(end == 0 ? f.nodeI : f.nodeJ) != node) continue;
      Eigen::Matrix3d E;
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) E(a, b) = memberKg[i][At(6 * end + first + a)][At(6 * end + first + b)];
      block(E);
    }
  }
  if (first == 0) {
    for (std::size_t t = 0; t < m.trusses.size(); ++t) {
      const Truss& tr = m.trusses[t];
      if ((At(tr.nodeI) != node && At(tr.nodeJ) != node) || (t < trussOn.size() && !trussOn[t])) continue;
      Eigen::Matrix3d E;
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) E(a, b) = tr.EA / tr.L * tr.dir[At(a)] * tr.dir[At(b)];
      block(E);
    }
    for (std::size_t w = 0; w < m.walls.size(); ++w) {
      const auto& G = wallG[w];
      const auto& D = wallD[w];
      for (int corner = 0; corner < 4; ++corner) {
        if (At(m.walls[w].nodes[At(corner)]) != node) continue;
        Eigen::Matrix3d E = Eigen::Matrix3d::Zero();
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b)
            for (int q = 0; q < 3; ++q)
              E(a, b) += G[At(q)][At(3 * corner + a)] * D[At(q)] * G[At(q)][At(3 * corner + b)];
        block(E);
      }
    }
  }
  return geometry > own;
}

std::string Engine::FactorMade(const System& s, const CaseResult& out) const {
  const std::size_t nd = 6 * nn;
  if (out.displacement.size() != nn) return {};
  // Each flagged member's axial force as its stiffness makes it, and the
  // loads that force puts on its nodes.
  std::vector<double> own(m.members.size(), 0), P(nd, 0);
  bool any = false;
  double factor = 1;
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    if (f.axialFactor == 1 || chainOf[i] >= 0) continue;
    factor = std::max(factor, f.axialFactor);
    double stretch = 0;
    for (std::size_t k = 0; k < 3; ++k)
      stretch += (out.displacement[At(f.nodeJ)][k] - out.displacement[At(f.nodeI)][k]) * f.axes[0][k];
    own[i] = f.EA / f.L * stretch;
    for (std::size_t k = 0; k < 3; ++k) {
      P[6 * At(f.nodeI) + k] -= f.axes[0][k] * own[i];
      P[6 * At(f.nodeJ) + k] += f.axes[0][k] * own[i];
    }
    any = any || own[i] != 0;
  }
  if (!any) return {};
  for (std::size_t n = 0; n < nn; ++n) ToNodeAxes(n, &P[6 * n]);
  for (std::size_t g = 0; g < nd; ++g) {
    if (m.dependent[g].empty()) continue;
    for (const DofTerm& t : m.dependent[g]) P[At(t.dof)] += t.coef * P[g];
    P[g] = 0;
  }
  Eigen::VectorXd b = Eigen::VectorXd::Zero(s.n);
  for (std::size_t g = 0; g < nd; ++g)
    if (s.eqOf[g] >= 0) b[s.eqOf[g]] = P[g];
  const Eigen::VectorXd x = s.n > 0 ? s.chol.Solve(b) : Eigen::VectorXd();
  std::vector<double> w(nd, 0);
  for (std::size_t g = 0; g < nd; ++g)
    if (s.eqOf[g] >= 0) w[g] = x[s.eqOf[g]];
  HeldAndDependent(s, w);
  for (std::size_t n = 0; n < nn; ++n) ToGlobal(n, &w[6 * n]);
  // A larger factor moves the nodes by −w per e-fold: every member's and
  // truss's force changes by what that does to it, a flagged member's axial
  // force by its own as well.
  double top = 0, change = 0, worstFlagged = 0;
  std::size_t worst = 0;
  for (const auto& e : out.memberEnd)
    for (double v : e) top = std::max(top, std::fabs(v));
  for (double v : out.trussN) top = std::max(top, std::fabs(v));
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    Vec12 dg{};
    for (std::size_t k = 0; k < 6; ++k) {
      dg[k] = -w[6 * At(f.nodeI) + k];
      dg[6 + k] = -w[6 * At(f.nodeJ) + k];
    }
    const Vec12 dl = ToMemberAxes(f.axes, dg);
    for (std::size_t a = 0; a < 12; ++a) {
      double d = 0;
      for (std::size_t c = 0; c < 12; ++c) d += memberK[i][a][c] * dl[c];
      if (a == 0) d -= own[i];
      if (a == 6) d += own[i];
      change = std::max(change, std::fabs(d));
      if (f.axialFactor != 1 && std::fabs(d) > worstFlagged) {
        worstFlagged = std::fabs(d);
        worst = i;
      }
    }
  }
  for (std::size_t t = 0; t < m.trusses.size(); ++t) {
    const Truss& tr = m.trusses[t];
    if (t < out.trussActive.size() && !out.trussActive[t]) continue;
    double e = 0;
    for (std::size_t k = 0; k < 3; ++k) e += (w[6 * At(tr.nodeJ) + k] - w[6 * At(tr.nodeI) + k]) * tr.dir[k];
    change = std::max(change, std::fabs(tr.EA / tr.L * e));
  }
  // Judged at the factor the flag stands for: forces the factor makes grow
  // with it, and a model given a larger one (to see that nothing changes)
  // is refused where the flag's own factor refuses it.
  if (!(change * AxialIgnoreFactor / factor > AxialFactorShare * top)) return {};
  return "部材 " + N(m.members[worst].number) +
         " の軸変形を無視する剛性の倍率で力が決まるため、この解析ケースは計算しませんでした（強制変位や、ほぼ一直線に並ぶ部材が、長さを変えない部材の長さを変えようとしています）。";
}

void Engine::HeldAndDependent(const System& s, std::vector<double>& u) const {
  // A held direction does not move: what the solve left along it is
  // round-off, and moves nothing else (nothing is stiff along it).
  for (const HeldDirection& h : s.held) {
    const double along = Along(h, u.data());
    for (const DofTerm& t : h.Terms()) u[At(t.dof)] -= along * t.coef;
  }
  for (std::size_t g = 0; g < u.size(); ++g)
    if (!m.dependent[g].empty()) {
      double v = 0;
      for (const DofTerm& t : m.dependent[g]) v += t.coef * u[At(t.dof)];
      u[g] = v;
    }
}

void Engine::Zeroes(CaseResult& out) const {
  out.displacement.assign(nn, {});
  out.reaction.assign(nn, {});
  out.springForce.assign(nn, {});
  out.memberEnd.assign(m.members.size(), {});
  out.memberMiddle.assign(m.members.size(), {});
  out.recordCount.assign(m.members.size(), 0);
  out.records.clear();
  out.trussN.assign(m.trusses.size(), 0);
  out.wallEnd.assign(m.walls.size(), {});
  out.wallMiddle.assign(m.walls.size(), {});
  out.springReaction.assign(m.springs.size(), {});
}

}  // namespace zelk::engine::statics
