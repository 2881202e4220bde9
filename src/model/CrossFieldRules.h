#pragma once
// Rules across fields: a value whose sign or range depends on another field of
// its row (a support value on its direction's code), on the other dimensions
// of its shape (a wall no thicker than half the box), or on the model (a load
// position on its member's length). No single field's rule can hold them, so
// each is stated here once, where every field it needs is known, and every
// way a value comes in asks it: the readers of every format, the data tables
// and dialogs, the moves that change a member's length, and the analysis for
// a model that reached memory by any way at all.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/NodeTables.h"
#include "model/NumberRule.h"
#include "model/PropertyTables.h"

namespace zelk::model {

// ---- Support values -------------------------------------------------------------

// The name of direction k (1..6) as refusals give it: X, Y, Z, θX, θY, θZ.
const char* DirectionName(int k);

// The rule of a support value under its direction's boundary code: a
// spring constant (code 2, and code 4, which is a compression spring in Z and
// a spring elsewhere) is never below 0, since a negative one pulls the node
// along its displacement; a forced displacement (code 1) keeps either sign;
// under the other codes the value means nothing and any number is kept.
NumberRule SupportValueRule(int code);

// The refusal of value `text` of direction k under `code`, naming the
// direction and what the value is ("Z のばね定数の「-1000」は範囲外です。Z
// のばね定数には０以上の数値を入力して下さい。"); "" when the code takes it.
// `direction` names the direction as the asking dialog labels it (MY for
// θY); by default DirectionName(k).
std::string SupportValueRefusal(int code, int k, std::string_view text, std::string_view direction = {});

// The words of a support value's refusal said of node `number`: "節点 2 の
// Z のばね定数の…".
std::string SupportRefusalOfNode(int32_t number, std::string_view words);

// The first of a node's six values its codes refuse: its words, with the
// direction in `k`; "" when all six are taken.
std::string SupportValuesRefusal(const NodeBoundaryRecord& codes, const NodeSupportValueRecord& values, int& k);

// ---- Section dimensions ---------------------------------------------------------

// What the dimensions P1..P4 of a section's shape make. A wall or flange
// thickness can grow to close the hole (a tube whose wall is half its
// diameter, a box whose side walls meet, an I whose flanges meet or whose web
// is as wide as the flanges, an angle whose leg is as thick as the other is
// long): that is the solid, and the analysis takes the solid's properties.
// Past it the formulas of the hollow shape give a section stiffer than the
// solid, or one with a hole of negative size, which no section is.
struct SectionShapeVerdict {
  // The words naming the dimension past its limit and the one that bounds
  // it ("ＢＯＸのＰ３（ウェブ厚）の「0.25」は範囲外です。Ｐ３にはＰ１（幅）の
  // 半分以下の数値を入力して下さい。"); "" when the dimensions make a section.
  std::string refusal;
  // The field (1..4) the refusal names; 0 when none.
  int field = 0;
  // At the limit: the solid rectangle (solidP1 along y, solidP2 along z) or
  // the solid circle (diameter solidP1); Direct (none) below it.
  SectionShape solidShape = SectionShape::Direct;
  double solidP1 = 0, solidP2 = 0;
};

// The verdict on dimensions p1..p4 of `shape` (1..8; any other shape, its
// P1..P4 being no dimensions, is taken as it is). `texts` are the dimensions
// as typed, for the refusal to quote.
SectionShapeVerdict SectionShapeJudge(int shape, const std::array<double, 4>& p,
                                      const std::array<std::string_view, 4>& texts);
// The same for a section row's own texts.
SectionShapeVerdict SectionShapeJudge(const SectionRecord& c);

// ---- Positions along a member ---------------------------------------------------

// Whether field k (1..6) of a member load of `type` is a position along the
// member (a length, or a ratio of the length when the row's LengthBasis is 1).
bool MemberLoadPositionField(int type, int k);

// The refusal of the first position of a member-load row that lies outside
// its member of length L: a point or a band's end before the I end or past
// the J end, or a band whose ends cross ("Ｐ３の「6」は範囲外です。Ｐ３には
// ０以上、部材の長さ 4.0 以下の数値を入力して下さい。"); "" when the whole
// load lies on the member (a position at either end included). `field` is
// the field (1..6) it names.
std::string MemberLoadPositionRefusal(const MemberLoadRecord& rec, double L, int& field);

// The same for a stress-point row: a length (method 1) or a ratio (method 2)
// outside the member; the number of divisions (method 0) has no position.
std::string StressPointPositionRefusal(const StressPointRecord& rec, double L, int& field);

// The length of the frame member numbered `memberNumber` from its end nodes'
// coordinates as they now stand; -1 when no such member or end node exists.
double FrameMemberLengthOf(int32_t memberNumber);

// How a refusal of a row's positions names the row, its member and the
// member's length: "荷重定義 1 の部材荷重 3 行目（部材 5、長さ 4.0）の" (the
// row counted among its definition's rows, as the data table lists them),
// "応力計算点 2 行目（部材 5、長さ 4.0）の".
// `table` is "部材荷重" or "展開部材荷重" (the loads made from floor loads).
std::string MemberLoadRowName(std::string_view table, int32_t definition, int32_t row, int32_t member, double L);
std::string StressPointRowName(int32_t row, int32_t member, double L);

// The member loads (of every load definition) and stress points of the given
// frame members that lie outside their members as the nodes now stand, each
// named as the analysis names it ("荷重定義 1 の部材荷重 3 行目（部材 5、長さ
// 4.0）のP3の「6」は範囲外です。…"), in table order.
std::vector<std::string> PositionsOffMembers(const std::vector<int32_t>& memberNumbers);

// The question a table or dialog asks of a row whose load or point lies off
// its member (cell `row`, `col` as the user counts them, `col` from 0): the
// analysis would refuse it, but a node may yet move.
std::string OffMemberQuestion(int32_t row, int32_t col, int32_t member, double L, const std::string& words);

// The warning that names each load and stress point of the given frame
// members (numbers) that lies outside its member as the nodes now stand,
// after `cause` ("部材属性の複写で"); "" when none. The edit that made them
// stands (a further edit may mend it); the analysis would refuse them.
std::string PositionsOffMembersWarning(std::string_view cause, const std::vector<int32_t>& memberNumbers);
// Shows that warning, if there is one.
void PositionsOffMembersWarn(std::string_view cause, const std::vector<int32_t>& memberNumbers);
// The causes the edits give.
inline constexpr std::string_view MemberEndsChangedCause = "部材の端の節点が変わって部材の長さが変わり";
inline constexpr std::string_view MemberPropertyCopyCause = "部材属性の複写で";

// After a move of the given nodes (numbers): shows the warning that names
// each row now outside a member the move changed, if there is one. The move
// stands (a further move may mend it); the analysis would refuse them.
void MovedNodesWarn(const std::vector<int32_t>& nodeNumbers);

}  // namespace zelk::model
