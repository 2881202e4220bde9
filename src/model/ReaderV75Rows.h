#pragma once
// Row handlers of the 7.50 reader: each takes the first field of a data row,
// reads the rest of the row from channel 1 and stores it in the model. The
// state they share (row counters, load totals, the equal-displacement group
// being built) lives in one object per read; the counters become the model's
// counts only when the reader commits them at "STOP".
//
// Every handler refuses rather than writes outside a table: a leading number
// of 0, a row past a table's capacity, a number outside 1..100000 or a field
// that is no number stops the read through ReadRefuse (or ReadStopAtLine),
// which the reader turns into its read-error message naming the line and the
// cause.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/ModelCapacity.h"
#include "model/PropertyTables.h"

namespace zelk::model {

// Stops the read at a fault of the row or a limit of this program's tables or
// numbering (a row past a table's capacity, a number outside 1..100000, a load
// before any load definition, definitions out of order): the message names the section, the
// line of the last field read and `note`, the cause.
[[noreturn]] void ReadRefuse(std::string note);
// "<what>が上限の<bound>を超えています。"
std::string OverBoundNote(std::string_view what, int64_t bound);
// A row of a node the model lacks (a support or a spring): "節点 12 は存在しません。".
std::string NodeMissingNote(int32_t number);
// The cause of a load-definition number that does not follow `previous`.
std::string LoadDefinitionOrderNote(int32_t number, int32_t previous);
// The cause of a load row before any load definition.
inline constexpr std::string_view LoadBeforeDefinitionNote =
    "荷重の行がLOAD-DEFINITION（荷重定義）より前にあります。荷重はその荷重定義の後に書きます。";

// The causes of a row whose number is 0 (or empty), of a word where a row's
// number stands, and of a design section without its symbol.
inline constexpr std::string_view ZeroNumberNote = "行の番号が0か空欄です。番号のない行は読み込めません。";
inline constexpr std::string_view UnknownKeywordNoteTail =
    "はこのプログラムの読めるキーワードではなく、行の番号でもありません。";
inline constexpr std::string_view DesignSectionWithoutSymbolNote =
    "断面記号がありません。M-SECTIONの行は断面記号で始まります。";

// The six load tables whose rows run on over all load definitions.
enum LoadTableIndex : int {
  LoadNodes = 0,            // F-NODE
  LoadCmq = 1,              // F-CMQ
  LoadMembers = 2,          // F-MEMBER
  LoadPlanes = 3,           // PLANE-LOAD
  LoadExpandedNodes = 4,    // F-NODE2
  LoadExpandedMembers = 5,  // F-MEMBER2
};

struct ReaderState {
  int32_t code = 0;     // comment-section code of the current section
  std::string keyword;  // keyword of the current section (for messages)

  int32_t nodes = 0, inclinedNodes = 0, supports = 0, materials = 0, sections = 0;
  int32_t rigidZones = 0, endSprings = 0, members = 0, trusses = 0, walls = 0;
  int32_t distributedSprings = 0, stressPoints = 0, stressPoints2 = 0, unitLoads = 0;
  int32_t cases = 0, designSections = 0;

  int32_t loadDefinition = 0;  // number of the last LOAD-DEFINITION read
  std::array<int32_t, 6> loadTotals{};
  std::array<int32_t, 6> loadStartMarks{};

  int32_t sameMoveGroup = 0;       // index of the group being built
  int32_t sameMoveDependents = 0;  // its dependent nodes so far
  int32_t sameMovePrevious = 0;    // previous row's representative node
  std::string sameMoveKey;         // previous row's direction flags as a key

