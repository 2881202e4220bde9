#include "model/ReaderV75LoadCase.h"

#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {
forms::FormSlot<LoadCaseDialog> loadCaseSlot;
// Colour 12 of the standard sixteen-colour palette (light red), 0x00BBGGRR.
constexpr forms::Colour kLightRed = 0x0000FF;
}  // namespace

LoadCaseDialog& frmLoadCase() { return loadCaseSlot(); }

LoadCaseDialog::LoadCaseDialog()
    : Form("frmLoadCase"),
      Label1(*this, "Label1"),
      Label3(*this, "Label3"),
      Label4(*this, "Label4"),
      txtFileComment(*this, "txtFileComment"),
      Command1(*this, "Command1"),
      Command2(*this, "Command2") {
  SetCaption("荷重ケース");
  Label1.SetForeColor(0x0000FF);
  Label3.SetCaption("コメント");
  Command1.SetCaption("Ｏ Ｋ");
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command1.Click = [this] { OkClick(); };
  Command2.Click = [this] { CancelClick(); };
}

void LoadCaseDialog::OkClick() {
  Hide();
  OperationCancelled = 0;
  if (Label4.Caption() == "追加" && ModelHeader.LoadDefinitionCount < LoadDefinitionBound) {
    const int32_t previous = loads::CurrentLoadDefinition;
    const int32_t n = ++ModelHeader.LoadDefinitionCount;
    loads::CurrentLoadDefinition = n;
    LoadDefinitionRecord& d = LoadDefinitionTable[static_cast<std::size_t>(n)];
    d.LoadDefinitionName = vb::FixedWidth(txtFileComment.Text(), 36);
    if (ModelHooks.LoadDefinitionAdded) ModelHooks.LoadDefinitionAdded(previous, n);
  }
  ModelChanged();
  forms::UnloadForm(*this);
}

void LoadCaseDialog::CancelClick() {
  Hide();
  OperationCancelled = 1;
  forms::UnloadForm(*this);
}

void LoadDefinitionFirstAdd() {
  LoadCaseDialog& f = frmLoadCase();
  const std::string number = vb::CStr(static_cast<long>(ModelHeader.LoadDefinitionCount + 1));
  f.Label1.SetForeColor(kLightRed);
  f.Label1.SetCaption("荷重定義" + vb::Str(static_cast<long>(ModelHeader.LoadDefinitionCount + 1)) +
                      " を追加します。");
  f.txtFileComment.SetText("");
  f.txtFileComment.SetEnabled(true);
  f.txtFileComment.SetText("荷重定義" + number);
  f.Label4.SetCaption("追加");
  f.Command2.SetEnabled(false);
  f.Show(forms::vbModal);
  // The dialog may have unloaded itself; reach it again only when still loaded.
  if (f.IsLoaded()) {
    f.Command2.SetEnabled(true);
    forms::UnloadForm(f);
  }
}

}  // namespace zelk::model
