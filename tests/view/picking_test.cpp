// Picks in the view: nodes and elements by a click, the elements a dialog adds
// by clicking their nodes, the selection window, the selection routines and
// the find command, on the two-storey fixture frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelLookups.h"
#include "view/draw/DrawDevice.h"
#include "model/NodeTables.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/MouseModes.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/WindowSelect.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
using draw::CallKind;
using testsupport::Entries;
using testsupport::SetList;
using Ints = std::vector<int32_t>;

// Model tables and lists are indexed by signed row numbers; the cast only silences the sign
// change, so a negative row would turn into a huge index rather than an error.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
// These are the codes under which the fixture's truss and wall stand in the element selection
// lists. They differ from the numbers the dialogs and the find command use: searching for wall
// number 71 leaves 36001 in the list.
constexpr int32_t Truss = 18001, Wall = 36001;

// The dialogs a pick goes back to, shown in place of the program's.
struct DialogStandIn : forms::Form {
  explicit DialogStandIn(std::string name) : forms::Form(std::move(name)) {}
};

// Every answer a pick handed to one dialog, in order.
struct Answers {
  // Each call adds one entry here, and one whole list to `nodes`, so a test can tell one answer
  // with two nodes from two answers with one node each.
  Ints picked;
  std::vector<Ints> nodes;
  Ints added;
};
// SetUp and TearDown both walk this table, so each answer that is replaced is also put back. A new
// recipient has to be added here or its picks go to the program's own handler.
constexpr PickAnswerTo kAnswerTo[] = {PickAnswerTo::NodeInfo, PickAnswerTo::MemberInfo, PickAnswerTo::TrussInfo,
                                      PickAnswerTo::WallInfo, PickAnswerTo::FloorLoadInfo};

