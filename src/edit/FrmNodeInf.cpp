/*
 * Edits one node in a dialog: number, coordinates, temperature, restraints, support values and
 * loads, saved as a new node or as changes to the selected one. Activation finds the node's row by
 * its number, fills the boxes and makes that node the selection. Both saving buttons first pass
 * the comma and number checks, then call NodeAdd or NodeModify; a refusal travels back through
 * OperationCancelled, which is read after each step. Loads belong to the current load definition,
 * where a node may own several rows: they are shown as one sum and written back by component.
 * EndRoutine puts the dialog back into modify mode and redraws if something changed.
 */
#include "edit/FrmNodeInf.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "edit/EditHooks.h"
#include "edit/ImageSteps.h"
#include "model/NodePlaces.h"
#include "model/CrossFieldRules.h"
#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeRenumber.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "model/NumberEntry.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmNodeInf> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// A typed node number: the narrowed text's value, rounded halves to even
// (kept within the 64-bit range so that any text can be checked).
int64_t NodeNumberRead(const std::string& text) {
  const double v = vb::RoundHalfEven(vb::Val(vb::Narrow(text)));
  // The negated test also catches a NaN, which fails every comparison. Casting a double outside
  // the 64-bit range would be undefined, so 1E20 comes back as 1000000000000000. Within the range
  // halves go to the even number: 2.5 reads as 2 and 3.5 as 4.
  if (!(std::abs(v) < 1e15)) return v < 0 ? -1000000000000000LL : 1000000000000000LL;
  return static_cast<int64_t>(v);
}

std::string Field(const std::string& text, int width) { return vb::FixedWidth(vb::Narrow(text), width); }

// A coordinate as the node's row will hold it.
double TypedCoordinate(const forms::TextBox& box) { return vb::Val(Field(box.Text(), model::NodeCoordinateWidth)); }

// The range check must come before the lookup, as the number is used directly as an index. Rows
// start at 1, so 0 stands for a number without a node.
int32_t RowOfNumber(int64_t n) {
  if (!model::UserNumberInRange(n)) return 0;
  return model::NodeIndexByNumber[At(n)];
}

// The boxes count from 0 and the stored texts from 1, so box 0 goes to text 1 and box 5 to text 6.
// The whole row is overwritten, whatever it held before.
void NodeLoadRowWrite(int32_t row, int32_t n, const FrmNodeInf& f) {
  model::NodeLoadRecord& l = model::NodeLoadTable[At(row)];
  l.LoadDef = loads::CurrentLoadDefinition;
  l.LoadNode = n;
  for (int k = 0; k <= 5; ++k) l.LoadValueText[At(k + 1)] = Field(f.txtP[k].Text(), NodeValueWidth);
}

// Closes the gap by shifting the later rows down: removing row 3 of 5 moves 4 to 3 and 5 to 4,
// blanks row 5 and leaves a total of 4. Row numbers above the removed one are stale afterwards, so
// callers removing several go from the highest down. The row must belong to the current load
// definition, because that definition's count is the one lowered.
void NodeLoadRowRemove(int32_t row) {
  const int32_t last = ModelHeader.NodeLoadTotal;
  for (int32_t i = row; i < last; ++i) model::NodeLoadTable[At(i)] = model::NodeLoadTable[At(i + 1)];
  model::NodeLoadTable[At(last)] = model::NodeLoadRecord{};
  ModelHeader.NodeLoadTotal = last - 1;
  --model::LoadDefinitionTable[At(loads::CurrentLoadDefinition)].NodeLoadCount;
}

// The dialog's entries as a new or changed node's.
NodeEntries EntriesOf(const FrmNodeInf& f) {
  // Only the number is converted here; the other entries stay as typed, so that the checks see the
  // user's own text.
  NodeEntries e;
  e.number = NodeNumberRead(f.txtNodeNo.Text());
  e.x = f.txtX.Text();
  e.y = f.txtY.Text();
  e.z = f.txtZ.Text();
  e.temperature = f.txtTmpNd.Text();
  for (int k = 0; k <= 5; ++k) {
    e.restraints[At(k)] = f.cmbKyokai[k].Text();
    e.supportValues[At(k)] = f.txtUX[k].Text();
    e.loads[At(k)] = f.txtP[k].Text();
  }
  return e;
}

