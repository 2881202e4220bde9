/*
 * Copies chosen attributes from one node to the others of the node selection, and runs the dialog
 * that chooses them. Form_Activate shows the selection, the copy buttons go through myPropertyCopy
 * to NodePropertyCopyRun, and that reads the boxes, the reference number and SelectedNodeList
 * itself. The run checks its targets in full before it writes, so a refusal leaves every attribute
 * as it was. Nodes go by two identifiers: the user number, used by the selection, the loads and
 * the inclined axes, and the table row, which indexes coordinates, temperatures and supports. The
 * box states outlive the form in NodeCopyOptions.
 */
#include "edit/FrmNodePropertyCopy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/LoadRowCopy.h"
#include "model/NodePlaces.h"
#include "edit/PropertyCopyChoices.h"
#include "model/CrossFieldRules.h"
#include "model/InclinedNodes.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmNodePropertyCopy> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

using Options = NodeCopyOptionsRecord;
// Paired by position with Boxes(): index 5 is CopyRestraintX here and chkXB there. A box added or
// moved in one list must be added or moved in the other, or its state is restored to the wrong
// box.
constexpr OptionFields<Options, 17> kOptionFields = {
    &Options::CopyNodeX,      &Options::CopyNodeY,       &Options::CopyNodeZ,       &Options::CopyNodeTemperature,
    &Options::CopyNodeLoads,  &Options::CopyRestraintX,  &Options::CopyRestraintY,  &Options::CopyRestraintZ,
    &Options::CopyRestraintMX, &Options::CopyRestraintMY, &Options::CopyRestraintMZ, &Options::CopySpringX,
    &Options::CopySpringY,    &Options::CopySpringZ,     &Options::CopySpringMX,    &Options::CopySpringMY,
    &Options::CopySpringMZ};

// The row of a node number, 0 for a number outside the range or naming no node.
int32_t NodeRow(int64_t number) {
  // The range test comes first because the number is used as an index on the next line.
  if (!model::UserNumberInRange(number)) return 0;
  const int32_t row = model::NodeIndexByNumber[At(static_cast<int32_t>(number))];
  // The row found is checked against NodeCount too, so an entry that points past the nodes in use
  // counts as no node.
  return row >= 1 && row <= model::ModelHeader.NodeCount ? row : 0;
}

// The reference number the box gives: its leading number, halves to even
// (0 when it lies outside the numbers of nodes).
int64_t ReferenceNumber(const std::string& text) {
  // Text after the leading number is ignored, and a half goes to the even side: "12.5" gives 12
  // and "13.5" gives 14.
  const double v = std::nearbyint(vb::Val(text));
  // The bounds are tested on the double, since casting a value the integer cannot hold is
  // undefined.
  return std::isfinite(v) && v >= 1 && v <= model::MaxUserNumber ? static_cast<int64_t>(v) : 0;
}

LoadRowCopy<model::NodeLoadRecord> NodeLoads() {
  return LoadRowCopy<model::NodeLoadRecord>({model::NodeLoadTable, model::ModelHeader.NodeLoadTotal,
                                             model::NodeLoadCapacity, model::NodeLoadTableGrow,
                                             &model::LoadDefinitionRecord::NodeLoadCount,
                                             &model::NodeLoadRecord::LoadNode, false});
}

// The node represents or follows a same-displacement or rigid-floor group.
bool NodeInGroup(int32_t node) {
  // Groups start at 1. The smaller of the count and SameMoveBound ends the loop, so a count beyond
  // the bound is not followed past it.
  for (int32_t g = 1; g <= std::min(model::ModelHeader.SameMoveGroupCount, model::SameMoveBound); ++g) {
    const model::SameMoveGroupRecord& group = model::SameMoveTable[At(g)];
    // The representative may be stored with a minus sign, so its size alone is compared. The node
    // given is a user number, not a row.
    if (std::abs(group.RepresentativeNode()) == node) return true;
    for (const int32_t n : model::SameMoveDependentNodes(group))
      if (n == node) return true;
  }
  return false;
}

}  // namespace

FrmNodePropertyCopy& frmNodePropertyCopy() { return slot(); }
bool frmNodePropertyCopyLoaded() { return slot.IsLoaded(); }

