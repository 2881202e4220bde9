/*
 * Fills the global model and design tables with a small frame whose sections and member forces are
 * known, so that a section-design run can be driven without an analysis. The build writes the
 * forces as stress files into the folder of the data path and swaps the run's hooks for the test's
 * own, keeping the old ones in file-level variables. The release puts those hooks back and empties
 * the design tables. A second build before the release would save the test's hooks over the old
 * ones. Tube sections are added after the build, because it empties and regrows the user table.
 */
#include "support/DesignRunModel.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "design/SectionDesignRun.h"
#include "design/members/DeflectionAngle.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "support/ModelFixtures.h"

namespace zelk::testsupport {

namespace {

using design::DesignSectionRecord;

decltype(design::StressFilesMakeHook) savedStressFiles;
// The stress file written here is the test's own: no joint lacks its forces.
decltype(design::JointsWithoutForcesHook) savedJointsWithoutForces;
decltype(design::AnalysisResultsCurrentHook) savedResultsCurrent;
std::function<void(int32_t, int32_t)> savedDisplacements;

// Resets the row before filling in what the four RC and SRC sections share, so nothing of an
// earlier section remains. The caller adds the width, depth and main bar diameter through the
// returned reference, which holds only until the table is resized. A row outside the table throws
// from at().
DesignSectionRecord& UserSection(int32_t row, const char* symbol, design::DesignKindCode kind) {
  DesignSectionRecord& s = design::UserDesignSections.at(static_cast<std::size_t>(row));
  s = DesignSectionRecord{};
  s.Symbol = symbol;
  s.MemberKind = kind;
  s.ConcreteKind = 1;
  s.ConcreteFc = "21";
  s.RcDt = "60";
  // Main bars and stirrups of different grades, as real sections have them:
  // a check that took the one for the other would read another value.
  s.MainBarGrade = 4;
  s.ShearBarGrade = 5;
  s.ShearBarDiameter = 10;
  s.ShearBarPitch = "100";
  s.MainBarCount1 = s.MainBarCount2 = 4;
  s.ShearBarCountX = s.ShearBarCountY = 2;
  return s;
}

// An H of SS400 by its dimensions (mm).
void HShape(DesignSectionRecord& s, const char* H, const char* B, const char* t1, const char* t2) {
  // Flange and web take the same grade, and the dimensions stay texts, as the user table holds
  // them.
  s.FlangeSteelGrade = s.WebSteelGrade = "1";
  s.ShapeX = 5;
  s.ShapeXH = H;
  s.ShapeXB = B;
  s.ShapeXT1 = t1;
  s.ShapeXT2 = t2;
}

}  // namespace

// The order matters: the frame is built and changed first, then the design tables are filled, then
// the stress files are written from the final member table, and the hooks are replaced last.
void DesignRunModelBuild(const std::string& dataPath, const std::map<int32_t, DesignRunEndForces>& forces,
                         const std::map<int32_t, double>& displacementsZ, const std::function<void()>& changeFrame,
                         const DesignRunCaseForces& otherCases) {
  FrameFixtureBuild();
  if (changeFrame) changeFrame();
  model::DataFilePath = dataPath;
  // Factors and labels must tell the same units: a force of 1 is 1000 N, hence kN, and a
  // coordinate of 1 is 1000 mm, hence m.
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  model::UnitLabelsRecord.UnitResultForce = "kN";
  model::UnitLabelsRecord.UnitResultMoment = "kN*m";
  // These are table rows, not member numbers, and they are set after changeFrame, so a renumbering
  // there does not take the SRC symbols away. The other rows keep the symbols they have.
  for (int32_t row = 1; row <= 4; ++row) model::FrameMemberTable[static_cast<std::size_t>(row)].DesignSymbol[1] = "SC1";
  for (int32_t row : {9, 10}) model::FrameMemberTable[static_cast<std::size_t>(row)].DesignSymbol[1] = "SG1";

  // The defaults come first, since they would overwrite the settings made below.
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::DesignControl.DesignMethod = 1;
  design::DesignControl.DesignCaseLayout = 1;
  design::DesignControl.LongTermCase = 1;
  design::DesignControl.ListingLinesPerPage = 60;
  design::DesignControl.MembersPerSymbol = 2;
  design::DesignControl.RcBeamAngleLimit = "300";
  // Capacity and tables are emptied together, so that the grow starts from nothing and no section
  // of an earlier test survives. The references taken below rely on the table not growing again.
  design::DesignSectionCapacity = 0;
  design::UserDesignSections.clear();
  design::WorkDesignSections.clear();
  design::DesignSectionTableGrow();
  DesignSectionRecord& g = UserSection(1, "G1", design::KindRcBeam);
  g.RcWidth = "300";
  g.RcDepth = "600";
  g.MainBarDiameter = 19;
  DesignSectionRecord& c = UserSection(2, "C1", design::KindRcColumn);
  c.RcShape = 1;
  c.RcWidth = c.RcDepth = "600";
  c.MainBarDiameter = 22;
  DesignSectionRecord& sg = UserSection(3, "SG1", design::KindSrcBeam);
  sg.RcWidth = "400";
  sg.RcDepth = "750";
  sg.MainBarDiameter = 19;
  sg.BPrimeX = "200";
  HShape(sg, "500", "200", "10", "16");
  DesignSectionRecord& sc = UserSection(4, "SC1", design::KindSrcColumn);
  sc.RcShape = 1;
  sc.RcWidth = sc.RcDepth = "600";
  sc.MainBarDiameter = 22;
  sc.BPrimeX = sc.BPrimeY = "150";
  sc.SrcFlangeAreaX = sc.SrcFlangeAreaY = "45";  // cm2: the flange 300 x 15
  HShape(sc, "300", "300", "10", "15");
  // Must match the number of rows filled above.
  design::DesignControl.DesignSectionCount = 4;

  // The stress work files, the frame members in table order: the long-term
  // case 1 and the others given.
  const auto write = [&](int32_t caseNo, const std::map<int32_t, DesignRunEndForces>& caseForces) {
    std::ostringstream file;
    // 17 significant digits bring a double back unchanged when the file is read.
    file.precision(17);
    file << std::uppercase;
    for (int32_t row = 1; row <= model::ModelHeader.FrameMemberCount; ++row) {
      const model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
      const auto it = caseForces.find(m.MemberNo);
      // A member that is not in the map still gets its record, with zero forces, so the file holds
      // a record for each frame member in table order.
      const DesignRunEndForces f = it == caseForces.end() ? DesignRunEndForces{} : it->second;
      file << m.MemberNo << ",0," << model::MemberNodeI[static_cast<std::size_t>(row)] << "," << f.N << "," << f.Q1
           << "," << f.Q2 << "," << f.T << "," << f.M1 << "," << f.M2 << "," << f.centreM1 << "\r\n"
           << model::MemberNodeJ[static_cast<std::size_t>(row)] << "," << -f.N << "," << -f.Q1 << "," << -f.Q2
           << "," << -f.T << "," << -f.M1 << "," << -f.M2 << "," << f.centreM2 << "\r\n"
           << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
    }
    // Binary mode keeps the written CR LF as it is on every platform. The stream is a temporary,
    // so the file is closed when the statement ends; case 1 goes to STRA1.WOK.
    std::ofstream(platform::PathJoin(platform::PathFolder(dataPath), "STRA" + std::to_string(caseNo) + ".WOK"),
                  std::ios::binary)
        << file.str();
  };
  // Case 1 is the LongTermCase set above. An entry for case 1 in otherCases would replace this
  // file.
  write(1, forces);
  for (const auto& [caseNo, caseForces] : otherCases) write(caseNo, caseForces);

  savedStressFiles = design::StressFilesMakeHook;
  savedDisplacements = design::CaseDispReadHook;
  // With no hook to make stress files, the run reads those written above.
  design::StressFilesMakeHook = nullptr;
  savedJointsWithoutForces = std::exchange(design::JointsWithoutForcesHook, nullptr);
  // The stress file above stands for current results.
  savedResultsCurrent = std::exchange(design::AnalysisResultsCurrentHook, nullptr);
  // The displacements are captured by value because the hook outlives this call and its arguments.
  // The second argument is ignored, so a slot gets the same values whichever case it asks for.
  // Node numbers are turned into table rows first, and rows beyond the displacement table are
  // skipped.
  design::CaseDispReadHook = [displacementsZ](int32_t slot, int32_t) {
    for (const auto& [node, dz] : displacementsZ) {
      const std::size_t row = static_cast<std::size_t>(model::NodeIndexByNumber.at(static_cast<std::size_t>(node)));
      if (row < design::DesignNodeDispZ.size()) design::DesignNodeDispZ[row][static_cast<std::size_t>(slot)] = dz;
    }
  };
}

// Does not grow the table, so the row must exist already, or at() throws. DesignSectionCount is
// left alone too: a caller using a fifth row has to raise it from the build's 4.
design::DesignSectionRecord& TubeUserSection(int32_t row, const char* symbol, design::DesignKindCode kind, int32_t shape) {
  DesignSectionRecord& s = design::UserDesignSections.at(static_cast<std::size_t>(row));
  s = DesignSectionRecord{};
  s.Symbol = symbol;
  s.MemberKind = kind;
  s.ConcreteKind = 1;
  s.ConcreteFc = "24";
  s.FlangeSteelGrade = s.WebSteelGrade = "1";
  s.ShapeX = shape;
  s.ShapeXH = "300";
  // For a pipe this field holds the wall thickness, for a box the second side.
  s.ShapeXB = shape == 3 ? "9" : "300";
  s.ShapeXT1 = s.ShapeXT2 = "9";
  s.ConcreteFilling = kind == design::KindEncasedTube ? 1 : 2;
  // A filled tube has no concrete outside the steel, so its reinforcement fields keep the defaults
  // of the fresh record.
  if (kind == design::KindFilledTube) return s;
  s.RcShape = 1;
  s.RcWidth = s.RcDepth = "800";
  s.RcDt = "60";
  s.MainBarGrade = 5;
  s.MainBarDiameter = 25;
  s.MainBarCount1 = s.MainBarCount2 = 8;
  s.ShearBarGrade = 4;
  s.ShearBarDiameter = 10;
  s.ShearBarCountX = s.ShearBarCountY = 2;
  s.ShearBarPitch = "100";
  s.BPrimeX = s.BPrimeY = "250";
  return s;
}

// Call it only after a build: without one the saved hooks are empty and would replace the real
// ones. The design control goes back to its defaults, not to the values before the build, and the
// stress files stay on disk.
void DesignRunModelRelease() {
  design::StressFilesMakeHook = savedStressFiles;
  design::JointsWithoutForcesHook = savedJointsWithoutForces;
  design::AnalysisResultsCurrentHook = savedResultsCurrent;
  design::CaseDispReadHook = savedDisplacements;
  design::DesignControlDefaultsSet();
  design::DesignSectionCapacity = 0;
  design::UserDesignSections.clear();
  design::WorkDesignSections.clear();
  model::DataFilePath.clear();
}

}  // namespace zelk::testsupport
