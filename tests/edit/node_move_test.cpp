// Moving nodes: a group by one of four rules, and one node to the
// intersection of two construction lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit/FrmNodeMove.h"
#include "edit/NodeMove.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/ReadStop.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;

using Point = std::array<double, 3>;

// Gives each test an empty model and no loaded forms, and fails a test at its end if a message box
// or dialog it scripted never appeared.
class NodeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(1);
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
  // Looks the row up by node number, so expectations hold whatever order the node tables are in.
  // The number must name an existing node, as nothing here checks it.
  static Point At(int32_t number) {
    const auto r = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(number)]);
    return {model::NodeX[r], model::NodeY[r], model::NodeZ[r]};
  }
  static void ExpectNear(const Point& got, const Point& want) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "coordinate " << i;
  }
  testing::ScriptedHooks hooks;
};

TEST_F(NodeMoveTest, GroupMoveRules) {
  // Nodes 1 and 2 matter only to the turns about a line. In the other cases they are bystanders,
  // and node 1 shows that unselected nodes stay put.
  struct Case {
    const char* name;
    Point line1, line2;  // nodes 1 and 2 (the line of a turn about a line)
    Point node;          // node 3, the one moved
    NodeMoveRequest request;
    Point expected;
  };
  using enum NodeMoveWay;
  // Starts from a default request, so a case states just the fields its way needs. A turn about a
  // point given no centre therefore turns about the origin.
  const auto way = [](NodeMoveWay w, const std::function<void(NodeMoveRequest&)>& set) {
    NodeMoveRequest r;
    r.way = w;
    set(r);
    return r;
  };
  // The signs and the order are what these numbers pin down. X then Y: (0, 1, 0) turned 90 about X
  // is (0, 0, 1), and 90 about Y then gives (1, 0, 0); with Y first it would end at (0, 0, 1). A
  // line's direction runs from node 1 to node 2, so reversing it reverses the turn, as the -X and
  // +X cases show. Second quadrant: a half turn is 2(p·u)u - p, here (1.6, -0.8, 0) - (1, 0, 0) =
  // (0.6, -0.8, 0).
  const Case cases[] = {
      {"translation", {0, 0, 0}, {9, 9, 9}, {1, 1, 1}, way(Shift, [](auto& r) { r.shift = {0.5, 0, -1}; }), {1.5, 1, 0}},
      {"absolute Y", {0, 0, 0}, {9, 9, 9}, {1, 2, 3}, way(Coordinate,
           [](auto& r) {
             r.axis = NodeMoveAxis::Y;
             r.coordinate = 3;
           }),
       {1, 3, 3}},
      {"about a point, X then Y", {0, 0, 0}, {9, 9, 9}, {0, 1, 0}, way(TurnAboutPoint, [](auto& r) { r.angles = {90, 90, 0}; }),
       {1, 0, 0}},
      {"about a point, Z", {0, 0, 0}, {9, 9, 9}, {1, 0, 0}, way(TurnAboutPoint, [](auto& r) { r.angles = {0, 0, 90}; }), {0, 1, 0}},
      {"about a line towards -X", {5, 0, 0}, {0, 0, 0}, {0, 1, 0}, way(TurnAboutLine, [](auto& r) { r.angle = 90; }), {0, 0, -1}},
      {"about a line towards +X", {0, 0, 0}, {5, 0, 0}, {0, 1, 0}, way(TurnAboutLine, [](auto& r) { r.angle = 90; }), {0, 0, 1}},
      {"about a line in the second quadrant", {0, 0, 0}, {-2, 1, 0}, {1, 0, 0}, way(TurnAboutLine, [](auto& r) { r.angle = 180; }),
       {0.6, -0.8, 0}},
      {"about a vertical line", {0, 0, 0}, {0, 0, 4}, {1, 0, 0}, way(TurnAboutLine, [](auto& r) { r.angle = 90; }), {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::DiscardAllForms();
    EditModelStart(1);
    NodeAdd(1, c.line1[0], c.line1[1], c.line1[2]);
    NodeAdd(2, c.line2[0], c.line2[1], c.line2[2]);
    NodeAdd(3, c.node[0], c.node[1], c.node[2]);
    // The line and the selection are filled in for every way, so the ways that do not turn about a
    // line must ignore lineStart and lineEnd.
    NodeMoveRequest request = c.request;
    request.lineStart = 1;
    request.lineEnd = 2;
    request.nodes = {3};
    EXPECT_TRUE(NodesMove(request));
    EXPECT_EQ(model::OperationCancelled, 0);
    ExpectNear(At(3), c.expected);
    for (double v : At(3)) {
      // The cosine of 90 degrees computes to about 6e-17 rather than 0, and such a remainder would
      // show up in the coordinate text. The comparison also accepts a negative zero.
      if (std::abs(v) < 1e-10) {
        EXPECT_EQ(v, 0.0);  // residues are exactly 0
      }
    }
    const auto r = static_cast<std::size_t>(model::NodeIndexByNumber[3]);
    // Each coordinate is held as a number and as text padded to 16 characters, and a move has to
    // keep the two in step.
    if (c.request.way != Coordinate) {
      EXPECT_EQ(model::NodeXText[r], vb::FixedWidth(model::SignificantFormat(model::NodeX[r]), 16));
    } else {
      EXPECT_EQ(vb::Trim(model::NodeXText[r]), "1");  // only the chosen coordinate is written
    }
    // This holds for the Coordinate case as well, because Y is the axis it sets.
    EXPECT_EQ(model::NodeYText[r], vb::FixedWidth(model::SignificantFormat(model::NodeY[r]), 16));
    ExpectNear(At(1), c.line1);  // not selected, not moved
  }
}

// Every number box of every way of moving takes its text as the coordinates
// it makes are read: a letter or a number past the range of a Double is
// refused with the focus on its box, and no move is asked for; full-width
// digits are the digits they show.
TEST_F(NodeMoveTest, EveryNumberBoxRefusesWhatNoCoordinateCouldHold) {
  // The tab selects the way of moving that is read, so each box is tried with its own tab in
  // front.
  const struct {
    int tab;
    const char* box;
  } boxes[] = {{0, "txtNodeXMove"},  {0, "txtNodeYMove"}, {0, "txtNodeZMove"}, {1, "txtNewCoordinate"},
               {2, "txtCenterX"},    {2, "txtCenterY"},   {2, "txtCenterZ"},   {2, "txtRotationX"},
               {2, "txtRotationY"}, {2, "txtRotationZ"}, {3, "txtRotation"}};
  // The second text ends in the letter O, not a zero. The third is well formed but beyond the
  // largest Double, about 1.8e308, so its message quotes the text.
  const struct {
    const char* text;
    std::string message;
  } typed[] = {{"abc", "入力数値中に数値でない文字が含まれています。修正して下さい。"},
               {"1O", "入力数値中に数値でない文字が含まれています。修正して下さい。"},
               {"1e999", "「1e999」" + std::string(model::NumberOutOfRangeTail)}};
  for (const auto& b : boxes)
    for (const auto& t : typed) {
      SCOPED_TRACE(std::string(b.box) + " " + t.text);
      forms::DiscardAllForms();
      EditModelStart(1);
      NodeAdd(3, 1, 2, 3);
      FrmNodeMoveGroup& f = frmNodeMoveGroup();
      f.SSTab1.SetTab(b.tab);
      auto* box = static_cast<forms::TextBox*>(f.FindControl(b.box));
      box->SetText(t.text);
      // A valid selection leaves the text in the box as the one reason to refuse.
      model::ListAssign(model::SelectedNodeList, {3});
      hooks.ExpectMsgBox(t.message, platform::vbOK);
      EXPECT_FALSE(NodeMoveRequestRead().has_value());
      hooks.VerifyAllConsumed();
      EXPECT_TRUE(box->HasFocus());
    }
  // Full-width digits: a shift of ０．５ in X.
  forms::DiscardAllForms();
  EditModelStart(1);
  NodeAdd(3, 1, 2, 3);
  FrmNodeMoveGroup& f = frmNodeMoveGroup();
  f.SSTab1.SetTab(0);
  f.txtNodeXMove.SetText("０．５");
  model::ListAssign(model::SelectedNodeList, {3});
  const std::optional<NodeMoveRequest> read = NodeMoveRequestRead();
  // Stops the test here on failure, since the lines below dereference the optional.
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->way, NodeMoveWay::Shift);
  // Exact comparison is fine because 0.5 has an exact binary form. The two untouched boxes read as
  // 0.
  EXPECT_EQ(read->shift, (std::array<double, 3>{0.5, 0, 0}));
  EXPECT_EQ(read->nodes, std::vector<int32_t>{3});
}

TEST_F(NodeMoveTest, ARotationLineWithoutTwoNodesIsRefused) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(3, 1, 1, 1);
  // In turn: the same node twice, a number with no node, zero, and a negative number. Node 1
  // exists, so the other end is what gets each pair refused.
  for (auto [start, end] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{0, 1}, std::pair{-1, 1}}) {
    SCOPED_TRACE(std::to_string(start) + "-" + std::to_string(end));
    hooks.ExpectMsgBox(MoveLineNodesMessage, platform::vbOK);
    NodeMoveRequest request;
    request.way = NodeMoveWay::TurnAboutLine;
    request.lineStart = start;
    request.lineEnd = end;
    request.angle = 90;
    request.nodes = {3};
    EXPECT_FALSE(NodesMove(request));
    EXPECT_EQ(model::OperationCancelled, 1);
    ExpectNear(At(3), {1, 1, 1});
  }
}

