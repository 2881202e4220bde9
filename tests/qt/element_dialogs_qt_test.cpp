// The frame member, truss and wall dialogs as real windows (offscreen): each
// is laid out from its declaration and saved as a picture for a person to
// look at, the member dialog also enlarged.
#include <QWidget>

#include <gtest/gtest.h>

#include "edit/FrmMemberInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class ElementDialogsQtTest : public testing::QtProgramTest {};

TEST_F(ElementDialogsQtTest, EachDialogShowsAsAWindow) {
  edit::FrmMemberInf& member = edit::frmMemberInf();
  member.AddModeSet();
  member.txtmj.SetText("12");
  member.cmbZaitan[3].SetText("ピン");
  Picture(member, "frmMemberInf.png");
  EXPECT_FALSE(member.fraTY.Visible()) << "put away with the narrow window";
  member.Command3.UserClick();
  EXPECT_TRUE(member.fraTY.Visible());
  member.txtTYC0.SetText("G1A");
  Picture(member, "frmMemberInf_wide.png");
  member.Command3.UserClick();
  member.Command2.UserClick();
  edit::FrmTRUSSInf& truss = edit::frmTRUSSInf();
  truss.AddModeSet();
  Picture(truss, "frmTRUSSInf.png");
  truss.Command2.UserClick();
  edit::FrmWallElementInf& wall = edit::frmWallElementInf();
  wall.AddModeSet();
  wall.optk[2].UserClick();
  Picture(wall, "frmWallElementInf.png");
  wall.Command2.UserClick();
}

}  // namespace
}  // namespace zelk
