// Fixed-end terms meeting end releases and end springs: a 10 m beam between
// clamped nodes under w = 10, given as a member load and as the same clamped
// terms typed as an F-CMQ row, with and without rigid zones and under both
// readings of the CMQ flag. A pin passes no moment wherever the load is given;
// both forms agree wherever the loads are read on the full length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine_deck.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

constexpr double L = 10, w = 10, EI = 3000, kSpring = 3000, arm = 0.5;

const std::string kBeamProps =
    "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
    "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
    "MEM1-SPRING\n2,0,3000\n";

// The beam's end moments (hogging magnitudes) on a flexible span l for each
// end condition, by moment distribution: a pin takes its end's moment to 0
// and carries half of it over; an end spring k keeps k/(k + 4EI/l) of it.
struct Ends {
  double mI, mJ;
};
enum class EndKind { Fixed, PinI, PinJ, PinBoth, SpringI };
Ends EndMoments(EndKind kind, double l) {
  const double fem = w * l * l / 12;
  switch (kind) {
    case EndKind::Fixed: return {fem, fem};
    case EndKind::PinI: return {0, w * l * l / 8};
    case EndKind::PinJ: return {w * l * l / 8, 0};
    case EndKind::PinBoth: return {0, 0};
    case EndKind::SpringI: {
      const double beam = 4 * EI / l, released = fem * beam / (kSpring + beam);
      return {fem - released, fem + released / 2};
    }
  }
  return {0, 0};
}

// End forces at the nodes, the middle moment and the moments at the ends of
// the flexible part of a beam whose flexible span lies between arms a and b,
// loaded over its whole length (the arms carry their part statically).
struct Expected {
  double MyI, MyJ, QzI, QzJ, mid;
  double hogI, hogJ;  // hogging moments at the ends of the flexible span
};
Expected Closed(EndKind kind, double a, double b) {
  const double l = L - a - b;
  const Ends e = EndMoments(kind, l);
  const double VI = w * l / 2 + (e.mI - e.mJ) / l, VJ = w * l - VI;
  auto sag = [&](double x) { return -e.mI + VI * (x - a) - w * (x - a) * (x - a) / 2; };  // on the flexible span
  return {-(e.mI + VI * a + w * a * a / 2), e.mJ + VJ * b + w * b * b / 2, VI + w * a, VJ + w * b, sag(L / 2),
          e.mI, e.mJ};
}

std::string NodeRow(int n, double x) {
  std::ostringstream s;
  s << "    " << n << "," << x << ",0,0,,    0,0,0,,0,\n";
  return s.str();
}

std::string Deck(const std::string& ends, bool zones, bool cmq, const std::string& more = "") {
  const std::string load = cmq ? "F-CMQ\n    1,125,0,-83.3333333333333,0,0,0,50,83.3333333333333,0,0,0,50\n"
                               : "F-MEMBER\n    1,0, 0,9,1,,10,1,,,,,,,\n";
  return "NODE\n" + NodeRow(1, 0) + NodeRow(2, L) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" +
         kBeamProps + (zones ? "RIGID-ZONE\n     1,0.5,0.5,0.5,0.5\n" : "") + "MEMBER\n    1,    1,    2," + ends +
         ",S1,    " + (zones ? "1" : "0") + ",0,0,,,0,0,,,,,,,,,,,,,\n" + more +
         "STRESS-POINT\n    1,1,0.5,9.5,,,,,,\n"
         "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\n" + load +
         "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
}

// My at the stress point k (0: x = 0.5, 1: x = 9.5), as the records give a
// segment's end: a hogging moment is positive there.
double PointMy(const Solved& s, std::size_t k) { return s.Case().records.at(k).values[10]; }

