#include "model/DerivedValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/RecordFields.h"
#include "model/SeismicDistribution.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// ---------------------------------------------------------------- digests
//
// A digest describes the model up to its numbering: what a renumbering or a
// reordering of rows changes (node and member numbers, row order) is left
// out, so that neither makes a value look stale. A node stands for its place
// (its coordinates as the file holds them), a member for its ends' places and
// its own data, and each table for the bag of its rows.

// FNV-1a over the parts of one item.
class Item {
 public:
  Item& Bytes(std::string_view s) {
    for (const char c : s) value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return *this;
  }
  Item& Text(std::string_view s) {
    Whole(static_cast<int64_t>(s.size()));
    return Bytes(s);
  }
  Item& Whole(int64_t v) {
    for (int k = 0; k < 8; ++k) value_ = (value_ ^ static_cast<unsigned char>(v >> (8 * k))) * 1099511628211ULL;
    return *this;
  }
  // A number as the file writes it: its value beyond that does not survive a save.
  Item& Real(double v) { return Text(vb::Trim(SignificantFormat(v))); }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ULL;
};

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// A multiset of items: the order they come in does not count.
class Bag {
 public:
  void Add(uint64_t item) {
    sum_ += Mix(item);
    ++count_;
  }
  uint64_t Value() const { return Item().Whole(static_cast<int64_t>(sum_)).Whole(static_cast<int64_t>(count_)).Value(); }

 private:
  uint64_t sum_ = 0;
  uint64_t count_ = 0;
};

// The fields of a record, all but those `skip` names (by their index in the
// list): texts trimmed, numbers as the file writes them.
template <class R, std::size_t N>
void Fields(Item& item, const R& record, const std::array<RecordField<R>, N>& fields,
            std::initializer_list<std::size_t> skip = {}) {
  R& r = const_cast<R&>(record);
  for (std::size_t k = 0; k < N; ++k) {
    if (std::find(skip.begin(), skip.end(), k) != skip.end()) continue;
    const RecordField<R>& f = fields[k];
    if (f.Text != nullptr) item.Text(vb::Trim(f.Text(r)));
    if (f.Integer != nullptr) item.Whole(f.Integer(r));
    if (f.Long != nullptr) item.Whole(f.Long(r));
    if (f.Real != nullptr) item.Real(f.Real(r));
  }
}

template <class R, std::size_t N>
uint64_t TableBag(const std::vector<R>& table, int32_t count, const std::array<RecordField<R>, N>& fields) {
  Bag bag;
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(table.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    Item item;
    Fields(item, table[At(i)], fields);
    bag.Add(item.Value());
  }
  return bag.Value();
}

int32_t NodeRowOfNumber(int64_t number) {
  if (!UserNumberInRange(number) || At(static_cast<int32_t>(number)) >= NodeIndexByNumber.size()) return 0;
  const int32_t row = NodeIndexByNumber[At(static_cast<int32_t>(number))];
  return row >= 1 && row <= ModelHeader.NodeCount && NodeNumber[At(row)] == number ? row : 0;
}

// A node by its place; one that does not exist by a mark of its own.
void Place(Item& item, int64_t number) {
  const int32_t row = NodeRowOfNumber(number);
  if (row == 0) {
    item.Text("-");
    return;
  }
  item.Text(vb::Trim(NodeXText[At(row)])).Text(vb::Trim(NodeYText[At(row)])).Text(vb::Trim(NodeZText[At(row)]));
}

// What a digest of the structure takes beyond the members' places and axes:
// the sections, materials, trusses and walls when a self weight is weighed,
// the rigid zones when the fixed-end terms consider them.
struct Reads {
  bool selfWeight = false;
  bool zones = false;
};

// A frame member by what it is: its ends' places and its axis (a node named
// by the axis by its place), with its section and rigid zone where they are
// read.
uint64_t MemberOf(int32_t row, const Reads& reads) {
  const FrameMemberRecord& m = FrameMemberTable[At(row)];
  Item item;
  Place(item, MemberNodeI[At(row)]);
  Place(item, MemberNodeJ[At(row)]);
  item.Whole(m.AxisMethod);
  if (m.AxisMethod == 1 || m.AxisMethod == 2)
    Place(item, static_cast<int64_t>(vb::Val(m.AxisP1Text)));
  else
    item.Text(vb::Trim(m.AxisP1Text));
  item.Text(vb::Trim(m.AxisP2Text)).Text(vb::Trim(m.AxisP3Text));
  if (reads.selfWeight) item.Text(vb::Trim(m.SectionName));
  if (reads.zones) item.Whole(m.RigidZoneNo);
  return item.Value();
}

// The member a load names by the absolute value of its number, and the sign.
void MemberNamed(Item& item, int32_t number, const Reads& reads) {
  const int64_t n = std::llabs(static_cast<int64_t>(number));
  int32_t row = 0;
  if (UserNumberInRange(n) && At(static_cast<int32_t>(n)) < MemberIndexByNumber.size()) {
    row = MemberIndexByNumber[At(static_cast<int32_t>(n))];
    if (row < 1 || row > ModelHeader.FrameMemberCount || FrameMemberTable[At(row)].MemberNo != n) row = 0;
  }
  item.Whole(number < 0 ? -1 : 1);
  if (row == 0)
    item.Text("-");
  else
    item.Whole(static_cast<int64_t>(MemberOf(row, reads)));
}

