// The member division: the count and its table, ratios and lengths, where the
// new nodes and parts lie and what they inherit, the loads and limits, and
// the division table's own cell editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/EditMenu.h"
#include "edit/BulkEditSteps.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmNodeInf.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/TextUtil.h"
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

// Divides frame members of a four-node model through the division dialog and checks the nodes,
// members, loads and flags that result. Build makes the model again, also between the cases of
// some looping tests. Divide plays the route from the menu: the menu item starts an element pick,
// the element is put in the selection list, and ending the pick shows the dialog modally, where
// the test's lambda acts. The lookup helpers take node and member numbers, not rows. Boxes and
// modal shows are announced to the hooks before the step that raises them.
std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (12,0,0), 4 (0,0,3.5); beam 1 from 1 to 2
// and beam 2 from 2 to 3 of section G1; truss 1 from 1 to 4.
class MemberDivideTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override {
    // Reports a box or show that was announced and never came.
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    // The canvas belongs to this fixture and goes away with it, so the view must not keep pointing
    // at it.
    view::Canvas = nullptr;
  }
  void Build() {
    // Drops a dialog left from an earlier case, which would bring its count and table along.
    forms::DiscardAllForms();
    EditModelStart(2);
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 6, 0, 0);
    testsupport::NodeAdd(3, 12, 0, 0);
    testsupport::NodeAdd(4, 0, 0, 3.5);
    const int32_t g1 = SectionAdd("G1", 2);
    model::SectionTable[At(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
    MemberAdd(1, 1, 2, g1);
    MemberAdd(2, 2, 3, g1);
    TrussAdd(1, 1, 4);
    // Run after the adds, because new parts are numbered from the largest number in use: the first
    // one here is 3.
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(&canvas);
    model::ListClear(model::SelectedElementList);
    model::ListClear(model::SelectedNodeList);
    // Cleared at the end, so a 1 found later comes from the division and not from building the
    // model.
    model::ModelModified = 0;
  }
  // "骨組部材分割" from the Edit menu, element `id` picked, then `user` in the dialog.
  void Divide(int32_t id, std::function<void(FrmMemberDivide&)> user) {
    app::mnuDataModifyItem_Click(9);
    EXPECT_EQ(view::MouseMode, view::Mouse::ElementPick);
    EXPECT_EQ(view::MemberPickRequester, view::MemberPickBy::MemberDivide);
    // Stands in for the click. A frame member goes in as its row, a truss as TrussIdBase plus its
    // row.
    model::ListAssign(model::SelectedElementList, {id});
    hooks.ExpectModalShow("frmMemberDivide", [user](forms::Form& f) { user(static_cast<FrmMemberDivide&>(f)); });
    view::DecideMouseSelect();
  }
  static void Ratios(FrmMemberDivide& f, std::vector<const char*> ratios) {
    // The count comes first, because editing it resets the table to equal parts. The cells are
    // then set without the recalculation a typed edit brings, so the ratios stay as given even if
    // their sum is not 1.
    f.txtDivide.UserEdit(std::to_string(ratios.size()));
    for (std::size_t r = 0; r < ratios.size(); ++r) f.msgTable.SetTextMatrix(static_cast<int>(r) + 1, 1, ratios[r]);
  }
  // The test:: prefix is needed: inside the class the bare name finds this function and would
  // recurse without end.
  static void Type(FrmMemberDivide& f, int r, int c, const std::string& text) { test::Type(f, r, c, text); }
  static const model::FrameMemberRecord& Member(int32_t number) {
    return model::FrameMemberTable[At(model::MemberIndexByNumber[At(number)])];
  }
  static int32_t EndI(int32_t number) { return model::MemberNodeI[At(model::MemberIndexByNumber[At(number)])]; }
  static int32_t EndJ(int32_t number) { return model::MemberNodeJ[At(model::MemberIndexByNumber[At(number)])]; }
  static double X(int32_t node) { return model::NodeX[At(model::NodeIndexByNumber[At(node)])]; }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

TEST_F(MemberDivideTest, ANewDialogHalvesThePickedMember) {
  Divide(1, [](FrmMemberDivide& f) {
    EXPECT_EQ(f.Caption(), "骨組部材分割");
    EXPECT_EQ(f.txtMemberNo.Text(), "1");
    EXPECT_EQ(f.txtDivide.Text(), "2");
    EXPECT_TRUE(f.optPriority[1].Value());
    ASSERT_EQ(f.msgTable.Rows(), 3);
    EXPECT_EQ(f.msgTable.TextMatrix(0, 1), "比率");
    EXPECT_EQ(f.msgTable.TextMatrix(0, 2), "長さ");
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(f.msgTable.TextMatrix(r, 0), std::to_string(r));
      EXPECT_EQ(f.msgTable.TextMatrix(r, 1), "0.5");
      EXPECT_EQ(f.msgTable.TextMatrix(r, 2), "3");
    }
    EXPECT_EQ(f.lblL.Caption(), "   6.000");
    f.Command3.UserClick();
  });
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_DOUBLE_EQ(X(5), 3);
  EXPECT_THAT(MemberNumbers(), ElementsAre(1, 2, 3));
  EXPECT_EQ(EndI(1), 1);
  EXPECT_EQ(EndJ(1), 5);
  EXPECT_EQ(EndI(3), 5);
  EXPECT_EQ(EndJ(3), 2);
  EXPECT_EQ(vb::Trim(Member(3).SectionName), "G1");
  EXPECT_EQ(Member(3).SectionRow, Member(1).SectionRow);
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_FALSE(frmMemberDivideLoaded());
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  // The new node and part are shown, so they can be picked at once.
  const auto& shown = model::DisplayedNodeList;
  // Slot 0 holds the count, so the search runs from slot 2 to slot shown[0].
  EXPECT_NE(std::find(shown.begin() + 2, shown.begin() + 1 + shown[0], model::NodeIndexByNumber[5]),
            shown.begin() + 1 + shown[0]);
  EXPECT_NE(model::ListIndexOf(model::DisplayedElementList, model::MemberIndexByNumber[3]), 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

// An edit of the count rebuilds the table with equal ratios of twelve decimals and lengths of 6 /
// count, such as 6 / 1000 = 0.006. A refused entry shows the message and falls back to 2, hence
// three rows with the heading. A full-width ４ counts as 4 and stays in the box as typed.
TEST_F(MemberDivideTest, TheCountStaysWithinTwoToAThousandAndResetsEqualParts) {
  struct Case {
    const char* typed;
    bool refused;
    int rows;
    const char* ratio;
    const char* length;
  };
  model::ListAssign(model::SelectedElementList, {1});
  FrmMemberDivide& f = frmMemberDivide();
  // Activation reads the selected member, whose length of 6 the table needs.
  f.RaiseActivate();
  for (const Case c : {Case{"", true, 3, "0.500000000000", "3"}, Case{"1", true, 3, "0.500000000000", "3"},
                       Case{"abc", true, 3, "0.500000000000", "3"}, Case{"1001", true, 3, "0.500000000000", "3"},
                       Case{"3", false, 4, "0.333333333333", "2"}, Case{"1000", false, 1001, "0.001000000000", "0.006"},
                       Case{"４", false, 5, "0.250000000000", "1.5"}}) {
    SCOPED_TRACE(c.typed);
    // Something to be overwritten: a count on which no case ends, and a ratio of 0.9, which equal
    // parts cannot give.
    f.txtDivide.SetText("5");
    f.msgTable.SetTextMatrix(1, 1, "0.9");
    if (c.refused) hooks.ExpectMsgBox(DivideCountMessage, platform::vbOK);
    f.txtDivide.UserEdit(c.typed);
    // Checked inside the loop, so a message that did not come is charged to its own case.
    hooks.VerifyAllConsumed();
    EXPECT_EQ(f.txtDivide.Text(), c.refused ? "2" : c.typed);
    EXPECT_EQ(f.msgTable.Rows(), c.rows);
    EXPECT_EQ(f.msgTable.TextMatrix(1, 1), c.ratio);
    EXPECT_EQ(f.msgTable.TextMatrix(c.rows - 1, 1), c.ratio);
    EXPECT_EQ(f.msgTable.TextMatrix(c.rows - 1, 0), std::to_string(c.rows - 1));
    EXPECT_EQ(f.msgTable.TextMatrix(c.rows - 1, 2), c.length);
  }
}

// At the limits the count holds: 1000 up stays 1000 and 2 down stays 2. The table has one row for
// each part plus the heading, so 1001 and 3 rows there.
TEST_F(MemberDivideTest, TheSpinnerStepsTheCountWithinTwoToAThousand) {
  struct Case {
    const char* from;
    bool up;
    const char* to;
    int rows;
  };
  FrmMemberDivide& f = frmMemberDivide();
  for (const Case c : {Case{"2", true, "3", 4}, Case{"1000", true, "1000", 1001}, Case{"2", false, "2", 3},
                       Case{"5", false, "4", 5}}) {
    SCOPED_TRACE(std::string(c.from) + (c.up ? " up" : " down"));
    f.txtDivide.SetText(c.from);
    if (c.up) {
      f.UpDown1.UserUp();
    } else {
      f.UpDown1.UserDown();
    }
    EXPECT_EQ(f.txtDivide.Text(), c.to);
    EXPECT_EQ(f.msgTable.Rows(), c.rows);
  }
}

// Member 2 runs from x = 6 to 12, so a part is 0.006 long. A thousand parts need 999 inner nodes,
// 5 to 1003, and 999 more members, 3 to 1001; member 2 itself stays as the first part.
TEST_F(MemberDivideTest, AThousandPartsMakeNineHundredNinetyNineNodesAndMembersInAChain) {
  Divide(2, [](FrmMemberDivide& f) {
    f.txtDivide.UserEdit("1000");
    f.Command3.UserClick();
  });
  EXPECT_EQ(ModelHeader.NodeCount, 4 + 999);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 2 + 999);
  // The parts run from node 2 through nodes 5..1003 to node 3, in order.
  int32_t at = 2;
  EXPECT_EQ(EndI(2), 2);
  EXPECT_EQ(EndJ(2), 5);
  for (int32_t k = 1; k <= 999; ++k) {
    const int32_t part = 2 + k;
    // With k = 1 member 3 runs from 5 to 6; with k = 999 member 1001 runs from 1003 to 3, the old
    // J end. The loop stops at the first mismatch, so one break is not reported hundreds of times.
    if (EndI(part) != 4 + k || EndJ(part) != (k == 999 ? 3 : 5 + k)) {
      ADD_FAILURE() << "part " << part << " runs " << EndI(part) << " to " << EndJ(part);
      break;
    }
    at = EndJ(part);
  }
  EXPECT_EQ(at, 3);
  EXPECT_NEAR(X(5), 6.006, 1e-9);
  EXPECT_NEAR(X(1003), 11.994, 1e-9);
  EXPECT_TRUE(ModelInvariantsHold());
}

// The ratios add up to 0.99, within the allowed hundredth. Inner nodes lie at the running sum
// times 6: 0.33 gives 1.98 and 0.66 gives 3.96. The last part ends at node 2 itself and takes what
// is left, 6 - 3.96 = 2.04, not 1.98.
TEST_F(MemberDivideTest, NodesLieAtTheCumulativeRatios) {
  Divide(1, [](FrmMemberDivide& f) {
    Ratios(f, {"0.33", "0.33", "0.33"});
    f.Command3.UserClick();
  });
  EXPECT_NEAR(X(5), 1.98, 1e-9);
  EXPECT_NEAR(X(6), 3.96, 1e-9);
  const std::vector<int32_t> parts = {1, 3, 4};
  const std::vector<double> lengths = {1.98, 1.98, 2.04};
  for (std::size_t k = 0; k < parts.size(); ++k)
    EXPECT_NEAR(std::abs(X(EndJ(parts[k])) - X(EndI(parts[k]))), lengths[k], 1e-9) << "part " << parts[k];
  EXPECT_EQ(EndJ(4), 2);
  EXPECT_TRUE(ModelInvariantsHold());
}

// A part of no length, or one reaching past J, would put a node on an end or
// beyond it, inside the next member: such a table is refused, naming the
// row, and the model stays as it was, whichever column drives.
TEST_F(MemberDivideTest, ATableThatCannotMakePartsFromIToJIsRefusedBeforeTheModelIsTouched) {
  struct Case {
    const char* name;
    std::function<void(FrmMemberDivide&)> fill;
    std::string message;
  };
  // Makes a step that types the cells as a user does, with the recalculation after each. For
  // column 2 it first lets the lengths drive. The cells are copied into the returned lambda, which
  // outlives this call.
  const auto typed = [this](std::vector<std::pair<int, const char*>> cells, int col) {
    return [this, cells, col](FrmMemberDivide& f) {
      if (col == 2) f.optPriority[0].UserClick();
      for (const auto& [row, text] : cells) Type(f, row, col, text);
    };
  };
  const std::vector<Case> cases = {
      // The remainder the recalculation would have written is -0.5.
      {"ratio 1.5 then 0", typed({{1, "1.5"}, {2, "0"}}, 1), DivideRatioMessage(1, "1.5")},
      {"ratio 1 then 0", typed({{1, "1"}, {2, "0"}}, 1), DivideRatioMessage(1, "1")},
      {"ratio 0 then 1", typed({{2, "1"}, {1, "0"}}, 1), DivideRatioMessage(1, "0")},
      {"a negative ratio", [](FrmMemberDivide& f) { Ratios(f, {"1.2", "-0.2"}); }, DivideRatioMessage(1, "1.2")},
      {"an empty part inside", [](FrmMemberDivide& f) { Ratios(f, {"0.5", "0", "0.5"}); },
       DivideRatioMessage(2, "0")},
      {"an emptied cell", [](FrmMemberDivide& f) { Ratios(f, {"0.5", "", "0.5"}); }, DivideRatioMessage(2, "")},
      {"a length past the member", typed({{1, "9"}, {2, "0"}}, 2), DivideLengthMessage(1, "9", 6)},
      {"a length of the whole member", typed({{1, "6"}, {2, "0"}}, 2), DivideLengthMessage(1, "6", 6)},
      // Within the hundredth of the sum, yet the second node would lie 0.024 m past J.
      {"the last node past J", [](FrmMemberDivide& f) { Ratios(f, {"0.5", "0.504", "0.005"}); },
       DividePastJMessage},
      {"a count with a fraction", [](FrmMemberDivide& f) { f.txtDivide.UserEdit("2.5"); }, DivideCountWholeMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model and dialog for each case, so no table or driving column carries over.
    Build();
    Divide(1, [this, &c](FrmMemberDivide& f) {
      c.fill(f);
      // Both dividing buttons must refuse alike, and each click needs its own announcement.
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      f.Command3.UserClick();
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      f.Command4.UserClick();
      EXPECT_TRUE(f.Visible());
      // The division itself refuses such a table too, whoever calls it.
      MemberDivide(DivideRequestRead());
      f.Command2.UserClick();
    });
    hooks.VerifyAllConsumed();
    EXPECT_EQ(ModelHeader.NodeCount, 4);
    EXPECT_EQ(ModelHeader.FrameMemberCount, 2);
    EXPECT_EQ(EndJ(1), 2);
    EXPECT_EQ(model::ModelModified, 0);
  }
}

TEST_F(MemberDivideTest, AnEditFollowsTheDrivingColumnAndTheLastEmptyRowTakesTheRemainder) {
  Divide(1, [this](FrmMemberDivide& f) {
    f.txtDivide.UserEdit("3");
    // Ratios drive: only the lengths follow an edit.
    Type(f, 1, 1, "0.2");
    EXPECT_EQ(f.msgTable.TextMatrix(1, 2), "1.2");
    EXPECT_EQ(f.msgTable.TextMatrix(2, 1), "0.333333333333");
    Type(f, 2, 1, "0.3");
    // Emptying the cell directly does not recalculate. The next typed edit does, and puts 1 - 0.2
    // - 0.3 = 0.5 there.
    f.msgTable.SetTextMatrix(3, 1, "");
    Type(f, 1, 1, "0.2");
    EXPECT_EQ(f.msgTable.TextMatrix(3, 1), "0.5");
    EXPECT_EQ(f.msgTable.TextMatrix(3, 2), "3");
    // Lengths drive: a quarter of the member gives the ratio with twelve decimals.
    f.optPriority[0].UserClick();
    // Changing the driving column rewrites nothing by itself: the typed 0.2 still stands.
    EXPECT_EQ(f.msgTable.TextMatrix(1, 1), "0.2");
    Type(f, 1, 2, "1.5");
    EXPECT_EQ(f.msgTable.TextMatrix(1, 1), "0.250000000000");
    // The remainder is now taken in lengths, 6 - 1.5 - 1.5 = 3, and the ratio follows as 0.5.
    f.msgTable.SetTextMatrix(3, 2, "");
    Type(f, 2, 2, "1.5");
    EXPECT_EQ(f.msgTable.TextMatrix(3, 1), "0.500000000000");
    EXPECT_EQ(f.msgTable.TextMatrix(3, 2), "3");
    f.Command3.UserClick();
  });
  EXPECT_DOUBLE_EQ(X(5), 1.5);
  EXPECT_DOUBLE_EQ(X(6), 3);
  EXPECT_TRUE(ModelInvariantsHold());
}

// With the second ratio at 0.5 the sums are 1.02 and 0.98, both 0.02 off, with a message for each
// side. The rounds share one model, since a refusal leaves it as it was.
TEST_F(MemberDivideTest, ARatioSumOffByMoreThanAHundredthIsRefusedWithNothingChanged) {
  struct Case {
    const char* first;
    const char* message;
  };
  for (const Case c : {Case{"0.52", DivideSumHighMessage}, Case{"0.48", DivideSumLowMessage}}) {
    SCOPED_TRACE(c.first);
    Divide(1, [this, c](FrmMemberDivide& f) {
      f.msgTable.SetTextMatrix(1, 1, c.first);
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      f.Command3.UserClick();
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      f.Command4.UserClick();
      EXPECT_TRUE(f.Visible());
      f.Command2.UserClick();
    });
    EXPECT_EQ(ModelHeader.NodeCount, 4);
    EXPECT_EQ(ModelHeader.FrameMemberCount, 2);
    EXPECT_EQ(model::ModelModified, 0);
  }
}

// Cuts member 1 into 1, 3 and 4. The I-end codes stay with part 1 and the J-end codes go to part
// 4. The ends at the new nodes get 0, as a release there would be a hinge the undivided member did
// not have.
TEST_F(MemberDivideTest, PartsInheritTheMemberButOnlyTheLastKeepsTheJEndAndNoneTheLoadsOrRigidZone) {
  model::FrameMemberRecord& m = model::FrameMemberTable[1];
  m.EndCode = {0, 0, 0, 1, 1, 0, 0};  // I end pinned about z, J end about x
  m.RigidZoneNo = 3;
  m.AxisMethod = 1;
  m.AxisP1Text = vb::FixedWidth("4", 12);
  for (int32_t def : {1, 2}) {
    // Member 1 gets two loads of each kind and member 2 one, so the division has to remove both of
    // the first member's and leave the other's.
    MemberLoadAdd(def, 1);
    CmqLoadAdd(def, 1);
  }
  MemberLoadAdd(1, 2);
  CmqLoadAdd(2, 2);
  hooks.ExpectMsgBox("分割した部材の部材荷重、ＣＭＱ荷重と剛域を削除しました。分割後の部材に入力し直して下さい。",
                     platform::vbOK);
  Divide(1, [](FrmMemberDivide& f) {
    f.txtDivide.UserEdit("3");
    f.Command3.UserClick();
  });
  ASSERT_THAT(MemberNumbers(), ElementsAre(1, 2, 3, 4));
  struct Expect {
    int32_t number;
    std::array<int16_t, 6> codes;
    int32_t pinI, pinJ;
  };
  for (const Expect e : {Expect{1, {0, 0, 1, 0, 0, 0}, 1, 0}, Expect{3, {0, 0, 0, 0, 0, 0}, 0, 0},
                         Expect{4, {0, 0, 0, 1, 0, 0}, 0, 1}}) {
    SCOPED_TRACE(e.number);
    const auto row = At(model::MemberIndexByNumber[At(e.number)]);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(model::FrameMemberTable[row].EndCode[At(k + 1)], e.codes[At(k)]);
    // The pin tables stand beside the end codes and have to follow them: 1 at the outer ends with
    // a release, 0 at the new nodes.
    EXPECT_EQ(model::MemberPinI[row], e.pinI);
    EXPECT_EQ(model::MemberPinJ[row], e.pinJ);
    EXPECT_EQ(model::FrameMemberTable[row].RigidZoneNo, 0);
    EXPECT_EQ(model::FrameMemberTable[row].AxisMethod, 1);
    EXPECT_EQ(vb::Trim(model::FrameMemberTable[row].AxisP1Text), "4");
  }
  EXPECT_THAT(MemberLoadMembers(), ElementsAre(2));
  EXPECT_THAT(CmqMembers(), ElementsAre(2));
  EXPECT_TRUE(ModelInvariantsHold());
}

// The notice lists just what was lost, and a null message stands for a division with nothing to
// tell. The division goes through in each case.
TEST_F(MemberDivideTest, TheNoticeNamesWhatWentAndARigidZoneAloneIsNamedToo) {
  struct Case {
    const char* name;
    bool memberLoad, cmq, rigidZone;
    const char* message;  // null: nothing went, nothing told
  };
  for (const Case& c :
       {Case{"a rigid zone only", false, false, true,
             "分割した部材の剛域を削除しました。分割後の部材に入力し直して下さい。"},
        Case{"fixed-end terms only", false, true, false,
             "分割した部材のＣＭＱ荷重を削除しました。分割後の部材に入力し直して下さい。"},
        Case{"nothing along the span", false, false, false, nullptr}}) {
    SCOPED_TRACE(c.name);
    Build();
    if (c.memberLoad) MemberLoadAdd(1, 1);
    if (c.cmq) CmqLoadAdd(1, 1);
    if (c.rigidZone) model::FrameMemberTable[1].RigidZoneNo = 3;
    if (c.message) hooks.ExpectMsgBox(c.message, platform::vbOK);
    Divide(1, [](FrmMemberDivide& f) { f.Command3.UserClick(); });
    EXPECT_THAT(MemberNumbers(), ElementsAre(1, 2, 3));
    EXPECT_EQ(Member(1).RigidZoneNo, 0);
    hooks.VerifyAllConsumed();
  }
}

// Command4 divides as Command3 does but keeps the form loaded and starts the next pick. The kept
// ratios then apply to member 2, whose second length is 0.3 * 6 = 1.8.
TEST_F(MemberDivideTest, DivideAndPickAnotherKeepsTheRatiosForTheNextMember) {
  Divide(1, [](FrmMemberDivide& f) {
    Ratios(f, {"0.2", "0.3", "0.5"});
    f.Command4.UserClick();
  });
  EXPECT_TRUE(frmMemberDivideLoaded());
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementPick);
  EXPECT_EQ(view::MemberPickRequester, view::MemberPickBy::MemberDivide);
  // Written out in place of Divide, because the pick is already running and the menu must not
  // start another.
  model::ListAssign(model::SelectedElementList, {2});
  hooks.ExpectModalShow("frmMemberDivide", [](forms::Form& form) {
    auto& f = static_cast<FrmMemberDivide&>(form);
    EXPECT_EQ(f.txtMemberNo.Text(), "2");
    EXPECT_EQ(f.msgTable.TextMatrix(2, 1), "0.3");
    EXPECT_EQ(f.msgTable.TextMatrix(2, 2), "1.8");
    f.Command3.UserClick();
  });
  view::DecideMouseSelect();
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  // Member 1 starts at x = 0 and member 2 at 6, so a ratio of 0.2 puts nodes at 1.2 and 7.2, and
  // 0.2 + 0.3 puts the last one at 6 + 3 = 9.
  EXPECT_DOUBLE_EQ(X(5), 1.2);
  EXPECT_DOUBLE_EQ(X(7), 7.2);
  EXPECT_DOUBLE_EQ(X(8), 9);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(MemberDivideTest, ATrussIsRefusedAndFinishingThenDividesNothing) {
  // The refusal is shown on activation, before the user acts.
  hooks.ExpectMsgBox(DivideFrameOnlyMessage, platform::vbOK);
  Divide(model::TrussIdBase + 1, [](FrmMemberDivide& f) {
    // The dialog drops the truss from the selection and shows 0, which leaves Command3 no member
    // to divide.
    EXPECT_EQ(f.txtMemberNo.Text(), "0");
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    f.Command3.UserClick();
  });
  EXPECT_EQ(ModelHeader.NodeCount, 4);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 2);
  EXPECT_EQ(model::ModelModified, 0);
}

// Member 99999 raises the largest number in use, so three parts of member 1 would need 100000 and
// 100001. The range has to be checked before the first node is made, or the refusal would leave
// nodes behind.
TEST_F(MemberDivideTest, ADivisionPastTheNumberRangeIsRefusedBeforeAnyChange) {
  MemberAdd(99999, 1, 4);
  model::MaxMemberNoSet();
  hooks.ExpectMsgBox(model::NumberRangeMessage, platform::vbOK);
  Divide(1, [](FrmMemberDivide& f) {
    f.txtDivide.UserEdit("3");
    f.Command3.UserClick();
  });
  EXPECT_EQ(ModelHeader.NodeCount, 4);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 3);
  EXPECT_EQ(EndJ(1), 2);
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

// Fills the node dialog with a support, a temperature and a displacement first. Node 5 must take
// none of them, and the dialog must hold them again afterwards.
TEST_F(MemberDivideTest, NewNodesAreFreeWhateverTheNodeDialogLastHeldAndItGetsItsEntriesBack) {
  FrmNodeInf& node = frmNodeInf();
  for (int k = 0; k <= 2; ++k) node.cmbKyokai[k].SetText("拘束または強制変位");
  node.txtTmpNd.SetText("12");
  node.txtUX[2].SetText("0.5");
  Divide(1, [](FrmMemberDivide& f) { f.Command3.UserClick(); });
  const auto row = At(model::NodeIndexByNumber[5]);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(model::NodeBoundaryTable[row].BoundaryCode(k), 0);
  EXPECT_EQ(vb::Trim(model::NodeTemperatureText[row]), "0");
  // Box txtUX[2] goes with entry 3, so this is where the 0.5 would have landed.
  EXPECT_EQ(vb::Trim(model::NodeSupportValueTable[row].SupportValueText[3]), "0");
  EXPECT_EQ(ModelHeader.SupportNodeCount, 0);
  EXPECT_EQ(node.cmbKyokai[0].Text(), "拘束または強制変位");
  EXPECT_EQ(node.txtTmpNd.Text(), "12");
  EXPECT_EQ(node.txtUX[2].Text(), "0.5");
}

// ---------------------------------------------------------------- cell editor

TEST_F(MemberDivideTest, TheCellEditorOpensMovesWritesBackAndDrops) {
  model::ListAssign(model::SelectedElementList, {1});
  FrmMemberDivide& f = frmMemberDivide();
  f.Show(forms::vbModeless);
  f.txtDivide.UserEdit("3");
  forms::FlexGrid& g = f.msgTable;

  // Tab and Enter move right and wrap to the next row; the last cell stays.
  struct Move {
    int key, row, col, toRow, toCol;
  };
  // Key 9 is Tab and 13 is Enter. From row 1, column 2 the move wraps to row 2, column 1, passing
  // over the part number in column 0.
  for (const Move m : {Move{9, 1, 1, 1, 2}, Move{13, 1, 2, 2, 1}, Move{9, 2, 2, 3, 1}, Move{13, 3, 2, 3, 2}}) {
    // One number for the trace: Enter at row 3, column 2 reads 1300 + 30 + 2 = 1332.
    SCOPED_TRACE(m.key * 100 + m.row * 10 + m.col);
    g.UserMoveTo(m.row, m.col);
    int k = m.key;
    g.RaiseKeyPress(k);
    EXPECT_EQ(g.Row(), m.toRow);
    EXPECT_EQ(g.Col(), m.toCol);
    EXPECT_FALSE(f.txtEdit.Visible());
  }

  // Space, F2 and a double click open the editor on the cell's text, in a band
  // across the cell.
  const std::vector<std::function<void()>> openers = {[&g] {
                                                        int k = 32;
                                                        g.RaiseKeyPress(k);
                                                      },
                                                      [&g] {
                                                        int k = 113;
                                                        g.RaiseKeyDown(k, 0);
                                                      },
                                                      [&g] { g.DblClick(); }};
  for (std::size_t i = 0; i < openers.size(); ++i) {
    SCOPED_TRACE(i);
    g.UserMoveTo(2, 1);
    openers[i]();
    EXPECT_TRUE(f.txtEdit.Visible());
    EXPECT_EQ(f.txtEdit.Text(), "0.333333333333");
    EXPECT_EQ(f.txtEdit.SelStart(), 0);
    EXPECT_FLOAT_EQ(f.txtEdit.Left(), g.Left() + g.CellLeft());
    // The editor starts a tenth of the cell's height down and is six tenths high: in a cell 300
    // high, 30 below its top and 180 tall.
    EXPECT_FLOAT_EQ(f.txtEdit.Top(), g.Top() + g.CellTop() + 0.1f * g.CellHeight());
    EXPECT_FLOAT_EQ(f.txtEdit.Height(), 0.6f * g.CellHeight());
    EXPECT_FLOAT_EQ(f.txtEdit.Width(), g.CellWidth());
    // Esc drops the text.
    f.txtEdit.UserEdit("9");
    int esc = 27;
    f.txtEdit.RaiseKeyDown(esc, 0);
    EXPECT_FALSE(f.txtEdit.Visible());
    EXPECT_EQ(g.TextMatrix(2, 1), "0.333333333333");
  }

  // Any other character starts the text; Up and Down write back and move.
  g.UserMoveTo(2, 1);
  int seven = '7';
  g.RaiseKeyPress(seven);
  EXPECT_EQ(f.txtEdit.Text(), "7");
  // The caret stands behind the typed 7, so the next character follows it.
  EXPECT_EQ(f.txtEdit.SelStart(), 1);
  f.txtEdit.UserEdit("0.4");
  int up = 38;
  f.txtEdit.RaiseKeyDown(up, 0);
  // Up stores the text, recalculates the length as 0.4 * 6 = 2.4 and then moves up a row.
  EXPECT_EQ(g.TextMatrix(2, 1), "0.4");
  EXPECT_EQ(g.TextMatrix(2, 2), "2.4");
  EXPECT_EQ(g.Row(), 1);
  int space = 32;
  // Up stays put at the first part, since row 0 holds the headings; Down does the same at row 3,
  // the last.
  g.RaiseKeyPress(space);
  f.txtEdit.RaiseKeyDown(up, 0);
  EXPECT_EQ(g.Row(), 1);
  g.UserMoveTo(3, 1);
  g.RaiseKeyPress(space);
  int down = 40;
  f.txtEdit.RaiseKeyDown(down, 0);
  EXPECT_EQ(g.Row(), 3);

  // Tab writes back and moves on within the table; the focus goes no further.
  g.UserMoveTo(2, 1);
  int five = '5';
  g.RaiseKeyPress(five);
  f.txtEdit.UserEdit("0.5");
  int tab = 9;
  f.txtEdit.RaiseKeyDown(tab, 0);
  EXPECT_EQ(tab, 0);
  EXPECT_FALSE(f.txtEdit.Visible());
  EXPECT_EQ(g.TextMatrix(2, 1), "0.5");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);

  // Delete clears the block dragged from bottom right to top left, without
  // recalculating.
  g.UserMoveTo(3, 2);
  g.UserSelectTo(2, 1);
  int del = 46;
  g.RaiseKeyDown(del, 0);
  // Row 3 staying empty shows that nothing was recalculated, as a recalculation would give the
  // empty last row the remainder.
  for (int r = 2; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
  EXPECT_EQ(g.TextMatrix(1, 1), "0.333333333333");
  // The block shrinks to the cursor's cell afterwards.
  EXPECT_EQ(g.RowSel(), g.Row());
  EXPECT_EQ(g.ColSel(), g.Col());
  f.Hide();
}

}  // namespace
}  // namespace zelk::edit
