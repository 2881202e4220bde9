// The seismic loads made as an engineer makes them, then the model changed
// as he changes it, through the menus and dialogs: every step that takes a
// weight, a coefficient or a seismic load made before the change either
// refuses, naming the steps to redo, or takes values equal to those the
// steps made again give. Done again, the storeys carry what a hand
// calculation of the Ai distribution gives.
//
// The column: a basement node of 800 kN below ground, storeys of 1200, 1000
// and 900 kN and a penthouse of 150 kN, one node each, their weights the
// nodal loads of definition 1; Z 1, soil 2, Co 0.2, T typed as 0.9 s (Rt
// 0.95). The seismic loads go to definition 2, which case 2 analyses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AnalysisMenu.h"
#include "app/DataMenus.h"
#include "app/EditMenu.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmNodeDel.h"
#include "design/SectionDesignRun.h"
#include "engine/SolveRun.h"
#include "engine/StoreyStiffness.h"
#include "filemenu_session.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "model/DataFilePath.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/ReaderV75.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "tables/FrmDataTable.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// The Ai distribution worked by hand: the storey loads Pi of groups given
// top first (weights of the storeys above ground), for Z 1, Co 0.2 and T 0.9
// on soil 2.
std::vector<double> StoreyLoads(const std::vector<double>& topFirst) {
  const double T = 0.9, Tc = 0.6, Rt = 1 - 0.2 * (T / Tc - 1) * (T / Tc - 1), f = 2 * T / (1 + 3 * T);
  double total = 0;
  for (double w : topFirst) total += w;
  std::vector<double> P;
  double above = 0, Qabove = 0;
  for (double w : topFirst) {
    above += w;
    const double a = above / total;
    const double Q = Rt * (1 + (1 / std::sqrt(a) - a) * f) * 0.2 * above;
    P.push_back(Q - Qabove);
    Qabove = Q;
  }
  return P;
}

