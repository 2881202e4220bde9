// The member join: the four ways two members can share a node, the end
// conditions the joined member takes, what goes with the removed member, the
// rows and maps afterwards, and the joins refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/EditMenu.h"
#include "edit/FrmMemberJoint.h"
#include "edit/MemberEndDesign.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

struct Ends {
  int32_t i, j;
};

class MemberJoinTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::Canvas = nullptr;
  }
  // Nodes 1 (0,0,0), 2 (6,0,0), 3 (6,0,4), 4 (12,0,0); the members in the
  // order given, each end's codes marking where it stands: the far end of the
  // first member pinned about x, the far end of the second about y, the
  // ends at the shared node 2 about z.
  void Build(std::vector<std::pair<int32_t, Ends>> members) {
    forms::DiscardAllForms();
    EditModelStart(2);
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 6, 0, 0);
    testsupport::NodeAdd(3, 6, 0, 4);
    testsupport::NodeAdd(4, 12, 0, 0);
    const int32_t g1 = SectionAdd("G1", 2);
    model::SectionTable[At(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
    for (std::size_t k = 0; k < members.size(); ++k) {
      const auto [number, ends] = members[k];
      const int32_t row = MemberAdd(number, ends.i, ends.j, g1);
      auto& code = model::FrameMemberTable[At(row)].EndCode;
      const std::size_t far = k == 0 ? 1 : 2;
      for (const auto& [node, first] : {std::pair{ends.i, std::size_t{1}}, std::pair{ends.j, std::size_t{4}}})
        code[first + (node == 2 ? 2 : far - 1)] = 1;
      model::MemberPinFlagsSet(row);
    }
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(&canvas);
    model::ListClear(model::SelectedElementList);
    model::ModelModified = 0;
  }
  // "骨組部材連結" from the Edit menu, the rows picked, then `user` in the dialog.
  void Join(std::vector<int32_t> rows, std::function<void(FrmMemberJoint&)> user) {
    app::mnuDataModifyItem_Click(10);
    EXPECT_EQ(view::MouseMode, view::Mouse::MemberJoin);
    model::ListAssign(model::SelectedElementList, rows);
    hooks.ExpectModalShow("frmMemberJoint", [user](forms::Form& f) { user(static_cast<FrmMemberJoint&>(f)); });
    view::DecideMouseSelect();
  }
  static std::size_t RowOf(int32_t number) { return At(model::MemberIndexByNumber[At(number)]); }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

TEST_F(MemberJoinTest, TheKeptMemberRunsBetweenTheFarEndsWithTheConditionsTheyHad) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, Ends>> members;  // the first is the one whose far end is pinned about x
    Ends joined;
  };
  // The joined member runs as the kept one (the lower number) ran.
  for (const Case& c : {Case{"12 (1-2) with 5 (2-3)", {{12, {1, 2}}, {5, {2, 3}}}, {1, 3}},
                        Case{"5 (1-2) with 12 (2-3)", {{5, {1, 2}}, {12, {2, 3}}}, {1, 3}},
                        Case{"5 (1-2) with 12 (3-2)", {{5, {1, 2}}, {12, {3, 2}}}, {1, 3}},
                        Case{"5 (2-1) with 12 (2-3)", {{5, {2, 1}}, {12, {2, 3}}}, {3, 1}}}) {
    SCOPED_TRACE(c.name);
    Build(c.members);
    // Each end's design texts name the member and the node of that end.
    std::map<int32_t, std::string> atNode;
    for (std::size_t r = 1; r <= 2; ++r) {
      auto& m = model::FrameMemberTable[r];
      for (const auto& [end, node] : {std::pair{MemberEnd::I, model::MemberNodeI[r]}, {MemberEnd::J, model::MemberNodeJ[r]}}) {
        const std::string name = std::to_string(m.MemberNo) + "@" + std::to_string(node);
        EndDesignSet(m, end, {"S" + name, "T" + name, "1." + std::to_string(node), "0." + std::to_string(node), ""});
        atNode[node] = name;
      }
    }
    // The shared node 2 is left without a member: said after the join.
    hooks.ExpectMsgBox(JoinNotice({}, 2), platform::vbOK);
    Join({1, 2}, [](FrmMemberJoint& f) {
      EXPECT_EQ(f.Caption(), "部材連結");
      f.Command2.UserClick();
    });
    ASSERT_THAT(MemberNumbers(), ElementsAre(5));
    const std::size_t row = RowOf(5);
    ASSERT_EQ(row, 1u);
    EXPECT_EQ(model::MemberNodeI[row], c.joined.i);
    EXPECT_EQ(model::MemberNodeJ[row], c.joined.j);
    // Each end keeps the conditions its member had at that node; the pins at
    // the shared node are gone with it.
    const auto& code = model::FrameMemberTable[row].EndCode;
    const int32_t farOfFirst = c.members[0].second.i == 2 ? c.members[0].second.j : c.members[0].second.i;
    const std::array<int16_t, 3> atFirst = {1, 0, 0}, atSecond = {0, 1, 0};
    const auto& atI = c.joined.i == farOfFirst ? atFirst : atSecond;
    const auto& atJ = c.joined.j == farOfFirst ? atFirst : atSecond;
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(code[1 + k], atI[k]) << "I " << k;
      EXPECT_EQ(code[4 + k], atJ[k]) << "J " << k;
    }
    EXPECT_EQ(model::MemberPinI[row], 1);
    EXPECT_EQ(model::MemberPinJ[row], 1);
    // So does each end's design texts.
    const EndDesign designI = EndDesignOf(model::FrameMemberTable[row], MemberEnd::I);
    const EndDesign designJ = EndDesignOf(model::FrameMemberTable[row], MemberEnd::J);
    EXPECT_EQ(designI.symbol, "S" + atNode[c.joined.i]);
    EXPECT_EQ(designI.jointSymbol, "T" + atNode[c.joined.i]);
    EXPECT_EQ(designI.jointPosition, "1." + std::to_string(c.joined.i));
    EXPECT_EQ(designI.faceX, "0." + std::to_string(c.joined.i));
    EXPECT_EQ(designJ.symbol, "S" + atNode[c.joined.j]);
    EXPECT_EQ(designJ.jointPosition, "1." + std::to_string(c.joined.j));
    EXPECT_EQ(designJ.faceX, "0." + std::to_string(c.joined.j));
    EXPECT_EQ(ModelHeader.NodeCount, 4);
    EXPECT_EQ(model::MaxMemberNumber, 5);
    EXPECT_EQ(model::ModelModified, 1);
    EXPECT_FALSE(frmMemberJointLoaded());
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(MemberJoinTest, WhatLiesAlongEitherOldSpanGoesAndTheUserIsToldWhat) {
  // The joined member is longer: end terms, stress points or a rigid zone
  // kept from member 5 would act on another span.
  struct Case {
    const char* name;
    const char* message;  // null: nothing to tell
  };
  for (const Case& c :
       // The two members' springs differ: the kept member's goes too.
       {Case{"loads, terms, points, springs and a rigid zone",
             "連結した部材の部材荷重、ＣＭＱ荷重、応力出力点、分布ばねと剛域を削除しました。連結後の部材に入力し直して下さい。"},
        Case{"nothing along the spans", nullptr}}) {
    SCOPED_TRACE(c.name);
    Build({{12, {1, 2}}, {5, {2, 3}}, {20, {2, 4}}});
    if (c.message) {
      for (int32_t def : {1, 2})
        for (int32_t number : {5, 12, 20}) MemberLoadAdd(def, number);
      for (int32_t number : {5, 12, 20}) {
        CmqLoadAdd(1, number);
        model::DistributedSpringTable[At(SpringAdd(number))].KyText2 = vb::FixedWidth(std::to_string(number), 12);
        StressPointAdd(number);
      }
      model::FrameMemberTable[RowOf(5)].RigidZoneNo = 2;
      model::FrameMemberTable[RowOf(20)].RigidZoneNo = 2;
      hooks.ExpectMsgBox(c.message, platform::vbOK);
    }
    Join({1, 2}, [](FrmMemberJoint& f) { f.Command2.UserClick(); });
    ASSERT_THAT(MemberNumbers(), ElementsAre(5, 20));
    EXPECT_EQ(model::MemberNodeI[RowOf(5)], 1);
    if (c.message) {
      EXPECT_THAT(MemberLoadMembers(), ElementsAre(20, 20));
      EXPECT_THAT(CmqMembers(), ElementsAre(20));
      EXPECT_THAT(SpringMembers(), ElementsAre(20));
      EXPECT_THAT(StressPointMembers(), ElementsAre(20));
      EXPECT_EQ(model::FrameMemberTable[RowOf(20)].RigidZoneNo, 2);
    }
    EXPECT_EQ(model::FrameMemberTable[RowOf(5)].RigidZoneNo, 0);
    EXPECT_TRUE(ModelInvariantsHold());
    hooks.VerifyAllConsumed();
  }
}

