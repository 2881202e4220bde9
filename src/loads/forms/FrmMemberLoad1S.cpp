/*
 * Edits the loads of frame members in a grid, with an exchange file as the path between the model
 * tables and the dialog. The opener writes the rows to the file, activation reads them into the
 * grid, and saving checks them and writes them back. For a single member MemberLoadEdit applies
 * the file after the modal dialog closes; in batch mode the dialog calls MemberLoadReadBack, which
 * gives the same rows to each selected frame member. A header State of 0 means there is nothing to
 * apply. ExpandedLoadBrowse shows expanded loads in the same form and reads nothing back.
 */
#include "loads/forms/FrmMemberLoad1S.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "loads/MemberLoadExchange.h"
#include "loads/UnitLoadValue.h"
#include "model/CrossFieldRules.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmMemberLoad1S> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

constexpr int kRowLimit = 50;
constexpr const char* Unused = UnusedParameterMark;

struct Column {
  const char* header;
  int widthW;  // in widths of "W"
  int maxBytes;
};
// The order fixes the column numbers used below: 0 length basis, 1 type, 2 direction, 3 factor, 4
// unit-load symbol, 5 unit-load value, 6 to 11 P1 to P6. Moving a column means changing those
// numbers too.
constexpr std::array<Column, 12> kColumns = {{{"長さ\r取方", 5, 1},
                                              {"タイ\r  プ", 5, 2},
                                              {"方\r向", 3, 1},
                                              {"倍率", 13, 12},
                                              {"単位荷\r重記号", 7, 6},
                                              {"単位荷重", 13, 12},
                                              {"P1", 13, 12},
                                              {"P2", 13, 12},
                                              {"P3", 13, 12},
                                              {"P4", 13, 12},
                                              {"P5", 13, 12},
                                              {"P6", 13, 12}}};
constexpr float kW = 120;  // twips of a "W" in the dialog's font

// Full-width digits are narrowed before the conversion. Text without a leading number, and so an
// empty cell, counts as 0.
double CellNumber(const forms::FlexGrid& g, int r, int c) { return vb::Val(vb::Narrow(g.TextMatrix(r, c))); }
std::string Trimmed(const forms::FlexGrid& g, int r, int c) { return vb::Trim(g.TextMatrix(r, c)); }

int RoundedInt(double v) { return static_cast<int>(vb::RoundHalfEven(v)); }

// Cells holding only blanks count as empty.
bool RowEmpty(const forms::FlexGrid& g, int r) {
  for (int c = 0; c < g.Cols(); ++c)
    if (!Trimmed(g, r, c).empty()) return false;
  return true;
}

// The member's row and its length, or false when `id` is not a frame member.
bool FrameMember(int32_t id, int32_t& memberNo, double& length) {
  // Frame member ids run from 1 to below TrussIdBase. The table size is tested as well, so a stale
  // id in the selection cannot index past the end.
  if (id < 1 || id >= model::TrussIdBase || At(id) >= model::FrameMemberTable.size()) return false;
  memberNo = model::FrameMemberTable[At(id)].MemberNo;
  // Node numbers are not coordinate rows and go through NodeIndexByNumber. A number outside that
  // table gives row 0 instead of an access beyond its end.
  const auto row = [](int32_t node) {
    return node >= 0 && At(node) < model::NodeIndexByNumber.size() ? At(model::NodeIndexByNumber[At(node)]) : 0;
  };
  const std::size_t i = row(model::MemberNodeI[At(id)]), j = row(model::MemberNodeJ[At(id)]);
  const double dx = model::NodeX[j] - model::NodeX[i], dy = model::NodeY[j] - model::NodeY[i],
               dz = model::NodeZ[j] - model::NodeZ[i];
  // Straight distance between the two end nodes: differences of 3, 4 and 0 give a length of 5.
  length = std::sqrt(dx * dx + dy * dy + dz * dz);
  return true;
}

