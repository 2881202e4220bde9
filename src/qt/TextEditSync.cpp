#include "qt/TextEditSync.h"

#include <QFocusEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace zelk::qt {

int CharsOfUnits(const QString& text, int units) {
  units = std::clamp(units, 0, static_cast<int>(text.size()));
  int chars = 0;
  for (int i = 0; i < units; ++i, ++chars)
    if (text[i].isHighSurrogate() && i + 1 < units && text[i + 1].isLowSurrogate()) ++i;
  return chars;
}

int UnitsOfChars(const QString& text, int chars) {
  int i = 0;
  for (int n = 0; i < text.size() && n < chars; ++n, ++i)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return i;
}

TextSelection SelectionOf(const QLineEdit& edit) {
  const QString text = edit.text();
  if (edit.hasSelectedText()) {
    const int from = edit.selectionStart();
    const int to = from + static_cast<int>(edit.selectedText().size());
    const int start = CharsOfUnits(text, from);
    return {start, CharsOfUnits(text, to) - start};
  }
  return {CharsOfUnits(text, edit.cursorPosition()), 0};
}

namespace {

void Select(QLineEdit& edit, TextSelection s) {
  const QString text = edit.text();
  const int from = UnitsOfChars(text, s.start);
  const int to = UnitsOfChars(text, s.start + s.length);
  if (to > from)
    edit.setSelection(from, to - from);
  else
    edit.setCursorPosition(from);
}

}  // namespace

void ShowInLineEdit(QLineEdit& edit, const std::string& text, std::optional<TextSelection> selection) {
  const QString shown = QString::fromStdString(text);
  QSignalBlocker block(&edit);
  if (edit.text() != shown) {
    // Without a selection of its own the control keeps the caret where the
    // user had it (clamped to the new text), not at the end.
    const TextSelection before = SelectionOf(edit);
    edit.setText(shown);
    Select(edit, selection.value_or(TextSelection{before.start, 0}));
    return;
  }
  if (selection && SelectionOf(edit) != *selection) Select(edit, *selection);
}

SyncedLineEdit::SyncedLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Qt reports the text first, then the caret that the same edit moved: the
  // edit goes over with its caret, the caret report that follows is then no
  // news to the control.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!UserEdited) return;
    editing_ = true;
    UserEdited(text.toStdString(), SelectionOf(*this));
    editing_ = false;
  });
  auto selected = [this] {
    if (!editing_ && UserSelected) UserSelected(SelectionOf(*this));
  };
  connect(this, &QLineEdit::cursorPositionChanged, this, selected);
  connect(this, &QLineEdit::selectionChanged, this, selected);
}

void SyncedLineEdit::focusInEvent(QFocusEvent* event) {
  // The widget's own focus handling (select-all on Tab) comes first, then the
  // control's: its selection on getting the focus is the one that stays.
  QLineEdit::focusInEvent(event);
  if (FocusTaken) FocusTaken();
}

void ConnectComboEdit(QLineEdit& edit, QObject* context, std::function<void(const std::string& text)> userEdited) {
  QObject::connect(&edit, &QLineEdit::textEdited, context,
                   [userEdited = std::move(userEdited)](const QString& text) { userEdited(text.toStdString()); });
}

}  // namespace zelk::qt
