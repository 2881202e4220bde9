// The worked examples of the -L, -F and -E help pages: each example's data
// file ships with the help; run through the program (floor-load expansion and
// the analysis program, the eigenvalue and the stiffness-ratio programs) it
// gives exactly the numbers its page prints. A page marks each number it
// quotes from a run with data-check="key"; every marked number must be
// reproduced and every number the test reproduces must be marked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HelpPageText.h"
#include "analysis/ResultFiles.h"
#include "design/SectionDesignRun.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "loads/seismic/SeismicForce.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/InputFileRead.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/TextUtil.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/FileSections.h"
#include "support/ModelInvariants.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

// The numbers a page marks: data-check="key">text<.
Values PageChecks(const std::string& page) {
  const std::string html = HelpFileBytes(HelpSourceFolder() / page);
  Values marks;
  const std::string key = "data-check=\"";
  for (std::size_t at = 0; (at = html.find(key, at)) != std::string::npos;) {
    at += key.size();
    const std::size_t close = html.find('"', at);
    const std::size_t open = html.find('>', close);
    const std::size_t end = html.find('<', open);
    marks[html.substr(at, close - at)] = html.substr(open + 1, end - open - 1);
    at = end;
  }
  return marks;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The tokens of the first line after `heading` whose first token is `first`.
std::vector<std::string> RowAfter(const std::string& text, const std::string& heading, const std::string& first) {
  std::size_t at = text.find(heading);
  if (at == std::string::npos) return {};
  std::istringstream in(text.substr(at));
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> t = Tokens(line);
    if (!t.empty() && t[0] == first) return t;
  }
  return {};
}

std::string Token(const std::vector<std::string>& row, std::size_t i) { return i < row.size() ? row[i] : "<none>"; }

// The marks of `page` whose key starts with the prefix of the reproduced keys.
void Compare(const std::string& page, const Values& reproduced) {
  ASSERT_FALSE(reproduced.empty());
  const std::string prefix = reproduced.begin()->first.substr(0, reproduced.begin()->first.find('.') + 1);
  Values marked;
  for (const auto& [key, value] : PageChecks(page))
    if (key.rfind(prefix, 0) == 0) marked[key] = value;
  for (const auto& [key, value] : reproduced) {
    SCOPED_TRACE(page + " " + key);
    ASSERT_TRUE(marked.contains(key)) << "the page does not show this number";
    EXPECT_EQ(marked.at(key), value);
  }
  for (const auto& [key, value] : marked) EXPECT_TRUE(reproduced.contains(key)) << page << " marks " << key << " = " << value << " that no run gives";
}

// The names of the data files the help ships, in order.
std::vector<std::string> ShippedDataFiles() {
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(HelpSourceFolder() / "examples"))
    if (e.path().extension() == ".dat") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

class HelpExamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/help_examples_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const fs::directory_entry& e : fs::directory_iterator(HelpSourceFolder() / "examples"))
      fs::copy_file(e.path(), fs::path(folder_) / e.path().filename());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string In(const std::string& name) const { return folder_ + "/" + name; }
  // Reads `path` as ﾌｧｲﾙ → 開く does: into an emptied model, so that nothing
  // an earlier test read stays in the tables beside the file's rows.
  static void Open(const std::string& path) {
    testsupport::StartNewModel();
    model::DataFilePath = path;
    model::InputFileRead();
  }
  // Runs a program with arguments in the folder; true on exit status 0.
  bool Run(const std::string& program, const std::vector<std::string>& args) const {
    std::string command = "cd '" + folder_ + "' && '" + program + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  std::string Text(const std::string& name) const {
    const auto bytes = text::ReadFileBytes(In(name));
    return bytes ? text::Cp932ToUtf8(*bytes) : "";
  }
  std::string folder_;
};

