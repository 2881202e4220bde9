/*
 * Lets mouse events on picture boxes through only while the box's form may take input.
 * UserInputAccepted compares the current busy depth with the one a ModalInputScope recorded for
 * that form, in a map shared by the whole process. Scopes on one form must end in the reverse
 * order of their start, since each puts back the level it found.
 */
#include "platform/forms/UserInput.h"

#include <map>

#include "platform/Busy.h"
#include "platform/forms/Form.h"

namespace zelk::forms {

namespace {

// The busy depth each form takes input up to while it runs a modal show;
// -1 for a form that runs none.
std::map<const Form*, int>& ModalLevels() {
  static std::map<const Form*, int> levels;
  return levels;
}

int ModalLevel(const Form& form) {
  const auto it = ModalLevels().find(&form);
  return it == ModalLevels().end() ? -1 : it->second;
}

void Raise(const PictureBox& box, const MouseEvent& event, int button, int shift, float x, float y) {
  if (event && UserInputAccepted(box.ParentForm())) event(button, shift, x, y);
}

}  // namespace

bool UserInputAccepted(const Form& form) {
  const int depth = platform::BusyDepth();
  // A form without a scope has level -1 and is refused at depth 1; one whose scope began at depth
  // 1 is accepted there and refused at depth 2.
  return depth == 0 || depth <= ModalLevel(form);
}

ModalInputScope::ModalInputScope(const Form& form) : form_(form), previous_(ModalLevel(form)) {
  ModalLevels()[&form_] = platform::BusyDepth();
}

ModalInputScope::~ModalInputScope() {
  // With no outer scope the entry must go: the map keys on addresses, and a later form could get
  // the same one.
  if (previous_ < 0)
    ModalLevels().erase(&form_);
  else
    ModalLevels()[&form_] = previous_;
}

void UserMouseDown(PictureBox& box, int button, int shift, float x, float y) {
  Raise(box, box.MouseDown, button, shift, x, y);
}
void UserMouseMove(PictureBox& box, int button, int shift, float x, float y) {
  Raise(box, box.MouseMove, button, shift, x, y);
}
void UserMouseUp(PictureBox& box, int button, int shift, float x, float y) {
  Raise(box, box.MouseUp, button, shift, x, y);
}

void UserClick(PictureBox& box) {
  if (box.Click && UserInputAccepted(box.ParentForm())) box.Click();
}

void UserDblClick(PictureBox& box) {
  if (box.DblClick && UserInputAccepted(box.ParentForm())) box.DblClick();
}

}  // namespace zelk::forms
