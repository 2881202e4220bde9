/*
 * Turns the solved cases of a structural model into fixed-width text sections appended to an
 * output string, as one listing per case or one per element. PrintResultSectionsWrite builds a
 * ResultWriter and starts either walk; both walks share the same cell and line helpers, so a value
 * has the same scale in either. Results stay in solver units until a row is formatted, where the
 * writer's scales are applied. Intermediate member points are found through offsets that must be
 * computed before any member section is written. The run banner and the solver parameter table are
 * separate functions that need no writer.
 */
#include "engine/PrintResults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ListColumns.h"
#include "engine/PrintRows.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/SectionLinks.h"
#include "model/UnitSystem.h"
#include "platform/text/Cp932.h"

namespace zelk::engine {

using namespace printfile;

namespace {

// Writes its note only when coupling groups exist and at least one case has its equilibrium flag
// off. With no cases at all, all_of is true and nothing is written.
void CoupleGroupsNoteWrite(std::string& out, const AnalysisModel& m, const StaticResults& r) {
  if (m.coupleGroups.empty()) return;
  if (std::all_of(r.cases.begin(), r.cases.end(), [](const CaseResult& c) { return c.equilibriumOk; })) return;
  std::string inPlan, vertical;
  for (const AnalysisModel::CoupleGroup& g : m.coupleGroups) {
    // The reference picks which of the two lists grows, so each group lands in exactly one note.
    // Groups 3 (node 12) and 5 (node 20) of one kind give "3（代表節点 12）、5（代表節点 20）".
    std::string& list = g.vertical ? vertical : inPlan;
    list += (list.empty() ? "" : "、") + std::to_string(g.group) + "（代表節点 " + std::to_string(g.representative) + "）";
  }
  if (!inPlan.empty()) {
    Line(out, "");
    Line(out, "  注: 同一変位グループ " + inPlan + "は、離れた位置にある節点どうしの並進変位を等しくしています。");
    Line(out, "      この拘束は剛体としての動きではないため、節点の間で力をそのモーメントなしに伝えます。");
    Line(out, "      釣合いの残差 (NG) はこのモーメントによるもので、水平面内で釣合いを保つ拘束は剛床");
    Line(out, "      （代表節点を負とするグループ）です。");
  }
  if (!vertical.empty()) {
    Line(out, "");
    Line(out, "  注: 同一変位グループ " + vertical +
                  "は、高さの異なる節点どうしの水平変位、または水平に離れた節点どうしの鉛直変位を等しくしています。");
    Line(out, "      この拘束は節点の間で力を伝えますが、その力が高さや位置の差によって鉛直面内につくるモーメントは");
    Line(out, "      伝えません。釣合いの残差 (NG) はこのモーメントによるもので、剛床に替えても残ります。");
  }
}

}  // namespace

namespace printfile {

// Largest magnitude: keeps the item and the value.
struct Peak {
  // 0 means that nothing has been taken yet, so an element numbered 0 could not be held as a peak.
  int32_t item = 0;
  double value = 0;
  void Take(int32_t i, double v) {
    // The first value is taken even when it is 0, so a list of zeros still names an item. The test
    // compares magnitudes but keeps the sign: after 4, a value of -5 wins and is stored as -5. An
    // equal magnitude leaves the earlier item in place.
    if (item == 0 || std::fabs(v) > std::fabs(value)) {
      item = i;
      value = v;
    }
  }
  // A value that could not be found takes no part.
  void Take(int32_t i, const std::optional<double>& v) {
    if (v) Take(i, *v);
  }
};

namespace {

// Factors from solver units to printed units, chosen by the model's unit system. A factor that no
// branch sets keeps the default of Scales.
Scales ScalesOf(const AnalysisModel& m) {
  Scales s;
  if (m.unitSystem == 1) {
    // Lengths print 100 times larger here, so a stress, being per length squared, takes 1/100². A
    // translation of 0.012 prints as 1.2, and a stress of 50000 becomes 5 before the force factor.
    s.translation = 100;
    s.stress = 0.01 * 0.01;
  }
  if (m.unitSystem >= 10 && m.unitSystem <= 12) s.force = m.gravity;
  // Must come after the force factor is settled. From here on the stress factor already contains
  // it, and callers must not apply both to one value.
  s.stress *= s.force;
  return s;
}

std::string CaseLine(const AnalysisCase& c) {
  Row row;
  row.Text("  解析ケース    ").Int(c.number, 4).Text("  ").Text(c.name);
  return std::string(row.Str());
}

// The labels come from the global unit record and not from the model passed to the writer, so that
// record has to be filled before a ResultWriter is constructed.
Units UnitsOf() {
  const auto& u = model::UnitLabelsRecord;
  Units r;
  r.disp = Unit(u.UnitDisplacement);
  r.force = Unit(u.UnitResultForce);
  r.moment = Unit(u.UnitResultMoment);
  r.stress = r.force + "/" + Unit(u.UnitLength) + "2";
  return r;
}

// A peak that found no value (every item's value unknown) shows "-".
void PeaksLine(std::string& out, const std::vector<Peak>& peaks) {
  Row row;
  for (const Peak& p : peaks) {
    // The flag is tested as well as the item, because a case without results still offers numbers
    // to its peaks and so leaves a non-zero item. Six blanks and "-" fill the same 7 characters as
    // the item number, which keeps the following columns in place.
    if (p.item == 0 || valuesUnknown)
      row.Blank(6).Text("-").Num(std::optional<double>());
    else
      row.Int(p.item, 7).Num(p.value);
  }
  row.To(out);
}

using StressValues = std::array<std::optional<double>, 5>;

// Frame-member stresses at one point: N/A, My/Zy, Mz/Zz and the two extreme
// fibre sums. A section that gives no area or no modulus about an axis (a
// section typed by its properties without Zy or Zz) leaves the stresses that
// need it unknown, unless the force they divide is exactly 0: printing 0 for
// a moment that has no modulus would claim an unstressed member.
StressValues Stresses(const FrameMember& f, double N, double My, double Mz, double scale) {
  const auto part = [](double force, double property) -> std::optional<double> {
    if (property != 0) return force / property;
    if (force == 0) return 0.0;
    return std::nullopt;
  };
  const std::optional<double> a = part(N, f.A), by = part(My, f.Zy), bz = part(Mz, f.Zz);
  StressValues s;
  if (a) s[0] = *a * scale;
  if (by) s[1] = *by * scale;
  if (bz) s[2] = *bz * scale;
  // The extremes add both bending parts by magnitude, whatever their signs: with N/A = 10, My/Zy =
  // -4 and Mz/Zz = 3 they are 17 and 3. One unknown part leaves both sums unknown, while the parts
  // that are known still print.
  if (a && by && bz) {
    const double bend = std::fabs(*by) + std::fabs(*bz);
    s[3] = (*a + bend) * scale;
    s[4] = (*a - bend) * scale;
  }
  return s;
}

std::string SixHeadings(std::string_view item, bool displacement) {
  return ListHeadings({{item, 6}}) +
         (displacement ? ListHeadingsOf({"δX", "δY", "δZ", "θX", "θY", "θZ"}, 12)
                       : ListHeadingsOf({"RX", "RY", "RZ", "MX", "MY", "MZ"}, 12));
}

// The by-element block: a blank line, the item line, the column headings
// and the rule.
std::vector<std::string> ItemBlock(std::string_view item, const std::string& columns) {
  return {"", std::string(item), columns, Rule(100)};
}

std::string ForceHeadings() {
  return ListHeadingsOf({"N", "Qy", "Qz", "Mx", "My", "Mz"}, 12);
}

// The title of a member's intermediate points (ASCII: a body line).
std::string PointsTitle() {
  return ListHeadings({{"POINTS MEMBER", 14}, {"POSITION", 14}}) + ForceHeadings();
}

std::string WallHeadings(std::string_view item) {
  return ListHeadings({{item, 6}}) + ListHeadingsOf({"N_I", "Qy_I", "Mz_I", "N_J", "Qy_J", "Mz_J", "Mz_中央"}, 12);
}

std::string SpringHeadings(std::string_view item) {
  return ListHeadings({{item, 6}, {"", 2}}) + ListHeadingsOf({"Rx", "Ry", "Rz", "Mx"}, 12);
}

}  // namespace

// Scales and unit labels are worked out once here; a later change of unit system or labels does
// not reach an existing writer.
ResultWriter::ResultWriter(std::string& out, const AnalysisModel& m, const StaticResults& r)
    : out_(out), m_(m), r_(r), s_(ScalesOf(m)), u_(UnitsOf()) {}

// Makes a writer for another output string over the same model and results. It takes over the
// truss areas, so if Prime ran on the source they are not looked up again. The record offsets are
// not taken over: the new writer finds its own in Case or ByElement.
ResultWriter::ResultWriter(std::string& out, const ResultWriter& from)
    : out_(out), m_(from.m_), r_(from.r_), s_(from.s_), u_(from.u_), trussA_(from.trussA_) {}

// Case reads the results and the model's case entry (for the name) at the same index, so the
// shorter list sets the limit.
std::size_t ResultWriter::Cases() const {
  return std::min(r_.cases.size(), m_.cases.size());
}

// Fills the truss area table ahead of use. The check is needed because AreaOf(0) would index an
// empty table in a model without trusses.
void ResultWriter::Prime() const {
  if (!m_.trusses.empty()) AreaOf(0);
}

void ResultWriter::ByCase() {
  for (std::size_t c = 0; c < Cases(); ++c) Case(c);
}

void ResultWriter::Case(std::size_t c) {
  const CaseResult& cr = r_.cases[c];
  // The offsets and their case index must be set before MemberForces, since Records uses them to
  // find this case's points.
  OffsetsFind(cr, caseOffsets_);
  offsetsCase_ = c;
  // Held to the end of the function, so it covers the rows and peak lines of every section below.
  const UnknownValues unknown(cr.status == CaseNotComputed);
  std::string caseLine = CaseLine(m_.cases[c]);
  // Every result section says so of a case without results, and of one
  // whose iteration stopped before its state settled: its values are
  // those of the last solve, not a solution.
  if (cr.status == CaseNotComputed) caseLine += "  （未計算）";
  if (cr.status == CaseNotConverged) caseLine += "  （未収束）";
  // A section is left out altogether when the model has none of its elements. TrussSection depends
  // on this, as it reads the first truss without checking.
  if (!m_.nodes.empty()) Displacements(caseLine, cr);
  if (!m_.members.empty()) MemberForces(caseLine, c);
  if (!m_.trusses.empty()) TrussForces(caseLine, cr);
  if (!m_.members.empty()) MemberStresses(caseLine, cr);
  if (!m_.trusses.empty()) TrussStresses(caseLine, cr);
  if (!m_.walls.empty()) WallForces(caseLine, cr);
  if (!m_.springs.empty()) DistSpringReactions(caseLine, cr);
  if (SpringNodes() > 0) NodeReactions(caseLine, cr, true);
  if (SupportNodes() > 0) NodeReactions(caseLine, cr, false);
}

// Prints every case of one element together. The element loop is the outer one, so each element
// visits all the cases, and the record offsets of every case are needed before the first member is
// written.
void ResultWriter::ByElement() {
  offsets_.resize(r_.cases.size());
  for (std::size_t c = 0; c < r_.cases.size(); ++c) OffsetsFind(r_.cases[c], offsets_[c]);
  if (!m_.nodes.empty()) DisplacementsByElement();
  if (!m_.members.empty()) MemberForcesByElement();
  if (!m_.trusses.empty()) TrussCellsByElement(false);
  if (!m_.members.empty()) MemberStressesByElement();
  if (!m_.trusses.empty()) TrussCellsByElement(true);
  if (!m_.walls.empty()) WallForcesByElement();
  if (!m_.springs.empty()) DistSpringsByElement();
  if (SpringNodes() > 0) NodeReactionsByElement(true);
  if (SupportNodes() > 0) NodeReactionsByElement(false);
}

// Counts the nodes that pass the same test as the rows of the reaction sections, so a section is
// opened only if it will have at least one row. SpringNodes does the same for sprung nodes.
int ResultWriter::SupportNodes() const {
  int n = 0;
  for (const Node& node : m_.nodes) n += IsHeld(node.supportFlag);
  return n;
}

int ResultWriter::SpringNodes() const {
  int n = 0;
  for (const Node& node : m_.nodes) n += node.supportFlag == NodeSupport::Sprung;
  return n;
}

// Writes six components in print units. As displacements, the first three take the length factor
// and the three rotations stay as they are; as forces, all six take the force factor.
void ResultWriter::Six(Row& row, const Values6& v, bool displacement) const {
  for (int k = 0; k < 6; ++k) row.Num(v[At(k)] * (displacement ? (k < 3 ? s_.translation : 1) : s_.force));
}

void ResultWriter::Forces(Row& row, const double* v, int n) const {
  for (int k = 0; k < n; ++k) row.Num(v[k] * s_.force);
}

// Turns a node index into the user's node number. A negative index, standing for no node, gives 0
// and does not reach the array.
int32_t ResultWriter::NodeNo(int32_t index) const {
  return index >= 0 ? m_.nodes[At(index)].number : 0;
}

std::vector<std::string> ResultWriter::SixColumns(std::string_view item, bool displacement) const {
  return Block({"", SixHeadings(item, displacement), "", SixUnits(displacement)});
}

std::string ResultWriter::SixUnits(bool displacement) const {
  return displacement ? "  (" + u_.disp + ")" : "  (" + u_.force + ", " + u_.moment + ")";
}

void ResultWriter::Displacements(const std::string& caseLine, const CaseResult& cr) {
  PrintHeadingBlockWrite(out_, kDisplacement, caseLine,
                         SixColumns("節点", true));
  std::vector<Peak> peaks(6);
  for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
    Row row;
    row.Int(m_.nodes[i].number, 6);
    Six(row, cr.displacement[i], true);
    row.To(out_);
    // One peak for each column. The values are scaled before they are compared, because PeaksLine
    // prints them as they were taken.
    for (int k = 0; k < 6; ++k)
      peaks[At(k)].Take(m_.nodes[i].number, cr.displacement[i][At(k)] * (k < 3 ? s_.translation : 1));
  }
  Line(out_, kMaxDisplacement);
  PeaksLine(out_, peaks);
  Line(out_, kSeparator);
}

void ResultWriter::DisplacementsByElement() {
  Line(out_, kDisplacement);
  for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
    Row item;
    item.Int(m_.nodes[i].number, 6);
    // The section title was written once above, so each node's block passes a null title and an
    // empty case line and carries only its own item line and headings.
    PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), SixHeadings("ケース", true) + SixUnits(true)));
    for (const CaseResult& cr : r_.cases) {
      // Made anew for each row, because the cases of one element can differ in status. The other
      // by-element loops do the same.
      const UnknownValues unknown(cr.status == CaseNotComputed);
      Row row;
      row.Int(cr.number, 6);
      Six(row, cr.displacement[i], true);
      row.To(out_);
    }
  }
  Line(out_, kSeparator);
}

