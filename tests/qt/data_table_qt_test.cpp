// The data table dialog on the Qt host: the node table rendered (a picture
// is written for a person to look at), keys and an input-method commit typed
// into the real grid, and a block through the system clipboard.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/DesignTables.h"
#include "model/ModelCapacity.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"
#include "qt/QtHost.h"
#include "qt_program_fixture.h"
#include "support/EditModel.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"

namespace zelk {
namespace {

// Drives the data table dialog through its real Qt widgets and checks that the grid control, the
// Qt model behind its view and the rendered picture agree. A test picks a table through
// tables::TableKind, fills it, shows the dialog and then reaches the widgets through host_. The
// grid's header row is a Qt header, not a model row, so grid row r is model row r - 1. The table
// kind, the model tables and the dialog are reached as globals, so a test sets what it needs
// before filling and hides the dialog at its end.
class DataTableQtTest : public testing::QtProgramTest {
 protected:
  void SetUp() override {
    QtProgramTest::SetUp();
    testsupport::EditModelStart();
    // The nodes fill grid rows 1 to 3 with their coordinates in columns 1 to 3, so node 3 puts 3.5
    // in cell (3, 3). The tests rely on these values and on later rows, such as row 6, being
    // empty.
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 6, 0, 0);
    testsupport::NodeAdd(3, 6, 6, 3.5);
  }
  // The node table filled and shown modeless, active, with the grid focused.
  tables::FrmDataTable& Show() {
    // DataTableFill takes no argument, so the kind must be set before the call; 3 selects the node
    // table.
    tables::TableKind = 3;
    tables::DataTableFill();
    tables::FrmDataTable& d = tables::frmDataTable();
    d.Show();
    QWidget* window = host_->WindowOf(d);
    window->activateWindow();
    // Qt gives keyboard focus only within the active window, so activation is waited for before
    // the grid is focused. Otherwise the focus checks in the key tests could fail; the timeout
    // keeps a window that never activates from hanging the run.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, testing::kHangGuardMs));
    View(d)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return d;
  }
  QTableView* View(tables::FrmDataTable& d) { return qobject_cast<QTableView*>(host_->WidgetOf(d.msgTable)); }
  QLineEdit* Editor(tables::FrmDataTable& d) { return qobject_cast<QLineEdit*>(host_->WidgetOf(d.txtEdit)); }
};

TEST_F(DataTableQtTest, TheNodeTableShowsItsHeadersFrozenAndItsCells) {
  tables::FrmDataTable& d = Show();
  QTableView* view = View(d);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->model()->rowCount(), 17);
  EXPECT_EQ(view->model()->columnCount(), 11);
  EXPECT_TRUE(view->horizontalHeader()->isVisible());
  EXPECT_FALSE(view->verticalHeader()->isVisible());
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("節点\n番号"));
  // Model row 2 is grid row 3, which holds node 3, and column 1 is its first coordinate, 6.
  EXPECT_EQ(view->model()->index(2, 1).data().toString(), QStringLiteral("6"));
  // The grid's widths are in units of which fifteen make a pixel, so a width of 900 must give a
  // section of 60 pixels.
  EXPECT_EQ(view->horizontalHeader()->sectionSize(1), static_cast<int>(std::lround(d.msgTable.ColWidth(1) / 15)));
  const QImage picture = host_->WindowOf(d)->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString(std::string(ZELK_TEST_OUTPUT_DIR) + "/data_table_nodes.png")));
  d.Hide();
}

// Dark pixels (text) inside a rectangle of a picture.
int DarkPixels(const QImage& image, const QRect& rect) {
  int dark = 0;
  // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
  // inclusive comparisons. The rectangle must lie within the image.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return dark;
}

TEST_F(DataTableQtTest, FixedColumnsShowTheirHeadersAndCellsEachInItsOwnWidth) {
  model::LoadDefinitionTable[1].NodeLoadCount = 7;
  tables::TableKind = 18;
  tables::DataTableFill();
  tables::FrmDataTable& d = tables::frmDataTable();
  d.Show();
  QCoreApplication::processEvents();
  QTableView* view = View(d);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(d.msgTable.FixedCols(), 4);
  EXPECT_TRUE(view->verticalHeader()->isVisible());
  // Only the view is grabbed, not the dialog, so the rectangles below are measured from the view's
  // own corner, starting inside its frame.
  const QImage picture = view->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString(std::string(ZELK_TEST_OUTPUT_DIR) + "/data_table_fixed_columns.png")));
  const int headerHeight = view->horizontalHeader()->height();
  const int rowTop = headerHeight + view->frameWidth(), rowHeight = view->verticalHeader()->sectionSize(0);
  int x = view->frameWidth();
  // A Qt vertical header is a single strip, so it has no section per fixed column. The loop
  // therefore takes each width from the grid and moves x along by it; text drawn in the wrong
  // column leaves another rectangle without enough dark pixels.
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    const int w = static_cast<int>(std::lround(d.msgTable.ColWidth(c) / 15));
    // The two header lines over the column, and the column's own cell of row 1.
    EXPECT_GT(DarkPixels(picture, QRect(x + 2, view->frameWidth() + 2, w - 4, headerHeight - 4)), 10);
    // The rectangle is drawn in from the cell's edges so that the lines around the cell do not
    // count as text.
    EXPECT_GT(DarkPixels(picture, QRect(x + 2, rowTop + 1, w - 4, rowHeight - 2)), 3);
    x += w;
  }
  d.Hide();
}

