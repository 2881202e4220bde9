#pragma once
// What the last run of the Ai distribution computed (SeismicForceRun): one
// work row per seismic group and the run's general data. The run fills
// them; the listings print them.
#include <cstdint>
#include <string>
#include <vector>

#include "model/SeismicDistribution.h"

namespace zelk::loads {

// One group of a run. Rows 1..M of the work table are the rows of the
// distribution (weighed and above ground, in grid order), rows M+1..N the
// others (below ground or without weight), also in grid order.
using SeismicWorkRecord = model::SeismicStoreyRow;

inline constexpr int32_t SeismicWorkBound = model::SeismicStoreyBound;
// Row 0 stays zero: it is the row above the top group.
inline std::vector<SeismicWorkRecord> SeismicWorkTable = std::vector<SeismicWorkRecord>(SeismicWorkBound + 1);

// The general data of the last run, as the listings print them.
using SeismicRunData = model::SeismicRunValues;
inline SeismicRunData SeismicRun;

}  // namespace zelk::loads
