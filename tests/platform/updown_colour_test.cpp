// The spin button bound to a buddy text box, and the colour chooser of the
// common dialog control.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Hooks.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/ScriptedHooks.h"

namespace zelk::forms {
namespace {

class SpinForm : public Form {
 public:
  SpinForm() : Form("SpinForm") {
    spin.SetBuddy(&box);
    spin.SetMin(1);
    spin.SetMax(16);
    box.Change = [this] {
      changes.push_back(box.Text());
      // The buddy's own check, as the forms write it: back into the spin's range.
      if (vb_value() > spin.Max()) box.SetText(std::to_string(spin.Max()));
    };
  }
  double vb_value() const { return vb::Val(box.Text()); }
  TextBox box{*this, "box"};
  UpDown spin{*this, "spin"};
  std::vector<std::string> changes;
};

TEST(UpDownTest, PressesStepTheBuddyWithinTheRangeAndRaiseItsChange) {
  struct Case {
    const char* start;
    int increment;
    bool up;
    const char* text;  // the buddy's text after the press
    int changes;       // Change events of the buddy
  };
  const Case cases[] = {
      {"4", 1, true, "5", 1},     {"4", 1, false, "3", 1},  {"16", 1, true, "16", 0},
      {"1", 1, false, "1", 0},    {"15", 3, true, "16", 1}, {"2", 3, false, "1", 1},
      {"7.6", 1, true, "9", 1},   {"", 1, true, "2", 1},    {"abc", 1, false, "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
    SpinForm f;
    f.spin.SetIncrement(c.increment);
    f.box.SetText(c.start);
    f.changes.clear();
    if (c.up)
      f.spin.UserUp();
    else
      f.spin.UserDown();
    EXPECT_EQ(f.box.Text(), c.text);
    EXPECT_EQ(static_cast<int>(f.changes.size()), c.changes);
  }
}

TEST(UpDownTest, ANegativeRangeAndAReversedRange) {
  SpinForm f;
  f.box.Change = nullptr;
  f.spin.SetMin(-180);
  f.spin.SetMax(180);
  f.box.SetText("-180");
  f.spin.UserDown();
  EXPECT_EQ(f.box.Text(), "-180");
  f.spin.UserUp();
  EXPECT_EQ(f.box.Text(), "-179");
  EXPECT_EQ(f.spin.Value(), -179);
  // A number beyond the range (a buddy without a check) comes back inside it.
  f.box.SetText("400");
  f.spin.UserDown();
  EXPECT_EQ(f.box.Text(), "180");

  // Min above Max: up still goes towards Max.
  f.spin.SetMin(10);
  f.spin.SetMax(0);
  f.box.SetText("5");
  f.spin.UserUp();
  EXPECT_EQ(f.box.Text(), "4");
  f.spin.UserDown();
  f.spin.UserDown();
  EXPECT_EQ(f.box.Text(), "6");
}

TEST(UpDownTest, ADisabledSpinDoesNothing) {
  SpinForm f;
  f.box.SetText("4");
  f.spin.SetEnabled(false);
  f.spin.UserUp();
  EXPECT_EQ(f.box.Text(), "4");
}

class ChooserForm : public Form {
 public:
  ChooserForm() : Form("ChooserForm") {}
  CommonDialog dialog{*this, "CommonDialog1"};
};

TEST(ColourChooserTest, TheChosenColourOrTheStartColourOnCancel) {
  testing::ScriptedHooks hooks;
  ChooserForm f;
  f.dialog.Color = 0xC0C0C0;
  hooks.ExpectColorDialog(0x0000FF, 0xC0C0C0);
  f.dialog.ShowColor();
  EXPECT_EQ(f.dialog.Color, 0x0000FF);

  hooks.ExpectColorDialog(std::nullopt, 0x0000FF);
  f.dialog.ShowColor();
  EXPECT_EQ(f.dialog.Color, 0x0000FF);

  f.dialog.CancelError = true;
  hooks.ExpectColorDialog(std::nullopt);
  try {
    f.dialog.ShowColor();
    ADD_FAILURE() << "a cancel with CancelError raises";
  } catch (const platform::PlatformError& e) {
    EXPECT_EQ(e.Number(), cdlCancel);
  }
  EXPECT_EQ(f.dialog.Color, 0x0000FF);
}

TEST(ColourChooserTest, WithoutAHostTheChooserCancels) {
  ChooserForm f;
  f.dialog.Color = 0x123456;
  f.dialog.ShowColor();
  EXPECT_EQ(f.dialog.Color, 0x123456);
}

}  // namespace
}  // namespace zelk::forms