// Every stored reference to node `from` becomes `to`, but for the groups:
// they keep their nodes through SameMoveGroupsKeep.
void NodeReferencesRenumber(int32_t from, int32_t to) {
  const model::ModelHeaderRecord& h = ModelHeader;
  for (int32_t i = 1; i <= h.InclinedNodeCount; ++i)
    if (model::InclinedNodeTable[At(i)].NodeNo == from) model::InclinedNodeTable[At(i)].NodeNo = to;
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    // At most one end is changed per member, which is enough as long as the two ends name
    // different nodes.
    if (model::MemberNodeI[At(i)] == from)
      model::MemberNodeI[At(i)] = to;
    else if (model::MemberNodeJ[At(i)] == from)
      model::MemberNodeJ[At(i)] = to;
    // Axis methods 1 and 2 name a reference node in the first axis text.
    model::FrameMemberRecord& m = model::FrameMemberTable[At(i)];
    // The text is compared as a rounded number, so "12" and "12.0" both name node 12. The axis
    // method is tested first because the text may equal the number by chance under another method,
    // and must then stay.
    if ((m.AxisMethod == 1 || m.AxisMethod == 2) && vb::RoundHalfEven(vb::Val(m.AxisP1Text)) == from)
      m.AxisP1Text = vb::FixedWidth(vb::CStr(static_cast<long>(to)), 12);
  }
  for (int32_t i = 1; i <= h.TrussCount; ++i) {
    model::TrussRecord& t = model::TrussTable[At(i)];
    if (t.NodeI == from)
      t.NodeI = to;
    else if (t.NodeJ == from)
      t.NodeJ = to;
  }
  for (int32_t i = 1; i <= h.WallCount; ++i)
    for (std::size_t c = 1; c <= 4; ++c)
      if (model::WallTable[At(i)].WallNode[c] == from) {
        model::WallTable[At(i)].WallNode[c] = to;
        break;
      }
  // The rows of every load definition are visited, not just those of the current one.
  for (int32_t i = 1; i <= h.NodeLoadTotal; ++i)
    if (model::NodeLoadTable[At(i)].LoadNode == from) model::NodeLoadTable[At(i)].LoadNode = to;
  // There is no early exit here, so a panel that names the node at two corners has both changed:
  // 4, 5, 6, 6 with 6 renumbered to 9 becomes 4, 5, 9, 9.
  for (int32_t i = 1; i <= h.PlaneLoadCount; ++i)
    for (std::size_t c = 1; c <= 4; ++c)
      if (model::PlaneLoadTable[At(i)].PanelNode[c] == from) model::PlaneLoadTable[At(i)].PanelNode[c] = to;
}

}  // namespace

void SelectionAppliedRedraw() {
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  model::ModelChanged();
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

void NodeRangePickAgain(view::NodeRangeBy requester) {
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  view::PickBegin(requester);
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbCrosshair);
}

void NodeNumberMarkDraw(int32_t number, draw::Colour colour) {
  const int32_t row = RowOfNumber(number);
  const std::optional<view::Device> dev = view::CanvasDevice();
  // Nothing is drawn without a canvas or for an unknown number. The row is also checked against
  // the screen coordinates, since a node can have a row in the model that lies beyond that array.
  if (!dev || row <= 0 || At(row) >= view::NodeScreenX.size()) return;
  dev->target.SetForeColor(colour);
  view::NodeNumberScreenDraw(*dev, number, row);
  view::NodeMarkDraw(*dev, number, row);
}

