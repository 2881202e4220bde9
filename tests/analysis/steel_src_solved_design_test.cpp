// Steel and SRC members of small frames solved by the analysis program and
// designed by the run the user starts (the data files of
// tests/fixtures/design, the steel-section catalogue the program ships), each
// ratio against a hand check written here from the loads and the standard's
// formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "design/SectionDesignRun.h"
#include "design/DesignRunWindow.h"
#include "design/ListingFileLines.h"
#include "design/members/SteelMember.h"
#include "model/ElementTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/SolvedModel.h"
#include "support/TestFolder.h"

namespace zelk::analysis {
namespace {

namespace fs = std::filesystem;

constexpr double Pi = 3.14159265358979;

class SteelSrcSolvedDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = platform::ProgramFolder;
    const std::string shipped = std::string(ZELK_FIXTURES_DIR) + "/../../data";
    fs::copy_file(shipped + "/ZLK_SECTION.DBL", folder_.File("ZLK_SECTION.DBL"));
  }
  void TearDown() override {
    platform::SetProgramFolder(savedProgramFolder_);
    model::DataFilePath.clear();
  }
  // The fixture `name` solved and designed: the messages the run showed.
  std::vector<std::string> SolvedAndDesigned(const std::string& name) {
    const auto bytes = text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/design/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return SolvedAndDesigned(name, bytes.value_or(""));
  }
  // The model `bytes` saved as `name`, solved and designed.
  std::vector<std::string> SolvedAndDesigned(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(testsupport::ModelSolvedAndPickedUp(folder_, name, bytes, ZELK3D_SOLVE_PATH));
    std::vector<std::string> shown;
    const auto kept = platform::SetMsgBoxHook([&shown](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return platform::vbOK;
    });
    design::SectionDesignRun();
    platform::SetMsgBoxHook(kept);
    return shown;
  }
  std::vector<std::string> Listing(const std::string& name) {
    return design::ListingFileLines(folder_.File("data/" + name.substr(0, name.rfind('.')) + ".LST"));
  }
  // The fixture `name` with each text replaced by its new one (each must be
  // there).
  static std::string Edited(const std::string& name, const std::vector<std::pair<std::string, std::string>>& edits) {
    const auto bytes = text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/design/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    std::string model = bytes.value_or("");
    for (const auto& [was, is] : edits) {
      const std::size_t at = model.find(was);
      EXPECT_NE(at, std::string::npos) << was;
      if (at != std::string::npos) model.replace(at, was.size(), is);
    }
    return model;
  }
  // The words of the listing line that begins with `start`, and of the one
  // `after` lines below it.
  static std::vector<std::string> Words(const std::vector<std::string>& lines, const std::string& start,
                                        std::size_t after = 0) {
    for (std::size_t at = 0; at + after < lines.size(); ++at) {
      if (lines[at].rfind(start, 0) != 0) continue;
      std::istringstream in(lines[at + after]);
      std::vector<std::string> words;
      for (std::string w; in >> w;) words.push_back(w);
      return words;
    }
    return {};
  }
  // Whether a listing line holds `text`.
  static bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // src_cantilever.dat with the tip loads (kN) long-term and short-term and
  // the moment My (kN m) at the tip in both.
  static std::string TipLoaded(double longTerm, double shortTerm, const std::string& My = "0") {
    const auto bytes = text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/design/src_cantilever.dat");
    EXPECT_TRUE(bytes.has_value());
    std::string model = bytes.value_or("");
    const auto number = [](double v) {
      std::ostringstream out;
      out << v;
      return out.str();
    };
    for (const auto& [was, is] :
         {std::pair<std::string, std::string>{"2,0,0,-216,0,0,0", "2,0,0,-" + number(longTerm) + ",0," + My + ",0"},
          {"2,0,0,-400,0,0,0", "2,0,0,-" + number(shortTerm) + ",0," + My + ",0"}}) {
      const std::size_t at = model.find(was);
      EXPECT_NE(at, std::string::npos) << was;
      if (at != std::string::npos) model.replace(at, was.size(), is);
    }
    return model;
  }
  // SF(s), SF(r) and RS of the tip's line of `label` (L, X+).
  static std::vector<double> TipLine(const std::vector<std::string>& lines, const std::string& label) {
    std::vector<double> out;
    for (std::size_t at = 0; at < lines.size(); ++at) {
      if (lines[at].rfind("   1      2 始 L", 0) != 0) continue;
      const std::string line = label == "L" ? lines[at] : (at + 1 < lines.size() ? lines[at + 1] : "");
      std::istringstream in(line);
      std::vector<std::string> t;
      for (std::string w; in >> w;) t.push_back(w);
      for (std::size_t i = 0; i + 6 < t.size(); ++i)
        if (t[i] == label) out = {std::atof(t[i + 4].c_str()), std::atof(t[i + 6].c_str()), std::atof(t.back().c_str())};
      break;
    }
    return out;
  }
  testsupport::TestFolder folder_{"steel-src-solved"};
  std::string savedProgramFolder_;
};

