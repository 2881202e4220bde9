#pragma once
// The node dialog "節点情報修正" / "節点追加": adds nodes one after another
// (add mode, from the Edit menu) or changes the one picked node (modify mode,
// a double-click on a node). Its add reads the entries into a NodeEntries
// and adds through edit/NodeAdd.h, as member division and grid generation
// do without the dialog.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/NodeAdd.h"
#include "model/NumberRule.h"

#include "platform/draw/DrawTarget.h"
#include "platform/forms/Form.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {


inline constexpr const char* CommaMessage = "入力数値中に \"，\" が含まれています。修正して下さい。";
inline constexpr const char* NotNumberMessage = "入力数値中に数値でない文字が含まれています。修正して下さい。";

// Shows the refusal of the value of direction k (1..6) under its code (a
// spring constant below 0), naming the direction as the dialogs label it, and
// puts the focus on its box; false when taken.
bool SupportValueRefused(int code, int k, forms::TextBox& box);
// Fills a restraint box's list with the codes offered for direction k.
void RestraintListFill(forms::ComboBox& box, int k);
// Shows the comma refusal when the text holds "," or "，".
bool CommaRefused(const std::string& text);
// The comma check of a dialog's entries, in the order given: OperationCancelled
// 0, or 1 after the refusal of the first that holds a comma.
void EntriesCommaCheck(const std::vector<const forms::TextBox*>& boxes);
// Shows the refusal of an entry that is neither empty nor a number the rule
// of its file field takes, in `width` characters (0: the value is kept): a
// letter typed for a digit would otherwise be read as 0 or as the digits
// before it, and 1E400 saved as a file the next open refuses.
bool NotNumberRefused(const std::string& text, const model::NumberRule& rule = model::RealNumber,
                      int width = NodeValueWidth);
// The number check of a dialog's numeric entries, in the order given:
// OperationCancelled 0, or 1 after the refusal of the first that its rule
// refuses, which then has the focus.
struct NumberBox {
  forms::TextBox* box;
  model::NumberRule rule;
  int width;
};
void EntriesNumberCheck(const std::vector<NumberBox>& boxes);
// Focus on a dialog's text box selects its whole text (TextBoxSelectAll).
void SelectAllOnFocus(forms::TextBox& box);

class FrmNodeInf : public forms::Form {
 public:
  FrmNodeInf();

  forms::Label lblNodeNo{*this, "lblNodeNo"};
  forms::TextBox txtNodeNo{*this, "txtNodeNo"};
  forms::Label lblX{*this, "lblX"};
  forms::TextBox txtX{*this, "txtX"};
  forms::Label lblY{*this, "lblY"};
  forms::TextBox txtY{*this, "txtY"};
  forms::Label lblZ{*this, "lblZ"};
  forms::TextBox txtZ{*this, "txtZ"};
  forms::Label lblTmpNd{*this, "lblTmpNd"};
  forms::TextBox txtTmpNd{*this, "txtTmpNd"};
  forms::Label lblLoad{*this, "lblLoad"};
  forms::Label lblKyokai{*this, "lblKyokai"};
  forms::Label lblUX{*this, "lblUX"};
  forms::ControlArray<forms::Label> lblDof;
  forms::ControlArray<forms::TextBox> txtP;
  forms::ControlArray<forms::ComboBox> cmbKyokai;
  forms::ControlArray<forms::TextBox> txtUX;
  forms::CommandButton Command1{*this, "Command1"};  // "節点追加"
  forms::CommandButton Command4{*this, "Command4"};  // "修正＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ" / "終了"

  // 1 when the finish must redraw the view (a successful modify).
  int32_t NodeDialogChanged = 0;
  // Nodes were added since the dialog was opened in add mode; its finish
  // then shows them.
  bool NodesAdded = false;

  // The comma check of every entry; the outcome in OperationCancelled.
  void myInputCheck();
  // The dialog's finish: hidden (not unloaded), boxes back to "0", the edit
  // mode left, modify mode restored, the view redrawn after a modify.
  void EndRoutine();
  // The state the Edit menu's "節点追加" opens the dialog in.
  void AddModeSet();

  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Form_Activate();

 private:
  void Form_KeyDown(int& keyCode, int shift);
};

FrmNodeInf& frmNodeInf();

// Adds one node from the dialog's entries (NodeEntriesAdd; a refused support
// value takes the focus).
void NodeAdd();
// Draws the node just added in red when the number box is not 0.
void NewNodeShow();
// Proposes MaxNodeNumber + 1 in the number box (" 13").
void NextNodeNoSet();
// Fills the entries from the node named in the number box and marks it.
void NodeDialogFill();
// Applies the entries to the node SelectedNodeList(1), renumbering it when
// the number changed. OperationCancelled as NodeAdd; a refused number puts
// the old one back into the box.
void NodeModify();
// A new or read model: coordinate, load and value boxes "0", the restraint
// lists refilled with "自由" shown.
void NodeDialogReset();
// The apply-and-stay dialogs' steps: after an apply, the selection drawn back
// and emptied, the model-changed step and a redraw of the current window;
// for a new pick, the selection emptied and a window selection started for
// `requester` (the caller hides itself).
void SelectionAppliedRedraw();
void NodeRangePickAgain(view::NodeRangeBy requester);
// The number and mark of node `number` drawn on the canvas in `colour`
// (nothing without a canvas or for a number that names no node).
void NodeNumberMarkDraw(int32_t number, draw::Colour colour);
// The first nodal-load row of node n in the current load definition; 0 when none.
int32_t NodeLoadRowFind(int64_t n);
// Every nodal-load row of node n in the current load definition, in table
// order (several rows add: together they are the node's load).
std::vector<int32_t> NodeLoadRowsOf(int64_t n);
// The six components of node n's load in the current load definition as the
// dialogs show them: a component only one row carries is its text as typed,
// one several rows carry their sum; all empty when the node has no row.
std::array<std::string, 6> NodeLoadShown(int64_t n);
// Component k (0..5) of node n's load in the current load definition becomes
// `text` whatever rows carried it: the first row (appended when there is
// none) takes it, the others give it up, and one left with no load goes.
void NodeLoadComponentSet(int32_t n, int k, const std::string& text);
// SupportNodeCount and SpringNodeCount counted over every node row.
void SupportCountsRecount();

}  // namespace zelk::edit
