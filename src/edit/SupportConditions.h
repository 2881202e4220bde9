#pragma once
// The support conditions of many nodes set at once, run from a request: the
// code of each of the six degrees of freedom, its value as typed, and the
// nodes. The dialog "支点条件" reads its lists and boxes into a request once
// (SupportConditionsRequestRead in edit/FrmSupCon.h), refusing there, with
// the focus on the box, what the data file could not hold; a command or a
// test builds a request and calls SupportConditionsSet alone.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::edit {

// One setting's whole input; X, Y, Z, θX, θY, θZ in that order.
struct SupportConditionsRequest {
  // 0 free, 1 fixed or forced, 2 spring; Z also 3 uplift, 4 uplift on a
  // compression spring.
  std::array<int16_t, 6> codes{};
  // As typed: narrowed and cut to its field when stored, and stored only
  // where the code is not free.
  std::array<std::string, 6> values;
  std::vector<int32_t> nodes;  // node numbers; those of no node are passed over
};

// Writes the codes, and the value of every direction that is not free, into
// every node of the request; recounts the supported and spring nodes. True
// when written (OperationCancelled 0). Refused, with the message and nothing
// stored (OperationCancelled 1): a code the direction does not offer, a
// value with a comma or that is no number, a value its code refuses (a
// spring constant below 0).
bool SupportConditionsSet(const SupportConditionsRequest& request);

}  // namespace zelk::edit
