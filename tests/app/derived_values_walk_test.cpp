// Every value the program derives from the model and keeps with it, against
// every step that takes it, after every kind of edit, each played as the user
// plays it: a step that takes a derived value either refuses, naming the
// steps to redo, or takes a value equal to what doing those steps again
// gives. Never a stale one.
//
// Inventory.
// Derived values kept with the model, and how the steps that take them know
// them current:
// - node weights (long-term, seismic, area) of 節点重量算定, from the nodal,
//   fixed-end, member and floor loads of the definitions weighed, the self
//   weight of members, trusses and walls, the unit loads, sections,
//   materials, rigid zones (with ＣＭＱに剛域を考慮) and the nodes' places: a
//   digest of those, and of the weights made;
// - group weights and floor areas (WL, WE, area) of the sum per seismic group
//   of the node weights and added weights: summed again (震度算定 takes them
//   summed again itself);
// - coefficients ki (with Ai, Ci, Qi, Pi) of 震度算定 from the group weights,
//   storey heights and general data: computed again;
// - seismic nodal loads of 地震荷重作成, one definition and direction: each
//   node's seismic weight times its group's coefficient, node by node;
// - nodal and member loads expanded from floor loads (面荷重展開, and every
//   analysis run, expands them again): a digest of the floors, unit loads,
//   members and nodes;
// - the seismic listings (.EQ, .DTL): written at each save from the
//   coefficients the file holds, removed when it holds none of a run.
// (Member lengths and direction cosines are recomputed by the change step
// every edit ends with and by the expansion before it reads them; results
// are current only when not older than the file they were made from.)
// Steps that take them (the consumers walked here): 震度算定, 地震荷重作成,
// 解析実行 in the program, the analysis program on the saved file, the
// listings of a save. (The design run and the stiffness-ratio run take the
// analysis' seismic loads through the same check, walked by their own tests;
// the eigenvalue run takes no derived value: its masses are its condition
// file's.)
// Paths that change an input: copy, move, delete (削除＆終了 and 削除＆他節点
// 選択, of nodes and members), divide and join, the node dialog, the tables
// (nodes, unit loads, sections, materials, nodal loads, floor loads, seismic
// groups), paste into a table, まとめて修正 (sections, nodal loads, member
// loads), grid generation, the group numbers of picked nodes, each step of
// the chain done again with other data; and the paths that change no input:
// both renumberings, a copy or a delete taken back, Save As and open, a
// table stored unedited, a node's temperature. Values typed into the tables
// (node weights, group weights, coefficients) are the user's: what takes them
// takes them as typed.
//
// The building: three storeys of 18 x 14 m, each floor a slab of unit load
// S1, frame members, walls and a brace with their self weight, a nodal load,
// a fixed-end load and a member load of unit load S2, an added weight; its
// seismic loads in X go to definition 2, which case 2 analyses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/AnalysisMenu.h"
#include "app/DataMenus.h"
#include "app/EditMenu.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberJoint.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmNodeMove.h"
#include "edit/FrmSection.h"
#include "engine/AnalysisModel.h"
#include "engine/StaticAnalysis.h"
#include "filemenu_session.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "model/DataFilePath.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "tables/FrmDataTable.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

using Loads = std::map<int32_t, std::string>;  // node -> its X load in definition 2

// Where the oracle's chain starts: the steps done again after the edit.
enum class From { Weights, Coefficients, Loads };

struct Path {
  const char* name;
  std::function<void()> play;
  bool changesInputs = true;  // false: no step may refuse, nothing may differ
  From from = From::Weights;
};

