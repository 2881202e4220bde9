#include "tables/FrmDataTable.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "catalog/CatalogTables.h"
#include "model/DataFileWriter.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelChecks.h"
#include "model/SectionLinks.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/RowCompact.h"
#include "model/PendingDelete.h"
#include "model/UnitSystem.h"
#include "platform/Error.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/TableCells.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::tables {

using model::OperationCancelled;

namespace {

forms::FormSlot<FrmDataTable> slot;

constexpr forms::Colour kRed = 0x0000FF;
constexpr forms::Colour kBlue = 0xFF0000;
constexpr forms::Colour kBlack = 0;

constexpr float kGridLeft = 75, kGridTop = 15, kGridHeight = 4860;
constexpr float kButtonWidth = 870, kButtonHeight = 345;

// The grid emptied to one header row and one empty row.
void GridClear(forms::FlexGrid& grid) {
  grid.SetRows(std::max(2, grid.FixedRows() + 1));
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(r, c, "");
}

}  // namespace

FrmDataTable& frmDataTable() { return slot(); }
bool frmDataTableLoaded() { return slot.IsLoaded(); }

FrmDataTable::~FrmDataTable() {
  TableSurface before = TableSurfaceSet({});
  if (before.grid != &msgTable) TableSurfaceSet(std::move(before));
}

FrmDataTable::FrmDataTable()
    : GridDialogForm("frmDataTable", {"ファイル", {"放棄終了", "-", "データ更新"}, true}),
      Editor(*this, msgTable, txtEdit, EditorMenus(&cmdAddLine),
             forms::TableGridEditorOptions{
                 [] { return HelpPageOfKind(TableKind); }, forms::GridCommaMessage, true, 0.3f, 0.6f,
                 [this] { LeaveCellRowHeader(); },
                 [this](int) { RowsAligned(1); },
                 [this](int before) { RowsAligned(before - 1); },
                 nullptr,
             }) {
  SetCaption("表形式によるデータの編集");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5700, 5700);
  // The table kinds fill and store this dialog's grid while it lives.
  TableSurfaceSet({&msgTable, [this](const std::string& caption) { SetCaption(caption); }, &ColumnUnit});
  msgTable.Move(kGridLeft, kGridTop, 5550, kGridHeight);
  msgTable.SetFont("ＭＳ ゴシック", 9);
  txtEdit.SetFont("ＭＳ ゴシック", 9);
  cmdDB.SetCaption("DB参照");
  cmdAddLine.SetCaption("行追加");
  cmdOK.SetCaption("ＯＫ");
  cmdCansel.SetCaption("ｷｬﾝｾﾙ");
  for (forms::CommandButton* b : {&cmdDB, &cmdAddLine, &cmdOK, &cmdCansel}) b->Move(0, 0, kButtonWidth, kButtonHeight);
  forms::OnClick(mnuFileItem, [this](int i) { mnuFileItem_Click(i); });
  cmdOK.Click = [this] { mnuFileItem_Click(2); };
  cmdCansel.Click = [this] { mnuFileItem_Click(0); };
  cmdDB.Click = [this] { cmdDB_Click(); };
  // The close box discards, as "放棄終了" does.
  CloseBoxButton = &cmdCansel;
  Activate = [this] { Form_Activate(); };
}

std::string FrmDataTable::HelpPageOfKind(int32_t kind) {
  switch (kind) {
    case 3: return "\\Z75-05-02.mht";
    case 4: return "\\Z75-05-03.mht";
    case 5: return "\\Z75-05-04.mht";
    case 7: return "\\Z75-05-05.mht";
    case 8: return "\\Z75-05-06.mht";
    case 9: return "\\Z75-05-07.mht";
    case 10: return "\\Z75-05-08.mht";
    case 11: return "\\Z75-05-09.mht";
    case 12: return "\\Z75-05-10.mht";
    case 13: return "\\Z75-05-11.mht";
    case 14: return "\\Z75-05-12.mht";
    case 15: return "\\Z75-05-13.mht";
    case 16: return "\\Z75-05-14.mht";
    case 17: return "\\Z75-05-15.mht";
    case 18: return "\\Z75-05-16.mht";
    case 20: return "\\Z75-05-17.mht";
    case 21: return "\\Z75-05-18.mht";
    case 22: return "\\Z75-05-19.mht";
    case 24: return "\\Z75-05-20.mht";
    // The load-generation tables and the design-section tables.
    case 101:
    case 110:
    case 111:
    case 112: return "\\L75-03.mht";
    case 201: return "\\M75-04-04.mht";
    case 202: return "\\M75-04-05.mht";
    default: return "";
  }
}

