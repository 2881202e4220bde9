// The line control: placed by its two ends, it keeps them through the box
// every control has, whichever way it runs.
#include <gtest/gtest.h>

#include "platform/forms/Form.h"

namespace zelk::forms {
namespace {

class LineForm : public Form {
 public:
  LineForm() : Form("LineForm") {}
  Line line{*this, "line"};
};

TEST(LineControlTest, EndsGiveTheBoxAndComeBackFromIt) {
  const struct {
    float x1, y1, x2, y2;
    float left, top, width, height;
    float ex1, ey1, ex2, ey2;  // the ends as read back, left to right
  } cases[] = {
      {0, 2400, 9000, 2400, 0, 2400, 9000, 0, 0, 2400, 9000, 2400},        // a separator across a dialog
      {120, 300, 120, 900, 120, 300, 0, 600, 120, 300, 120, 900},          // vertical
      {100, 200, 500, 800, 100, 200, 400, 600, 100, 200, 500, 800},        // falling
      {100, 800, 500, 200, 100, 200, 400, 600, 100, 800, 500, 200},        // rising
      {500, 200, 100, 800, 100, 200, 400, 600, 100, 800, 500, 200},        // given right to left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    LineForm f;
    f.line.Ends(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(f.line.Left(), c.left);
    EXPECT_EQ(f.line.Top(), c.top);
    EXPECT_EQ(f.line.Width(), c.width);
    EXPECT_EQ(f.line.Height(), c.height);
    EXPECT_EQ(f.line.X1(), c.ex1);
    EXPECT_EQ(f.line.Y1(), c.ey1);
    EXPECT_EQ(f.line.X2(), c.ex2);
    EXPECT_EQ(f.line.Y2(), c.ey2);
    EXPECT_FALSE(f.line.CanFocus());
  }
}

TEST(LineControlTest, MovingTheBoxStretchesTheLineTheSameWayRound) {
  LineForm f;
  f.line.Ends(100, 800, 500, 200);  // rising
  f.line.Move(1000, 1000, 2000, 100);
  EXPECT_EQ(f.line.X1(), 1000);
  EXPECT_EQ(f.line.Y1(), 1100);
  EXPECT_EQ(f.line.X2(), 3000);
  EXPECT_EQ(f.line.Y2(), 1000);
}

}  // namespace
}  // namespace zelk::forms