class DerivedValuesWalk : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    fs::create_symlink(ZELK3D_SOLVE_PATH, Prog("zelk3d-solve"));
    kept_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
      shown_.push_back(prompt);
      const int buttons = style & 7;
      return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
    });
  }
  void TearDown() override { platform::SetMsgBoxHook(kept_); }

  std::string File() const { return Data("walk.dat"); }
  void Open() {
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/seismic/walk_building.dat", File(),
                  fs::copy_options::overwrite_existing);
    Reopen(File());
  }
  void Reopen(const std::string& path) {
    model::ModelModified = 0;
    view::MouseModesReset();
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::DataFilePath, path);
    loads::CurrentLoadDefinition = 1;
  }
  void Save() { FileItem(14); }

  // ---- the chain, through the load-generation menu

  void Weigh(std::vector<int> definitions = {0}) {
    Hooks().ExpectModalShow("frmNodeWeightCalc", [definitions](forms::Form& form) {
      auto& f = static_cast<loads::FrmNodeWeightCalc&>(form);
      for (int d : definitions) f.lstLoadCase.SetSelected(d, true);
      f.Command4_Click();
      f.Command3_Click();
    });
    app::mnuAna_LItem_Click(2);
    Hooks().VerifyAllConsumed();
  }
  // 震度算定: the coefficients it computed (grid column 8, top first), or
  // nothing when it refused. `before` changes the dialog's entries first.
  std::optional<std::vector<std::string>> Distribute(std::function<void(loads::FrmEQForceS&)> before = {}) {
    std::optional<std::vector<std::string>> k;
    Hooks().ExpectModalShow("frmEQForceS", [&](forms::Form& form) {
      auto& f = static_cast<loads::FrmEQForceS&>(form);
      if (before) before(f);
      const std::size_t shown = shown_.size();
      f.Command1_Click();
      if (shown_.size() == shown) {
        k.emplace();
        for (int r = 1; r < f.msgTableEQ.Rows(); ++r) k->push_back(vb::Trim(f.msgTableEQ.TextMatrix(r, 8)));
      }
      f.Command2_Click();
    });
    app::mnuAna_LItem_Click(3);
    Hooks().VerifyAllConsumed();
    return k;
  }
  // 地震荷重作成 in X into definition 2: the loads made, or nothing when it
  // refused.
  std::optional<Loads> MakeLoads() {
    bool made = false;
    Hooks().ExpectModalShow("frmEQLoadCalcS", [this, &made](forms::Form& form) {
      auto& f = static_cast<loads::FrmEQLoadCalcS&>(form);
      f.chkX.SetValue(1);
      f.txtNoX.SetText("2");
      const std::size_t shown = shown_.size();
      f.Command2_Click();
      made = shown_.size() > shown && shown_.back().rfind("地震荷重を作成できません", 0) != 0;
      if (!made) f.Command1_Click();
    });
    app::mnuAna_LItem_Click(4);
    Hooks().VerifyAllConsumed();
    if (!made) return std::nullopt;
    return LoadsNow();
  }
  static Loads LoadsNow() {
    Loads l;
    for (int32_t i = 1; i <= model::ModelHeader.NodeLoadTotal; ++i) {
      const auto& r = model::NodeLoadTable[At(i)];
      if (r.LoadDef == 2) l[r.LoadNode] = vb::Trim(r.LoadValueText[1]);
    }
    return l;
  }
  void Chain(From from) {
    if (from == From::Weights) Weigh();
    if (from != From::Loads) {
      ASSERT_TRUE(Distribute().has_value()) << Last();
    }
    ASSERT_TRUE(MakeLoads().has_value()) << Last();
  }

  // ---- the steps that take the values

  struct Taken {
    std::optional<Loads> analysed, solved, made;
    std::optional<std::vector<std::string>> listed, distributed;
    std::vector<std::string> refusals;
  };

  // The refusal among the messages shown since `from`, when its first words
  // are `head`.
  bool RefusedSince(std::size_t from, const char* head, std::vector<std::string>& refusals) const {
    for (std::size_t k = from; k < shown_.size(); ++k)
      if (shown_[k].rfind(head, 0) == 0) {
        refusals.push_back(shown_[k]);
        return true;
      }
    return false;
  }

  // The ki the .EQ listing beside the file lists, top group first.
  std::optional<std::vector<std::string>> Listed() const {
    const auto bytes = text::ReadFileBytes(Data("walk.EQ"));
    if (!bytes) return std::nullopt;
    std::vector<std::string> k;
    const std::string text = text::Cp932ToUtf8(*bytes);
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = text.substr(at, end - at);
      // A storey line: "|" and twelve cells; ki is the ninth.
      if (line.size() < 2 || line[0] != '|' || line.find("ｸﾞﾙｰﾌﾟ") != std::string::npos) continue;
      std::vector<std::string> cells;
      std::size_t from = 1;
      for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
        cells.push_back(vb::Trim(line.substr(from, bar - from)));
      if (cells.size() == 12 && !cells[8].empty()) k.push_back(cells[8]);
    }
    return k;
  }

  // The model as the edit left it, played again from the saved model made
  // before it: each step that takes derived values sees exactly that model.
  void Replay(const Path& p) {
    fs::copy_file(Data("made.dat"), File(), fs::copy_options::overwrite_existing);
    Reopen(File());
    p.play();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
  }

  Taken TakeAll(const Path& p) {
    Taken t;
    // 解析実行 in the program: it saves the model and runs the analysis
    // program, unless it refuses; then the analysis program on the file
    // saved as it stands, and the listings of that save.
    Replay(p);
    std::size_t from = shown_.size();
    app::mnuCheckItem_Click(7);
    if (!RefusedSince(from, "解析できません", t.refusals)) t.analysed = LoadsNow();
    Save();
    platform::ProgramRunRequest run;
    run.program = Prog("zelk3d-solve");
    run.arguments = {File()};
    run.folder = Data("");
    const platform::ProgramRunResult solved = platform::ProgramRunAndWait(run);
    if (solved.exitStatus == 0)
      t.solved = LoadsNow();
    else if (solved.firstMessageLine.rfind("解析できません", 0) == 0)
      t.refusals.push_back(solved.firstMessageLine);
    else
      ADD_FAILURE() << "the analysis program stopped otherwise: " << solved.firstMessageLine;
    t.listed = Listed();
    // 地震荷重作成.
    Replay(p);
    from = shown_.size();
    t.made = MakeLoads();
    if (!t.made) RefusedSince(from, "地震荷重を作成できません", t.refusals);
    // 震度算定: any message it shows instead of computing is its refusal.
    Replay(p);
    from = shown_.size();
    t.distributed = Distribute();
    if (!t.distributed) {
      if (shown_.size() > from)
        t.refusals.push_back(shown_[from]);
      else
        ADD_FAILURE() << "震度算定 computed nothing without a word";
    }
    return t;
  }

  void Walk(const std::vector<Path>& paths) {
    Open();
    Chain(From::Weights);
    Save();
    fs::copy_file(File(), Data("made.dat"), fs::copy_options::overwrite_existing);
    for (const Path& p : paths) {
      SCOPED_TRACE(p.name);
      shown_.clear();
      const Taken t = TakeAll(p);
      // Every refusal names the steps to redo.
      for (const std::string& r : t.refusals) {
        EXPECT_TRUE(r.find("やり直して下さい") != std::string::npos || r.find("先に行って下さい") != std::string::npos) << r;
        EXPECT_TRUE(p.changesInputs) << "refused though nothing changed: " << r;
      }
      // The oracle: the steps done again on the model as the edit left it.
      Replay(p);
      Chain(p.from);
      const Loads fresh = LoadsNow();
      const std::optional<std::vector<std::string>> k = Distribute();
      ASSERT_TRUE(k.has_value()) << Last();
      if (t.analysed) {
        EXPECT_EQ(*t.analysed, fresh) << "解析実行 took stale seismic loads";
      }
      if (t.solved) {
        EXPECT_EQ(*t.solved, fresh) << "the analysis program took stale seismic loads";
      }
      if (t.made) {
        EXPECT_EQ(*t.made, fresh) << "地震荷重作成 made loads of stale weights or coefficients";
      }
      if (t.distributed && p.from != From::Loads) {
        EXPECT_EQ(*t.distributed, *k) << "震度算定 took stale group weights";
      }
      if (t.listed) {
        EXPECT_EQ(*t.listed, NonEmpty(*k)) << "the listing holds stale coefficients";
      }
      forms::DiscardAllForms();
    }
  }
  static std::vector<std::string> NonEmpty(const std::vector<std::string>& v) {
    std::vector<std::string> out;
    for (const std::string& s : v)
      if (!s.empty()) out.push_back(s);
    return out;
  }

  // ---- the edits, as the user makes them

  template <class F>
  void Picked(const std::vector<int32_t>& items, bool nodes, const char* form, std::function<void(F&)> dialog) {
    if (nodes)
      model::ListAssign(model::SelectedNodeList, items);
    else
      model::ListAssign(model::SelectedElementList, items);
    Hooks().ExpectModalShow(form, [dialog](forms::Form& f) { dialog(static_cast<F&>(f)); });
    view::DecideMouseSelect();
  }
  static int32_t MemberRow(int32_t number) { return model::MemberIndexByNumber[At(number)]; }
  // A data table (the menu `open` opens it) with cells typed, stored with ＯＫ.
  void Typed(const std::function<void()>& open, const std::vector<std::tuple<int, int, std::string>>& cells) {
    Hooks().ExpectModalShow("frmDataTable", [cells](forms::Form& form) {
      auto& d = static_cast<tables::FrmDataTable&>(form);
      for (const auto& [r, c, text] : cells) {
        d.msgTable.UserMoveTo(r, c);
        int first = ' ';
        d.msgTable.RaiseKeyPress(first);
        d.txtEdit.UserEdit(text);
        int enter = 13;
        d.txtEdit.RaiseKeyDown(enter, 0);
      }
      d.cmdOK.UserClick();
      EXPECT_FALSE(d.Visible()) << "the table refused the edit";
      if (d.Visible()) d.cmdCansel.UserClick();
    });
    open();
  }
  static std::function<void()> Table(int kind) {
    return [kind] { app::mnuDataTableItem_Click(kind); };
  }

  std::string Last() const { return shown_.empty() ? std::string() : shown_.back(); }

  std::vector<std::string> shown_;
  platform::MsgBoxHook kept_;
};

