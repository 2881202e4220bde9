#pragma once
// Column headings of the engine's listings (the print file, the eigenvalue
// and the stiffness-ratio lists). A heading is placed by display cells, as
// the viewer and the printer draw the CP932 text: a character of two bytes
// (δ, θ, σ, η, λ, a kanji) takes two cells, so a heading counted by
// characters would drift off its column by a cell per such character.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text/Cp932.h"

namespace zelk::engine {

// One column: its heading and its width in cells. The heading stands
// right-aligned over a column of numbers (ending over the column's last
// character); a negative width left-aligns it over a column of names.
struct ListColumn {
  std::string_view heading;
  int width = 12;
};

// The heading row over columns of the given widths, blanks at its end kept.
inline std::string ListHeadings(std::initializer_list<ListColumn> columns) {
  std::string row;
  for (const ListColumn& c : columns) {
    const int width = c.width < 0 ? -c.width : c.width;
    const int pad = width - text::AnsiByteLength(c.heading);
    if (c.width >= 0 && pad > 0) row.append(static_cast<std::size_t>(pad), ' ');
    row += c.heading;
    if (c.width < 0 && pad > 0) row.append(static_cast<std::size_t>(pad), ' ');
  }
  return row;
}

// Columns of the same width, one per heading.
inline std::string ListHeadingsOf(std::initializer_list<std::string_view> headings, int width) {
  std::string row;
  for (std::string_view h : headings) row += ListHeadings({{h, width}});
  return row;
}

}  // namespace zelk::engine
