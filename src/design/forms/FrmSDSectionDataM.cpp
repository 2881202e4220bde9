/*
 * Edits the list of design sections one record at a time on a working copy. SectionsTake copies
 * UserDesignSections into rows_, where records run from 1 to count_, row 0 stands for no record
 * and current_ is the row on show. mySDDataDisp carries a row to the controls, mySDDataSave
 * carries the controls back to the row, and Store hands the rows on to the design tables. The
 * buttons run these in the order check, save, store, move, and FormAccepted has to come before a
 * save of typed entries.
 */
#include "design/forms/FrmSDSectionDataM.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "design/DesignSectionGrid.h"
#include "design/SectionReading.h"
#include "design/forms/BarLists.h"
#include "design/forms/DesignFormText.h"
#include "model/DesignGrades.h"
#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "platform/draw/DrawTarget.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

forms::FormSlot<FrmSDSectionDataM> slot;

// The kinds offered, in code order from KindRcBeam (the tube columns are
// shown as SRC columns).
constexpr std::initializer_list<const char*> kKinds = {"ＲＣ梁", "ＲＣ柱", "Ｓ梁", "Ｓ柱", "ＳＲＣ梁", "ＳＲＣ柱"};
// The kind of each entry of kKinds (a tube column is shown and chosen as
// ＳＲＣ柱), and the kind an entry's text names (none for a text the list lacks).
constexpr std::array<DesignKindCode, 6> kKindOfEntry = {KindRcBeam,      KindRcColumn, KindSteelBeam,
                                                        KindSteelColumn, KindSrcBeam,  KindSrcColumn};
DesignKindCode KindNamed(const std::string& text) {
  const int k = NamePosition(text, kKinds);
  return k >= 0 ? kKindOfEntry[static_cast<std::size_t>(k)] : KindNone;
}
// 共通 takes position 0, so here the position itself is the stored code; in the material dialog,
// which has no 共通, the code is the position plus 1.
constexpr std::initializer_list<const char*> kConcreteKinds = {"共通", "普通", "軽量１種", "軽量２種", "軽量３種"};
// The position is the grade code, 0 for 共通. Deformed relies on this order: SDR235 at 3 is the
// first grade it counts as deformed.
constexpr std::initializer_list<const char*> kGrades = {"共通", "SR235", "SR295", "SDR235", "SD295", "SD345", "SD390"};
// The position is the shape code. ShapeStanding, its words and the cases of the sketch use the
// same numbers 1 to 8, so an entry added here needs all of them extended.
constexpr std::initializer_list<const char*> kShapes1 = {"共通", "四角形", "円形", "円筒形", "箱形",
                                                         "強軸Ｈ", "弱軸Ｈ", "溝形", "Ｌ形"};
// Must stay in step with kSecondShapes below, because display and save convert between the two by
// position.
constexpr std::initializer_list<const char*> kShapes2 = {"無し", "Ｈ-強Ｈ", "Ｔ-強Ｈ", "Ｔ-弱Ｈ"};
// The second shapes of kShapes2, in its order.
constexpr model::SectionShape kSecondShapes[] = {model::SectionShape::Direct, model::SectionShape::SecondH,
                                                 model::SectionShape::SecondTeeOnStrongH,
                                                 model::SectionShape::SecondTeeOnWeakH};
// The position is the steel grade code, which SteelGradeShown uses as an offset from the start.
constexpr std::initializer_list<const char*> kSteelGrades = {"共通", "SS400", "SN400A", "SN400BC",
                                                             "SM490", "SN490", "SM520", "TMCP490"};
// Stored as the position plus 1, so that 0 is left to mean that nothing was chosen.
constexpr std::initializer_list<const char*> kFilling = {"充填無し", "充填有り"};

// An empty text or "0" reads as 共通 and "4" as SM490. A design strength such as "325" is no code
// from 1 to 7 and is shown as stored, as is a code not written plainly, such as "4.0".
std::string SteelGradeShown(const std::string& stored) {
  if (stored.empty() || stored == "0") return "共通";
  const int code = vb::HoldsNumber(stored) && WholeOf(stored) == vb::Val(stored) ? WholeOf(stored) : 0;
  if (code >= 1 && code <= 7 && stored == std::to_string(code)) return *(kSteelGrades.begin() + code);
  return stored;
}

// True when every field the form edits holds the same in both.
bool SameFields(const DesignSectionRecord& a, const DesignSectionRecord& b) {
  // Fields are numbered from 1. One with a text member is compared as text, the others as the
  // whole number their accessor returns.
  for (int32_t c = 1; c <= DesignSectionFieldCount; ++c) {
    const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
    if (f.Text ? a.*f.Text != b.*f.Text : f.Whole(a) != f.Whole(b)) return false;
  }
  return true;
}

}  // namespace

FrmSDSectionDataM& frmSDSectionDataM() { return slot(); }

