// The headless forms layer: events from code-set values, option groups,
// frames, scroll bars, modal shows with Activate on return, unloading.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Hooks.h"
#include "platform/forms/Form.h"
#include "support/ScriptedHooks.h"

namespace zelk::forms {
namespace {

// Form shared by most of the tests. Handlers that only record events are attached in Build(), not
// in the constructor, so a test that skips Build() gets bare controls. The handlers capture this
// and append to log, so a built form has to stay at the same address.
struct TestForm : Form {
  TestForm() : Form("frmTest") {}
  Frame Frame1{*this, "Frame1"};
  Frame Frame2{*this, "Frame2"};
  ControlArray<OptionButton> opt;
  OptionButton optOther{*this, "optOther", &Frame2};
  TextBox txt{*this, "txt"};
  CommandButton cmd{*this, "cmd", &Frame1};
  CheckBox chk{*this, "chk"};
  ComboBox cmbList{*this, "cmbList"};
  ComboBox cmbEdit{*this, "cmbEdit"};
  VScrollBar vsb{*this, "vsb"};
  Timer tmr{*this, "tmr"};
  CommonDialog dlg{*this, "dlg"};
  Menu mnuTop{*this, "mnuTop", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  ControlArray<Menu> mnuItem;
  std::vector<std::string> log;

  void Build() {
    // All three buttons sit in Frame1 while optOther sits in Frame2, which gives the grouping test
    // two containers to compare.
    for (int i = 0; i < 3; ++i) opt.Add(*this, "opt", i, &Frame1);
    opt.ForEach([this](int i, OptionButton& o) { o.Click = [this, i] { log.push_back("opt" + std::to_string(i)); }; });
    optOther.Click = [this] { log.push_back("optOther"); };
    txt.Change = [this] {
      log.push_back("change:" + txt.Text());
      // Setting the text here re-enters this same handler. "-3" logs change:-3, then the nested
      // call logs change:5 and stops, because "5" has no leading minus.
      if (txt.Text().starts_with("-")) txt.SetText("5");
    };
    chk.Click = [this] { log.push_back("chk" + std::to_string(chk.Value())); };
    // The lists are filled before Click and Change are attached, so filling them cannot add log
    // entries. "a" becomes index 0 and "b" index 1.
    for (auto* c : {&cmbList, &cmbEdit}) {
      c->AddItem("a");
      c->AddItem("b");
    }
    cmbList.SetStyle(vbComboDropdownList);
    cmbList.Click = [this] { log.push_back("cmbList:" + cmbList.Text()); };
    cmbEdit.Change = [this] { log.push_back("cmbEdit:" + cmbEdit.Text()); };
    vsb.Change = [this] { log.push_back("vsb:" + std::to_string(vsb.Value())); };
    vsb.Scroll = [this] { log.push_back("scroll"); };
    // Indices 0 and 2 are used and 1 is left out, because the menu test relies on that gap.
    mnuItem.Add(*this, "mnuItem", 0, &mnuTop).SetCaption("新規");
    mnuItem.Add(*this, "mnuItem", 2, &mnuTop).SetCaption("開く");
    OnClick(mnuItem, [this](int i) { log.push_back("menu" + std::to_string(i)); });
  }
};

TEST(FormsLayer, CodeSetValuesRaiseTheUserEventsOnlyOnChange) {
  TestForm f;
  f.Build();
  f.txt.SetText("x");
  f.txt.SetText("x");
  f.chk.SetValue(1);
  f.chk.SetValue(1);
  f.chk.SetValue(0);
  f.cmbList.SetListIndex(1);
  f.cmbList.SetListIndex(1);
  // On a dropdown list, setting text selects the matching item and raises Click. The editable
  // combo below takes free text instead, raises Change, and reports index -1 when nothing matches.
  f.cmbList.SetText("a");
  f.cmbEdit.SetText("zz");
  EXPECT_EQ(f.cmbEdit.ListIndex(), -1);
  f.cmbEdit.SetText("b");
  EXPECT_EQ(f.cmbEdit.ListIndex(), 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"change:x", "chk1", "chk0", "cmbList:b", "cmbList:a", "cmbEdit:zz",
                                             "cmbEdit:b"}));
  EXPECT_THROW(f.cmbList.SetText("none"), platform::PlatformError);
}

TEST(FormsLayer, ChangeHandlerCorrectingItsOwnTextReentersOnce) {
  TestForm f;
  f.Build();
  f.txt.SetText("-3");
  EXPECT_EQ(f.txt.Text(), "5");
  EXPECT_EQ(f.log, (std::vector<std::string>{"change:-3", "change:5"}));
}

TEST(FormsLayer, OptionButtonsFormOneGroupPerContainer) {
  TestForm f;
  f.Build();
  // Selected first, so that a group spanning the whole form would clear it when opt[0] is set.
  f.optOther.SetValue(true);
  f.opt[0].SetValue(true);
  f.opt[2].SetValue(true);
  f.opt[2].SetValue(true);  // already selected: no event
  EXPECT_FALSE(f.opt[0].Value());
  EXPECT_TRUE(f.opt[2].Value());
  EXPECT_TRUE(f.optOther.Value());  // other frame untouched
  // opt[0] loses its selection to opt[2] without a second entry: being deselected raises no Click.
  EXPECT_EQ(f.log, (std::vector<std::string>{"optOther", "opt0", "opt2"}));
}

TEST(FormsLayer, DisabledFrameMakesItsControlsUnavailable) {
  TestForm f;
  f.Build();
  int clicks = 0;
  f.cmd.Click = [&] { ++clicks; };
  f.Frame1.SetEnabled(false);
  // Enabled() reports the control's own flag, while Available() also takes the containing frame
  // into account. User clicks depend on the latter.
  EXPECT_TRUE(f.cmd.Enabled());
  EXPECT_FALSE(f.cmd.Available());
  f.cmd.UserClick();
  f.opt[1].UserClick();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(f.opt[1].Value());
  f.Frame1.SetEnabled(true);
  f.cmd.UserClick();
  EXPECT_EQ(clicks, 1);
}

TEST(FormsLayer, ScrollBarAcceptsReversedRangeAndRaisesChangeFromCode) {
  TestForm f;
  f.Build();
  f.vsb.SetMin(50);
  f.vsb.SetMax(-20);
  // With min 50 and max -20 the valid values run from -20 to 50, so 80 is clamped to 50 and -40 to
  // -20. The expected log has no entry for reaching 50, and UserScroll raises Scroll without
  // Change.
  f.vsb.SetValue(80);
  EXPECT_EQ(f.vsb.Value(), 50);
  f.vsb.SetValue(-40);
  EXPECT_EQ(f.vsb.Value(), -20);
  f.vsb.UserScroll(10);
  EXPECT_EQ(f.log, (std::vector<std::string>{"vsb:-20", "scroll"}));
}

TEST(FormsLayer, ButtonPressMovesFocusSoLostFocusRunsBeforeClick) {
  TestForm f;
  f.Build();
  f.txt.LostFocus = [&] { f.log.push_back("lost"); };
  f.cmd.Click = [&] { f.log.push_back("click"); };
  f.txt.SetFocus();
  f.cmd.UserClick();
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost", "click"}));
  f.Frame1.SetEnabled(false);
  EXPECT_THROW(f.cmd.SetFocus(), platform::PlatformError);
}

TEST(FormsLayer, MenuArraysKeepTheirGapsAndDisabledParentsBlockItems) {
  TestForm f;
  f.Build();
  EXPECT_THROW(f.mnuItem[1], platform::PlatformError);
  f.mnuItem[2].UserClick();
  f.mnuTop.SetEnabled(false);
  f.mnuItem[0].UserClick();
  EXPECT_EQ(f.log, (std::vector<std::string>{"menu2"}));
  // The count is of existing items, not the highest index plus one.
  EXPECT_EQ(f.mnuTop.Items().size(), 2u);
}

TEST(FormsLayer, TimerTicksOnlyWhenEnabledAndNeverInsideItsOwnTick) {
  TestForm f;
  int ticks = 0;
  f.tmr.OnTimer = [&] {
    ++ticks;
    f.tmr.Tick();  // long work inside a tick does not queue another
  };
  // No interval has been set yet, so this tick must not count. Neither must the one made while
  // disabled, which leaves a single counted tick at the end.
  f.tmr.Tick();
  f.tmr.SetInterval(500);
  f.tmr.SetEnabled(false);
  f.tmr.Tick();
  f.tmr.SetEnabled(true);
  f.tmr.Tick();
  EXPECT_EQ(ticks, 1);
}

TEST(FormsLayer, CommonDialogCancelRaisesTheCancelErrorWhenAsked) {
  testing::ScriptedHooks hooks;
  TestForm f;
  // Scripted answers are used in order: nullopt stands for the user cancelling ShowOpen, and the
  // path answers ShowSave.
  hooks.ExpectFileDialog(std::nullopt);
  hooks.ExpectFileDialog(std::string("/tmp/a.dat"));
  f.dlg.CancelError = true;
  try {
    f.dlg.ShowOpen();
    // Reached only if ShowOpen returns normally, which would otherwise let the test pass without
    // checking the error number.
    ADD_FAILURE() << "no cancel error";
  } catch (const platform::PlatformError& e) {
    EXPECT_EQ(e.Number(), cdlCancel);
  }
  f.dlg.ShowSave();
  EXPECT_EQ(f.dlg.FileName, "/tmp/a.dat");
  ASSERT_EQ(hooks.FileDialogs().size(), 2u);
  EXPECT_TRUE(hooks.FileDialogs()[1].save);
}

TEST(FormsLayer, FileFilterDropsTheEmptyTrailingEntry) {
  // The text after the last bar is a lone space with no pattern to pair with, so one description
  // and pattern pair remains.
  auto f = platform::ParseFileFilter("入力データ ファイル (*.dat)|*.dat| ");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].first, "入力データ ファイル (*.dat)");
  EXPECT_EQ(f[0].second, "*.dat");
  EXPECT_EQ(platform::ParseFileFilter("a|*.a|b|*.b").size(), 2u);
  EXPECT_TRUE(platform::ParseFileFilter("").empty());
}

