// Nodes that member division and grid generation add, as the user runs the
// two commands, against what the node dialog's add would have stored for the
// same place.
//
// Inventory. The paths that add a free node: the node dialog's "節点追加"
// (its typed texts), "骨組部材分割" (each cumulative ratio's place, kept as
// SignificantFormat writes it), "グリッド" (each grid point, kept with
// vb::CStr's 15 digits). What one add stores: the number (MaxNodeNumber + 1),
// the three coordinate texts in the node's 16 characters and the values read
// back from them, temperature "0", every restraint free, support values "0",
// no load row, the support counts, the node appended to the selection. The
// coordinate kinds walked: whole, one that rounds (thirds), negative, a
// float residue (0.1 + 0.2), one whose 15 digits take an exponent and pass
// the field, zero. The places: a new one, one where a node stands (the grid
// takes that node; division asks, and a refusal takes back the division's
// nodes). The node dialog: entries typed but not added stay as typed, and
// its add still stores them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/BulkEditSteps.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmNodeInf.h"
#include "edit/NodeAdd.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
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

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// What the node dialog stored for a coordinate typed as `text`: its first 16
// characters, and the value read from them.
struct Kept {
  std::string text;
  double value;
};
Kept DialogKept(const std::string& text) {
  const std::string field = vb::FixedWidth(text, model::NodeCoordinateWidth);
  return {field, vb::Val(field)};
}

class BulkNodeAddTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(1);
    viewed_ = false;
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::Canvas = nullptr;
  }
  // Nodes 1 at `i` and 2 at `j`, frame member 1 between them.
  void OneMember(std::array<double, 3> i, std::array<double, 3> j) {
    testsupport::NodeAdd(1, i[0], i[1], i[2]);
    testsupport::NodeAdd(2, j[0], j[1], j[2]);
    MemberAdd(1, 1, 2, SectionAdd("G1", 2));
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(&canvas);
    viewed_ = true;
    model::ListClear(model::SelectedElementList);
    model::ListClear(model::SelectedNodeList);
    model::ModelModified = 0;
  }
  // "骨組部材分割", member 1 picked, the ratios typed, then "分割＆終了".
  void Divide(const std::vector<const char*>& ratios) { test::DivideAsTyped(hooks, 1, ratios); }
  // "グリッド" with the spans, lengths and origin typed, then OK.
  void Grid(std::array<const char*, 3> spans, std::array<const char*, 3> lengths, std::array<const char*, 3> origin) {
    if (!viewed_) ViewStart(&canvas);
    viewed_ = true;
    test::GridAsTyped(hooks, spans, lengths, origin);
  }
  static std::size_t Row(int32_t n) { return At(model::NodeIndexByNumber[At(n)]); }
  // Node n holds, axis by axis, what the dialog kept of `typed`, and is free.
  static void ExpectNode(int32_t n, const std::array<std::string, 3>& typed) {
    SCOPED_TRACE("node " + std::to_string(n));
    const std::size_t r = Row(n);
    ASSERT_NE(r, 0u);
    const std::array<const std::string*, 3> texts{&model::NodeXText[r], &model::NodeYText[r], &model::NodeZText[r]};
    const std::array<double, 3> values{model::NodeX[r], model::NodeY[r], model::NodeZ[r]};
    for (std::size_t a = 0; a < 3; ++a) {
      const Kept kept = DialogKept(typed[a]);
      EXPECT_EQ(*texts[a], kept.text) << "axis " << a;
      EXPECT_EQ(values[a], kept.value) << "axis " << a;
    }
    EXPECT_EQ(vb::Trim(model::NodeTemperatureText[r]), "0");
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(model::NodeBoundaryTable[r].BoundaryCode(k), 0);
      EXPECT_EQ(vb::Trim(model::NodeSupportValueTable[r].SupportValueText[At(k)]), "0");
    }
  }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
  bool viewed_ = false;
};

