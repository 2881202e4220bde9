// The analysis program zelk3d-solve run through the production component on a
// saved cantilever, its results converted by the engine's converter and
// picked up into the result tables, checked against the hand calculation.
#include <gtest/gtest.h>

#include "support/ResultFileStubs.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/EngineComponents.h"
#include "analysis/ExternalComponents.h"
#include "analysis/OptionConditions.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "engine/EigenAnalysis.h"
#include "engine/SolveProgress.h"
#include "engine/SolveRun.h"
#include "engine/StoreyStiffness.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/text/Cp932.h"
#include "support/TestFolder.h"

namespace zelk::analysis {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program folder holds the analysis program and zelkwin.ini; the data
// file stands in a folder of its own.
class SolverRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = platform::ProgramFolder;
    fs::create_directories(folder_.File("data"));
    fs::create_symlink(ZELK3D_SOLVE_PATH, folder_.File(SolverProgramName));
    std::ofstream(folder_.File("zelkwin.ini"), std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
    platform::SetProgramFolder(folder_.Path());
  }
  void TearDown() override { platform::SetProgramFolder(savedProgramFolder_); }

  // The fixture with its unit system replaced, saved and read as the model.
  void ModelSave(int unitSystem, const std::string& name = "cantilever.dat") {
    std::string text = Read(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat");
    const std::string control = "0,0,0,1,9.80665,5";
    text.replace(text.find(control), control.size(), "0,0,0," + std::to_string(unitSystem) + ",9.80665,5");
    data_ = folder_.File("data/" + name);
    std::ofstream(data_, std::ios::binary) << text;
    std::vector<std::string> messages;
    ASSERT_TRUE(engine::EngineDataFileRead(data_, messages)) << (messages.empty() ? "" : messages.front());
    model::DataFilePath = data_;
    testsupport::DataFileHeld(data_);
    model::ModelExtentSet();
    model::ModelModified = 0;
    model::UnitSystemSet();
    CurrentAnalysisCase = 0;
  }

  // The run as the Analysis menu makes it: settings, program, pick-up.
  void RunAndPickUp() {
    IniDataFileNameWrite();
    SolverProgram solver;
    const AnalysisSolverComponent::Outcome run = solver.Run(folder_.Path());
    ASSERT_TRUE(run.ran) << run.firstLine;
    ASSERT_EQ(run.exitStatus, 0) << run.firstLine;
    for (const char* ext : {"PLT", "STF"}) EXPECT_TRUE(platform::FileExists(folder_.File(std::string("data/cantilever.") + ext))) << ext;
    ASSERT_TRUE(ResultFilesPickUp(true));
  }

  static const NodeResultRecord& Disp(int node) {
    return NodeDisplacement[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)])];
  }
  static const NodeResultRecord& Reaction(int node) {
    return NodeReaction[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)])];
  }
  static const MemberForceRecord& Member12() { return MemberEndForces[1]; }

  testsupport::TestFolder folder_{"solver"};
  std::string savedProgramFolder_;
  std::string data_;
};