class SeismicChainTest : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    kept_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
      shown_.push_back(prompt);
      const int buttons = style & 7;
      return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
    });
  }
  void TearDown() override { platform::SetMsgBoxHook(kept_); }

  void Open(const std::string& fixture) {
    const std::string path = Data("model.dat");
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/seismic/" + fixture, path, fs::copy_options::overwrite_existing);
    Reopen();
  }
  void Reopen() {
    model::ModelModified = 0;
    view::MouseModesReset();
    Hooks().ExpectFileDialog(Data("model.dat"));
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::DataFilePath, Data("model.dat"));
  }
  void Save() {
    FileItem(14);
    ASSERT_EQ(model::ModelModified, 0);
  }

  // 節点重量算定 of definition 1.
  void Weigh() {
    Hooks().ExpectModalShow("frmNodeWeightCalc", [](forms::Form& form) {
      auto& f = static_cast<loads::FrmNodeWeightCalc&>(form);
      f.lstLoadCase.SetSelected(0, true);
      f.Command4_Click();
      f.Command3_Click();
    });
    app::mnuAna_LItem_Click(2);
    Hooks().VerifyAllConsumed();
  }
  // 震度算定 as the model's data stand: the coefficients shown, top first.
  std::vector<std::string> Distribute() {
    std::vector<std::string> k;
    Hooks().ExpectModalShow("frmEQForceS", [&k](forms::Form& form) {
      auto& f = static_cast<loads::FrmEQForceS&>(form);
      f.Command1_Click();
      for (int r = 1; r < f.msgTableEQ.Rows(); ++r) k.push_back(vb::Trim(f.msgTableEQ.TextMatrix(r, 8)));
      f.Command2_Click();
    });
    app::mnuAna_LItem_Click(3);
    Hooks().VerifyAllConsumed();
    return k;
  }
  // 震度算定 run with another Co, its result stored.
  void DistributeWithCo(const char* co) {
    Hooks().ExpectModalShow("frmEQForceS", [co](forms::Form& form) {
      auto& f = static_cast<loads::FrmEQForceS&>(form);
      f.txtC0.SetText(co);
      f.Command1_Click();
      f.Command2_Click();
    });
    app::mnuAna_LItem_Click(3);
    Hooks().VerifyAllConsumed();
  }
  // 地震荷重作成 in X into definition 2; false when refused (the dialog then
  // left with ｷｬﾝｾﾙ).
  bool MakeLoads() {
    bool made = false;
    Hooks().ExpectModalShow("frmEQLoadCalcS", [this, &made](forms::Form& form) {
      auto& f = static_cast<loads::FrmEQLoadCalcS&>(form);
      f.chkX.SetValue(1);
      f.txtNoX.SetText("2");
      const std::size_t before = shown_.size();
      f.Command2_Click();
      made = shown_.size() > before && shown_.back().rfind("地震荷重を作成できません", 0) != 0;
      if (!made) f.Command1_Click();
    });
    app::mnuAna_LItem_Click(4);
    Hooks().VerifyAllConsumed();
    return made;
  }
  void Redo() {
    Weigh();
    Distribute();
    ASSERT_TRUE(MakeLoads()) << Last();
  }

  // The seismic loads of definition 2 summed per group.
  static std::map<int32_t, double> StoreyLoadsMade() {
    std::map<int32_t, double> byGroup;
    for (int32_t i = 1; i <= model::ModelHeader.NodeLoadTotal; ++i) {
      const auto& l = model::NodeLoadTable[At(i)];
      if (l.LoadDef != 2) continue;
      const int32_t row = model::NodeIndexByNumber[At(l.LoadNode)];
      byGroup[model::NodeAttributeTable[At(row)].SeismicGroup] += vb::Val(l.LoadValueText[1]);
    }
    return byGroup;
  }

  // The nodes picked for the Edit menu's item and its dialog played.
  template <class F>
  void Picked(int item, const std::vector<int32_t>& nodes, const char* form, std::function<void(F&)> dialog) {
    app::mnuDataModifyItem_Click(item);
    model::ListAssign(model::SelectedNodeList, nodes);
    Hooks().ExpectModalShow(form, [dialog](forms::Form& f) { dialog(static_cast<F&>(f)); });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
  }
  void NodeCopied(int32_t node, const char* dx) {
    Picked<edit::FrmMemberCopy>(1, {node}, "frmMemberCopy", [dx](edit::FrmMemberCopy& f) {
      f.txtXMove.SetText(dx);
      f.txtCopys.SetText("1");
      f.Command4.UserClick();
    });
  }

  // A data table of the kind's menu, one cell typed, stored with ＯＫ.
  void Typed(const std::function<void()>& open, int row, int col, const std::string& text) {
    Hooks().ExpectModalShow("frmDataTable", [=](forms::Form& form) {
      auto& d = static_cast<tables::FrmDataTable&>(form);
      d.msgTable.UserMoveTo(row, col);
      int first = ' ';
      d.msgTable.RaiseKeyPress(first);
      d.txtEdit.UserEdit(text);
      int enter = 13;
      d.txtEdit.RaiseKeyDown(enter, 0);
      d.cmdOK.UserClick();
      EXPECT_FALSE(d.Visible()) << "the table refused the edit";
      if (d.Visible()) d.cmdCansel.UserClick();
    });
    open();
    Hooks().VerifyAllConsumed();
  }

  std::string Last() const { return shown_.empty() ? std::string() : shown_.back(); }
  static bool Names(const std::string& message, const std::string& step) {
    return message.find(step) != std::string::npos && message.find("やり直して下さい") != std::string::npos;
  }

  std::vector<std::string> shown_;
  platform::MsgBoxHook kept_;
};

TEST_F(SeismicChainTest, TheColumnAsMadeCarriesTheHandCalculatedStoreyLoads) {
  Open("column_storeys.dat");
  Redo();
  const std::vector<double> P = StoreyLoads({150, 900, 1000, 1200});
  const auto made = StoreyLoadsMade();
  for (int32_t g = 2; g <= 5; ++g) EXPECT_NEAR(made.at(g), P[At(5 - g)], 0.06) << "group " << g;
  EXPECT_NEAR(made.at(1), 80, 1e-9);  // 0.1 Z below ground
}

// A copied node brings its weight and its load along: the weights, the
// group sums and the coefficients made before no longer describe the
// model, and the loads made from them would give the top storey 184.8 kN.
TEST_F(SeismicChainTest, ANodeCopyLeavesNoStaleWeightsToTheSeismicLoads) {
  struct Case {
    int32_t node;
    int32_t group;
    double expected;  // the storey load (penthouse) or base shear (ground storey) done again
  };
  for (const Case c : {Case{5, 5, 147.9}, Case{2, 2, 845.5}}) {
    SCOPED_TRACE(c.node);
    Open("column_storeys.dat");
    Redo();
    NodeCopied(c.node, "2");
    shown_.clear();
    EXPECT_FALSE(MakeLoads());
    EXPECT_TRUE(Names(Last(), "節点重量算定")) << Last();
    Redo();
    const auto made = StoreyLoadsMade();
    double value = made.at(c.group);
    if (c.group == 2)
      for (int32_t g = 3; g <= 5; ++g) value += made.at(g);
    EXPECT_NEAR(value, c.expected, 0.06);
  }
}

