// Every table holds as many rows as its store takes and says so: "行追加" on
// a full table names that number and adds nothing, and a table filled to it
// is stored (the node table offered a 5001st row that its store refused).
#include <gtest/gtest.h>

#include <string>

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/forms/TableGridEditor.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;

TEST_F(DataTableTest, EveryTableOffersRowsUpToWhatItsStoreTakes) {
  struct Limit {
    int32_t kind;
    int32_t rows;      // the rows the table offers
    int32_t capacity;  // what its store takes
  };
  const Limit limits[] = {
      {3, NodeLimit, CapacityLimit(CapacityKind::Node)},
      {4, InclinedNodeBound, CapacityLimit(CapacityKind::InclinedNode)},
      {5, NodeLimit, CapacityLimit(CapacityKind::Node)},  // one row per node
      {6, 1200, CapacityLimit(CapacityKind::Node)},
      {9, SectionBound, CapacityLimit(CapacityKind::Section)},
      {10, RigidZoneBound, CapacityLimit(CapacityKind::RigidZone)},
      {12, ElementKindLimit, CapacityLimit(CapacityKind::FrameMember)},
      {13, ElementKindLimit, CapacityLimit(CapacityKind::Truss)},
      {14, ElementKindLimit, CapacityLimit(CapacityKind::Wall)},
      {15, CapacityLimit(CapacityKind::DistributedSpring), CapacityLimit(CapacityKind::DistributedSpring)},
      {16, CapacityLimit(CapacityKind::StressPoint), CapacityLimit(CapacityKind::StressPoint)},
      {17, UnitLoadBound, CapacityLimit(CapacityKind::UnitLoad)},
      {24, AnalysisCaseBound, CapacityLimit(CapacityKind::AnalysisCase)},
  };
  for (const Limit& l : limits) {
    SCOPED_TRACE("kind " + std::to_string(l.kind));
    EXPECT_LE(l.rows, l.capacity);
    hooks_.ExpectMsgBox(forms::TableFullMessage(l.rows), platform::vbOK);
    Play(l.kind, [&](FrmDataTable& d) {
      EXPECT_EQ(forms::GridRowLimit, l.rows + 1);  // the title row besides
      d.msgTable.SetRows(l.rows + 1);
      d.cmdAddLine.UserClick();
      EXPECT_EQ(d.msgTable.Rows(), l.rows + 1);
      d.cmdCansel.UserClick();
    }, false);
    hooks_.VerifyAllConsumed();
  }
  // The node table filled to its last row is stored.
  Play(3, [](FrmDataTable& d) {
    d.msgTable.SetRows(NodeLimit + 1);
    for (int32_t r = 1; r <= NodeLimit; ++r) {
      d.msgTable.SetTextMatrix(r, 0, std::to_string(r));
      d.msgTable.SetTextMatrix(r, 1, std::to_string(r * 100));
    }
  });
  EXPECT_EQ(ModelHeader.NodeCount, NodeLimit);
}

}  // namespace
}  // namespace zelk::tables
