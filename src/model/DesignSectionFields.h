#pragma once
// The fields of a design section in the one order the M-SECTION line of the
// data file and the design-section grid share: column c of the grid is field c
// of the line (1..50); column 0 repeats the symbol as the row heading. Each
// field is a text or a whole number of the record, with the grid's titles,
// number pattern, input length and column width (in widths of "W").
#include <array>
#include <cstdint>
#include <string>

#include "model/DesignTables.h"

namespace zelk::design {

struct DesignSectionField {
  const char* Title1;                                // first title line ("" none)
  const char* Title2;                                // second title line
  std::string DesignSectionRecord::*Text;            // a text field, or
  int32_t DesignSectionRecord::*Number;              // a whole-number field
  const char* Pattern;                               // number fields: "#" places
  int32_t InputLength;
  int32_t WidthW;
  // Working-table display of steel values held in mm units under cm titles:
  // the divisor of the value shown (0: shown as held; 1: the value itself).
  int32_t WorkingDivisor;
};

inline constexpr int32_t DesignSectionFieldCount = 50;

// clang-format off
inline constexpr std::array<DesignSectionField, DesignSectionFieldCount + 1> DesignSectionFields = {{
    {"", "", &DesignSectionRecord::Symbol, nullptr, "", 7, 8, 0},
    {"断面", "記号", &DesignSectionRecord::Symbol, nullptr, "", 7, 8, 0},
    {"種", "別", nullptr, &DesignSectionRecord::MemberKind, "####", 1, 5, 0},
    {"Con", "種", nullptr, &DesignSectionRecord::ConcreteKind, "####", 1, 5, 0},
    {"Con", "Fc", &DesignSectionRecord::ConcreteFc, nullptr, "", 6, 7, 0},
    {"ＲＣ幅", " (mm)", &DesignSectionRecord::RcWidth, nullptr, "", 6, 7, 0},
    {"ＲＣ丈", " (mm)", &DesignSectionRecord::RcDepth, nullptr, "", 6, 7, 0},
    {"ｄｔ", "(mm)", &DesignSectionRecord::RcDt, nullptr, "", 6, 7, 0},
    {"主筋", "種類", nullptr, &DesignSectionRecord::MainBarGrade, "#####", 6, 7, 0},
    {"", "径", nullptr, &DesignSectionRecord::MainBarDiameter, "####", 3, 5, 0},
    {"", "上/X軸", nullptr, &DesignSectionRecord::MainBarCount1, "####", 3, 7, 0},
    {"", "下/Y軸", nullptr, &DesignSectionRecord::MainBarCount2, "####", 3, 7, 0},
    {"剪断", "種類", nullptr, &DesignSectionRecord::ShearBarGrade, "#####", 6, 7, 0},
    {"", "径", nullptr, &DesignSectionRecord::ShearBarDiameter, "####", 3, 5, 0},
    {"", "ﾋﾟｯﾁ", &DesignSectionRecord::ShearBarPitch, nullptr, "", 6, 7, 0},
    {"", "Ｘ数", nullptr, &DesignSectionRecord::ShearBarCountX, "###", 3, 5, 0},
    {"", "Ｙ数", nullptr, &DesignSectionRecord::ShearBarCountY, "###", 3, 5, 0},
    {"ｽﾗﾌﾞ", "種類", nullptr, &DesignSectionRecord::SlabBarGrade, "#####", 6, 7, 0},
    {"上付Ａ", "(cm2)", &DesignSectionRecord::SlabBarAreaTop, nullptr, "", 6, 7, 0},
    {"下付Ａ", "(cm2)", &DesignSectionRecord::SlabBarAreaBottom, nullptr, "", 6, 7, 0},
    {"ﾌﾗﾝｼﾞ", "種類", &DesignSectionRecord::FlangeSteelGrade, nullptr, "", 7, 7, 0},
    {"ｳｪﾌﾞ", "種類", &DesignSectionRecord::WebSteelGrade, nullptr, "", 7, 7, 0},
    {"Ｘ軸", "形状", nullptr, &DesignSectionRecord::ShapeX, "###", 2, 5, 0},
    {"Ｈ", "(mm)", &DesignSectionRecord::ShapeXH, nullptr, "", 7, 8, 0},
    {"Ｂ", "(mm)", &DesignSectionRecord::ShapeXB, nullptr, "", 7, 8, 0},
    {"ｔ１", "(mm)", &DesignSectionRecord::ShapeXT1, nullptr, "", 7, 8, 0},
    {"ｔ２", "(mm)", &DesignSectionRecord::ShapeXT2, nullptr, "", 7, 8, 0},
    {"ｒ", "(mm)", &DesignSectionRecord::ShapeXR, nullptr, "", 7, 8, 0},
    {"ｅｘ", "(mm)", &DesignSectionRecord::ShapeXEx, nullptr, "", 7, 8, 0},
    {"ｅｙ", "(mm)", &DesignSectionRecord::ShapeXEy, nullptr, "", 7, 8, 0},
    {"Ｙ軸", "形状", nullptr, &DesignSectionRecord::ShapeY, "###", 2, 5, 0},
    {"Ｈ", "(mm)", &DesignSectionRecord::ShapeYH, nullptr, "", 7, 8, 0},
    {"Ｂ", "(mm)", &DesignSectionRecord::ShapeYB, nullptr, "", 7, 8, 0},
    {"ｔ１", "(mm)", &DesignSectionRecord::ShapeYT1, nullptr, "", 7, 8, 0},
    {"ｔ２", "(mm)", &DesignSectionRecord::ShapeYT2, nullptr, "", 7, 8, 0},
    {"ｒ", "(mm)", &DesignSectionRecord::ShapeYR, nullptr, "", 7, 8, 0},
    {"ｅｘ", "(mm)", &DesignSectionRecord::ShapeYEx, nullptr, "", 7, 8, 0},
    {"ｅｙ", "(mm)", &DesignSectionRecord::ShapeYEy, nullptr, "", 7, 8, 0},
    {"直接", "sA (cm2)", &DesignSectionRecord::DirectA, nullptr, "", 12, 13, 100},
    {"", "ZX (cm3)", &DesignSectionRecord::DirectZX, nullptr, "", 12, 13, 1000},
    {"", "ZY (cm3)", &DesignSectionRecord::DirectZY, nullptr, "", 12, 13, 1000},
    {"", "AWX (cm2)", &DesignSectionRecord::DirectAWX, nullptr, "", 12, 13, 100},
    {"", "AWY (cm2)", &DesignSectionRecord::DirectAWY, nullptr, "", 12, 13, 100},
    {"", "iX (cm)", &DesignSectionRecord::DirectIX, nullptr, "", 12, 13, 10},
    {"", "iY (cm)", &DesignSectionRecord::DirectIY, nullptr, "", 12, 13, 10},
    {"引張", "材", nullptr, &DesignSectionRecord::TensionMember, "##", 1, 6, 0},
    {"SRC", "充填", nullptr, &DesignSectionRecord::ConcreteFilling, "##", 1, 6, 0},
    {"", "sAcX (cm2)", &DesignSectionRecord::SrcFlangeAreaX, nullptr, "", 12, 13, 100},
    {"", "sAcY (cm2)", &DesignSectionRecord::SrcFlangeAreaY, nullptr, "", 12, 13, 100},
    {"", "b'X (mm)", &DesignSectionRecord::BPrimeX, nullptr, "", 7, 13, 1},
    {"", "b'Y (mm)", &DesignSectionRecord::BPrimeY, nullptr, "", 7, 13, 1},
}};
// clang-format on

}  // namespace zelk::design
