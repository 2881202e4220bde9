// The frame member operations: the checks and the stored fields of an add,
// the change and renumbering of a member, the member table re-index after a
// section table change, and the redraw of the selected members.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "edit/ElementEntries.h"
#include "edit/FrmMemberInf.h"
#include "edit/MemberAdd.h"
#include "edit/MemberDialogFixture.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/TextUtil.h"
#include "model/LoadTables.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditWalk.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;
using ::testing::ElementsAre;

// The fixture works on the global model tables and the one hidden member dialog, so a test writes
// entries, calls an operation without arguments and reads the result back from the tables. Record
// fields, node ends and pins are held by table row, starting at 1, while MemberIndexByNumber leads
// from a member number to its row.
class MemberOperationsTest : public ElementDialogFixture {
 protected:
  // The hidden dialog's entries as a caller writes them before MemberAddCheck.
  FrmMemberInf& Typed(const std::string& number, const std::string& i, const std::string& j,
                      const std::string& symbol = "G1") {
    // Only the number, the two end nodes and the symbol are written here. The rigid zone, axis and
    // end condition boxes are not touched, so a test that depends on them has to set them itself.
    FrmMemberInf& f = frmMemberInf();
    f.txtMemberNo.SetText(number);
    f.txtmj.SetText(i);
    f.txtmk.SetText(j);
    f.txtmty.SetText(symbol);
    return f;
  }
};

// Several cases break more than one rule at once, and the message shows which check comes first.
// Number 0 with node 99 reports the zero, and number 13 with node 99 and symbol "<B" reports the
// node. The order is number, end nodes, rigid zone, axis method, symbol.
TEST_F(MemberOperationsTest, RefusalsInTheirOrderStoreNothing) {
  // Member 12 takes row 1, which gives the "in use" cases something to collide with and makes the
  // expected member count 1 instead of 0.
  testsupport::MemberAdd(12, 1, 2, g1);
  struct Case {
    const char* what;
    std::string number, i, j, symbol, rigid, axis;
    std::string message;  // empty: no message
    // An end node that is 0 or empty ends the add without a message and leaves this at 0. A caller
    // therefore can't read 0 as "a member was stored".
    int32_t cancelled;
  };
  // Numbers are compared without their sign, so -12 collides with member 12, yet the message shows
  // the entry as typed. A node of 1e12 is reported as a missing node, not as a number that is too
  // large. The reserved word is matched in any case and reported in capitals.
  const std::vector<Case> cases = {
      {"number 0", "0", "99", "2", "G1", "0", "0", MemberZeroAddMessage, 1},
      {"full-width 0", "０", "1", "2", "G1", "0", "0", MemberZeroAddMessage, 1},
      {"beyond the maps", "100001", "1", "2", "G1", "0", "0", model::NumberRangeMessage, 1},
      {"negative beyond", "-100001", "1", "2", "G1", "0", "0", model::NumberRangeMessage, 1},
      {"in use", "12", "99", "2", "G1", "0", "0", std::string("12") + MemberUsedAddTail, 1},
      {"in use negated", "-12", "1", "2", "G1", "0", "0", std::string("-12") + MemberUsedAddTail, 1},
      {"no end node", "13", "0", "99", "G1", "0", "0", "", 0},
      {"empty end node", "13", "1", "", "G1", "0", "0", "", 0},
      {"missing node", "13", "1", "99", "<B", "0", "0", MissingNodeMessage, 1},
      {"node beyond the maps", "13", "1e12", "2", "G1", "0", "0", MissingNodeMessage, 1},
      {"rigid zone too large", "13", "1", "2", "<B", "1e12", "40000",
       NumberTooLargeMessage("剛域番号", "1e12"), 1},
      {"axis method too large", "13", "1", "2", "<B", "0", "40000", NumberTooLargeMessage("指定方法", "40000"), 1},
      {"reserved symbol", "13", "1", "2", "<B", "0", "0", "<B" + std::string(model::ReservedSymbolMessageTail), 1},
      {"keyword in lower case", "13", "1", "2", "stop", "0", "0",
       "STOP" + std::string(model::ReservedSymbolMessageTail), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmMemberInf& f = Typed(c.number, c.i, c.j, c.symbol);
    f.txtRigid.SetText(c.rigid);
    f.txtK.SetText(c.axis);
    // The message box has to be queued before the call, because MemberAddCheck shows it while it
    // runs. VerifyAllConsumed afterwards proves that it really appeared.
    if (!c.message.empty()) hooks.ExpectMsgBox(c.message, platform::vbOK);
    MemberAddCheck();
    hooks.VerifyAllConsumed();
    EXPECT_EQ(model::OperationCancelled, c.cancelled);
    EXPECT_EQ(ModelHeader.FrameMemberCount, 1);
    // The count stays at the two sections that were there before, so a refused symbol such as "<B"
    // has not been appended to the section table on the way.
    EXPECT_EQ(ModelHeader.SectionCount, 2);
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    // The support function that added member 12 leaves the largest number at 0, so a refused add
    // that had already recorded its number would show up here.
    EXPECT_EQ(model::MaxMemberNumber, 0);
  }
}

TEST_F(MemberOperationsTest, TheEighteenThousandthRowIsRefused) {
  // The count is set straight to the limit of 17999 instead of adding that many members. The
  // entries typed below are valid in themselves, so the full table is the only reason left to
  // refuse them.
  model::ModelHeader.FrameMemberCount = model::CapacityLimit(model::CapacityKind::FrameMember);
  model::ModelArrayRedim(2);
  Typed("5", "1", "2");
  hooks.ExpectMsgBox(model::CapacityMessage(model::CapacityKind::FrameMember), platform::vbOK);
  MemberAddCheck();
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 17999);
}

