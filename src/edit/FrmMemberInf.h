#pragma once
// The frame member dialog "骨組部材情報修正" / "骨組部材追加": adds frame
// members by typing them, by picking their two end nodes pair after pair, or
// from a member picked as a template, and changes one picked member. Its add
// and its modify read the entries once into a MemberEntries record and store
// it by the one add of edit/MemberAdd.h (or check it by the add's checks);
// member division and grid generation call that add without the dialog.
#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace zelk::model {
struct FrameMemberRecord;
}

namespace zelk::edit {

// Outer sizes of the dialog, compact and with the design entries shown.
inline constexpr float MemberDialogCompactWidth = 3840, MemberDialogCompactHeight = 4635;
inline constexpr float MemberDialogWideWidth = 6060, MemberDialogWideHeight = 5565;

class FrmMemberInf : public forms::Form {
 public:
  FrmMemberInf();

  forms::Label lblMemberNo{*this, "lblMemberNo"};
  forms::TextBox txtMemberNo{*this, "txtMemberNo"};
  forms::Label lblRigid{*this, "lblRigid"};
  forms::TextBox txtRigid{*this, "txtRigid"};
  forms::Label lblmj{*this, "lblmj"};
  forms::TextBox txtmj{*this, "txtmj"};
  forms::Label lblmk{*this, "lblmk"};
  forms::TextBox txtmk{*this, "txtmk"};
  forms::CommandButton Command7{*this, "Command7"};  // "断面記号"
  forms::TextBox txtmty{*this, "txtmty"};
  forms::Label lblLengthCaption{*this, "lblLengthCaption"};
  forms::Label lblLength{*this, "lblLength"};
  forms::Label lblK{*this, "lblK"};
  forms::TextBox txtK{*this, "txtK"};
  forms::Label lblPH{*this, "lblPH"};
  forms::TextBox txtPH{*this, "txtPH"};
  forms::Label lblP2{*this, "lblP2"};
  forms::TextBox txtP2{*this, "txtP2"};
  forms::Label lblP3{*this, "lblP3"};
  forms::TextBox txtP3{*this, "txtP3"};
  forms::Label lblDIL{*this, "lblDIL"};
  forms::TextBox txtDIL{*this, "txtDIL"};
  forms::Label lblDJL{*this, "lblDJL"};
  forms::TextBox txtDJL{*this, "txtDJL"};
  forms::Frame fraZaitan{*this, "fraZaitan"};
  forms::ControlArray<forms::Label> lblZaitan;   // 0 "Ｉ端", 1 "Ｊ端", 2..4 "ｘ軸" .. "ｚ軸"
  forms::ControlArray<forms::ComboBox> cmbZaitan;  // I end x, y, z, then J end x, y, z

  forms::CommandButton Command6{*this, "Command6"};  // "部材追加"
  forms::CommandButton Command4{*this, "Command4"};  // "２節点指示＆追加"
  forms::CommandButton Command8{*this, "Command8"};  // "参照"
  forms::CommandButton Command9{*this, "Command9"};  // "部材荷重編集"
  forms::CommandButton Command10{*this, "Command10"};  // "ＣＭＱ編集"
  forms::CommandButton Command3{*this, "Command3"};  // "補助表示" / "補助閉じる"
  forms::CommandButton Command1{*this, "Command1"};  // "修正＆終了" / "追加＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  // The design entries, shown while the dialog is enlarged.
  forms::Frame fraTY{*this, "fraTY"};
  forms::Label lblTYJ0{*this, "lblTYJ0", &fraTY};
  forms::TextBox txtTYJ0{*this, "txtTYJ0", &fraTY};
  forms::Label lblTYJJ{*this, "lblTYJJ", &fraTY};
  forms::TextBox txtTYJJ{*this, "txtTYJJ", &fraTY};
  forms::Label lblTYC0{*this, "lblTYC0", &fraTY};
  forms::TextBox txtTYC0{*this, "txtTYC0", &fraTY};
  forms::Label lblTYKJ{*this, "lblTYKJ", &fraTY};
  forms::TextBox txtTYKJ{*this, "txtTYKJ", &fraTY};
  forms::Label lblTYK0{*this, "lblTYK0", &fraTY};
  forms::TextBox txtTYK0{*this, "txtTYK0", &fraTY};
  forms::Frame fraFL{*this, "fraFL"};
  forms::Label lblFL1J{*this, "lblFL1J", &fraFL};
  forms::TextBox txtFL1J{*this, "txtFL1J", &fraFL};
  forms::Label lblFL2J{*this, "lblFL2J", &fraFL};
  forms::TextBox txtFL2J{*this, "txtFL2J", &fraFL};
  forms::Label lblFL1K{*this, "lblFL1K", &fraFL};
  forms::TextBox txtFL1K{*this, "txtFL1K", &fraFL};
  forms::Label lblFL2K{*this, "lblFL2K", &fraFL};
  forms::TextBox txtFL2K{*this, "txtFL2K", &fraFL};
  forms::Frame fraJD{*this, "fraJD"};
  forms::Label lblJDJ{*this, "lblJDJ", &fraJD};
  forms::TextBox txtJDJ{*this, "txtJDJ", &fraJD};
  forms::Label lblJDK{*this, "lblJDK", &fraJD};
  forms::TextBox txtJDK{*this, "txtJDK", &fraJD};
  forms::Frame fraBK{*this, "fraBK"};
  forms::Label lblBK1{*this, "lblBK1", &fraBK};
  forms::TextBox txtBK1{*this, "txtBK1", &fraBK};
  forms::Label lblBK2{*this, "lblBK2", &fraBK};
  forms::TextBox txtBK2{*this, "txtBK2", &fraBK};
  forms::Label lblBKKind{*this, "lblBKKind", &fraBK};
  forms::Label lblBKCode1{*this, "lblBKCode1", &fraBK};
  forms::Label lblBKCode2{*this, "lblBKCode2", &fraBK};

