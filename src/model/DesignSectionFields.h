#pragma once
// The fields of a design section in the one order the M-SECTION line of the
// data file and the design-section grid share: column c of the grid is field c
// of the line (1..50); column 0 repeats the symbol as the row heading. Each
// field is a text or a whole number of the record, with the grid's titles,
// number pattern, input length, column width (in widths of "W") and the rule
// of what it may hold, which the dialog, the grid and the reader all ask.
#include <array>
#include <cstdint>
#include <string>

#include "model/DesignTables.h"
#include "model/DesignValueRules.h"

namespace zelk::design {

struct DesignSectionField {
  const char* Title1;                                // first title line ("" none)
  const char* Title2;                                // second title line
  std::string DesignSectionRecord::*Text;            // a text field, or
  int32_t DesignSectionRecord::*Number;              // a whole-number field, or
  DesignKindCode DesignSectionRecord::*Kind;         // the member kind, carried as its number
  const char* Pattern;                               // number fields: "#" places
  int32_t InputLength;
  int32_t WidthW;
  // Working-table display of steel values held in mm units under cm titles:
  // the divisor of the value shown (0: shown as held; 1: the value itself).
  int32_t WorkingDivisor;
  // What the field may hold (a steel grade is taken by its list, a symbol is
  // a name).
  model::NumberRule Rule;

