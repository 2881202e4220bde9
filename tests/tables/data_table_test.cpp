// The data table dialog and the node-side tables: fill, edit as the user
// does, store, and what the model holds afterwards; refusals keep the dialog
// open and the model as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/DataFileWriter.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Help.h"
#include "platform/forms/Form.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedHooks.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"
#include "tables/DataTableFixture.h"
#include "tables/TableCells.h"

namespace zelk::tables {
namespace {

using namespace model;

// ---------------------------------------------------------------- frame

TEST_F(DataTableTest, AnEmptyNodeTableOpensWithEighteenRowsFootnoteAndRowMenus) {
  // A script passed with false as the last argument ends the dialog itself, here through the
  // cancel button. Scripts that leave the argument out contain no closing OK click, yet their
  // edits are checked as stored once Play returns.
  Play(3, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "節点データ");
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(d.msgTable.Cols(), 11);
    EXPECT_EQ(d.msgTable.FixedRows(), 1);
    EXPECT_EQ(d.msgTable.FixedCols(), 0);
    EXPECT_EQ(Cell(d, 0, 0), "節点\r番号");
    EXPECT_EQ(forms::GridRowLimit, 5001);  // 5000 nodes and the title row
    EXPECT_EQ(forms::GridColumnMaxLength[1], 16);
    // The column is one unit wider than its longest text: 16 characters allowed gives 17 units.
    EXPECT_EQ(d.msgTable.ColWidth(1), 17.0f * d.ColumnUnit);
    EXPECT_EQ(d.msgTable.Row(), 1);
    EXPECT_EQ(d.msgTable.Col(), 0);
    EXPECT_FALSE(d.mnuEditItem[5].Enabled());
    EXPECT_TRUE(d.mnuEditItem[6].Enabled());
    EXPECT_FALSE(d.mnuEditItem[7].Enabled());
    EXPECT_FALSE(d.cmdDB.Visible());
    ASSERT_EQ(d.Surface().Items().size(), 2u);
    EXPECT_EQ(d.Surface().Items()[0].text, "  この表では節点の削除、節点番号の変更");
    EXPECT_EQ(d.Surface().Items()[0].colour, 0x0000FF);
    EXPECT_EQ(d.msgTable.CellAlignmentAt(0, 3), forms::flexAlignCenterTop);
    EXPECT_EQ(d.msgTable.CellAlignmentAt(5, 3), forms::flexAlignRightBottom);
    d.cmdCansel.UserClick();
  }, false);
}

// Every footnote line stands whole inside the dialog, under the grid and
// clear of the buttons, with the layout's letter height and with a taller
// face such as the desktop's Japanese font.
TEST_F(DataTableTest, FootnotesStayWholeInsideTheDialogClearOfGridAndButtons) {
  // Passing nullptr hands back the hook in force, so that the scaled faces below can be built on
  // top of it. It has to be put back at the end of the test.
  const forms::TextMetricsHook layout = forms::SetTextMetricsHook(nullptr);
  const struct {
    const char* name;
    float widthScale, heightScale;
  } faces[] = {{"layout metrics", 1.0f, 1.0f}, {"taller face", 1.0f, 1.15f}, {"wider and taller face", 1.1f, 1.2f}};
  for (const auto& face : faces) {
    // The lambda holds layout by reference and therefore must not stay installed after this test
    // returns; face is copied because it changes with each turn of the loop. The size comes from
    // the original metrics and is then scaled, so a height of 200 becomes 230 for the taller face.
    forms::SetTextMetricsHook([&layout, face](const std::string& name, float size, bool bold, const std::string& text) {
      const forms::TextExtent e = layout(name, size, bold, text);
      return forms::TextExtent{e.width * face.widthScale, e.height * face.heightScale};
    });
    for (int32_t kind : {3, 9, 12, 15, 16, 18, 24}) {
      SCOPED_TRACE(std::string(face.name) + ", kind " + std::to_string(kind));
      Play(kind, [](FrmDataTable& d) {
        const auto& items = d.Surface().Items();
        ASSERT_FALSE(items.empty());
        const float line = d.TextHeight("W");
        for (const forms::PrintedText& item : items) {
          SCOPED_TRACE(item.text);
          EXPECT_GE(item.y, d.msgTable.Top() + d.msgTable.Height());
          // The half unit allows for rounding in the float sums; the line's lower edge is
          // compared, not only its starting point.
          EXPECT_LE(item.y + line, d.ScaleHeight() + 0.5f);
          const float right = item.x + d.TextWidth(item.text);
          for (const forms::CommandButton* b : {&d.cmdDB, &d.cmdAddLine, &d.cmdOK, &d.cmdCansel}) {
            // A hidden button covers nothing, so a footnote may run through its place. cmdDB is
            // hidden in the empty node table, for example.
            if (!b->Visible()) continue;
            // Two rectangles are apart as soon as they miss each other in one direction. A line
            // level with a button passes if it ends left of it or starts right of it, and a long
            // line passes if it lies wholly above or below.
            const bool clearRows = item.y >= b->Top() + b->Height() || item.y + line <= b->Top();
            const bool clearColumns = right <= b->Left() || item.x >= b->Left() + b->Width();
            EXPECT_TRUE(clearRows || clearColumns) << b->Caption();
          }
        }
        d.cmdCansel.UserClick();
      }, false);
    }
  }
  forms::SetTextMetricsHook(layout);
}

