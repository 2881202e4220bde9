// Every edit that moves or makes nodes works out their places before any
// node changes, and refuses the whole edit when a place is one no node can
// keep: a sum past the largest Double (1E308 + 1E308) is infinite, and its
// text would be written and refused at the next open. Before, the nodes
// already worked out were changed or made with an infinite coordinate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "edit/GridGeneration.h"
#include "edit/FrmMemberCopy.h"
#include "edit/MemberDivision.h"
#include "edit/FrmNodeMove.h"
#include "edit/NodeMove.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeCoordinates.h"
#include "model/NodeTables.h"
#include "model/NumberRule.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {
namespace {

using model::ModelHeader;

// The nodes' texts as the writer would put them.
std::vector<std::string> NodeTexts() {
  // The texts run X, Y, Z row by row, so the Y of row 2 is at index 4. Comparing two such lists
  // shows a changed coordinate as well as an added or lost node.
  std::vector<std::string> texts;
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r)
    for (const auto* column : {&model::NodeXText, &model::NodeYText, &model::NodeZText})
      texts.push_back(vb::Trim((*column)[static_cast<std::size_t>(r)]));
  return texts;
}

// One edit with the model it needs. The loop adds the nodes first, then calls prepare, then run,
// so prepare may refer to the nodes.
struct Edit {
  const char* name;
  // The model the edit starts from (nodes by number and place).
  std::vector<std::array<double, 4>> nodes;
  std::function<void()> run;
  // Elements the edit needs besides the nodes.
  std::function<void()> prepare = [] {};
};

