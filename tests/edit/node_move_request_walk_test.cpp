// The move of picked nodes "選択節点の移動" runs two ways: through its dialog
// as the user runs it (the menu, the pick, the tab, the boxes typed, "移動＆
// 終了"), and alone with the request the dialog reads at the moment the
// button is pressed. Both store the same model (the data file's bytes, the
// highest numbers, the design conditions' directional cases) and the same
// held edits, and say the same, but for what the dialog refuses itself
// before it hands over. Every node moved stands at its image under the
// motion worked out here from the numbers as typed; every other node stays.
//
// Inventory.
// Ways: the shift (平行移動), the coordinate set (絶対値移動, each of X, Y,
// Z chosen), the turn about a point (点まわり回転移動: the centre and the
// three angles), the turn about a line (線分まわり回転移動: the two end
// nodes and the angle).
// Each number box, over the cases: blank (0), zero, signed, padded,
// full-width, longer than a double holds, 1E400 and a letter (both refused
// by the dialog with its message, nothing moved). The end-node boxes:
// padded, blank, not a whole number, one node twice (refused by the move
// itself with its message).
// The model: node 1 fixed, node 2 on a spring in X, node 3 with a seismic
// group and weights, node 4 with a nodal load, node 5 standing at the place
// a shift brings node 4 to, node 6 off the frame's plane; columns 1 and 2,
// beam 3 (a member load and a distributed spring), beam 4 from 4 to 5; the
// design conditions' four directional cases set.
// What moves: the beam (nodes 3 and 4), one node onto a standing node (the
// question answered いいえ: nothing moves; はい: it moves), every node (a
// whole-building motion, which the held edits and the design cases follow),
// a list that names a number no node has.
// Held edits: each rigid motion joins the held edits (the condition files'
// follow at the next save); the coordinate set is no rigid motion and joins
// none.
//
// The move to the crossing of two lines "仮想２線の交点へ節点移動" runs the
// same two ways. Its fields: line 2 by two nodes, by one node and a 0 (a line
// along Y or along X), a distance along line 1 from either end; padded
// and full-width node numbers (full-width names no node), a number no node
// has, the node to move blank (the dialog does nothing); parallel lines
// (nothing moves, nothing said); a crossing at a standing node (asked:
// いいえ keeps the node where it was; はい moves it); line 1 without length.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/FrmNodeMove.h"
#include "edit/NodeMove.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/HeldEdits.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeCoordinates.h"
#include "model/NodeTables.h"
#include "model/NumberRule.h"
#include "model/ReadStop.h"
#include "model/SupportCounts.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using P = std::array<double, 3>;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

constexpr double Degree = 3.14159265358979323846 / 180;

// ---------------------------------------------------------------- the oracle

// The image of a point under the motion the case asks for.
using Motion = std::function<P(const P&)>;

Motion Shift(double dx, double dy, double dz) {
  return [=](const P& p) { return P{p[0] + dx, p[1] + dy, p[2] + dz}; };
}

Motion Set(int axis, double v) {
  return [=](const P& p) {
    P q = p;
    q[At(axis)] = v;
    return q;
  };
}

using M = std::array<P, 3>;

