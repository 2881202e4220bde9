// The section table (kind 9): rebuilt from the grid rows that have a symbol,
// each row derived as the data file reader derives it; then frame members,
// trusses and walls are linked to their sections again by symbol, rows
// being added for the symbols members and trusses still name.
#include <string>
#include <set>
#include <unordered_set>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "model/RecordFields.h"
#include "model/RowCompact.h"
#include "model/SectionLinks.h"
#include "model/TableClear.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

std::string Unit(const std::string& label) { return vb::Trim(label); }

// The symbol a grid row stores (empty: the row is dropped).
std::string RowSymbol(int32_t row) { return vb::Trim(CellField(row, 1)); }

// Rows the store will add for the names of members and trusses the grid
// lacks, as the linking after the store adds them.
int64_t SectionsAppended(const std::unordered_set<std::string>& symbols) {
  std::unordered_set<std::string> added;
  const auto need = [&](const std::string& name, const char* fallback) {
    const std::string trimmed = vb::Trim(name);
    if (symbols.count(trimmed) != 0 || added.count(trimmed) != 0) return;
    const std::string symbol = SectionLookup::AppendedSymbol(name, fallback);
    if (symbols.count(symbol) == 0) added.insert(symbol);
  };
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, ModelHeader.FrameMemberCount); ++r)
    need(FrameMemberTable[static_cast<std::size_t>(r)].SectionName, MemberSectionFallback);
  for (int32_t r = 1; r <= TableRows(TrussTable, ModelHeader.TrussCount); ++r)
    need(TrussTable[static_cast<std::size_t>(r)].SectionName, TrussSectionFallback);
  return static_cast<int64_t>(added.size());
}

}  // namespace

void SectionTableFill() {
  TableCaptionSet("断面性能（剛性）データ");
  forms::GridRowLimit = 18000;
  const UnitLabels& u = UnitLabelsRecord;
  const std::string length = Unit(u.UnitLength), inertia = Unit(u.UnitInertia), modulus = Unit(u.UnitSectionModulus);
  const ColumnSpec columns[] = {
      {"", 8, 7},
      {"断面\r記号", 8, 7, {}, 7},
      {"材料\r番号", 5, 2, KeyCell},
      {"種\r別", 3, 1, NumberCell},
      {"形\r状", 3, 1, NumberCell},
      {"Ｐ１  " + length + "\rＡ   " + Unit(u.UnitArea), 13, 12, SectionFields[4].Rule, 12},
      {"Ｐ２  " + length + "\rＩｘ " + inertia, 13, 12, SectionFields[5].Rule, 12},
      {"Ｐ３  " + length + "\rＩｙ " + inertia, 13, 12, SectionFields[6].Rule, 12},
      {"Ｐ４  " + length + "\rＩｚ " + inertia, 13, 12, SectionFields[7].Rule, 12},
      {"ｒ\r" + length, 8, 7, NumberCell, 12},
      {"増減用単位重量\r" + Unit(u.UnitLineLoad), 15, 12, NumberCell, 12},
      {"Ｋｙ", 8, 7, SectionFields[10].Rule, 7},
      {"Ｋｚ", 8, 7, SectionFields[11].Rule, 7},
      {"Φy", 13, 12, SectionFields[12].Rule, 12},
      {"Φz", 13, 12, SectionFields[13].Rule, 12},
      {"Ｚy\r" + modulus, 13, 12, SectionFields[14].Rule, 12},
      {"Ｚz\r" + modulus, 13, 12, SectionFields[15].Rule, 12},
      {"軸変\r無視", 5, 1, NumberCell},
      {"作画用\r形状", 8, 1, NumberCell},
      {"\rＰ１ " + length, 8, 7, SectionFields[18].Rule, 7},
      {"\rＰ２ " + length, 8, 7, SectionFields[19].Rule, 7},
      {"\rＰ３ " + length, 8, 7, SectionFields[20].Rule, 7},
      {"\rＰ４ " + length, 8, 7, SectionFields[21].Rule, 7},
      {"コメント", 31, 30, {}, 30, ColumnSpec::Quoted::AsTyped},
  };
  const int32_t count = TableRows(SectionTable, ModelHeader.SectionCount);
  GridLayout(count, columns, 24);
  RowLabelColumnSet();
  if (count == 1 && vb::Trim(SectionTable[1].Symbol).empty()) return;
  for (int32_t i = 1; i <= count; ++i) {
    const SectionRecord& c = SectionTable[static_cast<std::size_t>(i)];
    const std::string symbol = vb::Trim(c.Symbol);
    CellSet(i, 0, symbol);
    CellSet(i, 1, symbol);
    CellSet(i, 2, NumberText(c.MaterialNo));
    CellSet(i, 3, NumberText(c.Kind));
    CellSet(i, 4, NumberText(c.Shape));
    CellSet(i, 5, vb::Trim(c.P1Text));
    CellSet(i, 6, vb::Trim(c.P2Text));
    CellSet(i, 7, vb::Trim(c.P3Text));
    CellSet(i, 8, vb::Trim(c.P4Text));
    CellSet(i, 9, vb::Trim(c.RText));
    CellSet(i, 10, vb::Trim(c.WeightAdjustText));
    CellSet(i, 11, vb::Trim(c.KyText));
    CellSet(i, 12, vb::Trim(c.KzText));
    CellSet(i, 13, vb::Trim(c.PhiYText));
    CellSet(i, 14, vb::Trim(c.PhiZText));
    CellSet(i, 15, vb::Trim(c.ZyText));
    CellSet(i, 16, vb::Trim(c.ZzText));
    CellSet(i, 17, NumberText(c.AxialIgnore));
    CellSet(i, 18, NumberText(c.DrawShape));
    CellSet(i, 19, vb::Trim(c.DrawP1Text));
    CellSet(i, 20, vb::Trim(c.DrawP2Text));
    CellSet(i, 21, vb::Trim(c.DrawP3Text));
    CellSet(i, 22, vb::Trim(c.DrawP4Text));
    CellSet(i, 23, vb::Trim(c.Comment));
  }
}

