// The design-section tables: the user's sections edited and stored back, the
// working sections shown as a design run would use them.
#include <gtest/gtest.h>

#include <string>

#include "analysis/ResultTables.h"
#include "catalog/CatalogTables.h"
#include "model/DesignTables.h"
#include "platform/Files.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace design;

class DesignSectionTableTest : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    // The working table reads the steel catalogue afresh: an empty one here.
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    for (auto& shape : catalog::SectionDatabase) shape.assign(catalog::DatabaseRowLimit + 1, {});
    catalog::SectionDatabaseCounts.fill(0);
    analysis::OptionMModified = 0;
  }
  void TearDown() override {
    platform::ProgramFolder = oldProgramFolder_;
    DataTableTest::TearDown();
  }
  // n RC beams "G1".."Gn", 300 x 600.
  static void Beams(int32_t n) {
    while (DesignSectionCapacity < n) DesignSectionTableGrow();
    for (int32_t i = 1; i <= n; ++i) {
      DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(i)];
      r.Symbol = "G" + std::to_string(i);
      r.MemberKind = KindRcBeam;
      r.RcWidth = "300";
      r.RcDepth = "600";
    }
    DesignControl.DesignSectionCount = n;
  }
  static DesignSectionRecord& User(int32_t row) { return UserDesignSections[static_cast<std::size_t>(row)]; }

  testsupport::TestFolder folder_{"design-section-table"};
  std::string oldProgramFolder_;
};

TEST_F(DesignSectionTableTest, BothTablesShowEveryUserRowAndAtLeastSeventeenRows) {
  struct Case {
    int32_t sections;
    int rows;
  };
  for (int32_t kind : {201, 202})
    for (const Case& c : {Case{0, 18}, Case{15, 18}, Case{16, 17}, Case{17, 18}}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", " + std::to_string(c.sections) + " sections");
      testsupport::StartNewModel();
      Beams(c.sections);
      Play(kind, [&](FrmDataTable& d) {
        EXPECT_EQ(d.Caption(), kind == 201 ? "断面算定用断面定義データ" : "断面算定用断面（自動設定）定義データ");
        EXPECT_EQ(d.msgTable.Rows(), c.rows);
        EXPECT_EQ(d.msgTable.Cols(), 51);
        EXPECT_EQ(d.msgTable.FixedCols(), 1);
        EXPECT_EQ(forms::GridRowLimit, kind == 201 ? DesignSectionCapacity + 1000 : 0);
        EXPECT_EQ(Cell(d, 0, 1), "断面\r記号");
        EXPECT_EQ(Cell(d, 0, 38), "直接\rsA (cm2)");
        EXPECT_EQ(forms::GridColumnMaxLength[38], 12);
        EXPECT_EQ(d.msgTable.Row(), 1);
        EXPECT_EQ(d.msgTable.Col(), 1);
        EXPECT_TRUE(d.cmdAddLine.Visible());
        if (c.sections > 0) {
          EXPECT_EQ(Cell(d, c.sections, 0), "G" + std::to_string(c.sections));
          EXPECT_EQ(Cell(d, c.sections, 1), "G" + std::to_string(c.sections));
          EXPECT_EQ(Cell(d, c.sections, 6), "600");
          // The working rows carry the defaults a design run would use.
          EXPECT_EQ(Cell(d, c.sections, 4), kind == 201 ? "" : "21");
        }
        for (int r = std::max(c.sections + 1, 2); r < c.rows; ++r) EXPECT_EQ(Cell(d, r, 1), "") << r;
        // The working table cannot grow, and says so.
        const int before = d.msgTable.Rows();
        if (kind != 201) hooks_.ExpectMsgBox("この表には行を追加できません。", platform::vbOK, platform::vbOKOnly);
        d.cmdAddLine.UserClick();
        hooks_.VerifyAllConsumed();
        EXPECT_EQ(d.msgTable.Rows() > before, kind == 201);
        d.cmdCansel.UserClick();
      }, false);
    }
}

