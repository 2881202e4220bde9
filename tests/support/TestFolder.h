#pragma once
// A fresh folder for one test under the test output folder, named after the
// test and the process (CTest runs tests side by side), removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zelk::testsupport {

class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix) {
    path_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/" + prefix + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace zelk::testsupport
