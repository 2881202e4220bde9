// Every copy the program makes of a data file is no more readable than the
// file itself: the copy made at every open, the copy of an older file before
// it is converted, the timed backup in the program folder, and every file
// made from it (the analysis's results and work files, the design's, the
// eigenvalue program's); and a save keeps the file's own mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "analysis/EngineComponents.h"
#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "app/Backup.h"
#include "app/OptionRuns.h"
#include "app/ProgramModes.h"
#include "filemenu_session.h"
#include "model/InputFileRead.h"
#include "model/ModelChanged.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace zelk::testing {
namespace {

using app::Form1;

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

class CopyModesTest : public ShellSession {
 protected:
  // The file of `fixture` in the data folder as `name`, at `mode`.
  std::string Place(const std::string& fixture, const std::string& name, unsigned mode) {
    const std::string path = Data(name);
    std::filesystem::copy_file(fixture, path, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
  // File→Open of `path`, its questions answered as given.
  void Open(const std::string& path, const std::function<void()>& questions = {}) {
    Hooks().ExpectFileDialog(path);
    if (questions) questions();
    FileItem(2);
    Hooks().VerifyAllConsumed();
  }
  // A copy of an earlier, wider mode lying where the copy goes.
  static void LeaveWiderCopy(const std::string& path) {
    WriteBytes(path, "an earlier copy");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  }
  static std::string OldFormat(const std::string& name) {
    return std::string(ZELK_FIXTURES_DIR) + "/oldformat/" + name;
  }
  // The files of the data folder other than those given.
  std::vector<std::string> DataFolderFilesBut(const std::vector<std::string>& but) const {
    std::vector<std::string> files;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(Data("")))
      if (e.is_regular_file() && std::find(but.begin(), but.end(), e.path().string()) == but.end())
        files.push_back(e.path().string());
    return files;
  }
  // A program of the build, run in the data folder; true when it ended well.
  bool Run(const char* program, const std::vector<std::string>& args) {
    const platform::ProgramRunResult r = platform::ChildProcessRunAndWait({program, args, Data("")});
    EXPECT_EQ(r.exitStatus, 0) << program << ": " << r.firstMessageLine;
    return r.exitStatus == 0;
  }
};

// The copy lets nobody read it whom the source does not let read it: no read
// bit the source lacks, and the source's group (or no access for any group).
void ExpectNoMoreReadable(const std::string& copy, const std::string& source) {
  const struct stat c = StatOf(copy), s = StatOf(source);
  EXPECT_EQ(c.st_mode & 0444 & ~s.st_mode, 0u) << std::oct << "copy " << (c.st_mode & 07777) << ", source "
                                                << (s.st_mode & 07777);
  EXPECT_TRUE(c.st_gid == s.st_gid || (c.st_mode & 0070) == 0) << "copy's group differs and may read it";
}

TEST_F(CopyModesTest, NoCopyOfADataFileIsMoreReadableThanTheFile) {
  struct Copies {
    std::vector<std::string> copies;
    std::string source;
  };
  struct Way {
    const char* name;
    // Makes the copies of a file at `mode` (wider ones left in their places
    // first when `wider`); returns their paths and the source's.
    std::function<Copies(unsigned mode, bool wider)> copy;
  };
  const Way ways[] = {
      {"the copy made at File→Open",
       [this](unsigned mode, bool wider) {
         const std::string path = Place(FixturePath("frame.dat"), "open.dat", mode);
         if (wider) LeaveWiderCopy(path + "BAK");
         Open(path);
         return Copies{{path + "BAK"}, path};
       }},
      {"the copy made when a recent entry opens",
       [this](unsigned mode, bool wider) {
         const std::string path = Place(FixturePath("frame.dat"), "recent.dat", mode);
         Open(path);
         std::filesystem::remove(path + "BAK");
         if (wider) LeaveWiderCopy(path + "BAK");
         Form1().mnuRecentFile[1].UserClick();
         return Copies{{path + "BAK"}, path};
       }},
      {"the .dt7 copy of a 7.00 file",
       [this](unsigned mode, bool wider) {
         const std::string path = Place(OldFormat("v70_model.dat"), "old7.dat", mode);
         if (wider) LeaveWiderCopy(Data("old7.dt7"));
         Open(path, [this] { Hooks().ExpectMsgBox(std::string(model::OldFormatDt7Message), platform::vbOK); });
         return Copies{{Data("old7.dt7")}, path};
       }},
      {"the .dt5 copy of a 6.00 file",
       [this](unsigned mode, bool wider) {
         const std::string path = Place(OldFormat("v6_model.dat"), "old6.dat", mode);
         if (wider) LeaveWiderCopy(Data("old6.dt5"));
         Open(path, [this] { Hooks().ExpectMsgBox(std::string(model::OldFormatDt5Message), platform::vbOK); });
         return Copies{{Data("old6.dt5")}, path};
       }},
      {"the timed backup in the program folder",
       [this](unsigned mode, bool wider) {
         const std::string path = Place(FixturePath("frame.dat"), "backed.dat", mode);
         Open(path);
         if (wider) LeaveWiderCopy(app::BackupDataFile());
         model::ModelChanged();
         EXPECT_EQ(app::BackupWrite(), 0);
         return Copies{{app::BackupDataFile()}, path};
       }},
      {"every file the analysis, the design and the result list make of it",
       [this](unsigned mode, bool wider) {
         const std::string path =
             Place(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", "analysed.dat", mode);
         std::filesystem::create_symlink(ZELK3D_SOLVE_PATH, Prog("zelk3d-solve"));
         Open(path);
         if (wider) {
           for (const char* name : {"analysed.PLT", "analysed.PRN", "DISP1.WOK", "STRA1.WOK", "analysed.LST"})
             LeaveWiderCopy(Data(name));
         }
         Form1().mnuCheckItem[7].UserClick();
         EXPECT_TRUE(analysis::ResultsCurrent());
         Form1().mnuOptionItem[4].UserClick();
         app::frmMAna().Command1.UserClick();
         Form1().mnuOptionItem[0].UserClick();
         for (const char* name : {"analysed.PRN", "analysed.STF", "STRS1.WOK", "STRA1.WOK", "analysed.PLM"})
           EXPECT_TRUE(platform::FileExists(Data(name))) << name;
         // The result list written to a file, in part and whole.
         output::ListOutRequest list{Data("analysed.PRN"), 0, false, {}};
         list.choices.sections.fill(true);
         list.choices.cases = {true};
         if (wider) LeaveWiderCopy(Data("part.txt"));
         EXPECT_EQ(output::ListOutWrite(list, Data("part.txt")), output::ListMakeResult::Made);
         list.all = true;
         EXPECT_EQ(output::ListOutWrite(list, Data("whole.txt")), output::ListMakeResult::Made);
         return Copies{DataFolderFilesBut({path, path + "BAK"}), path};
       }},
      {"every file the eigenvalue program and its conversion make of it",
       [this](unsigned mode, bool wider) {
         const std::string options = std::string(ZELK_FIXTURES_DIR) + "/engine/options/";
         const std::string path = Place(options + "storeys.dat", "storeys.dat", mode);
         std::filesystem::copy_file(options + "storeys.dae", Data("storeys.dae"));
         if (wider) {
           for (const char* name : {"storeys.PRE", "storeys.EGV", "EIGEN1.WOK"}) LeaveWiderCopy(Data(name));
         }
         if (Run(ZELK3D_SOLVE_PATH, {path}) &&
             Run(ZELK_Z3DE7_PATH, {path, Data("storeys.dae"), Data("storeys.STF")})) {
           EXPECT_TRUE(analysis::EigenConverter().Convert(Data(""), "storeys", Data(""), 4, 3));
         }
         EXPECT_TRUE(platform::FileExists(Data("EIGEN3.WOK")));
         return Copies{DataFolderFilesBut({path, Data("storeys.dae")}), path};
       }},
  };
  for (const unsigned mode : {0600u, 0640u, 0644u, 0444u}) {
    for (const Way& way : ways) {
      for (const bool wider : {false, true}) {
        SCOPED_TRACE(std::string(way.name) + ", source mode 0" + std::to_string(mode >> 6) +
                     std::to_string((mode >> 3) & 7) + std::to_string(mode & 7) + (wider ? ", a wider copy before" : ""));
        Start();
        const auto [copies, source] = way.copy(mode, wider);
        ASSERT_FALSE(copies.empty());
        for (const std::string& copy : copies) {
          SCOPED_TRACE(copy);
          ASSERT_TRUE(platform::FileExists(copy));
          EXPECT_NE(ReadBytes(copy), "an earlier copy");
          ExpectNoMoreReadable(copy, source);
        }
        forms::DiscardAllForms();
        ResetShellState();
        for (const std::string& file : DataFolderFilesBut({})) std::filesystem::remove(file);
        std::filesystem::remove(Prog("zelk3d-solve"));
      }
    }
  }
}

// 上書き保存 replaces the file with one of the same mode, however narrow or wide.
TEST_F(CopyModesTest, ASaveKeepsTheFilesMode) {
  for (const unsigned mode : {0600u, 0640u, 0644u, 0664u}) {
    SCOPED_TRACE(mode);
    Start();
    const std::string path = Place(FixturePath("frame.dat"), "saved.dat", mode);
    Open(path);
    model::ModelChanged();
    Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK);
    FileItem(14);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    forms::DiscardAllForms();
    ResetShellState();
  }
}

// The copy itself: cut to the source's bits and to the bits of the file it
// replaces, and its owner can replace it again later.
TEST(CopyModes, ACopyIsCutToTheSourceAndToTheFileItReplaces) {
  const std::string folder = (std::filesystem::temp_directory_path() / ("zelk-copy-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string source = folder + "/s.dat", target = folder + "/s.datBAK";
  const struct {
    unsigned source;
    int target;  // -1: no file there before
    unsigned copy;
  } cases[] = {{0600, -1, 0600}, {0640, -1, 0640}, {0644, -1, 0644}, {0444, -1, 0644},
               {0600, 0644, 0600}, {0644, 0600, 0600}, {0640, 0666, 0640}};
  const mode_t mask = ::umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " over " + std::to_string(c.target));
    std::filesystem::remove(target);
    WriteBytes(source, "data");
    ASSERT_EQ(::chmod(source.c_str(), c.source), 0);
    if (c.target >= 0) {
      WriteBytes(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.target)), 0);
    }
    ASSERT_TRUE(platform::FileCopy(source, target));
    EXPECT_EQ(ReadBytes(target), "data");
    EXPECT_EQ(StatOf(target).st_mode & 07777, c.copy);
    // Copied again over itself.
    EXPECT_TRUE(platform::FileCopy(source, target));
  }
  ::umask(mask);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zelk::testing
