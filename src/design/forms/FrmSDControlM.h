/*
 * Declares a form whose controls are public members, each built with the form as owner, the name
 * it goes by and, for most, the frame it stands in. Four frames group the controls, and the
 * default notes and the two buttons stand on the form itself. The two button handlers are public,
 * so code outside the class can run them like a click, while loading, activation, the list
 * handlers and the input checks stay private. Other code reaches the form through frmSDControlM().
 */
#pragma once
// "断面算定条件": the design conditions (DesignControl) - the analysis cases of
// the design, design or check, where end stresses are taken, the listing
// layout and the RC and steel options.

#include "design/forms/FormLayout.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::design {

// Members are built in the order they stand here, after the Form base, so a control may rely on
// the base being complete. A new control belongs after the frame it names.
class FrmSDControlM : public forms::Form {
 public:
  FrmSDControlM();

  // The frame comes ahead of the controls that are handed its address, so it is already built when
  // they are. The same order holds for the three frames below.
  forms::Frame fraCases{*this, "fraCases"};
  forms::ComboBox cmbLSI{*this, "cmbLSI", &fraCases};
  forms::TextBox txtOTL{*this, "txtOTL", &fraCases};
  forms::TextBox txtOTXP{*this, "txtOTXP", &fraCases};
  forms::TextBox txtOTXM{*this, "txtOTXM", &fraCases};
  forms::TextBox txtOTYP{*this, "txtOTYP", &fraCases};
  forms::TextBox txtOTYM{*this, "txtOTYM", &fraCases};
  forms::Label lblOTL{*this, "lblOTL", &fraCases};
  forms::Label lblOTXP{*this, "lblOTXP", &fraCases};
  forms::Label lblOTXM{*this, "lblOTXM", &fraCases};
  forms::Label lblOTYP{*this, "lblOTYP", &fraCases};
  forms::Label lblOTYM{*this, "lblOTYM", &fraCases};
  forms::UpDown UpDown1{*this, "UpDown1", &fraCases};
  forms::UpDown UpDown2{*this, "UpDown2", &fraCases};
  forms::UpDown UpDown3{*this, "UpDown3", &fraCases};
  forms::UpDown UpDown4{*this, "UpDown4", &fraCases};
  forms::UpDown UpDown5{*this, "UpDown5", &fraCases};

  forms::Frame fraGeneral{*this, "fraGeneral"};
  forms::ComboBox cmbCalc{*this, "cmbCalc", &fraGeneral};
  forms::ComboBox cmbnPEndL{*this, "cmbnPEndL", &fraGeneral};
  forms::ComboBox cmbnPEndH{*this, "cmbnPEndH", &fraGeneral};
  forms::TextBox txtOutMems{*this, "txtOutMems", &fraGeneral};
  forms::TextBox txtiOut{*this, "txtiOut", &fraGeneral};

  forms::Frame fraRc{*this, "fraRc"};
  forms::ComboBox cmbnGQd{*this, "cmbnGQd", &fraRc};
  forms::TextBox txtrGQE{*this, "txtrGQE", &fraRc};
  forms::TextBox txtrGMy{*this, "txtrGMy", &fraRc};
  forms::TextBox txtrGdt{*this, "txtrGdt", &fraRc};
  forms::TextBox txtrGRHLimit{*this, "txtrGRHLimit", &fraRc};
  forms::ComboBox cmbnCQd{*this, "cmbnCQd", &fraRc};
  forms::TextBox txtrCQE{*this, "txtrCQE", &fraRc};
  forms::TextBox txtrCMy{*this, "txtrCMy", &fraRc};
  forms::TextBox txtrCNE{*this, "txtrCNE", &fraRc};
  forms::TextBox txtrCPw{*this, "txtrCPw", &fraRc};
  forms::TextBox txtrCdt{*this, "txtrCdt", &fraRc};

  forms::Frame fraSteel{*this, "fraSteel"};
  forms::ComboBox cmbnSGWebEffect{*this, "cmbnSGWebEffect", &fraSteel};
  forms::ComboBox cmbnSGBoltLoss{*this, "cmbnSGBoltLoss", &fraSteel};
  forms::ComboBox cmbnSGWebLoss{*this, "cmbnSGWebLoss", &fraSteel};
  forms::TextBox txtnGBolt{*this, "txtnGBolt", &fraSteel};
  forms::TextBox txtsGWebRR{*this, "txtsGWebRR", &fraSteel};
  forms::TextBox txtsGRHLimit{*this, "txtsGRHLimit", &fraSteel};
  forms::ComboBox cmbnSCWebEffect{*this, "cmbnSCWebEffect", &fraSteel};
  forms::ComboBox cmbnSCBoltLoss{*this, "cmbnSCBoltLoss", &fraSteel};
  forms::ComboBox cmbnSCWebLoss{*this, "cmbnSCWebLoss", &fraSteel};
  forms::TextBox txtnCBolt{*this, "txtnCBolt", &fraSteel};
  forms::TextBox txtsCWebRR{*this, "txtsCWebRR", &fraSteel};
  forms::ComboBox cmbBK1G{*this, "cmbBK1G", &fraSteel};
  forms::TextBox txtBK2G{*this, "txtBK2G", &fraSteel};
  forms::TextBox txtBK1C{*this, "txtBK1C", &fraSteel};
  forms::TextBox txtBK2C{*this, "txtBK2C", &fraSteel};

  // What the first values of the conditions leave unchecked, one line each.
  forms::Label lblDefaults1{*this, "lblDefaults1"};
  forms::Label lblDefaults2{*this, "lblDefaults2"};
  forms::Label lblDefaults3{*this, "lblDefaults3"};
  forms::Label lblDefaults4{*this, "lblDefaults4"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};

  void cmdOK_Click();
  void cmdCansel_Click();

 private:
  void Form_Load();
  void Form_Activate();
  void cmbLSI_Click();
  void cmbBK1G_Click();
  // Reads the box, which is const here, and can change only the label, so the number typed stays
  // as it is.
  void CaseNameShow(const forms::TextBox& box, forms::Label& label);
  bool InputAccepted();
  bool LongTermCaseAccepted();

  // Declared last, so it is destroyed first, while the frames and controls above still exist.
  CaptionLabels captions_;
};

// Returns a reference, so the caller does not own the form and must not delete it.
FrmSDControlM& frmSDControlM();

}  // namespace zelk::design
