// The section-design dialogs played as a user would: conditions, materials,
// sections, the check-ratio plot options and its member lists, each reached
// by its form name.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "design/CheckRatioPlotSettings.h"
#include "design/forms/DesignFormText.h"
#include "design/forms/FrmMKentei.h"
#include "design/forms/FrmMOutClipping.h"
#include "design/forms/FrmSDControlM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/InputFileRead.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/PropertyTables.h"
#include "platform/Files.h"
#include "platform/forms/Form.h"
#include "support/FullWidthText.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "model/TextUtil.h"
#include "support/TestFolder.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"

namespace zelk::design {
namespace {

using testsupport::FullWidth;

class DesignDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignSectionCapacity = 0;
    UserDesignSections.clear();
    DesignSectionTableGrow();
    UserDesignSectionsClear();
    kept_ = model::ModelHooks.DesignDataChanged;
    model::ModelHooks.DesignDataChanged = [this](bool) { ++modified_; };
  }
  void TearDown() override {
    model::ModelHooks.DesignDataChanged = kept_;
    forms::DiscardAllForms();
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    UserDesignSections.clear();
    DesignSectionCapacity = 0;
  }
  // Opens the dialog by its form name and plays `action` in it.
  template <class Form>
  void Play(const char* name, std::function<void(Form&)> action) {
    hooks_.ExpectModalShow(name, [action](forms::Form& form) { action(static_cast<Form&>(form)); });
    view::PickDialogShowModal(name);
    hooks_.VerifyAllConsumed();
  }
  testing::ScriptedHooks hooks_;
  int modified_ = 0;
  std::function<void(bool)> kept_;
};

TEST_F(DesignDialogs, ConditionsOfANewModel) {
  Play<FrmSDControlM>("frmSDControlM", [](FrmSDControlM& f) {
    EXPECT_EQ(f.cmbLSI.Text(), "長期のみ");
    EXPECT_EQ(f.txtOTL.Text(), "1");
    EXPECT_EQ(f.cmbCalc.Text(), "選定");
    EXPECT_EQ(f.cmbnPEndL.Text(), "端部");
    EXPECT_EQ(f.cmbnPEndH.Text(), "端部");
    EXPECT_EQ(f.txtOutMems.Text(), "5");
    EXPECT_EQ(f.txtiOut.Text(), "80");
    EXPECT_EQ(f.cmbnGQd.Text(), "QEを割増し");
    EXPECT_EQ(f.cmbnSGWebEffect.Text(), "考慮する");
    EXPECT_EQ(f.cmbnSGBoltLoss.Text(), "控除しない");
    EXPECT_EQ(f.cmbBK1G.Text(), "全体拘束");
    EXPECT_FALSE(f.txtBK2G.Enabled());
    EXPECT_EQ(f.UpDown1.Max(), 1);  // no analysis case
    EXPECT_TRUE(f.UpDown1.Enabled());
    EXPECT_FALSE(f.UpDown2.Enabled());
    EXPECT_FALSE(f.UpDown5.Enabled());
    f.cmdCansel_Click();
  });
  EXPECT_EQ(modified_, 0);
}

TEST_F(DesignDialogs, ConditionsStoreCasesAndShowTheirNames) {
  model::ModelHeader.AnalysisCaseCount = 3;
  model::AnalysisCaseTable[3].CaseName = "地震Ｘ";
  Play<FrmSDControlM>("frmSDControlM", [](FrmSDControlM& f) {
    EXPECT_EQ(f.UpDown1.Max(), 3);
    f.cmbLSI.SetListIndex(2);
    EXPECT_TRUE(f.UpDown5.Enabled());
    f.UpDown1.UserUp();
    f.UpDown1.UserUp();
    f.UpDown1.UserUp();  // stops at the last case
    EXPECT_EQ(f.txtOTL.Text(), "3");
    f.txtOTL.UserEdit("３");
    EXPECT_EQ(f.lblOTL.Caption(), "地震Ｘ");
    f.txtOTXP.UserEdit("2");
    f.cmbBK1G.SetListIndex(2);
    f.txtBK2G.UserEdit(" 1500 ");
    f.cmbBK1G.SetListIndex(0);  // back to fully restrained: the spacing goes
    f.txtrGQE.UserEdit(" 1.5 ");
    f.cmdOK_Click();
  });
  EXPECT_EQ(DesignControl.DesignCaseLayout, 3);
  EXPECT_EQ(DesignControl.LongTermCase, 3);
  EXPECT_EQ(DesignControl.CaseXPlus, 2);
  EXPECT_EQ(DesignControl.SteelBeamBracingKind, 1);
  EXPECT_EQ(DesignControl.SteelBeamBracingSpacing, "");
  EXPECT_EQ(DesignControl.RcBeamQeFactor, "1.5");
  EXPECT_EQ(modified_, 1);
  // OK without a change still marks the data changed.
  Play<FrmSDControlM>("frmSDControlM", [](FrmSDControlM& f) { f.cmdOK_Click(); });
  EXPECT_EQ(modified_, 2);
}

TEST_F(DesignDialogs, ConditionsRefuseWhatTheRecordCannotHold) {
  struct Case {
    const char *box, *text, *message;
  } cases[] = {
      {"txtOutMems", "5.5",
       "断面記号毎の結果出力部材数の「5.5」は整数ではありません。断面記号毎の結果出力部材数には０以上の整数を入力して下さい。"},
      {"txtiOut", "abc", "１ページ出力行数の「abc」は数値ではありません。"},
      {"txtOTL", "151", "長期荷重用解析ケース番号の「151」は範囲外です。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。"},
      {"txtOTL", "-1", "長期荷重用解析ケース番号の「-1」は範囲外です。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。"},
      // A case number is never rounded to another case.
      {"txtOTL", "2.6", "長期荷重用解析ケース番号の「2.6」は整数ではありません。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。"},
      {"txtOTXP", "1.5",
       "水平または短期荷重Ｘ方向正載荷解析ケース番号の「1.5」は整数ではありません。水平または短期荷重Ｘ方向正載荷解析ケース番号には"
       "０～１５０の整数を入力して下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play<FrmSDControlM>("frmSDControlM", [&](FrmSDControlM& f) {
      static_cast<forms::TextBox*>(f.FindControl(c.box))->UserEdit(c.text);
      f.cmdOK_Click();
      EXPECT_TRUE(f.Visible());  // still open for the correction
      f.cmdCansel_Click();
    });
    EXPECT_EQ(modified_, 0);
    EXPECT_EQ(DesignControl.MembersPerSymbol, 5);
    EXPECT_EQ(DesignControl.LongTermCase, 1);
  }
}

TEST_F(DesignDialogs, LongTermOnlyEmptiesTheOtherCases) {
  DesignControl.DesignCaseLayout = 3;
  DesignControl.CaseXPlus = DesignControl.CaseYMinus = 2;
  Play<FrmSDControlM>("frmSDControlM", [](FrmSDControlM& f) {
    EXPECT_EQ(f.txtOTXP.Text(), "2");
    f.cmbLSI.SetListIndex(0);
    EXPECT_EQ(f.txtOTXP.Text(), "");
    EXPECT_EQ(f.txtOTYM.Text(), "");
    f.cmdOK_Click();
  });
  EXPECT_EQ(DesignControl.DesignCaseLayout, 1);
  EXPECT_EQ(DesignControl.CaseXPlus, 0);
  EXPECT_EQ(DesignControl.CaseYMinus, 0);
}

