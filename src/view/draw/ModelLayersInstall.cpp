/*
 * Binds each slot of ModelLayers to the function that draws that layer, so the model drawing can
 * call the layers without including their headers; until it has run, the slots are empty and those
 * layers draw nothing.
 */
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/LoadDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/SolidRender.h"
#include "view/draw/SupportDraw.h"

namespace zelk::view {

void ModelLayersInstall() {
  ModelLayerSet& l = ModelLayers;
  l.SupportsDraw = SupportsDraw;
  l.OriginMarkDraw = OriginMarkDraw;
  l.MembersSolidRender = MembersSolidRender;
  l.ElementsPrintDraw = ElementsPrintDraw;
  l.NodeNumberDraw = NodeNumberDraw;
  l.NodeTextDraw = [](const Device& paper, double value, const std::string& pattern, int32_t row) {
    NodeTextDraw(paper, value, pattern, row);
  };
  l.NodeLoadsDraw = NodeLoadsDraw;
  l.MemberLoadsDraw = MemberLoadsDraw;
}

}  // namespace zelk::view
