// The page of mouse and key gestures tells what the model view really does:
// each double click it lists, with its keys and on its target, opens the
// dialog the page names there; and the pages that open dialogs lead to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "HelpPageText.h"
#include "filemenu_session.h"
#include "app/Form1.h"
#include "app/ShellState.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/CanvasMouse.h"
#include "view/forms/FrmDispTerm2.h"
#include "platform/forms/Menu.h"
#include "platform/vb/Vb.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {
namespace {

using namespace zelk::testsupport;
namespace fs = std::filesystem;

// The cells of the row of `table` (an HTML table's text) whose first two
// cells are `gesture` and `target`; empty when there is none.
std::string RowOf(const std::string& html, const std::string& gesture, const std::string& target) {
  const std::string head = "<tr><td>" + gesture + "</td><td>" + target + "</td>";
  const std::size_t at = html.find(head);
  if (at == std::string::npos) return "";
  return html.substr(at, html.find("</tr>", at) - at);
}

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (3,0,4), 4 (0,6,0), 5 (6,6,0), 6 (0,6,4) and
// 7 (6,6,4); member 12 from 1 to 2, truss 7 from 2 to 3, wall 9 on 4-5-6-7
// and floor load 3 on 1-2-5-4 in load definition 1. The program has started,
// its window shows the canvas, and the file is opened with ﾌｧｲﾙ → 開く.
class GesturesPageTest : public testing::ShellSession {
 protected:
  void SetUp() override {
    Start();
    Form1().pct1.SetDrawTarget(&canvas_);
    const std::vector<std::string> lines = {
        "START                               Revision 8.00           Windows 7.50",
        "TITLE", "\"gestures\"",
        "CONTROL", "0,0,0, 6,9.80665, 5",
        "NODE",
        "    1,0,0,0,,    0,0.0,0.0,,0.0,", "    2,6,0,0,,    0,0.0,0.0,,0.0,",
        "    3,3,0,4,,    0,0.0,0.0,,0.0,", "    4,0,6,0,,    0,0.0,0.0,,0.0,",
        "    5,6,6,0,,    0,0.0,0.0,,0.0,", "    6,0,6,4,,    0,0.0,0.0,,0.0,",
        "    7,6,6,4,,    0,0.0,0.0,,0.0,",
        "BOUNDARY", "    1,1,1,1,1,1,1,,,,,,", "    4,1,1,1,1,1,1,,,,,,",
        "MATERIAL", " 1,2.05E+08,7.9E+07,1.2E-05,0.3,77,\"s\"",
        "SECTION", "G1, 1,1,1,0.3,0.6,,,,,1.2,1.2,,,,,0,0,,,,,\"\"",
        "T1, 1,5,0,0.002,0,0,0,,,,,,,,,0,0,,,,,\"\"",
        "MEMBER", "   12,    1,    2,0,0,0,0,0,0,G1,    0,0,0,,,0,0,,,,,,,,,,,,,",
        "TRUSS", "    7,    2,    3,T1,0,0,0,,,",
        "WALL", "    9,    4,    5,    6,    7, 1,0,0.18,,,",
        "DESIGN-LOAD", "DL1,5,4,\"\"",
        "LOAD-DEFINITION", " 1,0,0,0,\"dead\",0",
        "PLANE-LOAD", "    3,0,0,1,DL1,,    1,    2,    5,    4",
        "CALCULATION-CASE", " 1,\"D\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,",
        "STOP"};
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    testing::WriteBytes(Data("gestures.dat"), text::Utf8ToCp932(text));
    Hooks().ExpectFileDialog(Data("gestures.dat"));
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::DataFilePath, Data("gestures.dat"));
    ASSERT_EQ(model::ModelHeader.PlaneLoadCount, 1);
  }
  void TearDown() override {
    Form1().pct1.SetDrawTarget(nullptr);
    view::Canvas = nullptr;
  }
  static std::size_t Row(int32_t node) {
    return static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)]);
  }
  // Where node `node` is drawn on the canvas, in the canvas's units.
  static float X(int32_t node) {
    return static_cast<float>((view::NodeScreenX[Row(node)] - view::ProjectedMinX) * view::ViewScaleX + view::ViewMarginX);
  }
  static float Y(int32_t node) {
    return static_cast<float>((view::NodeScreenY[Row(node)] - view::ProjectedMinY) * view::ViewScaleY + view::ViewMarginY);
  }
  // The point halfway between the drawn nodes.
  static std::pair<float, float> Between(std::initializer_list<int32_t> nodes) {
    float x = 0, y = 0;
    for (int32_t n : nodes) x += X(n), y += Y(n);
    return {x / static_cast<float>(nodes.size()), y / static_cast<float>(nodes.size())};
  }
  // A left click at (x, y) with `shift` held, as the window delivers it to
  // the canvas: press, release, click.
  static void Click(int shift, float x, float y, int button = forms::vbLeftButton) {
    forms::PictureBox& canvas = Form1().pct1;
    canvas.MouseDown(button, shift, x, y);
    canvas.MouseUp(button, shift, x, y);
    if (button == forms::vbLeftButton && canvas.Click) canvas.Click();
  }
  // A double click: the first click, then the double-click event in place of
  // the second press, then the second release and click.
  static void DoubleClick(int shift, float x, float y) {
    forms::PictureBox& canvas = Form1().pct1;
    Click(shift, x, y);
    canvas.DblClick();
    canvas.MouseUp(forms::vbLeftButton, shift, x, y);
    if (canvas.Click) canvas.Click();
  }
  static void Key(int code) {
    Form1Window& main = Form1();
    if (main.KeyPreview() && main.KeyPress) main.KeyPress(code);
  }

  draw::RecordingTarget canvas_{1000, 800};
};