// The structure the loads stand on: the members, the unit loads, and what
// `reads` names.
void StructureAdd(Item& total, const Reads& reads) {
  const ModelHeaderRecord& h = ModelHeader;
  total.Whole(h.UnitSystem).Text(vb::Trim(h.SiFactorText)).Whole(h.CmqRigidZoneFlag);
  total.Whole(static_cast<int64_t>(TableBag(UnitLoadTable, h.UnitLoadCount, UnitLoadFields)));
  Bag members;
  for (int32_t r = 1; r <= std::min<int32_t>(h.FrameMemberCount, static_cast<int32_t>(FrameMemberTable.size()) - 1); ++r)
    members.Add(MemberOf(r, reads));
  total.Whole(static_cast<int64_t>(members.Value()));
  if (reads.zones) total.Whole(static_cast<int64_t>(TableBag(RigidZoneTable, h.RigidZoneCount, RigidZoneFields)));
  if (!reads.selfWeight) return;
  total.Whole(static_cast<int64_t>(TableBag(MaterialTable, h.MaterialCount, MaterialFields)));
  total.Whole(static_cast<int64_t>(TableBag(SectionTable, h.SectionCount, SectionFields)));
  Bag trusses, walls;
  for (int32_t r = 1; r <= std::min<int32_t>(h.TrussCount, static_cast<int32_t>(TrussTable.size()) - 1); ++r) {
    const TrussRecord& t = TrussTable[At(r)];
    Item item;
    Place(item, t.NodeI);
    Place(item, t.NodeJ);
    item.Text(vb::Trim(t.SectionName));
    trusses.Add(item.Value());
  }
  for (int32_t r = 1; r <= std::min<int32_t>(h.WallCount, static_cast<int32_t>(WallTable.size()) - 1); ++r) {
    const WallRecord& w = WallTable[At(r)];
    Item item;
    for (std::size_t k = 1; k <= 4; ++k) Place(item, w.WallNode[k]);
    item.Whole(w.MaterialNo).Whole(w.WallMethod);
    for (std::size_t k = 1; k <= 4; ++k) item.Text(vb::Trim(w.WallPText[k]));
    walls.Add(item.Value());
  }
  total.Whole(static_cast<int64_t>(trusses.Value())).Whole(static_cast<int64_t>(walls.Value()));
}

// Floor loads of the definitions `of` takes (it gives the key a definition
// stands by, -1 for one not taken), each by its corners' places.
template <class Of>
uint64_t FloorsOf(Of of) {
  Bag bag;
  const int32_t n = std::min<int32_t>(ModelHeader.PlaneLoadCount, static_cast<int32_t>(PlaneLoadTable.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const PlaneLoadRecord& p = PlaneLoadTable[At(i)];
    const int64_t key = of(p.LoadDef);
    if (key < 0) continue;
    Item item;
    item.Whole(key);
    // Fields 1 (number) and 6.. (corners) are left to the places.
    Fields(item, p, PlaneLoadFields, {0, 6, 7, 8, 9});
    for (std::size_t k = 1; k <= 4; ++k) {
      if (p.PanelNode[k] == 0)
        item.Text("0");
      else
        Place(item, p.PanelNode[k]);
    }
    bag.Add(item.Value());
  }
  return bag.Value();
}

// What the node-weight calculation reads when it weighs the definitions
// `weighed`: the structure, the nodal, fixed-end, member and floor loads of
// those definitions and whether they hold the self weight. A definition
// stands by its place among those weighed, not by its number, which the
// deletion of an earlier one moves.
uint64_t WeightInputs(const std::vector<int32_t>& weighed) {
  const auto of = [&weighed](int32_t def) -> int64_t {
    const auto at = std::find(weighed.begin(), weighed.end(), def);
    return at == weighed.end() ? -1 : at - weighed.begin();
  };
  const ModelHeaderRecord& h = ModelHeader;
  Reads reads;
  reads.zones = h.CmqRigidZoneFlag == 1;
  for (const int32_t d : weighed)
    reads.selfWeight = reads.selfWeight || (d >= 1 && d <= h.LoadDefinitionCount && At(d) < LoadDefinitionTable.size() &&
                                            LoadDefinitionTable[At(d)].SelfWeight == 1);
  Item total;
  StructureAdd(total, reads);
  for (const int32_t d : weighed) {
    total.Whole(of(d));
    total.Whole(d >= 1 && d <= h.LoadDefinitionCount && At(d) < LoadDefinitionTable.size()
                    ? LoadDefinitionTable[At(d)].SelfWeight
                    : -1);
  }
  Bag nodal, cmq, member;
  for (int32_t i = 1; i <= std::min<int32_t>(h.NodeLoadTotal, static_cast<int32_t>(NodeLoadTable.size()) - 1); ++i) {
    const NodeLoadRecord& r = NodeLoadTable[At(i)];
    if (of(r.LoadDef) < 0) continue;
    Item item;
    item.Whole(of(r.LoadDef)).Text(vb::Trim(r.LoadValueText[3]));
    Place(item, r.LoadNode);
    nodal.Add(item.Value());
  }
  for (int32_t i = 1; i <= std::min<int32_t>(h.CmqLoadTotal, static_cast<int32_t>(CmqLoadTable.size()) - 1); ++i) {
    const CmqLoadRecord& r = CmqLoadTable[At(i)];
    if (of(r.LoadDef) < 0) continue;
    Item item;
    item.Whole(of(r.LoadDef));
    for (std::size_t k = 1; k <= 12; ++k) item.Text(vb::Trim(r.CmqValueText[k]));
    MemberNamed(item, r.MemberNo, reads);
    cmq.Add(item.Value());
  }
  for (int32_t i = 1; i <= std::min<int32_t>(h.MemberLoadTotal, static_cast<int32_t>(MemberLoadTable.size()) - 1); ++i) {
    const MemberLoadRecord& r = MemberLoadTable[At(i)];
    if (of(r.LoadDef) < 0) continue;
    Item item;
    item.Whole(of(r.LoadDef));
    Fields(item, r, MemberLoadFields, {0});
    MemberNamed(item, r.MemberNo, reads);
    member.Add(item.Value());
  }
  total.Whole(static_cast<int64_t>(nodal.Value()))
      .Whole(static_cast<int64_t>(cmq.Value()))
      .Whole(static_cast<int64_t>(member.Value()))
      .Whole(static_cast<int64_t>(FloorsOf(of)));
  return total.Value();
}

// The node weights as they stand: the bag of every node's three values (a
// node that weighs nothing adds nothing).
uint64_t WeightOutputs() {
  Bag bag;
  const int32_t n = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const NodeAttributeRecord& a = NodeAttributeTable[At(i)];
    if (a.LongTermWeight == 0 && a.SeismicWeight == 0 && a.Area == 0) continue;
    bag.Add(Item().Real(a.LongTermWeight).Real(a.SeismicWeight).Real(a.Area).Value());
  }
  return bag.Value();
}

