#pragma once
// Member division and grid generation run as the user runs them: the menu
// command, the dialog's entries typed, its button pressed.
#include <array>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberDivide.h"
#include "model/ListAccess.h"
#include "model/ModelLists.h"
#include "support/ScriptedHooks.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit::test {

// "骨組部材分割" on frame member row `row`, the ratios typed, then
// "分割＆終了" (or, with `next`, "分割＆他部材選択").
inline void DivideAsTyped(testing::ScriptedHooks& hooks, int32_t row, const std::vector<const char*>& ratios,
                          bool next = false) {
  app::mnuDataModifyItem_Click(9);
  model::ListAssign(model::SelectedElementList, {row});
  hooks.ExpectModalShow("frmMemberDivide", [ratios, next](forms::Form& form) {
    auto& f = static_cast<FrmMemberDivide&>(form);
    f.txtDivide.UserEdit(std::to_string(ratios.size()));
    for (std::size_t r = 0; r < ratios.size(); ++r) f.msgTable.SetTextMatrix(static_cast<int>(r) + 1, 1, ratios[r]);
    (next ? f.Command4 : f.Command3).UserClick();
  });
  view::DecideMouseSelect();
}

// Types `text` into the division table's cell (r, c) through its editor and
// writes it back with Enter, as the user does.
inline void Type(FrmMemberDivide& f, int r, int c, const std::string& text) {
  f.msgTable.UserMoveTo(r, c);
  int space = 32;
  f.msgTable.RaiseKeyPress(space);
  f.txtEdit.UserEdit(text);
  int enter = 13;
  f.txtEdit.RaiseKeyDown(enter, 0);
}

// "グリッド" with the spans, lengths and origin typed, then OK.
inline void GridAsTyped(testing::ScriptedHooks& hooks, std::array<const char*, 3> spans,
                        std::array<const char*, 3> lengths, std::array<const char*, 3> origin) {
  hooks.ExpectModalShow("frmGridMakeS", [=](forms::Form& form) {
    auto& g = static_cast<FrmGridMakeS&>(form);
    for (std::size_t i = 0; i < 3; ++i) {
      g.txtSN[static_cast<int>(i)].UserEdit(spans[i]);
      g.txtSL[static_cast<int>(i)].UserEdit(lengths[i]);
    }
    g.txtX0.UserEdit(origin[0]);
    g.txtY0.UserEdit(origin[1]);
    g.txtZ0.UserEdit(origin[2]);
    g.Command1.UserClick();
  });
  app::mnuDataModifyItem_Click(22);
}

}  // namespace zelk::edit::test
