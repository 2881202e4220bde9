// The load-definition menu and its two dialogs: adding, deleting and renaming
// definitions (the deletion takes exactly its loads and keeps the analysis
// cases naming the same definitions), choosing the current one, and the entry
// other subsystems choose through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "analysis/ResultTables.h"
#include "app/LoadDefinitionMenu.h"
#include "app/MainMenuState.h"
#include "engine/AnalysisModel.h"
#include "loads/LoadDefinitions.h"
#include "loads/forms/FrmLoadCase.h"
#include "loads/forms/FrmLoadCaseSelect.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {
namespace {

using namespace zelk::model;
using testsupport::ModelInvariantsHold;

// The tables and menu arrays are indexed from 1 by int32_t numbers, so the tests convert here
// rather than cast at each use.
std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }
// Names are held padded to 36 characters, so an expected name has to be padded the same way before
// it can equal a stored one. The width counts characters, not bytes: a full-width character takes
// one place.
std::string Name(const std::string& s) { return vb::FixedWidth(s, 36); }

// Fixture that gives each test its own program folder, no open forms, model view and a counting
// window hook. The model tables, the current definition and the view settings are globals, so
// SetUp puts the view side into a known state and each test builds its model through Definitions
// or FourDefinitionModel.
class LoadDefinitionMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown removes whole.
    folder_ = std::filesystem::temp_directory_path() / ("zelk-loaddef-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The old program folder has to be read before it is replaced, since TearDown puts it back for
    // tests outside this fixture.
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.string() + "/");
    platform::WriteFileAtomic((folder_ / "zelkwin.ini").string(), "[Data File]\r\n3DDataFileName=\r\n");
    forms::DiscardAllForms();
    savedWindow_ = view::ViewWindow;
    view::ViewWindow = {};
    // With the other window hooks left empty, this one serves as the redraw counter: a test reads
    // redraws_ to tell whether an action redrew the view.
    view::ViewWindow.AngleLabelShow = [this](const std::string&) { ++redraws_; };
    view::ViewMode = view::ViewModeModel;
    view::ViewItem = view::ItemModel;
    view::MouseModesReset();
    view::RenderPerMemberActive = 0;
    // All display items start at their defaults, so a test that needs a redraw on choosing
    // switches a load display on itself.
    view::DisplayItems = view::DisplayItemsRecord{};
    OperationCancelled = 0;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    view::ViewWindow = savedWindow_;
    DataFilePath.clear();
    platform::SetProgramFolder(savedFolder_);
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // n definitions "D1".."Dn", the menus as after a read, definition `current` current.
  static void Definitions(int32_t n, int32_t current = 1) {
    testsupport::EditModelStart(n);
    for (int32_t i = 1; i <= n; ++i) LoadDefinitionTable[At(i)].LoadDefinitionName = Name("D" + std::to_string(i));
    ReadMenusRebuild();
    // The current definition is written before LoadDefinitionMenusFollow because that call brings
    // the tick and the label into line with it; in the other order they would show the earlier
    // choice. A `current` of 0 means that none is chosen.
    loads::CurrentLoadDefinition = current;
    LoadDefinitionMenusFollow();
  }

  // Four definitions with loads of every kind interleaved over the tables,
  // and two analysis cases.
  static void FourDefinitionModel() {
    Definitions(4);
    const int32_t g = testsupport::SectionAdd("G1", 1);
    // The two comparisons give the corners of a 1000 square in order: node 1 (0,0), 2 (1000,0), 3
    // (1000,1000), 4 (0,1000).
    for (int32_t n = 1; n <= 4; ++n) testsupport::NodeAdd(n, 1000.0 * (n == 2 || n == 3), 1000.0 * (n >= 3), 0);
    // m % 4 + 1 closes the ring: members run 1-2, 2-3, 3-4, and for m = 4 back to node 1.
    for (int32_t m = 1; m <= 4; ++m) testsupport::MemberAdd(m, m, m % 4 + 1, g);
    // The arguments are the definition, then the node or member. The definitions run 1, 2, 3, 2, 4
    // down the rows, so the rows of definition 2 are not adjacent and a delete has to close two
    // separate gaps.
    testsupport::NodeLoadAdd(1, 1);
    testsupport::NodeLoadAdd(2, 2);
    testsupport::NodeLoadAdd(3, 3);
    testsupport::NodeLoadAdd(2, 4);
    testsupport::NodeLoadAdd(4, 1);
    testsupport::CmqLoadAdd(2, 1);
    testsupport::CmqLoadAdd(3, 2);
    testsupport::MemberLoadAdd(1, 1);
    testsupport::MemberLoadAdd(2, 2);
    testsupport::MemberLoadAdd(4, 3);
    // Here the second argument is the plane load's own number, deliberately different from its
    // row: number 5 sits in row 1 and number 7 in row 2. That lets the tests tell the number index
    // from the row.
    testsupport::PlaneLoadAdd(2, 5, {1, 2, 3, 4});
    testsupport::PlaneLoadAdd(3, 7, {1, 2, 3, 0});
    AnalysisCaseTable[1] = {};
    AnalysisCaseTable[2] = {};
    ModelHeader.AnalysisCaseCount = 2;
    auto& c1 = AnalysisCaseTable[1];
    c1.CaseNo = 1;
    c1.CaseName = Name("C1");
    // Slot 0 is unused; the definitions stand from slot 1 and a 0 ends them. Each factor text
    // belongs to the definition in the same slot, so the two must move together when a slot is
    // closed up.
    c1.CaseLoadDef = {0, 1, 2, 3};
    c1.CaseFactorText[1] = vb::FixedWidth("1.1", 12);
    c1.CaseFactorText[2] = vb::FixedWidth("2.2", 12);
    c1.CaseFactorText[3] = vb::FixedWidth("3.3", 12);
    auto& c2 = AnalysisCaseTable[2];
    c2.CaseNo = 2;
    c2.CaseName = Name("C2");
    // Case 2 names definition 4 alone, so deleting 4 empties it, while deleting a lower one only
    // renumbers its entry.
    c2.CaseLoadDef = {0, 4};
    c2.CaseFactorText[1] = vb::FixedWidth("4.4", 12);
  }

  // Saved, read back and saved again: the two files are equal.
  void ExpectSaveReadSaveEqual() {
    const std::string first = (folder_ / "first.dat").string(), second = (folder_ / "second.dat").string();
    DataFilePath = first;
    // Starting from -1 means that a save which never sets the result cannot pass for the 0 of
    // success.
    int32_t result = -1;
    DataFileSave(result);
    ASSERT_EQ(result, 0);
    InputFileRead();
    // The path must still be the first file after the read; this is checked before it is pointed
    // at the second file. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(DataFilePath, first);
    DataFilePath = second;
    DataFileSave(result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Bytes(first), Bytes(second));
  }
  static std::string Bytes(const std::string& path) {
    // Binary mode compares the bytes as written, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
  std::string savedFolder_;
  view::ViewWindowLink savedWindow_;
  int redraws_ = 0;
};

