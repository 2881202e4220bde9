#include "edit/MemberDivision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "edit/BulkAdd.h"
#include "edit/ElementEntries.h"
#include "edit/ElementsDelete.h"
#include "edit/EndSpringLengths.h"
#include "edit/FrmMemberInf.h"
#include "edit/MemberAdd.h"
#include "edit/MemberEndDesign.h"
#include "edit/MemberRows.h"
#include "edit/NodeAdd.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeCoordinates.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "model/SectionLinks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Writes the rows of the new nodes into the displayed-node list: after the
// end-node part when other nodes follow it, else at its end; both marks grow.
void DisplayedNodesInsert(const std::vector<int32_t>& rows) {
  auto& list = model::DisplayedNodeList;
  if (list.size() < 2 || rows.empty()) return;
  const auto count = static_cast<int32_t>(rows.size());
  const int32_t last = std::clamp<int32_t>(list[0], 1, static_cast<int32_t>(list.size()) - 1);
  const int32_t endPart = std::clamp<int32_t>(list[1], 1, last);
  if (list.size() < At(last + count + 1)) list.resize(At(last + count + 1), 0);
  // The other part moves back by the inserted rows.
  for (int32_t k = last; k > endPart; --k) list[At(k + count)] = list[At(k)];
  for (int32_t i = 0; i < count; ++i) list[At(endPart + 1 + i)] = rows[At(i)];
  list[0] = last + count;
  list[1] = endPart + count;
}

// The notice after a division: what went, then, when the member had
// distributed springs, that every part has them (they are given per unit
// length, so they hold for any part); empty when there is nothing to tell.
std::string DivisionNotice(const SpanDataRemoved& removed, bool springsCarried) {
  std::string notice = removed.Any() ? SpanDataRemovedMessage("分割", removed) : std::string();
  if (springsCarried) notice += "分割した部材の分布ばねは分割後の各部材に引き継ぎました。";
  return notice;
}

// The design texts of a divided member's parts. Those of the J end (its
// symbol, the J-side joint's symbol and position, the face lengths there)
// belong to the node J: they leave the first part for the last. Those of the
// whole member (the middle symbol, the bracing or buckling factors) hold for
// every part. The texts of the I end stay with the first part alone.
struct PartDesign {
  model::FrameMemberRecord inner;  // parts 2 .. n - 1
  model::FrameMemberRecord last;   // part n
};

PartDesign DesignSplit(model::FrameMemberRecord& divided) {
  PartDesign parts;
  parts.inner.DesignSymbolCentre() = divided.DesignSymbolCentre();
  parts.inner.BracingX() = divided.BracingX();
  parts.inner.BracingY() = divided.BracingY();
  parts.last = parts.inner;
  EndDesignSet(parts.last, MemberEnd::J, EndDesignOf(divided, MemberEnd::J));
  EndDesignSet(divided, MemberEnd::J, EndDesign{});
  return parts;
}

// Writes every design text of `from` into the part `to`.
void DesignGive(model::FrameMemberRecord& to, const model::FrameMemberRecord& from) {
  to.DesignSymbol = from.DesignSymbol;
  to.FaceLength = from.FaceLength;
  to.JointPosition = from.JointPosition;
  to.BucklingFactor = from.BucklingFactor;
}

