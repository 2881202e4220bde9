#pragma once
// "断面算定用個別断面定義": the user design sections (UserDesignSections), one
// record at a time - symbol and member kind, the RC section with its bars,
// the steel shapes, grades and directly given properties, the SRC items.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "design/forms/FormLayout.h"
#include "model/DesignTables.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::design {

class FrmSDSectionDataM : public forms::Form {
 public:
  FrmSDSectionDataM();

  forms::ComboBox cmbstrTY{*this, "cmbstrTY"};
  forms::ComboBox cmbmemK{*this, "cmbmemK"};
  forms::TextBox txtiNo{*this, "txtiNo"};
  forms::ComboBox cmbChoisestrTY{*this, "cmbChoisestrTY"};

  forms::Frame fraRc{*this, "fraRc"};
  forms::Frame fraConcrete{*this, "fraConcrete", &fraRc};
  forms::ComboBox cmbrConK{*this, "cmbrConK", &fraConcrete};
  forms::TextBox txtrConFc{*this, "txtrConFc", &fraConcrete};
  forms::Frame fraRcShape{*this, "fraRcShape", &fraRc};
  forms::TextBox txtrB{*this, "txtrB", &fraRcShape};
  forms::TextBox txtrD{*this, "txtrD", &fraRcShape};
  forms::TextBox txtrdt{*this, "txtrdt", &fraRcShape};
  forms::Frame fraMainBar{*this, "fraMainBar", &fraRc};
  forms::ComboBox cmbrMBarK{*this, "cmbrMBarK", &fraMainBar};
  forms::ComboBox cmbrMBarD{*this, "cmbrMBarD", &fraMainBar};
  forms::TextBox txtrMBarN1{*this, "txtrMBarN1", &fraMainBar};
  forms::TextBox txtrMBarN2{*this, "txtrMBarN2", &fraMainBar};
  forms::Frame fraShearBar{*this, "fraShearBar", &fraRc};
  forms::ComboBox cmbrQBarK{*this, "cmbrQBarK", &fraShearBar};
  forms::ComboBox cmbrQBarD{*this, "cmbrQBarD", &fraShearBar};
  forms::TextBox txtrQBarP{*this, "txtrQBarP", &fraShearBar};
  forms::TextBox txtrQBarN1{*this, "txtrQBarN1", &fraShearBar};
  forms::TextBox txtrQBarN2{*this, "txtrQBarN2", &fraShearBar};
  forms::Frame fraSlabBar{*this, "fraSlabBar", &fraRc};
  forms::ComboBox cmbrSlabBarK{*this, "cmbrSlabBarK", &fraSlabBar};
  forms::TextBox txtrSlabBarAU{*this, "txtrSlabBarAU", &fraSlabBar};
  forms::TextBox txtrSlabBarAB{*this, "txtrSlabBarAB", &fraSlabBar};

  forms::Frame fraSteel{*this, "fraSteel"};
  forms::CheckBox chksTMem{*this, "chksTMem", &fraSteel};
  forms::Frame fraShape1{*this, "fraShape1", &fraSteel};
  forms::ComboBox cmbsShape1{*this, "cmbsShape1", &fraShape1};
  forms::TextBox txtsH1{*this, "txtsH1", &fraShape1};
  forms::TextBox txtsB1{*this, "txtsB1", &fraShape1};
  forms::TextBox txtstw1{*this, "txtstw1", &fraShape1};
  forms::TextBox txtstf1{*this, "txtstf1", &fraShape1};
  forms::TextBox txtsr1{*this, "txtsr1", &fraShape1};
  forms::TextBox txtsE1x{*this, "txtsE1x", &fraShape1};
  forms::TextBox txtsE1y{*this, "txtsE1y", &fraShape1};
  forms::Frame fraShape2{*this, "fraShape2", &fraSteel};
  forms::ComboBox cmbsShape2{*this, "cmbsShape2", &fraShape2};
  forms::TextBox txtsH2{*this, "txtsH2", &fraShape2};
  forms::TextBox txtsB2{*this, "txtsB2", &fraShape2};
  forms::TextBox txtstw2{*this, "txtstw2", &fraShape2};
  forms::TextBox txtstf2{*this, "txtstf2", &fraShape2};
  forms::TextBox txtsr2{*this, "txtsr2", &fraShape2};
  forms::TextBox txtsE2x{*this, "txtsE2x", &fraShape2};
  forms::TextBox txtsE2y{*this, "txtsE2y", &fraShape2};
  forms::Frame fraGrades{*this, "fraGrades", &fraSteel};
  forms::ComboBox cmbsFK{*this, "cmbsFK", &fraGrades};
  forms::ComboBox cmbsWK{*this, "cmbsWK", &fraGrades};
  forms::Frame fraSrc{*this, "fraSrc", &fraSteel};
  forms::ComboBox cmbsCF{*this, "cmbsCF", &fraSrc};
  forms::TextBox txtsAc1{*this, "txtsAc1", &fraSrc};
  forms::TextBox txtsAc2{*this, "txtsAc2", &fraSrc};
  forms::TextBox txtbdush1{*this, "txtbdush1", &fraSrc};
  forms::TextBox txtbdush2{*this, "txtbdush2", &fraSrc};
  forms::Frame fraDirect{*this, "fraDirect", &fraSteel};
  forms::TextBox txtsA0{*this, "txtsA0", &fraDirect};
  forms::TextBox txtsZ1{*this, "txtsZ1", &fraDirect};
  forms::TextBox txtsZ2{*this, "txtsZ2", &fraDirect};
  forms::TextBox txtsAW1{*this, "txtsAW1", &fraDirect};
  forms::TextBox txtsAW2{*this, "txtsAW2", &fraDirect};
  forms::TextBox txtsSMI1{*this, "txtsSMI1", &fraDirect};
  forms::TextBox txtsSMI2{*this, "txtsSMI2", &fraDirect};
  // The first steel shape as it will stand (the model section's where the
  // shape is 共通), X across, and what that means under a vertical load.
  forms::PictureBox pctShape{*this, "pctShape", &fraSteel};
  forms::Label lblShape{*this, "lblShape", &fraSteel};

