// Frame members, however they come into the model, stored as the member
// dialog's add stores the same entries.
//
// Inventory. What one add sets of a member: its number (typed, or
// MaxMemberNumber + 1), the I and J nodes, the section symbol (a section's,
// blank or "0" for the default 9998, full-width narrowed) and the section
// row it links, the rigid-zone number, the axis method, the three axis
// texts (the angle P1; blank, zero, signed, padded, longer than the field),
// the two drawing texts, the six end conditions (剛, ピン, a spring type) and
// the pin flags they give, the member length, and the thirteen design texts
// (symbols, face lengths, joint positions, bracing; blank, zero, signed).
// The paths that add a member: the dialog's "部材追加" (typed boxes), the
// dialog's modify of an existing member (the add's checks, the same fields),
// "骨組部材分割" (each part after the first: the divided member's section,
// axis and drawing texts, rigid ends, no rigid zone), "グリッド" (the first
// section, every other entry at its default), the copy (the source member's
// record, at the copied nodes). The refusals: a node that does not exist
// (every path that names nodes), a symbol no section has (asked; a cancel
// leaves the model as it was, the division's included), a point of the grid
// the user keeps apart from a node standing there (the grid is taken back
// whole). The member dialog: what the user typed and did not add stays
// exactly as typed through a division and a grid generation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "edit/BulkEditSteps.h"
#include "edit/ElementEntries.h"
#include "edit/FrmMemberInf.h"
#include "edit/MemberAdd.h"
#include "edit/MemberDialogFixture.h"
#include "edit/NodeElementCopy.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "view/draw/ViewState.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Everything an add stores of row r but its number, one field a line, so
// that a difference names its field. The symbol is trimmed: relinking the
// sections pads every member's to its field.
std::string Stored(int32_t r, bool withDesign = true) {
  const model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
  std::ostringstream s;
  s << "I " << model::MemberNodeI[At(r)] << "\nJ " << model::MemberNodeJ[At(r)] << "\nsection [" << vb::Trim(m.SectionName)
    << "] row " << m.SectionRow << "\nrigid " << m.RigidZoneNo << "\naxis " << m.AxisMethod << " [" << m.AxisP1Text
    << "] [" << m.AxisP2Text << "] [" << m.AxisP3Text << "]\ndraw [" << m.DrawIText << "] [" << m.DrawJText << "]\n";
  s << "ends";
  for (int k = 1; k <= 6; ++k) s << ' ' << m.EndCode[At(k)];
  s << "\npins " << model::MemberPinI[At(r)] << ' ' << model::MemberPinJ[At(r)] << "\nlength " << m.MemberLength
    << '\n';
  if (withDesign) {
    for (int k = 1; k <= 5; ++k) s << "design symbol " << k << " [" << m.DesignSymbol[At(k)] << "]\n";
    for (int k = 1; k <= 4; ++k) s << "face " << k << " [" << m.FaceLength[At(k)] << "]\n";
    for (int k = 1; k <= 2; ++k) s << "joint " << k << " [" << m.JointPosition[At(k)] << "]\n";
    for (int k = 1; k <= 2; ++k) s << "bracing " << k << " [" << m.BucklingFactor[At(k)] << "]\n";
  }
  return s.str();
}

// The entries walked: each kind of value in each field a path can give.
std::vector<std::pair<const char*, MemberEntries>> EntryKinds() {
  std::vector<std::pair<const char*, MemberEntries>> kinds;
  MemberEntries e;
  e.section = "G1";
  kinds.emplace_back("a section's symbol, defaults", e);
  e = {};
  kinds.emplace_back("blank symbol: the default section", e);
  e.section = "0";
  kinds.emplace_back("symbol 0: the default section", e);
  e = {};
  e.section = "Ｃ１";
  e.rigidZone = "4";
  e.axisMethod = "1";
  e.axisP1 = "30";
  e.axisP2 = "0";
  e.axisP3 = "-2.5";
  e.drawI = "-0.25";
  e.drawJ = "0";
  kinds.emplace_back("full-width symbol, zero and signed texts", e);
  e = {};
  e.section = "G1";
  e.axisMethod = "-1";
  e.axisP1 = " -45.5";
  e.axisP2 = "１２３４５６７８９０１２３";
  e.endConditions = {"剛", "ピン", "剛", "バネ３", "剛", "ピン"};
  kinds.emplace_back("padded and long texts, pins and a spring", e);
  e = {};
  e.section = "C1";
  e.endConditions = {"ピン", "ピン", "ピン", "剛", "剛", "剛"};
  e.design = {"C1", "", "G9", "0", "C2", "0.3", "-0.2", "0", "", "0.15", "0", "2", "1.5"};
  kinds.emplace_back("design texts: blank, zero, signed", e);
  return kinds;
}