// Element 0 of the list holds the count and the entries start at 1: {2, 7, 9} gives 7. An empty
// selection gives 0, which FrameMember refuses.
int32_t FirstSelected() {
  const auto& sel = model::SelectedElementList;
  return sel.size() > 1 && sel[0] > 0 ? sel[1] : 0;
}

// Tells the user when no valid definition is current. That happens, for example, after an analysis
// case has been chosen, because the chooser then sets the current definition to 0.
bool LoadDefinitionMissing() {
  const int32_t def = CurrentLoadDefinition;
  if (def >= 1 && def <= model::ModelHeader.LoadDefinitionCount) return false;
  platform::MsgBox(NoLoadDefinitionMessage, platform::vbOKOnly + platform::vbExclamation);
  return true;
}

// The row numbers index the table without a check, so they must come from a search of that same
// table.
std::vector<model::MemberLoadRecord> Records(const std::vector<model::MemberLoadRecord>& table,
                                             const std::vector<int32_t>& rows) {
  std::vector<model::MemberLoadRecord> out;
  for (int32_t r : rows) out.push_back(table[At(r)]);
  return out;
}

void ViewAfterChange(int32_t refit) {
  view::ProjectionRefit = refit;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = 1;
  view::ViewRedraw();
}

}  // namespace

FrmMemberLoad1S& frmMemberLoad1S() { return slot(); }

FrmMemberLoad1S::FrmMemberLoad1S()
    : GridDialogForm("frmMemberLoad1S", {"ﾌｧｲﾙ", {"放棄終了"}, true}),
      Editor(*this, msgTable, txtEdit, EditorMenus(&Command3),
             [this] {
               forms::TableGridEditorOptions o;
               o.HelpPage = [] { return std::string("\\Z7-05-19.mht"); };
               o.BandTop = 0.2f;
               o.BandHeight = 0.7f;
               // Two columns affect others. A new symbol in column 4 can fetch its unit load into
               // column 5, and a new type in column 1 refits P1 to P6.
               o.CellCommitted = [this] {
                 const int r = msgTable.Row();
                 if (msgTable.Col() == 4) CMQUnitLoadRef(r, 0);
                 if (msgTable.Col() == 1) Change_abcd(r);
               };
               return o;
             }()) {
  SetCaption("部材荷重の編集");
  SetFont("ＭＳ ゴシック", 9);
  msgTable.SetFont("ＭＳ ゴシック", 9);
  txtEdit.SetFont("ＭＳ ゴシック", 9);
  msgTable.SetCols(12);
  msgTable.SetRows(11);
  msgTable.SetFixedRows(1);
  msgTable.SetFixedCols(0);
  float width = 0;
  for (int c = 0; c < 12; ++c) {
    msgTable.SetTextMatrix(0, c, kColumns[At(c)].header);
    msgTable.SetColWidth(c, kW * static_cast<float>(kColumns[At(c)].widthW));
    width += kW * static_cast<float>(kColumns[At(c)].widthW);
  }
  msgTable.SetRowHeight(0, 480);
  // The column widths add up to 124 units, or 14880 twips. With 172.8 for the gaps and 240 more
  // the grid is 15292.8 wide, and the client area 200 wider.
  const float gridWidth = width + 0.12f * 12 * kW + 240;
  SetClientSize(gridWidth + 200, 5400);
  lblNo.Move(120, 120, 2400, 255);
  lblLength.Move(2640, 120, 2400, 255);
  msgTable.Move(0, 480, gridWidth, 4080);
  Command1.SetCaption("更新＆終了");
  Command2.SetCaption("キャンセル");
  Command3.SetCaption("行追加");
  Command4.SetCaption("修正＆他部材選択");
  // The buttons are laid out from the right edge leftwards, each 1800 wide with a gap of 60.
  // Cancel starts at 13462.8 and the next button at 11602.8, so the order in the braces is the
  // order from right to left.
  float right = gridWidth - 30;
  for (forms::CommandButton* b : {&Command2, &Command1, &Command4, &Command3}) {
    b->Move(right - 1800, 4680, 1800, 450);
    right -= 1800 + 60;
  }
  CloseBoxButton = &Command2;
  forms::OnClick(mnuFileItem, [this](int) { Command2_Click(); });
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  // The row and column limits are kept outside this form. They are set again at each activation,
  // before the table is filled, so limits left by another grid do not apply here.
  Activate = [this] {
    forms::GridRowLimit = kRowLimit;
    for (int c = 0; c < 12; ++c) forms::GridColumnMaxLength[At(c)] = kColumns[At(c)].maxBytes;
    LoadMyTable();
  };
}

