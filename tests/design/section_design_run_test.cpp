// The design run with doubles for the member calculations: effective
// symbols, the section of each position, the last row of each kind, the start
// lines, the listing and the check-ratio file, and the stops before output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design/CheckRatios.h"
#include "design/DesignSectionAssign.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SectionDesignRun.h"
#include "design/members/DeflectionAngle.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

using testsupport::FrameFixtureIds;

std::string FileText(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? text::Cp932ToUtf8(*bytes) : std::string("<missing>");
}

class SectionDesignRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    model::CoordToMm = 1000;
    model::DataFilePath = folder_.File("model.dat");
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignSectionCapacity = 0;
    UserDesignSections.clear();
    WorkDesignSections.clear();
    DesignSectionTableGrow();
    for (DesignKindCode kind : DesignKindOrder) MemberDesignRegister(kind, {});
    DesignCanvasPicture = [this] { return &canvas_; };
    DesignProgressPicture = [this] { return &progress_; };
    // The stress files written here stand for current results, made by no
    // analysis.
    keptResultsCurrent_ = std::exchange(AnalysisResultsCurrentHook, nullptr);
    keptStressFilesMake_ = std::exchange(StressFilesMakeHook, nullptr);
    keptCaseDispRead_ = std::exchange(CaseDispReadHook, nullptr);
    // The long-term case's stress file: the doubles read nothing of it.
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary).flush();
  }
  void TearDown() override {
    for (DesignKindCode kind : DesignKindOrder) MemberDesignRegister(kind, {});
    MemberDesignsRegister();
    DesignCanvasPicture = nullptr;
    DesignProgressPicture = nullptr;
    AnalysisResultsCurrentHook = keptResultsCurrent_;
    StressFilesMakeHook = keptStressFilesMake_;
    CaseDispReadHook = keptCaseDispRead_;
    DesignControlDefaultsSet();
    DesignSectionCapacity = 0;
    UserDesignSections.clear();
    WorkDesignSections.clear();
    model::DataFilePath.clear();
  }
  decltype(AnalysisResultsCurrentHook) keptResultsCurrent_;
  decltype(StressFilesMakeHook) keptStressFilesMake_;
  decltype(CaseDispReadHook) keptCaseDispRead_;
  // A user design section; RC kinds need nothing more for the preparation.
  void Section(int32_t row, const char* symbol, int32_t kind) {
    DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(row)];
    r.Symbol = symbol;
    r.MemberKind = DesignKindOf(kind);
    if (kind == 3 || kind == 4) r.DirectA = "50";  // steel values given directly
    DesignControl.DesignSectionCount = std::max(DesignControl.DesignSectionCount, row);
  }
  // A double that records its call, writes a line naming its kind and last
  // row, and sets ratios on every frame member with a section of its kind.
  void Double(int32_t kind, float longTermBending = 0, float longTermShear = 0) {
    MemberDesignRegister(DesignKindOf(kind), [=, this](int32_t lastRow, DesignKindCode k) {
      calls_.push_back({DesignKindNumber(k), lastRow});
      vb::PrintLine(1, "kind " + std::to_string(DesignKindNumber(k)) + " last " + std::to_string(lastRow));
      for (int32_t r = 1; r <= model::ModelHeader.FrameMemberCount; ++r) {
        model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(r)];
        for (std::size_t p = 1; p <= 5; ++p)
          if (m.PositionSectionRow[p] > 0) {
            m.CheckRatios.Cases[model::MemberCheckRatios::Long].M = model::CheckRatio::FromWritten(longTermBending);
            m.CheckRatios.Cases[model::MemberCheckRatios::Long].Q = model::CheckRatio::FromWritten(longTermShear);
          }
      }
    });
  }
  model::FrameMemberRecord& Member(int32_t row) { return model::FrameMemberTable[static_cast<std::size_t>(row)]; }
  std::string Output(const char* ext) { return FileText(folder_.File(std::string("model.") + ext)); }

  testsupport::TestFolder folder_{"design_run"};
  forms::Form main_{"Form1"};
  forms::PictureBox canvas_{main_, "pct1"};
  forms::Form run_{"frmMAna"};
  forms::PictureBox progress_{run_, "pct1"};
  struct Call {
    int32_t kind, lastRow;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls_;
};