// One routine for two sections: sprung nodes with their spring forces, or held nodes with their
// reactions. Only the reactions get a total line.
void ResultWriter::NodeReactions(const std::string& caseLine, const CaseResult& cr, bool springs) {
  PrintHeadingBlockWrite(out_, springs ? kSpringReaction : kReaction, caseLine,
                         SixColumns("節点", false));
  Values6 total{};
  for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
    const Node& node = m_.nodes[i];
    // Must select the same nodes as SpringNodes and SupportNodes; otherwise the section could show
    // headings with no rows.
    if (springs ? node.supportFlag != NodeSupport::Sprung : !IsHeld(node.supportFlag)) continue;
    const Values6& v = springs ? cr.springForce[i] : cr.reaction[i];
    Row row;
    row.Int(node.number, 6);
    Six(row, v, false);
    row.To(out_);
    // Sums unscaled values, since Six applies the force factor when the total is printed. The
    // moment columns add the nodes' moments as they stand, without the arms of the forces.
    for (int k = 0; k < 6; ++k) total[At(k)] += v[At(k)];
  }
  if (!springs) {
    Line(out_, kReactionTotal);
    Row row;
    row.Text("   SUM");
    Six(row, total, false);
    row.To(out_);
  }
  Line(out_, kSeparator);
}

