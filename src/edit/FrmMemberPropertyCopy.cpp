#include "edit/FrmMemberPropertyCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "edit/LoadRowCopy.h"
#include "edit/MemberRows.h"
#include "edit/PropertyCopyChoices.h"
#include "model/CrossFieldRules.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LocalAxes.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmMemberPropertyCopy> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

using Options = MemberCopyOptionsRecord;
constexpr OptionFields<Options, 15> kOptionFields = {
    &Options::CopySectionType,   &Options::CopyEndXi,         &Options::CopyEndYi,         &Options::CopyEndZi,
    &Options::CopyEndXj,         &Options::CopyEndYj,         &Options::CopyEndZj,         &Options::CopyRigidZoneType,
    &Options::CopyAxisMethod,    &Options::CopyDrawSizeStart, &Options::CopyDrawSizeEnd,   &Options::CopyMemberSprings,
    &Options::CopyStressPoints,  &Options::CopyCmqType,       &Options::CopyMemberLoads};

bool FrameRow(int32_t row) { return row >= 1 && row <= model::ModelHeader.FrameMemberCount; }

// The frame row a reference text names, 0 for a number outside the range or
// naming no frame member.
int32_t ReferenceRow(const std::string& text) {
  const double v = std::nearbyint(vb::Val(text));
  if (!std::isfinite(v) || v < 1 || v > model::MaxUserNumber) return 0;
  const int32_t row = model::MemberIndexByNumber[At(static_cast<int32_t>(v))];
  return FrameRow(row) ? row : 0;
}

// The number rows of the member tables are keyed by (its absolute value).
int32_t Key(int32_t row) { return std::abs(model::FrameMemberTable[At(row)].MemberNo); }

// The intermediate points of a frame member counted again from its rows.
void StressPointTotalRecount(int32_t row) {
  if (At(row) >= model::MemberGeometryTable.size()) return;
  model::MemberGeometryTable[At(row)].StressPointTotal = 0;
  const int32_t number = Key(row);
  const auto& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.StressPointCount && At(r) < model::StressPointTable.size(); ++r)
    if (model::StressPointTable[At(r)].MemberNo == number) model::StressPointTotalAdd(model::StressPointTable[At(r)], false);
  for (int32_t r = 1; r <= h.StressPoint2Count && At(r) < model::StressPoint2Table.size(); ++r)
    if (model::StressPoint2Table[At(r)].MemberNo == number) model::StressPointTotalAdd(model::StressPoint2Table[At(r)], true);
}

LoadRowCopy<model::CmqLoadRecord> CmqLoads() {
  return LoadRowCopy<model::CmqLoadRecord>({model::CmqLoadTable, model::ModelHeader.CmqLoadTotal, model::CmqLoadCapacity,
                                            model::CmqLoadTableGrow, &model::LoadDefinitionRecord::CmqLoadCount,
                                            &model::CmqLoadRecord::MemberNo, true});
}

LoadRowCopy<model::MemberLoadRecord> MemberLoads() {
  return LoadRowCopy<model::MemberLoadRecord>({model::MemberLoadTable, model::ModelHeader.MemberLoadTotal,
                                               model::MemberLoadCapacity, model::MemberLoadTableGrow,
                                               &model::LoadDefinitionRecord::MemberLoadCount,
                                               &model::MemberLoadRecord::MemberNo, true});
}

using Vec = std::array<double, 3>;

// The place of node `number`; nothing when no node has it.
std::optional<model::AxisPoint> PointOfNode(double number) {
  const double n = std::nearbyint(number);
  if (!(n >= 1 && n <= model::MaxUserNumber)) return std::nullopt;
  const int32_t row = model::NodeIndexByNumber[At(static_cast<int32_t>(n))];
  if (row < 1 || row > model::ModelHeader.NodeCount) return std::nullopt;
  return model::AxisPoint{0, model::NodeX[At(row)], model::NodeY[At(row)], model::NodeZ[At(row)]};
}

