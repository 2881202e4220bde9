#pragma once
// The floor-load dialog "面荷重追加" / "面荷重情報修正": adds floor loads typed
// in it or given by clicking their three or four corner nodes (each completed
// set one floor load with the dialog's settings), copies the settings of a
// floor load picked on the view, and changes one floor load double-clicked on
// the view. Floor loads added by clicks since it opened are taken out again
// by its cancel.
#include <cstdint>

#include "loads/floor/PlaneLoadStore.h"
#include "platform/forms/Form.h"

namespace zelk::loads {

class FrmPlaneLoadInf : public forms::Form {
 public:
  FrmPlaneLoadInf();

  forms::Label Label1{*this, "Label1"};  // "面荷重番号"
  forms::TextBox txtNo{*this, "txtNo"};
  forms::Label Label2{*this, "Label2"};  // "荷重伝達形式"
  forms::ComboBox cmbDrv{*this, "cmbDrv"};
  forms::Label Label3{*this, "Label3"};  // "面分割方向"
  forms::ComboBox cmbDir{*this, "cmbDir"};
  forms::Label Label4{*this, "Label4"};  // "面分割数"
  forms::TextBox txtnDiv{*this, "txtnDiv"};
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::Label Label5{*this, "Label5"};  // "面単位荷重記号"
  forms::ComboBox cmbstrUL{*this, "cmbstrUL"};
  forms::Label Label6{*this, "Label6"};  // "小梁単位荷重記号"
  forms::ComboBox cmbstrULB{*this, "cmbstrULB"};
  forms::Frame Frame1{*this, "Frame1"};  // "指示節点数"
  forms::ControlArray<forms::OptionButton> optnNode;  // 0 "３節点", 1 "４節点"
  forms::Label lblN1{*this, "lblN1"};
  forms::TextBox txtN1{*this, "txtN1"};
  forms::Label lblN2{*this, "lblN2"};
  forms::TextBox txtN2{*this, "txtN2"};
  forms::Label lblN3{*this, "lblN3"};
  forms::TextBox txtN3{*this, "txtN3"};
  forms::Label lblN4{*this, "lblN4"};
  forms::TextBox txtN4{*this, "txtN4"};
  forms::PictureBox pctPlaneLoad{*this, "pctPlaneLoad"};
  forms::CommandButton Command6{*this, "Command6"};  // "節点循環 >>"
  forms::CommandButton Command5{*this, "Command5"};  // "参照"
  forms::CommandButton Command4{*this, "Command4"};  // "節点指示＆追加"
  forms::CommandButton Command3{*this, "Command3"};  // "面荷重追加"
  forms::CommandButton Command2{*this, "Command2"};  // "修正＆終了" / "追加＆終了"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

  // The dialog's boxes as an entry of the table operations.
  PlaneLoadEntry Entry() const;

  void myEnabledTrue();
  void myEndRoutine();
  // The state the load-generation menu's "面荷重追加" opens the dialog in
  // (the element selection emptied, ElementDialogMode Adding).
  void AddModeSet();
  // A pick of the dialog ended by Esc: back to the dialog's resting state.
  void PickEscaped();

  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

 private:
  void EntriesEnable(bool enabled);
  void SketchDraw();
};

FrmPlaneLoadInf& frmPlaneLoadInf();
bool frmPlaneLoadInfLoaded();

// Adds the floor load the dialog describes: stored (and drawn) when its
// number and corners pass, the selection outlined, the corner picks cleared
// after a store, and the model-changed step run in every case.
// OperationCancelled is 0 when a floor load was stored, 1 when not.
void PlaneLoadAdd();
// Writes the dialog into the floor load being changed (entry 1 of
// SelectedElementList). A refused number is written back into txtNo and
// leaves OperationCancelled 1; otherwise 0.
void PlaneLoadModify();
// MaxPlaneLoadNumber + 1 into txtNo, after one blank.
void PlaneLoadNumberPropose();
// The dialog from the floor load numbered as in txtNo, when it is displayed.
void PlaneLoadDialogFill();

}  // namespace zelk::loads
