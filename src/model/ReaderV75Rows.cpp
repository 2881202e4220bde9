#include "model/ReaderV75Rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/DesignGrades.h"
#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "model/DesignValueRules.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelLookups.h"
#include "model/MemberDesignTexts.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/NumberEntry.h"
#include "model/PropertyTables.h"
#include "model/ReadStop.h"
#include "model/RecordFieldRead.h"
#include "model/RecordFields.h"
#include "model/SectionLinks.h"
#include "model/SupportCounts.h"
#include "model/StressPointText.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

using namespace zelk::design;

namespace {

constexpr int kChannel = ReaderChannel;

// ---- Fields of the typed list on channel 1 ---------------------------------------

std::string Text() { return FieldTextRead(); }
int32_t Long() { return FieldWhole32Read(); }
// A number that names a node or another record: typed whole.
int32_t Key() { return FieldKey32Read(); }

std::string Number(int64_t n) { return std::to_string(n); }

// A checked leading number: 0 stops the read.
int32_t Checked(std::string_view first) {
  const int32_t n = RowNumber(first);
  if (n == 0) ReadRefuse(std::string(ZeroNumberNote));
  return n;
}

// A checked user number (node, member, truss, wall, floor load): 0 or a
// magnitude outside 1..100000 stops the read; a negative number is allowed
// only where the section allows it.
int32_t CheckedUserNumber(std::string_view first, bool negativeAllowed) {
  const int32_t n = Checked(first);
  if (!negativeAllowed && n < 0)
    ReadRefuse("番号" + Number(n) + "は使えません。この表の番号は正の数です。");
  if (!UserNumberInRange(std::abs(static_cast<int64_t>(n))))
    ReadRefuse("番号" + Number(n) + "は使えません。番号は1から" + Number(MaxUserNumber) + "までです。");
  return n;
}

// The next row of a fixed table: its counter raised, refused past the bound
// (`what` names what is counted in the message).
int32_t NextRow(int32_t& counter, int32_t bound, const char* what) {
  if (counter >= bound) ReadRefuse(OverBoundNote(what, bound));
  return ++counter;
}

// The next row of a node or member table: past the tier the count is set to
// the counter and the arrays are sized again.
int32_t NextNodeRow(int32_t& counter) {
  if (counter >= CapacityLimit(CapacityKind::Node))
    ReadRefuse(OverBoundNote("節点数", CapacityLimit(CapacityKind::Node)));
  ++counter;
  if (counter > NodeCapacity) {
    ModelHeader.NodeCount = counter;
    ModelArrayRedim(1);
  }
  return counter;
}

int32_t NextMemberRow(int32_t& counter, int32_t& headerCount, CapacityKind kind) {
  if (counter >= CapacityLimit(kind))
    ReadRefuse(OverBoundNote(kind == CapacityKind::Truss  ? "トラス数"
                             : kind == CapacityKind::Wall ? "壁数"
                                                          : "部材数",
                             CapacityLimit(kind)));
  ++counter;
  if (counter > MemberCapacity) {
    headerCount = counter;
    ModelArrayRedim(2);
  }
  return counter;
}

// The next row of a member-tier table that does not grow.
template <class Table>
int32_t NextTierRow(int32_t& counter, const Table& table, const char* name) {
  return NextRow(counter, static_cast<int32_t>(table.size()) - 1, name);
}

// The next row of a growable load table.
int32_t NextLoadRow(ReaderState& s, LoadTableIndex t, const int32_t& capacity, void (*grow)()) {
  // A load belongs to the load definition above it.
  if (s.loadDefinition < 1) ReadRefuse(std::string(LoadBeforeDefinitionNote));
  int32_t& total = s.loadTotals[static_cast<std::size_t>(t)];
  if (total >= INT32_MAX - 1) ReadRefuse(OverBoundNote("荷重の行数", INT32_MAX - 1));
  ++total;
  while (total > capacity) grow();
  return total;
}

// A table read again from row 1 (its keyword standing twice): the number-map
// entries of the rows read before are forgotten, so that no entry names a row
// that the second section fills with another item.
template <class Number>
void MapForget(std::vector<int32_t>& map, int32_t rows, Number numberOfRow) {
  for (int32_t r = 1; r <= rows; ++r) {
    const int64_t n = std::abs(static_cast<int64_t>(numberOfRow(static_cast<std::size_t>(r))));
    if (UserNumberInRange(n) && map[static_cast<std::size_t>(n)] == r) map[static_cast<std::size_t>(n)] = 0;
  }
}

}  // namespace

