#include "view/draw/TextLabels.h"

#include "model/TextUtil.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"

namespace zelk::view {

namespace {

// Offsets of a code in characters (x, in label widths; the field width w
// enters as "wide") and lines (y, in label heights).
struct CodeOffset {
  bool wide;     // x offset (w + 0.5) W, else -0.5 W
  double lines;  // y offset in multiples of H
};

constexpr CodeOffset kCodes[14] = {
    {false, 0},  // 0: no offset (handled apart)
    {false, -1}, {true, -1}, {true, 0},  {false, 0}, {false, -2}, {true, -2}, {true, 1},
    {false, 1},  {false, -3}, {true, -3}, {false, -4}, {false, -5}, {false, -6},
};

}  // namespace

void TextLabelDraw(const Device& dev, int32_t code, double x, double y, std::string& text,
                   int32_t fixedWidth, double clear) {
  const double px = dev.MapX(x), py = dev.MapY(y);
  double dx = 0, dy = 0;
  if (code >= 1 && code <= 13) {
    const double w = fixedWidth != 0 ? ValueFormatWidth : vb::Len(text);
    const double W = dev.LabelWidth(), H = dev.LabelHeight();
    const CodeOffset& c = kCodes[code];
    dx = (c.wide ? (w + 0.5) * W : -(0.5 + clear) * W) / dev.pixelsPerUnitX;
    dy = c.lines * H / dev.pixelsPerUnitY;
  } else if (code != 0) {
    text = vb::Trim(text);
  }
  const draw::Point p = dev.ToDevice(px - dx, py - dy);
  dev.target.MoveToEx(p.x, p.y);
  dev.target.TextOut(p.x, p.y, text, text::AnsiByteLength(text));
}

}  // namespace zelk::view