// The long-term case feeds every layout: a box left at 0, emptied, holding
// no number or naming a case the model lacks is refused, naming the box, in
// each layout, and nothing is stored.
TEST_F(DesignDialogs, ConditionsRequireALongTermCaseOfTheModel) {
  model::ModelHeader.AnalysisCaseCount = 3;
  const std::string message = "長期荷重用解析ケース番号には解析ケース番号（1～3）を入力して下さい。";
  const std::string ruleRange = "長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。";
  for (int layout : {0, 1, 2}) {
    for (const char* text : {"0", "", "x", "4"}) {
      SCOPED_TRACE(std::to_string(layout) + " '" + text + "'");
      // What no analysis case can be is refused by the value's own rule,
      // a case the model lacks by the model's range.
      const std::string t = text;
      hooks_.ExpectMsgBox(t == "x"   ? "長期荷重用解析ケース番号の「x」は数値ではありません。"
                          : t == "0" ? "長期荷重用解析ケース番号の「0」は範囲外です。" + ruleRange
                          : t == ""  ? ruleRange
                                     : message,
                          platform::vbOK);
      Play<FrmSDControlM>("frmSDControlM", [&](FrmSDControlM& f) {
        f.cmbLSI.SetListIndex(layout);
        f.txtOTL.UserEdit(text);
        f.cmdOK_Click();
        EXPECT_TRUE(f.Visible());
        f.cmdCansel_Click();
      });
      EXPECT_EQ(modified_, 0);
      EXPECT_EQ(DesignControl.LongTermCase, 1);
      EXPECT_EQ(DesignControl.DesignCaseLayout, 1);
    }
  }
  // Full-width digits are the digits typed.
  Play<FrmSDControlM>("frmSDControlM", [](FrmSDControlM& f) {
    f.txtOTL.UserEdit("３");
    f.cmdOK_Click();
  });
  EXPECT_EQ(DesignControl.LongTermCase, 3);
}

TEST_F(DesignDialogs, MaterialFcSetsTheYoungRatio) {
  struct Case {
    const char *fc, *n;
  } cases[] = {{"27", "15"}, {"27.1", "13"}, {"36", "13"}, {"48", "11"}, {"48.5", "9"}, {"60", "9"}};
  Play<FrmSDMaterialM>("frmSDMaterialM", [&](FrmSDMaterialM& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.fc);
      f.txtrConFc.UserEdit(c.fc);
      EXPECT_EQ(f.txte.Text(), c.n);
    }
    // Above 60: the message once, then 60 and its ratio.
    hooks_.ExpectMsgBox("適用範囲外です。Ｆｃは６０以下にして下さい。", platform::vbOK);
    f.txtrConFc.UserEdit("65");
    EXPECT_EQ(f.txtrConFc.Text(), "60");
    EXPECT_EQ(f.txte.Text(), "9");
    f.Command1_Click();
  });
  EXPECT_EQ(DesignMaterial.ConcreteFc, "60");
  EXPECT_EQ(DesignMaterial.YoungRatioText, "9");
  EXPECT_EQ(modified_, 1);
}

// An Fc of nothing or of 0 would fail every RC position that takes it: it is
// refused and the materials stay as they were.
TEST_F(DesignDialogs, MaterialFcMustBeAboveZero) {
  for (const char* typed : {"", "0", "-21", "０"}) {
    SCOPED_TRACE(typed);
    const std::string range = "設計基準強度 (N/mm2)には０より大きい６０以下の数値を入力して下さい。";
    const std::string shown = vb::Trim(vb::Narrow(typed));
    hooks_.ExpectMsgBox(shown.empty() ? range : "設計基準強度 (N/mm2)の「" + shown + "」は範囲外です。" + range,
                        platform::vbOK);
    Play<FrmSDMaterialM>("frmSDMaterialM", [&](FrmSDMaterialM& f) {
      f.txtrConFc.UserEdit(typed);
      f.Command1_Click();
      EXPECT_TRUE(f.Visible());
      f.Command2_Click();
    });
    EXPECT_EQ(DesignMaterial.ConcreteFc, "21");
    EXPECT_EQ(modified_, 0);
  }
}

TEST_F(DesignDialogs, MaterialBarsAndSteelGrades) {
  DesignMaterial.BeamMainBarGrade = 1;  // SR235: round bars
  DesignMaterial.BeamMainBarDiameter = 13;
  DesignMaterial.ColumnMainBarGrade = 4;
  DesignMaterial.ColumnMainBarDiameter = 13;
  DesignMaterial.YoungRatioText = "12";  // an older file's: the design takes n from Fc (21: 15)
  Play<FrmSDMaterialM>("frmSDMaterialM", [](FrmSDMaterialM& f) {
    EXPECT_EQ(f.cmbrGMBarD.List(0), "9");
    EXPECT_EQ(f.cmbrGMBarD.ListIndex(), 2);
    EXPECT_EQ(f.cmbrCMBarD.List(0), "10");
    EXPECT_EQ(f.cmbrCMBarD.ListIndex(), 1);
    // The field shows the n the design takes and says why it takes no entry.
    EXPECT_EQ(f.txte.Text(), "15");
    EXPECT_FALSE(f.txte.Enabled());
    EXPECT_EQ(f.txte.ToolTipText(), YoungRatioByFcNote);
    f.txtrConFc.UserEdit("45");
    EXPECT_EQ(f.txte.Text(), "11");
    f.txtrConFc.UserEdit("21");
    EXPECT_EQ(f.cmbsGFK.Text(), "SS400");
    f.cmbrCQBarK.SetListIndex(0);  // SR235: the round list, no diameter chosen
    EXPECT_EQ(f.cmbrCQBarD.ListIndex(), -1);
    f.cmbsGFK.UserEdit("SN490");
    f.cmbsCWK.UserEdit("325");
    f.cmbsGWK.UserEdit("ＳＭ５２０");  // a name typed in full width
    f.Command1_Click();
  });
  EXPECT_EQ(DesignMaterial.BeamMainBarGrade, 1);
  EXPECT_EQ(DesignMaterial.BeamMainBarDiameter, 13);
  EXPECT_EQ(DesignMaterial.ColumnMainBarDiameter, 13);
  EXPECT_EQ(DesignMaterial.ColumnShearBarGrade, 1);
  EXPECT_EQ(DesignMaterial.ColumnShearBarDiameter, 0);
  EXPECT_EQ(DesignMaterial.BeamFlangeSteelGrade, "5");
  EXPECT_EQ(DesignMaterial.ColumnWebSteelGrade, "325");
  EXPECT_EQ(DesignMaterial.BeamWebSteelGrade, "6");
  EXPECT_EQ(DesignMaterial.YoungRatioText, "15");
}

TEST_F(DesignDialogs, SectionsOfANewModelGrowAndShrink) {
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [this](FrmSDSectionDataM& f) {
    EXPECT_EQ(f.txtiNo.Text(), "1");
    EXPECT_EQ(f.cmbstrTY.Text(), "");
    f.Command2_Click();  // nothing without a symbol
    EXPECT_EQ(DesignControl.DesignSectionCount, 0);
    EXPECT_EQ(modified_, 0);
    f.cmbstrTY.UserEdit(" G1 ");
    f.cmbmemK.SetListIndex(0);
    f.txtrB.UserEdit("300");
    f.Command2_Click();
    EXPECT_EQ(DesignControl.DesignSectionCount, 2);
    EXPECT_EQ(f.txtiNo.Text(), "2");
    EXPECT_EQ(f.cmbChoisestrTY.ListCount(), 2);
    EXPECT_EQ(modified_, 1);
    f.Command5_Click();
  });
  EXPECT_EQ(DesignControl.DesignSectionCount, 1);
  EXPECT_EQ(UserDesignSections[1].Symbol, "G1");
  EXPECT_EQ(UserDesignSections[1].MemberKind, KindRcBeam);
  EXPECT_EQ(UserDesignSections[1].RcWidth, "300");
  EXPECT_EQ(modified_, 2);
}

TEST_F(DesignDialogs, SectionsKeepTubeKindsAndSteelGrades) {
  DesignControl.DesignSectionCount = 2;
  UserDesignSections[1].Symbol = "CT";
  UserDesignSections[1].MemberKind = KindFilledEncasedTube;
  UserDesignSections[1].FlangeSteelGrade = "6";
  UserDesignSections[2].Symbol = "C2";
  UserDesignSections[2].MemberKind = KindSrcColumn;
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    EXPECT_EQ(f.cmbmemK.Text(), "ＳＲＣ柱");
    EXPECT_EQ(f.cmbsCF.Text(), "充填有り");
    EXPECT_EQ(f.cmbsFK.Text(), "SM520");
    f.cmbsWK.UserEdit("TMCP490");
    f.Command2_Click();  // stored, on to record 2
    EXPECT_EQ(f.txtiNo.Text(), "2");
    f.Command1_Click();  // and back
    EXPECT_EQ(f.cmbsWK.Text(), "TMCP490");
    f.Command5_Click();
  });
  EXPECT_EQ(UserDesignSections[1].MemberKind, KindFilledEncasedTube);
  EXPECT_EQ(UserDesignSections[1].ConcreteFilling, 2);
  EXPECT_EQ(UserDesignSections[1].FlangeSteelGrade, "6");
  EXPECT_EQ(UserDesignSections[1].WebSteelGrade, "7");
  EXPECT_EQ(UserDesignSections[2].MemberKind, KindSrcColumn);
}

