// A section that ignores its axial deformation (軸変形無視) makes its members
// keep their length; no force may be of the stiffness factor's making. The
// class, every way a member's length could be asked to change against the
// factor or the factor could tie what nothing else ties:
//   - a temperature: node temperatures of a definition with its switch on,
//     and a member load of type 12 (its uniform rise);
//   - one constraint group holding both ends (a rigid floor; a
//     same-displacement group along the member), with the member in line or
//     a node typed a little off it (0.11 mm over 6 m, 1E-5 of a span);
//   - neither: flagged beams of a frame under lateral and gravity loads,
//     whose forces the factor only brings to their limit.
// The oracle: every model analysed with the factor 10^4 and again with 10^6
// (the built model's flagged members given the larger factor) gives the same
// forces and reactions, and is the same whichever factor; a heated member
// carries no force from its temperature; a member whose ends a group ties
// carries what it carries unflagged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

std::string Text(double v) { return FieldText(v); }

std::string NodeRow(int n, double x, double y, double z, double temperature = 0) {
  return "    " + std::to_string(n) + "," + Text(x) + "," + Text(y) + "," + Text(z) + "," +
         (temperature != 0 ? Text(temperature) : std::string()) + ",    0,0,0,,0,\n";
}

std::string MemberRow(int n, int i, int j, const std::string& section) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + ",0,0,0,0,0,0," +
         section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
}

// Steel H sections (kN, m): B1 the H-500×200 beam, flagged or not, C1 an
// H-300×300 column.
std::string Sections(bool flagged) {
  return "MATERIAL\n 1,2.05E+08,7.9E+07,1.2E-05,0.3,0,\"steel\"\n"
         "SECTION\nB1, 1,1,5,0.5,0.2,0.01,0.016,,,,,,,,," +
         std::string(flagged ? "1" : "0") +
         ",0,,,,,\"H-500x200\"\nC1, 1,1,6,0.3,0.3,0.01,0.015,,,,,,,,,0,0,,,,,\"H-300x300\"\n";
}

struct Analysed {
  bool solved = false;
  std::string message;
  AnalysisModel model;
  StaticResults results;
};

// Reads and builds a deck, gives its flagged members `factor` in place of
// the one the build gave them, and analyses it.
Analysed Analyse(const std::string& body, double factor) {
  DeckFolder folder("axial");
  const std::string path = folder.File("deck.dat");
  DeckWrite(path, body);
  Analysed r;
  std::vector<std::string> messages;
  if (!EngineDataFileRead(path, messages) || !AnalysisModelBuild(r.model, messages)) {
    r.message = messages.empty() ? "" : messages[0];
    return r;
  }
  for (FrameMember& f : r.model.members)
    if (f.axialFactor != 1) {
      f.EA *= factor / f.axialFactor;
      f.axialFactor = factor;
    }
  r.solved = StaticAnalysisRun(r.model, r.results, messages);
  if (!r.solved) r.message = messages.empty() ? "" : messages[0];
  return r;
}

// The largest end force or reaction of a case.
double Largest(const CaseResult& c) {
  double top = 0;
  for (const auto& f : c.memberEnd)
    for (double v : f) top = std::max(top, std::fabs(v));
  for (const auto& r : c.reaction)
    for (double v : r) top = std::max(top, std::fabs(v));
  return top;
}

// Every end force and reaction of two runs agree to `share` of each case's
// largest.
void SameForces(const Analysed& a, const Analysed& b, double share) {
  ASSERT_EQ(a.results.cases.size(), b.results.cases.size());
  for (std::size_t k = 0; k < a.results.cases.size(); ++k) {
    const CaseResult &x = a.results.cases[k], &y = b.results.cases[k];
    SCOPED_TRACE("case " + std::to_string(k + 1));
    ASSERT_EQ(x.status, y.status);
    const double tolerance = share * std::max(Largest(x), 1.0);
    for (std::size_t m = 0; m < x.memberEnd.size(); ++m)
      for (std::size_t t = 0; t < 12; ++t)
        EXPECT_NEAR(x.memberEnd[m][t], y.memberEnd[m][t], tolerance) << "member " << m + 1 << " term " << t + 1;
    for (std::size_t n = 0; n < x.reaction.size(); ++n)
      for (std::size_t t = 0; t < 6; ++t) EXPECT_NEAR(x.reaction[n][t], y.reaction[n][t], tolerance) << "node " << n + 1;
  }
}

// A fixed-fixed beam of 6 m, both nodes at `temperature` with the switch on,
// or a member load of type 12 raising it by `rise`.
std::string HeatedBeam(bool flagged, double temperature, double rise) {
  std::string body = "NODE\n" + NodeRow(1, 0, 0, 0, temperature) + NodeRow(2, 6, 0, 0, temperature) +
                     "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" + Sections(flagged) + "MEMBER\n" +
                     MemberRow(1, 1, 2, "B1") + "LOAD-DEFINITION\n 1,0," + (temperature != 0 ? "1" : "0") +
                     ",0,\"T\",0\n";
  if (rise != 0) body += "F-MEMBER\n    1,0,12,1,1.0,,1.0," + Text(rise) + ",0,0,0,0,0,,\n";
  return body + "CALCULATION-CASE\n 1,\"T\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
}

