// Node and member list files: the bytes written for a selection, the
// extension put right, the overwrite question, a path that cannot be written,
// the member dialog's mouse pick from the File menu and a member file read
// back by the view's member-file range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FileMenu.h"
#include "edit/EditHooks.h"
#include "edit/FrmListFiles.h"
#include "model/ElementId.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;

// Binary mode keeps each "\r\n" as it stands on disk, so the comparisons see the line ends as
// well. A file that cannot be opened reads as an empty string and shows up as a mismatch with the
// expected text.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListFileTest : public ::testing::Test {
 protected:
  // Forms, selection lists, remembered paths and comments and the pick state are globals that
  // outlive a test. All are put back here, so no test sees a file name or a half-finished pick
  // left by the one before it.
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(1);
    // The numbers are neither in order nor equal to their rows, so a row written in place of a
    // number would show. 100000 has six digits and fills the field of a list line completely.
    for (int n : {5, 12, 100000, 3}) NodeAdd(n, n % 7, 0, n % 5);
    MemberAdd(3, 5, 12);
    frame7 = MemberAdd(7, 12, 100000);  // row 2: the file names the number, not the row
    TrussAdd(2, 5, 3);
    // Wall 4 goes in ahead of wall 1, so that the place of wall 1 in the table and its number
    // differ too.
    WallAdd(4, {5, 12, 100000, 3});
    wall1 = WallAdd(1, {5, 12, 100000, 3});
    model::ModelExtentSet();
    ViewStart(&canvas);
    model::ListClear(model::SelectedNodeList);
    model::ListClear(model::SelectedElementList);
    NodeListFilePath.clear();
    NodeListComment.clear();
    view::MemberListFilePath.clear();
    view::MemberListComment.clear();
    view::PickRequesterMark(view::MemberRangeBy::None);
    view::MouseModesReset();
  }
  // A message box or modal dialog that was expected but never came fails the test here, even if
  // its other checks passed.
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    // The canvas is a member of the fixture and is destroyed with it, so the global pointer must
    // be dropped first.
    view::Canvas = nullptr;
    // A test may install a lambda that holds references to its own locals; left in place, it would
    // be called after they are gone.
    EditWindow.ListFileChoose = saved;
  }
  // One element of each kind, given as the ids the selection list holds. In a member file they
  // become "1,     7", "2,     2" and "3,     1": the kind, then the element's number in six
  // columns.
  std::vector<int32_t> FrameTrussWall() { return {frame7, model::TrussId(1), model::WallId(wall1)}; }

  TestFolder folder{"listfiles"};
  draw::RecordingTarget canvas;
  testing::ScriptedHooks hooks;
  // Taken while the fixture is constructed, before a test body can replace the hook, so TearDown
  // has the original to put back.
  decltype(EditWindow.ListFileChoose) saved = EditWindow.ListFileChoose;
  int32_t frame7 = 0, wall1 = 0;
};

TEST_F(ListFileTest, FilesHoldTheTrimmedCommentTheCountAndOneFieldPerItem) {
  EXPECT_EQ(NodeListFileText("  floor 2 ", {5, 12, 100000}),
            "floor 2\r\n     3\r\n     5\r\n    12\r\n100000\r\n");
  EXPECT_EQ(MemberListFileText("", FrameTrussWall()), "\r\n     3\r\n1,     7\r\n2,     2\r\n3,     1\r\n");
  // An empty selection still gives a complete file: the comment line, then a count of 0.
  EXPECT_EQ(NodeListFileText("none", {}), "none\r\n     0\r\n");
  EXPECT_EQ(MemberListFileText("", {}), "\r\n     0\r\n");
  // A Japanese comment is written in the data files' code page.
  EXPECT_EQ(NodeListFileText("２階", {1}), "\x82\x51\x8a\x4b\r\n     1\r\n     1\r\n");
}

