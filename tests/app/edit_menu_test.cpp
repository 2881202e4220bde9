// The Edit menus, the data menus and the tool strip as dispatchers: which
// pick each command starts (work label, requester, mouse mode, pointer),
// which dialog it opens and for what, which table it opens, and what the
// pick guard lets through.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <variant>

#include "app/DataMenus.h"
#include "app/EditMenu.h"
#include "app/Form1.h"
#include "app/ShellState.h"
#include "edit/CopyDeleteUndo.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmSection.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "filemenu_session.h"
#include "loads/floor/forms/FrmPlaneLoadBatch.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "tables/DataTableState.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {
namespace {

using app::Form1;

// The requester a pick command sets, of one of the kinds the menus ask for.
using Asked = std::variant<std::monostate, view::NodeRangeBy, view::MemberRangeBy, view::MemberPickBy>;

// The requester now of the same kind as `like`.
Asked RequesterOf(const Asked& like) {
  if (std::holds_alternative<view::NodeRangeBy>(like)) return view::NodeRangeRequester;
  if (std::holds_alternative<view::MemberRangeBy>(like)) return view::MemberRangeRequester;
  if (std::holds_alternative<view::MemberPickBy>(like)) return view::MemberPickRequester;
  return {};
}

struct PickCase {
  void (*handler)(int);
  const char* menu;
  int index;
  const char* label;
  Asked requester;
  view::Mouse mode;
};

// ---- What a dialog shows -------------------------------------------------------
// One thing an opened dialog shows: its caption, a control's text or caption,
// a button usable or not, an option chosen. The control is reached through
// the dialog's member, never by its name.
struct Fact {
  std::string what;
  std::function<forms::Control*(forms::Form&)> reach;  // empty: the form's caption
  enum Kind { Text, Enabled, Disabled, Chosen } kind = Text;
  std::string value;  // as Seen gives it
};

template <class Dialog, class C>
std::function<forms::Control*(forms::Form&)> Reach(C Dialog::*member) {
  return [member](forms::Form& f) -> forms::Control* { return &(dynamic_cast<Dialog&>(f).*member); };
}
template <class Dialog, class C>
std::function<forms::Control*(forms::Form&)> Reach(forms::ControlArray<C> Dialog::*member, int index) {
  return [member, index](forms::Form& f) -> forms::Control* { return &(dynamic_cast<Dialog&>(f).*member)[index]; };
}

Fact Caption(std::string value) { return {"caption", {}, Fact::Text, std::move(value)}; }
template <class Dialog, class C>
Fact Shows(C Dialog::*member, std::string value) {
  return {"text " + value, Reach(member), Fact::Text, std::move(value)};
}
template <class Dialog, class C>
Fact Shows(forms::ControlArray<C> Dialog::*member, int index, std::string value) {
  return {"text " + std::to_string(index), Reach(member, index), Fact::Text, std::move(value)};
}
template <class Dialog, class C>
Fact On(C Dialog::*member) { return {"enabled", Reach(member), Fact::Enabled, "enabled"}; }
template <class Dialog, class C>
Fact Off(C Dialog::*member) { return {"disabled", Reach(member), Fact::Disabled, "disabled"}; }
template <class Dialog>
Fact Chosen(forms::ControlArray<forms::OptionButton> Dialog::*member, int index) {
  return {"option " + std::to_string(index), Reach(member, index), Fact::Chosen, "chosen"};
}

std::string TextOf(const forms::Control& c) {
  if (auto* t = dynamic_cast<const forms::TextBox*>(&c)) return t->Text();
  if (auto* l = dynamic_cast<const forms::Label*>(&c)) return l->Caption();
  if (auto* b = dynamic_cast<const forms::CommandButton*>(&c)) return b->Caption();
  if (auto* f = dynamic_cast<const forms::Frame*>(&c)) return f->Caption();
  ADD_FAILURE() << "no text on " << c.Name();
  return {};
}

std::string Seen(forms::Form& f, const Fact& fact) {
  if (!fact.reach) return f.Caption();
  const forms::Control& c = *fact.reach(f);
  switch (fact.kind) {
    case Fact::Text: return TextOf(c);
    case Fact::Enabled:
    case Fact::Disabled: return c.Enabled() ? "enabled" : "disabled";
    case Fact::Chosen: return dynamic_cast<const forms::OptionButton&>(c).Value() ? "chosen" : "not chosen";
  }
  return {};
}

// The opposite of what the fact expects.
void Spoil(forms::Form& f, const Fact& fact) {
  if (!fact.reach) {
    f.SetCaption("spoilt");
    return;
  }
  forms::Control& c = *fact.reach(f);
  switch (fact.kind) {
    case Fact::Text:
      if (auto* t = dynamic_cast<forms::TextBox*>(&c)) t->SetText("spoilt");
      else if (auto* l = dynamic_cast<forms::Label*>(&c)) l->SetCaption("spoilt");
      else if (auto* b = dynamic_cast<forms::CommandButton*>(&c)) b->SetCaption("spoilt");
      break;
    case Fact::Enabled: c.SetEnabled(false); break;
    case Fact::Disabled: c.SetEnabled(true); break;
    case Fact::Chosen: dynamic_cast<forms::OptionButton&>(c).SetValue(false); break;
  }
}

// A command and the dialog it opens for its purpose.
struct DialogOpening {
  const char* path;
  std::function<void()> command;
  std::function<forms::Form*()> dialog;
  bool afterPick;      // shown when the pick the command starts is confirmed
  const char* label;   // the work label, null when the command keeps it
  int32_t field;       // MemberLabelField while the dialog is shown, -1 unchecked
  bool adding;         // ElementDialogMode Adding while it is shown
  std::vector<Fact> facts;
};

class EditMenuTest : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    view::ViewMode = view::ViewModeModel;
    model::ModelHeader.LoadDefinitionCount = 1;
    loads::CurrentLoadDefinition = 1;
  }
  int Pointer() { return view::ViewWindow.MousePointer ? view::ViewWindow.MousePointer() : -1; }
  std::string WorkLabel() { return Form1().lblwork.Caption(); }
};

