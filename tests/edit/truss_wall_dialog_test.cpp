// The truss and wall dialogs: typed adds with their refusals, adds by
// clicking nodes in the view and their cancel, the truss reference, the
// property captions of the wall, the modes that only show an element.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "edit/ElementEntries.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "edit/MemberDialogFixture.h"
#include "model/ListAccess.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ModelCapacity.h"
#include "model/ReadStop.h"
#include "platform/MsgBox.h"
#include "view/draw/Projection.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;
using ::testing::ElementsAre;

// Helpers that drive both dialogs the way a user does. The add modes open a form, the click
// helpers place the pointer and call the view's pick routine, and PickEnd closes a pick and plays
// the dialog that comes back. Nodes are given by number throughout and turned into table rows
// here.
class TrussWallTest : public ElementDialogFixture {
 protected:
  // AddModeSet runs before Show, so the form is already in add mode when it appears. The returned
  // reference is the form itself, and the tests go on reading it after a pick or a cancel.
  FrmTRUSSInf& TrussAddMode() {
    FrmTRUSSInf& f = frmTRUSSInf();
    f.AddModeSet();
    f.Show(forms::vbModeless);
    return f;
  }
  FrmWallElementInf& WallAddMode() {
    FrmWallElementInf& f = frmWallElementInf();
    f.AddModeSet();
    f.Show(forms::vbModeless);
    return f;
  }
  // The tables and the projected coordinates are indexed by row, not by node number, so each
  // number goes through NodeIndexByNumber first.
  static std::size_t NodeRow(int32_t n) { return static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(n)]); }
  // Applies the view's own transform to a projected point: subtract the minimum, scale, add the
  // margin. Start and end of the drag get the same point, which makes it a click and not a box.
  // Nothing is picked yet; the caller runs the pick.
  static void ClickAt(double px, double py) {
    view::DragStartX = view::DragEndX = static_cast<float>((px - view::ProjectedMinX) * view::ViewScaleX + view::ViewMarginX);
    view::DragStartY = view::DragEndY = static_cast<float>((py - view::ProjectedMinY) * view::ViewScaleY + view::ViewMarginY);
  }
  // The pointer has to be placed before NodePick, which takes no arguments and works from the
  // view's state.
  static void ClickNode(int32_t n) {
    ClickAt(view::NodeScreenX[NodeRow(n)], view::NodeScreenY[NodeRow(n)]);
    view::NodePick();
  }
  // Clicks halfway between two nodes, so that the element joining them is hit away from its end
  // nodes.
  static void ClickBetween(int32_t a, int32_t b) {
    ClickAt((view::NodeScreenX[NodeRow(a)] + view::NodeScreenX[NodeRow(b)]) / 2,
            (view::NodeScreenY[NodeRow(a)] + view::NodeScreenY[NodeRow(b)]) / 2);
    view::ElementPick();
  }
  // Ends a running pick and plays the action in the dialog that returns. The cast is unchecked, so
  // Dialog must be the class of the form called name.
  template <class Dialog>
  void PickEnd(const char* name, std::function<void(Dialog&)> action) {
    // Registered before DecideMouseSelect, because the modal dialog opens, and the action runs,
    // inside that call.
    hooks.ExpectModalShow(name, [action](forms::Form& form) { action(static_cast<Dialog&>(form)); });
    view::DecideMouseSelect();
  }
  // Follows the truss row to its section row and reads the symbol there, trimmed of padding so
  // that it compares with plain text.
  static std::string TrussSymbol(int32_t row) {
    return vb::Trim(model::SectionTable[static_cast<std::size_t>(model::TrussTable[static_cast<std::size_t>(row)].SectionRow)].Symbol);
  }
};

