#pragma once
// "地震荷重作成": seismic nodal loads in X and/or Y, each into a load
// definition the user names, replacing every nodal load that definition held.
// It proposes for each direction only a definition that carries nothing but
// that direction's nodal forces (none when there is no such definition), and
// its question names the definitions it empties.
#include "loads/seismic/SeismicNodeLoad.h"
#include "platform/forms/Form.h"

namespace zelk::loads {

class FrmEQLoadCalcS : public forms::Form {
 public:
  FrmEQLoadCalcS();

  forms::Label Label1{*this, "Label1"};  // the rule
  forms::Label Label2{*this, "Label2"};  // the definitions come first
  forms::Label Label3{*this, "Label3"};  // "荷重定義番号"
  forms::Label Label4{*this, "Label4"};  // "荷重定義コメント"
  forms::CheckBox chkX{*this, "chkX"};
  forms::TextBox txtNoX{*this, "txtNoX"};
  forms::UpDown UpDownX{*this, "UpDownX"};
  forms::TextBox txtFileCommentX{*this, "txtFileCommentX"};
  forms::CheckBox chkY{*this, "chkY"};
  forms::TextBox txtNoY{*this, "txtNoY"};
  forms::UpDown UpDownY{*this, "UpDownY"};
  forms::TextBox txtFileCommentY{*this, "txtFileCommentY"};
  forms::CommandButton Command2{*this, "Command2"};  // "作成＆終了"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

  // What the creation reads: the two check boxes and definition numbers.
  SeismicLoadEntries Entries() const;

  void Command1_Click();
  void Command2_Click();

 private:
  void Leave();
};

FrmEQLoadCalcS& frmEQLoadCalcS();

}  // namespace zelk::loads
