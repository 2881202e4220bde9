// The end forces of a picked element and the results of a picked node on the
// text board: the lines as printed for a frame member, a truss, a wall
// element and a node, a force too large for its column, and the window's
// caption, size and content kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "app/AnalysisMenu.h"
#include "app/FrmBoard.h"
#include "app/ShellState.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelLookups.h"
#include "model/ModelLists.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewState.h"
#include "view/interact/CanvasMouse.h"

namespace zelk::app {
namespace {

using namespace zelk::testsupport;

struct Shown {
  std::vector<std::string> lines;
  std::string caption;
  std::vector<float> lineWidths;  // each line's width on the board
  float width = 0, height = 0, okLeft = 0, okTop = 0, scaleWidth = 0;
  int32_t contentKind = 0;
};

// Members, trusses and walls with hand-made forces: I-end values 1.5, -2.25,
// 0, 0.125, -10, 3 and J-end values their negatives; middles 0.5, 1.25, -2.
class MemberEndForcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    BoardContentKind = 0;
    EditModelStart();
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    for (int n = 1; n <= 4; ++n) NodeAdd(n, n, 0, 0);
    const int32_t g1 = SectionAdd("G1", 1);
    const int32_t t1 = SectionAdd("T1", 5);
    MemberAdd(12, 3, 4, g1);
    TrussAdd(7, 1, 2, t1);
    model::TrussTable[1].SectionName = "T1     ";
    WallAdd(8, {1, 2, 3, 4});
    const float end[6] = {1.5f, -2.25f, 0, 0.125f, -10, 3};
    for (auto* r : {&analysis::MemberEndForces[1], &analysis::WallEndForces[1]}) {
      for (std::size_t q = 0; q < 6; ++q) {
        r->EndValue[2 * q] = end[q];
        r->EndValue[2 * q + 1] = -end[q];
      }
      r->MiddleValue = {0.5f, 1.25f, -2};
    }
    analysis::TrussForces[1].AxialForce = -3.5f;
    // The hand-made tables stand for case 1 read whole.
    analysis::CurrentAnalysisCase = analysis::ResultTablesCase = 1;
  }
  void TearDown() override {
    model::SelectedElementList.assign(model::SelectedElementList.size(), 0);
    forms::DiscardAllForms();
  }

  // What the board shows when `show` opens it.
  Shown Capture(const std::function<void()>& show) {
    Shown s;
    hooks_.ExpectModalShow("frmBoard", [&s](forms::Form& f) {
      auto& board = static_cast<FrmBoard&>(f);
      for (const auto& item : board.Surface().Items()) {
        s.lines.push_back(item.text);
        s.lineWidths.push_back(item.x + board.TextWidth(item.text));
      }
      s.caption = board.Caption();
      s.width = board.Width();
      s.height = board.Height();
      s.scaleWidth = board.ScaleWidth();
      s.okLeft = board.cmdOK.Left();
      s.okTop = board.cmdOK.Top();
      s.contentKind = BoardContentKind;
      board.Hide();
    });
    show();
    hooks_.VerifyAllConsumed();
    return s;
  }
  Shown Show(int32_t id) {
    SetList(model::SelectedElementList, {id});
    return Capture(MemberEndForcesShow);
  }

  testing::ScriptedHooks hooks_;
};

const char* const kHeader =
    "    No   記号  節点          Ｎ        Ｑｙ        Ｑｚ        Ｍｘ        Ｍｙ        Ｍｚ";

TEST_F(MemberEndForcesTest, FrameMemberShowsBothEndsAndTheMiddle) {
  const Shown s = Show(model::FrameMemberId(1));
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_EQ(s.lines[0], kHeader);
  EXPECT_EQ(s.lines[1], "    12     G1     3       1.500      -2.250       0.000       0.125     -10.000       3.000");
  EXPECT_EQ(s.lines[2], "                  4      -1.500       2.250       0.000      -0.125      10.000      -3.000");
  // The middle values stand under the Mx, My and Mz headings.
  EXPECT_EQ(s.lines[3], "               中央" + std::string(43, ' ') + "0.500       1.250      -2.000");
  EXPECT_EQ(s.caption, "部材端力（部材座標系）  t, t･m");
  // As wide as its widest line, never narrower than it was designed.
  EXPECT_GE(s.width, 7260);
  for (float w : s.lineWidths) EXPECT_LE(w, s.scaleWidth);
  EXPECT_FLOAT_EQ(s.height, 1635);
  EXPECT_FLOAT_EQ(s.okTop, 855);
  EXPECT_FLOAT_EQ(s.okLeft, s.scaleWidth - 1200 - 60);
  EXPECT_EQ(s.contentKind, 2);
}

