#include "app/PrintLinks.h"

#include "app/AnalysisMenu.h"
#include "app/Form1.h"
#include "app/ResultMenuState.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "output/FrmPrinterCondition.h"
#include "platform/vb/Vb.h"

namespace zelk::app {

void PrintDialogsWire() {
  output::PrintDialogsRegister();
  output::PrintWindowLinkSet& links = output::PrintWindowLinks;
  links.StatusTextSet = [](const std::string& s) {
    if (Form1Loaded()) Form1().lblwork.SetCaption(s);
  };
  links.ResultMenuEnabled = [] { return Form1Loaded() && Form1().mnuForce.Enabled(); };
  links.DiagramBoxSet = [](int k, int value) {
    if (!Form1Loaded() || k < 0 || k > 5) return;
    Form1Window& f = Form1();
    forms::CheckBox* boxes[6] = {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR};
    const DiagramChecksByCode byCode;
    boxes[k]->SetValue(value);
  };
  links.SwitchCaptionSet = [](const std::string& caption) {
    if (Form1Loaded()) Form1().Command11.SetCaption(caption);
  };
  links.DiagramCommentShow = [](bool shown) {
    if (Form1Loaded()) Form1().lblDispComment.SetVisible(shown);
  };
  links.ResultCheckBoxReset = [](int16_t show) {
    if (Form1Loaded()) ResultCheckBoxReset(show);
  };
  links.DiagramKindLabelSet = [] {
    if (Form1Loaded()) DiagramKindLabelSet();
  };
  links.FirstLoadDefinitionSelect = [] {
    // No definition is invented: definition 1 only when there is one.
    if (!Form1Loaded() || model::ModelHeader.LoadDefinitionCount < 1) return;
    Form1Window& f = Form1();
    loads::CurrentLoadDefinition = 1;
    if (f.mnuLoadCaseItem.Exists(0)) f.mnuLoadCaseItem[0].SetChecked(false);
    if (f.mnuLoadCaseItem.Exists(1)) f.mnuLoadCaseItem[1].SetChecked(true);
    f.lblLoadCase.SetCaption("荷重定義" + vb::Str(1));
  };
}

}  // namespace zelk::app
