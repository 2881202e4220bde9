#pragma once
// What the node and member attribute copies share in their dialogs: the two
// option frames (which load definitions, how loads are given) and the tick
// boxes remembered for the run in an options record.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/forms/Form.h"

namespace zelk::edit {

// Both frames placed from (left, top): "荷重複写範囲" with "当該荷重ケースのみ"
// (index 0, selected) and "全荷重ケース", then the method frame with "上書き"
// (index 0, selected) and "追加".
void LoadCopyChoicesBuild(forms::Form& form, forms::Frame& range, forms::ControlArray<forms::OptionButton>& rangeOptions,
                          forms::Frame& method, forms::ControlArray<forms::OptionButton>& methodOptions,
                          const char* methodOptionName, const char* methodCaption, float left, float top);

template <class Options, std::size_t N>
using OptionFields = std::array<int16_t Options::*, N>;

template <class Options, std::size_t N>
void BoxesFromOptions(const std::array<forms::CheckBox*, N>& boxes, const Options& options,
                      const OptionFields<Options, N>& fields) {
  for (std::size_t k = 0; k < N; ++k) boxes[k]->SetValue(options.*fields[k] != 0 ? 1 : 0);
}

template <class Options, std::size_t N>
void BoxesToOptions(const std::array<forms::CheckBox*, N>& boxes, Options& options,
                    const OptionFields<Options, N>& fields) {
  for (std::size_t k = 0; k < N; ++k) options.*fields[k] = boxes[k]->Value() == 1 ? 1 : 0;
}

// "全て選択" (1) and "全て解除" (0).
template <std::size_t N>
void BoxesSet(const std::array<forms::CheckBox*, N>& boxes, int value) {
  for (forms::CheckBox* box : boxes) box->SetValue(value);
}

}  // namespace zelk::edit
