#pragma once
// Typed text kept in step between a line edit and its headless control, in
// both directions, without the echo moving the user's caret.
//
// What the user types (keys, paste, an input-method commit) goes to the
// control together with the caret or selection it left. What code sets comes
// back only where it differs from what the widget shows: an unchanged text
// and selection leave the caret where the user has it, and a changed text
// keeps the caret at the control's selection (the caret of the user's last
// edit, clamped to the new text). Text boxes, the edit part of editable combo
// boxes and a grid's cell editor (a text box laid over the cell) all use it.
#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>

namespace zelk::qt {

// A caret or selection in characters (Unicode code points), as the headless
// controls count them.
struct TextSelection {
  int start = 0;
  int length = 0;
  bool operator==(const TextSelection&) const = default;
};

// Characters before UTF-16 position `units` of `text`, and back.
int CharsOfUnits(const QString& text, int units);
int UnitsOfChars(const QString& text, int chars);

// The widget's caret or selection in characters.
TextSelection SelectionOf(const QLineEdit& edit);

// Shows a code-side text and, when given, selection. Nothing is touched
// where the widget already shows them; the widget's signals stay quiet.
void ShowInLineEdit(QLineEdit& edit, const std::string& text, std::optional<TextSelection> selection);

// A line edit that reports the user's edits, caret moves and focus to its
// control. The control gets the focus only after the widget has taken it, so
// a selection the control sets on getting the focus is the one shown.
class SyncedLineEdit : public QLineEdit {
 public:
  explicit SyncedLineEdit(QWidget* parent);

  // The user changed the text (typing, deleting, pasting, an input-method
  // commit); the selection is the caret the edit left.
  std::function<void(const std::string& text, TextSelection selection)> UserEdited;
  // The user moved the caret or changed the selection without editing.
  std::function<void(TextSelection selection)> UserSelected;
  // The widget took the focus.
  std::function<void()> FocusTaken;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool editing_ = false;
};

// Connects the edit part of an editable combo box to its control the same
// way (the combo box owns the line edit).
void ConnectComboEdit(QLineEdit& edit, QObject* context,
                      std::function<void(const std::string& text)> userEdited);

}  // namespace zelk::qt