TEST_F(ListFileTest, ExtensionIsPutRightOnTheFileNameOnly) {
  // A wrong extension is replaced, a missing one added, and a right one kept in whatever case it
  // was typed. A dot in a folder name does not count, after either kind of slash, and a trailing
  // dot is not doubled.
  const struct {
    const char* typed;
    const char* path;
    bool changed;
  } cases[] = {
      {"plan.txt", "plan.nod", true},
      {"plan", "plan.nod", true},
      {"PLAN.NOD", "PLAN.NOD", false},
      {"my.dir/plan", "my.dir/plan.nod", true},
      {"my.dir\\plan", "my.dir\\plan.nod", true},
      {"plan.", "plan.nod", true},
      {"", ".nod", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string path = c.typed;
    EXPECT_EQ(ListFileExtensionFix(path, "nod"), c.changed);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(ListFileTest, NodeDialogWritesTheSelectionAfterTheExtensionMessageAndRemembersIt) {
  model::ListAssign(model::SelectedNodeList, {5, 12, 100000});
  FrmNodeFile& f = frmNodeFile();
  f.txtNodeFile.SetText(folder.File("plan.txt"));
  f.txtComment.SetText("  floor 2 ");
  // Only this one box is expected: plan.nod does not exist yet, so the overwrite question does not
  // come up.
  hooks.ExpectMsgBox("節点ファイルの拡張子は nod になります。", platform::vbOK);
  f.Command1.Click();
  EXPECT_FALSE(frmNodeFileLoaded());
  EXPECT_FALSE(std::filesystem::exists(folder.File("plan.txt")));
  EXPECT_EQ(FileBytes(folder.File("plan.nod")), "floor 2\r\n     3\r\n     5\r\n    12\r\n100000\r\n");
  EXPECT_EQ(NodeListFilePath, folder.File("plan.nod"));
  // The comment is remembered as typed, blanks included, while the file holds it trimmed.
  EXPECT_EQ(NodeListComment, "  floor 2 ");
  EXPECT_TRUE(ModelInvariantsHold());

  // The next opening proposes the same file and comment.
  FrmNodeFile& again = frmNodeFile();
  // The first dialog was unloaded by its write, so the form is fetched anew. The boxes are read
  // after Show.
  again.Show();
  EXPECT_EQ(again.txtNodeFile.Text(), folder.File("plan.nod"));
  EXPECT_EQ(again.txtComment.Text(), "  floor 2 ");
}

TEST_F(ListFileTest, AnExistingFileIsReplacedOnlyAfterYes) {
  const std::string path = folder.File("plan.mem");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "old\r\n     0\r\n"));
  model::ListAssign(model::SelectedElementList, FrameTrussWall());
  // No has to come first: it leaves the old file and the open dialog for the second pass, which
  // then answers Yes. The selection is set once and serves both passes.
  for (const int answer : {platform::vbNo, platform::vbYes}) {
    SCOPED_TRACE(answer);
    FrmMemberFile& f = frmMemberFile();
    f.txtMemberFile.SetText(path);
    f.txtComment.SetText("beams");
    hooks.ExpectMsgBox(path + "ファイルは既に存在します。\r上書きしますか?", answer, platform::vbYesNo);
    f.Command1.Click();
    EXPECT_EQ(frmMemberFileLoaded(), answer == platform::vbNo) << "No keeps the dialog";
    EXPECT_EQ(FileBytes(path), answer == platform::vbNo ? "old\r\n     0\r\n"
                                                         : "beams\r\n     3\r\n1,     7\r\n2,     2\r\n3,     1\r\n");
    EXPECT_EQ(view::MemberListFilePath, answer == platform::vbNo ? "" : path);
  }
}

TEST_F(ListFileTest, APathThatCannotBeWrittenIsNamedAndTheDialogStaysOpen) {
  model::ListAssign(model::SelectedNodeList, {5});
  const std::string path = folder.File("no such folder/plan.nod");
  FrmNodeFile& f = frmNodeFile();
  f.Show();
  f.txtNodeFile.SetText(path);
  // The path already ends in nod, so the write fault is the only message.
  hooks.ExpectMsgBox(ListFileWriteFaultText(path), platform::vbOK);
  f.Command1.Click();
  // The box above is compared with the output of this same function, so the path in its text needs
  // a check of its own.
  EXPECT_NE(ListFileWriteFaultText(path).find(path), std::string::npos);
  EXPECT_TRUE(frmNodeFileLoaded());
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(NodeListFilePath, "");
  EXPECT_FALSE(std::filesystem::exists(folder.File("no such folder")));
}

TEST_F(ListFileTest, ChoosingAFileProposesItsCommentUpToTheFirstComma) {
  const std::string path = folder.File("old.nod");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "ground, east\r\n     1\r\n     5\r\n"));
  std::vector<std::string> asked;
  std::optional<std::string> answer = path;
  // The lambda reads answer by reference, so changing the variable changes what the next click
  // gets.
  EditWindow.ListFileChoose = [&](const std::string& ext) {
    asked.push_back(ext);
    return answer;
  };
  FrmNodeFile& f = frmNodeFile();
  f.txtComment.SetText("kept");
  f.cmdFileInput.Click();
  EXPECT_EQ(f.txtNodeFile.Text(), path);
  EXPECT_EQ(f.txtComment.Text(), "ground");

  // A cancelled dialog and a chosen file that does not exist leave the boxes.
  f.txtComment.SetText("kept");
  // An empty optional stands for a cancelled file dialog.
  answer.reset();
  f.cmdFileInput.Click();
  EXPECT_EQ(model::OperationCancelled, 1);
  answer = folder.File("new.nod");
  f.cmdFileInput.Click();
  // The path of a file still to be created is taken into its box; only the comment stays, as there
  // is no file to read one from.
  EXPECT_EQ(f.txtNodeFile.Text(), folder.File("new.nod"));
  EXPECT_EQ(f.txtComment.Text(), "kept");
  EXPECT_EQ(asked, (std::vector<std::string>{"nod", "nod", "nod"}));
}