// Agreement to 4 significant digits of the beam's moments (an expected 0 to
// that share of wL²).
::testing::AssertionResult Close(double actual, double expected) {
  const double tol = 5e-5 * std::max(std::fabs(expected), w * L * L);
  if (std::fabs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

struct EndRow {
  const char* name;
  const char* codes;
  EndKind kind;
  bool pinI, pinJ;
};
const EndRow kEnds[] = {
    {"fixed-fixed", "0,0,0,0,0,0", EndKind::Fixed, false, false},
    {"pin at I", "0,1,0,0,0,0", EndKind::PinI, true, false},
    {"pin at J", "0,0,0,0,1,0", EndKind::PinJ, false, true},
    {"pins at both ends", "0,1,0,0,1,0", EndKind::PinBoth, true, true},
    {"end spring at I", "0,2,0,0,0,0", EndKind::SpringI, false, false},
};

TEST(EngineEndReleaseTerms, APinPassesNoMomentWhicheverWayTheLoadIsGiven) {
  // Zone readings: none; zones under flag 0 (loads on the full length);
  // zones under flag 1 (the member load on the flexible part, its arms
  // carrying their share; F-CMQ terms always on the full length).
  struct Reading {
    const char* name;
    bool zones;
    const char* control;
  };
  const Reading readings[] = {
      {"no zones", false, "0,0,0,2,9.80665,5"},
      {"zones, flag 0", true, "0,0,0,2,9.80665,5"},
      {"zones, flag 1", true, "1,0,0,2,9.80665,5"},
  };
  for (const Reading& r : readings) {
    for (const EndRow& e : kEnds) {
      for (bool cmq : {false, true}) {
        SCOPED_TRACE(std::string(r.name) + ", " + e.name + (cmq ? ", F-CMQ" : ", F-MEMBER"));
        const Solved s = SolveDeck(Deck(e.codes, r.zones, cmq), r.control);
        ASSERT_TRUE(s.solved) << s.FirstMessage();
        // Only the member load under flag 1 sees the zones; every other
        // combination is the full-length beam of the member without zones.
        const bool onFlexible = r.zones && !cmq && std::string(r.control)[0] == '1';
        const Expected x = onFlexible ? Closed(e.kind, arm, arm) : Closed(e.kind, 0, 0);
        EXPECT_TRUE(Close(s.F(1, 5), x.MyI)) << "My at I";
        EXPECT_TRUE(Close(s.F(1, 11), x.MyJ)) << "My at J";
        EXPECT_TRUE(Close(s.F(1, 3), x.QzI)) << "Qz at I";
        EXPECT_TRUE(Close(s.F(1, 9), x.QzJ)) << "Qz at J";
        EXPECT_TRUE(Close(s.R(1, 3), x.QzI)) << "reaction at I";
        EXPECT_TRUE(Close(s.R(2, 3), x.QzJ)) << "reaction at J";
        EXPECT_TRUE(Close(s.Mid(1, 2), x.mid)) << "middle";
        // The pin itself: at the node on the full-length reading, at the end
        // of the flexible part where the zones carry the load.
        const double tiny = 1e-9 * w * L * L;
        if (e.pinI) {
          EXPECT_NEAR(onFlexible ? PointMy(s, 0) : s.F(1, 5), 0, tiny) << "moment through the pin at I";
        }
        if (e.pinJ) {
          EXPECT_NEAR(onFlexible ? PointMy(s, 1) : s.F(1, 11), 0, tiny) << "moment through the pin at J";
        }
        if (onFlexible) {
          EXPECT_TRUE(Close(PointMy(s, 0), x.hogI)) << "My at the end of the arm at I";
          EXPECT_TRUE(Close(PointMy(s, 1), x.hogJ)) << "My at the end of the arm at J";
        }
        EXPECT_TRUE(InEquilibrium(s));
      }
    }
  }
}

TEST(EngineEndReleaseTerms, TheClosedFormsOfAPinAtI) {
  // The hand values of the propped beam itself, so that the table's closed
  // forms are tied to numbers: My 0 and wL²/8 = 125, reactions 3wL/8 = 37.5
  // and 5wL/8 = 62.5, the largest sagging moment 9wL²/128 at 3L/8 and
  // wL²/16 = 62.5 at the middle.
  const Expected x = Closed(EndKind::PinI, 0, 0);
  EXPECT_DOUBLE_EQ(x.MyI, 0);
  EXPECT_DOUBLE_EQ(x.MyJ, 125);
  EXPECT_DOUBLE_EQ(x.QzI, 37.5);
  EXPECT_DOUBLE_EQ(x.QzJ, 62.5);
  EXPECT_DOUBLE_EQ(x.mid, 62.5);
  for (bool cmq : {false, true}) {
    SCOPED_TRACE(cmq ? "F-CMQ" : "F-MEMBER");
    const Solved s = SolveDeck(Deck("0,1,0,0,0,0", true, cmq));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_NEAR(s.F(1, 5), 0, 1e-9);
    EXPECT_TRUE(Near4(s.F(1, 11), 125));
    EXPECT_TRUE(Near4(s.R(1, 3), 37.5));
    EXPECT_TRUE(Near4(s.R(2, 3), 62.5));
  }
}

TEST(EngineEndReleaseTerms, OnDistributedSpringsTheTermsMeetTheReleasesToo) {
  // The same beam on springs too slight to matter (k = 1e-6 per length):
  // the member load and the F-CMQ row both give the beam's closed form, a
  // pin passes no moment, and the middle moment follows the released terms.
  const std::string springs = "MEM2-SPRING\n    1,1,0,0,0.000001,0\n";
  for (const EndRow& e : kEnds) {
    for (bool zones : {false, true}) {
      for (bool cmq : {false, true}) {
        SCOPED_TRACE(std::string(e.name) + (zones ? ", zones" : "") + (cmq ? ", F-CMQ" : ", F-MEMBER"));
        const Solved s = SolveDeck(Deck(e.codes, zones, cmq, springs), "1,0,0,2,9.80665,5");
        ASSERT_TRUE(s.solved) << s.FirstMessage();
        const Expected x = zones && !cmq ? Closed(e.kind, arm, arm) : Closed(e.kind, 0, 0);
        EXPECT_TRUE(Close(s.F(1, 5), x.MyI)) << "My at I";
        EXPECT_TRUE(Close(s.F(1, 11), x.MyJ)) << "My at J";
        EXPECT_TRUE(Close(s.F(1, 3), x.QzI)) << "Qz at I";
        EXPECT_TRUE(Close(s.Mid(1, 2), x.mid)) << "middle";
        const bool onFlexible = zones && !cmq;
        const double tiny = 1e-6 * w * L * L;
        if (e.pinI) {
          EXPECT_NEAR(onFlexible ? PointMy(s, 0) : s.F(1, 5), 0, tiny) << "moment through the pin at I";
        }
        if (e.pinJ) {
          EXPECT_NEAR(onFlexible ? PointMy(s, 1) : s.F(1, 11), 0, tiny) << "moment through the pin at J";
        }
        // The last record ends at J with the end forces.
        EXPECT_TRUE(Near4(s.Case().records.back().values[10], s.F(1, 11)));
        EXPECT_TRUE(InEquilibrium(s));
      }
    }
  }
}

// The row of member 1 at end I under `heading` in the print file of `s`.
std::vector<double> PrintedEndTerms(const Solved& s, const std::string& heading) {
  DeckFolder folder("terms");
  const std::string path = folder.File("terms.PRN");
  PrintRun run;
  run.model = &s.model;
  run.results = &s.results;
  std::string error;
  EXPECT_TRUE(PrintFileWrite(path, run, error)) << error;
  const auto bytes = text::ReadFileBytes(path);
  const std::string t = bytes ? text::Cp932ToUtf8(std::string(bytes->begin(), bytes->end())) : std::string();
  std::istringstream in(t);
  std::string line;
  bool under = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(heading, 0) == 0) under = true;
    if (under && line.rfind("     1   I", 0) == 0) {
      std::istringstream row(line.substr(10));
      std::vector<double> v;
      for (double x; row >> x;) v.push_back(x);
      return v;
    }
  }
  ADD_FAILURE() << "no row of member 1 under " << heading;
  return {};
}

