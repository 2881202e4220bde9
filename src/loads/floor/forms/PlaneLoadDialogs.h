#pragma once
// The floor-load dialogs in the dialog registry under their form names, and
// the view's floor-load entry points (the add of a completed corner pick and
// the Esc of a pick).
namespace zelk::loads {

void PlaneLoadDialogsRegister();

}  // namespace zelk::loads