// A section whose kind number names no kind (a 7 in a file) shows that
// number, never the kind of the section shown before it, and a save keeps it.
TEST_F(DesignDialogs, AKindNamingNoKindShowsAndKeepsItsNumber) {
  DesignControl.DesignSectionCount = 2;
  UserDesignSections[1].Symbol = "G1";
  UserDesignSections[1].MemberKind = KindRcBeam;
  UserDesignSections[2].Symbol = "X7";
  UserDesignSections[2].MemberKind = DesignKindOf(7);
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    EXPECT_EQ(f.cmbmemK.Text(), "ＲＣ梁");
    f.Command2_Click();  // on to record 2
    EXPECT_EQ(f.txtiNo.Text(), "2");
    EXPECT_EQ(f.cmbmemK.Text(), "7");
    f.Command5_Click();
  });
  EXPECT_EQ(UserDesignSections[1].MemberKind, KindRcBeam);
  EXPECT_EQ(DesignKindNumber(UserDesignSections[2].MemberKind), 7);
}

// A column's second steel shape in its list: each stored code shows as its
// entry ("無し", "Ｈ-強Ｈ", "Ｔ-強Ｈ", "Ｔ-弱Ｈ" for 0, 11, 12, 13; a code that
// names no second shape as "無し"), and each entry chosen stores its code.
TEST_F(DesignDialogs, SecondSteelShapesShowAndStoreTheirCodes) {
  struct Case {
    int32_t stored;
    const char* shown;
    int chosen;  // list entry
    int32_t kept;
  };
  const Case cases[] = {{0, "無し", 1, 11}, {11, "Ｈ-強Ｈ", 2, 12}, {12, "Ｔ-強Ｈ", 3, 13},
                        {13, "Ｔ-弱Ｈ", 0, 0},  {5, "無し", 3, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", entry " << c.chosen);
    DesignControl.DesignSectionCount = 1;
    UserDesignSections[1].Symbol = "C1";
    UserDesignSections[1].MemberKind = KindSrcColumn;
    UserDesignSections[1].ShapeX = 5;
    UserDesignSections[1].ShapeY = c.stored;
    Play<FrmSDSectionDataM>("frmSDSectionDataM", [&c](FrmSDSectionDataM& f) {
      EXPECT_EQ(f.cmbsShape2.Text(), c.shown);
      f.cmbsShape2.SetListIndex(c.chosen);
      f.Command5_Click();
    });
    EXPECT_EQ(UserDesignSections[1].ShapeY, c.kept);
    forms::DiscardAllForms();
  }
}

// A steel code the list cannot show as it stands (negative: its shape's area
// alone; past the list) shows as the shape it measures, or none, and is kept
// while that entry is left; another entry chosen stores its own code.
TEST_F(DesignDialogs, ASteelCodeTheListCannotShowIsKeptUnlessChanged) {
  struct Case {
    int32_t stored;
    const char* shown;
    int chosen;  // -1: left as shown
    int32_t kept;
  };
  const Case cases[] = {{-4, "箱形", -1, -4}, {-8, "Ｌ形", -1, -8}, {9, "", -1, 9},
                        {-4, "箱形", 5, 5},   {-4, "箱形", 0, 0},   {4, "箱形", -1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", entry " << c.chosen);
    DesignControl.DesignSectionCount = 2;
    for (int32_t row : {1, 2}) {
      UserDesignSections[row].Symbol = row == 1 ? "C1" : "C2";
      UserDesignSections[row].MemberKind = KindSteelColumn;
      UserDesignSections[row].ShapeX = c.stored;
    }
    Play<FrmSDSectionDataM>("frmSDSectionDataM", [&c](FrmSDSectionDataM& f) {
      EXPECT_EQ(f.cmbsShape1.Text(), c.shown);
      if (c.chosen >= 0) f.cmbsShape1.SetListIndex(c.chosen);
      f.Command2_Click();  // on to record 2 and back: each stored as shown
      f.Command1_Click();
      f.Command5_Click();
    });
    EXPECT_EQ(UserDesignSections[1].ShapeX, c.kept);
    EXPECT_EQ(UserDesignSections[2].ShapeX, c.stored);
    forms::DiscardAllForms();
  }
}

// The words under the sketch say how the chosen shape stands; for 共通 they
// name the shape of the model section of that symbol, or say there is none.
TEST_F(DesignDialogs, TheSketchWordsSayHowTheShapeStands) {
  model::ModelHeader.SectionCount = 1;
  model::SectionTable[1].Symbol = "G1";
  model::SectionTable[1].Shape = 6;
  struct Case {
    const char* symbol;
    int shape;  // list entry
    const char* words;
  };
  const Case cases[] = {
      {"G1", 5, "強軸Ｈ：ウェブが縦。梁は鉛直荷重を強軸で受けます"},
      {"G1", 8, "Ｌ形：Ｈの脚が縦、Ｂの脚が横"},
      {"G1", 0, "共通（断面「G1」の形状 6）＝弱軸Ｈ：ウェブが横。梁は鉛直荷重を弱軸で受けます"},
      {"G9", 0, "共通：断面「G9」の形状が決まりません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.symbol << ", entry " << c.shape);
    Play<FrmSDSectionDataM>("frmSDSectionDataM", [&c](FrmSDSectionDataM& f) {
      f.cmbmemK.SetListIndex(2);  // Ｓ梁
      f.cmbstrTY.UserEdit(c.symbol);
      f.cmbsShape1.SetListIndex(c.shape);
      EXPECT_EQ(f.lblShape.Caption(), c.words);
      f.Command5_Click();
    });
    forms::DiscardAllForms();
  }
}

// The beam bracing of the conditions: each stored kind shows as its entry,
// the spacing open for intermediate bracing alone, and each entry chosen
// stores its kind ("全体拘束" 1, "拘束なし" 2, "中間拘束" 3).
TEST_F(DesignDialogs, BeamBracingKindsShowAndStoreTheirCodes) {
  const char* const names[] = {"", "全体拘束", "拘束なし", "中間拘束"};
  for (int32_t stored = 1; stored <= 3; ++stored) {
    for (int chosen = 0; chosen <= 2; ++chosen) {
      SCOPED_TRACE(::testing::Message() << "stored " << stored << ", entry " << chosen);
      DesignControl.SteelBeamBracingKind = stored;
      DesignControl.SteelBeamBracingSpacing = stored == 3 ? "1500" : "";
      Play<FrmSDControlM>("frmSDControlM", [&](FrmSDControlM& f) {
        EXPECT_EQ(f.cmbBK1G.Text(), names[stored]);
        EXPECT_EQ(f.txtBK2G.Enabled(), stored == 3);
        f.cmbBK1G.SetListIndex(chosen);
        EXPECT_EQ(f.txtBK2G.Enabled(), chosen == 2);
        if (chosen == 2) f.txtBK2G.UserEdit("2000");
        f.cmdOK_Click();
      });
      EXPECT_EQ(DesignControl.SteelBeamBracingKind, chosen + 1);
      EXPECT_EQ(DesignControl.SteelBeamBracingSpacing, chosen == 2 ? "2000" : "");
      forms::DiscardAllForms();
    }
  }
}

// The direct choice names the record on show: chosen there, then left with
// the previous and next buttons, it follows the record.
TEST_F(DesignDialogs, TheDirectChoiceNamesTheRecordShown) {
  DesignControl.DesignSectionCount = 3;
  UserDesignSections[1].Symbol = "G1";
  UserDesignSections[2].Symbol = "G2";
  UserDesignSections[3].Symbol = "G3";
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    EXPECT_EQ(f.cmbChoisestrTY.Text(), "G1");
    f.cmbChoisestrTY.SetListIndex(2);
    EXPECT_EQ(f.cmbstrTY.Text(), "G3");
    f.Command1_Click();
    EXPECT_EQ(f.cmbstrTY.Text(), "G2");
    EXPECT_EQ(f.cmbChoisestrTY.Text(), "G2");
    f.Command1_Click();
    EXPECT_EQ(f.cmbChoisestrTY.Text(), "G1");
    f.Command2_Click();
    EXPECT_EQ(f.cmbChoisestrTY.Text(), "G2");
    f.Command5_Click();
  });
}

