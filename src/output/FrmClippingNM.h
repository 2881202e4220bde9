#pragma once
// "出力節点・部材指定": the output selection in four grids of numbers (nodes,
// frame members, trusses, wall elements), typed, pasted, picked in the view
// or imported from list files, checked against the model and written to the
// output-selection files on OK. Opened from the result-list dialog (and back
// there on closing), from the diagram menu and when a pick for it ends (then
// handing over to the result-diagram settings).
#include <array>
#include <cstdint>
#include <memory>

#include "output/OutputSelection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::output {

// The caller code of the result-list dialog.
inline constexpr int32_t ClippingFromResultLists = 11;

class FrmClippingNM : public forms::GridDialogForm {
 public:
  FrmClippingNM();

  forms::ControlArray<forms::FlexGrid> msgTable;
  forms::ControlArray<forms::TextBox> txtEdit;
  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};
  forms::CommandButton cmdNodeMouse{*this, "cmdNodeMouse"};
  forms::CommandButton cmdMemMouse{*this, "cmdMemMouse"};
  forms::CommandButton cmdNodeFile{*this, "cmdNodeFile"};
  forms::CommandButton cmdMemFile{*this, "cmdMemFile"};
  forms::CommandButton Command1{*this, "Command1"};  // "節点ﾌｧｲﾙ作成"
  forms::CommandButton Command2{*this, "Command2"};  // "部材ﾌｧｲﾙ作成"
  forms::CommandButton cmdAddLine{*this, "cmdAddLine"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};

  // The grid the cell editor, the menus, the grid keys and "行追加" act on.
  int16_t CurrentGrid = 0;
  // ClippingFromResultLists when opened from the result-list dialog, else 0.
  int32_t CallerCode = 0;

  SelectionGrids Grids();
  // Files to grids; grids to lists and files (see OutputSelection.h).
  void ClippingDataSetTable();
  void ClippingDataSave(int32_t& saveOption);
  forms::TableGridEditor& Editor(int grid) { return *editors_[static_cast<std::size_t>(grid)]; }

  void cmdOK_Click();
  void cmdCansel_Click();
  void cmdNodeMouse_Click();
  void cmdMemMouse_Click();
  void cmdNodeFile_Click();
  void cmdMemFile_Click();
  void Command1_Click();
  void Command2_Click();
  void cmdAddLine_Click();
  void mnuEditItem_Click(int index);
  void mnuModeItem_Click(int index);

 private:
  void Form_Load();
  void Form_Activate();
  // The closing steps shared by OK and Cancel.
  void Close();
  void ViewDrawAfresh();

  std::array<std::unique_ptr<forms::TableGridEditor>, SelectionKinds> editors_;
};

FrmClippingNM& frmClippingNM();
bool frmClippingNMLoaded();

// Node list and member list files as the editor imports them: the whole
// first line is the comment, then the count and the items (a node number;
// a kind 1 frame, 2 truss, 3 wall and a member number).
struct NodeListFile {
  bool read = false;
  std::string comment;
  std::vector<int32_t> nodes;
};
NodeListFile NodeListFileRead(const std::string& path);
// Asked before a node list file written before the nodes were renumbered is
// read: its numbers may name other nodes now.
inline std::string NodeListBeforeRenumberingQuestion(const std::string& path) {
  return "節点リストファイル " + path +
         " は節点番号の並べ替えか節点の削除より前に保存されたため、今のモデルでは別の節点を指している可能性があります。読み込みますか？";
}
struct MemberListFile {
  bool read = false;
  std::string comment;
  std::vector<std::pair<int32_t, int32_t>> items;  // kind, number
};
MemberListFile MemberListFileRead(const std::string& path);

}  // namespace zelk::output