bool KeywordLike(std::string_view field) {
  std::string_view t = field;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return !t.empty() && t.front() >= 'A' && t.front() <= 'Z' && !vb::IsNumberText(t) &&
         std::all_of(t.begin(), t.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

void UnknownKeywordRefuse(std::string_view field) {
  ReadRefuse("「" + vb::Trim(field) + "」" + std::string(UnknownKeywordNoteTail));
}

int32_t RowNumber(std::string_view field) {
  // A word where a row's number stands is most likely a keyword this program
  // does not know (or misspelt): say so rather than only that it is no number.
  if (KeywordLike(field)) UnknownKeywordRefuse(field);
  // A row's number names the row: 7.6 is no node, member or case number.
  return KeyOfText32(field);
}

void SectionStart(ReaderState& s, int32_t code) {
  switch (code) {
    case 3:
      MapForget(NodeIndexByNumber, s.nodes, [](std::size_t r) { return NodeNumber[r]; });
      s.nodes = 0;
      MaxNodeNumber = 0;
      break;
    case 4: s.inclinedNodes = 0; break;
    case 5: s.supports = 0; break;
    case 7:
      s.sameMoveGroup = 0;
      s.sameMoveDependents = 0;
      s.sameMovePrevious = 0;
      s.sameMoveKey.clear();
      break;
    case 8: s.materials = 0; break;
    case 9: s.sections = 0; break;
    case 10: s.rigidZones = 0; break;
    case 11: s.endSprings = 0; break;
    case 12:
      MapForget(MemberIndexByNumber, s.members, [](std::size_t r) { return FrameMemberTable[r].MemberNo; });
      s.members = 0;
      MaxMemberNumber = 0;
      break;
    case 13:
      MapForget(TrussIndexByNumber, s.trusses, [](std::size_t r) { return TrussTable[r].TrussNo; });
      s.trusses = 0;
      MaxTrussNumber = 0;
      break;
    case 14:
      MapForget(WallIndexByNumber, s.walls, [](std::size_t r) { return WallTable[r].WallNo; });
      s.walls = 0;
      MaxWallNumber = 0;
      break;
    case 15: s.distributedSprings = 0; break;
    case 16: s.stressPoints = 0; break;
    case 21: s.cases = 0; break;
    case 23: s.unitLoads = 0; break;
    case 30: s.designSections = 0; break;
    case 32: s.stressPoints2 = 0; break;
    default: break;  // load sections run on; the others have no counter
  }
}

void LoadDefinitionCountsStore(const ReaderState& s, int32_t definition) {
  if (definition < 0 || definition > LoadDefinitionBound) return;
  LoadDefinitionRecord& d = LoadDefinitionTable[static_cast<std::size_t>(definition)];
  auto count = [&](LoadTableIndex t) {
    const auto i = static_cast<std::size_t>(t);
    return s.loadTotals[i] - s.loadStartMarks[i];
  };
  d.NodeLoadCount = count(LoadNodes);
  d.CmqLoadCount = count(LoadCmq);
  d.MemberLoadCount = count(LoadMembers);
  d.PlaneLoadCountOfDef = count(LoadPlanes);
  d.ExpandedNodeLoadCountOfDef = count(LoadExpandedNodes);
  d.ExpandedMemberLoadCountOfDef = count(LoadExpandedMembers);
}

int32_t LoadDefinitionNumberRead(const ReaderState& s) {
  const int32_t n = Long();
  // Definitions run 1, 2, 3 … (1 again starts the loads afresh); any other
  // number would leave loads counted under no definition.
  if (!(n >= 1 && n <= LoadDefinitionBound && (n == 1 || n == s.loadDefinition + 1)))
    ReadRefuse(LoadDefinitionOrderNote(n, s.loadDefinition));
  return n;
}

void LoadDefinitionRead(ReaderState& s) {
  const int32_t n = LoadDefinitionNumberRead(s);
  RecordFieldsRead<LoadDefinitionFields>(LoadDefinitionTable[static_cast<std::size_t>(n)]);
  LoadDefinitionBegin(s, n);
}

void LoadDefinitionBegin(ReaderState& s, int32_t n) {
  if (n == 1) {
    MapForget(PlaneLoadIndexByNumber, s.loadTotals[LoadPlanes],
              [](std::size_t r) { return PlaneLoadTable[r].PlaneLoadNo; });
    s.loadTotals.fill(0);
    s.loadStartMarks.fill(0);
  } else {
    // The counts of the definition read before this one.
    LoadDefinitionCountsStore(s, n - 1);
    s.loadStartMarks = s.loadTotals;
  }
  s.loadDefinition = n;
}

void ControlRead(bool dotIsStandardGravity) {
  ModelHeaderRecord& h = ModelHeader;
  constexpr std::size_t gravity = ControlGravityField;
  RecordFieldsRead<ControlFields, 0, gravity>(h);
  // The gravity is a number the unit conversions compute with: a letter
  // would silently stand for the standard gravity.
  const std::string_view g = vb::InputTextView(kChannel);
  if (dotIsStandardGravity && BlankTrimmed(g) == ".")
    h.SiFactorText = vb::Space(ControlFields[gravity].Width);
  else
    NumberTextFieldTake(h.SiFactorText, g, ControlFields[gravity].Width);
  RecordFieldsRead<ControlFields, gravity + 1>(h);
  if (h.UnitSystem == 0) h.UnitSystem = 1;
  if (h.TensionIterationCount == 0) h.TensionIterationCount = 5;
}

namespace {

// A value of the design data as its rule takes it: anything else stops the
// read at its line, named, as the dialogs and the table refuse it. A number
// kept as typed in full-width digits is kept in the half-width ones the
// design reads. `value` is what the text stands for (empty is 0).
std::string DesignValueTextRead(std::string_view name, const NumberRule& rule, double& value) {
  // The field runs to its comma: "1 2" is refused, not read as 1 with the 2
  // handed to the next field.
  std::string t(vb::InputTextView(kChannel));
  // A text that is no number is refused as in every other section of the
  // file, quoted as it stands; any other fault in the named words.
  NumberEntry typed = NumberEntryJudge(t, rule);
  if (typed.kind == NumberFault::NotNumber) ReadRefuse(std::move(typed.fault));
  if (std::string refusal = NumberRefusal(t, rule, name); !refusal.empty()) ReadRefuse(std::move(refusal));
  value = typed.value;
  if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) t = typed.text;
  return t;
}

// The fields of a design record's line, each asked of its value's rule;
// a text the file keeps without a rule (a steel grade) is read as it stands.
// A field whose rule depends on one read before it is asked of the rule
// the record makes it (the design conditions); any other of its own row.
template <class R>
NumberRule RuleIn(const R&, std::string_view, const NumberRule& own) {
  return own;
}
NumberRule RuleIn(const DesignControlRecord& record, std::string_view field, const NumberRule&) {
  return DesignControlRuleIn(record, field);
}
NumberRule RuleIn(const DesignMaterialRecord&, std::string_view field, const NumberRule&) {
  return DesignMaterialRuleIn(field);
}

template <const auto& Fields, std::size_t N, class R>
void DesignRecordRead(R& record, const std::array<NumberRule, N>& values) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto& f = Fields[i];
    double value = 0;
    if (f.Long) {
      DesignValueTextRead({}, values[i], value);
      f.Long(record) = static_cast<int32_t>(value);
    } else if (f.Read == FieldRead::FreeNumber) {
      f.Text(record) = DesignValueTextRead({}, RuleIn(record, f.Name, values[i]), value);
    } else {
      f.Text(record).assign(vb::InputTextView(kChannel));
    }
  }
}

}  // namespace

