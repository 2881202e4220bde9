// One weight per load: what a load weighs on the nodes is what the analysis
// loads the frame with. Every node of these frames is held in all six
// directions, so each node carries back exactly the load the analysis put on
// it: its vertical reaction is the oracle, node by node, for the long-term
// weight. For the seismic weight the oracle is the same analysis with the
// unit loads' seismic values in place of their long-term values (a load
// without a unit load, or whose unit load has no positive seismic value,
// weighs its long-term value in both).
//
// The inventory walked here:
// - member loads of types 0 to 11 (temperature weighs nothing), positions as
//   lengths and as fractions, in directions 1 to 9 (member axes; global X, Y,
//   Z per projected length; global X, Y, Z per member length), on members
//   along X, along Y, skew in plan, sloping, sloping and skew, vertical, and
//   sloping down from I to J;
// - the unit-load rules of a typed member load: a symbol naming a unit load
//   with a seismic value, one starting with D (its value typed, even where a
//   unit load carries the symbol), one naming no unit load;
// - floor loads of every transfer (two-way, along x', along y') by every
//   division (none, across x', across y', into 2 to 4) with their secondary
//   beams' own weight, on edges of one member and of two (a beam then ends on
//   a joint), with unit loads whose symbols start with S, with D and with
//   another letter;
// - and the seismic weight of a floor does not change when an edge is split
//   in two: the totals equal the floor's area and its beams' length times
//   each value, worked out by hand.
// (The self weight of every element kind is walked by the self-weight
// agreement test; nodal and fixed-end loads pass to the nodes unchanged.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "loads/CmqTerms.h"
#include "loads/UnitLoadValue.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "loads/seismic/NodeWeight.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/WriterModel.h"

namespace zelk::loads {
namespace {

using std::size_t;

std::string NodeLine(int n, double x, double y, double z) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "    %d,%.12g,%.12g,%.12g,,    0,0,0,,0,\n", n, x, y, z);
  return buf;
}

std::string MemberLine(int n, int i, int j, int zone = 0) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) +
         ",0,0,0,0,0,0,G1,    " + std::to_string(zone) + ",0,0,,,0,0,,,,,,,,,,,,,\n";
}

// What a frame read besides its nodes and members: the rigid zones (their
// RIGID-ZONE lines, member k taking type k when `zoned`) read by the
// fixed-end terms, and the self weight (γ 24) in the definition.
struct FrameExtras {
  bool cmqZones = false;
  std::string zones;
  bool zoned = false;
  bool selfWeight = false;
};

