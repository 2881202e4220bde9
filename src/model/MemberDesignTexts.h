#pragma once
// The texts of a frame member's and a truss's line that the section design
// reads as numbers: the face lengths, the joint positions and the
// buckling-length factors (for a steel beam the kind and spacing of its
// lateral bracing). Each has one rule, asked alike by the reader, the member
// and truss tables and the member and truss dialogs: the design reads a
// letter as 0, which is the member end or the common factor, so the check
// would silently change.
#include <array>
#include <string>
#include <string_view>

#include "model/ElementTables.h"
#include "model/NumberRule.h"

namespace zelk::model {

enum class DesignNumberKind : uint8_t {
  // Either sign: a negative face length stands for the end of the rigid zone.
  FaceLength,
  // The face position a stress point is written from (FacePositionRefusal).
  JointPosition,
  // 0 or more: empty or 0 stands for the common value of the design
  // conditions, and no factor, bracing kind or spacing is negative.
  BucklingFactor,
};

// One such text: its kind, its element of the record's array, and the name a
// refusal gives it (the label of its box).
struct DesignNumberField {
  DesignNumberKind kind;
  int index;
  const char* name;
};

inline constexpr NumberRule FaceLengthRule = RealNumber;
inline constexpr NumberRule BucklingFactorRule = RealNumber.WithRange(0, RealNumber.high);

// A frame member's, in the order of its line.
inline constexpr std::array<DesignNumberField, 8> FrameMemberDesignNumbers = {{
    {DesignNumberKind::FaceLength, 1, "フェイス長（Ｉ端Ｘ軸方向）"},
    {DesignNumberKind::FaceLength, 2, "フェイス長（Ｉ端Ｙ軸方向）"},
    {DesignNumberKind::FaceLength, 3, "フェイス長（Ｊ端Ｘ軸方向）"},
    {DesignNumberKind::FaceLength, 4, "フェイス長（Ｊ端Ｙ軸方向）"},
    {DesignNumberKind::JointPosition, 1, "ジョイント位置（Ｉ端側）"},
    {DesignNumberKind::JointPosition, 2, "ジョイント位置（Ｊ端側）"},
    {DesignNumberKind::BucklingFactor, 1, "横補剛種別／Ｘ軸まわり座屈長の倍率"},
    {DesignNumberKind::BucklingFactor, 2, "横補剛間隔／Ｙ軸まわり座屈長の倍率"},
}};
// A truss's.
inline constexpr std::array<DesignNumberField, 2> TrussDesignNumbers = {{
    {DesignNumberKind::BucklingFactor, 1, "Ｘ軸まわり座屈長の倍率"},
    {DesignNumberKind::BucklingFactor, 2, "Ｙ軸まわり座屈長の倍率"},
}};

std::string& DesignNumberText(FrameMemberRecord& m, const DesignNumberField& f);
std::string& DesignNumberText(TrussRecord& t, const DesignNumberField& f);

// The refusal of `text` for field `f`, naming the field; "" when its rule
// takes it. Full-width digits are the digits they show.
std::string DesignNumberRefusal(std::string_view text, const DesignNumberField& f);

// The refusal of the record's first text its rule refuses, "" when every one
// is taken; the taken texts are put in half-width digits, as the design reads
// them.
std::string DesignNumbersTake(FrameMemberRecord& m);
std::string DesignNumbersTake(TrussRecord& t);

}  // namespace zelk::model
