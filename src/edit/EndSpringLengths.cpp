/*
 * Keeps member-end springs equally stiff when a member's length changes, for springs whose
 * constant is a multiple of EI/L′. SpringLengthsOf supplies the lengths before and after, and
 * Codes turns each affected spring code into one whose constant suits the new length. New types
 * are only planned in added_, and ends that cannot be served are noted in unkept_, so the table
 * stays as it is until Commit. One object should serve all ends of an edit, so that they share the
 * planned types.
 */
#include "edit/EndSpringLengths.h"

#include <algorithm>
#include <cmath>

#include "model/ElementTables.h"
#include "model/EndSpringTypes.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Clamped so that loops over the rows stay within the table whatever count the header holds.
int32_t Rows() { return std::clamp(ModelHeader.EndSpringCount, 0, EndSpringBound); }

int32_t NodeRowOf(int32_t number) {
  if (!UserNumberInRange(number)) return 0;
  const int32_t r = NodeIndexByNumber[At(number)];
  return r >= 1 && r <= ModelHeader.NodeCount ? r : 0;
}

// The spring type `type` as the table holds it; nullptr when none.
const EndSpringRecord* SpringOf(int32_t type) {
  for (int32_t r = 1; r <= Rows(); ++r)
    if (EndSpringTable[At(r)].TypeNo == type) return &EndSpringTable[At(r)];
  return nullptr;
}

// A relative comparison, since the constants come out of a product and a quotient. Zero matches
// only zero.
bool Same(double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)); }

}  // namespace

SpringLengths SpringLengthsOf(double length) { return {length, length, length}; }

SpringLengths SpringLengthsOf(int32_t r) {
  const int32_t i = NodeRowOf(MemberNodeI[At(r)]), j = NodeRowOf(MemberNodeJ[At(r)]);
  // A missing end node gives three zero lengths, which Codes passes over, leaving the codes as
  // they are.
  if (i == 0 || j == 0) return {};
  const double length = std::hypot(NodeX[At(j)] - NodeX[At(i)], NodeY[At(j)] - NodeY[At(i)], NodeZ[At(j)] - NodeZ[At(i)]);
  SpringLengths l = SpringLengthsOf(length);
  const int32_t zone = FrameMemberTable[At(r)].RigidZoneNo;
  if (zone <= 0) return l;
  for (int32_t z = 1; z <= std::min(ModelHeader.RigidZoneCount, RigidZoneBound); ++z) {
    const RigidZoneRecord& rz = RigidZoneTable[At(z)];
    if (rz.TypeNo != zone) continue;
    // Only the lengths about y and z are shortened; l[0] stays full. Length 6 with 0.5 and 0.3
    // taken off about y gives l[1] = 5.2.
    l[1] = length - vb::Val(rz.LambdaYiText) - vb::Val(rz.LambdaYjText);
    l[2] = length - vb::Val(rz.LambdaZiText) - vb::Val(rz.LambdaZjText);
    break;
  }
  return l;
}

std::array<int16_t, 3> EndSpringsForLength::Codes(const std::array<int16_t, 3>& codes, const SpringLengths& was,
                                                  const SpringLengths& now, const std::string& where) {
  std::array<int16_t, 3> out = codes;
  for (std::size_t a = 0; a < 3; ++a) {
    const int16_t code = codes[a];
    // Codes outside the range of spring types are no table references and pass through unchanged.
    if (code < EndSpringTypeFirst || code > EndSpringTypeLast) continue;
    const EndSpringRecord* spring = SpringOf(code);
    if (spring == nullptr || spring->SpringMethod != 1 || !(was[a] > 0) || !(now[a] > 0) || Same(was[a], now[a]))
      continue;
    // Kθ·EI/L′ on the new length equals the old spring when Kθ takes the
    // ratio of the lengths.
    const double k = vb::Val(spring->KthetaText) * now[a] / was[a];
    // Kθ 6 on length 5 needs 3 on length 2.5, for 6/5 = 3/2.5. A type in the table is preferred,
    // then one already planned, then a new one.
    int16_t found = 0;
    for (int32_t r = 1; r <= Rows() && found == 0; ++r) {
      const EndSpringRecord& e = EndSpringTable[At(r)];
      if (e.SpringMethod == 1 && e.TypeNo >= EndSpringTypeFirst && e.TypeNo <= EndSpringTypeLast &&
          Same(vb::Val(e.KthetaText), k))
        found = e.TypeNo;
    }
    // Planned types are not in the table yet, so they are searched separately; two ends needing
    // the same constant then share one type.
    for (const EndSpringRecord& e : added_)
      if (found == 0 && Same(vb::Val(e.KthetaText), k)) found = e.TypeNo;
    // Planned types count against the bound too, or Commit would run out of rows.
    if (found == 0 && Rows() + static_cast<int32_t>(added_.size()) < EndSpringBound) {
      // Takes the lowest number used neither in the table nor in the plan.
      for (int16_t t = EndSpringTypeFirst; t <= EndSpringTypeLast && found == 0; ++t) {
        const bool taken = SpringOf(t) != nullptr ||
                           std::any_of(added_.begin(), added_.end(), [t](const EndSpringRecord& e) { return e.TypeNo == t; });
        if (taken) continue;
        EndSpringRecord e;
        e.TypeNo = t;
        e.SpringMethod = 1;
        e.KthetaText = vb::FixedWidth(SignificantFormat(k), 12);
        added_.push_back(e);
        found = t;
      }
    }
    // The end is noted for the question and keeps its old code in `out`.
    if (found == 0) {
      static constexpr const char* kAxes[] = {"x", "y", "z"};
      unkept_.push_back(where + " の " + kAxes[a] + " 軸まわりの端部バネ " + std::to_string(code));
      continue;
    }
    out[a] = found;
  }
  return out;
}

std::string EndSpringsForLength::UnkeptQuestion(const std::string& edit) const {
  std::string names;
  for (const std::string& n : unkept_) names += (names.empty() ? "" : "、") + n;
  return names + " は部材の長さに比例した剛性（Ｋθ×ＥＩ／Ｌ′）で指定されていますが、" + edit +
         "した部材の長さで同じ剛性になるバネの種類を加える空き（種類 2～9）がありません。\r" +
         "このまま" + edit + "しますか？\r（はい：バネの剛性は" + edit + "した部材の長さで決まります）";
}

// The plan is not emptied, so a second call would add the same types again.
void EndSpringsForLength::Commit() const {
  for (const EndSpringRecord& e : added_) {
    if (ModelHeader.EndSpringCount >= EndSpringBound) return;
    EndSpringTable[At(++ModelHeader.EndSpringCount)] = e;
  }
}

}  // namespace zelk::edit
