/*
 * Sorts the frame members into a new row order and then carries that order through the data that
 * refers to them. Midpoints and section classes are gathered into working lists, which are sorted
 * and split in turn by class, Z, Y and X while remembering the row each member came from. The
 * inverse of that list turns old rows into new numbers for every stored reference handled here.
 * References must be rewritten before the member records and the number map, because finding a
 * member still needs the old numbers. Missing members are collected on the way and shown at the
 * end.
 */
#include "model/MemberRenumber.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeRenumber.h"
#include "model/NodeTables.h"
#include "model/PendingDelete.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/TableClear.h"
#include "model/TextUtil.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// The working lists, positions 1..n, exchanged together.
struct Work {
  // origin[p] is the old row of the member now at position p. It is the only trace of the sort
  // that the references and the member records are moved by.
  std::vector<int32_t> origin, sectionRow;
  std::vector<double> midX, midY, midZ;

  // Besides the working lists this moves the model's own MemberNodeI and MemberNodeJ, so the end
  // nodes already stand in the new order when the sorting ends. FrameMemberTable stays in the old
  // order until it is rewritten through origin.
  void Exchange(int32_t k, int32_t l) {
    if (k == l) return;
    const auto a = static_cast<std::size_t>(k);
    const auto b = static_cast<std::size_t>(l);
    ValuesSwap(origin[a], origin[b]);
    ValuesSwap(sectionRow[a], sectionRow[b]);
    ValuesSwap(MemberNodeI[a], MemberNodeI[b]);
    ValuesSwap(MemberNodeJ[a], MemberNodeJ[b]);
    ValuesSwap(midX[a], midX[b]);
    ValuesSwap(midY[a], midY[b]);
    ValuesSwap(midZ[a], midZ[b]);
  }

  // `key` is one of the lists Exchange moves, so each comparison sees the values where they stand
  // now. Keys within the tolerance are not exchanged with each other, and an empty range (b = a -
  // 1) does nothing.
  void Sort(int32_t a, int32_t b, const std::vector<double>& key) {
    for (int32_t k = a; k <= b; ++k)
      for (int32_t l = k + 1; l <= b; ++l)
        if (key[static_cast<std::size_t>(k)] - key[static_cast<std::size_t>(l)] > RenumberTolerance)
          Exchange(k, l);
  }

  // Group starts with element 0 the count and a closing entry.
  void GroupsSort(const std::vector<int32_t>& starts, const std::vector<double>& key) {
    for (std::size_t g = 1; g + 1 < starts.size(); ++g) Sort(starts[g], starts[g + 1] - 1, key);
  }

  // Inside every group of `starts`, a new group begins where `key` rises by
  // more than the tolerance; every boundary of `starts` stays a boundary.
  std::vector<int32_t> GroupsSplit(const std::vector<int32_t>& starts, const std::vector<double>& key) const {
    // The result has the layout of `starts`. One group {1, 1, 4} with keys 0, 0, 3 (tolerance
    // below 3) gives {2, 1, 3, 4}: rows 1 to 2 and row 3, closed by 4.
    std::vector<int32_t> out{0, starts.size() > 1 ? starts[1] : 1};
    for (std::size_t g = 1; g + 1 < starts.size(); ++g) {
      const int32_t a = starts[g];
      const int32_t b = starts[g + 1] - 1;
      // Each key is compared with its neighbour, not with the first of the group, so a chain of
      // small rises stays one group even when its ends differ by more than the tolerance. The keys
      // must already be sorted.
      for (int32_t k = a + 1; k <= b; ++k)
        if (key[static_cast<std::size_t>(k)] - key[static_cast<std::size_t>(k) - 1] > RenumberTolerance)
          out.push_back(k);
      // An empty group has b + 1 equal to its own start, so it stays as an empty group.
      out.push_back(b + 1);
    }
    out[0] = static_cast<int32_t>(out.size()) - 2;
    return out;
  }
};

// Gives 0 for a number out of range or without a node row, so a member with an unknown end still
// gets a midpoint, with that end counted at 0.
double NodeCoordinate(const std::vector<double>& column, int32_t number) {
  if (!UserNumberInRange(number)) return 0;
  const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(number)];
  return row >= 1 && static_cast<std::size_t>(row) < column.size() ? column[static_cast<std::size_t>(row)] : 0;
}

