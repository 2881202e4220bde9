#pragma once
// The support-conditions dialog "支点条件": the restraint of all six degrees
// of freedom, with its forced displacement or spring constant, written into
// every node of a window selection at once. It applies and stays open for the
// next selection.
#include <initializer_list>
#include <optional>
#include <string_view>

#include "edit/SupportConditions.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

// Under the rows: at a node with inclined axes the codes act along them.
inline constexpr std::string_view SupportInclinedNote =
    "傾斜座標を指定した節点では、X, Y, Z は η1, η2, η3 方向、MX, MY, MZ はその軸まわりの条件になります。";

class FrmSupCon : public forms::Form {
 public:
  FrmSupCon();

  forms::Label lblKyokai{*this, "lblKyokai"};
  forms::Label lblPP{*this, "lblPP"};
  forms::ControlArray<forms::Label> lblDof;
  // What the rows mean at a node with inclined axes.
  forms::Label lblInclined{*this, "lblInclined"};
  forms::ControlArray<forms::ComboBox> cmbKyokai;
  forms::ControlArray<forms::TextBox> txtPP;
  forms::CommandButton Command1{*this, "Command1"};  // "ローラー"
  forms::CommandButton Command2{*this, "Command2"};  // "ピ ン"
  forms::CommandButton Command3{*this, "Command3"};  // "固 定"
  forms::CommandButton Command4{*this, "Command4"};  // "   設  定      クリア"
  forms::CommandButton Command5{*this, "Command5"};  // "マウス選択"
  forms::CommandButton Command6{*this, "Command6"};  // "修正実行"
  forms::CommandButton Command7{*this, "Command7"};  // "終了"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();

 private:
  // Every restraint "自由", every value "0".
  void myClear();
  // Cleared, then the directions in `which` set to "拘束または強制変位".
  void Preset(std::initializer_list<int> which);
};

FrmSupCon& frmSupCon();
bool frmSupConLoaded();

// The setting the dialog asks for: the restraint codes, the values and the
// picked nodes (SelectedNodeList). A restraint text that names no code, a
// value with a comma or that is no number, or one its code refuses, is
// refused with its message (the focus on a refused value's box): nothing
// then.
std::optional<SupportConditionsRequest> SupportConditionsRequestRead();

}  // namespace zelk::edit