void ResultWriter::NodeReactionsByElement(bool springs) {
  Line(out_, springs ? kSpringReaction : kReaction);
  for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
    const Node& node = m_.nodes[i];
    if (springs ? node.supportFlag != NodeSupport::Sprung : !IsHeld(node.supportFlag)) continue;
    Row item;
    item.Int(node.number, 6);
    PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), SixHeadings("ケース", false) + SixUnits(false)));
    for (const CaseResult& cr : r_.cases) {
      const UnknownValues unknown(cr.status == CaseNotComputed);
      Row row;
      row.Int(cr.number, 6);
      Six(row, springs ? cr.springForce[i] : cr.reaction[i], false);
      row.To(out_);
    }
  }
  Line(out_, kSeparator);
}

// Finds the run of records belonging to member i in case c and returns its start, with its length
// in count. A member without records, or a run that would pass the end of the list, gives null and
// a count of 0, so callers may loop on count without testing the pointer.
const IntermediateRecord* ResultWriter::Records(std::size_t c, std::size_t i, int32_t& count) const {
  const CaseResult& cr = r_.cases[c];
  count = i < cr.recordCount.size() ? cr.recordCount[i] : 0;
  // The single-case offsets serve the case that Case is writing, and the table of all cases serves
  // the by-element order. One of those two must have run first, or there is nothing to index.
  const std::size_t at = c == offsetsCase_ ? caseOffsets_[i] : offsets_[c][i];
  if (count <= 0 || at + At(count) > cr.records.size()) {
    count = 0;
    return nullptr;
  }
  return &cr.records[at];
}

