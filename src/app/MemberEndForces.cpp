// The end forces of a picked frame member, truss or wall element, or the
// displacements and reactions of a picked node, on the text board, in the
// result units of the unit system.
#include <string>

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
#include "platform/vb/Vb.h"

namespace zelk::app {

namespace {

constexpr const char* kForce = "#####0.000";

std::string Force(float v) { return model::FormatRight(v == 0 ? 0.0f : v, kForce); }

// The symbol right-aligned in 7 characters.
std::string Symbol7(const std::string& symbol) {
  const std::string s = vb::Trim(symbol);
  const int n = vb::Len(s);
  return (n < 7 ? std::string(static_cast<std::size_t>(7 - n), ' ') : std::string()) + s;
}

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
  board.SetWidth(7260);
  board.SetHeight(1440);
  float buttonTop = 660;
  if (kind == model::ElementKind::FrameMember) {
    board.SetHeight(1635);
    buttonTop = 855;
  }
  board.cmdOK.Move(board.ScaleWidth() - board.cmdOK.Width() - 60, buttonTop, board.cmdOK.Width(),
                   board.cmdOK.Height());
  board.Cls();
  board.Print(std::string("  ") + "  No" + (kind == model::ElementKind::Wall ? "   節点" : "   記号") + "  節点" +
              "        Ｎ" + "      Ｑｙ" + "      Ｑｚ" + "      Ｍｘ" + "      Ｍｙ" + "      Ｍｚ");
  const std::string indent = std::string("  ") + "    " + "       ";
  switch (kind) {
    case model::ElementKind::FrameMember: {
      const model::FrameMemberRecord* m = Row(model::FrameMemberTable, row);
      const analysis::MemberForceRecord* f = Row(analysis::MemberEndForces, row);
      const int32_t* ni = Row(model::MemberNodeI, row);
      const int32_t* nj = Row(model::MemberNodeJ, row);
      if (!m || !f || !ni || !nj) break;
      board.Print("  " + model::FormatRight(m->MemberNo, "###0") + Symbol7(m->SectionName) +
                  model::FormatRight(*ni, "#####0") + EndValues(*f, 0));
      board.Print(indent + model::FormatRight(*nj, "#####0") + EndValues(*f, 1));
      board.Print(indent + "  中央" + std::string(30, ' ') + Force(f->MiddleValue[0]) + Force(f->MiddleValue[1]) +
                  Force(f->MiddleValue[2]));
      break;
    }
    case model::ElementKind::Truss: {
      const model::TrussRecord* t = Row(model::TrussTable, row);
      const analysis::TrussForceRecord* f = Row(analysis::TrussForces, row);
      if (!t || !f) break;
      std::string zeros;
      for (int i = 0; i < 5; ++i) zeros += Force(0);
      board.Print("  " + model::FormatRight(t->TrussNo, "###0") + Symbol7(t->SectionName) +
                  model::FormatRight(t->NodeI, "#####0") + Force(f->AxialForce) + zeros);
      board.Print(indent + model::FormatRight(t->NodeJ, "#####0") + Force(-f->AxialForce) + zeros);
      break;
    }
    case model::ElementKind::Wall: {
      const model::WallRecord* w = Row(model::WallTable, row);
      const analysis::MemberForceRecord* f = Row(analysis::WallEndForces, row);
      if (!w || !f) break;
      board.Print("  " + model::FormatRight(w->WallNo, "###0") + model::FormatRight(w->WallNode[1], "######0") +
                  model::FormatRight(w->WallNode[2], "#####0") + EndValues(*f, 0));
      board.Print(std::string("  ") + "    " + model::FormatRight(w->WallNode[3], "######0") +
                  model::FormatRight(w->WallNode[4], "#####0") + EndValues(*f, 1));
      break;
    }
    case model::ElementKind::PlaneLoad: break;
  }
  board.Show(forms::vbModal);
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
  board.SetWidth(8130);
  board.SetHeight(1440);
  board.cmdOK.Move(6705, 660, board.cmdOK.Width(), board.cmdOK.Height());
  board.Cls();
  board.Print(std::string("  ") + "  No" + "       " + "          Ｘ" + "          Ｙ" + "          Ｚ" +
              "         θＸ" + "         θＹ" + "         θＺ");
  std::string moved = "  " + model::FormatRight(number, "###0") + "  変位 ";
  for (std::size_t k = 0; k < 3; ++k) moved += model::FormatRight(d->Value[k], "###0.0000000");
  for (std::size_t k = 3; k < 6; ++k) moved += model::FormatRight(d->Value[k], "###0.00000000");
  board.Print(moved);
  std::string held = std::string("  ") + "    " + "  反力 ";
  for (std::size_t k = 0; k < 3; ++k) held += model::FormatRight(r->Value[k], "#######0.000");
  for (std::size_t k = 3; k < 6; ++k) held += model::FormatRight(r->Value[k], "########0.000");
  board.Print(held);
  board.Show(forms::vbModal);
}

}  // namespace zelk::app
