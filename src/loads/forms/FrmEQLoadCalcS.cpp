#include "loads/forms/FrmEQLoadCalcS.h"

#include <algorithm>
#include <string>

#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/interact/PickRequesters.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmEQLoadCalcS> slot;

// The name of the definition whose number the box holds; empty for a number
// outside the definitions.
std::string DefinitionName(const std::string& numberText) {
  const double d = vb::RoundHalfEven(vb::Val(numberText));
  if (!(d >= 1 && d <= model::ModelHeader.LoadDefinitionCount)) return "";
  return model::LoadDefinitionTable[static_cast<std::size_t>(d)].LoadDefinitionName;
}

}  // namespace

FrmEQLoadCalcS& frmEQLoadCalcS() { return slot(); }

FrmEQLoadCalcS::FrmEQLoadCalcS() : Form("frmEQLoadCalcS") {
  SetCaption("地震荷重作成");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7440, 3120);
  Label1.SetCaption("地震荷重は、地震用節点荷重に震度グループの震度を掛けて求めます。");
  Label1.Move(240, 180, 7080, 255);
  Label2.SetCaption("地震荷重用の荷重定義を先に作成して下さい。");
  Label2.Move(240, 480, 7080, 255);
  Label3.SetCaption("荷重定義番号");
  Label3.Move(1440, 960, 1440, 255);
  Label4.SetCaption("荷重定義コメント");
  Label4.Move(3120, 960, 2400, 255);
  chkX.SetCaption("Ｘ方向");
  chkX.Move(240, 1320, 1080, 300);
  txtNoX.Move(1440, 1290, 1200, 330);
  UpDownX.Move(2640, 1290, 240, 330);
  txtFileCommentX.Move(3120, 1290, 4200, 330);
  chkY.SetCaption("Ｙ方向");
  chkY.Move(240, 1800, 1080, 300);
  txtNoY.Move(1440, 1770, 1200, 330);
  UpDownY.Move(2640, 1770, 240, 330);
  txtFileCommentY.Move(3120, 1770, 4200, 330);
  txtFileCommentX.SetLocked(true);
  txtFileCommentY.SetLocked(true);
  Command2.SetCaption("作成＆終了");
  Command2.Move(3600, 2460, 1800, 420);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(5520, 2460, 1800, 420);
  CloseBoxButton = &Command1;

  txtNoX.Change = [this] { txtFileCommentX.SetText(DefinitionName(txtNoX.Text())); };
  txtNoY.Change = [this] { txtFileCommentY.SetText(DefinitionName(txtNoY.Text())); };
  // A definition holding other loads (the gravity loads) is never proposed:
  // its nodal loads would be wiped by accepting what the dialog shows.
  const int32_t proposedX = SeismicDefinitionProposed(1, 0);
  const int32_t proposedY = SeismicDefinitionProposed(2, proposedX);
  txtNoX.SetText(proposedX > 0 ? std::to_string(proposedX) : "");
  txtNoY.SetText(proposedY > 0 ? std::to_string(proposedY) : "");
  // Form_Load: the spins reach the last load definition.
  for (forms::UpDown* spin : {&UpDownX, &UpDownY}) {
    spin->SetMin(1);
    spin->SetMax(std::max<int32_t>(model::ModelHeader.LoadDefinitionCount, 1));
  }
  UpDownX.SetBuddy(&txtNoX);
  UpDownY.SetBuddy(&txtNoY);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

SeismicLoadEntries FrmEQLoadCalcS::Entries() const {
  SeismicLoadEntries e;
  e.X = chkX.Value() == 1;
  e.NoXText = txtNoX.Text();
  e.Y = chkY.Value() == 1;
  e.NoYText = txtNoY.Text();
  return e;
}

void FrmEQLoadCalcS::Command2_Click() {
  // What cannot be made (no direction, a definition number the model does
  // not have) is refused with a message; the dialog stays for the user to
  // correct it.
  const SeismicLoadEntries entries = Entries();
  if (const std::string refusal = SeismicLoadRefusal(entries); !refusal.empty()) {
    platform::MsgBox(refusal, platform::vbOKOnly + platform::vbExclamation);
    return;
  }
  if (platform::MsgBox(SeismicLoadQuestion(entries), platform::vbOKCancel) == platform::vbOK) {
    if (!SeismicNodeLoadMake(entries)) return;
    model::ModelChanged();
    // The definition was made current before its loads were written: the
    // picture is drawn again so that it shows the loads just made.
    view::ViewRedraw();
  }
  Leave();
}

void FrmEQLoadCalcS::Command1_Click() { Leave(); }

void FrmEQLoadCalcS::Leave() {
  view::PickEnd();
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::loads
