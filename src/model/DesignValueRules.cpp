#include "model/DesignValueRules.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "model/DesignSectionFields.h"
#include "model/GivenValue.h"
#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

using model::NumberRule;

std::string DesignSectionEntryName(int32_t f) {
  const auto title = [](int32_t k) { return DesignSectionFields[static_cast<std::size_t>(k)]; };
  // A grade is named by what it is the grade of, as the section dialog's
  // frames and labels say it: the titles' "種類" alone would not say whether
  // of the flange or of the web.
  using R = DesignSectionRecord;
  const struct {
    int32_t R::*number;
    std::string R::*text;
    const char* name;
  } grades[] = {{&R::ConcreteKind, nullptr, "コンクリート種別"}, {&R::MainBarGrade, nullptr, "主筋種別"},
                {&R::ShearBarGrade, nullptr, "剪断補強筋種別"},   {&R::SlabBarGrade, nullptr, "スラブ筋種別"},
                {nullptr, &R::FlangeSteelGrade, "フランジ鋼材種別"}, {nullptr, &R::WebSteelGrade, "ウェブ鋼材種別"}};
  for (const auto& g : grades)
    if ((g.number && title(f).Number == g.number) || (g.text && title(f).Text == g.text)) return g.name;
  std::string group = title(f).Title1;
  for (int32_t g = f - 1; group.empty() && g >= 1; --g) group = title(g).Title1;
  std::string name = group + " " + vb::Trim(title(f).Title2);
  for (int32_t g = f - 1; g >= 1 && g >= f - 7; --g) {
    if (std::string(title(g).Title2) == "形状" && g != f) {
      name = std::string(title(g).Title1) + " " + name;
      break;
    }
  }
  return vb::Trim(name);
}

