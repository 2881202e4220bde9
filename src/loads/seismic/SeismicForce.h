#pragma once
// Storey seismic shear coefficients by the Ai distribution of the Japanese
// building standard, one row per seismic group (one group per floor level):
//   T  = h (0.02 + 0.01 α)          natural period (α < 0 gives T = |α|)
//   Rt = 1, 1 - 0.2 (T/Tc - 1)², 1.6 Tc / T   by T against the soil's Tc
//   αi = ΣWi / ΣW,  Ai = 1 + (1/√αi - αi) · 2T / (1 + 3T)
//   Ci = Z Rt Ai Co,  Qi = Ci ΣWi,  Pi = Qi - Qi-1,  ki = Pi / Wi
// Levels below ground get k = 0.1 Z (1 - d/40), 0.05 Z from 20 m depth.
//
// The seismic-coefficient dialog fills a SeismicEntries with its five boxes
// and its grid, runs SeismicForceRun on it and stores the grid's results in
// the model afterwards.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "loads/seismic/SeismicWork.h"
#include "model/RecordFields.h"

namespace zelk::loads {

// Columns of the seismic-coefficient grid: 0 group number, 1 Wi, 2 ΣWi, 3 αi,
// 4 Ai, 5 Ci, 6 Qi, 7 Pi, 8 ki, 9 ZWAi, 10 0.75 ZWAi, 11 storey height Hi (m).
inline constexpr int SeismicGridColumns = 12;
using SeismicGridRow = std::array<std::string, SeismicGridColumns>;

// The characters the model keeps of the typed texts: the widths of their
// file fields.
struct SeismicTextWidths {
  int Height, Zone, BaseShear, Alpha, StoreyHeight;
};
inline constexpr SeismicTextWidths SeismicWidths{
    model::SeismicBasicDataFields[1].Width, model::SeismicBasicDataFields[2].Width,
    model::SeismicBasicDataFields[4].Width, model::SeismicBasicDataFields[5].Width,
    model::SeismicGroupFields[1].Width};

// What the run reads of the dialog and writes back into it.
struct SeismicEntries {
  std::string HeightText;     // txtH: building height h in m
  std::string ZoneText;       // txtZ: zone factor Z
  std::string SoilText;       // txtkTc: soil type 1..3, 4 for Rt fixed at 1
  std::string BaseShearText;  // txtC0: standard shear coefficient Co
  std::string AlphaText;      // txtTC0: α, or -T when negative
  // msgTableEQ: row 0 the heading, rows 1.. the groups, the top level first.
  std::vector<SeismicGridRow> Grid;
  // Written by the run.
  std::string LabelT, LabelTc, LabelRt;
};

// Outcome of SeismicForceRun.
enum class SeismicRunResult {
  NoGroups,  // the model has no seismic group: refused with a message, nothing computed
  Refused,   // the entries were refused with a message; nothing computed
  Done,      // computed (the listings written, or their absence reported)
};

// The whole run: reads the entries, computes, writes the results into the grid
// and the labels, and writes the listings beside the data file.
SeismicRunResult SeismicForceRun(SeismicEntries& entries);

// Natural period from h and α.
double NaturalPeriod(double h, double alpha);
// Tc by soil type (unchanged for types other than 1..3) and Rt.
void VibrationCharacteristicCalc(double T, int32_t soil, double& Tc, double& Rt);
// True when the storey height text stands for a level below ground.
bool BelowGround(const std::string& heightText);
// Fills SumWi and the results of work rows 1..M.
void AiDistributionCalc(int32_t M, double T, double Z, double Rt, double Co);

}  // namespace zelk::loads
