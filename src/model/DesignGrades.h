#pragma once
// The grade lists of the section design (bar grades, steel grades, concrete
// kinds) and the one rule by which a grade is taken, whether typed into a
// dialog or a table cell or read from the data file: a grade the list lacks
// is refused naming it, never kept as a text whose value the design would
// read as a strength of 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/NumberRule.h"

namespace zelk::design {

// Names by code (code = position + 1).
inline constexpr std::array<const char*, 6> BarGradeTexts = {"SR235", "SR295", "SDR235", "SD295", "SD345", "SD390"};
inline constexpr std::array<const char*, 7> SteelGradeTexts = {"SS400", "SN400A", "SN400BC", "SM490",
                                                               "SN490", "SM520",  "TMCP490"};
inline constexpr std::array<const char*, 4> ConcreteKindTexts = {"普通", "軽量１種", "軽量２種", "軽量３種"};

// The name of the common entry, which a design section may keep.
inline constexpr const char* CommonGradeText = "共通";

// The design strengths F (N/mm2) a steel grade typed as a number may stand
// for: from the least of the grades of the list (SS400 over 40 mm, 215) to
// the high-strength steels for buildings (440), the range whose allowable
// stresses, buckling and width-thickness limits the design's formulas in F
// are written for. A strength typed with a digit too many or too few (2350
// for 235) would give a tenth of every ratio, or ten times it.
inline constexpr double SteelStrengthLeast = 215;
inline constexpr double SteelStrengthMost = 440;
inline constexpr model::NumberRule SteelStrength = model::RealNumber.WithRange(SteelStrengthLeast, SteelStrengthMost);
// What a steel grade takes, as its refusals say it: "一覧の鋼材名か２１５～４４０の数値".
std::string SteelGradeTakes();

// "主筋 種類「7」は一覧にありません。": a grade or a kind that names no entry of
// its list, named as the entry it was given in.
std::string GradeNotInListMessage(std::string_view what, std::string_view grade);

// A steel grade, narrowed and trimmed: a name of the list (any case) gives
// its code "1".."7"; a number that is a code 1..7 or a design strength F of
// SteelStrengthLeast..SteelStrengthMost stands as it is. Where a common
// grade is allowed (a design section), empty text and 共通 give empty text
// and 0 stands as it is. Anything else is no grade: false, `stored`
// untouched.
bool SteelGradeTake(std::string_view text, bool commonAllowed, std::string& stored);

// The refusal of a steel grade given as `name` ("フランジ鋼材種別"), "" when
// SteelGradeTake takes it: a name the list lacks is not in the list, a
// number is refused in the words of every number with what the grade takes
// ("…の「2350」は範囲外です。…には一覧の鋼材名か２１５～４４０の数値を入力して下さい。").
std::string SteelGradeRefusal(std::string_view name, std::string_view text, bool commonAllowed);

// A bar grade or a concrete kind by its name or by its code typed as a whole
// number: the code (1..6, 1..4), 0 for empty text, 共通 or 0 where a common
// grade is allowed; -1 when it is none of the list.
int32_t BarGradeTake(std::string_view text, bool commonAllowed);
int32_t ConcreteKindTake(std::string_view text, bool commonAllowed);

// A stored code within the list (1..count, or 0 where common is allowed).
bool GradeCodeInList(int32_t code, std::size_t count, bool commonAllowed);

}  // namespace zelk::design
