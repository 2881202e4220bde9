#include "engine/UncomputedCases.h"

#include "engine/PrintFileHeadings.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {
// The case rows of the parameters section: two blanks, the case number in
// ten characters, its counts in ten each (the solves, and in files of this
// version the factorizations), two blanks, then the status; the notes of a
// case follow it, indented by six blanks.
constexpr std::size_t kNumberAt = 2;
constexpr std::size_t kField = 10;
constexpr const char* kNotComputed = "未計算";
constexpr const char* kCaseNote = "      注: ";

bool IsCount(const std::string& field) {
  const std::string t = vb::Trim(field);
  return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::vector<UncomputedCase> UncomputedCasesRead(const std::string& prnPath) {
  std::vector<UncomputedCase> cases;
  const auto bytes = text::ReadFileBytes(prnPath);
  if (!bytes) return cases;
  bool inSection = false;
  int32_t position = 0;
  UncomputedCase* open = nullptr;
  for (const std::string& line : text::SplitLines(text::Cp932ToUtf8(*bytes))) {
    if (!inSection) {
      inSection = vb::Trim(line) == headings::kParameters;
      continue;
    }
    if (!line.empty() && line.find_first_not_of('*') == std::string::npos) break;
    if (open != nullptr && line.rfind(kCaseNote, 0) == 0) {
      open->reasons.push_back(line.substr(std::string(kCaseNote).size()));
      continue;
    }
    open = nullptr;
    if (line.size() < kNumberAt + kField || !IsCount(line.substr(kNumberAt, kField))) continue;
    const std::string number = vb::Trim(line.substr(kNumberAt, kField));
    ++position;
    std::size_t at = kNumberAt + kField;
    while (at + kField <= line.size() && IsCount(line.substr(at, kField))) at += kField;
    if (at + 2 > line.size() || line.compare(at + 2, std::string(kNotComputed).size(), kNotComputed) != 0) continue;
    cases.push_back(UncomputedCase{static_cast<int32_t>(std::stol(number)), position, {}});
    open = &cases.back();
  }
  return cases;
}

std::vector<std::string> UncomputedCaseLines(const std::vector<UncomputedCase>& cases) {
  std::vector<std::string> lines;
  for (const UncomputedCase& c : cases) {
    std::string l = "解析ケース " + std::to_string(c.number) + ":";
    for (const std::string& r : c.reasons) l += " " + r;
    lines.push_back(l);
  }
  return lines;
}

}  // namespace zelk::engine
