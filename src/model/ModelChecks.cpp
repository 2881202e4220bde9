/*
 * Reports on the model tables are printed on one shared text board, and the data-table menu marks
 * are set through a hook. A report clears the board, prints while it walks the tables, and shows
 * the board modally at the end. The overlap report first reduces nodes to places, so members
 * compare by position rather than by node number, and it leaves the duplicates it finds in the
 * element selection lists. The undefined-number report gathers the defined numbers into sets
 * before it walks the rows that refer to them, and it shows nothing when all references resolve.
 */
#include "model/ModelChecks.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/forms/Form.h"
#include "model/LoadDefinitionState.h"
#include "model/DataFilePath.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LocalAxes.h"
#include "model/MemberGeometry.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/RowCompact.h"
#include "model/SectionLinks.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// The duplicates found so far become the previous element selection and the
// current selection is emptied.
void DuplicatesHandOver(const std::vector<int32_t>& duplicates) {
  ListAssign(PreviousElementSelection, duplicates);
  ListClear(SelectedElementList);
}

// Keeps the order of discovery and drops repeats: with three members on one line, the third row
// matches both earlier ones but is listed once.
void AddOnce(std::vector<int32_t>& list, int32_t id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Direction does not matter: a member 3-7 and a member 7-3 have the same ends. OverlapCheck passes
// place numbers here, not raw node numbers.
bool SameEnds(int32_t i1, int32_t j1, int32_t i2, int32_t j2) {
  return (i1 == i2 && j1 == j2) || (j1 == i2 && i1 == j2);
}

// The four corners of `a` all occur among those of `b`.
bool CornersWithin(const PlaneLoadRecord& a, const PlaneLoadRecord& b) {
  // Corners occupy slots 1 to 4, and their order is ignored, so 1,2,3,4 lies within 4,3,2,1.
  for (int c = 1; c <= 4; ++c) {
    const int32_t n = a.PanelNode[static_cast<std::size_t>(c)];
    bool found = false;
    for (int d = 1; d <= 4; ++d) found = found || b.PanelNode[static_cast<std::size_t>(d)] == n;
    if (!found) return false;
  }
  return true;
}

// Number text in the style of a VB Print: 12 comes out as " 12 ", with a space in the sign's place
// and one behind. Labels are therefore joined to it without spaces of their own, and two numbers
// in a row stay apart.
std::string Pr(int32_t value) { return vb::PrintItem(value); }

// Nodes closer than this stand at one place, as the copies merge them.
constexpr double SamePlaceTolerance = 0.005;

// The place of every node number in use: the smallest number of the nodes
// standing within the tolerance of it (chained), its own number when alone.
// Pairs of coincident nodes go to `pairs`.
std::unordered_map<int32_t, int32_t> NodePlaces(std::vector<std::pair<int32_t, int32_t>>& pairs) {
  const int32_t rows = TableRows(NodeNumber, ModelHeader.NodeCount);
  std::vector<int32_t> order;
  for (int32_t r = 1; r <= rows; ++r) order.push_back(r);
  const auto at = [](int32_t r) { return static_cast<std::size_t>(r); };
  // Rows are sorted by X so that the pair search below can stop early instead of comparing every
  // node with every other.
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return NodeX[at(a)] < NodeX[at(b)]; });
  std::vector<int32_t> parent(at(rows) + 1);
  // Each row starts as its own root; joining two coincident nodes links their roots, so chains of
  // close nodes end up in one group.
  for (int32_t r = 0; r <= rows; ++r) parent[at(r)] = r;
  // Climbs to the row that is its own parent and shortens the path on the way, which keeps later
  // searches quick on long chains.
  const auto root = [&](int32_t r) {
    while (parent[at(r)] != r) r = parent[at(r)] = parent[at(parent[at(r)])];
    return r;
  };
  for (std::size_t a = 0; a < order.size(); ++a) {
    for (std::size_t b = a + 1; b < order.size(); ++b) {
      const int32_t i = order[a], j = order[b];
      const double dx = NodeX[at(j)] - NodeX[at(i)];
      // dx cannot be negative in the sorted order, so once it reaches the tolerance all later rows
      // are at least as far away in X and the inner loop can end.
      if (dx >= SamePlaceTolerance) break;
      const double dy = NodeY[at(j)] - NodeY[at(i)], dz = NodeZ[at(j)] - NodeZ[at(i)];
      // Squared distances are compared, which spares a square root. Offsets of 0.004 in both X and
      // Y pass the X test but fail here: 0.000032 is not below 0.000025.
      if (dx * dx + dy * dy + dz * dz >= SamePlaceTolerance * SamePlaceTolerance) continue;
      // The smaller number goes first, so the final sort lists the pairs in ascending order of
      // their first node.
      pairs.emplace_back(std::min(NodeNumber[at(i)], NodeNumber[at(j)]), std::max(NodeNumber[at(i)], NodeNumber[at(j)]));
      // Joining is what chains places: nodes at X = 0, 0.004 and 0.008 give two pairs, yet all
      // three share one root although the outer two are 0.008 apart.
      parent[at(root(i))] = root(j);
    }
  }
  // The root is whichever row the joins left on top, not the one with the lowest number, so the
  // lowest number of each group is found in a pass of its own.
  std::unordered_map<int32_t, int32_t> smallest;  // root -> smallest number
  for (int32_t r = 1; r <= rows; ++r) {
    auto [it, fresh] = smallest.emplace(root(r), NodeNumber[at(r)]);
    if (!fresh) it->second = std::min(it->second, NodeNumber[at(r)]);
  }
  std::unordered_map<int32_t, int32_t> place;
  // Every number maps to its group's lowest: coincident nodes 12, 5 and 9 all map to 5, and a node
  // standing alone maps to itself.
  for (int32_t r = 1; r <= rows; ++r) place[NodeNumber[at(r)]] = smallest[root(r)];
  std::sort(pairs.begin(), pairs.end());
  return place;
}

}  // namespace

