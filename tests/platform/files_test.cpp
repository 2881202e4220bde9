#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <algorithm>

#include "files_temp_dir.h"
#include "platform/Error.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/vb/Channels.h"
#include "support/HangGuard.h"

namespace zelk::platform {
namespace {

using testfiles::Listing;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    vb::DiscardAll();
    AtomicFileWriter::FailureHook = nullptr;
  }
  testfiles::TempDir dir_;
};

TEST_F(FilesTest, FileExists) {
  const std::string file = dir_ / "frame.dat";
  WriteBytes(file, "x");
  WriteBytes(dir_ / ".hidden", "x");
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {file, true},
      {"\"" + file + "\"\\", true},  // quoted, then a trailing separator
      {"  \"" + file + "\"  ", true},
      {file + "/", true},
      {Backslashed(file), true},
      {dir_ / "FRAME.DAT", true},
      {dir_.Path(), false},
      {dir_.Path() + "/", false},
      {"", false},
      {"\"", false},
      {"\"\"", false},
      {dir_ / "missing.dat", false},
      {dir_ / ".hidden", false},
      {dir_ / "frame.dat/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << "[" << c.path << "]";
}

TEST_F(FilesTest, FolderExists) {
  WriteBytes(dir_ / "file.txt", "x");
  std::filesystem::create_directory(dir_ / "Sub");
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {dir_.Path(), true},           {dir_.Path() + "/", true},   {Backslashed(dir_.Path()) + "\\", true},
      {dir_ / "Sub", true},          {dir_ / "sub", true},        {dir_ / "missing", false},
      {dir_ / "file.txt", false},    {"/no-such-folder-zelk/x", false}, {"", true},  // "" is the root
  };
  for (const Case& c : cases) EXPECT_EQ(FolderExists(c.path), c.exists) << "[" << c.path << "]";
}

TEST(PathText, UnquoteAndSeparatorAdd) {
  const std::pair<std::string, std::string> unquote[] = {
      {"  \"a b\"  ", "a b"}, {"\"", "\""},   {"\"\"", ""},        {"a\"b\"", "a\"b\""},
      {"\"a", "\"a"},         {" plain ", "plain"}, {"\"x\"y\"", "x\"y"},
  };
  for (const auto& [in, out] : unquote) EXPECT_EQ(PathUnquote(in), out) << "[" << in << "]";

  const std::pair<std::string, std::string> add[] = {
      {"", "/"},       {"a/", "a/"},     {"a\\", "a\\"}, {"a", "a/"},
      {"a  ", "a/"},   {"a/  ", "a/  "}, {"  a", "  a/"}, {"C:\\data", "C:\\data/"},
  };
  for (auto [in, out] : add) {
    std::string p = in;
    PathSeparatorAdd(p);
    EXPECT_EQ(p, out) << "[" << in << "]";
  }
}

TEST(PathText, DerivedNames) {
  EXPECT_EQ(PathUpToLastDot("C:\\a.b\\model.dat"), "C:\\a.b\\model.");
  EXPECT_EQ(PathUpToLastDot("/a.b/model"), "/a.");  // the whole path's last dot
  EXPECT_EQ(PathUpToLastDot("/work/frame"), "");
  EXPECT_EQ(PathBeforeLastDot("/work/frame.dat"), "/work/frame");
  EXPECT_EQ(PathBeforeLastDot("/work/frame"), "/work/frame");
  EXPECT_EQ(PathFolder("C:\\data\\frame.dat"), "C:\\data");
  EXPECT_EQ(PathFolder("/work/frame.dat"), "/work");
  EXPECT_EQ(PathFolder("/frame.dat"), "");
  EXPECT_EQ(PathFolder("frame.dat"), "");
  EXPECT_EQ(PathFileName("C:\\data/frame.dat"), "frame.dat");
  EXPECT_EQ(PathFileName("frame.dat"), "frame.dat");
  EXPECT_EQ(PathJoin("/work", "DISP1.WOK"), "/work/DISP1.WOK");
  EXPECT_EQ(PathJoin("/work/", "DISP1.WOK"), "/work/DISP1.WOK");
  EXPECT_EQ(PathJoin(PathFolder("/frame.dat"), "DISP1.WOK"), "/DISP1.WOK");
  EXPECT_EQ(PathWithExtension("/a.b/plan", "nod"), "/a.b/plan.nod");
  EXPECT_EQ(PathWithExtension("/a.b/plan.txt", "nod"), "/a.b/plan.nod");
  EXPECT_EQ(PathWithExtension("", "nod"), ".nod");
  EXPECT_EQ(NativePath("C:\\a\\b.dat"), "C:/a/b.dat");
}

