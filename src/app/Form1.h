#pragma once
// The main window: the tool strip on the left, the canvas with its scroll
// bars, the menu bar of every program mode, and the loading sequence that
// puts the program-wide state in order before the user can act.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/forms/Form.h"
#include "view/interact/CanvasWindow.h"

namespace zelk::app {

class Form1Window : public forms::Form {
 public:
  Form1Window();
  ~Form1Window() override;

  // ---- Tool strip
  forms::PictureBox pct2{*this, "pct2"};
  forms::Label lblInputFileName{*this, "lblInputFileName", &pct2};
  forms::Label lblInput{*this, "lblInput", &pct2};
  forms::Label Label3{*this, "Label3", &pct2};
  forms::Label lblUnit{*this, "lblUnit", &pct2};
  forms::Label Label2{*this, "Label2", &pct2};
  forms::Label lblwork{*this, "lblwork", &pct2};
  forms::Label lblLoadCase{*this, "lblLoadCase", &pct2};
  forms::CommandButton Command1{*this, "Command1", &pct2};  // "選択確定"
  forms::CommandButton Command2{*this, "Command2", &pct2};  // " 表示 条件"
  forms::CommandButton Command3{*this, "Command3", &pct2};  // "回転・視点"
  forms::CommandButton Command4{*this, "Command4", &pct2};  // "拡大ズーム"
  forms::CommandButton Command5{*this, "Command5", &pct2};  // "縮小ズーム"
  forms::CommandButton Command6{*this, "Command6", &pct2};  // "印 刷"
  forms::CommandButton Command7{*this, "Command7", &pct2};  // "   複写・削除   取り消し"
  forms::CommandButton Command8{*this, "Command8", &pct2};  // "解析入力ファイルを開く"
  forms::CommandButton Command9{*this, "Command9", &pct2};  // " 表示 項目"
  forms::CommandButton Command10{*this, "Command10", &pct2};  // "移動"
  forms::CommandButton Command11{*this, "Command11", &pct2};  // "応力表示へ"
  forms::CommandButton Command12{*this, "Command12", &pct2};  // "入力ファイルの上書き保存"
  forms::CommandButton Command13{*this, "Command13", &pct2};  // "エスケープ"
  forms::CommandButton Command14{*this, "Command14", &pct2};  // "窓ズーム"
  forms::CommandButton Command15{*this, "Command15", &pct2};  // "切取り範囲ズーム"
  forms::CommandButton Command16{*this, "Command16", &pct2};  // "全体表示"
  forms::CheckBox chkM{*this, "chkM", &pct2};
  forms::CheckBox chkT{*this, "chkT", &pct2};
  forms::CheckBox chkS{*this, "chkS", &pct2};
  forms::CheckBox chkA{*this, "chkA", &pct2};
  forms::CheckBox chkD{*this, "chkD", &pct2};
  forms::CheckBox chkR{*this, "chkR", &pct2};
  forms::CheckBox chkClearF{*this, "chkClearF", &pct2};

  // ---- Canvas and view angles
  forms::PictureBox pct1{*this, "pct1"};
  forms::Label lblRXYZ{*this, "lblRXYZ", &pct1};
  forms::Label lblDispComment{*this, "lblDispComment", &pct1};
  forms::TextBox txtpct1{*this, "txtpct1", &pct1};
  forms::VScrollBar vsb1{*this, "vsb1"};
  forms::HScrollBar hsb1{*this, "hsb1"};

  // ---- Without a visible area
  forms::Timer Timer1{*this, "Timer1"};
  forms::Timer Timer2{*this, "Timer2"};
  forms::CommonDialog CommonDialog1{*this, "CommonDialog1"};
  forms::CommonDialog CommonDialog2{*this, "CommonDialog2"};

