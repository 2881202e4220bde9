// The material catalogue dialog: the unit factors into the model, the grid's
// layout, editing the catalogue, and picking materials into the data table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/CatalogTables.h"
#include "catalog/CatalogUnits.h"
#include "catalog/forms/CatalogForms.h"
#include "catalog/forms/CatalogGrid.h"
#include "catalog/forms/FrmZlkMaterial.h"
#include "catalog/CatalogueDialogFixture.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "tables/FrmDataTable.h"

namespace zelk::catalog {
namespace {

// Builds material records, saves them as the catalogue file and drives the dialog opened on that
// file with a scripted user. A test registers the user's actions as a callback for the modal form
// and only then opens the dialog, since the callback has to be waiting when the form is shown.
// Results are checked in the form while it is open, and afterwards in the file, in the table read
// back from it, or in the model. The reference tests nest two such forms: the data table's
// callback opens the catalogue, whose ticked rows then come back to the table.
MaterialDbRecord Material(const std::string& name, double e, double weight) {
  MaterialDbRecord r;
  r.MaterialName = name;
  r.YoungModulus = e;
  // For an isotropic material G = E / (2 (1 + Poisson ratio)); the ratio of 0.3 set below gives
  // the divisor 2.6.
  r.ShearModulus = e / 2.6;
  r.PoissonRatio = 0.3;
  r.ExpansionCoefficient = 0.000012;
  r.SpecificWeight = weight;
  r.Comment = "c";
  return r;
}

// The catalogue file with `count` materials named M1, M2, ...
void MaterialFileWrite(int count) {
  // Slot 0 stays unused, so a material's index equals its grid row. The modulus tells the rows
  // apart: M3 gets 3000.
  for (int i = 1; i <= count; ++i) MaterialDatabase[static_cast<std::size_t>(i)] = Material("M" + std::to_string(i), 1000.0 * i, 1);
  MaterialDatabaseCount = static_cast<int16_t>(count);
  // A failure here returns from this helper only; the calling test would carry on.
  ASSERT_TRUE(MaterialDbWrite());
  // Emptying the table after the write means that whatever the dialog shows must have been read
  // from the file. The extra element is the unused slot 0.
  MaterialDatabase.assign(DatabaseRowLimit + 1, MaterialDbRecord{});
  MaterialDatabaseCount = 0;
}

// ---------------------------------------------------------------- unit factors

TEST_F(CatalogueDialogTest, UnitFactorsOfEverySystem) {
  const double g = 9.80665;
  struct Case {
    int16_t system;
    double stress, weight, cm2, mm1;
  };
  // The last two columns follow from the model's length unit: 1e-4 and 0.001 in metres, 1 and 0.1
  // in centimetres, 100 and 1 in millimetres. System 13 expects zero from all four factors.
  const Case cases[] = {
      {1, 1, 1, 1, 0.1},           {2, 10, 1, 1e-4, 0.001},           {3, 1, 0.001, 1, 0.1},
      {4, 1, 1, 1, 1},             {5, 0.001, 1e-6, 1, 0.1},          {6, 10 * g, g, 1e-4, 0.001},
      {7, g, 0.001 * g, 1, 0.1},   {8, 0.001 * g, 1e-6 * g, 1, 0.1},  {9, g / 100, 1e-6 * g, 100, 1},
      {10, 10, 1, 1e-4, 0.001},    {11, 1, 0.001, 1, 0.1},            {12, 0.001, 1e-6, 1, 0.1},
      {13, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    Units(c.system);
    // The tolerance is relative with a tiny absolute floor, which keeps it above zero for the zero
    // factors of system 13.
    EXPECT_NEAR(DbStressFactor(), c.stress, 1e-12 * std::abs(c.stress) + 1e-15);
    EXPECT_NEAR(DbUnitWeightFactor(), c.weight, 1e-12 * std::abs(c.weight) + 1e-18);
    EXPECT_NEAR(DbCmPowerFactor(2), c.cm2, 1e-12 * c.cm2 + 1e-18);
    EXPECT_NEAR(DbMmPowerFactor(1), c.mm1, 1e-12 * c.mm1 + 1e-18);
  }
  // Higher powers are powers of the length factor.
  Units(2);
  // A centimetre is 0.01 m, and 0.01 to the fourth is 1e-8.
  EXPECT_NEAR(DbCmPowerFactor(4), 1e-8, 1e-20);
  EXPECT_NEAR(DbMmPowerFactor(3), 1e-9, 1e-21);
  Units(9);
  // A centimetre is 10 mm, so its cube is 1000.
  EXPECT_DOUBLE_EQ(DbCmPowerFactor(3), 1000);
}

TEST_F(CatalogueDialogTest, GravityOfTheModelOrStandardWhenNotGiven) {
  // An empty text, blanks and a plain zero all count as not given. The last two cases pass their
  // own value through.
  const struct {
    const char* text;
    double g;
  } cases[] = {{"", 9.80665}, {"0", 9.80665}, {"  ", 9.80665}, {"9.8", 9.8}, {"10", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Gravity enters the stress factor of system 6 and the weight factor of system 9, so one of
    // each is checked: "9.8" gives 98 and 9.8e-6.
    Units(6, c.text);
    EXPECT_DOUBLE_EQ(DbStressFactor(), 10 * c.g);
    Units(9, c.text);
    EXPECT_DOUBLE_EQ(DbUnitWeightFactor(), 1e-6 * c.g);
  }
}

// ---------------------------------------------------------------- layout and editing

TEST_F(CatalogueDialogTest, MissingCatalogueOpensSeventeenEmptyRowsAndOkWritesAnEmptyOne) {
  hooks_.ExpectModalShow("frmZLK_MATERIAL", [](forms::Form& form) {
    auto& d = static_cast<FrmZlkMaterial&>(form);
    EXPECT_EQ(d.Caption(), "材料特性データ編集");
    EXPECT_EQ(d.cmdOK.Caption(), "登録＆終了");
    EXPECT_TRUE(d.cmdAddLine.Visible());
    // Seventeen data rows and the header row.
    ASSERT_EQ(d.msgTable.Rows(), 18);
    // The fixed row number column, then the seven fields of a material.
    ASSERT_EQ(d.msgTable.Cols(), 8);
    EXPECT_EQ(d.msgTable.TextMatrix(0, 2), "ヤング係数\rE(kg/cm2)");
    for (int r = 1; r < 18; ++r)
      for (int c = 0; c < 8; ++c) EXPECT_EQ(d.msgTable.TextMatrix(r, c), "");
    d.cmdOK.UserClick();
  });
  MaterialCatalogueOpen(0);
  // The file opens with the row count, right-aligned in five characters and ended by CR LF; an
  // empty catalogue is that line alone.
  EXPECT_EQ(ReadUtf8(MaterialDbFileName), "    0\r\n");
  EXPECT_FALSE(frmZLK_MATERIALLoaded());
}

TEST_F(CatalogueDialogTest, RowsAndWidthFollowTheCatalogueSize) {
  // Rows are the materials plus the header, except that 15 materials are padded to 18 rows.
  // Sixteen is the only case here with the narrow layout, so the cases on both sides of it pin the
  // switch.
  const struct {
    int materials, rows;
    bool wide;
  } cases[] = {{15, 18, true}, {16, 17, false}, {17, 18, true}, {30, 31, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.materials);
    MaterialFileWrite(c.materials);
    hooks_.ExpectModalShow("frmZLK_MATERIAL", [&](forms::Form& form) {
      auto& d = static_cast<FrmZlkMaterial&>(form);
      const double w = CatalogueGridWidth(d.msgTable, CatalogueMetricsOf(d));
      EXPECT_EQ(d.msgTable.Rows(), c.rows);
      // The form is 200 wider than the grid in both layouts; the wide one adds 240 to each, hence
      // 440.
      EXPECT_DOUBLE_EQ(d.Width(), c.wide ? w + 440 : w + 200);
      EXPECT_DOUBLE_EQ(d.msgTable.Width(), c.wide ? w + 240 : w);
      // The last material stands on the row of its own index, so none was cut off.
      EXPECT_EQ(d.msgTable.TextMatrix(c.materials, 1), "M" + std::to_string(c.materials));
      EXPECT_EQ(d.msgTable.TextMatrix(1, 2), "    1000.00");
      d.cmdCansel.UserClick();
    });
    MaterialCatalogueOpen(0);
  }
}

TEST_F(CatalogueDialogTest, OkKeepsNamedRowsWithAYoungModulusOnly) {
  MaterialFileWrite(2);
  hooks_.ExpectModalShow("frmZLK_MATERIAL", [](forms::Form& form) {
    auto& g = static_cast<FrmZlkMaterial&>(form).msgTable;
    g.SetTextMatrix(1, 1, "  SN490B  ");        // renamed, outer blanks dropped
    g.SetTextMatrix(2, 2, "0");                 // E cleared: dropped
    g.SetTextMatrix(3, 1, "NoModulus");         // no E: dropped
    g.SetTextMatrix(4, 2, "2050000");           // no name: dropped
    g.SetTextMatrix(5, 1, "Fc24");
    g.SetTextMatrix(5, 2, "227000");
    g.SetTextMatrix(5, 6, "2.4");
    g.SetTextMatrix(5, 7, std::string(45, 'x'));  // cut to 40
    static_cast<FrmZlkMaterial&>(form).cmdOK.UserClick();
  });
  MaterialCatalogueOpen(0);
  // Reading the file again checks what was saved, not what the dialog left in memory.
  MaterialDbRead();
  // Of the five rows touched, rows 1 and 5 survive, and the entry of row 5 closes up to slot 2.
  ASSERT_EQ(MaterialDatabaseCount, 2);
  EXPECT_EQ(vb::Trim(MaterialDatabase[1].MaterialName), "SN490B");
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].YoungModulus, 1000);
  EXPECT_EQ(vb::Trim(MaterialDatabase[2].MaterialName), "Fc24");
  EXPECT_DOUBLE_EQ(MaterialDatabase[2].YoungModulus, 227000);
  EXPECT_DOUBLE_EQ(MaterialDatabase[2].SpecificWeight, 2.4);
  EXPECT_EQ(vb::Trim(MaterialDatabase[2].Comment), std::string(40, 'x'));
}

TEST_F(CatalogueDialogTest, CommaOrQuoteKeepsTheDialogOpenAndTheFileAsItWas) {
  // The file separates its fields with commas and puts text in quotes, so either character inside
  // a text would break up the row.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {{"SS,400", CatalogueCommaMessage}, {"SS\"400", CatalogueQuoteMessage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MaterialFileWrite(1);
    const std::string before = ReadUtf8(MaterialDbFileName);
    hooks_.ExpectModalShow("frmZLK_MATERIAL", [&](forms::Form& form) {
      auto& d = static_cast<FrmZlkMaterial&>(form);
      // Row 3 has neither name nor modulus and would be dropped on saving, yet its comment is
      // still checked.
      d.msgTable.SetTextMatrix(3, 7, c.text);
      hooks_.ExpectMsgBox(c.message, platform::vbOK);
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Row(), 3);
      EXPECT_EQ(d.msgTable.Col(), 7);
      // The refused OK left the dialog open, so the script has to end the modal show itself.
      d.cmdCansel.UserClick();
    });
    MaterialCatalogueOpen(0);
    EXPECT_EQ(ReadUtf8(MaterialDbFileName), before);
  }
}