// An unreadable file leaves the grid and the member fields as they are; the captions and buttons
// are still set.
void FrmMemberLoad1S::LoadMyTable() {
  MemberLoadExchangeHeader h;
  std::vector<model::MemberLoadRecord> rows;
  if (MemberLoadExchangeRead(MemberLoadExchangeFilePath, h, rows)) {
    MemberNo = h.MemberNo;
    MemberLength = h.MemberLength;
    ReservedLength = h.ReservedLength;
    const int n = static_cast<int>(rows.size());
    // The grid has ten data rows below its header from the start, and it grows only for more: 14
    // loads need 15 rows.
    if (n > 10) msgTable.SetRows(n + 1);
    for (int i = 1; i <= n; ++i) {
      const model::MemberLoadRecord& r = rows[At(i - 1)];
      msgTable.SetTextMatrix(i, 0, model::FormatRight(static_cast<int>(r.LengthBasis), "0"));
      msgTable.SetTextMatrix(i, 1, model::FormatRight(static_cast<int>(r.LoadType), "#0"));
      msgTable.SetTextMatrix(i, 2, model::FormatRight(static_cast<int>(r.LoadDirection), "0"));
      msgTable.SetTextMatrix(i, 3, vb::Trim(r.FactorText));
      msgTable.SetTextMatrix(i, 4, vb::Trim(r.UnitLoadSymbol));
      msgTable.SetTextMatrix(i, 5, model::SignificantFormat(r.UnitLoadValue));
      // MemberLoadPText is indexed from 1, so P1 goes to column 6 and P6 to column 11.
      for (int k = 1; k <= 6; ++k) msgTable.SetTextMatrix(i, 5 + k, vb::Trim(r.MemberLoadPText[At(k)]));
      // This has to follow the filling of column 5: when the symbol is found, the unit-load
      // table's present text replaces the value from the file.
      CMQUnitLoadRef(i, 1);
    }
  }
  // The number and length describe one member, so they are hidden in batch mode, where the rows go
  // to several. "修正＆他部材選択" is enabled only there.
  if (!BatchMode()) {
    lblNo.SetCaption("部材番号 = " + model::FormatRight(static_cast<long>(MemberNo), "###0"));
    lblLength.SetCaption("部材長 L= " + model::FormatRight(MemberLength, "##0.000"));
    lblNo.SetVisible(true);
    lblLength.SetVisible(true);
    Command1.SetCaption("更新＆終了");
    Command4.SetEnabled(false);
  } else {
    lblNo.SetVisible(false);
    lblLength.SetVisible(false);
    Command1.SetCaption("修正＆終了");
    Command4.SetEnabled(true);
  }
}

// Blank rows are left out, but each entry keeps its grid row in Row. With grid rows 1 and 3
// filled, the request has two entries with Row 1 and 3, so a fault can still be shown at the right
// cell.
MemberLoadRequest FrmMemberLoad1S::Request() const {
  MemberLoadRequest q;
  q.MemberNo = MemberNo;
  q.MemberLength = MemberLength;
  q.ReservedLength = ReservedLength;
  for (int r = 1; r < msgTable.Rows(); ++r) {
    if (RowEmpty(msgTable, r)) continue;
    MemberLoadRowEntry row;
    row.Row = r;
    for (int c = 0; c < MemberLoadColumns && c < msgTable.Cols(); ++c) row.Cells[At(c)] = msgTable.TextMatrix(r, c);
    q.Rows.push_back(std::move(row));
  }
  return q;
}

