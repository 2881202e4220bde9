// Every member edit over a member that carries every record lying along it
// (each end's codes and design texts, a rigid zone, an axis angle, springs and
// stress points of several rows, member and fixed-end loads): the saved rows
// are the golden ones, so an edit changes what it says and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/CopyDeleteUndo.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmMemberJoint.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeMove.h"
#include "edit/FrmSection.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PendingDelete.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/FileSections.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (12,0,0), 4 (0,0,3.5), 5 (6,0,3.5); member 1
// from 1 to 2 carries everything, member 2 (2 to 3) and member 3 (4 to 5)
// nothing but their section.
class MemberEditsFileTest : public ::testing::Test {
 protected:
  // The canvas handed to ViewStart belongs to the fixture and is destroyed after TearDown, so the
  // global pointer to it is cleared here. A dialog or message that was expected but did not come
  // up fails the test.
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::Canvas = nullptr;
  }
  // Runs anew for each edit, so no case sees what another did to the model. Forms are discarded
  // first so that no dialog keeps its texts from the edit before.
  void Build() {
    forms::DiscardAllForms();
    EditModelStart(2);
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 6, 0, 0);
    NodeAdd(3, 12, 0, 0);
    NodeAdd(4, 0, 0, 3.5);
    NodeAdd(5, 6, 0, 3.5);
    const int32_t g1 = SectionAdd("G1", 2);
    model::SectionTable[At(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
    // No member uses G2 at the start: it is there for the section change and the added member to
    // name.
    const int32_t g2 = SectionAdd("G2", 2);
    model::SectionTable[At(g2)].SectionAuxValue = {0, 1, 1, 1, 1};
    // The row, the count below and member 1's RigidZoneNo of 1 belong together.
    model::RigidZoneTable[1].TypeNo = 1;
    model::RigidZoneTable[1].LambdaYiText = vb::FixedWidth("0.3", 12);
    ModelHeader.RigidZoneCount = 1;
    MemberAdd(1, 1, 2, g1);
    MemberAdd(2, 2, 3, g1);
    MemberAdd(3, 4, 5, g1);

    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.EndCode = {0, 0, 1, 0, 0, 0, 1};
    model::MemberPinFlagsSet(1);
    m.RigidZoneNo = 1;
    m.AxisMethod = 0;
    m.AxisP1Text = vb::FixedWidth("30", 12);
    // The five symbols all differ, as do the lengths and factors below, so a value saved in the
    // wrong slot or at the wrong end shows in the rows.
    m.DesignSymbol = {"", "SG1", "SG3", "SG0", "SG4", "SG2"};
    m.FaceLength = {"", "0.3", "0.25", "0.35", "0.4"};
    m.JointPosition = {"", "1.2", "1.1"};
    m.BucklingFactor = {"", "3", "1.5"};
    // One row gives only Kx and the other only Kz, so the two cannot be swapped or merged
    // unnoticed.
    for (const auto& [kx, kz] : {std::pair{"500", ""}, std::pair{"", "1000"}}) {
      auto& s = model::DistributedSpringTable[At(SpringAdd(1))];
      s.DistSpringMethod = 1;
      s.KxText = vb::FixedWidth(kx, 12);
      s.KzText2 = vb::FixedWidth(kz, 12);
    }
    // The first row holds two points, 1.5 and 3, in slots 1 and 2; the second holds 4.5 in slot 1.
    // Each row goes into the total once its texts are filled.
    for (const std::vector<const char*>& texts : {std::vector<const char*>{"1.5", "3"}, {"4.5"}}) {
      auto& p = model::StressPointTable[At(StressPointAdd(1))];
      p.PointMethod = 1;
      for (std::size_t k = 0; k < texts.size(); ++k) p.PointText[k + 1] = vb::FixedWidth(texts[k], 10);
      model::StressPointTotalAdd(p, false);
    }
    MemberLoadAdd(1, 1);
    MemberLoadAdd(2, 1);
    // Two rows with the same definition and member, told apart only by value: an edit that handles
    // just the first of them leaves -8 behind.
    for (const char* value : {"12", "-8"}) model::CmqLoadTable[At(CmqLoadAdd(1, 1))].CmqValueText[1] = vb::FixedWidth(value, 12);

    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(&canvas);
    model::ListClear(model::SelectedElementList);
    model::ListClear(model::SelectedNodeList);
    model::ModelModified = 0;
  }
  // The dialog opens inside DecideMouseSelect, so its script is queued before that call. F must be
  // the class of the form named, because the cast is unchecked.
  template <class F>
  void Shown(const char* form, std::function<void(F&)> user) {
    hooks.ExpectModalShow(form, [user](forms::Form& f) { user(static_cast<F&>(f)); });
    view::DecideMouseSelect();
  }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

// Only the sections listed here are compared; a change to any other section does not show in the
// golden rows.
std::string WrittenRows() {
  std::string text;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, text, &fault)) << fault.keyword << " " << fault.text;
  return FileSections(text, {"NODE", "MEMBER", "MEM2-SPRING", "STRESS-POINT", "STRESS-POINT2", "F-CMQ", "F-MEMBER"});
}

