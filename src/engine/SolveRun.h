#pragma once
// One run of the analysis program: read the saved data file with the
// program's own reader, build the analysis model, analyse every case, write
// the print file, the stiffness file and then the result file beside the
// data file.
#include <functional>
#include <string>
#include <vector>

#include "engine/SolverSettingsKeys.h"
#include "platform/FileStamp.h"

namespace zelk::engine {

// Exit statuses of the analysis program.
inline constexpr int SolveWritten = 0;  // results written
inline constexpr int SolveRefused = 1;  // the model was refused
inline constexpr int SolveFileError = 2;  // a file could not be read or written

// The setting the analysis program is started with: the C library's heap in
// large pages, blocks up to 32 MB taken from it and freed memory kept for
// reuse. A large run makes and fills gigabytes (model, results of every case,
// their text), and on this program's machines making a small page costs
// more than filling it: measured, the largest 50-case run took 11–15 s so
// against 19–23 s. It is read only as the program starts, so it cannot be
// set from within.
inline constexpr const char* SolverMemorySetting =
    "GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold="
    "2147483647";

// The other setting it is started with: one thread for the BLAS beneath the
// factorization. The library starts a worker thread a core as it is loaded,
// before the program can ask for one thread; the workers never get work
// (every call is made on one thread), yet each spins, yielding, before it
// sleeps. Measured on the largest 50-case run: 125 000 to 283 000 yields a
// run without it, none with it, and about half a second less processor
// time. Read only as the library loads, like the memory setting.
inline constexpr const char* SolverThreadSetting = "OPENBLAS_NUM_THREADS=1";

// Analyses the data file at `path`. `messages` receives the reasons of a
// refusal or failure, the one the run shows first. A refused run, and one
// whose data file the reader refuses or cannot read, writes the print file
// with its reasons and removes the result and stiffness files of the same
// name, so that no older result passes as this run's.
// `ended`, when given, is called with the status the run returns once every
// file of the run is in place or removed and `messages` is complete, before
// the run's memory is given back: a program that ends with the run may end
// its process there.
using SolveEnded = std::function<void(int status)>;
int SolveDataFile(const std::string& path, std::vector<std::string>& messages, const SolveEnded& ended = {});

// The data file the solver settings file (zelkwin.ini in `folder`) names:
// its 3DDataFilePath when that agrees with 3DDataFileName, else
// 3DDataFileName with ".dat" appended, found as the platform resolves names.
// Empty when the file or the key is missing.
std::string SolverDataFileFromSettings(const std::string& folder);

// The file a key names in the settings file `ini`: the value of `whole` (a
// key holding the whole path) when it is there and agrees with `stem`'s value
// (the same path up to its last "."), else `stem`'s value with its
// extension appended; resolved as the platform resolves names. Empty when
// `stem` has no value. The whole path is taken from `whole`'s twin when that
// holds a path which `whole` reads as (one outside CP932, or too long).
std::string SettingsFileRead(const std::string& ini, const SolverSettingsKey& stem, const SolverSettingsKey& whole);

// Reads the data file of format 7.50 at `path` into the emptied model with
// the program's reader; false when it is of another format or its reading
// stopped (the reader's message boxes become `messages`, which the caller
// captures).
bool EngineDataFileRead(const std::string& path, std::vector<std::string>& messages);
// The same, and the stamp of the bytes read, taken by the one read of them
// (the progress step of reading is told once they are in): a file whose size
// or time moved between that read and the end of the reading (saved while
// the engine read it) is refused with a message, so that results are never
// recorded as those of a file they do not describe.
bool EngineDataFileRead(const std::string& path, std::vector<std::string>& messages, platform::FileStamp& stamp);

// Result and stiffness file names of a data file: the path up to its last
// dot followed by "PLT", "STF" or "PRN" (".PLT" appended when it has no dot).
std::string ResultFileName(const std::string& dataPath, const char* extension);

}  // namespace zelk::engine
