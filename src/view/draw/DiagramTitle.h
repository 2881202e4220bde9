#pragma once
// The title of the result diagrams drawn together, over the canvas and under
// the picture on paper.

namespace zelk::view {

// Between the title parts (and the unit parts on paper) of the diagrams drawn
// together, so that a diagram's scale or unit is never read as the next one's.
inline constexpr const char* DiagramTitleSeparator = " ／ ";

}  // namespace zelk::view
