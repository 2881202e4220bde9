#pragma once
// The initial-settings dialog "初期設定": title, unit system, three calculation
// options, tension iteration count and SI factor of the model header. Loaded
// on its first showing, afterwards only hidden and shown again.
#include <array>
#include <string>

#include "app/StartConditions.h"
#include "platform/forms/Form.h"

namespace zelk::app {

class FrmStart : public forms::Form {
 public:
  FrmStart();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtTitle{*this, "txtTitle"};
  forms::Label Label2{*this, "Label2"};
  forms::ComboBox cmbUnit{*this, "cmbUnit"};
  forms::Label Label3{*this, "Label3"};
  forms::CheckBox chkCMQ{*this, "chkCMQ"};
  forms::CheckBox chkTorsion{*this, "chkTorsion"};
  forms::CheckBox chkStif{*this, "chkStif"};
  forms::Label Label4{*this, "Label4"};
  forms::TextBox txtTension{*this, "txtTension"};
  forms::Label Label5{*this, "Label5"};
  forms::TextBox txtSI{*this, "txtSI"};
  forms::CommandButton Command4{*this, "Command4"};  // "初期値に戻す"
  forms::CommandButton Command3{*this, "Command3"};  // "材料特性設定"
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  // The entries as they stand, read once for ＯＫ.
  StartConditions EntriesOf() const;
  // Selects the entry of UnitSystem; a code outside 1..12 leaves the list.
  void mySetUnit();
  void myHelpShow();

  // Dialog state kept between showings.
  int SavedUnitSystem = 1;
  std::string SavedSiFactorText;
  int MaterialTableShown = 0;

 private:
  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void txtTension_Change();
  void txtTitle_LostFocus();
  void SelectAllOnFocus(forms::TextBox& box);
  void HelpKey(int& keyCode, int shift);
};

FrmStart& frmStart();
bool frmStartLoaded();

}  // namespace zelk::app