// Follows one add from typed text to stored record. Full-width digits are narrowed before they are
// read, so "２１" becomes member 21 and "６" becomes node 6.
TEST_F(MemberOperationsTest, AnAddStoresTheNarrowedEntriesAndLinksTheDefaultSection) {
  FrmMemberInf& f = Typed("２１", "６", "2", "");
  f.txtRigid.SetText("3");
  f.txtK.SetText("1");
  // Thirteen full-width digits, one more than the field holds: they are narrowed first and then
  // cut to twelve, which drops the final 3.
  f.txtPH.SetText("１２３４５６７８９０１２３");
  f.txtP2.SetText(" 0.5");
  f.txtDIL.SetText("300");
  // Box k is stored in EndCode[k + 1], and element 0 belongs to no box. The spaces around the pin
  // text are ignored, so EndCode[2] is 1; the spring text with a full-width 3 gives EndCode[5] =
  // 3; a text that is no end condition gives 0 in EndCode[6].
  f.cmbZaitan[1].SetText(" ピン ");
  f.cmbZaitan[4].SetText("バネ３");
  f.cmbZaitan[5].SetText("what");
  MemberAddCheck();
  ASSERT_EQ(model::OperationCancelled, 0);
  ASSERT_EQ(ModelHeader.FrameMemberCount, 1);
  const model::FrameMemberRecord& m = model::FrameMemberTable[1];
  EXPECT_EQ(m.MemberNo, 21);
  EXPECT_EQ(model::MemberIndexByNumber[21], 1);
  EXPECT_EQ(model::MaxMemberNumber, 21);
  EXPECT_EQ(model::MemberNodeI[1], 6);
  EXPECT_EQ(model::MemberNodeJ[1], 2);
  EXPECT_EQ(m.RigidZoneNo, 3);
  EXPECT_EQ(m.AxisMethod, 1);
  EXPECT_EQ(m.AxisP1Text, "123456789012");  // cut to its field
  EXPECT_EQ(m.AxisP2Text, vb::FixedWidth(" 0.5", 12));  // not trimmed
  EXPECT_EQ(m.DrawIText, vb::FixedWidth("300", 12));
  EXPECT_EQ(m.MemberLength, 3.5);  // node 6 (6, 0, 3.5) to node 2 (6, 0, 0)
  EXPECT_THAT(m.EndCode, ElementsAre(0, 0, 1, 0, 0, 3, 0));
  // The empty symbol is the default frame section, made without class: no
  // stiffness, so both ends are hinged.
  EXPECT_EQ(m.SectionName, "9998");
  ASSERT_EQ(ModelHeader.SectionCount, 3);
  EXPECT_EQ(m.SectionRow, 3);
  EXPECT_EQ(Symbol(3), "9998");
  // The kind is kept twice, in the section record and in the SectionKind array by the same row,
  // and both have to be written when a section is appended.
  EXPECT_EQ(model::SectionTable[3].Kind, 8);
  EXPECT_EQ(model::SectionKind[3], 8);
  EXPECT_EQ(model::MemberPinI[1], 1);
  EXPECT_EQ(model::MemberPinJ[1], 1);
  // The selection is replaced by the row of the new member, not by its number 21.
  EXPECT_THAT(testsupport::Entries(model::SelectedElementList), ElementsAre(1));
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // A second default member shares the section; the next number follows the largest.
  NextMemberNoSet();
  EXPECT_EQ(f.txtMemberNo.Text(), "22");
  // A "0" counts as no symbol, just as the empty text did, so it finds the section 9998 made by
  // the first add and the section count stays 3. Using node 3 for both ends is accepted.
  Typed("5", "3", "3", "0");
  MemberAddCheck();
  ASSERT_EQ(ModelHeader.FrameMemberCount, 2);
  EXPECT_EQ(model::FrameMemberTable[2].SectionRow, 3);
  EXPECT_EQ(model::FrameMemberTable[2].MemberLength, 0);  // both ends one node
  EXPECT_EQ(ModelHeader.SectionCount, 3);
  // The suggestion follows the largest number, not the last one added: after member 5 the largest
  // is still 21, so 22 is offered again.
  NextMemberNoSet();
  EXPECT_EQ(f.txtMemberNo.Text(), "22");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(MemberOperationsTest, HingesFollowTheEndCodesAndTheSection) {
  struct Case {
    const char* what;
    std::string symbol, endI, endJ;
    int32_t pinI, pinJ;
  };
  const std::vector<Case> cases = {
      {"rigid with stiffness", "G1", "剛", "剛", 0, 0},
      {"pin at I only", "G1", "ピン", "剛", 1, 0},
      {"pin at J only", "G1", "バネ２", "ピン", 0, 1},
      {"section without stiffness", "C1", "剛", "剛", 1, 1},
      {"symbol cut to seven", "ABCDEFGHIJ", "剛", "剛", 1, 1},
  };
  // Counts up so that no case meets a number already in use. The five cases become members 101 to
  // 105, and the checks after the loop look at 105, the one with the cut symbol.
  int32_t number = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmMemberInf& f = Typed(std::to_string(++number), "1", "2", c.symbol);
    for (int k = 0; k <= 5; ++k) f.cmbZaitan[k].SetText(k < 3 ? c.endI : c.endJ);
    // No section has this symbol, so the add asks before it appends one. The question already
    // names the symbol cut to seven characters, and the section made has no stiffness, hence the
    // two hinges.
    if (c.symbol == "ABCDEFGHIJ") hooks.ExpectMsgBox(NewSectionQuestion("ABCDEFG"), platform::vbOK);
    MemberAddCheck();
    ASSERT_EQ(model::OperationCancelled, 0);
    const auto r = Row(number);
    EXPECT_EQ(model::MemberPinI[r], c.pinI);
    EXPECT_EQ(model::MemberPinJ[r], c.pinJ);
  }
  EXPECT_EQ(Member(105).SectionName, "ABCDEFG");
  EXPECT_EQ(Symbol(Member(105).SectionRow), "ABCDEFG");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

class MemberModifyTest : public MemberOperationsTest {
 protected:
  // One test calls this again for each of its cases, so it must always start from the base set-up.
  // Otherwise members 12 and 13 and their loads would be added on top of the earlier ones.
  void SetUp() override {
    MemberOperationsTest::SetUp();
    testsupport::MemberAdd(12, 1, 2, g1);
    testsupport::MemberAdd(13, 2, 3, g1);
    testsupport::CmqLoadAdd(1, 12);
    // The negative number still refers to member 12. It is there to show that a renumbering finds
    // such a load and keeps its sign.
    testsupport::CmqLoadAdd(2, -12);
    testsupport::CmqLoadAdd(1, 13);
    testsupport::MemberLoadAdd(2, 12);
    testsupport::SpringAdd(12);
    testsupport::StressPointAdd(12);
    // MemberModify takes no argument, and the number box can't identify the member because the
    // tests overwrite it. The selected row 1, which is member 12, is the one they expect to
    // change.
    model::ListAssign(model::SelectedElementList, {1});
    Typed("12", "1", "2", "G1");
  }
};

// Other tables refer to a member by number, so a new number has to reach the fixed-end loads,
// member loads, springs and stress points. A row left at 12 would point to no member.
TEST_F(MemberModifyTest, RenumberingMovesWhatNamesTheMember) {
  FrmMemberInf& f = frmMemberInf();
  f.txtMemberNo.SetText("15");
  f.txtmk.SetText("5");
  // The design symbol is narrowed like the other texts, but its trailing space is kept, as the
  // check for "G2 " shows.
  f.txtTYC0.SetText("Ｇ２ ");
  f.txtBK1.SetText("1");
  MemberModify();
  ASSERT_EQ(model::OperationCancelled, 0);
  EXPECT_EQ(model::FrameMemberTable[1].MemberNo, 15);
  EXPECT_EQ(model::MemberIndexByNumber[15], 1);
  // The old number's entry has to go back to 0, or 12 would still lead to row 1 and count as in
  // use.
  EXPECT_EQ(model::MemberIndexByNumber[12], 0);
  EXPECT_EQ(model::MemberNodeJ[1], 5);
  EXPECT_THAT(testsupport::CmqMembers(), ElementsAre(15, -15, 13));
  EXPECT_THAT(testsupport::MemberLoadMembers(), ElementsAre(15));
  EXPECT_THAT(testsupport::SpringMembers(), ElementsAre(15));
  EXPECT_THAT(testsupport::StressPointMembers(), ElementsAre(15));
  EXPECT_EQ(model::FrameMemberTable[1].DesignSymbolCentre(), "G2 ");
  EXPECT_EQ(model::FrameMemberTable[1].BracingX(), "1");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// The cases share one model without a fresh set-up, which works because a refusal changes nothing
// and puts "12" back in the box. "-13" is refused because the sign is ignored when looking for a
// number in use.
TEST_F(MemberModifyTest, RefusedNumbersPutTheOldOneBack) {
  struct Case {
    const char* what;
    std::string number, message;
  };
  const std::vector<Case> cases = {
      {"zero", "0", MemberZeroModifyMessage},
      {"used by another", "13", MemberUsedModifyMessage},
      {"used negated", "-13", MemberUsedModifyMessage},
      {"beyond the maps", "200000", model::NumberRangeMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmMemberInf& f = frmMemberInf();
    f.txtMemberNo.SetText(c.number);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    MemberModify();
    hooks.VerifyAllConsumed();
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(f.txtMemberNo.Text(), "12");
    EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(12, 13));
    EXPECT_THAT(testsupport::CmqMembers(), ElementsAre(12, -12, 13));
  }
}

// Number 15 alone would be accepted, so only the symbol can stop this change. It must be checked
// before the renumbering starts, or the loads would already carry 15 when the change is refused.
TEST_F(MemberModifyTest, AReservedSymbolIsRefusedBeforeTheNumberChanges) {
  FrmMemberInf& f = frmMemberInf();
  f.txtMemberNo.SetText("15");
  f.txtmty.SetText("stop");
  hooks.ExpectMsgBox("STOP" + std::string(model::ReservedSymbolMessageTail), platform::vbOK);
  MemberModify();
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(12, 13));
  EXPECT_THAT(testsupport::CmqMembers(), ElementsAre(12, -12, 13));
  EXPECT_EQ(vb::Trim(model::FrameMemberTable[1].SectionName), "G1");
}

TEST_F(MemberModifyTest, SectionsOfAModify) {
  struct Case {
    const char* what;
    std::string symbol, stored;
    int32_t sections;
  };
  // A symbol no section has is appended without class; an empty or "0"
  // symbol is the default frame section, as in an add.
  const std::vector<Case> cases = {
      {"new symbol", "B9", "B9", 3}, {"empty", "", "9998", 4}, {"zero", " 0 ", "9998", 4}, {"known", "G1", "G1", 4}};
  // The cases build on each other in one model. B9 raises the section count from 2 to 3, the empty
  // symbol adds 9998 and makes 4, and " 0 " and G1 find existing sections, so the count stays 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmMemberInf().txtmty.SetText(c.symbol);
    if (c.symbol == "B9") hooks.ExpectMsgBox(NewSectionQuestion("B9"), platform::vbOK);
    MemberModify();
    ASSERT_EQ(model::OperationCancelled, 0);
    EXPECT_EQ(model::FrameMemberTable[1].SectionName, c.stored);
    EXPECT_EQ(Symbol(model::FrameMemberTable[1].SectionRow), c.stored);
    EXPECT_EQ(ModelHeader.SectionCount, c.sections);
    // B9 and 9998 were made without stiffness and hinge the end. Going back to G1 has to clear
    // that flag again.
    EXPECT_EQ(model::MemberPinI[1], c.stored == "G1" ? 0 : 1);
  }
}

