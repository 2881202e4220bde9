/*
 * Detects when node weights and the seismic group values built on them have gone stale, by two
 * separate comparisons. Group inputs are kept as a full copy of the weighing nodes, while the
 * wider inputs of the weight calculation are kept only as a 64-bit digest. Both snapshots live in
 * file-level variables, so a Take call has to follow the work it records. The follow step checks
 * the digest first, since zeroing stale node weights is what makes the node comparison then differ
 * and the group values clear.
 */
#include "model/SeismicGroupInputs.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// What one node gives its group. The added weights are compared as text, so retyping "1.0" as
// "1.00" counts as a change.
struct NodeInputs {
  int32_t number = 0;
  int32_t group = 0;
  double longTerm = 0, seismic = 0, area = 0;
  std::string longTermAdded, seismicAdded;
  bool operator==(const NodeInputs& o) const {
    return std::tie(number, group, longTerm, seismic, area, longTermAdded, seismicAdded) ==
           std::tie(o.number, o.group, o.longTerm, o.seismic, o.area, o.longTermAdded, o.seismicAdded);
  }
};

// Empty until the first take, so until then one weighing node is enough to report a change.
std::vector<NodeInputs> taken;

std::vector<NodeInputs> Present() {
  std::vector<NodeInputs> now;
  // Row 0 of the tables is not a node, hence size less one; an empty table gives -1 and the loop
  // does not run.
  const int32_t count = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const NodeAttributeRecord& a = NodeAttributeTable[r];
    // A node that weighs nothing adds nothing to any group, whatever its
    // group: adding, moving or removing it leaves the sums as they are.
    if (a.LongTermWeight == 0 && a.SeismicWeight == 0 && a.Area == 0 && vb::Val(a.LongTermAddWeightText) == 0 &&
        vb::Val(a.SeismicAddWeightText) == 0)
      continue;
    now.push_back({r < NodeNumber.size() ? NodeNumber[r] : 0, a.SeismicGroup, a.LongTermWeight, a.SeismicWeight, a.Area,
                   a.LongTermAddWeightText, a.SeismicAddWeightText});
  }
  return now;
}

// The load definitions the last calculation weighed.
std::vector<bool> weighedDefinitions;

// Definition numbers start at 1 and the flags at 0. A number outside the flags, 0 included, counts
// as not weighed.
bool Weighed(int32_t def) {
  return def >= 1 && static_cast<std::size_t>(def - 1) < weighedDefinitions.size() &&
         weighedDefinitions[static_cast<std::size_t>(def - 1)];
}