NodeCopyOutcome NodePropertyCopyRun() {
  FrmNodePropertyCopy& f = frmNodePropertyCopy();
  const int64_t refNumber = ReferenceNumber(f.txtNodeNo.Text());
  // From here r is the reference's row and reference its user number. Both are int32_t, so the
  // compiler will not notice one passed for the other.
  const int32_t r = NodeRow(refNumber);
  if (r == 0) return NodeCopyOutcome::NoReference;
  const auto reference = static_cast<int32_t>(refNumber);
  const auto on = [](const forms::CheckBox& box) { return box.Value() == 1; };

  const LoadDefinitionRange range = LoadDefinitionRangeOf(f.optLoadCase[0].Value());
  LoadRowCopy<model::NodeLoadRecord> loads = NodeLoads();
  // Gathered once into a vector of its own, before the writing loop adds to or replaces rows of
  // the load table. With the load box off it stays empty and is not used.
  const std::vector<model::NodeLoadRecord> referenceLoads =
      on(f.chkP) ? loads.Gather(range, reference) : std::vector<model::NodeLoadRecord>{};
  const bool overwrite = f.optPXCopy[0].Value();
  // Both arrays run in the order of the degrees of freedom, X, Y, Z, MX, MY, MZ, so degree dof,
  // counted from 1, has its box at dof - 1.
  const std::array<forms::CheckBox*, 6> restraint = {&f.chkXB, &f.chkYB, &f.chkZB, &f.chkMXB, &f.chkMYB, &f.chkMZB};
  const std::array<forms::CheckBox*, 6> spring = {&f.chkXS, &f.chkYS, &f.chkZS, &f.chkMXS, &f.chkMYS, &f.chkMZS};

  // A target's codes and values as the copy leaves them.
  const auto supportCopied = [&](int32_t t, model::NodeBoundaryRecord& codes, model::NodeSupportValueRecord& values) {
    // The result starts as the target's own records and only ticked directions are replaced. The
    // checking pass hands in local records to try the outcome; the writing pass hands in the
    // table's own entries, for which these two lines change nothing.
    codes = model::NodeBoundaryTable[At(t)];
    values = model::NodeSupportValueTable[At(t)];
    for (int dof = 1; dof <= 6; ++dof) {
      if (on(*restraint[At(dof - 1)])) codes.BoundaryCode(dof) = model::NodeBoundaryTable[At(r)].BoundaryCode(dof);
      if (on(*spring[At(dof - 1)]))
        values.SupportValueText[At(dof)] = model::NodeSupportValueTable[At(r)].SupportValueText[At(dof)];
    }
  };
  // The codes copied act along the reference's axes: a target whose support
  // is copied takes those axes, and must then take every direction it keeps
  // a code in, which its own axes would no longer give.
  bool supportCopy = false;
  // One ticked box of the twelve is enough, a spring box as much as a restraint box, for the axes
  // to go along.
  for (int dof = 0; dof < 6; ++dof) supportCopy = supportCopy || on(*restraint[At(dof)]) || on(*spring[At(dof)]);
  const auto referenceAxes = model::InclinedAxesOf(reference);
  // A copy, not a reference into the table, because the writing loop sets inclined rows of other
  // nodes while this one is still needed.
  const model::InclinedNodeRecord referenceAxesRow =
      referenceAxes ? model::InclinedNodeTable[At(model::InclinedRowOf(reference))] : model::InclinedNodeRecord{};
  int32_t axesRowsNeeded = 0;
  const std::vector<int32_t> selected = model::ListEntries(model::SelectedNodeList);
  // Entry 0 is the pick that filled the reference box and is never a target, even when another
  // number was typed since. With 5, 7, 9 picked and "7" typed, 5 is passed over, 7 is the
  // reference and only 9 is changed.
  for (std::size_t k = 1; k < selected.size(); ++k) {
    const int32_t t = NodeRow(selected[k]);
    if (t == 0 || t == r) continue;
    // Inclined axes and a group's ties do not go together on one node.
    if (supportCopy && referenceAxes && NodeInGroup(selected[k])) {
      platform::MsgBox("節点 " + std::to_string(selected[k]) +
                           " は同一変位・剛床グループに含まれるため、傾斜座標のある支点条件は複写できません。",
                       platform::vbOKOnly + platform::vbExclamation);
      return NodeCopyOutcome::Refused;
    }
    // The axes also differ when just one of the two nodes has any, so a target with inclined axes
    // is examined even if the reference has none.
    if (supportCopy && model::InclinedAxesOf(selected[k]) != referenceAxes) {
      // A target that already has an inclined row reuses it; only the others need room in the
      // table.
      if (referenceAxes && model::InclinedRowOf(selected[k]) == 0) ++axesRowsNeeded;
      // A code that would stay while the axes turn under it is refused. For example, a target with
      // a code in Y and the Y restraint box off stops the whole copy; with the box on, the
      // reference's code replaces it.
      for (int dof = 1; dof <= 6; ++dof)
        if (!on(*restraint[At(dof - 1)]) && model::NodeBoundaryTable[At(t)].BoundaryCode(dof) != 0) {
          platform::MsgBox("節点 " + std::to_string(selected[k]) +
                               " の傾斜座標は参照節点と異なるため、拘束のある方向の拘束条件も複写して下さい。",
                           platform::vbOKOnly + platform::vbExclamation);
          return NodeCopyOutcome::Refused;
        }
    }
    // The outcome is built in local records and judged there, so codes and values that do not go
    // together are found before the tables are touched.
    model::NodeBoundaryRecord codes;
    model::NodeSupportValueRecord values;
    supportCopied(t, codes, values);
    int dof = 0;
    if (const std::string words = model::SupportValuesRefusal(codes, values, dof); !words.empty()) {
      platform::MsgBox(model::SupportRefusalOfNode(selected[k], words), platform::vbOKOnly + platform::vbExclamation);
      return NodeCopyOutcome::Refused;
    }
  }

  // Asked once for the sum of new rows, before writing, so the table cannot run out halfway
  // through the targets.
  if (axesRowsNeeded > 0 &&
      model::CapacityCheck(model::CapacityKind::InclinedNode,
                           int64_t{model::ModelHeader.InclinedNodeCount} + axesRowsNeeded) != model::CapacityOk)
    return NodeCopyOutcome::Refused;
  // Coordinates copied that bring a node onto another's place are asked
  // about, as a move is (all three copied were asked about already).
  if ((on(f.chkXC) || on(f.chkYC) || on(f.chkZC)) && !(on(f.chkXC) && on(f.chkYC) && on(f.chkZC))) {
    std::vector<model::NodePlace> places;
    // Starting with the reference in the set leaves it out of the places, and a number picked
    // twice is entered once.
    std::set<int32_t> placed{reference};
    for (std::size_t k = 1; k < selected.size(); ++k)
      if (const int32_t t = NodeRow(selected[k]); t != 0 && placed.insert(selected[k]).second)
        places.push_back({t, model::NodeX[At(r)], model::NodeY[At(r)], model::NodeZ[At(r)], on(f.chkXC), on(f.chkYC),
                          on(f.chkZC)});
    if (!model::CoincidenceAgreed(places)) return NodeCopyOutcome::Refused;
  }
  std::set<int32_t> done{reference};  // the reference and repeated picks stay as they are
  std::vector<int32_t> moved;
  for (std::size_t k = 1; k < selected.size(); ++k) {
    const int32_t target = selected[k];
    const int32_t t = NodeRow(target);
    if (t == 0 || !done.insert(target).second) continue;
    // Kept to tell nodes that really move from those that already had the reference's coordinates.
    const std::array<double, 3> before{model::NodeX[At(t)], model::NodeY[At(t)], model::NodeZ[At(t)]};
    // The text and the number of a coordinate are copied as a pair, so the two forms keep
    // agreeing.
    if (on(f.chkXC)) {
      model::NodeXText[At(t)] = model::NodeXText[At(r)];
      model::NodeX[At(t)] = model::NodeX[At(r)];
    }
    if (on(f.chkYC)) {
      model::NodeYText[At(t)] = model::NodeYText[At(r)];
      model::NodeY[At(t)] = model::NodeY[At(r)];
    }
    if (on(f.chkZC)) {
      model::NodeZText[At(t)] = model::NodeZText[At(r)];
      model::NodeZ[At(t)] = model::NodeZ[At(r)];
    }
    // The numbers are compared, not the texts: X copied from 5.0 onto 5.0 is no move and brings no
    // warning for that node.
    if (before != std::array<double, 3>{model::NodeX[At(t)], model::NodeY[At(t)], model::NodeZ[At(t)]})
      moved.push_back(target);
    if (on(f.chkTMP)) model::NodeTemperatureText[At(t)] = model::NodeTemperatureText[At(r)];
    supportCopied(t, model::NodeBoundaryTable[At(t)], model::NodeSupportValueTable[At(t)]);
    if (supportCopy) {
      // Also called when the reference has no axes, so that the target ends with none either.
      model::InclinedAxesSet(target, referenceAxes);
      // Looked up after InclinedAxesSet, since before it the target may have had no inclined row.
      // The rest of the reference's record then follows, made out for the target's number.
      if (referenceAxes)
        model::InclinedNodeTable[At(model::InclinedRowOf(target))] =
            model::InclinedRecordFor(target, referenceAxesRow);
    }
    // Loads come last in the loop. A step added below this line would be skipped whenever the load
    // box is off.
    if (!on(f.chkP)) continue;
    // Overwriting goes definition by definition through the chosen range, adding hands over all
    // gathered loads at once.
    if (overwrite) {
      for (int32_t d = range.first; d <= range.last; ++d) loads.Overwrite(referenceLoads, d, target);
    } else {
      loads.AppendAll(referenceLoads, target);
    }
  }
  // The header's counts of supported and spring nodes follow the codes.
  SupportCountsRecount();
  // Coordinates copied move a node: its members' loads may now lie past an end.
  model::MovedNodesWarn(moved);
  return NodeCopyOutcome::Copied;
}