// What the floor-load expansion reads: the structure and every floor load.
uint64_t ExpansionInputs() {
  Item total;
  StructureAdd(total, Reads{});
  total.Whole(static_cast<int64_t>(FloorsOf([](int32_t def) -> int64_t { return def; })));
  return total.Value();
}

// ---------------------------------------------------------------- records

// Where the values of a kind came from.
enum class Origin {
  None,     // nothing says: a new model's, or none there
  Made,     // by their step, from what the record says
  Typed,    // by the user into a table: his own
  Unknown,  // read from a file that does not say: found again where they can be
};

struct WeightsRecord {
  Origin origin = Origin::None;
  std::vector<int32_t> definitions;
  uint64_t inputs = 0;
  uint64_t outputs = 0;
  // Taken at the read of a file without a record, as made from what the
  // file held: a later read takes them so again while nothing changed.
  bool inferred = false;
};

// The seismic loads of a definition: each node's seismic weight times its
// group's coefficient, along one horizontal direction (X or Y as made; any
// other once a motion of the whole building has turned them).
struct SeismicLoadsRecord {
  int32_t definition = 0;
  std::array<double, 2> direction{1, 0};
  bool inferred = false;  // found at a read, as above
};

std::array<double, 2> AxisDirection(int component) {
  return component == 2 ? std::array<double, 2>{0, 1} : std::array<double, 2>{1, 0};
}

struct ExpansionRecord {
  Origin origin = Origin::None;
  uint64_t inputs = 0;
};

struct Records {
  WeightsRecord weights;
  Origin groups = Origin::None;
  Origin coefficients = Origin::None;
  std::vector<SeismicLoadsRecord> seismicLoads;
  ExpansionRecord expansion;
};

// Whether a kind's values are checked: made here, or read without a record.
bool Checked(Origin o) { return o == Origin::Made || o == Origin::Unknown; }

Records records;

// ---------------------------------------------------------------- checks

// The step to redo, in the order the seismic loads are made.
enum class Step { NodeWeights = 0, Coefficients = 1, SeismicLoads = 2, FloorExpansion = 3, Analysis = 4 };

const char* StepName(Step s) {
  switch (s) {
    case Step::NodeWeights: return "節点重量算定";
    case Step::Coefficients: return "震度算定";
    case Step::SeismicLoads: return "地震荷重作成";
    case Step::FloorExpansion: return "面荷重展開";
    case Step::Analysis: return "解析実行";
  }
  return "";
}

struct Fault {
  Step step;
  std::string reason;
};

std::string Amount(double v) { return vb::Trim(FormatRight(v, "###########0.000")); }

bool Near(double a, double b, double scale) { return std::fabs(a - b) <= 1e-8 * scale + 1e-9; }

std::optional<Fault> WeightsFault() {
  const WeightsRecord& w = records.weights;
  if (w.origin != Origin::Made) return std::nullopt;
  if (WeightInputs(w.definitions) != w.inputs)
    return Fault{Step::NodeWeights, "節点重量の算定の後に、その元になる荷重、部材、断面、材料、単位荷重、面荷重または節点の位置が変わっています。"};
  if (WeightOutputs() != w.outputs)
    return Fault{Step::NodeWeights, "節点重量を算定した後に、節点の複写や削除などで節点重量が変わっています。"};
  return std::nullopt;
}

std::optional<Fault> GroupsFault() {
  if (auto f = WeightsFault()) return f;
  if (!Checked(records.groups)) return std::nullopt;
  const SeismicGroupSums s = SeismicGroupSumsOfNodes();
  const int32_t count = std::clamp(ModelHeader.SeismicGroupCount, 0, SeismicGroupBound);
  const char* names[3] = {"長期用重量", "地震用重量", "床面積"};
  for (int32_t g = 1; g <= std::max(count, s.largest); ++g) {
    const SeismicGroupRecord& row = SeismicGroupTable[At(g)];
    const std::array<double, 3> stored =
        g <= count ? std::array<double, 3>{row.GroupLongTermWeight, row.GroupSeismicWeight, row.FloorArea}
                   : std::array<double, 3>{0, 0, 0};
    // The seismic weight first: it is what the coefficients are made of.
    for (const std::size_t k : {std::size_t{1}, std::size_t{0}, std::size_t{2}}) {
      if (Near(stored[k], s.sum[At(g)][k], s.scale[At(g)][k] + std::fabs(stored[k]))) continue;
      return Fault{Step::Coefficients, "震度グループ " + std::to_string(g) + " の" + names[k] + " " + Amount(stored[k]) +
                                          " が、その節点の重量と付加重量の合計 " + Amount(s.sum[At(g)][k]) +
                                          " と合いません。"};
    }
  }
  return std::nullopt;
}

