#pragma once
// The user's input to the forms while the program is busy (platform/Busy.h).
// Every way the host hands a form the user's input (a menu item, a button, a
// key, the mouse on a picture box, the close box) and every timer tick asks
// UserInputAccepted first: during an open, a save, an analysis run, a load
// expansion or a design run, and inside every pump of events, nothing reaches
// a form but the forms the operation itself shows modally.
namespace zelk::forms {

class Form;
class PictureBox;

// Always true when the program is idle; while it is busy, true only for a
// form that runs a modal show begun inside the innermost operation.
bool UserInputAccepted(const Form& form);

// Held by a form's modal show while it runs: the form takes input at the
// busy depth its show began at (0 when the program was idle).
class ModalInputScope {
 public:
  explicit ModalInputScope(const Form& form);
  ~ModalInputScope();
  ModalInputScope(const ModalInputScope&) = delete;
  ModalInputScope& operator=(const ModalInputScope&) = delete;

 private:
  const Form& form_;
  int previous_;
};

// The user's mouse on a picture box, as the host reports it: the box's event
// is raised only while its form takes input.
void UserMouseDown(PictureBox& box, int button, int shift, float x, float y);
void UserMouseMove(PictureBox& box, int button, int shift, float x, float y);
void UserMouseUp(PictureBox& box, int button, int shift, float x, float y);
void UserClick(PictureBox& box);
void UserDblClick(PictureBox& box);

}  // namespace zelk::forms
