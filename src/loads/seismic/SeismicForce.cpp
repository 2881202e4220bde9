#include "loads/seismic/SeismicForce.h"

#include <string>

#include "model/DerivedValues.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"

namespace zelk::loads {

namespace {

void Refuse(const std::string& message) { platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation); }

}  // namespace

void AiDistributionCalc(int32_t M, double T, double Z, double Rt, double Co) {
  model::AiDistributionCalc(SeismicWorkTable, M, T, Z, Rt, Co);
}

SeismicRunResult SeismicForceRun(SeismicEntries& entries) {
  const int32_t N = entries.Groups >= 0 ? entries.Groups : model::ModelHeader.SeismicGroupCount;
  bool noGroups = false;
  if (const std::string refusal = model::SeismicEntriesRefusal(entries, N, noGroups); !refusal.empty()) {
    Refuse(refusal);
    return noGroups ? SeismicRunResult::NoGroups : SeismicRunResult::Refused;
  }
  // The group weights are what the run distributes: node weights no longer
  // made from the model as it is would give every storey a wrong coefficient.
  if (const std::string refusal = model::DerivedValuesRefusal(model::DerivedConsumer::SeismicCoefficients);
      !refusal.empty()) {
    Refuse(refusal);
    return SeismicRunResult::Refused;
  }
  model::SeismicEntriesCompute(entries, N, SeismicRun, SeismicWorkTable);
  return SeismicRunResult::Done;
}

}  // namespace zelk::loads