// The axis a reference point or node gives (local y for methods 1 and 3,
// local z for 2 and 4) to the member on nodes i and j, by method 3 or 4
// towards point p; nothing when the point lies on the member's line.
std::optional<Vec> AxisTowards(int32_t method, const model::AxisPoint& p, int32_t i, int32_t j) {
  model::AxisMatrix m{};
  int32_t status = 0;
  double length = 0;
  const auto ends = std::make_pair(PointOfNode(i), PointOfNode(j));
  if (!ends.first || !ends.second) return std::nullopt;
  model::DirectionCosine(m, method <= 2 ? method + 2 : method, p, *ends.first, *ends.second, {}, status, length);
  if (status != 0) return std::nullopt;
  const std::size_t axis = method % 2 == 1 ? 2 : 3;
  return Vec{m[axis][1], m[axis][2], m[axis][3]};
}

bool SameAxis(const std::optional<Vec>& a, const std::optional<Vec>& b) {
  return a && b && std::abs((*a)[0] * (*b)[0] + (*a)[1] * (*b)[1] + (*a)[2] * (*b)[2] - 1) < 1e-9;
}

// How a target takes the reference's axis when it refers to a node or a
// point: as typed where that gives the target the reference's orientation;
// else a point moved with the member (the reference's point moved as the
// target's I end stands to the reference's), which gives a parallel member
// the same orientation; else nothing, and the user is asked.
struct AxisTaking {
  std::optional<model::AxisPoint> point;  // the moved point, method 3 or 4
  bool asIs = true;
};
AxisTaking AxisTakingFor(const model::FrameMemberRecord& s, int32_t r, int32_t t) {
  const int32_t method = s.AxisMethod;
  if (method < 1 || method > 4) return {};
  const std::optional<model::AxisPoint> given =
      method <= 2 ? PointOfNode(vb::Val(s.AxisP1Text))
                  : model::AxisPoint{0, vb::Val(s.AxisP1Text), vb::Val(s.AxisP2Text), vb::Val(s.AxisP3Text)};
  if (!given) return {};  // no node to refer to: copied as typed
  const model::AxisPoint& p = *given;
  const int32_t ri = model::MemberNodeI[At(r)], rj = model::MemberNodeJ[At(r)];
  const int32_t ti = model::MemberNodeI[At(t)], tj = model::MemberNodeJ[At(t)];
  const std::optional<Vec> wanted = AxisTowards(method, p, ri, rj);
  if (!wanted || !PointOfNode(ti) || SameAxis(AxisTowards(method, p, ti, tj), wanted)) return {};
  const model::AxisPoint a = *PointOfNode(ri), b = *PointOfNode(ti);  // both stand: the axes were found
  const model::AxisPoint moved{0, p[1] + b[1] - a[1], p[2] + b[2] - a[2], p[3] + b[3] - a[3]};
  if (SameAxis(AxisTowards(method, moved, ti, tj), wanted)) return {moved, false};
  return {std::nullopt, false};
}

std::string AxisNumberText(double v) { return vb::FixedWidth(model::SignificantFormat(std::abs(v) < 1e-12 ? 0 : v), 12); }

}  // namespace

FrmMemberPropertyCopy& frmMemberPropertyCopy() { return slot(); }
bool frmMemberPropertyCopyLoaded() { return slot.IsLoaded(); }

