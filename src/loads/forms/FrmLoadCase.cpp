#include "loads/forms/FrmLoadCase.h"

#include <string>

#include "loads/LoadDefinitions.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ReaderV75LoadCase.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmLoadCase> slot;

// Red heading (0x00BBGGRR).
constexpr forms::Colour kRed = 0x0000FF;

}  // namespace

FrmLoadCase& frmLoadCase() { return slot(); }

FrmLoadCase::FrmLoadCase() : Form("frmLoadCase") {
  SetCaption("荷重ケース");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5400, 1980);
  Label1.SetForeColor(kRed);
  Label1.Move(120, 120, 5160, 300);
  Label3.SetCaption("コメント");
  Label3.Move(120, 600, 900, 300);
  txtFileComment.Move(1080, 560, 4200, 330);
  Label4.Move(120, 1200, 900, 300);
  Label4.SetVisible(false);
  Command1.SetCaption("Ｏ Ｋ");
  Command1.Move(2280, 1320, 1400, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(3840, 1320, 1400, 450);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  // The close box is Cancel (the first definition's opener makes it OK).
  CloseBoxButton = &Command2;
  model::TextBoxSelectAllOnFocus(txtFileComment);
}

void FrmLoadCase::OpSet(LoadDefinitionOp op) {
  Op = op;
  Label4.SetCaption(op == LoadDefinitionOp::Add ? "追加" : op == LoadDefinitionOp::Delete ? "削除" : "編集");
}

LoadDefinitionRequest FrmLoadCase::Request() const {
  LoadDefinitionRequest r;
  r.Op = Op;
  r.Definition = CurrentLoadDefinition;
  r.Name = txtFileComment.Text();
  return r;
}

void FrmLoadCase::Command1_Click() {
  const LoadDefinitionRequest r = Request();
  // A double quote would end the name in the file and be lost there: the
  // dialog stays for it to be mended.
  if (r.Op != LoadDefinitionOp::Delete) {
    if (const std::string refused = LoadDefinitionNameRefusal(r.Name); !refused.empty()) {
      platform::MsgBox(refused, platform::vbOKOnly + platform::vbExclamation);
      txtFileComment.SetFocus();
      return;
    }
  }
  Apply(r);
}

void FrmLoadCase::Apply(const LoadDefinitionRequest& r) {
  Hide();
  model::OperationCancelled = 0;
  switch (r.Op) {
    case LoadDefinitionOp::Add: LoadDefinitionAdd(r.Name); break;
    case LoadDefinitionOp::Delete: {
      const std::string question =
          "荷重定義 " + vb::Str(static_cast<long>(r.Definition)) + LoadDefDeleteQuestionTail;
      if (platform::MsgBox(question, platform::vbOKCancel) != platform::vbOK) break;
      // A case whose every definition is gone is solved as no load: said here
      // and in the print file.
      std::string emptied;
      for (const int32_t c : LoadDefinitionDelete(r.Definition))
        emptied += (emptied.empty() ? "" : ", ") + std::to_string(c);
      if (!emptied.empty())
        platform::MsgBox("解析ケース " + emptied + " には荷重定義がなくなりました。荷重 0 として解析されます。",
                         platform::vbOKOnly + platform::vbExclamation);
      break;
    }
    case LoadDefinitionOp::Rename: LoadDefinitionRename(r.Definition, r.Name); break;
  }
  model::ModelChanged();
  if (view::ViewMode == view::ViewModeResults && LoadDefinitionWindow.ResultsViewLeave)
    LoadDefinitionWindow.ResultsViewLeave();
  forms::UnloadForm(*this);
}

void FrmLoadCase::Command2_Click() {
  Hide();
  model::OperationCancelled = 1;
  forms::UnloadForm(*this);
}

void LoadDefinitionFirstAdd() {
  FrmLoadCase& f = frmLoadCase();
  const int32_t next = model::ModelHeader.LoadDefinitionCount + 1;
  f.Label1.SetForeColor(kRed);
  f.Label1.SetCaption("荷重定義" + vb::Str(static_cast<long>(next)) + " を追加します。");
  f.txtFileComment.SetText("");
  f.txtFileComment.SetEnabled(true);
  f.txtFileComment.SetText(model::LoadDefinitionDefaultName(next));
  f.OpSet(LoadDefinitionOp::Add);
  f.Command2.SetEnabled(false);
  f.CloseBoxButton = &f.Command1;
  f.Show(forms::vbModal);
  // The dialog unloads itself on OK; reach it again only when still loaded.
  // However the window went away, the read ends with its first definition.
  if (f.IsLoaded()) {
    f.Command2.SetEnabled(true);
    if (model::ModelHeader.LoadDefinitionCount < next) {
      // As OK would; a name OK would refuse gives way to the offered one, so
      // that the read still ends with a definition.
      LoadDefinitionRequest r = f.Request();
      if (!LoadDefinitionNameRefusal(r.Name).empty()) r.Name = model::LoadDefinitionDefaultName(next);
      f.Apply(r);
    }
    if (f.IsLoaded()) forms::UnloadForm(f);
  }
}

}  // namespace zelk::loads
