/*
 * Lets the user edit the display conditions in a dialog and applies them on OK. The constructor
 * lays out the controls and connects the handlers, and Form_Activate fills the boxes from
 * DisplayConditions. While the user types, the Change handlers only correct the boxes; OK first
 * has RefusedControl check the numbers, then stores the record, moves the main window's bar,
 * updates fonts and colours and saves the settings. Cancel stores nothing from the boxes. Both
 * buttons report the outcome through model::OperationCancelled and end by unloading the form.
 */
#include "view/forms/FrmDispCondition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/Error.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/draw/FontFaces.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/DisplayDialogLinks.h"
#include "view/forms/OptionGroups.h"
#include "view/forms/FrmDispProperty.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmDispCondition> slot;

// The faces offered, by the keys the settings have always stored.
constexpr std::array<std::string_view, 2> DisplayFontKeys = {"ＭＳ ゴシック", "ＭＳ 明朝"};

// The key to store for the face shown: the kept key while it still names
// that face, the key of an offered face, else the name as typed.
std::string DisplayFontKeyOf(const std::string& shown, const std::string& kept) {
  // The box shows the name of the face drawn, which can differ from the stored key. Testing the
  // kept key first means that pressing OK without touching the font leaves the stored name as it
  // was.
  if (platform::FontFamilyOf(shown) == platform::FontFamilyOf(kept)) return kept;
  for (std::string_view key : DisplayFontKeys)
    if (platform::FontFaceShown(key) == vb::Trim(shown)) return std::string(key);
  return shown;
}

// A size need not be in this list: Form_Activate shows the record's value as it is, and
// RefusedControl only asks for a number above 0 and not over MaxFontSize.
constexpr std::array<const char*, 21> FontSizes = {"4",  "5",  "6",  "7",  "8",  "9",  "10",
                                                    "10.5", "11", "12", "13", "14", "15", "16",
                                                    "17", "18", "19", "20", "24", "36", "48"};


// The shortest decimal text of a number ("100", "0.5", "10.5").
std::string Shortest(double v) { return vb::CStr(v); }

// A box whose number went out of its range is put back at once.
void Clamp(forms::TextBox& box, double low, const char* lowText, double high, const char* highText) {
  // Val reads an empty box as 0. Where the low limit is 0 the box may therefore stay empty while
  // typing, but txtLINT, whose limit is 1, gets "1" as soon as it is cleared. The replacement text
  // must itself lie within the limits, or a Change raised by SetText would replace it again.
  const double v = vb::Val(box.Text());
  if (v < low)
    box.SetText(lowText);
  else if (v > high)
    box.SetText(highText);
}

// Stricter than Val, which reads "12abc" as 12 where CDbl refuses it. The OK handler reads the
// boxes with Val, so this test has to come first.
bool Numeric(const forms::TextBox& box, double& v) { return vb::TryCDbl(box.Text(), v); }

// The main window's vertical bar (the headless one it mirrors), range and
// steps set and the real bar brought in line even when the value stays.
void VerticalBarSet(int32_t min, int32_t max, int32_t large, int32_t small, int32_t value) {
  RotationScrollState& bar = VerticalRotationScroll;
  bar.Min = min;
  bar.Max = max;
  bar.LargeChange = large;
  bar.SmallChange = small;
  // In perspective Min is the upper end, and std::clamp is undefined when its low bound exceeds
  // its high one, so the two ends are sorted first.
  value = std::clamp(value, std::min(min, max), std::max(min, max));
  // SetValue returns early on an equal value; raising Change by hand then lets the handler see the
  // new range and steps. Either way it is raised once.
  if (value != bar.Value)
    bar.SetValue(value);
  else if (bar.Change)
    bar.Change();
}

}  // namespace

FrmDispCondition& frmDispCondition() { return slot(); }

