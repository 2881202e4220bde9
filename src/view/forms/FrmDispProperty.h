#pragma once
// The item colour and font dialog "表示色、フォント設定": colour, face and size
// of each of the eighteen drawn items the user may style. Choosing an item
// shows its style, OK stores the shown style for that item at once and keeps
// the dialog open; "ﾃﾞﾌｫﾙﾄ" resets every item to the member-kind colours.
#include <array>

#include "platform/forms/Form.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {

class FrmDispProperty : public forms::Form {
 public:
  FrmDispProperty();

  forms::Label LabelTerm{*this, "LabelTerm"};
  forms::ComboBox cmbTerm{*this, "cmbTerm"};
  forms::Label LabelColor{*this, "LabelColor"};
  forms::CommandButton cmdColor{*this, "cmdColor"};
  forms::Label LabelFont{*this, "LabelFont"};
  forms::ComboBox cmbFontName{*this, "cmbFontName"};
  forms::Label LabelSize{*this, "LabelSize"};
  forms::ComboBox cmbFontSize{*this, "cmbFontSize"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};
  forms::CommandButton Command1{*this, "Command1"};  // "ﾃﾞﾌｫﾙﾄ"
  forms::CommonDialog CommonDialog1{*this, "CommonDialog1"};

  void Form_Load();
  void cmbTerm_Click();
  void cmdColor_Click();
  void cmdOK_Click();
  void Command1_Click();
  void cmdCansel_Click();

  // Whether an OK stored a style since the dialog opened.
  bool Stored() const { return stored_; }

 private:
  // The item chosen in the list; Unstyled when none is.
  StyleItem ChosenItem() const;
  bool stored_ = false;
};

FrmDispProperty& frmDispProperty();

inline constexpr const char* ItemDefaultsQuestion = "全ての項目をデフォルト値に設定します。";

}  // namespace zelk::view
