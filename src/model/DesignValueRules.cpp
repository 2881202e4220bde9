#include "model/DesignValueRules.h"

#include <cmath>
#include <stdexcept>

#include "model/DesignGrades.h"
#include "model/DesignSectionFields.h"
#include "model/RecordFieldRead.h"
#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

std::string Taken(std::string_view text) { return vb::Trim(vb::Narrow(text)); }

bool WithinRule(const DesignValueRule& rule, double v) {
  if (rule.Whole && v != std::floor(v)) return false;
  if (rule.LowOpen ? !(v > rule.Low) : !(v >= rule.Low)) return false;
  return v <= rule.High;
}

bool Finite(double v) { return std::isfinite(v); }

// A bound as the refusal writes it: full-width digits, as the dialogs' own
// texts show numbers.
std::string Bound(double v) { return vb::Widen(vb::CStr(v)); }

}  // namespace

double DesignValueOf(std::string_view text) {
  const std::string t = Taken(text);
  return t.empty() ? 0.0 : vb::Val(t);
}

bool DesignValueAccepted(const DesignValueRule& rule, std::string_view text) {
  const std::string t = Taken(text);
  if (t.empty()) return rule.Whole ? WithinRule(rule, 0) : !rule.Required;
  if (!vb::IsNumberText(t) || !model::NumberInRange(t)) return false;
  return WithinRule(rule, vb::Val(t));
}

std::string DesignValueRangeText(const DesignValueRule& rule) {
  const char* what = rule.Whole ? "整数" : "数値";
  const bool low = Finite(rule.Low), high = Finite(rule.High) && rule.High < std::numeric_limits<int32_t>::max();
  if (low && high && !rule.LowOpen) return Bound(rule.Low) + "～" + Bound(rule.High) + "の" + what;
  if (low && rule.LowOpen)
    return Bound(rule.Low) + "より大きい" + (high ? Bound(rule.High) + "以下の" : std::string()) + what;
  if (low && rule.Low > std::numeric_limits<int32_t>::min()) return Bound(rule.Low) + "以上の" + what;
  if (high) return Bound(rule.High) + "以下の" + what;
  return what;
}

std::string DesignValueRefusal(std::string_view name, const DesignValueRule& rule, std::string_view text) {
  if (DesignValueAccepted(rule, text)) return "";
  const std::string t = Taken(text);
  const std::string head = std::string(name) + "の「" + t + "」は";
  if (!t.empty() && !vb::IsNumberText(t)) return head + "数値ではありません。";
  const std::string range = std::string(name) + "には" + DesignValueRangeText(rule) + "を入力して下さい。";
  if (!t.empty() && !model::NumberInRange(t)) return head + "扱える数値の範囲を超えています。" + range;
  if (t.empty()) return range;
  return head + "範囲外です。" + range;
}