M Times(const M& a, const M& b) {
  M c{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

P Apply(const M& m, const P& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// A right-handed turn by `angle` degrees about the unit vector u (Rodrigues).
M AxisTurn(const P& u, double angle) {
  const double c = std::cos(angle * Degree), s = std::sin(angle * Degree), t = 1 - c;
  return {{{t * u[0] * u[0] + c, t * u[0] * u[1] - s * u[2], t * u[0] * u[2] + s * u[1]},
           {t * u[0] * u[1] + s * u[2], t * u[1] * u[1] + c, t * u[1] * u[2] - s * u[0]},
           {t * u[0] * u[2] - s * u[1], t * u[1] * u[2] + s * u[0], t * u[2] * u[2] + c}}};
}

// About the centre: first about X, then Y, then Z (each right-handed).
Motion Turn(const P& c, double ax, double ay, double az) {
  const M m = Times(AxisTurn({0, 0, 1}, az), Times(AxisTurn({0, 1, 0}, ay), AxisTurn({1, 0, 0}, ax)));
  return [=](const P& p) {
    const P t = Apply(m, {p[0] - c[0], p[1] - c[1], p[2] - c[2]});
    return P{c[0] + t[0], c[1] + t[1], c[2] + t[2]};
  };
}

// About the line from a to b, right-handed about the direction a to b.
Motion LineTurn(const P& a, const P& b, double angle) {
  const P d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const M m = AxisTurn({d[0] / l, d[1] / l, d[2] / l}, angle);
  return [=](const P& p) {
    const P t = Apply(m, {p[0] - a[0], p[1] - a[1], p[2] - a[2]});
    return P{a[0] + t[0], a[1] + t[1], a[2] + t[2]};
  };
}

// ---------------------------------------------------------------- the model

const std::vector<std::pair<int32_t, P>> Places = {{1, {0, 0, 0}},   {2, {6, 0, 0}},    {3, {0, 0, 3.5}},
                                                   {4, {6, 0, 3.5}}, {5, {12, 0, 3.5}}, {6, {3, 4, 0}}};

void MoveModel() {
  forms::DiscardAllForms();
  EditModelStart(1);
  for (const auto& [n, p] : Places) NodeAdd(n, p[0], p[1], p[2]);
  auto row = [](int32_t n) { return At(model::NodeIndexByNumber[At(n)]); };
  model::NodeBoundaryTable[row(1)].Element = {1, 1, 1, 1, 1, 1, 1};
  model::NodeBoundaryTable[row(2)].Element = {1, 2, 1, 1, 0, 0, 0};
  model::NodeSupportValueTable[row(2)].SupportValueText[1] = "5000        ";
  model::NodeAttributeRecord& mass = model::NodeAttributeTable[row(3)];
  mass.SeismicGroup = 1;
  mass.LongTermWeight = 80;
  mass.SeismicWeight = 100;
  NodeLoadAdd(1, 4, "10");
  const int32_t g1 = SectionAdd("G1", 2);
  const int32_t c1 = SectionAdd("C1", 1);
  MemberAdd(1, 1, 3, c1);
  MemberAdd(2, 2, 4, c1);
  MemberAdd(3, 3, 4, g1);
  MemberAdd(4, 4, 5, g1);
  MemberLoadAdd(1, 3);
  SpringAdd(3);
  design::DesignControl.CaseXPlus = 1;
  design::DesignControl.CaseXMinus = 2;
  design::DesignControl.CaseYPlus = 3;
  design::DesignControl.CaseYMinus = 4;
  model::SupportCountsStore();
  model::MaxMemberNoSet();
  model::ModelExtentSet();
  ViewStart(nullptr);
  model::ListClear(model::SelectedNodeList);
  model::HeldEditsForget();
  model::ModelModified = 0;
}

P PlaceOf(int32_t n) {
  const auto r = At(model::NodeIndexByNumber[At(n)]);
  return {model::NodeX[r], model::NodeY[r], model::NodeZ[r]};
}

// What a move leaves behind that the user can save or that a save carries.
struct Stored {
  std::string file;
  std::string held;
  std::array<int32_t, 4> cases{};
  int32_t maxNode = 0;
  bool operator==(const Stored&) const = default;
};

Stored StoredNow() {
  Stored s;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, s.file, &fault)) << fault.keyword << " " << fault.text;
  s.held = model::HeldEditsText();
  const auto& c = design::DesignControl;
  s.cases = {c.CaseXPlus, c.CaseXMinus, c.CaseYPlus, c.CaseYMinus};
  s.maxNode = model::MaxNodeNumber;
  return s;
}

// Every message box shown while `run` runs, answered `answer` when it asks
// yes or no and OK otherwise.
std::vector<std::string> Said(int answer, const std::function<void()>& run) {
  std::vector<std::string> said;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
    said.push_back(prompt);
    return (style & 0xF) == platform::vbYesNo ? answer : static_cast<int>(platform::vbOK);
  });
  run();
  platform::SetMsgBoxHook(old);
  return said;
}

