#pragma once
// The run windows of the option modes. frmFEMAna starts the option program of
// the stiffness-ratio (-F) or eigenvalue (-E) mode on the saved condition
// file and returns at once: the program runs on its own, and its list is
// looked for only when the window is closed. frmMAna runs the section design
// in process and shows its progress on its picture.
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::app {

// The option programs in the program folder.
inline constexpr const char* FOptionProgram = "Z3DF7.EXE";
inline constexpr const char* EOptionProgram = "Z3DE7.EXE";
// A program that could not be started: its name, then this.
inline constexpr std::string_view ProgramNotStartedMessage = " を起動できませんでした。";

// The -E result list: the condition file's path up to its last "." and "PRE".
inline std::string EResultFilePath;

class FrmFEMAna : public forms::Form {
 public:
  FrmFEMAna();
  forms::Label Label1{*this, "Label1"};
  forms::CommandButton Command1{*this, "Command1"};  // "解析実行"
  forms::CommandButton Command2{*this, "Command2"};  // "終了"

  void Command1_Click();
  void Command2_Click();
};
FrmFEMAna& frmFEMAna();

class FrmMAna : public forms::Form {
 public:
  FrmMAna();
  forms::PictureBox pct1{*this, "pct1"};
  forms::CommandButton Command1{*this, "Command1"};  // "解析実行"
  forms::CommandButton Command2{*this, "Command2"};  // "終了"

  void Command1_Click();
  void Command2_Click();
};
FrmMAna& frmMAna();

// The run window of the current mode (-F or -E), captioned for it, modal.
void FemAnalysisShow();
// The section-design run window, modal.
void SectionDesignShow();
// The condition dialog of the mode (1 -F, 2 -E) emptied and shown modally.
void ConditionDialogNew(int mode);

// The number of modes in the first line of a condition file: its text from
// the 16th character on; a value outside 1..32767 gives 0. A current mode
// file beside it that holds fewer modes caps the number.
int ModeCountRead(const std::string& path);

}  // namespace zelk::app
