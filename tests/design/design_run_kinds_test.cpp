// A whole section-design run with the member calculations themselves: the
// RC and SRC beams and columns of a small frame, from a hand-written stress
// work file to the listing, the check-ratio file and the member lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/DesignRunWindow.h"
#include "design/ListingFileLines.h"
#include "design/SectionDesignRun.h"
#include "diagrams/draw/CheckRatioDiagram.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/NodeTables.h"
#include "model/UnitSystem.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/MsgBox.h"
#include "support/EditModel.h"
#include "support/HeadingColumns.h"
#include "support/DesignRunModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

// An H 300 x 300 x 10 x 15 of SS400 as user design section 5 ("S1").
DesignSectionRecord& SteelH300(DesignKindCode kind) {
  DesignSectionRecord& steel = UserDesignSections[5];
  steel.Symbol = "S1";
  steel.MemberKind = kind;
  steel.FlangeSteelGrade = steel.WebSteelGrade = "1";
  steel.ShapeX = 5;
  steel.ShapeXH = steel.ShapeXB = "300";
  steel.ShapeXT1 = "10";
  steel.ShapeXT2 = "15";
  return steel;
}

class DesignRunKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Column 1 (SC1): N 1500, M 300 about X (the RC part takes 91.82 kN m
    // beyond the steel's 208.18 and needs 16.37 cm2 a side); column 5 (C1):
    // N 1500, M 300; beam 9 (SG1): M 400, Q 200; beam 11 (G1): M 100, Q 60.
    testsupport::DesignRunModelBuild(folder_.File("model.dat"),
                                     {{1, {1500, 0, 30, 300, 0}},
                                      {5, {1500, 20, 60, 300, 20}},
                                      {9, {0, 0, 200, -400, 0}},
                                      {11, {0, 0, 60, -100, 0}}},
                                     {{6, -0.024}});
  }
  void TearDown() override { testsupport::DesignRunModelRelease(); }
  std::vector<std::string> Lines(const std::string& name) { return ListingFileLines(folder_.File(name)); }
  // The model built again with these forces; the stress file ends with the
  // truss's entry, which the steel and tube designs read after the frame
  // members.
  void Rebuild(const std::map<int32_t, testsupport::DesignRunEndForces>& forces) {
    testsupport::DesignRunModelRelease();
    testsupport::DesignRunModelBuild(folder_.File("model.dat"), forces, {});
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary | std::ios::app)
        << testsupport::FrameFixtureIds::TrussNo << ",0,1,0,0,0,0,0,0,0\r\n6,0,0,0,0,0,0,0\r\n"
        << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
  }
  // Forces on every member of the frame's RC, SRC, steel and tube kinds, so
  // that each is ranked and listed in full.
  static std::map<int32_t, testsupport::DesignRunEndForces> EveryMemberLoaded() {
    return {{1, {1500, 0, 30, 300, 0}},  {2, {3000, 0, 60, 300, 0}}, {3, {3000, 0, 60, 300, 0}},
            {4, {1500, 0, 30, 80, 0}},   {5, {1500, 20, 60, 300, 20}}, {9, {0, 0, 200, -400, 0}},
            {11, {0, 0, 60, -100, 0}}, {13, {0, 0, 60, -100, 0}}};
  }
  // The long-term case and, as X and Y, the same forces short-term; no
  // check-ratio file of an earlier run.
  void ShortTermAsLongTerm() {
    std::filesystem::copy_file(folder_.File("STRA1.WOK"), folder_.File("STRA2.WOK"),
                               std::filesystem::copy_options::overwrite_existing);
    DesignControl.DesignCaseLayout = 2;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseYPlus = 2;
    std::filesystem::remove(folder_.File("model.PLM"));
  }
  // A run whose message boxes are each answered with OK; their texts.
  std::vector<std::string> RunTellingMessages() { return window_.Run(); }
  // What the run window and the listing say of the checks of `kind` after a
  // run: with no `note`, that every position was checked; with one, that
  // positions were not, naming `member` (as the window names it) and
  // printing the note in the listing.
  void KindChecksShown(DesignKindCode kind, const std::string& member, const char* note) {
    std::vector<std::string> shown;
    for (const forms::PrintedText& item : progress_.Surface().Items()) shown.push_back(item.text);
    const std::string kindLine = "  " + DesignKindName(kind) + "  算定できなかった位置の数 = ";
    const auto summary = std::find_if(shown.begin(), shown.end(),
                                      [&](const std::string& t) { return t.rfind(kindLine, 0) == 0; });
    ASSERT_NE(summary, shown.end());
    if (*note == '\0') {
      // No position left out (the members over 1 may follow on the line).
      EXPECT_EQ(summary->substr(kindLine.size(), 1), "0") << *summary;
      EXPECT_EQ(std::atoi(summary->substr(kindLine.size()).c_str()), 0) << *summary;
      return;
    }
    EXPECT_GT(std::atoi(summary->substr(kindLine.size()).c_str()), 0) << *summary;
    ASSERT_NE(summary + 1, shown.end());
    EXPECT_NE((summary + 1)->find(member), std::string::npos) << *(summary + 1);
    const std::vector<std::string> lines = Lines("model.LST");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(note) != std::string::npos; }));
    // The note ends its row: no rank mark after it reads as a check made
    // (an "NG" as one made and failed).
    for (const std::string& l : lines) {
      const std::size_t at = l.find(note);
      if (at == std::string::npos) continue;
      const std::string after = l.substr(at + std::string(note).size());
      EXPECT_EQ(after.find_first_not_of(' '), std::string::npos) << l;
    }
  }
  std::size_t Find(const std::vector<std::string>& lines, const std::string& start, std::size_t from = 0) {
    for (std::size_t k = from; k < lines.size(); ++k)
      if (lines[k].rfind(start, 0) == 0) return k;
    return lines.size();
  }

  testsupport::TestFolder folder_{"design_run_kinds"};
  DesignRunWindow window_;
  forms::PictureBox& progress_ = window_.Progress();
  testing::ScriptedHooks hooks_;
};

// The kinds in their order, each block on whole pages of 60 lines; the SRC
// column and beam of the hand calculations; the deflection lists of the SRC
// beams; the check ratios of the designed members.
TEST_F(DesignRunKindsTest, EveryRcAndSrcKindFromTheStressFile) {
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  const std::size_t rcBeams = Find(lines, "          ＲＣ梁の断面算定"), rcColumns = Find(lines, "        ＲＣ柱の断面算定"),
                    srcBeams = Find(lines, "          ＳＲＣ梁の断面算定"),
                    srcColumns = Find(lines, "        ＳＲＣ柱の断面算定");
  ASSERT_LT(srcColumns, lines.size());
  EXPECT_LT(rcBeams, rcColumns);
  EXPECT_LT(rcColumns, srcBeams);
  EXPECT_LT(srcBeams, srcColumns);
  for (std::size_t start : {rcBeams, rcColumns, srcBeams, srcColumns}) EXPECT_EQ((start - 4) % 60, 0u) << start;
  const std::size_t column =
      Find(lines, "   1      1 始ＸL     1500  300.00   30.00    0.00  208.18    0.00    1500   91.82   30.00  5.69 0.455  16.37",
           srcColumns);
  EXPECT_LT(column, lines.size());
  const std::size_t beam = Find(lines, "   9      5 始 L  -400.00  200.00  288.48  144.24 -111.52   55.76", srcBeams);
  EXPECT_LT(beam, lines.size());
  EXPECT_EQ(Lines("modelSRCG変形角ALLG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    9,  1/250"}));
  EXPECT_EQ(Lines("modelSRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    9,  1/250"}));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("modelRCG変形角NG.mem")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("model.PLM")));
  EXPECT_GT(model::FrameMemberTable[5].CheckRatios.Max.M.Written(), 0);
  EXPECT_GT(model::FrameMemberTable[9].CheckRatios.Max.M.Written(), 0);
}

// Joints at both ends of the columns add their rows (the I-side joint the
// long-term ones only), the centre's long-term rows between them; the pages
// stay whole.
TEST_F(DesignRunKindsTest, ColumnJointsKeepPagesWhole) {
  for (int32_t row : {1, 5}) model::FrameMemberTable[static_cast<std::size_t>(row)].JointPosition = {"", "0.5", "0.5"};
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  for (const char* kind : {"        ＲＣ柱の断面算定", "        ＳＲＣ柱の断面算定"}) {
    SCOPED_TRACE(kind);
    const std::size_t start = Find(lines, kind);
    ASSERT_LT(start, lines.size());
    EXPECT_EQ((start - 4) % 60, 0u) << start;
    const std::size_t joint = Find(lines, "            IJ  L ", start);
    ASSERT_LT(joint + 1, lines.size());
    EXPECT_EQ(lines[joint + 1].rfind("              ＹL ", 0), 0u) << lines[joint + 1];
    EXPECT_EQ(lines[joint + 2].rfind("            中ＸL ", 0), 0u) << lines[joint + 2];
    EXPECT_EQ(lines[joint + 3].rfind("              ＹL ", 0), 0u) << lines[joint + 3];
    EXPECT_EQ(lines[joint + 4].rfind("            JJ  L ", 0), 0u) << lines[joint + 4];
  }
}


// A joint the results hold no forces for (no stress point lies on it) would
// be designed for the zeros of its line and pass: the run refuses before
// writing anything, naming the members whose designed joints lack them, and
// passes over joints that no design section takes.
TEST_F(DesignRunKindsTest, AJointWithoutItsForcesStopsTheRun) {
  for (int32_t row : {1, 5}) model::FrameMemberTable[static_cast<std::size_t>(row)].JointPosition = {"", "0.5", "0.5"};
  const int32_t column = model::FrameMemberTable[5].MemberNo, beam = model::FrameMemberTable[11].MemberNo;
  const int32_t plain = model::FrameMemberTable[1].MemberNo;
  const auto kept = JointsWithoutForcesHook;
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> joints;
    std::string members;  // named by the refusal; "" when the run goes on
  };
  const Case cases[] = {
      {"none", {}, ""},
      {"the column's J-side joint", {{column, 2}}, std::to_string(column)},
      {"both joints of two columns", {{plain, 1}, {column, 1}, {column, 2}},
       std::to_string(plain) + ", " + std::to_string(column)},
      {"a beam without joints given", {{beam, 1}}, ""},
      {"a member the model does not have", {{99999, 1}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_.File("model.LST"));
    JointsWithoutForcesHook = [&] { return c.joints; };
    const std::vector<std::string> messages = RunTellingMessages();
    const bool refused = !c.members.empty();
    EXPECT_EQ(std::filesystem::exists(folder_.File("model.LST")), !refused);
    EXPECT_EQ(std::filesystem::exists(folder_.File("model.PLM")), !refused);
    if (refused) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], "部材 " + c.members +
                                 " の継手位置の応力が解析結果にありません（継手位置に応力点がありません）。\n"
                                 "継手位置を確かめ、データを保存して解析をやり直して下さい。");
    }
  }
  JointsWithoutForcesHook = kept;
}

// A bar grade left at 共通 with a diameter chosen (as the section dialog
// offers) takes the design materials' grade of the bar kind, and a diameter
// left at 0 theirs: the beam and the column are designed as with SD345 typed,
// in the listing and in the check ratios.
TEST_F(DesignRunKindsTest, CommonBarGradeWithADiameterTakesTheMaterialsGrade) {
  DesignMaterial.BeamMainBarGrade = DesignMaterial.ColumnMainBarGrade = 5;
  DesignMaterial.BeamShearBarDiameter = DesignMaterial.ColumnShearBarDiameter = 13;
  const auto run = [&](int32_t grade, int32_t shearDiameter) {
    for (std::size_t row : {1u, 2u}) {
      UserDesignSections[row].MainBarGrade = grade;
      UserDesignSections[row].ShearBarDiameter = shearDiameter;
    }
    SectionDesignRun();
    return std::make_pair(Lines("model.LST"), Lines("model.PLM"));
  };
  const auto typed = run(5, 13);
  const auto common = run(0, 0);
  ASSERT_FALSE(typed.first.empty());
  EXPECT_EQ(common.first, typed.first);
  EXPECT_EQ(common.second, typed.second);
  // The section tables show grade 5 with the diameters chosen; the column
  // with axial force is designed (no failure note), with a ratio.
  EXPECT_LT(Find(common.first, "G1       300  600   60  普通 21.0   5 19"), common.first.size());
  EXPECT_LT(Find(common.first, "C1       600  600   60  普通 21.0   5 22"), common.first.size());
  for (const std::string& line : common.first) EXPECT_EQ(line.find("計算異常"), std::string::npos) << line;
  EXPECT_GT(model::FrameMemberTable[5].CheckRatios.Max.M.Written(), 0);
  EXPECT_LT(model::FrameMemberTable[5].CheckRatios.Max.M.Written(), RatioNotANumber);
  EXPECT_EQ(UserDesignSections[1].MainBarGrade, 0);  // the user's row stays as typed
}