FrmNodePropertyCopy::FrmNodePropertyCopy() : Form("frmNodePropertyCopy") {
  SetCaption("節点属性複写");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7800, 5640);

  Label1.SetCaption("複写元節点番号");
  Label1.Move(240, 240, 1680, 255);
  txtNodeNo.Move(240, 540, 1560, 330);
  Label2.SetCaption("複写先節点番号");
  Label2.Move(240, 1020, 1680, 255);
  lstNodeNo.Move(240, 1320, 1560, 3480);

  // The boxes stand 300 apart from 240, so the fifth is at 240 + 300 * 4 = 1440 and ends at 1695,
  // above the frames that begin at 1920.
  const std::array<std::pair<forms::CheckBox*, const char*>, 5> node = {
      {{&chkXC, "Ｘ座標値"}, {&chkYC, "Ｙ座標値"}, {&chkZC, "Ｚ座標値"}, {&chkTMP, "節点温度"}, {&chkP, "節点荷重"}}};
  for (std::size_t k = 0; k < node.size(); ++k) {
    node[k].first->SetCaption(node[k].second);
    node[k].first->Move(2040, 240 + 300 * static_cast<float>(k), 2280, 255);
  }
  const std::array<const char*, 6> dirs = {"Ｘ軸方向", "Ｙ軸方向", "Ｚ軸方向", "Ｘ軸まわり", "Ｙ軸まわり", "Ｚ軸まわり"};
  fraBoundary.SetCaption("拘束条件");
  fraBoundary.Move(2040, 1920, 2520, 2160);
  fraSpring.SetCaption("強制変位、弾性バネ");
  fraSpring.Move(4680, 1920, 2880, 2160);
  const std::array<forms::CheckBox*, 6> restraint = {&chkXB, &chkYB, &chkZB, &chkMXB, &chkMYB, &chkMZB};
  const std::array<forms::CheckBox*, 6> spring = {&chkXS, &chkYS, &chkZS, &chkMXS, &chkMYS, &chkMZS};
  // These positions count from the frame each box belongs to. The sixth starts at 1800 and ends at
  // 2055, inside the frame's height of 2160.
  for (std::size_t k = 0; k < 6; ++k) {
    restraint[k]->SetCaption(dirs[k]);
    restraint[k]->Move(240, 300 + 300 * static_cast<float>(k), 2040, 255);
    spring[k]->SetCaption(dirs[k]);
    spring[k]->Move(240, 300 + 300 * static_cast<float>(k), 2400, 255);
  }

  LoadCopyChoicesBuild(*this, fraLoadCase, optLoadCase, fraPXCopy, optPXCopy, "optPXCopy", "節点荷重複写方法", 4680, 120);

  Command5.SetCaption("全て選択");
  Command5.Move(2040, 4260, 1440, 420);
  Command6.SetCaption("全て解除");
  Command6.Move(3600, 4260, 1440, 420);
  Command2.SetCaption("複写＆他節点指示");
  Command2.Move(2040, 4920, 2160, 420);
  Command4.SetCaption("複写＆終了");
  Command4.Move(4320, 4920, 1680, 420);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(6120, 4920, 1440, 420);
  CloseBoxButton = &Command1;
  SelectAllOnFocus(txtNodeNo);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
}

