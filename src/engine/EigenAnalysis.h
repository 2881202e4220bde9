#pragma once
// Eigenvalue analysis of the frame: natural periods, participation factors,
// effective mass ratios and mode shapes from the mass points of the
// eigenvalue condition file (.dae), on the linear stiffness of the static
// analysis (all trusses active, uplift supports held).
//
// Condition file, read by fixed columns (characters, CP932 text): line 1
// holds the number of mass points (1-5), the vibration model (6-10), the
// angle in degrees (11-15) and the number of modes (16 on); then one line per
// mass point: node (1-5), six flags δx δy δz θx θy θz (6..11, "1" = on),
// weight W (12-21), rotational inertia weight Iw (22-33), offsets X (34-43)
// and Y (44 on) of the mass point from its node.
//
// Masses are W/g and Iw/g with g in the coordinate unit. Directions
// x' = (cos θ, sin θ), y' = (-sin θ, cos θ).
//   model 0: every mass point moves in the plane with its node's δx, δy, θz
//            (offsets couple translation and torsion), flags ignored;
//   model 1: the mass moves along x' only;
//   model 2: each flagged DOF carries the mass (δx along x', δy along y', δz,
//            rotations the inertia); offsets couple only when δx, δy and θz
//            are all flagged.
// Modes are those of K φ = ω² M φ with the largest 1/ω², the count capped at
// the rank of M.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "platform/FileStamp.h"

namespace zelk::engine {

struct MassPoint {
  int32_t node = 0;                 // node number
  std::array<bool, 6> flag{};       // δx δy δz θx θy θz
  double W = 0, Iw = 0;             // weight, rotational inertia weight
  double dx = 0, dy = 0;            // offset of the mass from its node
};

struct EigenConditions {
  int32_t model = 0;   // 0, 1 or 2
  double angle = 0;    // degrees
  int32_t modes = 0;   // modes asked for
  std::vector<MassPoint> points;
};

// The fields of a mass point row in file order, as the condition dialog's
// grid has them: the node, six flags, W, Iw and the offsets X and Y.
inline constexpr int MassPointNode = 0, MassPointWeight = 7, MassPointInertia = 8;
// Whether a mass point's field must be given (a blank refused, naming its
// row): its node and its weight always, its rotational inertia where the
// model gives the mass point a turn (model 0, or model 2 with a turn
// flagged). A blank flag is off and a blank offset puts the mass on its
// node. Every field of the first line (count, model, angle, modes) must be
// given.
// Inline: the condition dialog asks it without linking the analysis.
inline bool MassPointFieldNeeded(int32_t model, const std::array<bool, 6>& flags, int field) {
  if (field == MassPointNode || field == MassPointWeight) return true;
  if (field != MassPointInertia) return false;
  return model == 0 || (model == 2 && (flags[3] || flags[4] || flags[5]));
}

// Reads a condition file; false with `error` (the message the run shows) when
// it cannot be read or its header is unusable.
bool EigenConditionsRead(const std::string& path, EigenConditions& c, std::string& error);

enum class EigenMethod { Automatic, Dense, Sparse };

struct EigenMode {
  double omega = 0, period = 0;
  // Per participation direction: factor β for the scaled shape and effective
  // mass ratio.
  std::vector<double> participation, effectiveMass;
  // Per node (node table order), global: the mode scaled so that its largest
  // translation component is +1.
  std::vector<std::array<double, 6>> shape;
};

struct EigenResults {
  double g = 0;                         // gravity in the coordinate unit
  std::vector<std::string> directions;  // "X'", "Y'", "Z", "θZ" as reported
  std::vector<double> totalMass;        // per direction: rᵀ M r of the moving masses
  // Axis of the θZ direction: the centre of the masses that move in plan
  // (none when no mass does, and the turn moves rotational inertia only).
  double centreX = 0, centreY = 0;
  bool planMass = false;
  std::vector<EigenMode> modes;
  int32_t equations = 0;
  int32_t massRank = 0;
  int32_t requested = 0;
  std::vector<std::string> notes;
  // For the benchmark: how the modes were found.
  bool dense = false;
  double assembleSeconds = 0, factorizeSeconds = 0, solveSeconds = 0;
  int64_t iterations = 0, operations = 0;
};

// Gravity acceleration in the coordinate unit of the model's unit system.
double EigenGravity(const AnalysisModel& model);

// Runs the analysis. False with the reasons in `errors` (a node that does not
// exist, no mass, an unstable structure).
bool EigenAnalysisRun(const AnalysisModel& model, const EigenConditions& c, EigenResults& r,
                      std::vector<std::string>& errors, EigenMethod method = EigenMethod::Automatic);

// The mode vectors file (EGV): "ZELK3D-EGV 1"; mode count and node count; per
// mode "MODE k period" and one line per node (number, X, Y, Z translation).
struct EigenVectors {
  std::vector<int32_t> nodeNumbers;
  std::vector<double> periods;
  std::vector<std::vector<Vec3>> shapes;  // [mode][node]
};
EigenVectors EigenVectorsOf(const AnalysisModel& model, const EigenResults& r);
bool EigenVectorFileWrite(const std::string& path, const EigenVectors& v, std::string& error);
bool EigenVectorFileRead(const std::string& path, EigenVectors& v, std::string& error);

// The eigenvalue list (PRE text, UTF-8, CR LF): a refused run (`r` null)
// lists `errors`. `dateTime` empty: now.
struct EigenListRun {
  const EigenConditions* conditions = nullptr;
  const AnalysisModel* model = nullptr;
  const EigenResults* results = nullptr;
  std::vector<std::string> errors;
  std::string dataFileName, conditionFileName;
  std::string dateTime;
  // The data and condition files as they were read (the head records them).
  std::optional<platform::FileStamp> dataStamp, conditionStamp;
};
std::string EigenListText(const EigenListRun& run);

// The whole run of the eigenvalue program: reads the data file, the
// condition file and the stiffness file, checks that the stiffness rebuilt
// from the data is the one the stiffness file describes, analyses and writes
// stem.EGV then stem.PRE beside the condition file. A failed run writes the
// list with its reasons and removes the EGV, so no older modes pass as this
// run's. Returns the program's exit status (SolveWritten, SolveRefused,
// SolveFileError).
int EigenRunFiles(const std::string& dataPath, const std::string& conditionPath, const std::string& stfPath,
                  std::vector<std::string>& messages);

// The three files the solver settings file in `folder` names for the
// eigenvalue program (3DDataFileName, 3DEDataFileName, STFFileName). False
// when the file or a key is missing.
bool EigenFilesFromSettings(const std::string& folder, std::string& data, std::string& condition,
                            std::string& stf);

}  // namespace zelk::engine
