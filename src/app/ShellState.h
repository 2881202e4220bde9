#pragma once
// Program-wide values of the application shell, given their start values by
// the main window's loading.
#include <cstdint>
#include <string>

#include "analysis/OptionConditions.h"
#include "diagrams/DiagramSettings.h"
#include "loads/MemberLoadExchange.h"
#include "model/OutputSelectionFiles.h"
#include "view/draw/ViewRedraw.h"

namespace zelk::app {

// The help pages' folder (no trailing separator).
inline std::string HelpFolder;
// The file through which the member-load editor exchanges one member's loads
// (kept with the exchange itself, in the loads library).
using loads::MemberLoadExchangeFilePath;
// Folder of the last file chosen in the input-data and member-list dialogs,
// with its trailing separator; kept in the settings file.
inline std::string LastFileFolder;
// Condition files of the stiffness-ratio (daf) and eigenvalue (dae) modes
// (kept with the condition files, which their dialogs read and write).
using analysis::EDataFilePath;
using analysis::FDataFilePath;
// The program mode the main window works in (view::ProgramModeCode), its
// codes named here for the menus that ask it.
using enum view::ProgramModeCode;
inline view::ProgramModeCode ProgramMode = view::ModeMain;
// The mode-shape diagram's mode and magnification (kept with the diagrams).
using diagrams::ModeDiagramScale;
using diagrams::ModeShown;
// The work label's text kept while a board or a pick replaces it.
inline std::string StatusText;
// What the text board shows: 1 node results, 2 member end forces, 0 other.
inline int32_t BoardContentKind = 0;

// The four output-selection files written at every start, in this order.
inline constexpr const auto& OutputSelectionFiles = model::SelectionFileNames;

}  // namespace zelk::app
