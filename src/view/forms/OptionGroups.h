#pragma once
// Option-button groups of the display dialogs: a group laid out in a frame,
// the index of its selected button, and a button selected by index.
#include <array>
#include <cstddef>

#include "platform/forms/Form.h"

namespace zelk::view {

// Buttons 0..N-1 of `array` in `frame`, the first at (left, top), each next
// one dx to the right and dy below.
template <std::size_t N>
void OptionGroupAdd(forms::Form& form, forms::ControlArray<forms::OptionButton>& array, const char* name,
                    forms::Frame& frame, const std::array<const char*, N>& captions, float left, float top, float dx,
                    float dy, float width) {
  for (std::size_t k = 0; k < N; ++k) {
    forms::OptionButton& o = array.Add(form, name, static_cast<int>(k), &frame);
    o.SetCaption(captions[k]);
    o.Move(left + dx * static_cast<float>(k), top + dy * static_cast<float>(k), width, 270);
  }
}

// The index of the selected button (the first when none is).
inline int OptionChosen(const forms::ControlArray<forms::OptionButton>& array) {
  int chosen = 0;
  array.ForEach([&chosen](int i, const forms::OptionButton& o) {
    if (o.Value()) chosen = i;
  });
  return chosen;
}

// Selects the button of that index (raising its Click when it was not
// selected); an index the group does not hold selects nothing.
inline void OptionChoose(forms::ControlArray<forms::OptionButton>& array, int index) {
  if (array.Exists(index)) array[index].SetValue(true);
}

}  // namespace zelk::view
