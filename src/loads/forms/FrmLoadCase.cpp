#include "loads/forms/FrmLoadCase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "loads/LoadDefinitions.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/DataFileWriter.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmLoadCase> slot;

// Red heading (0x00BBGGRR).
constexpr forms::Colour kRed = 0x0000FF;

// The definition's comment as stored: 36 characters, cut or padded.
std::string StoredName(const std::string& text) { return vb::FixedWidth(text, 36); }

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

void FrmLoadCase::Command1_Click() {
  // A double quote would end the name in the file and be lost there: the
  // dialog stays for it to be mended.
  if (const std::string mode = Label4.Caption(); mode == "追加" || mode == "編集") {
    if (const std::string refused = model::QuotedFieldRefusal(txtFileComment.Text()); !refused.empty()) {
      platform::MsgBox("コメントの" + refused, platform::vbOKOnly + platform::vbExclamation);
      txtFileComment.SetFocus();
      return;
    }
  }
  Hide();
  model::OperationCancelled = 0;
  model::ModelHeaderRecord& h = model::ModelHeader;
  const std::string mode = Label4.Caption();
  if (mode == "追加") {
    // The opener allows at most 99 definitions; the table holds no more.
    if (h.LoadDefinitionCount < model::LoadDefinitionBound) {
      const int32_t n = ++h.LoadDefinitionCount;
      CurrentLoadDefinition = n;
      model::LoadDefinitionTable[static_cast<std::size_t>(n)].LoadDefinitionName = StoredName(txtFileComment.Text());
      if (LoadDefinitionWindow.MenusFollow) LoadDefinitionWindow.MenusFollow();
    }
  } else if (mode == "削除") {
    const std::string question =
        "荷重定義 " + vb::Str(static_cast<long>(CurrentLoadDefinition)) + LoadDefDeleteQuestionTail;
    if (platform::MsgBox(question, platform::vbOKCancel) == platform::vbOK && CurrentLoadDefinition >= 1) {
      const auto emptyCases = [] {
        std::vector<int32_t> cases;
        for (int32_t c = 1; c <= std::min(model::ModelHeader.AnalysisCaseCount, model::AnalysisCaseBound); ++c) {
          bool any = false;
          for (int k = 1; k <= 10; ++k) any = any || model::AnalysisCaseTable[static_cast<std::size_t>(c)].CaseLoadDef[static_cast<std::size_t>(k)] != 0;
          if (!any) cases.push_back(c);
        }
        return cases;
      };
      const std::vector<int32_t> before = emptyCases();
      LoadDefDelete();
      // A case whose every definition is gone is solved as no load: said here
      // and in the print file.
      std::string emptied;
      for (const int32_t c : emptyCases())
        if (std::find(before.begin(), before.end(), c) == before.end())
          emptied += (emptied.empty() ? "" : ", ") + std::to_string(c);
      if (!emptied.empty())
        platform::MsgBox("解析ケース " + emptied + " には荷重定義がなくなりました。荷重 0 として解析されます。",
                         platform::vbOKOnly + platform::vbExclamation);
    }
  } else if (mode == "編集") {
    const int32_t d = CurrentLoadDefinition;
    if (d >= 1 && d <= h.LoadDefinitionCount) {
      model::LoadDefinitionTable[static_cast<std::size_t>(d)].LoadDefinitionName = StoredName(txtFileComment.Text());
      if (LoadDefinitionWindow.MenusFollow) LoadDefinitionWindow.MenusFollow();
    }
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
  f.txtFileComment.SetText("荷重定義" + vb::CStr(static_cast<long>(next)));
  f.Label4.SetCaption("追加");
  f.Command2.SetEnabled(false);
  f.CloseBoxButton = &f.Command1;
  f.Show(forms::vbModal);
  // The dialog unloads itself on OK; reach it again only when still loaded.
  // However the window went away, the read ends with its first definition.
  if (f.IsLoaded()) {
    f.Command2.SetEnabled(true);
    if (model::ModelHeader.LoadDefinitionCount < next && f.Command1.Click) f.Command1.Click();
    if (f.IsLoaded()) forms::UnloadForm(f);
  }
}

}  // namespace zelk::loads
