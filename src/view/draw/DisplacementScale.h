#pragma once
// The automatic magnification of the deformed shape: the largest nodal
// displacement of the loaded case drawn about one centimetre long at the
// view's display scale. The displacement diagram and the rendered members'
// deformed solids both use it.
#include <string>

namespace zelk::view {

// `scale` comes in as 0 and goes out as the magnification (1 when nothing
// moves); `title` is extended by " (", the magnification with four decimals
// and ")". A display scale of 0 or less (not yet fitted) is taken as the
// fit's own scale.
void DisplacementScaleFind(double& scale, std::string& title);

}  // namespace zelk::view
