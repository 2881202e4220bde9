// The expansion driver: member chains along the edges, corner and planarity
// checks, division into sub-panels, and the loads of whole floor loads.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "floor_model.h"
#include "floor_rows.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "platform/MsgBox.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

using floortest::FloorFrame;
using floortest::P3;
using model::ModelHeader;

constexpr double kDeg = 3.14159265358979 / 180;

int32_t Failed(int32_t row, EdgeMemberTable& em) {
  int32_t failed = 0;
  PlaneLoadEdgeMembers(row, 0, 0, 0, failed, em, 10);
  return failed;
}

// Rows of the temporary list left by the last floor load expanded.
int32_t TemporaryCount() { return model::PlaneLoadMemberLoads[0].MemberNo; }

TEST(FloorExpandTest, ChainsRunFromEachEdgeStartReversedMembersNegated) {
  FloorFrame f;
  const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}}, {false, false, true, false, false});
  const int32_t row = f.FloorLoad(1, n, 0);
  model::ModelChanged();
  EdgeMemberTable em{};
  ASSERT_EQ(Failed(row, em), 0);
  EXPECT_EQ(em[1][0], 1);
  EXPECT_EQ(em[1][1], 1);
  EXPECT_EQ(em[2][0], 2);  // rows 2 (N2 -> mid) and 3 (N3 -> mid, against the edge)
  EXPECT_EQ(em[2][1], 2);
  EXPECT_EQ(em[2][2], -3);
  EXPECT_EQ(em[3][1], 4);
  EXPECT_EQ(em[4][1], 5);

  // A shared index finds the same chains.
  const PlaneLoadEdgeIndexScope scope;
  EdgeMemberTable shared{};
  ASSERT_EQ(Failed(row, shared), 0);
  EXPECT_EQ(shared, em);
}

TEST(FloorExpandTest, ChainToleranceOfDirectionsAndLength) {
  struct Case {
    std::string name;
    double cosineOffset;  // of the two halves of edge 1, in y
    double lengthShortfall;
    int32_t failed;
  };
  const std::vector<Case> cases{
      {"direction off by 0.017", 0.017, 0, 0},
      {"direction off by 0.018", 0.018, 0, 1},
      {"lengths 0.017 short", 0, 0.017, 0},
      {"lengths 0.02 short", 0, 0.02, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloorFrame f;
    // Edge 1 from (0,0) to (10,0) through a node lifted off the line so that
    // each half's y cosine differs from the edge's by the offset.
    const double y = 5 * c.cosineOffset / std::sqrt(1 - c.cosineOffset * c.cosineOffset);
    const int32_t n1 = f.Node({0, 0, 0}), n2 = f.Node({10, 0, 0}), n3 = f.Node({10, 4, 0}), n4 = f.Node({0, 4, 0});
    const int32_t mid = f.Node({5, y, 0});
    f.Member(n1, mid);
    f.Member(mid, n2);
    f.Member(n2, n3);
    f.Member(n3, n4);
    f.Member(n4, n1);
    const int32_t row = f.FloorLoad(1, {n1, n2, n3, n4}, 0);
    model::ModelChanged();
    model::MemberGeometryTable[1].GeometryLength -= c.lengthShortfall;
    EdgeMemberTable em{};
    EXPECT_EQ(Failed(row, em), c.failed);
  }
}

TEST(FloorExpandTest, ChainsThatFail) {
  struct Case {
    std::string name;
    std::function<void(FloorFrame&, std::array<int32_t, 4>&)> build;
  };
  const std::vector<Case> cases{
      {"an edge without member",
       [](FloorFrame& f, std::array<int32_t, 4>& n) {
         n = {f.Node({0, 0, 0}), f.Node({6, 0, 0}), f.Node({6, 4, 0}), f.Node({0, 4, 0})};
         f.Member(n[0], n[1]);
         f.Member(n[1], n[2]);
         f.Member(n[2], n[3]);
       }},
      {"a last member of section kind 0",
       [](FloorFrame& f, std::array<int32_t, 4>& n) {
         const int32_t none = testsupport::SectionAdd("X0", 0);
         n = {f.Node({0, 0, 0}), f.Node({6, 0, 0}), f.Node({6, 4, 0}), f.Node({0, 4, 0})};
         const int32_t mid = f.Node({3, 0, 0});
         f.Member(n[0], mid);
         f.Member(mid, n[1], none);
         f.Member(n[1], n[2]);
         f.Member(n[2], n[3]);
         f.Member(n[3], n[0]);
       }},
      {"a member of section kind 5",
       [](FloorFrame& f, std::array<int32_t, 4>& n) {
         const int32_t wall = testsupport::SectionAdd("X5", 5);
         n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}});
         model::FrameMemberTable[3].SectionRow = wall;
       }},
      {"eleven members on an edge",
       [](FloorFrame& f, std::array<int32_t, 4>& n) {
         n = {f.Node({0, 0, 0}), f.Node({11, 0, 0}), f.Node({11, 4, 0}), f.Node({0, 4, 0})};
         int32_t prev = n[0];
         for (int i = 1; i <= 11; ++i) {
           const int32_t next = i == 11 ? n[1] : f.Node({static_cast<double>(i), 0, 0});
           f.Member(prev, next);
           prev = next;
         }
         f.Member(n[1], n[2]);
         f.Member(n[2], n[3]);
         f.Member(n[3], n[0]);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloorFrame f;
    std::array<int32_t, 4> n{};
    c.build(f, n);
    const int32_t row = f.FloorLoad(1, n, 0);
    model::ModelChanged();
    EdgeMemberTable em{};
    EXPECT_EQ(Failed(row, em), 1);
    PlaneLoadsExpand();
    EXPECT_EQ(ModelHeader.ExpandedMemberLoadCount, 0);
  }
}

