/*
 * Shows the design materials record in a dialog and writes it back when the entries pass. Loading
 * fills the lists, activation selects in them what DesignMaterial holds, and the OK button checks
 * the entries, edits a copy of the record and stores it in one call. Cancel closes without
 * storing. The choice of a bar grade decides which diameters are offered, and the concrete
 * strength decides the Young's modulus ratio shown.
 */
#include "design/forms/FrmSDMaterialM.h"

#include <array>
#include <string>

#include "design/AllowableStress.h"
#include "design/forms/BarLists.h"
#include "design/forms/DesignFormText.h"
#include "model/DesignTables.h"
#include "model/DesignGrades.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

forms::FormSlot<FrmSDMaterialM> slot;

// The order is the code: the position plus 1 is ConcreteKind, so 軽量１種 at position 1 is stored as
// 2. Reordering would change what stored records mean.
constexpr std::initializer_list<const char*> kConcreteKinds = {"普通", "軽量１種", "軽量２種", "軽量３種"};

// The position plus 1 is the bar grade code, which is why activation selects gradeCode - 1.
void GradesFill(forms::ComboBox& box) {
  box.Clear();
  for (const char* g : BarGradeTexts) box.AddItem(g);
}

// A stored steel grade code "1".."7" as its name, any other text trimmed.
std::string SteelGradeShown(const std::string& stored) {
  const std::string t = vb::Trim(stored);
  // Only the plain digit matches: "3" gives the third name, while a strength such as "325" falls
  // through and is shown as typed.
  for (std::size_t i = 0; i < SteelGradeTexts.size(); ++i)
    if (t == std::to_string(i + 1)) return SteelGradeTexts[i];
  return t;
}

}  // namespace

FrmSDMaterialM& frmSDMaterialM() { return slot(); }

