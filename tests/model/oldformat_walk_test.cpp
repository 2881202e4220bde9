// Every number field of every older format, filled with long numbers, read
// as File→Open reads it and compared as a number with the file's text in
// the file the program then saves.
//
// Inventory (the files below are generated from it):
//   5.00 and 6.00 (read alike): CONTROL's gravity; NODE's coordinates and
//   temperature; BOUNDARY's values; SPRING's constants (which become
//   BOUNDARY's); MATERIAL's five values; SECTION without the old area (its
//   dimensions, r, Ky, Kz, and the two texts that become Φy and Φz) and with
//   it (the dimensions become the 7-character drawing dimensions, the four
//   old values the section's, the two texts stay); MEMBER's axis and
//   drawing texts; TRUSS's drawing texts; RIGID-ZONE, MEM1-SPRING, WALL,
//   MEM2-SPRING, STRESS-POINT and IREG-NODE as in the current format;
//   F-NODE and F-CMQ's values; F-MEMBER's factor and six parameters for
//   every old load type 0 to 12, each going where its conversion puts it
//   (its size and sign, divided by 100 or 10000 in a unit system per
//   centimetre, moved, split into a second row); COMBI-LOAD's factors.
//   7.00: the same sections in their 7.00 rows (NODE with its weights,
//   SECTION with the weight adjustment, F-MEMBER in the current layout),
//   and DESIGN-LOAD, AI-LOAD, F-NODE2 and F-MEMBER2.
//   Unit systems 1 (per metre) and 5 (per centimetre).
//   Long numbers: a negative one with a two-digit exponent, twelve
//   significant digits plain and with an exponent, an exponent form of a
//   short number ("2.50E+01"), a small one ("0.001234567", "-1.234567E-5").
//
// The oracle: each number either reaches its place in the saved file as the
// number it is (to a billionth of its size, after its conversion), or the
// read stops naming its line, and then no text of the width of a field it
// passes through holds it (the test's own search of every printed form).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/InputFileRead.h"
#include "model/ReaderV75.h"
#include "model/SectionLinks.h"
#include "model/SelfWeight.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/ReaderModel.h"

