/*
 * Fills the global settings records of the result diagrams in two separate steps. DiagramDefaults
 * writes the start values and blanks the unit labels, taking the four force records from
 * ForceDiagramDefaults. DiagramUnitLabelsSet then copies the model's result units into those
 * labels. It has to run after the defaults, which would otherwise wipe the units again.
 */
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
  MomentDiagramSettings.UnitLabel = label(moment);
  TorsionDiagramSettings.UnitLabel = label(moment);
  ShearDiagramSettings.UnitLabel = label(force);
  AxialDiagramSettings.UnitLabel = label(force);
  DisplacementDiagramSettings.DisplacementUnitLabel = label(vb::RTrim(UnitLabelsRecord.UnitDisplacement));
  // Reactions show forces and moments in one diagram, so both units share the 12 characters; the
  // separator takes two of them.
  ReactionDiagramSettings.ReactionUnitLabel = label(force + ", " + moment);
}

ForceDiagramSettingsRecord ForceDiagramDefaults(ForceKind kind) {
  const auto classes = [](int16_t categories, int16_t truss, int16_t wall) {
    return DrawnClasses{{categories, categories, categories, categories}, truss, wall};
  };
  ForceDiagramSettingsRecord r;
  switch (kind) {
    // Bending starts with My on the members and Mz on the walls; shear is the reverse, Qy on the
    // walls and Qz on the members.
    case ForceKind::Moment: r.Drawn = {classes(1, 0, 0), classes(0, 0, 1)}; break;
    case ForceKind::Torsion: r.Drawn[0] = classes(1, 0, 0); break;
    case ForceKind::Shear: r.Drawn = {classes(0, 0, 1), classes(1, 0, 0)}; break;
    case ForceKind::Axial: r.Drawn[0] = classes(1, 1, 1); break;
  }
  // A fixed start scale, as 0 would mean automatic. Fields not assigned here keep the 0 of their
  // initialisers, so ValueOption 0 leaves the values written.
  r.DiagramScale = 20.0;
  r.ValueDirection = 1;
  r.ValueAtEnds = 1;
  r.MarkStyle = 1;
  r.FractionDigits = 2;
  return r;
}

// The six diagrams' settings as a fresh start has them (with the display's
// defaults).
void DiagramDefaults() {
  for (int k = 0; k < ForceKindCount; ++k)
    ForceDiagramSettings[static_cast<std::size_t>(k)] = ForceDiagramDefaults(static_cast<ForceKind>(k));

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