// Script for a dialog that is simply confirmed. The reference cast throws std::bad_cast if some
// other form was shown, so a wrong dialog cannot pass unnoticed.
void ClickOk(forms::Form& form) { dynamic_cast<loads::FrmLoadCase&>(form).Command1.UserClick(); }

// ---------------------------------------------------------------- the menu

TEST_F(LoadDefinitionMenuTest, AddOffersTheNextDefinitionUpTo99) {
  testing::ScriptedHooks hooks;
  // 98 leaves room for exactly one more, so the first click must reach the limit and the second
  // must meet it.
  Definitions(98);
  // The callback plays the user while the modal form is up, so the captions are checked as shown,
  // before the click that closes it.
  hooks.ExpectModalShow("frmLoadCase", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCase&>(form);
    EXPECT_EQ(f.Label1.Caption(), "荷重定義 99 を追加");
    EXPECT_EQ(f.Label1.ForeColor(), 0x0000FFu);
    EXPECT_EQ(f.txtFileComment.Text(), "荷重定義99");
    EXPECT_TRUE(f.txtFileComment.Enabled());
    EXPECT_EQ(f.Label4.Caption(), "追加");
    f.Command1.UserClick();
  });
  // The index of this menu selects the action: 0 adds, 1 deletes, 2 edits the comment.
  mnuLoadCaseEdit_Click(0);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 99);
  EXPECT_EQ(loads::CurrentLoadDefinition, 99);
  EXPECT_EQ(LoadDefinitionTable[99].LoadDefinitionName, Name("荷重定義99"));
  // With 99 nothing at all happens (no dialog).
  mnuLoadCaseEdit_Click(0);
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 99);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(LoadDefinitionMenuTest, DeleteAndEditNeedACurrentDefinitionAndShowTheWholeName) {
  testing::ScriptedHooks hooks;
  // Definitions exist but none is current, so delete and edit have nothing to act on. No dialog is
  // scripted for the two clicks that follow.
  Definitions(3, 0);
  mnuLoadCaseEdit_Click(1);
  mnuLoadCaseEdit_Click(2);
  hooks.VerifyAllConsumed();

  // 3 full-width characters, 30 x and 3 letters fill the 36 places exactly. A dialog that cut the
  // text, or counted bytes, would lose the \"end\".
  const std::string full = "ＡＢＣ" + std::string(30, 'x') + "end";  // 36 characters
  LoadDefinitionTable[2].LoadDefinitionName = Name(full);
  loads::CurrentLoadDefinition = 2;
  struct Case {
    int index;
    const char* heading;
    const char* word;
    bool enabled;
  };
  // The same form serves both actions; only the delete locks the text box, as the name is there
  // just to show what will go.
  for (const Case& c : {Case{1, "荷重定義 2 を削除", "削除", false}, Case{2, "荷重定義 2 のコメントを編集", "編集", true}}) {
    SCOPED_TRACE(c.word);
    hooks.ExpectModalShow("frmLoadCase", [&](forms::Form& form) {
      auto& f = dynamic_cast<loads::FrmLoadCase&>(form);
      EXPECT_EQ(f.Label1.Caption(), c.heading);
      EXPECT_EQ(f.txtFileComment.Text(), Name(full));
      EXPECT_EQ(f.txtFileComment.Enabled(), c.enabled);
      EXPECT_EQ(f.Label4.Caption(), c.word);
      // Command2 is Cancel on this form, so the first pass leaves definition 2 in place for the
      // second.
      f.Command2.UserClick();
    });
    mnuLoadCaseEdit_Click(c.index);
    hooks.VerifyAllConsumed();
  }
}

