// The division, join and grid dialogs as real windows (offscreen): the
// division table's editor opens over the cell it edits and above the table,
// and each dialog is saved as a picture for a person to look at.
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberJoint.h"
#include "mainwindow_qt_support.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "qt/FormWindow.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

using DivideJoinGridQtTest = testing::DialogPictureTest;

TEST_F(DivideJoinGridQtTest, TheDivisionEditorOpensOverItsCell) {
  edit::FrmMemberDivide& f = edit::frmMemberDivide();
  f.txtDivide.SetText("4");
  Show(f);
  auto* window = dynamic_cast<qt::FormWindow*>(host_->WindowOf(f));
  ASSERT_NE(window, nullptr);
  QWidget* grid = window->WidgetOf(f.msgTable);
  QWidget* editor = window->WidgetOf(f.txtEdit);
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isVisible());

  f.msgTable.UserMoveTo(2, 1);
  int key = '0';
  f.msgTable.RaiseKeyPress(key);
  testing::Settle();
  EXPECT_TRUE(editor->isVisible());
  // Inside the table, across the current cell's row, and drawn above the table.
  EXPECT_TRUE(grid->geometry().contains(editor->geometry().center()));
  EXPECT_GT(editor->geometry().top(), grid->geometry().top());
  QWidget* top = window->childAt(editor->geometry().center());
  EXPECT_TRUE(top == editor || editor->isAncestorOf(top));
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    EXPECT_EQ(line->text().toStdString(), "0");
  }
  Save(f, "frmMemberDivide_editing.png");
  f.Hide();
}

TEST_F(DivideJoinGridQtTest, JoinAndGridDialogsShowAsWindows) {
  // Two frame members picked, so that the join dialog shows their numbers.
  model::ModelHeader.FrameMemberCount = 2;
  model::ModelArrayRedim(2);
  model::FrameMemberTable[1].MemberNo = 5;
  model::FrameMemberTable[2].MemberNo = 12;
  model::ListAssign(model::SelectedElementList, {1, 2});
  edit::FrmMemberJoint& join = edit::frmMemberJoint();
  for (forms::Form* f : std::initializer_list<forms::Form*>{&join, &edit::frmGridMakeS()}) {
    Show(*f);
    Save(*f, f->Name() + ".png");
    f->Hide();
  }
  EXPECT_EQ(join.txtmn2.Text(), "12");
  model::ListClear(model::SelectedElementList);
  model::ModelHeader.FrameMemberCount = 0;
}

}  // namespace
}  // namespace zelk