class MemberAddWalk : public ElementDialogFixture {
 protected:
  void SetUp() override {
    ElementDialogFixture::SetUp();
    MemberEndCodeListsSet(5);
  }
  // The dialog opened by the Add menu, `e` typed into its boxes, "部材追加".
  void DialogAdd(const MemberEntries& e, int32_t i, int32_t j) {
    FrmMemberInf& f = frmMemberInf();
    f.AddModeSet();
    f.Show(forms::vbModeless);
    Type(f, e);
    f.txtmj.SetText(std::to_string(i));
    f.txtmk.SetText(std::to_string(j));
    f.Command6.UserClick();
    ASSERT_EQ(model::OperationCancelled, 0);
    f.Command1.UserClick();
  }
  static void Type(FrmMemberInf& f, const MemberEntries& e) {
    f.txtmty.SetText(e.section);
    f.txtRigid.SetText(e.rigidZone);
    f.txtK.SetText(e.axisMethod);
    f.txtPH.SetText(e.axisP1);
    f.txtP2.SetText(e.axisP2);
    f.txtP3.SetText(e.axisP3);
    f.txtDIL.SetText(e.drawI);
    f.txtDJL.SetText(e.drawJ);
    for (int k = 0; k <= 5; ++k) f.cmbZaitan[k].SetText(e.endConditions[At(k)]);
    forms::TextBox* design[] = {&f.txtTYJ0, &f.txtTYJJ, &f.txtTYC0, &f.txtTYKJ, &f.txtTYK0, &f.txtFL1J, &f.txtFL2J,
                                &f.txtFL1K, &f.txtFL2K, &f.txtJDJ,  &f.txtJDK,  &f.txtBK1,  &f.txtBK2};
    for (std::size_t k = 0; k < std::size(design); ++k) design[k]->SetText(e.design[k]);
  }
  // Every text the member dialog holds.
  static std::vector<std::string> DialogTexts() {
    std::vector<std::string> texts;
    for (forms::Control* c : frmMemberInf().Controls()) {
      if (auto* box = dynamic_cast<forms::TextBox*>(c)) texts.push_back(box->Name() + "=" + box->Text());
      if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) texts.push_back(combo->Name() + "=" + combo->Text());
    }
    return texts;
  }
  static int32_t LastRow() { return ModelHeader.FrameMemberCount; }
};

