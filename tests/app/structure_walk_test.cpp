// Every edit of the Edit menu, the two renumberings and every table of the
// Data menu, played as a user plays them on a frame whose floors are tied by
// ranged groups, whose nodes and members carry several load and spring rows,
// and that holds walls, trusses and every member record: the model as the
// analysis reads it (ModelStructure) is unchanged by an edit that only
// renumbers, reorders, stores unedited data, takes back a copy or a deletion,
// or saves and opens; an edit that changes the model changes exactly what it
// names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/AnalysisMenu.h"
#include "app/DataMenus.h"
#include "app/EditMenu.h"
#include "app/FrmStart.h"
#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmMemberJoint.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmNodeMove.h"
#include "edit/ImageSteps.h"
#include "edit/FrmNodePropertyCopy.h"
#include "edit/FrmSection.h"
#include "edit/FrmSupCon.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "analysis/OptionConditions.h"
#include "engine/AnalysisModel.h"
#include "engine/EigenAnalysis.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "RigidMotions.h"
#include "filemenu_session.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelLists.h"
#include "model/NodeRenumber.h"
#include "model/NodeTables.h"
#include "model/PendingDelete.h"
#include "model/SectionLinks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/ModelStructure.h"
#include "tables/FrmDataTable.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::ModelStructure;

// The fixture's nodes by their numbers in the file.
// The rigid floor of 5 ties 6 to 8; the group of 11 ties 12 and 14 to 100
// (14 and 15), the apex 13 lying between them; 9 stands alone on a support,
// the representative of a group that ties no direction of 2; 10 ends a
// cantilever.
const std::map<int32_t, std::array<double, 3>> kNodes = {
    {1, {0, 0, 0}},  {2, {6, 0, 0}},  {3, {0, 6, 0}},    {4, {6, 6, 0}},   {5, {0, 0, 3}},
    {6, {0, 6, 3}},  {7, {6, 0, 3}},  {8, {6, 6, 3}},    {9, {9, 0, 0}},   {10, {12, 0, 3}},
    {11, {0, 0, 6}}, {12, {6, 0, 6}}, {13, {3, 0, 7.5}}, {14, {0, 6, 6}}, {15, {6, 6, 6}}};

std::string P(int32_t n) {
  const auto& p = kNodes.at(n);
  return testsupport::PositionText(p[0], p[1], p[2]);
}
// A member named by its end nodes.
std::string M(int32_t i, int32_t j) { return P(i) + "~" + P(j); }

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }
bool Mentions(const std::string& s, const std::string& text) { return s.find(text) != std::string::npos; }

// The lines of the member `key`: its own, its springs, loads and end terms.
bool OfMember(const std::string& line, const std::string& key) {
  for (const char* kind : {"member ", "spring ", "truss "})
    if (StartsWith(line, kind + key + " ")) return true;
  for (const char* kind : {"mload ", "mtemp ", "cmq ", "tstrain "})
    if (StartsWith(line, kind) && Mentions(line, " " + key + " ")) return true;
  return false;
}
// The lines of the node at `p` alone: its support and its loads.
bool OfNode(const std::string& line, const std::string& p) {
  return StartsWith(line, "node " + p + " ") || StartsWith(line, "axes " + p + " ") ||
         (StartsWith(line, "load ") && Mentions(line, " " + p + " "));
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The lines of `s` that `pick` takes, each with `change` applied.
std::vector<std::string> Taken(const ModelStructure& s, const std::function<bool(const std::string&)>& pick,
                               const std::function<std::string(const std::string&)>& change) {
  std::vector<std::string> out;
  for (const std::string& l : s.lines)
    if (pick(l)) out.push_back(change(l));
  return out;
}

using Expect = std::function<ModelStructure(const ModelStructure& before, const ModelStructure& after)>;

// The structure unchanged.
ModelStructure Unchanged(const ModelStructure& before, const ModelStructure&) { return before; }

// The structure with only lines that `changes` names differing: the lines of
// `after` it names stand for the lines of `before` it names.
Expect OnlyChanging(std::function<bool(const std::string&)> changes) {
  return [changes](const ModelStructure& before, const ModelStructure& after) {
    std::vector<std::string> add;
    for (const std::string& l : after.lines)
      if (changes(l)) add.push_back(l);
    return testsupport::StructureChanged(before, changes, add);
  };
}

struct Step {
  const char* name;
  std::function<void()> play;
  Expect expect;
};

class StructureWalkTest : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    kept_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
      shown_.push_back(prompt);
      const int buttons = style & 7;
      return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? answer_ : platform::vbOK;
    });
  }
  void TearDown() override { platform::SetMsgBoxHook(kept_); }

  // The fixture opened from the File menu, as a user opens a file.
  void Open(const std::string& fixture = "structure_frame.dat") {
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/edit/" + fixture, Data("frame.dat"),
                  fs::copy_options::overwrite_existing);
    Reopen();
  }
  // The data file opened again as it stands.
  void Reopen() {
    model::ModelModified = 0;
    view::MouseModesReset();
    const std::string path = Data("frame.dat");
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::DataFilePath, path);
    loads::CurrentLoadDefinition = 1;
  }

  // A confirmed pick of nodes or elements for the command the menu item
  // started; `dialog` is played when its form shows.
  template <class F>
  void Picked(const std::vector<int32_t>& items, bool nodes, const char* form, std::function<void(F&)> dialog) {
    if (nodes)
      model::ListAssign(model::SelectedNodeList, items);
    else
      model::ListAssign(model::SelectedElementList, items);
    Hooks().ExpectModalShow(form, [dialog](forms::Form& f) { dialog(static_cast<F&>(f)); });
    view::DecideMouseSelect();
  }
  template <class F>
  void Modal(const char* form, std::function<void(F&)> dialog) {
    Hooks().ExpectModalShow(form, [dialog](forms::Form& f) { dialog(static_cast<F&>(f)); });
  }
  static int32_t Row(int32_t number) { return model::NodeIndexByNumber[static_cast<std::size_t>(number)]; }
  static int32_t MemberRow(int32_t number) { return model::MemberIndexByNumber[static_cast<std::size_t>(number)]; }
  // A double-click on node `n`: its number in the dialog, the dialog shown.
  void NodeDialog(int32_t n, std::function<void(edit::FrmNodeInf&)> dialog) {
    model::ListAssign(model::SelectedNodeList, {n});
    view::PickBegin(view::NodePickBy::NodeInfo);
    view::PickedAnswer(view::PickAnswerTo::NodeInfo, n);
    Modal<edit::FrmNodeInf>("frmNodeInf", std::move(dialog));
    view::PickDialogShowModal(view::PickHandOffForm());
  }
  // The data table of the Data menu's item, closed with "データ更新".
  void TableUnedited(int item) {
    Modal<tables::FrmDataTable>("frmDataTable", [](tables::FrmDataTable& d) {
      d.cmdOK.UserClick();
      EXPECT_FALSE(d.Visible()) << "the table refused its own rows";
      if (d.Visible()) d.cmdCansel.UserClick();
    });
    app::mnuDataTableItem_Click(item);
  }

  void Walk(const std::vector<Step>& steps, const std::string& fixture = "structure_frame.dat") {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      Open(fixture);
      const ModelStructure before = testsupport::StructureOf();
      for (const std::string& l : before.lines) ASSERT_FALSE(StartsWith(l, "error ")) << l;
      shown_.clear();
      answer_ = platform::vbYes;
      s.play();
      Hooks().VerifyAllConsumed();
      view::MouseModesReset();
      const ModelStructure after = testsupport::StructureOf();
      EXPECT_TRUE(testsupport::SameStructure(s.expect(before, after), after));
      EXPECT_TRUE(testsupport::ModelInvariantsHold());
      forms::DiscardAllForms();
    }
  }

  // The node-move menu's item.
  static void mnuDataModifyNodeItem(int item) { app::mnuDataModifyNodeItem_Click(item); }
  // Node delete of `nodes`, run by the next command.
  void NodesDeleted(const std::vector<int32_t>& nodes) {
    app::mnuDataModifyItem_Click(2);
    Picked<edit::FrmNodeDel>(nodes, true, "frmNodeDel", [](edit::FrmNodeDel& f) { f.Command1.UserClick(); });
    model::PendingDeleteRun();
  }

  std::vector<std::string> shown_;
  int answer_ = platform::vbYes;  // to every question asked
  platform::MsgBoxHook kept_;
};

using FrmMemberLoad1SAlias = loads::FrmMemberLoad1S;

// ---------------------------------------------------------------- no change

