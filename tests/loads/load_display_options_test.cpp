// The load display options: the nodal-load dialog shows what is stored (the
// stored boxes winning over the preset), its presets tick their boxes, and OK
// and Cancel store or keep the record; the member-load hatching dialog keeps
// the screen and printer flags apart. Both are opened by name, as the
// display-items dialog opens them.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "loads/forms/FrmLoadDisplayOptions.h"
#include "model/ModelHeader.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewSettings.h"
#include "view/interact/PickDialogs.h"

namespace zelk::loads {
namespace {

using Ticks = std::array<int, 6>;  // X, Y, Z, MX, MY, MZ

Ticks Boxes(const FrmNodeLoad& f) {
  Ticks t{};
  for (int k = 0; k <= 5; ++k) t[static_cast<std::size_t>(k)] = f.chkR[k].Value();
  return t;
}

Ticks Stored() {
  const auto& d = view::NodeLoadDisplay;
  return {d.NodeLoadShowX, d.NodeLoadShowY, d.NodeLoadShowZ, d.NodeLoadShowMX, d.NodeLoadShowMY, d.NodeLoadShowMZ};
}

void Store(int preset, const Ticks& t, int markHidden = 0, int sideBySide = 0) {
  auto& d = view::NodeLoadDisplay;
  d.NodeLoadDisplayPreset = static_cast<int16_t>(preset);
  d.NodeLoadShowX = static_cast<int16_t>(t[0]);
  d.NodeLoadShowY = static_cast<int16_t>(t[1]);
  d.NodeLoadShowZ = static_cast<int16_t>(t[2]);
  d.NodeLoadShowMX = static_cast<int16_t>(t[3]);
  d.NodeLoadShowMY = static_cast<int16_t>(t[4]);
  d.NodeLoadShowMZ = static_cast<int16_t>(t[5]);
  d.NodeLoadMarkHidden = static_cast<int16_t>(markHidden);
  d.NodeLoadSideBySide = static_cast<int16_t>(sideBySide);
}

class LoadDisplayOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    LoadDisplayOptionsRegister();
    savedNode_ = view::NodeLoadDisplay;
    savedMember_ = view::MemberLoadDisplay;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    view::NodeLoadDisplay = savedNode_;
    view::MemberLoadDisplay = savedMember_;
  }
  // The named dialog opened from the registry; the action plays the user.
  template <class Dialog, class F>
  void Open(const std::string& name, F action) {
    testing::ScriptedHooks hooks;
    bool shown = false;
    hooks.ExpectModalShow(name, [&](forms::Form& form) {
      shown = true;
      action(dynamic_cast<Dialog&>(form));
    });
    view::PickDialogShowModal(name);
    EXPECT_TRUE(shown) << name;
  }

  view::NodeLoadDisplayRecord savedNode_;
  view::MemberLoadDisplayRecord savedMember_;
};

TEST_F(LoadDisplayOptions, NodeLoadDialogShowsTheStoredBoxesOverThePreset) {
  struct Case {
    const char* what;
    int preset;
    Ticks stored;
    int markHidden, sideBySide;
  };
  const Case cases[] = {
      {"preset 0 with X and MZ", 0, {1, 0, 0, 0, 0, 1}, 0, 0},
      {"preset 1 with nothing", 1, {0, 0, 0, 0, 0, 0}, 1, 0},
      {"preset 2 with Y and MY", 2, {0, 1, 0, 0, 1, 0}, 0, 1},
      {"cleared preset with all six", 3, {1, 1, 1, 1, 1, 1}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.preset, c.stored, c.markHidden, c.sideBySide);
    Open<FrmNodeLoad>("frmNodeLoad", [&](FrmNodeLoad& f) {
      EXPECT_EQ(f.Caption(), "節点荷重");
      for (int k = 0; k <= 3; ++k) EXPECT_EQ(f.optR[k].Value(), k == c.preset) << k;
      EXPECT_EQ(Boxes(f), c.stored);
      EXPECT_EQ(f.optDispMark[1].Value(), c.markHidden == 1);
      EXPECT_EQ(f.optDispSum[1].Value(), c.sideBySide == 1);
      f.Command2.UserClick();
    });
  }
}

