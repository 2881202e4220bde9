// The display-settings dialogs: typing checks, what OK stores and what Cancel
// leaves, as a user plays them through the modal shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/DisplayDialogLinks.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispProperty.h"
#include "view/forms/FrmDispTerm2.h"
#include "view/forms/FrmDispTurning.h"
#include "view/forms/FrmRendering.h"
#include "view/forms/FrmSupConDisp.h"
#include "view/interact/PickDialogs.h"

namespace zelk::view {
namespace {

// Drives the display dialogs through their own controls and then checks the global view settings
// they write to. A typical test queues the expected modal show, plays clicks and edits inside it,
// and compares globals such as DisplayConditions, DisplayItems, ItemStyleTable or RenderSettings
// afterwards. Because those globals and the forms outlive a single show, SetUp puts known values
// in place and TearDown drops the forms, the canvas pointer and the installed links. Message
// boxes, colour choosers and nested dialogs have to be announced to the hooks before the click
// that opens them.
class DisplayDialogs : public ::testing::Test {
 protected:
  // The dialogs read and write globals, so leftovers from an earlier test would show up as wrong
  // opening values. The two perspective scroll limits are chosen to be recognisable: 30 and -40
  // come back as 300 and -400 in the projection test. The styles are blanked so that any non-zero
  // colour must come from the test itself.
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    DisplayItems = DisplayItemsRecord{};
    testsupport::ViewStart(&canvas);
    model::PerspectiveScrollMin = 30;
    model::PerspectiveScrollMax = -40;
    VerticalRotationScroll = RotationScrollState{};
    for (ItemStyle& s : ItemStyleTable.entries) s = ItemStyle{};
  }
  // The links may hold lambdas that captured a test's local variables by reference, so they must
  // be emptied before another test can call them. Canvas is cleared because the recording target
  // is a member of the fixture and dies with it. Discarding the forms keeps one test's typed text
  // out of the next.
  void TearDown() override {
    DisplayDialogLinks = {};
    Canvas = nullptr;
    forms::DiscardAllForms();
  }
  // The dialog shown modally; `user` plays the user inside it.
  template <class Dialog>
  void Play(Dialog& (*accessor)(), const char* name, std::function<void(Dialog&)> user) {
    // The expectation has to be queued before Show, because the user's part runs from inside the
    // modal call and the lines below it run only after the dialog has closed. The accessor is
    // called again inside the hook, which relies on it handing back the same form that is being
    // shown.
    hooks.ExpectModalShow(name, [&](forms::Form&) { user(accessor()); });
    accessor().Show(forms::vbModal);
    // Catches a dialog that was never shown, and also a message box, chooser or nested dialog that
    // the user's part announced but the code did not open.
    hooks.VerifyAllConsumed();
  }
  draw::RecordingTarget canvas;
  testing::ScriptedHooks hooks;
};

// ---------------------------------------------------------------- conditions

TEST_F(DisplayDialogs, ConditionBoxesAreCorrectedAsTyped) {
  // Pointers to members let one table drive different boxes of the same form; the box is picked
  // with f.*c.box at run time.
  struct Case {
    forms::TextBox FrmDispCondition::*box;
    const char* typed;
    const char* shown;
  };
  // Too large a value falls to the upper limit, but a negative one usually becomes 1 rather than
  // the nearest limit: -3 in the backup time gives 1 although 0 is accepted there. The fraction
  // digits are the exception, where -1 gives 0. The rotation factor keeps -5 while typing, since
  // its limits are applied on OK.
  const Case cases[] = {
      {&FrmDispCondition::txtLoadMark, "150", "100"},       {&FrmDispCondition::txtLoadMark, "-2", "1"},
      {&FrmDispCondition::txtSupMark, "101", "100"},        {&FrmDispCondition::txtDistLoadMark1, "2000", "1000"},
      {&FrmDispCondition::txtDistLoadMark1, "999", "999"},  {&FrmDispCondition::txtBackUpTime, "-3", "1"},
      {&FrmDispCondition::txtBackUpTime, "0", "0"},         {&FrmDispCondition::txtHyoujiBairitu, "-0.5", "1"},
      {&FrmDispCondition::txtLINT, "17", "16"},             {&FrmDispCondition::txtLINT, "0", "1"},
      {&FrmDispCondition::txtLFRT, "11", "10"},             {&FrmDispCondition::txtLFRT, "-1", "0"},
      {&FrmDispCondition::txtMouseKaitenBairitu, "-5", "-5"},
  };
  // No modal show is needed here: the corrections happen in the edit events, so the form can be
  // used straight from its accessor.
  FrmDispCondition& f = frmDispCondition();
  for (const Case& c : cases) {
    SCOPED_TRACE((f.*c.box).Name() + " " + c.typed);
    (f.*c.box).UserEdit(c.typed);
    EXPECT_EQ((f.*c.box).Text(), c.shown);
  }
  // The digit spins stop at their ends.
  f.txtLFRT.SetText("10");
  // Starting on the limit itself shows that a further step neither passes it nor wraps round to
  // the other end.
  f.UpDownLFRT.UserUp();
  EXPECT_EQ(f.txtLFRT.Text(), "10");
  f.txtLINT.SetText("1");
  f.UpDownLINT.UserDown();
  EXPECT_EQ(f.txtLINT.Text(), "1");
  f.UpDownLINT.UserUp();
  EXPECT_EQ(f.txtLINT.Text(), "2");
}

TEST_F(DisplayDialogs, ConditionProjectionSetsTheMainBarAndKeepsTheAngle) {
  // Both start values have a fraction so that rounding is visible. The bar holds whole numbers,
  // and the stored angle must not be overwritten with the rounded one.
  ViewAngleX = 35.5;
  PerspectiveShiftZ = -2.04;
  // The dialog type is spelled out because a lambda cannot be deduced into the std::function
  // parameter of Play; with the type given, it converts.
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) {
    f.opt3D[1].UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(PerspectiveFlag, 1);
  EXPECT_EQ(DisplayConditions.DisplayProjection, 1);
  const RotationScrollState& bar = VerticalRotationScroll;
  // In perspective the bar works in tenths of the shift, with its ends taken crosswise from the
  // fixture: Min is -40 times 10 and Max is 30 times 10. The shift -2.04 becomes -20.4 and is
  // expected as -21, so it is rounded down, not to the nearest.
  EXPECT_EQ(std::vector<int>({bar.Min, bar.Max, bar.SmallChange, bar.LargeChange, bar.Value}),
            std::vector<int>({-400, 300, 5, 50, -21}));

  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) {
    EXPECT_TRUE(f.opt3D[1].Value()) << "the dialog opens on the stored projection";
    f.opt3D[0].UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(PerspectiveFlag, 0);
  EXPECT_EQ(DisplayConditions.DisplayProjection, 0);
  // Back in parallel projection the bar counts degrees from -180 to 180, and 35.5 appears as 36.
  // The angle itself is checked separately below and must still be 35.5, otherwise each switch of
  // projection would shift the view a little.
  EXPECT_EQ(std::vector<int>({bar.Min, bar.Max, bar.SmallChange, bar.LargeChange, bar.Value}),
            std::vector<int>({-180, 180, 1, 5, 36}));
  EXPECT_EQ(ViewAngleX, 35.5);
}

TEST_F(DisplayDialogs, ConditionDigitsRebuildThePatternOnlyWhenChanged) {
  DisplayConditions.ValueIntegerDigits = 4;
  DisplayConditions.ValueFractionDigits = 1;
  // A marker that no digit setting would produce. If OK rebuilt the pattern without a change of
  // digits, the marker would be gone.
  ValueFormat = "untouched";
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) { f.Command1.UserClick(); });
  EXPECT_EQ(ValueFormat, "untouched");

  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) {
    EXPECT_EQ(f.txtLFRT.Text(), "1");
    f.txtLFRT.UserEdit("3");
    f.Command1.UserClick();
  });
  EXPECT_EQ(DisplayConditions.ValueFractionDigits, 3);
  EXPECT_EQ(DisplayConditions.ValueIntegerDigits, 4);
  // Four integer digits give three optional places and one forced zero, and three fraction digits
  // give three zeros. Only the fraction box was edited, so the integer part must come from the
  // stored 4.
  EXPECT_EQ(ValueFormat, "###0.000");
}

