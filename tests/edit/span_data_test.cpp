// What lies along a frame member through a division and a join: member
// loads, fixed-end terms, stress points, distributed springs, the rigid zone,
// the end conditions, the section and the axis. Data laid out along the old
// span goes (and the notice names it); data that holds per unit length, or
// for the member as a whole, stays on every member the span becomes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/ElementsDelete.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberJoint.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (12,0,0); member 1 from 1 to 2 and member 2
// from 2 to 3, both of section G1. Member 1 is halved (its new part is
// member 3) or joined with member 2 (member 1 then runs from 1 to 3).
class SpanDataTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::Canvas = nullptr;
  }
  void Build() {
    forms::DiscardAllForms();
    EditModelStart(2);
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 6, 0, 0);
    testsupport::NodeAdd(3, 12, 0, 0);
    const int32_t g1 = SectionAdd("G1", 2);
    MemberAdd(1, 1, 2, g1);
    MemberAdd(2, 2, 3, g1);
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(&canvas);
    model::ListClear(model::SelectedElementList);
    model::ListClear(model::SelectedNodeList);
  }
  void Divide() {
    app::mnuDataModifyItem_Click(9);
    model::ListAssign(model::SelectedElementList, {1});
    hooks.ExpectModalShow("frmMemberDivide",
                          [](forms::Form& f) { static_cast<FrmMemberDivide&>(f).Command3.UserClick(); });
    view::DecideMouseSelect();
  }
  void Join() {
    app::mnuDataModifyItem_Click(10);
    model::ListAssign(model::SelectedElementList, {1, 2});
    hooks.ExpectModalShow("frmMemberJoint",
                          [](forms::Form& f) { static_cast<FrmMemberJoint&>(f).Command2.UserClick(); });
    view::DecideMouseSelect();
  }
  static model::FrameMemberRecord& Member(int32_t number) {
    return model::FrameMemberTable[At(model::MemberIndexByNumber[At(number)])];
  }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