// ---------------------------------------------------------------- the cases

const std::string NotNumber = "入力数値中に数値でない文字が含まれています。修正して下さい。";
std::string OutOfRange(const char* typed) {
  return "「" + std::string(typed) + "」" + std::string(model::NumberOutOfRangeTail);
}

struct MoveCase {
  const char* name;
  int tab;
  std::vector<std::pair<const char*, const char*>> typed;  // box, text
  int axis = 0;                                           // the coordinate set's option clicked
  std::array<std::string, 2> line = {"1", "2"};           // the turn's end-node boxes
  std::vector<int32_t> nodes = {3, 4};
  int answer = platform::vbYes;
  // What the dialog refuses itself (nothing handed over), if anything.
  std::vector<std::string> dialogSays = {};
  // The motion asked for, as read by hand; none when nothing moves.
  Motion motion = nullptr;
  // The motion is rigid: it joins the held edits.
  bool held = true;
};

std::vector<MoveCase> MoveCases() {
  const P n1 = Places[0].second, n2 = Places[1].second, n3 = Places[2].second;
  const double tooLong = 1.23456789012345678901234;
  const std::vector<int32_t> all = {1, 2, 3, 4, 5, 6};
  return {
      // The shift.
      {"a shift: blank, zero and signed", 0, {{"txtNodeXMove", ""}, {"txtNodeYMove", "0"}, {"txtNodeZMove", "-1.5"}},
       0, {}, {3, 4}, platform::vbYes, {}, Shift(0, 0, -1.5)},
      {"a shift: padded, full-width and too long", 0,
       {{"txtNodeXMove", " 2 "}, {"txtNodeYMove", "－３．５"}, {"txtNodeZMove", "1.23456789012345678901234"}},
       0, {}, {3, 4}, platform::vbYes, {}, Shift(2, -3.5, tooLong)},
      {"a shift with a letter", 0, {{"txtNodeYMove", "2a"}}, 0, {}, {3, 4}, platform::vbYes, {NotNumber}},
      {"a shift of 1E400", 0, {{"txtNodeXMove", "1E400"}}, 0, {}, {3, 4}, platform::vbYes, {OutOfRange("1E400")}},
      {"a shift onto a standing node, kept apart", 0, {{"txtNodeXMove", "6"}}, 0, {}, {4}, platform::vbNo},
      {"a shift onto a standing node, agreed", 0, {{"txtNodeXMove", "6"}}, 0, {}, {4}, platform::vbYes, {},
       Shift(6, 0, 0)},
      {"the whole building shifted", 0, {{"txtNodeXMove", "10"}, {"txtNodeYMove", "-5"}, {"txtNodeZMove", "１"}}, 0,
       {}, all, platform::vbYes, {}, Shift(10, -5, 1)},
      {"a list naming a number no node has", 0, {{"txtNodeZMove", "2"}}, 0, {}, {3, 99}, platform::vbYes, {},
       Shift(0, 0, 2)},
      // The coordinate set.
      {"X set blank", 1, {{"txtNewCoordinate", ""}}, 0, {}, {3, 4}, platform::vbYes, {}, Set(0, 0), false},
      {"Y set signed", 1, {{"txtNewCoordinate", "-2.5"}}, 1, {}, {3, 4}, platform::vbYes, {}, Set(1, -2.5), false},
      {"Z set full-width, padded", 1, {{"txtNewCoordinate", "　７．５ "}}, 2, {}, {3, 4}, platform::vbYes, {},
       Set(2, 7.5), false},
      {"Z set too long", 1, {{"txtNewCoordinate", "1.23456789012345678901234"}}, 2, {}, {3, 4}, platform::vbYes, {},
       Set(2, tooLong), false},
      {"a coordinate set with a letter", 1, {{"txtNewCoordinate", "x"}}, 2, {}, {3, 4}, platform::vbYes,
       {NotNumber}},
      {"a coordinate set of 1E400", 1, {{"txtNewCoordinate", "1E400"}}, 0, {}, {3, 4}, platform::vbYes,
       {OutOfRange("1E400")}},
      // The turn about a point.
      {"a turn about Z round a signed centre", 2,
       {{"txtCenterX", ""}, {"txtCenterY", "-2"}, {"txtCenterZ", "0"}, {"txtRotationZ", "90"}}, 0, {}, {3, 4},
       platform::vbYes, {}, Turn({0, -2, 0}, 0, 0, 90)},
      {"a turn about X then Y, padded and full-width", 2,
       {{"txtCenterX", " 1 "}, {"txtCenterY", "０"}, {"txtCenterZ", "３．５"}, {"txtRotationX", "30"},
        {"txtRotationY", " -45"}, {"txtRotationZ", ""}},
       0, {}, {3, 4}, platform::vbYes, {}, Turn({1, 0, 3.5}, 30, -45, 0)},
      {"a turn by an angle too long", 2, {{"txtRotationY", "33.3333333333333333333"}}, 0, {}, {3, 4},
       platform::vbYes, {}, Turn({0, 0, 0}, 0, 33.3333333333333333333, 0)},
      {"the whole building turned about Z", 2, {{"txtCenterX", "3"}, {"txtCenterY", "2"}, {"txtRotationZ", "90"}},
       0, {}, all, platform::vbYes, {}, Turn({3, 2, 0}, 0, 0, 90)},
      {"a turn with a letter", 2, {{"txtRotationX", "9O"}}, 0, {}, {3, 4}, platform::vbYes, {NotNumber}},
      {"a turn about a centre of 1E400", 2, {{"txtCenterZ", "1E400"}}, 0, {}, {3, 4}, platform::vbYes,
       {OutOfRange("1E400")}},
      // The turn about a line.
      {"a turn about the line from 1 to 2", 3, {{"txtRotation", "90"}}, 0, {"1", "2"}, {3, 4}, platform::vbYes, {},
       LineTurn(n1, n2, 90)},
      {"a turn about a column, ends padded, angle full-width and signed", 3, {{"txtRotation", "－９０"}}, 0,
       {" 3", "1 "}, {4, 5, 6}, platform::vbYes, {}, LineTurn(n3, n1, -90)},
      {"a turn about a line, angle blank", 3, {{"txtRotation", ""}}, 0, {"1", "2"}, {3, 4}, platform::vbYes, {},
       LineTurn(n1, n2, 0)},
      {"a line with one node twice", 3, {{"txtRotation", "90"}}, 0, {"2", "2"}, {3, 4}},
      {"a line with an end blank", 3, {{"txtRotation", "90"}}, 0, {"1", ""}, {3, 4}},
      {"a line with an end not a whole number", 3, {{"txtRotation", "90"}}, 0, {"1", "1.5"}, {3, 4}},
      {"a turn about a line by 1E400", 3, {{"txtRotation", "1E400"}}, 0, {"1", "2"}, {3, 4}, platform::vbYes,
       {OutOfRange("1E400")}},
      {"a turn about a line with a letter", 3, {{"txtRotation", "a"}}, 0, {"1", "2"}, {3, 4}, platform::vbYes,
       {NotNumber}},
  };
}