// Reads a frame of the given nodes and members, every node held, one load
// definition without self weight and one case.
void FrameRead(const std::vector<std::array<double, 3>>& nodes, const std::vector<std::array<int, 2>>& members,
               const FrameExtras& extras = {}) {
  std::string body = "NODE\n";
  for (size_t k = 0; k < nodes.size(); ++k)
    body += NodeLine(static_cast<int>(k + 1), nodes[k][0], nodes[k][1], nodes[k][2]);
  body += "BOUNDARY\n";
  for (size_t k = 0; k < nodes.size(); ++k) body += "    " + std::to_string(k + 1) + ",1,1,1,1,1,1,,,,,,\n";
  body += std::string("MATERIAL\n 1,2.05E+7,8.75E+6,1.0E-5,0.2,") + (extras.selfWeight ? "24" : "0") +
          ",\"c\"\n"
          "SECTION\nG1, 1,2,1,0.3,0.6,,,,,,,,,,,0,0,,,,,\"g\"\n";
  if (!extras.zones.empty()) body += "RIGID-ZONE\n" + extras.zones;
  body += "MEMBER\n";
  for (size_t k = 0; k < members.size(); ++k)
    body += MemberLine(static_cast<int>(k + 1), members[k][0], members[k][1], extras.zoned ? static_cast<int>(k + 1) : 0);
  body += std::string("LOAD-DEFINITION\n 1,0,0,") + (extras.selfWeight ? "1" : "0") +
          ",\"L\",0\nCALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  std::string text = "START                               Revision 8.00           Windows 7.50\r\nTITLE\r\n\"walk\"\r\n"
                     "CONTROL\r\n" + std::string(extras.cmqZones ? "1" : "0") + ",0,0,2,9.80665,5\r\n";
  std::istringstream lines(body);
  for (std::string line; std::getline(lines, line);) text += line + "\r\n";
  text += "STOP\r\n";
  model::writer_test::TempFolder folder("walk");
  const std::string path = folder.File("walk.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(text)));
  std::vector<std::string> messages;
  ASSERT_TRUE(engine::EngineDataFileRead(path, messages)) << (messages.empty() ? "" : messages[0]);
}

// The vertical reactions of case 1, by node number 1..n.
std::vector<double> Carried(size_t n) {
  engine::AnalysisModel m;
  std::vector<std::string> messages;
  std::vector<double> up(n + 1, 0.0);
  if (!engine::AnalysisModelBuild(m, messages)) {
    ADD_FAILURE() << (messages.empty() ? "not built" : messages[0]);
    return up;
  }
  engine::StaticResults r;
  if (!engine::StaticAnalysisRun(m, r, messages)) {
    ADD_FAILURE() << (messages.empty() ? "not solved" : messages[0]);
    return up;
  }
  for (size_t i = 0; i < m.nodes.size(); ++i)
    if (m.nodes[i].number >= 1 && static_cast<size_t>(m.nodes[i].number) <= n)
      up[static_cast<size_t>(m.nodes[i].number)] = r.cases.at(0).reaction.at(i)[2];
  return up;
}

// The same reactions with every unit load's seismic value, where positive,
// standing for its long-term value.
std::vector<double> CarriedSeismic(size_t n) {
  std::vector<std::string> kept;
  for (int32_t k = 1; k <= model::ModelHeader.UnitLoadCount; ++k) {
    auto& u = model::UnitLoadTable[static_cast<size_t>(k)];
    kept.push_back(u.LongTermText);
    if (vb::Val(u.SeismicText) > 0) u.LongTermText = u.SeismicText;
  }
  MemberLoadUnitValuesRefresh();
  PlaneLoadsExpand();
  std::vector<double> up = Carried(n);
  for (int32_t k = 1; k <= model::ModelHeader.UnitLoadCount; ++k)
    model::UnitLoadTable[static_cast<size_t>(k)].LongTermText = kept[static_cast<size_t>(k - 1)];
  MemberLoadUnitValuesRefresh();
  PlaneLoadsExpand();
  return up;
}

const model::NodeAttributeRecord& NodeOf(int32_t number) {
  return model::NodeAttributeTable[static_cast<size_t>(model::NodeIndexByNumber[static_cast<size_t>(number)])];
}

void UnitLoadSet(int row, const std::string& symbol, const std::string& longTerm, const std::string& seismic) {
  auto& u = model::UnitLoadTable[static_cast<size_t>(row)];
  u.Symbol = vb::FixedWidth(symbol, 6);
  u.LongTermText = vb::FixedWidth(longTerm, 12);
  u.SeismicText = vb::FixedWidth(seismic, 12);
  if (model::ModelHeader.UnitLoadCount < row) model::ModelHeader.UnitLoadCount = row;
}

// Compares the node weights with both analyses, node by node; returns the
// totals of the long-term and seismic weights.
std::array<double, 2> WeightsExpect(size_t n) {
  NodeWeightCalc({true});
  // Taken before the analyses: the seismic one changes the unit loads for a
  // while, a change that clears the calculated weights.
  std::vector<model::NodeAttributeRecord> weighed(n + 1);
  for (size_t k = 1; k <= n; ++k) weighed[k] = NodeOf(static_cast<int32_t>(k));
  const std::vector<double> longTerm = Carried(n);
  const std::vector<double> seismic = CarriedSeismic(n);
  std::array<double, 2> total{};
  for (size_t k = 1; k <= n; ++k) {
    const auto& a = weighed[k];
    // Floor loads reach the frame through texts of a few significant digits.
    EXPECT_NEAR(a.LongTermWeight, longTerm[k], 1e-6 * (1 + std::fabs(longTerm[k]))) << "long term, node " << k;
    EXPECT_NEAR(a.SeismicWeight, seismic[k], 1e-6 * (1 + std::fabs(seismic[k]))) << "seismic, node " << k;
    total[0] += a.LongTermWeight;
    total[1] += a.SeismicWeight;
  }
  return total;
}

void LoadTablesClear() {
  model::ModelHeader.MemberLoadTotal = 0;
  model::ModelHeader.PlaneLoadCount = 0;
  model::ModelHeader.ExpandedMemberLoadCount = 0;
  model::ModelHeader.ExpandedNodeLoadCount = 0;
  for (auto& d : model::LoadDefinitionTable) {
    d.MemberLoadCount = 0;
    d.PlaneLoadCountOfDef = 0;
    d.ExpandedMemberLoadCountOfDef = 0;
    d.ExpandedNodeLoadCountOfDef = 0;
  }
}

// Members 1..count of definition 1 each carry one load of unit load SL, of
// the type, length basis, direction and values given, and nothing else.
void EveryMemberLoaded(int32_t count, int16_t type, int16_t basis, int16_t dir, const std::vector<const char*>& p,
                       const char* factor = "1.0") {
  LoadTablesClear();
  for (int32_t m = 1; m <= count; ++m) {
    auto& r = model::MemberLoadTable[static_cast<size_t>(testsupport::MemberLoadAdd(1, m))];
    r.LoadType = type;
    r.LengthBasis = basis;
    r.LoadDirection = dir;
    r.FactorText = vb::FixedWidth(factor, 12);
    r.UnitLoadSymbol = vb::FixedWidth("SL", 6);
    for (size_t k = 1; k <= 6; ++k) r.MemberLoadPText[k] = vb::FixedWidth(k <= p.size() ? p[k - 1] : "", 12);
  }
  MemberLoadUnitValuesRefresh();
}

TEST(LoadWeightWalk, MemberLoadsWeighWhatTheAnalysisLoadsOfEveryTypeDirectionAndMember) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  // Seven members, each between two nodes of its own.
  const std::vector<std::array<double, 3>> nodes = {
      {0, 0, 0},  {6, 0, 0},  {10, 0, 0}, {10, 5, 0},         {20, 0, 0}, {23, 4, 0}, {30, 0, 0},
      {36, 0, 3.46410161514}, {40, 0, 0}, {43, 4, 2}, {50, 0, 0}, {50, 0, 4}, {60, 0, 3}, {64, 3, 0}};
  FrameRead(nodes, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}});
  struct Record {
    int16_t type, basis;
    std::vector<const char*> p;
  };
  const std::vector<Record> records = {
      {0, 0, {"1.5"}},
      {1, 0, {"1", "2", "1.5", "0.5", "1", "3"}},
      {1, 1, {"1", "2", "0.25", "0.5", "1", "0.75"}},
      {2, 0, {"1.5", "2"}},
      {3, 0, {"1", "2", "1", "0.5"}},
      {3, 1, {"1", "2", "0.2", "0.1"}},
      {4, 0, {}},
      {5, 0, {"1"}},
      {6, 0, {"0.5"}},
      {7, 0, {"0.5"}},
      {8, 0, {"0.5"}},
      {9, 0, {"1", "2", "1", "0.5"}},
      {10, 0, {"1", "2", "1.5", "0.5", "1", "3"}},
      {11, 0, {"1", "2", "1", "0.5", "1", "0.5"}},
  };
  // SL: long term 3, seismic 2.
  UnitLoadSet(1, "SL", "3", "2");
  for (const Record& rec : records) {
    for (int16_t dir = 1; dir <= 9; ++dir) {
      SCOPED_TRACE("type " + std::to_string(rec.type) + (rec.basis == 1 ? " (fractions)" : "") + ", direction " +
                   std::to_string(dir));
      EveryMemberLoaded(7, rec.type, rec.basis, dir, rec.p);
      WeightsExpect(nodes.size());
    }
  }
}

