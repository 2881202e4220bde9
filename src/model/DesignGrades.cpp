#include "model/DesignGrades.h"

#include <cmath>

#include "model/RecordFieldRead.h"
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
  if (!vb::IsNumberText(t)) return -1;
  const double v = vb::Val(t);
  if (v != std::floor(v) || v < 0 || v > static_cast<double>(N)) return -1;
  const auto code = static_cast<int32_t>(v);
  return GradeCodeInList(code, N, commonAllowed) ? code : -1;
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
  if (!vb::IsNumberText(t) || !model::NumberInRange(t)) return false;
  const double v = vb::Val(t);
  if (!(v > 0 || (v == 0 && commonAllowed))) return false;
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