void FrmDataTable::LeaveCellRowHeader() {
  // Tables keyed by the text of column 1 repeat it in their row header.
  if (msgTable.Row() != 0 && msgTable.Col() == 1 && (TableKind == 9 || TableKind == 12 || TableKind == 201))
    msgTable.SetTextMatrix(msgTable.Row(), 0, msgTable.TextMatrix(msgTable.Row(), 1));
}

void FrmDataTable::RowsAligned(int fromRow) {
  // New rows get the data alignment and the data row height; the current
  // cell is put back.
  const int row = msgTable.Row(), col = msgTable.Col();
  fromRow = std::clamp(fromRow, 1, msgTable.Rows() - 1);
  msgTable.SetRow(fromRow);
  msgTable.SetCol(0);
  msgTable.SetRowSel(msgTable.Rows() - 1);
  msgTable.SetColSel(msgTable.Cols() - 1);
  msgTable.SetCellAlignment(forms::flexAlignRightBottom);
  for (int r = fromRow; r < msgTable.Rows(); ++r)
    if (RowHeightTwips > 0) msgTable.SetRowHeight(r, static_cast<float>(RowHeightTwips));
  msgTable.SetRow(std::min(row, msgTable.Rows() - 1));
  msgTable.SetCol(col);
}

void FrmDataTable::Form_Activate() {
  // Entries copied from a catalogue are in the grid: the catalogue's mode
  // is over.
  if (catalog::DatabaseMode == 2) catalog::DatabaseMode = 0;
  mnuLine->SetCaption("L=" + vb::Str(msgTable.Row()));
}

void FrmDataTable::cmdDB_Click() { DataTableCatalogueReference(TableKind); }

void DataTableCatalogueReference(int32_t kind) {
  if ((kind == 8 || kind == 9) && DataTableHooks.CatalogueReference) DataTableHooks.CatalogueReference(kind);
}

// ---------------------------------------------------------------- update and discard

void FrmDataTable::mnuFileItem_Click(int index) {
  Editor.GridFocus();
  if (msgTable.Rows() == 1) msgTable.SetRows(2);
  msgTable.SetRowSel(1);
  msgTable.SetColSel(0);
  // Discarding stores nothing, so a comma (typed or pasted) must not keep the
  // user from leaving; only a store is checked for commas.
  if (index == 0) {
    Hide();
    GridClear(msgTable);
    return;
  }
  int32_t position = 0;
  Editor.TableDataCheck(position);
  if (position > 0) return;
  if (index != 2) return;
  // The expanded loads are only looked at: "ＯＫ" leaves as "放棄終了" does.
  if (TableKind == 111 || TableKind == 112) {
    Hide();
    GridClear(msgTable);
    return;
  }
  OperationCancelled = 0;
  if (TableKind < 200) {
    // The symbol the store takes (column 1, narrowed): pasted and catalogue
    // rows need not have copied it into the row header.
    if (TableKind == 9)
      for (int r = 1; r < msgTable.Rows(); ++r)
        if (model::SectionSymbolReservedCheck(vb::UCase(vb::Trim(vb::Narrow(msgTable.TextMatrix(r, 1))))) != 0) {
          msgTable.SetRow(r);
          msgTable.SetCol(1);
          return;
        }
  }
  DataTableStore();
  // A refused store keeps the dialog open with the user's grid.
  if (OperationCancelled == 2) return;
  if (TableKind < 200 && DataTableHooks.ResultMenuDisable) DataTableHooks.ResultMenuDisable();
  if (frmDataTableLoaded()) GridClear(msgTable);
}

// ---------------------------------------------------------------- cell index


// ---------------------------------------------------------------- fill frame