void DesignControlRead() { DesignRecordRead<DesignControlFields>(DesignControl, DesignControlValues); }

// A design grade the lists lack stops the read at its line, named as the
// entry it stands in: the design would take it as a strength or an
// allowable stress of 0.
void GradeCodeNeed(int32_t code, std::size_t count, bool commonAllowed, std::string_view name) {
  if (!GradeCodeInList(code, count, commonAllowed))
    throw ReadStopAtLine(vb::LastFieldLine(kChannel), GradeNotInListMessage(name, std::to_string(code)));
}

// A steel grade is kept as its code or strength; a name of the list becomes
// its code, and a grade the list lacks or a strength outside the design's
// range stops the read at its line, named (the design would take it as F =
// 0, or as a steel no rule of the design is written for). In the materials,
// "0" or nothing is what the older materials dialog stored for a name it did
// not know: it is kept as no grade, and the design run reports the members
// that need it.
void SteelGradeNeed(std::string& grade, bool commonAllowed, std::string_view name) {
  if (!commonAllowed) {
    const std::string t = vb::Trim(grade);
    if (t.empty() || t == "0") return;
  }
  if (std::string refusal = SteelGradeRefusal(name, grade, commonAllowed); !refusal.empty())
    throw ReadStopAtLine(vb::LastFieldLine(kChannel), std::move(refusal));
  std::string stored;
  SteelGradeTake(grade, commonAllowed, stored);
  grade = std::move(stored);
}