// Truss 5 is there beforehand to give the "in use" case something to collide with. After each
// refusal the counts must still be 1 truss and 2 sections, so a refused add may not leave a new
// section behind either.
TEST_F(TrussWallTest, TrussAddRefusesWhatTheMemberAddRefuses) {
  testsupport::TrussAdd(5, 1, 2, g1);
  // An empty message stands for a refusal without a message box.
  struct Case {
    const char* what;
    std::string number, i, j, symbol, message;
  };
  // The first row has both number 0 and end node 0 and stays silent, while number 0 with good
  // nodes gives a message: the end nodes are judged first. "-5" collides with truss 5, yet the
  // message quotes it with its sign. "truss" is caught in lower case and reported in upper case.
  const std::vector<Case> cases = {
      {"end node 0 (silent)", "0", "0", "2", "G1", ""},
      {"number 0", "0", "1", "2", "G1", MemberZeroAddMessage},
      {"in use negated", "-5", "1", "2", "G1", std::string("-5") + MemberUsedAddTail},
      {"beyond the maps", "100001", "1", "2", "G1", model::NumberRangeMessage},
      {"missing node", "6", "1", "99", "G1", MissingNodeMessage},
      {"reserved symbol", "6", "1", "2", "truss", "TRUSS" + std::string(model::ReservedSymbolMessageTail)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmTRUSSInf& f = frmTRUSSInf();
    f.txtMemberNo.SetText(c.number);
    f.txtmj.SetText(c.i);
    f.txtmk.SetText(c.j);
    f.txtmty.SetText(c.symbol);
    if (!c.message.empty()) hooks.ExpectMsgBox(c.message, platform::vbOK);
    // The add routine itself, run without the button on a form that is not shown; it takes its
    // input from the entries set above. testsupport::TrussAdd is a different function that writes
    // a truss straight into the model.
    TrussAdd();
    hooks.VerifyAllConsumed();
    // Expected for the silent refusal too, so a caller can tell that nothing was added even when
    // no message appeared.
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(ModelHeader.TrussCount, 1);
    EXPECT_EQ(ModelHeader.SectionCount, 2);
  }
}

// The entries are typed untidily on purpose: full-width "６" must be stored as node 6, " 250 " as
// "250" and "ＴＳ１" as "TS1".
TEST_F(TrussWallTest, TypedTrussesWithTheDefaultSection) {
  FrmTRUSSInf& f = TrussAddMode();
  EXPECT_EQ(f.Caption(), "トラス部材追加");
  EXPECT_EQ(f.txtMemberNo.Text(), "1");
  EXPECT_EQ(f.txtmty.Text(), "9999");
  f.txtmj.SetText("1");
  f.txtmk.SetText("６");
  // Symbol "0" selects the default section: the truss ends up on the section with symbol "9999",
  // checked below.
  f.txtmty.SetText("0");
  f.optnT[1].SetValue(true);
  f.txtDIL.SetText(" 250 ");
  f.txtSDTY.SetText("ＴＳ１");
  // Empties the drawing log, so that the red line looked for below can come only from what follows
  // the click.
  canvas.ClearLog();
  f.Command6.UserClick();
  ASSERT_EQ(ModelHeader.TrussCount, 1);
  const model::TrussRecord& t = model::TrussTable[1];
  EXPECT_EQ(t.TrussNo, 1);
  EXPECT_EQ(t.NodeJ, 6);
  EXPECT_EQ(t.TensionOnly, 1);
  EXPECT_EQ(t.DrawIText, "250");
  EXPECT_EQ(t.TrussDesignSymbol, "TS1");
  EXPECT_EQ(TrussSymbol(1), "9999");
  EXPECT_EQ(model::SectionKind[static_cast<std::size_t>(t.SectionRow)], 8);
  EXPECT_EQ(model::ModelModified, 1);
  // After an add the form is ready for the next truss: the number moves on from 1 to 2 and the end
  // nodes go back to "0".
  EXPECT_EQ(f.txtMemberNo.Text(), "2");
  EXPECT_EQ(f.txtmj.Text(), "0");
  bool red = false;
  for (const auto& c : canvas.Lines()) red = red || c.pen.colour == draw::QBColor(12);
  EXPECT_TRUE(red);

  // "0" in an end node: nothing added, no message, the fields reset all the same.
  f.txtmj.SetText("3");
  // Only txtmj was typed again; the zero is in txtmk, left by the reset after the first add. The
  // number offered stays 2 because no truss was stored.
  f.Command6.UserClick();
  EXPECT_EQ(ModelHeader.TrussCount, 1);
  EXPECT_EQ(f.txtmj.Text(), "0");
  EXPECT_EQ(f.txtMemberNo.Text(), "2");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(TrussWallTest, ClickedTrussesCancelled) {
  FrmTRUSSInf& f = TrussAddMode();
  // One entry of each sort: a node, the section symbol, an option and a button. The pointers are
  // used again after the cancel, so the form must stay the same object throughout.
  const std::array<const forms::Control*, 4> entries{&f.txtmj, &f.txtmty, &f.optnT[1], &f.Command7};
  f.Command4.UserClick();
  EXPECT_EQ(view::PointPickRequester, view::PointPickBy::TrussInfo);
  // While nodes are clicked the entries are out of use.
  for (const forms::Control* c : entries) EXPECT_FALSE(c->Enabled());
  // Two clicks make one truss and the next click starts afresh. Nodes 2 and 3 are therefore
  // clicked twice, and six clicks give three trusses.
  for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}}) {
    ClickNode(a);
    ClickNode(b);
  }
  // The trusses are in the model as soon as their second node is clicked, before the dialog
  // returns.
  EXPECT_THAT(testsupport::TrussNumbers(), ElementsAre(1, 2, 3));
  EXPECT_EQ(model::ModelModified, 1);
  PickEnd<FrmTRUSSInf>("frmTRUSSInf", [](FrmTRUSSInf& f) {
    EXPECT_EQ(f.txtMemberNo.Text(), "4");
    EXPECT_EQ(f.txtmj.Text(), "0");
    f.Command2.UserClick();
  });
  // Command2 takes back all three trusses added by the clicks, not just the last one.
  EXPECT_EQ(ModelHeader.TrussCount, 0);
  EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
  // The cancel gives the entries back under the modify caption.
  for (const forms::Control* c : entries) EXPECT_TRUE(c->Enabled());
  EXPECT_EQ(f.Command1.Caption(), "修正＆終了");
  EXPECT_FALSE(f.Command4.Enabled());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Esc ends a click pick: what the clicks added stays in the model and in