TEST(AxialIgnoreWalk, AHeatedMemberThatKeepsItsLengthCarriesNothingOfItsTemperature) {
  const double EA = 2.05e8 * (2 * 0.2 * 0.016 + (0.5 - 2 * 0.016) * 0.01), alpha = 1.2e-5;
  for (const bool byLoad : {false, true}) {
    SCOPED_TRACE(byLoad ? "type 12" : "node temperatures");
    const std::string flagged = byLoad ? HeatedBeam(true, 0, 10) : HeatedBeam(true, 10, 0);
    const std::string plain = byLoad ? HeatedBeam(false, 0, 10) : HeatedBeam(false, 10, 0);
    const Analysed a = Analyse(flagged, 1e4), b = Analyse(flagged, 1e6), unflagged = Analyse(plain, 1e4);
    ASSERT_TRUE(a.solved) << a.message;
    ASSERT_TRUE(b.solved) << b.message;
    ASSERT_TRUE(unflagged.solved) << unflagged.message;
    // Unflagged: the clamps hold back α·ΔT of its length.
    EXPECT_TRUE(Near4(unflagged.results.cases[0].memberEnd[0][0], EA * alpha * 10));
    EXPECT_EQ(a.results.cases[0].memberEnd[0][0], 0.0);
    SameForces(a, b, 1e-9);
    bool told = false;
    for (const std::string& n : a.model.notes) told = told || n.find("部材 1 は軸変形を無視するため") != std::string::npos;
    EXPECT_TRUE(told);
  }
}

// Two columns of 4 m on fixed bases at (0, 0) and (6, `off`), tops 3 and 4
// tied by a rigid floor (`floor`) or a same-displacement group in X and Y,
// a flagged beam 3-4 between them (node 4's top `dz` off the level), a
// third column at (0, 5) in the floor; loads across, along and down.
std::string TiedBeam(bool flagged, bool floor, double dz) {
  std::string body = "NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 6, 0, 0) + NodeRow(5, 0, 5, 0) + NodeRow(3, 0, 0, 4) +
                     NodeRow(4, 6, 0, 4 + dz) + NodeRow(6, 0, 5, 4) +
                     "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n    5,1,1,1,1,1,1,,,,,,\n";
  body += floor ? "SAME-MOVE\n    -3,0,0,0,0,0,0,4,6,,,,,,,,,,\n" : "SAME-MOVE\n    3,1,1,0,0,0,0,4,6,,,,,,,,,,\n";
  body += Sections(flagged) + "MEMBER\n" + MemberRow(1, 1, 3, "C1") + MemberRow(2, 2, 4, "C1") + MemberRow(3, 5, 6, "C1") +
          MemberRow(4, 3, 4, "B1") + MemberRow(5, 3, 6, "B1");
  body += "LOAD-DEFINITION\n 1,0,0,0,\"D\",0\nF-NODE\n    3,0,0,-100,0,0,0\n    4,0,0,-150,0,0,0\n    6,0,0,-80,0,0,0\n"
          "LOAD-DEFINITION\n 2,0,0,0,\"X\",0\nF-NODE\n    4,60,0,0,0,0,0\n"
          "LOAD-DEFINITION\n 3,0,0,0,\"Y\",0\nF-NODE\n    4,0,40,0,0,0,0\n    6,0,20,0,0,0,0\n";
  return body + "CALCULATION-CASE\n 1,\"D\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
                " 2,\"X\",0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
                " 3,\"Y\",0, 3,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
}

TEST(AxialIgnoreWalk, AMemberWhoseEndsAGroupTiesCarriesWhatItCarriesUnflagged) {
  for (const bool floor : {true, false})
    for (const double dz : {0.0, 0.11e-3, 6e-5, 1e-3}) {
      SCOPED_TRACE(std::string(floor ? "rigid floor" : "same displacement") + ", node 4 off by " + Text(dz));
      const Analysed a = Analyse(TiedBeam(true, floor, dz), 1e4), b = Analyse(TiedBeam(true, floor, dz), 1e6);
      const Analysed plain = Analyse(TiedBeam(false, floor, dz), 1e4);
      ASSERT_TRUE(a.solved) << a.message;
      ASSERT_TRUE(b.solved) << b.message;
      ASSERT_TRUE(plain.solved) << plain.message;
      SameForces(a, b, 1e-9);
      SameForces(a, plain, 1e-9);
    }
}