TEST_F(NodeMoveTest, MoveAndCloseThroughThePick) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 1, 0, 0);
  MemberAdd(1, 1, 2);
  model::ModelExtentSet();
  ViewStart(nullptr);
  model::ModelModified = 0;
  model::ListAssign(model::SelectedNodeList, {2});
  view::PickBegin(view::NodeRangeBy::NodeMove);
  // The script has to be in place before DecideMouseSelect, which shows the dialog modally and
  // runs these steps before it returns.
  hooks.ExpectModalShow("frmNodeMoveGroup", [](forms::Form& g) {
    auto& f = static_cast<FrmNodeMoveGroup&>(g);
    EXPECT_EQ(f.SSTab1.TabCaption(3), "線分まわり回転移動");
    f.txtNodeZMove.SetText("2");
    f.Command1.UserClick();
  });
  view::DecideMouseSelect();
  // Only the Z box was filled in, so node 2 goes from (1, 0, 0) to (1, 0, 2).
  ExpectNear(At(2), {1, 0, 2});
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
  EXPECT_FALSE(frmNodeMoveGroupLoaded());
  EXPECT_TRUE(ModelInvariantsHold());
}

class IntersectionTest : public NodeMoveTest {
 protected:
  // Line 1 from node 1 to node 2, line-2 fields and the node 9 moved.
  Point Move(Point p1, Point p2, std::vector<Point> line2, const char* f3, const char* f4) {
    // Restarting the model lets one test call this several times with the same node numbers.
    EditModelStart(1);
    NodeAdd(1, p1[0], p1[1], p1[2]);
    NodeAdd(2, p2[0], p2[1], p2[2]);
    for (std::size_t i = 0; i < line2.size(); ++i)
      NodeAdd(static_cast<int32_t>(3 + i), line2[i][0], line2[i][1], line2[i][2]);
    // Far from every expected crossing, so a node that was not moved is easy to tell from one that
    // was.
    NodeAdd(9, 100, 100, 100);
    model::ModelExtentSet();
    ViewStart(nullptr);
    FrmNodeMovePoint& f = frmNodeMovePoint();
    f.txtNode[0].SetText("9");
    f.txtNode[1].SetText("1");
    f.txtNode[2].SetText("2");
    f.txtNode[3].SetText(f3);
    f.txtNode[4].SetText(f4);
    f.Command4.UserClick();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.txtNode[i].Text(), "");
    EXPECT_TRUE(ModelInvariantsHold());
    return At(9);
  }
};

