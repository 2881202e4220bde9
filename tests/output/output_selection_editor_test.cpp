// The output-selection editor played as the engineer: member list files
// imported into the three member grids, a node pick started from the
// result-list dialog returning there with every choice kept, the hand-over
// to the result-diagram settings, refused saves and the row limit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "model/ElementId.h"
#include "model/HeldEdits.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/ModelLists.h"
#include "output/Frm3DOutMain.h"
#include "output/FrmClippingNM.h"
#include "output/OutputSelection.h"
#include "platform/Files.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::output::test {
namespace {

using testsupport::Entries;

std::string Bytes(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

// The result-diagram settings dialog, when it is not built into this program.
class ForceBaseStandIn : public forms::Form {
 public:
  ForceBaseStandIn() : Form("frmForceBase") {}
};

class OutputSelectionEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    testsupport::EditModelStart(1);
    for (int n : {1, 2, 3, 4}) testsupport::NodeAdd(n, n, n % 2, 0);
    frame25_ = testsupport::MemberAdd(25, 1, 2);
    truss3_ = testsupport::TrussAdd(3, 2, 3);
    wall7_ = testsupport::WallAdd(7, {1, 2, 3, 4});
    model::ModelExtentSet();
    testsupport::ViewStart(&canvas_);
    model::ListClear(model::SelectedNodeList);
    model::ListClear(model::SelectedElementList);
    view::MouseModesReset();
    view::PickRequestsDrop();
    platform::SetProgramFolder(folder_.Path());
    for (int k = 0; k < SelectionKinds; ++k) ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(k), {}));
    if (!view::PickDialog("frmForceBase")) {
      standIn_ = true;
      view::PickDialogRegister("frmForceBase", [this]() -> forms::Form& { return forceBase_; });
    }
  }
  void TearDown() override {
    hooks_.VerifyAllConsumed();
    forms::DiscardAllForms();
    if (standIn_) view::PickDialogRegister("frmForceBase", {});
    view::Canvas = nullptr;
    view::MouseModesReset();
    PrintFilePath.clear();
  }

  testsupport::TestFolder folder_{"selection_editor"};
  draw::RecordingTarget canvas_;
  testing::ScriptedHooks hooks_;
  ForceBaseStandIn forceBase_;
  bool standIn_ = false;
  int32_t frame25_ = 0, truss3_ = 0, wall7_ = 0;
};

// Each list-file button of the selection editor opens its dialog with just
// the buttons for what it asks: reading a file ("ＯＫ") or writing the
// selection ("ﾌｧｲﾙ作成"); the member dialog is left with its pick and "ＯＫ".
TEST_F(OutputSelectionEditor, EachListFileButtonOpensItsDialogForWhatItAsks) {
  struct Case {
    const char* what;
    forms::CommandButton FrmClippingNM::*button;
    const char* dialog;
    bool write, pick, choose;
  };
  const Case cases[] = {
      {"a node file read", &FrmClippingNM::cmdNodeFile, "frmNodeFile", false, false, true},
      {"a member file read", &FrmClippingNM::cmdMemFile, "frmMemberFile", false, false, true},
      {"the selected nodes written", &FrmClippingNM::Command1, "frmNodeFile", true, false, false},
      {"the selected members written", &FrmClippingNM::Command2, "frmMemberFile", true, false, false},
  };
  const auto enabled = [](forms::Form& f, const char* name) {
    auto* b = dynamic_cast<forms::CommandButton*>(f.FindControl(name));
    EXPECT_NE(b, nullptr) << name;
    return b != nullptr && b->Enabled();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmClippingNM& d = frmClippingNM();
    d.Show();
    hooks_.ExpectModalShow(c.dialog, [&](forms::Form& f) {
      EXPECT_EQ(enabled(f, "Command1"), c.write);
      EXPECT_EQ(enabled(f, "Command4"), c.pick);
      EXPECT_EQ(enabled(f, "Command5"), c.choose);
      model::OperationCancelled = 1;
      f.Hide();
    });
    (d.*c.button).UserClick();
    forms::Form* member = view::PickDialog("frmMemberFile");
    ASSERT_NE(member, nullptr);
    if (c.button == &FrmClippingNM::Command1 || c.button == &FrmClippingNM::Command2) {
      EXPECT_FALSE(enabled(*member, "Command1"));
      EXPECT_TRUE(enabled(*member, "Command4"));
      EXPECT_TRUE(enabled(*member, "Command5"));
    }
    view::PickRequestsDrop();
    view::MouseModesReset();
    forms::DiscardAllForms();
  }
}