bool FrmMemberLoad1S::SaveMyTable() {
  Editor.GridFocus();
  // Row 1 is selected next, so the grid must have at least one data row even if they were all
  // removed.
  if (msgTable.Rows() < 2) msgTable.SetRows(2);
  msgTable.SetRow(1);
  msgTable.SetCol(0);
  const MemberLoadRequest request = Request();
  // The callback puts a question to the user while the check runs and returns true for OK.
  const MemberLoadRowFault fault = MemberLoadRowsCheck(request, [](const MemberLoadRowFault& f) {
    return platform::MsgBox(f.Message, platform::vbOKCancel + platform::vbExclamation) == platform::vbOK;
  });
  // The cursor goes to the faulty cell before the message, so the user sees which entry is meant.
  // Nothing has been written to the file yet.
  if (fault.What != MemberLoadRowFault::Kind::None) {
    msgTable.SetRow(fault.Row);
    msgTable.SetCol(fault.Col);
    if (fault.What == MemberLoadRowFault::Kind::Refused)
      platform::MsgBox(fault.Message, platform::vbOKOnly + platform::vbExclamation);
    return false;
  }
  // The unit loads of the table show the values saved.
  for (const MemberLoadRowEntry& row : request.Rows) CMQUnitLoadRef(row.Row, 0);
  if (!MemberLoadExchangeLinesWrite(MemberLoadExchangeFilePath, MemberLoadSaveLines(request))) {
    platform::MsgBox(MemberLoadFileFailedMessage, platform::vbOKOnly + platform::vbExclamation);
    return false;
  }
  return true;
}

// Refits P1 to P6 after a change of type. The type's entry rules decide for each cell whether it
// is marked unused, keeps its text or gets a starting value; an unknown type empties all six.
void FrmMemberLoad1S::Change_abcd(int row) {
  if (row < 1 || row >= msgTable.Rows()) return;
  const model::MemberLoadType* type = model::MemberLoadTypeOf(RoundedInt(CellNumber(msgTable, row, 1)));
  // A unit load of 0 or an empty cell marks the row as fresh. Under ZeroIfFresh a typed 2.5 then
  // becomes "0.000", while with a unit load of 3 it is kept.
  const bool fresh = CellNumber(msgTable, row, 5) == 0;
  for (int k = 0; k < 6; ++k) {
    const int c = 6 + k;
    const std::string now = Trimmed(msgTable, row, c);
    // The unused mark left by the previous type does not count as a value; otherwise it would be
    // carried into a cell the new type uses.
    const bool given = !now.empty() && now != Unused;
    std::string next;  // a type no row has: every cell empty
    if (type != nullptr) {
      switch (type->entries[At(k)]) {
        case model::MemberLoadEntry::Unused: next = Unused; break;
        // Here an entered 0 is replaced by "1.000" as well, whereas ZeroIfEmpty below keeps a
        // typed 0.
        case model::MemberLoadEntry::OneIfEmpty:
          next = now != Unused && CellNumber(msgTable, row, c) != 0 ? now : "1.000";
          break;
        case model::MemberLoadEntry::ZeroIfEmpty: next = given ? now : "0.000"; break;
        case model::MemberLoadEntry::ZeroIfFresh: next = given && !fresh ? now : "0.000"; break;
        case model::MemberLoadEntry::BlankIfFresh: next = given && !fresh ? now : ""; break;
      }
    }
    msgTable.SetTextMatrix(row, c, next);
  }
}