TEST_F(FilesTest, LetterCaseLookupPrefersTheExactName) {
  WriteBytes(dir_ / "zelkwin.ini", "lower");
  EXPECT_EQ(ResolvePath(dir_ / "ZELKWIN.INI"), dir_ / "zelkwin.ini");
  EXPECT_EQ(ResolvePath(Backslashed(dir_ / "ZelkWin.Ini")), dir_ / "zelkwin.ini");
  WriteBytes(dir_ / "ZELKWIN.INI", "upper");
  EXPECT_EQ(ResolvePath(dir_ / "ZELKWIN.INI"), dir_ / "ZELKWIN.INI");
  EXPECT_EQ(ResolvePath(dir_ / "missing.x"), dir_ / "missing.x");
}

TEST_F(FilesTest, ProgramFolder) {
  const std::string saved = ProgramFolder;
  EXPECT_EQ(saved.back(), '/');
  EXPECT_TRUE(FileExists(saved + "test_platform"));
  SetProgramFolder(dir_.Path());
  EXPECT_EQ(ProgramFolder, dir_.Path() + "/");
  SetProgramFolder(saved);
  EXPECT_EQ(ProgramFolder, saved);
}

TEST_F(FilesTest, CopyReplacesTheTarget) {
  const std::string source = dir_ / "frame.dat";
  const std::string target = dir_ / "frame.datBAK";
  WriteBytes(source, "new\r\n");
  WriteBytes(target, "older and longer\r\n");
  EXPECT_TRUE(FileCopy(source, target));
  EXPECT_EQ(ReadBytes(target), "new\r\n");

  // A missing source fails and leaves the target alone.
  EXPECT_FALSE(FileCopy(dir_ / "missing.dat", target));
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  // Copying a file onto itself keeps it.
  EXPECT_TRUE(FileCopy(source, Backslashed(dir_ / "FRAME.DAT")));
  EXPECT_EQ(ReadBytes(source), "new\r\n");
  // A target in a missing folder fails quietly.
  EXPECT_FALSE(FileCopy(source, dir_ / "no/such/x"));
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"frame.dat", "frame.datBAK"}));
}

