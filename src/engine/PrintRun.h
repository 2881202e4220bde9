#pragma once
// What one analysis print file is made from: the run it shows and the order
// of its result sections. The file's writer (PrintFile.h) and its parts take
// it.
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/StaticAnalysis.h"

namespace zelk::engine {

// Order of the result sections: by analysis case (what the analysis program
// writes), or by node and element (all cases of an item together).
enum class PrintOrder { ByCase = 1, ByElement = 2 };

// What one print file shows: the model tables of the data file just read,
// plus the analysis model and results of an analysed run, or the reasons of a
// refused one (`model` and `results` null; the input data is echoed from the
// tables alone).
struct PrintRun {
  const AnalysisModel* model = nullptr;
  const StaticResults* results = nullptr;
  std::vector<std::string> errors;
  std::string dataFileName;  // shown in the banner
  std::string dateTime;      // "yyyy/mm/dd hh:mm:ss"; empty: now
  PrintOrder order = PrintOrder::ByCase;
};

}  // namespace zelk::engine
