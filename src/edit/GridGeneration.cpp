#include "edit/GridGeneration.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "edit/ElementEntries.h"
#include "edit/MemberAdd.h"
#include "edit/NodeAdd.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/MemberReindex.h"
#include "model/SectionLinks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeCoordinates.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SameMoveNodes.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

constexpr const char* GridLimitTail = "を超えています。グリッド数を減らして下さい。";

// Span counts beyond this cannot pass the node limit; held here so that the
// products below stay far inside 64 bits.
constexpr int64_t SpanCountCap = 1000000;

// A number to pass the first-number checks with: values beyond the number
// range only need to stay beyond it.
int64_t Held(int64_t v) { return std::clamp<int64_t>(v, -1000000000LL, 1000000000LL); }

// The node standing within the copies' merge tolerance of (x, y, z), the
// last row found; 0 when none.
int32_t NodeStandingAt(double x, double y, double z) {
  constexpr double tolerance = 0.005;
  int32_t found = 0;
  for (int32_t r = 1; r <= model::ModelHeader.NodeCount; ++r) {
    const double dx = model::NodeX[At(r)] - x, dy = model::NodeY[At(r)] - y, dz = model::NodeZ[At(r)] - z;
    if (dx * dx + dy * dy + dz * dz < tolerance * tolerance) found = model::NodeNumber[At(r)];
  }
  return found;
}

}  // namespace

std::string GridLimitMessage(const char* head, int32_t limit) {
  return std::string(head) + vb::Str(static_cast<long>(limit)) + GridLimitTail;
}

