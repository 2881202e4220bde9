#include "view/draw/DrawDevice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/TextUtil.h"
#include "platform/LargePages.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ValueTexts.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

Device DeviceFrom(draw::DrawTarget& t, bool screen) {
  double left = t.ScaleLeft(), top = t.ScaleTop();
  double ppuX = t.ScaleX(1, t.ScaleMode(), draw::ScalePixels);
  double ppuY = t.ScaleY(1, t.ScaleMode(), draw::ScalePixels);
  if (!screen) {
    left = static_cast<float>(left);
    top = static_cast<float>(top);
    ppuX = static_cast<float>(ppuX);
    ppuY = static_cast<float>(ppuY);
  }
  return Device{t, screen, left, top, ppuX, ppuY};
}

}  // namespace

int32_t Device::LabelHeight() const { return screen ? DrawFontHeight : PrintFontHeight; }
int32_t Device::LabelWidth() const { return screen ? DrawFontWidth : PrintFontWidth; }

void Device::Text(double x, double y, std::string_view text) const {
  if (text.empty()) return;
  const draw::Point p = ToDevice(x, y);
  target.TextOut(p.x, p.y, text, text::AnsiByteLength(text));
}

Device ScreenDeviceSet(draw::DrawTarget& canvas) { return DeviceFrom(canvas, true); }

Device PrinterDeviceSet(draw::DrawTarget& printer) {
  Device dev = DeviceFrom(printer, false);
  printer.SetBkMode(draw::BkTransparent);
  return dev;
}

std::optional<Device> ViewDevice() {
  if (ViewModeOnScreen(ViewMode)) return CanvasDevice();
  if (!Printer) return std::nullopt;
  return PrinterDeviceSet(*Printer);
}

std::optional<Device> CanvasDevice() {
  if (!Canvas) return std::nullopt;
  return ScreenDeviceSet(*Canvas);
}

void ModelLineDraw(const Device& dev, double x1, double y1, double x2, double y2) {
  dev.Line(dev.MapX(x1), dev.MapY(y1), dev.MapX(x2), dev.MapY(y2));
}

namespace {

// The heights measured while a LabelFontHeightsKept lives, by face and size.
struct KeptHeight {
  const draw::DrawTarget* canvas = nullptr;
  std::string face;
  float size = 0;
  int32_t height = 0;
};
bool keepingHeights = false;
std::vector<KeptHeight> keptHeights;

}  // namespace

LabelFontHeightsKept::LabelFontHeightsKept() : outer_(!keepingHeights) {
  if (!outer_) return;
  keepingHeights = true;
  keptHeights.clear();
}

LabelFontHeightsKept::~LabelFontHeightsKept() {
  if (!outer_) return;
  keepingHeights = false;
  keptHeights.clear();
}

int32_t LabelFontHeightFor(const std::string& fontName, float size) {
  if (!Canvas) return -12;
  if (keepingHeights) {
    for (const KeptHeight& k : keptHeights) {
      if (k.canvas != Canvas || k.size != size || k.face != fontName) continue;
      if (Canvas->FontName() != fontName) Canvas->SetFontName(fontName);
      Canvas->SetFontSize(size);
      return k.height;
    }
    // Measured below with the memory off, then kept.
    keepingHeights = false;
    const int32_t height = LabelFontHeightFor(fontName, size);
    keepingHeights = true;
    keptHeights.push_back({Canvas, fontName, size, height});
    return height;
  }
  Canvas->SetFontName(fontName);
  Canvas->SetFontSize(9);
  const double h9 = Canvas->TextHeight("n");
  Canvas->SetFontSize(size);
  const double h = Canvas->TextHeight("n");
  // Without metrics at 9 points the label keeps the 9-point size.
  if (h9 == 0) return -12;
  return draw::RoundHalfEven(h / h9 * -12);
}

void LabelOffsetSet() {
  if (!Canvas) return;
  DrawFontHeight = LabelFontHeightFor(Canvas->FontName(), DisplayConditions.DisplayFontSize);
  DrawFontWidth = draw::RoundHalfEven(std::fabs(DrawFontHeight / 2.0));
}

namespace {

// The screen label fonts a LabelFontsKept scope made, by target, face, size
// and angle (a redraw meets one or two targets and faces, and up to a few
// thousand angles where members point every way).
struct KeptFonts {
  std::vector<draw::DrawTarget*> targets;
  std::vector<std::string> faces;
  std::unordered_map<uint64_t, draw::Handle> handles;
  std::vector<std::pair<draw::DrawTarget*, draw::Handle>> made;
  // The font given last, with what it was asked for: a diagram's labels run
  // member after member at one angle.
  struct Last {
    draw::DrawTarget* target = nullptr;
    int32_t height = 0, width = 0, escapement = 0;
    std::string face;
    draw::Handle handle = 0;
  } last;
};
bool fontsScoped = false, keepingFonts = false;
KeptFonts keptFonts;

template <typename T>
uint64_t IndexOf(std::vector<T>& list, const T& item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) return static_cast<uint64_t>(it - list.begin());
  list.push_back(item);
  return list.size() - 1;
}

