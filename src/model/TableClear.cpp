/*
 * Resets rows of the shared model tables in place, without changing a table's size. The public
 * routines hand their last row to one helper that does the bounding, so a caller may pass a number
 * beyond the table. Where one call clears several tables, each is cut to its own length.
 */
#include "model/TableClear.h"

#include <algorithm>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/ModelHooks.h"

namespace zelk::model {
namespace {

// Calls clear(row) for rows from..to that the table has.
template <class T, class F>
void ClearRows(std::vector<T>& table, int32_t from, int32_t to, F clear) {
  // With to = 10 and a table of 4 rows, last is 3; an empty table gives -1 and no pass. The signed
  // 64-bit size keeps that -1 from wrapping to a huge bound.
  const int64_t last = std::min<int64_t>(to, static_cast<int64_t>(table.size()) - 1);
  for (int64_t i = std::max(from, 0); i <= last; ++i) clear(table[static_cast<std::size_t>(i)]);
}

template <class T>
void ResetRows(std::vector<T>& table, int32_t n, const T& cleared = T{}) {
  ClearRows(table, 0, n, [&](T& row) { row = cleared; });
}

}  // namespace

void CaseTableClear(int32_t n) { ResetRows(AnalysisCaseTable, n); }
void Mem2SpringClear(int32_t n) { ResetRows(DistributedSpringTable, n); }

void MemberTableClear(int32_t n) {
  FrameMemberRecord cleared;
  cleared.AxisP1Text = AsciiField("0", 12);
  cleared.AxisP2Text = AsciiField("0", 12);
  cleared.AxisP3Text = AsciiField("0", 12);
  cleared.DrawIText = AsciiField("0", 12);
  cleared.DrawJText = AsciiField("0", 12);
  ClearRows(FrameMemberTable, 0, n, [&](FrameMemberRecord& row) {
    // Read before the whole row is overwritten and put back after, since the assignment replaces
    // this count too.
    const int32_t points = row.IntermediatePointCount;
    row = cleared;
    row.IntermediatePointCount = points;
  });
  ResetRows(MemberGeometryTable, n);
  ResetRows(MemberIndexByNumber, n);
  // The hook is optional; it receives n as given, not cut to a table's size, and runs before the
  // end nodes and pins are cleared.
  if (ModelHooks.MemberRowsCleared) ModelHooks.MemberRowsCleared(n);
  ResetRows(MemberNodeI, n);
  ResetRows(MemberNodeJ, n);
  ResetRows(MemberPinI, n);
  ResetRows(MemberPinJ, n);
}

void SameMoveClear(int32_t n) { ResetRows(SameMoveTable, n); }
void MaterialClear(int32_t n) { ResetRows(MaterialTable, n); }
void Mem1SpringClear(int32_t n) { ResetRows(EndSpringTable, n); }
void IregNodeClear(int32_t n) { ResetRows(InclinedNodeTable, n); }
void RigidZoneClear(int32_t n) { ResetRows(RigidZoneTable, n); }
void SectionClear(int32_t n) { ResetRows(SectionTable, n); }

void Kind91MemberSlotsReset() {
  // Starts at row 1, so row 0 is left as it is.
  ClearRows(SectionTable, 1, ModelHeader.SectionCount, [](SectionRecord& row) {
    if (ShapeOf(row.Shape) != SectionShape::Panel) return;
    row.DrawDim[2] = 0;
    row.DrawDim[3] = 0;
  });
}

void StressPointClear(int32_t n) {
  ResetRows(StressPointTable, n);
  ResetRows(StressPoint2Table, n);
}

void TrussClear(int32_t n) {
  ResetRows(TrussTable, n);
  ResetRows(TrussLabelCounters, n);
}

void WallClear(int32_t n) {
  ResetRows(WallTable, n);
  ResetRows(WallLabelCounters, n);
}

void DesignLoadClear(int32_t n) { ResetRows(UnitLoadTable, n); }
void AiLoadClear(int32_t n) { ResetRows(SeismicGroupTable, n); }

}  // namespace zelk::model