// Fixture for picks without a mouse or dialogs. A test places a click by writing the global drag
// positions, calls the pick routine that reads them, and then checks the selection lists, the
// recorded answers and the calls logged by the canvas. Almost all of this state is global, so it
// is cleared before and after each test.
class Picking : public ::testing::Test {
 protected:
  void SetUp() override {
    // The isolated node goes in before the view starts, so that the view starts on a model that
    // already holds it.
    testsupport::FrameFixtureBuild();
    testsupport::NodeAdd(25, 3, 6, 3.5);  // isolated, above the ground
    testsupport::ViewStart(&canvas);
    for (auto* d : {&member, &truss, &wall, &node, &plane}) {
      // The loop pointer is captured by value, since a reference to it would dangle after this
      // turn. The dialogs themselves are members and stay alive until TearDown withdraws the
      // registration.
      PickDialogRegister(d->Name(), [d]() -> forms::Form& { return *d; });
    }
    for (PickAnswerTo to : kAnswerTo) {
      // The old answer must be saved before the new one is registered; the other way round,
      // TearDown would restore the recorder with its dead references.
      kept[to] = PickAnswerOf(to);
      // A map keeps its elements in place when others are inserted, so the references held by the
      // three callbacks stay valid while the loop goes on. Erasing an entry during a test would
      // break them.
      Answers& a = answers[to];
      PickAnswerRegister(to, {[&a](int32_t n) { a.picked.push_back(n); },
                              [&a](const std::vector<int32_t>& nodes) { a.nodes.push_back(nodes); },
                              [&a](int32_t next) { a.added.push_back(next); }});
    }
    ClearPickState();
  }
  void TearDown() override {
    for (auto* d : {&member, &truss, &wall, &node, &plane}) PickDialogRegister(d->Name(), {});
    for (PickAnswerTo to : kAnswerTo) PickAnswerRegister(to, kept[to]);
    // The hooks a test installed may hold its locals, which are gone by now:
    // the closing pick end must not call them.
    PickEntryPoints = {};
    // The pick end below reports to these two hooks as well, so they have to be dropped before it
    // runs.
    ViewWindow = {};
    WorkLabelShowStatus = nullptr;
    ClearPickState();
    // The canvas is a member of this fixture, so the global pointer must not outlive it. It is
    // cleared last, after the closing pick end.
    Canvas = nullptr;
  }
  // Also called between the cases of a table, where a selection left over would turn an added node
  // into a removed one. The lists are emptied after the pick end, so whatever that leaves in them
  // is gone too.
  static void ClearPickState() {
    PickEnd();
    SetList(model::SelectedNodeList, {});
    SetList(model::SelectedElementList, {});
    SetList(model::PreviousNodeSelection, {});
    SetList(model::PreviousElementSelection, {});
  }
  // Maps a projected coordinate to the canvas: take off the minimum, scale, add the margin. With
  // minimum -2, scale 10 and margin 5, a projected 1 lands at (1 + 2) * 10 + 5 = 35.
  static double CanvasX(double px) { return (px - ProjectedMinX) * ViewScaleX + ViewMarginX; }
  static double CanvasY(double py) { return (py - ProjectedMinY) * ViewScaleY + ViewMarginY; }
  // Takes the node number a user sees. The projected positions are stored by table row, so the
  // number goes through the index first.
  static double NodePx(int32_t number) { return NodeScreenX[At(model::NodeIndexByNumber[At(number)])]; }
  static double NodePy(int32_t number) { return NodeScreenY[At(model::NodeIndexByNumber[At(number)])]; }
  // A click at a projected point.
  static void ClickProjectedAt(double px, double py) {
    // Start and end are the same point, which makes the drag a click. The positions are floats, so
    // a click can be off from the projected double by a rounding error.
    DragStartX = DragEndX = static_cast<float>(CanvasX(px));
    DragStartY = DragEndY = static_cast<float>(CanvasY(py));
  }
  // Canvas units equal projected units and every projected node position is
  // a whole number, so a window drawn exactly through nodes holds them
  // whatever the rounding of the drag positions.
  static void ExactMapping() {
    ViewScaleX = ViewScaleY = 1;
    ProjectedMinX = ProjectedMinY = 0;
    ViewMarginX = ViewMarginY = 0;
    // A projected 1.2346 becomes 1235, and whole numbers of this size survive the cast to float
    // unchanged. The positions are altered in place: a second call multiplies them by 1000 again,
    // which still leaves whole numbers.
    for (auto* v : {&NodeScreenX, &NodeScreenY})
      for (double& p : *v) p = std::round(p * 1000);
  }
  static void ClickNode(int32_t number) { ClickProjectedAt(NodePx(number), NodePy(number)); }
  static void PickNode(int32_t number) {
    ClickNode(number);
    NodePick();
  }
  // A click on the middle of the segment between two nodes.
  static void PickBetween(int32_t a, int32_t b) {
    // The two nodes only fix a point and need not be the ends of one member: the middle between
    // nodes 3 and 8 is a point on the wall's centre line.
    ClickProjectedAt((NodePx(a) + NodePx(b)) / 2, (NodePy(a) + NodePy(b)) / 2);
    ElementPick();
  }
  // Colours of the node-number texts drawn for `number`, in order.
  std::vector<draw::Colour> NumberColours(int32_t number) const {
    std::vector<draw::Colour> out;
    // The whole text is compared, with its leading blank, so " 5" does not match the label " 25".
    // An empty result means the number was not drawn since the log was last cleared.
    for (const auto& c : canvas.Calls())
      if (c.kind == CallKind::Text && c.text == " " + std::to_string(number)) out.push_back(c.colour);
    return out;
  }
  std::vector<const draw::DrawCall*> BandLines() const {
    // The pointers lead into the canvas's own log, so use them before anything more is drawn or
    // the log is cleared.
    std::vector<const draw::DrawCall*> out;
    for (const auto& c : canvas.Calls())
      if (c.kind == CallKind::Line && c.pen.colour == RubberBandGreen) out.push_back(&c);
    return out;
  }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
  DialogStandIn member{"frmMemberInf"}, truss{"frmTRUSSInf"}, wall{"frmWallElementInf"}, node{"frmNodeInf"},
      plane{"frmPlaneLoadInf"};
  std::map<PickAnswerTo, Answers> answers;
  std::map<PickAnswerTo, PickAnswer> kept;
};

TEST_F(Picking, NodeClicksToggleTheSelectionByMode) {
  struct Case {
    const char* what;
    Mouse mode;
    int32_t showIsolated;
    Ints clicks;
    Ints selected;
  } cases[] = {
      {"range adds in pick order", Mouse::NodeRange, 0, {5, 9, 2}, {5, 9, 2}},
      {"range: second click removes", Mouse::NodeRange, 0, {5, 9, 5}, {9}},
      {"one node: moves the single node", Mouse::NodePick, 0, {5, 9}, {9}},
      {"one node: same node again empties", Mouse::NodePick, 0, {5, 5}, {}},
      {"hidden isolated node is not picked", Mouse::NodeRange, 0, {Ids::IsolatedNode}, {}},
      {"shown isolated node is picked", Mouse::NodeRange, 1, {Ids::IsolatedNode}, {Ids::IsolatedNode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the second case 5 and 9 are added and the third click takes 5 out, leaving 9. Such a
    // result only holds from an empty selection, hence the clearing for each case.
    ClearPickState();
    testsupport::MouseModeEnter(c.mode);
    PickRequesterMark(NodeRangeBy::NodeDelete);
    DisplayItems.ShowIsolatedNodes = static_cast<int16_t>(c.showIsolated);
    for (int32_t n : c.clicks) PickNode(n);
    EXPECT_EQ(Entries(model::SelectedNodeList), c.selected);
  }
}

TEST_F(Picking, NodeClickBeyondTheToleranceOrBeforeDrawingChangesNothing) {
  PickBegin(NodeRangeBy::None);
  // The offset is in projected units, the same as the tolerance: one per cent beyond it misses,
  // and 0.999 of it further down hits.
  ClickProjectedAt(NodePx(5) + PickTolerance * 1.01, NodePy(5));
  canvas.ClearLog();
  NodePick();
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{});
  ClickProjectedAt(NodePx(5) + PickTolerance * 0.999, NodePy(5));
  NodePick();
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{5}) << "a distance equal to the tolerance hits";
  const double kept = ViewScaleX;
  // A zero scale stands for a view that has not been drawn: a click cannot be turned back into a
  // projected point then, so the pick has to leave the selection as it is. The scale is restored
  // before the check.
  ViewScaleX = 0;
  PickNode(9);
  ViewScaleX = kept;
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{5});
}