namespace zelk::model::reader_test {
namespace {

// What a conversion makes of the old number.
enum class Turn { Same, Size, Sign, Div100, SizeDiv100, Div10000 };

double Turned(Turn t, double v) {
  switch (t) {
    case Turn::Same: return v;
    case Turn::Size: return std::fabs(v);
    case Turn::Sign: return v > 0 ? 1 : v < 0 ? -1 : 0;
    case Turn::Div100: return v / 100;
    case Turn::SizeDiv100: return std::fabs(v) / 100;
    case Turn::Div10000: return v / 10000;
  }
  return v;
}

// Where a number lands in the saved file: the section, its data line (from
// 0, comment lines not counted), the field (from 1), what the conversion
// makes of it, and the width of the field it is kept in (0: a number kept
// as a number, of any length).
struct Dest {
  std::string key;
  int line;
  int place;
  Turn turn = Turn::Same;
  int width = 12;
};

// A number field of an old file: its name in the file's template, its
// ordinary value, the width the reader keeps it in, whether it takes a sign,
// and where it lands.
struct Slot {
  std::string name;
  std::string base;
  int width;
  bool negative;
  std::vector<Dest> dests;
};

// Whether a text of at most `width` characters holds `v` to a billionth of
// its size (of 1 below 1): every printed form of one to fifteen significant
// digits.
bool Holds(double v, int width) {
  if (width <= 0 || v == 0) return true;
  char buf[80];
  const auto fits = [&](std::string t) {
    const auto e = t.find('E');
    std::string mant = t.substr(0, e), exp = e == std::string::npos ? "" : t.substr(e);
    if (mant.find('.') != std::string::npos) {
      while (mant.back() == '0') mant.pop_back();
      if (mant.back() == '.') mant.pop_back();
    }
    if (mant.rfind("0.", 0) == 0) mant.erase(0, 1);
    if (mant.rfind("-0.", 0) == 0) mant.erase(1, 1);
    for (const std::string& x : {exp, exp.size() == 4 && exp[2] == '0' ? exp.substr(0, 2) + exp.substr(3) : exp}) {
      const std::string text = mant + x;
      if (static_cast<int>(text.size()) <= width &&
          std::fabs(std::strtod(text.c_str(), nullptr) - v) <= 1e-9 * std::max(1.0, std::fabs(v)))
        return true;
    }
    return false;
  };
  for (int p = 1; p <= 15; ++p) {
    std::snprintf(buf, sizeof buf, "%.*E", p - 1, v);
    if (fits(buf)) return true;
    const int decimals = std::max(0, p - 1 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    if (decimals < 40) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
      if (fits(buf)) return true;
    }
  }
  return false;
}

// The fields of the data lines of each section of a saved file (UTF-8).
std::map<std::string, std::vector<std::vector<std::string>>> SavedFields(const std::string& text) {
  std::map<std::string, std::vector<std::vector<std::string>>> out;
  std::string key;
  std::size_t pos = text.find("\r\n") + 2;
  while (pos < text.size()) {
    const std::size_t eol = text.find("\r\n", pos);
    const std::string line = text.substr(pos, eol - pos);
    if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z' && line.find(',') == std::string::npos) {
      key = line;
    } else if (!line.empty() && line.rfind("<,", 0) != 0) {
      std::vector<std::string> fields;
      for (const auto& [b, e] : LineFieldSpans(text, pos, eol)) fields.push_back(vb::Trim(text.substr(b, e - b)));
      out[key].push_back(fields);
    }
    pos = eol + 2;
  }
  return out;
}

struct Version {
  const char* name;
  std::string version;   // " 5.00"
  std::string question;  // the old-format question
  std::vector<std::string> lines;
  std::vector<Slot> slots;
};

std::string Header(const std::string& version) {
  std::string h = kHeader;
  h.replace(67, 5, version);
  return h;
}

// The F-MEMBER rows of every old load type of formats 5.00 and 6.00 on
// member 3 (6000 long), and where each parameter goes.
void OldMemberLoads(Version& v, bool perCm, int firstLine) {
  int line = firstLine;
  for (int type = 0; type <= 12; ++type) {
    const std::string t = "m" + std::to_string(type) + "p";
    v.lines.push_back("    3,0," + std::to_string(type) + ",3,{" + t + "f},{" + t + "1},{" + t + "2},{" + t + "3},{" + t +
                      "4},{" + t + "5},{" + t + "6}");
    const auto slot = [&](int k, bool negative, std::vector<Dest> dests) {
      v.slots.push_back({t + std::to_string(k), std::to_string(k + 1), 12, negative, std::move(dests)});
    };
    v.slots.push_back({t + "f", "1.5", 12, true, {{"F-MEMBER", line, 5}}});
    const Turn hundred = perCm ? Turn::Div100 : Turn::Same;
    switch (type) {
      case 0:
      case 2:
        slot(1, true, {{"F-MEMBER", line, 8, perCm ? Turn::SizeDiv100 : Turn::Size}, {"F-MEMBER", line, 7, Turn::Sign, 0}});
        for (int k = 2; k <= 6; ++k) slot(k, false, {{"F-MEMBER", line, 7 + k}});
        break;
      case 1:
      case 10:
        slot(1, false, {{"F-MEMBER", line, 8}});
        slot(2, false, {{"F-MEMBER", line, 10}});
        slot(3, false, {{"F-MEMBER", line, 11}});
        slot(4, false, {{"F-MEMBER", line, 13}});
        slot(5, false, {{"F-MEMBER", line + 1, 8}});
        slot(6, false, {{"F-MEMBER", line + 1, 10}});
        ++line;  // old P5 not 0: a second row
        break;
      case 3:
        slot(1, false, {{"F-MEMBER", line, 8, hundred}});
        slot(2, false, {{"F-MEMBER", line, 9, hundred}});
        for (int k = 3; k <= 6; ++k) slot(k, false, {{"F-MEMBER", line, 7 + k}});
        break;
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
        slot(1, true, {{"F-MEMBER", line, 7, perCm ? Turn::Div10000 : Turn::Same, 0}});
        if (type == 4) slot(2, false, {});  // emptied
        else slot(2, false, {{"F-MEMBER", line, 8}});
        for (int k = 3; k <= 6; ++k) slot(k, false, {{"F-MEMBER", line, 7 + k}});
        break;
      case 11:
        slot(1, false, {{"F-MEMBER", line, 8}});
        slot(2, false, {{"F-MEMBER", line, 11}});
        slot(3, false, {{"F-MEMBER", line, 10}});
        slot(4, false, {{"F-MEMBER", line, 13}});
        slot(5, false, {});  // replaced by the unit factor
        slot(6, false, {});
        break;
      default:  // 9 and 12 keep their parameters
        for (int k = 1; k <= 6; ++k) slot(k, false, {{"F-MEMBER", line, 7 + k}});
        break;
    }
    ++line;
  }
}

// The sections formats 5.00, 6.00 and 7.00 read with the current format's
// row handlers, on members 1 and 3 and node 4.
void SharedSections(Version& v) {
  v.lines.insert(v.lines.end(), {"IREG-NODE", "    4,{ie1},0,0,0,{ie2},0", "RIGID-ZONE", "     1,{rz1},{rz2},0,0",
                                 "MEM1-SPRING", "2,1,{ks}", "WALL", "    7,    1,    2,    3,    4, 1,0,{w1},{w2},,",
                                 "MEM2-SPRING", "    3,0,{kx},{ky},,", "STRESS-POINT", "    3,0,{sp1},{sp2},,,,,,"});
  v.slots.insert(v.slots.end(), {{"ie1", "1", 12, true, {{"IREG-NODE", 0, 2}}},
                                 {"ie2", "1", 12, true, {{"IREG-NODE", 0, 6}}},
                                 {"rz1", "0.5", 12, false, {{"RIGID-ZONE", 0, 2}}},
                                 {"rz2", "0.5", 12, false, {{"RIGID-ZONE", 0, 3}}},
                                 {"ks", "1000", 12, false, {{"MEM1-SPRING", 0, 3}}},
                                 {"w1", "150", 12, false, {{"WALL", 0, 8}}},
                                 {"w2", "2", 12, false, {{"WALL", 0, 9}}},
                                 {"kx", "100", 12, false, {{"MEM2-SPRING", 0, 3}}},
                                 {"ky", "100", 12, false, {{"MEM2-SPRING", 0, 4}}},
                                 {"sp1", "1000", 10, false, {{"STRESS-POINT", 0, 3, Turn::Same, 10}}},
                                 {"sp2", "2000", 10, false, {{"STRESS-POINT", 0, 4, Turn::Same, 10}}}});
}

Version Format5(const std::string& version, int unitSystem) {
  Version v{"5.00", version, std::string(OldFormatDt5Message), {}, {}};
  v.lines = {Header(version), "TITLE", "\"walk\"", "CONTROL", "0,0,0," + std::to_string(unitSystem) + ",{g},0", "NODE",
             "    1,{x},{y},{z},{t}", "    2,6000,0,0,", "    3,0,0,3000,", "    4,6000,0,3000,", "BOUNDARY",
             "    1,1,1,1,1,1,1,{fd},,,,,", "SPRING", "    2,{sp},0,0,0,0,0", "MATERIAL",
             " 1,{E},{G},{al},{nu},{ga},\"m\"", "SECTION",
             "C1, 1,1,0,{p1},{p2},{p3},{p4},{r},,,,,{kyf},{kzf},{zy},{zz},0,\"c\"",
             "G1, 1,2,1,{d1},{d2},,,,{o1},{o2},{o3},{o4},1.2,1.2,{zy2},{zz2},0,\"g\"", "MEMBER",
             "    1,    1,    3,0,0,0,0,0,0,C1,    0,0,{a1},{a2},{a3},{di},{dj}",
             "    2,    2,    4,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0", "    3,    3,    4,0,0,0,0,0,0,G1,    0,0,0,0,0,0,0",
             "TRUSS", "    4,    1,    4,C1,0,{ti},{tj}"};
  v.slots = {
      {"g", "9.80665", 12, false, {{"CONTROL", 0, 5}}},
      {"x", "0", 16, true, {{"NODE", 0, 2, Turn::Same, 16}}},
      {"y", "0", 16, true, {{"NODE", 0, 3, Turn::Same, 16}}},
      {"z", "0", 16, true, {{"NODE", 0, 4, Turn::Same, 16}}},
      {"t", "0", 12, true, {{"NODE", 0, 5}}},
      {"fd", "1", 12, true, {{"BOUNDARY", 0, 8}}},
      {"sp", "500", 12, false, {{"BOUNDARY", 1, 8}}},
      {"E", "205000", 12, false, {{"MATERIAL", 0, 2}}},
      {"G", "79000", 12, false, {{"MATERIAL", 0, 3}}},
      {"al", "0.000012", 12, true, {{"MATERIAL", 0, 4}}},
      {"nu", "0.3", 12, false, {}},  // its own range (Poisson's ratio) is another test's
      {"ga", "77", 12, false, {{"MATERIAL", 0, 6}}},
      {"p1", "100", 12, false, {{"SECTION", 0, 5}}},
      {"p2", "2000", 12, false, {{"SECTION", 0, 6}}},
      {"p3", "3000", 12, false, {{"SECTION", 0, 7}}},
      {"p4", "4000", 12, false, {{"SECTION", 0, 8}}},
      {"r", "1", 12, true, {{"SECTION", 0, 9}}},
      {"kyf", "1.2", 7, false, {{"SECTION", 0, 11, Turn::Same, 7}}},
      {"kzf", "1.2", 7, false, {{"SECTION", 0, 12, Turn::Same, 7}}},
      {"zy", "15", 12, false, {{"SECTION", 0, 13}}},
      {"zz", "25", 12, false, {{"SECTION", 0, 14}}},
      // With the old area the dimensions are drawn only: 7 characters.
      {"d1", "30", 12, false, {{"SECTION", 1, 19, Turn::Same, 7}}},
      {"d2", "60", 12, false, {{"SECTION", 1, 20, Turn::Same, 7}}},
      {"o1", "120", 12, false, {{"SECTION", 1, 5}}},
      {"o2", "3000", 12, false, {{"SECTION", 1, 6}}},
      {"o3", "2000", 12, false, {{"SECTION", 1, 7}}},
      {"o4", "1000", 12, false, {{"SECTION", 1, 8}}},
      {"zy2", "15", 12, false, {{"SECTION", 1, 15}}},
      {"zz2", "25", 12, false, {{"SECTION", 1, 16}}},
      {"a1", "0", 12, true, {{"MEMBER", 0, 13}}},
      {"a2", "0", 12, true, {{"MEMBER", 0, 14}}},
      {"a3", "0", 12, true, {{"MEMBER", 0, 15}}},
      {"di", "0", 12, true, {{"MEMBER", 0, 16}}},
      {"dj", "0", 12, true, {{"MEMBER", 0, 17}}},
      {"ti", "0", 12, true, {{"TRUSS", 0, 6}}},
      {"tj", "0", 12, true, {{"TRUSS", 0, 7}}},
  };
  SharedSections(v);
  v.lines.insert(v.lines.end(), {"LOAD-CASE", " 1,0,0,0,0,\"d\"", "F-NODE", "    3,{n1},{n2},{n3},{n4},{n5},{n6}",
                                 "F-CMQ", "    3,{c1},{c2},{c3},{c4},{c5},{c6},{c7},{c8},{c9},{c10},{c11},{c12}",
                                 "F-MEMBER"});
  for (int k = 1; k <= 6; ++k)
    v.slots.push_back({"n" + std::to_string(k), "1", 12, true, {{"F-NODE", 0, 1 + k}}});
  for (int k = 1; k <= 12; ++k)
    v.slots.push_back({"c" + std::to_string(k), "1", 12, true, {{"F-CMQ", 0, 1 + k}}});
  OldMemberLoads(v, unitSystem == 5, 0);
  v.lines.insert(v.lines.end(), {"COMBI-LOAD", " 1,\"c\", 1,{cf}, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,", "STOP"});
  // After the upgrade the combination follows the one case of the one load case.
  v.slots.push_back({"cf", "1.0", 12, true, {{"CALCULATION-CASE", 1, 5}}});
  return v;
}

Version Format7() {
  Version v{"7.00", " 7.00", std::string(OldFormatDt7Message), {}, {}};
  v.lines = {Header(" 7.00"), "TITLE", "\"walk\"", "CONTROL", "1,0,0,1,9.80665,0", "NODE",
             "    1,0,0,0,,    1,{lw},{sw},{aw},{ar}", "    2,6000,0,0,,    0,0.0,0.0,,0.0",
             "    3,0,0,3000,,    0,0.0,0.0,,0.0", "    4,6000,0,3000,,    0,0.0,0.0,,0.0", "BOUNDARY",
             "    1,1,1,1,1,1,1,,,,,,", "MATERIAL", " 1,205000,79000,0.000012,0.3,77,\"m\"", "SECTION",
             "C1, 1,1,0,100,2000,3000,4000,,{wa},,,,,1.2,1.2,,,0,\"c\"",
             "G1, 1,2,1,{d1},{d2},,,,1.0,120,3000,2000,1000,1.2,1.2,,,0,\"g\"", "MEMBER",
             "    1,    1,    3,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0", "    2,    2,    4,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0",
             "    3,    3,    4,0,0,0,0,0,0,G1,    0,0,0,0,0,0,0", "TRUSS", "    4,    1,    4,C1,0,0,0"};
  v.slots = {
      {"lw", "1", 0, true, {{"NODE", 0, 7, Turn::Same, 0}}},
      {"sw", "1", 0, true, {{"NODE", 0, 8, Turn::Same, 0}}},
      {"aw", "1", 12, true, {{"NODE", 0, 9}}},
      {"ar", "1", 0, true, {{"NODE", 0, 10, Turn::Same, 0}}},
      {"wa", "1.0", 12, true, {{"SECTION", 0, 10}}},
      {"d1", "30", 12, false, {{"SECTION", 1, 19, Turn::Same, 7}}},
      {"d2", "60", 12, false, {{"SECTION", 1, 20, Turn::Same, 7}}},
  };
  SharedSections(v);
  v.lines.insert(v.lines.end(),
                 {"DESIGN-LOAD", "DL,{ul},{us},\"u\"", "AI-LOAD", "1,{bh},1.0,2,0.2,0.0,  1", "  1,3.5,{gw},{gs},{fa}, 0.12345",
                  "LOAD-CASE", " 1,0,0,0,0,\"d\"", "F-MEMBER", "    3,0, 2,3,{mf},,{mu},{mp1},{mp2},,,,,,",
                  "F-NODE2", "    3,{e1},0,0,,,", "F-MEMBER2", "    3,0, 2,3,1.0,,{eu},{ep1},,,,,,,", "COMBI-LOAD",
                  " 1,\"c\", 1,{cf}, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,", "STOP"});
  v.slots.insert(v.slots.end(), {
                                    {"ul", "3.0", 12, true, {{"DESIGN-LOAD", 0, 2}}},
                                    {"us", "2.5", 12, true, {{"DESIGN-LOAD", 0, 3}}},
                                    {"bh", "12.5", 12, false, {{"AI-LOAD", 0, 2}}},
                                    // The group's weights and area are the seismic run's
                                    // sums, which a changed model clears.
                                    {"gw", "1000", 0, true, {}},
                                    {"gs", "1000", 0, true, {}},
                                    {"fa", "100", 0, true, {}},
                                    {"mf", "1.0", 12, true, {{"F-MEMBER", 0, 5}}},
                                    {"mu", "1.0", 0, true, {{"F-MEMBER", 0, 7, Turn::Same, 0}}},
                                    {"mp1", "2.5", 12, false, {{"F-MEMBER", 0, 8}}},
                                    {"mp2", "1", 12, false, {{"F-MEMBER", 0, 9}}},
                                    {"e1", "1", 12, true, {{"F-NODE2", 0, 2}}},
                                    {"eu", "1.0", 0, true, {{"F-MEMBER2", 0, 7, Turn::Same, 0}}},
                                    {"ep1", "2.5", 12, false, {{"F-MEMBER2", 0, 8}}},
                                    {"cf", "1.0", 12, true, {{"CALCULATION-CASE", 1, 5}}},
                                });
  return v;
}

// Opens `path` as File→Open does, OK to every question: what it showed.
std::vector<std::string> OpenedShowing(const OpenSetting& setting, const std::string& path) {
  std::vector<std::string> shown;
  const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    shown.push_back(prompt);
    return static_cast<int>(platform::vbOK);
  });
  setting.Open(path);
  platform::SetMsgBoxHook(kept);
  return shown;
}

