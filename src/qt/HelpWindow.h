#pragma once
// The help window: a page of the help shown by the program itself.
#include <string>

class QWidget;

namespace zelk::qt {

// Shows the HTML page at `path` in the help window, opened on `parent`
// (the window that has the input, so that the page can be read and
// scrolled while a dialog is open), its path under the page; false when
// the page cannot be read.
bool HelpWindowShow(const std::string& path, QWidget* parent);

}  // namespace zelk::qt
