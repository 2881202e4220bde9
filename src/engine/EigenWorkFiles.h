#pragma once
// The eigen converter: turns the mode vectors file (EGV) of the eigenvalue
// program into the mode-shape work files the result pick-up reads mode by
// mode, and discards them again when the results go stale.
//
// EIGENm.WOK: one record per node in node table order: node number, X, Y, Z
// of mode m (scaled so that the largest translation is 1), values separated
// by ",", shortest round-trip numbers as in the other work files.
#include <cstdint>
#include <string>

namespace zelk::engine {

// Reads folder/stem.EGV and writes EIGEN1..EIGENmodeCount.WOK into `folder`.
// A mode the file does not hold (fewer modes were found than asked for) is
// written as zeros, so that no other mode's shape stands in for it. A
// missing or unreadable EGV writes nothing: false with `error`; a failed
// write removes the files again.
bool EigenWorkFilesWrite(const std::string& folder, const std::string& stem, int32_t modeCount,
                         std::string& error);

// The folder's mode files were converted from folder/stem.EGV as it stands
// (EIGENSRC.WOK names it): the mode files have fixed names, so another
// condition file's run in the same folder, by this program or another,
// replaces them.
bool EigenWorkFilesOf(const std::string& folder, const std::string& stem);

// The stale notice: deletes EIGEN1..max(modeCount, 100).WOK in `folder`
// (through WorkFileDeleteHook when set). A folder already cleaned is
// remembered and left alone until the next EigenWorkFilesWrite into it.
void EigenWorkFilesDelete(const std::string& folder, int32_t modeCount);

}  // namespace zelk::engine
