#pragma once
// One description of a record's fields, shared by everything that takes a
// record apart field by field: the data-file readers, the writer and the data
// tables. A record's field list (RecordFields.h) names, in file order, each
// field's member (or element of an array member), how the file holds it and
// how wide it is; the reader and the writer walk that one list, so the two
// cannot drift apart.
//
// The lists are constexpr arrays: a grid walks them at run time like any
// array; the reader and the writer walk them at compile time
// (RecordFieldsVisit), so each field becomes the same direct code the
// hand-written row used to be.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "model/NumberRule.h"

namespace zelk::model {

// How the reader takes a field from the file.
enum class FieldRead : uint8_t {
  Trimmed,       // text field without blanks at its ends, cut or padded to Width
  Padded,        // text field as it stands, cut or padded to Width
  Free,          // text field as it stands, of any length
  Number,        // number field (ends also at a blank); whole numbers round half to even
  NumberOfText,  // text field, then its leading number rounded to a whole number
  NumberText,    // as Trimmed, and the text must be empty or a number that fits Width
  FreeNumber,    // as Free, and the text must be empty or a number
};

// How the writer puts a field into the file.
enum class FieldWrite : uint8_t {
  Trimmed,      // the text without blanks at its ends
  Key,          // as Trimmed; the first field of a line: it must not read as a keyword
  Quoted,       // between double quotes, its own double quotes removed, trimmed
  Stored,       // the text exactly as held
  Right,        // whole number right-aligned in Width columns
  Plain,        // whole number in its plain form with a sign place and a blank after
  Significant,  // real number in its significant form
  Decimal,      // real number in Pattern (a "#0.000" pattern), right-aligned
};

// One field of record R. Exactly one accessor is set: the one of the
// member's type.
template <class R>
struct RecordField {
  using Record = R;
  const char* Name = "";       // the member's name
  int8_t Index = 0;            // element of an array member (1-based); 0 a plain member
  FieldRead Read = FieldRead::Trimmed;
  FieldWrite Write = FieldWrite::Trimmed;
  int8_t Width = 0;            // text: characters kept; Right: columns written
  const char* Pattern = "";    // Decimal: the number pattern
  // A number kept as typed (NumberText): what it may hold. The reader, the
  // data tables, the dialogs and the analysis all ask this one rule.
  NumberRule Rule = {};
  std::string& (*Text)(R&) = nullptr;
  int16_t& (*Integer)(R&) = nullptr;
  int32_t& (*Long)(R&) = nullptr;
  double& (*Real)(R&) = nullptr;
};

namespace field_detail {

template <class M>
struct MemberTraits;
template <class R, class T>
struct MemberTraits<T R::*> {
  using Record = R;
  using Type = T;
};

template <auto M>
using RecordOf = typename MemberTraits<decltype(M)>::Record;

// The member itself (K = 0) or its element K.
template <auto M, std::size_t K>
constexpr auto& Access(RecordOf<M>& r) {
  if constexpr (K == 0) {
    return r.*M;
  } else {
    return (r.*M)[K];
  }
}

template <auto M, std::size_t K>
using ValueOf = std::remove_cvref_t<decltype(Access<M, K>(std::declval<RecordOf<M>&>()))>;

}  // namespace field_detail

// How a field stands in the file: the reader's and the writer's rule and
// the width; the forms below are the ones the data file uses.
struct FieldForm {
  FieldRead Read = FieldRead::Trimmed;
  FieldWrite Write = FieldWrite::Trimmed;
  int Width = 0;
  const char* Pattern = "";
  NumberRule Rule = {};
};

namespace form {
// A text kept in `width` characters, written trimmed.
constexpr FieldForm Text(int width) { return {FieldRead::Trimmed, FieldWrite::Trimmed, width}; }
// A value kept as typed in `width` characters, written trimmed: the text must
// be empty or one number whose value the width keeps and that `rule` takes
// (a stiffness is never below 0).
constexpr FieldForm NumberText(int width, NumberRule rule = RealNumber) {
  return {FieldRead::NumberText, FieldWrite::Trimmed, width, "", rule};
}
// A text written between double quotes.
constexpr FieldForm Quoted(int width) { return {FieldRead::Trimmed, FieldWrite::Quoted, width}; }
// The first field of a line: a text that must not read as a keyword.
constexpr FieldForm Key(int width) { return {FieldRead::Trimmed, FieldWrite::Key, width}; }
// A text kept as read (blanks included) in `width` characters.
constexpr FieldForm Padded(int width) { return {FieldRead::Padded, FieldWrite::Trimmed, width}; }
constexpr FieldForm PaddedQuoted(int width) { return {FieldRead::Padded, FieldWrite::Quoted, width}; }
// A text of any length, written trimmed.
constexpr FieldForm Free() { return {FieldRead::Free, FieldWrite::Trimmed, 0}; }
// A text of any length, written exactly as held.
constexpr FieldForm Stored() { return {FieldRead::Free, FieldWrite::Stored, 0}; }
// The same for a number kept as typed: the text must be empty or a number.
constexpr FieldForm StoredNumber() { return {FieldRead::FreeNumber, FieldWrite::Stored, 0}; }
// A whole number written right-aligned in `width` columns.
constexpr FieldForm Whole(int width) { return {FieldRead::Number, FieldWrite::Right, width}; }
// The same, read from a text field.
constexpr FieldForm WholeOfText(int width) { return {FieldRead::NumberOfText, FieldWrite::Right, width}; }
// A whole number that names a record (a node, a member, a material, a load
// definition), written as Whole: it must be typed whole, for a fraction
// rounded would name another record.
constexpr FieldForm WholeKey(int width) {
  return {FieldRead::Number, FieldWrite::Right, width, "", IntegerNumber};
}
constexpr FieldForm WholeKeyOfText(int width) {
  return {FieldRead::NumberOfText, FieldWrite::Right, width, "", IntegerNumber};
}
// A whole number written in its plain form.
constexpr FieldForm Plain() { return {FieldRead::Number, FieldWrite::Plain, 0}; }
// A Double in its significant form.
constexpr FieldForm Real() { return {FieldRead::Number, FieldWrite::Significant, 0}; }
// A Double in a decimal pattern.
constexpr FieldForm Decimal(const char* pattern) {
  return {FieldRead::Number, FieldWrite::Decimal, 0, pattern};
}
}  // namespace form

// The field of member M (of element K of an array member M when K > 0).
template <auto M, std::size_t K = 0>
constexpr RecordField<field_detail::RecordOf<M>> Field(const char* name, FieldForm form) {
  using R = field_detail::RecordOf<M>;
  using T = field_detail::ValueOf<M, K>;
  RecordField<R> f;
  f.Name = name;
  f.Index = static_cast<int8_t>(K);
  f.Read = form.Read;
  f.Write = form.Write;
  f.Width = static_cast<int8_t>(form.Width);
  f.Pattern = form.Pattern;
  f.Rule = form.Rule;
  if constexpr (std::is_same_v<T, std::string>) {
    f.Text = &field_detail::Access<M, K>;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    f.Integer = &field_detail::Access<M, K>;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    f.Long = &field_detail::Access<M, K>;
  } else {
    static_assert(std::is_same_v<T, double>, "a field is a text, a whole number or a Double");
    f.Real = &field_detail::Access<M, K>;
  }
  return f;
}

// The fields of elements First..Last of array member M, all alike.
template <auto M, std::size_t First, std::size_t Last>
constexpr auto FieldRun(const char* name, FieldForm form) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array{Field<M, First + I>(name, form)...};
  }(std::make_index_sequence<Last - First + 1>{});
}

