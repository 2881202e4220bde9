// Three load operations run two ways: through their dialog as the user runs
// them (the menu or the pick, the boxes and cells typed, the button), and
// alone with the record the dialog reads when the button is pressed. Both
// store the same model (the data file's bytes, the current definition) and
// say the same, but for what the dialog itself asks before it hands over.
// Each dialog path is also held to an oracle of its own, so the walk says
// what the dialog did before the operations were drawn out of it.
//
// Inventory.
// Load definitions "荷重ケース": add, rename and delete; the comment typed
// blank, zero, signed, padded, full-width, longer than the 36 characters
// kept, and with a double quote (refused, the dialog stays); adding to none,
// to one and to 98 (the last the table holds), and to 99 (nothing happens);
// renaming the first and the last; deleting the first, a middle one, the last
// (which leaves an analysis case naming none: said) and the only one, and a
// deletion answered キャンセル. The model carries nodal, CMQ, member and floor
// loads of every definition and two analysis cases. The reader's first
// definition of a file without one: through the dialog (OK, the close box,
// the dialog gone with a refused name still typed) and without it (the
// solver's read).
// Seismic coefficients "震度算定": each of the five boxes (height, zone,
// soil, base shear, α) and a storey height cell typed blank, zero, signed,
// padded, full-width, too long for its field; the run refused, run without a
// group (the general data kept), and run.
// Member loads "部材荷重の編集": every load type 0..15 with its cells as the
// type fills them; one cell of each number column (length basis, type,
// direction, factor, unit-load value, P1) typed blank, zero, signed, padded,
// full-width, too long, no number, the unused mark; a symbol of the unit-load
// table and one that marks a typed value; a load off the member answered OK
// and キャンセル; rows left empty between rows; a row refused after one kept.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/LoadDefinitionMenu.h"
#include "loads/LoadDefinitions.h"
#include "loads/MemberLoadExchange.h"
#include "loads/MemberLoadRows.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmLoadCase.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "loads/seismic/SeismicForce.h"
#include "model/DataFileWriter.h"
#include "model/DerivedValues.h"
#include "model/SeismicDistribution.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ListAccess.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelLists.h"
#include "model/ReaderV75LoadCase.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"

namespace zelk::loads {
namespace {

using model::ModelHeader;
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
std::string Name(const std::string& s) { return vb::FixedWidth(s, 36); }

// What an operation leaves that the user can see or save.
struct Stored {
  std::string file;
  int32_t definitions = 0, current = 0;
  bool operator==(const Stored&) const = default;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

::testing::AssertionResult SameStored(const Stored& a, const Stored& b) {
  if (a == b) return ::testing::AssertionSuccess();
  auto out = ::testing::AssertionFailure();
  out << "definitions " << a.definitions << " / " << b.definitions << ", current " << a.current << " / " << b.current
      << "\n";
  const std::vector<std::string> la = Lines(a.file), lb = Lines(b.file);
  int told = 0;
  for (std::size_t k = 0; k < std::max(la.size(), lb.size()) && told < 12; ++k) {
    const std::string x = k < la.size() ? la[k] : "(none)", y = k < lb.size() ? lb[k] : "(none)";
    if (x != y) {
      out << "line " << k + 1 << ": [" << x << "] / [" << y << "]\n";
      ++told;
    }
  }
  return out;
}

Stored StoredNow() {
  Stored s;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, s.file, &fault)) << fault.keyword << " " << fault.text;
  s.definitions = ModelHeader.LoadDefinitionCount;
  s.current = CurrentLoadDefinition;
  return s;
}

// Every message box shown while `run` runs, answered `answer` when it asks
// OK or Cancel and OK otherwise.
std::vector<std::string> Said(int answer, const std::function<void()>& run) {
  std::vector<std::string> said;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
    said.push_back(prompt);
    return (style & 0xF) == platform::vbOKCancel ? answer : static_cast<int>(platform::vbOK);
  });
  run();
  platform::SetMsgBoxHook(old);
  return said;
}

class LoadRequestWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    savedWindow_ = view::ViewWindow;
    view::ViewWindow = {};
    view::ViewMode = view::ViewModeModel;
    view::ViewItem = view::ItemModel;
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::ViewWindow = savedWindow_;
    model::ListClear(model::SelectedElementList);
  }
  testing::ScriptedHooks hooks;
  view::ViewWindowLink savedWindow_;
};

// ---------------------------------------------------------------- definitions

// n definitions "D1".."Dn" (n >= 1), each with a nodal load, and CMQ, member
// and floor loads spread over them; case 1 names definitions 1..3 (those
// there are), case 2 the last alone. `current` is current.
void DefinitionModel(int32_t n, int32_t current) {
  forms::DiscardAllForms();
  testsupport::EditModelStart(n);
  for (int32_t i = 1; i <= n; ++i) model::LoadDefinitionTable[At(i)].LoadDefinitionName = Name("D" + std::to_string(i));
  const int32_t g = testsupport::SectionAdd("G1", 1);
  for (int32_t k = 1; k <= 4; ++k) testsupport::NodeAdd(k, 6.0 * (k == 2 || k == 3), 6.0 * (k >= 3), 0);
  for (int32_t m = 1; m <= 4; ++m) testsupport::MemberAdd(m, m, m % 4 + 1, g);
  for (int32_t d = 1; d <= n; ++d) testsupport::NodeLoadAdd(d, 1 + (d - 1) % 4, std::to_string(d) + ".5");
  testsupport::CmqLoadAdd(std::min(2, n), 1);
  testsupport::MemberLoadAdd(n, 2);
  testsupport::MemberLoadAdd(1, 3);
  testsupport::PlaneLoadAdd(std::min(3, n), 5, {1, 2, 3, 4});
  model::AnalysisCaseTable[1] = {};
  model::AnalysisCaseTable[2] = {};
  ModelHeader.AnalysisCaseCount = 2;
  auto& c1 = model::AnalysisCaseTable[1];
  c1.CaseNo = 1;
  c1.CaseName = Name("C1");
  for (int32_t k = 1; k <= std::min(3, n); ++k) {
    c1.CaseLoadDef[At(k)] = k;
    c1.CaseFactorText[At(k)] = vb::FixedWidth("1." + std::to_string(k), 12);
  }
  auto& c2 = model::AnalysisCaseTable[2];
  c2.CaseNo = 2;
  c2.CaseName = Name("C2");
  c2.CaseLoadDef[1] = n;
  c2.CaseFactorText[1] = vb::FixedWidth("2.0", 12);
  CurrentLoadDefinition = current;
  model::ModelModified = 0;
}

struct DefinitionCase {
  const char* what;
  int32_t defs, current;
  LoadDefinitionOp op;
  std::string typed;           // the comment box at OK (an add or a rename)
  int answer = platform::vbOK;  // to the deletion's question
  // What the dialog says; the operation alone says nothing.
  std::vector<std::string> says = {};
  // The oracle: definitions and current after it, and the name row `row` holds.
  int32_t defsAfter = 0, currentAfter = 0, row = 0;
  std::string name = {};
};

