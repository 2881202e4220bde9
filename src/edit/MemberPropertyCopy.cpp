#include "edit/MemberPropertyCopy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "edit/LoadRowCopy.h"
#include "edit/MemberRows.h"
#include "model/CrossFieldRules.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

bool FrameRow(int32_t row) { return row >= 1 && row <= model::ModelHeader.FrameMemberCount; }

// The frame row of member `number` (its absolute value), 0 for none.
int32_t FrameRowOfNumber(int64_t number) {
  if (number < 0) number = -number;
  if (number < 1 || number > model::MaxUserNumber) return 0;
  const int32_t row = model::MemberIndexByNumber[At(static_cast<int32_t>(number))];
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

bool MemberPropertyCopy(const MemberPropertyCopyRequest& q) {
  const int32_t r = FrameRowOfNumber(q.reference);
  if (r == 0) return false;
  auto& h = model::ModelHeader;
  const int32_t reference = Key(r);

  // Everything taken from the reference is fixed before the first target.
  const LoadDefinitionRange range = LoadDefinitionRangeOf(!q.everyLoadDefinition);
  // A member's springs and stress points may take several rows, which add:
  // the target gets all of the reference's rows in place of all of its own
  // (a reference without any leaves the target's as they are).
  const std::vector<model::DistributedSpringRecord> springs =
      q.springs ? MemberRowsOf(model::DistributedSpringTable, h.DistributedSpringCount, reference)
                          : std::vector<model::DistributedSpringRecord>{};
  const std::vector<model::StressPointRecord> points =
      q.stressPoints ? MemberRowsOf(model::StressPointTable, h.StressPointCount, reference)
                           : std::vector<model::StressPointRecord>{};
  LoadRowCopy<model::CmqLoadRecord> cmq = CmqLoads();
  LoadRowCopy<model::MemberLoadRecord> memberLoads = MemberLoads();
  const std::vector<model::CmqLoadRecord> referenceCmq =
      q.cmq ? cmq.Gather(range, reference) : std::vector<model::CmqLoadRecord>{};
  const std::vector<model::MemberLoadRecord> referenceLoads =
      q.memberLoads ? memberLoads.Gather(range, reference) : std::vector<model::MemberLoadRecord>{};
  const bool overwrite = q.memberLoadsGiven == MemberLoadsGiven::Overwrite;
  // End codes 1..6: I about x, y, z, then J.
  const std::array<bool, 7> ends = {false, q.endIx, q.endIy, q.endIz, q.endJx, q.endJy, q.endJz};

  // The targets' frame rows in the request's order.
  std::vector<int32_t> targets;
  for (const int32_t number : q.targets)
    if (const int32_t t = FrameRowOfNumber(number); t != 0) targets.push_back(t);
  // A reference node or point copied as typed turns a member that stands
  // elsewhere: each target takes the axis that gives it the reference's
  // orientation, and the members no point can give it are asked about.
  std::map<int32_t, AxisTaking> axisTaking;
  if (q.axis) {
    std::vector<int32_t> turned;
    for (const int32_t t : targets) {
      if (t == r || axisTaking.count(t)) continue;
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
  for (const int32_t t : targets) {
    if (!done.insert(t).second) continue;
    const model::FrameMemberRecord& s = model::FrameMemberTable[At(r)];
    model::FrameMemberRecord& m = model::FrameMemberTable[At(t)];
    const int32_t target = Key(t);
    if (!points.empty() || !referenceLoads.empty()) placed.push_back(target);
    if (q.section) {
      m.SectionName = s.SectionName;
      m.SectionRow = s.SectionRow;
    }
    for (int e = 1; e <= 6; ++e)
      if (ends[At(e)]) m.EndCode[At(e)] = s.EndCode[At(e)];
    // The pins follow the end codes and the section found again; a section
    // without bending or torsional stiffness (none found included) pins both ends.
    model::MemberPinFlagsSet(t);
    m.SectionName = model::SectionSymbolKey(m.SectionName);
    m.SectionRow = model::SectionRowOf(m.SectionName);
    model::MemberPinsFromSection(t);
    if (q.rigidZone) m.RigidZoneNo = s.RigidZoneNo;
    if (q.axis) {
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
    if (q.drawI) m.DrawIText = s.DrawIText;
    if (q.drawJ) m.DrawJText = s.DrawJText;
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
    if (!q.memberLoads) continue;
    if (overwrite) {
      for (int32_t d = range.first; d <= range.last; ++d) memberLoads.Overwrite(referenceLoads, d, target);
    } else {
      memberLoads.AppendAll(referenceLoads, target);
    }
  }
  model::PositionsOffMembersWarn(model::MemberPropertyCopyCause, placed);
  return true;
}

}  // namespace zelk::edit