namespace {

// A condition that is on or off.
constexpr NumberRule Switch = rule::Code(0, 1);
// The analysis case of a horizontal or short-term load (0: none).
constexpr NumberRule LoadCase = rule::Code(0, 150);

// The conditions a steel beam and a steel column each carry, in the order of
// their fields, under their names: the web in bending, a spare field, the
// bolt holes of the flange and of the web, the bolt diameter and the web
// reduction.
using SteelConditionNames = std::array<const char*, 6>;
constexpr std::array<NumberRule, 6> SteelMemberConditions(const SteelConditionNames& n) {
  return {Switch.Named(n[0]),           rule::AnyWhole.Named(n[1]), Switch.Named(n[2]),
          Switch.Named(n[3]),           rule::NotNegative.Named(n[4]), rule::Percent.Named(n[5])};
}

// The rows of the parts, one after the other.
template <std::size_t... N>
constexpr auto Joined(const std::array<NumberRule, N>&... parts) {
  std::array<NumberRule, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

}  // namespace

// clang-format off
const std::array<NumberRule, 39> DesignControlValues = Joined(
    std::array<NumberRule, 22>{
        rule::Code(1, 3).Named("データ構成"),
        rule::Code(1, 150).Named("長期荷重用解析ケース番号"),
        LoadCase.Named("水平または短期荷重Ｘ方向正載荷解析ケース番号"),
        LoadCase.Named("短期荷重Ｘ方向負載荷解析ケース番号"),
        LoadCase.Named("水平または短期荷重Ｙ方向正載荷解析ケース番号"),
        LoadCase.Named("短期荷重Ｙ方向負載荷解析ケース番号"),
        Switch.Named("計算方法"),
        Switch.Named("長期荷重時端部応力"),
        rule::Code(0, 2).Named("水平荷重時端部応力"),
        rule::Count.Named("断面記号毎の結果出力部材数"),
        rule::Count.Named("１ページ出力行数"),
        rule::Code(0, 2).Named("梁 Ｑdの計算方法"),
        rule::NotNegative.Named("ＲＣ梁 ＱＥの割増率"),
        rule::NotNegative.Named("ＲＣ梁 Ｍｙの割増率"),
        rule::NotNegative.Named("ＲＣ梁 ｄｔ (mm)"),
        rule::NotNegative.Named("ＲＣ梁 部材角の閾値"),
        rule::Code(0, 2).Named("柱 Ｑdの計算方法"),
        rule::NotNegative.Named("ＲＣ柱 ＱＥの割増率"),
        rule::NotNegative.Named("ＲＣ柱 Ｍｙの割増率"),
        rule::NotNegative.Named("ＲＣ柱 ＮＥの割増率"),
        rule::Percent.Named("ＲＣ柱 Pwの最小値(%)"),
        rule::NotNegative.Named("ＲＣ柱 ｄｔ (mm)")},
    SteelMemberConditions({"梁 ウェブ曲げ耐力", "鉄骨梁 予備欄", "鉄骨梁 ﾌﾗﾝｼﾞボルト穴欠損", "鉄骨梁 ウェブ欠損",
                           "鉄骨梁 ボルト径(mm)", "鉄骨梁 ウェブ低減率(%)"}),
    std::array<NumberRule, 3>{
        rule::Code(BracingCode(LateralBracing::Full), BracingCode(LateralBracing::Intermediate)).Named("梁横補剛 種別"),
        rule::NotNegative.Named("梁横補剛 間隔の最大値(mm)"),
        rule::NotNegative.Named("鉄骨梁 部材角の閾値")},
    SteelMemberConditions({"柱 ウェブ曲げ耐力", "鉄骨柱 予備欄", "鉄骨柱 ﾌﾗﾝｼﾞボルト穴欠損", "鉄骨柱 ウェブ欠損",
                           "鉄骨柱 ボルト径(mm)", "鉄骨柱 ウェブ低減率(%)"}),
    std::array<NumberRule, 2>{
        rule::NotNegative.Named("座屈長倍率 Ｘ軸用"),
        rule::NotNegative.Named("座屈長倍率 Ｙ軸用")});

// A grade or a kind is a whole number here; which codes name one is the
// rule of its list (DesignGrades.h), and a steel grade is taken by its list.
const std::array<NumberRule, 16> DesignMaterialValues = {{
    rule::AnyWhole.Named("コンクリート種別"),
    // Without a strength every RC position would fail for want of it (a
    // blank is refused by the blank-rule table).
    rule::ConcreteFc.AboveLow().Named("設計基準強度 (N/mm2)"),
    rule::AnyWhole.Named("梁 主筋種別"),
    rule::Count.Named("梁 主筋径"),
    rule::AnyWhole.Named("梁 剪断補強筋種別"),
    rule::Count.Named("梁 剪断補強筋径"),
    rule::AnyWhole.Named("柱 主筋種別"),
    rule::Count.Named("柱 主筋径"),
    rule::AnyWhole.Named("柱 剪断補強筋種別"),
    rule::Count.Named("柱 剪断補強筋径"),
    rule::AnyWhole.Named("スラブ筋種別"),
    rule::AnyNumber.Named("梁フランジ鋼材種別"),
    rule::AnyNumber.Named("梁ウェブ鋼材種別"),
    rule::AnyNumber.Named("柱フランジ鋼材種別"),
    rule::AnyNumber.Named("柱ウェブ鋼材種別"),
    rule::NotNegative.Named("ヤング係数比"),
}};
// clang-format on

static_assert(std::tuple_size_v<decltype(DesignControlValues)> == DesignControlFields.size());

const NumberRule& DesignControlValue(std::string_view field) {
  for (std::size_t i = 0; i < DesignControlFields.size(); ++i)
    if (field == DesignControlFields[i].Name) return DesignControlValues[i];
  throw std::logic_error("no design condition " + std::string(field));
}

namespace {

// A rule that refuses a blank where the blank-rule row does.
NumberRule BlankRuled(NumberRule rule, const DesignBlankRow* row, const DesignControlRecord& conditions) {
  return row && BlankRefusedByEntries(*row, conditions) ? rule.Required() : rule;
}

}  // namespace

NumberRule DesignControlRuleIn(const DesignControlRecord& record, std::string_view field) {
  NumberRule own = BlankRuled(DesignControlValue(field), DesignBlankRowOf(DesignInputOf::Control, field), record);
  // A yield-moment factor the method uses: 0 would leave no mechanism shear;
  // a bolt whose holes are deducted: of no size, none would be; a bracing
  // spacing of 0 would brace the beams everywhere.
  if ((field == "RcBeamMyFactor" || field == "RcColumnMyFactor" || field == "SteelBeamBoltDiameter" ||
       field == "SteelColumnBoltDiameter" || field == "SteelBeamBracingSpacing") &&
      own.required)
    own = own.AboveLow();
  return own;
}

NumberRule DesignMaterialRuleIn(std::string_view field) {
  return BlankRuled(DesignMaterialValue(field), DesignBlankRowOf(DesignInputOf::Material, field), DesignControl);
}

NumberRule DesignSectionRuleOf(int32_t column) {
  return BlankRuled(DesignSectionFields[static_cast<std::size_t>(column)].Rule, DesignSectionBlankRowOf(column),
                    DesignControl);
}

const DesignBlankRow* DesignSectionBlankRowOf(int32_t column) {
  if (column < 1 || column > DesignSectionFieldCount) return nullptr;
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  for (const DesignBlankRow& row : DesignBlankRules()) {
    if (row.input != DesignInputOf::Section) continue;
    if ((row.sectionText && row.sectionText == f.Text) || (row.sectionNumber && row.sectionNumber == f.Number))
      return &row;
  }
  return nullptr;
}

std::string DesignBlankInputName(const DesignBlankRow& row) {
  switch (row.input) {
    case DesignInputOf::Control: return DesignControlValue(row.field).name;
    case DesignInputOf::Material: return DesignMaterialValue(row.field).name;
    case DesignInputOf::Section: {
      const DesignSectionRecord probe;
      const void* member = row.sectionText ? static_cast<const void*>(&(probe.*row.sectionText))
                                           : static_cast<const void*>(&(probe.*row.sectionNumber));
      return DesignSectionEntryName(DesignSectionFieldOf(probe, member));
    }
  }
  return {};
}

const NumberRule& DesignMaterialValue(std::string_view field) {
  for (std::size_t i = 0; i < DesignMaterialFields.size(); ++i)
    if (field == DesignMaterialFields[i].Name) return DesignMaterialValues[i];
  throw std::logic_error("no design material " + std::string(field));
}

int32_t DesignSymbolOwner(std::span<const DesignSectionRecord> sections, std::string_view symbol, int32_t except) {
  const std::string name = vb::Trim(symbol);
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const auto position = static_cast<int32_t>(i) + 1;
    if (position != except && vb::Trim(sections[i].Symbol) == name) return position;
  }
  return 0;
}

