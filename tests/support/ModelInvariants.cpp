/*
 * Checks that the counts, totals, number maps and load rows of the model tables agree with each
 * other, and reports each disagreement as text. ModelInvariantViolations passes the global tables
 * through one Checker, which gathers the messages, and ModelInvariantsHold turns them into a test
 * assertion. Counts are compared with table sizes first, because the later checks use them as row
 * limits and would otherwise read past a table's end. The checks change nothing in the model; only
 * StartNewModel does.
 */
#include "support/ModelInvariants.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"

namespace zelk::testsupport {
namespace {

using namespace zelk::model;

// Gathers problems instead of stopping at the first, so one run can show several broken rules. The
// methods that return early do so only where going on would index outside a table.
struct Checker {
  std::vector<std::string> problems;

  void Add(std::string text) { problems.push_back(std::move(text)); }

  // count rows must exist in a table of `size` rows (row 0 included).
  bool CountFits(const char* name, int32_t count, std::size_t size) {
    // Row 0 takes a place but is not counted, so the count must be strictly below the size: a
    // table of 101 rows holds 100 records, and a count of 101 is reported.
    if (count >= 0 && static_cast<std::size_t>(count) < size) return true;
    Add(std::string(name) + " " + std::to_string(count) + " does not fit a table of " +
        std::to_string(size) + " rows");
    return false;
  }

  // Compares a header total with the sum of one field, chosen by `perDef`, over the load
  // definitions. LoadDefinitionCount must already be known to fit its table, as it is the loop's
  // limit here.
  void TotalMatches(const char* total, int32_t value, int32_t LoadDefinitionRecord::*perDef) {
    // The sum has 64 bits, so that large or damaged counts add up without overflow before they are
    // compared with the 32-bit total.
    int64_t sum = 0;
    for (int32_t d = 1; d <= ModelHeader.LoadDefinitionCount; ++d) {
      sum += LoadDefinitionTable[static_cast<std::size_t>(d)].*perDef;
    }
    if (sum != value) {
      Add(std::string(total) + " " + std::to_string(value) + " differs from the per-definition sum " +
          std::to_string(sum));
    }
  }

  // Follows a map from number to row and back: the index is an element's number, the value its
  // row, and 0 marks a number not in use. An entry 20 holding 14 passes when row 14 holds number
  // 20. `count` must fit the element table, because `numberOfRow` reads that table unchecked.
  void MapNamesRows(const char* map, const std::vector<int32_t>& table, int32_t count,
                    const std::function<int32_t(int32_t)>& numberOfRow) {
    for (std::size_t number = 0; number < table.size(); ++number) {
      const int32_t row = table[number];
      if (row == 0) continue;
      // The range is tested before `numberOfRow` is called, which keeps a bad row from being read.
      // Number 0 may name no row. The comparison after it uses the absolute value, so a row
      // holding -20 still answers to number 20.
      if (number == 0 || row < 0 || row > count) {
        Add(std::string(map) + "(" + std::to_string(number) + ") = " + std::to_string(row) +
            " names no row in use");
      } else if (std::abs(numberOfRow(row)) != static_cast<int32_t>(number)) {
        Add(std::string(map) + "(" + std::to_string(number) + ") = " + std::to_string(row) +
            " but that row holds " + std::to_string(numberOfRow(row)));
      }
    }
  }

