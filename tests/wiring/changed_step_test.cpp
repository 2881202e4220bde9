// The model-changed step: first change against later ones, stale results,
// undo lists, backup timer, member geometry, expanded floor loads, section
// classes and the data-table check marks.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/BackupTimerState.h"
#include "app/MainMenuState.h"
#include "app/ResultMenuState.h"
#include "loads/floor/FloorLoadState.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/LoadDefinitionState.h"
#include "model/PropertyTables.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/RecordingResultConverter.h"
#include "support/ScriptedHooks.h"

namespace zelk::model {
namespace {

using namespace zelk::testsupport;

class ModelChangedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    app::BackupTimerStop();
    app::BackupMinuteCount = 0;
    analysis::DataFolder = "/data/job";
    ModelHeader.AnalysisCaseCount = 3;
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 3, 4, 0);
    MemberAdd(10, 1, 2);
  }

  // The state results leave behind once they have been loaded.
  static void ResultsShown() {
    analysis::CurrentAnalysisCase = 2;
    app::ResultMenuEnable(-1);
    app::DiagramCheckBoxChecked[0] = true;
    app::OptionEListMenuEnable(-1);
    app::OptionMListMenuEnable(-1);
    app::EigenResultsReady = 1;
    analysis::NodeDisplacement[1].Value[2] = 0.5f;
  }

  static void UndoListsFilled() {
    SetList(NodeUndoList, {1, 2});
    SetList(ElementUndoList, {1});
  }

  testing::ScriptedHooks hooks_;
  ConvertersInstalled converters_;
};

TEST_F(ModelChangedTest, FirstChangeMarksModifiedAndDropsResults) {
  ModelModified = 0;
  ResultsShown();
  UndoListsFilled();

  ModelChanged();

  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 0);
  EXPECT_FALSE(app::ResultMenuEnabled);
  EXPECT_FALSE(app::DiagramCheckBoxChecked[0]);
  EXPECT_FALSE(app::OptionEListMenuEnabled);
  EXPECT_FALSE(app::OptionMListMenuEnabled);
  EXPECT_EQ(app::EigenResultsReady, 0);
  EXPECT_EQ(analysis::NodeDisplacement[1].Value[2], 0.0f);
  // The undo of a copy ends with any change, the first one included.
  EXPECT_EQ(NodeUndoList[0], 0);
  EXPECT_EQ(ElementUndoList[0], 0);
  ASSERT_EQ(converters_.result->notices.size(), 1u);
  EXPECT_EQ(converters_.result->notices[0].dataFolder, "/data/job");
  EXPECT_EQ(converters_.result->notices[0].code, 4);
  EXPECT_EQ(converters_.result->notices[0].count, 3);
  EXPECT_EQ(converters_.eigen->notices.size(), 1u);
  EXPECT_TRUE(app::BackupTimerRunning());
  EXPECT_EQ(app::BackupTimerInterval, 60000);
  EXPECT_EQ(app::BackupMinuteCount, 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(ModelChangedTest, LaterChangeKeepsResultStateButEndsUndoAndTellsComponents) {
  ModelChanged();  // the first change
  ResultsShown();
  UndoListsFilled();
  app::BackupMinuteCount = 3;  // the timer runs and has counted

  ModelChanged();

  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 2);
  EXPECT_TRUE(app::ResultMenuEnabled);
  EXPECT_TRUE(app::OptionEListMenuEnabled);
  EXPECT_EQ(app::EigenResultsReady, 1);
  EXPECT_EQ(analysis::NodeDisplacement[1].Value[2], 0.5f);
  // On every change: undo ended, section-design list off, components told.
  EXPECT_EQ(NodeUndoList[0], 0);
  EXPECT_EQ(ElementUndoList[0], 0);
  EXPECT_FALSE(app::OptionMListMenuEnabled);
  EXPECT_EQ(converters_.result->notices.size(), 2u);
  EXPECT_EQ(converters_.eigen->notices.size(), 2u);
  // A running timer keeps its count.
  EXPECT_TRUE(app::BackupTimerRunning());
  EXPECT_EQ(app::BackupMinuteCount, 3);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(ModelChangedTest, AModelWithoutDataFolderHasNoResultsToDiscard) {
  analysis::DataFolder.clear();
  ModelChanged();
  EXPECT_TRUE(converters_.result->notices.empty());
  EXPECT_TRUE(converters_.eigen->notices.empty());
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(ModelChangedTest, MemberGeometryFollowsTheNodes) {
  MemberAdd(11, 1, 99);  // its J node does not exist
  MemberAdd(12, 2, 2);   // both ends the same node
  NodeX[2] = 6;
  NodeY[2] = 8;
  OperationCancelled = 1;  // the caller's own outcome

  ModelChanged();

  const auto& g = MemberGeometryTable[1];
  EXPECT_DOUBLE_EQ(g.GeometryLength, 10.0);
  EXPECT_DOUBLE_EQ(g.DirCosX, 0.6);
  EXPECT_DOUBLE_EQ(g.DirCosY, 0.8);
  EXPECT_DOUBLE_EQ(g.DirCosZ, 0.0);
  for (int row : {2, 3}) {
    EXPECT_EQ(MemberGeometryTable[static_cast<std::size_t>(row)].GeometryLength, 0.0) << row;
    EXPECT_EQ(MemberGeometryTable[static_cast<std::size_t>(row)].DirCosX, 0.0) << row;
  }
  EXPECT_EQ(OperationCancelled, 1);
}

TEST_F(ModelChangedTest, ExpandedLoadsAreDiscardedOnceAfterAnExpansion) {
  const auto expanded = [] {
    ExpandedNodeLoadTable[1].LoadDef = 2;
    ExpandedNodeLoadTable[1].LoadNode = 1;
    ModelHeader.ExpandedNodeLoadCount = 1;
    LoadDefinitionTable[2].ExpandedNodeLoadCountOfDef = 1;
    ExpandedMemberLoadTable[1].LoadDef = 1;
    ExpandedMemberLoadTable[1].MemberNo = 10;
    ModelHeader.ExpandedMemberLoadCount = 1;
    LoadDefinitionTable[1].ExpandedMemberLoadCountOfDef = 1;
  };
  expanded();
  loads::ExpandedLoadsDiscarded = 0;

  ModelChanged();

  EXPECT_EQ(loads::ExpandedLoadsDiscarded, 1);
  EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 0);
  EXPECT_EQ(ModelHeader.ExpandedMemberLoadCount, 0);
  EXPECT_EQ(ExpandedNodeLoadCapacity, 3000);
  EXPECT_EQ(ExpandedNodeLoadTable.size(), 3001u);
  EXPECT_EQ(ExpandedNodeLoadTable[1].LoadNode, 0);
  EXPECT_EQ(LoadDefinitionTable[2].ExpandedNodeLoadCountOfDef, 0);
  EXPECT_EQ(LoadDefinitionTable[1].ExpandedMemberLoadCountOfDef, 0);
  EXPECT_TRUE(ModelInvariantsHold());

  // Expanded again by the user (the flag says so): kept until the next expansion.
  expanded();
  ModelChanged();
  EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 1);
  EXPECT_EQ(ExpandedNodeLoadTable[1].LoadNode, 1);
}