TEST_F(LoadDefinitionMenuTest, EditStoresTheCommentAndRedrawsCancelDoesNot) {
  testing::ScriptedHooks hooks;
  Definitions(2, 2);
  hooks.ExpectModalShow("frmLoadCase", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCase&>(form);
    f.txtFileComment.SetText("風荷重");
    f.Command2.UserClick();
  });
  mnuLoadCaseEdit_Click(2);
  // Cancel is reported through the global OperationCancelled; the typed text is dropped and the
  // view is not redrawn.
  EXPECT_EQ(OperationCancelled, 1);
  EXPECT_EQ(redraws_, 0);
  EXPECT_EQ(LoadDefinitionTable[2].LoadDefinitionName, Name("D2"));

  hooks.ExpectModalShow("frmLoadCase", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCase&>(form);
    f.txtFileComment.SetText("風荷重");
    f.Command1.UserClick();
  });
  mnuLoadCaseEdit_Click(2);
  EXPECT_EQ(OperationCancelled, 0);
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(LoadDefinitionTable[2].LoadDefinitionName, Name("風荷重"));
  // The menu caption carries the padded name, so an edit has to rewrite the menu item as well as
  // the table, and the tick must survive that.
  EXPECT_EQ(LoadDefinitionMenuCaption[2], "荷重定義 2 : " + Name("風荷重"));
  EXPECT_TRUE(LoadDefinitionMenuChecked[2]);
}

// ---------------------------------------------------------------- deleting