// Gives the first matching row, or 0 when the node has no load in the current definition.
// NodeDialogFill uses it only to learn whether there is a load to show.
int32_t NodeLoadRowFind(int64_t n) {
  const int32_t def = loads::CurrentLoadDefinition;
  for (int32_t i = 1; i <= ModelHeader.NodeLoadTotal && At(i) < model::NodeLoadTable.size(); ++i) {
    const model::NodeLoadRecord& l = model::NodeLoadTable[At(i)];
    if (l.LoadNode == n && l.LoadDef == def) return i;
  }
  return 0;
}

// The rows come in ascending order, and callers rely on it: the front row is the one that keeps a
// component's value, and removal walks from the back.
std::vector<int32_t> NodeLoadRowsOf(int64_t n) {
  const int32_t def = loads::CurrentLoadDefinition;
  std::vector<int32_t> rows;
  for (int32_t i = 1; i <= ModelHeader.NodeLoadTotal && At(i) < model::NodeLoadTable.size(); ++i) {
    const model::NodeLoadRecord& l = model::NodeLoadTable[At(i)];
    if (l.LoadNode == n && l.LoadDef == def) rows.push_back(i);
  }
  return rows;
}

// All six texts are empty when the node has no row in the current definition.
std::array<std::string, 6> NodeLoadShown(int64_t n) {
  std::array<std::string, 6> shown;
  const std::vector<int32_t> rows = NodeLoadRowsOf(n);
  if (rows.empty()) return shown;
  for (int k = 0; k <= 5; ++k) {
    // One row carrying the component shows its text as typed; several show
    // their sum, which is what the node bears.
    double sum = 0;
    int carrying = 0;
    // The first row's text is the fallback when no row carries a value other than zero. With "0"
    // and "7.5" the second row replaces it and "7.5" appears as typed; with "10" and "5" two rows
    // carry the component and the sum "15" is shown.
    shown[At(k)] = vb::Trim(model::NodeLoadTable[At(rows.front())].LoadValueText[At(k + 1)]);
    for (const int32_t r : rows) {
      const std::string& text = model::NodeLoadTable[At(r)].LoadValueText[At(k + 1)];
      const double v = vb::Val(vb::Narrow(text));
      if (v == 0) continue;
      sum += v;
      if (++carrying == 1) shown[At(k)] = vb::Trim(text);
    }
    if (carrying > 1) shown[At(k)] = vb::CStr(sum);
  }
  return shown;
}

// The text is stored as it comes, so the caller must already have brought it to the field width. A
// node without a row gets one appended first.
void NodeLoadComponentSet(int32_t n, int k, const std::string& text) {
  std::vector<int32_t> rows = NodeLoadRowsOf(n);
  if (rows.empty()) rows.push_back(NodeLoadRowAppend(n));
  model::NodeLoadTable[At(rows.front())].LoadValueText[At(k + 1)] = text;
  // The other rows stop carrying the component; one left carrying nothing
  // at all goes (from the last, so the rows still to visit keep their place).
  for (auto r = rows.rbegin(); r + 1 != rows.rend(); ++r) {
    // The loop stops short of the front row, which holds the new value. For rows 2, 5 and 8 it
    // visits 8 and then 5; removing 8 does not move row 5.
    model::NodeLoadRecord& l = model::NodeLoadTable[At(*r)];
    l.LoadValueText[At(k + 1)] = model::Blank(12);
    bool empty = true;
    for (int c = 1; c <= 6; ++c) empty = empty && vb::Val(vb::Narrow(l.LoadValueText[At(c)])) == 0;
    if (empty) NodeLoadRowRemove(*r);
  }
}

FrmNodeInf& frmNodeInf() { return slot(); }

// True means refused, and the focus then goes to the box in error so that the value can be
// corrected there.
bool SupportValueRefused(int code, int k, forms::TextBox& box) {
  if (!SupportValueTextRefused(code, k, box.Text())) return false;
  box.SetFocus();
  return true;
}

void RestraintListFill(forms::ComboBox& box, int k) {
  box.Clear();
  // The third component offers codes 0 to 4, the others 0 to 2. Entries are added in code order,
  // so the list position equals the code, and code 0 starts selected.
  const int offered = k == 2 ? 5 : 3;
  for (int c = 0; c < offered; ++c) box.AddItem(model::SupportCodeText(c));
  box.SetListIndex(0);
}

