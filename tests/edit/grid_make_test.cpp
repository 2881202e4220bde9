// The grid generation: numbering and order of the generated nodes and
// members, the span counts, the number step and first numbers, the section
// and the node entries they get, the limits, and a small grid saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/EditMenu.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

// Converts the model's signed row and record numbers, and the loop counters used here, to an index
// type without sign-conversion warnings. It checks nothing, so a negative number would become a
// huge index.
std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Both ends are included: Range(1, 16) gives sixteen numbers, and a last below the first gives an
// empty list.
std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> out;
  for (int32_t n = first; n <= last; ++n) out.push_back(n);
  return out;
}

std::vector<int32_t> Concat(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each test drives the grid dialog through the Edit menu with scripted hooks standing in for the
// user, then reads the model's global tables. Because those tables outlive a test, every test
// begins with Fresh, and tests that loop over cases call it again for each case.
class GridMakeTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override {
    // A scripted dialog or message that never appeared fails the test here, so an expected refusal
    // cannot go missing unnoticed.
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
  // Forms are discarded first so that no entry typed in an earlier case survives into the next.
  // The modified flag is cleared last, so that a later value of 1 comes from the grid and not from
  // the setup.
  void Fresh() {
    forms::DiscardAllForms();
    EditModelStart(1);
    ViewStart(nullptr);
    model::ModelModified = 0;
  }
  // "グリッド" from the Edit menu, the entries typed, then OK.
  struct Entries {
    // The defaults are the entries the dialog itself opens with, so a test sets just what it
    // varies. A step of 0 numbers the levels without gaps, and a first number of 0 lets the
    // numbering go on after what the model already holds.
    std::array<const char*, 3> spans{"3", "3", "3"};
    std::array<const char*, 3> lengths{"1", "1", "1"};
    const char* step = "0";
    const char* firstNode = "0";
    const char* firstMember = "0";
    std::array<const char*, 3> origin{"0", "0", "0"};
  };
  // The script has to be registered before the menu click, because the dialog opens and closes
  // inside that click. Capturing the entries by reference is sound for the same reason: the script
  // runs before Generate returns. The form must be gone afterwards on a refusal too, so a test
  // expecting a message box registers it before calling this.
  void Generate(const Entries& e) {
    hooks.ExpectModalShow("frmGridMakeS", [&e](forms::Form& form) {
      auto& g = static_cast<FrmGridMakeS&>(form);
      EXPECT_EQ(g.Caption(), "グリッドによるデータ作成");
      for (int i = 0; i < 3; ++i) {
        g.txtSN[i].UserEdit(e.spans[At(i)]);
        g.txtSL[i].UserEdit(e.lengths[At(i)]);
      }
      g.txtNodeStep.UserEdit(e.step);
      g.txtNodeStart.UserEdit(e.firstNode);
      g.txtMSNo.UserEdit(e.firstMember);
      g.txtX0.UserEdit(e.origin[0]);
      g.txtY0.UserEdit(e.origin[1]);
      g.txtZ0.UserEdit(e.origin[2]);
      g.Command1.UserClick();
    });
    app::mnuDataModifyItem_Click(22);
    EXPECT_FALSE(frmGridMakeSLoaded());
  }
  // Goes from a node's number to its row in the node arrays; the two differ once numbering does
  // not start at 1 or has gaps.
  static std::size_t NodeRow(int32_t n) { return At(model::NodeIndexByNumber[At(n)]); }
  // The ends come back as node numbers, not rows: with node 250 already in the model, the first
  // column reads 251 and 267.
  static std::pair<int32_t, int32_t> Ends(int32_t member) {
    const auto r = At(model::MemberIndexByNumber[At(member)]);
    return {model::MemberNodeI[r], model::MemberNodeJ[r]};
  }

  testing::ScriptedHooks hooks;
};

TEST_F(GridMakeTest, TheInitialEntriesGiveFourLevelsOfSixteenNodesThenBeamsByLevelThenColumns) {
  hooks.ExpectModalShow("frmGridMakeS", [](forms::Form& form) {
    auto& g = static_cast<FrmGridMakeS&>(form);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g.txtSN[i].Text(), "3");
      EXPECT_EQ(g.txtSL[i].Text(), "1");
    }
    EXPECT_EQ(g.txtNodeStep.Text(), "0");
    EXPECT_EQ(g.txtMSNo.Text(), "0");
    g.Command1.UserClick();
  });
  app::mnuDataModifyItem_Click(22);
  EXPECT_EQ(NodeNumbers(), Range(1, 64));
  // Each of the 4 levels has 3 × 4 beams along X and 3 × 4 along Y, so 96 beams; 16 columns of 3
  // storeys add 48, which makes 144.
  EXPECT_EQ(MemberNumbers(), Range(1, 144));
  // Node 6 is the second along X on the second row of level 0; node 64 the far corner.
  const auto n6 = NodeRow(6), n64 = NodeRow(64);
  // Numbers run along X, then Y, then Z: counting positions from 0, a node is 1 + x + 4y + 16z.
  // Node 6 is 1 + 1 + 4, and node 64 is 1 + 3 + 12 + 48.
  EXPECT_EQ(std::make_tuple(model::NodeX[n6], model::NodeY[n6], model::NodeZ[n6]), std::make_tuple(1.0, 1.0, 0.0));
  EXPECT_EQ(std::make_tuple(model::NodeX[n64], model::NodeY[n64], model::NodeZ[n64]), std::make_tuple(3.0, 3.0, 3.0));
  struct Member {
    int32_t number, i, j;
  };
  // The picked members sit where the order changes. On a level, 1 to 12 run along X row by row,
  // and 13 to 24 run along Y, finishing one line before the next. Member 25 starts the level
  // above. Columns start at 97 and climb one plan position to the top before moving on, so 97, 98
  // and 99 stand over node 1 and 100 starts at node 2.
  for (const Member m : {Member{1, 1, 2}, Member{3, 3, 4}, Member{4, 5, 6}, Member{12, 15, 16}, Member{13, 1, 5},
                         Member{15, 9, 13}, Member{24, 12, 16}, Member{25, 17, 18}, Member{96, 60, 64},
                         Member{97, 1, 17}, Member{98, 17, 33}, Member{99, 33, 49}, Member{100, 2, 18},
                         Member{144, 48, 64}}) {
    SCOPED_TRACE(m.number);
    EXPECT_EQ(Ends(m.number), std::make_pair(m.i, m.j));
  }
  EXPECT_EQ(ModelHeader.SectionCount, 1);
  // With no section in the model, the grid makes one itself, and the members refer to it by this
  // symbol.
  EXPECT_EQ(vb::Trim(model::SectionTable[1].Symbol), "9998");
  EXPECT_EQ(vb::Trim(model::FrameMemberTable[1].SectionName), "9998");
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(GridMakeTest, SpanCountsOfZeroLeaveOutThatDirectionAndNegativeOnesAreRefused) {
  struct Case {
    std::array<const char*, 3> spans;
    int32_t nodes, members;
  };
  // A count of 0 still leaves one row of points in that direction. Spans 0, 2, 1 give 1 × 3 × 2 =
  // 6 nodes, 2 beams on each of 2 levels and 3 columns. All zeros give a single node and no
  // member, which still counts as a change to the model. The last case types a full-width 3, which
  // must be read as a number: 4 × 2 nodes, and 6 + 4 beams.
  for (const Case c : {Case{{"0", "2", "1"}, 6, 4 + 3}, Case{{"2", "0", "0"}, 3, 2}, Case{{"0", "0", "0"}, 1, 0},
                       Case{{"0", "0", "2"}, 3, 2}, Case{{"2", "-1", "1"}, 0, 0}, Case{{"３", "1", "0"}, 8, 10}}) {
    SCOPED_TRACE(std::string(c.spans[0]) + c.spans[1] + c.spans[2]);
    Fresh();
    Entries e;
    e.spans = c.spans;
    // A negative count is refused with its reason.
    if (c.nodes == 0) hooks.ExpectMsgBox(edit::GridNegativeSpanMessage, platform::vbOK);
    Generate(e);
    // Checked inside the loop so that a message left unshown is reported under its own case rather
    // than at the end of the test.
    hooks.VerifyAllConsumed();
    EXPECT_EQ(ModelHeader.NodeCount, c.nodes);
    EXPECT_EQ(ModelHeader.FrameMemberCount, c.members);
    EXPECT_EQ(model::ModelModified, c.nodes > 0 ? 1 : 0);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(GridMakeTest, TheStepAndTheFirstNumbersPlaceTheNumbering) {
  struct Case {
    const char* name;
    int32_t highestBefore;  // an existing node with this number (0: empty model)
    const char* step;
    const char* firstNode;
    const char* firstMember;
    std::vector<int32_t> nodes;  // the generated numbers
    int32_t firstMemberNumber;
  };
  for (const Case& c :
       {Case{"step 100", 0, "100", "1", "0", Concat({Range(1, 16), Range(101, 116), Range(201, 216), Range(301, 316)}), 1},
        Case{"step below a level", 0, "10", "0", "0", Range(1, 64), 1},
        Case{"first number below the highest", 250, "0", "100", "0", Range(251, 314), 1},
        Case{"first number above the highest", 250, "0", "1000", "50", Range(1000, 1063), 50}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    // The node stands at 50, 50, 50, well off a grid that reaches 3, because a grid point falling
    // on a standing node would use that node instead of making a new one.
    if (c.highestBefore != 0) testsupport::NodeAdd(c.highestBefore, 50, 50, 50);
    Entries e;
    e.step = c.step;
    e.firstNode = c.firstNode;
    e.firstMember = c.firstMember;
    Generate(e);
    std::vector<int32_t> numbers = NodeNumbers();
    // The node added beforehand comes first in the list; removing it leaves the generated numbers
    // alone.
    if (c.highestBefore != 0) numbers.erase(numbers.begin());
    EXPECT_EQ(numbers, c.nodes);
    EXPECT_EQ(MemberNumbers(), Range(c.firstMemberNumber, c.firstMemberNumber + 143));
    // The first column joins the first node of each level.
    EXPECT_EQ(Ends(c.firstMemberNumber + 96), std::make_pair(c.nodes[0], c.nodes[16]));
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(GridMakeTest, MembersTakeTheFirstSectionAndNodesAreFreeWhateverTheNodeDialogLastHeld) {
  const int32_t c1 = SectionAdd("C1", 1);
  SectionAdd("G1", 2);
  FrmNodeInf& node = frmNodeInf();
  // Fills both dialogs with entries that would show up in the model if the generator took its
  // values from them. The combo boxes count from 0 to 5, while the boundary codes checked below
  // count from 1 to 6.
  for (int k = 0; k <= 5; ++k) node.cmbKyokai[k].SetText("拘束または強制変位");
  node.txtTmpNd.SetText("20");
  node.txtUX[0].SetText("0.01");
  // Nor do the member dialog's design entries reach the generated members.
  FrmMemberInf& member = frmMemberInf();
  member.txtTYC0.SetText("SG9");
  member.txtJDK.SetText("abc");
  Entries e;
  e.spans = {"1", "1", "1"};
  Generate(e);
  ASSERT_EQ(ModelHeader.FrameMemberCount, 12);
  for (int32_t m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    // Two sections exist, so this shows that the first is taken; the count of 2 further down shows
    // that no section was added by the grid.
    EXPECT_EQ(model::FrameMemberTable[At(m)].SectionRow, c1);
    EXPECT_EQ(model::FrameMemberTable[At(m)].DesignSymbolCentre(), "");
    EXPECT_EQ(model::FrameMemberTable[At(m)].JointPositionJ(), "");
  }
  EXPECT_EQ(member.txtTYC0.Text(), "SG9");
  EXPECT_EQ(ModelHeader.SectionCount, 2);
  for (int32_t n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const auto r = NodeRow(n);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(model::NodeBoundaryTable[r].BoundaryCode(k), 0);
    // Temperature and support value are stored as the text 0, not left blank.
    EXPECT_EQ(vb::Trim(model::NodeTemperatureText[r]), "0");
    EXPECT_EQ(vb::Trim(model::NodeSupportValueTable[r].SupportValueText[1]), "0");
  }
  EXPECT_EQ(ModelHeader.SupportNodeCount, 0);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 0);
  // The node dialog keeps what the user left in it.
  EXPECT_EQ(node.cmbKyokai[0].Text(), "拘束または強制変位");
  EXPECT_EQ(node.txtTmpNd.Text(), "20");
}

TEST_F(GridMakeTest, AGridPastALimitIsRefusedWithNothingAdded) {
  struct Case {
    const char* name;
    std::array<const char*, 3> spans;
    const char* step;
    const char* firstMember;
    int32_t membersBefore;
    std::string message;
  };
  for (const Case& c :
       {Case{"5508 nodes", {"17", "17", "16"}, "0", "0", 0, "節点数が制限値 5000を超えています。グリッド数を減らして下さい。"},
        Case{"a large step", {"3", "3", "3"}, "40000", "0", 0,
             "節点番号の最大値が制限値 100000を超えています。グリッド数を減らして下さい。"},
        Case{"too many members", {"17", "17", "14"}, "0", "0", 4300,
             "部材数が制限値 17999を超えています。グリッド数を減らして下さい。"},
        Case{"a high first member", {"3", "3", "3"}, "0", "99900", 0,
             "部材番号の最大値が制限値 100000を超えています。グリッド数を減らして下さい。"}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 0, 0, 1);
    for (int32_t m = 1; m <= c.membersBefore; ++m) MemberAdd(m, 1, 2);
    // The highest member number is worked out again after the direct additions, and the modified
    // flag is cleared so that the check below sees the grid's effect alone.
    model::MaxMemberNoSet();
    model::ModelModified = 0;
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    Entries e;
    e.spans = c.spans;
    e.step = c.step;
    e.firstMember = c.firstMember;
    Generate(e);
    EXPECT_EQ(ModelHeader.NodeCount, 2);
    EXPECT_EQ(ModelHeader.FrameMemberCount, c.membersBefore);
    // No section either: the refusal has to come before the grid makes its own section, or a
    // refused grid would leave a trace.
    EXPECT_EQ(ModelHeader.SectionCount, 0);
    EXPECT_EQ(model::MaxNodeNumber, 2);
    EXPECT_EQ(model::ModelModified, 0);
  }
}

TEST_F(GridMakeTest, AGridOfExactlyTheLimitsIsAccepted) {
  // 5000 nodes: 24 x 24 x 8 spans with 625 nodes a level.
  Entries e;
  // Seven spans upward make eight levels, so 25 × 25 × 8 is exactly 5000; a check that refused
  // equality would fail here. The 9600 beams and 4375 columns stay below the member limit.
  e.spans = {"24", "24", "7"};
  Generate(e);
  EXPECT_EQ(ModelHeader.NodeCount, 5000);
  EXPECT_EQ(model::MaxNodeNumber, 5000);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(GridMakeTest, TheSpinnersStepTheSpanCountsFromZeroToAHundred) {
  struct Case {
    const char* from;
    bool up;
    const char* to;
  };
  FrmGridMakeS& g = frmGridMakeS();
  const std::array<forms::UpDown*, 3> spins = {&g.UpDown1, &g.UpDown2, &g.UpDown3};
  for (int i = 0; i < 3; ++i) {
    // At 100 and at 0 the spinner leaves the entry as it is; inside that range it moves by one.
    for (const Case c : {Case{"3", true, "4"}, Case{"100", true, "100"}, Case{"0", false, "0"}, Case{"3", false, "2"}}) {
      SCOPED_TRACE(std::to_string(i) + " " + c.from + (c.up ? " up" : " down"));
      g.txtSN[i].SetText(c.from);
      if (c.up) {
        spins[At(i)]->UserUp();
      } else {
        spins[At(i)]->UserDown();
      }
      EXPECT_EQ(g.txtSN[i].Text(), c.to);
    }
  }
}

// The numbers a grid reserves and does not take (its points on nodes that
// stand there, its members on members that stand) stay free: the node and
// member dialogs then propose the numbers after the largest in use, as if
// the grid had never reserved them.
TEST_F(GridMakeTest, NumbersAGridReservedAndDidNotTakeAreProposedNext) {
  struct Case {
    const char* name;
    std::array<const char*, 3> spans;  // of the second grid, over the first
    const char* step;
    const char* firstNode;
    const char* firstMember;
    const char* nodeProposed;
    const char* memberProposed;
  };
  for (const Case& c : {
           // The first grid leaves nodes 1 to 8 and members 1 to 12, so a second one that adds
           // nothing must lead to 9 and 13, whatever step or first numbers were typed. In the last
           // case 4 beams and 4 columns are new, which takes the members to 20 and the next
           // proposal to 21.
           Case{"every point on a node", {"1", "1", "1"}, "0", "0", "0", "9", "13"},
           Case{"every point on a node, a step", {"1", "1", "1"}, "100", "0", "0", "9", "13"},
           Case{"every point on a node, high first numbers", {"1", "1", "1"}, "0", "1000", "500", "9", "13"},
           // Levels 0 and 1 stand; level 2 is new, numbered in its own block
           // (17 to 20), and the numbers go on after it.
           Case{"the lower levels on nodes", {"1", "1", "2"}, "0", "0", "0", "21", "21"},
       }) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entries first;
    first.spans = {"1", "1", "1"};
    Generate(first);
    ASSERT_EQ(NodeNumbers(), Range(1, 8));
    Entries again;
    again.spans = c.spans;
    again.step = c.step;
    again.firstNode = c.firstNode;
    again.firstMember = c.firstMember;
    Generate(again);
    // 節点追加 and 部材追加 → 骨組部材, each cancelled.
    std::string node, member;
    hooks.ExpectModalShow("frmNodeInf", [&node](forms::Form& f) {
      node = vb::Trim(static_cast<FrmNodeInf&>(f).txtNodeNo.Text());
      static_cast<FrmNodeInf&>(f).Command2.UserClick();
    });
    app::mnuDataModifyItem_Click(0);
    hooks.ExpectModalShow("frmMemberInf", [&member](forms::Form& f) {
      member = vb::Trim(static_cast<FrmMemberInf&>(f).txtMemberNo.Text());
      static_cast<FrmMemberInf&>(f).Command2.UserClick();
    });
    app::mnuDataAddItem_Click(0);
    hooks.VerifyAllConsumed();
    EXPECT_EQ(node, c.nodeProposed);
    EXPECT_EQ(member, c.memberProposed);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(GridMakeTest, CancelAddsNothing) {
  hooks.ExpectModalShow("frmGridMakeS", [](forms::Form& form) { static_cast<FrmGridMakeS&>(form).Command2.UserClick(); });
  app::mnuDataModifyItem_Click(22);
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_FALSE(frmGridMakeSLoaded());
}

TEST_F(GridMakeTest, ASmallGridWithAStepAndFirstNumbersSavesAsTheGoldenFile) {
  Entries e;
  // Six nodes a level fit within the step of 10, so the levels start at 101, 111 and 121. The 21
  // beams and 12 columns take members 501 to 533, and the origin places X from -6 to 6 and Z from
  // 0.5 to 7.
  e.spans = {"2", "1", "2"};
  e.lengths = {"6", "5.5", "3.25"};
  e.step = "10";
  e.firstNode = "101";
  e.firstMember = "501";
  e.origin = {"-6", "0", "0.5"};
  Generate(e);
  ASSERT_TRUE(ModelInvariantsHold());
  std::string text;
  model::DataFileFieldFault fault;
  ASSERT_TRUE(model::DataFileTextBuild(0, 0, text, &fault)) << fault.keyword << " " << fault.text;
  const std::string goldenPath = std::string(ZELK_FIXTURES_DIR) + "/edit/grid_two_by_one.txt";
  // Read in binary so that line ends are compared byte for byte. A golden file that cannot be
  // opened reads as empty text, so the comparison fails instead of passing.
  std::ifstream golden(goldenPath, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  // On a difference the text built is written to the test output folder, where it can be compared
  // with the golden file.
  if (text != expected) std::ofstream(std::string(ZELK_TEST_OUTPUT_DIR) + "/grid_two_by_one.txt", std::ios::binary) << text;
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace zelk::edit
