#include "model/DesignGrades.h"

#include "model/NumberRule.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

std::string Taken(std::string_view text) { return vb::Trim(vb::Narrow(text)); }

// The 1-based position of `name` in `names` (letters in any case), 0 when absent.
template <std::size_t N>
int32_t NamePositionOf(const std::string& name, const std::array<const char*, N>& names) {
  const std::string upper = vb::UCase(name);
  for (std::size_t i = 0; i < N; ++i)
    if (upper == vb::UCase(vb::Narrow(names[i]))) return static_cast<int32_t>(i) + 1;
  return 0;
}

template <std::size_t N>
int32_t CodeTake(std::string_view text, bool commonAllowed, const std::array<const char*, N>& names) {
  const std::string t = Taken(text);
  if (t.empty() || t == CommonGradeText) return commonAllowed ? 0 : -1;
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
  // A design strength F above 0 that a Double holds (0 is the common grade
  // where one is allowed).
  const model::NumberRule strength = commonAllowed ? model::RealNumber.WithRange(0, model::RealNumber.high)
                                                   : model::RealNumber.WithRange(0, model::RealNumber.high).AboveLow();
  if (model::NumberTextJudge(t, strength).fault != model::NumberFault::None) return false;
  stored = t;
  return true;
}

int32_t BarGradeTake(std::string_view text, bool commonAllowed) { return CodeTake(text, commonAllowed, BarGradeTexts); }

int32_t ConcreteKindTake(std::string_view text, bool commonAllowed) {
  return CodeTake(text, commonAllowed, ConcreteKindTexts);
}

bool GradeCodeInList(int32_t code, std::size_t count, bool commonAllowed) {
  return (code >= 1 && static_cast<std::size_t>(code) <= count) || (code == 0 && commonAllowed);
}

}  // namespace zelk::design