TEST_F(DerivedValuesWalk, EveryStepThatTakesADerivedValueRefusesOrTakesItCurrent) {
  const std::vector<Path> paths = {
      {"節点複写 of a loaded node",
       [this] {
         app::mnuDataModifyItem_Click(1);
         Picked<edit::FrmMemberCopy>({13}, true, "frmMemberCopy", [](edit::FrmMemberCopy& f) {
           f.txtXMove.SetText("2");
           f.Command4.UserClick();
         });
       }},
      {"部材複写 of a loaded beam",
       [this] {
         app::mnuDataModifyItem_Click(7);
         Picked<edit::FrmMemberCopy>({MemberRow(13)}, false, "frmMemberCopy", [](edit::FrmMemberCopy& f) {
           f.txtYMove.SetText("1");
           f.Command4.UserClick();
         });
       }},
      {"節点削除 削除＆終了",
       [this] {
         app::mnuDataModifyItem_Click(2);
         Picked<edit::FrmNodeDel>({16}, true, "frmNodeDel", [](edit::FrmNodeDel& f) { f.Command1.UserClick(); });
       }},
      {"節点削除 削除＆他節点選択",
       [this] {
         app::mnuDataModifyItem_Click(2);
         Picked<edit::FrmNodeDel>({16}, true, "frmNodeDel", [](edit::FrmNodeDel& f) { f.Command3.UserClick(); });
       }},
      {"部材削除 削除＆終了",
       [this] {
         app::mnuDataModifyItem_Click(8);
         Picked<edit::FrmMemberDel>({MemberRow(13)}, false, "frmMemberDel",
                                    [](edit::FrmMemberDel& f) { f.Command1.UserClick(); });
       }},
      {"部材削除 削除＆他部材選択",
       [this] {
         app::mnuDataModifyItem_Click(8);
         Picked<edit::FrmMemberDel>({MemberRow(13)}, false, "frmMemberDel",
                                    [](edit::FrmMemberDel& f) { f.Command3.UserClick(); });
       }},
      {"節点移動",
       [this] {
         app::mnuDataModifyNodeItem_Click(0);
         Picked<edit::FrmNodeMoveGroup>({13}, true, "frmNodeMoveGroup", [](edit::FrmNodeMoveGroup& f) {
           f.txtNodeXMove.SetText("1");
           f.Command1.UserClick();
         });
       }},
      {"骨組部材分割 then 骨組部材連結",
       [this] {
         app::mnuDataModifyItem_Click(9);
         Picked<edit::FrmMemberDivide>({MemberRow(21)}, false, "frmMemberDivide",
                                       [](edit::FrmMemberDivide& f) { f.Command3.UserClick(); });
         view::MouseModesReset();
         const int32_t halves = model::ModelHeader.FrameMemberCount;
         app::mnuDataModifyItem_Click(10);
         Picked<edit::FrmMemberJoint>({halves - 1, halves}, false, "frmMemberJoint",
                                      [](edit::FrmMemberJoint& f) { f.Command2.UserClick(); });
       }},
      {"節点ダイアログの座標",
       [this] {
         model::ListAssign(model::SelectedNodeList, {13});
         view::PickBegin(view::NodePickBy::NodeInfo);
         view::PickedAnswer(view::PickAnswerTo::NodeInfo, 13);
         Hooks().ExpectModalShow("frmNodeInf", [](forms::Form& form) {
           auto& f = static_cast<edit::FrmNodeInf&>(form);
           f.txtX.SetText("0.5");
           f.Command4.UserClick();
         });
         view::PickDialogShowModal(view::PickHandOffForm());
       }},
      {"節点データ: an added weight", [this] { Typed(Table(3), {{14, 8, "60"}}); }},
      {"節点データ: a group number", [this] { Typed(Table(3), {{13, 5, "2"}}); }},
      {"単位荷重データ", [this] { Typed(Table(17), {{1, 2, "6.0"}}); }},
      {"断面データ", [this] { Typed(Table(9), {{2, 6, "0.9"}}); }},
      {"材料データ", [this] { Typed(Table(8), {{1, 5, "25"}}); }},
      {"節点荷重データ", [this] { Typed(Table(20), {{1, 3, "-80"}}); }},
      {"面荷重データ of the load-generation mode",
       [this] { Typed([] { app::mnuDataTable_LItem_Click(4); }, {{1, 4, "S2"}}); }},
      {"まとめて修正 骨組断面記号",
       [this] {
         app::mnuDataModifyMemberItem_Click(0);
         Picked<edit::FrmSection>({MemberRow(13), MemberRow(14)}, false, "frmSection", [](edit::FrmSection& f) {
           f.txtSection.SetText("G2");
           f.Command4.Click();
         });
       }},
      {"まとめて修正 節点荷重",
       [this] {
         app::mnuDataModifyMemberItem_Click(7);
         Picked<edit::FrmNodeLoadModify>({13}, true, "frmNodeLoadModify", [](edit::FrmNodeLoadModify& f) {
           f.optDir[2].UserClick();
           f.txtLoad.SetText("-70");
           f.Command2.UserClick();
           f.Command3.UserClick();
         });
       }},
      {"まとめて修正 部材荷重",
       [this] {
         app::mnuDataModifyMemberItem_Click(8);
         Picked<loads::FrmMemberLoad1S>({MemberRow(14)}, false, "frmMemberLoad1S", [](loads::FrmMemberLoad1S& f) {
           f.msgTable.SetTextMatrix(1, 1, "1");
           f.msgTable.SetTextMatrix(1, 2, "9");
           f.msgTable.SetTextMatrix(1, 6, "3");
           f.Command1_Click();
         });
       }},
      {"グリッド",
       [this] {
         Hooks().ExpectModalShow("frmGridMakeS", [](forms::Form& form) {
           auto& g = static_cast<edit::FrmGridMakeS&>(form);
           for (int i = 0; i < 3; ++i) {
             g.txtSN[i].UserEdit("1");
             g.txtSL[i].UserEdit("2");
           }
           g.txtX0.UserEdit("100");
           g.Command1.UserClick();
         });
         app::mnuDataModifyItem_Click(22);
       }},
      {"震度ｸﾞﾙｰﾌﾟ番号修正",
       [this] {
         app::mnuDataModify_LItem_Click(0);
         Picked<loads::FrmMassNoEdit>({13}, true, "frmMassNoEdit", [](loads::FrmMassNoEdit& f) {
           f.txtModifyNo.SetText("2");
           f.Command2_Click();
         });
       }},
      {"節点重量算定 of definitions 1 and 2", [this] { Weigh({0, 1}); }},
      {"震度算定 with Co 0.25",
       [this] { Distribute([](loads::FrmEQForceS& f) { f.txtC0.SetText("0.25"); }); }},
      // The user's own values, taken as typed: the oracle does again only
      // the steps after them.
      {"震度ｸﾞﾙｰﾌﾟデータ: a group weight typed",
       [this] { Typed([] { app::mnuDataTable_LItem_Click(2); }, {{2, 2, "2400"}}); }, true, From::Coefficients},
      {"震度ｸﾞﾙｰﾌﾟデータ: a coefficient typed",
       [this] { Typed([] { app::mnuDataTable_LItem_Click(2); }, {{2, 8, "0.3"}}); }, true, From::Loads},
      {"節点データ: a node weight typed", [this] { Typed(Table(3), {{13, 7, "500"}}); }, true, From::Coefficients},
      // Nothing any value is made from changes.
      {"節点並べ替え", [] { app::mnuCheckItem_Click(0); }, false},
      {"骨組並べ替え", [] { app::mnuCheckItem_Click(1); }, false},
      {"節点複写 then 複写・削除取り消し",
       [this] {
         app::mnuDataModifyItem_Click(1);
         Picked<edit::FrmMemberCopy>({13}, true, "frmMemberCopy", [](edit::FrmMemberCopy& f) {
           f.txtXMove.SetText("2");
           f.Command4.UserClick();
         });
         app::mnuDataModifyItem_Click(20);
       },
       false},
      {"節点削除 then 複写・削除取り消し",
       [this] {
         app::mnuDataModifyItem_Click(2);
         Picked<edit::FrmNodeDel>({16}, true, "frmNodeDel", [](edit::FrmNodeDel& f) { f.Command1.UserClick(); });
         app::mnuDataModifyItem_Click(20);
       },
       false},
      {"名前を付けて保存 then 開く",
       [this] {
         Hooks().ExpectFileDialog(Data("other.dat"));
         FileItem(15);
         Reopen(Data("other.dat"));
         Hooks().ExpectFileDialog(File());
         FileItem(15);
       },
       false},
      {"節点データ stored unedited", [this] { Typed(Table(3), {}); }, false},
      {"節点データ: a node's temperature", [this] { Typed(Table(3), {{13, 4, "20"}}); }, false},
  };
  Walk(paths);
}


