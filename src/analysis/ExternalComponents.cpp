#include "analysis/ExternalComponents.h"

#include <utility>

#include "analysis/SolverSettings.h"
#include "model/ModelHeader.h"

namespace zelk::analysis {

namespace {

std::shared_ptr<ResultConverterComponent>& Slot(bool eigen) {
  static std::shared_ptr<ResultConverterComponent> result = std::make_shared<NullResultConverter>();
  static std::shared_ptr<ResultConverterComponent> eigenvalue = std::make_shared<NullResultConverter>();
  return eigen ? eigenvalue : result;
}

std::shared_ptr<ResultConverterComponent> Install(bool eigen, std::shared_ptr<ResultConverterComponent> c) {
  if (!c) c = std::make_shared<NullResultConverter>();
  return std::exchange(Slot(eigen), std::move(c));
}

class MissingSolver final : public AnalysisSolverComponent {
 public:
  using AnalysisSolverComponent::Run;
  Outcome Run(const std::string&, const Progress&) override { return {false, -1, "解析プログラムが組み込まれていません。"}; }
};

std::shared_ptr<AnalysisSolverComponent>& SolverSlot() {
  static std::shared_ptr<AnalysisSolverComponent> solver = std::make_shared<MissingSolver>();
  return solver;
}

}  // namespace

AnalysisSolverComponent& AnalysisSolver() { return *SolverSlot(); }

std::shared_ptr<AnalysisSolverComponent> SetAnalysisSolver(std::shared_ptr<AnalysisSolverComponent> c) {
  if (!c) c = std::make_shared<MissingSolver>();
  return std::exchange(SolverSlot(), std::move(c));
}

ResultConverterComponent& ResultConverter() { return *Slot(false); }
ResultConverterComponent& EigenConverter() { return *Slot(true); }

std::shared_ptr<ResultConverterComponent> SetResultConverter(std::shared_ptr<ResultConverterComponent> c) {
  return Install(false, std::move(c));
}

std::shared_ptr<ResultConverterComponent> SetEigenConverter(std::shared_ptr<ResultConverterComponent> c) {
  return Install(true, std::move(c));
}

void ExternalComponentsCall() {
  constexpr int kStaleCode = 4;
  // A model that was never read or saved has no data folder: there are no
  // result work files to discard, and none may be looked for relative to
  // whatever folder the process happens to be in.
  if (DataFolder.empty()) return;
  // Hold both for the call, so a component that installs another meanwhile
  // does not destroy itself mid-call.
  const auto result = Slot(false);
  const auto eigen = Slot(true);
  result->ResultsStale(DataFolder, kStaleCode, model::ModelHeader.AnalysisCaseCount);
  eigen->ResultsStale(DataFolder, kStaleCode, EigenModeCount);
}

}  // namespace zelk::analysis
