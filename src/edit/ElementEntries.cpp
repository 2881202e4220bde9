/*
 * Turns what is typed for an element into numbers and section symbols, and settles the elements
 * waiting in the selection list. A typed number becomes a bounded integer first; the range and
 * in-use tests then refuse it with a false result. Elements just added stand in
 * SelectedElementList until a step here commits, drops or deletes them, so the order of reading
 * and clearing that list matters. The remaining steps redraw the window or draw one new element
 * over the present picture.
 */
#include "edit/ElementEntries.h"

#include <cmath>
#include <cstdlib>

#include <optional>

#include "edit/ElementsDelete.h"
#include "model/ListAccess.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SectionLinks.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

std::string NewSectionQuestion(const std::string& symbol) {
  return "断面記号 " + symbol + " の断面性能データはありません。" + symbol +
         " の行を断面性能データに加えます（値は空です）。断面性能を入力するまで解析はできません。";
}

// A fallback symbol or one that already has a row passes without a question. For others the user
// is asked, and an answer other than OK gives false.
bool NewSectionAgreed(const std::string& symbol) {
  const std::string s = model::SectionSymbolKey(symbol);
  if (s == model::MemberSectionFallback || s == model::TrussSectionFallback) return true;
  if (model::SectionRowOf(s) != 0) return true;
  return platform::MsgBox(NewSectionQuestion(s), platform::vbOKCancel + platform::vbExclamation) == platform::vbOK;
}

std::string NumberTooLargeMessage(const std::string& caption, const std::string& text) {
  return caption + "の数値 " + vb::Trim(text) + " は大きすぎます。修正して下さい。";
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int64_t WholeNumber(const std::string& text) {
  const double v = vb::RoundHalfEven(vb::Val(vb::Narrow(text)));
  constexpr int64_t bound = 1000000000000000LL;
  // The negated test also catches a NaN, which gives the positive bound. Casting such values to
  // int64_t would be undefined; the bound still lies far past 32 bits, so a later range test
  // refuses it.
  if (!(std::abs(v) < 1e15)) return v < 0 ? -bound : bound;
  return static_cast<int64_t>(v);
}

bool WholeNumberFits(const std::string& text, int bits, const std::string& caption, int64_t& value) {
  value = WholeNumber(text);
  // A width other than 16 is taken as 32 bits. The lower end is one further out than the upper,
  // -32768 against 32767, and value is set even when the result is false.
  const int64_t limit = bits == 16 ? 32767 : 2147483647;
  if (value >= -limit - 1 && value <= limit) return true;
  platform::MsgBox(NumberTooLargeMessage(caption, text));
  return false;
}

bool NewElementNumberAccepted(int64_t n, const std::string& typed, const std::function<bool(int64_t)>& inUse) {
  if (n == 0) {
    platform::MsgBox(MemberZeroAddMessage);
    return false;
  }
  // The sign plays no part in whether a number is free: -12 is tested as 12. The range test comes
  // first, so inUse is asked only about a magnitude that passed it.
  const int64_t magnitude = std::abs(n);
  if (model::NumberRangeCheck(magnitude) != model::CapacityOk) return false;
  if (inUse(magnitude)) {
    platform::MsgBox(typed + MemberUsedAddTail);
    return false;
  }
  return true;
}

bool ChangedElementNumberAccepted(int64_t n, int64_t old, const std::function<bool(int64_t)>& usedByOther) {
  if (n == 0) {
    platform::MsgBox(MemberZeroModifyMessage);
    return false;
  }
  const int64_t magnitude = std::abs(n);
  if (model::NumberRangeCheck(magnitude) != model::CapacityOk) return false;
  // The signs are compared too, so 12 changed to -12 still asks usedByOther about 12; that test
  // must leave out the element being changed.
  if (n != old && usedByOther(magnitude)) {
    platform::MsgBox(MemberUsedModifyMessage);
    return false;
  }
  return true;
}

int32_t NodeRowOf(int64_t n) {
  if (!model::UserNumberInRange(n)) return 0;
  return model::NodeIndexByNumber[static_cast<std::size_t>(n)];
}

int32_t FrameRowOfText(const std::string& text) { return FrameRowOf(WholeNumber(text)); }

// The index is held by magnitude, so -12 and 12 find the same row. An entry outside the present
// frame member rows gives 0, as an unknown number does.
int32_t FrameRowOf(int64_t n) {
  const int64_t a = n < 0 ? -n : n;
  if (!(a >= 1 && a <= model::MaxUserNumber)) return 0;
  const int32_t row = model::MemberIndexByNumber[static_cast<std::size_t>(a)];
  return row >= 1 && row <= model::ModelHeader.FrameMemberCount ? row : 0;
}

std::string NarrowField(const std::string& text, int width) { return vb::FixedWidth(vb::Narrow(text), width); }

}  // namespace zelk::edit

