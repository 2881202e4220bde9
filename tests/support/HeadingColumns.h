#pragma once
// Whether each column heading of a listing stands over its column, counted
// in display cells as the viewer and the printer draw CP932 text (a character
// of two bytes, such as δ, θ or a kanji, takes two cells).
//
// A block is a run of body rows (lines whose words are mostly numbers) under a
// heading row: the nearest line above them that is neither blank, a unit
// line ("(" first), a rule of dashes or equals signs, a section heading ("*"
// first), a body row nor a line with numbers. Every word of the heading row
// must end on the last cell of a column of the block (a column ends where a
// body row has a character followed by a blank or the line's end) or on the
// cell before it (a heading written with one blank after it, as the design
// listing's are), start on the first cell of a column of names (left-aligned
// text), or be followed by one blank and a word of the same heading ("重量
// W", "重量 (t)"): so a heading that drifts a cell or more to the right, or a
// heading row wider than its rows, is found. Headings past the last cell
// that any row of the block fills, or with no character of any row under
// them or beside them, stand over columns the rows leave blank and are not
// checked. A
// note in parentheses two blanks or more after the headings ends them. A single row
// between a heading row and a rule of dashes names the item of the rows
// below the rule (a member and its nodes): those rows stand under the
// heading row, and the item row is not checked.
#include <string>
#include <string_view>
#include <vector>

namespace zelk::testsupport {

// One heading that stands over no column: the line (from 1), the heading's
// text and the cell where it ends (from 1).
struct HeadingFault {
  int line = 0;
  std::string heading;
  int endCell = 0;
};

// A word of a line (a run without blanks) and the display cells it takes,
// from 1.
struct LineWord {
  int start = 0;
  int end = 0;
  std::string text;
};
std::vector<LineWord> LineWords(std::string_view line);

// The faults of a listing in UTF-8 with LF or CR LF line ends.
std::vector<HeadingFault> HeadingColumnFaults(std::string_view text);

// The faults as readable lines, for a test's message; empty when none.
std::string HeadingColumnReport(std::string_view text);

// The numbers of body rows that pass their column, in the blocks whose every
// heading stands over a column: a number in which the end of a column lies
// (it reaches into the column before it, runs into it without a blank
// between, "     1100000", or was pushed off its column by a wide number
// before it). `heading` is then the number, `line` its row and `endCell` its
// last cell.
std::vector<HeadingFault> NumberColumnFaults(std::string_view text);
std::string NumberColumnReport(std::string_view text);

}  // namespace zelk::testsupport
