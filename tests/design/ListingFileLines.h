#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/Cp932.h"

namespace zelk::design {

// The lines of a listing or member-list file (CP932, CR LF) as UTF-8.
inline std::vector<std::string> ListingFileLines(const std::string& path) {
  const std::string text = text::Cp932ToUtf8(*text::ReadFileBytes(path));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

// The lines of an expected listing in tests/fixtures/design (UTF-8, LF), the
// data file's path put in for "<path>".
inline std::vector<std::string> GoldenListingLines(const std::string& name, const std::string& dataPath) {
  const std::string golden = *text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/design/" + name);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < golden.size();) {
    const std::size_t end = golden.find('\n', at);
    std::string line = golden.substr(at, end - at);
    if (const std::size_t path = line.find("<path>"); path != std::string::npos) line.replace(path, 6, dataPath);
    lines.push_back(line);
    at = end == std::string::npos ? golden.size() : end + 1;
  }
  return lines;
}

// The listing at `listingPath` byte for byte against that expected one
// (CP932 with CR LF), then line by line to show where they part.
inline void ExpectListingGolden(const std::string& listingPath, const std::string& goldenName,
                                const std::string& dataPath) {
  const std::vector<std::string> expected = GoldenListingLines(goldenName, dataPath);
  std::string bytes;
  for (const std::string& line : expected) bytes += line + "\r\n";
  EXPECT_EQ(*text::ReadFileBytes(listingPath), text::Utf8ToCp932(bytes));
  const std::vector<std::string> lines = ListingFileLines(listingPath);
  for (std::size_t k = 0; k < std::max(lines.size(), expected.size()); ++k) {
    SCOPED_TRACE(::testing::Message() << "line " << k + 1);
    EXPECT_EQ(k < lines.size() ? lines[k] : "<none>", k < expected.size() ? expected[k] : "<none>");
  }
}

// A beam listing's centre rows on `symbol` and the count of its line of
// members whose shear ratio is over 1 (-1 where there is none): what the user
// reads of a centre's check against what the run counted.
struct ListedCentres {
  std::vector<std::string> rows;
  int shearNg = -1;
};
inline ListedCentres ListedCentresOf(const std::vector<std::string>& lines, const std::string& symbol) {
  const std::string centre = "    " + symbol + std::string(8 - symbol.size(), ' ') + "中 L ";
  const std::string count = "剪断力の検定値が１を超えている部材数 = ";
  ListedCentres listed;
  for (const std::string& line : lines) {
    if (line.rfind(count, 0) == 0) listed.shearNg = std::stoi(line.substr(count.size()));
    if (line.rfind(centre, 0) == 0) listed.rows.push_back(line);
  }
  return listed;
}

// A column listing's centre rows on `symbol` (direction X's row and the
// direction Y row under it) and the counts of its lines of members whose
// bending or shear ratio is over 1 (-1 where there is none).
struct ListedColumnCentres {
  std::vector<std::pair<std::string, std::string>> rows;
  int bendingNg = -1, shearNg = -1;
};
inline ListedColumnCentres ListedColumnCentresOf(const std::vector<std::string>& lines, const std::string& symbol) {
  const std::string centre = "    " + symbol + std::string(7 - symbol.size(), ' ') + " 中ＸL ";
  const std::string bending = "軸力＋曲げの検定値が１を超えている部材数 = ";
  const std::string shear = "剪断力の検定値が１を超えている部材数 = ";
  ListedColumnCentres listed;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (line.rfind(bending, 0) == 0) listed.bendingNg = std::stoi(line.substr(bending.size()));
    if (line.rfind(shear, 0) == 0) listed.shearNg = std::stoi(line.substr(shear.size()));
    if (line.rfind(centre, 0) == 0 && k + 1 < lines.size()) listed.rows.emplace_back(line, lines[k + 1]);
  }
  return listed;
}

// The last two cells of a check-mode row: its bending and shear ratios.
inline std::pair<double, double> ListedRatiosOf(const std::string& row) {
  return {std::stod(row.substr(row.size() - 11, 5)), std::stod(row.substr(row.size() - 5))};
}

}  // namespace zelk::design
