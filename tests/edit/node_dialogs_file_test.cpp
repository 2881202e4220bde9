// A session of the node dialogs, saved and read back: the tables come back the
// same, and the node, support, group and nodal-load rows are the golden ones.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmSupCon.h"
#include "edit/NodeDialogFixture.h"
#include "model/DataFileWriter.h"
#include "platform/text/Cp932.h"
#include "support/FileSections.h"
#include "support/ReaderModel.h"
#include "support/TestFolder.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit::test {
namespace {

std::string WrittenText() {
  std::string text;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, text, &fault)) << fault.keyword << " " << fault.text;
  return text;
}

class NodeDialogsFileTest : public NodeDialogFixture {};

TEST_F(NodeDialogsFileTest, ASessionSavesAndReadsBackTheSameRows) {
  // Three nodes typed in the node dialog, one with a spring and a load.
  FrmNodeInf& f = frmNodeInf();
  f.AddModeSet();
  f.Show(forms::vbModeless);
  f.txtX.SetText("３.25");
  f.txtY.SetText("-1.5E1");
  f.txtZ.SetText("4");
  f.txtTmpNd.SetText("12.5");
  f.Command1.UserClick();
  f.cmbKyokai[2].SetText("弾性バネ");
  f.txtUX[2].SetText("2.5E4");
  f.txtP[2].SetText("-10");
  f.txtP[3].SetText("0.5");
  // The three stand at one place, as the user agrees to.
  const std::string together = "が同じ位置になります。同じ位置の節点はつながりません。追加しますか？";
  hooks.ExpectMsgBox("節点 14 と節点 13\n" + together, platform::vbYes);
  f.Command1.UserClick();
  f.cmbKyokai[2].SetText("自由");
  f.txtUX[2].SetText("0");
  f.txtP[2].SetText("0");
  f.txtP[3].SetText("0");
  f.txtNodeNo.SetText("40");
  hooks.ExpectMsgBox("節点 40 と節点 13\n節点 40 と節点 14\n" + together, platform::vbYes);
  f.Command1.UserClick();
  f.Command2.UserClick();

  // Pins under nodes 1 to 4, a load on 5 and 6 in definition 2.
  model::ListAssign(model::SelectedNodeList, {1, 2, 3, 4});
  frmSupCon().Command2.UserClick();
  frmSupCon().Command6.UserClick();
  loads::CurrentLoadDefinition = 2;
  NodeLoadModify({1, "7.5", {5, 6}});

  // A rigid floor on node 40 over nodes 9 to 12.
  hooks.ExpectInputBox("新しく追加する代表節点番号を\r入力してください", "40");
  hooks.ExpectModalShow("frmEqualDisplacement", [](forms::Form& form) {
    auto& e = static_cast<FrmEqualDisplacement&>(form);
    e.Command1.UserClick();
    e.Command4.UserClick();
  });
  frmEqualDisplacement().Show(forms::vbModal);
  model::ListAssign(model::SelectedNodeList, {12, 10, 11, 9});
  hooks.ExpectModalShow("frmEqualDisplacement", [](forms::Form& form) {
    auto& e = static_cast<FrmEqualDisplacement&>(form);
    e.Command7.UserClick();
    e.Command9.UserClick();
  });
  view::DecideMouseSelect();
  ASSERT_TRUE(testsupport::ModelInvariantsHold());

  const std::string written = WrittenText();
  const std::string rows = testsupport::FileSections(written, {"NODE", "BOUNDARY", "SAME-MOVE", "LOAD-DEFINITION", "F-NODE"});
  EXPECT_EQ(rows, testsupport::GoldenRows(rows, "edit/node_dialogs_rows.txt"));

  testsupport::TestFolder folder("node_dialogs");
  const std::string path = folder.File("session.dat");
  std::ofstream(path, std::ios::binary) << model::DataFileEncode(written);
  model::reader_test::EmptyModel();
  model::reader_test::ReadV75(path);
  EXPECT_EQ(WrittenText(), written);
}

}  // namespace
}  // namespace zelk::edit::test
