#include "model/RecordFieldRead.h"

#include <algorithm>

namespace zelk::model {

void FieldTextTrimmedReadInto(std::string& out, int width) {
  std::string_view t = vb::InputTextView(ReaderChannel);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  unsigned high = 0;
  for (char c : t) high |= static_cast<unsigned char>(c);
  // Plain ASCII has one byte per character, so the width is a byte count:
  // the text is put straight into the field, cut or padded with blanks.
  if (width > 0 && high < 0x80) {
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = std::min(t.size(), w);
    out.resize(w);
    char* p = out.data();
    for (std::size_t k = 0; k < n; ++k) p[k] = t[k];
    for (std::size_t k = n; k < w; ++k) p[k] = ' ';
    return;
  }
  out = vb::FixedWidth(t, width);
}

std::string FieldTextTrimmedRead(int width) {
  std::string t;
  FieldTextTrimmedReadInto(t, width);
  return t;
}

}  // namespace zelk::model
