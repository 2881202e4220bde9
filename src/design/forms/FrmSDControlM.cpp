/*
 * Edits the section-design conditions held in the shared DesignControl record. Loading fills the
 * drop-down lists, and activation then copies the record into the boxes, an order that matters
 * because a position can be selected only in a filled list. Two lists steer other controls: the
 * case layout governs the case numbers, and the bracing kind governs the spacing box. OK first
 * judges every number under the rules of the record, then fills a copy and stores it in one call;
 * Cancel drops the edits by unloading the form.
 */
#include "design/forms/FrmSDControlM.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "design/forms/DesignFormText.h"
#include "model/DesignTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

forms::FormSlot<FrmSDControlM> slot;

// The record holds the position plus 1, so the third layout is stored as 3. Text and order both
// matter, because OK finds the position again by comparing the list text.
constexpr std::initializer_list<const char*> kLayouts = {"長期のみ", "長期、水平Ｘ＋、水平Ｙ＋",
                                                         "長期、短期Ｘ＋、短期Ｘ－、短期Ｙ＋、短期Ｙ－"};
// Shared by the beam and column lists. The position is the stored code, so an entry inserted in
// the middle would change the meaning of stored records.
constexpr std::initializer_list<const char*> kQd = {"比較", "QEを割増し", "Myから算定"};
constexpr std::initializer_list<const char*> kWebEffect = {"考慮する", "考慮しない"};
constexpr std::initializer_list<const char*> kLoss = {"控除する", "控除しない"};
// The bracing kinds offered, in code order from LateralBracing::Full.
constexpr std::initializer_list<const char*> kBracing = {"全体拘束", "拘束なし", "中間拘束"};
// List positions start at 0 and codes at that of Full, so the two helpers shift by that code in
// opposite directions. Full itself is position 0, and position 2 is the code of Full plus 2.
int BracingListIndex(LateralBracing bracing) { return BracingCode(bracing) - BracingCode(LateralBracing::Full); }
LateralBracing BracingOfListIndex(int index) { return BracingOf(index + BracingCode(LateralBracing::Full)); }
constexpr int32_t kLastCaseRow = 150;

// The code of the list text; other text leaves the field as it was.
void CodeFrom(const forms::ComboBox& box, std::initializer_list<const char*> names, int32_t& field) {
  // The names passed here have to be the ones the list was filled with, in the same order; a
  // shorter or reordered list would give a wrong code or none.
  const int position = NamePosition(box.Text(), names);
  if (position >= 0) field = position;
}

std::string CaseName(int32_t caseNo) {
  // The lower bound is tested before the cast to an unsigned index, where a negative number would
  // become huge. The table size is tested as well, since the table may hold fewer rows than the
  // limit. Case 0 or a number without a row gives an empty name.
  if (caseNo < 1 || caseNo > kLastCaseRow || static_cast<std::size_t>(caseNo) >= model::AnalysisCaseTable.size())
    return "";
  return model::AnalysisCaseTable[static_cast<std::size_t>(caseNo)].CaseName;
}

}  // namespace

FrmSDControlM& frmSDControlM() { return slot(); }