// Each new node stands where the cumulative ratio puts it, kept as the
// division always wrote it into the node dialog: SignificantFormat's text.
TEST_F(BulkNodeAddTest, DivisionKeepsEachPlaceAsItsSignificantText) {
  struct Case {
    const char* what;
    std::array<double, 3> i, j;
    std::vector<const char*> ratios;
  };
  const std::vector<Case> cases = {
      {"whole", {0, 0, 0}, {6, 0, 0}, {"0.5", "0.5"}},
      {"thirds that round", {0, 0, 0}, {10, 20, -1}, {"0.333333333333", "0.333333333333", "0.333333333334"}},
      {"negative and off-axis", {-1234.5678, 0.1, 3.25}, {-7.5, -2.2, 3.25}, {"0.3", "0.3", "0.4"}},
      {"a float residue", {0.1, 0, 0}, {0.3, 0.7, 0.2}, {"0.1", "0.2", "0.7"}},
      {"a long member", {0, 0, 0}, {123456.789, -20000, 98765.4321}, {"0.333333333333", "0.666666666667"}},
      {"a small offset", {0, 0, 0}, {0.02, 0.0000123, -0.0000045}, {"0.5", "0.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::DiscardAllForms();
    EditModelStart(1);
    viewed_ = false;
    OneMember(c.i, c.j);
    Divide(c.ratios);
    const std::size_t parts = c.ratios.size();
    ASSERT_EQ(ModelHeader.NodeCount, static_cast<int32_t>(2 + parts - 1));
    double ratio = 0;
    for (std::size_t k = 1; k < parts; ++k) {
      ratio += vb::Val(c.ratios[k - 1]);
      std::array<std::string, 3> typed;
      for (std::size_t a = 0; a < 3; ++a) typed[a] = model::SignificantFormat(c.i[a] + ratio * (c.j[a] - c.i[a]));
      ExpectNode(static_cast<int32_t>(2 + k), typed);
    }
    EXPECT_EQ(ModelHeader.FrameMemberCount, static_cast<int32_t>(parts));
    EXPECT_EQ(ModelHeader.SupportNodeCount, 0);
    EXPECT_EQ(ModelHeader.NodeLoadTotal, 0);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(BulkNodeAddTest, DivisionPlacesAreTheTextsTheDialogKept) {
  OneMember({0, 0, 0}, {10, 20, -1});
  Divide({"0.333333333333", "0.666666666667"});
  const std::size_t r = Row(3);
  EXPECT_EQ(vb::Trim(model::NodeXText[r]), "3.333333333");
  EXPECT_EQ(model::NodeX[r], 3.333333333);
  EXPECT_EQ(vb::Trim(model::NodeYText[r]), "6.666666667");
  EXPECT_EQ(vb::Trim(model::NodeZText[r]), "-0.333333333");
}

// Grid points kept with vb::CStr's 15 digits, as the generation always typed
// them, the field keeping a long text's first 16 characters; an exponent form
// longer than the field keeps the digits that fit, rounded, never its
// exponent cut off.
TEST_F(BulkNodeAddTest, GridPointsKeepTheirFullDigitsAndNeverLoseTheExponent) {
  Grid({"2", "1", "1"}, {"0.2", "0.3333333333333", "2.5"}, {"0.1", "-1234.56789", "0"});
  ASSERT_EQ(ModelHeader.NodeCount, 12);
  // Node 2 is (0.1 + 0.2, -1234.56789, 0): the residue of 0.30000000000000004 is gone.
  ExpectNode(2, {"0.3", "-1234.56789", "0"});
  EXPECT_EQ(vb::Trim(model::NodeXText[Row(2)]), "0.3");
  // Node 6 is (0.5, -1234.56789 + 0.3333333333333, 0): 17 characters, cut to 16.
  ExpectNode(6, {"0.5", vb::CStr(-1234.56789 + 0.3333333333333), "0"});
  ExpectNode(12, {"0.5", vb::CStr(-1234.56789 + 0.3333333333333), "2.5"});

  forms::DiscardAllForms();
  EditModelStart(1);
  viewed_ = false;
  Grid({"1", "0", "0"}, {"1", "1", "1"}, {"-0.0000123456789012345", "0", "0"});
  ASSERT_EQ(ModelHeader.NodeCount, 2);
  const std::size_t r = Row(1);
  // vb::CStr gives "-1.23456789012345E-05", five characters past the field.
  EXPECT_EQ(vb::Trim(model::NodeXText[r]), "-1.23456789E-05");
  EXPECT_EQ(model::NodeX[r], -1.23456789e-05);
  ExpectNode(2, {vb::CStr(1 - 0.0000123456789012345), "0", "0"});
  EXPECT_TRUE(ModelInvariantsHold());
}

// A grid point where a node stands takes that node; a division place where
// one stands is asked about: yes adds the node there, no takes back every
// node the division added and leaves the member whole.
TEST_F(BulkNodeAddTest, APlaceWhereANodeStandsIsTakenByTheGridAndAskedAboutByTheDivision) {
  testsupport::NodeAdd(7, 1, 0, 0);
  Grid({"2", "0", "0"}, {"1", "1", "1"}, {"0", "0", "0"});
  EXPECT_THAT(NodeNumbers(), ElementsAre(7, 8, 9));
  EXPECT_EQ(model::NodeX[Row(8)], 0.0);
  EXPECT_EQ(model::NodeX[Row(9)], 2.0);
  ASSERT_EQ(ModelHeader.FrameMemberCount, 2);
  EXPECT_EQ(model::MemberNodeI[1], 8);
  EXPECT_EQ(model::MemberNodeJ[1], 7);
  EXPECT_EQ(model::MemberNodeI[2], 7);
  EXPECT_EQ(model::MemberNodeJ[2], 9);

  struct Case {
    const char* what;
    int answer;
  };
  for (const Case c : {Case{"yes", platform::vbYes}, Case{"no", platform::vbNo}}) {
    SCOPED_TRACE(c.what);
    forms::DiscardAllForms();
    EditModelStart(1);
    viewed_ = false;
    // Node 3 stands at the division's second place, off the member's line
    // by less than the tolerance.
    testsupport::NodeAdd(3, 4, 0.001, 0);
    OneMember({0, 0, 0}, {6, 0, 0});
      hooks.ExpectMsgBox("節点 5 と節点 3\nが同じ位置になります。同じ位置の節点はつながりません。追加しますか？", c.answer);
    Divide({"0.333333333333", "0.333333333334", "0.333333333333"});
    if (c.answer == platform::vbYes) {
      EXPECT_THAT(NodeNumbers(), ElementsAre(3, 1, 2, 4, 5));
      ExpectNode(5, {model::SignificantFormat(6 * (0.333333333333 + 0.333333333334)), model::SignificantFormat(0),
                     model::SignificantFormat(0)});
      EXPECT_EQ(ModelHeader.FrameMemberCount, 3);
    } else {
      EXPECT_THAT(NodeNumbers(), ElementsAre(3, 1, 2));
      EXPECT_EQ(model::MaxNodeNumber, 3);
      EXPECT_EQ(model::NodeIndexByNumber[4], 0);
      EXPECT_EQ(ModelHeader.FrameMemberCount, 1);
      EXPECT_EQ(model::MemberNodeJ[1], 2);
      EXPECT_EQ(model::ModelModified, 0);
    }
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

// The node dialog is not the commands' scratch pad: what the user typed and
// did not add stays, and its add then stores exactly that.
TEST_F(BulkNodeAddTest, TheNodeDialogsTypedEntriesStayAsTheyWereAndStillAdd) {
  OneMember({0, 0, 0}, {6, 0, 0});
  FrmNodeInf& f = frmNodeInf();
  f.AddModeSet();
  f.txtNodeNo.SetText("77");
  f.txtX.SetText("1.25");
  f.txtY.SetText("-2");
  f.txtZ.SetText("3.5");
  f.txtTmpNd.SetText("15");
  f.cmbKyokai[2].SetText("拘束または強制変位");
  f.txtUX[2].SetText("0.01");
  f.txtP[2].SetText("-10");
  std::vector<std::string> typed;
  const auto texts = [&f] {
    std::vector<std::string> t{f.txtNodeNo.Text(), f.txtX.Text(), f.txtY.Text(), f.txtZ.Text(), f.txtTmpNd.Text()};
    for (int k = 0; k <= 5; ++k) {
      t.push_back(f.cmbKyokai[k].Text());
      t.push_back(f.txtUX[k].Text());
      t.push_back(f.txtP[k].Text());
    }
    return t;
  };
  typed = texts();

  Divide({"0.5", "0.5"});
  EXPECT_EQ(texts(), typed);
  Grid({"1", "1", "0"}, {"6", "4", "1"}, {"0", "10", "0"});
  EXPECT_EQ(texts(), typed);
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7));

  f.Show(forms::vbModeless);
  f.Command1.UserClick();
  ASSERT_EQ(model::OperationCancelled, 0);
  const std::size_t r = Row(77);
  ASSERT_NE(r, 0u);
  EXPECT_EQ(std::make_tuple(model::NodeX[r], model::NodeY[r], model::NodeZ[r]), std::make_tuple(1.25, -2.0, 3.5));
  EXPECT_EQ(vb::Trim(model::NodeTemperatureText[r]), "15");
  EXPECT_EQ(model::NodeBoundaryTable[r].BoundaryCode(3), 1);
  EXPECT_EQ(vb::Trim(model::NodeSupportValueTable[r].SupportValueText[3]), "0.01");
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 1);
  EXPECT_EQ(ModelHeader.SupportNodeCount, 1);
  EXPECT_TRUE(ModelInvariantsHold());
}

// The add without a dialog, called as the commands call it.
TEST_F(BulkNodeAddTest, NodeAddAtAddsAFreeNodeNumberedNextAndSelectsIt) {
  OneMember({0, 0, 0}, {6, 0, 0});
  testsupport::NodeAdd(40, 0, 5, 0);
  model::ListAssign(model::SelectedNodeList, {2});
  EXPECT_EQ(NodeAddAt(1.0 / 3, -0.5, 2, PlaceDigits::Significant), 41);
  EXPECT_EQ(NodeAddAt(1.0 / 3, 0.5, 2, PlaceDigits::Full), 42);
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_THAT(Entries(model::SelectedNodeList), ElementsAre(2, 41, 42));
  ExpectNode(41, {model::SignificantFormat(1.0 / 3), model::SignificantFormat(-0.5), model::SignificantFormat(2)});
  // 15 digits of a third pass the field by one: 14 are kept, rounded.
  ExpectNode(42, {"0.33333333333333", "0.5", "2"});
  EXPECT_EQ(model::MaxNodeNumber, 42);
}

}  // namespace
}  // namespace zelk::edit
