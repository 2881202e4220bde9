#include "output/ListSheets.h"

#include <algorithm>

namespace zelk::output {

namespace {

// The length of the blank at `at` (a half-width or an ideographic blank),
// 0 when there is none.
std::size_t BlankAt(std::string_view s, std::size_t at) {
  if (at >= s.size()) return 0;
  if (s[at] == ' ') return 1;
  if (s.substr(at, 3) == "\u3000") return 3;
  return 0;
}


// Ends of the characters of `s` (UTF-8 lead bytes).
std::vector<std::size_t> CharacterEnds(std::string_view s) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= s.size(); ++i)
    if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ends.push_back(i);
  return ends;
}

}  // namespace

std::string_view WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty()) {
    if (s.back() == ' ') s.remove_suffix(1);
    else if (s.ends_with("\u3000")) s.remove_suffix(3);
    else break;
  }
  return s;
}

std::vector<std::string> PrintedRows(const draw::DrawTarget& t, std::string_view line, double width) {
  const auto fits = [&](std::string_view row) { return t.TextWidth(row) <= width; };
  if (fits(line)) return {std::string(line)};
  const std::string_view text = WithoutTrailingBlanks(line);
  if (fits(text)) return {std::string(text)};

  std::vector<std::string> rows;
  std::string row;
  bool rowHasCell = false;  // more than the mark: a row that can end
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t cellStart = at;
    while (const std::size_t n = BlankAt(text, cellStart)) cellStart += n;
    std::size_t cellEnd = cellStart;
    while (cellEnd < text.size() && BlankAt(text, cellEnd) == 0) ++cellEnd;
    const std::string_view blanks = text.substr(at, cellStart - at);
    const std::string_view cell = text.substr(cellStart, cellEnd - cellStart);
    if (fits(row + std::string(blanks) + std::string(cell))) {
      row.append(blanks).append(cell);
      rowHasCell = true;
      at = cellEnd;
      continue;
    }
    if (rowHasCell) {
      // The cell goes on in the next row with the blanks before it.
      rows.push_back(std::move(row));
      row = std::string(RowContinuationMark);
      rowHasCell = false;
      continue;
    }
    // A row of its own for the cell: the blanks before it give way.
    if (fits(row + std::string(cell))) {
      row.append(cell);
      rowHasCell = true;
      at = cellEnd;
      continue;
    }
    // A cell wider than a whole row: as many of its characters as fit with
    // the cut mark, one at the least, so that a row narrower than a
    // character still ends; the blanks before it stay where they leave room.
    const std::vector<std::size_t> ends = CharacterEnds(cell);
    if (fits(row + std::string(blanks) + std::string(cell.substr(0, ends[0])) + std::string(RowCutMark)))
      row.append(blanks);
    std::size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi) {
      const std::size_t mid = (lo + hi + 1) / 2;
      if (fits(row + std::string(cell.substr(0, ends[mid])) + std::string(RowCutMark)))
        lo = mid;
      else
        hi = mid - 1;
    }
    if (ends[lo] == cell.size()) {
      // The last of the cell: nothing was cut.
      row.append(cell);
      rowHasCell = true;
      at = cellEnd;
      continue;
    }
    row.append(cell.substr(0, ends[lo])).append(RowCutMark);
    rows.push_back(std::move(row));
    row = std::string(RowContinuationMark);
    rowHasCell = false;
    at = cellStart + ends[lo];
  }
  if (rowHasCell || rows.empty()) rows.push_back(std::move(row));
  return rows;
}

ListSheets::ListSheets(platform::PrinterDevice& printer, double left, double firstY, double width,
                       long rowsPerSheet, std::function<void(ListSheets&)> sheetStart)
    : printer_(printer),
      target_(printer.Target()),
      left_(left),
      firstY_(firstY),
      width_(width),
      perSheet_(std::max(1L, rowsPerSheet)),
      sheetStart_(std::move(sheetStart)) {}

long ListSheets::RowsOf(std::string_view line) const {
  return static_cast<long>(PrintedRows(target_, line, width_).size());
}

void ListSheets::Start() {
  if (!started_) SheetBegin();
}

void ListSheets::SheetBegin() {
  if (started_) printer_.NewPage();
  started_ = true;
  sheetFull_ = false;
  onSheet_ = 0;
  target_.SetCurrentY(firstY_);
  if (sheetStart_) sheetStart_(*this);
  headRows_ = onSheet_;
}

void ListSheets::Line(std::string_view line) {
  Start();
  const std::vector<std::string> rows = PrintedRows(target_, line, width_);
  const long need = static_cast<long>(rows.size());
  if (sheetFull_) {
    SheetBegin();
  } else if (onSheet_ + need > perSheet_ && onSheet_ > headRows_) {
    if (WithoutTrailingBlanks(line).empty()) return;
    SheetBegin();
  }
  for (const std::string& row : rows) {
    // Only a line longer than a whole sheet goes on to the next.
    if (onSheet_ >= perSheet_ && onSheet_ > headRows_) SheetBegin();
    Row(row);
  }
}

void ListSheets::Row(std::string_view row) {
  target_.SetCurrentX(left_);
  target_.Print(row);
  ++onSheet_;
}

}  // namespace zelk::output