// Every data file the help ships is read by the program and can be analysed
// as the help tells the user to: with at least one analysis case (without
// one, 解析実行 refuses the model), and the analysis program finishes it.
// A file whose floor loads are not expanded is analysed as 解析実行 does it,
// expanded and saved first; the analysis program alone refuses it as shipped.
TEST_F(HelpExamplesTest, EveryShippedDataFileReadsAndCanBeAnalysed) {
  const std::vector<std::string> files = ShippedDataFiles();
  ASSERT_FALSE(files.empty());
  const std::string oldProgramFolder = platform::ProgramFolder;
  platform::SetProgramFolder(folder_);
  platform::WriteFileAtomic(In("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    Open(In(name));
    EXPECT_GT(model::ModelHeader.NodeCount, 0);
    EXPECT_GT(model::ModelHeader.AnalysisCaseCount, 0) << "解析実行 refuses a model without analysis cases";
    const auto& h = model::ModelHeader;
    if (h.PlaneLoadCount > 0 && h.ExpandedNodeLoadCount == 0 && h.ExpandedMemberLoadCount == 0) {
      EXPECT_FALSE(Run(ZELK3D_SOLVE_PATH, {name}));
      EXPECT_NE(Text(name.substr(0, name.size() - 3) + "PRN").find("の面荷重が部材と節点の荷重に展開されていません。"),
                std::string::npos);
      loads::PlaneLoadsExpand();
      const std::string expanded = "expanded-" + name;
      model::DataFilePath = In(expanded);
      int32_t saved = -1;
      model::DataFileSave(saved);
      EXPECT_EQ(saved, 0);
      EXPECT_TRUE(Run(ZELK3D_SOLVE_PATH, {expanded}));
    } else {
      EXPECT_TRUE(Run(ZELK3D_SOLVE_PATH, {name}));
    }
    model::DataFilePath.clear();
  }
  platform::SetProgramFolder(oldProgramFolder);
}

// The examples class their members as the names of the categories say (1
// 水平, 2 鉛直): a diagram's heading and its note on the other axis name a
// member by its category, so a column in category 1 would be called
// horizontal.
TEST_F(HelpExamplesTest, EveryShippedMemberIsInTheCategoryNamedForItsDirection) {
  for (const std::string& name : ShippedDataFiles()) {
    SCOPED_TRACE(name);
    Open(In(name));
    model::DataFilePath.clear();
    for (int32_t r = 1; r <= model::ModelHeader.FrameMemberCount; ++r) {
      SCOPED_TRACE("member row " + std::to_string(r));
      const auto row = [](int32_t number) {
        return static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(number)]);
      };
      const std::size_t i = row(model::MemberNodeI[static_cast<std::size_t>(r)]);
      const std::size_t j = row(model::MemberNodeJ[static_cast<std::size_t>(r)]);
      const double dx = model::NodeX[j] - model::NodeX[i], dy = model::NodeY[j] - model::NodeY[i];
      const double dz = model::NodeZ[j] - model::NodeZ[i];
      const bool vertical = dx == 0 && dy == 0, horizontal = dz == 0;
      if (!vertical && !horizontal) continue;
      const auto section = static_cast<std::size_t>(model::FrameMemberTable[static_cast<std::size_t>(r)].SectionRow);
      EXPECT_EQ(model::SectionTable[section].Kind, vertical ? 2 : 1);
    }
  }
}

// The data files the help ships stand beside the data-format page as its
// examples: each is the file the program writes of it, so opening one and
// saving it changes no byte.
TEST_F(HelpExamplesTest, EveryShippedDataFileIsAsTheProgramWritesIt) {
  const std::vector<std::string> files = ShippedDataFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    Open(In(name));
    int32_t saved = -1;
    model::DataFileSave(saved);
    model::DataFilePath.clear();
    ASSERT_EQ(saved, 0);
    const auto before = text::ReadFileBytes((HelpSourceFolder() / "examples" / name).string());
    const auto after = text::ReadFileBytes(In(name));
    ASSERT_TRUE(before && after);
    const std::vector<std::string> was = testsupport::FileLines(text::Cp932ToUtf8(*before));
    const std::vector<std::string> is = testsupport::FileLines(text::Cp932ToUtf8(*after));
    EXPECT_EQ(is.size(), was.size());
    for (std::size_t k = 0; k < std::min(is.size(), was.size()); ++k) EXPECT_EQ(is[k], was[k]) << "line " << k + 1;
    EXPECT_TRUE(*before == *after);
  }
}

