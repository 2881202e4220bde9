#pragma once
// The load-definition dialog in the mode the readers open it when a file
// holds no load definition: it adds definition 1 and cannot be cancelled.
// The full dialog (adding, deleting and editing from the main window's menu)
// belongs to the loads; this form carries only what the readers use.
#include <string>

#include "platform/forms/Form.h"

namespace zelk::model {

class LoadCaseDialog : public forms::Form {
 public:
  LoadCaseDialog();

  forms::Label Label1;           // heading
  forms::Label Label3;           // "コメント"
  forms::Label Label4;           // mode word: "追加"
  forms::TextBox txtFileComment; // name of the new definition
  forms::CommandButton Command1; // OK
  forms::CommandButton Command2; // Cancel

 private:
  void OkClick();
  void CancelClick();
};

// The one instance, created on first reference.
LoadCaseDialog& frmLoadCase();

// Prepares the dialog for adding load definition LoadDefinitionCount + 1 (that
// is 1) and shows it modally; the Cancel button is disabled meanwhile. The
// dialog's OK adds the definition.
void LoadDefinitionFirstAdd();

}  // namespace zelk::model