std::string DesignSymbolRepeatWords(std::string_view symbol, std::string_view owner) {
  return "断面記号「" + vb::Trim(symbol) + "」は" + std::string(owner) +
         "にもあります。同じ記号の断面は最初の一つしか使われないため、別の記号にして下さい。";
}

std::string DesignSectionCoverRefusal(const DesignSectionRecord& r, std::string_view field) {
  const double dt = vb::Val(r.RcDt), B = vb::Val(r.RcWidth), D = vb::Val(r.RcDepth);
  const bool beam = IsConcreteBeamKind(r.MemberKind);
  const bool column = IsConcreteColumnKind(r.MemberKind);
  if (!(beam || column) || !model::IsGiven(dt)) return "";
  // The dimension across which the bars lie: a column bends both ways.
  const char* dimension = nullptr;
  double across = 0;
  if (beam) {
    dimension = model::IsGiven(D) ? "丈" : nullptr;
    across = D;
  } else if (model::IsGiven(D)) {
    across = model::IsGiven(B) ? std::min(B, D) : D;
    dimension = across < D ? "幅" : "丈";
  } else if (model::IsGiven(B)) {
    dimension = "直径";
    across = B;
  }
  const double half = across / 2;
  if (!dimension || dt < half) return "";
  const std::string name = field.empty() ? DesignSectionEntryName(DesignSectionFieldOf(r, &r.RcDt)) : std::string(field);
  return name + " " + vb::Trim(r.RcDt) + " は断面の" + dimension + "の半分 " + vb::Trim(vb::Str(half)) +
         " 以上です。主筋が断面の中心を越えてしまうため、それより小さい値にして下さい。";
}

int32_t DesignSectionFieldOf(const DesignSectionRecord& record, const void* member) {
  for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
    const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
    if (f.Address(record) == member) return c;
  }
  throw std::logic_error("no design section field");
}
static_assert(std::tuple_size_v<decltype(DesignMaterialValues)> == DesignMaterialFields.size());

}  // namespace zelk::design