// Each double click the page lists opens the dialog whose title the page
// gives, on the target it names. The floor load is picked where it is drawn,
// after 表示項目 → 面荷重, as the page says.
TEST_F(GesturesPageTest, EachDoubleClickOpensTheDialogThePageNames) {
  const std::string html = testing::HelpFileBytes(testing::HelpSourceFolder() / "gestures.html");
  ASSERT_FALSE(html.empty());
  Hooks().ExpectModalShow("frmDispTerm2", [](forms::Form& f) {
    auto& items = static_cast<view::FrmDispTerm2&>(f);
    items.chkPlaneLoad.SetValue(1);
    items.Command1.UserClick();
  });
  Form1().mnuDataConfirmItem[1].UserClick();
  Hooks().VerifyAllConsumed();
  struct Case {
    const char* gesture;
    const char* target;
    int shift;
    std::pair<float, float> at;
    const char* form;
  };
  const Case cases[] = {
      {"ダブルクリック", "節点", 0, Between({3}), "frmNodeInf"},
      {"ダブルクリック", "骨組部材", 0, Between({1, 2}), "frmMemberInf"},
      {"ダブルクリック", "トラス", 0, Between({2, 3}), "frmTRUSSInf"},
      {"ダブルクリック", "壁エレメント", 0, Between({4, 5, 6, 7}), "frmWallElementInf"},
      {"Shift + ダブルクリック", "骨組部材", forms::vbShiftMask, Between({1, 2}), "frmMemberLoad1S"},
      {"Ctrl + ダブルクリック", "描かれた面荷重", forms::vbCtrlMask, Between({1, 2, 5, 4}), "frmPlaneLoadInf"},
      {"Shift + Ctrl + ダブルクリック", "骨組部材", forms::vbShiftMask | forms::vbCtrlMask, Between({1, 2}),
       "frmMemberLoad1S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gesture) + " " + c.target);
    const std::string row = RowOf(html, c.gesture, c.target);
    ASSERT_FALSE(row.empty()) << "the page has no row for this gesture";
    std::string caption;
    Hooks().ExpectModalShow(c.form, [&caption](forms::Form& f) {
      caption = f.Caption();
      f.UserClose();
    });
    DoubleClick(c.shift, c.at.first, c.at.second);
    Hooks().VerifyAllConsumed();
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(row.find("「" + caption + "」"), std::string::npos) << caption << " is not what the page says:\n" << row;
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle) << "the gesture left a pick running";
  }
}

