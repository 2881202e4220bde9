#pragma once
// Scripted print set-up and font dialogs: a test queues each dialog it
// expects with the answer (and may check what the dialog was primed with);
// an unexpected dialog fails the test, and so does one left unconsumed.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Printer.h"

namespace zelk::testing {

class ScriptedPrintDialogs {
 public:
  ScriptedPrintDialogs() {
    oldSetup_ = platform::SetPrintSetupDialogHook([this](const platform::PrintSetupRequest& r) {
      setupRequests.push_back(r);
      if (setups_.empty()) {
        ADD_FAILURE() << "unexpected print set-up dialog on \"" << r.deviceName << "\"";
        return std::optional<platform::PrintSetupChoice>{};
      }
      auto s = std::move(setups_.front());
      setups_.pop_front();
      if (s.check) s.check(r);
      return s.answer;
    });
    oldFont_ = platform::SetFontDialogHook([this](const platform::FontChoice& primed, int flags) {
      fontRequests.push_back({primed, flags});
      if (fonts_.empty()) {
        ADD_FAILURE() << "unexpected font dialog primed with \"" << primed.name << "\"";
        return primed;
      }
      auto f = std::move(fonts_.front());
      fonts_.pop_front();
      return f ? *f : primed;
    });
  }
  ~ScriptedPrintDialogs() {
    platform::SetPrintSetupDialogHook(std::move(oldSetup_));
    platform::SetFontDialogHook(std::move(oldFont_));
    EXPECT_TRUE(setups_.empty()) << setups_.size() << " print set-up dialog(s) expected but not shown";
    EXPECT_TRUE(fonts_.empty()) << fonts_.size() << " font dialog(s) expected but not shown";
  }
  ScriptedPrintDialogs(const ScriptedPrintDialogs&) = delete;
  ScriptedPrintDialogs& operator=(const ScriptedPrintDialogs&) = delete;

  // A print set-up dialog answered with a choice, or cancelled (nullopt).
  void ExpectPrintSetup(std::optional<platform::PrintSetupChoice> answer,
                        std::function<void(const platform::PrintSetupRequest&)> check = {}) {
    setups_.push_back({std::move(answer), std::move(check)});
  }
  // A font dialog answered with a font, or cancelled (nullopt: the primed font).
  void ExpectFont(std::optional<platform::FontChoice> answer) { fonts_.push_back(std::move(answer)); }

  std::vector<platform::PrintSetupRequest> setupRequests;
  std::vector<std::pair<platform::FontChoice, int>> fontRequests;

 private:
  struct Setup {
    std::optional<platform::PrintSetupChoice> answer;
    std::function<void(const platform::PrintSetupRequest&)> check;
  };
  std::deque<Setup> setups_;
  std::deque<std::optional<platform::FontChoice>> fonts_;
  platform::PrintSetupDialogHook oldSetup_;
  platform::FontDialogHook oldFont_;
};

}  // namespace zelk::testing
