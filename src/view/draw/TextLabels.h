#pragma once
// A printed value or text beside a point of the picture, placed by a position
// code: the result diagrams stack the values of a node one line apart with
// them, and the printed loads write their values with them.
#include <cstdint>
#include <string>

namespace zelk::view {

struct Device;

// Position codes 0..13 of a printed label relative to its point (pixels;
// W the label font's width, H its height, w the field width in characters;
// page y grows downwards, so a positive dy lifts the text):
//   0 at the point;  1 (-0.5W, -H);  2 ((w+0.5)W, -H);  3 ((w+0.5)W, 0);
//   4 (-0.5W, 0);  5 (-0.5W, -2H);  6 ((w+0.5)W, -2H);  7 ((w+0.5)W, H);
//   8 (-0.5W, H);  9 (-0.5W, -3H);  10 ((w+0.5)W, -3H);  11 (-0.5W, -4H);
//   12 (-0.5W, -5H);  13 (-0.5W, -6H).
// The text's top-left corner stands at the mapped point less the offset.
// (x, y) are projected view coordinates; the field is ValueFormatWidth
// characters wide when fixedWidth is non-zero, else the text's length. Any
// other code writes the text trimmed of blanks at the point itself, and hands
// the trimmed text back. `clear` moves a text that starts after its point
// (the codes of -0.5W) that many label widths further from it.
void TextLabelDraw(const Device& dev, int32_t code, double x, double y, std::string& text,
                   int32_t fixedWidth, double clear = 0);

}  // namespace zelk::view