TEST_F(StructureWalkTest, RenumberingReorderingUneditedStoresUndoAndReopenKeepTheStructure) {
  std::vector<Step> steps = {
      {"節点並べ替え", [] { app::mnuCheckItem_Click(0); }, Unchanged},
      {"骨組部材並べ替え", [] { app::mnuCheckItem_Click(1); }, Unchanged},
      {"a node renumbered out of its range into another",
       [this] {
         NodeDialog(7, [](edit::FrmNodeInf& f) {
           f.txtNodeNo.SetText("50");
           f.Command4.UserClick();
         });
       },
       Unchanged},
      {"a range's start renumbered",
       [this] {
         NodeDialog(14, [](edit::FrmNodeInf& f) {
           f.txtNodeNo.SetText("200");
           f.Command4.UserClick();
         });
       },
       Unchanged},
      {"a node in no group renumbered into a range",
       [this] {
         NodeDialog(9, [](edit::FrmNodeInf& f) {
           f.txtNodeNo.SetText("60");
           f.Command4.UserClick();
         });
       },
       Unchanged},
      {"a node dialog unedited", [this] { NodeDialog(7, [](edit::FrmNodeInf& f) { f.Command4.UserClick(); }); },
       Unchanged},
      {"a member renumbered in its dialog",
       [] {
         edit::FrmMemberInf& f = edit::frmMemberInf();
         model::ListAssign(model::SelectedElementList, {MemberRow(11)});
         f.txtMemberNo.SetText("11");
         view::ElementDialogMode = view::ElementStep::None;
         f.Show(forms::vbModeless);
         f.txtMemberNo.SetText("99");
         f.Command1.UserClick();
       },
       Unchanged},
      {"a member dialog unedited",
       [] {
         edit::FrmMemberInf& f = edit::frmMemberInf();
         model::ListAssign(model::SelectedElementList, {MemberRow(13)});
         f.txtMemberNo.SetText("13");
         view::ElementDialogMode = view::ElementStep::None;
         f.Show(forms::vbModeless);
         f.Command1.UserClick();
       },
       Unchanged},
      {"a truss renumbered in its dialog",
       [] {
         edit::FrmTRUSSInf& f = edit::frmTRUSSInf();
         model::ListAssign(model::SelectedElementList, {model::TrussId(1)});
         f.txtMemberNo.SetText("31");
         f.Show(forms::vbModeless);
         f.txtMemberNo.SetText("98");
         f.Command1.UserClick();
       },
       Unchanged},
      {"a wall renumbered in its dialog",
       [] {
         edit::FrmWallElementInf& f = edit::frmWallElementInf();
         model::ListAssign(model::SelectedElementList, {model::WallId(1)});
         f.txtmNo.SetText("41");
         f.Show(forms::vbModeless);
         f.txtmNo.SetText("97");
         f.Command1.UserClick();
       },
       Unchanged},
      {"the group dialog unedited, each group picked again as it stands",
       [this] {
         Modal<edit::FrmEqualDisplacement>("frmEqualDisplacement", [](edit::FrmEqualDisplacement& f) {
           f.Command4.UserClick();  // the dependants picked again: the selection stands
         });
         app::mnuDataModifyItem_Click(13);
         Modal<edit::FrmEqualDisplacement>("frmEqualDisplacement", [](edit::FrmEqualDisplacement& f) {
           f.Command7.UserClick();
           f.cmbEDNo.SetListIndex(1);
           f.Command9.UserClick();
         });
         view::DecideMouseSelect();
       },
       Unchanged},
      {"初期設定 unedited",
       [this] {
         Modal<app::FrmStart>("frmStart", [](app::FrmStart& f) { f.Command1.UserClick(); });
         app::mnuDataTableItem_Click(2);
       },
       Unchanged},
      {"部材複写 then 複写・削除取り消し",
       [this] {
         app::mnuDataModifyItem_Click(7);
         Picked<edit::FrmMemberCopy>({MemberRow(11), MemberRow(12), model::WallId(1)}, false, "frmMemberCopy",
                                     [](edit::FrmMemberCopy& f) {
                                       f.txtZMove.SetText("20");
                                       f.txtCopys.SetText("2");
                                       f.Command4.UserClick();
                                     });
         app::mnuDataModifyItem_Click(20);
       },
       Unchanged},
      {"節点削除 then 複写・削除取り消し",
       [this] {
         app::mnuDataModifyItem_Click(2);
         Picked<edit::FrmNodeDel>({14, 7}, true, "frmNodeDel", [](edit::FrmNodeDel& f) { f.Command1.UserClick(); });
         app::mnuDataModifyItem_Click(20);
       },
       Unchanged},
      {"部材削除 then 複写・削除取り消し",
       [this] {
         app::mnuDataModifyItem_Click(8);
         Picked<edit::FrmMemberDel>({MemberRow(11)}, false, "frmMemberDel",
                                    [](edit::FrmMemberDel& f) { f.Command1.UserClick(); });
         app::mnuDataModifyItem_Click(20);
       },
       Unchanged},
      {"上書き保存 then 開く",
       [this] {
         FileItem(14);
         Reopen();
       },
       Unchanged},
  };
  for (const int item : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24})
    steps.push_back({"an unedited data table", [this, item] { TableUnedited(item); }, Unchanged});
  for (const int item : {20, 21, 22})
    steps.push_back({"an unedited load table of the second definition",
                     [this, item] {
                       loads::CurrentLoadDefinition = 2;
                       TableUnedited(item);
                     },
                     Unchanged});
  Walk(steps);
}

// A copy whose new nodes are numbered inside a range's span writes that
// range out node by node, so the copies stay out of the group; taking the
// copy back gives the group its range as the user typed it, and the file
// is again the file that was opened.
TEST_F(StructureWalkTest, ACopyTakenBackGivesAGroupItsTypedRangeAgain) {
  Open();
  const auto sameMove = [] {
    std::string text;
    EXPECT_TRUE(model::DataFileTextBuild(0, 0, text));
    const std::size_t from = text.find("SAME-MOVE"), to = text.find("MATERIAL");
    return from == std::string::npos || to == std::string::npos ? text : text.substr(from, to - from);
  };
  const std::string opened = sameMove();
  ASSERT_NE(opened.find(" -100,"), std::string::npos);
  app::mnuDataModifyItem_Click(1);
  Picked<edit::FrmMemberCopy>({7}, true, "frmMemberCopy", [](edit::FrmMemberCopy& f) {
    f.txtZMove.SetText("20");
    f.txtCopys.SetText("1");
    f.Command4.UserClick();
  });
  const std::string copied = sameMove();
  EXPECT_EQ(copied.find(" -100,"), std::string::npos) << copied;
  app::mnuDataModifyItem_Click(20);
  EXPECT_EQ(sameMove(), opened);
}

// ---------------------------------------------------------------- changes

// The lines `pick` takes, moved by (dx, dy, dz), added.
Expect CopiedBy(std::function<bool(const std::string&)> pick, double dx, double dy, double dz) {
  return [=](const ModelStructure& before, const ModelStructure&) {
    return testsupport::StructureChanged(
        before, [](const std::string&) { return false; },
        Taken(before, pick, [=](const std::string& l) { return testsupport::LineMoved(l, dx, dy, dz); }));
  };
}

// A group line without the places `gone`; empty when fewer than two remain
// (no group).
std::string GroupWithout(const std::string& line, const std::vector<std::string>& gone) {
  const std::size_t ties = line.find(" ties");
  std::vector<std::string> kept;
  std::string places = line.substr(6, ties - 6) + "|";
  for (std::size_t at = 0, bar = 0; (bar = places.find('|', at)) != std::string::npos; at = bar + 1)
    if (const std::string p = places.substr(at, bar - at); std::find(gone.begin(), gone.end(), p) == gone.end())
      kept.push_back(p);
  if (kept.size() < 2) return {};
  std::string out = "group ";
  for (std::size_t k = 0; k < kept.size(); ++k) out += (k ? "|" : "") + kept[k];
  return out + line.substr(ties);
}

// The lines that mention any of `texts` gone, and nothing else: a group
// keeps the nodes that remain, whichever of them represented it.
Expect Gone(std::vector<std::string> texts) {
  return [texts](const ModelStructure& before, const ModelStructure&) {
    const auto mentions = [&](const std::string& l) {
      return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return Mentions(l, t); });
    };
    std::vector<std::string> groups;
    for (const std::string& l : before.lines)
      if (StartsWith(l, "group ") && mentions(l))
        if (std::string g = GroupWithout(l, texts); !g.empty()) groups.push_back(g);
    return testsupport::StructureChanged(before, mentions, groups);
  };
}

// The lines `drop` names replaced by the lines `pick` takes, each changed.
Expect Replacing(std::function<bool(const std::string&)> drop, std::function<bool(const std::string&)> pick,
                 std::function<std::string(const std::string&)> change) {
  return [=](const ModelStructure& before, const ModelStructure&) {
    return testsupport::StructureChanged(before, drop, Taken(before, pick, change));
  };
}

std::string Line(const ModelStructure& s, const std::string& head) {
  for (const std::string& l : s.lines)
    if (StartsWith(l, head)) return l;
  ADD_FAILURE() << "no line " << head;
  return {};
}

