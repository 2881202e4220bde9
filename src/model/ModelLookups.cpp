// Extents, band width, largest numbers, code conversions and lookups.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/EndSpringTypes.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/RowCompact.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// The sign of the number is ignored, and the absolute value is taken in 64 bits because the lowest
// 32-bit integer has no positive counterpart. The result 0 means no row; any other value comes
// straight from the map, so the map must match the node table before it is used as an index.
int32_t NodeRowOf(int32_t number) {
  const int64_t key = std::llabs(static_cast<int64_t>(number));
  if (key < 1 || key >= static_cast<int64_t>(NodeIndexByNumber.size())) return 0;
  return NodeIndexByNumber[static_cast<std::size_t>(key)];
}

// Distance between two nodes given by number; 0 when either is missing.
double NodeDistance(int32_t a, int32_t b) {
  const int32_t ra = NodeRowOf(a), rb = NodeRowOf(b);
  if (ra == 0 || rb == 0) return 0;
  const auto i = static_cast<std::size_t>(ra), j = static_cast<std::size_t>(rb);
  const double dx = NodeX[j] - NodeX[i], dy = NodeY[j] - NodeY[i], dz = NodeZ[j] - NodeZ[i];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The position in the array is the end code, and both text conversions rely on it, so entries must
// not be reordered. The digits are full-width; a text with a half-width digit does not match.
const std::array<const char*, 10> kEndCodeTexts = {"剛",    "ピン",  "バネ２", "バネ３", "バネ４",
                                                   "バネ５", "バネ６", "バネ７", "バネ８", "バネ９"};
const std::array<const char*, 5> kSupportCodeTexts = {"自由", "拘束または強制変位", "弾性バネ", "浮上り考慮",
                                                      "浮上り考慮＋圧縮バネ"};

// Classes 5 to 7 and 0 are rejected, while 8 passes as a settled state.
bool ValidClass(int32_t kind) { return (kind >= 1 && kind <= 4) || kind == SectionKindUnclassified; }

// Holds the trimmed symbols already asked about, so rows with the same symbol share one question.
std::set<std::string>& SectionsAsked() {
  static std::set<std::string> asked;
  return asked;
}

}  // namespace

// Call this after node coordinates or the node number map change, since the lengths at the end are
// looked up through that map. The old extents are kept first so that growth can be judged once the
// new ones are known.
void ModelExtentSet() {
  const auto& h = ModelHeader;
  const double oldMinX = ModelMinX, oldMaxX = ModelMaxX, oldMinY = ModelMinY, oldMaxY = ModelMaxY,
               oldMinZ = ModelMinZ, oldMaxZ = ModelMaxZ;
  const int32_t nodes = TableRows(NodeNumber, h.NodeCount);
  if (nodes == 0) {
    // Without nodes the extents are empty; the start values of the search
    // would otherwise leave a perspective shift of a million behind for good.
    ModelMinX = ModelMaxX = ModelMinY = ModelMaxY = ModelMinZ = ModelMaxZ = 0;
  } else {
    // The ranges start inside out so that the first node sets both ends. This holds for
    // coordinates within plus or minus 1000000.
    ModelMinX = ModelMinY = ModelMinZ = 1000000;
    ModelMaxX = ModelMaxY = ModelMaxZ = -1000000;
    for (int32_t r = 1; r <= nodes; ++r) {
      const auto k = static_cast<std::size_t>(r);
      ModelMinX = std::min(ModelMinX, NodeX[k]);
      ModelMaxX = std::max(ModelMaxX, NodeX[k]);
      ModelMinY = std::min(ModelMinY, NodeY[k]);
      ModelMaxY = std::max(ModelMaxY, NodeY[k]);
      ModelMinZ = std::min(ModelMinZ, NodeZ[k]);
      ModelMaxZ = std::max(ModelMaxZ, NodeZ[k]);
    }
  }
  // One side moving outward is enough: X going from 0..10 to 2..12 counts as grown, while 2..8
  // does not.
  const bool grown = ModelMinX < oldMinX || ModelMinY < oldMinY || ModelMinZ < oldMinZ || ModelMaxX > oldMaxX ||
                     ModelMaxY > oldMaxY || ModelMaxZ > oldMaxZ;
  // The view's zoom range, range mode and perspective follow the extents.
  if (ModelHooks.ModelExtentsSet) ModelHooks.ModelExtentsSet(grown);

  // With Z from 5 to 30 the height is 25, so the bar runs from -250 to 10 * 25 - 5 = 245. A tall
  // model is held at 3276 either way.
  const double height = ModelMaxZ - ModelMinZ;
  PerspectiveScrollMax = static_cast<int32_t>(vb::RoundHalfEven(std::min(10 * height - ModelMinZ, 3276.0)));
  PerspectiveScrollMin = static_cast<int32_t>(vb::RoundHalfEven(std::max(-10 * height, -3276.0)));

  for (int32_t r = 1; r <= TableRows(FrameMemberTable, h.FrameMemberCount); ++r) {
    const auto k = static_cast<std::size_t>(r);
    // The end nodes lie in arrays parallel to the member table, under the same row. A member with
    // a missing end node gets length 0.
    FrameMemberTable[k].MemberLength = NodeDistance(MemberNodeI[k], MemberNodeJ[k]);
  }
  for (int32_t r = 1; r <= TableRows(TrussTable, h.TrussCount); ++r) {
    auto& t = TrussTable[static_cast<std::size_t>(r)];
    t.MemberLength = NodeDistance(t.NodeI, t.NodeJ);
  }
}