// A bar that the section and the materials leave without a grade, or with a
// diameter its grade does not have, stops the run before anything is
// written, naming the section.
TEST_F(DesignRunKindsTest, ABarWithoutGradeOrDiameterStopsTheRun) {
  struct Case {
    int32_t materialGrade, grade, diameter;
    const char* message;
  } cases[] = {
      {0, 0, 22, "断面 G1 の主筋の種類が決まりません。断面算定用断面か断面算定用材料で鉄筋の種類を指定してください。"},
      {4, 7, 22, "断面 G1 の主筋の種類が決まりません。断面算定用断面か断面算定用材料で鉄筋の種類を指定してください。"},
      {4, 1, 10, "断面 G1 の主筋の径 10 は SR235 にありません。径を指定し直してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    DesignMaterial.BeamMainBarGrade = c.materialGrade;
    UserDesignSections[1].MainBarGrade = c.grade;
    UserDesignSections[1].MainBarDiameter = c.diameter;
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    SectionDesignRun();
    hooks_.VerifyAllConsumed();
    EXPECT_FALSE(std::filesystem::exists(folder_.File("model.LST")));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("model.PLM")));
  }
}

// Layout 3 with the Y cases 0 (a building loaded along X only): no Y
// combination is formed. Nothing is checked for Y+ or Y-, the check-ratio
// file holds no Y ratio, and their listing rows say that no case is given,
// while X+ and X- are designed from their files.
TEST_F(DesignRunKindsTest, ACaseNumberZeroFormsNoCombination) {
  DesignControl.DesignCaseLayout = 3;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseXMinus = 3;
  DesignControl.CaseYPlus = DesignControl.CaseYMinus = 0;
  DesignControl.HorizontalEndPosition = 2;  // face lengths move the short-term end moments
  for (const char* name : {"STRA2.WOK", "STRA3.WOK"})
    std::filesystem::copy_file(folder_.File("STRA1.WOK"), folder_.File(name));
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  ASSERT_FALSE(lines.empty());
  std::size_t notes = 0, xRows = 0;
  for (const std::string& line : lines) {
    const bool y = line.find(" Y+") != std::string::npos || line.find(" Y-") != std::string::npos;
    const bool x = line.find(" X+") != std::string::npos || line.find(" X-") != std::string::npos;
    const bool note = line.find("解析ケースの指定なし") != std::string::npos;
    if (y) {
      EXPECT_TRUE(note) << line;
    }
    if (x) {
      EXPECT_FALSE(note) << line;
    }
    notes += note;
    xRows += x;
  }
  EXPECT_GT(notes, 0u);
  EXPECT_GT(xRows, 0u);
  bool anyX = false;
  for (int32_t row = 1; row <= 12; ++row) {
    SCOPED_TRACE(row);
    const model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
    const model::CheckRatioPair& shortX = m.CheckRatios.Cases[model::MemberCheckRatios::ShortX];
    const model::CheckRatioPair& shortY = m.CheckRatios.Cases[model::MemberCheckRatios::ShortY];
    EXPECT_EQ(shortY.M.Written(), RatioNotAsked);
    EXPECT_EQ(shortY.Q.Written(), RatioNotAsked);
    anyX = anyX || shortX.M.Written() > 0 || shortX.Q.Written() > 0;
  }
  EXPECT_TRUE(anyX);
  // No member was checked for Y: the pair holds no ratio, not the 0 of a pass.
  for (const std::string& line : Lines("model.PLM")) {
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), 60u);
    EXPECT_EQ(line.substr(line.size() - 18), " -1.0000,  -1.0000");
  }
}

// Layout 1 (the long-term case only) has no short-term combination to list:
// no member row of any kind says that no case is given, and what the
// short-term rows carry in their margin in layout 2 (the position's symbol,
// Lf, L, Lk, Lb, fcL) stands on lines of its own, in order and in its column;
// the pages stay whole.
TEST_F(DesignRunKindsTest, LongTermOnlyLeavesTheShortTermRowsOut) {
  // A row of a short-term combination: its margin (14 columns, 15 on a
  // column's rows), a blank and the combination label.
  const std::regex shortTermRow("^(.{14,15}) ([XY][ +-]) ");
  const auto rtrim = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
  const auto steelOn13 = [](DesignKindCode kind) {
    DesignSectionRecord& steel = UserDesignSections[5];
    steel.Symbol = "S1";
    steel.MemberKind = kind;
    steel.FlangeSteelGrade = steel.WebSteelGrade = "1";
    steel.ShapeX = 5;
    steel.ShapeXH = "300";
    steel.ShapeXB = "300";
    steel.ShapeXT1 = "10";
    steel.ShapeXT2 = "15";
    model::FrameMemberTable[13].DesignSymbol[1] = "S1";
    DesignControl.DesignSectionCount = 5;
  };
  struct Case {
    const char* name;
    std::vector<const char*> labels;
    std::function<void()> build;
  } cases[] = {
      {"RC and SRC beams and columns, a steel beam", {"Lf=", "L="}, [&] { steelOn13(KindSteelBeam); }},
      {"a steel column and the tube kinds",
       {"Lf=", "L=", "Lk=", "fcL="},
       [&] {
         steelOn13(KindSteelColumn);
         testsupport::TubeUserSection(6, "CE1", KindEncasedTube, 4);
         testsupport::TubeUserSection(7, "CFE1", KindFilledEncasedTube, 3);
         testsupport::TubeUserSection(8, "CF1", KindFilledTube, 4);
         DesignControl.DesignSectionCount = 8;
         model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
         model::FrameMemberTable[3].DesignSymbol[1] = "CFE1";
         model::FrameMemberTable[4].DesignSymbol[1] = "CF1";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every member loaded, so that each is ranked and listed in full.
    Rebuild(EveryMemberLoaded());
    for (const char* name : {"STRA2.WOK", "STRA3.WOK"})
      std::filesystem::copy_file(folder_.File("STRA1.WOK"), folder_.File(name),
                                 std::filesystem::copy_options::overwrite_existing);
    c.build();
    DesignControl.DesignCaseLayout = 2;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseYPlus = 3;
    SectionDesignRun();
    std::vector<std::string> margins;
    for (const std::string& line : Lines("model.LST")) {
      std::smatch match;
      if (std::regex_search(line, match, shortTermRow) && !rtrim(match[1]).empty()) margins.push_back(rtrim(match[1]));
    }
    ASSERT_FALSE(margins.empty());
    for (const char* label : c.labels) {
      EXPECT_TRUE(std::any_of(margins.begin(), margins.end(),
                              [&](const std::string& m) { return m.find(label) != std::string::npos; }))
          << label;
    }

    DesignControl.DesignCaseLayout = 1;
    SectionDesignRun();
    const std::vector<std::string> lines = Lines("model.LST");
    EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
    std::size_t titles = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(lines[k]);
      EXPECT_EQ(lines[k].find("解析ケースの指定なし"), std::string::npos);
      EXPECT_FALSE(std::regex_search(lines[k], shortTermRow));
      if (lines[k].find("の断面算定") != std::string::npos && lines[k].rfind("        ", 0) == 0) {
        ++titles;
        EXPECT_EQ((k - 4) % 60, 0u) << k;
      }
    }
    EXPECT_GE(titles, 5u);
    std::size_t from = 0;
    for (const std::string& margin : margins) {
      SCOPED_TRACE(margin);
      const auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), margin);
      ASSERT_NE(it, lines.end()) << "after line " << from;
      from = static_cast<std::size_t>(it - lines.begin()) + 1;
    }
  }
}

// Japanese section symbols fill the section tables of every kind to seven
// characters, as the Latin ones do: the rest of each line stands where it
// stands after a Latin symbol.
TEST_F(DesignRunKindsTest, JapaneseSymbolsFillTheSectionTablesByCharacters) {
  struct Symbol {
    const char *latin, *japanese, *latinCell;
    std::string japaneseCell;
  } symbols[] = {{"G1", "大梁1", "G1     ", "大梁1    "},
                 {"C1", "柱1", "C1     ", "柱1     "},
                 {"SG1", "ＳＲＣ梁", "    SG1", "   ＳＲＣ梁"},
                 {"SC1", "ＳＲＣ柱１", "    SC1", "  ＳＲＣ柱１"},
                 {"S1", "Ｓ柱", "S1     ", "Ｓ柱     "}};
  // A steel column on member 13, whose entry the trusses' follows.
  DesignSectionRecord& steel = UserDesignSections[5];
  steel.MemberKind = KindSteelColumn;
  steel.FlangeSteelGrade = steel.WebSteelGrade = "1";
  steel.ShapeX = 5;
  steel.ShapeXH = steel.ShapeXB = "300";
  steel.ShapeXT1 = "10";
  steel.ShapeXT2 = "15";
  DesignControl.DesignSectionCount = 5;
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary | std::ios::app)
      << testsupport::FrameFixtureIds::TrussNo << ",0,1,0,0,0,0,0,0,0\r\n6,0,0,0,0,0,0,0\r\n"
      << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
  const std::pair<int32_t, int32_t> membersOf[] = {{11, 12}, {5, 8}, {9, 10}, {1, 4}, {13, 13}};
  const auto run = [&](bool japanese) {
    for (std::size_t k = 0; k < 5; ++k) {
      const char* symbol = japanese ? symbols[k].japanese : symbols[k].latin;
      UserDesignSections[k + 1].Symbol = symbol;
      for (int32_t m = membersOf[k].first; m <= membersOf[k].second; ++m)
        model::FrameMemberTable[static_cast<std::size_t>(m)].DesignSymbol[1] = symbol;
    }
    SectionDesignRun();
    return Lines("model.LST");
  };
  const std::vector<std::string> latin = run(false), japanese = run(true);
  for (const Symbol& s : symbols) {
    SCOPED_TRACE(s.japanese);
    std::vector<std::string> expected, found;
    // The section-table lines; the bar-count lines of the columns and the
    // members' symbol rows (X+) fill their symbol to bytes.
    for (const std::string& line : latin)
      if (line.rfind(s.latinCell, 0) == 0 && line.size() > 8 && line[7] == ' ' && line.find("X+") == std::string::npos)
        expected.push_back(s.japaneseCell + line.substr(7));
    const std::size_t cell = s.japaneseCell.size();
    for (const std::string& line : japanese)
      if (line.rfind(s.japaneseCell, 0) == 0 && line.size() > cell + 1 && line[cell] == ' ' &&
          line.find("X+") == std::string::npos)
        found.push_back(line);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(found, expected);
  }
}

