// The unit-load table (kind 17), the load-definition table (kind 18), the
// analysis-case table (kind 24) and the nodal, CMQ and member loads of the
// current load definition (kinds 20, 21, 22).
//
// The load tables hold the rows of every definition. A fill only reads the
// model: it shows the current definition's rows in the order they stand
// (which is the order the file holds them in, and the order the analysis
// takes them in) and keeps which table rows it showed; "放棄終了" therefore
// changes nothing. The store keeps the other definitions' rows in their
// order and puts the grid rows, in grid order, after them: the file writes
// each definition's rows apart, so a table left unedited saves as it was
// read, and rows the user moves or adds stand where the grid shows them.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <utility>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "loads/LoadDefinitions.h"
#include "loads/MemberLoadExchange.h"
#include "loads/UnitLoadValue.h"
#include "model/CaseRowsMoved.h"
#include "model/CrossFieldRules.h"
#include "model/DesignTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadDefinitionCodes.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/RowCompact.h"
#include "model/ModelHooks.h"
#include "model/TableClear.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/LoadRowsSplice.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

std::string Unit(const std::string& label) { return vb::Trim(label); }

template <class Rec>
Rec& Row(std::vector<Rec>& table, int32_t r) {
  return table[static_cast<std::size_t>(r)];
}

// The table rows the last fill of kinds 20 to 22 showed, in grid order, and
// the member loads' unit-load values with the texts they were shown as.
std::vector<int32_t> shownRows;
struct ShownValue {
  std::string text;
  double value;
};
std::vector<ShownValue> shownValues;
// The member loads' grid rows as the fill wrote them (RowTexts).
std::vector<std::string> shownKeys;

// A grid row's cells as one key.
std::string RowTexts(int32_t r, int32_t cols) {
  std::string key;
  for (int32_t c = 0; c < cols; ++c) key += CellText(r, c) + '\x1f';
  return key;
}

// The number a unit-load value cell stands for: the exact value the fill
// showed when the text is still the one shown (on that row, or else on any
// row that showed only this value), otherwise the number read from the text.
class ShownValueLookup {
 public:
  ShownValueLookup() {
    for (const ShownValue& v : shownValues) {
      auto [it, fresh] = byText_.try_emplace(v.text, v.value);
      if (!fresh && it->second != v.value) ambiguous_.try_emplace(v.text, true);
    }
  }
  double operator()(int32_t row, int32_t col) const {
    const std::string& text = CellText(row, col);
    const auto k = static_cast<std::size_t>(row - 1);
    if (k < shownValues.size() && shownValues[k].text == text) return shownValues[k].value;
    const auto it = byText_.find(text);
    if (it != byText_.end() && !ambiguous_.contains(text)) return it->second;
    return CellNumber(row, col);
  }

 private:
  std::unordered_map<std::string, double> byText_;
  std::unordered_map<std::string, bool> ambiguous_;
};

// The grid rows whose number cell reads as a non-zero whole number, in grid
// order; false when a number does not fit its field (the store was refused).
bool NumberedRows(std::vector<KeyedRow>& rows) {
  const forms::FlexGrid& g = TableGrid();
  rows.clear();
  for (int32_t r = 1; r < g.Rows(); ++r) {
    int32_t number = 0;
    if (!CellWhole32(r, 0, number)) return false;
    if (number != 0) rows.push_back({r, number});
  }
  return true;
}

// The load values of the numbered rows, columns first to last, must read as
// numbers: a letter typed for a digit would otherwise become a load of 0, or
// of the digits before it, without a word. An empty cell is no load, and the
// member-load editor's mark of an unused parameter may stand in a P column.
bool LoadValuesValid(const std::vector<KeyedRow>& rows, int32_t first, int32_t last, bool unusedMarkAllowed = false) {
  for (const KeyedRow& k : rows)
    for (int32_t c = first; c <= last; ++c) {
      if (unusedMarkAllowed && CellConverted(k.row, c) == loads::UnusedParameterMark) continue;
      if (!CellNumberValid(k.row, c)) return false;
    }
  return true;
}

// The number a grid row's record held when the fill showed it (0 for a row
// the fill did not show): a model read with a load on a node or member it
// lacks is left to be mended, never kept from any other edit.
template <class Rec>
int32_t ShownNumber(const std::vector<Rec>& table, int32_t row, int32_t Rec::*number) {
  const auto k = static_cast<std::size_t>(row - 1);
  if (row < 1 || k >= shownRows.size()) return 0;
  return table[static_cast<std::size_t>(shownRows[k])].*number;
}

int32_t& DefinitionCounter(int32_t def, int32_t LoadDefinitionRecord::*counter) {
  return LoadDefinitionTable[static_cast<std::size_t>(def)].*counter;
}