TEST_F(StructureWalkTest, EditsChangeExactlyWhatTheyName) {
  const std::string mid = testsupport::PositionText(3, 6, 3);
  const std::string crossing = testsupport::PositionText(3, 3, 0);
  const std::vector<Step> steps = {
      {"節点複写",
       [this] {
         app::mnuDataModifyItem_Click(1);
         Picked<edit::FrmMemberCopy>({5, 7}, true, "frmMemberCopy", [](edit::FrmMemberCopy& f) {
           f.txtZMove.SetText("20");
           f.Command4.UserClick();
         });
       },
       // The copies carry their sources' supports and every load row, and
       // join no group.
       CopiedBy([](const std::string& l) { return OfNode(l, P(5)) || OfNode(l, P(7)); }, 0, 0, 20)},
      {"部材複写",
       [this] {
         app::mnuDataModifyItem_Click(7);
         Picked<edit::FrmMemberCopy>({MemberRow(11), model::WallId(1)}, false, "frmMemberCopy",
                                     [](edit::FrmMemberCopy& f) {
                                       f.txtZMove.SetText("20");
                                       f.Command4.UserClick();
                                     });
       },
       CopiedBy(
           [](const std::string& l) {
             static constexpr std::array<int32_t, 5> copied{2, 4, 5, 7, 8};
             return std::any_of(copied.begin(), copied.end(), [&](int32_t n) { return OfNode(l, P(n)); }) ||
                    OfMember(l, M(5, 7)) || StartsWith(l, "wall " + P(2) + "|" + P(4) + "|" + P(7) + "|" + P(8));
           },
           0, 0, 20)},
      {"節点移動 of every node",
       [this] {
         mnuDataModifyNodeItem(0);
         std::vector<int32_t> all;
         for (const auto& [n, p] : kNodes) all.push_back(n);
         Picked<edit::FrmNodeMoveGroup>(all, true, "frmNodeMoveGroup", [](edit::FrmNodeMoveGroup& f) {
           f.txtNodeXMove.SetText("100");
           f.Command1.UserClick();
         });
       },
       [](const ModelStructure& before, const ModelStructure&) {
         ModelStructure moved;
         for (const std::string& l : before.lines) moved.lines.push_back(testsupport::LineMoved(l, 100, 0, 0));
         std::sort(moved.lines.begin(), moved.lines.end());
         return moved;
       }},
      {"節点移動 to the crossing of two lines",
       [this] {
         Modal<edit::FrmNodeMovePoint>("frmNodeMovePoint", [](edit::FrmNodeMovePoint& f) {
           for (const auto& [k, n] : std::vector<std::pair<int, const char*>>{{0, "9"}, {1, "1"}, {2, "4"}, {3, "2"}, {4, "3"}})
             f.txtNode[k].SetText(n);
           f.Command4.UserClick();
           f.Command5.UserClick();
         });
         mnuDataModifyNodeItem(1);
       },
       Replacing([](const std::string& l) { return OfNode(l, P(9)); },
                 [](const std::string& l) { return OfNode(l, P(9)); },
                 [crossing](const std::string& l) { return Replaced(l, P(9), crossing); })},
      {"骨組部材分割",
       [this] {
         app::mnuDataModifyItem_Click(9);
         Picked<edit::FrmMemberDivide>({MemberRow(12)}, false, "frmMemberDivide",
                                       [](edit::FrmMemberDivide& f) { f.Command3.UserClick(); });
       },
       [mid](const ModelStructure& before, const ModelStructure& after) {
         // The halves carry the member's axes, section and rigid ends; the
         // new node is free and joins no group.
         const std::string first = P(6) + "~" + mid, second = mid + "~" + P(8);
         for (const char* aspect : {" axes=", " section "}) {
           EXPECT_EQ(Replaced(Line(after, "member " + first + aspect), first, M(6, 8)),
                     Line(before, "member " + M(6, 8) + aspect));
           EXPECT_EQ(Replaced(Line(after, "member " + second + aspect), second, M(6, 8)),
                     Line(before, "member " + M(6, 8) + aspect));
         }
         EXPECT_TRUE(testsupport::LinesWith(after, "tie " + mid).empty());
         return OnlyChanging([&](const std::string& l) { return Mentions(l, M(6, 8)) || Mentions(l, mid); })(
             before, after);
       }},
      {"骨組部材連結",
       [this] {
         app::mnuDataModifyItem_Click(10);
         Picked<edit::FrmMemberJoint>({MemberRow(11), MemberRow(15)}, false, "frmMemberJoint",
                                      [](edit::FrmMemberJoint& f) { f.Command2.UserClick(); });
       },
       // One member from 5 to 10 with 11's axes and section and both far
       // ends' conditions; what lay along the two spans goes.
       [](const ModelStructure& before, const ModelStructure&) {
         const std::string joined = M(5, 10);
         return testsupport::StructureChanged(
             before, [](const std::string& l) { return OfMember(l, M(5, 7)) || OfMember(l, M(7, 10)); },
             {Replaced(Line(before, "member " + M(5, 7) + " axes="), M(5, 7), joined),
              Replaced(Line(before, "member " + M(5, 7) + " section "), M(5, 7), joined),
              Replaced(Line(before, "member " + M(7, 10) + " ends "), M(7, 10), joined),
              Replaced(Line(before, "member " + M(7, 10) + " rigid "), M(7, 10), joined)});
       }},
      {"節点削除 of a range's start", [this] { NodesDeleted({14}); }, Gone({P(14)})},
      {"節点削除 of a rigid floor's representative", [this] { NodesDeleted({5}); }, Gone({P(5)})},
      {"節点削除 of a range's inner node and of the last node a range holds", [this] { NodesDeleted({7, 15}); },
       Gone({P(7), P(15)})},
      {"部材削除",
       [this] {
         app::mnuDataModifyItem_Click(8);
         Picked<edit::FrmMemberDel>({MemberRow(11), model::TrussId(1), model::WallId(1)}, false, "frmMemberDel",
                                    [](edit::FrmMemberDel& f) { f.Command1.UserClick(); });
         model::PendingDeleteRun();  // the next command
       },
       [](const ModelStructure& before, const ModelStructure&) {
         return testsupport::StructureChanged(before, [](const std::string& l) {
           return OfMember(l, M(5, 7)) || OfMember(l, M(1, 7)) || StartsWith(l, "wall ");
         });
       }},
      {"節点属性複写",
       [this] {
         app::mnuDataModifyItem_Click(4);
         Picked<edit::FrmNodePropertyCopy>({7, 9}, true, "frmNodePropertyCopy", [](edit::FrmNodePropertyCopy& f) {
           f.Command6.Click();
           for (forms::CheckBox* b : {&f.chkXB, &f.chkYB, &f.chkZB, &f.chkMXB, &f.chkMYB, &f.chkMZB, &f.chkXS,
                                      &f.chkYS, &f.chkZS, &f.chkMXS, &f.chkMYS, &f.chkMZS, &f.chkTMP, &f.chkP})
             b->SetValue(1);
           f.optLoadCase[1].SetValue(true);
           f.optPXCopy[0].SetValue(true);
           f.Command4.Click();
         });
       },
       // 9 takes 7's supports and its whole load (two rows); no group.
       Replacing([](const std::string& l) { return OfNode(l, P(9)); },
                 [](const std::string& l) { return OfNode(l, P(7)); },
                 [](const std::string& l) { return Replaced(l, P(7), P(9)); })},
      {"骨組部材属性複写",
       [this] {
         app::mnuDataModifyItem_Click(11);
         Picked<edit::FrmMemberPropertyCopy>({MemberRow(11), MemberRow(12)}, false, "frmMemberPropertyCopy",
                                             [](edit::FrmMemberPropertyCopy& f) {
                                               f.Command5.Click();
                                               f.optLoadCase[1].SetValue(true);
                                               f.optMLDCopy[0].SetValue(true);
                                               f.Command4.Click();
                                             });
       },
       // 12 takes every row of 11's springs and loads in place of its own; its
       // stress points and end terms stay, 11 having none to give.
       Replacing([](const std::string& l) {
                   return OfMember(l, M(6, 8)) && !StartsWith(l, "member " + M(6, 8) + " points") &&
                          !StartsWith(l, "cmq ");
                 },
                 [](const std::string& l) { return OfMember(l, M(5, 7)); },
                 [](const std::string& l) { return Replaced(l, M(5, 7), M(6, 8)); })},
      {"まとめて修正 骨組・ﾄﾗｽ断面記号",
       [this] {
         app::mnuDataModifyMemberItem_Click(0);
         Picked<edit::FrmSection>({MemberRow(12), MemberRow(23)}, false, "frmSection", [](edit::FrmSection& f) {
           f.txtSection.SetText("G2");
           f.Command4.Click();
         });
       },
       [](const ModelStructure& before, const ModelStructure&) {
         const std::string g2 = Line(before, "member " + M(11, 13) + " section ");
         return testsupport::StructureChanged(
             before,
             [](const std::string& l) {
               return StartsWith(l, "member " + M(6, 8) + " section ") ||
                      StartsWith(l, "member " + M(14, 15) + " section ");
             },
             {Replaced(g2, M(11, 13), M(6, 8)), Replaced(g2, M(11, 13), M(14, 15))});
       }},
      {"まとめて修正 骨組剛域番号",
       [this] {
         app::mnuDataModifyMemberItem_Click(1);
         Picked<edit::FrmSection>({MemberRow(11)}, false, "frmSection", [](edit::FrmSection& f) {
           f.txtSection.SetText("1");
           f.Command4.Click();
         });
       },
       OnlyChanging([](const std::string& l) { return StartsWith(l, "member " + M(5, 7) + " rigid "); })},
      {"まとめて修正 骨組部材軸角度",
       [this] {
         app::mnuDataModifyMemberItem_Click(2);
         Picked<edit::FrmSection>({MemberRow(12)}, false, "frmSection", [](edit::FrmSection& f) {
           f.txtSection.SetText("45");
           f.Command4.Click();
         });
       },
       OnlyChanging([](const std::string& l) { return StartsWith(l, "member " + M(6, 8) + " axes="); })},
      {"まとめて修正 支点条件",
       [this] {
         app::mnuDataModifyMemberItem_Click(6);
         Picked<edit::FrmSupCon>({13}, true, "frmSupCon", [](edit::FrmSupCon& f) {
           f.Command2.UserClick();
           f.Command6.UserClick();
           f.Command7.UserClick();
         });
       },
       Replacing([](const std::string& l) { return StartsWith(l, "node " + P(13) + " "); },
                 [](const std::string& l) { return StartsWith(l, "node " + P(13) + " "); },
                 [](const std::string& l) {
                   return Replaced(l, "free free free free", "fixed fixed fixed free");
                 })},
      {"まとめて修正 節点荷重",
       [this] {
         app::mnuDataModifyMemberItem_Click(7);
         Picked<edit::FrmNodeLoadModify>({7, 15}, true, "frmNodeLoadModify", [](edit::FrmNodeLoadModify& f) {
           f.optDir[2].UserClick();
           f.txtLoad.SetText("-3");
           f.Command2.UserClick();
           f.Command3.UserClick();
         });
       },
       [](const ModelStructure& before, const ModelStructure&) {
         return testsupport::StructureChanged(
             before,
             [](const std::string& l) {
               return StartsWith(l, "load 1 " + P(7) + " ") || StartsWith(l, "load 1 " + P(15) + " ");
             },
             {"load 1 " + P(7) + " (5,0,-3,0,0,0)", "load 1 " + P(15) + " (0,0,-3,0,0,0)"});
       }},
      {"まとめて修正 部材荷重",
       [this] {
         app::mnuDataModifyMemberItem_Click(8);
         Picked<FrmMemberLoad1SAlias>({MemberRow(23), MemberRow(25)}, false, "frmMemberLoad1S",
                                      [](FrmMemberLoad1SAlias& f) {
                                        f.msgTable.SetTextMatrix(1, 1, "1");
                                        f.msgTable.SetTextMatrix(1, 2, "3");
                                        f.msgTable.SetTextMatrix(1, 6, "-2");
                                        f.Command1_Click();
                                      });
       },
       OnlyChanging([](const std::string& l) {
         return StartsWith(l, "mload 1 " + M(14, 15) + " ") || StartsWith(l, "mload 1 " + M(12, 15) + " ");
       })},
      {"部材追加 骨組部材",
       [this] {
         Modal<edit::FrmMemberInf>("frmMemberInf", [](edit::FrmMemberInf& f) {
           f.txtMemberNo.SetText("40");
           f.txtmj.SetText("11");
           f.txtmk.SetText("15");
           f.txtmty.SetText("G1");
           f.Command1.UserClick();
         });
         app::mnuDataAddItem_Click(0);
       },
       [](const ModelStructure& before, const ModelStructure& after) {
         const std::string added = M(11, 15);
         std::vector<std::string> add = {Line(after, "member " + added + " axes=")};
         for (const char* aspect : {" section ", " ends ", " rigid "})
           add.push_back(Replaced(Line(before, "member " + M(14, 15) + aspect), M(14, 15), added));
         return testsupport::StructureChanged(before, [](const std::string&) { return false; }, add);
       }},
      {"部材追加 トラス",
       [this] {
         Modal<edit::FrmTRUSSInf>("frmTRUSSInf", [](edit::FrmTRUSSInf& f) {
           f.txtMemberNo.SetText("33");
           f.txtmj.SetText("4");
           f.txtmk.SetText("7");
           f.txtmty.SetText("T1");
           f.Command1.UserClick();
         });
         app::mnuDataAddItem_Click(1);
       },
       // As long as truss 31, of its section: the same line at its ends.
       [](const ModelStructure& before, const ModelStructure&) {
         return testsupport::StructureChanged(before, [](const std::string&) { return false; },
                                              {Replaced(Line(before, "truss " + M(1, 7) + " "), M(1, 7), M(4, 7))});
       }},
      {"部材追加 壁エレメント",
       [this] {
         Modal<edit::FrmWallElementInf>("frmWallElementInf", [](edit::FrmWallElementInf& f) {
           f.txtmNo.SetText("42");
           for (const auto& [k, n] : std::vector<std::pair<int, const char*>>{{1, "1"}, {2, "3"}, {3, "5"}, {4, "6"}})
             f.txtNo[k].SetText(n);
           f.txtMAT.SetText("1");
           f.txtP1.SetText("0.2");
           f.Command1.UserClick();
         });
         app::mnuDataAddItem_Click(2);
       },
       [](const ModelStructure& before, const ModelStructure&) {
         std::string wall = Line(before, "wall ");
         for (const auto& [from, to] : std::vector<std::pair<int, int>>{{2, 1}, {4, 3}, {7, 5}, {8, 6}})
           wall = Replaced(wall, P(from), P(to));
         return testsupport::StructureChanged(before, [](const std::string&) { return false; }, {wall});
       }},
      {"節点追加 numbered inside a range",
       [this] {
         Modal<edit::FrmNodeInf>("frmNodeInf", [](edit::FrmNodeInf& f) {
           f.txtNodeNo.SetText("50");
           f.txtX.SetText("20");
           f.txtY.SetText("20");
           f.txtZ.SetText("3");
           f.Command1.UserClick();
           f.Command2.UserClick();
         });
         app::mnuDataModifyItem_Click(0);
       },
       [](const ModelStructure& before, const ModelStructure&) {
         return testsupport::StructureChanged(before, [](const std::string&) { return false; },
                                              {"node " + testsupport::PositionText(20, 20, 3) +
                                               " free free free free free free value=(0,0,0,0,0,0) temp=0"});
       }},
      {"グリッド",
       [this] {
         Modal<edit::FrmGridMakeS>("frmGridMakeS", [](edit::FrmGridMakeS& g) {
           for (int i = 0; i < 3; ++i) {
             g.txtSN[i].UserEdit("1");
             g.txtSL[i].UserEdit("2");
           }
           g.txtX0.UserEdit("100");
           g.Command1.UserClick();
         });
         app::mnuDataModifyItem_Click(22);
       },
       // Nodes and members past x = 100 only, none of them in a group.
       [](const ModelStructure& before, const ModelStructure& after) {
         const auto grid = [](const std::string& l) { return Mentions(l, "(100,") || Mentions(l, "(102,"); };
         for (const std::string& l : after.lines) {
           if (grid(l)) {
             EXPECT_FALSE(StartsWith(l, "group ")) << l;
           }
         }
         EXPECT_FALSE(Taken(after, grid, [](const std::string& l) { return l; }).empty());
         return OnlyChanging(grid)(before, after);
       }},
      {"同一変位・剛床変位データ: a node left out of the floor's range",
       [this] {
         Modal<edit::FrmEqualDisplacement>("frmEqualDisplacement",
                                           [](edit::FrmEqualDisplacement& f) { f.Command4.UserClick(); });
         app::mnuDataModifyItem_Click(13);
         model::ListAssign(model::SelectedNodeList, {6, 7});
         Modal<edit::FrmEqualDisplacement>("frmEqualDisplacement", [](edit::FrmEqualDisplacement& f) {
           f.Command7.UserClick();
           f.Command9.UserClick();
         });
         view::DecideMouseSelect();
       },
       [](const ModelStructure& before, const ModelStructure&) {
         const std::string floor = Line(before, "group " + P(5));
         return testsupport::StructureChanged(before, [&](const std::string& l) { return l == floor; },
                                              {GroupWithout(floor, {P(8)})});
       }},
  };
  Walk(steps);
}