// The three lines of a member's end forces: I end (after `lead`, six
// characters: the member or case number), J end, middle.
void ResultWriter::EndLines(const FrameMember& f, const CaseResult& cr, std::size_t i, int32_t lead, const std::string& section) {
  const auto& e = cr.memberEnd[i];
  Row first;
  first.Int(lead, 6).Int(NodeNo(f.nodeI), nodeCell).Blank(1).Left(section, 7);
  Forces(first, &e[0], 6);
  first.To(out_);
  Row j;
  j.Blank(6).Int(NodeNo(f.nodeJ), nodeCell).Blank(8);
  Forces(j, &e[6], 6);
  j.To(out_);
  Row mid;
  // The middle has moments only. The 8 blanks stand for the section cell and the 36 for the three
  // 12-wide columns N, Qy and Qz, so its values fall under Mx, My and Mz. "MID" is padded to end
  // where the node numbers end.
  mid.Blank(6).Blank(nodeCell - 3).Text("MID").Blank(8).Blank(36);
  Forces(mid, cr.memberMiddle[i].data(), 3);
  mid.To(out_);
}

void ResultWriter::PointLine(const IntermediateRecord& rec) {
  Row row;
  row.Int(rec.member, 14).Num(rec.position, 14);
  for (int k = 6; k < 12; ++k) row.Num(rec.values[At(k)] * s_.force);
  row.To(out_);
}

std::string ResultWriter::ForceUnits() const {
  return "  (" + u_.force + ", " + u_.moment + ", 部材座標系, 材端が節点から受ける力)";
}

void ResultWriter::MemberForces(const std::string& caseLine, std::size_t c) {
  const CaseResult& cr = r_.cases[c];
  PrintHeadingBlockWrite(out_, kMemberForce, caseLine,
                         Block({"", ListHeadings({{"部材", 6}, {"I端", nodeCell}, {"", 1}, {"断面", -7}}) + ForceHeadings(),
                                ListHeadings({{"", 6}, {"J端", nodeCell}}),
                                ListHeadings({{"", 6}, {"中央", nodeCell}, {"", 44}, {"Mx", 12}, {"My", 12}, {"Mz", 12}}) +
                                    ForceUnits()}));
  std::vector<Peak> peaks(6);
  bool points = false;
  for (std::size_t i = 0; i < m_.members.size(); ++i) {
    const FrameMember& f = m_.members[i];
    EndLines(f, cr, i, f.number, SectionName(f.number));
    const auto& e = cr.memberEnd[i];
    for (int k = 0; k < 6; ++k) {
      // Both ends compete for the same peak, in the sign they are printed with. The middle moments
      // and the intermediate points take no part.
      peaks[At(k)].Take(f.number, e[At(k)] * s_.force);
      peaks[At(k)].Take(f.number, e[At(k + 6)] * s_.force);
    }
    // Remembers whether any member has stress points, so that the points title is not printed over
    // an empty table.
    points = points || !f.stressPoints.empty();
  }
  if (points) {
    Line(out_, PointsTitle());
    for (std::size_t i = 0; i < m_.members.size(); ++i) {
      int32_t count = 0;
      const IntermediateRecord* recs = Records(c, i, count);
      // Stops one short of the count, leaving out the member's last record: a count of 4 prints
      // records 0, 1 and 2, while 1 or 0 prints none. With a null pointer the count is 0, so it is
      // not read.
      for (int32_t k = 0; k + 1 < count; ++k) PointLine(recs[k]);
    }
  }
  Line(out_, kMaxMemberForce);
  PeaksLine(out_, peaks);
  Line(out_, kSeparator);
}