// A member whose design section gives its kind nothing to design with (a
// steel section taken from a model section given by its properties, shape
// 0; a tube without properties; an RC outline without width or depth) is
// never left with the zero ratios of a pass: in every kind its positions are
// counted as not designed, its rows carry the reason, its check-ratio line
// holds 99.99 (which the plot marks as not checked), and the run ends on a
// summary that names the kind and the member, with a message. Beside it, the
// truss (and member 13 where no steel section takes it) lies in no design
// section: it was not asked for, so it is neither a failure nor a pass. Its
// check-ratio line holds no ratio (RatioNotAsked, which the plot draws no
// number for), the message leaves it out, and the summary counts and names
// it apart from the failures.
TEST_F(DesignRunKindsTest, AMemberThatCannotBeDesignedNeverReadsAsAPass) {
  const auto steelOn13 = [](DesignKindCode kind) {
    testsupport::SectionAdd("S1", 2, 0);  // a model section given by A and I
    DesignSectionRecord& steel = UserDesignSections[5];
    steel.Symbol = "S1";
    steel.MemberKind = kind;  // shape left at 共通: taken from the model section
    model::FrameMemberTable[13].DesignSymbol[1] = "S1";
    DesignControl.DesignSectionCount = 5;
  };
  const auto tubeOn2 = [](DesignKindCode kind) {
    DesignSectionRecord& tube = testsupport::TubeUserSection(5, "CT1", kind, 4);
    tube.ShapeX = 0;
    tube.ShapeXH = tube.ShapeXB = tube.ShapeXT1 = tube.ShapeXT2 = "";
    model::FrameMemberTable[2].DesignSymbol[1] = "CT1";
    DesignControl.DesignSectionCount = 5;
  };
  const char* const noGrade = "鋼材種別がないため検定していません";
  const char* const noGradeSrc = "鋼材種別がないため算定していません";
  struct Case {
    int32_t kind, member;
    const char* note;
    std::function<void()> build;
    const char* where = "";  // where the missing grade was given, as the listing names it
  } cases[] = {
      {1, 11, "断面の幅・せいがないため算定していません", [] { UserDesignSections[1].RcDepth.clear(); }},
      {2, 5, "断面の幅・せいがないため算定していません",
       [] { UserDesignSections[2].RcWidth = UserDesignSections[2].RcDepth = ""; }},
      {3, 13, "断面性能がないため検定していません", [&] { steelOn13(KindSteelBeam); }},
      {4, 13, "断面性能がないため検定していません", [&] { steelOn13(KindSteelColumn); }},
      {5, 9, "断面の幅・せいがないため算定していません", [] { UserDesignSections[3].RcDepth.clear(); }},
      {6, 1, "断面の幅・せいがないため算定していません",
       [] { UserDesignSections[4].RcWidth = UserDesignSections[4].RcDepth = ""; }},
      {61, 2, "断面性能がないため検定していません", [&] { tubeOn2(KindEncasedTube); }},
      {62, 2, "断面性能がないため検定していません", [&] { tubeOn2(KindFilledEncasedTube); }},
      {63, 2, "断面性能がないため検定していません", [&] { tubeOn2(KindFilledTube); }},
      // A steel grade that names none: the "0" and the empty grade older
      // files hold in the design materials, the "0" an older section dialog
      // stored for 共通, a name the list lacks in a design section.
      {4, 13, noGrade,
       [] {
         SteelH300(KindSteelColumn).FlangeSteelGrade = "";
         DesignMaterial.ColumnFlangeSteelGrade = "0";
         model::FrameMemberTable[13].DesignSymbol[1] = "S1";
         DesignControl.DesignSectionCount = 5;
       },
       "材料定義の柱フランジ鋼材種別「0」"},
      {3, 13, noGrade,
       [] {
         SteelH300(KindSteelBeam).WebSteelGrade = "SN490B";
         model::FrameMemberTable[13].DesignSymbol[1] = "S1";
         DesignControl.DesignSectionCount = 5;
       },
       "断面定義のウェブ鋼材種別「SN490B」"},
      {5, 9, noGradeSrc,
       [] {
         UserDesignSections[3].WebSteelGrade = "0";
         DesignMaterial.BeamWebSteelGrade = "0";
       },
       "材料定義の梁ウェブ鋼材種別「0」"},
      {6, 1, noGradeSrc,
       [] {
         UserDesignSections[4].FlangeSteelGrade = "";
         DesignMaterial.ColumnFlangeSteelGrade = "";
       },
       "材料定義の柱フランジ鋼材種別「」"},
      {62, 2, noGrade,
       [] {
         testsupport::TubeUserSection(5, "CT1", KindFilledEncasedTube, 3).FlangeSteelGrade = "";
         DesignMaterial.ColumnFlangeSteelGrade = "0";
         model::FrameMemberTable[2].DesignSymbol[1] = "CT1";
         DesignControl.DesignSectionCount = 5;
       },
       "材料定義の柱フランジ鋼材種別「0」"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Rebuild({{1, {1500, 0, 30, 300, 0}},
             {2, {1500, 0, 30, 300, 0}},
             {5, {1500, 20, 60, 300, 20}},
             {9, {0, 0, 200, -400, 0}},
             {11, {0, 0, 60, -100, 0}},
             {13, {0, 0, 60, -100, 0}}});
    c.build();
    const std::vector<std::string> messages = RunTellingMessages();

    // The listing: the section named, and the member's rows with the reason.
    const std::vector<std::string> lines = Lines("model.LST");
    const std::string number = std::to_string(c.member);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind("断面 ", 0) == 0 && l.find(c.note) != std::string::npos &&
             (*c.where == '\0' || l.find(std::string("（") + c.where + "）") != std::string::npos);
    }));
    const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind("断面 ", 0) != 0 && l.find(c.note) != std::string::npos;
    });
    ASSERT_NE(row, lines.end());
    // The check-ratio line: 99.99, which the plot marks as not checked.
    const std::vector<std::string> ratios = Lines("model.PLM");
    const auto line = std::find_if(ratios.begin(), ratios.end(), [&](const std::string& l) {
      return std::atoi(l.c_str()) == c.member;
    });
    ASSERT_NE(line, ratios.end());
    const double bending = std::atof(line->substr(line->find(',') + 1).c_str());
    EXPECT_EQ(bending, RatioNotANumber) << *line;
    EXPECT_TRUE(diagrams::CheckRatioNotChecked(bending));
    // The run window ends on the summary of every kind, this one with its
    // positions and the member; the message says how many and where to look.
    std::vector<std::string> shown;
    for (const forms::PrintedText& item : progress_.Surface().Items()) shown.push_back(item.text);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "  断面算定の結果");
    const std::string kindLine = "  " + DesignKindName(DesignKindOf(c.kind)) + "  算定できなかった位置の数 = ";
    const auto summary = std::find_if(shown.begin(), shown.end(),
                                      [&](const std::string& t) { return t.rfind(kindLine, 0) == 0; });
    ASSERT_NE(summary, shown.end());
    EXPECT_GT(std::atoi(summary->substr(kindLine.size()).c_str()), 0) << *summary;
    ASSERT_NE(summary + 1, shown.end());
    EXPECT_NE((summary + 1)->find(" " + number), std::string::npos) << *(summary + 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(DesignKindName(DesignKindOf(c.kind))), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("断面算定結果リスト"), std::string::npos) << messages[0];

    // The members in no design section.
    const int32_t truss = testsupport::FrameFixtureIds::TrussNo;
    std::vector<int32_t> notAsked{truss};
    if (c.member != 13) notAsked.push_back(13);
    for (int32_t m : notAsked) {
      SCOPED_TRACE(m);
      const auto at =
          std::find_if(ratios.begin(), ratios.end(), [&](const std::string& l) { return std::atoi(l.c_str()) == m; });
      ASSERT_NE(at, ratios.end());
      std::string rest = at->substr(at->find(',') + 1);
      for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(std::atof(rest.c_str()), RatioNotAsked) << *at;
        rest = rest.substr(rest.find(',') + 1);
      }
    }
    EXPECT_EQ(messages[0].find("トラス"), std::string::npos) << messages[0];
    const auto without = std::find(shown.begin(), shown.end(),
                                   MembersWithoutSectionLine(static_cast<int32_t>(notAsked.size())));
    ASSERT_NE(without, shown.end());
    ASSERT_NE(without + 1, shown.end());
    EXPECT_NE((without + 1)->find("トラス" + std::to_string(truss)), std::string::npos) << *(without + 1);
    EXPECT_EQ(DesignRunMembersWithoutSection().size(), notAsked.size());
  }
}