void EntriesCommaCheck(const std::vector<const forms::TextBox*>& boxes) {
  // The flag is cleared first so that it tells the result of this check alone. The loop ends at
  // the first refused box, so the user gets one message and not one per box.
  model::OperationCancelled = 0;
  for (const forms::TextBox* box : boxes)
    if (CommaRefused(box->Text())) {
      model::OperationCancelled = 1;
      return;
    }
}

bool CommaRefused(const std::string& text) {
  // The normalizing works on a copy, which leaves the caller's text untouched. The position it
  // reports stays 0 when the text has no comma.
  std::string t = text;
  int position = 0;
  model::InputTextNormalize(t, ",", position);
  if (position == 0) return false;
  platform::MsgBox(CommaMessage);
  return true;
}

bool NotNumberRefused(const std::string& text, const model::NumberRule& rule, int width) {
  // The rule of the file field the value ends up in: a number the reader
  // refuses (1E400), or one its field cannot hold, is refused in its words.
  const model::NumberEntry e = model::NumberEntryJudge(text, rule, width);
  if (e.Taken()) return false;
  // A text that is no number gets the dialog's general message; other faults are shown in the
  // words that came with the judgement.
  platform::MsgBox(e.kind == model::NumberFault::NotNumber ? std::string(NotNumberMessage) : e.fault);
  return true;
}

void EntriesNumberCheck(const std::vector<NumberBox>& boxes) {
  // This also clears the flag on entry, so the result of an earlier check has to be read before
  // this one is called.
  model::OperationCancelled = 0;
  for (const NumberBox& b : boxes)
    if (NotNumberRefused(b.box->Text(), b.rule, b.width)) {
      b.box->SetFocus();
      model::OperationCancelled = 1;
      return;
    }
}

void SelectAllOnFocus(forms::TextBox& box) { model::TextBoxSelectAllOnFocus(box); }

