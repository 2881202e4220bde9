#pragma once
// The small lookups and conversions many subsystems use: the model's extents,
// band width and largest numbers, end and support code texts, the member
// class of an element and the section classes, material rows, pin flags,
// stress-point totals.
#include <cstdint>
#include <string>

#include "model/ElementTables.h"
#include "model/PropertyTables.h"

namespace zelk::model {

// ---- Extents, band width, largest numbers ---------------------------------------

// Extents of the model's nodes, set by ModelExtentSet; all 0 without nodes.
inline double ModelMinX = 0, ModelMaxX = 0;
inline double ModelMinY = 0, ModelMaxY = 0;
inline double ModelMinZ = 0, ModelMaxZ = 0;
// Range of the vertical bar while the perspective projection is shown.
inline int32_t PerspectiveScrollMin = 0;
inline int32_t PerspectiveScrollMax = 0;

// Model extents and the zoom range from the nodes; refits the view when a
// windowed display would no longer hold the model; the perspective bar range
// and the default perspective; each frame member's and truss's length.
void ModelExtentSet();

// BandWidth = the largest (|J - I| + 1) x 6 over the frame members' node
// numbers; 0 without frame members.
void BandWidthCalc();

// MaxMemberNumber, MaxTrussNumber, MaxWallNumber: the largest number in each
// table, 0 when it is empty.
void MaxMemberNoSet();
// MaxNodeNumber: the largest node number in the table, 0 when it is empty.
void MaxNodeNoSet();

// ---- Code and text conversions (texts compared trimmed) --------------------------

// "剛" 0, "ピン" 1, "バネ２" .. "バネ９" 2..9; any other text 0.
int16_t EndCodeOfText(const std::string& text);
// The text of an end code 0..9; empty for another code.
std::string EndCodeText(int code);
// The text of a support code: "自由" 0, "拘束または強制変位" 1, "弾性バネ" 2,
// "浮上り考慮" 3, "浮上り考慮＋圧縮バネ" 4; empty for another code.
std::string SupportCodeText(int code);

// The member dialog's end-condition lists from the end-spring count: "剛",
// "ピン" and one "バネ２".."バネ９" per stored spring (at most eight), through
// ModelHooks.EndCodeListsSet.
void EndCodeListsRefresh();

// ---- Member class of an element --------------------------------------------------

// Class of the element `id` (1..4 categories, 5 truss, 6 wall, 7 floor load,
// 8 without class) and the rows of two of its nodes: a frame member's and a
// truss's end nodes, a wall's bottom-left and top-right corners, a floor
// load's corners N1 and N3 (left unchanged when the floor load is not of the
// current load definition). Never asks: a frame member whose section class is
// not valid counts as class 4, as a declined answer does, so drawing may call it.
void ElementSectionKind(int32_t id, int32_t& kind, int32_t& nodeRowI, int32_t& nodeRowJ);

// Where the model is read or edited: for each section used by a frame member
// whose class is not 1..4 or 8, asks once for a class 1..4 and stores a valid
// answer in Kind and SectionKind. A section already asked about is not asked
// again until the model is next read, saved or made new.
void SectionKindsResolve();

// Stores section row `row` with its class: SectionKind[row] is the record's
// Kind, except that a section without A, Iy and Iz (SectionAuxValue 1..3 all
// 0) has no class of its own: SectionKind[row] is then 8, and a Kind of 0
// becomes 8 as well. Every store of a whole section row goes through here.
void SectionStore(int32_t row, SectionRecord& c);
// Gives section row `row` the class `kind`, in Kind and SectionKind alike.
void SectionClassSet(int32_t row, int16_t kind);
// The question asked for a section named `sectionName` (the member's field as stored).
std::string SectionKindPrompt(const std::string& sectionName);
// Forgets which sections were asked about.
void SectionKindQuestionsForget();

// ---- Small lookups ------------------------------------------------------------------

// The row of the material numbered `number`: the first of rows
// 1..MaterialCount carrying it; 0 when none does.
int32_t MaterialRowOf(int32_t number);

// MemberPinI / MemberPinJ of frame row `row` from its end codes 1..3 / 4..6.
void MemberPinFlagsSet(int32_t row);

// Adds what a STRESS-POINT row (`derived` false) or a STRESS-POINT2 row
// (true) gives to the stress-point total of the frame member it names: a
// division count d (method 0) gives d - 1 inner points, at least 0, which
// replace the member's earlier points for a STRESS-POINT row and add to them
// for a STRESS-POINT2 row; lengths and ratios (methods 1, 2) add one point
// per non-zero text; totals stop at 32767. A row naming no member counts nothing.
void StressPointTotalAdd(const StressPointRecord& row, bool derived);

// For a section of shape 91: the member row goes into the first of its two
// member slots (DrawDim 2, 3) that is empty (below 0.0001); nothing otherwise.
void Kind91MemberSlotSet(int32_t sectionRow, int32_t memberRow);

}  // namespace zelk::model
