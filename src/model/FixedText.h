#pragma once
// Fixed-width text fields of the model records. A field of n characters always
// holds exactly n characters: what was stored, filled with blanks on the right.
// A cleared field is n blanks; writers trim it when they put it in a file.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelk::model {

// n blanks: the contents of a cleared field of width n.
inline std::string Blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A short ASCII value (a default such as "0" or "9.80665") as a field of width n.
// Longer values are cut to n characters. For user text use vb::FixedWidth, which
// counts characters of any script.
inline std::string AsciiField(std::string_view value, int n) {
  std::string s(value.substr(0, static_cast<std::size_t>(n)));
  s.resize(static_cast<std::size_t>(n), ' ');
  return s;
}

}  // namespace zelk::model