TEST_F(OutputSelectionEditor, AMemberListFileFillsTheThreeMemberGridsAndOkWritesThem) {
  const std::string list = folder_.File("members.mem");
  ASSERT_TRUE(platform::WriteFileAtomic(list, text::Utf8ToCp932("部材, 選択\r\n     4\r\n1,25\r\n2,3\r\n3,7\r\n9,1\r\n")));
  FrmClippingNM& d = frmClippingNM();
  d.Show();
  hooks_.ExpectModalShow("frmMemberFile", [&](forms::Form& f) {
    EXPECT_EQ(f.Caption(), "部材ファイル読み込み");
    view::MemberListFilePath = list;
    model::OperationCancelled = 0;
    f.Hide();
  });
  d.cmdMemFile.UserClick();
  EXPECT_EQ(d.msgTable[1].TextMatrix(0, 0), " 25");
  EXPECT_EQ(d.msgTable[2].TextMatrix(0, 0), " 3");
  EXPECT_EQ(d.msgTable[3].TextMatrix(0, 0), " 7");
  EXPECT_EQ(view::MemberListComment, "部材, 選択");
  EXPECT_EQ(Entries(model::SelectedElementList),
            (std::vector<int32_t>{frame25_, model::TrussId(truss3_), model::WallId(wall7_)}));
  // Nothing is written before OK.
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionFrames)), " 0 \r\n");
  hooks_.ExpectModalShow("frmForceBase", [](forms::Form& f) { f.Hide(); });
  d.cmdOK.UserClick();
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionFrames)), " 1 \r\n 25 \r\n");
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionTrusses)), " 1 \r\n 3 \r\n");
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionWalls)), " 1 \r\n 7 \r\n");
  EXPECT_FALSE(frmClippingNMLoaded());
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
}

// A node list file written before the nodes were renumbered names other
// nodes now: asked before it is read; No reads nothing.
TEST_F(OutputSelectionEditor, ANodeListFileWrittenBeforeARenumberingIsAskedAbout) {
  const std::string list = folder_.File("nodes.nod");
  ASSERT_TRUE(platform::WriteFileAtomic(list, text::Utf8ToCp932("節点\r\n     2\r\n1\r\n2\r\n")));
  std::filesystem::last_write_time(list, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
  model::HeldEditsForget();
  for (const int answer : std::vector<int>{0, platform::vbNo, platform::vbYes}) {
    SCOPED_TRACE(answer);
    if (answer != 0) model::NodesRenumberedHold({{1, 2}, {2, 1}});
    FrmClippingNM& d = frmClippingNM();
    d.Show();
    hooks_.ExpectModalShow("frmNodeFile", [&](forms::Form& f) {
      view::NodeListFilePath = list;
      model::OperationCancelled = 0;
      f.Hide();
    });
    if (answer != 0) hooks_.ExpectMsgBox(NodeListBeforeRenumberingQuestion(list), answer);
    d.cmdNodeFile.UserClick();
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(model::ListCount(model::SelectedNodeList), answer == platform::vbNo ? 0 : 2);
    model::ListClear(model::SelectedNodeList);
    view::MouseModesReset();
    forms::DiscardAllForms();
  }
  model::HeldEditsForget();
}

TEST_F(OutputSelectionEditor, ANodePickFromTheResultListsReturnsThereWithEveryChoiceKept) {
  PrintFilePath = folder_.File("none.PRN");
  Frm3DOutMain& lists = frm3DOutMain();
  lists.optListOut[1].UserClick();
  lists.chkOutMem.UserClick();
  lists.chkKanban.UserClick();
  lists.Opt3Douttype[2].UserClick();
  hooks_.ExpectModalShow("frmClippingNM", [](forms::Form& f) {
    static_cast<FrmClippingNM&>(f).cmdNodeMouse.UserClick();
  });
  lists.Command3.UserClick();
  EXPECT_FALSE(lists.Visible());
  EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::ResultLists);
  // The pick ends in the view with two nodes.
  testsupport::SetList(model::SelectedNodeList, {2, 4});
  hooks_.ExpectModalShow("frmClippingNM", [&](forms::Form& f) {
    auto& d = static_cast<FrmClippingNM&>(f);
    EXPECT_EQ(d.CallerCode, ClippingFromResultLists);
    EXPECT_EQ(d.msgTable[0].TextMatrix(0, 1), " 4");
    hooks_.ExpectModalShow("frm3DOutMain", [](forms::Form& back) {
      auto& m = static_cast<Frm3DOutMain&>(back);
      EXPECT_TRUE(m.optListOut[1].Value());
      EXPECT_EQ(m.chkOutMem.Value(), 1);
      EXPECT_EQ(m.chkKanban.Value(), 1);
      EXPECT_TRUE(m.Opt3Douttype[2].Value());
      m.Hide();
    });
    d.cmdOK.UserClick();
  });
  view::DecideMouseSelect();
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionNodes)), " 2 \r\n 2 \r\n 4 \r\n");
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
}

