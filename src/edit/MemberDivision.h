#pragma once
// The division of one frame member into consecutive parts, run from a
// request: which member and each part's share of it, from I to J. The
// division dialog reads its member box, its count and its ratio column into
// a request once (DivideRequestRead in edit/FrmMemberDivide.h); a command or
// a test builds one and calls MemberDivide alone. The new nodes and parts go
// through the one node add and the one member add the dialogs share
// (edit/NodeAdd.h, edit/MemberAdd.h), so they are checked, numbered and
// stored as typed items are.
#include <cstdint>
#include <vector>

namespace zelk::edit {

inline constexpr int DivideCountMin = 2;
inline constexpr int DivideCountMax = 1000;

// One division's whole input.
struct DivideRequest {
  // The member's number (by its absolute value); one that names no frame
  // member divides nothing.
  int64_t member = 0;
  // Each part's share of the member length, part 1 at I; the count of parts
  // is their count.
  std::vector<double> ratios;
};

// What makes the shares no division of a member, part by part from I.
struct DivideRatiosFault {
  enum class Kind {
    None,
    Part,     // the share of `part` (1 for the first) is not strictly between 0 and 1
    SumHigh,  // the shares add up to more than 1.01
    SumLow,   // to less than 0.99
    PastJ,    // the last new node would not lie short of J
  };
  Kind kind = Kind::None;
  int part = 0;
};
DivideRatiosFault DivideRatiosFaultOf(const std::vector<double>& ratios);

// Divides the request's member into its parts. Refused (false, the model as
// it was) when the member names no frame member, the count lies outside
// DivideCountMin..DivideCountMax, the shares have a fault (not told: the
// dialog has said why before), the tables or the numbers cannot hold the new
// nodes, members or distributed springs, a new node's place cannot be kept,
// or the user keeps a place apart from a node standing there, keeps an end
// spring or refuses a part's section symbol. The caller marks the model
// changed after a division.
bool MemberDivide(const DivideRequest& request);

}  // namespace zelk::edit