TEST_F(LoadDefinitionMenuTest, DeletingTheSecondOfFourTakesExactlyItsLoads) {
  testing::ScriptedHooks hooks;
  FourDefinitionModel();
  loads::CurrentLoadDefinition = 2;
  LoadDefinitionMenusFollow();
  // Checking the invariants before the delete shows that a later failure comes from the delete and
  // not from the hand-built model.
  ASSERT_TRUE(ModelInvariantsHold());
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  // Two steps must be confirmed: the form first, then this question. It has two blanks before the
  // number, where the captions have one.
  hooks.ExpectMsgBox("荷重定義  2 の荷重データを削除します。", platform::vbOK, platform::vbOKCancel);
  mnuLoadCaseEdit_Click(1);
  hooks.VerifyAllConsumed();

  const ModelHeaderRecord& h = ModelHeader;
  EXPECT_EQ(h.LoadDefinitionCount, 3);
  EXPECT_EQ(LoadDefinitionTable[2].LoadDefinitionName, Name("D3"));
  EXPECT_EQ(LoadDefinitionTable[3].LoadDefinitionName, Name("D4"));
  // The name left over in row 4 after the shift must be blanked, or D4 would stand in the table
  // twice.
  EXPECT_EQ(LoadDefinitionTable[4].LoadDefinitionName, Name(""));
  EXPECT_EQ(LoadDefinitionTable[4].NodeLoadCount, 0);
  // Rows in their old order, old 2's gone, 3 and 4 lowered.
  auto defs = [](const auto& table, int32_t n) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t r = 1; r <= n; ++r) out.emplace_back(table[At(r)].LoadDef, r);
    return out;
  };
  EXPECT_EQ(testsupport::NodeLoadNodes(), (std::vector<int32_t>{1, 3, 1}));
  // The pairs are (definition, row). The definitions 1, 2, 3, 2, 4 lose both 2s, leaving 1, 3, 4,
  // and everything above 2 drops by one to give 1, 2, 3.
  EXPECT_EQ(defs(NodeLoadTable, h.NodeLoadTotal), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 3}}));
  // Rows past the new total are cleared, not just left beyond the count.
  EXPECT_EQ(NodeLoadTable[4].LoadDef, 0);
  EXPECT_EQ(NodeLoadTable[4].LoadNode, 0);
  EXPECT_EQ(testsupport::CmqMembers(), (std::vector<int32_t>{2}));
  EXPECT_EQ(CmqLoadTable[1].LoadDef, 2);
  EXPECT_EQ(CmqLoadTable[2].LoadDef, 0);
  EXPECT_EQ(testsupport::MemberLoadMembers(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(MemberLoadTable[2].LoadDef, 3);
  EXPECT_EQ(testsupport::PlaneLoadNumbers(), (std::vector<int32_t>{7}));
  EXPECT_EQ(PlaneLoadTable[1].LoadDef, 2);
  // Plane load 7 keeps its number but moves from row 2 to row 1, so the index must follow it, and
  // the entry of the deleted number 5 must go back to 0.
  EXPECT_EQ(PlaneLoadIndexByNumber[7], 1);
  EXPECT_EQ(PlaneLoadIndexByNumber[5], 0);
  EXPECT_EQ(h.NodeLoadTotal, 3);
  EXPECT_EQ(h.CmqLoadTotal, 1);
  EXPECT_EQ(h.MemberLoadTotal, 2);
  EXPECT_EQ(h.PlaneLoadCount, 1);
  // Menu and label.
  EXPECT_EQ(LoadDefinitionMenuCaption[2], "荷重定義 2 : " + Name("D3"));
  EXPECT_EQ(LoadDefinitionMenuCaption[3], "荷重定義 3 : " + Name("D4"));
  EXPECT_FALSE(LoadDefinitionMenuVisible[4]);
  // When the current definition is deleted, the choice falls back to definition 1 rather than to
  // the one that moved into its place.
  EXPECT_TRUE(LoadDefinitionMenuChecked[1]);
  EXPECT_FALSE(LoadDefinitionMenuChecked[2]);
  EXPECT_EQ(loads::CurrentLoadDefinition, 1);
  EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義 1");
  // The cases: 1, 2, 3 became 1, 2 with old 1's and 3's factors; 4 became 3.
  const auto& c1 = AnalysisCaseTable[1];
  EXPECT_EQ(c1.CaseLoadDef[1], 1);
  EXPECT_EQ(c1.CaseLoadDef[2], 2);
  EXPECT_EQ(c1.CaseLoadDef[3], 0);
  EXPECT_EQ(vb::Trim(c1.CaseFactorText[1]), "1.1");
  // Old definition 3 moved from slot 3 to slot 2 and was renumbered 2, and its factor 3.3 came
  // with it. A delete that shifted only the numbers would leave 2.2 here.
  EXPECT_EQ(vb::Trim(c1.CaseFactorText[2]), "3.3");
  EXPECT_EQ(vb::Trim(c1.CaseFactorText[3]), "");
  EXPECT_EQ(AnalysisCaseTable[2].CaseLoadDef[1], 3);
  EXPECT_TRUE(ModelInvariantsHold());
  ExpectSaveReadSaveEqual();
}

// Case 2 takes definition 4 alone: deleting it leaves the case without any
// load, which the delete says at once and the analysis says in its notes.
// Deleting a definition another case still has beside others says nothing more.
TEST_F(LoadDefinitionMenuTest, DeletingTheLastDefinitionOfACaseSaysTheCaseIsAnalysedWithoutLoad) {
  // 4 is the only definition of case 2; 2 is one of three in case 1, so that case keeps others.
  // The model is rebuilt on each pass because the delete changes it.
  for (const int32_t deleted : {4, 2}) {
    SCOPED_TRACE(deleted);
    testing::ScriptedHooks hooks;
    FourDefinitionModel();
    loads::CurrentLoadDefinition = deleted;
    LoadDefinitionMenusFollow();
    hooks.ExpectModalShow("frmLoadCase", ClickOk);
    hooks.ExpectMsgBox("荷重定義  " + std::to_string(deleted) + " の荷重データを削除します。", platform::vbOK,
                       platform::vbOKCancel);
    if (deleted == 4)
      hooks.ExpectMsgBox("解析ケース 2 には荷重定義がなくなりました。荷重 0 として解析されます。", platform::vbOK);
    mnuLoadCaseEdit_Click(1);
    hooks.VerifyAllConsumed();
    // After deleting 4 the slot is 0; after deleting 2 it holds 3, the old 4 renumbered. Both
    // sides are booleans, so one line covers both passes.
    EXPECT_EQ(AnalysisCaseTable[2].CaseLoadDef[1] == 0, deleted == 4);
    engine::AnalysisModel m;
    std::vector<std::string> errors;
    engine::AnalysisModelBuild(m, errors);
    const std::string note = "解析ケース 2 には荷重定義がないため、荷重 0 として解析します。";
    EXPECT_EQ(std::find(m.notes.begin(), m.notes.end(), note) != m.notes.end(), deleted == 4);
  }
}

TEST_F(LoadDefinitionMenuTest, CancelAtTheQuestionChangesNoLoad) {
  testing::ScriptedHooks hooks;
  FourDefinitionModel();
  loads::CurrentLoadDefinition = 2;
  // The tables are taken before the click, so the rows can be compared with what they held then.
  const auto nodes = NodeLoadTable;
  const auto planes = PlaneLoadTable;
  const auto cases = AnalysisCaseTable;
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  hooks.ExpectMsgBox("荷重定義  2 の荷重データを削除します。", platform::vbCancel, platform::vbOKCancel);
  mnuLoadCaseEdit_Click(1);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 4);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 5);
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 2);
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(NodeLoadTable[At(r)].LoadDef, nodes[At(r)].LoadDef);
  for (int32_t r = 1; r <= 2; ++r) EXPECT_EQ(PlaneLoadTable[At(r)].PlaneLoadNo, planes[At(r)].PlaneLoadNo);
  EXPECT_EQ(AnalysisCaseTable[1].CaseLoadDef, cases[1].CaseLoadDef);
  EXPECT_EQ(loads::CurrentLoadDefinition, 2);
  EXPECT_TRUE(ModelInvariantsHold());
}