TEST_F(SectionDesignRunTest, EffectiveSymbolsOfEveryPosition) {
  struct Case {
    const char* name;
    const char *symbolI, *symbolIJ, *symbolC, *symbolJJ, *symbolJ, *jointI, *jointJ;
    std::array<const char*, 5> expected;  // I end, I joint, centre, J joint, J end
  } cases[] = {
      {"I end only", "G1", "", "", "", "", "0", "0", {"G1", "", "G1", "", "G1"}},
      {"nothing: the section name", "", "", "", "", "", "", "", {"C1", "", "C1", "", "C1"}},
      {"joints without symbols take their end's", "A", "", "", "", "B", "0.5", "0.5", {"A", "A", "A", "B", "B"}},
      {"a joint of 1e-8 is none", "A", "X", "", "Y", "", "1e-8", "1e-8", {"A", "", "A", "", "A"}},
      {"entered symbols are copied as entered", " A ", "", "  ", "", "", "", "", {" A ", "", " A ", "", " A "}},
      {"every symbol given", "A", "B", "C", "D", "E", "1", "1", {"A", "B", "C", "D", "E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::FrameMemberRecord& m = Member(FrameFixtureIds::Column);
    m.DesignSymbol = {"", c.symbolI, c.symbolIJ, c.symbolC, c.symbolJJ, c.symbolJ};
    m.JointPosition = {"", c.jointI, c.jointJ};
    SectionDesignRun();
    for (std::size_t p = 1; p <= 5; ++p) EXPECT_EQ(m.PositionSymbol[p], c.expected[p - 1]) << p;
  }
}

TEST_F(SectionDesignRunTest, LengthsAndClearedResultsBeforeAnyCalculation) {
  model::FrameMemberRecord& beam = Member(FrameFixtureIds::Beam);
  beam.CheckRatios.Cases[model::MemberCheckRatios::ShortX].M = model::CheckRatio::Of(0.7);
  beam.CheckRatios.Max.M = model::CheckRatio::Of(0.9);
  beam.MemberPtMax = 1.2;
  model::TrussTable[1].CheckRatios.Cases[model::MemberCheckRatios::ShortY].Q = model::CheckRatio::Of(0.4);
  model::TrussTable[1].TrussDesignSymbol = "";
  SectionDesignRun();
  EXPECT_DOUBLE_EQ(beam.Length, 6);
  EXPECT_DOUBLE_EQ(beam.DesignLengthX, 6000);
  EXPECT_DOUBLE_EQ(beam.DesignLengthY, 6000);
  EXPECT_DOUBLE_EQ(Member(FrameFixtureIds::Column).Length, 3.5);
  // No design section: nothing of the earlier results stays, and no member
  // reads a ratio (not the 0 of a pass either): none was asked for.
  EXPECT_EQ(beam.CheckRatios.Cases[model::MemberCheckRatios::ShortX].M.Written(), RatioNotAsked);
  EXPECT_EQ(beam.CheckRatios.Max.M.Written(), RatioNotAsked);
  EXPECT_EQ(beam.MemberPtMax, 0);
  EXPECT_EQ(model::TrussTable[1].CheckRatios.Cases[model::MemberCheckRatios::ShortY].Q.Written(), RatioNotAsked);
  EXPECT_EQ(model::TrussTable[1].WorkingSymbol, "T1");
  EXPECT_NEAR(model::TrussTable[1].DesignLengthX, 1000 * std::sqrt(6 * 6 + 3.5 * 3.5), 1e-6);
  // An empty listing and a check-ratio file without a ratio.
  EXPECT_EQ(Output("LST"), "");
  const std::string ratios = Output("PLM");
  const std::string first = "    1,  -1.0000,  -1.0000,  -1.0000,  -1.0000,  -1.0000,  -1.0000\r\n";
  EXPECT_EQ(ratios.substr(0, first.size()), first);
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), '\n'), FrameFixtureIds::FrameCount + 1);
}

