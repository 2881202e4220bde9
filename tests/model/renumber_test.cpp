// Renumbering of nodes and frame members: the geometric order, the tolerance,
// every stored reference rewritten, idempotence and the saved file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/DataFilePath.h"
#include "model/MemberRenumber.h"
#include "model/ModelLists.h"
#include "model/NodeRenumber.h"
#include "support/ReaderModel.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

const std::string kRenumberModel = std::string(ZELK_FIXTURES_DIR) + "/oldformat/renumber_model.dat";

// Reads a 7.50 file made of `body` (keyword sections, without "STOP").
void ReadBody(const std::vector<std::string>& body) {
  Folder folder("renumber_body");
  std::vector<std::string> lines = {kHeader};
  lines.insert(lines.end(), body.begin(), body.end());
  // A load definition, so that the read does not ask for one.
  if (std::find(body.begin(), body.end(), "LOAD-DEFINITION") == body.end())
    lines.insert(lines.end(), {"LOAD-DEFINITION", " 1,0,0,0,\"lc\",0"});
  lines.push_back("STOP");
  const std::string path = folder.File("body.dat");
  WriteBytes(path, FileOf(lines));
  EmptyModel();
  ReadV75(path);
}

// ---- What a reference names, independent of numbers ------------------------------

std::string Fmt(double v) { return vb::CStr(v); }

std::string NodeKey(int64_t number) {
  if (!UserNumberInRange(number)) return "none";
  const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(number)];
  if (row < 1 || row > ModelHeader.NodeCount || NodeNumber[static_cast<std::size_t>(row)] != number) return "none";
  const auto r = static_cast<std::size_t>(row);
  return "(" + Fmt(NodeX[r]) + "," + Fmt(NodeY[r]) + "," + Fmt(NodeZ[r]) + ")";
}

std::string MemberKey(int32_t number) {
  const int64_t n = std::abs(static_cast<int64_t>(number));
  if (!UserNumberInRange(n)) return "none";
  const int32_t row = MemberIndexByNumber[static_cast<std::size_t>(n)];
  if (row < 1 || row > ModelHeader.FrameMemberCount || FrameMemberTable[static_cast<std::size_t>(row)].MemberNo != n)
    return "none";
  const auto r = static_cast<std::size_t>(row);
  return std::string(number < 0 ? "-" : "+") + NodeKey(MemberNodeI[r]) + NodeKey(MemberNodeJ[r]);
}

