// The seismic dialogs played as the engineer uses them: group numbers given to
// picked nodes, node weights from chosen definitions, the coefficient dialog's
// grid and what its run stores, and the seismic loads with their question.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "loads/forms/SeismicDialogs.h"
#include "loads/seismic/SeismicListing.h"
#include "model/DataFilePath.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::loads {
namespace {

using testsupport::SetList;
std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }
model::NodeAttributeRecord& Attr(int32_t row) { return model::NodeAttributeTable[At(row)]; }
model::SeismicGroupRecord& Group(int32_t g) { return model::SeismicGroupTable[At(g)]; }

class SeismicDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    testsupport::EditModelStart(3);
    for (int32_t d = 1; d <= 3; ++d)
      model::LoadDefinitionTable[At(d)].LoadDefinitionName = vb::FixedWidth("荷重" + std::to_string(d), 36);
    // Rows 1..4: two nodes on the first floor, two on the roof.
    testsupport::NodeAdd(101, 0, 0, 4);
    testsupport::NodeAdd(102, 6, 0, 4);
    testsupport::NodeAdd(201, 0, 0, 8);
    testsupport::NodeAdd(202, 6, 0, 8);
    view::MouseModesReset();
    view::PickRequesterMark(view::NodeRangeBy::None);
    model::DataFilePath = folder_.File("bldg.dat");
  }
  void TearDown() override {
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    SetList(model::SelectedNodeList, {});
  }

  testsupport::TestFolder folder_{"seismic_dialogs"};
  testing::ScriptedHooks hooks_;
};

// ---------------------------------------------------------------- groups

// Every group's sums and coefficient as a number assignment must clear them.
void GroupSumsFill() {
  for (int32_t g = 0; g <= 5; ++g) {
    Group(g).GroupLongTermWeight = 10;
    Group(g).GroupSeismicWeight = 20;
    Group(g).FloorArea = 30;
    Group(g).SeismicCoefficient = 0.2;
  }
}

TEST_F(SeismicDialogs, PickedNodesGetTheGroupNumber) {
  struct Case {
    const char* number;
    int32_t countBefore, countAfter, group;
  } cases[] = {
      {"5", 3, 5, 5},  // a higher number raises the count: groups 4 and 5 exist
      {"2", 3, 3, 2},
      {"0", 3, 3, 0},  // 0 takes the nodes out of every group
      {"2.5", 1, 2, 2},  // to the nearest whole number, halves to even
      {"４", 3, 4, 4},   // full-width digits read as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Attr(1).SeismicGroup = Attr(2).SeismicGroup = 1;
    model::ModelHeader.SeismicGroupCount = c.countBefore;
    GroupSumsFill();
    SetList(model::SelectedNodeList, {101, 102});
    FrmMassNoEdit& f = frmMassNoEdit();
    f.RaiseActivate();
    ASSERT_EQ(f.lstNodeNo.ListCount(), 2);
    EXPECT_EQ(f.lstNodeNo.List(1), "102");
    f.txtModifyNo.SetText(c.number);
    f.Command2_Click();
    EXPECT_EQ(Attr(1).SeismicGroup, c.group);
    EXPECT_EQ(Attr(2).SeismicGroup, c.group);
    EXPECT_EQ(Attr(3).SeismicGroup, 0);
    EXPECT_EQ(model::ModelHeader.SeismicGroupCount, c.countAfter);
    for (int32_t g = 0; g <= 5; ++g) {
      EXPECT_EQ(Group(g).GroupSeismicWeight, 0) << g;
      EXPECT_EQ(Group(g).GroupLongTermWeight, 0) << g;
      EXPECT_EQ(Group(g).FloorArea, 0) << g;
      EXPECT_EQ(Group(g).SeismicCoefficient, 0) << g;
    }
    EXPECT_TRUE(model::ListEntries(model::SelectedNodeList).empty());
    EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
    EXPECT_EQ(model::OperationCancelled, 0);
  }
}

