#pragma once
// Conversions the design dialogs share between their boxes and the records.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "model/DesignValueRules.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

// The number a text begins with, made whole (a half to the even neighbour);
// beyond the 32-bit range the nearest bound.
inline int32_t WholeOf(std::string_view text) {
  const double v = std::nearbyint(vb::Val(text));
  if (!(v > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// A number entry of a design dialog, the name its refusal gives it and the
// rule of the value it stands for.
struct NumberEntry {
  forms::TextBox* box;
  const char* name;
  model::NumberRule rule;
};

// The text a number entry stores: trimmed, with full-width digits, signs and
// point read as the half-width ones they show.
inline std::string NumberEntryText(const forms::TextBox& box) { return vb::Trim(vb::Narrow(box.Text())); }

// The refusal shown, the focus on the control with its text selected.
using forms::EntryRefuse;

// The first entry its value's rule does not take (a letter typed for a digit,
// "1OO", a unit after it, "1x", a number beyond any the program holds, a
// fraction where a count goes, a negative size) is refused naming it and what
// it may hold: false, and the caller stores nothing.
bool NumberEntriesAccepted(const std::vector<NumberEntry>& entries);

// The position of `text` among `names` (0-based), or -1.
inline int NamePosition(std::string_view text, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (text == n) return i;
    ++i;
  }
  return -1;
}

// Fills a list box with `names`.
inline void ListFill(forms::ListControl& box, std::initializer_list<const char*> names) {
  box.Clear();
  for (const char* n : names) box.AddItem(n);
}

// Selects position `index` when the list has it, else nothing.
inline void ListSelect(forms::ListControl& box, int index) {
  box.SetListIndex(index >= 0 && index < box.ListCount() ? index : -1);
}

}  // namespace zelk::design
