// The frame member table: existing members changed in place, members added
// below the last one, renumbering and reuse of numbers refused.
#include <gtest/gtest.h>

#include <string>

#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "platform/vb/Vb.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;

// Drives the member grid, opened by Play as table 12, the way a user would and then checks the
// model arrays it writes. Cells are filled by typing or set directly, and the checks after Play
// read the stored members, their end pins, section links and number index. The model is shared
// global state, so each test first adds the nodes, sections or members its rows refer to.
class MemberTableTest : public DataTableTest {};

TEST_F(MemberTableTest, AddedMembersFollowTheLastInGridOrder) {
  for (int node = 1; node <= 4; ++node) testsupport::NodeAdd(node, node, 0, 0);
  const int32_t c1 = testsupport::SectionAdd("C1", 1, 1);
  SectionDerivedSet(SectionTable[static_cast<std::size_t>(c1)]);  // as a read row
  Play(12, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "骨組部材データ");
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(d.msgTable.Cols(), 31);
    EXPECT_EQ(d.msgTable.FixedCols(), 1);
    EXPECT_EQ(d.msgTable.Col(), 1);
    EXPECT_EQ(forms::GridRowLimit, 18000);  // 17999 members and the title row
    EXPECT_FALSE(d.mnuEditItem[5].Enabled());
    EXPECT_TRUE(d.mnuEditItem[6].Enabled());
    EXPECT_EQ(d.Surface().Items()[0].text, "  この表では部材の削除、部材番号の変更");
    TypeInto(d, 1, 1, "5");
    EXPECT_EQ(Cell(d, 1, 0), "5");  // leaving column 1 copies it into the row header
    TypeInto(d, 1, 2, "1");
    // Full-width input: this digit must be stored as node 2, and the section and symbol typed
    // below must come back as C1 and SG1.
    TypeInto(d, 1, 3, "２");
    TypeInto(d, 1, 5, "1");  // Iy pinned
    TypeInto(d, 1, 10, "Ｃ１");
    TypeInto(d, 1, 18, "ＳＧ１");
    TypeInto(d, 1, 19, "SG2");
    // Row 2 stays blank, so grid row and member index part here: grid row 3 becomes member 2, with
    // no gap in the table.
    TypeInto(d, 3, 1, "9");
    TypeInto(d, 3, 2, "3");
    TypeInto(d, 3, 3, "4");
    TypeInto(d, 3, 10, "X9");  // no such section
  });
  ASSERT_EQ(ModelHeader.FrameMemberCount, 2);
  EXPECT_EQ(testsupport::MemberNumbers(), (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(MemberNodeJ[1], 2);
  EXPECT_EQ(FrameMemberTable[1].SectionName, vb::FixedWidth("C1", 7));
  EXPECT_EQ(FrameMemberTable[1].SectionRow, c1);
  EXPECT_EQ(FrameMemberTable[1].EndCode[2], 1);
  EXPECT_EQ(MemberPinI[1], 1);
  EXPECT_EQ(MemberPinJ[1], 0);
  EXPECT_EQ(FrameMemberTable[1].DesignSymbolI(), "SG1");
  EXPECT_EQ(FrameMemberTable[1].DesignSymbolJ(), "SG2");
  // An unknown section name does not block the member: it is stored with section row 0. Both its
  // pins read 1 although no end code was typed for it.
  EXPECT_EQ(FrameMemberTable[2].SectionRow, 0);
  EXPECT_EQ(MemberPinI[2], 1);
  EXPECT_EQ(MemberPinJ[2], 1);
  EXPECT_EQ(MemberIndexByNumber[9], 2);
  EXPECT_EQ(MaxMemberNumber, 9);
  EXPECT_EQ(ModelHeader.SectionCount, 1);  // the member store makes no section
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Reopened: the rows as stored; the pin cleared again.
  Play(12, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 0), "5");
    EXPECT_EQ(Cell(d, 1, 1), "5");
    EXPECT_EQ(Cell(d, 1, 5), "1");
    EXPECT_EQ(Cell(d, 1, 18), "SG1");
    TypeInto(d, 1, 5, "0");
    // Numbers are compared by value, not by text, so this does not count as renumbering and the
    // stored numbers stay 5 and 9.
    TypeInto(d, 2, 1, "９");  // the same number in full-width digits
  });
  EXPECT_EQ(MemberPinI[1], 0);
  EXPECT_EQ(testsupport::MemberNumbers(), (std::vector<int32_t>{5, 9}));
}

