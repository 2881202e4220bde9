/*
 * Turns the analysis model built from the current tables into sorted text lines, and compares,
 * edits and searches such lists. StructureOf builds the model, then hands it with one Namer to
 * NodeLines, ElementLines and LoadLines, which append to the same vector; the sort comes last.
 * Real numbers go through Num and places through PositionText, so equal values give equal text and
 * comparing strings is enough. SameStructure and StructureChanged count on the sorted order.
 * LineMoved reads positions back out of the text and so depends on the format PositionText writes.
 */
#include "support/ModelStructure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

#include "engine/AnalysisModel.h"

namespace zelk::testsupport {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Nine significant digits; a value within rounding of 0 is 0.
std::string Num(double v) {
  // Rounding noise and minus zero both become plain 0, since "-0" and "0" would otherwise make two
  // different lines. A value of 1234.567891234 prints as 1234.56789.
  if (std::abs(v) < 1e-9) v = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// Writes "(a,b,c)" without blanks, the form PositionText also gives. LineMoved tells an array of
// three from a position by the character before the bracket.
template <std::size_t N>
std::string Nums(const std::array<double, N>& v) {
  std::string s = "(";
  for (std::size_t k = 0; k < N; ++k) s += (k ? "," : "") + Num(v[k]);
  return s + ")";
}

std::string AxesText(const engine::Mat3& a) { return Nums(a[0]) + Nums(a[1]) + Nums(a[2]); }

const char* SupportText(engine::SupportKind k) {
  switch (k) {
    case engine::SupportKind::Free: return "free";
    case engine::SupportKind::Fixed: return "fixed";
    case engine::SupportKind::Spring: return "spring";
    case engine::SupportKind::UpliftFixed: return "uplift-fixed";
    case engine::SupportKind::UpliftSpring: return "uplift-spring";
  }
  // Reached when the value is none of the enumerators; the line is still written, with "?" in that
  // direction.
  return "?";
}

// Holds a reference, so the model must outlive the Namer. The indices are 0-based places in the
// model's vectors and are not range-checked.
struct Namer {
  const engine::AnalysisModel& m;
  std::string Node(int32_t i) const {
    const auto& p = m.nodes[At(i)].xyz;
    return PositionText(p[0], p[1], p[2]);
  }
  std::string Ends(int32_t i, int32_t j) const { return Node(i) + "~" + Node(j); }
  std::string Member(int32_t k) const { return Ends(m.members[At(k)].nodeI, m.members[At(k)].nodeJ); }
  std::string Truss(int32_t k) const { return Ends(m.trusses[At(k)].nodeI, m.trusses[At(k)].nodeJ); }
  std::string Dof(int32_t g) const { return Node(g / 6) + "." + engine::DofNames[g % 6]; }
};

void NodeLines(const engine::AnalysisModel& m, const Namer& n, std::vector<std::string>& out) {
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const engine::Node& node = m.nodes[i];
    std::string line = "node " + n.Node(static_cast<int32_t>(i));
    for (const engine::SupportKind k : node.support) line += std::string(" ") + SupportText(k);
    line += " value=" + Nums(node.value) + " temp=" + Num(node.temperature);
    out.push_back(line);
    if (node.inclined) out.push_back("axes " + n.Node(static_cast<int32_t>(i)) + " e=" + AxesText(node.axes));
  }
  // The groups as sets of positions: the nodes the ties join, the
  // directions their dependants follow, and whether a rotation enters them
  // (a rigid floor). Which node represents a group does not show.
  std::vector<std::size_t> parent(m.nodes.size());
  // Each node starts as a set of its own; the ties below join the sets.
  for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  // Finds the node that stands for a set, and moves nodes on the way closer to it, which keeps
  // later searches short.
  const auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::map<std::size_t, std::set<std::string>> dofs;
  std::map<std::size_t, bool> rigid;
  // The index g is 6 * node + direction, both 0-based: g = 14 is direction 2 of node 2. An empty
  // list means that this direction follows no other.
  for (std::size_t g = 0; g < m.dependent.size(); ++g) {
    if (m.dependent[g].empty()) continue;
    for (const engine::DofTerm& t : m.dependent[g]) {
      parent[root(static_cast<std::size_t>(t.dof) / 6)] = root(g / 6);
      // The mark is filed under the dependent node for now, because the root of its set can still
      // change while later ties are joined. A coefficient that Num would print as 0 does not
      // count.
      if (static_cast<std::size_t>(t.dof) % 6 != g % 6 && std::abs(t.coef) >= 1e-9) rigid[g / 6] = true;
    }
  }
  // From here on the sets are final, so root() gives one fixed key for the places, the directions
  // and the rigid marks. Doing this inside the loop above could file them under a root that is
  // later replaced.
  std::map<std::size_t, std::vector<std::string>> members;
  for (std::size_t i = 0; i < m.nodes.size(); ++i) members[root(i)].push_back(n.Node(static_cast<int32_t>(i)));
  for (std::size_t g = 0; g < m.dependent.size(); ++g) {
    if (m.dependent[g].empty()) continue;
    // A set of names, so a direction followed by several nodes of the group is listed once and in
    // a fixed order.
    dofs[root(g / 6)].insert(engine::DofNames[g % 6]);
    if (rigid.count(g / 6)) rigid[root(g / 6)] = true;
  }
  for (auto& [r, places] : members) {
    // A node that no tie reaches is alone in its set and gets no group line.
    if (places.size() < 2) continue;
    // Sorting the places keeps the line the same when the nodes are stored in another order.
    std::sort(places.begin(), places.end());
    std::string line = "group ";
    for (std::size_t k = 0; k < places.size(); ++k) line += (k ? "|" : "") + places[k];
    line += " ties";
    for (const std::string& d : dofs[r]) line += " " + d;
    if (rigid.count(r) && rigid[r]) line += " rigid";
    out.push_back(line);
  }
  // Nodes at one place (within the tolerance the copies merge by) stand
  // apart: members on them do not meet.
  std::map<std::string, int> at;
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const auto& p = m.nodes[i].xyz;
    // Stopping before i takes each pair once and does not compare a node with itself.
    for (std::size_t j = 0; j < i; ++j) {
      const auto& q = m.nodes[j].xyz;
      if (std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) < 0.005)
        out.push_back("coincident " + n.Node(static_cast<int32_t>(j)) + "|" + n.Node(static_cast<int32_t>(i)));
    }
  }
}