void DesignMaterialRead() {
  DesignMaterialRecord& m = DesignMaterial;
  DesignRecordRead<DesignMaterialFields>(m, DesignMaterialValues);
  // Each grade named as the materials dialog names its entry.
  const auto name = [](std::string_view field) { return DesignMaterialValue(field).name; };
  GradeCodeNeed(m.ConcreteKind, ConcreteKindTexts.size(), false, name("ConcreteKind"));
  const std::pair<int32_t, const char*> bars[] = {{m.BeamMainBarGrade, "BeamMainBarGrade"},
                                                  {m.BeamShearBarGrade, "BeamShearBarGrade"},
                                                  {m.ColumnMainBarGrade, "ColumnMainBarGrade"},
                                                  {m.ColumnShearBarGrade, "ColumnShearBarGrade"},
                                                  {m.SlabBarGrade, "SlabBarGrade"}};
  for (const auto& [code, field] : bars) GradeCodeNeed(code, BarGradeTexts.size(), false, name(field));
  const std::pair<std::string*, const char*> steels[] = {{&m.BeamFlangeSteelGrade, "BeamFlangeSteelGrade"},
                                                         {&m.BeamWebSteelGrade, "BeamWebSteelGrade"},
                                                         {&m.ColumnFlangeSteelGrade, "ColumnFlangeSteelGrade"},
                                                         {&m.ColumnWebSteelGrade, "ColumnWebSteelGrade"}};
  for (const auto& [grade, field] : steels) SteelGradeNeed(*grade, false, name(field));
}

// ---- Nodes and supports ------------------------------------------------------------

int32_t NodeRowTake(ReaderState& s, int32_t row, int32_t number) {
  // A number met before in this section takes over that node's row.
  const int32_t existing = NodeIndexByNumber[static_cast<std::size_t>(number)];
  if (existing >= 1 && existing < row && NodeNumber[static_cast<std::size_t>(existing)] == number) {
    --s.nodes;
    return existing;
  }
  NodeIndexByNumber[static_cast<std::size_t>(number)] = row;
  NodeNumber[static_cast<std::size_t>(row)] = number;
  MaxNodeNumber = std::max(MaxNodeNumber, number);
  return row;
}

void NodeRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextNodeRow(s.nodes);
  const int32_t number = CheckedUserNumber(first, false);
  const std::string x = FieldNumberTextRead(NodeCoordinateWidth);
  const std::string y = FieldNumberTextRead(NodeCoordinateWidth);
  const std::string z = FieldNumberTextRead(NodeCoordinateWidth);
  // A temperature is a number or nothing, as the node dialog takes it.
  const std::string temperature = FieldNumberTextRead(NodeTemperatureWidth);
  NodeAttributeRecord a;
  RecordFieldsRead<NodeAttributeFields>(a);

  const auto r = static_cast<std::size_t>(NodeRowTake(s, row, number));
  // Keep what the row holds besides the file's fields.
  a.LongTermAddWeightText = NodeAttributeTable[r].LongTermAddWeightText;
  NodeXText[r] = x;
  NodeYText[r] = y;
  NodeZText[r] = z;
  NodeTemperatureText[r] = temperature;
  NodeX[r] = vb::FieldVal(x);
  NodeY[r] = vb::FieldVal(y);
  NodeZ[r] = vb::FieldVal(z);
  NodeAttributeTable[r] = a;
}

void InclinedNodeRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.inclinedNodes, InclinedNodeBound, "IREG-NODEの行数");
  InclinedNodeRecord r;
  r.NodeNo = CheckedUserNumber(first, false);
  RecordFieldsRead<InclinedNodeFields, 1>(r);
  InclinedNodeTable[static_cast<std::size_t>(row)] = std::move(r);
}

