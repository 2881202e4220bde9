#include "design/RatioDistribution.h"

#include <string>

#include "design/members/RcBeam.h"
#include "model/TextUtil.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// A count right-aligned in six places; a longer one is printed in full, with
// no sign blank in front.
std::string CountText(int32_t n) {
  std::string s = vb::Format(n, "#####0");
  if (s.size() < 6) s.insert(0, 6 - s.size(), ' ');
  return s;
}

}  // namespace

void RatioDistributionPrint(const RatioBandCounts& counts) {
  constexpr int ListingChannel = 1;
  const auto both = [](const std::string& text) {
    vb::PrintLine(ListingChannel, text);
    DesignProgressPrint(text.empty() ? text : "  " + text);
  };
  both("");
  double v = 0;
  for (std::size_t band = 0; band <= 9; ++band) {
    both(model::FormatRight(v, "0.0") + " =< A < " + model::FormatRight(v + 0.1, "0.0") +
         CountText(counts[band]));
    v += 0.1;
  }
  both(model::FormatRight(v, "0.0") + "  < A   " + "   " + CountText(counts[10]));
}

}  // namespace zelk::design