// view (the redraw keeps the displayed range), each element listed once.
TEST_F(TrussWallTest, ElementsClickedBeforeEscStayInView) {
  const struct {
    const char* name;
    std::function<void()> pick;
    // Trusses and walls share one list of displayed elements; each kind has its own base, to which
    // the table row is added.
    int32_t firstId;
    int32_t count;
  } cases[] = {
      {"trusses",
       [this] {
         TrussAddMode().Command4.UserClick();
         for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}) {
           ClickNode(a);
           ClickNode(b);
         }
       },
       model::TrussIdBase + 1, 2},
      {"walls",
       [this] {
         WallAddMode().Command4.UserClick();
         for (int n : {1, 2, 5, 6}) ClickNode(n);
       },
       model::WallIdBase + 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again by hand for each case, since the framework calls it once per test. The walls must
    // start from a fresh model, or the first id and the count would be off.
    SetUp();
    const int32_t shownBefore = model::ListCount(model::DisplayedElementList);
    c.pick();
    view::myEscKey();
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    EXPECT_EQ(model::ModelModified, 1);
    for (int32_t id = c.firstId; id < c.firstId + c.count; ++id) EXPECT_NE(model::ListIndexOf(model::DisplayedElementList, id), 0) << id;
    // Finding each id would not reveal an element listed twice; the total does. Two trusses must
    // lengthen the list by exactly 2.
    EXPECT_EQ(model::ListCount(model::DisplayedElementList), shownBefore + c.count);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
  }
}

