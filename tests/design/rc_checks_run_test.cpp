// The RC checks of whole design runs of the small frame, as the standard
// writes them: the shear span of the member's largest moment and shear, a
// residue of the analysis read as the 0 it stands for, a ring of bars
// checked with the count typed, the blank factors refused, the files of an
// earlier run removed, and what the run window tells of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/DesignDataNumbers.h"
#include "design/DesignSectionsPrepare.h"
#include "design/DesignRunWindow.h"
#include "design/ListingFileLines.h"
#include "design/SectionDesignRun.h"
#include "design/members/RcColumn.h"
#include "model/DesignBlankRules.h"
#include "model/DesignTables.h"
#include "model/DesignValueRules.h"
#include "model/ElementTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/DesignRunModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

using Forces = std::map<int32_t, testsupport::DesignRunEndForces>;
using model::MemberCheckRatios;

constexpr std::size_t BeamG1 = 11, ColumnC1 = 5;

class RcChecksRunTest : public ::testing::Test {
 protected:
  void TearDown() override { testsupport::DesignRunModelRelease(); }
  void Build(const Forces& forces, const std::map<int32_t, double>& displacementsZ = {}) {
    testsupport::DesignRunModelRelease();
    testsupport::DesignRunModelBuild(folder_.File("model.dat"), forces, displacementsZ);
  }
  std::vector<std::string> Run() { return window_.Run(); }
  std::vector<std::string> Shown() { return window_.Shown(); }
  static bool Holds(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  static const MemberCheckRatios& Ratios(std::size_t row) { return model::FrameMemberTable[row].CheckRatios; }
  std::vector<std::string> Lines(const std::string& name) { return ListingFileLines(folder_.File(name)); }

  testsupport::TestFolder folder_{"rc_checks_run"};
  DesignRunWindow window_;
  testing::ScriptedHooks hooks_;
};

// A simply supported beam 300 x 600 under 40 kN/m over 6 m, 2-D10 @200: its
// ends carry Q 120 kN and no moment, its centre M 180 kN m. The shear span is
// the member's, alpha = 4 / (180 / (120 x 0.54) + 1) = 1.059 at every
// position, not the 2 of an end's own M of 0: the end reads 1.088, where the
// least ratio of its stirrups alone read 0.84.
TEST_F(RcChecksRunTest, BeamShearSpanIsTheMembersLargestMomentOverItsLargestShear) {
  testsupport::DesignRunEndForces beam;
  beam.Q2 = 120;
  beam.centreM1 = 180;
  Build({{static_cast<int32_t>(BeamG1), beam}});
  UserDesignSections[1].ShearBarPitch = "200";
  Run();
  const double alpha = 4 / (180e6 / (120e3 * 540) + 1);
  const double pw = 2 * 71.3 / (300 * 200.0);
  const double QA = 300 * 7.0 / 8.0 * 540 * (alpha * 0.7 + 0.5 * 195 * (pw - 0.002));
  EXPECT_NEAR(Ratios(BeamG1).Cases[MemberCheckRatios::Long].Q.Written(), 120e3 / QA, 1e-4);
  EXPECT_NEAR(120e3 / QA, 1.088, 1e-3);
}

// A column's long-term shear span likewise: a pinned end's M of 0 is no
// shear span of the column. 600 x 600, Q 100 kN, largest M 150 kN m:
// alpha 1.059, not a column's most of 1.5.
TEST_F(RcChecksRunTest, ColumnShearSpanIsTheMembersLargestMomentOverItsLargestShear) {
  testsupport::DesignRunEndForces column;
  column.N = 500;
  column.Q2 = 100;
  column.centreM1 = 150;
  Build({{static_cast<int32_t>(ColumnC1), column}});
  Run();
  const double alpha = 4 / (150e6 / (100e3 * 540) + 1);
  const double Qc = 600 * 7.0 / 8.0 * 540 * 0.7;
  EXPECT_NEAR(Ratios(ColumnC1).Cases[MemberCheckRatios::Long].Q.Written(), 100e3 / (alpha * Qc), 1e-4);
}

// The plainest RC portal under gravity leaves -1.464167E-15 kN m at a
// column top: it is no moment. The column carries its axial force evenly,
// as at exactly 0, and nothing fails, in both modes.
TEST_F(RcChecksRunTest, AResidueMomentReadsAsNone) {
  for (int method : {1, 0}) {
    SCOPED_TRACE(method == 1 ? "check" : "design");
    std::vector<double> ratios;
    for (double M : {0.0, -1.464167e-15}) {
      testsupport::DesignRunEndForces column;
      column.N = 500;
      column.M1 = M;
      Build({{static_cast<int32_t>(ColumnC1), column}});
      DesignControl.DesignMethod = method;
      const std::vector<std::string> messages = Run();
      EXPECT_TRUE(messages.empty()) << messages.front();
      EXPECT_FALSE(Holds(Lines("model.LST"), "計算異常"));
      for (const KindFailures& k : DesignRunFailures()) EXPECT_EQ(k.positions, 0) << DesignKindName(k.kind);
      ratios.push_back(Ratios(ColumnC1).Max.M.Written());
    }
    EXPECT_EQ(ratios[1], ratios[0]);
    if (method == 1) {
      EXPECT_EQ(ratios[1], 0);
    }
  }
}

// A ring of 6-D22 typed in a column of diameter 500 is checked with its 6
// bars, not the 8 a blank stands for: its ratio is 8/6 of that of 8 bars,
// in an RC column and in an SRC column's RC part alike. The listing's
// section table echoes the count checked.
TEST_F(RcChecksRunTest, ARingOfBarsIsCheckedWithTheCountTyped) {
  struct Column {
    const char* kind;
    int32_t member;
    std::size_t row;
    double N, M;
  };
  // kN, kN m: the SRC column's steel carries a share, so its bars need more.
  const Column columns[] = {{"RC", 5, 2, 800, 80}, {"SRC", 1, 4, 600, 250}};
  for (const auto& column : columns) {
    SCOPED_TRACE(column.kind);
    std::vector<double> ratios;
    for (int32_t typed : {8, 6, 0}) {
      SCOPED_TRACE(typed);
      testsupport::DesignRunEndForces forces;
      forces.N = column.N;
      forces.M1 = column.M;
      Build({{column.member, forces}});
      DesignSectionRecord& c = UserDesignSections[column.row];
      c.RcShape = 0;
      c.RcWidth = "500";
      c.RcDepth = "";
      c.MainBarCount1 = typed;
      c.MainBarCount2 = 0;
      Run();
      EXPECT_EQ(WorkDesignSections[column.row].MainBarCount1, typed == 0 ? 8 : typed);
      ratios.push_back(Ratios(static_cast<std::size_t>(column.member)).Max.M.Written());
    }
    EXPECT_GT(ratios[0], 0.1);
    EXPECT_NEAR(ratios[1] / ratios[0], 8.0 / 6.0, 2e-3);
    EXPECT_EQ(ratios[2], ratios[0]);  // blank: the 8 it stands for
  }
}

// A blank NE factor would take the yield moments at the long-term axial
// force alone: wherever the column's Qd method forms them, every way in
// refuses it, naming 「ＮＥの割増率」; a method that does not form them
// leaves it unused.
TEST_F(RcChecksRunTest, ABlankNeFactorIsRefusedWhereTheMethodUsesIt) {
  Build({});
  DesignControl.RcColumnNeFactor = "";
  for (int method : {0, 2}) {
    SCOPED_TRACE(method);
    DesignControl.RcColumnShearMethod = method;
    EXPECT_TRUE(DesignControlRuleIn(DesignControl, "RcColumnNeFactor").required);
    const std::string refusal = DesignDataNumbersRefusal();
    EXPECT_NE(refusal.find("ＮＥの割増率"), std::string::npos) << refusal;
    const std::vector<std::string> messages = Run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("ＮＥの割増率"), std::string::npos) << messages[0];
    EXPECT_FALSE(std::filesystem::exists(folder_.File("model.LST")));
  }
  DesignControl.RcColumnShearMethod = 1;
  EXPECT_FALSE(DesignControlRuleIn(DesignControl, "RcColumnNeFactor").required);
  EXPECT_EQ(DesignDataNumbersRefusal(), "");
}