TEST_F(DisplayDialogs, ConditionRotationFactorIsLimited) {
  struct Case {
    const char* typed;
    float stored;
  };
  // The limits are not symmetrical: 25 is cut to 10, but 0 and -1 fall back to 1 instead of a
  // smallest factor. Fractions above zero such as 0.5 are legal and stay as typed.
  for (const Case& c : {Case{"25", 10}, Case{"0", 1}, Case{"-1", 1}, Case{"0.5", 0.5f}, Case{"10", 10}}) {
    SCOPED_TRACE(c.typed);
    Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [&](FrmDispCondition& f) {
      f.txtMouseKaitenBairitu.UserEdit(c.typed);
      f.Command1.UserClick();
    });
    EXPECT_FLOAT_EQ(DisplayConditions.MouseRotationFactor, c.stored);
  }
}

TEST_F(DisplayDialogs, ConditionRangeOptionRequestsARefitOnlyWhenChanged) {
  // Cleared first, so that the -1 expected further down can only come from the changed range
  // option. OK with the option untouched must leave the flag at 0.
  ProjectionRefit = 0;
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) { f.Command1.UserClick(); });
  EXPECT_EQ(ProjectionRefit, 0);
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) {
    f.optRange[1].UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(ProjectionRefit, -1);
  EXPECT_EQ(DisplayConditions.DisplayRangeOption, 1);
}

TEST_F(DisplayDialogs, ConditionOkStoresTheBackgroundColoursFontAndMarks) {
  int saves = 0;
  int32_t interval = 5;
  // The links stand in for the program around the dialog. They capture locals by reference, which
  // is sound only because TearDown empties them before another test runs. The interval starts at 5
  // so that the typed 12 is a real change.
  DisplayDialogLinks.SettingsSave = [&saves] { ++saves; };
  DisplayDialogLinks.BackupInterval = [&interval] { return interval; };
  DisplayDialogLinks.BackupIntervalSet = [&interval](int32_t m) { interval = m; };
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) {
    f.optBackColor[1].UserClick();
    f.optmemberColor[1].UserClick();
    f.cmbFontName.UserEdit("ＭＳ 明朝");
    f.cmbFont.UserEdit("10.5");
    f.txtSupMark.UserEdit("2.5");
    f.txtBackUpTime.UserEdit("12");
    f.Command1.UserClick();
  });
  const DisplayConditionsRecord& c = DisplayConditions;
  EXPECT_EQ(c.DisplayBackground, 1);
  EXPECT_EQ(c.MemberColourMode, 1);
  EXPECT_EQ(c.DisplayFontName, "ＭＳ 明朝");
  EXPECT_FLOAT_EQ(c.DisplayFontSize, 10.5f);
  EXPECT_FLOAT_EQ(c.SupportMarkScale, 2.5f);
  EXPECT_EQ(interval, 12);
  EXPECT_EQ(c.BackupIntervalShown, 12);
  // The colour components sit at indices 1 to 3. A sum of zero stands for black on the assumption
  // that no component is negative. OK must rebuild the colour table and pass the colour on to the
  // canvas, not just store the option.
  EXPECT_EQ(ColourTable[StyleItem::Background][1] + ColourTable[StyleItem::Background][2] + ColourTable[StyleItem::Background][3], 0) << "a black canvas";
  EXPECT_EQ(canvas.BackColor(), 0);
  EXPECT_EQ(canvas.FontName(), "ＭＳ 明朝");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(model::OperationCancelled, 0);
}