namespace {

// The section table's footnote: the member categories by their names, then the shapes.
std::vector<std::string> SectionFootnote() {
  const auto& names = view::DisplayItems.MemberCategoryName;
  const std::string blanks(10, ' ');
  return {blanks + "種別 " + " 1=" + vb::Trim(names[0]) + " 2=" + vb::Trim(names[1]) + " 3=" + vb::Trim(names[2]) +
              " 4=" + vb::Trim(names[3]) + " 5=トラス 6=壁エレメント",
          "",
          blanks + "形状  0=断面性能直接入力",
          blanks + "      1=矩形    2=円形    3=鋼管    4=ＢＯＸ",
          blanks + "      5=Ｉ形鋼  6=Ｈ形鋼  7=溝形鋼  8=Ｌ形鋼"};
}

void FootnotePrint(FrmDataTable& f, forms::Colour colour, int heightInW, const std::vector<std::string>& lines) {
  f.Cls();
  f.SetForeColor(colour);
  f.SetCurrentX(0);
  // At a multiple of the letter's height under the grid, pulled up so the
  // last line stays inside the dialog when the face's lines are taller than
  // the layout assumes. The lines stand beside the right-aligned buttons, or
  // under them where a line would run beneath one; a dialog still too short
  // for the last line grows to show it.
  const float line = f.TextHeight("W");
  const float count = static_cast<float>(lines.size());
  float widest = 0;
  for (const std::string& text : lines) widest = std::max(widest, f.TextWidth(text));
  float buttonsLeft = f.cmdDB.Left();
  for (const forms::CommandButton* b : {&f.cmdAddLine, &f.cmdOK, &f.cmdCansel}) buttonsLeft = std::min(buttonsLeft, b->Left());
  const float buttonsTop = f.msgTable.Top() + f.msgTable.Height() + 60;
  const float below = f.cmdAddLine.Top() + f.cmdAddLine.Height() + 60;
  float y = std::max(buttonsTop, std::min(static_cast<float>(heightInW) * line, f.ScaleHeight() - count * line));
  if (y < below && widest > buttonsLeft - 60) y = below;
  const float overflow = y + count * line - f.ScaleHeight();
  if (overflow > 0) f.SetHeight(f.Height() + std::ceil(overflow));
  f.SetCurrentY(y);
  for (const std::string& text : lines) f.Print(text);
  f.SetForeColor(kBlack);
}

void FillFrameAfter(FrmDataTable& f, int32_t kind) {
  forms::FlexGrid& g = f.msgTable;
  // The design-section tables' limit is their own (0: the table cannot grow).
  if (kind < 200) forms::GridRowLimit += 1;
  forms::Screen().SetMousePointer(forms::vbDefault);
  if (g.Rows() < 17) {
    if (kind == 8)
      g.SetRows(51);
    else if (kind == 11)
      g.SetRows(9);
    else if (kind != 18)
      g.SetRows(18);
  }
  const double unit = f.ColumnUnit;
  double sum = 0;
  for (int c = 0; c < g.Cols(); ++c) sum += g.ColWidth(c);
  const double w = std::round(sum + unit + (g.Cols() + 2) * 1.5);
  // The design-section titles are a little taller.
  g.SetRowHeight(0, static_cast<float>(std::round(f.RowHeightTwips * (kind >= 200 ? 1.7 : 2.0 / 1.25))));
  for (int r = 1; r < g.Rows(); ++r) g.SetRowHeight(r, static_cast<float>(f.RowHeightTwips));
  const double screen = forms::Screen().Width();
  double dialogWidth, gridWidth;
  if (screen > w + 440) {
    if (g.Rows() > 17) {
      dialogWidth = w + 440;
      gridWidth = w + 240;
    } else {
      dialogWidth = w + 200;
      gridWidth = w;
    }
  } else {
    dialogWidth = screen - 440;
    gridWidth = dialogWidth - 240;
  }
  g.SetWidth(static_cast<float>(gridWidth));
  const float button = f.cmdAddLine.Height();
  const bool tallFootnote = kind == 3 || kind == 12 || kind == 15 || kind == 16 || kind == 18;
  f.SetWidth(static_cast<float>(dialogWidth));
  // The case table's footnote has four lines.
  f.SetHeight(kind == 9 || kind == 24 ? 6800 : tallFootnote ? 6210 + 60 + button : 5700 + 60 + button);
  // Buttons right-aligned under the grid.
  const float top = g.Top() + g.Height() + 60;
  float right = g.Left() + g.Width() - 30;
  for (forms::CommandButton* b : {&f.cmdCansel, &f.cmdOK, &f.cmdAddLine, &f.cmdDB}) {
    b->Move(right - b->Width(), top);
    right = b->Left() - 60;
  }
  if (kind == 3)
    FootnotePrint(f, kRed, 30, {"  この表では節点の削除、節点番号の変更", "  順序の入れ換えはできません"});
  else if (kind == 12)
    FootnotePrint(f, kRed, 30, {"  この表では部材の削除、部材番号の変更", "  順序の入れ換えはできません"});
  else if (kind == 9)
    FootnotePrint(f, kBlue, 28, SectionFootnote());
  else if (kind == 15)
    FootnotePrint(f, kBlue, 30,
                  {"  指定方法 0 = バネ（ｋ）入力 " + vb::Trim(model::UnitLabelsRecord.UnitWeight),
                   "           1 = 単位長さ当たりのバネ値 " + vb::Trim(model::UnitLabelsRecord.UnitAreaLoad)});
  else if (kind == 18)
    FootnotePrint(f, kBlue, 30,
                  {"  強制変位 0=考慮しない  1=考慮する", "  温度荷重 0=考慮しない  1=考慮する",
                   "  部材自重 0=考慮しない  1=-Z  2=+X  3=+Y"});
  else if (kind == 24)
    FootnotePrint(f, kBlue, 29,
                  {"  浮き上り 0 = 浮上解析をしない", "           1 = 浮上解析をしない（支点反力を浮上抵抗力に加算）",
                   "           2 = 浮上解析を行なう（浮上抵抗力を考慮）",
                   "           3 = 浮上解析を行なう（浮上抵抗力を無視）"});
  else if (kind == 16)
    FootnotePrint(f, kBlue, 29,
                  {"  指定方法 0 = 分割数で入力",
                   "           1 = 分割位置を実長で入力 " + vb::Trim(model::UnitLabelsRecord.UnitCoordinate),
                   "           2 = 分割位置を比率で入力"});
  else
    f.Cls();
  f.cmdAddLine.SetEnabled(true);
  const auto rowMenus = [&f](bool insert, bool add, bool remove) {
    f.mnuEditItem[5].SetEnabled(insert);
    f.mnuEditItem[6].SetEnabled(add);
    f.mnuEditItem[7].SetEnabled(remove);
  };
  switch (kind) {
    case 8:
      f.cmdAddLine.SetEnabled(false);
      f.cmdOK.SetVisible(true);
      f.cmdCansel.SetVisible(true);
      f.cmdDB.SetVisible(true);
      rowMenus(false, false, false);
      break;
    case 9:
      f.cmdAddLine.SetVisible(true);
      f.cmdOK.SetVisible(true);
      f.cmdCansel.SetVisible(true);
      f.cmdDB.SetVisible(true);
      break;
    case 11:
    case 18:
      f.cmdAddLine.SetVisible(false);
      f.cmdOK.SetVisible(true);
      f.cmdCansel.SetVisible(true);
      f.cmdDB.SetVisible(false);
      rowMenus(false, false, false);
      break;
    case 101:
    case 110:
    case 111:
    case 112:
      f.cmdAddLine.SetVisible(false);
      f.cmdOK.SetVisible(true);
      f.cmdCansel.SetVisible(true);
      f.cmdDB.SetVisible(false);
      rowMenus(false, false, false);
      if (kind == 111 || kind == 112) {
        f.Editor.ReadOnly = true;
        for (int i : {forms::GridCut, forms::GridPaste, forms::GridClear}) f.mnuEditItem[i].SetEnabled(false);
      }
      break;
    case 3:
    case 12:
      f.cmdAddLine.SetVisible(true);
      f.cmdOK.SetVisible(true);
      f.cmdCansel.SetVisible(true);
      f.cmdDB.SetVisible(false);
      rowMenus(false, true, false);
      break;
    default:
      f.cmdAddLine.SetVisible(true);
      f.cmdOK.SetVisible(true);
      f.cmdCansel.SetVisible(true);
      f.cmdDB.SetVisible(false);
      break;
  }
  f.txtEdit.SetText("");
  // Header rows centred at the top, data right-aligned at the bottom.
  g.SetRow(0);
  g.SetCol(0);
  g.SetRowSel(std::max(0, g.FixedRows() - 1));
  g.SetColSel(g.Cols() - 1);
  g.SetCellAlignment(forms::flexAlignCenterTop);
  g.SetRow(1);
  g.SetCol(0);
  g.SetRowSel(g.Rows() - 1);
  g.SetColSel(g.Cols() - 1);
  g.SetCellAlignment(forms::flexAlignRightBottom);
  const int startCol = (kind == 9 || kind == 12 || kind >= 200) ? 1 : kind == 18 ? 4 : 0;
  g.SetRow(1);
  g.SetCol(std::min(startCol, g.Cols() - 1));
  for (int c = g.Col(); c < g.Cols(); ++c) g.SetColAlignment(c, forms::flexAlignRightBottom);
  g.SetTopRow(g.Row());
  platform::DoEvents();
}

}  // namespace

