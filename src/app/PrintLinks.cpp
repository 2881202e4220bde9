/*
 * Registers the printing dialogs, then fills the shared output::PrintWindowLinks with callbacks
 * that act on the main window. Each callback tests MainStatusLoaded() first, so without that
 * window it does nothing, or answers false for the menu query. They capture nothing and look the
 * window up at every call.
 */
#include "app/PrintLinks.h"

#include "app/AnalysisMenu.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/ResultMenuState.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "output/FrmPrinterCondition.h"
#include "platform/vb/Vb.h"

namespace zelk::app {

void PrintDialogsWire() {
  output::PrintDialogsRegister();
  // Must stay a reference: callbacks assigned to a copy would be lost on return.
  output::PrintWindowLinkSet& links = output::PrintWindowLinks;
  links.StatusTextSet = [](const std::string& s) {
    if (MainStatusLoaded()) MainStatus().WorkTextSet(s);
  };
  links.ResultMenuEnabled = [] { return MainStatusLoaded() && MainControls().mnuForce.Enabled(); };
  links.DiagramBoxSet = [](int k, int value) {
    if (!MainStatusLoaded() || k < 0 || k > 5) return;
    MainWindowControls& f = MainControls();
    // The order fixes the meaning of k: 0 is chkM, 4 is chkD; the range test above keeps k inside
    // the six entries.
    forms::CheckBox* boxes[6] = {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR};
    // Stays in scope until the lambda ends, so it spans the SetValue call.
    const DiagramChecksByCode byCode;
    boxes[k]->SetValue(value);
  };
  links.SwitchCaptionSet = [](const std::string& caption) {
    if (MainStatusLoaded()) MainControls().Command11.SetCaption(caption);
  };
  links.DiagramCommentShow = [](bool shown) {
    if (MainStatusLoaded()) MainStatus().CanvasCommentShow(shown);
  };
  links.ResultCheckBoxReset = [](int16_t show) {
    if (MainStatusLoaded()) ResultCheckBoxReset(show);
  };
  links.DiagramKindLabelSet = [] {
    if (MainStatusLoaded()) DiagramKindLabelSet();
  };
  links.FirstLoadDefinitionSelect = [] {
    // No definition is invented: definition 1 only when there is one.
    if (!MainStatusLoaded() || model::ModelHeader.LoadDefinitionCount < 1) return;
    MainWindowControls& f = MainControls();
    loads::CurrentLoadDefinition = 1;
    if (f.mnuLoadCaseItem.Exists(0)) f.mnuLoadCaseItem[0].SetChecked(false);
    if (f.mnuLoadCaseItem.Exists(1)) f.mnuLoadCaseItem[1].SetChecked(true);
    MainStatus().CaseTextSet("荷重定義" + vb::Str(1));
  };
}

}  // namespace zelk::app
