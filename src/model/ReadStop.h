#pragma once
// Why a read of the data file stops: the notes the read-error message adds
// on a line of its own (ReadStopMessage, ReaderV75.h), and the stop that
// names its line. Every reader of the data file and its number fields
// throws these.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zelk::model {

// What the read-error message adds, on a line of its own, where the stop has
// a cause the user can mend: the file ends before "STOP", a keyword is
// written in another case (its rows would vanish without a word), or the file
// is not in Shift-JIS (for example saved as UTF-8).
inline constexpr std::string_view MissingStopNote =
    "ファイルがSTOPで終わっていません（ファイルが途中で切れている可能性があります）。";
// The file ends inside a row: a field the row must have is not there.
inline constexpr std::string_view RowCutNote =
    "行の途中でファイルが終わっています（ファイルが途中で切れている可能性があります）。";
// Any other stop, so that no refusal goes without its line and a cause.
inline constexpr std::string_view UnreadableRowNote = "この行を読み込めません。";
inline constexpr std::string_view KeywordCaseNoteTail =
    "は大文字・小文字が違うためキーワードとして読めません。キーワードは大文字で書きます。";
inline constexpr std::string_view NotShiftJisNote =
    "ファイルの文字コードがShift-JISではありません（UTF-8などで保存されたファイルは読めません）。";
// A number beyond the range of a Double (1E309, -1E999): after the quoted
// text where the field is known, alone where it is not.
inline constexpr std::string_view NumberOutOfRangeTail = "は扱える数値の範囲を超えています。";
inline constexpr std::string_view NumberOutOfRangeNote = "扱える数値の範囲を超えた数値があります。";

// A stop whose message names the line where the read stopped and says why.
class ReadStopAtLine : public std::runtime_error {
 public:
  ReadStopAtLine(int line, std::string note)
      : std::runtime_error("read stopped"), line_(line), note_(std::move(note)) {}
  int Line() const { return line_; }  // 0: no line to name
  const std::string& Note() const { return note_; }

 private:
  int line_;
  std::string note_;
};

}  // namespace zelk::model
