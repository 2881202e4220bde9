// The frame member table (kind 12): existing members keep their rows and
// numbers, members are added below the last one. Every cell of every row is
// checked before anything is written.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/ElementTables.h"
#include "model/MemberDesignTexts.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/RowCompact.h"
#include "model/SectionLinks.h"
#include "model/TableClear.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

// The thirteen variable-length texts by column 18..30 (design symbols of the
// I end, the J end, the centre, the I-side joint, the J-side joint; faces;
// joint positions; buckling factors).
std::string& DesignText(FrameMemberRecord& m, int32_t col) {
  switch (col) {
    case 18: return m.DesignSymbol[1];
    case 19: return m.DesignSymbol[5];
    case 20: return m.DesignSymbol[3];
    case 21: return m.DesignSymbol[2];
    case 22: return m.DesignSymbol[4];
    case 23: return m.FaceLength[1];
    case 24: return m.FaceLength[2];
    case 25: return m.FaceLength[3];
    case 26: return m.FaceLength[4];
    case 27: return m.JointPosition[1];
    case 28: return m.JointPosition[2];
    case 29: return m.BucklingFactor[1];
    default: return m.BucklingFactor[2];
  }
}

constexpr int32_t FirstDesignNumberColumn = 23;

// The numbers of one grid row, read before anything is written.
struct MemberRowNumbers {
  int32_t row = 0;     // grid row
  int32_t number = 0;  // added member's number; 0 for an existing row
  int32_t nodeI = 0, nodeJ = 0, rigidZone = 0;
  std::array<int16_t, 7> endCode{};
  int16_t axisMethod = 0;
};

bool RowNumbersRead(int32_t r, MemberRowNumbers& n) {
  n.row = r;
  if (!CellWhole32(r, 2, n.nodeI) || !CellWhole32(r, 3, n.nodeJ) || !CellWhole32(r, 11, n.rigidZone) ||
      !CellWhole16(r, 12, n.axisMethod))
    return false;
  for (int k = 1; k <= 6; ++k)
    if (!CellWhole16(r, 3 + k, n.endCode[static_cast<std::size_t>(k)])) return false;
  return true;
}

}  // namespace