void OverlapCheck() {
  forms::Form& board = TextBoard();
  // The reports share the board, so text left by an earlier one is wiped before printing starts.
  board.Cls();
  board.SetForeColor(0);
  board.SetCurrentX(1);
  board.SetCurrentY(1);
  const auto& h = ModelHeader;
  std::vector<int32_t> duplicates;

  // Members are compared by the places of their ends: two nodes at one place
  // make the members on them one member, as the analysis sees it.
  std::vector<std::pair<int32_t, int32_t>> coincident;
  const std::unordered_map<int32_t, int32_t> places = NodePlaces(coincident);
  // A number without a node row stands for itself, so two members naming the same undefined node
  // can still be matched.
  const auto placeOf = [&](int32_t n) {
    const auto it = places.find(n);
    return it == places.end() ? n : it->second;
  };
  // Coincident nodes get a section only when there are some; the frame member section below is
  // printed in either case.
  if (!coincident.empty()) {
    board.Print();
    board.Print("  重複節点チェック開始");
    board.Print(std::string("           ") + "    No1" + "    No2");
    for (const auto& [a, b] : coincident) board.Print("  重複節点 " + FormatRight(a, "######0") + FormatRight(b, "######0"));
    board.Print("  以上の同じ位置にある節点が有ります");
  }

  board.Print();
  board.Print("  重複骨組部材チェック開始");
  // Each heading is seven columns wide, counting a full-width character as two, to stand over
  // numbers formatted with "######0"; the 15 leading spaces span the row label.
  board.Print(std::string("               ") + "    No1" + "    No2" + "   始端" + "   終端");
  bool found = false;
  const int32_t frames = TableRows(FrameMemberTable, h.FrameMemberCount);
  for (int32_t i = 1; i <= frames; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    // Only earlier rows are compared, so a pair is met once and the later row is the one selected
    // as the duplicate. Three identical members in rows 1, 2 and 3 print three lines (1-2, 1-3,
    // 2-3) and select rows 2 and 3.
    for (int32_t j = 1; j < i; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      // A pair is passed over only if both tests fail: equal ends make a duplicate whatever the
      // numbers, and equal member numbers make one wherever the members stand.
      if (!SameEnds(placeOf(MemberNodeI[ui]), placeOf(MemberNodeJ[ui]), placeOf(MemberNodeI[uj]),
                    placeOf(MemberNodeJ[uj])) &&
          FrameMemberTable[uj].MemberNo != FrameMemberTable[ui].MemberNo)
        continue;
      // The end nodes printed are those of the earlier row; the later member may name other nodes
      // at the same places, or run the opposite way.
      board.Print("  重複骨組部材 " + FormatRight(FrameMemberTable[uj].MemberNo, "######0") +
                  FormatRight(FrameMemberTable[ui].MemberNo, "######0") +
                  FormatRight(MemberNodeI[uj], "######0") + FormatRight(MemberNodeJ[uj], "######0"));
      AddOnce(duplicates, FrameMemberId(i));
      found = true;
    }
  }
  if (found) {
    board.Print("  以上の重複骨組部材が有ります");
    DuplicatesHandOver(duplicates);
  } else {
    board.Print("  重複骨組部材は有りません");
  }

  const int32_t trusses = TableRows(TrussTable, h.TrussCount);
  if (trusses > 0) {
    board.Print();
    board.Print("  重複トラス部材チェック開始");
    board.Print(std::string("               ") + "      No1" + "    No2" + "   始端" + "   終端");
    // The flag is reset for each kind of item, while the duplicates list keeps growing across
    // them.
    found = false;
    for (int32_t i = 1; i <= trusses; ++i) {
      const auto& ti = TrussTable[static_cast<std::size_t>(i)];
      for (int32_t j = 1; j < i; ++j) {
        const auto& tj = TrussTable[static_cast<std::size_t>(j)];
        if (!SameEnds(placeOf(ti.NodeI), placeOf(ti.NodeJ), placeOf(tj.NodeI), placeOf(tj.NodeJ)) &&
            tj.TrussNo != ti.TrussNo)
          continue;
        board.Print("  重複トラス部材 " + FormatRight(tj.TrussNo, "######0") + FormatRight(ti.TrussNo, "######0") +
                    FormatRight(tj.NodeI, "######0") + FormatRight(tj.NodeJ, "######0"));
        AddOnce(duplicates, TrussId(i));
        found = true;
      }
    }
    if (found) {
      board.Print("  以上の重複トラス部材が有ります");
      // The list still holds the frame members found above, so this second hand-over selects
      // duplicate frames and trusses together.
      DuplicatesHandOver(duplicates);
    } else {
      board.Print("  重複トラス部材は有りません");
    }
  }

  const int32_t planes = TableRows(PlaneLoadTable, h.PlaneLoadCount);
  if (planes > 0) {
    board.Print();
    board.Print("  重複面荷重データチェック開始");
    board.Print(std::string("           ") + "   No1" + "   No2");
    found = false;
    for (int32_t i = 1; i <= planes; ++i) {
      const auto& pi = PlaneLoadTable[static_cast<std::size_t>(i)];
      for (int32_t j = 1; j < i; ++j) {
        const auto& pj = PlaneLoadTable[static_cast<std::size_t>(j)];
        // Panels with the same corners under different load definitions are not duplicates; both
        // the definition and the corners have to agree.
        if (pj.LoadDef != pi.LoadDef || !CornersWithin(pj, pi)) continue;
        std::string line = "重複面荷重";
        for (int32_t v : {pj.PlaneLoadNo, pi.PlaneLoadNo, pj.PanelNode[1], pj.PanelNode[2], pj.PanelNode[3],
                          pj.PanelNode[4]})
          line += " " + FormatRight(v, "####0");
        board.Print(line);
        found = true;
      }
    }
    if (found) {
      board.Print("  以上の重複面荷重データが有ります");
      DuplicatesHandOver(duplicates);
    } else {
      board.Print("  重複面荷重データは有りません");
    }
  }

  // Nearly vertical members that take an inclined member's axes (see
  // NearlyVerticalInclined): listed only when there are any.
  bool leaning = false;
  for (int32_t i = 1; i <= frames; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    // Members with an AxisMethod above 0 are left out of this listing.
    if (FrameMemberTable[ui].AxisMethod > 0) continue;
    const int32_t ri = NodeRowByNumber(MemberNodeI[ui]), rj = NodeRowByNumber(MemberNodeJ[ui]);
    // Without both node rows there are no coordinates to judge the lean by; such members are
    // listed by UndefinedNoShow instead.
    if (ri <= 0 || rj <= 0) continue;
    const auto ni = static_cast<std::size_t>(ri), nj = static_cast<std::size_t>(rj);
    const AxisPoint a{0, NodeX[ni], NodeY[ni], NodeZ[ni]}, b{0, NodeX[nj], NodeY[nj], NodeZ[nj]};
    double l = 0, m = 0;
    if (!NearlyVerticalInclined(a, b, l, m)) continue;
    // The heading is printed at the first hit, and the same flag decides on the closing line, so a
    // model without such members shows no trace of this check.
    if (!leaning) {
      board.Print();
      board.Print("  ほぼ鉛直な骨組部材チェック開始");
      leaning = true;
    }
    board.Print("  ほぼ鉛直な骨組部材 " + FormatRight(FrameMemberTable[ui].MemberNo, "######0") + "  方向余弦 " +
                vb::Format(l, "0.00000") + " " + vb::Format(m, "0.00000"));
  }
  if (leaning)
    board.Print("  以上の部材は鉛直とみなされず、傾斜した部材の部材軸になります（両端の X, Y 座標を一致させると鉛直になります）");
  board.Print("  重複データチェック終了");
  board.Show(forms::vbModal);
}