bool MemberPropertyCopy() {
  FrmMemberPropertyCopy& f = frmMemberPropertyCopy();
  const int32_t r = ReferenceRow(f.txtMemberNo.Text());
  if (r == 0) return false;
  const auto on = [](const forms::CheckBox& box) { return box.Value() == 1; };
  auto& h = model::ModelHeader;
  const int32_t reference = Key(r);

  // Everything taken from the reference is fixed before the first target.
  const LoadDefinitionRange range = LoadDefinitionRangeOf(f.optLoadCase[0].Value());
  // A member's springs and stress points may take several rows, which add:
  // the target gets all of the reference's rows in place of all of its own
  // (a reference without any leaves the target's as they are).
  const std::vector<model::DistributedSpringRecord> springs =
      on(f.chkMEM2Spring) ? MemberRowsOf(model::DistributedSpringTable, h.DistributedSpringCount, reference)
                          : std::vector<model::DistributedSpringRecord>{};
  const std::vector<model::StressPointRecord> points =
      on(f.chkStressPoint) ? MemberRowsOf(model::StressPointTable, h.StressPointCount, reference)
                           : std::vector<model::StressPointRecord>{};
  LoadRowCopy<model::CmqLoadRecord> cmq = CmqLoads();
  LoadRowCopy<model::MemberLoadRecord> memberLoads = MemberLoads();
  const std::vector<model::CmqLoadRecord> referenceCmq =
      on(f.chkCMQ) ? cmq.Gather(range, reference) : std::vector<model::CmqLoadRecord>{};
  const std::vector<model::MemberLoadRecord> referenceLoads =
      on(f.chkMLD) ? memberLoads.Gather(range, reference) : std::vector<model::MemberLoadRecord>{};
  const bool overwrite = f.optMLDCopy[0].Value();
  const std::array<forms::CheckBox*, 7> ends = {nullptr, &f.chkJx, &f.chkJy, &f.chkJz, &f.chkKx, &f.chkKy, &f.chkKz};

  const std::vector<int32_t> selected = model::ListEntries(model::SelectedElementList);
  // A reference node or point copied as typed turns a member that stands
  // elsewhere: each target takes the axis that gives it the reference's
  // orientation, and the members no point can give it are asked about.
  std::map<int32_t, AxisTaking> axisTaking;
  if (on(f.chkRot)) {
    std::vector<int32_t> turned;
    for (std::size_t k = 1; k < selected.size(); ++k) {
      const int32_t t = selected[k];
      if (t < 1 || t >= model::TrussIdBase || !FrameRow(t) || t == r || axisTaking.count(t)) continue;
      const AxisTaking taking = AxisTakingFor(model::FrameMemberTable[At(r)], r, t);
      axisTaking[t] = taking;
      if (!taking.asIs && !taking.point) turned.push_back(Key(t));
    }
    if (!turned.empty()) {
      std::string names;
      for (const int32_t n : turned) names += (names.empty() ? "" : ", ") + std::to_string(n);
      const int answer = platform::MsgBox(
          "部材 " + names + " は複写元部材と平行でないため、材軸指定方法をそのまま複写すると複写元と異なる向きになります。"
                            "そのまま複写しますか？（いいえ：これらの部材の材軸指定方法は変更しません）",
          platform::vbYesNo + platform::vbQuestion);
      for (auto& [t, taking] : axisTaking)
        if (!taking.asIs && !taking.point) taking.asIs = answer == platform::vbYes;
    }
  }
  std::set<int32_t> done{r};  // the reference and repeated picks stay as they are
  // The members given the reference's loads or stress points, which the
  // reference's length placed.
  std::vector<int32_t> placed;
  for (std::size_t k = 1; k < selected.size(); ++k) {
    const int32_t t = selected[k];
    if (t < 1 || t >= model::TrussIdBase || !FrameRow(t) || !done.insert(t).second) continue;
    const model::FrameMemberRecord& s = model::FrameMemberTable[At(r)];
    model::FrameMemberRecord& m = model::FrameMemberTable[At(t)];
    const int32_t target = Key(t);
    if (!points.empty() || !referenceLoads.empty()) placed.push_back(target);
    if (on(f.chkSectType)) {
      m.SectionName = s.SectionName;
      m.SectionRow = s.SectionRow;
    }
    for (int e = 1; e <= 6; ++e)
      if (on(*ends[At(e)])) m.EndCode[At(e)] = s.EndCode[At(e)];
    // The pins follow the end codes and the section found again; a section
    // without bending or torsional stiffness (none found included) pins both ends.
    model::MemberPinFlagsSet(t);
    m.SectionName = model::SectionSymbolKey(m.SectionName);
    m.SectionRow = model::SectionRowOf(m.SectionName);
    model::MemberPinsFromSection(t);
    if (on(f.chkRigidType)) m.RigidZoneNo = s.RigidZoneNo;
    if (on(f.chkRot)) {
      const AxisTaking& taking = axisTaking[t];
      if (taking.point) {
        m.AxisMethod = static_cast<int16_t>(s.AxisMethod <= 2 ? s.AxisMethod + 2 : s.AxisMethod);
        m.AxisP1Text = AxisNumberText((*taking.point)[1]);
        m.AxisP2Text = AxisNumberText((*taking.point)[2]);
        m.AxisP3Text = AxisNumberText((*taking.point)[3]);
      } else if (taking.asIs) {
        m.AxisMethod = s.AxisMethod;
        m.AxisP1Text = s.AxisP1Text;
        m.AxisP2Text = s.AxisP2Text;
        m.AxisP3Text = s.AxisP3Text;
      }
    }
    if (on(f.chkJDraw)) m.DrawIText = s.DrawIText;
    if (on(f.chkKDraw)) m.DrawJText = s.DrawJText;
    if (!springs.empty())
      MemberRowsReplace(model::DistributedSpringTable, h.DistributedSpringCount, model::CapacityKind::DistributedSpring,
                        springs, target);
    if (!points.empty()) {
      MemberRowsReplace(model::StressPointTable, h.StressPointCount, model::CapacityKind::StressPoint, points, target);
      StressPointTotalRecount(t);
    }
    // The fixed-end terms of a definition add as well: the target's become
    // the reference's, all of them, where the reference has any.
    for (int32_t d = range.first; d <= range.last; ++d)
      if (std::any_of(referenceCmq.begin(), referenceCmq.end(), [d](const auto& row) { return row.LoadDef == d; }))
        cmq.Overwrite(referenceCmq, d, target);
    if (!on(f.chkMLD)) continue;
    if (overwrite) {
      for (int32_t d = range.first; d <= range.last; ++d) memberLoads.Overwrite(referenceLoads, d, target);
    } else {
      memberLoads.AppendAll(referenceLoads, target);
    }
  }
  model::PositionsOffMembersWarn(model::MemberPropertyCopyCause, placed);
  return true;
}

