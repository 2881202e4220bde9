/*
 * Turns a click on the canvas into a change of SelectedElementList and keeps the drawing in step.
 * ElementPick measures the click against the projected displayed elements, updates the list by the
 * rules of the mouse mode, sets the pen and repaints the element picked. ElementHighlight chooses
 * a colour but draws nothing, so a draw call has to follow it. The lists hold their count in
 * element 0 and entries from element 1, and the vector size limits how many fit. Clearing saves
 * the selection in PreviousElementSelection, from which restoring takes it back. Without a canvas
 * the selection still changes and the drawing is skipped.
 */
#include "view/interact/ElementSelection.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {
namespace {

using model::ElementKind;
// A negative index becomes a huge size_t, so the plain < size() tests on At(...) reject negative
// rows as well as rows past the end.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

constexpr draw::Colour White = draw::RGB(255, 255, 255);
constexpr draw::Colour Yellow = draw::RGB(255, 255, 0);

// Row 0 stands for no node, and RowProjected turns it down, so callers can look up first and test
// afterwards.
int32_t NodeRowOf(int32_t number) {
  if (!model::UserNumberInRange(number)) return 0;
  return model::NodeIndexByNumber[At(number)];
}

// Tests the X array alone, so callers that read NodeScreenY with the same row rely on both arrays
// having the same length.
bool RowProjected(int32_t row) { return row > 0 && At(row) < NodeScreenX.size(); }

void Refresh() {
  if (ViewWindow.CanvasRefresh) ViewWindow.CanvasRefresh();
}

// The picks draw on the canvas the click was on; without one they only select.
using CanvasOrNone = std::optional<Device>;

void Pen(const CanvasOrNone& dev, draw::Colour c) {
  if (dev) dev->target.SetForeColor(c);
}

void FontSelect(const CanvasOrNone& dev) {
  if (dev) DrawFontSelect(*dev, 0);
}

// Gives 0 for a missing section row; DisplayedSelectAll and MemberShowByCondition leave out frame
// members whose class is below 1.
int32_t SectionKindOfRow(int32_t sectionRow) {
  if (sectionRow <= 0 || At(sectionRow) >= model::SectionTable.size()) return 0;
  return model::SectionTable[At(sectionRow)].Kind;
}

// The kind of an element's section (frame member or truss), 0 for others.
int32_t ElementSectionClass(int32_t id) {
  const int32_t row = model::ElementIdRow(id);
  switch (model::ElementIdKind(id)) {
    case ElementKind::FrameMember:
      return At(row) < model::FrameMemberTable.size() ? SectionKindOfRow(model::FrameMemberTable[At(row)].SectionRow) : 0;
    case ElementKind::Truss:
      return At(row) < model::TrussTable.size() ? SectionKindOfRow(model::TrussTable[At(row)].SectionRow) : 0;
    default: return 0;
  }
}

// The element's number in its own table.
int32_t ElementNumber(int32_t id) {
  const int32_t row = model::ElementIdRow(id);
  switch (model::ElementIdKind(id)) {
    case ElementKind::FrameMember:
      return At(row) < model::FrameMemberTable.size() ? model::FrameMemberTable[At(row)].MemberNo : 0;
    case ElementKind::Truss: return At(row) < model::TrussTable.size() ? model::TrussTable[At(row)].TrussNo : 0;
    case ElementKind::Wall: return At(row) < model::WallTable.size() ? model::WallTable[At(row)].WallNo : 0;
    default: return 0;
  }
}

}  // namespace

void ElementPickedAnswer(int32_t id) {
  const int32_t row = model::ElementIdRow(id);
  switch (model::ElementIdKind(id)) {
    case ElementKind::FrameMember:
      if (At(row) < model::FrameMemberTable.size())
        PickedAnswer(PickAnswerTo::MemberInfo, model::FrameMemberTable[At(row)].MemberNo);
      break;
    case ElementKind::Truss:
      if (At(row) < model::TrussTable.size()) PickedAnswer(PickAnswerTo::TrussInfo, model::TrussTable[At(row)].TrussNo);
      break;
    case ElementKind::Wall:
      if (At(row) < model::WallTable.size()) PickedAnswer(PickAnswerTo::WallInfo, model::WallTable[At(row)].WallNo);
      break;
    case ElementKind::PlaneLoad: break;
  }
}

