// The seismic loads of a two-storey frame made through the load-generation
// menus as an engineer makes them: groups for each floor's picked nodes, node
// weights, the coefficients by the Ai distribution and the seismic nodal
// loads; the saved data file carries them and the listings of its
// coefficients stand beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AnalysisMenu.h"
#include "app/EditMenu.h"
#include "app/MainMenuState.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "loads/seismic/SeismicListing.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {
namespace {

using testsupport::SetList;
std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

class LoadGenerationMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work and settings files of the run go to this test's own folder, not
    // the program folder other test processes share.
    savedProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    platform::WriteFileAtomic(folder_.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
    forms::DiscardAllForms();
    view::MouseModesReset();
    view::PickRequesterMark(view::NodeRangeBy::None);
    view::ViewMode = view::ViewModeModel;
    model::OperationCancelled = 0;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    SetList(model::SelectedNodeList, {});
    platform::SetProgramFolder(savedProgramFolder_);
  }

  // Picks the nodes through the edit menu and gives them the group number.
  void GroupGive(const std::vector<int32_t>& nodes, const std::string& number) {
    mnuDataModify_LItem_Click(0);
    ASSERT_EQ(view::MouseMode, view::Mouse::NodeRange);
    ASSERT_EQ(view::NodeRangeRequester, view::NodeRangeBy::MassGroups);
    SetList(model::SelectedNodeList, nodes);
    hooks_.ExpectModalShow("frmMassNoEdit", [number](forms::Form& form) {
      auto& f = static_cast<loads::FrmMassNoEdit&>(form);
      f.txtModifyNo.SetText(number);
      f.Command2_Click();
    });
    view::DecideMouseSelect();
  }

  static std::string FileText(const std::string& path) {
    const auto bytes = text::ReadFileBytes(path);
    return bytes ? text::Cp932ToUtf8(*bytes) : "<missing>";
  }

  testsupport::TestFolder folder_{"load_generation"};
  std::string savedProgramFolder_;
  testing::ScriptedHooks hooks_;
};