TEST_F(EditMenuTest, EachPickCommandGivesItsLabelRequesterModeAndPointer) {
  const PickCase cases[] = {
      {app::mnuDataModifyItem_Click, "edit", 1, "節点複写", view::NodeRangeBy::NodeCopy, view::Mouse::NodeRange},
      {app::mnuDataModifyItem_Click, "edit", 2, "節点削除", view::NodeRangeBy::NodeDelete, view::Mouse::NodeRange},
      {app::mnuDataModifyItem_Click, "edit", 4, "節点属性複写", view::NodeRangeBy::NodePropertyCopy, view::Mouse::NodeRange},
      {app::mnuDataModifyItem_Click, "edit", 7, "部材複写", view::MemberRangeBy::MemberCopy, view::Mouse::ElementRange},
      {app::mnuDataModifyItem_Click, "edit", 8, "部材削除", view::MemberRangeBy::MemberDelete, view::Mouse::ElementRange},
      {app::mnuDataModifyItem_Click, "edit", 9, "骨組部材分割", view::MemberPickBy::MemberDivide, view::Mouse::ElementPick},
      {app::mnuDataModifyItem_Click, "edit", 10, "骨組部材連結", Asked{}, view::Mouse::MemberJoin},
      {app::mnuDataModifyItem_Click, "edit", 11, "部材属性複写", view::MemberRangeBy::MemberPropertyCopy, view::Mouse::ElementRange},
      {app::mnuDataModifyMemberItem_Click, "batch", 0, "断面記号", view::MemberRangeBy::Section, view::Mouse::ElementRange},
      {app::mnuDataModifyMemberItem_Click, "batch", 1, "剛域番号", view::MemberRangeBy::Section, view::Mouse::ElementRange},
      {app::mnuDataModifyMemberItem_Click, "batch", 2, "軸角度", view::MemberRangeBy::Section, view::Mouse::ElementRange},
      {app::mnuDataModifyMemberItem_Click, "batch", 6, "支点条件", view::NodeRangeBy::SupportConditions, view::Mouse::NodeRange},
      {app::mnuDataModifyMemberItem_Click, "batch", 7, "節点荷重", view::NodeRangeBy::NodeLoads, view::Mouse::NodeRange},
      {app::mnuDataModifyMemberItem_Click, "batch", 8, "部材荷重", view::MemberRangeBy::MemberLoads, view::Mouse::ElementRange},
      {app::mnuDataModify_LItem_Click, "load generation", 0, "震度ｸﾞﾙｰﾌﾟ", view::NodeRangeBy::MassGroups, view::Mouse::NodeRange},
      {app::mnuDataModify_LItem_Click, "load generation", 3, nullptr, view::MemberRangeBy::FloorLoadDelete, view::Mouse::ElementRange},
      {app::mnuPlaneLoadModifyItem_Click, "floor batch", 0, "伝達形式", view::MemberRangeBy::FloorLoadModify, view::Mouse::ElementRange},
      {app::mnuPlaneLoadModifyItem_Click, "floor batch", 4, "小梁単荷", view::MemberRangeBy::FloorLoadModify, view::Mouse::ElementRange},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.index));
    view::MouseModesReset();
    view::PickRequestsDrop();
    Form1().lblwork.SetCaption("before");
    c.handler(c.index);
    EXPECT_EQ(WorkLabel(), c.label ? c.label : "before");
    EXPECT_TRUE(RequesterOf(c.requester) == c.requester);
    EXPECT_EQ(view::MouseMode, c.mode);
    EXPECT_EQ(Pointer(), forms::vbCrosshair);
    EXPECT_EQ(model::OperationCancelled, 0);
  }
  view::MouseModesReset();
}

