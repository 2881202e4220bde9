// Saving: bring the model into the state the file describes, then write it.
#include <algorithm>
#include <cmath>

#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "model/PendingDelete.h"
#include "model/PropertyTables.h"
#include "model/StressPointText.h"
#include "model/TextUtil.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "platform/Busy.h"

namespace zelk::model {

namespace {

// Rows 1..count of a table, never past what the table holds.
template <typename Table>
int32_t RowsUpTo(const Table& table, int32_t count) {
  if (count <= 0 || table.empty()) return 0;
  return std::min<int32_t>(count, static_cast<int32_t>(table.size()) - 1);
}

// A text of blanks alone (an untouched value) reads as 0 without a parse.
bool BlankText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool AllValuesZero(const NodeLoadRecord& r) {
  for (int k = 1; k <= 6; ++k) {
    const std::string& text = r.LoadValueText[static_cast<std::size_t>(k)];
    if (!BlankText(text) && vb::Val(text) != 0) return false;
  }
  return true;
}

// Removes the rows of definitions 1..definitions whose six values all read as
// 0; the rows after each removed one move up, keeping their order, and the
// freed rows at the end of the table become empty rows. One pass: the rows
// end up exactly where removing them one at a time would put them. Returns
// the rows left per definition.
std::vector<int32_t> ZeroNodeLoadsRemove(std::vector<NodeLoadRecord>& table, int32_t capacity,
                                         int32_t definitions) {
  std::vector<int32_t> counts(static_cast<std::size_t>(definitions) + 1, 0);
  const int32_t last = RowsUpTo(table, capacity);
  int32_t kept = 0;
  for (int32_t j = 1; j <= last; ++j) {
    NodeLoadRecord& r = table[static_cast<std::size_t>(j)];
    const bool ofDefinition = r.LoadDef >= 1 && r.LoadDef <= definitions;
    if (ofDefinition && AllValuesZero(r)) continue;
    if (ofDefinition) ++counts[static_cast<std::size_t>(r.LoadDef)];
    ++kept;
    if (kept != j) table[static_cast<std::size_t>(kept)] = std::move(r);
  }
  for (int32_t j = kept + 1; j <= last; ++j) table[static_cast<std::size_t>(j)] = NodeLoadRecord{};
  return counts;
}

// Rows 1..rows of a table per definition, counting only rows `counts` accepts.
template <typename Table, typename Accept>
std::vector<int32_t> RowsPerDefinition(const Table& table, int32_t rows, int32_t definitions,
                                       Accept accept) {
  std::vector<int32_t> counts(static_cast<std::size_t>(definitions) + 1, 0);
  const int32_t last = RowsUpTo(table, rows);
  for (int32_t j = 1; j <= last; ++j) {
    const auto& r = table[static_cast<std::size_t>(j)];
    if (r.LoadDef >= 1 && r.LoadDef <= definitions && accept(r)) {
      ++counts[static_cast<std::size_t>(r.LoadDef)];
    }
  }
  return counts;
}

double NodeCoordinate(const std::vector<double>& axis, int32_t number) {
  if (!UserNumberInRange(number) || static_cast<std::size_t>(number) >= NodeIndexByNumber.size()) {
    return axis.empty() ? 0 : axis[0];
  }
  const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(number)];
  if (row < 0 || static_cast<std::size_t>(row) >= axis.size()) return 0;
  return axis[static_cast<std::size_t>(row)];
}

// Saving needs a file name with an extension; a name without one is refused
// rather than silently skipped.
bool HasExtension(const std::string& path) {
  return platform::PathFileName(path).find('.') != std::string::npos;
}

}  // namespace

void StressPoint2Clear() {
  const int32_t n = RowsUpTo(StressPoint2Table, ModelHeader.StressPoint2Count);
  for (int32_t i = 1; i <= n; ++i) {
    StressPointRecord& r = StressPoint2Table[static_cast<std::size_t>(i)];
    r.MemberNo = 0;
    r.PointMethod = 0;
    for (int k = 1; k <= 8; ++k) r.PointText[static_cast<std::size_t>(k)] = Blank(10);
  }
  ModelHeader.StressPoint2Count = 0;
}

void StressPoint2Build() {
  StressPoint2Clear();
  int32_t n = 0;
  const int32_t members = std::min({RowsUpTo(FrameMemberTable, ModelHeader.FrameMemberCount),
                                    RowsUpTo(MemberNodeI, ModelHeader.FrameMemberCount),
                                    RowsUpTo(MemberNodeJ, ModelHeader.FrameMemberCount)});
  for (int32_t i = 1; i <= members; ++i) {
    FrameMemberRecord& m = FrameMemberTable[static_cast<std::size_t>(i)];
    const double a = vb::Val(m.JointPosition[1]);
    const double c = vb::Val(m.JointPosition[2]);
    if (!(a > 0.00001 || c > 0.00001)) continue;
    if (static_cast<std::size_t>(n + 1) >= StressPoint2Table.size()) break;
    ++n;
    StressPointRecord& r = StressPoint2Table[static_cast<std::size_t>(n)];
    r.MemberNo = m.MemberNo;
    r.PointMethod = 1;
    const int32_t ni = MemberNodeI[static_cast<std::size_t>(i)];
    const int32_t nj = MemberNodeJ[static_cast<std::size_t>(i)];
    const double dx = NodeCoordinate(NodeX, ni) - NodeCoordinate(NodeX, nj);
    const double dy = NodeCoordinate(NodeY, ni) - NodeCoordinate(NodeY, nj);
    const double dz = NodeCoordinate(NodeZ, ni) - NodeCoordinate(NodeZ, nj);
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    m.MemberLength = length;
    std::string first = vb::Trim(m.JointPosition[1]);
    if (vb::Len(first) > StressPointWidth) first = NumberFitText(vb::Val(first), StressPointWidth);
    r.PointText[1] = vb::FixedWidth(first, StressPointWidth);
    // The length as its shortest decimal text, so the point reads as typed;
    // the point rounded to the field, never cut (a cut "-123450789" would
    // read as -12345078).
    const double shown = vb::CStrVal(length);
    std::string second = vb::Trim(SignificantFormat(shown - c));
    if (vb::Len(second) > StressPointWidth) second = NumberFitText(shown - c, StressPointWidth);
    r.PointText[2] = vb::FixedWidth(second, StressPointWidth);
  }
  ModelHeader.StressPoint2Count = n;
}