std::array<forms::CheckBox*, 17> FrmNodePropertyCopy::Boxes() {
  return {&chkXC, &chkYC, &chkZC, &chkTMP, &chkP,   &chkXB,  &chkYB,  &chkZB, &chkMXB,
          &chkMYB, &chkMZB, &chkXS, &chkYS, &chkZS, &chkMXS, &chkMYS, &chkMZS};
}

// Runs for a newly loaded form, and brings back the boxes that myEndRoutine stored before the last
// unload.
void FrmNodePropertyCopy::Form_Load() {
  lstNodeNo.Clear();
  BoxesFromOptions(Boxes(), NodeCopyOptions, kOptionFields);
}

// Runs again when the dialog returns from picking. The first pick goes to the reference box and
// the rest to the list, which is for display only: the copy reads SelectedNodeList. Without a node
// pick or a selection the fields keep their contents.
void FrmNodePropertyCopy::Form_Activate() {
  const std::vector<int32_t> selected = model::ListEntries(model::SelectedNodeList);
  if (view::MouseMode == view::Mouse::NodeRange && !selected.empty()) {
    // Str puts a blank before a number that is not negative; Trim takes it off.
    txtNodeNo.SetText(vb::Trim(vb::Str(static_cast<long>(selected.front()))));
    lstNodeNo.Clear();
    for (std::size_t k = 1; k < selected.size(); ++k) lstNodeNo.AddItem(vb::Trim(vb::Str(static_cast<long>(selected[k]))));
  }
  view::PickHandedBack();
}