TEST_F(Picking, EqualDistancePicksTheNodeListedFirst) {
  PickBegin(NodeRangeBy::None);
  ExactMapping();
  // With such a tolerance both nodes are within reach, so only the distance and the order in the
  // list can decide. Running both orders shows that the lower node number has no advantage.
  PickTolerance = 1e9;
  const int32_t r5 = model::NodeIndexByNumber[5], r6 = model::NodeIndexByNumber[6];
  for (auto [first, second, picked] : {std::tuple{r5, r6, 5}, std::tuple{r6, r5, 6}}) {
    SCOPED_TRACE(picked);
    SetList(model::SelectedNodeList, {});
    // Slot 1 of the displayed node list is not a node; the rows start at slot 2. The leading 0
    // holds that place, and slots 0 and 1 are then both set to 3, the slot of the last row.
    SetList(model::DisplayedNodeList, {0, first, second});
    model::DisplayedNodeList[0] = 3;
    model::DisplayedNodeList[1] = 3;
    ClickProjectedAt((NodePx(5) + NodePx(6)) / 2, (NodePy(5) + NodePy(6)) / 2);
    NodePick();
    EXPECT_EQ(Entries(model::SelectedNodeList), Ints{picked});
  }
}

TEST_F(Picking, NodeInfoPickWritesTheNodeDialogAndRecoloursTheOldNode) {
  PickBegin(NodePickBy::NodeInfo);
  PickNode(5);
  EXPECT_EQ(answers[PickAnswerTo::NodeInfo].picked, Ints{5});
  // Clearing the log here leaves only the colours of the second pick: node 5 is written once in
  // the normal colour and node 9 once in red.
  canvas.ClearLog();
  PickNode(9);
  EXPECT_EQ(answers[PickAnswerTo::NodeInfo].picked, (Ints{5, 9}));
  EXPECT_EQ(NumberColours(5), std::vector<draw::Colour>{ItemColour(StyleItem::Foreground)});
  EXPECT_EQ(NumberColours(9), std::vector<draw::Colour>{PickRed});
}

TEST_F(Picking, MemberByTwoNodeClicks) {
  int adds = 0;
  PickEntryPoints.MemberAddCheck = [&] {
    ++adds;
    // The dialog has the ends, I the smaller number, before it adds.
    EXPECT_EQ(answers[PickAnswerTo::MemberInfo].nodes, (std::vector<Ints>{{12, 25}}));
    // This hook plays the part of a successful add: the highest number becomes 40, so the dialog
    // is offered 41 next, and a zero cancel flag reports that the member was accepted.
    model::MaxMemberNumber = 40;
    model::OperationCancelled = 0;
  };
  PickBegin(PointPickBy::MemberInfo);
  // Node 25 has no element, and an isolated node can be picked only while such nodes are shown.
  DisplayItems.ShowIsolatedNodes = 1;
  canvas.ClearLog();
  PickNode(25);
  ASSERT_EQ(BandLines().size(), 1u) << "the band shows from the first node";
  EXPECT_EQ(BandLines()[0]->pen.style, draw::StyleDot);
  EXPECT_EQ(canvas.DrawMode(), draw::ModeCopyPen);
  EXPECT_EQ(NumberColours(25), std::vector<draw::Colour>{PointPickBlue});
  PickNode(12);
  EXPECT_EQ(adds, 1);
  const auto bands = BandLines();
  // The log was not cleared between the clicks, so it holds the band from the first click and its
  // repeat from the second. Both start at the same anchor, as the repeat has to cover the first
  // line to remove it.
  ASSERT_EQ(bands.size(), 2u) << "drawn again from the anchor: erased";
  EXPECT_EQ(bands[0]->points[0], bands[1]->points[0]);
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{});
  // The pair was clicked as 25, 12 but is kept with the smaller number first, and it moves to the
  // previous selection once the member has been added.
  EXPECT_EQ(Entries(model::PreviousNodeSelection), (Ints{12, 25}));
  EXPECT_EQ(answers[PickAnswerTo::MemberInfo].added, Ints{41});
}