// The current load definition's rows of a load table in table order, the
// grid laid out, the row limit set and the rows remembered.
template <class Rec>
std::vector<int32_t> DefinitionRowsShow(const std::vector<Rec>& table, int32_t total, int32_t capacity,
                                        const ColumnSpec* columns, int32_t count) {
  const int32_t cur = loads::CurrentLoadDefinition;
  std::vector<int32_t> rows = DefinitionRowsInOrder(table, total, cur);
  const auto c = static_cast<int32_t>(rows.size());
  forms::GridRowLimit = capacity + c - total + 18000;
  GridLayout(c, columns, count);
  shownRows = rows;
  shownValues.clear();
  shownKeys.clear();
  return rows;
}

}  // namespace

// ---------------------------------------------------------------- kind 17

void UnitLoadTableFill() {
  TableCaptionSet("単位荷重データ");
  forms::GridRowLimit = UnitLoadBound;
  const std::string unit = Unit(UnitLabelsRecord.UnitAreaLoad) + " | " + Unit(UnitLabelsRecord.UnitLineLoad);
  const ColumnSpec columns[] = {
      {"単位荷重\r記号", 9, 6, {}, 6},
      {"長期用単位荷重\r" + unit, 22, 12, NumberCell, 12},
      {"地震力算定用単位荷重\r" + unit, 22, 12, NumberCell, 12},
      {"コメント", 22, 20, {}, 20, ColumnSpec::Quoted::Narrowed},
  };
  const int32_t count = std::min(ModelHeader.UnitLoadCount, UnitLoadBound);
  GridLayout(count, columns, 4);
  for (int32_t i = 1; i <= count; ++i) {
    const UnitLoadRecord& u = Row(UnitLoadTable, i);
    CellSet(i, 0, vb::Trim(u.Symbol));
    CellSet(i, 1, vb::Trim(u.LongTermText));
    CellSet(i, 2, vb::Trim(u.SeismicText));
    CellSet(i, 3, vb::Trim(u.UnitLoadComment));
  }
}

namespace {

// The floor loads and member loads that name a unit load by `symbol`, as the
// user reads them: "面荷重 1, 2", "部材荷重（部材 5, 7）".
struct SymbolUsers {
  std::vector<int32_t> floors, members;
  bool Any() const { return !floors.empty() || !members.empty(); }
  std::string Text() const {
    const auto list = [](const std::vector<int32_t>& v) {
      std::string t;
      const std::size_t shown = std::min<std::size_t>(v.size(), 10);
      for (std::size_t k = 0; k < shown; ++k) t += (k == 0 ? "" : ", ") + std::to_string(v[k]);
      if (v.size() > shown) t += " ほか " + std::to_string(v.size() - shown) + " 個";
      return t;
    };
    std::string t;
    if (!floors.empty()) t += "面荷重 " + list(floors);
    if (!members.empty()) t += (t.empty() ? "" : "、") + std::string("部材荷重（部材 ") + list(members) + "）";
    return t;
  }
};

// A particle after a list: a blank after a number, none after a bracket.
std::string Particle(const std::string& list, const std::string& particle) {
  const std::string bracket = "）";
  const bool closed = list.size() >= bracket.size() && list.compare(list.size() - bracket.size(), bracket.size(), bracket) == 0;
  return (closed ? "" : " ") + particle;
}

SymbolUsers UsersOf(const std::string& symbol) {
  SymbolUsers u;
  for (int32_t i = 1; i <= TableRows(PlaneLoadTable, ModelHeader.PlaneLoadCount); ++i) {
    const PlaneLoadRecord& p = PlaneLoadTable[static_cast<std::size_t>(i)];
    if (vb::Trim(p.AreaUnitLoad) == symbol || vb::Trim(p.BeamUnitLoad) == symbol) u.floors.push_back(p.PlaneLoadNo);
  }
  for (int32_t i = 1; i <= TableRows(MemberLoadTable, ModelHeader.MemberLoadTotal); ++i) {
    const MemberLoadRecord& m = MemberLoadTable[static_cast<std::size_t>(i)];
    // A symbol starting with D names no unit load: its value was typed.
    if (vb::Trim(m.UnitLoadSymbol) == symbol && loads::UnitLoadOfSymbol(m.UnitLoadSymbol) != nullptr)
      u.members.push_back(std::abs(m.MemberNo));
  }
  return u;
}

// Every renaming at once (old symbol -> new): after a swap each load names
// the row it named before, not the row that took its old name.
void SymbolsRename(const std::vector<std::pair<std::string, std::string>>& renamed) {
  const auto renamedTo = [&renamed](const std::string& field) -> const std::string* {
    const std::string symbol = vb::Trim(field);
    for (const auto& [from, to] : renamed)
      if (symbol == from) return &to;
    return nullptr;
  };
  for (int32_t i = 1; i <= TableRows(PlaneLoadTable, ModelHeader.PlaneLoadCount); ++i) {
    PlaneLoadRecord& p = PlaneLoadTable[static_cast<std::size_t>(i)];
    if (const std::string* to = renamedTo(p.AreaUnitLoad)) p.AreaUnitLoad = vb::FixedWidth(*to, 6);
    if (const std::string* to = renamedTo(p.BeamUnitLoad)) p.BeamUnitLoad = vb::FixedWidth(*to, 6);
  }
  for (int32_t i = 1; i <= TableRows(MemberLoadTable, ModelHeader.MemberLoadTotal); ++i) {
    MemberLoadRecord& m = MemberLoadTable[static_cast<std::size_t>(i)];
    const std::string* to = renamedTo(m.UnitLoadSymbol);
    if (to != nullptr && loads::UnitLoadOfSymbol(m.UnitLoadSymbol) != nullptr) m.UnitLoadSymbol = vb::FixedWidth(*to, 6);
  }
}

}  // namespace

