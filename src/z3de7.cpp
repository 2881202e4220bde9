// Z3DE7.EXE [DATAFILE CONDITIONFILE STIFFNESSFILE]
//
// The eigenvalue program of the eigenvalue mode: natural periods,
// participation factors and mode shapes of the saved data file for the mass
// points of the condition file (.dae), on the stiffness the analysis run
// recorded (STF). Writes the mode vectors (.EGV) and then the list (.PRE)
// beside the condition file. Without arguments the three files are the ones
// zelkwin.ini in the current folder names.
// Exit status: 0 written; 1 refused (the reasons are in the list); 2 a file
// could not be read or written. The first line on standard error is the
// message of a failed run.
#include "engine/EigenAnalysis.h"
#include "engine/OptionFiles.h"

int main(int argc, char** argv) {
  using namespace zelk::engine;
  return OptionProgramMain(argc, argv, "Z3DE7.EXE [DATAFILE CONDITIONFILE STIFFNESSFILE]", EigenFilesFromSettings,
                           "zelkwin.ini に固有値解析のファイル名がありません。", EigenRunFiles);
}