TEST_F(SectionDesignRunTest, EachKindGetsItsLastRowInTheRunOrder) {
  Section(1, "S1", 4);
  Section(2, "C1", 2);
  Section(3, "G1", 1);
  Section(4, "S2", 4);
  Section(5, "B8", 3);
  Section(6, "B9", 3);
  Section(7, "G2", 1);
  for (int32_t kind : {1, 2, 3, 4}) Double(kind);
  SectionDesignRun();
  const std::vector<Call> expected = {{1, 7}, {2, 2}, {3, 6}, {4, 4}};
  EXPECT_EQ(calls_, expected);
  EXPECT_EQ(Output("LST"), "kind 1 last 7\r\nkind 2 last 2\r\nkind 3 last 6\r\nkind 4 last 4\r\n");
}

TEST_F(SectionDesignRunTest, OnlySteelColumnsShowTheirStartLineOnTheCanvas) {
  Section(1, "C1", 4);
  Double(4);
  SectionDesignRun();
  ASSERT_EQ(calls_.size(), 1u);
  const auto& items = canvas_.Surface().Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "  Ｓ柱  断面算定開始");
  // The run window ends on the summary alone (the beams and the truss lie
  // in no design section here).
  for (const forms::PrintedText& item : progress_.Surface().Items()) EXPECT_NE(item.text, items[0].text);
  EXPECT_EQ(Output("LST"), "kind 4 last 1\r\n");
}