TEST_F(LoadGenerationMenu, TwoStoreysFromGroupsToSavedSeismicLoads) {
  const std::string path = folder_.File("bldg.dat");
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/seismic/two_storey.dat", path);
  // As the File menu opens a file: a new model, then the file read into it.
  model::ModelNew();
  model::DataFilePath = path;
  model::InputFileRead();
  ASSERT_EQ(model::ModelHeader.NodeCount, 6);

  GroupGive({3, 4}, "1");
  GroupGive({5, 6}, "2");
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 2);

  // Node weights from the dead loads (definition 1) only.
  // The calculation says what it made.
  hooks_.ExpectModalShow("frmNodeWeightCalc", [this](forms::Form& form) {
    auto& f = static_cast<loads::FrmNodeWeightCalc&>(form);
    f.lstLoadCase.SetSelected(0, true);
    hooks_.ExpectMsgBox("節点重量を算定しました（荷重定義 1）。\r長期用重量の合計 320.00 t、地震用重量の合計 320.00 t、"
                        "床面積の合計 0.00 m2\r震度グループ 2 個の重量を集計し、震度をクリアしました。震度算定をやり直して下さい。",
                        platform::vbOK);
    f.Command4_Click();
    EXPECT_EQ(f.Command3.Caption(), "終了");
    f.Command3_Click();
  });
  mnuAna_LItem_Click(2);
  EXPECT_DOUBLE_EQ(model::SeismicGroupTable[1].GroupSeismicWeight, 200);
  EXPECT_DOUBLE_EQ(model::SeismicGroupTable[2].GroupSeismicWeight, 120);

  // h 7 m, α 0: T 0.14, soil 2 so Rt 1; ΣW 120 and 320, 2T/(1+3T) = 0.19718.
  //   top:    α 0.375, A = 1 + (1.63299 - 0.375) 0.19718 = 1.24806,
  //           C = 0.24961, Q = 29.953, k = 0.24961
  //   bottom: A 1, C 0.2, Q 64, P 34.047, k = 34.047 / 200 = 0.17023
  hooks_.ExpectModalShow("frmEQForceS", [](forms::Form& form) {
    auto& f = static_cast<loads::FrmEQForceS&>(form);
    f.txtH.SetText("7");
    f.txtTC0.SetText("0");
    f.msgTableEQ.SetTextMatrix(1, 11, "3.5");
    f.msgTableEQ.SetTextMatrix(2, 11, "3.5");
    f.Command1_Click();
    EXPECT_EQ(f.msgTableEQ.TextMatrix(1, 4), " 1.248");
    f.Command2_Click();
  });
  mnuAna_LItem_Click(3);
  EXPECT_EQ(model::SeismicGroupTable[2].SeismicCoefficient, 0.24961);
  EXPECT_EQ(model::SeismicGroupTable[1].SeismicCoefficient, 0.17023);

  // X loads into definition 2, whose hand-entered load goes. The dialog
  // proposes it for X, and the gravity loads of definition 1 for nothing.
  hooks_.ExpectModalShow("frmEQLoadCalcS", [this](forms::Form& form) {
    auto& f = static_cast<loads::FrmEQLoadCalcS&>(form);
    EXPECT_EQ(f.txtNoX.Text(), "2");
    EXPECT_EQ(f.txtNoY.Text(), "");
    f.chkX.SetValue(1);
    hooks_.ExpectMsgBox("荷重定義 2 地震荷重Ｘ の節点荷重をゼロクリアしてから、新規データを作成します。", platform::vbOK);
    f.Command2_Click();
  });
  mnuAna_LItem_Click(4);
  EXPECT_EQ(loads::CurrentLoadDefinition, 2);
  EXPECT_TRUE(LoadDefinitionMenuChecked[2]);

  // The run wrote no listing: a trial not saved leaves the file's listings.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("bldg.EQ")));
  int32_t result = -1;
  model::DataFileSave(result);
  ASSERT_EQ(result, 0);
  // As the File menu's save goes on: the listings of the coefficients saved.
  loads::SeismicListingsFollow();
  const std::string text = FileText(path);
  EXPECT_NE(text.find("AI-LOAD"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("bldg.EQ")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("bldg.DTL")));

  // Read back: the coefficients and the loads are the model's.
  model::InputFileRead();
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 2);
  EXPECT_EQ(model::SeismicGroupTable[2].SeismicCoefficient, 0.24961);
  EXPECT_EQ(vb::Trim(model::SeismicGroupTable[1].StoreyHeightText), "3.5");
  EXPECT_EQ(model::NodeAttributeTable[5].SeismicGroup, 2);
  std::vector<std::string> loadsOf2;
  for (int32_t i = 1; i <= model::ModelHeader.NodeLoadTotal; ++i) {
    const auto& r = model::NodeLoadTable[At(i)];
    if (r.LoadDef == 2) loadsOf2.push_back(std::to_string(r.LoadNode) + ":" + vb::Trim(r.LoadValueText[1]));
  }
  // 100 x 0.17023 and 60 x 0.24961.
  EXPECT_EQ(loadsOf2, (std::vector<std::string>{"3:17.023", "4:17.023", "5:14.9766", "6:14.9766"}));
}

TEST_F(LoadGenerationMenu, TheAnalysisMenuOpensTheSeismicDialogs) {
  testsupport::EditModelStart(1);
  struct Case {
    int item;
    const char* form;
  } cases[] = {{2, "frmNodeWeightCalc"}, {3, "frmEQForceS"}, {4, "frmEQLoadCalcS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    hooks_.ExpectModalShow(c.form, [](forms::Form& form) {
      form.Hide();
      forms::UnloadForm(form);
    });
    mnuAna_LItem_Click(c.item);
    hooks_.VerifyAllConsumed();
  }
  // While a zoom by member file runs, the menu does nothing.
  view::WindowToolBegin(view::Mouse::PlaneWindow);
  mnuAna_LItem_Click(3);
  view::MouseModesReset();
}

}  // namespace
}  // namespace zelk::app
