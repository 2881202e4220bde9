#pragma once
// The dialogs that take a display range typed in place of a mouse window:
// "直接入力範囲指定" (two node numbers or two corner points) and
// "範囲表示直接入力" (a slab between two values of one coordinate), and the
// zoom menu's "直接入力" items that open them. The dialogs only store the
// range records and report OK (OperationCancelled 0) or Cancel (1); the menu
// then sets the range mode and redraws.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmRange12 : public forms::Form {
 public:
  FrmRange12();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1", &Frame1};
  forms::TextBox txtminnode{*this, "txtminnode", &Frame1};
  forms::Label Label2{*this, "Label2", &Frame1};
  forms::TextBox txtmaxnode{*this, "txtmaxnode", &Frame1};
  forms::Frame Frame2{*this, "Frame2"};
  forms::Label Label3{*this, "Label3", &Frame2};
  forms::Label Label4{*this, "Label4", &Frame2};
  forms::Label Label5{*this, "Label5", &Frame2};
  forms::Label Label6{*this, "Label6", &Frame2};
  forms::Label Label7{*this, "Label7", &Frame2};
  forms::TextBox txtdxmin{*this, "txtdxmin", &Frame2};
  forms::TextBox txtdymin{*this, "txtdymin", &Frame2};
  forms::TextBox txtdzmin{*this, "txtdzmin", &Frame2};
  forms::TextBox txtdxmax{*this, "txtdxmax", &Frame2};
  forms::TextBox txtdymax{*this, "txtdymax", &Frame2};
  forms::TextBox txtdzmax{*this, "txtdzmax", &Frame2};
  forms::CommandButton Command1{*this, "Command1"};  // "Ｏ Ｋ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void myEndRoutine();
};

FrmRange12& frmRange12();

class FrmRangeXYZ : public forms::Form {
 public:
  FrmRangeXYZ();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtdxyzmin{*this, "txtdxyzmin"};
  forms::Label Label2{*this, "Label2"};
  forms::TextBox txtdxyzmax{*this, "txtdxyzmax"};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"
  forms::CommandButton Command3{*this, "Command3"};  // "数値クリア"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
};

FrmRangeXYZ& frmRangeXYZ();

// The zoom menu's "直接入力" items: 0 two nodes, 1 two points, 2-4 a slab
// across x, y or z. A confirmed dialog sets the range mode (1 to 5), asks
// for a refit and redraws; a cancelled one changes nothing.
void mnuZoomDirectItem_Click(int index);

}  // namespace zelk::view