namespace {

// A frame member or truss drawn with `label` at the given view item.
void LineElementDraw(const CanvasOrNone& dev, int32_t id, ViewItemCode item, const std::string& label) {
  if (!dev) return;
  int32_t kind = 0, a = 0, b = 0;
  model::ElementSectionKind(id, kind, a, b);
  if (!RowProjected(a) || !RowProjected(b)) return;
  // The list position is set to 1 for this one draw and put back, so a caller's own position in
  // the view items is unchanged.
  const int32_t keptPosition = ViewItemListPosition;
  ViewItemListPosition = 1;
  MemberDraw(*dev, id, item, a, b, label);
  ViewItemListPosition = keptPosition;
}

void AnyElementDraw(const CanvasOrNone& dev, int32_t id, ViewItemCode item, const std::string& label) {
  if (!dev) return;
  if (model::ElementIdKind(id) == ElementKind::Wall) {
    const int32_t keptPosition = ViewItemListPosition;
    ViewItemListPosition = 1;
    WallDraw(*dev, id, item, label);
    ViewItemListPosition = keptPosition;
  } else {
    LineElementDraw(dev, id, item, label);
  }
}

void OneElementDraw(const CanvasOrNone& dev, int32_t id) {
  if (dev) ElementDraw(*dev, id);
}

// The label of the current ViewItem: number, section symbol (frame members
// and trusses), rigid-zone number (frame members); else none.
std::string CurrentItemLabel(int32_t id) {
  const int32_t row = model::ElementIdRow(id);
  switch (ViewItem) {
    case ItemMemberNumbers: return std::to_string(ElementNumber(id));
    case ItemSectionSymbols:
      if (model::ElementIdKind(id) == ElementKind::FrameMember && At(row) < model::FrameMemberTable.size())
        return model::FrameMemberTable[At(row)].SectionName;
      if (model::ElementIdKind(id) == ElementKind::Truss && At(row) < model::TrussTable.size())
        return model::TrussTable[At(row)].SectionName;
      return {};
    case ItemRigidZones:
      if (model::ElementIdKind(id) == ElementKind::FrameMember && At(row) < model::FrameMemberTable.size() &&
          model::FrameMemberTable[At(row)].RigidZoneNo != 0)
        return std::to_string(model::FrameMemberTable[At(row)].RigidZoneNo);
      return {};
    default: return {};
  }
}

// Drawn with its number label, the view item kept.
void NumberedDraw(const CanvasOrNone& dev, int32_t id) {
  // The global ViewItem is switched as well as the argument, so code reading either one sees the
  // number item. PreviousViewItem serves as the store for the old value, so whatever was saved
  // there earlier is overwritten.
  PreviousViewItem = ViewItem;
  ViewItem = ItemMemberNumbers;
  AnyElementDraw(dev, id, ItemMemberNumbers, std::to_string(ElementNumber(id)));
  ViewItem = PreviousViewItem;
}

}  // namespace

int32_t MemberKindShown(int32_t k) {
  const auto& d = DisplayItems;
  switch (k) {
    case 1: return d.ShowMemberCategory1 == 1;
    case 2: return d.ShowMemberCategory2 == 1;
    case 3: return d.ShowMemberCategory3 == 1;
    case 4: return d.ShowMemberCategory4 == 1;
    case 5: return d.ShowTrussMembers == 1;
    case 6: return d.ShowWallElements == 1;
    case 8: return d.ShowNoStiffnessMembers == 1;
    default: return 0;
  }
}

