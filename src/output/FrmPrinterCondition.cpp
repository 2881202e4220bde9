/*
 * Lays out a printed sheet as a table of zones and draws the current view into one zone at a time.
 * LPIni is the centre: it turns the boxes into zone sizes, the print origin and the largest
 * fitting scale, and redraws the preview; nearly every change of a box leads back to it.
 * OutZonePrint draws a zone and marks it in ZoneUsed, and OutZoneCls ends the sheet and clears the
 * marks. Before printing, the counts and margins are checked, then OutZonePrintCondition stores
 * the boxes. BatchPrint repeats this for a set of labels or diagrams.
 */
#include "output/FrmPrinterCondition.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "model/PrintSettings.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "output/ListPrintSettings.h"
#include "output/ListPrinting.h"
#include "output/PrintDialog.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/Error.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickDialogs.h"

namespace zelk::output {

namespace {

forms::FormSlot<FrmPrinterCondition> slot;

// Bounds the spins, the zone loops and the indexes into the zone tables, which count from 1.
// Raising it needs tables with at least one more row and column than the new value.
constexpr int kMaxZones = 10;
constexpr int kPointerHourglass = 11;
constexpr int kPointerDefault = 0;

void PointerSet(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

// A count or position box as a whole number (the leading number, rounded).
int BoxNumber(const forms::TextBox& box) {
  // Val takes the leading number, so "12 mm" gives 12 and a blank box 0; halves go to the even
  // neighbour, 2.5 to 2 and 3.5 to 4. The clamp keeps the cast to int within range for very large
  // input.
  const double v = vb::RoundHalfEven(vb::Val(box.Text()));
  return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

// A zone position: below 1 (printed off the sheet) counts as 1; beyond the
// zone tables as the last zone.
int ZonePosition(const forms::TextBox& box) { return std::clamp(BoxNumber(box), 1, kMaxZones); }

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The main window's pieces (nothing without a window).
void StatusSet(const std::string& s) {
  if (PrintWindowLinks.StatusTextSet) PrintWindowLinks.StatusTextSet(s);
}
void BoxSet(int k, int v) {
  if (PrintWindowLinks.DiagramBoxSet) PrintWindowLinks.DiagramBoxSet(k, v);
}

// The index runs from 0 in the order of kForceItems, so 3 (軸力) is DiagramKindA. view::DiagramFlags
// counts from 1 for the same kinds, hence the k + 1 and last - 1 elsewhere. The index is not
// checked here.
int16_t& KindFlag(int k) {
  auto& items = view::DisplayItems;
  int16_t* kinds[6] = {&items.DiagramKindM, &items.DiagramKindT, &items.DiagramKindS,
                       &items.DiagramKindA, &items.DiagramKindD, &items.DiagramKindR};
  return *kinds[k];
}

// Also clears the node temperatures, which have no entry in kModelItems, so no label from an
// earlier display is left beside the one chosen next.
void ModelLabelsClear() {
  auto& d = view::DisplayItems;
  d.ShowNodeNumbers = d.ShowMemberNumbers = d.ShowSectionSymbols = d.ShowRigidZoneNumbers = 0;
  d.ShowSectionComments = d.ShowNodeLoads = d.ShowCmqLoads = d.ShowMemberLoads = 0;
  d.ShowNodeTemperatures = 0;
}

struct ModelItemEntry {
  const char* caption;
  const char* status;
  view::ViewItemCode viewItem;
  // Points at the display switch to turn on; null for the plain model, which shows no labels at
  // all.
  int16_t view::DisplayItemsRecord::*flag;
};
const ModelItemEntry kModelItems[9] = {
    {"節点番号", "節点番号", view::ItemNodeNumbers, &view::DisplayItemsRecord::ShowNodeNumbers},
    {"部材番号", "部材番号", view::ItemMemberNumbers, &view::DisplayItemsRecord::ShowMemberNumbers},
    {"断面記号", "断面記号", view::ItemSectionSymbols, &view::DisplayItemsRecord::ShowSectionSymbols},
    {"剛域番号", "剛域番号", view::ItemRigidZones, &view::DisplayItemsRecord::ShowRigidZoneNumbers},
    {"断面コメント", "断面ｺﾒﾝﾄ", view::ItemMaterials, &view::DisplayItemsRecord::ShowSectionComments},
    {"節点荷重", "節点荷重", view::ItemNodeLoads, &view::DisplayItemsRecord::ShowNodeLoads},
    {"ＣＭＱ荷重", "CMQ", view::ItemCmqTypes, &view::DisplayItemsRecord::ShowCmqLoads},
    {"部材荷重", "部材荷重", view::ItemMemberLoads, &view::DisplayItemsRecord::ShowMemberLoads},
    {"モデル図のみ", "モデル", view::ItemModel, nullptr},
};

struct ForceItemEntry {
  const char* caption;
  const char* status;
};
const ForceItemEntry kForceItems[6] = {
    {"曲げモーメント", "曲げﾓｰﾒﾝﾄ"}, {"ねじりモーメント", "ねじりﾓｰﾒﾝﾄ"}, {"せん断力", "せん断力"},
    {"軸力", "軸力"},                 {"変位", "変位"},                 {"反力", "反力"},
};

// The label sets of the model printed one after another.
using enum view::ViewItemCode;
// Each code takes one zone of its own. The first set has four, so it fills a sheet of two by two
// zones exactly.
const std::vector<view::ViewItemCode> kModelSets[4] = {{ItemNodeNumbers, ItemMemberNumbers, ItemSectionSymbols, ItemCmqTypes},
                                        {ItemNodeNumbers, ItemMemberNumbers, ItemSectionSymbols},
                                        {ItemNodeNumbers, ItemMemberNumbers},
                                        {ItemSectionSymbols, ItemCmqTypes}};
// These are DiagramFlags indexes counted from 1: {1, 3, 5} prints 曲げ, せん断 and 変位. The order must
// match the captions of mnuMatometeForceItem.
const std::vector<int> kForceSets[5] = {{1, 3, 4, 5}, {1, 3, 5}, {1, 4, 5}, {1, 3}, {4, 5}};

}  // namespace

// Real centimetres in one model unit: a CoordToMm of 1000 gives 100. A factor that is not positive
// also gives 100, so the scales never divide by or multiply with zero because of it.
double PaperCentimetresPerUnit() { return model::CoordToMm > 0 ? model::CoordToMm / 10.0 : 100.0; }

FrmPrinterCondition& frmPrinterCondition() { return slot(); }
bool frmPrinterConditionLoaded() { return slot.IsLoaded(); }

FrmPrinterCondition::FrmPrinterCondition() : Form("frmPrinterCondition") {
  SetCaption("プリンタ出力条件設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(9600, 6600);

  Frame1.SetCaption("用紙サイズ");
  Frame1.Move(120, 60, 2280, 600);
  lblPaper.Move(120, 270, 2040, 255);
  Frame11.SetCaption("印刷文字倍率");
  Frame11.Move(2520, 60, 2280, 600);
  txtMojiBairitu.Move(120, 240, 1200, 300);
  txtMojiBairitu.SetText("1.000");

  Frame2.SetCaption("用紙全体の余白 (mm)");
  Frame2.Move(120, 720, 4680, 1020);
  // One row holds a label, its box and its spin, placed side by side: 横方向表示位置 has its label at
  // 120, its box at 1560 and its spin at 2040.
  struct Spin {
    forms::Label* label;
    const char* caption;
    forms::TextBox* box;
    const char* text;
    forms::UpDown* spin;
    float left, top, labelWidth, boxWidth;
    int max;
  };
  const Spin spins[] = {
      {&Label1, "左", &txtX0LP, "15", &UpDown5, 120, 270, 360, 600, 200},
      {&Label2, "上", &txtY0LP, "10", &UpDown6, 2400, 270, 360, 600, 200},
      {&Label16, "右", &txtXRLP, "10", &UpDown9, 120, 630, 360, 600, 200},
      {&Label3, "下", &txtYDLP, "0", &UpDown10, 2400, 630, 360, 600, 200},
      {&Label7, "横方向表示位置", &txtXOutZone, "1", &UpDownH, 120, 270, 1440, 480, kMaxZones},
      {&Label8, "／　横方向分割数", &txtXDivPaper, "1", &UpDownHB, 2340, 270, 1440, 480, kMaxZones},
      {&Label9, "縦方向表示位置", &txtYOutZone, "1", &UpDownV, 120, 660, 1440, 480, kMaxZones},
      {&Label10, "／　縦方向分割数", &txtYDivPaper, "1", &UpDownVB, 2340, 660, 1440, 480, kMaxZones},
      {&Label12, "分割された中での左余白(mm)", &txtXDivLP, "15", &UpDown7, 120, 1050, 2880, 600, 200},
      {&Label13, "分割された中での下余白(mm)", &txtYDivLP, "20", &UpDown8, 120, 1440, 2880, 600, 200},
  };
  for (const Spin& s : spins) {
    s.label->SetCaption(s.caption);
    s.label->Move(s.left, s.top + 30, s.labelWidth, 255);
    s.box->Move(s.left + s.labelWidth, s.top, s.boxWidth, 300);
    s.box->SetText(s.text);
    s.spin->Move(s.left + s.labelWidth + s.boxWidth, s.top, 240, 300);
    // The spins go down to 0, for counts too. A count of 0 can therefore be entered, and LPIni and
    // ZoneCountsUsable have to deal with it.
    s.spin->SetMin(0);
    s.spin->SetMax(s.max);
    s.spin->SetBuddy(s.box);
    model::TextBoxSelectAllOnFocus(*s.box);
  }
  Frame3.SetCaption("用紙分割表示位置指定");
  Frame3.Move(120, 1800, 4680, 4680);
  chkmin.SetCaption("XYZの最小値を考慮して出力する");
  chkmin.Move(120, 1830, 4320, 255);
  pctPaper.Move(120, 2220, 2340, 2340);
  // LPIni draws the zones through this target, so the picture box has to ask for one.
  pctPaper.SetWantsDrawTarget(true);
  pctPaper.SetBackColor(draw::RGB(255, 255, 255));

  Frame4.SetCaption("描画スケール");
  Frame4.Move(4920, 60, 4560, 900);
  Label6.SetCaption("描画スケール １：");
  Label6.Move(120, 270, 1800, 255);
  txtXYScale.Move(1920, 240, 1080, 300);
  txtXYScale.SetText("0");
  Label5.SetCaption("最大スケール １：");
  Label5.Move(120, 590, 1800, 255);
  lblmaxScale.SetCaption("0");
  lblmaxScale.Move(1920, 590, 1080, 255);
  model::TextBoxSelectAllOnFocus(txtXYScale);

  Frame5.SetCaption("出力コメント");
  Frame5.Move(4920, 1020, 4560, 1020);
  txtLPComment.Move(120, 270, 4320, 300);
  model::TextBoxSelectAllOnFocus(txtLPComment);
  chkLoadCaseComment.SetCaption("荷重定義コメントまたは解析ケース名を出力する");
  chkLoadCaseComment.Move(120, 660, 4320, 255);

  // The first caption gets index 0 and the second index 1, the values the settings store. For 強制排紙
  // that makes しない 0 and する 1; swapping captions would turn the stored meaning round.
  const auto options = [this](forms::ControlArray<forms::OptionButton>& array, const char* name,
                              forms::Frame& frame, const char* caption, float left, float top,
                              const char* first, const char* second) {
    frame.SetCaption(caption);
    frame.Move(left, top, 2220, 900);
    forms::OptionButton& a = array.Add(*this, name, 0, &frame);
    a.SetCaption(first);
    a.Move(120, 270, 1920, 255);
    forms::OptionButton& b = array.Add(*this, name, 1, &frame);
    b.SetCaption(second);
    b.Move(120, 570, 1920, 255);
  };
  options(optCommentOut, "optCommentOut", Frame6, "コメント", 4920, 2100, "表示する", "表示しない");
  options(optPaperOut, "optPaperOut", Frame7, "強制排紙", 7260, 2100, "しない", "する");
  options(optColor, "optColor", Frame8, "出力色", 4920, 3060, "白黒", "カラー");
  Frame9.SetCaption("線幅：モデル");
  Frame9.Move(7260, 3060, 2220, 900);
  cmbLineModel.Move(120, 300, 1980, 300);
  Frame10.SetCaption("線幅：応力");
  Frame10.Move(4920, 4020, 2220, 720);
  cmbLineForce.Move(120, 270, 1980, 300);

  Command1.SetCaption("バッファ出力");
  Command1.Move(4920, 4920, 2220, 480);
  Command3.SetCaption("プリンタ出力");
  Command3.Move(7260, 4920, 2220, 480);
  Command4.SetCaption("プリンタ設定");
  Command4.Move(4920, 5520, 2220, 480);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(7260, 5520, 2220, 480);
  CloseBoxButton = &Command2;

  // Captions come from the same tables the click handlers index, so a menu position always matches
  // its entry.
  for (int i = 0; i < 9; ++i) mnuModelItem.Add(*this, "mnuModelItem", i, &mnuModel).SetCaption(kModelItems[i].caption);
  for (int i = 0; i < 6; ++i) mnuForceItem.Add(*this, "mnuForceItem", i, &mnuForce).SetCaption(kForceItems[i].caption);
  mnuMatometeItem.Add(*this, "mnuMatometeItem", 0, &mnuMatomete).SetCaption("モデル図");
  // The separator uses up index 1, so the diagram branch is item 2; the submenus below and
  // Form_Activate refer to it by that number.
  mnuMatometeItem.Add(*this, "mnuMatometeItem", 1, &mnuMatomete).SetCaption("-");
  mnuMatometeItem.Add(*this, "mnuMatometeItem", 2, &mnuMatomete).SetCaption("応力図");
  const char* modelSets[4] = {"節点・部材・断面記号・ＣＭＱ", "節点・部材・断面記号", "節点・部材", "断面・ＣＭＱ"};
  for (int i = 0; i < 4; ++i)
    mnuMatometeModelItem.Add(*this, "mnuMatometeModelItem", i, &mnuMatometeItem[0]).SetCaption(modelSets[i]);
  const char* forceSets[5] = {"曲げ・せん断・軸力・変位", "曲げ・せん断・変位", "曲げ・軸力・変位", "曲げ・せん断",
                              "軸力・変位"};
  for (int i = 0; i < 5; ++i)
    mnuMatometeForceItem.Add(*this, "mnuMatometeForceItem", i, &mnuMatometeItem[2]).SetCaption(forceSets[i]);

  // Handlers are attached only now, after the boxes have got their starting texts, so those texts
  // do not start LPIni on a half-built form.
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  chkmin.Click = [this] { chkmin_Click(); };
  // Written to the settings at once, like the colour choice below. Most other fields wait for
  // OutZonePrintCondition, so these two keep a change even when the dialog is cancelled.
  chkLoadCaseComment.Click = [this] {
    PrintSettings.PrintLoadCaseComment = static_cast<int16_t>(chkLoadCaseComment.Value());
  };
  optColor.ForEach([](int index, forms::OptionButton& b) {
    b.Click = [index] { PrintSettings.PrintInColour = static_cast<int16_t>(index); };
  });
  // A double click carries no position, so the last press is remembered for pctPaper_DblClick.
  pctPaper.MouseDown = [this](int, int, float x, float y) {
    PaperPointX = x;
    PaperPointY = y;
  };
  pctPaper.DblClick = [this] { pctPaper_DblClick(); };
  for (forms::TextBox* box : {&txtX0LP, &txtXRLP, &txtY0LP, &txtYDLP, &txtXDivLP, &txtYDivLP})
    box->Change = [this] { LPIni(); };
  txtXDivPaper.Change = [this] { CountChanged(txtXDivPaper, UpDownHB, txtXOutZone); };
  txtYDivPaper.Change = [this] { CountChanged(txtYDivPaper, UpDownVB, txtYOutZone); };
  txtXOutZone.Change = [this] { PositionChanged(txtXOutZone, UpDownH, txtXDivPaper); };
  txtYOutZone.Change = [this] { PositionChanged(txtYOutZone, UpDownV, txtYDivPaper); };
  forms::OnClick(mnuModelItem, [this](int i) { mnuModelItem_Click(i); });
  forms::OnClick(mnuForceItem, [this](int i) { mnuForceItem_Click(i); });
  forms::OnClick(mnuMatometeModelItem, [this](int i) { mnuMatometeModelItem_Click(i); });
  forms::OnClick(mnuMatometeForceItem, [this](int i) { mnuMatometeForceItem_Click(i); });
}

// ---- Layout boxes -------------------------------------------------------------------

void FrmPrinterCondition::CountChanged(forms::TextBox& count, forms::UpDown& countSpin,
                                       forms::TextBox& position) {
  // Brings the count into the spin's range and then pulls the position down to it. With a maximum
  // of 10, typing 12 gives 10; with position 3, lowering the count to 2 makes the position 2 as
  // well. The layout is worked out after both boxes agree.
  const int n = BoxNumber(count);
  if (n > countSpin.Max()) {
    count.SetText(std::to_string(countSpin.Max()));
  } else if (n < countSpin.Min()) {
    count.SetText(std::to_string(countSpin.Min()));
  }
  if (BoxNumber(count) < BoxNumber(position)) position.SetText(count.Text());
  LPIni();
}

void FrmPrinterCondition::PositionChanged(forms::TextBox& position, forms::UpDown& positionSpin,
                                          forms::TextBox& count) {
  const int p = BoxNumber(position);
  // The position may not pass the count: 4 with three zones becomes 3. This is why code that fills
  // both boxes has to mind the order in which it does so.
  if (BoxNumber(count) >= p) {
    if (p > positionSpin.Max()) {
      position.SetText(std::to_string(positionSpin.Max()));
    } else if (p < positionSpin.Min()) {
      position.SetText(std::to_string(positionSpin.Min()));
    }
  } else {
    position.SetText(count.Text());
  }
  LPIni();
}

// ---- Layout -----------------------------------------------------------------------------

void FrmPrinterCondition::LPIni() {
  // The boxes are in millimetres and the paper in centimetres, hence the divisions by 10.
  // Positions are forced into 1 to 10, but the counts are taken as typed and tested below.
  const auto& ps = PrintSettings;
  view::PrintPaperWidth = ps.PrinterPaperWidth;
  view::PrintPaperHeight = ps.PrinterPaperHeight;
  const double mL = vb::Val(txtX0LP.Text()) / 10, mR = vb::Val(txtXRLP.Text()) / 10;
  const double mT = vb::Val(txtY0LP.Text()) / 10, mB = vb::Val(txtYDLP.Text()) / 10;
  const int nx = BoxNumber(txtXDivPaper), ny = BoxNumber(txtYDivPaper);
  const int i0 = ZonePosition(txtXOutZone), j0 = ZonePosition(txtYOutZone);
  const double zL = vb::Val(txtXDivLP.Text()) / 10, zB = vb::Val(txtYDivLP.Text()) / 10;
  const double paperW = view::PrintPaperWidth, paperH = view::PrintPaperHeight;
  const bool divided = nx >= 1 && ny >= 1 && nx <= kMaxZones && ny <= kMaxZones;
  // Zones share what the sheet margins leave. On paper 20 cm wide with margins of 15 and 10 mm,
  // two zones across are (20 - 1.5 - 1) / 2 = 8.75 cm each.
  const double W = divided ? (paperW - mL - mR) / nx : 0;
  const double H = divided ? (paperH - mT - mB) / ny : 0;

  view::PrintScaleLeft = 0;
  view::PrintScaleTop = 0;
  view::PrintZoneRightX = 0;
  double nmax = 0;
  if (divided) {
    // The origin lies inside the zone's own margin, while the right edge is that of the zone
    // itself. For the second 8.75 cm zone with a 15 mm zone margin the origin is 8.75 + 1.5 + 1.5
    // = 11.75 and the edge 19.
    view::PrintZoneOriginX = (i0 - 1) * W + mL + zL;
    // Rows are measured from the bottom margin, so row 1 is the lowest on the sheet.
    view::PrintZoneOriginY = (j0 - 1) * H + mB + zB;
    view::PrintZoneRightX = i0 * W + mL;
    const bool results = view::ViewMode == view::ViewModeResults || view::ViewMode == view::ViewModePrintResults;
    // Space kept free on the far sides, in centimetres. MarginsRefusal uses the same values in
    // millimetres; change both together or a layout could pass the check and still fit no scale.
    const double reserve = (view::RenderMode == 1 || results) ? 1.0 : 0.3;
    const double roomX = W - zL - reserve, roomY = H - zB - reserve;
    // A zone with no room left inside its margins fits no scale.
    if (roomX > 0 && roomY > 0) {
      const double k = PaperCentimetresPerUnit();
      // The real size in centimetres divided by the room gives the scale's denominator. Twelve
      // units of 100 cm in 6.95 cm give 172.66, cut to 172. The larger of the two directions wins,
      // since both have to fit.
      const double nX = (view::PrintExtentMaxX - view::PrintOriginX) * k / roomX;
      const double nY = (view::PrintExtentMaxY - view::PrintOriginY) * k / roomY;
      nmax = std::trunc(std::max(nX, nY));
      // An extent that gives no usable number, a negative one or one above 1e9 is shown as 0, the
      // same as a zone without room.
      if (!std::isfinite(nmax) || nmax < 0 || nmax > 1e9) nmax = 0;
    }
  }
  // Holds the denominator here, but paper centimetres per model unit while OutZonePrint draws.
  // Code that reads it must know which of the two is current.
  view::PrintScaleFactor = nmax;
  lblmaxScale.SetCaption(vb::CStr(nmax));

  draw::DrawTarget* preview = pctPaper.DrawTarget();
  const double s = std::max(paperW, paperH);
  if (preview && s > 0) {
    // A rim of one fortieth of the longer side surrounds the sheet. Top and bottom are given as s
    // + d and -d, so y grows upwards and row 1 appears at the bottom. With a paper size of 0 there
    // is nothing to scale to, and the preview is only erased.
    const double d = s / 40;
    preview->Scale(-d, s + d, s + d, -d);
    preview->Cls();
    preview->SetFillStyle(draw::FillTransparent);
    preview->LineB(0, 0, paperW, paperH, preview->ForeColor());
  } else if (preview) {
    preview->Cls();
  }
  // With a count of 0 or above the limit the bare sheet is shown; the zone sizes are 0 then, and
  // the zone centres are left alone.
  if (!divided) {
    pctPaper.Refresh();
    return;
  }
  // A third of the shorter zone side, used by pctPaper_DblClick as the radius within which a click
  // hits a zone.
  view::PaperPreviewScale = std::min(W, H) / 3;
  for (int i = 1; i <= nx; ++i) {
    for (int j = 1; j <= ny; ++j) {
      const double x = (i - 1) * W + mL, y = (j - 1) * H + mB;
      if (preview && s > 0) {
        preview->LineB(x, y, x + W, y + H, preview->ForeColor());
        // Red marks the zone to be printed next and blue one that is already printed. A chosen
        // zone that has been used stays blue, which shows that it will be refused.
        if (i == i0 && j == j0 && ZoneUsed[At(i)][At(j)] == 0) {
          preview->LineBF(x + zL, y + zB, x + W, y + H, draw::QBColor(12));
        } else if (ZoneUsed[At(i)][At(j)] == 1) {
          preview->LineBF(x + zL, y + zB, x + W, y + H, draw::QBColor(9));
        }
      }
      // The centres are kept even without a preview target, because the double click is matched
      // against them.
      ZoneX[At(i)] = x + W / 2;
      ZoneY[At(j)] = y + H / 2;
    }
  }
  pctPaper.Refresh();
}

PrintMarginRefusal FrmPrinterCondition::MarginsRefusal(bool results) {
  // Checks the boxes in millimetres and returns the first refusal, or an empty one. The caller
  // says whether result diagrams are to be printed, since the batch menus ask before they switch
  // the view mode. Counts below 1 are taken as 1, so the divisions and products stay meaningful.
  const auto& ps = PrintSettings;
  const double width = ps.PrinterPaperWidth * 10.0, height = ps.PrinterPaperHeight * 10.0;
  const int nx = std::max(1, BoxNumber(txtXDivPaper)), ny = std::max(1, BoxNumber(txtYDivPaper));
  const std::string tL = txtX0LP.Text(), tR = txtXRLP.Text(), tT = txtY0LP.Text(), tB = txtYDLP.Text();
  const std::string tzL = txtXDivLP.Text(), tzB = txtYDivLP.Text();
  const double mL = MarginOfText(tL), mR = MarginOfText(tR);
  const double mT = MarginOfText(tT), mB = MarginOfText(tB);
  const double zL = MarginOfText(tzL), zB = MarginOfText(tzB);
  // A box that holds no number, or one below 0, is refused whatever the
  // paper: it would print with the margin the box held before.
  if (PrintMarginRefusal r = MarginValuesRefusal({{'l', "用紙全体の左余白", mL, mL, &tL},
                                                  {'r', "用紙全体の右余白", mR, mR, &tR},
                                                  {'t', "用紙全体の上余白", mT, mT, &tT},
                                                  {'b', "用紙全体の下余白", mB, mB, &tB},
                                                  {'L', "分割された中での左余白", zL, zL, &tzL},
                                                  {'B', "分割された中での下余白", zB, zB, &tzB}});
      r.Refused())
    return r;
  // While the paper size is unknown there is nothing to weigh the margins against, so only the
  // checks on the values themselves apply.
  if (!(width > 0 && height > 0)) return {};
  // Inside its margins a zone keeps the reserve its fitting keeps (LPIni)
  // and must hold at least one label across and down, in the printer's font.
  draw::DrawTarget& paper = platform::CurrentPrinter().Target();
  // The text sizes below come back in the scale mode in force, and OutZonePrint may have left its
  // own scale on this target. Centimetres are set first and then turned into millimetres.
  paper.SetScaleMode(draw::ScaleCentimetres);
  const double label = paper.TextWidth(ListWidestCell) * 10.0, line = paper.TextHeight(ListWidestCell) * 10.0;
  const double reserve = (view::RenderMode == 1 || results) ? 10.0 : 3.0;
  // The paper is the printable area and the printer's own margin round it.
  const double edges = 2 * ListMarginMinimum;
  // One direction of the sheet with `n` zones and the zone margin `z`.
  const auto refusal = [&](bool across, int n, double z) {
    // Every zone repeats its own margin, so that box weighs n * z. Two zones with a reserve of 3,
    // a label of 20 and a zone margin of 15 need 46 + 30 mm, and the sheet margins of 15 and 10
    // bring the total to 101.
    if (across)
      return MarginExtentRefusal({width, width + edges, n * (reserve + label), "幅", "図"},
                                 {{'l', "用紙全体の左余白", mL, mL, &tL},
                                  {'r', "用紙全体の右余白", mR, mR, &tR},
                                  {'L', "分割された中での左余白", z, n * z, &tzL}});
    return MarginExtentRefusal({height, height + edges, n * (reserve + line), "高さ", "図"},
                               {{'t', "用紙全体の上余白", mT, mT, &tT},
                                {'b', "用紙全体の下余白", mB, mB, &tB},
                                {'B', "分割された中での下余白", z, n * z, &tzB}});
  };
  // The zones are too many where one zone fits with every margin as typed
  // but these many do not even without a zone margin: the count is named.
  const auto weighed = [&](bool across, int n, double z, char countBox, const char* countName) {
    PrintMarginRefusal r = refusal(across, n, z);
    if (!r.Refused() || n <= 1 || !(z >= 0) || refusal(across, 1, z).Refused() || !refusal(across, n, 0).Refused())
      return r;
    // The letter now names the count box in place of a margin, so that MarginsUsable leads the
    // user to the number that has to change.
    r.box = countBox;
    r.message = std::string(countName) + " " + std::to_string(n) + " では、" + (across ? "幅 " : "高さ ") +
                vb::CStr(PaperSideMillimetres((across ? width : height) + edges)) +
                " mm の用紙に図が入りません。分割数を小さくして下さい。";
    return r;
  };
  // Width is judged before height; when both fail, only the width is reported and the height comes
  // up at the next try.
  const PrintMarginRefusal across = weighed(true, nx, zL, 'X', "横方向分割数");
  if (across.Refused()) return across;
  return weighed(false, ny, zB, 'Y', "縦方向分割数");
}

bool FrmPrinterCondition::MarginsUsable(bool results) {
  // Turns the refusal's letter into a box. The two arrays run in parallel, so a new letter in
  // MarginsRefusal needs an entry at the same place in both; an unknown letter ends at the left
  // margin box.
  const PrintMarginRefusal refusal = MarginsRefusal(results);
  if (!refusal.Refused()) return true;
  forms::TextBox* const boxes[] = {&txtX0LP, &txtXRLP, &txtY0LP, &txtYDLP, &txtXDivLP, &txtYDivLP, &txtXDivPaper, &txtYDivPaper};
  const char sides[] = {'l', 'r', 't', 'b', 'L', 'B', 'X', 'Y'};
  forms::TextBox* box = boxes[0];
  for (std::size_t k = 0; k < std::size(sides); ++k)
    if (sides[k] == refusal.box) box = boxes[k];
  forms::EntryRefuse(*box, refusal.message);
  return false;
}

void FrmPrinterCondition::MarginsRestore() {
  // Puts back the six margins from the settings but not the zone counts.
  const auto& ps = PrintSettings;
  txtX0LP.SetText(std::to_string(ps.PrintMarginLeft));
  txtXRLP.SetText(std::to_string(ps.PrintMarginRight));
  txtY0LP.SetText(std::to_string(ps.PrintMarginTop));
  txtYDLP.SetText(std::to_string(ps.PrintMarginBottom));
  txtXDivLP.SetText(std::to_string(ps.PrintZoneMarginLeft));
  txtYDivLP.SetText(std::to_string(ps.PrintZoneMarginBottom));
}

bool FrmPrinterCondition::ZoneCountsUsable() const {
  // Only the lower end is tested, as CountChanged already holds the boxes to the spin's maximum. A
  // blank box reads as 0 and is refused here. BatchPrint depends on this check.
  const int nx = BoxNumber(txtXDivPaper), ny = BoxNumber(txtYDivPaper);
  if (nx >= 1 && ny >= 1) return true;
  platform::MsgBox(ZoneCountMessage);
  return false;
}

void FrmPrinterCondition::OutZonePrintCondition() {
  auto& ps = PrintSettings;
  // Index 0 of each pair stands for 0, so looking at that one button is enough.
  ps.PrintEjectEachZone = optPaperOut[0].Value() ? 0 : 1;
  ps.PrintCommentHidden = optCommentOut[0].Value() ? 0 : 1;
  ps.PrintInColour = optColor[0].Value() ? 0 : 1;
  ps.PrintLineWidthModel = cmbLineModel.Text();
  ps.PrintLineWidthDiagram = cmbLineForce.Text();
  // A box whose text is not one number that fits keeps its field.
  const auto whole = [](const forms::TextBox& box, int16_t& field) {
    // Stricter than BoxNumber: the conversion throws on text such as "12 mm", which LPIni would
    // read as 12. The field then keeps its former value and the remaining boxes are still stored.
    try {
      field = vb::CIntText(box.Text());
    } catch (const platform::PlatformError&) {
    }
  };
  whole(txtX0LP, ps.PrintMarginLeft);
  whole(txtXRLP, ps.PrintMarginRight);
  whole(txtY0LP, ps.PrintMarginTop);
  whole(txtYDLP, ps.PrintMarginBottom);
  whole(txtXOutZone, ps.PrintZoneX);
  whole(txtXDivPaper, ps.PrintZonesAcross);
  whole(txtYOutZone, ps.PrintZoneY);
  whole(txtYDivPaper, ps.PrintZonesDown);
  whole(txtXDivLP, ps.PrintZoneMarginLeft);
  whole(txtYDivLP, ps.PrintZoneMarginBottom);
  ps.PrintConsiderMinimum = static_cast<int16_t>(chkmin.Value());
  // Text that is no number becomes 0, which OutZonePrint takes as a request for the largest scale
  // that fits.
  ps.PrintScaleValue = static_cast<float>(vb::Val(txtXYScale.Text()));
  ps.PrintMaxScale = static_cast<float>(vb::Val(lblmaxScale.Caption()));
  ps.PrintComment = vb::Trim(txtLPComment.Text());
  // A character scale of 0, or a box without a number, leaves the last one in place.
  if (vb::Val(txtMojiBairitu.Text()) != 0) {
    try {
      ps.PrintCharScale = vb::CSngText(txtMojiBairitu.Text());
    } catch (const platform::PlatformError&) {
    }
  }
}

void FrmPrinterCondition::OutZonePrint() {
  const int i0 = ZonePosition(txtXOutZone), j0 = ZonePosition(txtYOutZone);
  // A zone is printed once per sheet; a second drawing would land on top of the first. The mark
  // goes away when OutZoneCls ends the sheet.
  if (ZoneUsed[At(i0)][At(j0)] == 1) {
    platform::MsgBox(ZoneUsedMessage, platform::vbOKOnly);
    return;
  }
  PointerSet(kPointerHourglass);
  platform::PrinterDevice& printer = platform::CurrentPrinter();
  draw::DrawTarget& paper = printer.Target();
  // One unit of the printer's scale is one centimetre of paper, the unit LPIni used for the origin
  // and the zone edges.
  paper.Scale(view::PrintScaleLeft, view::PrintScaleTop, view::PrintPaperWidth + view::PrintScaleLeft,
              view::PrintPaperHeight + view::PrintScaleTop);
  double n = vb::Val(txtXYScale.Text());
  // A scale that is no positive number is the largest that fits, one step smaller.
  if (!(n > 0) || !std::isfinite(n)) n = vb::Val(lblmaxScale.Caption()) + 1;
  // The offset puts the view code into its printing form of the current mode. It is taken off
  // again further down, so no return may come between the two.
  view::ViewMode += view::ViewModePrinterOffset;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  // Paper centimetres for one model unit: at 1:200 with units of 100 cm this is 0.5, so twelve
  // units print 6 cm long.
  view::PrintScaleFactor = PaperCentimetresPerUnit() / n;
  // The view draws to the printer only while this pointer is set. The former target comes back
  // straight after the redraw, so that later redraws go where they went before.
  draw::DrawTarget* const kept = view::Printer;
  view::Printer = &paper;
  view::ViewRedraw();
  view::Printer = kept;
  PointerSet(kPointerDefault);
  platform::DoEvents();
  ZoneUsed[At(i0)][At(j0)] = 1;
  const int nx = std::clamp(BoxNumber(txtXDivPaper), 0, kMaxZones);
  const int ny = std::clamp(BoxNumber(txtYDivPaper), 0, kMaxZones);
  // Counts marks within the present division only. The sheet ends by itself when all its zones are
  // filled, or after each zone when 強制排紙 is する; otherwise LPIni shows the new mark.
  int used = 0;
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) used += ZoneUsed[At(i)][At(j)] == 1 ? 1 : 0;
  if (optPaperOut[1].Value() || used == nx * ny) {
    OutZoneCls();
  } else {
    LPIni();
  }
  view::ViewMode -= view::ViewModePrinterOffset;
  // The screen is redrawn only after the view mode is back to its normal value; before that it
  // would be drawn in printing form.
  if (view::ProgramModeNow() != view::ModeMain) {
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewRedraw();
  }
}

void FrmPrinterCondition::OutZoneCls() {
  platform::CurrentPrinter().EndDoc();
  // Clears the whole table and not just the current division, since the counts may have been
  // lowered after a zone was marked. LPIni then draws the empty sheet.
  for (int i = 1; i <= kMaxZones; ++i)
    for (int j = 1; j <= kMaxZones; ++j) ZoneUsed[At(i)][At(j)] = 0;
  LPIni();
}

void FrmPrinterCondition::MyPaperSet() {
  platform::PrinterDevice& printer = platform::CurrentPrinter();
  // Until a printer setting has been made, the record is filled from the printer itself. A
  // property that returns nothing leaves its field as it was.
  if (PrinterDeviceModeSet == 0) {
    if (auto o = printer.Property(platform::PrinterProperty::Orientation))
      PrinterDeviceMode.dmOrientation = static_cast<int16_t>(*o);
    if (auto p = printer.Property(platform::PrinterProperty::PaperSize))
      PrinterDeviceMode.dmPaperSize = static_cast<int16_t>(*p);
  }
  std::string caption = lblPaper.Caption();
  if (PrinterDeviceMode.dmOrientation == platform::OrientationLandscape) caption = "横";
  else if (PrinterDeviceMode.dmOrientation == platform::OrientationPortrait) caption = "縦";
  switch (PrinterDeviceMode.dmPaperSize) {
    case platform::PaperA3: caption += "A3"; break;
    case platform::PaperA4: caption += "A4"; break;
    case platform::PaperA5: caption += "A5"; break;
    case platform::PaperB4: caption += "B4"; break;
    case platform::PaperB5: caption += "B5"; break;
    // A paper size without a case here is recognised by measuring the printer's area in
    // centimetres.
    default: {
      draw::DrawTarget& t = printer.Target();
      t.SetScaleMode(draw::ScaleCentimetres);
      const double w = t.ScaleWidth(), h = t.ScaleHeight();
      // Longer and shorter side are compared, so orientation does not matter. The ranges reach
      // below the full sheet because printers leave an unprintable rim: 28.9 by 20.2 cm counts as
      // A4. A size outside all ranges adds no name.
      const double L = std::max(w, h), S = std::min(w, h);
      struct Size {
        const char* name;
        double lFrom, lTo, sFrom, sTo;
      };
      static constexpr Size sizes[] = {{"A1", 80, 84.5, 55, 59.9}, {"A2", 55, 59.9, 39, 42.5},
                                       {"A3", 38, 42.5, 25, 30.2}, {"A4", 26, 30.2, 18, 21.5},
                                       {"B4", 33, 35.9, 23, 25.5}, {"B5", 24.2, 26.2, 17, 18.7}};
      for (const Size& z : sizes)
        if (L >= z.lFrom && L <= z.lTo && S >= z.sFrom && S <= z.sTo) caption += z.name;
      break;
    }
  }
  lblPaper.SetCaption(caption);
  PrintSettings.PrinterPaperName = caption;
}

// The printer chosen before this dialog (File → プリンタ設定) is where it
// starts: its kept settings on the current printer, its paper read, unless a
// sheet is being printed (the paper stays as the sheet began).
void FrmPrinterCondition::KeptPrinterPaperRead() {
  platform::PrinterDevice& printer = platform::CurrentPrinter();
  if (printer.DocumentStarted()) return;
  // Restoring comes first, because the name and the size below are read from the device as it then
  // stands.
  PrinterSettingRestore(this, 64);
  printer.Target().SetScaleMode(draw::ScaleCentimetres);
  MyPaperSet();
  PaperRead();
}

void FrmPrinterCondition::PaperRead() {
  draw::DrawTarget& t = platform::CurrentPrinter().Target();
  // The sizes come back in the scale mode in force, so centimetres are set here for every caller.
  // LPIni works from these stored values and does not ask the printer, so it has to run after a
  // new reading.
  t.SetScaleMode(draw::ScaleCentimetres);
  PrintSettings.PrinterPaperWidth = static_cast<float>(t.ScaleWidth());
  PrintSettings.PrinterPaperHeight = static_cast<float>(t.ScaleHeight());
}

// ---- Loading and activation -------------------------------------------------------------

void FrmPrinterCondition::Form_Load() {
  const auto& ps = PrintSettings;
  // Only a stored 1 selects the second button; every other value falls to the first, so one of
  // each pair is always set.
  optPaperOut[ps.PrintEjectEachZone == 1 ? 1 : 0].SetValue(true);
  optCommentOut[ps.PrintCommentHidden == 1 ? 1 : 0].SetValue(true);
  optColor[ps.PrintInColour == 1 ? 1 : 0].SetValue(true);
  cmbLineModel.SetText(ps.PrintLineWidthModel);
  cmbLineForce.SetText(ps.PrintLineWidthDiagram);
  // Positions before counts: each box's check sees the count shown then.
  txtX0LP.SetText(std::to_string(ps.PrintMarginLeft));
  txtXRLP.SetText(std::to_string(ps.PrintMarginRight));
  txtY0LP.SetText(std::to_string(ps.PrintMarginTop));
  txtYDLP.SetText(std::to_string(ps.PrintMarginBottom));
  txtXOutZone.SetText(std::to_string(ps.PrintZoneX));
  txtXDivPaper.SetText(std::to_string(ps.PrintZonesAcross));
  txtYOutZone.SetText(std::to_string(ps.PrintZoneY));
  txtYDivPaper.SetText(std::to_string(ps.PrintZonesDown));
  txtXDivLP.SetText(std::to_string(ps.PrintZoneMarginLeft));
  txtYDivLP.SetText(std::to_string(ps.PrintZoneMarginBottom));
  chkmin.SetValue(ps.PrintConsiderMinimum == 1 ? 1 : 0);
  txtXYScale.SetText(vb::CStr(ps.PrintScaleValue));
  lblmaxScale.SetCaption(vb::CStr(ps.PrintMaxScale));
  txtLPComment.SetText(ps.PrintComment);
  txtMojiBairitu.SetText(vb::CStr(ps.PrintCharScale));
  chkLoadCaseComment.SetValue(ps.PrintLoadCaseComment == 1 ? 1 : 0);

  platform::PrinterDevice& printer = platform::CurrentPrinter();
  printer.Target().SetScaleMode(draw::ScaleCentimetres);
  // With no setting made so far, the printer's present state is captured and measured. Otherwise
  // the setting kept from earlier is restored, so the dialog starts from the printer the user
  // chose.
  if (PrinterDeviceModeSet == 0) {
    PrinterSettingsCapture();
    MyPaperSet();
    PaperRead();
  } else {
    KeptPrinterPaperRead();
  }
  printer.Target().SetFontSize(9);
  platform::DoEvents();
  // Needed although the boxes have been filled above: the paper size has only now been read, and
  // zones and scale depend on it.
  LPIni();
  platform::DoEvents();

  const double t = printer.Target().TwipsPerPixelX();
  // Line width in printer dots shown in the hints. At 2.4 twips per dot, 7.20576 / 2.4 + 0.5 is
  // cut to 3, so the model hint says 3 and the diagram hint 2. Coarser devices would reach 0 and
  // are held at 1, where both hints agree.
  const int w = std::max(1, static_cast<int>(vb::Int(1.251 * 5.76 / t + 0.5)));
  Frame9.SetToolTipText("自動 = " + vb::Str(w));
  Frame10.SetToolTipText("自動 = " + vb::Str(w > 1 ? w - 1 : w));
  for (forms::ComboBox* combo : {&cmbLineModel, &cmbLineForce}) {
    combo->Clear();
    combo->AddItem("自動");
    for (int i = 1; i <= 10; ++i) combo->AddItem(std::to_string(i));
    combo->SetText("自動");
  }
}

void FrmPrinterCondition::Form_Activate() {
  auto& ps = PrintSettings;
  if (PrinterDeviceModeSet == 0) {
    platform::CurrentPrinter().Target().SetScaleMode(draw::ScaleCentimetres);
    PrinterSettingsCapture();
    MyPaperSet();
    PaperRead();
  } else if (ps.PrinterPaperWidth == 0 || ps.PrinterPaperHeight == 0) {
    KeptPrinterPaperRead();
  }
  // Without the hook there are no results to offer, and the diagram menus stay disabled.
  const bool results = PrintWindowLinks.ResultMenuEnabled && PrintWindowLinks.ResultMenuEnabled();
  mnuForce.SetEnabled(results);
  mnuMatometeItem[2].SetEnabled(results);
  LPIni();
  if (chkmin.Value() == 1) {
    // The display range is worked out under the printing mode, and LPIni runs once more so that
    // the scale follows what DisplayRangeApply left. The mode must be put back before anything is
    // drawn on the screen.
    view::ViewMode += view::ViewModePrinterOffset;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeApply();
    view::ViewMode -= view::ViewModePrinterOffset;
    LPIni();
  }
  txtLPComment.SetText(ps.PrintComment);
  lblPaper.SetCaption(ps.PrinterPaperName);
  // A known paper size ends the activation and resets the retry counter, so a later failure gets
  // its full number of tries.
  if (ps.PrinterPaperWidth != 0 && ps.PrinterPaperHeight != 0) {
    ps.PrinterRetryCount = 0;
    return;
  }
  // A printer that gave no size is tried again by closing and reopening the dialog. Each reopening
  // activates the form again, so this counter is what stops the chain; past the limit a message is
  // shown and the dialog stays as it is.
  ps.PrinterRetryCount += 1;
  if (ps.PrinterRetryCount > PrinterRetryLimit) {
    platform::MsgBox(PrinterSilentMessage, platform::vbOKOnly);
    ps.PrinterRetryCount = 0;
    return;
  }
  platform::DoEvents();
  Command2_Click();
  // Fetched through its accessor, because Command2_Click may have unloaded this form. The local ps
  // stays valid, as it refers to the shared settings.
  frmPrinterCondition().Show(forms::vbModal);
  platform::DoEvents();
}

// ---- Buttons ---------------------------------------------------------------------------

void FrmPrinterCondition::Command1_Click() {
  model::OperationCancelled = 0;
  if (!ZoneCountsUsable()) return;
  // The printer is settled before the margins are checked, since that check measures a label in
  // the printer's font. A newly chosen printer also brings a new paper size, which must reach
  // LPIni; a cancelled choice stops before anything is stored.
  if (PrinterDeviceModeSet == 1) {
    PrinterSettingRestore(this, 64);
  } else {
    PrinterDialogShow(this, 64);
    if (model::OperationCancelled == 1) return;
    MyPaperSet();
    PaperRead();
    LPIni();
  }
  // Margins that leave a zone no room print nothing and are not kept.
  if (!MarginsUsable(view::ViewMode == view::ViewModeResults || view::ViewMode == view::ViewModePrintResults))
    return;
  // Stored only after all checks have passed, and before the drawing, so the settings describe the
  // layout that is being printed.
  OutZonePrintCondition();
  OutZonePrint();
}

void FrmPrinterCondition::Command3_Click() {
  if (vb::Val(txtMojiBairitu.Text()) != 0) {
    try {
      PrintSettings.PrintCharScale = vb::CSngText(txtMojiBairitu.Text());
    } catch (const platform::PlatformError&) {
    }
  }
  model::OperationCancelled = 0;
  // Searches the whole table rather than the current division, so a sheet can still be sent after
  // its counts were lowered. Without a mark there is nothing to send, and EndDoc is not called.
  bool placed = false;
  for (const auto& column : ZoneUsed)
    for (int32_t used : column) placed = placed || used != 0;
  if (!placed) {
    platform::MsgBox(EmptySheetMessage, platform::vbExclamation);
    return;
  }
  OutZoneCls();
}

void FrmPrinterCondition::Command4_Click() {
  model::OperationCancelled = 0;
  PrinterDialogShow(this, 64);
  if (model::OperationCancelled == 1) {
    // Cleared so that a cancelled printer choice is not taken by later code for a cancelled
    // operation of its own.
    model::OperationCancelled = 0;
    return;
  }
  MyPaperSet();
  PaperRead();
  LPIni();
}

void FrmPrinterCondition::Command2_Click() {
  // The comment is kept even though the dialog is cancelled; Form_Load and Form_Activate show it
  // again.
  PrintSettings.PrintComment = txtLPComment.Text();
  // Margins refused are not kept for the next opening: the boxes show the
  // layout last printed with again.
  if (MarginsRefusal(view::ViewMode == view::ViewModeResults || view::ViewMode == view::ViewModePrintResults)
          .Refused())
    MarginsRestore();
  if (view::RenderRedrawMode == 1) {
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::ViewRedraw();
  }
  // The counts are limited to the table before they serve as indexes; a count of 0 skips the loop
  // and leaves used false.
  const int nx = std::clamp(BoxNumber(txtXDivPaper), 0, kMaxZones);
  const int ny = std::clamp(BoxNumber(txtYDivPaper), 0, kMaxZones);
  bool used = false;
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) used = used || ZoneUsed[At(i)][At(j)] == 1;
  if (view::ViewMode == view::ViewModeModel && loads::CurrentLoadDefinition == 0 &&
      PrintWindowLinks.FirstLoadDefinitionSelect)
    PrintWindowLinks.FirstLoadDefinitionSelect();
  view::LabelOffsetSet();
  if (auto screen = view::CanvasDevice()) view::DrawFontSelect(*screen, 0);
  Hide();
  // With a printed zone on an unfinished sheet the form is only hidden, so its layout is still
  // there when the user comes back to fill the rest. Otherwise it is unloaded and the next opening
  // starts from the settings.
  if (!used) forms::UnloadForm(*this);
}

void FrmPrinterCondition::chkmin_Click() {
  view::ViewMode += view::ViewModePrinterOffset;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  // Stored before DisplayRangeApply, which runs under the printing mode and should find the new
  // choice. LPIni then fits the scale to the resulting range.
  PrintSettings.PrintConsiderMinimum = static_cast<int16_t>(chkmin.Value());
  view::DisplayRangeApply();
  view::ViewMode -= view::ViewModePrinterOffset;
  LPIni();
}

void FrmPrinterCondition::pctPaper_DblClick() {
  const int nx = std::clamp(BoxNumber(txtXDivPaper), 0, kMaxZones);
  const int ny = std::clamp(BoxNumber(txtYDivPaper), 0, kMaxZones);
  for (int i = 1; i <= nx; ++i) {
    for (int j = 1; j <= ny; ++j) {
      const double dx = ZoneX[At(i)] - PaperPointX, dy = ZoneY[At(j)] - PaperPointY;
      // A click counts within a third of the shorter zone side from a centre: for zones of 9 by 12
      // cm that is 3 cm. Neighbouring circles cannot meet, so the first hit is the only one, and a
      // click between them changes nothing.
      if (std::sqrt(dx * dx + dy * dy) <= view::PaperPreviewScale) {
        txtXOutZone.SetText(std::to_string(i));
        txtYOutZone.SetText(std::to_string(j));
        return;
      }
    }
  }
}

// ---- Menus ----------------------------------------------------------------------------

void FrmPrinterCondition::mnuModelItem_Click(int Index) {
  if (Index < 0 || Index > 8) return;
  // Taken before the mode is changed below, so the former mode can still be found.
  view::PreviousViewMode = view::ViewMode;
  ModelLabelsClear();
  const ModelItemEntry& e = kModelItems[Index];
  StatusSet(e.status);
  view::ViewItem = e.viewItem;
  if (e.flag) view::DisplayItems.*(e.flag) = 1;
  // The list is cut down to this one item; a batch, by contrast, puts its own items here one at a
  // time.
  view::ViewItemList = {view::ViewItem};
  view::PreviousRangePlane = view::RangeWholeModel;
  view::ViewMode = view::ViewModeModel;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

void FrmPrinterCondition::mnuForceItem_Click(int Index) {
  if (Index < 0 || Index > 5) return;
  // The three records of a diagram kind (flag, display switch and the main window's box) are
  // cleared for all six kinds and then set for one, so they always agree and just one diagram is
  // shown.
  for (int k = 0; k < 6; ++k) {
    view::DiagramFlags[At(k + 1)] = 0;
    KindFlag(k) = 0;
    BoxSet(k, 0);
  }
  StatusSet(kForceItems[Index].status);
  view::DiagramFlags[At(Index + 1)] = 1;
  KindFlag(Index) = 1;
  BoxSet(Index, 1);
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewMode = view::ViewModeResults;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

void FrmPrinterCondition::BatchPrint(int m, const std::function<void(int k)>& show) {
  // Zones are to share a sheet, so the forced page end is switched off; with it each zone would
  // come out on its own paper. OutZonePrint still ends a sheet when it is full.
  optPaperOut[0].SetValue(true);
  int k = 0;
  model::OperationCancelled = 0;
  PrinterSettingRestore(this, 64);
  // The set ends the batch, whatever a zone's printing left in the cancel flag.
  while (true) {
    // Both counts must be at least 1, which the two callers make sure of: with no zone to fill, k
    // would never grow and the outer loop would not end.
    const int nx = std::clamp(BoxNumber(txtXDivPaper), 0, kMaxZones);
    const int ny = std::clamp(BoxNumber(txtYDivPaper), 0, kMaxZones);
    for (int i = 1; i <= nx && k < m; ++i) {
      // Rows count from the bottom, so going down from ny fills each column from top to bottom.
      // Three items on two by two zones go to (1,2), (1,1) and (2,2).
      for (int j = ny; j >= 1; --j) {
        ++k;
        // In the last example k has become 4 when the loop stops here. The tests outside therefore
        // compare with m and do not expect k to equal it.
        if (k > m) break;
        txtXOutZone.SetText(std::to_string(i));
        txtYOutZone.SetText(std::to_string(j));
        // The view is switched after the zone is chosen and before the drawing, since OutZonePrint
        // prints whatever the view shows at that moment.
        show(k - 1);
        OutZonePrintCondition();
        OutZonePrint();
      }
    }
    if (k >= m) break;
    model::OperationCancelled = 0;
    // Reached when the sheet is full and items remain: four items on two zones need a second
    // sheet, for which the printer setting is applied again.
    PrinterSettingRestore(this, 64);
  }
  OutZoneCls();
}

void FrmPrinterCondition::mnuMatometeForceItem_Click(int Index) {
  // The index is tested first because it is used on kForceSets. The margins are checked for
  // results explicitly, as the view mode is switched only afterwards and the wider reserve
  // applies.
  if (Index < 0 || Index > 4 || !ZoneCountsUsable() || !MarginsUsable(true)) return;
  const std::vector<int>& set = kForceSets[Index];
  view::ViewMode = view::ViewModeResults;
  BatchPrint(static_cast<int>(set.size()), [&set](int k) {
    // Only the flags that steer the drawing change during the batch; the display switches and
    // boxes follow once at the end.
    for (int c = 1; c <= 6; ++c) view::DiagramFlags[At(c)] = 0;
    view::DiagramFlags[At(set[At(k)])] = 1;
  });
  if (PrintWindowLinks.SwitchCaptionSet) PrintWindowLinks.SwitchCaptionSet("モデル表示へ");
  if (PrintWindowLinks.ResultCheckBoxReset) PrintWindowLinks.ResultCheckBoxReset(1);
  if (PrintWindowLinks.DiagramCommentShow) PrintWindowLinks.DiagramCommentShow(true);
  // The screen stays on the diagram printed last, so its switch and box are set to match. The set
  // counts from 1 and the other two from 0: 5 (変位) becomes index 4.
  const int last = set.back();
  KindFlag(last - 1) = 1;
  BoxSet(last - 1, 1);
  if (PrintWindowLinks.DiagramKindLabelSet) PrintWindowLinks.DiagramKindLabelSet();
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

void FrmPrinterCondition::mnuMatometeModelItem_Click(int Index) {
  if (Index < 0 || Index > 3 || !ZoneCountsUsable() || !MarginsUsable(false)) return;
  const std::vector<view::ViewItemCode>& set = kModelSets[Index];
  // The label sets shown come back whole after the batch.
  const std::vector<view::ViewItemCode> keptList = view::ViewItemList;
  view::PreviousViewMode = view::ViewMode;
  ModelLabelsClear();
  view::ViewMode = view::ViewModeModel;
  // Each item is printed as a list of one, so a zone shows a single kind of label.
  BatchPrint(static_cast<int>(set.size()), [&set](int k) { view::ViewItemList = {set[At(k)]}; });
  if (PrintWindowLinks.SwitchCaptionSet) PrintWindowLinks.SwitchCaptionSet("応力表示へ");
  if (PrintWindowLinks.ResultCheckBoxReset) PrintWindowLinks.ResultCheckBoxReset(0);
  if (PrintWindowLinks.DiagramCommentShow) PrintWindowLinks.DiagramCommentShow(false);
  view::DataModeLabelSet();
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  // Mode and list return only after the redraw, which therefore still shows the model with the
  // item printed last.
  view::ViewMode = view::PreviousViewMode;
  view::ViewItemList = keptList;
  auto& d = view::DisplayItems;
  // The switch set here belongs to the last item of the set: sets 0 and 3 end with the CMQ types,
  // set 1 with the section symbols and set 2 with the member numbers. A change in kModelSets has
  // to be followed here.
  if (Index == 0 || Index == 3) d.ShowCmqLoads = 1;
  else if (Index == 1) d.ShowSectionSymbols = 1;
  else d.ShowMemberNumbers = 1;
}

void PrintDialogsRegister() {
  // Registers functions and not forms, so a dialog is fetched only when the view code asks for it
  // by name. This has to run before the first such request.
  view::PickDialogRegister("frmPrinterCondition", []() -> forms::Form& { return frmPrinterCondition(); });
  view::PickDialogRegister("frmListShow", []() -> forms::Form& { return frmListShow(); });
  view::PickDialogRegister("frmListPrintCondition", []() -> forms::Form& { return frmListPrintCondition(); });
}

}  // namespace zelk::output
