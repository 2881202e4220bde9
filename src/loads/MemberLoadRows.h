#pragma once
// Saving the member-load editor's rows, as an operation of its own: the
// editor reads its grid once into a MemberLoadRequest (each row's twelve
// cells as typed); the rows are judged by the rules of the file fields and of
// the loads, written to the exchange file in the editor's form, and one
// member's loads of a definition stored from them (MemberLoadsStore), so that
// a command or a test stores exactly what the editor's save stores.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelk::loads {

inline constexpr int MemberLoadColumns = 12;

// A row with a load type outside 0..15 or a direction outside 1..9 (wording
// ours; the row is named).
inline constexpr const char* MemberLoadRowRefusedMessage = " 行目のタイプまたは方向が正しくありません。";

// One row of the editor's grid as typed: its number in the grid and its
// cells (length basis, type, direction, factor, unit-load symbol, unit-load
// value, P1 to P6).
struct MemberLoadRowEntry {
  int32_t Row = 0;
  std::array<std::string, MemberLoadColumns> Cells;
};

// What the editor's save reads once: the member of the exchange file's
// header (-1 and -1 in a batch, whose rows go to every selected member) and
// the rows with anything in them, in grid order.
struct MemberLoadRequest {
  int32_t MemberNo = -1;
  double MemberLength = -1;
  double ReservedLength = 0;
  std::vector<MemberLoadRowEntry> Rows;
  bool Batch() const { return !(MemberNo >= 0 && MemberLength >= 0); }
};

// Why a row is not saved as it stands, in the editor's words.
struct MemberLoadRowFault {
  enum class Kind {
    None,
    Refused,    // a cell no file field takes, or a type and direction no load has; or the file not written (row 0)
    OffMember,  // a load lying off its member: Message is the question whether to keep it
  };
  Kind What = Kind::None;
  int32_t Row = 0;  // the grid row
  int Col = 0;      // the cell the editor puts its cursor on
  std::string Message;
};

// The first fault of one row, in the editor's order: each number cell by
// the rule of its file field (the unused mark "*.***" passes in the factor
// and P1 to P6), then the type and direction, then, for one member (a batch
// is checked on each member once applied), a position off the member.
MemberLoadRowFault MemberLoadRowFaultOf(const MemberLoadRequest& request, const MemberLoadRowEntry& row);

// Every row judged in turn: a refusal ends it and is returned; a row off its
// member is kept when `keepOffMember` (asked with the fault) says so, else
// the fault is returned. Kind::None when every row may be saved.
MemberLoadRowFault MemberLoadRowsCheck(const MemberLoadRequest& request,
                                       const std::function<bool(const MemberLoadRowFault&)>& keepOffMember);

// The exchange file's lines of the request, state 1 (the editor's form): the
// header, then a line per row with the length basis, type and direction as
// whole numbers, the factor as typed, the symbol, the unit-load value (that
// of the unit-load table's symbol, else the number typed), P1 to P6 as typed
// (the unused mark and "0.000" kept as nothing) and two empty extra fields.
std::vector<std::string> MemberLoadSaveLines(const MemberLoadRequest& request);

// The editor's save without the editor: the rows checked as above, written
// to the exchange file (MemberLoadExchangeFilePath) and read back as the
// program reads it, and given to member request.MemberNo as its loads of
// `definition` (MemberLoadRowsReplace). A batch request writes the file only
// (its rows go to a selection). Returns the fault that stopped it (nothing
// changed), or Kind::None. The model-changed step is the caller's.
MemberLoadRowFault MemberLoadsStore(int32_t definition, const MemberLoadRequest& request,
                                    const std::function<bool(const MemberLoadRowFault&)>& keepOffMember);

}  // namespace zelk::loads