TEST_F(DisplayDialogs, ConditionRefusesBadNumbersAndStaysOpenStoringNothing) {
  struct Case {
    std::function<void(FrmDispCondition&)> edit;
    const char* message;
  };
  // Each edit passes the typing stage and is refused only on OK. The text 1e300 is a readable
  // number, so it gets the limit message instead of the one for a bad size. A number with trailing
  // letters, as in 4a, is refused here, while the rendering dialog takes the leading digits of
  // such text.
  const Case cases[] = {
      {[](FrmDispCondition& f) {
         f.optHyoujiBairitu[1].UserClick();
         f.txtHyoujiBairitu.UserEdit("0");
       },
       DisplayScaleMessage},
      {[](FrmDispCondition& f) { f.cmbFont.UserEdit("大きい"); }, FontSizeMessage},
      {[](FrmDispCondition& f) { f.cmbFont.UserEdit("-9"); }, FontSizeMessage},
      {[](FrmDispCondition& f) { f.cmbFont.UserEdit("1e300"); }, FontSizeLimitMessage},
      {[](FrmDispCondition& f) { f.txtSupMark.UserEdit(""); }, NumberMessage},
      {[](FrmDispCondition& f) { f.txtLINT.UserEdit("4a"); }, NumberMessage},
      {[](FrmDispCondition& f) { f.txtMouseKaitenBairitu.UserEdit("x"); }, NumberMessage},
  };
  const DisplayConditionsRecord before = DisplayConditions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [&](FrmDispCondition& f) {
      // A valid change is made before the bad one. If OK stored settings one by one while checking
      // them, the background would already be changed when the message appears.
      f.optBackColor[1].UserClick();
      c.edit(f);
      hooks.ExpectMsgBox(c.message, platform::vbOK);
      f.Command1.UserClick();
      EXPECT_TRUE(f.Visible()) << "the dialog stays open";
      // The refused OK leaves the modal show running, so the dialog has to be closed by its cancel
      // button. That is also why the cancelled flag is expected to be 1 below.
      f.Command2.UserClick();
    });
    EXPECT_EQ(DisplayConditions.DisplayBackground, before.DisplayBackground);
    EXPECT_EQ(DisplayConditions.DisplayScaleMode, before.DisplayScaleMode);
    EXPECT_EQ(model::OperationCancelled, 1);
  }
}

TEST_F(DisplayDialogs, ConditionCancelAndEditsLostOnReturnFromTheItemDialogStoreNothing) {
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [](FrmDispCondition& f) {
    f.optBackColor[1].UserClick();
    f.Command2.UserClick();
  });
  EXPECT_EQ(DisplayConditions.DisplayBackground, 0);
  EXPECT_EQ(model::OperationCancelled, 1);

  // Coming back from the nested dialog refills this one from the stored settings, even though the
  // nested one was cancelled. The 7 typed for the support mark is replaced by the stored 1, so the
  // following OK stores the old values again.
  Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [this](FrmDispCondition& f) {
    f.optBackColor[1].UserClick();
    f.txtSupMark.UserEdit("7");
    hooks.ExpectModalShow("frmDispProperty", [](forms::Form&) { frmDispProperty().cmdCansel.UserClick(); });
    f.Command3.UserClick();
    EXPECT_TRUE(f.optBackColor[0].Value()) << "the return refills the dialog";
    EXPECT_EQ(f.txtSupMark.Text(), "1");
    f.Command1.UserClick();
  });
  EXPECT_EQ(DisplayConditions.DisplayBackground, 0);
  EXPECT_FLOAT_EQ(DisplayConditions.SupportMarkScale, 1);
}

// ---------------------------------------------------------------- rotation