std::string FileText(const Version& v, const std::string& slot, const std::string& value, int& lineOf) {
  std::string text;
  lineOf = 0;
  for (std::size_t i = 0; i < v.lines.size(); ++i) {
    std::string l = v.lines[i];
    for (const Slot& s : v.slots) {
      const std::string token = "{" + s.name + "}";
      const auto at = l.find(token);
      if (at == std::string::npos) continue;
      if (s.name == slot) lineOf = static_cast<int>(i) + 1;
      l.replace(at, token.size(), s.name == slot ? value : s.base);
    }
    text += l + "\r\n";
  }
  return text;
}

TEST(OldFormatWalk, EveryNumberFieldOfEveryOldFormatKeepsItsNumberOrRefusesItsLine) {
  struct Long {
    const char* text;
    bool negative;
  };
  const Long longs[] = {{"-1.23456E-05", true}, {"1.23456789012", false}, {"2.50E+01", false},
                        {"-9.87654321098E+02", true}, {"1.23456789012E-05", false}, {"0.001234567", false},
                        {"-1.234567E-5", true}};
  std::vector<Version> versions = {Format5(" 5.00", 1), Format5(" 6.00", 5), Format5(" 5.00", 5), Format7()};
  OpenSetting setting("oldformat_walk");
  int walked = 0, refused = 0;
  for (const Version& v : versions) {
    for (const Slot& slot : v.slots) {
      if (slot.dests.empty()) continue;
      for (const Long& l : longs) {
        if (l.negative && !slot.negative) continue;
        SCOPED_TRACE(std::string(v.version) + " " + slot.name + " = " + l.text);
        int line = 0;
        const std::string text = FileText(v, slot.name, l.text, line);
        ASSERT_GT(line, 0);
        const std::string path = setting.Put("walk.dat", text::Utf8ToCp932(text));
        const std::vector<std::string> shown = OpenedShowing(setting, path);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), v.question);
        const double value = vb::Val(l.text);
        bool holds = Holds(value, slot.width);
        for (const Dest& d : slot.dests) holds = holds && Holds(Turned(d.turn, value), d.width);
        ++walked;
        if (shown.size() > 1) {
          // Refused at the number's line: for want of room only where no
          // field it passes through could hold it; a member load's or stress
          // point's position may be refused by its own rule (off or along
          // its member the wrong way).
          EXPECT_NE(shown.back().find("の" + std::to_string(line) + "行目"), std::string::npos) << shown.back();
          EXPECT_EQ(DataFilePath, "");
          const bool forRoom = shown.back().find("入りません") != std::string::npos;
          const bool positionRule = slot.dests[0].key == "F-MEMBER" || slot.dests[0].key == "F-MEMBER2" ||
                                    slot.dests[0].key == "STRESS-POINT";
          EXPECT_TRUE(forRoom ? !holds : positionRule) << shown.back();
          ++refused;
          continue;
        }
        EXPECT_TRUE(holds) << "read although no field holds it";
        std::string saved;
        ASSERT_TRUE(DataFileTextBuild(0, 0, saved));
        const auto fields = SavedFields(saved);
        for (const Dest& d : slot.dests) {
          SCOPED_TRACE(d.key + " line " + std::to_string(d.line) + " field " + std::to_string(d.place));
          const auto section = fields.find(d.key);
          ASSERT_NE(section, fields.end());
          ASSERT_LT(static_cast<std::size_t>(d.line), section->second.size());
          const std::vector<std::string>& f = section->second[static_cast<std::size_t>(d.line)];
          ASSERT_LT(static_cast<std::size_t>(d.place - 1), f.size());
          const double expected = Turned(d.turn, value);
          const double got = vb::Val(f[static_cast<std::size_t>(d.place - 1)]);
          EXPECT_NEAR(got, expected, 2e-9 * std::max(1.0, std::fabs(expected)))
              << "written «" << f[static_cast<std::size_t>(d.place - 1)] << "»";
        }
      }
    }
  }
  EXPECT_GT(walked, refused);
}

