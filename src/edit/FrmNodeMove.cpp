/*
 * Runs two dialogs that move nodes: one moves a picked group by a shift, a coordinate or a
 * rotation, the other moves a single node to the intersection of two lines. A pick is a round
 * trip: the dialog names itself as requester and hides, and its next activation asks which request
 * was answered and copies the numbers from SelectedNodeList into its boxes. The group dialog also
 * needs that list for the nodes to move, so it parks them in SavedNodeList meanwhile. To apply,
 * the boxes are read into a request, the move is made, and then the extent, the selection marks
 * and the view are brought up to date in that order.
 */
#include "edit/FrmNodeMove.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "edit/FrmNodeInf.h"
#include "model/CrossFieldRules.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

forms::FormSlot<FrmNodeMoveGroup> groupSlot;
forms::FormSlot<FrmNodeMovePoint> pointSlot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Does nothing while the view window has no pointer handler set.
void PointerSet(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

// The row of node `number`; 0 when no node has it.
int32_t RowOfNumber(int64_t number) {
  // Checked first because the number is used directly as an index into NodeIndexByNumber.
  if (!UserNumberInRange(number)) return 0;
  const int32_t r = NodeIndexByNumber[At(number)];
  // An entry outside 1..NodeCount counts as no node, so a nonzero result can index the coordinate
  // tables.
  return r >= 1 && r <= ModelHeader.NodeCount ? r : 0;
}

// The number a field names: a whole number of up to six digits; 0 otherwise.
int64_t FieldNodeNumber(const forms::TextBox& box) {
  const std::string t = vb::Trim(box.Text());
  // Six digits at most keep the value within 999999, which std::stol can hold even where long has
  // 32 bits.
  if (t.empty() || t.size() > 6) return 0;
  // The unsigned char parameter matters: isdigit is undefined for the negative values that bytes
  // of Japanese text can have as plain char. A sign or a decimal point fails here, so " 13" gives
  // 13 but "-5" and "12.0" give 0.
  if (!std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return 0;
  return std::stol(t);
}

// A number box's value: full-width digits are the digits they show.
double ValOf(const forms::TextBox& box) { return vb::Val(vb::Narrow(box.Text())); }

}  // namespace

FrmNodeMoveGroup& frmNodeMoveGroup() { return groupSlot(); }
bool frmNodeMoveGroupLoaded() { return groupSlot.IsLoaded(); }
FrmNodeMovePoint& frmNodeMovePoint() { return pointSlot(); }

// ---- frmNodeMoveGroup --------------------------------------------------------------

FrmNodeMoveGroup::FrmNodeMoveGroup() : Form("frmNodeMoveGroup") {
  SetCaption("選択節点の移動");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7440, 4320);
  SSTab1.SetTabs(4);
  static constexpr std::array<const char*, 4> tabs = {"平行移動", "絶対値移動", "点まわり回転移動",
                                                      "線分まわり回転移動"};
  for (int t = 0; t < 4; ++t) SSTab1.SetTabCaption(t, tabs[At(t)]);
  SSTab1.Move(120, 120, 7200, 3360);

  // Places a label with its box to the right and puts both on the given tab page. On tab 0 the box
  // starts at 360 + 1800 + 120 = 2280 and ends at 3840, which leaves room for the clear button at
  // 4560.
  const auto row = [this](forms::Label& label, const char* caption, forms::TextBox& box, float left, float top,
                          float labelWidth, int page) {
    label.SetCaption(caption);
    label.Move(left, top + 60, labelWidth, 255);
    box.Move(left + labelWidth + 120, top, 1560, 330);
    box.SetText("0");
    SSTab1.PageSet(label, page);
    SSTab1.PageSet(box, page);
  };
  // Tab 0.
  row(lblXMove, "Ｘ方向移動量", txtNodeXMove, 360, 300, 1800, 0);
  row(lblYMove, "Ｙ方向移動量", txtNodeYMove, 360, 840, 1800, 0);
  row(lblZMove, "Ｚ方向移動量", txtNodeZMove, 360, 1380, 1800, 0);
  Command4.SetCaption("数値クリア");
  Command4.Move(4560, 300, 1560, 420);
  SSTab1.PageSet(Command4, 0);
  // Tab 1.
  row(lblNewCoordinate, "移動先座標値", txtNewCoordinate, 360, 300, 1800, 1);
  fraXYZ.SetCaption("移動する座標");
  fraXYZ.Move(360, 900, 2400, 1560);
  SSTab1.PageSet(fraXYZ, 1);
  static constexpr std::array<const char*, 3> axes = {"Ｘ座標", "Ｙ座標", "Ｚ座標"};
  // NodeMoveRequestRead maps these indexes to the axes: 0 is X, 1 is Y, 2 is Z. The options have
  // the frame as parent, and only the frame is put on the page.
  for (int i = 0; i < 3; ++i) {
    forms::OptionButton& o = optXYZ.Add(*this, "optXYZ", i, &fraXYZ);
    o.SetCaption(axes[At(i)]);
    o.Move(240, 300.0f + 390.0f * static_cast<float>(i), 1800, 300);
  }
  optXYZ[0].SetValue(true);
  // Tab 2.
  row(lblCenterX, "原点Ｘ座標", txtCenterX, 360, 300, 1320, 2);
  row(lblCenterY, "原点Ｙ座標", txtCenterY, 360, 840, 1320, 2);
  row(lblCenterZ, "原点Ｚ座標", txtCenterZ, 360, 1380, 1320, 2);
  Command5.SetCaption("回転の原点となる節点指示");
  Command5.Move(360, 1980, 3000, 420);
  SSTab1.PageSet(Command5, 2);
  fraRotation.SetCaption("回転角度（度）");
  fraRotation.Move(3720, 240, 3120, 1800);
  SSTab1.PageSet(fraRotation, 2);
  const std::array<std::pair<forms::Label*, forms::TextBox*>, 3> angles = {
      std::pair{&lblRotationX, &txtRotationX}, std::pair{&lblRotationY, &txtRotationY},
      std::pair{&lblRotationZ, &txtRotationZ}};
  static constexpr std::array<const char*, 3> angleLabels = {"Ｘ軸まわり", "Ｙ軸まわり", "Ｚ軸まわり"};
  for (int i = 0; i < 3; ++i) {
    const float top = 360.0f + 480.0f * static_cast<float>(i);
    angles[At(i)].first->SetCaption(angleLabels[At(i)]);
    angles[At(i)].first->Move(180, top + 60, 1200, 255);
    angles[At(i)].second->Move(1440, top, 1440, 330);
    angles[At(i)].second->SetText("0");
  }
  // Tab 3.
  static constexpr std::array<const char*, 2> ends = {"始端", "終端"};
  // Index 0 is the start and 1 the end of the rotation axis; Form_Activate fills them and
  // NodeMoveRequestRead reads them by these indexes.
  for (int i = 0; i < 2; ++i) {
    forms::Label& label = lblNode.Add(*this, "lblNode", i, &SSTab1);
    forms::TextBox& box = txtNode.Add(*this, "txtNode", i, &SSTab1);
    row(label, ends[At(i)], box, 360, 300.0f + 540.0f * static_cast<float>(i), 840, 3);
  }
  Command6.SetCaption("回転基準の両端点指示");
  Command6.Move(3240, 300, 3000, 420);
  SSTab1.PageSet(Command6, 3);
  row(lblRotation, "回転角度（度）", txtRotation, 360, 1380, 1560, 3);
  // All tabs.
  Command1.SetCaption("移動＆終了");
  Command1.Move(120, 3660, 2280, 480);
  Command3.SetCaption("移動＆他節点選択");
  Command3.Move(2580, 3660, 2280, 480);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(5040, 3660, 2280, 480);
  CloseBoxButton = &Command2;
  SSTab1.SetTab(0);

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  for (forms::TextBox* box : {&txtNodeXMove, &txtNodeYMove, &txtNodeZMove, &txtNewCoordinate, &txtCenterX,
                              &txtCenterY, &txtCenterZ, &txtRotationX, &txtRotationY, &txtRotationZ, &txtRotation})
    SelectAllOnFocus(*box);
  txtNode.ForEach([](int, forms::TextBox& box) { SelectAllOnFocus(box); });
}

