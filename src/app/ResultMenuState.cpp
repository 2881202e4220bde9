#include "app/ResultMenuState.h"

#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "platform/Hooks.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"

namespace zelk::app {

void ResultMenuEnable(int16_t flag) {
  ResultMenuEnabled = flag != 0;
  if (!ResultMenuEnabled) DiagramCheckBoxChecked.fill(false);
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  f.mnuForce.SetEnabled(ResultMenuEnabled);
  f.mnuCalcCase.SetEnabled(ResultMenuEnabled);
  // Clearing the window's boxes raises their Click handlers, which only the
  // diagram menus may do (under their updating guard); here they are only
  // switched off.
  for (forms::CheckBox* box : {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR})
    box->SetEnabled(ResultMenuEnabled);
  ResultCheckBoxReset(flag);
}

void OptionMListMenuEnable(int flag) {
  OptionMListMenuEnabled = flag != 0;
  if (!MainStatusLoaded()) return;
  MainControls().mnuAna_MItem[2].SetEnabled(OptionMListMenuEnabled);
  MainControls().mnuMDgm.SetEnabled(OptionMListMenuEnabled);
}

void OptionEListMenuEnable(int flag) {
  OptionEListMenuEnabled = flag != 0;
  if (!MainStatusLoaded()) return;
  MainControls().mnuAna_EItem[2].SetEnabled(OptionEListMenuEnabled);
  MainControls().mnuModeDgm.SetEnabled(OptionEListMenuEnabled);
}

void OptionFListMenuEnable(int flag) {
  if (MainStatusLoaded()) MainControls().mnuAna_FItem[2].SetEnabled(flag != 0);
}

namespace {

void CommandsForViewSet(MainWindowControls& f, bool model) {
  for (forms::Menu* menu : {&f.mnuDataTable, &f.mnuDataModify, &f.mnuLoadCase}) menu->SetEnabled(model);
  for (int i : {0, 1, 3, 5, 7}) f.mnuCheckItem[i].SetEnabled(model);
  f.mnuCheckItem[9].SetEnabled(!model);
  f.mnuCalcCase.SetEnabled(!model);
  MainStatus().CanvasCommentShow(!model);
}

}  // namespace

void ViewMenusFollow() {
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  const bool results = view::ViewMode == view::ViewModeResults;
  const char* other = results ? "モデル表示へ" : "応力表示へ";
  f.Command11.SetCaption(other);
  f.mnuDataConfirmItem[12].SetCaption(other);
  CommandsForViewSet(f, !results);
  // The result menus and boxes, the boxes unticked and their diagrams off
  // in the model view.
  ResultMenuEnable(results ? -1 : 0);
}

void ModelViewMenusSet() {
  if (!MainStatusLoaded()) return;
  view::ViewMode = view::ViewModeModel;
  ViewMenusFollow();
}

void ResultCheckBoxReset(int16_t show) {
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  forms::CheckBox* boxes[] = {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR, &f.chkClearF};
  for (forms::CheckBox* box : boxes) box->SetVisible(show != 0);
  if (show == 0) {
    // A box unticked here must not choose a diagram through its handler.
    {
      const DiagramChecksByCode byCode;
      for (forms::CheckBox* box : boxes) box->SetValue(0);
    }
    for (int i = 0; i <= 5; ++i) f.mnuForceItem[i].SetChecked(false);
    auto& items = view::DisplayItems;
    items.DiagramKindM = items.DiagramKindT = items.DiagramKindS = 0;
    items.DiagramKindA = items.DiagramKindD = items.DiagramKindR = 0;
    // The diagrams go with their boxes: a kind left on would be drawn the
    // next time the results are shown, with no box ticked for it (a deformed
    // shape then looks like a second copy of the frame).
    for (std::size_t i = 1; i <= 6; ++i) view::DiagramFlags[i] = 0;
  }
  platform::DoEvents();
}

}  // namespace zelk::app