void BoundaryRowRead(ReaderState& s, const std::string& first, bool oldZCodes) {
  NextRow(s.supports, CapacityLimit(CapacityKind::Node), "BOUNDARYの行数");
  const int32_t number = CheckedUserNumber(first, false);
  NodeBoundaryRecord b;
  NodeSupportValueRecord v;
  RecordFieldsRead<BoundaryCodeFields>(b);
  RecordFieldsRead<SupportValueFields>(v);
  // Old Z codes 2 and 3 are the current 3 (uplift) and 4 (uplift with a
  // compression spring).
  if (oldZCodes && b.BoundaryCode(DofZ) >= 2) ++b.BoundaryCode(DofZ);
  // A value's sign depends on its code: a spring constant is never below 0.
  int refusedAt = 0;
  if (const std::string refused = SupportValuesRefusal(b, v, refusedAt); !refused.empty())
    ReadRefuse(SupportRefusalOfNode(number, refused));
  SupportFlagSet(b);
  // A support of a node the model lacks is refused as any other fault of a
  // row, not dropped: dropped, the rows and the supports would be counted
  // apart.
  const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(number)];
  if (row < 1 || row > NodeCapacity) ReadRefuse(NodeMissingNote(number));
  NodeBoundaryTable[static_cast<std::size_t>(row)] = std::move(b);
  NodeSupportValueTable[static_cast<std::size_t>(row)] = std::move(v);
}

void SameMoveRowRead(ReaderState& s, const std::string& first) {
  const int32_t representative = CheckedUserNumber(first, true);
  std::array<int32_t, 7> flags{};
  std::string key;
  for (std::size_t k = 1; k <= 6; ++k) {
    flags[k] = Long();
    key += vb::CStr(static_cast<long>(flags[k]));
  }
  std::array<int32_t, 13> dependents{};
  for (std::size_t k = 1; k <= 12; ++k) dependents[k] = Key();

  if (representative != s.sameMovePrevious || key != s.sameMoveKey) {
    if (s.sameMoveGroup >= 1)
      SameMoveTable[static_cast<std::size_t>(s.sameMoveGroup)].DependentCount() = s.sameMoveDependents;
    NextRow(s.sameMoveGroup, SameMoveBound, "SAME-MOVEのグループ数");
    s.sameMoveDependents = 0;
    SameMoveGroupRecord& g = SameMoveTable[static_cast<std::size_t>(s.sameMoveGroup)];
    g = SameMoveGroupRecord{};
    g.RepresentativeNode() = representative;
    for (int k = 1; k <= 6; ++k) g.DirectionFlag(k) = flags[static_cast<std::size_t>(k)];
    s.sameMovePrevious = representative;
    s.sameMoveKey = key;
  }
  SameMoveGroupRecord& g = SameMoveTable[static_cast<std::size_t>(s.sameMoveGroup)];
  for (std::size_t k = 1; k <= 12; ++k) {
    if (dependents[k] == 0) continue;
    NextRow(s.sameMoveDependents, SameMoveDependentBound, "SAME-MOVEの1グループの従属節点数");
    g.DependentNode(s.sameMoveDependents) = dependents[k];
  }
}

// ---- Properties -----------------------------------------------------------------------

void MaterialRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.materials, MaterialBound, "MATERIALの行数");
  MaterialRecord m;
  m.MaterialNo = Checked(first);
  RecordFieldsRead<MaterialFields, 1>(m);
  MaterialTable[static_cast<std::size_t>(row)] = std::move(m);
}

void SectionShapeNeed(const SectionRecord& c) {
  // Dimensions that make no section (a wall thicker than half the box) are
  // refused as the analysis would refuse them, naming the section.
  if (const SectionShapeVerdict v = SectionShapeJudge(c); !v.refusal.empty())
    ReadRefuse("断面 " + vb::Trim(c.Symbol) + " の" + v.refusal);
}

void SectionRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.sections, SectionBound, "SECTIONの行数");
  SectionRecord c;
  c.Symbol = vb::FixedWidth(vb::Trim(first), 7);
  RecordFieldsRead<SectionFields, 1>(c);
  SectionShapeNeed(c);

  SectionDerivedSet(c);
  SectionStore(row, c);
}


