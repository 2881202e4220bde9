#pragma once
// Reader of the input data file in the current format 7.50: keywords, comment
// lines, one row handler per section (ReaderV75Rows.h), table counts committed
// at "STOP", and the values derived after it.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::model {

// The two texts that follow the section keyword in the read-error message. A
// refused read leaves the model empty and bound to no file, and the file as it
// was: the second text says so.
inline constexpr std::string_view ReadErrorMessageTail =
    "でデータ読み込み時にエラーが発生しました。"
    "データは読み込まず、ファイルは変更していません。ファイルを直してから開き直して下さい。";

// The one OK box of a read that stopped at bad data: the keyword of the
// section being read followed by the two texts above.
std::string ReadErrorMessage(std::string_view keyword);

// The one note of a read that dropped comment lines past the 100 the model
// keeps; the model then counts as changed.
inline constexpr std::string_view CommentsDroppedNote =
    "コメント行は100行まで読み込みます。101行目以降のコメント行は読み込みませんでした。"
    "このまま保存すると、それらのコメント行はファイルに残りません。";

// The one note of a read that dropped records of derived values it could
// not read (their lines follow the head, one a line); the model then counts
// as changed.
inline constexpr std::string_view DerivedRecordsUnreadHead =
    "データファイルの末尾にある次の記録は、書式に合わないため読み込みませんでした。"
    "その記録が示していた値（節点重量、震度、地震荷重、面荷重の展開）は、記録のないファイルの値と同じに扱います。"
    "このまま保存すると、それらの記録はファイルに残りません。";
std::string DerivedRecordsUnreadNote(const std::vector<std::string>& lines);

// The read-error message for a read that stopped with `stop`: the section
// whose fields were being read (`reading`, or `keyword` before any) and the
// line, followed by the cause: the note of a ReadStopAtLine, or the one of a
// byte that is not CP932, a number too large, a row the file ends inside, or
// (any other stop) a row that cannot be read. Channel 1 must still be open
// (the line is asked of it); without it the message names the section only.
std::string ReadStopMessage(const std::string& keyword, const std::string& reading,
                            const std::exception& stop);

// A field that is one of the keywords in another letter case ("node").
bool KeywordInOtherCase(std::string_view field);

// Comment-section code of a section keyword of format 7.50 (exact, case
// sensitive); -1 for any other text. "STOP" gives 22.
int32_t SectionCodeOfKeyword(std::string_view keyword);
// Every section keyword the reader knows, "STOP" included, in no particular
// order (the help's data-format page documents each of them).
std::vector<std::string_view> SectionKeywords();

// Reads the rest of the file open for input on channel 1 (its first line has
// been read) into the emptied model. Channel 1 is closed on every way out. A
// read that stops at bad data shows the read-error message and leaves the
// model bound to no file (DataFilePath is cleared), so that no later save can
// overwrite the original with the part that was read.
void InputFileReadV75();

// Steps the readers of the older formats share with this one.
struct ReaderState;
// Keeps a comment line of section `code`; a line past the 100 kept is
// counted in `s` and dropped.
void ReaderCommentKeep(ReaderState& s, const std::string& text, int32_t code);
// Clears number-map entries that name rows beyond the committed counts.
void ReaderNumberMapsTrim();
// The steps at "STOP": the trailer, the counts, and what the file does not
// carry (spring-node count, first load definition, section rows, pin flags,
// wall sections, the member dialog's end lists); then the note on comment
// lines dropped, if any.
void ReaderFinish(ReaderState& s);

}  // namespace zelk::model