struct Parent : Form {
  Parent() : Form("frmParent") {
    Activate = [this] { ++activations; };
  }
  int activations = 0;
};
// loads is a member, so it counts loads of one instance and starts again at 0 in a new one. A
// nonzero refuse is copied into cancel and blocks unloading.
struct Child : Form {
  Child() : Form("frmChild") {
    Load = [this] { ++loads; };
    QueryUnload = [this](int& cancel, int) { cancel = refuse; };
  }
  int loads = 0;
  int refuse = 0;
  CommandButton OK{*this, "OK"};
};
// These slots outlive a single test, so tests using them call DiscardAllForms() at the start and
// end. Calling a slot yields its form, creating one if needed, whereas IsLoaded() creates nothing.
FormSlot<Parent> frmParent;
FormSlot<Child> frmChild;

TEST(FormsLayer, ModalShowReturnsWhenHiddenAndReactivatesTheCaller) {
  testing::ScriptedHooks hooks;
  DiscardAllForms();
  std::vector<std::string> order;
  // The callback plays the user while the form is modal. The child's script is registered inside
  // it, before the nested Show that uses it.
  hooks.ExpectModalShow("frmParent", [&](Form&) {
    hooks.ExpectModalShow("frmChild", [&](Form& child) {
      child.Hide();
      // Hide() does not cut the callback short; the child's Show returns only after it finishes,
      // hence the expected order.
      order.push_back("after hide");
    });
    frmChild().Show(vbModal);
    order.push_back("child returned");
    frmParent().Hide();
  });
  frmParent().Show(vbModal);
  EXPECT_EQ(order, (std::vector<std::string>{"after hide", "child returned"}));
  EXPECT_EQ(frmParent().activations, 2);  // on show and on the child's return
  EXPECT_EQ(frmChild().loads, 1);         // hidden forms stay loaded
  DiscardAllForms();
}