bool FontIs(const draw::FontSpec& f, int32_t height, int32_t width, int32_t escapement, const std::string& face) {
  return f.height == height && f.width == width && f.escapement == escapement && f.orientation == 0 &&
         f.weight == 100 && !f.italic && !f.underline && !f.strikeOut && f.charset == 128 && f.face == face;
}

draw::Handle LabelFontCreate(draw::DrawTarget& t, int32_t height, int32_t width, int32_t escapement,
                             const std::string& face) {
  return t.CreateFont(height, width, escapement, 0, 100, false, false, false, 128, 0, 0, 1, 0, face);
}

// A kept font of that height, width, angle and face on the target, made when
// there is none. A kept handle serves only while the target still holds it as
// that very font; otherwise (freed meanwhile, or a key that packs two fonts
// alike) the font is made afresh.
draw::Handle KeptLabelFont(draw::DrawTarget& t, int32_t height, int32_t width, int32_t escapement,
                           const std::string& face) {
  auto& [targets, faces, handles, made, last] = keptFonts;
  if (last.handle != 0 && last.target == &t && last.height == height && last.width == width &&
      last.escapement == escapement && last.face == face) {
    const auto* live = t.LiveCreatedFont(last.handle);
    if (live && FontIs(*live, height, width, escapement, face)) return last.handle;
  }
  const auto given = [&](draw::Handle h) {
    last.target = &t;
    last.height = height, last.width = width, last.escapement = escapement;
    last.face = face;
    last.handle = h;
    return h;
  };
  const uint64_t key = (uint64_t{static_cast<uint16_t>(escapement)}) |
                       (uint64_t{static_cast<uint16_t>(height)} << 16) |
                       (uint64_t{static_cast<uint16_t>(width)} << 32) | ((IndexOf(targets, &t) & 0xFF) << 48) |
                       ((IndexOf(faces, face) & 0xFF) << 56);
  const auto it = handles.find(key);
  if (it != handles.end()) {
    const auto* live = t.LiveCreatedFont(it->second);
    if (live && FontIs(*live, height, width, escapement, face)) return given(it->second);
  }
  const draw::Handle h = LabelFontCreate(t, height, width, escapement, face);
  handles[key] = h;
  made.emplace_back(&t, h);
  return given(h);
}

}  // namespace

LabelFontsKept::LabelFontsKept(bool keep) : outer_(!fontsScoped) {
  if (!outer_) return;
  fontsScoped = true;
  keepingFonts = keep;
  keptFonts = {};
}

LabelFontsKept::~LabelFontsKept() {
  if (!outer_) return;
  fontsScoped = keepingFonts = false;
  // Fonts the redraw did not free already go now (a selected one as soon as
  // it is deselected).
  for (const auto& [target, handle] : keptFonts.made)
    if (target->LiveCreatedFont(handle)) target->DeleteObject(handle);
  keptFonts = {};
}

void DrawFontSelect(const Device& dev, int32_t escapement) {
  if (ViewItem == ItemNone) return;
  // Printed labels take the screen canvas's face, as their size follows the
  // canvas's metrics (DrawAttrSet).
  const draw::DrawTarget* faceOf = dev.screen ? &dev.target : Canvas;
  const std::string& face = faceOf ? faceOf->FontName() : DisplayConditions.DisplayFontName;
  const bool kept = keepingFonts && dev.screen;
  DrawFontHandle = kept ? KeptLabelFont(dev.target, dev.LabelHeight(), dev.LabelWidth(), escapement, face)
                        : LabelFontCreate(dev.target, dev.LabelHeight(), dev.LabelWidth(), escapement, face);
  DrawOldFontHandle = dev.target.SelectObject(DrawFontHandle);
  DrawFontTarget = &dev.target;
  DrawFontCreated = 1;
  DrawFontKept = kept;
  DrawFontEscapement = escapement;
}

void DrawFontRestore() {
  if (DrawFontCreated != 1) return;
  if (DrawFontTarget) {
    DrawFontTarget->SelectObject(DrawOldFontHandle);
    if (!DrawFontKept) DrawFontTarget->DeleteObject(DrawFontHandle);
  }
  DrawFontCreated = 0;
  DrawFontKept = false;
}