// A member load's factor, blank, zero, signed or typed between blanks,
// multiplies its unit-load value alike in the node weights and in the
// analysis, whatever the load's type: blank and zero as 1.
TEST(LoadWeightWalk, MemberLoadsWeighWhatTheAnalysisLoadsWhateverTheirFactor) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  const std::vector<std::array<double, 3>> nodes = {{0, 0, 0}, {6, 0, 0}, {10, 0, 0}, {14, 0, 3}, {20, 0, 0}, {20, 0, 4}};
  FrameRead(nodes, {{1, 2}, {3, 4}, {5, 6}});
  UnitLoadSet(1, "SL", "3", "2");
  struct Record {
    int16_t type;
    std::vector<const char*> p;
  };
  const std::vector<Record> records = {{0, {"1.5"}}, {3, {"1", "2", "1", "0.5"}}, {9, {"1", "2", "1", "0.5"}}};
  const struct {
    const char* text;
    double factor;
  } factors[] = {{"", 1}, {"0", 1}, {"1.0", 1}, {"-2", -2}, {"2.5", 2.5}, {"  0.5  ", 0.5}};
  for (const Record& rec : records) {
    for (const int16_t dir : {3, 6, 9}) {
      EveryMemberLoaded(3, rec.type, 0, dir, rec.p);
      const std::array<double, 2> once = WeightsExpect(nodes.size());
      for (const auto& f : factors) {
        SCOPED_TRACE("type " + std::to_string(rec.type) + ", direction " + std::to_string(dir) + ", factor '" + f.text +
                     "'");
        EveryMemberLoaded(3, rec.type, 0, dir, rec.p, f.text);
        const std::array<double, 2> total = WeightsExpect(nodes.size());
        EXPECT_NEAR(total[0], f.factor * once[0], 1e-9 * (1 + std::fabs(once[0])));
        EXPECT_NEAR(total[1], f.factor * once[1], 1e-9 * (1 + std::fabs(once[1])));
      }
    }
  }
}

