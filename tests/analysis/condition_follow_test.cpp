// The condition files follow the edits of their model at its save: a
// renumbering renames the mass points' nodes, a turn turns the offsets, the
// angle and the rotational masses' axes, a move of the whole building moves
// its floor levels and typed centres and a quarter turn makes the X case the
// Y case; an edit the file cannot follow is named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/ConditionFollow.h"
#include "analysis/OptionConditions.h"
#include "model/HeldEdits.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {
namespace {

std::string Line(const std::vector<std::string>& fields, const std::vector<int>& widths) {
  std::string line;
  EXPECT_EQ(FixedColumnsJoin(fields, widths, line), -1);
  return line;
}

model::HeldEdit Motion(std::array<model::Vector3, 3> linear, model::Vector3 shift, std::vector<int32_t> nodes,
                       bool whole) {
  model::HeldEdit e;
  model::NodeMotion m;
  m.linear = linear;
  m.shift = shift;
  m.nodes = nodes;
  m.wholeModel = whole;
  e.motion = m;
  return e;
}
// A turn of `degrees` about Z through the origin, then `shift`.
model::HeldEdit TurnZ(double degrees, std::vector<int32_t> nodes, bool whole, model::Vector3 shift = {}) {
  const double a = degrees * std::acos(-1.0) / 180, c = std::cos(a), s = std::sin(a);
  const auto z = [](double v) { return std::abs(v) < 1e-15 ? 0.0 : v; };
  return Motion({{{z(c), z(-s), 0}, {z(s), z(c), 0}, {0, 0, 1}}}, shift, std::move(nodes), whole);
}

model::HeldEdit Renumbered(std::unordered_map<int32_t, int32_t> map) {
  model::HeldEdit e;
  e.renumbered = std::move(map);
  return e;
}

// Two mass points on nodes 5 and 6: δx δy θz, with θx on the first.
std::vector<std::string> EigenLines() {
  return {Line({"2", "2", "", "3"}, EHeaderWidths),
          Line({"5", "1", "1", "", "1", "", "1", "100", "50", "1.5", "0"}, EMassPointWidths),
          Line({"6", "1", "1", "", "", "", "1", "100", "50", "", "-2"}, EMassPointWidths)};
}

TEST(ConditionFollow, EigenConditionsFollowRenumberingsAndTurns) {
  struct Case {
    const char* name;
    std::vector<model::HeldEdit> edits;
    std::vector<std::string> want;  // "" when the file cannot follow
  };
  model::HeldEdit renumber;
  renumber.renumbered = {{5, 9}, {9, 5}};
  const std::vector<Case> cases = {
      {"a renumbering renames the mass points' nodes", {renumber},
       {Line({"2", "2", "", "3"}, EHeaderWidths),
        Line({"9", "1", "1", "", "1", "", "1", "100", "50", "1.5", "0"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "", "-2"}, EMassPointWidths)}},
      // Node 5 deleted, then the renumbering gives its number to node 9:
      // the mass point names no node rather than node 9.
      {"a deleted mass node's number given to another node", {Renumbered({{9, 5}, {6, 6}})},
       {Line({"2", "2", "", "3"}, EHeaderWidths),
        Line({"0", "1", "1", "", "1", "", "1", "100", "50", "1.5", "0"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "", "-2"}, EMassPointWidths)}},
      {"a deleted mass node's number no node takes is kept", {Renumbered({{9, 7}})}, EigenLines()},
      {"a translation leaves everything", {Motion({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {10, 0, 0}, {5, 6}, true)},
       EigenLines()},
      {"a quarter turn turns offsets and the angle and exchanges θx and θy", {TurnZ(90, {5, 6}, true)},
       {Line({"2", "2", "90", "3"}, EHeaderWidths),
        Line({"5", "1", "1", "", "", "1", "1", "100", "50", "0", "1.5"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "2", "0"}, EMassPointWidths)}},
      {"a renumbering then a turn of the renamed nodes", {renumber, TurnZ(180, {6, 9}, false)},
       {Line({"2", "2", "180", "3"}, EHeaderWidths),
        Line({"9", "1", "1", "", "1", "", "1", "100", "50", "-1.5", "0"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "", "2"}, EMassPointWidths)}},
      // Turns in a row are followed as their net turn.
      {"two eighths are a quarter turn", {TurnZ(45, {5, 6}, true), TurnZ(45, {5, 6}, true)},
       {Line({"2", "2", "90", "3"}, EHeaderWidths),
        Line({"5", "1", "1", "", "", "1", "1", "100", "50", "0", "1.5"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "2", "0"}, EMassPointWidths)}},
      {"a twelfth and its inverse leave the file", {TurnZ(30, {5, 6}, true), TurnZ(-30, {5, 6}, true)},
       EigenLines()},
      {"each mass point turned alone by the same quarter", {TurnZ(90, {5}, false), TurnZ(90, {6}, false)},
       {Line({"2", "2", "90", "3"}, EHeaderWidths),
        Line({"5", "1", "1", "", "", "1", "1", "100", "50", "0", "1.5"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "2", "0"}, EMassPointWidths)}},
      {"a renumbering between the halves of a quarter turn",
       {TurnZ(45, {5, 6}, true), renumber, TurnZ(45, {6, 9}, true)},
       {Line({"2", "2", "90", "3"}, EHeaderWidths),
        Line({"9", "1", "1", "", "", "1", "1", "100", "50", "0", "1.5"}, EMassPointWidths),
        Line({"6", "1", "1", "", "", "", "1", "100", "50", "2", "0"}, EMassPointWidths)}},
      {"a turn of one mass point of two cannot be followed", {TurnZ(90, {5}, false)}, {}},
      {"one mass point turned by a quarter, the other by an eighth twice and back",
       {TurnZ(90, {5}, false), TurnZ(45, {6}, false), TurnZ(-45, {6}, false)}, {}},
      {"θx alone turned by 30 degrees cannot be followed", {TurnZ(30, {5, 6}, true)}, {}},
      {"a turn that tilts Z cannot be followed",
       {Motion({{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}, {}, {5, 6}, true)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConditionsFollowed f = EigenConditionsFollow(EigenLines(), c.edits);
    if (c.want.empty()) {
      EXPECT_FALSE(f.cannot.empty());
      continue;
    }
    EXPECT_EQ(f.cannot, "");
    EXPECT_EQ(f.lines, c.want);
  }
}

// Two storeys with the typed centres of gravity; cases 1 (X) and 2 (Y).
std::vector<std::string> StoreyLines() {
  return {Line({"2", "1", "2", "1"}, FHeaderWidths), Line({"0", "3", "4.5"}, FLevelWidths),
          Line({"3.5", "3", "4.5"}, FLevelWidths), Line({"7", "", ""}, FLevelWidths)};
}

TEST(ConditionFollow, StoreyConditionsFollowTheWholeBuilding) {
  struct Case {
    const char* name;
    std::vector<model::HeldEdit> edits;
    std::vector<std::string> want;
  };
  model::HeldEdit renumber;
  renumber.renumbered = {{1, 2}, {2, 1}};
  const std::array<model::Vector3, 3> identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const std::vector<std::string> quarter = {
      Line({"2", "2", "1", "1"}, FHeaderWidths), Line({"0", "-4.5", "3"}, FLevelWidths),
      Line({"3.5", "-4.5", "3"}, FLevelWidths), Line({"7", "", ""}, FLevelWidths)};
  const std::vector<std::string> moved = {
      Line({"2", "1", "2", "1"}, FHeaderWidths), Line({"0.5", "13", "4.5"}, FLevelWidths),
      Line({"4", "13", "4.5"}, FLevelWidths), Line({"7.5", "", ""}, FLevelWidths)};
  const std::vector<Case> cases = {
      {"a renumbering leaves the file", {renumber}, StoreyLines()},
      {"the building moved along X and up", {Motion({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {10, 0, 0.5}, {1}, true)},
       {Line({"2", "1", "2", "1"}, FHeaderWidths), Line({"0.5", "13", "4.5"}, FLevelWidths),
        Line({"4", "13", "4.5"}, FLevelWidths), Line({"7.5", "", ""}, FLevelWidths)}},
      {"a quarter turn makes the X case the Y case", {TurnZ(90, {1}, true)},
       {Line({"2", "2", "1", "1"}, FHeaderWidths), Line({"0", "-4.5", "3"}, FLevelWidths),
        Line({"3.5", "-4.5", "3"}, FLevelWidths), Line({"7", "", ""}, FLevelWidths)}},
      {"a part of the building moved along is an edit like any other",
       {Motion({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1, 0, 0}, {1}, false)}, StoreyLines()},
      {"a turn by 30 degrees cannot be followed", {TurnZ(30, {1}, true)}, {}},
      // Motions of the building in a row are followed as their net motion.
      {"two eighths are a quarter turn", {TurnZ(45, {1}, true), TurnZ(45, {1}, true)},
       {Line({"2", "2", "1", "1"}, FHeaderWidths), Line({"0", "-4.5", "3"}, FLevelWidths),
        Line({"3.5", "-4.5", "3"}, FLevelWidths), Line({"7", "", ""}, FLevelWidths)}},
      {"a twelfth and its inverse, a renumbering between", {TurnZ(30, {1}, true), renumber, TurnZ(-30, {2}, true)},
       StoreyLines()},
      {"a part turned and back", {TurnZ(30, {1}, false), TurnZ(-30, {1}, false)}, StoreyLines()},
      {"a part turned, then the whole the other way", {TurnZ(90, {1}, false), TurnZ(-90, {1, 2}, true)}, {}},
      {"a part turned cannot be followed", {TurnZ(90, {1}, false)}, {}},
      // Parts moved one after the other alike are the building moved: the
      // file follows each node's net motion.
      {"a part turned, then the rest alike", {TurnZ(90, {1}, false), TurnZ(90, {2}, false)}, quarter},
      {"a part moved, then the rest alike",
       {Motion(identity, {10, 0, 0.5}, {2}, false), Motion(identity, {10, 0, 0.5}, {1}, false)}, moved},
      {"a part turned, a renumbering, then the rest alike",
       {TurnZ(90, {1}, false), renumber, TurnZ(90, {1}, false)}, quarter},
      {"a part turned in two steps, then the rest at once",
       {TurnZ(45, {1}, false), TurnZ(45, {1}, false), TurnZ(90, {2}, false)}, quarter},
      {"the building turned, then a part back, then the rest back",
       {TurnZ(90, {1, 2}, true), TurnZ(-90, {2}, false), TurnZ(-90, {1}, false)}, StoreyLines()},
      // What is left is one part's motion: a part moved along is an edit
      // like any other, a part turned cannot be followed.
      {"the building moved, then a part back", {Motion(identity, {10, 0, 0.5}, {1, 2}, true),
                                                Motion(identity, {-10, 0, -0.5}, {1}, false)},
       StoreyLines()},
      {"the building turned, then a part back", {TurnZ(90, {1, 2}, true), TurnZ(-90, {1}, false)}, {}},
      {"the same part turned twice, the other renumbered into it between",
       {TurnZ(90, {1}, false), renumber, TurnZ(-90, {1}, false)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConditionsFollowed f = StoreyConditionsFollow(StoreyLines(), c.edits, {1, 2});
    if (c.want.empty()) {
      EXPECT_FALSE(f.cannot.empty());
      continue;
    }
    EXPECT_EQ(f.cannot, "");
    EXPECT_EQ(f.lines, c.want);
  }
  // Two parts turned alike, while a third node stayed: a part turned.
  EXPECT_FALSE(
      StoreyConditionsFollow(StoreyLines(), {TurnZ(90, {1}, false), TurnZ(90, {2}, false)}, {1, 2, 3}).cannot.empty());
}

TEST(ConditionFollow, ANumberIsWrittenInItsWidthOrNotAtAll) {
  EXPECT_EQ(FittedNumberText(90.00000000000001, 5, 1e-9), "90");
  EXPECT_EQ(FittedNumberText(-4.5, 9, 1e-7), "-4.5");
  EXPECT_EQ(FittedNumberText(1.299038105676658, 10, 1e-7), "1.29903811");
  EXPECT_EQ(FittedNumberText(33.333333333, 5, 1e-9), "");
}

}  // namespace
}  // namespace zelk::analysis