TEST(EngineEndReleaseTerms, OnDistributedSpringsTheFlagIsNamedAndTheListShowsTheTermsUsed) {
  // A clamped beam with zones 0.6 / 0.4 and w = 20 on springs: its loads
  // meet the springs where they act under either flag. The print file says
  // so under flag 0, and its CMQ list gives the terms the analysis used
  // (with the nodes held, the end forces themselves), not the full-length
  // beam's −wL²/12 = −166.667.
  const std::string deck =
      "NODE\n" + NodeRow(1, 0) + NodeRow(2, L) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" +
      kBeamProps + "RIGID-ZONE\n     1,0.6,0.4,0.6,0.4\nMEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    1,0,0,,,0,0,,,,,,,,,,,,,\n" +
      "MEM2-SPRING\n    1,1,0,0,50,0\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0, 0,9,1,,20,1,,,,,,,\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const std::string note = "部材 1 は分布バネがあるため、荷重を作用する位置のまま扱います（ＣＭＱに剛域を考慮 0 はこの部材に適用しません）。";
  double used[2] = {};
  for (int flag : {0, 1}) {
    SCOPED_TRACE("flag " + std::to_string(flag));
    const Solved s = SolveDeck(deck, std::to_string(flag) + ",0,0,2,9.80665,5");
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    const bool noted = std::find(s.model.notes.begin(), s.model.notes.end(), note) != s.model.notes.end();
    EXPECT_EQ(noted, flag == 0);
    const std::vector<double> row = PrintedEndTerms(s, "** 部材荷重によるＣＭＱ（直接入力）");
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NEAR(row[2], s.F(1, 3), 5e-4 * std::fabs(s.F(1, 3)));
    EXPECT_NEAR(row[4], s.F(1, 5), 5e-4 * std::fabs(s.F(1, 5)));
    EXPECT_GT(std::fabs(s.F(1, 5) + 20 * L * L / 12), 1);
    used[flag] = s.F(1, 5);
  }
  EXPECT_DOUBLE_EQ(used[0], used[1]);
}