std::optional<Fault> CoefficientsFault() {
  if (auto f = GroupsFault()) return f;
  if (!Checked(records.coefficients)) return std::nullopt;
  const int32_t count = std::clamp(ModelHeader.SeismicGroupCount, 0, SeismicGroupBound);
  const std::optional<std::vector<double>> k = SeismicCoefficientsOfModel();
  for (int32_t g = 1; g <= count; ++g) {
    const double stored = SeismicGroupTable[At(g)].SeismicCoefficient;
    if (!k) {
      if (stored == 0) continue;
      return Fault{Step::Coefficients,
                   "震度グループの震度が、いまの重量、階高と基本データからは求められません（震度算定が受け付けません）。"};
    }
    const double now = (*k)[At(g - 1)];
    if (std::fabs(stored - now) <= 1e-9) continue;
    return Fault{Step::Coefficients, "震度グループ " + std::to_string(g) + " の震度 " +
                                         vb::Trim(FormatRight(stored, "#0.00000")) +
                                         " が、いまの重量、階高と基本データから求めた値 " +
                                         vb::Trim(FormatRight(now, "#0.00000")) + " と合いません。"};
  }
  return std::nullopt;
}

bool CoefficientsPresent();

// The direction as the messages name it.
std::string DirectionName(const std::array<double, 2>& d) {
  // Named as the angle prints: one that prints as an axis's is that axis
  // (a direction 1e-6° off X is Ｘ方向, never 0.000° nor -0.000°).
  const double degrees = std::round(std::atan2(d[1], d[0]) * 45 / std::atan(1.0) * 1000) / 1000;
  if (d[1] == 0 || degrees == 0 || std::fabs(degrees) == 180) return std::fabs(degrees) == 180 ? "－Ｘ方向" : "Ｘ方向";
  if (d[0] == 0 || std::fabs(degrees) == 90) return degrees < 0 ? "－Ｙ方向" : "Ｙ方向";
  return "Ｘ軸から " + vb::Trim(FormatRight(degrees, "##0.000")) + "°の方向";
}

// The direction as the record writes it: a signed axis, or the two
// components where it is none.
std::string DirectionWord(const std::array<double, 2>& d) {
  if (d[1] == 0) return d[0] < 0 ? "-X" : "X";
  if (d[0] == 0) return d[1] < 0 ? "-Y" : "Y";
  std::string word;
  for (const double v : d) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    word += (word.empty() ? "" : " ") + std::string(buf, end);
  }
  return word;
}

// The seismic loads of a record against each node's seismic weight times its
// group's coefficient, node by node.
std::string LoadsNamed(const SeismicLoadsRecord& r) {
  return "荷重定義 " + std::to_string(r.definition) + " の地震荷重（" + DirectionName(r.direction) + "）";
}

// The loads alone, against the weights and coefficients as they stand.
std::optional<Fault> SeismicLoadsApart(const SeismicLoadsRecord& r) {
  const std::string what = LoadsNamed(r);
  std::map<int32_t, double> expected, stored;
  const int32_t n = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const NodeAttributeRecord& a = NodeAttributeTable[At(i)];
    const double v = vb::Val(a.SeismicAddWeightText) + a.SeismicWeight;
    const int32_t g = a.SeismicGroup;
    const double k = g >= 0 && g <= SeismicGroupBound ? SeismicGroupTable[At(g)].SeismicCoefficient : 0.0;
    if (v == 0 || k == 0) continue;
    expected[NodeNumber[At(i)]] += v * k;
  }
  // Each node's load along the direction (its component across it is no
  // seismic load and is not looked at).
  for (int32_t i = 1; i <= std::min<int32_t>(ModelHeader.NodeLoadTotal, static_cast<int32_t>(NodeLoadTable.size()) - 1);
       ++i) {
    const NodeLoadRecord& l = NodeLoadTable[At(i)];
    if (l.LoadDef != r.definition) continue;
    const double v = vb::Val(l.LoadValueText[1]) * r.direction[0] + vb::Val(l.LoadValueText[2]) * r.direction[1];
    if (v != 0) stored[l.LoadNode] += v;
  }
  const auto fault = [&](const std::string& detail) {
    return Fault{Step::SeismicLoads,
                 what + "が、節点の地震用重量に震度を掛けた値と合いません（" + detail + "）。"};
  };
  for (const auto& [node, v] : expected) {
    const auto found = stored.find(node);
    if (found == stored.end())
      return fault("節点 " + std::to_string(node) + " に地震荷重がありません。求めた値は " +
                   vb::Trim(SignificantFormat(v)));
    if (std::fabs(found->second - v) > 1e-7 * std::fabs(v) + 1e-9)
      return fault("節点 " + std::to_string(node) + " の " + vb::Trim(SignificantFormat(found->second)) +
                   " は、求めた値が " + vb::Trim(SignificantFormat(v)));
  }
  for (const auto& [node, v] : stored)
    if (!expected.count(node))
      return fault("節点 " + std::to_string(node) + " の " + vb::Trim(SignificantFormat(v)) +
                   " は、重量か震度のない節点の荷重");
  return std::nullopt;
}

