#include "engine/UncomputedCases.h"

#include "engine/PrintFileHeadings.h"
#include "platform/Error.h"
#include "platform/text/LineFile.h"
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
constexpr const char* kNotConverged = "未収束";
constexpr const char* kCaseNote = "      注: ";

bool IsCount(const std::string& field) {
  const std::string t = vb::Trim(field);
  return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::vector<std::string> PrintFileSectionRead(const std::string& path, const std::string& heading) {
  std::vector<std::string> section;
  text::LineFileReader in;
  if (!in.Open(path)) return section;
  try {
    while (!in.Eof()) {
      std::string_view line;
      try {
        line = in.Next();
      } catch (const platform::PlatformError& e) {
        // A line that is not CP932 is passed over; the reader has gone past it.
        if (e.Number() != platform::ErrInvalidCharacter) throw;
        continue;
      }
      if (section.empty()) {
        if (vb::Trim(std::string(line)) == heading) section.emplace_back(line);
        continue;
      }
      // The section ends at its line of stars; nothing after it is read.
      if (line.substr(0, 4) == "****") break;
      section.emplace_back(line);
    }
  } catch (const platform::PlatformError&) {
    // A file that cannot be read on gives what was read of the section.
  }
  return section;
}

namespace {
// The cases of the parameters section whose status is `status`.
std::vector<UncomputedCase> CasesOfStatusRead(const std::string& prnPath, const char* status) {
  std::vector<UncomputedCase> cases;
  const std::vector<std::string> section = PrintFileSectionRead(prnPath, headings::kParameters);
  int32_t position = 0;
  UncomputedCase* open = nullptr;
  for (std::size_t i = 1; i < section.size(); ++i) {
    const std::string& line = section[i];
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
    if (at + 2 > line.size() || line.compare(at + 2, std::string(status).size(), status) != 0) continue;
    cases.push_back(UncomputedCase{static_cast<int32_t>(std::stol(number)), position, {}});
    open = &cases.back();
  }
  return cases;
}
}  // namespace

std::vector<UncomputedCase> UncomputedCasesRead(const std::string& prnPath) {
  return CasesOfStatusRead(prnPath, kNotComputed);
}

std::vector<UncomputedCase> UnconvergedCasesRead(const std::string& prnPath) {
  return CasesOfStatusRead(prnPath, kNotConverged);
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
