#pragma once
// The two dialogs that act on floor loads picked on the view: one attribute
// set to one value for all of them ("面荷重の…をまとめて修正"), and their
// deletion ("面荷重削除"). Each lists the picked floor loads by number and
// can finish, go on with another selection, or cancel.
#include <cstdint>

#include "platform/forms/Form.h"

namespace zelk::loads {

// What the floor-load batch change sets, in the order of its menu
// (MemberLabelField while it runs).
enum class FloorLoadChange : int32_t {
  Transfer = 1,       // "伝達形式"
  Direction = 2,      // "分割方向"
  Divisions = 3,      // "面分割数"
  FloorUnitLoad = 4,  // "面単荷"
  BeamUnitLoad = 5,   // "小梁単荷"
};

class FrmPlaneLoadModify : public forms::Form {
 public:
  FrmPlaneLoadModify();

  forms::ListBox lstMemberNo{*this, "lstMemberNo"};
  forms::Label Label1{*this, "Label1"};  // the attribute phrase
  forms::ComboBox cmbPLM{*this, "cmbPLM"};
  forms::Label Label2{*this, "Label2"};  // "に修正"
  forms::CommandButton Command1{*this, "Command1"};  // "修正＆他面荷重選択"
  forms::CommandButton Command4{*this, "Command4"};  // "修正＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  // Esc on the view while the dialog waits for the next pick of its cycle:
  // the cycle ends as with "ｷｬﾝｾﾙ" (what was already changed stays).
  void PickEscaped();

 private:
  // The value list for the batch kind (MemberLabelField).
  void ValuesFill();
  int32_t filledKind_ = -1;
  // The red outlines taken away, the value written, the selection outlined
  // in black and the model-changed step when any floor load was picked.
  void Apply();
};

FrmPlaneLoadModify& frmPlaneLoadModify();
bool frmPlaneLoadModifyLoaded();
// The batch dialog readied for changing `what`: the kind first (a dialog
// made now fills its value list for it), then its title and phrase.
void PlaneLoadModifyReady(FloorLoadChange what);

class FrmPlaneLoadDel : public forms::Form {
 public:
  FrmPlaneLoadDel();

  forms::ListBox lstMemberNo{*this, "lstMemberNo"};
  forms::Label Label1{*this, "Label1"};  // "番の面荷重を削除します"
  forms::CommandButton Command3{*this, "Command3"};  // "削除＆他面荷重選択"
  forms::CommandButton Command1{*this, "Command1"};  // "削除＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  // Esc on the view while the dialog waits for the next pick: the cycle ends
  // as with "ｷｬﾝｾﾙ" (what was already deleted stays deleted).
  void PickEscaped();

 private:
  // The picked floor loads deleted, the model-changed step, and the view
  // redrawn without them.
  void Delete();
};

FrmPlaneLoadDel& frmPlaneLoadDel();
bool frmPlaneLoadDelLoaded();

}  // namespace zelk::loads
