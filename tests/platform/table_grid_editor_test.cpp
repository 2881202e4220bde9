// The grid control and the shared grid editor: typing, commits, lengths, the
// comma check, the row indicator, block operations through the clipboard and
// row operations at the row limit, played on a small dialog of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/TableGridEditor.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedHooks.h"

namespace zelk::forms {
namespace {

// The one cell index of a grid names the cell its row and column name, in a
// grid of one column, of a few, and of the data table's largest (18000 rows
// of 31 columns, far past a 16-bit index).
TEST(FlexGridCells, TheCellIndexNamesTheCellOfItsRowAndColumn) {
  // Counted row by row, row 1057, column 3 of 31 columns is 1057 * 31 + 3 = 32770, just past
  // 32767, the largest signed 16-bit number. The single-column case catches a mix-up of row and
  // column counts, which a square grid would hide.
  struct Case {
    int rows, cols, row, col;
  } cases[] = {{3, 1, 2, 0}, {5, 6, 4, 5}, {5, 6, 2, 0}, {18000, 31, 17999, 30}, {18000, 31, 1057, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols) + " at " + std::to_string(c.row) + "," +
                 std::to_string(c.col));
    Form form("frmCells");
    FlexGrid grid{form, "msgTable"};
    grid.SetRows(c.rows);
    grid.SetCols(c.cols);
    // No formula for the index is fixed here. CellIndex, TextArray, SetTextArray and CellOf only
    // have to agree with each other and with TextMatrix, so text is written by index and read by
    // place, then the other way round.
    const int index = grid.CellIndex(c.row, c.col);
    grid.SetTextArray(index, "by index");
    EXPECT_EQ(grid.TextMatrix(c.row, c.col), "by index");
    grid.SetTextMatrix(c.row, c.col, "by place");
    EXPECT_EQ(grid.TextArray(index), "by place");
    const FlexGrid::Cell at = grid.CellOf(index);
    EXPECT_EQ(at.row, c.row);
    EXPECT_EQ(at.col, c.col);
  }
}

// A dialog with just the controls the editor works on. The order of the members matters, because
// C++ initialises them as declared: the controls first, then built_, which fills the menu arrays,
// and last the editor, which is handed references and pointers to all of them. Moving the editor
// up would give it controls that are not constructed yet.
class GridDialog : public Form {
 public:
  GridDialog() : Form("frmGridDialog") {}
  Menu mnuEdit{*this, "mnuEdit", nullptr, -1, "編集"};
  ControlArray<Menu> mnuEditItem;
  Menu mnuMode{*this, "mnuMode", nullptr, -1, "モード"};
  ControlArray<Menu> mnuModeItem;
  Menu mnuLine{*this, "mnuLine", nullptr, -1, "L="};
  FlexGrid msgTable{*this, "msgTable"};
  TextBox txtEdit{*this, "txtEdit"};
  CommandButton cmdAddLine{*this, "cmdAddLine"};

 private:
  // The value is not read. The initialiser exists to run the lambda between the construction of
  // the menu arrays and that of the editor. Mode item 0 is overwrite and item 1 is append, the
  // indexes the tests pass to mnuModeItem_Click.
  bool built_ = [this] {
    for (int i = 0; i <= 7; ++i) mnuEditItem.Add(*this, "mnuEditItem", i, &mnuEdit).SetCaption(i == 4 ? "-" : "x");
    mnuModeItem.Add(*this, "mnuModeItem", 0, &mnuMode).SetCaption("上書モード");
    mnuModeItem.Add(*this, "mnuModeItem", 1, &mnuMode).SetCaption("追加モード");
    return true;
  }();

 public:
  TableGridEditor editor{*this, msgTable, txtEdit,
                         TableGridMenus{&mnuEdit, &mnuEditItem, &mnuModeItem, &mnuLine, &cmdAddLine},
                         Options()};