bool UnitLoadTableStore() {
  const forms::FlexGrid& g = TableGrid();
  std::vector<int32_t> rows;
  std::set<std::string> symbols;
  for (int32_t r = 1; r < g.Rows(); ++r) {
    if (CellConverted(r, 0).empty()) continue;
    rows.push_back(r);
    symbols.insert(vb::Trim(CellField(r, 0)));
    if (!CapacityFits(static_cast<int>(CapacityKind::UnitLoad), static_cast<int64_t>(rows.size()), r, 0))
      return false;
  }
  // A symbol floor or member loads name that the table no longer has would
  // leave them out of the expansion and the weights: a renamed symbol takes
  // them along when the user agrees; any other is named and asked about.
  std::vector<std::string> beforeRows;
  for (int32_t i = 1; i <= TableRows(UnitLoadTable, ModelHeader.UnitLoadCount); ++i)
    beforeRows.push_back(vb::Trim(UnitLoadTable[static_cast<std::size_t>(i)].Symbol));
  const std::set<std::string> before(beforeRows.begin(), beforeRows.end());
  // Where every row stands where it stood (none added or taken away), a key
  // is renamed in its own row: S1 and S2 swapped, or S1 -> S3 with S2 -> S1,
  // are read row by row, never as a difference of the two sets of symbols.
  bool inPlace = rows.size() == beforeRows.size();
  for (std::size_t i = 0; inPlace && i < rows.size(); ++i) inPlace = rows[i] == static_cast<int32_t>(i) + 1;
  std::vector<std::pair<std::string, std::string>> renamed;
  if (inPlace) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string now = vb::Trim(CellField(rows[i], 0));
      if (!beforeRows[i].empty() && beforeRows[i] != now && UsersOf(beforeRows[i]).Any())
        renamed.emplace_back(beforeRows[i], now);
    }
  } else {
    std::vector<std::string> gone, added;
    for (const std::string& b : before)
      if (!b.empty() && !symbols.count(b) && UsersOf(b).Any()) gone.push_back(b);
    for (const std::string& a : symbols)
      if (!before.count(a)) added.push_back(a);
    if (gone.size() == 1 && added.size() == 1) renamed.emplace_back(gone[0], added[0]);
  }
  // A member load reads a symbol starting with D as a value typed directly:
  // renamed to one, the member loads would silently keep their old value
  // while the floors followed the table.
  for (const auto& [from, to] : renamed) {
    const SymbolUsers users = UsersOf(from);
    if (!loads::MemberLoadSymbolTyped(to) || users.members.empty()) continue;
    SymbolUsers members;
    members.members = users.members;
    platform::MsgBox("単位荷重記号 " + from + " を " + to + " に変えると、" + from + " を使っている" + members.Text() +
                         "は D で始まる記号を数値の直接入力とみなすため、単位荷重の値をとらなくなります。D で始まらない記号にして下さい。",
                     platform::vbExclamation);
    return false;
  }
  bool renaming = false;
  if (!renamed.empty()) {
    std::string question;
    if (renamed.size() == 1) {
      const auto& [from, to] = renamed[0];
      const std::string users = UsersOf(from).Text();
      question = "単位荷重記号 " + from + " が " + to + " に変わりました。" + from + " を使っている" + users +
                 Particle(users, "の記号も ") + to + " に変えますか？";
    } else {
      std::string changes, users;
      for (const auto& [from, to] : renamed) {
        changes += (changes.empty() ? "" : "、") + from + " が " + to + " に";
        users += (users.empty() ? "" : "、") + from + " を使っている" + UsersOf(from).Text();
      }
      question = "単位荷重記号 " + changes + "変わりました。" + users + Particle(users, "の記号も") +
                 "それぞれ新しい記号に変えますか？";
    }
    const int answer = platform::MsgBox(question, platform::vbYesNoCancel + platform::vbQuestion);
    if (answer == platform::vbCancel) return false;
    renaming = answer == platform::vbYes;
  }
  std::vector<std::string> gone;
  for (const std::string& b : before) {
    if (b.empty() || symbols.count(b) || !UsersOf(b).Any()) continue;
    // A renamed key was asked about above, whatever the answer.
    const bool asked = std::any_of(renamed.begin(), renamed.end(), [&b](const auto& r) { return r.first == b; });
    if (!asked) gone.push_back(b);
  }
  if (!gone.empty()) {
    std::string names, users;
    for (const std::string& s : gone) {
      names += (names.empty() ? "" : ", ") + s;
      users += (users.empty() ? "" : "、") + UsersOf(s).Text();
    }
    if (platform::MsgBox("単位荷重記号 " + names + " は表にありませんが、" + users +
                             Particle(users, "が使っています。このまま更新しますか？"),
                         platform::vbOKCancel) == platform::vbCancel)
      return false;
  }
  StoreFrameBegin();
  if (renaming) SymbolsRename(renamed);
  DesignLoadClear(ModelHeader.UnitLoadCount);
  int32_t n = 0;
  for (int32_t r : rows) {
    UnitLoadRecord& u = Row(UnitLoadTable, ++n);
    u.Symbol = CellField(r, 0);
    u.LongTermText = CellField(r, 1);
    u.SeismicText = CellField(r, 2);
    u.LongTermValue = CellNumber(r, 1);
    u.SeismicValue = CellNumber(r, 2);
    u.UnitLoadComment = CellField(r, 3);
  }
  ModelHeader.UnitLoadCount = n;
  loads::MemberLoadUnitValuesRefresh();
  return true;
}

