// The section table: rows stored as the reader derives them, members,
// trusses and walls linked again by symbol, reserved symbols refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "tables/DataTableFixture.h"
#include "view/draw/ViewSettings.h"

namespace zelk::tables {
namespace {

using namespace model;

class SectionTableTest : public DataTableTest {
 protected:
  static int32_t RowOf(const std::string& symbol) {
    for (int32_t r = 1; r <= ModelHeader.SectionCount; ++r)
      if (vb::Trim(SectionTable[static_cast<std::size_t>(r)].Symbol) == symbol) return r;
    return 0;
  }
};

TEST_F(SectionTableTest, AnEmptyTableOpensWithItsFootnoteAndStoresNarrowedSymbols) {
  view::DisplayItems.MemberCategoryName = {"柱", "大梁", "小梁", "ブレス"};
  Play(9, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "断面性能（剛性）データ");
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(d.msgTable.Cols(), 24);
    EXPECT_EQ(d.msgTable.FixedCols(), 1);
    EXPECT_EQ(d.msgTable.Col(), 1);
    EXPECT_EQ(forms::GridRowLimit, 18001);
    EXPECT_TRUE(d.cmdDB.Visible());
    EXPECT_EQ(d.Height(), 6800.0f);
    // Five lines, the second empty.
    EXPECT_EQ(d.Surface().Items().size(), 4u);
    EXPECT_EQ(d.Surface().Items().front().text,
              "          種別  1=柱 2=大梁 3=小梁 4=ブレス 5=トラス 6=壁エレメント");
    EXPECT_EQ(d.Surface().Items().back().text, "                5=Ｉ形鋼  6=Ｈ形鋼  7=溝形鋼  8=Ｌ形鋼");
    EXPECT_EQ(d.Surface().Items()[0].colour, 0xFF0000);
    TypeInto(d, 1, 1, "Ｇ１");
    EXPECT_EQ(Cell(d, 1, 0), "Ｇ１");  // leaving column 1 copies it into the row header
    TypeInto(d, 1, 2, "1");
    TypeInto(d, 1, 3, "2");
    TypeInto(d, 1, 4, "1");
    TypeInto(d, 1, 5, "300");
    TypeInto(d, 1, 19, "12.5");
    TypeInto(d, 1, 20, "");
    TypeInto(d, 1, 23, "ＲＣ梁");
    // A value without a symbol is refused naming its row, until emptied.
    TypeInto(d, 2, 5, "999");
    KeylessRowRefused(d, 2, 1, KeylessRowMessage(2, "断面記号"));
    TypeInto(d, 2, 5, "");
  });
  ASSERT_EQ(ModelHeader.SectionCount, 1);
  const SectionRecord& c = SectionTable[1];
  EXPECT_EQ(c.Symbol, vb::FixedWidth("G1", 7));
  EXPECT_EQ(c.Kind, 2);
  EXPECT_EQ(SectionKind[1], 2);
  EXPECT_EQ(c.P1Text, vb::FixedWidth("300", 12));
  EXPECT_EQ(c.DrawDim[1], 12.5f);
  EXPECT_EQ(c.DrawDim[2], 0.0f);
  EXPECT_EQ(c.SectionAuxValue[1], 1.0f);
  EXPECT_EQ(c.Comment, vb::FixedWidth("ＲＣ梁", 30));
}

TEST_F(SectionTableTest, ReservedSymbolsAreRefusedWithTheDialogOpen) {
  const std::string tail = "は予約語で断面記号としては使えません。別の記号に変更してください。";
  for (const char* typed : {"stop", "ＳＴＯＰ", " Node"}) {
    SCOPED_TRACE(typed);
    hooks_.ExpectMsgBox(vb::UCase(vb::Trim(vb::Narrow(typed))) + tail, platform::vbOK);
    Play(9, [&](FrmDataTable& d) {
      TypeInto(d, 1, 1, "C1");
      d.msgTable.SetTextMatrix(3, 1, typed);  // pasted: the row header keeps nothing
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Row(), 3);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(ModelHeader.SectionCount, 0);
  }
}

TEST_F(SectionTableTest, MembersAndTrussesFollowTheirSymbolsAndMissingOnesComeBackAtTheEnd) {
  testsupport::FrameFixtureBuild();
  TrussTable[1].SectionName = vb::FixedWidth("0", 7);
  WallTable[1].WallMethod = 1;
  WallTable[1].WallPText[1] = vb::FixedWidth("G1", 12);
  // Symbols that elements name and the table no longer holds are asked
  // about at ＯＫ, naming the elements.
  hooks_.ExpectMsgBox(
      "断面記号 0, C1 は表にありませんが、部材 1, 部材 2, 部材 3, 部材 4, 部材 5, 部材 6, 部材 7, 部材 8, トラス 51 "
      "が使っています。このまま更新しますか？",
      platform::vbOK, platform::vbOKCancel);
  Play(9, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 0), "C1");
    EXPECT_EQ(Cell(d, 1, 1), "C1");
    EXPECT_EQ(Cell(d, 1, 3), "1");
    // C1 leaves the table; G1 moves up to row 1.
    d.msgTable.UserMoveTo(1, 1);
    d.Editor.mnuEditItem_Click(forms::GridDeleteRow);
  });
  // G1, B8, T1, then C1 for the columns (class 8, no properties), then 9999 for the truss.
  ASSERT_EQ(ModelHeader.SectionCount, 5);
  EXPECT_EQ(RowOf("G1"), 1);
  EXPECT_EQ(RowOf("C1"), 4);
  EXPECT_EQ(SectionTable[4].Kind, SectionKindUnclassified);
  EXPECT_EQ(SectionKind[4], SectionKindUnclassified);
  EXPECT_EQ(SectionTable[4].P1Text, Blank(12));
  EXPECT_EQ(RowOf("9999"), 5);
  EXPECT_EQ(TrussTable[1].SectionRow, 5);
  EXPECT_EQ(FrameMemberTable[1].SectionRow, 4);
  EXPECT_EQ(MemberPinI[1], 1);  // a section made for a name has no stiffness
  EXPECT_EQ(MemberPinJ[1], 1);
  EXPECT_EQ(FrameMemberTable[10].SectionRow, 1);
  EXPECT_EQ(MemberPinI[10], 0);
  EXPECT_EQ(WallTable[1].SectionRow, 1);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// A symbol renamed in the table leaves its members on the old one: asked at