 private:
  // Static, because it is called while the dialog is still being constructed and needs nothing
  // from it. The help page is given as a function, and the F1 test expects the string it returns.
  static TableGridEditorOptions Options() {
    TableGridEditorOptions o;
    o.HelpPage = [] { return std::string("\\E75-03.mht"); };
    return o;
  }
};

// Each test gets a new dialog, but the column lengths and the row limit are globals that outlive
// it, so SetUp sets both again. The helpers act as the user does, through key and edit events,
// while At and Shape place the current cell by code.
class TableGridEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Zero means that a column has no maximum. Without this reset, a limit of 5 set by one test
    // would cut the texts typed in a later one.
    GridColumnMaxLength.fill(0);
    // The limit counts the header row too: 100 allows 99 data rows, well above what most tests
    // need.
    GridRowLimit = 100;
    Shape(6, 4);
    g().SetFocus();
  }
  FlexGrid& g() { return dialog_.msgTable; }
  TextBox& ed() { return dialog_.txtEdit; }
  TableGridEditor& editor() { return dialog_.editor; }
  // A grid of `rows` x `cols` with one header row and column, cells "r,c".
  void Shape(int rows, int cols) {
    // The current cell ends on (1,1), the first data cell. Tests that type without calling At
    // first rely on that.
    g().SetRows(rows);
    g().SetCols(cols);
    g().SetFixedRows(1);
    g().SetFixedCols(1);
    g().SetRow(1);
    g().SetCol(1);
  }
  void Type(int k) { g().RaiseKeyPress(k); }
  // Sends what one key press sends: a KeyDown, then a KeyPress for Enter (13) and Esc (27), which
  // also produce a character; the arrow keys do not. Each event gets its own copy of the code,
  // since a KeyDown handler may set its argument to 0 and the KeyPress would then arrive without
  // its key.
  void EditorKey(int code) {
    int c = code;
    ed().RaiseKeyDown(c, 0);
    int a = code;
    if (code == 13 || code == 27) ed().RaiseKeyPress(a);
  }
  void At(int r, int c) {
    g().SetRow(r);
    g().SetCol(c);
  }
  // A cell's text is its row number followed by its column number, so "72" came from row 7, column
  // 2, and a moved row can be recognised. Rows from `rows` on are emptied. Column 0 is filled too,
  // but header row 0 is left alone.
  void Fill(int rows) {
    for (int r = 1; r < g().Rows(); ++r)
      for (int c = 0; c < g().Cols(); ++c) g().SetTextMatrix(r, c, r < rows ? std::to_string(r) + std::to_string(c) : "");
  }

  // Declared before dialog_, so the scripted hooks and clipboard are in place before the dialog is
  // constructed and are destroyed after it.
  testing::ScriptedHooks hooks_;
  testing::ScriptedClipboard clipboard_;
  GridDialog dialog_;
};

TEST_F(TableGridEditorTest, LeaveCellIsRaisedOnEveryChangeOfTheCurrentCellAlsoByCode) {
  std::vector<std::pair<int, int>> left;
  // The handler reads the position while the event runs, and the expected list holds the cells
  // being left. The event must therefore come before Row and Col change. From (1,1), SetRow(3)
  // records (1,1), SetCol(2) records (3,1) and the move to (2,2) records (3,2).
  g().LeaveCell = [&] { left.emplace_back(g().Row(), g().Col()); };
  g().SetRow(3);
  g().SetCol(2);
  g().SetRow(3);  // no change, no event
  g().UserMoveTo(2, 2);
  g().UserMoveTo(0, 2);  // a header cell is never made current by the user
  EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {3, 2}}));
  EXPECT_EQ(g().Row(), 2);
}

TEST_F(TableGridEditorTest, TypingADigitReplacesTheTextAndEnterStoresItAndMovesRight) {
  g().SetTextMatrix(1, 1, "250");
  Type('1');
  EXPECT_TRUE(ed().Visible());
  EXPECT_EQ(ed().Text(), "1");
  // The caret stands after the typed digit, so the next key continues the number instead of going
  // in front of it.
  EXPECT_EQ(ed().SelStart(), 1);
  EditorKey(13);
  EXPECT_FALSE(ed().Visible());
  EXPECT_EQ(g().TextMatrix(1, 1), "1");
  EXPECT_EQ(g().Col(), 2);
  // Checked after both events of the Enter key have run; a count left over here would carry into
  // the next edit.
  EXPECT_EQ(editor().EnterPending, 0);
}

