// The table of member-load types against what the fixed-end terms and the
// position checks do with a row of each type: a position is the same load
// whether given as a length or as a ratio of the member, and a position off
// the member is refused by its own field.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "loads/CmqMemberLoad.h"
#include "model/CrossFieldRules.h"
#include "model/MemberLoadTypes.h"
#include "model/TextUtil.h"

namespace zelk::loads {
namespace {

constexpr double kL = 8;

model::MemberLoadRecord Row(int type, int16_t basis, const std::array<double, 7>& p) {
  model::MemberLoadRecord r;
  r.LoadType = static_cast<int16_t>(type);
  r.LengthBasis = basis;
  r.LoadDirection = 3;
  for (std::size_t k = 1; k <= 6; ++k) r.MemberLoadPText[k] = model::SignificantFormat(p[k]);
  return r;
}

TEST(MemberLoadTypes, APositionGivenAsARatioIsTheSameLoadAsItsLength) {
  for (int type = 0; type < static_cast<int>(model::MemberLoadTypes.size()); ++type) {
    const model::MemberLoadType& kind = model::MemberLoadTypes[static_cast<std::size_t>(type)];
    SCOPED_TRACE(std::to_string(type) + " " + kind.name);
    std::array<double, 7> ratios{0, 0.3, 0.2, 0.25, 0.125, 0.35, 0.375}, lengths = ratios;
    for (std::size_t k = 1; k <= 6; ++k)
      if (kind.position[k]) lengths[k] = ratios[k] * kL;
    std::array<CmqShapeArgs, 2> byRatio{}, byLength{};
    const int n = MemberLoadCmqArgs(Row(type, 1, ratios), kL, byRatio);
    ASSERT_EQ(MemberLoadCmqArgs(Row(type, 0, lengths), kL, byLength), n);
    EXPECT_EQ(n > 0, kind.cmqOfRow);
    for (int i = 0; i < n; ++i) {
      const CmqShapeArgs &a = byRatio[static_cast<std::size_t>(i)], &b = byLength[static_cast<std::size_t>(i)];
      EXPECT_EQ(a.Shape, kind.cmqShape);
      EXPECT_EQ(a.Shape, b.Shape);
      EXPECT_DOUBLE_EQ(a.A1, b.A1);
      EXPECT_DOUBLE_EQ(a.A2, b.A2);
      EXPECT_DOUBLE_EQ(a.A3, b.A3);
      EXPECT_DOUBLE_EQ(a.A4, b.A4);
    }
    // Positions on the member pass the check in either form.
    int field = -1;
    EXPECT_EQ(model::MemberLoadPositionRefusal(Row(type, 1, ratios), kL, field), "");
    EXPECT_EQ(model::MemberLoadPositionRefusal(Row(type, 0, lengths), kL, field), "");
  }
}

TEST(MemberLoadTypes, EachPositionOffTheMemberIsRefusedByItsOwnField) {
  for (int type = 0; type < static_cast<int>(model::MemberLoadTypes.size()); ++type) {
    const model::MemberLoadType& kind = model::MemberLoadTypes[static_cast<std::size_t>(type)];
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(model::MemberLoadPositionField(type, k), kind.position[static_cast<std::size_t>(k)]);
      if (!kind.position[static_cast<std::size_t>(k)]) continue;
      SCOPED_TRACE(std::to_string(type) + " " + kind.name + " P" + std::to_string(k));
      // Every load value 1, every position 0 but this one, past end J.
      std::array<double, 7> p{0, 1, 1, 1, 1, 1, 1};
      for (int j = 1; j <= 6; ++j)
        if (kind.position[static_cast<std::size_t>(j)]) p[static_cast<std::size_t>(j)] = 0;
      p[static_cast<std::size_t>(k)] = 2 * kL;
      int field = 0;
      EXPECT_NE(model::MemberLoadPositionRefusal(Row(type, 0, p), kL, field), "");
      EXPECT_EQ(field, k);
    }
  }
  EXPECT_EQ(model::MemberLoadTypeOf(-1), nullptr);
  EXPECT_EQ(model::MemberLoadTypeOf(static_cast<int>(model::MemberLoadTypes.size())), nullptr);
}

}  // namespace
}  // namespace zelk::loads