TEST(FloorExpandTest, MembersAboutToBeDeletedCarryNothingButKeepTheChain) {
  FloorFrame f;
  const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}}, {false, true, false, false, false});
  const int32_t row = f.FloorLoad(1, n, 0);
  model::ModelChanged();
  testsupport::SetList(model::PendingElementDeletions, {2});
  EdgeMemberTable em{};
  ASSERT_EQ(Failed(row, em), 0);
  EXPECT_EQ(em[1][0], 1);
  EXPECT_EQ(em[1][1], 1);
  EXPECT_EQ(em[1][2], 0);
  EXPECT_EQ(em[2][1], 3);
}

TEST(FloorExpandTest, RangeCheckLeavesOutMembersNotDisplayed) {
  FloorFrame f;
  const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}}, {false, true, false, false, false});
  const int32_t row = f.FloorLoad(1, n, 0);
  model::ModelChanged();
  testsupport::SetList(model::DisplayedElementList, {2, 3, 4, 5});
  EdgeMemberTable em{};
  int32_t failed = 0;
  PlaneLoadEdgeMembersCheck(row, failed, em, 10);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(em[1][0], 1);
  EXPECT_EQ(em[1][1], -2);
}

TEST(FloorExpandTest, RepeatedCornerIsReportedWithTheFloorLoadNumber) {
  FloorFrame f;
  const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}});
  f.floors_ = 11;
  f.FloorLoad(1, {n[0], n[1], n[0], n[3]}, 0);
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox("12番の面荷重は面構成点に同じ節点が重複指定されています。", platform::vbOK,
                     platform::vbOKOnly);
  PlaneLoadsExpand();
  EXPECT_EQ(ModelHeader.ExpandedMemberLoadCount, 0);
}

TEST(FloorExpandTest, FourthCornerOutOfPlane) {
  for (const double deg : {1.0, 3.0}) {
    SCOPED_TRACE(std::to_string(deg) + " degrees");
    FloorFrame f;
    const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4 * std::cos(deg * kDeg), 4 * std::sin(deg * kDeg)}});
    f.FloorLoad(1, n, 0);
    PlaneLoadsExpand();
    EXPECT_EQ(ModelHeader.ExpandedMemberLoadCount, deg < 2 ? 4 : 0);
  }
}

TEST(FloorExpandTest, DivisionCounts) {
  struct Case {
    std::string name;
    int32_t transfer, direction, count;
    int32_t rows;  // temporary rows of the floor load
  };
  const std::vector<Case> cases{
      {"count 0 as 1", 0, 0, 0, 4},
      {"count -2 as 1", 0, 0, -2, 4},
      {"count 3 without direction, two-way: one panel", 0, 0, 3, 4},
      {"count 5 skipped", 0, 1, 5, 0},
      {"x' transfer divides along x' without a direction", 1, 0, 3, 2 + 4 + 4 + 2 + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloorFrame f;
    const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}});
    f.FloorLoad(1, n, c.transfer, c.direction, c.count);
    PlaneLoadsExpand();
    EXPECT_EQ(TemporaryCount(), c.rows);
  }
}

