// The end forces of a picked frame member, truss or wall element, or the
// displacements and reactions of a picked node, on the text board, in the
// result units of the unit system.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "app/AnalysisMenu.h"
#include "app/FrmBoard.h"
#include "app/ShellState.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "model/ValueCell.h"
#include "platform/vb/Vb.h"

namespace zelk::app {

namespace {

// Every value stands in a cell with at least one blank before it, wide
// enough for any unit system's magnitudes: a force too large for three
// decimals takes exponent form ("-1.4239E+10") rather than running into its
// neighbour or past the window's edge.
constexpr int kForceCell = 12;
constexpr int kForceDecimals = 3;
constexpr int kNumberCell = 4, kSymbolCell = 7, kNodeCell = 6;
constexpr int kMovedCell = 12, kMovedDecimals = 7, kTurnedCell = 13, kTurnedDecimals = 8;
constexpr int kHeldCell = 12, kHeldTurnCell = 13, kHeldDecimals = 3;
const std::string kLead = "  ";

std::string Force(float v) { return model::ValueCell(v, kForceCell, kForceDecimals); }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

// A text right-aligned in a cell, one blank before it at the least (widths
// in CP932 bytes, as the fixed-width face shows them).
std::string Cell(const std::string& text, int width) {
  return Blanks(std::max(1, width - model::AnsiByteLength(text))) + text;
}
std::string Cell(int32_t number, int width) { return Cell(std::to_string(number), width); }

std::string Symbol(const std::string& symbol) { return Cell(vb::Trim(symbol), kSymbolCell); }

template <class T>
const T* Row(const std::vector<T>& table, int32_t row) {
  if (row < 1 || static_cast<std::size_t>(row) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(row)];
}

// Six end values of one end (0 I, 1 J) of an interleaved force record.
std::string EndValues(const analysis::MemberForceRecord& f, std::size_t end) {
  std::string s;
  for (std::size_t q = 0; q < 6; ++q) s += Force(f.EndValue[2 * q + end]);
  return s;
}

// The board as wide as its widest line (never narrower than `least`), the
// lines printed and OK at the right under them.
void BoardLinesShow(FrmBoard& board, const std::vector<std::string>& lines, float least, float buttonTop) {
  float widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, board.TextWidth(line));
  const float frame = board.Width() - board.ScaleWidth();
  board.SetWidth(std::max(least, widest + 240 + frame));
  board.cmdOK.Move(board.ScaleWidth() - board.cmdOK.Width() - 60, buttonTop, board.cmdOK.Width(),
                   board.cmdOK.Height());
  board.Cls();
  for (const std::string& line : lines) board.Print(line);
  board.Show(forms::vbModal);
}

}  // namespace

