// The recorded drawing of a whole redraw of the frame fixture: class
// colours, label passes, escapements, hinge marks, the selection overlay,
// the angle label, and what a redraw must never do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/DataFilePath.h"
#include "model/PrintSettings.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
using draw::CallKind;
using draw::RecordingTarget;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Records whole redraws on a 1000 by 800 canvas and collects the pointer codes and the angle label
// through the callbacks of ViewWindow.
class Redraw : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas);
    ViewWindow.SetMousePointer = [this](int code) { pointers.push_back(code); };
    ViewWindow.AngleLabelShow = [this](const std::string& s) { angleLabel = s; };
  }
  // The callbacks capture this fixture and Canvas points at its member. Both are globals that
  // outlive the fixture, so they must be cleared before it is destroyed.
  void TearDown() override {
    ViewWindow = {};
    Canvas = nullptr;
  }
  // Redraw keeping the lists (as every zoom, scroll and edit does) with the
  // given label items.
  void Draw(std::vector<ViewItemCode> items) {
    ViewItemList = items;
    ViewItem = items.empty() ? ItemModel : items[0];
    // The log and pointer list are emptied just before the redraw, so that counts and positions in
    // a test cover this one drawing and not the set-up.
    canvas.ClearLog();
    pointers.clear();
    DisplayRangeMode = RangeCurrentWindow;
    ViewUpdateKind = 1;
    ViewRedraw();
  }
  // Goes from node number to table row, then from projected to canvas to device coordinates, so
  // the result can be compared exactly with recorded points. It follows the current view, so ask
  // for it while the view of the recorded drawing still holds.
  draw::Point NodePoint(int32_t number) {
    const int32_t row = model::NodeIndexByNumber[At(number)];
    return ScreenDeviceSet(canvas).ToDevice(CanvasMapX(NodeScreenX[At(row)]), CanvasMapY(NodeScreenY[At(row)]));
  }
  // The ends are node numbers, not rows; they need NodeIndexByNumber before they can index the
  // NodeScreen arrays.
  std::pair<int32_t, int32_t> MemberEnds(int32_t row) const {
    return {model::MemberNodeI[At(row)], model::MemberNodeJ[At(row)]};
  }
  // Matches the whole text, so "1" does not find "12". The pointers lead into the canvas's log and
  // are good only until the next Draw clears it.
  std::vector<const draw::DrawCall*> TextsOf(const std::string& text) const {
    std::vector<const draw::DrawCall*> out;
    for (const auto& c : canvas.Calls())
      if (c.kind == CallKind::Text && c.text == text) out.push_back(&c);
    return out;
  }
  RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;  // any message box fails the test
  std::vector<int> pointers;
  std::string angleLabel;
};