TEST_F(SectionDesignRunTest, SectionsOfTheKindAtEveryPosition) {
  // The run assigns right before each calculation: what the calculation sees.
  Section(1, "C1", 2);
  Section(2, "G1", 1);
  Section(3, "S1", 4);  // a steel column no member names
  std::vector<std::array<int32_t, 6>> seen;
  std::vector<int32_t> trussRows;
  for (int32_t kind : {1, 2, 4})
    MemberDesignRegister(DesignKindOf(kind), [&](int32_t, DesignKindCode) {
      seen.push_back(Member(FrameFixtureIds::Column).PositionSectionRow);
      trussRows.push_back(model::TrussTable[1].DesignSectionRow);
    });
  Member(FrameFixtureIds::Column).DesignSymbol = {"", " G1 ", "", "C1", "", ""};
  Member(FrameFixtureIds::Column).JointPosition = {"", "0.3", ""};
  model::TrussTable[1].TrussDesignSymbol = "G1";
  SectionDesignRun();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::array<int32_t, 6>{0, 2, 2, 0, 0, 2}));
  EXPECT_EQ(seen[1], (std::array<int32_t, 6>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(seen[2], (std::array<int32_t, 6>{}));  // no position names a steel column
  EXPECT_EQ(trussRows, (std::vector<int32_t>{2, 0, 0}));
  EXPECT_EQ(Member(FrameFixtureIds::Column).PositionSymbol[1], "G1");
}

TEST_F(SectionDesignRunTest, GoldenListingAndCheckRatioFile) {
  Section(1, "G1", 1);
  Section(2, "C1", 4);
  Double(1, 0.5f, 0.25f);
  Double(4);
  model::FrameMemberTable[FrameFixtureIds::Beam].MemberNo = 12345;
  SectionDesignRun();
  EXPECT_EQ(Output("LST"), "kind 1 last 1\r\nkind 4 last 2\r\n");
  // Beams G1 (rows 9..12) keep the RC beam ratios: the steel double sets
  // zeros on the columns C1 (rows 1..8) only. The long-term layout checks no
  // short-term pair, and member 13 (B8) and the truss lie in no design
  // section: those hold no ratio.
  std::string expected;
  const std::string none = ",  -1.0000,  -1.0000";
  for (int32_t r = 1; r <= FrameFixtureIds::FrameCount; ++r) {
    const bool beam = r >= 9 && r <= 12;
    const std::string number = r == FrameFixtureIds::Beam ? "12345" : (r < 10 ? "    " : "   ") + std::to_string(r);
    expected += number + (beam ? ",   0.5000,   0.2500" : r <= 8 ? ",   0.0000,   0.0000" : none) + none + none +
                "\r\n";
  }
  expected += "   51" + none + none + none + "\r\n";
  EXPECT_EQ(Output("PLM"), expected);
}

// The whole way with the RC beam calculation itself: the run's lengths,
// symbols and sections reach it, and its ratios reach the check-ratio file.
TEST_F(SectionDesignRunTest, RcBeamsDesignedThroughTheRealCalculation) {
  MemberDesignsRegister();
  model::ResultForceToNewton = 1000;  // kN, m
  DesignControl.ListingLinesPerPage = 60;
  UserDesignSections[1] = RcBeamSection300x600("G1");
  UserDesignSections[1].MainBarCount1 = UserDesignSections[1].MainBarCount2 = 3;
  DesignControl.DesignSectionCount = 1;
  DesignControl.DesignMethod = 1;  // check the bars given
  // A long-term stress work file entry per frame member in row order: the
  // beams G1 (rows 9..12) with end moments of 100 kN·m, the others unloaded.
  std::ostringstream entries;
  for (int32_t r = 1; r <= FrameFixtureIds::FrameCount; ++r) {
    const bool beam = r >= 9 && r <= 12;
    const double q = beam ? 60 : 0, m = beam ? -100 : 0;
    entries << r << ",0,1,0,0," << q << ",0," << m << ",0," << (beam ? 50 : 0) << "\r\n"
            << "2,0,0," << -q << ",0," << m << ",0,0\r\n0.5,0,0,0,0,0,0,0\r\n0.7,0,0,0,0,0,0,0\r\n";
  }
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << entries.str();
  SectionDesignRun();
  ASSERT_EQ(canvas_.Surface().Items().size(), 1u);
  EXPECT_EQ(canvas_.Surface().Items()[0].text, "  ＲＣ梁  断面算定開始");
  EXPECT_NE(Output("LST").find("G1"), std::string::npos);
  for (int32_t r = 1; r <= FrameFixtureIds::FrameCount; ++r) {
    SCOPED_TRACE(r);
    const float bending = Member(r).CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written();
    if (r >= 9 && r <= 12) {
      EXPECT_GT(bending, 0.1f);
    } else {
      EXPECT_EQ(bending, RatioNotAsked);  // in no design section
    }
  }
  const std::string ratios = Output("PLM");
  const std::size_t line9 = ratios.find("\n    9, ");
  ASSERT_NE(line9, std::string::npos);
  EXPECT_NE(ratios.substr(line9 + 8, 9), "   0.0000");
  model::ResultForceToNewton = 0;
}

TEST(CheckRatioLine, FieldsAndValuesTooWideOrNotFinite) {
  struct Case {
    int32_t number;
    float ratios[6];
    const char* expected;
  } cases[] = {
      {12, {0.5f, 0.25f, 0, 0, 0, 0}, "   12,   0.5000,   0.2500,   0.0000,   0.0000,   0.0000,   0.0000"},
      {123456, {1234.5f, 0, 0, 0, 0, 0}, " 123456,  1234.5,   0.0000,   0.0000,   0.0000,   0.0000,   0.0000"},
      {7, {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 99.99f, 0, 0, 0},
       "    7, 999.9999, 999.9999,  99.9900,   0.0000,   0.0000,   0.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CheckRatioLine(c.number, c.ratios), c.expected);
  }
}

TEST(DesignOutputBase, UpToTheDotOfTheFileName) {
  struct Case {
    const char *path, *base;
  } cases[] = {{"a.b/model.dat", "a.b/model."},
               {"/x/a.b/model", "/x/a.b/model."},
               {"model", "model."},
               {"C:\\a.b\\model.dat", "C:\\a.b\\model."},
               {"/x/model.v2.dat", "/x/model.v2."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DesignOutputBase(c.path), c.base);
  }
}

TEST_F(SectionDesignRunTest, FolderWithADotNamesTheOutputsFromTheFileName) {
  std::filesystem::create_directories(folder_.File("a.b"));
  model::DataFilePath = folder_.File("a.b/model.dat");
  std::ofstream(folder_.File("a.b/STRA1.WOK"), std::ios::binary).flush();
  SectionDesignRun();
  EXPECT_TRUE(std::filesystem::exists(folder_.File("a.b/model.LST")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("a.b/model.PLM")));
}

// Every stop of a run, for the design conditions, the analysis results, the
// design data or part way, removes the listing and the check-ratio file of an
// earlier run: they would stand, list and plot as results of data that no
// longer match.
class SectionDesignRunStops : public SectionDesignRunTest {
 protected:
  void SetUp() override {
    SectionDesignRunTest::SetUp();
    EarlierOutputsWrite();
  }
  void EarlierOutputsWrite() {
    for (const char* ext : {"LST", "PLM"}) {
      vb::Open(folder_.File(std::string("model.") + ext), vb::OpenMode::Output, 1);
      vb::PrintLine(1, "earlier");
      vb::Close(1);
    }
  }
  void ExpectNothingWritten() {
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(Output("LST"), "<missing>");
    EXPECT_EQ(Output("PLM"), "<missing>");
  }
  testing::ScriptedHooks hooks_;
};

TEST_F(SectionDesignRunStops, MissingDesignData) {
  Section(1, "S1", 4);
  UserDesignSections[1].DirectA.clear();
  UserDesignSections[1].ShapeX = 1;  // an H shape without its dimensions
  Double(4);
  hooks_.ExpectMsgBox(" 1番のデータＨが未入力です。必要なデータはすべて入力してください。", platform::vbOK);
  SectionDesignRun();
  ExpectNothingWritten();
}

TEST_F(SectionDesignRunStops, KindWithoutItsCalculation) {
  Section(1, "G1", 1);
  Section(2, "C1", 6);
  Double(1);
  hooks_.ExpectMsgBox("この部材種別の断面算定はまだ使えません。", platform::vbOK);
  SectionDesignRun();
  ExpectNothingWritten();
}

TEST_F(SectionDesignRunStops, QeFactorThatIsNoNumber) {
  struct Case {
    int32_t kind;
    const char *beam, *column, *message;
  } cases[] = {
      {1, "x", "2.0", "ＲＣ梁のＱＥ割増し係数が数値ではありません。設計条件で数値を入力してください。"},
      {2, "2.0", "x", "ＲＣ柱のＱＥ割増し係数が数値ではありません。設計条件で数値を入力してください。"},
      // A blank one is refused with every blank the design cannot take.
      {1, "", "2.0", "算定条件のＲＣ梁 ＱＥの割増率が入力されていません。算定条件で０以上の数値を入力して下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Section(1, "G1", c.kind);
    Double(c.kind);
    DesignControl.RcBeamQeFactor = c.beam;
    DesignControl.RcColumnQeFactor = c.column;
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    SectionDesignRun();
    hooks_.VerifyAllConsumed();
    ExpectNothingWritten();
  }
}

// A number of the design data kept as typed that holds no number (older
// dialogs stored any text, and a file holding it opens) stops the run before
// anything is written, naming where it stands, the entry and the text:
// designed with it, "1OO" would be a pitch of 1 mm. Every such text of the
// conditions, the materials and a design section is walked.
TEST_F(SectionDesignRunStops, ANumberTextThatHoldsNoNumber) {
  struct Case {
    std::string* field;
    std::string start;  // how the message begins: where and the entry
    const char* dialog;
  };
  std::vector<Case> cases;
  DesignControlRecord& c = DesignControl;
  const std::pair<std::string DesignControlRecord::*, const char*> conditions[] = {
      {&DesignControlRecord::RcBeamMyFactor, "ＲＣ梁 Ｍｙの割増率"},
      {&DesignControlRecord::RcBeamDt, "ＲＣ梁 ｄｔ (mm)"},
      {&DesignControlRecord::RcBeamAngleLimit, "ＲＣ梁 部材角の閾値"},
      {&DesignControlRecord::RcColumnMyFactor, "ＲＣ柱 Ｍｙの割増率"},
      {&DesignControlRecord::RcColumnNeFactor, "ＲＣ柱 ＮＥの割増率"},
      {&DesignControlRecord::RcColumnPwMin, "ＲＣ柱 Pwの最小値(%)"},
      {&DesignControlRecord::RcColumnDt, "ＲＣ柱 ｄｔ (mm)"},
      {&DesignControlRecord::SteelBeamBoltDiameter, "鉄骨梁 ボルト径(mm)"},
      {&DesignControlRecord::SteelBeamWebReduction, "鉄骨梁 ウェブ低減率(%)"},
      {&DesignControlRecord::SteelBeamBracingSpacing, "梁横補剛 間隔の最大値(mm)"},
      {&DesignControlRecord::SteelBeamAngleLimit, "鉄骨梁 部材角の閾値"},
      {&DesignControlRecord::SteelColumnBoltDiameter, "鉄骨柱 ボルト径(mm)"},
      {&DesignControlRecord::SteelColumnWebReduction, "鉄骨柱 ウェブ低減率(%)"},
      {&DesignControlRecord::SteelColumnBucklingX, "座屈長倍率 Ｘ軸用"},
      {&DesignControlRecord::SteelColumnBucklingY, "座屈長倍率 Ｙ軸用"}};
  for (const auto& [member, entry] : conditions)
    cases.push_back({&(c.*member), std::string("算定条件の") + entry + "「", "算定条件"});
  cases.push_back({&DesignMaterial.ConcreteFc, "材料定義の設計基準強度 (N/mm2)「", "材料定義"});
  cases.push_back({&DesignMaterial.YoungRatioText, "材料定義のヤング係数比「", "材料定義"});
  Section(1, "G1", 1);
  Double(1);
  // A section's entry by the grid's titles, the axis of a steel dimension
  // and the group of a sub-column.
  const std::pair<std::string DesignSectionRecord::*, const char*> sectionTexts[] = {
      {&DesignSectionRecord::ConcreteFc, "Con Fc"},
      {&DesignSectionRecord::RcWidth, "ＲＣ幅 (mm)"},
      {&DesignSectionRecord::RcDepth, "ＲＣ丈 (mm)"},
      {&DesignSectionRecord::RcDt, "ｄｔ (mm)"},
      {&DesignSectionRecord::ShearBarPitch, "剪断 ﾋﾟｯﾁ"},
      {&DesignSectionRecord::SlabBarAreaTop, "上付Ａ (cm2)"},
      {&DesignSectionRecord::SlabBarAreaBottom, "下付Ａ (cm2)"},
      {&DesignSectionRecord::ShapeXH, "Ｘ軸 Ｈ (mm)"},
      {&DesignSectionRecord::ShapeXEy, "Ｘ軸 ｅｙ (mm)"},
      {&DesignSectionRecord::ShapeYT2, "Ｙ軸 ｔ２ (mm)"},
      {&DesignSectionRecord::DirectA, "直接 sA (cm2)"},
      {&DesignSectionRecord::DirectIY, "直接 iY (cm)"},
      {&DesignSectionRecord::SrcFlangeAreaY, "SRC sAcY (cm2)"},
      {&DesignSectionRecord::BPrimeY, "SRC b'Y (mm)"}};
  for (const auto& [member, entry] : sectionTexts)
    cases.push_back({&(UserDesignSections[1].*member), std::string("断面 G1 の") + entry + "「", "断面定義"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start);
    const std::string kept = *k.field;
    *k.field = "1OO";
    EarlierOutputsWrite();
    std::vector<std::string> messages;
    const auto hook = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      messages.push_back(prompt);
      return platform::vbOK;
    });
    SectionDesignRun();
    platform::SetMsgBoxHook(hook);
    *k.field = kept;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(k.start, 0), 0u) << messages[0];
    const std::string tail = "「1OO」は数値ではありません。" + std::string(k.dialog) + "で数値を入力して下さい。";
    EXPECT_EQ(messages[0].substr(messages[0].size() - std::min(messages[0].size(), tail.size())), tail) << messages[0];
    ExpectNothingWritten();
  }
}

