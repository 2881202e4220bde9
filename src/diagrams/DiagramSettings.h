#pragma once
// Settings records of the six result diagrams. Each carries the unit printed
// in its legend, a 12-character fixed text that the unit system sets (the
// dialog only shows it). The other settings fields join these records when the
// diagrams are built.
#include <string>

namespace zelk::diagrams {

inline constexpr int DiagramUnitLabelWidth = 12;

inline std::string BlankDiagramUnitLabel() { return std::string(DiagramUnitLabelWidth, ' '); }

struct MomentDiagramSettingsRecord {
  std::string MomentUnitLabel = BlankDiagramUnitLabel();
};
struct TorsionDiagramSettingsRecord {
  std::string TorsionUnitLabel = BlankDiagramUnitLabel();
};
struct ShearDiagramSettingsRecord {
  std::string ShearUnitLabel = BlankDiagramUnitLabel();
};
struct AxialDiagramSettingsRecord {
  std::string AxialUnitLabel = BlankDiagramUnitLabel();
};
struct DisplacementDiagramSettingsRecord {
  std::string DisplacementUnitLabel = BlankDiagramUnitLabel();
};
struct ReactionDiagramSettingsRecord {
  std::string ReactionUnitLabel = BlankDiagramUnitLabel();
};

inline MomentDiagramSettingsRecord MomentDiagramSettings;
inline TorsionDiagramSettingsRecord TorsionDiagramSettings;
inline ShearDiagramSettingsRecord ShearDiagramSettings;
inline AxialDiagramSettingsRecord AxialDiagramSettings;
inline DisplacementDiagramSettingsRecord DisplacementDiagramSettings;
inline ReactionDiagramSettingsRecord ReactionDiagramSettings;

}  // namespace zelk::diagrams