FrmNodeInf::FrmNodeInf() : Form("frmNodeInf") {
  SetCaption("節点情報修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7200, 5520);

  const auto place = [](forms::Control& c, float left, float top, float width, float height) {
    c.Move(left, top, width, height);
  };
  lblNodeNo.SetCaption("節点番号");
  place(lblNodeNo, 240, 270, 1080, 255);
  place(txtNodeNo, 1440, 210, 1200, 330);
  lblX.SetCaption("Ｘ座標値");
  place(lblX, 240, 750, 1080, 255);
  place(txtX, 1440, 690, 1800, 330);
  lblY.SetCaption("Ｙ座標値");
  place(lblY, 240, 1170, 1080, 255);
  place(txtY, 1440, 1110, 1800, 330);
  lblZ.SetCaption("Ｚ座標値");
  place(lblZ, 240, 1590, 1080, 255);
  place(txtZ, 1440, 1530, 1800, 330);
  lblTmpNd.SetCaption("温度");
  place(lblTmpNd, 3600, 750, 600, 255);
  place(txtTmpNd, 4320, 690, 1440, 330);
  txtX.SetMaxLength(16);
  txtY.SetMaxLength(16);
  txtZ.SetMaxLength(16);
  txtTmpNd.SetMaxLength(12);

  lblLoad.SetCaption("荷重");
  place(lblLoad, 720, 2070, 1440, 255);
  lblKyokai.SetCaption("拘束条件");
  place(lblKyokai, 2280, 2070, 2280, 255);
  lblUX.SetCaption("強制変位、 弾性バネ係数");
  place(lblUX, 4680, 2070, 2400, 255);
  static constexpr std::array<const char*, 6> rowNames = {"Ｐ１", "Ｐ２", "Ｐ３", "Ｍ１", "Ｍ２", "Ｍ３"};
  for (int k = 0; k <= 5; ++k) {
    // The six rows stand 420 apart: the first starts at 2370 and the last at 4470, ending at 4800,
    // just above the buttons at 4980.
    const float top = 2370.0f + 420.0f * static_cast<float>(k);
    forms::Label& name = lblDof.Add(*this, "lblDof", k);
    name.SetCaption(rowNames[At(k)]);
    place(name, 240, top + 60, 480, 255);
    forms::TextBox& load = txtP.Add(*this, "txtP", k);
    place(load, 720, top, 1440, 330);
    // The Z load sets no limit; its text is cut when stored.
    load.SetMaxLength(k == 2 ? 0 : 12);
    forms::ComboBox& restraint = cmbKyokai.Add(*this, "cmbKyokai", k);
    place(restraint, 2280, top, 2280, 330);
    forms::TextBox& value = txtUX.Add(*this, "txtUX", k);
    place(value, 4680, top, 2160, 330);
    value.SetMaxLength(12);
  }

  Command1.SetCaption("節点追加");
  place(Command1, 240, 4980, 2040, 420);
  Command4.SetCaption("修正＆終了");
  place(Command4, 2520, 4980, 2040, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  place(Command2, 4800, 4980, 2160, 420);
  // Modify mode is the resting state: the add button waits for the Edit menu.
  Command1.SetEnabled(false);

  for (forms::TextBox* box : {&txtNodeNo, &txtX, &txtY, &txtZ, &txtTmpNd}) box->SetText("0");
  for (int k = 0; k <= 5; ++k) {
    txtP[k].SetText("0");
    txtUX[k].SetText("0");
    RestraintListFill(cmbKyokai[k], k);
  }

  // The close box finishes, as "ｷｬﾝｾﾙ" / "終了" does: the dialog stays loaded.
  CloseBoxButton = &Command2;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  for (forms::TextBox* box : {&txtNodeNo, &txtX, &txtY, &txtZ, &txtTmpNd}) SelectAllOnFocus(*box);
  for (int k = 0; k <= 5; ++k) {
    SelectAllOnFocus(txtP[k]);
    SelectAllOnFocus(txtUX[k]);
  }
  // With key preview the form gets a key before the focused control does, so the help page can be
  // opened from any box.
  SetKeyPreview(true);
  KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
}

void FrmNodeInf::Form_KeyDown(int& keyCode, int) {
  if (keyCode == 112 && EditWindow.HelpPageOpen) EditWindow.HelpPageOpen("Z75-05-02.mht");
}

void FrmNodeInf::Form_Activate() {
  if (view::AnalysisOptionMode(view::ProgramModeNow())) Command4.SetEnabled(false);
  NodeDialogFill();
  // The pick is over before pending events run: the release that ends the
  // double-click on the node must not count as a second click, which would
  // take the node out of the selection again.
  view::PickHandedBack();
  platform::DoEvents();
  // Both flags are cleared last because the pending events just processed may have run handlers
  // that set them.
  NodeDialogChanged = 0;
  model::OperationCancelled = 0;
}

// EndRoutine undoes this mode by restoring the captions and buttons, so add mode has to be set
// again each time the dialog is opened for adding.
void FrmNodeInf::AddModeSet() {
  SetCaption("節点追加");
  Command1.SetEnabled(true);
  Command2.SetCaption("終了");
  Command4.SetEnabled(false);
  NextNodeNoSet();
}

void FrmNodeInf::myInputCheck() {
  std::vector<const forms::TextBox*> boxes{&txtNodeNo, &txtX, &txtY, &txtZ, &txtTmpNd};
  for (int k = 0; k <= 5; ++k) boxes.push_back(&txtUX[k]);
  for (int k = 0; k <= 5; ++k) boxes.push_back(&txtP[k]);
  EntriesCommaCheck(boxes);
  // The number check resets the flag when it starts, so without this return a comma refusal would
  // be lost.
  if (model::OperationCancelled == 1) return;
  std::vector<NumberBox> numbers{{&txtNodeNo, model::IntegerNumber, 0},
                                 {&txtX, model::RealNumber, model::NodeCoordinateWidth},
                                 {&txtY, model::RealNumber, model::NodeCoordinateWidth},
                                 {&txtZ, model::RealNumber, model::NodeCoordinateWidth},
                                 {&txtTmpNd, model::RealNumber, model::NodeTemperatureWidth}};
  for (int k = 0; k <= 5; ++k) numbers.push_back({&txtUX[k], model::RealNumber, NodeValueWidth});
  for (int k = 0; k <= 5; ++k) numbers.push_back({&txtP[k], model::RealNumber, NodeValueWidth});
  EntriesNumberCheck(numbers);
}

void FrmNodeInf::Command1_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  // A node numbered inside a range's span joins no group.
  model::SameMoveGroupsKeep groups;
  // The groups are restored before the flag is read, so they are put back after a refused add as
  // well.
  NodeAdd();
  groups.Restore();
  if (model::OperationCancelled == 1) return;
  NewNodeShow();
  model::ModelChanged();
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  // The new node can be picked at once.
  model::ListAppend(model::DisplayedNodeList, ModelHeader.NodeCount);
  model::ModelExtentSet();
  NextNodeNoSet();
  // The full redraw waits for EndRoutine, which looks at this mark; until then NewNodeShow has
  // drawn the new node on the existing view.
  NodesAdded = true;
}

// Clearing NodeDialogChanged keeps EndRoutine out of its branch for changed nodes. Nodes added
// earlier in the same session remain in the model, and NodesAdded still brings their redraw.
void FrmNodeInf::Command2_Click() {
  view::NodeSelectionHighlight();
  model::OperationCancelled = 1;
  NodeDialogChanged = 0;
  view::NodeSelectionClear();
  EndRoutine();
}

void FrmNodeInf::Command4_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  NodeModify();
  if (model::OperationCancelled == 1) return;
  view::NodeSelectionHighlight();
  NodeDialogChanged = 0;
  // Without a selection NodeModify returns with the flag clear and nothing written, so the model
  // is marked as changed only when a node was selected.
  if (model::ListCount(model::SelectedNodeList) > 0) {
    model::ModelChanged();
    NodeDialogChanged = 1;
  }
  view::NodeSelectionClear();
  EndRoutine();
}

