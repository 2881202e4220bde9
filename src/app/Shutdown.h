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

// How the program ended, as its exit status tells (the help lists them).
// Unsaved work is a changed model (or design data) and changed condition
// data of -E and -F: whatever the end would ask to save.
// Ended as asked (the menu, the close box, a termination signal), unsaved
// work saved or in the backup;
inline constexpr int EndedStatus = 0;
// its display went away, unsaved work in the backup;
inline constexpr int DisplayLostStatus = 1;
// ended from outside (a signal, the display's loss, a fatal error) with
// unsaved work that could not be written to the backup: it is lost;
inline constexpr int BackupFailedStatus = 2;
// a fatal error inside the program, unsaved work in the backup.
inline constexpr int FatalErrorStatus = 3;
// The status the program's ordinary end leaves with (an end from outside sets
// it before it ends).
inline int ProgramExitStatus = EndedStatus;

// What a termination signal (a logout, a shutdown, a kill) does: a run of the
// analysis program the program waits for is ended at once, and the backup
// and the end (EndRequestedFromOutside) follow as soon as the program is idle
// (platform/Busy.h), so that a model half read, half saved or half expanded
// is never written as the backup. An operation under way is told that the
// end is asked (platform::EndAsk): a question or a window it has open waits
// for nobody and gives the answer that stops, so the operation ends its own
// way at once. During a run the model is the one saved before it, and the
// run's end leaves at once.
void EndAskedFromOutside();

// The program is asked from outside to end, and nothing is under way:
// unsaved work is written to the backup (without any message box: nobody
// may be there to answer one), the program tidies as its own end does (the
// output-selection and result work files go, the settings file is written),
// and it ends, with BackupFailedStatus when the backup could not be written.
// Returns the backup's result (0 also when there was nothing to write).
int32_t EndRequestedFromOutside();

// The display went away (the windows can no longer be shown, and the program
// ends as soon as this returns; the host has let go of the display, so
// nothing here reaches it): a run of the analysis program is ended, and
// unsaved work is written to the backup and the program tidies as at a
// termination signal. Only while no operation holds the model between two
// states (platform/Busy.h), which is never written as the backup: the backup
// written before stays. Returns the exit status.
int DisplayLost();

// A fatal error (an exception nothing caught): unsaved work, a model whole at
// that moment, is written to the backup, touching nothing else. Returns the exit
// status.
int FatalErrorEnd();

}  // namespace zelk::app
