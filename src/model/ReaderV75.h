#pragma once
// Reader of the input data file in the current format 7.50: keywords, comment
// lines, one row handler per section (ReaderV75Rows.h), table counts committed
// at "STOP", and the values derived after it.
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk::model {

// The two texts that follow the section keyword in the read-error message.
inline constexpr std::string_view ReadErrorMessageTail =
    "でデータ読み込み時にエラーが発生しました。"
    "上書き保存せずにプログラムを終了してデータの確認をして下さい｡ ";

// The one OK box of a read that stopped at bad data: the keyword of the
// section being read followed by the two texts above.
std::string ReadErrorMessage(std::string_view keyword);

// Comment-section code of a section keyword of format 7.50 (exact, case
// sensitive); -1 for any other text. "STOP" gives 22.
int32_t SectionCodeOfKeyword(std::string_view keyword);

// Reads the rest of the file open for input on channel 1 (its first line has
// been read) into the emptied model. Channel 1 is closed on every way out. A
// read that stops at bad data shows the read-error message and leaves the
// model bound to no file (DataFilePath is cleared), so that no later save can
// overwrite the original with the part that was read.
void InputFileReadV75();

// Steps the readers of the older formats share with this one.
struct ReaderState;
// Keeps a comment line of section `code`; a line past the 100 kept stops the
// read (ReadStop).
void ReaderCommentKeep(const std::string& text, int32_t code);
// Clears number-map entries that name rows beyond the committed counts.
void ReaderNumberMapsTrim();
// The steps at "STOP": the trailer, the counts, and what the file does not
// carry (spring-node count, first load definition, section rows, pin flags,
// wall sections, the member dialog's end lists).
void ReaderFinish(ReaderState& s);

}  // namespace zelk::model