// ---------------------------------------------------------------- kind 18

void LoadDefinitionTableFill() {
  TableCaptionSet("荷重定義データ");
  forms::GridRowLimit = LoadDefinitionBound;
  const ColumnSpec columns[] = {
      {"荷重定義\r    番号", 9, 2}, {"節点  \r荷重数", 7, 5}, {"ＣＭＱ\r荷重数", 7, 5}, {"部材  \r荷重数", 7, 5},
      {"強制\r変位", 5, 1, ForcedDisplacementCodes}, {"温度\r荷重", 5, 1, TemperatureLoadCodes},
      {"部材\r自重", 5, 1, SelfWeightCodes},         {"コメント", 37, 36, {}, 36, ColumnSpec::Quoted::Narrowed},
  };
  const int32_t count = std::min(ModelHeader.LoadDefinitionCount, LoadDefinitionBound);
  GridLayout(count, columns, 8);
  TableGrid().SetFixedCols(4);
  // With no definition the one row offers definition 1 with zero counts.
  for (int32_t r = 1; r <= std::max(count, 1); ++r) {
    const LoadDefinitionRecord& d = Row(LoadDefinitionTable, r);
    CellSet(r, 0, NumberText(r));
    CellSet(r, 1, NumberText(r <= count ? d.NodeLoadCount : 0));
    CellSet(r, 2, NumberText(r <= count ? d.CmqLoadCount : 0));
    CellSet(r, 3, NumberText(r <= count ? d.MemberLoadCount : 0));
    CellSet(r, 4, NumberText(r <= count ? d.ForcedDisplacement : 0));
    CellSet(r, 5, NumberText(r <= count ? d.TemperatureLoad : 0));
    CellSet(r, 6, NumberText(r <= count ? d.SelfWeight : 0));
    CellSet(r, 7, r <= count ? vb::Trim(d.LoadDefinitionName) : std::string());
  }
}

bool LoadDefinitionTableStore() {
  // Row r is definition r: rows cannot be inserted or deleted here, so every
  // load keeps its definition and the load counts stay those of the loads.
  const forms::FlexGrid& g = TableGrid();
  const int32_t rows = g.Rows() - 1;
  if (!CapacityFits(static_cast<int>(CapacityKind::LoadDefinition), rows, rows, 4)) return false;
  struct Switches {
    int16_t forced, temperature, selfWeight;
  };
  std::vector<Switches> switches;
  for (int32_t r = 1; r <= rows; ++r) {
    Switches& s = switches.emplace_back();
    if (!CellWhole16(r, 4, s.forced) || !CellWhole16(r, 5, s.temperature) || !CellWhole16(r, 6, s.selfWeight))
      return false;
  }
  StoreFrameBegin();
  const int32_t old = ModelHeader.LoadDefinitionCount;
  for (int32_t r = 1; r <= rows; ++r) {
    LoadDefinitionRecord& d = Row(LoadDefinitionTable, r);
    if (r > old) d = LoadDefinitionRecord{};
    const Switches& s = switches[static_cast<std::size_t>(r - 1)];
    d.ForcedDisplacement = s.forced;
    d.TemperatureLoad = s.temperature;
    d.SelfWeight = s.selfWeight;
    d.LoadDefinitionName = CellField(r, 7);
  }
  ModelHeader.LoadDefinitionCount = std::max(old, rows);
  // The first definition made here becomes the one edited.
  if (loads::CurrentLoadDefinition == 0 && ModelHeader.LoadDefinitionCount > 0) loads::CurrentLoadDefinition = 1;
  if (loads::LoadDefinitionWindow.MenusFollow) loads::LoadDefinitionWindow.MenusFollow();
  return true;
}

// ---------------------------------------------------------------- kind 24