class NodeMoveRequestWalk : public ::testing::Test {
 protected:
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
  testing::ScriptedHooks hooks;
};

TEST_F(NodeMoveRequestWalk, AMoveStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  for (const MoveCase& c : MoveCases()) {
    SCOPED_TRACE(c.name);
    MoveModel();
    const Stored before = StoredNow();
    std::optional<NodeMoveRequest> read;
    const std::vector<std::string> dialogSaid = Said(c.answer, [&] {
      app::mnuDataModifyNodeItem_Click(0);
      model::ListAssign(model::SelectedNodeList, c.nodes);
      hooks.ExpectModalShow("frmNodeMoveGroup", [&](forms::Form& form) {
        auto& f = static_cast<FrmNodeMoveGroup&>(form);
        f.SSTab1.SetTab(c.tab);
        for (const auto& [box, text] : c.typed) static_cast<forms::TextBox*>(f.FindControl(box))->UserEdit(text);
        if (c.tab == 1) f.optXYZ[c.axis].UserClick();
        f.txtNode[0].UserEdit(c.line[0]);
        f.txtNode[1].UserEdit(c.line[1]);
        // What the button is about to read, its refusals told apart.
        Said(platform::vbOK, [&] { read = NodeMoveRequestRead(); });
        f.Command1.UserClick();
        if (f.Visible()) f.Command2.UserClick();
      });
      view::DecideMouseSelect();
    });
    hooks.VerifyAllConsumed();
    const Stored byDialog = StoredNow();
    EXPECT_TRUE(ModelInvariantsHold());

    // The oracle: each listed node at its image, every other where it stood.
    for (const auto& [n, p] : Places) {
      const bool listed = std::find(c.nodes.begin(), c.nodes.end(), n) != c.nodes.end();
      const P want = listed && c.motion ? c.motion(p) : p;
      const P got = PlaceOf(n);
      for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "node " << n << " coordinate " << i;
    }
    EXPECT_EQ(model::HeldEdits().size(), c.motion && c.held ? 1U : 0U);
    if (!c.motion) {
      EXPECT_EQ(byDialog, before);
    }

    if (!c.dialogSays.empty()) {
      // Refused by the dialog itself: nothing was handed over.
      EXPECT_FALSE(read.has_value());
      EXPECT_EQ(dialogSaid, c.dialogSays);
      continue;
    }
    ASSERT_TRUE(read.has_value());
    MoveModel();
    const std::vector<std::string> aloneSaid = Said(c.answer, [&] { NodesMove(*read); });
    const Stored alone = StoredNow();
    EXPECT_EQ(alone.file, byDialog.file);
    EXPECT_EQ(alone.held, byDialog.held);
    EXPECT_EQ(alone.cases, byDialog.cases);
    EXPECT_EQ(alone.maxNode, byDialog.maxNode);
    EXPECT_EQ(aloneSaid, dialogSaid);
  }
}