TEST_F(SpanDataTest, WhatLiesAlongAMemberGoesOrStaysThroughADivisionAndAJoin) {
  struct Case {
    const char* name;
    std::function<void()> put;          // on member 1 (and member 2 where a join shows it)
    const char* divided;                 // the notice after the division, "" none
    std::function<void()> afterDivision;  // members 1 and 3 are the parts
    const char* joined;                  // the notice after the join, "" none
    std::function<void()> afterJoin;
    const char* asked = "";              // the question before the join, "" none (answered Yes)
  };
  const auto spring = [](int32_t member) {
    const int32_t row = SpringAdd(member);
    model::DistributedSpringTable[At(row)].DistSpringMethod = 1;
    model::DistributedSpringTable[At(row)].KyText2 = vb::FixedWidth("2500", 12);
  };
  const std::vector<Case> cases = {
      {"member loads", [] { MemberLoadAdd(1, 1), MemberLoadAdd(2, 1), MemberLoadAdd(1, 2); },
       "分割した部材の部材荷重を削除しました。分割後の部材に入力し直して下さい。",
       [] { EXPECT_THAT(MemberLoadMembers(), ElementsAre(2)); },
       "連結した部材の部材荷重を削除しました。連結後の部材に入力し直して下さい。",
       [] { EXPECT_THAT(MemberLoadMembers(), IsEmpty()); }},
      {"fixed-end terms", [] { CmqLoadAdd(1, 1), CmqLoadAdd(2, 2); },
       "分割した部材のＣＭＱ荷重を削除しました。分割後の部材に入力し直して下さい。",
       [] { EXPECT_THAT(CmqMembers(), ElementsAre(2)); },
       "連結した部材のＣＭＱ荷重を削除しました。連結後の部材に入力し直して下さい。",
       [] { EXPECT_THAT(CmqMembers(), IsEmpty()); }},
      // Points at 1.5, 3.0 and 4.5 m of a 6 m span: a 3 m part has no 4.5 m.
      {"stress points",
       [] {
         const int32_t row = StressPointAdd(1);
         auto& p = model::StressPointTable[At(row)];
         p.PointMethod = 1;
         p.PointText[1] = vb::FixedWidth("1.5", 10);
         p.PointText[2] = vb::FixedWidth("3.0", 10);
         p.PointText[3] = vb::FixedWidth("4.5", 10);
         model::StressPointTotalAdd(p, false);
         StressPointAdd(2);
       },
       "分割した部材の応力出力点を削除しました。分割後の部材に入力し直して下さい。",
       [] {
         EXPECT_THAT(StressPointMembers(), ElementsAre(2));
         EXPECT_EQ(model::MemberGeometryTable[At(model::MemberIndexByNumber[1])].StressPointTotal, 0);
       },
       "連結した部材の応力出力点を削除しました。連結後の部材に入力し直して下さい。",
       [] {
         EXPECT_THAT(StressPointMembers(), IsEmpty());
         EXPECT_EQ(model::MemberGeometryTable[At(model::MemberIndexByNumber[1])].StressPointTotal, 0);
       }},
      // Per unit length: each part bears its own length of the same bed. A
      // join of two parts on the same bed keeps it, and nothing went.
      {"distributed springs", [spring] { spring(1), spring(2); },
       "分割した部材の分布ばねは分割後の各部材に引き継ぎました。",
       [] {
         EXPECT_THAT(SpringMembers(), ElementsAre(1, 2, 3));
         for (int32_t r = 1; r <= ModelHeader.DistributedSpringCount; ++r) {
           SCOPED_TRACE(r);
           EXPECT_EQ(model::DistributedSpringTable[At(r)].DistSpringMethod, 1);
           EXPECT_EQ(vb::Trim(model::DistributedSpringTable[At(r)].KyText2), "2500");
         }
       },
       "",
       [] {
         EXPECT_THAT(SpringMembers(), ElementsAre(1));
         EXPECT_EQ(vb::Trim(model::DistributedSpringTable[1].KyText2), "2500");
       }},
      {"a rigid zone", [] { Member(1).RigidZoneNo = 3; },
       "分割した部材の剛域を削除しました。分割後の部材に入力し直して下さい。",
       [] {
         EXPECT_EQ(Member(1).RigidZoneNo, 0);
         EXPECT_EQ(Member(3).RigidZoneNo, 0);
       },
       "連結した部材の剛域を削除しました。連結後の部材に入力し直して下さい。",
       [] { EXPECT_EQ(Member(1).RigidZoneNo, 0); }},
      // The ends stay where they were: the I end with the first part, the J
      // end with the last; the ends made inside the span are rigid.
      {"end conditions",
       [] {
         Member(1).EndCode = {0, 1, 0, 0, 0, 1, 0};
         Member(2).EndCode = {0, 0, 0, 0, 0, 0, 1};
         model::MemberPinFlagsSet(1);
         model::MemberPinFlagsSet(2);
       },
       "",
       [] {
         EXPECT_THAT(Member(1).EndCode, ElementsAre(0, 1, 0, 0, 0, 0, 0));
         EXPECT_THAT(Member(3).EndCode, ElementsAre(0, 0, 0, 0, 0, 1, 0));
       },
       "", [] { EXPECT_THAT(Member(1).EndCode, ElementsAre(0, 1, 0, 0, 0, 0, 1)); },
       // The hinge at node 2 goes with the join: asked first.
       "部材 1 と 2 は連結する節点での端部条件が異なります。\r連結した部材は部材 1 の断面 G1 と材軸をとります。連結しますか？"},
      // The J end's design texts belong to the node J: they go to the part
      // that ends there; those of the whole member hold for every part.
      {"design texts",
       [] {
         auto& m = Member(1);
         m.DesignSymbol = {"", "SG1", "SG3", "SG0", "SG4", "SG2"};
         m.FaceLength = {"", "0.3", "0.25", "0.35", "0.4"};
         m.JointPosition = {"", "1.2", "1.1"};
         m.BucklingFactor = {"", "3", "1.5"};
         Member(2).DesignSymbolJ() = "SG7";
         Member(2).FaceLengthJX() = "0.5";
       },
       "",
       [] {
         EXPECT_THAT(Member(1).DesignSymbol, ElementsAre("", "SG1", "SG3", "SG0", "", ""));
         EXPECT_THAT(Member(1).FaceLength, ElementsAre("", "0.3", "0.25", "", ""));
         EXPECT_THAT(Member(1).JointPosition, ElementsAre("", "1.2", ""));
         EXPECT_THAT(Member(1).BucklingFactor, ElementsAre("", "3", "1.5"));
         EXPECT_THAT(Member(3).DesignSymbol, ElementsAre("", "", "", "SG0", "SG4", "SG2"));
         EXPECT_THAT(Member(3).FaceLength, ElementsAre("", "", "", "0.35", "0.4"));
         EXPECT_THAT(Member(3).JointPosition, ElementsAre("", "", "1.1"));
         EXPECT_THAT(Member(3).BucklingFactor, ElementsAre("", "3", "1.5"));
       },
       // Each end of the joined member has the texts its member had at that
       // node: member 1's at node 1, member 2's at node 3; none at node 2.
       "",
       [] {
         EXPECT_THAT(Member(1).DesignSymbol, ElementsAre("", "SG1", "SG3", "SG0", "", "SG7"));
         EXPECT_THAT(Member(1).FaceLength, ElementsAre("", "0.3", "0.25", "0.5", ""));
         EXPECT_THAT(Member(1).JointPosition, ElementsAre("", "1.2", ""));
         EXPECT_THAT(Member(1).BucklingFactor, ElementsAre("", "3", "1.5"));
       }},
      {"section and axis",
       [] {
         Member(1).AxisMethod = 1;
         Member(1).AxisP1Text = vb::FixedWidth("30", 12);
       },
       "",
       [] {
         for (int32_t number : {1, 3}) {
           SCOPED_TRACE(number);
           EXPECT_EQ(vb::Trim(Member(number).SectionName), "G1");
           EXPECT_EQ(Member(number).AxisMethod, 1);
           EXPECT_EQ(vb::Trim(Member(number).AxisP1Text), "30");
         }
       },
       "",
       [] {
         EXPECT_EQ(vb::Trim(Member(1).SectionName), "G1");
         EXPECT_EQ(Member(1).AxisMethod, 1);
       },
       // Member 2 takes its axis otherwise: asked first.
       "部材 1 と 2 は材軸が異なります。\r連結した部材は部材 1 の断面 G1 と材軸をとります。連結しますか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("division");
      Build();
      c.put();
      if (*c.divided) hooks.ExpectMsgBox(c.divided, platform::vbOK);
      Divide();
      ASSERT_THAT(MemberNumbers(), ElementsAre(1, 2, 3));
      c.afterDivision();
      EXPECT_TRUE(ModelInvariantsHold());
      hooks.VerifyAllConsumed();
    }
    {
      SCOPED_TRACE("join");
      Build();
      c.put();
      if (*c.asked) hooks.ExpectMsgBox(c.asked, platform::vbYes, platform::vbYesNo);
      // The one notice after the join ends by naming node 2, which the two
      // members shared and no member holds any longer.
      hooks.ExpectMsgBox(c.joined + JoinNotice({}, 2), platform::vbOK);
      Join();
      ASSERT_THAT(MemberNumbers(), ElementsAre(1));
      c.afterJoin();
      EXPECT_TRUE(ModelInvariantsHold());
      hooks.VerifyAllConsumed();
    }
  }
}