// Every number column of an entry: a letter is refused with the cell named
// and nothing written (the entry would otherwise vanish from the file);
// full-width digits are read as the digits they show.
TEST_F(CatalogueDialogTest, AValueThatIsNoNumberIsRefusedAndFullWidthDigitsAreRead) {
  // Columns 2 to 6 hold the numbers; 1 and 7 are the name and the comment. "1x" matters because a
  // lenient reader such as Val would take it as 1.
  for (int col = 2; col <= 6; ++col)
    for (const char* typed : {"abc", "1x"}) {
      SCOPED_TRACE(std::to_string(col) + " " + typed);
      MaterialFileWrite(2);
      const std::string before = ReadUtf8(MaterialDbFileName);
      hooks_.ExpectModalShow("frmZLK_MATERIAL", [&](forms::Form& form) {
        auto& d = static_cast<FrmZlkMaterial&>(form);
        d.msgTable.SetTextMatrix(1, col, typed);
        // The fixed left column numbers the rows and is not counted.
        hooks_.ExpectMsgBox("表の 1 行目 " + std::to_string(col) + " 列目の「" + typed + "」は数値ではありません。",
                            platform::vbOK);
        d.cmdOK.UserClick();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.msgTable.Row(), 1);
        EXPECT_EQ(d.msgTable.Col(), col);
        d.cmdCansel.UserClick();
      });
      MaterialCatalogueOpen(0);
      EXPECT_EQ(ReadUtf8(MaterialDbFileName), before);
    }
  MaterialFileWrite(2);
  hooks_.ExpectModalShow("frmZLK_MATERIAL", [](forms::Form& form) {
    auto& d = static_cast<FrmZlkMaterial&>(form);
    d.msgTable.SetTextMatrix(1, 2, "２０５０００");
    // The full-width decimal point has to be read as well as the digits.
    d.msgTable.SetTextMatrix(1, 4, "０．３");
    d.cmdOK.UserClick();
  });
  MaterialCatalogueOpen(0);
  MaterialDbRead();
  ASSERT_EQ(MaterialDatabaseCount, 2);
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].YoungModulus, 205000);
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].PoissonRatio, 0.3);
}