void MemberEndForcesShow() {
  const model::ModelList& picked = model::SelectedElementList;
  if (picked.size() < 2 || picked[1] == 0) return;
  const int32_t id = picked[1];
  const model::ElementKind kind = model::ElementIdKind(id);
  const int32_t row = model::ElementIdRow(id);
  if (kind == model::ElementKind::PlaneLoad) return;
  // Without a case read whole the tables hold zeros, not forces.
  if (!analysis::CaseResultsShown()) return;

  FrmBoard& board = frmBoard();
  BoardContentKind = 2;
  const model::UnitLabels& u = model::UnitLabelsRecord;
  board.SetCaption("部材端力（部材座標系）  " + vb::Trim(u.UnitResultForce) + ", " + vb::Trim(u.UnitResultMoment));
  board.SetHeight(1440);
  float buttonTop = 660;
  if (kind == model::ElementKind::FrameMember) {
    board.SetHeight(1635);
    buttonTop = 855;
  }
  std::vector<std::string> lines;
  std::string heading = kLead + Cell("No", kNumberCell) +
                        Cell(kind == model::ElementKind::Wall ? "節点" : "記号", kSymbolCell) + Cell("節点", kNodeCell);
  for (const char* h : {"Ｎ", "Ｑｙ", "Ｑｚ", "Ｍｘ", "Ｍｙ", "Ｍｚ"}) heading += Cell(h, kForceCell);
  lines.push_back(heading);
  const std::string indent = kLead + Blanks(kNumberCell + kSymbolCell);
  switch (kind) {
    case model::ElementKind::FrameMember: {
      const model::FrameMemberRecord* m = Row(model::FrameMemberTable, row);
      const analysis::MemberForceRecord* f = Row(analysis::MemberEndForces, row);
      const int32_t* ni = Row(model::MemberNodeI, row);
      const int32_t* nj = Row(model::MemberNodeJ, row);
      if (!m || !f || !ni || !nj) break;
      lines.push_back(kLead + Cell(m->MemberNo, kNumberCell) + Symbol(m->SectionName) + Cell(*ni, kNodeCell) +
                      EndValues(*f, 0));
      lines.push_back(indent + Cell(*nj, kNodeCell) + EndValues(*f, 1));
      // The middle values stand under the Mx, My and Mz headings.
      lines.push_back(indent + Cell("中央", kNodeCell) + Blanks(3 * kForceCell) + Force(f->MiddleValue[0]) +
                      Force(f->MiddleValue[1]) + Force(f->MiddleValue[2]));
      break;
    }
    case model::ElementKind::Truss: {
      const model::TrussRecord* t = Row(model::TrussTable, row);
      const analysis::TrussForceRecord* f = Row(analysis::TrussForces, row);
      if (!t || !f) break;
      std::string zeros;
      for (int i = 0; i < 5; ++i) zeros += Force(0);
      lines.push_back(kLead + Cell(t->TrussNo, kNumberCell) + Symbol(t->SectionName) + Cell(t->NodeI, kNodeCell) +
                      Force(f->AxialForce) + zeros);
      lines.push_back(indent + Cell(t->NodeJ, kNodeCell) + Force(-f->AxialForce) + zeros);
      break;
    }
    case model::ElementKind::Wall: {
      const model::WallRecord* w = Row(model::WallTable, row);
      const analysis::MemberForceRecord* f = Row(analysis::WallEndForces, row);
      if (!w || !f) break;
      lines.push_back(kLead + Cell(w->WallNo, kNumberCell) + Cell(w->WallNode[1], kSymbolCell) +
                      Cell(w->WallNode[2], kNodeCell) + EndValues(*f, 0));
      lines.push_back(kLead + Blanks(kNumberCell) + Cell(w->WallNode[3], kSymbolCell) +
                      Cell(w->WallNode[4], kNodeCell) + EndValues(*f, 1));
      break;
    }
    case model::ElementKind::PlaneLoad: break;
  }
  BoardLinesShow(board, lines, 7260, buttonTop);
}

void NodeResultTextShow() {
  const model::ModelList& picked = model::SelectedNodeList;
  const int32_t number = picked.size() > 1 ? picked[1] : 0;
  const int32_t row = number >= 0 && static_cast<std::size_t>(number) < model::NodeIndexByNumber.size()
                          ? model::NodeIndexByNumber[static_cast<std::size_t>(number)]
                          : 0;
  if (row <= 0) return;
  // Without a case read whole the tables hold zeros, not results.
  if (!analysis::CaseResultsShown()) return;
  const analysis::NodeResultRecord* d = Row(analysis::NodeDisplacement, row);
  const analysis::NodeResultRecord* r = Row(analysis::NodeReaction, row);
  const analysis::NodeResultRecord none{};
  if (!d) d = &none;
  if (!r) r = &none;

  FrmBoard& board = frmBoard();
  BoardContentKind = 1;
  const model::UnitLabels& u = model::UnitLabelsRecord;
  board.SetCaption("節点変位 (" + vb::Trim(u.UnitDisplacement) + ")   、支点反力 (" + vb::Trim(u.UnitResultForce) +
                   "," + vb::Trim(u.UnitResultMoment) + ")");
  board.SetHeight(1440);
  std::string heading = kLead + Cell("No", kNumberCell) + Blanks(7);
  for (const char* h : {"Ｘ", "Ｙ", "Ｚ"}) heading += Cell(h, kMovedCell);
  for (const char* h : {"θＸ", "θＹ", "θＺ"}) heading += Cell(h, kTurnedCell);
  std::string moved = kLead + Cell(number, kNumberCell) + "  変位 ";
  for (std::size_t k = 0; k < 3; ++k) moved += model::ValueCell(d->Value[k], kMovedCell, kMovedDecimals);
  for (std::size_t k = 3; k < 6; ++k) moved += model::ValueCell(d->Value[k], kTurnedCell, kTurnedDecimals);
  std::string held = kLead + Blanks(kNumberCell) + "  反力 ";
  for (std::size_t k = 0; k < 3; ++k) held += model::ValueCell(r->Value[k], kHeldCell, kHeldDecimals);
  for (std::size_t k = 3; k < 6; ++k) held += model::ValueCell(r->Value[k], kHeldTurnCell, kHeldDecimals);
  BoardLinesShow(board, {heading, moved, held}, 8130, 660);
}

}  // namespace zelk::app