// 削除＆終了 leaves the deletion to run before the next command, 削除＆他節点
// 選択 runs it at once: either way the next step finds the penthouse gone.
TEST_F(SeismicChainTest, ANodeDeleteLeavesNoStaleWeightsToTheSeismicLoads) {
  for (const bool andPickMore : {false, true}) {
    SCOPED_TRACE(andPickMore);
    Open("column_storeys.dat");
    Redo();
    Picked<edit::FrmNodeDel>(2, {5}, "frmNodeDel", [andPickMore](edit::FrmNodeDel& f) {
      (andPickMore ? f.Command3 : f.Command1).UserClick();
    });
    shown_.clear();
    EXPECT_FALSE(MakeLoads());
    EXPECT_TRUE(Names(Last(), "節点重量算定")) << Last();
    Redo();
    EXPECT_NEAR(StoreyLoadsMade().at(4), 301.2, 0.06);
  }
}

// The weights and coefficients of a file saved in an earlier session carry
// what they were made from: the slab's unit load changed after the reopen is
// found, and the loads done again carry the new weight (3 kN/m² more on
// 756 m², 453.6 kN more base shear at C = 0.2).
TEST_F(SeismicChainTest, WeightsReadFromAFileAreCheckedAgainstTheModelAsItIsNow) {
  Open("three_storeys.dat");
  Redo();
  const auto baseShear = [] {
    double q = 0;
    for (const auto& [g, v] : StoreyLoadsMade()) q += v;
    return q;
  };
  const double before = baseShear();
  Save();
  Reopen();
  Typed([] { app::mnuDataTableItem_Click(17); }, 1, 1, "9.0");
  Typed([] { app::mnuDataTableItem_Click(17); }, 1, 2, "8.0");
  shown_.clear();
  EXPECT_FALSE(MakeLoads());
  EXPECT_TRUE(Names(Last(), "節点重量算定")) << Last();
  EXPECT_NEAR(baseShear(), before, 1e-6);
  Redo();
  EXPECT_NEAR(baseShear(), before + 453.6, 0.05);
}

// The analysis takes the seismic loads only while they are still the nodes'
// weights times their groups' coefficients: neither 500 kN added to the
// penthouse nor a new distribution goes to the analysis without a word.
TEST_F(SeismicChainTest, TheAnalysisRefusesSeismicLoadsMadeFromWhatHasChanged) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* step;
  };
  const Case cases[] = {
      {"500 kN added to the penthouse",
       [this] { Typed([] { app::mnuDataTableItem_Click(3); }, 5, 8, "500"); }, "震度算定"},
      {"the coefficients computed again for Co 0.25",
       [this] { DistributeWithCo("0.25"); },
       "地震荷重作成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("column_storeys.dat");
    Redo();
    Save();
    c.change();
    shown_.clear();
    app::mnuCheckItem_Click(7);
    ASSERT_FALSE(shown_.empty());
    EXPECT_TRUE(Names(shown_.front(), c.step)) << shown_.front();
    if (c.name == cases[0].name) {
      EXPECT_EQ(shown_.front(),
                "解析できません。荷重定義 2 の地震荷重（Ｘ方向）は、いまとは違う重量または震度から作成されています。"
                "震度グループ 5 の地震用重量 150.000 が、その節点の重量と付加重量の合計 650.000 と合いません。"
                "震度算定と地震荷重作成をやり直して下さい。");
    }
    EXPECT_FALSE(fs::exists(Data("model.PLT")));
    // Saved as it stands, the analysis program refuses it too.
    Save();
    std::vector<std::string> messages;
    EXPECT_EQ(engine::SolveDataFile(Data("model.dat"), messages), engine::SolveRefused);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(Names(messages.front(), c.step)) << messages.front();
  }
}

// A group weight typed in the group table is what the next distribution
// takes: the coefficients made before it are refused until 震度算定 runs
// again, and that run gives the hand calculation's coefficients.
TEST_F(SeismicChainTest, ATypedGroupWeightIsNotDistributedWithTheOldCoefficients) {
  Open("column_storeys.dat");
  Redo();
  // Group 2 stands in row 4 of five, the top group first.
  Typed([] { app::mnuDataTable_LItem_Click(2); }, 4, 2, "2400");
  shown_.clear();
  EXPECT_FALSE(MakeLoads());
  EXPECT_TRUE(Names(Last(), "震度算定")) << Last();
  const std::vector<std::string> k = Distribute();
  const std::vector<double> P = StoreyLoads({150, 900, 1000, 2400});
  const double W[] = {150, 900, 1000, 2400};
  for (int r = 0; r < 4; ++r) EXPECT_NEAR(vb::Val(k[At(r)]), P[At(r)] / W[r], 6e-6) << "row " << r + 1;
  EXPECT_TRUE(MakeLoads()) << Last();
}