FrmDispCondition::FrmDispCondition() : Form("frmDispCondition") {
  SetCaption("表示条件");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5640, 6180);

  Frame3D.SetCaption("画面表示方法");
  Frame3D.Move(120, 60, 2640, 660);
  // The order of the captions is the stored code: OptionChoose and OptionChosen exchange the
  // button index with the record, so moving a caption here would change the meaning of saved
  // values. The same holds for the other groups.
  OptionGroupAdd(*this, opt3D, "opt3D", Frame3D, std::array<const char*, 2>{"投影図", "透視図"}, 120, 270, 1260, 0, 1140);
  FrameBack.SetCaption("背景色");
  FrameBack.Move(120, 780, 2640, 660);
  OptionGroupAdd(*this, optBackColor, "optBackColor", FrameBack, std::array<const char*, 2>{"白", "黒"}, 120, 270, 1260,
          0, 1140);
  FrameMember.SetCaption("部材表示色");
  FrameMember.Move(120, 1500, 2640, 1260);
  OptionGroupAdd(*this, optmemberColor, "optmemberColor", FrameMember,
          std::array<const char*, 4>{"部材角度", "部材種別", "黒(白)のみ", "ﾕｰｻﾞｰ定義"}, 120, 270, 0, 240, 2400);
  FrameStrDir.SetCaption("部材番号等表示");
  FrameStrDir.Move(120, 2820, 2640, 660);
  OptionGroupAdd(*this, optStrDir, "optStrDir", FrameStrDir, std::array<const char*, 2>{"水平", "部材方向"}, 120, 270,
          1260, 0, 1140);
  FrameScale.SetCaption("表示倍率の調整");
  FrameScale.Move(120, 3540, 2640, 660);
  OptionGroupAdd(*this, optHyoujiBairitu, "optHyoujiBairitu", FrameScale, std::array<const char*, 2>{"自動", "固定"}, 120,
          270, 780, 0, 720);
  txtHyoujiBairitu.Move(1680, 240, 840, 300);
  FrameRange.SetCaption("表示範囲");
  FrameRange.Move(120, 4260, 2640, 1020);
  OptionGroupAdd(*this, optRange, "optRange", FrameRange,
          std::array<const char*, 3>{"選択範囲", "＋　（Ｚ＋）", "＋　（Ｚ－）"}, 120, 270, 0, 240, 2400);

  FrameFontName.SetCaption("フォント種類");
  FrameFontName.Move(2880, 60, 2640, 660);
  cmbFontName.Move(120, 240, 2400, 300);
  FrameFontSize.SetCaption("フォントサイズ");
  FrameFontSize.Move(2880, 780, 2640, 660);
  cmbFont.Move(120, 240, 1200, 300);
  FrameDigits.SetCaption("実数フォーマット");
  FrameDigits.Move(2880, 1500, 2640, 660);
  txtLINT.Move(120, 240, 600, 300);
  UpDownLINT.Move(720, 240, 240, 300);
  LabelPoint.SetCaption("．");
  LabelPoint.Move(1080, 270, 240, 240);
  txtLFRT.Move(1320, 240, 600, 300);
  UpDownLFRT.Move(1920, 240, 240, 300);
  // The Change handlers below read these limits but put back fixed texts ("1" and "16", "0" and
  // "10"), so a limit and its text must be changed together.
  UpDownLINT.SetMin(1);
  UpDownLINT.SetMax(16);
  UpDownLINT.SetBuddy(&txtLINT);
  UpDownLFRT.SetMin(0);
  UpDownLFRT.SetMax(10);
  UpDownLFRT.SetBuddy(&txtLFRT);
  FrameMarks.SetCaption("マーク表示倍率");
  FrameMarks.Move(2880, 2220, 2640, 1260);
  // Rows start at 270, 600 and 930; the last box ends at 1230, just inside the frame's height of
  // 1260.
  float y = 270;
  for (auto [label, box, caption] : {std::tuple{&LabelSup, &txtSupMark, "支点"},
                                     std::tuple{&LabelLoad, &txtLoadMark, "集中荷重"},
                                     std::tuple{&LabelDist, &txtDistLoadMark1, "分布荷重"}}) {
    label->SetCaption(caption);
    label->Move(120, y + 30, 1200, 240);
    box->Move(1440, y, 1000, 300);
    y += 330;
  }
  LabelBackup.SetCaption("ﾊﾞｯｸｱｯﾌﾟﾃﾞｰﾀ作成時間間隔");
  LabelBackup.Move(2880, 3600, 2640, 240);
  txtBackUpTime.Move(2880, 3870, 800, 300);
  LabelMinutes.SetCaption("分");
  LabelMinutes.Move(3760, 3900, 300, 240);
  LabelRotation.SetCaption("マウス左ドラッグによる回転の倍率");
  LabelRotation.Move(2880, 4320, 2640, 480);
  txtMouseKaitenBairitu.Move(2880, 4830, 800, 300);

  Command3.SetCaption("表示色、フォントの詳細設定");
  Command3.Move(120, 5580, 2880, 450);
  Command1.SetCaption("ＯＫ");
  Command1.Move(3360, 5580, 1020, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(4500, 5580, 1020, 450);
  CloseBoxButton = &Command2;

  for (forms::TextBox* box : {&txtHyoujiBairitu, &txtLINT, &txtLFRT, &txtSupMark, &txtLoadMark,
                              &txtDistLoadMark1, &txtBackUpTime, &txtMouseKaitenBairitu})
    model::TextBoxSelectAllOnFocus(*box);
  // No number exceeds HUGE_VAL, so there is no upper limit here and the empty high text is not
  // used. A negative entry becomes 1, while 0 is let through.
  txtBackUpTime.Change = [this] { Clamp(txtBackUpTime, 0, "1", HUGE_VAL, ""); };
  txtHyoujiBairitu.Change = [this] { Clamp(txtHyoujiBairitu, 0, "1", HUGE_VAL, ""); };
  txtSupMark.Change = [this] { Clamp(txtSupMark, 0, "1", 100, "100"); };
  txtLoadMark.Change = [this] { Clamp(txtLoadMark, 0, "1", 100, "100"); };
  txtDistLoadMark1.Change = [this] { Clamp(txtDistLoadMark1, 0, "1", 1000, "1000"); };
  txtLINT.Change = [this] {
    Clamp(txtLINT, UpDownLINT.Min(), "1", UpDownLINT.Max(), "16");
  };
  txtLFRT.Change = [this] {
    Clamp(txtLFRT, UpDownLFRT.Min(), "0", UpDownLFRT.Max(), "10");
  };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

// Refills the boxes on each activation, so anything typed but not yet stored is replaced by the
// record's values.
void FrmDispCondition::Form_Activate() {
  const DisplayConditionsRecord& c = DisplayConditions;
  txtBackUpTime.SetText(Shortest(c.BackupIntervalShown));
  OptionChoose(opt3D, c.DisplayProjection);
  OptionChoose(optBackColor, c.DisplayBackground);
  OptionChoose(optmemberColor, c.MemberColourMode);
  OptionChoose(optStrDir, c.MemberLabelDirectionOption);
  OptionChoose(optHyoujiBairitu, c.DisplayScaleMode);
  OptionChoose(optRange, c.DisplayRangeOption);
  txtHyoujiBairitu.SetText(Shortest(c.DisplayScaleValue));
  // The faces by the names of the faces actually drawn; the stored keys
  // stay what they were.
  cmbFontName.Clear();
  for (std::string_view key : DisplayFontKeys) cmbFontName.AddItem(platform::FontFaceShown(key));
  cmbFontName.SetText(platform::FontFaceShown(c.DisplayFontName));
  cmbFont.Clear();
  for (const char* size : FontSizes) cmbFont.AddItem(size);
  cmbFont.SetText(vb::CStr(c.DisplayFontSize));
  txtLINT.SetText(Shortest(c.ValueIntegerDigits));
  txtLFRT.SetText(Shortest(c.ValueFractionDigits));
  txtSupMark.SetText(vb::CStr(c.SupportMarkScale));
  txtLoadMark.SetText(vb::CStr(c.LoadMarkScale));
  txtDistLoadMark1.SetText(vb::CStr(c.DistLoadMarkScale));
  txtMouseKaitenBairitu.SetText(vb::CStr(c.MouseRotationFactor));
}

// Returns the first control whose content cannot be accepted, after showing its message, or
// nullptr when OK may go on. It changes no settings.
forms::Control* FrmDispCondition::RefusedControl() {
  double v = 0;
  const bool fixed = optHyoujiBairitu[1].Value();
  // The scale must be a number in both modes, but above zero only when it is fixed: "0" passes
  // with automatic scaling and is refused with fixed scaling.
  if (!Numeric(txtHyoujiBairitu, v) || (fixed && v <= 0)) {
    platform::MsgBox(fixed ? DisplayScaleMessage : NumberMessage);
    return &txtHyoujiBairitu;
  }
  // Written as !(v > 0) so that a value that is not a number is refused too.
  if (!vb::TryCDbl(cmbFont.Text(), v) || !(v > 0)) {
    platform::MsgBox(FontSizeMessage);
    return &cmbFont;
  }
  if (v > MaxFontSize) {
    platform::MsgBox(FontSizeLimitMessage);
    return &cmbFont;
  }
  // Only the number format is tested here; the ranges are kept by the Change handlers and, for the
  // mouse factor, by the OK handler.
  for (forms::TextBox* box : {&txtLINT, &txtLFRT, &txtBackUpTime, &txtSupMark, &txtLoadMark, &txtDistLoadMark1,
                              &txtMouseKaitenBairitu}) {
    if (!Numeric(*box, v)) {
      platform::MsgBox(NumberMessage);
      return box;
    }
  }
  return nullptr;
}

void FrmDispCondition::Command1_Click() {
  // Every number is checked before anything is stored; a refused one keeps
  // the dialog open with the focus on it.
  if (forms::Control* refused = RefusedControl()) {
    // A control that cannot take the focus raises PlatformError. The message has already been
    // shown, so the failure is dropped and the dialog stays open.
    try {
      refused->SetFocus();
    } catch (const platform::PlatformError&) {
    }
    return;
  }
  DisplayConditionsRecord& c = DisplayConditions;
  // 1-2. The main window's bar follows the projection; its change handler
  // ignores what is done here.
  const int32_t keptKind = ViewUpdateKind;
  // The kept kind is put back once the bar is set, so no early return may be added in between.
  ViewUpdateKind = 10;
  if (opt3D[0].Value()) {
    // The bar holds whole degrees only. Putting the angle back afterwards keeps a fraction such as
    // 35.4 even if the Change handler writes the bar's 35 into ViewAngleX.
    const double angle = ViewAngleX;
    VerticalBarSet(-180, 180, 5, 1, static_cast<int32_t>(vb::RoundHalfEven(ViewAngleX)));
    ViewAngleX = angle;
    PerspectiveFlag = 0;
  } else {
    // The bar counts tenths with its ends swapped, so the larger shift becomes Min. A shift of
    // 12.34 gives 123, and the steps 50 and 5 move the shift by 5 and 0.5. The clamp to 2.0e9
    // keeps the conversion within int32_t; VerticalBarSet then limits the value to the real range.
    const int32_t max = model::PerspectiveScrollMin * 10;
    const int32_t min = model::PerspectiveScrollMax * 10;
    const int32_t value =
        max != 0 || min != 0 ? static_cast<int32_t>(std::clamp(vb::Int(PerspectiveShiftZ * 10), -2.0e9, 2.0e9)) : 0;
    VerticalBarSet(min, max, 50, 5, value);
    PerspectiveFlag = 1;
  }
  // 3-4.
  MemberLabelAlongMember = optStrDir[1].Value() ? 1 : 0;
  ViewUpdateKind = keptKind;
  // 5. Backup interval.
  const int32_t interval =
      DisplayDialogLinks.BackupInterval ? DisplayDialogLinks.BackupInterval() : c.BackupIntervalShown;
  const double typed = vb::Val(txtBackUpTime.Text());
  int32_t newInterval = interval;
  // Half-even rounding makes 2.5 minutes 2, and the upper bound of 32767 lets the result fit the
  // record's int16_t field.
  if (typed != interval) newInterval = static_cast<int32_t>(std::clamp(vb::RoundHalfEven(typed), 0.0, 32767.0));
  // The record's copy is read back through BackupInterval further down, so it holds the interval
  // in force even if the setter adjusts the number.
  if (newInterval != interval && DisplayDialogLinks.BackupIntervalSet) DisplayDialogLinks.BackupIntervalSet(newInterval);
  // 6-7.
  const int16_t range = static_cast<int16_t>(OptionChosen(optRange));
  // Must come before the record takes the new range, or the change could no longer be seen and no
  // refit would be asked for.
  if (range != c.DisplayRangeOption) ProjectionRefit = -1;
  c.DisplayProjection = static_cast<int16_t>(PerspectiveFlag);
  c.DisplayBackground = optBackColor[1].Value() ? 1 : 0;
  c.MemberColourMode = static_cast<int16_t>(OptionChosen(optmemberColor));
  c.MemberLabelDirectionOption = static_cast<int16_t>(MemberLabelAlongMember);
  c.DisplayScaleMode = optHyoujiBairitu[1].Value() ? 1 : 0;
  c.DisplayScaleValue = vb::Val(txtHyoujiBairitu.Text());
  c.DisplayRangeOption = range;
  // 8.
  c.DisplayFontName = DisplayFontKeyOf(cmbFontName.Text(), c.DisplayFontName);
  c.DisplayFontSize = static_cast<float>(vb::Val(cmbFont.Text()));
  // 9. The number pattern is rebuilt only when a digit count changed.
  const auto digits = [](const forms::TextBox& box) {
    // Limited before the cast, because converting a floating value outside the range of int16_t is
    // undefined.
    return static_cast<int16_t>(std::clamp(vb::RoundHalfEven(vb::Val(box.Text())), -32768.0, 32767.0));
  };
  const int16_t fraction = digits(txtLFRT), integer = digits(txtLINT);
  if (fraction != c.ValueFractionDigits || integer != c.ValueIntegerDigits) {
    c.ValueFractionDigits = fraction;
    c.ValueIntegerDigits = integer;
    // Takes no arguments, so both new digit counts are put in the record before the call.
    ValueFormatBuild();
  }
  // 10-12.
  c.BackupIntervalShown = static_cast<int16_t>(
      DisplayDialogLinks.BackupInterval ? DisplayDialogLinks.BackupInterval() : newInterval);
  c.SupportMarkScale = static_cast<float>(vb::Val(txtSupMark.Text()));
  c.LoadMarkScale = static_cast<float>(vb::Val(txtLoadMark.Text()));
  c.DistLoadMarkScale = static_cast<float>(vb::Val(txtDistLoadMark1.Text()));
  // This box has no Change handler to limit it, so the limits are applied here: 25 becomes 10, and
  // 0 or a negative factor becomes 1.
  float factor = static_cast<float>(vb::Val(txtMouseKaitenBairitu.Text()));
  if (factor > 10) factor = 10;
  if (factor <= 0) factor = 1;
  c.MouseRotationFactor = factor;
  // 13. Colours and the canvas font.
  ColourTableSet();
  // Canvas can be null, and then only the record takes the new font name.
  if (Canvas) Canvas->SetFontName(c.DisplayFontName);
  LabelOffsetSet();
  // Saved only now, when the whole record is stored, so the file receives the new values together.
  if (DisplayDialogLinks.SettingsSave) DisplayDialogLinks.SettingsSave();
  model::OperationCancelled = 0;
  Hide();
  // Unloading stays the last step; no member is used after it.
  forms::UnloadForm(*this);
}

// The entries of this dialog exist only in its boxes until OK, so there is nothing to put back.
void FrmDispCondition::Command2_Click() {
  model::OperationCancelled = 1;
  Hide();
  forms::UnloadForm(*this);
}

// Opens on top of this dialog without storing its boxes first, so DisplayConditions still holds
// the earlier values meanwhile.
void FrmDispCondition::Command3_Click() { frmDispProperty().Show(forms::vbModal); }

}  // namespace zelk::view