void DataTableFill() {
  FrmDataTable& f = frmDataTable();
  const int32_t kind = TableKind;
  for (int i : {0, 2, 3, 5, 6, 7}) f.mnuEditItem[i].SetEnabled(true);
  f.Editor.ReadOnly = false;
  const forms::TextExtent w = forms::MeasureText(f.FontName(), f.FontSize(), false, "W");
  f.ColumnUnit = static_cast<int32_t>(std::lround(w.width));
  f.RowHeightTwips = static_cast<int32_t>(std::lround(std::lround(w.height) * 1.5));
  forms::Screen().SetMousePointer(forms::vbHourglass);
  f.Editor.EnterPending = 0;
  switch (kind) {
    case 3: NodeTableFill(); break;
    case 4: InclinedNodeTableFill(); break;
    case 5: BoundaryTableFill(); break;
    case 6: ElasticSupportTableFill(); break;
    case 7: SameMoveTableFill(); break;
    case 8: MaterialTableFill(); break;
    case 9: SectionTableFill(); break;
    case 10: RigidZoneTableFill(); break;
    case 11: EndSpringTableFill(); break;
    case 12: MemberTableFill(); break;
    case 13: TrussTableFill(); break;
    case 14: WallTableFill(); break;
    case 15: DistributedSpringTableFill(); break;
    case 16: StressPointTableFill(); break;
    case 17: UnitLoadTableFill(); break;
    case 18: LoadDefinitionTableFill(); break;
    case 20: NodeLoadTableFill(); break;
    case 21: CmqLoadTableFill(); break;
    case 22: MemberLoadTableFill(); break;
    case 24: AnalysisCaseTableFill(); break;
    case 101:
    case 110:
    case 111:
    case 112: LoadTableFill(); break;
    case 201:
    case 202: DesignSectionGridFill(); break;
    default: break;
  }
  FilledTextsKeep();
  FillFrameAfter(f, kind);
}