std::string DesignSectionEntryName(int32_t f) {
  const auto title = [](int32_t k) { return DesignSectionFields[static_cast<std::size_t>(k)]; };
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


// clang-format off
const std::array<DesignValue, 39> DesignControlValues = {{
    {"データ構成", rule::Code(1, 3)},
    {"長期荷重用解析ケース番号", rule::Code(1, 150)},
    {"水平または短期荷重Ｘ方向正載荷解析ケース番号", rule::Code(0, 150)},
    {"短期荷重Ｘ方向負載荷解析ケース番号", rule::Code(0, 150)},
    {"水平または短期荷重Ｙ方向正載荷解析ケース番号", rule::Code(0, 150)},
    {"短期荷重Ｙ方向負載荷解析ケース番号", rule::Code(0, 150)},
    {"計算方法", rule::Code(0, 1)},
    {"長期荷重時端部応力", rule::Code(0, 1)},
    {"水平荷重時端部応力", rule::Code(0, 2)},
    {"断面記号毎の結果出力部材数", rule::Count},
    {"１ページ出力行数", rule::Count},
    {"梁 Ｑdの計算方法", rule::Code(0, 2)},
    {"ＲＣ梁 ＱＥの割増率", rule::NotNegative},
    {"ＲＣ梁 Ｍｙの割増率", rule::NotNegative},
    {"ＲＣ梁 ｄｔ (mm)", rule::NotNegative},
    {"ＲＣ梁 部材角の閾値", rule::NotNegative},
    {"柱 Ｑdの計算方法", rule::Code(0, 2)},
    {"ＲＣ柱 ＱＥの割増率", rule::NotNegative},
    {"ＲＣ柱 Ｍｙの割増率", rule::NotNegative},
    {"ＲＣ柱 ＮＥの割増率", rule::NotNegative},
    {"ＲＣ柱 Pwの最小値(%)", rule::Percent},
    {"ＲＣ柱 ｄｔ (mm)", rule::NotNegative},
    {"梁 ウェブ曲げ耐力", rule::Code(0, 1)},
    {"鉄骨梁 予備欄", rule::AnyWhole},
    {"鉄骨梁 ﾌﾗﾝｼﾞボルト穴欠損", rule::Code(0, 1)},
    {"鉄骨梁 ウェブ欠損", rule::Code(0, 1)},
    {"鉄骨梁 ボルト径(mm)", rule::NotNegative},
    {"鉄骨梁 ウェブ低減率(%)", rule::Percent},
    {"梁横補剛 種別", rule::Code(1, 3)},
    {"梁横補剛 間隔の最大値(mm)", rule::NotNegative},
    {"鉄骨梁 部材角の閾値", rule::NotNegative},
    {"柱 ウェブ曲げ耐力", rule::Code(0, 1)},
    {"鉄骨柱 予備欄", rule::AnyWhole},
    {"鉄骨柱 ﾌﾗﾝｼﾞボルト穴欠損", rule::Code(0, 1)},
    {"鉄骨柱 ウェブ欠損", rule::Code(0, 1)},
    {"鉄骨柱 ボルト径(mm)", rule::NotNegative},
    {"鉄骨柱 ウェブ低減率(%)", rule::Percent},
    {"座屈長倍率 Ｘ軸用", rule::NotNegative},
    {"座屈長倍率 Ｙ軸用", rule::NotNegative},
}};

// A grade or a kind is a whole number here; which codes name one is the
// rule of its list (DesignGrades.h), and a steel grade is taken by its list.
const std::array<DesignValue, 16> DesignMaterialValues = {{
    {"コンクリート種別", rule::AnyWhole},
    // Without a strength every RC position would fail for want of it; above
    // 60 the allowable stresses are no longer those of the design.
    {"設計基準強度 (N/mm2)", {false, 0, 60, true, true}},
    {"梁 主筋種別", rule::AnyWhole},
    {"梁 主筋径", rule::Count},
    {"梁 剪断補強筋種別", rule::AnyWhole},
    {"梁 剪断補強筋径", rule::Count},
    {"柱 主筋種別", rule::AnyWhole},
    {"柱 主筋径", rule::Count},
    {"柱 剪断補強筋種別", rule::AnyWhole},
    {"柱 剪断補強筋径", rule::Count},
    {"スラブ筋種別", rule::AnyWhole},
    {"梁フランジ鋼材種別", rule::AnyNumber},
    {"梁ウェブ鋼材種別", rule::AnyNumber},
    {"柱フランジ鋼材種別", rule::AnyNumber},
    {"柱ウェブ鋼材種別", rule::AnyNumber},
    {"ヤング係数比", rule::NotNegative},
}};
// clang-format on

static_assert(std::tuple_size_v<decltype(DesignControlValues)> == DesignControlFields.size());

const DesignValue& DesignControlValue(std::string_view field) {
  for (std::size_t i = 0; i < DesignControlFields.size(); ++i)
    if (field == DesignControlFields[i].Name) return DesignControlValues[i];
  throw std::logic_error("no design condition " + std::string(field));
}

const DesignValue& DesignMaterialValue(std::string_view field) {
  for (std::size_t i = 0; i < DesignMaterialFields.size(); ++i)
    if (field == DesignMaterialFields[i].Name) return DesignMaterialValues[i];
  throw std::logic_error("no design material " + std::string(field));
}

int32_t DesignSectionFieldOf(const DesignSectionRecord& record, const void* member) {
  for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
    const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
    const void* at = f.Text ? static_cast<const void*>(&(record.*f.Text)) : static_cast<const void*>(&(record.*f.Number));
    if (at == member) return c;
  }
  throw std::logic_error("no design section field");
}
static_assert(std::tuple_size_v<decltype(DesignMaterialValues)> == DesignMaterialFields.size());

}  // namespace zelk::design
