#pragma once
// The backup timer of the main window as the model's steps switch it: the
// main window's Timer1 while the window is loaded; without a window (tests,
// tools) a headless stand-in with the same state.
#include <cstdint>

namespace zelk::app {

// Ticks (minutes) since the last backup or since the timer was switched on.
inline int32_t BackupMinuteCount = 0;

// The stand-in used while no main window is loaded.
inline bool BackupTimerEnabled = false;
inline int32_t BackupTimerInterval = 0;

// Switches the timer on with one tick a minute (60000 ms) and a count of 0
// when it is off; a running timer keeps its interval and its count.
void BackupTimerStart();

// Switches the timer off (a new model, a save at the save question).
void BackupTimerStop();

// Whether the timer runs.
bool BackupTimerRunning();

}  // namespace zelk::app
