#pragma once
// The seismic-coefficient dialog's run of the Ai distribution
// (model/SeismicDistribution.h holds the formulas): the dialog fills a
// SeismicEntries with its five boxes and its grid, runs SeismicForceRun on it
// and stores the grid's results in the model afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "loads/seismic/SeismicWork.h"
#include "model/SeismicDistribution.h"

namespace zelk::loads {

using model::SeismicEntries;
using model::SeismicGridColumns;
using model::SeismicGridRow;
using model::SeismicTextWidths;
using model::SeismicWidths;

using model::BelowGround;
using model::NaturalPeriod;
using model::VibrationCharacteristicCalc;

// Outcome of SeismicForceRun.
enum class SeismicRunResult {
  NoGroups,  // the model has no seismic group: refused with a message, nothing computed
  Refused,   // the entries were refused with a message; nothing computed
  Done,      // computed
};

// The whole run: refuses, with a message, entries the formulas cannot take
// and group weights that no longer are the sums of the nodes they were made
// from (naming the step to redo); otherwise computes, writes the results
// into the grid and the labels, and keeps the run for the listings, which
// the save writes beside the data file.
SeismicRunResult SeismicForceRun(SeismicEntries& entries);

// Stores what a run read and wrote (SeismicForceRun's entries, unless it
// refused them) into the model, so that the stored data are exactly the ones
// the run computed with: the general data as kept texts (half-width digits,
// trimmed, cut to their fields) and the soil type as a whole number; for grid
// rows 1..N (N the entries' group count, rows the grid does not hold not
// stored) Ai, Ci, Qi, Pi and ki as shown and the storey height. Sets no flag
// of a run and runs no model-changed step.
void SeismicEntriesStore(const SeismicEntries& entries);

// Fills SumWi and the results of work rows 1..M.
void AiDistributionCalc(int32_t M, double T, double Z, double Rt, double Co);

}  // namespace zelk::loads
