#pragma once
// What each value of the design data may hold, as rows of the one number
// rule (model/NumberRule.h): a number or a whole number, the range the design
// can work with, whether it may be left empty, and the name its refusal gives
// it. The design dialogs, the design-section table, the data-file reader and
// the check before a design run all ask these rows, so no way in takes a value
// another refuses, and no value the run would turn into a pass (a negative
// bar count, a strength beyond any number) gets in or reaches the run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/DesignBlankRules.h"
#include "model/DesignTables.h"
#include "model/NumberRule.h"

namespace zelk::design {

namespace rule {
// Any number (an eccentricity, a width whose sign names the outline).
inline constexpr model::NumberRule AnyNumber = model::RealNumber;
// A size, an area, a strength or a factor: 0 or more.
inline constexpr model::NumberRule NotNegative = model::RealNumber.WithRange(0, model::RealNumber.high);
// A concrete strength Fc (N/mm2): the allowable stresses of the design are
// written for no concrete above 60, whether the strength is the materials'
// or a section's own (where 0 or nothing takes the materials' one).
inline constexpr double ConcreteFcMost = 60;
inline constexpr model::NumberRule ConcreteFc = model::RealNumber.WithRange(0, ConcreteFcMost);
// A percentage.
inline constexpr model::NumberRule Percent = model::RealNumber.WithRange(0, 100);
// A count or a diameter: a whole number, 0 or more.
inline constexpr model::NumberRule Count = model::IntegerNumber.WithRange(0, model::IntegerNumber.high);
// A whole number of a list of codes low..high.
constexpr model::NumberRule Code(int32_t low, int32_t high) { return model::IntegerCode(low, high); }
// Any whole number a file line can carry.
inline constexpr model::NumberRule AnyWhole = model::IntegerNumber;
}  // namespace rule

// The name of field f (2..50) of a design section as the table's titles give
// it: its own title lines, a sub-column's led by its group's first line
// ("剪断 ﾋﾟｯﾁ"), a steel dimension by the axis of its shape
// ("Ｙ軸 ｔ２ (mm)"), a grade or a kind by what it is of, as the section
// dialog names it ("フランジ鋼材種別", "主筋種別").
std::string DesignSectionEntryName(int32_t field);

// One symbol, one design section: a member finds its section by its symbol,
// and the design would use the first section bearing it and never another.
// DesignSymbolOwner gives the position (1..) of the first of `sections`
// other than position `except` whose trimmed symbol is `symbol` trimmed, 0
// when none bears it or the symbol is empty (a section not named yet).
// DesignSymbolRepeatWords is the refusal of the symbol given again, naming
// where it stands already ("断面記号「C1」は通し番号 1 の断面にもあります。…").
int32_t DesignSymbolOwner(std::span<const DesignSectionRecord> sections, std::string_view symbol, int32_t except);
std::string DesignSymbolRepeatWords(std::string_view symbol, std::string_view owner);

// The bars' centroid lies dt inside the tension face: an RC beam's (SRC
// beam's) dt under half its depth, a column's under half of its width and of
// its depth (of the diameter of a circle, a column without depth), or the
// bars lie on or beyond the centre and carry nothing. The refusal names the
// field and the half it must stay under; empty where dt is within, not given
// (the design conditions' value applies) or the section has no such
// dimension, and for every other kind. `field` names dt as the entry that
// refuses it calls it (the table's column name when empty).
std::string DesignSectionCoverRefusal(const DesignSectionRecord& r, std::string_view field = {});

// The M-CONTROL values in the order of their fields in the file, and the
// M-MATERIAL values the same way, each named as its dialog labels it (grades
// are taken by their lists).
extern const std::array<model::NumberRule, 39> DesignControlValues;
extern const std::array<model::NumberRule, 16> DesignMaterialValues;

// The value of the M-CONTROL (M-MATERIAL) field of that name in the field
// lists (a name the lists lack is a fault of the caller: logic_error).
const model::NumberRule& DesignControlValue(std::string_view field);
const model::NumberRule& DesignMaterialValue(std::string_view field);

// The rule of M-CONTROL field `field` as `record` makes it: its own row,
// refusing a blank where the blank-rule table (DesignBlankRules.h) refuses
// one under `record` (a QE factor, the least pw; an NE or My factor where the
// member's method of Qd forms the yield moments, 0 「比較」 or 2
// 「Myから算定」; a steel member's bolt diameter where its flange holes are
// deducted, its web reduction rate where its web loss is), and a
// yield-moment factor or a bolt diameter so used must be above 0: nothing or
// 0 there would make the design shear the long-term shear alone, or none,
// and deduct holes of no bolt. The dialog, the file and the run all ask it.
model::NumberRule DesignControlRuleIn(const DesignControlRecord& record, std::string_view field);
// The rule of M-MATERIAL field `field`: its own row, refusing a blank where
// the blank-rule table does.
model::NumberRule DesignMaterialRuleIn(std::string_view field);
// The rule of design-section column `column` (2..50): its field's, refusing
// a blank where the blank-rule table does.
model::NumberRule DesignSectionRuleOf(int32_t column);

// The blank-rule row of design-section column `column` (null when none).
const DesignBlankRow* DesignSectionBlankRowOf(int32_t column);
// The name of a blank-rule row's input, as its entry labels it.
std::string DesignBlankInputName(const DesignBlankRow& row);

// The field (2..50) of a design section that `member` is within `record`
// (a pointer to one of its members); logic_error when it is none.
int32_t DesignSectionFieldOf(const DesignSectionRecord& record, const void* member);

}  // namespace zelk::design
