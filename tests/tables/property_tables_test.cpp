// The material, rigid-zone and end-spring tables: fill, edit as the user does,
// store, and what the model and the member dialog's lists hold afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/FrmMemberInf.h"
#include "model/EndSpringTypes.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/EditModel.h"
#include "tables/DataTableFixture.h"
#include "tables/TableCells.h"

namespace zelk::tables {
namespace {

using namespace model;

class PropertyTableTest : public DataTableTest {};

// ---------------------------------------------------------------- kind 8

TEST_F(PropertyTableTest, AnEmptyMaterialTableOpensWithFiftyRowsAndStoresNothing) {
  Play(8, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "材料特性データ");
    EXPECT_EQ(d.msgTable.Rows(), 51);
    EXPECT_EQ(d.msgTable.Cols(), 7);
    EXPECT_EQ(d.msgTable.FixedCols(), 0);
    EXPECT_EQ(forms::GridRowLimit, 51);
    EXPECT_EQ(forms::GridColumnMaxLength[0], 2);
    EXPECT_EQ(forms::GridColumnMaxLength[6], 20);
    EXPECT_EQ(d.msgTable.ColWidth(2), 15.0f * d.ColumnUnit);
    EXPECT_EQ(Cell(d, 0, 0), "材料\r番号");
    EXPECT_EQ(Cell(d, 0, 3), "温度膨張率");
    EXPECT_TRUE(d.cmdDB.Visible());
    EXPECT_FALSE(d.cmdAddLine.Enabled());
    for (int i : {5, 6, 7}) EXPECT_FALSE(d.mnuEditItem[i].Enabled());
  });
  EXPECT_EQ(ModelHeader.MaterialCount, 0);
  EXPECT_FALSE(frmDataTableLoaded());
}

TEST_F(PropertyTableTest, MaterialsAreStoredNarrowedWithNamesKept) {
  Play(8, [](FrmDataTable& d) {
    d.msgTable.SetTextMatrix(1, 0, "１２");  // pasted: the column takes two bytes when typed
    TypeInto(d, 1, 1, "２．０５Ｅ６");
    TypeInto(d, 1, 2, "7.9E5");
    TypeInto(d, 1, 6, "ＳＳ４００鋼");
    d.msgTable.SetTextMatrix(2, 0, "2");
    d.msgTable.SetTextMatrix(4, 0, "2.0");
    TypeInto(d, 4, 5, " 77 ");
    // A value without a number is refused naming its row, until emptied.
    TypeInto(d, 3, 1, "1");
    KeylessRowRefused(d, 3, 0, KeylessRowMessage(3, "材料番号"));
    TypeInto(d, 3, 1, "");
  });
  ASSERT_EQ(ModelHeader.MaterialCount, 3);
  EXPECT_EQ(MaterialTable[1].MaterialNo, 12);
  EXPECT_EQ(MaterialTable[1].YoungText, vb::FixedWidth("2.05E6", 12));
  EXPECT_EQ(MaterialTable[1].ShearModulusText, vb::FixedWidth("7.9E5", 12));
  EXPECT_EQ(MaterialTable[1].MaterialName, vb::FixedWidth("ＳＳ４００鋼", 20));
  EXPECT_EQ(MaterialTable[2].MaterialNo, 2);
  EXPECT_EQ(MaterialTable[3].MaterialNo, 2);
  EXPECT_EQ(MaterialTable[3].UnitWeightText, vb::FixedWidth("77", 12));
  EXPECT_EQ(MaterialTable[4].MaterialNo, 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Reopened: the stored rows, the number plain; a blanked number with the
  // values still there is refused, the emptied row is dropped.
  Play(8, [](FrmDataTable& d) {
    EXPECT_EQ(d.msgTable.Rows(), 51);
    EXPECT_EQ(Cell(d, 1, 0), "12");
    EXPECT_EQ(Cell(d, 1, 1), "2.05E6");
    EXPECT_EQ(Cell(d, 1, 6), "ＳＳ４００鋼");
    TypeInto(d, 1, 0, "");
    KeylessRowRefused(d, 1, 0, KeylessRowMessage(1, "材料番号"));
    RowCleared(d, 1);
  });
  ASSERT_EQ(ModelHeader.MaterialCount, 2);
  EXPECT_EQ(MaterialTable[1].MaterialNo, 2);
  EXPECT_EQ(MaterialTable[3].YoungText, Blank(12));
}

// A material number that sections use, renumbered or removed in the table,
// is asked about at ＯＫ naming them: Cancel keeps the table open and the
// model as it was.
TEST_F(PropertyTableTest, AMaterialNumberSectionsUseIsAskedAboutWhenItLeavesTheTable) {
  MaterialTable[1].MaterialNo = 1;
  ModelHeader.MaterialCount = 1;
  const int32_t g1 = testsupport::SectionAdd("G1", 2);
  SectionTable[static_cast<std::size_t>(g1)].MaterialNo = 1;
  hooks_.ExpectMsgBox("材料番号 1 は表にありませんが、断面 G1 が使っています。このまま更新しますか？",
                      platform::vbCancel, platform::vbOKCancel);
  Play(8, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "2");
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(MaterialTable[1].MaterialNo, 1);
}

TEST_F(PropertyTableTest, MoreThanFiftyMaterialsAreRefusedBeforeAnythingIsWritten) {
  Play(8, [](FrmDataTable& d) { TypeInto(d, 1, 0, "7"); });
  ASSERT_EQ(ModelHeader.MaterialCount, 1);
  const std::string before = FileText();
  hooks_.ExpectMsgBox(CapacityMessage(CapacityKind::Material), platform::vbOK);
  Play(8, [](FrmDataTable& d) {
    // As the catalogue appends rows past the grid's limit.
    d.msgTable.SetRows(53);
    for (int r = 1; r <= 52; ++r) d.msgTable.SetTextMatrix(r, 0, std::to_string(r));
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.msgTable.Row(), 51);
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(FileText(), before);
}

TEST_F(PropertyTableTest, LettersInAMaterialsNumberCellAreRefusedNamingTheCell) {
  Play(8, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "1");
    TypeInto(d, 1, 1, "2100");
  });
  ASSERT_EQ(ModelHeader.MaterialCount, 1);
  const std::string before = FileText();
  const struct {
    int col;
    const char* text;
    const char* message;
  } cases[] = {
      {2, "abc", "表の 1 行目 3 列目の「abc」は数値ではありません。"},
      {1, "2100x", "表の 1 行目 2 列目の「2100x」は数値ではありません。"},
      {5, "７．８ｔ", "表の 1 行目 6 列目の「７．８ｔ」は数値ではありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play(8, [&](FrmDataTable& d) {
      TypeInto(d, 1, c.col, c.text);
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Col(), c.col);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
  }
}