// FNV-1a over the values the node-weight calculation reads.
class Digest {
 public:
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) value_ = (value_ ^ b[i]) * 1099511628211ULL;
  }
  void Add(int64_t v) { Bytes(&v, sizeof v); }
  void Add(double v) { Bytes(&v, sizeof v); }
  // The length goes in first, so that "ab" then "c" differs from "a" then "bc".
  void Add(const std::string& s) {
    Add(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Rows 1..count of a table, every field its list names.
  template <class R, std::size_t N>
  void Rows(const std::vector<R>& table, int32_t count, const std::array<RecordField<R>, N>& fields) {
    const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(table.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
      // The field accessors are called on a non-const row; their results are only read here.
      R& r = const_cast<R&>(table[static_cast<std::size_t>(i)]);
      if constexpr (requires { r.LoadDef; }) {
        // Rows of a definition the calculation did not weigh (the seismic
        // loads it leads to among them) change no weight.
        if (!Weighed(r.LoadDef)) continue;
      }
      Add(int64_t{-1});  // the row's start, so that rows cannot shift into each other
      for (const RecordField<R>& f : fields) {
        if (f.Text != nullptr) Add(f.Text(r));
        if (f.Integer != nullptr) Add(static_cast<int64_t>(f.Integer(r)));
        if (f.Long != nullptr) Add(static_cast<int64_t>(f.Long(r)));
        if (f.Real != nullptr) Add(f.Real(r));
      }
      // Moving a load between two weighed definitions must change the digest, whether or not the
      // field list names the definition.
      if constexpr (requires { r.LoadDef; }) Add(static_cast<int64_t>(r.LoadDef));
    }
  }
  template <class T>
  void Values(const std::vector<T>& v, int32_t count) {
    const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(v.size()) - 1);
    Add(static_cast<int64_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
      const T& x = v[static_cast<std::size_t>(i)];
      // Integers are widened explicitly, because a 32-bit value would be ambiguous between the
      // int64_t and double overloads.
      if constexpr (std::is_integral_v<T>)
        Add(static_cast<int64_t>(x));
      else
        Add(x);
    }
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ULL;
};

uint64_t WeightInputsDigest() {
  const ModelHeaderRecord& h = ModelHeader;
  Digest d;
  d.Add(static_cast<int64_t>(h.UnitSystem));
  d.Values(NodeNumber, h.NodeCount);
  d.Values(NodeX, h.NodeCount);
  d.Values(NodeY, h.NodeCount);
  d.Values(NodeZ, h.NodeCount);
  d.Rows(MaterialTable, h.MaterialCount, MaterialFields);
  d.Rows(SectionTable, h.SectionCount, SectionFields);
  d.Rows(FrameMemberTable, h.FrameMemberCount, FrameMemberFields);
  d.Values(MemberNodeI, h.FrameMemberCount);
  d.Values(MemberNodeJ, h.FrameMemberCount);
  d.Rows(TrussTable, h.TrussCount, TrussFields);
  d.Rows(WallTable, h.WallCount, WallFields);
  d.Rows(UnitLoadTable, h.UnitLoadCount, UnitLoadFields);
  for (int32_t k = 1; k <= h.LoadDefinitionCount && static_cast<std::size_t>(k) < LoadDefinitionTable.size(); ++k)
    if (Weighed(k)) d.Add(static_cast<int64_t>(LoadDefinitionTable[static_cast<std::size_t>(k)].SelfWeight));
  d.Rows(NodeLoadTable, h.NodeLoadTotal, NodeLoadFields);
  d.Rows(CmqLoadTable, h.CmqLoadTotal, CmqLoadFields);
  d.Rows(MemberLoadTable, h.MemberLoadTotal, MemberLoadFields);
  d.Rows(PlaneLoadTable, h.PlaneLoadCount, PlaneLoadFields);
  return d.Value();
}

// The digest of the inputs the present node weights were calculated from;
// none when they were not calculated here.
std::optional<uint64_t> weighedFrom;

}  // namespace

void NodeWeightInputsTake(const std::vector<bool>& selected) {
  // Must be set before the digest is made, which skips the loads of unselected definitions through
  // these flags.
  weighedDefinitions = selected;
  weighedFrom = WeightInputsDigest();
}

void NodeWeightInputsForget() { weighedFrom.reset(); }

// Without a digest the answer is false at once; otherwise the input tables are read through again.
bool NodeWeightInputsChanged() { return weighedFrom.has_value() && *weighedFrom != WeightInputsDigest(); }

void SeismicGroupDerivedClear() {
  for (SeismicGroupRecord& g : SeismicGroupTable) {
    g.GroupLongTermWeight = 0;
    g.GroupSeismicWeight = 0;
    g.FloorArea = 0;
    g.SeismicCoefficient = 0;
    g.GroupAi = g.GroupCi = g.GroupQi = g.GroupPi = 0;
  }
}

void SeismicGroupInputsTake() { taken = Present(); }

bool SeismicGroupInputsChanged() { return Present() != taken; }

bool SeismicGroupInputsFollow() {
  if (NodeWeightInputsChanged()) {
    const int32_t count = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
    for (int32_t i = 1; i <= count; ++i) {
      NodeAttributeRecord& a = NodeAttributeTable[static_cast<std::size_t>(i)];
      // The added weights stay, as they are not results of the calculation.
      a.LongTermWeight = a.SeismicWeight = a.Area = 0;
    }
    // Otherwise the old digest would keep differing, and each later call would zero the weights
    // again, even ones typed in since.
    NodeWeightInputsForget();
  }
  // Has to be read before the take below, after which the comparison would find no difference.
  const bool changed = SeismicGroupInputsChanged();
  if (changed) SeismicGroupDerivedClear();
  SeismicGroupInputsTake();
  return changed;
}

}  // namespace zelk::model