TEST_F(TableGridEditorTest, BlankDoubleClickAndF2OpenOnTheTextAndEscKeepsTheCell) {
  // 0 is the blank key, 1 a double click, 2 the F2 key (code 113). Unlike a typed digit, all three
  // keep the cell's text and put the caret in front of it.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    g().SetTextMatrix(1, 1, "250");
    if (way == 0) Type(32);
    if (way == 1) g().DblClick();
    if (way == 2) {
      int f2 = 113;
      g().RaiseKeyDown(f2, 0);
    }
    ASSERT_TRUE(ed().Visible());
    EXPECT_EQ(ed().Text(), "250");
    EXPECT_EQ(ed().SelStart(), 0);
    // The edit must differ from the cell's text, otherwise the check after Esc could not tell a
    // discarded edit from a stored one.
    ed().UserEdit("999");
    EditorKey(27);
    EXPECT_FALSE(ed().Visible());
    EXPECT_EQ(g().TextMatrix(1, 1), "250");
    EXPECT_EQ(g().Col(), 1);
  }
}

TEST_F(TableGridEditorTest, EnterTrimsLeavingTheCellDoesNotAndMovesWrapAtTheEdges) {
  At(1, 3);
  Type('x');
  ed().UserEdit(" 12 ");
  EditorKey(13);  // last column: first non-header column of the next row
  EXPECT_EQ(g().TextMatrix(1, 3), "12");
  EXPECT_EQ(g().Row(), 2);
  EXPECT_EQ(g().Col(), 1);
  // The editor opens on (2,1), where the Enter above wrapped to, so the text checked below also
  // shows that the move reached the right cell.
  Type('x');
  ed().UserEdit(" 7 ");
  // Here the store comes from leaving the cell, not from a key in the editor, and that way keeps
  // the blanks: " 7 " stays " 7 ", while Enter made " 12 " into "12".
  g().UserMoveTo(4, 2);  // a click elsewhere while the editor is open
  EXPECT_EQ(g().TextMatrix(2, 1), " 7 ");
  At(5, 3);
  Type('z');
  EditorKey(13);  // the last cell of the grid: stored, no move
  EXPECT_EQ(g().TextMatrix(5, 3), "z");
  EXPECT_EQ(g().Row(), 5);
  EXPECT_EQ(g().Col(), 3);
}

TEST_F(TableGridEditorTest, TabInTheEditorCommitsAndMovesAlongTheRowShiftTabBack) {
  const struct {
    const char* name;
    int row, col, shift;
    int wantRow, wantCol;
  } cases[] = {
      {"Tab: one cell right", 2, 1, 0, 2, 2},
      {"Tab at the row's end: the next row's first cell", 2, 3, 0, 3, 1},
      {"Shift+Tab: one cell left", 2, 2, vbShiftMask, 2, 1},
      {"Shift+Tab at the row's start: the row above's last cell", 2, 1, vbShiftMask, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.row, c.col);
    Type('x');
    // The blanks show that Tab trims as Enter does: " 4.5 " is stored as "4.5".
    ed().UserEdit(" 4.5 ");
    // The key goes in through a variable because the handler answers through it: 0 means the key
    // has been used up.
    int code = 9;
    ed().RaiseKeyDown(code, c.shift);
    EXPECT_EQ(code, 0) << "taken by the editor, not passed on to the next control";
    EXPECT_FALSE(ed().Visible());
    EXPECT_TRUE(g().HasFocus());
    EXPECT_EQ(g().TextMatrix(c.row, c.col), "4.5");
    EXPECT_EQ(g().Row(), c.wantRow);
    EXPECT_EQ(g().Col(), c.wantCol);
  }
  // Shift+Tab typed in the grid moves back and types no Tab.
  At(2, 2);
  int code = 9;
  g().RaiseKeyDown(code, vbShiftMask);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(g().Col(), 1);
}