// The girder of 6 m (H-400 x 200 x 8 x 13 of the catalogue), fixed at both
// ends, unbraced, its bolt holes and web loss deducted: 20.3 kN/m
// long-term, 2.14 times that short-term, the end moments wL²/12 of like
// sign at both ends (C 1). Its modulus is the deducted section's (932.4
// cm3), its lateral-buckling radius the gross compression flange's (5.29
// cm): RM about 0.65 long-term and 0.93 short-term, where the holes used to
// make the radius 6.13 cm and the ratios 0.57 and 0.81.
TEST_F(SteelSrcSolvedDesignTest, TheGirderWithItsHolesDeducted) {
  ASSERT_EQ(SolvedAndDesigned("steel_girder_holes.dat"), std::vector<std::string>{});
  const double H = 400, B = 200, t1 = 8, t2 = 13, hw = H - 2 * t2, d = 22, e = H / 2 - t2 / 2, r = 0.15;
  // The catalogue's Ix less four holes and 15 % of the web.
  const double Ix = 23456.62e4 - 4 * (d * t2 * t2 * t2 / 12 + e * e * t2 * d) - r * t1 * hw * hw * hw / 12;
  const double ZX = Ix / (H / 2);
  EXPECT_NEAR(ZX / 1000, 932.4, 0.05);
  const double i = std::sqrt((t2 * B * B * B / 12 + hw / 6 * t1 * t1 * t1 / 12) / (B * t2 + hw * t1 / 6));
  EXPECT_NEAR(i / 10, 5.29, 0.005);
  const double Lambda2 = Pi * Pi * 205000 / (0.6 * 235);
  const double lb = 6000, fb1 = 89000 / (lb * H / (B * t2));
  const double fbL = std::max(fb1, (1 - 0.4 * (lb / i) * (lb / i) / Lambda2) * 156.66);
  const double fbS = std::max(1.5 * fb1, (1 - 0.4 * (lb / i) * (lb / i) / Lambda2) * 235);
  const double M = 20.3 * 6 * 6 / 12;  // kN m at the ends
  const model::MemberCheckRatios& ratios = model::FrameMemberTable.at(1).CheckRatios;
  const double RML = M * 1e6 / (ZX * fbL), RMS = 2.14 * M * 1e6 / (ZX * fbS);
  EXPECT_NEAR(RML, 0.65, 0.005);
  EXPECT_NEAR(RMS, 0.93, 0.005);
  EXPECT_NEAR(ratios.Cases[model::MemberCheckRatios::Long].M.Written(), RML, 0.001);
  EXPECT_NEAR(ratios.Cases[model::MemberCheckRatios::ShortX].M.Written(), RMS, 0.001);
  // The listing's section table shows the radius.
  bool shown = false;
  for (const std::string& line : Listing("steel_girder_holes.dat"))
    if (line.rfind("G1 ", 0) == 0) shown = line.size() > 6 && line.substr(line.size() - 6) == "  5.29";
  EXPECT_TRUE(shown);
}