// The data-format page lists the fields of a load row in their order; a row
// written from that list, a value in each field the page names, is read with
// every value where the page puts it.
TEST_F(HelpExamplesTest, ALoadRowWrittenFromTheDataFormatPageIsRead) {
  const std::string page = HelpFileBytes(HelpSourceFolder() / "Z75-10.html");
  const auto fields = [&page](const std::string& id) {
    std::vector<std::string> names;
    const std::size_t row = page.find("<tr id=\"" + id + "\">");
    if (row == std::string::npos) return names;
    const std::string open = "<span class=\"fields\">";
    const std::size_t at = page.find(open, row) + open.size();
    const std::string list = page.substr(at, page.find("</span>", at) - at);
    for (std::size_t from = 0; from <= list.size();) {
      const std::size_t comma = std::min(list.find("、", from), list.size());
      names.push_back(list.substr(from, comma - from));
      from = comma + std::string("、").size();
    }
    return names;
  };
  const std::map<std::string, std::string> node{{"節点", "2"}, {"P1", "10"}, {"P2", "20"}, {"P3", "30"},
                                                {"M1", "40"}, {"M2", "50"}, {"M3", "60"}};
  const std::map<std::string, std::string> member{{"部材", "1"}, {"長さ取方", "0"}, {"タイプ", "2"},
                                                  {"方向", "9"}, {"倍率", "2"},     {"単位荷重", "1.5"},
                                                  {"P1", "0.5"}, {"P2", "3"},       {"P6", "7"}};
  const auto row = [](const std::vector<std::string>& names, const std::map<std::string, std::string>& values) {
    std::string line;
    for (std::size_t k = 0; k < names.size(); ++k)
      line += (k == 0 ? "" : ",") + (values.contains(names[k]) ? values.at(names[k]) : std::string());
    return line;
  };
  const std::vector<std::string> nodeFields = fields("f-node"), memberFields = fields("f-member");
  ASSERT_FALSE(nodeFields.empty());
  ASSERT_FALSE(memberFields.empty());
  std::string text = Text("E-example.dat");
  const std::string before = "CALCULATION-CASE";
  ASSERT_NE(text.find(before), std::string::npos);
  text.insert(text.find(before), "F-NODE\r\n" + row(nodeFields, node) + "\r\nF-MEMBER\r\n" + row(memberFields, member) + "\r\n");
  ASSERT_TRUE(platform::WriteFileAtomic(In("rows.dat"), text::Utf8ToCp932(text)));
  Open(In("rows.dat"));
  model::DataFilePath.clear();
  ASSERT_EQ(model::ModelHeader.NodeLoadTotal, 1);
  const model::NodeLoadRecord& n = model::NodeLoadTable[1];
  EXPECT_EQ(n.LoadNode, 2);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(vb::Trim(n.LoadValueText[static_cast<std::size_t>(k)]), std::to_string(10 * k)) << k;
  ASSERT_EQ(model::ModelHeader.MemberLoadTotal, 1);
  const model::MemberLoadRecord& m = model::MemberLoadTable[1];
  EXPECT_EQ(m.MemberNo, 1);
  EXPECT_EQ(m.LoadType, 2);
  EXPECT_EQ(m.LoadDirection, 9);
  EXPECT_EQ(vb::Trim(m.FactorText), "2");
  EXPECT_DOUBLE_EQ(m.UnitLoadValue, 1.5);
  EXPECT_EQ(vb::Trim(m.MemberLoadPText[1]), "0.5");
  EXPECT_EQ(vb::Trim(m.MemberLoadPText[2]), "3");
  EXPECT_EQ(vb::Trim(m.MemberLoadPText[6]), "7");
}

TEST_F(HelpExamplesTest, EigenvalueExampleGivesThePeriodsOnItsPage) {
  ASSERT_TRUE(Run(ZELK3D_SOLVE_PATH, {"E-example.dat"}));
  ASSERT_TRUE(Run(ZELK_Z3DE7_PATH, {"E-example.dat", "E-example.dae", "E-example.STF"}));
  const std::string pre = Text("E-example.PRE");
  const auto mode1 = RowAfter(pre, "*** 固有周期", "1"), mode2 = RowAfter(pre, "*** 固有周期", "2");
  const auto part1 = RowAfter(pre, "*** 刺激係数と有効質量比", "1");
  const auto vector1 = RowAfter(pre, "次数 1  周期", "1");
  Values v{{"E.T1", Token(mode1, 1)},  {"E.f1", Token(mode1, 2)},     {"E.w1", Token(mode1, 3)},
           {"E.T2", Token(mode2, 1)},  {"E.beta1", Token(part1, 1)}, {"E.mr1", Token(part1, 2)},
           {"E.phi1", Token(vector1, 2)}};
  Compare("E75-05.html", v);
}