void MemberTableFill() {
  TableCaptionSet("骨組部材データ");
  // No row past what the store takes of one kind.
  forms::GridRowLimit = std::min(ElementKindLimit, 18001 - ModelHeader.WallCount - ModelHeader.TrussCount);
  const ColumnSpec columns[] = {
      {"", 7, 6},
      KeyColumn("部材\r番号"),
      KeyColumn("Ｉ端"),
      KeyColumn("Ｊ端"),
      {"Ix", 3, 1, NumberCell},
      {"Iy", 3, 1, NumberCell},
      {"Iz", 3, 1, NumberCell},
      {"Jx", 3, 1, NumberCell},
      {"Jy", 3, 1, NumberCell},
      {"Jz", 3, 1, NumberCell},
      {"断面\r記号", 8, 7, {}, 7},
      {"剛域\r番号", 6, 5, KeyCell},
      {"指定\r方法", 6, 1, NumberCell},
      {"P1", 13, 12, NumberCell, 12},
      {"P2", 13, 12, NumberCell, 12},
      {"P3", 13, 12, NumberCell, 12},
      {"作図\rＩ端", 13, 12, NumberCell, 12},
      {"作図\rＪ端", 13, 12, NumberCell, 12},
      {"断面算定記号\rＩ端端部", 13, 7},
      {"\rＪ端端部", 9, 7},
      {"\r中央", 9, 7},
      {"\rＩ端側Ｊ", 9, 7},
      {"\rＪ端側Ｊ", 9, 7},
      {"フェイス\rＩ端Ｘ軸", 9, 7, FaceLengthRule},
      {"\rＩ端Ｙ軸", 9, 7, FaceLengthRule},
      {"\rＪ端Ｘ軸", 9, 7, FaceLengthRule},
      {"\rＪ端Ｙ軸", 9, 7, FaceLengthRule},
      {"Ｊ位置\rＩ端", 9, 7, NumberCell},
      {"\rＪ端", 9, 7, NumberCell},
      {"座屈倍率\rＸ軸ﾏﾜﾘ", 9, 7, BucklingFactorRule},
      {"\rＹ軸ﾏﾜﾘ", 9, 7, BucklingFactorRule},
  };
  const int32_t count = TableRows(FrameMemberTable, ModelHeader.FrameMemberCount);
  GridLayout(count, columns, 31);
  RowLabelColumnSet();
  SavedElementList.assign(static_cast<std::size_t>(std::max(count, 1) + 1), 0);
  SavedElementList[0] = std::max(count, 1);
  if (count == 1 && FrameMemberTable[1].MemberNo == 0) return;
  forms::FlexGrid& g = TableGrid();
  for (int32_t i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    FrameMemberRecord& m = FrameMemberTable[k];
    const auto set = [&g, i](int32_t col, std::string text) { g.SetTextArray(g.CellIndex(i, col), std::move(text)); };
    const std::string number = NumberText(m.MemberNo);
    set(0, number);
    set(1, number);
    set(2, NumberText(MemberNodeI[k]));
    set(3, NumberText(MemberNodeJ[k]));
    for (int c = 1; c <= 6; ++c) set(3 + c, NumberText(m.EndCode[static_cast<std::size_t>(c)]));
    set(10, vb::Trim(m.SectionName));
    set(11, NumberText(m.RigidZoneNo));
    set(12, NumberText(m.AxisMethod));
    set(13, vb::Trim(m.AxisP1Text));
    set(14, vb::Trim(m.AxisP2Text));
    set(15, vb::Trim(m.AxisP3Text));
    set(16, vb::Trim(m.DrawIText));
    set(17, vb::Trim(m.DrawJText));
    for (int32_t c = 18; c <= 30; ++c) set(c, vb::Trim(DesignText(m, c)));
    SavedElementList[k] = m.MemberNo;
  }
}