// The direct choice shows another record only when one is chosen: the list
// opened and closed on the record on show (the first opening selects it)
// keeps what was typed; choosing another stores what was typed first, and
// an entry that cannot be stored is refused and the record stays.
TEST_F(DesignDialogs, TheDirectChoiceKeepsWhatWasTyped) {
  DesignControl.DesignSectionCount = 2;
  UserDesignSections[1].Symbol = "C1";
  UserDesignSections[1].MemberKind = KindRcColumn;
  UserDesignSections[1].RcWidth = "400";
  UserDesignSections[2].Symbol = "C2";
  UserDesignSections[2].MemberKind = KindRcColumn;
  UserDesignSections[2].RcWidth = "500";
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [this](FrmSDSectionDataM& f) {
    f.txtrB.UserEdit("777");
    f.cmbChoisestrTY.SetListIndex(0);  // the list opened and closed on C1
    EXPECT_EQ(f.txtrB.Text(), "777");
    EXPECT_EQ(f.Current(), 1);
    EXPECT_EQ(modified_, 0);
    f.cmbChoisestrTY.SetListIndex(1);  // C2 chosen
    EXPECT_EQ(f.Current(), 2);
    EXPECT_EQ(f.txtrB.Text(), "500");
    EXPECT_EQ(UserDesignSections[1].RcWidth, "777");
    EXPECT_EQ(modified_, 1);
    f.txtrB.UserEdit("1e999");
    hooks_.ExpectMsgBox(
        "ＲＣ Ｂ (mm)の「1e999」は扱える数値の範囲を超えています。ＲＣ Ｂ (mm)には数値を入力して下さい。",
        platform::vbOK);
    f.cmbChoisestrTY.SetListIndex(0);
    EXPECT_EQ(f.Current(), 2);
    EXPECT_EQ(f.txtrB.Text(), "1e999");  // kept for the correction
    EXPECT_EQ(f.cmbChoisestrTY.Text(), "C2");
    EXPECT_EQ(UserDesignSections[2].RcWidth, "500");
    f.txtrB.UserEdit("500");
    f.Command5_Click();
  });
  EXPECT_EQ(UserDesignSections[1].RcWidth, "777");
}

// A diameter box shows 共通 whenever the record holds 共通: after the member
// kind or the grade of a new section is chosen as well.
TEST_F(DesignDialogs, ANewSectionShowsCommonDiameters) {
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    EXPECT_EQ(f.cmbrMBarD.Text(), "共通");
    f.cmbmemK.SetListIndex(0);  // ＲＣ梁
    EXPECT_EQ(f.cmbrMBarD.Text(), "共通");
    EXPECT_EQ(f.cmbrQBarD.Text(), "共通");
    f.cmbrMBarD.SetListIndex(3);
    const std::string chosen = f.cmbrMBarD.Text();
    f.cmbmemK.SetListIndex(1);  // ＲＣ柱: the same bars, the diameter stays
    EXPECT_EQ(f.cmbrMBarD.Text(), chosen);
    f.cmbstrTY.UserEdit("C1");
    f.Command5_Click();
  });
  EXPECT_EQ(UserDesignSections[1].ShearBarDiameter, 0);
}

TEST_F(DesignDialogs, SectionFieldsFollowTheMemberKind) {
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    struct Case {
      const char* kind;
      bool rc, slab, steel, shape2, ac1, bdush1, bdush2, tension;
    } cases[] = {
        {"ＲＣ梁", true, true, false, false, false, false, false, false},
        {"ＲＣ柱", true, false, false, false, false, false, false, false},
        {"Ｓ梁", false, false, true, false, false, false, false, false},
        {"Ｓ柱", false, false, true, false, false, false, false, true},
        {"ＳＲＣ梁", true, true, true, false, false, true, false, false},
        {"ＳＲＣ柱", true, false, true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.kind);
      f.cmbmemK.SetListIndex(-1);
      f.cmbmemK.SetText(c.kind);
      f.cmbmemK.SetListIndex(f.cmbmemK.ListIndex());
      f.cmbmemK.Click();
      EXPECT_EQ(f.txtrB.Available(), c.rc);
      EXPECT_EQ(f.txtrSlabBarAU.Available(), c.slab);
      EXPECT_EQ(f.txtsH1.Available(), c.steel);
      EXPECT_EQ(f.txtsH2.Available(), c.shape2);
      EXPECT_EQ(f.txtsAc1.Available(), c.ac1);
      EXPECT_EQ(f.txtsAc2.Available(), c.ac1);
      EXPECT_EQ(f.txtbdush1.Available(), c.bdush1);
      EXPECT_EQ(f.txtbdush2.Available(), c.bdush2);
      EXPECT_EQ(f.chksTMem.Available(), c.tension);
    }
    f.Command5_Click();
  });
}

TEST_F(DesignDialogs, SectionBarDiametersByGradeAndMaterial) {
  DesignMaterial.BeamMainBarGrade = 2;  // SR295
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    f.cmbmemK.SetText("ＲＣ梁");
    f.cmbmemK.Click();
    f.cmbrMBarK.SetListIndex(0);  // 共通: the beam material grade, round bars
    EXPECT_EQ(f.cmbrMBarD.List(1), "9");
    EXPECT_EQ(f.myBarDIndexSelect(false, 13), 3);
    f.cmbrMBarK.SetListIndex(5);  // SD345
    f.cmbrQBarK.SetListIndex(1);  // SR235
    EXPECT_EQ(f.cmbrMBarD.List(1), "10");
    EXPECT_EQ(f.cmbrQBarD.List(1), "9");
    EXPECT_EQ(f.myBarDIndexSelect(false, 41), 11);
    EXPECT_EQ(f.myBarDIndexSelect(false, 12), 0);  // not a deformed size
    f.cmbmemK.SetText("Ｓ梁");
    f.cmbrMBarK.SetListIndex(0);
    EXPECT_EQ(f.myBarDIndexSelect(false, 13), 0);
    f.Command5_Click();
  });
}

TEST_F(DesignDialogs, DeletingTheOnlySectionKeepsWhatIsTypedNext) {
  DesignControl.DesignSectionCount = 1;
  UserDesignSections[1].Symbol = "G1";
  UserDesignSections[1].MemberKind = KindRcBeam;
  hooks_.ExpectMsgBox("G1を削除します。", platform::vbYes, platform::vbYesNo);
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    f.Command4_Click();
    EXPECT_EQ(DesignControl.DesignSectionCount, 0);
    EXPECT_EQ(f.Current(), 0);
    EXPECT_EQ(f.cmbChoisestrTY.ListCount(), 0);  // the choice list follows
    f.Command4_Click();  // nothing left to delete: no question
    f.cmbstrTY.UserEdit("B2");
    f.cmbmemK.SetText("Ｓ梁");
    f.Command3_Click();  // 新規断面作成: the form becomes a record, a new one follows
    EXPECT_EQ(DesignControl.DesignSectionCount, 2);
    EXPECT_EQ(f.cmbChoisestrTY.ListCount(), 2);
    f.Command5_Click();
  });
  EXPECT_EQ(DesignControl.DesignSectionCount, 1);
  EXPECT_EQ(UserDesignSections[1].Symbol, "B2");
  EXPECT_EQ(UserDesignSections[1].MemberKind, KindSteelBeam);
}