// With an end node missing, the member is still renumbered, but the node and section entries are
// passed over: J stays node 2, and B9 is neither asked about nor appended. An add with an empty
// end node stores nothing at all.
TEST_F(MemberModifyTest, AnEmptyEndNodeChangesOnlyTheNumber) {
  FrmMemberInf& f = frmMemberInf();
  f.txtMemberNo.SetText("15");
  f.txtmk.SetText("");
  f.txtmty.SetText("B9");
  MemberModify();
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(15, 13));
  EXPECT_EQ(model::MemberNodeJ[1], 2);
  EXPECT_EQ(ModelHeader.SectionCount, 2);
}

// The change runs from entries built in code, without the dialog: what it
// stores, and what it tells the dialog to point at when it refuses.
TEST_F(MemberModifyTest, EntriesBuiltInCodeChangeTheMemberWithoutTheDialog) {
  struct Case {
    const char* what;
    std::function<void(MemberEntries&)> typed;
    // The expected return value. It is also true for row 3, where nothing is stored, so true means
    // "not refused" and not "something changed".
    bool changed;
    // Tells the dialog which entry to point at: the number flag, or the index of the design entry,
    // with -1 when no design entry is at fault.
    MemberChangeRefusal refusal;
  };
  const std::vector<Case> cases = {
      {"renumbered, the J end moved, design texts",
       [](MemberEntries& e) {
         e.number = "15";
         e.nodeJ = "5";
         e.design[2] = "Ｇ２ ";
         e.design[11] = "1";
       },
       true, {}},
      {"a number another member has", [](MemberEntries& e) { e.number = "13"; }, false, {true, -1}},
      {"a design number that is none", [](MemberEntries& e) { e.design[11] = "x"; }, false, {false, 11}},
      {"a row that is no frame member", [](MemberEntries&) {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case really changes the model, so each case starts again from members 12 and 13.
    SetUp();
    MemberEntries e;
    e.number = "12";
    e.nodeI = "1";
    e.nodeJ = "2";
    e.section = "G1";
    c.typed(e);
    // Only rows 1 and 2 hold members, so row 3 lies past the end of the table.
    const int32_t row = std::string(c.what) == "a row that is no frame member" ? 3 : 1;
    MemberChangeRefusal refusal;
    bool changed = false;
    const std::vector<std::string> said =
        testsupport::Said(platform::vbYes, [&] { changed = MemberEntriesChange(row, e, &refusal); });
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(model::OperationCancelled, c.changed ? 0 : 1);
    EXPECT_EQ(refusal.number, c.refusal.number);
    EXPECT_EQ(refusal.design, c.refusal.design);
    EXPECT_EQ(said.size(), c.changed ? 0u : 1u);
    // Only the renumbering case comes here. Refused cases and the row without a member must find
    // the model exactly as it was set up.
    if (c.changed && row == 1) {
      EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(15, 13));
      EXPECT_EQ(model::MemberNodeJ[1], 5);
      EXPECT_THAT(testsupport::CmqMembers(), ElementsAre(15, -15, 13));
      EXPECT_THAT(testsupport::MemberLoadMembers(), ElementsAre(15));
      EXPECT_EQ(model::FrameMemberTable[1].DesignSymbolCentre(), "G2 ");
    } else {
      EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(12, 13));
      EXPECT_EQ(model::MemberNodeJ[1], 2);
      EXPECT_THAT(testsupport::CmqMembers(), ElementsAre(12, -12, 13));
    }
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
  }
}