// The dialog's add, the add called alone, the add between two nodes and the
// dialog's modify of another member store the same record for the same
// entries.
TEST_F(MemberAddWalk, TheDialogsAddItsModifyAndTheAddAloneStoreTheSame) {
  testsupport::MemberAdd(50, 9, 10, g1);
  model::MaxMemberNoSet();
  for (const auto& [what, e] : EntryKinds()) {
    SCOPED_TRACE(what);
    DialogAdd(e, 1, 6);
    const std::string typed = Stored(LastRow());

    MemberEntries alone = e;
    alone.number = std::to_string(model::MaxMemberNumber + 1);
    alone.nodeI = "1";
    alone.nodeJ = "6";
    ASSERT_TRUE(MemberEntriesAdd(alone));
    EXPECT_EQ(Stored(LastRow()), typed);

    ASSERT_NE(MemberAddBetween(1, 6, e), 0);
    EXPECT_EQ(Stored(LastRow()), typed);

    FrmMemberInf& f = frmMemberInf();
    model::ListAssign(model::SelectedElementList, {static_cast<int32_t>(Row(50))});
    f.txtMemberNo.SetText("50");
    view::ElementDialogMode = view::ElementStep::None;
    f.Show(forms::vbModeless);
    Type(f, e);
    f.txtmj.SetText("1");
    f.txtmk.SetText("6");
    f.Command1.UserClick();
    ASSERT_EQ(model::OperationCancelled, 0);
    // The modify leaves the length to the next extent pass.
    model::FrameMemberTable[Row(50)].MemberLength = model::FrameMemberTable[At(LastRow())].MemberLength;
    EXPECT_EQ(Stored(static_cast<int32_t>(Row(50))), typed);
  }
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Each part of a division after the first is the member the dialog adds with
// the divided member's section, axis and drawing texts, rigid ends and no
// rigid zone; its design texts come from the divided member's.
TEST_F(MemberAddWalk, DivisionPartsAreTheDialogsAddOfTheDividedMembersEntries) {
  const std::vector<std::pair<int32_t, int32_t>> ends = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}};
  const auto kinds = EntryKinds();
  ASSERT_LE(kinds.size(), ends.size());
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const auto& [what, e] = kinds[k];
    SCOPED_TRACE(what);
    DialogAdd(e, ends[k].first, ends[k].second);
    const int32_t divided = LastRow();
    if (e.rigidZone != "0") hooks.ExpectMsgBox("分割した部材の剛域を削除しました。分割後の部材に入力し直して下さい。", platform::vbOK);
    DivideAsTyped(hooks, divided, {"0.25", "0.5", "0.25"});
    const int32_t middle = LastRow() - 1;
    ASSERT_EQ(model::MemberNodeJ[At(middle)], model::MemberNodeI[At(LastRow())]);
    MemberEntries part = e;
    part.section = TypedSectionSymbol(e.section);
    if (part.section.empty() || part.section == "0") part.section = "9998";
    part.rigidZone = "0";
    for (std::string* text : {&part.axisP1, &part.axisP2, &part.axisP3, &part.drawI, &part.drawJ})
      *text = vb::Trim(NarrowField(*text, 12));
    part.endConditions = MemberEntries::RigidEnds();
    part.design = {};
    ASSERT_NE(MemberAddBetween(model::MemberNodeI[At(middle)], model::MemberNodeJ[At(middle)], part), 0);
    EXPECT_EQ(Stored(middle, false), Stored(LastRow(), false));
  }
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// A generated member is the dialog's add of the first section with every
// other entry at its default.
TEST_F(MemberAddWalk, GridMembersAreTheDialogsAddOfTheFirstSection) {
  GridAsTyped(hooks, {"1", "1", "1"}, {"6", "4", "3"}, {"100", "0", "0"});
  const int32_t generated = LastRow();
  ASSERT_EQ(generated, 12);
  MemberEntries first;
  first.section = Symbol(1);
  for (int32_t r = 1; r <= generated; ++r) {
    ASSERT_NE(MemberAddBetween(model::MemberNodeI[At(r)], model::MemberNodeJ[At(r)], first), 0);
    EXPECT_EQ(Stored(r), Stored(LastRow())) << "member row " << r;
  }
}

// A copied member keeps the record of its source at the copied nodes: what
// the dialog's add stores there for the same entries.
TEST_F(MemberAddWalk, ACopyIsTheDialogsAddOfTheSourcesEntriesAtTheCopiedNodes) {
  double shift = 0;
  for (const auto& [what, e] : EntryKinds()) {
    SCOPED_TRACE(what);
    DialogAdd(e, 1, 6);
    CopyRequest copy;
    copy.rule.tab = CopyTab::Shift;
    copy.rule.shift = {0, shift += 5, 0};
    copy.selection = {LastRow()};
    ElementsCopy(copy);
    const int32_t copied = LastRow();
    const int32_t i = model::MemberNodeI[At(copied)], j = model::MemberNodeJ[At(copied)];
    ASSERT_GT(i, 12);
    ASSERT_EQ(model::NodeY[At(model::NodeIndexByNumber[At(j)])], shift);
    ASSERT_NE(MemberAddBetween(i, j, e), 0);
    EXPECT_EQ(Stored(copied), Stored(LastRow()));
  }
}