void FrmNodeInf::EndRoutine() {
  Hide();
  for (forms::TextBox* box : {&txtNodeNo, &txtX, &txtY, &txtZ}) box->SetText("0");
  for (int k = 0; k <= 5; ++k) {
    txtP[k].SetText("0");
    txtUX[k].SetText("0");
  }
  view::PickEnd();
  Command1.SetEnabled(false);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command4.SetEnabled(true);
  SetCaption("節点情報修正");
  // A change takes precedence over added nodes. Here the model extent is set before the redraw; in
  // the other branch Command1_Click has already set it after each add.
  if (NodeDialogChanged == 1) {
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    model::ModelExtentSet();
    view::ViewRedraw();
  } else if (NodesAdded) {
    // Nodes typed into an empty or wholly shown model may lie outside the
    // view fitted before them: the whole model is fitted again; a window
    // the new nodes stay inside is kept.
    if (view::DisplayRangeMode == view::RangeWholeModel) {
      view::ProjectionRefit = -1;
      view::ViewUpdateKind = view::UpdateFullFit;
    } else {
      view::ViewUpdateKind = view::UpdateKeepScale;
      view::DisplayRangeMode = view::RangeCurrentWindow;
    }
    view::ViewRedraw();
  }
  NodesAdded = false;
}

void NodeAdd() {
  FrmNodeInf& f = frmNodeInf();
  // The index stays at -1 unless a support value caused the refusal; otherwise it names the txtUX
  // box to return to.
  int refused = -1;
  if (!NodeEntriesAdd(EntriesOf(f), &refused) && refused >= 0) f.txtUX[refused].SetFocus();
}

void NewNodeShow() {
  if (NodeNumberRead(frmNodeInf().txtNodeNo.Text()) != 0) view::NewNodeDraw();
}

