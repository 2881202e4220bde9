// Conversion of the member loads of formats 5.00 and 6.00 to the current
// layout, by old load type, in unit systems per metre and per centimetre.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/LoadTables.h"
#include "model/ReaderV5.h"
#include "platform/Error.h"
#include "platform/vb/Vb.h"

namespace zelk::model {
namespace {

using Texts = std::array<const char*, 6>;

MemberLoadRecord OldRow(int16_t type, const Texts& p) {
  MemberLoadRecord r;
  r.LoadDef = 2;
  r.MemberNo = 7;
  r.LengthBasis = 1;
  r.LoadType = type;
  r.LoadDirection = 3;
  r.FactorText = vb::FixedWidth("1.5", 12);
  for (std::size_t k = 1; k <= 6; ++k) r.MemberLoadPText[k] = vb::FixedWidth(p[k - 1], 12);
  return r;
}

Texts Trimmed(const MemberLoadRecord& r) {
  static std::array<std::string, 6> keep;
  Texts t{};
  for (std::size_t k = 1; k <= 6; ++k) {
    keep[k - 1] = vb::Trim(r.MemberLoadPText[k]);
    t[k - 1] = keep[k - 1].c_str();
  }
  return t;
}

void ExpectTexts(const MemberLoadRecord& r, const Texts& expected) {
  const Texts got = Trimmed(r);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_STREQ(got[k], expected[k]) << "P" << k + 1;
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_EQ(vb::Len(r.MemberLoadPText[k]), 12) << "P" << k;
}

struct Case {
  int16_t type;
  int unitSystem;
  Texts in;
  double unitLoadValue;
  Texts out;
};

TEST(OldMemberLoads, EachOldTypeConvertsAsTheTableSays) {
  const Case cases[] = {
      // 0 and 2: the sign goes to the unit-load value, the magnitude to P1
      // (per centimetre: divided by 100).
      {0, 1, {"-2.5", "3", "", "", "", ""}, -1.0, {"2.5", "3", "", "", "", ""}},
      {0, 5, {"-2.5", "", "", "", "", ""}, -1.0, {".025", "", "", "", "", ""}},
      {2, 8, {"250", "1", "2", "", "", ""}, 1.0, {"2.5", "1", "2", "", "", ""}},
      {2, 12, {"0", "", "", "", "", ""}, 0.0, {"0", "", "", "", "", ""}},
      {2, 3, {"4", "", "", "", "", ""}, 1.0, {"4", "", "", "", "", ""}},
      // 1 and 10: trapezoid halves with unit factors; the second half (old
      // P5 not 0) becomes a second row.
      {1, 1, {"1", "2", "3", "4", "", "6"}, 1.0, {"1", "1.0", "2", "3", "1.0", "4"}},
      {10, 5, {"1", "2", "3", "4", "0", "6"}, 1.0, {"1", "1.0", "2", "3", "1.0", "4"}},
      // 3: per centimetre P1 and P2 divided by 100.
      {3, 1, {"150", "250", "7", "", "", ""}, 1.0, {"150", "250", "7", "", "", ""}},
      {3, 8, {"150", "-250", "7", "", "", ""}, 1.0, {"1.5", "-2.5", "7", "", "", ""}},
      // 4: P1 is the unit-load value; P1 and P2 emptied.
      {4, 1, {" 12.5 ", "9", "3", "4", "5", "6"}, 12.5, {"", "", "3", "4", "5", "6"}},
      {4, 12, {"12.5", "9", "3", "", "", ""}, 0.00125, {"", "", "3", "", "", ""}},
      // 5 to 8: P1 the unit-load value, P2 moves to P1.
      {5, 1, {"0.3", "4", "5", "", "", ""}, 0.3, {"4", "", "5", "", "", ""}},
      {6, 8, {"0.3", "4", "", "", "", ""}, 0.00003, {"4", "", "", "", "", ""}},
      {7, 5, {"-2", "1", "", "", "", "9"}, -0.0002, {"1", "", "", "", "", "9"}},
      {8, 2, {"1E2", "1", "", "", "", ""}, 100.0, {"1", "", "", "", "", ""}},
      // 9 unchanged; 11 trapezoid with unit factors; 12 unit value 1.
      {9, 5, {"1", "2", "3", "4", "5", "6"}, 0.0, {"1", "2", "3", "4", "5", "6"}},
      {11, 1, {"1", "2", "3", "4", "5", "6"}, 1.0, {"1", "1.0", "3", "2", "1.0", "4"}},
      {12, 12, {"1", "2", "3", "4", "5", "6"}, 1.0, {"1", "2", "3", "4", "5", "6"}},
      // Outside 0..12: as read.
      {13, 5, {"-1", "2", "", "", "", ""}, 0.0, {"-1", "2", "", "", "", ""}},
      {-1, 1, {"-1", "2", "", "", "", ""}, 0.0, {"-1", "2", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", unit system " << c.unitSystem);
    MemberLoadRecord row = OldRow(c.type, c.in);
    MemberLoadRecord second;
    const bool split = OldMemberLoadConvert(row, c.unitSystem, second);
    EXPECT_FALSE(split);
    EXPECT_DOUBLE_EQ(row.UnitLoadValue, c.unitLoadValue);
    ExpectTexts(row, c.out);
    // The old type and the other fields stay.
    EXPECT_EQ(row.LoadType, c.type);
    EXPECT_EQ(row.LoadDirection, 3);
    EXPECT_EQ(row.MemberNo, 7);
    EXPECT_EQ(vb::Trim(row.FactorText), "1.5");
  }
}

// Numbers written back keep the plain form with a sign place.
TEST(OldMemberLoads, NumbersWrittenBackHaveASignPlace) {
  MemberLoadRecord row = OldRow(0, {"-2.5", "", "", "", "", ""});
  MemberLoadRecord second;
  OldMemberLoadConvert(row, 5, second);
  EXPECT_EQ(row.MemberLoadPText[1], vb::FixedWidth(" .025", 12));
}

TEST(OldMemberLoads, TrapezoidWithASecondHalfGivesASecondRowOfTheSameLoad) {
  MemberLoadRecord row = OldRow(1, {"1", "2", "3", "4", "5", "6"});
  MemberLoadRecord second;
  ASSERT_TRUE(OldMemberLoadConvert(row, 1, second));
  ExpectTexts(second, {"5", "1.0", "6", "", "", ""});
  EXPECT_DOUBLE_EQ(second.UnitLoadValue, 1.0);
  EXPECT_EQ(second.LoadDef, 2);
  EXPECT_EQ(second.MemberNo, 7);
  EXPECT_EQ(second.LengthBasis, 1);
  EXPECT_EQ(second.LoadType, 1);
  EXPECT_EQ(second.LoadDirection, 3);
  EXPECT_EQ(vb::Trim(second.FactorText), "1.5");
  EXPECT_EQ(vb::Trim(second.UnitLoadSymbol), "");
  EXPECT_EQ(vb::Trim(second.MemberLoadExtraText[1]), "");
  EXPECT_EQ(vb::Trim(second.MemberLoadExtraText[2]), "");
}

TEST(OldMemberLoads, AUnitLoadTypeWhoseP1IsNoNumberFails) {
  for (int16_t type : {4, 5, 6, 7, 8}) {
    for (const char* p1 : {"", "abc", "12abc"}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " P1 \"" << p1 << "\"");
      MemberLoadRecord row = OldRow(type, {p1, "1", "", "", "", ""});
      MemberLoadRecord second;
      EXPECT_THROW(OldMemberLoadConvert(row, 1, second), platform::PlatformError);
    }
  }
}

TEST(OldMemberLoads, PerCentimetreSystemsAreFiveEightAndTwelve) {
  for (int u = 1; u <= 12; ++u) EXPECT_EQ(PerCentimetreUnitSystem(u), u == 5 || u == 8 || u == 12) << u;
}

}  // namespace
}  // namespace zelk::model
