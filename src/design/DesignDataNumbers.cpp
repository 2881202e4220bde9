#include "design/DesignDataNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

bool NumberOrNothing(const std::string& text) {
  const std::string t = vb::Trim(text);
  return t.empty() || (vb::IsNumberText(t) && std::isfinite(vb::Val(t)));
}

std::string Refusal(const std::string& where, const std::string& entry, const std::string& text,
                    const char* dialog) {
  return where + "の" + entry + "「" + vb::Trim(text) + "」は数値ではありません。" + dialog +
         "で数値を入力して下さい。";
}

}  // namespace

std::string DesignDataNumbersRefusal() {
  // The QE factors are left to the run's own check of the kinds that use them.
  const DesignControlRecord& c = DesignControl;
  const struct {
    const std::string& text;
    const char* entry;
  } conditions[] = {{c.RcBeamMyFactor, "ＲＣ梁 Ｍｙの割増率"},
                    {c.RcBeamDt, "ＲＣ梁 ｄｔ (mm)"},
                    {c.RcBeamAngleLimit, "ＲＣ梁 部材角の閾値"},
                    {c.RcColumnMyFactor, "ＲＣ柱 Ｍｙの割増率"},
                    {c.RcColumnNeFactor, "ＲＣ柱 ＮＥの割増率"},
                    {c.RcColumnPwMin, "ＲＣ柱 Pwの最小値(%)"},
                    {c.RcColumnDt, "ＲＣ柱 ｄｔ (mm)"},
                    {c.SteelBeamBoltDiameter, "鉄骨梁 ボルト径(mm)"},
                    {c.SteelBeamWebReduction, "鉄骨梁 ウェブ低減率(%)"},
                    {c.SteelBeamBracingSpacing, "梁横補剛 間隔の最大値(mm)"},
                    {c.SteelBeamAngleLimit, "鉄骨梁 部材角の閾値"},
                    {c.SteelColumnBoltDiameter, "鉄骨柱 ボルト径(mm)"},
                    {c.SteelColumnWebReduction, "鉄骨柱 ウェブ低減率(%)"},
                    {c.SteelColumnBucklingX, "座屈長倍率 Ｘ軸用"},
                    {c.SteelColumnBucklingY, "座屈長倍率 Ｙ軸用"}};
  for (const auto& e : conditions)
    if (!NumberOrNothing(e.text)) return Refusal("算定条件", e.entry, e.text, "算定条件");

  const DesignMaterialRecord& m = DesignMaterial;
  if (!NumberOrNothing(m.ConcreteFc)) return Refusal("材料定義", "コンクリートの設計基準強度", m.ConcreteFc, "材料定義");
  if (!NumberOrNothing(m.YoungRatioText))
    return Refusal("材料定義", "鋼材とコンクリートの断面算定用ヤング係数比", m.YoungRatioText, "材料定義");

  const int32_t count = std::min<int32_t>(DesignControl.DesignSectionCount,
                                          static_cast<int32_t>(UserDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(i)];
    for (int32_t f = 2; f <= DesignSectionFieldCount; ++f) {
      const DesignSectionField& field = DesignSectionFields[static_cast<std::size_t>(f)];
      // The steel grades are names or codes: the preparation of the sections
      // tells a grade that names none.
      if (!field.Text || field.Text == &DesignSectionRecord::FlangeSteelGrade ||
          field.Text == &DesignSectionRecord::WebSteelGrade)
        continue;
      const std::string& text = r.*field.Text;
      if (NumberOrNothing(text)) continue;
      return Refusal("断面 " + vb::Trim(r.Symbol) + " ", DesignSectionEntryName(f), text, "断面定義");
    }
  }
  return "";
}

}  // namespace zelk::design
