#pragma once
// Shutdown: the File menu's exit item and the closing of the main window
// (Form1Window::mnuFileEnd_Click and Form1Window::Form_QueryUnload are defined
// with these steps). Both ask the save questions first; a Cancel keeps the
// program running with everything as it was. Only after the questions have
// been answered does closing the window remove the output-selection and
// result work files; then the settings file is written and the program ends.

#include <cstdint>

namespace zelk::app {

// The questions of both routes: the option-mode condition data, then the
// model's save question. False when an answer stopped the shutdown.
bool ShutdownQuestionsAsk();

// Deletes the output-selection files of the program folder that exist.
void OutputSelectionFilesDelete();

// What a termination signal (a logout, a shutdown, a kill) does: a run of the
// analysis program the program waits for is ended at once, and the backup
// and the end (EndRequestedFromOutside) follow as soon as the program is idle
// (platform/Busy.h), so that a model half read, half saved or half expanded
// is never written as the backup. During a run the model is the one saved
// before it, and the run's end leaves at once.
void EndAskedFromOutside();

// The display went away (the windows can no longer be shown, and the program
// ends as soon as this returns): a run of the analysis program is ended, and
// a changed model is written to the backup file as at a termination signal.
// Only while no operation is under way (platform/Busy.h): inside one the
// model may lie between two states, which is never written as the backup;
// the backup written before it stays. Returns the backup's result (0 also
// when nothing was written).
int32_t DisplayLost();

}  // namespace zelk::app