// The gable of two 30 degree rafters of 6 m in plan, 6 per metre of plan in
// global Z (direction 6): 72 in all, 18 at each eave and 36 at the ridge; the
// same load per member length (direction 9) weighs 72 / cos 30; on a vertical
// member a load per projected length in Z has nothing to act on.
TEST(LoadWeightWalk, ALoadPerProjectedLengthWeighsItsPlanLength) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  const double rise = 6 * std::tan(3.14159265358979 / 6);
  FrameRead({{0, 0, 0}, {6, 0, rise}, {12, 0, 0}, {20, 0, 0}, {20, 0, 4}}, {{1, 2}, {3, 2}, {4, 5}});
  struct Case {
    int16_t direction;
    double eave, ridge, post;
  } cases[] = {{6, 18, 36, 0}, {9, 18 / std::cos(3.14159265358979 / 6), 36 / std::cos(3.14159265358979 / 6), 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction));
    LoadTablesClear();
    for (int32_t m = 1; m <= 3; ++m) {
      auto& r = model::MemberLoadTable[static_cast<size_t>(testsupport::MemberLoadAdd(1, m))];
      r.LoadType = 0;
      r.LoadDirection = c.direction;
      r.FactorText = vb::FixedWidth("1.0", 12);
      r.UnitLoadValue = 6;
      r.MemberLoadPText[1] = vb::FixedWidth("1", 12);
    }
    NodeWeightCalc({true});
    EXPECT_NEAR(NodeOf(1).LongTermWeight, c.eave, 1e-9);
    EXPECT_NEAR(NodeOf(2).LongTermWeight, c.ridge, 1e-9);
    EXPECT_NEAR(NodeOf(3).LongTermWeight, c.eave, 1e-9);
    EXPECT_NEAR(NodeOf(4).LongTermWeight + NodeOf(5).LongTermWeight, c.post, 1e-9);
    EXPECT_NEAR(NodeOf(2).SeismicWeight, c.ridge, 1e-9);
  }
}