// OK hands back to the result-list dialog before the editor is unloaded, so
// "部材指定" there opens the same editor again: a fresh opening that shows
// what the first OK saved and saves what is typed now.
TEST_F(OutputSelectionEditor, OpeningAgainFromTheResultListsShowsAndSavesTheSelection) {
  PrintFilePath = folder_.File("none.PRN");
  Frm3DOutMain& lists = frm3DOutMain();
  lists.optListOut[1].UserClick();
  lists.chkOutMem.UserClick();
  hooks_.ExpectModalShow("frmClippingNM", [&](forms::Form& f) {
    auto& d = static_cast<FrmClippingNM&>(f);
    d.msgTable[0].SetTextMatrix(0, 0, "2");
    d.msgTable[1].SetTextMatrix(0, 0, "25");
    hooks_.ExpectModalShow("frm3DOutMain", [&](forms::Form& back) {
      hooks_.ExpectModalShow("frmClippingNM", [&](forms::Form& again) {
        auto& e = static_cast<FrmClippingNM&>(again);
        EXPECT_EQ(e.msgTable[0].TextMatrix(0, 0), " 2");
        EXPECT_EQ(e.msgTable[1].TextMatrix(0, 0), " 25");
        e.msgTable[0].SetTextMatrix(0, 1, "4");
        hooks_.ExpectModalShow("frm3DOutMain", [](forms::Form& m) { m.Hide(); });
        e.cmdOK.UserClick();
      });
      static_cast<Frm3DOutMain&>(back).Command3.UserClick();
      back.Hide();
    });
    d.cmdOK.UserClick();
  });
  lists.Command3.UserClick();
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionNodes)), " 2 \r\n 2 \r\n 4 \r\n");
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionFrames)), " 1 \r\n 25 \r\n");
  EXPECT_FALSE(frmClippingNMLoaded());
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
}

TEST_F(OutputSelectionEditor, OpeningShowsTheFilesAndAPickDropsUnsavedEdits) {
  platform::FileDelete(SelectionFilePath(SelectionWalls));
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionFrames), {25}));
  FrmClippingNM& d = frmClippingNM();
  d.Show();
  // The menu bar names its menus, so the edit and mode commands can be reached.
  std::vector<std::string> menus;
  for (const forms::Menu* m : d.TopMenus()) menus.push_back(m->Caption());
  EXPECT_EQ(menus, (std::vector<std::string>{"編集", "モード"}));
  for (int g = 0; g < 3; ++g) EXPECT_EQ(d.msgTable[g].Rows(), 5) << g;
  EXPECT_EQ(d.msgTable[3].Rows(), 2);
  EXPECT_EQ(d.msgTable[1].TextMatrix(0, 0), " 25");
  d.msgTable[1].SetTextMatrix(0, 1, "5");
  d.cmdNodeMouse.UserClick();
  EXPECT_EQ(d.msgTable[1].TextMatrix(0, 1), "");
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::ResultDiagrams);
  view::MouseModesReset();
}

