/*
 * Checks the number texts of a member or truss record and rewrites them in place. Take walks a
 * field list, finds each text through DesignNumberText, asks DesignNumberRefusal about it and
 * stores the narrowed form once it passes.
 */
#include "model/MemberDesignTexts.h"

#include "model/StressPointText.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

template <class R, std::size_t N>
std::string Take(R& record, const std::array<DesignNumberField, N>& fields) {
  for (const DesignNumberField& f : fields) {
    std::string& text = DesignNumberText(record, f);
    // Stops at the first refusal: texts before it are already narrowed in the record, while this
    // one and those after it keep their old form.
    if (std::string refusal = DesignNumberRefusal(text, f); !refusal.empty()) return refusal;
    text = vb::Narrow(text);
  }
  return {};
}

}  // namespace

std::string& DesignNumberText(FrameMemberRecord& m, const DesignNumberField& f) {
  const auto k = static_cast<std::size_t>(f.index);
  switch (f.kind) {
    case DesignNumberKind::FaceLength: return m.FaceLength.at(k);
    case DesignNumberKind::JointPosition: return m.JointPosition.at(k);
    case DesignNumberKind::BucklingFactor: break;
  }
  // Placed after the switch so that every path returns a reference; at() throws on an index
  // outside the array.
  return m.BucklingFactor.at(k);
}

std::string& DesignNumberText(TrussRecord& t, const DesignNumberField& f) {
  // The kind is not looked at, since TrussDesignNumbers lists buckling factors only.
  return t.BucklingFactor.at(static_cast<std::size_t>(f.index));
}

std::string DesignNumberRefusal(std::string_view text, const DesignNumberField& f) {
  switch (f.kind) {
    case DesignNumberKind::JointPosition: return FacePositionRefusal(vb::Narrow(text));
    case DesignNumberKind::FaceLength: return NumberRefusal(text, FaceLengthRule, f.name);
    case DesignNumberKind::BucklingFactor: break;
  }
  return NumberRefusal(text, BucklingFactorRule, f.name);
}

std::string DesignNumbersTake(FrameMemberRecord& m) { return Take(m, FrameMemberDesignNumbers); }
std::string DesignNumbersTake(TrussRecord& t) { return Take(t, TrussDesignNumbers); }

}  // namespace zelk::model