// Elements First..Last of two array members, alternating: M1[First],
// M2[First], M1[First + 1], ...
template <auto M1, auto M2, std::size_t First, std::size_t Last>
constexpr auto FieldPairRun(const char* name1, FieldForm form1, const char* name2, FieldForm form2) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    using R = field_detail::RecordOf<M1>;
    std::array<RecordField<R>, 2 * sizeof...(I)> all{};
    ((all[2 * I] = Field<M1, First + I>(name1, form1), all[2 * I + 1] = Field<M2, First + I>(name2, form2)),
     ...);
    return all;
  }(std::make_index_sequence<Last - First + 1>{});
}

// The refusal of the first field of `record` whose text its own rule (a
// named one: a stiffness never below 0) refuses, in that rule's words naming
// the field; "" when every field is taken. For a model that reached memory
// by a way other than the reader, checked before it is used.
template <class R, std::size_t N>
std::string RecordRuleRefusal(const std::array<RecordField<R>, N>& fields, const R& record) {
  for (const RecordField<R>& f : fields) {
    if (f.Text == nullptr || f.Rule.name == nullptr) continue;
    std::string words = NumberRefusal(f.Text(const_cast<R&>(record)), f.Rule);
    if (!words.empty()) return words;
  }
  return {};
}

namespace field_detail {

template <class R>
constexpr std::array<RecordField<R>, 1> AsArray(const RecordField<R>& f) {
  return {f};
}
template <class R, std::size_t N>
constexpr const std::array<RecordField<R>, N>& AsArray(const std::array<RecordField<R>, N>& a) {
  return a;
}

}  // namespace field_detail

// A record's field list from single fields and runs, in order.
template <class First, class... Rest>
constexpr auto FieldList(const First& first, const Rest&... rest) {
  using F = typename std::remove_cvref_t<decltype(field_detail::AsArray(first))>::value_type;
  constexpr std::size_t n =
      (std::tuple_size_v<std::remove_cvref_t<decltype(field_detail::AsArray(std::declval<const First&>()))>> + ... +
       std::tuple_size_v<std::remove_cvref_t<decltype(field_detail::AsArray(std::declval<const Rest&>()))>>);
  std::array<F, n> all{};
  std::size_t k = 0;
  auto append = [&](const auto& part) {
    for (const F& f : field_detail::AsArray(part)) all[k++] = f;
  };
  append(first);
  (append(rest), ...);
  return all;
}

// Fields From..To-1 of a list, as a part of another list.
template <const auto& Fields, std::size_t From, std::size_t To>
constexpr auto FieldSlice() {
  std::array<typename std::remove_cvref_t<decltype(Fields)>::value_type, To - From> part{};
  for (std::size_t k = 0; k < To - From; ++k) part[k] = Fields[From + k];
  return part;
}

// Calls visit(field) for fields From..To-1 of the list, each as a constant
// expression (std::integral_constant of its position), so that the visitor's
// accessor calls are direct.
template <const auto& Fields, std::size_t From = 0, std::size_t To = std::tuple_size_v<std::remove_cvref_t<decltype(Fields)>>,
          class Visit>
inline void RecordFieldsVisit(Visit&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(std::integral_constant<std::size_t, From + I>{}), ...);
  }(std::make_index_sequence<To - From>{});
}

}  // namespace zelk::model