// The listings beside the data file are those of the coefficients the file
// holds: a trial run that is not saved leaves them as they were, the save
// writes the run's, and coefficients typed into the table have no run to
// list.
TEST_F(SeismicChainTest, TheListingsFollowTheSavedFileNotATrialRun) {
  Open("column_storeys.dat");
  Redo();
  EXPECT_FALSE(fs::exists(Data("model.EQ"))) << "written before the save";
  Save();
  const std::string saved = ReadBytes(Data("model.EQ"));
  ASSERT_NE(saved.find("0.61598"), std::string::npos);
  EXPECT_TRUE(fs::exists(Data("model.DTL")));
  // A trial with Co 0.25, then the model left without saving.
  const auto trial = [this] { DistributeWithCo("0.25"); };
  trial();
  EXPECT_EQ(ReadBytes(Data("model.EQ")), saved);
  Reopen();
  EXPECT_EQ(ReadBytes(Data("model.EQ")), saved);
  // Saved after the trial, the listing is the trial's.
  trial();
  Save();
  const double k5 = model::SeismicGroupTable[5].SeismicCoefficient;
  ASSERT_NEAR(k5, 0.61598 * 1.25, 1e-5);
  EXPECT_NE(ReadBytes(Data("model.EQ")).find(vb::Trim(model::FormatRight(k5, "##0.00000"))), std::string::npos);
  // A coefficient typed: no run gives it, no listing stands for it.
  Typed([] { app::mnuDataTable_LItem_Click(2); }, 1, 8, "0.7");
  Save();
  EXPECT_FALSE(fs::exists(Data("model.EQ")));
  EXPECT_FALSE(fs::exists(Data("model.DTL")));
}

// A group weight typed larger than its nodes' is what the coefficients are
// computed for, but the loads take the nodes' weights: the question before
// the creation says so, with both weights.
TEST_F(SeismicChainTest, TheCreationSaysWhichWeightTheLoadsTake) {
  Open("column_storeys.dat");
  Redo();
  Typed([] { app::mnuDataTable_LItem_Click(2); }, 1, 2, "300");
  Distribute();
  shown_.clear();
  EXPECT_TRUE(MakeLoads()) << Last();
  ASSERT_FALSE(shown_.empty());
  EXPECT_NE(shown_.front().find("震度グループ 5 の地震用重量は表に入力された 300.000 ですが、その節点の地震用重量と付加重量の合計は "
                                "150.000 です。地震荷重は節点の重量に震度を掛けて作成するため、この震度グループの荷重の合計は"
                                "震度算定の Pi と合いません。"),
            std::string::npos)
      << shown_.front();
  // The penthouse takes 150 times the coefficient of a 300 kN storey.
  EXPECT_NEAR(StoreyLoadsMade().at(5), 150 * 0.49302, 1e-3);
}

// The section design and the stiffness ratios take the forces of an analysis
// of the file: a file whose seismic loads no longer are its weights times its
// coefficients (another program changed a weight and kept the results) is
// refused by both, naming the steps to redo with the analysis.
TEST_F(SeismicChainTest, TheDesignAndTheStiffnessRatiosRefuseStaleSeismicLoads) {
  Open("column_storeys.dat");
  Redo();
  Save();
  std::vector<std::string> messages;
  ASSERT_EQ(engine::SolveDataFile(Data("model.dat"), messages), engine::SolveWritten);
  std::string text = ReadBytes(Data("model.dat"));
  const std::string penthouse = "    5,0,0,-150,0,0,0";
  ASSERT_NE(text.find(penthouse), std::string::npos);
  text.replace(text.find(penthouse), penthouse.size(), "    5,0,0,-650,0,0,0");
  WriteBytes(Data("model.dat"), text);
  const std::string steps = "節点重量算定、震度算定、地震荷重作成、解析実行をやり直して下さい。";

  ASSERT_TRUE(platform::WriteFileAtomic(Data("model.daf"), "1     2       2       0\r\n0\r\n4\r\n"));
  messages.clear();
  EXPECT_EQ(engine::StoreyRunFiles(Data("model.dat"), Data("model.daf"), Data("model.PLT"), messages),
            engine::SolveRefused);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().rfind("剛性率・偏心率を計算できません。", 0), 0u) << messages.front();
  EXPECT_NE(messages.front().find(steps), std::string::npos) << messages.front();

  // Opened as the section-design mode opens it, then designed.
  Reopen();
  shown_.clear();
  design::SectionDesignRun();
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(shown_.front().rfind("断面算定できません。", 0), 0u) << shown_.front();
  EXPECT_NE(shown_.front().find(steps), std::string::npos) << shown_.front();
  EXPECT_FALSE(fs::exists(Data("model.LST")));
}

}  // namespace
}  // namespace zelk::testing