TEST_F(DataTableTest, WidthsFollowTheScreenAndTheRowCount) {
  // Twenty nodes and the title row make 21 rows, more than the 18 an empty table opens with, so
  // the row count here comes from the model.
  for (int node = 1; node <= 20; ++node) testsupport::NodeAdd(node, node, 0, 0);
  const struct {
    const char* name;
    float screenTwips;
    int32_t kind;
  } cases[] = {{"wide screen, 21 rows", 1600 * 15, 3}, {"narrow screen", 400 * 15, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // There are 15 twips to a pixel at 96 dpi, which makes the two screens 24000 and 6000 twips
    // wide. The size must be set before Play, since the dialog lays itself out when it opens.
    forms::Screen().SetSize(c.screenTwips, 1000 * 15);
    Play(c.kind, [&](FrmDataTable& d) {
      double sum = 0;
      for (int k = 0; k < d.msgTable.Cols(); ++k) sum += d.msgTable.ColWidth(k);
      // Width the grid's content needs: all columns, one spare unit, and 1.5 for each column and
      // two more. With the 11 node columns the last term is 13 * 1.5 = 19.5.
      const double w = std::round(sum + d.ColumnUnit + (d.msgTable.Cols() + 2) * 1.5);
      EXPECT_EQ(d.msgTable.Rows(), 21);
      // If the content and a margin of 440 fit the screen, the dialog takes its size from the
      // content. Otherwise the screen decides: 6000 twips give a dialog of 5560 and a grid of
      // 5320. In both cases the grid is narrower than the dialog by 240 or less than the content's
      // margin, as computed below.
      if (c.screenTwips > w + 440) {
        EXPECT_EQ(d.Width(), static_cast<float>(w + 440));
        EXPECT_EQ(d.msgTable.Width(), static_cast<float>(w + 240));
      } else {
        EXPECT_EQ(d.Width(), c.screenTwips - 440);
        EXPECT_EQ(d.msgTable.Width(), c.screenTwips - 440 - 240);
      }
      // The buttons hang on the grid's right edge and not on the dialog's, so they must be placed
      // after the grid has its final width: cancel ends 30 inside it, and OK ends 60 before cancel
      // begins.
      EXPECT_EQ(d.cmdCansel.Left() + d.cmdCansel.Width(), d.msgTable.Left() + d.msgTable.Width() - 30);
      EXPECT_EQ(d.cmdOK.Left() + d.cmdOK.Width(), d.cmdCansel.Left() - 60);
      d.cmdCansel.UserClick();
    }, false);
  }
}

TEST_F(DataTableTest, HelpPagesFollowTheTableKind) {
  std::vector<std::string> pages;
  auto old = platform::SetHelpPageHook([&](const std::string& p) { pages.push_back(p); });
  for (int32_t kind : {7, 6}) {
    Play(kind, [](FrmDataTable& d) {
      // 112 is the key code of F1.
      int f1 = 112;
      d.msgTable.RaiseKeyDown(f1, 0);
      d.cmdCansel.UserClick();
    }, false);
  }
  platform::SetHelpPageHook(old);
  // Two dialogs were opened and F1 was pressed in each, but a single page is expected: one of the
  // two kinds must ask for no page at all.
  EXPECT_EQ(pages, std::vector<std::string>{"\\Z75-05-05.mht"});
}

TEST_F(DataTableTest, CancelLeavesTheModelAloneAndHidesTheDialog) {
  testsupport::NodeAdd(1, 1, 2, 3);
  const std::string before = FileText();
  Play(3, [](FrmDataTable& d) {
    // One edit changes an existing node and the next starts a new one, so both a changed value and
    // an appended row have to be dropped by the cancel.
    TypeInto(d, 1, 1, "99");
    TypeInto(d, 2, 0, "7");
    d.cmdCansel.UserClick();
    EXPECT_FALSE(d.Visible());
  }, false);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(DataTableTest, UpdateWithTheEditorOpenStoresItsText) {
  testsupport::NodeAdd(1, 1, 2, 3);
  Play(3, [](FrmDataTable& d) {
    d.msgTable.UserMoveTo(1, 2);
    // A key press on a cell opens the editor over it. UserEdit then sets the editor's text, and
    // nothing in this script commits it to the grid, so the update has to fetch "8.5 " from the
    // open editor itself.
    int k = '8';
    d.msgTable.RaiseKeyPress(k);
    d.txtEdit.UserEdit("8.5 ");
    EXPECT_TRUE(d.txtEdit.Visible());
  });
  // The blank typed after the number is gone before the text is padded to its 16 characters, and
  // the numeric array is kept in step with the text array.
  EXPECT_EQ(NodeYText[1], vb::FixedWidth("8.5", 16));
  EXPECT_EQ(NodeY[1], 8.5);
  EXPECT_FALSE(frmDataTableLoaded());
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(DataTableTest, ACommaAnywhereKeepsTheDialogOpenAndStoresNothing) {
  testsupport::NodeAdd(1, 1, 2, 3);
  const std::string before = FileText();
  hooks_.ExpectMsgBox("データに \"，\" を含めることはできません。", platform::vbOK);
  Play(3, [](FrmDataTable& d) {
    TypeInto(d, 1, 1, "5");
    // The comma is put into the title row, which shows that the check covers row 0 as well as the
    // data rows. The valid "5" typed before it must not reach the model either.
    d.msgTable.SetTextMatrix(0, 4, "温,度");
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    // The refusal makes the offending cell current, even though it lies in the fixed row.
    EXPECT_EQ(d.msgTable.Row(), 0);
    EXPECT_EQ(d.msgTable.Col(), 4);
    d.msgTable.SetTextMatrix(0, 4, "温，度");
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(FileText(), before);
}

// A comma pasted from a spreadsheet must not trap the user: every way of
// discarding closes the dialog without the comma message and stores nothing.
TEST_F(DataTableTest, DiscardingATableWithAPastedCommaClosesWithoutAMessage) {
  struct Case {
    const char* how;
    std::function<void(FrmDataTable&)> leave;
  };
  const Case cases[] = {
      {"cancel button", [](FrmDataTable& d) { d.cmdCansel.UserClick(); }},
      {"discard menu item", [](FrmDataTable& d) { d.mnuFileItem[0].UserClick(); }},
      {"close box", [](FrmDataTable& d) { d.UserClose(); }},
  };
  testsupport::NodeAdd(1, 1, 2, 3);
  const std::string before = FileText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Play(3, [&](FrmDataTable& d) {
      // Tabs part the columns and line ends part the rows. Pasted at row 1, column 2, the text
      // fills columns 2 and 3 of rows 1 and 2, so "1,5" stands as the Y of node 1.
      clipboard_.text = "1,5\t7\r\n2\t８\r\n";
      d.msgTable.UserMoveTo(1, 2);
      d.Editor.mnuEditItem_Click(forms::GridPaste);
      // Makes sure the comma really arrived in the grid; without it the closings below would prove
      // nothing.
      ASSERT_EQ(Cell(d, 1, 2), "1,5");
      c.leave(d);
      EXPECT_FALSE(d.Visible());
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(ModelModified, 0);
  }
}

// ---------------------------------------------------------------- kind 3

TEST_F(DataTableTest, NewNodesAreAppendedInGridOrderWithConvertedTexts) {
  // Rows 1, 2 and 4 are filled and row 3 is left empty. The gap is skipped, so the row typed at 4
  // becomes the third node.
  Play(3, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "10");
    TypeInto(d, 1, 1, "１２．５");
    TypeInto(d, 1, 4, "２０");
    TypeInto(d, 2, 0, "20");
    TypeInto(d, 4, 0, "15");
    TypeInto(d, 4, 3, "3");
    TypeInto(d, 4, 6, "1.255");
    TypeInto(d, 4, 10, "ﾊﾟﾈﾙ1");
  });
  ASSERT_EQ(ModelHeader.NodeCount, 3);
  // The order is that of the rows and not of the numbers: 15 comes after 20 because it stands
  // lower in the grid.
  EXPECT_EQ(testsupport::NodeNumbers(), (std::vector<int32_t>{10, 20, 15}));
  // Full-width digits and point are narrowed before storing: the text becomes "12.5" padded to 16,
  // and the number is read from the narrowed form.
  EXPECT_EQ(NodeXText[1], vb::FixedWidth("12.5", 16));
  EXPECT_EQ(NodeX[1], 12.5);
  EXPECT_EQ(NodeTemperatureText[1], vb::FixedWidth("20", 12));
  EXPECT_EQ(NodeZ[3], 3.0);
  EXPECT_EQ(NodeAttributeTable[3].LongTermWeight, 1.255);
  EXPECT_EQ(vb::Trim(NodeAttributeTable[3].PanelSymbol), "ﾊﾟﾈﾙ1");
  // The lookup goes from node number to array index, and node 15 is the third entry. The highest
  // number below is 20, although 15 was appended last.
  EXPECT_EQ(NodeIndexByNumber[15], 3);
  EXPECT_EQ(MaxNodeNumber, 20);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// The grid shows weights with two decimals and the area with four. Reading these cells back would
// turn 1.23456 into 1.23, so a cell whose text is as it was filled must leave the stored value
// alone.
TEST_F(DataTableTest, RoundedWeightsKeepTheirExactValueWhileTheirTextIsUnchanged) {
  testsupport::NodeAdd(1, 0, 0, 0);
  NodeAttributeTable[1].LongTermWeight = 1.23456;
  NodeAttributeTable[1].SeismicWeight = 2.5;
  NodeAttributeTable[1].Area = 0.123456;
  Play(3, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 6), "1.23");
    EXPECT_EQ(Cell(d, 1, 9), "0.1235");
    // Editing one weight makes the row a changed one, while its neighbours in columns 6 and 9
    // still have to keep their exact values.
    TypeInto(d, 1, 7, "3.75");
  });
  EXPECT_EQ(NodeAttributeTable[1].LongTermWeight, 1.23456);
  EXPECT_EQ(NodeAttributeTable[1].Area, 0.123456);
  EXPECT_EQ(NodeAttributeTable[1].SeismicWeight, 3.75);
}

TEST_F(DataTableTest, RefusedNodeTablesKeepTheDialogAndTheModel) {
  testsupport::NodeAdd(1, 0, 0, 0);
  testsupport::NodeAdd(2, 1, 0, 0);
  testsupport::NodeAdd(3, 2, 0, 0);
  const struct {
    // Rows 1 to 3 hold the existing nodes and row 5 is a free one. The messages count columns from
    // one while the grid counts from zero, so a bad text in column 5 is reported as column 6.
    const char* name;
    int row, col;
    const char* text;
    std::string message;
  } cases[] = {
      {"cleared number", 3, 0, "", "この表では節点の削除、節点番号の変更はできません。"},
      {"changed number", 2, 0, "7", "この表では節点の削除、節点番号の変更はできません。"},
      {"new number in use", 5, 0, "2", "節点番号 2 は既に使われています。"},
      {"new number out of range", 5, 0, "100001", NumberRangeMessage},
      {"negative new number", 5, 0, "-4", NumberRangeMessage},
      {"group too large for its field", 2, 5, "99999999999",
       "表の 2 行目 6 列目の「99999999999」は大きすぎます。この欄の整数は-2147483648から2147483647までです。"},
      {"letters for a coordinate", 2, 1, "abc", "表の 2 行目 2 列目の「abc」は数値ではありません。"},
      {"a letter after a coordinate", 3, 3, "12a", "表の 3 行目 4 列目の「12a」は数値ではありません。"},
      {"letters for a weight", 1, 7, "x", "表の 1 行目 8 列目の「x」は数値ではありません。"},
  };
  const std::string before = FileText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play(3, [&](FrmDataTable& d) {
      // A good edit in row 1 goes ahead of every bad cell. If rows were stored while being
      // checked, the 42 would already be in the model when the refusal comes, and the file text
      // would differ.
      TypeInto(d, 1, 1, "42");
      d.msgTable.SetTextMatrix(c.row, c.col, c.text);  // as a paste leaves it
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_TRUE(frmDataTableLoaded());
      // The cell to mend becomes the current one, and the edits made so far stay in the grid, as
      // the 42 shows.
      EXPECT_EQ(d.msgTable.Row(), c.row);
      EXPECT_EQ(d.msgTable.Col(), c.col);
      EXPECT_EQ(Cell(d, 1, 1), "42");
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(ModelModified, 0);
  }
}

// Rows that bring a node onto another's place, or add one there, are asked
// about at データ更新 naming the nodes: No keeps the table open at the first
// row named and the model as it was; Yes stores the rows as typed.
TEST_F(DataTableTest, NodeTableRowsAtAnotherNodesPlaceAreAskedAbout) {
  // The cases are built on these places: node 1 at the origin, node 2 at X 6 and node 3 at X 6, Z
  // 3. A new node 7 with X 6 and Z 3 therefore meets node 3, and one without coordinates meets
  // node 1.
  testsupport::NodeAdd(1, 0, 0, 0);
  testsupport::NodeAdd(2, 6, 0, 0);
  testsupport::NodeAdd(3, 6, 0, 3);
  const std::string tail = "が同じ位置になります。同じ位置の節点はつながりません。";
  const struct {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (row, col), text
    std::string question;
    int row;    // where a No leaves the table
    int nodes;  // the nodes a Yes leaves
  } cases[] = {
      {"a node moved onto another", {{{2, 1}, "0"}}, "節点 2 と節点 1\n" + tail + "移動しますか？", 2, 3},
      {"a node added at another's place", {{{4, 0}, "7"}, {{4, 1}, "6"}, {{4, 3}, "3"}},
       "節点 7 と節点 3\n" + tail + "追加しますか？", 4, 4},
      {"a node added with its coordinates left empty, at the origin", {{{5, 0}, "8"}},
       "節点 8 と節点 1\n" + tail + "追加しますか？", 5, 4},
      {"two nodes added at one place", {{{4, 0}, "7"}, {{4, 2}, "5"}, {{5, 0}, "8"}, {{5, 2}, "5"}},
       "節点 7 と節点 8\n" + tail + "追加しますか？", 4, 5},
      {"a move and an add together", {{{2, 1}, "0"}, {{4, 0}, "7"}, {{4, 1}, "6"}, {{4, 3}, "3"}},
       "節点 2 と節点 1\n節点 7 と節点 3\n" + tail + "移動・追加しますか？", 2, 4},
      {"two nodes exchanging their places", {{{1, 1}, "6"}, {{2, 1}, "0"}}, "", 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No has to come first. It leaves the model untouched, so the Yes pass starts from the same
    // three nodes without rebuilding them.
    for (const int answer : {platform::vbNo, platform::vbYes}) {
      SCOPED_TRACE(answer == platform::vbYes ? "Yes" : "No");
      // The flag is cleared so that the check after a No measures this pass alone.
      ModelModified = 0;
      const std::string before = FileText();
      std::vector<std::string> shown;
      // Takes the place of the hook in force for this one dialog, so that each prompt is recorded
      // and the answer can vary. It refers to locals of the loop body and has to be removed before
      // they go out of scope.
      const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
        shown.push_back(prompt);
        return answer;
      });
      bool open = false;
      Play(3, [&](FrmDataTable& d) {
        // All cells are set before OK is clicked, so places are compared as they will be after the
        // whole edit. In the exchange case node 1 goes to X 6 and node 2 to X 0: each lands where
        // the other was, and none coincide.
        for (const auto& [at, text] : c.cells) d.msgTable.SetTextMatrix(at.first, at.second, text);
        d.cmdOK.UserClick();
        // Visibility is noted inside the script because the cancel below closes the dialog. It
        // tells a refused store from a completed one.
        open = d.Visible();
        if (open) {
          EXPECT_EQ(d.msgTable.Row(), c.row);
          // Column 1, the first coordinate, is made current, whichever coordinate was typed.
          EXPECT_EQ(d.msgTable.Col(), 1);
          d.cmdCansel.UserClick();
        }
      }, false);
      platform::SetMsgBoxHook(kept);
      if (c.question.empty()) {
        // Nothing comes together: no question.
        for (const std::string& m : shown) EXPECT_EQ(m.find("同じ位置"), std::string::npos) << m;
        EXPECT_FALSE(open);
      } else {
        EXPECT_EQ(shown, std::vector<std::string>{c.question});
        EXPECT_EQ(open, answer == platform::vbNo);
        if (open) {
          EXPECT_EQ(FileText(), before);
          EXPECT_EQ(ModelModified, 0);
        }
      }
      if (!open) {
        // The rows as typed: a node's X, an added node's place.
        for (const auto& [at, text] : c.cells) {
          // Only X cells of the first three rows are compared. These nodes were added in order, so
          // the row is also the array index; the added rows are covered by the node count and the
          // invariants.
          if (at.first <= 3 && at.second == 1) {
            EXPECT_EQ(NodeX[at.first], vb::Val(text));
          }
        }
        EXPECT_EQ(ModelHeader.NodeCount, c.nodes);
        EXPECT_TRUE(testsupport::ModelInvariantsHold());
        // The next case starts from the three nodes again.
        forms::DiscardAllForms();
        // A completed store has changed the nodes, so the model is started afresh. The break
        // leaves no second answer to try; in the exchange case, where nothing is asked, the store
        // already happens in the No pass.
        testsupport::EditModelStart();
        testsupport::NodeAdd(1, 0, 0, 0);
        testsupport::NodeAdd(2, 6, 0, 0);
        testsupport::NodeAdd(3, 6, 0, 3);
        break;
      }
    }
  }
}

TEST_F(DataTableTest, NodeOneThousandAndOneGrowsTheArraysAndTheLimitIsRefused) {
  for (int node = 1; node <= 1000; ++node) testsupport::NodeAdd(node, node, 0, 0);
  // The arrays are exactly full at this point, so the next node appended through the table must
  // make them grow.
  ASSERT_EQ(NodeCapacity, 1000);
  Play(3, [](FrmDataTable& d) {
    int32_t last = d.msgTable.Rows() - 1;
    EXPECT_EQ(last, 1000);
    // With 1000 nodes the grid ends at row 1000, and row 1001 exists only after rows have been
    // added.
    d.Editor.mnuEditItem_Click(forms::GridAddRows);
    TypeInto(d, 1001, 0, "1001");
    TypeInto(d, 1001, 1, "5.5");  // clear of node 5
  });
  EXPECT_EQ(ModelHeader.NodeCount, 1001);
  // Capacity goes from 1000 to 2000 and not just to 1001. The X of node 1000 is checked as well,
  // since growing must carry the old entries over.
  EXPECT_EQ(NodeCapacity, 2000);
  EXPECT_EQ(NodeX[1001], 5.5);
  EXPECT_EQ(NodeX[1000], 1000.0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // With 5000 nodes the table is full: no 5001st row is offered.
  for (int node = 1002; node <= 5000; ++node) testsupport::NodeAdd(node, node, 0, 0);
  hooks_.ExpectMsgBox(forms::TableFullMessage(NodeLimit), platform::vbOK);
  Play(3, [](FrmDataTable& d) {
    d.Editor.mnuEditItem_Click(forms::GridAddRows);
    // The refused request leaves the grid at 5001 rows: 5000 nodes and the title row.
    EXPECT_EQ(d.msgTable.Rows(), NodeLimit + 1);
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(ModelHeader.NodeCount, 5000);
}

// ---------------------------------------------------------------- kind 4

TEST_F(DataTableTest, InclinedSystemsAreRebuiltFromTheRowsWithHalfWidthNumbers) {
  for (int node = 1; node <= 3; ++node) testsupport::NodeAdd(node, node, 0, 0);
  Play(4, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "傾斜座標データ");
    TypeInto(d, 1, 0, "1");
    TypeInto(d, 1, 1, "０．５");
    // Columns 1 to 3 hold the components of the first axis and 4 to 6 those of the second, so
    // column 5 is the second axis's Y. Row 1 thus reads (0.5, 0, 0) and (0, 1, 0).
    TypeInto(d, 1, 5, "1");
    TypeInto(d, 2, 0, "２");
    TypeInto(d, 2, 1, "1");
    TypeInto(d, 2, 5, "1");
    TypeInto(d, 3, 0, "3");
    TypeInto(d, 3, 1, "1");
    TypeInto(d, 3, 6, "1");
  });
  // The node number typed in full-width digits is node 2: its row stays.
  ASSERT_EQ(ModelHeader.InclinedNodeCount, 3);
  EXPECT_EQ(InclinedNodeTable[1].NodeNo, 1);
  EXPECT_EQ(InclinedNodeTable[1].Eta1X, vb::FixedWidth("0.5", 12));
  EXPECT_EQ(InclinedNodeTable[2].NodeNo, 2);
  EXPECT_EQ(InclinedNodeTable[3].NodeNo, 3);
  EXPECT_EQ(InclinedNodeTable[3].Eta2Z, vb::FixedWidth("1", 12));
  // Emptying only the first number would drop its axes unseen: refused
  // naming the row. Emptying the whole row closes the table up.
  hooks_.ExpectMsgBox(KeylessRowMessage(1, "節点番号"), platform::vbOK);
  Play(4, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 3, 0), "3");
    TypeInto(d, 1, 0, "");
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.msgTable.Row(), 1);
    EXPECT_EQ(d.msgTable.Col(), 0);
    EXPECT_EQ(ModelHeader.InclinedNodeCount, 3);
    // The number is already empty; once the two remaining texts of row 1 are gone too, the row
    // counts as blank and no longer blocks the store.
    TypeInto(d, 1, 1, "");
    TypeInto(d, 1, 5, "");
  });
  ASSERT_EQ(ModelHeader.InclinedNodeCount, 2);
  EXPECT_EQ(InclinedNodeTable[1].NodeNo, 2);
  EXPECT_EQ(InclinedNodeTable[2].NodeNo, 3);
  // The entries of nodes 2 and 3 move up to places 1 and 2, and the place left behind is cleared
  // rather than keeping a second copy of node 3.
  EXPECT_EQ(InclinedNodeTable[3].NodeNo, 0);
}

