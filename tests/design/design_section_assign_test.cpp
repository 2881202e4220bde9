// Which working design section applies at each position, for one kind.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "design/DesignSectionAssign.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

// Puts a small working section table, a section count and one frame member and one truss into the
// shared global tables, so each test sets symbols, runs DesignSectionAssign for one kind and reads
// back the row numbers. A row number of 0 means no section applies.
class DesignSectionAssignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    // Eleven records give rows 1 to 10; row 0 is only filler because section rows count from 1.
    // Rows not filled below keep an empty name and the default kind.
    WorkDesignSections.assign(11, DesignSectionRecord{});
    Work(1, "G1 ", 1);
    Work(4, "C1", 2);
    Work(9, "C1", 4);
    Work(10, "S1", 4);
    DesignControl.DesignSectionCount = 10;
    model::ModelHeader.FrameMemberCount = 1;
    model::ModelHeader.TrussCount = 1;
  }
  // The section table and design control are globals, so they are put back here to keep one test's
  // rows and count from reaching the next.
  void TearDown() override {
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
  }
  static void Work(int row, const char* name, int32_t kind) {
    WorkDesignSections[static_cast<std::size_t>(row)].Symbol = name;
    WorkDesignSections[static_cast<std::size_t>(row)].MemberKind = DesignKindOf(kind);
  }
};

TEST_F(DesignSectionAssignTest, FirstSectionOfTheNameWhenItIsOfTheKind) {
  // The name is looked up first and the kind checked afterwards: "C1" with kind 4 gives 0,
  // although row 9 fits both, because row 4 is the first "C1" and has kind 2. Case matters, outer
  // blanks do not.
  struct Case {
    const char* symbol;
    int32_t kind, row;
  } cases[] = {{" G1 ", 1, 1}, {"G1", 2, 0}, {"C1", 2, 4}, {"C1", 4, 0}, {"S1", 4, 10},
               {"g1", 1, 0}, {"X", 1, 0},   {"", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " kind " + std::to_string(c.kind));
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.PositionSymbol = {"", c.symbol, "", c.symbol, "", c.symbol};
    // The stale 7 proves that a position without a match is overwritten with 0 rather than left
    // alone.
    m.PositionSectionRow = {7, 7, 7, 7, 7, 7};
    model::TrussRecord& t = model::TrussTable[1];
    t.WorkingSymbol = c.symbol;
    t.DesignSectionRow0 = t.DesignSectionRow = 7;
    DesignSectionAssign(DesignKindOf(c.kind));
    EXPECT_EQ(m.PositionSectionRow, (std::array<int32_t, 6>{0, c.row, 0, c.row, 0, c.row}));
    EXPECT_EQ(t.DesignSectionRow0, 0);
    EXPECT_EQ(t.DesignSectionRow, c.row);
    EXPECT_EQ(m.PositionSymbol[1], vb::Trim(c.symbol));  // stored back trimmed
    EXPECT_EQ(t.WorkingSymbol, vb::Trim(c.symbol));
  }
}

TEST_F(DesignSectionAssignTest, OnlyTheRowsTheCountHoldsAreFound) {
  struct Case {
    int32_t count, kind;
    const char* symbol;
    // Row 10 still holds "S1", but a count of 9 ends the search before it. The count itself is
    // included, as row 10 is found when it is 10.
    int32_t row;
  } cases[] = {{9, 4, "S1", 0}, {9, 1, "G1", 1}, {0, 1, "G1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " count " + std::to_string(c.count));
    DesignControl.DesignSectionCount = c.count;
    model::FrameMemberTable[1].PositionSymbol = {"", c.symbol, "", "", "", ""};
    DesignSectionAssign(DesignKindOf(c.kind));
    EXPECT_EQ(model::FrameMemberTable[1].PositionSectionRow[1], c.row);
  }
}

TEST_F(DesignSectionAssignTest, ASectionWithAnEmptyNameMatchesEmptyPositions) {
  // Row 2 now has both an empty name and the kind asked for, so the empty positions get 2 instead
  // of 0.
  Work(2, "", 1);
  model::FrameMemberTable[1].PositionSymbol = {"", "G1", "", "G1", "", "G1"};
  DesignSectionAssign(KindRcBeam);
  EXPECT_EQ(model::FrameMemberTable[1].PositionSectionRow, (std::array<int32_t, 6>{0, 1, 2, 1, 2, 1}));
}

}  // namespace
}  // namespace zelk::design