TEST_F(SectionDesignRunStops, CalculationThatFailsPartWay) {
  Section(1, "G1", 1);
  Section(2, "C1", 4);
  Double(1, 0.5f);
  MemberDesignRegister(KindSteelColumn, [](int32_t, DesignKindCode) { throw std::out_of_range("member 99"); });
  hooks_.ExpectMsgBox("断面算定を中止しました。\nmember 99", platform::vbOK);
  SectionDesignRun();
  // Neither the part written nor the earlier run's ratios stand as this run's.
  EXPECT_EQ(Output("LST"), "<missing>");
  EXPECT_EQ(Output("PLM"), "<missing>");
  EXPECT_FALSE(vb::IsOpen(1));
}

// A case of the design conditions without its stress file (no analysis, or
// one that left it out) stops the run before anything is designed or
// written, naming the case and the file; the outputs of an earlier run go.
TEST_F(SectionDesignRunStops, StressFileMissing) {
  Section(1, "G1", 1);
  Double(1);
  DesignControl.DesignCaseLayout = 3;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseXMinus = 3;
  DesignControl.CaseYPlus = 4;
  DesignControl.CaseYMinus = 5;
  for (const char* name : {"STRA2.WOK", "STRA3.WOK", "STRA5.WOK"})
    std::ofstream(folder_.File(name), std::ios::binary).flush();
  vb::Open(folder_.File("model.LST"), vb::OpenMode::Output, 1);
  vb::PrintLine(1, "earlier");
  vb::Close(1);
  hooks_.ExpectMsgBox("解析ケース 4 の応力ファイルがありません。\n" + folder_.File("STRA4.WOK") +
                          "\n解析を実行してから断面算定を実行して下さい。",
                      platform::vbOK);
  SectionDesignRun();
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(Output("LST"), "<missing>");
  EXPECT_EQ(Output("PLM"), "<missing>");
  // Before any analysis the long-term case has none either.
  std::filesystem::remove(folder_.File("STRA1.WOK"));
  DesignControl.DesignCaseLayout = 1;
  hooks_.ExpectMsgBox("解析ケース 1 の応力ファイルがありません。\n" + folder_.File("STRA1.WOK") +
                          "\n解析を実行してから断面算定を実行して下さい。",
                      platform::vbOK);
  SectionDesignRun();
  EXPECT_TRUE(calls_.empty());
}

