#pragma once
// F1 in a dialog: the page that documents a form is looked up by the form's
// name through one hook the application installs (a page named relative to
// the help folder, "\Z75-06-02.mht"; "" for none). F1 anywhere in a form with
// a page opens it and goes no further; a form without one handles F1 itself,
// if at all.
#include <functional>
#include <string>

namespace zelk::forms {

class Form;

using FormHelpPageHook = std::function<std::string(const std::string& formName)>;
FormHelpPageHook SetFormHelpPageHook(FormHelpPageHook hook);
// The page of `form`, "" when it has none.
std::string FormHelpPage(const Form& form);
// F1 (key code 112) on `form`: its page opened and the key consumed (the code
// becomes 0) when it has one; other keys and forms without a page unchanged.
void FormHelpKey(const Form& form, int& keyCode);
// A key pressed on the form itself (no control has the keyboard): F1 as
// above, else the form's KeyDown.
void FormKeyDown(Form& form, int& keyCode, int shift);

}  // namespace zelk::forms