TEST_F(FilesTest, DeleteTreatsMissingFilesAsDone) {
  WriteBytes(dir_ / "DISP1.WOK", "x");
  std::filesystem::create_directory(dir_ / "folder");
  EXPECT_TRUE(FileDelete(dir_ / "DISP1.WOK"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "DISP1.WOK"));
  EXPECT_TRUE(FileDelete(dir_ / "DISP1.WOK"));
  EXPECT_TRUE(FileDelete(dir_ / "no/such/x"));
  EXPECT_TRUE(FileDelete(""));
  EXPECT_FALSE(FileDelete(dir_ / "folder"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder"));
}

TEST_F(FilesTest, NotOlderThanComparesWholeSeconds) {
  const std::string source = dir_ / "frame.dat";
  const std::string product = dir_ / "frame.PLT";
  WriteBytes(source, "x");
  WriteBytes(product, "y");
  auto setTime = [](const std::string& path, time_t sec, long nsec) {
    const timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  struct Case {
    time_t sourceSec;
    long sourceNsec;
    time_t productSec;
    long productNsec;
    bool current;
  };
  const Case cases[] = {
      {1000, 0, 1000, 0, true},            // equal times count as current
      {1000, 900000000, 1000, 100000, true},  // same second, source a little later
      {1000, 0, 1001, 0, true},
      {1001, 0, 1000, 999999999, false},
  };
  for (const Case& c : cases) {
    setTime(source, c.sourceSec, c.sourceNsec);
    setTime(product, c.productSec, c.productNsec);
    EXPECT_EQ(FileNotOlderThan(product, source), c.current) << c.sourceSec << " " << c.productSec;
  }
  EXPECT_EQ(FileModifiedSeconds(product), 1000);
  EXPECT_FALSE(FileNotOlderThan(dir_ / "missing.PLT", source));
  EXPECT_FALSE(FileNotOlderThan(product, dir_ / "missing.dat"));
}

TEST_F(FilesTest, AtomicWriterLeavesTheOldFileOnEveryFailure) {
  const std::string target = dir_ / "model.dat";
  WriteBytes(target, "old content\r\n");
  for (AtomicFileWriter::Stage failing :
       {AtomicFileWriter::Stage::Create, AtomicFileWriter::Stage::Write,
        AtomicFileWriter::Stage::Sync, AtomicFileWriter::Stage::Rename}) {
    AtomicFileWriter::FailureHook = [failing](AtomicFileWriter::Stage s) { return s == failing; };
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, "new content\r\n", &error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(target), "old content\r\n");
    EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"model.dat"});
  }
  AtomicFileWriter::FailureHook = nullptr;

  // Real refusals: a folder that does not exist, a folder in the target's place.
  try {
    AtomicFileWriter writer(dir_ / "missing/model.dat");
    FAIL() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.Number(), ErrPathNotFound);
    EXPECT_NE(std::string(e.what()).find("missing/model.dat"), std::string::npos) << e.what();
  }
  std::filesystem::create_directory(dir_ / "folder.dat");
  EXPECT_FALSE(WriteFileAtomic(dir_ / "folder.dat", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.dat"));

  // Destroyed without a commit: the temporary file goes, the target stays.
  // While it is written it has no name at all.
  {
    AtomicFileWriter writer(target);
    writer.Write(std::string(2 << 20, 'x'));
    EXPECT_EQ(writer.TemporaryPath(), "");
    EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"folder.dat", "model.dat"}));
  }
  EXPECT_EQ(ReadBytes(target), "old content\r\n");
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"folder.dat", "model.dat"}));

  EXPECT_TRUE(WriteFileAtomic(target, "new content\r\n"));
  EXPECT_EQ(ReadBytes(target), "new content\r\n");
}

// A save cut short between writing and renaming (the process killed there)
// leaves nothing beside the target when the temporary has no name; where the
// file system refuses unnamed files, the named temporary it leaves goes with
// the next save of the same file. A temporary a living save holds is kept.
TEST_F(FilesTest, SaveKilledBeforeItsRenameLeavesNoFileBesideTheTarget) {
  using Stage = AtomicFileWriter::Stage;
  struct Case {
    const char* what;
    bool named;  // the file system refuses unnamed temporaries
  };
  for (const Case& c : {Case{"unnamed", false}, Case{"named", true}}) {
    SCOPED_TRACE(c.what);
    testfiles::TempDir dir;
    const std::string target = dir / "model.dat";
    WriteBytes(target, "old content\r\n");
    WriteBytes(dir / ".other.dat.tmp-abc123", "another file's");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AtomicFileWriter::FailureHook = [&c](Stage s) {
        if (s == Stage::Rename) ::_exit(0);
        return c.named && s == Stage::Unnamed;
      };
      WriteFileAtomic(target, std::string(3 << 20, 'n'));
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(target), "old content\r\n");
    std::vector<std::string> left = Listing(dir.Path());
    if (!c.named) {
      EXPECT_EQ(left, (std::vector<std::string>{".other.dat.tmp-abc123", "model.dat"}));
      continue;
    }
    ASSERT_EQ(left.size(), 3u);
    // Hidden, and as long whatever the target's name.
    EXPECT_EQ(left[0].size(), 28u) << left[0];
    EXPECT_EQ(left[0].substr(0, 1) + left[0].substr(17, 5), "..tmp-") << left[0];
    // What an earlier version left under the target's own name goes too.
    WriteBytes(dir / ".model.dat.tmp-Ab12cd", "left by an earlier version");

    // A save still being written, then a save that commits.
    AtomicFileWriter::FailureHook = [](Stage s) { return s == Stage::Unnamed; };
    AtomicFileWriter living(target);
    living.Write("living");
    AtomicFileWriter::FailureHook = nullptr;
    EXPECT_TRUE(WriteFileAtomic(target, "new content\r\n"));
    EXPECT_EQ(Listing(dir.Path()),
              (std::vector<std::string>{std::filesystem::path(living.TemporaryPath()).filename().string(),
                                        ".other.dat.tmp-abc123", "model.dat"}));
    living.Commit();
    EXPECT_EQ(ReadBytes(target), "living");
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{".other.dat.tmp-abc123", "model.dat"}));
  }
}