// The menu has items for definitions 1 to 20 only, so removing number 25 changes no caption. The
// loads, names and current choice still have to follow the delete.
TEST_F(LoadDefinitionMenuTest, DeletingTheTwentyFifthOfThirtyLeavesTheItemsAsTheyWere) {
  testing::ScriptedHooks hooks;
  Definitions(30, 25);
  testsupport::NodeAdd(1, 0, 0, 0);
  testsupport::NodeLoadAdd(25, 1);
  testsupport::NodeLoadAdd(30, 1);
  const auto captions = LoadDefinitionMenuCaption;
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  hooks.ExpectMsgBox("荷重定義  25 の荷重データを削除します。", platform::vbOK, platform::vbOKCancel);
  mnuLoadCaseEdit_Click(1);
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 29);
  EXPECT_EQ(LoadDefinitionMenuCaption, captions);
  EXPECT_TRUE(LoadDefinitionMenuVisible[20]);
  EXPECT_TRUE(LoadDefinitionMenuChecked[1]);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 1);
  // The load of definition 25 is gone, and the one of definition 30 moves up to row 1 and is
  // renumbered 29.
  EXPECT_EQ(NodeLoadTable[1].LoadDef, 29);
  EXPECT_EQ(LoadDefinitionTable[29].LoadDefinitionName, Name("D30"));
  EXPECT_TRUE(ModelInvariantsHold());
  ExpectSaveReadSaveEqual();
}