std::vector<DefinitionCase> DefinitionCases() {
  using Op = LoadDefinitionOp;
  const auto quoteRefused = [](const std::string& typed) { return "コメントの" + model::QuotedFieldRefusal(typed); };
  const std::string tooLong = "長い名前" + std::string(40, 'x');
  auto ask = [](int32_t d) { return "荷重定義 " + vb::Str(static_cast<long>(d)) + LoadDefDeleteQuestionTail; };
  const std::string case2Empty = "解析ケース 2 には荷重定義がなくなりました。荷重 0 として解析されます。";
  const std::string allEmpty = "解析ケース 1, 2 には荷重定義がなくなりました。荷重 0 として解析されます。";
  std::vector<DefinitionCase> cases = {
      {"add blank", 4, 2, Op::Add, "", platform::vbOK, {}, 5, 5, 5, ""},
      {"add zero", 4, 2, Op::Add, "0", platform::vbOK, {}, 5, 5, 5, "0"},
      {"add signed", 4, 2, Op::Add, "-1", platform::vbOK, {}, 5, 5, 5, "-1"},
      {"add padded", 4, 2, Op::Add, "  風荷重  ", platform::vbOK, {}, 5, 5, 5, "  風荷重  "},
      {"add full-width", 4, 2, Op::Add, "ＡＢＣ　積載１２", platform::vbOK, {}, 5, 5, 5, "ＡＢＣ　積載１２"},
      {"add too long", 4, 2, Op::Add, tooLong, platform::vbOK, {}, 5, 5, 5, vb::Left(tooLong, 36)},
      {"add with a quote", 4, 2, Op::Add, "a\"b", platform::vbOK, {quoteRefused("a\"b")}, 4, 2, 4, "D4"},
      {"add to one", 1, 1, Op::Add, "二つ目", platform::vbOK, {}, 2, 2, 2, "二つ目"},
      {"add the last", 98, 3, Op::Add, "最後", platform::vbOK, {}, 99, 99, 99, "最後"},
      {"rename the first", 4, 1, Op::Rename, "固定荷重", platform::vbOK, {}, 4, 1, 1, "固定荷重"},
      {"rename the last", 4, 4, Op::Rename, "  ", platform::vbOK, {}, 4, 4, 4, "  "},
      {"rename too long", 4, 3, Op::Rename, tooLong, platform::vbOK, {}, 4, 3, 3, vb::Left(tooLong, 36)},
      {"rename with a quote", 4, 3, Op::Rename, "x\"", platform::vbOK, {quoteRefused("x\"")}, 4, 3, 3, "D3"},
      {"delete the first", 4, 1, Op::Delete, "", platform::vbOK, {ask(1)}, 3, 1, 1, "D2"},
      {"delete a middle one", 4, 2, Op::Delete, "", platform::vbOK, {ask(2)}, 3, 1, 2, "D3"},
      {"delete the last", 4, 4, Op::Delete, "", platform::vbOK, {ask(4), case2Empty}, 3, 1, 3, "D3"},
      {"delete the only", 1, 1, Op::Delete, "", platform::vbOK, {ask(1), allEmpty}, 0, 0, 1, ""},
      {"delete answered cancel", 4, 3, Op::Delete, "", platform::vbCancel, {ask(3)}, 4, 3, 3, "D3"},
  };
  return cases;
}

int MenuIndex(LoadDefinitionOp op) { return op == LoadDefinitionOp::Add ? 0 : op == LoadDefinitionOp::Delete ? 1 : 2; }

TEST_F(LoadRequestWalk, LoadDefinitionsStoreAlikeThroughTheDialogAndAlone) {
  for (const DefinitionCase& c : DefinitionCases()) {
    SCOPED_TRACE(c.what);
    const bool refused = !c.says.empty() && c.op != LoadDefinitionOp::Delete;
    // Through the dialog, as the user runs it from the menu.
    DefinitionModel(c.defs, c.current);
    const Stored before = StoredNow();
    LoadDefinitionRequest read;
    hooks.ExpectModalShow("frmLoadCase", [&](forms::Form& form) {
      auto& f = dynamic_cast<FrmLoadCase&>(form);
      if (c.op != LoadDefinitionOp::Delete) f.txtFileComment.SetText(c.typed);
      read = f.Request();
      f.Command1.UserClick();
      if (f.IsLoaded() && f.Visible()) f.Command2.UserClick();  // the refused name: the user gives up
    });
    const std::vector<std::string> said = Said(c.answer, [&] { app::mnuLoadCaseEdit_Click(MenuIndex(c.op)); });
    hooks.VerifyAllConsumed();
    const Stored dialog = StoredNow();
    EXPECT_EQ(said, c.says);
    EXPECT_EQ(dialog.definitions, c.defsAfter);
    EXPECT_EQ(dialog.current, c.currentAfter);
    EXPECT_EQ(model::LoadDefinitionTable[At(c.row)].LoadDefinitionName, c.row <= c.defsAfter ? Name(c.name) : Name(""));
    if (refused) {
      EXPECT_TRUE(SameStored(dialog, before));
    }
    EXPECT_EQ(read.Op, c.op);
    EXPECT_EQ(read.Definition, c.current);

    // Alone, with the record the dialog read.
    DefinitionModel(c.defs, c.current);
    const std::vector<std::string> alone = Said(c.answer, [&] {
      switch (read.Op) {
        case LoadDefinitionOp::Add: EXPECT_EQ(LoadDefinitionAdd(read.Name) != 0, !refused); break;
        case LoadDefinitionOp::Rename: EXPECT_EQ(LoadDefinitionRename(read.Definition, read.Name), !refused); break;
        case LoadDefinitionOp::Delete:
          if (c.answer == platform::vbOK) LoadDefinitionDelete(read.Definition);
          break;
      }
      if (!refused) model::ModelChanged();
    });
    EXPECT_EQ(alone, std::vector<std::string>{});
    EXPECT_TRUE(SameStored(StoredNow(), dialog));
  }
}

