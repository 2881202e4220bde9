#pragma once
// The pieces every load picture is made of: a force arrow or a moment arc at
// a point, turned with the view, with its value; and the closed shapes of a
// distributed member load standing on a member (four, three or five
// corners). They draw with the pen, brush and font the caller has set, on
// the screen or on paper, where callers pass a negative size so that the
// figures stand as on the screen on the page's downward y axis.
#include <cstdint>
#include <string>

namespace zelk::view {

struct Device;

// Symbol kinds: member-load forces 1..3 (local x, y, z), 4..9 (global X, Y,
// Z twice over); nodal forces 21..23 (X, Y, Z); moments are the force kinds
// plus 100 (101..109 member loads, 121..123 nodal loads).
//
// A force arrow has its tip on the anchor and a shaft three sizes long; a
// nodal force points along its axis when positive, a member-load force
// against it. A moment arc covers three quarters of a circle of `radius`
// (radiusCos and radiusSin are the radius times 0.866 and 0.5); a nodal
// moment turns positively about its axis when positive, a member-load moment
// when negative. The member and node rows give the local axes of kinds 1..3
// and 101..103 (0 otherwise). The label is written when `showLabel` is 1 and
// the number it starts with is not 0: beyond and above a force's tail, beside
// a moment's start.
// While one lives, the local axes of a member that its load symbols turn
// with are worked out once and then taken from memory (a member carries a
// few loads, each of a few symbols); the memory ends with it, so a drawing
// pass that keeps one sees the model as it stands.
class MemberAxesKept {
 public:
  MemberAxesKept();
  ~MemberAxesKept();
  MemberAxesKept(const MemberAxesKept&) = delete;
  MemberAxesKept& operator=(const MemberAxesKept&) = delete;

 private:
  bool outer_ = false;
};

void ArrowDraw(const Device& dev, int32_t kind, double size, double radius, double radiusCos,
               double radiusSin, double value, const std::string& label, double anchorX,
               double anchorY, int32_t memberRow, int32_t rowI, int32_t rowJ, int32_t showLabel);

// Distributed-load shapes on the member from (xI, yI) to (xJ, yJ) (target
// units) of `length` model units, in the load direction code 1..9 (1..3
// member-local x, y, z; 4, 7 X; 5, 8 Y; 6, 9 Z). Heights are load ordinates,
// scaled by the distributed-load mark scale to model units on the view.
// Distances run from end I unless named otherwise. Each labels its value
// when its magnitude exceeds 1e-7; nothing is drawn on a member shorter than
// 1e-7.
void MemberLoadQuadDraw(const Device& dev, int32_t direction, int32_t memberRow, int32_t rowI,
                        int32_t rowJ, double length, double xI, double yI, double xJ, double yJ,
                        double labelValue, double startHeight, double endHeight,
                        double startDistance, double endDistanceFromJ);
void MemberLoadTriangleDraw(const Device& dev, int32_t direction, int32_t memberRow, int32_t rowI,
                            int32_t rowJ, double length, double xI, double yI, double xJ,
                            double yJ, double labelValue, double height, double startDistance,
                            double apexDistance, double endDistance);
// Base corner A, left side B and right side C: A; B + left height;
// B + top height; C + top height; C + right height.
void MemberLoadPentagonDraw(const Device& dev, int32_t direction, int32_t memberRow, int32_t rowI,
                            int32_t rowJ, double length, double xI, double yI, double xJ,
                            double yJ, double labelValue, double topHeight, double baseDistance,
                            double leftDistance, double rightDistance, double leftHeight,
                            double rightHeight);

}  // namespace zelk::view
