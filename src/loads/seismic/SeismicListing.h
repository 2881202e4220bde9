#pragma once
// The two listings of a seismic-coefficient run, written beside the data file
// for the engineer's records: <name>.EQ, the storey table of the Ai
// distribution with the building data and formulas, and <name>.DTL, the node
// weights and floor loads the group weights came from. Both are rewritten
// whole, each atomically, when the model is saved: a trial run that is not
// saved leaves the listings of the file as they were.
#include <array>
#include <cstdint>
#include <string>

namespace zelk::loads {

// Element 0 the width of a table line, 1..12 the widths of its columns.
inline std::array<int32_t, 13> SeismicListColumnWidths{};
// The force unit label of the headings: the first two characters of the
// model's force unit, trimmed, a blank filling a one-character unit ("t ");
// set when the seismic-coefficient dialog opens.
inline std::string SeismicForceUnit;

void SeismicListWidthsSet();
// SeismicForceUnit from the model's force unit.
void SeismicForceUnitSet();

// "+" and each column's width of "-" followed by "+".
std::string SeismicListRuleWrite();
// The two listings' texts (UTF-8, lines ended by CR LF), from the work table
// and SeismicRun of the last run.
std::string SeismicForceList();
std::string SeismicDetailList();

// Writes both, of the last run, beside DataFilePath. Without a data file
// nothing is written and a message says so; a file that cannot be written is
// reported with its path. Returns true when both were written.
bool SeismicListingsWrite();

// After the model was saved to DataFilePath: the listings beside it are those
// of the coefficients the file holds, the run done again on its stored
// weights, heights and general data. Where the file holds no coefficients of
// a run (none, typed ones, or ones its data no longer give), listings of an
// earlier run are removed: they would stand for a model that is not there.
void SeismicListingsFollow();

}  // namespace zelk::loads
