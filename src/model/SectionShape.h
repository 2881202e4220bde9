#pragma once
// The shape codes of sections. One family of codes serves the section table
// (Shape and DrawShape), the section catalogue (ShapeType) and the design
// sections (the steel shapes ShapeX and ShapeY, the RC outline RcShape): the
// design takes a model section's code as it stands, so a code means the same
// shape wherever it is held. The records keep the codes as the files write
// them (a file may hold a code no shape has); compare them through ShapeOf.
#include <cstdint>

namespace zelk::model {

enum class SectionShape : int32_t {
  // No shape: the section's values are given directly (a section of shape 0
  // holds A, Ix, Iy, Iz); as a drawing shape or a second steel shape, none;
  // as a design section's steel shape, "共通" (the model section's).
  Direct = 0,
  Rectangle = 1,  // 矩形: a solid rectangle, a plate (四角形)
  Circle = 2,     // 円形: a solid round bar
  Pipe = 3,       // 鋼管: a round tube (円筒形)
  Box = 4,        // ＢＯＸ: a square or rectangular tube (箱形)
  StrongH = 5,    // Ｉ形鋼: an H bent about its strong axis X (強軸Ｈ)
  WeakH = 6,      // Ｈ形鋼: an H turned, bent about its weak axis (弱軸Ｈ)
  Channel = 7,    // 溝形鋼
  Angle = 8,      // Ｌ形鋼
  // A design steel shape without plates to check for width and thickness.
  Other = 9,
  // An RC outline whose B and D were both given negative (taken as their
  // magnitudes).
  NegativeSides = 10,
  // The second steel shape of an SRC column, about Y: a whole H on the
  // strong-axis H (Ｈ-強Ｈ), or a T cut from an H on a strong-axis H (Ｔ-強Ｈ)
  // or on a weak-axis H (Ｔ-弱Ｈ).
  SecondH = 11,
  SecondTeeOnStrongH = 12,
  SecondTeeOnWeakH = 13,
  Square = 90,  // a square of side P1 (as a panel is drawn in the walls mode)
  // A panel: the section records the rows of the (at most two) frame members
  // using it in DrawDim 2 and 3.
  Panel = 91,
  Tee = 100,
};

// The shape a stored code stands for.
constexpr SectionShape ShapeOf(int32_t code) { return static_cast<SectionShape>(code); }
// The code stored for a shape.
constexpr int32_t ShapeCode(SectionShape shape) { return static_cast<int32_t>(shape); }

// The shapes given by their dimensions H, B, t1, t2 (P1..P4): a rectangle to
// an angle.
constexpr bool IsDimensionedShape(SectionShape s) {
  return ShapeCode(s) >= ShapeCode(SectionShape::Rectangle) && ShapeCode(s) <= ShapeCode(SectionShape::Angle);
}
// The hollow shapes and those of plates, whose walls may close them: a pipe
// to an angle.
constexpr bool IsWalledShape(SectionShape s) {
  return ShapeCode(s) >= ShapeCode(SectionShape::Pipe) && ShapeCode(s) <= ShapeCode(SectionShape::Angle);
}
// The shapes drawn by an outline (and rendered as a prism): the dimensioned
// shapes, the square and the T.
constexpr bool IsOutlinedShape(SectionShape s) {
  return IsDimensionedShape(s) || s == SectionShape::Square || s == SectionShape::Tee;
}
// The round shapes: a bar and a pipe.
constexpr bool IsRoundShape(SectionShape s) { return s == SectionShape::Circle || s == SectionShape::Pipe; }
// The steel tubes an SRC column may hold: a pipe and a box.
constexpr bool IsTubeShape(SectionShape s) { return s == SectionShape::Pipe || s == SectionShape::Box; }
// The second steel shapes of a column about Y.
constexpr bool IsSecondShape(SectionShape s) {
  return s == SectionShape::SecondH || s == SectionShape::SecondTeeOnStrongH || s == SectionShape::SecondTeeOnWeakH;
}

}  // namespace zelk::model
