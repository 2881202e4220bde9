// Results are shown only for the data file they were made from, as it stands:
// every way the data file, its conditions or its results can change, against
// every result the program can take as current (the result file, the work
// files converted from it, the stiffness-ratio and eigenvalue lists).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/EigenAnalysis.h"
#include "engine/OptionFiles.h"
#include "engine/PlotFile.h"
#include "engine/ResultWorkFiles.h"
#include "engine/SolveProgress.h"
#include "engine/SolveRun.h"
#include "engine/StoreyStiffness.h"
#include "option_deck.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

std::string Bytes(const std::string& path) { return text::ReadFileBytes(path).value_or(std::string()); }

// The same bytes with one load of the fixture changed: the same length.
std::string LoadChanged(std::string bytes) {
  const std::string load = "    10,10,0,0,0,0,0";
  const std::size_t at = bytes.find(load);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes.replace(at, load.size(), "    10,20,0,0,0,0,0");
  return bytes;
}

timespec TimeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}

void TimeSet(const std::string& path, timespec t) {
  const timespec times[2] = {t, t};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Bytes written in place (as another program's save may), then the time set.
void Rewrite(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The progress step at which `act` runs once, for one analysis.
class AtStep {
 public:
  AtStep(const char* step, std::function<void()> act) {
    kept_ = SetSolveProgressHook([step, act, done = false](const std::string& s) mutable {
      if (!done && s == step) {
        done = true;
        act();
      }
    });
  }
  ~AtStep() { SetSolveProgressHook(kept_); }

 private:
  SolveProgressHook kept_;
};

// A frame analysed, its work files converted and both option lists made.
struct Analysed {
  DeckFolder folder{"stamps"};
  std::string data = FixtureCopy(folder, "frame3.dat");
  std::string daf = FixtureCopy(folder, "frame3.daf");
  std::string dae = folder.File("frame3.dae");
  std::string plt = folder.File("frame3.PLT");

  void Analyse() {
    std::vector<std::string> messages;
    ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  }
  void Convert() {
    std::string error;
    ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "frame3", 3, error)) << error;
  }
  void Lists() {
    std::vector<std::string> messages;
    ASSERT_EQ(StoreyRunFiles(data, daf, plt, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
    ASSERT_TRUE(platform::WriteFileAtomic(dae, DaeText(1, 0, 1, {{10, "", 10, 0, 0, 0}, {20, "", 10, 0, 0, 0}})));
    messages.clear();
    EigenRunFiles(data, dae, folder.File("frame3.STF"), messages);
    ASSERT_TRUE(platform::FileExists(folder.File("frame3.PRE")));
  }

  // What the program would take as current.
  bool Plot() const { return PlotFileOfDataFile(plt, data); }
  bool Work() const { return Plot() && ResultWorkFilesOf(folder.Path(), "frame3"); }
  bool Prf() const { return OptionListOfFiles(folder.File("frame3.PRF"), data, daf); }
  bool Pre() const { return OptionListOfFiles(folder.File("frame3.PRE"), data, dae); }
};

TEST(ResultStamps, EveryChangeAgainstEveryResultShownAsCurrent) {
  struct Change {
    const char* name;
    std::function<void(Analysed&)> make;
    bool plot, work, prf, pre;
  };
  const Change changes[] = {
      {"nothing", [](Analysed&) {}, true, true, true, true},
      // The same bytes at other times are the data analysed: a save without
      // a change, and every file of the folder copied (cp -r gives each the
      // time of its copy, an archive keeps whole seconds). Work files of a
      // result file whose time moved are converted again.
      {"saved again with the same bytes",
       [](Analysed& a) { ASSERT_TRUE(platform::WriteFileAtomic(a.data, Bytes(a.data))); }, true, true, true, true},
      {"every file copied with new times, the data file last",
       [](Analysed& a) {
         timespec t = TimeOf(a.data);
         for (const auto& e : std::filesystem::directory_iterator(a.folder.Path())) TimeSet(e.path().string(), t);
         t.tv_sec += 2;
         TimeSet(a.plt, {t.tv_sec - 1, 0});
         TimeSet(a.data, t);
       },
       true, false, true, true},
      {"every file kept to the whole second",
       [](Analysed& a) {
         for (const auto& e : std::filesystem::directory_iterator(a.folder.Path()))
           TimeSet(e.path().string(), {TimeOf(e.path().string()).tv_sec, 0});
       },
       true, false, true, true},
      {"data file edited and saved",
       [](Analysed& a) { DeckWrite(a.data, "NODE\n    1,0,0,0,,    0,0,0,,0,\n"); }, false, false, false, false},
      {"saved by another program, same size",
       [](Analysed& a) { ASSERT_TRUE(platform::WriteFileAtomic(a.data, LoadChanged(Bytes(a.data)))); }, false, false,
       false, false},
      {"replaced by a copy that keeps the time",
       [](Analysed& a) {
         const timespec t = TimeOf(a.data);
         ASSERT_TRUE(platform::WriteFileAtomic(a.data, LoadChanged(Bytes(a.data))));
         TimeSet(a.data, t);
       },
       false, false, false, false},
      {"same size rewritten within the same second",
       [](Analysed& a) {
         timespec t = TimeOf(a.data);
         Rewrite(a.data, LoadChanged(Bytes(a.data)));
         t.tv_nsec = t.tv_nsec == 999999999 ? 0 : t.tv_nsec + 1;
         TimeSet(a.data, t);
       },
       false, false, false, false},
      {"condition files rewritten keeping size and time",
       [](Analysed& a) {
         for (const std::string& c : {a.daf, a.dae}) {
           const timespec t = TimeOf(c);
           std::string b = Bytes(c);
           b[b.find('1')] = '2';
           Rewrite(c, b);
           TimeSet(c, t);
         }
       },
       true, true, false, false},
      {"analysed again", [](Analysed& a) { a.Analyse(); }, true, false, true, true},
      {"another model's analysis in the same folder",
       [](Analysed& a) {
         const std::string other = a.folder.File("other.dat");
         ASSERT_TRUE(platform::WriteFileAtomic(other, LoadChanged(Bytes(a.data))));
         std::vector<std::string> messages;
         ASSERT_EQ(SolveDataFile(other, messages), SolveWritten);
         std::string error;
         ASSERT_TRUE(ResultWorkFilesWrite(a.folder.Path(), "other", 3, error)) << error;
       },
       true, false, true, true},
      {"edited while a run was killed before writing",
       [](Analysed& a) {
         ASSERT_TRUE(platform::WriteFileAtomic(a.data, LoadChanged(Bytes(a.data))));
         platform::FileDelete(a.folder.File("frame3.STF"));
       },
       false, false, false, false},
      {"edited and saved while the engine ran, results written after",
       [](Analysed& a) {
         const AtStep edit(ProgressWriting,
                           [&a] { ASSERT_TRUE(platform::WriteFileAtomic(a.data, LoadChanged(Bytes(a.data)))); });
         a.Analyse();
         a.Convert();
       },
       false, false, false, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Analysed a;
    a.Analyse();
    a.Convert();
    a.Lists();
    ASSERT_TRUE(a.Plot() && a.Work() && a.Prf() && a.Pre());
    c.make(a);
    EXPECT_EQ(a.Plot(), c.plot);
    EXPECT_EQ(a.Work(), c.work);
    EXPECT_EQ(a.Prf(), c.prf);
    EXPECT_EQ(a.Pre(), c.pre);
  }
}

// A list that gives the reasons of a refused run in place of results.
bool Refused(const std::string& list) {
  return text::Cp932ToUtf8(Bytes(list)).find("*** 解析エラー") != std::string::npos;
}

// A file saved while the engine reads it (after the channel took its bytes,
// before the reading ends) is refused by every run that reads it, whatever
// the writer, and no result is left that could pass as either content's.
TEST(ResultStamps, ADataFileChangedWhileReadIsRefused) {
  struct Writer {
    const char* name;
    std::function<void(const std::string&)> write;
  };
  const Writer writers[] = {
      {"saved by a rename", [](const std::string& path) { ASSERT_TRUE(platform::WriteFileAtomic(path, LoadChanged(Bytes(path)))); }},
      {"written in place, same length",
       [](const std::string& path) {
         timespec t = TimeOf(path);
         Rewrite(path, LoadChanged(Bytes(path)));
         t.tv_sec += 1;  // the save's own time, whatever the clock's tick
         TimeSet(path, t);
       }},
  };
  struct Run {
    const char* name;
    std::function<int(Analysed&, std::vector<std::string>&)> run;
    std::function<bool(const Analysed&)> current;
  };
  const Run runs[] = {
      {"analysis", [](Analysed& a, std::vector<std::string>& m) { return SolveDataFile(a.data, m); },
       [](const Analysed& a) { return platform::FileExists(a.plt); }},
      {"stiffness ratios", [](Analysed& a, std::vector<std::string>& m) { return StoreyRunFiles(a.data, a.daf, a.plt, m); },
       [](const Analysed& a) { return a.Prf() && !Refused(a.folder.File("frame3.PRF")); }},
      {"eigenvalues",
       [](Analysed& a, std::vector<std::string>& m) {
         return EigenRunFiles(a.data, a.dae, a.folder.File("frame3.STF"), m);
       },
       [](const Analysed& a) { return a.Pre() && !Refused(a.folder.File("frame3.PRE")); }},
  };
  for (const Run& run : runs) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(run.name) + ", " + w.name);
      Analysed a;
      a.Analyse();
      a.Lists();
      const AtStep edit(ProgressReading, [&a, &w] { w.write(a.data); });
      std::vector<std::string> messages;
      EXPECT_EQ(run.run(a, messages), SolveFileError);
      EXPECT_NE(std::find(messages.begin(), messages.end(),
                          "データファイル " + a.data + " が読み込み中に変更されました。解析を再実行して下さい。"),
                messages.end());
      EXPECT_FALSE(run.current(a));
    }
  }
}

// Two data files in one folder share the work files' names; each program
// converts again what the other replaced, so a case switch shows its own
// model's displacements.
TEST(ResultStamps, WorkFilesOfAnotherDataFileInTheFolderAreConvertedAgain) {
  Analysed a;
  a.Analyse();
  const std::string other = a.folder.File("other.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(other, LoadChanged(Bytes(a.data))));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(other, messages), SolveWritten);
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWriteFirst(a.folder.Path(), "frame3", 3, 1, error)) << error;
  const std::string ours = Bytes(a.folder.File("DISP1.WOK"));
  // Another program, with the other data file, converts in the same folder.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string e;
    ::_exit(ResultWorkFilesWriteFirst(a.folder.Path(), "other", 3, 1, e) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_NE(Bytes(a.folder.File("DISP1.WOK")), ours);
  EXPECT_FALSE(ResultWorkFilesOf(a.folder.Path(), "frame3"));
  // This program's case switch: the case it converted first, then one owed.
  for (int32_t caseNo : {1, 2}) {
    SCOPED_TRACE(caseNo);
    ASSERT_TRUE(ResultWorkFilesOwedWrite(a.folder.Path(), "frame3", 3, caseNo, error)) << error;
    EXPECT_TRUE(ResultWorkFilesOf(a.folder.Path(), "frame3"));
  }
  ASSERT_TRUE(ResultWorkFilesOwedWrite(a.folder.Path(), "frame3", 3, 1, error)) << error;
  EXPECT_EQ(Bytes(a.folder.File("DISP1.WOK")), ours);
}

// Result files of the first format (size and whole seconds) are still read
// and still compared by what they record.
TEST(ResultStamps, ResultFilesOfTheFirstFormatAreRead) {
  Analysed a;
  a.Analyse();
  const std::string v2 = Bytes(a.plt);
  // The first format: version 1 and no nanoseconds or digest.
  std::string v1 = v2.substr(0, 64) + v2.substr(80);
  const int32_t one = 1;
  std::memcpy(v1.data() + 8, &one, 4);
  ASSERT_TRUE(platform::WriteFileAtomic(a.plt, v1));
  PlotData whole, first;
  std::string error;
  ASSERT_TRUE(PlotFileRead(a.plt, whole, error)) << error;
  ASSERT_TRUE(PlotFileReadCases(a.plt, {2}, first, error)) << error;
  EXPECT_EQ(whole.version, 1);
  EXPECT_EQ(whole.dataFile.size, static_cast<int64_t>(Bytes(a.data).size()));
  EXPECT_EQ(whole.dataFile.digest, 0u);
  ASSERT_EQ(whole.cases.size(), 3u);
  EXPECT_EQ(first.cases[1].displacement, whole.cases[1].displacement);
  EXPECT_TRUE(a.Plot());
  DeckWrite(a.data, "NODE\n    1,0,0,0,,    0,0,0,,0,\n");
  EXPECT_FALSE(a.Plot());
}

}  // namespace
}  // namespace zelk::engine::test