TEST_F(MemberEndForcesTest, TrussShowsMinusNAtItsJEnd) {
  const Shown s = Show(model::TrussId(1));
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0], kHeader);
  EXPECT_EQ(s.lines[1], "     7     T1     1      -3.500       0.000       0.000       0.000       0.000       0.000");
  EXPECT_EQ(s.lines[2], "                  2       3.500       0.000       0.000       0.000       0.000       0.000");
  EXPECT_FLOAT_EQ(s.height, 1440);
  EXPECT_FLOAT_EQ(s.okTop, 660);
}

TEST_F(MemberEndForcesTest, WallShowsItsFourNodes) {
  const Shown s = Show(model::WallId(1));
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0], "    No   節点  節点          Ｎ        Ｑｙ        Ｑｚ        Ｍｘ        Ｍｙ        Ｍｚ");
  EXPECT_EQ(s.lines[1], "     8      1     2       1.500      -2.250       0.000       0.125     -10.000       3.000");
  EXPECT_EQ(s.lines[2], "            3     4      -1.500       2.250       0.000      -0.125      10.000      -3.000");
}

// A force of a million keeps its decimals in its cell, a blank before it,
// and the values after it keep their columns.
TEST_F(MemberEndForcesTest, AForceOfAMillionKeepsItsCell) {
  analysis::MemberEndForces[1].EndValue[0] = 1000000;
  const Shown s = Show(model::FrameMemberId(1));
  ASSERT_GE(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[1], "    12     G1     3 1000000.000      -2.250       0.000       0.125     -10.000       3.000");
}

TEST_F(MemberEndForcesTest, NodeResultsThreeLinesInTheirColumns) {
  NodeAdd(12, 5, 0, 0);
  const int32_t row = model::NodeIndexByNumber[12];
  analysis::NodeDisplacement[static_cast<std::size_t>(row)].Value = {0.0123456f, -0.5f, 0, 0.001f, 0, 0};
  analysis::NodeReaction[static_cast<std::size_t>(row)].Value = {0, 0, 12.5f, 0, -3.25f, 0};
  SetList(model::SelectedNodeList, {12});
  const Shown s = Capture(NodeResultTextShow);
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0], "    No                 Ｘ          Ｙ          Ｚ         θＸ         θＹ         θＺ");
  EXPECT_EQ(s.lines[1], "    12  変位    0.0123456  -0.5000000   0.0000000   0.00100000   0.00000000   0.00000000");
  EXPECT_EQ(s.lines[2], "        反力        0.000       0.000      12.500        0.000       -3.250        0.000");
  EXPECT_EQ(s.caption, "節点変位 (cm,rad)   、支点反力 (t,t･m)");
  EXPECT_GE(s.width, 8130);
  for (float w : s.lineWidths) EXPECT_LE(w, s.scaleWidth);
  EXPECT_FLOAT_EQ(s.height, 1440);
  EXPECT_FLOAT_EQ(s.okLeft, s.scaleWidth - 1200 - 60);
  EXPECT_FLOAT_EQ(s.okTop, 660);
  EXPECT_EQ(s.contentKind, 1);
}

// The values of a window read back from its text: the blank-separated
// numbers at the end of a line, at most `count` of them.
std::vector<std::string> LastCells(const std::string& line, std::size_t count) {
  std::vector<std::string> cells;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    cells.push_back(line.substr(start, end - start));
    at = end;
  }
  if (cells.size() > count) cells.erase(cells.begin(), cells.end() - static_cast<std::ptrdiff_t>(count));
  return cells;
}

// A cell read back as the value it stands for: the whole cell one number,
// equal to the value to the digits shown.
void ExpectReadsBack(const std::string& cell, double value, int decimals) {
  SCOPED_TRACE("cell \"" + cell + "\" for " + std::to_string(value));
  char* end = nullptr;
  const double read = std::strtod(cell.c_str(), &end);
  ASSERT_TRUE(end == cell.c_str() + cell.size()) << "not one number";
  const bool exponent = cell.find('E') != std::string::npos;
  const double tolerance = exponent ? std::fabs(value) * 5e-4 : 0.5 * std::pow(10.0, -decimals) * 1.0001;
  EXPECT_NEAR(read, value, tolerance);
}