TEST_F(DisplayDialogs, TurningBoxesAreCorrectedAsTypedAndFollowTheBars) {
  FrmDispTurning& f = frmDispTurning();
  // Raising the activate event fills the boxes and bars from the stored angles without a modal
  // show.
  f.RaiseActivate();
  struct Case {
    forms::TextBox FrmDispTurning::*box;
    const char* typed;
    const char* shown;
  };
  // The three angles are held within -180 to 180. A negative depth in txtVp becomes 10 instead of
  // 0, while txtVx has no such limit and keeps -5.
  for (const Case& c : {Case{&FrmDispTurning::txtALPHA, "200", "180"}, Case{&FrmDispTurning::txtGAMMA, "-181", "-180"},
                        Case{&FrmDispTurning::txtBETA, "190", "180"}, Case{&FrmDispTurning::txtVp, "-5", "10"},
                        Case{&FrmDispTurning::txtVx, "-5", "-5"}}) {
    SCOPED_TRACE(c.typed);
    (f.*c.box).UserEdit(c.typed);
    EXPECT_EQ((f.*c.box).Text(), c.shown);
  }
  f.txtGAMMA.UserEdit("12");
  EXPECT_EQ(f.HScroll1.Value(), 12);
  f.txtGAMMA.UserEdit("-");
  EXPECT_EQ(f.HScroll1.Value(), 12) << "a lone minus sign does not move the bar";
  f.txtGAMMA.UserEdit("-4");
  EXPECT_EQ(f.HScroll1.Value(), -4);
  f.txtALPHA.UserEdit("35.5");
  // The bar can only take a whole number and moves to 36, but that move must not write back into
  // the box, or the typed 35.5 would be lost. When the bar is moved directly, the box does follow
  // it.
  EXPECT_EQ(f.VScroll1.Value(), 36);
  EXPECT_EQ(f.txtALPHA.Text(), "35.5");
  f.VScroll1.SetValue(20);
  EXPECT_EQ(f.txtALPHA.Text(), "20");
  f.UpDown2.UserUp();
  EXPECT_EQ(f.txtALPHA.Text(), "21");
  EXPECT_EQ(f.VScroll1.Value(), 21);
}

TEST_F(DisplayDialogs, TurningInPerspectiveTheVerticalBarAndTheXAngleGoTheirOwnWays) {
  DisplayConditions.DisplayProjection = 1;
  FrmDispTurning& f = frmDispTurning();
  f.RaiseActivate();
  f.VScroll1.SetValue(20);
  // In perspective the vertical bar no longer stands for the X angle, so moving it to 20 leaves
  // the box at 35 and typing 50 leaves the bar at 20. In parallel projection the same two actions
  // are linked.
  EXPECT_EQ(f.txtALPHA.Text(), "35");
  f.txtALPHA.UserEdit("50");
  EXPECT_EQ(f.VScroll1.Value(), 20);
  DisplayConditions.DisplayProjection = 0;
}

TEST_F(DisplayDialogs, TurningPresetsStoreOnlyOnOkAndLeaveThePerspective) {
  PerspectiveDepth = 250;
  PerspectiveShiftZ = -3;
  Play<FrmDispTurning>(frmDispTurning, "frmDispTurning", [](FrmDispTurning& f) {
    f.Command3.UserClick();
    EXPECT_EQ(f.HScroll1.Value(), 0);
    EXPECT_EQ(f.VScroll1.Value(), 90);
    f.Command1.UserClick();
  });
  // The preset has filled only the controls; the angles reach the globals through OK. Depth and
  // shift were set to 250 and -3 beforehand to show that a preset of angles carries them through
  // unchanged.
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({90, 0, 0}));
  EXPECT_EQ(PerspectiveDepth, 250);
  EXPECT_EQ(PerspectiveShiftZ, -3);
  EXPECT_EQ(PerspectiveDepthUsed, 250);

  Play<FrmDispTurning>(frmDispTurning, "frmDispTurning", [](FrmDispTurning& f) {
    f.Command6.UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({35, 0, -35}));

  Play<FrmDispTurning>(frmDispTurning, "frmDispTurning", [](FrmDispTurning& f) {
    f.Command8.UserClick();
    f.Command2.UserClick();
  });
  // Another preset was chosen and then cancelled, so the angles of the previous OK, 35, 0 and -35,
  // must still stand.
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({35, 0, -35}));
  EXPECT_EQ(model::OperationCancelled, 1);

  Play<FrmDispTurning>(frmDispTurning, "frmDispTurning", [](FrmDispTurning& f) {
    f.txtALPHA.UserEdit("35.5");
    f.txtVp.UserEdit("");
    f.Command1.UserClick();
  });
  EXPECT_EQ(ViewAngleX, 35.5);
  EXPECT_EQ(PerspectiveDepth, 0) << "parallel: the empty depth is stored as typed";
}

// ---------------------------------------------------------------- items

TEST_F(DisplayDialogs, ItemsBuildTheLabelPassesInTheirFixedOrder) {
  struct Case {
    std::vector<forms::CheckBox FrmDispTerm2::*> ticked;
    std::vector<ViewItemCode> list;
  };
  // The order of ticking does not matter: node numbers are ticked first but come last in the list.
  // Load boxes add no pass of their own, so ticking only those leaves the plain model item, just
  // as ticking nothing does.
  const Case cases[] = {
      {{}, {ItemModel}},
      {{&FrmDispTerm2::chknodedisp, &FrmDispTerm2::chkMemDisp}, {ItemMemberNumbers, ItemNodeNumbers}},
      {{&FrmDispTerm2::chkNodeLoad, &FrmDispTerm2::chkMemLoad}, {ItemModel}},
      {{&FrmDispTerm2::chknodedisp, &FrmDispTerm2::chkCMQLoad, &FrmDispTerm2::chkMemComment,
        &FrmDispTerm2::chkMemRigid, &FrmDispTerm2::chkMemMark, &FrmDispTerm2::chkMemDisp},
       {ItemMemberNumbers, ItemSectionSymbols, ItemRigidZones, ItemMaterials, ItemCmqTypes, ItemNodeNumbers}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.size());
    // A start value that appears in none of the expected lists, so it can be recognised afterwards
    // as the previous item.
    ViewItem = ItemNodeTemperatures;
    DisplayItems.ShowNodeLoads = 0;
    Play<FrmDispTerm2>(frmDispTerm2, "frmDispTerm2", [&](FrmDispTerm2& f) {
      // The dialog opens on the flags stored by the previous case, and UserClick toggles, so a box
      // left ticked would be switched off. Only the boxes that recur between cases are cleared; a
      // new case that reuses another box has to clear it here too.
      for (auto box : {&FrmDispTerm2::chknodedisp, &FrmDispTerm2::chkMemDisp}) (f.*box).SetValue(0);
      for (auto box : c.ticked) (f.*box).UserClick();
      f.Command1.UserClick();
    });
    EXPECT_EQ(ViewItemList, c.list);
    EXPECT_EQ(ViewItem, c.list[0]);
    EXPECT_EQ(PreviousViewItem, ItemNodeTemperatures);
  }
  EXPECT_EQ(DisplayItems.ShowMemberLoads, 1) << "the load boxes are stored all the same";
}

