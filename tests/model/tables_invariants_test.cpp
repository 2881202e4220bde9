// The model invariant checker finds each kind of broken rule, so the tests of
// later operations can rely on it.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "support/ModelInvariants.h"

namespace zelk::model {
namespace {

using testsupport::ModelInvariantViolations;
using testsupport::StartNewModel;

class InvariantsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartNewModel(); }
  void TearDown() override { StartNewModel(); }
};

// A consistent little model: two nodes, one member, one nodal load of definition 1.
void SmallModel() {
  ModelHeader.NodeCount = 2;
  NodeNumber[1] = 10;
  NodeNumber[2] = 20;
  NodeIndexByNumber[10] = 1;
  NodeIndexByNumber[20] = 2;
  ModelHeader.FrameMemberCount = 1;
  FrameMemberTable[1].MemberNo = 5;
  MemberIndexByNumber[5] = 1;
  ModelHeader.NodeLoadTotal = 1;
  LoadDefinitionTable[1].NodeLoadCount = 1;
  NodeLoadTable[1].LoadDef = 1;
  NodeLoadTable[1].LoadNode = 10;
}

struct BreakCase {
  const char* name;
  std::function<void()> breakIt;
  const char* expected;  // text the violation contains
};

TEST_F(InvariantsTest, ReportsEachBrokenRule) {
  SmallModel();
  ASSERT_TRUE(testsupport::ModelInvariantsHold());
  for (const BreakCase& c : {
           BreakCase{"total", [] { LoadDefinitionTable[1].NodeLoadCount = 2; }, "NodeLoadTotal 1 differs"},
           {"stale map", [] { NodeIndexByNumber[30] = 3; }, "NodeIndexByNumber(30) = 3"},
           {"wrong row", [] { MemberIndexByNumber[6] = 1; }, "MemberIndexByNumber(6) = 1"},
           {"load def", [] { NodeLoadTable[1].LoadDef = 2; }, "names load definition 2"},
           {"count", [] { ModelHeader.MaterialCount = 51; }, "MaterialCount 51"},
           {"section class",
            [] {
              ModelHeader.SectionCount = 1;
              SectionTable[1].Kind = 2;
              SectionTable[1].SectionAuxValue = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
              SectionKind[1] = 3;
            },
            "SectionKind(1) = 3 but the row's Kind is 2"},
       }) {
    SCOPED_TRACE(c.name);
    StartNewModel();
    SmallModel();
    c.breakIt();
    const auto problems = ModelInvariantViolations();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

TEST_F(InvariantsTest, AcceptsAMemberStoredUnderItsAbsoluteNumber) {
  SmallModel();
  FrameMemberTable[1].MemberNo = -5;
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Every store of a section keeps its two classes in step: a section with
// stiffness takes its Kind, one without stands unclassified (a Kind of 0
// becoming 8 too); a class given later goes into both.
TEST_F(InvariantsTest, SectionStoreAndClassSetKeepTheClassesInStep) {
  struct Case {
    const char* name;
    int16_t kind;
    bool stiffness;
    int16_t storedKind;
    int32_t sectionKind;
  };
  for (const Case& c : {Case{"classified", 2, true, 2, 2}, Case{"no stiffness", 3, false, 3, SectionKindUnclassified},
                        Case{"no stiffness, no class", 0, false, SectionKindUnclassified, SectionKindUnclassified},
                        Case{"truss", SectionKindTruss, true, SectionKindTruss, SectionKindTruss}}) {
    SCOPED_TRACE(c.name);
    StartNewModel();
    ModelHeader.SectionCount = 1;
    SectionRecord r;
    r.Kind = c.kind;
    r.SectionAuxValue = c.stiffness ? std::array<float, 5>{0.0f, 1.0f, 1.0f, 1.0f, 1.0f} : std::array<float, 5>{};
    SectionStore(1, r);
    EXPECT_EQ(SectionTable[1].Kind, c.storedKind);
    EXPECT_EQ(SectionKind[1], c.sectionKind);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    SectionClassSet(1, 4);
    EXPECT_EQ(SectionTable[1].Kind, 4);
    EXPECT_EQ(SectionKind[1], 4);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
  }
}

}  // namespace
}  // namespace zelk::model
