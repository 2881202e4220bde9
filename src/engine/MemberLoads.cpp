/*
 * Turns the load tables of the data file into the load definitions of the analysis model. Rows
 * given one by one come first: nodal loads, CMQ loads and member loads, each looked up by user
 * number and stored by index under its definition. A second pass over the definitions then appends
 * what their switches ask for, self weight and temperature, to the same lists. Rows that are
 * refused add a message and are skipped while the rest go on, so one run can report several
 * faults; the caller has to look at the errors before using the definitions.
 */
#include "engine/MemberLoads.h"
#include "engine/ModelNumber.h"

#include <algorithm>
#include <cmath>

#include "model/CrossFieldRules.h"
#include "model/ElementTables.h"
#include "model/LoadDefinitionCodes.h"
#include "model/LoadTables.h"
#include "model/MemberLoadSegments.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
double Num(const std::string& text) { return ModelNumber(text); }
std::string N(int64_t v) { return std::to_string(v); }
Vec3 Scale(const Vec3& v, double s) { return {v[0] * s, v[1] * s, v[2] * s}; }

// Each row of axes is one local axis in global components, so each result is the dot product of g
// with that axis. For a member whose first axis is (0, 0, 1), g = (0, 0, -1) gives -1 along the
// member and nothing across it.
Vec3 ToLocal(const Mat3& axes, const Vec3& g) {
  Vec3 out{};
  for (int i = 0; i < 3; ++i) out[At(i)] = axes[At(i)][0] * g[0] + axes[At(i)][1] * g[1] + axes[At(i)][2] * g[2];
  return out;
}

}  // namespace

