#pragma once
// The node-move commands: a group of picked nodes moved by one rule
// ("選択節点の移動"), and one node moved in plan to the intersection of two
// construction lines, its Z interpolated along the first
// ("仮想２線の交点へ節点移動"). Elements follow their nodes; moves are not
// recorded for the undo.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/NodeMove.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

class FrmNodeMoveGroup : public forms::Form {
 public:
  FrmNodeMoveGroup();

  forms::SSTab SSTab1{*this, "SSTab1"};
  // Tab 0 "平行移動".
  forms::Label lblXMove{*this, "lblXMove", &SSTab1};
  forms::TextBox txtNodeXMove{*this, "txtNodeXMove", &SSTab1};
  forms::Label lblYMove{*this, "lblYMove", &SSTab1};
  forms::TextBox txtNodeYMove{*this, "txtNodeYMove", &SSTab1};
  forms::Label lblZMove{*this, "lblZMove", &SSTab1};
  forms::TextBox txtNodeZMove{*this, "txtNodeZMove", &SSTab1};
  forms::CommandButton Command4{*this, "Command4", &SSTab1};  // "数値クリア"
  // Tab 1 "絶対値移動".
  forms::Label lblNewCoordinate{*this, "lblNewCoordinate", &SSTab1};
  forms::TextBox txtNewCoordinate{*this, "txtNewCoordinate", &SSTab1};
  forms::Frame fraXYZ{*this, "fraXYZ", &SSTab1};
  forms::ControlArray<forms::OptionButton> optXYZ;
  // Tab 2 "点まわり回転移動".
  forms::Label lblCenterX{*this, "lblCenterX", &SSTab1};
  forms::TextBox txtCenterX{*this, "txtCenterX", &SSTab1};
  forms::Label lblCenterY{*this, "lblCenterY", &SSTab1};
  forms::TextBox txtCenterY{*this, "txtCenterY", &SSTab1};
  forms::Label lblCenterZ{*this, "lblCenterZ", &SSTab1};
  forms::TextBox txtCenterZ{*this, "txtCenterZ", &SSTab1};
  forms::CommandButton Command5{*this, "Command5", &SSTab1};  // "回転の原点となる節点指示"
  forms::Frame fraRotation{*this, "fraRotation", &SSTab1};
  forms::Label lblRotationX{*this, "lblRotationX", &fraRotation};
  forms::TextBox txtRotationX{*this, "txtRotationX", &fraRotation};
  forms::Label lblRotationY{*this, "lblRotationY", &fraRotation};
  forms::TextBox txtRotationY{*this, "txtRotationY", &fraRotation};
  forms::Label lblRotationZ{*this, "lblRotationZ", &fraRotation};
  forms::TextBox txtRotationZ{*this, "txtRotationZ", &fraRotation};
  // Tab 3 "線分まわり回転移動".
  forms::ControlArray<forms::Label> lblNode;
  forms::ControlArray<forms::TextBox> txtNode;
  forms::CommandButton Command6{*this, "Command6", &SSTab1};  // "回転基準の両端点指示"
  forms::Label lblRotation{*this, "lblRotation", &SSTab1};
  forms::TextBox txtRotation{*this, "txtRotation", &SSTab1};
  // All tabs.
  forms::CommandButton Command1{*this, "Command1"};  // "移動＆終了"
  forms::CommandButton Command3{*this, "Command3"};  // "移動＆他節点選択"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

 private:
  template <typename Requester>
  void PickStart(Requester by);
  // The move with its finishing steps; false when it was refused.
  bool MoveApply();
};

FrmNodeMoveGroup& frmNodeMoveGroup();
bool frmNodeMoveGroupLoaded();

// The move the dialog asks for: the shown tab's way, its boxes and the picked
// nodes (SelectedNodeList). A box of the way that holds no number, or one
// past the range of a Double, is refused with its message and the focus on
// it: nothing then (the model untouched).
std::optional<NodeMoveRequest> NodeMoveRequestRead();

class FrmNodeMovePoint : public forms::Form {
 public:
  FrmNodeMovePoint();

  forms::Label lblNote{*this, "lblNote"};
  forms::ControlArray<forms::Label> lblNode;
  forms::ControlArray<forms::TextBox> txtNode;
  forms::CommandButton Command1{*this, "Command1"};  // "移動する節点指示"
  forms::CommandButton Command2{*this, "Command2"};  // "仮想線分１の両端点指示"
  forms::CommandButton Command3{*this, "Command3"};  // "仮想線分２の両端点指示"
  forms::CommandButton Command4{*this, "Command4"};  // "移動実行"
  forms::CommandButton Command5{*this, "Command5"};  // "終了"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();

 private:
  template <typename Requester>
  void PickStart(Requester by);
};

FrmNodeMovePoint& frmNodeMovePoint();

// The move the five fields of frmNodeMovePoint ask for.
IntersectionMoveRequest IntersectionMoveRequestRead();

}  // namespace zelk::edit
