#pragma once
// The member division "骨組部材分割": one picked frame member split into 2 to
// 1000 consecutive parts by ratios or lengths typed in a small table. The
// dialog checks the table and reads it into a request that the division
// (edit/MemberDivision.h) runs. The table has its own small cell editor (no
// clipboard, no row operations).
#include <cstdint>
#include <string>

#include "edit/MemberDivision.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

inline constexpr const char* DivideFrameOnlyMessage = "分割できるのは骨組部材のみです";
inline constexpr const char* DivideCountMessage = "分割数が制限を超えています。分割可能数は２～１０００です。";
inline constexpr const char* DivideSumHighMessage = "分割比率の合計が 1.0 より大きくなっています。再調整して下さい";
inline constexpr const char* DivideSumLowMessage = "分割比率の合計が 1.0 より小さくなっています。再調整して下さい";
inline constexpr const char* DivideCountWholeMessage = "分割数は２～１０００の整数で入力して下さい。";
inline constexpr const char* DividePastJMessage = "分割点が部材のＪ端に達しています。分割比率を再調整して下さい";
// A part whose ratio (or, while lengths drive, whose length) cannot make a
// part of the member: `row` is the table row, `text` the cell as typed.
std::string DivideRatioMessage(int row, const std::string& text);
std::string DivideLengthMessage(int row, const std::string& text, double length);

class FrmMemberDivide : public forms::Form {
 public:
  FrmMemberDivide();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtMemberNo{*this, "txtMemberNo"};
  forms::Label Label2{*this, "Label2"};
  forms::TextBox txtDivide{*this, "txtDivide"};
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::Label Label3{*this, "Label3"};
  forms::Label lblL{*this, "lblL"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::OptionButton> optPriority;  // 1 ratios drive, 0 lengths drive
  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton Command4{*this, "Command4"};  // "分割＆他部材選択"
  forms::CommandButton Command3{*this, "Command3"};  // "分割＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void txtMemberNo_Change();
  // The count check; a valid count resets the table to equal parts.
  void txtDivide_Change();
  // The table recalculated after a cell edit was written back.
  void myDivide();
  // The division of the member in txtMemberNo (nothing for a number that
  // names no frame member or a division the tables cannot hold).
  void myDivieMain();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  // Why the table's ratios make no division of the member, "" when they do:
  // every ratio lies strictly between 0 and 1 (every length strictly between
  // 0 and the member length), their sum within a hundredth of 1, and the
  // last new node short of the J end, so the nodes run from I to J in order.
  std::string RatiosRefusal();

  // The reduced cell editor.
  void MSFlexGridEdit(forms::FlexGrid& grid, forms::TextBox& editor, int keyAscii);
  void EditKeyCode(forms::FlexGrid& grid, forms::TextBox& editor, int keyCode, int shift);
  void TableRefresh();

 private:
  void TableShape(int rows);
  // The length column for the member's length (nothing for member 0).
  void LengthsFill();
  // The finishing check of the ratio sum; false after its message.
  bool RatioSumAccepted();
  void FinishRedraw();
  void msgTable_KeyDown(int& keyCode, int shift);
  void msgTable_GotFocus();
  // The grid takes the focus back, and with it an open edit.
  void GridFocus();
};

FrmMemberDivide& frmMemberDivide();
bool frmMemberDivideLoaded();

// What the user asked: the member in the member box (the one picked) and
// the shares of the ratio column, read once for MemberDivide.
DivideRequest DivideRequestRead();

// The length of the frame member numbered `number` (its absolute value), 0
// when none.
double FrameMemberLength(int64_t number);

}  // namespace zelk::edit
