#pragma once
// Storey seismic shear coefficients by the Ai distribution of the Japanese
// building standard, one row per seismic group (one group per floor level):
//   T  = h (0.02 + 0.01 α)          natural period (α < 0 gives T = |α|)
//   Rt = 1, 1 - 0.2 (T/Tc - 1)², 1.6 Tc / T   by T against the soil's Tc
//   αi = ΣWi / ΣW,  Ai = 1 + (1/√αi - αi) · 2T / (1 + 3T)
//   Ci = Z Rt Ai Co,  Qi = Ci ΣWi,  Pi = Qi - Qi-1,  ki = Pi / Wi
// Levels below ground get k = 0.1 Z (1 - d/40), 0.05 Z from 20 m depth.
//
// The computation works on the seismic-coefficient dialog's entries: its five
// boxes and its grid, as texts. The dialog runs it on what the user typed;
// the checks of the seismic loads run it on the model's stored data, as the
// dialog would show them, to find the coefficients those data give now.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/RecordFields.h"

namespace zelk::model {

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
    SeismicBasicDataFields[1].Width, SeismicBasicDataFields[2].Width, SeismicBasicDataFields[4].Width,
    SeismicBasicDataFields[5].Width, SeismicGroupFields[1].Width};

// What the run reads of the dialog and writes back into it.
struct SeismicEntries {
  std::string HeightText;     // txtH: building height h in m
  std::string ZoneText;       // txtZ: zone factor Z
  std::string SoilText;       // txtkTc: soil type 1..3, 4 for Rt fixed at 1
  std::string BaseShearText;  // txtC0: standard shear coefficient Co
  std::string AlphaText;      // txtTC0: α, or -T when negative
  // msgTableEQ: row 0 the heading, rows 1.. the groups, the top level first.
  std::vector<SeismicGridRow> Grid;
  // The groups the grid holds (rows 1..Groups); -1: the model's
  // SeismicGroupCount.
  int32_t Groups = -1;
  // Written by the run.
  std::string LabelT, LabelTc, LabelRt;
};

// One group of a run. Rows 1..M of a run's rows are the rows of the
// distribution (weighed and above ground, in grid order), rows M+1..N the
// others (below ground or without weight), also in grid order.
struct SeismicStoreyRow {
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

inline constexpr int32_t SeismicStoreyBound = 200;

// The general data of a run, as the listings print them.
struct SeismicRunValues {
  double H = 0, T = 0, Alpha = 0, Z = 0, Co = 0, Tc = 0, Rt = 0;
  int32_t Soil = 0;
  int32_t M = 0;  // rows of the distribution
  int32_t N = 0;  // group rows
};

// Natural period from h and α.
double NaturalPeriod(double h, double alpha);
// Tc by soil type (unchanged for types other than 1..3) and Rt.
void VibrationCharacteristicCalc(double T, int32_t soil, double& Tc, double& Rt);
// True when the storey height text stands for a level below ground.
bool BelowGround(const std::string& heightText);
// Fills SumWi and the results of rows 1..M of `rows` (row 0 stays zero: it is
// the row above the top group).
void AiDistributionCalc(std::vector<SeismicStoreyRow>& rows, int32_t M, double T, double Z, double Rt, double Co);

// Why the entries of N groups cannot be computed, in the words the dialog
// shows, or empty. `noGroups` is set when the entries are good but the model
// has no group: the general data may still be kept.
std::string SeismicEntriesRefusal(const SeismicEntries& entries, int32_t N, bool& noGroups);

// The run on entries SeismicEntriesRefusal accepts, for N groups: the weights
// and heights of grid rows 1..N are read as numbers, columns 1..10 and the
// labels written, `run` and `rows` (0..SeismicStoreyBound) filled.
void SeismicEntriesCompute(SeismicEntries& entries, int32_t N, SeismicRunValues& run,
                           std::vector<SeismicStoreyRow>& rows);

// The entries as the dialog shows the model when it opens: its general data,
// and for each group, the top one first, its number, seismic weight and
// storey height.
SeismicEntries SeismicEntriesOfModel();

// The coefficient ki of groups 1..SeismicGroupCount (element g - 1) that a run
// on the model's stored general data, group weights and storey heights gives,
// as the dialog stores it (the value shown, to five decimals); nothing when
// the dialog would refuse those data.
std::optional<std::vector<double>> SeismicCoefficientsOfModel();

}  // namespace zelk::model