// Every command that opens a dialog for a purpose (adding a member, a truss,
// a wall or a floor load; copying nodes or members; changing one attribute of
// many members or floor loads) shows it with the caption, buttons and
// starting entries of that purpose. The dialog is opened as the user opens
// it: by the menu, or by confirming the pick the menu started. Each entry is
// spoilt first, so that only the command can have put the value there, and
// each is read through the dialog's own member, so that no control can drop
// out of the check by its name. The values are the ones the menus have always
// shown (the wall's material: one the model has, as its help says).
TEST_F(EditMenuTest, EveryCommandOpensItsDialogShowingWhatItIsFor) {
  // Model material 3 only: a new wall is offered 3, never 0.
  model::MaterialTable[1].MaterialNo = 3;
  model::ModelHeader.MaterialCount = 1;
  const auto member = [] { return &edit::frmMemberInf(); };
  const auto truss = [] { return &edit::frmTRUSSInf(); };
  const auto wall = [] { return &edit::frmWallElementInf(); };
  const auto copy = [] { return &edit::frmMemberCopy(); };
  const auto section = [] { return &edit::frmSection(); };
  const auto floorAdd = [] { return &loads::frmPlaneLoadInf(); };
  const auto floorBatch = [] { return &loads::frmPlaneLoadModify(); };
  using M = edit::FrmMemberInf;
  using T = edit::FrmTRUSSInf;
  using W = edit::FrmWallElementInf;
  using C = edit::FrmMemberCopy;
  using S = edit::FrmSection;
  using PA = loads::FrmPlaneLoadInf;
  using PB = loads::FrmPlaneLoadModify;
  const DialogOpening openings[] = {
      {"add frame member", [] { app::mnuDataAddItem_Click(0); }, member, false, "骨組部材追加", -1, true,
       {Caption("骨組部材追加"), Shows(&M::Command1, "追加＆終了"), On(&M::Command4), On(&M::Command6),
        Shows(&M::Command6, "部材追加"), On(&M::Command8), Off(&M::Command9), Shows(&M::txtmj, "0"),
        Shows(&M::txtmk, "0"), Shows(&M::lblLength, "0"), Shows(&M::txtmty, "9998"), Shows(&M::lblmty, "0"),
        Shows(&M::txtRigid, "0"), Shows(&M::txtPH, "0")}},
      {"add truss", [] { app::mnuDataAddItem_Click(1); }, truss, false, "トラス追加", -1, true,
       {Caption("トラス部材追加"), Shows(&T::Command1, "追加＆終了"), On(&T::Command4), On(&T::Command6),
        Shows(&T::Command6, "部材追加"), On(&T::Command8), Shows(&T::txtmj, "0"), Shows(&T::txtmk, "0"),
        Chosen(&T::optnT, 0), Shows(&T::lblLength, "0"), Shows(&T::txtmty, "9999"), Shows(&T::lblmty, "0")}},
      {"add wall", [] { app::mnuDataAddItem_Click(2); }, wall, false, "壁ｴﾚﾒﾝﾄ追加", -1, true,
       {Caption("壁エレメント部材追加"), Shows(&W::Command1, "追加＆終了"), On(&W::Command3),
        Shows(&W::Command3, "部材追加"), On(&W::Command4), Shows(&W::txtMAT, "3"), Shows(&W::txtNo, 1, "0"),
        Shows(&W::txtNo, 2, "0"), Shows(&W::txtNo, 3, "0"), Shows(&W::txtNo, 4, "0"), Chosen(&W::optk, 0),
        Shows(&W::txtP1, ""), Shows(&W::txtP2, ""), Shows(&W::txtP3, ""), Shows(&W::txtP4, "")}},
      {"copy nodes", [] { app::mnuDataModifyItem_Click(1); }, copy, true, "節点複写", 0, false,
       {Caption("節点複写"), Shows(&C::lblNotice, "")}},
      {"copy members", [] { app::mnuDataModifyItem_Click(7); }, copy, true, "部材複写", 0, false,
       {Caption("部材複写"), Shows(&C::lblNotice, edit::CopyNoticeMembers)}},
      {"section symbols", [] { app::mnuDataModifyMemberItem_Click(0); }, section, true, "断面記号", 1, false,
       {Caption("断面タイプをまとめて修正"), Shows(&S::Label1, "番の部材の断面タイプを")}},
      {"rigid zones", [] { app::mnuDataModifyMemberItem_Click(1); }, section, true, "剛域番号", 3, false,
       {Caption("剛域タイプをまとめて修正"), Shows(&S::Label1, "番の部材の剛域タイプを")}},
      {"axis angles", [] { app::mnuDataModifyMemberItem_Click(2); }, section, true, "軸角度", 5, false,
       {Caption("部材軸角度をまとめて修正 "), Shows(&S::Label1, "番の部材軸角度を")}},
      {"add floor load", [] { app::mnuDataModify_LItem_Click(2); }, floorAdd, false, nullptr, -1, true,
       {Caption("面荷重追加"), Shows(&PA::Command2, "追加＆終了"), On(&PA::Command3), On(&PA::Command4),
        On(&PA::Command5)}},
      {"floor transfer", [] { app::mnuPlaneLoadModifyItem_Click(0); }, floorBatch, true, "伝達形式", 1, false,
       {Caption("面荷重の荷重伝達形式をまとめて修正"), Shows(&PB::Label1, "の荷重伝達形式を")}},
      {"floor direction", [] { app::mnuPlaneLoadModifyItem_Click(1); }, floorBatch, true, "分割方向", 2, false,
       {Caption("面荷重の面分割方向をまとめて修正"), Shows(&PB::Label1, "の面分割方向を")}},
      {"floor divisions", [] { app::mnuPlaneLoadModifyItem_Click(2); }, floorBatch, true, "面分割数", 3, false,
       {Caption("面荷重の面分割数をまとめて修正"), Shows(&PB::Label1, "の面分割数を")}},
      {"floor unit load", [] { app::mnuPlaneLoadModifyItem_Click(3); }, floorBatch, true, "面単荷", 4, false,
       {Caption("面荷重の面単位荷重記号をまとめて修正"), Shows(&PB::Label1, "の面単位荷重記号を")}},
      {"beam unit load", [] { app::mnuPlaneLoadModifyItem_Click(4); }, floorBatch, true, "小梁単荷", 5, false,
       {Caption("面荷重の小梁単位荷重記号をまとめて修正"), Shows(&PB::Label1, "の小梁単位荷重記号を")}},
  };
  for (const DialogOpening& o : openings) {
    SCOPED_TRACE(o.path);
    view::MouseModesReset();
    view::PickRequestsDrop();
    view::ElementDialogMode = view::ElementStep::None;
    view::MemberLabelField = 99;
    Form1().lblwork.SetCaption("before");
    forms::Form& dialog = *o.dialog();
    for (const Fact& fact : o.facts) Spoil(dialog, fact);
    bool shown = false;
    Hooks().ExpectModalShow(dialog.Name(), [&](forms::Form& f) {
      shown = true;
      EXPECT_EQ(&f, &dialog);
      for (const Fact& fact : o.facts) {
        SCOPED_TRACE(fact.what);
        EXPECT_EQ(Seen(f, fact), fact.value);
      }
      EXPECT_EQ(WorkLabel(), o.label ? o.label : "before");
      if (o.field >= 0) {
        EXPECT_EQ(view::MemberLabelField, o.field);
      }
      EXPECT_EQ(view::ElementDialogMode == view::ElementStep::Adding, o.adding);
      f.Hide();
    });
    o.command();
    if (o.afterPick) view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    EXPECT_TRUE(shown);
  }
  view::ElementDialogMode = view::ElementStep::None;
  view::MouseModesReset();
}

