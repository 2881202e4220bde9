// The section catalogue dialog: one shape per tab, the standard shapes shown
// read-only, the user shapes edited, and ticked sections of any tabs appended
// to the data table's section grid in the model's units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogTables.h"
#include "catalog/CatalogueDialogFixture.h"
#include "catalog/forms/CatalogGrid.h"
#include "catalog/forms/FrmZlkSection.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/FrmDataTable.h"

namespace zelk::catalog {
namespace {

SectionDbRecord Section(const std::string& symbol, int16_t type, double d1, double d2, double d3, double d4,
                        double area) {
  SectionDbRecord r;
  r.Symbol = symbol;
  r.ShapeType = type;
  r.Dim1 = d1;
  r.Dim2 = d2;
  r.Dim3 = d3;
  r.Dim4 = d4;
  r.Area = area;
  r.Ix = 10;
  r.Iy = 100;
  r.Iz = 20;
  r.Zy = 30;
  r.Zz = 5;
  r.Comment = "c";
  return r;
}

class SectionCatalogueTest : public CatalogueDialogTest {
 protected:
  // Shape `shape` gets `rows` (as written to the file, then read back by the
  // dialog's opener).
  static void ShapeSet(int shape, const std::vector<SectionDbRecord>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) SectionDatabase[static_cast<std::size_t>(shape)][i + 1] = rows[i];
    SectionDatabaseCounts[static_cast<std::size_t>(shape)] = static_cast<int16_t>(rows.size());
  }
  void FileWrite() {
    ASSERT_TRUE(SectionDbWrite());
    Clear();
  }
  void Play(int16_t mode, const std::function<void(FrmZlkSection&)>& user) {
    hooks_.ExpectModalShow("frmZLK_SECTION", [&](forms::Form& form) { user(static_cast<FrmZlkSection&>(form)); });
    SectionCatalogueOpen(mode);
  }
};

TEST_F(SectionCatalogueTest, StandardShapesAreReadOnlyAndUserShapesKeepTheirChangesAcrossTabs) {
  ShapeSet(1, {Section("H1", 5, 200, 100, 5.5, 8, 26.67)});
  ShapeSet(10, {Section("U1", 0, 100, 100, 0, 0, 1)});
  FileWrite();
  const std::string before = ReadUtf8(SectionDbFileName);
  Play(0, [](FrmZlkSection& d) {
    EXPECT_EQ(d.Caption(), "断面性能データ編集");
    EXPECT_EQ(d.TabStrip1.TabCaption(1), "細幅Ｈ形");
    EXPECT_EQ(d.TabStrip1.TabCaption(11), "ﾕｰｻﾞｰ(ﾀｲﾌﾟ)");
    forms::FlexGrid& g = d.msgTable;
    EXPECT_EQ(g.TextMatrix(0, 5), "r");
    EXPECT_EQ(g.TextMatrix(1, 1), " 200.0");
    EXPECT_EQ(g.TextMatrix(1, 14), "H1");
    // Typing on a standard shape changes nothing; "行追加" is off.
    g.UserMoveTo(1, 14);
    int key = 'X';
    g.RaiseKeyPress(key);
    EXPECT_EQ(g.TextMatrix(1, 14), "H1");
    EXPECT_FALSE(d.cmdAddLine.Enabled());
    d.TabStrip1.UserSelect(10);
    EXPECT_EQ(d.CurrentShape, 10);
    EXPECT_TRUE(d.cmdAddLine.Enabled());
    EXPECT_EQ(g.TextMatrix(0, 4), "P4");
    g.SetTextMatrix(1, 15, "edited");
    g.SetTextMatrix(2, 14, "U2");
    g.SetTextMatrix(2, 1, "50");
    g.SetTextMatrix(2, 7, "2.5");  // half to the even code
    d.TabStrip1.UserSelect(3);
    d.TabStrip1.UserSelect(10);
    EXPECT_EQ(g.TextMatrix(1, 15), "edited");
    EXPECT_EQ(g.TextMatrix(2, 14), "U2");
    d.cmdOK.UserClick();
  });
  SectionDbRead();
  EXPECT_EQ(SectionDatabaseCounts[1], 1);
  EXPECT_EQ(vb::Trim(SectionDatabase[1][1].Symbol), "H1");
  ASSERT_EQ(SectionDatabaseCounts[10], 2);
  EXPECT_EQ(vb::Trim(SectionDatabase[10][1].Comment), "edited");
  EXPECT_EQ(vb::Trim(SectionDatabase[10][2].Symbol), "U2");
  EXPECT_EQ(SectionDatabase[10][2].ShapeType, 2);
  EXPECT_NE(ReadUtf8(SectionDbFileName), before);
}

TEST_F(SectionCatalogueTest, DeletedUserRowsLeaveTheShapeAndTheTable) {
  std::vector<SectionDbRecord> five;
  for (int i = 1; i <= 5; ++i) five.push_back(Section("U" + std::to_string(i), 0, i, i, 0, 0, i));
  ShapeSet(10, five);
  FileWrite();
  Play(0, [](FrmZlkSection& d) {
    d.TabStrip1.UserSelect(10);
    for (int r : {2, 4}) {
      d.msgTable.UserMoveTo(r == 2 ? 2 : 3, 1);
      d.Editor.mnuEditItem_Click(forms::GridDeleteRow);
    }
    d.cmdOK.UserClick();
  });
  // The table as it stands after OK, and the file read back.
  EXPECT_EQ(SectionDatabaseCounts[10], 3);
  for (int i : {4, 5}) {
    EXPECT_EQ(vb::Trim(SectionDatabase[10][static_cast<std::size_t>(i)].Symbol), "") << i;
    EXPECT_EQ(SectionDatabase[10][static_cast<std::size_t>(i)].Area, 0) << i;
  }
  SectionDbRead();
  ASSERT_EQ(SectionDatabaseCounts[10], 3);
  EXPECT_EQ(vb::Trim(SectionDatabase[10][1].Symbol), "U1");
  EXPECT_EQ(vb::Trim(SectionDatabase[10][2].Symbol), "U3");
  EXPECT_EQ(vb::Trim(SectionDatabase[10][3].Symbol), "U5");
}

TEST_F(SectionCatalogueTest, RowsAndWidthFollowTheShapeSize) {
  std::vector<SectionDbRecord> sixteen;
  for (int i = 1; i <= 16; ++i) sixteen.push_back(Section("S" + std::to_string(i), 0, i, i, 0, 0, i));
  ShapeSet(10, sixteen);
  FileWrite();
  Play(0, [](FrmZlkSection& d) {
    // An empty shape: 17 empty data rows, the wider layout.
    forms::FlexGrid& g = d.msgTable;
    d.TabStrip1.UserSelect(7);
    ASSERT_EQ(g.Rows(), 18);
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), "");
    const double w = CatalogueGridWidth(g, CatalogueMetricsOf(d));
    EXPECT_DOUBLE_EQ(d.Width(), w + 600);
    d.TabStrip1.UserSelect(10);
    EXPECT_EQ(g.Rows(), 17);
    EXPECT_DOUBLE_EQ(d.Width(), w + 360);
    EXPECT_DOUBLE_EQ(g.Width(), w);
    EXPECT_DOUBLE_EQ(d.TabStrip1.Width(), w + 120);
    d.cmdCansel.UserClick();
  });
}