// ---------------------------------------------------------------- kinds 5 and 6

TEST_F(DataTableTest, BoundaryCodesReplaceEverySupport) {
  for (int node = 1; node <= 3; ++node) testsupport::NodeAdd(node, node, 0, 0);
  // Columns 1 to 6 carry the codes and columns 7 to 12 the values, one per direction. X therefore
  // appears in columns 1 and 7, and Y in columns 2 and 8.
  NodeBoundaryTable[2].BoundaryCode(DofX) = 1;
  NodeSupportValueTable[2].SupportValueText[DofX] = vb::FixedWidth("0.0", 12);
  NodeBoundaryTable[2].BoundaryCode(DofY) = 2;
  NodeSupportValueTable[2].SupportValueText[DofY] = vb::FixedWidth("1500", 12);
  hooks_.ExpectMsgBox("表の 2 行目: 節点 999 は存在しません。", platform::vbOK);
  Play(5, [](FrmDataTable& d) {
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(Cell(d, 1, 0), "2");
    EXPECT_EQ(Cell(d, 1, 1), "1");
    EXPECT_EQ(Cell(d, 1, 7), "");  // a forced displacement that reads as zero
    EXPECT_EQ(Cell(d, 1, 8), "1500");
    // Node 2 leaves the table, node 3 is fixed.
    d.msgTable.UserMoveTo(1, 0);
    // The delete works on the current row, so the move to row 1 must come first. Row 1 is then
    // free for node 3.
    d.Editor.mnuEditItem_Click(forms::GridDeleteRow);
    TypeInto(d, 1, 0, "3");
    for (int k = 1; k <= 3; ++k) TypeInto(d, 1, k, "1");
    for (int k = 4; k <= 6; ++k) TypeInto(d, 1, k, "0");
    // A row for a node the model lacks would be dropped: refused naming
    // it, and stored once the row is emptied.
    TypeInto(d, 2, 0, "999");
    TypeInto(d, 2, 1, "1");
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.msgTable.Row(), 2);
    EXPECT_EQ(d.msgTable.Col(), 0);
    // Emptying the number alone would leave a code standing without its node, so both cells typed
    // into this row are cleared.
    TypeInto(d, 2, 0, "");
    TypeInto(d, 2, 1, "");
  });
  // The table stands for all supports: node 2 has no row any more and loses its flag, its codes
  // and its value texts, without having been named.
  EXPECT_EQ(NodeBoundaryTable[2].SupportFlag(), 0);
  EXPECT_EQ(NodeBoundaryTable[2].BoundaryCode(DofY), 0);
  EXPECT_EQ(NodeSupportValueTable[2].SupportValueText[DofY], Blank(12));
  EXPECT_EQ(NodeBoundaryTable[3].SupportFlag(), 1);
  EXPECT_EQ(NodeBoundaryTable[3].BoundaryCode(DofZ), 1);
  EXPECT_EQ(ModelHeader.SupportNodeCount, 1);
  EXPECT_EQ(ModelHeader.SupportNodeCount2, 1);
  EXPECT_EQ(ModelHeader.SpringNodeCount, 0);
}

