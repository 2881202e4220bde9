#pragma once
// The load-definition dialog "荷重ケース": adds a definition, deletes the
// current one with all its loads, or edits its comment, as its opener chose
// with OpSet (the hidden mode word in Label4 follows: "追加", "削除", "編集").
// Its openers prepare the heading and the comment box and show it modally;
// OperationCancelled tells them the outcome (0 OK, 1 Cancel). OK reads the
// dialog once into a LoadDefinitionRequest and runs the operations of
// loads/LoadDefinitions.h.
#include <string>

#include "loads/LoadDefinitions.h"
#include "platform/forms/Form.h"

namespace zelk::loads {

// The deletion question: this text after "荷重定義 " and the number with its
// leading blank.
inline constexpr const char* LoadDefDeleteQuestionTail = " の荷重データを削除します。";

class FrmLoadCase : public forms::Form {
 public:
  FrmLoadCase();

  forms::Label Label1{*this, "Label1"};             // heading
  forms::Label Label3{*this, "Label3"};             // "コメント"
  forms::TextBox txtFileComment{*this, "txtFileComment"};
  forms::Label Label4{*this, "Label4"};             // mode word
  forms::CommandButton Command1{*this, "Command1"};  // "Ｏ Ｋ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  // The operation OK runs; the mode word follows.
  void OpSet(LoadDefinitionOp op);
  LoadDefinitionOp Operation() const { return Op; }
  // What OK reads: the operation, the current definition, the comment as typed.
  LoadDefinitionRequest Request() const;
  // OK's work on a request whose name is taken: the operation, the
  // model-changed step, the results view left, the dialog unloaded.
  void Apply(const LoadDefinitionRequest& r);

 private:
  LoadDefinitionOp Op = LoadDefinitionOp::Add;
  void Command1_Click();
  void Command2_Click();
};

FrmLoadCase& frmLoadCase();

// The readers' first definition: the dialog adds load definition 1 ("荷重定義
// 1 を追加します。", comment "荷重定義1") and cannot be cancelled; its close box
// counts as OK, so the read always ends with a definition.
void LoadDefinitionFirstAdd();

}  // namespace zelk::loads
