// The member division, the grid generation and the nodal-load batch run two
// ways: through their dialog as the user runs them (the menu, the pick, the
// boxes and cells typed, the finishing button), and alone with the request
// the dialog reads at the moment the button is pressed. Both store the same model (the data
// file's bytes, the highest numbers; for a division, which draws its parts
// itself, the nodes and elements shown) and say the same, but for what the
// dialog itself says before it hands over.
//
// Inventory.
// Division "骨組部材分割": the member (a frame member picked; one with a
// four-digit number; a truss picked, which the dialog refuses and divides
// nothing); the count (2 and 3 as the dialog fills the table, 5); each
// share cell typed through the cell editor (blank, taken as the remainder;
// zero, likewise; signed; padded; full-width; longer than a double holds);
// the lengths column driving instead of the ratios (a length typed, one past
// the member); what the member carries (design texts at both ends and the
// middle, a distributed spring, a member load, which goes with a notice, a
// pinned J end); a new node at the place of a node standing there (the
// question answered いいえ: the division is taken back; はい: added beside
// it). The dialog's own refusals (a share sum above 1.01, a length past the
// member) leave the model as the request does.
// Grid "グリッドによるデータ作成": each of the nine numbers of spans,
// lengths and origin, the level step and the two first numbers, as blank,
// zero, signed, padded, full-width and too long a text; a grid over nodes
// that stand already (a point within the copies' tolerance takes the node)
// and one whose points all fall on one node (blank lengths); the refusals (a
// negative span count, a limit, a number beyond the range).
// Nodal-load batch "節点荷重修正": each of the six components; the value
// blank, zero, signed, padded, full-width, too long for its field, with a
// comma, no number, beyond a double; picked nodes with a load row in the
// current definition, with one in another definition only, without any, a
// number no node has, and none picked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/FrmGridMakeS.h"
#include "edit/BulkEditSteps.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmNodeLoadModify.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/EditWalk.h"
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
using test::Type;
using model::ModelHeader;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// What an edit leaves behind that the user can see or save.
struct Stored {
  std::string file;
  int32_t maxNode = 0, maxMember = 0;
  std::vector<int32_t> shownNodes, shownElements;
  bool operator==(const Stored&) const = default;
};

// Equal, or what differs: the numbers, then the file's lines that differ.
::testing::AssertionResult SameStored(const Stored& a, const Stored& b) {
  if (a == b) return ::testing::AssertionSuccess();
  auto out = ::testing::AssertionFailure();
  out << "max node " << a.maxNode << " / " << b.maxNode << ", max member " << a.maxMember << " / " << b.maxMember
      << (a.shownNodes == b.shownNodes ? "" : ", shown nodes differ")
      << (a.shownElements == b.shownElements ? "" : ", shown elements differ") << "\n";
  return out << LinesThatDiffer(a.file, b.file);
}

// `shown`: with the nodes and elements displayed, which a division keeps
// itself; the grid leaves them to the redraw after it.
Stored StoredNow(bool shown = true) {
  Stored s;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, s.file, &fault)) << fault.keyword << " " << fault.text;
  s.maxNode = model::MaxNodeNumber;
  s.maxMember = model::MaxMemberNumber;
  if (shown) {
    s.shownNodes = model::ListEntries(model::DisplayedNodeList);
    s.shownElements = model::ListEntries(model::DisplayedElementList);
  }
  return s;
}

class EditRequestWalk : public ::testing::Test {
 protected:
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
  testing::ScriptedHooks hooks;
};

// The model just built, numbered, shown and nothing picked, as opened.
void ModelShown() {
  model::MaxMemberNoSet();
  model::ModelExtentSet();
  ViewStart(nullptr);
  model::ListClear(model::SelectedElementList);
  model::ListClear(model::SelectedNodeList);
  model::ModelModified = 0;
}