// "部材追加" opens the element dialog of the kind, prepared for adding.
TEST_F(EditMenuTest, AddMemberItemsOpenTheirDialogsForAdding) {
  struct Case {
    int index;
    const char* form;
    const char* caption;
    const char* control;
    int controlIndex;
    const char* text;
    const char* label;
  };
  const Case cases[] = {
      {0, "frmMemberInf", "骨組部材追加", "txtmty", -1, "9998", "骨組部材追加"},
      {1, "frmTRUSSInf", "トラス部材追加", "txtmty", -1, "9999", "トラス追加"},
      {2, "frmWallElementInf", "壁エレメント部材追加", "txtNo", 4, "0", "壁ｴﾚﾒﾝﾄ追加"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    view::MouseModesReset();
    view::ElementDialogMode = view::ElementStep::None;
    Hooks().ExpectModalShow(c.form, [&](forms::Form& form) {
      EXPECT_EQ(form.Caption(), c.caption);
      auto* box = dynamic_cast<forms::TextBox*>(form.FindControl(c.control, c.controlIndex));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Text(), c.text);
      EXPECT_EQ(view::ElementDialogMode, view::ElementStep::Adding);
      EXPECT_EQ(WorkLabel(), c.label);
      auto* cancel = dynamic_cast<forms::CommandButton*>(form.FindControl("Command2"));
      ASSERT_NE(cancel, nullptr);
      cancel->UserClick();
    });
    app::mnuDataAddItem_Click(c.index);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
  }
}

