#pragma once
// What the last run of the Ai distribution computed (SeismicForceRun): one
// work row per seismic group and the run's general data. The run fills
// them; the listings print them.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::loads {

// One group of a run. Rows 1..M of the work table are the rows of the
// distribution (weighed and above ground, in grid order), rows M+1..N the
// others (below ground or without weight), also in grid order.
struct SeismicWorkRecord {
  int32_t GroupNo = 0;
  std::string StoreyHeightText;
  double Wi = 0;
  double SumWi = 0;
  double AlphaI = 0;
  double Ai = 0;
  double Ci = 0;
  double Qi = 0;
  double Pi = 0;
  double Ki = 0;
  double ZWAi = 0;
  int32_t GridRow = 0;  // the grid row the work row came from
};

inline constexpr int32_t SeismicWorkBound = 200;
// Row 0 stays zero: it is the row above the top group.
inline std::vector<SeismicWorkRecord> SeismicWorkTable = std::vector<SeismicWorkRecord>(SeismicWorkBound + 1);

// The general data of the last run, as the listings print them.
struct SeismicRunData {
  double H = 0, T = 0, Alpha = 0, Z = 0, Co = 0, Tc = 0, Rt = 0;
  int32_t Soil = 0;
  int32_t M = 0;  // rows of the distribution
  int32_t N = 0;  // group rows
};
inline SeismicRunData SeismicRun;

}  // namespace zelk::loads