TEST_F(DesignSectionTableTest, TheWorkingTableShowsSteelValuesInTheTitlesUnits) {
  testsupport::StartNewModel();
  Beams(1);
  // H-400x200x8x13 about its strong axis, without fillets:
  // A = 2·200·13 + 374·8 = 8192 mm2, Ix = (200·400³ − 192·374³)/12 =
  // 229,648,683 mm4, Zx = Ix/200 = 1,148,243 mm3, web 374·8 = 2992 mm2,
  // ix = √(Ix/A) = 167.43 mm; shown in cm2, cm3 and cm.
  DesignSectionRecord& s = User(1);
  s = {};
  s.Symbol = "B1";
  s.MemberKind = KindSteelBeam;
  s.ShapeX = 5;
  s.ShapeXH = "400";
  s.ShapeXB = "200";
  s.ShapeXT1 = "8";
  s.ShapeXT2 = "13";
  Play(202, [&](FrmDataTable& d) {
    const struct {
      int column;
      double value;
    } shown[] = {{38, 81.92}, {39, 1148.24}, {42, 29.92}, {43, 16.743}};
    for (const auto& c : shown) EXPECT_NEAR(vb::Val(Cell(d, 1, c.column)), c.value, 0.01) << c.column;
    d.cmdCansel.UserClick();
  }, false);
  // The user's table shows the section as given.
  Play(201, [&](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 38), "");
    EXPECT_EQ(Cell(d, 1, 22), "5");
    d.cmdCansel.UserClick();
  }, false);
}

TEST_F(DesignSectionTableTest, StoreKeepsTheRowsWithASymbolInGridOrder) {
  testsupport::StartNewModel();
  Beams(2);
  User(1).RcDs = "45";
  User(2).RcDs = "50";
  Play(201, [](FrmDataTable& d) {
    // Row 1 becomes "G2" with the kind of the former G2: its cover depth follows.
    TypeInto(d, 1, 1, "G2");
    TypeInto(d, 2, 1, " ");
    TypeInto(d, 2, 5, "999");  // no symbol: the row's values are lost
    TypeInto(d, 3, 1, "Ｃ１");
    TypeInto(d, 3, 2, "2");
    TypeInto(d, 3, 9, "4");
    TypeInto(d, 3, 10, "6");
    TypeInto(d, 3, 11, "");
    TypeInto(d, 3, 22, "6");
    TypeInto(d, 3, 23, " 350 ");
    TypeInto(d, 3, 24, "２００");  // a number in full-width digits
    TypeInto(d, 3, 20, "SS400");  // a grade's name: its code
    TypeInto(d, 4, 1, "G1");
    TypeInto(d, 4, 2, "3");  // another member kind: no cover depth
  });
  ASSERT_EQ(DesignControl.DesignSectionCount, 3);
  EXPECT_EQ(User(1).Symbol, "G2");
  EXPECT_EQ(User(1).RcWidth, "300");
  EXPECT_EQ(User(1).RcDs, "50");
  // A symbol stays as typed: the model's section "Ｃ１" is found by it.
  EXPECT_EQ(User(2).Symbol, "Ｃ１");
  EXPECT_EQ(User(2).MemberKind, KindRcColumn);
  EXPECT_EQ(User(2).MainBarDiameter, 4);
  EXPECT_EQ(User(2).MainBarCount1, 6);
  EXPECT_EQ(User(2).MainBarCount2, 0);
  EXPECT_EQ(User(2).ShapeX, 6);
  EXPECT_EQ(User(2).ShapeXH, "350");
  EXPECT_EQ(User(2).ShapeXB, "200");
  EXPECT_EQ(User(2).FlangeSteelGrade, "1");
  EXPECT_EQ(User(2).RcWidth, "");
  EXPECT_EQ(User(2).RcDs, "");
  EXPECT_EQ(User(3).Symbol, "G1");
  EXPECT_EQ(User(3).MemberKind, KindSteelBeam);
  EXPECT_EQ(User(3).RcDs, "");
  EXPECT_EQ(User(4).Symbol, "");
  EXPECT_EQ(analysis::OptionMModified, 1);
  EXPECT_FALSE(frmDataTableLoaded());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
  // The data file carries the stored rows.
  const std::string file = FileText();
  EXPECT_NE(file.find("Ｃ１"), std::string::npos);
}

