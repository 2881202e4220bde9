/*
 * Repaints the model view in one pass, on the canvas or the printer as ViewMode says. The display
 * switches are copied into shared drawing flags, the display range is applied, and the Device
 * taken after that serves both the model and the result diagrams, which come from an installed
 * callback and fill the two titles. ViewItem, ViewUpdateKind and DisplayRangeMode are shared state
 * that the redraw itself changes on the way. RedrawScope bars nested calls and frees the label
 * fonts on each way out; messages wait until it has ended.
 */
#include "view/draw/ViewRedraw.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/ResultTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/PrintSettings.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ValueTexts.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {

namespace {

constexpr int PointerDefault = 0;
constexpr int PointerHourglass = 11;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

void PointerSet(int code) {
  if (ViewWindow.SetMousePointer) ViewWindow.SetMousePointer(code);
}

void CommentSet(const std::string& text) {
  DisplayCommentCaption = text;
  if (ViewWindow.CommentLabelShow) ViewWindow.CommentLabelShow(text);
}

// The printed line width: "自動" follows the printer's resolution, a number
// is taken as it is (0 or none: 1 pixel).
int AutoPrinterWidth(const Device& paper) {
  const double t = paper.target.TwipsPerPixelX();
  // At 600 dots per inch a pixel is 2.4 twips: 5.76 / 2.4 x 1.251 + 0.5 is about 3.5, so the width
  // is 3 pixels.
  return std::max(1, static_cast<int>(std::floor((5.76 / t) * 1.251 + 0.5)));
}

int PrinterWidthByRule(const Device& paper, const std::string& setting, bool diagram) {
  std::string compact;
  for (char c : setting)
    if (c != ' ') compact += c;
  const int w = AutoPrinterWidth(paper);
  // Blanks inside the word are ignored. Diagrams are drawn one pixel thinner than the automatic
  // width, but not below 1: 3 becomes 2, 1 stays 1.
  if (compact == "自動") return diagram ? (w > 1 ? w - 1 : w) : w;
  double v = vb::Val(setting);
  // The limit keeps the cast to int defined; a value beyond it counts as 0 and so gives 1. A
  // fraction is cut off: 2.7 gives 2.
  int width = std::isfinite(v) && std::fabs(v) < 1e6 ? static_cast<int>(std::trunc(v)) : 0;
  return width == 0 ? 1 : width;
}


// Sets the label counters back to 0 before diagrams are drawn. The loops stop at the header's
// count or the table's end, whichever comes first, and row 0 is left alone.
void LabelCountersClear(bool trussesAndWalls) {
  const auto& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < model::MemberGeometryTable.size(); ++r) {
    model::MemberGeometryTable[At(r)].LabelCount1 = 0;
    model::MemberGeometryTable[At(r)].LabelCount2 = 0;
  }
  if (!trussesAndWalls) return;
  for (int32_t r = 1; r <= h.TrussCount && At(r) < model::TrussLabelCounters.size(); ++r)
    model::TrussLabelCounters[At(r)] = {};
  for (int32_t r = 1; r <= h.WallCount && At(r) < model::WallLabelCounters.size(); ++r)
    model::WallLabelCounters[At(r)] = {};
}

// Draws the diagrams of the current program mode. False when the mode's
// diagram is not switched on (the redraw then ends without its closing steps).
// Without a surface the titles and comments still follow; nothing is drawn.
bool DiagramsDraw(const std::optional<Device>& dev, bool screen, std::string& title1,
                  std::string& title2) {
  const auto draw = [&](int32_t kind) {
    if (ResultDiagramDraw && dev) ResultDiagramDraw(*dev, kind, title1, title2);
  };
  switch (ProgramModeNow()) {
    case ModeMain:
      LabelCountersClear(true);
      if (screen) CommentSet("");
      // The mask holds for the six main diagrams and is cleared straight after them. They share
      // the two title strings, so a later kind can overwrite an earlier one's title.
      ClippingMaskApply();
      for (int32_t k = 1; k <= 6; ++k)
        if (DiagramFlags[At(k)] == 1) draw(k);
      ClippingMaskClear();
      if (screen) CommentSet(title1);
      return true;
    case ModeE:
      if (DiagramFlags[9] != 1) return false;
      draw(9);
      if (screen) CommentSet("");
      return true;
    case ModeM:
      if (DiagramFlags[10] != 1) return false;
      LabelCountersClear(false);
      draw(10);
      if (screen) CommentSet(title1);
      return true;
    // Modes without a diagram here still return true, so the closing steps of the redraw run.
    default:
      return true;
  }
}