void ElementLines(const engine::AnalysisModel& m, const Namer& n, std::vector<std::string>& out) {
  for (std::size_t k = 0; k < m.members.size(); ++k) {
    const engine::FrameMember& f = m.members[k];
    const std::string key = "member " + n.Member(static_cast<int32_t>(k));
    out.push_back(key + " axes=" + AxesText(f.axes));
    out.push_back(key + " section EA=" + Num(f.EA) + " GJ=" + Num(f.GJ) + " EIy=" + Num(f.EIy) + " EIz=" +
                  Num(f.EIz) + " GAsy=" + Num(f.GAsy) + " GAsz=" + Num(f.GAsz) + " A=" + Num(f.A) +
                  " Zy=" + Num(f.Zy) + " Zz=" + Num(f.Zz) + " alpha=" + Num(f.alpha) + " w=" +
                  Num(f.weightPerLength) + (f.axialOnly ? " axial-only" : ""));
    out.push_back(key + " ends " + Nums(f.endSpring));
    out.push_back(key + " rigid " + Nums(std::array<double, 4>{f.lyi, f.lyj, f.lzi, f.lzj}));
    if (!f.stressPoints.empty()) {
      std::string line = key + " points";
      for (const double x : f.stressPoints) line += " " + Num(x);
      out.push_back(line);
    }
  }
  for (std::size_t k = 0; k < m.trusses.size(); ++k) {
    const engine::Truss& t = m.trusses[k];
    out.push_back("truss " + n.Truss(static_cast<int32_t>(k)) + " EA=" + Num(t.EA) + " alpha=" + Num(t.alpha) +
                  " weight=" + Num(t.weight) + (t.tensionOnly ? " tension-only" : ""));
  }
  for (const engine::Wall& w : m.walls) {
    std::string line = "wall ";
    for (std::size_t c = 0; c < 4; ++c) line += (c ? "|" : "") + n.Node(w.nodes[c]);
    line += " h=" + Num(w.h) + " b=" + Num(w.b12) + "," + Num(w.b34) + " across=" + Num(w.across12) + "," +
            Num(w.across34) + " EA=" + Num(w.EA) + " GAs=" + Num(w.GAs) + " EI=" + Num(w.EI) + " weight=" +
            Num(w.weight) + " axes=" + AxesText(w.axes);
    out.push_back(line);
  }
  // Rows are summed under the member's name, so one row or two rows with the same total give the
  // same line. A new map entry starts with zeros.
  std::map<std::string, std::array<double, 4>> springs;
  for (const engine::DistributedSpring& s : m.springs) {
    auto& sum = springs[n.Member(s.member)];
    for (std::size_t k = 0; k < 4; ++k) sum[k] += s.k[k];
  }
  for (const auto& [member, k] : springs) out.push_back("spring " + member + " " + Nums(k));
}