TEST_F(SeismicDialogs, TheNodePickHandsOverAndTheNextSetFollows) {
  // The load-generation edit menu's pick: node range, requester 9.
  view::PickBegin(view::NodeRangeBy::MassGroups);
  SetList(model::SelectedNodeList, {101, 102});
  hooks_.ExpectModalShow("frmMassNoEdit", [](forms::Form& form) {
    auto& f = static_cast<FrmMassNoEdit&>(form);
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    f.txtModifyNo.SetText("1");
    f.Command3_Click();  // applies, hides and asks for the next nodes
  });
  view::DecideMouseSelect();
  EXPECT_EQ(Attr(1).SeismicGroup, 1);
  EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::MassGroups);

  SetList(model::SelectedNodeList, {201, 202});
  hooks_.ExpectModalShow("frmMassNoEdit", [](forms::Form& form) {
    auto& f = static_cast<FrmMassNoEdit&>(form);
    EXPECT_EQ(f.lstNodeNo.List(0), "201");
    f.txtModifyNo.SetText("2");
    f.Command2_Click();
  });
  view::DecideMouseSelect();
  EXPECT_EQ(Attr(1).SeismicGroup, 1);
  EXPECT_EQ(Attr(3).SeismicGroup, 2);
  EXPECT_EQ(Attr(4).SeismicGroup, 2);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 2);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
}

TEST_F(SeismicDialogs, NumbersOutsideTheGroupTableAreRefusedAndCancelChangesNothing) {
  model::ModelHeader.SeismicGroupCount = 1;
  Attr(1).SeismicGroup = 1;
  GroupSumsFill();
  SetList(model::SelectedNodeList, {101});
  FrmMassNoEdit& f = frmMassNoEdit();
  f.RaiseActivate();
  const struct {
    const char* number;
    const char* message;
  } refused[] = {{"1001", MassGroupNumberRefusedMessage}, {"-1", MassGroupNumberRefusedMessage},
                 {"1e9", MassGroupNumberRefusedMessage},  {"x", MassGroupNotNumberMessage},
                 {"abc", MassGroupNotNumberMessage},      {"1x", MassGroupNotNumberMessage},
                 {"", MassGroupNotNumberMessage},         {"１００１", MassGroupNumberRefusedMessage}};
  for (const auto& [number, message] : refused) {
    SCOPED_TRACE(number);
    hooks_.ExpectMsgBox(message, platform::vbOK);
    f.txtModifyNo.SetText(number);
    f.Command2_Click();
    EXPECT_EQ(Attr(1).SeismicGroup, 1);
    EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 1);
    EXPECT_EQ(Group(1).SeismicCoefficient, 0.2);
    // The selection stays for a corrected number.
    EXPECT_EQ(model::ListEntries(model::SelectedNodeList), std::vector<int32_t>{101});
  }
  f.txtModifyNo.SetText("4");
  f.Command1_Click();
  EXPECT_EQ(Attr(1).SeismicGroup, 1);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 1);
  EXPECT_EQ(Group(1).SeismicCoefficient, 0.2);
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_TRUE(model::ListEntries(model::SelectedNodeList).empty());
}

// ---------------------------------------------------------------- node weights

TEST_F(SeismicDialogs, NodeWeightsComeFromTheChosenDefinitions) {
  Attr(1).SeismicGroup = 1;
  Attr(3).SeismicGroup = 2;
  model::ModelHeader.SeismicGroupCount = 2;
  testsupport::NodeLoadAdd(1, 101, "-10");
  testsupport::NodeLoadAdd(2, 201, "-4");
  Group(1).SeismicCoefficient = 0.3;
  FrmNodeWeightCalc& f = frmNodeWeightCalc();
  ASSERT_EQ(f.lstLoadCase.ListCount(), 3);
  EXPECT_EQ(f.lstLoadCase.List(1), "荷重定義 2  " + vb::FixedWidth("荷重2", 36));
  EXPECT_EQ(f.Chosen(), (std::vector<bool>{false, false, false}));

  // Nothing chosen would set every weight and coefficient to 0: refused.
  hooks_.ExpectMsgBox("節点重量の算定に用いる荷重定義を選んで下さい。", platform::vbOK);
  f.Command4_Click();
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(Group(1).SeismicCoefficient, 0.3);
  EXPECT_EQ(f.Command3.Caption(), "ｷｬﾝｾﾙ");

  struct Case {
    std::vector<int> items;
    double wroof, wfirst;
    const char* told;  // the start of what the calculation says it made
  } cases[] = {{{0}, 0, 10, "節点重量を算定しました（荷重定義 1）。"},
               {{1}, 4, 0, "節点重量を算定しました（荷重定義 2）。"},
               {{0, 1}, 4, 10, "節点重量を算定しました（荷重定義 1, 2）。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    f.Command2_Click();
    for (int i : c.items) f.lstLoadCase.SetSelected(i, true);
    std::vector<std::string> told;
    const platform::MsgBoxHook previous = platform::SetMsgBoxHook([&told](const std::string& prompt, int, const std::string&) {
      told.push_back(prompt);
      return platform::vbOK;
    });
    f.Command4_Click();
    platform::SetMsgBoxHook(previous);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(c.told, 0), 0u) << told[0];
    EXPECT_DOUBLE_EQ(Attr(1).SeismicWeight, c.wfirst);
    EXPECT_DOUBLE_EQ(Attr(3).LongTermWeight, c.wroof);
    EXPECT_DOUBLE_EQ(Group(1).GroupSeismicWeight, c.wfirst);
    EXPECT_DOUBLE_EQ(Group(2).GroupSeismicWeight, c.wroof);
    EXPECT_EQ(Group(1).SeismicCoefficient, 0);  // every coefficient is void now
    EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 2);
  }
  EXPECT_EQ(f.Command3.Caption(), "終了");
  f.Command1_Click();
  EXPECT_EQ(f.Chosen(), (std::vector<bool>{true, true, true}));
}