// P = 1 t down at the tip of L = 3 m, E = 2 100 000 kg/cm2, I = 10 000 cm4:
// PL^3/3EI = 27 / (3 x 2.1e7 t/m2 x 1e-4 m4) m = 0.428571 cm.
TEST_F(SolverRunTest, UnitSystemOneCantileverTipInCentimetres) {
  ModelSave(1);
  RunAndPickUp();
  EXPECT_EQ(CurrentAnalysisCase, 1);
  EXPECT_NEAR(Disp(2).Value[2], -0.428571f, 1e-5);
  EXPECT_NEAR(Reaction(1).Value[2], 1.0f, 1e-5);
  // The fixed end carries -PL; the truss pulled by 2 t: N at I is -2.
  EXPECT_NEAR(Member12().EndValue[8], -3.0f, 1e-5);
  EXPECT_NEAR(TrussForces[1].AxialForce, -2.0f, 1e-5);
  // Four stress points: the last at the member length with the J-end forces.
  EXPECT_EQ(model::FrameMemberTable[1].IntermediatePointCount, 4);
  ASSERT_EQ(Member12().LastIntermediateRow, 4);
  const IntermediateForceRecord& last = IntermediateForces[4];
  EXPECT_FLOAT_EQ(last.Position, 3.0f);
  EXPECT_FLOAT_EQ(last.Value[10], Member12().EndValue[9]);
  // At the second point, 1.5 m from the fixed end, the segment before it ends
  // with +P(L - 1.5) and the one after it starts with -P(L - 1.5).
  EXPECT_NEAR(IntermediateForces[2].Value[10], 1.5f, 1e-5);
  EXPECT_NEAR(IntermediateForces[3].Value[4], -1.5f, 1e-5);

  // Case 2 carries twice the load.
  ResultFilesRead(2);
  EXPECT_NEAR(Disp(2).Value[2], -0.857143f, 1e-5);
}
// The pick-up converts the case it shows; the others are converted when a
// case switch or the section design asks for them, and not after the results
// went stale.
TEST_F(SolverRunTest, ThePickUpConvertsTheShownCaseAndEveryOtherWhenAskedFor) {
  ModelSave(1);
  CurrentAnalysisCase = 2;
  RunAndPickUp();
  const auto exists = [this](const std::string& name) { return platform::FileExists(folder_.File("data/" + name)); };
  EXPECT_TRUE(exists("DISP2.WOK"));
  EXPECT_FALSE(exists("DISP1.WOK"));
  EXPECT_NEAR(Disp(2).Value[2], -0.857143f, 1e-5);
  ResultFilesRead(1);
  EXPECT_TRUE(exists("STRS1.WOK"));
  EXPECT_NEAR(Disp(2).Value[2], -0.428571f, 1e-5);

  // Converted afresh, case 1 shown: the design's stress files still cover
  // every case.
  CurrentAnalysisCase = 1;
  ASSERT_TRUE(ResultFilesPickUp(true));
  EXPECT_FALSE(exists("DISP2.WOK"));
  StressFilesMake();
  for (const char* name : {"STRA1.WOK", "STRA2.WOK", "STR22.WOK"}) EXPECT_TRUE(exists(name)) << name;

  CurrentAnalysisCase = 1;
  ASSERT_TRUE(ResultFilesPickUp(true));
  ExternalComponentsCall();
  ResultFilesRead(2);
  EXPECT_FALSE(exists("DISP2.WOK"));
}


// A model saved as cantilever.txt beside an older cantilever.dat of other
// units: the file analysed is the one saved, and its results are shown. The
// result file they share the name of is then not taken for the .dat's.
TEST_F(SolverRunTest, AModelSavedUnderAnotherExtensionIsTheOneAnalysed) {
  ModelSave(11);
  fs::last_write_time(data_, fs::last_write_time(data_) - std::chrono::seconds(100));
  const std::string older = data_;
  ModelSave(1, "cantilever.txt");
  RunAndPickUp();
  EXPECT_NEAR(Disp(2).Value[2], -0.428571f, 1e-5);
  EXPECT_TRUE(ResultsCurrent());
  // The .dat opened now: the result file is newer than it, but not its own.
  model::DataFilePath = older;
  testsupport::DataFileHeld(older);
  PlotFilePathSet();
  EXPECT_FALSE(ResultsCurrent());
  EXPECT_TRUE(ResultsOfAnotherFile());
  EXPECT_FALSE(ResultFilesPickUp(true));
  EXPECT_NE(ResultsOfAnotherFileMessage().find("cantilever.PLT"), std::string::npos);
}