// ---------------------------------------------------------------- division

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (12,0,0), 4 (0,0,3.5), 5 (9,0,0);
// member 1 from 1 to 2 and member 1001 from 2 to 3, both G1; truss 1 from 1
// to 4. Member 1 carries design texts, a pinned J end, a distributed spring
// and a member load.
void DivisionModel() {
  forms::DiscardAllForms();
  EditModelStart(2);
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 6, 0, 0);
  NodeAdd(3, 12, 0, 0);
  NodeAdd(4, 0, 0, 3.5);
  NodeAdd(5, 9, 0, 0);
  const int32_t g1 = SectionAdd("G1", 2);
  MemberAdd(1, 1, 2, g1);
  MemberAdd(1001, 2, 3, g1);
  TrussAdd(1, 1, 4);
  model::FrameMemberRecord& m = model::FrameMemberTable[1];
  m.EndCode = {0, 0, 0, 0, 1, 1, 0};
  m.DesignSymbol[1] = "G1A";
  m.DesignSymbol[2] = "G1B";
  m.DesignSymbol[3] = "G1C";
  m.FaceLength[1] = "0.3";
  m.FaceLength[2] = "-0.2";
  m.BucklingFactor[1] = "2";
  SpringAdd(1);
  MemberLoadAdd(1, 1);
  ModelShown();
}

struct DivideCase {
  const char* name;
  int32_t pick;  // the element picked: a frame member's row or a truss's identifier
  // The user in the dialog, before "分割＆終了".
  std::function<void(FrmMemberDivide&)> typed;
  int answer = platform::vbYes;
  // What the dialog says itself before it hands over, if anything.
  std::vector<std::string> dialogSays = {};
  // The new nodes' X, I to J, when the division goes through.
  std::vector<double> newX = {};
};

std::vector<DivideCase> DivideCases() {
  const auto lengths = [](FrmMemberDivide& f) { f.optPriority[0].UserClick(); };
  return {
      {"halves as the dialog fills them", 1, [](FrmMemberDivide&) {}, platform::vbYes, {}, {3}},
      {"thirds as the dialog fills them", 1, [](FrmMemberDivide& f) { f.txtDivide.UserEdit("3"); }, platform::vbYes,
       {}, {2, 4}},
      {"a padded share, a full-width one, a blank for the rest", 1,
       [](FrmMemberDivide& f) {
         f.txtDivide.UserEdit("3");
         Type(f, 1, 1, " 0.25");
         Type(f, 2, 1, "０．２５");
         Type(f, 3, 1, "");
       },
       platform::vbYes, {}, {1.5, 3}},
      {"a zero share takes the rest", 1,
       [](FrmMemberDivide& f) {
         Type(f, 1, 1, "0.75");
         Type(f, 2, 1, "0");
       },
       platform::vbYes, {}, {4.5}},
      {"a signed share takes the rest", 1,
       [](FrmMemberDivide& f) {
         f.txtDivide.UserEdit("5");
         Type(f, 1, 1, "-0.2");
       },
       platform::vbYes, {}, {1.2, 2.4, 3.6, 4.8}},
      {"a share longer than a double holds", 1,
       [](FrmMemberDivide& f) {
         Type(f, 1, 1, "0.1234567890123456789012");
         Type(f, 2, 1, "");
       },
       platform::vbYes, {}, {0.1234567890123456789012 * 6}},
      {"lengths drive: one typed, the other the rest", 1,
       [&](FrmMemberDivide& f) {
         lengths(f);
         Type(f, 1, 2, "1.5");
         Type(f, 2, 2, "");
       },
       platform::vbYes, {}, {1.5}},
      {"a share sum above 1.01 is refused by the dialog", 1,
       [](FrmMemberDivide& f) { Type(f, 1, 1, "0.7"); }, platform::vbYes, {DivideSumHighMessage}},
      {"a length past the member is refused by the dialog", 1,
       [&](FrmMemberDivide& f) {
         lengths(f);
         Type(f, 1, 2, "9");
       },
       platform::vbYes, {DivideLengthMessage(1, "9", 6)}},
      {"a four-digit member halved onto a node, kept apart: refused", 2, [](FrmMemberDivide&) {}, platform::vbNo},
      {"a four-digit member halved onto a node, added beside it", 2, [](FrmMemberDivide&) {}, platform::vbYes, {},
       {9}},
      {"a truss picked", model::TrussIdBase + 1, [](FrmMemberDivide&) {}, platform::vbYes, {DivideFrameOnlyMessage}},
  };
}