void LoadLines(const engine::AnalysisModel& m, const Namer& n, std::vector<std::string>& out) {
  for (std::size_t d = 0; d < m.definitions.size(); ++d) {
    const engine::LoadDefinition& def = m.definitions[d];
    // Definitions are stored from 0 and shown from 1; the case lines below add the same 1 to their
    // terms.
    const std::string tag = std::to_string(d + 1) + " ";
    out.push_back("def " + tag + "forced=" + std::to_string(def.forcedDisplacement) + " temperature=" +
                  std::to_string(def.temperature) + " self=" + std::to_string(def.selfWeight));
    std::map<std::string, std::array<double, 6>> nodal;
    for (const engine::NodalLoad& l : def.nodal) {
      auto& sum = nodal[n.Node(l.node)];
      for (std::size_t k = 0; k < 6; ++k) sum[k] += l.value[k];
    }
    // Rows that cancel leave no line: +5 and -5 on one node read the same as no load at all. The
    // limit is the one below which Num prints 0.
    for (const auto& [node, v] : nodal)
      if (std::any_of(v.begin(), v.end(), [](double x) { return std::abs(x) >= 1e-9; }))
        out.push_back("load " + tag + node + " " + Nums(v));
    // Pieces are not summed, unlike nodal loads: a load split into two pieces gives two lines and
    // so another structure.
    for (const engine::MemberLoad& l : def.member) {
      const std::string member = n.Member(l.member);
      for (const engine::LoadPiece& p : l.pieces)
        out.push_back("mload " + tag + member + " kind=" + std::to_string(static_cast<int>(p.kind)) + " x=" +
                      Num(p.x1) + "," + Num(p.x2) + " v=" + Nums(p.v1) + Nums(p.v2));
      const engine::MemberTemperature& t = l.temperature;
      if (t.strain != 0 || t.curvatureXZ != 0 || t.curvatureXY != 0)
        out.push_back("mtemp " + tag + member + " t=" +
                      Nums(std::array<double, 3>{t.strain, t.curvatureXZ, t.curvatureXY}));
    }
    // Places 0 to 11 hold the end terms, 12 and 13 hold Moy and Moz.
    std::map<std::string, std::array<double, 14>> cmq;
    for (const engine::CmqLoad& c : def.cmq) {
      auto& sum = cmq[n.Member(c.member)];
      for (std::size_t k = 0; k < 12; ++k) sum[k] += c.end[k];
      sum[12] += c.Moy;
      sum[13] += c.Moz;
    }
    for (const auto& [member, v] : cmq) out.push_back("cmq " + tag + member + " " + Nums(v));
    std::map<std::string, double> strains;
    // Strains add up under the truss's name, as the springs do. A sum of 0 still gets its line.
    for (const auto& [truss, e] : def.trussStrain) strains[n.Truss(truss)] += e;
    for (const auto& [truss, e] : strains) out.push_back("tstrain " + tag + truss + " " + Num(e));
  }
  for (const engine::AnalysisCase& c : m.cases) {
    std::string line = "case " + std::to_string(c.number) + " \"" + c.name + "\" uplift=" + std::to_string(c.upliftOption);
    for (const auto& [def, factor] : c.terms) line += " " + std::to_string(def + 1) + "*" + Num(factor);
    out.push_back(line);
  }
}

}  // namespace

