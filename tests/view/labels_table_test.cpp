// Element labels by view item: the label table and the item titles.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "support/EditModel.h"
#include "platform/draw/RecordingTarget.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ElementLabels.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
// These are element ids, not the numbers shown to the user, which are 51 and 71 in this model. Id
// 36001 stands for WallTable[1].
constexpr int32_t Truss = 18001, Wall = 36001;

class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::CmqLoadAdd(1, Ids::Beam);
    testsupport::CmqLoadAdd(2, Ids::Column);  // another load definition
    testsupport::MemberLoadAdd(1, Ids::Sloping);
    // Frame member ids serve directly as rows of FrameMemberTable.
    model::FrameMemberTable[Ids::Beam].RigidZoneNo = 4;
    auto& wall = model::WallTable[1];
    wall.WallMethod = 1;
    // The wall's symbol is 12 characters wide while the section symbols are 7, so the two match
    // only once the padding is trimmed. That match gives the wall its GIR comment in the materials
    // case.
    wall.WallPText[1] = model::AsciiField("G1", 12);
    // With definition 1 current, the beam's CMQ load and the sloping member's load are labelled,
    // while the column's load of definition 2 is not.
    loads::CurrentLoadDefinition = 1;
  }
};

// MemberLabelTextSet fills one table for all elements and ElementLabelText reads it back. Under
// the node-number, model and expanded-node-load items the frame members have no label, but the
// truss and the wall keep their numbers. Symbols and comments keep their padding, so the truss
// without a comment gives 30 blanks, which is not the same as the empty string.
TEST_F(Labels, TableByViewItem) {
  const std::string none;
  struct Case {
    ViewItemCode item;
    std::string column, beam, sloping, truss, wall;
  } cases[] = {
      {ItemMemberNumbers, "1", "9", "12", "51", "71"},
      {ItemSectionSymbols, model::AsciiField("C1", 7), model::AsciiField("G1", 7), model::AsciiField("G1", 7),
       model::AsciiField("T1", 7), model::AsciiField("G1", 12)},
      {ItemCmqTypes, none, "CMQ", none, none, none},
      {ItemRigidZones, none, "4", none, none, none},
      {ItemMaterials, model::AsciiField("COL", 30), model::AsciiField("GIR", 30), model::AsciiField("GIR", 30),
       model::Blank(30), model::AsciiField("GIR", 30)},
      {ItemNodeLoads, none, none, none, none, none},
      {ItemMemberLoads, none, none, "12", none, none},
      {ItemNodeNumbers, none, none, none, "51", "71"},
      {ItemModel, none, none, none, "51", "71"},
      {ItemExpandedNodeLoads, none, none, none, "51", "71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.item));
    MemberLabelTextSet(c.item);
    EXPECT_EQ(ElementLabelText(Ids::Column), c.column);
    EXPECT_EQ(ElementLabelText(Ids::Beam), c.beam);
    EXPECT_EQ(ElementLabelText(Ids::Sloping), c.sloping);
    EXPECT_EQ(ElementLabelText(Truss), c.truss);
    EXPECT_EQ(ElementLabelText(Wall), c.wall);
  }
  // The wall's symbol is compared trimmed but never stored back.
  EXPECT_EQ(model::WallTable[1].WallPText[1], model::AsciiField("G1", 12));
}

// The first call puts known numbers in the table; finding them after the second shows that this
// item neither rewrites nor clears it.
TEST_F(Labels, NodeTemperatureItemKeepsThePreviousLabels) {
  MemberLabelTextSet(ItemMemberNumbers);
  MemberLabelTextSet(ItemNodeTemperatures);
  EXPECT_EQ(ElementLabelText(Ids::Column), "1");
  EXPECT_EQ(ElementLabelText(Wall), "71");
}

TEST_F(Labels, NoCurrentLoadDefinitionMarksNothing) {
  // The loads added in SetUp still exist, but none belongs to definition 0, so no element is
  // marked.
  loads::CurrentLoadDefinition = 0;
  MemberLabelTextSet(ItemCmqTypes);
  EXPECT_EQ(ElementLabelText(Ids::Beam), "");
  MemberLabelTextSet(ItemMemberLoads);
  EXPECT_EQ(ElementLabelText(Ids::Sloping), "");
}

// The screen's element passes of the model drawing with whatever label
// table an earlier drawing left: every call reaching the canvas must be the
// one drawn after the table was made for the pass's own item.
class LabelPasses : public Labels {
 protected:
  void SetUp() override {
    Labels::SetUp();
    testsupport::ViewStart(&canvas);
    DrawMemberEndPins = 1;
    ZoomRedrawKind = 0;
    model::MemberPinI.assign(model::FrameMemberTable.size(), 0);
    model::MemberPinJ.assign(model::FrameMemberTable.size(), 0);
    model::MemberPinI[Ids::Beam] = 1;
    model::MemberPinJ[Ids::Sloping] = 1;
  }
  // The pins, the flag and the view item are globals that later tests would inherit, and Canvas
  // points at a member of this fixture.
  void TearDown() override {
    DrawMemberEndPins = 0;
    model::MemberPinI.clear();
    model::MemberPinJ.clear();
    ViewItemList = {};
    ViewItem = ItemModel;
    Canvas = nullptr;
  }
  // Draws the model for the item and writes each recorded call as a line of text, so comparing two
  // strings compares kind, colours, positions, text and font angle, and the order of the calls
  // too. The brackets let a search for a label such as [51] skip a coordinate of 51.
  std::string Picture(ViewItemCode item) {
    testsupport::ModelDrawnWithItem(canvas, item);
    std::ostringstream out;
    for (const draw::DrawCall& c : canvas.Calls()) {
      out << static_cast<int>(c.kind) << ' ' << c.call << ' ' << c.colour << ' ' << c.pen.colour;
      for (const draw::Point& p : c.points) out << ' ' << p.x << ',' << p.y;
      out << ' ' << c.left << ',' << c.top << ',' << c.right << ',' << c.bottom << " [" << c.text << "] " << c.font.escapement << '\n';
    }
    return out.str();
  }
  draw::RecordingTarget canvas{1000, 800};
};

TEST_F(LabelPasses, EveryItemDrawsAsAfterItsOwnTableWhateverTableWasLeft) {
  // Item 7 (node temperatures) keeps the table it finds by design; every
  // other item is walked, those that write labels and those that write none.
  for (ViewItemCode item : {ItemNodeNumbers, ItemMemberNumbers, ItemSectionSymbols, ItemCmqTypes, ItemRigidZones,
                            ItemMaterials, ItemNodeLoads, ItemModel, ItemMemberLoads, ItemExpandedNodeLoads}) {
    SCOPED_TRACE(static_cast<int>(item));
    // The reference picture is drawn straight after the item's own table is made; the pictures
    // below start from another item's table and must equal it.
    MemberLabelTextSet(item);
    const std::string own = Picture(item);
    // Every member kind's line and the hinge marks reach the canvas.
    EXPECT_GE(canvas.Lines().size(), 5u);
    EXPECT_GE(canvas.Of(draw::CallKind::Ellipse).size(), 2u);
    for (ViewItemCode left : {ItemMemberNumbers, ItemSectionSymbols, ItemMaterials, ItemModel}) {
      SCOPED_TRACE(static_cast<int>(left));
      MemberLabelTextSet(left);
      EXPECT_EQ(Picture(item), own);
    }
  }
  // A pass that writes labels writes its own, not the table that was left.
  MemberLabelTextSet(ItemSectionSymbols);
  const std::string numbers = Picture(ItemMemberNumbers);
  EXPECT_NE(numbers.find("[51]"), std::string::npos);
  // The truss would carry this padded symbol if the pass had used the table left behind.
  EXPECT_EQ(numbers.find(model::AsciiField("T1", 7)), std::string::npos);
}

TEST(LabelTitles, EachItemItsTitle) {
  const std::pair<ViewItemCode, const char*> titles[] = {
      {ItemNone, ""},
      {ItemNodeNumbers, "節点番号"},
      {ItemMemberNumbers, "部材番号"},
      {ItemSectionSymbols, "断面性能タイプ番号"},
      {ItemCmqTypes, "ＣＭＱ番号"},
      {ItemRigidZones, "剛域タイプ番号"},
      {ItemMaterials, "断面コメント"},
      {ItemNodeTemperatures, "節点温度"},
      {ItemNodeLoads, "節点荷重"},
      {ItemModel, "モデル図"},
      {ItemMemberLoads, "部材荷重"},
      {ItemExpandedNodeLoads, "モデル"},
      {ItemExpandedMemberLoads, ""},
  };
  // The item code is added to the message because the loop has no trace to tell which entry
  // failed.
  for (const auto& [item, title] : titles) EXPECT_EQ(ViewItemTitle(item), title) << static_cast<int>(item);
}

}  // namespace
}  // namespace zelk::view