// Finds the nearest displayed element by the perpendicular from the click to its projected line,
// then applies the pick to the selection. Distances are in projected units, since ClickProjected
// has undone the scale and margin. Nothing changes when no element lies within PickTolerance.
void ElementPick() {
  double px = 0, py = 0;
  if (!ClickProjected(px, py)) return;
  const auto& shown = model::DisplayedElementList;
  const int32_t count = model::ListCount(shown);
  double best = 1000000.0;
  int32_t picked = 0;
  for (int32_t k = 1; k <= count && At(k) < shown.size(); ++k) {
    const int32_t id = shown[At(k)];
    if (id <= 0) continue;
    int32_t cls = 0, a = 0, b = 0;
    model::ElementSectionKind(id, cls, a, b);
    // An element whose class is switched off cannot be picked, although it is in the displayed
    // list. The class is range-checked first because it indexes the vector.
    if (cls < 0 || At(cls) >= DiagramClassShown.size() || DiagramClassShown[At(cls)] != 1) continue;
    double xa = 0, ya = 0, xb = 0, yb = 0;
    if (cls == 6) {
      const int32_t row = id - model::WallIdBase;
      if (row <= 0 || At(row) >= model::WallTable.size()) continue;
      const auto& w = model::WallTable[At(row)];
      int32_t r[5] = {0, 0, 0, 0, 0};
      bool ok = true;
      for (int c = 1; c <= 4; ++c) {
        r[c] = NodeRowOf(w.WallNode[At(c)]);
        ok = ok && RowProjected(r[c]);
      }
      if (!ok) continue;
      // A wall is picked by one line, from the middle of corners 1 and 2 to the middle of corners
      // 3 and 4. With projected corners (0,0), (4,0), (4,3) and (0,3) it runs from (2,0) to (2,3),
      // and distances are measured to that line, not to the wall's edges.
      xa = (NodeScreenX[At(r[1])] + NodeScreenX[At(r[2])]) / 2;
      ya = (NodeScreenY[At(r[1])] + NodeScreenY[At(r[2])]) / 2;
      xb = (NodeScreenX[At(r[3])] + NodeScreenX[At(r[4])]) / 2;
      yb = (NodeScreenY[At(r[3])] + NodeScreenY[At(r[4])]) / 2;
    } else {
      if (!RowProjected(a) || !RowProjected(b)) continue;
      xa = NodeScreenX[At(a)];
      ya = NodeScreenY[At(a)];
      xb = NodeScreenX[At(b)];
      yb = NodeScreenY[At(b)];
    }
    double fx = 0, fy = 0;
    // Vertical and horizontal lines are handled apart because the general case divides by xb - xa
    // and by the slope m.
    if (xb - xa == 0) {
      fx = xa;
      fy = py;
    } else {
      const double m = (yb - ya) / (xb - xa);
      if (m == 0) {
        fx = px;
        fy = ya;
      } else {
        // The foot is where the element's line meets the perpendicular through the click. For a
        // line from (0,0) to (10,10) and a click at (4,6), m = 1, c1 = 0, m2 = -1 and c2 = 10, so
        // the foot is (5,5) and the distance about 1.41.
        const double c1 = ya - xa * m, m2 = -1 / m, c2 = py - px * m2;
        fx = (c2 - c1) / (m - m2);
        fy = m2 * fx + c2;
      }
    }
    // The swaps must follow the slope calculation: they only order the limits, and afterwards (xa,
    // ya) need not be a real end point. A foot beyond an end rules the element out even when the
    // click is close to that end.
    if (xa > xb) std::swap(xa, xb);
    if (ya > yb) std::swap(ya, yb);
    if (fx < xa || fx > xb || fy < ya || fy > yb) continue;
    const double d = std::sqrt((px - fx) * (px - fx) + (py - fy) * (py - fy));
    if (d < best) {
      best = d;
      picked = id;
    }
  }
  if (picked == 0 || best > PickTolerance) return;
  auto& sel = model::SelectedElementList;
  if (sel.size() < 2) return;
  const CanvasOrNone dev = CanvasDevice();
  FontSelect(dev);
  const auto kind = model::ElementIdKind(picked);
  switch (MouseMode) {
    case Mouse::ElementPick:
      // Clicking the picked element again undoes the pick. ElementHighlight sets the normal
      // colour, and the shared draw after the switch repaints the element.
      if (sel[1] == picked) {
        sel[1] = 0;
        sel[0] = 0;
        ElementHighlight(dev, picked);
      } else {
        // A previously picked element goes back to its normal colour,
        // whatever its kind, so nothing unselected stays red.
        if (sel[1] != 0 && sel[0] != 0) {
          ElementHighlight(dev, sel[1]);
          if (model::ElementIdKind(sel[1]) == ElementKind::FrameMember) {
            LineElementDraw(dev, sel[1], ItemMemberNumbers, std::to_string(ElementNumber(sel[1])));
          } else {
            OneElementDraw(dev, sel[1]);
          }
        }
        sel[1] = picked;
        sel[0] = 1;
        Pen(dev, PickRed);
        ElementPickedAnswer(picked);
      }
      break;
    // At most two frame members are held. A click on another kind or on a third member leaves the
    // list as it is and repaints the element in its normal colour; a click on a held member takes
    // it out.
    case Mouse::MemberJoin:
      if (kind != ElementKind::FrameMember) {
        ElementHighlight(dev, picked);
      } else if (const int32_t k = model::ListIndexOf(sel, picked); k != 0) {
        model::ListRemoveAt(sel, k);
        ElementHighlight(dev, picked);
      } else if (model::ListCount(sel) < 2 && model::ListAppend(sel, picked)) {
        Pen(dev, PickRed);
      } else {
        ElementHighlight(dev, picked);
      }
      break;
    case Mouse::ElementRange:
      if (MemberRangeRequester == MemberRangeBy::Section && kind == ElementKind::Wall) {
        ElementHighlight(dev, picked);
      } else if (const int32_t k = model::ListIndexOf(sel, picked); k != 0) {
        model::ListRemoveAt(sel, k);
        ElementHighlight(dev, picked);
      } else if (model::ListAppend(sel, picked)) {
        // The append has already raised sel[0], so 1 means this is the first element picked. For a
        // property copy that one is the reference and turns yellow; the later ones turn red.
        Pen(dev, sel[0] == 1 && MemberRangeRequester == MemberRangeBy::MemberPropertyCopy ? Yellow : PickRed);
      } else {
        ElementHighlight(dev, picked);
      }
      break;
    default: break;
  }
  OneElementDraw(dev, picked);
  DrawFontRestore();
  Refresh();
}

