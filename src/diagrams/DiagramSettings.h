#pragma once
// Settings records of the six result diagrams. Each carries the unit printed
// in its legend, a 12-character fixed text that the unit system sets (the
// dialog only shows it); the view's defaults step gives the other fields their
// start values, and the settings file overwrites most of them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelk::diagrams {

inline constexpr int DiagramUnitLabelWidth = 12;

inline std::string BlankDiagramUnitLabel() { return std::string(DiagramUnitLabelWidth, ' '); }

// The element classes one component of a force diagram is drawn for (1:
// drawn): the four member categories, trusses and walls.
struct DrawnClasses {
  std::array<int16_t, 4> Category{};
  int16_t Truss = 0, Wall = 0;
};

// The four member force diagrams, in the order of their tabs.
enum class ForceKind : int { Moment = 0, Torsion = 1, Shear = 2, Axial = 3 };
inline constexpr int ForceKindCount = 4;

// The settings of one member force diagram. Bending and shear draw two
// components (My and Mz, Qy and Qz: Drawn[0] and Drawn[1]), torsion and axial
// force one (Drawn[0]). A field of which a kind's tab has no control keeps its
// default and nothing reads it: torsion has only its classes, direction and
// digits; the value position belongs to shear and axial force, the ends,
// centre and largest division point to bending.
struct ForceDiagramSettingsRecord {
  std::string UnitLabel = BlankDiagramUnitLabel();
  std::array<DrawnClasses, 2> Drawn{};
  double DiagramScale = 0;  // 0: automatic
  int16_t ValueOption = 0;  // 0 values written, 1 not
  int16_t ValueDirection = 0, ValuePosition = 0;
  int16_t ValueAtEnds = 0, ValueAtCentre = 0, ValueAtDivisions = 0, ValueAtDivisionMax = 0;
  int16_t MarkStyle = 0, IntegerDigits = 0, FractionDigits = 0;
};
struct DisplacementDiagramSettingsRecord {
  std::string DisplacementUnitLabel = BlankDiagramUnitLabel();
  int16_t DisplacementShowX = 0, DisplacementShowY = 0, DisplacementShowZ = 0;
  int16_t DisplacementShowRotX = 0, DisplacementShowRotY = 0, DisplacementShowRotZ = 0;
  double DisplacementMagnification = 0;  // 0: automatic
  int16_t DisplacementValueOption = 0, DisplacementIntegerDigits = 0;
  int16_t DisplacementFractionDigits = 0;
  int16_t DisplacementLineType = 0;  // 0 solid, 1 chain, 2 dotted, 3 one-dot chain, 4 two-dot chain
};
struct ReactionDiagramSettingsRecord {
  std::string ReactionUnitLabel = BlankDiagramUnitLabel();
  int16_t ReactionShowX = 0, ReactionShowY = 0, ReactionShowZ = 0;
  int16_t ReactionShowMX = 0, ReactionShowMY = 0, ReactionShowMZ = 0;
  int16_t ReactionValueOption = 0, ReactionMarkStyle = 0;
  double ReactionMarkScale = 0;
  int16_t ReactionIntegerDigits = 0, ReactionFractionDigits = 0;
};

inline std::array<ForceDiagramSettingsRecord, ForceKindCount> ForceDiagramSettings;
constexpr ForceDiagramSettingsRecord& ForceDiagramSettingsOf(ForceKind kind) {
  return ForceDiagramSettings[static_cast<std::size_t>(kind)];
}
// The four by name (bound at compile time: no start-up order to mind).
inline constinit ForceDiagramSettingsRecord& MomentDiagramSettings = ForceDiagramSettingsOf(ForceKind::Moment);
inline constinit ForceDiagramSettingsRecord& TorsionDiagramSettings = ForceDiagramSettingsOf(ForceKind::Torsion);
inline constinit ForceDiagramSettingsRecord& ShearDiagramSettings = ForceDiagramSettingsOf(ForceKind::Shear);
inline constinit ForceDiagramSettingsRecord& AxialDiagramSettings = ForceDiagramSettingsOf(ForceKind::Axial);
inline DisplacementDiagramSettingsRecord DisplacementDiagramSettings;
inline ReactionDiagramSettingsRecord ReactionDiagramSettings;

// The mode-shape diagram: the mode drawn (1-based) and its magnification (0:
// automatic). The mode dialog edits them; the settings file does not keep
// them.
inline int16_t ModeShown = 1;
inline double ModeDiagramScale = 1.0;

// The unit labels of the six legends from the model's result units (moment,
// force, displacement), each cut or padded to its 12 characters.
void DiagramUnitLabelsSet();

// A force diagram's settings as a fresh start has them (unit blank).
ForceDiagramSettingsRecord ForceDiagramDefaults(ForceKind kind);

// Sets every diagram's settings to their defaults (units blank: the unit
// labels are set from the model's unit system apart).
void DiagramDefaults();

}  // namespace zelk::diagrams