// Each element is named by its two end nodes, and its line must run between their device points in
// the colour of its class. The downward column shares its colour item with the upward one, so the
// class does not depend on which end comes first.
TEST_F(Redraw, EachClassInItsColourItem) {
  Draw({ItemModel});
  struct Case {
    const char* what;
    int32_t nodeA, nodeB;
    StyleItem item;
  } cases[] = {
      {"column", 1, 5, StyleItem::MemberClass2},
      {"column drawn downward", 6, 2, StyleItem::MemberClass2},
      {"beam", 5, 6, StyleItem::MemberClass1},
      {"roof diagonal", 12, 9, StyleItem::MemberClass1},
      {"sloping", 9, 13, StyleItem::MemberClass3},
      {"class 8", 10, 12, StyleItem::MemberClass4},
      {"truss", 1, 6, StyleItem::TrussMembers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(canvas.HasLine(ItemColour(c.item), NodePoint(c.nodeA), NodePoint(c.nodeB)));
  }
  // The wall: inset outline and centre line in item 6.
  int wallLines = 0;
  for (const auto& c : canvas.Lines()) wallLines += c.pen.colour == ItemColour(StyleItem::WallElements) ? 1 : 0;
  // Four outline edges and one centre line make five.
  EXPECT_EQ(wallLines, 5);
  // The six items really are six colours, so the checks above tell them apart.
  std::vector<draw::Colour> colours;
  for (StyleItem item : {StyleItem::MemberClass1, StyleItem::MemberClass2, StyleItem::MemberClass3,
                         StyleItem::MemberClass4, StyleItem::TrussMembers, StyleItem::WallElements})
    colours.push_back(ItemColour(item));
  std::sort(colours.begin(), colours.end());
  // std::unique removes only neighbouring duplicates, hence the sort before it. It returns the end
  // iterator just when all six colours differ.
  EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
}

// Each item of the list gets its own pass over the elements, and each pass writes its label one
// text line lower, so that number, section and material of a member stand below each other.
TEST_F(Redraw, ThreeLabelPassesOneLineApart) {
  Draw({ItemMemberNumbers, ItemSectionSymbols, ItemMaterials});
  const auto number = TextsOf("1");
  const auto symbol = TextsOf(model::AsciiField("C1", 7));
  const auto comment = TextsOf(model::AsciiField("COL", 30));
  ASSERT_EQ(number.size(), 1u);
  // Other members may share this symbol and comment, so only their presence is required. The first
  // of each is compared with the label of member 1.
  ASSERT_FALSE(symbol.empty());
  ASSERT_FALSE(comment.empty());
  const draw::Point p1 = number[0]->points[0], p2 = symbol[0]->points[0], p3 = comment[0]->points[0];
  // The font height can be negative, so its absolute value is taken as the line distance. With a
  // height of 12 the labels stand 0, 12 and 24 pixels below the first, give or take one pixel of
  // rounding.
  const int line = std::abs(DrawFontHeight);
  EXPECT_EQ(p2.x, p1.x);
  EXPECT_EQ(p3.x, p1.x);
  EXPECT_NEAR(p2.y - p1.y, line, 1);
  EXPECT_NEAR(p3.y - p1.y, 2 * line, 1);
  // Lines belong to the first pass only.
  int memberLines = 0;
  for (const auto& c : canvas.Lines()) {
    const draw::Point a = NodePoint(1), b = NodePoint(5);
    const auto& q = c.points;
    // A line may be recorded from either end, so both directions count. If all three passes drew
    // the members, the total would be 3 and not 1.
    memberLines += (q[0] == a && q[1] == b) || (q[0] == b && q[1] == a) ? 1 : 0;
  }
  EXPECT_EQ(memberLines, 1);
}

TEST_F(Redraw, LabelsAlongTheMemberTurnWithIt) {
  MemberLabelAlongMember = 1;
  Draw({ItemMemberNumbers});
  struct Case {
    const char* label;
    int low, high;
  } cases[] = {{"1", 900, 900}, {"2", 2700, 2700}, {"11", 1700, 1900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto texts = TextsOf(c.label);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(texts[0]->font.escapement, c.low);
    EXPECT_LE(texts[0]->font.escapement, c.high);
  }
  // Turned labels need fonts with their own escapement, so this case would show a font that is
  // created for a label and then not given back.
  EXPECT_TRUE(canvas.AllFontsReleased());
}

// Three marks of two ellipses each give the six expected calls.
TEST_F(Redraw, HingeMarksAtPinnedEndsAndOnTrusses) {
  Draw({ItemMemberNumbers});
  const auto circles = canvas.Of(CallKind::Ellipse);
  // Truss: both ends; beam 9: its I end; each mark a disc and an outline.
  ASSERT_EQ(circles.size(), 6u);
  // Steps by pairs: the filled disc comes first and its outline second, at the same left edge. In
  // the other order the disc would cover the outline.
  for (std::size_t k = 0; k < circles.size(); k += 2) {
    EXPECT_TRUE(circles[k].filled) << k;
    EXPECT_FALSE(circles[k + 1].filled) << k;
    EXPECT_EQ(circles[k].left, circles[k + 1].left);
  }
  // No marks without labels (a scroll-bar drag draws lines only).
  Draw({});
  // Draw turns an empty list into ItemModel, so ItemNone has to be set afterwards and the redraw
  // repeated on an empty log.
  ViewItem = ItemNone;
  canvas.ClearLog();
  ViewRedraw();
  EXPECT_TRUE(canvas.Of(CallKind::Ellipse).empty());
  EXPECT_FALSE(canvas.Lines().empty());
}

// Cell 0 of the selection is its count and cell 1 the sloping member, whose label is "12".
TEST_F(Redraw, SelectedElementsInRedWithTheirNumbers) {
  model::SelectedElementList[0] = 1;
  model::SelectedElementList[1] = Ids::Sloping;
  Draw({ItemMemberNumbers});
  const draw::Colour red = draw::RGB(255, 0, 0);
  EXPECT_TRUE(canvas.HasLine(red, NodePoint(9), NodePoint(13)));
  // Its number once in the pass, then again in red over it.
  const auto label = TextsOf("12");
  // The overlay writes the label a second time at the same point. The calls are logged in drawing
  // order, so the red one comes last and covers the first.
  ASSERT_EQ(label.size(), 2u);
  EXPECT_NE(label[0]->colour, red);
  EXPECT_EQ(label[1]->colour, red);
  EXPECT_EQ(label[1]->points[0], label[0]->points[0]);
  // The selection is global; a count left at 1 would colour the member in later tests too.
  model::SelectedElementList[0] = 0;
}

TEST_F(Redraw, AngleLabelPointerAndFonts) {
  SavedMousePointer = 0;
  Draw({ItemMemberNumbers, ItemSectionSymbols});
  EXPECT_EQ(AngleLabelCaption, "θx=  35:θy=   0:θz= -35 ");
  EXPECT_EQ(angleLabel, AngleLabelCaption);
  ASSERT_FALSE(pointers.empty());
  // The first pointer code is the one shown while drawing and the last the one left behind. Only
  // these two are checked, not how many changes lie between.
  EXPECT_EQ(pointers.front(), 11);
  EXPECT_EQ(pointers.back(), 0);
  EXPECT_TRUE(canvas.AllFontsReleased());
}

// A result view with no results to show must still pass through the clean-up at the end: fonts
// released and the pointer at 0, even though 5 is the saved pointer here.
TEST_F(Redraw, ResultViewWithoutResultsStillReleasesItsFont) {
  ViewMode = ViewModeResults;
  SavedMousePointer = 5;
  Draw({ItemMemberNumbers});
  // The mode is global, so it goes back before the checks.
  ViewMode = ViewModeModel;
  EXPECT_TRUE(canvas.AllFontsReleased());
  EXPECT_EQ(pointers.back(), 0);
}

// The leading blanks in the wall's text would reveal a label routine that trims or formats the
// stored field in place. The frame table is copied before the redraw and its section names are
// compared row by row afterwards.
TEST_F(Redraw, DrawingLeavesTheModelAlone) {
  auto& wall = model::WallTable[1];
  wall.WallMethod = 1;
  wall.WallPText[1] = model::AsciiField("  C1", 12);
  const auto frames = model::FrameMemberTable;
  Draw({ItemMemberNumbers, ItemSectionSymbols, ItemMaterials, ItemCmqTypes, ItemMemberLoads});
  EXPECT_EQ(wall.WallPText[1], model::AsciiField("  C1", 12));
  // The wall's section symbol as stored is its label for section symbols.
  EXPECT_EQ(TextsOf(model::AsciiField("  C1", 12)).size(), 1u);
  for (int32_t r = 1; r <= Ids::FrameCount; ++r)
    EXPECT_EQ(model::FrameMemberTable[At(r)].SectionName, frames[At(r)].SectionName);
}

TEST_F(Redraw, MalformedMemberListShownOnceAfterThePicture) {
  const auto dir = std::filesystem::path(ZELK_TEST_OUTPUT_DIR) / "range";
  std::filesystem::create_directories(dir);
  MemberListFilePath = (dir / "redraw-bad.mem").string();
  // The second line should be the entry count; "many" is no number, so the file is malformed
  // before its first entry.
  std::ofstream(MemberListFilePath, std::ios::binary) << "c\r\nmany\r\n";
  // The hooks fail the test on any box that was not announced. Exactly one is announced, so a
  // second report during the Draw below would fail.
  hooks.ExpectMsgBox(MemberListFileFaultText(MemberListFilePath), platform::vbOK);
  canvas.ClearLog();
  DisplayRangeMode = RangeMemberFile;
  ViewRedraw();
  hooks.VerifyAllConsumed();
  // The next redraw keeps quiet.
  Draw({ItemModel});
}

TEST_F(Redraw, BackToFrontOrderIsStable) {
  // A second member on the same two nodes as member 3: equal depth keys.
  testsupport::MemberAdd(14, 3, 7, model::FrameMemberTable[3].SectionRow);
  DisplayItems.ShowPlaneLoads = 1;
  // Member 14 is new and not yet in the displayed list. A whole-model range must rebuild the list
  // first, because Draw keeps it as it is.
  DisplayRangeMode = RangeWholeModel;
  ProjectionRefit = -1;
  ViewRedraw();
  Draw({ItemMemberNumbers});
  std::vector<std::string> order;
  for (const auto& c : canvas.Texts()) order.push_back(c.text);
  const auto at = [&order](const std::string& s) {
    return std::find(order.begin(), order.end(), s) - order.begin();
  };
  // With equal depth keys, the member that comes first in the list must also be drawn first.
  EXPECT_LT(at("3"), at("14"));
  // Farthest first: each label's element is no nearer than the next one's.
  std::vector<double> keys;
  for (const std::string& s : order) {
    const int32_t n = std::atoi(s.c_str());
    // Texts that are not numbers give 0 from std::atoi and are skipped, as are numbers above 14,
    // which are not frame members here.
    if (n < 1 || n > 14) continue;
    const auto [i, j] = MemberEnds(n);
    // The key is the sum of the depths at both ends, in which a larger value means farther away.
    keys.push_back(NodeScreenDepth[At(model::NodeIndexByNumber[At(i)])] +
                   NodeScreenDepth[At(model::NodeIndexByNumber[At(j)])]);
  }
  // Ascending when read from the back means never increasing from the front, so equal neighbours
  // are allowed.
  EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
  DisplayItems.ShowPlaneLoads = 0;
}

}  // namespace
}  // namespace zelk::view