// The move of several nodes starts a pick that goes on after the menu: the
// work label names it, as the delete's and the copy's picks do.
TEST_F(EditMenuTest, TheMoveOfSeveralNodesNamesItsPick) {
  app::mnuDataModifyNodeItem_Click(0);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::NodeMove);
  EXPECT_EQ(WorkLabel(), "節点移動");
}

TEST_F(EditMenuTest, DuringANodePickGuardedCommandsDoNothingButPanAndWindowZoomSwitch) {
  view::PickBegin(view::NodeRangeBy::NodeCopy);
  Form1().lblwork.SetCaption("節点複写");
  app::mnuDataModifyItem_Click(8);
  app::mnuDataModifyMemberItem_Click(6);
  app::mnuDataModifyNodeItem_Click(0);
  app::mnuDataAddItem_Click(0);
  app::mnuDataTableItem_Click(3);
  app::Command7_Click();
  EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::NodeCopy);
  EXPECT_EQ(WorkLabel(), "節点複写");

  app::Command10_Click();
  EXPECT_EQ(view::MouseMode, view::Mouse::Pan);
  EXPECT_EQ(view::SavedMouseMode, view::Mouse::NodeRange);
  view::PickBegin(view::NodeRangeBy::None);
  app::Command14_Click();
  EXPECT_EQ(view::MouseMode, view::Mouse::ZoomWindow);
  EXPECT_EQ(view::SavedMouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(Pointer(), forms::vbSizeAll);
  // A member-file zoom keeps both off.
  view::WindowToolBegin(view::Mouse::PlaneWindow);
  app::Command10_Click();
  app::Command14_Click();
  EXPECT_EQ(view::MouseMode, view::Mouse::PlaneWindow);
  view::MouseModesReset();
}

