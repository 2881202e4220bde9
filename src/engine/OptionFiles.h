#pragma once
// What the two option programs (eigenvalues; storey stiffness ratios and
// eccentricities) share: their condition files read by fixed character
// columns, their input file names from the solver settings file, and the
// plain-text lists they leave for the engineer.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::engine {

// The lines of a CP932 text file, each as characters. False with `error`
// when it cannot be read or decoded.
bool ColumnLinesRead(const std::string& path, std::vector<std::u32string>& lines, std::string& error);

// Characters `first`..`last` (1-based, inclusive; `last` 0 = to the end of
// the line) of a line, trimmed, as UTF-8.
std::string ColumnText(const std::u32string& line, int first, int last);
// Their numeric value as the program reads numbers (empty = 0).
double ColumnNumber(const std::u32string& line, int first, int last);

// The paths named by keys of section "Data File" of zelkwin.ini in `folder`,
// each with `extensions[k]` appended and resolved as the platform resolves
// names. False when the file or a key is missing.
bool SettingsFilesRead(const std::string& folder, const std::vector<const char*>& keys,
                       const std::vector<const char*>& extensions, std::vector<std::string>& paths);

// The date and time a list shows: "yyyy/mm/dd hh:mm:ss" of now.
std::string ListDateTime();

// Writes a list (UTF-8 text with CR LF) atomically in CP932.
bool ListFileWrite(const std::string& path, const std::string& text, std::string& error);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zelk::engine