TEST_F(LoadDefinitionMenuTest, DeletingTheOnlyDefinitionDropsEveryLoadAndHidesTheChooser) {
  testing::ScriptedHooks hooks;
  FourDefinitionModel();
  // One definition holding loads of every kind.
  auto allToFirst = [](auto& table) {
    // A LoadDef of 0 marks an unused row; giving it definition 1 would turn empty rows into loads.
    for (auto& r : table)
      if (r.LoadDef != 0) r.LoadDef = 1;
  };
  allToFirst(NodeLoadTable);
  allToFirst(CmqLoadTable);
  allToFirst(MemberLoadTable);
  allToFirst(PlaneLoadTable);
  auto& d1 = LoadDefinitionTable[1];
  // The counts per definition must agree with the rows just reassigned: 5 node, 2 CMQ, 3 member
  // and 2 plane loads, all those FourDefinitionModel adds.
  d1.NodeLoadCount = 5;
  d1.CmqLoadCount = 2;
  d1.MemberLoadCount = 3;
  d1.PlaneLoadCountOfDef = 2;
  for (int32_t i = 2; i <= 4; ++i) LoadDefinitionTable[At(i)] = {};
  ModelHeader.LoadDefinitionCount = 1;
  // The cases still name definitions 2 to 4, which no longer exist, so they are dropped from the
  // model.
  ModelHeader.AnalysisCaseCount = 0;
  loads::CurrentLoadDefinition = 1;
  LoadDefinitionMenusFollow();
  ASSERT_TRUE(ModelInvariantsHold());
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  hooks.ExpectMsgBox("荷重定義  1 の荷重データを削除します。", platform::vbOK, platform::vbOKCancel);
  mnuLoadCaseEdit_Click(1);
  // A reference, so it also shows the count after the definition added at the end of the test.
  const ModelHeaderRecord& h = ModelHeader;
  EXPECT_EQ(h.LoadDefinitionCount, 0);
  EXPECT_EQ(h.NodeLoadTotal + h.CmqLoadTotal + h.MemberLoadTotal + h.PlaneLoadCount, 0);
  EXPECT_EQ(NodeLoadTable[1].LoadNode, 0);
  EXPECT_EQ(PlaneLoadIndexByNumber[5], 0);
  EXPECT_EQ(PlaneLoadIndexByNumber[7], 0);
  EXPECT_EQ(loads::CurrentLoadDefinition, 0);
  // Item 0 is the chooser; with no definition left there is nothing to choose, so it is hidden
  // along with item 1.
  EXPECT_FALSE(LoadDefinitionMenuVisible[0]);
  EXPECT_FALSE(LoadDefinitionMenuVisible[1]);
  EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義 0");
  EXPECT_TRUE(ModelInvariantsHold());

  // Delete and edit now do nothing; adding shows the chooser item again.
  mnuLoadCaseEdit_Click(1);
  mnuLoadCaseEdit_Click(2);
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  mnuLoadCaseEdit_Click(0);
  EXPECT_EQ(h.LoadDefinitionCount, 1);
  EXPECT_TRUE(LoadDefinitionMenuVisible[0]);
  EXPECT_TRUE(LoadDefinitionMenuChecked[1]);
}

// ---------------------------------------------------------------- adding

TEST_F(LoadDefinitionMenuTest, TheReadersFirstDefinitionCannotBeCancelledItsCloseBoxIsOk) {
  testing::ScriptedHooks hooks;
  // With no definition at all the model needs a first one, so Cancel is disabled and closing the
  // window must still add it, under the default name.
  Definitions(0, 0);
  hooks.ExpectModalShow("frmLoadCase", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCase&>(form);
    EXPECT_EQ(f.Label1.Caption(), "荷重定義 1 を追加します。");
    EXPECT_FALSE(f.Command2.Enabled());
    f.UserClose();
  });
  loads::LoadDefinitionFirstAdd();
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);
  EXPECT_EQ(LoadDefinitionTable[1].LoadDefinitionName, Name("荷重定義1"));
  EXPECT_EQ(loads::CurrentLoadDefinition, 1);
  EXPECT_TRUE(LoadDefinitionMenuVisible[0]);
  EXPECT_TRUE(LoadDefinitionMenuChecked[1]);
}