void ResultWriter::MemberForcesByElement() {
  Line(out_, kMemberForce);
  for (std::size_t i = 0; i < m_.members.size(); ++i) {
    const FrameMember& f = m_.members[i];
    const std::string columns =
        ListHeadings({{"ケース", 6}, {"節点", nodeCell}, {"", 8}}) + ForceHeadings() + ForceUnits();
    PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(MemberItem(f), columns));
    for (std::size_t c = 0; c < r_.cases.size(); ++c) {
      const CaseResult& cr = r_.cases[c];
      const UnknownValues unknown(cr.status == CaseNotComputed);
      // The stress points of the case before are a table of their own:
      // the next case's rows get their headings back, so that they are
      // not read as points.
      if (c > 0 && !f.stressPoints.empty()) Line(out_, columns);
      EndLines(f, cr, i, cr.number, "");
      const std::size_t p = f.stressPoints.size();
      if (p == 0) continue;
      Line(out_, PointsTitle());
      int32_t count = 0;
      const IntermediateRecord* recs = Records(c, i, count);
      // The rows follow the stress points asked for and not the records found, so each case shows
      // the same number of rows for this member.
      for (std::size_t k = 0; k < p; ++k) {
        if (recs != nullptr && At(count) > k) {
          PointLine(recs[k]);
        } else {
          // A point without a record keeps its row, with its member number and position filled in
          // from the model.
          IntermediateRecord blank;
          blank.member = f.number;
          blank.position = f.stressPoints[k];
          PointLine(blank);
        }
      }
    }
  }
  Line(out_, kSeparator);
}

// The member's section symbol for a result line, which must stay ASCII so
// that the lists' character positions are byte positions: a symbol with
// other characters shows as its row in the section data ("#12").
std::string ResultWriter::SectionName(int32_t member) const {
  // The number is checked before it indexes the number table, and the row found there before it
  // indexes the member table, whose rows start at 1. Either failure gives an empty name, which
  // prints as a blank cell.
  if (!model::UserNumberInRange(member)) return {};
  const int32_t row = model::MemberIndexByNumber[At(member)];
  if (row < 1 || row > model::ModelHeader.FrameMemberCount) return {};
  const std::string symbol = Trimmed(model::FrameMemberTable[At(row)].SectionName);
  // The bytes must be read as unsigned: where char is signed, a byte of 0x80 or more would be
  // negative and the test would never be true.
  for (unsigned char ch : symbol)
    if (ch >= 0x80) return "#" + std::to_string(model::SectionRowOf(symbol));
  return symbol;
}

std::string ResultWriter::MemberItem(const FrameMember& f) const {
  Row item;
  item.Int(f.number, 6).Int(NodeNo(f.nodeI), nodeCell).Int(NodeNo(f.nodeJ), nodeCell).Blank(2);
  item.Left(SectionName(f.number), 7);
  return std::string(item.Str());
}

std::vector<std::string> ResultWriter::StressColumns(bool byElement) const {
  const std::string cols = ListHeadingsOf({"N/A", "My/Zy", "Mz/Zz", "σ(+)", "σ(-)"}, 12);
  // A single line here, because MemberStressesByElement adds the member line and the rule itself.
  // The by-case form is a complete heading block.
  if (byElement) return {ListHeadings({{"ケース", 6}, {"端", nodeCell}}) + cols + "  (" + u_.stress + ")"};
  return Block({"", ListHeadings({{"部材", 6}, {"節点", nodeCell}}) + cols, "  (" + u_.stress + ", 上段 I端, 中段 J端, 下段 中央)"});
}

void ResultWriter::StressLines(const FrameMember& f, const CaseResult& cr, std::size_t i, const Row& first,
                 std::vector<Peak>* peaks) {
  const auto& e = cr.memberEnd[i];
  const auto& mid = cr.memberMiddle[i];
  // At J the end forces act on the member end; as section forces they change sign.
  const StressValues sI = Stresses(f, e[0], e[4], e[5], s_.stress);
  const StressValues sJ = Stresses(f, -e[6], -e[10], -e[11], s_.stress);
  // The middle axial force is the mean of the two section forces; the minus is the J end's change
  // of sign. End forces of 100 and -80 are section forces of 100 and 80, so the middle takes 90.
  const StressValues sM = Stresses(f, (e[0] - e[6]) / 2, mid[1], mid[2], s_.stress);
  const StressValues* values[3] = {&sI, &sJ, &sM};
  for (int k = 0; k < 3; ++k) {
    Row row;
    if (k == 0) row.Text(first.Str());
    if (k == 1) row.Blank(6).Int(NodeNo(f.nodeJ), nodeCell);
    if (k == 2) row.Blank(6).Blank(nodeCell - 3).Text("MID");
    for (int q = 0; q < 5; ++q) {
      row.Num((*values[k])[At(q)]);
      // An unknown stress goes to the overload that ignores it. If a column is unknown for every
      // member, its peak keeps item 0 and prints "-".
      if (peaks != nullptr) (*peaks)[At(q)].Take(f.number, (*values[k])[At(q)]);
    }
    row.To(out_);
  }
}

void ResultWriter::MemberStresses(const std::string& caseLine, const CaseResult& cr) {
  PrintHeadingBlockWrite(out_, kMemberStress, caseLine, StressColumns(false));
  std::vector<Peak> peaks(5);
  for (std::size_t i = 0; i < m_.members.size(); ++i) {
    const FrameMember& f = m_.members[i];
    Row first;
    first.Int(f.number, 6).Int(NodeNo(f.nodeI), nodeCell);
    StressLines(f, cr, i, first, &peaks);
  }
  Line(out_, kMaxMemberStress);
  PeaksLine(out_, peaks);
  Line(out_, kSeparator);
}