TEST_F(ModelChangedTest, DataTableMarksFollowTheTables) {
  NodeLoadAdd(2, 1);
  ModelHeader.AnalysisCaseCount = 0;
  loads::CurrentLoadDefinition = 1;
  ModelChanged();
  const auto& mark = app::DataTableMenuChecked;
  EXPECT_TRUE(mark[3]);    // nodes
  EXPECT_TRUE(mark[12]);   // frame members
  EXPECT_FALSE(mark[13]);  // no trusses
  EXPECT_TRUE(mark[18]);   // a definition has loads
  EXPECT_FALSE(mark[20]);  // but not the current one
  EXPECT_FALSE(mark[24]);

  loads::CurrentLoadDefinition = 2;
  ModelChanged();
  EXPECT_TRUE(mark[20]);
}

TEST_F(ModelChangedTest, AnInvalidSectionClassIsAskedOnceAndAValidAnswerKept) {
  const int32_t bad = SectionAdd("C1", 0);
  const int32_t good = SectionAdd("G1", 1);
  FrameMemberTable[1].SectionRow = bad;
  FrameMemberTable[1].SectionName = SectionTable[static_cast<std::size_t>(bad)].Symbol;
  MemberAdd(11, 1, 2, bad);
  MemberAdd(12, 1, 2, good);
  const std::string prompt = "断面性能 C1     の断面種別を１～４のいずれかに設定し直してください。";

  // Declined: nothing stored, drawing takes class 4, and it is not asked again.
  hooks_.ExpectInputBox(prompt, "");
  ModelChanged();
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(SectionKind[static_cast<std::size_t>(bad)], 0);
  int32_t kind = 0, rowI = 0, rowJ = 0;
  ElementSectionKind(1, kind, rowI, rowJ);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(rowI, 1);
  EXPECT_EQ(rowJ, 2);
  ModelChanged();

  // After a save (the flag back to 0) it is asked once more; 3 is stored.
  ModelModified = 0;
  hooks_.ExpectInputBox(prompt, "3");
  ModelChanged();
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(SectionKind[static_cast<std::size_t>(bad)], 3);
  EXPECT_EQ(SectionTable[static_cast<std::size_t>(bad)].Kind, 3);
  ElementSectionKind(2, kind, rowI, rowJ);
  EXPECT_EQ(kind, 3);
}

}  // namespace
}  // namespace zelk::model