// The member-angle list of an earlier run names beam 11 at 1/354 under a
// limit of 1/400; eased to 1/300 no beam exceeds it, and the run leaves no
// list behind. A run that stops leaves none of either list.
TEST_F(RcChecksRunTest, ARunLeavesNoMemberAngleListOfAnEarlierOne) {
  Build({}, {{12, -0.024}});
  DesignControl.RcBeamAngleLimit = "400";
  Run();
  ASSERT_TRUE(std::filesystem::exists(folder_.File("modelRCG変形角NG.mem")));
  EXPECT_EQ(Lines("modelRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "   11,  1/354"}));
  DesignControl.RcBeamAngleLimit = "300";
  Run();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("modelRCG変形角NG.mem")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("modelRCG変形角ALLG.mem")));
  // Stopped before any output: neither list of any beam kind stays.
  for (const char* name : {"modelRCG変形角NG.mem", "modelSG変形角ALLG.mem", "modelSRCG変形角NG.mem"})
    std::ofstream(folder_.File(name)) << "earlier";
  DesignControl.LongTermCase = 7;  // no stress file
  Run();
  for (const char* name : {"modelRCG変形角NG.mem", "modelRCG変形角ALLG.mem", "modelSG変形角ALLG.mem",
                           "modelSRCG変形角NG.mem"})
    EXPECT_FALSE(std::filesystem::exists(folder_.File(name))) << name;
}

