// Whether the program folder is the user's own to write: a folder other users
// may write too (a group's shared folder, one open to everybody, another
// user's) is not, and the program then keeps each user's settings and work
// files in the user's own folder, as an installed program does.
#include <gtest/gtest.h>

#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files_temp_dir.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"

namespace zelk::platform {
namespace {

constexpr uid_t kNobody = 65534;

TEST(OwnFolder, AFolderOthersMayWriteIsNotTheUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "owners and groups are given away by the superuser only";
  const testfiles::TempDir dir;
  // A group this user is not alone in: nobody's (the user's own private
  // group, with nobody else in it, is the user's).
  const gid_t shared = kNobody;
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool own;
  };
  const Case cases[] = {
      {"the user's, 755", 0755, 0, 0, true},
      {"the user's, 775, the user's own group", 0775, 0, 0, true},
      {"a shared group may write it", 0775, 0, shared, false},
      {"a shared group may only read it", 0755, 0, shared, true},
      {"everybody may write it", 0777, 0, 0, false},
      {"another user's", 0755, kNobody, kNobody, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.Path() + "/" + std::to_string(&c - cases);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    EXPECT_EQ(FolderOwnWritable(folder), c.own);
  }
  EXPECT_FALSE(FolderOwnWritable(dir.Path() + "/missing"));
}

// A program folder a group shares: the settings and the work files go to
// the user's configuration folder, never into the shared one.
TEST(OwnFolder, ASharedProgramFolderKeepsSettingsAndWorkFilesInTheUsersFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "groups are given away by the superuser only";
  const testfiles::TempDir dir;
  const std::string program = dir.Path() + "/prog";
  std::filesystem::create_directories(program);
  ASSERT_EQ(::chown(program.c_str(), 0, kNobody), 0);
  ASSERT_EQ(::chmod(program.c_str(), 02775), 0);
  const std::string kept = ProgramFolder;
  const char* config = ::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> keptConfig = config ? std::optional<std::string>(config) : std::nullopt;
  SetProgramFolder(program);
  ::setenv("XDG_CONFIG_HOME", (dir.Path() + "/config").c_str(), 1);
  EXPECT_EQ(SettingsFolder(), dir.Path() + "/config/zelk3d/");
  EXPECT_EQ(WorkFilePath("OutCrt.txt"), dir.Path() + "/config/zelk3d/OutCrt.txt");
  ProgramFolder = kept;
  if (keptConfig)
    ::setenv("XDG_CONFIG_HOME", keptConfig->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zelk::platform
