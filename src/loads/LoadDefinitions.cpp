#include "loads/LoadDefinitions.h"

#include <algorithm>

#include "loads/floor/PlaneLoadDelete.h"
#include "model/DataFileWriter.h"
#include "model/DerivedValues.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ReaderV75LoadCase.h"
#include "model/RowCompact.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

using namespace model;

namespace {

// Rows 1..count without definition d, the later definitions' rows lowered.
template <typename Rec>
int32_t LoadRowsCompact(std::vector<Rec>& table, int32_t count, int32_t d) {
  return RowsCompact(table, count, [d](Rec& r) {
    if (r.LoadDef == d) return true;
    if (r.LoadDef > d) --r.LoadDef;
    return false;
  });
}

// Freed rows from..to of a table back to empty rows (the vector's size bounds them).
template <typename Rec>
void RowsClear(std::vector<Rec>& table, int32_t from, int32_t to) {
  const int32_t last = TableRows(table, to);
  for (int32_t r = std::max<int32_t>(from, 1); r <= last; ++r) table[static_cast<std::size_t>(r)] = Rec{};
}

// The pairs of every analysis case that named definition d go, the later
// pairs move up; names of later definitions are lowered by one.
void AnalysisCasesFollow(int32_t d) {
  const int32_t cases = TableRows(AnalysisCaseTable, ModelHeader.AnalysisCaseCount);
  for (int32_t c = 1; c <= cases; ++c) {
    AnalysisCaseRecord& rec = AnalysisCaseTable[static_cast<std::size_t>(c)];
    std::size_t kept = 0;
    for (std::size_t k = 1; k < rec.CaseLoadDef.size(); ++k) {
      const int32_t def = rec.CaseLoadDef[k];
      if (def == d) continue;
      ++kept;
      rec.CaseLoadDef[kept] = def > d ? def - 1 : def;
      rec.CaseFactorText[kept] = rec.CaseFactorText[k];
    }
    for (std::size_t k = kept + 1; k < rec.CaseLoadDef.size(); ++k) {
      rec.CaseLoadDef[k] = 0;
      rec.CaseFactorText[k] = Blank(12);
    }
  }
}

}  // namespace

std::string LoadDefinitionItemCaption(int32_t row) {
  return "荷重定義 " + vb::CStr(static_cast<long>(row)) + " : " +
         LoadDefinitionTable[static_cast<std::size_t>(row)].LoadDefinitionName;
}

void LoadDefDelete() {
  ModelHeaderRecord& h = ModelHeader;
  const int32_t n = TableRows(LoadDefinitionTable, h.LoadDefinitionCount);
  const int32_t d = CurrentLoadDefinition;
  if (d < 1 || d > n) return;

  // 1. The definitions after d move down; the last row is cleared.
  for (int32_t i = d; i < n; ++i)
    LoadDefinitionTable[static_cast<std::size_t>(i)] = LoadDefinitionTable[static_cast<std::size_t>(i) + 1];
  LoadDefinitionTable[static_cast<std::size_t>(n)] = LoadDefinitionRecord{};

  // 2-3. The four load tables without d's rows, the freed rows cleared (the
  // nodal loads up to their capacity).
  const int32_t nodeKept = LoadRowsCompact(NodeLoadTable, h.NodeLoadTotal, d);
  RowsClear(NodeLoadTable, nodeKept + 1, NodeLoadCapacity);
  LoadRowsCompact(CmqLoadTable, h.CmqLoadTotal, d);
  LoadRowsCompact(MemberLoadTable, h.MemberLoadTotal, d);
  LoadRowsCompact(PlaneLoadTable, h.PlaneLoadCount, d);

  // 4. Totals from the remaining definitions' counts.
  h.NodeLoadTotal = h.CmqLoadTotal = h.MemberLoadTotal = h.PlaneLoadCount = 0;
  for (int32_t i = 1; i < n; ++i) {
    const LoadDefinitionRecord& r = LoadDefinitionTable[static_cast<std::size_t>(i)];
    h.NodeLoadTotal += r.NodeLoadCount;
    h.CmqLoadTotal += r.CmqLoadCount;
    h.MemberLoadTotal += r.MemberLoadCount;
    h.PlaneLoadCount += r.PlaneLoadCountOfDef;
  }

  // 5. The number map names only the floor loads that remain; a floor-load
  // selection of rows that moved is given up.
  PlaneLoadIndexRebuild();
  if (h.PlaneLoadCount == 0) MaxPlaneLoadNumber = 0;
  if (!PlaneLoadList.empty()) PlaneLoadList[0] = 0;
  AnalysisCasesFollow(d);
  // The records of what was made into or from a definition follow its number.
  model::LoadDefinitionRemoved(d);

  // 6-8. One definition fewer; the first is current when any is left.
  h.LoadDefinitionCount = n - 1;
  CurrentLoadDefinition = h.LoadDefinitionCount > 0 ? 1 : 0;
  if (LoadDefinitionWindow.MenusFollow) LoadDefinitionWindow.MenusFollow();
}

namespace {

void MenusFollow() {
  if (LoadDefinitionWindow.MenusFollow) LoadDefinitionWindow.MenusFollow();
}

// The analysis cases none of whose ten places names a definition.
std::vector<int32_t> CasesWithoutDefinition() {
  std::vector<int32_t> cases;
  for (int32_t c = 1; c <= std::min(ModelHeader.AnalysisCaseCount, AnalysisCaseBound); ++c) {
    bool any = false;
    for (int k = 1; k <= 10; ++k) any = any || AnalysisCaseTable[static_cast<std::size_t>(c)].CaseLoadDef[static_cast<std::size_t>(k)] != 0;
    if (!any) cases.push_back(c);
  }
  return cases;
}

}  // namespace

std::string LoadDefinitionNameRefusal(const std::string& name) {
  const std::string refused = QuotedFieldRefusal(name);
  return refused.empty() ? std::string() : "コメントの" + refused;
}

int32_t LoadDefinitionAdd(const std::string& name) {
  if (!LoadDefinitionNameRefusal(name).empty()) return 0;
  const int32_t n = LoadDefinitionAppend(name);
  if (n != 0) MenusFollow();
  return n;
}

bool LoadDefinitionRename(int32_t row, const std::string& name) {
  if (!LoadDefinitionNameRefusal(name).empty()) return false;
  if (row < 1 || row > std::min(ModelHeader.LoadDefinitionCount, LoadDefinitionBound)) return false;
  LoadDefinitionTable[static_cast<std::size_t>(row)].LoadDefinitionName = vb::FixedWidth(name, 36);
  MenusFollow();
  return true;
}

std::vector<int32_t> LoadDefinitionDelete(int32_t row) {
  if (row < 1 || row > std::min(ModelHeader.LoadDefinitionCount, LoadDefinitionBound)) return {};
  const std::vector<int32_t> before = CasesWithoutDefinition();
  CurrentLoadDefinition = row;
  LoadDefDelete();
  std::vector<int32_t> emptied;
  for (const int32_t c : CasesWithoutDefinition())
    if (std::find(before.begin(), before.end(), c) == before.end()) emptied.push_back(c);
  return emptied;
}

}  // namespace zelk::loads