FrmSDControlM::FrmSDControlM() : Form("frmSDControlM") {
  SetCaption("断面算定条件");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(13200, 9000);
  // Drop-down list style keeps the text to the entries offered, which the look-up by text in
  // CodeFrom relies on.
  for (forms::ComboBox* box : {&cmbLSI, &cmbCalc, &cmbnPEndL, &cmbnPEndH, &cmbnGQd, &cmbnCQd, &cmbnSGWebEffect,
                               &cmbnSGBoltLoss, &cmbnSGWebLoss, &cmbnSCWebEffect, &cmbnSCBoltLoss, &cmbnSCWebLoss,
                               &cmbBK1G})
    box->SetStyle(forms::vbComboDropdownList);

  fraCases.SetCaption("解析ケース指示");
  fraCases.Move(120, 120, 12960, 2280);
  // Wide enough for the longest layout, "長期、短期Ｘ＋、短期Ｘ－、短期Ｙ＋、短期Ｙ－".
  CaptionedRows cases(*this, captions_, &fraCases, 120, 300, 4800, 4800);
  cases.Add("データ構成", cmbLSI);
  const struct {
    const char* caption;
    forms::TextBox* box;
    forms::Label* name;
    forms::UpDown* spin;
  } caseRows[] = {{"長期荷重用解析ケース番号", &txtOTL, &lblOTL, &UpDown1},
                  {"水平または短期荷重Ｘ方向正載荷解析ケース番号", &txtOTXP, &lblOTXP, &UpDown2},
                  {"　　　　　短期荷重Ｘ方向負載荷解析ケース番号", &txtOTXM, &lblOTXM, &UpDown3},
                  {"水平または短期荷重Ｙ方向正載荷解析ケース番号", &txtOTYP, &lblOTYP, &UpDown4},
                  {"　　　　　短期荷重Ｙ方向負載荷解析ケース番号", &txtOTYM, &lblOTYM, &UpDown5}};
  // Starts one row below the layout list: its top of 300 plus the 300 height and 60 gap that
  // CaptionedRows advances by.
  float y = 300 + 360;
  for (const auto& row : caseRows) {
    // Every case row gets its own CaptionedRows because these rows step by 320 instead of 360. The
    // fifth starts at 660 + 4 * 320 = 1940 and ends at 2240, just inside the frame height of 2280.
    CaptionedRows one(*this, captions_, &fraCases, 120, y, 4800, 600);
    one.Add(row.caption, *row.box);
    // 5520 is the right edge of the box: 120 left, 4800 caption, 600 box.
    row.spin->Move(5520, y, 240, 300);
    // Only the lower bound is fixed here; the upper one depends on the model's case count and is
    // set at each activation.
    row.spin->SetMin(0);
    row.spin->SetBuddy(row.box);
    row.name->Move(5880, y + 40, 5400, 240);
    // The handler outlives caseRows, a local array, so it captures copies of the two pointers and
    // not the row.
    forms::TextBox* box = row.box;
    forms::Label* name = row.name;
    box->Change = [this, box, name] { CaseNameShow(*box, *name); };
    y += 320;
  }

  fraGeneral.SetCaption("一般条件");
  fraGeneral.Move(120, 2520, 6360, 2040);
  CaptionedRows general(*this, captions_, &fraGeneral, 120, 260, 3000, 2280);
  general.Add("計算方法", cmbCalc);
  general.Add("長期荷重時端部応力", cmbnPEndL);
  general.Add("水平荷重時端部応力", cmbnPEndH);
  general.Add("断面記号毎の結果出力部材数", txtOutMems);
  general.Add("１ページ出力行数", txtiOut).SetToolTipText("目安：8ﾎﾟｲﾝﾄ=90, 9ﾎﾟｲﾝﾄ=80,10ﾎﾟｲﾝﾄ=70");

  fraRc.SetCaption("ＲＣ");
  fraRc.Move(120, 4680, 6360, 3000);
  // Two runs of rows share the frame. The left one ends at 120 + 1680 + 1380 = 3180, and the right
  // one starts at 3240; widening a column means moving its neighbour.
  CaptionedRows beam(*this, captions_, &fraRc, 120, 260, 1680, 1380);
  beam.Add("梁 Ｑdの計算方法", cmbnGQd);
  beam.Add("ＱＥの割増率", txtrGQE);
  beam.Add("Ｍｙの割増率", txtrGMy);
  beam.Add("ｄｔ (mm)", txtrGdt);
  beam.Add("部材角の閾値 1/", txtrGRHLimit);
  CaptionedRows column(*this, captions_, &fraRc, 3240, 260, 1680, 1380);
  column.Add("柱 Ｑdの計算方法", cmbnCQd);
  column.Add("ＱＥの割増率", txtrCQE);
  column.Add("Ｍｙの割増率", txtrCMy);
  column.Add("ＮＥの割増率", txtrCNE);
  column.Add("Pwの最小値(%)", txtrCPw);
  column.Add("ｄｔ (mm)", txtrCdt);

  fraSteel.SetCaption("鉄骨");
  fraSteel.Move(6600, 2520, 6480, 5160);
  // Same arrangement as above: the left run ends at 3240 and the right one starts at 3300.
  CaptionedRows steelBeam(*this, captions_, &fraSteel, 120, 260, 1800, 1320);
  steelBeam.Add("梁 ウェブ曲げ耐力", cmbnSGWebEffect);
  steelBeam.Add("ﾌﾗﾝｼﾞボルト穴欠損", cmbnSGBoltLoss);
  steelBeam.Add("ウェブ欠損", cmbnSGWebLoss);
  steelBeam.Add("ボルト径(mm)", txtnGBolt);
  steelBeam.Add("ウェブ低減率(%)", txtsGWebRR);
  steelBeam.Add("部材角の閾値 1/", txtsGRHLimit);
  steelBeam.Add("梁横補剛 種別", cmbBK1G);
  steelBeam.Add("間隔の最大値(mm)", txtBK2G);
  CaptionedRows steelColumn(*this, captions_, &fraSteel, 3300, 260, 1800, 1320);
  steelColumn.Add("柱 ウェブ曲げ耐力", cmbnSCWebEffect);
  steelColumn.Add("ﾌﾗﾝｼﾞボルト穴欠損", cmbnSCBoltLoss);
  steelColumn.Add("ウェブ欠損", cmbnSCWebLoss);
  steelColumn.Add("ボルト径(mm)", txtnCBolt);
  steelColumn.Add("ウェブ低減率(%)", txtsCWebRR);
  steelColumn.Add("座屈長倍率 Ｘ軸用", txtBK1C);
  steelColumn.Add("座屈長倍率 Ｙ軸用", txtBK2C);

  // The first values of the conditions check less than a building needs:
  // said where they are chosen.
  const std::pair<forms::Label*, const char*> defaults[] = {
      {&lblDefaults1, "初期値のままでは次のものを検定しません："},
      {&lblDefaults2, "・データ構成「長期のみ」：短期（地震・風）の組合せ"},
      {&lblDefaults3, "・計算方法「選定」：ＲＣ・ＳＲＣの配筋（必要な鉄筋量を求め、検定比は求めません）"},
      {&lblDefaults4, "・梁横補剛 種別「全体拘束」：鉄骨梁の横座屈（fb = ft）"}};
  // Four notes at a step of 250 run from 7740 to 8730. They end at 9360 across, short of the OK
  // button at 9480, which shares that height.
  float noteY = 7740;
  for (const auto& [note, text] : defaults) {
    note->Move(120, noteY, 9240, 240);
    note->SetCaption(text);
    noteY += 250;
  }
  cmdOK.SetCaption("ＯＫ");
  cmdOK.Move(9480, 8460, 1560, 390);
  cmdCansel.SetCaption("ｷｬﾝｾﾙ");
  cmdCansel.Move(11280, 8460, 1560, 390);
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  cmbLSI.Click = [this] { cmbLSI_Click(); };
  cmbBK1G.Click = [this] { cmbBK1G_Click(); };
  CloseBoxButton = &cmdCansel;
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

// Fills the lists without choosing anything; the choices follow in Form_Activate.
void FrmSDControlM::Form_Load() {
  ListFill(cmbLSI, kLayouts);
  ListFill(cmbCalc, {"選定", "検定"});
  ListFill(cmbnPEndL, {"端部", "剛域端"});
  ListFill(cmbnPEndH, {"端部", "剛域端", "フェイス"});
  ListFill(cmbnGQd, kQd);
  ListFill(cmbnCQd, kQd);
  for (forms::ComboBox* box : {&cmbnSGWebEffect, &cmbnSCWebEffect}) ListFill(*box, kWebEffect);
  for (forms::ComboBox* box : {&cmbnSGBoltLoss, &cmbnSGWebLoss, &cmbnSCBoltLoss, &cmbnSCWebLoss}) ListFill(*box, kLoss);
  ListFill(cmbBK1G, kBracing);
}

// Copies the whole record into the controls on every activation, so boxes edited but not stored
// are overwritten if the form is activated again.
void FrmSDControlM::Form_Activate() {
  const DesignControlRecord& c = DesignControl;
  // Selecting the layout runs its rule; the case boxes are filled after it.
  cmbLSI.SetListIndex(-1);
  // The stored layout counts from 1 and the list from 0: layout 3 selects position 2, while 0 or 4
  // selects nothing.
  ListSelect(cmbLSI, c.DesignCaseLayout - 1);
  // At least 1 is kept as the maximum, so the spins still have a range while the model has no
  // analysis case.
  for (forms::UpDown* spin : {&UpDown1, &UpDown2, &UpDown3, &UpDown4, &UpDown5})
    spin->SetMax(std::max<int32_t>(model::ModelHeader.AnalysisCaseCount, 1));
  txtOTL.SetText(std::to_string(c.LongTermCase));
  txtOTXP.SetText(std::to_string(c.CaseXPlus));
  txtOTXM.SetText(std::to_string(c.CaseXMinus));
  txtOTYP.SetText(std::to_string(c.CaseYPlus));
  txtOTYM.SetText(std::to_string(c.CaseYMinus));
  ListSelect(cmbCalc, c.DesignMethod);
  ListSelect(cmbnPEndL, c.LongTermEndPosition);
  ListSelect(cmbnPEndH, c.HorizontalEndPosition);
  ListSelect(cmbnGQd, c.RcBeamShearMethod);
  ListSelect(cmbnCQd, c.RcColumnShearMethod);
  ListSelect(cmbnSGWebEffect, c.SteelBeamWebBending);
  ListSelect(cmbnSGBoltLoss, c.SteelBeamFlangeHoles);
  ListSelect(cmbnSGWebLoss, c.SteelBeamWebHoles);
  ListSelect(cmbnSCWebEffect, c.SteelColumnWebBending);
  ListSelect(cmbnSCBoltLoss, c.SteelColumnFlangeHoles);
  ListSelect(cmbnSCWebLoss, c.SteelColumnWebHoles);
  txtOutMems.SetText(std::to_string(c.MembersPerSymbol));
  txtiOut.SetText(std::to_string(c.ListingLinesPerPage));
  // The factors and dimensions are text in the record, so they are shown exactly as stored,
  // without a round trip through a number.
  txtrGQE.SetText(c.RcBeamQeFactor);
  txtrGMy.SetText(c.RcBeamMyFactor);
  txtrGdt.SetText(c.RcBeamDt);
  txtrGRHLimit.SetText(c.RcBeamAngleLimit);
  txtrCQE.SetText(c.RcColumnQeFactor);
  txtrCMy.SetText(c.RcColumnMyFactor);
  txtrCNE.SetText(c.RcColumnNeFactor);
  txtrCPw.SetText(c.RcColumnPwMin);
  txtrCdt.SetText(c.RcColumnDt);
  txtnGBolt.SetText(c.SteelBeamBoltDiameter);
  txtsGWebRR.SetText(c.SteelBeamWebReduction);
  txtsGRHLimit.SetText(c.SteelBeamAngleLimit);
  txtnCBolt.SetText(c.SteelColumnBoltDiameter);
  txtsCWebRR.SetText(c.SteelColumnWebReduction);
  txtBK1C.SetText(c.SteelColumnBucklingX);
  txtBK2C.SetText(c.SteelColumnBucklingY);
  // Cleared first for the same reason as the layout list.
  cmbBK1G.SetListIndex(-1);
  ListSelect(cmbBK1G, BracingListIndex(BracingOf(c.SteelBeamBracingKind)));
  // Set from the record directly, so the state of the box does not hang on the list's Click. The
  // text follows last because cmbBK1G_Click blanks it for the other kinds.
  txtBK2G.SetEnabled(BracingOf(c.SteelBeamBracingKind) == LateralBracing::Intermediate);
  txtBK2G.SetText(c.SteelBeamBracingSpacing);
}

// Enables the four spins first and then switches off those the layout does not use, so going back
// to a fuller layout frees them again. Position 0 blanks all four short-term cases, position 1 the
// two minus directions, and position 2 leaves everything as it is. The long-term case is
// untouched, as every layout needs it.
void FrmSDControlM::cmbLSI_Click() {
  for (forms::UpDown* spin : {&UpDown2, &UpDown3, &UpDown4, &UpDown5}) spin->SetEnabled(true);
  if (cmbLSI.ListIndex() == 0) {
    for (forms::TextBox* box : {&txtOTXP, &txtOTXM, &txtOTYP, &txtOTYM}) box->SetText("");
    for (forms::UpDown* spin : {&UpDown2, &UpDown3, &UpDown4, &UpDown5}) spin->SetEnabled(false);
  } else if (cmbLSI.ListIndex() == 1) {
    txtOTXM.SetText("");
    txtOTYM.SetText("");
    UpDown3.SetEnabled(false);
    UpDown5.SetEnabled(false);
  }
}

// Leaving the intermediate kind discards the typed spacing; choosing that kind again starts from
// an empty box.
void FrmSDControlM::cmbBK1G_Click() {
  if (BracingOfListIndex(cmbBK1G.ListIndex()) == LateralBracing::Intermediate) {
    txtBK2G.SetEnabled(true);
  } else {
    txtBK2G.SetEnabled(false);
    txtBK2G.SetText("");
  }
}

// An empty box reads as 0, which names no case, so the label goes blank. Full-width digits are
// narrowed first and find the same case as half-width ones.
void FrmSDControlM::CaseNameShow(const forms::TextBox& box, forms::Label& label) {
  label.SetCaption(CaseName(WholeOf(NumberEntryText(box))));
}

// Every entry holds what its value's rule takes (the rule the reader and the
// design run ask as well): whole numbers where the record holds whole
// numbers, case numbers that can name a row of the case table. A refusal
// names the entry to correct and what it may hold.
bool FrmSDControlM::InputAccepted() {
  // A factor the chosen method of Qd uses is asked as that method makes it.
  DesignControlRecord methods = DesignControl;
  // This copy serves to pick the rules and is never stored. It carries the choices now on screen,
  // so a factor is judged by the method just selected and not by the one still in the record.
  CodeFrom(cmbnGQd, kQd, methods.RcBeamShearMethod);
  CodeFrom(cmbnCQd, kQd, methods.RcColumnShearMethod);
  // The bolt and the web rate the chosen deductions use likewise.
  CodeFrom(cmbnSGBoltLoss, kLoss, methods.SteelBeamFlangeHoles);
  CodeFrom(cmbnSGWebLoss, kLoss, methods.SteelBeamWebHoles);
  CodeFrom(cmbnSCBoltLoss, kLoss, methods.SteelColumnFlangeHoles);
  CodeFrom(cmbnSCWebLoss, kLoss, methods.SteelColumnWebHoles);
  // And the spacing of the bracing chosen.
  if (cmbBK1G.ListIndex() >= 0) methods.SteelBeamBracingKind = BracingCode(BracingOfListIndex(cmbBK1G.ListIndex()));
  // The order of this list decides which entry is named when several are wrong, since judging
  // stops at the first.
  std::vector<NumberEntry> entries;
  // The second item of a pair is a record field name looked up at run time, so a misspelt one is
  // not caught when compiling. A new number box needs a pair here as well as its lines in
  // Form_Activate and cmdOK_Click.
  for (const auto& [box, field] : std::initializer_list<std::pair<forms::TextBox*, const char*>>{
           {&txtOTL, "LongTermCase"},
           {&txtOTXP, "CaseXPlus"},
           {&txtOTXM, "CaseXMinus"},
           {&txtOTYP, "CaseYPlus"},
           {&txtOTYM, "CaseYMinus"},
           {&txtOutMems, "MembersPerSymbol"},
           {&txtiOut, "ListingLinesPerPage"},
           {&txtrGQE, "RcBeamQeFactor"},
           {&txtrGMy, "RcBeamMyFactor"},
           {&txtrGdt, "RcBeamDt"},
           {&txtrGRHLimit, "RcBeamAngleLimit"},
           {&txtrCQE, "RcColumnQeFactor"},
           {&txtrCMy, "RcColumnMyFactor"},
           {&txtrCNE, "RcColumnNeFactor"},
           {&txtrCPw, "RcColumnPwMin"},
           {&txtrCdt, "RcColumnDt"},
           {&txtnGBolt, "SteelBeamBoltDiameter"},
           {&txtsGWebRR, "SteelBeamWebReduction"},
           {&txtsGRHLimit, "SteelBeamAngleLimit"},
           {&txtBK2G, "SteelBeamBracingSpacing"},
           {&txtnCBolt, "SteelColumnBoltDiameter"},
           {&txtsCWebRR, "SteelColumnWebReduction"},
           {&txtBK1C, "SteelColumnBucklingX"},
           {&txtBK2C, "SteelColumnBucklingY"}}) {
    // The rule brings its own display name, which keeps the wording of the refusal with the rule
    // and not with this dialog.
    const model::NumberRule value = DesignControlRuleIn(methods, field);
    entries.push_back({box, value.name, value});
  }
  return NumberEntriesAccepted(entries);
}

// The long-term case feeds every layout: it must name an analysis case of
// the model (any of 1..150 while the model has none). 0, what an empty or
// unreadable box would store, designs nothing.
bool FrmSDControlM::LongTermCaseAccepted() {
  const int32_t cases = model::ModelHeader.AnalysisCaseCount;
  // With 12 cases the limit is 12, with 200 it is 150, and with none it is 150 as well.
  const int32_t last = cases > 0 ? std::min(cases, kLastCaseRow) : kLastCaseRow;
  const std::string text = vb::Trim(vb::Narrow(txtOTL.Text()));
  // Text that is not a number counts as 0 and so fails the range test below, together with a real
  // 0.
  const int32_t n = vb::IsNumberText(text) ? WholeOf(text) : 0;
  if (n >= 1 && n <= last) return true;
  // The message gives the limit just worked out, so it shows the range that applies to the present
  // model.
  platform::MsgBox("長期荷重用解析ケース番号には解析ケース番号（1～" + std::to_string(last) + "）を入力して下さい。",
                   platform::vbExclamation);
  return false;
}

void FrmSDControlM::cmdOK_Click() {
  // The general rules come first, and the second check is skipped if they fail, so one click
  // brings one message. Nothing has been copied yet, so a refusal leaves the record unchanged and
  // the dialog open.
  if (!InputAccepted() || !LongTermCaseAccepted()) return;
  // Starting from the present record keeps the value of any field that no line below sets,
  // including a list whose text matches no entry.
  DesignControlRecord c = DesignControl;
  const int layout = NamePosition(cmbLSI.Text(), kLayouts);
  // An unmatched layout becomes 2, the long-term case with the two plus directions.
  c.DesignCaseLayout = layout >= 0 ? layout + 1 : 2;
  c.LongTermCase = WholeOf(NumberEntryText(txtOTL));
  // A box blanked by the layout rule reads as 0, so a case the layout does not use is stored as 0.
  c.CaseXPlus = WholeOf(NumberEntryText(txtOTXP));
  c.CaseXMinus = WholeOf(NumberEntryText(txtOTXM));
  c.CaseYPlus = WholeOf(NumberEntryText(txtOTYP));
  c.CaseYMinus = WholeOf(NumberEntryText(txtOTYM));
  // Unlike CodeFrom, this leaves no old value standing: any text but the first entry, even an
  // empty one, stores 1.
  c.DesignMethod = cmbCalc.Text() == "選定" ? 0 : 1;
  CodeFrom(cmbnPEndL, {"端部", "剛域端"}, c.LongTermEndPosition);
  CodeFrom(cmbnPEndH, {"端部", "剛域端", "フェイス"}, c.HorizontalEndPosition);
  c.MembersPerSymbol = WholeOf(NumberEntryText(txtOutMems));
  c.ListingLinesPerPage = WholeOf(NumberEntryText(txtiOut));
  CodeFrom(cmbnGQd, kQd, c.RcBeamShearMethod);
  // Stored as trimmed half-width text, not as a number, so an entry such as 1.50 keeps its last
  // zero.
  c.RcBeamQeFactor = NumberEntryText(txtrGQE);
  c.RcBeamMyFactor = NumberEntryText(txtrGMy);
  c.RcBeamDt = NumberEntryText(txtrGdt);
  c.RcBeamAngleLimit = NumberEntryText(txtrGRHLimit);
  CodeFrom(cmbnCQd, kQd, c.RcColumnShearMethod);
  c.RcColumnQeFactor = NumberEntryText(txtrCQE);
  c.RcColumnMyFactor = NumberEntryText(txtrCMy);
  c.RcColumnNeFactor = NumberEntryText(txtrCNE);
  c.RcColumnPwMin = NumberEntryText(txtrCPw);
  c.RcColumnDt = NumberEntryText(txtrCdt);
  CodeFrom(cmbnSGWebEffect, kWebEffect, c.SteelBeamWebBending);
  CodeFrom(cmbnSGBoltLoss, kLoss, c.SteelBeamFlangeHoles);
  CodeFrom(cmbnSGWebLoss, kLoss, c.SteelBeamWebHoles);
  c.SteelBeamBoltDiameter = NumberEntryText(txtnGBolt);
  c.SteelBeamWebReduction = NumberEntryText(txtsGWebRR);
  // With nothing selected the kind is taken as Full, since BracingOfListIndex expects a position
  // in the list.
  const LateralBracing bracing =
      cmbBK1G.ListIndex() >= 0 ? BracingOfListIndex(cmbBK1G.ListIndex()) : LateralBracing::Full;
  c.SteelBeamBracingKind = BracingCode(bracing);
  // The spacing is kept for the intermediate kind alone, so a leftover number cannot stay in the
  // record beside a kind that has no use for it.
  c.SteelBeamBracingSpacing = bracing == LateralBracing::Intermediate ? NumberEntryText(txtBK2G) : "";
  c.SteelBeamAngleLimit = NumberEntryText(txtsGRHLimit);
  CodeFrom(cmbnSCWebEffect, kWebEffect, c.SteelColumnWebBending);
  CodeFrom(cmbnSCBoltLoss, kLoss, c.SteelColumnFlangeHoles);
  CodeFrom(cmbnSCWebLoss, kLoss, c.SteelColumnWebHoles);
  c.SteelColumnBoltDiameter = NumberEntryText(txtnCBolt);
  c.SteelColumnWebReduction = NumberEntryText(txtsCWebRR);
  c.SteelColumnBucklingX = NumberEntryText(txtBK1C);
  c.SteelColumnBucklingY = NumberEntryText(txtBK2C);
  // The finished copy is handed over in one call, after all fields are set, so the record is not
  // seen half updated.
  DesignControlStore(c);
  Hide();
  forms::UnloadForm(*this);
}

// The edits exist only in the controls, so unloading the form is enough to drop them; the record
// was not touched.
void FrmSDControlM::cmdCansel_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::design