// Takes over the result of a pick. When neither of this dialog's two picks was the requester, the
// boxes and the selection are left as they are.
void FrmNodeMoveGroup::Form_Activate() {
  const ModelList& sel = SelectedNodeList;
  const int32_t first = ListCount(sel) >= 1 ? sel[1] : 0;
  if (view::PickAskedBy(view::NodePickBy::NodeMoveRotationOrigin)) {
    // A picked number that names no node leaves the centre boxes unchanged.
    if (const int32_t r = RowOfNumber(first); r != 0) {
      txtCenterX.SetText(SignificantFormat(NodeX[At(r)]));
      txtCenterY.SetText(SignificantFormat(NodeY[At(r)]));
      txtCenterZ.SetText(SignificantFormat(NodeZ[At(r)]));
    }
    // Brings back the nodes to be moved. Without this the origin node itself would be what the
    // next move acts on, since the request takes its nodes from SelectedNodeList.
    ListAssign(SelectedNodeList, ListEntries(SavedNodeList));
  } else if (view::PickAskedBy(view::PointPickBy::NodeMoveRotationAxis)) {
    txtNode[0].SetText(std::to_string(first));
    // An end that was not picked is shown as 0, the same value FieldNodeNumber gives for a field
    // that names no node.
    txtNode[1].SetText(std::to_string(ListCount(sel) >= 2 ? sel[2] : 0));
    ListAssign(SelectedNodeList, ListEntries(SavedNodeList));
  }
  view::PickHandedBack();
}