void DesignSectionRowRead(ReaderState& s, const std::string& first) {
  const std::string symbol = vb::Trim(first);
  if (symbol.empty()) ReadRefuse(std::string(DesignSectionWithoutSymbolNote));
  if (s.designSections >= INT32_MAX - 100) ReadRefuse(OverBoundNote("M-SECTIONの行数", INT32_MAX - 100));
  ++s.designSections;
  while (s.designSections > DesignSectionCapacity) DesignSectionTableGrow();
  DesignSectionRecord r;
  r.Symbol = symbol;
  for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
    const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
    if (f.Text == &DesignSectionRecord::FlangeSteelGrade || f.Text == &DesignSectionRecord::WebSteelGrade) {
      r.*f.Text = Text();
      SteelGradeNeed(r.*f.Text, true, DesignSectionEntryName(c));
    } else if (f.Text) {
      // Every other text of a design section is a number kept as typed.
      double value = 0;
      r.*f.Text = DesignValueTextRead(DesignSectionEntryName(c), DesignSectionRuleOf(c), value);
    } else {
      double value = 0;
      DesignValueTextRead(DesignSectionEntryName(c), DesignSectionRuleOf(c), value);
      f.WholeSet(r, static_cast<int32_t>(value));
    }
  }
  const auto name = [&r](const int32_t& code) { return DesignSectionEntryName(DesignSectionFieldOf(r, &code)); };
  GradeCodeNeed(r.ConcreteKind, ConcreteKindTexts.size(), true, name(r.ConcreteKind));
  for (const int32_t* code : {&r.MainBarGrade, &r.ShearBarGrade, &r.SlabBarGrade})
    GradeCodeNeed(*code, BarGradeTexts.size(), true, name(*code));
  UserDesignSections[static_cast<std::size_t>(s.designSections)] = std::move(r);
}

void RigidZoneRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.rigidZones, RigidZoneBound, "RIGID-ZONEの行数");
  RigidZoneRecord r;
  r.TypeNo = Checked(first);
  RecordFieldsRead<RigidZoneFields, 1>(r);
  RigidZoneTable[static_cast<std::size_t>(row)] = std::move(r);
}

void EndSpringRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.endSprings, EndSpringBound, "MEM1-SPRINGの行数");
  EndSpringRecord r;
  if (KeywordLike(first)) UnknownKeywordRefuse(first);
  r.TypeNo = WholeOfText16(first);
  if (r.TypeNo == 0) ReadRefuse(std::string(ZeroNumberNote));
  RecordFieldsRead<EndSpringFields, 1>(r);
  EndSpringTable[static_cast<std::size_t>(row)] = std::move(r);
}

// ---- Elements ---------------------------------------------------------------------------

void MemberRowRead(ReaderState& s, const std::string& first) {
  const int32_t row =
      NextMemberRow(s.members, ModelHeader.FrameMemberCount, CapacityKind::FrameMember);
  const int32_t number = CheckedUserNumber(first, false);
  const auto r = static_cast<std::size_t>(row);
  FrameMemberRecord m;
  m.MemberNo = number;
  const int32_t nodeI = Key();
  const int32_t nodeJ = Key();
  RecordFieldsRead<FrameMemberFields, FrameMemberEndNodesAfter>(m);
  if (std::string refusal = DesignNumbersTake(m); !refusal.empty()) ReadRefuse(std::move(refusal));
  m.IntermediatePointCount = FrameMemberTable[r].IntermediatePointCount;
  MemberNodeI[r] = nodeI;
  MemberNodeJ[r] = nodeJ;
  MaxMemberNumber = std::max(MaxMemberNumber, number);
  MemberIndexByNumber[static_cast<std::size_t>(number)] = row;
  MemberPinI[r] = (m.EndCode[1] == EndCodePin || m.EndCode[2] == EndCodePin ||
                   m.EndCode[3] == EndCodePin) ? 1 : 0;
  MemberPinJ[r] = (m.EndCode[4] == EndCodePin || m.EndCode[5] == EndCodePin ||
                   m.EndCode[6] == EndCodePin) ? 1 : 0;
  FrameMemberTable[r] = std::move(m);
}

void TrussRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextMemberRow(s.trusses, ModelHeader.TrussCount, CapacityKind::Truss);
  const int32_t number = CheckedUserNumber(first, false);
  TrussRecord t;
  t.TrussNo = number;
  RecordFieldsRead<TrussFields, 1>(t);
  if (std::string refusal = DesignNumbersTake(t); !refusal.empty()) ReadRefuse(std::move(refusal));
  TrussTable[static_cast<std::size_t>(row)] = std::move(t);
  MaxTrussNumber = std::max(MaxTrussNumber, number);
  TrussIndexByNumber[static_cast<std::size_t>(number)] = row;
}

namespace {

// A wall line's fields after its number, each by the rule its method gives it.
void WallFieldsRead(WallRecord& w) {
  constexpr std::size_t p1 = WallPTextField;
  RecordFieldsRead<WallFields, 1, p1>(w);
  // The method says what the parameters are: a section symbol or numbers.
  for (int k = 1; k <= 4; ++k) {
    std::string& t = w.WallPText[static_cast<std::size_t>(k)];
    if (const NumberRule rule = WallParameterRule(w.WallMethod, k); rule.IsNumber()) {
      FieldNumberTextReadInto(t, WallFields[p1].Width);
      FieldNumberTextRuleNeed(t, rule);
    } else
      FieldTextTrimmedReadInto(t, WallFields[p1].Width);
  }
}

}  // namespace

void WallRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextMemberRow(s.walls, ModelHeader.WallCount, CapacityKind::Wall);
  const int32_t number = CheckedUserNumber(first, false);
  WallRecord w;
  w.WallNo = number;
  WallFieldsRead(w);
  WallTable[static_cast<std::size_t>(row)] = std::move(w);
  MaxWallNumber = std::max(MaxWallNumber, number);
  WallIndexByNumber[static_cast<std::size_t>(number)] = row;
}

void DistributedSpringRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextTierRow(s.distributedSprings, DistributedSpringTable, "MEM2-SPRINGの行数");
  DistributedSpringRecord d;
  d.MemberNo = CheckedUserNumber(first, false);
  RecordFieldsRead<DistributedSpringFields, 1>(d);
  DistributedSpringTable[static_cast<std::size_t>(row)] = std::move(d);
}

void StressPointRowRead(ReaderState& s, const std::string& first, bool derived) {
  std::vector<StressPointRecord>& table = derived ? StressPoint2Table : StressPointTable;
  const int32_t row = derived ? NextTierRow(s.stressPoints2, table, "STRESS-POINT2の行数")
                              : NextTierRow(s.stressPoints, table, "STRESS-POINTの行数");
  StressPointRecord p;
  p.MemberNo = CheckedUserNumber(first, false);
  RecordFieldsRead<StressPointFields, 1>(p);
  table[static_cast<std::size_t>(row)] = p;

  StressPointTotalAdd(p, derived);
}

// ---- Loads ------------------------------------------------------------------------------

void UnitLoadRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.unitLoads, UnitLoadBound, "DESIGN-LOADの行数");
  UnitLoadRecord u;
  u.Symbol = vb::FixedWidth(vb::Trim(first), 6);
  RecordFieldsRead<UnitLoadFields, 1>(u);
  UnitLoadTable[static_cast<std::size_t>(row)] = std::move(u);
}

void SeismicBlockRead(ReaderState&, const std::string& first) {
  SeismicBasicDataRecord& b = SeismicBasicData;
  b.SeismicFlag = RowNumber(first);
  RecordFieldsRead<SeismicBasicDataFields, 1>(b);
  const int32_t groups = Long();
  if (groups < 0 || groups > SeismicGroupBound)
    ReadRefuse("AI-LOADのグループ数" + Number(groups) + "は使えません。0から" + Number(SeismicGroupBound) + "までです。");
  ModelHeader.SeismicGroupCount = groups;
  for (int32_t k = 1; k <= groups; ++k) {
    SeismicGroupRecord g;
    RecordFieldsRead<SeismicGroupFields>(g);
    SeismicGroupTable[static_cast<std::size_t>(k)] = std::move(g);
  }
}

// A load row of the current load definition: its number (the list's first
// field) from the row's first field, the rest from the line.
template <const auto& Fields>
auto LoadRowRead(const ReaderState& s, const std::string& first, bool negativeAllowed) {
  typename std::remove_cvref_t<decltype(Fields)>::value_type::Record l;
  l.LoadDef = s.loadDefinition;
  Fields[0].Long(l) = CheckedUserNumber(first, negativeAllowed);
  RecordFieldsRead<Fields, 1>(l);
  return l;
}

void NodeLoadRowRead(ReaderState& s, const std::string& first, bool expanded) {
  const int32_t row =
      expanded ? NextLoadRow(s, LoadExpandedNodes, ExpandedNodeLoadCapacity, ExpandedNodeLoadTableGrow)
               : NextLoadRow(s, LoadNodes, NodeLoadCapacity, NodeLoadTableGrow);
  (expanded ? ExpandedNodeLoadTable : NodeLoadTable)[static_cast<std::size_t>(row)] =
      LoadRowRead<NodeLoadFields>(s, first, false);
}

void CmqLoadRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextLoadRow(s, LoadCmq, CmqLoadCapacity, CmqLoadTableGrow);
  CmqLoadTable[static_cast<std::size_t>(row)] = LoadRowRead<CmqLoadFields>(s, first, true);
}

