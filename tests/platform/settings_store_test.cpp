// The per-user settings store: where its file lives, values kept per
// application, section and key, and a store that cannot be written.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "files_temp_dir.h"
#include "platform/Settings.h"

namespace zelk::platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvScope() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsStore, LivesUnderTheUsersConfigFolder) {
  SetSettingsFilePath("");
  EnvScope home("HOME", "/home/engineer");
  struct Row {
    const char* xdg;
    const char* expected;
  };
  const Row rows[] = {{"/cfg", "/cfg/zelk3d/settings.ini"},
                      {nullptr, "/home/engineer/.config/zelk3d/settings.ini"},
                      {"", "/home/engineer/.config/zelk3d/settings.ini"},
                      {"relative/cfg", "/home/engineer/.config/zelk3d/settings.ini"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.xdg ? row.xdg : "(unset)");
    EnvScope xdg("XDG_CONFIG_HOME", row.xdg);
    EXPECT_EQ(SettingsFilePath(), row.expected);
  }
}

TEST(SettingsStore, KeepsValuesPerApplicationSectionAndKey) {
  testfiles::TempDir dir;
  EnvScope xdg("XDG_CONFIG_HOME", dir.Path().c_str());
  SetSettingsFilePath("");
  // Never stored: the default; the folder is made by the first save.
  EXPECT_EQ(GetSetting("App", "Sec", "FontName"), "");
  EXPECT_EQ(GetSetting("App", "Sec", "FontName", "none"), "none");
  ASSERT_TRUE(SaveSetting("App", "Sec", "FontName", "ＭＳ 明朝"));
  ASSERT_TRUE(SaveSetting("App", "Other", "FontName", "B"));
  ASSERT_TRUE(SaveSetting("Another", "Sec", "FontName", "C"));
  ASSERT_TRUE(SaveSetting("App", "Sec", "FontSize", "10.5"));
  ASSERT_TRUE(SaveSetting("App", "Sec", "FontName", "ＭＳ ゴシック"));
  EXPECT_EQ(GetSetting("App", "Sec", "FontName"), "ＭＳ ゴシック");
  EXPECT_EQ(GetSetting("App", "Sec", "FontSize"), "10.5");
  EXPECT_EQ(GetSetting("App", "Other", "FontName"), "B");
  EXPECT_EQ(GetSetting("Another", "Sec", "FontName"), "C");
  // An empty value is stored as empty, not as absent.
  ASSERT_TRUE(SaveSetting("App", "Sec", "FontStyle", ""));
  EXPECT_EQ(GetSetting("App", "Sec", "FontStyle", "x"), "");
}

TEST(SettingsStore, AStoreThatCannotBeWrittenSaysSoAndKeepsItsValues) {
  testfiles::TempDir dir;
  SetSettingsFilePath(dir / "settings.ini");
  ASSERT_TRUE(SaveSetting("App", "Sec", "Key", "kept"));
  // The store's folder is a file: nothing can be written below it.
  testfiles::WriteBytes(dir / "blocked", "x");
  SetSettingsFilePath(dir / "blocked/zelk3d/settings.ini");
  EXPECT_FALSE(SaveSetting("App", "Sec", "Key", "lost"));
  SetSettingsFilePath(dir / "settings.ini");
  EXPECT_EQ(GetSetting("App", "Sec", "Key"), "kept");
  SetSettingsFilePath("");
}

}  // namespace
}  // namespace zelk::platform
