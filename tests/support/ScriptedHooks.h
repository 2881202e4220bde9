#pragma once
// Scripted doubles for the platform hooks: message and input boxes, file
// dialogs, modal shows and event pumping. A test queues what it expects, with
// the exact text and the answer; anything unexpected fails the test with its
// text, and whatever is left over at the end fails it too.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"

namespace zelk::testing {

class ScriptedHooks : public forms::FormHost {
 public:
  // Installs every hook; the destructor restores the previous ones and
  // reports what was left unconsumed.
  ScriptedHooks();
  ~ScriptedHooks() override;
  ScriptedHooks(const ScriptedHooks&) = delete;
  ScriptedHooks& operator=(const ScriptedHooks&) = delete;

  // A message box with exactly this prompt; style checked when given.
  void ExpectMsgBox(std::string prompt, int answer, std::optional<int> style = std::nullopt);
  void ExpectInputBox(std::string prompt, std::string answer);
  // A file dialog answered with a path (or cancelled with nullopt); check may
  // inspect the request.
  void ExpectFileDialog(std::optional<std::string> answer,
                        std::function<void(const platform::FileDialogRequest&)> check = {});
  // A colour chooser answered with a colour (or cancelled with nullopt);
  // when `start` is given, the colour the chooser opens with is checked.
  void ExpectColorDialog(std::optional<long> answer, std::optional<long> start = std::nullopt);
  // A modal show of the named form; the action plays the user inside it and
  // should end with the form hidden (OK, Cancel…).
  void ExpectModalShow(std::string formName, std::function<void(forms::Form&)> action);

  // Fails the test for every expectation not consumed, then forgets them.
  void VerifyAllConsumed();

  int DoEventsCount() const { return doEventsCount_; }
  // Names of the forms shown (modeless and modal), in order.
  const std::vector<std::string>& ShownForms() const { return shownForms_; }
  const std::vector<platform::FileDialogRequest>& FileDialogs() const { return fileDialogs_; }

  // FormHost
  void FormShown(forms::Form& form) override;
  void RunModal(forms::Form& form) override;
  void FormHidden(forms::Form&) override {}
  void FormUnloaded(forms::Form&) override {}
  // Pop-up menus are recorded by name (nothing is chosen in them).
  void PopupMenu(forms::Form&, forms::Menu& menu) override { poppedMenus_.push_back(menu.Name()); }
  const std::vector<std::string>& PoppedMenus() const { return poppedMenus_; }
  void FocusMoved(forms::Form&, forms::Control*) override {}

 private:
  std::vector<std::string> poppedMenus_;
  struct Box {
    std::string prompt;
    int answer;
    std::optional<int> style;
  };
  struct Input {
    std::string prompt;
    std::string answer;
  };
  struct Dialog {
    std::optional<std::string> answer;
    std::function<void(const platform::FileDialogRequest&)> check;
  };
  struct Colour {
    std::optional<long> answer;
    std::optional<long> start;
  };
  std::deque<Colour> colours_;
  struct Show {
    std::string form;
    std::function<void(forms::Form&)> action;
  };
  std::deque<Box> boxes_;
  std::deque<Input> inputs_;
  std::deque<Dialog> dialogs_;
  std::deque<Show> shows_;
  int doEventsCount_ = 0;
  std::vector<std::string> shownForms_;
  std::vector<platform::FileDialogRequest> fileDialogs_;

  platform::MsgBoxHook oldMsgBox_;
  platform::InputBoxHook oldInputBox_;
  platform::FileDialogHook oldFileDialog_;
  platform::ColorDialogHook oldColorDialog_;
  platform::DoEventsHook oldDoEvents_;
  forms::FormHost* oldHost_ = nullptr;
};

}  // namespace zelk::testing
