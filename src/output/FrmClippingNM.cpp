/*
 * Runs the dialog in which the nodes and members for output are typed, picked in the view or
 * imported from list files. Form_Activate brings data in: it turns a finished pick into the
 * selection files, or loads those files, and then fills the grids. The file buttons bypass it and
 * write straight to the model's selection lists and the grids. OK saves the grids and closes only
 * if the save is not refused, while Cancel goes directly to Close, which drops the selection from
 * the view and opens the next dialog. view::MouseMode and CallerCode decide between these paths.
 */
#include "output/FrmClippingNM.h"

#include <cmath>

#include "catalog/CatalogTables.h"
#include "model/ElementId.h"
#include "model/HeldEdits.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Error.h"
#include "platform/MsgBox.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/CanvasMouse.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::output {

namespace {

// Both accessors below go through this one slot, so all callers share a single dialog.
// frmClippingNMLoaded only asks the slot and does not call for the form.
forms::FormSlot<FrmClippingNM> slot;

// Used twice: the constructor gives it to the editor of each grid and Form_Load puts it into the
// shared GridRowLimit. Changing it here keeps the two in step.
constexpr int32_t kRowLimit = 3001;
constexpr float kColumnW = 10;  // columns are this many "W" wide

// Handed to GridInHandWire as a function rather than as a value, so the mode can be read at the
// moment a grid is used instead of being fixed when the dialog is built.
bool ReferenceMode() { return catalog::DatabaseMode == 1; }

void PointerSet(int code) {
  // The hook can be unset, and calling an empty one would fail.
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

// The member-list dialog's ordinary state: write off, pick and OK on.
void MemberFileButtonsOrdinary() {
  view::ListFileButtonsOffer(view::ListFileDialog::Members, {.write = false, .pick = true, .choose = true});
}

// A list file written from the selection: no pick, no choosing.
constexpr view::ListFileButtons WriteOnly{.write = true, .pick = false, .choose = false};

}  // namespace

FrmClippingNM& frmClippingNM() { return slot(); }
bool frmClippingNMLoaded() { return slot.IsLoaded(); }

namespace {

// A list file: its comment line, its count, then up to that many items, each
// read by `item`; what was read before a fault stands. False when there is
// no such file.
template <class ReadItem>
bool ListFileItemsRead(const std::string& path, std::string& comment, ReadItem item) {
  const int ch = vb::FreeFile();
  // This is the one call that gets the path, so it also opens the file on the channel; the reads
  // below and the guard rely on that.
  if (!vb::FileExistCheck(path, ch)) return false;
  vb::ChannelGuard guard(ch);
  try {
    comment = vb::LineInput(ch);
    const double count = vb::InputNumber(ch);
    // The stated count is only an upper bound. A count of 5 over three items gives three, and a
    // count of 0 or less gives none. It stays a double, so a huge number in the file needs no
    // conversion.
    for (double i = 1; i <= count && !vb::Eof(ch); ++i) item(ch);
  } catch (const platform::PlatformError&) {
    // What was read before the fault stands.
  }
  // A file that breaks off still counts as read, so callers test only for a missing file and must
  // accept a short or empty list.
  return true;
}

}  // namespace

NodeListFile NodeListFileRead(const std::string& path) {
  NodeListFile file;
  file.read = ListFileItemsRead(path, file.comment, [&](int ch) {
    int32_t n = 0;
    // A number that does not convert is stored as 0 and not skipped, so the list keeps one entry
    // for each item read. A fault in InputNumber comes before push_back, so it adds nothing.
    if (!SelectionWholeOf(vb::InputNumber(ch), n)) n = 0;
    file.nodes.push_back(n);
  });
  return file;
}

MemberListFile MemberListFileRead(const std::string& path) {
  MemberListFile file;
  file.read = ListFileItemsRead(path, file.comment, [&](int ch) {
    int32_t kind = 0, number = 0;
    if (!SelectionWholeOf(vb::InputNumber(ch), kind)) kind = 0;
    // The sign is dropped: -12 in the file is read as member 12. Both numbers are read before the
    // pair is stored, so a fault between them leaves no half pair behind.
    if (!SelectionWholeOf(std::fabs(vb::InputNumber(ch)), number)) number = 0;
    file.items.emplace_back(kind, number);
  });
  return file;
}

FrmClippingNM::FrmClippingNM() : GridDialogForm("frmClippingNM", {}) {
  SetCaption("出力節点・部材指定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(9960, 7440);
  forms::Label* labels[] = {&Label1, &Label2, &Label3, &Label4};
  const char* captions[] = {"節点", "骨組部材", "トラス部材", "壁エレメント部材"};
  forms::TableGridEditorOptions options;
  options.RowLimit = kRowLimit;
  for (int i = 0; i < SelectionKinds; ++i) {
    // Two columns and two rows: index 3 (壁エレメント部材) lands at left 5040, top 3000. Its grid runs
    // from 3300 to 5700, just clear of the first button row at 5940.
    const float left = 120 + 4920 * static_cast<float>(i % 2);
    const float top = 120 + 2880 * static_cast<float>(i / 2);
    labels[i]->SetCaption(captions[i]);
    labels[i]->Move(left, top, 2400, 255);
    forms::FlexGrid& grid = msgTable.Add(*this, "msgTable", i);
    grid.Move(left, top + 300, 4680, 2400);
    forms::TextBox& editor = txtEdit.Add(*this, "txtEdit", i);
    editor.SetVisible(false);
    forms::TableGridMenus menus;
    menus.mnuEdit = &mnuEdit;  // the pop-up on the right button
    // The editor works on the grid and text box made above with the same index, so both must exist
    // first. editors_ is the last member of the class and is therefore destroyed before the
    // control arrays it refers to.
    editors_[static_cast<std::size_t>(i)] =
        std::make_unique<forms::TableGridEditor>(*this, grid, editor, menus, options);
    // The grid in hand follows the focus, a double click and a scroll; while
    // a catalogue serves for reference no cell is edited or cleared.
    const auto current = [this, i] { CurrentGrid = static_cast<int16_t>(i); };
    forms::GridInHandWire(grid, current, ReferenceMode);
  }
  for (int i = mnuEditItem.LBound(); i <= mnuEditItem.UBound(); ++i)
    if (mnuEditItem.Exists(i)) mnuEditItem[i].Click = [this, i] { mnuEditItem_Click(i); };
  for (int i = mnuModeItem.LBound(); i <= mnuModeItem.UBound(); ++i)
    if (mnuModeItem.Exists(i)) mnuModeItem[i].Click = [this, i] { mnuModeItem_Click(i); };

  const struct {
    forms::CommandButton& button;
    const char* caption;
    float left, top;
  } buttons[] = {{cmdNodeMouse, "節点指示", 120, 5940},   {cmdMemMouse, "部材指示", 1740, 5940},
                 {cmdNodeFile, "節点ﾌｧｲﾙ指示", 3360, 5940}, {cmdMemFile, "部材ﾌｧｲﾙ指示", 4980, 5940},
                 {Command1, "節点ﾌｧｲﾙ作成", 3360, 6420},   {Command2, "部材ﾌｧｲﾙ作成", 4980, 6420},
                 {cmdAddLine, "行追加", 120, 6420},         {cmdOK, "ＯＫ", 6840, 6900},
                 {cmdCansel, "ｷｬﾝｾﾙ", 8400, 6900}};
  // The handlers are wired by hand below, so a new button needs an entry in this table and a Click
  // line of its own.
  for (const auto& b : buttons) {
    b.button.SetCaption(b.caption);
    b.button.Move(b.left, b.top, 1500, 390);
  }
  cmdNodeMouse.Click = [this] { cmdNodeMouse_Click(); };
  cmdMemMouse.Click = [this] { cmdMemMouse_Click(); };
  cmdNodeFile.Click = [this] { cmdNodeFile_Click(); };
  cmdMemFile.Click = [this] { cmdMemFile_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  cmdAddLine.Click = [this] { cmdAddLine_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  CloseBoxButton = &cmdCansel;
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void FrmClippingNM::Form_Load() {
  // The row limit and the column lengths set further down are shared by the grid code and do not
  // belong to this dialog, so they are set again at each load.
  forms::GridRowLimit = kRowLimit;
  for (int i = 0; i < SelectionKinds; ++i) {
    forms::FlexGrid& grid = msgTable[i];
    grid.SetRows(5);
    grid.SetFixedRows(0);
    grid.SetCols(SelectionGridColumns);
    grid.SetFixedCols(0);
    for (int c = 0; c < SelectionGridColumns; ++c) {
      grid.SetColWidth(c, kColumnW * TextWidth("W"));
      grid.SetColAlignment(c, forms::flexAlignRightBottom);
    }
    grid.SetTopRow(0);
    grid.SetRow(0);
    grid.SetCol(0);
    grid.SetRowSel(0);
    grid.SetColSel(0);
  }
  // A cell takes as many bytes as "W"s fit into its width.
  for (int c = 0; c < SelectionGridColumns; ++c)
    forms::GridColumnMaxLength[static_cast<std::size_t>(c)] = static_cast<int32_t>(kColumnW);
  mnuEdit.SetEnabled(true);
  mnuMode.SetEnabled(true);
  // Starts all four editors in the first mode and puts the tick on its menu item. The editors were
  // created in the constructor, so they are there by now.
  mnuModeItem_Click(0);
}

SelectionGrids FrmClippingNM::Grids() { return {&msgTable[0], &msgTable[1], &msgTable[2], &msgTable[3]}; }

void FrmClippingNM::ClippingDataSetTable() { output::ClippingDataSetTable(Grids()); }

void FrmClippingNM::ClippingDataSave(int32_t& saveOption) { output::ClippingDataSave(Grids(), saveOption); }

void FrmClippingNM::ViewDrawAfresh() {
  view::ViewUpdateKind = 1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

void FrmClippingNM::Form_Activate() {
  // A pick that is being returned is not this dialog's to finish, so neither the grids nor the
  // mouse mode are touched.
  if (view::MouseMode == view::Mouse::PickReturn) return;
  if (view::MouseMode == view::Mouse::NodeRange) {
    // The picked nodes must be in the selection file before ClippingDataSetTable runs below,
    // because the grids are filled from the files and not from the pick.
    NodeSelectionFileWrite();
  } else if (view::MouseMode == view::Mouse::ElementRange) {
    ElementSelectionFilesWrite();
  } else if (!SelectionFilesLoad(Grids())) {
    // Without selection files that load, the grids stay as they are and the view is not redrawn.
    return;
  }
  // Runs after the tests on MouseMode above, which need the mode the pick left behind.
  view::PickHandedBack();
  ClippingDataSetTable();
  ViewDrawAfresh();
  CurrentGrid = 0;
  msgTable[0].SetFocus();
}

void FrmClippingNM::Close() {
  for (int i = 0; i < SelectionKinds; ++i) {
    forms::FlexGrid& grid = msgTable[i];
    grid.SetFocus();
    if (grid.Rows() == 1) grid.SetRows(2);
    grid.SetRow(0);
    grid.SetCol(0);
    grid.SetRowSel(0);
    grid.SetColSel(0);
    SelectionGridClear(grid);
  }
  // Each highlight call comes before its clear, since it needs the list still filled to draw the
  // selected items back in their own colours. The other way round it would find nothing to draw.
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  view::SelectionHighlight();
  view::SelectionClear();
  // Drawing the selection back in its own colours leaves what the pick wrote
  // beside it (a member's number where the view shows none, as in the
  // result view); the view is drawn afresh, now without a selection.
  ViewDrawAfresh();
  Hide();
  view::PickEnd();
  if (CallerCode == ClippingFromResultLists) {
    // Reset before the next dialog is shown, so that the code does not outlast this visit.
    CallerCode = 0;
    view::PickDialogShowModal("frm3DOutMain");
  } else {
    // The result-diagram settings skip their own set-up once.
    view::PickReturnMark();
    view::PickDialogShowModal("frmForceBase");
  }
  // Unloading comes last, after the call that shows the next dialog, because nothing may use the
  // form's members once it is unloaded.
  forms::UnloadForm(*this);
}

void FrmClippingNM::cmdOK_Click() {
  int32_t option = 0;
  ClippingDataSave(option);
  // A negative value coming back means the save was refused; the dialog then stays open with the
  // typed numbers still in the grids.
  if (option < 0) return;
  Close();
}

void FrmClippingNM::cmdCansel_Click() { Close(); }

void FrmClippingNM::cmdNodeMouse_Click() {
  ClippingDataSetTable();
  // The member pick made before is let go: the window selects nodes now.
  view::PickRequestsDrop();
  // The requester tells the pick who asked for it. Both callers share this dialog, so CallerCode
  // chooses between the result lists and the result diagrams.
  view::PickBegin(CallerCode == ClippingFromResultLists ? view::NodeRangeBy::ResultLists
                                                        : view::NodeRangeBy::ResultDiagrams);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmClippingNM::cmdMemMouse_Click() {
  // The member pick saves with option 1 where OK uses 0, but a refusal is reported in the same way
  // and keeps the dialog open without starting the pick.
  int32_t option = 1;
  ClippingDataSave(option);
  if (option < 0) return;
  view::PickRequestsDrop();
  view::PickBegin(CallerCode == ClippingFromResultLists ? view::MemberRangeBy::ResultLists
                                                        : view::MemberRangeBy::ResultDiagrams);
  PointerSet(forms::vbCrosshair);
  // The form is only hidden, so its grids and CallerCode live on until the pick ends and
  // Form_Activate runs again.
  Hide();
}

void FrmClippingNM::cmdNodeFile_Click() {
  forms::Form* dialog = view::PickDialog("frmNodeFile");
  if (!dialog) return;
  view::ListFileButtonsOffer(view::ListFileDialog::Nodes, {.write = false, .pick = false, .choose = true});
  dialog->Show(forms::vbModal);
  // The modal dialog reports back through this shared flag and the list path; both are read only
  // after Show returns.
  if (model::OperationCancelled != 0) return;
  // A list written before the nodes were renumbered names other nodes now.
  if (model::WrittenBeforeRenumbering(view::NodeListFilePath) &&
      platform::MsgBox(NodeListBeforeRenumberingQuestion(view::NodeListFilePath), platform::vbYesNo) != platform::vbYes)
    return;
  const NodeListFile file = NodeListFileRead(view::NodeListFilePath);
  if (!file.read) return;
  // Nothing is written past the node list.
  const int32_t room = SelectionListRoom(model::SelectedNodeList);
  // The size is checked before anything is cleared, so a list that is too long leaves the present
  // selection and the grid as they were.
  if (static_cast<int64_t>(file.nodes.size()) > room) {
    platform::MsgBox(SelectionTooManyMessage(room));
    return;
  }
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  SelectionGridClear(msgTable[SelectionNodes]);
  view::NodeListComment = file.comment;
  // Entry 0 holds the count and the items start at 1: nodes 5, 8 and 13 are stored as 3, 5, 8, 13.
  // This is why the copy writes to i + 1.
  model::SelectedNodeList[0] = static_cast<int32_t>(file.nodes.size());
  for (std::size_t i = 0; i < file.nodes.size(); ++i) model::SelectedNodeList[i + 1] = file.nodes[i];
  SelectionGridFill(msgTable[SelectionNodes], file.nodes);
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = 1;
  view::ViewRedraw();
}

void FrmClippingNM::cmdMemFile_Click() {
  forms::Form* dialog = view::PickDialog("frmMemberFile");
  if (!dialog) return;
  view::ListFileButtonsOffer(view::ListFileDialog::Members, {.write = false, .pick = false, .choose = true});
  dialog->Show(forms::vbModal);
  if (model::OperationCancelled != 0) return;
  const MemberListFile file = MemberListFileRead(view::MemberListFilePath);
  if (!file.read) return;
  // Items of kinds 1 to 3 go to their grids as the file names them; those
  // naming a member of the model become identifiers.
  std::array<std::vector<int32_t>, SelectionKinds> shown;
  std::vector<int32_t> ids;
  for (const auto& [kind, number] : file.items) {
    // Kind doubles as the grid index, so 1 to 3 select the frame, truss and wall grids; 0, which
    // also stands for an unreadable kind, would be the node grid and is left out.
    if (kind < 1 || kind > 3) continue;
    shown[static_cast<std::size_t>(kind)].push_back(number);
    // A number without a member in the model still appears in its grid but is not selected. Hence
    // the grids can hold more numbers than the selection list.
    if (const int32_t id = SelectionMemberId(kind, number); id > 0) ids.push_back(id);
  }
  // Only the identifiers are weighed against the room, because only they go into the list.
  const int32_t room = SelectionListRoom(model::SelectedElementList);
  if (static_cast<int64_t>(ids.size()) > room) {
    platform::MsgBox(SelectionTooManyMessage(room));
    return;
  }
  view::SelectionHighlight();
  view::SelectionClear();
  view::MemberListComment = file.comment;
  model::SelectedElementList[0] = static_cast<int32_t>(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) model::SelectedElementList[i + 1] = ids[i];
  // All three member grids are cleared and refilled even when the file has no items of that kind,
  // so no older numbers stay beside the new ones.
  for (int g = SelectionFrames; g <= SelectionWalls; ++g) {
    SelectionGridClear(msgTable[g]);
    SelectionGridFill(msgTable[g], shown[static_cast<std::size_t>(g)]);
  }
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = 1;
  view::ViewRedraw();
}

void FrmClippingNM::Command1_Click() {
  if (forms::Form* dialog = view::PickDialog("frmNodeFile")) {
    view::ListFileButtonsOffer(view::ListFileDialog::Nodes, WriteOnly);
    dialog->Show(forms::vbModal);
  }
  MemberFileButtonsOrdinary();
}

void FrmClippingNM::Command2_Click() {
  if (forms::Form* dialog = view::PickDialog("frmMemberFile")) {
    view::ListFileButtonsOffer(view::ListFileDialog::Members, WriteOnly);
    view::PickRequesterMark(view::MemberRangeBy::ResultDiagrams);
    dialog->Show(forms::vbModal);
  }
  MemberFileButtonsOrdinary();
}

// Takes the same path as the menu command, so the rows are added to the grid in hand.
void FrmClippingNM::cmdAddLine_Click() { mnuEditItem_Click(forms::GridAddRows); }

void FrmClippingNM::mnuEditItem_Click(int index) {
  // An index outside the four grids falls back to the node grid, so the editor array is never read
  // out of bounds.
  Editor(CurrentGrid >= 0 && CurrentGrid < SelectionKinds ? CurrentGrid : 0).mnuEditItem_Click(index);
}

void FrmClippingNM::mnuModeItem_Click(int index) {
  // Unlike the edit commands, the mode applies to all four editors at once. The two ticks treat
  // index 0 as one mode and every other index as the second.
  for (auto& editor : editors_) editor->mnuModeItem_Click(index);
  if (mnuModeItem.Exists(0)) mnuModeItem[0].SetChecked(index == 0);
  if (mnuModeItem.Exists(1)) mnuModeItem[1].SetChecked(index != 0);
}

}  // namespace zelk::output
