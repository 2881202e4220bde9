// The truss, wall, distributed spring and stress-point tables: rebuilt from
// the grid, number maps without stale entries, the member tier grown, and
// the members' stress-point totals recounted.
#include <gtest/gtest.h>

#include <string>

#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;

// Adds a bulk fill to the shared table fixture. It writes cells straight into the grid, so counts
// in the thousands can be reached without the per-key limits that typing is subject to.
class ElementTableTest : public DataTableTest {
 protected:
  // Writes `count` rows numbered 1.. into column 0 (and `fill` into column 1), as a paste does.
  static void RowsPasted(FrmDataTable& d, int32_t count, const char* fill = "1") {
    // Row 0 is the heading, so 3001 data rows need a grid of 3002.
    d.msgTable.SetRows(count + 1);
    for (int32_t r = 1; r <= count; ++r) {
      d.msgTable.SetTextMatrix(r, 0, std::to_string(r));
      d.msgTable.SetTextMatrix(r, 1, fill);
    }
  }
};

// ---------------------------------------------------------------- kinds 13, 14

TEST_F(ElementTableTest, TrussesAreRebuiltAndRenumberedWithoutStaleMapEntries) {
  testsupport::FrameFixtureBuild();
  // Kept to show that the rebuild finds the same section for truss 1 again after its number has
  // changed.
  const int32_t t1 = TrussTable[1].SectionRow;
  const int32_t number = TrussTable[1].TrussNo;
  // The leading blanks are there to be lost: the grid shows "0.5", and the store writes that
  // trimmed text back padded to 12 characters.
  TrussTable[1].DrawIText = vb::FixedWidth("  0.5", 12);
  Play(13, [&](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "トラスデータ");
    EXPECT_EQ(d.msgTable.Cols(), 10);
    EXPECT_EQ(forms::GridRowLimit, 18001 - 13 - 1 + 1);
    EXPECT_EQ(Cell(d, 1, 3), "T1");
    EXPECT_EQ(Cell(d, 1, 5), "0.5");
    // Truss 1 moves to the next number. Its former number must then map to 0, which stands for no
    // truss, and not go on pointing at row 1.
    TypeInto(d, 1, 0, std::to_string(number + 1));
    TypeInto(d, 2, 0, "２０");
    TypeInto(d, 2, 1, "1");
    TypeInto(d, 2, 2, "6");
    // The blanks before the name must not hinder the section lookup: the name is stored as "G1"
    // and resolves to section row 2.
    TypeInto(d, 2, 3, "  G1");
    TypeInto(d, 2, 4, "1");
    TypeInto(d, 2, 7, "ＳＧ");
    // A row without a number is refused naming it, and dropped once emptied.
    TypeInto(d, 3, 3, "X1");
    // The refusal leaves the dialog open. The row has to be emptied afterwards, or the OK that
    // ends Play would be refused as well.
    KeylessRowRefused(d, 3, 0, KeylessRowMessage(3, "部材番号"));
    RowCleared(d, 3);
  });
  ASSERT_EQ(ModelHeader.TrussCount, 2);
  EXPECT_EQ(TrussIndexByNumber[static_cast<std::size_t>(number)], 0);
  EXPECT_EQ(TrussIndexByNumber[static_cast<std::size_t>(number + 1)], 1);
  EXPECT_EQ(TrussIndexByNumber[20], 2);
  EXPECT_EQ(TrussTable[1].SectionRow, t1);
  EXPECT_EQ(TrussTable[1].DrawIText, vb::FixedWidth("0.5", 12));
  EXPECT_EQ(TrussTable[2].SectionName, vb::FixedWidth("G1", 7));
  EXPECT_EQ(TrussTable[2].SectionRow, 2);
  EXPECT_EQ(TrussTable[2].TensionOnly, 1);
  EXPECT_EQ(TrussTable[2].NodeJ, 6);
  EXPECT_EQ(TrussTable[2].TrussDesignSymbol, "SG");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(ElementTableTest, TrussAndWallNumbersAreRefusedTwiceOrOutsideTheRange) {
  const struct {
    int32_t kind;
    const char* second;
    std::string message;
  } cases[] = {
      {13, "5", "トラス番号 5 は既に使われています。"},
      {14, "5", "壁エレメント番号 5 は既に使われています。"},
      {13, "-5", NumberRangeMessage},  // the data file's reader takes no negative number
      {14, "100001", NumberRangeMessage},
  };
  // Row 1 takes number 5 and row 2 stays empty, so the second number in row 3 is reached across a
  // gap and the cursor must land on row 3, not on the second filled row.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.second);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play(c.kind, [&](FrmDataTable& d) {
      TypeInto(d, 1, 0, "5");
      d.msgTable.SetTextMatrix(3, 0, c.second);
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Row(), 3);
      d.cmdCansel.UserClick();
    }, false);
    // Row 1 was valid on its own. A count of 0 shows that the numbers are checked before the first
    // row is written.
    EXPECT_EQ(ModelHeader.TrussCount + ModelHeader.WallCount, 0);
  }
}