// In a command that picks a range (部材削除), a click on an empty spot starts
// a box that a second click closes, taking in what it holds; Esc ends the
// pick: the work label is gone and nothing stays picked.
TEST_F(GesturesPageTest, TheBoxTakesWhatItHoldsAndEscEndsThePick) {
  const std::string html = testing::HelpFileBytes(testing::HelpSourceFolder() / "gestures.html");
  ASSERT_NE(html.find("<tr id=\"box\">"), std::string::npos);
  Form1Window& main = Form1();
  main.mnuDataModifyItem[8].UserClick();
  ASSERT_NE(view::MouseMode, view::Mouse::Idle) << "部材削除 started no pick";
  ASSERT_FALSE(vb::Trim(main.lblwork.Caption()).empty());
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (int32_t n : {1, 2, 3, 4, 5, 6, 7}) {
    left = std::min(left, X(n)), right = std::max(right, X(n));
    top = std::min(top, Y(n)), bottom = std::max(bottom, Y(n));
  }
  const float margin = 30;
  Click(0, left - margin, top - margin);
  main.pct1.MouseMove(0, 0, right + margin, bottom + margin);
  Click(0, right + margin, bottom + margin);
  EXPECT_EQ(Entries(model::SelectedElementList).size(), 3u) << "the member, the truss and the wall";
  Key(27);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_TRUE(vb::Trim(main.lblwork.Caption()).empty());
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
}

// Each key of the page's key table is the shortcut of the menu item the page
// names, and every shortcut of the main window is on the page.
TEST_F(GesturesPageTest, EveryShortcutIsOnThePageWithTheItemItRuns) {
  const std::string html = testing::HelpFileBytes(testing::HelpSourceFolder() / "gestures.html");
  const std::size_t keys = html.find("<h2 id=\"keys\">");
  ASSERT_NE(keys, std::string::npos);
  const std::string table = html.substr(keys, html.find("</table>", keys) - keys);
  int shortcuts = 0;
  for (forms::Control* c : Form1().Controls()) {
    auto* menu = dynamic_cast<forms::Menu*>(c);
    if (!menu || menu->Shortcut().empty()) continue;
    ++shortcuts;
    SCOPED_TRACE(menu->Shortcut());
    const std::string head = "<tr><td>" + menu->Shortcut() + "</td><td>";
    const std::size_t at = table.find(head);
    EXPECT_NE(at, std::string::npos) << "the page does not list this key";
    if (at == std::string::npos) continue;
    const std::string what = table.substr(at + head.size(), table.find("</td>", at + head.size()) - at - head.size());
    std::string caption = menu->Caption();
    if (const std::size_t amp = caption.find("(&"); amp != std::string::npos) caption.resize(amp);
    EXPECT_NE(what.find(caption), std::string::npos) << what << " does not name " << caption;
  }
  EXPECT_GT(shortcuts, 0);
}

// The pages that open dialogs by a gesture, and the contents, lead to the page.
TEST(GesturesPageLinks, ThePagesThatOpenDialogsLinkTheGesturesPage) {
  for (const char* page : {"index", "Z75-03", "Z75-05-02", "Z75-05-10", "Z75-05-12", "Z80-1-05-11", "Z7-05-19",
                           "Z75-05-19", "L75-03", "Z75-06-04", "Z75-06-06"}) {
    SCOPED_TRACE(page);
    const std::string html = testing::HelpFileBytes(testing::HelpSourceFolder() / (std::string(page) + ".html"));
    EXPECT_NE(html.find("href=\"gestures.html"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelk::app
