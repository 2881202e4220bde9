#pragma once
// The solver settings file zelkwin.ini names, in its section "Data File", the
// files the outside programs work on: the analysis program reads the data
// file's key, each option program the data file's, its condition file's and
// its result file's. The main program that writes the file and the programs
// that read it walk this one list, so a key is never written under one name
// and looked for under another, and a new file gets every key a reader needs.
#include <array>

namespace zelk::engine {

inline constexpr const char* SolverSettingsFileName = "zelkwin.ini";
inline constexpr const char* SolverSettingsSection = "Data File";

// The path a key's value is taken from (up to, not including, its last ".").
enum class SettingsPath { DataFile, StiffnessConditions, EigenConditions };

struct SolverSettingsKey {
  const char* name;
  SettingsPath path;
  const char* extension;  // what a reader appends to the value
};

// Every key, in the order a newly made file lists them.
inline constexpr std::array<SolverSettingsKey, 5> SolverSettingsKeys{{
    {"3DDataFileName", SettingsPath::DataFile, ".dat"},
    {"3DFDataFileName", SettingsPath::StiffnessConditions, ".daf"},
    {"PLTFileName", SettingsPath::DataFile, ".PLT"},
    {"3DEDataFileName", SettingsPath::EigenConditions, ".dae"},
    {"STFFileName", SettingsPath::DataFile, ".STF"},
}};

// The analysis program's one key.
inline constexpr const SolverSettingsKey& DataFileSettingsKey = SolverSettingsKeys[0];

// The three keys an option program reads: data file, conditions, result
// file, in the order the main program rewrites them.
using OptionSettingsKeys = std::array<SolverSettingsKey, 3>;
inline constexpr OptionSettingsKeys StiffnessRatioSettingsKeys{SolverSettingsKeys[0], SolverSettingsKeys[1],
                                                               SolverSettingsKeys[2]};
inline constexpr OptionSettingsKeys EigenSettingsKeys{SolverSettingsKeys[0], SolverSettingsKeys[3],
                                                      SolverSettingsKeys[4]};

}  // namespace zelk::engine