TEST_F(DataTableQtTest, BothDesignSectionTablesShowTheirTitlesAndRows) {
  for (int32_t i = 1; i <= 2; ++i) {
    // Records are used from index 1, so the second one, G2, appears as model row 1.
    design::DesignSectionRecord& r = design::UserDesignSections[static_cast<std::size_t>(i)];
    r.Symbol = "G" + std::to_string(i);
    r.MemberKind = design::KindRcBeam;
    r.RcWidth = "300";
    // The depths come out as 600 and 700; the 700 of the second record is what column 5 is checked
    // for.
    r.RcDepth = std::to_string(500 + 100 * i);
  }
  design::DesignControl.DesignSectionCount = 2;
  for (int32_t kind : {201, 202}) {
    SCOPED_TRACE(kind);
    tables::TableKind = kind;
    tables::DataTableFill();
    tables::FrmDataTable& d = tables::frmDataTable();
    d.Show();
    QCoreApplication::processEvents();
    QTableView* view = View(d);
    ASSERT_NE(view, nullptr);
    // The symbols stand in the row headings; the 50 fields are the columns.
    EXPECT_EQ(view->model()->columnCount(), 50);
    EXPECT_EQ(view->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("G2"));
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("断面\n記号"));
    EXPECT_EQ(view->model()->index(1, 5).data().toString(), QStringLiteral("700"));
    // The working rows carry the defaults: Fc 21.
    EXPECT_EQ(view->model()->index(1, 3).data().toString(), kind == 201 ? QString() : QStringLiteral("21"));
    const QImage picture = host_->WindowOf(d)->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString(std::string(ZELK_TEST_OUTPUT_DIR) + "/data_table_design_sections_" +
                                                    std::to_string(kind) + ".png")));
    d.Hide();
  }
}

TEST_F(DataTableQtTest, KeysTypedIntoTheGridEditACellAndMoveOn) {
  tables::FrmDataTable& d = Show();
  QTableView* view = View(d);
  // The cursor starts at grid row 1, column 0, so one step down and one right reach node 2's first
  // coordinate.
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(d.msgTable.Row(), 2);
  EXPECT_EQ(d.msgTable.Col(), 1);
  // The first character goes to the grid, which opens the editor with it; the rest must go to the
  // editor, which now has the focus. Together they make 7.25.
  QTest::keyClicks(view, "7");
  QLineEdit* edit = Editor(d);
  ASSERT_TRUE(edit->isVisible());
  EXPECT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, ".25");
  EXPECT_EQ(d.txtEdit.Text(), "7.25");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(d.msgTable.TextMatrix(2, 1), "7.25");
  EXPECT_EQ(d.msgTable.Col(), 2);
  // The grid control is read straight after the key, but the Qt view only once pending events have
  // run.
  QCoreApplication::processEvents();
  EXPECT_EQ(view->model()->index(1, 1).data().toString(), QStringLiteral("7.25"));
  EXPECT_EQ(view->currentIndex(), view->model()->index(1, 2));
  // F2 opens on the text, Esc drops the edit.
  QTest::keyClick(view, Qt::Key_Left);
  QTest::keyClick(view, Qt::Key_F2);
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QStringLiteral("7.25"));
  // The 9 changes only the editor's text, so after Esc the cell must still hold the 7.25 committed
  // earlier.
  QTest::keyClicks(edit, "9");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(d.msgTable.TextMatrix(2, 1), "7.25");
  EXPECT_TRUE(view->hasFocus());
  d.Hide();
}