// One above the highest number is free by definition. Str puts a blank before it, so a highest
// number of 37 gives " 38", which still reads as 38.
void NextNodeNoSet() { frmNodeInf().txtNodeNo.SetText(vb::Str(static_cast<long>(model::MaxNodeNumber) + 1)); }

// An unknown number, or a node not on display, returns before anything is filled, so the boxes
// keep their texts and the selection stays.
void NodeDialogFill() {
  FrmNodeInf& f = frmNodeInf();
  const int64_t n = NodeNumberRead(f.txtNodeNo.Text());
  const int32_t r = RowOfNumber(n);
  if (r <= 0) return;
  int32_t shown = 0;
  view::DisplayedNodeCheck(r, shown);
  if (shown == 0) return;
  const auto row = At(r);
  f.txtX.SetText(vb::Trim(model::NodeXText[row]));
  f.txtY.SetText(vb::Trim(model::NodeYText[row]));
  f.txtZ.SetText(vb::Trim(model::NodeZText[row]));
  f.txtTmpNd.SetText(vb::Trim(model::NodeTemperatureText[row]));
  for (int k = 0; k <= 5; ++k) {
    const std::string text = model::SupportCodeText(model::NodeBoundaryTable[row].BoundaryCode(k + 1));
    f.cmbKyokai[k].SetText(text);
    f.txtUX[k].SetText(vb::Trim(model::NodeSupportValueTable[row].SupportValueText[At(k + 1)]));
  }
  // Without a load row the load boxes are left alone; EndRoutine has set them to "0" when the
  // dialog was last closed.
  if (NodeLoadRowFind(n) != 0) {
    const std::array<std::string, 6> shown = NodeLoadShown(n);
    for (int k = 0; k <= 5; ++k) f.txtP[k].SetText(shown[At(k)]);
  }
  f.Refresh();

  auto& sel = model::SelectedNodeList;
  // Entry 0 of the list is the count and entry 1 the first node, so both must exist before the
  // selection is written.
  if (sel.size() < 2) return;
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (dev) view::DrawFontPrepare(*dev);
  // The node selected before is redrawn in the normal colour while its number is still in the
  // list; once overwritten, it could no longer be found and would stay red.
  if (sel[1] != 0) {
    sel[0] = 1;
    NodeNumberMarkDraw(sel[1], view::ItemColour(view::StyleItem::Foreground));
  }
  sel[1] = static_cast<int32_t>(n);
  NodeNumberMarkDraw(sel[1], draw::RGB(255, 0, 0));
  sel[0] = 1;
  if (dev && view::DisplayConditions.MemberColourMode == 3) view::DrawAttrReset(*dev);
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
  view::DrawFontRestore();
}

