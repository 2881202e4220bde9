// The delete, copy and node-move dialogs as real windows (offscreen): the
// tabbed dialogs show each page's controls on that page only, and every
// dialog is saved as a picture for a person to look at.
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "edit/FrmMemberCopy.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeMove.h"
#include "mainwindow_qt_support.h"
#include "qt/FormWindow.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class CopyMoveDialogsQtTest : public testing::DialogPictureTest {
 protected:
  // Each page of the tab in turn, chosen by the program and by the widget.
  void EachTab(forms::Form& form, forms::SSTab& tab, forms::Control& onPage1, const std::string& stem) {
    Show(form);
    auto* tabs = dynamic_cast<QTabWidget*>(host_->WindowOf(form)->findChild<QTabWidget*>());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 4);
    for (int t = 0; t < 4; ++t) {
      SCOPED_TRACE(t);
      tab.SetTab(t);
      testing::Settle();
      EXPECT_EQ(tabs->currentIndex(), t);
      EXPECT_EQ(tabs->tabText(t).toStdString(), tab.TabCaption(t));
      Save(form, stem + "_tab" + std::to_string(t) + ".png");
    }
    // The control of page 1 lies on page 1's widget.
    auto* window = dynamic_cast<qt::FormWindow*>(host_->WindowOf(form));
    ASSERT_NE(window, nullptr);
    QWidget* w = window->WidgetOf(onPage1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(w));
    EXPECT_FALSE(tabs->widget(0)->isAncestorOf(w));
    tabs->setCurrentIndex(2);  // the user's choice reaches the form
    EXPECT_EQ(tab.Tab(), 2);
    form.Hide();
  }
};

TEST_F(CopyMoveDialogsQtTest, TabbedDialogsShowEachPage) {
  edit::FrmMemberCopy& copy = edit::frmMemberCopy();
  copy.lblNotice.SetCaption(edit::CopyNoticeMembers);
  EachTab(copy, copy.SSTab1, copy.txtnode[0], "frmMemberCopy");
  edit::FrmNodeMoveGroup& move = edit::frmNodeMoveGroup();
  EachTab(move, move.SSTab1, move.txtNewCoordinate, "frmNodeMoveGroup");
}

TEST_F(CopyMoveDialogsQtTest, DeleteAndIntersectionDialogsShowAsWindows) {
  edit::FrmMemberDel& del = edit::frmMemberDel();
  del.lstMemberNo.AddItem("12");
  del.lstMemberNo.AddItem("T 5");
  del.lstMemberNo.AddItem("W 7");
  for (forms::Form* f : std::initializer_list<forms::Form*>{&edit::frmNodeDel(), &del, &edit::frmNodeMovePoint()}) {
    Show(*f);
    Save(*f, f->Name() + ".png");
    f->Hide();
  }
}

}  // namespace
}  // namespace zelk