// References to members that do not exist, for the one report.
struct Missing {
  std::vector<std::string> lines;
  void Add(const char* what, int32_t number, int32_t loadDef) {
    std::string line = std::string(" ") + what + vb::PrintItem(number);
    if (loadDef != 0) line += vb::PrintItem(loadDef);
    lines.push_back(line);
  }
};

void MissingShow(const Missing& missing) {
  if (missing.lines.empty()) return;
  forms::Form& board = TextBoard();
  board.Cls();
  board.Print(MissingMemberBoardHeading);
  for (const std::string& line : missing.lines) board.Print(line);
  board.SetCaption(std::string(MissingMemberBoardCaption));
  board.Show(forms::vbModal);
}

}  // namespace

void MemberRenumber() {
  forms::Screen().SetMousePointer(forms::vbHourglass);
  // Runs before n is taken, since all list sizes and loops below rest on that one count.
  PendingDeleteRun();
  const ModelHeaderRecord& h = ModelHeader;
  const int32_t n = h.FrameMemberCount;
  const auto size = static_cast<std::size_t>(n) + 1;

  Work w{std::vector<int32_t>(size), std::vector<int32_t>(size), std::vector<double>(size),
         std::vector<double>(size), std::vector<double>(size)};
  for (int32_t k = 1; k <= n; ++k) {
    const auto r = static_cast<std::size_t>(k);
    w.origin[r] = k;
    w.sectionRow[r] = FrameMemberTable[r].SectionRow;
    w.midX[r] = (NodeCoordinate(NodeX, MemberNodeI[r]) + NodeCoordinate(NodeX, MemberNodeJ[r])) / 2;
    w.midY[r] = (NodeCoordinate(NodeY, MemberNodeI[r]) + NodeCoordinate(NodeY, MemberNodeJ[r])) / 2;
    w.midZ[r] = (NodeCoordinate(NodeZ, MemberNodeI[r]) + NodeCoordinate(NodeZ, MemberNodeJ[r])) / 2;
  }

  // Classes 1 to 6 to the front in class order; the rest follow.
  std::vector<int32_t> classes{6};
  // m is the last position already filled. Section kinds 2, 1, 1 become 1, 1, 2 and give classes
  // {6, 1, 3, 4, 4, 4, 4, 4}, where classes 3 to 6 are empty.
  int32_t m = 0;
  for (int32_t c = 1; c <= 6; ++c) {
    classes.push_back(m + 1);
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t row = w.sectionRow[static_cast<std::size_t>(k)];
      const int32_t kind = row >= 0 && static_cast<std::size_t>(row) < SectionKind.size()
                               ? SectionKind[static_cast<std::size_t>(row)] : 0;
      // m never passes k here, so the member sent back to k comes from a position already looked
      // at and none of class c is skipped.
      if (kind == c) w.Exchange(k, ++m);
    }
  }
  classes.push_back(m + 1);

  // Each split follows the sort on the same key and keeps the earlier boundaries, so sorting by Y
  // stays within one level of one class, and sorting by X within one line.
  w.GroupsSort(classes, w.midZ);
  const std::vector<int32_t> levels = w.GroupsSplit(classes, w.midZ);
  w.GroupsSort(levels, w.midY);
  const std::vector<int32_t> lines = w.GroupsSplit(levels, w.midY);
  w.GroupsSort(lines, w.midX);

  // New position of each old row.
  std::vector<int32_t> position(size);
  for (int32_t h2 = 1; h2 <= n; ++h2) position[static_cast<std::size_t>(w.origin[static_cast<std::size_t>(h2)])] = h2;
  // The new number of a stored member number, its sign kept; 0 (reported,
  // unless `what` is null) when no member carries it.
  Missing missing;
  // Looks the member up through the old map and the old records, and the MemberNo comparison
  // rejects a map entry whose row carries another number. If member 7 moves to position 5, a
  // stored -7 becomes -5.
  auto remap = [&](int32_t& number, const char* what, int32_t loadDef) {
    if (number == 0) return;
    const int64_t magnitude = std::abs(static_cast<int64_t>(number));
    int32_t to = 0;
    if (UserNumberInRange(magnitude)) {
      const int32_t row = MemberIndexByNumber[static_cast<std::size_t>(magnitude)];
      if (row >= 1 && row <= n && FrameMemberTable[static_cast<std::size_t>(row)].MemberNo == magnitude)
        to = position[static_cast<std::size_t>(row)];
    }
    // Comes before the number is overwritten, so the list shows the number the user entered rather
    // than 0.
    if (to == 0 && what != nullptr) missing.Add(what, number, loadDef);
    number = number < 0 ? -to : to;
  };
  for (int32_t i = 1; i <= h.DistributedSpringCount; ++i)
    remap(DistributedSpringTable[static_cast<std::size_t>(i)].MemberNo, "分布バネ No ", 0);
  for (int32_t i = 1; i <= h.StressPointCount; ++i)
    remap(StressPointTable[static_cast<std::size_t>(i)].MemberNo, "応力出力点 No ", 0);
  // The derived stress points are rebuilt from the members at the next save;
  // rows left by members deleted since are no fault of the user's data.
  for (int32_t i = 1; i <= h.StressPoint2Count; ++i)
    remap(StressPoint2Table[static_cast<std::size_t>(i)].MemberNo, nullptr, 0);
  for (int32_t i = 1; i <= h.CmqLoadTotal; ++i) {
    CmqLoadRecord& l = CmqLoadTable[static_cast<std::size_t>(i)];
    remap(l.MemberNo, "ＣＭＱ荷重 No, LC ", l.LoadDef);
  }
  for (int32_t i = 1; i <= h.MemberLoadTotal; ++i) {
    MemberLoadRecord& l = MemberLoadTable[static_cast<std::size_t>(i)];
    remap(l.MemberNo, "部材荷重 No, LC ", l.LoadDef);
  }
  for (int32_t i = 1; i <= h.ExpandedMemberLoadCount; ++i) {
    MemberLoadRecord& l = ExpandedMemberLoadTable[static_cast<std::size_t>(i)];
    remap(l.MemberNo, "部材荷重 No, LC ", l.LoadDef);
  }

  // The member records follow their members; so does the stress-point total.
  const std::vector<FrameMemberRecord> records(FrameMemberTable.begin(), FrameMemberTable.begin() + static_cast<std::ptrdiff_t>(size));
  // Copied first, like the records, because the loop below overwrites rows that later positions
  // may still need as their origin.
  std::vector<int16_t> pointTotals(size);
  for (std::size_t r = 1; r < size; ++r) pointTotals[r] = MemberGeometryTable[r].StressPointTotal;
  Kind91MemberSlotsReset();
  // The whole map is cleared, since old numbers may lie above n and would otherwise still point to
  // rows.
  std::fill(MemberIndexByNumber.begin(), MemberIndexByNumber.end(), 0);
  const SectionLookup sections;
  for (int32_t k = 1; k <= n; ++k) {
    const auto r = static_cast<std::size_t>(k);
    const auto from = static_cast<std::size_t>(w.origin[r]);
    FrameMemberRecord& rec = FrameMemberTable[r];
    rec = records[from];
    rec.MemberNo = k;
    MemberIndexByNumber[r] = k;
    MemberGeometryTable[r].StressPointTotal = pointTotals[from];
    MemberPinFlagsSet(k);
    // The symbol is kept in the form the lookup compares, without blanks.
    rec.SectionName = SectionSymbolKey(rec.SectionName);
    // Found again from the symbol instead of being carried over; the pin and slot calls below come
    // after it because they depend on the section.
    rec.SectionRow = sections.Find(rec.SectionName);
    MemberPinsFromSection(k);
    Kind91MemberSlotSet(rec.SectionRow, k);
  }
  MaxMemberNumber = n;

  // Lists of member rows that no longer name the same members.
  for (ModelList* list : {&SelectedElementList, &PreviousElementSelection, &OutputElementList})
    if (!list->empty()) std::fill(list->begin(), list->end(), 0);

  ModelChanged();
  // Restored before the report, because the modal board waits for the user.
  forms::Screen().SetMousePointer(forms::vbDefault);
  MissingShow(missing);
}

}  // namespace zelk::model