// The dialog is filled from the record whose number stands in the number box. The other entries
// are first given values that differ from the record, so that a fill, or its absence, can be seen.
TEST_F(MemberOperationsTest, InfoShowFillsFromADisplayedMemberOnly) {
  testsupport::MemberAdd(7, 1, 6, g1);
  model::FrameMemberTable[1].EndCode[2] = 1;
  model::FrameMemberTable[1].RigidZoneNo = 4;
  model::FrameMemberTable[1].AxisP2Text = vb::FixedWidth("45", 12);
  FrmMemberInf& f = Typed("7", "0", "0", "");
  MemberInfoShow();
  EXPECT_EQ(f.txtmj.Text(), "1");
  EXPECT_EQ(f.txtmk.Text(), "6");
  EXPECT_EQ(f.txtmty.Text(), "G1");
  EXPECT_EQ(f.cmbZaitan[1].Text(), "ピン");
  EXPECT_EQ(f.txtRigid.Text(), "4");
  EXPECT_EQ(f.txtP2.Text(), "45");
  EXPECT_EQ(model::FrameMemberTable[1].AxisP2Text, "45");  // trimmed back into the record
  // The ends lie 6 and 3.5 apart along two axes, so the length is the root of 48.25, shown as
  // 6.946.
  EXPECT_EQ(f.lblLength.Caption(), model::FormatRight(std::sqrt(36 + 3.5 * 3.5), "###0.000"));

  // A number nobody carries, or a member outside the display, leaves the entries.
  Typed("8", "0", "0", "X");
  MemberInfoShow();
  EXPECT_EQ(f.txtmty.Text(), "X");
  // Member 7 still exists. Emptying the list of displayed nodes is enough to put it outside the
  // display, so the dialog isn't filled.
  model::ListAssign(model::DisplayedNodeList, {});
  Typed("7", "0", "0", "X");
  MemberInfoShow();
  EXPECT_EQ(f.txtmj.Text(), "0");
}

