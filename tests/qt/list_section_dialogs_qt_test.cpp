// The list-file dialogs, the batch change of sections and the attribute
// copies as real windows (offscreen), each saved as a picture for a person
// to look at.
#include <QWidget>

#include <gtest/gtest.h>

#include "edit/FrmListFiles.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/FrmNodePropertyCopy.h"
#include "edit/FrmSection.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class ListSectionDialogsQtTest : public testing::QtProgramTest {};

TEST_F(ListSectionDialogsQtTest, EachDialogShowsAsAWindow) {
  for (forms::Form* f : std::initializer_list<forms::Form*>{&edit::frmNodeFile(), &edit::frmMemberFile(),
                                                              &edit::frmSection(), &edit::frmNodePropertyCopy(),
                                                              &edit::frmMemberPropertyCopy()}) {
    SCOPED_TRACE(f->Name());
    Picture(*f, f->Name() + ".png");
  }
}

}  // namespace
}  // namespace zelk