void ResultWriter::MemberStressesByElement() {
  Line(out_, kMemberStress);
  for (std::size_t i = 0; i < m_.members.size(); ++i) {
    const FrameMember& f = m_.members[i];
    // The column line comes first here and the member line after it, the reverse of ItemBlock.
    std::vector<std::string> block = StressColumns(true);
    block.push_back(MemberItem(f));
    block.push_back(Rule(100));
    PrintHeadingBlockWrite(out_, nullptr, "", block);
    for (const CaseResult& cr : r_.cases) {
      const UnknownValues unknown(cr.status == CaseNotComputed);
      Row first;
      first.Int(cr.number, 6).Blank(nodeCell - 1).Text("I");
      StressLines(f, cr, i, first, nullptr);
    }
  }
  Line(out_, kSeparator);
}

// The axial force's cell by case is 29 characters (the result list finds
// its two cells at 1 and 34 from the headings): past the member and its two
// nodes its value has 11, one too few for a sign, five digits and a blank.
// Every force shows four digits, whatever its sign; the stresses' wider
// cell shows five.
void ResultWriter::TrussCell(Row& cell, std::size_t t, double value, bool stress) const {
  const Truss& tr = m_.trusses[t];
  cell.Int(tr.number, 6).Int(NodeNo(tr.nodeI), nodeCell).Int(NodeNo(tr.nodeJ), nodeCell);
  if (stress) cell.Num(value, 13);
  else cell.Num(value, 11, 3);
}

// Axial force or stress of one truss in print units. An area of 0, which also stands for a section
// that was not found, gives a stress of 0.
double ResultWriter::TrussValue(std::size_t t, const CaseResult& cr, bool stress) const {
  const double n = cr.trussN[t] * s_.force;
  if (!stress) return n;
  const double A = AreaOf(t);
  // Starts again from the unscaled force, because the stress factor already contains the force
  // factor; dividing n by the area would apply it twice.
  return A != 0 ? cr.trussN[t] / A * s_.stress : 0;
}

// Section area of a truss (consistent units), found once per truss.
double ResultWriter::AreaOf(std::size_t t) const {
  if (trussA_.empty()) {
    // Sized before the lookups, so the table is no longer empty afterwards even if no section is
    // found, and the search is not repeated.
    trussA_.assign(m_.trusses.size(), 0);
    const model::SectionLookup sections;
    // Table rows start at 1 and the model's trusses at 0, so row r fills entry r - 1. This relies
    // on the trusses being in table order. Both bounds are tested in case the two counts differ.
    for (int32_t r = 1; r <= model::ModelHeader.TrussCount && At(r - 1) < trussA_.size(); ++r) {
      SectionQuantities q;
      const int32_t row = sections.Find(model::TrussTable[At(r)].SectionName);
      if (row != 0 && SectionQuantitiesOf(row, true, q)) trussA_[At(r - 1)] = q.A;
    }
  }
  return trussA_[t];
}

void ResultWriter::TrussSection(const std::string& caseLine, const CaseResult& cr, bool stress) {
  const std::string unit = stress ? u_.stress : u_.force;
  const std::string cols =
      ListHeadings({{"部材", 6}, {"I端", nodeCell}, {"J端", nodeCell}, {stress ? "σ=N/A" : "N", stress ? 13 : 11}});
  std::vector<std::string> block =
      stress ? Block({"", cols + "    " + cols, "  (" + unit + ", 圧縮を正)"})
             : Block({"", cols + "    " + cols, "", "  (" + unit + ", 圧縮を正)"});
  PrintHeadingBlockWrite(out_, stress ? kTrussStress : kTrussForce, caseLine, block);
  Peak peak;
  std::size_t peakAt = 0;
  const std::size_t n = m_.trusses.size();
  // Two trusses share a line. With 5 trusses the lines hold 0 and 1, 2 and 3, then 4 alone.
  for (std::size_t t = 0; t < n; t += 2) {
    double values[2] = {TrussValue(t, cr, stress), 0};
    Row row;
    TrussCell(row, t, values[0], stress);
    if (t + 1 < n) {
      values[1] = TrussValue(t + 1, cr, stress);
      // The 4 blanks match the gap between the two heading groups.
      TrussCell(row.Blank(4), t + 1, values[1], stress);
    }
    row.To(out_);
    for (std::size_t q = t; q < std::min(n, t + 2); ++q) {
      const double v = values[q - t];
      // Repeats the test inside Peak::Take so that the truss's index is recorded along with its
      // number; the index is needed below to find its nodes. The two tests must stay alike, or the
      // nodes could belong to another truss than the value.
      if (peak.item == 0 || std::fabs(v) > std::fabs(peak.value)) {
        peak.Take(m_.trusses[q].number, v);
        peakAt = q;
      }
    }
  }
  // The member's number ends under the heading's words, its nodes under
  // its "I" and "J", the value after them.
  const std::string_view peakHeading = stress ? kMaxTrussStress : kMaxTrussForce;
  Line(out_, peakHeading);
  const int numberCell = text::AnsiByteLength(peakHeading) - 12;  // before "     I     J"
  // Reads a truss unconditionally, so the model must have at least one; Case checks this before
  // calling.
  const Truss& peakTruss = m_.trusses[peakAt];
  Row peakRow;
  peakRow.Int(peakTruss.number, numberCell).Int(NodeNo(peakTruss.nodeI), nodeCell);
  peakRow.Int(NodeNo(peakTruss.nodeJ), nodeCell);
  peakRow.Num(peak.value, stress ? 13 : 12).To(out_);
  Line(out_, kSeparator);
}

