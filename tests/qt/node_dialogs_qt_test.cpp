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

class NodeDialogsQtTest : public testing::QtProgramTest {
 protected:
  // Shows the form, saves its picture, hides it again.
  void Picture(forms::Form& form, const char* file) {
    form.Show(forms::vbModeless);
    testing::RunUntil([] { return false; }, 150);
    QWidget* window = host_->WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(window->width(), 200);
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + file));
    form.Hide();
  }
};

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
