#pragma once
// Opening an input data file: the one entry through which a model is loaded.
// It checks the first line, chooses the reader by the format version written
// in it, hands files of an unknown version to the old-data converter (at most
// twice), and afterwards rebuilds the menus and the derived geometry.
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk::model {

// A file whose first line does not begin with START is no data file of this
// program (a text, a result list, a file of another program).
inline constexpr std::string_view NotStartMessage =
    "このファイルはデータファイルではありません（データファイルの1行目はSTARTで始まります）。";
inline constexpr std::string_view UnknownDataMessage =
    "データ異常です。データを調べてから再実行して下さい。";
// A data file of a format no reader takes (formats before 5.00 among them):
// the message names the format written in its first line.
std::string UnreadableVersionMessage(std::string_view version);
// The refusal of a file by its first line before anything is read: empty
// when the line begins with START and names a format a reader takes.
std::string FirstLineRefusal(const std::string& firstLine);
inline constexpr std::string_view OldFormatDt5Message =
    "旧データ形式です。データ形式を変更します。旧データは拡張子dt5で保存されます。";
inline constexpr std::string_view OldFormatDt7Message =
    "旧データ形式です。データ形式を変更します。旧データは拡張子dt7で保存されます。";
// The copy of an older file could not be made: the file is not read, so that
// nothing can later be saved over the only copy of the old data.
inline constexpr std::string_view OldCopyFailedDt5Message =
    "旧データを拡張子dt5で保存できませんでした。データは読み込みません。";
inline constexpr std::string_view OldCopyFailedDt7Message =
    "旧データを拡張子dt7で保存できませんでした。データは読み込みません。";
// The cause line of the read-error message when a data line's identification
// code is a reserved word: the word comes before it. The file is refused
// before anything is read, so there is nothing to leave unsaved.
inline constexpr std::string_view ReservedCodeNoteTail =
    "は予約語で識別コードにのみ使用可能です。別の記号に変更してください。";
// The whole message for `word` met on line `line` of the file, in the
// section of `keyword` (empty before the first keyword).
std::string ReservedCodeMessage(std::string_view word, std::string_view keyword, int line);

// The format version of a data file: columns 69 to 72 of its first line (the
// written header is "START", 31 blanks, "Revision 8.00", 11 blanks,
// "Windows 7.50"). Every check of a file's version takes it from here.
std::string DataFileVersion(const std::string& firstLine);
inline constexpr std::string_view CurrentDataFileVersion = "7.50";
// A version one of the readers takes without the old-data converter: the
// current one, "7.00", "6.00" or "5.00".
bool DataFileVersionReadable(std::string_view version);

// Reads the file named by DataFilePath into the emptied model. Every refusal
// is reported by a message box before it returns. When a file that exists is
// refused, or its read stops at bad data, DataFilePath is cleared: the model
// is then bound to no file, so a later save cannot overwrite the original, and
// nothing is derived from the rows read (menus, extents, checks): the caller
// empties the model again.
void InputFileRead();

// Reads channel 1 (open after the first line) to its end and closes it: 1
// after showing the message when a data line's identification code (the text
// before its first comma, trimmed, in upper case) is a reserved word, else 0.
// The message names the section and the line, as every other refusal does.
int32_t ReservedWordCheck();

// Brings a model read from format 7.00, 6.00 or 5.00 to the current layout.
void OldDataUpgrade();

}  // namespace zelk::model