  int32_t commentsDropped = 0;  // comment lines past the 100 kept
};

// A field written like a keyword (capital letters, digits, "-", "_", no
// number): where no keyword this program reads stands, an unknown one.
bool KeywordLike(std::string_view field);
// Stops the read naming `field` as a keyword this program does not read.
[[noreturn]] void UnknownKeywordRefuse(std::string_view field);

// The first field of a row as a number: its leading number rounded to the
// nearest whole number (a half to the even neighbour). Overflow throws.
int32_t RowNumber(std::string_view field);

// Keyword actions that reset a table's counter (and its largest number).
void SectionStart(ReaderState& s, int32_t code);

// Reads LOAD-DEFINITION's number and row, and closes the previous definition's
// per-definition counts.
void LoadDefinitionRead(ReaderState& s);
// Its steps, which the older formats' LOAD-CASE shares: the definition's
// number, refused unless it is 1 or follows the last one; and, after
// its fields, the start of its loads (1 starts the loads afresh, any other
// closes the previous definition's counts).
int32_t LoadDefinitionNumberRead(const ReaderState& s);
void LoadDefinitionBegin(ReaderState& s, int32_t n);

// Stores the per-definition counts of `definition`: the load totals minus the
// marks where the current definition began.
void LoadDefinitionCountsStore(const ReaderState& s, int32_t definition);

// The row handler of the current section; rows of sections without one (codes
// 0, 1, 2, 6, 17, 22, 28, 29, 31) are skipped field by field (false).
bool RowRead(ReaderState& s, const std::string& first);

// The row a NODE line of node `number` fills: `row`, the next row, or the row
// of a node of that number met before in this section (which it takes over).
int32_t NodeRowTake(ReaderState& s, int32_t row, int32_t number);

// The handlers, one per section.
void NodeRowRead(ReaderState& s, const std::string& first);
void InclinedNodeRowRead(ReaderState& s, const std::string& first);
// `oldZCodes`: the Z codes of formats 5.00 and 6.00 (2 uplift, 3 uplift with
// a compression spring), taken as the current ones.
void BoundaryRowRead(ReaderState& s, const std::string& first, bool oldZCodes = false);
void SameMoveRowRead(ReaderState& s, const std::string& first);
void MaterialRowRead(ReaderState& s, const std::string& first);
void SectionRowRead(ReaderState& s, const std::string& first);
// Refuses a section row (of any format) whose shape's dimensions make no
// section, naming the section and the dimension.
void SectionShapeNeed(const SectionRecord& c);
void DesignSectionRowRead(ReaderState& s, const std::string& first);
void RigidZoneRowRead(ReaderState& s, const std::string& first);
void EndSpringRowRead(ReaderState& s, const std::string& first);
void MemberRowRead(ReaderState& s, const std::string& first);
void TrussRowRead(ReaderState& s, const std::string& first);
void WallRowRead(ReaderState& s, const std::string& first);
void DistributedSpringRowRead(ReaderState& s, const std::string& first);
void StressPointRowRead(ReaderState& s, const std::string& first, bool derived);
void UnitLoadRowRead(ReaderState& s, const std::string& first);
void SeismicBlockRead(ReaderState& s, const std::string& first);
void NodeLoadRowRead(ReaderState& s, const std::string& first, bool expanded);
void CmqLoadRowRead(ReaderState& s, const std::string& first);
void MemberLoadRowRead(ReaderState& s, const std::string& first, bool expanded);
void PlaneLoadRowRead(ReaderState& s, const std::string& first);
void AnalysisCaseRowRead(ReaderState& s, const std::string& first);

// Row steps the readers of the older formats share: a checked user number
// (0 or outside 1..100000 stops the read), the next row of a fixed table, of
// the node table and of a member-tier table (growing the tier), and the next
// row of a growable load table of the current load definition.
int32_t ReaderUserNumber(std::string_view first, bool negativeAllowed);
int32_t ReaderNextRow(int32_t& counter, int32_t bound, const char* table);
int32_t ReaderNextNodeRow(int32_t& counter);
int32_t ReaderNextMemberRow(int32_t& counter, int32_t& headerCount, CapacityKind kind);
int32_t ReaderNextLoadRow(ReaderState& s, LoadTableIndex t, const int32_t& capacity, void (*grow)());

// The fixed blocks read by their keyword actions.
// CONTROL. An old file's gravity of "." alone stands for the standard one
// (kept empty).
void ControlRead(bool dotIsStandardGravity = false);
void DesignControlRead();
void DesignMaterialRead();

}  // namespace zelk::model