TEST_F(MemberEditsFileTest, EachMemberEditSavesExactlyTheRowsItChanges) {
  struct Edit {
    const char* name;
    std::function<void()> run;
  };
  // The first case edits nothing, which gives the rows the other cases can be read against.
  const std::vector<Edit> edits = {
      {"none", [] {}},
      {"divide",
       [this] {
         app::mnuDataModifyItem_Click(9);
         // The list takes table rows, not member numbers; Build adds members 1 to 3 in order, so
         // here the two agree.
         model::ListAssign(model::SelectedElementList, {1});
         hooks.ExpectMsgBox(
             "分割した部材の部材荷重、ＣＭＱ荷重、応力出力点と剛域を削除しました。分割後の部材に入力し直して下さい。"
             "分割した部材の分布ばねは分割後の各部材に引き継ぎました。",
             platform::vbOK);
         // Nothing is typed, so the division is the one the dialog offers on opening.
         Shown<FrmMemberDivide>("frmMemberDivide", [](FrmMemberDivide& f) { f.Command3.UserClick(); });
       }},
      {"join",
       [this] {
         app::mnuDataModifyItem_Click(10);
         model::ListAssign(model::SelectedElementList, {1, 2});
         // Member 1 turns by an angle and is pinned at node 2; member 2 does neither.
         hooks.ExpectMsgBox(
             "部材 1 と 2 は材軸、連結する節点での端部条件が異なります。\r"
             "連結した部材は部材 1 の断面 G1 と材軸をとります。連結しますか？",
             platform::vbYes, platform::vbYesNo);
         // Comes after the question, in the order queued. Member 2 has no springs to match member
         // 1's, so they go, unlike in the division. Node 2 is named because member 3 runs from 4
         // to 5 and does not hold it.
         hooks.ExpectMsgBox(
             "連結した部材の部材荷重、ＣＭＱ荷重、応力出力点、分布ばねと剛域を削除しました。連結後の部材に入力し直して下さい。"
             "連結した部材の間の節点 2 はどの部材にもつながっていません。不要なら節点削除で削除して下さい。",
             platform::vbOK);
         Shown<FrmMemberJoint>("frmMemberJoint", [](FrmMemberJoint& f) { f.Command2.UserClick(); });
       }},
      {"member copy",
       [this] {
         app::mnuDataModifyItem_Click(7);
         model::ListAssign(model::SelectedElementList, {1});
         Shown<FrmMemberCopy>("frmMemberCopy", [](FrmMemberCopy& f) {
           f.txtXMove.SetText("0");
           // The copy's ends fall at (0,5,0) and (6,5,0), where the model has no node yet.
           f.txtYMove.SetText("5");
           f.txtZMove.SetText("0");
           f.txtCopys.SetText("1");
           f.Command4.UserClick();
         });
       }},
      {"property copy",
       [this] {
         app::mnuDataModifyItem_Click(11);
         // Both members are 6 long, and member 3 starts with nothing but its section, so whatever
         // it gains stands out.
         model::ListAssign(model::SelectedElementList, {1, 3});
         Shown<FrmMemberPropertyCopy>("frmMemberPropertyCopy", [](FrmMemberPropertyCopy& f) {
           f.Command5.Click();
           f.optLoadCase[1].SetValue(true);
           f.Command4.Click();
         });
       }},
      {"node move",
       [this] {
         // Picked before PickBegin, so the case relies on that call leaving the selection alone.
         // Node 2 is shared by members 1 and 2, so moving it changes both spans.
         model::ListAssign(model::SelectedNodeList, {2});
         view::PickBegin(view::NodeRangeBy::NodeMove);
         Shown<FrmNodeMoveGroup>("frmNodeMoveGroup", [](FrmNodeMoveGroup& f) {
           f.txtNodeZMove.SetText("1");
           f.Command1.UserClick();
         });
       }},
      {"delete and undo",
       [this] {
         model::ListAssign(model::SelectedElementList, {1});
         view::PickBegin(view::MemberRangeBy::MemberDelete);
         Shown<FrmMemberDel>("frmMemberDel", [](FrmMemberDel& f) { f.Command1.UserClick(); });
         CopyDeleteUndo(1);
         // Run after the undo, so a deletion still pending for member 1 or its records would show
         // as missing rows.
         model::PendingDeleteRun();
       }},
      {"batch section change",
       [this] {
         view::MouseModesReset();
         app::mnuDataModifyMemberItem_Click(0);
         model::ListAssign(model::SelectedElementList, {1});
         Shown<FrmSection>("frmSection", [](FrmSection& f) {
           // G2 is set up just as G1 is, so the name is the only difference between the two
           // sections.
           f.txtSection.SetText("G2");
           f.Command4.Click();
         });
       }},
      {"add",
       [] {
         // Shown modeless, so the case works the form directly and needs neither a pick nor an
         // expected modal show.
         FrmMemberInf& f = frmMemberInf();
         f.AddModeSet();
         f.Show(forms::vbModeless);
         f.txtmj.SetText("3");
         f.txtmk.SetText("5");
         f.txtmty.SetText("G2");
         f.txtTYC0.SetText("SG9");
         f.txtFL1K.SetText("0.45");
         f.txtBK1.SetText("2");
         f.Command1.UserClick();
       }},
  };
  std::string rows;
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    Build();
    e.run();
    // Checked within the loop as well as in TearDown, so an unused expectation is reported under
    // the edit that left it.
    hooks.VerifyAllConsumed();
    EXPECT_TRUE(ModelInvariantsHold());
    rows += std::string("== ") + e.name + "\n" + WrittenRows();
  }
  // One comparison covers all the edits, after the trace names have gone out of scope; the "==
  // name" heading above the differing rows tells which edit it was. The order of the cases is
  // therefore part of the golden file.
  EXPECT_EQ(rows, GoldenRows(rows, "edit/member_edits_rows.txt"));
}

}  // namespace
}  // namespace zelk::edit
