#pragma once
// Storey stiffness ratios and eccentricity ratios from an X and a Y analysis
// case of the static analysis (PLT), storey by storey between the base
// heights of the condition file (.daf).
//
// Condition file, read by fixed character columns: line 1 holds the number
// of storeys N (1-6), the X case (7-14), the Y case (15-22) and the
// centre-of-gravity code G (23 on: 1 typed, -n the axial forces of case n, 0
// the line of action of the storey shear); lines 2..N+2 the base height Z of
// levels 1..N+1 (1-9) and, for G = 1, the centre of gravity X (10-18) and Y
// (19 on) of storeys 1..N.
//
// The vertical members of a storey are the frame members, trusses and walls
// its cut crosses, the plane just below its mid-height (so a column with a
// node at the mid-height counts once, and a column of two storeys in both);
// each carries at the crossing the horizontal force Q it transmits downwards
// (from the forces of its upper node and the member loads above the
// crossing) and the storey's drift δ where it stands: the displacement of
// the floor above minus that of the floor below, where the member's line
// meets them (a node there, or the floor's motion in its plane); D = Q/δ.
// The storey shears are then the forces above each cut. Storey stiffness
// K = ΣD, drift δ = ΣQ/K, drift angle r = δ/h, stiffness ratio
// Rs = (1/r)/mean(1/r); centre of rigidity, torsional stiffness KR, elastic
// radii, eccentricities and eccentricity ratios Re = e/re.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/PlotFile.h"
#include "platform/FileStamp.h"

namespace zelk::engine {

struct StoreyConditions {
  int32_t storeys = 0;
  int32_t caseX = 0, caseY = 0;
  int32_t gravityCode = 0;            // 1 typed, -n case n, 0 storey shear
  std::vector<double> levels;          // Z of levels 1..N+1
  std::vector<std::array<double, 2>> centre;  // typed centre of gravity of storeys 1..N
};

// Whether a field of a level row (0 the base height Z, 1 and 2 the centre
// of gravity X and Y) must be given (a blank refused, naming its row): the
// height always, the centre on a storey's row (not the top level's) when it
// is typed (G = 1). Every field of the first line (storeys, the X and Y
// cases, G) must be given.
// Inline: the condition dialog asks it without linking the analysis.
inline bool StoreyLevelFieldNeeded(int32_t gravityCode, bool storeyRow, int field) {
  return field == 0 || (storeyRow && gravityCode == 1 && (field == 1 || field == 2));
}

// Reads a condition file; false with `error` (the message the run shows).
bool StoreyConditionsRead(const std::string& path, StoreyConditions& c, std::string& error);

struct StoreyMember {
  char kind = 'F';          // 'F' frame member, 'T' truss, 'W' wall
  int32_t number = 0;
  double x = 0, y = 0;      // crossing point
  // X case: Q along X, drift along X, D; Y case likewise.
  double Qx = 0, dx = 0, Dx = 0;
  double Qy = 0, dy = 0, Dy = 0;
  bool inX = false, inY = false;  // D taken into the storey's sums
};

struct StoreyResult {
  double zLow = 0, zHigh = 0, h = 0;
  std::vector<StoreyMember> members;
  // The case of that direction passes a storey shear in that direction
  // through the storey (one below a billionth of the largest force the case
  // passes through any storey is round-off, not a shear).
  bool shearX = true, shearY = true;
  bool stiff = false;        // both directions have a shear and a positive storey stiffness
  double Qx = 0, Qy = 0, Kx = 0, Ky = 0, dx = 0, dy = 0, rx = 0, ry = 0, Rsx = 0, Rsy = 0;
  bool centreKnown = false;  // the centre of gravity could be found
  double Xg = 0, Yg = 0, Xs = 0, Ys = 0, KR = 0, rex = 0, rey = 0, ex = 0, ey = 0, Rex = 0, Rey = 0;
  std::vector<std::string> notes;
};

struct StoreyResults {
  std::vector<StoreyResult> storeys;
  std::string caseXName, caseYName;
  std::vector<std::string> notes;  // notes of the whole run
};

// Stiffness ratios below this and eccentricity ratios above this are flagged.
inline constexpr double StiffnessRatioLimit = 0.6;
inline constexpr double EccentricityRatioLimit = 0.15;

// Computes every storey. False with the reasons in `errors` (unusable
// conditions, a case the PLT does not hold, a PLT of another model).
bool StoreyStiffnessRun(const AnalysisModel& model, const PlotData& plt, const StoreyConditions& c,
                        StoreyResults& r, std::vector<std::string>& errors);

// The list (PRF text, UTF-8, CR LF); a refused run (`results` null) lists
// `errors`. `dateTime` empty: now.
struct StoreyListRun {
  const StoreyConditions* conditions = nullptr;
  const AnalysisModel* model = nullptr;
  const StoreyResults* results = nullptr;
  std::vector<std::string> errors;
  std::string dataFileName, conditionFileName;
  std::string dateTime;
  // The data and condition files as they were read (the head records them).
  std::optional<platform::FileStamp> dataStamp, conditionStamp;
};
std::string StoreyListText(const StoreyListRun& run);

// The whole run of the stiffness-ratio program: reads the data file, the
// condition file and the PLT, computes and writes stem.PRF beside the
// condition file (a failed run writes the list with its reasons). Returns the
// program's exit status (SolveWritten, SolveRefused, SolveFileError).
int StoreyRunFiles(const std::string& dataPath, const std::string& conditionPath, const std::string& pltPath,
                   std::vector<std::string>& messages);

// The three files the solver settings file in `folder` names for the
// stiffness-ratio program (3DDataFileName, 3DFDataFileName, PLTFileName).
bool StoreyFilesFromSettings(const std::string& folder, std::string& data, std::string& condition,
                             std::string& plt);

}  // namespace zelk::engine
