// The load generators of the load-generation menu, run as the user runs them
// on a model that lacks what they need: each says what is missing and the
// step that makes it, and changes nothing, neither the model's data (the
// file it would write) nor its modified mark. A generator that went ahead
// would clear what it was to replace (the seismic nodal loads a definition
// holds, the node weights and coefficients, the expanded loads) and make
// nothing in their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AnalysisMenu.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {
namespace {

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// What a refusal must leave as it was.
struct ModelState {
  std::string file;
  int32_t modified = 0;
  int32_t currentDefinition = 0;
  bool operator==(const ModelState&) const = default;
};

ModelState StateNow() {
  ModelState s;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, s.file, &fault)) << fault.keyword << " " << fault.text;
  s.modified = model::ModelModified;
  s.currentDefinition = loads::CurrentLoadDefinition;
  return s;
}

class LoadGeneratorRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    forms::DiscardAllForms();
    view::MouseMode = view::Mouse::Idle;
    view::ViewMode = view::ViewModeModel;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    platform::SetProgramFolder(savedProgramFolder_);
  }

  // Two storeys of a frame: the dead loads in definition 1, an X force by
  // hand in definition 2; nodes 3, 4 in group 1, nodes 5, 6 in group 2.
  void Open() {
    const std::string path = folder_.File("bldg.dat");
    std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/seismic/two_storey.dat", path,
                               std::filesystem::copy_options::overwrite_existing);
    model::ModelNew();
    model::DataFilePath = path;
    model::InputFileRead();
    ASSERT_EQ(model::ModelHeader.NodeCount, 6);
    for (int32_t n : {3, 4}) model::NodeAttributeTable[At(model::NodeIndexByNumber[At(n)])].SeismicGroup = 1;
    for (int32_t n : {5, 6}) model::NodeAttributeTable[At(model::NodeIndexByNumber[At(n)])].SeismicGroup = 2;
    model::ModelHeader.SeismicGroupCount = 2;
  }

  static void FloorLoad(const std::string& symbol) {
    const int32_t row = testsupport::PlaneLoadAdd(1, 1, {3, 4, 6, 5});
    model::PlaneLoadTable[At(row)].AreaUnitLoad = vb::FixedWidth(symbol, 6);
  }

  static void NodeWeightsByHand(const std::vector<int32_t>& nodes) {
    for (int32_t n : nodes) model::NodeAttributeTable[At(model::NodeIndexByNumber[At(n)])].SeismicWeight = 100;
  }

  void NodeWeightsRun(const std::vector<int>& items, const std::string& refusal) {
    hooks_.ExpectModalShow("frmNodeWeightCalc", [this, items, refusal](forms::Form& form) {
      auto& f = static_cast<loads::FrmNodeWeightCalc&>(form);
      for (int i : items) f.lstLoadCase.SetSelected(i, true);
      hooks_.ExpectMsgBox(refusal, platform::vbOK);
      f.Command4_Click();
      // Nothing ran: the dialog still offers to cancel.
      EXPECT_EQ(f.Command3.Caption(), "ｷｬﾝｾﾙ");
      f.Command3_Click();
    });
    mnuAna_LItem_Click(2);
  }

  void SeismicLoadsRun(const std::string& refusal) {
    hooks_.ExpectModalShow("frmEQLoadCalcS", [this, refusal](forms::Form& form) {
      auto& f = static_cast<loads::FrmEQLoadCalcS&>(form);
      f.chkX.SetValue(1);
      f.txtNoX.SetText("2");
      hooks_.ExpectMsgBox(refusal, platform::vbOK);
      f.Command2_Click();
      f.Command1_Click();
    });
    mnuAna_LItem_Click(4);
  }

  testsupport::TestFolder folder_{"load_generator_refusals"};
  std::string savedProgramFolder_;
  testing::ScriptedHooks hooks_;
};

TEST_F(LoadGeneratorRefusals, EachRefusesNamingWhatIsMissingAndChangesNothing) {
  const std::string noSeismicLoad = "地震荷重を作成できません。";
  struct Case {
    const char* name;
    std::function<void()> lack;  // takes away what the generator needs
    std::function<void()> run;   // the generator as the menu runs it, expecting its refusal
  } cases[] = {
      {"面荷重展開 without a floor load", [] {},
       [this] {
         hooks_.ExpectMsgBox("面荷重がありません。面荷重を入力してから展開して下さい。", platform::vbOK);
         mnuAna_LItem_Click(0);
       }},
      {"面荷重展開 of a floor load whose symbol no unit load has", [] { FloorLoad("S9"); },
       [this] {
         hooks_.ExpectMsgBox("面荷重の単位荷重記号「S9」が単位荷重にありません。単位荷重を入力してから展開して下さい。",
                             platform::vbOK);
         mnuAna_LItem_Click(0);
       }},
      {"面荷重展開 without a frame member",
       [] {
         FloorLoad("S9");
         model::ModelHeader.FrameMemberCount = 0;
       },
       [this] {
         hooks_.ExpectMsgBox("骨組部材がありません。面荷重は周囲の骨組部材に展開します。骨組部材を入力してから展開して下さい。",
                             platform::vbOK);
         mnuAna_LItem_Click(0);
       }},
      {"節点重量算定 with no definition chosen", [] {},
       [this] { NodeWeightsRun({}, "節点重量の算定に用いる荷重定義を選んで下さい。"); }},
      {"節点重量算定 of a definition that weighs on no node", [] {},
       [this] {
         NodeWeightsRun({1}, "荷重定義 2 には自重も鉛直の節点荷重もＣＭＱ・部材・面荷重もありません。"
                             "節点重量の算定に用いる荷重定義を選んで下さい。");
       }},
      {"地震荷重作成 before the node weights and the coefficients", [] {},
       [this, noSeismicLoad] {
         SeismicLoadsRun(noSeismicLoad + "節点の地震用重量と震度グループの震度がありません。節点重量算定と震度算定を先に行って下さい。");
       }},
      {"地震荷重作成 before the coefficients", [] { NodeWeightsByHand({3, 4, 5, 6}); },
       [this, noSeismicLoad] {
         SeismicLoadsRun(noSeismicLoad + "震度グループの震度がありません。震度算定を先に行って下さい。");
       }},
      {"地震荷重作成 before the node weights",
       [] {
         model::SeismicGroupTable[1].SeismicCoefficient = 0.17;
         model::SeismicGroupTable[2].SeismicCoefficient = 0.25;
       },
       [this, noSeismicLoad] {
         SeismicLoadsRun(noSeismicLoad + "節点の地震用重量がありません。節点重量算定を先に行って下さい。");
       }},
      {"地震荷重作成 with the weights in a group without coefficient",
       [] {
         NodeWeightsByHand({3, 4});
         model::SeismicGroupTable[2].SeismicCoefficient = 0.25;
       },
       [this, noSeismicLoad] {
         // The weighed nodes are named with their group, whose load would be left out.
         SeismicLoadsRun(noSeismicLoad +
                         "震度のない震度グループ 1 に地震用重量のある節点があります（節点 3, 4）。"
                         "節点の震度グループ番号を確かめ、震度算定をやり直して下さい。");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    c.lack();
    const ModelState before = StateNow();
    ASSERT_NE(before.file.find("F-NODE"), std::string::npos);
    c.run();
    hooks_.VerifyAllConsumed();
    const ModelState after = StateNow();
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_EQ(after.currentDefinition, before.currentDefinition);
    EXPECT_TRUE(after.file == before.file) << "the model changed:\n" << after.file;
  }
}

}  // namespace
}  // namespace zelk::app
