#pragma once
// The readers' side of the record field lists: a line's fields taken from the
// data file on channel 1 into a record, each by its list's rule.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "model/RecordField.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

// The channel the readers take the data file from.
inline constexpr int ReaderChannel = 1;

// One text field as it stands.
inline std::string FieldTextRead() { return vb::InputText(ReaderChannel); }
// One text field without blanks at its ends, cut or padded to `width`
// characters, put into `out` without a copy between.
void FieldTextTrimmedReadInto(std::string& out, int width);
// The same for a value kept as typed: a text that is no number, or a number
// that `width` characters cannot hold without changing its value, stops the
// read (ReadStopAtLine naming the line and the text).
void FieldNumberTextReadInto(std::string& out, int width);
// The same for a field's text already taken from the line.
void NumberTextFieldTake(std::string& out, std::string_view text, int width);
std::string FieldNumberTextRead(int width);
// A value kept as it stands, of any length, that must be empty or a number.
void FieldNumberFreeReadInto(std::string& out);
// The check of those fields for a text already read (a converter computing
// with an old field): not empty and no number, or past the range of a
// Double, stops the read at the current line naming the text.
void FieldNumberTextNeed(std::string_view text);
// Its value under the same rule (empty is 0).
double FieldNumberTextValue(std::string_view text);
// A number text already read that its field's own rule refuses (a negative
// stiffness) stops the read at the current line, naming the field.
void FieldNumberTextRuleNeed(std::string_view text, const NumberRule& rule);

// A whole-number field: empty is 0, full-width digits are read as digits, a
// half rounds to the even neighbour. A text that is no number ("INF", "NaN",
// "0x10", "12abc", "1.#INF") or a number outside the field's range stops the
// read (ReadStopAtLine naming the line and the text): read by its leading
// number it would become another support code, node or end code without a
// word. The Of forms take the text of a field already read.
int16_t FieldWhole16Read();
int32_t FieldWhole32Read();
int16_t WholeOfText16(std::string_view text);
int32_t WholeOfText32(std::string_view text);
// The same for a whole number that names a record (WholeKey): a fraction
// stops the read too, rounded it would name another node or member.
int16_t FieldKey16Read();
int32_t FieldKey32Read();
int16_t KeyOfText16(std::string_view text);
int32_t KeyOfText32(std::string_view text);
// A Double field under the same rule (empty is 0).
double FieldRealRead();

// Fields From..To-1 of `Fields` from the current line into `record`.
template <const auto& Fields, std::size_t From = 0,
          std::size_t To = std::tuple_size_v<std::remove_cvref_t<decltype(Fields)>>, class R>
inline void RecordFieldsRead(R& record) {
  RecordFieldsVisit<Fields, From, To>([&](auto i) {
    constexpr const auto& f = Fields[decltype(i)::value];
    if constexpr (f.Text != nullptr) {
      std::string& t = f.Text(record);
      if constexpr (f.Read == FieldRead::Trimmed) {
        FieldTextTrimmedReadInto(t, f.Width);
      } else if constexpr (f.Read == FieldRead::NumberText) {
        FieldNumberTextReadInto(t, f.Width);
        if constexpr (f.Rule.name != nullptr) FieldNumberTextRuleNeed(t, f.Rule);
      } else if constexpr (f.Read == FieldRead::FreeNumber) {
        FieldNumberFreeReadInto(t);
      } else if constexpr (f.Read == FieldRead::Padded) {
        t = vb::FixedWidth(vb::InputTextView(ReaderChannel), f.Width);
      } else {
        static_assert(f.Read == FieldRead::Free, "a text field is read as text");
        t.assign(vb::InputTextView(ReaderChannel));
      }
    } else if constexpr (f.Real != nullptr) {
      static_assert(f.Read == FieldRead::Number, "a Double is read as a number");
      f.Real(record) = FieldRealRead();
    } else if constexpr (f.Integer != nullptr) {
      constexpr bool key = f.Rule.kind == NumberKind::Integer32;
      if constexpr (f.Read == FieldRead::Number) {
        f.Integer(record) = key ? FieldKey16Read() : FieldWhole16Read();
      } else {
        static_assert(f.Read == FieldRead::NumberOfText, "a whole number is read as a number");
        const std::string_view text = vb::InputTextView(ReaderChannel);
        f.Integer(record) = key ? KeyOfText16(text) : WholeOfText16(text);
      }
    } else {
      constexpr bool key = f.Rule.kind == NumberKind::Integer32;
      if constexpr (f.Read == FieldRead::Number) {
        f.Long(record) = key ? FieldKey32Read() : FieldWhole32Read();
      } else {
        static_assert(f.Read == FieldRead::NumberOfText, "a whole number is read as a number");
        const std::string_view text = vb::InputTextView(ReaderChannel);
        f.Long(record) = key ? KeyOfText32(text) : WholeOfText32(text);
      }
    }
  });
}

}  // namespace zelk::model
