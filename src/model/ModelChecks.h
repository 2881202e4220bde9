#pragma once
// Checks and reports on the model tables: duplicates, undefined numbers, the
// data summary, the data-table check marks. The small lookups and
// conversions many subsystems use are in ModelLookups.h.

namespace zelk::model {

// Reports on the text board.

// Nodes standing at one place (within 0.005), then duplicate frame members
// (ends at the same places either way round, or the same number), duplicate trusses and duplicate floor loads (same definition, the
// same four corners); the duplicates found are handed to the previous element
// selection. Shows the board.
void OverlapCheck();

// One line per reference to an undefined node or member number; shows the
// board captioned "未定義番号表示" when something was printed, else closes it
// unseen. An F-CMQ row's member is found by the absolute value of its number.
// Last come the frame members and trusses whose section symbol names no
// section (" 骨組部材 No 12   断面性能 C9").
void UndefinedNoShow();

// File, title, counts and largest numbers of the model on the board.
void DataSummaryShow();

// Check marks of data-table menu items 3..24: set while the item's table holds data.
void DataTableMenuSet();

}  // namespace zelk::model