TEST_F(ElementTableTest, ThreeThousandAndOneTrussesGrowTheTierKeepingMembersAndWalls) {
  testsupport::FrameFixtureBuild();
  // The test rests on this starting capacity: with 3000 places, the 3001st truss is the first that
  // needs growth.
  ASSERT_EQ(MemberCapacity, 3000);
  Play(13, [](FrmDataTable& d) {
    RowsPasted(d, 3001);
    // RowsPasted has put node 1 in column 1; this puts node 2 in column 2, so each truss has two
    // existing ends and is not refused for a missing node.
    for (int32_t r = 1; r <= 3001; ++r) d.msgTable.SetTextMatrix(r, 2, "2");
  });
  EXPECT_EQ(ModelHeader.TrussCount, 3001);
  EXPECT_EQ(MemberCapacity, 6000);
  EXPECT_EQ(TrussTable[3001].TrussNo, 3001);
  // Members and walls share the capacity that has just grown, so their contents must have been
  // carried over: 13 members, the first still starting at node 1, and one wall.
  EXPECT_EQ(testsupport::MemberNumbers().size(), 13u);
  EXPECT_EQ(MemberNodeI[1], 1);
  EXPECT_EQ(ModelHeader.WallCount, 1);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(ElementTableTest, WallsKeepTheirCornersAndTheirSectionLink) {
  testsupport::FrameFixtureBuild();
  Play(14, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "壁エレメントデータ");
    EXPECT_EQ(d.msgTable.Cols(), 11);
    EXPECT_EQ(Cell(d, 0, 2), "\r右下");
    TypeInto(d, 1, 6, "1");
    TypeInto(d, 1, 7, "Ｇ１");
    TypeInto(d, 2, 0, "8");
    // Columns 1 to 3 receive nodes 9, 10 and 11; with 12 in column 4 the second wall has four
    // corners of its own.
    for (int c = 1; c <= 3; ++c) TypeInto(d, 2, c, std::to_string(c + 8));
    TypeInto(d, 2, 4, "12");
  });
  ASSERT_EQ(ModelHeader.WallCount, 2);
  EXPECT_EQ(WallTable[1].WallNode[4], 8);
  EXPECT_EQ(WallTable[1].WallMethod, 1);
  EXPECT_EQ(WallTable[1].WallPText[1], vb::FixedWidth("G1", 12));
  EXPECT_EQ(WallTable[1].SectionRow, 2);
  EXPECT_EQ(WallTable[2].WallNode[4], 12);
  // The map leads from the wall's number to its table row: number 8 stands in row 2.
  EXPECT_EQ(WallIndexByNumber[8], 2);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// ---------------------------------------------------------------- kinds 15, 16

