#include "engine/StaticAnalysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include <Eigen/Eigenvalues>

#include "engine/BeamElement.h"
#include "engine/StaticEngine.h"
#include "engine/SolveProgress.h"
#include "engine/SparseCholesky.h"
#include "engine/SpringMember.h"
#include "platform/LargePages.h"

namespace zelk::engine {

using namespace statics;

uint64_t StiffnessDigest(int32_t n, const int32_t* outer, const int32_t* inner, const double* values,
                         int64_t nnz) {
  uint64_t h = 14695981039346656037ull;
  auto bytes = [&](const void* p, std::size_t len) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < len; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  };
  if (n > 0) bytes(outer, sizeof(int32_t) * (At(n) + 1));
  bytes(inner, sizeof(int32_t) * At(nnz));
  bytes(values, sizeof(double) * At(nnz));
  return h;
}

void LinearStiffnessAssemble(const AnalysisModel& model, SparseMatrix& upper, std::vector<int32_t>* equationOf,
                             std::vector<HeldDirection>* held) {
  StaticResults results;
  std::vector<std::string> errors;
  Engine e(model, results, errors);
  e.Elements();
  System s;
  s.active.trussOn.assign(model.trusses.size(), 1);
  s.active.released.assign(model.nodes.size(), 0);
  s.active.upliftForce.assign(model.nodes.size(), 0);
  e.Assemble(s);
  upper = std::move(s.Kff);
  upper.makeCompressed();
  if (equationOf != nullptr) *equationOf = std::move(s.eqOf);
  if (held != nullptr) *held = std::move(s.held);
}

std::string HeldDirectionName(const AnalysisModel& model, const HeldDirection& h) {
  const Node& n = model.nodes[At(h.node)];
  Vec3 g{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) g[At(k)] += n.axes[At(i)][At(k)] * h.dir[At(i)];
  std::size_t big = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (std::fabs(g[k]) > std::fabs(g[big])) big = k;
  if (g[big] < 0)
    for (double& v : g) v = -v;
  std::string text = "節点 " + N(n.number) + (h.first == 0 ? " の変位（方向 " : " の回転（方向 ");
  for (std::size_t k = 0; k < 3; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", g[k]);
    std::string c = buf;
    if (c == "-0.0000") c = "0.0000";
    text += (k ? ", " : "") + c;
  }
  return text + "）";
}

uint64_t StiffnessDigestOf(const SparseMatrix& upper) {
  return StiffnessDigest(static_cast<int32_t>(upper.cols()), upper.outerIndexPtr(), upper.innerIndexPtr(),
                         upper.valuePtr(), upper.nonZeros());
}

void CaseResultsLetGo(CaseResult& c) {
  const auto drop = [](auto& v) { std::remove_reference_t<decltype(v)>().swap(v); };
  drop(c.trussActive);
  drop(c.released);
  drop(c.displacement);
  drop(c.reaction);
  drop(c.springForce);
  drop(c.memberEnd);
  drop(c.memberMiddle);
  drop(c.recordCount);
  drop(c.records);
  drop(c.trussN);
  drop(c.wallEnd);
  drop(c.wallMiddle);
  drop(c.springReaction);
}

CaseResult CaseSummary(const CaseResult& c) {
  CaseResult part;
  part.number = c.number;
  part.status = c.status;
  part.solves = c.solves;
  part.factorizations = c.factorizations;
  part.updates = c.updates;
  part.residual = c.residual;
  part.equilibriumOk = c.equilibriumOk;
  part.notes = c.notes;
  return part;
}

bool StaticAnalysisRun(const AnalysisModel& model, StaticResults& results, std::vector<std::string>& errors,
                       const StaticAnalysisOptions& options) {
  results = StaticResults{};
  errors.clear();
  Engine e(model, results, errors);
  if (options.updateLimit >= 0) e.updateLimit = options.updateLimit;
  e.memberThreads = options.memberThreads;
  e.caseDone = options.caseDone;
  return e.Run();
}

}  // namespace zelk::engine
