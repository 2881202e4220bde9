/*
 * Collects the rows a floor load puts on its edges, then converts them into loads on the real
 * members and joints along those edges. A caller clears the edge list, adds rows to it, and passes
 * it with the member chains to PlaneLoadExpansionStore, which appends to the expanded tables.
 * Element 0 of the edge list holds the row count in its MemberNo, while the other elements use
 * MemberNo for the edge. A negative chain entry is a member running against its edge, so its
 * positions are measured from the other end. The header totals and the counts per definition grow
 * together, and the resets set both to zero.
 */
#include "loads/floor/ExpandedLoads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "loads/UnitLoadValue.h"
#include "model/DerivedValues.h"
#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

using model::MemberLoadRecord;
using model::ModelHeader;

namespace {

constexpr int32_t kFreshRows = 3000;
constexpr double kE7 = 1e-7;
constexpr int kTextWidth = 12;

// Definitions 1..LoadDefinitionCount, never past the table.
int32_t DefinitionRows() {
  return std::clamp<int32_t>(ModelHeader.LoadDefinitionCount, 0,
                             static_cast<int32_t>(model::LoadDefinitionTable.size()) - 1);
}

model::LoadDefinitionRecord* Definition(int32_t def) {
  // Row 0 is not a definition. Callers treat nullptr as "do not count", so a load with an unknown
  // definition is still stored.
  if (def < 1 || def > DefinitionRows()) return nullptr;
  return &model::LoadDefinitionTable[static_cast<std::size_t>(def)];
}

std::string NumberText(double x) { return model::AsciiField(model::SignificantFormat(x), kTextWidth); }

// k counts from 1. The parameters are kept as text, so each use parses them again and sees the
// rounding of NumberText.
double P(const MemberLoadRecord& r, int k) { return vb::Val(r.MemberLoadPText[static_cast<std::size_t>(k)]); }

// The size of a chain entry is the member's row in the tables and its sign is the direction along
// the edge, hence the abs before indexing.
int32_t MemberNumber(int32_t entry) {
  return model::FrameMemberTable[static_cast<std::size_t>(std::abs(entry))].MemberNo;
}

double MemberLength(int32_t entry) {
  return model::MemberGeometryTable[static_cast<std::size_t>(std::abs(entry))].GeometryLength;
}

double NodeDistance(int32_t numberA, int32_t numberB) {
  // Takes node numbers, not table rows; the index table turns one into the other.
  const auto a = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(numberA)]);
  const auto b = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(numberB)]);
  const double dx = model::NodeX[b] - model::NodeX[a];
  const double dy = model::NodeY[b] - model::NodeY[a];
  const double dz = model::NodeZ[b] - model::NodeZ[a];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::array<std::string, 8> RowTexts(const MemberLoadRecord& r) {
  std::array<std::string, 8> t;
  for (std::size_t k = 1; k <= 6; ++k) t[k - 1] = r.MemberLoadPText[k];
  t[6] = r.MemberLoadExtraText[1];
  t[7] = r.MemberLoadExtraText[2];
  return t;
}

// A share of a type-1 row on the joint at the far end of member entry `m`.
void JointLoadAppend(const MemberLoadRecord& r, int32_t m, int32_t definition) {
  const auto row = static_cast<std::size_t>(std::abs(m));
  const int32_t node = m > 0 ? model::MemberNodeJ[row] : model::MemberNodeI[row];
  int32_t n = ModelHeader.ExpandedNodeLoadCount + 1;
  // Growing comes before the reference below is taken, since a table that moves would leave the
  // reference dangling.
  if (n > model::ExpandedNodeLoadCapacity) model::ExpandedNodeLoadTableGrow();
  auto& l = model::ExpandedNodeLoadTable[static_cast<std::size_t>(n)];
  l = model::NodeLoadRecord{};
  l.LoadDef = definition;
  l.LoadNode = node;
  ModelHeader.ExpandedNodeLoadCount = n;
  if (auto* d = Definition(definition)) ++d->ExpandedNodeLoadCountOfDef;
  const double f = P(r, 1) * r.UnitLoadValue * P(r, 2);
  // A positive edge load acts downwards.
  for (std::size_t k = 1; k <= 6; ++k) l.LoadValueText[k] = model::AsciiField("0", kTextWidth);
  // With P1 = 2, a unit value of 3 and P2 = 1, f is 6 and the third component is stored as -6.
  l.LoadValueText[3] = NumberText(-f);
  // The seismic weight of this share follows the rule of the shares the same
  // floor load puts on members, so that where an edge ends cannot change it:
  // the unit load's seismic value when that is positive, otherwise the
  // long-term force itself; and the floor area only with a seismic value.
  const int32_t u = UnitLoadRowOf(r.UnitLoadSymbol);
  const double seismic = u == 0 ? 0.0 : vb::Val(model::UnitLoadTable[static_cast<std::size_t>(u)].SeismicText);
  // Written as a negation so that a value that is not a number also takes the long-term branch.
  if (!(seismic > 0)) {
    l.LongTermValue = -f;
    return;
  }
  const auto& unit = model::UnitLoadTable[static_cast<std::size_t>(u)];
  l.LongTermValue = -(P(r, 2) * (seismic * P(r, 1)));
  const std::string symbol = vb::UCase(vb::Trim(unit.Symbol));
  // The product P1 * P2 is added without the unit value, and only for a symbol starting with "S"
  // in either case.
  if (!symbol.empty() && symbol[0] == 'S') l.SeismicValue += P(r, 1) * P(r, 2);
}