// Replaces m.definitions but appends to m.notes and errors. Members must already have their
// length, axes, expansion coefficient and weight, and nodes their temperatures, because the loads
// are worked out from them here.
void LoadDefinitionsBuild(AnalysisModel& m, std::vector<std::string>& errors) {
  const auto& h = model::ModelHeader;
  m.definitions.assign(At(std::max(h.LoadDefinitionCount, 0)), {});
  // Index by user number, -1 where there is none. Numbers out of range are left out, so lookups
  // have to test the range before indexing. If a number occurs twice, the later entry wins.
  std::vector<int32_t> memberByNumber(At(model::MaxUserNumber + 1), -1);
  for (std::size_t i = 0; i < m.members.size(); ++i)
    if (model::UserNumberInRange(m.members[i].number)) memberByNumber[At(m.members[i].number)] = static_cast<int32_t>(i);
  std::vector<int32_t> nodeByNumber(At(model::MaxUserNumber + 1), -1);
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    if (model::UserNumberInRange(m.nodes[i].number)) nodeByNumber[At(m.nodes[i].number)] = static_cast<int32_t>(i);
  // Definition numbers count from 1, the vector from 0. A row naming a definition outside the
  // count gets null and is passed over by the callers without an error.
  auto defOf = [&](int32_t row) -> LoadDefinition* {
    if (row < 1 || row > h.LoadDefinitionCount) return nullptr;
    return &m.definitions[At(row - 1)];
  };
  auto memberOf = [&](int32_t number, const char* what) -> int32_t {
    // The sign of a member number is dropped: -12 and 12 find the same member.
    const int32_t n = std::abs(number);
    if (model::UserNumberInRange(n) && memberByNumber[At(n)] >= 0) return memberByNumber[At(n)];
    errors.push_back(std::string(what) + "の部材 " + N(n) + " が存在しません。");
    return -1;
  };

  auto nodal = [&](const std::vector<model::NodeLoadRecord>& table, int32_t count) {
    // Table rows start at 1. The loop stops at the header's count or the table's end, whichever
    // comes first.
    for (int32_t r = 1; r <= count && At(r) < table.size(); ++r) {
      const auto& rec = table[At(r)];
      LoadDefinition* d = defOf(rec.LoadDef);
      if (d == nullptr) continue;
      const int32_t n = model::UserNumberInRange(rec.LoadNode) ? nodeByNumber[At(rec.LoadNode)] : -1;
      if (n < 0) {
        errors.push_back("節点 " + N(rec.LoadNode) + " が存在しません（節点荷重）。");
        continue;
      }
      NodalLoad l;
      l.node = n;
      for (int k = 0; k < 6; ++k) l.value[At(k)] = Num(rec.LoadValueText[At(k + 1)]);
      d->nodal.push_back(l);
    }
  };
  nodal(model::NodeLoadTable, h.NodeLoadTotal);
  nodal(model::ExpandedNodeLoadTable, h.ExpandedNodeLoadCount);

  for (int32_t r = 1; r <= h.CmqLoadTotal && At(r) < model::CmqLoadTable.size(); ++r) {
    const auto& rec = model::CmqLoadTable[At(r)];
    LoadDefinition* d = defOf(rec.LoadDef);
    if (d == nullptr) continue;
    const int32_t mi = memberOf(rec.MemberNo, "ＣＭＱ荷重");
    if (mi < 0) continue;
    double v[13];
    // v keeps the record's numbering from 1, and v[0] stays unset. The first two values become Moy
    // and Moz; the other ten are reordered into the end forces, with 0 in both Mx places.
    for (int k = 1; k <= 12; ++k) v[k] = Num(rec.CmqValueText[At(k)]);
    CmqLoad c;
    c.member = mi;
    c.Moy = v[1];
    c.Moz = v[2];
    // iMy iMz iQx iQy iQz jMy jMz jQx jQy jQz → N Qy Qz Mx My Mz at I, then at J.
    c.end = {v[5], v[6], v[7], 0, v[3], v[4], v[10], v[11], v[12], 0, v[8], v[9]};
    d->cmq.push_back(c);
  }

  std::vector<bool> temperatureTold(m.members.size(), false);
  // A member that ignores its axial deformation keeps its length: a
  // temperature strains it along its axis no more than a load stretches it
  // (else its force would be the factor's, EA·10⁴·αΔT). Said once per member.
  std::vector<bool> axialTold(m.members.size(), false);
  const auto axialStrain = [&](int32_t i, double strain) {
    const FrameMember& f = m.members[At(i)];
    // A zero strain returns before the note, so a member is mentioned only when some strain was
    // really dropped.
    if (!f.axialIgnore || strain == 0) return strain;
    if (!axialTold[At(i)]) {
      axialTold[At(i)] = true;
      m.notes.push_back("部材 " + N(f.number) + " は軸変形を無視するため、温度による材軸方向の伸縮は考えません。");
    }
    return 0.0;
  };
  // A refused row is named by its table and its row there, as the data
  // table lists it (the rows of its load definition), beside its member.
  auto memberLoads = [&](const std::vector<model::MemberLoadRecord>& table, int32_t count, const char* name) {
    std::vector<int32_t> rowsOfDefinition(At(std::max(h.LoadDefinitionCount, 0) + 1), 0);
    for (int32_t r = 1; r <= count && At(r) < table.size(); ++r) {
      const auto& rec = table[At(r)];
      LoadDefinition* d = defOf(rec.LoadDef);
      if (d == nullptr) continue;
      // Counted before the type is looked at, so rows skipped below still take a number and the
      // messages agree with the data table. Rows of definitions 1, 2, 1 are shown as 1, 1, 2.
      const int32_t shown = ++rowsOfDefinition[At(rec.LoadDef)];
      const int type = rec.LoadType;
      const model::MemberLoadType* kind = model::MemberLoadTypeOf(type);
      if (kind == nullptr || !kind->analysed) continue;
      const std::string row = "荷重定義 " + N(rec.LoadDef) + " の" + name + " " + N(shown) + " 行目";
      const int32_t number = std::abs(rec.MemberNo);
      if (!model::UserNumberInRange(number) || memberByNumber[At(number)] < 0) {
        errors.push_back(std::string(name) + "の部材 " + N(number) + " が存在しません（" + row + "）。");
        continue;
      }
      const int32_t mi = memberByNumber[At(number)];
      const FrameMember& f = m.members[At(mi)];
      const double L = f.L;
      const double factor = model::MemberLoadFactor(rec, &ModelNumber);
      MemberLoad ml;
      ml.member = mi;
      double P[7] = {0, 0, 0, 0, 0, 0, 0};
      for (int k = 1; k <= 6; ++k) P[k] = Num(rec.MemberLoadPText[At(k)]);
      if (type == model::MemberLoadTemperature) {
        ml.temperature.strain = axialStrain(mi, f.alpha * P[1] * factor);
        // The difference over the depth gives the curvature: alpha 1e-5, P[2] = 20, P[3] = 0.5 and
        // factor 1 give -4e-4. A zero depth leaves the curvature at 0 instead of dividing by it.
        if (P[3] != 0) ml.temperature.curvatureXZ = -f.alpha * P[2] * factor / P[3];
        if (P[5] != 0) ml.temperature.curvatureXY = -f.alpha * P[4] * factor / P[5];
        // A rigid arm takes no strain: the temperature difference bends the
        // flexible part only, whatever the CMQ flag says of the other loads.
        // Say so once per member, as for members on springs.
        const bool bends = ml.temperature.curvatureXZ != 0 || ml.temperature.curvatureXY != 0;
        if (!m.cmqRigidZones && bends && f.lyi + f.lyj + f.lzi + f.lzj > 0 && !temperatureTold[At(mi)]) {
          temperatureTold[At(mi)] = true;
          m.notes.push_back("部材 " + N(f.number) +
                            " の温度荷重の温度差は剛域を除いた部分に作用させます（ＣＭＱに剛域を考慮 0 はこの荷重に適用しません）。");
        }
        // Temperature rows leave here because they use neither a direction nor positions, and the
        // checks below must not refuse them for those.
        d->member.push_back(ml);
        continue;
      }
      const int dir = rec.LoadDirection;
      if (dir < 1 || dir > 9) {
        errors.push_back(std::string(name) + "の方向 " + N(dir) + " は解析できません（" + row + "、部材 " + N(f.number) + "）。");
        continue;
      }
      // A load placed past its member would be put somewhere beyond the end
      // and balanced there without a word.
      int field = 0;
      if (const std::string refused = model::MemberLoadPositionRefusal(rec, L, field); !refused.empty()) {
        errors.push_back(model::MemberLoadRowName(name, rec.LoadDef, shown, f.number, L) + refused);
        continue;
      }
      // Here the unit load value multiplies the factor; the temperature branch above uses the
      // factor alone.
      model::MemberLoadRecordPieces(rec, L, f.axes, factor * rec.UnitLoadValue, &ModelNumber, ml.pieces);
      d->member.push_back(std::move(ml));
    }
  };
  memberLoads(model::MemberLoadTable, h.MemberLoadTotal, "部材荷重");
  // Row numbers start afresh for this table, while the told flags are shared, so a note given for
  // the first table is not repeated.
  memberLoads(model::ExpandedMemberLoadTable, h.ExpandedMemberLoadCount, "展開部材荷重");

  for (int32_t row = 1; row <= h.LoadDefinitionCount; ++row) {
    const auto& rec = model::LoadDefinitionTable[At(row)];
    LoadDefinition& d = m.definitions[At(row - 1)];
    // A switch outside its codes would be taken as off without a word.
    const auto codeCheck = [&](int16_t code, const model::NumberRule& codes, const char* what) {
      if (code >= codes.low && code <= codes.high) return;
      errors.push_back("荷重定義 " + N(row) + " の" + what + "の指定 " + N(code) + " は " + N(static_cast<int64_t>(codes.low)) +
                       " から " + N(static_cast<int64_t>(codes.high)) + " のいずれかにして下さい。");
    };
    codeCheck(rec.ForcedDisplacement, model::ForcedDisplacementCodes, "強制変位");
    codeCheck(rec.TemperatureLoad, model::TemperatureLoadCodes, "温度荷重");
    codeCheck(rec.SelfWeight, model::SelfWeightCodes, "部材自重");
    d.forcedDisplacement = rec.ForcedDisplacement == 1;
    d.temperature = rec.TemperatureLoad == 1;
    d.selfWeight = rec.SelfWeight;
    Vec3 g{};
    // g is the unit direction in which weight acts: down for 1, sideways along +X or +Y for 2 and
    // 3. Other codes apply no weight.
    if (d.selfWeight == 1) g = {0, 0, -1};
    if (d.selfWeight == 2) g = {1, 0, 0};
    if (d.selfWeight == 3) g = {0, 1, 0};
    const bool weight = d.selfWeight >= 1 && d.selfWeight <= 3;
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      const FrameMember& f = m.members[i];
      MemberLoad ml;
      ml.member = static_cast<int32_t>(i);
      if (weight && f.weightPerLength != 0) {
        LoadPiece p;
        p.kind = LoadPiece::DistForce;
        p.x1 = 0;
        p.x2 = f.L;
        // The weight is uniform over the full length, turned into the member's own axes, so a
        // sloping member gets both an axial and a transverse part.
        p.v1 = p.v2 = Scale(ToLocal(f.axes, g), f.weightPerLength);
        ml.pieces.push_back(p);
      }
      // The strain uses the mean of the end temperatures: 20 and 30 with alpha 1e-5 give 2.5e-4.
      // It comes on top of any temperature rows already stored for the member.
      if (d.temperature)
        ml.temperature.strain = axialStrain(
            static_cast<int32_t>(i), f.alpha * (m.nodes[At(f.nodeI)].temperature + m.nodes[At(f.nodeJ)].temperature) / 2);
      if (!ml.pieces.empty() || ml.temperature.strain != 0) d.member.push_back(std::move(ml));
    }
    for (std::size_t i = 0; i < m.trusses.size(); ++i) {
      const Truss& t = m.trusses[i];
      if (weight && t.weight != 0) {
        // A truss passes its weight to its end nodes in halves: a weight of 10 under code 1 puts
        // -5 in Z on each. The loads are appended, not merged, so a node may have several entries.
        for (int32_t n : {t.nodeI, t.nodeJ}) {
          NodalLoad l;
          l.node = n;
          for (int k = 0; k < 3; ++k) l.value[At(k)] = g[At(k)] * t.weight / 2;
          d.nodal.push_back(l);
        }
      }
      if (d.temperature) {
        const double dT = (m.nodes[At(t.nodeI)].temperature + m.nodes[At(t.nodeJ)].temperature) / 2;
        if (dT != 0) d.trussStrain.push_back({static_cast<int32_t>(i), t.alpha * dT});
      }
    }
    if (weight) {
      for (const Wall& w : m.walls) {
        if (w.weight == 0) continue;
        // Each listed node takes a quarter, which adds up to the wall's weight only with four
        // nodes in the list.
        for (int32_t n : w.nodes) {
          NodalLoad l;
          l.node = n;
          for (int k = 0; k < 3; ++k) l.value[At(k)] = g[At(k)] * w.weight / 4;
          d.nodal.push_back(l);
        }
      }
    }
  }
}

}  // namespace zelk::engine