void UndefinedNoShow() {
  forms::Form& board = TextBoard();
  board.Cls();
  const auto& h = ModelHeader;
  std::unordered_set<int32_t> nodes;
  // Number 0 is not in the set unless a node row carries it, so a member or truss end left at 0 is
  // reported as undefined.
  for (int32_t r = 1; r <= TableRows(NodeNumber, h.NodeCount); ++r) nodes.insert(NodeNumber[static_cast<std::size_t>(r)]);
  const auto defined = [&](int32_t n) { return nodes.count(n) != 0; };
  // The count of printed lines decides at the end whether the board is shown or unloaded, so
  // report lines have to go through the lambda below rather than straight to the board.
  int printed = 0;
  const auto print = [&](const std::string& line) {
    board.Print(line);
    ++printed;
  };

  const int32_t frames = TableRows(FrameMemberTable, h.FrameMemberCount);
  for (int32_t r = 1; r <= frames; ++r) {
    const auto k = static_cast<std::size_t>(r);
    for (int32_t n : {MemberNodeI[k], MemberNodeJ[k]})
      if (!defined(n)) print(" 骨組部材 No" + Pr(FrameMemberTable[k].MemberNo) + "  " + Pr(n));
  }
  for (int32_t r = 1; r <= TableRows(TrussTable, h.TrussCount); ++r) {
    const auto& t = TrussTable[static_cast<std::size_t>(r)];
    for (int32_t n : {t.NodeI, t.NodeJ})
      if (!defined(n)) print(" トラス部材 No" + Pr(t.TrussNo) + "  " + Pr(n));
  }
  for (int32_t r = 1; r <= TableRows(WallTable, h.WallCount); ++r) {
    const auto& w = WallTable[static_cast<std::size_t>(r)];
    for (int c = 1; c <= 4; ++c) {
      const int32_t n = w.WallNode[static_cast<std::size_t>(c)];
      if (!defined(n)) print(" 壁ｴﾚﾒﾝﾄ No" + Pr(w.WallNo) + "  " + Pr(n));
    }
  }
  for (int32_t r = 1; r <= TableRows(PlaneLoadTable, h.PlaneLoadCount); ++r) {
    const auto& p = PlaneLoadTable[static_cast<std::size_t>(r)];
    for (int c = 1; c <= 4; ++c) {
      const int32_t n = p.PanelNode[static_cast<std::size_t>(c)];
      // A floor-load corner of 0 counts as not given and is passed over, whereas a wall corner of
      // 0 is reported.
      if (n != 0 && !defined(n)) print(" 面荷重 No" + Pr(p.PlaneLoadNo) + "  " + Pr(n));
    }
  }
  for (int32_t r = 1; r <= TableRows(NodeLoadTable, h.NodeLoadTotal); ++r) {
    const auto& l = NodeLoadTable[static_cast<std::size_t>(r)];
    if (!defined(l.LoadNode)) print(" 節点荷重 No, LC " + Pr(l.LoadNode) + Pr(l.LoadDef));
  }

  // The set holds 64-bit numbers because the F-CMQ lookup widens before taking the absolute value;
  // the lowest 32-bit number has no positive counterpart in 32 bits.
  std::unordered_set<int64_t> members;
  for (int32_t r = 1; r <= frames; ++r) members.insert(FrameMemberTable[static_cast<std::size_t>(r)].MemberNo);
  for (int32_t r = 1; r <= TableRows(CmqLoadTable, h.CmqLoadTotal); ++r) {
    const auto& l = CmqLoadTable[static_cast<std::size_t>(r)];
    // A negative number names the member of its absolute value.
    if (!members.count(std::llabs(static_cast<int64_t>(l.MemberNo)))) print(" ＣＭＱ荷重 No, LC " + Pr(l.MemberNo) + Pr(l.LoadDef));
  }
  for (int32_t r = 1; r <= TableRows(MemberLoadTable, h.MemberLoadTotal); ++r) {
    const auto& l = MemberLoadTable[static_cast<std::size_t>(r)];
    // The number is looked up with its sign, unlike the F-CMQ rows: -7 there finds member 7, while
    // here it would be printed as undefined.
    if (!members.count(l.MemberNo)) print(" 部材荷重 No, LC " + Pr(l.MemberNo) + Pr(l.LoadDef));
  }

  // Sections named by members that the section table does not hold.
  const SectionLookup sections;
  // A blank name is a member left without a section, not one undefined.
  const auto undefinedSection = [&](const std::string& name) {
    return !SectionSymbolKey(name).empty() && sections.Find(name) == 0;
  };
  for (int32_t r = 1; r <= frames; ++r) {
    const auto& m = FrameMemberTable[static_cast<std::size_t>(r)];
    if (undefinedSection(m.SectionName)) print(" 骨組部材 No" + Pr(m.MemberNo) + "  断面性能 " + vb::Trim(m.SectionName));
  }
  for (int32_t r = 1; r <= TableRows(TrussTable, h.TrussCount); ++r) {
    const auto& t = TrussTable[static_cast<std::size_t>(r)];
    if (undefinedSection(t.SectionName)) print(" トラス部材 No" + Pr(t.TrussNo) + "  断面性能 " + vb::Trim(t.SectionName));
  }

  // With nothing to report the form is unloaded before it was ever shown, so the user sees no
  // empty window.
  if (printed == 0) {
    forms::UnloadForm(board);
    return;
  }
  board.SetCaption("未定義番号表示");
  board.Show(forms::vbModal);
}