FrmMemberPropertyCopy::FrmMemberPropertyCopy() : Form("frmMemberPropertyCopy") {
  SetCaption("部材属性複写");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(8280, 5880);

  Label1.SetCaption("複写元部材番号");
  Label1.Move(240, 240, 1680, 255);
  txtMemberNo.Move(240, 540, 1560, 330);
  Label2.SetCaption("複写先部材番号");
  Label2.Move(240, 1020, 1680, 255);
  lstMemberNo.Move(240, 1320, 1560, 3720);

  fraItems.SetCaption("複写項目");
  fraItems.Move(2040, 120, 3000, 4920);
  const std::array<std::pair<forms::CheckBox*, const char*>, 15> items = {{
      {&chkSectType, "断面タイプ記号"},
      {&chkJx, "始端ｘ軸まわり材端条件"},
      {&chkJy, "始端ｙ軸    〃"},
      {&chkJz, "始端ｚ軸    〃"},
      {&chkKx, "終端ｘ軸まわり材端条件"},
      {&chkKy, "終端ｙ軸    〃"},
      {&chkKz, "終端ｚ軸    〃"},
      {&chkRigidType, "剛域タイプ番号"},
      {&chkRot, "材軸指定方法"},
      {&chkJDraw, "始端作図寸法"},
      {&chkKDraw, "終端作図寸法"},
      {&chkMEM2Spring, "部材分布ばね"},
      {&chkStressPoint, "部材応力計算点"},
      {&chkCMQ, "ＣＭＱタイプ番号"},
      {&chkMLD, "部材荷重"},
  }};
  for (std::size_t k = 0; k < items.size(); ++k) {
    items[k].first->SetCaption(items[k].second);
    items[k].first->Move(180, 300 + 300 * static_cast<float>(k), 2700, 255);
  }

  LoadCopyChoicesBuild(*this, fraLoadCase, optLoadCase, fraMLDCopy, optMLDCopy, "optMLDCopy", "部材荷重複写方法", 5160, 120);

  Command5.SetCaption("全て選択");
  Command5.Move(5160, 2040, 1380, 420);
  Command6.SetCaption("全て解除");
  Command6.Move(6660, 2040, 1380, 420);
  Command2.SetCaption("複写＆他部材指示");
  Command2.Move(5160, 3420, 2880, 420);
  Command4.SetCaption("複写＆終了");
  Command4.Move(5160, 3960, 2880, 420);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(5160, 4620, 2880, 420);
  CloseBoxButton = &Command1;
  SelectAllOnFocus(txtMemberNo);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
}