// The loads and what they were made from.
std::optional<Fault> SeismicLoadsFault(const SeismicLoadsRecord& r) {
  if (auto f = CoefficientsFault()) {
    f->reason = LoadsNamed(r) + "は、いまとは違う重量または震度から作成されています。" + f->reason;
    return f;
  }
  // The coefficients they were made with were cleared since (the weights
  // were calculated or the groups given again).
  if (!CoefficientsPresent())
    return Fault{Step::Coefficients, LoadsNamed(r) + "の元になる震度グループの震度がありません。"};
  return SeismicLoadsApart(r);
}

std::optional<Fault> ExpansionFault() {
  const ExpansionRecord& e = records.expansion;
  if (e.origin != Origin::Made) return std::nullopt;
  if (ExpansionInputs() != e.inputs)
    return Fault{Step::FloorExpansion,
                 "面荷重を展開した後に、面荷重、単位荷重、部材、断面または節点の位置が変わっています。"};
  return std::nullopt;
}

// Whether an analysis case combines definition d.
bool DefinitionAnalysed(int32_t d) {
  // An analysis case's unused places hold 0, which is no definition.
  if (d < 1) return false;
  const int32_t n = std::min<int32_t>(ModelHeader.AnalysisCaseCount, static_cast<int32_t>(AnalysisCaseTable.size()) - 1);
  for (int32_t c = 1; c <= n; ++c)
    for (std::size_t k = 1; k <= 10; ++k)
      if (AnalysisCaseTable[At(c)].CaseLoadDef[k] == d) return true;
  return false;
}

std::optional<Fault> AnalysedLoadsFault() {
  for (const SeismicLoadsRecord& r : records.seismicLoads) {
    if (!DefinitionAnalysed(r.definition)) continue;
    if (auto f = SeismicLoadsFault(r)) return f;
  }
  if (records.expansion.origin == Origin::Made &&
      ModelHeader.ExpandedNodeLoadCount + ModelHeader.ExpandedMemberLoadCount > 0)
    return ExpansionFault();
  return std::nullopt;
}

// "A", "AとB", "A、B、C".
std::string StepList(const std::vector<Step>& steps) {
  std::string list;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (k > 0) list += steps.size() == 2 ? "と" : "、";
    list += StepName(steps[k]);
  }
  return list;
}

// The steps to redo from the one whose value is stale up to the consumer.
std::vector<Step> Redo(Step from, Step consumerStep) {
  std::vector<Step> steps;
  if (from == Step::FloorExpansion) {
    steps.push_back(from);
  } else {
    for (int s = static_cast<int>(from); s < static_cast<int>(consumerStep) && s <= static_cast<int>(Step::SeismicLoads); ++s)
      steps.push_back(static_cast<Step>(s));
  }
  return steps;
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

bool HexRead(const std::string& s, uint64_t& v) {
  if (s.size() != 16) return false;
  v = 0;
  for (const char c : s) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint64_t>(d);
  }
  return true;
}

constexpr std::string_view kRecordHead = "#DERIVED 1 ";

// Which kinds the records of a read named, so that values the file holds
// without one are taken as of unknown origin.
struct Met {
  bool any = false, weights = false, groups = false, coefficients = false;
  std::vector<std::string> unread;  // record lines of this format that did not read
};
Met met;

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::string w;
  for (const char c : s) {
    if (c == ' ') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

bool NodeWeightsPresent() {
  const int32_t n = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const NodeAttributeRecord& a = NodeAttributeTable[At(i)];
    if (a.LongTermWeight != 0 || a.SeismicWeight != 0 || a.Area != 0) return true;
  }
  return false;
}

bool GroupWeightsPresent() {
  for (int32_t g = 0; g <= SeismicGroupBound && At(g) < SeismicGroupTable.size(); ++g) {
    const SeismicGroupRecord& r = SeismicGroupTable[At(g)];
    if (r.GroupLongTermWeight != 0 || r.GroupSeismicWeight != 0 || r.FloorArea != 0) return true;
  }
  return false;
}

bool CoefficientsPresent() {
  for (int32_t g = 0; g <= SeismicGroupBound && At(g) < SeismicGroupTable.size(); ++g)
    if (SeismicGroupTable[At(g)].SeismicCoefficient != 0) return true;
  return false;
}

// The definitions whose nodal loads are the seismic loads of the weights and
// coefficients as they stand, in one direction.
void SeismicLoadsFind() {
  const int32_t defs = std::min<int32_t>(ModelHeader.LoadDefinitionCount, LoadDefinitionBound);
  std::vector<int> direction(At(defs + 1), 0);  // 0 none yet, 1 X, 2 Y, -1 neither
  for (int32_t i = 1; i <= std::min<int32_t>(ModelHeader.NodeLoadTotal, static_cast<int32_t>(NodeLoadTable.size()) - 1);
       ++i) {
    const NodeLoadRecord& l = NodeLoadTable[At(i)];
    if (l.LoadDef < 1 || l.LoadDef > defs) continue;
    int only = 0;
    for (int c = 1; c <= 6; ++c)
      if (vb::Val(l.LoadValueText[At(c)]) != 0) only = only == 0 && (c == 1 || c == 2) ? c : -1;
    int& d = direction[At(l.LoadDef)];
    if (only <= 0 || (d != 0 && d != only)) d = -1;
    else d = only;
  }
  for (int32_t d = 1; d <= defs; ++d) {
    if (direction[At(d)] <= 0) continue;
    const bool recorded = std::any_of(records.seismicLoads.begin(), records.seismicLoads.end(),
                                      [d](const SeismicLoadsRecord& r) { return r.definition == d; });
    const SeismicLoadsRecord r{d, AxisDirection(direction[At(d)]), true};
    if (!recorded && !SeismicLoadsApart(r)) records.seismicLoads.push_back(r);
  }
}

}  // namespace