namespace {

// The rows a path is printed in on the board after its label: each within
// `room` (the board's units), broken after a folder separator, or inside a
// name only where one name alone is wider than a row. Cut at the board's
// edge it would name another file.
std::vector<std::string> PathRows(const forms::Form& board, const std::string& path, float room) {
  std::vector<std::string> pieces;  // names with their separator, or a name's characters
  std::string piece;
  for (std::size_t i = 0; i < path.size(); ++i) {
    piece += path[i];
    // Looking at single bytes is enough, since UTF-8 never uses the codes of '/' or '\\' inside a
    // longer character. The clear gives the moved-from string a known empty state before it is
    // filled again.
    if (path[i] == '/' || path[i] == '\\') pieces.push_back(std::move(piece)), piece.clear();
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  // Starting with one empty row keeps back() valid and makes an empty path still yield a row, so
  // the caller's label is printed.
  std::vector<std::string> rows(1);
  const auto fits = [&](const std::string& text) { return board.TextWidth(text) <= room; };
  for (const std::string& p : pieces) {
    // With room for ten equal characters, "C:/data/model/a.txt" becomes "C:/data/", "model/" and
    // "a.txt": adding "model/" to the first row would make 14, and adding "a.txt" to the second
    // 11.
    if (fits(rows.back() + p)) {
      rows.back() += p;
      continue;
    }
    if (!rows.back().empty() && fits(p)) {
      rows.push_back(p);
      continue;
    }
    // A name wider than a row goes on character by character.
    for (std::size_t i = 0; i < p.size();) {
      // Continuation bytes (binary 10xxxxxx) are taken together with their lead byte, so a
      // three-byte Japanese character is measured and moved whole and never split between rows.
      std::size_t n = 1;
      while (i + n < p.size() && (static_cast<unsigned char>(p[i + n]) & 0xC0) == 0x80) ++n;
      const std::string ch = p.substr(i, n);
      // A character goes onto an empty row even if it is wider than the room, which prevents blank
      // rows. A long name also begins on the row already started, not on a new one.
      if (!rows.back().empty() && !fits(rows.back() + ch)) rows.emplace_back();
      rows.back() += ch;
      i += n;
    }
  }
  return rows;
}

}  // namespace

void DataSummaryShow() {
  forms::Form& board = TextBoard();
  board.Cls();
  const float margin = 3 * board.TextWidth("w");
  board.SetCurrentY(2);
  const auto& h = ModelHeader;
  // The X position is set again before each line so that all rows start at the margin.
  const auto print = [&](const std::string& text) {
    board.SetCurrentX(margin);
    board.Print(text);
  };
  const auto line = [&](const char* label, int32_t value) { print(label + Pr(value)); };
  const std::string label = "入力ファイル名   ";
  // As many spaces as the label has ANSI bytes, so that further rows of the path start beneath its
  // first row; this lines up where a two-byte character is as wide as two spaces.
  const std::string indent(static_cast<std::size_t>(AnsiByteLength(label)), ' ');
  const std::vector<std::string> rows =
      PathRows(board, DataFilePath, board.ScaleWidth() - 2 * margin - board.TextWidth(indent));
  for (std::size_t i = 0; i < rows.size(); ++i) print((i == 0 ? label : indent) + rows[i]);
  print("");
  print(h.ModelTitle);
  print("");
  line("節点数                ", h.NodeCount);
  line("境界条件設定節点数    ", h.SupportNodeCount);
  line("材料特性タイプ数      ", h.MaterialCount);
  line("断面性能タイプ数      ", h.SectionCount);
  line("同一変位・剛床変位数  ", h.SameMoveGroupCount);
  line("剛域タイプ数          ", h.RigidZoneCount);
  print("");
  line("骨組部材数            ", h.FrameMemberCount);
  line("トラス部材数          ", h.TrussCount);
  line("壁エレメント部材数    ", h.WallCount);
  // Padded to the width of the other labels, so its count stands in their column.
  line("荷重定義数            ", h.LoadDefinitionCount);
  print("");
  // These are the highest numbers in use, not counts: nodes 1, 2 and 500 give a count of 3 and a
  // largest number of 500. A kind without items shows 0.
  line("最大節点番号          ", MaxNodeNumber);
  line("最大骨組部材番号      ", MaxMemberNumber);
  line("最大トラス部材番号    ", MaxTrussNumber);
  line("最大壁ｴﾚﾒﾝﾄ部材番号   ", MaxWallNumber);
  board.Show(forms::vbModal);
}

// ModelChanged calls this last, after the pending deletions have run, so the marks follow the
// counts that remain. Without an installed hook the call has no effect.
void DataTableMenuSet() {
  const auto& h = ModelHeader;
  const auto set = [&](int item, bool on) {
    if (ModelHooks.DataTableMenuMark) ModelHooks.DataTableMenuMark(item, on);
  };
  set(3, h.NodeCount > 0);
  set(4, h.InclinedNodeCount > 0);
  set(5, h.SupportNodeCount > 0);
  set(6, h.SpringNodeCount > 0);
  set(7, h.SameMoveGroupCount > 0);
  set(8, h.MaterialCount > 0);
  set(9, h.SectionCount > 0);
  set(10, h.RigidZoneCount > 0);
  set(11, h.EndSpringCount > 0);
  set(12, h.FrameMemberCount > 0);
  set(13, h.TrussCount > 0);
  set(14, h.WallCount > 0);
  set(15, h.DistributedSpringCount > 0);
  set(16, h.StressPointCount > 0);
  set(17, h.UnitLoadCount > 0);
  // Item 18 looks at all load definitions and is marked if a single one carries some load; items
  // 20 to 22 below look at the current definition alone.
  bool loads = false;
  for (int32_t i = 1; i <= TableRows(LoadDefinitionTable, h.LoadDefinitionCount); ++i) {
    const auto& d = LoadDefinitionTable[static_cast<std::size_t>(i)];
    loads = loads || d.ForcedDisplacement != 0 || d.TemperatureLoad != 0 || d.SelfWeight != 0 ||
            d.DefinitionUplift != 0 || d.NodeLoadCount != 0 || d.CmqLoadCount != 0 || d.MemberLoadCount != 0;
  }
  set(18, loads);
  set(19, false);
  set(23, false);
  const int32_t current = loads::CurrentLoadDefinition;
  // Row 0 never holds data, so a valid index starts at 1. An index outside the table falls back on
  // the default record, which spares the marks below a read past its end.
  const bool currentValid = current >= 1 && current < static_cast<int32_t>(LoadDefinitionTable.size());
  const LoadDefinitionRecord none{};
  const auto& d = currentValid ? LoadDefinitionTable[static_cast<std::size_t>(current)] : none;
  set(20, d.NodeLoadCount > 0);
  set(21, d.CmqLoadCount > 0);
  set(22, d.MemberLoadCount > 0);
  set(24, h.AnalysisCaseCount > 0);
}

}  // namespace zelk::model