void AnalysisCaseTableFill() {
  TableCaptionSet("解析ケースデータ");
  forms::GridRowLimit = AnalysisCaseBound;
  std::vector<ColumnSpec> columns = {
      {"解析ｹｰｽ\r番号", 8, 3, KeyCell}, {"解析ｹｰｽ名", 37, 36, {}, 36, ColumnSpec::Quoted::AsTyped}, {"浮き\r上り", 5, 1, NumberCell}};
  for (int k = 1; k <= 10; ++k) {
    columns.push_back({std::to_string(k) + "\rA", 3, 3, KeyCell});
    columns.push_back({std::to_string(k) + "\rB", 11, 10, NumberCell, 12});
  }
  const int32_t count = std::min(ModelHeader.AnalysisCaseCount, AnalysisCaseBound);
  GridLayout(count, columns.data(), static_cast<int32_t>(columns.size()));
  for (int32_t r = 1; r <= count; ++r) {
    const AnalysisCaseRecord& a = Row(AnalysisCaseTable, r);
    CellSet(r, 0, NumberText(a.CaseNo));
    CellSet(r, 1, vb::Trim(a.CaseName));
    CellSet(r, 2, NumberText(a.UpliftOption));
    for (int k = 1; k <= 10; ++k) {
      CellSet(r, 2 * k + 1, NumberText(a.CaseLoadDef[static_cast<std::size_t>(k)]));
      CellSet(r, 2 * k + 2, vb::Trim(a.CaseFactorText[static_cast<std::size_t>(k)]));
    }
  }
}

namespace {

// The design conditions' cases, named as their dialog names them.
struct DesignCaseField {
  const char* name;
  int32_t design::DesignControlRecord::*field;
};
constexpr DesignCaseField kDesignCases[] = {
    {"長期荷重用解析ケース番号", &design::DesignControlRecord::LongTermCase},
    {"水平または短期荷重Ｘ方向正載荷解析ケース番号", &design::DesignControlRecord::CaseXPlus},
    {"短期荷重Ｘ方向負載荷解析ケース番号", &design::DesignControlRecord::CaseXMinus},
    {"水平または短期荷重Ｙ方向正載荷解析ケース番号", &design::DesignControlRecord::CaseYPlus},
    {"短期荷重Ｙ方向負載荷解析ケース番号", &design::DesignControlRecord::CaseYMinus},
};

std::string CaseShown(const model::CaseRowKey& k) { return std::to_string(k.number) + "（" + k.name + "）"; }

// What the change of the case rows `moved` (from `before`, with their uplift
// options `wasOption`, to `after` with `option`) cannot carry by itself: a
// record naming a case that no row keeps (or that two rows could be), and a
// case with the resisting force (uplift option 2) whose supplying cases
// (option 1 before it) are others afterwards. Each as a line of the question.
std::vector<std::string> CaseRowsUnfollowed(const std::vector<model::CaseRowKey>& before,
                                            const std::vector<int16_t>& wasOption,
                                            const std::vector<model::CaseRowKey>& after,
                                            const std::vector<int16_t>& option, const model::CaseRowMap& moved) {
  std::vector<std::string> lines;
  const auto lost = [&](const std::string& what, int32_t row) {
    const int32_t now = model::CaseRowFollowed(moved, row);
    if (row <= 0 || static_cast<std::size_t>(row) > before.size() || now > 0) return;
    lines.push_back(what + " " + CaseShown(before[static_cast<std::size_t>(row - 1)]) +
                    (now < 0 ? " は同じ番号と名前の行が複数あるため" : " は削除されるため") + " 0 になります。");
  };
  // The design conditions count once the model has sections to design:
  // before that they stand at their defaults, and follow without a word.
  if (design::DesignControl.DesignSectionCount > 0)
    for (const DesignCaseField& f : kDesignCases)
      lost(std::string("断面算定条件の") + f.name, design::DesignControl.*f.field);
  if (ModelHooks.CaseRowsNamed)
    for (const auto& [what, row] : ModelHooks.CaseRowsNamed()) lost(what, row);
  // The supplying cases of each case with the resisting force, by number
  // and name, before and after.
  const auto sources = [](const std::vector<model::CaseRowKey>& keys, const std::vector<int16_t>& options,
                          std::size_t upTo) {
    std::string text;
    for (std::size_t o = 0; o < upTo; ++o)
      if (options[o] == 1) text += (text.empty() ? "" : ", ") + std::to_string(keys[o].number);
    return text.empty() ? std::string("なし") : text;
  };
  for (std::size_t p = 0; p < before.size(); ++p) {
    const int32_t q = moved[p + 1];
    if (q <= 0 || option[static_cast<std::size_t>(q - 1)] != 2) continue;
    const std::string was = sources(before, wasOption, p), now = sources(after, option, static_cast<std::size_t>(q - 1));
    if (was != now)
      lines.push_back("解析ケース " + CaseShown(after[static_cast<std::size_t>(q - 1)]) +
                      " の浮上り抵抗力を与える解析ケースが " + was + " から " + now + " になります。");
  }
  return lines;
}

}  // namespace