SeismicGroupSums SeismicGroupSumsOfNodes() {
  SeismicGroupSums s;
  s.sum.assign(At(SeismicGroupBound + 1), {0, 0, 0});
  s.scale.assign(At(SeismicGroupBound + 1), {0, 0, 0});
  s.used.assign(At(SeismicGroupBound + 1), false);
  const int32_t n = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const NodeAttributeRecord& a = NodeAttributeTable[At(i)];
    const int32_t g = a.SeismicGroup;
    if (g < 0 || g > SeismicGroupBound) {
      ++s.outside;
      continue;
    }
    const std::array<double, 3> base{a.LongTermWeight, a.SeismicWeight, a.Area};
    const std::array<double, 3> added{vb::Val(a.LongTermAddWeightText), vb::Val(a.SeismicAddWeightText), 0};
    for (std::size_t k = 0; k < 3; ++k) {
      s.sum[At(g)][k] += base[k] + added[k];
      s.scale[At(g)][k] += std::fabs(base[k]) + std::fabs(added[k]);
    }
    s.used[At(g)] = true;
    s.largest = std::max(s.largest, g);
  }
  return s;
}

bool GroupWeightsFollowNodes() { return Checked(records.groups); }

int32_t GroupWeightsSum() {
  const SeismicGroupSums s = SeismicGroupSumsOfNodes();
  for (int32_t g = 0; g <= SeismicGroupBound && At(g) < SeismicGroupTable.size(); ++g) {
    SeismicGroupRecord& row = SeismicGroupTable[At(g)];
    row.GroupLongTermWeight = s.sum[At(g)][0];
    row.GroupSeismicWeight = s.sum[At(g)][1];
    row.FloorArea = s.sum[At(g)][2];
    if (s.used[At(g)]) row.GroupNo = g;
  }
  ModelHeader.SeismicGroupCount = s.largest;
  records.groups = Origin::Made;
  return s.outside;
}

std::string DerivedValuesRefusal(DerivedConsumer consumer) {
  std::optional<Fault> fault;
  Step own = Step::Analysis;
  std::string head;
  switch (consumer) {
    case DerivedConsumer::SeismicCoefficients:
      // The run sums the group weights again itself: the node weights are
      // what it takes.
      fault = WeightsFault();
      own = Step::Coefficients;
      head = "震度を算定できません。";
      break;
    case DerivedConsumer::SeismicLoads:
      fault = CoefficientsFault();
      own = Step::SeismicLoads;
      head = "地震荷重を作成できません。";
      break;
    case DerivedConsumer::SeismicListings:
      // The listings are those of a run: coefficients typed, or none, have none.
      if (!Checked(records.coefficients) || !CoefficientsPresent()) return "震度算定の結果がありません。";
      fault = CoefficientsFault();
      own = Step::SeismicLoads;
      break;
    case DerivedConsumer::Analysis:
      fault = AnalysedLoadsFault();
      head = "解析できません。";
      break;
    case DerivedConsumer::Design:
      fault = AnalysedLoadsFault();
      head = "断面算定できません。";
      break;
    case DerivedConsumer::StoreyStiffness:
      fault = AnalysedLoadsFault();
      head = "剛性率・偏心率を計算できません。";
      break;
  }
  if (!fault) return "";
  std::vector<Step> steps = Redo(fault->step, own);
  // What the analysis made from the stale loads is stale too.
  if (consumer == DerivedConsumer::Design || consumer == DerivedConsumer::StoreyStiffness)
    steps.push_back(Step::Analysis);
  return head + fault->reason + StepList(steps) + "をやり直して下さい。";
}

void NodeWeightsMade(const std::vector<bool>& selected) {
  WeightsRecord& w = records.weights;
  w.origin = Origin::Made;
  w.inferred = false;
  w.definitions.clear();
  for (std::size_t k = 0; k < selected.size(); ++k)
    if (selected[k]) w.definitions.push_back(static_cast<int32_t>(k + 1));
  w.inputs = WeightInputs(w.definitions);
  w.outputs = WeightOutputs();
}

void SeismicCoefficientsMade() { records.coefficients = Origin::Made; }

void SeismicLoadsMade(int32_t definition, int component) {
  auto& loads = records.seismicLoads;
  // The creation emptied the definition: what it held before is gone.
  loads.erase(std::remove_if(loads.begin(), loads.end(),
                             [definition](const SeismicLoadsRecord& r) { return r.definition == definition; }),
              loads.end());
  loads.push_back({definition, AxisDirection(component)});
}

DerivedHeld DerivedValuesHeldNow() {
  DerivedHeld held;
  held.weights = records.weights.origin == Origin::Made && !WeightsFault();
  held.expansion = records.expansion.origin == Origin::Made && !ExpansionFault();
  return held;
}

void DerivedValuesMoved(const DerivedHeld& before, const NodeMotion& motion) {
  if (!motion.wholeModel) return;
  // Gravity must act on the image as it acted on the building.
  const Vector3 up = motion.Direction({0, 0, 1});
  if (std::fabs(up[0]) > 1e-12 || std::fabs(up[1]) > 1e-12 || std::fabs(up[2] - 1) > 1e-12) return;
  if (before.weights) {
    records.weights.inputs = WeightInputs(records.weights.definitions);
    records.weights.inferred = false;
  }
  if (before.expansion) records.expansion.inputs = ExpansionInputs();
  const auto snapped = [](double v) {
    if (std::fabs(v) < 1e-12) return 0.0;
    if (std::fabs(std::fabs(v) - 1) < 1e-12) return v < 0 ? -1.0 : 1.0;
    return v;
  };
  for (SeismicLoadsRecord& r : records.seismicLoads) {
    const Vector3 d = motion.Direction({r.direction[0], r.direction[1], 0});
    const double length = std::hypot(d[0], d[1]);
    if (length == 0) continue;
    r.direction = {snapped(d[0] / length), snapped(d[1] / length)};
    // A turned record is not one a later read could find again.
    if (motion.Turns()) r.inferred = false;
  }
}