TEST_F(SectionCatalogueTest, AUserShapeValueThatIsNoNumberKeepsTheTabAndTheFile) {
  ShapeSet(10, {Section("U1", 0, 100, 100, 0, 0, 1)});
  FileWrite();
  const std::string before = ReadUtf8(SectionDbFileName);
  for (int col = 1; col <= 13; ++col) {
    SCOPED_TRACE(col);
    Play(0, [&](FrmZlkSection& d) {
      forms::FlexGrid& g = d.msgTable;
      d.TabStrip1.UserSelect(10);
      const std::string typed = col % 2 ? "abc" : "1x";
      g.SetTextMatrix(1, col, typed);
      // The fixed left column numbers the rows and is not counted.
      const std::string message = "表の 1 行目 " + std::to_string(col) + " 列目の「" + typed + "」は数値ではありません。";
      // Leaving the tab is refused: the shape and the cell stay shown.
      hooks_.ExpectMsgBox(message, platform::vbOK);
      d.TabStrip1.UserSelect(3);
      EXPECT_EQ(d.CurrentShape, 10);
      EXPECT_EQ(d.TabStrip1.SelectedIndex(), 10);
      EXPECT_EQ(g.Col(), col);
      hooks_.ExpectMsgBox(message, platform::vbOK);
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      d.cmdCansel.UserClick();
    });
    EXPECT_EQ(ReadUtf8(SectionDbFileName), before);
  }
  Play(0, [](FrmZlkSection& d) {
    d.TabStrip1.UserSelect(10);
    d.msgTable.SetTextMatrix(1, 9, "１２．５");
    d.cmdOK.UserClick();
  });
  SectionDbRead();
  ASSERT_EQ(SectionDatabaseCounts[10], 1);
  EXPECT_DOUBLE_EQ(SectionDatabase[10][1].Ix, 12.5);
}

