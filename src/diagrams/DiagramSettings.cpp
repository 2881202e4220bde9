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

// The six diagrams' settings as a fresh start has them (with the display's
// defaults).
void DiagramDefaults() {
  auto& m = MomentDiagramSettings;
  m.MomentMyCategory1 = m.MomentMyCategory2 = m.MomentMyCategory3 = m.MomentMyCategory4 = 1;
  m.MomentMzCategory1 = m.MomentMzCategory2 = m.MomentMzCategory3 = m.MomentMzCategory4 = 0;
  m.MomentMyTruss = 0, m.MomentMzTruss = 0, m.MomentMyWall = 0, m.MomentMzWall = 1;
  m.MomentUnitLabel = BlankDiagramUnitLabel();
  m.MomentDiagramScale = 20.0;
  m.MomentValueOption = 0, m.MomentValueDirection = 1, m.MomentValueAtEnds = 1;
  m.MomentValueAtCentre = 0, m.MomentValueAtDivisions = 0, m.MomentValueAtDivisionMax = 0;
  m.MomentMarkStyle = 1, m.MomentIntegerDigits = 0, m.MomentFractionDigits = 2;

  auto& t = TorsionDiagramSettings;
  t.TorsionCategory1 = t.TorsionCategory2 = t.TorsionCategory3 = t.TorsionCategory4 = 1;
  t.TorsionTruss = 0, t.TorsionWall = 0;
  t.TorsionUnitLabel = BlankDiagramUnitLabel();
  t.TorsionValueDirection = 1, t.TorsionIntegerDigits = 0, t.TorsionFractionDigits = 2;

  auto& s = ShearDiagramSettings;
  s.ShearQyCategory1 = s.ShearQyCategory2 = s.ShearQyCategory3 = s.ShearQyCategory4 = 0;
  s.ShearQzCategory1 = s.ShearQzCategory2 = s.ShearQzCategory3 = s.ShearQzCategory4 = 1;
  s.ShearQyTruss = 0, s.ShearQzTruss = 0, s.ShearQyWall = 1, s.ShearQzWall = 0;
  s.ShearUnitLabel = BlankDiagramUnitLabel();
  s.ShearDiagramScale = 20.0;
  s.ShearValueOption = 0, s.ShearValueDirection = 1, s.ShearValuePosition = 0;
  s.ShearValueAtDivisions = 0, s.ShearMarkStyle = 1, s.ShearIntegerDigits = 0;
  s.ShearFractionDigits = 2;

  auto& a = AxialDiagramSettings;
  a.AxialCategory1 = a.AxialCategory2 = a.AxialCategory3 = a.AxialCategory4 = 1;
  a.AxialTruss = 1, a.AxialWall = 1;
  a.AxialUnitLabel = BlankDiagramUnitLabel();
  a.AxialDiagramScale = 20.0;
  a.AxialValueOption = 0, a.AxialValueDirection = 1, a.AxialValuePosition = 0;
  a.AxialValueAtDivisions = 0, a.AxialMarkStyle = 1, a.AxialIntegerDigits = 0;
  a.AxialFractionDigits = 2;

  auto& d = DisplacementDiagramSettings;
  d.DisplacementShowX = d.DisplacementShowY = d.DisplacementShowZ = 1;
  d.DisplacementShowRotX = d.DisplacementShowRotY = d.DisplacementShowRotZ = 0;
  d.DisplacementUnitLabel = BlankDiagramUnitLabel();
  d.DisplacementMagnification = 20.0;
  d.DisplacementValueOption = 0, d.DisplacementIntegerDigits = 3, d.DisplacementFractionDigits = 3;

  auto& r = ReactionDiagramSettings;
  r.ReactionShowX = r.ReactionShowY = r.ReactionShowZ = 1;
  r.ReactionShowMX = r.ReactionShowMY = r.ReactionShowMZ = 0;
  r.ReactionUnitLabel = BlankDiagramUnitLabel();
  r.ReactionValueOption = 0, r.ReactionMarkStyle = 0, r.ReactionMarkScale = 0.5;
  r.ReactionIntegerDigits = 4, r.ReactionFractionDigits = 2;
}

}  // namespace zelk::diagrams