// Results that are not those of the data held (the design data saved after
// the analysis, or no analysis) are named as the cause, before any stress
// file is made or missed, and the earlier outputs go.
TEST_F(SectionDesignRunStops, ResultsOlderThanTheData) {
  Section(1, "G1", 1);
  Double(1);
  int stressFilesMade = 0;
  const auto keptMake = std::exchange(StressFilesMakeHook, [&] {
    ++stressFilesMade;
    return std::string();
  });
  const auto keptCurrent = std::exchange(AnalysisResultsCurrentHook, [] { return false; });
  hooks_.ExpectMsgBox(std::string(StaleResultsDesignMessage), platform::vbOK);
  SectionDesignRun();
  hooks_.VerifyAllConsumed();
  ExpectNothingWritten();
  EXPECT_EQ(stressFilesMade, 0);
  StressFilesMakeHook = keptMake;
  AnalysisResultsCurrentHook = keptCurrent;
}

// A case number the model does not have (the conditions store what was
// typed) is named as such: analysing again would not bring its file. The
// earlier outputs go as for a missing file.
TEST_F(SectionDesignRunStops, CaseTheModelDoesNotHave) {
  Section(1, "G1", 1);
  Double(1);
  model::ModelHeader.AnalysisCaseCount = 2;
  DesignControl.DesignCaseLayout = 1;
  DesignControl.LongTermCase = 3;
  vb::Open(folder_.File("model.LST"), vb::OpenMode::Output, 1);
  vb::PrintLine(1, "earlier");
  vb::Close(1);
  hooks_.ExpectMsgBox("解析ケース 3 はモデルにありません（解析ケースは 2 まで）。\n算定条件の解析ケース番号を指定し直して下さい。",
                      platform::vbOK);
  SectionDesignRun();
  model::ModelHeader.AnalysisCaseCount = 0;
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(Output("LST"), "<missing>");
  EXPECT_EQ(Output("PLM"), "<missing>");
}