TEST_F(DataTableTest, ElasticSupportsChangeOnlyTheSprings) {
  for (int node = 1; node <= 3; ++node) testsupport::NodeAdd(node, node, 0, 0);
  NodeBoundaryTable[1].BoundaryCode(DofX) = 1;  // fixed
  NodeBoundaryTable[2].BoundaryCode(DofZ) = 4;  // uplift with a compression spring
  NodeSupportValueTable[2].SupportValueText[DofZ] = vb::FixedWidth("300", 12);
  NodeBoundaryTable[2].SupportFlag() = 1;
  NodeBoundaryTable[3].BoundaryCode(DofY) = 2;
  NodeSupportValueTable[3].SupportValueText[DofY] = vb::FixedWidth("50", 12);
  // A count that cannot be right for three nodes. It shows that opening the table leaves the
  // header alone, and that storing replaces it with a true count.
  ModelHeader.SupportNodeCount = 77;
  Play(6, [](FrmDataTable& d) {
    EXPECT_EQ(ModelHeader.SupportNodeCount, 77);  // the fill does not recount
    // Node 1 is fixed but has no spring, so it gets no row. The first row belongs to node 2, whose
    // uplift spring of code 4 is listed like an ordinary one.
    EXPECT_EQ(Cell(d, 1, 0), "2");
    EXPECT_EQ(Cell(d, 1, 3), "300");
    EXPECT_EQ(Cell(d, 2, 0), "3");
    EXPECT_EQ(Cell(d, 2, 2), "50");
    // Node 2's row goes; node 1 gets a zero K1 (stays fixed) and a Kθ1.
    d.msgTable.UserMoveTo(1, 0);
    // Node 3's row moves up to row 1 when node 2's is deleted, so row 2 is the free one for node
    // 1.
    d.Editor.mnuEditItem_Click(forms::GridDeleteRow);
    TypeInto(d, 2, 0, "1");
    TypeInto(d, 2, 1, "0");
    TypeInto(d, 2, 4, "２５");
  });
  // A zero spring does not overwrite the fixed code in X. The rotational value typed as full-width
  // 25 sets code 2 and is stored narrowed.
  EXPECT_EQ(NodeBoundaryTable[1].BoundaryCode(DofX), 1);
  EXPECT_EQ(NodeBoundaryTable[1].BoundaryCode(DofRotX), 2);
  EXPECT_EQ(NodeSupportValueTable[1].SupportValueText[DofRotX], vb::FixedWidth("25", 12));
  // Deleting the row does not take away the uplift support: code 4 and its value of 300 both stay.
  EXPECT_EQ(NodeBoundaryTable[2].BoundaryCode(DofZ), 4);
  EXPECT_EQ(NodeSupportValueTable[2].SupportValueText[DofZ], vb::FixedWidth("300", 12));
  EXPECT_EQ(NodeBoundaryTable[3].BoundaryCode(DofY), 2);
  // All three nodes count as supports and as spring nodes: node 1 by its new rotational spring,
  // node 2 by code 4 and node 3 by code 2.
  EXPECT_EQ(ModelHeader.SupportNodeCount, 3);
  EXPECT_EQ(ModelHeader.SpringNodeCount, 3);
}