TEST_F(DataTableQtTest, TabInTheCellEditorKeepsTheValueAndMovesToTheNextCell) {
  tables::FrmDataTable& d = Show();
  QTableView* view = View(d);
  QLineEdit* edit = Editor(d);
  d.msgTable.SetRow(2);
  d.msgTable.SetCol(1);
  QCoreApplication::processEvents();
  QTest::keyClicks(view, "4");
  ASSERT_TRUE(edit->isVisible());
  QTest::keyClicks(edit, ".5");
  // Qt normally uses Tab to move the focus between widgets, so both the cell reached and the focus
  // widget are checked.
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(d.msgTable.TextMatrix(2, 1), "4.5");
  EXPECT_EQ(d.msgTable.Col(), 2);
  EXPECT_EQ(QApplication::focusWidget(), view) << "not the next control of the dialog";
  // Shift+Tab (Qt's Backtab) commits and goes back one cell.
  QTest::keyClicks(view, "8");
  ASSERT_TRUE(edit->isVisible());
  QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
  // The 8 was typed after Tab had moved to column 2, so it lands in cell (2, 2), and going back
  // then leads to column 1.
  EXPECT_EQ(d.msgTable.TextMatrix(2, 2), "8");
  EXPECT_EQ(d.msgTable.Col(), 1);
  EXPECT_EQ(QApplication::focusWidget(), view);
  // On the grid itself Tab and Shift+Tab move without leaving it.
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_EQ(d.msgTable.Col(), 2);
  QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(d.msgTable.Col(), 1);
  EXPECT_EQ(QApplication::focusWidget(), view);
  QCoreApplication::processEvents();
  EXPECT_EQ(view->model()->index(1, 1).data().toString(), QStringLiteral("4.5"));
  d.Hide();
}

TEST_F(DataTableQtTest, TheDeleteKeyEmptiesTheCellAndTypesNoCharacter) {
  tables::FrmDataTable& d = Show();
  QTableView* view = View(d);
  QLineEdit* edit = Editor(d);
  struct Case {
    int row, col;
    std::string before;
  };
  // A whole number, a decimal and a cell that is already empty: the last must stay empty without
  // opening the editor.
  for (const Case& c : {Case{2, 1, "6"}, Case{3, 3, "3.5"}, Case{6, 2, ""}}) {
    SCOPED_TRACE(c.row * 10 + c.col);
    d.msgTable.SetRow(c.row);
    d.msgTable.SetCol(c.col);
    ASSERT_EQ(d.msgTable.TextMatrix(c.row, c.col), c.before);
    // The key as the X server gives it: Delete with the DEL character as its text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    // The events are built by hand and sent directly, so the view receives exactly this key and
    // text. sendEvent does not take ownership, which is why they can live on the stack.
    QCoreApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QCoreApplication::sendEvent(view, &release);
    EXPECT_FALSE(edit->isVisible()) << "no editor opened on a typed DEL";
    EXPECT_EQ(d.msgTable.TextMatrix(c.row, c.col), "");
    EXPECT_EQ(d.txtEdit.Text().find('\x7f'), std::string::npos);
  }
  d.Hide();
}

TEST_F(DataTableQtTest, AnInputMethodCommitOnTheGridOpensTheEditorWithTheText) {
  tables::FrmDataTable& d = Show();
  QTableView* view = View(d);
  d.msgTable.SetRow(1);
  d.msgTable.SetCol(4);
  // The cell is emptied first, so the text found in the editor can only come from the commit.
  d.msgTable.SetText("");
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("２０度"));
  // The commit goes to the grid, not to an open editor, and its full-width characters must reach
  // the cell unconverted.
  QCoreApplication::sendEvent(view, &commit);
  QLineEdit* edit = Editor(d);
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(d.txtEdit.Text(), "２０度");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(d.msgTable.TextMatrix(1, 4), "２０度");
  d.Hide();
}

TEST_F(DataTableQtTest, ABlockGoesThroughTheSystemClipboardWithLineFeeds) {
  tables::FrmDataTable& d = Show();
  d.msgTable.SetRow(2);
  d.msgTable.SetCol(1);
  d.msgTable.SetRowSel(3);
  d.msgTable.SetColSel(2);
  d.Editor.mnuEditItem_Click(forms::GridCopy);
  // The block covers rows 2 to 3 and columns 1 to 2: tabs part the cells, a line feed parts the
  // rows, and none follows the last row.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("6\t0\n6\t6"));
  d.msgTable.SetRow(5);
  d.msgTable.SetCol(1);
  d.Editor.mnuEditItem_Click(forms::GridPaste);
  // Pasted from (5, 1), the copy's first cell lands there and its last, one row down and one
  // column right, at (6, 2).
  EXPECT_EQ(d.msgTable.TextMatrix(5, 1), "6");
  EXPECT_EQ(d.msgTable.TextMatrix(6, 2), "6");
  // Text with CR LF line ends: pasted at (8, 5), d belongs in (9, 6) with no carriage return
  // attached. The closing line end must not start a further row, so (10, 5) stays empty.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\td\r\n"));
  d.msgTable.SetRow(8);
  d.msgTable.SetCol(5);
  d.Editor.mnuEditItem_Click(forms::GridPaste);
  EXPECT_EQ(d.msgTable.TextMatrix(9, 6), "d");
  EXPECT_EQ(d.msgTable.TextMatrix(10, 5), "");
  d.Hide();
}

}  // namespace
}  // namespace zelk