// A long-term case of 0 (what an empty box stored) designs nothing: in
// every layout the run is refused naming the field, before any stress file
// is read or anything designed, rather than listing no member and plotting
// zeros, or blaming the analysis.
TEST_F(SectionDesignRunStops, LongTermCaseZero) {
  Section(1, "G1", 1);
  Double(1);
  for (const char* name : {"STRA2.WOK", "STRA3.WOK", "STRA4.WOK", "STRA5.WOK"})
    std::ofstream(folder_.File(name), std::ios::binary).flush();
  int stressFilesMade = 0;
  const auto kept = std::exchange(StressFilesMakeHook, [&] {
    ++stressFilesMade;
    return std::string();
  });
  for (int32_t layout : {1, 2, 3}) {
    SCOPED_TRACE(layout);
    EarlierOutputsWrite();
    DesignControl.DesignCaseLayout = layout;
    DesignControl.LongTermCase = 0;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseXMinus = 3;
    DesignControl.CaseYPlus = 4;
    DesignControl.CaseYMinus = 5;
    hooks_.ExpectMsgBox("算定条件の長期荷重用解析ケース番号が 0 です。\n"
                        "長期荷重の解析ケース番号を指定してから断面算定を実行して下さい。",
                        platform::vbOK);
    SectionDesignRun();
    hooks_.VerifyAllConsumed();
    ExpectNothingWritten();
  }
  StressFilesMakeHook = kept;
  EXPECT_EQ(stressFilesMade, 0);
}