// The member dialog is no scratch pad of the commands: entries typed and not
// added stay as typed through a division and a grid generation.
TEST_F(MemberAddWalk, TheMemberDialogsTypedEntriesStayAsTheyWere) {
  testsupport::MemberAdd(1, 1, 2, g1);
  model::MaxMemberNoSet();
  FrmMemberInf& f = frmMemberInf();
  f.AddModeSet();
  Type(f, EntryKinds().back().second);
  f.txtMemberNo.SetText("77");
  f.txtmj.SetText("3");
  f.txtmk.SetText("7");
  const std::vector<std::string> typed = DialogTexts();
  DivideAsTyped(hooks, 1, {"0.5", "0.5"});
  EXPECT_EQ(DialogTexts(), typed);
  GridAsTyped(hooks, {"1", "0", "0"}, {"6", "1", "1"}, {"0", "50", "0"});
  EXPECT_EQ(DialogTexts(), typed);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 3);
}

// A member naming a node the model does not have is refused by the add and
// by the modify alike, and nothing changes.
TEST_F(MemberAddWalk, AMissingNodeIsRefusedByTheAddAndTheModify) {
  testsupport::MemberAdd(3, 1, 2, g1);
  model::MaxMemberNoSet();
  FrmMemberInf& f = frmMemberInf();
  struct Case {
    const char* what;
    const char* i;
    const char* j;
  };
  for (const Case c : {Case{"I missing", "99", "2"}, Case{"J missing", "1", "13"}, Case{"negative", "-1", "2"}}) {
    SCOPED_TRACE(c.what);
    model::ListAssign(model::SelectedElementList, {1});
    f.txtMemberNo.SetText("3");
    view::ElementDialogMode = view::ElementStep::None;
    f.Show(forms::vbModeless);
    const std::string before = Stored(1);
    f.txtmj.SetText(c.i);
    f.txtmk.SetText(c.j);
    f.txtmty.SetText("G1");
    hooks.ExpectMsgBox(MissingNodeMessage, platform::vbOK);
    f.Command1.UserClick();
    hooks.VerifyAllConsumed();
    EXPECT_TRUE(f.Visible()) << "the dialog stays open on a refused change";
    EXPECT_EQ(Stored(1), before);

    MemberEntries e;
    e.number = "8";
    e.nodeI = c.i;
    e.nodeJ = c.j;
    hooks.ExpectMsgBox(MissingNodeMessage, platform::vbOK);
    EXPECT_FALSE(MemberEntriesAdd(e));
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(ModelHeader.FrameMemberCount, 1);
    f.Hide();
  }
}

