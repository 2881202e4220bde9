// The section design reads the analysis's work files of the results it
// designs for: the long-term displacements, the member forces and the stress
// points. Each is read whole, every node and member of the model from its own
// record, or the run stops naming the file and leaves no listing or
// check-ratio file: nothing is designed for a 0 that was never read.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/ResultFiles.h"
#include "design/SectionDesignRun.h"
#include "design/members/DeflectionAngle.h"
#include "engine/ResultWorkFiles.h"
#include "model/DataFilePath.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/SolvedModel.h"
#include "support/TestFolder.h"

namespace zelk::analysis {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return text::ReadFileBytes(path).value_or("<missing>"); }
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DesignWorkFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = platform::ProgramFolder;
    // The steel portal of the design's help page, with its design data and
    // stress points along its beam (member 3); the design takes the steel
    // properties from the shipped catalogue.
    const std::string shipped = std::string(ZELK_FIXTURES_DIR) + "/../../data";
    fs::copy_file(shipped + "/ZLK_SECTION.DBL", folder_.File("ZLK_SECTION.DBL"));
    std::string text = Bytes(shipped + "/Help/examples/M-example.dat");
    const std::size_t seismic = text.find("AI-LOAD\r\n");
    ASSERT_NE(seismic, std::string::npos);
    text.insert(seismic, "STRESS-POINT\r\n    3,0,4,,,,,,,\r\n");
    ASSERT_TRUE(testsupport::ModelSolvedAndPickedUp(folder_, "portal.dat", text, ZELK3D_SOLVE_PATH));
    // Every case converted and its stress file made, as by a first design
    // run: no conversion is owed, so the work files below are the ones read.
    ASSERT_EQ(StressFilesMake(), "");
    for (const fs::directory_entry& e : fs::directory_iterator(folder_.File("data")))
      if (e.path().extension() == ".WOK") workFiles_[e.path().string()] = Bytes(e.path().string());
  }
  void TearDown() override {
    platform::SetProgramFolder(savedProgramFolder_);
    model::DataFilePath.clear();
  }
  std::string Data(const std::string& name) const { return folder_.File("data/" + name); }
  // The work files as the conversion left them, and nothing else of a run.
  void WorkFilesPutBack() {
    for (const fs::directory_entry& e : fs::directory_iterator(folder_.File("data")))
      if (e.path().extension() == ".WOK") fs::remove(e.path());
    for (const auto& [path, bytes] : workFiles_) Write(path, bytes);
  }
  // A design run; the messages it showed.
  std::vector<std::string> DesignRun() {
    std::vector<std::string> shown;
    const auto kept = platform::SetMsgBoxHook([&shown](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return platform::vbOK;
    });
    design::SectionDesignRun();
    platform::SetMsgBoxHook(kept);
    return shown;
  }

  testsupport::TestFolder folder_{"design-work-files"};
  std::string savedProgramFolder_;
  std::map<std::string, std::string> workFiles_;
};

TEST_F(DesignWorkFilesTest, EachWorkFileIsReadWholeOrTheRunStopsNamingIt) {
  const std::string listing = Data("portal.LST"), ratios = Data("portal.PLM");
  // The run on whole files: the reference.
  ASSERT_EQ(DesignRun(), std::vector<std::string>{});
  const std::string wholeListing = Bytes(listing), wholeRatios = Bytes(ratios);
  const std::vector<std::array<double, 3>> wholeDisplacements = design::DesignNodeDispZ;
  ASSERT_NE(wholeRatios, "<missing>");
  // The beam's ends (nodes 3 and 4) move under the load: the deflection check
  // has displacements to work on.
  for (int node : {3, 4})
    ASSERT_NE(wholeDisplacements.at(static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)]))[0], 0)
        << node;

  const std::string otherResults = "other.PLT\r\n1 2 3\r\n";
  const struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    bool stops;
  } damages[] = {
      {"whole", [](const std::string&) {}, false},
      {"cut inside a row",
       [](const std::string& path) {
         const std::string b = Bytes(path);
         const std::size_t second = b.find('\n') + 1;
         Write(path, b.substr(0, second + (b.find('\n', second) - second) / 2));
       },
       true},
      {"cut inside the last number",
       [](const std::string& path) {
         const std::string b = Bytes(path);
         Write(path, b.substr(0, b.size() - 3));
       },
       true},
      {"cut between rows",
       [](const std::string& path) {
         const std::string b = Bytes(path);
         Write(path, b.substr(0, b.find('\n') + 1));
       },
       true},
      {"missing", [](const std::string& path) { fs::remove(path); }, true},
      // Another result file's work files (cut short, say) are converted
      // afresh from this one's before they are read.
      {"cut, and SOURCE.WOK of another result file",
       [this, otherResults](const std::string& path) {
         const std::string b = Bytes(path);
         Write(path, b.substr(0, b.find('\n') + 1));
         Write(Data(engine::ResultWorkFilesSourceName), otherResults);
       },
       false},
  };
  for (const char* file : {"DISP1.WOK", "STRS1.WOK", "STR21.WOK"}) {
    ASSERT_TRUE(workFiles_.count(Data(file))) << file;
    // Each file holds more than one record, so that a cut after the first
    // leaves some out.
    ASSERT_GT(std::count(workFiles_[Data(file)].begin(), workFiles_[Data(file)].end(), '\n'), 1) << file;
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(file) + ", " + d.name);
      WorkFilesPutBack();
      d.apply(Data(file));
      // Outputs of an earlier run, which a stop must not leave as this one's.
      Write(listing, "an earlier listing");
      Write(ratios, "an earlier plot");
      design::DesignNodeDispZ.clear();
      const std::vector<std::string> shown = DesignRun();
      if (d.stops) {
        EXPECT_EQ(shown.size(), 1u);
        const std::string told = shown.empty() ? std::string() : shown[0];
        EXPECT_NE(told.find("解析結果ファイル " + std::string(file) + " を最後まで読み込めませんでした"),
                  std::string::npos)
            << told;
        EXPECT_FALSE(platform::FileExists(listing));
        EXPECT_FALSE(platform::FileExists(ratios));
      } else {
        EXPECT_EQ(shown, std::vector<std::string>{});
        EXPECT_EQ(Bytes(listing), wholeListing);
        EXPECT_EQ(Bytes(ratios), wholeRatios);
        EXPECT_EQ(design::DesignNodeDispZ, wholeDisplacements);
      }
    }
  }
}

}  // namespace
}  // namespace zelk::analysis
