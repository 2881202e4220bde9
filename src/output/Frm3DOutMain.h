#pragma once
// "解析結果出力コントロール": the engineer lists the results of an analysis,
// the whole print file or chosen sections, analysis cases and, optionally,
// only the nodes and members of the output selection, to the screen, the
// printer or a text file. The dialog collects the choices and starts the
// output; the sections and cases on offer are those the print file holds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

namespace zelk::output {

// The analysis print file the dialog lists (set by the Analysis menu before
// it shows the dialog).
inline std::string PrintFilePath;

class Frm3DOutMain : public forms::Form {
 public:
  Frm3DOutMain();

  forms::Frame Frame1{*this, "Frame1"};
  forms::CheckBox chkOutMem{*this, "chkOutMem", &Frame1};
  forms::CommandButton Command3{*this, "Command3", &Frame1};  // "部材指定"
  forms::Frame frameLoadCase{*this, "frameLoadCase"};
  forms::ListBox lstLoadCase{*this, "lstLoadCase", &frameLoadCase};
  forms::CommandButton Command1{*this, "Command1", &frameLoadCase};  // "全選択"
  forms::CommandButton Command2{*this, "Command2", &frameLoadCase};  // "クリア"
  forms::Frame FrameOutTerm{*this, "FrameOutTerm"};
  forms::CheckBox chkKanban{*this, "chkKanban", &FrameOutTerm};
  forms::ControlArray<forms::OptionButton> optListOut;
  forms::ControlArray<forms::Frame> fraoutkind;
  forms::ControlArray<forms::CommandButton> cmdClear;
  forms::Frame fraOutType{*this, "fraOutType"};
  forms::ControlArray<forms::OptionButton> Opt3Douttype;
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdEnd{*this, "cmdEnd"};
  forms::Menu mnuFile{*this, "mnuFile"};
  forms::ControlArray<forms::Menu> mnuFileNo;

  // The box of a section (chkCONTROL … chkREACTION).
  forms::CheckBox& Box(ListSection section) { return *boxes_[static_cast<std::size_t>(section)]; }

  // Lines of the print file counted by the last scan.
  int32_t PrintFileLineCount = 0;

  // Asks for the printer once per opening (nothing when a choice is kept).
  void my3DOutPrinterSet();
  // Clears and disables every section box.
  void optKindClear();
  // Sets the dialog up for the chosen "全て出力" / "出力項目設定".
  void optListOutSet();
  // The choices as the output drivers take them.
  ListOutRequest Request() const;

  void chkOutMem_Click();
  void cmdClear_Click(int index);
  void cmdEnd_Click();
  void cmdOK_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void mnuFileNo_Click(int index);
  void optListOut_Click(int index);

 private:
  void Form_Load();
  // Offers the sections and cases of the print file.
  void ListItemScanRun();
  void OutputControlsEnable(bool on);
  // The printer's paper read into the print settings and shown by the
  // printer condition dialog.
  void PrinterPaperRead();

  std::array<std::unique_ptr<forms::CheckBox>, ListSectionCount> boxes_;
};

Frm3DOutMain& frm3DOutMain();

// The result-list dialogs reached by name (the output selection editor).
void OutputDialogsRegister();

}  // namespace zelk::output