// ---------------------------------------------------------------- references

// `line` with every place mapped by `place` and, in the lines of members'
// and nodes' axes, every axis vector turned by `turn`; a nodal load's force
// and moment are turned too.
std::string LineMapped(const std::string& line, const std::function<Vec(const Vec&)>& place,
                       const std::function<Vec(const Vec&)>& turn) {
  static const std::regex six(R"(\(([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+)\)$)");
  if (std::smatch m; StartsWith(line, "load ") && std::regex_search(line, m, six)) {
    const Vec f = turn({std::stod(m[1]), std::stod(m[2]), std::stod(m[3])});
    const Vec t = turn({std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
    const std::string head = line.substr(0, static_cast<std::size_t>(m.position(0)));
    const std::string forces = testsupport::PositionText(f[0], f[1], f[2]), moments = testsupport::PositionText(t[0], t[1], t[2]);
    return LineMapped(head, place, turn) + forces.substr(0, forces.size() - 1) + "," + moments.substr(1);
  }
  static const std::regex triple(R"(\(([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+)\))");
  const bool axes = StartsWith(line, "axes ") || (StartsWith(line, "member ") && Mentions(line, " axes="));
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), triple); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const auto at = static_cast<std::size_t>(m.position(0));
    const char before = at == 0 ? ' ' : line[at - 1];
    const bool isPlace = before == ' ' || before == '~' || before == '|';
    const bool isVector = axes && (before == '=' || before == ')');
    if (!isPlace && !isVector) continue;
    const Vec v{std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
    const Vec w = isPlace ? place(v) : turn(v);
    out += line.substr(last, at - last) + testsupport::PositionText(w[0], w[1], w[2]);
    last = at + static_cast<std::size_t>(m.length(0));
  }
  return out + line.substr(last);
}

