// The table of member-load types against what the analysis's load pieces and
// the position checks do with a row of each type: a position is the same load
// whether given as a length or as a ratio of the member, and a position off
// the member is refused by its own field.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/MemberLoadSegments.h"
#include "model/MemberLoadTypes.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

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

// The walk runs the reduction the analysis and the node weights both load a
// member with (MemberLoadRecordPieces), for every type of the table: the
// pieces and the end forces they put on a clamped member are the same whether
// the row gives its positions as ratios or as lengths, and a type the analysis
// loads (all but temperature and the floor shares) gives a load at all.
TEST(MemberLoadTypes, APositionGivenAsARatioIsTheSameLoadAsItsLength) {
  const model::PieceAxes axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int type = 0; type < static_cast<int>(model::MemberLoadTypes.size()); ++type) {
    const model::MemberLoadType& kind = model::MemberLoadTypes[static_cast<std::size_t>(type)];
    SCOPED_TRACE(std::to_string(type) + " " + kind.name);
    std::array<double, 7> ratios{0, 0.3, 0.2, 0.25, 0.125, 0.35, 0.375}, lengths = ratios;
    for (std::size_t k = 1; k <= 6; ++k)
      if (kind.position[k]) lengths[k] = ratios[k] * kL;
    std::vector<model::LoadPiece> byRatio, byLength;
    ASSERT_TRUE(model::MemberLoadRecordPieces(Row(type, 1, ratios), kL, axes, 2.0, &vb::Val, byRatio));
    ASSERT_TRUE(model::MemberLoadRecordPieces(Row(type, 0, lengths), kL, axes, 2.0, &vb::Val, byLength));
    EXPECT_EQ(!byRatio.empty(), kind.analysed && type != model::MemberLoadTemperature);
    ASSERT_EQ(byRatio.size(), byLength.size());
    for (std::size_t i = 0; i < byRatio.size(); ++i) {
      const model::LoadPiece &a = byRatio[i], &b = byLength[i];
      EXPECT_EQ(a.kind, b.kind);
      EXPECT_DOUBLE_EQ(a.x1, b.x1);
      EXPECT_DOUBLE_EQ(a.x2, b.x2);
      for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(a.v1[c], b.v1[c]);
        EXPECT_DOUBLE_EQ(a.v2[c], b.v2[c]);
      }
    }
    const std::array<double, 6> endsByRatio = model::PieceEndForces(byRatio, kL),
                                endsByLength = model::PieceEndForces(byLength, kL);
    for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(endsByRatio[c], endsByLength[c], 1e-12);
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
