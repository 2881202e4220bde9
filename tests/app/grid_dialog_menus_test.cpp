// The menu bar of every dialog built around an editable grid: its menus in
// their order, each with its items, and the row indicator a caption that no
// click reaches. The bar is what the user reaches the grid's block and row
// commands by; a menu in the wrong place or a blank title hides them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "catalog/forms/FrmZlkMaterial.h"
#include "catalog/forms/FrmZlkSection.h"
#include "design/forms/FrmMOutClipping.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "output/FrmClippingNM.h"
#include "platform/forms/Menu.h"
#include "tables/FrmDataTable.h"

namespace zelk::app {
namespace {

using Items = std::vector<std::string>;

struct MenuShape {
  std::string caption;
  Items items;
  bool enabled = true;
};

std::vector<MenuShape> BarOf(const forms::Form& form) {
  std::vector<MenuShape> bar;
  for (const forms::Menu* m : form.TopMenus()) {
    MenuShape shape{m->Caption(), {}, m->Enabled()};
    for (const forms::Menu* item : m->Items()) shape.items.push_back(item->Caption());
    bar.push_back(shape);
  }
  return bar;
}

class GridDialogMenus : public ShellTest {};

TEST_F(GridDialogMenus, EachDialogShowsItsMenusInOrderWithTheirItems) {
  const MenuShape edit{"編集", {"切り取り", "コピー", "貼り付け", "削除", "-", "行挿入", "行追加", "行削除"}};
  const MenuShape mode{"モード", {"上書モード", "追加モード"}};
  const MenuShape row{"L=", {}, false};
  const Items abandonOrUpdate{"放棄終了", "-", "データ更新"};
  struct Case {
    const char* name;
    std::function<forms::Form&()> open;
    std::vector<MenuShape> bar;
  };
  const Case cases[] = {
      {"data table", [] () -> forms::Form& { return tables::frmDataTable(); },
       {{"ファイル", abandonOrUpdate}, edit, mode, row}},
      {"eigenvalue conditions", [] () -> forms::Form& { return analysis::frmEjouken(); },
       {{"ﾌｧｲﾙ", abandonOrUpdate}, edit, mode, row}},
      {"stiffness-ratio conditions", [] () -> forms::Form& { return analysis::frmFjouken(); },
       {{"ﾌｧｲﾙ", abandonOrUpdate}, edit, mode, row}},
      {"member loads", [] () -> forms::Form& { return loads::frmMemberLoad1S(); },
       {{"ﾌｧｲﾙ", {"放棄終了"}}, edit, mode, row}},
      {"seismic forces", [] () -> forms::Form& { return loads::frmEQForceS(); }, {{"ファイル", {"終了"}}, edit, mode}},
      {"material catalogue", [] () -> forms::Form& { return catalog::frmZLK_MATERIAL(); }, {edit, mode}},
      {"section catalogue", [] () -> forms::Form& { return catalog::frmZLK_SECTION(); }, {edit, mode}},
      {"check-ratio members", [] () -> forms::Form& { return design::frmMOutClipping(); }, {edit, mode}},
      {"output selection", [] () -> forms::Form& { return output::frmClippingNM(); }, {edit, mode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<MenuShape> bar = BarOf(c.open());
    ASSERT_EQ(bar.size(), c.bar.size());
    for (std::size_t k = 0; k < bar.size(); ++k) {
      SCOPED_TRACE(c.bar[k].caption);
      EXPECT_EQ(bar[k].caption, c.bar[k].caption);
      EXPECT_EQ(bar[k].items, c.bar[k].items);
      EXPECT_EQ(bar[k].enabled, c.bar[k].enabled);
    }
  }
}

}  // namespace
}  // namespace zelk::app