// A check that needs a quantity the section does not give is not made: the
// steel column of member 2 under compression, bending about both axes and
// shear in both directions, its section given directly without one of the
// quantities its check uses, and the steel beam of member 13 the same way,
// read "not checked" (99.99 with the note in the listing, counted and named
// on the run window, the plot's mark), never a ratio formed without it. A
// column flagged as a tension member carries compression and bending its
// net area cannot stand for: not checked either, saying why.
TEST_F(DesignRunKindsTest, ACheckWithoutAQuantityItNeedsReadsNotChecked) {
  // H 300 x 300 x 10 x 15 given directly, in cm units.
  const auto direct = [](DesignKindCode kind) -> DesignSectionRecord& {
    DesignSectionRecord& s = SteelH300(kind);
    s.DirectA = "118.45";
    s.DirectZX = "1360";
    s.DirectZY = "450";
    s.DirectAWX = "90";
    s.DirectAWY = "27";
    s.DirectIX = "13.1";
    s.DirectIY = "7.51";
    DesignControl.DesignSectionCount = 5;
    return s;
  };
  const char* const missing = "断面性能が不足のため検定できません";
  struct Case {
    const char* what;
    int32_t kind, member;
    std::function<void(DesignSectionRecord&)> take;
    const char* note;  // "" for a check that is made
  } cases[] = {
      {"column, every quantity", 4, 2, [](DesignSectionRecord&) {}, ""},
      {"column without ZX", 4, 2, [](DesignSectionRecord& s) { s.DirectZX.clear(); }, missing},
      {"column without ZY", 4, 2, [](DesignSectionRecord& s) { s.DirectZY.clear(); }, missing},
      {"column without AWX", 4, 2, [](DesignSectionRecord& s) { s.DirectAWX.clear(); }, missing},
      {"column without AWY", 4, 2, [](DesignSectionRecord& s) { s.DirectAWY.clear(); }, missing},
      {"column without iX and iY", 4, 2, [](DesignSectionRecord& s) { s.DirectIX = s.DirectIY = ""; }, missing},
      {"column with A alone", 4, 2,
       [](DesignSectionRecord& s) { s.DirectZX = s.DirectZY = s.DirectAWX = s.DirectAWY = s.DirectIX = s.DirectIY = ""; },
       missing},
      {"column flagged as a tension member", 4, 2, [](DesignSectionRecord& s) { s.TensionMember = 1; },
       "引張材に圧縮・曲げが生じるため検定していません"},
      {"beam, every quantity", 3, 13, [](DesignSectionRecord&) {}, ""},
      {"beam without ZX", 3, 13, [](DesignSectionRecord& s) { s.DirectZX.clear(); }, missing},
      {"beam without AWY", 3, 13, [](DesignSectionRecord& s) { s.DirectAWY.clear(); }, missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild({{2, {1500, 40, 30, 300, 60}}, {13, {0, 0, 60, -100, 0}}});
    DesignSectionRecord& s = direct(DesignKindOf(c.kind));
    c.take(s);
    model::FrameMemberTable[2].DesignSymbol[1] = c.member == 2 ? "S1" : "";
    model::FrameMemberTable[13].DesignSymbol[1] = c.member == 13 ? "S1" : "";
    RunTellingMessages();

    const std::vector<std::string> ratios = Lines("model.PLM");
    const auto line = std::find_if(ratios.begin(), ratios.end(),
                                   [&](const std::string& l) { return std::atoi(l.c_str()) == c.member; });
    ASSERT_NE(line, ratios.end());
    std::string rest = line->substr(line->find(',') + 1);
    const double bending = std::atof(rest.c_str());
    const double shear = std::atof(rest.substr(rest.find(',') + 1).c_str());
    KindChecksShown(DesignKindOf(c.kind), " " + std::to_string(c.member), c.note);
    if (*c.note == '\0') {
      EXPECT_GT(bending, 0) << *line;
      EXPECT_LT(bending, RatioNotANumber) << *line;
      EXPECT_LT(shear, RatioNotANumber) << *line;
      continue;
    }
    EXPECT_EQ(bending, RatioNotANumber) << *line;
    EXPECT_TRUE(diagrams::CheckRatioNotChecked(bending));
  }
}

// The walk over every kind the design checks: each row takes from one
// section a quantity its check uses (or one no force at hand needs) and runs
// the whole design in check mode, long-term and short-term, with every
// member loaded and the truss in compression. A position whose check needs
// what the section does not give reads "not checked": 99.99 in the
// check-ratio file and the member record (the plot's mark), the note in the
// listing, counted and named on the run window; a check that needs nothing
// missing is made.
TEST_F(DesignRunKindsTest, EveryKindWithoutAQuantityItNeedsReadsNotChecked) {
  const char* const noSteel = "鉄骨断面性能がないため算定できません";
  const char* const shortOf = "断面性能が不足のため検定できません";
  // A count below 0 and concrete without strength never reach the run: the
  // check before it refuses them.
  const char* const refused = "refused";
  const int32_t truss = testsupport::FrameFixtureIds::TrussNo;
  using Take = std::function<void(DesignSectionRecord&)>;
  struct Case {
    const char* what;
    int32_t kind;       // the kind whose summary counts the position
    int32_t member;     // negative: the truss
    int32_t row;        // the user section row the row changes
    Take take;
    const char* note;  // "" for a check that is made
  };
  // A count of 0 and a pitch left empty take the least the preparation
  // gives; a count below 0 reaches the run as no bars at all. Concrete
  // left without strength in the section and the materials has none.
  const Take noFc = [](DesignSectionRecord& s) { s.ConcreteFc = DesignMaterial.ConcreteFc = ""; };
  const Take noBarsOnEitherFace = [](DesignSectionRecord& s) { s.MainBarCount1 = s.MainBarCount2 = -4; };
  const Take noLegs = [](DesignSectionRecord& s) { s.ShearBarCountX = s.ShearBarCountY = -2; };
  const Take directOnly = [](DesignSectionRecord& s) {
    s.ShapeX = 0;
    s.ShapeXH = s.ShapeXB = s.ShapeXT1 = s.ShapeXT2 = "";
    s.DirectA = "118.45";
  };
  const Take noSteelPart = [](DesignSectionRecord& s) {
    s.ShapeX = 0;
    s.ShapeXH = s.ShapeXB = s.ShapeXT1 = s.ShapeXT2 = "";
    s.DirectA = "1";
  };
  const Case cases[] = {
      {"RC beam, every quantity", 1, 11, 1, [](DesignSectionRecord&) {}, ""},
      {"RC beam with top bars 0 (the least count)", 1, 11, 1, [](DesignSectionRecord& s) { s.MainBarCount1 = 0; },
       ""},
      {"RC beam with a stirrup pitch left empty", 1, 11, 1, [](DesignSectionRecord& s) { s.ShearBarPitch = ""; }, ""},
      {"RC beam without the bars of its tension face", 1, 11, 1,
       [](DesignSectionRecord& s) { s.MainBarCount1 = -4; }, refused},
      {"RC beam without bars on its compression face", 1, 11, 1,
       [](DesignSectionRecord& s) { s.MainBarCount2 = -4; }, refused},
      {"RC beam without stirrup legs", 1, 11, 1, noLegs, refused},
      {"RC beam without concrete strength", 1, 11, 1, noFc, refused},
      {"RC column, every quantity", 2, 5, 2, [](DesignSectionRecord&) {}, ""},
      {"RC column without bars", 2, 5, 2, noBarsOnEitherFace, refused},
      {"RC column without hoop legs", 2, 5, 2, noLegs, refused},
      {"RC column without concrete strength", 2, 5, 2, noFc, refused},
      {"SRC beam, every quantity", 5, 9, 3, [](DesignSectionRecord&) {}, ""},
      {"SRC beam with its steel given by an area alone", 5, 9, 3, noSteelPart, noSteel},
      {"SRC beam without the bars of its tension face", 5, 9, 3,
       [](DesignSectionRecord& s) { s.MainBarCount1 = -4; }, refused},
      {"SRC beam without stirrup legs", 5, 9, 3, noLegs, refused},
      {"SRC beam without concrete strength", 5, 9, 3, noFc, refused},
      {"SRC column, every quantity", 6, 1, 4, [](DesignSectionRecord&) {}, ""},
      {"SRC column with its steel given by an area alone", 6, 1, 4, noSteelPart, noSteel},
      {"SRC column without bars", 6, 1, 4, noBarsOnEitherFace, refused},
      {"SRC column without hoop legs", 6, 1, 4, noLegs, refused},
      {"SRC column without concrete strength", 6, 1, 4, noFc, refused},
      {"encased tube, every quantity", 61, 2, 6, [](DesignSectionRecord&) {}, ""},
      {"encased tube without concrete strength", 61, 2, 6, noFc, refused},
      {"encased tube without bars", 61, 2, 6, noBarsOnEitherFace, refused},
      {"encased tube given by its steel area alone", 61, 2, 6, [](DesignSectionRecord& s) { s.DirectA = "100"; },
       shortOf},
      {"encased tube without hoop legs", 61, 2, 6, noLegs, refused},
      {"filled and encased tube, every quantity", 62, 3, 7, [](DesignSectionRecord&) {}, ""},
      {"filled and encased tube without concrete strength", 62, 3, 7, noFc, refused},
      {"filled and encased tube without bars", 62, 3, 7, noBarsOnEitherFace, refused},
      {"filled and encased tube without hoop legs", 62, 3, 7, noLegs, refused},
      {"filled tube, every quantity", 63, 4, 8, [](DesignSectionRecord&) {}, ""},
      {"filled tube without concrete strength", 63, 4, 8, noFc, refused},
      {"filled tube given by its steel area alone", 63, 4, 8, [](DesignSectionRecord& s) { s.DirectA = "100"; },
       shortOf},
      {"brace in compression, every quantity", 4, -truss, 5, [](DesignSectionRecord&) {}, ""},
      {"brace in compression given by its area alone", 4, -truss, 5, directOnly, shortOf},
      // The analysis took the brace as an ordinary member: it truly carries
      // the compression its section has no values for.
      {"brace in compression flagged as a tension member", 4, -truss, 5,
       [](DesignSectionRecord& s) { s.TensionMember = 1; }, "引張材に圧縮・曲げが生じるため検定していません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(EveryMemberLoaded());
    // The truss in compression: 100 kN.
    {
      std::ifstream in(folder_.File("STRA1.WOK"), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string all = text.str();
      const std::string plain = std::to_string(truss) + ",0,1,0,";
      const std::size_t at = all.rfind(plain);
      ASSERT_NE(at, std::string::npos);
      all.replace(at, plain.size(), std::to_string(truss) + ",0,1,100,");
      const std::string jEnd = "\r\n6,0,";
      const std::size_t j = all.find(jEnd, at);
      ASSERT_NE(j, std::string::npos);
      all.replace(j, jEnd.size(), "\r\n6,-100,");
      std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << all;
    }
    testsupport::TubeUserSection(6, "CE1", KindEncasedTube, 4);
    testsupport::TubeUserSection(7, "CFE1", KindFilledEncasedTube, 3);
    testsupport::TubeUserSection(8, "CF1", KindFilledTube, 4);
    DesignSectionRecord& brace = SteelH300(KindSteelColumn);
    brace.Symbol = "S2";
    DesignControl.DesignSectionCount = 8;
    model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
    model::FrameMemberTable[3].DesignSymbol[1] = "CFE1";
    model::FrameMemberTable[4].DesignSymbol[1] = "CF1";
    model::TrussTable[1].TrussDesignSymbol = "S2";
    c.take(UserDesignSections[static_cast<std::size_t>(c.row)]);
    // The columns' hoops are checked short-term only.
    ShortTermAsLongTerm();
    const std::vector<std::string> messages = RunTellingMessages();
    if (c.note == refused) {
      // Refused before the run, naming the section or the materials whose
      // value it is: nothing is designed.
      ASSERT_EQ(messages.size(), 1u);
      const std::string section = "断面 " + UserDesignSections[static_cast<std::size_t>(c.row)].Symbol + " の";
      EXPECT_TRUE(messages[0].rfind(section, 0) == 0 || messages[0].rfind("材料定義の", 0) == 0) << messages[0];
      EXPECT_FALSE(std::filesystem::exists(folder_.File("model.PLM")));
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(folder_.File("model.PLM")))
        << (messages.empty() ? std::string() : messages.front());

    const std::vector<std::string> ratios = Lines("model.PLM");
    const int32_t fileNo = c.member < 0 ? -c.member : c.member;
    const auto line = std::find_if(ratios.begin(), ratios.end(),
                                   [&](const std::string& l) { return std::atoi(l.c_str()) == fileNo; });
    ASSERT_NE(line, ratios.end());
    // The largest bending and shear ratios of the line, the ratios not asked for left out.
    double bending = RatioNotAsked, shear = RatioNotAsked;
    std::string rest = *line;
    for (int k = 0; k < 6; ++k) {
      rest = rest.substr(rest.find(',') + 1);
      double& to = k % 2 == 0 ? bending : shear;
      to = std::max(to, std::atof(rest.c_str()));
    }
    const auto larger = [](const auto& r) {
      return std::max(r.CheckRatios.Max.M.Written(), r.CheckRatios.Max.Q.Written());
    };
    const float recordMax =
        c.member < 0 ? larger(model::TrussTable[1])
                     : larger(model::FrameMemberTable[static_cast<std::size_t>(
                           model::MemberIndexByNumber[static_cast<std::size_t>(c.member)])]);
    KindChecksShown(DesignKindOf(c.kind), c.member < 0 ? "トラス" + std::to_string(-c.member) : " " + std::to_string(c.member),
                    c.note);
    if (*c.note == '\0') {
      EXPECT_LT(bending, RatioNotANumber) << *line;
      EXPECT_LT(shear, RatioNotANumber) << *line;
      EXPECT_GE(bending, 0) << *line;
      EXPECT_FALSE(diagrams::CheckRatioNotChecked(recordMax));
      continue;
    }
    EXPECT_EQ(std::max(bending, shear), RatioNotANumber) << *line;
    EXPECT_TRUE(diagrams::CheckRatioNotChecked(recordMax)) << recordMax;
  }
}

// An end whose symbol names no section of the member's kind (a typo, a
// section of another kind) has no yield moment: where the shear method takes
// the mechanism shear (Myから算定, 比較) the other positions' short-term
// shear cannot be formed. They are not checked: the listing names the end,
// the run window counts and names the member, the check-ratio file holds
// 99.99 for it, never half a sum of yield moments read as the member's. The
// amplified shear alone needs no end: the member is checked.
TEST_F(DesignRunKindsTest, AnEndWithoutASectionIsNamedWhereTheMechanismShearNeedsIt) {
  const char* const noJ = "Ｊ端の断面がないため検定できません";
  const char* const noI = "Ｉ端の断面がないため検定できません";
  struct Case {
    const char* what;
    int32_t kind, member;
    std::size_t end;  // the position whose symbol names no section of the kind
    const char* symbol;
    const char* own;  // the member's own section, at its other positions
    int32_t method;
    const char* note;  // "" for a member checked whole
    int32_t outlineless = 0;  // the user row of the own section whose copy without width and depth `symbol` names
  };
  const Case cases[] = {
      {"RC beam, its J end typed wrong, Myから算定", 1, 11, 5, "G9", "G1", 2, noJ},
      {"RC beam, its J end a column's section, 比較", 1, 11, 5, "C1", "G1", 0, noJ},
      {"RC beam, its I end typed wrong, Myから算定", 1, 11, 1, "G9", "G1", 2, noI},
      {"RC beam, its J end typed wrong, QEを割増し", 1, 11, 5, "G9", "G1", 1, ""},
      {"RC column, its J end typed wrong, Myから算定", 2, 5, 5, "C9", "C1", 2, noJ},
      {"RC column, its I end typed wrong, 比較", 2, 5, 1, "C9", "C1", 0, noI},
      {"SRC beam, its J end typed wrong, Myから算定", 5, 9, 5, "SG9", "SG1", 2, noJ},
      {"SRC column, its J end typed wrong, 比較", 6, 1, 5, "SC9", "SC1", 0, noJ},
      {"SRC column, its J end typed wrong, QEを割増し", 6, 1, 5, "SC9", "SC1", 1, ""},
      // A section of the kind that gives nothing to design with yields
      // nothing either.
      {"RC beam, its J end a section without width and depth, Myから算定", 1, 11, 5, "X6", "G1", 2, noJ, 1},
      {"SRC column, its I end a section without width and depth, 比較", 6, 1, 1, "X6", "SC1", 0, noI, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(EveryMemberLoaded());
    model::FrameMemberRecord& m =
        model::FrameMemberTable[static_cast<std::size_t>(model::MemberIndexByNumber[static_cast<std::size_t>(c.member)])];
    for (std::size_t p : {1u, 3u, 5u}) m.DesignSymbol[p] = c.own;
    m.DesignSymbol[c.end] = c.symbol;
    if (c.outlineless != 0) {
      DesignSectionRecord& other = UserDesignSections[6];
      other = UserDesignSections[static_cast<std::size_t>(c.outlineless)];
      other.Symbol = c.symbol;
      other.RcWidth = other.RcDepth = "";
      DesignControl.DesignSectionCount = 6;
    }
    DesignControl.RcBeamShearMethod = DesignControl.RcColumnShearMethod = c.method;
    // Every member listed in full, as it is designed.
    DesignControl.MembersPerSymbol = 0;
    ShortTermAsLongTerm();
    RunTellingMessages();
    ASSERT_TRUE(std::filesystem::exists(folder_.File("model.PLM")));
    KindChecksShown(DesignKindOf(c.kind), " " + std::to_string(c.member), c.note);
    const std::vector<std::string> ratios = Lines("model.PLM");
    const auto line = std::find_if(ratios.begin(), ratios.end(),
                                   [&](const std::string& l) { return std::atoi(l.c_str()) == c.member; });
    ASSERT_NE(line, ratios.end());
    double shear = RatioNotAsked;
    std::string rest = *line;
    for (int k = 0; k < 6; ++k) {
      rest = rest.substr(rest.find(',') + 1);
      if (k % 2 == 1) shear = std::max(shear, std::atof(rest.c_str()));
    }
    if (*c.note == '\0') {
      EXPECT_LT(shear, RatioNotANumber) << *line;
    } else {
      EXPECT_EQ(shear, RatioNotANumber) << *line;
    }
  }
}

// A member with a section that can be checked at its I end and centre and one
// that cannot at its J end, in every kind: it is listed whole under each of
// its sections, and every position shows what its own section gives in both
// blocks alike. The I end and the centre carry the checks of their section
// (the rows of the same member on that section alone), never the zeros of a
// check not made; the J end carries its section's note in both blocks. The
// check-ratio file holds 99.99 for the member, its J end being not checked,
// and the run window counts that end under its kind, naming the member.
TEST_F(DesignRunKindsTest, EachPositionShowsWhatItsOwnSectionGives) {
  const char* const noOutline = "断面の幅・せいがないため算定していません";
  const char* const noProperties = "断面性能がないため検定していません";
  const auto rcOutlineTaken = [](DesignSectionRecord& s) { s.RcWidth = s.RcDepth = ""; };
  const auto shapeTaken = [](DesignSectionRecord& s) {
    s.ShapeX = 0;
    s.ShapeXH = s.ShapeXB = s.ShapeXT1 = s.ShapeXT2 = "";
  };
  struct Case {
    const char* what;
    int32_t kind, member, row;  // the member's row of the frame; its section's user row
    std::function<void()> build;
    std::function<void(DesignSectionRecord&)> spoil;
    const char* note;
  } cases[] = {
      {"RC beam", 1, 11, 1, [] {}, rcOutlineTaken, noOutline},
      {"RC column", 2, 5, 2, [] {}, rcOutlineTaken, noOutline},
      {"SRC beam", 5, 9, 3, [] {}, rcOutlineTaken, noOutline},
      {"SRC column", 6, 1, 4, [] {}, rcOutlineTaken, noOutline},
      {"steel beam", 3, 13, 5, [] { SteelH300(KindSteelBeam); }, shapeTaken, noProperties},
      {"steel column", 4, 13, 5, [] { SteelH300(KindSteelColumn); }, shapeTaken, noProperties},
      {"encased tube column", 61, 2, 5, [] { testsupport::TubeUserSection(5, "S1", KindEncasedTube, 4); }, shapeTaken,
       noProperties},
      {"filled and encased tube column", 62, 2, 5, [] { testsupport::TubeUserSection(5, "S1", KindFilledEncasedTube, 3); },
       shapeTaken, noProperties},
      {"filled tube column", 63, 2, 5, [] { testsupport::TubeUserSection(5, "S1", KindFilledTube, 4); }, shapeTaken,
       noProperties},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::FrameMemberRecord* member = nullptr;
    // The run with the member on one section, or its J end on a copy that
    // cannot be checked.
    const auto run = [&](bool mixed) {
      Rebuild(EveryMemberLoaded());
      c.build();
      DesignControl.DesignSectionCount = 6;
      DesignControl.MembersPerSymbol = 0;  // every member in full under each section
      DesignSectionRecord& good = UserDesignSections[static_cast<std::size_t>(c.row)];
      member = &model::FrameMemberTable[static_cast<std::size_t>(
          model::MemberIndexByNumber[static_cast<std::size_t>(c.member)])];
      member->DesignSymbol[1] = good.Symbol;
      if (mixed) {
        DesignSectionRecord& other = UserDesignSections[6];
        other = good;
        other.Symbol = "X6";
        c.spoil(other);
        member->DesignSymbol[5] = "X6";
      }
      RunTellingMessages();
      return Lines("model.LST");
    };
    // The lines of the member each time the listing lists it, from its first
    // row to the blank line after its J end: those of its I end and centre,
    // and those from its J end's first row on.
    const std::regex start("^ *" + std::to_string(c.member) + " +[0-9]+ 始(Ｘ|Ｙ| )L ");
    const std::regex valueRow("^[ 0-9]*(始|中|終)?(Ｘ|Ｙ| )L ");
    struct Listed {
      std::vector<std::string> ends, j;
    };
    const auto listed = [&](const std::vector<std::string>& lines) {
      std::vector<Listed> found;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!std::regex_search(lines[k], start)) continue;
        Listed l;
        for (std::size_t r = k; r < lines.size() && !(lines[r].empty() && !l.j.empty()); ++r)
          (l.j.empty() && lines[r].find(" 終") == std::string::npos ? l.ends : l.j).push_back(lines[r]);
        found.push_back(l);
      }
      return found;
    };
    const std::vector<Listed> alone = listed(run(false));
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_FALSE(alone[0].ends.empty());
    ASSERT_FALSE(alone[0].j.empty());
    for (const std::string& row : alone[0].j) EXPECT_EQ(row.find(c.note), std::string::npos) << row;
    const std::vector<Listed> mixed = listed(run(true));
    ASSERT_EQ(mixed.size(), 2u);
    for (const Listed& l : mixed) {
      // The I end and the centre as on their section alone.
      EXPECT_EQ(l.ends, alone[0].ends);
      // Every row of the J end: its section's note ends it.
      std::size_t rows = 0;
      for (const std::string& row : l.j) {
        if (!std::regex_search(row, valueRow)) continue;
        ++rows;
        const std::size_t at = row.find(c.note);
        EXPECT_NE(at, std::string::npos) << row;
        if (at != std::string::npos) {
          EXPECT_EQ(row.find_first_not_of(' ', at + std::string(c.note).size()), std::string::npos) << row;
        }
      }
      EXPECT_GT(rows, 0u);
    }
    const std::vector<std::string> ratios = Lines("model.PLM");
    const auto line = std::find_if(ratios.begin(), ratios.end(),
                                   [&](const std::string& l) { return std::atoi(l.c_str()) == c.member; });
    ASSERT_NE(line, ratios.end());
    EXPECT_EQ(std::atof(line->substr(line->find(',') + 1).c_str()), RatioNotANumber) << *line;
    EXPECT_TRUE(diagrams::CheckRatioNotChecked(member->CheckRatios.Max.M.Written()));
    // The run window counts the J end under the kind and names the member.
    std::vector<std::string> shown;
    for (const forms::PrintedText& item : progress_.Surface().Items()) shown.push_back(item.text);
    const std::string kindLine = "  " + DesignKindName(DesignKindOf(c.kind)) + "  算定できなかった位置の数 = ";
    const auto summary = std::find_if(shown.begin(), shown.end(),
                                      [&](const std::string& t) { return t.rfind(kindLine, 0) == 0; });
    ASSERT_NE(summary, shown.end());
    ASSERT_NE(summary + 1, shown.end());
    EXPECT_GT(std::atoi(summary->substr(kindLine.size()).c_str()), 0) << *summary;
    EXPECT_NE((summary + 1)->find(" " + std::to_string(c.member)), std::string::npos) << *(summary + 1);
  }
}

// The RC and SRC calculations take frame members only: a truss put in an RC
// beam section was asked for and is never designed. It reads as not
// designed in the listing, the check-ratio file, the summary and the
// message, never as the 0 of a pass nor as a member left out.
TEST_F(DesignRunKindsTest, ATrussInAnRcSectionIsNotDesignedAndSaysSo) {
  model::TrussTable[1].TrussDesignSymbol = "G1";
  const std::vector<std::string> messages = RunTellingMessages();
  const std::string truss = std::to_string(testsupport::FrameFixtureIds::TrussNo);
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_LT(Find(lines, "トラス " + truss + " はＲＣ梁の断面 G1 では算定できません"), lines.size());
  const std::vector<std::string> ratios = Lines("model.PLM");
  ASSERT_FALSE(ratios.empty());
  EXPECT_EQ(std::atoi(ratios.back().c_str()), testsupport::FrameFixtureIds::TrussNo);
  EXPECT_EQ(std::atof(ratios.back().substr(ratios.back().find(',') + 1).c_str()), RatioNotANumber) << ratios.back();
  std::vector<std::string> shown;
  for (const forms::PrintedText& item : progress_.Surface().Items()) shown.push_back(item.text);
  const auto summary = std::find(shown.begin(), shown.end(),
                                 "  ＲＣ梁  算定できなかった位置の数 = 1" + KindNgCountsText(0, 0));
  ASSERT_NE(summary, shown.end());
  ASSERT_NE(summary + 1, shown.end());
  EXPECT_NE((summary + 1)->find("トラス" + truss), std::string::npos) << *(summary + 1);
  EXPECT_EQ(DesignRunMembersWithoutSection(), std::vector<int32_t>{13});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("ＲＣ梁 1"), std::string::npos) << messages[0];
}

// A run of a model none of whose members lies in a design section designs
// nothing: no member reads as a pass or a failure, and the run says why.
TEST_F(DesignRunKindsTest, AModelWithoutDesignSectionsReadsNoRatio) {
  DesignControl.DesignSectionCount = 0;
  const std::vector<std::string> messages = RunTellingMessages();
  EXPECT_TRUE(messages.empty());
  const std::vector<std::string> ratios = Lines("model.PLM");
  EXPECT_EQ(ratios.size(), 14u);
  for (const std::string& line : ratios) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.substr(5), ",  -1.0000,  -1.0000,  -1.0000,  -1.0000,  -1.0000,  -1.0000");
  }
  std::vector<std::string> shown;
  for (const forms::PrintedText& item : progress_.Surface().Items()) shown.push_back(item.text);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "  断面算定の結果");
  EXPECT_EQ(shown[1], MembersWithoutSectionLine(14));
  EXPECT_EQ(shown[2], "      部材 1 2 3 4 5 6 7 8 ほか 6");
}