TEST_F(LoadDefinitionMenuTest, AddingTheFourthAndTheTwentyFirst) {
  testing::ScriptedHooks hooks;
  Definitions(3, 2);
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  mnuLoadCaseEdit_Click(0);
  // 荷重定義4 is 5 characters, so 31 blanks fill the name to 36.
  EXPECT_EQ(LoadDefinitionMenuCaption[4], "荷重定義 4 : 荷重定義4" + std::string(31, ' '));
  EXPECT_TRUE(LoadDefinitionMenuVisible[4]);
  EXPECT_TRUE(LoadDefinitionMenuChecked[4]);
  EXPECT_FALSE(LoadDefinitionMenuChecked[2]);
  EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義 4");
  EXPECT_TRUE(ModelInvariantsHold());
  ExpectSaveReadSaveEqual();

  // The second half starts again with all 20 menu items in use. Definition 21 has no item, so it
  // becomes current with nothing ticked and only the label shows it.
  Definitions(20, 20);
  hooks.ExpectModalShow("frmLoadCase", ClickOk);
  mnuLoadCaseEdit_Click(0);
  EXPECT_EQ(loads::CurrentLoadDefinition, 21);
  for (int i = 0; i <= LoadDefinitionMenuItems; ++i) EXPECT_FALSE(LoadDefinitionMenuChecked[At(i)]) << i;
  EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義 21");
  EXPECT_TRUE(ModelInvariantsHold());
}

// ---------------------------------------------------------------- choosing

TEST_F(LoadDefinitionMenuTest, BigMenuChoosesDefinitionsOneToTwenty) {
  struct Case {
    int32_t id;
    int32_t current;
  };
  // The ids 811 to 830 stand for definitions 1 to 20, that is id - 810: 815 gives 5. 810 and 831
  // lie just outside and must leave 3 current, although definition 21 exists.
  for (const Case& c : {Case{815, 5}, Case{811, 1}, Case{830, 20}, Case{810, 3}, Case{831, 3}}) {
    SCOPED_TRACE(c.id);
    Definitions(25, 3);
    BigMenu(c.id);
    EXPECT_EQ(loads::CurrentLoadDefinition, c.current);
    EXPECT_TRUE(LoadDefinitionMenuChecked[At(c.current)]);
    // vb::Str puts a blank before a positive number, which is the blank seen in the label.
    EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義" + vb::Str(static_cast<long>(c.current)));
  }
  // A definition that does not exist is never chosen.
  Definitions(3, 3);
  // 815 asks for definition 5, but only 3 exist.
  BigMenu(815);
  EXPECT_EQ(loads::CurrentLoadDefinition, 3);
}

TEST_F(LoadDefinitionMenuTest, ChoosingRedrawsOnlyWhenLoadsAreShown) {
  Definitions(3, 1);
  mnuLoadCaseItem_Click(2);
  EXPECT_EQ(redraws_, 0);
  EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義 2");
  // Showing one kind of load is enough to make the view depend on the current definition; before
  // this, the choice changed the label without a redraw.
  view::DisplayItems.ShowPlaneLoads = 1;
  mnuLoadCaseItem_Click(3);
  EXPECT_EQ(redraws_, 1);
  // Nothing while a member-file zoom runs.
  view::WindowToolBegin(view::Mouse::PlaneWindow);
  mnuLoadCaseItem_Click(1);
  // The click on item 1 was ignored, so definition 3 from the click before it is still current.
  EXPECT_EQ(loads::CurrentLoadDefinition, 3);
  view::MouseModesReset();
}