TEST_F(EditMenuTest, UndoRunsBeforePendingDeletionsOpeningASubMenuRunsThem) {
  model::PendingNodeDeletions.assign(4, 0);
  model::PendingNodeDeletions[0] = 1;
  model::PendingNodeDeletions[1] = 999;  // no such node: nothing else changes
  Hooks().ExpectMsgBox(edit::UndoNothingMessage, platform::vbOK);  // nothing to take back yet
  model::PendingNodeDeletions[0] = 0;
  app::Command7_Click();
  Hooks().VerifyAllConsumed();
  model::PendingNodeDeletions[0] = 1;
  app::Command7_Click();  // dropped, not carried out
  EXPECT_EQ(model::PendingNodeDeletions[0], 0);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);

  model::PendingNodeDeletions[0] = 1;
  view::WindowToolBegin(view::Mouse::Pan);  // a pan does not block commands
  view::PickRequesterMark(view::NodeRangeBy::NodeLoads);
  app::mnuDataModifyItem_Click(3);
  EXPECT_EQ(model::PendingNodeDeletions[0], 0);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
  EXPECT_EQ(Pointer(), forms::vbArrow);
}

// A deletion left pending by 削除＆終了 is carried out before every edit
// command but the undo, however the command is reached: an item of a
// sub-menu by its own click (as its shortcut reaches it, the sub-menu never
// opened), and a change of program mode, after which the other mode's
// commands would find it still pending. Afterwards, as after 節点複写, the
// node is gone and the undo has nothing left to take back.
TEST_F(EditMenuTest, EveryCommandButTheUndoCarriesOutAPendingDeletionFirst) {
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/edit/two_storey.dat", Data("frame.dat"),
                             std::filesystem::copy_options::overwrite_existing);
  Hooks().ExpectFileDialog(Data("frame.dat"));
  FileItem(2);
  Hooks().VerifyAllConsumed();
  ASSERT_EQ(model::ModelHeader.NodeCount, 12);
  const auto hidden = [](forms::Form& f) { f.Hide(); };
  struct Case {
    const char* path;
    std::function<void()> command;
    const char* dialog;  // the modal dialog it opens; null for a pick
  };
  const auto item = [](forms::ControlArray<forms::Menu> app::MainWindowControls::*items, int index) {
    return [items, index] { (Form1().*items)[index].UserClick(); };
  };
  using W = app::MainWindowControls;
  const std::vector<Case> cases = {
      {"節点複写", item(&W::mnuDataModifyItem, 1), nullptr},
      {"節点移動 → 複数節点", item(&W::mnuDataModifyNodeItem, 0), nullptr},
      {"節点移動 → 仮想２線の交点へ移動", item(&W::mnuDataModifyNodeItem, 1), "frmNodeMovePoint"},
      {"部材追加 → 骨組部材 (Ctrl+A)", item(&W::mnuDataAddItem, 0), "frmMemberInf"},
      {"部材追加 → トラス", item(&W::mnuDataAddItem, 1), "frmTRUSSInf"},
      {"部材追加 → 壁エレメント", item(&W::mnuDataAddItem, 2), "frmWallElementInf"},
      {"まとめて修正 → 断面記号", item(&W::mnuDataModifyMemberItem, 0), nullptr},
      {"まとめて修正 → 剛域番号", item(&W::mnuDataModifyMemberItem, 1), nullptr},
      {"まとめて修正 → 軸角度", item(&W::mnuDataModifyMemberItem, 2), nullptr},
      {"まとめて修正 → 支点条件", item(&W::mnuDataModifyMemberItem, 6), nullptr},
      {"まとめて修正 → 節点荷重", item(&W::mnuDataModifyMemberItem, 7), nullptr},
      {"まとめて修正 → 部材荷重", item(&W::mnuDataModifyMemberItem, 8), nullptr},
      {"ＺＥＬＫ／３Ｄ－Ｌ (the load mode)", item(&W::mnuOptionItem, 1), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // 節点削除 of node 12, 削除＆終了: the deletion is left pending.
    Form1().mnuDataModifyItem[2].UserClick();
    model::ListAssign(model::SelectedNodeList, {12});
    Hooks().ExpectModalShow("frmNodeDel", [](forms::Form& f) { static_cast<edit::FrmNodeDel&>(f).Command1.UserClick(); });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::ListCount(model::PendingNodeDeletions), 1);

    if (c.dialog) Hooks().ExpectModalShow(c.dialog, hidden);
    c.command();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(model::ListCount(model::PendingNodeDeletions), 0);
    EXPECT_EQ(model::ListCount(model::PendingElementDeletions), 0);
    EXPECT_EQ(model::NodeIndexByNumber[12], 0) << "node 12 still in the model";
    EXPECT_EQ(model::ModelHeader.NodeCount, 11);
    // The undo no longer offers the deletion.
    view::MouseModesReset();
    Hooks().ExpectMsgBox(edit::UndoNothingMessage, platform::vbOK);
    app::Command7_Click();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(model::NodeIndexByNumber[12], 0);

    // The next case starts from the same model.
    if (app::ProgramMode != view::ModeMain) Form1().mnuOptionItem[0].UserClick();
    Hooks().VerifyAllConsumed();
    model::ModelModified = 0;
    Hooks().ExpectFileDialog(Data("frame.dat"));
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::ModelHeader.NodeCount, 12);
    view::MouseModesReset();
  }
}