TEST_F(Picking, RefusedMemberKeepsBothNodesPicked) {
  // A set cancel flag is the only sign of refusal that the pick gets back from the hook.
  PickEntryPoints.MemberAddCheck = [] { model::OperationCancelled = 1; };
  bool drawn = false;
  PickEntryPoints.NewMemberDraw = [&] { drawn = true; };
  PickBegin(PointPickBy::MemberInfo);
  PickNode(9);
  canvas.ClearLog();
  PickNode(5);
  EXPECT_FALSE(drawn);
  // The clicks were 9 and then 5. The two are put in ascending order before the add is tried, so
  // the order stays changed even after a refusal.
  EXPECT_EQ(Entries(model::SelectedNodeList), (Ints{5, 9}));
  EXPECT_TRUE(answers[PickAnswerTo::MemberInfo].added.empty()) << "no next number offered";
  EXPECT_TRUE(NumberColours(9).empty()) << "no return to the normal colour";
}

TEST_F(Picking, FirstNodeClickedAgainIsDroppedWithoutAnAdd) {
  int adds = 0;
  PickEntryPoints.MemberAddCheck = [&] { ++adds; };
  PickBegin(PointPickBy::MemberInfo);
  PickNode(9);
  // The second click removes the node again, so there are never two different nodes to join.
  PickNode(9);
  EXPECT_EQ(adds, 0);
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{});
}

TEST_F(Picking, CornerPicksCompleteWallsAndFloorLoads) {
  struct Case {
    const char* what;
    CornerPickBy requester;
    Ints clicks;
    bool refused;
    Ints left;
  } cases[] = {
      {"wall", CornerPickBy::WallInfo, {1, 2, 6, 5}, false, {}},
      {"refused wall", CornerPickBy::WallInfo, {1, 2, 6, 5}, true, {1, 2, 6, 5}},
      {"four-corner floor load", CornerPickBy::FloorLoadFourNodes, {5, 6, 8, 7}, false, {}},
      {"three-corner floor load", CornerPickBy::FloorLoadThreeNodes, {5, 6, 8}, false, {}},
      {"refused floor load keeps its corners", CornerPickBy::FloorLoadThreeNodes, {5, 6, 8}, true, {5, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPickState();
    // The recorders are emptied by assignment and not by clearing the map, because the registered
    // callbacks hold references to these very objects.
    for (auto& entry : answers) entry.second = Answers{};
    int calls = 0;
    const auto outcome = [&] {
      ++calls;
      model::OperationCancelled = c.refused ? 1 : 0;
    };
    // Both kinds of add share one outcome, so the call count also shows that the add comes exactly
    // once, at the last corner: the fourth click for a wall, the third for a three-corner floor
    // load.
    PickEntryPoints.WallAdd = outcome;
    PickEntryPoints.PlaneLoadAdd = outcome;
    model::MaxWallNumber = 70;
    model::MaxPlaneLoadNumber = 3;
    PickBegin(c.requester);
    for (int32_t n : c.clicks) PickNode(n);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Entries(model::SelectedNodeList), c.left);
    // The corners in the order clicked, then the next number unless refused.
    const bool isWall = c.requester == CornerPickBy::WallInfo;
    const Answers& a = answers[isWall ? PickAnswerTo::WallInfo : PickAnswerTo::FloorLoadInfo];
    // Unlike the ends of a member, the corners are not sorted: 1, 2, 6, 5 is handed over just as
    // it was clicked.
    EXPECT_EQ(a.nodes, std::vector<Ints>{c.clicks});
    EXPECT_EQ(a.added, c.refused ? Ints{} : Ints{isWall ? 71 : 4});
    EXPECT_TRUE(answers[isWall ? PickAnswerTo::FloorLoadInfo : PickAnswerTo::WallInfo].nodes.empty());
  }
}

TEST_F(Picking, SelectAllIsolatedClearAndRestoreNodes) {
  DisplayedNodesSelectAll();
  // One is taken off because slot 1 of the displayed list holds no node.
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), model::DisplayedNodeList[0] - 1);
  IsolatedNodesSelect();
  EXPECT_EQ(Entries(model::SelectedNodeList), (Ints{Ids::IsolatedNode, 25}));
  NodeSelectionClear();
  // The second call meets an empty selection. If it saved that as well, the restore below would
  // have nothing to bring back.
  NodeSelectionClear();
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{});
  EXPECT_EQ(Entries(model::PreviousNodeSelection), (Ints{Ids::IsolatedNode, 25}))
      << "clearing an empty selection keeps the previous one";
  NodeSelectionRestore();
  EXPECT_EQ(Entries(model::SelectedNodeList), (Ints{Ids::IsolatedNode, 25}));
  EXPECT_EQ(DisplayRangeMode, RangeCurrentWindow);

  SetList(model::PreviousNodeSelection, {});
  SetList(model::SelectedNodeList, {5});
  canvas.ClearLog();
  NodeSelectionRestore();
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{5});
  EXPECT_TRUE(canvas.Calls().empty()) << "nothing to restore: no redraw";

  SetList(model::DisplayedNodeList, {});
  // Both leading slots are now 0, and the count less one would give -1 without a guard.
  model::DisplayedNodeList[1] = 0;
  DisplayedNodesSelectAll();
  EXPECT_EQ(model::SelectedNodeList[0], 0) << "an empty model gives no negative count";
}

