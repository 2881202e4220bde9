#pragma once
// The four dialogs of the seismic loads, in the order an engineer uses them:
// group numbers for picked nodes (frmMassNoEdit), node weights summed per
// group (frmNodeWeightCalc), storey coefficients by the Ai distribution
// (frmEQForceS) and the seismic nodal loads (frmEQLoadCalcS).
#include <cstdint>
#include <functional>

namespace zelk::loads {

// Shows the shared grid dialog with the table of a kind (3 the nodes with
// their weights, 101 the seismic groups); installed by the application, which
// opens only the kinds the table editor has. Nothing until then.
inline std::function<void(int32_t tableKind)> LoadTableShow;

// Joins the four dialogs to the pick registry by their form names.
void SeismicDialogsRegister();

}  // namespace zelk::loads
