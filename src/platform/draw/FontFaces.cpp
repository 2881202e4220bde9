#include "platform/draw/FontFaces.h"

#include <array>
#include <cctype>
#include <initializer_list>

namespace zelk::platform {

namespace {

struct Face {
  std::string_view family;  // as the font files name it
  std::string_view shown;   // as a Japanese desktop lists it
  bool fixedPitch;
  std::initializer_list<std::string_view> names;  // every name it is stored under
};

// The faces of the Japanese font package the program installs.
const std::array<Face, 4> kFaces = {{
    {"IPAGothic", "IPAゴシック", true, {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック"}},
    {"IPAMincho", "IPA明朝", true, {"ＭＳ 明朝", "MS Mincho", "IPAMincho", "IPA明朝"}},
    {"IPAPGothic", "IPA Pゴシック", false, {"ＭＳ Ｐゴシック", "ＭＳＰゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック"}},
    {"IPAPMincho", "IPA P明朝", false, {"ＭＳ Ｐ明朝", "ＭＳＰ明朝", "MS PMincho", "IPAPMincho", "IPA P明朝"}},
}};

// A name without its blanks (half- and full-width) and with Latin letters
// in lower case.
std::string Folded(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ' ' || name[i] == '\t') continue;
    if (name.substr(i, 3) == "\u3000") {
      i += 2;
      continue;
    }
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return out;
}

const Face* FaceOf(std::string_view name) {
  const std::string folded = Folded(name);
  if (folded.empty()) return &kFaces[0];
  for (const Face& f : kFaces)
    for (std::string_view n : f.names)
      if (Folded(n) == folded) return &f;
  return nullptr;
}

std::string Trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

}  // namespace

std::string FontFamilyOf(std::string_view name) {
  const Face* f = FaceOf(name);
  return f ? std::string(f->family) : Trimmed(name);
}

std::string FontFaceShown(std::string_view name) {
  const Face* f = FaceOf(name);
  return f ? std::string(f->shown) : Trimmed(name);
}

bool FontFaceFixedPitch(std::string_view name) {
  const Face* f = FaceOf(name);
  return f && f->fixedPitch;
}

}  // namespace zelk::platform
