#pragma once
// The rendering dialog "部材表示方法": members as lines or as rendered solids,
// and how the solids are filled, coloured, shaded, shortened, how walls show,
// how the screen is redrawn and below which diameter round sections lose their
// stripes. OK and Cancel both redraw the view in its current mode.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmRendering : public forms::Form {
 public:
  FrmRendering();

  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::OptionButton> optRendering;
  forms::Frame Frame2{*this, "Frame2"};
  forms::Frame Frame3{*this, "Frame3", &Frame2};
  forms::CheckBox chkPaintOut{*this, "chkPaintOut", &Frame3};
  forms::Label lblColor{*this, "lblColor", &Frame3};
  forms::CommandButton Command3{*this, "Command3", &Frame3};  // "Color"
  forms::ControlArray<forms::OptionButton> optColor;
  forms::CheckBox chkKage{*this, "chkKage", &Frame3};
  forms::CheckBox chkRigid{*this, "chkRigid", &Frame3};
  forms::Frame Frame4{*this, "Frame4", &Frame2};
  forms::ControlArray<forms::OptionButton> opt91;
  forms::Frame Frame5{*this, "Frame5", &Frame2};
  forms::ControlArray<forms::OptionButton> optRedraw;
  forms::Label Label2{*this, "Label2", &Frame5};
  forms::Frame Frame6{*this, "Frame6", &Frame2};
  forms::Label Label1{*this, "Label1", &Frame6};
  forms::TextBox txtRmin{*this, "txtRmin", &Frame6};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"
  forms::CommonDialog CommonDialog1{*this, "CommonDialog1"};

  void Form_Activate();
  void optColor_Click(int index);
  void Command3_Click();
  void Command1_Click();
  void Command2_Click();
};

FrmRendering& frmRendering();

// Preset colours (0x00BBGGRR) of the four colour schemes.
inline constexpr long RenderSchemeColours[4] = {0xB4B4FF, 0xFFD7A0, 0x96FFD2, 0xCFCFCF};

}  // namespace zelk::view
