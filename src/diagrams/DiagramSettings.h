#pragma once
// Settings records of the six result diagrams. Each carries the unit printed
// in its legend, a 12-character fixed text that the unit system sets (the
// dialog only shows it); the view's defaults step gives the other fields their
// start values, and the settings file overwrites most of them.
#include <cstdint>
#include <string>

namespace zelk::diagrams {

inline constexpr int DiagramUnitLabelWidth = 12;

inline std::string BlankDiagramUnitLabel() { return std::string(DiagramUnitLabelWidth, ' '); }

struct MomentDiagramSettingsRecord {
  std::string MomentUnitLabel = BlankDiagramUnitLabel();
  int16_t MomentMyCategory1 = 0, MomentMyCategory2 = 0, MomentMyCategory3 = 0, MomentMyCategory4 = 0;
  int16_t MomentMzCategory1 = 0, MomentMzCategory2 = 0, MomentMzCategory3 = 0, MomentMzCategory4 = 0;
  int16_t MomentMyTruss = 0, MomentMzTruss = 0, MomentMyWall = 0, MomentMzWall = 0;
  double MomentDiagramScale = 0;
  int16_t MomentValueOption = 0, MomentValueDirection = 0, MomentValueAtEnds = 0;
  int16_t MomentValueAtCentre = 0, MomentValueAtDivisions = 0, MomentValueAtDivisionMax = 0;
  int16_t MomentMarkStyle = 0, MomentIntegerDigits = 0, MomentFractionDigits = 0;
};
struct TorsionDiagramSettingsRecord {
  std::string TorsionUnitLabel = BlankDiagramUnitLabel();
  int16_t TorsionCategory1 = 0, TorsionCategory2 = 0, TorsionCategory3 = 0, TorsionCategory4 = 0;
  int16_t TorsionTruss = 0, TorsionWall = 0;
  int16_t TorsionValueDirection = 0, TorsionIntegerDigits = 0, TorsionFractionDigits = 0;
};
struct ShearDiagramSettingsRecord {
  std::string ShearUnitLabel = BlankDiagramUnitLabel();
  int16_t ShearQyCategory1 = 0, ShearQyCategory2 = 0, ShearQyCategory3 = 0, ShearQyCategory4 = 0;
  int16_t ShearQzCategory1 = 0, ShearQzCategory2 = 0, ShearQzCategory3 = 0, ShearQzCategory4 = 0;
  int16_t ShearQyTruss = 0, ShearQzTruss = 0, ShearQyWall = 0, ShearQzWall = 0;
  double ShearDiagramScale = 0;
  int16_t ShearValueOption = 0, ShearValueDirection = 0, ShearValuePosition = 0;
  int16_t ShearValueAtDivisions = 0, ShearMarkStyle = 0, ShearIntegerDigits = 0;
  int16_t ShearFractionDigits = 0;
};
struct AxialDiagramSettingsRecord {
  std::string AxialUnitLabel = BlankDiagramUnitLabel();
  int16_t AxialCategory1 = 0, AxialCategory2 = 0, AxialCategory3 = 0, AxialCategory4 = 0;
  int16_t AxialTruss = 0, AxialWall = 0;
  double AxialDiagramScale = 0;
  int16_t AxialValueOption = 0, AxialValueDirection = 0, AxialValuePosition = 0;
  int16_t AxialValueAtDivisions = 0, AxialMarkStyle = 0, AxialIntegerDigits = 0;
  int16_t AxialFractionDigits = 0;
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

inline MomentDiagramSettingsRecord MomentDiagramSettings;
inline TorsionDiagramSettingsRecord TorsionDiagramSettings;
inline ShearDiagramSettingsRecord ShearDiagramSettings;
inline AxialDiagramSettingsRecord AxialDiagramSettings;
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

// Sets every diagram's settings to their defaults (units blank: the unit
// labels are set from the model's unit system apart).
void DiagramDefaults();

}  // namespace zelk::diagrams
