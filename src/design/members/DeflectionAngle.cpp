/*
 * Turns the vertical displacements of a member's two ends into a ratio n, meaning a deflection
 * angle of 1/n, and reports the members by it. DeflectionAngleStep stores n in the member table;
 * the counts and lists only read it back, so the step has to run for their rows first. A smaller n
 * is a larger deflection, so a member is NG when n falls below the limit.
 */
#include "design/members/DeflectionAngle.h"

#include <algorithm>
#include <cmath>

#include "design/members/RcBeam.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/Files.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListChannel = 2;

// Windows compare in single precision, as n is stored.
bool InWindow(float n, double upper) { return n > 0.0001f && n < static_cast<float>(upper); }

// Works on its own copy, so the caller's order stays; a row passed twice is counted and listed
// once.
std::vector<int32_t> InOrder(std::vector<int32_t> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void ListWrite(const std::string& path, const std::vector<int32_t>& rows, double upper) {
  // Rows are gathered before printing because their number precedes them in the file.
  std::vector<int32_t> listed;
  for (int32_t row : InOrder(rows))
    if (InWindow(model::FrameMemberTable.at(static_cast<std::size_t>(row)).MemberAngleRatio, upper))
      listed.push_back(row);
  vb::Open(path, vb::OpenMode::Output, ListChannel);
  vb::PrintLine(ListChannel, "変形角");
  vb::PrintNumber(ListChannel, static_cast<int>(listed.size()));
  vb::PrintLine(ListChannel);
  for (int32_t row : listed) {
    const model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
    vb::PrintLine(ListChannel, model::FormatRight(m.MemberNo, "####0") + ", " + " 1/" +
                                   vb::Trim(model::FormatRight(static_cast<double>(m.MemberAngleRatio), "###0")));
  }
  vb::Close(ListChannel);
}

}  // namespace

// Both arguments need the same length unit: 6000 long with ends at -2 and -22 gives 6000 / 20 =
// 300, or 1/300. Equal displacements give 0, which InWindow rejects, so an undeflected member is
// never NG.
double MemberAngleRatio(double length, double dzI, double dzJ) {
  const double delta = std::fabs(dzJ - dzI);
  return delta > 0 ? length / delta : 0;
}

void DeflectionAngleStep(int32_t row) {
  const std::size_t r = static_cast<std::size_t>(row);
  // The member tables hold node numbers, which must be mapped to indices before the displacements
  // are read.
  const std::size_t i = static_cast<std::size_t>(model::NodeIndexByNumber.at(static_cast<std::size_t>(model::MemberNodeI.at(r))));
  const std::size_t j = static_cast<std::size_t>(model::NodeIndexByNumber.at(static_cast<std::size_t>(model::MemberNodeJ.at(r))));
  model::FrameMemberRecord& m = model::FrameMemberTable.at(r);
  const double n = MemberAngleRatio(m.Length, DesignNodeDispZ.at(i)[0], DesignNodeDispZ.at(j)[0]);
  m.MemberAngleRatio = static_cast<float>(n);
}

std::string DeflectionListPath(const std::string& prefix, bool ngList) {
  const std::string& path = model::DataFilePath;
  // Only a "." in the file name starts the extension: a data file without one
  // in a folder such as "proj.v2" keeps its whole name.
  const std::size_t sep = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (sep == std::string::npos || dot > sep);
  const std::string base = hasExtension ? path.substr(0, dot) : path;
  return base + prefix + (ngList ? "変形角NG" : "変形角ALLG") + ".mem";
}

// DeflectionNgListWrite leaves the disk untouched when nothing is NG, so an earlier run's list
// would survive without this removal.
void DeflectionListsRemove() {
  for (const char* prefix : {RcBeamAngleLists, SteelBeamAngleLists, SrcBeamAngleLists})
    for (bool ng : {true, false}) platform::FileDelete(DeflectionListPath(prefix, ng));
}

// The limit itself passes: with 250, n = 249 is counted and n = 250 is not.
int32_t DeflectionNgCount(const std::vector<int32_t>& rows, double limit) {
  int32_t count = 0;
  for (int32_t row : InOrder(rows))
    if (InWindow(model::FrameMemberTable.at(static_cast<std::size_t>(row)).MemberAngleRatio, limit)) ++count;
  return count;
}

void DeflectionNgListWrite(const std::string& prefix, const std::vector<int32_t>& rows, double limit) {
  const int32_t count = DeflectionNgCount(rows, limit);
  if (count <= 0) return;
  DesignProgressPrint("");
  DesignProgressPrint("変形角1/" + model::FormatRight(limit, "###0") + " ＮＧ部材数=" + vb::PrintItem(count));
  ListWrite(DeflectionListPath(prefix, true), rows, limit);
}

void DeflectionAllListWrite(const std::string& prefix, const std::vector<int32_t>& rows) {
  // The bound keeps n within four digits once rounded; flatter members are left out. With no rows
  // left, the file still gets its heading and a zero count.
  ListWrite(DeflectionListPath(prefix, false), rows, 9999.5);
}

}  // namespace zelk::design