// A typed member load takes its seismic value by the rule that gave its
// long-term value: a symbol starting with D names no unit load (its value was
// typed) even where a unit load carries that symbol, and a symbol no unit
// load carries keeps the typed value; both weigh it alike in both weights.
TEST(LoadWeightWalk, TypedMemberLoadsWeighByTheRuleOfTheirSymbol) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  FrameRead({{0, 0, 0}, {6, 0, 0}, {10, 0, 0}, {14, 0, 3}}, {{1, 2}, {3, 4}});
  UnitLoadSet(1, "SL", "3", "2");
  UnitLoadSet(2, "DL", "4", "1");
  UnitLoadSet(3, "LL", "5", "0");
  for (const char* symbol : {"SL", "DL", "LL", "XX", ""}) {
    for (int16_t dir : {3, 6, 9}) {
      SCOPED_TRACE(std::string("symbol '") + symbol + "', direction " + std::to_string(dir));
      LoadTablesClear();
      for (int32_t m = 1; m <= 2; ++m) {
        auto& r = model::MemberLoadTable[static_cast<size_t>(testsupport::MemberLoadAdd(1, m))];
        r.LoadType = 3;
        r.LoadDirection = dir;
        r.FactorText = vb::FixedWidth("1.5", 12);
        r.UnitLoadSymbol = vb::FixedWidth(symbol, 6);
        r.UnitLoadValue = 2.5;  // typed: kept where no unit load gives it
        for (size_t k = 1; k <= 4; ++k) r.MemberLoadPText[k] = vb::FixedWidth(k == 4 ? "0.5" : "1", 12);
      }
      MemberLoadUnitValuesRefresh();
      WeightsExpect(4);
    }
  }
}

