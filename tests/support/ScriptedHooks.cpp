/*
 * Answers the program's message boxes, input boxes, file and colour dialogs and modal forms from
 * queues that a test fills beforehand. Each kind takes the front entry of its own queue, so order
 * is checked within a kind but not between kinds. A request with nothing queued fails the test and
 * gets a fallback, and entries left over fail it when the object is destroyed. The hooks capture
 * this object, so the destructor puts the previous ones back.
 */
#include "support/ScriptedHooks.h"

#include <gtest/gtest.h>

namespace zelk::testing {

ScriptedHooks::ScriptedHooks() {
  oldMsgBox_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
    if (boxes_.empty()) {
      ADD_FAILURE() << "unexpected message box: " << prompt;
      return static_cast<int>(platform::vbCancel);
    }
    // Copied out because pop_front destroys the entry. A wrong prompt still uses the entry up and
    // returns its answer, as EXPECT_EQ does not stop the run.
    Box box = boxes_.front();
    boxes_.pop_front();
    EXPECT_EQ(box.prompt, prompt) << "message box text";
    if (box.style) {
      EXPECT_EQ(*box.style, style) << "message box style of: " << prompt;
    }
    return box.answer;
  });
  oldInputBox_ = platform::SetInputBoxHook([this](const std::string& prompt, const std::string&, const std::string&) {
    if (inputs_.empty()) {
      ADD_FAILURE() << "unexpected input box: " << prompt;
      return std::string();
    }
    Input input = inputs_.front();
    inputs_.pop_front();
    EXPECT_EQ(input.prompt, prompt) << "input box text";
    return input.answer;
  });
  oldFileDialog_ = platform::SetFileDialogHook([this](const platform::FileDialogRequest& request) {
    // Recorded before the queue is looked at, so an unexpected dialog is in the list too.
    fileDialogs_.push_back(request);
    if (dialogs_.empty()) {
      ADD_FAILURE() << "unexpected file dialog with filter: " << request.filter;
      return std::optional<std::string>();
    }
    Dialog dialog = dialogs_.front();
    dialogs_.pop_front();
    if (dialog.check) dialog.check(request);
    return dialog.answer;
  });
  oldColorDialog_ = platform::SetColorDialogHook([this](long initial) {
    if (colours_.empty()) {
      ADD_FAILURE() << "unexpected colour chooser opened with " << initial;
      return std::optional<long>();
    }
    Colour c = colours_.front();
    colours_.pop_front();
    if (c.start) {
      EXPECT_EQ(*c.start, initial) << "colour the chooser opens with";
    }
    return c.answer;
  });
  oldDoEvents_ = platform::SetDoEventsHook([this] { ++doEventsCount_; });
  oldHost_ = forms::SetFormHost(this);
}

ScriptedHooks::~ScriptedHooks() {
  VerifyAllConsumed();
  forms::SetFormHost(oldHost_);
  platform::SetDoEventsHook(oldDoEvents_);
  platform::SetColorDialogHook(oldColorDialog_);
  platform::SetFileDialogHook(oldFileDialog_);
  platform::SetInputBoxHook(oldInputBox_);
  platform::SetMsgBoxHook(oldMsgBox_);
}

void ScriptedHooks::ExpectMsgBox(std::string prompt, int answer, std::optional<int> style) {
  boxes_.push_back({std::move(prompt), answer, style});
}

void ScriptedHooks::ExpectInputBox(std::string prompt, std::string answer) {
  inputs_.push_back({std::move(prompt), std::move(answer)});
}

void ScriptedHooks::ExpectFileDialog(std::optional<std::string> answer,
                                     std::function<void(const platform::FileDialogRequest&)> check) {
  dialogs_.push_back({std::move(answer), std::move(check)});
}

void ScriptedHooks::ExpectColorDialog(std::optional<long> answer, std::optional<long> start) {
  colours_.push_back({answer, start});
}

void ScriptedHooks::ExpectModalShow(std::string formName, std::function<void(forms::Form&)> action) {
  shows_.push_back({std::move(formName), std::move(action)});
}

// Emptying the queues after reporting lets a test call this midway: one box left over then gives
// one failure, not a second one from the destructor.
void ScriptedHooks::VerifyAllConsumed() {
  for (auto& b : boxes_) ADD_FAILURE() << "expected message box not shown: " << b.prompt;
  for (auto& i : inputs_) ADD_FAILURE() << "expected input box not shown: " << i.prompt;
  for (size_t k = 0; k < dialogs_.size(); ++k) ADD_FAILURE() << "expected file dialog not shown";
  for (auto& s : shows_) ADD_FAILURE() << "expected modal show not made: " << s.form;
  for (size_t k = 0; k < colours_.size(); ++k) ADD_FAILURE() << "expected colour chooser not shown";
  colours_.clear();
  boxes_.clear();
  inputs_.clear();
  dialogs_.clear();
  shows_.clear();
}

void ScriptedHooks::FormShown(forms::Form& form) {
  shownForms_.push_back(form.Name());
}

void ScriptedHooks::RunModal(forms::Form& form) {
  // Unlike a wrong message box prompt, a form of another name does not use up the front entry,
  // which is later reported as not made unless its own form is shown.
  if (shows_.empty() || shows_.front().form != form.Name()) {
    ADD_FAILURE() << "unexpected modal show of " << form.Name() << " \"" << form.Caption() << "\"";
    form.Hide();
    return;
  }
  // Taken off the queue before the action runs, so that a modal form opened inside the action
  // finds the next entry at the front.
  Show show = std::move(shows_.front());
  shows_.pop_front();
  if (show.action) show.action(form);
  if (form.Visible()) {
    ADD_FAILURE() << "modal form " << form.Name() << " still shown when its script ended";
    form.Hide();
  }
}

}  // namespace zelk::testing
