#pragma once
// What an analysis is doing, told as it goes: reading, the factorization of
// the stiffness matrix, each case with its iteration, writing the files. The
// analysis program writes each step as one line on its standard output, and
// the analysis run shows it in the main window's work label, whose width the
// texts are kept to. Without a hook nothing is told.
#include <functional>
#include <string>

namespace zelk::engine {

using SolveProgressHook = std::function<void(const std::string& step)>;
// Installs a hook and returns the previous one (an empty hook: nobody listens).
SolveProgressHook SetSolveProgressHook(SolveProgressHook hook);
void SolveProgress(const std::string& step);

// The steps' texts.
inline constexpr const char* ProgressReading = "データ読込み";
inline constexpr const char* ProgressFactorizing = "剛性行列分解";
inline constexpr const char* ProgressWriting = "結果書出し";
// Case `ordinal` of `count` (from 1), at its `iteration`-th solve (from 1):
// "ｹｰｽ3/50", from the second solve on "ｹｰｽ3/50 反復2".
std::string ProgressOfCase(int ordinal, int count, int iteration);

}  // namespace zelk::engine
