// The batch change of section symbols, rigid-zone numbers and axis angles:
// from the batch menu through the pick to the dialog, the sections a new
// symbol makes, the pins it gives, the shape-91 slots, and the values refused.
#include <gtest/gtest.h>

#include <functional>

#include "app/EditMenu.h"
#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmSection.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// The model is small but has each kind of element a pick can return: two frame members and a truss
// that share section G1, and a wall. Tests change some of them and check that the others stay as
// they were.
class SectionBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(1);
    for (int n = 1; n <= 4; ++n) testsupport::NodeAdd(n, 4 * n, 0, 0);
    g1 = testsupport::SectionAdd("G1", 2);
    model::SectionTable[At(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
    m1 = testsupport::MemberAdd(11, 1, 2, g1);
    m2 = testsupport::MemberAdd(12, 2, 3, g1);
    t1 = TrussAdd(2, 3, 4, g1);
    w1 = WallAdd(1, {1, 2, 3, 4});
    model::ModelExtentSet();
    ViewStart(&canvas);
    model::ListClear(model::SelectedElementList);
    // Cleared last, so that a test sees the changes made by the dialog and not those of building
    // the model.
    model::ModelModified = 0;
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    // The view's pointer refers to the canvas inside this fixture, which ends with the test, so it
    // must not outlive it.
    view::Canvas = nullptr;
    view::MemberLabelField = 0;
  }
  // The batch menu item, the pick of `ids`, then `user` in the dialog.
  void Change(int item, std::vector<int32_t> ids, std::function<void(FrmSection&)> user) {
    // Plays the whole route: menu item, pick, dialog. Item 0 changes the section symbol, 1 the
    // rigid-zone number and 2 the axis angle. The reset comes first because a dialog left through
    // Command1 has started another pick.
    view::MouseModesReset();
    app::mnuDataModifyMemberItem_Click(item);
    EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
    EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::Section);
    model::ListAssign(model::SelectedElementList, ids);
    // Must be registered before DecideMouseSelect, which opens the dialog and runs `user` inside
    // that call.
    hooks.ExpectModalShow("frmSection", [user](forms::Form& f) { user(static_cast<FrmSection&>(f)); });
    view::DecideMouseSelect();
    EXPECT_TRUE(ModelInvariantsHold());
  }
  // Command4 applies the value and closes the dialog, while Command1 applies it and goes on to the
  // next pick.
  static void Finish(FrmSection& f, const std::string& value) {
    f.txtSection.SetText(value);
    f.Command4.Click();
  }
  const model::FrameMemberRecord& Frame(int32_t row) { return model::FrameMemberTable[At(row)]; }

  draw::RecordingTarget canvas;
  testing::ScriptedHooks hooks;
  // These are table rows, not the numbers shown to the user: m1 is the row of member 11. A frame
  // member's row serves directly as its entry in a selection; trusses and walls need TrussId and
  // WallId.
  int32_t g1 = 0, m1 = 0, m2 = 0, t1 = 0, w1 = 0;
};