TEST_F(TableGridEditorTest, UpAndDownCommitAndStopAtTheDataEdges) {
  At(1, 2);
  Type('a');
  // Row 1 is the first data row and row 0 the header, so Up has nowhere to go. The text is stored
  // all the same, and the editor can be opened again on the same cell.
  EditorKey(38);
  EXPECT_EQ(g().TextMatrix(1, 2), "a");
  EXPECT_EQ(g().Row(), 1);
  Type('b');
  EditorKey(40);
  EXPECT_EQ(g().TextMatrix(1, 2), "b");
  EXPECT_EQ(g().Row(), 2);
  At(5, 2);
  Type('c');
  EditorKey(40);
  EXPECT_EQ(g().TextMatrix(5, 2), "c");
  EXPECT_EQ(g().Row(), 5);
}

TEST_F(TableGridEditorTest, TheEditorKeepsAtMostTheColumnsBytesDroppingAWholeWideCharacter) {
  // Five bytes, with a wide character counting as two, not as its three UTF-8 bytes. "あいう" is 6
  // bytes, so the whole third character goes and "あい" (4) stays; "1あい" is exactly 5 and fits;
  // "1234あ" would be 6 and keeps "1234".
  GridColumnMaxLength[1] = 5;
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"123456", "12345"}, {"あいう", "あい"}, {"1あい", "1あい"}, {"12345", "12345"}, {"1234あ", "1234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type('1');
    // One more than the column's 5, so MaxLength alone does not enforce the limit: "123456" has
    // six characters and is still cut to five, and "あいう" has only three and is cut too.
    EXPECT_EQ(ed().MaxLength(), 6);
    ed().UserEdit(c.typed);
    EXPECT_EQ(ed().Text(), c.kept);
    // Esc closes the editor without storing, so the next case starts from a newly opened one.
    EditorKey(27);
  }
  // A column without a maximum takes any text.
  At(1, 2);
  Type('1');
  EXPECT_EQ(ed().MaxLength(), 0);
  ed().UserEdit("12345678901234567890");
  EXPECT_EQ(ed().Text(), "12345678901234567890");
}

TEST_F(TableGridEditorTest, AKeyPastTheLimitIsRefusedWhereItWentInAndAStoredLongerTextOpensWhole) {
  GridColumnMaxLength[1] = 5;
  // "12345" full; a key typed at the caret in its middle is refused there,
  // the value's end is not cut off.
  Type('1');
  ed().UserEdit("12345");
  // The text after the key, with the caret at 3, behind the x. It would be 6 bytes, so the earlier
  // text comes back and the caret returns to 2, where the key was typed. Cutting at the end
  // instead would give "12x34" and lose the 5.
  ed().UserEdit("12x345", 3, 0);
  EXPECT_EQ(ed().Text(), "12345");
  EXPECT_EQ(ed().SelStart(), 2);
  ed().UserEdit("1あ2345", 2, 0);
  EXPECT_EQ(ed().Text(), "12345");
  // Shorter is always taken.
  ed().UserEdit("1245", 2, 0);
  EXPECT_EQ(ed().Text(), "1245");
  EditorKey(27);
  // A cell stored longer than the column takes opens whole and may be
  // shortened, never lengthened.
  g().SetTextMatrix(1, 1, "0.0000012");
  Type(32);
  EXPECT_EQ(ed().Text(), "0.0000012");
  // The stored text has 9 characters, already over the limit of 5. Ten is longer and is refused;
  // the eight below are still over the limit but shorter than before, so they are taken.
  ed().UserEdit("0.00000123", 10, 0);
  EXPECT_EQ(ed().Text(), "0.0000012");
  ed().UserEdit("0.000001", 8, 0);
  EXPECT_EQ(ed().Text(), "0.000001");
  // The store does not cut the text to the column's limit either: all 8 characters reach the cell.
  EditorKey(13);
  EXPECT_EQ(g().TextMatrix(1, 1), "0.000001");
}

