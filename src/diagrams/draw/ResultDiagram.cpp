#include "diagrams/draw/ResultDiagram.h"

#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "diagrams/draw/CheckRatioDiagram.h"
#include "diagrams/draw/DeformedDiagrams.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/ForceDiagrams.h"
#include "diagrams/draw/ReactionDiagram.h"
#include "model/PrintSettings.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/DiagramTitle.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"

namespace zelk::diagrams {

void ResultDiagramDraw(const view::Device& dev, int32_t kind, std::string& title, std::string& unitText) {
  // Fonts selected before the diagram stay; a restore without a select of
  // the diagram's own does nothing.
  view::DrawFontCreated = 0;
  // A case the analysis could not compute has no forces to draw: the title
  // says so instead of showing its empty tables as a result.
  // Tables that hold no case read whole (cleared, or a read that failed) are
  // zeros, not results: nothing of them is drawn.
  if (kind >= 1 && kind <= 6 && !analysis::CaseResultsShown()) {
    const std::string note = "解析結果はありません";
    if (title.find(note) == std::string::npos) title += note;
    return;
  }
  if (kind >= 1 && kind <= 6 && analysis::CaseNotComputed) {
    const std::string note = "解析ケース " + std::to_string(analysis::CurrentAnalysisCase) + " は計算されていません";
    if (title.find(note) == std::string::npos) title += note;
    return;
  }
  // The last solve of an iteration that did not settle is drawn, named so.
  if (kind >= 1 && kind <= 6 && analysis::CaseNotConverged) {
    const std::string note = "（解析ケース " + std::to_string(analysis::CurrentAnalysisCase) + " は未収束）";
    if (title.find(note) == std::string::npos) title += note;
  }
  const view::StyleItem item = view::DiagramStyle(kind);
  dev.target.SetFillStyle(draw::FillTransparent);
  if (dev.screen || output::PrintSettings.PrintInColour != 0)
    dev.target.SetForeColor(view::ItemColour(item));
  else
    dev.target.SetForeColor(0);
  view::ViewAnglesSet();
  std::string titlePart, unitPart;
  const ElementGeometryKept geometryKept;
  switch (kind) {
    case 1: BendingMomentDiagram(dev, titlePart, unitPart); break;
    case 2: TorsionDiagram(dev, titlePart, unitPart); break;
    case 3: ShearForceDiagram(dev, titlePart, unitPart); break;
    case 4: AxialForceDiagram(dev, titlePart, unitPart); break;
    case 5: DisplacementDiagram(dev, titlePart, unitPart); break;
    case 6: ReactionDiagram(dev, titlePart, unitPart); break;
    case 9: ModeShapeDiagram(dev, titlePart, unitPart); break;
    case 10: CheckRatioDiagram(dev, titlePart, unitPart); break;
    default: break;  // codes 7 and 8 have no diagram
  }
  // Each diagram has its own part of the title and of the units, so that a
  // scale or a unit is never read as the next diagram's.
  if (!titlePart.empty()) title = title.empty() ? titlePart : title + view::DiagramTitleSeparator + titlePart;
  // The units say "単位：" once, then each diagram's name before its own
  // unit: the line stays short enough for a zone's band under the picture.
  const std::string name = titlePart.substr(0, titlePart.find(' '));
  std::string unit = vb::Trim(unitPart);
  const std::string unitWord = "単位：";
  const bool worded = unit.rfind(unitWord, 0) == 0;
  if (worded) unit = unit.substr(unitWord.size());
  if (!unit.empty()) {
    const std::string labelled = name.empty() ? unit : name + " " + unit;
    if (!unitText.empty()) unitText += view::DiagramTitleSeparator + labelled;
    else unitText = (worded ? unitWord : std::string()) + labelled;
  }
  view::DrawFontSelect(dev, 0);
  if (dev.screen) {
    dev.target.SetForeColor(view::ItemColour(view::StyleItem::Foreground));
    if (!(view::RenderMode == 1 && view::RenderRedrawMode == 1) && view::ViewWindow.CanvasRefresh)
      view::ViewWindow.CanvasRefresh();
  }
}

std::string DiagramKindLabelText() {
  const auto& flags = view::DiagramFlags;
  if (view::DisplayConditions.DiagramOverlay != 0) {
    static const char* letters[7] = {"", "M", "T", "S", "A", "D", "R"};
    std::string text = "応力図";
    for (int k = 1; k <= 6; ++k)
      if (flags[static_cast<std::size_t>(k)] == 1) text += letters[k];
    return text;
  }
  static const char* names[7] = {"", "曲げﾓｰﾒﾝﾄ", "ねじりﾓｰﾒﾝﾄ", "せん断力", "軸力", "変位", "反力"};
  for (int k = 1; k <= 6; ++k)
    if (flags[static_cast<std::size_t>(k)] == 1) return names[k];
  return "応力図";
}

}  // namespace zelk::diagrams