// Floor loads on quadrilateral panels at height 3, the long term 5 and
// seismic 3 per m2, secondary beams of 2 and 2 per m. Every node held, so the
// analysis's reactions are the oracle node by node; the totals are checked
// against the hand values: the area and the beams' length times each value
// (a beam divides the panel between points k/n along two opposite edges).
TEST(LoadWeightWalk, FloorLoadsWeighWhatTheAnalysisLoadsWhateverTheirFormAndEdges) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  struct Form {
    int32_t transfer, direction, count;
  };
  std::vector<Form> forms;
  for (int32_t t = 0; t <= 2; ++t) {
    forms.push_back({t, 0, 1});
    for (int32_t d = 1; d <= 2; ++d)
      for (int32_t c = 2; c <= 4; ++c) forms.push_back({t, d, c});
  }
  using P = std::array<double, 3>;
  struct Shape {
    const char* name;
    std::array<P, 4> c;
    double area;
  } shapes[] = {
      {"rectangle 6 x 4", {P{0, 0, 3}, P{6, 0, 3}, P{6, 4, 3}, P{0, 4, 3}}, 24},
      {"trapezoid, one side upright", {P{0, 0, 3}, P{6, 0, 3}, P{5, 4, 3}, P{0, 4, 3}}, 22},
  };
  const auto at = [](const P& a, const P& b, double t) { return P{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2]}; };
  const auto dist = [](const P& a, const P& b) { return std::hypot(b[0] - a[0], b[1] - a[1]); };
  for (const Shape& shape : shapes) {
    for (const bool split : {false, true}) {
      std::vector<std::array<double, 3>> nodes(shape.c.begin(), shape.c.end());
      std::vector<std::array<int, 2>> members;
      if (split) {
        for (int e = 0; e < 4; ++e) nodes.push_back(at(shape.c[static_cast<size_t>(e)], shape.c[static_cast<size_t>((e + 1) % 4)], 0.5));
        // The second half of each edge drawn against it.
        members = {{1, 5}, {2, 5}, {2, 6}, {3, 6}, {3, 7}, {4, 7}, {4, 8}, {1, 8}};
      } else {
        members = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
      }
      for (const char* symbol : {"SL", "DL", "FL"}) {
        for (const Form& f : forms) {
          std::ostringstream name;
          name << shape.name << ", " << (split ? "edges of two members" : "one member per edge") << ", symbol "
               << symbol << ", transfer " << f.transfer << ", direction " << f.direction << ", count " << f.count;
          SCOPED_TRACE(name.str());
          FrameRead(nodes, members);
          UnitLoadSet(1, symbol, "5", "3");
          UnitLoadSet(2, "BW", "2", "2");
          const int32_t row = testsupport::PlaneLoadAdd(1, 1, {1, 2, 3, 4});
          auto& p = model::PlaneLoadTable[static_cast<size_t>(row)];
          p.Transfer = f.transfer;
          p.DivisionDirection = f.direction;
          p.DivisionCount = f.count;
          p.AreaUnitLoad = vb::FixedWidth(symbol, 6);
          p.BeamUnitLoad = vb::FixedWidth("BW", 6);
          const std::array<double, 2> total = WeightsExpect(nodes.size());
          double beams = 0;
          for (int32_t k = 1; f.direction != 0 && k < f.count; ++k) {
            const double t = static_cast<double>(k) / f.count;
            const auto& c = shape.c;
            beams += f.direction == 1 ? dist(at(c[0], c[1], t), at(c[3], c[2], t)) : dist(at(c[1], c[2], t), at(c[0], c[3], t));
          }
          EXPECT_NEAR(total[0], 5 * shape.area + 2 * beams, 1e-3) << "long term";
          EXPECT_NEAR(total[1], 3 * shape.area + 2 * beams, 1e-3) << "seismic";
        }
      }
    }
  }
}

// With ＣＭＱに剛域を考慮 the analysis reads a member's loads and its self
// weight on the rigid arms (each arm's part going to its node) and on the
// flexible part between them (a clamped member of that length): the weights
// split them the same way, node by node, on level, sloping, skew and
// vertical members with arms of every length (one of them none).
TEST(LoadWeightWalk, WithTheRigidZonesInTheFixedEndTermsTheWeightsSplitAsTheAnalysis) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  const std::vector<std::array<double, 3>> nodes = {{0, 0, 0},  {8, 0, 0}, {10, 0, 0}, {16, 3, 0},
                                                    {20, 0, 0}, {27, 0, 3}, {30, 0, 0}, {30, 0, 5}};
  const std::vector<std::array<int, 2>> members = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  // λyi λyj λzi λzj of member k's own zone type k.
  const std::string zones =
      "     1,0.5,1.25,0.75,0.4\n     2,0,0.6,0.9,0\n     3,0.3,0.3,1.1,0.2\n     4,0.25,0.5,0.5,0.25\n";
  struct Record {
    int16_t type;
    std::vector<const char*> p;
  };
  const std::vector<Record> records = {
      {0, {"1.5"}}, {1, {"1", "2", "0.3", "0.5", "1", "4.5"}}, {2, {"1.5", "3"}}, {3, {"1", "2", "0.2", "1"}}};
  UnitLoadSet(1, "SL", "3", "2");
  for (const bool selfWeight : {false, true}) {
    FrameRead(nodes, members, {true, zones, true, selfWeight});
    for (const Record& rec : records) {
      for (int16_t dir : {2, 3, 6, 9}) {
        SCOPED_TRACE("type " + std::to_string(rec.type) + ", direction " + std::to_string(dir) +
                     (selfWeight ? ", with the self weight" : ""));
        EveryMemberLoaded(4, rec.type, 0, dir, rec.p);
        WeightsExpect(nodes.size());
      }
    }
  }
}

}  // namespace
}  // namespace zelk::loads