FrmSDMaterialM::FrmSDMaterialM() : Form("frmSDMaterialM") {
  SetCaption("断面算定用材料定義");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(9000, 6960);
  // These boxes take a choice from the list and no typing. The four steel boxes are left out
  // because a design strength may be typed there in place of a grade name.
  for (forms::ComboBox* box : {&cmbrConK, &cmbrGMBarK, &cmbrGMBarD, &cmbrGQBarK, &cmbrGQBarD, &cmbrCMBarK, &cmbrCMBarD,
                               &cmbrCQBarK, &cmbrCQBarD, &cmbrSlabBarK})
    box->SetStyle(forms::vbComboDropdownList);
  fraConcrete.SetCaption("コンクリート");
  fraConcrete.Move(120, 120, 8760, 1080);
  CaptionedRows concrete(*this, captions_, &fraConcrete, 120, 280, 2400, 1800);
  concrete.Add("種別", cmbrConK);
  concrete.Add("設計基準強度 (N/mm2)", txtrConFc);
  fraBars.SetCaption("鉄筋");
  fraBars.Move(120, 1320, 8760, 2160);
  CaptionedRows beam(*this, captions_, &fraBars, 120, 280, 2160, 1920);
  beam.Add("梁 主筋種別", cmbrGMBarK);
  beam.Add("主筋径", cmbrGMBarD);
  beam.Add("剪断補強筋種別", cmbrGQBarK);
  beam.Add("剪断補強筋径", cmbrGQBarD);
  beam.Add("スラブ筋種別", cmbrSlabBarK);
  CaptionedRows column(*this, captions_, &fraBars, 4440, 280, 2160, 1920);
  column.Add("柱 主筋種別", cmbrCMBarK);
  column.Add("主筋径", cmbrCMBarD);
  column.Add("剪断補強筋種別", cmbrCQBarK);
  column.Add("剪断補強筋径", cmbrCQBarD);
  fraSteel.SetCaption("鉄骨");
  fraSteel.Move(120, 3600, 8760, 1800);
  CaptionedRows steel(*this, captions_, &fraSteel, 120, 280, 2400, 1800);
  steel.Add("梁フランジ鋼材種別", cmbsGFK);
  steel.Add("梁ウェブ鋼材種別", cmbsGWK);
  steel.Add("柱フランジ鋼材種別", cmbsCFK);
  steel.Add("柱ウェブ鋼材種別", cmbsCWK);
  CaptionedRows ratio(*this, captions_, nullptr, 240, 5520, 5400, 1200);
  ratio.Add("鋼材とコンクリートの断面算定用ヤング係数比", txte);
  // The design takes n of every section from its own Fc: the field shows
  // the n of the Fc above and takes no entry that would not be used.
  txte.SetEnabled(false);
  txte.SetToolTipText(YoungRatioByFcNote);
  Command1.SetCaption("ＯＫ");
  Command1.Move(5520, 6420, 1560, 390);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(7200, 6420, 1560, 390);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  txtrConFc.Change = [this] { txtrConFc_Change(); };
  // Each grade box is tied to the diameter box beside it. The slab grade has no diameter, so it
  // gets no handler.
  cmbrGMBarK.Click = [this] { BarGradeClick(cmbrGMBarK, cmbrGMBarD); };
  cmbrGQBarK.Click = [this] { BarGradeClick(cmbrGQBarK, cmbrGQBarD); };
  cmbrCMBarK.Click = [this] { BarGradeClick(cmbrCMBarK, cmbrCMBarD); };
  cmbrCQBarK.Click = [this] { BarGradeClick(cmbrCQBarK, cmbrCQBarD); };
  CloseBoxButton = &Command2;
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

// Runs before activation can select anything, since selecting goes by position and needs filled
// lists. The diameter lists get a first filling here and are made again for the grade on
// activation.
void FrmSDMaterialM::Form_Load() {
  ListFill(cmbrConK, kConcreteKinds);
  for (forms::ComboBox* box : {&cmbrGMBarK, &cmbrGQBarK, &cmbrCMBarK, &cmbrCQBarK, &cmbrSlabBarK}) GradesFill(*box);
  for (forms::ComboBox* box : {&cmbrGMBarD, &cmbrGQBarD, &cmbrCMBarD, &cmbrCQBarD}) {
    box->Clear();
    BarDiametersAdd(*box, true);
  }
  for (forms::ComboBox* box : {&cmbsGFK, &cmbsGWK, &cmbsCFK, &cmbsCWK}) {
    box->Clear();
    for (const char* g : SteelGradeTexts) box->AddItem(g);
  }
}

// Fills the controls from the record as it stands now, so entries left from an earlier showing do
// not survive.
void FrmSDMaterialM::Form_Activate() {
  const DesignMaterialRecord& m = DesignMaterial;
  // A code outside a list selects nothing; the record keeps it until OK.
  ListSelect(cmbrConK, m.ConcreteKind - 1);
  txtrConFc.SetText(vb::Trim(m.ConcreteFc));
  const struct {
    forms::ComboBox *grade, *diameter;
    int32_t gradeCode, diameterValue;
  } bars[] = {{&cmbrGMBarK, &cmbrGMBarD, m.BeamMainBarGrade, m.BeamMainBarDiameter},
              {&cmbrGQBarK, &cmbrGQBarD, m.BeamShearBarGrade, m.BeamShearBarDiameter},
              {&cmbrCMBarK, &cmbrCMBarD, m.ColumnMainBarGrade, m.ColumnMainBarDiameter},
              {&cmbrCQBarK, &cmbrCQBarD, m.ColumnShearBarGrade, m.ColumnShearBarDiameter}};
  for (const auto& b : bars) ListSelect(*b.grade, b.gradeCode - 1);
  ListSelect(cmbrSlabBarK, m.SlabBarGrade - 1);
  // The diameter list has to match the grade before a position in it means anything, so the grades
  // are selected first, then the list is remade and searched. Grade code 4 selects position 3,
  // which is above 1 and takes the same list that the position is looked up in. A diameter missing
  // from that list shows the first entry.
  for (const auto& b : bars) {
    BarGradeClick(*b.grade, *b.diameter);
    const int position = BarDiameterPosition(b.grade->ListIndex() > 1, b.diameterValue);
    ListSelect(*b.diameter, position < 0 ? 0 : position);
  }
  cmbsGFK.SetText(SteelGradeShown(m.BeamFlangeSteelGrade));
  cmbsGWK.SetText(SteelGradeShown(m.BeamWebSteelGrade));
  cmbsCFK.SetText(SteelGradeShown(m.ColumnFlangeSteelGrade));
  cmbsCWK.SetText(SteelGradeShown(m.ColumnWebSteelGrade));
  // Worked out from the stored Fc and not read from YoungRatioText, so the field agrees with the
  // strength shown above it.
  txte.SetText(YoungRatioOfFc(vb::Val(m.ConcreteFc)));
}

// Positions 0 and 1 are the grades with codes 1 and 2; from position 2, code 3, the other diameter
// list applies. The section form draws the same line at code 3 in Deformed.
void FrmSDMaterialM::BarGradeClick(const forms::ComboBox& grade, forms::ComboBox& diameter) {
  diameter.Clear();
  BarDiametersAdd(diameter, grade.ListIndex() > 1);
}

// Follows the typing: entering 30 passes through 3, which gives 15, and ends at 30, which gives
// 13. The test uses the constant while the message and the text put back say 60, so the three must
// be changed together.
void FrmSDMaterialM::txtrConFc_Change() {
  const double fc = vb::Val(NumberEntryText(txtrConFc));
  if (fc > rule::ConcreteFcMost) {
    platform::MsgBox("適用範囲外です。Ｆｃは６０以下にして下さい。", platform::vbOKOnly);
    txtrConFc.SetText("60");
    return;
  }
  txte.SetText(YoungRatioOfFc(fc));
}

std::string YoungRatioOfFc(double fc) { return vb::CStr(YoungRatioOfStrength(fc)); }

// Fc and n hold what their rules take, Fc above 0 (the design would read
// nothing as 0 and fail every RC position); each steel grade is a grade of
// the list or a design strength F the design takes. A refusal names the
// entry as the reader names it; nothing is stored.
bool FrmSDMaterialM::InputAccepted(std::array<std::string, 4>& steelGrades) {
  // Limits and names come from the rules of the material table, so the dialog and the table refuse
  // the same values in the same words.
  const model::NumberRule fc = DesignMaterialRuleIn("ConcreteFc");
  const model::NumberRule n = DesignMaterialRuleIn("YoungRatioText");
  if (!NumberEntriesAccepted({{&txtrConFc, fc.name, fc}, {&txte, n.name, n}})) return false;
  // The order here is the order of the steelGrades array, which Command1_Click reads by index:
  // beam flange, beam web, column flange, column web.
  const struct {
    forms::ComboBox* box;
    const char* name;
  } grades[] = {{&cmbsGFK, DesignMaterialValue("BeamFlangeSteelGrade").name},
                {&cmbsGWK, DesignMaterialValue("BeamWebSteelGrade").name},
                {&cmbsCFK, DesignMaterialValue("ColumnFlangeSteelGrade").name},
                {&cmbsCWK, DesignMaterialValue("ColumnWebSteelGrade").name}};
  for (std::size_t i = 0; i < steelGrades.size(); ++i) {
    // The first refused grade ends the check, so one message is shown at a time. The false means
    // 共通 is no valid entry here, unlike in the section form, which passes true.
    if (const std::string refusal = SteelGradeRefusal(grades[i].name, grades[i].box->Text(), false);
        !refusal.empty()) {
      EntryRefuse(*grades[i].box, refusal);
      return false;
    }
    std::string stored;
    SteelGradeTake(grades[i].box->Text(), false, stored);
    // A strength is kept as its value written plainly (a code stays as it is).
    steelGrades[i] = vb::CStr(vb::Val(stored));
  }
  return true;
}

// Nothing is touched until the whole input is accepted. The edits go into a copy, so fields this
// dialog does not show keep their values and DesignMaterial changes in a single store.
void FrmSDMaterialM::Command1_Click() {
  std::array<std::string, 4> steelGrades;
  if (!InputAccepted(steelGrades)) return;
  DesignMaterialRecord m = DesignMaterial;
  // With no kind chosen the record keeps the code it had, so a code outside the list survives OK.
  if (const int kind = NamePosition(cmbrConK.Text(), kConcreteKinds); kind >= 0) m.ConcreteKind = kind + 1;
  // Going through a number drops the way it was typed: 24.0 is stored as 24.
  m.ConcreteFc = vb::CStr(vb::Val(NumberEntryText(txtrConFc)));
  m.BeamMainBarDiameter = WholeOf(cmbrGMBarD.Text());
  m.BeamShearBarDiameter = WholeOf(cmbrGQBarD.Text());
  m.ColumnMainBarDiameter = WholeOf(cmbrCMBarD.Text());
  m.ColumnShearBarDiameter = WholeOf(cmbrCQBarD.Text());
  // Unlike the concrete kind, an unknown or empty bar grade is not kept: it becomes code 4, which
  // is SD295 in the section form's list.
  const auto grade = [](const forms::ComboBox& box) {
    const int32_t code = BarGradeCode(vb::Trim(box.Text()));
    return code > 0 ? code : 4;
  };
  m.BeamMainBarGrade = grade(cmbrGMBarK);
  m.BeamShearBarGrade = grade(cmbrGQBarK);
  m.ColumnMainBarGrade = grade(cmbrCMBarK);
  m.ColumnShearBarGrade = grade(cmbrCQBarK);
  m.SlabBarGrade = grade(cmbrSlabBarK);
  m.BeamFlangeSteelGrade = steelGrades[0];
  m.BeamWebSteelGrade = steelGrades[1];
  m.ColumnFlangeSteelGrade = steelGrades[2];
  m.ColumnWebSteelGrade = steelGrades[3];
  m.YoungRatioText = NumberEntryText(txte);
  DesignMaterialStore(m);
  Hide();
  forms::UnloadForm(*this);
}

// Leaves without calling DesignMaterialStore, so DesignMaterial stays as it was.
void FrmSDMaterialM::Command2_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::design