bool MemberTableStore() {
  const forms::FlexGrid& g = TableGrid();
  const int32_t count = TableRows(FrameMemberTable, ModelHeader.FrameMemberCount);
  const int32_t lastRow = g.Rows() - 1;
  // Existing members keep their numbers and their order (the number as the
  // user reads it: full-width digits are the same number).
  for (int32_t r = 1; r <= std::min(lastRow, count); ++r) {
    if (static_cast<std::size_t>(r) >= SavedElementList.size() ||
        CellNumber(r, 1) != SavedElementList[static_cast<std::size_t>(r)]) {
      StoreRefuse(r, 1, "この表では骨組部材の削除、部材番号の変更はできません。");
      return false;
    }
  }
  // Every number of every row before anything is written.
  std::vector<MemberRowNumbers> rows;
  rows.reserve(static_cast<std::size_t>(lastRow));
  std::unordered_set<int64_t> added;
  for (int32_t r = 1; r <= lastRow; ++r) {
    MemberRowNumbers n;
    if (r > count) {
      if (!CellWhole32(r, 1, n.number)) return false;
      if (n.number == 0) continue;
      const int64_t magnitude = std::llabs(static_cast<int64_t>(n.number));
      // The data file's reader takes member numbers 1..100000 only.
      if (!NodeNumberInRange(r, 1, n.number)) return false;
      const int32_t holder = MemberIndexByNumber[static_cast<std::size_t>(magnitude)];
      const bool inUse = holder >= 1 && holder <= count &&
                         std::llabs(static_cast<int64_t>(FrameMemberTable[static_cast<std::size_t>(holder)].MemberNo)) ==
                             magnitude;
      if (inUse || !added.insert(magnitude).second) {
        StoreRefuse(r, 1, "部材番号 " + vb::CStr(n.number) + " は既に使われています。");
        return false;
      }
      if (!CapacityFits(static_cast<int>(CapacityKind::FrameMember), int64_t{count} + static_cast<int64_t>(added.size()),
                        r, 1))
        return false;
    }
    if (!RowNumbersRead(r, n)) return false;
    // An end no node has makes a member the analysis refuses.
    const bool held = r <= count;
    if (!RowNodeExists(r, 2, n.nodeI, held ? MemberNodeI[static_cast<std::size_t>(r)] : 0, "Ｉ端の") ||
        !RowNodeExists(r, 3, n.nodeJ, held ? MemberNodeJ[static_cast<std::size_t>(r)] : 0, "Ｊ端の"))
      return false;
    // The design texts the design reads as numbers, in line order from
    // column FirstDesignNumberColumn, each by its rule.
    for (std::size_t k = 0; k < FrameMemberDesignNumbers.size(); ++k) {
      const int32_t col = FirstDesignNumberColumn + static_cast<int32_t>(k);
      if (const std::string refusal = DesignNumberRefusal(CellConverted(r, col), FrameMemberDesignNumbers[k]);
          !refusal.empty()) {
        StoreRefuse(r, col, "表の " + std::to_string(r) + " 行目 " + std::to_string(ColumnShown(col)) + " 列目: " + refusal);
        return false;
      }
    }
    rows.push_back(n);
  }

  StoreFrameBegin();
  Kind91MemberSlotsReset();
  const SectionLookup sections;
  int32_t a = 0;
  // Members given other end nodes, or added: their loads' places may now
  // lie past an end.
  std::vector<int32_t> endsChanged;
  for (const MemberRowNumbers& n : rows) {
    const int32_t r = n.row;
    int32_t t = r;
    if (r > count || MemberNodeI[static_cast<std::size_t>(r)] != n.nodeI ||
        MemberNodeJ[static_cast<std::size_t>(r)] != n.nodeJ)
      endsChanged.push_back(r > count ? n.number : FrameMemberTable[static_cast<std::size_t>(r)].MemberNo);
    if (r > count) {
      t = count + ++a;
      if (t > MemberCapacity) {
        ModelHeader.FrameMemberCount = t;
        ModelArrayRedim(2);
        ModelHeader.FrameMemberCount = count;
      }
      FrameMemberTable[static_cast<std::size_t>(t)].MemberNo = n.number;
      MemberIndexByNumber[static_cast<std::size_t>(std::llabs(static_cast<int64_t>(n.number)))] = t;
      if (n.number > MaxMemberNumber) MaxMemberNumber = n.number;
    }
    const auto k = static_cast<std::size_t>(t);
    FrameMemberRecord& m = FrameMemberTable[k];
    MemberNodeI[k] = n.nodeI;
    MemberNodeJ[k] = n.nodeJ;
    for (std::size_t c = 1; c <= 6; ++c) m.EndCode[c] = n.endCode[c];
    m.SectionName = CellField(r, 10);
    m.RigidZoneNo = n.rigidZone;
    m.AxisMethod = n.axisMethod;
    m.AxisP1Text = CellField(r, 13);
    m.AxisP2Text = CellField(r, 14);
    m.AxisP3Text = CellField(r, 15);
    m.DrawIText = CellField(r, 16);
    m.DrawJText = CellField(r, 17);
    for (int32_t c = 18; c <= 30; ++c) DesignText(m, c) = CellTextKept(r, c);
    MemberPinFlagsSet(t);
    // No section row is made here: an unknown symbol leaves the member
    // without a section and pinned at both ends.
    m.SectionRow = sections.Find(m.SectionName);
    MemberPinsFromSection(t);
    Kind91MemberSlotSet(m.SectionRow, t);
  }
  ModelHeader.FrameMemberCount = count + a;
  ModelExtentSet();
  BandWidthCalc();
  PositionsOffMembersWarn(MemberEndsChangedCause, endsChanged);
  return true;
}

}  // namespace zelk::tables