TEST_F(HelpExamplesTest, StiffnessRatioExampleGivesTheRatiosOnItsPage) {
  ASSERT_TRUE(Run(ZELK3D_SOLVE_PATH, {"F-example.dat"}));
  ASSERT_TRUE(Run(ZELK_Z3DF7_PATH, {"F-example.dat", "F-example.daf", "F-example.PLT"}));
  const std::string prf = Text("F-example.PRF");
  const auto storey = RowAfter(prf, "*** 層剛性と剛性率", "1");
  const auto ecc = RowAfter(prf, "*** 偏心率", "1");
  const auto strong = RowAfter(prf, "番号  種別", "1"), weak = RowAfter(prf, "番号  種別", "2");
  Values v{{"F.Kx", Token(storey, 3)},  {"F.dx", Token(storey, 5)},  {"F.drift", Token(storey, 7)},
           {"F.Rsx", Token(storey, 9)}, {"F.Xs", Token(ecc, 3)},     {"F.Ys", Token(ecc, 4)},
           {"F.KR", Token(ecc, 5)},     {"F.rex", Token(ecc, 6)},    {"F.ex", Token(ecc, 8)},
           {"F.Rey", Token(ecc, 11)},   {"F.Dx1", Token(strong, 6)}, {"F.Dx2", Token(weak, 6)},
           {"F.Qy1", Token(strong, 7)}, {"F.Qy2", Token(weak, 7)}};
  Compare("F75-04.html", v);
}