TEST(NodeCoordinatesOverflow, EveryEditThatMovesOrMakesNodesRefusesAPlaceNoNodeCanKeep) {
  // A Double reaches about 1.797E308. This value can be kept, but twice it cannot, so a single sum
  // or difference is enough to overflow.
  constexpr double big = 1e308;
  // Node 1 moved; nodes 2 and 3 the ends of the line a turn is about.
  const auto move = [](const std::function<void(NodeMoveRequest&)>& set) {
    // The returned function runs later, in the loop, so it holds its own copy of `set`; a
    // reference to the parameter would be dead by then.
    return [set] {
      NodeMoveRequest request;
      request.lineStart = 2;
      request.lineEnd = 3;
      request.nodes = {1};
      set(request);
      NodesMove(request);
    };
  };
  const auto copyTab = [](CopyTab tab, std::vector<std::pair<const char*, const char*>> boxes, const char* copies) {
    return [tab, boxes, copies] {
      FrmMemberCopy& f = frmMemberCopy();
      // The move and rotation boxes are set to 0 before the case's own boxes, so only what a case
      // lists takes effect. The request is read from the dialog at the end, after the boxes are
      // filled.
      f.TabShow(tab);
      for (const char* box : {"txtXMove", "txtYMove", "txtZMove", "txtRotation"})
        static_cast<forms::TextBox*>(f.FindControl(box))->SetText("0");
      f.txtEPS.SetText("0.001");
      for (const auto& [box, text] : boxes) static_cast<forms::TextBox*>(f.FindControl(box))->SetText(text);
      f.txtCopys.SetText(copies);
      view::CopyDialogKind = view::CopyKind::Nodes;
      model::ListAssign(model::SelectedNodeList, {1});
      NodesCopy(CopyRequestRead(view::CopyKind::Nodes));
      view::CopyDialogKind = view::CopyKind::None;
    };
  };
  // Most cases start from places a node can keep and overflow only in the working. In the copy by
  // a shift, the first copy at 1E308 would be fine and the second at 2E308 is not: one bad place
  // must refuse both copies.
  const std::vector<Edit> edits = {
      {"move by a shift", {{1, big, 0, 0}}, move([](NodeMoveRequest& r) { r.shift = {1e308, 0, 0}; })},
      {"move: turn about a centre", {{1, big, 0, 0}},
       move([](NodeMoveRequest& r) {
         // The node is 2E308 from the centre, which is already infinite. Half a turn would put it
         // at -1E308 - 2E308 = -3E308.
         r.way = NodeMoveWay::TurnAboutPoint;
         r.centre = {-1e308, 0, 0};
         r.angles = {0, 0, 180};
       })},
      {"move: turn about a line", {{1, big, 0, 0}, {2, -big, 0, 0}, {3, -big, 0, 1}},
       move([](NodeMoveRequest& r) {
         // Nodes 2 and 3 give a line parallel to Z at X = -1E308, so half a turn about it aims at
         // -3E308 as well.
         r.way = NodeMoveWay::TurnAboutLine;
         r.angle = 180;
       })},
      // What the dialog refuses as text, a request can still carry.
      {"move: a shift that is no finite number", {{1, 0, 0, 0}},
       move([](NodeMoveRequest& r) { r.shift = {0, std::nan(""), 0}; })},
      {"move: an infinite coordinate set", {{1, 0, 0, 0}},
       move([](NodeMoveRequest& r) {
         r.way = NodeMoveWay::Coordinate;
         r.axis = NodeMoveAxis::Z;
         r.coordinate = HUGE_VAL;
       })},
      {"move: an infinite turn", {{1, 1, 0, 0}},
       move([](NodeMoveRequest& r) {
         // The node's place is ordinary here. The sine and cosine of an infinite angle are not
         // numbers, so the result would be none either.
         r.way = NodeMoveWay::TurnAboutPoint;
         r.angles = {0, HUGE_VAL, 0};
       })},
      {"move: an infinite turn about a line", {{1, 1, 1, 0}, {2, 0, 0, 0}, {3, 0, 0, 1}},
       move([](NodeMoveRequest& r) {
         r.way = NodeMoveWay::TurnAboutLine;
         r.angle = -HUGE_VAL;
       })},
      {"move to the crossing of two lines",
       {{1, 5, 5, 0}, {2, 0, 0, 0}, {3, 1, 0, 0}, {4, 0, 1e300, 0}, {5, 1e300, 1e300 - 1e285, 0}},
       [] {
         // The first line is the X axis. The second falls by 1E285 over 1E300, a slope of -1E-15,
         // from a height of 1E300. It would meet the axis near X = 1E315, though the four end
         // points are finite.
         IntersectionMoveRequest request;
         request.node = 1;
         request.lineStart = 2;
         request.lineEnd = 3;
         request.second = {4, 5};
         request.secondNodes = {4, 5};
         NodeMoveToIntersection(request);
       }},
      {"copy by a shift, the second copy past the range", {{1, 0, 0, 0}},
       copyTab(CopyTab::Shift, {{"txtXMove", "1e308"}}, "2")},
      {"copy turned about a line", {{1, big, 0, 0}, {2, -big, 0, 0}, {3, -big, 0, 1}},
       [&] {
         // The node boxes are filled before copyTab's function is called, since that function
         // reads the request.
         frmMemberCopy().txtnode[0].SetText("2");
         frmMemberCopy().txtnode[1].SetText("3");
         copyTab(CopyTab::Rotation, {{"txtRotation", "180"}}, "1")();
       }},
      {"mirror copy", {{1, big, 0, 0}, {2, -big, 0, 0}, {3, -big, 1, 0}, {4, -big, 0, 1}},
       [&] {
         // Nodes 2, 3 and 4 span the plane X = -1E308, so the mirror image of node 1 would lie at
         // -3E308.
         for (int i = 2; i <= 4; ++i) frmMemberCopy().txtnode[i].SetText(std::to_string(i));
         copyTab(CopyTab::Mirror, {}, "1")();
       }},
      {"copy by the shift between two nodes", {{1, big, 0, 0}, {2, -big, 0, 0}, {3, big, 0, 0}},
       [&] {
         // The shift from node 2 to node 3 is 2E308, infinite before it is added to anything.
         frmMemberCopy().txtnode[5].SetText("2");
         frmMemberCopy().txtnode[6].SetText("3");
         copyTab(CopyTab::NodeShift, {}, "1")();
       }},
      {"divide a member", {{1, -big, 0, 0}, {2, big, 0, 0}},
       [] { MemberDivide(DivideRequest{1, {0.5, 0.5}}); },
       [] {
         // The member's ends are 2E308 apart. Its midpoint would be 0, but the length between the
         // ends is infinite, and the division is refused.
         testsupport::MemberAdd(1, 1, 2);
         model::MaxMemberNoSet();
       }},
      {"generate a grid", {},
       [] {
         // One span of 1E308 starting from an origin at 1E308 ends at 2E308. The model is empty
         // here, so it must still have no nodes afterwards.
         GridRequest grid;
         grid.spans = {1, 0, 0};
         grid.lengths = {1e308, 1, 1};
         grid.origin = {1e308, 0, 0};
         GridModelMake(grid);
       }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    // The dialogs outlive a case, so they are discarded to keep one case's entries out of the
    // next.
    forms::DiscardAllForms();
    testsupport::EditModelStart(1);
    for (const auto& n : e.nodes) testsupport::NodeAdd(static_cast<int32_t>(n[0]), n[1], n[2], n[3]);
    e.prepare();
    model::ModelExtentSet();
    testsupport::ViewStart(nullptr);
    // Taken after prepare, so that the member to be divided belongs to the state that must not
    // change.
    const int32_t nodes = ModelHeader.NodeCount, members = ModelHeader.FrameMemberCount;
    const std::vector<std::string> before = NodeTexts();
    std::vector<std::string> shown;
    // The hook records each prompt and answers OK. It refers to the local `shown`, so the old hook
    // has to be put back before this pass of the loop ends.
    const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    e.run();
    platform::SetMsgBoxHook(old);
    // Comparing the whole list demands exactly one message: silence, a second message or another
    // text fails.
    EXPECT_EQ(shown, std::vector<std::string>{std::string(model::NodeCoordinatesOverflowMessage)});
    EXPECT_EQ(ModelHeader.NodeCount, nodes);
    EXPECT_EQ(ModelHeader.FrameMemberCount, members);
    EXPECT_EQ(NodeTexts(), before);
    for (const std::string& t : NodeTexts())
      EXPECT_EQ(model::NumberTextJudge(t, model::RealNumber).fault, model::NumberFault::None) << t;
  }
  forms::DiscardAllForms();
}

}  // namespace
}  // namespace zelk::edit