// A round bar 50 tie flagged as a tension member at 220 kN takes F 215 of
// its 50 mm (1.04); an angle 75 x 75 x 6 not flagged, with the columns'
// holes deducted, carries 24.4 kN on its net area 525 mm2 (0.30).
TEST_F(SteelSrcSolvedDesignTest, TiesByTheirOwnThicknessAndNetArea) {
  ASSERT_EQ(SolvedAndDesigned("steel_ties.dat"), std::vector<std::string>{});
  const model::CheckRatio bar = model::TrussTable.at(1).CheckRatios.Max.M;
  const model::CheckRatio angle = model::TrussTable.at(2).CheckRatios.Max.M;
  EXPECT_NEAR(bar.Written(), 220e3 / (0.75 * Pi * 25 * 25 * 143.33), 0.001);
  EXPECT_NEAR(bar.Written(), 1.04, 0.005);
  EXPECT_NEAR(angle.Written(), 24.4e3 / (525 * 156.66), 0.001);
  EXPECT_NEAR(angle.Written(), 0.30, 0.005);
}

// An SRC cantilever of 2.5 m whose tip, the member's I end, carries 216 kN
// long-term and 400 kN short-term, and no moment: the RC part's share of
// the short-term shear is what the split gives it, never none, and its
// stirrups fail (RS(r) above 1, NG), where the share used to be 0 and the
// ratio the least ratio's 0.56.
TEST_F(SteelSrcSolvedDesignTest, TheTipOfAnSrcCantileverSharesItsShear) {
  ASSERT_EQ(SolvedAndDesigned("src_cantilever.dat"), std::vector<std::string>{});
  // The steel web's short-term allowable 5.5 x 184 x 235 / √3 = 137.3 kN;
  // the amplified shear, L + 2 (S - L) = 584 kN, is the steel's up to it
  // and the RC part's beyond (not the combination's proportion of it,
  // 383.53 kN, which left 63 kN to no part).
  const double sQa = 5.5 * 184 * 235 / std::sqrt(3.0) / 1000;
  const double QD = (216 + 2 * (400 - 216)) - sQa;
  const std::vector<std::string> lines = Listing("src_cantilever.dat");
  const std::vector<double> got = TipLine(lines, "X+");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[1], QD, 0.01);
  // Its stirrups there, D10 of 2 legs at 200 (pw 0.178 %) beside b' 200,
  // fail: RS(r), the line's last value, is above 1.
  EXPECT_GT(got[2], 1.0);
  EXPECT_TRUE(model::FrameMemberTable.at(1).CheckRatios.Max.Q.AboveOrNotChecked(1.0));
}