// The stress file gives no axial force at a member's centre: every column
// kind checks its centre with the mean of its ends' axial forces (here the
// column's 1500 kN at both ends, no moment), never with none.
TEST_F(DesignRunKindsTest, ColumnCentresAreCheckedWithTheAxialForce) {
  const auto numbers = [](const std::string& text) {
    std::vector<double> out;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
      char* end = nullptr;
      const double v = std::strtod(token.c_str(), &end);
      if (end != token.c_str() && *end == '\0') out.push_back(v);
    }
    return out;
  };
  struct Case {
    const char* title;
    std::function<void()> build;
    bool steelShare = true;  // the filled and encased tube leaves the axial force to its concrete
  } cases[] = {
      {"        鉄骨柱部材の断面算定",
       [] {
         SteelH300(KindSteelColumn);
         model::FrameMemberTable[2].DesignSymbol[1] = "S1";
       }},
      {"        被覆形鋼管コンクリート柱の断面算定",
       [] {
         testsupport::TubeUserSection(5, "CE1", KindEncasedTube, 4);
         model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
       }},
      {"        充填被覆形鋼管コンクリート柱の断面算定",
       [] {
         testsupport::TubeUserSection(5, "CFE1", KindFilledEncasedTube, 3);
         model::FrameMemberTable[2].DesignSymbol[1] = "CFE1";
       },
       false},
      {"        充填形鋼管コンクリート柱の断面算定",
       [] {
         testsupport::TubeUserSection(5, "CF1", KindFilledTube, 4);
         model::FrameMemberTable[2].DesignSymbol[1] = "CF1";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Rebuild({{2, {1500, 0, 0, 0, 0}}});
    c.build();
    DesignControl.DesignSectionCount = 5;
    DesignControl.MembersPerSymbol = 0;  // every member in full
    SectionDesignRun();
    const std::vector<std::string> lines = Lines("model.LST");
    const std::size_t title = Find(lines, c.title);
    ASSERT_LT(title, lines.size());
    std::size_t centre = title;
    while (centre < lines.size() && lines[centre].find("中 L ") == std::string::npos) ++centre;
    std::string block;
    for (std::size_t k = title; k < lines.size() && k < title + 60; ++k) block += lines[k] + "\n";
    ASSERT_LT(centre, lines.size()) << block;
    const std::string& row = lines[centre];
    const std::vector<double> values = numbers(row.substr(row.find("中 L ") + std::string("中 L ").size()));
    ASSERT_GE(values.size(), 2u) << row;
    EXPECT_EQ(values.front(), 1500) << row;
    if (c.steelShare) {
      EXPECT_GT(values.back(), 0) << row;  // the ratio of the steel's share of it
    }
  }
}

// Tube columns in a whole run: the sections prepared from the user's data,
// each tube kind's block after the SRC columns on whole pages, and the
// ratios of their members in the records and the check-ratio file.
TEST_F(DesignRunKindsTest, TubeColumnsFollowTheOtherKinds) {
  testsupport::DesignRunModelRelease();
  testsupport::DesignRunModelBuild(folder_.File("model.dat"),
                                   {{1, {1500, 0, 30, 300, 0}},
                                    {2, {3000, 0, 60, 300, 0}},
                                    {3, {3000, 0, 60, 300, 0}},
                                    {4, {1500, 0, 30, 80, 0}}},
                                   {});
  testsupport::TubeUserSection(5, "CE1", KindEncasedTube, 4);
  testsupport::TubeUserSection(6, "CFE1", KindFilledEncasedTube, 3);
  testsupport::TubeUserSection(7, "CF1", KindFilledTube, 4);
  DesignControl.DesignSectionCount = 7;
  // The tube designs read the truss's entry too: it follows the frame members.
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary | std::ios::app)
      << testsupport::FrameFixtureIds::TrussNo << ",0,1,0,0,0,0,0,0,0\r\n6,0,0,0,0,0,0,0\r\n"
      << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
  model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
  model::FrameMemberTable[3].DesignSymbol[1] = "CFE1";
  model::FrameMemberTable[4].DesignSymbol[1] = "CF1";
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  std::size_t previous = Find(lines, "        ＳＲＣ柱の断面算定");
  ASSERT_LT(previous, lines.size());
  for (const char* title : {"        被覆形鋼管コンクリート柱の断面算定", "        充填被覆形鋼管コンクリート柱の断面算定",
                            "        充填形鋼管コンクリート柱の断面算定"}) {
    SCOPED_TRACE(title);
    const std::size_t start = Find(lines, title);
    ASSERT_LT(start, lines.size());
    EXPECT_GT(start, previous);
    EXPECT_EQ((start - 4) % 60, 0u) << start;
    previous = start;
  }
  for (std::size_t row : {2u, 3u, 4u}) {
    SCOPED_TRACE(row);
    EXPECT_GT(model::FrameMemberTable[row].CheckRatios.Max.M.Written(), 0);
  }
  // The encased tubes' RC part gets its shear check.
  EXPECT_GT(model::FrameMemberTable[2].CheckRatios.Max.Q.Written(), 0);
  EXPECT_GT(model::FrameMemberTable[3].CheckRatios.Max.Q.Written(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("model.PLM")));
  // The run window ends on the summary of every kind designed, in the run's
  // order, none wiped by the next: no progress line of the members pushes it
  // below the box's edge.
  const std::vector<forms::PrintedText>& shown = progress_.Surface().Items();
  std::vector<std::string> texts;
  for (const forms::PrintedText& item : shown) texts.push_back(item.text);
  const std::vector<std::string> expected = {"  断面算定の結果",
                                             "  ＲＣ梁  算定できなかった位置の数 = 0" + KindNgCountsText(0, 0),
                                             "  ＲＣ柱  算定できなかった位置の数 = 0" + KindNgCountsText(0, 0),
                                             "  ＳＲＣ梁  算定できなかった位置の数 = 0" + KindNgCountsText(0, 0),
                                             "  ＳＲＣ柱  算定できなかった位置の数 = 0" + KindNgCountsText(1, 0),
                                             "  被覆形鋼管コンクリート柱  算定できなかった位置の数 = 0",
                                             "  充填被覆形鋼管コンクリート柱  算定できなかった位置の数 = 0",
                                             "  充填形鋼管コンクリート柱  算定できなかった位置の数 = 0",
                                             MembersWithoutSectionLine(2),
                                             "      部材 13 トラス51"};
  EXPECT_EQ(texts, expected);
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.back().y, 12 * progress_.TextHeight("H"));
}