bool AnalysisCaseTableStore() {
  std::vector<KeyedRow> rows;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::AnalysisCase), rows)) return false;
  struct Numbers {
    int16_t uplift;
    std::array<int32_t, 11> defs{};
  };
  std::vector<Numbers> numbers;
  for (const KeyedRow& k : rows) {
    Numbers& n = numbers.emplace_back();
    if (!CellWhole16(k.row, 2, n.uplift)) return false;
    for (int p = 1; p <= 10; ++p)
      if (!CellWhole32(k.row, 2 * p + 1, n.defs[static_cast<std::size_t>(p)])) return false;
  }
  // Cases are counted by their row wherever a case is named by number: each
  // case keeps its number and name through a row deleted, inserted or moved,
  // and every record naming it follows its row; where one cannot (its case
  // is gone) or a case's supply of resisting force changes, the user is
  // asked, with the records named.
  std::vector<model::CaseRowKey> before, after;
  std::vector<int16_t> wasOption, option;
  for (int32_t r = 1; r <= std::min(ModelHeader.AnalysisCaseCount, AnalysisCaseBound); ++r) {
    const AnalysisCaseRecord& a = Row(AnalysisCaseTable, r);
    before.push_back({a.CaseNo, vb::Trim(a.CaseName)});
    wasOption.push_back(static_cast<int16_t>(a.UpliftOption));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    after.push_back({rows[i].number, vb::Trim(CellFieldAsTyped(rows[i].row, 1))});
    option.push_back(numbers[i].uplift);
  }
  model::CaseRowMap moved = model::CaseRowsMatched(before, after);
  const std::vector<std::string> unfollowed = CaseRowsUnfollowed(before, wasOption, after, option, moved);
  if (!unfollowed.empty()) {
    std::string question = "解析ケースの行の変更で、次の指定が変わります。";
    for (const std::string& line : unfollowed) question += "\r" + line;
    question += "\rよろしいですか？";
    if (platform::MsgBox(question, platform::vbOKCancel + platform::vbQuestion) != platform::vbOK) return false;
  }
  for (int32_t& row : moved) row = std::max(row, 0);
  StoreFrameBegin();
  CaseTableClear(ModelHeader.AnalysisCaseCount);
  int32_t i = 0;
  for (const KeyedRow& k : rows) {
    AnalysisCaseRecord& a = Row(AnalysisCaseTable, ++i);
    const Numbers& n = numbers[static_cast<std::size_t>(i - 1)];
    a.CaseNo = k.number;
    // The name keeps its full-width characters.
    a.CaseName = CellFieldAsTyped(k.row, 1);
    a.UpliftOption = n.uplift;
    a.CaseLoadDef = n.defs;
    for (int p = 1; p <= 10; ++p) a.CaseFactorText[static_cast<std::size_t>(p)] = CellField(k.row, 2 * p + 2);
  }
  ModelHeader.AnalysisCaseCount = i;
  for (const DesignCaseField& f : kDesignCases) {
    int32_t& row = design::DesignControl.*f.field;
    row = model::CaseRowFollowed(moved, row);
  }
  model::CaseRowsMovedTell(moved);
  if (DataTableHooks.AnalysisCaseMenusFollow) DataTableHooks.AnalysisCaseMenusFollow();
  return true;
}

// ---------------------------------------------------------------- kind 20

void NodeLoadTableFill() {
  TableCaptionSet("節点荷重データ");
  const std::string force = Unit(UnitLabelsRecord.UnitForce), moment = Unit(UnitLabelsRecord.UnitMoment);
  const ColumnSpec columns[] = {
      KeyColumn("節点\r番号"),
      {"Ｐ１\r" + force, 13, 12, NumberCell, 12},
      {"Ｐ２\r" + force, 13, 12, NumberCell, 12},
      {"Ｐ３\r" + force, 13, 12, NumberCell, 12},
      {"Ｍ１\r" + moment, 13, 12, NumberCell, 12},
      {"Ｍ２\r" + moment, 13, 12, NumberCell, 12},
      {"Ｍ３\r" + moment, 13, 12, NumberCell, 12},
  };
  const std::vector<int32_t> rows =
      DefinitionRowsShow(NodeLoadTable, ModelHeader.NodeLoadTotal, NodeLoadCapacity, columns, 7);
  int32_t r = 0;
  for (int32_t j : rows) {
    const NodeLoadRecord& l = Row(NodeLoadTable, j);
    CellSet(++r, 0, NumberText(l.LoadNode));
    for (int c = 1; c <= 6; ++c) CellSet(r, c, vb::Trim(l.LoadValueText[static_cast<std::size_t>(c)]));
  }
}