  forms::CommandButton Command1{*this, "Command1"};  // "<< 修正 ＆ 前の断面"
  forms::CommandButton Command2{*this, "Command2"};  // "修正 ＆ 次の断面 >>"
  forms::CommandButton Command3{*this, "Command3"};  // "新規断面作成"
  forms::CommandButton Command4{*this, "Command4"};  // "断面削除"
  forms::CommandButton Command5{*this, "Command5"};  // "保存・終了"
  forms::CommandButton Command7{*this, "Command7"};  // "ｸﾘｱ"

  // The record in the form (0: none, after the only one was deleted).
  int32_t Current() const { return current_; }

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command7_Click();
  // The position in the list of main (shear = false) or shear bar diameters
  // of `diameter`, counted with 共通 as 0; 0 when it is not in the list.
  int myBarDIndexSelect(bool shear, int32_t diameter) const;
  // The shape code the first steel shape stands as (the model section's of
  // the symbol where it is 共通; 0 where there is none) and the words that
  // say how it stands.
  int32_t ShapeStanding() const;
  std::string ShapeStandingWords() const;

 private:
  void Form_Load();
  void Form_Activate();
  void cmbmemK_Click();
  void cmbChoisestrTY_Click();
  void mycmbChoisestrTYMake();
  void mymemKSelect();
  void mySDDataClear(int32_t row);
  void mySDDataDisp();
  void mySDDataSave();
  void DiameterListMake(bool shear);
  bool Deformed(bool shear) const;
  void Append();
  // Draws the sketch; `shown`: the form's entries changed, and the window
  // shows it anew (a paint of the window draws without).
  void ShapeSketchDraw(bool shown = true);
  // Every number entry with the record field it shows and stores and the
  // name a refusal gives it: the texts, then the whole numbers.
  struct TextField {
    forms::TextBox* box;
    std::string* text;
    const char* name;
  };
  struct WholeField {
    forms::TextBox* box;
    int32_t* value;
    const char* name;
  };
  std::vector<TextField> TextFields(DesignSectionRecord& r);
  std::vector<WholeField> WholeFields(DesignSectionRecord& r);
  // The form's entries checked before it is stored (false: one refused).
  bool FormAccepted();
  // The dialog works on its own copy of the design sections (rows 1..count,
  // row 0 the form's record when none stands in it): taken from the held
  // ones when it is loaded or shown, and handed back whole through the one
  // store of the design data, which marks them changed, by every button
  // that changes a section. Nothing else of the dialog writes them.
  void SectionsTake();
  void Store();
  void RowEnsure(int32_t row);
  int32_t& Count();
  DesignSectionRecord& Row(int32_t row);

  std::vector<DesignSectionRecord> rows_;
  int32_t count_ = 0;
  int32_t current_ = 1;
  DesignKindCode kindAtDisplay_ = KindNone;
  // The steel code of the record shown and the entry it showed: a code the
  // list cannot show as it stands (given negative, or past the list) is kept
  // while its entry is left as shown.
  int32_t shapeAtDisplay_ = 0;
  int shapeEntryAtDisplay_ = -1;
  std::array<forms::Label*, 4> srcLabels_{};  // of cmbsCF, txtsAc1, txtsAc2, txtbdush2
  CaptionLabels captions_;
};

FrmSDSectionDataM& frmSDSectionDataM();

}  // namespace zelk::design