TEST_F(SeismicDialogs, NodeWeightDialogShowsTheNodeAndGroupTables) {
  std::vector<int32_t> kinds;
  auto saved = LoadTableShow;
  LoadTableShow = [&kinds](int32_t kind) { kinds.push_back(kind); };
  FrmNodeWeightCalc& f = frmNodeWeightCalc();
  f.Command5_Click();
  f.Command7_Click();
  LoadTableShow = saved;
  EXPECT_EQ(kinds, (std::vector<int32_t>{3, 101}));
  // Installed by the application: the node table opens in the grid dialog.
  hooks_.ExpectModalShow("frmDataTable", [](forms::Form& form) { form.Hide(); });
  f.Command5_Click();
}

// ---------------------------------------------------------------- coefficients

// Three groups of the worked example: weights 100, 200, 300 top first.
void ThreeStoreys() {
  model::ModelHeader.SeismicGroupCount = 3;
  const double weights[] = {300, 200, 100};
  for (int32_t g = 1; g <= 3; ++g) {
    Group(g).GroupNo = g;
    Group(g).GroupSeismicWeight = weights[g - 1];
    Group(g).StoreyHeightText = vb::FixedWidth("4.0", 6);
  }
  auto& b = model::SeismicBasicData;
  b.BuildingHeightText = vb::FixedWidth("15", 12);
  b.ZoneFactorText = vb::FixedWidth("1.0", 6);
  b.SoilType = 2;
  b.BaseShearText = vb::FixedWidth("0.2", 6);
  b.PeriodAlphaText = vb::FixedWidth("0", 6);
}