// A quarter turn about the vertical line through (6, 0): the copy rule of
// nodes 2 and 7 turned by 90 degrees.
Vec QuarterTurnPlace(const Vec& p) { return {6 - p[1], p[0] - 6, p[2]}; }
Vec QuarterTurn(const Vec& v) { return {-v[1], v[0], v[2]}; }
// A quarter turn about the X axis: the rule of nodes 1 and 2 turned by 90.
Vec LevelTurn(const Vec& v) { return {v[0], -v[2], v[1]}; }

// The lines `pick` takes, mapped as a copy maps them, added.
Expect CopiedAs(std::function<bool(const std::string&)> pick, std::function<Vec(const Vec&)> place,
                std::function<Vec(const Vec&)> turn) {
  return [=](const ModelStructure& before, const ModelStructure&) {
    return testsupport::StructureChanged(
        before, [](const std::string&) { return false; },
        Taken(before, pick, [=](const std::string& l) { return LineMapped(l, place, turn); }));
  };
}

// Records that refer to other records — a support's inclined axes, a
// member's axis reference node, a group's representative, the node standing
// at a place — followed by every edit that changes what they refer to. The
// fixture's node 1 stands on inclined axes, member 13 (5 to 6) takes its axis
// towards node 8, node 5 represents the rigid floor of 5 to 8.
TEST_F(StructureWalkTest, EditsFollowTheRecordsThatReferToWhatTheyChange) {
  const auto nodeCopy = [this](std::vector<int32_t> nodes, std::function<void(edit::FrmMemberCopy&)> rule) {
    app::mnuDataModifyItem_Click(1);
    Picked<edit::FrmMemberCopy>(nodes, true, "frmMemberCopy", [rule](edit::FrmMemberCopy& f) {
      rule(f);
      f.Command4.UserClick();
    });
  };
  const auto memberCopy = [this](std::vector<int32_t> members, std::function<void(edit::FrmMemberCopy&)> rule) {
    app::mnuDataModifyItem_Click(7);
    std::vector<int32_t> rows;
    for (const int32_t m : members) rows.push_back(MemberRow(m));
    Picked<edit::FrmMemberCopy>(rows, false, "frmMemberCopy", [rule](edit::FrmMemberCopy& f) {
      rule(f);
      f.Command4.UserClick();
    });
  };
  const auto upBy20 = [](edit::FrmMemberCopy& f) { f.txtZMove.SetText("20"); };
  const auto quarterTurn = [](edit::FrmMemberCopy& f) {
    f.TabShow(edit::CopyTab::Rotation);
    f.txtnode[0].SetText("2");
    f.txtnode[1].SetText("7");
    f.txtRotation.SetText("90");
  };
  const auto levelTurn = [](edit::FrmMemberCopy& f) {
    f.TabShow(edit::CopyTab::Rotation);
    f.txtnode[0].SetText("1");
    f.txtnode[1].SetText("2");
    f.txtRotation.SetText("90");
  };
  const auto ofNodes = [](std::vector<int32_t> nodes) {
    return [nodes](const std::string& l) {
      return std::any_of(nodes.begin(), nodes.end(), [&](int32_t n) { return OfNode(l, P(n)); });
    };
  };
  const auto grid = [this](const char* x0, const char* z0, std::array<const char*, 3> spans) {
    Modal<edit::FrmGridMakeS>("frmGridMakeS", [=](edit::FrmGridMakeS& g) {
      static constexpr std::array<const char*, 3> lengths = {"6", "6", "3"};
      for (std::size_t i = 0; i < 3; ++i) {
        g.txtSN[static_cast<int>(i)].UserEdit(spans[i]);
        g.txtSL[static_cast<int>(i)].UserEdit(lengths[i]);
      }
      g.txtX0.UserEdit(x0);
      g.txtZ0.UserEdit(z0);
      g.Command1.UserClick();
    });
    app::mnuDataModifyItem_Click(22);
  };
  const std::string beside = testsupport::PositionText(12, 0, 0);
  // `play`, which brings node 9 onto node 2's place, answered No at the one
  // question that names them.
  const auto ontoNode2 = [this](std::function<void()> play) {
    return [this, play] {
      answer_ = platform::vbNo;
      play();
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_TRUE(Mentions(shown_[0], "節点 9 と節点 2")) << shown_[0];
    };
  };
  // 骨組部材属性複写 of member `from`'s axis method onto member `to`.
  const auto axisCopy = [this](int32_t from, int32_t to) {
    app::mnuDataModifyItem_Click(11);
    Picked<edit::FrmMemberPropertyCopy>({MemberRow(from), MemberRow(to)}, false, "frmMemberPropertyCopy",
                                        [](edit::FrmMemberPropertyCopy& f) {
                                          f.Command6.Click();
                                          f.chkRot.SetValue(1);
                                          f.Command4.Click();
                                          if (f.Visible()) f.Command1.Click();
                                        });
  };
  const std::vector<Step> steps = {
      {"節点複写 of an inclined support", [=] { nodeCopy({1}, upBy20); },
       CopiedBy(ofNodes({1}), 0, 0, 20)},
      {"節点複写 of an inclined support turned a quarter about a vertical line", [=] { nodeCopy({1}, quarterTurn); },
       CopiedAs(ofNodes({1}), QuarterTurnPlace, QuarterTurn)},
      {"節点複写 of an inclined support then 複写・削除取り消し",
       [=] {
         nodeCopy({1}, upBy20);
         app::mnuDataModifyItem_Click(20);
       },
       Unchanged},
      {"部材複写 of a member whose axis reference stays behind", [=] { memberCopy({13}, upBy20); },
       CopiedBy([=](const std::string& l) { return ofNodes({5, 6})(l) || OfMember(l, M(5, 6)); }, 0, 0, 20)},
      // The copy holds the rigid floor of 5 to 8 whole: its copy is a floor too.
      {"部材複写 of a member with its axis reference", [=] { memberCopy({13, 14}, upBy20); },
       CopiedBy(
           [=](const std::string& l) {
             return ofNodes({5, 6, 7, 8})(l) || OfMember(l, M(5, 6)) || OfMember(l, M(7, 8)) ||
                    (StartsWith(l, "group ") && Mentions(l, P(5)) && Mentions(l, P(8)));
           },
           0, 0, 20)},
      {"部材複写 turned a quarter, the axis reference landing on a node", [=] { memberCopy({13}, quarterTurn); },
       CopiedAs([=](const std::string& l) { return ofNodes({5, 6})(l) || OfMember(l, M(5, 6)); }, QuarterTurnPlace,
                QuarterTurn)},
      {"部材複写 turned a quarter about a level line, an axis by angle turning with it",
       [=] { memberCopy({21}, levelTurn); },
       CopiedAs([=](const std::string& l) { return ofNodes({11, 13})(l) || OfMember(l, M(11, 13)); }, LevelTurn,
                LevelTurn)},
      {"部材複写 turned a quarter then 複写・削除取り消し",
       [=] {
         memberCopy({13, 21}, quarterTurn);
         app::mnuDataModifyItem_Click(20);
       },
       Unchanged},
      {"節点削除 of a rigid floor's representative", [this] { NodesDeleted({5}); }, Gone({P(5)})},
      {"節点削除 of a member's axis reference", [this] { NodesDeleted({8}); }, Gone({P(8)})},
      {"節点属性複写 of an inclined support",
       [this] {
         app::mnuDataModifyItem_Click(4);
         Picked<edit::FrmNodePropertyCopy>({1, 10}, true, "frmNodePropertyCopy", [](edit::FrmNodePropertyCopy& f) {
           f.Command6.Click();
           for (forms::CheckBox* b : {&f.chkXB, &f.chkYB, &f.chkZB, &f.chkMXB, &f.chkMYB, &f.chkMZB, &f.chkXS,
                                      &f.chkYS, &f.chkZS, &f.chkMXS, &f.chkMYS, &f.chkMZS})
             b->SetValue(1);
           f.Command4.Click();
         });
       },
       // 10 stands as 1 does, on 1's axes.
       Replacing([](const std::string& l) { return StartsWith(l, "node " + P(10)) || StartsWith(l, "axes " + P(10)); },
                 [](const std::string& l) { return StartsWith(l, "node " + P(1)) || StartsWith(l, "axes " + P(1)); },
                 [](const std::string& l) { return Replaced(l, P(1), P(10)); })},
      {"節点属性複写 of an inclined support onto a node of a group, refused",
       [this] {
         app::mnuDataModifyItem_Click(4);
         Picked<edit::FrmNodePropertyCopy>({1, 9}, true, "frmNodePropertyCopy", [](edit::FrmNodePropertyCopy& f) {
           f.Command6.Click();
           f.chkXB.SetValue(1);
           f.Command4.Click();
           if (f.Visible()) f.Command1.Click();
         });
         EXPECT_EQ(shown_, std::vector<std::string>{
                               "節点 9 は同一変位・剛床グループに含まれるため、傾斜座標のある支点条件は複写できません。"});
       },
       Unchanged},
      {"グリッド over a floor of the frame", [=] { grid("0", "3", {"1", "1", "0"}); }, Unchanged},
      {"グリッド of a bay beside the frame", [=] { grid("6", "0", {"1", "0", "1"}); },
       [beside](const ModelStructure& before, const ModelStructure& after) {
         // One new node; the bay's beams and columns meet the frame's nodes.
         for (const std::string& member : {P(2) + "~" + beside, beside + "~" + P(10)})
           EXPECT_FALSE(testsupport::LinesWith(after, "member " + member + " axes=").empty()) << member;
         return OnlyChanging([&](const std::string& l) { return Mentions(l, beside); })(before, after);
       }},
      {"同一変位・剛床 変更 of the floor's representative to one of its dependants",
       [this] {
         Hooks().ExpectInputBox("変更後の新しい代表節点番号を\r入力してください", "6");
         Modal<edit::FrmEqualDisplacement>("frmEqualDisplacement", [](edit::FrmEqualDisplacement& f) {
           f.Command3.UserClick();
           f.Command9.UserClick();
         });
         app::mnuDataModifyItem_Click(13);
       },
       Unchanged},
      {"節点複写 of a loaded node turned a quarter about a vertical line, its load turned",
       [=] { nodeCopy({5}, quarterTurn); }, CopiedAs(ofNodes({5}), QuarterTurnPlace, QuarterTurn)},
      {"部材複写 turned a quarter about a level line, with stress points, end terms and loads along global axes",
       [=] { memberCopy({12, 23}, levelTurn); },
       CopiedAs(
           [=](const std::string& l) {
             return ofNodes({6, 8, 14, 15})(l) || OfMember(l, M(6, 8)) || OfMember(l, M(14, 15));
           },
           LevelTurn, LevelTurn)},
      {"骨組部材属性複写 of an axis referring to a node, onto a parallel member",
       [=] { axisCopy(13, 14); },
       // 14 stands to 13 as a shifted copy: it takes 13's orientation.
       Replacing([](const std::string& l) { return StartsWith(l, "member " + M(7, 8) + " axes="); },
                 [](const std::string& l) { return StartsWith(l, "member " + M(5, 6) + " axes="); },
                 [](const std::string& l) { return Replaced(l, M(5, 6), M(7, 8)); })},
      {"骨組部材属性複写 of an axis referring to a node, onto a member no point turns the same way, kept at the question",
       [=, this] {
         answer_ = platform::vbNo;
         axisCopy(13, 15);
         ASSERT_EQ(shown_.size(), 1u);
         EXPECT_TRUE(StartsWith(shown_[0], "部材 15 は")) << shown_[0];
       },
       Unchanged},
      {"a node's coordinates typed onto another's place, taken back at the question", ontoNode2([this] {
         NodeDialog(9, [](edit::FrmNodeInf& f) {
           f.txtX.SetText("6");
           f.Command4.UserClick();
           if (f.Visible()) f.Command2.UserClick();
         });
       }),
       Unchanged},
      {"節点属性複写 of a coordinate that brings a node onto another's place, taken back at the question",
       ontoNode2([this] {
         app::mnuDataModifyItem_Click(4);
         Picked<edit::FrmNodePropertyCopy>({12, 9}, true, "frmNodePropertyCopy", [](edit::FrmNodePropertyCopy& f) {
           f.Command6.Click();
           f.chkXC.SetValue(1);
           f.Command4.Click();
           if (f.Visible()) f.Command1.Click();
         });
       }),
       Unchanged},
      {"節点追加 at another node's place, taken back at the question",
       [this] {
         answer_ = platform::vbNo;
         Modal<edit::FrmNodeInf>("frmNodeInf", [](edit::FrmNodeInf& f) {
           f.txtX.SetText("6");
           f.Command1.UserClick();
           f.Command2.UserClick();
         });
         app::mnuDataModifyItem_Click(0);
         ASSERT_EQ(shown_.size(), 1u);
         const std::string number = std::to_string(model::MaxNodeNumber + 1);
         EXPECT_EQ(shown_[0], "節点 " + number + " と節点 2\nが同じ位置になります。同じ位置の節点はつながりません。追加しますか？");
       },
       Unchanged},
      {"節点追加 at another node's place, agreed to: a node of its own stands there",
       [this] {
         Modal<edit::FrmNodeInf>("frmNodeInf", [](edit::FrmNodeInf& f) {
           f.txtNodeNo.SetText("70");
           f.txtX.SetText("6");
           f.Command1.UserClick();
           f.Command2.UserClick();
         });
         app::mnuDataModifyItem_Click(0);
         ASSERT_EQ(shown_.size(), 1u);
         EXPECT_TRUE(Mentions(shown_[0], "節点 70 と節点 2\n")) << shown_[0];
         EXPECT_NE(Row(70), 0);
       },
       // A bare node of its own, standing apart from node 2: none of node
       // 2's members, support or loads goes to it.
       [](const ModelStructure& before, const ModelStructure&) {
         return testsupport::StructureChanged(
             before, [](const std::string&) { return false; },
             {"node " + P(2) + " free free free free free free value=(0,0,0,0,0,0) temp=0",
              "coincident " + P(2) + "|" + P(2)});
       }},
      {"the node table moving a node onto another's place, taken back at the question", ontoNode2([this] {
         Modal<tables::FrmDataTable>("frmDataTable", [this](tables::FrmDataTable& d) {
           const int r = Row(9);
           d.msgTable.SetTextMatrix(r, 1, "6");
           d.cmdOK.UserClick();
           EXPECT_TRUE(d.Visible()) << "the table stays open";
           EXPECT_EQ(d.msgTable.Row(), r);
           d.cmdCansel.UserClick();
         });
         app::mnuDataTableItem_Click(3);
       }),
       Unchanged},
      {"節点移動 of a node onto another's place, taken back at the question", ontoNode2([this] {
         mnuDataModifyNodeItem(0);
         Picked<edit::FrmNodeMoveGroup>({9}, true, "frmNodeMoveGroup", [](edit::FrmNodeMoveGroup& f) {
           f.txtNodeXMove.SetText("-3");
           f.Command1.UserClick();
           if (f.Visible()) f.Command2.UserClick();
         });
       }),
       Unchanged},
  };
  Walk(steps);
}

