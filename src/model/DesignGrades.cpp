/*
 * Turns a typed or stored grade into the form the design keeps, or refuses it. Bar grades and
 * concrete kinds become a whole-number code through CodeTake, while a steel grade stays a text,
 * since it may be either a code or a strength. Text is narrowed and trimmed first, then tried as
 * the common entry, as a listed name and last as a number.
 */
#include "model/DesignGrades.h"

#include <cmath>

#include "model/NumberRule.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

std::string Taken(std::string_view text) { return vb::Trim(vb::Narrow(text)); }

// The 1-based position of `name` in `names` (letters in any case), 0 when absent.
template <std::size_t N>
int32_t NamePositionOf(const std::string& name, const std::array<const char*, N>& names) {
  const std::string upper = vb::UCase(name);
  // The listed names are narrowed as well, because some are written with full-width digits and
  // would otherwise never match the narrowed input. 軽量１種 gives 2.
  for (std::size_t i = 0; i < N; ++i)
    if (upper == vb::UCase(vb::Narrow(names[i]))) return static_cast<int32_t>(i) + 1;
  return 0;
}

template <std::size_t N>
int32_t CodeTake(std::string_view text, bool commonAllowed, const std::array<const char*, N>& names) {
  const std::string t = Taken(text);
  if (t.empty() || t == CommonGradeText) return commonAllowed ? 0 : -1;
  // SD345 gives 5 by name and the text 5 gives the same by code, while 7 is past the six bar
  // grades and gives -1.
  if (const int32_t at = NamePositionOf(t, names); at > 0) return at;
  // A code typed whole, one of the list's (or 0 where common is allowed).
  const model::NumberRule code = model::IntegerCode(commonAllowed ? 0 : 1, static_cast<int32_t>(N));
  const model::NumberVerdict v = model::NumberTextJudge(t, code);
  return v.fault == model::NumberFault::None ? static_cast<int32_t>(v.value) : -1;
}

}  // namespace

std::string GradeNotInListMessage(std::string_view what, std::string_view grade) {
  return std::string(what) + "「" + std::string(grade) + "」は一覧にありません。";
}

namespace {

bool SteelCode(double value) {
  return value == std::floor(value) && value >= 1 && value <= static_cast<double>(SteelGradeTexts.size());
}

}  // namespace

bool SteelGradeTake(std::string_view text, bool commonAllowed, std::string& stored) {
  const std::string t = Taken(text);
  if (t.empty() || t == CommonGradeText) {
    if (!commonAllowed) return false;
    stored.clear();
    return true;
  }
  if (const int32_t at = NamePositionOf(t, SteelGradeTexts); at > 0) {
    stored = std::to_string(at);
    return true;
  }
  // Codes end at 7 and strengths start at 215, so one stored text can hold either without
  // confusion. SM490 is stored as 4 and 235 as typed, while 8 is neither and is refused.
  const model::NumberVerdict v = model::NumberTextJudge(t, model::RealNumber);
  if (v.fault != model::NumberFault::None) return false;
  // 0 is the common grade where one is allowed.
  const bool taken = (commonAllowed && v.value == 0) || SteelCode(v.value) ||
                     model::NumberTextJudge(t, SteelStrength).fault == model::NumberFault::None;
  if (taken) stored = t;
  return taken;
}

// Runs SteelGradeTake on a scratch string, so the message and the verdict cannot disagree.
std::string SteelGradeRefusal(std::string_view name, std::string_view text, bool commonAllowed) {
  std::string stored;
  if (SteelGradeTake(text, commonAllowed, stored)) return "";
  const std::string t = Taken(text);
  // A name (or a text that is no number) the list lacks.
  const model::NumberFault fault = model::NumberTextJudge(t, model::RealNumber).fault;
  // SS41 is reported as not in the list, quoted as typed rather than narrowed. 2350 is a number
  // and an empty text has no name to quote, so both go on to the number wording.
  if ((!t.empty() && (fault == model::NumberFault::NotNumber || fault == model::NumberFault::BlankInside)) ||
      t == CommonGradeText)
    return GradeNotInListMessage(name, vb::Trim(text));
  return model::NumberRefusalTaking(t, SteelStrength.Required(), name, SteelGradeTakes());
}

std::string SteelGradeTakes() { return "一覧の鋼材名か" + model::NumberRangeText(SteelStrength); }

int32_t BarGradeTake(std::string_view text, bool commonAllowed) { return CodeTake(text, commonAllowed, BarGradeTexts); }

int32_t ConcreteKindTake(std::string_view text, bool commonAllowed) {
  return CodeTake(text, commonAllowed, ConcreteKindTexts);
}

bool GradeCodeInList(int32_t code, std::size_t count, bool commonAllowed) {
  return (code >= 1 && static_cast<std::size_t>(code) <= count) || (code == 0 && commonAllowed);
}

}  // namespace zelk::design
