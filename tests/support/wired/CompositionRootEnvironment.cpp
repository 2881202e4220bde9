// Linked into every test binary above the model: the composition root's
// hooks are installed before the first test, as main installs them, and the
// per-user settings store is a file of this process, never the user's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CompositionRoot.h"
#include "platform/Settings.h"

namespace {

class CompositionRootEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/user-settings-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder_);
    zelk::platform::SetSettingsFilePath(folder_ + "/settings.ini");
    zelk::app::CompositionRootInstall();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CompositionRootEnvironment);

}  // namespace
