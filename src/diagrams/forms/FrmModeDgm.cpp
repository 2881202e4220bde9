/*
 * Lets the user pick an eigen mode and a magnification, and stores both in the shared diagram
 * settings. Loading fills the magnification list, while activation rebuilds the mode list from the
 * analysis count. OK writes the settings, turns the diagram on and closes the form; cancel closes
 * it with nothing stored.
 */
#include "diagrams/forms/FrmModeDgm.h"

#include <cmath>
#include <string>

#include "analysis/ExternalComponents.h"
#include "diagrams/DiagramLabels.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/forms/DiagramDialogLinks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {

namespace {
forms::FormSlot<FrmModeDgm> slot;
}  // namespace

FrmModeDgm& frmModeDgm() { return slot(); }
bool frmModeDgmLoaded() { return slot.IsLoaded(); }

FrmModeDgm::FrmModeDgm() : Form("frmModeDgm") {
  SetCaption("モード図");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4200, 2520);
  Frame1.SetCaption("図化を行う次数");
  Frame1.Move(120, 120, 3960, 780);
  cmbEIGNMode.Move(240, 300, 2400, 300);
  Frame2.SetCaption("モード図の表示倍率");
  Frame2.Move(120, 1020, 3960, 780);
  cmbEIGN.Move(240, 300, 2400, 300);
  Command1.SetCaption("ＯＫ");
  Command1.Move(600, 1920, 1320, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(2280, 1920, 1320, 420);
  CloseBoxButton = &Command2;
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void FrmModeDgm::Form_Load() {
  DiagramScaleListFill(cmbEIGN, 0);
  cmbEIGN.SetText(vb::CStr(ModeDiagramScale));
}

void FrmModeDgm::Form_Activate() {
  cmbEIGNMode.Clear();
  const int count = analysis::EigenModeCount;
  for (int m = 1; m <= count; ++m) cmbEIGNMode.AddItem(std::to_string(m) + "次モード");
  cmbEIGNMode.SetText(std::to_string(ModeShown));
  // The list is zero-based and modes count from 1, so mode 3 selects index 2. A ModeShown outside
  // the current count gets no index here.
  if (ModeShown >= 1 && ModeShown <= count) cmbEIGNMode.SetListIndex(ModeShown - 1);
}

void FrmModeDgm::Command1_Click() {
  // Without a chosen mode there is nothing to draw: ModeShown never becomes 0.
  if (cmbEIGNMode.ListIndex() < 0) {
    platform::MsgBox(NoModeChosenMessage);
    return;
  }
  ModeShown = static_cast<int16_t>(cmbEIGNMode.ListIndex() + 1);
  const double s = vb::Val(cmbEIGN.Text());
  // A negative or non-finite entry is stored as 0, the automatic scale.
  ModeDiagramScale = s >= 0 && std::isfinite(s) ? s : 0;
  view::DiagramFlags[9] = 1;
  // Called only after mode, scale and flag are stored, so that the preparation finds the new
  // values; the link may be unset.
  if (DiagramDialogLinks.ModeDiagramPrepare) DiagramDialogLinks.ModeDiagramPrepare();
  Hide();
  forms::UnloadForm(*this);
}

void FrmModeDgm::Command2_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::diagrams
