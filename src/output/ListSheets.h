#pragma once
// Text lists on paper: how a line wider than the sheet goes on in the rows
// below it, and how rows fill the sheets of a print job. Every printer of a
// text list (result lists, the design listing, the option lists) prints
// through these, so a number is never split at the paper's edge and no row
// runs past it.
//
// A line that does not fit breaks only between cells, at a blank; the rest
// follows in the next row after the continuation mark, keeping its blanks
// where they fit. Only a single cell wider than a whole row is cut, and its
// cut end carries the cut mark, so that no part of it reads as a whole
// value.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Printer.h"
#include "platform/draw/DrawTarget.h"

namespace zelk::output {

// Put before the rest of a line that goes on in the row below.
inline constexpr std::string_view RowContinuationMark = "→ ";
// Put after the part of a cell wider than a whole row where it was cut.
inline constexpr std::string_view RowCutMark = "→";

// The line without the blanks (half- or full-width) at its end: what prints
// of it.
std::string_view WithoutTrailingBlanks(std::string_view line);

// The rows `line` is printed in with the target's font, none wider than
// `width` (the target's units) unless a single character is. A line that
// fits is one row, unchanged; blanks at its end count for nothing.
std::vector<std::string> PrintedRows(const draw::DrawTarget& target, std::string_view line, double width);

// The number of rows a line takes on paper; what a list cut into pages
// counts, so that its pages and the sheets printed agree.
using ListRowsOf = std::function<long(std::string_view line)>;

// Rows of text onto the sheets of one print job, in the target's current
// font and scale: each line in the rows PrintedRows gives, at `left`, the
// first row of a sheet at `firstY`. A line's rows stay on one sheet when
// they fit on one: a line whose rows do not fit the rest of the sheet
// starts the next. `sheetStart`, when given, prints atop every sheet (a
// page header) through Row; its rows count.
class ListSheets {
 public:
  ListSheets(platform::PrinterDevice& printer, double left, double firstY, double width, long rowsPerSheet,
             std::function<void(ListSheets&)> sheetStart = {});

  // Starts the first sheet unless it is started (a list with no line still
  // prints its sheet header).
  void Start();
  // Prints a line; an empty line that does not fit the rest of the sheet is
  // dropped rather than starting a sheet of its own.
  void Line(std::string_view line);
  // Prints one row as it is, on this sheet.
  void Row(std::string_view row);
  // The next line starts a new sheet.
  void SheetEnd() { sheetFull_ = true; }

  long RowsOf(std::string_view line) const;
  ListRowsOf RowsOfLines() const {
    return [this](std::string_view line) { return RowsOf(line); };
  }
  double Width() const { return width_; }

 private:
  void SheetBegin();

  platform::PrinterDevice& printer_;
  draw::DrawTarget& target_;
  double left_, firstY_, width_;
  long perSheet_;
  std::function<void(ListSheets&)> sheetStart_;
  long onSheet_ = 0;
  long headRows_ = 0;
  bool started_ = false;
  bool sheetFull_ = false;
};

}  // namespace zelk::output
