#pragma once
// The load-definition dialog "荷重ケース": adds a definition, deletes the
// current one with all its loads, or edits its comment, as the mode word in
// Label4 says ("追加", "削除", "編集"). Its openers prepare the heading, the
// comment box and the mode word and show it modally; OperationCancelled tells
// them the outcome (0 OK, 1 Cancel).
#include <string>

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

 private:
  void Command1_Click();
  void Command2_Click();
};

FrmLoadCase& frmLoadCase();

// The readers' first definition: the dialog adds load definition 1 ("荷重定義
// 1 を追加します。", comment "荷重定義1") and cannot be cancelled; its close box
// counts as OK, so the read always ends with a definition.
void LoadDefinitionFirstAdd();

}  // namespace zelk::loads
