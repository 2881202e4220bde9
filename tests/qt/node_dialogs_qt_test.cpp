// The node dialogs as real windows (offscreen): each is laid out from its
// declaration and saved as a picture for a person to look at.
#include <QWidget>

#include <gtest/gtest.h>

#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmSupCon.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class NodeDialogsQtTest : public testing::QtProgramTest {};

TEST_F(NodeDialogsQtTest, EachDialogShowsAsAWindow) {
  edit::FrmNodeInf& node = edit::frmNodeInf();
  node.AddModeSet();
  node.txtX.SetText("6000");
  node.cmbKyokai[2].SetText("浮上り考慮＋圧縮バネ");
  Picture(node, "frmNodeInf.png");
  Picture(edit::frmSupCon(), "frmSupCon.png");
  Picture(edit::frmNodeLoadModify(), "frmNodeLoadModify.png");
  Picture(edit::frmEqualDisplacement(), "frmEqualDisplacement.png");
}

}  // namespace
}  // namespace zelk