// A frame's numbers changed in place: nodes wherever a node stands (its own
// row, a member's, a truss's and a wall's ends), frame members and trusses.
struct Numbering {
  const char* name;
  std::map<int32_t, int32_t> nodes, members, trusses;
};

int32_t Renumbered(const std::map<int32_t, int32_t>& map, int32_t number) {
  const auto it = map.find(number);
  return it == map.end() ? number : it->second;
}

void FrameRenumber(const Numbering& n) {
  using namespace model;
  const auto at = [](int32_t r) { return static_cast<std::size_t>(r); };
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r) NodeIndexByNumber[at(NodeNumber[at(r)])] = 0;
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r) {
    NodeNumber[at(r)] = Renumbered(n.nodes, NodeNumber[at(r)]);
    NodeIndexByNumber[at(NodeNumber[at(r)])] = r;
    MaxNodeNumber = std::max(MaxNodeNumber, NodeNumber[at(r)]);
  }
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r)
    MemberIndexByNumber[at(FrameMemberTable[at(r)].MemberNo)] = 0;
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) {
    FrameMemberRecord& m = FrameMemberTable[at(r)];
    m.MemberNo = Renumbered(n.members, m.MemberNo);
    MemberIndexByNumber[at(m.MemberNo)] = r;
    MemberNodeI[at(r)] = Renumbered(n.nodes, MemberNodeI[at(r)]);
    MemberNodeJ[at(r)] = Renumbered(n.nodes, MemberNodeJ[at(r)]);
    MaxMemberNumber = std::max(MaxMemberNumber, m.MemberNo);
  }
  for (int32_t r = 1; r <= ModelHeader.TrussCount; ++r) {
    TrussRecord& t = TrussTable[at(r)];
    TrussIndexByNumber[at(t.TrussNo)] = 0;
    t.TrussNo = Renumbered(n.trusses, t.TrussNo);
    TrussIndexByNumber[at(t.TrussNo)] = r;
    t.NodeI = Renumbered(n.nodes, t.NodeI);
    t.NodeJ = Renumbered(n.nodes, t.NodeJ);
    MaxTrussNumber = std::max(MaxTrussNumber, t.TrussNo);
  }
  for (int32_t r = 1; r <= ModelHeader.WallCount; ++r)
    for (int k = 1; k <= 4; ++k) WallTable[at(r)].WallNode[at(k)] = Renumbered(n.nodes, WallTable[at(r)].WallNode[at(k)]);
}