class SectionReferenceTest : public SectionCatalogueTest {
 protected:
  // The section table opened from the data menu, "DB参照", `user` in the
  // catalogue, "データ反映", then `after` on the table and "データ更新".
  void Reference(const std::function<void(FrmZlkSection&)>& user,
                 const std::function<void(forms::FlexGrid&)>& after) {
    hooks_.ExpectModalShow("frmDataTable", [&](forms::Form& form) {
      auto& t = static_cast<tables::FrmDataTable&>(form);
      hooks_.ExpectModalShow("frmZLK_SECTION", [&](forms::Form& catalogue) {
        auto& d = static_cast<FrmZlkSection&>(catalogue);
        EXPECT_EQ(d.Caption(), "断面性能テーブル参照");
        EXPECT_EQ(d.cmdOK.Caption(), "データ反映");
        user(d);
        d.cmdOK.UserClick();
        EXPECT_EQ(DatabaseMode, 2);
      });
      t.cmdDB.UserClick();
      t.RaiseActivate();
      EXPECT_EQ(DatabaseMode, 0);
      after(t.msgTable);
      t.cmdOK.UserClick();
    });
    tables::DataTableOpen(9, false);
  }
};

// The catalogue sets the shared cell limits for its own columns; the section
// table must take its own back, so that a moment of inertia typed by hand
// after a copy keeps all its digits.
TEST_F(SectionReferenceTest, AValueTypedAfterACopyKeepsTheTablesOwnColumnLimits) {
  Units(2);
  ShapeSet(1, {Section("H1", 5, 200, 100, 5.5, 8, 1.5)});
  FileWrite();
  Reference([](FrmZlkSection& d) { ClickCell(d.msgTable, 1, 1); },
            [](forms::FlexGrid& g) {
              for (int c : {5, 6, 7, 8}) EXPECT_EQ(forms::GridColumnMaxLength[static_cast<std::size_t>(c)], 12) << c;
              EXPECT_EQ(forms::GridRowLimit, 18001);
              forms::TextBox& editor = tables::frmDataTable().txtEdit;
              g.UserMoveTo(1, 6);
              const std::string typed = "0.0000012";
              int first = typed[0];
              g.RaiseKeyPress(first);
              for (std::size_t n = 2; n <= typed.size(); ++n) editor.UserEdit(typed.substr(0, n));
              int enter = 13;
              editor.RaiseKeyDown(enter, 0);
              editor.RaiseKeyPress(enter);
              EXPECT_EQ(g.TextMatrix(1, 6), typed);
            });
  EXPECT_EQ(vb::Trim(model::SectionTable[1].Symbol), "H1");
}

