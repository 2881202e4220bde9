#include "loads/seismic/SeismicForce.h"

#include <algorithm>
#include <string>

#include "model/DerivedValues.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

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

void SeismicEntriesStore(const SeismicEntries& e) {
  auto& b = model::SeismicBasicData;
  b.SeismicFlag = 0;
  // Each text is kept in the half-width digits the reader takes, and fits
  // its field.
  const auto kept = [](const std::string& typed, int width) { return vb::FixedWidth(vb::Trim(vb::Narrow(typed)), width); };
  b.BuildingHeightText = kept(e.HeightText, SeismicWidths.Height);
  b.ZoneFactorText = kept(e.ZoneText, SeismicWidths.Zone);
  b.BaseShearText = kept(e.BaseShearText, SeismicWidths.BaseShear);
  b.PeriodAlphaText = kept(e.AlphaText, SeismicWidths.Alpha);
  const double soil = vb::RoundHalfEven(vb::Val(vb::Narrow(e.SoilText)));
  b.SoilType = soil > 2147483647.0 ? INT32_MAX : soil < -2147483648.0 ? INT32_MIN : static_cast<int32_t>(soil);
  // Grid row r holds group N - r + 1; rows the run did not have (deleted
  // from the grid) are not stored.
  const int32_t groups = e.Groups >= 0 ? e.Groups : model::ModelHeader.SeismicGroupCount;
  const int32_t N = std::min<int32_t>(groups, static_cast<int32_t>(e.Grid.size()) - 1);
  for (int32_t r = 1; r <= N; ++r) {
    const auto g = static_cast<std::size_t>(groups - r + 1);
    if (g >= model::SeismicGroupTable.size()) continue;
    auto& group = model::SeismicGroupTable[g];
    const auto& row = e.Grid[static_cast<std::size_t>(r)];
    const auto value = [&](int c) { return vb::Val(row[static_cast<std::size_t>(c)]); };
    group.GroupAi = value(4);
    group.GroupCi = value(5);
    group.GroupQi = value(6);
    group.GroupPi = value(7);
    group.SeismicCoefficient = value(8);
    group.StoreyHeightText = kept(row[11], SeismicWidths.StoreyHeight);
  }
}

}  // namespace zelk::loads