TEST_F(CatalogueDialogTest, ACatalogueNotReadWholeIsNeverWrittenBack) {
  // More rows than the table holds, and a file that ends early.
  std::string tooMany = "  501\r\n";
  // The count line agrees with the 501 rows, so only the size is at fault. The second file
  // announces three rows and holds one.
  for (int i = 1; i <= 501; ++i) tooMany += "\"M\",1,1,0.3,0,1,\"\"\r\n";
  const std::string damaged = "    3\r\n\"M\",1,1,0.3,0,1,\"\"\r\n";
  for (const std::string& file : {tooMany, damaged}) {
    SCOPED_TRACE(file.size());
    // Binary mode keeps the CR LF pairs as written, and the temporary stream closes at the end of
    // the statement, so the file is complete before the dialog opens it.
    std::ofstream(folder_.File(MaterialDbFileName), std::ios::binary) << file;
    hooks_.ExpectMsgBox(file == tooMany ? "編集出きるデータ行数は５００です。データを減らして下さい。"
                                        : std::string(MaterialDbFileName) + "の内容が正しくありません。",
                        platform::vbOK);
    hooks_.ExpectModalShow("frmZLK_MATERIAL", [](forms::Form& form) {
      auto& d = static_cast<FrmZlkMaterial&>(form);
      EXPECT_FALSE(d.cmdOK.Enabled());
      d.cmdOK.UserClick();
      // Cancel is clicked only if the form is still shown, so the modal show ends whatever the
      // click on the disabled button did.
      if (d.Visible()) d.cmdCansel.UserClick();
    });
    MaterialCatalogueOpen(0);
    EXPECT_EQ(ReadUtf8(MaterialDbFileName), file);
    Clear();
  }
}

