#pragma once
// The Help menu "ﾍﾙﾌﾟ(&H)": one sub-menu of pages per program mode and the
// version box; and the one procedure that opens a help page.
#include <string>
#include <string_view>
#include <vector>

namespace zelk::app {

// The program's version as the version box shows it.
inline constexpr int ProgramVersionMajor = 7;
inline constexpr int ProgramVersionMinor = 50;
inline constexpr int ProgramVersionRevision = 0;

// Opens the page at `path` (the help folder followed by a page name such as
// "\Z75-01.mht") in the desktop's viewer. The pages are shipped as HTML, so
// the same base name with ".html" is opened. A failure is reported by its
// message box; the program continues.
void HelpPageOpen(const std::string& path);
// The message for a shell result up to 32 when opening `file`: it names the
// page and says why it did not open (the pages are HTML).
std::string HelpOpenFailureMessage(int result, const std::string& file);

// Every page name the program opens (the Help menu's and the dialogs' F1).
std::vector<std::string> HelpPageNames();

// The handlers, each with the item index.
void mnuHelpItem_Click(int index);
void mnuHelpItem3D_Click(int index);
void mnuHelpItem3DL_Click(int index);
void mnuHelpItem3DF_Click(int index);
void mnuHelpItem3DE_Click(int index);
void mnuHelpItemM_Click(int index);
void mnuHelpItemInputData_Click(int index);
void mnuHelpItemGamen_Click(int index);
void mnuHelpItemInputDataM_Click(int index);

// The version box on the text board, shown modally.
void VersionBoxShow();

class MainWindowControls;
void HelpMenusWire(MainWindowControls& f);

}  // namespace zelk::app