// ---------------------------------------------------------------- kind 10

TEST_F(PropertyTableTest, RigidZonesKeepNegativeNumbersAndOpenWithSeventeenRows) {
  Play(10, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "剛域データ");
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(forms::GridRowLimit, 18001);
    EXPECT_TRUE(d.cmdAddLine.Visible());
    EXPECT_FALSE(d.cmdDB.Visible());
    EXPECT_TRUE(d.mnuEditItem[5].Enabled());
    TypeInto(d, 1, 0, "-3");
    TypeInto(d, 1, 1, "０．２５");
    TypeInto(d, 1, 4, "0.5");
    // A number 0 is no number: the row's value is refused naming it.
    TypeInto(d, 2, 0, "0");
    TypeInto(d, 2, 1, "9");
    KeylessRowRefused(d, 2, 0, KeylessRowMessage(2, "剛域番号"));
    TypeInto(d, 2, 1, "");
  });
  ASSERT_EQ(ModelHeader.RigidZoneCount, 1);
  EXPECT_EQ(RigidZoneTable[1].TypeNo, -3);
  EXPECT_EQ(RigidZoneTable[1].LambdaYiText, vb::FixedWidth("0.25", 12));
  EXPECT_EQ(RigidZoneTable[1].LambdaZjText, vb::FixedWidth("0.5", 12));
  Play(10, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 0), "-3");
    EXPECT_EQ(Cell(d, 1, 1), "0.25");
    d.cmdCansel.UserClick();
  }, false);
}

// ---------------------------------------------------------------- kind 11