TEST_F(DataTableTest, SupportTablesRefuseNodeNumbersOutsideTheRange) {
  testsupport::NodeAdd(1, 0, 0, 0);
  for (int32_t kind : {5, 6}) {
    SCOPED_TRACE(kind);
    // The range is checked ahead of whether the node exists. The model has no node 200000 either,
    // yet the message is the one about the range and not the one about a missing node.
    hooks_.ExpectMsgBox(NumberRangeMessage, platform::vbOK);
    Play(kind, [](FrmDataTable& d) {
      d.msgTable.SetTextMatrix(1, 0, "200000");  // pasted: typing keeps five digits
      TypeInto(d, 1, 1, "1");
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      d.cmdCansel.UserClick();
    }, false);
  }
}

TEST_F(DataTableTest, SupportTablesRefuseValuesThatAreNoNumber) {
  testsupport::NodeAdd(1, 0, 0, 0);
  NodeBoundaryTable[1].BoundaryCode(DofY) = 2;
  NodeSupportValueTable[1].SupportValueText[DofY] = vb::FixedWidth("1500", 12);
  NodeBoundaryTable[1].SupportFlag() = 1;
  const struct {
    const char* name;
    int32_t kind;
    int col;
    const char* text;
    std::string message;
  } cases[] = {
      {"forced displacement with a letter", 5, 7, "1x", "表の 1 行目 8 列目の「1x」は数値ではありません。"},
      {"spring with a letter O for a zero", 5, 8, "15OO", "表の 1 行目 9 列目の「15OO」は数値ではありません。"},
      {"elastic spring in letters", 6, 2, "abc", "表の 1 行目 3 列目の「abc」は数値ではありません。"},
      {"rotational spring with a unit", 6, 6, "30kN", "表の 1 行目 7 列目の「30kN」は数値ではありません。"},
  };
  const std::string before = FileText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play(c.kind, [&](FrmDataTable& d) {
      // Both kinds list node 1 in the first row, because it has a spring in Y. This ensures the
      // refusal concerns the value and not an empty or unknown number.
      ASSERT_EQ(Cell(d, 1, 0), "1");
      d.msgTable.SetTextMatrix(1, c.col, c.text);  // as a paste leaves it
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Row(), 1);
      EXPECT_EQ(d.msgTable.Col(), c.col);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(ModelModified, 0);
    // The existing spring is checked directly as well: a text such as "15OO" must not be cut down
    // to 15 and replace the 1500.
    EXPECT_EQ(NodeBoundaryTable[1].BoundaryCode(DofY), 2);
    EXPECT_EQ(NodeSupportValueTable[1].SupportValueText[DofY], vb::FixedWidth("1500", 12));
  }
}