// ---------------------------------------------------------------- motions
//
// The edits that move, turn, mirror or renumber, and what each does to the
// seismic loads of definition 2 (made in X) and to their record:
// - 節点移動 of every node, 平行移動: the loads stay as they are; weights,
//   coefficients and loads hold the image (nothing a weight is made of moves
//   relative to gravity);
// - 節点移動 of every node, 点まわり回転移動 about Z (90, -90, 180 degrees and
//   an oblique 30) or 線分まわり回転移動 about a vertical line: the loads turn
//   with the nodes (X becomes Y, -Y, -X or the oblique direction) and the
//   record turns with them; the weights and coefficients hold;
// - 節点移動 of every node turned about a horizontal axis (a tilt): gravity no
//   longer acts on the image as it acted on the building, the weights really
//   no longer match: refused naming 節点重量算定;
// - 節点移動 of a part of the nodes (turned or shifted), 絶対値移動,
//   仮想２線の交点へ節点移動, the node dialog and the node table's coordinates:
//   the structure changes: refused naming 節点重量算定 (the walk above holds
//   the partial move and the dialog);
// - 節点複写 and 部材複写 (shifted, turned or 鏡面複写) and every delete, divide
//   and join: nodes or members come or go, the weights change: refused (the
//   walk above);
// - 節点並べ替え, 骨組並べ替え: numbers only; the record names a definition,
//   not a node: taken as they stand (the walk above).
// Mirrors of the whole building are not an edit the program offers (鏡面
// is a copy). Each accepted motion: 解析実行 and the analysis program take
// the loads, the record survives a save and a reopen, and the analysis of
// the moved building is the image of the unmoved one's; each refused one
// names the step to redo.

