#pragma once
// Saving the model as the input data file (format 7.50): the preparation of the
// model (DataFileSave), the writer (DataFileWrite) and the pieces they share.
//
// The file is built whole in memory (UTF-8, CR LF), encoded to CP932 once and
// written through the atomic writer: a save that fails at any point leaves the
// file on disk exactly as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::model {

// Codes under which kept comment lines are filed: the section in which each
// stood when the file was read.
enum CommentSectionCode : int16_t {
  CommentBeforeFirstSection = 0,
  CommentTitle = 1,
  CommentControl = 2,
  CommentNode = 3,
  CommentInclinedNode = 4,
  CommentBoundary = 5,
  CommentSameMove = 7,
  CommentMaterial = 8,
  CommentSection = 9,
  CommentRigidZone = 10,
  CommentEndSpring = 11,
  CommentMember = 12,
  CommentTruss = 13,
  CommentWall = 14,
  CommentDistributedSpring = 15,
  CommentStressPoint = 16,
  CommentLoadDefinition = 17,
  CommentNodeLoad = 18,
  CommentCmqLoad = 19,
  CommentMemberLoad = 20,
  CommentAnalysisCase = 21,
  CommentTrailer = 22,
  CommentUnitLoad = 23,
  CommentSeismic = 24,
  CommentPlaneLoad = 25,
  CommentExpandedNodeLoad = 26,
  CommentExpandedMemberLoad = 27,
  CommentDesignControl = 28,
  CommentDesignMaterial = 29,
  CommentDesignSection = 30,
  CommentDesignPanel = 31,
  CommentStressPoint2 = 32,
};

// The first line of every file this version writes.
inline constexpr std::string_view DataFileHeaderLine =
    "START                               Revision 8.00           Windows 7.50";

// Text that follows a reserved symbol in the refusal message.
inline constexpr std::string_view ReservedSymbolMessageTail =
    "は予約語で断面記号としては使えません。別の記号に変更してください。";

// Prepares the model (pending deletions, supported-node count, derived stress
// points, removal of nodal loads without a value, load counts) and writes the
// file named by DataFilePath. result: 0 written, or nothing to do because
// DataFilePath is empty; 2 refused or failed (a message has been shown, the
// file on disk is unchanged and the caller's command stops).
void DataFileSave(int32_t& result);

// Outcome codes that the main window passes from step to step (AnswerCode):
// 0 nothing was asked or the step went through; else a message-box answer (1
// OK, 2 Cancel, 6 Yes, 7 No). A save that refused to write gives 2 as well:
// every command stops at AnswerStop.
inline constexpr int32_t AnswerDone = 0;
inline constexpr int32_t AnswerStop = 2;

// Steps of DataFileSave before the file is written: pending deletions, the
// supported-node count, the derived stress points, removal of nodal loads
// without a value (one pass over each table) and the load counts; sets the two
// default-section omission flags (1 = omit).
void DataFileSavePrepare(int32_t& omit9998, int32_t& omit9999);

// Writes the file named by DataFilePath from the model as it stands. The two
// flags (1 = omit) leave out the default sections "9998" and "9999". result 2
// when a section symbol is reserved, a text cannot be written as one field,
// the file cannot be written, or the file was changed on disk since this
// program last read or saved it (DataFileLastSeen) and the user, asked with
// ChangedOnDiskQuestion (default No), keeps it; nothing on disk changes then.
// A written file becomes DataFileLastSeen.
void DataFileWrite(int32_t omit9998, int32_t omit9999, int32_t& result);

// The question before a save replaces a data file that another program has
// changed since this one read or saved it, naming the file.
std::string ChangedOnDiskQuestion(const std::string& path);

// The words refusing a text that goes to a field the file writes between
// double quotes (a title, a name, a comment) when it holds one: the quote
// would end the field early and be lost. Empty when the text has none.
std::string QuotedFieldRefusal(std::string_view text);

// 1 after showing the refusal message when the symbol (trimmed, compared
// without regard to ASCII letter case) is a section keyword of the file or
// begins with "<"; else 0.
int32_t SectionSymbolReservedCheck(std::string_view symbol);


// Appends the kept comment lines of one section code, in the order the model
// holds them: "<," and the text, or for the trailer (code 22) the line as
// it was read.
void SectionCommentsWrite(std::string& out, int32_t code);

// The comment text as written after the marker: unchanged, or, when it holds a
// "," or a line break or begins (after blanks) with a double quote, between
// double quotes with its own double quotes removed, so that a reader takes it
// back as one field.
std::string CommentFieldText(std::string_view text);

// Rebuilds StressPoint2Table from the frame members' joint positions and sets
// MemberLength of the members it visits.
void StressPoint2Build();
// Empties rows 1..StressPoint2Count of StressPoint2Table; the count becomes 0.
void StressPoint2Clear();

// ---- Pieces for tests and the benchmark -------------------------------------------

// A text the file cannot carry as one field: where it stands.
struct DataFileFieldFault {
  std::string keyword;  // the section being written
  int32_t row = 0;      // the table row (1-based)
  std::string text;     // the text as it would be written
  // false: it would split its field or read as a keyword or comment marker;
  // true: it holds a character that Shift-JIS (CP932) cannot store.
  bool notEncodable = false;
  // true: a double quote inside a quoted text, which would end it early.
  bool quote = false;
};

// Builds the whole file text (UTF-8, every line ending in CR LF) from the
// model without changing it. False, with `fault` filled when given, at the
// first text that would split its field, read as a keyword or comment, or
// lose a character in the file's code page.
bool DataFileTextBuild(int32_t omit9998, int32_t omit9999, std::string& out,
                       DataFileFieldFault* fault = nullptr);

// The file's bytes: UTF-8 to CP932, ASCII runs copied as they are (they are the
// same bytes in both), the other characters through the converter.
std::string DataFileEncode(const std::string& text);

// The message shown for a field fault.
std::string DataFileFieldFaultMessage(const DataFileFieldFault& fault);

// Puts rows into ascending key order exactly as ListPairSortAscending does
// (the same order for equal keys), in O(n log n). keys[0] and rows[0] are
// unused; entries 1..count are sorted.
void PairSortAscendingFast(int32_t count, std::vector<int32_t>& keys, std::vector<int32_t>& rows);

// Integer in a "#…#0" pattern of `width` characters, as FormatRight gives it:
// right-aligned, or the plain form with a sign place when it does not fit.
void AppendIntegerField(std::string& out, int64_t value, int width);

}  // namespace zelk::model