// ---------------------------------------------------------------- kind 7

TEST_F(DataTableTest, GroupsFillTwelveDependentsARowAndAreRebuiltFromTheGrid) {
  std::vector<int32_t> dependents;
  // The numbers run from 101 to 125. At twelve to a row they need three rows: 101 to 112, 113 to
  // 124, and 125 alone.
  for (int k = 1; k <= 25; ++k) dependents.push_back(100 + k);
  testsupport::SameMoveAdd(1, dependents);
  SameMoveTable[1].DirectionFlag(DofX) = 1;
  Play(7, [](FrmDataTable& d) {
    // One column for the representative, six direction flags and twelve dependents make 19; the
    // dependents begin at column 7.
    EXPECT_EQ(d.msgTable.Cols(), 19);
    EXPECT_EQ(Cell(d, 0, 7), " 1従");
    EXPECT_EQ(Cell(d, 1, 0), "1");
    EXPECT_EQ(Cell(d, 1, 18), "112");
    // Only the first row of a group shows its representative. Rows that carry on the list leave it
    // empty.
    EXPECT_EQ(Cell(d, 2, 0), "");
    EXPECT_EQ(Cell(d, 2, 18), "124");
    EXPECT_EQ(Cell(d, 3, 7), "125");
    EXPECT_EQ(Cell(d, 3, 8), "");
    EXPECT_EQ(Cell(d, 4, 7), "");
    // A rigid floor, then two rows of one key that merge.
    TypeInto(d, 4, 0, "-5");
    TypeInto(d, 4, 7, "6");
    TypeInto(d, 4, 8, "7");
    for (int row : {5, 6}) {
      // Rows 5 and 6 have the same representative and the same flags, X and Z, so they become one
      // group with the dependents 50 and 60 in row order.
      TypeInto(d, row, 0, "3");
      TypeInto(d, row, 1, "1");
      TypeInto(d, row, 3, "1");
      TypeInto(d, row, 7, std::to_string(row * 10));
    }
  });
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 3);
  EXPECT_EQ(SameMoveTable[1].DependentCount(), 25);
  EXPECT_EQ(SameMoveTable[1].DependentNode(25), 125);
  EXPECT_EQ(SameMoveTable[2].RepresentativeNode(), -5);
  EXPECT_EQ(SameMoveTable[2].DependentCount(), 2);
  EXPECT_EQ(SameMoveTable[2].DependentNode(2), 7);
  EXPECT_EQ(SameMoveTable[3].RepresentativeNode(), 3);
  EXPECT_EQ(SameMoveTable[3].DirectionFlag(DofZ), 1);
  EXPECT_EQ(SameMoveTable[3].DependentCount(), 2);
  EXPECT_EQ(SameMoveTable[3].DependentNode(2), 60);
}