std::string PositionText(double x, double y, double z) { return "(" + Num(x) + "," + Num(y) + "," + Num(z) + ")"; }

ModelStructure StructureOf() {
  engine::AnalysisModel m;
  std::vector<std::string> errors;
  engine::AnalysisModelBuild(m, errors);
  ModelStructure s;
  // Errors become lines too, so a model the engine refuses differs from one it accepts, and two
  // refused for different reasons differ from each other.
  for (const std::string& e : errors) s.lines.push_back("error " + e);
  const Namer n{m};
  s.lines.push_back("control unit=" + std::to_string(m.unitSystem) + " g=" + Num(m.gravity) +
                    " cmqRigid=" + std::to_string(m.cmqRigidZones) + " iterations=" + std::to_string(m.iterationLimit));
  NodeLines(m, n, s.lines);
  ElementLines(m, n, s.lines);
  LoadLines(m, n, s.lines);
  // Sorting removes the order of the tables from the result. The comparison and both set
  // differences below need it.
  std::sort(s.lines.begin(), s.lines.end());
  return s;
}

::testing::AssertionResult SameStructure(const ModelStructure& expected, const ModelStructure& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::vector<std::string> lost, gained;
  // Repeated lines are counted: a line that stands twice in expected and once in actual is
  // reported as lost once.
  std::set_difference(expected.lines.begin(), expected.lines.end(), actual.lines.begin(), actual.lines.end(),
                      std::back_inserter(lost));
  std::set_difference(actual.lines.begin(), actual.lines.end(), expected.lines.begin(), expected.lines.end(),
                      std::back_inserter(gained));
  auto r = ::testing::AssertionFailure() << "the structure differs:";
  for (const std::string& l : lost) r << "\n  - " << l;
  for (const std::string& l : gained) r << "\n  + " << l;
  return r;
}

ModelStructure StructureChanged(const ModelStructure& s, const std::function<bool(const std::string&)>& drop,
                                const std::vector<std::string>& add) {
  ModelStructure out;
  for (const std::string& l : s.lines)
    if (!drop(l)) out.lines.push_back(l);
  // The added lines do not pass through drop, and they may come in any order because the sort
  // follows.
  out.lines.insert(out.lines.end(), add.begin(), add.end());
  std::sort(out.lines.begin(), out.lines.end());
  return out;
}

// Plain substring search: "def 1" also finds the line of definition 10, while "def 1 " with its
// blank does not.
std::vector<std::string> LinesWith(const ModelStructure& s, const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : s.lines)
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

std::string LineMoved(const std::string& line, double dx, double dy, double dz) {
  // Matches exactly three numbers in brackets, so arrays of four or more are passed over. The
  // exponent characters are included because Num can write 1e-05.
  static const std::regex position(R"(\(([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+)\))");
  std::string out;
  auto begin = std::sregex_iterator(line.begin(), line.end(), position);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // A position is preceded by a blank, "~", "|" or the start of a term.
    const std::size_t at = static_cast<std::size_t>(m.position(0));
    const bool named = at == 0 || line[at - 1] == ' ' || line[at - 1] == '~' || line[at - 1] == '|';
    // An array such as the one after "axes=" is skipped without moving last, so its text is copied
    // unchanged with the next piece or with the tail.
    if (!named) continue;
    out += line.substr(last, at - last);
    // The new text goes through PositionText again and so matches what StructureOf would write:
    // "(1,0,3)" moved by dx = 2 becomes "(3,0,3)".
    out += PositionText(std::stod(m[1]) + dx, std::stod(m[2]) + dy, std::stod(m[3]) + dz);
    last = at + static_cast<std::size_t>(m.length(0));
  }
  return out + line.substr(last);
}

}  // namespace zelk::testsupport