TEST(EngineEndReleaseTerms, ATemperatureDifferenceOnAMemberWithZonesIsNamedUnderFlagZero) {
  // A clamped beam heated 20 degrees more on one face: its rigid arms take no
  // strain under either flag, so the end forces are the same; under flag 0,
  // whose reading puts the other loads on the full length, the print file
  // names such a member. A uniform rise bends nothing and a beam without
  // zones has nothing to say.
  const auto deck = [](const char* zone, const char* temperature) {
    return "NODE\n" + NodeRow(1, 0) + NodeRow(2, L) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" +
           kBeamProps + "RIGID-ZONE\n     1,0.6,0.4,0.6,0.4\nMEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    " + zone +
           ",0,0,,,0,0,,,,,,,,,,,,,\n"
           "LOAD-DEFINITION\n 1,0,0,0,\"T\",0\nF-MEMBER\n    1,0,12,3,1,,0," +
           temperature +
           ",,\n"
           "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  };
  const std::string note =
      "部材 1 の温度荷重の温度差は剛域を除いた部分に作用させます（ＣＭＱに剛域を考慮 0 はこの荷重に適用しません）。";
  const struct {
    const char* name;
    const char* zone;
    const char* temperature;  // P1..P6 of type 12
    bool noted;                // under flag 0
  } cases[] = {
      {"difference, zones", "1", "10,20,0.5,0,0,0", true},
      {"difference, no zones", "0", "10,20,0.5,0,0,0", false},
      {"uniform rise, zones", "1", "10,0,0,0,0,0", false},
  };
  for (const auto& c : cases) {
    double moment[2] = {};
    for (int flag : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", flag " + std::to_string(flag));
      const Solved s = SolveDeck(deck(c.zone, c.temperature), std::to_string(flag) + ",0,0,2,9.80665,5");
      ASSERT_TRUE(s.solved) << s.FirstMessage();
      const bool noted = std::find(s.model.notes.begin(), s.model.notes.end(), note) != s.model.notes.end();
      EXPECT_EQ(noted, c.noted && flag == 0);
      moment[flag] = s.F(1, 5);
    }
    EXPECT_DOUBLE_EQ(moment[0], moment[1]) << c.name;
  }
}

}  // namespace
}  // namespace zelk::engine::test