// ---------------------------------------------------------------- files beside

// An eigenvalue condition file: the masses along X, `weights` on `nodes`.
std::string EigenConditionText(const std::vector<std::pair<int32_t, double>>& masses) {
  auto field = [](const std::string& t, std::size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); };
  std::string text = field(std::to_string(masses.size()), 5) + field("1", 5) + field("0", 5) + "3\r\n";
  for (const auto& [node, weight] : masses)
    text += field(std::to_string(node), 5) + "100000" + field(vb::CStr(weight), 10) + field("0", 12) + field("0", 10) + "0\r\n";
  return text;
}

// The first period of the model as it stands under the condition file.
double FirstPeriod(const std::string& conditions) {
  engine::EigenConditions c;
  std::string error;
  EXPECT_TRUE(engine::EigenConditionsRead(conditions, c, error)) << error;
  engine::AnalysisModel m;
  std::vector<std::string> errors;
  EXPECT_TRUE(engine::AnalysisModelBuild(m, errors)) << (errors.empty() ? "" : errors.front());
  engine::EigenResults r;
  EXPECT_TRUE(engine::EigenAnalysisRun(m, c, r, errors)) << (errors.empty() ? "" : errors.front());
  return r.modes.empty() ? 0.0 : r.modes.front().period;
}

// The eigenvalue conditions name their mass points by node number: a
// renumbering, by the menu or in a node's dialog, carries the named
// condition file with it (the period unchanged) once the model is saved,
// and the eigen run refuses a condition file written before the renumbering
// and not rewritten since, saying why. Until the save nothing beside the
// data file changes. The frame's upper floor is numbered 5-8 and its lower
// 9-12 (20 on each upper node, 100 on each lower); renumbering makes the
// lower floor 5-8.
class RenumberedConditionsTest : public StructureWalkTest {
 protected:
  std::string named_, other_, conditions_;
  double before_ = 0;

