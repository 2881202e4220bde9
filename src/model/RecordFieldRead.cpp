#include "model/RecordFieldRead.h"

#include <algorithm>

namespace zelk::model {

std::string FieldTextTrimmedRead(int width) {
  std::string t = FieldTextRead();
  if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) t = vb::Trim(t);
  // Plain ASCII has one byte per character, so the width is a byte count.
  if (width > 0 &&
      std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    t.resize(static_cast<std::size_t>(width), ' ');
    return t;
  }
  return vb::FixedWidth(t, width);
}

}  // namespace zelk::model