// A member's end code c names the spring of type c: every row keeps the type
// it shows, a row with a spring constant but no type takes the lowest free
// one, and the member dialog's lists offer the codes up to the highest type.
TEST_F(PropertyTableTest, SpringsKeepTheirTypesAndTheEndConditionListsFollow) {
  Play(11, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "材端バネデータ");
    EXPECT_EQ(d.msgTable.Rows(), 9);
    EXPECT_FALSE(d.cmdAddLine.Visible());
    EXPECT_FALSE(d.cmdDB.Visible());
    for (int i : {5, 6, 7}) EXPECT_FALSE(d.mnuEditItem[i].Enabled());
    // Nine rows: the dialog is w + 200 wide, the grid w (no scroll bar).
    double sum = 0;
    for (int k = 0; k < d.msgTable.Cols(); ++k) sum += d.msgTable.ColWidth(k);
    const double w = std::round(sum + d.ColumnUnit + (d.msgTable.Cols() + 2) * 1.5);
    EXPECT_EQ(d.Width(), static_cast<float>(w + 200));
    EXPECT_EQ(d.msgTable.Width(), static_cast<float>(w));
    TypeInto(d, 1, 0, "7");
    TypeInto(d, 1, 1, "1");
    TypeInto(d, 1, 2, "１．５Ｅ４");
    TypeInto(d, 3, 0, "3");
    TypeInto(d, 5, 0, "9");
    TypeInto(d, 5, 2, "300");
    TypeInto(d, 6, 2, "500");  // a new spring without a type
  });
  ASSERT_EQ(ModelHeader.EndSpringCount, 4);
  EXPECT_EQ(EndSpringTable[1].TypeNo, 7);
  EXPECT_EQ(EndSpringTable[1].SpringMethod, 1);
  EXPECT_EQ(EndSpringTable[1].KthetaText, vb::FixedWidth("1.5E4", 12));
  EXPECT_EQ(EndSpringTable[2].TypeNo, 3);
  EXPECT_EQ(EndSpringTable[3].TypeNo, 9);
  EXPECT_EQ(EndSpringTable[3].KthetaText, vb::FixedWidth("300", 12));
  EXPECT_EQ(EndSpringTable[4].TypeNo, 2);
  EXPECT_EQ(EndSpringTable[4].KthetaText, vb::FixedWidth("500", 12));
  for (int k = 0; k <= 5; ++k)
    EXPECT_EQ(edit::frmMemberInf().cmbZaitan[k].Items(),
              (std::vector<std::string>{"剛", "ピン", "バネ２", "バネ３", "バネ４", "バネ５", "バネ６", "バネ７",
                                        "バネ８", "バネ９"}));

  Play(11, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 0), "7");
    EXPECT_EQ(Cell(d, 3, 0), "9");
    EXPECT_EQ(Cell(d, 4, 0), "2");
    EXPECT_EQ(Cell(d, 1, 1), "1");
    // A type 0 with the row's values still there is refused naming it; an
    // emptied row is dropped.
    TypeInto(d, 1, 0, "0");
    KeylessRowRefused(d, 1, 0, KeylessRowMessage(1, "材端番号"));
    RowCleared(d, 1);
    RowCleared(d, 3);
  });
  ASSERT_EQ(ModelHeader.EndSpringCount, 2);
  EXPECT_EQ(EndSpringTable[1].TypeNo, 3);
  EXPECT_EQ(EndSpringTable[2].TypeNo, 2);
  for (int k = 0; k <= 5; ++k)
    EXPECT_EQ(edit::frmMemberInf().cmbZaitan[k].Items(),
              (std::vector<std::string>{"剛", "ピン", "バネ２", "バネ３"}));

  Play(11, [](FrmDataTable& d) {
    for (int r = 1; r <= 2; ++r) {
      TypeInto(d, r, 0, "");
      TypeInto(d, r, 2, "");
    }
    // The methods are still there: refused until the rows are emptied.
    KeylessRowRefused(d, 1, 0, KeylessRowMessage(1, "材端番号"));
    for (int r = 1; r <= 2; ++r) RowCleared(d, r);
  });
  EXPECT_EQ(ModelHeader.EndSpringCount, 0);
  for (int k = 0; k <= 5; ++k)
    EXPECT_EQ(edit::frmMemberInf().cmbZaitan[k].Items(), (std::vector<std::string>{"剛", "ピン"}));
}

// A type that no end code can name, or that another row has, is refused
// naming the row; nothing is stored.
TEST_F(PropertyTableTest, SpringTypesOutsideTwoToNineOrTwiceAreRefusedNamingTheRow) {
  struct Case {
    int row;
    const char* typed;
    std::string message;
  };
  const Case cases[] = {
      {2, "1", EndSpringTypeRangeMessage(2, 1)},
      {2, "１０", EndSpringTypeRangeMessage(2, 10)},
      {2, "-3", EndSpringTypeRangeMessage(2, -3)},
      {2, "4", EndSpringTypeTwiceMessage(2, 4, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PastedCellRefused(11, [](FrmDataTable& d) {
      TypeInto(d, 1, 0, "4");
      TypeInto(d, 1, 2, "100");
      TypeInto(d, 2, 2, "200");
    }, c.row, 0, c.typed, c.message);
  }
}

}  // namespace
}  // namespace zelk::tables