// The listing (CP932 lines; `utf8` the whole text) of the frame of every
// kind: tubes on columns 2-4, a steel beam on 13, a steel column on the
// truss, loaded by `loads`, numbered by `n`, `change` made to the model
// last. Layout 1 writes a short-term row's margin on a line of its own;
// layout 2 writes the short-term rows whole, the same stress file standing
// for the horizontal cases.
std::vector<std::string> KindsFrameListing(testsupport::TestFolder& folder,
                                           const std::map<int32_t, testsupport::DesignRunEndForces>& loads,
                                           int32_t layout, const Numbering& n, const std::function<void()>& change,
                                           std::string& utf8) {
  testsupport::DesignRunModelRelease();
  std::map<int32_t, testsupport::DesignRunEndForces> renumbered;
  for (const auto& [member, f] : loads) renumbered[Renumbered(n.members, member)] = f;
  testsupport::DesignRunModelBuild(folder.File("model.dat"), renumbered, {}, [&] { FrameRenumber(n); });
  const int32_t truss = testsupport::FrameFixtureIds::TrussNo;
  std::ofstream(folder.File("STRA1.WOK"), std::ios::binary | std::ios::app)
      << Renumbered(n.trusses, truss) << ",0," << Renumbered(n.nodes, 1) << ",0,0,0,0,0,0,0\r\n"
      << Renumbered(n.nodes, 6) << ",0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
  testsupport::TubeUserSection(7, "CE1", KindEncasedTube, 4);
  testsupport::TubeUserSection(8, "CFE1", KindFilledEncasedTube, 3);
  testsupport::TubeUserSection(9, "CF1", KindFilledTube, 4);
  UserDesignSections[6] = SteelH300(KindSteelColumn);
  UserDesignSections[6].Symbol = "S2";
  SteelH300(KindSteelBeam);
  DesignControl.DesignSectionCount = 9;
  model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
  model::FrameMemberTable[3].DesignSymbol[1] = "CFE1";
  model::FrameMemberTable[4].DesignSymbol[1] = "CF1";
  model::FrameMemberTable[13].DesignSymbol[1] = "S1";
  model::TrussTable[1].TrussDesignSymbol = "S2";
  for (const char* name : {"STRA2.WOK", "STRA3.WOK"})
    std::filesystem::copy_file(folder.File("STRA1.WOK"), folder.File(name),
                               std::filesystem::copy_options::overwrite_existing);
  DesignControl.DesignCaseLayout = layout;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseYPlus = 3;
  if (change) change();
  SectionDesignRun();
  std::vector<std::string> lines;
  utf8.clear();
  for (const std::string& line : ListingFileLines(folder.File("model.LST"))) {
    lines.push_back(text::Utf8ToCp932(line));
    utf8 += line + "\n";
  }
  return lines;
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string RightIn(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// A whole number (a sign allowed) renumbered by `map` with its sign kept;
// nullopt for any other word.
std::optional<std::string> NumberRenumbered(const std::map<int32_t, int32_t>& map, const std::string& word) {
  const std::string digits = !word.empty() && word[0] == '-' ? word.substr(1) : word;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::string renumbered = std::to_string(Renumbered(map, std::stoi(digits)));
  return digits.size() < word.size() ? "-" + renumbered : renumbered;
}

// The line of the listing of the frame numbered small (CP932, a byte a
// cell) as the listing of the renumbered frame must hold it: the member
// cell six wide and the node cell eight with the numbers renumbered, a
// margin or heading three blanks further right, every column after them in
// its place; in a table of ratios each cell's number two cells wider.
std::string WideLine(const std::string& small, std::size_t shortCell, const std::map<int32_t, int32_t>& members,
                     const std::map<int32_t, int32_t>& nodes) {
  if (shortCell > 0) {
    std::string wide;
    for (std::size_t at = 0; at < small.size(); at += shortCell) {
      const std::string cell = small.substr(at, shortCell);
      const std::optional<std::string> number = NumberRenumbered(members, Trimmed(cell.substr(0, 7)));
      wide += number ? "  " + RightIn(*number, 7) + cell.substr(7) : "  " + cell;
    }
    return wide;
  }
  const std::string padded = small.size() < 11 ? small + std::string(11 - small.size(), ' ') : small;
  const std::string memberWord = Trimmed(padded.substr(0, 4)), nodeCell = padded.substr(4, 7);
  const std::optional<std::string> member = NumberRenumbered(members, memberWord);
  const std::optional<std::string> node =
      nodeCell.rfind("  ", 0) == 0 ? NumberRenumbered(nodes, Trimmed(nodeCell)) : std::nullopt;
  std::string start;
  if (member || (memberWord.empty() && node)) {
    start = (member ? RightIn(*member, 6) : std::string(6, ' ')) + (node ? "  " + RightIn(*node, 6) : " " + nodeCell);
  } else if (memberWord == "No.") {
    start = "   No. " + nodeCell;
  } else {
    start = "   " + padded.substr(0, 11);
  }
  if (small.size() < 11) start.erase(start.find_last_not_of(' ') + 1);  // a margin line ends where its text does
  return start + small.substr(std::min<std::size_t>(small.size(), 11));
}

// Every design listing (RC, steel, SRC and tube beams and columns, a steel
// column's truss, the tables of ratios) of a frame whose members, truss and
// nodes carry numbers up to the largest the data file takes: the number
// cells widen and every other column stays where the listing of the same
// frame numbered small puts it, line for line, so that no value leaves the
// heading it stands under; the frame numbered small keeps its layout.
TEST_F(DesignRunKindsTest, LargeItemNumbersWidenTheirCellsAndMoveNoOtherColumn) {
  std::map<int32_t, int32_t> fiveDigitMembers, edgeNodes, otherNodes;
  for (int32_t m = 1; m <= 13; ++m) fiveDigitMembers[m] = 10000 + m;
  for (int32_t n = 1; n <= 13; ++n) edgeNodes[n] = 99987 + n;  // node 13 (a beam's J end) 100000
  edgeNodes[20] = 99000;
  otherNodes = {{1, 100000}};  // a column's, the truss's I end
  for (int32_t n = 2; n <= 20; ++n) otherNodes[n] = 90000 + n;
  std::map<int32_t, int32_t> edgeMembers;
  for (int32_t m = 1; m <= 13; ++m) edgeMembers[m] = 99987 + m;  // the steel beam 13 is 100000
  const int32_t truss = testsupport::FrameFixtureIds::TrussNo;
  const Numbering numberings[] = {
      {"as it stands", {}, {}, {}},
      {"members up to 100000, a truss of five digits", {}, edgeMembers, {{truss, 10000}}},
      {"nodes up to 100000", edgeNodes, {}, {}},
      {"the truss 100000 on node 100000, members of five digits", otherNodes, fiveDigitMembers, {{truss, 100000}}},
  };
  // Layout 1 writes a short-term row's margin on a line of its own; layout 2
  // writes the short-term rows whole, the same stress file standing for the
  // horizontal cases.
  for (const int32_t layout : {1, 2}) {
    SCOPED_TRACE(layout);
    std::vector<std::string> small;
    for (const Numbering& n : numberings) {
      SCOPED_TRACE(n.name);
      std::string utf8;
      const std::vector<std::string> lines = KindsFrameListing(folder_, EveryMemberLoaded(), layout, n, {}, utf8);
      EXPECT_EQ(testsupport::NumberColumnReport(utf8), "");
      if (small.empty()) {
        small = lines;
        for (const char* title : {"          ＲＣ梁の断面算定", "        ＲＣ柱の断面算定", "        鉄骨梁部材の断面算定",
                                  "        鉄骨柱部材の断面算定", "          ＳＲＣ梁の断面算定",
                                  "        ＳＲＣ柱の断面算定", "        被覆形鋼管コンクリート柱の断面算定",
                                  "        充填被覆形鋼管コンクリート柱の断面算定",
                                  "        充填形鋼管コンクリート柱の断面算定"}) {
          SCOPED_TRACE(title);
          EXPECT_LT(Find(Lines("model.LST"), title), lines.size());
        }
        EXPECT_LT(Find(Lines("model.LST"), "     No    RM    RS"), lines.size());
        EXPECT_LT(Find(Lines("model.LST"), "     No pt(%) pw(%)"), lines.size());
        continue;
      }
      std::map<int32_t, int32_t> membersAndTrusses = n.members;
      membersAndTrusses.insert(n.trusses.begin(), n.trusses.end());
      ASSERT_EQ(lines.size(), small.size());
      std::size_t shortCell = 0;  // the cell width of a table of ratios the line is in
      for (std::size_t k = 0; k < small.size(); ++k) {
        if (small[k].rfind("     No ", 0) == 0) {
          shortCell = small[k].size() / 4;
          EXPECT_EQ(small[k].size() % 4, 0u) << small[k];
        } else if (small[k].empty()) {
          shortCell = 0;
        }
        if (small[k] == lines[k] && shortCell == 0) continue;
        EXPECT_EQ(text::Cp932ToUtf8(lines[k]),
                  text::Cp932ToUtf8(WideLine(small[k], shortCell, membersAndTrusses, n.nodes)))
            << "line " << k + 1 << " of the frame numbered small: " << text::Cp932ToUtf8(small[k]);
      }
    }
  }
}

// The lines of a listing (CP932) whose margin, `width` cells wide (14 and
// what the run widened it by; an RC column's one more), shows a length that
// leaves fewer than three blanks at the margin's end, or a combination's
// label after it that is not where the labels of the rows without a length
// stand.
std::string MarginFaults(const std::vector<std::string>& lines, std::size_t width) {
  std::string faults;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    std::size_t equals = std::string::npos;
    for (const char* label : {"L=", "Lf=", "Lk=", "Lb=", "fcL="}) {
      const std::size_t at = line.find(label);
      if (at != std::string::npos && at < width) equals = at + std::strlen(label) - 1;
    }
    if (equals == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', equals + 1);
    const std::size_t valueEnd = std::min(line.find(' ', value), line.size()) - 1;
    const std::size_t label = line.find_first_not_of(' ', valueEnd + 1);
    if (valueEnd + 4 > width || (label != std::string::npos && label != width + 1 && label != width + 2))
      faults += "line " + std::to_string(k + 1) + ": " + text::Cp932ToUtf8(line) + "\n";
  }
  return faults;
}

// Every length a design listing's margins show (a member's length L, a
// face's or joint's distance Lf, a buckling length Lk, a lateral length Lb),
// each at a length the model takes: the value is shown whole, the margins of
// the run widen by what the longest needs, and every column after them
// keeps its place after them, in either layout; the ratios such lengths
// give keep their cells too.
TEST_F(DesignRunKindsTest, LongLengthsWidenTheMarginsAndMoveNoOtherColumn) {
  using namespace model;
  const auto scaled = [](double factor) {
    return [factor] {
      for (std::size_t r = 1; r < NodeX.size(); ++r) {
        NodeX[r] *= factor;
        NodeY[r] *= factor;
        NodeZ[r] *= factor;
      }
    };
  };
  const auto members = [](const std::function<void(FrameMemberRecord&)>& set) {
    for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) set(FrameMemberTable[static_cast<std::size_t>(r)]);
  };
  // The texts a case's margins must show whole, read from the model after the run.
  const auto lengthTexts = [] {
    std::vector<std::string> texts;
    for (const int32_t number : {1, 2, 3, 4, 5, 9, 11, 13}) {
      const FrameMemberRecord& m = FrameMemberTable[static_cast<std::size_t>(MemberIndexByNumber[static_cast<std::size_t>(number)])];
      texts.push_back("L=" + std::to_string(std::llround(CoordToMm * m.Length)));
    }
    return texts;
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<std::vector<std::string>()> shown;
    std::size_t extra;  // the cells every margin gains
  };
  const Case cases[] = {
      {"members 100000 times as long (up to 849 km)", scaled(100000), lengthTexts, 4},
      {"joints 15 m from the ends",
       [&] {
         scaled(10)();
         members([](FrameMemberRecord& m) { m.JointPosition[1] = m.JointPosition[2] = "15"; });
       },
       [] { return std::vector<std::string>{"Lf=15000"}; }, 1},
      {"faces 12 m from the ends",
       [&] {
         scaled(10)();
         DesignControl.HorizontalEndPosition = 2;
         members([](FrameMemberRecord& m) { m.FaceLength[2] = m.FaceLength[4] = "12"; });
       },
       [] { return std::vector<std::string>{"Lf=12000"}; }, 1},
      {"buckling factors of 40",
       [&] {
         members([](FrameMemberRecord& m) { m.BracingX() = m.BracingY() = "40"; });
         TrussTable[1].BucklingX() = TrussTable[1].BucklingY() = "40";
       },
       [] {
         std::vector<std::string> texts;
         for (int32_t r = 2; r <= 4; ++r)  // the tubes
           texts.push_back("Lk=" + std::to_string(std::llround(FrameMemberTable[static_cast<std::size_t>(r)].SteelCheckLength)));
         return texts;
       },
       1},
      // Braces further apart than the member is long brace it over its
      // length (the margins still make room for the spacing typed).
      {"a lateral spacing of 150 m",
       [] {
         FrameMemberTable[13].BracingX() = "3";
         FrameMemberTable[13].BracingY() = "150";
       },
       [] {
         const FrameMemberRecord& m = FrameMemberTable[13];
         return std::vector<std::string>{"Lb=" + std::to_string(std::llround(CoordToMm * m.Length))};
       },
       1},
      // A stocky column of the strongest steel the design takes, given by
      // its strength: its long-term allowable stress stands whole in its cell.
      {"steel given as F 440 in stocky steel and tube columns",
       [&] {
         for (std::size_t row = 6; row <= 9; ++row) UserDesignSections[row].FlangeSteelGrade = "440";
         members([](FrameMemberRecord& m) { m.BracingX() = m.BracingY() = "0.01"; });
         TrussTable[1].BucklingX() = TrussTable[1].BucklingY() = "0.01";
       },
       [] { return std::vector<std::string>{"fcL=293.3"}; }, 0},
  };
  for (const int32_t layout : {1, 2}) {
    SCOPED_TRACE(layout);
    std::string utf8;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<std::string> lines = KindsFrameListing(folder_, EveryMemberLoaded(), layout, {}, c.change, utf8);
      for (const std::string& shown : c.shown()) {
        // The label, the blanks of its cell and the whole number.
        const std::size_t equals = shown.find('=');
        EXPECT_TRUE(std::regex_search(utf8, std::regex(shown.substr(0, equals) + "= *" + shown.substr(equals + 1) + "(   |\n)")))
            << shown;
      }
      EXPECT_EQ(MarginFaults(lines, 14 + c.extra), "");
      // A slender member's ratios run past 100: each keeps its cell, never
      // the whole number at full precision.
      std::smatch leak;
      EXPECT_FALSE(std::regex_search(utf8, leak, std::regex("[0-9]\\.[0-9]{5,}"))) << leak.str();
      EXPECT_EQ(testsupport::NumberColumnReport(utf8), "");
    }
  }
}

// The cells where the words of a listing line (CP932, a byte a cell) end:
// a character followed by a blank or by the line's end; those before
// `before` only.
std::vector<std::size_t> WordEnds(const std::string& line, std::size_t before = std::string::npos) {
  std::vector<std::size_t> ends;
  for (std::size_t k = 0; k < line.size() && k < before; ++k)
    if (line[k] != ' ' && (k + 1 == line.size() || line[k + 1] == ' ')) ends.push_back(k);
  return ends;
}

