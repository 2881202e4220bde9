#pragma once
// The conventions of the analysis print file (PRN) that the result lists rely
// on, checked against the model tables of the file's data (counts, numbers
// and stress points as the program holds them), written apart from the
// engine's writer so that the two can catch each other's faults:
//  - CP932 text with CR LF line ends;
//  - at least 16 lines before "*** コントロールデータ", line 16 the run's
//    date and time "yyyy/mm/dd hh:mm:ss";
//  - an order line ("結果の出力順", the order from the 30th character);
//  - after every heading exactly H + 1 heading-block lines (after the case
//    line in by-case result sections, after the definition line in load
//    sections), the block closed by a rule of dashes on its last line and on
//    no other; rules nowhere else;
//  - by case: the case line ("  解析ケース    ", the number in characters
//    12-15, two blanks), every case once per section and in order;
//  - exactly one entry per item of the model's counts, item numbers
//    right-aligned in characters 1-6 and in table order; frame members 3
//    lines by case, stress points + 4 (3 without) per case by element;
//    trusses two to a line in cells of 29/31 characters at 1 and 34/36 by
//    case, four cases to a line in cells of 19/20 by element;
//  - body lines of result sections ASCII; a maximum or total part (heading
//    and one line) only after a by-case block;
//  - every section closed by a line of exactly 72 asterisks; nothing but a
//    heading (or the error section) after one; the file ends with one.
#include <string>

namespace zelk::testsupport {

struct PrintFileFacts {
  int order = 0;  // 1 by case, 2 by node and element
  int resultSections = 0;
};

// Empty when the file at `path` keeps every convention; otherwise the first
// fault, with its line number.
std::string PrintFileConventionsCheck(const std::string& path, PrintFileFacts* facts = nullptr);

}  // namespace zelk::testsupport