// The layout 「長期、水平Ｘ＋、水平Ｙ＋」 over a model with a tension-only truss
// would design from sums of iterated solutions: the run stops before any
// stress file is made or anything designed, naming the truss; the layout of
// solved combinations goes on.
TEST_F(SectionDesignRunStops, SuperposingAnIteratedAnalysis) {
  Section(1, "G1", 1);
  Double(1);
  model::ModelHeader.TrussCount = 1;
  model::TrussTable.resize(std::max<std::size_t>(model::TrussTable.size(), 2));
  model::TrussTable[1].TrussNo = 5;
  model::TrussTable[1].TensionOnly = 1;
  int stressFilesMade = 0;
  const auto kept = std::exchange(StressFilesMakeHook, [&] {
    ++stressFilesMade;
    return std::string();
  });
  DesignControl.DesignCaseLayout = 2;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseYPlus = 3;
  hooks_.ExpectMsgBox("算定条件のデータ構成「長期、水平Ｘ＋、水平Ｙ＋」は短期の応力を長期と水平の解析ケースの和と差で作りますが、"
                      "引張材のトラス 5 があり、どの解析ケースも収束計算で解かれています。\n"
                      "この解析の応力は重ね合わせられません。データ構成を「長期、短期Ｘ＋、短期Ｘ－、短期Ｙ＋、短期Ｙ－」とし、"
                      "荷重を組み合わせて解いた解析ケースを指定して下さい。",
                      platform::vbOK);
  SectionDesignRun();
  hooks_.VerifyAllConsumed();
  ExpectNothingWritten();
  EXPECT_EQ(stressFilesMade, 0);
  StressFilesMakeHook = kept;
  model::ModelHeader.TrussCount = 0;
}

TEST_F(SectionDesignRunStops, ListingThatCannotBeCreated) {
  model::DataFilePath = folder_.File("gone/model.dat");
  Section(1, "G1", 1);
  Double(1);
  const std::string listing = folder_.File("gone/model.LST");
  std::filesystem::create_directories(listing);  // a folder where the listing would go
  std::ofstream(folder_.File("gone/STRA1.WOK"), std::ios::binary).flush();
  vb::Open(folder_.File("gone/model.PLM"), vb::OpenMode::Output, 1);
  vb::PrintLine(1, "earlier");
  vb::Close(1);
  hooks_.ExpectMsgBox("ファイル " + listing + " を作成できません。", platform::vbOK);
  SectionDesignRun();
  EXPECT_TRUE(calls_.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.File("gone/model.PLM")));
}

}  // namespace
}  // namespace zelk::design
