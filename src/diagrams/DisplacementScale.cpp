/*
 * Sets the magnification to 1, whatever value comes in.
 */
#include "diagrams/DisplacementScale.h"

namespace zelk::diagrams {

void DisplacementScaleFind(double& scale, std::string& /*title*/) { scale = 1; }

}  // namespace zelk::diagrams
