#pragma once
// "印刷時の設定": the font, the margins and the page header switches of
// printed result lists, shown from the stored settings and stored on OK.
// The list builder reads the header switches from this dialog (loading it
// when it is not open, which fills them from the store) and unloads it again.
#include "output/ListPrintSettings.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::output {

class Frm3DOutPrintSet : public forms::Form {
 public:
  Frm3DOutPrintSet();

  forms::Frame fraMargin{*this, "fraMargin"};
  forms::TextBox txtUpperMargin{*this, "txtUpperMargin", &fraMargin};
  forms::Label Label4{*this, "Label4", &fraMargin};
  forms::TextBox txtBotomMargin{*this, "txtBotomMargin", &fraMargin};
  forms::Label Label10{*this, "Label10", &fraMargin};
  forms::TextBox txtLeftMargin{*this, "txtLeftMargin", &fraMargin};
  forms::Label Label9{*this, "Label9", &fraMargin};
  forms::TextBox txtRightMargin{*this, "txtRightMargin", &fraMargin};
  forms::Label Label11{*this, "Label11", &fraMargin};
  forms::Frame fraPrintCont{*this, "fraPrintCont"};
  forms::CheckBox chkHeader{*this, "chkHeader", &fraPrintCont};
  forms::CheckBox chkTitle{*this, "chkTitle", &fraPrintCont};
  forms::CheckBox chkDate{*this, "chkDate", &fraPrintCont};
  forms::CheckBox chkPage{*this, "chkPage", &fraPrintCont};
  forms::Frame frmPrintset{*this, "frmPrintset"};
  forms::Label label20{*this, "label20", &frmPrintset};
  forms::Label lblFontType{*this, "lblFontType", &frmPrintset};
  forms::Label Label1{*this, "Label1", &frmPrintset};
  forms::Label lblFontSize{*this, "lblFontSize", &frmPrintset};
  forms::Label Label5{*this, "Label5", &frmPrintset};
  forms::Label Label8{*this, "Label8", &frmPrintset};
  forms::Label lblFontStyle{*this, "lblFontStyle", &frmPrintset};
  forms::CommandButton cmdFontchg{*this, "cmdFontchg", &frmPrintset};
  forms::Label lblFixedPitch{*this, "lblFixedPitch", &frmPrintset};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCANCEL{*this, "cmdCANCEL"};

  void chkHeader_Click();
  void cmdFontchg_Click();
  void cmdOK_Click();
  void cmdCANCEL_Click();

 private:
  void Form_Load();
  // The style text shown in its own look.
  void StyleShow(const std::string& style);
  void FaceShow(const std::string& name);
  // The margins shown against the current printer's paper in the font shown.
  PrintMarginRefusal MarginsRefusal();
  // The face name as stored or chosen; lblFontType shows the face it draws
  // with, and OK stores this name, not the one shown.
  std::string fontName_;
};

Frm3DOutPrintSet& frm3DOutPrintSet();
bool frm3DOutPrintSetLoaded();

// The page header switches as the list builder reads them: header, date
// (only with the header) and page number (only with the header). The dialog
// is loaded for the reading when it is not open and unloaded again.
struct ListHeaderSwitches {
  bool header = false, date = false, page = false;
};
ListHeaderSwitches ListHeaderSwitchesRead();

}  // namespace zelk::output
