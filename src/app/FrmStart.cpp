/*
 * Edits the general settings held in the global ModelHeader. Each activation copies the header
 * into the controls, except on return from the material table, and OK hands the entries to
 * StartConditionsApply, which may refuse them. The material button passes the unit and SI factor
 * on before OK, so activation saves both and Cancel writes them back. OK and Cancel only hide the
 * window, so its controls and saved values outlive a showing.
 */
#include "app/FrmStart.h"

#include "app/HelpMenu.h"
#include "app/ShellState.h"
#include "model/ModelChanged.h"
#include "model/DataFileWriter.h"
#include "model/ModelHeader.h"
#include "model/NumberEntry.h"
#include "model/RecordFields.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "model/PrintSettings.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "tables/FrmDataTable.h"

namespace zelk::app {

using model::ModelHeader;

namespace {
forms::FormSlot<FrmStart> slot;

}

FrmStart& frmStart() { return slot(); }
bool frmStartLoaded() { return slot.IsLoaded(); }

FrmStart::FrmStart() : Form("frmStart") {
  SetCaption("初期設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6600, 4440);

  Label1.SetCaption("タイトル");
  Label1.Move(240, 255, 1200, 255);
  txtTitle.Move(1560, 195, 4800, 330);
  Label2.SetCaption("単位系");
  Label2.Move(240, 735, 1200, 255);
  cmbUnit.SetStyle(forms::vbComboDropdownList);
  cmbUnit.Move(1560, 675, 4800, 330);
  Label3.SetCaption("計算条件");
  Label3.Move(240, 1215, 1200, 255);
  chkCMQ.SetCaption("ＣＭＱ計算時に剛域を考慮する");
  chkCMQ.Move(1560, 1170, 4800, 300);
  chkTorsion.SetCaption("ねじり剛性を無視する");
  chkTorsion.Move(1560, 1500, 4800, 300);
  chkStif.SetCaption("せん断剛性計算時に形状係数の自動計算を行う");
  chkStif.Move(1560, 1830, 4800, 300);
  Label4.SetCaption("引張材指定時の応力計算回数");
  Label4.Move(240, 2355, 3300, 255);
  txtTension.SetText("5");
  txtTension.SetMaxLength(2);
  txtTension.Move(3600, 2295, 600, 330);
  Label5.SetCaption("ＳＩ単位換算係数");
  Label5.Move(240, 2835, 3300, 255);
  txtSI.SetText("9.80665");
  txtSI.Move(3600, 2775, 1350, 330);
  Command4.SetCaption("初期値に戻す");
  Command4.Move(5040, 2760, 1320, 360);
  Command3.SetCaption("材料特性設定");
  Command3.Move(240, 3360, 2100, 420);
  Command1.SetCaption("ＯＫ");
  Command1.Move(3600, 3840, 1320, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(5040, 3840, 1320, 420);

  // Tab order of the dialog; labels take no focus.
  Command2.SetTabIndex(0);
  Command1.SetTabIndex(1);
  Label1.SetTabIndex(2);
  Label2.SetTabIndex(3);
  txtTitle.SetTabIndex(4);
  cmbUnit.SetTabIndex(5);
  Label3.SetTabIndex(6);
  chkCMQ.SetTabIndex(7);
  chkTorsion.SetTabIndex(8);
  chkStif.SetTabIndex(9);
  Label4.SetTabIndex(10);
  txtTension.SetTabIndex(11);
  Label5.SetTabIndex(12);
  txtSI.SetTabIndex(13);
  Command3.SetTabIndex(14);
  Command4.SetTabIndex(15);

  // The close box cancels: the dialog holds state for the whole run.
  CloseBoxButton = &Command2;

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  txtTension.Change = [this] { txtTension_Change(); };
  txtTitle.LostFocus = [this] { txtTitle_LostFocus(); };
  for (forms::TextBox* box : {&txtTitle, &txtTension, &txtSI}) box->GotFocus = [this, box] { SelectAllOnFocus(*box); };
  // F1 on every control but the reset button, and on the form itself.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtTitle, &cmbUnit, &chkCMQ, &chkTorsion, &chkStif,
                                                                   &txtTension, &txtSI, &Command1, &Command2, &Command3})
    c->KeyDown = [this](int& keyCode, int shift) { HelpKey(keyCode, shift); };
  KeyDown = [this](int& keyCode, int shift) { HelpKey(keyCode, shift); };
}

void FrmStart::Form_Load() {
  // The list is filled once, at load, and its order carries meaning: the entry at index n stands
  // for unit code n + 1, which mySetUnit relies on.
  for (const char* entry : UnitSystemEntries) cmbUnit.AddItem(entry);
  cmbUnit.SetListIndex(0);
}

void FrmStart::Form_Activate() {
  // The flag is used up by the first activation after the table. Without this early return the
  // fields would be refilled from the header, and the saved unit and factor would be overwritten
  // by the ones already tried, leaving Cancel nothing older to restore.
  if (MaterialTableShown == 1) {
    // Back from the material table: keep what was typed before.
    MaterialTableShown = 0;
    return;
  }
  SavedUnitSystem = ModelHeader.UnitSystem;
  txtTitle.SetText(ModelHeader.ModelTitle);
  mySetUnit();
  chkCMQ.SetValue(ModelHeader.CmqRigidZoneFlag != 0 ? 1 : 0);
  chkTorsion.SetValue(ModelHeader.TorsionIgnoreFlag != 0 ? 1 : 0);
  chkStif.SetValue(ModelHeader.ShapeFactorAutoFlag != 0 ? 1 : 0);
  txtTension.SetText(std::to_string(ModelHeader.TensionIterationCount));
  std::string si = vb::Trim(ModelHeader.SiFactorText);
  txtSI.SetText(si);
  SavedSiFactorText = si;
}

void FrmStart::mySetUnit() {
  int code = ModelHeader.UnitSystem;
  // Codes count from 1 and list indexes from 0, so code 3 selects index 2. With code 0 the entry
  // selected before stays.
  if (code >= 1 && code <= static_cast<int>(UnitSystemEntries.size())) cmbUnit.SetListIndex(code - 1);
}

void FrmStart::myHelpShow() { HelpPageOpen(platform::PathJoin(HelpFolder, "Z75-05-01.mht")); }

void FrmStart::HelpKey(int& keyCode, int) {
  if (keyCode == 112) myHelpShow();
}

void FrmStart::txtTension_Change() {
  // Val reads a leading number and gives 0 for text without one, so an empty box or a lone "-" is
  // left alone while typing; "-1" turns into "5". The replacement is not negative, so a further
  // Change event ends here.
  if (vb::Val(txtTension.Text()) < 0) txtTension.SetText("5");
}

void FrmStart::txtTitle_LostFocus() { txtTitle.SetText(model::TextByteTruncate(txtTitle.Text(), 40)); }

void FrmStart::SelectAllOnFocus(forms::TextBox& box) {
  std::string text = box.Text();
  int start = 0, length = 0;
  model::TextBoxSelectAll(text, start, length);
  // The text goes back before the selection is set, since replacing a text box's text can reset
  // its selection.
  box.SetText(text);
  box.SetSelStart(start);
  box.SetSelLength(length);
}

// Only the box changes here; the header keeps its factor until the entries are applied.
void FrmStart::Command4_Click() { txtSI.SetText("9.80665"); }

void FrmStart::Command3_Click() {
  StartUnitsTry(cmbUnit.Text(), txtSI.Text());
  // Set before the table opens, so that it is already in place when this dialog is next activated.
  MaterialTableShown = 1;
  tables::DataTableOpen(8, false);
}

StartConditions FrmStart::EntriesOf() const {
  // Numbers and the unit travel as the text shown, unconverted; judging them is left to
  // StartConditionsApply.
  StartConditions c;
  c.title = txtTitle.Text();
  c.unit = cmbUnit.Text();
  c.cmqRigidZone = chkCMQ.Value() != 0;
  c.torsionIgnored = chkTorsion.Value() != 0;
  c.shapeFactorAuto = chkStif.Value() != 0;
  c.tensionIterations = txtTension.Text();
  c.siFactor = txtSI.Text();
  return c;
}

void FrmStart::Command1_Click() {
  StartEntry refused = StartEntry::None;
  // On refusal the dialog stays open with its entries intact. Focus moves to the SI factor or the
  // title when one of them was the cause; for another cause it stays where it is.
  if (!StartConditionsApply(EntriesOf(), &refused)) {
    if (refused == StartEntry::SiFactor) txtSI.SetFocus();
    if (refused == StartEntry::Title) txtTitle.SetFocus();
    return;
  }
  Hide();
}

void FrmStart::Command2_Click() {
  ModelHeader.UnitSystem = static_cast<int16_t>(SavedUnitSystem);
  // The saved factor was trimmed on activation, so it is brought back to the header's width of 12.
  // Both header fields are restored before UnitSystemSet is called, so that it works from the old
  // values.
  ModelHeader.SiFactorText = vb::FixedWidth(SavedSiFactorText, 12);
  model::UnitSystemSet();
  Hide();
}

}  // namespace zelk::app