// The division proper, once its member, count and shares are known good
// and the tables have room: false, with the model as it was, when the user
// keeps a place apart, an end spring or a part's symbol refused.
bool Divide(int32_t m, const std::vector<double>& ratios) {
  const auto n = static_cast<int32_t>(ratios.size());
  const int32_t nodeI = model::MemberNodeI[At(m)], nodeJ = model::MemberNodeJ[At(m)];
  const int32_t rowI = NodeRowOf(nodeI), rowJ = NodeRowOf(nodeJ);
  if (rowI == 0 || rowJ == 0) return false;
  const double xi = model::NodeX[At(rowI)], yi = model::NodeY[At(rowI)], zi = model::NodeZ[At(rowI)];
  const double dx = model::NodeX[At(rowJ)] - xi, dy = model::NodeY[At(rowJ)] - yi, dz = model::NodeZ[At(rowJ)] - zi;
  // Every new node's place is one a node can keep (the span between far
  // nodes can pass the largest Double), or the member is not divided.
  {
    double c = 0;
    for (int32_t k = 1; k <= n - 1; ++k) {
      c += ratios[At(k - 1)];
      if (!model::NodeCoordinatesHeld(xi + c * dx, yi + c * dy, zi + c * dz)) {
        platform::MsgBox(std::string(model::NodeCoordinatesOverflowMessage));
        return false;
      }
    }
  }

  // An end spring given as a multiple of EI/L stays as stiff as it was on
  // the part that ends there: its part takes a spring type whose constant
  // gives that stiffness on the part's length.
  EndSpringsForLength endSprings;
  std::array<int16_t, 3> iCodes{}, jCodes{};
  {
    const model::FrameMemberRecord& rec = model::FrameMemberTable[At(m)];
    const SpringLengths was = SpringLengthsOf(m);
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const std::string name = "部材 " + std::to_string(rec.MemberNo);
    for (std::size_t k = 0; k < 3; ++k) {
      iCodes[k] = rec.EndCode[1 + k];
      jCodes[k] = rec.EndCode[4 + k];
    }
    iCodes = endSprings.Codes(iCodes, was, SpringLengthsOf(ratios[0] * length), name + " の I 端");
    jCodes = endSprings.Codes(jCodes, was, SpringLengthsOf(ratios[At(n - 1)] * length), name + " の J 端");
    if (!endSprings.Unkept().empty() &&
        platform::MsgBox(endSprings.UnkeptQuestion("分割"), platform::vbYesNo) != platform::vbYes)
      return false;
  }

  // Every part after the first is added as a typed member with the divided
  // member's section, axis and drawing entries, rigid ends and no rigid zone;
  // the design texts are set on each part once it is stored, as the
  // member-wide texts already stand on the divided member.
  MemberEntries part;
  {
    const model::FrameMemberRecord& rec = model::FrameMemberTable[At(m)];
    part.section = vb::Trim(rec.SectionName);
    part.axisMethod = std::to_string(rec.AxisMethod);
    part.axisP1 = vb::Trim(rec.AxisP1Text);
    part.axisP2 = vb::Trim(rec.AxisP2Text);
    part.axisP3 = vb::Trim(rec.AxisP3Text);
    part.drawI = vb::Trim(rec.DrawIText);
    part.drawJ = vb::Trim(rec.DrawJText);
  }

  // A node refused part way (the user keeps a place apart from the node
  // standing there) takes back the nodes added before it and the selection:
  // the member stays whole, no stray node is left and the model is unchanged.
  // So does a refusal of the parts' entries, asked once here before the
  // member is touched (a symbol no section has: its row is added now, so
  // that no part can be refused once the member is cut).
  std::vector<int32_t> chain(At(n) + 2, 0);
  std::vector<int32_t> newRows;
  bool placed = true;
  {
    NodeAddsFrame adds;
    chain[1] = nodeI;
    model::ListAssign(model::SelectedNodeList, {nodeI});
    view::ViewAnglesSet();
    double c = 0;
    // The new nodes join no group, even numbered inside a range's span.
    model::SameMoveGroupsKeep groups;
    for (int32_t k = 1; k <= n - 1 && placed; ++k) {
      c += ratios[At(k - 1)];
      const int32_t added = NodeAddAt(xi + c * dx, yi + c * dy, zi + c * dz, PlaceDigits::Significant);
      if (added == 0) {
        placed = false;
        break;
      }
      view::NewNodeDraw();
      chain[At(k + 1)] = added;
      newRows.push_back(ModelHeader.NodeCount);
    }
    groups.Restore();
    if (placed) {
      MemberEntries probe = part;
      probe.nodeI = std::to_string(nodeI);
      probe.nodeJ = std::to_string(nodeJ);
      MemberEntriesRead read;
      placed = MemberEntriesChecked(probe, MemberEntriesUse::Adding, read);
      if (placed) model::SectionRowFindOrAppend(read.symbol);
    }
    if (placed) adds.Keep();
  }
  if (!placed) return false;
  chain[At(n + 1)] = nodeJ;
  model::ListAssign(model::SelectedNodeList, std::vector<int32_t>(chain.begin() + 1, chain.end()));
  // The end nodes are displayed already (the member was picked in the view).
  DisplayedNodesInsert(newRows);

  // Member loads, fixed-end terms, stress points and the rigid zone are laid
  // out along the whole span: none stays on a part, and the user is told
  // which went. Distributed springs are per unit length: every part keeps them.
  const SpanDataRemoved removed = SpanDataDelete({m});
  const std::vector<model::DistributedSpringRecord> springs = MemberRowsOf(
      model::DistributedSpringTable, ModelHeader.DistributedSpringCount, model::FrameMemberTable[At(m)].MemberNo);

  // The divided member becomes the first part.
  endSprings.Commit();
  model::FrameMemberRecord& divided = model::FrameMemberTable[At(m)];
  for (int k = 0; k < 3; ++k) {
    divided.EndCode[At(1 + k)] = iCodes[At(k)];
    divided.EndCode[At(4 + k)] = 0;
  }
  const PartDesign design = DesignSplit(divided);
  model::MemberNodeJ[At(m)] = chain[2];
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (dev) {
    view::ElementHighlight(dev, m);
    SelectedMembersRedraw();
  }

  const std::string sectionName = divided.SectionName;

  int32_t lastPart = 0;
  for (int32_t k = 2; k <= n; ++k) {
    if (MemberAddBetween(chain[At(k)], chain[At(k + 1)], part) == 0) break;
    lastPart = ModelHeader.FrameMemberCount;
    model::FrameMemberTable[At(lastPart)].SectionName = sectionName;
    DesignGive(model::FrameMemberTable[At(lastPart)], design.inner);
    // Room was checked before the division began.
    for (model::DistributedSpringRecord spring : springs) {
      if (model::CapacityCheck(model::CapacityKind::DistributedSpring, int64_t{ModelHeader.DistributedSpringCount} + 1) !=
          model::CapacityOk)
        break;
      spring.MemberNo = model::FrameMemberTable[At(lastPart)].MemberNo;
      model::DistributedSpringTable[At(++ModelHeader.DistributedSpringCount)] = std::move(spring);
    }
    model::ListPush(model::DisplayedElementList, lastPart);
    if (dev) {
      view::ElementHighlight(dev, lastPart);
      view::ElementDraw(*dev, lastPart);
    }
  }
  // Only the part that ends at the J node keeps the J end's conditions and
  // design texts.
  if (lastPart != 0) {
    for (int k = 0; k < 3; ++k) model::FrameMemberTable[At(lastPart)].EndCode[At(4 + k)] = jCodes[At(k)];
    DesignGive(model::FrameMemberTable[At(lastPart)], design.last);
  }

  model::ModelExtentSet();
  model::MemberTableReindex();

  view::ProjectionRefit = -1;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  const std::string notice = DivisionNotice(removed, !springs.empty());
  if (!notice.empty()) platform::MsgBox(notice);
  return true;
}

}  // namespace