// A template because the origin pick and the axis pick use different requester types.
template <typename Requester>
void FrmNodeMoveGroup::PickStart(Requester by) {
  // The order matters: the nodes to be moved are saved before the list is emptied. The list must
  // be empty because Form_Activate takes its entries 1 and 2 as the new pick.
  ListAssign(SavedNodeList, ListEntries(SelectedNodeList));
  ListClear(SelectedNodeList);
  view::PickBegin(by);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmNodeMoveGroup::Command5_Click() { PickStart(view::NodePickBy::NodeMoveRotationOrigin); }
void FrmNodeMoveGroup::Command6_Click() { PickStart(view::PointPickBy::NodeMoveRotationAxis); }

void FrmNodeMoveGroup::Command4_Click() {
  txtNodeXMove.SetText("0");
  txtNodeYMove.SetText("0");
  txtNodeZMove.SetText("0");
}

// Does the steps both move buttons share but does not redraw: it only sets the view state, and the
// caller runs ViewRedraw. On a refusal it returns before the selection is emptied, so the dialog
// can be corrected and used again.
bool FrmNodeMoveGroup::MoveApply() {
  const std::optional<NodeMoveRequest> request = NodeMoveRequestRead();
  if (!request) {
    OperationCancelled = 1;
    return false;
  }
  if (!NodesMove(*request)) return false;
  // Uses the request's node list and runs after the move, so it concerns the new positions.
  MovedNodesWarn(request->nodes);
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  ModelExtentSet();
  // Acts on the picked nodes, so it must precede the clear.
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  ModelChanged();
  return true;
}

void FrmNodeMoveGroup::Command1_Click() {
  if (!MoveApply()) return;
  view::PickEnd();
  Hide();
  // Lets pending window messages run, so that the dialog is off the screen before the view is
  // drawn.
  platform::DoEvents();
  view::ViewRedraw();
  forms::UnloadForm(*this);
}

void FrmNodeMoveGroup::Command3_Click() {
  if (!MoveApply()) return;
  view::ViewRedraw();
  // Starts the range pick directly instead of through PickStart: MoveApply has already emptied the
  // selection, so there is nothing to park. The form is hidden, not unloaded, and its entries
  // remain for the next group.
  view::PickBegin(view::NodeRangeBy::NodeMove);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmNodeMoveGroup::Command2_Click() {
  Hide();
  OperationCancelled = 1;
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  view::PickEnd();
  for (forms::TextBox* box : {&txtNewCoordinate, &txtCenterX, &txtCenterY, &txtCenterZ, &txtRotationX,
                              &txtRotationY, &txtRotationZ, &txtNode[0], &txtNode[1], &txtRotation})
    box->SetText("0");
  forms::UnloadForm(*this);
}

// Works in three passes: the shown tab selects the way and its number boxes, those boxes are
// checked, and only then are they converted. Boxes on the other tabs are not checked, so a stray
// letter there does not block the move.
std::optional<NodeMoveRequest> NodeMoveRequestRead() {
  FrmNodeMoveGroup& f = frmNodeMoveGroup();
  NodeMoveRequest request;
  // The numbers of the chosen way make coordinates: a letter read as 0 would
  // move the nodes elsewhere than asked, 1E400 would put them where the next
  // open refuses them. The first such box is refused with the focus on it.
  std::vector<forms::TextBox*> numbers;
  // The tab numbers follow the order of the captions set in the constructor; the default branch
  // stands for tab 3.
  switch (f.SSTab1.Tab()) {
    case 0:
      request.way = NodeMoveWay::Shift;
      numbers = {&f.txtNodeXMove, &f.txtNodeYMove, &f.txtNodeZMove};
      break;
    case 1:
      request.way = NodeMoveWay::Coordinate;
      numbers = {&f.txtNewCoordinate};
      break;
    case 2:
      request.way = NodeMoveWay::TurnAboutPoint;
      numbers = {&f.txtCenterX, &f.txtCenterY, &f.txtCenterZ, &f.txtRotationX, &f.txtRotationY, &f.txtRotationZ};
      break;
    default:
      request.way = NodeMoveWay::TurnAboutLine;
      // The two axis ends are not in this list: they are node numbers, read through
      // FieldNodeNumber, which gives 0 for text that is not a whole number.
      numbers = {&f.txtRotation};
      break;
  }
  for (forms::TextBox* box : numbers)
    if (NotNumberRefused(box->Text(), RealNumber, 0)) {
      box->SetFocus();
      return std::nullopt;
    }
  // Holds the values in the order of the boxes above, so both must change together. An empty box
  // passes the check and counts as 0. For a turn about (10, 0, 0) by 90 around Z the values are
  // 10, 0, 0, 0, 0, 90: the first three become the centre, the last three the angles, still in
  // degrees.
  std::vector<double> values;
  for (forms::TextBox* box : numbers) values.push_back(ValOf(*box));
  switch (request.way) {
    case NodeMoveWay::Shift: request.shift = {values[0], values[1], values[2]}; break;
    case NodeMoveWay::Coordinate:
      request.coordinate = values[0];
      // The first option set (one always is).
      request.axis = f.optXYZ[0].Value()   ? NodeMoveAxis::X
                     : f.optXYZ[1].Value() ? NodeMoveAxis::Y
                     : f.optXYZ[2].Value() ? NodeMoveAxis::Z
                                           : NodeMoveAxis::X;
      break;
    case NodeMoveWay::TurnAboutPoint:
      request.centre = {values[0], values[1], values[2]};
      request.angles = {values[3], values[4], values[5]};
      break;
    case NodeMoveWay::TurnAboutLine:
      request.lineStart = FieldNodeNumber(f.txtNode[0]);
      request.lineEnd = FieldNodeNumber(f.txtNode[1]);
      request.angle = values[0];
      break;
  }
  // These are the nodes to be moved, because Form_Activate has put them back after an origin or
  // axis pick.
  request.nodes = ListEntries(SelectedNodeList);
  return request;
}

// ---- frmNodeMovePoint --------------------------------------------------------------

FrmNodeMovePoint::FrmNodeMovePoint() : Form("frmNodeMovePoint") {
  SetCaption("仮想２線の交点へ節点移動　（ＸＹ平面）");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6600, 3960);
  lblNote.SetCaption("Ｚ座標は線分１の両端点のＺ座標より補間する");
  lblNote.Move(240, 3000, 6120, 255);
  struct Field {
    const char* label;
    float top, left;
  };
  static constexpr std::array<Field, 5> fields = {{{"移動する節点", 240, 2040},
                                                   {"線分１", 840, 2040},
                                                   {"", 840, 3360},
                                                   {"線分２", 1560, 2040},
                                                   {"", 1560, 3360}}};
  for (int i = 0; i < 5; ++i) {
    forms::Label& label = lblNode.Add(*this, "lblNode", i);
    label.SetCaption(fields[At(i)].label);
    label.Move(240, fields[At(i)].top + 60, 1680, 255);
    // The second end of a line shares the row of the first, so its captionless label would lie
    // over the first one's and is hidden.
    label.SetVisible(fields[At(i)].label[0] != '\0');
    forms::TextBox& box = txtNode.Add(*this, "txtNode", i);
    box.Move(fields[At(i)].left, fields[At(i)].top, 1200, 330);
    SelectAllOnFocus(box);
  }
  Command1.SetCaption("移動する節点指示");
  Command1.Move(4680, 180, 1800, 420);
  Command2.SetCaption("仮想線分１の両端点指示");
  Command2.Move(4680, 780, 1800, 540);
  Command3.SetCaption("仮想線分２の両端点指示");
  Command3.Move(4680, 1500, 1800, 540);
  Command4.SetCaption("移動実行");
  Command4.Move(1080, 3360, 2040, 480);
  Command5.SetCaption("終了");
  Command5.Move(3480, 3360, 2040, 480);
  CloseBoxButton = &Command5;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
}

void FrmNodeMovePoint::Form_Activate() {
  const ModelList& sel = SelectedNodeList;
  // Entry k of the pick as text, counted from 1; "0" when fewer nodes were picked.
  const auto picked = [&](int32_t k) {
    return std::to_string(ListCount(sel) >= k ? sel[At(k)] : 0);
  };
  if (view::PickAskedBy(view::NodePickBy::NodeMoveTarget)) {
    txtNode[0].SetText(picked(1));
  } else if (view::PickAskedBy(view::PointPickBy::NodeMoveLine1)) {
    txtNode[1].SetText(picked(1));
    txtNode[2].SetText(picked(2));
  } else if (view::PickAskedBy(view::PointPickBy::NodeMoveLine2)) {
    txtNode[3].SetText(picked(1));
    txtNode[4].SetText(picked(2));
  }
  // Only now may the list be emptied, as the branches above read it. Nothing has to be restored:
  // this dialog keeps its nodes in the boxes, not in the selection.
  view::NodeSelectionClear();
  view::PickHandedBack();
  PointerSet(forms::vbDefault);
}

// Saves no selection, unlike the group dialog's version, since the results of earlier picks are
// already in the boxes.
template <typename Requester>
void FrmNodeMovePoint::PickStart(Requester by) {
  view::PickBegin(by);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmNodeMovePoint::Command1_Click() { PickStart(view::NodePickBy::NodeMoveTarget); }
void FrmNodeMovePoint::Command2_Click() { PickStart(view::PointPickBy::NodeMoveLine1); }
void FrmNodeMovePoint::Command3_Click() { PickStart(view::PointPickBy::NodeMoveLine2); }

void FrmNodeMovePoint::Command4_Click() {
  // An empty box or 0 names no node to move, and the button then does nothing.
  if (ValOf(txtNode[0]) == 0) return;
  const IntersectionMoveRequest request = IntersectionMoveRequestRead();
  // A refused request returns with the five fields as typed.
  if (!IntersectionMoveChecked(request)) return;
  ModelChanged();
  std::vector<int32_t> numbers;
  // Val gives a Double, and halves round to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  for (int i = 0; i < 5; ++i) numbers.push_back(static_cast<int32_t>(vb::RoundHalfEven(ValOf(txtNode[i]))));
  // The five numbers become the selection so that NodeSelectionHighlight below has them to work
  // on.
  ListAssign(SelectedNodeList, numbers);
  NodeMoveToIntersection(request);
  // Only the first number is passed, because the ends of the two lines do not move.
  MovedNodesWarn({numbers[0]});
  ModelExtentSet();
  view::NodeSelectionHighlight();
  // The boxes can be emptied here because the request and the numbers were read before. With box 0
  // empty, a second click does nothing until a new node is given.
  for (int i = 0; i < 5; ++i) txtNode[i].SetText("");
  ModelChanged();
  view::NodeSelectionClear();
  view::ViewUpdateKind = view::UpdateKeepScale;
  // Asks for the whole model, where the group move keeps the current window; it must be set before
  // the redraw.
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ViewRedraw();
}

void FrmNodeMovePoint::Command5_Click() {
  Hide();
  std::vector<int32_t> numbers;
  for (int i = 0; i < 5; ++i) numbers.push_back(static_cast<int32_t>(vb::RoundHalfEven(ValOf(txtNode[i]))));
  // Form_Activate has emptied the selection, so the list is rebuilt from the boxes for the
  // highlight call, which is skipped when no node to move was given.
  ListAssign(SelectedNodeList, numbers);
  if (numbers[0] != 0) view::NodeSelectionHighlight();
  OperationCancelled = 1;
  for (int i = 0; i < 5; ++i) txtNode[i].SetText("");
  view::NodeSelectionClear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

IntersectionMoveRequest IntersectionMoveRequestRead() {
  const FrmNodeMovePoint& f = frmNodeMovePoint();
  IntersectionMoveRequest request;
  request.node = FieldNodeNumber(f.txtNode[0]);
  request.lineStart = FieldNodeNumber(f.txtNode[1]);
  request.lineEnd = FieldNodeNumber(f.txtNode[2]);
  for (int k = 0; k < 2; ++k) {
    request.second[static_cast<std::size_t>(k)] = ValOf(f.txtNode[3 + k]);
    request.secondNodes[static_cast<std::size_t>(k)] = FieldNodeNumber(f.txtNode[3 + k]);
  }
  return request;
}

}  // namespace zelk::edit