TEST_F(LoadDisplayOptions, NodeLoadPresetsTickTheirBoxes) {
  struct Case {
    int preset;
    Ticks ticks;
  };
  const Case cases[] = {
      {0, {1, 1, 1, 0, 0, 0}}, {1, {0, 0, 0, 1, 1, 1}}, {2, {1, 1, 1, 1, 1, 1}}, {3, {0, 0, 0, 0, 0, 0}}};
  // Stored: preset 3 with a mixture, so every preset click changes something.
  Store(3, {0, 1, 0, 1, 0, 1});
  Open<FrmNodeLoad>("frmNodeLoad", [&](FrmNodeLoad& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.preset);
      f.optR[c.preset].UserClick();
      EXPECT_EQ(Boxes(f), c.ticks);
      // A box ticked by hand after the preset stays ticked until the next preset.
      f.chkR[4].SetValue(1);
      EXPECT_EQ(f.chkR[4].Value(), 1);
    }
    f.Command2.UserClick();
  });
}

TEST_F(LoadDisplayOptions, NodeLoadOkStoresAndCancelKeepsTheRecord) {
  // Preset 3 and OK: every Show field 0, preset 3.
  Store(0, {1, 1, 1, 0, 0, 0});
  model::OperationCancelled = 7;
  Open<FrmNodeLoad>("frmNodeLoad", [](FrmNodeLoad& f) {
    f.optR[3].UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadDisplayPreset, 3);
  EXPECT_EQ(Stored(), (Ticks{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(model::OperationCancelled, 0);

  // A preset then boxes by hand, marks hidden, side by side: all stored.
  Open<FrmNodeLoad>("frmNodeLoad", [](FrmNodeLoad& f) {
    f.optR[1].UserClick();
    f.chkR[0].UserClick();
    f.optDispMark[1].UserClick();
    f.optDispSum[1].UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadDisplayPreset, 1);
  EXPECT_EQ(Stored(), (Ticks{1, 0, 0, 1, 1, 1}));
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadMarkHidden, 1);
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadSideBySide, 1);

  // Cancel after changing everything keeps the record.
  const view::NodeLoadDisplayRecord before = view::NodeLoadDisplay;
  Open<FrmNodeLoad>("frmNodeLoad", [](FrmNodeLoad& f) {
    f.optR[2].UserClick();
    f.optDispMark[0].UserClick();
    f.optDispSum[0].UserClick();
    f.Command2.UserClick();
  });
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadDisplayPreset, before.NodeLoadDisplayPreset);
  EXPECT_EQ(Stored(), (Ticks{1, 0, 0, 1, 1, 1}));
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadMarkHidden, 1);
  EXPECT_EQ(view::NodeLoadDisplay.NodeLoadSideBySide, 1);
}

TEST_F(LoadDisplayOptions, MemberLoadHatchingKeepsScreenAndPrinterApart) {
  struct Case {
    const char* what;
    int screen, printer;      // stored before
    bool untickScreen, untickPrinter, ok;
    int screenAfter, printerAfter;
  };
  const Case cases[] = {
      {"screen off, OK", 1, 1, true, false, true, 0, 1},
      {"printer off, OK", 1, 1, false, true, true, 1, 0},
      {"both changed, cancel", 1, 1, true, true, false, 1, 1},
      {"both on again from off, OK", 0, 0, true, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view::MemberLoadDisplay.MemberLoadHatchScreen = static_cast<int16_t>(c.screen);
    view::MemberLoadDisplay.MemberLoadHatchPrinter = static_cast<int16_t>(c.printer);
    Open<FrmMemberLoadCondition>("frmMemberLoadCondition", [&](FrmMemberLoadCondition& f) {
      EXPECT_EQ(f.Caption(), "部材荷重表示条件設定");
      EXPECT_EQ(f.chkMemberLoadHachiDisp.Value(), c.screen);
      EXPECT_EQ(f.chkMemberLoadHachiPrinter.Value(), c.printer);
      // A click turns the box over.
      if (c.untickScreen) f.chkMemberLoadHachiDisp.UserClick();
      if (c.untickPrinter) f.chkMemberLoadHachiPrinter.UserClick();
      (c.ok ? f.Command1 : f.Command2).UserClick();
    });
    EXPECT_EQ(view::MemberLoadDisplay.MemberLoadHatchScreen, c.screenAfter);
    EXPECT_EQ(view::MemberLoadDisplay.MemberLoadHatchPrinter, c.printerAfter);
  }
}

}  // namespace
}  // namespace zelk::loads