// The same cantilever with 100 kN long-term and 130 kN short-term at its
// tip, without a moment there and with 0.5 kN m (about a thousandth of what
// the section carries): both read the hand split of a moment the steel
// carries whole. The steel takes the shear first, up to its web's allowable
// 5.5 x 184 x F / √3 (91.53 kN long-term, 137.31 short-term), and the RC
// part the rest: long-term SF(s) -91.53 (the web at its allowable), SF(r)
// 8.47, RS 1.00; short-term SF(s) 130, RS 1.00: the position reads its
// governing share, the steel's of the amplified 160 kN, held to its
// allowable (it read 130 / 137.31 = 0.95, the share of the combination's
// shear alone).
// Without the moment the RC part used to take the shear first (SF(r) 100
// and 160 with RS 0.61 and 0.64), with it the steel.
TEST_F(SteelSrcSolvedDesignTest, ASmallMomentAtTheTipLeavesTheShearSplit) {
  const double F[] = {235 / 1.5, 235};
  const double sQaL = 5.5 * 184 * F[0] / std::sqrt(3.0) / 1000, sQaS = 5.5 * 184 * F[1] / std::sqrt(3.0) / 1000;
  struct Split {
    const char* label;
    double SFs, SFr, RS;
  };
  // X+ SF(r) is the RC part's design shear: of the amplified 160 kN what
  // the steel cannot carry, 22.69 kN (it used to be 0, the excess checked
  // by no part).
  const Split hand[] = {{"L", -sQaL, 100 - sQaL, 1.0}, {"X+", 130, 160 - sQaS, 1.0}};
  for (const char* My : {"0", "0.5"}) {
    const std::string name = std::string("src_tip_") + (My[0] == '0' && My[1] == 0 ? "none" : "small") + ".dat";
    SCOPED_TRACE(name);
    ASSERT_EQ(SolvedAndDesigned(name, TipLoaded(100, 130, My)), std::vector<std::string>{});
    const std::vector<std::string> lines = Listing(name);
    for (const Split& h : hand) {
      SCOPED_TRACE(h.label);
      const std::vector<double> got = TipLine(lines, h.label);
      ASSERT_EQ(got.size(), 3u);
      EXPECT_NEAR(got[0], h.SFs, 0.011);
      EXPECT_NEAR(got[1], h.SFr, 0.011);
      EXPECT_NEAR(got[2], h.RS, 0.006);
    }
  }
}

// The tip of the cantilever (no moment) under loads where the amplified
// shear L + 2 (S - L) passes the steel web's short-term allowable 137.31 kN
// while the combination's does or does not: the RC part's design shear is
// all that the steel cannot carry. It used to be the combination's
// proportion of it: 0 where the steel carried the combination's shear
// whole (22.69, 36.69 and 131.69 kN checked by no part) and 16.93 kN for
// 62.69 where it did not.
TEST_F(SteelSrcSolvedDesignTest, TheAmplifiedShearBeyondTheSteelIsTheRcParts) {
  const double sQaS = 5.5 * 184 * 235 / std::sqrt(3.0) / 1000, sQaL = sQaS / 1.5;
  struct Tip {
    double L, S;
  };
  for (const Tip& t : {Tip{100, 130}, Tip{100, 137}, Tip{1, 135}, Tip{100, 150}}) {
    SCOPED_TRACE(::testing::Message() << "tip " << t.L << " / " << t.S << " kN");
    const std::string name = "src_tip_" + std::to_string(static_cast<int>(t.S)) + ".dat";
    ASSERT_EQ(SolvedAndDesigned(name, TipLoaded(t.L, t.S)), std::vector<std::string>{});
    const std::vector<std::string> lines = Listing(name);
    const double amplified = t.L + 2 * (t.S - t.L);
    const std::vector<double> x = TipLine(lines, "X+"), l = TipLine(lines, "L");
    ASSERT_EQ(x.size(), 3u);
    ASSERT_EQ(l.size(), 3u);
    // The steel's share of the combination's shear, negative where capped.
    EXPECT_NEAR(x[0], t.S > sQaS ? -sQaS : t.S, 0.011);
    EXPECT_NEAR(x[1], amplified - sQaS, 0.011);
    EXPECT_NEAR(l[1], std::max(t.L - sQaL, 0.0), 0.011);
  }
}

