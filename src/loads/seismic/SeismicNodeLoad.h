#pragma once
// Seismic nodal loads: each node's seismic weight (with the weight added by
// hand) times its group's coefficient ki, as a horizontal load in global X or
// Y, written into a load definition the user names after every earlier nodal
// load of that definition is removed.
#include <cstdint>
#include <functional>
#include <string>

namespace zelk::loads {

// The entries of the seismic-load dialog that the creation reads.
struct SeismicLoadEntries {
  bool X = false;               // chkX
  std::string NoXText = "1";    // txtNoX: definition of the X loads
  bool Y = false;               // chkY
  std::string NoYText = "1";    // txtNoY: definition of the Y loads
};

// Chooses a load definition through the main window's menu (its menu id, 810
// + the definition); installed by the application. Ids above the menu's 20
// definitions change no menu.
inline std::function<void(int32_t menuId)> LoadDefinitionMenuChoose;

// Refuses, with a message and no change, a checked direction whose definition
// is outside 1..LoadDefinitionCount, and X and Y into one definition (the Y
// part would remove the X loads). Returns true when the loads were made.
bool SeismicNodeLoadMake(const SeismicLoadEntries& entries);

// Removes every nodal load of definition d in one pass, keeping the order of
// the others; the freed rows at the end are cleared.
void DefinitionNodeLoadsRemove(int32_t d);

}  // namespace zelk::loads