void ElementHighlight(int32_t elementId) { ElementHighlight(CanvasDevice(), elementId); }

// Colour mode 0 goes by geometry and display range, modes 1 and 3 go by section class, and other
// modes keep MemberClass1.
void ElementHighlight(const std::optional<Device>& dev, int32_t elementId) {
  int32_t kind = 0, a = 0, b = 0;
  model::ElementSectionKind(elementId, kind, a, b);
  const auto type = model::ElementIdKind(elementId);
  const int32_t sectionKind = ElementSectionClass(elementId);
  StyleItem c = StyleItem::MemberClass1;
  const int32_t colourMode = DisplayConditions.MemberColourMode;
  if (colourMode == 0) {
    const auto byAngle = [&]() -> StyleItem {
      switch (type) {
        case ElementKind::Truss:
          return ClassStyle(sectionKind) == StyleItem::NoStiffnessMembers ? StyleItem::MemberClass4
                                                                          : StyleItem::TrussMembers;
        case ElementKind::Wall: return StyleItem::WallElements;
        case ElementKind::FrameMember: {
          if (ClassStyle(sectionKind) == StyleItem::NoStiffnessMembers) return StyleItem::MemberClass4;
          const auto coord = [&](const std::vector<double>& v, int32_t r) {
            return r > 0 && At(r) < v.size() ? v[At(r)] : 0.0;
          };
          const double dx = coord(model::NodeX, b) - coord(model::NodeX, a);
          const double dy = coord(model::NodeY, b) - coord(model::NodeY, a);
          const double dz = coord(model::NodeZ, b) - coord(model::NodeZ, a);
          // Level is tested before vertical. From (0,0,0), an end at (4,0,0) gives MemberClass1,
          // one at (0,0,3) gives MemberClass2 and one at (4,0,3) gives MemberClass3. A member with
          // all three differences under 0.001 also ends in MemberClass1.
          if (std::abs(dz) < 0.001) return StyleItem::MemberClass1;
          if (std::abs(dx) < 0.001 && std::abs(dy) < 0.001) return StyleItem::MemberClass2;
          return StyleItem::MemberClass3;
        }
        default: return StyleItem::Unstyled;
      }
    };
    // This relies on the order of the range mode values: modes up to RangeWindowYZ colour by
    // angle. In the member file range, listed elements keep their angle colour and the others are
    // Unstyled, as are elements in the remaining modes.
    if (DisplayRangeMode <= RangeWindowYZ) {
      c = byAngle();
    } else if (DisplayRangeMode == RangeMemberFile) {
      const auto& shown = model::DisplayedElementList;
      c = model::ListIndexOf(shown, elementId) != 0 ? byAngle() : StyleItem::Unstyled;
    } else {
      c = StyleItem::Unstyled;
    }
  } else if (colourMode == 1 || colourMode == 3) {
    c = type == ElementKind::Wall ? StyleItem::WallElements : ClassStyle(sectionKind);
  }
  Pen(dev, ItemColour(c));
}

