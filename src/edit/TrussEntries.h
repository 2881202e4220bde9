#pragma once
// Adding and changing one truss without its dialog: the truss dialog reads
// its boxes once into TrussEntries and hands them to TrussEntriesAdd (its
// add, and the add of a truss picked by its two nodes) or TrussEntriesModify
// (its modify of the selected truss); a test or a command can call them with
// entries of its own. The add checks, in order: both end nodes given (an end
// of 0 adds nothing, without a message), the number (0, range, in use), that
// both nodes exist, the section symbol is not reserved, the buckling factors
// read as the numbers typed, room in the truss table, room for a new section
// row, and a symbol no section has is agreed to. The modify checks the
// number (a refusal puts the old number back in the box), that the end
// numbers fit their fields, the symbol, the buckling factors, room for a new
// section row and the symbol's agreement (asked only when both ends are
// given). Nothing is written before the last check; a refusal shows its
// message and leaves OperationCancelled 1.
#include <cstdint>
#include <string>

namespace zelk::edit {

// A truss's entries as the truss dialog holds them, texts as typed; the
// defaults are the dialog's after "トラス追加" (the section symbol shown as
// 9999, the default one).
struct TrussEntries {
  std::string number = "0";  // as typed: the refusal of a number in use quotes it
  std::string nodeI = "0", nodeJ = "0";
  std::string section = "9999";  // empty or "0": the default symbol 9999
  bool tensionOnly = false;      // 引張材 (else 通常材)
  std::string drawI, drawJ;      // 作図Ｉ端, 作図Ｊ端
  std::string designSymbol;      // 断面算定用断面記号
  std::string bucklingX, bucklingY;
};

// Which entry a refusal names, so that the dialog can put the focus on it.
enum class TrussEntry { None, Number, BucklingX, BucklingY };

// Adds the truss of `e` as the last row of the truss table. True when added
// (OperationCancelled 0); false otherwise, with OperationCancelled 1 (after
// the refusal's message, or at once when an end node is 0).
bool TrussEntriesAdd(const TrussEntries& e, TrussEntry* refused = nullptr);

// Stores `e` into truss row r (a row outside the table changes nothing and
// refuses nothing). A changed number is stored even when an end node is 0;
// the rest only when both are given. False after a refusal
// (OperationCancelled 1), true otherwise (OperationCancelled 0).
bool TrussEntriesModify(int32_t r, const TrussEntries& e, TrussEntry* refused = nullptr);

}  // namespace zelk::edit