TEST_F(Picking, ElementHitsStayWithinTheSegment) {
  PickBegin(MemberRangeBy::MemberDelete);
  // With the beam alone on display, other members that meet at node 6 cannot be hit in its place.
  SetList(model::DisplayedElementList, {Ids::Beam});
  // Just beyond node 6 along the beam, well within the tolerance of its line.
  const double dx = NodePx(6) - NodePx(5), dy = NodePy(6) - NodePy(5);
  const double len = std::hypot(dx, dy);
  // The step is a fraction of the beam's length that moves the click by a quarter of the
  // tolerance. For a length of 8 and a tolerance of 2 it is 0.0625, which is 0.5 along the beam.
  const double step = PickTolerance / 4 / len;
  ClickProjectedAt(NodePx(6) + dx * step, NodePy(6) + dy * step);
  ElementPick();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{});
  ClickProjectedAt(NodePx(6) - dx * step, NodePy(6) - dy * step);
  ElementPick();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{Ids::Beam});
}

TEST_F(Picking, ElementPicksByMode) {
  struct Case {
    const char* what;
    Mouse mode;
    MemberRangeBy requester;
    // The clicks name nodes while the expected list names members: {9, 5} hits member 5, {7, 11}
    // member 7 and {5, 6} beam 9. In the first join case, member 5 is therefore taken and dropped
    // before 7 and 9 are kept.
    std::vector<std::pair<int32_t, int32_t>> clicks;  // the middle of the segment between two nodes
    Ints selected;
  } cases[] = {
      {"wall on its centre line", Mouse::ElementRange, MemberRangeBy::MemberDelete, {{3, 8}}, {Wall}},
      {"join: 5, 5, 7, 9 keeps 7, 9", Mouse::MemberJoin, MemberRangeBy::None, {{9, 5}, {9, 5}, {7, 11}, {5, 6}}, {7, 9}},
      {"join: a third member changes nothing", Mouse::MemberJoin, MemberRangeBy::None, {{7, 11}, {5, 6}, {1, 5}}, {7, 9}},
      {"join takes no truss", Mouse::MemberJoin, MemberRangeBy::None, {{1, 6}}, {}},
      {"range for the section dialog takes no wall", Mouse::ElementRange, MemberRangeBy::Section, {{3, 8}, {5, 6}}, {Ids::Beam}},
      {"one element", Mouse::ElementPick, MemberRangeBy::MemberDelete, {{5, 6}, {1, 6}}, {Truss}},
      {"one element: same again empties", Mouse::ElementPick, MemberRangeBy::MemberDelete, {{5, 6}, {5, 6}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPickState();
    testsupport::MouseModeEnter(c.mode);
    PickRequesterMark(c.requester);
    for (auto [a, b] : c.clicks) PickBetween(a, b);
    EXPECT_EQ(Entries(model::SelectedElementList), c.selected);
  }
}

TEST_F(Picking, HiddenClassCannotBePicked) {
  PickBegin(MemberRangeBy::MemberDelete);
  DiagramClassShown[1] = 0;  // beams (section class 2 is shown, class 1 columns hidden)
  int32_t kind = 0, a = 0, b = 0;
  // The class to hide is read from the column itself, so the test does not depend on which class
  // the fixture gives its columns.
  model::ElementSectionKind(Ids::Column, kind, a, b);
  DiagramClassShown[At(kind)] = 0;
  PickBetween(1, 5);
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{});
}

TEST_F(Picking, ElementInfoPickHandsTheNumberToTheAskingDialogAndRecoloursThePrevious) {
  // No dialog is named as the asker, so the kind of element hit decides who gets the answer. It is
  // the element's own number that is handed over, not its code in the selection list.
  PickBegin(MemberPickBy::None);
  PickBetween(1, 6);
  EXPECT_EQ(answers[PickAnswerTo::TrussInfo].picked, Ints{Ids::TrussNo});
  canvas.ClearLog();
  PickBetween(3, 8);
  EXPECT_EQ(answers[PickAnswerTo::WallInfo].picked, Ints{Ids::WallNo});
  // The truss went back to its normal colour before the wall turned red.
  const auto& calls = canvas.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls.front().pen.colour, PickRed);
  EXPECT_EQ(calls.back().pen.colour, PickRed);
  PickBetween(5, 6);
  EXPECT_EQ(answers[PickAnswerTo::MemberInfo].picked, Ints{Ids::Beam});
}