void SelectionHighlight() {
  const auto& sel = model::SelectedElementList;
  const int32_t n = model::ListCount(sel);
  if (n == 0) return;
  const CanvasOrNone dev = CanvasDevice();
  FontSelect(dev);
  for (int32_t k = 1; k <= n && At(k) < sel.size(); ++k) {
    ElementHighlight(dev, sel[At(k)]);
    OneElementDraw(dev, sel[At(k)]);
  }
  DrawFontRestore();
  Refresh();
}

void SelectionLabelDraw() {
  const auto& sel = model::SelectedElementList;
  const int32_t n = model::ListCount(sel);
  if (n == 0) return;
  const CanvasOrNone dev = CanvasDevice();
  FontSelect(dev);
  for (int32_t k = 1; k <= n && At(k) < sel.size(); ++k) {
    const int32_t id = sel[At(k)];
    // The white number goes first; drawn later, it could cut into the element and label in their
    // normal colour.
    Pen(dev, White);
    NumberedDraw(dev, id);
    ElementHighlight(dev, id);
    AnyElementDraw(dev, id, ViewItem, CurrentItemLabel(id));
  }
  DrawFontRestore();
  Refresh();
}

void DisplayedSelectAll() {
  auto& sel = model::SelectedElementList;
  if (sel.empty()) return;
  std::vector<int32_t> taken;
  for (int32_t id : model::ListEntries(model::DisplayedElementList)) {
    const auto type = model::ElementIdKind(id);
    bool take = false;
    if (type == ElementKind::FrameMember) {
      const int32_t k = ElementSectionClass(id);
      take = k >= 1 && MemberKindShown(k) == 1;
    } else if (type == ElementKind::Truss) {
      take = DisplayItems.ShowTrussMembers == 1;
    } else if (type == ElementKind::Wall) {
      take = DisplayItems.ShowWallElements == 1;
    }
    // One slot is taken by the count, so a vector of size 5 accepts 4 elements, and further ones
    // are dropped without a message.
    if (take && taken.size() + 1 < sel.size()) taken.push_back(id);
  }
  model::ListAssign(sel, taken);
}

void SelectionClear() {
  auto& sel = model::SelectedElementList;
  // Returning on an empty selection keeps the earlier PreviousElementSelection, so clearing twice
  // does not lose what can be restored.
  if (model::ListCount(sel) == 0) return;
  model::ListAssign(model::PreviousElementSelection, model::ListEntries(sel));
  model::ListClear(sel);
}

void SelectionRestore() {
  if (!model::SelectedElementList.empty())
    model::ListAssign(model::SelectedElementList, model::ListEntries(model::PreviousElementSelection));
  DisplayRangeMode = RangeCurrentWindow;
  ViewUpdateKind = 1;
  ViewRedraw();
}