TEST_F(DisplayDialogs, ItemsCutCategoryNamesToSixBytesOfWholeCharacters) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Full-width characters count as two bytes and half-width ones as one. Three kanji fill the six
  // bytes exactly; abc大 makes five, and the next kanji would need seven, so it is dropped whole.
  // The six half-width kana fit as they are. Surrounding blanks are removed.
  const Case cases[] = {{"柱梁壁床基礎杭斜材", "柱梁壁"}, {"abc大梁", "abc大"}, {"  梁 ", "梁"}, {"", ""},
                        {"ｶﾃｺﾞﾘｰ", "ｶﾃｺﾞﾘｰ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Play<FrmDispTerm2>(frmDispTerm2, "frmDispTerm2", [&](FrmDispTerm2& f) {
      f.txtMember[2].SetText(c.typed);
      f.Command1.UserClick();
    });
    EXPECT_EQ(DisplayItems.MemberCategoryName[2], c.stored);
  }
}

TEST_F(DisplayDialogs, ItemsOkInAPlaneWindowKeepsThePlaneAndRedrawsTheCurrentWindow) {
  DisplayRangeMode = RangeWindowXY;
  Play<FrmDispTerm2>(frmDispTerm2, "frmDispTerm2", [](FrmDispTerm2& f) {
    f.chkMemDisp.UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(PreviousRangePlane, RangeWindowXY);
  // After OK the range mode is the current window, so the plane has to be remembered in
  // PreviousRangePlane or it would be lost.
  EXPECT_EQ(DisplayRangeMode, RangeCurrentWindow);
  EXPECT_EQ(DisplayItems.ShowMemberNumbers, 1);

  Play<FrmDispTerm2>(frmDispTerm2, "frmDispTerm2", [](FrmDispTerm2& f) {
    EXPECT_EQ(f.chkMemDisp.Value(), 1) << "the dialog opens on the stored flags";
    f.chkMemDisp.UserClick();
    f.chkSupCon.UserClick();
    f.Command2.UserClick();
  });
  EXPECT_EQ(DisplayItems.ShowMemberNumbers, 1);
  EXPECT_EQ(DisplayItems.ShowSupports, 1);
  EXPECT_EQ(model::OperationCancelled, 1);
}

TEST_F(DisplayDialogs, ItemsLoadButtonsOpenTheLoadDialogsByNameWhenRegistered) {
  struct Plain : forms::Form {
    explicit Plain(const char* name) : Form(name) {}
  };
  Plain nodeLoad("frmNodeLoad");
  // The registered function refers to a local form, so the entry is replaced by an empty one at
  // the end of the test, before that form is destroyed.
  PickDialogRegister("frmNodeLoad", [&nodeLoad]() -> forms::Form& { return nodeLoad; });
  Play<FrmDispTerm2>(frmDispTerm2, "frmDispTerm2", [this](FrmDispTerm2& f) {
    hooks.ExpectModalShow("frmNodeLoad", [](forms::Form& form) { form.Hide(); });
    f.Command3.UserClick();
    hooks.ExpectModalShow("frmPlaneLoadCondition", [](forms::Form& form) { form.Hide(); });
    f.Command5.UserClick();
    f.Command2.UserClick();
  });
  PickDialogRegister("frmNodeLoad", {});
}

TEST_F(DisplayDialogs, SupportDisplayStoresOnOkAndKeepsOnCancel) {
  DisplayItems.ShowOriginMark = DisplayItems.ShowSupportCodes = DisplayItems.ShowSupportValues = 0;
  Play<FrmSupConDisp>(frmSupConDisp, "frmSupConDisp", [](FrmSupConDisp& f) {
    f.chkSupG0.UserClick();
    f.chkSupValue.UserClick();
    // The buttons are the other way round from the other dialogs: here Command2 stores and
    // Command1 cancels.
    f.Command2.UserClick();
  });
  EXPECT_EQ(std::vector<int>({DisplayItems.ShowOriginMark, DisplayItems.ShowSupportCodes,
                              DisplayItems.ShowSupportValues}),
            std::vector<int>({1, 0, 1}));
  Play<FrmSupConDisp>(frmSupConDisp, "frmSupConDisp", [](FrmSupConDisp& f) {
    EXPECT_EQ(std::vector<int>({f.chkSupG0.Value(), f.chkSup01.Value(), f.chkSupValue.Value()}),
              std::vector<int>({1, 0, 1}));
    f.chkSupG0.UserClick();
    f.chkSup01.UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(std::vector<int>({DisplayItems.ShowOriginMark, DisplayItems.ShowSupportCodes,
                              DisplayItems.ShowSupportValues}),
            std::vector<int>({1, 0, 1}));
}

// The face box names the faces actually drawn, never the keys the settings
// keep; the keys stay as they were stored.
TEST_F(DisplayDialogs, ConditionFaceShowsTheFaceDrawnAndKeepsTheStoredKey) {
  struct Case {
    const char* stored;
    const char* shown;  // what the box shows on opening
    const char* chosen;  // what the user leaves in it (nothing: as shown)
    const char* kept;
  };
  // Two spellings of the gothic key, with and without the space, show the same face, and an
  // untouched OK keeps whichever was stored. Choosing a face writes the key that belongs to it, so
  // IPA明朝 is kept as ＭＳ 明朝. An unknown name is shown and kept unchanged.
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAゴシック", nullptr, "ＭＳ ゴシック"},
      {"ＭＳゴシック", "IPAゴシック", nullptr, "ＭＳゴシック"},
      {"ＭＳ ゴシック", "IPAゴシック", "IPA明朝", "ＭＳ 明朝"},
      {"ＭＳ 明朝", "IPA明朝", "IPAゴシック", "ＭＳ ゴシック"},
      {"どこにもない書体", "どこにもない書体", nullptr, "どこにもない書体"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + (c.chosen ? c.chosen : "-"));
    DisplayConditions.DisplayFontName = c.stored;
    Play<FrmDispCondition>(frmDispCondition, "frmDispCondition", [&](FrmDispCondition& f) {
      EXPECT_EQ(f.cmbFontName.Text(), c.shown);
      // A failed ASSERT leaves only this lambda, not the whole test. It is used here so that the
      // list entries below are not read when the list is shorter than expected.
      ASSERT_EQ(f.cmbFontName.ListCount(), 2);
      EXPECT_EQ(f.cmbFontName.List(0), "IPAゴシック");
      EXPECT_EQ(f.cmbFontName.List(1), "IPA明朝");
      if (c.chosen) f.cmbFontName.UserEdit(c.chosen);
      f.Command1.UserClick();
    });
    EXPECT_EQ(DisplayConditions.DisplayFontName, c.kept);
  }
}

// ---------------------------------------------------------------- item styles

TEST_F(DisplayDialogs, PropertyShowsAnItemWithoutCountingItAsAChange) {
  ItemStyleTable[StyleItem::MemberClass1].Red = 10;
  FrmDispProperty& f = frmDispProperty();
  EXPECT_EQ(f.cmbTerm.ListIndex(), 0);
  // The enabled state of OK is the dialog's mark for unsaved changes. Filling the boxes, at first
  // or when another item is chosen, also sets their contents in code, and that must not count as
  // an edit.
  EXPECT_FALSE(f.cmdOK.Enabled());
  EXPECT_EQ(f.cmbTerm.List(0), DisplayItems.MemberCategoryName[0] + "    ");
  EXPECT_EQ(f.cmbFontName.Text(), "ＭＳ ゴシック") << "an empty face is shown as the gothic face";
  EXPECT_EQ(f.cmbFontSize.Text(), " 9");
  f.cmbTerm.SetListIndex(7);
  EXPECT_FALSE(f.cmdOK.Enabled());
  f.cmbFontSize.SetListIndex(f.cmbFontSize.ListIndex() + 1);
  EXPECT_TRUE(f.cmdOK.Enabled());
}

TEST_F(DisplayDialogs, PropertyOkStoresTheShownItemOnly) {
  FrmDispProperty& f = frmDispProperty();
  f.cmbTerm.SetListIndex(7);  // 節点番号
  ASSERT_EQ(f.cmbTerm.Text(), "節点番号");
  f.cmbFontSize.SetText("12");
  f.cmdOK.UserClick();
  EXPECT_FLOAT_EQ(ItemStyleTable[StyleItem::NodeNumbers].FontSize, 12);
  for (StyleItem item : {StyleItem::MemberClass1, StyleItem::NoStiffnessMembers, StyleItem::NodeLoads,
                         StyleItem::ReactionDiagram})
    EXPECT_FLOAT_EQ(ItemStyleTable[item].FontSize, 9);
  EXPECT_FALSE(f.cmdOK.Enabled());
  EXPECT_TRUE(f.Stored());

  // A colour from the chooser: pure red.
  f.cmbTerm.SetListIndex(0);
  // The first argument is the colour the chooser returns and the second the colour it must open
  // with. Red is in the lowest byte, so 0x0000FF is stored as 255, 0, 0. An empty first argument
  // plays a cancelled chooser.
  hooks.ExpectColorDialog(0x0000FF, 0);
  f.cmdColor.UserClick();
  f.cmdOK.UserClick();
  EXPECT_EQ(std::vector<int>({ItemStyleTable[StyleItem::MemberClass1].Red, ItemStyleTable[StyleItem::MemberClass1].Green, ItemStyleTable[StyleItem::MemberClass1].Blue}),
            std::vector<int>({255, 0, 0}));
  // A cancelled chooser keeps the colour.
  hooks.ExpectColorDialog(std::nullopt, 0x0000FF);
  f.cmdColor.UserClick();
  EXPECT_EQ(f.cmdColor.BackColor(), 0x0000FF);
}

TEST_F(DisplayDialogs, PropertyKeepsAStoredSizeOrFaceThatIsNotOffered) {
  ItemStyleTable[StyleItem::NodeLoads] = ItemStyle{};
  ItemStyleTable[StyleItem::NodeLoads].FontName = "どこにもない書体";
  ItemStyleTable[StyleItem::NodeLoads].FontSize = 10.5f;
  FrmDispProperty& f = frmDispProperty();
  f.cmbTerm.SetListIndex(8);  // 節点荷重
  // Neither 10.5 nor the unknown face is in the lists, so both boxes have no selected entry. OK
  // after a change of colour must keep the stored values instead of writing something taken from
  // an empty selection.
  EXPECT_EQ(f.cmbFontSize.ListIndex(), -1);
  EXPECT_EQ(f.cmbFontName.ListIndex(), -1);
  hooks.ExpectColorDialog(0x00FF00);
  f.cmdColor.UserClick();
  f.cmdOK.UserClick();
  EXPECT_FLOAT_EQ(ItemStyleTable[StyleItem::NodeLoads].FontSize, 10.5f);
  EXPECT_EQ(ItemStyleTable[StyleItem::NodeLoads].FontName, "どこにもない書体");
  EXPECT_EQ(ItemStyleTable[StyleItem::NodeLoads].Green, 255);
}

TEST_F(DisplayDialogs, PropertyDefaultsFollowTheBackgroundAndNoChangesNothing) {
  FrmDispProperty& f = frmDispProperty();
  hooks.ExpectMsgBox(ItemDefaultsQuestion, platform::vbNo);
  f.Command1.UserClick();
  EXPECT_EQ(ItemStyleTable[StyleItem::NodeNumbers].Red + ItemStyleTable[StyleItem::NodeNumbers].Green + ItemStyleTable[StyleItem::NodeNumbers].Blue, 0);

  // Applies the defaults on the given background and returns the colours of the kept items as one
  // flat row of red, green and blue. The colour table is rebuilt first, so that the defaults are
  // taken for the new background. Face and size are the same on both.
  const auto defaultsOn = [&](int16_t background) {
    DisplayConditions.DisplayBackground = background;
    ColourTableSet();
    hooks.ExpectMsgBox(ItemDefaultsQuestion, platform::vbYes);
    f.Command1.UserClick();
    std::vector<int> colours;
    for (StyleItem code : KeptItemCodes) {
      const ItemStyle& s = ItemStyleTable[code];
      colours.insert(colours.end(), {s.Red, s.Green, s.Blue});
      EXPECT_EQ(s.FontName, "ＭＳ ゴシック");
      EXPECT_FLOAT_EQ(s.FontSize, 9);
    }
    return colours;
  };
  const int16_t mode = DisplayConditions.MemberColourMode;
  // Each call sets its own background, so the result does not depend on which argument is
  // evaluated first.
  EXPECT_NE(defaultsOn(0), defaultsOn(1));
  EXPECT_EQ(DisplayConditions.MemberColourMode, mode);
  DisplayConditions.DisplayBackground = 0;
}

TEST_F(DisplayDialogs, PropertyCancelRebuildsTheColoursOnlyInUserColouring) {
  for (int16_t mode : {int16_t{1}, int16_t{3}}) {
    SCOPED_TRACE(mode);
    DisplayConditions.MemberColourMode = mode;
    ColourTableSet();
    const auto before = ColourTable;
    FrmDispProperty& f = frmDispProperty();
    f.cmbTerm.SetListIndex(0);
    hooks.ExpectColorDialog(0x123456);
    f.cmdColor.UserClick();
    f.cmdOK.UserClick();
    f.cmdCansel.UserClick();
    // 0x123456 splits from the low byte into red 0x56, green 0x34 and blue 0x12. The chosen colour
    // was stored by OK in both modes, but it may reach the drawing table only in mode 3; in mode 1
    // the whole table must equal the copy taken before.
    EXPECT_EQ(ColourTable[StyleItem::MemberClass1][1] == 0x56 && ColourTable[StyleItem::MemberClass1][2] == 0x34 && ColourTable[StyleItem::MemberClass1][3] == 0x12, mode == 3);
    if (mode != 3) {
      EXPECT_EQ(ColourTable, before);
    }
  }
  DisplayConditions.MemberColourMode = 0;
}

// ---------------------------------------------------------------- rendering

TEST_F(DisplayDialogs, RenderingUntouchedOkKeepsEverySettingButACustomColourOfAPresetScheme) {
  struct Case {
    int16_t scheme;
    int32_t colour;
    int32_t stored;
  };
  // Scheme 3 uses the stored colour, so 0x123456 survives. Scheme 1 has a colour of its own, and
  // OK replaces the stored one with 0xFFD7A0. For scheme 0 the stored colour is already the
  // scheme's own, so nothing changes.
  for (const Case& c : {Case{3, 0x123456, 0x123456}, Case{1, 0x123456, 0xFFD7A0}, Case{0, 0xB4B4FF, 0xB4B4FF}}) {
    SCOPED_TRACE(c.scheme);
    // The values are given by position, so a change in the order of the record's fields would
    // silently shift them.
    RenderSettingsRecord r{1, c.colour, c.scheme, 1, 1, 2, 750};
    RenderSettings = r;
    RenderMode = 1;
    RenderRedrawMode = 0;
    Play<FrmRendering>(frmRendering, "frmRendering", [](FrmRendering& f) { f.Command1.UserClick(); });
    EXPECT_EQ(RenderSettings.RenderColour, c.stored);
    EXPECT_EQ(RenderSettings.RenderColourScheme, c.scheme);
    EXPECT_EQ(std::vector<double>({double(RenderSettings.RenderFill), double(RenderSettings.RenderShading),
                                   double(RenderSettings.RenderUseDrawingSize), double(RenderSettings.RenderWallMode),
                                   RenderSettings.RenderMinStripeDiameter, double(RenderMode),
                                   double(RenderRedrawMode)}),
              std::vector<double>({1, 1, 1, 2, 750, 1, 0}));
    EXPECT_EQ(model::OperationCancelled, 0);
  }
  RenderMode = 0;
}

TEST_F(DisplayDialogs, RenderingStoresTheChoicesAndLocksTheMenusForMemberByMember) {
  std::vector<bool> locks;
  DisplayDialogLinks.RenderMenusLock = [&locks](bool locked) { locks.push_back(locked); };
  Play<FrmRendering>(frmRendering, "frmRendering", [this](FrmRendering& f) {
    f.optRendering[1].UserClick();
    f.opt91[1].UserClick();
    f.optRedraw[1].UserClick();
    // Text after the leading number is ignored here: 300abc is stored as 300 and brings up no
    // message.
    f.txtRmin.UserEdit("300abc");
    hooks.ExpectColorDialog(0x00FF00, 0xCFCFCF);
    f.Command3.UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(RenderMode, 1);
  EXPECT_EQ(RenderSettings.RenderWallMode, 1);
  EXPECT_EQ(RenderRedrawMode, 1);
  EXPECT_EQ(RenderSettings.RenderMinStripeDiameter, 300);
  EXPECT_EQ(RenderSettings.RenderColour, 0x00FF00);
  // The scheme was not clicked; taking a colour from the chooser is what moves it to 3, the scheme
  // that keeps a custom colour.
  EXPECT_EQ(RenderSettings.RenderColourScheme, 3);
  Play<FrmRendering>(frmRendering, "frmRendering", [](FrmRendering& f) {
    f.optRedraw[0].UserClick();
    f.Command1.UserClick();
  });
  // One call for each OK: locked when member-by-member redraw is chosen, released when it is taken
  // back.
  EXPECT_EQ(locks, std::vector<bool>({true, false}));
  RenderMode = 0;
  RenderRedrawMode = 0;
}

TEST_F(DisplayDialogs, RenderingOnBlackTakesTheUnlitEdgeFromTheFillBox) {
  DisplayConditions.DisplayBackground = 1;
  ColourTableSet();
  for (auto [fill, edge] : {std::pair{1, 96}, std::pair{0, 255}}) {
    SCOPED_TRACE(fill);
    // The value is copied under its own name because a structured binding cannot be captured
    // directly before C++20.
    Play<FrmRendering>(frmRendering, "frmRendering", [fill = fill](FrmRendering& f) {
      f.chkPaintOut.SetValue(fill);
      f.Command1.UserClick();
    });
    EXPECT_EQ(std::vector<int>({ColourTable[StyleItem::SolidEdge][1], ColourTable[StyleItem::SolidEdge][2], ColourTable[StyleItem::SolidEdge][3]}),
              std::vector<int>({edge, edge, edge}));
  }
  DisplayConditions.DisplayBackground = 0;
}

TEST_F(DisplayDialogs, RenderingOkAndCancelRedrawTheViewInItsMode) {
  // The switch turns the mode over again and redraws; without it (or when it
  // cannot act) the dialog puts the mode back and redraws itself.
  for (bool switchInstalled : {true, false}) {
    for (int32_t mode : {ViewModeModel, ViewModeResults}) {
      for (bool ok : {true, false}) {
        SCOPED_TRACE(std::to_string(mode) + (ok ? " ok" : " cancel") + (switchInstalled ? "" : " no switch"));
        int switches = 0;
        // Removes the function of the previous pass, whose counter no longer exists, and leaves
        // the link empty for the passes without a switch.
        DisplayDialogLinks.ModelResultSwitch = nullptr;
        if (switchInstalled)
          DisplayDialogLinks.ModelResultSwitch = [&switches] {
            ++switches;
            // For the final mode to be right after exactly one call, the dialog must have turned
            // the mode over itself beforehand. Starting from the model view, it sets results and
            // this switch turns it back to model. Without that first step the view would end in
            // the wrong mode.
            ViewMode = ViewMode == ViewModeModel ? ViewModeResults : ViewModeModel;
          };
        ViewMode = mode;
        // The log is emptied so that drawing calls from an earlier pass cannot pass for the redraw
        // expected below.
        canvas.ClearLog();
        Play<FrmRendering>(frmRendering, "frmRendering", [ok](FrmRendering& f) {
          (ok ? f.Command1 : f.Command2).UserClick();
        });
        EXPECT_EQ(ViewMode, mode);
        EXPECT_EQ(switches, switchInstalled ? 1 : 0);
        if (!switchInstalled) {
          EXPECT_FALSE(canvas.Calls().empty()) << "redrawn";
        }
        EXPECT_EQ(model::OperationCancelled, ok ? 0 : 1);
      }
    }
  }
  ViewMode = ViewModeModel;
}

}  // namespace
}  // namespace zelk::view