// The run window's summary counts the members over 1 of each RC kind in a
// check, as the listing does; a design counts none.
TEST_F(RcChecksRunTest, TheSummaryCountsTheMembersOverOne) {
  testsupport::DesignRunEndForces beam;
  beam.Q2 = 400;
  beam.M1 = 50;
  Build({{static_cast<int32_t>(BeamG1), beam}});
  Run();
  EXPECT_TRUE(Holds(Shown(), "  ＲＣ梁  算定できなかった位置の数 = 0  検定値が１を超える部材数 曲げ 0  剪断 1"))
      << window_.ShownText();
  DesignControl.DesignMethod = 0;
  Run();
  EXPECT_TRUE(Holds(Shown(), "  ＲＣ梁  算定できなかった位置の数 = "));
  EXPECT_FALSE(Holds(Shown(), "検定値が１を超える部材数"));
}

// A joint's design symbol typed without the joint's distance names no
// position: its section is never checked there, and the run says so,
// naming the member.
TEST_F(RcChecksRunTest, AJointSymbolWithoutItsDistanceIsNamed) {
  Build({});
  model::FrameMemberTable[BeamG1].DesignSymbol[2] = "G1";
  model::FrameMemberTable[BeamG1].JointPosition[1] = "";
  Run();
  const std::vector<std::string> shown = Shown();
  const auto at = std::find(shown.begin(), shown.end(), JointSymbolUnusedLine(1));
  ASSERT_NE(at, shown.end());
  ASSERT_NE(at + 1, shown.end());
  EXPECT_EQ(*(at + 1), "      部材 11");
}

// A check of a section that leaves its pitch and its bar counts blank rests
// on the defaults taken for them: the run window names them, section by
// section; a design (which gives them) does not.
TEST_F(RcChecksRunTest, CheckDefaultsTakenForBlankReinforcementAreNamed) {
  Build({});
  UserDesignSections[2].ShearBarPitch = "";
  UserDesignSections[2].MainBarCount2 = 0;
  Run();
  EXPECT_TRUE(Holds(Shown(), "  断面 C1 は未入力の値で検定: 主筋 下/Y軸=2 剪断 ﾋﾟｯﾁ=100")) << window_.ShownText();
  DesignControl.DesignMethod = 0;
  Run();
  EXPECT_FALSE(Holds(Shown(), "未入力の値で検定"));
}

// A blank bar count of a column stands for the least bars of the face they
// lie along: N1 across the width, N2 across the depth (two from 180 mm, one
// below), as they are placed and as the listing draws them. A 600 wide,
// 150 deep column takes 2 and 1, the same turned 90 degrees 1 and 2: the
// image of the counts; both fit their faces.
TEST_F(RcChecksRunTest, ABlankColumnBarCountIsTheLeastOfItsOwnFace) {
  struct Case {
    const char *width, *depth;
    int32_t n1, n2;
  };
  const Case cases[] = {{"600", "150", 2, 1}, {"150", "600", 1, 2}, {"600", "600", 2, 2}, {"150", "150", 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.width << " x " << k.depth);
    Build({});
    DesignSectionRecord& c = UserDesignSections[2];  // C1
    c.RcWidth = k.width;
    c.RcDepth = k.depth;
    c.RcDt = "40";
    c.MainBarDiameter = 13;
    c.MainBarCount1 = c.MainBarCount2 = 0;
    int32_t errors = 0;
    DesignSectionsPrepare(errors);
    const DesignSectionRecord& w = WorkDesignSections[2];
    EXPECT_EQ(w.MainBarCount1, k.n1);
    EXPECT_EQ(w.MainBarCount2, k.n2);
    for (int32_t direction : {1, 2}) EXPECT_EQ(ColumnBarsUnplacedNote(w, direction), "") << direction;
  }
}

// A design that needs more bars than a face holds (27-D22 on 500) says so,
// as a check of those bars does, and counts the position as not designed.
TEST_F(RcChecksRunTest, ADesignOfBarsThatCannotBePlacedSaysSo) {
  testsupport::DesignRunEndForces column;
  column.N = 200;
  column.M1 = 600;
  Build({{static_cast<int32_t>(ColumnC1), column}});
  DesignControl.DesignMethod = 0;
  DesignSectionRecord& c = UserDesignSections[2];
  c.RcWidth = c.RcDepth = "500";
  Run();
  EXPECT_TRUE(Holds(Lines("model.LST"), "本が断面に納まらないため算定できません"));
  const auto k = std::find_if(DesignRunFailures().begin(), DesignRunFailures().end(),
                              [](const KindFailures& f) { return f.kind == KindRcColumn; });
  ASSERT_NE(k, DesignRunFailures().end());
  EXPECT_GT(k->positions, 0);
}