// The member load of the issue: 0.001234567 t/m in the t·cm system is
// 1.234567E-05 t/cm, and −1.234567E-5 in unit system 1 is a load of
// 1.234567E-05 against the direction: both lost their exponent, cut to
// 12 characters ("1.234567E-0", read as 1.234567).
TEST(OldFormatWalk, AMemberLoadConvertedToAnExponentKeepsIt) {
  struct Case {
    int unitSystem;
    const char* p1;
    double unitValue;
  };
  const Case cases[] = {{5, "0.001234567", 1}, {1, "-1.234567E-5", -1}};
  OpenSetting setting("oldformat_exponent");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1);
    const std::string text = FileOf({Header(" 5.00"), "TITLE", "\"l\"", "CONTROL", "0,0,0," + std::to_string(c.unitSystem) + ",,0",
                                     "NODE", "    1,0,0,0,", "    2,600,0,0,", "MATERIAL", " 1,2100,810,0.00001,0.3,7.85,\"m\"",
                                     "SECTION", "C1, 1,1,1,30,60,0,0,,,,,,1.2,1.2,,,0,\"c\"", "MEMBER",
                                     "    1,    1,    2,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0", "LOAD-CASE", " 1,0,0,0,0,\"d\"",
                                     "F-MEMBER", "    1,0,0,3,1.0," + std::string(c.p1) + ",,,,,", "STOP"});
    const std::string path = setting.Put("load.dat", text);
    const std::vector<std::string> shown = OpenedShowing(setting, path);
    ASSERT_EQ(shown.size(), 1u) << shown.back();
    ASSERT_EQ(ModelHeader.MemberLoadTotal, 1);
    EXPECT_EQ(vb::Trim(MemberLoadTable[1].MemberLoadPText[1]), "1.234567E-05");
    EXPECT_EQ(vb::Val(MemberLoadTable[1].MemberLoadPText[1]), 1.234567E-05);
    EXPECT_EQ(MemberLoadTable[1].UnitLoadValue, c.unitValue);
  }
}

