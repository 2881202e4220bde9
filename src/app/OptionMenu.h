#pragma once
// The Option menu's switch between the main program and the load-generation
// mode (-L), the menus each of the five program modes shows, and the -L File
// menu. The other option modes (-F, -E, -M) need their condition files and
// runs; their items do nothing until those are built.
#include <string_view>

namespace zelk::app {

inline constexpr std::string_view ModelModifiedOptionMessage1 = "ZELK/3Dデータが修正されています。";
inline constexpr std::string_view ModelModifiedOptionMessage2 = "オプションの選択はできません。";

// Menus, tool buttons and labels of the current ProgramMode (0..4), then the
// model view redrawn; in the main mode current results are picked up again.
void ProgramModeMenuSet();
// mnuOptionItem chosen: 0 the main program, 1 load generation.
void mnuOptionItem_Click(int index);
// The -L File menu: 0 save, 1 save as, 3 printer set-up, 4 print with scale
// (the main File menu's commands), 6 back to the main program.
void mnuFile_LItem_Click(int index);

class Form1Window;
void OptionMenusWire(Form1Window& f);

}  // namespace zelk::app