TEST_F(SolverRunTest, UnitSystemElevenForcesTimesGravityDisplacementsAsComputed) {
  ModelSave(11);
  RunAndPickUp();
  const double g = model::GravityValue;
  EXPECT_NEAR(Disp(2).Value[2], -27.0 / (3 * 2100000.0 * 10000.0), 1e-15);
  EXPECT_NEAR(Reaction(1).Value[2], g, 1e-5);
  EXPECT_NEAR(Member12().EndValue[8], -3.0 * g, 1e-4);
  EXPECT_NEAR(TrussForces[1].AxialForce, -2.0 * g, 1e-4);
}

// The data file's path reaches the analysis program whole, whatever it
// holds: characters CP932 has no form for, and a name as long as the system
// takes (its path longer than a settings value). The results stand beside
// it and are picked up as this model's.
TEST_F(SolverRunTest, EveryPathANameMayHoldIsAnalysed) {
  const std::vector<std::string> names = {"Müller café.dat", std::string(246, 'n') + ".dat", "構造 モデル.dat"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 20));
    ModelSave(1, name);
    ASSERT_TRUE(IniDataFileNameWrite());
    EXPECT_EQ(engine::SolverDataFileFromSettings(folder_.Path()), data_);
    const AnalysisSolverComponent::Outcome run = SolverProgram().Run(folder_.Path());
    ASSERT_TRUE(run.ran) << run.firstLine;
    ASSERT_EQ(run.exitStatus, 0) << run.firstLine;
    for (const char* ext : {"PLT", "STF", "PRN"})
      EXPECT_TRUE(platform::FileExists(platform::PathUpToLastDot(data_) + ext)) << ext;
    EXPECT_TRUE(ResultFilesPickUp(true));

    // The option programs find their three files the same way.
    FDataFilePath = platform::PathUpToLastDot(data_) + "daf";
    EDataFilePath = platform::PathUpToLastDot(data_) + "dae";
    std::string data, condition, result;
    ASSERT_TRUE(SolverSettingsWrite(engine::StiffnessRatioSettingsKeys));
    ASSERT_TRUE(engine::StoreyFilesFromSettings(folder_.Path(), data, condition, result));
    EXPECT_EQ(data, data_);
    EXPECT_EQ(condition, FDataFilePath);
    EXPECT_EQ(result, platform::PathUpToLastDot(data_) + "PLT");
    ASSERT_TRUE(SolverSettingsWrite(engine::EigenSettingsKeys));
    ASSERT_TRUE(engine::EigenFilesFromSettings(folder_.Path(), data, condition, result));
    EXPECT_EQ(data, data_);
    EXPECT_EQ(condition, EDataFilePath);
    EXPECT_EQ(result, platform::PathUpToLastDot(data_) + "STF");
  }
}

// Every path length around the settings value's cut, in a folder whose name
// holds a dot, with one- and two-byte characters and one CP932 has no form
// for: the data file and both condition files read back exactly as written,
// as the analysis and option programs read them. A whole path cut at its
// folder's dot once named a shorter file that did not exist.
TEST_F(SolverRunTest, EveryPathLengthAroundTheSettingsCutReadsBackWhole) {
  const std::string folder = folder_.File("data/v1.2 frames");
  fs::create_directories(folder);
  for (const std::string pad : {"n", "構", "ü"}) {
    std::string name;
    while (text::Utf8ToCp932(folder + "/" + name + ".dat").size() < 240) name += pad;
    for (; text::Utf8ToCp932(folder + "/" + name + ".dat").size() <= 266; name += pad) {
      const std::string data = folder + "/" + name + ".dat";
      SCOPED_TRACE(pad + " " + std::to_string(text::Utf8ToCp932(data).size()) + " bytes");
      model::DataFilePath = data;
      FDataFilePath = folder + "/" + name + ".daf";
      EDataFilePath = folder + "/" + name + ".dae";
      ASSERT_TRUE(SolverSettingsWrite(engine::SolverSettingsKeys));
      EXPECT_EQ(engine::SolverDataFileFromSettings(folder_.Path()), data);
      std::string read, condition, result;
      ASSERT_TRUE(engine::StoreyFilesFromSettings(folder_.Path(), read, condition, result));
      EXPECT_EQ(read, data);
      EXPECT_EQ(condition, FDataFilePath);
      EXPECT_EQ(result, folder + "/" + name + ".PLT");
      ASSERT_TRUE(engine::EigenFilesFromSettings(folder_.Path(), read, condition, result));
      EXPECT_EQ(condition, EDataFilePath);
      EXPECT_EQ(result, folder + "/" + name + ".STF");
    }
  }
}