std::array<forms::CheckBox*, 15> FrmMemberPropertyCopy::Boxes() {
  return {&chkSectType, &chkJx,    &chkJy,    &chkJz,         &chkKx,          &chkKy,  &chkKz, &chkRigidType,
          &chkRot,      &chkJDraw, &chkKDraw, &chkMEM2Spring, &chkStressPoint, &chkCMQ, &chkMLD};
}

void FrmMemberPropertyCopy::Form_Load() {
  lstMemberNo.Clear();
  BoxesFromOptions(Boxes(), MemberCopyOptions, kOptionFields);
}

void FrmMemberPropertyCopy::ReferenceNodesMark(int32_t row) {
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (!dev || !FrameRow(row)) return;
  dev->target.SetForeColor(draw::QBColor(12));
  for (const int32_t number : {model::MemberNodeI[At(row)], model::MemberNodeJ[At(row)]}) {
    if (!model::UserNumberInRange(number)) continue;
    const int32_t node = model::NodeIndexByNumber[At(number)];
    if (node <= 0 || At(node) >= view::NodeScreenX.size()) continue;
    view::NodeNumberScreenDraw(*dev, number, node);
    view::NodeMarkDraw(*dev, number, node);
  }
}

void FrmMemberPropertyCopy::Form_Activate() {
  const std::vector<int32_t> selected = model::ListEntries(model::SelectedElementList);
  if (view::MouseMode == view::Mouse::ElementRange && !selected.empty()) {
    // A truss or wall picked first shows as such ("T 2"), and is refused as
    // a reference when the copy runs.
    const int32_t first = selected.front();
    txtMemberNo.SetText(ElementListText(first));
    if (first < model::TrussIdBase) ReferenceNodesMark(first);
    lstMemberNo.Clear();
    for (std::size_t k = 1; k < selected.size(); ++k)
      if (selected[k] < model::TrussIdBase) lstMemberNo.AddItem(ElementListText(selected[k]));
  }
  view::PickHandedBack();
}

void FrmMemberPropertyCopy::myEndRoutine() {
  BoxesToOptions(Boxes(), MemberCopyOptions, kOptionFields);
}

bool FrmMemberPropertyCopy::myPropertyCopy() {
  if (model::ListCount(model::SelectedElementList) == 0) return true;
  if (!MemberPropertyCopy()) {
    platform::MsgBox(MemberCopyReferenceMissingMessage, platform::vbExclamation);
    return false;
  }
  view::SelectionHighlight();
  view::SelectionClear();
  model::ModelChanged();
  txtMemberNo.SetText("");
  lstMemberNo.Clear();
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  return true;
}

void FrmMemberPropertyCopy::Command4_Click() {
  if (!myPropertyCopy()) return;
  myEndRoutine();
  view::PickEnd();
  forms::UnloadForm(*this);
}

void FrmMemberPropertyCopy::Command2_Click() {
  if (!myPropertyCopy()) return;
  view::SelectionClear();
  view::PickBegin(view::MemberRangeBy::MemberPropertyCopy);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmMemberPropertyCopy::Command1_Click() {
  view::SelectionHighlight();
  view::SelectionClear();
  myEndRoutine();
  view::PickEnd();
  forms::UnloadForm(*this);
}

void FrmMemberPropertyCopy::Command5_Click() {
  BoxesSet(Boxes(), 1);
}

void FrmMemberPropertyCopy::Command6_Click() {
  BoxesSet(Boxes(), 0);
}

}  // namespace zelk::edit