// The lines of `lines` (a listing of extreme values) whose words do not
// end where those of the same line of `ordinary` (the listing of the same
// frame under ordinary loads) end. A line is found again by its first 18
// cells (a row's numbers, margin and combination label; a heading), its
// section symbol or the first member of a short table, in order; lines that only one of the two has (a count of
// failures, a blank line, a member listed in full in one and in a short
// table in the other) are passed over, and at least eight in ten written
// lines of the ordinary listing must be found again. Where a row of extreme
// values carries a note in place of some of its values (Japanese text), the
// values before the note are compared.
std::string CellFaults(const std::vector<std::string>& lines, const std::vector<std::string>& ordinary) {
  // A line of a section table by its symbol, a line of a short table by its
  // first member, whatever values follow them.
  const auto key = [](const std::string& line) {
    static const std::regex shortTableLine(" *-?[0-9]+( +[-0-9.E+*]+)+ *");
    std::istringstream words(line);
    std::string first;
    words >> first;
    for (const char* symbol : {"G1", "C1", "SG1", "SC1", "S1", "S2", "CE1", "CFE1", "CF1"})
      if (first == symbol && line.find(" X+") == std::string::npos) return "section " + first;
    if (std::regex_match(line, shortTableLine)) return "short table " + first;
    return line.substr(0, std::min<std::size_t>(line.size(), 18));
  };
  const auto blank = [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; };
  const auto noteAt = [](const std::string& line) {
    for (std::size_t k = 18; k < line.size(); ++k)
      if (static_cast<unsigned char>(line[k]) >= 0x80) return k;
    return std::string::npos;
  };
  std::string faults;
  std::size_t matched = 0, written = 0, j = 0;
  for (const std::string& expected : ordinary) {
    if (blank(expected)) continue;
    ++written;
    // The next written line with the same start, within the few lines a
    // note or a count of failures adds.
    std::size_t found = j, passed = 0;
    while (found < lines.size() && passed < 24 && key(lines[found]) != key(expected)) passed += !blank(lines[found++]);
    if (found == lines.size() || passed == 24) continue;
    j = found + 1;
    ++matched;
    // The mark of a ratio's rank ("  NG", "  #8") follows the row's cells.
    const auto unranked = [](std::string line) {
      static const std::regex mark("  (NG|#[0-9])$");
      return std::regex_replace(line, mark, "");
    };
    const std::string line = unranked(lines[found]), expectedCells = unranked(expected);
    std::size_t note = noteAt(line);
    if (note != std::string::npos && noteAt(expectedCells) == note) note = std::string::npos;
    if (WordEnds(line, note) == WordEnds(expectedCells, note == std::string::npos ? note : note - 1)) continue;
    faults += "line " + std::to_string(found + 1) + ": " + text::Cp932ToUtf8(line) + "\n  ordinary: " +
              text::Cp932ToUtf8(expected) + "\n";
  }
  if (matched * 10 < written * 8)
    faults += "only " + std::to_string(matched) + " of " + std::to_string(written) + " lines found again\n";
  return faults;
}

// Every value of every design listing (the section tables, the rows of
// every kind, the tables of ratios, pt and pw) at the largest a model can
// give it: forces of a soft frame, sections far too small for them,
// concrete and steel of high strength; in design and in check mode, both
// layouts. Each value keeps its cell: every word of every line ends where
// it ends in the listing of the same frame under ordinary loads, so no
// value stands under another's heading and no two run together.
TEST_F(DesignRunKindsTest, EveryValueAtItsLegalExtremeKeepsItsCell) {
  // Every member loaded, the first of each section above the others.
  const auto scaledLoads = [](double factor) {
    std::map<int32_t, testsupport::DesignRunEndForces> loads = EveryMemberLoaded();
    loads.insert({{6, {1000, 10, 40, 200, 10}},
                  {7, {800, 10, 30, 150, 10}},
                  {8, {600, 10, 20, 100, 10}},
                  {10, {0, 0, 150, -300, 0}},
                  {12, {0, 0, 40, -60, 0}}});
    for (auto& [member, f] : loads) {
      f.N *= factor;
      f.Q1 *= factor;
      f.Q2 *= factor;
      f.M1 *= factor;
      f.M2 *= factor;
    }
    return loads;
  };
  // The RC and SRC outlines shrunk to 200 x 200, the steel H to 100 x 50 x
  // 5 x 7.
  const auto tinySections = [] {
    for (std::size_t row = 1; row <= 4; ++row) {
      UserDesignSections[row].RcWidth = UserDesignSections[row].RcDepth = "200";
      UserDesignSections[row].RcDt = "40";
    }
    for (std::size_t row : {5u, 6u}) {
      UserDesignSections[row].ShapeXH = "100";
      UserDesignSections[row].ShapeXB = "50";
      UserDesignSections[row].ShapeXT1 = "5";
      UserDesignSections[row].ShapeXT2 = "7";
    }
  };
  const auto highStrength = [] {
    for (std::size_t row = 1; row <= 9; ++row) {
      if (!UserDesignSections[row].ConcreteFc.empty() || row <= 4) UserDesignSections[row].ConcreteFc = "60";
      if (row >= 5) UserDesignSections[row].FlangeSteelGrade = UserDesignSections[row].WebSteelGrade = "440";
    }
  };
  struct Case {
    const char* name;
    double loadFactor;
    std::function<void()> change;
  } cases[] = {
      {"forces 3 times larger", 3, {}},
      {"forces 10 times larger", 10, {}},
      {"forces 30 times larger", 30, {}},
      {"forces a thousand times larger", 1000, {}},
      {"forces a million times larger", 1e6, {}},
      {"tiny sections under forces 100 times larger", 100, tinySections},
      {"high-strength concrete and steel under forces 1000 times larger", 1000, highStrength},
  };
  for (const int32_t method : {1, 0}) {
    SCOPED_TRACE(method == 1 ? "check mode" : "design mode");
    for (const int32_t layout : {1, 2}) {
      SCOPED_TRACE(layout);
      // One member of each section listed in full, the others in the short
      // tables of ratios (or of pt and pw): a second steel beam and a
      // second encased tube give the steel and the tube kinds theirs.
      const auto frame = [method] {
        DesignControl.DesignMethod = method;
        DesignControl.MembersPerSymbol = 1;
        model::FrameMemberTable[10].DesignSymbol[1] = "S1";
        model::FrameMemberTable[6].DesignSymbol[1] = "CE1";
      };
      std::string utf8;
      const std::vector<std::string> ordinary = KindsFrameListing(folder_, scaledLoads(1), layout, {}, frame, utf8);
      for (const char* table : {"     No    RM    RS     No", "     No pt(%) pw(%)", "     No    RM    RS    pw"}) {
        SCOPED_TRACE(table);
        EXPECT_NE(utf8.find(table), std::string::npos);
      }
      for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sections that cannot carry such forces end the run on a message.
        const auto kept = platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
        const std::vector<std::string> lines = KindsFrameListing(folder_, scaledLoads(c.loadFactor), layout, {},
                                                                 [&] {
                                                                   frame();
                                                                   if (c.change) c.change();
                                                                 },
                                                                 utf8);
        platform::SetMsgBoxHook(kept);
        EXPECT_EQ(CellFaults(lines, ordinary), "");
        std::smatch leak;
        EXPECT_FALSE(std::regex_search(utf8, leak, std::regex("[0-9]\\.[0-9]{5,}"))) << leak.str();
      }
    }
  }
}

// The section tables of a listing ("   Type" first), each up to the blank
// line that ends it.
std::vector<std::vector<std::string>> SectionTables(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> tables;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind("   Type", 0) != 0) continue;
    std::vector<std::string> table;
    for (std::size_t j = k; j < lines.size() && lines[j].find_first_not_of(' ') != std::string::npos; ++j)
      table.push_back(lines[j]);
    tables.push_back(table);
  }
  return tables;
}

// Every section-table cell that a legal section can fill past its width: a
// steel given by a strength of four characters or more (one with decimals,
// "439.75") and bar counts of 100 or more widen their cells in every section
// table of the run, the headings moved alike. Against the same frame's
// ordinary listing, every word of every row (and of a steel table's unit
// line) moves right exactly as far as the heading word over it (the first
// ending at or after it; the cells' heading line is a steel table's first
// and an RC table's second), and each value stands whole, a strength never
// rounded to a number the design does not use.
TEST_F(DesignRunKindsTest, EverySectionTableCellAtItsLegalExtremeMovesWithItsHeading) {
  struct Case {
    const char* name;
    std::function<void(DesignSectionRecord&)> change;
    const char* tables;  // the heading of the tables whose rows show `shown`
    const char* shown;   // a word every row of those tables shows
  } cases[] = {
      {"steel of F 439.75", [](DesignSectionRecord& r) { r.FlangeSteelGrade = r.WebSteelGrade = "439.75"; }, " F種",
       "439.75"},
      {"flange steel of F 235.5", [](DesignSectionRecord& r) { r.FlangeSteelGrade = "235.5"; r.WebSteelGrade = "4"; },
       " F種", "235.5"},
      {"web steel of F 325.125", [](DesignSectionRecord& r) { r.FlangeSteelGrade = "4"; r.WebSteelGrade = "325.125"; },
       " F種", "325.125"},
      {"steel of F typed 0325.50", [](DesignSectionRecord& r) { r.FlangeSteelGrade = r.WebSteelGrade = "0325.50"; },
       " F種", "325.5"},
      {"100 main bars each way", [](DesignSectionRecord& r) { r.MainBarCount1 = r.MainBarCount2 = 100; }, "主筋", "100"},
      {"100 legs each way", [](DesignSectionRecord& r) { r.ShearBarCountX = r.ShearBarCountY = 100; }, "主筋", "100"},
      {"12345 bars and legs",
       [](DesignSectionRecord& r) {
         r.MainBarCount1 = r.MainBarCount2 = r.ShearBarCountX = r.ShearBarCountY = 12345;
       },
       "主筋", "12345"},
  };
  for (const int32_t layout : {1, 2}) {
    SCOPED_TRACE(layout);
    std::string utf8;
    const std::vector<std::string> ordinary = KindsFrameListing(folder_, EveryMemberLoaded(), layout, {}, {}, utf8);
    const std::vector<std::vector<std::string>> ordinaryTables = SectionTables(ordinary);
    for (const char* heading : {" F種", "主筋"}) {
      SCOPED_TRACE(heading);
      EXPECT_GE(std::count_if(ordinaryTables.begin(), ordinaryTables.end(),
                              [&](const std::vector<std::string>& t) {
                                return t[0].find(text::Utf8ToCp932(heading)) != std::string::npos;
                              }),
                4);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const auto kept = platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
      const std::vector<std::string> lines = KindsFrameListing(folder_, EveryMemberLoaded(), layout, {},
                                                               [&] {
                                                                 for (std::size_t row = 1; row <= 9; ++row)
                                                                   c.change(UserDesignSections[row]);
                                                               },
                                                               utf8);
      platform::SetMsgBoxHook(kept);
      const std::vector<std::vector<std::string>> tables = SectionTables(lines);
      ASSERT_EQ(tables.size(), ordinaryTables.size()) << utf8;
      for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(text::Cp932ToUtf8(tables[t][0]));
        ASSERT_EQ(tables[t].size(), ordinaryTables[t].size());
        const std::size_t cellsHeading = tables[t][0].find(text::Utf8ToCp932(" F種")) != std::string::npos ? 0 : 1;
        const std::vector<std::size_t> heading = WordEnds(tables[t][cellsHeading]),
                                       ordinaryHeading = WordEnds(ordinaryTables[t][cellsHeading]);
        ASSERT_EQ(heading.size(), ordinaryHeading.size());
        const auto moved = [&](std::size_t end) {
          std::size_t h = 0;
          while (h + 1 < ordinaryHeading.size() && ordinaryHeading[h] < end) ++h;
          return end + (heading[h] - ordinaryHeading[h]);
        };
        const bool showing = tables[t][0].find(text::Utf8ToCp932(c.tables)) != std::string::npos;
        for (std::size_t k = cellsHeading + 1; k < tables[t].size(); ++k) {
          SCOPED_TRACE(text::Cp932ToUtf8(tables[t][k]));
          std::vector<std::size_t> expected;
          for (std::size_t end : WordEnds(ordinaryTables[t][k])) expected.push_back(moved(end));
          // A strength that high may fail the width-thickness rule: the
          // note that says so follows the row's cells.
          std::string cells = text::Cp932ToUtf8(tables[t][k]);
          static const std::regex note("  [^\\x20-\\x7e]+$");
          if (!std::regex_search(text::Cp932ToUtf8(ordinaryTables[t][k]), note))
            cells = text::Utf8ToCp932(std::regex_replace(cells, note, ""));
          else
            cells = tables[t][k];
          EXPECT_EQ(WordEnds(cells), expected) << "ordinary: " << text::Cp932ToUtf8(ordinaryTables[t][k]);
          if (!showing || k < cellsHeading + 1 + (cellsHeading == 0 ? 1 : 0)) continue;  // a unit line
          std::istringstream words(tables[t][k]);
          const std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
          EXPECT_NE(std::find(row.begin(), row.end(), c.shown), row.end());
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelk::design