void ResultCommentBlock(const Device& paper, const std::string& title1, const std::string& title2) {
  const auto& ps = output::PrintSettings;
  std::string first = model::FileBaseName(analysis::PlotFilePath) + "  " + vb::Trim(ps.PrintComment);
  const int32_t c = analysis::CurrentAnalysisCase;
  if (ps.PrintLoadCaseComment == 1 && c >= 0 && At(c) < model::AnalysisCaseTable.size())
    first += "  " + model::AnalysisCaseTable[At(c)].CaseName;
  PrintedCommentLines(paper, {first, title1, title2});
}

// Ends every redraw, on every path out: label fonts freed, re-entry allowed.
struct RedrawScope {
  bool& active;
  // The screen's label fonts are made once per angle for the whole redraw.
  LabelFontsKept fonts;
  explicit RedrawScope(bool& flag) : active(flag) { active = true; }
  ~RedrawScope() {
    DrawFontsRelease();
    active = false;
  }
};

// Set while a redraw runs, so that a window callback which asks for another one returns at once
// instead of drawing into the same shared state.
bool redrawing = false;

}  // namespace

std::string AngleLabelText() {
  if (PerspectiveFlag == 0) {
    return "θx=" + model::FormatRight(ViewAngleX, "###0") + ":θy=" +
           model::FormatRight(ViewAngleY, "###0") + ":θz=" + model::FormatRight(ViewAngleZ, "###0") +
           " ";
  }
  return "Ｖx=" + model::FormatRight(PerspectiveShiftX, "###0.0") + ":Ｖz=" +
         model::FormatRight(PerspectiveShiftZ, "###0.0") + ":θz=" +
         model::FormatRight(ViewAngleZ, "###0") + " ";
}