void DrawFontsRelease() {
  if (Canvas) Canvas->ReleaseCreatedFonts();
  if (Printer) Printer->ReleaseCreatedFonts();
  DrawFontCreated = 0;
  DrawFontKept = false;
}

void ValueFormatBuild() {
  ValueFormatIntegerDigits = DisplayConditions.ValueIntegerDigits;
  ValueFormatFractionDigits = DisplayConditions.ValueFractionDigits;
  const int32_t i = ValueFormatIntegerDigits, f = ValueFormatFractionDigits;
  ValueFormatWidth = f > 0 ? i + f + 1 : i;
  ValueFormat = std::string(static_cast<std::size_t>(i > 1 ? i - 1 : 0), '#') + "0";
  if (f > 0) ValueFormat += "." + std::string(static_cast<std::size_t>(f), '0');
}

void ValueDigitsSwitch(int32_t& savedInteger, int32_t& savedFraction, int32_t& digitsGiven,
                       int16_t newInteger, int16_t newFraction, int32_t mode) {
  if (mode == 1) {
    savedInteger = DisplayConditions.ValueIntegerDigits;
    savedFraction = DisplayConditions.ValueFractionDigits;
    if (newInteger > 0) {
      DisplayConditions.ValueIntegerDigits = newInteger;
      digitsGiven = 1;
    } else {
      DisplayConditions.ValueIntegerDigits = 16;
      digitsGiven = 0;
    }
    DisplayConditions.ValueFractionDigits = newFraction < 0 ? int16_t{0} : newFraction;
  } else if (mode == 0) {
    DisplayConditions.ValueIntegerDigits = static_cast<int16_t>(savedInteger);
    DisplayConditions.ValueFractionDigits = static_cast<int16_t>(savedFraction);
  }
  ValueFormatBuild();
}

void PointTextOut(const Device& dev, double x, double y, std::string_view text, int32_t alignment) {
  const double n = vb::Len(text);
  const double w = dev.LabelWidth();
  const double up = dev.LabelLift() * dev.LabelHeight() / dev.pixelsPerUnitY;
  switch (alignment) {
    case 2:
      x -= n * w / dev.pixelsPerUnitX;
      break;
    case 3:
      y += up;
      break;
    case 4:
      // The screen leaves half a character, paper a whole one, before the point.
      x -= (dev.screen ? n + 0.5 : n + 1) * w / dev.pixelsPerUnitX;
      y += up;
      break;
    default:
      break;
  }
  dev.Text(x, y, text);
}

namespace {

// The value texts kept for the next redraw, by slot: the text within the
// entry, so that keeping and finding one touches no other memory. A first
// redraw keeps tens of thousands of them, and a string each (made, copied
// into the order, moved as the order grew) cost more than formatting them.
struct KeptValueText {
  uint64_t bits = 0;
  uint32_t format = 0;  // 0: nothing kept
  uint8_t length = 0;
  std::array<char, 19> text{};
  std::string_view Text() const { return {text.data(), length}; }
};
struct KeptValueTexts {
  std::vector<KeptValueText> slots;
  std::vector<std::string> formats;
  uint32_t format = 0;
  // The texts in the order the last redraw asked for them, and the place of
  // the next one: a redraw asks for the values in the order the one before
  // did, so a text is found by reading on rather than by a slot anywhere in
  // a large table.
  std::vector<KeptValueText> order;
  std::size_t next = 0;
};
KeptValueTexts& ValueTextsKept() {
  static KeptValueTexts kept;
  return kept;
}

}  // namespace

void ValueTextsForget() { ValueTextsKept() = {}; }

void ValueTextsRewind() { ValueTextsKept().next = 0; }