TEST_F(SeismicDialogs, CoefficientDialogShowsTheTopGroupFirstAndStoresWhatItShows) {
  ThreeStoreys();
  model::ModelModified = 0;  // as just saved
  model::UnitLabelsRecord.UnitForce = vb::FixedWidth("t", 12);
  FrmEQForceS& f = frmEQForceS();
  auto& g = f.msgTableEQ;
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(0, 1), "  Wi(t )");
  EXPECT_EQ(g.TextMatrix(0, 6), "  Qi(t )");
  EXPECT_EQ(g.TextMatrix(1, 0), " 3");
  EXPECT_EQ(g.TextMatrix(1, 1), "100.000");
  EXPECT_EQ(g.TextMatrix(3, 0), " 1");
  EXPECT_EQ(g.TextMatrix(3, 11), "4.0");
  EXPECT_EQ(f.txtH.Text(), "15");
  EXPECT_EQ(f.txtkTc.Text(), "2");
  EXPECT_EQ(g.FixedCols(), 11);

  // A height typed in the top row belongs to group 3; rows the user adds are
  // neither computed nor stored.
  g.SetRow(1);
  g.SetCol(11);
  g.SetTextMatrix(1, 11, "4.5");
  f.Editor.mnuEditItem_Click(forms::GridAddRows);
  ASSERT_GT(g.Rows(), 4);
  g.SetTextMatrix(4, 1, "50");
  f.txtZ.SetText("1.0");
  f.Command1_Click();

  EXPECT_EQ(f.Command2.Caption(), "終了");
  EXPECT_EQ(model::ModelModified, 1);  // leaving asks to save the results
  EXPECT_EQ(f.lblT.Caption(), " 0.300");
  EXPECT_EQ(f.lblRt.Caption(), " 1.000");
  EXPECT_EQ(g.TextMatrix(1, 8), " 0.34418");
  EXPECT_EQ(g.TextMatrix(3, 8), " 0.14226");
  EXPECT_EQ(g.TextMatrix(4, 8), "");
  // Every number shown fits its column whole (a cut-off leading digit would
  // read 1.721 as .721).
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c < SeismicGridColumns; ++c)
      EXPECT_LE(f.TextWidth(g.TextMatrix(r, c)), g.ColWidth(c)) << r << "," << c << " " << g.TextMatrix(r, c);
  // Stored exactly as displayed.
  EXPECT_EQ(Group(3).SeismicCoefficient, 0.34418);
  EXPECT_EQ(Group(2).SeismicCoefficient, 0.21452);
  EXPECT_EQ(Group(1).SeismicCoefficient, 0.14226);
  EXPECT_EQ(Group(1).GroupAi, 1.0);
  EXPECT_EQ(Group(3).GroupQi, 34.4);
  EXPECT_EQ(Group(3).StoreyHeightText, vb::FixedWidth("4.5", 6));
  EXPECT_EQ(Group(4).SeismicCoefficient, 0);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 3);
  EXPECT_DOUBLE_EQ(Group(3).GroupSeismicWeight, 100);  // weights are not written
  EXPECT_EQ(model::SeismicBasicData.BuildingHeightText, vb::FixedWidth("15", 12));
  // The listings are the saved file's: a run not saved writes none.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("bldg.EQ")));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("bldg.DTL")));
}

TEST_F(SeismicDialogs, CoefficientDialogWithoutGroupsStoresTheGeneralData) {
  model::ModelHeader.SeismicGroupCount = 0;
  FrmEQForceS& f = frmEQForceS();
  ASSERT_EQ(f.msgTableEQ.Rows(), 2);
  for (int c = 0; c < SeismicGridColumns; ++c) EXPECT_EQ(f.msgTableEQ.TextMatrix(1, c), "") << c;
  f.txtH.SetText("21.5");
  f.txtZ.SetText("0.9");
  f.txtkTc.SetText("2.5");
  f.txtC0.SetText("0.3");
  f.txtTC0.SetText("1.0");
  hooks_.ExpectMsgBox("震度グループがありません。節点に震度グループ番号を与え、節点重量算定を先に行って下さい。", platform::vbOK);
  f.Command1_Click();
  hooks_.VerifyAllConsumed();
  const auto& b = model::SeismicBasicData;
  EXPECT_EQ(b.BuildingHeightText, vb::FixedWidth("21.5", 12));
  EXPECT_EQ(b.ZoneFactorText, vb::FixedWidth("0.9", 6));
  EXPECT_EQ(b.SoilType, 2);  // 2.5 to even
  EXPECT_EQ(b.BaseShearText, vb::FixedWidth("0.3", 6));
  EXPECT_EQ(b.PeriodAlphaText, vb::FixedWidth("1.0", 6));
  // Nothing was computed: the dialog does not end as if it had run.
  EXPECT_EQ(f.Command2.Caption(), "ｷｬﾝｾﾙ");
}

// Without a group the general data are still stored, and so still taken by
// their fields' rules: a height of 1e999 is refused, not kept for the next
// open to refuse.
TEST_F(SeismicDialogs, CoefficientDialogWithoutGroupsRefusesWhatItWouldNotReadBack) {
  model::ModelHeader.SeismicGroupCount = 0;
  model::SeismicBasicData.BuildingHeightText = vb::FixedWidth("15", 12);
  FrmEQForceS& f = frmEQForceS();
  f.txtH.SetText("1e999");
  hooks_.ExpectMsgBox("建物高さの「1e999」は扱える数値の範囲を超えています。", platform::vbOK);
  f.Command1_Click();
  EXPECT_EQ(model::SeismicBasicData.BuildingHeightText, vb::FixedWidth("15", 12));
  EXPECT_EQ(f.Command2.Caption(), "ｷｬﾝｾﾙ");
  f.txtH.SetText("２１．５");
  hooks_.ExpectMsgBox("震度グループがありません。節点に震度グループ番号を与え、節点重量算定を先に行って下さい。", platform::vbOK);
  f.Command1_Click();
  EXPECT_EQ(model::SeismicBasicData.BuildingHeightText, vb::FixedWidth("21.5", 12));
}