TEST_F(SolverRunTest, ARefusedModelReportsItsFirstLineAndLeavesNoResults) {
  ModelSave(1);
  // A member on a node that does not exist.
  std::string text = Read(data_);
  const std::string member = "   12,    1,    2,";
  text.replace(text.find(member), member.size(), "   12,    1,   99,");
  std::ofstream(data_, std::ios::binary) << text;
  IniDataFileNameWrite();
  const AnalysisSolverComponent::Outcome run = SolverProgram().Run(folder_.Path());
  EXPECT_TRUE(run.ran);
  EXPECT_NE(run.exitStatus, 0);
  EXPECT_FALSE(run.firstLine.empty());
  EXPECT_FALSE(platform::FileExists(folder_.File("data/cantilever.PLT")));
  EXPECT_FALSE(ResultFilesPickUp(true));
}

// However a run ends, the program ends with that run's status and first line
// and leaves that run's files: also where older files of more than a megabyte
// stood in their place, which the program no longer frees itself before it
// ends, and also when it ends as soon as its files are in place.
TEST_F(SolverRunTest, EveryWayARunEndsGivesItsStatusFirstLineAndFiles) {
  enum class Left { New, Old, None };
  struct Case {
    const char* name;
    int status;
    const char* firstLine;  // what the first line holds; empty: no line
    Left prn, plt, stf;
  };
  const Case cases[] = {
      {"written", 0, "", Left::New, Left::New, Left::New},
      {"refused", 1, "99", Left::New, Left::None, Left::None},
      {"data file missing", 2, "が見つかりません", Left::Old, Left::Old, Left::Old},
      {"print file not writable", 2, "cantilever.PRN", Left::None, Left::None, Left::None},
  };
  const std::string old(std::size_t{3} << 20, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelSave(1);
    const std::string name = c.name;
    if (name == "refused") {
      std::string text = Read(data_);
      const std::string member = "   12,    1,    2,";
      text.replace(text.find(member), member.size(), "   12,    1,   99,");
      std::ofstream(data_, std::ios::binary) << text;
    }
    for (const char* ext : {"PRN", "PLT", "STF"}) {
      const std::string file = folder_.File(std::string("data/cantilever.") + ext);
      fs::remove_all(file);
      if (name == "print file not writable" && std::string(ext) == "PRN") fs::create_directory(file);
      else std::ofstream(file, std::ios::binary) << old;
    }
    IniDataFileNameWrite();
    if (name == "data file missing") fs::remove(data_);
    const AnalysisSolverComponent::Outcome run = SolverProgram().Run(folder_.Path());
    ASSERT_TRUE(run.ran) << run.firstLine;
    EXPECT_EQ(run.exitStatus, c.status) << run.firstLine;
    if (*c.firstLine == '\0') EXPECT_EQ(run.firstLine, "");
    else EXPECT_NE(run.firstLine.find(c.firstLine), std::string::npos) << run.firstLine;
    const std::pair<const char*, Left> files[] = {{"PRN", c.prn}, {"PLT", c.plt}, {"STF", c.stf}};
    for (const auto& [ext, left] : files) {
      SCOPED_TRACE(ext);
      const std::string file = folder_.File(std::string("data/cantilever.") + ext);
      if (name == "print file not writable" && std::string(ext) == "PRN") {
        EXPECT_TRUE(fs::is_directory(file));
        continue;
      }
      const std::string text = platform::FileExists(file) ? Read(file) : std::string();
      switch (left) {
        case Left::None: EXPECT_FALSE(platform::FileExists(file)); break;
        case Left::Old: EXPECT_EQ(text, old); break;
        case Left::New:
          EXPECT_FALSE(text.empty());
          EXPECT_EQ(text.find("xxxx"), std::string::npos);
          break;
      }
    }
    if (name == "written") {
      EXPECT_EQ(Read(folder_.File("data/cantilever.PLT")).substr(0, 8), "ZELKPLT1");
      ASSERT_TRUE(ResultFilesPickUp(true));
      EXPECT_NEAR(Disp(2).Value[2], -0.428571f, 1e-5);
    }
    fs::remove_all(folder_.File("data/cantilever.PRN"));
  }
}

