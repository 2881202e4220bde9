#pragma once
// The grid generation "グリッドによるデータ作成": a regular frame of nodes,
// beams along X and Y on every level and columns between the levels, added
// to the model in one step through the one node add and the one member add
// (edit/NodeAdd.h, edit/MemberAdd.h) that the dialogs share, numbered above the numbers in use (or from first numbers the
// user gives, with an optional number step per level).
#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace zelk::edit {

// The most nodes and frame members a generated grid may bring the tables to.
inline constexpr int32_t GridNodeLimit = 5000;
inline constexpr int32_t GridMemberLimit = 17999;
// The span-count spin buttons run from 0 to this.
inline constexpr int GridSpanCountMax = 100;

// The refusal for a limit: the head, the limit with its sign place, the tail.
std::string GridLimitMessage(const char* head, int32_t limit);
inline constexpr const char* GridNodeCountHead = "節点数が制限値";
inline constexpr const char* GridNodeNumberHead = "節点番号の最大値が制限値";
inline constexpr const char* GridMemberCountHead = "部材数が制限値";
inline constexpr const char* GridMemberNumberHead = "部材番号の最大値が制限値";
// A negative span count generates nothing; the user is told instead of
// seeing the dialog close on an unchanged model.
inline constexpr const char* GridNegativeSpanMessage = "スパン数には0以上の数を入力して下さい。";

class FrmGridMakeS : public forms::Form {
 public:
  FrmGridMakeS();

  forms::ControlArray<forms::Label> lblDir;   // 0..2 "Ｘ方向" .. "Ｚ方向"
  forms::Label lblSN{*this, "lblSN"};
  forms::Label lblSL{*this, "lblSL"};
  forms::ControlArray<forms::TextBox> txtSN;  // span counts along X, Y, Z
  forms::ControlArray<forms::TextBox> txtSL;  // span lengths along X, Y, Z
  // The spin buttons of the three span counts.
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::UpDown UpDown2{*this, "UpDown2"};
  forms::UpDown UpDown3{*this, "UpDown3"};
  forms::Label lblNodeStep{*this, "lblNodeStep"};
  forms::TextBox txtNodeStep{*this, "txtNodeStep"};
  forms::Frame fraNode{*this, "fraNode"};
  forms::Label lblNodeStart{*this, "lblNodeStart", &fraNode};
  forms::TextBox txtNodeStart{*this, "txtNodeStart", &fraNode};
  forms::Label lblX0{*this, "lblX0", &fraNode};
  forms::TextBox txtX0{*this, "txtX0", &fraNode};
  forms::Label lblY0{*this, "lblY0", &fraNode};
  forms::TextBox txtY0{*this, "txtY0", &fraNode};
  forms::Label lblZ0{*this, "lblZ0", &fraNode};
  forms::TextBox txtZ0{*this, "txtZ0", &fraNode};
  forms::Frame fraMember{*this, "fraMember"};
  forms::TextBox txtMSNo{*this, "txtMSNo", &fraMember};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Command1_Click();
  void Command2_Click();
};

FrmGridMakeS& frmGridMakeS();
bool frmGridMakeSLoaded();

// Adds the grid the dialog's entries describe. False, with nothing added,
// after a limit's refusal message, for a negative span count, or when a
// point or a member is refused part way (what it had added taken back).
bool GridModelMake();

}  // namespace zelk::edit