void MemberLoadRowRead(ReaderState& s, const std::string& first, bool expanded) {
  const int32_t row =
      expanded ? NextLoadRow(s, LoadExpandedMembers, ExpandedMemberLoadCapacity,
                             ExpandedMemberLoadTableGrow)
               : NextLoadRow(s, LoadMembers, MemberLoadCapacity, MemberLoadTableGrow);
  (expanded ? ExpandedMemberLoadTable : MemberLoadTable)[static_cast<std::size_t>(row)] =
      LoadRowRead<MemberLoadFields>(s, first, true);
}

void PlaneLoadRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextLoadRow(s, LoadPlanes, PlaneLoadCapacity, PlaneLoadTableGrow);
  const int32_t number = (PlaneLoadTable[static_cast<std::size_t>(row)] =
                              LoadRowRead<PlaneLoadFields>(s, first, true)).PlaneLoadNo;
  MaxPlaneLoadNumber = std::max(MaxPlaneLoadNumber, number);
  PlaneLoadIndexByNumber[static_cast<std::size_t>(std::llabs(static_cast<int64_t>(number)))] = row;
}

void AnalysisCaseRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = NextRow(s.cases, AnalysisCaseBound, "CALCULATION-CASEの行数");
  AnalysisCaseRecord c;
  c.CaseNo = Checked(first);
  RecordFieldsRead<AnalysisCaseFields, 1>(c);
  AnalysisCaseTable[static_cast<std::size_t>(row)] = std::move(c);
}

bool RowRead(ReaderState& s, const std::string& first) {
  switch (s.code) {
    case 3: NodeRowRead(s, first); return true;
    case 4: InclinedNodeRowRead(s, first); return true;
    case 5: BoundaryRowRead(s, first); return true;
    case 7: SameMoveRowRead(s, first); return true;
    case 8: MaterialRowRead(s, first); return true;
    case 9: SectionRowRead(s, first); return true;
    case 10: RigidZoneRowRead(s, first); return true;
    case 11: EndSpringRowRead(s, first); return true;
    case 12: MemberRowRead(s, first); return true;
    case 13: TrussRowRead(s, first); return true;
    case 14: WallRowRead(s, first); return true;
    case 15: DistributedSpringRowRead(s, first); return true;
    case 16: StressPointRowRead(s, first, false); return true;
    case 18: NodeLoadRowRead(s, first, false); return true;
    case 19: CmqLoadRowRead(s, first); return true;
    case 20: MemberLoadRowRead(s, first, false); return true;
    case 21: AnalysisCaseRowRead(s, first); return true;
    case 23: UnitLoadRowRead(s, first); return true;
    case 24: SeismicBlockRead(s, first); return true;
    case 25: PlaneLoadRowRead(s, first); return true;
    case 26: NodeLoadRowRead(s, first, true); return true;
    case 27: MemberLoadRowRead(s, first, true); return true;
    case 30: DesignSectionRowRead(s, first); return true;
    case 32: StressPointRowRead(s, first, true); return true;
    default: return false;
  }
}

void ReadRefuse(std::string note) { throw ReadStopAtLine(vb::LastFieldLine(kChannel), std::move(note)); }

std::string NodeMissingNote(int32_t number) { return "節点 " + Number(number) + " は存在しません。"; }

std::string OverBoundNote(std::string_view what, int64_t bound) {
  return std::string(what) + "が上限の" + std::to_string(bound) + "を超えています。";
}

std::string LoadDefinitionOrderNote(int32_t number, int32_t previous) {
  std::string note = "荷重定義番号" + std::to_string(number) + "は使えません。荷重定義番号は1から順に" +
                     std::to_string(LoadDefinitionBound) + "までです";
  if (previous >= 1 && previous < LoadDefinitionBound) note += "（ここでは1か" + std::to_string(previous + 1) + "）";
  return note + "。";
}

int32_t ReaderUserNumber(std::string_view first, bool negativeAllowed) {
  return CheckedUserNumber(first, negativeAllowed);
}
int32_t ReaderNextRow(int32_t& counter, int32_t bound, const char* table) {
  return NextRow(counter, bound, table);
}
int32_t ReaderNextNodeRow(int32_t& counter) { return NextNodeRow(counter); }
int32_t ReaderNextMemberRow(int32_t& counter, int32_t& headerCount, CapacityKind kind) {
  return NextMemberRow(counter, headerCount, kind);
}
int32_t ReaderNextLoadRow(ReaderState& s, LoadTableIndex t, const int32_t& capacity, void (*grow)()) {
  return NextLoadRow(s, t, capacity, grow);
}

}  // namespace zelk::model