void DataFileSavePrepare(int32_t& omit9998, int32_t& omit9999) {
  // No node or member waiting for deletion may reach the file.
  PendingDeleteRun();

  SupportCountsStore();
  ModelHeaderRecord& h = ModelHeader;

  StressPoint2Build();

  // Loads of every definition: nodal loads without a value go, counts follow.
  const int32_t defs = RowsUpTo(LoadDefinitionTable, h.LoadDefinitionCount);
  const auto nodeCounts = ZeroNodeLoadsRemove(NodeLoadTable, NodeLoadCapacity, defs);
  const auto cmqCounts = RowsPerDefinition(CmqLoadTable, CmqLoadCapacity, defs,
                                           [](const CmqLoadRecord&) { return true; });
  const auto memberCounts = RowsPerDefinition(MemberLoadTable, MemberLoadCapacity, defs,
                                              [](const MemberLoadRecord&) { return true; });
  const auto planeCounts =
      RowsPerDefinition(PlaneLoadTable, h.PlaneLoadCount, defs,
                        [](const PlaneLoadRecord& r) { return r.PlaneLoadNo != 0; });
  const auto expandedNodeCounts =
      ZeroNodeLoadsRemove(ExpandedNodeLoadTable, ExpandedNodeLoadCapacity, defs);
  const auto expandedMemberCounts =
      RowsPerDefinition(ExpandedMemberLoadTable, h.ExpandedMemberLoadCount, defs,
                        [](const MemberLoadRecord& r) { return r.MemberNo != 0; });
  int32_t nodeTotal = 0;
  int32_t cmqTotal = 0;
  int32_t memberTotal = 0;
  int32_t expandedNodeTotal = 0;
  for (int32_t i = 1; i <= defs; ++i) {
    const auto k = static_cast<std::size_t>(i);
    LoadDefinitionRecord& d = LoadDefinitionTable[k];
    d.NodeLoadCount = nodeCounts[k];
    d.CmqLoadCount = cmqCounts[k];
    d.MemberLoadCount = memberCounts[k];
    d.PlaneLoadCountOfDef = planeCounts[k];
    d.ExpandedNodeLoadCountOfDef = expandedNodeCounts[k];
    d.ExpandedMemberLoadCountOfDef = expandedMemberCounts[k];
    nodeTotal += d.NodeLoadCount;
    cmqTotal += d.CmqLoadCount;
    memberTotal += d.MemberLoadCount;
    expandedNodeTotal += d.ExpandedNodeLoadCountOfDef;
  }
  h.NodeLoadTotal = nodeTotal;
  h.CmqLoadTotal = cmqTotal;
  h.MemberLoadTotal = memberTotal;
  // Empty expanded nodal loads were just removed: the total must follow, or
  // it would count rows that are gone.
  h.ExpandedNodeLoadCount = expandedNodeTotal;

  // The default sections are written only while a member of their kind uses them.
  bool has9998 = false;
  bool has9999 = false;
  const int32_t sections = RowsUpTo(SectionTable, h.SectionCount);
  for (int32_t i = 1; i <= sections; ++i) {
    const std::string symbol = vb::Trim(SectionTable[static_cast<std::size_t>(i)].Symbol);
    has9998 = has9998 || symbol == "9998";
    has9999 = has9999 || symbol == "9999";
  }
  bool used9998 = false;
  bool used9999 = false;
  const int32_t members = RowsUpTo(FrameMemberTable, h.FrameMemberCount);
  for (int32_t i = 1; i <= members && has9998 && !used9998; ++i) {
    used9998 = vb::Trim(FrameMemberTable[static_cast<std::size_t>(i)].SectionName) == "9998";
  }
  const int32_t trusses = RowsUpTo(TrussTable, h.TrussCount);
  for (int32_t i = 1; i <= trusses && has9999 && !used9999; ++i) {
    used9999 = vb::Trim(TrussTable[static_cast<std::size_t>(i)].SectionName) == "9999";
  }
  omit9998 = has9998 && !used9998 ? 1 : 0;
  omit9999 = has9999 && !used9999 ? 1 : 0;
}

void DataFileSave(int32_t& result) {
  result = AnswerDone;
  if (DataFilePath.empty()) return;
  // The preparation changes the model before it is written: nothing else
  // runs until the file is whole.
  const platform::BusyScope busy;
  int32_t omit9998 = 0;
  int32_t omit9999 = 0;
  DataFileSavePrepare(omit9998, omit9999);
  if (!HasExtension(DataFilePath)) {
    platform::MsgBox(DataFilePath + "\n" +
                         "ファイル名に拡張子がないため保存できません。"
                         "拡張子「.dat」を付けたファイル名で保存して下さい。",
                     platform::vbOKOnly + platform::vbExclamation);
    result = AnswerStop;
    return;
  }
  DataFileWrite(omit9998, omit9999, result);
}

}  // namespace zelk::model
