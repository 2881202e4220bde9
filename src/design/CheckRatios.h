#pragma once
// The check ratios of a member: its largest values over the positions and
// combinations designed, and the rank marks of the listing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/CheckRatio.h"
#include "model/DesignKind.h"

namespace zelk::forms {
class PictureBox;
}

namespace zelk::design {

struct DesignPositionResult;
struct CheckControl;

// A ratio that is not a number (0/0, an overflow) counts as this: stored,
// printed and ranked as a failing check.
inline constexpr double RatioNotANumber = model::CheckRatio::NotCheckedWritten;
// The ratios of a check nobody asked for: a member in no design section, or
// the short-term pair of a direction the design conditions give no case for.
// Negative, so that the plot draws no number for it and no reader of the
// check-ratio file takes it for the 0 of a pass or for a failure.
inline constexpr double RatioNotAsked = model::CheckRatio::NotAskedWritten;

// A ratio as the design keeps it: a NaN or infinite value becomes 99.99.
double RatioValue(double ratio);
// What a position's ratio is to the member record: a check not made where it
// is 99.99 (or no number), else the ratio.
model::CheckRatio PositionCheckRatio(double ratio);
// numerator / divisor, with a zero divisor giving 0 when the numerator is 0,
// else 99.99 (flagged through `undefined`); a divisor below 0 gives 99.99,
// flagged, whatever the numerator.
double CheckRatioOf(double numerator, double divisor, bool* undefined = nullptr);

// A position whose bending design could not be completed: pt 9.999, bar
// counts 99, the failure `flag` and the `note` the listing prints in the
// row, and a bending ratio of 99.99, since a check that could not be made
// must never pass with the 0 of a position not checked (in design mode the
// check-ratio file carries it for such positions alone).
void PositionFailureMark(DesignPositionResult& out, int32_t flag, const std::string& note);

// A check that needs a quantity the section does not give (`what`: the bars
// of the tension face, the stirrups): the listing's note, "…がないため検定
// できません" in check mode and "…算定できません" in design mode.
// A check says it in the mode of its `control`.
std::string QuantityMissingNote(const char* what, const CheckControl& control);
inline constexpr const char* TensionBarsMissing = "引張側の主筋";
inline constexpr const char* ShearBarsMissing = "せん断補強筋";
// A position whose check needs a quantity the section does not give is not
// checked: its `note` in place of the row's values and 99.99 for both its
// ratios, so that it is counted and named as a position that could not be
// checked and never reads as a pass. The values it was given stay.
void PositionNotCheckedMark(DesignPositionResult& out, const std::string& note);
// PositionNotCheckedMark that keeps a note the position holds already: the
// two are said one after the other ("…できません、…できません"), so that no
// reason a position was not checked hides another.
void PositionNoteAdd(DesignPositionResult& out, const std::string& note);

// The check positions and combinations of the member in hand, designed with
// working row sectionRow, whose design or check could not be completed: a
// failure noted in DesignPositionResults (any slot) or a ratio that could not
// be formed.
int32_t FailedPositionsCount(int32_t sectionRow, const std::array<int32_t, 6>& positionRows);
// The line of a kind's summary on the run window that says how many
// positions could not be designed or checked.
std::string FailedPositionsLine(int32_t count);

// What one member kind of a run could not design or check: its positions
// (as FailedPositionsCount counts them) and the members they belong to
// (negative numbers for trusses), for the run's closing summary.
struct KindFailures {
  DesignKindCode kind = KindNone;
  int32_t positions = 0;
  std::vector<int32_t> members;
  // The members whose bending or shear ratio is above 1 (or not checked),
  // as the kind's block counts them in check mode; -1 where it counts none.
  int32_t bendingNg = -1, shearNg = -1;
};
// The run's record, cleared when a run starts; each kind adds its own when it
// ends.
std::vector<KindFailures>& DesignRunFailures();
void KindFailuresKeep(DesignKindCode kind, int32_t positions, std::vector<int32_t> members);
// The NG counts of a kind that has kept its failures, for the same summary.
void KindNgCountsKeep(DesignKindCode kind, int32_t bendingNg, int32_t shearNg);

// The progress picture of the section-design run window; the application
// installs the accessor. Without one (or when it gives none) nothing is shown.
inline std::function<forms::PictureBox*()> DesignProgressPicture;

// Folds the check ratios of DesignPositionResults, at the positions designed
// with working row sectionRow, into the record of the member: entry up to
// FrameMemberCount is frame row `row`, above it truss row `row`. A position
// that could not be designed (a failure noted) counts 99.99 for its bending.
// failedOnly (the design mode, which forms no ratios) folds in such positions
// alone, so that they never read as the 0 of a pass.
void MemberRatioMaxStore(int32_t entry, int32_t row, int32_t sectionRow, const std::array<int32_t, 6>& positionRows,
                         bool failedOnly = false);

// Ends the listing line (file number 1) with the rank mark of the ratio pair:
// "  NG" above 1 (also shown on the progress picture), "  #9", "  #8", "  #7"
// from 0.9, 0.8, 0.7; raises rank to the mark (10 for NG) or, without a mark,
// to the first decimal digit of the larger ratio.
void RatioRankPrint(int32_t member, double bending, double shear, int32_t& rank);
// Ends the listing line of a row whose note stands for its values: the note
// says the check was not made, so no rank mark follows it ("  NG" would read
// as a check made and failed, and "NG" on the progress picture likewise);
// the run window counts and names such positions instead.
void NotCheckedRowEnd();
// The rank alone: 10 from 1.000001, else as RatioRankPrint.
void RatioRankUpdate(int32_t member, double bending, double shear, int32_t& rank);

}  // namespace zelk::design
