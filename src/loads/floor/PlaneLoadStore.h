#pragma once
// Adding, changing, resetting and batch-changing floor loads. The table, its
// count, the number map, the per-definition counts and the selection are kept
// consistent with each other; the dialogs read their boxes into an entry and
// leave drawing and the model-changed step to themselves.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::loads {

// What the input dialog holds, read from its boxes.
struct PlaneLoadEntry {
  std::string numberText;          // the number box as typed (for the message)
  int64_t number = 0;              // its whole number
  int32_t transfer = 0;            // list position of the transfer form
  int32_t direction = 0;           // list position of the division direction
  int64_t count = 1;               // division count
  std::string areaSymbol;          // combo texts, untrimmed
  std::string beamSymbol;
  std::array<int64_t, 5> nodes{};  // corners 1..4 (element 0 unused)
};

inline constexpr const char* PlaneLoadNumberUsedTail = "は既に存在する面荷重番号です。番号を変更して下さい。";
inline constexpr const char* PlaneLoadRenumberUsedMessage =
    "この面荷重番号は既に使われています。別の番号を指定して下さい。";
inline constexpr const char* PlaneLoadNoDefinitionMessage = "荷重定義がありません。";
inline constexpr const char* PlaneLoadDivisionCountMessage = "面分割数は１～４で指定して下さい。";

// Whether a floor load of any definition has this number.
bool PlaneLoadNumberUsed(int64_t number);

// Appends the entry as a floor load of the current load definition; returns
// its row, or 0 when nothing was stored. Refused with a message: no load
// definition, a number outside 1..100000 or already used, a division count
// outside 1..4. Refused silently: a zero first, second or third corner. The
// new row is appended to SelectedElementList; the table grows by 3000 rows
// when full.
int32_t PlaneLoadCheckStore(const PlaneLoadEntry& entry);

// Writes the entry into floor load `row`. A changed number is checked first
// (range, then use by another floor load; refused with a message and false);
// a free one moves the number map's entry at once. The other fields are
// written only when the first three corners are non-zero and the division
// count is 1..4 (the count refused with a message). True when the fields
// were written (the caller then runs the model-changed step).
bool PlaneLoadModifyRow(int32_t row, const PlaneLoadEntry& entry, bool& renumberRefused);

// Empties the floor-load table before a model is created or opened: the
// count, the capacity (the next add allocates afresh), the largest number
// and the number map.
void PlaneLoadTablesReset();

// Writes one attribute into every floor load of SelectedElementList (rows):
// kind 1 transfer = listIndex, 2 division direction = listIndex, 3 division
// count = listIndex + 1, 4 area symbol = text, 5 beam symbol = text (trimmed,
// cut or padded to 6). Any other kind writes nothing.
void PlaneLoadBatchApply(int32_t kind, int32_t listIndex, const std::string& text);

// A unit-load symbol as stored: trimmed, then cut or blank-padded to 6.
std::string PlaneLoadSymbolField(const std::string& text);

}  // namespace zelk::loads