// A frame of two bays and two storeys without any group, its beams
// flagged: the factor brings their axial forces to the limit it stands
// for, and 10^4 is near enough that 10^6 prints the same.
TEST(AxialIgnoreWalk, FlaggedBeamsOfAFrameWithoutGroupsPrintTheSameWithEitherFactor) {
  std::string body = "NODE\n";
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < 3; ++i) body += NodeRow(1 + i + 3 * l, 6.0 * i, 0, 3.5 * l);
  body += "BOUNDARY\n";
  for (int n = 1; n <= 3; ++n) body += "    " + std::to_string(n) + ",1,1,1,1,1,1,,,,,,\n";
  for (int n = 4; n <= 9; ++n) body += "    " + std::to_string(n) + ",0,1,0,1,0,1,,,,,,\n";
  body += Sections(true) + "MEMBER\n";
  int m = 0;
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 3; ++i) body += MemberRow(++m, 1 + i + 3 * l, 4 + i + 3 * l, "C1");
  for (int l = 1; l < 3; ++l)
    for (int i = 0; i < 2; ++i) body += MemberRow(++m, 1 + i + 3 * l, 2 + i + 3 * l, "B1");
  body += "LOAD-DEFINITION\n 1,0,0,0,\"D\",0\nF-MEMBER\n";
  for (int b = 7; b <= 10; ++b) body += "    " + std::to_string(b) + ",0,0,9,1.0,,1.0,20,0,0,0,0,0,,\n";
  body += "LOAD-DEFINITION\n 2,0,0,0,\"X\",0\nF-NODE\n    4,50,0,0,0,0,0\n    7,100,0,0,0,0,0\n";
  body += "CALCULATION-CASE\n 1,\"D\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
          " 2,\"X\",0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const Analysed a = Analyse(body, 1e4), b = Analyse(body, 1e6);
  ASSERT_TRUE(a.solved) << a.message;
  ASSERT_TRUE(b.solved) << b.message;
  SameForces(a, b, 1e-5);
}

// Beside them, what the factor alone would hold: a forced displacement along
// a flagged beam between two supports, and a run of three flagged beams
// between clamps whose inner node is typed a little off their line, loaded
// across. Their axial forces are the factor's (EA·10⁴/L times the forced
// stretch; the factor times the kink times the sag): the case is refused
// naming a member of the run, with either factor. Unflagged, or in line,
// each is computed alike with either.
TEST(AxialIgnoreWalk, ForcesOfTheFactorsMakingRefuseTheirCaseNamingTheMember) {
  const auto forced = [](bool flagged) {
    return "NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 6, 0, 0) +
           "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,0.01,,,,,\n" + Sections(flagged) + "MEMBER\n" +
           MemberRow(1, 1, 2, "B1") + "LOAD-DEFINITION\n 1,1,0,0,\"F\",0\n" +
           "CALCULATION-CASE\n 1,\"F\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  };
  const auto run = [](bool flagged, double dz) {
    std::string body = "NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 2, 0, dz) + NodeRow(3, 4, 0, 0) +
                       NodeRow(4, 6, 0, 0) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    4,1,1,1,1,1,1,,,,,,\n" +
                       Sections(flagged) + "MEMBER\n" + MemberRow(1, 1, 2, "B1") + MemberRow(2, 2, 3, "B1") +
                       MemberRow(3, 3, 4, "B1") + "LOAD-DEFINITION\n 1,0,0,0,\"W\",0\nF-MEMBER\n";
    for (int m = 1; m <= 3; ++m) body += "    " + std::to_string(m) + ",0,0,9,1.0,,1.0,10,0,0,0,0,0,,\n";
    return body + "CALCULATION-CASE\n 1,\"W\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  };
  struct Model {
    const char* what;
    std::string flagged, plain;
    bool refused;
  };
  const Model models[] = {
      {"a forced stretch", forced(true), forced(false), true},
      {"a run in line", run(true, 0), run(false, 0), false},
      {"a run kinked by 1E-5 of a member", run(true, 2e-5), run(false, 2e-5), true},
      {"a run kinked by 1E-3 of a member", run(true, 2e-3), run(false, 2e-3), true},
  };
  for (const Model& model : models) {
    SCOPED_TRACE(model.what);
    const Analysed a = Analyse(model.flagged, 1e4), b = Analyse(model.flagged, 1e6), plain = Analyse(model.plain, 1e4);
    ASSERT_TRUE(a.solved) << a.message;
    ASSERT_TRUE(b.solved) << b.message;
    ASSERT_TRUE(plain.solved) << plain.message;
    EXPECT_EQ(plain.results.cases[0].status, CaseConverged);
    SameForces(a, b, 1e-5);
    if (!model.refused) {
      EXPECT_EQ(a.results.cases[0].status, CaseConverged);
      continue;
    }
    ASSERT_EQ(a.results.cases[0].status, CaseNotComputed);
    ASSERT_FALSE(a.results.cases[0].notes.empty());
    const std::string& note = a.results.cases[0].notes[0];
    EXPECT_EQ(note.rfind("部材 ", 0), 0u) << note;
    EXPECT_NE(note.find("の軸変形を無視する剛性の倍率で力が決まるため、この解析ケースは計算しませんでした"),
              std::string::npos)
        << note;
  }
}

}  // namespace
}  // namespace zelk::engine::test
