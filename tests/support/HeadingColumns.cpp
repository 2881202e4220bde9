#include "support/HeadingColumns.h"

#include <set>

#include "platform/text/Cp932.h"

namespace zelk::testsupport {
namespace {

struct Word {
  int start = 0;  // first cell, from 1
  int end = 0;    // last cell
  std::string text;
};

// The words of a line (runs without blanks) by display cells.
std::vector<Word> Words(std::string_view line) {
  std::vector<Word> words;
  int cell = 0;
  bool in = false;
  for (char32_t cp : text::Utf8ToU32(line)) {
    const int width = cp < 0x80 ? 1 : text::Cp932Width(cp);
    if (cp == U' ' || cp == U'\t') {
      in = false;
      cell += 1;
      continue;
    }
    if (!in) words.push_back({cell + 1, cell + width, {}});
    in = true;
    cell += width;
    words.back().end = cell;
    text::AppendUtf8(words.back().text, cp);
  }
  return words;
}

std::string Trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// A word that is a number, or "-" standing for one.
bool IsNumber(const std::string& w) {
  if (w == "-") return true;
  std::size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  bool digit = false;
  for (; i < w.size(); ++i) {
    const char c = w[i];
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != 'E' && c != 'e' && c != '-' && c != '+') return false;
  }
  return digit;
}

// A body row: most of its words are numbers.
bool IsBody(std::string_view line) {
  const std::string t = Trimmed(line);
  if (t.empty() || t[0] == '*' || t[0] == '(') return false;
  int numbers = 0, words = 0;
  for (const Word& w : Words(line)) {
    ++words;
    numbers += IsNumber(w.text);
  }
  return 2 * numbers > words;
}

// Lines between a heading row and its body rows: blanks, unit notes, rules.
bool IsSpacer(std::string_view line) {
  const std::string t = Trimmed(line);
  return t.empty() || t[0] == '(' || t.find_first_not_of('-') == std::string::npos ||
         t.find_first_not_of('=') == std::string::npos;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace

namespace {

// The faults of a listing: headings over no column, and with `rows` set the
// numbers of body rows that pass their column instead.
std::vector<HeadingFault> ColumnFaults(std::string_view text, bool rows) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<HeadingFault> faults;
  std::size_t i = 0;
  while (i < lines.size()) {
    if (!IsBody(lines[i])) {
      ++i;
      continue;
    }
    // A block of body rows: the cells where its columns end.
    const std::size_t first = i;
    std::set<int> ends, textStarts, filled;
    for (; i < lines.size() && IsBody(lines[i]); ++i)
      for (const Word& w : Words(lines[i])) {
        ends.insert(w.end);
        if (!IsNumber(w.text)) textStarts.insert(w.start);
        for (int c = w.start; c <= w.end; ++c) filled.insert(c);
      }
    // A heading with no character of any row under it or beside it stands
    // over a column the rows leave blank (optional values not given).
    const auto overBlank = [&filled](const Word& w) {
      const auto it = filled.lower_bound(w.start - 1);
      return it == filled.end() || *it > w.end + 1;
    };
    // A single row closed by a rule over more rows names the item of the
    // block below it (a member with its nodes): the block's headings stand
    // above the item, and the item is not checked against them.
    const auto isItem = [&](std::size_t at) {
      if (at + 1 >= lines.size()) return false;
      const std::string next = Trimmed(lines[at + 1]);
      if (next.empty() || next.find_first_not_of('-') != std::string::npos) return false;
      return at > 0 && !IsBody(lines[at - 1]) && !IsSpacer(lines[at - 1]);
    };
    if (i == first + 1 && isItem(first)) continue;
    std::size_t h = first;
    while (h > 0 && IsSpacer(lines[h - 1])) --h;
    if (h > 0 && IsBody(lines[h - 1]) && isItem(h - 1)) --h;
    if (h == 0) continue;
    const std::string& heading = lines[h - 1];
    const std::string t = Trimmed(heading);
    if (t.empty() || t[0] == '*') continue;
    const std::vector<Word> words = Words(heading);
    // A line with numbers is a row of another kind (a message, a title), not headings.
    bool numbers = false;
    for (const Word& w : words) numbers = numbers || IsNumber(w.text);
    if (numbers) continue;
    const int last = *ends.rbegin();
    // The cells where the columns the headings stand over end.
    std::set<int> columnEnds;
    // Whether every heading stands over a column of this block: only then
    // are its rows a table (the stamps of a list's head are no table).
    bool table = true;
    std::size_t from = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
      // Columns that no row of this block fills (a second cell of a line
      // holding one, blank optional values) have nothing to stand over.
      if (from == k && words[k].start > last) break;
      if (from == k && overBlank(words[k]) && (k + 1 == words.size() || words[k + 1].start > words[k].end + 2)) {
        table = false;
        from = k + 1;
        continue;
      }
      // A note in parentheses after the headings ("(m,rad)") ends them.
      if (words[k].text[0] == '(' && k > 0 && words[k].start - words[k - 1].end > 2) break;
      // Right-aligned over its column (or with one blank after it, as the
      // design listing writes its headings), or left-aligned over a column
      // of names.
      if (ends.count(words[k].end) != 0 || ends.count(words[k].end + 1) != 0 ||
          (from == k && textStarts.count(words[k].start) != 0)) {
        if (ends.count(words[k].end) != 0) columnEnds.insert(words[k].end);
        else if (ends.count(words[k].end + 1) != 0) columnEnds.insert(words[k].end + 1);
        from = k + 1;
        continue;
      }
      if (k + 1 < words.size() && words[k + 1].start == words[k].end + 2) continue;
      std::string name;
      table = false;
      if (!rows) {
        for (std::size_t j = from; j <= k; ++j) name += (j > from ? " " : "") + words[j].text;
        faults.push_back({static_cast<int>(h), name, words[k].end});
      }
      from = k + 1;
    }
    if (!rows || !table || columnEnds.size() < 2) continue;
    // A number runs past its column when a column's end lies inside it: it
    // reached into the column before, ran into it with no blank between, or
    // pushed the numbers after it off their columns. (Numbers past the last
    // heading repeat its column, as the dependent nodes of a group do.)
    for (std::size_t r = first; r < i; ++r) {
      for (const Word& w : Words(lines[r])) {
        if (!IsNumber(w.text)) continue;
        const auto inside = columnEnds.lower_bound(w.start);
        if (inside != columnEnds.end() && *inside < w.end) faults.push_back({static_cast<int>(r + 1), w.text, w.end});
      }
    }
  }
  return faults;
}

}  // namespace

