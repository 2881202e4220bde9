/*
 * Paints one full picture of the model on a screen canvas or a printed page, layer upon layer, so
 * what is drawn later lies over what came before. The listed view items come first, each a pass
 * over the elements with the shared ViewItem and ViewItemListPosition set for it; solids, node
 * marks, loads, axes and the selection follow. Layers reached through ModelLayers are optional,
 * and an empty hook is passed over silently. Node loads extend a heading that a printed model page
 * writes in its title block, so the block must come after them.
 */
#include "view/draw/ModelDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/LoadDefinitionState.h"
#include "model/DataFilePath.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/PrintSettings.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ElementLabels.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"

namespace zelk::view {

namespace {

// The cast wraps a negative k to a huge index and the subscripts check nothing, so a row must be
// known to be in range before it is used.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// The smallest font, in points, a printed title is made smaller to.
constexpr double kSmallestTitleFontSize = 6;

bool ListHolds(ViewItemCode item) { return std::find(ViewItemList.begin(), ViewItemList.end(), item) != ViewItemList.end(); }

// In these update kinds ModelDraw allows the line elements even under RenderMode 1, and leaves out
// the solids, node marks, attribute labels and loads.
bool PlaneView() { return ViewUpdateKind == 6 || ViewUpdateKind == 7 || ViewUpdateKind == 8; }

// Screen and paper take different routes: the screen routine is called directly, the printed one
// through a hook, without which no number is printed.
void NodeNumberAt(const Device& dev, int32_t row) {
  const int32_t number = model::NodeNumber[At(row)];
  if (dev.screen) {
    NodeNumberScreenDraw(dev, number, row);
  } else if (ModelLayers.NodeNumberDraw) {
    ModelLayers.NodeNumberDraw(dev, number, row);
  }
}

void NodeTextAt(const Device& dev, double value, const std::string& pattern, int32_t row) {
  if (dev.screen) {
    NodeTextScreenDraw(dev, value, pattern, row);
  } else if (ModelLayers.NodeTextDraw) {
    ModelLayers.NodeTextDraw(dev, value, pattern, row);
  }
}

// One attribute label per displayed node, in item 11 with the label font.
template <typename Value>
void NodeLabels(const Device& dev, const std::vector<int32_t>& rows, Value value) {
  DrawAttrSet(dev, StyleItem::Foreground);
  DrawFontSelect(dev, 0);
  for (int32_t r : rows) NodeTextAt(dev, value(r), ValueFormat, r);
  DrawFontRestore();
  DrawAttrReset(dev);
}

// A layer between the item's attributes and label font, and back.
template <typename Layer>
void InItem(const Device& dev, StyleItem item, bool withFont, Layer layer) {
  // Attributes go on before the font and come off after it. The restore must hang on the same flag
  // as the select, or the two calls no longer pair.
  DrawAttrSet(dev, item);
  if (withFont) DrawFontSelect(dev, 0);
  layer();
  if (withFont) DrawFontRestore();
  DrawAttrReset(dev);
}

void CommentBlock(const Device& paper, const std::string& unitHeading) {
  DrawFontSelect(paper, 0);
  paper.target.SetForeColor(0);
  const auto& ps = output::PrintSettings;
  std::string first = model::FileBaseName(model::DataFilePath) + "  " + ps.PrintComment;
  const int32_t def = loads::CurrentLoadDefinition;
  if (ps.PrintLoadCaseComment == 1 && def >= 0 && At(def) < model::LoadDefinitionTable.size())
    first += "  " + model::LoadDefinitionTable[At(def)].LoadDefinitionName;
  // ModelDraw's item loop leaves ViewItem at ItemModel, so a single listed item is taken from the
  // list itself; otherwise its page would carry the model's title. With several items or none,
  // ViewItem decides.
  const ViewItemCode item = ViewItemList.size() == 1 ? ViewItemList[0] : ViewItem;
  const std::string title = ViewItemTitle(item);
  PrintedCommentLines(paper, {first, title + "  " + unitHeading});
  DrawFontRestore();
}

}  // namespace

void PrintedCommentLines(const Device& paper, std::initializer_list<std::string> lines) {
  draw::DrawTarget& p = paper.target;
  const double x = PrintZoneOriginX;
  // The bottom margin is in tenths of the page unit and y grows downward. A margin of 20 starts
  // the text 0.8 below the zone's origin line, one of 30 starts it 1.8 below; either way 1.2 is
  // left down to the zone's bottom edge.
  double y = PrintPaperHeight - PrintZoneOriginY + 0.8 +
             (output::PrintSettings.PrintZoneMarginBottom - 20) / 10.0;
  p.SetFontName(DisplayConditions.DisplayFontName);
  p.SetFontSize(9);
  // The title ends inside its zone, so that a zone on the right of the
  // sheet does not run it off the page. A wider title takes a smaller font,
  // all its lines alike, down to the smallest still read easily; one wider
  // still breaks at its blanks onto more lines. Nothing of it is cut: a
  // case, file or load name and every unit stays whole on the sheet.
  std::vector<std::string> fitted(lines);
  // A right edge that is not beyond x gives no usable width, so the paper's edge stands in. If
  // that is no further right either, the lines are printed unfitted.
  const double right = PrintZoneRightX > x ? PrintZoneRightX : PrintPaperWidth;
  if (right > x) {
    const double room = right - x;
    // Wrapping is the second resort, taken when the width is still above the room after the font
    // has been fitted. The line height is measured after this, since the font size may have
    // changed.
    if (draw::FontSizeFitWidth(p, fitted, room, kSmallestTitleFontSize) > room)
      fitted = draw::TextLinesWrapped(p, fitted, room);
  }
  // More lines than the band under the picture holds: the block rises so
  // that its last line still ends above the zone's bottom edge.
  const double lineHeight = p.TextHeight("H");
  const double zoneBottom =
      PrintPaperHeight - PrintZoneOriginY + output::PrintSettings.PrintZoneMarginBottom / 10.0;
  y -= std::max(0.0, y + lineHeight * static_cast<double>(fitted.size()) - zoneBottom);
  for (const std::string& line : fitted) {
    // Print takes no position: PSet moves the current point to the start of the line, and its dot
    // is white so that it does not show on the paper.
    p.PSet(x, y, draw::RGB(255, 255, 255));
    p.Print(line);
    y += lineHeight;
  }
}

void ModelDraw(const Device& dev, int32_t withNodeNumbers) {
  draw::DrawTarget* t = &dev.target;
  const bool screen = dev.screen;
  const int32_t frames = model::ModelHeader.FrameMemberCount;
  // With no item only the elements are drawn, at list position 0. The return also skips the title
  // block and the canvas refresh.
  if (ViewItem == ItemNone) {
    ElementsDraw(dev, frames, 0);
    return;
  }
  const auto& items = DisplayItems;
  const bool result = ViewMode == ViewModeResults || ViewMode == ViewModePrintResults;
  // Lines are dropped only when the flag, RenderMode 1 and a result view come together. This
  // outranks the test below, so supports, the origin mark and the whole item loop go with them.
  const bool hideLines = DiagramFlags[5] == 1 && RenderMode == 1 && result;
  if (!hideLines && (RenderMode == 0 || RenderRedrawMode == 0 || PlaneView())) {
    t->SetForeColor(ItemColour(StyleItem::Foreground));
    const bool anyItem = !ViewItemList.empty();
    if (anyItem && items.ShowSupports == 1) {
      InItem(dev, StyleItem::Foreground, true, [&] {
        if (ModelLayers.SupportsDraw) ModelLayers.SupportsDraw(dev);
      });
    }
    if (anyItem && items.ShowOriginMark == 1 && ModelLayers.OriginMarkDraw) ModelLayers.OriginMarkDraw(dev);
    // Positions count from 1 because 0 means that no listed item is being drawn; the list itself
    // starts at 0, hence k - 1.
    for (int32_t k = 1; k <= static_cast<int32_t>(ViewItemList.size()); ++k) {
      ViewItemListPosition = k;
      ViewItem = ViewItemList[At(k - 1)];
      // The screen's pass reads the label table only for items whose labels
      // it writes; rebuilding it for the others (the result view's model
      // under every diagram) walked every element of the model each redraw.
      // Paper reads it for every item.
      if (!screen || ElementLabelsWritten(ViewItem)) MemberLabelTextSet(ViewItem);
      if (screen) {
        ElementsDraw(dev, frames, k);
      } else if (ModelLayers.ElementsPrintDraw) {
        ModelLayers.ElementsPrintDraw(dev, frames, k);
      }
    }
    // The item set on entry is not put back: once this branch is taken, even an empty list leaves
    // ViewItem at ItemModel.
    ViewItemListPosition = 0;
    ViewItem = ItemModel;
  }
  // Solids come after the lines but before the node layers, so that marks, numbers and loads are
  // drawn over them.
  if (RenderMode == 1 && !PlaneView() && ModelLayers.MembersSolidRender) ModelLayers.MembersSolidRender(dev);
  if (screen) {
    t->SetForeColor(ItemColour(StyleItem::Foreground));
  } else {
    t->SetForeColor(0);
    t->SetDrawWidth(3);
  }
  // The rows are worked out once and shared by the node layers below, so these agree on which
  // nodes are displayed.
  const std::vector<int32_t> rows = DisplayedNodeRows();
  if (withNodeNumbers == 1 || ListHolds(ItemNodeNumbers) || items.ShowNodeNumbers == 1) {
    InItem(dev, StyleItem::NodeNumbers, true, [&] {
      for (int32_t r : rows) NodeNumberAt(dev, r);
    });
  }
  if (!PlaneView()) {
    if (items.ShowNodePositions == 1) {
      if (screen) {
        // This is half the side of the square. A MarkBaseSize of 40 gives 3, a square 6 wide, and
        // a radius of 15 for the inclined node's circle below; paper keeps the same ratio with
        // 0.04 and 0.2.
        const double s = MarkBaseSize * 3 / 40;
        for (int32_t r : rows) {
          const double cx = CanvasMapX(NodeScreenX[At(r)]), cy = CanvasMapY(NodeScreenY[At(r)]);
          t->LineBF(cx - s, cy - s, cx + s, cy + s, t->ForeColor());
        }
      } else {
        // Fill style 0 makes the boxes solid. It must go back to 1 before the circles, or those
        // would be filled too and cover the node.
        t->SetFillStyle(0);
        t->SetFillColor(0);
        for (int32_t r : rows) {
          const double cx = PrinterMapX(NodeScreenX[At(r)]), cy = PrinterMapY(NodeScreenY[At(r)]);
          t->LineB(cx - 0.04, cy - 0.04, cx + 0.04, cy + 0.04);
        }
        t->SetFillStyle(1);
      }
      const int32_t inclined = model::ModelHeader.InclinedNodeCount;
      if (inclined > 0) {
        const double radius = screen ? MarkBaseSize * 15 / 40 : 0.2;
        for (int32_t r : rows) {
          const int32_t number = model::NodeNumber[At(r)];
          bool found = false;
          // Table entries count from 1, and both the header's count and the table's size bound the
          // search. It stops at the first match, so a node entered twice still gets one circle.
          for (int32_t k = 1; k <= inclined && At(k) < model::InclinedNodeTable.size() && !found; ++k)
            found = model::InclinedNodeTable[At(k)].NodeNo == number;
          if (!found) continue;
          t->Circle(dev.MapX(NodeScreenX[At(r)]), dev.MapY(NodeScreenY[At(r)]), radius);
        }
      }
    }
    if (ViewMode == ViewModeModel || ViewMode == ViewModePrintModel) {
      if (items.ShowSeismicGroupNumbers == 1) {
        // Group numbers are whole, so they are written without decimals. The labels read the built
        // format, not the digit count, so it is rebuilt after the change and again after the old
        // count returns; otherwise later values would lose their decimals.
        const int16_t kept = DisplayConditions.ValueFractionDigits;
        DisplayConditions.ValueFractionDigits = 0;
        ValueFormatBuild();
        NodeLabels(dev, rows, [](int32_t r) {
          return static_cast<double>(model::NodeAttributeTable[At(r)].SeismicGroup);
        });
        DisplayConditions.ValueFractionDigits = kept;
        ValueFormatBuild();
      }
      if (items.ShowNodeWeightsLongTerm == 1)
        NodeLabels(dev, rows, [](int32_t r) { return model::NodeAttributeTable[At(r)].LongTermWeight; });
      if (items.ShowNodeWeightsSeismic == 1)
        NodeLabels(dev, rows, [](int32_t r) { return model::NodeAttributeTable[At(r)].SeismicWeight; });
    }
  }
  if (screen) t->SetForeColor(ItemColour(StyleItem::Foreground));
  // Both node load passes may extend this one string, the entered loads before the expanded ones.
  // It stays empty when neither is drawn, and member loads add nothing to it.
  std::string unitHeading;
  if ((ViewMode == ViewModeModel || ViewMode == ViewModePrintModel) && !PlaneView()) {
    if (ListHolds(ItemNodeLoads) || items.ShowNodeLoads == 1) {
      InItem(dev, StyleItem::NodeLoads, false, [&] {
        // The item loop may have left the label table set for its last item, so it is set for the
        // model before the loads are drawn.
        MemberLabelTextSet(ItemModel);
        if (ModelLayers.NodeLoadsDraw) ModelLayers.NodeLoadsDraw(dev, 1, unitHeading);
      });
    }
    if (items.ShowNodeTemperatures == 1) {
      InItem(dev, StyleItem::Foreground, true, [&] {
        for (int32_t r : rows) {
          // Temperatures are kept as text. Val gives 0 for an empty or non-numeric entry, which
          // the threshold then leaves unlabelled; negative values pass through fabs.
          const double temperature = vb::Val(model::NodeTemperatureText[At(r)]);
          if (std::fabs(temperature) > 0.00001) NodeTextAt(dev, temperature, ValueFormat, r);
        }
      });
    }
    if (ListHolds(ItemExpandedNodeLoads) || items.ShowExpandedNodeLoads == 1) {
      InItem(dev, StyleItem::ExpandedNodeLoads, false, [&] {
        MemberLabelTextSet(ItemModel);
        if (ModelLayers.NodeLoadsDraw) ModelLayers.NodeLoadsDraw(dev, 2, unitHeading);
      });
    }
    if (ListHolds(ItemMemberLoads) || items.ShowMemberLoads == 1) {
      InItem(dev, StyleItem::MemberLoads, false, [&] {
        if (ModelLayers.MemberLoadsDraw) ModelLayers.MemberLoadsDraw(dev, 1);
      });
    }
    if (ListHolds(ItemExpandedMemberLoads) || items.ShowExpandedMemberLoads == 1) {
      InItem(dev, StyleItem::ExpandedMemberLoads, false, [&] {
        if (ModelLayers.MemberLoadsDraw) ModelLayers.MemberLoadsDraw(dev, 2);
      });
    }
  }
  DrawAttrReset(dev);
  if (!screen) t->SetFontSize(9);
  if (items.ShowGlobalAxes == 1) AxesGlyphDraw(dev);
  // Selected nodes are drawn near the end, so their red lies over the other layers. They get
  // number and mark whether or not node numbers are switched on, and never on paper.
  if (screen && model::ListCount(model::SelectedNodeList) > 0) {
    DrawFontSelect(dev, 0);
    t->SetForeColor(draw::RGB(255, 0, 0));
    const int32_t n = model::ListCount(model::SelectedNodeList);
    for (int32_t k = 1; k <= n && At(k) < model::SelectedNodeList.size(); ++k) {
      const int32_t number = model::SelectedNodeList[At(k)];
      // The number indexes NodeIndexByNumber directly, so its range is tested first. The row found
      // is tested as well: 0 or less, or beyond the projected positions, means there is nothing to
      // draw.
      if (!model::UserNumberInRange(number)) continue;
      const int32_t r = model::NodeIndexByNumber[At(number)];
      if (r <= 0 || At(r) >= NodeScreenX.size()) continue;
      NodeNumberScreenDraw(dev, number, r);
      NodeMarkDraw(dev, number, r);
    }
    DrawFontRestore();
  }
  // The units heading is complete by now. Printed result views get no title block from here, even
  // when comments are not hidden.
  if (ViewMode == ViewModePrintModel && output::PrintSettings.PrintCommentHidden == 0) CommentBlock(dev, unitHeading);
  const bool perMember = RenderMode == 1 && RenderRedrawMode == 1;
  // The refresh is left out for result views, and when RenderMode and RenderRedrawMode are both 1.
  if (screen && !perMember && !result && ViewWindow.CanvasRefresh) ViewWindow.CanvasRefresh();
}

void DataModeLabelSet() {
  const char* text = nullptr;
  // -1 means the item has no member label field: node, load and model items change the caption but
  // leave MemberLabelField as it was.
  int32_t field = -1;
  switch (ViewItem) {
    case ItemNodeNumbers: text = "節点番号"; break;
    case ItemMemberNumbers: text = "部材番号"; field = 0; break;
    case ItemSectionSymbols: text = "断面記号"; field = 1; break;
    case ItemCmqTypes: text = "CMQﾀｲﾌﾟ"; field = 2; break;
    case ItemRigidZones: text = "剛域番号"; field = 3; break;
    case ItemMaterials: text = "材料番号"; field = 4; break;
    case ItemNodeLoads: text = "節点外力"; break;
    case ItemModel: text = "モデル"; break;
    case ItemMemberLoads: text = "部材荷重"; break;
    // Items without a caption here return early, so both the label and the field keep their
    // previous values.
    default: return;
  }
  if (field >= 0) MemberLabelField = field;
  if (text && WorkLabelSet) WorkLabelSet(text);
}

}  // namespace zelk::view