ValueTextHeld ValueTextOf(double value) {
  // Kept for every value of a picture: a diagram writes tens of thousands of
  // different values, and the next redraw (a scroll step turns the view)
  // writes the same ones again. A text is found by the value's bits and the
  // format's number, so a changed value or format never finds an old text.
  constexpr int kSlotBits = 17;
  constexpr std::size_t kOrderKept = std::size_t{1} << 18;
  auto& [kept, formats, format, order, next] = ValueTextsKept();
  if (format == 0 || formats[format - 1] != ValueFormat) {
    const auto seen = std::find(formats.begin(), formats.end(), ValueFormat);
    if (seen != formats.end()) {
      format = static_cast<uint32_t>(seen - formats.begin()) + 1;
    } else {
      // A few formats serve a session; past that the store starts afresh.
      if (formats.size() >= 64) {
        formats.clear();
        kept.assign(kept.size(), KeptValueText{});
        order.clear();
        next = 0;
      }
      formats.push_back(ValueFormat);
      format = static_cast<uint32_t>(formats.size());
    }
  }
  // Room made once, on large pages where the kernel gives them: the first
  // redraw fills the order from end to end; the slots are made when a text
  // is first asked for out of the order.
  if (order.capacity() == 0) platform::LargePagesReserve(order, kOrderKept);
  ValueTextHeld held;
  const auto hand = [&held](const KeptValueText& k) {
    held.chars_ = k.text;
    held.length_ = k.length;
    return held;
  };
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  if (next < order.size() && order[next].bits == bits && order[next].format == format) return hand(order[next++]);
  // Past the end of the order (a first redraw, or one with more values than
  // the last) the text is formatted and kept in the order alone: the slots
  // serve texts asked for out of the order, and filling them at random all
  // over a first redraw cost more than formatting the values.
  KeptValueText fresh;
  const bool appending = next >= order.size();
  if (!appending && kept.empty()) {
    platform::LargePagesReserve(kept, std::size_t{1} << kSlotBits);
    kept.resize(std::size_t{1} << kSlotBits);
  }
  // Every bit of the value mixed into the slot: whole numbers such as 0 and
  // 2 differ only in their top bits.
  KeptValueText& k =
      appending ? fresh
                : kept[static_cast<std::size_t>(((bits ^ format) * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits))];
  if (k.bits != bits || k.format != format) {
    std::string text = model::FormatRight(value, ValueFormat);
    // A text longer than an entry holds is formatted every time, and neither
    // kept nor counted in the order (every redraw passes it by alike).
    if (text.size() > k.text.size()) {
      held.longer_ = std::move(text);
      return held;
    }
    k.bits = bits;
    k.format = format;
    k.length = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), k.text.begin());
  }
  if (next < order.size()) {
    order[next++] = k;
  } else if (next < kOrderKept) {
    order.push_back(k);
    ++next;
  }
  return hand(k);
}

std::string_view ValueTextHeld::Trimmed() const {
  // Blanks only, as vb::Trim takes them off.
  std::string_view t = Whole();
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

std::string ValueText(double value) { return std::string(ValueTextOf(value).Whole()); }

double FieldValue(std::string_view text) {
  // Longer texts are read each time rather than kept.
  constexpr std::size_t kKeptLength = 23;
  if (text.size() > kKeptLength) return vb::Val(text);
  // The text as three words padded with zeros, its length in the last byte
  // (never 0 for a kept text, so an empty slot never matches).
  std::array<uint64_t, 3> words{};
  std::memcpy(words.data(), text.data(), text.size());
  words[2] |= static_cast<uint64_t>(text.size() + 1) << 56;
  struct Kept {
    std::array<uint64_t, 3> words{};
    double value = 0;
  };
  static std::array<Kept, 512> kept;
  uint64_t hash = (words[0] ^ (words[1] * 0x9E3779B97F4A7C15u) ^ (words[2] * 0xC2B2AE3D27D4EB4Fu)) * 0x9E3779B97F4A7C15u;
  Kept& k = kept[static_cast<std::size_t>(hash >> 55)];
  if (k.words == words) return k.value;
  k.words = words;
  k.value = vb::Val(text);
  return k.value;
}

void ValueTextOut(const Device& dev, double x, double y, double value, int32_t alignment,
                  int32_t padded) {
  PointTextOut(dev, x, y, ValueTextOf(value).Shown(padded), alignment);
}

void NodeNumberScreenDraw(const Device& dev, int32_t number, int32_t row) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= NodeScreenX.size() || r >= NodeScreenY.size()) return;
  dev.Text(CanvasMapX(NodeScreenX[r]), CanvasMapY(NodeScreenY[r]), vb::Str(number));
}

void NodeTextScreenDraw(const Device& dev, double value, std::string_view pattern, int32_t row) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= NodeScreenX.size() || r >= NodeScreenY.size()) return;
  const double y = CanvasMapY(NodeScreenY[r]) + DrawFontHeight / dev.pixelsPerUnitY + 2;
  dev.Text(CanvasMapX(NodeScreenX[r]), y, model::FormatRight(value, pattern));
}

void NodeNumberDraw(const Device& paper, int32_t number, int32_t row) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= NodeScreenX.size() || r >= NodeScreenY.size()) return;
  paper.Text(paper.MapX(NodeScreenX[r]), paper.MapY(NodeScreenY[r]), vb::Str(number));
}

void NodeTextDraw(const Device& paper, double value, std::string_view pattern, int32_t row) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= NodeScreenX.size() || r >= NodeScreenY.size()) return;
  // One printed line up the page: the printer font height is negative.
  const double y = paper.MapY(NodeScreenY[r]) + PrintFontHeight / paper.pixelsPerUnitY;
  paper.Text(paper.MapX(NodeScreenX[r]), y, model::FormatRight(value, pattern));
}

}  // namespace zelk::view
