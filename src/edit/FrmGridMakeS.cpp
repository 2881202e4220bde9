/*
 * Builds the dialog that asks for a regular grid of nodes and members, and turns its text boxes
 * into a GridRequest for GridModelMake. The constructor places the controls, fills in starting
 * values and wires the two buttons. OK hides the form, reads the request, runs the generation and
 * brings the model and view up to date; Cancel only ends the pick and sets the cancel flag. The
 * form is unloaded last, because GridRequestRead takes the values from its live text boxes.
 */
#include "edit/FrmGridMakeS.h"

#include <array>
#include <vector>

#include "edit/EditHooks.h"
#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "model/ModelChanged.h"
#include "model/ModelChecks.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmGridMakeS> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Full-width characters are narrowed before Val reads the number; as in VB, text with no leading
// number gives 0.
double Real(const std::string& text) { return vb::Val(vb::Narrow(text)); }

}  // namespace

FrmGridMakeS& frmGridMakeS() { return slot(); }
bool frmGridMakeSLoaded() { return slot.IsLoaded(); }

FrmGridMakeS::FrmGridMakeS() : Form("frmGridMakeS") {
  SetCaption("グリッドによるデータ作成");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6120, 4500);

  static constexpr std::array<const char*, 3> directions = {"Ｘ方向", "Ｙ方向", "Ｚ方向"};
  for (int i = 0; i < 3; ++i) {
    // Columns start at 1560, 3000 and 4440. Within a column the 960-wide count box plus its
    // 240-wide spin button equals the 1200 width of the length box below.
    const float left = 1560.0f + 1440.0f * static_cast<float>(i);
    forms::Label& head = lblDir.Add(*this, "lblDir", i);
    head.SetCaption(directions[At(i)]);
    head.Move(left, 120, 1200, 255);
    forms::TextBox& count = txtSN.Add(*this, "txtSN", i);
    count.Move(left, 480, 960, 330);
    count.SetText("3");
    // The array of pointers lasts only for this statement, but the reference stays valid because
    // it binds to the form's own UpDown member.
    forms::UpDown& spin = *std::array<forms::UpDown*, 3>{&UpDown1, &UpDown2, &UpDown3}[At(i)];
    spin.Move(left + 960, 480, 240, 330);
    spin.SetMin(0);
    spin.SetMax(GridSpanCountMax);
    spin.SetBuddy(&count);
    forms::TextBox& length = txtSL.Add(*this, "txtSL", i);
    length.Move(left, 960, 1200, 330);
    length.SetText("1");
  }
  lblSN.SetCaption("スパン数");
  lblSN.Move(120, 540, 1320, 255);
  lblSL.SetCaption("スパン長");
  lblSL.Move(120, 1020, 1320, 255);
  lblNodeStep.SetCaption("層毎の節点番号のステップ数");
  lblNodeStep.Move(120, 1560, 3240, 255);
  txtNodeStep.Move(3480, 1500, 1200, 330);
  txtNodeStep.SetText("0");

  fraNode.SetCaption("最初の節点の情報");
  fraNode.Move(120, 2040, 5880, 1440);
  struct Entry {
    forms::Label* label;
    forms::TextBox* box;
    const char* caption;
    float left, top;
  };
  const std::array<Entry, 4> entries = {Entry{&lblNodeStart, &txtNodeStart, "節点番号", 120, 360},
                                        Entry{&lblX0, &txtX0, "Ｘ座標", 120, 900},
                                        Entry{&lblY0, &txtY0, "Ｙ座標", 2040, 900},
                                        Entry{&lblZ0, &txtZ0, "Ｚ座標", 3960, 900}};
  // Each box starts 840 right of its label's left edge, so the Ｚ box ends at 3960 + 840 + 960 =
  // 5760, inside the 5880-wide frame.
  for (const Entry& e : entries) {
    e.label->SetCaption(e.caption);
    e.label->Move(e.left, e.top + 60, 840, 255);
    e.box->Move(e.left + 840, e.top, 960, 330);
    e.box->SetText("0");
  }
  fraMember.SetCaption("最初の部材番号");
  fraMember.Move(120, 3600, 2880, 780);
  txtMSNo.Move(240, 300, 1200, 330);
  txtMSNo.SetText("0");

  Command1.SetCaption("ＯＫ");
  Command1.Move(3240, 3840, 1320, 480);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(4680, 3840, 1320, 480);
  CloseBoxButton = &Command2;

  for (int i = 0; i < 3; ++i) {
    SelectAllOnFocus(txtSN[i]);
    SelectAllOnFocus(txtSL[i]);
  }
  for (forms::TextBox* box : {&txtNodeStep, &txtNodeStart, &txtX0, &txtY0, &txtZ0, &txtMSNo}) SelectAllOnFocus(*box);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };

  // The focus starts on the first span count and runs down the dialog.
  Activate = [this] { txtSN[0].SetFocus(); };
  // Indexes run 0-2 for the counts, 3-5 for the lengths and 6-13 for the remaining boxes and the
  // two buttons, so a control added in between shifts those after it.
  int tab = 0;
  for (int i = 0; i < 3; ++i) txtSN[i].SetTabIndex(tab++);
  for (int i = 0; i < 3; ++i) txtSL[i].SetTabIndex(tab++);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtNodeStep, &txtNodeStart, &txtX0, &txtY0, &txtZ0,
                                                                  &txtMSNo, &Command1, &Command2})
    c->SetTabIndex(tab++);
}