  template <class Record>
  void LoadDefsExist(const char* table, const std::vector<Record>& rows, int32_t count) {
    // A count that does not fit is reported here and ends the check, since the loop would run past
    // the rows. A count of 0 passes with no row read.
    if (!CountFits(table, count, rows.size())) return;
    for (int32_t r = 1; r <= count; ++r) {
      // Definitions are numbered from 1, so a row left at 0 is reported as well as one past
      // LoadDefinitionCount.
      const int32_t def = rows[static_cast<std::size_t>(r)].LoadDef;
      if (def < 1 || def > ModelHeader.LoadDefinitionCount) {
        Add(std::string(table) + " row " + std::to_string(r) + " names load definition " +
            std::to_string(def));
      }
    }
  }
};

}  // namespace

// These three counts are cleared before ModelEmpty runs, so values left by an earlier test in the
// same process are gone by then.
void StartNewModel() {
  ModelHeader.DistributedSpringCount = 0;
  ModelHeader.StressPointCount = 0;
  ModelHeader.StressPoint2Count = 0;
  ModelEmpty();
}

std::vector<std::string> ModelInvariantViolations() {
  Checker c;
  const ModelHeaderRecord& h = ModelHeader;
  c.CountFits("InclinedNodeCount", h.InclinedNodeCount, InclinedNodeTable.size());
  c.CountFits("SameMoveGroupCount", h.SameMoveGroupCount, SameMoveTable.size());
  c.CountFits("MaterialCount", h.MaterialCount, MaterialTable.size());
  // The loop reads two tables with the same row number, so it runs only when the count fits both
  // SectionTable and SectionKind.
  if (c.CountFits("SectionCount", h.SectionCount, SectionTable.size()) &&
      static_cast<std::size_t>(h.SectionCount) < SectionKind.size()) {
    // The class is kept twice: the record's Kind (written to the file) and
    // SectionKind (used by the checks and the view). They agree, except that a
    // section without A, Iy and Iz may stand as unclassified.
    for (int32_t r = 1; r <= h.SectionCount; ++r) {
      const SectionRecord& s = SectionTable[static_cast<std::size_t>(r)];
      const int32_t kind = SectionKind[static_cast<std::size_t>(r)];
      const bool noStiffness = s.SectionAuxValue[1] == 0 && s.SectionAuxValue[2] == 0 && s.SectionAuxValue[3] == 0;
      // A row of Kind 2 whose SectionKind is unclassified passes only if all three values are
      // exactly zero; one nonzero value makes it a problem. Any other difference is reported
      // whatever the values are.
      if (kind != s.Kind && !(noStiffness && kind == SectionKindUnclassified)) {
        c.Add("SectionKind(" + std::to_string(r) + ") = " + std::to_string(kind) + " but the row's Kind is " +
              std::to_string(s.Kind));
      }
    }
  }
  c.CountFits("RigidZoneCount", h.RigidZoneCount, RigidZoneTable.size());
  c.CountFits("EndSpringCount", h.EndSpringCount, EndSpringTable.size());
  c.CountFits("DistributedSpringCount", h.DistributedSpringCount, DistributedSpringTable.size());
  c.CountFits("StressPointCount", h.StressPointCount, StressPointTable.size());
  c.CountFits("StressPoint2Count", h.StressPoint2Count, StressPoint2Table.size());
  c.CountFits("UnitLoadCount", h.UnitLoadCount, UnitLoadTable.size());
  c.CountFits("SeismicGroupCount", h.SeismicGroupCount, SeismicGroupTable.size());
  c.CountFits("AnalysisCaseCount", h.AnalysisCaseCount, AnalysisCaseTable.size());
  // The results are kept because the map checks further down look up rows to these counts. An
  // element table whose count does not fit loses only its own map check.
  const bool nodesFit = c.CountFits("NodeCount", h.NodeCount, NodeNumber.size());
  const bool framesFit = c.CountFits("FrameMemberCount", h.FrameMemberCount, FrameMemberTable.size());
  const bool trussesFit = c.CountFits("TrussCount", h.TrussCount, TrussTable.size());
  const bool wallsFit = c.CountFits("WallCount", h.WallCount, WallTable.size());
  const bool planesFit = c.CountFits("PlaneLoadCount", h.PlaneLoadCount, PlaneLoadTable.size());
  // This count limits the sums and the load rows below, so nothing after it can be checked when it
  // does not fit. The problems found so far are still returned.
  if (!c.CountFits("LoadDefinitionCount", h.LoadDefinitionCount, LoadDefinitionTable.size())) {
    return c.problems;
  }

  c.TotalMatches("NodeLoadTotal", h.NodeLoadTotal, &LoadDefinitionRecord::NodeLoadCount);
  c.TotalMatches("CmqLoadTotal", h.CmqLoadTotal, &LoadDefinitionRecord::CmqLoadCount);
  c.TotalMatches("MemberLoadTotal", h.MemberLoadTotal,
                                   &LoadDefinitionRecord::MemberLoadCount);
  // PlaneLoadCount is both the row count of the table and the total over the definitions, so it is
  // tested against each.
  c.TotalMatches("PlaneLoadCount", h.PlaneLoadCount,
                                  &LoadDefinitionRecord::PlaneLoadCountOfDef);
  c.TotalMatches("ExpandedNodeLoadCount", h.ExpandedNodeLoadCount,
                                 &LoadDefinitionRecord::ExpandedNodeLoadCountOfDef);
  c.TotalMatches("ExpandedMemberLoadCount", h.ExpandedMemberLoadCount,
                                   &LoadDefinitionRecord::ExpandedMemberLoadCountOfDef);

  // Each function passed here reads the number stored in a row, which lets one check serve nodes,
  // kept in a plain list of numbers, and elements, kept in records.
  if (nodesFit) {
    c.MapNamesRows("NodeIndexByNumber", NodeIndexByNumber, h.NodeCount,
                   [](int32_t r) { return NodeNumber[static_cast<std::size_t>(r)]; });
  }
  if (framesFit) {
    c.MapNamesRows("MemberIndexByNumber", MemberIndexByNumber, h.FrameMemberCount,
                   [](int32_t r) { return FrameMemberTable[static_cast<std::size_t>(r)].MemberNo; });
  }
  if (trussesFit) {
    c.MapNamesRows("TrussIndexByNumber", TrussIndexByNumber, h.TrussCount,
                   [](int32_t r) { return TrussTable[static_cast<std::size_t>(r)].TrussNo; });
  }
  if (wallsFit) {
    c.MapNamesRows("WallIndexByNumber", WallIndexByNumber, h.WallCount,
                   [](int32_t r) { return WallTable[static_cast<std::size_t>(r)].WallNo; });
  }
  if (planesFit) {
    c.MapNamesRows("PlaneLoadIndexByNumber", PlaneLoadIndexByNumber, h.PlaneLoadCount,
                   [](int32_t r) { return PlaneLoadTable[static_cast<std::size_t>(r)].PlaneLoadNo; });
  }

  // These calls test the fit of their counts themselves, so they need no saved result from above.
  c.LoadDefsExist("NodeLoadTable", NodeLoadTable, h.NodeLoadTotal);
  c.LoadDefsExist("CmqLoadTable", CmqLoadTable, h.CmqLoadTotal);
  c.LoadDefsExist("MemberLoadTable", MemberLoadTable, h.MemberLoadTotal);
  c.LoadDefsExist("PlaneLoadTable", PlaneLoadTable, h.PlaneLoadCount);
  c.LoadDefsExist("ExpandedNodeLoadTable", ExpandedNodeLoadTable, h.ExpandedNodeLoadCount);
  c.LoadDefsExist("ExpandedMemberLoadTable", ExpandedMemberLoadTable, h.ExpandedMemberLoadCount);
  return c.problems;
}

::testing::AssertionResult ModelInvariantsHold() {
  const std::vector<std::string> problems = ModelInvariantViolations();
  if (problems.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  // The problems go into the assertion's message one to a line, so a failed test shows the full
  // list.
  for (const std::string& p : problems) failure << p << "\n";
  return failure;
}

}  // namespace zelk::testsupport