// A divided member whose symbol no section has: the question of the parts'
// symbol comes before the member is cut; a cancel leaves the model as it
// was, an OK divides it with the section row added once.
TEST_F(MemberAddWalk, APartsSymbolIsAgreedBeforeTheMemberIsCut) {
  testsupport::MemberAdd(1, 1, 2, g1);
  model::FrameMemberTable[1].SectionName = "X9";
  model::FrameMemberTable[1].SectionRow = 0;
  model::MaxMemberNoSet();
  model::ModelModified = 0;
  const int32_t sections = ModelHeader.SectionCount;
  hooks.ExpectMsgBox(NewSectionQuestion("X9"), platform::vbCancel);
  DivideAsTyped(hooks, 1, {"0.5", "0.5"});
  EXPECT_EQ(ModelHeader.FrameMemberCount, 1);
  EXPECT_EQ(model::MemberNodeJ[1], 2);
  EXPECT_EQ(ModelHeader.NodeCount, 12);
  EXPECT_EQ(ModelHeader.SectionCount, sections);
  EXPECT_EQ(model::ModelModified, 0);

  hooks.ExpectMsgBox(NewSectionQuestion("X9"), platform::vbOK);
  DivideAsTyped(hooks, 1, {"0.25", "0.25", "0.5"});
  EXPECT_EQ(ModelHeader.FrameMemberCount, 3);
  EXPECT_EQ(ModelHeader.SectionCount, sections + 1);
  EXPECT_EQ(model::MemberNodeJ[3], 2);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// A grid point that only its kept text brings within reach of a standing
// node is asked about; a no takes back the whole generation (the nodes and
// members already added, the highest numbers), a yes keeps it.
TEST_F(MemberAddWalk, AGridRefusedPartWayIsTakenBackWhole) {
  // 15 digits of the second point pass the field by one: kept, it lies
  // 0.003 from node 13, though the point itself lies 0.006 away.
  testsupport::NodeAdd(13, -123456789012.343, 0, 0);
  model::ModelModified = 0;
  struct Case {
    const char* what;
    int answer;
  };
  for (const Case c : {Case{"no", platform::vbNo}, Case{"yes", platform::vbYes}}) {
    SCOPED_TRACE(c.what);
    hooks.ExpectMsgBox("節点 15 と節点 13\nが同じ位置になります。同じ位置の節点はつながりません。追加しますか？", c.answer);
    GridAsTyped(hooks, {"2", "0", "0"}, {"1", "1", "1"}, {"-123456789013.349", "0", "0"});
    hooks.VerifyAllConsumed();
    if (c.answer == platform::vbNo) {
      EXPECT_EQ(ModelHeader.NodeCount, 13);
      EXPECT_EQ(model::MaxNodeNumber, 13);
      EXPECT_EQ(model::NodeIndexByNumber[14], 0);
      EXPECT_EQ(ModelHeader.FrameMemberCount, 0);
      EXPECT_EQ(model::MaxMemberNumber, 0);
      EXPECT_EQ(model::ModelModified, 0);
    } else {
      EXPECT_EQ(ModelHeader.NodeCount, 16);
      EXPECT_EQ(ModelHeader.FrameMemberCount, 2);
      EXPECT_EQ(vb::Trim(model::NodeXText[At(model::NodeIndexByNumber[15])]), "-123456789012.34");
    }
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
  }
}

// A division refused part way under "分割＆他部材選択" (the user keeps a
// place apart from the node standing there) leaves the canvas drawn from
// the model: the node drawn red before the refusal is gone from it.
TEST_F(MemberAddWalk, ARefusedDivisionIsDrawnAgainFromTheModel) {
  testsupport::MemberAdd(1, 1, 2, g1);
  testsupport::NodeAdd(13, 4, 0.001, 0);
  model::MaxMemberNoSet();
  model::ModelExtentSet();
  testsupport::ViewStart(&canvas);
  canvas.ClearLog();
  hooks.ExpectMsgBox("節点 15 と節点 13\nが同じ位置になります。同じ位置の節点はつながりません。追加しますか？",
                     platform::vbNo);
  DivideAsTyped(hooks, 1, {"0.333333333333", "0.333333333334", "0.333333333333"}, true);
  EXPECT_EQ(ModelHeader.NodeCount, 13);
  // The view last cleared after the refusal, and nothing red drawn since:
  // no new node, no member left highlighted.
  const auto& calls = canvas.Calls();
  std::ptrdiff_t firstRed = -1, lastClear = -1;
  for (std::size_t k = 0; k < calls.size(); ++k) {
    const draw::DrawCall& c = calls[k];
    if (c.kind == draw::CallKind::Clear) lastClear = static_cast<std::ptrdiff_t>(k);
    else if (firstRed < 0 && (c.pen.colour == view::PickRed || c.colour == view::PickRed))
      firstRed = static_cast<std::ptrdiff_t>(k);
  }
  ASSERT_GE(firstRed, 0) << "the first new node was drawn red";
  ASSERT_GT(lastClear, firstRed);
  for (std::size_t k = static_cast<std::size_t>(lastClear); k < calls.size(); ++k)
    EXPECT_FALSE(calls[k].pen.colour == view::PickRed || calls[k].colour == view::PickRed)
        << k << ' ' << calls[k].call << ' ' << calls[k].text;
  view::PickEnd();
}

}  // namespace
}  // namespace zelk::edit::test