// The re-index links members to sections by the stored name, not by the old row. Member 1 still
// says B1, which no section has now, so B1 is appended as row 4 without stiffness and both its
// ends become hinges. Member 2 says B2 and finds the renamed row.
TEST_F(ElementDialogFixture, ReindexAfterASectionWasRenamed) {
  const int32_t b1 = testsupport::SectionAdd("B1", 2);
  model::SectionTable[static_cast<std::size_t>(b1)].SectionAuxValue = {0, 1, 1, 1, 1};
  testsupport::MemberAdd(1, 1, 2, b1);
  testsupport::MemberAdd(2, 2, 3, b1);
  testsupport::MemberAdd(-3, 3, 4, g1);
  model::FrameMemberTable[2].SectionName = "B2";
  // An end code of the J half, so member -3 must come out pinned at J only, although its section
  // G1 is stiff.
  model::FrameMemberTable[3].EndCode[5] = 1;
  // The section table stored with B1 renamed B2.
  model::SectionTable[static_cast<std::size_t>(b1)].Symbol = vb::FixedWidth("B2", 7);
  // Clears the lookup entry on purpose, so that the check below proves the re-index fills it
  // again.
  model::MemberIndexByNumber[3] = 0;
  model::MemberTableReindex();
  EXPECT_EQ(ModelHeader.SectionCount, 4);
  EXPECT_EQ(Symbol(4), "B1");
  EXPECT_EQ(model::SectionKind[4], 8);
  EXPECT_EQ(model::FrameMemberTable[1].SectionRow, 4);
  EXPECT_EQ(model::MemberPinI[1], 1);
  EXPECT_EQ(model::MemberPinJ[1], 1);
  EXPECT_EQ(model::FrameMemberTable[2].SectionRow, b1);
  EXPECT_EQ(model::MemberPinI[2], 0);
  EXPECT_EQ(model::FrameMemberTable[3].SectionRow, g1);
  EXPECT_EQ(model::MemberPinI[3], 0);
  EXPECT_EQ(model::MemberPinJ[3], 1);
  EXPECT_EQ(model::MemberIndexByNumber[3], 3);  // by the absolute value
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(ElementDialogFixture, SelectedMembersRedrawSkipsTrussesAndWalls) {
  testsupport::MemberAdd(5, 1, 2, g1);
  testsupport::MemberAdd(6, 5, 6, g1);
  testsupport::TrussAdd(77, 2, 7, g1);
  testsupport::WallAdd(88, {1, 2, 5, 6});
  model::ModelExtentSet();
  testsupport::ViewStart(&canvas);
  // The log is cleared after the selection is set and just before the redraw, so the returned
  // count holds only the lines of that redraw.
  const auto drawn = [&](std::vector<int32_t> selection) {
    model::ListAssign(model::SelectedElementList, selection);
    canvas.ClearLog();
    SelectedMembersRedraw();
    return canvas.Lines().size();
  };
  EXPECT_EQ(drawn({}), 0u);
  EXPECT_EQ(drawn({model::TrussIdBase + 1, model::WallIdBase + 1}), 0u);
  const std::size_t one = drawn({1});
  EXPECT_GT(one, 0u);
  // Ids that aren't frame members are skipped without ending the walk: member 1 stands after a
  // truss and is still drawn, with the same number of lines as alone.
  EXPECT_EQ(drawn({model::TrussIdBase + 1, 1, model::WallIdBase + 1}), one);
  EXPECT_EQ(drawn({1, 2}), 2 * one);
}

}  // namespace
}  // namespace zelk::edit::test
