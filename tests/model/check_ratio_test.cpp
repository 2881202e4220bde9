// A member record's check ratio: a ratio formed, a check not made and a check
// not asked for are states of their own, read back from the numbers the
// check-ratio file writes for them.
#include <gtest/gtest.h>

#include <limits>

#include "model/CheckRatio.h"

namespace zelk::model {
namespace {

TEST(CheckRatio, TheWrittenNumbersReadBackAsTheirStates) {
  struct Case {
    double written;
    CheckRatio::State state;
    double back;  // what it writes again
  } cases[] = {
      {0.4821, CheckRatio::State::Formed, 0.4821},
      {0, CheckRatio::State::Formed, 0},
      {1.7285, CheckRatio::State::Formed, 1.7285},
      {150, CheckRatio::State::Formed, 150},
      {99.99, CheckRatio::State::NotChecked, 99.99},
      {999.9999, CheckRatio::State::NotChecked, 99.99},
      {std::numeric_limits<double>::quiet_NaN(), CheckRatio::State::NotChecked, 99.99},
      {std::numeric_limits<double>::infinity(), CheckRatio::State::NotChecked, 99.99},
      {-1, CheckRatio::State::NotAsked, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const CheckRatio r = CheckRatio::FromWritten(c.written);
    EXPECT_EQ(r.state(), c.state);
    EXPECT_FLOAT_EQ(static_cast<float>(r.Written()), static_cast<float>(c.back));
    // Only a formed check has a ratio to read.
    EXPECT_EQ(r.Formed(), c.state == CheckRatio::State::Formed);
    if (!r.Formed()) {
      EXPECT_EQ(r.Ratio(), 0);
    }
  }
}

// A check not made governs every ratio, however large, and fails every
// limit; a check not asked for governs none.
TEST(CheckRatio, ACheckNotMadeGovernsEveryRatio) {
  const CheckRatio notMade = CheckRatio::Unchecked(), notAsked = CheckRatio::Unasked();
  for (const double ratio : {0.0, 0.5, 150.0, 1e6}) {
    SCOPED_TRACE(ratio);
    const CheckRatio formed = CheckRatio::Of(ratio);
    EXPECT_TRUE(CheckRatio::Larger(formed, notMade).NotChecked());
    EXPECT_TRUE(CheckRatio::Larger(notMade, formed).NotChecked());
    EXPECT_EQ(CheckRatio::Larger(formed, notAsked), formed);
    EXPECT_EQ(CheckRatio::Larger(notAsked, formed), formed);
    EXPECT_EQ(formed.AboveOrNotChecked(1.0), ratio > 1.0);
  }
  EXPECT_TRUE(notMade.AboveOrNotChecked(1.0));
  EXPECT_FALSE(notAsked.AboveOrNotChecked(1.0));
  EXPECT_FALSE(notAsked.Asked());
  // A record before any check holds the 0 a design-mode run leaves.
  EXPECT_EQ(CheckRatio{}.Written(), 0);
}

}  // namespace
}  // namespace zelk::model
