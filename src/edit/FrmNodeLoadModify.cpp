/*
 * Lets the user write one load component into the picked nodes and then carry on with another set.
 * The buttons share state through SelectedNodeList, which a pick fills, and OperationCancelled,
 * which tells whether the apply was refused. An apply gathers the entries into one request, passes
 * it to NodeLoadModify and on success has the selection redrawn and emptied while the dialog stays
 * open. Picking again only hides the dialog; ending it also drops the selection and the pick and
 * unloads the form.
 */
#include "edit/FrmNodeLoadModify.h"

#include <array>

#include "edit/FrmNodeInf.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Help.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmNodeLoadModify> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

}  // namespace

FrmNodeLoadModify& frmNodeLoadModify() { return slot(); }
bool frmNodeLoadModifyLoaded() { return slot.IsLoaded(); }

FrmNodeLoadModify::FrmNodeLoadModify() : Form("frmNodeLoadModify") {
  SetCaption("節点荷重修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4560, 2640);

  fraDir.SetCaption("荷重方向");
  fraDir.Move(240, 120, 4080, 720);
  // The index is the component number NodeLoadRequestRead stores, so this order is fixed: MY is
  // component 4.
  static constexpr std::array<const char*, 6> names = {"X", "Y", "Z", "MX", "MY", "MZ"};
  for (int k = 0; k <= 5; ++k) {
    forms::OptionButton& b = optDir.Add(*this, "optDir", k, &fraDir);
    b.SetCaption(names[At(k)]);
    b.Move(120.0f + 660.0f * static_cast<float>(k), 300, 600, 300);
  }
  optDir[0].SetValue(true);
  fraLoad.SetCaption("荷重値");
  fraLoad.Move(240, 960, 4080, 660);
  txtLoad.Move(120, 240, 1800, 330);
  txtLoad.SetText("0");
  Command1.SetCaption("マウス選択");
  Command1.Move(240, 1800, 1320, 420);
  Command2.SetCaption("修正実行");
  Command2.Move(1620, 1800, 1320, 420);
  Command3.SetCaption("終了");
  Command3.Move(3000, 1800, 1320, 420);
  CloseBoxButton = &Command3;

  // F1 anywhere in the dialog opens its help page.
  SetKeyPreview(true);
  KeyDown = [](int& keyCode, int) { platform::HelpKeyDown(keyCode, "\\Z75-05-17.mht"); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  SelectAllOnFocus(txtLoad);
}

void FrmNodeLoadModify::Form_Activate() {
  view::PickHandedBack();
}

void FrmNodeLoadModify::Command1_Click() {
  Hide();
  NodeRangePickAgain(view::NodeRangeBy::NodeLoads);
}

void FrmNodeLoadModify::Command2_Click() {
  NodeLoadModify(NodeLoadRequestRead());
  // On a refusal the selection is not emptied here, so the user can correct the value and apply
  // again.
  if (model::OperationCancelled == 1) return;
  SelectionAppliedRedraw();
}

void FrmNodeLoadModify::Command3_Click() {
  Hide();
  model::OperationCancelled = 1;
  // Needs the list still filled, so it comes before the clear.
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

// The loop runs downwards and overwrites, so with options 2 and 4 both set the component ends as
// 2. The value goes on as text, without conversion here.
NodeLoadRequest NodeLoadRequestRead() {
  const FrmNodeLoadModify& f = frmNodeLoadModify();
  NodeLoadRequest request;
  // The first option set; X when none is.
  for (int i = 5; i >= 0; --i)
    if (f.optDir[i].Value()) request.component = i;
  request.value = f.txtLoad.Text();
  request.nodes = model::ListEntries(model::SelectedNodeList);
  return request;
}

}  // namespace zelk::edit