TEST_F(SectionReferenceTest, TicksOnTwoTabsGoInShapeOrderAndTabsKeepTheirTicks) {
  Units(2);
  ShapeSet(1, {Section("H1", 5, 200, 100, 5.5, 8, 1.5), Section("H2", 5, 250, 125, 6, 9, 37.66)});
  ShapeSet(6, {Section("P1", 3, 267.4, 6, 0, 0, 49.27)});
  ShapeSet(10, {Section("B1", 4, 200, 200, 9, 0, 66.67)});
  FileWrite();
  Reference(
      [](FrmZlkSection& d) {
        forms::FlexGrid& g = d.msgTable;
        d.TabStrip1.UserSelect(10);
        ClickCell(g, 1, 1);
        d.TabStrip1.UserSelect(1);
        ClickCell(g, 1, 1);
        d.TabStrip1.UserSelect(6);
        ClickCell(g, 1, 1);
        // Back on tab 1: its tick is still shown; a second click takes it off.
        d.TabStrip1.UserSelect(1);
        EXPECT_EQ(g.CellPictureAt(1, 1), forms::GridPictureTicked);
        EXPECT_EQ(g.CellPictureAt(2, 1), forms::GridPictureTickEmpty);
        ClickCell(g, 2, 1);
        ClickCell(g, 1, 1);
        ClickCell(g, 1, 1);
        // OK on tab 6's neighbour without returning to the others.
        d.TabStrip1.UserSelect(6);
      },
      [](forms::FlexGrid& g) {
        EXPECT_EQ(g.TextMatrix(1, 1), "H1");
        EXPECT_EQ(g.TextMatrix(2, 1), "H2");
        EXPECT_EQ(g.TextMatrix(3, 1), "P1");
        EXPECT_EQ(g.TextMatrix(4, 1), "B1");
        EXPECT_EQ(g.TextMatrix(5, 1), "");
        EXPECT_EQ(g.TextMatrix(1, 4), "0");
        EXPECT_EQ(g.TextMatrix(1, 18), "5");
        EXPECT_NEAR(vb::Val(g.TextMatrix(1, 5)), 0.00015, 1e-12);   // 1.5 cm2 in m2
        EXPECT_NEAR(vb::Val(g.TextMatrix(1, 19)), 0.2, 1e-12);      // 200 mm in m
        EXPECT_NEAR(vb::Val(g.TextMatrix(1, 7)), 100e-8, 1e-15);    // Iy, cm4 in m4
        EXPECT_NEAR(vb::Val(g.TextMatrix(1, 15)), 30e-6, 1e-15);    // Zy, cm3 in m3
        // A pipe (drawing shape 3) has two drawing dimensions only.
        EXPECT_NEAR(vb::Val(g.TextMatrix(3, 20)), 0.006, 1e-12);
        EXPECT_EQ(g.TextMatrix(3, 21), "");
        // A box without a fourth dimension is drawn with the third.
        EXPECT_NEAR(vb::Val(g.TextMatrix(4, 22)), 0.009, 1e-12);
      });
  ASSERT_EQ(model::ModelHeader.SectionCount, 4);
  EXPECT_EQ(vb::Trim(model::SectionTable[1].Symbol), "H1");
}

// The copy passes over a row without a symbol, so its box takes no tick: a
// tick on screen is always a section the table receives.
TEST_F(SectionReferenceTest, ARowWithoutASymbolTakesNoTick) {
  Units(2);
  ShapeSet(1, {Section("", 5, 200, 100, 5.5, 8, 26.67), Section("H2", 5, 250, 125, 6, 9, 37.66)});
  FileWrite();
  Reference(
      [](FrmZlkSection& d) {
        forms::FlexGrid& g = d.msgTable;
        ClickCell(g, 1, 1);
        EXPECT_EQ(g.CellPictureAt(1, 1), forms::GridPictureTickEmpty);
        ClickCell(g, 2, 1);
        EXPECT_EQ(g.CellPictureAt(2, 1), forms::GridPictureTicked);
      },
      [](forms::FlexGrid& g) {
        EXPECT_EQ(g.TextMatrix(1, 1), "H2");
        EXPECT_EQ(g.TextMatrix(2, 1), "");
      });
}

TEST_F(SectionReferenceTest, AreaAndDimensionInTheModelsLengthUnit) {
  const struct {
    int16_t system;
    double area, dimension;
  } cases[] = {{2, 0.00015, 0.2}, {9, 150, 200}, {1, 1.5, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    Units(c.system);
    ShapeSet(10, {Section("U1", 0, 200, 100, 0, 0, 1.5)});
    FileWrite();
    Reference([](FrmZlkSection& d) {
      d.TabStrip1.UserSelect(10);
      ClickCell(d.msgTable, 1, 1);
    }, [&](forms::FlexGrid& g) {
      EXPECT_NEAR(vb::Val(g.TextMatrix(1, 5)), c.area, 1e-9 * c.area);
      EXPECT_NEAR(vb::Val(g.TextMatrix(1, 19)), c.dimension, 1e-9 * c.dimension);
    });
    testsupport::EditModelStart();
  }
}

}  // namespace
}  // namespace zelk::catalog