TEST_F(MemberTableTest, RenumberingReuseAndRangeAreRefusedWithTheDialogOpen) {
  testsupport::FrameFixtureBuild();
  // Each case puts one bad cell into the grid. "Added twice" relies on the 40 that the setup below
  // places in row 14; the other row 14 number cases replace that 40.
  const struct {
    const char* name;
    int row, col;
    const char* text;
    std::string message;
  } cases[] = {
      {"changed number", 12, 1, "13", "この表では骨組部材の削除、部材番号の変更はできません。"},
      {"cleared row", 3, 1, "", "この表では骨組部材の削除、部材番号の変更はできません。"},
      {"added number in use", 14, 1, "9", "部材番号 9 は既に使われています。"},
      {"added twice", 15, 1, "40", "部材番号 40 は既に使われています。"},
      {"out of range", 14, 1, "100001", NumberRangeMessage},
      {"negative", 14, 1, "-20", NumberRangeMessage},
      {"node too large", 14, 2, "99999999999",
       "表の 14 行目 2 列目の「99999999999」は大きすぎます。この欄の整数は-2147483648から2147483647までです。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PastedCellRefused(
        12,
        [](FrmDataTable& d) {
          // A valid edit to an existing member, so each refusal happens with a good change also
          // pending.
          TypeInto(d, 1, 2, "7");
          // Row 14 is a complete new member, number 40 from node 1 to node 2, leaving the case's
          // own cell as the only fault.
          d.msgTable.SetTextMatrix(14, 1, "40");
          d.msgTable.SetTextMatrix(14, 2, "1");
          d.msgTable.SetTextMatrix(14, 3, "2");
        },
        c.row, c.col, c.text, c.message);
  }
}

TEST_F(MemberTableTest, MemberThreeThousandAndOneGrowsTheTierAndTheLastIsRefused) {
  // Node 7 is used by the added member alone, so its J node can be told from the 2 held by the
  // older rows after the arrays grow.
  for (int32_t node : {1, 2, 7}) testsupport::NodeAdd(node, node, 0, 0);
  for (int32_t m = 1; m <= 3000; ++m) testsupport::MemberAdd(m, 1, 2);
  // The tier is exactly full, so one more member must raise the capacity to 6000.
  ASSERT_EQ(MemberCapacity, 3000);
  Play(12, [](FrmDataTable& d) {
    EXPECT_EQ(d.msgTable.Rows(), 3001);
    // The 3001 grid rows are the title and 3000 members; row 3001 exists only after rows are
    // added.
    d.Editor.mnuEditItem_Click(forms::GridAddRows);
    TypeInto(d, 3001, 1, "3001");
    TypeInto(d, 3001, 2, "1");
    TypeInto(d, 3001, 3, "7");
  });
  EXPECT_EQ(ModelHeader.FrameMemberCount, 3001);
  EXPECT_EQ(MemberCapacity, 6000);
  EXPECT_EQ(MemberNodeJ[3001], 7);
  // The last old row must keep its data through the growth.
  EXPECT_EQ(MemberNodeJ[3000], 2);
  EXPECT_EQ(MemberIndexByNumber[3001], 3001);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  for (int32_t m = 3002; m <= 17999; ++m) testsupport::MemberAdd(m, 1, 2);
  // Must be registered before Play, since the message appears while the form is open.
  hooks_.ExpectMsgBox(CapacityMessage(CapacityKind::FrameMember), platform::vbOK);
  Play(12, [](FrmDataTable& d) {
    // Member 18000 needs a grid row beyond GridRowLimit, so the row count is set directly.
    d.msgTable.SetRows(d.msgTable.Rows() + 1);
    d.msgTable.SetTextMatrix(18000, 1, "18000");
    // This lambda presses OK itself: the refusal leaves the form open, and cancelling then closes
    // it with the count still 17999.
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 17999);
}

}  // namespace
}  // namespace zelk::tables