TEST_F(DesignDialogs, SaveAndEndRemovesUnnamedSections) {
  DesignControl.DesignSectionCount = 5;
  UserDesignSections[1].Symbol = "A";
  UserDesignSections[5].Symbol = "E";
  UserDesignSections[5].RcWidth = "400";
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) { f.Command5_Click(); });
  EXPECT_EQ(DesignControl.DesignSectionCount, 2);
  EXPECT_EQ(UserDesignSections[2].Symbol, "E");
  EXPECT_EQ(UserDesignSections[2].RcWidth, "400");
  EXPECT_EQ(UserDesignSections[5].Symbol, "");
}

// What the dialogs store is what the data file carries: saved and read
// again, the records come back unchanged.
TEST_F(DesignDialogs, StoredDesignDataReadBackUnchanged) {
  Play<FrmSDControlM>("frmSDControlM", [](FrmSDControlM& f) {
    f.cmbLSI.SetListIndex(1);
    f.txtOTXP.UserEdit("2");
    f.cmbCalc.SetListIndex(1);
    f.cmbnPEndH.SetListIndex(2);
    f.txtrCPw.UserEdit("0.3");
    f.cmbBK1G.SetListIndex(2);
    f.txtBK2G.UserEdit("1200");
    f.cmdOK_Click();
  });
  Play<FrmSDMaterialM>("frmSDMaterialM", [](FrmSDMaterialM& f) {
    f.txtrConFc.UserEdit("30");
    f.cmbrGMBarK.SetListIndex(4);
    f.cmbrGMBarD.SetListIndex(6);
    f.cmbsCFK.UserEdit("SN490");
    f.Command1_Click();
  });
  Play<FrmSDSectionDataM>("frmSDSectionDataM", [](FrmSDSectionDataM& f) {
    f.cmbstrTY.UserEdit("G1");
    f.cmbmemK.SetListIndex(0);
    f.txtrB.UserEdit("300");
    f.txtrD.UserEdit("600");
    f.cmbrMBarK.SetListIndex(5);
    f.cmbrMBarD.SetListIndex(4);
    f.txtrMBarN1.UserEdit("4");
    f.txtrSlabBarAU.UserEdit("2.5");
    f.Command2_Click();
    f.cmbstrTY.UserEdit("S1");
    f.cmbmemK.SetListIndex(3);
    f.cmbsShape1.SetListIndex(5);
    f.txtsH1.UserEdit("400");
    f.txtsB1.UserEdit("200");
    f.cmbsFK.UserEdit("TMCP490");
    f.chksTMem.UserClick();
    f.Command5_Click();
  });
  const DesignControlRecord control = DesignControl;
  const DesignMaterialRecord material = DesignMaterial;
  const DesignSectionRecord g1 = UserDesignSections[1], s1 = UserDesignSections[2];
  ASSERT_EQ(DesignControl.DesignSectionCount, 2);

  testsupport::TestFolder folder("design_data");
  const std::string programFolder = platform::ProgramFolder;
  platform::SetProgramFolder(folder.Path());
  platform::WriteFileAtomic(folder.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
  model::DataFilePath = folder.File("design.dat");
  int32_t result = -1;
  model::DataFileSave(result);
  ASSERT_EQ(result, 0);
  testsupport::StartNewModel();
  model::DataFilePath = folder.File("design.dat");
  model::InputFileRead();
  platform::SetProgramFolder(programFolder);
  model::DataFilePath.clear();

  ASSERT_EQ(DesignControl.DesignSectionCount, 2);
  const auto same = [](const DesignSectionRecord& a, const DesignSectionRecord& b) {
    EXPECT_EQ(a.Symbol, b.Symbol);
    EXPECT_EQ(a.MemberKind, b.MemberKind);
    EXPECT_EQ(a.RcWidth, b.RcWidth);
    EXPECT_EQ(a.RcDepth, b.RcDepth);
    EXPECT_EQ(a.MainBarGrade, b.MainBarGrade);
    EXPECT_EQ(a.MainBarDiameter, b.MainBarDiameter);
    EXPECT_EQ(a.MainBarCount1, b.MainBarCount1);
    EXPECT_EQ(a.SlabBarAreaTop, b.SlabBarAreaTop);
    EXPECT_EQ(a.ShapeX, b.ShapeX);
    EXPECT_EQ(a.ShapeXH, b.ShapeXH);
    EXPECT_EQ(a.ShapeXB, b.ShapeXB);
    EXPECT_EQ(a.FlangeSteelGrade, b.FlangeSteelGrade);
    EXPECT_EQ(a.TensionMember, b.TensionMember);
  };
  same(UserDesignSections[1], g1);
  same(UserDesignSections[2], s1);
  EXPECT_EQ(g1.MainBarDiameter, 19);
  EXPECT_EQ(s1.FlangeSteelGrade, "7");
  EXPECT_EQ(DesignControl.DesignCaseLayout, control.DesignCaseLayout);
  EXPECT_EQ(DesignControl.CaseXPlus, control.CaseXPlus);
  EXPECT_EQ(DesignControl.DesignMethod, control.DesignMethod);
  EXPECT_EQ(DesignControl.HorizontalEndPosition, control.HorizontalEndPosition);
  EXPECT_EQ(DesignControl.RcColumnPwMin, control.RcColumnPwMin);
  EXPECT_EQ(DesignControl.SteelBeamBracingSpacing, "1200");
  EXPECT_EQ(DesignMaterial.ConcreteFc, material.ConcreteFc);
  EXPECT_EQ(DesignMaterial.YoungRatioText, "13");
  EXPECT_EQ(DesignMaterial.BeamMainBarGrade, 5);
  EXPECT_EQ(DesignMaterial.BeamMainBarDiameter, material.BeamMainBarDiameter);
  EXPECT_EQ(DesignMaterial.ColumnFlangeSteelGrade, "5");
}

// Every number entry of every section-design dialog, as a user mistypes it:
// a letter O for a zero ("1OO", which the grid font shows as 100), a unit
// after the number ("1x") and letters ("abc") are refused naming the entry,
// the dialog stays open and nothing is stored or marked changed; the number
// typed in full-width digits is stored as the half-width one is.
class DesignNumberEntries : public DesignDialogs {
 protected:
  struct Entry {
    const char* form;
    const char* box;
    const char* name;
    const char* number = "100";  // one the entry takes; typed as is and in full width
  };
  // The data the dialogs show before each play: an RC column section whose
  // every entry is available, cases to name, the plot settings.
  void Start() {
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    UserDesignSectionsClear();
    DesignControl.DesignSectionCount = 1;
    UserDesignSections[1].Symbol = "C1";
    UserDesignSections[1].MemberKind = KindSrcColumn;
    DesignControl.SteelBeamBracingKind = 3;  // the spacing entry is open
    DesignControl.SteelBeamBracingSpacing = "2000";
    model::ModelHeader.AnalysisCaseCount = 150;
    CheckRatioPlotSettings = {};
    modified_ = 0;
  }
  // What the dialogs may have stored: the data file's text and the plot settings.
  static std::string Stored() {
    std::string out;
    EXPECT_TRUE(model::DataFileTextBuild(0, 0, out));
    const CheckRatioPlotSettingsRecord& s = CheckRatioPlotSettings;
    return out + std::to_string(s.CheckRatioWarningLevel) + " " + std::to_string(s.CheckRatioIntegerDigits) + " " +
           std::to_string(s.CheckRatioFractionDigits);
  }
  // Opens the entry's dialog, types `text` into the entry and presses the
  // button that stores; `stays` when the dialog must then still be open (it
  // is left without storing).
  void TypeAndStore(const Entry& e, const std::string& text, bool stays) {
    hooks_.ExpectModalShow(e.form, [&](forms::Form& form) {
      forms::Control* entry = form.FindControl(e.box);
      if (auto* box = dynamic_cast<forms::TextBox*>(entry)) box->UserEdit(text);
      if (auto* box = dynamic_cast<forms::ComboBox*>(entry)) box->UserEdit(text);
      const std::string f = e.form;
      if (f == "frmSDControlM") static_cast<FrmSDControlM&>(form).cmdOK_Click();
      if (f == "frmSDMaterialM") static_cast<FrmSDMaterialM&>(form).Command1_Click();
      if (f == "frmSDSectionDataM") static_cast<FrmSDSectionDataM&>(form).Command5_Click();
      if (f == "frmMKentei") static_cast<FrmMKentei&>(form).Command2_Click();
      EXPECT_EQ(form.Visible(), stays);
      if (form.Visible()) {
        form.Hide();
        forms::UnloadForm(form);
      }
    });
    view::PickDialogShowModal(e.form);
    hooks_.VerifyAllConsumed();
  }
};

TEST_F(DesignNumberEntries, LettersAreRefusedNamingTheEntryAndFullWidthDigitsAreDigits) {
  const Entry entries[] = {
      {"frmSDControlM", "txtOTL", "長期荷重用解析ケース番号"},
      {"frmSDControlM", "txtOTXP", "水平または短期荷重Ｘ方向正載荷解析ケース番号"},
      {"frmSDControlM", "txtOTXM", "短期荷重Ｘ方向負載荷解析ケース番号"},
      {"frmSDControlM", "txtOTYP", "水平または短期荷重Ｙ方向正載荷解析ケース番号"},
      {"frmSDControlM", "txtOTYM", "短期荷重Ｙ方向負載荷解析ケース番号"},
      {"frmSDControlM", "txtOutMems", "断面記号毎の結果出力部材数"},
      {"frmSDControlM", "txtiOut", "１ページ出力行数"},
      {"frmSDControlM", "txtrGQE", "ＲＣ梁 ＱＥの割増率", "1.5"},
      {"frmSDControlM", "txtrGMy", "ＲＣ梁 Ｍｙの割増率", "1.2"},
      {"frmSDControlM", "txtrGdt", "ＲＣ梁 ｄｔ (mm)"},
      {"frmSDControlM", "txtrGRHLimit", "ＲＣ梁 部材角の閾値"},
      {"frmSDControlM", "txtrCQE", "ＲＣ柱 ＱＥの割増率", "1.5"},
      {"frmSDControlM", "txtrCMy", "ＲＣ柱 Ｍｙの割増率", "1.2"},
      {"frmSDControlM", "txtrCNE", "ＲＣ柱 ＮＥの割増率", "1.5"},
      {"frmSDControlM", "txtrCPw", "ＲＣ柱 Pwの最小値(%)", "0.3"},
      {"frmSDControlM", "txtrCdt", "ＲＣ柱 ｄｔ (mm)"},
      {"frmSDControlM", "txtnGBolt", "鉄骨梁 ボルト径(mm)"},
      {"frmSDControlM", "txtsGWebRR", "鉄骨梁 ウェブ低減率(%)"},
      {"frmSDControlM", "txtsGRHLimit", "鉄骨梁 部材角の閾値"},
      {"frmSDControlM", "txtBK2G", "梁横補剛 間隔の最大値(mm)"},
      {"frmSDControlM", "txtnCBolt", "鉄骨柱 ボルト径(mm)"},
      {"frmSDControlM", "txtsCWebRR", "鉄骨柱 ウェブ低減率(%)"},
      {"frmSDControlM", "txtBK1C", "座屈長倍率 Ｘ軸用", "1.5"},
      {"frmSDControlM", "txtBK2C", "座屈長倍率 Ｙ軸用", "1.5"},
      {"frmSDMaterialM", "txtrConFc", "設計基準強度 (N/mm2)", "24"},  // above 60 is out of range
      {"frmSDMaterialM", "txte", "ヤング係数比", "12"},
      {"frmSDSectionDataM", "txtrConFc", "ＲＣ 設計基準強度(N/mm2)", "24"},
      {"frmSDSectionDataM", "txtrB", "ＲＣ Ｂ (mm)"},
      {"frmSDSectionDataM", "txtrD", "ＲＣ Ｄ (mm)"},
      {"frmSDSectionDataM", "txtrdt", "ＲＣ dt (mm)"},
      {"frmSDSectionDataM", "txtrMBarN1", "主筋 本数(上/Ｘ)"},
      {"frmSDSectionDataM", "txtrMBarN2", "主筋 本数(下/Ｙ)"},
      {"frmSDSectionDataM", "txtrQBarP", "剪断補強筋 ピッチ (mm)"},
      {"frmSDSectionDataM", "txtrQBarN1", "剪断補強筋 本数(Ｘ軸方向)"},
      {"frmSDSectionDataM", "txtrQBarN2", "剪断補強筋 本数(Ｙ軸方向)"},
      {"frmSDSectionDataM", "txtrSlabBarAU", "上付スラブ内鉄筋断面積(cm2)", "2.5"},
      {"frmSDSectionDataM", "txtrSlabBarAB", "下付スラブ内鉄筋断面積(cm2)", "2.5"},
      {"frmSDSectionDataM", "txtsH1", "梁、柱Ｘ軸まわり Ｈ(P1)"},
      {"frmSDSectionDataM", "txtsB1", "梁、柱Ｘ軸まわり Ｂ(P2)"},
      {"frmSDSectionDataM", "txtstw1", "梁、柱Ｘ軸まわり t1(P3)"},
      {"frmSDSectionDataM", "txtstf1", "梁、柱Ｘ軸まわり t2(P4)"},
      {"frmSDSectionDataM", "txtsr1", "梁、柱Ｘ軸まわり ｒ"},
      {"frmSDSectionDataM", "txtsE1x", "梁、柱Ｘ軸まわり ex", "-100"},
      {"frmSDSectionDataM", "txtsE1y", "梁、柱Ｘ軸まわり ey"},
      {"frmSDSectionDataM", "txtsH2", "柱Ｙ軸まわり Ｈ"},
      {"frmSDSectionDataM", "txtsB2", "柱Ｙ軸まわり Ｂ"},
      {"frmSDSectionDataM", "txtstw2", "柱Ｙ軸まわり t1"},
      {"frmSDSectionDataM", "txtstf2", "柱Ｙ軸まわり t2"},
      {"frmSDSectionDataM", "txtsr2", "柱Ｙ軸まわり ｒ"},
      {"frmSDSectionDataM", "txtsE2x", "柱Ｙ軸まわり ex"},
      {"frmSDSectionDataM", "txtsE2y", "柱Ｙ軸まわり ey"},
      {"frmSDSectionDataM", "txtsA0", "直接入力 Ａ", "100.5"},
      {"frmSDSectionDataM", "txtsZ1", "直接入力 ZX"},
      {"frmSDSectionDataM", "txtsZ2", "直接入力 ZY"},
      {"frmSDSectionDataM", "txtsAW1", "直接入力 AWX"},
      {"frmSDSectionDataM", "txtsAW2", "直接入力 AWY"},
      {"frmSDSectionDataM", "txtsSMI1", "直接入力 iX"},
      {"frmSDSectionDataM", "txtsSMI2", "直接入力 iY"},
      {"frmSDSectionDataM", "txtsAc1", "sacX (cm2)"},
      {"frmSDSectionDataM", "txtsAc2", "sacY (cm2)"},
      {"frmSDSectionDataM", "txtbdush1", "b'X (mm)"},
      {"frmSDSectionDataM", "txtbdush2", "b'Y (mm)"},
      {"frmMKentei", "txtWarningLevel", "警告レベル部材の検定値", "0.9"},
      {"frmMKentei", "txtLINT", "数値フォーマットの整数部桁数", "2"},
      {"frmMKentei", "txtLFRT", "数値フォーマットの小数部桁数", "3"},
  };
  for (const Entry& e : entries) {
    for (const char* typed : {"1OO", "1x", "abc"}) {
      SCOPED_TRACE(std::string(e.form) + " " + e.box + " " + typed);
      Start();
      const std::string before = Stored();
      hooks_.ExpectMsgBox(std::string(e.name) + "の「" + typed + "」は数値ではありません。", platform::vbOK);
      TypeAndStore(e, typed, true);
      EXPECT_EQ(Stored(), before);
      EXPECT_EQ(modified_, 0);
    }
    SCOPED_TRACE(std::string(e.form) + " " + e.box + " " + FullWidth(e.number));
    Start();
    TypeAndStore(e, e.number, false);
    const std::string half = Stored();
    Start();
    const std::string unchanged = Stored();
    TypeAndStore(e, FullWidth(e.number), false);
    EXPECT_EQ(Stored(), half);
    EXPECT_NE(Stored(), unchanged);  // the number was stored
  }
  model::ModelHeader.AnalysisCaseCount = 0;
  CheckRatioPlotSettings = {};
  view::DiagramFlags = {};
  view::ViewMode = view::ViewModeModel;
}

// A digit count of the plot's number format takes what its spin steps
// through, 0 to 10 typed whole: -1, 11 or 2.6 (which was rounded to 3) is
// refused naming the entry and its range, and nothing is stored.
TEST_F(DesignNumberEntries, APlotDigitCountOutsideItsSpinIsRefused) {
  const struct {
    Entry entry;
    int16_t CheckRatioPlotSettingsRecord::*stored;
  } counts[] = {
      {{"frmMKentei", "txtLINT", "数値フォーマットの整数部桁数"}, &CheckRatioPlotSettingsRecord::CheckRatioIntegerDigits},
      {{"frmMKentei", "txtLFRT", "数値フォーマットの小数部桁数"}, &CheckRatioPlotSettingsRecord::CheckRatioFractionDigits},
  };
  for (const auto& c : counts) {
    for (const char* typed : {"-1", "11", "2.6"}) {
      SCOPED_TRACE(std::string(c.entry.box) + " " + typed);
      Start();
      const char* fault = std::string(typed) == "2.6" ? "」は整数ではありません。" : "」は範囲外です。";
      hooks_.ExpectMsgBox(std::string(c.entry.name) + "の「" + typed + fault + c.entry.name +
                              "には０～１０の整数を入力して下さい。",
                          platform::vbOK);
      TypeAndStore(c.entry, typed, true);
      EXPECT_EQ(CheckRatioPlotSettings.*c.stored, 0);
    }
    SCOPED_TRACE(std::string(c.entry.box) + " 10");
    Start();
    TypeAndStore(c.entry, "10", false);
    EXPECT_EQ(CheckRatioPlotSettings.*c.stored, 10);
  }
  model::ModelHeader.AnalysisCaseCount = 0;
  CheckRatioPlotSettings = {};
  view::DiagramFlags = {};
  view::ViewMode = view::ViewModeModel;
}

// Every steel grade entry: a grade the list lacks ("SN490B", which the design
// would take as F = 0), a strength of 0 or below, or nothing where no common
// grade stands, is refused naming the entry and the grade, and nothing is
// stored; a name of the list in any width and case is its grade, a number
// the design strength F.
TEST_F(DesignNumberEntries, EverySteelGradeEntryRefusesAGradeTheListLacks) {
  struct GradeEntry {
    Entry entry;
    std::string* stored;
    bool common;  // a design section's grade may be 共通
  };
  DesignSectionRecord& section = UserDesignSections[1];
  const GradeEntry entries[] = {
      {{"frmSDMaterialM", "cmbsGFK", "梁フランジ鋼材種別"}, &DesignMaterial.BeamFlangeSteelGrade, false},
      {{"frmSDMaterialM", "cmbsGWK", "梁ウェブ鋼材種別"}, &DesignMaterial.BeamWebSteelGrade, false},
      {{"frmSDMaterialM", "cmbsCFK", "柱フランジ鋼材種別"}, &DesignMaterial.ColumnFlangeSteelGrade, false},
      {{"frmSDMaterialM", "cmbsCWK", "柱ウェブ鋼材種別"}, &DesignMaterial.ColumnWebSteelGrade, false},
      {{"frmSDSectionDataM", "cmbsFK", "フランジ鋼材種別"}, &section.FlangeSteelGrade, true},
      {{"frmSDSectionDataM", "cmbsWK", "ウェブ鋼材種別"}, &section.WebSteelGrade, true},
  };
  for (const GradeEntry& g : entries) {
    const std::string name = g.entry.name;
    const std::string takes = name + "には一覧の鋼材名か２１５～４４０の数値を入力して下さい。";
    const auto notListed = [&](const std::string& typed) { return name + "「" + typed + "」は一覧にありません。"; };
    const auto outOfRange = [&](const std::string& typed) { return name + "の「" + typed + "」は範囲外です。" + takes; };
    std::vector<std::pair<std::string, std::string>> refused = {{"SN490B", notListed("SN490B")},
                                                                {"SS40", notListed("SS40")},
                                                                {"１Ｏ", notListed("１Ｏ")},
                                                                {"-325", outOfRange("-325")},
                                                                {"2350", outOfRange("2350")}};
    if (!g.common) refused.insert(refused.end(), {{"0", outOfRange("0")}, {"", takes}, {"共通", notListed("共通")}});
    for (const auto& [typed, words] : refused) {
      SCOPED_TRACE(std::string(g.entry.box) + " " + typed);
      Start();
      const std::string before = Stored();
      hooks_.ExpectMsgBox(words, platform::vbOK);
      TypeAndStore(g.entry, typed, true);
      EXPECT_EQ(Stored(), before);
      EXPECT_EQ(modified_, 0);
    }
    struct Taken {
      std::string typed, stored;
    };
    std::vector<Taken> taken = {{"sn490", "5"}, {"ＳＭ５２０", "6"}, {"TMCP490", "7"}, {"３２５", "325"}};
    if (g.common) taken.push_back({"共通", ""});
    for (const Taken& t : taken) {
      SCOPED_TRACE(std::string(g.entry.box) + " " + t.typed);
      Start();
      TypeAndStore(g.entry, t.typed, false);
      EXPECT_EQ(*g.stored, t.stored);
    }
  }
  model::ModelHeader.AnalysisCaseCount = 0;
}

// The section dialog stores the form with each of its moving buttons: each
// refuses a letter in the pitch, and the list stays as it was.
TEST_F(DesignDialogs, EverySectionStoreRefusesALetterInANumber) {
  DesignControl.DesignSectionCount = 2;
  UserDesignSections[1].Symbol = "C1";
  UserDesignSections[1].MemberKind = KindRcColumn;
  UserDesignSections[1].ShearBarPitch = "100";
  UserDesignSections[2].Symbol = "C2";
  const struct {
    const char* button;
    void (FrmSDSectionDataM::*press)();
  } buttons[] = {{"前", &FrmSDSectionDataM::Command1_Click},
                 {"次", &FrmSDSectionDataM::Command2_Click},
                 {"新規断面作成", &FrmSDSectionDataM::Command3_Click},
                 {"保存・終了", &FrmSDSectionDataM::Command5_Click}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    hooks_.ExpectMsgBox("剪断補強筋 ピッチ (mm)の「1OO」は数値ではありません。", platform::vbOK);
    Play<FrmSDSectionDataM>("frmSDSectionDataM", [&](FrmSDSectionDataM& f) {
      f.txtrQBarP.UserEdit("1OO");
      (f.*b.press)();
      EXPECT_TRUE(f.Visible());
      EXPECT_EQ(f.Current(), 1);
      EXPECT_EQ(f.txtrQBarP.Text(), "1OO");  // kept for the correction
      f.Hide();
      forms::UnloadForm(f);
    });
    EXPECT_EQ(DesignControl.DesignSectionCount, 2);
    EXPECT_EQ(UserDesignSections[1].ShearBarPitch, "100");
    EXPECT_EQ(modified_, 0);
  }
}

// The plot's member lists hold member numbers: a letter is refused naming
// the list and the cell, and full-width digits are the numbers they show.
TEST_F(DesignDialogs, MemberListsRefuseLettersAndReadFullWidthDigits) {
  FrmMOutClipping& f = frmMOutClipping();
  f.msgTable[1].SetTextMatrix(2, 3, "1OO");
  f.msgTable[0].SetTextMatrix(0, 0, "１２");
  hooks_.ExpectMsgBox("Ｑの検定値を表示する部材：表の 3 行目 4 列目の「1OO」は数値ではありません。", platform::vbOK);
  hooks_.ExpectModalShow("frmMOutClipping", [](forms::Form& form) {
    auto& d = static_cast<FrmMOutClipping&>(form);
    d.cmdOK_Click();
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.CurrentGrid, 1);
    EXPECT_EQ(d.msgTable[1].Row(), 2);
    EXPECT_EQ(d.msgTable[1].Col(), 3);
    d.msgTable[1].SetTextMatrix(2, 3, "１００");
    d.cmdOK_Click();
    EXPECT_FALSE(d.Visible());
  });
  view::PickDialogShowModal("frmMOutClipping");
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(OutputClipListRead(0), (std::vector<int32_t>{12}));
  EXPECT_EQ(OutputClipListRead(1), (std::vector<int32_t>{100}));
}

