#pragma once
// The settings file Zelk3dio.ini in the program folder: the recent files, the
// backup interval, the folder of the last file dialog, the display conditions,
// the member-category names, the colour and font of the eighteen drawn items,
// the print character scale, the member-load hatching switches, the diagram
// settings and the warning level of the check-ratio plot.
//
// Sections RecentFile, Status, Font and Force, 203 keys. Start-up reads the
// file once and writes it straight back; shutdown writes it again.
#include <string>

namespace zelk::app {

inline constexpr const char* SettingsFileName = "Zelk3dio.ini";

// "Zelk3dio.ini" in the settings folder (platform::SettingsFileIn).
std::string SettingsFilePath();

// Reads every key and applies it. A missing file, section or key gives the
// key's default; a value that its key cannot take (no number where a strict
// number is needed, a whole number beyond its field's range) gives that key's
// default too, and the reading goes on with the other keys.
void ZELK3DIOini_INP();

// Writes every key from the current values, in the file's key order, with one
// atomic replacement of the file. The clipboard is not touched. A write that
// fails is passed over: the run's settings are then not stored.
void ZELK3DIOini_Save();

// Calls of the two since the process started (the start-up sequence is
// checked by them).
inline int SettingsFileReadCalls = 0;
inline int SettingsFileSaveCalls = 0;

// The labels written over the canvas (view angles, diagram comment) in the
// canvas's foreground colour, so they stay readable on a black canvas.
void CanvasLabelColoursSet();

}  // namespace zelk::app
