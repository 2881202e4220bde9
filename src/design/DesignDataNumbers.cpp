#include "design/DesignDataNumbers.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/DesignGrades.h"
#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "model/DesignValueRules.h"
#include "model/NumberRule.h"
#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// The refusal of `text` as the value `entry` at `where`, "" when its rule
// takes it: "断面 G1 のＸ軸 Ｈ (mm)「-4」は範囲外です。断面定義で０以上の数値を入力して下さい。",
// in the words every named refusal says of the text. `takes` says what the
// value takes (the range of its rule when empty).
std::string Refusal(const std::string& where, std::string_view entry, const std::string& text,
                    const model::NumberRule& rule, const char* dialog, const std::string& takes = {}) {
  const model::NumberEntry judged = model::NumberEntryJudge(text, rule);
  const std::string& t = judged.text;
  const model::NumberFault fault = judged.kind;
  if (fault == model::NumberFault::None) return "";
  const std::string head = where + "の" + std::string(entry);
  const std::string mend =
      std::string(dialog) + "で" + (takes.empty() ? model::NumberRangeText(rule) : takes) + "を入力して下さい。";
  switch (fault) {
    case model::NumberFault::NotNumber:
    case model::NumberFault::BlankInside:
      return head + "「" + t + "」は" + model::NumberFaultSaid(fault) + dialog + "で数値を入力して下さい。";
    case model::NumberFault::Empty: return head + "が入力されていません。" + mend;
    default: return head + "「" + t + "」は" + model::NumberFaultSaid(fault) + mend;
  }
}

// A QE factor that holds no number is named by the run, for the kinds that
// need it.
bool LeftToTheRun(std::string_view field, const std::string& text, const model::NumberRule& rule) {
  if (field != "RcBeamQeFactor" && field != "RcColumnQeFactor") return false;
  const model::NumberFault fault = model::NumberEntryJudge(text, rule).kind;
  return fault == model::NumberFault::NotNumber || fault == model::NumberFault::BlankInside;
}

// The first refusal among a design record's fields, each by its row; a
// steel grade, kept as text without a number rule, is taken by its list.
// A field whose rule depends on another is asked of the rule the record
// makes it (the design conditions); any other of its own row.
template <class R>
model::NumberRule RuleIn(const R&, std::string_view, const model::NumberRule& own) {
  return own;
}
model::NumberRule RuleIn(const DesignControlRecord& record, std::string_view field, const model::NumberRule&) {
  return DesignControlRuleIn(record, field);
}
model::NumberRule RuleIn(const DesignMaterialRecord&, std::string_view field, const model::NumberRule&) {
  return DesignMaterialRuleIn(field);
}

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
    const model::NumberRule rule = RuleIn(record, f.Name, values[i]);
    if (LeftToTheRun(f.Name, text, rule)) continue;
    if (std::string refusal = Refusal(dialog, rule.name, text, rule, dialog); !refusal.empty())
      return refusal;
  }
  return "";
}

// A steel grade given as a number is a code of the list or a strength the
// design takes, by the one rule of a grade: the run would compute with any
// other number as F. A grade that names none (a name the list lacks, or the
// "0" or nothing older dialogs kept in the materials for a grade they did
// not know) is left to the run, which reports the members that need it as
// not designed.
std::string GradeNumberRefusal(const std::string& where, std::string_view entry, const std::string& grade,
                              bool commonAllowed, const char* dialog) {
  const model::NumberEntry judged = model::NumberEntryJudge(grade, model::RealNumber);
  const std::string& t = judged.text;
  if (judged.kind == model::NumberFault::NotNumber) return "";
  if (!commonAllowed && (t.empty() || t == "0")) return "";
  std::string stored;
  if (SteelGradeTake(t, commonAllowed, stored)) return "";
  return Refusal(where, entry, t, SteelStrength.Required(), dialog, SteelGradeTakes());
}

std::string MaterialSteelGradeRefusal() {
  for (const char* field : {"BeamFlangeSteelGrade", "BeamWebSteelGrade", "ColumnFlangeSteelGrade", "ColumnWebSteelGrade"}) {
    const auto at = std::find_if(DesignMaterialFields.begin(), DesignMaterialFields.end(),
                                 [field](const auto& f) { return std::string_view(f.Name) == field; });
    if (std::string r = GradeNumberRefusal("材料定義", DesignMaterialValue(field).name, at->Text(DesignMaterial), false,
                                          "材料定義");
        !r.empty())
      return r;
  }
  return "";
}

}  // namespace

std::string DesignDataNumbersRefusal() {
  if (std::string r = RecordRefusal<DesignControlFields>(DesignControl, DesignControlValues, "算定条件"); !r.empty())
    return r;
  if (std::string r = RecordRefusal<DesignMaterialFields>(DesignMaterial, DesignMaterialValues, "材料定義"); !r.empty())
    return r;
  if (std::string r = MaterialSteelGradeRefusal(); !r.empty()) return r;
  const int32_t count = std::min<int32_t>(DesignControl.DesignSectionCount,
                                          static_cast<int32_t>(UserDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(i)];
    // One symbol, one section: the design would use the first and never this one.
    if (const int32_t owner = DesignSymbolOwner({&UserDesignSections[1], static_cast<std::size_t>(i) - 1}, r.Symbol, 0);
        owner > 0)
      return "断面定義の " + std::to_string(i) + " 番目の" +
             DesignSymbolRepeatWords(r.Symbol, " " + std::to_string(owner) + " 番目の断面");
    const std::string where = "断面 " + vb::Trim(r.Symbol) + " ";
    for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
      const DesignSectionField& field = DesignSectionFields[static_cast<std::size_t>(c)];
      const std::string text = field.Text ? r.*field.Text : std::to_string(field.Whole(r));
      // A steel grade is a name, a code or a strength.
      if (field.Text == &DesignSectionRecord::FlangeSteelGrade || field.Text == &DesignSectionRecord::WebSteelGrade) {
        if (std::string r = GradeNumberRefusal(where, DesignSectionEntryName(c), text, true, "断面定義"); !r.empty())
          return r;
        continue;
      }
      if (std::string refusal = Refusal(where, DesignSectionEntryName(c), text, DesignSectionRuleOf(c), "断面定義");
          !refusal.empty())
        return refusal;
    }
    if (const std::string refusal = DesignSectionCoverRefusal(r); !refusal.empty()) return where + "の" + refusal;
  }
  return "";
}

}  // namespace zelk::design
