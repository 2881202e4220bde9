#pragma once
// The help page of every dialog and table window: F1 anywhere in the form
// opens the page that documents it. The text board, the splash window and the
// data table (whose page follows the table shown) are not listed.
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::app {

struct FormHelp {
  const char* form;  // the form's name
  const char* page;  // relative to the help folder ("\\Z75-06-02.mht")
  forms::Form& (*open)();
};

// Every form with a page, in name order.
const std::vector<FormHelp>& FormHelpPages();
// The page of the form named `name`, "" when it has none.
std::string FormHelpPageOf(const std::string& name);

}  // namespace zelk::app