void ResultWriter::TrussForces(const std::string& caseLine, const CaseResult& cr) {
  TrussSection(caseLine, cr, false);
}

void ResultWriter::TrussStresses(const std::string& caseLine, const CaseResult& cr) {
  TrussSection(caseLine, cr, true);
}

void ResultWriter::TrussCellsByElement(bool stress) {
  Line(out_, stress ? kTrussStress : kTrussForce);
  const std::string unit = stress ? u_.stress : u_.force;
  for (std::size_t t = 0; t < m_.trusses.size(); ++t) {
    const Truss& tr = m_.trusses[t];
    Row item;
    item.Int(tr.number, 6).Int(NodeNo(tr.nodeI), nodeCell).Int(NodeNo(tr.nodeJ), nodeCell);
    // The cells' headings over the four cases of a line (the case in its
    // cell's first four characters), then the truss.
    std::string columns;
    // Each heading pair is as wide as the cell written below: 4 for the case number, then 15 for a
    // force or 16 for a stress.
    for (int k = 0; k < 4; ++k) columns += ListHeadings({{"ｹｰｽ", 4}, {stress ? "σ=N/A" : "N", stress ? 16 : 15}});
    PrintHeadingBlockWrite(out_, nullptr, "",
                           {columns + "  (" + unit + ", 圧縮を正, 1行に4ケース)", std::string(item.Str()), Rule(80)});
    std::string line;
    int cells = 0;
    for (const CaseResult& cr : r_.cases) {
      const UnknownValues unknown(cr.status == CaseNotComputed);
      Row cell;
      // The number is formatted here, while this case's guard is in force. The line is written
      // only later, when other cases may have joined it.
      cell.Int(cr.number, 4).Num(TrussValue(t, cr, stress), stress ? 16 : 15);
      line += cell.Str();
      if (++cells == 4) {
        Line(out_, line);
        line.clear();
        cells = 0;
      }
    }
    // Writes the cells left over when the number of cases is not a multiple of 4: 6 cases give a
    // line of four and a line of two.
    if (cells > 0) Line(out_, line);
  }
  Line(out_, kSeparator);
}

std::string ResultWriter::WallUnits() const {
  return "  (" + u_.force + ", " + u_.moment + ", 壁の軸: 下辺中点 → 上辺中点)";
}

void ResultWriter::WallLine(Row& row, const CaseResult& cr, std::size_t w) {
  const auto& e = cr.wallEnd[w];
  const double v[7] = {e[0], e[1], e[5], e[6], e[7], e[11], cr.wallMiddle[w][2]};
  Forces(row, v, 7);
  row.To(out_);
}

void ResultWriter::WallForces(const std::string& caseLine, const CaseResult& cr) {
  PrintHeadingBlockWrite(out_, kWallForce, caseLine,
                         Block({"", WallHeadings("壁"), "", WallUnits()}));
  std::vector<Peak> peaks(3);
  for (std::size_t w = 0; w < m_.walls.size(); ++w) {
    Row row;
    row.Int(m_.walls[w].number, 6);
    WallLine(row, cr, w);
    const auto& e = cr.wallEnd[w];
    const int terms[3][2] = {{0, 6}, {1, 7}, {5, 11}};
    for (int k = 0; k < 3; ++k)
      for (int end : terms[k]) peaks[At(k)].Take(m_.walls[w].number, e[At(end)] * s_.force);
  }
  Line(out_, kMaxWallForce);
  PeaksLine(out_, peaks);
  Line(out_, kSeparator);
}

void ResultWriter::WallForcesByElement() {
  Line(out_, kWallForce);
  for (std::size_t w = 0; w < m_.walls.size(); ++w) {
    const Wall& wall = m_.walls[w];
    Row item;
    item.Int(wall.number, 6);
    for (int32_t n : wall.nodes) item.Int(NodeNo(n), nodeCell);
    PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), WallHeadings("ケース") + WallUnits()));
    for (const CaseResult& cr : r_.cases) {
      const UnknownValues unknown(cr.status == CaseNotComputed);
      Row row;
      row.Int(cr.number, 6);
      WallLine(row, cr, w);
    }
  }
  Line(out_, kSeparator);
}

std::string ResultWriter::SpringUnits() const {
  return "  (" + u_.force + ", " + u_.moment + ", 部材座標系)";
}

void ResultWriter::DistSpringReactions(const std::string& caseLine, const CaseResult& cr) {
  PrintHeadingBlockWrite(out_, kDistSpringReaction, caseLine,
                         Block({"", SpringHeadings("部材"), SpringUnits()}));
  double total[4] = {};
  for (std::size_t s = 0; s < m_.springs.size(); ++s) {
    Row row;
    // The row shows the member's number and not a number of the spring's own. The 2 blanks match
    // the empty heading in SpringHeadings, as they do in the total line.
    row.Int(m_.springs[s].memberNumber, 6).Blank(2);
    Forces(row, cr.springReaction[s].data(), 4);
    row.To(out_);
    // Sums unscaled values; Forces applies the factor when the total line is printed.
    for (int k = 0; k < 4; ++k) total[k] += cr.springReaction[s][At(k)];
  }
  Line(out_, kDistSpringTotal);
  Row row;
  row.Text("   SUM").Blank(2);
  Forces(row, total, 4);
  row.To(out_);
  Line(out_, kSeparator);
}