TEST_F(DesignDialogs, PlotOptionsFirstOpeningAndOk) {
  CheckRatioPlotSettings = {};
  CheckRatioPlotSettings.CheckRatioShowM = CheckRatioPlotSettings.CheckRatioShowQ = 1;  // as the settings file sets
  CheckRatioPlotSettings.CheckRatioWarningLevel = 0.8f;
  int reads = 0;
  CheckRatioFileRead = [&reads] { ++reads; };
  view::DiagramFlags = {};
  view::DiagramFlags[1] = view::DiagramFlags[3] = 1;
  Play<FrmMKentei>("frmMKentei", [](FrmMKentei& f) {
    EXPECT_TRUE(f.optMLD[0].Value());
    EXPECT_EQ(f.chkM.Value(), 1);
    EXPECT_EQ(f.chkQ.Value(), 1);
    EXPECT_EQ(f.chkDesignation.Value(), 0);
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.txtWarningLevel.Text(), " 0.800");
    EXPECT_EQ(f.txtLINT.Text(), "0");
    EXPECT_EQ(f.txtLFRT.Text(), "0");
    for (int k = 0; k < 12; ++k) f.UpDown2.UserUp();
    EXPECT_EQ(f.txtLFRT.Text(), "10");  // within 0 to 10
    f.optMLD[3].SetValue(true);
    f.chkDesignation.UserClick();
    EXPECT_TRUE(f.Command1.Enabled());
    f.Command2_Click();
  });
  CheckRatioFileRead = nullptr;
  EXPECT_EQ(reads, 1);
  for (int k = 0; k <= 20; ++k) EXPECT_EQ(view::DiagramFlags[static_cast<std::size_t>(k)], k == 10 ? 1 : 0) << k;
  EXPECT_EQ(CheckRatioPlotSettings.CheckRatioCase, 3);
  EXPECT_EQ(CheckRatioPlotSettings.CheckRatioSelectedOnly, 1);
  EXPECT_EQ(CheckRatioPlotSettings.CheckRatioFractionDigits, 10);
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  view::DiagramFlags = {};
  view::ViewMode = view::ViewModeModel;
  CheckRatioPlotSettings = {};
}