TEST_F(EditMenuTest, AnEditItemInTheResultViewReturnsToTheModel) {
  for (int32_t definitions : {2, 0}) {
    SCOPED_TRACE(definitions);
    app::Form1Window& f = Form1();
    model::ModelHeader.LoadDefinitionCount = definitions;
    loads::CurrentLoadDefinition = 0;
    view::ViewMode = view::ViewModeResults;
    f.mnuDataConfirmItem[12].SetCaption("モデル表示へ");
    f.Command11.SetCaption("モデル表示へ");
    app::mnuDataModifyItem_Click(2);
    EXPECT_EQ(view::ViewMode, view::ViewModeModel);
    EXPECT_EQ(app::StatusText, "モデル");
    EXPECT_EQ(f.Command11.Caption(), "応力表示へ");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(view::DiagramFlags[static_cast<std::size_t>(i)], 0);
    // Definition 1 is made current only when it exists.
    EXPECT_EQ(loads::CurrentLoadDefinition, definitions > 0 ? 1 : 0);
    view::MouseModesReset();
  }
}

TEST_F(EditMenuTest, MemberLoadsOfTheBatchMenuRewriteTheExchangeFileFirst) {
  app::MemberLoadExchangeFilePath = Prog("ZELK3DIO.mld");
  WriteBytes(app::MemberLoadExchangeFilePath, "stale rows\r\n");
  app::mnuDataModifyMemberItem_Click(8);
  EXPECT_EQ(ReadBytes(app::MemberLoadExchangeFilePath), "0 \r\n-1 \r\n-1 \r\n0 \r\n 0\r\n");
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);

  // A file that cannot be made is reported and no pick starts.
  view::MouseModesReset();
  view::PickRequesterMark(view::MemberRangeBy::None);
  app::MemberLoadExchangeFilePath = Prog("missing/ZELK3DIO.mld");
  Hooks().ExpectMsgBox(std::string(app::MemberLoadFileFailedMessage), platform::vbOK);
  app::mnuDataModifyMemberItem_Click(8);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::None);
}