void BandWidthCalc() {
  int32_t width = 0;
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, ModelHeader.FrameMemberCount); ++r) {
    const auto k = static_cast<std::size_t>(r);
    // The span uses node numbers, not rows, so renumbering changes the band width. Nodes 3 and 10
    // give (7 + 1) * 6 = 48. Subtracting in 64 bits avoids overflow.
    const int64_t span = std::llabs(static_cast<int64_t>(MemberNodeJ[k]) - MemberNodeI[k]);
    width = std::max<int32_t>(width, static_cast<int32_t>((span + 1) * 6));
  }
  ModelHeader.BandWidth = width;
}

void MaxMemberNoSet() {
  const auto& h = ModelHeader;
  // Starting from 0 means negative numbers never become the largest.
  int32_t frame = 0, truss = 0, wall = 0;
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, h.FrameMemberCount); ++r)
    frame = std::max(frame, FrameMemberTable[static_cast<std::size_t>(r)].MemberNo);
  for (int32_t r = 1; r <= TableRows(TrussTable, h.TrussCount); ++r)
    truss = std::max(truss, TrussTable[static_cast<std::size_t>(r)].TrussNo);
  for (int32_t r = 1; r <= TableRows(WallTable, h.WallCount); ++r)
    wall = std::max(wall, WallTable[static_cast<std::size_t>(r)].WallNo);
  MaxMemberNumber = frame;
  MaxTrussNumber = truss;
  MaxWallNumber = wall;
}

void MaxNodeNoSet() {
  int32_t largest = 0;
  for (int32_t r = 1; r <= TableRows(NodeNumber, ModelHeader.NodeCount); ++r)
    largest = std::max(largest, NodeNumber[static_cast<std::size_t>(r)]);
  MaxNodeNumber = largest;
}

int16_t EndCodeOfText(const std::string& text) {
  const std::string t = vb::Trim(text);
  for (std::size_t c = 0; c < kEndCodeTexts.size(); ++c)
    if (t == kEndCodeTexts[c]) return static_cast<int16_t>(c);
  // An unknown text gives the same code as "剛", so a caller cannot tell the two apart from the
  // result.
  return 0;
}

std::string EndCodeText(int code) {
  if (code < 0 || code >= static_cast<int>(kEndCodeTexts.size())) return "";
  return kEndCodeTexts[static_cast<std::size_t>(code)];
}

std::string SupportCodeText(int code) {
  if (code < 0 || code >= static_cast<int>(kSupportCodeTexts.size())) return "";
  return kSupportCodeTexts[static_cast<std::size_t>(code)];
}