// ---------------------------------------------------------------- store frame

void StoreFrameBegin() {
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ProjectionRefit = -1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  if (view::ViewMode != view::ViewModeModel) {
    view::ViewMode = view::ViewModeModel;
    if (DataTableHooks.ModelModeShown) DataTableHooks.ModelModeShown();
  }
}

namespace {

// The key of the rows of each table kind the store reads by row; none for
// the load definitions (row r is definition r) and the tables no store reads.
std::optional<RowKey> KeyOfKind(int32_t kind) {
  switch (kind) {
    // The nodes and members shown keep their numbers: only the rows added below are read by key.
    case 3: return RowKey{0, false, -1, -1, model::ModelHeader.NodeCount + 1};
    case 12: return RowKey{1, false, -1, -1, model::TableRows(model::FrameMemberTable, model::ModelHeader.FrameMemberCount) + 1};
    case 4: case 5: case 6: case 8: case 10: case 13: case 14: case 15: case 16:
    case 20: case 21: case 22: case 24: case 101: case 110:
      return RowKey{};
    // A row without a representative continues the group above with its
    // dependants; the flags are the group's own.
    case 7: return RowKey{0, false, 6};
    case 9: return RowKey{1, true};
    // A spring constant under an empty type is a new spring.
    case 11: return RowKey{0, false, -1, 2};
    case 17: return RowKey{0, true};
    default: return std::nullopt;
  }
}

}  // namespace