// Every window that shows result values side by side, walked over the unit
// systems, magnitudes from 1E-6 to 1E+10 and both signs: each value is read
// back whole from the window's text (so none is glued to its neighbour or
// cut), and no line runs past the window's edge.
TEST_F(MemberEndForcesTest, EveryValueReadsBackWholeAndApartInEveryUnitSystem) {
  NodeAdd(12, 5, 0, 0);
  const auto node = static_cast<std::size_t>(model::NodeIndexByNumber[12]);
  struct Window {
    const char* name;
    std::function<void(float)> fill;  // sets every value of the window
    std::function<void()> show;
    std::vector<std::pair<std::size_t, std::vector<int>>> rows;  // line, decimals of its values
  };
  const std::vector<int> forces(6, 3), middles(3, 3);
  const Window windows[] = {
      {"frame member",
       [](float v) {
         auto& f = analysis::MemberEndForces[1];
         for (std::size_t q = 0; q < 12; ++q) f.EndValue[q] = q % 2 ? -v : v;
         f.MiddleValue = {v, -v, v};
       },
       [this] { SetList(model::SelectedElementList, {model::FrameMemberId(1)}); },
       {{1, forces}, {2, forces}, {3, middles}}},
      {"truss", [](float v) { analysis::TrussForces[1].AxialForce = v; },
       [this] { SetList(model::SelectedElementList, {model::TrussId(1)}); }, {{1, forces}, {2, forces}}},
      {"wall",
       [](float v) {
         auto& f = analysis::WallEndForces[1];
         for (std::size_t q = 0; q < 12; ++q) f.EndValue[q] = q % 2 ? v : -v;
       },
       [this] { SetList(model::SelectedElementList, {model::WallId(1)}); }, {{1, forces}, {2, forces}}},
      {"node",
       [node](float v) {
         analysis::NodeDisplacement[node].Value = {v, -v, v, -v, v, -v};
         analysis::NodeReaction[node].Value = {-v, v, -v, v, -v, v};
       },
       [this] { SetList(model::SelectedNodeList, {12}); }, {{1, {7, 7, 7, 8, 8, 8}}, {2, {3, 3, 3, 3, 3, 3}}}},
  };
  for (int unit = 1; unit <= 12; ++unit) {
    model::ModelHeader.UnitSystem = static_cast<int16_t>(unit);
    model::UnitSystemSet();
    for (const Window& w : windows) {
      for (const float magnitude : {1e-6f, 1e-3f, 0.5f, 1.0f, 999.9995f, 14238.5f, 1e6f, 66025300.0f, 1e9f,
                                    -1.42385e10f}) {
        for (const float sign : {1.0f, -1.0f}) {
          const float v = sign * magnitude;
          SCOPED_TRACE(std::string(w.name) + ", unit system " + std::to_string(unit) + ", " + std::to_string(v));
          w.fill(v);
          w.show();
          const Shown s = Capture(std::string(w.name) == "node" ? NodeResultTextShow : MemberEndForcesShow);
          for (const std::string& line : s.lines) EXPECT_LE(s.lineWidths.at(&line - s.lines.data()), s.scaleWidth);
          for (const auto& [row, decimals] : w.rows) {
            ASSERT_LT(row, s.lines.size());
            const std::vector<std::string> cells = LastCells(s.lines[row], decimals.size());
            ASSERT_EQ(cells.size(), decimals.size()) << s.lines[row];
            // The values in the order written: their signs alternate as filled.
            std::vector<double> expected;
            if (std::string(w.name) == "frame member") {
              const auto& f = analysis::MemberEndForces[1];
              if (row == 3)
                for (float m : f.MiddleValue) expected.push_back(m);
              else
                for (std::size_t q = 0; q < 6; ++q) expected.push_back(f.EndValue[2 * q + (row - 1)]);
            } else if (std::string(w.name) == "truss") {
              expected = {row == 1 ? v : -v, 0, 0, 0, 0, 0};
            } else if (std::string(w.name) == "wall") {
              for (std::size_t q = 0; q < 6; ++q) expected.push_back(analysis::WallEndForces[1].EndValue[2 * q + (row - 1)]);
            } else {
              for (float x : (row == 1 ? analysis::NodeDisplacement : analysis::NodeReaction)[node].Value)
                expected.push_back(x);
            }
            for (std::size_t k = 0; k < cells.size(); ++k) ExpectReadsBack(cells[k], expected[k], decimals[k]);
          }
        }
      }
    }
  }
}