void NodeModify() {
  FrmNodeInf& f = frmNodeInf();
  model::OperationCancelled = 0;
  auto& sel = model::SelectedNodeList;
  if (model::ListCount(sel) == 0 || sel.size() < 2) return;
  // The node to change comes from the selection and not from the number box, which may already
  // hold the new number.
  const int32_t old = sel[1];
  const int32_t r = RowOfNumber(old);
  if (r <= 0) return;
  // From here each early return counts as a refusal. The flag is cleared again only at the end,
  // after the checks, the questions and the writing, and no model data is written before the last
  // question is answered.
  model::OperationCancelled = 1;
  const int64_t n = NodeNumberRead(f.txtNodeNo.Text());
  // On refusal the box goes back to the number the node still has.
  if (!NodeNumberAccepted(n, old)) {
    f.txtNodeNo.SetText(vb::CStr(static_cast<long>(old)));
    return;
  }
  // The add's checks of what the node keeps.
  const NodeEntries entries = EntriesOf(f);
  std::array<int16_t, 6> codes{};
  bool loaded = false;
  int refused = -1;
  if (!NodeEntriesChecked(entries, codes, loaded, &refused)) {
    if (refused >= 0) f.txtUX[refused].SetFocus();
    return;
  }
  // Coordinates that bring the node onto another's place are asked about,
  // as a move is.
  if (!model::CoincidenceAgreed({{r, TypedCoordinate(f.txtX), TypedCoordinate(f.txtY), TypedCoordinate(f.txtZ), true,
                                  true, true}}))
    return;

  // A reference node moved on its own turns the members whose axes it gives:
  // asked before it moves.
  std::optional<MovedReferences> references;
  // The comparison uses the typed values as they will be stored, so digits that the field cuts off
  // do not count as a move. The question is put under the old number, as the renumbering comes
  // later.
  if (TypedCoordinate(f.txtX) != model::NodeX[At(r)] || TypedCoordinate(f.txtY) != model::NodeY[At(r)] ||
      TypedCoordinate(f.txtZ) != model::NodeZ[At(r)])
    references.emplace(std::vector<int32_t>{old});

  const auto number = static_cast<int32_t>(n);
  if (number != old) {
    // The node keeps the groups it is in, whatever ranges its numbers fall in.
    model::SameMoveGroupsKeep groups;
    // The new number is entered before the old one is released. With equal numbers the release
    // would erase the node's own entry, which is why this block runs only for a real change. From
    // 12 to 40, entry 40 gets the row and entry 12 becomes 0.
    model::NodeIndexByNumber[At(number)] = r;
    model::NodeNumber[At(r)] = number;
    model::NodeIndexByNumber[At(old)] = 0;
    if (number > model::MaxNodeNumber) model::MaxNodeNumber = number;
    NodeReferencesRenumber(old, number);
    groups.Restore([&](int32_t n) { return n == old ? number : n; });
    // The selection must follow the new number, because Command4_Click still works with it after
    // this returns.
    sel[1] = number;
    model::NodesRenumberedTell({{old, number}});
  }
  // The old place is taken before NodeRowWrite overwrites it, so that the warning is given only
  // when a coordinate has changed.
  const std::array<double, 3> before{model::NodeX[At(r)], model::NodeY[At(r)], model::NodeZ[At(r)]};
  NodeRowWrite(r, entries, codes);
  SupportCountsRecount();
  if (references) references->Keep();
  if (before != std::array<double, 3>{model::NodeX[At(r)], model::NodeY[At(r)], model::NodeZ[At(r)]})
    model::MovedNodesWarn({number});

  const int32_t def = loads::CurrentLoadDefinition;
  // Without a valid current definition there is no place for loads, and the load entries are
  // passed over.
  if (def >= 1 && def <= ModelHeader.LoadDefinitionCount) {
    // The node's load is every row of it in the definition (they add), as
    // the dialog showed it.
    const std::vector<int32_t> rows = NodeLoadRowsOf(number);
    if (!loaded) {
      // Removal shifts the later rows down, so going from the last keeps the remaining row numbers
      // right.
      for (auto r = rows.rbegin(); r != rows.rend(); ++r) NodeLoadRowRemove(*r);
    } else if (rows.size() <= 1) {
      NodeLoadRowWrite(rows.empty() ? NodeLoadRowAppend(number) : rows.front(), number, f);
    } else {
      // Several rows: a component left as shown keeps its rows; a changed
      // one becomes the node's whole load in that direction.
      const std::array<std::string, 6> shown = NodeLoadShown(number);
      for (int k = 0; k <= 5; ++k)
        if (vb::Trim(f.txtP[k].Text()) != shown[At(k)])
          NodeLoadComponentSet(number, k, Field(f.txtP[k].Text(), NodeValueWidth));
    }
  }
  model::OperationCancelled = 0;
}

// The number and temperature boxes keep their texts, while the restraint lists are refilled and
// return to their first entry.
void NodeDialogReset() {
  FrmNodeInf& f = frmNodeInf();
  for (forms::TextBox* box : {&f.txtX, &f.txtY, &f.txtZ}) box->SetText("0");
  for (int k = 0; k <= 5; ++k) {
    f.txtP[k].SetText("0");
    f.txtUX[k].SetText("0");
    RestraintListFill(f.cmbKyokai[k], k);
  }
}

void SupportCountsRecount() { model::SupportCountsStore(); }

}  // namespace zelk::edit
