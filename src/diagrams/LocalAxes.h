#pragma once
// The element local axes live with the model (the analysis engine computes
// with them too); the diagrams and the view keep calling them by these names.
#include "model/LocalAxes.h"

namespace zelk::diagrams {

using model::AxisMatrix;
using model::AxisPoint;
using model::AxisTranspose;
using model::DirectionCosine;
using model::MemberAxisTranspose;
using model::MemberLocalAxis;
using model::WallLocalAxis;

}  // namespace zelk::diagrams