// Every node and member reference of the model, described by the geometry it
// names, sorted: renumbering must leave this unchanged.
std::vector<std::string> References() {
  const ModelHeaderRecord& h = ModelHeader;
  std::vector<std::string> refs;
  for (int32_t i = 1; i <= h.NodeCount; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const auto& b = NodeBoundaryTable[r];
    std::string codes;
    for (int k = 1; k <= 6; ++k) codes += std::to_string(b.BoundaryCode(k)) + vb::Trim(NodeSupportValueTable[r].SupportValueText[static_cast<std::size_t>(k)]) + ";";
    refs.push_back("node " + NodeKey(NodeNumber[r]) + codes + vb::Trim(NodeAttributeTable[r].PanelSymbol) +
                   vb::Trim(NodeTemperatureText[r]) + Fmt(NodeAttributeTable[r].LongTermWeight));
  }
  for (int32_t i = 1; i <= h.InclinedNodeCount; ++i)
    refs.push_back("inclined " + NodeKey(InclinedNodeTable[static_cast<std::size_t>(i)].NodeNo));
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const FrameMemberRecord& m = FrameMemberTable[r];
    std::string axis = std::to_string(m.AxisMethod);
    if (m.AxisMethod == 1 || m.AxisMethod == 2) axis += NodeKey(vb::CLng(vb::Val(m.AxisP1Text)));
    refs.push_back("member " + MemberKey(m.MemberNo) + vb::Trim(m.SectionName) + axis +
                   std::to_string(MemberPinI[r]) + std::to_string(MemberPinJ[r]));
  }
  for (int32_t i = 1; i <= h.TrussCount; ++i) {
    const TrussRecord& t = TrussTable[static_cast<std::size_t>(i)];
    refs.push_back("truss " + std::to_string(t.TrussNo) + NodeKey(t.NodeI) + NodeKey(t.NodeJ));
  }
  for (int32_t i = 1; i <= h.WallCount; ++i) {
    const WallRecord& w = WallTable[static_cast<std::size_t>(i)];
    std::string line = "wall " + std::to_string(w.WallNo);
    for (std::size_t k = 1; k <= 4; ++k) line += NodeKey(w.WallNode[k]);
    refs.push_back(line);
  }
  for (int32_t i = 1; i <= h.SameMoveGroupCount; ++i) {
    const SameMoveGroupRecord& g = SameMoveTable[static_cast<std::size_t>(i)];
    const int32_t rep = g.RepresentativeNode();
    std::string line = std::string("group ") + (rep < 0 ? "-" : "+") + NodeKey(std::abs(rep));
    for (int k = 1; k <= g.DependentCount(); ++k) line += NodeKey(g.DependentNode(k));
    refs.push_back(line);
  }
  for (int32_t i = 1; i <= h.NodeLoadTotal; ++i) {
    const NodeLoadRecord& l = NodeLoadTable[static_cast<std::size_t>(i)];
    refs.push_back("nodal load " + std::to_string(l.LoadDef) + NodeKey(l.LoadNode) + vb::Trim(l.LoadValueText[3]));
  }
  for (int32_t i = 1; i <= h.PlaneLoadCount; ++i) {
    const PlaneLoadRecord& p = PlaneLoadTable[static_cast<std::size_t>(i)];
    std::string line = "floor load " + std::to_string(p.LoadDef);
    for (std::size_t k = 1; k <= 4; ++k) line += NodeKey(p.PanelNode[k]);
    refs.push_back(line);
  }
  for (int32_t i = 1; i <= h.DistributedSpringCount; ++i)
    refs.push_back("spring " + MemberKey(DistributedSpringTable[static_cast<std::size_t>(i)].MemberNo));
  for (int32_t i = 1; i <= h.StressPointCount; ++i) {
    const StressPointRecord& p = StressPointTable[static_cast<std::size_t>(i)];
    refs.push_back("stress point " + MemberKey(p.MemberNo) + std::to_string(p.PointMethod));
  }
  for (int32_t i = 1; i <= h.CmqLoadTotal; ++i) {
    const CmqLoadRecord& l = CmqLoadTable[static_cast<std::size_t>(i)];
    refs.push_back("cmq " + std::to_string(l.LoadDef) + MemberKey(l.MemberNo));
  }
  for (int32_t i = 1; i <= h.MemberLoadTotal; ++i) {
    const MemberLoadRecord& l = MemberLoadTable[static_cast<std::size_t>(i)];
    refs.push_back("member load " + std::to_string(l.LoadDef) + MemberKey(l.MemberNo) + std::to_string(l.LoadDirection));
  }
  std::sort(refs.begin(), refs.end());
  return refs;
}

class Renumber : public ::testing::Test {
 protected:
  void SetUp() override {
    EmptyModel();
    ReadV75(kRenumberModel);
    // The renumbering leaves its record beside the data file: not among the fixtures.
    DataFilePath = (std::filesystem::temp_directory_path() / "zelk-renumber_model.dat").string();
    ASSERT_EQ(ModelHeader.NodeCount, 7);
    ASSERT_EQ(ModelHeader.FrameMemberCount, 6);
  }
  testing::ScriptedHooks hooks;
};