TEST_F(Picking, ReferenceMemberOfTheAttributeCopyIsYellow) {
  PickBegin(MemberRangeBy::MemberPropertyCopy);
  canvas.ClearLog();
  // The first member picked is the one to copy from and is drawn yellow; the ones after it are
  // targets and turn red as usual.
  PickBetween(5, 6);
  ASSERT_FALSE(canvas.Of(CallKind::Line).empty());
  EXPECT_EQ(canvas.Of(CallKind::Line).front().pen.colour, draw::RGB(255, 255, 0));
  canvas.ClearLog();
  PickBetween(7, 8);
  EXPECT_EQ(canvas.Of(CallKind::Line).front().pen.colour, PickRed);
}

TEST_F(Picking, WindowSelectsTheSameDrawnEitherWayEdgesIncluded) {
  // A window from node 5 to node 12: every node and element whose ends lie
  // inside, taken exactly at the nodes' own coordinates.
  const auto window = [](int32_t a, int32_t b, bool reversed) {
    const double x1 = std::min(NodePx(a), NodePx(b)), x2 = std::max(NodePx(a), NodePx(b));
    const double y1 = std::min(NodePy(a), NodePy(b)), y2 = std::max(NodePy(a), NodePy(b));
    // The forward drag runs from (x1, y2) to (x2, y1), the reversed one from (x2, y1) to (x1, y2).
    // Both span the same rectangle, with start and end exchanged.
    DragStartX = static_cast<float>(CanvasX(reversed ? x2 : x1));
    DragStartY = static_cast<float>(CanvasY(reversed ? y1 : y2));
    DragEndX = static_cast<float>(CanvasX(reversed ? x1 : x2));
    DragEndY = static_cast<float>(CanvasY(reversed ? y2 : y1));
  };
  struct Case {
    const char* what;
    NodeRangeBy nodeRequester;
    MemberRangeBy memberRequester;
  } cases[] = {{"nodes", NodeRangeBy::NodeDelete, MemberRangeBy::None},
               {"elements", NodeRangeBy::None, MemberRangeBy::MemberDelete}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Ints> results;
    ExactMapping();
    for (bool reversed : {false, true}) {
      ClearPickState();
      if (c.nodeRequester != NodeRangeBy::None) PickBegin(c.nodeRequester);
      if (c.memberRequester != MemberRangeBy::None) PickBegin(c.memberRequester);
      window(1, 12, reversed);
      WindowSelect();
      results.push_back(c.nodeRequester != NodeRangeBy::None ? Entries(model::SelectedNodeList) : Entries(model::SelectedElementList));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_FALSE(results[0].empty());
  }
  // A window exactly around one storey's beam 5-6 holds it (both ends on
  // the edge); a second window adds nothing twice.
  ClearPickState();
  PickBegin(MemberRangeBy::MemberDelete);
  // The truss is selected beforehand and must keep its place, while the beam is appended once
  // although the window is applied twice.
  SetList(model::SelectedElementList, {Truss});
  window(5, 6, false);
  WindowSelect();
  WindowSelect();
  EXPECT_EQ(Entries(model::SelectedElementList), (Ints{Truss, Ids::Beam}));
  ClearPickState();
  PickBegin(NodeRangeBy::NodeDelete);
  SetList(model::SelectedNodeList, {6});
  window(5, 6, true);
  WindowSelect();
  const Ints nodes = Entries(model::SelectedNodeList);
  // Only a lower bound, because other nodes may also project into the rectangle; the order of the
  // first two is what counts.
  ASSERT_GE(nodes.size(), 2u);
  EXPECT_EQ(nodes[0], 6) << "already selected: stays once, in its place";
  EXPECT_EQ(nodes[1], 5);
  EXPECT_EQ(std::count(nodes.begin(), nodes.end(), 6), 1);
}

TEST_F(Picking, WallByCornersOneAndFourAndDeselectSparesIsolatedNodes) {
  const auto around = [](int32_t a, int32_t b) {
    DragStartX = static_cast<float>(CanvasX(std::min(NodePx(a), NodePx(b))));
    DragEndX = static_cast<float>(CanvasX(std::max(NodePx(a), NodePx(b))));
    DragStartY = static_cast<float>(CanvasY(std::min(NodePy(a), NodePy(b))));
    DragEndY = static_cast<float>(CanvasY(std::max(NodePy(a), NodePy(b))));
  };
  ExactMapping();
  PickBegin(MemberRangeBy::MemberDelete);
  // Member 3 is on display as well and must stay out: the window holds the wall by its corners but
  // not the whole of that member.
  SetList(model::DisplayedElementList, {Wall, 3});
  around(3, 8);
  WindowSelect();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{Wall});
  WindowDeselect();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{});

  ClearPickState();
  PickBegin(NodeRangeBy::NodeDelete);
  DisplayItems.ShowIsolatedNodes = 1;
  // Nodes 3 and 4 lie in the window and go. Node 9 lies outside and stays, and the isolated node
  // stays although it is inside and shown.
  SetList(model::SelectedNodeList, {Ids::IsolatedNode, 3, 4, 9});
  around(1, 8);  // the ground and first storey: isolated node 20 lies inside
  WindowDeselect();
  EXPECT_EQ(Entries(model::SelectedNodeList), (Ints{Ids::IsolatedNode, 9}));
}