// Where the unnamed temporary cannot be given a name, its content is copied
// into a named one: the commit still replaces the target whole.
TEST_F(FilesTest, UnnamedTemporaryThatCannotBeLinkedIsCopied) {
  const std::string target = dir_ / "model.dat";
  WriteBytes(target, "old");
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "line " + std::to_string(i) + "\r\n";
  AtomicFileWriter::FailureHook = [](AtomicFileWriter::Stage s) { return s == AtomicFileWriter::Stage::Link; };
  EXPECT_TRUE(WriteFileAtomic(target, big));
  EXPECT_EQ(ReadBytes(target), big);
  EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"model.dat"});
}

TEST_F(FilesTest, AtomicWriterKeepsPermissionsAndFollowsLinks) {
  const std::string target = dir_ / "model.dat";
  WriteBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  EXPECT_TRUE(WriteFileAtomic(target, "new"));
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const std::string link = dir_ / "link.dat";
  std::filesystem::create_symlink(target, link);
  EXPECT_TRUE(WriteFileAtomic(link, "through the link"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "through the link");
}

TEST_F(FilesTest, AtomicWriterHandlesLargeContent) {
  std::string big;
  for (int i = 0; i < 300000; ++i) big += "line " + std::to_string(i) + "\r\n";
  AtomicFileWriter writer(dir_ / "big.txt");
  for (std::size_t at = 0; at < big.size(); at += 1000) writer.Write(std::string_view(big).substr(at, 1000));
  writer.Commit();
  EXPECT_EQ(ReadBytes(dir_ / "big.txt"), big);
}

TEST_F(FilesTest, AtomicWriterTakesPiecesOfEverySizeInOrder) {
  // Small pieces gather in the writer's buffer, large ones go to the file as
  // they are: the order of the bytes is kept across both.
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const std::vector<std::vector<std::size_t>> patterns = {
      {3 * kMiB}, {10, 2 * kMiB, 7, kMiB - 1, 1, kMiB, 5}, {kMiB - 17, 17, kMiB + 1, 0, 3}};
  for (const auto& sizes : patterns) {
    SCOPED_TRACE(sizes.size());
    std::string content;
    for (std::size_t n : sizes)
      for (std::size_t k = 0; k < n; ++k) content.push_back(static_cast<char>('a' + (content.size() * 7 + k / 4096) % 26));
    AtomicFileWriter writer(dir_ / "pieces.bin");
    std::size_t at = 0;
    for (std::size_t n : sizes) {
      writer.Write(std::string_view(content).substr(at, n));
      at += n;
    }
    writer.Commit();
    EXPECT_TRUE(ReadBytes(dir_ / "pieces.bin") == content);
  }
}

// How many of a file's pages the system's file cache holds.
std::size_t CachedPages(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  std::size_t cached = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) {
      const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
      std::vector<unsigned char> in((size + page - 1) / page);
      if (::mincore(map, size, in.data()) == 0)
        cached = static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
      ::munmap(map, size);
    }
  }
  ::close(fd);
  return cached;
}