// A 3.5 m SRC column (H-300 x 300 x 10 x 15, SS400, in 600 x 600) fixed at
// its foot, 500 kN down long-term and 200 kN across short-term at its head.
// The head has no moment, so the steel takes every shear there first, up to
// its web's allowable 10 x 270 x 235 / √3 = 366.33 kN, and the RC part the
// rest, as in an SRC beam: of the amplified shear L + 2 (S - L) = 400 kN the
// RC part carries 33.67 kN with its D10 hoops. The head passes (its ratio
// the steel's 1.00), nothing is reported, and the member does not count in
// shear. The head used to be failed with the steel's note for the 33.67 kN
// the steel could not carry, as if the RC part carried none of it.
TEST_F(SteelSrcSolvedDesignTest, TheHeadOfAnSrcColumnGivesTheSteelsExcessToTheRcPart) {
  const std::vector<std::string> shown = SolvedAndDesigned("src_column_cantilever.dat");
  EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
  const std::vector<std::string> lines = Listing("src_column_cantilever.dat");
  int noted = 0, head = 0;
  for (const std::string& line : lines) {
    if (line.find("鉄骨のせん断力") != std::string::npos) ++noted;
    // X+ and X- at the head: SF(s) 200.00, SF(r) 33.67, RS(r) 1.00.
    if (line.find("  200.00") != std::string::npos && line.find("   33.67") != std::string::npos &&
        line.size() >= 5 && line.compare(line.size() - 5, 5, " 1.00") == 0)
      ++head;
  }
  EXPECT_EQ(noted, 0);
  EXPECT_EQ(head, 2);
  EXPECT_FALSE(model::FrameMemberTable.at(1).CheckRatios.Max.Q.AboveOrNotChecked(1.0));
}

// The 12 m beam H-600 x 200 x 11 x 17 (SS400) with end moments of 150 kN m
// and no load between its ends buckles sideways over its braced length, with
// the moment-gradient factor of that length's own end moments: braced at
// its centre, double curvature, each half runs 150 to 0 (C 1.75, fb 121.6,
// RM 0.49, where the whole member's 2.3 read 129.9 and 0.46); one end
// moment, the I half runs 150 to 75 (C 1.30); braced at 4 m, where the run
// knows no moment, C is 1; braces 20 m apart leave the member braced at its
// ends alone (lb 12 m, its own end moments, C 2.3).
TEST_F(SteelSrcSolvedDesignTest, TheBracedLengthTakesItsOwnMomentGradient) {
  struct Case {
    const char* what;
    const char* spacing;
    const char* momentAtJ;
    double lb, C;
  };
  const Case cases[] = {
      {"braced at the centre, double curvature", "6000", "150", 6000, 1.75},
      {"braced at the centre, one end moment", "6000", "0", 6000, 1.3},
      {"braced at 4 m", "4000", "150", 4000, 1.0},
      {"braces 20 m apart", "20000", "150", 12000, 2.3},
  };
  const double H = 600, B = 200, t1 = 11, t2 = 17, hw = H - 2 * t2;
  const double i = std::sqrt((t2 * B * B * B / 12 + hw / 6 * t1 * t1 * t1 / 12) / (B * t2 + hw * t1 / 6));
  const double Lambda2 = Pi * Pi * 205000 / (0.6 * 235), ft = 156.66;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string model = Edited("steel_beam_braced.dat", {{" 3 ,6000,", std::string(" 3 ,") + c.spacing + ","},
                                                               {"    2,0,0,0,0,150,0", std::string("    2,0,0,0,0,") + c.momentAtJ + ",0"}});
    ASSERT_EQ(SolvedAndDesigned("steel_beam_braced.dat", model), std::vector<std::string>{});
    const double fb1 = 89000 / (c.lb * H / (B * t2));
    const double fb2 = (1 - 0.4 * (c.lb / i) * (c.lb / i) / (c.C * Lambda2)) * ft;
    const double fb = std::min(ft, std::max(fb1, fb2));
    const std::vector<std::string> lines = Listing("steel_beam_braced.dat");
    const std::vector<std::string> at = Words(lines, "   1      1 始 L");
    ASSERT_GE(at.size(), 14u) << ::testing::PrintToString(at);
    EXPECT_NEAR(std::atof(at[9].c_str()), c.C, 0.0005);
    EXPECT_NEAR(std::atof(at[10].c_str()), fb, 0.06);
    EXPECT_TRUE(Holds(lines, "Lb=" + std::string(c.lb < 10000 ? " " : "") + std::to_string(static_cast<int>(c.lb))));
    // The section's modulus as the listing's table shows it.
    const std::vector<std::string> section = Words(lines, "G1 ");
    ASSERT_GE(section.size(), 10u);
    const double ZX = std::atof(section[9].c_str()) * 1000;
    EXPECT_NEAR(model::FrameMemberTable.at(1).CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written(),
                150e6 / (ZX * fb), 0.002);
  }
  // The figures of the first case by hand: i 50.56 mm (λb 118.7; 121.6
  // with the listing's rounded 5.06 cm), fb 121.5, RM 0.49.
  const double fb2 = (1 - 0.4 * (6000 / i) * (6000 / i) / (1.75 * Lambda2)) * ft;
  EXPECT_NEAR(fb2, 121.5, 0.05);
  EXPECT_NEAR(150e6 / (2518.6e3 * fb2), 0.49, 0.005);
}