// Goes through both ways of applying a value: Command1 makes the section and starts another pick,
// then Command4 uses the same symbol for a second member and ends the dialog.
TEST_F(SectionBatchTest, ANewSymbolMakesOneUnclassifiedSectionThatLaterMembersFind) {
  const int32_t before = ModelHeader.SectionCount;
  Change(0, {m1, model::TrussId(t1), model::WallId(w1)}, [this, before](FrmSection& f) {
    EXPECT_EQ(f.Caption(), "断面タイプをまとめて修正");
    EXPECT_EQ(f.Label1.Caption(), "番の部材の断面タイプを");
    ASSERT_EQ(f.lstMemberNo.ListCount(), 2) << "walls are not listed";
    EXPECT_EQ(f.lstMemberNo.List(0), "11");
    EXPECT_EQ(f.lstMemberNo.List(1), "T 2");
    f.txtSection.SetText(" NEWBEAM9 ");  // 8 characters: stored cut to 7
    // No section has the symbol: the user is told before its empty row is
    // made, and Cancel changes nothing.
    hooks.ExpectMsgBox(NewSectionQuestion("NEWBEAM"), platform::vbCancel, platform::vbOKCancel + platform::vbExclamation);
    f.Command1.Click();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(ModelHeader.SectionCount, before);
    EXPECT_EQ(model::ModelModified, 0);
    // The refusal kept the dialog and its text, so the second click asks the same question again.
    hooks.ExpectMsgBox(NewSectionQuestion("NEWBEAM"), platform::vbOK, platform::vbOKCancel + platform::vbExclamation);
    f.Command1.Click();
    EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange) << "the next members are picked";
  });
  // Two elements take the new symbol, but one row is made and both refer to it.
  ASSERT_EQ(ModelHeader.SectionCount, before + 1);
  const int32_t made = ModelHeader.SectionCount;
  EXPECT_EQ(vb::Trim(model::SectionTable[At(made)].Symbol), "NEWBEAM");
  EXPECT_EQ(model::SectionTable[At(made)].Kind, 8);
  EXPECT_EQ(Frame(m1).SectionRow, made);
  EXPECT_EQ(vb::Trim(Frame(m1).SectionName), "NEWBEAM");
  EXPECT_EQ(model::TrussTable[At(t1)].SectionRow, made);
  EXPECT_EQ(model::MemberPinI[At(m1)], 1) << "a section without stiffness pins both ends";
  EXPECT_EQ(model::MemberPinJ[At(m1)], 1);
  EXPECT_GT(model::ModelModified, 0);

  // The dialog came back with the same value; the next member finds the row.
  ASSERT_TRUE(frmSectionLoaded());
  // The second pick is already under way, so the selection is set directly without going through
  // the menu.
  model::ListAssign(model::SelectedElementList, {m2});
  hooks.ExpectModalShow("frmSection", [](forms::Form& form) {
    auto& f = static_cast<FrmSection&>(form);
    // The box keeps the text as typed, spaces and eighth character included. It is cut to NEWBEAM
    // again when applied and so finds the row made before; no question is expected this time.
    EXPECT_EQ(f.txtSection.Text(), " NEWBEAM9 ");
    f.Command4.Click();
  });
  view::DecideMouseSelect();
  EXPECT_EQ(ModelHeader.SectionCount, made);
  EXPECT_EQ(Frame(m2).SectionRow, made);
  // The member labels are back to normal once the batch change has ended.
  EXPECT_EQ(view::MemberLabelField, 0);
  EXPECT_FALSE(frmSectionLoaded());
  EXPECT_TRUE(ModelInvariantsHold());
}

// A symbol typed in full width is stored narrowed, as the element dialogs
// and the data tables store theirs: the batch change finds the section that
// text finds there, and asks nothing.
TEST_F(SectionBatchTest, AFullWidthSymbolFindsTheSectionTheElementDialogsFind) {
  const int32_t c1 = testsupport::SectionAdd("C1", 1);
  const int32_t before = ModelHeader.SectionCount;
  // No message is expected here: if the full-width text were not narrowed before the search, it
  // would miss C1 and bring up the question about a new section.
  Change(0, {m1, model::TrussId(t1)}, [](FrmSection& f) { Finish(f, " Ｃ１ "); });
  EXPECT_EQ(ModelHeader.SectionCount, before);
  EXPECT_EQ(Frame(m1).SectionRow, c1);
  EXPECT_EQ(vb::Trim(Frame(m1).SectionName), ElementSymbolOf(" Ｃ１ ", "9998"));
  EXPECT_EQ(model::TrussTable[At(t1)].SectionRow, c1);
}

// A truss may be picked and is listed in these modes too, but it has to come through unchanged.
TEST_F(SectionBatchTest, RigidZoneAndAxisModesChangeFrameMembersOnly) {
  Change(1, {m1, model::TrussId(t1)}, [](FrmSection& f) {
    EXPECT_EQ(f.lstMemberNo.List(1), "T 2");
    Finish(f, "2.5");
  });
  EXPECT_EQ(Frame(m1).RigidZoneNo, 2) << "halves go to the even neighbour";
  // Member 12 was not picked and keeps its number.
  EXPECT_EQ(Frame(m2).RigidZoneNo, 0);
  EXPECT_EQ(model::TrussTable[At(t1)].SectionRow, g1);

  Change(2, {m1, m2, model::TrussId(t1)}, [](FrmSection& f) {
    EXPECT_EQ(f.Caption(), "部材軸角度をまとめて修正 ");
    Finish(f, " 30.5 ");
  });
  for (const int32_t row : {m1, m2}) {
    EXPECT_EQ(Frame(row).AxisMethod, 0);
    // The text is stored without the typed spaces and then filled to a width of 12: four
    // characters and eight blanks.
    EXPECT_EQ(Frame(row).AxisP1Text, "30.5        ");
  }
  EXPECT_EQ(Frame(m1).SectionRow, g1);
}