TEST(FloorExpandTest, TriangleIsAlwaysDividedAlongY) {
  FloorFrame f;
  const auto n = f.Panel({{0, 0, 0}, {6, 0, 0}, {3, 4, 0}});
  const int32_t row = f.FloorLoad(1, {n[0], n[1], n[2], 0}, 0, 1, 3);
  SubPanelArray x{}, y{}, z{}, u{}, v{};
  std::vector<int32_t> corners;
  for (int32_t k = 1; k <= 3; ++k) {
    int32_t count = 3, s = 0;
    PlaneLoadSubPanel(row, k, 2, count, 3, s, x, y, z, u, v);
    corners.push_back(s);
  }
  EXPECT_EQ(corners, (std::vector<int32_t>{4, 4, 3}));
  EXPECT_DOUBLE_EQ(x[1], 2);  // apex strip from a third below N3
  EXPECT_NEAR(y[1], 8.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(x[3], 3);

  PlaneLoadsExpand();
  const auto byDirection1 = floortest::TemporaryRows();
  model::PlaneLoadTable[static_cast<std::size_t>(row)].DivisionDirection = 2;
  PlaneLoadsExpand();
  const auto byDirection2 = floortest::TemporaryRows();
  floortest::ExpectRows(byDirection1, byDirection2, 0);
  EXPECT_FALSE(byDirection1.empty());
}

// A floor load the expansion cannot carry in whole leaves its load out of the
// analysis and the node weights; the view marks it only while floor loads are
// shown, so the expansion names every such floor load in one message: each
// way of leaving one out, beside a panel that expands whole and is not named.
TEST(FloorExpandTest, FloorLoadsLeftOutAreNamedInOneMessage) {
  FloorFrame f;
  const int32_t beamless = testsupport::SectionAdd("X0", 0);
  auto at = [](double x0, std::vector<P3> corners) {
    for (auto& c : corners) c.x += x0;
    return corners;
  };
  const std::vector<P3> rect{{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 4, 3}};
  // 1: expands whole.
  f.FloorLoad(1, f.Panel(at(0, rect)), 0);
  // 2: no member along edge 3 (a slab edge without a beam).
  {
    std::array<int32_t, 4> n{};
    for (std::size_t i = 0; i < 4; ++i) n[i] = f.Node(at(10, rect)[i]);
    f.Member(n[0], n[1]);
    f.Member(n[1], n[2]);
    f.Member(n[3], n[0]);
    f.FloorLoad(1, n, 0);
  }
  // 3: the fourth corner 3 degrees out of the plane of the others.
  f.FloorLoad(1, f.Panel(at(20, {{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 4 * std::cos(3 * kDeg), 3 + 4 * std::sin(3 * kDeg)}})), 0);
  // 4: one way along y' on a panel leaning so far that no strip of it
  // stands on edge 1.
  f.FloorLoad(1, f.Panel(at(30, {{0, 0, 3}, {2, 0, 3}, {6, 4, 3}, {4, 4, 3}})), 2);
  // 5: an edge member whose section belongs to no member class.
  std::string beamlessName;
  {
    const auto n = f.Panel(at(40, rect));
    auto& m = model::FrameMemberTable[static_cast<std::size_t>(f.members_)];
    m.SectionRow = beamless;
    m.SectionName = vb::FixedWidth("X0", static_cast<int>(m.SectionName.size()));
    beamlessName = m.SectionName;
    f.FloorLoad(1, n, 0);
  }
  // 6: a transfer form no distribution knows (from a file).
  f.FloorLoad(1, f.Panel(at(50, rect)), 7);
  // 7: a division count above 4 (from a file).
  f.FloorLoad(1, f.Panel(at(60, rect)), 0, 1, 6);
  // 8: divided along y' into strips of which only the first can be carried.
  f.FloorLoad(1, f.Panel(at(70, {{0, 0, 3}, {6, 0, 3}, {12, 6, 3}, {10, 6, 3}})), 2, 2, 2);
  // 9: an area symbol no unit load carries (its load would count as 0).
  {
    const int32_t row = f.FloorLoad(1, f.Panel(at(80, rect)), 0);
    model::PlaneLoadTable[static_cast<std::size_t>(row)].AreaUnitLoad = vb::FixedWidth("ZZ", 6);
  }

  testing::ScriptedHooks hooks;
  // The model-changed step asks for the class of that section; no answer.
  hooks.ExpectInputBox(model::SectionKindPrompt(beamlessName), "");
  hooks.ExpectMsgBox(std::string("面荷重 2, 3, 4, 5, 6, 7, 8, 9") + PlaneLoadsLeftOutTail, platform::vbOK,
                     platform::vbOKOnly + platform::vbExclamation);
  PlaneLoadsExpand();
  EXPECT_GT(ModelHeader.ExpandedMemberLoadCount, 0);  // floor load 1 (and part of 8)
}

}  // namespace
}  // namespace zelk::loads