// The node the two members shared stays. Where no member, truss or wall
// holds it any longer the user is told, in the one notice after the join
// (after what went with the old spans).
TEST_F(MemberJoinTest, TheSharedNodeLeftWithoutAnyElementIsNamedAndKept) {
  const std::string loose = "連結した部材の間の節点 2 はどの部材にもつながっていません。不要なら節点削除で削除して下さい。";
  struct Case {
    const char* name;
    std::function<void()> add;
    std::string message;  // "" : nothing to tell
  };
  const Case cases[] = {
      {"the two members alone", [] {}, loose},
      {"a truss at the node", [] { TrussAdd(7, 2, 4); }, ""},
      {"a wall corner at the node", [] { WallAdd(7, {1, 2, 3, 4}); }, ""},
      {"a member along the old span gone too",
       [] { MemberLoadAdd(1, 5); },
       "連結した部材の部材荷重を削除しました。連結後の部材に入力し直して下さい。" + loose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({{5, {1, 2}}, {12, {2, 3}}});
    c.add();
    if (!c.message.empty()) hooks.ExpectMsgBox(c.message, platform::vbOK);
    Join({1, 2}, [](FrmMemberJoint& f) { f.Command2.UserClick(); });
    hooks.VerifyAllConsumed();
    ASSERT_THAT(MemberNumbers(), ElementsAre(5));
    EXPECT_EQ(model::MemberNodeI[1], 1);
    EXPECT_EQ(model::MemberNodeJ[1], 3);
    EXPECT_EQ(ModelHeader.NodeCount, 4);
    EXPECT_NE(model::NodeIndexByNumber[2], 0);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(MemberJoinTest, RowsMapsAndShownMembersFollowWhenTheRemovedRowIsLastOrBeforeTheKeptOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, Ends>> members;
    std::vector<int32_t> picked;  // rows
    std::vector<int32_t> after;
  };
  for (const Case& c : {Case{"removed last", {{20, {3, 4}}, {5, {1, 2}}, {12, {2, 3}}}, {2, 3}, {20, 5}},
                        Case{"removed before kept", {{12, {1, 2}}, {20, {3, 4}}, {5, {2, 3}}}, {1, 3}, {20, 5}}}) {
    SCOPED_TRACE(c.name);
    Build(c.members);
    hooks.ExpectMsgBox(JoinNotice({}, 2), platform::vbOK);
    const int32_t shownBefore = model::ListCount(model::DisplayedElementList);
    Join(c.picked, [](FrmMemberJoint& f) { f.Command2.UserClick(); });
    EXPECT_EQ(MemberNumbers(), c.after);
    EXPECT_EQ(RowOf(5), 2u);
    EXPECT_EQ(RowOf(20), 1u);
    EXPECT_EQ(RowOf(12), 0u);
    EXPECT_EQ(model::ListCount(model::DisplayedElementList), shownBefore - 1);
    EXPECT_EQ(model::ListIndexOf(model::DisplayedElementList, 3), 0);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(MemberJoinTest, JoinAndPickAgainJoinsTheNextPair) {
  Build({{5, {1, 2}}, {12, {2, 3}}, {20, {3, 4}}});
  // Each join leaves its shared node without a member.
  hooks.ExpectMsgBox(JoinNotice({}, 2), platform::vbOK);
  hooks.ExpectMsgBox(JoinNotice({}, 3), platform::vbOK);
  Join({1, 2}, [](FrmMemberJoint& f) { f.Command1.UserClick(); });
  EXPECT_TRUE(frmMemberJointLoaded());
  EXPECT_EQ(view::MouseMode, view::Mouse::MemberJoin);
  model::ListAssign(model::SelectedElementList, {1, 2});
  hooks.ExpectModalShow("frmMemberJoint", [](forms::Form& form) {
    auto& f = static_cast<FrmMemberJoint&>(form);
    EXPECT_EQ(f.txtmn1.Text(), "5");
    EXPECT_EQ(f.txtmn2.Text(), "20");
    f.Command2.UserClick();
  });
  view::DecideMouseSelect();
  EXPECT_THAT(MemberNumbers(), ElementsAre(5));
  EXPECT_EQ(model::MemberNodeI[1], 1);
  EXPECT_EQ(model::MemberNodeJ[1], 4);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(MemberJoinTest, JoinsThatCannotBeMadeChangeNothing) {
  struct Case {
    const char* name;
    std::vector<int32_t> picked;
    const char* message;  // on activation, or null
    const char* first;    // typed over the boxes, or null
    const char* second;
  };
  for (const Case& c : {Case{"nothing picked", {}, JoinNothingPickedMessage, nullptr, nullptr},
                        Case{"one member picked", {1}, JoinOnePickedMessage, nullptr, nullptr},
                        Case{"one truss picked", {model::TrussIdBase + 1}, JoinFrameOnlyMessage, nullptr, nullptr},
                        Case{"a truss among the two", {1, model::TrussIdBase + 1}, JoinFrameOnlyMessage, nullptr, nullptr},
                        Case{"one member in both boxes", {1, 2}, nullptr, "5", "5"},
                        Case{"no shared node", {2, 3}, nullptr, nullptr, nullptr},
                        Case{"a number of no member", {1, 2}, nullptr, "5", "77"},
                        Case{"a truss number typed", {1, 2}, nullptr, "5", "1"}}) {
    SCOPED_TRACE(c.name);
    Build({{5, {1, 2}}, {12, {2, 3}}, {20, {1, 4}}});
    model::FrameMemberTable[3].EndCode = {};
    TrussAdd(1, 1, 3);
    MemberLoadAdd(1, 5);
    if (c.message) {
      // Nothing to join: the user is told, and the dialog stays closed while
      // the pick goes on.
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      app::mnuDataModifyItem_Click(10);
      model::ListAssign(model::SelectedElementList, c.picked);
      view::DecideMouseSelect();
      EXPECT_FALSE(frmMemberJointLoaded() && frmMemberJoint().Visible());
      EXPECT_EQ(view::MouseMode, view::Mouse::MemberJoin);
    } else {
      Join(c.picked, [&c](FrmMemberJoint& f) {
        if (c.first) f.txtmn1.UserEdit(c.first);
        if (c.second) f.txtmn2.UserEdit(c.second);
        f.Command2.UserClick();
      });
    }
    EXPECT_THAT(MemberNumbers(), ElementsAre(5, 12, 20));
    EXPECT_EQ(model::MemberNodeJ[1], 2);
    EXPECT_THAT(MemberLoadMembers(), ElementsAre(5));
    EXPECT_EQ(model::ModelModified, 0);
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(MemberJoinTest, CancelJoinsNothing) {
  Build({{5, {1, 2}}, {12, {2, 3}}});
  Join({1, 2}, [](FrmMemberJoint& f) { f.Command3.UserClick(); });
  EXPECT_THAT(MemberNumbers(), ElementsAre(5, 12));
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_FALSE(frmMemberJointLoaded());
}

}  // namespace
}  // namespace zelk::edit
