#pragma once
// The member-load exchange file "ZELK3DIO.mld": the loads of one member (or,
// in a batch, of every member of a selection) handed to the member-load
// editor and back. Five header lines (state, member number, member length,
// reserved length, row count), then one line per load; CP932, CR LF.
// State 0 means nothing to apply: the core writes it before the editor opens,
// so an editor closed without saving changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "model/LoadTables.h"

namespace zelk::loads {

// Set once while the main window loads: ZELK3DIO.mld among the work files
// (platform::WorkFilesFolder).
inline std::string MemberLoadExchangeFilePath;

// The editor's mark of a parameter that the row's load type does not use:
// shown, never kept (the model keeps nothing there).
inline constexpr const char* UnusedParameterMark = "*.***";

inline constexpr const char* MemberLoadFileFailedMessage = "部材荷重の作業ファイルを作成できませんでした。";

struct MemberLoadExchangeHeader {
  int32_t State = 0;
  int32_t MemberNo = 0;      // -1 in a batch
  double MemberLength = 0;   // -1 in a batch
  double ReservedLength = 0;
  int32_t RowCount = 0;
};

// The rows of MemberLoadTable (1..MemberLoadTotal) of member `memberNo` in
// definition `def`, in table order (no cap on their number).
std::vector<int32_t> MemberLoadRowsOf(int32_t memberNo, int32_t def);
// The same of ExpandedMemberLoadTable.
std::vector<int32_t> ExpandedMemberLoadRowsOf(int32_t memberNo, int32_t def);

// Writes state 0, the member, its length, 0 and the rows in the core's form
// (the value as SignificantFormat, or "#####0.00000" when `browse`). False,
// with the file as it was, when it cannot be written.
bool MemberLoadExchangeWrite(const std::string& path, int32_t memberNo, double length,
                             const std::vector<model::MemberLoadRecord>& rows, bool browse);
// The file made anew from whole lines (the editor's own form); false, with
// the file as it was, when it cannot be written.
bool MemberLoadExchangeLinesWrite(const std::string& path, const std::vector<std::string>& lines);
// The batch reset: "0 ", "-1 ", "-1 ", "0 ", " 0".
bool MemberLoadExchangeReset(const std::string& path);

// Reads the header and its rows; false (nothing taken) when the file is
// missing, unreadable or shorter than its row count says.
bool MemberLoadExchangeRead(const std::string& path, MemberLoadExchangeHeader& header,
                            std::vector<model::MemberLoadRecord>& rows);

// Gives member `memberNo` exactly `rows` as its loads of definition `def`:
// its rows are overwritten in place, surplus rows removed (the table closes
// the gap), extra rows appended at the table's end; the definition's member
// load count follows. Loads of other members and definitions are untouched.
void MemberLoadRowsReplace(int32_t memberNo, int32_t def, const std::vector<model::MemberLoadRecord>& rows);

}  // namespace zelk::loads
