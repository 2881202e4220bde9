/*
 * Turns the user's picks in a list of load definitions into flags and hands them to
 * NodeWeightsMake, which checks them, computes and reports. The constructor lays out the controls
 * and binds their events, and Form_Load fills the list. Item position is the sole link between a
 * list row and its definition, so the list must stay in table order.
 */
#include "loads/forms/FrmNodeWeightCalc.h"

#include "loads/seismic/NodeWeight.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmNodeWeightCalc> slot;

// An empty std::function throws when called, so until a handler is installed the table buttons do
// nothing.
void TableShow(int32_t kind) {
  if (LoadTableShow) LoadTableShow(kind);
}

}  // namespace

FrmNodeWeightCalc& frmNodeWeightCalc() { return slot(); }

FrmNodeWeightCalc::FrmNodeWeightCalc() : Form("frmNodeWeightCalc") {
  SetCaption("節点重量算定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7440, 4560);
  Frame1.SetCaption("節点重量算定用荷重定義番号指定");
  Frame1.Move(120, 120, 4560, 4320);
  lstLoadCase.SetMultiSelect(1);
  lstLoadCase.Move(120, 300, 4320, 3300);
  Command1.SetCaption("全選択");
  Command1.Move(120, 3720, 2100, 420);
  Command2.SetCaption("全解除");
  Command2.Move(2340, 3720, 2100, 420);
  Command7.SetCaption("震度グループデータ表示");
  Command7.Move(4800, 180, 2520, 600);
  Command5.SetCaption("節点重量表表示");
  Command5.Move(4800, 900, 2520, 600);
  Command4.SetCaption("節点重量計算＆震度ｸﾞﾙｰﾌﾟ重量集計");
  Command4.Move(4800, 2520, 2520, 840);
  Command3.SetCaption("ｷｬﾝｾﾙ");
  Command3.Move(4800, 3840, 2520, 480);
  CloseBoxButton = &Command3;

  Load = [this] { Form_Load(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command7.Click = [this] { Command7_Click(); };
}

// Clearing first keeps a repeated load from listing definitions twice.
void FrmNodeWeightCalc::Form_Load() {
  lstLoadCase.Clear();
  for (int32_t k = 1; k <= model::ModelHeader.LoadDefinitionCount; ++k)
    lstLoadCase.AddItem("荷重定義" + vb::Str(static_cast<long>(k)) + "  " +
                        model::LoadDefinitionTable[static_cast<std::size_t>(k)].LoadDefinitionName);
}

// With items 0 and 2 of three selected the result is {true, false, true}: definitions 1 and 3 take
// part.
std::vector<bool> FrmNodeWeightCalc::Chosen() const {
  std::vector<bool> chosen(static_cast<std::size_t>(lstLoadCase.ListCount()));
  for (int i = 0; i < lstLoadCase.ListCount(); ++i) chosen[static_cast<std::size_t>(i)] = lstLoadCase.Selected(i);
  return chosen;
}

void FrmNodeWeightCalc::Command1_Click() {
  for (int i = 0; i < lstLoadCase.ListCount(); ++i) lstLoadCase.SetSelected(i, true);
}

void FrmNodeWeightCalc::Command2_Click() {
  for (int i = 0; i < lstLoadCase.ListCount(); ++i) lstLoadCase.SetSelected(i, false);
}

// A refusal returns false and leaves the cancel caption; after a calculation the weights are
// already stored, so the button then reads as finish.
void FrmNodeWeightCalc::Command4_Click() {
  if (NodeWeightsMake(Chosen())) Command3.SetCaption("終了");
}

void FrmNodeWeightCalc::Command5_Click() { TableShow(3); }
void FrmNodeWeightCalc::Command7_Click() { TableShow(101); }

// Closing restores nothing: weights already calculated stay in the model.
void FrmNodeWeightCalc::Command3_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::loads