TEST(FormsLayer, UnloadGivesAFreshInstanceUnlessRefused) {
  testing::ScriptedHooks hooks;
  DiscardAllForms();
  frmChild().SetCaption("changed");
  frmChild().refuse = 1;
  EXPECT_FALSE(UnloadForm(frmChild()));
  EXPECT_EQ(frmChild().Caption(), "changed");
  frmChild().refuse = 0;
  EXPECT_TRUE(UnloadForm(frmChild()));
  // IsLoaded() is tested first so that the short circuit avoids creating a form just to look at
  // its caption.
  EXPECT_FALSE(frmChild.IsLoaded() && frmChild().Caption() == "changed");
  // This call creates the new instance, with an empty caption and its own load count of 1.
  EXPECT_EQ(frmChild().Caption(), "");
  EXPECT_EQ(frmChild().loads, 1);
  DiscardAllForms();
  frmChild.UnloadIfLoaded();  // not loaded: nothing is created
  EXPECT_FALSE(frmChild.IsLoaded());
}

// The hooks live inside the function, so anything they report, even on destruction, falls within
// the statement that EXPECT_NONFATAL_FAILURE watches. That macro requires exactly one failure
// containing the given text.
void ShowChildUnscripted() {
  testing::ScriptedHooks hooks;
  frmChild().Show(vbModal);
}

void UnscriptedMessageBox() {
  testing::ScriptedHooks hooks;
  platform::MsgBox("予期しない");
}

TEST(FormsLayer, UnexpectedModalShowOrBoxFailsTheTest) {
  DiscardAllForms();
  EXPECT_NONFATAL_FAILURE(ShowChildUnscripted(), "unexpected modal show of frmChild");
  EXPECT_NONFATAL_FAILURE(UnscriptedMessageBox(), "unexpected message box: 予期しない");
  DiscardAllForms();
}

TEST(FormsLayer, TextSurfaceKeepsPrintedLinesUntilCls) {
  TestForm f;
  f.SetClientSize(4305, 4695);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 4305);
  f.SetCurrentX(1);
  f.SetCurrentY(1);
  // Passing false keeps the line open, so the next item shares its y and starts further right. The
  // following Print ends the line, and "next" starts at x 0, not at the earlier CurrentX of 1.
  f.Print("節点数 =", false);
  f.Print(" 12 ");
  f.Print("next");
  ASSERT_EQ(f.Surface().Items().size(), 3u);
  EXPECT_GT(f.Surface().Items()[1].x, f.Surface().Items()[0].x);
  EXPECT_EQ(f.Surface().Items()[1].y, f.Surface().Items()[0].y);
  EXPECT_GT(f.Surface().Items()[2].y, f.Surface().Items()[1].y);
  EXPECT_EQ(f.Surface().Items()[2].x, 0);
  f.Cls();
  EXPECT_TRUE(f.Surface().Items().empty());
}

}  // namespace
}  // namespace zelk::forms