TEST_F(EditRequestWalk, ADivisionStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  for (const DivideCase& c : DivideCases()) {
    SCOPED_TRACE(c.name);
    DivisionModel();
    const int32_t nodesBefore = ModelHeader.NodeCount;
    std::optional<DivideRequest> read;
    const std::vector<std::string> dialogSaid = Said(c.answer, [&] {
      app::mnuDataModifyItem_Click(9);
      model::ListAssign(model::SelectedElementList, {c.pick});
      hooks.ExpectModalShow("frmMemberDivide", [&](forms::Form& form) {
        auto& f = static_cast<FrmMemberDivide&>(form);
        c.typed(f);
        read = DivideRequestRead();
        f.Command3.UserClick();
        if (f.Visible()) f.Command2.UserClick();
      });
      view::DecideMouseSelect();
    });
    hooks.VerifyAllConsumed();
    const Stored byDialog = StoredNow();
    EXPECT_TRUE(ModelInvariantsHold());
    // The new nodes lie at the shares' sums along the member, in order from I.
    std::vector<double> xs;
    for (int32_t r = nodesBefore + 1; r <= ModelHeader.NodeCount; ++r) xs.push_back(model::NodeX[At(r)]);
    ASSERT_EQ(xs.size(), c.newX.size());
    for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], c.newX[k], 1e-9) << k;

    ASSERT_TRUE(read.has_value());
    DivisionModel();
    const std::vector<std::string> aloneSaid = Said(c.answer, [&] { MemberDivide(*read); });
    EXPECT_TRUE(SameStored(StoredNow(), byDialog));
    std::vector<std::string> expected = c.dialogSays;
    expected.insert(expected.end(), aloneSaid.begin(), aloneSaid.end());
    EXPECT_EQ(dialogSaid, expected);
  }
}

TEST_F(EditRequestWalk, TheDivisionDialogReadsEachCellByTheLeadingNumberOfItsNarrowedText) {
  DivisionModel();
  hooks.ExpectModalShow("frmMemberDivide", [](forms::Form& form) {
    auto& f = static_cast<FrmMemberDivide&>(form);
    f.txtDivide.UserEdit("3");
    f.msgTable.SetTextMatrix(1, 1, " 0.25");
    f.msgTable.SetTextMatrix(2, 1, "０．２５ｍ");
    f.msgTable.SetTextMatrix(3, 1, "0.5abc");
    const DivideRequest read = DivideRequestRead();
    EXPECT_EQ(read.member, 1);
    EXPECT_EQ(read.ratios, (std::vector<double>{0.25, 0.25, 0.5}));
    f.Command2.UserClick();
  });
  app::mnuDataModifyItem_Click(9);
  model::ListAssign(model::SelectedElementList, {1});
  view::DecideMouseSelect();
}