using Vec = std::array<double, 3>;

struct Motion {
  Vec centre{};
  Vec axis{0, 0, 1};  // a unit vector
  double degrees = 0;
  Vec shift{};
  Vec Turn(const Vec& v) const {
    const double t = degrees * std::atan(1.0) / 45, c = std::cos(t), s = std::sin(t);
    const double d = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
    const Vec x{axis[1] * v[2] - axis[2] * v[1], axis[2] * v[0] - axis[0] * v[2], axis[0] * v[1] - axis[1] * v[0]};
    Vec out{};
    for (std::size_t k = 0; k < 3; ++k) out[k] = v[k] * c + x[k] * s + axis[k] * d * (1 - c);
    return out;
  }
  Vec Place(const Vec& p) const {
    const Vec t = Turn({p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]});
    return {centre[0] + t[0] + shift[0], centre[1] + t[1] + shift[1], centre[2] + t[2] + shift[2]};
  }
};

// Every case's node movements and reactions, by the node's place.
struct Analysed {
  struct Node {
    Vec place;
    std::vector<std::array<double, 12>> cases;  // movement, then reaction
  };
  std::vector<Node> nodes;
  const Node* At(const Vec& p) const {
    for (const Node& n : nodes)
      if (std::hypot(n.place[0] - p[0], n.place[1] - p[1], n.place[2] - p[2]) < 1e-6) return &n;
    return nullptr;
  }
};