TEST_F(DataTableTest, DependentsWithoutAGroupAndTooManyGroupsAreRefused) {
  hooks_.ExpectMsgBox("代表節点のない従属節点があります。", platform::vbOK);
  Play(7, [](FrmDataTable& d) {
    TypeInto(d, 1, 7, "6");
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    // The dependent's own cell is made current, not the empty cell of the representative.
    EXPECT_EQ(d.msgTable.Col(), 7);
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(ModelHeader.SameMoveGroupCount, 0);

  hooks_.ExpectMsgBox(CapacityMessage(CapacityKind::SameMoveGroup), platform::vbOK);
  Play(7, [](FrmDataTable& d) {
    std::string rows;
    // Representatives -1 to -201 all differ, so each row makes a group of its own and the last one
    // goes past the capacity.
    for (int k = 1; k <= 201; ++k) rows += std::to_string(-k) + "\r";
    d.msgTable.UserMoveTo(1, 0);
    // The grid must have 202 rows before the selection can reach row 201, and the selection must
    // be in place before the text is set, since the text fills the selected cells.
    d.msgTable.SetRows(202);
    d.msgTable.SetRowSel(201);
    d.msgTable.SetClip(rows);
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    // The current row is the first one that no longer fits. None of the earlier groups is stored
    // either, as the count after the dialog shows.
    EXPECT_EQ(d.msgTable.Row(), 201);
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(ModelHeader.SameMoveGroupCount, 0);
}

TEST_F(DataTableTest, GroupRowsAreTakenAsTheFileReaderTakesThem) {
  // A representative without flags starts a group of its own, as the reader
  // starts one whenever the representative or the flags change; a row with
  // the same ones continues the group above it.
  for (int n = 1; n <= 6; ++n) testsupport::NodeAdd(n, n, 0, 0);
  testsupport::SameMoveAdd(-4, {5, 6});
  testsupport::SameMoveAdd(3, {2});
  const std::string before = FileText();
  // Storing without an edit must keep the group of node 3, whose representative carries no flags,
  // apart from the one above it.
  Play(7, [](FrmDataTable&) {});
  EXPECT_EQ(FileText(), before);
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 2);
  EXPECT_EQ(SameMoveTable[2].RepresentativeNode(), 3);
  EXPECT_EQ(SameMoveTable[2].DependentNode(1), 2);

  Play(7, [](FrmDataTable& d) {
    // Rows 3 and 4 repeat representative 5 and row 5 names none, so the three rows form one group
    // with the dependents 1, 6 and 4.
    for (int row : {3, 4}) TypeInto(d, row, 0, "5");
    TypeInto(d, 3, 7, "1");
    TypeInto(d, 4, 7, "6");
    TypeInto(d, 5, 7, "4");  // no representative: the group above goes on
  });
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 3);
  EXPECT_EQ(SameMoveTable[3].RepresentativeNode(), 5);
  ASSERT_EQ(SameMoveTable[3].DependentCount(), 3);
  EXPECT_EQ(SameMoveTable[3].DependentNode(3), 4);
}

// ---------------------------------------------------------------- round trips

TEST_F(DataTableTest, UneditedTablesStoreTheFrameBackToTheSameFile) {
  testsupport::FrameFixtureBuild();
  testsupport::InclinedNodeAdd(5);
  InclinedNodeTable[1].Eta1X = vb::FixedWidth("1", 12);
  InclinedNodeTable[1].Eta2Y = vb::FixedWidth("1", 12);
  testsupport::SameMoveAdd(-5, {6, 7, 8});
  SameMoveTable[1].DirectionFlag(DofX) = 0;
  for (int r = 1; r <= 4; ++r) {
    for (int k = 1; k <= 6; ++k) NodeBoundaryTable[r].BoundaryCode(k) = 1;
    NodeBoundaryTable[r].SupportFlag() = 1;
  }
  NodeBoundaryTable[2].BoundaryCode(DofZ) = 2;
  // The exponent form has to come back as the same text; writing it anew as 1500 would change the
  // file.
  NodeSupportValueTable[2].SupportValueText[DofZ] = vb::FixedWidth("1.5E+3", 12);
  // Storing a support table counts the nodes again, so the counts set by hand must agree with the
  // data: four supports, one of them with a spring.
  ModelHeader.SupportNodeCount = ModelHeader.SupportNodeCount2 = 4;
  ModelHeader.SpringNodeCount = 1;
  // This has more decimals than the grid shows, so the file stays the same only if the exact value
  // survives the unedited cell.
  NodeAttributeTable[3].LongTermWeight = 12.345678;
  const std::string before = FileText();
  // The kinds run one after another on the same model, so a change made by an earlier table would
  // also show in the later ones.
  for (int32_t kind : {3, 4, 5, 6, 7}) {
    SCOPED_TRACE(kind);
    Play(kind, [](FrmDataTable&) {});
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
  }
}

TEST_F(DataTableTest, ABlockCopiedAndPastedThroughTheClipboardStoresNewNodes) {
  testsupport::NodeAdd(1, 1, 2, 3);
  testsupport::NodeAdd(2, 4, 5, 6);
  // The pasted places are those of nodes 1 and 2: asked about, and agreed to.
  hooks_.ExpectMsgBox("節点 11 と節点 1\n節点 12 と節点 2\nが同じ位置になります。同じ位置の節点はつながりません。追加しますか？",
                      platform::vbYes);
  Play(3, [&](FrmDataTable& d) {
    d.msgTable.UserMoveTo(1, 1);
    d.msgTable.UserSelectTo(2, 3);
    d.Editor.mnuEditItem_Click(forms::GridCopy);
    // The copy takes the selected rectangle only, without the node numbers in column 0. Columns
    // are parted by tabs and rows by a carriage return, with none after the last row.
    EXPECT_EQ(clipboard_.text, "1\t2\t3\r4\t5\t6");
    // The new rows need their numbers typed, because the pasted block starts at column 1 and
    // brings coordinates only.
    TypeInto(d, 3, 0, "11");
    TypeInto(d, 4, 0, "12");
    d.msgTable.UserMoveTo(3, 1);
    d.Editor.mnuEditItem_Click(forms::GridPaste);
  });
  ASSERT_EQ(ModelHeader.NodeCount, 4);
  // Nodes 11 and 12 take the array places 3 and 4, so these are the X of the first pasted row and
  // the Z of the second.
  EXPECT_EQ(NodeX[3], 1.0);
  EXPECT_EQ(NodeZ[4], 6.0);
}

// Axes the analysis cannot make of a row (η1 of no length, η2 along η1)
// were stored and the analysis refused them: the table refuses them naming
// the row and the node, at the cell to mend.
TEST_F(DataTableTest, InclinedAxesTheAnalysisCannotMakeAreRefusedNamingTheRow) {
  testsupport::NodeAdd(1, 0, 0, 0);
  struct Case {
    const char* name;
    // The first three texts are η1 and the last three η2. In the second case η2 is (-2, -2, 0),
    // which is -2 times η1: opposite directions count as parallel too. An empty η2 is reported in
    // the same way.
    std::array<const char*, 6> eta;
    int col;              // the cell made current; 0 when the row is taken
    const char* message;
  };
  const Case cases[] = {
      {"η1 of no length", {"0", "0", "0", "0", "1", "0"}, 1, "表の 1 行目: η１が 0 のため、節点 1 の傾斜座標の軸が定まりません。"},
      {"η2 along η1", {"1", "1", "0", "-2", "-2", "0"}, 4, "表の 1 行目: η２がη１と平行なため、節点 1 の傾斜座標の軸が定まりません。"},
      {"η2 empty", {"1", "0", "0", "", "", ""}, 4, "表の 1 行目: η２がη１と平行なため、節点 1 の傾斜座標の軸が定まりません。"},
      {"axes at an angle", {"1", "1", "0", "0", "0", "1"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.col != 0) hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play(4, [&](FrmDataTable& d) {
      TypeInto(d, 1, 0, "1");
      for (int k = 0; k < 6; ++k) TypeInto(d, 1, k + 1, c.eta[static_cast<std::size_t>(k)]);
      d.cmdOK.UserClick();
      EXPECT_EQ(d.Visible(), c.col != 0);
      // The table that was taken has already closed, so there is no cell to check and nothing to
      // cancel.
      if (!d.Visible()) return;
      EXPECT_EQ(d.msgTable.Row(), 1);
      EXPECT_EQ(d.msgTable.Col(), c.col);
      d.cmdCansel.UserClick();
    }, false);
    // Checked for each case, so that a message that never appeared is reported under its own case
    // and is not left to answer the next one.
    hooks_.VerifyAllConsumed();
    // The refused cases expect no entry at all, so the case that is taken has to stay last in the
    // list.
    EXPECT_EQ(ModelHeader.InclinedNodeCount, c.col == 0 ? 1 : 0);
  }
}

// A double quote in a text the file writes between quotes (a name, a
// comment) was dropped on save without a word: each table refuses it naming
// the cell, typed or pasted full-width.
TEST_F(DataTableTest, ADoubleQuoteInATextTheFileQuotesIsRefusedNamingTheCell) {
  testsupport::EditModelStart(1);
  struct Case {
    const char* name;
    int32_t kind;
    int col;
    std::vector<std::pair<int, const char*>> key;  // cells that make the row a record
    const char* typed;
    // Kept apart from the grid column because the two do not always differ by one: column 6 of
    // kind 8 is named 7, but column 23 of kind 9 is named 23.
    int shown;  // the column as the message names it
  };
  const Case cases[] = {
      {"material name", 8, 6, {{0, "1"}}, "Fc\"21\"", 7},
      {"section comment", 9, 23, {{1, "C1"}}, "2\"柱", 23},
      {"unit-load comment", 17, 3, {{0, "DL"}}, "床\"A\"", 4},
      {"load definition name", 18, 7, {}, "固定\"", 8},
      {"case name", 24, 1, {{0, "1"}}, "X\"", 2},
      // Kept narrowed, a full-width quote is one.
      {"load definition name typed full-width", 18, 7, {}, "固定＂", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = FileText();
    std::vector<std::string> shown;
    Play(c.kind, [&](FrmDataTable& d) {
      for (const auto& [col, text] : c.key) TypeInto(d, 1, col, text);
      // Sets the cell without the editor, so the quote reaches the check made on OK whatever the
      // editor would have let through.
      d.msgTable.SetTextMatrix(1, c.col, c.typed);  // as a paste leaves it
      // The messages raised during the click are collected instead of being set up beforehand,
      // because only their beginning and their ending are compared below.
      shown = Shown([&] { d.cmdOK.UserClick(); });
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Col(), c.col);
      d.cmdCansel.UserClick();
    }, false);
    ASSERT_EQ(shown.size(), 1u);
    // A result of 0 means that the message begins with this text, so the row and the column are
    // named first.
    EXPECT_EQ(shown[0].find("表の 1 行目 " + std::to_string(c.shown) + " 列目の「"), 0u) << shown[0];
    EXPECT_NE(shown[0].find("の「\"」はデータファイルに書けません。「\"」を使わずに入力して下さい。"), std::string::npos) << shown[0];
    EXPECT_EQ(FileText(), before);
  }
}

}  // namespace
}  // namespace zelk::tables