TEST_F(SeismicDialogs, RefusedEntriesStoreNothing) {
  ThreeStoreys();
  Group(3).SeismicCoefficient = 0.5;
  FrmEQForceS& f = frmEQForceS();
  f.txtkTc.SetText("0");
  f.txtH.SetText("99");
  model::ModelModified = 0;
  hooks_.ExpectMsgBox("地盤種別には1から4の数を入力して下さい。", platform::vbOK);
  f.Command1_Click();
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_EQ(Group(3).SeismicCoefficient, 0.5);
  EXPECT_EQ(model::SeismicBasicData.BuildingHeightText, vb::FixedWidth("15", 12));
  EXPECT_EQ(f.Command2.Caption(), "ｷｬﾝｾﾙ");
  // Closing without a run keeps the model as it was.
  f.Command2_Click();
  EXPECT_EQ(model::SeismicBasicData.SoilType, 2);
}

TEST_F(SeismicDialogs, OnlyTheHeightColumnIsEditedAndEditsAreKeptAsTyped) {
  ThreeStoreys();
  FrmEQForceS& f = frmEQForceS();
  auto& g = f.msgTableEQ;
  g.SetRow(2);
  g.SetCol(11);
  EXPECT_EQ(g.Col(), 11);
  // Enter and Tab typed in the grid open the editor on the cell's text with
  // the caret at the end; they do not move.
  int enter = 13;
  g.RaiseKeyPress(enter);
  EXPECT_TRUE(f.txtEdit.Visible());
  EXPECT_EQ(f.txtEdit.Text(), "4.0");
  EXPECT_EQ(f.txtEdit.SelStart(), 3);
  EXPECT_EQ(g.Row(), 2);
  // Esc drops the edit.
  f.txtEdit.SetText("9.9");
  f.Editor.EditKeyCode(27, 0);
  EXPECT_EQ(g.TextMatrix(2, 11), "4.0");
  // A typed character replaces; Enter keeps the text untrimmed and stays.
  int seven = '7';
  g.RaiseKeyPress(seven);
  EXPECT_EQ(f.txtEdit.Text(), "7");
  f.txtEdit.SetText("7.5 ");
  f.Editor.EditKeyCode(13, 0);
  EXPECT_EQ(g.TextMatrix(2, 11), "7.5 ");
  EXPECT_EQ(g.Row(), 2);
  // The grid's Delete key clears nothing.
  int del = 46;
  g.RaiseKeyDown(del, 0);
  EXPECT_EQ(g.TextMatrix(2, 11), "7.5 ");
}

// ---------------------------------------------------------------- seismic loads

class SeismicLoadDialog : public SeismicDialogs {
 protected:
  void SetUp() override {
    SeismicDialogs::SetUp();
    Attr(1).SeismicGroup = 1;
    Attr(1).SeismicWeight = 12.5;
    Attr(1).SeismicAddWeightText = vb::FixedWidth("2.5", 12);
    Attr(3).SeismicGroup = 0;  // no group: no load
    Attr(3).SeismicWeight = 40;
    Group(1).SeismicCoefficient = 0.2;
    testsupport::NodeLoadAdd(2, 102, "-6");  // hand-entered in the target
    model::NodeLoadTable[1].LoadValueText[4] = vb::FixedWidth("3", 12);
    testsupport::NodeLoadAdd(1, 201, "-1");  // another definition: kept
  }
  static std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= model::ModelHeader.NodeLoadTotal; ++i) {
      const auto& r = model::NodeLoadTable[At(i)];
      std::string s = std::to_string(r.LoadDef) + ":" + std::to_string(r.LoadNode);
      for (int c = 1; c <= 6; ++c) s += "|" + vb::Trim(r.LoadValueText[At(c)]);
      out.push_back(s);
    }
    return out;
  }
};

