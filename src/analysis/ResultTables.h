#pragma once
// Result tables of the loaded analysis case and mode, sized with the model's
// node and member tiers, and the analysis state a new model resets.
// The analysis runs fill them; the model only sizes and clears them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/HeldData.h"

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

// One point between the ends of a frame member where the analysis reports
// forces (rows 1..k of IntermediateForces over all members of the case).
struct IntermediateForceRecord {
  int32_t MemberNo = 0;
  float Position = 0;  // from the I end along the member
  // 1-6 N, Qy, Qz, Mx, My, Mz at the start of the segment that ends here,
  // 7-12 the same at the point, 13-15 three further values passed on to the
  // stress files (Value[0] is value 1).
  std::array<float, 15> Value{};
};

// Per node row, sized with the node arrays.
inline std::vector<NodeResultRecord> NodeDisplacement;
inline std::vector<NodeResultRecord> NodeReaction;
inline std::vector<ModeShapeRecord> NodeModeShape;
// Per element row, sized with the member arrays.
inline std::vector<MemberForceRecord> MemberEndForces;
inline std::vector<MemberForceRecord> WallEndForces;
inline std::vector<TrussForceRecord> TrussForces;
// Rows 0..k of the loaded case (row 0 unused); a member's rows are
// FirstIntermediateRow..LastIntermediateRow of its force record.
inline std::vector<IntermediateForceRecord> IntermediateForces = std::vector<IntermediateForceRecord>(1);

// Analysis case whose results are loaded, 0 none; mode-curve case, 0 none.
inline int32_t CurrentAnalysisCase = 0;
inline int32_t CurveCase = 0;
// Path of the analysis result file of the current data file.
inline std::string PlotFilePath;
// Unsaved changes of the section-design option data (kept beside the
// model's own flag: both say whether the program holds the saved bytes).
using model::OptionMModified;

// The analysis case whose results the case tables hold, read whole from
// results of the data the program holds; 0 while they hold none. Every clear
// of the tables sets 0: cleared tables are zeros, not results, and nothing
// shows them as a case's values unless CaseResultsShown says so.
inline int32_t ResultTablesCase = 0;
// The case tables hold the results of CurrentAnalysisCase.
inline bool CaseResultsShown() { return ResultTablesCase != 0 && ResultTablesCase == CurrentAnalysisCase; }

// Clears every result of the loaded case: the end forces of frame members and
// walls (all but the two plotted ratios), truss axial forces (ratios stay),
// node displacements and reactions, the intermediate points, mode-shape
// components.
void ResultTablesClear();
// The same for the results of one analysis case only (mode shapes stay), the
// intermediate points included.
void CaseResultTablesClear();

}  // namespace zelk::analysis