bool NodeLoadTableStore() {
  std::vector<KeyedRow> keyed;
  if (!NumberedRows(keyed) || !LoadValuesValid(keyed, 1, 6)) return false;
  // A load on a node the model lacks is one the analysis refuses.
  for (const KeyedRow& k : keyed)
    if (!RowNodeExists(k.row, 0, k.number, ShownNumber(NodeLoadTable, k.row, &NodeLoadRecord::LoadNode), ""))
      return false;
  StoreFrameBegin();
  const int32_t cur = loads::CurrentLoadDefinition;
  std::vector<NodeLoadRecord> rows;
  rows.reserve(keyed.size());
  for (const auto& [r, number] : keyed) {
    NodeLoadRecord& l = rows.emplace_back();
    l.LoadDef = cur;
    l.LoadNode = number;
    for (int c = 1; c <= 6; ++c) l.LoadValueText[static_cast<std::size_t>(c)] = CellField(r, c);
  }
  const auto n = static_cast<int32_t>(rows.size());
  ModelHeader.NodeLoadTotal = LoadRowsSplice(NodeLoadTable, ModelHeader.NodeLoadTotal, NodeLoadCapacity,
                                             NodeLoadTableGrow, cur, rows, NodeLoadRecord{});
  DefinitionCounter(cur, &LoadDefinitionRecord::NodeLoadCount) = n;
  return true;
}

// ---------------------------------------------------------------- kind 21

void CmqLoadTableFill() {
  TableCaptionSet("ＣＭＱ荷重データ");
  const std::string force = Unit(UnitLabelsRecord.UnitForce), moment = Unit(UnitLabelsRecord.UnitMoment);
  static constexpr const char* terms[] = {"Moy", "Moz", "iMy", "iMz", "iQx", "iQy",
                                          "iQz", "jMy", "jMz", "jQx", "jQy", "jQz"};
  std::vector<ColumnSpec> columns = {KeyColumn("部材\r番号")};
  for (const char* t : terms) {
    const std::string name = t;
    columns.push_back({name + "\r" + (name[1] == 'Q' ? force : moment), 13, 12, NumberCell, 12});
  }
  const std::vector<int32_t> rows =
      DefinitionRowsShow(CmqLoadTable, ModelHeader.CmqLoadTotal, CmqLoadCapacity, columns.data(), 13);
  int32_t r = 0;
  for (int32_t j : rows) {
    const CmqLoadRecord& l = Row(CmqLoadTable, j);
    CellSet(++r, 0, NumberText(l.MemberNo));
    for (int c = 1; c <= 12; ++c) CellSet(r, c, vb::Trim(l.CmqValueText[static_cast<std::size_t>(c)]));
  }
}

bool CmqLoadTableStore() {
  std::vector<KeyedRow> keyed;
  if (!NumberedRows(keyed) || !LoadValuesValid(keyed, 1, 12)) return false;
  // Terms on a member the model lacks are ones the analysis refuses.
  for (const KeyedRow& k : keyed)
    if (!RowMemberExists(k.row, 0, k.number, ShownNumber(CmqLoadTable, k.row, &CmqLoadRecord::MemberNo))) return false;
  StoreFrameBegin();
  const int32_t cur = loads::CurrentLoadDefinition;
  std::vector<CmqLoadRecord> rows;
  rows.reserve(keyed.size());
  for (const auto& [r, number] : keyed) {
    CmqLoadRecord& l = rows.emplace_back();
    l.LoadDef = cur;
    l.MemberNo = number;
    for (int c = 1; c <= 12; ++c) l.CmqValueText[static_cast<std::size_t>(c)] = CellField(r, c);
  }
  const auto n = static_cast<int32_t>(rows.size());
  ModelHeader.CmqLoadTotal = LoadRowsSplice(CmqLoadTable, ModelHeader.CmqLoadTotal, CmqLoadCapacity,
                                            CmqLoadTableGrow, cur, rows, CmqLoadRecord{});
  DefinitionCounter(cur, &LoadDefinitionRecord::CmqLoadCount) = n;
  return true;
}

// ---------------------------------------------------------------- kind 22

const ColumnSpec* MemberLoadColumns() {
  static const ColumnSpec columns[] = {
      KeyColumn("部材\r番号"), {"長さ\r取方", 5, 1, NumberCell}, {"タイ\r  プ", 5, 2, NumberCell}, {"方\r向", 3, 1, NumberCell}, {"倍率", 13, 12, NumberCell, 12},
      {"単位荷\r重記号", 9, 6, {}, 6}, {"単位荷重", 13, 12}, {"P1", 13, 12, {}, 12}, {"P2", 13, 12, {}, 12},
      {"P3", 13, 12, {}, 12}, {"P4", 13, 12, {}, 12}, {"P5", 13, 12, {}, 12}, {"P6", 13, 12, {}, 12},
  };
  return columns;
}