  // ---- Menus (top level, in the bar's order)
  forms::Menu mnuFile{*this, "mnuFile", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  forms::Menu mnuFile_L{*this, "mnuFile_L", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  forms::Menu mnuFile_FEM{*this, "mnuFile_FEM", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  forms::Menu mnuDataModify{*this, "mnuDataModify", nullptr, -1, "編集(&E)"};
  forms::Menu mnuDataModify_L{*this, "mnuDataModify_L", nullptr, -1, "編集(&E)"};
  forms::Menu mnuDataConfirm{*this, "mnuDataConfirm", nullptr, -1, "表示(&V)"};
  forms::Menu mnuZoom{*this, "mnuZoom", nullptr, -1, "切取りｽﾞｰﾑ(&Z)"};
  forms::Menu mnuDataMake{*this, "mnuDataMake", nullptr, -1, "選択範囲(&C)"};
  forms::Menu mnuDataTable{*this, "mnuDataTable", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_L{*this, "mnuDataTable_L", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_F{*this, "mnuDataTable_F", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_E{*this, "mnuDataTable_E", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_M{*this, "mnuDataTable_M", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuLoadCase{*this, "mnuLoadCase", nullptr, -1, "荷重定義(&L)"};
  forms::Menu mnuCheck{*this, "mnuCheck", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_L{*this, "mnuAna_L", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_F{*this, "mnuAna_F", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_E{*this, "mnuAna_E", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_M{*this, "mnuAna_M", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuCalcCase{*this, "mnuCalcCase", nullptr, -1, "解析ケース(&S)"};
  forms::Menu mnuForce{*this, "mnuForce", nullptr, -1, "応力図(&G)"};
  forms::Menu mnuModeDgm{*this, "mnuModeDgm", nullptr, -1, "モード図"};
  forms::Menu mnuMDgm{*this, "mnuMDgm", nullptr, -1, "結果図化"};
  forms::Menu mnuOption{*this, "mnuOption", nullptr, -1, "オプション(&O)"};
  forms::Menu mnuHelp{*this, "mnuHelp", nullptr, -1, "ﾍﾙﾌﾟ(&H)"};

  using MenuArray = forms::ControlArray<forms::Menu>;
  MenuArray mnuFileItem, mnuRecentFile, mnuFileEnd, mnuFile_LItem, mnuFile_FEMItem;
  MenuArray mnuDataModifyItem, mnuDataModifyNodeItem, mnuDataAddItem, mnuDataModifyMemberItem;
  MenuArray mnuDataModify_LItem, mnuPlaneLoadModifyItem;
  MenuArray mnuDataConfirmItem;
  MenuArray mnuZoomItem, mnuZoomDirectItem, mnuZoomButtonItem;
  MenuArray mnuDataMakeItem;
  MenuArray mnuDataTableItem, mnuDataTable_LItem, mnuDataTable_FItem, mnuDataTable_EItem, mnuDataTable_MItem,
      mnuDataTable_MAItem;
  MenuArray mnuLoadCaseEdit, mnuLoadCaseItem;
  MenuArray mnuCheckItem, mnuAna_LItem, mnuAna_FItem, mnuAna_EItem, mnuAna_MItem;
  MenuArray mnuCalcCaseItem, mnuForceItem, mnuModeDgmItem, mnuMDgmItem, mnuOptionItem;
  MenuArray mnuHelpItem, mnuHelpItem3D, mnuHelpItemInputData, mnuHelpItemGamen, mnuHelpItem3DL, mnuHelpItem3DF,
      mnuHelpItem3DE, mnuHelpItemM, mnuHelpItemInputDataM;

  // Lays the canvas and the scroll bars out in the client area; once the
  // view is attached, the model is refitted to the new canvas and redrawn.
  void aFormResize();

 private:
  struct Item {
    int index;
    const char* caption;
    const char* shortcut = "";
  };
  void AddItems(MenuArray& array, const char* name, forms::Control* parent, std::initializer_list<Item> items);
  void BuildMenus();
  void BuildToolStrip();
  void Form_Load();
  void Form_QueryUnload(int& cancel, int unloadMode);
  // The commands that need a model, disabled.
  void ModelCommandsDisable();
  void mnuFileEnd_Click(int index);
  // The view draws on pct1's drawing target (the host's picture of the
  // canvas; none headless) and talks to the labels, pointer and bars.
  view::MainCanvasControls CanvasControls();
  void CanvasAttach();
  // The canvas's mouse and key events go to the view's handlers.
  void CanvasMouseWire();
  bool canvasAttached_ = false;
};

// The main window, loaded (Form_Load run) on first reference.
Form1Window& Form1();
bool Form1Loaded();

// Single instance: takes the program folder's instance lock and keeps it for
// the life of the process. False when another running process holds it.
bool SingleInstanceLock();
// The same for the lock of `folder`; it reads no other static object of the
// program, so it can run before they are made.
bool SingleInstanceLockIn(const std::string& folder);

}  // namespace zelk::app