TEST_F(Picking, FloorLoadWindowKeepsToTheCurrentDefinition) {
  testsupport::EditModelStart(2);
  testsupport::FrameFixtureBuild();
  const int32_t own = testsupport::PlaneLoadAdd(1, 1, {5, 6, 8, 7});
  const int32_t other = testsupport::PlaneLoadAdd(1, 2, {5, 6, 8, 7});
  model::PlaneLoadTable[At(other)].LoadDef = 2;
  // The model has been built anew since SetUp, so the view has to be started on it again before
  // any node position is read.
  testsupport::ViewStart(&canvas);
  loads::CurrentLoadDefinition = 1;
  // Both loads rest on the same four nodes, so the window holds either of them and only the load
  // definition can tell them apart.
  SetList(model::PlaneLoadList, {own, other});
  PickBegin(MemberRangeBy::FloorLoadModify);
  // The window reaches one projected unit past the corner nodes, so float rounding at its edges
  // cannot decide the result.
  DragStartX = static_cast<float>(CanvasX(std::min(NodePx(5), NodePx(8)) - 1));
  DragEndX = static_cast<float>(CanvasX(std::max(NodePx(5), NodePx(8)) + 1));
  DragStartY = static_cast<float>(CanvasY(std::min(NodePy(5), NodePy(8)) - 1));
  DragEndY = static_cast<float>(CanvasY(std::max(NodePy(5), NodePy(8)) + 1));
  WindowSelect();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{own});
  SetList(model::SelectedElementList, {own, other});
  WindowDeselect();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{other});
}

TEST_F(Picking, ElementSelectionRoutines) {
  DisplayedSelectAll();
  const Ints all = Entries(model::SelectedElementList);
  // The two beyond the frame's members are the truss and the wall.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(Ids::FrameCount + 2));
  SelectionClear();
  SelectionClear();
  EXPECT_EQ(Entries(model::PreviousElementSelection), all);
  SelectionRestore();
  EXPECT_EQ(Entries(model::SelectedElementList), all);
  SetList(model::PreviousElementSelection, {});
  // This differs from the nodes, where restoring from an empty previous list leaves the current
  // selection alone.
  SelectionRestore();
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{}) << "an empty previous list empties the selection";
}

TEST_F(Picking, FindCommand) {
  struct Case {
    const char* what;
    int32_t kind;
    const char* text;
    Ints found;
  } cases[] = {
      {"section symbol C1", 3, " C1 ", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"truss symbol", 3, "T1", {Truss}},
      {"member number", 0, "9", {Ids::Beam}},
      {"wall number", 2, "71", {Wall}},
      {"no match", 0, "999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetList(model::SelectedElementList, {});
    canvas.ClearLog();
    // The kind says what the text is matched with: 0 a member number, 2 a wall number, 3 a section
    // symbol and, further down, 5 a node number. Blanks around the symbol do not matter, and a
    // search without a match draws nothing.
    MemberShowByCondition(c.kind, c.text);
    EXPECT_EQ(Entries(model::SelectedElementList), c.found);
    if (c.found.empty()) {
      EXPECT_TRUE(canvas.Calls().empty());
    }
  }
  SetList(model::SelectedNodeList, {5});
  MemberShowByCondition(5, "12");
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{12});
}