// Hiding comes first so the dialog is out of the way during generation, yet the form must stay
// loaded until GridRequestRead has run.
void FrmGridMakeS::Command1_Click() {
  Hide();
  PointerSet(forms::vbHourglass);
  // A model that never held a material is a new one: the main window is
  // prepared as for one, and the grid is shown fitted as a whole.
  if (model::MaterialTable.size() > 1 && vb::Trim(model::MaterialTable[1].YoungText).empty()) {
    // The hook is optional and is called only when something has been assigned to it.
    if (EditWindow.NewModelMenusEnable) EditWindow.NewModelMenusEnable();
    view::DisplayRangeMode = view::RangeWholeModel;
    view::PreviousRangePlane = view::RangeWholeModel;
    view::ViewUpdateKind = view::UpdateFullFit;
    view::ViewMode = view::ViewModeModel;
    view::ViewItem = view::ItemModel;
    view::PreviousViewItem = view::ItemModel;
  }
  // A refused grid changes nothing, so the model and its results stay as
  // they were.
  const bool added = GridModelMake(GridRequestRead());
  // Both selections are dropped whether or not the grid was added; the model updates below run
  // only for an added one.
  view::NodeSelectionClear();
  view::SelectionClear();
  if (added) {
    model::ModelChanged();
    model::ModelExtentSet();
    model::UnitSystemSet();
    model::DataTableMenuSet();
    model::UndefinedNoShow();
  }
  view::PickEnd();
  PointerSet(forms::vbDefault);
  view::ProjectionRefit = -1;
  view::ViewRedraw();
  // 0 records that the dialog was left with OK, even if the grid was refused; Command2_Click
  // leaves 1.
  model::OperationCancelled = 0;
  forms::UnloadForm(*this);
}

void FrmGridMakeS::Command2_Click() {
  view::PickEnd();
  model::OperationCancelled = 1;
  Hide();
  forms::UnloadForm(*this);
}

// Must run while the form is loaded. With the boxes untouched it yields spans 3, 3, 3, lengths 1,
// 1, 1, origin 0, 0, 0 and 0 for the step and both first numbers.
GridRequest GridRequestRead() {
  const FrmGridMakeS& g = frmGridMakeS();
  GridRequest request;
  for (int i = 0; i < 3; ++i) {
    request.spans[At(i)] = WholeNumber(g.txtSN[i].Text());
    request.lengths[At(i)] = Real(g.txtSL[i].Text());
  }
  request.origin = {Real(g.txtX0.Text()), Real(g.txtY0.Text()), Real(g.txtZ0.Text())};
  request.levelStep = WholeNumber(g.txtNodeStep.Text());
  request.firstNode = WholeNumber(g.txtNodeStart.Text());
  request.firstMember = WholeNumber(g.txtMSNo.Text());
  return request;
}

}  // namespace zelk::edit