// Splits a type-1 row over a chain of several members.
void PointLoadSplit(int32_t t, const MemberLoadRecord& r, const EdgeMemberTable& em, int32_t e,
                    const std::array<double, 21>& cum, int32_t definition) {
  const int32_t m = em[static_cast<std::size_t>(e)][0];
  const double a = P(r, 3);
  for (int32_t j = 1; j <= m; ++j) {
    const int32_t entry = em[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)];
    const double lj = cum[static_cast<std::size_t>(j)];
    // This test precedes the one for lj > a, so a load within the tolerance of a joint goes to the
    // joint and not to a member end. A load at the very start of the edge matches no joint and
    // stays on the first member at distance 0.
    if (std::fabs(lj - a) < kE7) {
      JointLoadAppend(r, entry, definition);
      return;
    }
    if (lj > a) {
      double dist = a - cum[static_cast<std::size_t>(j - 1)];
      if (entry < 0) dist = MemberLength(entry) - dist;
      auto texts = RowTexts(r);
      texts[2] = NumberText(dist);
      int32_t added = 0;
      ExpandedMemberLoadAppend(t, added, MemberNumber(entry), texts, definition);
      return;
    }
  }
}

// Splits a type-3 row over a chain of several members; the part beyond the
// last member is dropped.
void PartLoadSplit(int32_t t, const MemberLoadRecord& r, const EdgeMemberTable& em, int32_t e,
                   const std::array<double, 21>& cum, int32_t definition) {
  const int32_t m = em[static_cast<std::size_t>(e)][0];
  double w1 = P(r, 1);
  const double w2 = P(r, 2);
  double a = P(r, 3);
  const double b = P(r, 4);
  // a and b are the unloaded lengths at the two ends of the edge, so span is the loaded length.
  // From here a, w1 and span describe the part still to be placed.
  double span = cum[static_cast<std::size_t>(m)] - a - b;
  auto append = [&](int32_t entry, double v1, double v2, double d1, double d2) {
    auto texts = RowTexts(r);
    texts[0] = NumberText(v1);
    texts[1] = NumberText(v2);
    texts[2] = NumberText(d1);
    texts[3] = NumberText(d2);
    // Seen from the other end, the start and end intensities change places, and so do the two
    // unloaded lengths.
    if (entry < 0) {
      std::swap(texts[0], texts[1]);
      std::swap(texts[2], texts[3]);
    }
    int32_t added = 0;
    ExpandedMemberLoadAppend(t, added, MemberNumber(entry), texts, definition);
  };
  for (int32_t j = 1; j <= m; ++j) {
    const double lj = cum[static_cast<std::size_t>(j)];
    const double lPrev = cum[static_cast<std::size_t>(j - 1)];
    // Passes over members that end before the load begins, or within the tolerance of its start.
    if (lj - a <= kE7) continue;
    const int32_t entry = em[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)];
    double aj = a - lPrev;
    const double len = lj - lPrev;
    if (a + span > lj) {
      // The load runs past this member, so it is cut at the joint and the remainder carried on.
      // For members of 3 and 4 with a = 1, b = 2 and intensities 0 to 4, span is 4, rest is 4 + 1
      // - 3 = 2 and w is 2. The first member takes 0 to 2, the second 2 to 4 with 2 left unloaded
      // at its end.
      const double rest = span + aj - len;
      const double w = (span - rest) * (w2 - w1) / span + w1;
      if (std::fabs(aj) < kE7) aj = 0;
      append(entry, w1, w, aj, 0);
      w1 = w;
      a = lj;
      span = rest;
      continue;
    }
    double bj = len - aj - span;
    if (std::fabs(aj) < kE7) aj = 0;
    if (std::fabs(bj) < kE7) bj = 0;
    // When the unloaded lengths fill the member, only a rounding remainder is left, and no row is
    // written for it.
    if (std::fabs(aj + bj - len) >= kE7) append(entry, w1, w2, aj, bj);
    return;
  }
}

}  // namespace

