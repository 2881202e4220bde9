#pragma once
// The input data file of a model at the largest tiers (5000 nodes, 17999
// frame members and as many trusses, 2000 walls, 50 load definitions of
// 400 rows each), in the writer's forms: CP932 bytes, made once. It is a
// building of real size in its unit system (1: metres, sections in cm): bays
// of 6 m, storeys of 3.5 m, columns 60 × 60 and beams 40 × 80 (some bays
// doubled to reach the count), braces 20 × 20 across the faces along x,
// walls 15 thick, so that its analysis is one an engineer could read and its
// equilibrium check holds.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/Cp932.h"

namespace zelk::bench {

inline constexpr int kNodes = 5000;
inline constexpr int kMembers = 17999;
inline constexpr int kTrusses = 17999;
inline constexpr int kWalls = 2000;
inline constexpr int kDefinitions = 50;
inline constexpr int kLoadsEach = 20000;

inline std::string Number(int value, int width) {
  std::string s = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), ' ') + s;
}

// Level k's height in metres, 3.5 m a storey, as the writer writes it.
inline std::string Storey(int k) {
  const int tenths = 35 * k;
  return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
}

// The file of a model at the top tiers (CP932 bytes), in the writer's forms.
inline const std::string& LargeFile() {
  static const std::string bytes = [] {
    std::string t = "START                               Revision 8.00           Windows 7.50\r\n";
    t += "TITLE\r\n\"最大規模の模型\"\r\nCONTROL\r\n0,0,0, 1,9.80665, 5\r\nNODE\r\n";
    for (int i = 1; i <= kNodes; ++i)
      t += Number(i, 5) + "," + std::to_string((i % 50) * 6) + "," + std::to_string(((i / 50) % 10) * 6) + "," +
           Storey(i / 500) + ",," + Number(1 + i / 500, 5) + ",0.0, " +
           std::to_string(123 + i) + ".5,, 36.0,\r\n";
    t += "BOUNDARY\r\n";
    for (int i = 1; i <= 500; ++i) t += Number(i, 5) + ",1,1,1,1,1,1,,,,,,\r\n";
    t += "MATERIAL\r\n 1,205000,,,,,\"鋼材\"\r\nSECTION\r\n";
    t += "C1, 1,1,1,60,60,,,,,,,,,,,0,0,,,,,\"\"\r\nG1, 1,2,1,40,80,,,,,,,,,,,0,0,,,,,\"\"\r\n";
    t += "T1, 1,5,1,20,20,,,,,,,,,,,0,0,,,,,\"\"\r\nMEMBER\r\n";
    // Node g stands at grid place g: x = g mod 50 bays, y = (g / 50) mod 10,
    // level g / 500. Members are its columns (g to g + 500) and beams along
    // x and y, taken in turn until there are kMembers; trusses the two
    // diagonals of each bay's face along x; walls fill such faces.
    struct Pair {
      int i, j;
      bool column;
    };
    std::vector<Pair> frames, braces, faces;
    for (int g = 1; g + 500 <= kNodes; ++g) frames.push_back({g, g + 500, true});
    for (int g = 1; g < kNodes; ++g)
      if (g % 50 != 49) frames.push_back({g, g + 1, false});
    for (int g = 1; g + 50 <= kNodes; ++g)
      if ((g / 50) % 10 != 9) frames.push_back({g, g + 50, false});
    for (int g = 1; g + 501 <= kNodes; ++g)
      if (g % 50 != 49) {
        braces.push_back({g, g + 501, false});
        braces.push_back({g + 1, g + 500, false});
        faces.push_back({g, g + 1, false});
      }
    for (int i = 1; i <= kMembers; ++i) {
      const Pair& f = frames[static_cast<std::size_t>(i - 1) % frames.size()];
      t += Number(i, 5) + "," + Number(f.i, 5) + "," + Number(f.j, 5) + ",0,0,0,0,0,0," + (f.column ? "C1" : "G1") +
           ",    0,0,0,,,0,0,,,,,,,,,," + (i % 3 ? "," : "300,300") + ",,\r\n";
    }
    t += "TRUSS\r\n";
    for (int i = 1; i <= kTrusses; ++i) {
      const Pair& b = braces[static_cast<std::size_t>(i - 1) % braces.size()];
      t += Number(i, 5) + "," + Number(b.i, 5) + "," + Number(b.j, 5) + ",T1,0,,,,,\r\n";
    }
    t += "WALL\r\n";
    for (int i = 1; i <= kWalls; ++i) {
      const Pair& w = faces[static_cast<std::size_t>(i - 1) % faces.size()];
      t += Number(i, 5) + "," + Number(w.i, 5) + "," + Number(w.j, 5) + "," + Number(w.i + 500, 5) + "," +
           Number(w.j + 500, 5) + ", 1,0,15,,,\r\n";
    }
    t += "AI-LOAD\r\n0,0,1.0,2,0.2,0.0,  0\r\n";
    for (int d = 1; d <= kDefinitions; ++d) {
      t += "LOAD-DEFINITION\r\n" + Number(d, 2) + ",0,0,0,\"荷重定義" + std::to_string(d) + "\",0\r\n";
      const int per = kLoadsEach / kDefinitions;
      t += "F-NODE\r\n";
      for (int j = 0; j < per; ++j) t += Number(1 + (d * per + j) % kNodes, 5) + ",,,-12.5,,,\r\n";
      t += "F-CMQ\r\n";
      for (int j = 0; j < per; ++j)
        t += Number(1 + (d * per + j) % kMembers, 5) + ",0,0,15.25,0,0,15.25,0,0,15.25,0,0,15.25\r\n";
      t += "F-MEMBER\r\n";
      for (int j = 0; j < per; ++j)
        t += Number(1 + (d * per + j) % kMembers, 5) + ",0, 2,3,1.0,, 3.5,1,3,,,,,,\r\n";
    }
    t += "CALCULATION-CASE\r\n 1,\"長期\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\nSTOP\r\n";
    return text::Utf8ToCp932(t);
  }();
  return bytes;
}

}  // namespace zelk::bench