TEST_F(LoadDefinitionMenuTest, ChooserPicksAnyDefinitionAndCancelKeepsTheMark) {
  testing::ScriptedHooks hooks;
  Definitions(25, 2);
  hooks.ExpectModalShow("frmLoadCaseSelect", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCaseSelect&>(form);
    EXPECT_EQ(f.Caption(), "荷重定義指示");
    ASSERT_EQ(f.cmbLoadCase.ListCount(), 25);
    // The list opens on its first entry, not on the current definition 2.
    EXPECT_EQ(f.cmbLoadCase.ListIndex(), 0);
    EXPECT_EQ(f.cmbLoadCase.List(22), "荷重定義 23");
    // The list counts from 0, so index 22 is definition 23, beyond the 20 that have a menu item of
    // their own.
    f.cmbLoadCase.SetListIndex(22);
    // The buttons are the other way round from FrmLoadCase: here Command2 is OK and Command1 is
    // Cancel.
    f.Command2.UserClick();
  });
  mnuLoadCaseItem_Click(0);
  EXPECT_EQ(loads::CurrentLoadDefinition, 23);
  for (int i = 0; i <= LoadDefinitionMenuItems; ++i) EXPECT_FALSE(LoadDefinitionMenuChecked[At(i)]) << i;
  EXPECT_EQ(LoadDefinitionLabelCaption, "荷重定義 23");

  loads::CurrentLoadDefinition = 4;
  // Definition 4 has a menu item, so it is ticked before the chooser opens and the Cancel can be
  // seen to keep the mark.
  LoadDefinitionMenusFollow();
  hooks.ExpectModalShow("frmLoadCaseSelect",
                        [](forms::Form& form) { dynamic_cast<loads::FrmLoadCaseSelect&>(form).Command1.UserClick(); });
  mnuLoadCaseItem_Click(0);
  EXPECT_EQ(loads::CurrentLoadDefinition, 4);
  EXPECT_TRUE(LoadDefinitionMenuChecked[4]);
}

TEST_F(LoadDefinitionMenuTest, ChooserInTheResultViewChoosesAnAnalysisCase) {
  testing::ScriptedHooks hooks;
  Definitions(2, 1);
  ModelHeader.AnalysisCaseCount = 3;
  view::ViewMode = view::ViewModeResults;
  int checks = 0;
  // The fixture does not restore this global hook, so the test saves it and puts it back itself.
  auto saved = loads::LoadDefinitionWindow.ResultFilesCheck;
  loads::LoadDefinitionWindow.ResultFilesCheck = [&checks] {
    ++checks;
    // The check runs inside the hook to show that the chosen case is already current when the
    // result files are looked at.
    EXPECT_EQ(analysis::CurrentAnalysisCase, 2);
  };
  hooks.ExpectModalShow("frmLoadCaseSelect", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCaseSelect&>(form);
    EXPECT_EQ(f.Caption(), "解析ケース指示");
    ASSERT_EQ(f.cmbLoadCase.ListCount(), 3);
    EXPECT_EQ(f.cmbLoadCase.List(1), "解析ケース 2");
    f.cmbLoadCase.SetListIndex(1);
    f.Command2.UserClick();
  });
  // The form is shown directly, so the view mode alone decides that it lists analysis cases
  // instead of definitions.
  loads::frmLoadCaseSelect().Show(forms::vbModal);
  loads::LoadDefinitionWindow.ResultFilesCheck = saved;
  EXPECT_EQ(checks, 1);
  // Choosing an analysis case clears the current definition, which was 1 before.
  EXPECT_EQ(loads::CurrentLoadDefinition, 0);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 2);
  EXPECT_EQ(LoadDefinitionLabelCaption, "解析ケース 2");
  view::ViewMode = view::ViewModeModel;
  // SetUp does not reset the current case, so it would otherwise carry over into later tests.
  analysis::CurrentAnalysisCase = 0;
}

TEST_F(LoadDefinitionMenuTest, ChooserOkOnAnEmptyListDoesNothing) {
  testing::ScriptedHooks hooks;
  Definitions(0, 0);
  hooks.ExpectModalShow("frmLoadCaseSelect", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCaseSelect&>(form);
    EXPECT_EQ(f.cmbLoadCase.ListCount(), 0);
    f.Command2.UserClick();
    // OK with nothing to choose leaves the form open, so the script has to end the modal show with
    // Cancel.
    EXPECT_TRUE(f.Visible());
    f.Command1.UserClick();
  });
  loads::frmLoadCaseSelect().Show(forms::vbModal);
  EXPECT_EQ(loads::CurrentLoadDefinition, 0);
}

}  // namespace
}  // namespace zelk::app