  // The section symbol typed before the section table was opened; empty or
  // "0" for none. Not shown.
  forms::Label lblmty{*this, "lblmty"};

  // The comma check of the eleven main entries; the outcome in OperationCancelled.
  void myInputCheck();
  // Every entry, the end conditions and the two picking buttons usable again;
  // the work label shows the status text.
  void myEnabledTrue();
  // Every entry, the end conditions and the two picking buttons usable or not.
  void EntriesEnable(bool enabled);
  // The typed member added (MemberAddCheck), drawn and committed.
  void myMemberAdd();
  // Back to the resting modify state, hidden.
  void myEndRoutine();
  // The state the Add menu's "骨組部材" opens the dialog in (the element
  // selection emptied, ElementDialogMode Adding).
  void AddModeSet();
  // The dialog's own pick ended by Esc: any pick mode left, the entries
  // usable, the resting state (the elements added by clicks stay).
  void PickEscaped();

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void AuxiliaryShow(bool shown);
  void Command4_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();
  void Command10_Click();

 private:
  void Form_KeyDown(int& keyCode, int shift);
  // The thirteen design entries from the member whose number is in txtMemberNo.
  void DesignTextsShow();
  // The controls that only show a member in the option modes 1..3.
  void ChangeButtonsEnable(bool enabled);
  // Adding is over: the entries usable under "修正＆終了", the load and
  // design-table buttons back.
  void AddingLeft();
};

FrmMemberInf& frmMemberInf();
bool frmMemberInfLoaded();

// Appends one frame member from the dialog's entries by MemberEntriesAdd
// (the row then in SelectedElementList). OperationCancelled 1 after a
// refusal message (nothing stored; a refused design entry's box has the
// focus), 0 otherwise: appended, or nothing to append because an end-node
// box holds no number.
void MemberAddCheck();
// The thirteen design entries show the design texts of `m` (a record with
// none empties them).
void MemberDesignEntriesSet(model::FrameMemberRecord m);
// Proposes MaxMemberNumber + 1 in txtMemberNo.
void NextMemberNoSet();
// The last frame member row drawn in red with its number, when both end-node
// boxes hold numbers.
void NewMemberDraw();
// Fills the entries from the member named in txtMemberNo, when its end nodes
// are displayed.
void MemberInfoShow();
// Reads the entries once and changes the member at element 1 of
// SelectedElementList to them (MemberEntriesChange in edit/MemberAdd.h).
// OperationCancelled 1 after a refusal (txtMemberNo then shows the old
// number for a refused number; a refused design entry's box has the focus),
// 0 otherwise.
void MemberModify();
// The selected frame members (trusses and walls skipped) drawn again with the
// label value MemberLabelField names, on the canvas with the current pen.
void SelectedMembersRedraw();

// New model: the numeric boxes and the length label "0"; each end-condition
// list "剛" and "ピン".
void MemberDialogReset();
// Each end-condition list gets the first `entries` end-code texts (rigid,
// pin, then one per spring type): the list position is the end code.
void MemberEndCodeListsSet(int entries);
// Start-up: the add buttons disabled, "補助表示", the compact size.
void MemberDialogPrepare();

}  // namespace zelk::edit
