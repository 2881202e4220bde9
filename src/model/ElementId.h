#pragma once
// One Long names any element: a frame member is its row in FrameMemberTable
// (1..17999), a truss 18000 + its row, a wall element 36000 + its row, a floor
// load 54000 + its row. Each member kind therefore holds at most 17999 elements
// in use, although the top member tier allocates rows up to 18000.
#include <cstdint>

namespace zelk::model {

inline constexpr int32_t TrussIdBase = 18000;
inline constexpr int32_t WallIdBase = 36000;
inline constexpr int32_t PlaneLoadIdBase = 54000;

enum class ElementKind { FrameMember, Truss, Wall, PlaneLoad };

// 17999 or less a frame member, 18000..35999 a truss, 36000..53999 a wall,
// 54000 or more a floor load.
constexpr ElementKind ElementIdKind(int32_t id) {
  if (id >= PlaneLoadIdBase) return ElementKind::PlaneLoad;
  if (id >= WallIdBase) return ElementKind::Wall;
  if (id >= TrussIdBase) return ElementKind::Truss;
  return ElementKind::FrameMember;
}

// The row in the element's own table.
constexpr int32_t ElementIdRow(int32_t id) {
  switch (ElementIdKind(id)) {
    case ElementKind::PlaneLoad: return id - PlaneLoadIdBase;
    case ElementKind::Wall: return id - WallIdBase;
    case ElementKind::Truss: return id - TrussIdBase;
    case ElementKind::FrameMember: break;
  }
  return id;
}

constexpr int32_t FrameMemberId(int32_t row) { return row; }
constexpr int32_t TrussId(int32_t row) { return TrussIdBase + row; }
constexpr int32_t WallId(int32_t row) { return WallIdBase + row; }
constexpr int32_t PlaneLoadId(int32_t row) { return PlaneLoadIdBase + row; }

}  // namespace zelk::model