// The floor load is expanded by the program's own step, saved, and analysed:
// the beams carry the shapes the page shows and the supports the whole load.
TEST_F(HelpExamplesTest, FloorLoadExampleGivesTheBeamLoadsAndReactionsOnItsPage) {
  const std::string oldProgramFolder = platform::ProgramFolder;
  platform::SetProgramFolder(folder_);
  platform::WriteFileAtomic(In("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
  Open(In("L-example.dat"));
  loads::PlaneLoadsExpand();
  Values v;
  for (int32_t r = 1; r <= model::ModelHeader.ExpandedMemberLoadCount; ++r) {
    const model::MemberLoadRecord& l = model::ExpandedMemberLoadTable[static_cast<std::size_t>(r)];
    const std::string m = "L.m" + std::to_string(l.MemberNo);
    v[m + ".type"] = std::to_string(l.LoadType);
    v[m + ".dir"] = std::to_string(l.LoadDirection);
    v[m + ".w"] = vb::Trim(model::SignificantFormat(l.UnitLoadValue));
    for (int k = 1; k <= 4; ++k)
      v[m + ".P" + std::to_string(k)] = vb::Trim(l.MemberLoadPText[static_cast<std::size_t>(k)]);
  }
  model::DataFilePath = In("L-expanded.dat");
  int32_t saved = -1;
  model::DataFileSave(saved);
  platform::SetProgramFolder(oldProgramFolder);
  model::DataFilePath.clear();
  ASSERT_EQ(saved, 0);
  ASSERT_TRUE(Run(ZELK3D_SOLVE_PATH, {"L-expanded.dat"}));
  const auto sum = RowAfter(Text("L-expanded.PRN"), "* 支点反力の合計", "SUM");
  v["L.sumRz"] = Token(sum, 3);
  Compare("L75-04.html", v);
}

// The steel portal of the -M page: analysed by the analysis program, its
// results picked up as after a run, then designed from the stress files the
// design run writes itself; the listing carries the numbers the page works
// out by hand.
TEST_F(HelpExamplesTest, SectionDesignExampleGivesTheRatiosOnItsPage) {
  // The design takes the steel properties from the shipped catalogue, as the
  // installed program does.
  fs::copy_file(HelpSourceFolder().parent_path() / "ZLK_SECTION.DBL", In("ZLK_SECTION.DBL"));
  const std::string oldProgramFolder = platform::ProgramFolder;
  platform::SetProgramFolder(folder_);
  platform::WriteFileAtomic(In("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
  ASSERT_TRUE(Run(ZELK3D_SOLVE_PATH, {"M-example.dat"}));
  // The portal's analysis is the main program's worked example too.
  const std::string prn = Text("M-example.PRN");
  const std::string forces = prn.substr(std::min(prn.find("*** 骨組部材の部材端力"), prn.size()));
  const auto column = RowAfter(forces, "", "1"), beam = RowAfter(forces, "     3     3", "MID");
  Values z{{"Z.sumRz", Token(RowAfter(prn, "* 支点反力の合計", "SUM"), 3)},
           {"Z.Mend", Token(RowAfter(forces, "     3     3", "3"), 7)},
           {"Z.Mmid", Token(beam, 2)},
           {"Z.Q", Token(column, 4)},
           {"Z.Mbase", Token(column, 8)}};
  Compare("Z75-09.html", z);
  Open(In("M-example.dat"));
  ASSERT_TRUE(analysis::ResultFilesPickUp(true));
  design::SectionDesignRun();
  platform::SetProgramFolder(oldProgramFolder);
  model::DataFilePath.clear();
  const std::string lst = Text("M-example.LST");
  const std::string beams = "鉄骨梁部材の断面算定", columns = "鉄骨柱部材の断面算定";
  const auto beamSection = RowAfter(lst, beams, "G1"), beamEnd = RowAfter(lst, beams, "3"),
             beamCentre = RowAfter(lst, beams, "中");
  const auto columnSection = RowAfter(lst, columns, "C1"), columnTop = RowAfter(lst, columns, "3");
  const std::size_t fcAt = lst.find("fcL=");
  const auto ratios = RowAfter(Text("M-example.PLM"), "", "3,"), columnRatios = RowAfter(Text("M-example.PLM"), "", "1,");
  Values v{{"M.ZX", Token(beamSection, 9)},       {"M.AWY", Token(beamSection, 12)},
           {"M.bAF", Token(beamEnd, 4)},          {"M.BMX", Token(beamEnd, 5)},
           {"M.SFY", Token(beamEnd, 8)},
           {"M.fb", Token(beamEnd, 10)},          {"M.RM", Token(beamEnd, 12)},
           {"M.RS", Token(beamEnd, 13)},          {"M.BMXc", Token(beamCentre, 3)},
           {"M.RMc", Token(beamCentre, 10)},       {"M.A", Token(columnSection, 8)},
           {"M.ZY", Token(columnSection, 10)},    {"M.AWX", Token(columnSection, 11)},
           {"M.AF", Token(columnTop, 3)},         {"M.BMY", Token(columnTop, 5)},
           {"M.SFX", Token(columnTop, 6)},        {"M.C", Token(columnTop, 8)},
           {"M.cRM", Token(columnTop, 11)},       {"M.cRS", Token(columnTop, 12)},
           {"M.fcL", fcAt == std::string::npos ? "<none>" : Tokens(lst.substr(fcAt + 4, 12)).front()},
           {"M.plmM", Token(ratios, 1)},          {"M.plmQ", Token(ratios, 2)},
           {"M.plmcM", Token(columnRatios, 1)},   {"M.plmcQ", Token(columnRatios, 2)}};
  for (auto& [key, value] : v)
    if (!value.empty() && value.back() == ',') value.pop_back();
  Compare("M75-05.html", v);
}

// The Ai distribution of the seismic step for the page's three storeys.
TEST(HelpAiExample, TheDistributionOnThePageIsTheProgramsOwn) {
  const double weights[] = {0, 300, 400, 400};  // top storey first
  const double T = loads::NaturalPeriod(9.0, 0);
  double Tc = 0, Rt = 0;
  loads::VibrationCharacteristicCalc(T, 2, Tc, Rt);
  loads::SeismicWorkTable.assign(loads::SeismicWorkBound + 1, loads::SeismicWorkRecord{});
  for (int i = 1; i <= 3; ++i) loads::SeismicWorkTable[static_cast<std::size_t>(i)].Wi = weights[i];
  loads::AiDistributionCalc(3, T, 1.0, Rt, 0.2);
  Values v{{"A.T", model::FormatRight(T, "#0.000")}, {"A.Rt", model::FormatRight(Rt, "#0.000")}};
  for (int i = 1; i <= 3; ++i) {
    const loads::SeismicWorkRecord& w = loads::SeismicWorkTable[static_cast<std::size_t>(i)];
    const std::string k = std::to_string(i);
    v["A.alpha" + k] = vb::Trim(model::FormatRight(w.AlphaI, "#0.000"));
    v["A.Ai" + k] = vb::Trim(model::FormatRight(w.Ai, "#0.000"));
    v["A.Ci" + k] = vb::Trim(model::FormatRight(w.Ci, "#0.000"));
    v["A.Qi" + k] = vb::Trim(model::FormatRight(w.Qi, "#####0.0"));
  }
  for (auto& [key, value] : v) value = vb::Trim(value);
  Compare("L75-04.html", v);
}

}  // namespace
}  // namespace zelk::testing