// A reference copies the properties of a picked truss into the entries but leaves the new truss
// its own number. The end nodes are reset whether or not anything was taken.
TEST_F(TrussWallTest, TrussReferenceTakesATrussButNotAMember) {
  const int32_t row = testsupport::TrussAdd(30, 5, 6, g1);
  auto& t = model::TrussTable[static_cast<std::size_t>(row)];
  t.SectionName = "G1";
  t.TensionOnly = 1;
  // Stored padded to 12 characters, as the table holds it; the dialog must show plain "100".
  t.DrawIText = vb::FixedWidth("100", 12);
  t.TrussDesignSymbol = "D1";
  t.BucklingX() = "0.7";
  testsupport::MemberAdd(4, 9, 10, c1);
  // The elements were written straight into the model, so the highest number has to be brought up
  // to date before the dialog can offer 30 + 1 = 31.
  model::MaxMemberNoSet();
  testsupport::ViewStart(&canvas);
  FrmTRUSSInf& f = TrussAddMode();
  EXPECT_EQ(f.txtMemberNo.Text(), "31");
  // A value other than "0", so that the reset of the end nodes can be seen when the dialog
  // returns.
  f.txtmj.SetText("2");
  f.Command8.UserClick();
  EXPECT_EQ(view::MemberPickRequester, view::MemberPickBy::TrussInfo);
  ClickBetween(5, 6);
  PickEnd<FrmTRUSSInf>("frmTRUSSInf", [](FrmTRUSSInf& f) {
    EXPECT_EQ(f.txtMemberNo.Text(), "31");
    EXPECT_EQ(f.txtmty.Text(), "G1");
    EXPECT_TRUE(f.optnT[1].Value());
    EXPECT_EQ(f.txtDIL.Text(), "100");
    EXPECT_EQ(f.txtSDTY.Text(), "D1");
    EXPECT_EQ(f.txtBK1.Text(), "0.7");
    EXPECT_EQ(f.txtmj.Text(), "0");
    // A frame member as reference: nothing taken, the end nodes reset all the same.
    f.txtmty.SetText("X");
    f.txtmj.SetText("2");
    // Starts the second reference pick from inside the returned dialog; the click between nodes 9
    // and 10 below belongs to it.
    f.Command8.UserClick();
  });
  ClickBetween(9, 10);
  PickEnd<FrmTRUSSInf>("frmTRUSSInf", [](FrmTRUSSInf& f) {
    EXPECT_EQ(f.txtMemberNo.Text(), "31");
    EXPECT_EQ(f.txtmty.Text(), "X");
    EXPECT_EQ(f.txtmj.Text(), "0");
    f.Command2.UserClick();
  });
  EXPECT_EQ(ModelHeader.TrussCount, 1);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 1);
}