TEST(CheckRatioPlot, DigitsAndRatioByCase) {
  struct Digits {
    int16_t i, f;
    int ei, ef;
  } digits[] = {{0, 0, 1, 2}, {0, 3, 0, 3}, {2, 0, 2, 0}};
  for (const Digits& d : digits) {
    CheckRatioPlotSettingsRecord s;
    s.CheckRatioIntegerDigits = d.i;
    s.CheckRatioFractionDigits = d.f;
    int i = -1, f = -1;
    CheckRatioDigits(s, i, f);
    EXPECT_EQ(i, d.ei);
    EXPECT_EQ(f, d.ef);
  }
  // A line's six ratios are bending and shear of L, SX and SY in turn. The
  // first member's largest bending is long-term and its largest shear SX;
  // the second's largest shear is long-term and its largest bending SX.
  const std::array<float, 6> first{0.9f, 0.4f, 0.5f, 0.8f, 0.7f, 0.3f};
  const std::array<float, 6> second{0.2f, 1.3f, 0.6f, 0.1f, 0.4f, 0.5f};
  struct Ratio {
    int16_t checkCase;
    const std::array<float, 6>& ratios;
    float bending, shear;
  } ratios[] = {
      {0, first, 0.9f, 0.4f},   {1, first, 0.5f, 0.8f},   {2, first, 0.7f, 0.3f},
      {3, first, 0.7f, 0.8f},   {4, first, 0.9f, 0.8f},   {3, second, 0.6f, 0.5f},
      {4, second, 0.6f, 1.3f},  {5, first, -1.0f, -1.0f}, {-1, first, -1.0f, -1.0f},
      {99, second, -1.0f, -1.0f},  // a case no menu item sets plots nothing
  };
  for (const Ratio& r : ratios) {
    SCOPED_TRACE(::testing::Message() << "case " << r.checkCase << " ratios " << r.ratios[0]);
    const auto [bending, shear] = PlottedPair(r.checkCase, r.ratios);
    EXPECT_EQ(bending, r.bending);
    EXPECT_EQ(shear, r.shear);
  }
}