// ---------------------------------------------------------------- reference

class MaterialReferenceTest : public CatalogueDialogTest {
 protected:
  // The material table opened from the data menu; `inTable` plays the user
  // there before "DB参照", `ticks` are the catalogue rows ticked, `after`
  // looks at the table's grid after "データ反映".
  void Reference(const std::function<void(forms::FlexGrid&)>& inTable, std::vector<int> ticks,
                 const std::function<void(tables::FrmDataTable&)>& after) {
    hooks_.ExpectModalShow("frmDataTable", [&](forms::Form& form) {
      auto& t = static_cast<tables::FrmDataTable&>(form);
      inTable(t.msgTable);
      // Registered inside the table's callback, because the catalogue opens only when the table's
      // button is clicked below.
      hooks_.ExpectModalShow("frmZLK_MATERIAL", [&](forms::Form& catalogue) {
        auto& d = static_cast<FrmZlkMaterial&>(catalogue);
        EXPECT_EQ(d.Caption(), "材料特性テーブル参照");
        EXPECT_EQ(d.cmdOK.Caption(), "データ反映");
        EXPECT_FALSE(d.cmdAddLine.Visible());
        EXPECT_FALSE(d.mnuEdit.Enabled());
        // A second click on the same row takes its tick off again, so a row listed twice ends up
        // unticked.
        for (int r : ticks) ClickCell(d.msgTable, r, 1);
        // A click on a data cell ticks nothing and edits nothing.
        ClickCell(d.msgTable, 1, 2);
        int key = 'x';
        d.msgTable.RaiseKeyPress(key);
        // The tick boxes take column 1 here and push the name to column 2. Every test using this
        // helper therefore needs M1 as its first catalogue material.
        EXPECT_EQ(d.msgTable.TextMatrix(1, 2), "M1");
        d.cmdOK.UserClick();
        EXPECT_EQ(DatabaseMode, 2);
      });
      t.cmdDB.UserClick();
      // The mode is 2 when the catalogue's OK returns and has to be back at 0 once the table has
      // been activated; the test raises that event by hand.
      t.RaiseActivate();
      EXPECT_EQ(DatabaseMode, 0);
      after(t);
      // The grid is inspected before this click; the model's own table is checked by the tests
      // after the helper returns.
      t.cmdOK.UserClick();
    });
    tables::DataTableOpen(8, false);
  }
};

