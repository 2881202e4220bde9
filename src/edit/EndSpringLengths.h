#pragma once
// A member-end spring given as a multiple of the member's own stiffness
// (method 1: Kθ × EI/L′, L′ the member's length less its rigid zones about
// that axis, GJ/L about x) is as stiff as the member it stands on is short.
// A division or a join makes members of other lengths from the same ends:
// the spring the user gave stays the spring it was when each new end names a
// spring type whose constant gives the same stiffness on the new length,
// one already in the table or one added to it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/PropertyTables.h"

namespace zelk::edit {

// The lengths a method-1 spring divides by, about the member's x, y and z.
using SpringLengths = std::array<double, 3>;
// Of frame member row `r` as it stands (its rigid zone's lengths taken off).
SpringLengths SpringLengthsOf(int32_t r);
// Of a member of length `length` without a rigid zone.
SpringLengths SpringLengthsOf(double length);

// The spring types a division or a join needs, planned before it changes
// anything and added when it goes ahead.
class EndSpringsForLength {
 public:
  // The codes (about x, y, z) for an end of a member of lengths `now` that
  // give the springs `codes` gave on a member of lengths `was`; `where`
  // names the end for the question (「部材 5 の I 端」).
  std::array<int16_t, 3> Codes(const std::array<int16_t, 3>& codes, const SpringLengths& was,
                               const SpringLengths& now, const std::string& where);
  // The ends whose spring no free type number could keep; asked about
  // before the edit, and given their codes as they were when the user goes
  // ahead.
  const std::vector<std::string>& Unkept() const { return unkept_; }
  // The question naming them: Yes goes ahead with the springs as they are.
  std::string UnkeptQuestion(const std::string& edit) const;
  // The new spring types join the table.
  void Commit() const;

 private:
  std::vector<model::EndSpringRecord> added_;
  std::vector<std::string> unkept_;
};

}  // namespace zelk::edit