// Whether the file system of `folder` tells the alignment of writes that
// bypass the cache (this machine's disk does; a memory file system may not).
bool SaysHowItTakesUncachedWrites(const std::string& folder) {
  const std::string probe = folder + "/probe";
  WriteBytes(probe, "x");
  struct statx sx {};
  const bool says = ::statx(AT_FDCWD, probe.c_str(), 0, STATX_DIOALIGN, &sx) == 0 &&
                    (sx.stx_mask & STATX_DIOALIGN) != 0 && sx.stx_dio_offset_align != 0;
  std::filesystem::remove(probe);
  return says;
}

// A large file that bypasses the cache goes to the disk in whole blocks of
// aligned units, the rest through the cache: every way its pieces can fall
// on those bounds keeps the bytes in order, leaves the cache without them,
// and fails as every writer fails.
TEST_F(FilesTest, AWriterBypassingTheCacheKeepsEveryByteInOrder) {
  constexpr std::size_t kUnit = 4096, kBlock = std::size_t{1} << 20;
  const std::vector<std::vector<std::size_t>> patterns = {
      {},
      {1},
      {kUnit - 1},
      {kUnit},
      {kUnit + 1},
      {kBlock},
      {kBlock - 1, 1, kUnit},
      {kBlock + 1},
      {3, 2 * kBlock + 5, 0, 7},
      {kBlock - kUnit, kUnit + 1, kBlock - 1},
      std::vector<std::size_t>(3000, 7001),  // small pieces across block bounds
  };
  // Where the file system does not say how it takes such writes (a memory
  // file system), the writer keeps to the cache and the bytes are the same.
  struct Place {
    const char* what;
    std::string folder;
    bool bypasses;
  };
  std::vector<Place> places = {{"disk", dir_.Path(), SaysHowItTakesUncachedWrites(dir_.Path())}};
  std::optional<testfiles::TempDir> shm;
  if (std::filesystem::is_directory("/dev/shm")) {
    const char* was = std::getenv("TMPDIR");
    const std::string before = was != nullptr ? was : "";
    ::setenv("TMPDIR", "/dev/shm", 1);
    shm.emplace();
    if (was != nullptr)
      ::setenv("TMPDIR", before.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    places.push_back({"memory", shm->Path(), SaysHowItTakesUncachedWrites(shm->Path())});
  }
  for (const Place& place : places) {
    for (const auto& sizes : patterns) {
      std::size_t total = 0;
      for (std::size_t n : sizes) total += n;
      SCOPED_TRACE(std::string(place.what) + ", " + std::to_string(sizes.size()) + " pieces, " +
                   std::to_string(total) + " bytes");
      std::string content(total, '\0');
      for (std::size_t k = 0; k < total; ++k) content[k] = static_cast<char>('a' + (k * 7 + k / 4093) % 26);
      const std::string target = place.folder + "/pieces.bin";
      AtomicFileWriter writer(target);
      writer.BypassCache();
      EXPECT_EQ(writer.CacheBypassed(), place.bypasses);
      std::size_t at = 0;
      for (std::size_t n : sizes) {
        writer.Write(std::string_view(content).substr(at, n));
        at += n;
      }
      writer.Commit();
      // Only what is left after the last whole unit, written through the
      // cache, is there.
      if (place.bypasses) {
        EXPECT_LE(CachedPages(target), 1u);
      }
      EXPECT_TRUE(ReadBytes(target) == content);
    }
  }
  // A writer that has written asks too late: it keeps to the cache. A
  // scratch file is made again when needed and never bypasses.
  {
    AtomicFileWriter writer(dir_ / "late.bin");
    writer.Write("x");
    writer.BypassCache();
    EXPECT_FALSE(writer.CacheBypassed());
    AtomicFileWriter scratch(dir_ / "scratch.bin", Durability::Scratch);
    scratch.BypassCache();
    EXPECT_FALSE(scratch.CacheBypassed());
  }
  // Failures while its blocks go out or at the sync leave the old file and
  // nothing beside it.
  const std::string target = dir_ / "model.dat";
  WriteBytes(target, "old content\r\n");
  for (AtomicFileWriter::Stage failing : {AtomicFileWriter::Stage::Write, AtomicFileWriter::Stage::Sync}) {
    SCOPED_TRACE(static_cast<int>(failing));
    int writes = 0;
    // The second block fails, after the first went to the disk.
    AtomicFileWriter::FailureHook = [&](AtomicFileWriter::Stage s) {
      return s == failing && (s != AtomicFileWriter::Stage::Write || ++writes == 2);
    };
    try {
      AtomicFileWriter writer(target);
      writer.BypassCache();
      writer.Write(std::string(3 * kBlock + 11, 'n'));
      writer.Commit();
      ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
    AtomicFileWriter::FailureHook = nullptr;
    EXPECT_EQ(ReadBytes(target), "old content\r\n");
    EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"model.dat", "pieces.bin"}));
  }
}

