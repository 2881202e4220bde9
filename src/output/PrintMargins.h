#pragma once
// One rule for the margins of every printing (the result lists, the option
// lists and the design listing, the diagrams in their zones): what the
// margins leave of the paper must hold the least the printing puts in a row
// and down a sheet, or nothing is printed and the margin that takes the
// room is named with its box.
//
// A list needs across its widest cell after the continuation mark (a number
// broken over rows would read as two numbers, so a row must hold the widest
// one whole behind the mark) and its fewest lines down; a diagram zone needs
// its inner margin, the reserve the fitting keeps and one label across, and
// its inner bottom margin, the reserve and one label down.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zelk::draw {
class DrawTarget;
}

namespace zelk::output {

// Why margins cannot be printed with: the message names the margin that
// takes the room with its value and the paper's width or height; `box` is
// that margin's side as the caller names its boxes (0 when the page has
// room).
struct PrintMarginRefusal {
  std::string message;
  char box = 0;
  bool Refused() const { return box != 0; }
};

// One margin as the rule weighs it: its side, its name in a message, its
// value (mm; not a number when its box holds none, MarginOfText) and the
// room it takes from the printable extent (mm; a margin the printer keeps
// itself takes only what lies beyond that, an inner margin of a zone is taken
// once per zone); `typed`, the text of its box when it comes from one, is
// what a refusal shows of it.
struct MarginTake {
  char box = 0;
  std::string_view name;
  double value = 0;
  double taken = 0;
  const std::string* typed = nullptr;
};

// The margin a box holds: its text (blanks trimmed) read as one number; not
// a number (NaN) when the box is empty or holds anything else, for the rule
// to refuse naming the box.
double MarginOfText(std::string_view text);

// One direction of a page: its printable extent (mm), the paper's extent as
// named in a message (mm), what must be left of it (mm), and the words of
// the message ("幅" / "高さ", what does not fit).
struct MarginExtent {
  double printable = 0;
  double paper = 0;
  double least = 0;
  std::string_view extentName;
  std::string_view what;
};

// The rule: refused when a margin is no number or below 0, naming the first
// such with its text as typed; else when the printable extent less every
// margin's taking is below the least (or is no number), naming the margin
// that takes most.
PrintMarginRefusal MarginExtentRefusal(const MarginExtent& extent, std::initializer_list<MarginTake> margins);
// Its first half alone, for any paper or none: a margin that is no number or
// below 0, the first such named.
PrintMarginRefusal MarginValuesRefusal(std::initializer_list<MarginTake> margins);

// The paper's extent in whole millimetres as the paper is known: a measured
// extent within a millimetre and a half of a standard sheet's side (A and B
// series) is that side, so an A4 sheet read as 209.9 mm is named 210 mm.
double PaperSideMillimetres(double measured);

// The widest cell a list prints: a number in exponent form with its sign.
inline constexpr std::string_view ListWidestCell = "-1.2345E+01";

// What a list row must hold at least in `target`'s font and scale: the
// widest cell behind the continuation mark.
double ListRowLeast(const draw::DrawTarget& target);

}  // namespace zelk::output