TEST_F(LoadRequestWalk, ADeletionSaysWhichCasesItLeavesWithoutADefinition) {
  DefinitionModel(4, 4);
  EXPECT_EQ(LoadDefinitionDelete(4), std::vector<int32_t>{2});
  EXPECT_EQ(LoadDefinitionDelete(0), std::vector<int32_t>{});
  EXPECT_EQ(LoadDefinitionDelete(9), std::vector<int32_t>{});
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 3);
  // Adding to a full table changes nothing.
  DefinitionModel(99, 1);
  const Stored full = StoredNow();
  EXPECT_EQ(LoadDefinitionAdd("もう一つ"), 0);
  EXPECT_TRUE(SameStored(StoredNow(), full));
}

// A file without a definition ends its read with definition 1, the same
// however it gets there.
TEST_F(LoadRequestWalk, TheReadersFirstDefinitionIsTheSameWithAndWithoutTheDialog) {
  const auto savedHook = model::ModelHooks.LoadDefinitionFirstAdd;
  const auto noDefinition = [] {
    DefinitionModel(1, 1);
    ModelHeader.LoadDefinitionCount = 0;
    ModelHeader.NodeLoadTotal = ModelHeader.CmqLoadTotal = ModelHeader.MemberLoadTotal = ModelHeader.PlaneLoadCount = 0;
    model::LoadDefinitionTable[1] = {};
    for (auto& c : model::AnalysisCaseTable) c = {};
    ModelHeader.AnalysisCaseCount = 0;
    CurrentLoadDefinition = 0;
  };
  // The solver's read: no dialog.
  model::ModelHooks.LoadDefinitionFirstAdd = nullptr;
  noDefinition();
  model::LoadDefinitionFirstAdd();
  const Stored solver = StoredNow();
  EXPECT_EQ(solver.definitions, 1);
  EXPECT_EQ(solver.current, 1);
  EXPECT_EQ(model::LoadDefinitionTable[1].LoadDefinitionName, Name("荷重定義1"));
  EXPECT_EQ(LoadDefinitionItemCaption(1), "荷重定義 1 : " + Name("荷重定義1"));

  model::ModelHooks.LoadDefinitionFirstAdd = LoadDefinitionFirstAdd;
  const struct {
    const char* what;
    std::function<void(FrmLoadCase&)> user;
  } ways[] = {
      {"OK", [](FrmLoadCase& f) { f.Command1.UserClick(); }},
      {"the close box", [](FrmLoadCase& f) { f.UserClose(); }},
      // The window went away with a name OK would refuse still typed.
      {"gone with a refused name",
       [](FrmLoadCase& f) {
         f.txtFileComment.SetText("a\"b");
         f.Hide();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    noDefinition();
    hooks.ExpectModalShow("frmLoadCase", [&](forms::Form& form) {
      auto& f = dynamic_cast<FrmLoadCase&>(form);
      EXPECT_EQ(f.txtFileComment.Text(), "荷重定義1");
      EXPECT_EQ(f.Operation(), LoadDefinitionOp::Add);
      way.user(f);
    });
    model::LoadDefinitionFirstAdd();
    hooks.VerifyAllConsumed();
    EXPECT_TRUE(SameStored(StoredNow(), solver));
  }
  model::ModelHooks.LoadDefinitionFirstAdd = savedHook;
}

// ---------------------------------------------------------------- seismic

model::SeismicGroupRecord& Group(int32_t g) { return model::SeismicGroupTable[At(g)]; }

// Three seismic groups of 300, 200 and 100 with storeys of 4.0; h 15, Z 1.0,
// soil 2, Co 0.2, α 0; or no group at all.
void SeismicModel(bool groups) {
  forms::DiscardAllForms();
  testsupport::EditModelStart(1);
  ModelHeader.SeismicGroupCount = groups ? 3 : 0;
  const double weights[] = {300, 200, 100};
  for (int32_t g = 1; g <= 3; ++g) {
    Group(g) = {};
    if (!groups) continue;
    Group(g).GroupNo = g;
    Group(g).GroupSeismicWeight = weights[g - 1];
    Group(g).StoreyHeightText = vb::FixedWidth("4.0", 6);
  }
  auto& b = model::SeismicBasicData;
  b = {};
  b.BuildingHeightText = vb::FixedWidth("15", 12);
  b.ZoneFactorText = vb::FixedWidth("1.0", 6);
  b.SoilType = 2;
  b.BaseShearText = vb::FixedWidth("0.2", 6);
  b.PeriodAlphaText = vb::FixedWidth("0", 6);
  model::ModelModified = 0;
}

// One entry of the dialog: a box (0..4: h, Z, soil, Co, α) or, as 5, the
// storey height of the middle grid row (group 2; the one row without groups).
void SeismicType(FrmEQForceS& f, int field, const std::string& text) {
  forms::TextBox* boxes[] = {&f.txtH, &f.txtZ, &f.txtkTc, &f.txtC0, &f.txtTC0};
  if (field < 5) {
    boxes[field]->SetText(text);
  } else {
    f.msgTableEQ.SetTextMatrix(std::min(2, f.msgTableEQ.Rows() - 1), 11, text);
  }
}

TEST_F(LoadRequestWalk, TheSeismicRunStoresWhatItReadThroughTheDialogAndAlone) {
  const char* fields[] = {"h", "Z", "soil", "Co", "alpha", "storey height"};
  const std::vector<std::string> kinds = {"", "0", "-2", "  3  ", "１．５", "123456789012345", "２"};
  for (const bool groups : {true, false}) {
    for (int field = 0; field <= 5; ++field) {
      for (const std::string& typed : kinds) {
        SCOPED_TRACE(std::string(fields[field]) + " [" + typed + "]" + (groups ? "" : " without groups"));
        // Through the dialog.
        SeismicModel(groups);
        FrmEQForceS& f = frmEQForceS();
        SeismicType(f, field, typed);
        const SeismicEntries read = f.Entries();
        const std::vector<std::string> said = Said(platform::vbOK, [&] { f.Command1_Click(); });
        const Stored dialog = StoredNow();
        const bool ran = f.Command2.Caption() == "終了";
        // The oracle: a run stores coefficients a run on the stored data gives again.
        if (ran) {
          const auto again = model::SeismicCoefficientsOfModel();
          ASSERT_TRUE(again.has_value());
          for (int32_t g = 1; g <= 3; ++g) EXPECT_EQ((*again)[At(g - 1)], Group(g).SeismicCoefficient) << g;
        }
        forms::DiscardAllForms();

        // Alone, with the entries the dialog read.
        SeismicModel(groups);
        SeismicEntries e = read;
        const std::vector<std::string> alone = Said(platform::vbOK, [&] {
          const SeismicRunResult result = SeismicForceRun(e);
          if (result == SeismicRunResult::Refused) return;
          SeismicEntriesStore(e);
          if (result == SeismicRunResult::Done) model::SeismicCoefficientsMade();
          model::ModelChanged();
        });
        EXPECT_EQ(alone, said);
        EXPECT_TRUE(SameStored(StoredNow(), dialog));
      }
    }
  }
}

// ---------------------------------------------------------------- member loads

using Cells = std::array<std::string, MemberLoadColumns>;

// Nodes 1..4 6 m apart; frame members 11, 12 and 13 between them; member 11
// carries a load in definition 1 and one in definition 2, member 12 one in
// definition 1. Unit load "W1" has a long-term text of 3.25.
void MemberLoadModel(const std::string& folder) {
  forms::DiscardAllForms();
  MemberLoadExchangeFilePath = folder + "/ZELK3DIO.mld";
  testsupport::EditModelStart(2);
  CurrentLoadDefinition = 1;
  for (int n = 1; n <= 4; ++n) testsupport::NodeAdd(n, 6.0 * (n - 1), 0, 3);
  testsupport::MemberAdd(11, 1, 2);
  testsupport::MemberAdd(12, 2, 3);
  testsupport::MemberAdd(13, 3, 4);
  for (const auto& [def, member] : {std::pair{1, 11}, std::pair{1, 12}, std::pair{2, 11}}) {
    auto& r = model::MemberLoadTable[At(testsupport::MemberLoadAdd(def, member))];
    r.LoadType = 1;
    r.LoadDirection = 3;
    r.MemberLoadPText[1] = vb::FixedWidth(std::to_string(def * 10 + member % 10), 12);
  }
  ModelHeader.UnitLoadCount = 1;
  auto& u = model::UnitLoadTable[1];
  u.Symbol = vb::FixedWidth("W1", 6);
  u.LongTermText = vb::FixedWidth("3.25", 12);
  u.LongTermValue = 3.25;
  model::ModelModified = 0;
}

// A row of the given type as the type fills its cells: the parameters a
// type reads given values on a 6 m member, the others the unused mark.
Cells TypeRow(int type, int direction) {
  const auto* t = model::MemberLoadTypeOf(type);
  Cells c;
  c[0] = "0";
  c[1] = std::to_string(type);
  c[2] = std::to_string(direction);
  const char* values[] = {"2.5", "1.5", "2", "1", "1.25", "4"};
  for (int k = 0; k < 6; ++k)
    c[At(6 + k)] = t->entries[At(k)] == model::MemberLoadEntry::Unused ? UnusedParameterMark : values[k];
  return c;
}

struct MemberLoadCase {
  std::string what;
  std::vector<std::pair<int, Cells>> rows;  // grid row and its cells
  int answer = platform::vbOK;              // to a load off the member
};

std::vector<MemberLoadCase> MemberLoadCases() {
  std::vector<MemberLoadCase> cases;
  for (int type = 0; type <= 15; ++type)
    cases.push_back({"type " + std::to_string(type), {{1, TypeRow(type, 1 + type % 9)}}});
  const std::vector<std::string> kinds = {"",   "0",      "-2",    "  2.5  ", "２．５", "1234567890123",
                                          "1e400", "2m",  "*.***"};
  for (int col : {0, 1, 2, 3, 5, 6}) {
    for (const std::string& typed : kinds) {
      Cells c = TypeRow(1, 3);
      c[At(col)] = typed;
      cases.push_back({"column " + std::to_string(col) + " [" + typed + "]", {{1, TypeRow(0, 3)}, {2, c}}});
    }
  }
  Cells unit = TypeRow(0, 2);
  unit[4] = "W1";
  unit[5] = "9";
  Cells typedValue = unit;
  typedValue[4] = "D1";
  Cells blankSymbolValue = TypeRow(0, 2);
  blankSymbolValue[5] = "７．５";
  cases.push_back({"unit-load symbols", {{1, unit}, {2, typedValue}, {3, blankSymbolValue}}});
  Cells off = TypeRow(1, 3);
  off[8] = "7.5";  // P3 past the 6 m member
  cases.push_back({"off the member, kept", {{1, TypeRow(0, 3)}, {2, off}}, platform::vbOK});
  cases.push_back({"off the member, not kept", {{1, TypeRow(0, 3)}, {2, off}}, platform::vbCancel});
  Cells ratio = off;
  ratio[0] = "1";  // as ratios of the length, 7.5 lies off it too
  cases.push_back({"off the member as a ratio", {{1, ratio}}, platform::vbOK});
  cases.push_back({"rows apart", {{2, TypeRow(3, 4)}, {5, TypeRow(9, 7)}}});
  Cells refused = TypeRow(1, 3);
  refused[2] = "10";
  cases.push_back({"a row refused after one kept", {{1, TypeRow(2, 1)}, {3, refused}}});
  cases.push_back({"no rows", {}});
  return cases;
}

TEST_F(LoadRequestWalk, MemberLoadsStoreAlikeThroughTheEditorAndAlone) {
  testsupport::TestFolder folder{"load_request_walk"};
  for (const MemberLoadCase& c : MemberLoadCases()) {
    SCOPED_TRACE(c.what);
    // Through the editor, from a double click on member 11.
    MemberLoadModel(folder.Path());
    const Stored before = StoredNow();
    MemberLoadRequest read;
    bool stayed = false;
    hooks.ExpectModalShow("frmMemberLoad1S", [&](forms::Form& form) {
      auto& f = static_cast<FrmMemberLoad1S&>(form);
      for (int r = 1; r < f.msgTable.Rows(); ++r)
        for (int col = 0; col < MemberLoadColumns; ++col) f.msgTable.SetTextMatrix(r, col, "");
      for (const auto& [row, cells] : c.rows)
        for (int col = 0; col < MemberLoadColumns; ++col) f.msgTable.SetTextMatrix(row, col, cells[At(col)]);
      read = f.Request();
      f.Command1_Click();
      stayed = f.IsLoaded() && f.Visible();
      if (stayed) f.Command2_Click();
    });
    model::ListClear(model::SelectedElementList);
    testsupport::SetList(model::SelectedElementList, {1});
    const std::vector<std::string> said = Said(c.answer, [&] { MemberLoadEdit(0); });
    hooks.VerifyAllConsumed();
    const Stored dialog = StoredNow();
    ASSERT_EQ(read.MemberNo, 11);
    ASSERT_EQ(read.Rows.size(), c.rows.size());
    // The oracle: a save refused or not kept changes nothing; a save taken
    // gives member 11 exactly the rows typed in definition 1.
    if (stayed) {
      EXPECT_TRUE(SameStored(dialog, before));
    } else {
      int32_t own = 0;
      for (int32_t r = 1; r <= ModelHeader.MemberLoadTotal; ++r) {
        const auto& m = model::MemberLoadTable[At(r)];
        if (m.MemberNo == 11 && m.LoadDef == 1) ++own;
      }
      EXPECT_EQ(own, static_cast<int32_t>(c.rows.size()));
      EXPECT_EQ(model::LoadDefinitionTable[2].MemberLoadCount, 1);
    }

    // Alone, with the request the editor read.
    MemberLoadModel(folder.Path());
    MemberLoadRowFault fault;
    const std::vector<std::string> alone = Said(c.answer, [&] {
      fault = MemberLoadsStore(1, read, [&](const MemberLoadRowFault& f) {
        return platform::MsgBox(f.Message, platform::vbOKCancel) == platform::vbOK;
      });
      if (fault.What == MemberLoadRowFault::Kind::Refused) platform::MsgBox(fault.Message, platform::vbOKOnly);
      if (fault.What == MemberLoadRowFault::Kind::None) model::ModelChanged();
    });
    EXPECT_EQ(alone, said);
    EXPECT_EQ(fault.What != MemberLoadRowFault::Kind::None, stayed);
    EXPECT_TRUE(SameStored(StoredNow(), dialog));
  }
}

}  // namespace
}  // namespace zelk::loads
