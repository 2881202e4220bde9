#pragma once
// The automatic magnification of the displacement diagram. Until the
// displacement diagram is built it is 1 and the title is left as it is.
#include <string>

namespace zelk::diagrams {

// `scale` comes in as 0 and goes out as the magnification; `title` is
// extended with it.
void DisplacementScaleFind(double& scale, std::string& title);

}  // namespace zelk::diagrams