TEST_F(MaterialReferenceTest, TickedMaterialsGoBelowTheLastFilledRowInTheModelsUnits) {
  Units(6);
  MaterialDatabase[1] = Material("M1", 1, 7.85);
  MaterialDatabase[2] = Material("M2", 2, 7.85);
  MaterialDatabase[3] = Material("M3", 2100000, 2.4);
  MaterialDatabaseCount = 3;
  ASSERT_TRUE(MaterialDbWrite());
  Clear();
  Reference(
      [](forms::FlexGrid& g) {
        g.SetTextMatrix(1, 0, "1");
        g.SetTextMatrix(1, 1, "2.05E+08");
        g.SetTextMatrix(1, 6, "OWN");
      },
      {3, 1, 17},  // row 17 is one of the empty rows: no effect
      [](tables::FrmDataTable& t) {
        forms::FlexGrid& g = t.msgTable;
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(vb::Trim(g.TextMatrix(2, 0)), "2");
        // A modulus of 1 shows the bare factor: 10 x 9.80665 = 98.0665, rounded to two decimals.
        // The weight below is 7.85 x 9.80665 = 76.982.
        EXPECT_EQ(vb::Trim(g.TextMatrix(2, 1)), "98.07");
        EXPECT_EQ(vb::Trim(g.TextMatrix(2, 5)), "76.982");
        EXPECT_EQ(vb::Trim(g.TextMatrix(2, 4)), "0.3000");
        // Row 3 was ticked before row 1, but the copies follow the order of the catalogue.
        EXPECT_EQ(g.TextMatrix(2, 6), "M1");
        EXPECT_EQ(vb::Trim(g.TextMatrix(3, 0)), "3");
        EXPECT_EQ(g.TextMatrix(3, 6), "M3");
        EXPECT_EQ(vb::Trim(g.TextMatrix(4, 0)), "");
      });
  ASSERT_EQ(model::ModelHeader.MaterialCount, 3);
  EXPECT_EQ(vb::Trim(model::MaterialTable[2].MaterialName), "M1");
  EXPECT_EQ(vb::Trim(model::MaterialTable[2].YoungText), "98.07");
  EXPECT_EQ(model::MaterialTable[3].MaterialNo, 3);
}

