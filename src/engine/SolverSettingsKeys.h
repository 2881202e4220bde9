#pragma once
// The solver settings file zelkwin.ini names, in its section "Data File", the
// files the outside programs work on: the analysis program reads the data
// file's key, each option program the data file's, its condition file's and
// its result file's. The main program that writes the file and the programs
// that read it walk this one list, so a key is never written under one name
// and looked for under another, and a new file gets every key a reader needs.
//
// The keys ending in "Name" hold paths without their extension, to which a
// reader appends the extension the file is expected to have. Beside the data
// and condition keys stands a key ending in "Path" with the whole path as
// saved: a file saved under another extension is still the one analysed. A
// reader prefers it while it agrees with the key without extension (a file
// written by a program that knows only those keys keeps them apart).
//
// The file is CP932, and its reader cuts values at 255 bytes: a path with a
// character CP932 has no form for ("Müller café.dat") reads back with "?" in
// its place, and a long one cut. Beside each whole-path key then stands its
// twin (the key's `twin`), holding the path whole as escaped UTF-8
// (platform::ProfileValueEscape); a reader takes the twin while the key it
// stands beside reads as the twin's path would. The twin is written whenever
// the key alone cannot hold the path, and kept current once it is there.
#include <array>
#include <string_view>

namespace zelk::engine {

inline constexpr const char* SolverSettingsFileName = "zelkwin.ini";
inline constexpr const char* SolverSettingsSection = "Data File";

// The path a key's value is taken from (up to, not including, its last ".",
// or whole).
enum class SettingsPath { DataFile, StiffnessConditions, EigenConditions };

struct SolverSettingsKey {
  const char* name;
  SettingsPath path;
  const char* extension;  // what a reader appends to the value
  bool whole = false;     // the value is the whole path, extension included
  const char* twin = nullptr;  // of a whole-path key: the key holding the path whole
};

// Every key, in the order a newly made file lists them.
inline constexpr std::array<SolverSettingsKey, 8> SolverSettingsKeys{{
    {"3DDataFileName", SettingsPath::DataFile, ".dat"},
    {"3DFDataFileName", SettingsPath::StiffnessConditions, ".daf"},
    {"PLTFileName", SettingsPath::DataFile, ".PLT"},
    {"3DEDataFileName", SettingsPath::EigenConditions, ".dae"},
    {"STFFileName", SettingsPath::DataFile, ".STF"},
    {"3DDataFilePath", SettingsPath::DataFile, "", true, "3DDataFileUTF8"},
    {"3DFDataFilePath", SettingsPath::StiffnessConditions, "", true, "3DFDataFileUTF8"},
    {"3DEDataFilePath", SettingsPath::EigenConditions, "", true, "3DEDataFileUTF8"},
}};

// The twin of the key named `name` (empty when it has none).
constexpr std::string_view SolverSettingsKeyTwinOf(std::string_view name) {
  for (const SolverSettingsKey& key : SolverSettingsKeys)
    if (key.twin != nullptr && name == key.name) return key.twin;
  return {};
}

// The analysis program's keys: the data file without and with its extension.
inline constexpr std::array<SolverSettingsKey, 2> DataFileSettingsKeys{SolverSettingsKeys[0], SolverSettingsKeys[5]};
inline constexpr const SolverSettingsKey& DataFileSettingsKey = SolverSettingsKeys[0];

// The keys an option program reads: data file, conditions, result file, in
// the order the main program rewrites them, then the whole paths of the data
// and condition files.
using OptionSettingsKeys = std::array<SolverSettingsKey, 5>;
inline constexpr OptionSettingsKeys StiffnessRatioSettingsKeys{SolverSettingsKeys[0], SolverSettingsKeys[1],
                                                               SolverSettingsKeys[2], SolverSettingsKeys[5],
                                                               SolverSettingsKeys[6]};
inline constexpr OptionSettingsKeys EigenSettingsKeys{SolverSettingsKeys[0], SolverSettingsKeys[3],
                                                      SolverSettingsKeys[4], SolverSettingsKeys[5],
                                                      SolverSettingsKeys[7]};

}  // namespace zelk::engine
