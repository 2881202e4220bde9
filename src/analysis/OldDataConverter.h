#pragma once
// The converter of older input data files is an outside component: it is told
// nothing but finds the data file's name under 3DDataFileName in zelkwin.ini
// (written just before the call) and rewrites that file in a format the read
// driver knows. It is reached through an interface so that tests can count and
// script its calls.
#include <functional>
#include <memory>

namespace zelk::analysis {

class OldDataConverterComponent {
 public:
  virtual ~OldDataConverterComponent() = default;
  // Converts the data file named in the solver settings file. The settings
  // folder (platform::SettingsFolder) is the current folder during the call.
  virtual void Convert() = 0;
};

// Until our own converter exists the production converter leaves the file as
// it is, so a file of an unknown version is refused after the second call.
class UnchangedOldDataConverter final : public OldDataConverterComponent {
 public:
  void Convert() override {}
};

// A double for tests: counts its calls and runs an optional action (for
// example rewriting the file's first line) on each of them.
class OldDataConverterDouble final : public OldDataConverterComponent {
 public:
  explicit OldDataConverterDouble(std::function<void(int call)> action = {})
      : action_(std::move(action)) {}
  void Convert() override {
    ++calls_;
    if (action_) action_(calls_);
  }
  int Calls() const { return calls_; }

 private:
  std::function<void(int)> action_;
  int calls_ = 0;
};

// The installed converter. Never null: installing nullptr restores the
// production default. Returns the previous instance.
OldDataConverterComponent& OldDataConverter();
std::shared_ptr<OldDataConverterComponent> SetOldDataConverter(
    std::shared_ptr<OldDataConverterComponent> converter);

}  // namespace zelk::analysis