TEST_F(MaterialReferenceTest, SmallUnitWeightsKeepEightDecimals) {
  Units(3);
  MaterialDatabase[1] = Material("M1", 1, 7.85);
  MaterialDatabaseCount = 1;
  ASSERT_TRUE(MaterialDbWrite());
  Clear();
  Reference([](forms::FlexGrid&) {}, {1}, [](tables::FrmDataTable& t) {
    // The factor of system 3 is 0.001, so 7.85 becomes 0.00785; the three decimals used in system
    // 6 would round it to 0.008.
    EXPECT_EQ(vb::Trim(t.msgTable.TextMatrix(1, 5)), "0.00785000");
  });
}

TEST_F(MaterialReferenceTest, CopiedNumbersNeverCollide) {
  Units(1);
  MaterialFileWrite(3);
  Reference(
      [](forms::FlexGrid& g) {
        g.SetTextMatrix(1, 0, "5");
        g.SetTextMatrix(1, 6, "A");
        g.SetTextMatrix(2, 0, "3");
        g.SetTextMatrix(2, 6, "B");
      },
      {1, 2, 3},
      [](tables::FrmDataTable& t) {
        // Row 3 would be 3 (taken): one above the largest; row 4 is free.
        EXPECT_EQ(vb::Trim(t.msgTable.TextMatrix(3, 0)), "6");
        EXPECT_EQ(vb::Trim(t.msgTable.TextMatrix(4, 0)), "4");
        // Row 5 would be 5, which the first row holds; the largest number is 6 by now, so it
        // becomes 7.
        EXPECT_EQ(vb::Trim(t.msgTable.TextMatrix(5, 0)), "7");
      });
  EXPECT_EQ(model::ModelHeader.MaterialCount, 5);
}

TEST_F(MaterialReferenceTest, CopyStopsAtTheModelsFiftyMaterialsAndSaysHowManyWereLeft) {
  Units(1);
  MaterialFileWrite(3);
  // Forty-nine rows are filled, so one of the three ticked materials fits and two are left over.
  hooks_.ExpectMsgBox("データ数の上限（50）を超えるため、選択したうち 2 件は反映しませんでした。", platform::vbOK);
  Reference(
      [](forms::FlexGrid& g) {
        for (int r = 1; r <= 49; ++r) {
          g.SetTextMatrix(r, 0, std::to_string(r));
          g.SetTextMatrix(r, 1, "1");
          g.SetTextMatrix(r, 6, "X");
        }
      },
      {1, 2, 3},
      [](tables::FrmDataTable& t) {
        EXPECT_EQ(t.msgTable.TextMatrix(50, 6), "M1");
        for (int r = 51; r < t.msgTable.Rows(); ++r) EXPECT_EQ(t.msgTable.TextMatrix(r, 6), "");
      });
  EXPECT_EQ(model::ModelHeader.MaterialCount, 50);
}

TEST_F(MaterialReferenceTest, NothingTickedLeavesTheTableAlone) {
  Units(1);
  MaterialFileWrite(2);
  // Row 2 is clicked twice, which leaves nothing ticked when OK is clicked.
  Reference([](forms::FlexGrid&) {}, {2, 2}, [](tables::FrmDataTable& t) {
    EXPECT_EQ(t.msgTable.TextMatrix(1, 6), "");
    // The header and the fifty rows of the model's limit: the grid has not grown.
    EXPECT_EQ(t.msgTable.Rows(), 51);
  });
}

}  // namespace
}  // namespace zelk::catalog