TEST_F(MemberEndForcesTest, APickedNumberWithoutANodeShowsNothing) {
  SetList(model::SelectedNodeList, {99});
  NodeResultTextShow();
  EXPECT_FALSE(frmBoardLoaded());
  EXPECT_EQ(BoardContentKind, 0);
}

TEST_F(MemberEndForcesTest, NothingPickedShowsNothing) {
  SetList(model::SelectedElementList, {});
  MemberEndForcesShow();
  EXPECT_FALSE(frmBoardLoaded());
  EXPECT_EQ(BoardContentKind, 0);
}

// The result view's double click: nodes 1 (0,0,0), 2 (6,0,0) and 3 (3,0,4),
// member 12 from 1 to 2. OK on the board ends the pick, so the same node or
// member double-clicked again shows its results again.
class ResultPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    BoardContentKind = 0;
    EditModelStart();
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 6, 0, 0);
    NodeAdd(3, 3, 0, 4);
    MemberAdd(12, 1, 2, SectionAdd("G1", 1));
    model::ModelExtentSet();
    testsupport::ViewStart(&canvas_);
    view::ViewMode = view::ViewModeResults;
    view::CanvasMouseLink.NodeResultTextShow = NodeResultTextShow;
    view::CanvasMouseLink.MemberEndForcesShow = MemberEndForcesShow;
    analysis::CurrentAnalysisCase = analysis::ResultTablesCase = 1;
  }
  void TearDown() override {
    hooks_.VerifyAllConsumed();
    view::CanvasMouseLink.NodeResultTextShow = nullptr;
    view::CanvasMouseLink.MemberEndForcesShow = nullptr;
    view::ViewMode = view::ViewModeModel;
    view::Canvas = nullptr;
    forms::DiscardAllForms();
  }
  static float ScreenX(int32_t node) {
    const auto row = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)]);
    return static_cast<float>((view::NodeScreenX[row] - view::ProjectedMinX) * view::ViewScaleX + view::ViewMarginX);
  }
  static float ScreenY(int32_t node) {
    const auto row = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)]);
    return static_cast<float>((view::NodeScreenY[row] - view::ProjectedMinY) * view::ViewScaleY + view::ViewMarginY);
  }
  // Press, release and double click at (x, y); the board that opens is read
  // and closed with OK, or with the title bar's close box. The first line
  // under the heading, or "" when no board opened.
  std::string DoubleClickAt(float x, float y, int32_t expectedKind, bool byCloseBox = false) {
    std::string line;
    if (expectedKind != 0)
      hooks_.ExpectModalShow("frmBoard", [&](forms::Form& f) {
        auto& board = static_cast<FrmBoard&>(f);
        EXPECT_EQ(BoardContentKind, expectedKind);
        const auto& items = board.Surface().Items();
        if (items.size() > 1) line = items[1].text;
        if (byCloseBox)
          board.UserClose();
        else
          board.cmdOK.UserClick();
      });
    view::pct1_MouseDown(forms::vbLeftButton, 0, x, y);
    view::pct1_MouseUp(forms::vbLeftButton, 0, x, y);
    view::pct1_DblClick();
    hooks_.VerifyAllConsumed();
    return line;
  }

  draw::RecordingTarget canvas_{1000, 800};
  testing::ScriptedHooks hooks_;
};

TEST_F(ResultPickTest, OkOrTheCloseBoxEndsThePickSoTheNextDoubleClickShowsTheSameResultsAgain) {
  const float midX = (ScreenX(1) + ScreenX(2)) / 2, midY = (ScreenY(1) + ScreenY(2)) / 2;
  for (bool byCloseBox : {false, true}) {
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(std::string(byCloseBox ? "close box" : "OK") + " round " + std::to_string(round));
      EXPECT_EQ(DoubleClickAt(ScreenX(3), ScreenY(3), 1, byCloseBox).rfind("     3  変位", 0), 0u);
      EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
      EXPECT_EQ(BoardContentKind, 0);
    }
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(std::string(byCloseBox ? "close box" : "OK") + " round " + std::to_string(round));
      EXPECT_EQ(DoubleClickAt(midX, midY, 2, byCloseBox).substr(0, 13), "    12     G1");
      EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
      EXPECT_EQ(BoardContentKind, 0);
    }
  }
}

}  // namespace
}  // namespace zelk::app