TEST_F(Renumber, NodesTakeTheNumbersOfTheirGeometricOrderAndEveryReferenceFollows) {
  const std::vector<std::string> before = References();
  for (const std::string& r : before) EXPECT_EQ(r.find("none"), std::string::npos) << r;
  NodeRenumber();
  EXPECT_EQ(References(), before);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Bottom level first, then front to back, then left to right.
  const double order[][3] = {{0, 0, 0}, {6000, 0, 0}, {0, 6000, 0}, {0, 0, 3000},
                             {6000, 0, 3000}, {0, 6000, 3000}, {6000, 6000, 3000}};
  for (std::size_t i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(NodeNumber[i], static_cast<int32_t>(i));
    EXPECT_EQ(NodeIndexByNumber[i], static_cast<int32_t>(i));
    EXPECT_DOUBLE_EQ(NodeX[i], order[i - 1][0]);
    EXPECT_DOUBLE_EQ(NodeY[i], order[i - 1][1]);
    EXPECT_DOUBLE_EQ(NodeZ[i], order[i - 1][2]);
  }
  for (int32_t n : {10, 20, 30, 40, 50, 60, 70}) EXPECT_EQ(NodeIndexByNumber[static_cast<std::size_t>(n)], 0) << n;
  EXPECT_EQ(MaxNodeNumber, 7);
  // The rigid floor keeps its sign; axis nodes are written as plain digits.
  EXPECT_EQ(SameMoveTable[1].RepresentativeNode(), -4);
  EXPECT_EQ(FrameMemberTable[MemberIndexByNumber[7]].AxisP1Text, vb::FixedWidth("7", 12));
  EXPECT_EQ(FrameMemberTable[MemberIndexByNumber[5]].AxisP1Text, vb::FixedWidth("1", 12));
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(Renumber, MembersAreOrderedByClassThenMidpointAndEveryReferenceFollows) {
  const std::vector<std::string> before = References();
  MemberRenumber();
  EXPECT_EQ(References(), before);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Class 1: old 3, 11, 12 (midpoints at Z 1500, by Y then X); class 2: old
  // 9 (Z 1500), then 7 and 5 (Z 3000, by Y).
  for (int32_t k = 1; k <= 6; ++k) {
    EXPECT_EQ(FrameMemberTable[static_cast<std::size_t>(k)].MemberNo, k);
    EXPECT_EQ(MemberIndexByNumber[static_cast<std::size_t>(k)], k);
  }
  EXPECT_EQ(MemberIndexByNumber[7], 0);
  EXPECT_EQ(MemberIndexByNumber[11], 0);
  EXPECT_EQ(MaxMemberNumber, 6);
  EXPECT_EQ(CmqLoadTable[1].MemberNo, -5);   // old -7
  EXPECT_EQ(MemberLoadTable[1].MemberNo, 4);  // old 9
  EXPECT_EQ(MemberLoadTable[3].MemberNo, -6);  // old -5
  EXPECT_EQ(DistributedSpringTable[1].MemberNo, 5);
  EXPECT_EQ(StressPointTable[2].MemberNo, 3);  // old 12
  // Pin flags follow the end codes of the member now in the row.
  EXPECT_EQ(MemberPinJ[5], 1);
  EXPECT_EQ(MemberPinI[5], 0);
  // Trusses and walls keep their numbers.
  EXPECT_EQ(TrussTable[1].TrussNo, 4);
  EXPECT_EQ(WallTable[1].WallNo, 2);
}

// Renumbering twice changes nothing more, and the renumbered model saves and
// reads back to the same file.
TEST_F(Renumber, IsIdempotentAndTheSavedModelReadsBackIdentically) {
  NodeRenumber();
  MemberRenumber();
  const std::string once = WrittenBytes();
  NodeRenumber();
  MemberRenumber();
  EXPECT_EQ(WrittenBytes(), once);

  Folder folder("renumber_back");
  const std::string path = folder.File("renumbered.dat");
  WriteBytes(path, text::Utf8ToCp932(once));
  EmptyModel();
  ReadV75(path);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
  EXPECT_EQ(WrittenBytes(), once);
  NodeRenumber();
  MemberRenumber();
  EXPECT_EQ(WrittenBytes(), once);
}

TEST_F(Renumber, NodeSelectionIsEmptied) {
  SelectedNodeList[0] = 2;
  SelectedNodeList[1] = 3;
  SelectedNodeList[2] = 5;
  NodeRenumber();
  EXPECT_EQ(SelectedNodeList[0], 0);
  EXPECT_EQ(SelectedNodeList[1], 0);
  EXPECT_EQ(SelectedNodeList[2], 0);
}

// Within the tolerance (0.00001) two coordinates count as equal.
TEST(RenumberTolerance, LevelsWithinTheToleranceAreOneLevel) {
  struct Case {
    const char* zOfFirst;  // node 1 at Y 5, node 2 at Y 2 and Z 3.0
    int32_t newNumberOfFirst;
  };
  for (const Case& c : {Case{"3.0", 2}, Case{"3.000008", 2}, Case{"2.999992", 2}, Case{"3.00002", 2},
                        Case{"2.99998", 1}}) {
    SCOPED_TRACE(c.zOfFirst);
    testing::ScriptedHooks hooks;
    ReadBody({"NODE", std::string("    1,0,5,") + c.zOfFirst + ",,    0,0.0,0.0,,0.0,",
              "    2,0,2,3.0,,    0,0.0,0.0,,0.0,"});
    NodeRenumber();
    // Node 1 (now at row newNumberOfFirst) keeps its Y.
    EXPECT_DOUBLE_EQ(NodeY[static_cast<std::size_t>(c.newNumberOfFirst)], 5.0);
  }
  // Equal Z and Y: X decides; all three within the tolerance: the order stays.
  {
    testing::ScriptedHooks hooks;
    ReadBody({"NODE", "    1,7,0,3.0,,    0,0.0,0.0,,0.0,", "    2,5,0.000005,3.000008,,    0,0.0,0.0,,0.0,",
              "    3,6.999995,0,3.0,,    0,0.0,0.0,,0.0,"});
    NodeRenumber();
    EXPECT_DOUBLE_EQ(NodeX[1], 5.0);
    EXPECT_DOUBLE_EQ(NodeX[2], 7.0);
    EXPECT_DOUBLE_EQ(NodeX[3], 6.999995);  // within the tolerance of 7: stays behind it
  }
}

TEST(RenumberMissing, NodeReferencesToMissingNodesBecomeZero) {
  testing::ScriptedHooks hooks;
  ReadBody({"NODE", "   12,0,0,0,,    0,0.0,0.0,,0.0,", "    3,0,0,1,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION",
            " 1,0,0,0,\"lc\",0", "F-NODE", "   50,0,0,-1,,,", "   12,0,0,-2,,,"});
  NodeRenumber();
  EXPECT_EQ(NodeLoadTable[1].LoadNode, 0);
  EXPECT_EQ(NodeLoadTable[2].LoadNode, 1);
}

TEST(RenumberEmpty, ModelsWithoutNodesOrMembersEndWithEmptyMaps) {
  testing::ScriptedHooks hooks;
  ReadBody({"LOAD-DEFINITION", " 1,0,0,0,\"lc\",0"});
  NodeRenumber();
  MemberRenumber();
  EXPECT_EQ(MaxNodeNumber, 0);
  EXPECT_EQ(MaxMemberNumber, 0);
  EXPECT_EQ(std::count(NodeIndexByNumber.begin(), NodeIndexByNumber.end(), 0),
            static_cast<long>(NodeIndexByNumber.size()));
  EXPECT_EQ(std::count(MemberIndexByNumber.begin(), MemberIndexByNumber.end(), 0),
            static_cast<long>(MemberIndexByNumber.size()));
}

// A reference to a member that does not exist would name a real member after
// the renumbering: it becomes 0, and the references are listed once.
TEST(RenumberMissing, MemberReferencesToMissingMembersBecomeZeroAndAreShownOnce) {
  testing::ScriptedHooks hooks;
  ReadBody({"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,", "    2,0,0,3,,    0,0.0,0.0,,0.0,",
            "MATERIAL", " 1,205000,79000,0.000012,0.3,77,\"s\"", "SECTION",
            "C1, 1,1,1,600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"\"", "MEMBER", "  500,    1,    2,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "    5,    2,    1,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "STRESS-POINT", "    2,0,4,,,,,,,", "LOAD-DEFINITION", " 1,0,0,0,\"lc\",0", "F-CMQ",
            "   -1,1,2,3,4,5,6,7,8,9,10,11,12", "F-MEMBER", "   70,0,12,3,1.5,,0.0,2.5,,,,,,,",
            "  500,0,12,3,1.5,,0.0,2.5,,,,,,,", "    5,0,12,3,1.5,,0.0,2.5,,,,,,,"});
  int shows = 0;
  hooks.ExpectModalShow("frmBoard", [&](forms::Form& form) {
    ++shows;
    EXPECT_EQ(form.Caption(), std::string(MissingMemberBoardCaption));
    form.Hide();
  });
  MemberRenumber();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(StressPointTable[1].MemberNo, 0);
  EXPECT_EQ(CmqLoadTable[1].MemberNo, 0);
  EXPECT_EQ(MemberLoadTable[1].MemberNo, 0);
  // Both members have their midpoint at the same place: file order decides.
  EXPECT_EQ(MemberLoadTable[2].MemberNo, 1);
  EXPECT_EQ(MemberLoadTable[3].MemberNo, 2);
  EXPECT_EQ(MemberIndexByNumber[5], 0);
  EXPECT_EQ(MemberIndexByNumber[500], 0);
  EXPECT_EQ(MemberIndexByNumber[1], 1);
  EXPECT_EQ(MemberIndexByNumber[2], 2);
}

// Members of class 8, or without a section, follow every member of classes 1
// to 6 whatever their position.
TEST(RenumberClasses, UnclassifiedMembersComeLast) {
  testing::ScriptedHooks hooks;
  ReadBody({"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,", "    2,0,0,3,,    0,0.0,0.0,,0.0,",
            "    3,0,0,9,,    0,0.0,0.0,,0.0,", "    4,0,0,12,,    0,0.0,0.0,,0.0,", "MATERIAL",
            " 1,205000,79000,0.000012,0.3,77,\"s\"", "SECTION", "C1, 1,1,1,600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"\"",
            "G1, 1,2,1,600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"\"", "B8, 1,8,0,1,1,1,1,,,,,,,,,0,0,,,,,\"\"", "MEMBER",
            "    1,    1,    2,0,0,0,0,0,0,B8,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "    2,    1,    2,0,0,0,0,0,0,G1,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "    3,    3,    4,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "    4,    1,    2,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0,,,,,,,,,,,,,"});
  MemberRenumber();
  const char* sections[] = {"", "C1", "C1", "G1", "B8"};
  for (std::size_t k = 1; k <= 4; ++k) EXPECT_EQ(vb::Trim(FrameMemberTable[k].SectionName), sections[k]) << k;
  EXPECT_EQ(MemberNodeI[1], 1);  // the lower C1 first
  EXPECT_EQ(MemberNodeI[2], 3);
}

}  // namespace
}  // namespace zelk::model::reader_test

namespace zelk::model::reader_test {
namespace {

// A section of shape 91 records its members' rows: after renumbering, the
// new rows.
TEST(RenumberClasses, Shape91SectionsHoldTheNewRowsOfTheirMembers) {
  testing::ScriptedHooks hooks;
  ReadBody({"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,", "    2,0,0,3,,    0,0.0,0.0,,0.0,",
            "    3,0,0,6,,    0,0.0,0.0,,0.0,", "MATERIAL", " 1,205000,79000,0.000012,0.3,77,\"s\"", "SECTION",
            "C1, 1,1,1,600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"\"", "K9, 1,1,91,600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"\"",
            "MEMBER", "   30,    2,    3,0,0,0,0,0,0,C1,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "   10,    2,    3,0,0,0,1,0,0,K9,    0,0,0,0,0,0,0,,,,,,,,,,,,,",
            "   20,    1,    2,0,0,0,0,0,0,K9,    0,0,0,0,0,0,0,,,,,,,,,,,,,"});
  MemberRenumber();
  // Old 20 (lowest) is 1; old 30 and 10 share a midpoint and stay in the
  // order the exchanges leave them: 10 then 30.
  EXPECT_EQ(vb::Trim(FrameMemberTable[1].SectionName), "K9");
  EXPECT_EQ(vb::Trim(FrameMemberTable[2].SectionName), "K9");
  EXPECT_EQ(vb::Trim(FrameMemberTable[3].SectionName), "C1");
  EXPECT_FLOAT_EQ(SectionTable[2].DrawDim[2], 1.0f);
  EXPECT_FLOAT_EQ(SectionTable[2].DrawDim[3], 2.0f);
  // End code 4 (x at J) of the member now in row 2 is a pin.
  EXPECT_EQ(MemberPinJ[2], 1);
  EXPECT_EQ(MemberPinI[2], 0);
}

}  // namespace
}  // namespace zelk::model::reader_test