TEST_F(Picking, FindByWallNumberStopsAtTheFirst) {
  // A symbol search collects all its matches, eight for C1, but a wall number ends at the first
  // wall found even when another has the same number.
  testsupport::WallAdd(Ids::WallNo, {1, 2, 5, 6});  // a second wall of the same number
  testsupport::ViewStart(&canvas);
  MemberShowByCondition(2, "71");
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{Wall});
}

TEST_F(Picking, PickEndLetsEveryRequestGoAndCountsSpringsUnlessCancelled) {
  // Three rows get a boundary code, yet the count expected at the end is 2: a code other than zero
  // does not by itself make a spring node.
  model::NodeBoundaryTable[1].BoundaryCode(4) = 2;
  model::NodeBoundaryTable[2].BoundaryCode(3) = 4;
  model::NodeBoundaryTable[3].BoundaryCode(3) = 1;
  std::vector<int> pointers;
  int labels = 0;
  ViewWindow.SetMousePointer = [&](int p) { pointers.push_back(p); };
  WorkLabelShowStatus = [&] { ++labels; };
  // A deliberately wrong count shows whether the pick end recounts: it stays 9 while the operation
  // is marked as cancelled and becomes 2 once the mark is gone.
  model::ModelHeader.SpringNodeCount = 9;
  model::OperationCancelled = 1;
  PickBegin(MemberRangeBy::MemberCopy);
  ReferencePickBegin(MemberPickBy::ElementInfo);
  PickBegin(NodeRangeBy::NodeMove);
  ElementDialogMode = ElementStep::Adding;
  MemberLabelField = 2;
  IdleClickSeen = 1;
  PickEnd();
  EXPECT_EQ(model::ModelHeader.SpringNodeCount, 9);
  EXPECT_EQ(MouseMode, Mouse::Idle);
  EXPECT_EQ(MemberRangeRequester, MemberRangeBy::None);
  EXPECT_EQ(MemberPickRequester, MemberPickBy::None);
  EXPECT_EQ(NodeRangeRequester, NodeRangeBy::None);
  EXPECT_EQ(ReferencePickPending, MemberPickBy::None);
  EXPECT_EQ(ElementDialogMode, ElementStep::None);
  EXPECT_EQ(MemberLabelField, 0);
  EXPECT_EQ(IdleClickSeen, 0);
  model::OperationCancelled = 0;
  PickEnd();
  EXPECT_EQ(model::ModelHeader.SpringNodeCount, 2);
  // One pointer reset for each pick end, the cancelled one included; none of the requests begun
  // above went through this hook.
  EXPECT_EQ(pointers, (std::vector<int>{1, 1}));
  EXPECT_EQ(labels, 2);
}

// A dialog shown again with its pick keeps its requester (the view still
// draws the selection as that dialog's) while the mouse is idle; a range is
// taken by the selection window and the View menu only while the range pick
// itself is under way.
TEST_F(Picking, HandedBackPickKeepsItsRequesterButNoRange) {
  PickBegin(MemberRangeBy::FloorLoadModify);
  EXPECT_EQ(RangePick(), Mouse::ElementRange);
  // The window tool takes over the mouse mode, yet the range has to be found from the pick it
  // interrupted.
  WindowToolBegin(Mouse::SelectionWindow);
  EXPECT_EQ(RangePick(), Mouse::ElementRange) << "a window drawn during the pick";
  WindowToolLeave();
  PickHandedBack();
  EXPECT_EQ(MouseMode, Mouse::Idle);
  EXPECT_EQ(MemberRangeRequester, MemberRangeBy::FloorLoadModify);
  EXPECT_EQ(RangePick(), Mouse::Idle);
  PickBegin(PointPickBy::CopyBaseNodes);
  EXPECT_EQ(RangePick(), Mouse::Idle) << "another kind of pick under way";
  PickEnd();
}

TEST_F(Picking, RubberLineFollowsTheFirstNodeOnly) {
  SetList(model::SelectedNodeList, {5});
  // The anchor is computed exactly as the node's own canvas position, so the band has no length
  // and is not drawn. Moving it 10 units makes one line appear, after which the anchor is back on
  // the node.
  RubberAnchorX = static_cast<float>(CanvasX(NodePx(5)));
  RubberAnchorY = static_cast<float>(CanvasY(NodePy(5)));
  canvas.ClearLog();
  RubberLineDraw();
  EXPECT_TRUE(BandLines().empty());
  RubberAnchorX += 10;
  RubberLineDraw();
  EXPECT_EQ(BandLines().size(), 1u);
  EXPECT_EQ(RubberAnchorX, static_cast<float>(CanvasX(NodePx(5))));
  EXPECT_EQ(canvas.DrawMode(), draw::ModeCopyPen);
}

}  // namespace
}  // namespace zelk::view
