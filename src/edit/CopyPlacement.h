#pragma once
// How a copy places what it copies: the copy dialog's tab and the rule it
// reads from it. Apart from the dialog, so that the image of a record
// (ImageSteps.h) can take a rule without knowing the dialog.
#include <array>
#include <cstdint>

namespace zelk::edit {

// The dialog's tabs, in their order: how the copies are placed.
enum class CopyTab : int32_t {
  Shift = 0,      // "数値位置": moved by the typed amounts
  Rotation = 1,   // "回転複写": turned about the line through two nodes
  Mirror = 2,     // "鏡面複写": reflected in the plane of three nodes
  NodeShift = 3,  // "ﾏｳｽ位置": moved as one node onto another
};

// The rule of the dialog's shown tab: where copy k (1 the first) puts a
// position, and how it turns a direction (a rotation or a reflection turns
// it; a translation leaves it as it is).
struct CopyPlacement {
  CopyTab tab = CopyTab::Shift;
  std::array<double, 3> shift{};   // the shifts: one copy's translation
  std::array<double, 3> origin{};  // a rotation or mirror: the line's start
  double thetaZ = 0, thetaY = 0, phi = 0;

  bool Turns() const { return tab == CopyTab::Rotation || tab == CopyTab::Mirror; }
  bool Mirrors() const { return tab == CopyTab::Mirror; }
  std::array<double, 3> Position(int32_t k, const std::array<double, 3>& p) const;
  std::array<double, 3> Direction(int32_t k, const std::array<double, 3>& v) const;
  // A moment's vector: turned as a direction, and reversed by a mirror (the
  // mirror image of a turning sense turns the other way).
  std::array<double, 3> Moment(int32_t k, const std::array<double, 3>& v) const;
};

}  // namespace zelk::edit
