#pragma once
// The small model of the result-file tests: nodes 1 (0,0,0) and 2 (4,0,0),
// frame members 5 (1-2) and 6 (2-1), both of length 4, truss 7 (1-2), two
// analysis cases, and a data file with its result file written in the same
// second in `folder` (so the results count as current), whose work files the
// tests write by hand.
#include <fstream>
#include <string>

#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "support/EditModel.h"
#include "support/ResultFileStubs.h"

namespace zelk::analysis::test {

inline void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline void ResultModelBuild(const std::string& folder) {
  using namespace zelk::testsupport;
  EditModelStart();
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 4, 0, 0);
  MemberAdd(5, 1, 2);
  MemberAdd(6, 2, 1);
  TrussAdd(7, 1, 2);
  for (int r : {1, 2}) model::FrameMemberTable[static_cast<std::size_t>(r)].MemberLength = 4;
  model::ModelHeader.AnalysisCaseCount = 2;
  model::DataFilePath = folder + "/frame.dat";
  Write(model::DataFilePath, "START\r\n");
  zelk::testsupport::DataFileHeld(model::DataFilePath);
  Write(folder + "/frame.PLT", zelk::testsupport::PlotFileStubBytes(model::DataFilePath));
  zelk::testsupport::WorkFilesOfResultFile(folder, "frame");
  DataFolderSet();
  PlotFilePathSet();
  CurrentAnalysisCase = 0;
}

}  // namespace zelk::analysis::test