void FrmNodePropertyCopy::myEndRoutine() {
  BoxesToOptions(Boxes(), NodeCopyOptions, kOptionFields);
}

int FrmNodePropertyCopy::myPropertyCopy() {
  // The question comes before anything is checked or copied, and NodePropertyCopyRun relies on it:
  // it leaves out its own question about coinciding nodes when all three boxes are ticked.
  if (chkXC.Value() == 1 && chkYC.Value() == 1 && chkZC.Value() == 1) {
    const int answer = platform::MsgBox(NodeCopyAllCoordinatesQuestion, platform::vbYesNo);
    if (answer != platform::vbYes) return answer;
  }
  // An empty selection copies nothing and still returns vbYes, so the buttons can close the dialog
  // or go on to picking.
  if (model::ListCount(model::SelectedNodeList) > 0) {
    const NodeCopyOutcome outcome = NodePropertyCopyRun();
    if (outcome != NodeCopyOutcome::Copied) {
      // Only a missing reference is reported here. The selection and the fields are kept after
      // either failure, so the user can correct the entry and try again.
      if (outcome == NodeCopyOutcome::NoReference)
        platform::MsgBox(NodeCopyReferenceMissingMessage, platform::vbExclamation);
      return platform::vbNo;
    }
    // The highlight call works on the selection, so it comes before the list is cleared.
    view::NodeSelectionHighlight();
    view::NodeSelectionClear();
    model::ModelChanged();
    txtNodeNo.SetText("");
    lstNodeNo.Clear();
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewRedraw();
  }
  return platform::vbYes;
}

void FrmNodePropertyCopy::Command4_Click() {
  if (myPropertyCopy() != platform::vbYes) return;
  // The boxes are stored while the form still exists; unloading comes last.
  myEndRoutine();
  view::PickEnd();
  forms::UnloadForm(*this);
}

void FrmNodePropertyCopy::Command2_Click() {
  if (myPropertyCopy() != platform::vbYes) return;
  view::PickBegin(view::NodeRangeBy::NodePropertyCopy);
  // The form is hidden, not unloaded, so its boxes stay ticked for the next reference and targets.
  PointerSet(forms::vbCrosshair);
  Hide();
}

// Drops the selection without copying, yet remembers the boxes. Copies already made with Command2
// are not taken back.
void FrmNodePropertyCopy::Command1_Click() {
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  myEndRoutine();
  view::PickEnd();
  forms::UnloadForm(*this);
}

// This ticks the three coordinate boxes too, so the next copy first asks whether all coordinates
// shall become the same.
void FrmNodePropertyCopy::Command5_Click() {
  BoxesSet(Boxes(), 1);
}

void FrmNodePropertyCopy::Command6_Click() {
  BoxesSet(Boxes(), 0);
}

}  // namespace zelk::edit