// A section of the old formats that gives its stiffness values keeps its
// dimensions for drawing, in 7 characters: "2.50E+01" is 25 there, never
// "2.50E+0" (2.5), and a wall of method 1 on the section is 25 thick.
TEST(OldFormatWalk, ADrawingDimensionWrittenWithAnExponentKeepsItsValue) {
  struct Case {
    const char* version;
    std::string row;
  };
  const Case cases[] = {
      {" 5.00", "W1, 1,6,1,2.50E+01,300,,,,120,3000,2000,1000,1.2,1.2,,,0,\"w\""},
      {" 7.00", "W1, 1,6,1,2.50E+01,300,,,,1.0,120,3000,2000,1000,1.2,1.2,,,0,\"w\""},
  };
  OpenSetting setting("oldformat_dimension");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const bool v7 = std::string(c.version) == " 7.00";
    const std::string node = v7 ? ",,    0,0.0,0.0,,0.0" : ",";
    const std::string text = FileOf({Header(c.version), "TITLE", "\"w\"", "CONTROL", "0,0,0,1,,0", "NODE",
                                     "    1,0,0,0" + node, "    2,600,0,0" + node, "    3,0,0,300" + node,
                                     "    4,600,0,300" + node, "MATERIAL", " 1,210,81,0.00001,0.2,2.4,\"c\"", "SECTION",
                                     c.row, "WALL", "    1,    1,    2,    3,    4, 1,1,W1,,,", "STOP"});
    const std::string path = setting.Put("wall.dat", text);
    const std::vector<std::string> shown = OpenedShowing(setting, path);
    ASSERT_EQ(shown.size(), 1u) << shown.back();
    ASSERT_EQ(ModelHeader.SectionCount, 1);
    EXPECT_EQ(vb::Trim(SectionTable[1].DrawP1Text), "25");
    EXPECT_EQ(vb::Trim(SectionTable[1].DrawP2Text), "300");
    const WallThicknessVerdict t = WallThicknessOf(WallTable[1], SectionLookup());
    EXPECT_EQ(t.refusal, "");
    EXPECT_DOUBLE_EQ(t.thickness, 25 * SectionLengthFactor());
  }
}

}  // namespace
}  // namespace zelk::model::reader_test