TEST_F(ElementTableTest, SpringsAreStoredHalfWidthAndGrowTheTier) {
  Play(15, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "部材分布バネデータ");
    EXPECT_EQ(d.Surface().Items().size(), 2u);
    TypeInto(d, 1, 0, "3");
    TypeInto(d, 1, 1, "1");
    TypeInto(d, 1, 2, "１．５");
  });
  ASSERT_EQ(ModelHeader.DistributedSpringCount, 1);
  EXPECT_EQ(DistributedSpringTable[1].DistSpringMethod, 1);
  EXPECT_EQ(DistributedSpringTable[1].KxText, vb::FixedWidth("1.5", 12));

  // The springs have no capacity of their own to grow: 3001 of them raise MemberCapacity from 3000
  // to 6000. The paste also overwrites the spring stored above, so the count is 3001 and not 3002.
  Play(15, [](FrmDataTable& d) { RowsPasted(d, 3001); });
  EXPECT_EQ(ModelHeader.DistributedSpringCount, 3001);
  EXPECT_EQ(MemberCapacity, 6000);
  EXPECT_EQ(DistributedSpringTable[3001].MemberNo, 3001);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(ElementTableTest, StressPointsRecountEveryMembersTotal) {
  for (int32_t m = 1; m <= 4; ++m) testsupport::MemberAdd(m, 1, 2);
  // Member 4 gets no row in the grid. Its leftover 9 must still become 0, so the recount has to
  // reset the totals before it adds anything up.
  MemberGeometryTable[4].StressPointTotal = 9;
  testsupport::StressPointAdd(1);
  ModelHeader.StressPoint2Count = 1;
  StressPoint2Table[1].MemberNo = 1;
  StressPoint2Table[2].MemberNo = 2;  // a derived row left past the count
  Play(16, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "骨組部材の応力計算点データ");
    EXPECT_EQ(Cell(d, 0, 2), "P 1");
    EXPECT_EQ(d.Surface().Items().size(), 3u);
    d.msgTable.SetRows(8);
    // The columns are member, method, then values. Method 0 takes a division count n and sets the
    // total to n - 1, so 4 gives 3; methods 1 and 2 add one for each filled position. Row order
    // matters: member 2 reaches 2 + 2 = 4 and is then set to 2 - 1 = 1.
    const char* rows[][5] = {
        {"1", "0", "4", "", ""},     // member 1: 3 inner points
        {"2", "1", "1", "2", ""},    // member 2: 2 ...
        {"2", "2", "0.5", "", "1"},  // ... + 2 = 4
        {"3", "0", "", "", ""},      // an empty division count: 0
        {"2", "0", "2", "", ""},     // member 2 replaced by 1
        {"99", "1", "1", "", ""},    // no such member: counts nothing
        {"3", "2", "", "", ""},      // no position: 0
    };
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) d.msgTable.SetTextMatrix(r + 1, c, rows[r][c]);
  });
  ASSERT_EQ(ModelHeader.StressPointCount, 7);
  EXPECT_EQ(MemberGeometryTable[1].StressPointTotal, 3);
  EXPECT_EQ(MemberGeometryTable[2].StressPointTotal, 1);
  // An empty division count gives 0 and not 0 - 1 = -1.
  EXPECT_EQ(MemberGeometryTable[3].StressPointTotal, 0);
  EXPECT_EQ(MemberGeometryTable[4].StressPointTotal, 0);
  EXPECT_EQ(StressPointTable[6].MemberNo, 99);
  // Storing the stress points discards the rows derived from them, including the one beyond the
  // old count, so none survives to be taken for current.
  EXPECT_EQ(ModelHeader.StressPoint2Count, 0);
  EXPECT_EQ(StressPoint2Table[1].MemberNo, 0);
  EXPECT_EQ(StressPoint2Table[2].MemberNo, 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(ElementTableTest, MemberTwoWithThreeMethodOneRowsCountsFiveThenOneAfterAMethodZeroRow) {
  for (int32_t m = 1; m <= 2; ++m) testsupport::MemberAdd(m, 1, 2);
  Play(16, [](FrmDataTable& d) {
    // The filled positions are 2 in the first row and 3 in the second, and method 1 adds them up
    // to 5.
    const char* rows[][6] = {{"2", "1", "1", "2", "", ""}, {"2", "1", "1", "2", "3", ""}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 6; ++c) d.msgTable.SetTextMatrix(r + 1, c, rows[r][c]);
  });
  EXPECT_EQ(MemberGeometryTable[2].StressPointTotal, 5);
  // The reopened grid already holds the two stored rows, so the method 0 row goes into row 3.
  // Coming last, it replaces the 5 with 2 - 1 = 1.
  Play(16, [](FrmDataTable& d) {
    d.msgTable.SetTextMatrix(3, 0, "2");
    d.msgTable.SetTextMatrix(3, 1, "0");
    d.msgTable.SetTextMatrix(3, 2, "2");
  });
  EXPECT_EQ(MemberGeometryTable[2].StressPointTotal, 1);
}

// ---------------------------------------------------------------- round trip

TEST_F(ElementTableTest, UneditedPropertyAndElementTablesStoreTheSameFile) {
  testsupport::FrameFixtureBuild();
  testsupport::SpringAdd(3);
  testsupport::StressPointAdd(4);
  ModelHeader.MaterialCount = 1;
  MaterialTable[1].MaterialNo = 1;
  // Text in exponent form has to come back as it was written; a table that reformatted numbers
  // would change the saved file.
  MaterialTable[1].YoungText = vb::FixedWidth("2.05E4", 12);
  MaterialTable[1].MaterialName = vb::FixedWidth("鋼材", 20);
  ModelHeader.RigidZoneCount = 1;
  RigidZoneTable[1].TypeNo = 4;
  RigidZoneTable[1].LambdaYiText = vb::FixedWidth("0.3", 12);
  ModelHeader.EndSpringCount = 1;
  EndSpringTable[1].TypeNo = 2;
  EndSpringTable[1].KthetaText = vb::FixedWidth("1000", 12);
  // Taken once, before the loop, so a small change made by one table is not absorbed into the
  // reference for the next.
  const std::string before = FileText();
  for (int32_t kind : {8, 9, 10, 11, 12, 13, 14, 15, 16}) {
    SCOPED_TRACE(kind);
    Play(kind, [](FrmDataTable&) {});
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
  }
}

}  // namespace
}  // namespace zelk::tables
