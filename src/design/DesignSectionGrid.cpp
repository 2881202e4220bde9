/*
 * Shows and edits design sections cell by cell through the DesignSectionFields table, which ties a
 * column number to a field. Titles and texts are read through it, and a typed text is written back
 * only once the field's rule has accepted it.
 */
#include "design/DesignSectionGrid.h"

#include "model/DesignGrades.h"
#include "model/DesignSectionFields.h"
#include "model/DesignValueRules.h"
#include "model/NumberRule.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

std::string DesignSectionColumnTitle(int32_t column) {
  if (column < 1 || column > DesignSectionFieldCount) return {};
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  return std::string(f.Title1) + "\r" + f.Title2;
}

std::string DesignSectionCellText(const DesignSectionRecord& r, int32_t column, bool working) {
  if (column < 0 || column > DesignSectionFieldCount) return {};
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  // Whole-number fields have to return here, because the lines below read the record through the
  // member pointer of a text field.
  if (f.IsWhole()) return vb::Format(f.Whole(r), f.Pattern);
  const std::string& text = r.*f.Text;
  if (working && f.WorkingDivisor > 0) return model::SignificantFormat(vb::Val(text) / f.WorkingDivisor);
  return vb::Trim(text);
}

std::string DesignSectionCellStore(DesignSectionRecord& r, int32_t column, const std::string& text) {
  if (column < 1 || column > DesignSectionFieldCount) return "";
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  using R = DesignSectionRecord;
  if (f.Text == &R::Symbol) {
    r.*f.Text = vb::Trim(text);
    return "";
  }
  if (f.Text == &R::FlangeSteelGrade || f.Text == &R::WebSteelGrade) {
    if (std::string refusal = SteelGradeRefusal(DesignSectionEntryName(column), text, true); !refusal.empty())
      return refusal;
    SteelGradeTake(text, true, r.*f.Text);
    return "";
  }
  // The narrowed and trimmed text is both judged and stored, so what the record keeps is exactly
  // what passed the rule.
  const std::string t = vb::Trim(vb::Narrow(text));
  const model::NumberRule rule = DesignSectionRuleOf(column);
  if (std::string refusal = model::NumberRefusal(t, rule, DesignSectionEntryName(column)); !refusal.empty())
    return refusal;
  // The cast to a whole number is reached only after the refusal above; cast first, 2.5 would be
  // cut to 2 and pass unnoticed.
  if (f.Text)
    r.*f.Text = t;
  else
    f.WholeSet(r, static_cast<int32_t>(model::NumberTextJudge(t, rule).value));
  return "";
}

}  // namespace zelk::design