// Lays the form out from the heights the frames turn out to have, so a row added to a frame pushes
// down what stands below it. The handlers are connected after the controls are placed.
FrmSDSectionDataM::FrmSDSectionDataM() : Form("frmSDSectionDataM") {
  SetCaption("断面算定用個別断面定義");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(12600, 9000);
  // Choice only, no typing. The kind, symbol and steel grade boxes are left out because they must
  // also show text their lists lack, such as a kind number that names no kind or a typed strength.
  for (forms::ComboBox* box : {&cmbrConK, &cmbrMBarK, &cmbrMBarD, &cmbrQBarK, &cmbrQBarD, &cmbrSlabBarK})
    box->SetStyle(forms::vbComboDropdownList);

  CaptionedRows head(*this, captions_, nullptr, 120, 120, 1200, 1800);
  head.Add("断面記号", cmbstrTY);
  head.Add("部材種別", cmbmemK);
  CaptionedRows head2(*this, captions_, nullptr, 3360, 120, 1200, 1800);
  head2.Add("通し番号", txtiNo);
  head2.Add("断面直接選択", cmbChoisestrTY);
  txtiNo.SetLocked(true);

  // Frames stacked top to bottom, each as high as its rows.
  const auto fit = [](forms::Frame& frame, const CaptionedRows& rows) { frame.SetHeight(rows.Bottom() + 60); };
  fraRc.SetCaption("ＲＣ断面");
  // The running top of the next frame inside fraRc. rcFrame adds each frame's height and a gap of
  // 60, so the order of the calls is the order on screen.
  float y = 240;
  const auto rcFrame = [&](forms::Frame& frame, const char* caption, float labelWidth,
                           std::initializer_list<std::pair<const char*, forms::Control*>> rows) {
    frame.SetCaption(caption);
    frame.Move(120, y, 5160, 600);
    CaptionedRows r(*this, captions_, &frame, 120, 240, labelWidth, 1440);
    for (auto [text, control] : rows) r.Add(text, *control);
    fit(frame, r);
    y += frame.Height() + 60;
  };
  rcFrame(fraConcrete, "コンクリート", 2640, {{"種別", &cmbrConK}, {"設計基準強度(N/mm2)", &txtrConFc}});
  rcFrame(fraRcShape, "形状 (mm)", 2640, {{"Ｂ", &txtrB}, {"Ｄ", &txtrD}, {"dt", &txtrdt}});
  rcFrame(fraMainBar, "主筋", 2640,
          {{"種別", &cmbrMBarK}, {"径", &cmbrMBarD}, {"本数(上/Ｘ)", &txtrMBarN1}, {"本数(下/Ｙ)", &txtrMBarN2}});
  txtrMBarN1.SetToolTipText("梁：上筋本数／柱：Ｘ軸まわり片側本数");
  txtrMBarN2.SetToolTipText("梁：下筋本数／柱：Ｙ軸まわり片側本数");
  rcFrame(fraShearBar, "剪断補強筋", 2640,
          {{"種別", &cmbrQBarK}, {"径", &cmbrQBarD}, {"ピッチ  (mm)", &txtrQBarP}, {"本数(Ｘ軸方向)", &txtrQBarN1},
           {"本数(Ｙ軸方向)", &txtrQBarN2}});
  rcFrame(fraSlabBar, "スラブ筋", 3360,
          {{"種別", &cmbrSlabBarK}, {"上付スラブ内鉄筋断面積(cm2)", &txtrSlabBarAU},
           {"下付スラブ内鉄筋断面積(cm2)", &txtrSlabBarAB}});
  // y now stands below the last frame, so the outer frame grows with its contents.
  fraRc.Move(120, 900, 5400, y + 60);

  fraSteel.SetCaption("鉄骨断面 (形状数値mm)");
  chksTMem.SetCaption("引張材");
  chksTMem.Move(120, 240, 1200, 270);
  // Gives back the caption labels in row order, so a caller can grey single captions later. The
  // labels and boxes share 3000 of the 3240 width: a label of 1080 leaves 1920 for the box.
  const auto steelFrame = [&](forms::Frame& frame, const char* caption, float x, float top, float labelWidth,
                              std::initializer_list<std::pair<const char*, forms::Control*>> rows) {
    frame.SetCaption(caption);
    frame.Move(x, top, 3240, 600);
    CaptionedRows r(*this, captions_, &frame, 120, 240, labelWidth, 3000 - labelWidth);
    std::vector<forms::Label*> labels;
    for (auto [text, control] : rows) labels.push_back(&r.Add(text, *control));
    fit(frame, r);
    return labels;
  };
  steelFrame(fraShape1, "梁、柱Ｘ軸まわり", 120, 540, 1080,
             {{"形状", &cmbsShape1}, {"Ｈ(P1)", &txtsH1}, {"Ｂ(P2)", &txtsB1}, {"t1(P3)", &txtstw1},
              {"t2(P4)", &txtstf1}, {"ｒ", &txtsr1}, {"ex", &txtsE1x}, {"ey", &txtsE1y}});
  steelFrame(fraShape2, "柱Ｙ軸まわり", 3480, 540, 1080,
             {{"形状", &cmbsShape2}, {"Ｈ", &txtsH2}, {"Ｂ", &txtsB2}, {"t1", &txtstw2}, {"t2", &txtstf2},
              {"ｒ", &txtsr2}, {"ex", &txtsE2x}, {"ey", &txtsE2y}});
  // Measured from fraShape1 but also used under fraShape2. That fits because both have eight rows;
  // a row added to one of them alone would break the alignment.
  const float below = 540 + fraShape1.Height() + 60;
  steelFrame(fraGrades, "鋼材種別", 120, below, 1080, {{"フランジ", &cmbsFK}, {"ウェブ", &cmbsWK}});
  steelFrame(fraDirect, "直接入力 cm系", 120, below + fraGrades.Height() + 60, 1080,
             {{"Ａ", &txtsA0}, {"ZX", &txtsZ1}, {"ZY", &txtsZ2}, {"AWX", &txtsAW1}, {"AWY", &txtsAW2},
              {"iX", &txtsSMI1}, {"iY", &txtsSMI2}});
  const std::vector<forms::Label*> srcLabels =
      steelFrame(fraSrc, "ＳＲＣ指定項目", 3480, below, 1320,
                 {{"ｺﾝｸﾘｰﾄ充填", &cmbsCF}, {"sacX (cm2)", &txtsAc1}, {"sacY (cm2)", &txtsAc2},
                  {"b'X (mm)", &txtbdush1}, {"b'Y (mm)", &txtbdush2}});
  // The captions greyed for an SRC beam: filling, sacX, sacY and b'Y. Index 3, b'X, is skipped
  // since a beam uses it. The indexes follow the rows above, so a row inserted there shifts them.
  srcLabels_ = {srcLabels[0], srcLabels[1], srcLabels[2], srcLabels[4]};
  txtsAc1.SetToolTipText("ＳＲＣ造の時のＸ軸まわり用圧縮側鉄骨フランジ断面積");
  txtsAc2.SetToolTipText("ＳＲＣ造の時のＹ軸まわり用圧縮側鉄骨フランジ断面積");
  txtbdush1.SetToolTipText("Ｘ軸まわり用ｂ’(mm)（梁はこちらのみ）");
  txtbdush2.SetToolTipText("Ｙ軸まわり用ｂ’(mm)");
  // Under the SRC items: the first shape as it will stand.
  pctShape.Move(3480, fraSrc.Top() + fraSrc.Height() + 60, 3240, 1500);
  pctShape.SetBorderStyle(1);
  pctShape.SetWantsDrawTarget(true);
  // False keeps ShapeSketchDraw from calling Refresh, which from inside a paint would ask for yet
  // another paint.
  pctShape.DrawTargetChanged = [this] { ShapeSketchDraw(false); };
  pctShape.Paint = [this] { ShapeSketchDraw(false); };
  lblShape.Move(3480, pctShape.Top() + pctShape.Height() + 30, 3240, 480);
  // The lower end of the two columns in the frame: direct input on the left, sketch and its words
  // on the right.
  const float steelHeight = std::max(fraDirect.Top() + fraDirect.Height(), lblShape.Top() + lblShape.Height()) + 120;
  fraSteel.Move(5640, 900, 6840, steelHeight);
  // The buttons go below the taller of the two big frames, and the client height set at the top
  // gives way to one that fits them.
  const float buttonsTop = 900 + std::max(fraRc.Height(), steelHeight) + 180;
  SetClientSize(12600, buttonsTop + 600);

  const struct {
    forms::CommandButton* button;
    const char* caption;
  } buttons[] = {{&Command1, "<< 修正 ＆ 前の断面"}, {&Command2, "修正 ＆ 次の断面 >>"}, {&Command3, "新規断面作成"},
                 {&Command4, "断面削除"},           {&Command5, "保存・終了"},          {&Command7, "ｸﾘｱ"}};
  float x = 120;
  for (const auto& b : buttons) {
    b.button->SetCaption(b.caption);
    b.button->Move(x, buttonsTop, 1980, 450);
    x += 2070;
  }
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  cmbmemK.Click = [this] { cmbmemK_Click(); };
  cmbsShape1.Click = [this] { ShapeSketchDraw(); };
  // The symbol matters to the sketch too: with the shape left at 共通, the shape comes from the
  // model section of that symbol.
  cmbstrTY.Click = [this] { ShapeSketchDraw(); };
  cmbstrTY.Change = [this] { ShapeSketchDraw(); };
  cmbrMBarK.Click = [this] { DiameterListMake(false); };
  cmbrQBarK.Click = [this] { DiameterListMake(true); };
  cmbChoisestrTY.Click = [this] { cmbChoisestrTY_Click(); };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

// The rows are taken first because the list for direct choice is made from them.
void FrmSDSectionDataM::Form_Load() {
  SectionsTake();
  ListFill(cmbmemK, kKinds);
  ListFill(cmbrConK, kConcreteKinds);
  for (forms::ComboBox* box : {&cmbrMBarK, &cmbrQBarK, &cmbrSlabBarK}) ListFill(*box, kGrades);
  for (forms::ComboBox* box : {&cmbrMBarD, &cmbrQBarD}) {
    box->Clear();
    box->AddItem("共通");
    BarDiametersAdd(*box, true);
  }
  ListFill(cmbsShape1, kShapes1);
  ListFill(cmbsShape2, kShapes2);
  ListFill(cmbsFK, kSteelGrades);
  ListFill(cmbsWK, kSteelGrades);
  ListFill(cmbsCF, kFilling);
  mycmbChoisestrTYMake();
  cmbstrTY.Clear();
  // Row 0 of the section table is not a section, so the last usable row is the size minus 1. A
  // count of 5 over a table of 4 rows lists sections 1 to 3.
  const int32_t sections = std::min<int32_t>(model::ModelHeader.SectionCount,
                                             static_cast<int32_t>(model::SectionTable.size()) - 1);
  for (int32_t s = 1; s <= sections; ++s) cmbstrTY.AddItem(model::SectionTable[static_cast<std::size_t>(s)].Symbol);
}

// Starts afresh from the stored sections at record 1, so edits not yet stored are dropped. With no
// section stored, row 1 is made and shown while Count() stays 0; the save buttons raise it to 1.
void FrmSDSectionDataM::Form_Activate() {
  SectionsTake();
  current_ = 1;
  RowEnsure(1);
  if (Count() < 1) mySDDataClear(1);
  mySDDataDisp();
  txtiNo.SetText(std::to_string(current_));
  mycmbChoisestrTYMake();
}

void FrmSDSectionDataM::SectionsTake() {
  // Keeps the count within the rows that exist: a count of 10 over a table of 4 rows becomes 3,
  // and an empty table gives 0.
  count_ = std::clamp<int32_t>(DesignControl.DesignSectionCount, 0,
                               std::max<int32_t>(static_cast<int32_t>(UserDesignSections.size()) - 1, 0));
  rows_.assign(UserDesignSections.begin(), UserDesignSections.begin() + std::min<std::ptrdiff_t>(
                                                                            count_ + 1, static_cast<std::ptrdiff_t>(UserDesignSections.size())));
  // Makes sure row 0 exists even when the table was empty, because Store and FormAccepted step
  // past it.
  RowEnsure(count_);
}

// Hands over rows 1 to count_. Row 0 and rows beyond the count stay behind, which is how a dropped
// last record disappears. Until this runs, a change lives in rows_ alone.
void FrmSDSectionDataM::Store() {
  RowEnsure(count_);
  DesignSectionsStore({rows_.begin() + 1, rows_.begin() + 1 + count_});
}

// Grows and never shrinks. Growing may move the records, so a reference obtained from Row() before
// this call must not be used after it.
void FrmSDSectionDataM::RowEnsure(int32_t row) {
  if (static_cast<int32_t>(rows_.size()) <= row) rows_.resize(static_cast<std::size_t>(row) + 1);
}

// Returns a reference, so callers change the count through it. Raising it does not make the row:
// RowEnsure has to do that before Row() is used.
int32_t& FrmSDSectionDataM::Count() { return count_; }

// The checked access throws for a row that was not ensured, and for a negative row as well, since
// the cast turns it into a huge index.
DesignSectionRecord& FrmSDSectionDataM::Row(int32_t row) { return rows_.at(static_cast<std::size_t>(row)); }

// Position i - 1 stands for row i, so the list has to be made again after a record is added,
// removed or renamed, or a choice would open the wrong one.
void FrmSDSectionDataM::mycmbChoisestrTYMake() {
  cmbChoisestrTY.Clear();
  for (int32_t i = 1; i <= Count(); ++i) cmbChoisestrTY.AddItem(Row(i).Symbol);
}

// Puts the row back to the record's default values. Work fields survive only if copied across
// below, so a new one needs its own line here.
void FrmSDSectionDataM::mySDDataClear(int32_t row) {
  DesignSectionRecord& r = Row(row);
  DesignSectionRecord cleared;
  // The work fields keep what the design left in them.
  cleared.ReducedFc = r.ReducedFc;
  cleared.RcShape = r.RcShape;
  cleared.UnusedText1 = r.UnusedText1;
  cleared.UnusedText2 = r.UnusedText2;
  cleared.UnusedText3 = r.UnusedText3;
  cleared.UnusedText4 = r.UnusedText4;
  cleared.WidthThicknessNG = r.WidthThicknessNG;
  cleared.UnusedLong = r.UnusedLong;
  cleared.SecondMomentX = r.SecondMomentX;
  cleared.SecondMomentY = r.SecondMomentY;
  cleared.LateralRadiusX = r.LateralRadiusX;
  cleared.LateralRadiusY = r.LateralRadiusY;
  cleared.CriticalSlenderness = r.CriticalSlenderness;
  r = std::move(cleared);
}

// Tells which diameter list applies. Positions 1 and 2 are the SR grades and give false, 3 and
// above give true, and no choice gives false. 共通 at 0 looks up the material grade for the kind: an
// RC beam with BeamMainBarGrade 4 gives true. A steel kind or none leaves the code at 0, hence
// false.
bool FrmSDSectionDataM::Deformed(bool shear) const {
  const forms::ComboBox& grade = shear ? cmbrQBarK : cmbrMBarK;
  const int position = grade.ListIndex();
  if (position != 0) return position >= 3;
  const std::string kind = vb::Trim(cmbmemK.Text());
  int32_t code = 0;
  if (kind == "ＲＣ梁" || kind == "ＳＲＣ梁") code = shear ? DesignMaterial.BeamShearBarGrade : DesignMaterial.BeamMainBarGrade;
  if (kind == "ＲＣ柱" || kind == "ＳＲＣ柱")
    code = shear ? DesignMaterial.ColumnShearBarGrade : DesignMaterial.ColumnMainBarGrade;
  return code >= 3;
}

void FrmSDSectionDataM::DiameterListMake(bool shear) {
  forms::ComboBox& box = shear ? cmbrQBarD : cmbrMBarD;
  // Read before Clear, because the old choice is looked for again in the new list.
  const std::string shown = box.Text();
  box.Clear();
  box.AddItem("共通");
  BarDiametersAdd(box, Deformed(shear));
  // The diameter on show stays when the new list has it; otherwise the box
  // shows 共通, which is what an empty box stores.
  int at = 0;
  for (int i = 0; i < box.ListCount(); ++i)
    if (box.List(i) == shown) at = i;
  box.SetListIndex(at);
}

// The position of a stored diameter in the list DiameterListMake builds. It reads the kind and
// grade boxes, so both must already show the record. The 1 added makes room for 共通 in front:
// position 2 among the diameters is entry 3 in the box, and an unknown diameter gives 0.
int FrmSDSectionDataM::myBarDIndexSelect(bool shear, int32_t diameter) const {
  // 共通 of a steel kind or of no kind takes nothing from the materials.
  const std::string kind = vb::Trim(cmbmemK.Text());
  if ((shear ? cmbrQBarK : cmbrMBarK).ListIndex() == 0 &&
      NamePosition(kind, {"ＲＣ梁", "ＲＣ柱", "ＳＲＣ梁", "ＳＲＣ柱"}) < 0)
    return 0;
  const int position = BarDiameterPosition(Deformed(shear), diameter);
  return position < 0 ? 0 : position + 1;
}

// Ties each text box to its member of r and the name used in refusals. Display, check and save all
// run over this one table, so a number field added here takes part in all three. The pointers lead
// into r and hold only while r stays where it is.
std::vector<FrmSDSectionDataM::TextField> FrmSDSectionDataM::TextFields(DesignSectionRecord& r) {
  return {{&txtrConFc, &r.ConcreteFc, "ＲＣ 設計基準強度(N/mm2)"},
          {&txtrB, &r.RcWidth, "ＲＣ Ｂ (mm)"},
          {&txtrD, &r.RcDepth, "ＲＣ Ｄ (mm)"},
          {&txtrdt, &r.RcDt, "ＲＣ dt (mm)"},
          {&txtrQBarP, &r.ShearBarPitch, "剪断補強筋 ピッチ (mm)"},
          {&txtrSlabBarAU, &r.SlabBarAreaTop, "上付スラブ内鉄筋断面積(cm2)"},
          {&txtrSlabBarAB, &r.SlabBarAreaBottom, "下付スラブ内鉄筋断面積(cm2)"},
          {&txtsH1, &r.ShapeXH, "梁、柱Ｘ軸まわり Ｈ(P1)"},
          {&txtsB1, &r.ShapeXB, "梁、柱Ｘ軸まわり Ｂ(P2)"},
          {&txtstw1, &r.ShapeXT1, "梁、柱Ｘ軸まわり t1(P3)"},
          {&txtstf1, &r.ShapeXT2, "梁、柱Ｘ軸まわり t2(P4)"},
          {&txtsr1, &r.ShapeXR, "梁、柱Ｘ軸まわり ｒ"},
          {&txtsE1x, &r.ShapeXEx, "梁、柱Ｘ軸まわり ex"},
          {&txtsE1y, &r.ShapeXEy, "梁、柱Ｘ軸まわり ey"},
          {&txtsH2, &r.ShapeYH, "柱Ｙ軸まわり Ｈ"},
          {&txtsB2, &r.ShapeYB, "柱Ｙ軸まわり Ｂ"},
          {&txtstw2, &r.ShapeYT1, "柱Ｙ軸まわり t1"},
          {&txtstf2, &r.ShapeYT2, "柱Ｙ軸まわり t2"},
          {&txtsr2, &r.ShapeYR, "柱Ｙ軸まわり ｒ"},
          {&txtsE2x, &r.ShapeYEx, "柱Ｙ軸まわり ex"},
          {&txtsE2y, &r.ShapeYEy, "柱Ｙ軸まわり ey"},
          {&txtsA0, &r.DirectA, "直接入力 Ａ"},
          {&txtsZ1, &r.DirectZX, "直接入力 ZX"},
          {&txtsZ2, &r.DirectZY, "直接入力 ZY"},
          {&txtsAW1, &r.DirectAWX, "直接入力 AWX"},
          {&txtsAW2, &r.DirectAWY, "直接入力 AWY"},
          {&txtsSMI1, &r.DirectIX, "直接入力 iX"},
          {&txtsSMI2, &r.DirectIY, "直接入力 iY"},
          {&txtsAc1, &r.SrcFlangeAreaX, "sacX (cm2)"},
          {&txtsAc2, &r.SrcFlangeAreaY, "sacY (cm2)"},
          {&txtbdush1, &r.BPrimeX, "b'X (mm)"},
          {&txtbdush2, &r.BPrimeY, "b'Y (mm)"}};
}

// The bar counts, used by check and save like the table above. mySDDataDisp sets these four boxes
// line by line, so a new count needs a line there too.
std::vector<FrmSDSectionDataM::WholeField> FrmSDSectionDataM::WholeFields(DesignSectionRecord& r) {
  return {{&txtrMBarN1, &r.MainBarCount1, "主筋 本数(上/Ｘ)"},
          {&txtrMBarN2, &r.MainBarCount2, "主筋 本数(下/Ｙ)"},
          {&txtrQBarN1, &r.ShearBarCountX, "剪断補強筋 本数(Ｘ軸方向)"},
          {&txtrQBarN2, &r.ShearBarCountY, "剪断補強筋 本数(Ｙ軸方向)"}};
}

// Every number entry holds what its field's rule takes (the rule of the
// design-section table and the reader), each steel grade is one of the
// list, a design strength F the design takes, or 共通, and the symbol is no
// other section's; a refusal names the entry and the form is not stored.
bool FrmSDSectionDataM::FormAccepted() {
  // A scratch record: the address of a member in it identifies the field and so its rule. The
  // typed values are tried on it, and the row stays untouched if something is refused.
  DesignSectionRecord probe;
  const auto rule = [&probe](const void* member) {
    return DesignSectionRuleOf(DesignSectionFieldOf(probe, member));
  };
  std::vector<NumberEntry> entries;
  for (const TextField& f : TextFields(probe)) entries.push_back({f.box, f.name, rule(f.text)});
  for (const WholeField& f : WholeFields(probe)) entries.push_back({f.box, f.name, rule(f.value)});
  if (!NumberEntriesAccepted(entries)) return false;
  // True lets 共通 stand as a grade here, because a section may leave its steel to the materials.
  for (auto [box, grade] : {std::pair{&cmbsFK, &probe.FlangeSteelGrade}, std::pair{&cmbsWK, &probe.WebSteelGrade}}) {
    const std::string refusal =
        SteelGradeRefusal(DesignSectionEntryName(DesignSectionFieldOf(probe, grade)), box->Text(), true);
    if (refusal.empty()) continue;
    EntryRefuse(*box, refusal);
    return false;
  }
  // The cover of the kind chosen, against the width and depth typed.
  probe.MemberKind = KindNamed(vb::Trim(cmbmemK.Text()));
  probe.RcWidth = txtrB.Text();
  probe.RcDepth = txtrD.Text();
  probe.RcDt = txtrdt.Text();
  if (const std::string refusal = DesignSectionCoverRefusal(probe, "ＲＣ dt (mm)"); !refusal.empty()) {
    EntryRefuse(txtrdt, refusal);
    return false;
  }
  // A symbol another section bears already: renamed to it, or kept while an
  // earlier section (the one the design uses) bears it too.
  const std::string symbol = vb::Trim(cmbstrTY.Text());
  // A current_ outside the records counts as renamed, since a new record has no symbol of its own
  // yet and must be compared with all of them.
  const bool renamed = current_ < 1 || current_ > Count() || vb::Trim(Row(current_).Symbol) != symbol;
  // The span below starts at row 1 and needs the rows up to Count() to exist.
  RowEnsure(Count());
  // For record 4 of 6 with its symbol unchanged, the 3 records before it are searched; with a new
  // symbol, all 6 are.
  const int32_t others = renamed ? Count() : current_ - 1;
  if (const int32_t owner = DesignSymbolOwner({rows_.data() + 1, static_cast<std::size_t>(others)}, symbol, current_);
      owner > 0) {
    EntryRefuse(cmbstrTY, DesignSymbolRepeatWords(symbol, "通し番号 " + std::to_string(owner) + " の断面"));
    return false;
  }
  return true;
}

// The order matters: the kind is shown before the bars because Deformed and myBarDIndexSelect read
// its box, and each grade is chosen before its diameter list is made. What is noted in the
// AtDisplay members lets a save tell an untouched entry from a changed one.
void FrmSDSectionDataM::mySDDataDisp() {
  const DesignSectionRecord& r = Row(current_);
  cmbstrTY.SetText(r.Symbol);
  // The direct choice names the record shown, not the one chosen before.
  cmbChoisestrTY.SetText(current_ >= 1 && current_ <= Count() ? r.Symbol : "");
  if (r.MemberKind == KindNone) {
    cmbmemK.SetText("");
  } else if (r.MemberKind == KindSrcColumn || IsTubeKind(r.MemberKind)) {
    cmbmemK.SetText("ＳＲＣ柱");
  } else if (const auto at = std::find(kKindOfEntry.begin(), kKindOfEntry.end(), r.MemberKind);
             at != kKindOfEntry.end()) {
    cmbmemK.SetText(*(kKinds.begin() + (at - kKindOfEntry.begin())));
  } else {
    // A number naming no kind is shown as it stands, never as the kind shown
    // before it, and a save keeps it.
    cmbmemK.SetText(std::to_string(DesignKindNumber(r.MemberKind)));
  }
  // ＳＲＣ柱 on screen may stand for a tube column, so the real kind is remembered for mySDDataSave.
  kindAtDisplay_ = r.MemberKind;
  ListSelect(cmbrConK, r.ConcreteKind);
  // Drops the grade of the record shown before, ahead of the choice for this one.
  cmbrMBarK.SetListIndex(-1);
  ListSelect(cmbrMBarK, r.MainBarGrade);
  DiameterListMake(false);
  ListSelect(cmbrMBarD, myBarDIndexSelect(false, r.MainBarDiameter));
  txtrMBarN1.SetText(std::to_string(r.MainBarCount1));
  txtrMBarN2.SetText(std::to_string(r.MainBarCount2));
  cmbrQBarK.SetListIndex(-1);
  ListSelect(cmbrQBarK, r.ShearBarGrade);
  DiameterListMake(true);
  ListSelect(cmbrQBarD, myBarDIndexSelect(true, r.ShearBarDiameter));
  txtrQBarN1.SetText(std::to_string(r.ShearBarCountX));
  txtrQBarN2.SetText(std::to_string(r.ShearBarCountY));
  ListSelect(cmbrSlabBarK, r.SlabBarGrade);
  cmbsFK.SetText(SteelGradeShown(r.FlangeSteelGrade));
  cmbsWK.SetText(SteelGradeShown(r.WebSteelGrade));
  // A negative code (its shape's area alone) shows as the shape it measures.
  ListSelect(cmbsShape1, model::ShapeCode(SteelShapeMeasured(r.ShapeX)));
  // The stored code and the entry it shows as are kept side by side. A code of -5 shows as entry
  // 5, and if that entry is still chosen at the save, -5 goes back rather than 5.
  shapeAtDisplay_ = r.ShapeX;
  shapeEntryAtDisplay_ = cmbsShape1.ListIndex();
  for (const TextField& f : TextFields(Row(current_))) f.box->SetText(*f.text);
  const auto second = std::find(std::begin(kSecondShapes), std::end(kSecondShapes), model::ShapeOf(r.ShapeY));
  // A second shape outside the four offered shows as 無し.
  ListSelect(cmbsShape2, second != std::end(kSecondShapes) ? static_cast<int>(second - std::begin(kSecondShapes)) : 0);
  chksTMem.SetValue(r.TensionMember == 1 ? 1 : 0);
  DesignSectionRecord& stored = Row(current_);
  // For tube kinds the kind itself fixes the filling, so showing such a record also sets it in the
  // row: 1 for an encased tube, 2 for a filled one. This reaches the design tables with the next
  // Store.
  if (kindAtDisplay_ == KindEncasedTube) stored.ConcreteFilling = 1;
  if (IsFilledTubeKind(kindAtDisplay_)) stored.ConcreteFilling = 2;
  cmbsCF.SetText(stored.ConcreteFilling == 1 ? "充填無し" : stored.ConcreteFilling == 2 ? "充填有り" : "");
  // Comes after the kind is shown, since the enabling reads its text.
  mymemKSelect();
  ShapeSketchDraw();
}

// The code of the first shape as it will apply, 0 when undecided. A shape chosen in the box wins.
// Otherwise the model section of the same symbol supplies it: its Shape, or its DrawShape when
// Shape is 0. A section with Shape 0 and DrawShape 5 gives 5, and a code outside 1 to 8 gives 0.
int32_t FrmSDSectionDataM::ShapeStanding() const {
  const int chosen = cmbsShape1.ListIndex();
  if (chosen > 0) return chosen;
  const int32_t section = model::SectionRowOf(vb::Trim(cmbstrTY.Text()));
  if (section <= 0) return 0;
  const model::SectionRecord& s = model::SectionTable[static_cast<std::size_t>(section)];
  const int32_t code = s.Shape != 0 ? s.Shape : s.DrawShape;
  return code >= 1 && code <= 8 ? code : 0;
}

std::string FrmSDSectionDataM::ShapeStandingWords() const {
  // Indexed by shape code, with an empty text for 0, so the order must follow kShapes1.
  static const char* const standing[] = {
      "",
      "四角形：Ｘ軸まわりの曲げはＢの方向のせい",
      "円形（丸鋼）",
      "円筒形（鋼管）",
      "箱形：Ｘ軸まわりの曲げはＢの方向のせい",
      "強軸Ｈ：ウェブが縦。梁は鉛直荷重を強軸で受けます",
      "弱軸Ｈ：ウェブが横。梁は鉛直荷重を弱軸で受けます",
      "溝形：ウェブが縦",
      "Ｌ形：Ｈの脚が縦、Ｂの脚が横"};
  const int32_t code = ShapeStanding();
  // A shape chosen directly needs only its own words; one taken from the model also names the
  // section and code it came from.
  if (cmbsShape1.ListIndex() > 0) return standing[code];
  const std::string symbol = vb::Trim(cmbstrTY.Text());
  if (code == 0) return "共通：断面「" + symbol + "」の形状が決まりません";
  return "共通（断面「" + symbol + "」の形状 " + std::to_string(code) + "）＝" + standing[code];
}

// Sets the words first, so they are right even when there is no target to draw on yet. The flag
// shown asks for a Refresh at the end, as a change of an entry needs.
void FrmSDSectionDataM::ShapeSketchDraw(bool shown) {
  lblShape.SetCaption(ShapeStandingWords());
  draw::DrawTarget* t = pctShape.DrawTarget();
  if (!t) return;
  t->Cls();
  // 100 wide and 46 high; the section within 30 either side of (50, 23).
  t->Scale(0, 0, 100, 46);
  t->SetDrawWidth(1);
  t->SetDrawStyle(draw::StyleSolid);
  t->SetForeColor(draw::QBColor(0));
  const auto box = [t](double x1, double y1, double x2, double y2) {
    t->Line(x1, y1, x2, y1);
    t->Line(x2, y1, x2, y2);
    t->Line(x2, y2, x1, y2);
    t->Line(x1, y2, x1, y1);
  };
  // The centre the shapes are drawn about. The tallest reach 16 above and below it, from 8 to 40
  // of the 46 available.
  const double cx = 50, cy = 24;
  switch (ShapeStanding()) {
    case 1: box(cx - 8, cy - 14, cx + 8, cy + 14); break;
    case 2: t->Circle(cx, cy, 12); break;
    // Two circles with radii 13 and 11 leave a wall of 2.
    case 3:
      t->Circle(cx, cy, 13);
      t->Circle(cx, cy, 11);
      break;
    case 4:
      box(cx - 10, cy - 14, cx + 10, cy + 14);
      box(cx - 8, cy - 12, cx + 8, cy + 12);
      break;
    // Flanges 24 wide and 3 thick with a web 2 thick between them. Case 6 is the same figure
    // turned a quarter, so its web lies flat.
    case 5:
      box(cx - 12, cy - 16, cx + 12, cy - 13);
      box(cx - 12, cy + 13, cx + 12, cy + 16);
      box(cx - 1, cy - 13, cx + 1, cy + 13);
      break;
    case 6:
      box(cx - 16, cy - 12, cx - 13, cy + 12);
      box(cx + 13, cy - 12, cx + 16, cy + 12);
      box(cx - 13, cy - 1, cx + 13, cy + 1);
      break;
    case 7:
      box(cx - 8, cy - 16, cx + 10, cy - 13);
      box(cx - 8, cy + 13, cx + 10, cy + 16);
      box(cx - 8, cy - 13, cx - 6, cy + 13);
      break;
    case 8:
      box(cx - 8, cy + 12, cx + 12, cy + 15);
      box(cx - 8, cy - 14, cx - 5, cy + 12);
      break;
    default: break;
  }
  // The axis X the section bends about under a vertical load on a beam.
  t->SetForeColor(draw::RGB(0, 0, 255));
  // The axis runs from 26 to 74, past the widest shape, which ends at 66, and its label starts at
  // 75.
  t->Line(cx - 24, cy, cx + 24, cy);
  t->Line(cx + 24, cy, cx + 21, cy - 1.5);
  t->Line(cx + 24, cy, cx + 21, cy + 1.5);
  t->SetCurrentX(cx + 25);
  t->SetCurrentY(cy - 3);
  t->Print("X");
  // The vertical load.
  t->SetForeColor(draw::RGB(255, 0, 0));
  // Above the axis and clear of its label, whatever the shape.
  t->Line(90, 3, 90, 16);
  // The two strokes run from the tip at 16 back to 12. The vertical scale grows downward, so the
  // arrow points down.
  t->Line(90, 16, 88.5, 12);
  t->Line(90, 16, 91.5, 12);
  t->SetCurrentX(66);
  t->SetCurrentY(1);
  t->Print("鉛直荷重");
  t->SetForeColor(draw::QBColor(0));
  // A change of the entries draws anew what the window shows.
  if (shown) pctShape.Refresh();
}

// Copies the controls into the row on show, in rows_ only; a Store has to follow for the design to
// see it. Entries that name nothing known leave the kind and concrete kind of the row as they
// were.
void FrmSDSectionDataM::mySDDataSave() {
  DesignSectionRecord& r = Row(current_);
  r.Symbol = vb::Trim(cmbstrTY.Text());
  const std::string kind = vb::Trim(cmbmemK.Text());
  if (kind == "ＳＲＣ柱") {
    // The tube kinds are shown under the same text, so the kind noted at display goes back.
    // Without it, a plain save would turn a tube column into an ordinary SRC column.
    r.MemberKind = IsTubeKind(kindAtDisplay_) ? kindAtDisplay_ : KindSrcColumn;
  } else if (const DesignKindCode named = KindNamed(kind); named != KindNone) {
    r.MemberKind = named;
  }
  if (const int k = NamePosition(cmbrConK.Text(), kConcreteKinds); k >= 0) r.ConcreteKind = k;
  // Each number goes in through the store the design-section table uses,
  // under its field's rule (FormAccepted has named any entry it refuses).
  for (const TextField& f : TextFields(r)) DesignSectionCellStore(r, DesignSectionFieldOf(r, f.text), f.box->Text());
  r.MainBarGrade = BarGradeCode(vb::Trim(cmbrMBarK.Text()));
  r.ShearBarGrade = BarGradeCode(vb::Trim(cmbrQBarK.Text()));
  r.SlabBarGrade = BarGradeCode(vb::Trim(cmbrSlabBarK.Text()));
  r.MainBarDiameter = WholeOf(cmbrMBarD.Text());
  r.ShearBarDiameter = WholeOf(cmbrQBarD.Text());
  for (const WholeField& f : WholeFields(r)) DesignSectionCellStore(r, DesignSectionFieldOf(r, f.value), f.box->Text());
  // Every store follows FormAccepted, so each grade is taken.
  DesignSectionCellStore(r, DesignSectionFieldOf(r, &r.FlangeSteelGrade), cmbsFK.Text());
  DesignSectionCellStore(r, DesignSectionFieldOf(r, &r.WebSteelGrade), cmbsWK.Text());
  const int shapeEntry = cmbsShape1.ListIndex();
  // An unchanged entry returns the stored code, which may be negative. A new choice stores its
  // position, and no choice at all, -1, is stored as 0.
  r.ShapeX = shapeEntry == shapeEntryAtDisplay_ ? shapeAtDisplay_ : std::max(shapeEntry, 0);
  const int second = cmbsShape2.ListIndex();
  r.ShapeY = second >= 0 && second < static_cast<int>(std::size(kSecondShapes))
                 ? model::ShapeCode(kSecondShapes[second])
                 : model::ShapeCode(model::SectionShape::Direct);
  r.TensionMember = chksTMem.Value();
  const int filling = NamePosition(cmbsCF.Text(), kFilling);
  // 充填有り at position 1 is stored as 2, and a blank box as 0, matching what mySDDataDisp shows.
  r.ConcreteFilling = filling >= 0 ? filling + 1 : 0;
}

// Greys what the chosen kind does not use. Greyed entries are not emptied, so their values are
// still checked and saved.
void FrmSDSectionDataM::mymemKSelect() {
  std::vector<forms::Control*> named = {&fraRc, &fraSteel, &fraSlabBar, &fraShape2, &fraSrc, &chksTMem,
                                        &cmbsCF, &txtsAc1, &txtsAc2, &txtbdush2};
  for (forms::Label* label : srcLabels_) named.push_back(label);
  // Everything is enabled first, so nothing stays grey from the kind chosen before. A text that
  // names no kind leaves it all enabled.
  for (forms::Control* c : named) c->SetEnabled(true);
  const auto off = [](std::initializer_list<forms::Control*> controls) {
    for (forms::Control* c : controls) c->SetEnabled(false);
  };
  const std::string kind = vb::Trim(cmbmemK.Text());
  if (kind == "ＲＣ梁") {
    off({&fraSteel});
  } else if (kind == "ＲＣ柱") {
    off({&fraSteel, &fraSlabBar});
  } else if (kind == "Ｓ梁") {
    off({&fraRc, &fraShape2, &fraSrc, &chksTMem});
  } else if (kind == "Ｓ柱") {
    off({&fraRc, &fraShape2, &fraSrc});
  } else if (kind == "ＳＲＣ梁") {
    // fraSrc itself stays enabled because b'X in it applies to a beam; the items a beam does not
    // use are greyed one by one with their captions.
    off({&fraShape2, &cmbsCF, &txtsAc1, &txtsAc2, &txtbdush2, &chksTMem});
    for (forms::Label* label : srcLabels_) label->SetEnabled(false);
  } else if (kind == "ＳＲＣ柱") {
    off({&fraSlabBar, &chksTMem});
  }
}

// While a grade is 共通 the kind decides which material grade stands behind it, so a new kind can
// change which diameters are offered in both lists.
void FrmSDSectionDataM::cmbmemK_Click() {
  mymemKSelect();
  DiameterListMake(false);
  DiameterListMake(true);
}

// Only a choice of another record shows it, and what was typed into the
// record on show is kept first (or refused, naming the entry, and the record
// stays); the record on show chosen again changes nothing.
void FrmSDSectionDataM::cmbChoisestrTY_Click() {
  if (Count() <= 0 || cmbChoisestrTY.ListIndex() < 0) return;
  // Worked out before the list is made again below, since that clears the choice.
  const int32_t chosen = std::min(cmbChoisestrTY.ListIndex() + 1, Count());
  if (chosen == current_) return;
  if (current_ >= 1 && current_ <= Count()) {
    if (!FormAccepted()) {
      cmbChoisestrTY.SetText(Row(current_).Symbol);
      return;
    }
    // A copy and not a reference, because mySDDataSave writes into the same row and the two are
    // compared afterwards.
    const DesignSectionRecord before = Row(current_);
    mySDDataSave();
    if (!SameFields(before, Row(current_))) {
      Store();
      mycmbChoisestrTYMake();
    }
  }
  current_ = chosen;
  mySDDataDisp();
  txtiNo.SetText(std::to_string(current_));
}

// A new record after the last: the form stored once more, the record
// appended, cleared, shown and stored empty.
void FrmSDSectionDataM::Append() {
  mySDDataSave();
  ++Count();
  current_ = Count();
  // The new row must exist before it is cleared, or Row() would throw. It is cleared because a row
  // beyond the old count may still hold a dropped record.
  RowEnsure(current_);
  mySDDataClear(current_);
  mySDDataDisp();
  mySDDataSave();
  txtiNo.SetText(std::to_string(Count()));
}

void FrmSDSectionDataM::Command1_Click() {
  if (current_ > 0 && !FormAccepted()) return;
  // A last record left without a symbol is dropped. With 5 records and row 5 blank, the count
  // becomes 4, the save still writes row 5, Store hands over rows 1 to 4, and record 4 is shown.
  if (vb::Trim(cmbstrTY.Text()).empty() && current_ == Count() && Count() > 0) --Count();
  if (current_ > 0) {
    mySDDataSave();
    Store();
    mycmbChoisestrTYMake();
  }
  // On the first record there is no earlier one, so it stays on show.
  if (current_ >= 2) {
    --current_;
    mySDDataDisp();
  }
  txtiNo.SetText(std::to_string(current_));
}

void FrmSDSectionDataM::Command2_Click() {
  // Without a symbol nothing is saved and the form stays where it is.
  if (vb::Trim(cmbstrTY.Text()).empty() || !FormAccepted()) return;
  if (current_ == 0) {
    // No record stands in the form (the only one was deleted): what was
    // typed becomes a record of its own.
    current_ = Count() + 1;
    Count() = current_;
    RowEnsure(current_);
  }
  // After activation with no stored section, row 1 is on show with a count of 0; saving it makes
  // it the first record.
  if (Count() < 1) Count() = 1;
  mySDDataSave();
  // With a record after this one, the row is stored and the next is shown. On the last record a
  // new empty one is appended and shown.
  if (current_ < Count()) {
    Store();
    mycmbChoisestrTYMake();
    ++current_;
    mySDDataDisp();
    txtiNo.SetText(std::to_string(current_));
    return;
  }
  Append();
  Store();
  mycmbChoisestrTYMake();
}

// Saves the record on show and appends a new one at the end, whichever record was on show, so the
// order of the others is kept.
void FrmSDSectionDataM::Command3_Click() {
  if (vb::Trim(cmbstrTY.Text()).empty() || !FormAccepted()) return;
  // After the only record was deleted, what was typed becomes record 1, as in Command2_Click.
  if (current_ == 0) {
    current_ = Count() + 1;
    Count() = current_;
    RowEnsure(current_);
  }
  if (Count() == 0) Count() = 1;
  mySDDataSave();
  Append();
  Store();
  mycmbChoisestrTYMake();
}

void FrmSDSectionDataM::Command4_Click() {
  if (current_ == 0) return;
  const int answer = platform::MsgBox(Row(current_).Symbol + "を削除します。", platform::vbYesNo);
  if (answer == platform::vbYes && Count() >= 1) {
    // Closes the gap. Deleting record 2 of 4 moves 3 and 4 down to 2 and 3, row 4 is cleared, the
    // count becomes 3 and the former record 3 is on show. The clearing has to use the old count,
    // so it comes before the decrement.
    for (int32_t i = current_; i < Count(); ++i) Row(i) = Row(i + 1);
    mySDDataClear(Count());
    --Count();
    // Deleting the last record shows the one before it; deleting the only one gives 0, the state
    // in which no record is on show.
    current_ = std::min(current_, Count());
    Store();
  }
  txtiNo.SetText(std::to_string(current_));
  if (current_ == 0) mySDDataClear(0);
  mySDDataDisp();
  mycmbChoisestrTYMake();
}

// Clears the record on show and stores that at once, without asking. FormAccepted is not needed,
// because nothing typed is kept.
void FrmSDSectionDataM::Command7_Click() {
  mySDDataClear(current_);
  // Row 0 stands for no record (after the only one was deleted).
  if (current_ >= 1 && current_ <= Count()) Store();
  mySDDataDisp();
}

// Saves the record on show, drops the records without a symbol, stores the rest and closes. A
// refused entry keeps the form open.
void FrmSDSectionDataM::Command5_Click() {
  if (!FormAccepted()) return;
  if (current_ == 0) {
    // The form stands for no record: what it holds is kept as a new one.
    current_ = Count() + 1;
    RowEnsure(current_);
    Count() = current_;
  }
  if (Count() < 1) Count() = 1;
  mySDDataSave();
  mycmbChoisestrTYMake();
  // Moves the records with a symbol together in their order. For A, blank, B, row 2 takes B, kept
  // ends at 2 and row 3 is cleared. The test against i spares a record from being copied onto
  // itself.
  int32_t kept = 0;
  for (int32_t i = 1; i <= Count(); ++i) {
    if (Row(i).Symbol.empty()) continue;
    if (++kept != i) Row(kept) = Row(i);
  }
  // Runs up to the old count, so it has to come before Count() is set to kept.
  for (int32_t i = kept + 1; i <= Count(); ++i) mySDDataClear(i);
  Count() = kept;
  Store();
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::design
