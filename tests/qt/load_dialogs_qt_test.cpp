// The member-load editor and the two load display-option dialogs as real
// windows (offscreen), saved as pictures for a person to look at.
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/MemberLoadExchange.h"
#include "loads/forms/FrmLoadDisplayOptions.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "model/LoadTables.h"
#include "platform/vb/Vb.h"
#include "qt_program_fixture.h"
#include "view/draw/ViewSettings.h"

namespace zelk {
namespace {

class LoadDialogsQtTest : public testing::QtProgramTest {};

TEST_F(LoadDialogsQtTest, TheMemberLoadEditorShowsAMembersLoads) {
  // Beam 7, 6 m: a uniform load and a point load at mid-span, as the core
  // hands them to the editor.
  const std::string saved = loads::MemberLoadExchangeFilePath;
  loads::MemberLoadExchangeFilePath = folder_ + "/ZELK3DIO.mld";
  std::vector<model::MemberLoadRecord> rows(2);
  rows[0].LoadType = 0;
  rows[0].LoadDirection = 9;
  rows[0].UnitLoadValue = -2;
  rows[0].MemberLoadPText[1] = vb::FixedWidth("1.000", 12);
  rows[1].LoadType = 1;
  rows[1].LoadDirection = 9;
  rows[1].UnitLoadValue = -15;
  rows[1].MemberLoadPText[1] = vb::FixedWidth("1.000", 12);
  rows[1].MemberLoadPText[2] = vb::FixedWidth("1.000", 12);
  rows[1].MemberLoadPText[3] = vb::FixedWidth("3.000", 12);
  ASSERT_TRUE(loads::MemberLoadExchangeWrite(loads::MemberLoadExchangeFilePath, 7, 6.0, rows, false));
  loads::FrmMemberLoad1S& f = loads::frmMemberLoad1S();
  Picture(f, "frmMemberLoad1S.png");
  EXPECT_NE(f.lblNo.Caption().find("7"), std::string::npos);
  EXPECT_EQ(f.msgTable.TextMatrix(2, 8), "3.000");
  loads::MemberLoadExchangeFilePath = saved;
}

TEST_F(LoadDialogsQtTest, TheLoadDisplayOptionDialogsShowAsWindows) {
  const view::NodeLoadDisplayRecord node = view::NodeLoadDisplay;
  const view::MemberLoadDisplayRecord member = view::MemberLoadDisplay;
  view::NodeLoadDisplay.NodeLoadShowX = view::NodeLoadDisplay.NodeLoadShowZ = 1;
  view::MemberLoadDisplay.MemberLoadHatchScreen = 1;
  Picture(loads::frmNodeLoad(), "frmNodeLoad.png");
  Picture(loads::frmMemberLoadCondition(), "frmMemberLoadCondition.png");
  view::NodeLoadDisplay = node;
  view::MemberLoadDisplay = member;
}

}  // namespace
}  // namespace zelk