namespace zelk::view {
namespace {

TEST_F(Redraw, PrintedModelWritesItsCommentBlock) {
  RecordingTarget printer(2000, 2800, 2.4, 2.4);  // 600 dpi
  printer.SetScaleMode(7);                          // centimetres
  Printer = &printer;
  model::DataFilePath = "/data/frame.dat";
  output::PrintSettings.PrintComment = "first floor";
  output::PrintSettings.PrintCommentHidden = 0;
  output::PrintSettings.PrintLoadCaseComment = 0;
  output::PrintSettings.PrintLineWidthModel = "自動";
  PrintScaleFactor = 1;
  PrintPaperHeight = 25;
  ViewMode = ViewModePrintModel;
  ViewItemList = {ItemModel};
  ViewItem = ItemModel;
  DisplayRangeMode = RangeCurrentWindow;
  ViewUpdateKind = 1;
  ViewRedraw();
  // The mode and the printer pointer go back before the checks. The printer is a local object, so
  // the global pointer must not keep its address after the test.
  ViewMode = ViewModeModel;
  Printer = nullptr;
  // The heading joins the data file's name, without folder and extension, and the print comment
  // with two blanks between them.
  EXPECT_NE(printer.FindText("frame  first floor"), nullptr);
  EXPECT_NE(printer.FindText("モデル図  "), nullptr);
  EXPECT_EQ(printer.DrawWidth(), 1);  // back to one pixel after the model
  EXPECT_TRUE(printer.AllFontsReleased());
}

}  // namespace
}  // namespace zelk::view
