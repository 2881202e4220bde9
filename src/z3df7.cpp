// Z3DF7.EXE [DATAFILE CONDITIONFILE RESULTFILE]
//
// The stiffness-ratio program of the stiffness-ratio and eccentricity mode:
// storey stiffnesses, stiffness ratios, centres of rigidity and of gravity and
// eccentricity ratios of the saved data file for the storeys of the condition
// file (.daf), from the X and Y cases of the analysis result file (PLT).
// Writes the list (.PRF) beside the condition file. Without arguments the
// three files are the ones zelkwin.ini in the current folder names.
// Exit status: 0 written; 1 refused (the reasons are in the list); 2 a file
// could not be read or written. The first line on standard error is the
// message of a failed run.
#include "engine/OptionFiles.h"
#include "engine/StoreyStiffness.h"

int main(int argc, char** argv) {
  using namespace zelk::engine;
  return OptionProgramMain(argc, argv, "Z3DF7.EXE [DATAFILE CONDITIONFILE RESULTFILE]", StoreyFilesFromSettings,
                           "zelkwin.ini に剛性率・偏心率計算のファイル名がありません。", StoreyRunFiles);
}
