/*
 * Lays out six rows of restraint lists and value boxes, and writes what they hold into the
 * selected nodes. On "修正実行", SupportConditionsRequestRead checks the rows and gathers them with
 * SelectedNodeList into one request. SupportConditionsSet receives that request, and the view is
 * redrawn when it reports success. Activation resets the rows, so typed settings do not outlast a
 * trip through the mouse selection. A refused reading and the closing button both leave
 * model::OperationCancelled at 1.
 */
#include "edit/FrmSupCon.h"

#include <array>

#include "edit/FrmNodeInf.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "platform/Help.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmSupCon> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

}  // namespace

FrmSupCon& frmSupCon() { return slot(); }
bool frmSupConLoaded() { return slot.IsLoaded(); }

FrmSupCon::FrmSupCon() : Form("frmSupCon") {
  SetCaption("支点条件");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6360, 4740);

  lblKyokai.SetCaption("拘束条件");
  lblKyokai.Move(840, 240, 2400, 255);
  lblPP.SetCaption("弾性バネ係数、強制変位");
  lblPP.Move(3480, 240, 2400, 255);
  static constexpr std::array<const char*, 6> rowNames = {"X", "Y", "Z", "MX", "MY", "MZ"};
  for (int k = 0; k <= 5; ++k) {
    // Rows stand 420 apart: row 5 starts at 540 + 2100 = 2640 and its 330 high boxes end at 2970,
    // clear of the buttons at 3120.
    const float top = 540.0f + 420.0f * static_cast<float>(k);
    forms::Label& name = lblDof.Add(*this, "lblDof", k);
    name.SetCaption(rowNames[At(k)]);
    name.Move(240, top + 60, 480, 255);
    cmbKyokai.Add(*this, "cmbKyokai", k).Move(840, top, 2400, 330);
    txtPP.Add(*this, "txtPP", k).Move(3480, top, 1800, 330);
  }
  Command1.SetCaption("ローラー");
  Command1.Move(240, 3120, 1080, 420);
  Command2.SetCaption("ピ ン");
  Command2.Move(1380, 3120, 1080, 420);
  Command3.SetCaption("固 定");
  Command3.Move(2520, 3120, 1080, 420);
  Command4.SetCaption("   設  定      クリア");
  Command4.Move(3660, 3120, 1080, 420);
  Command5.SetCaption("マウス選択");
  Command5.Move(5460, 540, 780, 840);
  Command6.SetCaption("修正実行");
  Command6.Move(240, 3660, 2880, 420);
  Command7.SetCaption("終了");
  Command7.Move(3360, 3660, 2880, 420);
  CloseBoxButton = &Command7;
  // A node with inclined axes is restrained along its own axes: the rows
  // name those there.
  lblInclined.SetCaption(std::string(SupportInclinedNote));
  lblInclined.Move(240, 4170, 6000, 480);

  // Form_Load: the value boxes "0", the restraint lists filled.
  for (int k = 0; k <= 5; ++k) {
    // The boxes and lists exist only once the loop above has added them, so they are filled here.
    txtPP[k].SetText("0");
    RestraintListFill(cmbKyokai[k], k);
  }

  // F1 anywhere in the dialog opens its help page.
  SetKeyPreview(true);
  KeyDown = [](int& keyCode, int) { platform::HelpKeyDown(keyCode, "\\Z75-05-04.mht"); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  for (int k = 0; k <= 5; ++k) SelectAllOnFocus(txtPP[k]);
}

void FrmSupCon::myClear() {
  for (int k = 0; k <= 5; ++k) {
    cmbKyokai[k].SetText(model::SupportCodeText(0));
    txtPP[k].SetText("0");
  }
}

// Clearing first makes the presets replace one another instead of adding up: "ローラー" pressed after
// "固 定" leaves row 2 alone restrained. The values typed so far return to "0" as well.
void FrmSupCon::Preset(std::initializer_list<int> which) {
  myClear();
  for (int k : which) cmbKyokai[k].SetText(model::SupportCodeText(1));
}

void FrmSupCon::Form_Activate() {
  view::PickHandedBack();
  myClear();
}

// The indexes are the dialog's rows, 0 to 5 for X, Y, Z, MX, MY, MZ. A roller holds Z, a pin the
// three translations, a fixed support all six.
void FrmSupCon::Command1_Click() { Preset({2}); }
void FrmSupCon::Command2_Click() { Preset({0, 1, 2}); }
void FrmSupCon::Command3_Click() { Preset({0, 1, 2, 3, 4, 5}); }
void FrmSupCon::Command4_Click() { myClear(); }

void FrmSupCon::Command5_Click() {
  // The form is hidden, not unloaded, while the nodes are picked.
  Hide();
  NodeRangePickAgain(view::NodeRangeBy::SupportConditions);
}

void FrmSupCon::Command6_Click() {
  const std::optional<SupportConditionsRequest> request = SupportConditionsRequestRead();
  if (!request) {
    // The reading has already given its message. The flag records the refusal, and the dialog
    // stays open with its entries.
    model::OperationCancelled = 1;
    return;
  }
  if (!SupportConditionsSet(*request)) return;
  SelectionAppliedRedraw();
}

void FrmSupCon::Command7_Click() {
  model::OperationCancelled = 1;
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  Hide();
  view::PickEnd();
  // Unloading comes last because the steps before it still use the form. Settings applied earlier
  // are not taken back here.
  forms::UnloadForm(*this);
}

std::optional<SupportConditionsRequest> SupportConditionsRequestRead() {
  FrmSupCon& f = frmSupCon();
  // The codes are read before the values because the last check judges each value by the code of
  // its row.
  SupportConditionsRequest request;
  for (int k = 0; k <= 5; ++k)
    if (!RestraintCodeRead(k, f.cmbKyokai[k].Text(), request.codes[At(k)])) return std::nullopt;
  // The values go into comma-separated rows of the data file and are read
  // there as numbers: a comma or a letter typed for a digit is refused.
  for (int k = 0; k <= 5; ++k)
    if (CommaRefused(f.txtPP[k].Text()) || NotNumberRefused(f.txtPP[k].Text())) {
      f.txtPP[k].SetFocus();
      return std::nullopt;
    }
  // A spring constant is never below 0; a forced displacement keeps its sign.
  for (int k = 0; k <= 5; ++k)
    if (SupportValueRefused(request.codes[At(k)], k + 1, f.txtPP[k])) return std::nullopt;
  // The texts are copied once all six rows have passed, so a refusal returns no half-filled
  // request.
  for (int k = 0; k <= 5; ++k) request.values[At(k)] = f.txtPP[k].Text();
  request.nodes = model::ListEntries(model::SelectedNodeList);
  return request;
}

}  // namespace zelk::edit