// The run's side of the blank-rule table, row by row: a default the run
// takes stands in the working row where the field was left blank (and never
// where it was typed), named in the run window where a row asks it; an input
// the run needs for a section that takes it stops the preparation, naming
// the section, where it is blank there too.
TEST_F(RcChecksRunTest, EveryBlankRuleOfTheRunHolds) {
  for (const DesignBlankRow& row : DesignBlankRules()) {
    const std::string name = DesignBlankInputName(row);
    SCOPED_TRACE(name);
    if (row.input == DesignInputOf::Section && row.take) {
      for (DesignKindCode kind : {KindRcBeam, KindRcColumn, KindSrcColumn}) {
        SCOPED_TRACE(DesignKindName(kind));
        Build({});
        DesignSectionRecord& r = UserDesignSections[kind == KindRcBeam ? 1 : kind == KindRcColumn ? 2 : 4];
        const auto blank = [&] {
          if (row.sectionText) r.*row.sectionText = "";
          if (row.sectionNumber) r.*row.sectionNumber = 0;
        };
        const auto held = [&](const DesignSectionRecord& w) {
          return row.sectionText ? vb::Val(w.*row.sectionText) : double(w.*row.sectionNumber);
        };
        blank();
        int32_t errors = 0;
        DesignSectionsPrepare(errors);
        const DesignSectionRecord& w = WorkDesignSections[static_cast<std::size_t>(&r - &UserDesignSections[0])];
        // A slab's bars are a beam's alone.
        const bool holds = !(row.sectionNumber == &DesignSectionRecord::SlabBarGrade && kind != KindRcBeam);
        EXPECT_EQ(held(w) != 0, holds);
        const bool named = std::any_of(CheckDefaultsTaken().begin(), CheckDefaultsTaken().end(),
                                       [&](const CheckDefaultTaken& t) { return t.input == name; });
        EXPECT_EQ(named, row.runNote && holds);
        // A value typed stays (a diameter one its bars have).
        using R = DesignSectionRecord;
        if (row.sectionText) r.*row.sectionText = "3";
        if (row.sectionNumber)
          r.*row.sectionNumber = row.sectionNumber == &R::ConcreteKind          ? 2
                                 : row.sectionNumber == &R::MainBarDiameter   ? 22
                                 : row.sectionNumber == &R::ShearBarDiameter ? 13
                                                                             : 3;
        DesignSectionsPrepare(errors);
        EXPECT_EQ(held(WorkDesignSections[static_cast<std::size_t>(&r - &UserDesignSections[0])]), held(r));
      }
    }
    if (row.meaning == BlankMeaning::Refused && row.where == BlankWhere::SectionNeeds) {
      Build({});
      // The section that takes it, left blank itself.
      const std::string field = row.field ? row.field : "";
      const bool beam = field.find("Beam") != std::string::npos;
      DesignSectionRecord& r = UserDesignSections[beam ? 3 : 4];  // SG1, SC1
      int32_t errors = 0;
      if (row.input == DesignInputOf::Control) {
        DesignControl.*(beam ? &DesignControlRecord::RcBeamDt : &DesignControlRecord::RcColumnDt) = "";
        r.RcDt = "";
      } else if (row.input == DesignInputOf::Material) {
        DesignMaterialRecord& m = DesignMaterial;
        if (field.find("SteelGrade") != std::string::npos) {
          r.FlangeSteelGrade = r.WebSteelGrade = "";
          m.BeamFlangeSteelGrade = m.BeamWebSteelGrade = m.ColumnFlangeSteelGrade = m.ColumnWebSteelGrade = "";
        } else {
          r.MainBarGrade = r.MainBarDiameter = r.ShearBarGrade = r.ShearBarDiameter = 0;
          m.BeamMainBarGrade = m.BeamMainBarDiameter = m.BeamShearBarGrade = m.BeamShearBarDiameter = 0;
          m.ColumnMainBarGrade = m.ColumnMainBarDiameter = m.ColumnShearBarGrade = m.ColumnShearBarDiameter = 0;
        }
      } else {
        r.*row.sectionText = "";
      }
      std::vector<std::string> messages;
      const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
        messages.push_back(prompt);
        return platform::vbOK;
      });
      DesignSectionsPrepare(errors);
      platform::SetMsgBoxHook(kept);
      const DesignSectionRecord& w = WorkDesignSections[static_cast<std::size_t>(&r - &UserDesignSections[0])];
      EXPECT_TRUE(errors > 0 || !w.SteelGradeMissing.empty());
    }
  }
}

}  // namespace
}  // namespace zelk::design