  void Prepare() {
    Open("two_storey.dat");
    conditions_ = EigenConditionText(
        {{5, 20}, {6, 20}, {7, 20}, {8, 20}, {9, 100}, {10, 100}, {11, 100}, {12, 100}});
    named_ = Data("frame.dae");
    other_ = Data("other.dae");
    WriteBytes(named_, conditions_);
    WriteBytes(other_, conditions_);
    fs::remove(Record());
    // Both saved well before the renumbering.
    for (const std::string& path : {named_, other_})
      fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(60));
    analysis::EDataFilePath = named_;
    before_ = FirstPeriod(named_);
    ASSERT_GT(before_, 0);
    shown_.clear();
    answer_ = platform::vbYes;
  }
  void TearDown() override {
    analysis::EDataFilePath.clear();
    forms::DiscardAllForms();
    StructureWalkTest::TearDown();
  }
  std::string Record() const { return model::NodeRenumberRecordPath(Data("frame.dat")); }
  bool Told() const {
    return std::any_of(shown_.begin(), shown_.end(), [&](const std::string& m) { return Mentions(m, named_); });
  }

  struct Case {
    const char* name;
    std::function<void()> renumber;
    int32_t wasNode, nowNode;  // a lower-floor node's number before and after
  };
  // The model prepared and renumbered as `c` says, its questions answered.
  void Renumbered(const Case& c) {
    Prepare();
    c.renumber();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
  }
  std::vector<Case> Cases() {
    auto inDialog = [this] {
      NodeDialog(9, [](edit::FrmNodeInf& f) {
        f.txtNodeNo.SetText("60");
        f.Command4.UserClick();
      });
    };
    return {
        {"節点並べ替え", [] { app::mnuCheckItem_Click(0); }, 9, 5},
        {"a node renumbered in its dialog", inDialog, 9, 60},
        // The renumberings since the last save are carried over as one.
        {"a node renumbered in its dialog, then 節点並べ替え",
         [this, inDialog] {
           inDialog();
           Hooks().VerifyAllConsumed();
           view::MouseModesReset();
           app::mnuCheckItem_Click(0);
         },
         9, 5},
    };
  }
};

TEST_F(RenumberedConditionsTest, TheNamedConditionFileFollowsTheRenumberingWhenTheModelIsSaved) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Renumbered(c);
    ASSERT_GT(Row(c.nowNode), 0);
    EXPECT_EQ(model::NodeZ[static_cast<std::size_t>(Row(c.nowNode))], 3.5) << "the renumbering the case expects";
    // Nothing on disk follows before the save.
    EXPECT_EQ(ReadBytes(named_), conditions_);
    EXPECT_FALSE(fs::exists(Record()));
    EXPECT_FALSE(Told());

    FileItem(14);
    EXPECT_TRUE(Told());
    EXPECT_TRUE(fs::exists(Record()));
    EXPECT_NEAR(FirstPeriod(named_), before_, 1e-9 * before_);
    // The file not named in the session names the old numbers: its run is refused.
    std::vector<std::string> messages;
    EXPECT_EQ(engine::EigenRunFiles(Data("frame.dat"), other_, Data("frame.STF"), messages), engine::SolveRefused);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(Mentions(messages.front(), "節点番号の並べ替えか節点の回転移動より前に保存")) << messages.front();
    // The rewritten file passes that test (and stops for want of the stiffness file).
    messages.clear();
    EXPECT_EQ(engine::EigenRunFiles(Data("frame.dat"), named_, Data("frame.STF"), messages), engine::SolveFileError);
    forms::DiscardAllForms();
  }
}

// A renumbering the user does not save leaves the condition file and the
// record as they were, and a later save of the model read again does not
// bring it back.
TEST_F(RenumberedConditionsTest, ARenumberingNotSavedLeavesTheFilesBesideTheDataFileAlone) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Renumbered(c);
    ASSERT_GT(model::ModelModified, 0);
    // Opened again, the changes not saved.
    answer_ = platform::vbNo;
    Hooks().ExpectFileDialog(Data("frame.dat"));
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_GT(Row(c.wasNode), 0);
    EXPECT_EQ(model::NodeZ[static_cast<std::size_t>(Row(c.wasNode))], 3.5) << "the file as it was";
    EXPECT_EQ(ReadBytes(named_), conditions_);
    EXPECT_FALSE(fs::exists(Record()));
    EXPECT_FALSE(Told());
    EXPECT_NEAR(FirstPeriod(named_), before_, 1e-9 * before_);
    FileItem(14);
    EXPECT_EQ(ReadBytes(named_), conditions_);
    EXPECT_FALSE(fs::exists(Record()));
    // The older condition file still names the nodes of the data file.
    std::vector<std::string> messages;
    EXPECT_EQ(engine::EigenRunFiles(Data("frame.dat"), other_, Data("frame.STF"), messages), engine::SolveFileError);
    forms::DiscardAllForms();
  }
}

// ---------------------------------------------------------------- images

// A copy rule as geometry: the image of a direction, of a place, and
// whether it mirrors.
using Image = Motion;

// The model solved as it stands: every node's place and displacement.
struct Solved {
  std::vector<Vec> places;
  std::vector<std::array<double, 6>> moves;
  // The displacement of the node at p.
  const std::array<double, 6>& At(const Vec& p) const {
    for (std::size_t i = 0; i < places.size(); ++i)
      if (std::hypot(places[i][0] - p[0], places[i][1] - p[1], places[i][2] - p[2]) < 1e-6) return moves[i];
    ADD_FAILURE() << "no node at " << testsupport::PositionText(p[0], p[1], p[2]);
    static const std::array<double, 6> none{};
    return none;
  }
};
Solved Solve() {
  engine::AnalysisModel m;
  engine::StaticResults results;
  std::vector<std::string> errors;
  Solved s;
  EXPECT_TRUE(engine::AnalysisModelBuild(m, errors)) << (errors.empty() ? "" : errors.front());
  if (!errors.empty()) return s;
  EXPECT_TRUE(engine::StaticAnalysisRun(m, results, errors)) << (errors.empty() ? "" : errors.front());
  if (!errors.empty() || results.cases.empty()) return s;
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    s.places.push_back({m.nodes[i].xyz[0], m.nodes[i].xyz[1], m.nodes[i].xyz[2]});
    const auto& u = results.cases.at(0).displacement.at(i);
    s.moves.push_back({u[0], u[1], u[2], u[3], u[4], u[5]});
  }
  return s;
}

// Solved now, every node of the part at `at` (nodes 1, 2, 3) moves as the
// image of its movement in `source` (a turning sense reversed by a mirror).
void ImageHolds(const Solved& source, const std::map<int32_t, Vec>& at, const Image& image) {
  const Solved now = Solve();
  for (const int32_t n : {1, 2, 3}) {
    SCOPED_TRACE("node " + std::to_string(n));
    const auto& u = source.At(at.at(n));
    const auto& v = now.At(image.Place(at.at(n)));
    const Vec move = image.turn({u[0], u[1], u[2]});
    Vec spin = image.turn({u[3], u[4], u[5]});
    if (image.mirrors) spin = Times(spin, -1);
    const double scale = std::max({std::abs(u[0]), std::abs(u[1]), std::abs(u[2]), std::abs(u[3]), std::abs(u[4]), std::abs(u[5])});
    ASSERT_GT(scale, 1e-6);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(v[k], move[k], 1e-7 * scale) << "translation " << k;
      EXPECT_NEAR(v[k + 3], spin[k], 1e-7 * scale) << "rotation " << k;
    }
  }
}

