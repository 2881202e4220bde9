#pragma once
// The data menus "ﾃﾞｰﾀ(&D)" of the five program modes: the table editor for a
// table kind, or a conditions dialog of the mode.
#include <cstdint>

namespace zelk::app {

// Table kinds the table editor fills and stores; the data menus open only
// these.
bool DataTableKindAvailable(int32_t kind);
// The table editor on a kind it has (nothing for the others), its pending
// deletions not run first.
void DataTableShow(int32_t kind);

// Main program (mnuDataTableItem): 2 the initial settings, 3..24 the table
// of that kind; only in the model view or with a load definition current.
void mnuDataTableItem_Click(int index);
// Load generation: 0 nodes, 1 unit loads, 2 seismic groups, 4 floor loads,
// 5 and 6 the expanded loads.
void mnuDataTable_LItem_Click(int index);
// Stiffness ratio, eigenvalue analysis: 0 the calculation conditions.
void mnuDataTable_FItem_Click(int index);
void mnuDataTable_EItem_Click(int index);
// Section design: 1 design conditions, 2 materials, 3 sections; and the
// section lists 1 and 2 (kinds 201 and 202).
void mnuDataTable_MItem_Click(int index);
void mnuDataTable_MAItem_Click(int index);

class MainWindowControls;
void DataMenusWire(MainWindowControls& f);

}  // namespace zelk::app
