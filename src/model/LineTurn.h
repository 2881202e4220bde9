#pragma once
// A point turned about a line: brought into the line's frame (a turn of
// thetaZ about Z lays the line's plan direction on X, a turn of thetaY about Y
// then lays the line on X), turned about X, and taken back by the opposite
// turns in the opposite order. The node move's rotation about two nodes and
// the copy's rotation and mirror all turn points this way.
#include <cmath>

namespace zelk::model {

struct LinePoint {
  double x = 0, y = 0, z = 0;
};

// q, given from a point of the line, in the line's frame.
inline LinePoint IntoLineFrame(const LinePoint& q, double thetaZ, double thetaY) {
  const double x1 = std::cos(thetaZ) * q.x - std::sin(thetaZ) * q.y;
  const double y1 = std::sin(thetaZ) * q.x + std::cos(thetaZ) * q.y;
  const double x2 = std::cos(thetaY) * x1 + std::sin(thetaY) * q.z;
  const double z2 = -std::sin(thetaY) * x1 + std::cos(thetaY) * q.z;
  return {x2, y1, z2};
}

// p turned by `angle` about the X axis of the frame.
inline LinePoint TurnAboutFrameX(const LinePoint& p, double angle) {
  return {p.x, std::cos(angle) * p.y - std::sin(angle) * p.z, std::sin(angle) * p.y + std::cos(angle) * p.z};
}

// p, given in the line's frame, back from a point of the line.
inline LinePoint OutOfLineFrame(const LinePoint& p, double thetaZ, double thetaY) {
  const double x4 = std::cos(-thetaY) * p.x + std::sin(-thetaY) * p.z;
  const double z4 = -std::sin(-thetaY) * p.x + std::cos(-thetaY) * p.z;
  const double x5 = std::cos(-thetaZ) * x4 - std::sin(-thetaZ) * p.y;
  const double y5 = std::sin(-thetaZ) * x4 + std::cos(-thetaZ) * p.y;
  return {x5, y5, z4};
}

// q, given from a point of the line, turned by `angle` about the line.
inline LinePoint TurnedAboutLine(const LinePoint& q, double thetaZ, double thetaY, double angle) {
  return OutOfLineFrame(TurnAboutFrameX(IntoLineFrame(q, thetaZ, thetaY), angle), thetaZ, thetaY);
}

}  // namespace zelk::model