TEST_F(ListFileTest, FileMenuWritesTheMembersPickedWithTheMouseAndTheViewReadsThemBack) {
  const std::string path = folder.File("beams.mem");
  model::ModelModified = 0;
  // The handler runs inside the menu call below, so it must be queued first. Command4 leaves the
  // dialog for the mouse pick, which the mode and requester checked after the call confirm.
  hooks.ExpectModalShow("frmMemberFile", [&](forms::Form& form) {
    auto& f = static_cast<FrmMemberFile&>(form);
    EXPECT_EQ(f.Caption(), "部材ファイル作成");
    EXPECT_FALSE(f.Command5.Enabled());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_TRUE(f.Command4.Enabled());
    f.txtMemberFile.SetText(path);
    f.txtComment.SetText("three kinds");
    f.Command4.Click();
  });
  app::mnuFileItem_Click(6);
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::MemberFile);

  // The pick ends: the dialog comes back with its boxes as they were.
  model::ListAssign(model::SelectedElementList, FrameTrussWall());
  // Deciding the selection opens the dialog again, so this second showing is queued before
  // DecideMouseSelect.
  hooks.ExpectModalShow("frmMemberFile", [&](forms::Form& form) {
    auto& f = static_cast<FrmMemberFile&>(form);
    EXPECT_EQ(f.txtMemberFile.Text(), path);
    EXPECT_EQ(f.txtComment.Text(), "three kinds");
    f.Command1.Click();
  });
  view::DecideMouseSelect();
  EXPECT_EQ(FileBytes(path), "three kinds\r\n     3\r\n1,     7\r\n2,     2\r\n3,     1\r\n");
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0) << "the pick is cleared";
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(model::ModelModified, 0) << "a list file does not change the model";
  EXPECT_TRUE(ModelInvariantsHold());

  // The zoom by member file chooses it with "ＯＫ" and shows those members.
  view::MemberListFilePath.clear();
  hooks.ExpectModalShow("frmMemberFile", [&](forms::Form& form) {
    auto& f = static_cast<FrmMemberFile&>(form);
    // Choosing a file for the zoom turns the buttons round: Command5 works, while writing and
    // picking are off.
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_FALSE(f.Command4.Enabled());
    f.txtMemberFile.SetText(path);
    f.Command5.Click();
  });
  view::mnuZoomItem_Click(11);
  EXPECT_EQ(view::MemberListFilePath, path);
  EXPECT_EQ(view::DisplayRangeMode, view::RangeMemberFile);
  // The numbers in the file are turned back into ids: "1,     7" finds the frame member in row 2.
  EXPECT_EQ(Entries(model::DisplayedElementList), FrameTrussWall());
}

TEST_F(ListFileTest, WritingForTheOutputSelectionHandsBackItsPickAndCancelWritesNothing) {
  model::ListAssign(model::SelectedElementList, {frame7});
  // With this requester the write ends in PickReturn and not in Idle, as it does for a pick begun
  // from the File menu.
  view::PickRequesterMark(view::MemberRangeBy::ResultDiagrams);
  FrmMemberFile& f = frmMemberFile();
  f.txtMemberFile.SetText(folder.File("out.mem"));
  f.Command1.Click();
  EXPECT_EQ(view::MouseMode, view::Mouse::PickReturn);
  // No comment was typed, so the first line is empty but still written.
  EXPECT_EQ(FileBytes(folder.File("out.mem")), "\r\n     1\r\n1,     7\r\n");

  view::PickRequesterMark(view::MemberRangeBy::MemberFile);
  model::ListAssign(model::SelectedElementList, {frame7});
  FrmMemberFile& g = frmMemberFile();
  g.txtMemberFile.SetText(folder.File("never.mem"));
  g.Command2.Click();
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::None);
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.File("never.mem")));
  // The path remembered is still that of the earlier write; cancelling does not replace it with
  // the name left in the box.
  EXPECT_EQ(view::MemberListFilePath, folder.File("out.mem"));
}

}  // namespace
}  // namespace zelk::edit
