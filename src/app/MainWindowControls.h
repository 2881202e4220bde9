#pragma once
// The controls of the main window: the tool strip with its labels, buttons
// and boxes, the canvas with its labels and bars, the timers, the file dialogs
// and the menu bar of every program mode. They are built on a form given to
// them, so that the menu bar stands with its items and captions without the
// main window's loading sequence; the main window is one such form, a test may
// be another.
//
// A menu holds these controls as `MainWindowControls&` and reaches only the
// public ones: what it enables, checks, captions or shows (the menu items, the
// tool strip's buttons and boxes, the scroll bars, the timers, the file
// dialogs). The labels, the tool strip's and the canvas's picture boxes and
// the canvas's text box are protected: only the window writes them, and a menu
// asks the window's status (MainWindowStatus) for what it may do to them, so a
// label has one writer whose rule (the name elided to fit, the tips, the
// colours) holds on every path. The members stand in the order the window
// makes them.
#include <initializer_list>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

namespace zelk::app {

class MainWindowControls {
 public:
  explicit MainWindowControls(forms::Form& form) : window(form) {}
  MainWindowControls(const MainWindowControls&) = delete;
  MainWindowControls& operator=(const MainWindowControls&) = delete;

  // The form the controls stand on (its caption, refresh and text widths).
  forms::Form& window;

  // ---- Tool strip: its picture box and labels, the window's alone
 protected:
  forms::PictureBox pct2{window, "pct2"};
  forms::Label lblInputFileName{window, "lblInputFileName", &pct2};
  forms::Label lblInput{window, "lblInput", &pct2};
  forms::Label Label3{window, "Label3", &pct2};
  forms::Label lblUnit{window, "lblUnit", &pct2};
  forms::Label Label2{window, "Label2", &pct2};
  forms::Label lblwork{window, "lblwork", &pct2};
  forms::Label lblLoadCase{window, "lblLoadCase", &pct2};

 public:
  // ---- Tool strip: buttons and boxes
  forms::CommandButton Command1{window, "Command1", &pct2};  // "選択確定"
  forms::CommandButton Command2{window, "Command2", &pct2};  // " 表示 条件"
  forms::CommandButton Command3{window, "Command3", &pct2};  // "回転・視点"
  forms::CommandButton Command4{window, "Command4", &pct2};  // "拡大ズーム"
  forms::CommandButton Command5{window, "Command5", &pct2};  // "縮小ズーム"
  forms::CommandButton Command6{window, "Command6", &pct2};  // "印 刷"
  forms::CommandButton Command7{window, "Command7", &pct2};  // "   複写・削除   取り消し"
  forms::CommandButton Command8{window, "Command8", &pct2};  // "解析入力ファイルを開く"
  forms::CommandButton Command9{window, "Command9", &pct2};  // " 表示 項目"
  forms::CommandButton Command10{window, "Command10", &pct2};  // "移動"
  forms::CommandButton Command11{window, "Command11", &pct2};  // "応力表示へ"
  forms::CommandButton Command12{window, "Command12", &pct2};  // "入力ファイルの上書き保存"
  forms::CommandButton Command13{window, "Command13", &pct2};  // "エスケープ"
  forms::CommandButton Command14{window, "Command14", &pct2};  // "窓ズーム"
  forms::CommandButton Command15{window, "Command15", &pct2};  // "切取り範囲ズーム"
  forms::CommandButton Command16{window, "Command16", &pct2};  // "全体表示"
  forms::CheckBox chkM{window, "chkM", &pct2};
  forms::CheckBox chkT{window, "chkT", &pct2};
  forms::CheckBox chkS{window, "chkS", &pct2};
  forms::CheckBox chkA{window, "chkA", &pct2};
  forms::CheckBox chkD{window, "chkD", &pct2};
  forms::CheckBox chkR{window, "chkR", &pct2};
  forms::CheckBox chkClearF{window, "chkClearF", &pct2};

  // ---- Canvas with its labels and text box, the window's alone (the view
  // draws on the canvas and writes the angle and title labels through what
  // the window hands it)
 protected:
  forms::PictureBox pct1{window, "pct1"};
  forms::Label lblRXYZ{window, "lblRXYZ", &pct1};
  forms::Label lblDispComment{window, "lblDispComment", &pct1};
  forms::TextBox txtpct1{window, "txtpct1", &pct1};

 public:
  // ---- View angles
  forms::VScrollBar vsb1{window, "vsb1"};
  forms::HScrollBar hsb1{window, "hsb1"};

  // ---- Without a visible area
  forms::Timer Timer1{window, "Timer1"};
  forms::Timer Timer2{window, "Timer2"};
  forms::CommonDialog CommonDialog1{window, "CommonDialog1"};
  forms::CommonDialog CommonDialog2{window, "CommonDialog2"};

  // ---- Menus (top level, in the bar's order)
  forms::Menu mnuFile{window, "mnuFile", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  forms::Menu mnuFile_L{window, "mnuFile_L", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  forms::Menu mnuFile_FEM{window, "mnuFile_FEM", nullptr, -1, "ﾌｧｲﾙ(&F)"};
  forms::Menu mnuDataModify{window, "mnuDataModify", nullptr, -1, "編集(&E)"};
  forms::Menu mnuDataModify_L{window, "mnuDataModify_L", nullptr, -1, "編集(&E)"};
  forms::Menu mnuDataConfirm{window, "mnuDataConfirm", nullptr, -1, "表示(&V)"};
  forms::Menu mnuZoom{window, "mnuZoom", nullptr, -1, "切取りｽﾞｰﾑ(&Z)"};
  forms::Menu mnuDataMake{window, "mnuDataMake", nullptr, -1, "選択範囲(&C)"};
  forms::Menu mnuDataTable{window, "mnuDataTable", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_L{window, "mnuDataTable_L", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_F{window, "mnuDataTable_F", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_E{window, "mnuDataTable_E", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuDataTable_M{window, "mnuDataTable_M", nullptr, -1, "ﾃﾞｰﾀ(&D)"};
  forms::Menu mnuLoadCase{window, "mnuLoadCase", nullptr, -1, "荷重定義(&L)"};
  forms::Menu mnuCheck{window, "mnuCheck", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_L{window, "mnuAna_L", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_F{window, "mnuAna_F", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_E{window, "mnuAna_E", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuAna_M{window, "mnuAna_M", nullptr, -1, "解析・他(&A)"};
  forms::Menu mnuCalcCase{window, "mnuCalcCase", nullptr, -1, "解析ケース(&S)"};
  forms::Menu mnuForce{window, "mnuForce", nullptr, -1, "応力図(&G)"};
  forms::Menu mnuModeDgm{window, "mnuModeDgm", nullptr, -1, "モード図"};
  forms::Menu mnuMDgm{window, "mnuMDgm", nullptr, -1, "結果図化"};
  forms::Menu mnuOption{window, "mnuOption", nullptr, -1, "オプション(&O)"};
  forms::Menu mnuHelp{window, "mnuHelp", nullptr, -1, "ﾍﾙﾌﾟ(&H)"};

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

  // Captions, tips and places of the tool strip's labels, buttons and boxes.
  void BuildToolStrip();
  // Every menu's items with their captions and shortcuts, and the items
  // hidden, disabled or checked at the start; no handler.
  void BuildMenus();

 private:
  struct Item {
    int index;
    const char* caption;
    const char* shortcut = "";
  };
  void AddItems(MenuArray& array, const char* name, forms::Control* parent, std::initializer_list<Item> items);
};

}  // namespace zelk::app