TEST_F(DesignDialogs, MemberListsCancelPutsBackWhatWasDesignated) {
  FrmMOutClipping& f = frmMOutClipping();
  forms::FlexGrid& bending = f.msgTable[0];
  forms::FlexGrid& shear = f.msgTable[1];
  EXPECT_EQ(bending.Rows(), 5);
  bending.SetTextMatrix(0, 0, "12.6");
  bending.SetTextMatrix(0, 1, "abc");
  bending.SetTextMatrix(0, 2, "0");
  bending.SetTextMatrix(0, 3, "7");
  bending.SetTextMatrix(1, 0, "-4");  // stays in its own grid
  shear.SetTextMatrix(2, 4, "9");
  hooks_.ExpectModalShow("frmMOutClipping", [](forms::Form& form) {
    auto& d = static_cast<FrmMOutClipping&>(form);
    d.msgTable[0].SetTextMatrix(3, 3, "55");
    d.msgTable[1].SetTextMatrix(0, 0, "");
    d.cmdCansel_Click();
  });
  view::PickDialogShowModal("frmMOutClipping");
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(bending.TextMatrix(0, 0), "13");
  EXPECT_EQ(bending.TextMatrix(0, 1), "7");
  EXPECT_EQ(bending.TextMatrix(0, 2), "-4");
  EXPECT_EQ(bending.TextMatrix(0, 3), "");
  EXPECT_EQ(bending.TextMatrix(3, 3), "");
  EXPECT_EQ(shear.TextMatrix(0, 0), "9");
  EXPECT_EQ(OutputClipListRead(0), (std::vector<int32_t>{13, 7, -4}));
  EXPECT_EQ(OutputClipListRead(1), (std::vector<int32_t>{9}));
}

// The plot's member lists are edited through the "編集" and "モード" menus;
// a menu bar of blank titles would hide every grid command.
TEST_F(DesignDialogs, MemberListsNameTheirMenusAndItems) {
  FrmMOutClipping& f = frmMOutClipping();
  std::vector<std::string> bar;
  std::vector<std::vector<std::string>> items;
  for (const forms::Menu* m : f.TopMenus()) {
    bar.push_back(m->Caption());
    items.emplace_back();
    for (const forms::Menu* i : m->Items()) items.back().push_back(i->Caption());
  }
  EXPECT_EQ(bar, (std::vector<std::string>{"編集", "モード"}));
  EXPECT_EQ(items, (std::vector<std::vector<std::string>>{
                       {"切り取り", "コピー", "貼り付け", "削除", "-", "行挿入", "行追加", "行削除"},
                       {"上書モード", "追加モード"}}));
}

TEST_F(DesignDialogs, MemberListsCancelAddsTheRowsItNeeds) {
  FrmMOutClipping& f = frmMOutClipping();
  forms::FlexGrid& bending = f.msgTable[0];
  for (int k = 0; k < 6; ++k) bending.SetTextMatrix(k / 5, k % 5, std::to_string(k + 1));
  hooks_.ExpectModalShow("frmMOutClipping", [](forms::Form& form) {
    auto& d = static_cast<FrmMOutClipping&>(form);
    d.msgTable[0].SetRows(1);
    d.cmdCansel_Click();
  });
  view::PickDialogShowModal("frmMOutClipping");
  EXPECT_EQ(bending.Rows(), 2);
  EXPECT_EQ(bending.TextMatrix(1, 0), "6");
  // "クリア" on a grid of one row leaves two empty rows.
  bending.SetRows(1);
  f.cmdClear_Click(0);
  EXPECT_EQ(bending.Rows(), 2);
  EXPECT_EQ(bending.TextMatrix(0, 0), "");
}

}  // namespace
}  // namespace zelk::design