// The model analysed in memory with its floor loads expanded, as 解析実行
// expands them before it analyses (the model's expanded loads change).
Analysed Analyse() {
  loads::PlaneLoadsExpand();
  engine::AnalysisModel m;
  engine::StaticResults results;
  std::vector<std::string> errors;
  Analysed a;
  EXPECT_TRUE(engine::AnalysisModelBuild(m, errors)) << (errors.empty() ? "" : errors.front());
  if (!errors.empty()) return a;
  EXPECT_TRUE(engine::StaticAnalysisRun(m, results, errors)) << (errors.empty() ? "" : errors.front());
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    Analysed::Node n{{m.nodes[i].xyz[0], m.nodes[i].xyz[1], m.nodes[i].xyz[2]}, {}};
    for (const engine::CaseResult& c : results.cases) {
      std::array<double, 12> v{};
      for (std::size_t k = 0; k < 6; ++k) {
        v[k] = c.displacement.at(i)[k];
        v[6 + k] = c.reaction.at(i)[k];
      }
      n.cases.push_back(v);
    }
    a.nodes.push_back(n);
  }
  return a;
}

// At the image of every node, the image of what the unmoved building had.
void ImageHolds(const Analysed& before, const Analysed& after, const Motion& motion) {
  ASSERT_FALSE(before.nodes.empty());
  ASSERT_EQ(after.nodes.size(), before.nodes.size());
  double scale = 0;
  for (const auto& n : before.nodes)
    for (const auto& c : n.cases)
      for (const double v : c) scale = std::max(scale, std::abs(v));
  ASSERT_GT(scale, 0);
  for (const Analysed::Node& was : before.nodes) {
    const Analysed::Node* is = after.At(motion.Place(was.place));
    ASSERT_NE(is, nullptr) << "no node at the image of (" << was.place[0] << ", " << was.place[1] << ", "
                           << was.place[2] << ")";
    ASSERT_EQ(is->cases.size(), was.cases.size());
    for (std::size_t c = 0; c < was.cases.size(); ++c)
      for (const std::size_t first : {0, 3, 6, 9}) {
        const Vec turned = motion.Turn({was.cases[c][first], was.cases[c][first + 1], was.cases[c][first + 2]});
        for (std::size_t k = 0; k < 3; ++k)
          EXPECT_NEAR(is->cases[c][first + k], turned[k], 1e-7 * scale) << "case " << c + 1 << ", value " << first + k;
      }
  }
}