DivideRatiosFault DivideRatiosFaultOf(const std::vector<double>& ratios) {
  using Kind = DivideRatiosFault::Kind;
  double sum = 0;
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    if (!(ratios[k] > 0 && ratios[k] < 1)) return {Kind::Part, static_cast<int>(k) + 1};
    sum += ratios[k];
  }
  if (sum > 1.01) return {Kind::SumHigh, 0};
  if (sum < 0.99) return {Kind::SumLow, 0};
  // The last new node lies at the sum of every share but the last.
  if (!ratios.empty() && !(sum - ratios.back() < 1)) return {Kind::PastJ, 0};
  return {};
}

bool MemberDivide(const DivideRequest& request) {
  const int32_t m = FrameRowOf(request.member);
  const auto n = static_cast<int64_t>(request.ratios.size());
  if (m == 0 || n < DivideCountMin || n > DivideCountMax) return false;
  // Only shares that make parts from I to J in order divide: the model is
  // not touched for any others.
  if (DivideRatiosFaultOf(request.ratios).kind != DivideRatiosFault::Kind::None) return false;
  // Refused before anything changes when the tables or the numbers cannot
  // hold the new nodes and members.
  const int64_t added = n - 1;
  if (!BulkAddFits(added, int64_t{model::MaxNodeNumber} + added, added, int64_t{model::MaxMemberNumber} + added))
    return false;
  // Every part gets the member's distributed springs: their rows must fit too.
  const int64_t springs = MemberRowsOf(model::DistributedSpringTable, ModelHeader.DistributedSpringCount,
                                       model::FrameMemberTable[At(m)].MemberNo)
                              .size();
  if (springs > 0 && model::CapacityCheck(model::CapacityKind::DistributedSpring,
                                          int64_t{ModelHeader.DistributedSpringCount} + springs * added) !=
                         model::CapacityOk)
    return false;
  model::ListAssign(model::SelectedElementList, {m});
  if (const std::optional<view::Device> dev = view::CanvasDevice()) {
    dev->target.SetForeColor(view::ItemColour(view::StyleItem::Fill));
    SelectedMembersRedraw();
    dev->target.SetForeColor(draw::RGB(0, 0, 0));
  }
  const bool divided = Divide(m, request.ratios);
  view::SelectionClear();
  // A refusal may come after the member was drawn highlighted and new
  // nodes red: the view is drawn again from the model as it now is.
  if (!divided) {
    view::ProjectionRefit = -1;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewRedraw();
  }
  return divided;
}

}  // namespace zelk::edit
