#pragma once
// Member end forces of the design cases, read from the stress work files
// "STRA<case>.WOK" of the data folder, and the per-position result area of the
// member in hand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CheckRatio.h"

namespace zelk::design {

// Combinations 1..7: L, X, X+, X-, Y, Y+, Y-; check positions 1..5: I end,
// I-side joint, centre, J-side joint, J end. Index 0 of both is not used.
inline constexpr int CombinationL = 1, CombinationX = 2, CombinationXPlus = 3, CombinationXMinus = 4,
                     CombinationY = 5, CombinationYPlus = 6, CombinationYMinus = 7;

// [component 0..2][combination 0..7][position 0..5]. Forces: 0 axial
// (compression positive), 1 Qy, 2 Qz; moments: 0 torsion, 1 My, 2 Mz.
using ForceTable = std::array<std::array<std::array<double, 6>, 8>, 3>;
// Analysis case per combination, 0 when the combination is absent.
using DesignCaseTable = std::array<int32_t, 8>;

// Fixed file numbers of the combinations' stress work files.
inline constexpr int StressChannelL = 3, StressChannelX = 4, StressChannelY = 5, StressChannelXMinus = 6,
                     StressChannelYMinus = 7;

struct DesignPositionResult {
  double ResultValue1 = 0;
  double ResultValue2 = 0;
  double ResultValue3 = 0;
  double ResultValue4 = 0;
  double ResultValue5 = 0;       // not cleared per member
  double ShearCheckRatio = 0;
  double BendingCheckRatio = 0;
  double ResultValue6 = 0;
  double ResultValue7 = 0;
  double ResultValue8 = 0;
  int32_t ResultCount1 = 0;
  int32_t ResultCount2 = 0;
  double ResultValue9 = 0;
  double ResultValue10 = 0;
  double ResultValue11 = 0;
  int32_t ResultCount3 = 0;
  int32_t ResultCount4 = 0;
  double ResultValue12 = 0;
  double ResultValue13 = 0;
  int32_t ResultCount5 = 0;
  double ResultValue14 = 0;      // not cleared per member
  double ResultValue15 = 0;      // not cleared per member
  int32_t ResultFlag = 0;        // not 0: the listing prints ResultNote instead of the values
  std::string ResultNote;

  // The position's checks as states: its bending check was not made where
  // a note stands for its values (whatever number the failed step left in
  // the ratio), and either check was not made where its ratio is 99.99 or no
  // number. Every reader that folds a position into a member's record or
  // counts it as not checked asks these, never the numbers.
  model::CheckRatio Bending() const;
  model::CheckRatio Shear() const;
};

// Results of the member in hand: [slot 0..2][combination 0..7][position 0..5];
// slot 1 the first bending direction, slot 2 a column's second.
using DesignPositionResultTable = std::array<std::array<std::array<DesignPositionResult, 6>, 8>, 3>;
// One slot of them: [combination 0..7][position 0..5].
using DesignSlotResults = DesignPositionResultTable::value_type;
// Defined in MemberEndForces.cpp: as an inline variable its initialiser
// crashed clang 14.
extern DesignPositionResultTable DesignPositionResults;

// Whether combination c (1..7) is formed under the design conditions. Each
// stands for an analysis case: L for the long-term case; layout 2: X, X+, X-
// for the X case and Y, Y+, Y- for the Y case; layout 3: X and X+ for the
// X+ case, X- for the X- case, Y and Y+ for the Y+ case, Y- for the Y- case.
// One whose case is 0, or that the layout has no place for (layout 1's
// horizontal and short-term ones), is not formed: it is not designed or
// checked, counts in no maximum or ranking, and its listing rows say so.
bool CombinationFormed(int c);
// The note a listing row of a combination that is not formed carries in
// place of its values.
inline constexpr const char* CombinationNotFormedNote = "  解析ケースの指定なし";

// The analysis case of each combination under the layout of the design
// conditions (1 long-term only; 2 with horizontal X, Y; 3 with short-term
// X+, X-, Y+, Y-).
void DesignCaseNumbersFill(DesignCaseTable& caseNumbers);

// The refusal of design conditions whose long-term case names no analysis
// case (0, the value an empty or unreadable box leaves, or below): every
// layout designs from the long-term forces, and without them each member
// would read the zeros of a combination not formed. "" when there is one.
std::string LongTermCaseRefusal();

// The refusal of the layout 「長期、水平Ｘ＋、水平Ｙ＋」 (2), which forms every
// short-term combination as the long-term forces plus or minus a horizontal
// case's, where a case it combines was not solved linearly: a model with
// tension-only trusses (every case iterates them) or a case that lets its
// uplift supports lift (uplift option 2 or 3 with a support coded 3 or 4 in
// Z). The sum of two such solutions is the solution of no load. Names the
// trusses or the case and its supports, and the layout of solved
// combinations; "" for any other layout or a linear analysis.
std::string SuperpositionRefusal();

// The stress work file of an analysis case: "STRA<case>.WOK" in the data
// file's folder.
std::string StressFilePath(int32_t caseNo);
// The first analysis case of the layout's combinations whose stress work file
// is missing, 0 when every case named has its file (a combination without a
// case needs none).
int32_t StressFileMissingCase(const DesignCaseTable& caseNumbers, int32_t layout);

// The first case of the layout's combinations among `unconverged` (cases
// whose analysis iteration did not settle), 0 when none.
int32_t UnconvergedDesignCase(const DesignCaseTable& caseNumbers, int32_t layout,
                              const std::vector<int32_t>& unconverged);

// The refusal of a design on such a case: its forces are those of the last
// solve, not of a settled state.
std::string UnconvergedDesignCaseMessage(int32_t caseNo);

// The message of a missing stress work file, naming the case and the file;
// for a case beyond the model's analysis cases, that the case does not exist.
std::string StressFileMissingMessage(int32_t caseNo);

// Opens the stress work file of every combination of the layout on its file
// number; a file that does not open is passed over here, and reading its
// combination fails (MemberEndForcesRead).
void StressFilesOpen(const DesignCaseTable& caseNumbers, int32_t layout);
// Closes the file numbers 3..7.
void StressFilesClose();

// Reads the next member entry from every open file of the layout's
// combinations into endForces and endMoments (result units), after clearing
// them, the two work tables and the per-member fields of DesignPositionResults.
// memberNo is the member number of the long-term file. The J-end axial force
// takes the sign of the I end (compression positive at both ends); the
// centre's is the mean of the ends'.
// A file that ends within the entry, or names another member than the
// long-term file, throws PlatformError naming the file and the member; a
// combination with a case whose file is not open throws naming the case and
// the file, as its zeros would pass every member.
void MemberEndForcesRead(int32_t layout, int32_t& memberNo, double& out1, double& out2, ForceTable& endForces,
                         ForceTable& endMoments, ForceTable& work1, ForceTable& work2,
                         const DesignCaseTable& caseNumbers);

}  // namespace zelk::design