// What the dialog refuses as text a request built in code can still carry:
// a number of the way that is not finite refuses the move before anything
// is asked, over nodes that carry supports, loads and members.
TEST_F(NodeMoveRequestWalk, ARequestWithANumberNotFiniteChangesNothing) {
  const double inf = HUGE_VAL, nan = std::nan("");
  const std::vector<std::pair<const char*, std::function<void(NodeMoveRequest&)>>> cases = {
      {"a shift", [&](NodeMoveRequest& r) { r.shift = {0, inf, 0}; }},
      {"a coordinate set", [&](NodeMoveRequest& r) {
         r.way = NodeMoveWay::Coordinate;
         r.coordinate = -inf;
       }},
      {"a centre", [&](NodeMoveRequest& r) {
         r.way = NodeMoveWay::TurnAboutPoint;
         r.centre = {nan, 0, 0};
         r.angles = {0, 0, 90};
       }},
      {"an angle about a point", [&](NodeMoveRequest& r) {
         r.way = NodeMoveWay::TurnAboutPoint;
         r.angles = {0, inf, 0};
       }},
      {"an angle about a line", [&](NodeMoveRequest& r) {
         r.way = NodeMoveWay::TurnAboutLine;
         r.lineStart = 1;
         r.lineEnd = 2;
         r.angle = nan;
       }},
  };
  for (const auto& [name, set] : cases) {
    SCOPED_TRACE(name);
    MoveModel();
    const Stored before = StoredNow();
    NodeMoveRequest request;
    request.nodes = {1, 2, 3, 4};
    set(request);
    const std::vector<std::string> said = Said(platform::vbYes, [&] { EXPECT_FALSE(NodesMove(request)); });
    EXPECT_EQ(said, std::vector<std::string>{std::string(model::NodeCoordinatesOverflowMessage)});
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(StoredNow(), before);
  }
}

