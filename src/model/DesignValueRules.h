#pragma once
// What each value of the design data may hold: a number or a whole number,
// and the range the design can work with. The design dialogs, the
// design-section table, the data-file reader and the design run all ask the
// rule here, so no way in takes a value another refuses, and no value the
// run would turn into a pass (a negative bar count, a strength beyond any
// number) gets in at all.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "model/DesignTables.h"

namespace zelk::design {

struct DesignValueRule {
  bool Whole = false;                                       // an integer
  double Low = -std::numeric_limits<double>::infinity();   // the least value
  double High = std::numeric_limits<double>::infinity();   // the greatest value
  bool LowOpen = false;                                     // Low itself is refused
  bool Required = false;  // a number text that may not be left empty
};

namespace rule {
// Any number (an eccentricity, a width whose sign names the outline).
inline constexpr DesignValueRule AnyNumber{};
// A size, an area, a strength or a factor: 0 or more.
inline constexpr DesignValueRule NotNegative{false, 0};
// A percentage.
inline constexpr DesignValueRule Percent{false, 0, 100};
// A count or a diameter: a whole number, 0 or more.
inline constexpr DesignValueRule Count{true, 0, std::numeric_limits<int32_t>::max()};
// A whole number of a list of codes low..high.
constexpr DesignValueRule Code(int32_t low, int32_t high) { return {true, double(low), double(high)}; }
// Any whole number a file line can carry.
inline constexpr DesignValueRule AnyWhole{true, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()};
}  // namespace rule

// A value of the design conditions or the design materials: the name its
// refusal gives it (the dialog's label) and its rule.
struct DesignValue {
  const char* Name;
  DesignValueRule Rule;
};

// True when `text` (narrowed and trimmed) may stand for a value of the rule.
// Empty text is the value's "nothing": a number text left empty is common or
// not given (unless the rule requires it), a whole number left empty is 0 and
// must have 0 in its range.
bool DesignValueAccepted(const DesignValueRule& rule, std::string_view text);

// The refusal of `text` for the value called `name`, "" when the rule takes
// it: not a number, beyond the numbers the program can hold, or outside the
// rule's range, naming the range the value may take
// ("長期荷重用解析ケース番号の「0」は範囲外です。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。").
std::string DesignValueRefusal(std::string_view name, const DesignValueRule& rule, std::string_view text);

// The range a rule asks for, as a refusal states it ("１～１５０の整数",
// "０以上の数値").
std::string DesignValueRangeText(const DesignValueRule& rule);

// The value a text the rule took stands for (empty is 0).
double DesignValueOf(std::string_view text);

// The name of field f (2..50) of a design section as the table's titles give
// it: its own title lines, a sub-column's led by its group's first line
// ("剪断 ﾋﾟｯﾁ"), and a steel dimension by the axis of its shape
// ("Ｙ軸 ｔ２ (mm)").
std::string DesignSectionEntryName(int32_t field);

// The M-CONTROL values in the order of their fields in the file, and the
// M-MATERIAL values the same way (grades are taken by their lists).
extern const std::array<DesignValue, 39> DesignControlValues;
extern const std::array<DesignValue, 16> DesignMaterialValues;

// The value of the M-CONTROL (M-MATERIAL) field of that name in the field
// lists (a name the lists lack is a fault of the caller: logic_error).
const DesignValue& DesignControlValue(std::string_view field);
const DesignValue& DesignMaterialValue(std::string_view field);

// The field (2..50) of a design section that `member` is within `record`
// (a pointer to one of its members); logic_error when it is none.
int32_t DesignSectionFieldOf(const DesignSectionRecord& record, const void* member);

}  // namespace zelk::design