// A number that names an element, a node or a material is typed whole in
// the member, truss and wall dialogs, as the tables and the reader take it:
// rounded, 7.6 would name node 8. Nothing is added.
TEST_F(TrussWallTest, NumbersThatNameAnElementANodeOrAMaterialAreTypedWhole) {
  // One wording for all five fields, quoting the entry as typed.
  const std::string refusal = "「7.6」は整数ではありません。この欄には整数を入力して下さい。";
  struct Case {
    const char* what;
    std::function<void()> play;
  };
  // Each case puts 7.6 into a single field and leaves the others acceptable, so the refusal can
  // come from that field alone.
  const std::vector<Case> cases = {
      {"member number", [] {
         FrmMemberInf& f = frmMemberInf();
         f.AddModeSet();
         f.Show(forms::vbModeless);
         f.txtMemberNo.SetText("7.6");
         f.txtmj.SetText("1");
         f.txtmk.SetText("2");
         f.Command6.UserClick();
       }},
      {"member end node", [] {
         FrmMemberInf& f = frmMemberInf();
         f.AddModeSet();
         f.Show(forms::vbModeless);
         f.txtmj.SetText("1");
         f.txtmk.SetText("7.6");
         f.Command6.UserClick();
       }},
      {"rigid zone", [] {
         FrmMemberInf& f = frmMemberInf();
         f.AddModeSet();
         f.Show(forms::vbModeless);
         f.txtmj.SetText("1");
         f.txtmk.SetText("2");
         f.txtRigid.SetText("7.6");
         f.Command6.UserClick();
       }},
      {"truss end node", [this] {
         FrmTRUSSInf& f = TrussAddMode();
         f.txtmj.SetText("7.6");
         f.txtmk.SetText("2");
         f.Command6.UserClick();
       }},
      {"wall corner", [this] {
         FrmWallElementInf& f = WallAddMode();
         for (int c = 1; c <= 4; ++c) f.txtNo[c].SetText(c == 3 ? "7.6" : std::to_string(c));
         f.Command3.UserClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three kinds are counted whichever dialog is played, so an element added to another table
    // would show as well.
    const auto counts = [] {
      return std::array<int32_t, 3>{ModelHeader.FrameMemberCount, ModelHeader.TrussCount, ModelHeader.WallCount};
    };
    const auto before = counts();
    hooks.ExpectMsgBox(refusal, platform::vbOK);
    c.play();
    hooks.VerifyAllConsumed();
    EXPECT_EQ(counts(), before);
    // Three cases share the member dialog. Discarding the forms keeps a refused 7.6 from reaching
    // the next case, and each case fetches its form anew.
    forms::DiscardAllForms();
  }
}

TEST_F(TrussWallTest, TrussModify) {
  testsupport::TrussAdd(30, 5, 6, g1);
  testsupport::TrussAdd(31, 6, 7, g1);
  FrmTRUSSInf& f = frmTRUSSInf();
  // TrussId takes the table row, not the truss number: row 1 holds truss 30.
  model::ListAssign(model::SelectedElementList, {model::TrussId(1)});
  f.txtMemberNo.SetText("30");
  f.Show(forms::vbModeless);
  EXPECT_EQ(f.txtmj.Text(), "5");
  // Number 31 belongs to the other truss. The refusal keeps the dialog open and puts the truss's
  // own number back.
  f.txtMemberNo.SetText("31");
  hooks.ExpectMsgBox(MemberUsedModifyMessage, platform::vbOK);
  f.Command1.UserClick();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.txtMemberNo.Text(), "30");
  f.txtMemberNo.SetText("35");
  f.txtmty.SetText("N7");
  // N7 names no section yet, so the dialog asks first; with OK the section is created and the
  // change goes through.
  hooks.ExpectMsgBox(NewSectionQuestion("N7"), platform::vbOK);
  f.Command1.UserClick();
  EXPECT_FALSE(f.Visible());
  // A renumbered truss keeps its row: 35 stands where 30 stood, ahead of 31.
  EXPECT_THAT(testsupport::TrussNumbers(), ElementsAre(35, 31));
  EXPECT_EQ(TrussSymbol(1), "N7");
  EXPECT_EQ(model::SectionKind[3], 8);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(TrussWallTest, LockedModes) {
  testsupport::TrussAdd(30, 5, 6, g1);
  testsupport::WallAdd(40, {1, 2, 5, 6});
  // The truss dialog only shows in the eigenvalue, section-design and load
  // generation modes, the wall dialog in the stiffness-ratio, eigenvalue and
  // section-design modes.
  struct Row {
    view::ProgramModeCode mode;
    bool trussEditable, wallEditable;
  };
  const Row rows[] = {{view::ModeMain, true, true},
                      {view::ModeF, true, false},
                      {view::ModeE, false, false},
                      {view::ModeM, false, false},
                      {view::ModeL, false, true}};
  for (const auto& [mode, trussEditable, wallEditable] : rows) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The mode is captured by value, because the function stays installed after this pass of the
    // loop has ended.
    view::ProgramModeOf = [mode] { return mode; };
    FrmTRUSSInf& t = frmTRUSSInf();
    model::ListAssign(model::SelectedElementList, {model::TrussId(1)});
    t.txtMemberNo.SetText("30");
    t.Show(forms::vbModeless);
    EXPECT_EQ(t.Command1.Enabled(), trussEditable);
    EXPECT_EQ(t.Command7.Enabled(), trussEditable);
    // Closing must enable the buttons again even after a locked mode, or the lock would carry over
    // to the next time the form is shown.
    t.Command2.UserClick();
    EXPECT_TRUE(t.Command1.Enabled());
    EXPECT_TRUE(t.Command7.Enabled());
    FrmWallElementInf& w = frmWallElementInf();
    model::ListAssign(model::SelectedElementList, {model::WallId(1)});
    w.txtmNo.SetText("40");
    w.Show(forms::vbModeless);
    EXPECT_EQ(w.Command1.Enabled(), wallEditable);
    w.Command2.UserClick();
    EXPECT_TRUE(w.Command1.Enabled());
  }
}

TEST_F(TrussWallTest, WallMethodCaptions) {
  FrmWallElementInf& f = WallAddMode();
  // Reads the labels anew at each call, so the same check serves after every change of method.
  auto captions = [&] {
    return std::vector<std::string>{f.lblP1.Caption(), f.lblP2.Caption(), f.lblP3.Caption(), f.lblP4.Caption()};
  };
  EXPECT_THAT(captions(), ElementsAre("壁厚", "せん断剛性低下係数", "軸剛性低下係数", "曲げ剛性低下係数"));
  // Typed under method 0 and looked for again at the end: going through methods 2 and 1 and back
  // must not lose it.
  f.txtP1.SetText("0.2");
  f.optk[2].UserClick();
  EXPECT_THAT(captions(), ElementsAre("せん断変形用断面積", "軸変形用断面積", "断面２次モーメント", ""));
  f.optk[1].UserClick();
  EXPECT_EQ(f.lblP1.Caption(), "断面記号");
  f.optk[0].UserClick();
  EXPECT_EQ(f.lblP1.Caption(), "壁厚");
  EXPECT_EQ(f.txtP1.Text(), "0.2");
}

TEST_F(TrussWallTest, TypedWalls) {
  FrmWallElementInf& f = WallAddMode();
  EXPECT_EQ(f.Caption(), "壁エレメント部材追加");
  EXPECT_EQ(f.txtmNo.Text(), "1");
  const std::vector<std::array<std::string, 4>> walls = {{"1", "2", "5", "6"}, {"2", "3", "6", "７"}};
  for (const auto& corners : walls) {
    // The corner boxes count from 1, the array from 0.
    for (int c = 1; c <= 4; ++c) f.txtNo[c].SetText(corners[static_cast<std::size_t>(c - 1)]);
    f.txtMAT.SetText("2");
    f.txtP1.SetText("0.1234567890");
    f.Command3.UserClick();
  }
  EXPECT_THAT(testsupport::WallNumbers(), ElementsAre(1, 2));
  EXPECT_EQ(model::WallTable[2].WallNode[4], 7);
  EXPECT_EQ(model::WallTable[1].MaterialNo, 2);
  EXPECT_EQ(model::WallTable[1].WallPText[1], "0.1234567890");  // 12 characters, kept whole
  EXPECT_EQ(f.txtmNo.Text(), "3");
  EXPECT_EQ(f.txtNo[1].Text(), "0");

  // Refusals of the add: a number in use, a missing corner, a reserved
  // symbol, and a thickness the reader would not read back as typed.
  struct Case {
    const char* what;
    std::string number, corner, method, p1, message;
  };
  // Number 3 and corner 9 are good values, so each row has one fault. The entry p1 is a thickness
  // under method 0 and a section symbol under method 1, which is why WALL is judged as a symbol
  // and W1 as a number. The last thickness has 17 characters against a field of 12.
  const std::vector<Case> cases = {
      {"in use", "2", "9", "0", "0.2", std::string("2") + MemberUsedAddTail},
      {"missing corner", "3", "99", "0", "0.2", MissingNodeMessage},
      {"reserved symbol", "3", "9", "1", "WALL", "WALL" + std::string(model::ReservedSymbolMessageTail)},
      {"thickness in letters", "3", "9", "0", "W1", NotNumberMessage},
      {"thickness past the range", "3", "9", "0", "1e999", "「1e999」" + std::string(model::NumberOutOfRangeTail)},
      {"thickness longer than its field", "3", "9", "0", "0.123456789012345",
       "「0.123456789012345」は長すぎて12文字の欄に入りません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.txtmNo.SetText(c.number);
    // Everything is typed again for each case, as a refusal leaves the entries standing. The
    // corners become 9 to 12, then the first is replaced by the case's own.
    for (int k = 1; k <= 4; ++k) f.txtNo[k].SetText(std::to_string(k + 8));
    f.txtNo[1].SetText(c.corner);
    f.optk[c.method == "1" ? 1 : 0].SetValue(true);
    f.txtP1.SetText(c.p1);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    f.Command3.UserClick();
    hooks.VerifyAllConsumed();
    EXPECT_EQ(ModelHeader.WallCount, 2);
    EXPECT_EQ(f.txtNo[2].Text(), "10") << "the entries stay for a correction";
  }
}

// A wall of material 0 would be refused by the analysis alone: the add
// offers a material the model has, the last wall's while it exists.
TEST_F(TrussWallTest, AddOffersAMaterialTheModelHas) {
  // Raises the material count to the given row but does not lower it, so a case that needs fewer
  // materials sets the count itself.
  auto material = [](int32_t row, int32_t number) {
    model::MaterialTable[static_cast<std::size_t>(row)].MaterialNo = number;
    ModelHeader.MaterialCount = std::max(ModelHeader.MaterialCount, row);
  };
  struct Case {
    const char* what;
    std::function<void()> model;
    std::string offered;
  } cases[] = {
      {"no material", [] { ModelHeader.MaterialCount = 0; }, "0"},
      {"the first material", [&] { material(1, 3), material(2, 5); }, "3"},
      {"the last wall's material", [&] {
         material(1, 3), material(2, 5);
         testsupport::WallAdd(1, {1, 2, 5, 6});
         model::WallTable[1].MaterialNo = 5;
       }, "5"},
      {"the first, the last wall's being gone", [&] {
         material(1, 3);
         // Material 5 must not be in the model here: with a count of 1, whatever row 2 holds is
         // out of use. The last wall still names 5, so the offer falls back to the first material,
         // 3.
         ModelHeader.MaterialCount = 1;
         testsupport::WallAdd(1, {1, 2, 5, 6});
         model::WallTable[1].MaterialNo = 5;
       }, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::EditModelStart(2);
    c.model();
    // The offer is made while the add mode is being set, so the model has to be prepared before
    // this call.
    EXPECT_EQ(WallAddMode().txtMAT.Text(), c.offered);
    frmWallElementInf().Hide();
  }
}

TEST_F(TrussWallTest, FourClickedWallsCancelled) {
  FrmWallElementInf& f = WallAddMode();
  f.Command4.UserClick();
  EXPECT_EQ(view::MouseMode, view::Mouse::CornerPick);
  // Four clicks make a wall, and the corners are stored in the order clicked: the third click of
  // the last wall, node 9, becomes its corner 3.
  const std::vector<std::array<int, 4>> walls = {{1, 2, 5, 6}, {2, 3, 6, 7}, {3, 4, 7, 8}, {5, 6, 9, 10}};
  for (const auto& w : walls)
    for (int n : w) ClickNode(n);
  EXPECT_THAT(testsupport::WallNumbers(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(model::WallTable[4].WallNode[3], 9);
  EXPECT_EQ(model::ModelModified, 1);
  PickEnd<FrmWallElementInf>("frmWallElementInf", [](FrmWallElementInf& f) {
    EXPECT_EQ(f.txtmNo.Text(), "5");
    EXPECT_EQ(f.txtNo[1].Text(), "0");
    f.Command2.UserClick();
  });
  // The cancel removes all four walls, although each was stored as soon as it was complete.
  EXPECT_EQ(ModelHeader.WallCount, 0);
  EXPECT_TRUE(f.txtmNo.Enabled());
  EXPECT_FALSE(f.Command3.Enabled());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(TrussWallTest, WallModify) {
  testsupport::WallAdd(40, {1, 2, 5, 6});
  testsupport::WallAdd(41, {2, 3, 6, 7});
  // Method 2 uses three values, so the dialog must come up with that option set, the fourth
  // caption blank and the third value shown without its padding.
  model::WallTable[1].WallMethod = 2;
  model::WallTable[1].WallPText[3] = vb::FixedWidth("0.5", 12);
  FrmWallElementInf& f = frmWallElementInf();
  model::ListAssign(model::SelectedElementList, {model::WallId(1)});
  f.txtmNo.SetText("40");
  f.Show(forms::vbModeless);
  EXPECT_TRUE(f.optk[2].Value());
  EXPECT_EQ(f.lblP4.Caption(), "");
  EXPECT_EQ(f.txtP3.Text(), "0.5");
  // Zero is refused with the wording for a change, not that of the add, and the wall's own number
  // 40 comes back.
  f.txtmNo.SetText("0");
  hooks.ExpectMsgBox(MemberZeroModifyMessage, platform::vbOK);
  f.Command1.UserClick();
  EXPECT_EQ(f.txtmNo.Text(), "40");
  // Full-width digits are accepted here as well and stored as 45; the wall keeps its row ahead of
  // 41.
  f.txtmNo.SetText("４５");
  f.txtNo[4].SetText("8");
  f.Command1.UserClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_THAT(testsupport::WallNumbers(), ElementsAre(45, 41));
  EXPECT_EQ(model::WallTable[1].WallNode[4], 8);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

}  // namespace
}  // namespace zelk::edit::test
