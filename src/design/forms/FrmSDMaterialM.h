#pragma once
// "断面算定用材料定義": the design materials (DesignMaterial) - concrete, the
// bars of beams, columns and slabs, the steel grades and the Young's modulus
// ratio.
#include <array>
#include <string>

#include "design/forms/FormLayout.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::design {

// The Young's modulus ratio the design takes for a concrete strength Fc
// (each section's own), as the material dialog shows it.
std::string YoungRatioOfFc(double fc);
inline constexpr const char* YoungRatioByFcNote =
    "断面算定のヤング係数比は各断面のＦｃから定めます（Ｆｃ≦27：15、≦36：13、≦48：11、≦60：9）";

class FrmSDMaterialM : public forms::Form {
 public:
  FrmSDMaterialM();

  forms::Frame fraConcrete{*this, "fraConcrete"};
  forms::ComboBox cmbrConK{*this, "cmbrConK", &fraConcrete};
  forms::TextBox txtrConFc{*this, "txtrConFc", &fraConcrete};
  forms::Frame fraBars{*this, "fraBars"};
  forms::ComboBox cmbrGMBarK{*this, "cmbrGMBarK", &fraBars};
  forms::ComboBox cmbrGMBarD{*this, "cmbrGMBarD", &fraBars};
  forms::ComboBox cmbrGQBarK{*this, "cmbrGQBarK", &fraBars};
  forms::ComboBox cmbrGQBarD{*this, "cmbrGQBarD", &fraBars};
  forms::ComboBox cmbrCMBarK{*this, "cmbrCMBarK", &fraBars};
  forms::ComboBox cmbrCMBarD{*this, "cmbrCMBarD", &fraBars};
  forms::ComboBox cmbrCQBarK{*this, "cmbrCQBarK", &fraBars};
  forms::ComboBox cmbrCQBarD{*this, "cmbrCQBarD", &fraBars};
  forms::ComboBox cmbrSlabBarK{*this, "cmbrSlabBarK", &fraBars};
  forms::Frame fraSteel{*this, "fraSteel"};
  forms::ComboBox cmbsGFK{*this, "cmbsGFK", &fraSteel};
  forms::ComboBox cmbsGWK{*this, "cmbsGWK", &fraSteel};
  forms::ComboBox cmbsCFK{*this, "cmbsCFK", &fraSteel};
  forms::ComboBox cmbsCWK{*this, "cmbsCWK", &fraSteel};
  forms::TextBox txte{*this, "txte"};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Command1_Click();
  void Command2_Click();

 private:
  void Form_Load();
  void Form_Activate();
  void txtrConFc_Change();
  void BarGradeClick(const forms::ComboBox& grade, forms::ComboBox& diameter);
  // The entries checked, the steel grades as they are stored: false when one
  // was refused.
  bool InputAccepted(std::array<std::string, 4>& steelGrades);

  CaptionLabels captions_;
};

FrmSDMaterialM& frmSDMaterialM();

}  // namespace zelk::design