// Callers should preset all three outputs, because a frame or truss row out of range returns with
// none of them written. Walls and floor loads set their class before the row check, so it is given
// even when the node rows are not.
void ElementSectionKind(int32_t id, int32_t& kind, int32_t& nodeRowI, int32_t& nodeRowJ) {
  const auto& h = ModelHeader;
  const auto sectionClass = [](int32_t sectionRow) {
    if (sectionRow < 0 || sectionRow >= static_cast<int32_t>(SectionKind.size())) return 0;
    return SectionKind[static_cast<std::size_t>(sectionRow)];
  };
  const int32_t row = ElementIdRow(id);
  switch (ElementIdKind(id)) {
    case ElementKind::FrameMember: {
      if (row < 1 || row > TableRows(FrameMemberTable, h.FrameMemberCount)) return;
      const auto k = static_cast<std::size_t>(row);
      kind = sectionClass(FrameMemberTable[k].SectionRow);
      // A section row outside the table reads as class 0 and so ends up as 4 here, while 8 stays
      // 8.
      if (!ValidClass(kind)) kind = 4;
      nodeRowI = NodeRowOf(MemberNodeI[k]);
      nodeRowJ = NodeRowOf(MemberNodeJ[k]);
      return;
    }
    case ElementKind::Truss: {
      if (row < 1 || row > TableRows(TrussTable, h.TrussCount)) return;
      const auto& t = TrussTable[static_cast<std::size_t>(row)];
      // Unlike a frame member, a truss has no fallback: the class stored for its section is passed
      // on as it is, or 0 for a section row outside the table.
      kind = sectionClass(t.SectionRow);
      nodeRowI = NodeRowOf(t.NodeI);
      nodeRowJ = NodeRowOf(t.NodeJ);
      return;
    }
    case ElementKind::Wall: {
      kind = SectionKindWall;
      if (row < 1 || row > TableRows(WallTable, h.WallCount)) return;
      const auto& w = WallTable[static_cast<std::size_t>(row)];
      nodeRowI = NodeRowOf(w.WallNode[1]);
      nodeRowJ = NodeRowOf(w.WallNode[4]);
      return;
    }
    case ElementKind::PlaneLoad: {
      kind = SectionKindPlaneLoad;
      if (row < 1 || row > TableRows(PlaneLoadTable, h.PlaneLoadCount)) return;
      const auto& p = PlaneLoadTable[static_cast<std::size_t>(row)];
      if (p.LoadDef != loads::CurrentLoadDefinition) return;
      nodeRowI = NodeRowOf(p.PanelNode[1]);
      nodeRowJ = NodeRowOf(p.PanelNode[3]);
      return;
    }
  }
}

std::string SectionKindPrompt(const std::string& sectionName) {
  return "断面性能 " + sectionName + "の断面種別を１～４のいずれかに設定し直してください。";
}

void SectionKindQuestionsForget() { SectionsAsked().clear(); }

// The walk goes over members rather than sections, so a section that no frame member uses is never
// asked about.
void SectionKindsResolve() {
  const auto& h = ModelHeader;
  const int32_t sections = TableRows(SectionTable, h.SectionCount);
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, h.FrameMemberCount); ++r) {
    const auto& m = FrameMemberTable[static_cast<std::size_t>(r)];
    const int32_t s = m.SectionRow;
    // A member without a section row has nothing to classify.
    if (s < 1 || s > sections) continue;
    auto& section = SectionTable[static_cast<std::size_t>(s)];
    if (ValidClass(SectionKind[static_cast<std::size_t>(s)])) continue;
    // The symbol is recorded before the question is put, so an answer out of range also counts as
    // asked and leaves the class unchanged.
    if (!SectionsAsked().insert(vb::Trim(section.Symbol)).second) continue;
    const double answer = vb::Val(platform::InputBox(SectionKindPrompt(m.SectionName)));
    if (answer < 1 || answer > 4) continue;
    const int16_t kind = vb::CInt(answer);
    SectionClassSet(s, kind);
  }
}

void EndCodeListsRefresh() {
  // The lists offer "剛", "ピン" and the spring codes up to the highest spring
  // type the table has (end code c names the spring of type c).
  int32_t highest = EndSpringTypeFirst - 1;
  const int32_t springs = std::clamp(ModelHeader.EndSpringCount, 0, EndSpringBound);
  for (int32_t r = 1; r <= springs; ++r) {
    const int32_t type = EndSpringTable[static_cast<std::size_t>(r)].TypeNo;
    if (type >= EndSpringTypeFirst && type <= EndSpringTypeLast) highest = std::max(highest, type);
  }
  // Codes start at 0, so the highest code plus one is the number of entries. Spring types 2 and 5
  // give 6 entries, with types 3 and 4 listed too.
  if (ModelHooks.EndCodeListsSet) ModelHooks.EndCodeListsSet(highest + 1);
}

