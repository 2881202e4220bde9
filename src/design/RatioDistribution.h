#pragma once
// The distribution of the governing check ratios of a member kind, written at
// the end of its block of the design listing and on the progress picture.
#include <array>
#include <cstdint>

namespace zelk::design {

// Members per rank band: 0..9 the bands i/10 to (i+1)/10 of the governing
// ratio, 10 those above 1.0.
using RatioBandCounts = std::array<int32_t, 11>;

// Twelve lines on the listing (file number 1): a blank line, the ten bands
// ("0.3 =< A < 0.4" and the count in six places) and the count above 1.0;
// the same lines on the progress picture, each after two blanks.
void RatioDistributionPrint(const RatioBandCounts& counts);

}  // namespace zelk::design
