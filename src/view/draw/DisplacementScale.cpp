/*
 * Finds the largest nodal displacement component and turns it into a drawing magnification, which
 * is also appended to the diagram's title.
 */
#include "view/draw/DisplacementScale.h"

#include <algorithm>
#include <cmath>

#include "analysis/ResultTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {

void DisplacementScaleFind(double& scale, std::string& title) {
  // Largest magnitude of the six components, compared in the results' own
  // single precision.
  float largest = static_cast<float>(scale);
  // Row 0 is skipped, and the smaller count keeps the loop inside the result table.
  const int32_t rows =
      std::min<int32_t>(model::ModelHeader.NodeCount, static_cast<int32_t>(analysis::NodeDisplacement.size()) - 1);
  for (int32_t r = 1; r <= rows; ++r)
    for (float v : analysis::NodeDisplacement[static_cast<std::size_t>(r)].Value)
      if (std::fabs(v) > largest) largest = std::fabs(v);
  if (largest == 0) {
    scale = 1;
  } else {
    const double k = model::ModelHeader.UnitSystem == 1 ? 100.0 : 1.0;
    double display = DisplayConditions.DisplayScaleValue;
    if (!(display > 0)) display = FitScale;
    // With UnitSystem 1, a largest value of 0.02 and a display scale of 50 this gives 100 / 0.01 =
    // 10000.
    scale = k / (largest * display / 100);
    if (!std::isfinite(scale)) scale = 1;
  }
  title += " (" + vb::Format(scale, "#######0.0000") + ")";
}

}  // namespace zelk::view