void ExpandedNodeLoadsReset() {
  model::FloorExpansionDiscarded();
  model::ExpandedNodeLoadCapacity = kFreshRows;
  // One element more than the capacity, because rows count from 1.
  model::ExpandedNodeLoadTable.assign(kFreshRows + 1, model::NodeLoadRecord{});
  platform::DoEvents();
  ModelHeader.ExpandedNodeLoadCount = 0;
  for (int32_t i = 1; i <= DefinitionRows(); ++i)
    model::LoadDefinitionTable[static_cast<std::size_t>(i)].ExpandedNodeLoadCountOfDef = 0;
}

void ExpandedMemberLoadsReset() {
  model::FloorExpansionDiscarded();
  model::ExpandedMemberLoadCapacity = kFreshRows;
  model::ExpandedMemberLoadTable.assign(kFreshRows + 1, MemberLoadRecord{});
  platform::DoEvents();
  ModelHeader.ExpandedMemberLoadCount = 0;
  for (int32_t i = 1; i <= DefinitionRows(); ++i)
    model::LoadDefinitionTable[static_cast<std::size_t>(i)].ExpandedMemberLoadCountOfDef = 0;
}

void PlaneLoadMemberLoadsClear() {
  // Blanking element 0 with the rest also resets the row count.
  std::fill(model::PlaneLoadMemberLoads.begin(), model::PlaneLoadMemberLoads.end(), MemberLoadRecord{});
  PlaneLoadMemberLoadsOverflow = 0;
}

bool PlaneLoadMemberLoadAdd(int32_t edge, int16_t type, const std::string& symbol, double value, double p1,
                            double p2, double p3, double p4, double p5, double p6) {
  auto& list = model::PlaneLoadMemberLoads;
  const int32_t n = list[0].MemberNo + 1;
  // One overflow blocks every later row until PlaneLoadMemberLoadsClear, so the list never
  // continues after a gap.
  if (PlaneLoadMemberLoadsOverflow != 0) return false;
  if (model::CapacityCheck(model::CapacityKind::PlaneLoadMemberLoad, n) != model::CapacityOk ||
      n >= static_cast<int32_t>(list.size())) {
    PlaneLoadMemberLoadsOverflow = 1;
    return false;
  }
  list[0].MemberNo = n;
  auto& r = list[static_cast<std::size_t>(n)];
  r = MemberLoadRecord{};
  r.MemberNo = edge;
  r.LengthBasis = 0;
  r.LoadType = type;
  r.LoadDirection = 9;
  r.FactorText = model::AsciiField("1.0", kTextWidth);
  r.UnitLoadSymbol = vb::FixedWidth(vb::Trim(symbol), 6);
  // Zero means "not given": the value then comes from the symbol, or stays 0 when no unit load
  // carries it.
  if (value != 0) {
    r.UnitLoadValue = value;
  } else {
    const int32_t u = UnitLoadRowOf(symbol);
    r.UnitLoadValue = u == 0 ? 0 : vb::Val(model::UnitLoadTable[static_cast<std::size_t>(u)].LongTermText);
  }
  const std::array<double, 6> p{p1, p2, p3, p4, p5, p6};
  for (std::size_t k = 1; k <= 6; ++k) r.MemberLoadPText[k] = NumberText(p[k - 1]);
  return true;
}

