// What a new model holds: every default ModelNew sets, and nothing of the
// model before it.
#include <gtest/gtest.h>

#include "analysis/ResultTables.h"
#include "app/BackupTimerState.h"
#include "edit/FrmMemberInf.h"
#include "app/MainMenuState.h"
#include "edit/FrmNodeInf.h"
#include "model/LoadDefinitionState.h"
#include "loads/floor/FloorLoadState.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::model {
namespace {

using testsupport::ModelInvariantsHold;
using testsupport::StartNewModel;

// Fills the global model, load, analysis, design and view state with leftovers, starts a new model
// and checks what the globals hold afterwards. A test calls DirtyModel first and StartNewModel
// second; the checks then look for the defaults, for emptied rows and for the few values that are
// meant to survive. Text fields have a fixed width and are padded with blanks, so an emptied text
// compares equal to a run of blanks, not to an empty string.
std::string Field(const char* value, int width) { return AsciiField(value, width); }

// Fills the model with a little of everything, as a file read would.
void DirtyModel() {
  // The values need not form a consistent model: two nodes are counted here but only one node row
  // is filled. What matters is that a value differs from what the tests expect after the new
  // model, or the check could not notice a missing reset.
  ModelHeader.NodeCount = 2;
  ModelHeader.FrameMemberCount = 1;
  ModelHeader.TrussCount = 1;
  ModelHeader.WallCount = 1;
  ModelHeader.CmqRigidZoneFlag = 1;
  ModelHeader.TorsionIgnoreFlag = 1;
  ModelHeader.ShapeFactorAutoFlag = 1;
  ModelHeader.UnitSystem = 6;
  ModelHeader.SiFactorText = Field("9.8", 12);
  ModelHeader.TensionIterationCount = 9;
  ModelHeader.EqualTolerance = 1;
  ModelHeader.BandWidth = 30;
  ModelHeader.ModelTitle = Field("OLD", 40);
  ModelHeader.LoadDefinitionCount = 3;
  // Goes with row 4000 of the node load table, written further down after the table has grown.
  ModelHeader.NodeLoadTotal = 4000;
  ModelHeader.PlaneLoadCount = 2;
  MaxNodeNumber = MaxMemberNumber = MaxTrussNumber = MaxWallNumber = MaxPlaneLoadNumber = 9;
  CommentSections[0] = 3;
  NodeNumber[1] = 10;
  NodeXText[1] = Field("1.50", 16);
  NodeX[1] = 1.5;
  NodeAttributeTable[1].PanelSymbol = Field("P1", 7);
  NodeBoundaryTable[1].BoundaryCode(DofZ) = 4;
  NodeSupportValueTable[1].SupportValueText[DofZ] = Field("100", 12);
  NodeIndexByNumber[10] = 1;
  MemberIndexByNumber[50000] = 1;  // above the member tier value
  TrussIndexByNumber[7] = 1;
  WallIndexByNumber[8] = 1;
  PlaneLoadIndexByNumber[9] = 1;
  FrameMemberTable[1].MemberNo = 50000;
  // Unlike the rest of this row, the count is expected to come through a new model unchanged, so 4
  // is also the value checked afterwards.
  FrameMemberTable[1].IntermediatePointCount = 4;
  FrameMemberTable[3400].MemberNo = 3400;  // above the tier value, inside the arrays
  TrussTable[1].TrussNo = 7;
  WallTable[1].WallNo = 8;
  SectionTable[5].Symbol = Field("C1", 7);
  SectionKind[5] = 2;
  // From here on, several rows lie far beyond the counts set above, for example material 50 and
  // seismic group 1000. Clearing only the counted rows would leave them behind.
  MaterialTable[50].MaterialNo = 50;
  SameMoveTable[200].DependentNode(1000) = 3;
  InclinedNodeTable[300].NodeNo = 1;
  UnitLoadTable[500].Symbol = Field("DL", 6);
  SeismicGroupTable[1000].GroupNo = 4;
  SeismicBasicData.SoilType = 3;
  LoadDefinitionTable[1].LoadDefinitionName = Field("DEAD", 36);
  LoadDefinitionTable[1].LoadDefinitionLastField = 7;
  LoadDefinitionTable[2].PlaneLoadCountOfDef = 2;
  AnalysisCaseTable[150].CaseName = Field("CASE", 36);
  // A new model has room for 3000 node loads, so the table has to grow before row 4000 can be
  // written. Without these calls the writes below would run past its end.
  NodeLoadTableGrow();
  NodeLoadTableGrow();
  NodeLoadTable[4000].LoadNode = 10;
  NodeLoadTable[4000].LoadDef = 1;
  // Takes the plane load table past its starting size too, so the capacity test can see it come
  // back to 3000.
  PlaneLoadTableGrow();
  PlaneLoadTable[1].PlaneLoadNo = 9;
  PlaneLoadList[0] = 1;
  // Element 0 of a list holds the number of entries and the entries follow from element 1. Both
  // are set, because resetting the count alone would leave the old entry in place.
  SelectedNodeList[0] = 1;
  SelectedNodeList[1] = 1;
  SelectedElementList[0] = 1;
  PendingNodeDeletions[0] = 1;
  PendingElementDeletions[0] = 1;
  DisplayedElementList[1] = 1;
  ModelModified = 1;
  loads::CurrentLoadDefinition = 3;
  loads::ExpandedLoadsDiscarded = 1;
  analysis::CurrentAnalysisCase = 2;
  analysis::CurveCase = 2;
  analysis::PlotFilePath = "C:\\old.plt";
  analysis::OptionMModified = 1;
  analysis::NodeDisplacement[1].Value[0] = 1;
  // Leaves the timer running, so that a new model has to stop it.
  app::BackupTimerStart();
  // Element 0 of the load definition menu is left out here; the test expects it to be visible
  // after the new model.
  for (std::size_t i = 1; i <= 20; ++i) {
    app::LoadDefinitionMenuVisible[i] = true;
    app::LoadDefinitionMenuChecked[i] = true;
    app::AnalysisCaseMenuVisible[i] = true;
  }
  // Checks every item, including the one that a new model leaves checked.
  app::DataTableMenuChecked.fill(true);
  view::ViewMode = view::ViewModeResults;
  // Begins a pick, so that the mouse mode has something to return to Idle from.
  view::PickBegin(view::NodeRangeBy::None);
  // The default angle is 35, so 0 counts as a leftover here.
  view::ViewAngleX = 0;
  view::DisplayConditions.DisplayProjection = 1;
  view::MemberLabelField = 3;
  design::DesignControl.DesignMethod = 1;
  design::DesignControl.DesignSectionCount = 2;
  design::DesignMaterial.ConcreteFc = "30";
  design::UserDesignSections[1].Symbol = "G1";
  // Two labels are set because they end differently: the force label is blanked and the floor area
  // label is kept.
  UnitLabelsRecord.UnitForce = Field("kN", 12);
  UnitLabelsRecord.UnitFloorArea = Field("m2", 12);
}

// SetUp also guarantees the table sizes that DirtyModel counts on when it grows the load tables.
// TearDown is needed because DirtyModel leaves a running timer, enlarged tables and changed
// globals, which would otherwise reach the next test in the same process.
class ModelNewTest : public ::testing::Test {
 protected:
  void SetUp() override { StartNewModel(); }
  void TearDown() override { StartNewModel(); }
};

TEST_F(ModelNewTest, SetsTheControlValuesAndEmptiesTheHeader) {
  DirtyModel();
  StartNewModel();
  const ModelHeaderRecord& h = ModelHeader;
  EXPECT_EQ(h.CmqRigidZoneFlag, 0);
  EXPECT_EQ(h.TorsionIgnoreFlag, 0);
  EXPECT_EQ(h.ShapeFactorAutoFlag, 0);
  EXPECT_EQ(h.UnitSystem, 1);
  // Seven characters and five blanks make up the field width of 12.
  EXPECT_EQ(h.SiFactorText, "9.80665     ");
  EXPECT_EQ(h.TensionIterationCount, 5);
  EXPECT_EQ(h.EqualTolerance, 0.0001);
  EXPECT_EQ(h.ModelTitle, std::string(40, ' '));
  EXPECT_EQ(h.NodeCount, 0);
  EXPECT_EQ(h.FrameMemberCount, 0);
  EXPECT_EQ(h.BandWidth, 0);
  EXPECT_EQ(h.NodeLoadTotal, 0);
  EXPECT_EQ(h.PlaneLoadCount, 0);
  // The one count that does not go to 0: a new model keeps a single, unnamed load definition.
  EXPECT_EQ(h.LoadDefinitionCount, 1);
  // One sum stands for five checks, since numbers in use are positive: DirtyModel sets each to 9,
  // so a single one not reset would already give 9.
  EXPECT_EQ(MaxNodeNumber + MaxMemberNumber + MaxTrussNumber + MaxWallNumber + MaxPlaneLoadNumber, 0);
  EXPECT_EQ(CommentSections[0], 0);
  EXPECT_EQ(ModelModified, 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

// The building height is a field of 12 characters, the three factors are fields of 6, which is why
// the expected texts carry trailing blanks. The soil type goes from 3 back to 2.
TEST_F(ModelNewTest, SetsTheSeismicDefaults) {
  DirtyModel();
  StartNewModel();
  EXPECT_EQ(SeismicBasicData.SeismicFlag, 0);
  EXPECT_EQ(SeismicBasicData.BuildingHeightText, Field("0", 12));
  EXPECT_EQ(SeismicBasicData.ZoneFactorText, "1.0   ");
  EXPECT_EQ(SeismicBasicData.SoilType, 2);
  EXPECT_EQ(SeismicBasicData.BaseShearText, "0.2   ");
  EXPECT_EQ(SeismicBasicData.PeriodAlphaText, "0.0   ");
  EXPECT_EQ(SeismicGroupTable[1000].GroupNo, 0);
}

// Row 1 held the definition DEAD with a last field of 7. The new definition uses the same row, so
// the row has to be emptied first and not merely renamed. The menus must agree with the table:
// entry 1 is visible and checked, and entries 2 to 20 are hidden.
TEST_F(ModelNewTest, LeavesOneUnnamedLoadDefinitionSelected) {
  DirtyModel();
  StartNewModel();
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);
  EXPECT_EQ(loads::CurrentLoadDefinition, 1);
  const LoadDefinitionRecord& d = LoadDefinitionTable[1];
  EXPECT_EQ(d.LoadDefinitionName, std::string(36, ' '));
  EXPECT_EQ(d.LoadDefinitionLastField, 0);  // nothing of the old definition passes on
  EXPECT_EQ(LoadDefinitionTable[2].PlaneLoadCountOfDef, 0);
  // There is no analysis case in a new model, so the current case is 0, whereas the current load
  // definition is 1.
  EXPECT_EQ(analysis::CurrentAnalysisCase, 0);
  EXPECT_EQ(analysis::CurveCase, 0);
  EXPECT_TRUE(app::LoadDefinitionMenuVisible[0]);
  EXPECT_TRUE(app::LoadDefinitionMenuVisible[1]);
  EXPECT_TRUE(app::LoadDefinitionMenuChecked[1]);
  // The definition has no name yet, so the caption shows only its number.
  EXPECT_EQ(app::LoadDefinitionLabelCaption, "荷重定義 1");
  for (std::size_t i = 2; i <= 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(app::LoadDefinitionMenuVisible[i]);
    EXPECT_FALSE(app::LoadDefinitionMenuChecked[i]);
  }
  for (std::size_t i = 1; i <= 20; ++i) EXPECT_FALSE(app::AnalysisCaseMenuVisible[i]) << i;
}

// DirtyModel changes the design method, the section count, the concrete strength and the symbol of
// section 1, so these four show a reset; the other values are compared with their defaults. Most
// numbers in these records are kept as text without padding, so an unset one is an empty string.
TEST_F(ModelNewTest, SetsTheDesignConditionAndMaterialDefaults) {
  DirtyModel();
  StartNewModel();
  const design::DesignControlRecord& c = design::DesignControl;
  EXPECT_EQ(c.DesignCaseLayout, 1);
  EXPECT_EQ(c.LongTermCase, 1);
  // None of the four horizontal directions has a load case yet; only the long-term case is given,
  // as 1.
  EXPECT_EQ(c.CaseXPlus + c.CaseXMinus + c.CaseYPlus + c.CaseYMinus, 0);
  EXPECT_EQ(c.ListingLinesPerPage, 80);
  EXPECT_EQ(c.DesignSectionCount, 0);
  EXPECT_EQ(c.MembersPerSymbol, 5);
  EXPECT_EQ(c.DesignMethod, 0);
  EXPECT_EQ(c.LongTermEndPosition, 0);
  EXPECT_EQ(c.HorizontalEndPosition, 0);
  EXPECT_EQ(c.RcBeamShearMethod, 1);
  EXPECT_EQ(c.RcBeamQeFactor, "2.0");
  EXPECT_EQ(c.RcBeamMyFactor, "1.1");
  EXPECT_EQ(c.RcBeamDt, "60");
  EXPECT_EQ(c.RcBeamDs, "");
  EXPECT_EQ(c.RcBeamAngleLimit, "");
  EXPECT_EQ(c.RcColumnShearMethod, 1);
  EXPECT_EQ(c.RcColumnQeFactor, "2.0");
  EXPECT_EQ(c.RcColumnMyFactor, "1.1");
  EXPECT_EQ(c.RcColumnNeFactor, "2.0");
  EXPECT_EQ(c.RcColumnPwMin, "0.2");
  EXPECT_EQ(c.RcColumnDt, "60");
  EXPECT_EQ(c.RcColumnDs, "");
  // Beams and columns of steel share the same six defaults, so one loop body checks both. The
  // names in the binding follow the order of the tuple members, and a change to one list must be
  // made in the others.
  for (const auto& [webBending, flag2, flangeHoles, webHoles, bolt, reduction] :
       {std::tuple{c.SteelBeamWebBending, c.SteelBeamFlag2, c.SteelBeamFlangeHoles,
                   c.SteelBeamWebHoles, c.SteelBeamBoltDiameter, c.SteelBeamWebReduction},
        std::tuple{c.SteelColumnWebBending, c.SteelColumnFlag2, c.SteelColumnFlangeHoles,
                   c.SteelColumnWebHoles, c.SteelColumnBoltDiameter, c.SteelColumnWebReduction}}) {
    EXPECT_EQ(webBending, 0);
    EXPECT_EQ(flag2, 1);
    EXPECT_EQ(flangeHoles, 1);
    EXPECT_EQ(webHoles, 1);
    EXPECT_EQ(bolt, "20");
    EXPECT_EQ(reduction, "15");
  }
  EXPECT_EQ(c.SteelBeamAngleLimit, "");
  EXPECT_EQ(c.SteelBeamBracingKind, 1);
  EXPECT_EQ(c.SteelBeamBracingSpacing, "");
  EXPECT_EQ(c.SteelColumnBucklingX, "1.0");
  EXPECT_EQ(c.SteelColumnBucklingY, "1.0");

  const design::DesignMaterialRecord& m = design::DesignMaterial;
  EXPECT_EQ(m.ConcreteKind, 1);
  EXPECT_EQ(m.ConcreteFc, "21");
  for (int32_t grade : {m.BeamMainBarGrade, m.BeamShearBarGrade, m.ColumnMainBarGrade,
                        m.ColumnShearBarGrade, m.SlabBarGrade}) {
    EXPECT_EQ(grade, 4);
  }
  EXPECT_EQ(m.BeamMainBarDiameter, 13);
  EXPECT_EQ(m.BeamShearBarDiameter, 10);
  EXPECT_EQ(m.ColumnMainBarDiameter, 13);
  EXPECT_EQ(m.ColumnShearBarDiameter, 10);
  for (const std::string& grade : {m.BeamFlangeSteelGrade, m.BeamWebSteelGrade,
                                   m.ColumnFlangeSteelGrade, m.ColumnWebSteelGrade}) {
    EXPECT_EQ(grade, "1");
  }
  EXPECT_EQ(m.YoungRatioText, "15");
  EXPECT_EQ(design::ConcreteKindNames[4], "軽３");
  EXPECT_EQ(design::BarGradeNames[6], "SD390");

  EXPECT_EQ(design::DesignSectionCapacity, 100);
  // One element more than the capacity of 100, because sections are counted from 1 and element 0
  // is spare.
  EXPECT_EQ(design::UserDesignSections.size(), 101u);
  EXPECT_EQ(design::UserDesignSections[1].Symbol, "");
}

// Reads back the rows that DirtyModel filled, the high ones included, and then the lists and the
// analysis state. Emptied does not mean the same for every field: numbers become 0, names become
// blanks, and some texts of a member become a padded 0.
TEST_F(ModelNewTest, EmptiesEveryTableAndAllFiveNumberMaps) {
  DirtyModel();
  StartNewModel();
  EXPECT_EQ(NodeNumber[1], 0);
  EXPECT_EQ(NodeXText[1], std::string(16, ' '));
  EXPECT_EQ(NodeX[1], 0);
  EXPECT_EQ(NodeAttributeTable[1].PanelSymbol, std::string(7, ' '));
  EXPECT_EQ(NodeBoundaryTable[1].BoundaryCode(DofZ), 0);
  EXPECT_EQ(NodeSupportValueTable[1].SupportValueText[DofZ], std::string(12, ' '));
  // DirtyModel put each number into one map only: 10 for nodes, 50000 for members, 7 for trusses,
  // 8 for walls and 9 for plane loads. Looking up all five in every map also shows that no map
  // picked up a number of another kind.
  for (int32_t number : {10, 50000, 7, 8, 9}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(NodeIndexByNumber[number], 0);
    EXPECT_EQ(MemberIndexByNumber[number], 0);
    EXPECT_EQ(TrussIndexByNumber[number], 0);
    EXPECT_EQ(WallIndexByNumber[number], 0);
    EXPECT_EQ(PlaneLoadIndexByNumber[number], 0);
  }
  const FrameMemberRecord& member = FrameMemberTable[1];
  EXPECT_EQ(member.MemberNo, 0);
  EXPECT_EQ(member.SectionName, std::string(7, ' '));
  // The axis and drawing texts hold numbers, so their empty state is 0 padded to 12 characters,
  // not blanks as for the section name above.
  EXPECT_EQ(member.AxisP1Text, Field("0", 12));
  EXPECT_EQ(member.DrawJText, Field("0", 12));
  EXPECT_EQ(member.IntermediatePointCount, 4);  // the result pick-up owns it
  EXPECT_EQ(FrameMemberTable[3400].MemberNo, 0);
  EXPECT_EQ(TrussTable[1].TrussNo, 0);
  EXPECT_EQ(TrussTable[1].SectionName, std::string(7, ' '));
  EXPECT_EQ(WallTable[1].WallNo, 0);
  EXPECT_EQ(SectionTable[5].Symbol, std::string(7, ' '));
  EXPECT_EQ(SectionKind[5], 0);
  EXPECT_EQ(MaterialTable[50].MaterialNo, 0);
  EXPECT_EQ(SameMoveTable[200].DependentNode(1000), 0);
  EXPECT_EQ(InclinedNodeTable[300].NodeNo, 0);
  EXPECT_EQ(UnitLoadTable[500].Symbol, std::string(6, ' '));
  EXPECT_EQ(AnalysisCaseTable[150].CaseName, std::string(36, ' '));
  EXPECT_EQ(analysis::NodeDisplacement[1].Value[0], 0);
  EXPECT_EQ(ListCount(SelectedNodeList), 0);
  // The count is already 0, but the old entry behind it has to be gone as well.
  EXPECT_EQ(SelectedNodeList[1], 0);
  EXPECT_EQ(ListCount(SelectedElementList), 0);
  EXPECT_EQ(ListCount(PendingNodeDeletions), 0);
  EXPECT_EQ(ListCount(PendingElementDeletions), 0);
  EXPECT_EQ(DisplayedElementList[1], 0);
  EXPECT_EQ(analysis::PlotFilePath, "");
  EXPECT_EQ(analysis::OptionMModified, 0);
  EXPECT_FALSE(app::BackupTimerRunning());
  EXPECT_TRUE(ModelInvariantsHold());
}

// DirtyModel made the node and plane load tables larger, so a new model has to bring them back to
// their starting size as well as clear them. The size is 3001 for a capacity of 3000, because rows
// are counted from 1; in the plane load list, element 0 holds the count.
TEST_F(ModelNewTest, LeavesEveryLoadTableWithThreeThousandClearedRows) {
  DirtyModel();
  StartNewModel();
  struct Table {
    const char* name;
    int32_t capacity;
    std::size_t rows;
  };
  for (const Table& t : {Table{"node", NodeLoadCapacity, NodeLoadTable.size()},
                         {"cmq", CmqLoadCapacity, CmqLoadTable.size()},
                         {"member", MemberLoadCapacity, MemberLoadTable.size()},
                         {"plane", PlaneLoadCapacity, PlaneLoadTable.size()},
                         {"plane list", PlaneLoadCapacity, PlaneLoadList.size()},
                         {"expanded node", ExpandedNodeLoadCapacity, ExpandedNodeLoadTable.size()},
                         {"expanded member", ExpandedMemberLoadCapacity,
                          ExpandedMemberLoadTable.size()}}) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.capacity, 3000);
    EXPECT_EQ(t.rows, 3001u);
  }
  // ASSERT ends the test at the first row that is not cleared, where EXPECT could report thousands
  // of rows.
  for (const NodeLoadRecord& row : NodeLoadTable) {
    ASSERT_EQ(row.LoadNode, 0);
    ASSERT_EQ(row.LoadDef, 0);
    ASSERT_EQ(row.LoadValueText[1], std::string(12, ' '));
  }
  EXPECT_EQ(PlaneLoadTable[1].PlaneLoadNo, 0);
  EXPECT_EQ(PlaneLoadList[0], 0);
  EXPECT_EQ(loads::ExpandedLoadsDiscarded, 0);
}