bool GridModelMake(const GridRequest& request) {
  const auto span = [&request](int i) { return std::min<int64_t>(request.spans[At(i)], SpanCountCap); };
  const int64_t nx = span(0), ny = span(1), nz = span(2);
  const int64_t step = Held(request.levelStep);
  const int64_t firstNode = Held(request.firstNode);
  const int64_t firstMember = Held(request.firstMember);
  const auto [lx, ly, lz] = request.lengths;
  const auto [x0, y0, z0] = request.origin;
  if (nx < 0 || ny < 0 || nz < 0) {
    platform::MsgBox(GridNegativeSpanMessage, platform::vbOKOnly);
    return false;
  }
  // Every grid line lies where a node can be kept, or no node is made.
  for (const auto& [origin, length, count] : {std::tuple{x0, lx, nx}, std::tuple{y0, ly, ny}, std::tuple{z0, lz, nz}})
    for (int64_t k = 0; k <= count; ++k)
      if (!model::NodeCoordinatesHeld(origin + static_cast<double>(k) * length, 0, 0)) {
        platform::MsgBox(std::string(model::NodeCoordinatesOverflowMessage), platform::vbOKOnly);
        return false;
      }

  const int64_t perLevel = (nx + 1) * (ny + 1);
  const int64_t nodes = perLevel * (nz + 1);
  const int64_t beamsPerLevel = nx * (ny + 1) + ny * (nx + 1);
  const int64_t members = (nz + 1) * beamsPerLevel + perLevel * nz;
  const int64_t stride = step != 0 && step > perLevel ? step : perLevel;

  // The numbering starts above the highest numbers in use, or at the first
  // numbers asked for when they lie higher.
  auto& h = ModelHeader;
  int64_t nodeBase = h.NodeCount == 0 ? 0 : model::MaxNodeNumber;
  if (firstNode != 0 && nodeBase < firstNode) nodeBase = firstNode - 1;
  int64_t memberBase = h.FrameMemberCount == 0 ? 0 : model::MaxMemberNumber;
  if (firstMember != 0 && memberBase < firstMember) memberBase = firstMember - 1;
  const int64_t highestNode = nodeBase + nz * stride + perLevel;
  const int64_t highestMember = memberBase + members;

  const auto refuse = [](const char* head, int32_t limit) {
    platform::MsgBox(GridLimitMessage(head, limit), platform::vbOKOnly);
    return false;
  };
  if (h.NodeCount + nodes > GridNodeLimit) return refuse(GridNodeCountHead, GridNodeLimit);
  if (highestNode > model::MaxUserNumber) return refuse(GridNodeNumberHead, model::MaxUserNumber);
  if (h.FrameMemberCount + members > GridMemberLimit) return refuse(GridMemberCountHead, GridMemberLimit);
  if (highestMember > model::MaxUserNumber) return refuse(GridMemberNumberHead, model::MaxUserNumber);

  // The numbering reserves a block of numbers a level; those it did not
  // take (a point on a node standing there, a member standing already, a
  // grid refused) are free again: the next numbers proposed follow the
  // largest numbers in use. Declared first, so that it runs after the
  // frames below have taken back what they take back.
  struct LargestNumbersFollow {
    ~LargestNumbersFollow() {
      model::MaxNodeNoSet();
      model::MaxMemberNoSet();
    }
  } largestNumbers;
  // A point or a member refused part way (the user keeps a place apart from
  // a node standing there) takes back everything the generation added: the
  // model is as it was, and the command says it added nothing.
  NodeAddsFrame nodeAdds;
  MemberAddsFrame memberAdds;
  const int32_t sectionsBefore = h.SectionCount;
  const double toleranceBefore = h.EqualTolerance;
  const auto refused = [&] {
    h.SectionCount = sectionsBefore;
    h.EqualTolerance = toleranceBefore;
    return false;
  };
  if (h.SectionCount == 0) {
    std::string symbol = model::MemberSectionFallback;
    model::SectionRowFindOrAppend(symbol);
    h.EqualTolerance = 0.0001;
  }
  model::MaxNodeNumber = static_cast<int32_t>(nodeBase);
  model::MaxMemberNumber = static_cast<int32_t>(memberBase);

  model::ListClear(model::SelectedNodeList);
  // The generated node numbers in generation order: position (k, j, l) at
  // l x P + j x (nx + 1) + k.
  std::vector<int32_t> numbers;
  numbers.reserve(At(nodes));
  // The new nodes join no group, even numbered inside a range's span.
  model::SameMoveGroupsKeep groups;
  for (int64_t l = 0; l <= nz; ++l) {
    model::MaxNodeNumber = static_cast<int32_t>(nodeBase + l * stride);
    for (int64_t j = 0; j <= ny; ++j) {
      for (int64_t k = 0; k <= nx; ++k) {
        const double x = x0 + static_cast<double>(k) * lx, y = y0 + static_cast<double>(j) * ly,
                     z = z0 + static_cast<double>(l) * lz;
        // A grid point where a node stands already takes that node, so that
        // the grid joins the frame it meets.
        if (const int32_t there = NodeStandingAt(x, y, z); there != 0) {
          numbers.push_back(there);
          continue;
        }
        const int32_t added = NodeAddAt(x, y, z, PlaceDigits::Full);
        if (added == 0) {
          groups.Restore();
          return refused();
        }
        numbers.push_back(added);
      }
    }
  }
  groups.Restore();
  const auto node = [&](int64_t k, int64_t j, int64_t l) { return numbers[At(l * perLevel + j * (nx + 1) + k)]; };

  // Generated members take the first section, no rigid zone, axis method 0,
  // no axis or drawing texts, rigid ends and no design entries.
  MemberEntries member;
  member.section = vb::Trim(model::SectionTable[1].Symbol);
  // A member on the ends of one that stands already (either way round) is
  // that member.
  std::unordered_set<uint64_t> standing;
  const auto key = [](int32_t i, int32_t j) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(std::min(i, j))) << 32) | static_cast<uint32_t>(std::max(i, j));
  };
  for (int32_t r = 1; r <= h.FrameMemberCount; ++r) standing.insert(key(model::MemberNodeI[At(r)], model::MemberNodeJ[At(r)]));
  const auto add = [&](int32_t i, int32_t j) {
    if (i == j || !standing.insert(key(i, j)).second) return true;
    return MemberAddBetween(i, j, member) != 0;
  };
  for (int64_t l = 0; l <= nz; ++l) {
    for (int64_t j = 0; j <= ny; ++j)
      for (int64_t k = 1; k <= nx; ++k)
        if (!add(node(k - 1, j, l), node(k, j, l))) return refused();
    for (int64_t k = 0; k <= nx; ++k)
      for (int64_t j = 1; j <= ny; ++j)
        if (!add(node(k, j - 1, l), node(k, j, l))) return refused();
  }
  for (int64_t j = 0; j <= ny; ++j)
    for (int64_t k = 0; k <= nx; ++k)
      for (int64_t l = 1; l <= nz; ++l)
        if (!add(node(k, j, l - 1), node(k, j, l))) return refused();
  nodeAdds.Keep();
  memberAdds.Keep();
  return true;
}

}  // namespace zelk::edit