// ＯＫ; Cancel keeps the table open and the model as it was.
TEST_F(SectionTableTest, ARenamedSymbolThatMembersNameIsAskedAboutAndCancelKeepsTheTable) {
  testsupport::FrameFixtureBuild();
  const std::string before = FileText();
  hooks_.ExpectMsgBox(
      "断面記号 B8 は表にありませんが、部材 13 が使っています。このまま更新しますか？",
      platform::vbCancel, platform::vbOKCancel);
  Play(9, [](FrmDataTable& d) {
    TypeInto(d, 3, 1, "B9");
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(FileText(), before);
}

TEST_F(SectionTableTest, AShapeZeroSectionWithoutStiffnessKeepsItsMembersPinned) {
  testsupport::FrameFixtureBuild();
  Play(9, [](FrmDataTable& d) {
    // G1 typed directly: A only, no Ix, Iy, Iz. C1 directly with stiffness.
    TypeInto(d, 2, 4, "0");
    TypeInto(d, 2, 5, "100");
    for (int c : {6, 7, 8}) TypeInto(d, 2, c, "0");
    TypeInto(d, 1, 4, "0");
    for (int c : {5, 6, 7, 8}) TypeInto(d, 1, c, "5");
  });
  const int32_t g1 = RowOf("G1");
  EXPECT_EQ(SectionTable[static_cast<std::size_t>(g1)].SectionAuxValue[1], 100.0f);
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) {
    SCOPED_TRACE(r);
    const bool girder = FrameMemberTable[static_cast<std::size_t>(r)].SectionRow == g1;
    const int32_t pinned = girder || FrameMemberTable[static_cast<std::size_t>(r)].EndCode[1] == EndCodePin;
    EXPECT_EQ(MemberPinI[static_cast<std::size_t>(r)], pinned);
    EXPECT_EQ(MemberPinJ[static_cast<std::size_t>(r)], girder ? 1 : 0);
  }
  // A class typed as 0 stays 0 (the model asks for one, declined here); a
  // section without A, Iy and Iz gets class 8, as the reader gives it.
  hooks_.ExpectInputBox(SectionKindPrompt(FrameMemberTable[1].SectionName), "");
  Play(9, [](FrmDataTable& d) { TypeInto(d, 1, 3, "0"); });
  EXPECT_EQ(SectionKind[static_cast<std::size_t>(RowOf("C1"))], 0);
  Play(9, [](FrmDataTable& d) { TypeInto(d, 2, 5, "0"); });
  EXPECT_EQ(SectionKind[static_cast<std::size_t>(RowOf("G1"))], SectionKindUnclassified);
  EXPECT_EQ(SectionTable[static_cast<std::size_t>(RowOf("G1"))].Kind, 2);
}

TEST_F(SectionTableTest, TheElementDialogsOpenTheTableAtTheirSymbol) {
  testsupport::FrameFixtureBuild();
  for (const auto& [symbol, row] : {std::pair<const char*, int>{" B8", 3}, {"NONE", 1}}) {
    SCOPED_TRACE(symbol);
    hooks_.ExpectModalShow("frmDataTable", [&, row = row](forms::Form& form) {
      auto& d = static_cast<FrmDataTable&>(form);
      EXPECT_EQ(d.msgTable.Row(), row);
      EXPECT_EQ(d.msgTable.TopRow(), row);
      EXPECT_EQ(d.msgTable.Col(), 0);
      d.cmdCansel.UserClick();
    });
    SectionTableOpenAt(symbol);
    EXPECT_EQ(TableKind, 9);
  }
}

TEST_F(SectionTableTest, RowsPastTheTableWithThoseAddedForMembersAreRefused) {
  testsupport::FrameFixtureBuild();
  const std::string before = FileText();
  hooks_.ExpectMsgBox(CapacityMessage(CapacityKind::Section), platform::vbOK);
  Play(9, [](FrmDataTable& d) {
    // 17999 symbols of no member: C1, G1, B8 and T1 would make 18003 rows.
    d.msgTable.SetRows(18000);
    for (int r = 1; r < 18000; ++r) d.msgTable.SetTextMatrix(r, 1, "S" + std::to_string(r));
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(FileText(), before);
}

}  // namespace
}  // namespace zelk::tables