// A pick for the editor over the result view leaves member 25 and node 1
// selected and marked. However the editor closes, the view is drawn again
// as the result view shows it: no mark, and no member number where the view
// shows none.
TEST_F(OutputSelectionEditor, ClosingRedrawsTheViewWithoutTheSelection) {
  view::ViewMode = view::ViewModeResults;
  view::ViewItem = view::ItemMemberNumbers;  // member numbers, which the result view leaves out
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    FrmClippingNM& d = frmClippingNM();
    d.Show();
    d.msgTable[0].SetTextMatrix(0, 0, "1");
    d.msgTable[1].SetTextMatrix(0, 0, "25");
    model::ListAssign(model::SelectedNodeList, {1});
    model::ListAssign(model::SelectedElementList, {frame25_});
    canvas_.ClearLog();
    hooks_.ExpectModalShow("frmForceBase", [](forms::Form& f) { f.Hide(); });
    (ok ? d.cmdOK : d.cmdCansel).UserClick();
    const auto& calls = canvas_.Calls();
    std::size_t last = calls.size();
    for (std::size_t k = 0; k < calls.size(); ++k)
      if (calls[k].kind == draw::CallKind::Clear) last = k;
    ASSERT_LT(last, calls.size()) << "the view was not drawn again";
    for (std::size_t k = last; k < calls.size(); ++k) {
      EXPECT_NE(calls[k].text, "25") << k;
      EXPECT_NE(calls[k].pen.colour, view::PickRed) << k;
      EXPECT_NE(calls[k].colour, view::PickRed) << k;
    }
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  }
  view::ViewMode = view::ViewModeModel;
  view::ViewItem = view::ItemModel;
}

// However the editor closes, its pick ends as every pick ends: no requester
// left, no click half taken, no label field kept, and the dialog it goes
// back to shown with the mouse idle (the diagram settings having taken the
// mark of a return from a pick).
TEST_F(OutputSelectionEditor, ClosingEndsThePickAsEveryPickEnds) {
  struct Case {
    const char* what;
    bool ok;
    int32_t caller;
    const char* shown;
  } cases[] = {
      {"OK to the diagram settings", true, 0, "frmForceBase"},
      {"cancel to the diagram settings", false, 0, "frmForceBase"},
      {"OK to the result lists", true, ClippingFromResultLists, "frm3DOutMain"},
  };
  PrintFilePath = folder_.File("none.PRN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmClippingNM& d = frmClippingNM();
    d.Show();
    d.CallerCode = c.caller;
    view::PickRequesterMark(view::NodeRangeBy::ResultDiagrams);
    view::PickRequesterMark(view::MemberRangeBy::ResultLists);
    view::IdleClickSeen = 1;
    view::MemberLabelField = 2;
    bool shown = false;
    hooks_.ExpectModalShow(c.shown, [&](forms::Form& f) {
      shown = true;
      EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
      EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
      EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::None);
      EXPECT_EQ(view::IdleClickSeen, 0);
      EXPECT_EQ(view::MemberLabelField, 0);
      f.Hide();
    });
    (c.ok ? d.cmdOK : d.cmdCansel).UserClick();
    EXPECT_TRUE(shown);
    view::MouseModesReset();
  }
}

TEST_F(OutputSelectionEditor, AMemberNotInTheModelKeepsTheDialogOpenAndRowsStopAtTheLimit) {
  FrmClippingNM& d = frmClippingNM();
  d.Show();
  d.msgTable[1].SetTextMatrix(0, 0, "3");  // truss 3 is no frame member
  hooks_.ExpectMsgBox("骨組部材 3は存在しません。", 1);
  d.cmdOK.UserClick();
  EXPECT_TRUE(d.Visible());
  EXPECT_EQ(Bytes(SelectionFilePath(SelectionFrames)), " 0 \r\n");
  // The same refusal stops a member pick before it starts.
  hooks_.ExpectMsgBox("骨組部材 3は存在しません。", 1);
  d.cmdMemMouse.UserClick();
  EXPECT_TRUE(d.Visible());
  EXPECT_NE(view::MouseMode, view::Mouse::ElementRange);

  d.msgTable[2].SetRows(2999);
  d.CurrentGrid = 2;
  d.cmdAddLine.UserClick();
  EXPECT_EQ(d.msgTable[2].Rows(), 3001);
  hooks_.ExpectMsgBox("表がいっぱいです。この表は3001行までです。これ以上行を追加できません。", platform::vbOK,
                      platform::vbOKOnly);
  d.cmdAddLine.UserClick();
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(d.msgTable[2].Rows(), 3001);
  EXPECT_EQ(d.msgTable[1].Rows(), 5);
}

}  // namespace
}  // namespace zelk::output::test