// A join keeps distributed springs only where both parts lay on the same
// bed (the same rows, in any order and however their numbers are written);
// otherwise the joined member has none, and the notice says so.
TEST_F(SpanDataTest, AJoinKeepsTheSpringsOnlyWhenBothPartsHaveTheSame) {
  struct Spring {
    int16_t method;
    const char* kx;
    const char* ky;
    const char* kz;
  };
  struct Case {
    const char* name;
    std::vector<Spring> first, second;  // members 1 and 2
    bool kept;
  };
  const std::vector<Case> cases = {
      {"only the first part", {{1, "500", "", "1000"}}, {}, false},
      {"only the second part", {}, {{1, "500", "", "1000"}}, false},
      {"different beds", {{1, "", "300", ""}}, {{1, "500", "", ""}, {1, "", "", "1000"}}, false},
      {"same values, other method", {{0, "", "300", ""}}, {{1, "", "300", ""}}, false},
      {"one row of two", {{1, "500", "", ""}, {1, "", "", "1000"}}, {{1, "500", "", ""}}, false},
      {"the same two rows", {{1, "500", "", ""}, {1, "", "", "1000"}}, {{1, "", "", "1.0E3"}, {1, "500.0", "", ""}},
       true},
      {"no springs", {}, {}, true},
  };
  const auto add = [](int32_t member, const Spring& s) {
    auto& row = model::DistributedSpringTable[At(SpringAdd(member))];
    row.DistSpringMethod = s.method;
    row.KxText = vb::FixedWidth(s.kx, 12);
    row.KyText2 = vb::FixedWidth(s.ky, 12);
    row.KzText2 = vb::FixedWidth(s.kz, 12);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    for (const Spring& s : c.first) add(1, s);
    for (const Spring& s : c.second) add(2, s);
    const std::vector<model::DistributedSpringRecord> before(
        model::DistributedSpringTable.begin() + 1,
        model::DistributedSpringTable.begin() + 1 + static_cast<std::ptrdiff_t>(c.first.size()));
    hooks.ExpectMsgBox(std::string(c.kept ? "" : "連結した部材の分布ばねを削除しました。連結後の部材に入力し直して下さい。") +
                           JoinNotice({}, 2),
                       platform::vbOK);
    Join();
    hooks.VerifyAllConsumed();
    ASSERT_THAT(MemberNumbers(), ElementsAre(1));
    if (c.kept) {
      ASSERT_EQ(ModelHeader.DistributedSpringCount, static_cast<int32_t>(c.first.size()));
      for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(model::DistributedSpringTable[k + 1].MemberNo, 1);
        EXPECT_EQ(model::DistributedSpringTable[k + 1].KxText, before[k].KxText);
        EXPECT_EQ(model::DistributedSpringTable[k + 1].KzText2, before[k].KzText2);
      }
    } else {
      EXPECT_THAT(SpringMembers(), IsEmpty());
    }
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(SpanDataTest, TheNoticeOfADivisionNamesWhatWentAndSaysTheSpringsStayed) {
  Build();
  MemberLoadAdd(1, 1);
  StressPointAdd(1);
  SpringAdd(1);
  hooks.ExpectMsgBox(
      "分割した部材の部材荷重と応力出力点を削除しました。分割後の部材に入力し直して下さい。"
      "分割した部材の分布ばねは分割後の各部材に引き継ぎました。",
      platform::vbOK);
  Divide();
  EXPECT_THAT(SpringMembers(), ElementsAre(1, 3));
  EXPECT_THAT(StressPointMembers(), IsEmpty());
}

// The one removal a division and a join call: what lies along the rows
// given goes, in every load definition and under either sign of the member
// number; what other members carry, and every distributed spring, stays.
TEST_F(SpanDataTest, TheSpanDataOfTheMembersGivenGoAndNoOtherMembersData) {
  struct Case {
    const char* name;
    std::vector<int32_t> rows;
    bool bare;  // member 1 carries nothing
    SpanDataRemoved removed;
    std::vector<int32_t> loadsLeft, pointsLeft;
  };
  const std::vector<Case> cases = {
      {"one member", {1}, false, {true, true, true, false, true}, {2, 2, 5, 5}, {2, 5}},
      {"two members", {1, 2}, false, {true, true, true, false, true}, {5, 5}, {5}},
      {"a member carrying nothing", {1}, true, {}, {2, 2, 5, 5}, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    MemberAdd(5, 1, 3, model::FrameMemberTable[1].SectionRow);
    for (const int32_t n : {1, 2, 5}) {
      if (n == 1 && c.bare) continue;
      MemberLoadAdd(1, n);
      MemberLoadAdd(2, -n);
      CmqLoadAdd(2, -n);
      auto& p = model::StressPointTable[At(StressPointAdd(n))];
      p.PointMethod = 1;
      p.PointText[1] = vb::FixedWidth("2", 10);
      model::StressPointTotalAdd(p, false);
      SpringAdd(n);
      Member(n).RigidZoneNo = 4;
    }
    const int32_t springs = ModelHeader.DistributedSpringCount;
    const SpanDataRemoved removed = SpanDataDelete(c.rows);
    EXPECT_EQ(SpanDataRemovedMessage("分割", removed), SpanDataRemovedMessage("分割", c.removed));
    EXPECT_EQ(removed.Any(), c.removed.Any());
    EXPECT_EQ(model::ListEntries(model::SelectedElementList), c.rows);
    const auto byMagnitude = [](std::vector<int32_t> numbers) {
      for (int32_t& n : numbers) n = std::abs(n);
      std::sort(numbers.begin(), numbers.end());
      return numbers;
    };
    EXPECT_EQ(byMagnitude(MemberLoadMembers()), c.loadsLeft);
    EXPECT_EQ(StressPointMembers(), c.pointsLeft);
    EXPECT_EQ(ModelHeader.DistributedSpringCount, springs);
    for (const int32_t n : {1, 2, 5}) {
      SCOPED_TRACE(n);
      const bool gone = std::find(c.rows.begin(), c.rows.end(), model::MemberIndexByNumber[At(n)]) != c.rows.end();
      EXPECT_EQ(Member(n).RigidZoneNo, gone || (n == 1 && c.bare) ? 0 : 4);
      EXPECT_EQ(model::MemberGeometryTable[At(model::MemberIndexByNumber[At(n)])].StressPointTotal,
                gone || (n == 1 && c.bare) ? 0 : 1);
    }
    std::vector<int32_t> cmqLeft;
    for (const int32_t n : c.loadsLeft)
      if (cmqLeft.empty() || cmqLeft.back() != n) cmqLeft.push_back(n);
    EXPECT_EQ(byMagnitude(CmqMembers()), cmqLeft);
    // Each definition's count is the rows it has left.
    for (int32_t d = 1; d <= 2; ++d) {
      int32_t loads = 0, cmq = 0;
      for (int32_t r = 1; r <= ModelHeader.MemberLoadTotal; ++r) loads += model::MemberLoadTable[At(r)].LoadDef == d;
      for (int32_t r = 1; r <= ModelHeader.CmqLoadTotal; ++r) cmq += model::CmqLoadTable[At(r)].LoadDef == d;
      EXPECT_EQ(model::LoadDefinitionTable[At(d)].MemberLoadCount, loads) << d;
      EXPECT_EQ(model::LoadDefinitionTable[At(d)].CmqLoadCount, cmq) << d;
    }
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

}  // namespace
}  // namespace zelk::edit
