#pragma once
// A plan view for the floor-load drawing and picking tests: model (x, y) is
// projected to (x, y) and drawn at canvas (margin + scale x, margin + scale y).
// A new model puts the view back to its own angles and mapping, so the tests
// set the plan again after building.
#include <cstddef>

#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewState.h"

namespace zelk::testsupport {

inline void FloorPlanView(double scale, double margin) {
  view::ViewAngleX = 90, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  view::PerspectiveFlag = 0;
  view::ProjectedMinX = view::ProjectedMinY = 0;
  view::ViewScaleX = view::ViewScaleY = scale;
  view::ViewMarginX = view::ViewMarginY = margin;
  view::ViewUpdateKind = 0;
  view::MarkBaseSize = 40;
  view::ViewAnglesSet();
}

// Member geometry as every edit leaves it, the plan, and every node projected.
inline void FloorPlanProject(double scale, double margin) {
  model::ModelChanged();
  FloorPlanView(scale, margin);
  const auto n = static_cast<std::size_t>(model::ModelHeader.NodeCount);
  view::NodeScreenX.assign(n + 1, 0);
  view::NodeScreenY.assign(n + 1, 0);
  view::NodeScreenDepth.assign(n + 1, 0);
  for (std::size_t r = 1; r <= n; ++r) {
    double x = model::NodeX[r], y = model::NodeY[r], z = model::NodeZ[r];
    view::PointProject(x, y, z, 0, 0, 0, view::NodeScreenX[r], view::NodeScreenY[r]);
  }
}

}  // namespace zelk::testsupport