// The force label goes from kN to blanks, while the floor area label keeps the m2 written by
// DirtyModel. The widths differ: 12 characters for force and 16 for coordinates.
TEST_F(ModelNewTest, EmptiesTheUnitLabelsButTheFloorArea) {
  DirtyModel();
  StartNewModel();
  EXPECT_EQ(UnitLabelsRecord.UnitForce, std::string(12, ' '));
  EXPECT_EQ(UnitLabelsRecord.UnitCoordinate, std::string(16, ' '));
  EXPECT_EQ(UnitLabelsRecord.UnitFloorArea, Field("m2", 12));
}

TEST_F(ModelNewTest, PutsTheViewMenusAndDialogsBack) {
  DirtyModel();
  // These four sizes have to be set before the new model, which derives the view from them: the
  // width is 100 + 2 x 10 = 120 and the height 50 + 2 x 5 = 60, with the centre at half of each,
  // 60 and 30.
  view::ViewMarginX = 10;
  view::DrawableWidth = 100;
  view::ViewMarginY = 5;
  view::DrawableHeight = 50;
  // Leaves text from an earlier node in the dialog; a new model must put 0 and the first choice
  // back.
  edit::frmNodeInf().txtUX[5].SetText("7");
  edit::frmNodeInf().cmbKyokai[2].SetText("弾性バネ");
  StartNewModel();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(view::PreviousViewMode, view::ViewModeModel);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::MemberLabelField, 0);
  EXPECT_EQ(view::ViewAngleX, 35);
  EXPECT_EQ(view::ViewAngleY, 0);
  EXPECT_EQ(view::ViewAngleZ, -35);
  // The scroll bars have to follow the angles: the horizontal one holds the Z angle and the
  // vertical one the X angle. If they disagreed, the next scroll would make the view jump.
  EXPECT_EQ(view::HorizontalRotationScroll.Value, -35);
  EXPECT_EQ(view::VerticalRotationScroll.Value, 35);
  EXPECT_EQ(view::PerspectiveFlag, 0);
  EXPECT_EQ(view::ViewWidth, 120);
  EXPECT_EQ(view::ViewHeight, 60);
  EXPECT_EQ(view::ViewCentreX, 60);
  EXPECT_EQ(view::ViewCentreY, 30);
  // The scale starts at the view height and runs by a negative height, so Y grows upwards on the
  // canvas.
  EXPECT_EQ(view::CanvasScaleTop, 60);
  EXPECT_EQ(view::CanvasScaleHeight, -60);
  EXPECT_EQ(view::ProjectionRefit, -1);
  EXPECT_EQ(view::MarkBaseSize, 40);
  for (int i : {3, 10, 17, 19, 20, 21, 23}) EXPECT_FALSE(app::DataTableMenuChecked[i]) << i;
  EXPECT_TRUE(app::DataTableMenuChecked[18]);  // not a table item New unchecks
  const edit::FrmMemberInf& member = edit::frmMemberInf();
  EXPECT_EQ(member.txtP3.Text(), "0");
  EXPECT_EQ(member.lblLength.Caption(), "0");
  EXPECT_EQ(member.cmbZaitan[5].Items(), (std::vector<std::string>{"剛", "ピン"}));
  const edit::FrmNodeInf& node = edit::frmNodeInf();
  EXPECT_EQ(node.cmbKyokai[0].Items(), (std::vector<std::string>{"自由", "拘束または強制変位", "弾性バネ"}));
  // This direction offers five choices where the first box has three. List counts from 0, so
  // List(4) is the last of them.
  EXPECT_EQ(node.cmbKyokai[2].ListCount(), 5);
  EXPECT_EQ(node.cmbKyokai[2].List(4), "浮上り考慮＋圧縮バネ");
  EXPECT_EQ(node.cmbKyokai[2].Text(), "自由");
  EXPECT_EQ(node.txtUX[5].Text(), "0");
}

}  // namespace
}  // namespace zelk::model
