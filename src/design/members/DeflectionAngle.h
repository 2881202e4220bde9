#pragma once
// Member angles of the beams under the long-term load (relative vertical
// displacement of the two ends over the length, told as 1/n) and the member
// lists written next to the input data file: every member of the kind with an
// angle, and those whose angle exceeds 1/limit.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelk::design {

// Long-term Z displacements by node row (slot 0), as the run reads them
// from the displacement work file of the long-term case.
inline std::vector<std::array<double, 3>> DesignNodeDispZ;

// The long-term displacements of an analysis case into DesignNodeDispZ, for
// the deflection checks: the run reads them once, before it writes anything
// (SectionDesignRun). The application installs the reader (the analysis
// results lie above the design). Without one no displacements are read. A
// work file that cannot be read whole (every node of the model from its own
// record) throws its message, and the run stops: no node is designed for a
// displacement of 0 that was never read.
inline std::function<void(int32_t slot, int32_t caseNo)> CaseDispReadHook;

// The member angle of a beam as n of 1/n: its length over the relative
// vertical displacement of its ends, length / |dzJ - dzI| (the length and
// the displacements in one unit), 0 when both ends move alike. Reads
// nothing but its arguments.
double MemberAngleRatio(double length, double dzI, double dzJ);

// The drivers' step: the member angle of frame row `row` from its length
// and the long-term displacements of its end nodes (DesignNodeDispZ) into
// its MemberAngleRatio, which the listings and the member lists read.
void DeflectionAngleStep(int32_t row);

// "<base><prefix>変形角ALLG.mem" / "...変形角NG.mem" beside the input data
// file, base being DataFilePath up to its last "." (the whole path when it
// has none).
std::string DeflectionListPath(const std::string& prefix, bool ngList);

// The name parts of the beam kinds' lists: RC, steel and SRC beams.
inline constexpr const char* RcBeamAngleLists = "RCG";
inline constexpr const char* SteelBeamAngleLists = "SG";
inline constexpr const char* SrcBeamAngleLists = "SRCG";
// Removes both lists of every beam kind, as an earlier run left them: a run
// writes those of the kinds it designs, and no list of another run's limit
// or members may stand beside its outputs.
void DeflectionListsRemove();

// The members among `rows` (frame rows whose angle this kind computed) whose
// n lies in the NG window 0.0001 < n < limit.
int32_t DeflectionNgCount(const std::vector<int32_t>& rows, double limit);
// Writes the NG list and shows its count on the progress picture, when
// the count is above 0.
void DeflectionNgListWrite(const std::string& prefix, const std::vector<int32_t>& rows, double limit);
// Writes the ALL list (0.0001 < n < 9999.5), always.
void DeflectionAllListWrite(const std::string& prefix, const std::vector<int32_t>& rows);

}  // namespace zelk::design
