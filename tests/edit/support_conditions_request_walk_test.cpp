// The support conditions "支点条件" run two ways: through their dialog as the
// user runs it (the pick, the lists and boxes, "修正実行"), and alone with the
// request the dialog reads at the moment the button is pressed. Both store
// the same data file and say the same. A value the dialog refuses is refused
// alike by the setting alone, given the text as typed: one rule on both
// paths.
//
// Inventory: each code (free, fixed or forced, spring, and on Z the two
// uplift codes, through the dialog's preset buttons and its lists); each
// value as blank, zero, signed, padded, full-width, longer than a double
// holds, with a comma, a letter, 1E400, a spring constant below 0; nodes with
// a support and a spring already, without any, a number no node has, none
// picked; a code the direction does not offer (the request alone).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit/FrmSupCon.h"
#include "edit/SupportConditions.h"
#include "model/DataFileWriter.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Nodes 1 to 4; node 2 on a spring in X and fixed in Z.
void SupportModel() {
  forms::DiscardAllForms();
  EditModelStart(1);
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 6, 0, 0);
  NodeAdd(3, 0, 4, 0);
  NodeAdd(4, 6, 4, 3);
  MemberAdd(1, 1, 4);
  const auto r2 = At(model::NodeIndexByNumber[2]);
  model::NodeBoundaryTable[r2].Element = {1, 2, 0, 1, 0, 0, 0};
  model::NodeSupportValueTable[r2].SupportValueText[1] = "5000        ";
  model::SupportCountsStore();
  model::MaxMemberNoSet();
  model::ModelExtentSet();
  ViewStart(nullptr);
  model::ListClear(model::SelectedNodeList);
  model::ModelModified = 0;
}

std::string FileNow() {
  std::string file;
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, file, &fault)) << fault.keyword << " " << fault.text;
  return file;
}

std::vector<std::string> Said(const std::function<void()>& run) {
  std::vector<std::string> said;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    said.push_back(prompt);
    return static_cast<int>(platform::vbOK);
  });
  run();
  platform::SetMsgBoxHook(old);
  return said;
}

class SupportConditionsRequestWalk : public ::testing::Test {
 protected:
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
  testing::ScriptedHooks hooks;
};

struct Case {
  const char* name;
  std::function<void(FrmSupCon&)> set;  // presets and lists
  std::array<const char*, 6> values = {"0", "0", "0", "0", "0", "0"};
  std::vector<int32_t> nodes = {1, 2, 9};
  bool refused = false;  // by the dialog, with a message
};

TEST_F(SupportConditionsRequestWalk, ASettingStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  const auto code = [](int k, int c) {
    return [k, c](FrmSupCon& f) { f.cmbKyokai[k].SetText(model::SupportCodeText(c)); };
  };
  const std::vector<Case> cases = {
      {"a pin, values blank", [](FrmSupCon& f) { f.Command2.UserClick(); }, {"", "", "", "", "", ""}},
      {"fixed, forced displacements signed and zero", [](FrmSupCon& f) { f.Command3.UserClick(); },
       {"-0.01", "0", "0.005", "", "", ""}},
      {"a Z spring padded", code(2, 2), {"0", "0", " 2.5E4 ", "0", "0", "0"}},
      {"an X spring full-width", code(0, 2), {"１０００", "0", "0", "0", "0", "0"}},
      {"a spring longer than its field", code(1, 2), {"0", "1.23456789012345678901234", "0", "0", "0", "0"}, {1, 2},
       true},
      {"uplift, and uplift on a spring", code(2, 4), {"0", "0", "300", "0", "0", "0"}},
      {"free everywhere, nodes none", [](FrmSupCon& f) { f.Command4.UserClick(); }, {"0", "0", "0", "0", "0", "0"},
       {}},
      {"a comma", code(0, 2), {"1,5", "0", "0", "0", "0", "0"}, {1, 2}, true},
      {"a letter", code(5, 2), {"0", "0", "0", "0", "0", "2x"}, {1, 2}, true},
      {"1E400", code(3, 1), {"0", "0", "0", "1E400", "0", "0"}, {1, 2}, true},
      {"a spring constant below 0", code(2, 2), {"0", "0", "-5", "0", "0", "0"}, {1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupportModel();
    const std::string before = FileNow();
    std::optional<SupportConditionsRequest> read;
    std::array<int16_t, 6> codesShown{};
    const std::vector<std::string> dialogSaid = Said([&] {
      model::ListAssign(model::SelectedNodeList, c.nodes);
      view::PickBegin(view::NodeRangeBy::SupportConditions);
      hooks.ExpectModalShow("frmSupCon", [&](forms::Form& form) {
        auto& f = static_cast<FrmSupCon&>(form);
        c.set(f);
        for (int k = 0; k < 6; ++k) f.txtPP[k].UserEdit(c.values[At(k)]);
        Said([&] { read = SupportConditionsRequestRead(); });
        for (int k = 0; k < 6; ++k)
          for (int16_t v = 0; v < 5; ++v)
            if (f.cmbKyokai[k].Text() == model::SupportCodeText(v)) codesShown[At(k)] = v;
        f.Command6.UserClick();
        f.Command7.UserClick();
      });
      view::DecideMouseSelect();
    });
    hooks.VerifyAllConsumed();
    const std::string byDialog = FileNow();
    EXPECT_TRUE(ModelInvariantsHold());

    // The setting alone with the codes shown and the texts as typed: a
    // refusal of the dialog is the setting's own.
    SupportConditionsRequest typed;
    typed.codes = codesShown;
    for (int k = 0; k < 6; ++k) typed.values[At(k)] = c.values[At(k)];
    typed.nodes = c.nodes;
    if (c.refused) {
      EXPECT_FALSE(read.has_value());
      EXPECT_EQ(dialogSaid.size(), 1U);
      EXPECT_EQ(byDialog, before);
      SupportModel();
      EXPECT_EQ(Said([&] { EXPECT_FALSE(SupportConditionsSet(typed)); }), dialogSaid);
      EXPECT_EQ(FileNow(), before);
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->codes, codesShown);
    EXPECT_TRUE(dialogSaid.empty());
    SupportModel();
    EXPECT_TRUE(Said([&] { EXPECT_TRUE(SupportConditionsSet(*read)); }).empty());
    EXPECT_EQ(FileNow(), byDialog);
  }
}

TEST_F(SupportConditionsRequestWalk, ACodeTheDirectionDoesNotOfferIsRefused) {
  for (const auto& [k, code] : {std::pair{0, 3}, std::pair{5, 4}, std::pair{2, 5}, std::pair{1, -1}}) {
    SCOPED_TRACE(std::to_string(k) + " " + std::to_string(code));
    SupportModel();
    const std::string before = FileNow();
    SupportConditionsRequest request;
    request.codes[At(k)] = static_cast<int16_t>(code);
    request.nodes = {1, 2};
    EXPECT_EQ(Said([&] { EXPECT_FALSE(SupportConditionsSet(request)); }).size(), 1U);
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(FileNow(), before);
  }
}

}  // namespace
}  // namespace zelk::edit
