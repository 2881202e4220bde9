#pragma once
// The member-load types, one row each: what the parameters P1..P6 of a type
// are, which of them are positions along the member, and how the fixed-end
// terms, the analysis, the drawing, the editor and the position checks treat
// it. Every place that asks something of a type walks this table; adding a
// type is a row here and the code its new shape needs (its pieces in the
// analysis, its picture, its fixed-end terms).
#include <array>
#include <cstddef>
#include <cstdint>

namespace zelk::model {

// What the member-load editor puts in a parameter cell when a row's type is
// chosen: "-" for a parameter the type does not read; 1 or 0 for an empty
// cell (or, for 1, a zero one); 0 or blank unless the row already had a unit
// load (the cell is then kept when given).
enum class MemberLoadEntry : uint8_t { Unused, OneIfEmpty, ZeroIfEmpty, ZeroIfFresh, BlankIfFresh };

// How the positions of a type are checked against its member's length.
enum class MemberLoadPlaces : uint8_t {
  None,
  Points,       // each position is a point, checked when the two values before it carry a load
  Point,        // the one position is a point
  Band,         // the first position from end I, the second from end J: a band whose ends must not cross
  RampsAtEnds,  // P1 is the length of a ramp at each end, never a ratio: at most half the member
};

// What a load over the projected length is made of: distributed parts scale
// with the projection, point parts do not.
enum class MemberLoadParts : uint8_t { Distributed, Points, Mixed };

struct MemberLoadType {
  const char* name;  // what it is, for the reader of this table
  // P1..P6 (element 0 unused) that are positions along the member: lengths
  // from an end, or ratios of the length when the row's LengthBasis is 1.
  std::array<bool, 7> position;
  MemberLoadPlaces places;
  // Shape code of the fixed-end terms (0: none).
  int32_t cmqShape;
  // The analysis applies it (and the print file lists its terms).
  bool analysed;
  // How many of P1..P6 its picture reads.
  std::size_t drawnValues;
  std::array<MemberLoadEntry, 6> entries;  // the editor's cells P1..P6
  // Its values are moments (a mirror reverses their sense).
  bool moment;
  MemberLoadParts parts;
};

namespace member_load_type_rows {
using E = MemberLoadEntry;
using Pl = MemberLoadPlaces;
inline constexpr E U = E::Unused, R1 = E::OneIfEmpty, R0 = E::ZeroIfEmpty, F0 = E::ZeroIfFresh, FB = E::BlankIfFresh;
inline constexpr bool o = false, X = true;
inline constexpr MemberLoadParts D = MemberLoadParts::Distributed, P = MemberLoadParts::Points,
                                 M = MemberLoadParts::Mixed;
}  // namespace member_load_type_rows

// Types 0..15, by their number.
inline constexpr std::array<MemberLoadType, 16> MemberLoadTypes = [] {
  using namespace member_load_type_rows;
  // clang-format off
  return std::array<MemberLoadType, 16>{{
  // name                                       position (-) P1..P6    places           cmq analysed drawn editor P1..P6             moment parts
    {"uniform over the whole member",           {o, o, o, o, o, o, o}, Pl::None,        4,  X,       1,    {R1, U, U, U, U, U},      o,     D},
    {"two point loads",                         {o, o, o, X, o, o, X}, Pl::Points,      1,  X,       6,    {R1, R1, R0, F0, F0, R0}, o,     P},
    {"triangle with its peak at P2",            {o, o, X, o, o, o, o}, Pl::Point,       12, X,       2,    {F0, F0, U, U, U, U},     o,     D},
    {"trapezoid over a band",                   {o, o, o, X, X, o, o}, Pl::Band,        10, X,       4,    {F0, F0, R0, F0, U, U},   o,     D},
    {"triangle peaked at midspan",              {o, o, o, o, o, o, o}, Pl::None,        6,  X,       0,    {U, U, U, U, U, U},       o,     D},
    {"trapezoid with ramps of P1 at both ends", {o, o, o, o, o, o, o}, Pl::RampsAtEnds, 9,  X,       1,    {R0, U, U, U, U, U},      o,     D},
    {"two triangular panels",                   {o, o, o, o, o, o, o}, Pl::None,        16, X,       1,    {R0, U, U, U, U, U},      o,     M},
    {"three triangular panels",                 {o, o, o, o, o, o, o}, Pl::None,        16, X,       1,    {R0, U, U, U, U, U},      o,     M},
    {"four triangular panels",                  {o, o, o, o, o, o, o}, Pl::None,        16, X,       1,    {R0, U, U, U, U, U},      o,     M},
    {"band with ramps to the ends",             {o, o, o, X, X, o, o}, Pl::Band,        11, X,       4,    {F0, F0, R0, F0, U, U},   o,     D},
    {"two point moments",                       {o, o, o, X, o, o, X}, Pl::Points,      0,  X,       6,    {R1, R1, R0, F0, F0, R0}, X,     P},
    {"distributed moment over a band",          {o, o, o, X, o, o, X}, Pl::Band,        0,  X,       6,    {R1, R1, R0, R1, R1, R0}, X,     D},
    {"temperature",                             {o, o, o, o, o, o, o}, Pl::None,        0,  X,       0,    {FB, FB, FB, FB, FB, FB}, o,     D},
    {"floor share: trapezoid",                  {o, o, o, o, o, o, o}, Pl::None,        17, o,       0,    {F0, F0, R0, R0, U, U},   o,     D},
    {"floor share: triangle",                   {o, o, o, o, o, o, o}, Pl::None,        18, o,       0,    {F0, F0, R0, R0, U, U},   o,     D},
    {"floor share: two triangles",              {o, o, o, o, o, o, o}, Pl::None,        19, o,       0,    {F0, F0, R0, R0, U, U},   o,     D},
  }};
  // clang-format on
}();

// The temperature type: its parameters are temperatures, not loads.
inline constexpr int MemberLoadTemperature = 12;

// The row of `type`; nullptr for a number no type has.
constexpr const MemberLoadType* MemberLoadTypeOf(int type) {
  return type >= 0 && static_cast<std::size_t>(type) < MemberLoadTypes.size()
             ? &MemberLoadTypes[static_cast<std::size_t>(type)]
             : nullptr;
}

// A row a member load can be stored as: a type this table has and a
// direction 1 to 9 (the member's axes; the global axes on the projected
// length; the global axes on the member's length). The analysis refuses any
// other, so the editors refuse it first, naming the row.
constexpr bool MemberLoadTypeAndDirectionKnown(int type, int direction) {
  return MemberLoadTypeOf(type) != nullptr && direction >= 1 && direction <= 9;
}

}  // namespace zelk::model