TEST_F(SectionBatchTest, RefusedValuesChangeNothingAndKeepTheDialog) {
  // The reserved word is refused in lower case too, and a comma in either width. The last value
  // has ten digits, too many for a rigid-zone number.
  const struct {
    int item;
    const char* value;
    std::string message;
  } cases[] = {
      {0, "stop", "STOPは予約語で断面記号としては使えません。別の記号に変更してください。"},
      {0, "   ", SectionSymbolEmptyMessage},
      {0, "G,2", CommaMessage},
      {1, "1，2", CommaMessage},
      {2, "30,0", CommaMessage},
      {1, "9999999999", RigidZoneRangeMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Taken anew in each round, as the state that the refused value must leave behind.
    const int32_t sections = ModelHeader.SectionCount;
    const std::string axis = Frame(m1).AxisP1Text;
    model::ModelModified = 0;
    Change(c.item, {m1}, [&](FrmSection& f) {
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      Finish(f, c.value);
      EXPECT_TRUE(f.Visible()) << "the dialog stays for another value";
      // Command2 leaves without applying anything, which is what sets OperationCancelled, checked
      // below.
      f.Command2.Click();
    });
    EXPECT_EQ(ModelHeader.SectionCount, sections);
    EXPECT_EQ(Frame(m1).SectionRow, g1);
    EXPECT_EQ(Frame(m1).RigidZoneNo, 0);
    EXPECT_EQ(Frame(m1).AxisP1Text, axis);
    EXPECT_EQ(model::ModelModified, 0);
    EXPECT_EQ(model::OperationCancelled, 1);
  }
}

// A panel section records its members in slots of DrawDim, so changing a member's section has to
// update three places: the member, the slot it leaves and the slot it takes.
TEST_F(SectionBatchTest, MemberSlotSectionsGiveUpOneSlotAndTheNewOneTakesTheMember) {
  const int32_t slots = testsupport::SectionAdd("S91", 2, model::ShapeCode(model::SectionShape::Panel));
  const int32_t target = testsupport::SectionAdd("T91", 2, model::ShapeCode(model::SectionShape::Panel));
  model::SectionTable[At(slots)].DrawDim[2] = static_cast<float>(m1);
  model::SectionTable[At(slots)].DrawDim[3] = static_cast<float>(m2);
  // The member's side has to name the same section as the slots do, by both symbol and row, before
  // the change begins.
  for (const int32_t row : {m1, m2}) {
    model::FrameMemberTable[At(row)].SectionName = "S91";
    model::FrameMemberTable[At(row)].SectionRow = slots;
  }
  // Member m2 stood in slot 3, which becomes 0, while m1 stays in slot 2 and is not moved up. In
  // T91 the first free slot, 2, takes m2.
  Change(0, {m2}, [](FrmSection& f) { Finish(f, "T91"); });
  EXPECT_EQ(model::SectionTable[At(slots)].DrawDim[2], m1);
  EXPECT_EQ(model::SectionTable[At(slots)].DrawDim[3], 0);
  EXPECT_EQ(model::SectionTable[At(target)].DrawDim[2], m2);
  // Slot 2 of T91 is now in use, so m1 goes to slot 3, and S91 is left with both slots empty.
  Change(0, {m1}, [](FrmSection& f) { Finish(f, "T91"); });
  EXPECT_EQ(model::SectionTable[At(slots)].DrawDim[2], 0);
  EXPECT_EQ(model::SectionTable[At(target)].DrawDim[3], m1);
}

}  // namespace
}  // namespace zelk::edit
