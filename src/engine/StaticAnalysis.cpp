/*
 * Turns finished analysis data into forms that can be stored or read: a digest of a compressed
 * sparse matrix, the wording of a held direction for notes, and a case divided into summary and
 * bulk results. The digest runs over the raw arrays, so it depends on entry order and exact bits,
 * not on numerical closeness. CaseSummary copies the fields that CaseResultsLetGo leaves alone, so
 * a new field of CaseResult belongs in one of the two.
 */
#include "engine/StaticAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
std::string N(int64_t v) { return std::to_string(v); }

}  // namespace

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
  // The outer array has one entry more than there are columns; with n = 0 it is not read at all.
  if (n > 0) bytes(outer, sizeof(int32_t) * (At(n) + 1));
  bytes(inner, sizeof(int32_t) * At(nnz));
  bytes(values, sizeof(double) * At(nnz));
  return h;
}

std::string HeldDirectionName(const AnalysisModel& model, const HeldDirection& h) {
  const Node& n = model.nodes[At(h.node)];
  Vec3 g{};
  // dir holds components along the node's axes, so the sum of axes[i] times dir[i] gives the
  // global vector.
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) g[At(k)] += n.axes[At(i)][At(k)] * h.dir[At(i)];
  std::size_t big = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (std::fabs(g[k]) > std::fabs(g[big])) big = k;
  // A direction and its opposite are the same motion, so both get one name: (0, -1, 0) reads as
  // (0, 1, 0).
  if (g[big] < 0)
    for (double& v : g) v = -v;
  std::string text;
  if (h.together.empty()) {
    text = "節点 " + N(n.number) + (h.first == 0 ? " の変位（方向 " : " の回転（方向 ");
  } else {
    // The nodes in table order, a few by number and the rest counted.
    std::vector<int32_t> nodes;
    // This check skips only adjacent repeats; the sort and unique below remove the others.
    for (const DofTerm& t : h.together)
      if (nodes.empty() || nodes.back() != t.dof / 6) nodes.push_back(t.dof / 6);
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    text = "節点 ";
    for (std::size_t i = 0; i < nodes.size() && i < 6; ++i)
      text += (i ? ", " : "") + N(model.nodes[At(nodes[i])].number);
    if (nodes.size() > 6) text += " ほか " + N(static_cast<int64_t>(nodes.size() - 6)) + " 点";
    text += " がともに動く";
    if (std::fabs(g[big]) > 1 - 1e-9) return text + " " + DofNames[At(h.first) + big] + " 方向";
    text += h.first == 0 ? "変位（方向 " : "回転（方向 ";
  }
  for (std::size_t k = 0; k < 3; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", g[k]);
    std::string c = buf;
    // A component such as -0.00003 rounds to a negative zero.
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
  // Swapping with an empty temporary frees the storage, whereas clear() would keep the capacity.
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

}  // namespace zelk::engine
