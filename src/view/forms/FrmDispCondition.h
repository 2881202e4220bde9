#pragma once
// The display-conditions dialog "表示条件": projection, background, member
// colouring, label direction, display scale, range inclusion, label font and
// size, digits of drawn numbers, the backup interval, mark scales and the
// drag-rotation factor. Every activation fills it from the records; OK checks
// every number first and stores nothing when one is refused.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmDispCondition : public forms::Form {
 public:
  FrmDispCondition();

  forms::Frame Frame3D{*this, "Frame3D"};
  forms::ControlArray<forms::OptionButton> opt3D;
  forms::Frame FrameBack{*this, "FrameBack"};
  forms::ControlArray<forms::OptionButton> optBackColor;
  forms::Frame FrameMember{*this, "FrameMember"};
  forms::ControlArray<forms::OptionButton> optmemberColor;
  forms::Frame FrameStrDir{*this, "FrameStrDir"};
  forms::ControlArray<forms::OptionButton> optStrDir;
  forms::Frame FrameScale{*this, "FrameScale"};
  forms::ControlArray<forms::OptionButton> optHyoujiBairitu;
  forms::TextBox txtHyoujiBairitu{*this, "txtHyoujiBairitu", &FrameScale};
  forms::Frame FrameRange{*this, "FrameRange"};
  forms::ControlArray<forms::OptionButton> optRange;
  forms::Frame FrameFontName{*this, "FrameFontName"};
  forms::ComboBox cmbFontName{*this, "cmbFontName", &FrameFontName};
  forms::Frame FrameFontSize{*this, "FrameFontSize"};
  forms::ComboBox cmbFont{*this, "cmbFont", &FrameFontSize};
  forms::Frame FrameDigits{*this, "FrameDigits"};
  forms::TextBox txtLINT{*this, "txtLINT", &FrameDigits};
  forms::UpDown UpDownLINT{*this, "UpDownLINT", &FrameDigits};
  forms::Label LabelPoint{*this, "LabelPoint", &FrameDigits};
  forms::TextBox txtLFRT{*this, "txtLFRT", &FrameDigits};
  forms::UpDown UpDownLFRT{*this, "UpDownLFRT", &FrameDigits};
  forms::Frame FrameMarks{*this, "FrameMarks"};
  forms::Label LabelSup{*this, "LabelSup", &FrameMarks};
  forms::TextBox txtSupMark{*this, "txtSupMark", &FrameMarks};
  forms::Label LabelLoad{*this, "LabelLoad", &FrameMarks};
  forms::TextBox txtLoadMark{*this, "txtLoadMark", &FrameMarks};
  forms::Label LabelDist{*this, "LabelDist", &FrameMarks};
  forms::TextBox txtDistLoadMark1{*this, "txtDistLoadMark1", &FrameMarks};
  forms::Label LabelBackup{*this, "LabelBackup"};
  forms::TextBox txtBackUpTime{*this, "txtBackUpTime"};
  forms::Label LabelMinutes{*this, "LabelMinutes"};
  forms::Label LabelRotation{*this, "LabelRotation"};
  forms::TextBox txtMouseKaitenBairitu{*this, "txtMouseKaitenBairitu"};
  forms::CommandButton Command3{*this, "Command3"};  // "表示色、フォントの詳細設定"
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  // The first refused number's control, its message shown; null when all hold.
  forms::Control* RefusedControl();
};

FrmDispCondition& frmDispCondition();

// Messages of the numbers OK refuses.
inline constexpr const char* DisplayScaleMessage = "表示倍率には０より大きい数値を入力して下さい。";
inline constexpr const char* FontSizeMessage = "フォントサイズには０より大きい数値を入力して下さい。";
inline constexpr const char* NumberMessage = "数値を入力して下さい。";
// Label sizes above this many points are refused (no label can use them).
inline constexpr double MaxFontSize = 1000;
inline constexpr const char* FontSizeLimitMessage = "フォントサイズには1000以下の数値を入力して下さい。";

}  // namespace zelk::view