// ---------------------------------------------------------------- crossing

// Line 1 from node 1 (0,0,0) to node 2 (10,10,10); nodes 3 (0,10,0), 4
// (10,0,0), 5 (5,5,0) and 6 (15,5,0); node 9 (100,100,100), the one moved, on a spring
// in Z and with a member to node 1.
void CrossingModel() {
  forms::DiscardAllForms();
  EditModelStart(1);
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 10, 10, 10);
  NodeAdd(3, 0, 10, 0);
  NodeAdd(4, 10, 0, 0);
  NodeAdd(5, 5, 5, 0);
  NodeAdd(6, 15, 5, 0);
  NodeAdd(9, 100, 100, 100);
  const auto r9 = At(model::NodeIndexByNumber[9]);
  model::NodeBoundaryTable[r9].Element = {1, 0, 0, 2, 0, 0, 0};
  model::NodeSupportValueTable[r9].SupportValueText[3] = "800         ";
  MemberAdd(1, 9, 1);
  model::SupportCountsStore();
  model::MaxMemberNoSet();
  model::ModelExtentSet();
  ViewStart(nullptr);
  model::HeldEditsForget();
  model::ModelModified = 0;
}

TEST_F(NodeMoveRequestWalk, AMoveToACrossingStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  struct Case {
    const char* name;
    std::array<const char*, 5> fields;
    std::optional<P> place;  // node 9's new place, when it moves
    int answer = platform::vbYes;
    bool handedOver = true;  // the dialog hands the request over
  };
  const std::vector<Case> cases = {
      {"two lines by nodes", {"9", "1", "2", "3", "4"}, P{5, 5, 5}},
      {"padded numbers", {" 9", "1 ", " 2 ", "3", "4 "}, P{5, 5, 5}},
      {"line 2 along Y through node 4", {"9", "1", "2", "4", "0"}, P{10, 10, 10}},
      {"line 2 along X through node 3", {"9", "1", "2", "0", "3"}, P{10, 10, 10}},
      {"a distance from the start", {"9", "1", "2", "-3", "0"}, P{std::sqrt(3.0), std::sqrt(3.0), std::sqrt(3.0)}},
      {"a distance from the end", {"9", "1", "2", "0", "-3"},
       P{10 - std::sqrt(3.0), 10 - std::sqrt(3.0), 10 - std::sqrt(3.0)}},
      {"two distances", {"9", "1", "2", "-1", "-1"}, std::nullopt},
      {"parallel lines", {"9", "1", "2", "4", "6"}, std::nullopt},
      {"a full-width node number", {"９", "1", "2", "3", "4"}, std::nullopt},
      {"a number no node has", {"9", "1", "2", "77", "4"}, std::nullopt},
      {"line 1 without length", {"9", "1", "1", "3", "4"}, std::nullopt},
      {"the node to move blank", {"", "1", "2", "3", "4"}, std::nullopt, platform::vbYes, false},
      {"onto node 5, kept apart", {"9", "1", "5", "3", "4"}, std::nullopt, platform::vbNo},
      {"onto node 5, agreed", {"9", "1", "5", "3", "4"}, P{5, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrossingModel();
    const Stored before = StoredNow();
    std::optional<IntersectionMoveRequest> read;
    const std::vector<std::string> dialogSaid = Said(c.answer, [&] {
      hooks.ExpectModalShow("frmNodeMovePoint", [&](forms::Form& form) {
        auto& f = static_cast<FrmNodeMovePoint&>(form);
        for (int i = 0; i < 5; ++i) f.txtNode[i].UserEdit(c.fields[At(i)]);
        read = IntersectionMoveRequestRead();
        f.Command4.UserClick();
        f.Command5.UserClick();
      });
      app::mnuDataModifyNodeItem_Click(1);
    });
    hooks.VerifyAllConsumed();
    const Stored byDialog = StoredNow();
    EXPECT_TRUE(ModelInvariantsHold());
    const P got = PlaceOf(9);
    const P want = c.place.value_or(P{100, 100, 100});
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "coordinate " << i;
    if (!c.place) {
      EXPECT_EQ(byDialog, before);
    }
    ASSERT_TRUE(read.has_value());
    if (!c.handedOver) {
      EXPECT_TRUE(dialogSaid.empty());
      continue;
    }
    CrossingModel();
    const std::vector<std::string> aloneSaid = Said(c.answer, [&] {
      if (IntersectionMoveChecked(*read)) NodeMoveToIntersection(*read);
    });
    EXPECT_TRUE(StoredNow() == byDialog);
    EXPECT_EQ(aloneSaid, dialogSaid);
  }
}

// The dialog's reading, field by field, of the boxes of every way.
TEST_F(NodeMoveRequestWalk, TheDialogReadsTheShownTabsWayAndItsBoxes) {
  MoveModel();
  FrmNodeMoveGroup& f = frmNodeMoveGroup();
  model::ListAssign(model::SelectedNodeList, {4, 3, 77});
  f.txtNodeXMove.UserEdit(" 1.5");
  f.txtNodeYMove.UserEdit("－２");
  f.txtNodeZMove.UserEdit("");
  f.txtNewCoordinate.UserEdit("１２");
  f.txtCenterX.UserEdit("3");
  f.txtCenterY.UserEdit("");
  f.txtCenterZ.UserEdit("-1");
  f.txtRotationX.UserEdit("10");
  f.txtRotationY.UserEdit("２０");
  f.txtRotationZ.UserEdit(" 30 ");
  f.txtNode[0].UserEdit(" 12 ");
  f.txtNode[1].UserEdit("1234567");
  f.txtRotation.UserEdit("-45");
  f.optXYZ[1].UserClick();

  f.SSTab1.SetTab(0);
  std::optional<NodeMoveRequest> r = NodeMoveRequestRead();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->way, NodeMoveWay::Shift);
  EXPECT_EQ(r->shift, (P{1.5, -2, 0}));
  EXPECT_EQ(r->nodes, (std::vector<int32_t>{4, 3, 77}));

  f.SSTab1.SetTab(1);
  r = NodeMoveRequestRead();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->way, NodeMoveWay::Coordinate);
  EXPECT_EQ(r->axis, NodeMoveAxis::Y);
  EXPECT_EQ(r->coordinate, 12);

  f.SSTab1.SetTab(2);
  r = NodeMoveRequestRead();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->way, NodeMoveWay::TurnAboutPoint);
  EXPECT_EQ(r->centre, (P{3, 0, -1}));
  EXPECT_EQ(r->angles, (P{10, 20, 30}));

  f.SSTab1.SetTab(3);
  r = NodeMoveRequestRead();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->way, NodeMoveWay::TurnAboutLine);
  EXPECT_EQ(r->lineStart, 12);
  EXPECT_EQ(r->lineEnd, 0);  // seven digits name no node
  EXPECT_EQ(r->angle, -45);

  // A box of another way is not read: its letter refuses nothing.
  f.txtNodeXMove.UserEdit("abc");
  EXPECT_TRUE(NodeMoveRequestRead().has_value());
}

}  // namespace
}  // namespace zelk::edit
