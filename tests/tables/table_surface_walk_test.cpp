// Every table kind fills and stores the grid it is given: the data table
// dialog's, or a bare grid with no dialog at all.
//
// Inventory: each kind that stores (nodes, inclined nodes, supports, elastic
// supports, same displacements, materials, sections, rigid zones, end
// springs, members, trusses, walls, distributed springs, stress points, unit
// loads, load definitions, nodal, CMQ and member loads, analysis cases,
// seismic groups, floor loads, the user's design sections) × the grid left
// as filled, and its first data row's last column typed "0". The oracle: the
// data file the model writes and the messages said after "データ更新" in the
// dialog equal those of the kind's fill, the same edit, the whole-grid check
// and the kind's store on a bare grid; the caption is the same and the bare
// grid holds the rows the dialog's grid held before the store (the dialog
// adds empty rows below for new records).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/DataFileWriter.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "support/WriterModel.h"
#include "tables/DataTableFixture.h"
#include "tables/DataTableState.h"
#include "tables/TableCells.h"

namespace zelk::tables {
namespace {

struct Kind {
  int32_t kind;
  void (*fill)();
  bool (*store)();
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {3, NodeTableFill, NodeTableStore},
      {4, InclinedNodeTableFill, InclinedNodeTableStore},
      {5, BoundaryTableFill, BoundaryTableStore},
      {6, ElasticSupportTableFill, ElasticSupportTableStore},
      {7, SameMoveTableFill, SameMoveTableStore},
      {8, MaterialTableFill, MaterialTableStore},
      {9, SectionTableFill, SectionTableStore},
      {10, RigidZoneTableFill, RigidZoneTableStore},
      {11, EndSpringTableFill, EndSpringTableStore},
      {12, MemberTableFill, MemberTableStore},
      {13, TrussTableFill, TrussTableStore},
      {14, WallTableFill, WallTableStore},
      {15, DistributedSpringTableFill, DistributedSpringTableStore},
      {16, StressPointTableFill, StressPointTableStore},
      {17, UnitLoadTableFill, UnitLoadTableStore},
      {18, LoadDefinitionTableFill, LoadDefinitionTableStore},
      {20, NodeLoadTableFill, NodeLoadTableStore},
      {21, CmqLoadTableFill, CmqLoadTableStore},
      {22, MemberLoadTableFill, MemberLoadTableStore},
      {24, AnalysisCaseTableFill, AnalysisCaseTableStore},
      {101, LoadTableFill, LoadTableStore},
      {110, LoadTableFill, LoadTableStore},
      {201, DesignSectionGridFill, DesignSectionGridStore},
  };
  return kinds;
}

// A bare grid on a form no one shows.
class BareTable {
 public:
  BareTable() : before_(TableSurfaceSet({&grid, [this](const std::string& c) { caption = c; }, nullptr})) {}
  ~BareTable() { TableSurfaceSet(std::move(before_)); }
  BareTable(const BareTable&) = delete;
  BareTable& operator=(const BareTable&) = delete;

  forms::Form host{"bareTable"};
  forms::FlexGrid grid{host, "grid"};
  std::string caption;

 private:
  TableSurface before_;
};

// The grid's rows, each its cells joined.
std::vector<std::string> Cells(const forms::FlexGrid& g) {
  std::vector<std::string> rows;
  for (int r = 0; r < g.Rows(); ++r) {
    std::string row;
    for (int c = 0; c < g.Cols(); ++c) row += g.TextMatrix(r, c) + '|';
    rows.push_back(row);
  }
  return rows;
}

class TableSurfaceWalk : public FullModelTableTest {
 protected:
  void Fresh() {
    forms::DiscardAllForms();
    model::writer_test::BuildFullModel();
    loads::CurrentLoadDefinition = 1;
    model::ModelModified = 0;
  }
};

TEST_F(TableSurfaceWalk, EveryKindStoresABareGridAsItStoresTheDialogs) {
  for (const Kind& k : Kinds())
    for (const bool edited : {false, true}) {
      SCOPED_TRACE("kind " + std::to_string(k.kind) + (edited ? ", a cell typed" : ", as filled"));
      const auto edit = [edited](forms::FlexGrid& g) {
        if (edited && g.Rows() > 1) g.SetTextMatrix(1, g.Cols() - 1, "0");
      };
      Fresh();
      std::vector<std::string> dialogCells;
      std::string dialogCaption;
      const std::vector<std::string> dialogSaid = Shown([&] {
        Play(k.kind, [&](FrmDataTable& d) {
          edit(d.msgTable);
          dialogCells = Cells(d.msgTable);
          dialogCaption = d.Caption();
        });
        if (frmDataTableLoaded() && frmDataTable().Visible()) frmDataTable().cmdCansel.UserClick();
      });
      const std::string dialogFile = FileText();

      Fresh();
      BareTable bare;
      TableKind = k.kind;
      std::vector<std::string> bareCells;
      const std::vector<std::string> bareSaid = Shown([&] {
        k.fill();
        FilledTextsKeep();
        edit(bare.grid);
        bareCells = Cells(bare.grid);
        if (ColumnsValid()) k.store();
      });
      EXPECT_FALSE(frmDataTableLoaded()) << "the bare grid's kind reached for the dialog";
      EXPECT_EQ(bare.caption, dialogCaption);
      // The dialog adds empty rows below for new records; the rows the fill
      // wrote are the same.
      ASSERT_LE(bareCells.size(), dialogCells.size());
      dialogCells.resize(bareCells.size());
      EXPECT_EQ(bareCells, dialogCells);
      EXPECT_EQ(bareSaid, dialogSaid);
      EXPECT_EQ(FileText(), dialogFile);
    }
}

}  // namespace
}  // namespace zelk::tables