TEST_F(DesignSectionTableTest, TheWorkingTableStoresNothing) {
  testsupport::StartNewModel();
  Beams(2);
  Play(202, [](FrmDataTable& d) {
    TypeInto(d, 1, 1, "X9");
    TypeInto(d, 2, 1, "");
  });
  EXPECT_EQ(DesignControl.DesignSectionCount, 2);
  EXPECT_EQ(User(1).Symbol, "G1");
  EXPECT_EQ(User(1).ConcreteFc, "");
  EXPECT_EQ(analysis::OptionMModified, 0);
  EXPECT_FALSE(frmDataTableLoaded());
}

// Every grade cell takes a grade of its list, by name or by code, or 共通;
// a grade the list lacks refuses the store naming the cell and the grade
// (the design would read it as a strength or allowable of 0).
TEST_F(DesignSectionTableTest, EveryGradeCellRefusesAGradeTheListLacks) {
  struct Refused {
    int col;
    const char* typed;
    std::string words;  // after the cell's place
  } refused[] = {
      {3, "5", "コンクリート種別「5」は一覧にありません。"},
      {3, "高強度", "コンクリート種別「高強度」は一覧にありません。"},
      {8, "SD490", "主筋種別「SD490」は一覧にありません。"},
      {8, "7", "主筋種別「7」は一覧にありません。"},
      {12, "-1", "剪断補強筋種別「-1」は一覧にありません。"},
      {17, "2.5", "スラブ筋種別「2.5」は一覧にありません。"},
      {20, "SN490B", "フランジ鋼材種別「SN490B」は一覧にありません。"},
      {21, "ＳＳ", "ウェブ鋼材種別「ＳＳ」は一覧にありません。"},
      // A number is no name the list lacks: it is a strength out of range.
      {21, "-325",
       "ウェブ鋼材種別の「-325」は範囲外です。ウェブ鋼材種別には一覧の鋼材名か２１５～４４０の数値を入力して下さい。"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(std::to_string(r.col) + " " + r.typed);
    testsupport::StartNewModel();
    Beams(1);
    PastedCellRefused(201, [](FrmDataTable&) {}, 1, r.col, r.typed,
                      "表の 1 行目 " + std::to_string(r.col + 1) + " 列目の" + r.words);
    EXPECT_EQ(analysis::OptionMModified, 0);
  }
  struct Taken {
    int col;
    const char* typed;
  } taken[] = {{3, "3"}, {8, "sd345"}, {12, "２"}, {17, "0"}, {20, "TMCP490"}, {21, "３２５"}};
  testsupport::StartNewModel();
  Beams(1);
  Play(201, [&](FrmDataTable& d) {
    for (const Taken& t : taken) TypeInto(d, 1, t.col, t.typed);
  });
  EXPECT_EQ(User(1).ConcreteKind, 3);
  EXPECT_EQ(User(1).MainBarGrade, 5);
  EXPECT_EQ(User(1).ShearBarGrade, 2);
  EXPECT_EQ(User(1).SlabBarGrade, 0);
  EXPECT_EQ(User(1).FlangeSteelGrade, "7");
  EXPECT_EQ(User(1).WebSteelGrade, "325");
}

TEST_F(DesignSectionTableTest, ANumberBeyondThirtyTwoBitsRefusesTheStoreNamingTheCell) {
  testsupport::StartNewModel();
  Beams(2);
  User(2).RcDs = "40";
  hooks_.ExpectMsgBox(
      "表の 2 行目 11 列目の主筋 上/X軸の「3000000000」は範囲外です。主筋 上/X軸には０以上の整数を入力して下さい。",
      platform::vbOK);
  Play(201, [](FrmDataTable& d) {
    TypeInto(d, 1, 1, "Z1");
    d.msgTable.SetTextMatrix(2, 10, "3000000000");  // pasted: longer than the editor takes
    d.cmdOK.UserClick();
    // The dialog stays open on the cell, nothing is stored.
    EXPECT_EQ(d.msgTable.Row(), 2);
    EXPECT_EQ(d.msgTable.Col(), 10);
    EXPECT_EQ(User(1).Symbol, "G1");
    EXPECT_EQ(User(2).RcDs, "40");
    EXPECT_EQ(analysis::OptionMModified, 0);
    d.msgTable.SetTextMatrix(2, 10, "2147483647");
  });
  EXPECT_EQ(User(1).Symbol, "Z1");
  EXPECT_EQ(User(2).MainBarCount1, 2147483647);
  EXPECT_EQ(User(2).RcDs, "40");
}

}  // namespace
}  // namespace zelk::tables