// The question before the creation names what it empties; definition 2
// holds a moment besides its forces, and the question says so.
constexpr const char* kQuestion2 =
    "荷重定義 2 荷重2 の節点荷重をゼロクリアしてから、新規データを作成します。\r"
    "荷重定義 2 荷重2 には地震荷重のほかの荷重があります。その節点荷重も消え、ほかの荷重は地震荷重と同じ荷重定義に残ります。";

TEST_F(SeismicLoadDialog, LoadsReplaceTheDefinitionsNodalLoads) {
  FrmEQLoadCalcS& f = frmEQLoadCalcS();
  // Definitions 1 and 2 hold gravity loads: only the empty 3 is proposed,
  // for X; nothing is left to propose for Y.
  EXPECT_EQ(f.txtNoX.Text(), "3");
  EXPECT_EQ(f.txtFileCommentX.Text(), vb::FixedWidth("荷重3", 36));
  EXPECT_EQ(f.txtNoY.Text(), "");
  EXPECT_EQ(f.txtFileCommentY.Text(), "");
  f.txtNoX.SetText("1");
  f.UpDownX.UserUp();  // the spin steps the number; the comment follows
  EXPECT_EQ(f.txtNoX.Text(), "2");
  EXPECT_EQ(f.txtFileCommentX.Text(), vb::FixedWidth("荷重2", 36));
  f.UpDownX.UserUp();
  f.UpDownX.UserUp();  // no further than the last definition
  EXPECT_EQ(f.txtNoX.Text(), "3");
  f.txtNoX.SetText("2");
  f.chkX.SetValue(1);
  hooks_.ExpectMsgBox(kQuestion2, platform::vbOK, platform::vbOKCancel);
  f.Command2_Click();
  const std::string three = vb::Trim(model::SignificantFormat(3));  // (12.5 + 2.5) x 0.2
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1:201|||-1|||", "2:101|" + three + "|||||"}));
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 1);
  EXPECT_EQ(CurrentLoadDefinition, 2);
  EXPECT_FALSE(f.Visible());
  // Definition 2 now holds X forces only: proposed again for X, and the
  // empty 3 for Y.
  FrmEQLoadCalcS& again = frmEQLoadCalcS();
  EXPECT_EQ(again.txtNoX.Text(), "2");
  EXPECT_EQ(again.txtNoY.Text(), "3");
  again.chkX.SetValue(1);
  again.chkY.SetValue(1);
  hooks_.ExpectMsgBox("荷重定義 2 荷重2と荷重定義 3 荷重3 の節点荷重をゼロクリアしてから、新規データを作成します。",
                      platform::vbOK, platform::vbOKCancel);
  again.Command2_Click();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1:201|||-1|||", "2:101|" + three + "|||||",
                                              "3:101||" + three + "||||"}));
}