// The caller's record may be changed, and `row` must be valid in both tables as it is not checked.
// A record of Kind 3 with all three values 0 keeps its 3 while SectionKind holds 8; storing it
// again with a non-zero value brings the 3 back into SectionKind.
void SectionStore(int32_t row, SectionRecord& c) {
  const auto r = static_cast<std::size_t>(row);
  if (c.SectionAuxValue[1] == 0 && c.SectionAuxValue[2] == 0 && c.SectionAuxValue[3] == 0) {
    SectionKind[r] = SectionKindUnclassified;
    if (c.Kind == 0) c.Kind = SectionKindUnclassified;
  } else {
    SectionKind[r] = c.Kind;
  }
  SectionTable[r] = c;
}

void SectionClassSet(int32_t row, int16_t kind) {
  const auto r = static_cast<std::size_t>(row);
  SectionTable[r].Kind = kind;
  SectionKind[r] = kind;
}

int32_t MaterialRowOf(int32_t number) {
  // The count is held to the table's real size; an empty table gives -1 and the loop does not run.
  const int32_t count = std::min<int32_t>(
      {ModelHeader.MaterialCount, MaterialBound, static_cast<int32_t>(MaterialTable.size()) - 1});
  for (int32_t r = 1; r <= count; ++r)
    if (MaterialTable[static_cast<std::size_t>(r)].MaterialNo == number) return r;
  return 0;
}

void MemberPinFlagsSet(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(FrameMemberTable.size())) return;
  const auto k = static_cast<std::size_t>(row);
  if (k >= MemberPinI.size() || k >= MemberPinJ.size()) return;
  const auto& code = FrameMemberTable[k].EndCode;
  // One pinned code among the three of an end is enough to set its flag; spring codes do not set
  // it.
  MemberPinI[k] = (code[1] == EndCodePin || code[2] == EndCodePin || code[3] == EndCodePin) ? 1 : 0;
  MemberPinJ[k] = (code[4] == EndCodePin || code[5] == EndCodePin || code[6] == EndCodePin) ? 1 : 0;
}

void StressPointTotalAdd(const StressPointRecord& row, bool derived) {
  const int64_t number = row.MemberNo;
  if (number < 1 || number >= static_cast<int64_t>(MemberIndexByNumber.size())) return;
  const int32_t member = MemberIndexByNumber[static_cast<std::size_t>(number)];
  // The map may keep the entry of a number no row carries any more.
  if (member < 1 || static_cast<std::size_t>(member) >= MemberGeometryTable.size() ||
      static_cast<std::size_t>(member) >= FrameMemberTable.size() ||
      std::llabs(static_cast<int64_t>(FrameMemberTable[static_cast<std::size_t>(member)].MemberNo)) != number)
    return;
  int16_t& total = MemberGeometryTable[static_cast<std::size_t>(member)].StressPointTotal;
  double points = 0;
  if (row.PointMethod == 0) {
    points = std::max(0.0, vb::RoundHalfEven(vb::Val(row.PointText[1]) - 1));
    // Because this discards what was counted before, a member's STRESS-POINT row must be added
    // ahead of its STRESS-POINT2 rows. Methods 1 and 2 add to the total for either kind of row.
    if (!derived) total = 0;
  } else if (row.PointMethod == 1 || row.PointMethod == 2) {
    for (std::size_t k = 1; k <= 8; ++k)
      if (vb::Val(row.PointText[k]) != 0) ++points;
  } else {
    return;
  }
  // The sum is formed as a double and capped before narrowing, so 32760 + 10 gives 32767 instead
  // of wrapping.
  total = static_cast<int16_t>(std::min(32767.0, total + points));
}

// Each call takes a slot without checking whether the member is already there, so call it once per
// member. When both slots are filled, a further member is left out.
void Kind91MemberSlotSet(int32_t sectionRow, int32_t memberRow) {
  if (sectionRow < 1 || sectionRow >= static_cast<int32_t>(SectionTable.size())) return;
  auto& s = SectionTable[static_cast<std::size_t>(sectionRow)];
  if (ShapeOf(s.Shape) != SectionShape::Panel) return;
  for (std::size_t slot : {std::size_t{2}, std::size_t{3}}) {
    // The slots are floats holding a row number, so emptiness is tested against a small tolerance;
    // rows from 1 up read as taken.
    if (std::fabs(s.DrawDim[slot]) < 0.0001f) {
      s.DrawDim[slot] = static_cast<float>(memberRow);
      return;
    }
  }
}

}  // namespace zelk::model
