// The distribution of check ratios at the end of a steel or tube block.
#include <gtest/gtest.h>

#include <string>

#include "design/CheckRatios.h"
#include "design/RatioDistribution.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

TEST(RatioDistributionPrint, TwelveLinesOnTheListingAndThePicture) {
  testsupport::TestFolder folder("ratio_distribution");
  forms::Form form("frmMAna");
  forms::PictureBox picture(form, "pct1");
  DesignProgressPicture = [&picture] { return &picture; };
  vb::Open(folder.File("a.LST"), vb::OpenMode::Output, 1);
  RatioBandCounts counts{};
  counts[3] = 2;
  counts[10] = 1234567;  // printed in full, without a leading blank
  RatioDistributionPrint(counts);
  vb::Close(1);
  DesignProgressPicture = nullptr;
  const std::string expected =
      "\r\n"
      "0.0 =< A < 0.1     0\r\n"
      "0.1 =< A < 0.2     0\r\n"
      "0.2 =< A < 0.3     0\r\n"
      "0.3 =< A < 0.4     2\r\n"
      "0.4 =< A < 0.5     0\r\n"
      "0.5 =< A < 0.6     0\r\n"
      "0.6 =< A < 0.7     0\r\n"
      "0.7 =< A < 0.8     0\r\n"
      "0.8 =< A < 0.9     0\r\n"
      "0.9 =< A < 1.0     0\r\n"
      "1.0  < A      1234567\r\n";
  EXPECT_EQ(text::Cp932ToUtf8(*text::ReadFileBytes(folder.File("a.LST"))), expected);
  const auto& items = picture.Surface().Items();
  // The empty line moves the print position only.
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[3].text, "  0.3 =< A < 0.4     2");
  EXPECT_EQ(items[10].text, "  1.0  < A      1234567");
  EXPECT_GT(items[0].y, 0);
}

}  // namespace
}  // namespace zelk::design