void FrmMemberLoad1S::CMQUnitLoadRef(int row, int) {
  // Row 0 holds the headers and must not be overwritten.
  if (row < 1 || row >= msgTable.Rows()) return;
  // The rule of the table stores: a symbol of the unit-load table shows that
  // unit load's long-term text; any other symbol keeps the typed value.
  if (const model::UnitLoadRecord* u = UnitLoadOfSymbol(Trimmed(msgTable, row, 4)))
    msgTable.SetTextMatrix(row, 5, vb::Trim(u->LongTermText));
}

// LoadMyTable writes only as many rows as the file holds, so old rows left in the grid would
// appear below a shorter table.
void FrmMemberLoad1S::GridClear() {
  for (int r = 1; r < msgTable.Rows(); ++r)
    for (int c = 0; c < msgTable.Cols(); ++c) msgTable.SetTextMatrix(r, c, "");
}

void FrmMemberLoad1S::BatchCaptionsReset() {
  SetCaption("部材荷重の編集");
  Command1.SetCaption("更新＆終了");
  Command1.SetEnabled(true);
  Command3.SetEnabled(true);
  Command4.SetEnabled(false);
}

void FrmMemberLoad1S::Leave() {
  view::MemberLabelField = 0;
  view::PickEnd();
}

// Nothing is written until the comma check passes, and a failed save keeps the dialog open. In
// batch mode the rows are applied here, before Leave ends the pick; for a single member
// MemberLoadEdit applies them once the modal call returns.
void FrmMemberLoad1S::Command1_Click() {
  int32_t comma = 0;
  Editor.TableDataCheck(comma);
  if (comma > 0) return;
  if (!SaveMyTable()) return;
  if (BatchMode()) {
    MemberLoadReadBack();
    BatchCaptionsReset();
  }
  GridClear();
  Leave();
  ViewAfterChange(-1);
  forms::UnloadForm(*this);
}

// Nothing is saved on this path. In batch mode the file is still read back, and a State of 0 there
// leaves the loads as they are while the selection is dealt with.
void FrmMemberLoad1S::Command2_Click() {
  if (BatchMode()) {
    MemberLoadReadBack();
    BatchCaptionsReset();
  }
  GridClear();
  forms::UnloadForm(*this);
  Leave();
}

void FrmMemberLoad1S::Command4_Click() {
  // The comma check first, as the other saving button does.
  int32_t comma = 0;
  Editor.TableDataCheck(comma);
  if (comma > 0) return;
  if (!SaveMyTable()) return;
  // The rows must reach the selected members before PickBegin starts a new selection.
  MemberLoadReadBack();
  GridClear();
  forms::UnloadForm(*this);
  view::PickBegin(view::MemberRangeBy::MemberLoads);
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(2);
  // The file still holds the rows just applied. Without the reset, cancelling the next round would
  // read them back and give them to the newly picked members.
  if (!MemberLoadExchangeReset(MemberLoadExchangeFilePath))
    platform::MsgBox(MemberLoadFileFailedMessage, platform::vbOKOnly + platform::vbExclamation);
}

// Edits the first selected element only. A selection that does not start with a frame member ends
// without a message, while a missing load definition is reported.
void MemberLoadEdit(int32_t fromMemberDialog) {
  int32_t m = 0;
  double length = 0;
  if (!FrameMember(FirstSelected(), m, length)) return;
  if (LoadDefinitionMissing()) return;
  const int32_t def = CurrentLoadDefinition;
  if (!MemberLoadExchangeWrite(MemberLoadExchangeFilePath, m, length,
                               Records(model::MemberLoadTable, MemberLoadRowsOf(m, def)), false)) {
    // A file left from another member must never be applied to this one.
    platform::MsgBox(MemberLoadFileFailedMessage, platform::vbOKOnly + platform::vbExclamation);
    return;
  }
  // The call returns once the dialog is closed, so the file read next holds its result.
  frmMemberLoad1S().Show(forms::vbModal);
  MemberLoadExchangeHeader h;
  std::vector<model::MemberLoadRecord> rows;
  if (!MemberLoadExchangeRead(MemberLoadExchangeFilePath, h, rows)) return;
  if (h.State == 0) {
    // After a cancel the selection is kept when the call came from the member dialog, unless the
    // view is showing member loads.
    if (fromMemberDialog == 0 || view::ViewItem == view::ItemMemberLoads) {
      view::SelectionHighlight();
      view::SelectionClear();
    }
    return;
  }
  // The rows read back take the place of the member's loads in this definition, so a row removed
  // in the grid is removed from the model too.
  MemberLoadRowsReplace(m, def, rows);
  view::SelectionHighlight();
  model::ModelChanged();
  view::ElementDialogMode = view::ElementStep::LoadsStored;
  view::SelectionClear();
  ViewAfterChange(1);
}

