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

namespace zelk::design {

// Names by code (code = position + 1).
inline constexpr std::array<const char*, 6> BarGradeTexts = {"SR235", "SR295", "SDR235", "SD295", "SD345", "SD390"};
inline constexpr std::array<const char*, 7> SteelGradeTexts = {"SS400", "SN400A", "SN400BC", "SM490",
                                                               "SN490", "SM520",  "TMCP490"};
inline constexpr std::array<const char*, 4> ConcreteKindTexts = {"普通", "軽量１種", "軽量２種", "軽量３種"};

// What each list is called in a refusal.
inline constexpr const char* SteelGradeWhat = "鋼材種別";
inline constexpr const char* BarGradeWhat = "鉄筋種別";
inline constexpr const char* ConcreteKindWhat = "コンクリート種別";
// The name of the common entry, which a design section may keep.
inline constexpr const char* CommonGradeText = "共通";

// "鋼材種別「SN490B」は一覧にありません。"
std::string GradeNotInListMessage(std::string_view what, std::string_view grade);

// A steel grade, narrowed and trimmed: a name of the list (any case) gives
// its code "1".."7"; a number above 0 that a Double holds stands as it is (a
// code 1..7, any other value the design strength F in N/mm2): 1e999 would
// give the steel an allowable stress beyond every number. Where a common grade is allowed (a
// design section), empty text and 共通 give empty text and 0 stands as it
// is. Anything else is no grade: false, `stored` untouched.
bool SteelGradeTake(std::string_view text, bool commonAllowed, std::string& stored);

// A bar grade or a concrete kind by its name or by its code typed as a whole
// number: the code (1..6, 1..4), 0 for empty text, 共通 or 0 where a common
// grade is allowed; -1 when it is none of the list.
int32_t BarGradeTake(std::string_view text, bool commonAllowed);
int32_t ConcreteKindTake(std::string_view text, bool commonAllowed);

// A stored code within the list (1..count, or 0 where common is allowed).
bool GradeCodeInList(int32_t code, std::size_t count, bool commonAllowed);

}  // namespace zelk::design