  // A whole-number field (the kind among them) as the file and the grid carry
  // it, and its store from that number: the kind's one way in and out.
  bool IsWhole() const { return Number != nullptr || Kind != nullptr; }
  int32_t Whole(const DesignSectionRecord& r) const { return Kind ? DesignKindNumber(r.*Kind) : r.*Number; }
  void WholeSet(DesignSectionRecord& r, int32_t number) const {
    if (Kind) {
      r.*Kind = DesignKindOf(number);
    } else {
      r.*Number = number;
    }
  }
  // Where the field stands in `r` (to find a field by its member).
  const void* Address(const DesignSectionRecord& r) const {
    if (Text) return &(r.*Text);
    if (Kind) return &(r.*Kind);
    return &(r.*Number);
  }
};

inline constexpr int32_t DesignSectionFieldCount = 50;

// clang-format off
inline constexpr std::array<DesignSectionField, DesignSectionFieldCount + 1> DesignSectionFields = {{
    {"", "", &DesignSectionRecord::Symbol, nullptr, nullptr, "", 7, 8, 0, rule::AnyNumber},
    {"断面", "記号", &DesignSectionRecord::Symbol, nullptr, nullptr, "", 7, 8, 0, rule::AnyNumber},
    {"種", "別", nullptr, nullptr, &DesignSectionRecord::MemberKind, "####", 1, 5, 0, rule::Code(DesignKindNumber(KindNone), DesignKindNumber(KindFilledTube))},
    {"Con", "種", nullptr, &DesignSectionRecord::ConcreteKind, nullptr, "####", 1, 5, 0, rule::AnyWhole},
    {"Con", "Fc", &DesignSectionRecord::ConcreteFc, nullptr, nullptr, "", 6, 7, 0, rule::ConcreteFc},
    {"ＲＣ幅", " (mm)", &DesignSectionRecord::RcWidth, nullptr, nullptr, "", 6, 7, 0, rule::AnyNumber},
    {"ＲＣ丈", " (mm)", &DesignSectionRecord::RcDepth, nullptr, nullptr, "", 6, 7, 0, rule::AnyNumber},
    {"ｄｔ", "(mm)", &DesignSectionRecord::RcDt, nullptr, nullptr, "", 6, 7, 0, rule::NotNegative},
    {"主筋", "種類", nullptr, &DesignSectionRecord::MainBarGrade, nullptr, "#####", 6, 7, 0, rule::AnyWhole},
    {"", "径", nullptr, &DesignSectionRecord::MainBarDiameter, nullptr, "####", 3, 5, 0, rule::Count},
    {"", "上/X軸", nullptr, &DesignSectionRecord::MainBarCount1, nullptr, "####", 3, 7, 0, rule::Count},
    {"", "下/Y軸", nullptr, &DesignSectionRecord::MainBarCount2, nullptr, "####", 3, 7, 0, rule::Count},
    {"剪断", "種類", nullptr, &DesignSectionRecord::ShearBarGrade, nullptr, "#####", 6, 7, 0, rule::AnyWhole},
    {"", "径", nullptr, &DesignSectionRecord::ShearBarDiameter, nullptr, "####", 3, 5, 0, rule::Count},
    {"", "ﾋﾟｯﾁ", &DesignSectionRecord::ShearBarPitch, nullptr, nullptr, "", 6, 7, 0, rule::NotNegative},
    {"", "Ｘ数", nullptr, &DesignSectionRecord::ShearBarCountX, nullptr, "###", 3, 5, 0, rule::Count},
    {"", "Ｙ数", nullptr, &DesignSectionRecord::ShearBarCountY, nullptr, "###", 3, 5, 0, rule::Count},
    {"ｽﾗﾌﾞ", "種類", nullptr, &DesignSectionRecord::SlabBarGrade, nullptr, "#####", 6, 7, 0, rule::AnyWhole},
    {"上付Ａ", "(cm2)", &DesignSectionRecord::SlabBarAreaTop, nullptr, nullptr, "", 6, 7, 0, rule::NotNegative},
    {"下付Ａ", "(cm2)", &DesignSectionRecord::SlabBarAreaBottom, nullptr, nullptr, "", 6, 7, 0, rule::NotNegative},
    {"ﾌﾗﾝｼﾞ", "種類", &DesignSectionRecord::FlangeSteelGrade, nullptr, nullptr, "", 7, 7, 0, rule::AnyNumber},
    {"ｳｪﾌﾞ", "種類", &DesignSectionRecord::WebSteelGrade, nullptr, nullptr, "", 7, 7, 0, rule::AnyNumber},
    {"Ｘ軸", "形状", nullptr, &DesignSectionRecord::ShapeX, nullptr, "###", 2, 5, 0, rule::Code(-8, 8)},
    {"Ｈ", "(mm)", &DesignSectionRecord::ShapeXH, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"Ｂ", "(mm)", &DesignSectionRecord::ShapeXB, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｔ１", "(mm)", &DesignSectionRecord::ShapeXT1, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｔ２", "(mm)", &DesignSectionRecord::ShapeXT2, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｒ", "(mm)", &DesignSectionRecord::ShapeXR, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｅｘ", "(mm)", &DesignSectionRecord::ShapeXEx, nullptr, nullptr, "", 7, 8, 0, rule::AnyNumber},
    {"ｅｙ", "(mm)", &DesignSectionRecord::ShapeXEy, nullptr, nullptr, "", 7, 8, 0, rule::AnyNumber},
    {"Ｙ軸", "形状", nullptr, &DesignSectionRecord::ShapeY, nullptr, "###", 2, 5, 0, rule::Code(-13, 13)},
    {"Ｈ", "(mm)", &DesignSectionRecord::ShapeYH, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"Ｂ", "(mm)", &DesignSectionRecord::ShapeYB, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｔ１", "(mm)", &DesignSectionRecord::ShapeYT1, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｔ２", "(mm)", &DesignSectionRecord::ShapeYT2, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｒ", "(mm)", &DesignSectionRecord::ShapeYR, nullptr, nullptr, "", 7, 8, 0, rule::NotNegative},
    {"ｅｘ", "(mm)", &DesignSectionRecord::ShapeYEx, nullptr, nullptr, "", 7, 8, 0, rule::AnyNumber},
    {"ｅｙ", "(mm)", &DesignSectionRecord::ShapeYEy, nullptr, nullptr, "", 7, 8, 0, rule::AnyNumber},
    {"直接", "sA (cm2)", &DesignSectionRecord::DirectA, nullptr, nullptr, "", 12, 13, 100, rule::NotNegative},
    {"", "ZX (cm3)", &DesignSectionRecord::DirectZX, nullptr, nullptr, "", 12, 13, 1000, rule::NotNegative},
    {"", "ZY (cm3)", &DesignSectionRecord::DirectZY, nullptr, nullptr, "", 12, 13, 1000, rule::NotNegative},
    {"", "AWX (cm2)", &DesignSectionRecord::DirectAWX, nullptr, nullptr, "", 12, 13, 100, rule::NotNegative},
    {"", "AWY (cm2)", &DesignSectionRecord::DirectAWY, nullptr, nullptr, "", 12, 13, 100, rule::NotNegative},
    {"", "iX (cm)", &DesignSectionRecord::DirectIX, nullptr, nullptr, "", 12, 13, 10, rule::NotNegative},
    {"", "iY (cm)", &DesignSectionRecord::DirectIY, nullptr, nullptr, "", 12, 13, 10, rule::NotNegative},
    {"引張", "材", nullptr, &DesignSectionRecord::TensionMember, nullptr, "##", 1, 6, 0, rule::Code(0, 1)},
    {"SRC", "充填", nullptr, &DesignSectionRecord::ConcreteFilling, nullptr, "##", 1, 6, 0, rule::Code(0, 2)},
    {"", "sAcX (cm2)", &DesignSectionRecord::SrcFlangeAreaX, nullptr, nullptr, "", 12, 13, 100, rule::NotNegative},
    {"", "sAcY (cm2)", &DesignSectionRecord::SrcFlangeAreaY, nullptr, nullptr, "", 12, 13, 100, rule::NotNegative},
    {"", "b'X (mm)", &DesignSectionRecord::BPrimeX, nullptr, nullptr, "", 7, 13, 1, rule::NotNegative},
    {"", "b'Y (mm)", &DesignSectionRecord::BPrimeY, nullptr, nullptr, "", 7, 13, 1, rule::NotNegative},
}};
// clang-format on

}  // namespace zelk::design
