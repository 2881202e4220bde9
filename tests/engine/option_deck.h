#pragma once
// Small frames and condition files for the option analyses (eigenvalues,
// storey stiffness ratios): the data file as text, the condition files in
// their fixed columns.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/EigenAnalysis.h"
#include "engine_deck.h"

namespace zelk::engine::test {

inline std::string OptNode(int n, double x, double y, double z) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "    %d,%.12g,%.12g,%.12g,,    0,0,0,,0,\n", n, x, y, z);
  return buf;
}
inline std::string OptMember(int n, int i, int j, const std::string& section) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + ",0,0,0,0,0,0," +
         section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
}
// A SAME-MOVE line: representative, six flags, twelve dependent slots.
inline std::string OptGroup(int rep, const std::string& flags, const std::vector<int>& deps) {
  std::string t = "    " + std::to_string(rep) + "," + flags;
  for (std::size_t k = 0; k < 12; ++k) t += "," + (k < deps.size() ? std::to_string(deps[k]) : std::string());
  return t + "\n";
}
// A case line with up to ten (definition, factor) pairs given as text.
inline std::string OptCase(int n, const std::string& terms) {
  std::string t = " " + std::to_string(n) + ",\"C" + std::to_string(n) + "\",0, " + terms;
  int pairs = static_cast<int>(std::count(terms.begin(), terms.end(), ',') + 1) / 2;
  for (int k = pairs; k < 10; ++k) t += ", 0,";
  return t + "\n";
}

// E = 1000, G = 400; a section "name" of shape 0 with A, J, Iy, Iz (no shear
// deformation).
inline std::string OptSection(const std::string& name, double A, double J, double Iy, double Iz) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s, 1,1,0,%.12g,%.12g,%.12g,%.12g,,,,,,,,,0,0,,,,,\"s\"\n", name.c_str(), A, J, Iy,
                Iz);
  return buf;
}
inline const std::string kOptMaterial = "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n";

// Left-aligned in `width` characters (the last field of a line unpadded).
inline std::string Pad(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

struct DaeRow {
  int node;
  std::string flags;  // six characters "100001"
  double W, Iw, dx, dy;
};
inline std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.8g", v);
  return buf;
}
// The eigenvalue condition file: header in columns 1-5, 6-10, 11-15, 16 on.
inline std::string DaeText(int model, double angle, int modes, const std::vector<DaeRow>& rows) {
  std::string t = Pad(std::to_string(rows.size()), 5) + Pad(std::to_string(model), 5) + Pad(Num(angle), 5) +
                  std::to_string(modes) + "\r\n";
  for (const DaeRow& r : rows) {
    std::string flags;
    for (std::size_t k = 0; k < 6; ++k) flags += k < r.flags.size() && r.flags[k] == '1' ? "1" : " ";
    t += Pad(std::to_string(r.node), 5) + flags + Pad(Num(r.W), 10) + Pad(Num(r.Iw), 12) + Pad(Num(r.dx), 10) +
         Num(r.dy) + "\r\n";
  }
  return t;
}

// A deck read and built into its analysis model (not analysed).
struct BuiltDeck {
  bool ok = false;
  std::vector<std::string> messages;
  AnalysisModel model;
};
inline BuiltDeck BuildDeck(const std::string& body) {
  DeckFolder folder("optdeck");
  const std::string path = folder.File("deck.dat");
  DeckWrite(path, body);
  BuiltDeck b;
  b.ok = EngineDataFileRead(path, b.messages) && AnalysisModelBuild(b.model, b.messages);
  return b;
}

// The eigenvalue condition file of `dae` (UTF-8) as the program reads it.
inline EigenConditions EigenConditionsOf(const std::string& dae) {
  DeckFolder folder("dae");
  const std::string path = folder.File("c.dae");
  EXPECT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(dae)));
  EigenConditions c;
  std::string error;
  EXPECT_TRUE(EigenConditionsRead(path, c, error)) << error;
  return c;
}

inline ::testing::AssertionResult NearRel(double actual, double expected, double rel) {
  if (std::fabs(actual - expected) <= rel * std::max(std::fabs(expected), 1e-12))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

inline const std::string kOptionFixtures = std::string(ZELK_FIXTURES_DIR) + "/engine/options/";

// A list file as UTF-8 with its date and time and the stamps of its files
// masked, and LF line ends.
inline std::string ListMasked(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  if (!bytes) return "(missing " + path + ")";
  std::string t = text::Cp932ToUtf8(*bytes);
  t = std::regex_replace(t, std::regex("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}"), "yyyy/mm/dd hh:mm:ss");
  t = std::regex_replace(t, std::regex("(照合 +)\\d+ \\d+ \\d{9} [0-9a-f]{16}"), "$1(stamp)");
  t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
  return t;
}

// Compares with a reviewed golden of the fixtures folder (rewritten when
// ZELK_GOLDEN_UPDATE is set, for review).
inline void OptionGoldenExpect(const std::string& text, const std::string& name) {
  const std::string golden = kOptionFixtures + name;
  if (std::getenv("ZELK_GOLDEN_UPDATE") != nullptr) std::ofstream(golden, std::ios::binary) << text;
  const auto bytes = text::ReadFileBytes(golden);
  EXPECT_EQ(text, bytes ? *bytes : std::string("(no golden)"));
}

// Copies a fixture of the options folder into `folder`; returns the copy's path.
inline std::string FixtureCopy(const DeckFolder& folder, const std::string& name) {
  const std::string to = folder.File(name);
  const auto bytes = text::ReadFileBytes(kOptionFixtures + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  EXPECT_TRUE(platform::WriteFileAtomic(to, bytes ? *bytes : std::string()));
  return to;
}

}  // namespace zelk::engine::test