void FloorLoadsExpanded() { records.expansion = {Origin::Made, ExpansionInputs()}; }
void FloorExpansionDiscarded() { records.expansion = {}; }

void NodeWeightsTyped() { records.weights = {Origin::Typed, {}, 0, 0, false}; }
void GroupWeightsTyped() { records.groups = Origin::Typed; }
void SeismicCoefficientsTyped() { records.coefficients = Origin::Typed; }

void LoadDefinitionRemoved(int32_t definition) {
  auto& loads = records.seismicLoads;
  loads.erase(std::remove_if(loads.begin(), loads.end(),
                             [definition](const SeismicLoadsRecord& r) { return r.definition == definition; }),
              loads.end());
  for (SeismicLoadsRecord& r : loads)
    if (r.definition > definition) --r.definition;
  // The weights name the definitions they weighed: the later ones moved up.
  // (Weights that counted the definition deleted no longer match their
  // digest: its loads are gone with it.)
  WeightsRecord& w = records.weights;
  std::vector<int32_t> moved;
  for (const int32_t d : w.definitions)
    if (d != definition) moved.push_back(d > definition ? d - 1 : d);
  w.definitions = moved;
}

void SeismicGroupDerivedClear() {
  for (SeismicGroupRecord& g : SeismicGroupTable) {
    g.GroupLongTermWeight = 0;
    g.GroupSeismicWeight = 0;
    g.FloorArea = 0;
    g.SeismicCoefficient = 0;
    g.GroupAi = g.GroupCi = g.GroupQi = g.GroupPi = 0;
  }
  records.groups = Origin::None;
  records.coefficients = Origin::None;
}

std::vector<GroupWeightTyped> GroupWeightsTypedApart() {
  std::vector<GroupWeightTyped> apart;
  if (records.groups != Origin::Typed) return apart;  // summed ones are checked, not taken
  const SeismicGroupSums s = SeismicGroupSumsOfNodes();
  const int32_t count = std::clamp(ModelHeader.SeismicGroupCount, 0, SeismicGroupBound);
  for (int32_t g = 1; g <= count; ++g) {
    const double table = SeismicGroupTable[At(g)].GroupSeismicWeight;
    const double nodes = s.sum[At(g)][1];
    if (SeismicGroupTable[At(g)].SeismicCoefficient == 0) continue;
    if (!Near(table, nodes, s.scale[At(g)][1] + std::fabs(table))) apart.push_back({g, table, nodes});
  }
  return apart;
}

void DerivedValuesReset() {
  records = Records{};
  met = Met{};
}

namespace {

bool Digits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char x) { return x >= '0' && x <= '9'; });
}

// A load definition as a record names it: 1 to the largest the model holds.
std::optional<int32_t> RecordDefinition(const std::string& t) {
  if (!Digits(t) || t.size() > 2) return std::nullopt;
  const int32_t d = std::stoi(t);
  if (d < 1 || d > LoadDefinitionBound) return std::nullopt;
  return d;
}

// A direction component: a decimal number, signed as any number of the data
// file may be.
std::optional<double> RecordComponent(const std::string& t) {
  const std::string_view v = !t.empty() && t[0] == '+' ? std::string_view(t).substr(1) : std::string_view(t);
  if (v.empty() || v[0] == '+' || (t[0] == '+' && v[0] == '-')) return std::nullopt;
  double out = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (error != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) return std::nullopt;
  return out;
}

// The words of a record of this version after its head, taken into the
// records; false (nothing taken) when its fields are not what such a
// record holds.
bool RecordTake(const std::vector<std::string>& w) {
  if (w.empty()) return false;
  const auto origin = [&](std::size_t at) -> std::optional<Origin> {
    if (at >= w.size()) return std::nullopt;
    if (w[at] == "MADE") return Origin::Made;
    if (w[at] == "TYPED") return Origin::Typed;
    return std::nullopt;
  };
  if (w[0] == "NODE-WEIGHTS") {
    const auto o = origin(1);
    // Only a record that reads says where the weights came from: one dropped
    // leaves them to the read's inference, as in a file without records, so
    // that a later change of what they are made from is still found.
    if (o == Origin::Typed) {
      met.weights = true;
      NodeWeightsTyped();
      return true;
    }
    if (o != Origin::Made || w.size() != 5) return false;
    WeightsRecord r;
    r.origin = Origin::Made;
    if (w[2] != "-") {
      std::string d;
      for (const char c : w[2] + "+") {
        if (c != '+') {
          d += c;
          continue;
        }
        const auto definition = RecordDefinition(d);
        if (!definition) return false;
        r.definitions.push_back(*definition);
        d.clear();
      }
    }
    if (!HexRead(w[3], r.inputs) || !HexRead(w[4], r.outputs)) return false;
    records.weights = r;
    met.weights = true;
    return true;
  }
  if (w[0] == "GROUP-WEIGHTS" || w[0] == "COEFFICIENTS") {
    const auto o = origin(1);
    if (!o) return false;
    if (w[0] == "GROUP-WEIGHTS") {
      records.groups = *o;
      met.groups = true;
    } else {
      records.coefficients = *o;
      met.coefficients = true;
    }
    return true;
  }
  if (w[0] == "SEISMIC-LOADS" && (w.size() == 3 || w.size() == 4)) {
    const auto definition = RecordDefinition(w[1]);
    if (!definition) return false;
    std::array<double, 2> direction{};
    if (w.size() == 3) {
      const std::map<std::string, std::array<double, 2>> axes = {
          {"X", {1, 0}}, {"Y", {0, 1}}, {"-X", {-1, 0}}, {"-Y", {0, -1}}};
      const auto axis = axes.find(w[2]);
      if (axis == axes.end()) return false;
      direction = axis->second;
    } else {
      for (std::size_t k = 0; k < 2; ++k) {
        const auto v = RecordComponent(w[2 + k]);
        if (!v) return false;
        direction[k] = *v;
      }
      // A direction, not a length: one that is no unit vector is no record.
      if (std::fabs(std::hypot(direction[0], direction[1]) - 1) > 1e-9) return false;
    }
    SeismicLoadsMade(*definition, 1);
    records.seismicLoads.back().direction = direction;
    return true;
  }
  if (w[0] == "FLOOR-EXPANSION" && w.size() == 2) {
    uint64_t v = 0;
    if (!HexRead(w[1], v)) return false;
    records.expansion = {Origin::Made, v};
    return true;
  }
  return false;
}

}  // namespace