// Braces further apart than the girder is long (8 m on the 6 m girder of
// steel_girder_holes.dat) leave it braced at its ends: it reads as unbraced,
// 0.65 and 0.93, where the spacing used to make lb 8 m and 0.90 and 1.29.
TEST_F(SteelSrcSolvedDesignTest, BracesApartBeyondTheGirderBraceItOverItsLength) {
  const std::string model = Edited("steel_girder_holes.dat", {{" 2 ,,", " 3 ,8000,"}});
  ASSERT_EQ(SolvedAndDesigned("steel_girder_holes.dat", model), std::vector<std::string>{});
  const model::MemberCheckRatios& ratios = model::FrameMemberTable.at(1).CheckRatios;
  EXPECT_NEAR(ratios.Cases[model::MemberCheckRatios::Long].M.Written(), 0.65, 0.005);
  EXPECT_NEAR(ratios.Cases[model::MemberCheckRatios::ShortX].M.Written(), 0.93, 0.005);
  const std::vector<std::string> lines = Listing("steel_girder_holes.dat");
  EXPECT_TRUE(Holds(lines, "Lb= 6000"));
  EXPECT_FALSE(Holds(lines, "Lb= 8000"));
}

// The girder's own bracing, intermediate (3) without a spacing: it is not
// checked, its lines say why, and the run window names the member, where it
// used to be checked as unbraced without a word.
TEST_F(SteelSrcSolvedDesignTest, AnOwnIntermediateBracingWithoutItsSpacingIsNotChecked) {
  const std::string model = Edited("steel_girder_holes.dat", {{"G1,,,,,,,,,,,,", "G1,,,,,,,,,,,3,"}});
  design::DesignRunWindow window;
  // Every line the run window showed, kept as the run clears it.
  std::vector<std::string> said;
  std::size_t kept = 0;
  design::DesignProgressPicture = [&] {
    const auto& items = window.Progress().Surface().Items();
    if (items.size() < kept) kept = 0;
    for (std::size_t k = kept; k < items.size(); ++k) said.push_back(items[k].text);
    kept = items.size();
    return &window.Progress();
  };
  EXPECT_TRUE(testsupport::ModelSolvedAndPickedUp(folder_, "steel_girder_holes.dat", model, ZELK3D_SOLVE_PATH));
  const std::vector<std::string> shown = window.Run();
  EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);  // the count of what was not checked
  const std::vector<std::string> lines = Listing("steel_girder_holes.dat");
  EXPECT_TRUE(Holds(lines, design::BracingSpacingMissingNote));
  EXPECT_TRUE(model::FrameMemberTable.at(1).CheckRatios.Max.M.NotChecked());
  design::DesignProgressPicture();
  EXPECT_NE(std::find(said.begin(), said.end(), "部材 1 の横補剛種別 3 に横補剛間隔がありません。この部材は検定しません。"),
            said.end())
      << ::testing::PrintToString(said);
}