TEST_F(DerivedValuesWalk, AMotionOfTheWholeBuildingCarriesItsSeismicLoadsOrIsRefused) {
  struct Case {
    const char* name;
    std::function<void(edit::FrmNodeMoveGroup&)> rule;
    Motion motion;
    bool held;                  // the loads are the image's: taken
    const char* record = "";    // the record's direction as the file writes it
    std::vector<int32_t> part;  // the nodes moved (none: all)
  };
  const auto aboutZ = [](const char* degrees) {
    return [degrees](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(2);
      f.txtCenterX.SetText("9");
      f.txtCenterY.SetText("7");
      f.txtCenterZ.SetText("0");
      f.txtRotationZ.SetText(degrees);
    };
  };
  const Vec c{9, 7, 0};
  const std::vector<Case> cases = {
      {"平行移動",
       [](edit::FrmNodeMoveGroup& f) {
         f.SSTab1.SetTab(0);
         f.txtNodeXMove.SetText("10");
         f.txtNodeYMove.SetText("-4");
         f.txtNodeZMove.SetText("1.5");
       },
       {{}, {0, 0, 1}, 0, {10, -4, 1.5}}, true, "X", {}},
      {"点まわり回転移動 of 90 degrees about Z", aboutZ("90"), {c, {0, 0, 1}, 90, {}}, true, "Y", {}},
      {"点まわり回転移動 of -90 degrees about Z", aboutZ("-90"), {c, {0, 0, 1}, -90, {}}, true, "-Y", {}},
      {"点まわり回転移動 of 180 degrees about Z", aboutZ("180"), {c, {0, 0, 1}, 180, {}}, true, "-X", {}},
      {"点まわり回転移動 of 30 degrees about Z", aboutZ("30"), {c, {0, 0, 1}, 30, {}}, true,
       "0.866025403784439 0.5", {}},
      {"線分まわり回転移動 of 90 degrees about a column",
       [](edit::FrmNodeMoveGroup& f) {
         f.SSTab1.SetTab(3);
         f.txtNode[0].SetText("2");
         f.txtNode[1].SetText("6");
         f.txtRotation.SetText("90");
       },
       {{18, 0, 0}, {0, 0, 1}, 90, {}}, true, "Y", {}},
      {"点まわり回転移動 of 90 degrees about X (tilted)",
       [](edit::FrmNodeMoveGroup& f) {
         f.SSTab1.SetTab(2);
         f.txtRotationX.SetText("90");
       },
       {}, false, "", {}},
      {"点まわり回転移動 of the top storey alone", aboutZ("90"), {}, false, "", {13, 14, 15, 16}},
  };
  Open();
  Chain(From::Weights);
  Save();
  fs::copy_file(File(), Data("made.dat"), fs::copy_options::overwrite_existing);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fs::copy_file(Data("made.dat"), File(), fs::copy_options::overwrite_existing);
    Reopen(File());
    const Analysed before = Analyse();
    Reopen(File());
    std::vector<int32_t> nodes = k.part;
    if (nodes.empty())
      for (int32_t r = 1; r <= model::ModelHeader.NodeCount; ++r) nodes.push_back(model::NodeNumber[At(r)]);
    app::mnuDataModifyNodeItem_Click(0);
    Picked<edit::FrmNodeMoveGroup>(nodes, true, "frmNodeMoveGroup", [&k](edit::FrmNodeMoveGroup& f) {
      k.rule(f);
      f.Command1.UserClick();
    });
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
    shown_.clear();
    std::vector<std::string> refusals;
    app::mnuCheckItem_Click(7);
    const bool refused = RefusedSince(0, "解析できません", refusals);
    if (!k.held) {
      ASSERT_TRUE(refused) << "解析実行 took the loads of a building gravity acts on otherwise";
      EXPECT_NE(refusals.front().find("節点重量算定"), std::string::npos) << refusals.front();
      EXPECT_NE(refusals.front().find("やり直して下さい"), std::string::npos) << refusals.front();
      forms::DiscardAllForms();
      continue;
    }
    EXPECT_FALSE(refused) << refusals.front();
    // The record, saved and read back, still takes the turned loads; the
    // analysis program takes them too.
    Save();
    const std::string text = text::Cp932ToUtf8(*text::ReadFileBytes(File()));
    EXPECT_NE(text.find(std::string("#DERIVED 1 SEISMIC-LOADS 2 ") + k.record + "\r\n"), std::string::npos);
    platform::ProgramRunRequest run;
    run.program = Prog("zelk3d-solve");
    run.arguments = {File()};
    run.folder = Data("");
    const platform::ProgramRunResult solved = platform::ProgramRunAndWait(run);
    EXPECT_EQ(solved.exitStatus, 0) << solved.firstMessageLine;
    Reopen(File());
    shown_.clear();
    app::mnuCheckItem_Click(7);
    refusals.clear();
    EXPECT_FALSE(RefusedSince(0, "解析できません", refusals)) << refusals.front();
    ImageHolds(before, Analyse(), k.motion);
    forms::DiscardAllForms();
  }
}

}  // namespace
}  // namespace zelk::testing