bool DerivedRecordRead(const std::string& line) {
  if (line.compare(0, 9, "#DERIVED ") != 0) return false;
  met.any = true;
  if (line.compare(0, kRecordHead.size(), kRecordHead) == 0) {
    // What a record that does not read stood for is then of unknown origin,
    // as in a file without records; the read says which lines it dropped.
    if (!RecordTake(Words(line.substr(kRecordHead.size())))) met.unread.push_back(line);
    return true;
  }
  // A record of another version (a later program's) is passed by as such.
  const std::vector<std::string> w = Words(line.substr(9));
  if (w.empty() || !Digits(w[0])) met.unread.push_back(line);
  return true;
}

std::vector<std::string> DerivedRecordsUnread() { return met.unread; }

void DerivedValuesSettle() {
  // The records read were taken as they came. Group weights and coefficients
  // the file holds without one are summed and computed again by those that
  // take them.
  if (!met.groups && GroupWeightsPresent()) records.groups = Origin::Unknown;
  if (!met.coefficients && CoefficientsPresent()) records.coefficients = Origin::Unknown;
  // A file may not say which definitions hold seismic loads (one written
  // before the records were kept, or by a program that keeps none): a
  // definition whose nodal loads are, node by node, each node's seismic weight
  // times its group's coefficient in one direction is taken as holding them,
  // so that the analysis finds them out once the weights or coefficients
  // change.
  SeismicLoadsFind();
  // Nor which definitions its node weights were calculated from: they are
  // taken as read while nothing they could have been made from changes, that
  // is every load of every definition but those of the seismic loads, and
  // the structure.
  if (!met.weights && NodeWeightsPresent()) {
    std::vector<bool> weighable(At(std::max<int32_t>(ModelHeader.LoadDefinitionCount, 0)), true);
    for (const SeismicLoadsRecord& r : records.seismicLoads)
      if (r.definition >= 1 && At(r.definition) <= weighable.size()) weighable[At(r.definition - 1)] = false;
    NodeWeightsMade(weighable);
    records.weights.inferred = true;
  }
  // Expanded loads of a file without their record are taken as they were
  // saved: every change discarded them, so a file never held stale ones
  // unless edited outside; the analysis run expands them again anyway.
  met = Met{};
}

std::vector<std::string> DerivedRecordLines() {
  std::vector<std::string> lines;
  const std::string head(kRecordHead);
  const WeightsRecord& w = records.weights;
  // What a read infers again from the file as written is not written: a file
  // nothing was made in saves back as it was read.
  const bool weightsAgain =
      w.inferred && WeightInputs(w.definitions) == w.inputs && WeightOutputs() == w.outputs;
  if (w.origin == Origin::Made && !weightsAgain) {
    std::string defs;
    for (const int32_t d : w.definitions) defs += (defs.empty() ? "" : "+") + std::to_string(d);
    lines.push_back(head + "NODE-WEIGHTS MADE " + (defs.empty() ? "-" : defs) + " " + Hex(w.inputs) + " " +
                    Hex(w.outputs));
  } else if (w.origin == Origin::Typed && NodeWeightsPresent()) {
    lines.push_back(head + "NODE-WEIGHTS TYPED");
  }
  if (records.groups == Origin::Made)
    lines.push_back(head + "GROUP-WEIGHTS MADE");
  else if (records.groups == Origin::Typed && GroupWeightsPresent())
    lines.push_back(head + "GROUP-WEIGHTS TYPED");
  if (records.coefficients == Origin::Made)
    lines.push_back(head + "COEFFICIENTS MADE");
  else if (records.coefficients == Origin::Typed && CoefficientsPresent())
    lines.push_back(head + "COEFFICIENTS TYPED");
  for (const SeismicLoadsRecord& r : records.seismicLoads)
    if (!r.inferred || SeismicLoadsApart(r))
      lines.push_back(head + "SEISMIC-LOADS " + std::to_string(r.definition) + " " + DirectionWord(r.direction));
  if (records.expansion.origin == Origin::Made &&
      ModelHeader.ExpandedNodeLoadCount + ModelHeader.ExpandedMemberLoadCount > 0)
    lines.push_back(head + "FLOOR-EXPANSION " + Hex(records.expansion.inputs));
  return lines;
}

}  // namespace zelk::model
