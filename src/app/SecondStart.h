#pragma once
// A second start of the program from the folder of one that runs.
#include <string>

namespace zelk::app {

// A second start from a folder whose lock another process holds calls that
// process (SIGUSR1, to the process number the holder wrote into its lock),
// which brings its window to the front. False when the holder is not known
// or could not be called. Like the lock, it reads no other static object.
bool AnotherStartCall(const std::string& folder);
// What a second start says where it was started from (a terminal, a log).
inline constexpr const char* AlreadyRunningMessage =
    "ＺＥＬＫ／３Ｄ はこのフォルダからすでに起動しています。そのウィンドウを前面に出しました。\n";

}  // namespace zelk::app