std::vector<LineWord> LineWords(std::string_view line) {
  std::vector<LineWord> words;
  for (Word& w : Words(line)) words.push_back({w.start, w.end, std::move(w.text)});
  return words;
}

std::vector<HeadingFault> HeadingColumnFaults(std::string_view text) { return ColumnFaults(text, false); }

std::vector<HeadingFault> NumberColumnFaults(std::string_view text) { return ColumnFaults(text, true); }

namespace {

// The faults as readable lines, each with what is wrong (`why`) and its line.
std::string Report(std::string_view text, const std::vector<HeadingFault>& faults, const char* why) {
  const std::vector<std::string> lines = Lines(text);
  std::string report;
  for (const HeadingFault& f : faults) {
    report += "line " + std::to_string(f.line) + ": \"" + f.heading + "\" ends at cell " + std::to_string(f.endCell) +
              ", " + why + "\n    " + lines[static_cast<std::size_t>(f.line - 1)] + "\n";
  }
  return report;
}

}  // namespace

std::string NumberColumnReport(std::string_view text) {
  return Report(text, NumberColumnFaults(text), "past its column");
}

std::string HeadingColumnReport(std::string_view text) {
  return Report(text, HeadingColumnFaults(text), "over no column end");
}

}  // namespace zelk::testsupport