TEST_F(EditMenuTest, DataMenuOpensTheTableOfItsIndex) {
  Hooks().ExpectModalShow("frmDataTable", [](forms::Form& f) { f.Hide(); });
  app::mnuDataTableItem_Click(5);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(tables::TableKind, 5);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);

  // A kind the table editor does not have yet opens nothing.
  tables::TableKind = 0;
  EXPECT_TRUE(app::DataTableKindAvailable(24));
  EXPECT_FALSE(app::DataTableKindAvailable(23));
  app::mnuDataTableItem_Click(23);
  EXPECT_EQ(tables::TableKind, 0);

  // Results on the screen and no definition current: nothing.
  view::ViewMode = view::ViewModeResults;
  loads::CurrentLoadDefinition = 0;
  app::mnuDataTableItem_Click(3);
  EXPECT_EQ(tables::TableKind, 0);
  view::ViewMode = view::ViewModeModel;

  ExpectStartDialogCancelled();
  app::mnuDataTableItem_Click(2);
  Hooks().VerifyAllConsumed();

  // The load-generation data menu: item i opens its table (those of a load
  // definition only while one is current).
  loads::CurrentLoadDefinition = 1;
  const std::pair<int, int32_t> items[] = {{0, 3}, {1, 17}, {2, 101}, {4, 110}, {5, 111}, {6, 112}};
  for (const auto& [item, kind] : items) {
    SCOPED_TRACE(item);
    Hooks().ExpectModalShow("frmDataTable", [](forms::Form& f) { f.Hide(); });
    app::mnuDataTable_LItem_Click(item);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(tables::TableKind, kind);
  }
}

TEST_F(EditMenuTest, ToolButtonsReachTheirMenuItems) {
  int confirm = -1;
  Form1().mnuDataConfirmItem[1].Click = [&confirm] { confirm = 1; };
  Form1().mnuDataConfirmItem[3].Click = [&confirm] { confirm = 3; };
  app::Command9_Click();
  EXPECT_EQ(confirm, 1);
  app::Command3_Click();
  EXPECT_EQ(confirm, 3);
  // The open button does nothing in the load-generation mode.
  app::ProgramMode = view::ModeL;
  app::Command8_Click();
  app::ProgramMode = view::ModeMain;
  // The save button does nothing while the File menu's save item is disabled.
  Form1().mnuFileItem[14].SetEnabled(false);
  app::Command12_Click();
  Hooks().VerifyAllConsumed();
}

TEST_F(EditMenuTest, DoubleClickOnTheLoadDefinitionLabelPopsUpTheMenuOfTheView) {
  app::Form1Window& f = Form1();
  f.mnuLoadCase.SetEnabled(true);
  f.mnuCalcCase.SetEnabled(true);
  f.lblLoadCase.DblClick();
  view::ViewMode = view::ViewModeResults;
  f.lblLoadCase.DblClick();
  view::ViewMode = view::ViewModeModel;
  // Nothing while the menu is disabled or a member-file zoom runs.
  f.mnuLoadCase.SetEnabled(false);
  f.lblLoadCase.DblClick();
  f.mnuLoadCase.SetEnabled(true);
  view::WindowToolBegin(view::Mouse::PlaneWindow);
  f.lblLoadCase.DblClick();
  view::MouseModesReset();
  EXPECT_EQ(Hooks().PoppedMenus(), (std::vector<std::string>{"mnuLoadCase", "mnuCalcCase"}));
}

// A command chosen while another's pick runs takes the status from before
// that pick, not the running pick's label: ending its own dialog puts the
// label of the work back, never the label of the abandoned step.
TEST_F(EditMenuTest, ACommandTakenOverAPickRunningPutsBackTheStatusFromBeforeIt) {
  struct Case {
    const char* name;
    std::function<void()> runningPick;
  };
  const Case cases[] = {
      {"floor-load batch (面単荷)", [] { app::mnuPlaneLoadModifyItem_Click(3); }},
      {"member deletion", [] { app::mnuDataModifyItem_Click(8); }},
      {"supports batch", [] { app::mnuDataModifyMemberItem_Click(6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view::MouseModesReset();
    view::PickRequestsDrop();
    Form1().lblwork.SetCaption("モデル");
    app::StatusText = "モデル";
    c.runningPick();
    ASSERT_NE(view::MouseMode, view::Mouse::Idle);
    app::mnuDataModify_LItem_Click(0);
    EXPECT_EQ(WorkLabel(), "震度ｸﾞﾙｰﾌﾟ");
    model::ListAssign(model::SelectedNodeList, {1});
    Hooks().ExpectModalShow("frmMassNoEdit", [](forms::Form& f) {
      static_cast<loads::FrmMassNoEdit&>(f).Command1.UserClick();
    });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(WorkLabel(), "モデル");
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  }
}

}  // namespace
}  // namespace zelk::testing
