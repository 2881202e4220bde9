#include "design/DesignDataNumbers.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "model/DesignValueRules.h"
#include "model/NumberRule.h"
#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// The refusal of `text` as the value `entry` at `where`, "" when its rule
// takes it: "断面 G1 のＸ軸 Ｈ (mm)「-4」は範囲外です。断面定義で０以上の数値を入力して下さい。"
std::string Refusal(const std::string& where, std::string_view entry, const std::string& text,
                    const model::NumberRule& rule, const char* dialog) {
  const std::string t = vb::Trim(vb::Narrow(text));
  const model::NumberFault fault = model::NumberTextJudge(t, rule).fault;
  if (fault == model::NumberFault::None) return "";
  const std::string head = where + "の" + std::string(entry);
  const std::string mend = std::string(dialog) + "で" + model::NumberRangeText(rule) + "を入力して下さい。";
  switch (fault) {
    case model::NumberFault::NotNumber:
    case model::NumberFault::BlankInside:
      return head + "「" + t + "」は数値ではありません。" + dialog + "で数値を入力して下さい。";
    case model::NumberFault::OutOfRange: return head + "「" + t + "」は扱える数値の範囲を超えています。" + mend;
    case model::NumberFault::Empty: return head + "が入力されていません。" + mend;
    default: return head + "「" + t + "」は範囲外です。" + mend;
  }
}

// A QE factor that holds no number is named by the run, for the kinds that
// need it.
bool LeftToTheRun(std::string_view field, const std::string& text, const model::NumberRule& rule) {
  if (field != "RcBeamQeFactor" && field != "RcColumnQeFactor") return false;
  const model::NumberFault fault = model::NumberTextJudge(vb::Trim(vb::Narrow(text)), rule).fault;
  return fault == model::NumberFault::NotNumber || fault == model::NumberFault::BlankInside;
}

// The first refusal among a design record's fields, each by its row; a
// steel grade, kept as text without a number rule, is taken by its list.
template <const auto& Fields, std::size_t N, class R>
std::string RecordRefusal(R& record, const std::array<model::NumberRule, N>& values, const char* dialog) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto& f = Fields[i];
    std::string text;
    if (f.Long) {
      text = std::to_string(f.Long(record));
    } else if (f.Text && f.Read == model::FieldRead::FreeNumber) {
      text = f.Text(record);
    } else {
      continue;
    }
    if (LeftToTheRun(f.Name, text, values[i])) continue;
    if (std::string refusal = Refusal(dialog, values[i].name, text, values[i], dialog); !refusal.empty())
      return refusal;
  }
  return "";
}

}  // namespace

std::string DesignDataNumbersRefusal() {
  if (std::string r = RecordRefusal<DesignControlFields>(DesignControl, DesignControlValues, "算定条件"); !r.empty())
    return r;
  if (std::string r = RecordRefusal<DesignMaterialFields>(DesignMaterial, DesignMaterialValues, "材料定義"); !r.empty())
    return r;
  const int32_t count = std::min<int32_t>(DesignControl.DesignSectionCount,
                                          static_cast<int32_t>(UserDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(i)];
    for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
      const DesignSectionField& field = DesignSectionFields[static_cast<std::size_t>(c)];
      // The steel grades are names, codes or strengths: the preparation of
      // the sections tells a grade that names none.
      if (field.Text == &DesignSectionRecord::FlangeSteelGrade || field.Text == &DesignSectionRecord::WebSteelGrade)
        continue;
      const std::string text = field.Text ? r.*field.Text : std::to_string(r.*field.Number);
      if (std::string refusal = Refusal("断面 " + vb::Trim(r.Symbol) + " ", DesignSectionEntryName(c), text, field.Rule, "断面定義");
          !refusal.empty())
        return refusal;
    }
  }
  return "";
}

}  // namespace zelk::design