TEST_F(FilesTest, ReplacingALargeFileLetsTheOldOneGo) {
  // The replaced file is let go after the commit: no descriptor of this
  // process keeps it (its blocks) once the save is over.
  const std::string target = dir_ / "large.dat";
  WriteBytes(target, std::string(std::size_t{3} << 20, 'o'));
  ASSERT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  auto held = [&target] {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const std::string link = std::filesystem::read_symlink(e.path(), ec).string();
      if (!ec && link.rfind(target, 0) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(testsupport::PollUntil([&held] { return !held(); }));
}

// A file name as long as the system takes (the data file's, and what is
// derived from it: its backup copy, results, print files and lists, each a
// few bytes longer at most) is saved by every writer: the temporary's name
// does not grow with the target's. Every writer here is what the program's
// files go through (data file, backup copy, settings, work and result files,
// lists, condition files).
TEST_F(FilesTest, ANameAsLongAsTheSystemTakesIsSavedByEveryWriter) {
  const std::string name = std::string(246, 'n') + ".dat";
  ASSERT_EQ(name.size(), 250u);
  using Stage = AtomicFileWriter::Stage;
  struct Writer {
    const char* what;
    std::function<bool(const std::string& target)> write;  // writes "content"
    std::function<bool(Stage)> failing;                     // how the file system behaves
  };
  const std::function<bool(Stage)> none;
  const auto channel = [](vb::OpenMode mode) {
    return [mode](const std::string& target) {
      vb::Open(target, mode, 7);
      vb::PrintText(7, "content");
      vb::Close(7);
      return true;
    };
  };
  const auto atomic = [](const std::string& target) { return WriteFileAtomic(target, "content\r\n"); };
  const std::vector<Writer> writers = {
      {"whole file", atomic, none},
      {"whole file, no unnamed temporaries", atomic, [](Stage s) { return s == Stage::Unnamed; }},
      {"whole file, temporary not linkable", atomic, [](Stage s) { return s == Stage::Link; }},
      {"copy", [this](const std::string& target) {
         WriteBytes(dir_ / "source", "content\r\n");
         return FileCopy(dir_ / "source", target);
       }, none},
      {"channel, durable", channel(vb::OpenMode::OutputAtomic), none},
      {"channel, scratch", channel(vb::OpenMode::OutputScratch), none},
      {"channel, plain", channel(vb::OpenMode::Output), none},
      {"settings file", [](const std::string& target) {
         return WritePrivateProfileStrings({{"Data File", "content", "1"}}, target);
       }, none},
  };
  for (const Writer& w : writers) {
    for (const std::string& target : {dir_ / name, dir_ / (name + "BAK")}) {
      SCOPED_TRACE(std::string(w.what) + ", " + std::to_string(PathFileName(target).size()) + " bytes");
      WriteBytes(target, "old");
      AtomicFileWriter::FailureHook = w.failing;
      bool written = false;
      try {
        written = w.write(target);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      AtomicFileWriter::FailureHook = nullptr;
      EXPECT_TRUE(written);
      EXPECT_NE(ReadBytes(target).find("content"), std::string::npos) << ReadBytes(target);
      std::vector<std::string> left = Listing(dir_.Path());
      std::erase(left, "source");
      EXPECT_EQ(left, std::vector<std::string>{PathFileName(target)});
      std::filesystem::remove(target);
    }
  }
}

// Replacing a file needs only the folder's permission; the file's own is
// asked as well. A read-only file (mode 444) is refused by every writer, as
// a read-only folder is, and stays as it was, even for the superuser whom
// the system would let write it.
TEST_F(FilesTest, AReadOnlyFileIsRefusedByEveryWriter) {
  const std::string target = dir_ / "model.dat";
  WriteBytes(dir_ / "source", "new");
  struct Writer {
    const char* what;
    std::function<void()> write;
  };
  const auto channel = [&target](vb::OpenMode mode) {
    return [&target, mode] {
      vb::Open(target, mode, 7);
      vb::PrintText(7, "new");
      vb::Close(7);
    };
  };
  const std::vector<Writer> writers = {
      {"whole file", [&] { AtomicFileWriter w(target); w.Write("new"); w.Commit(); }},
      {"copy", [&] { if (!FileCopy(dir_ / "source", target)) throw PlatformError(ErrPermissionDenied, "copy"); }},
      {"channel, durable", channel(vb::OpenMode::OutputAtomic)},
      {"channel, scratch", channel(vb::OpenMode::OutputScratch)},
      {"channel, plain", channel(vb::OpenMode::Output)},
      {"channel, appended", channel(vb::OpenMode::Append)},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    WriteBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(FileWriteAllowed(target));
    try {
      w.write();
      ADD_FAILURE() << "written";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.Number(), ErrPermissionDenied);
      if (std::string(w.what) != "copy") {
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("書き込みが許可されていません"), std::string::npos) << e.what();
      }
    }
    vb::DiscardAll();
    EXPECT_EQ(ReadBytes(target), "old");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  }
  EXPECT_TRUE(FileWriteAllowed(target));
  EXPECT_TRUE(FileWriteAllowed(dir_ / "missing.dat"));
}

// Another user's file in a folder both may write: the system would let the
// replacement through (it asks the folder only). A user who may not write the
// file is refused; one who may (here the superuser) replaces it and the file
// stays its owner's, with its group and mode. The other user is played by a
// child process that gives up the superuser's rights.
TEST_F(FilesTest, AnotherUsersFileIsRefusedOrKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to play two users";
  constexpr uid_t kOther = 65534;
  const std::string shared = dir_ / "shared";
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const std::string target = shared + "/model.dat";
  WriteBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kOther, kOther, kOther) != 0 ||
        ::setresuid(kOther, kOther, kOther) != 0)
      ::_exit(10);
    if (FileWriteAllowed(target)) ::_exit(11);
    if (WriteFileAtomic(target, "nobody's")) ::_exit(12);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(target), "old");

  ASSERT_EQ(::chown(target.c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  EXPECT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOther);
  EXPECT_EQ(st.st_gid, kOther);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The stamp of what a reader read: the bytes the channel holds, with the
// size and time of the file they came from, whatever the file holds later;
// a small file and a large one (whose text is kept for the next open).
TEST_F(FilesTest, AChannelsStampIsThatOfTheBytesItRead) {
  for (const std::size_t size : {std::size_t{40}, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    const std::string path = dir_ / "model.dat";
    std::string bytes(size, 'a');
    bytes[size / 2] = 'b';
    WriteBytes(path, bytes);
    const std::optional<FileStamp> onDisk = FileStampRead(path);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->size, static_cast<std::int64_t>(size));
    EXPECT_EQ(onDisk->digest, FileDigest(bytes));
    EXPECT_EQ(FileDigest(bytes.substr(7), FileDigest(bytes.substr(0, 7))), FileDigest(bytes));
    for (int open = 0; open < 2; ++open) {
      FileStamp read;
      vb::Open(path, vb::OpenMode::Input, 3, &read);
      EXPECT_EQ(read, *onDisk);
      WriteBytes(path, bytes + "changed");
      EXPECT_EQ(read, *onDisk);
      EXPECT_FALSE(FileStampRead(path)->SameContent(read));
      vb::Close(3);
      WriteBytes(path, bytes);
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), nullptr, 0), 0);
      struct timespec times[2] = {{0, UTIME_OMIT}, {onDisk->seconds, onDisk->nanoseconds}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
  }
  EXPECT_FALSE(FileStampRead(dir_ / "missing.dat"));
}

}  // namespace
}  // namespace zelk::platform
