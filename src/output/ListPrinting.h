#pragma once
// The list viewer "結果の出力" of the option modes: the stiffness-ratio list
// (PRF), the eigenvalue list (PRE) and the section-design listing (LST),
// shown while they are current and printed; the page set-up "印刷条件設定"
// (font and margins, kept until the program ends); and the printing of the
// listing with a page number on every page.
#include <string>

#include "platform/Printer.h"
#include "platform/forms/Form.h"
#include "view/draw/ViewRedraw.h"

namespace zelk::output {

class FrmListShow : public forms::Form {
 public:
  FrmListShow();

  forms::RichTextBox rtb1{*this, "rtb1"};
  forms::CommandButton Command1{*this, "Command1"};  // "終了"
  forms::Menu mnuPrn{*this, "mnuPrn", nullptr, -1, "印刷"};
  forms::ControlArray<forms::Menu> mnuPrnItem;

  void Form_Resize();
  // Loads the list of the program mode, or closes the viewer when there is
  // nothing current to show.
  void Form_Activate();
  void mnuPrnItem_Click(int Index);
};

class FrmListPrintCondition : public forms::Form {
 public:
  FrmListPrintCondition();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label2{*this, "Label2", &Frame1};
  forms::TextBox txtUpper{*this, "txtUpper", &Frame1};
  forms::Label Label3{*this, "Label3", &Frame1};
  forms::TextBox txtLeft{*this, "txtLeft", &Frame1};
  forms::TextBox txtTempUpper{*this, "txtTempUpper", &Frame1};
  forms::TextBox txtTempLeft{*this, "txtTempLeft", &Frame1};
  forms::Frame Frame2{*this, "Frame2"};
  forms::CommandButton Command1{*this, "Command1", &Frame2};  // "フォント設定"
  forms::Label lblFont{*this, "lblFont", &Frame2};
  forms::CommandButton Command2{*this, "Command2"};  // "Ｏ Ｋ"
  forms::CommandButton Command3{*this, "Command3"};  // "ｷｬﾝｾﾙ"

  // The font of lblFont (the print font) with the styles a label cannot
  // show, and the copy taken when the dialog became active (lblTempFont).
  platform::FontChoice PrintFont{"ＭＳ ゴシック", 9};
  platform::FontChoice TempFont;

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  void FontShow();
};

FrmListShow& frmListShow();
FrmListPrintCondition& frmListPrintCondition();

// Prints the section-design listing beside the data file: a header line
// ending in "PAGE - " and the page number, an empty line and at most the
// design conditions' lines per page (130 when 0) on every page.
void ListFilePrint();
// Prints the list of option mode 1 (PRF) or 2 (PRE) without headers.
void OptionListPrint(view::ProgramModeCode mode);

}  // namespace zelk::output
