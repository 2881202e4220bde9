#pragma once
// The four dialogs of the seismic loads, in the order an engineer uses them:
// group numbers for picked nodes (frmMassNoEdit), node weights summed per
// group (frmNodeWeightCalc), storey coefficients by the Ai distribution
// (frmEQForceS) and the seismic nodal loads (frmEQLoadCalcS).

namespace zelk::loads {

// Joins the four dialogs to the pick registry by their form names.
void SeismicDialogsRegister();

}  // namespace zelk::loads