TEST_F(TableGridEditorTest, AHalfWidthCommaAnywhereStopsTheStoreAndBecomesTheCurrentCell) {
  Fill(6);
  // The comma is put in the header row, so a check that began at the first data row would miss it.
  g().SetTextMatrix(0, 2, " 1,5");
  hooks_.ExpectMsgBox("データに \"，\" を含めることはできません。", platform::vbOK);
  // Starts at a value that neither outcome gives, so both calls must set it: 2 for the comma in
  // column 2 of the header row, 0 when there is none.
  int32_t position = -1;
  editor().TableDataCheck(position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(g().Row(), 0);
  EXPECT_EQ(g().Col(), 2);
  EXPECT_EQ(g().RowSel(), 0);
  // The full-width comma is a different character and may stay in the data.
  g().SetTextMatrix(0, 2, "1，5");
  editor().TableDataCheck(position);
  EXPECT_EQ(position, 0);
}

TEST_F(TableGridEditorTest, TheRowIndicatorFollowsTheMouseOnly) {
  EXPECT_EQ(dialog_.mnuLine.Caption(), "L=");
  At(3, 1);
  EXPECT_EQ(dialog_.mnuLine.Caption(), "L=");
  // Only now does the caption take up row 3, although At made it the current row before.
  g().MouseMove(0, 0, 100, 100);
  EXPECT_EQ(dialog_.mnuLine.Caption(), "L= 3");
}

TEST_F(TableGridEditorTest, DeleteClearsTheBlockAndF1OpensTheDialogsPage) {
  Fill(6);
  At(2, 1);
  // The block runs from (2,1) to (3,2). Cell (3,3) lies just outside it and must keep its "33";
  // afterwards the selection is back to the single cell.
  g().SetRowSel(3);
  g().SetColSel(2);
  int del = 46;
  g().RaiseKeyDown(del, 0);
  EXPECT_EQ(g().TextMatrix(2, 1), "");
  EXPECT_EQ(g().TextMatrix(3, 2), "");
  EXPECT_EQ(g().TextMatrix(3, 3), "33");
  EXPECT_EQ(g().RowSel(), 2);
  // Delete is not Cut: nothing may be put on the clipboard.
  EXPECT_EQ(clipboard_.puts, 0);
  std::vector<std::string> pages;
  auto old = platform::SetHelpPageHook([&](const std::string& p) { pages.push_back(p); });
  int f1 = 112;
  g().RaiseKeyDown(f1, 0);
  // The hook holds a reference to the local list of pages, so the old one must be put back before
  // the test returns.
  platform::SetHelpPageHook(old);
  EXPECT_EQ(pages, std::vector<std::string>{"\\E75-03.mht"});
}

// ---------------------------------------------------------------- block operations

TEST_F(TableGridEditorTest, CopyWritesTabsAndCarriageReturnsAndPasteFillsTheSameShape) {
  Shape(8, 5);
  const char* texts[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) g().SetTextMatrix(1 + r, 1 + c, texts[r][c]);
  At(1, 1);
  g().SetRowSel(2);
  g().SetColSel(3);
  editor().mnuEditItem_Click(GridCopy);
  // Tabs and carriage returns stand between cells and rows, with none after the last row.
  EXPECT_EQ(clipboard_.text, "a\tb\tc\rd\te\tf");
  EXPECT_EQ(clipboard_.clears, 1);
  EXPECT_EQ(g().RowSel(), 1);
  At(5, 2);
  // Two rows by three columns from (5,2) end at (6,4), inside the 8 rows, so the grid does not
  // grow.
  editor().mnuEditItem_Click(GridPaste);
  EXPECT_EQ(g().TextMatrix(5, 2), "a");
  EXPECT_EQ(g().TextMatrix(6, 4), "f");
  EXPECT_EQ(g().Rows(), 8);
}

// A copied block pasted elsewhere must reproduce every cell, the empty ones
// at its foot included: they clear the cells they land on.
TEST_F(TableGridEditorTest, ABlockWithEmptyCellsAtItsFootPastesBackWhole) {
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> block;
  } cases[] = {
      {"one column, last cell empty", {{"a"}, {""}}},
      {"one column, two empty cells at the foot", {{"a"}, {""}, {""}}},
      {"one column, all empty", {{""}, {""}}},
      {"two columns, last row empty", {{"a", "b"}, {"", ""}}},
      {"one column, empty at the top only", {{""}, {"b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shape(10, 5);
    const int rows = static_cast<int>(c.block.size()), cols = static_cast<int>(c.block[0].size());
    // A mark in every data cell tells a cell that was pasted empty from one that was not reached.
    // The hard case is "a" over an empty cell: joined by a carriage return alone it would be
    // "a\r", which also reads as a single row with its end. Cell (6,2) must become empty, not keep
    // its "-".
    for (int r = 1; r < 10; ++r)
      for (int k = 1; k < 5; ++k) g().SetTextMatrix(r, k, "-");
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k) g().SetTextMatrix(1 + r, 1 + k, c.block[r][k]);
    At(1, 1);
    g().SetRowSel(rows);
    g().SetColSel(cols);
    editor().mnuEditItem_Click(GridCopy);
    At(5, 2);
    editor().mnuEditItem_Click(GridPaste);
    EXPECT_EQ(g().Rows(), 10);
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k) EXPECT_EQ(g().TextMatrix(5 + r, 2 + k), c.block[r][k]) << r << "," << k;
    // The cells just below and just right of the block keep their mark, so the paste adds no extra
    // row or column.
    EXPECT_EQ(g().TextMatrix(5 + rows, 2), "-");
    EXPECT_EQ(g().TextMatrix(5, 2 + cols), "-");
  }
}

TEST_F(TableGridEditorTest, PastedRowEndsOfEveryKindFillTheirCellsWithoutLineFeeds) {
  const struct {
    const char* name;
    std::string text;
    int rows, cols;
  } cases[] = {
      {"CR LF after each row", "a\tb\tc\r\nd\te\tf\r\n", 2, 3},
      {"LF only", "a\tb\nc\td\n", 2, 2},
      {"CR only, no end", "a\tb\rc\td", 2, 2},
      {"one cell", "x", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shape(8, 5);
    for (int r = 1; r < 8; ++r)
      for (int k = 1; k < 5; ++k) g().SetTextMatrix(r, k, "-");
    clipboard_.text = c.text;
    // Overwrite mode, so a final row end taken for one more row would show up as a cleared cell
    // below the block.
    editor().mnuModeItem_Click(0);
    At(2, 1);
    editor().mnuEditItem_Click(GridPaste);
    EXPECT_EQ(g().Rows(), 8);
    for (int r = 2; r < 8; ++r)
      for (int k = 1; k < 5; ++k) {
        const std::string& t = g().TextMatrix(r, k);
        const bool inBlock = r < 2 + c.rows && k < 1 + c.cols;
        // Checks both directions at once: inside the block no mark may be left, outside it every
        // mark must be. This works because no pasted text is itself "-".
        EXPECT_EQ(t == "-", !inBlock) << r << "," << k << " " << t;
        EXPECT_EQ(t.find('\n'), std::string::npos);
      }
  }
}

// A block from another program may have rows of different widths: every
// cell of every row lands, the cells past a narrower row's own stay.
TEST_F(TableGridEditorTest, ARaggedBlockPastesEveryCellOfItsWidestRow) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"a wide first row", "5\t0\t0\t9\t1.0\t\t2.5\t1\r5\r5",
       {{"5", "0", "0", "9", "1.0", "", "2.5", "1"}, {"5"}, {"5"}}},
      {"a wide last row", "1\r2\t3\r4\t5\t6", {{"1"}, {"2", "3"}, {"4", "5", "6"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shape(8, 10);
    // The sixth cell of the wide first row is empty but given, so it must clear its mark, while
    // the cells missing from the short rows must leave theirs.
    for (int r = 1; r < 8; ++r)
      for (int k = 1; k < 10; ++k) g().SetTextMatrix(r, k, "-");
    clipboard_.text = c.text;
    At(1, 1);
    editor().mnuEditItem_Click(GridPaste);
    for (int r = 1; r < 8; ++r)
      for (int k = 1; k < 10; ++k) {
        // The paste starts at (1,1), so grid cell (r,k) takes block cell (r-1,k-1).
        const std::size_t row = static_cast<std::size_t>(r - 1), col = static_cast<std::size_t>(k - 1);
        const bool given = row < c.rows.size() && col < c.rows[row].size();
        EXPECT_EQ(g().TextMatrix(r, k), given ? c.rows[row][col] : "-") << r << "," << k;
      }
  }
}

TEST_F(TableGridEditorTest, TenRowsPastedNearTheEndOverwriteOrGrowWithinTheLimit) {
  std::string ten;
  // The separator goes before each row but the first, giving ten rows without a final row end.
  for (int i = 0; i < 10; ++i) ten += (i ? "\r" : "") + std::to_string(i);
  // The paste starts at row 17 of 21. Overwriting fills rows 17 to 20, so 4 land. Appending writes
  // over those four and grows the grid to 17 + 10 = 27 rows. With a limit of 23 it stops at row
  // 22, so 6 land and the message names 22 data rows.
  const struct {
    const char* name;
    bool overwrite;
    int limit;
    int rowsAfter, pasted;
  } cases[] = {
      {"overwrite", true, 100, 21, 4},
      {"append with room", false, 100, 27, 10},
      {"append up to the limit", false, 23, 23, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shape(21, 3);
    GridRowLimit = c.limit;
    editor().mnuModeItem_Click(c.overwrite ? 0 : 1);
    EXPECT_EQ(dialog_.mnuModeItem[0].Checked(), c.overwrite);
    EXPECT_EQ(dialog_.mnuModeItem[1].Checked(), !c.overwrite);
    clipboard_.text = ten;
    At(17, 1);  // three rows above the last grid row (20)
    // Rows that do not fit under the limit are not pasted, and the user is told.
    if (c.rowsAfter < 17 + 10 && !c.overwrite)
      hooks_.ExpectMsgBox("表がいっぱいです。この表は" + std::to_string(c.limit - 1) +
                              "行までです。これ以上行を追加できません。",
                          platform::vbOK, platform::vbOKOnly);
    editor().mnuEditItem_Click(GridPaste);
    // Shows that the message really appeared in the case that expects it. Overwriting drops the
    // six rows that do not fit without a word.
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(g().Rows(), c.rowsAfter);
    int pasted = 0;
    for (int r = 17; r < g().Rows(); ++r) pasted += g().TextMatrix(r, 1).empty() ? 0 : 1;
    EXPECT_EQ(pasted, c.pasted);
    // The rows are kept from the top: with 6 pasted, row 22 holds "5" and the values 6 to 9 are
    // the ones dropped.
    EXPECT_EQ(g().TextMatrix(17 + c.pasted - 1, 1), std::to_string(c.pasted - 1));
  }
}

TEST_F(TableGridEditorTest, CutEmptiesTheCellAndAnEmptyClipboardPastesNothing) {
  g().SetTextMatrix(2, 2, "cut me");
  At(2, 2);
  editor().mnuEditItem_Click(GridCut);
  EXPECT_EQ(clipboard_.text, "cut me");
  EXPECT_EQ(g().TextMatrix(2, 2), "");
  g().SetTextMatrix(3, 3, "keep");
  clipboard_.text.clear();
  At(3, 3);
  editor().mnuEditItem_Click(GridPaste);
  EXPECT_EQ(g().TextMatrix(3, 3), "keep");
}

// ---------------------------------------------------------------- row operations

TEST_F(TableGridEditorTest, InsertAddAndDeleteRowsKeepToTheLimit) {
  Shape(8, 3);
  Fill(8);
  // Room for exactly one more row: the first insert takes the grid from 8 to 9, the second is
  // refused.
  GridRowLimit = 9;
  At(5, 1);
  editor().mnuEditItem_Click(GridInsertRow);
  EXPECT_EQ(g().Rows(), 9);
  EXPECT_EQ(g().TextMatrix(5, 0), "");
  EXPECT_EQ(g().TextMatrix(5, 2), "");
  // Old row 5 moves down with its header cell, so "50" now stands in row 6 and the last row's "72"
  // in row 8.
  EXPECT_EQ(g().TextMatrix(6, 0), "50");
  EXPECT_EQ(g().TextMatrix(8, 2), "72");
  EXPECT_EQ(g().Row(), 5);
  // At the limit nothing is inserted, and the user is told that the table is
  // full and how many rows it holds (the header row not counted).
  hooks_.ExpectMsgBox("表がいっぱいです。この表は8行までです。これ以上行を追加できません。", platform::vbOK,
                      platform::vbOKOnly);
  editor().mnuEditItem_Click(GridInsertRow);
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(g().Rows(), 9);
  EXPECT_EQ(g().TextMatrix(8, 2), "72");

  // Delete removes only the current row, whatever the block.
  g().SetRowSel(7);
  editor().mnuEditItem_Click(GridDeleteRow);
  EXPECT_EQ(g().Rows(), 8);
  EXPECT_EQ(g().TextMatrix(5, 0), "50");
  EXPECT_EQ(g().TextMatrix(7, 2), "72");

  // Add rows: 5 when there is room, else up to the limit, else nothing.
  GridRowLimit = 11;
  // The button runs the same operation as the menu item. From 8 rows there is room for only 3 of
  // the 5.
  dialog_.cmdAddLine.Click();
  EXPECT_EQ(g().Rows(), 11);
  EXPECT_EQ(g().Row(), 8);  // the first row after the last filled one
  EXPECT_EQ(g().Col(), 1);
  EXPECT_EQ(g().TopRow(), 8);
  At(2, 2);
  hooks_.ExpectMsgBox("表がいっぱいです。この表は10行までです。これ以上行を追加できません。", platform::vbOK,
                      platform::vbOKOnly);
  editor().mnuEditItem_Click(GridAddRows);
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(g().Rows(), 11);
  // When no row could be added, the current cell stays where it was instead of jumping to the
  // first free row.
  EXPECT_EQ(g().Row(), 2);
  GridRowLimit = 100;
  editor().mnuEditItem_Click(GridAddRows);
  EXPECT_EQ(g().Rows(), 16);
}

TEST_F(TableGridEditorTest, AddRowsOnABlankGridGoesToTheFirstDataRow) {
  Shape(4, 3);
  // A cell with nothing but blanks counts as empty, so no row is taken as filled and the current
  // cell goes to row 1.
  for (int r = 1; r < 4; ++r) g().SetTextMatrix(r, 1, "  ");
  At(3, 2);
  editor().mnuEditItem_Click(GridAddRows);
  EXPECT_EQ(g().Rows(), 9);
  EXPECT_EQ(g().Row(), 1);
  EXPECT_EQ(g().Col(), 1);
}

TEST_F(TableGridEditorTest, AnEditMenuOperationCommitsTheOpenEditFirst) {
  At(2, 2);
  Type('q');
  ed().UserEdit(" q ");
  editor().mnuEditItem_Click(GridCopy);
  EXPECT_FALSE(ed().Visible());
  // Without the commit first, Copy would take the cell's old, empty text. The missing blanks show
  // that this commit trims, as Enter does and leaving the cell does not.
  EXPECT_EQ(clipboard_.text, "q");
}

}  // namespace
}  // namespace zelk::forms