bool SectionTableStore() {
  const forms::FlexGrid& g = TableGrid();
  // Every number and the final row count before anything is written.
  struct Numbers {
    int16_t material = 0, kind = 0, shape = 0, axial = 0, drawShape = 0;
  };
  std::vector<int32_t> rows;
  std::vector<Numbers> numbers;
  std::unordered_set<std::string> symbols;
  for (int32_t r = 1; r < g.Rows(); ++r) {
    const std::string symbol = RowSymbol(r);
    if (symbol.empty()) continue;
    Numbers& n = numbers.emplace_back();
    if (!CellWhole16(r, 2, n.material) || !CellWhole16(r, 3, n.kind) || !CellWhole16(r, 4, n.shape) ||
        !CellWhole16(r, 17, n.axial) || !CellWhole16(r, 18, n.drawShape))
      return false;
    // Dimensions that make no section of the shape (a wall thicker than
    // half the box) are refused as the reader and the analysis refuse them.
    SectionRecord typed;
    typed.Shape = n.shape;
    typed.P1Text = CellConverted(r, 5);
    typed.P2Text = CellConverted(r, 6);
    typed.P3Text = CellConverted(r, 7);
    typed.P4Text = CellConverted(r, 8);
    const SectionShapeVerdict shape = SectionShapeJudge(typed);
    if (!shape.refusal.empty()) {
      StoreRefuse(r, 4 + shape.field, CellRefusalMessage(r, 4 + shape.field, shape.refusal));
      return false;
    }
    rows.push_back(r);
    symbols.insert(symbol);
    if (!CapacityFits(static_cast<int>(CapacityKind::Section), static_cast<int64_t>(rows.size()), r, 1)) return false;
  }
  if (!CapacityFits(static_cast<int>(CapacityKind::Section),
                    static_cast<int64_t>(rows.size()) + SectionsAppended(symbols), 1, 1))
    return false;

  // A symbol members, trusses or walls name that the table no longer has
  // (renamed or removed) would be added back empty and draw them pinned, or
  // leave a wall without its thickness: the user is asked at ＯＫ, told
  // which symbols and which elements name them.
  {
    std::set<std::string> missing;
    std::vector<std::string> users;
    const auto need = [&](const std::string& name, const std::string& who) {
      const std::string symbol = vb::Trim(name);
      if (symbol.empty() || symbols.count(symbol) != 0) return;
      missing.insert(symbol);
      users.push_back(who);
    };
    for (int32_t m = 1; m <= TableRows(FrameMemberTable, ModelHeader.FrameMemberCount); ++m)
      need(FrameMemberTable[static_cast<std::size_t>(m)].SectionName,
           "部材 " + std::to_string(FrameMemberTable[static_cast<std::size_t>(m)].MemberNo));
    for (int32_t t = 1; t <= TableRows(TrussTable, ModelHeader.TrussCount); ++t)
      need(TrussTable[static_cast<std::size_t>(t)].SectionName,
           "トラス " + std::to_string(TrussTable[static_cast<std::size_t>(t)].TrussNo));
    // A wall of method 1 takes its thickness from the section it names.
    for (int32_t w = 1; w <= TableRows(WallTable, ModelHeader.WallCount); ++w) {
      const WallRecord& wall = WallTable[static_cast<std::size_t>(w)];
      if (wall.WallMethod == 1) need(wall.WallPText[1], "壁 " + std::to_string(wall.WallNo));
    }
    if (!missing.empty()) {
      std::string names, who;
      for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
      for (const std::string& u : users) who += (who.empty() ? "" : ", ") + u;
      if (platform::MsgBox("断面記号 " + names + " は表にありませんが、" + who + " が使っています。このまま更新しますか？",
                           platform::vbOKCancel) != platform::vbOK)
        return false;
    }
  }

  StoreFrameBegin();
  SectionClear(ModelHeader.SectionCount);
  int32_t count = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int32_t r = rows[k];
    const Numbers& n = numbers[k];
    SectionRecord c;
    c.Symbol = CellField(r, 1);
    c.MaterialNo = n.material;
    c.Kind = n.kind;
    c.Shape = n.shape;
    c.P1Text = CellField(r, 5);
    c.P2Text = CellField(r, 6);
    c.P3Text = CellField(r, 7);
    c.P4Text = CellField(r, 8);
    c.RText = CellField(r, 9);
    c.WeightAdjustText = CellField(r, 10);
    c.KyText = CellField(r, 11);
    c.KzText = CellField(r, 12);
    c.PhiYText = CellField(r, 13);
    c.PhiZText = CellField(r, 14);
    c.ZyText = CellField(r, 15);
    c.ZzText = CellField(r, 16);
    c.AxialIgnore = n.axial;
    c.DrawShape = n.drawShape;
    c.DrawP1Text = CellField(r, 19);
    c.DrawP2Text = CellField(r, 20);
    c.DrawP3Text = CellField(r, 21);
    c.DrawP4Text = CellField(r, 22);
    // The comment keeps its full-width characters.
    c.Comment = CellFieldAsTyped(r, 23);
    SectionDerivedSet(c);
    SectionStore(++count, c);
  }
  ModelHeader.SectionCount = count;

  // Members, trusses and walls follow their symbols to the new rows.
  MemberTableReindex();
  SectionLookup sections;
  for (int32_t t = 1; t <= TableRows(TrussTable, ModelHeader.TrussCount); ++t) {
    TrussRecord& truss = TrussTable[static_cast<std::size_t>(t)];
    truss.SectionName = vb::FixedWidth(vb::Trim(truss.SectionName), 7);
    truss.SectionRow = sections.FindOrAppend(truss.SectionName, TrussSectionFallback);
  }
  for (int32_t w = 1; w <= TableRows(WallTable, ModelHeader.WallCount); ++w) {
    WallRecord& wall = WallTable[static_cast<std::size_t>(w)];
    wall.SectionRow = wall.WallMethod == 1 ? sections.Find(wall.WallPText[1]) : 0;
  }
  return true;
}

}  // namespace zelk::tables
