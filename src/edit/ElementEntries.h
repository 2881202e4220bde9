#pragma once
// What the frame member, truss and wall dialogs share: the messages of their
// number and node checks and the reading of their whole-number entries.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"

namespace zelk::edit {

inline constexpr const char* MemberZeroAddMessage = "部材番号に０は使用できません。番号を変更して下さい。";
inline constexpr const char* MemberUsedAddTail = "は既に存在する部材番号です。番号を変更して下さい。";
inline constexpr const char* MissingNodeMessage = "存在しない節点が指定されています。";
inline constexpr const char* MemberZeroModifyMessage = "部材番号に０は使用できません。別の番号を指定して下さい。";
inline constexpr const char* MemberUsedModifyMessage = "この部材番号は既に使われています。別の番号を指定して下さい。";

// Asked before a member takes a section symbol that no section row has: the
// row is added empty, and the analysis refuses the model until its values
// are entered in the section table.
std::string NewSectionQuestion(const std::string& symbol);
// Whether the member may take `symbol`: a symbol of a section row, one of the
// default sections, or one the user agrees to add as an empty row.
bool NewSectionAgreed(const std::string& symbol);

// The refusal of a whole number too large for its field, e.g.
// "指定方法の数値 40000 は大きすぎます。修正して下さい。".
std::string NumberTooLargeMessage(const std::string& caption, const std::string& text);

// The whole number of a text: the leading number of its narrowed form,
// rounded halves to even; held within ±10^15 so that any text can be checked.
int64_t WholeNumber(const std::string& text);
// The whole number of `text` when it fits a signed field of `bits` (16 or
// 32); otherwise false after the refusal naming `caption`.
bool WholeNumberFits(const std::string& text, int bits, const std::string& caption, int64_t& value);

// The checks of a new element's number n (typed as `typed`), in order: 0,
// outside 1..100000 by absolute value, in use (`inUse` is asked with |n|).
// False after the refusal message.
bool NewElementNumberAccepted(int64_t n, const std::string& typed, const std::function<bool(int64_t)>& inUse);

// The checks of a changed element's number n (old the number it had), in
// order: 0, outside 1..100000, used by another element (`usedByOther` with
// |n|, only when n differs from old). False after the refusal message.
bool ChangedElementNumberAccepted(int64_t n, int64_t old, const std::function<bool(int64_t)>& usedByOther);

// Whether a row 1..count of `table` other than `except` carries the number m
// (compared by absolute value).
template <class Record>
bool ElementNumberUsed(const std::vector<Record>& table, int32_t count, int32_t Record::*number, int64_t m,
                       int32_t except) {
  for (int32_t r = 1; r <= count && static_cast<std::size_t>(r) < table.size(); ++r)
    if (r != except && std::abs(static_cast<int64_t>(table[static_cast<std::size_t>(r)].*number)) == m) return true;
  return false;
}

// A new row of an element table, numbered n: the count raised (the member
// arrays grown when it passes MemberCapacity), the element idBase + row
// appended to SelectedElementList, the record emptied and given its number,
// the largest number and the number map (by |n|) following. The new row.
template <class Record>
int32_t ElementRowAppend(int32_t& count, std::vector<Record>& table, int32_t idBase, int32_t Record::*number,
                         int32_t& maxNumber, std::vector<int32_t>& indexByNumber, int64_t n) {
  const int32_t r = ++count;
  if (r > model::MemberCapacity) model::ModelArrayRedim(2);
  model::ListAppend(model::SelectedElementList, idBase + r);
  Record& record = table[static_cast<std::size_t>(r)];
  record = Record{};
  record.*number = static_cast<int32_t>(n);
  maxNumber = std::max(maxNumber, record.*number);
  indexByNumber[static_cast<std::size_t>(std::abs(n))] = r;
  return r;
}

// Row r of an element table takes the number n in place of `old`: the map
// entry of the old number emptied, the record's number and the map (by |n|)
// following.
template <class Record>
void ElementRenumber(Record& record, int32_t Record::*number, std::vector<int32_t>& indexByNumber, int32_t r,
                     int32_t old, int64_t n) {
  indexByNumber[static_cast<std::size_t>(std::abs(static_cast<int64_t>(old)))] = 0;
  record.*number = static_cast<int32_t>(n);
  indexByNumber[static_cast<std::size_t>(std::abs(n))] = r;
}

// The node row of node number n; 0 when none (or outside 1..100000).
int32_t NodeRowOf(int64_t n);
// The frame-member row of the number a box shows (its leading number,
// narrowed, halves to even, by its absolute value); 0 when it names none.
int32_t FrameRowOfText(const std::string& text);
// The frame-member row of member number n (by its absolute value); 0 when
// it names none.
int32_t FrameRowOf(int64_t n);

// The text narrowed, then cut or padded to `width` characters.
std::string NarrowField(const std::string& text, int width);

// A section symbol as typed into a box: narrowed, cut to 7 characters,
// trimmed; every dialog that takes a symbol stores this form.
std::string TypedSectionSymbol(const std::string& text);
// The section symbol of a new or changed element from its box: the typed
// symbol; empty or "0" gives `defaultSymbol`.
std::string ElementSymbolOf(const std::string& text, const char* defaultSymbol);
// The distance between two node rows.
double NodeRowDistance(int32_t rowI, int32_t rowJ);
// Whether the element with these end-node numbers (a wall: its corners 1
// and 4) counts as displayed: both ends with DisplayRangeOption 0, else one.
bool ElementEndsDisplayed(int64_t nodeA, int64_t nodeB);

// ---- Steps the three dialogs share -------------------------------------------------

// The selected elements (those just added) made part of the displayed
// range, each once, so that the next redraw that keeps the range shows them.
void AddedElementsKeepShown();
// After a typed add: the selection (the new element, and those added by
// clicks) drawn in its colours, made part of the displayed range and
// emptied, the node selection likewise, and the model-changed step.
void AddedElementsCommit();
// The cancel of an add: the elements still selected (added by clicks, not
// committed) deleted. True when there were any (a redraw is due).
bool UncommittedElementsDelete();
// The dialog is back from its click-to-add pick: when elements were added
// by clicks (they stay selected until committed), the clicked nodes drawn
// back and unselected and the model-changed step. True when there were any.
bool ClickedAddsAcknowledge();
// The cancel of an add in progress: the elements added by clicks and not
// committed deleted, the node selection emptied. True when a redraw is due
// (elements deleted, or nodes were selected).
bool AddsCancel();
// A dialog's finish: a non-empty element selection (the element changed, or
// elements added by clicks) goes through the model-changed step and is
// emptied.
void SelectionCommit();
// A dialog's cancel: a non-empty element selection drawn back in its colours
// and emptied.
void SelectionDrop();
// The end of a dialog's finish: edit mode left, the view refitted and redrawn.
void ElementDialogFinishRedraw();
// The view redrawn over the current window.
void WindowRedraw();
// A template pick has ended: the selection drawn back, then what was set
// aside before the pick selected again.
void SavedSelectionBack();
// The line element `id` (frame member or truss) drawn in red on the canvas
// with `label`, between node rows a and b.
void NewLineElementDraw(int32_t id, int32_t rowA, int32_t rowB, const std::string& label);
// The pointer of the main window (crosshair while a pick is awaited).
void PointerSet(int code);

}  // namespace zelk::edit
