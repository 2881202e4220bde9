#include "diagrams/DiagramSettings.h"

#include <string_view>

#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::diagrams {

void DiagramUnitLabelsSet() {
  using model::UnitLabelsRecord;
  const std::string moment = vb::RTrim(UnitLabelsRecord.UnitResultMoment);
  const std::string force = vb::RTrim(UnitLabelsRecord.UnitResultForce);
  const auto label = [](std::string_view text) { return vb::FixedWidth(text, DiagramUnitLabelWidth); };
  MomentDiagramSettings.MomentUnitLabel = label(moment);
  TorsionDiagramSettings.TorsionUnitLabel = label(moment);
  ShearDiagramSettings.ShearUnitLabel = label(force);
  AxialDiagramSettings.AxialUnitLabel = label(force);
  DisplacementDiagramSettings.DisplacementUnitLabel = label(vb::RTrim(UnitLabelsRecord.UnitDisplacement));
  ReactionDiagramSettings.ReactionUnitLabel = label(force + ", " + moment);
}

}  // namespace zelk::diagrams