namespace zelk::edit {

// The first trim keeps leading blanks from using up the width of 7; the second removes blanks left
// at the ends.
std::string TypedSectionSymbol(const std::string& text) {
  return vb::Trim(vb::FixedWidth(vb::Trim(vb::Narrow(text)), 7));
}

std::string ElementSymbolOf(const std::string& text, const char* defaultSymbol) {
  std::string symbol = TypedSectionSymbol(text);
  if (symbol.empty() || symbol == "0") symbol = defaultSymbol;
  return symbol;
}

double NodeRowDistance(int32_t rowI, int32_t rowJ) {
  const auto i = static_cast<std::size_t>(rowI), j = static_cast<std::size_t>(rowJ);
  const double dx = model::NodeX[j] - model::NodeX[i];
  const double dy = model::NodeY[j] - model::NodeY[i];
  const double dz = model::NodeZ[j] - model::NodeZ[i];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool ElementEndsDisplayed(int64_t nodeA, int64_t nodeB) {
  int32_t shownA = 0, shownB = 0;
  view::DisplayedNodeCheck(NodeRowOf(nodeA), shownA);
  view::DisplayedNodeCheck(NodeRowOf(nodeB), shownB);
  // With option 0 both ends must be shown; with another option one is enough. One end shown and
  // one hidden thus gives false for 0 and true otherwise.
  if (view::DisplayConditions.DisplayRangeOption == 0) return shownA == 1 && shownB == 1;
  return shownA == 1 || shownB == 1;
}

void AddedElementsKeepShown() {
  for (int32_t id : model::ListEntries(model::SelectedElementList))
    if (model::ListIndexOf(model::DisplayedElementList, id) == 0) model::ListAppend(model::DisplayedElementList, id);
}

// The added elements are copied to the displayed list before the selection is cleared, since that
// copy reads the selection.
void AddedElementsCommit() {
  view::SelectionHighlight();
  AddedElementsKeepShown();
  view::SelectionClear();
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  model::ModelChanged();
}

bool UncommittedElementsDelete() {
  auto& sel = model::SelectedElementList;
  if (model::ListCount(sel) == 0) return false;
  ElementsDelete();
  // The selection named rows that are gone.
  model::ListClear(sel);
  // Runs after the list is emptied, so that the model-changed step does not meet identifiers of
  // deleted rows.
  model::ModelChanged();
  return true;
}

// Clears the picked nodes but not the element selection, unlike AddedElementsCommit. False means
// that no element was waiting and nothing was done.
bool ClickedAddsAcknowledge() {
  if (model::ListCount(model::SelectedElementList) == 0) return false;
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  model::ModelChanged();
  return true;
}

bool AddsCancel() {
  bool redraw = UncommittedElementsDelete();
  // The node count is read before the clearing below, since picked nodes alone are also a reason
  // to redraw.
  if (model::ListCount(model::SelectedNodeList) != 0) redraw = true;
  view::NodeSelectionClear();
  return redraw;
}

// The model-changed step runs while the elements are still selected, the reverse of
// AddedElementsCommit.
void SelectionCommit() {
  if (model::ListCount(model::SelectedElementList) == 0) return;
  model::ModelChanged();
  view::SelectionClear();
}

void SelectionDrop() {
  if (model::ListCount(model::SelectedElementList) == 0) return;
  view::SelectionHighlight();
  view::SelectionClear();
}

void ElementDialogFinishRedraw() {
  view::PickEnd();
  // The refit flag and the dialog step are set before the redraw, so that it runs with the new
  // values.
  view::ProjectionRefit = -1;
  view::ElementDialogMode = view::ElementStep::None;
  WindowRedraw();
}

void WindowRedraw() {
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// The highlight step runs on the outgoing selection, before the list is replaced. The saved list
// is used up, so a second call in a row leaves nothing selected.
void SavedSelectionBack() {
  view::SelectionHighlight();
  model::ListAssign(model::SelectedElementList, model::ListEntries(model::SavedElementList));
  model::ListClear(model::SavedElementList);
}

void NewLineElementDraw(int32_t id, int32_t rowA, int32_t rowB, const std::string& label) {
  const std::optional<view::Device> dev = view::CanvasDevice();
  // Row 0 is no node, and a row past the screen coordinates has not been projected yet; in both
  // cases nothing is drawn.
  const auto projected = [](int32_t row) { return row > 0 && static_cast<std::size_t>(row) < view::NodeScreenX.size(); };
  if (!dev || !projected(rowA) || !projected(rowB)) return;
  view::DrawFontSelect(*dev, 0);
  dev->target.SetFillStyle(draw::FillSolid);
  dev->target.SetForeColor(draw::QBColor(12));
  // The list position is shared view state: it is set to 1 just for this drawing and put back
  // afterwards.
  const int32_t keptPosition = view::ViewItemListPosition;
  view::ViewItemListPosition = 1;
  view::MemberDraw(*dev, id, view::ViewItem, rowA, rowB, label);
  view::ViewItemListPosition = keptPosition;
  view::DrawFontRestore();
  dev->target.SetFillStyle(draw::FillTransparent);
  dev->target.SetForeColor(view::ItemColour(view::StyleItem::Foreground));
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
}

void PointerSet(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

}  // namespace zelk::edit
