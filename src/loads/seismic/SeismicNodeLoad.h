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

// Whether definition d (1..LoadDefinitionCount) carries a load besides the
// seismic loads of one direction (component 1 X, 2 Y): self weight, forced
// displacement or temperature, a fixed-end, member or floor load, or a nodal
// load with any value other than that direction's force. Such a definition
// (the gravity loads, typically) would lose its nodal loads to the creation.
bool DefinitionCarriesOtherLoads(int32_t d, int component);

// The definition the dialog proposes for one direction: the first that
// carries nothing but that direction's nodal forces (an empty one, or the
// one the last creation filled) and is not `taken` (the other direction's
// proposal); 0, no proposal, when there is none.
int32_t SeismicDefinitionProposed(int component, int32_t taken);

// Why the entries cannot be made, or empty: no direction checked, a checked
// direction whose definition is outside 1..LoadDefinitionCount, X and Y
// into one definition (the Y part would remove the X loads), or what
// SeismicLoadDataRefusal finds missing.
std::string SeismicLoadRefusal(const SeismicLoadEntries& entries);

// Why no seismic load could be made, or empty: no node has both a seismic
// weight (computed or added by hand) and a group with a coefficient. The
// refusal names what is missing, the node weights, the coefficients or both,
// and the step that makes it; the creation would otherwise empty the chosen
// definitions and fill them with nothing. Also refused, naming the groups and
// nodes: a node with a seismic weight in a group (other than 0) without a
// coefficient, whose load would be left out without a word.
std::string SeismicLoadDataRefusal();

// The question before the creation, naming each definition whose nodal
// loads it removes ("荷重定義 1 DL+LL の節点荷重をゼロクリアしてから、…"),
// and saying which of them carry other loads besides. For entries
// SeismicLoadRefusal accepts.
std::string SeismicLoadQuestion(const SeismicLoadEntries& entries);

// Refuses, with a message and no change, what SeismicLoadRefusal refuses.
// Returns true when the loads were made.
bool SeismicNodeLoadMake(const SeismicLoadEntries& entries);

// Removes every nodal load of definition d in one pass, keeping the order of
// the others; the freed rows at the end are cleared.
void DefinitionNodeLoadsRemove(int32_t d);

}  // namespace zelk::loads