TEST_F(IntersectionTest, WorkedExamples) {
  ExpectNear(Move({0, 0, 0}, {10, 10, 10}, {{0, 10, 0}, {10, 0, 0}}, "3", "4"), {5, 5, 5});
  ExpectNear(Move({0, 0, 0}, {10, 0, 10}, {{-5, 3, 0}}, "3", "0"), {-5, 0, 5});
  ExpectNear(Move({0, 0, 0}, {10, 10, 0}, {{0, 0, 0}, {2, 7, 0}}, "0", "4"), {7, 7, 0});
  ExpectNear(Move({0, 0, 0}, {3, 4, 0}, {}, "-2", "0"), {1.2, 1.6, 0});
  ExpectNear(Move({0, 0, 0}, {3, 4, 0}, {}, "0", "-2"), {1.8, 2.4, 0});
  // Equal slopes: nothing moves.
  ExpectNear(Move({0, 0, 0}, {1, 1, 0}, {{0, 1, 0}, {1, 2, 0}}, "3", "4"), {100, 100, 100});
}

TEST_F(IntersectionTest, FieldsThatNameNoNodeAreRefusedBeforeAnyChange) {
  struct Case {
    const char* name;
    std::array<const char*, 5> fields;
    const char* message;
  };
  // Each case spoils one thing and keeps the other fields valid, so the message can be put down to
  // that fault.
  for (const Case& c : {Case{"empty line node", {"9", "", "2", "3", "4"}, MoveNodeFieldsMessage},
                        Case{"not a number", {"9", "1", "x", "3", "4"}, MoveNodeFieldsMessage},
                        Case{"missing node", {"9", "1", "2", "77", "4"}, MoveNodeFieldsMessage},
                        Case{"past the range", {"9", "1", "200000", "3", "4"}, MoveNodeFieldsMessage},
                        Case{"node to move missing", {"8", "1", "2", "3", "4"}, MoveNodeFieldsMessage},
                        Case{"line 1 without length", {"9", "1", "1", "3", "4"}, MoveLineLengthMessage}}) {
    SCOPED_TRACE(c.name);
    forms::DiscardAllForms();
    EditModelStart(1);
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 10, 10, 10);
    NodeAdd(3, 0, 10, 0);
    NodeAdd(4, 10, 0, 0);
    NodeAdd(9, 100, 100, 100);
    model::ModelModified = 0;
    FrmNodeMovePoint& f = frmNodeMovePoint();
    for (int i = 0; i < 5; ++i) f.txtNode[i].SetText(c.fields[static_cast<std::size_t>(i)]);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    f.Command4.UserClick();
    hooks.VerifyAllConsumed();
    EXPECT_EQ(model::ModelModified, 0);
    ExpectNear(At(9), {100, 100, 100});
    EXPECT_EQ(f.txtNode[0].Text(), c.fields[0]);  // kept for correcting
  }
}

}  // namespace
}  // namespace zelk::edit
