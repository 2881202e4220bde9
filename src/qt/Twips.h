#pragma once
// The scale between the forms' twips and the screen's pixels.

namespace zelk::qt {

// Twips per pixel of forms (96 dpi): computed layouts fit at this scale.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace zelk::qt