// A round bar of 120 mm (SS400) is past the strength table of its grade,
// which stops at 100 mm: its tie is not checked and says so, naming the
// diameter, where it used to take F 1.0 and read 25.94; the angle beside it
// still reads 0.30.
TEST_F(SteelSrcSolvedDesignTest, ABarThickerThanTheStrengthTableIsNotChecked) {
  const std::string model = Edited("steel_ties.dat", {{"R50, 1,5,2,0.05,", "R50, 1,5,2,0.12,"},
                                                      {"R50,4,,,,,,,,,,,,,,,,,,1,1,2,50,", "R50,4,,,,,,,,,,,,,,,,,,1,1,2,120,"}});
  const std::vector<std::string> shown = SolvedAndDesigned("steel_ties.dat", model);
  EXPECT_EQ(shown.size(), 1u);  // the count of what was not checked
  const std::vector<std::string> lines = Listing("steel_ties.dat");
  EXPECT_TRUE(Holds(lines, "径 120.0 mm が 100 mm を超えるため検定していません"));
  EXPECT_TRUE(Holds(lines, "断面 R50 は径 120.0 mm が 100 mm を超えるため検定していません。"));
  EXPECT_TRUE(model::TrussTable.at(1).CheckRatios.Max.M.NotChecked());
  EXPECT_NEAR(model::TrussTable.at(2).CheckRatios.Max.M.Written(), 0.30, 0.005);
}

// An H-700 x 300 in a 600 x 600 SRC column, and a box 300 x 700 in a
// 600 x 600 casing (an encased tube), reach past their concrete: each is
// not designed, naming the steel's size against the outline, and no b' or
// allowable below 0 reaches the listing (b'Y -100.0, rQa0 -15.59 and
// pw(α) -0.500 used to, and a tube Y ratio of 99.99 without a word).
TEST_F(SteelSrcSolvedDesignTest, ASteelReachingPastItsConcreteIsNotDesigned) {
  struct Case {
    const char* what;
    const char *was, *is;
    const char* said;
  };
  const Case cases[] = {
      {"H in an SRC column", "", "", "鉄骨のせい 700.0 mm がＲＣ丈 600.0 mm を超えるため算定していません"},
      {"box in an SRC column, taken as an encased tube", "1,1,5,700,300,13,24,", "1,1,4,300,700,12,12,",
       "鉄骨のせい 700.0 mm がＲＣ丈 600.0 mm を超えるため検定していません"},
      {"box in an encased tube", "SC1,6,1,21,600,600,60,4,22,4,4,4,10,100,2,2,,,,1,1,5,700,300,13,24,",
       "SC1,61,1,21,600,600,60,4,22,4,4,4,10,100,2,2,,,,1,1,4,300,700,12,12,",
       "鉄骨のせい 700.0 mm がＲＣ丈 600.0 mm を超えるため検定していません"},
      {"box across X in a filled casing", "SC1,6,1,21,600,600,60,4,22,4,4,4,10,100,2,2,,,,1,1,5,700,300,13,24,",
       "SC1,62,1,21,600,600,60,4,22,4,4,4,10,100,2,2,,,,1,1,4,650,500,12,12,",
       "鉄骨の幅 650.0 mm がＲＣ幅 600.0 mm を超えるため検定していません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string model = *c.was ? Edited("src_column_steel_outside.dat", {{c.was, c.is}})
                                     : Edited("src_column_steel_outside.dat", {});
    const std::vector<std::string> shown = SolvedAndDesigned("src_column_steel_outside.dat", model);
    EXPECT_EQ(shown.size(), 1u);
    const std::vector<std::string> lines = Listing("src_column_steel_outside.dat");
    EXPECT_TRUE(Holds(lines, c.said));
    EXPECT_TRUE(Holds(lines, "断面 SC1 は"));
    EXPECT_FALSE(Holds(lines, "-100.0"));
    EXPECT_FALSE(Holds(lines, "-0.500"));
    EXPECT_TRUE(model::FrameMemberTable.at(1).CheckRatios.Max.M.NotChecked());
  }
}

}  // namespace
}  // namespace zelk::analysis