// A copy turned or mirrored stands, is supported and is loaded as the image
// of its source: solved, every node of the copy moves as the image of its
// source node's movement (a turning sense reversed by a mirror). The source
// stands on inclined axes with a spring and, at its tip, on a spring along
// global X alone (a support that differs between directions), its members take their axes by an
// angle and by a reference node, and it carries a nodal force and moment,
// member loads along local axes, along global axes over the whole and the
// projected length, point and distributed moments, a temperature difference
// and end terms.
TEST_F(StructureWalkTest, ATurnedOrMirroredCopyStandsAndIsLoadedAsTheImageOfItsSource) {
  const std::map<int32_t, Vec> at = {{1, {0, 0, 0}},    {2, {1, 2, 4}},   {3, {5, 3, 4.5}}, {11, {10, -2, 0}},
                                     {12, {10, -2, 7}}, {13, {20, -2, 0}}, {14, {16, 6, 0}}, {15, {13, 1, 6}},
                                     {16, {10, 5, 0}}};
  struct Case {
    const char* name;
    edit::CopyTab tab;
    std::vector<const char*> nodes;  // the rule's node fields
    const char* shift;               // a translation along Y, or the angle
    Image image;
  };
  const std::vector<Case> cases = {
      {"a translation", edit::CopyTab::Shift, {}, "20", {[](const Vec& v) { return v; }, {}, false, {0, 20, 0}}},
      {"a quarter turn about a vertical line", edit::CopyTab::Rotation, {"11", "12"}, "90", TurnAbout(at.at(11), at.at(12), 90)},
      {"a turn of 30 degrees about a vertical line", edit::CopyTab::Rotation, {"11", "12"}, "30", TurnAbout(at.at(11), at.at(12), 30)},
      {"a quarter turn about a level line", edit::CopyTab::Rotation, {"11", "13"}, "90", TurnAbout(at.at(11), at.at(13), 90)},
      {"a turn of 50 degrees about a slanting line", edit::CopyTab::Rotation, {"11", "15"}, "50", TurnAbout(at.at(11), at.at(15), 50)},
      {"a mirror in a plane along Y", edit::CopyTab::Mirror, {"11", "12", "16"}, "", MirrorIn(at.at(11), at.at(12), at.at(16))},
      {"a mirror in a slanting plane", edit::CopyTab::Mirror, {"11", "14", "15"}, "", MirrorIn(at.at(11), at.at(14), at.at(15))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("turned_copies.dat");
    shown_.clear();
    app::mnuDataModifyItem_Click(7);
    Picked<edit::FrmMemberCopy>({MemberRow(1), MemberRow(2)}, false, "frmMemberCopy", [&c](edit::FrmMemberCopy& f) {
      f.TabShow(c.tab);
      if (c.tab == edit::CopyTab::Shift) {
        f.txtYMove.SetText(c.shift);
      } else {
        const int first = c.tab == edit::CopyTab::Rotation ? 0 : 2;
        for (std::size_t k = 0; k < c.nodes.size(); ++k) f.txtnode[first + static_cast<int>(k)].SetText(c.nodes[k]);
        if (c.tab == edit::CopyTab::Rotation) f.txtRotation.SetText(c.shift);
      }
      f.Command4.UserClick();
    });
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
    EXPECT_EQ(shown_, std::vector<std::string>{});
    EXPECT_EQ(model::ModelHeader.FrameMemberCount, 4);

    // The source stands beside its copy in the same model.
    ImageHolds(Solve(), at, c.image);
    forms::DiscardAllForms();
  }
}

// A move by a rigid motion carries the moved part's records as a copy does
// (one transformation of the same records): solved, every moved node moves
// as the image of its own movement before the move. The part is the copy
// test's: inclined axes, a support that differs between directions, axes by
// an angle and by a reference node inside the part, every kind of load; and,
// in the cases that ask for it, a member whose axis refers to a point outside
// the part (the question answered Yes: the point goes with it).
TEST_F(StructureWalkTest, AMovedPartStandsAndIsLoadedAsTheImageOfItselfBeforeTheMove) {
  const std::map<int32_t, Vec> at = {{1, {0, 0, 0}},    {2, {1, 2, 4}},   {3, {5, 3, 4.5}}, {11, {10, -2, 0}},
                                     {12, {10, -2, 7}}, {13, {20, -2, 0}}, {14, {16, 6, 0}}, {15, {13, 1, 6}}};
  struct Case {
    const char* name;
    std::function<void(edit::FrmNodeMoveGroup&)> rule;
    Image image;
    bool pointAxis;  // member 2 takes its axis from a point where node 1 stands
  };
  const Vec c{3, -1, 2};
  using Rule = std::function<void(edit::FrmNodeMoveGroup&)>;
  const Rule alongY = [](edit::FrmNodeMoveGroup& f) {
    f.SSTab1.SetTab(0);
    f.txtNodeYMove.SetText("5");
  };
  // A turn of `degrees` about an axis through c, the axis's own box taking them.
  const auto aboutC = [](forms::TextBox edit::FrmNodeMoveGroup::*axis, const char* degrees) -> Rule {
    return [axis, degrees](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(2);
      f.txtCenterX.SetText("3");
      f.txtCenterY.SetText("-1");
      f.txtCenterZ.SetText("2");
      (f.*axis).SetText(degrees);
    };
  };
  // A turn of `degrees` about the line from node `from` to node `to`.
  const auto aboutLine = [](const char* from, const char* to, const char* degrees) -> Rule {
    return [from, to, degrees](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(3);
      f.txtNode[0].SetText(from);
      f.txtNode[1].SetText(to);
      f.txtRotation.SetText(degrees);
    };
  };
  const std::vector<Case> cases = {
      {"平行移動 along Y", alongY, {[](const Vec& v) { return v; }, {}, false, {0, 5, 0}}, false},
      {"平行移動 of a member whose axis names a point outside", alongY,
       {[](const Vec& v) { return v; }, {}, false, {0, 5, 0}}, true},
      {"点まわり回転移動 of 90 degrees about Z", aboutC(&edit::FrmNodeMoveGroup::txtRotationZ, "90"),
       TurnAbout(c, Plus(c, {0, 0, 1}), 90), false},
      {"点まわり回転移動 of 40 degrees about X, with a point axis", aboutC(&edit::FrmNodeMoveGroup::txtRotationX, "40"),
       TurnAbout(c, Plus(c, {1, 0, 0}), 40), true},
      {"線分まわり回転移動 of 30 degrees about a vertical line", aboutLine("11", "12", "30"),
       TurnAbout(at.at(11), at.at(12), 30), false},
      {"線分まわり回転移動 of 50 degrees about a slanting line", aboutLine("11", "15", "50"),
       TurnAbout(at.at(11), at.at(15), 50), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Open("turned_copies.dat");
    if (k.pointAxis) {
      auto& m = model::FrameMemberTable[static_cast<std::size_t>(MemberRow(2))];
      m.AxisMethod = 3;
      m.AxisP1Text = "0";
      m.AxisP2Text = "0";
      m.AxisP3Text = "0";
    }
    const Solved before = Solve();
    shown_.clear();
    answer_ = platform::vbYes;
    mnuDataModifyNodeItem(0);
    Picked<edit::FrmNodeMoveGroup>({1, 2, 3}, true, "frmNodeMoveGroup", [&k](edit::FrmNodeMoveGroup& f) {
      k.rule(f);
      f.Command1.UserClick();
    });
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
    EXPECT_EQ(shown_.size(), k.pointAxis ? 1u : 0u);
    if (k.pointAxis && !shown_.empty()) {
      EXPECT_EQ(shown_.front(), edit::StayingReferencesQuestion({2}));
    }
    ImageHolds(before, at, k.image);
    forms::DiscardAllForms();
  }
}

// Joining two parts of one line that agree leaves every result as it was:
// the joined member keeps the parts' direction, so that their axis angle
// means what it meant. Parts that differ in section are joined only when the
// user agrees, told what the joined member takes. The cantilever's outer
// part is member 1 (2 to 3), its root part member 2 (1 to 2), both at an
// axis angle of 30 degrees.
TEST_F(StructureWalkTest, JoinedPartsThatAgreeGiveTheResultsOfThePartsAndDifferingOnesAreAsked) {
  struct Case {
    const char* name;
    const char* outerSection;
    std::vector<std::string> asked;
    int answer;
    bool joined;
  };
  const std::string question =
      "部材 1 と 2 は断面（G2 と G1）が異なります。\r連結した部材は部材 1 の断面 G2 と材軸をとります。連結しますか？";
  const std::vector<Case> cases = {
      {"parts that agree", "G1", {}, platform::vbYes, true},
      {"parts of two sections, the question answered No", "G2", {question}, platform::vbNo, false},
      {"parts of two sections, the question answered Yes", "G2", {question}, platform::vbYes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("cantilever_parts.dat");
    auto& outer = model::FrameMemberTable[static_cast<std::size_t>(MemberRow(1))];
    outer.SectionName = vb::FixedWidth(c.outerSection, 7);
    outer.SectionRow = model::SectionRowOf(c.outerSection);
    const Solved before = Solve();
    shown_.clear();
    answer_ = c.answer;
    app::mnuDataModifyItem_Click(10);
    Picked<edit::FrmMemberJoint>({MemberRow(1), MemberRow(2)}, false, "frmMemberJoint",
                                 [](edit::FrmMemberJoint& f) { f.Command2.UserClick(); });
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
    std::vector<std::string> asked;
    for (const std::string& m : shown_)
      if (!Mentions(m, "つながっていません")) asked.push_back(m);
    EXPECT_EQ(asked, c.asked);
    ASSERT_EQ(model::ModelHeader.FrameMemberCount, c.joined ? 1 : 2);
    if (!c.joined) continue;
    const std::size_t r = static_cast<std::size_t>(MemberRow(1));
    EXPECT_EQ(model::MemberNodeI[r], 1);
    EXPECT_EQ(model::MemberNodeJ[r], 3);
    EXPECT_EQ(vb::Trim(model::FrameMemberTable[r].SectionName), c.outerSection);
    if (std::string(c.outerSection) != "G1") continue;
    // The node between the parts, left alone, is held so that the analysis
    // takes the model; the tip moves as it did.
    for (int dof = 1; dof <= 6; ++dof) model::NodeBoundaryTable[static_cast<std::size_t>(Row(2))].BoundaryCode(dof) = 1;
    const Solved after = Solve();
    const auto& u = before.At({6, 0, 0});
    const auto& v = after.At({6, 0, 0});
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(v[k], u[k], 1e-9 * std::max(1.0, std::abs(u[k]))) << k;
    forms::DiscardAllForms();
  }
}

}  // namespace
}  // namespace zelk::testing
