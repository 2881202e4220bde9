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
#include <string>
#include <string_view>

#include "model/DesignTables.h"
#include "model/NumberRule.h"

namespace zelk::design {

namespace rule {
// Any number (an eccentricity, a width whose sign names the outline).
inline constexpr model::NumberRule AnyNumber = model::RealNumber;
// A size, an area, a strength or a factor: 0 or more.
inline constexpr model::NumberRule NotNegative = model::RealNumber.WithRange(0, model::RealNumber.high);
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
// ("剪断 ﾋﾟｯﾁ"), and a steel dimension by the axis of its shape
// ("Ｙ軸 ｔ２ (mm)").
std::string DesignSectionEntryName(int32_t field);

// The M-CONTROL values in the order of their fields in the file, and the
// M-MATERIAL values the same way, each named as its dialog labels it (grades
// are taken by their lists).
extern const std::array<model::NumberRule, 39> DesignControlValues;
extern const std::array<model::NumberRule, 16> DesignMaterialValues;

// The value of the M-CONTROL (M-MATERIAL) field of that name in the field
// lists (a name the lists lack is a fault of the caller: logic_error).
const model::NumberRule& DesignControlValue(std::string_view field);
const model::NumberRule& DesignMaterialValue(std::string_view field);

// The field (2..50) of a design section that `member` is within `record`
// (a pointer to one of its members); logic_error when it is none.
int32_t DesignSectionFieldOf(const DesignSectionRecord& record, const void* member);

}  // namespace zelk::design