// Every way the program can be told which data file to analyse, started by
// hand or by the run: each that names no readable file ends as a file error
// with a message on its first line, never as an abort.
TEST_F(SolverRunTest, EveryWayTheDataFileIsNamedEndsWithAStatusAndAFirstLine) {
  ModelSave(1);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* firstLine;
  };
  const Case cases[] = {
      {"the saved file named", {data_}, 0, ""},
      {"an empty name", {""}, 2, "名前が空"},
      {"a name of no file", {folder_.File("data/none.dat")}, 2, "が見つかりません"},
      {"a folder named", {folder_.File("data")}, 2, "data"},
      {"two names", {data_, data_}, 2, "usage"},
      {"no name and none in the settings", {}, 2, "zelkwin.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ProgramRunRequest request;
    request.program = ZELK3D_SOLVE_PATH;
    request.arguments = c.arguments;
    request.folder = folder_.Path();
    request.progress = [](const std::string&) {};
    const platform::ProgramRunResult run = platform::ChildProcessRunAndWait(request);
    ASSERT_TRUE(run.started) << run.firstMessageLine;
    EXPECT_EQ(run.exitStatus, c.status) << run.firstMessageLine;
    if (*c.firstLine == '\0') EXPECT_EQ(run.firstMessageLine, "");
    else EXPECT_NE(run.firstMessageLine.find(c.firstLine), std::string::npos) << run.firstMessageLine;
  }
}

// The program's steps arrive while it runs, each as it begins: the read, the
// factorization, each case, the writing.
TEST_F(SolverRunTest, TheProgramTellsEachStepAsItBegins) {
  ModelSave(1);
  IniDataFileNameWrite();
  std::vector<std::string> steps;
  const AnalysisSolverComponent::Outcome run =
      SolverProgram().Run(folder_.Path(), [&steps](const std::string& step) { steps.push_back(step); });
  ASSERT_EQ(run.exitStatus, 0) << run.firstLine;
  const std::vector<std::string> expected{engine::ProgressReading, engine::ProgressFactorizing,
                                          engine::ProgressOfCase(1, 2, 1), engine::ProgressOfCase(2, 2, 1),
                                          engine::ProgressWriting};
  EXPECT_EQ(steps, expected);
}

// The analysis program is started with its memory and thread settings, which
// it cannot set once it runs.
TEST_F(SolverRunTest, TheProgramIsStartedWithItsMemorySetting) {
  platform::ProgramRunRequest seen;
  const platform::ProgramRunHook previous = platform::SetProgramRunHook([&seen](const platform::ProgramRunRequest& r) {
    seen = r;
    return platform::ProgramRunResult{true, 0, ""};
  });
  SolverProgram().Run(folder_.Path());
  platform::SetProgramRunHook(previous);
  EXPECT_EQ(seen.environment,
            (std::vector<std::string>{engine::SolverMemorySetting, engine::SolverThreadSetting}));
}

TEST_F(SolverRunTest, AMissingProgramIsReportedNotStarted) {
  fs::remove(folder_.File(SolverProgramName));
  const AnalysisSolverComponent::Outcome run = SolverProgram().Run(folder_.Path());
  EXPECT_FALSE(run.ran);
  EXPECT_NE(run.firstLine.find(SolverProgramName), std::string::npos);
}

}  // namespace
}  // namespace zelk::analysis
