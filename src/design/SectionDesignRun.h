#pragma once
// One complete section design of the model: member lengths and effective
// design symbols, the stress work files, the working design sections, the
// member calculation of every kind that has design sections, the design
// listing ("LST") and the check-ratio file ("PLM") beside the data file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/DesignTables.h"

namespace zelk::forms {
class PictureBox;
}

namespace zelk::design {

// The member calculation of a kind: lastRow is the highest working row of
// the kind, kind its code. It writes its lines to the listing open on file
// number 1.
using MemberDesignStep = std::function<void(int32_t lastRow, DesignKindCode kind)>;

// The one table through which the run reaches the member calculations, by
// kind. An empty step takes the kind out again.
void MemberDesignRegister(DesignKindCode kind, MemberDesignStep step);
bool MemberDesignRegistered(DesignKindCode kind);
// Fills the table with every member calculation that is built; the
// application calls it once at start-up.
void MemberDesignsRegister();

// The kinds in the order the run designs them.
inline constexpr DesignKindCode DesignKindOrder[] = {KindRcBeam,    KindRcColumn,    KindSteelBeam,
                                              KindSteelColumn, KindSrcBeam, KindSrcColumn,
                                              KindEncasedTube, KindFilledEncasedTube, KindFilledTube};
// The name of a kind ("" for an unknown code) and the line the run shows
// when its calculation starts ("" for an unknown code).
std::string DesignKindName(DesignKindCode kind);
std::string DesignKindStartLine(DesignKindCode kind);

// The run's closing summary on the run window, every kind designed with the
// positions it could not design and their members (as the kinds kept them
// in DesignRunFailures); and the message that ends a run in which any
// position could not be designed ("" when none), saying how many, of which
// kinds, and where to look.
std::vector<std::string> DesignRunSummaryLines();
std::string DesignRunFailuresMessage();
// The members of the last run that no design section names at any check
// position (trusses as negative numbers): not designed, not counted as
// failures, their check ratios RatioNotAsked. The summary ends with their
// count (this line) and their numbers.
const std::vector<int32_t>& DesignRunMembersWithoutSection();
std::string MembersWithoutSectionLine(int32_t count);
// What a kind's summary line adds in a check of the RC and SRC kinds: its
// members whose bending or shear ratio is above 1 (or not checked).
std::string KindNgCountsText(int32_t bendingNg, int32_t shearNg);
// The summary's line that counts the members with a joint's design symbol
// and no joint distance (the symbol names no position, so its section is
// never checked there); their numbers follow it.
std::string JointSymbolUnusedLine(int32_t count);

// The main window's canvas: the start lines of kinds 1..6 are shown on it
// (those of the tube columns on the run window's picture,
// DesignProgressPicture). The application installs the accessor; without one
// the lines are not shown.
inline std::function<forms::PictureBox*()> DesignCanvasPicture;

// The analysis results are those of the data the program holds (the run
// reads their forces); the application installs the analysis's test.
// Without one, they are taken as current.
inline std::function<bool()> AnalysisResultsCurrentHook;
// A run asked for while they are not: the results are older than the data
// (the design data saved after the analysis, say) or missing.
inline constexpr std::string_view StaleResultsDesignMessage =
    "解析結果がデータより古いか、ありません（解析の後でデータを保存したか、解析をしていません）。\r"
    "「ZELK/3Dへ戻る」で戻って解析を実行してから、断面算定を実行して下さい。";

// Writes the stress work files of the analysis cases; the application
// installs the analysis's writer. Without one the files are left as they are.
// Returns the message of a work file of the results that could not be read
// whole (the run stops on it), "" when the files were made.
inline std::function<std::string()> StressFilesMakeHook;
// The cases (their places, as the stress work files are numbered) whose
// analysis iteration did not settle; the application installs the
// analysis's list. Without one, none.
inline std::function<std::vector<int32_t>()> UnconvergedCasesHook;
// The joints that the stress work files just written hold no forces for (no
// point of the results lies on them), as member number and side (1 I, 2 J);
// the application installs the analysis's list. Without one, none.
inline std::function<std::vector<std::pair<int32_t, int32_t>>()> JointsWithoutForcesHook;
// The refusal of a run that would design a joint without its forces: it
// would be designed for zeros and pass. Names the members; "" when every
// designed joint has its forces.
std::string JointsWithoutForcesRefusal(const std::vector<std::pair<int32_t, int32_t>>& joints);

// Whether the model in memory is the one saved in the data file (no change
// since the last read or save, the design data included); the application
// installs it. Without one, the model's own change flag decides.
inline std::function<bool()> DesignModelSaved;

// The base of the output names: the data file path up to and including the
// last "." of its file name, or the path and "." when the file name has none
// ("a.b/model" gives "a.b/model.").
std::string DesignOutputBase(const std::string& dataPath);

// The check-ratio file's line of a member or truss: its number in five
// places and the six ratios as "##0.0000" in eight, separated by ", ". A
// ratio that is not finite is written as 999.9999.
std::string CheckRatioLine(int32_t number, const float (&ratios)[6]);

// The run. Stops before writing anything with a message when the design
// conditions name no long-term case, when a work file of the results cannot
// be read whole (StressFilesMakeHook, CaseDispReadHook), when a case's stress
// work file is missing, when data are missing (DesignSectionsPrepare's own messages), when
// a QE factor that a design section needs is not a number, when a kind with
// design sections has no calculation yet; and part way when a calculation
// fails or an output file cannot be written. Every stop removes the listing
// and the check-ratio file of an earlier run.
void SectionDesignRun();

}  // namespace zelk::design
