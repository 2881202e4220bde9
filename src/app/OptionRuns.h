#pragma once
// The run windows of the option modes. frmFEMAna starts the option program of
// the stiffness-ratio (-F) or eigenvalue (-E) mode on the saved condition
// file and returns at once: the program runs on its own, and its list is
// looked for only when the window is closed. frmMAna runs the section design
// in process and shows its progress on its picture.
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "view/draw/ViewRedraw.h"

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
  // Watches for the started program's list: Label1 then says the run ended.
  forms::Timer tmrRun{*this, "tmrRun"};

  void Command1_Click();
  void Command2_Click();
  void tmrRun_Timer();

 private:
  std::string list_;                    // the list the started program writes
  std::optional<platform::FileVersion> listBefore_;  // its stamp before the start (none: absent)
};
FrmFEMAna& frmFEMAna();
// Label1 of frmFEMAna while the program runs and after it has written its
// list (the list's error section: refused).
inline constexpr std::string_view EigenRunningCaption = "固有値解析を実行しています…";
// The done captions break before 「終了」, so the label's wrap never splits
// the button's name across its two lines.
inline constexpr std::string_view EigenDoneCaption = "固有値解析が終了しました。\n「終了」で結果を読み込みます。";
inline constexpr std::string_view EigenRefusedCaption = "固有値解析は中止されました。理由は結果リストにあります。";
inline constexpr std::string_view StoreyRunningCaption = "剛性率・偏心率を計算しています…";
inline constexpr std::string_view StoreyDoneCaption =
    "剛性率・偏心率の計算が終了しました。\n「終了」で結果を読み込みます。";
inline constexpr std::string_view StoreyRefusedCaption = "剛性率・偏心率の計算は中止されました。理由は結果リストにあります。";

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
void ConditionDialogNew(view::ProgramModeCode mode);

// The number of modes in the first line of a condition file: its text from
// the 16th character on; a value outside 1..32767 gives 0. A current mode
// file beside it that holds fewer modes caps the number.
int ModeCountRead(const std::string& path);

}  // namespace zelk::app