TEST_F(EditRequestWalk, ADivisionRequestWithFaultySharesChangesNothing) {
  struct Case {
    const char* name;
    DivideRequest request;
  };
  const std::vector<Case> cases = {
      {"no member", {0, {0.5, 0.5}}},
      {"a number no member has", {4, {0.5, 0.5}}},
      {"one part", {1, {1.0}}},
      {"a zero share", {1, {0.0, 1.0}}},
      {"a signed share", {1, {-0.5, 1.5}}},
      {"a sum below 0.99", {1, {0.4, 0.4}}},
      {"the last node past J", {1, {0.5, 0.504, 0.005}}},
      {"more parts than a division makes", {1, std::vector<double>(1001, 1.0 / 1001)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DivisionModel();
    const Stored before = StoredNow();
    const std::vector<std::string> said = Said(platform::vbYes, [&] { EXPECT_FALSE(MemberDivide(c.request)); });
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(SameStored(StoredNow(), before));
  }
  // The member's number by its absolute value.
  DivisionModel();
  Said(platform::vbYes, [] { EXPECT_TRUE(MemberDivide({-1001, {0.25, 0.75}})); });
  EXPECT_EQ(model::MemberNodeJ[At(model::MemberIndexByNumber[1001])], 6);
}

// ---------------------------------------------------------------- grid

// Node 1 at (0,0,0) and node 7 at (10,0,0), member 3 between them.
void GridModel() {
  forms::DiscardAllForms();
  EditModelStart(1);
  NodeAdd(1, 0, 0, 0);
  NodeAdd(7, 10, 0, 0);
  MemberAdd(3, 1, 7);
  ModelShown();
}

struct GridCase {
  const char* name;
  std::array<const char*, 3> spans{"1", "1", "1"};
  std::array<const char*, 3> lengths{"1", "1", "1"};
  std::array<const char*, 3> origin{"0", "0", "0"};
  const char* step = "0";
  const char* firstNode = "0";
  const char* firstMember = "0";
  int32_t nodesAdded = -1;  // when known by hand
};

std::vector<GridCase> GridCases() {
  std::vector<GridCase> cases;
  const auto add = [&cases](const char* name, const std::function<void(GridCase&)>& set, int32_t nodesAdded = -1) {
    GridCase c;
    c.name = name;
    set(c);
    c.nodesAdded = nodesAdded;
    cases.push_back(c);
  };
  // (1+1)^3 points, one of which (the origin) is node 1.
  add("every entry as typed by default", [](GridCase&) {}, 7);
  add("blank spans", [](GridCase& c) { c.spans = {"", "2", ""}; }, 2);
  add("zero spans", [](GridCase& c) { c.spans = {"2", "0", "0"}; }, 2);
  add("a signed span", [](GridCase& c) { c.spans = {"-1", "1", "1"}; }, 0);
  add("padded and full-width spans", [](GridCase& c) { c.spans = {" 2", "２", "1 "}; }, 17);
  add("a span count too long", [](GridCase& c) { c.spans = {"１２３４５６７８９０１２３４５６７", "1", "1"}; }, 0);
  add("blank lengths: every point on node 1", [](GridCase& c) { c.lengths = {"", "", ""}; }, 0);
  add("zero, signed and full-width lengths", [](GridCase& c) { c.lengths = {"0", "-2.5", "３．５"}; });
  add("padded and too long lengths", [](GridCase& c) { c.lengths = {" 2.5 ", "1.23456789012345678901", "4"}; }, 7);
  add("a length that reaches node 7", [](GridCase& c) { c.lengths = {"10", "1", "1"}; }, 6);
  add("blank, signed and full-width origin",
      [](GridCase& c) { c.origin = {"", "-3", "１０"}; }, 8);
  add("a padded origin and one too long", [](GridCase& c) { c.origin = {" 100 ", "0.12345678901234567890", "0"}; },
      8);
  add("a level step, padded", [](GridCase& c) { c.step = " 10"; });
  add("a signed level step", [](GridCase& c) { c.step = "-10"; });
  add("a full-width level step", [](GridCase& c) { c.step = "１０"; });
  add("first numbers given", [](GridCase& c) {
    c.firstNode = "101";
    c.firstMember = "５０１";
  });
  add("first numbers signed or below those in use", [](GridCase& c) {
    c.firstNode = "-5";
    c.firstMember = "2";
  });
  add("first numbers blank", [](GridCase& c) {
    c.firstNode = "";
    c.firstMember = "";
  });
  add("a first node number too long", [](GridCase& c) { c.firstNode = "123456789012345678901"; }, 0);
  add("a grid point within the tolerance of node 7 takes it", [](GridCase& c) { c.lengths = {"10.003", "1", "1"}; },
      6);
  return cases;
}

TEST_F(EditRequestWalk, AGridStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  for (const GridCase& c : GridCases()) {
    SCOPED_TRACE(c.name);
    GridModel();
    std::optional<GridRequest> read;
    const std::vector<std::string> dialogSaid = Said(platform::vbYes, [&] {
      hooks.ExpectModalShow("frmGridMakeS", [&](forms::Form& form) {
        auto& g = static_cast<FrmGridMakeS&>(form);
        for (int i = 0; i < 3; ++i) {
          g.txtSN[i].UserEdit(c.spans[At(i)]);
          g.txtSL[i].UserEdit(c.lengths[At(i)]);
        }
        g.txtX0.UserEdit(c.origin[0]);
        g.txtY0.UserEdit(c.origin[1]);
        g.txtZ0.UserEdit(c.origin[2]);
        g.txtNodeStep.UserEdit(c.step);
        g.txtNodeStart.UserEdit(c.firstNode);
        g.txtMSNo.UserEdit(c.firstMember);
        read = GridRequestRead();
        g.Command1.UserClick();
      });
      app::mnuDataModifyItem_Click(22);
    });
    hooks.VerifyAllConsumed();
    const Stored byDialog = StoredNow(false);
    EXPECT_TRUE(ModelInvariantsHold());
    if (c.nodesAdded >= 0) {
      EXPECT_EQ(ModelHeader.NodeCount, 2 + c.nodesAdded);
    }

    ASSERT_TRUE(read.has_value());
    GridModel();
    const std::vector<std::string> aloneSaid = Said(platform::vbYes, [&] { GridModelMake(*read); });
    EXPECT_TRUE(SameStored(StoredNow(false), byDialog));
    EXPECT_EQ(aloneSaid, dialogSaid);
  }
}

TEST_F(EditRequestWalk, TheGridDialogReadsEachBoxByTheLeadingNumberOfItsNarrowedText) {
  GridModel();
  hooks.ExpectModalShow("frmGridMakeS", [](forms::Form& form) {
    auto& g = static_cast<FrmGridMakeS&>(form);
    g.txtSN[0].UserEdit("２");
    g.txtSN[1].UserEdit("");
    g.txtSN[2].UserEdit("2.5");
    g.txtSL[0].UserEdit(" 2.5m");
    g.txtSL[1].UserEdit("－１");
    g.txtX0.UserEdit("１．５");
    g.txtNodeStep.UserEdit("-3");
    g.txtNodeStart.UserEdit(" 101");
    g.txtMSNo.UserEdit("５０１");
    const GridRequest read = GridRequestRead();
    EXPECT_EQ(read.spans, (std::array<int64_t, 3>{2, 0, 2}));  // halves to even
    EXPECT_EQ(read.lengths, (std::array<double, 3>{2.5, -1, 1}));
    EXPECT_EQ(read.origin, (std::array<double, 3>{1.5, 0, 0}));
    EXPECT_EQ(read.levelStep, -3);
    EXPECT_EQ(read.firstNode, 101);
    EXPECT_EQ(read.firstMember, 501);
    g.Command2.UserClick();
  });
  app::mnuDataModifyItem_Click(22);
  EXPECT_EQ(ModelHeader.NodeCount, 2);
}

// ---------------------------------------------------------------- node loads

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (12,0,0); node 2 carries a load of 5 along Z
// in the current definition 1 and a moment about X in definition 2.
void NodeLoadModel() {
  forms::DiscardAllForms();
  EditModelStart(2);
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 6, 0, 0);
  NodeAdd(3, 12, 0, 0);
  NodeLoadAdd(1, 2, "5");
  const int32_t other = NodeLoadAdd(2, 2, "");
  model::NodeLoadTable[At(other)].LoadValueText[4] = vb::FixedWidth("3", 12);
  ModelShown();
}

TEST_F(EditRequestWalk, ANodeLoadBatchStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  struct Case {
    int component;
    const char* value;
    std::vector<int32_t> nodes;
  };
  // Each component once, each kind of value; the picked nodes with and
  // without a load row, and a number no node has.
  const std::vector<Case> cases = {
      {0, "", {1, 2}},           {1, "0", {2, 3}},         {2, "-3.5", {1, 2, 3}},      {3, " 2 ", {2}},
      {4, "－３．５", {1, 9}},   {5, "1234567890123456", {3}}, {2, "1,5", {1, 2}},     {0, "2x", {2}},
      {2, "1E400", {1}},         {1, "7", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " as component " + std::to_string(c.component));
    NodeLoadModel();
    std::optional<NodeLoadRequest> read;
    const std::vector<std::string> dialogSaid = Said(platform::vbYes, [&] {
      model::ListAssign(model::SelectedNodeList, c.nodes);
      view::PickBegin(view::NodeRangeBy::NodeLoads);
      hooks.ExpectModalShow("frmNodeLoadModify", [&](forms::Form& form) {
        auto& f = static_cast<FrmNodeLoadModify&>(form);
        f.optDir[c.component].UserClick();
        f.txtLoad.UserEdit(c.value);
        read = NodeLoadRequestRead();
        f.Command2.UserClick();
        f.Command3.UserClick();
      });
      view::DecideMouseSelect();
    });
    hooks.VerifyAllConsumed();
    const Stored byDialog = StoredNow(false);
    EXPECT_TRUE(ModelInvariantsHold());

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->component, c.component);
    EXPECT_EQ(read->value, c.value);
    NodeLoadModel();
    const std::vector<std::string> aloneSaid = Said(platform::vbYes, [&] { NodeLoadModify(*read); });
    EXPECT_TRUE(SameStored(StoredNow(false), byDialog));
    EXPECT_EQ(aloneSaid, dialogSaid);
  }
}

}  // namespace
}  // namespace zelk::edit