// One member load as a grid row (kinds 22 and 112); the unit-load value's text.
std::string MemberLoadRowShow(int32_t r, const MemberLoadRecord& l) {
  const std::string value = vb::Trim(SignificantFormat(l.UnitLoadValue));
  CellSet(r, 0, NumberText(l.MemberNo));
  CellSet(r, 1, NumberText(l.LengthBasis));
  CellSet(r, 2, NumberText(l.LoadType));
  CellSet(r, 3, NumberText(l.LoadDirection));
  CellSet(r, 4, vb::Trim(l.FactorText));
  CellSet(r, 5, vb::Trim(l.UnitLoadSymbol));
  CellSet(r, 6, value);
  for (int c = 1; c <= 6; ++c) CellSet(r, 6 + c, vb::Trim(l.MemberLoadPText[static_cast<std::size_t>(c)]));
  return value;
}

void MemberLoadTableFill() {
  TableCaptionSet("部材荷重データ");
  const std::vector<int32_t> rows =
      DefinitionRowsShow(MemberLoadTable, ModelHeader.MemberLoadTotal, MemberLoadCapacity, MemberLoadColumns(), 13);
  shownValues.reserve(rows.size());
  int32_t r = 0;
  for (int32_t j : rows) {
    const MemberLoadRecord& l = Row(MemberLoadTable, j);
    shownValues.push_back({MemberLoadRowShow(++r, l), l.UnitLoadValue});
    shownKeys.push_back(RowTexts(r, 13));
  }
}

bool MemberLoadTableStore() {
  std::vector<KeyedRow> keyed;
  if (!NumberedRows(keyed) || !LoadValuesValid(keyed, 4, 4) || !LoadValuesValid(keyed, 6, 12, true)) return false;
  for (const KeyedRow& k : keyed)
    if (!RowMemberExists(k.row, 0, k.number, ShownNumber(MemberLoadTable, k.row, &MemberLoadRecord::MemberNo)))
      return false;
  std::vector<MemberLoadRecord> rows;
  rows.reserve(keyed.size());
  const int32_t cur = loads::CurrentLoadDefinition;
  const ShownValueLookup valueOf;
  // The two further parameters the member-load editor sets have no column: a
  // row that still shows what a load showed keeps that load's, wherever it
  // now stands; an edited or new row has none.
  std::unordered_map<std::string, std::deque<int32_t>> unchanged;
  for (std::size_t k = 0; k < shownRows.size() && k < shownKeys.size(); ++k)
    unchanged[shownKeys[k]].push_back(shownRows[k]);
  for (const auto& [r, number] : keyed) {
    MemberLoadRecord& l = rows.emplace_back();
    l.LoadDef = cur;
    l.MemberNo = number;
    const auto same = unchanged.find(RowTexts(r, 13));
    if (same != unchanged.end() && !same->second.empty()) {
      l.MemberLoadExtraText = Row(MemberLoadTable, same->second.front()).MemberLoadExtraText;
      same->second.pop_front();
    }
    if (!CellWhole16(r, 1, l.LengthBasis) || !CellWhole16(r, 2, l.LoadType) || !CellWhole16(r, 3, l.LoadDirection))
      return false;
    // A row holding little more than its member (no direction) would be
    // stored as a load the analysis refuses.
    if (!MemberLoadTypeAndDirectionKnown(l.LoadType, l.LoadDirection)) {
      StoreRefuse(r, MemberLoadTypeOf(l.LoadType) != nullptr ? 3 : 2,
                  "表の " + std::to_string(r) + " 行目のタイプまたは方向が正しくありません。");
      return false;
    }
    l.FactorText = CellField(r, 4);
    l.UnitLoadSymbol = CellField(r, 5);
    l.UnitLoadValue = valueOf(r, 6);
    // The editor's mark of an unused parameter is no value: it is kept as
    // nothing, as the editor keeps it, since the reader takes only numbers.
    for (int c = 1; c <= 6; ++c)
      l.MemberLoadPText[static_cast<std::size_t>(c)] =
          CellConverted(r, 6 + c) == loads::UnusedParameterMark ? vb::Space(12) : CellField(r, 6 + c);
  }
  // A load placed off its member (a point past its end) is refused by the
  // analysis: the first such row is said while it can be mended.
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    const int32_t member = std::abs(keyed[k].number);
    const double length = FrameMemberLengthOf(member);
    int field = 0;
    const std::string words = length < 0 ? std::string() : MemberLoadPositionRefusal(rows[k], length, field);
    if (words.empty()) continue;
    if (!OffMemberRowKept(keyed[k].row, 6 + field, member, length, words)) return false;
    break;
  }
  StoreFrameBegin();
  const auto n = static_cast<int32_t>(rows.size());
  ModelHeader.MemberLoadTotal = LoadRowsSplice(MemberLoadTable, ModelHeader.MemberLoadTotal, MemberLoadCapacity,
                                               MemberLoadTableGrow, cur, rows, MemberLoadRecord{});
  DefinitionCounter(cur, &LoadDefinitionRecord::MemberLoadCount) = n;
  loads::MemberLoadUnitValuesRefresh();
  return true;
}

int32_t LoadTableShownRows() { return static_cast<int32_t>(shownRows.size()); }

}  // namespace zelk::tables