void ResultWriter::DistSpringsByElement() {
  Line(out_, kDistSpringReaction);
  for (std::size_t s = 0; s < m_.springs.size(); ++s) {
    Row item;
    item.Int(m_.springs[s].memberNumber, 6);
    PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), SpringHeadings("ケース") + SpringUnits()));
    for (const CaseResult& cr : r_.cases) {
      const UnknownValues unknown(cr.status == CaseNotComputed);
      Row row;
      row.Int(cr.number, 6).Blank(2);
      Forces(row, cr.springReaction[s].data(), 4);
      row.To(out_);
    }
  }
  Line(out_, kSeparator);
}

// Where each member's records begin among a case's records: of every
// case (the by-element order), or of the case being written.
void ResultWriter::OffsetsFind(const CaseResult& cr, std::vector<std::size_t>& at) const {
  const std::size_t members = m_.members.size();
  // One entry more than the members, the last being the total. Counts of 3, 0 and 4 give offsets
  // 0, 3, 3 and 7, so the third member's records start at 3. A negative or absent count adds
  // nothing, which keeps the offsets from decreasing.
  at.assign(members + 1, 0);
  for (std::size_t i = 0; i < members; ++i)
    at[i + 1] = at[i] + (i < cr.recordCount.size() ? At(std::max(cr.recordCount[i], 0)) : 0);
}

void ParametersWrite(std::string& out, const AnalysisModel& m, const StaticResults& r) {
  const Scales s = ScalesOf(m);
  Line(out, kParameters);
  Line(out, "  方程式の数               " + std::to_string(r.equations));
  Line(out, "  剛性行列の非零要素数     " + std::to_string(r.upperNonZeros) + "  (上三角)");
  Line(out, "  分解後の非零要素数       " + std::to_string(r.factorNonZeros));
  Line(out, "  分解の回数               " + std::to_string(r.factorizations));
  for (const std::string& note : m.notes) Line(out, "  注: " + note);
  for (const std::string& note : r.notes) Line(out, "  注: " + note);
  Line(out, "");
  // Per case its solves (the iterations) and the factorizations it needed
  // beyond the one above shared by every case.
  Line(out, ListHeadings({{"", 2}, {"解析ケース", 10}, {"求解回数", 10}, {"分解回数", 10}, {"", 2}, {"状態", -10},
                          {"釣合いの残差 (荷重 + 反力, 原点回り)", 0}}));
  Line(out, ListHeadings({{"", 42}}) + ListHeadingsOf({"X", "Y", "Z", "MX", "MY", "MZ"}, 12));
  for (std::size_t c = 0; c < r.cases.size(); ++c) {
    const CaseResult& cr = r.cases[c];
    // Any status other than converged or not converged reads as not computed. The texts are padded
    // to 8 columns, a full-width character counting as two.
    const char* status = cr.status == CaseConverged ? "収束    " : cr.status == CaseNotConverged ? "未収束  " : "未計算  ";
    Row row;
    // These cells fill 2 + 10 + 10 + 10 + 2 + 8 = 42 columns, the blank width in the heading line
    // above, so the first residual falls under "X".
    row.Blank(2).Int(cr.number, 10).Int(cr.solves, 10).Int(cr.factorizations, 10).Blank(2).Text(status);
    // An uncomputed case has no residual to judge.
    const UnknownValues unknown(cr.status == CaseNotComputed);
    for (int k = 0; k < 6; ++k) row.Num(cr.residual[At(k)] * s.force);
    row.Text(cr.status == CaseNotComputed ? "   -" : cr.equilibriumOk ? "  OK" : "  NG");
    row.To(out);
    for (const std::string& note : cr.notes) Line(out, "      注: " + note);
  }
  // Comes after the table because the note explains the NG marks in its rows.
  CoupleGroupsNoteWrite(out, m, r);
  Line(out, kSeparator);
}

void BannerWrite(std::string& out, const PrintRun& run) {
  std::string date = run.dateTime;
  // A date given by the caller is printed as it stands; the clock is read only when there is none.
  if (date.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // Fills the local tm and not a buffer shared by the whole process, as localtime would.
    localtime_r(&now, &tm);
    char buf[32];
    // The result is 19 characters and a terminator for a four-digit year, well within the buffer.
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    date = buf;
  }
  const std::string frame = "        " + std::string(60, '=');
  // The size is written out: a line added to the list needs a larger number, and a line removed
  // without lowering it leaves an empty line at the end.
  const std::string lines[17] = {"",
                                 frame,
                                 "",
                                 "            ZELK/3D   立体骨組の静的線形解析   解析結果",
                                 "",
                                 frame,
                                 "",
                                 "    データファイル   " + run.dataFileName,
                                 "    タイトル         " + Trimmed(model::ModelHeader.ModelTitle),
                                 "    単位系           " + model::UnitSystemCaption,
                                 "",
                                 "    解析プログラム   zelk3d-solve",
                                 "",
                                 "",
                                 "    解析日時",
                                 "    " + date,
                                 ""};
  for (const std::string& l : lines) Line(out, l);
}

}  // namespace printfile

// Appends the result sections only; BannerWrite and ParametersWrite are called separately. The
// writer and its offset and area tables last for this one call.
void PrintResultSectionsWrite(std::string& out, const AnalysisModel& model, const StaticResults& results,
                              PrintOrder order) {
  ResultWriter w(out, model, results);
  if (order == PrintOrder::ByCase)
    w.ByCase();
  else
    w.ByElement();
}

}  // namespace zelk::engine