// Every load a definition may carry besides the seismic forces of one
// direction keeps it from being proposed; an empty one, or one holding only
// that direction's forces, is proposed.
TEST_F(SeismicLoadDialog, NoDefinitionCarryingOtherLoadsIsProposed) {
  struct Case {
    const char* name;
    std::function<void()> load;  // what definition 3 is given
    const char* x;               // proposed for X
    const char* y;               // proposed for Y
  };
  const auto nodal = [](int component, const char* value) {
    const int32_t row = testsupport::NodeLoadAdd(3, 101, "");
    model::NodeLoadTable[At(row)].LoadValueText[At(component)] = vb::FixedWidth(value, 12);
  };
  const Case cases[] = {
      {"empty", [] {}, "3", ""},
      {"X forces", [&] { nodal(1, "5"); }, "3", ""},
      {"Y forces", [&] { nodal(2, "5"); }, "", "3"},
      {"a zero Z force beside X forces", [&] { nodal(1, "5"), nodal(3, "0"); }, "3", ""},
      {"Z forces", [&] { nodal(3, "-5"); }, "", ""},
      {"a moment", [&] { nodal(6, "2"); }, "", ""},
      {"self weight", [] { model::LoadDefinitionTable[3].SelfWeight = 1; }, "", ""},
      {"forced displacement", [] { model::LoadDefinitionTable[3].ForcedDisplacement = 1; }, "", ""},
      {"temperature", [] { model::LoadDefinitionTable[3].TemperatureLoad = 1; }, "", ""},
      {"fixed-end terms", [] { testsupport::CmqLoadAdd(3, 1); }, "", ""},
      {"a member load", [] { testsupport::MemberLoadAdd(3, 1); }, "", ""},
      {"a floor load", [] { testsupport::PlaneLoadAdd(3, 1, {101, 102, 202, 201}); }, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.load();
    FrmEQLoadCalcS& f = frmEQLoadCalcS();
    EXPECT_EQ(f.txtNoX.Text(), c.x);
    EXPECT_EQ(f.txtNoY.Text(), c.y);
    forms::DiscardAllForms();
  }
}

// The picture after the creation shows the new loads: the last redraw comes
// after they were written.
TEST_F(SeismicLoadDialog, TheViewIsRedrawnWithTheNewLoads) {
  const view::ViewWindowLink saved = view::ViewWindow;
  int redraws = 0;
  bool seismicLoadSeen = false;
  view::ViewWindow = {};
  view::ViewWindow.AngleLabelShow = [&](const std::string&) {
    ++redraws;
    const std::string three = vb::Trim(model::SignificantFormat(3));
    seismicLoadSeen = Rows() == std::vector<std::string>{"1:201|||-1|||", "2:101|" + three + "|||||"};
  };
  FrmEQLoadCalcS& f = frmEQLoadCalcS();
  f.chkX.SetValue(1);
  f.txtNoX.SetText("2");
  hooks_.ExpectMsgBox(kQuestion2, platform::vbOK);
  f.Command2_Click();
  view::ViewWindow = saved;
  EXPECT_GE(redraws, 1);
  EXPECT_TRUE(seismicLoadSeen) << "the last picture was drawn before the seismic loads existed";
}

TEST_F(SeismicLoadDialog, CancelAtTheQuestionChangesNothing) {
  const auto before = Rows();
  FrmEQLoadCalcS& f = frmEQLoadCalcS();
  f.chkX.SetValue(1);
  f.txtNoX.SetText("2");
  hooks_.ExpectMsgBox(kQuestion2, platform::vbCancel);
  f.Command2_Click();
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(CurrentLoadDefinition, 1);
}

TEST_F(SeismicLoadDialog, WhatCannotBeMadeIsRefusedBeforeTheQuestionAndTheDialogStays) {
  const auto before = Rows();
  model::ModelHeader.LoadDefinitionCount = 30;
  FrmEQLoadCalcS& f = frmEQLoadCalcS();
  f.Show();
  // No direction chosen.
  hooks_.ExpectMsgBox("地震荷重を作成する方向（Ｘ方向、Ｙ方向）を選んで下さい。", platform::vbOK);
  f.Command2_Click();
  EXPECT_TRUE(f.Visible());
  f.chkY.SetValue(1);
  f.txtNoY.SetText("31");
  EXPECT_EQ(f.txtFileCommentY.Text(), "");
  hooks_.ExpectMsgBox("荷重定義番号は1から30の範囲で指定して下さい。", platform::vbOK);
  f.Command2_Click();
  // Nothing proposed for Y, nothing typed: refused the same way.
  f.txtNoY.SetText("");
  hooks_.ExpectMsgBox("荷重定義番号は1から30の範囲で指定して下さい。", platform::vbOK);
  f.Command2_Click();
  f.chkX.SetValue(1);
  f.txtNoX.SetText("4");
  f.txtNoY.SetText("4");
  hooks_.ExpectMsgBox("Ｘ方向とＹ方向には別の荷重定義を指定して下さい。", platform::vbOK);
  f.Command2_Click();
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(f.Visible());
  // Definition 25 has no menu item and no name: it becomes current all the
  // same.
  f.chkX.SetValue(0);
  f.txtNoY.SetText("25");
  hooks_.ExpectMsgBox("荷重定義 25 の節点荷重をゼロクリアしてから、新規データを作成します。", platform::vbOK);
  f.Command2_Click();
  EXPECT_EQ(CurrentLoadDefinition, 25);
  EXPECT_EQ(model::LoadDefinitionTable[25].NodeLoadCount, 1);
}

}  // namespace
}  // namespace zelk::loads