void ViewRedraw() {
  if (ViewItem < ItemNone || redrawing) return;
  {
    // The inner block ends the scope before the messages below: a redraw asked for while a box is
    // open is then not turned away.
    RedrawScope scope(redrawing);
    ValueTextsRewind();
    if (ViewItem > ItemNone) {
      PointerSet(PointerHourglass);
      LabelOffsetSet();
      // This device is used for choosing the font alone; the one for drawing is taken again after
      // DisplayRangeApply.
      if (const auto early = ViewDevice()) DrawFontSelect(*early, 0);
    }
    const auto& items = DisplayItems;
    DiagramClassShown[1] = items.ShowMemberCategory1;
    DiagramClassShown[2] = items.ShowMemberCategory2;
    DiagramClassShown[3] = items.ShowMemberCategory3;
    DiagramClassShown[4] = items.ShowMemberCategory4;
    DiagramClassShown[5] = items.ShowTrussMembers;
    DiagramClassShown[6] = items.ShowWallElements;
    DiagramClassShown[7] = items.ShowPlaneLoads;
    DiagramClassShown[8] = items.ShowNoStiffnessMembers;
    // Worked out before the result modes put ItemModel into ViewItem; after that the test would
    // give 0 and the numbers would be missing under the diagrams.
    int32_t withNumbers = (ViewItem != ItemNodeNumbers && ViewItem != ItemModel && items.ShowNodeNumbers != 0) ? 1 : 0;
    DrawMemberAxes = items.ShowMemberAxes;
    DrawSectionShapes = items.ShowSectionShapes;
    DrawMemberEndPins = items.ShowMemberEndPins;
    RenderActive = RenderMode == 1 ? 1 : 0;
    RenderPerMemberActive = RenderMode == 1 && RenderRedrawMode == 1 ? 1 : 0;

    DisplayRangeApply();

    // The surface of this redraw, as the display range has scaled it.
    const std::optional<Device> dev = ViewDevice();
    const auto modelDraw = [&] {
      if (dev) ModelDraw(*dev, withNumbers);
    };
    const auto printerWidthSet = [&](const std::string* setting, bool diagram) {
      if (dev) dev->target.SetDrawWidth(setting ? PrinterWidthByRule(*dev, *setting, diagram) : 1);
    };
    // Auto redraw goes off while solids are rendered member by member; the same flag leaves out
    // the refresh at the end.
    if (ViewModeOnScreen(ViewMode) && Canvas) {
      Canvas->Cls();
      if (ViewWindow.CanvasAutoRedraw)
        ViewWindow.CanvasAutoRedraw(!(ViewItem != ItemNone && RenderPerMemberActive == 1));
    }
    std::string title1, title2;
    const auto& ps = output::PrintSettings;
    // The pointer goes back on every way out, the early ones included.
    const auto pointerRestore = [] {
      // A saved hourglass is not put back, or the pointer would stay one after the redraw.
      PointerSet(SavedMousePointer == PointerHourglass ? PointerDefault : SavedMousePointer);
    };
    const auto earlyEnd = [] {
      ViewUpdateKind = UpdateFullFit;
      PointerSet(PointerDefault);
    };
    switch (ViewMode) {
      case ViewModeModel:
        modelDraw();
        CommentSet("");
        break;
      case ViewModeResults:
        PreviousViewItem = ViewItem;
        // The plain model is drawn under the diagrams, so ItemModel stands in during modelDraw and
        // the chosen item returns before DiagramsDraw. Node numbers keep their own item.
        if (ViewItem != ItemNone && ViewItem != ItemNodeNumbers) ViewItem = ItemModel;
        modelDraw();
        // Case 0 in the main mode ends the redraw after the model, with no diagrams, titles or new
        // angle label.
        if (ProgramModeNow() == ModeMain && analysis::CurrentAnalysisCase == 0) {
          earlyEnd();
          return;
        }
        if (ViewItem != ItemNone) {
          ViewItem = PreviousViewItem;
          if (!DiagramsDraw(dev, true, title1, title2)) {
            pointerRestore();
            return;
          }
        }
        break;
      case ViewModePrintModel: {
        if (dev) DrawAttrSet(*dev, StyleItem::Foreground);
        printerWidthSet(&ps.PrintLineWidthModel, false);
        modelDraw();
        printerWidthSet(nullptr, false);
        break;
      }
      case ViewModePrintResults: {
        PreviousViewItem = ViewItem;
        if (ViewItem != ItemNodeNumbers) ViewItem = ItemModel;
        if (dev) DrawAttrSet(*dev, StyleItem::Foreground);
        printerWidthSet(&ps.PrintLineWidthModel, false);
        if (DiagramFlags[10] == 1) {
          // The colour mode is 2 for this one drawing. ColourTableSet is called after both
          // changes, so that the table follows the mode in force.
          const int16_t kept = DisplayConditions.MemberColourMode;
          DisplayConditions.MemberColourMode = 2;
          ColourTableSet();
          modelDraw();
          DisplayConditions.MemberColourMode = kept;
          ColourTableSet();
        } else {
          modelDraw();
        }
        if (ProgramModeNow() == ModeMain && analysis::CurrentAnalysisCase == 0) {
          earlyEnd();
          return;
        }
        ViewItem = PreviousViewItem;
        printerWidthSet(&ps.PrintLineWidthDiagram, true);
        if (!DiagramsDraw(dev, false, title1, title2)) {
          pointerRestore();
          return;
        }
        // Comes after the diagrams because they fill the titles it prints.
        if (ps.PrintCommentHidden == 0 && dev) ResultCommentBlock(*dev, title1, title2);
        printerWidthSet(nullptr, false);
        break;
      }
      default:
        break;
    }

    // Kinds 6, 7 and 8 outlast the redraw; any other falls back to a full fit.
    if (ViewUpdateKind != UpdateFullFit && ViewUpdateKind != 6 && ViewUpdateKind != 7 && ViewUpdateKind != 8)
      ViewUpdateKind = UpdateFullFit;
    pointerRestore();
    // RangeShownNow lasts for one completed redraw and then becomes the current window.
    if (DisplayRangeMode == RangeShownNow) DisplayRangeMode = RangeCurrentWindow;
    ZoomRedrawKind = 0;
    AngleLabelCaption = AngleLabelText();
    if (ViewWindow.AngleLabelShow) ViewWindow.AngleLabelShow(AngleLabelCaption);
    // The reference node of a node range being picked, in blue on the screen.
    if (ViewItem != ItemNone && PickAskedBy(NodeRangeBy::EqualDisplacement) && dev &&
        dev->screen) {
      const auto& saved = model::SavedNodeList;
      const int32_t n = model::ListCount(saved);
      // The last entry of the list is the reference: a list of three gives saved[3]. Its user
      // number is turned into a row, and row 0 means there is no node to mark.
      if (n > 0 && At(n) < saved.size()) {
        const int32_t number = saved[At(n)];
        const int32_t r = model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
        if (r > 0) {
          dev->target.SetForeColor(draw::RGB(0, 0, 255));
          NodeNumberScreenDraw(*dev, number, r);
          NodeMarkDraw(*dev, number, r);
        }
      }
    }
    DrawFontRestore();
    if (RenderPerMemberActive != 1 && ViewWindow.CanvasRefresh) ViewWindow.CanvasRefresh();
  }
  // A member list file that could not be read as one is reported once, after
  // the picture is complete.
  if (!DisplayRangeFault.empty()) {
    // Taken out and cleared before the box opens, so a redraw that runs meanwhile does not report
    // it again.
    const std::string text = DisplayRangeFault;
    DisplayRangeFault.clear();
    platform::MsgBox(text, platform::vbExclamation);
  }
  PlaneLoadFaultsShow();
}

}  // namespace zelk::view