void ExpandedMemberLoadAppend(int32_t t, int32_t& newRow, int32_t member, const std::array<std::string, 8>& texts,
                              int32_t definition) {
  // newRow is handed back so that the caller can still correct the stored row, as is done for a
  // member running against its edge.
  newRow = ModelHeader.ExpandedMemberLoadCount + 1;
  if (newRow > model::ExpandedMemberLoadCapacity) model::ExpandedMemberLoadTableGrow();
  // Everything but the member, the definition and the texts comes from edge row t, so a split load
  // keeps its type, direction, factor and unit value.
  const auto& src = model::PlaneLoadMemberLoads[static_cast<std::size_t>(t)];
  auto& r = model::ExpandedMemberLoadTable[static_cast<std::size_t>(newRow)];
  r = MemberLoadRecord{};
  r.LoadDef = definition;
  r.MemberNo = member;
  r.LengthBasis = src.LengthBasis;
  r.LoadType = src.LoadType;
  r.LoadDirection = src.LoadDirection;
  r.FactorText = src.FactorText;
  r.UnitLoadSymbol = src.UnitLoadSymbol;
  r.UnitLoadValue = src.UnitLoadValue;
  for (std::size_t k = 1; k <= 6; ++k) r.MemberLoadPText[k] = texts[k - 1];
  r.MemberLoadExtraText[1] = texts[6];
  r.MemberLoadExtraText[2] = texts[7];
  ModelHeader.ExpandedMemberLoadCount = newRow;
  if (auto* d = Definition(definition)) ++d->ExpandedMemberLoadCountOfDef;
}

void PlaneLoadExpansionStore(int32_t /*row*/, const EdgeMemberTable& em, const model::PlaneLoadRecord& record) {
  const auto& node = record.PanelNode;
  // A fourth node of 0 means a triangle, whose third edge closes back to node 1.
  const int32_t c = node[4] != 0 ? 4 : 3;
  const int32_t definition = record.LoadDef;
  const std::array<std::pair<int32_t, int32_t>, 5> ends{
      std::pair{0, 0}, {node[1], node[2]}, {node[2], node[3]}, {node[3], c == 4 ? node[4] : node[1]},
      {node[4], node[1]}};
  const auto& list = model::PlaneLoadMemberLoads;
  const int32_t rows = std::min<int32_t>(list[0].MemberNo, static_cast<int32_t>(list.size()) - 1);
  for (int32_t e = 1; e <= c; ++e) {
    const auto& chain = em[static_cast<std::size_t>(e)];
    const int32_t m = std::min(chain[0], kEdgeMembersMax);
    if (m < 1) continue;
    // Cumulative lengths along the edge; the last is the corners' distance.
    std::array<double, 21> cum{};
    // The last member's own length is not summed: with m = 1 this loop does nothing and cum[1] is
    // the distance between the corners.
    for (int32_t j = 1; j < m; ++j)
      cum[static_cast<std::size_t>(j)] = cum[static_cast<std::size_t>(j - 1)] + MemberLength(chain[static_cast<std::size_t>(j)]);
    cum[static_cast<std::size_t>(m)] =
        NodeDistance(ends[static_cast<std::size_t>(e)].first, ends[static_cast<std::size_t>(e)].second);
    for (int32_t t = 1; t <= rows; ++t) {
      const auto& r = list[static_cast<std::size_t>(t)];
      if (r.MemberNo != e) continue;
      if (m == 1) {
        int32_t added = 0;
        ExpandedMemberLoadAppend(t, added, MemberNumber(chain[1]), RowTexts(r), definition);
        if (chain[1] > 0) continue;
        // The member runs against the edge: positions from its own I end.
        auto& a = model::ExpandedMemberLoadTable[static_cast<std::size_t>(added)];
        // Refers to the row just appended, while r is still the untouched edge row, so the values
        // read below are the original ones.
        auto& p = a.MemberLoadPText;
        const double L = cum[1];
        switch (r.LoadType) {
          case 1:
            p[3] = NumberText(L - P(r, 3));
            // A P6 of 0 is left as it is; mirroring it would turn it into a position at L.
            if (P(r, 6) != 0) p[6] = NumberText(L - P(r, 6));
            break;
          case 2:
            p[2] = NumberText(L - P(r, 2));
            break;
          case 3:
          case 9:
            // The lengths in P3 and P4 are measured from opposite ends, so swapping them mirrors
            // the load without needing L.
            std::swap(p[1], p[2]);
            std::swap(p[3], p[4]);
            break;
          default:
            break;
        }
        continue;
      }
      if (r.LoadType == 1) PointLoadSplit(t, r, em, e, cum, definition);
      else if (r.LoadType == 3) PartLoadSplit(t, r, em, e, cum, definition);
    }
  }
}

}  // namespace zelk::loads