void DataTableStore() {
  // The grid stored is the dialog's (loaded here when it is not).
  frmDataTable();
  const int32_t kind = TableKind;
  // One rule for every table, checked in every row before any kind stores a
  // thing: a text fits the field it goes to (it is never cut), and a number
  // column holds what the reader takes (or nothing).
  if (!ColumnsValid()) return;
  // A row with values but no key would be dropped unseen.
  if (const std::optional<RowKey> key = KeyOfKind(kind); key && KeylessRowsRefused(*key)) return;
  bool stored = true;
  switch (kind) {
    case 3: stored = NodeTableStore(); break;
    case 4: stored = InclinedNodeTableStore(); break;
    case 5: stored = BoundaryTableStore(); break;
    case 6: stored = ElasticSupportTableStore(); break;
    case 7: stored = SameMoveTableStore(); break;
    case 8: stored = MaterialTableStore(); break;
    case 9: stored = SectionTableStore(); break;
    case 10: stored = RigidZoneTableStore(); break;
    case 11: stored = EndSpringTableStore(); break;
    case 12: stored = MemberTableStore(); break;
    case 13: stored = TrussTableStore(); break;
    case 14: stored = WallTableStore(); break;
    case 15: stored = DistributedSpringTableStore(); break;
    case 16: stored = StressPointTableStore(); break;
    case 17: stored = UnitLoadTableStore(); break;
    case 18: stored = LoadDefinitionTableStore(); break;
    case 20: stored = NodeLoadTableStore(); break;
    case 21: stored = CmqLoadTableStore(); break;
    case 22: stored = MemberLoadTableStore(); break;
    case 24: stored = AnalysisCaseTableStore(); break;
    case 101:
    case 110: stored = LoadTableStore(); break;
    case 201:
    case 202:
      // Design data is not the model: the view stays as it is, and the
      // results still match the model.
      if (!DesignSectionGridStore()) return;
      slot.UnloadIfLoaded();
      view::ViewRedraw();
      return;
    default: StoreFrameBegin(); break;
  }
  // A store that did not take the grid (refused, or a question answered
  // with anything but ＯＫ) keeps the dialog open on the user's grid: the
  // next ＯＫ takes the grid as the user left it, never an emptied one.
  if (!stored) {
    OperationCancelled = 2;
    return;
  }
  slot.UnloadIfLoaded();
  model::ModelChanged();
  view::ViewRedraw();
}

// ---------------------------------------------------------------- openers

bool LoadDefinitionNeeded(int32_t kind) {
  const bool ofDefinition = (kind >= 20 && kind <= 22) || (kind >= 110 && kind <= 112);
  const int32_t cur = loads::CurrentLoadDefinition;
  if (!ofDefinition || (cur >= 1 && cur <= model::ModelHeader.LoadDefinitionCount)) return false;
  platform::MsgBox(NoLoadDefinitionMessage, platform::vbOKOnly);
  return true;
}

void DataTableOpen(int32_t kind, bool pendingFirst) {
  if (pendingFirst) {
    model::PendingDeleteRun();
    model::DataTableMenuSet();
  }
  if (LoadDefinitionNeeded(kind)) return;
  TableKind = kind;
  DataTableFill();
  frmDataTable().Show(forms::vbModal);
}

void CmqTableOpenAtMember(int32_t memberNo) {
  if (LoadDefinitionNeeded(21)) return;
  TableKind = 21;
  DataTableFill();
  forms::FlexGrid& g = frmDataTable().msgTable;
  const int32_t shown = LoadTableShownRows();
  int32_t row = std::max(shown, 1);
  for (int32_t r = 1; r <= shown; ++r)
    if (vb::RoundHalfEven(CellNumber(r, 0)) == memberNo) {
      row = r;
      break;
    }
  g.SetRow(row);
  g.SetCol(0);
  g.SetRowSel(row);
  g.SetColSel(0);
  g.SetTopRow(row);
  frmDataTable().Show(forms::vbModal);
}

void SectionTableOpenAt(const std::string& symbol) {
  TableKind = 9;
  DataTableFill();
  int32_t row = model::SectionRowOf(symbol);
  forms::FlexGrid& g = frmDataTable().msgTable;
  row = std::clamp(row, 1, g.Rows() - 1);
  g.SetRow(row);
  g.SetTopRow(row);
  g.SetCol(0);
  frmDataTable().Show(forms::vbModal);
}

}  // namespace zelk::tables
