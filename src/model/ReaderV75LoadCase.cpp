#include "model/ReaderV75LoadCase.h"

#include "app/Form1.h"
#include "app/MainMenuState.h"
#include "loads/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {
forms::FormSlot<LoadCaseDialog> loadCaseSlot;
// Colour 12 of the standard sixteen-colour palette (light red), 0x00BBGGRR.
constexpr forms::Colour kLightRed = 0x0000FF;
template <class Flags, class Captions>
void ItemsMirror(forms::ControlArray<forms::Menu>& items, const Flags& visible, const Flags& checked,
                 const Captions& captions) {
  for (int i = 0; i < static_cast<int>(visible.size()); ++i) {
    if (!items.Exists(i)) continue;
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) items[i].SetCaption(captions[k]);
    items[i].SetVisible(visible[k]);
    items[i].SetChecked(checked[k]);
  }
}

}  // namespace

LoadCaseDialog& frmLoadCase() { return loadCaseSlot(); }

void MainWindowMenusMirror() {
  if (!app::Form1Loaded()) return;
  app::Form1Window& f = app::Form1();
  ItemsMirror(f.mnuLoadCaseItem, app::LoadDefinitionMenuVisible, app::LoadDefinitionMenuChecked,
              app::LoadDefinitionMenuCaption);
  ItemsMirror(f.mnuCalcCaseItem, app::AnalysisCaseMenuVisible, app::AnalysisCaseMenuChecked,
              app::AnalysisCaseMenuCaption);
  f.lblLoadCase.SetCaption(app::LoadDefinitionLabelCaption);
}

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
    int32_t& current = loads::CurrentLoadDefinition;
    if (current >= 1 && current <= app::LoadDefinitionMenuItems)
      app::LoadDefinitionMenuChecked[static_cast<std::size_t>(current)] = false;
    const int32_t n = ++ModelHeader.LoadDefinitionCount;
    current = n;
    LoadDefinitionRecord& d = LoadDefinitionTable[static_cast<std::size_t>(n)];
    d.LoadDefinitionName = vb::FixedWidth(txtFileComment.Text(), 36);
    if (n <= app::LoadDefinitionMenuItems) {
      const auto i = static_cast<std::size_t>(n);
      app::LoadDefinitionMenuVisible[i] = true;
      app::LoadDefinitionMenuChecked[i] = true;
      app::LoadDefinitionMenuCaption[i] =
          "荷重定義 " + vb::CStr(static_cast<long>(n)) + " : " + d.LoadDefinitionName;
    }
    app::LoadDefinitionLabelCaption = "荷重定義 " + vb::CStr(static_cast<long>(n));
    MainWindowMenusMirror();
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