void MemberShowByCondition(int32_t kind, const std::string& text) {
  // Kind 5 finds a node. The others search elements: 0 by member number, 1 by truss number, 2 by
  // wall number, 3 by section name and 4 by rigid-zone number.
  if (kind == 5) {
    auto& nodes = model::SelectedNodeList;
    if (nodes.size() < 2) return;
    if (model::ListCount(nodes) == 1) {
      NodeSelectionHighlight();
      // NodeSelectionHighlight reads the list, so the old node is repainted before the count is
      // set to 0. If no displayed node has the wanted number, the selection then stays empty.
      nodes[0] = 0;
    }
    const double value = vb::Val(text);
    const auto& shown = model::DisplayedNodeList;
    if (shown.size() < 2) return;
    for (int32_t k = 2; k <= shown[0] && At(k) < shown.size(); ++k) {
      const int32_t row = shown[At(k)];
      if (row <= 0 || At(row) >= model::NodeNumber.size()) continue;
      const int32_t number = model::NodeNumber[At(row)];
      // The comparison is made in double, so a value of 12.5 matches no node.
      if (number != value) continue;
      nodes[1] = number;
      nodes[0] = 1;
      const CanvasOrNone dev = CanvasDevice();
      if (dev && RowProjected(row)) {
        DrawFontPrepare(*dev);
        dev->target.SetForeColor(PickRed);
        NodeNumberScreenDraw(*dev, number, row);
        NodeMarkDraw(*dev, number, row);
        if (DisplayConditions.MemberColourMode == 3) DrawAttrReset(*dev);
        DrawFontRestore();
        Refresh();
      }
      return;
    }
    return;
  }
  const std::string wanted = vb::Trim(text);
  const double value = vb::Val(wanted);
  auto& sel = model::SelectedElementList;
  if (sel.empty()) return;
  // The search adds to the current selection instead of replacing it, and the final pass redraws
  // the earlier entries along with the new ones.
  std::vector<int32_t> found = model::ListEntries(sel);
  for (int32_t id : model::ListEntries(model::DisplayedElementList)) {
    const int32_t row = model::ElementIdRow(id);
    const auto type = model::ElementIdKind(id);
    bool match = false;
    if (type == ElementKind::FrameMember || type == ElementKind::Truss) {
      const int32_t k = ElementSectionClass(id);
      if (k < 1 || MemberKindShown(k) != 1) continue;
      if (type == ElementKind::FrameMember) {
        if (At(row) >= model::FrameMemberTable.size()) continue;
        const auto& m = model::FrameMemberTable[At(row)];
        // Section names are compared without outer blanks. Several elements can share one, so the
        // loop goes on after a match, whereas a matching wall number ends it.
        match = (kind == 0 && m.MemberNo == value) || (kind == 3 && vb::Trim(m.SectionName) == wanted) ||
                (kind == 4 && m.RigidZoneNo == value);
      } else {
        if (At(row) >= model::TrussTable.size()) continue;
        const auto& t = model::TrussTable[At(row)];
        match = (kind == 1 && t.TrussNo == value) || (kind == 3 && vb::Trim(t.SectionName) == wanted);
      }
    } else if (type == ElementKind::Wall) {
      if (DisplayItems.ShowWallElements != 1 || At(row) >= model::WallTable.size()) continue;
      if (kind == 2 && model::WallTable[At(row)].WallNo == value) {
        if (found.size() + 1 < sel.size()) found.push_back(id);
        break;
      }
    }
    if (match && found.size() + 1 < sel.size()) found.push_back(id);
  }
  model::ListAssign(sel, found);
  if (found.empty()) return;
  const CanvasOrNone dev = CanvasDevice();
  FontSelect(dev);
  for (int32_t id : found) {
    // The reverse of SelectionLabelDraw: the current label is rubbed out in white, then the number
    // is drawn in red.
    Pen(dev, White);
    AnyElementDraw(dev, id, ViewItem, CurrentItemLabel(id));
    Pen(dev, PickRed);
    NumberedDraw(dev, id);
  }
  DrawFontRestore();
  Refresh();
}

}  // namespace zelk::view
