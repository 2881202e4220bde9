#pragma once
// Result tables of the loaded analysis case and mode, sized with the model's
// node and member tiers, and the analysis state a new model resets.
// The analysis runs fill them; the model only sizes and clears them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::analysis {

// Six values per node: displacements dx, dy, dz, rx, ry, rz (NodeDisplacement)
// or reactions Rx, Ry, Rz, Mx, My, Mz (NodeReaction).
struct NodeResultRecord {
  std::array<float, 6> Value{};
};

// X, Y, Z components of a node in the loaded mode.
struct ModeShapeRecord {
  std::array<float, 3> Value{};
};

// End forces of a frame member or wall element.
struct MemberForceRecord {
  // N, Qy, Qz, Mx, My, Mz at the I end and J end interleaved: Ni, Nj, Qyi, Qyj, ...
  std::array<float, 12> EndValue{};
  std::array<float, 3> MiddleValue{};  // Mx, My, Mz at the middle
  int32_t FirstIntermediateRow = 0;    // rows in IntermediateForces, 0 when none
  int32_t LastIntermediateRow = 0;
  float PlottedRatio1 = 0;             // plotted check ratios (-1 = not plotted)
  float PlottedRatio2 = 0;
};

// Axial force of a truss and its two plotted check ratios.
struct TrussForceRecord {
  float AxialForce = 0;
  float PlottedRatio1 = 0;
  float PlottedRatio2 = 0;
};

// Per node row, sized with the node arrays.
inline std::vector<NodeResultRecord> NodeDisplacement;
inline std::vector<NodeResultRecord> NodeReaction;
inline std::vector<ModeShapeRecord> NodeModeShape;
// Per element row, sized with the member arrays.
inline std::vector<MemberForceRecord> MemberEndForces;
inline std::vector<MemberForceRecord> WallEndForces;
inline std::vector<TrussForceRecord> TrussForces;

// Analysis case whose results are loaded, 0 none; mode-curve case, 0 none.
inline int32_t CurrentAnalysisCase = 0;
inline int32_t CurveCase = 0;
// Path of the analysis result file of the current data file.
inline std::string PlotFilePath;
// Unsaved changes of the section-design option data.
inline int32_t OptionMModified = 0;

// Clears every result of the loaded case: the end forces of frame members and
// walls (all but the two plotted ratios), truss axial forces (ratios stay),
// node displacements and reactions, mode-shape components.
void ResultTablesClear();

}  // namespace zelk::analysis
