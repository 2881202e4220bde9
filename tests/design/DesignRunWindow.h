#pragma once
// The windows a whole design run prints on (the main window's canvas and the
// run window's progress picture), installed for a test, with a run whose
// message boxes are answered with OK and what the run window shows after it.
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/SectionDesignRun.h"
#include "platform/MsgBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::design {

class DesignRunWindow {
 public:
  DesignRunWindow() {
    DesignProgressPicture = [this] { return &progress_; };
    DesignCanvasPicture = [this] { return &canvas_; };
  }
  ~DesignRunWindow() {
    DesignProgressPicture = nullptr;
    DesignCanvasPicture = nullptr;
  }
  DesignRunWindow(const DesignRunWindow&) = delete;
  DesignRunWindow& operator=(const DesignRunWindow&) = delete;

  // A run; the texts of the message boxes it showed.
  std::vector<std::string> Run() {
    std::vector<std::string> messages;
    const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      messages.push_back(prompt);
      return platform::vbOK;
    });
    SectionDesignRun();
    platform::SetMsgBoxHook(kept);
    return messages;
  }
  // The lines the run window shows.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const forms::PrintedText& item : progress_.Surface().Items()) texts.push_back(item.text);
    return texts;
  }
  // The run window's picture itself.
  forms::PictureBox& Progress() { return progress_; }
  // The same as one text, a line a line (for a failure's message).
  std::string ShownText() {
    std::string all;
    for (const std::string& line : Shown()) all += line + "\n";
    return all;
  }

 private:
  forms::Form main_{"Form1"};
  forms::PictureBox canvas_{main_, "pct1"};
  forms::Form run_{"frmMAna"};
  forms::PictureBox progress_{run_, "pct1"};
};

}  // namespace zelk::design