// Uses the editor for viewing only: the save and add-row buttons are disabled, and the file is not
// read back, so the model tables are not changed from here.
void ExpandedLoadBrowse() {
  int32_t m = 0;
  double length = 0;
  if (!FrameMember(FirstSelected(), m, length)) return;
  const int32_t def = CurrentLoadDefinition;
  if (!MemberLoadExchangeWrite(MemberLoadExchangeFilePath, m, length,
                               Records(model::ExpandedMemberLoadTable, ExpandedMemberLoadRowsOf(m, def)), true)) {
    platform::MsgBox(MemberLoadFileFailedMessage, platform::vbOKOnly + platform::vbExclamation);
    return;
  }
  FrmMemberLoad1S& f = frmMemberLoad1S();
  f.Command1.SetEnabled(false);
  f.Command3.SetEnabled(false);
  f.SetCaption("展開部材荷重閲覧");
  f.Show(forms::vbModal);
  view::SelectionHighlight();
  view::SelectionClear();
}

// Applies the saved rows to the whole selection. It relies on SelectedElementList still holding
// the picked members, so it must run before the selection is cleared or a new pick begins.
void MemberLoadReadBack() {
  MemberLoadExchangeHeader h;
  std::vector<model::MemberLoadRecord> rows;
  // An unreadable file applies nothing and changes nothing.
  if (!MemberLoadExchangeRead(MemberLoadExchangeFilePath, h, rows)) {
    view::SelectionHighlight();
    view::SelectionClear();
    return;
  }
  if (h.State == 0) {
    if (view::ViewItem == view::ItemMemberLoads) {
      view::SelectionHighlight();
      view::SelectionClear();
    }
    view::SelectionHighlight();
    return;
  }
  const int32_t def = CurrentLoadDefinition;
  const auto& sel = model::SelectedElementList;
  std::vector<int32_t> members;
  // Entries run from 1 to the count. The size test also stops the loop if the count exceeds what
  // the list holds.
  for (int32_t k = 1; k <= model::ListCount(sel) && At(k) < sel.size(); ++k) {
    int32_t m = 0;
    double length = 0;
    // Elements that are not frame members are passed over, and the rest of the selection still
    // gets its loads.
    if (!FrameMember(sel[At(k)], m, length)) continue;
    MemberLoadRowsReplace(m, def, rows);
    // The members are collected so that positions are checked once, after all rows are in place.
    // The check only warns, with the first message found, and the loads stay stored.
    members.push_back(m);
  }
  // The loads checked on one member may lie off a shorter one.
  if (const std::vector<std::string> off = model::PositionsOffMembers(members); !off.empty())
    platform::MsgBox(off.front() + "\nこのままでは解析で拒否されます。", platform::vbOKOnly + platform::vbExclamation);
  view::SelectionHighlight();
  model::ModelChanged();
  view::SelectionClear();
  ViewAfterChange(-1);
}

void MemberLoadEditorRegister() {
  // Makes the editor available to the pick dialogs by its form name. The form is fetched only when
  // the registered function is called.
  view::PickDialogRegister("frmMemberLoad1S", []() -> forms::Form& { return frmMemberLoad1S(); });
}

}  // namespace zelk::loads
