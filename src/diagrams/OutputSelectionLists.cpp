/*
 * Turns the four selection files into the model's output lists. OutputListsRebuild reads each file
 * through OutputSelectionFileRead, which splits the text into fields, checks the numbers and maps
 * member numbers to element identifiers; ListSet then stores the result. A model list holds its
 * count in entry 0 and its entries from 1 on. The number-to-row tables must be filled and the
 * lists sized beforehand, since nothing here enlarges them.
 */
#include "diagrams/OutputSelectionLists.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::diagrams {

namespace {

constexpr int32_t kLargestNumber = 100000;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Runs of separators count as one, so "3,,5" gives two fields and no empty one.
std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> out;
  std::string field;
  for (char c : bytes) {
    if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!field.empty()) out.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) out.push_back(field);
  return out;
}

std::optional<double> Number(const std::string& field) {
  double v = 0;
  if (!vb::TryCDbl(field, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

int32_t RowOf(const std::vector<int32_t>& index, int32_t number) {
  return At(number) < index.size() ? index[At(number)] : 0;
}

int32_t IdentifierOf(int kind, int32_t number) {
  switch (kind) {
    case 1: return RowOf(model::MemberIndexByNumber, number);
    case 2: return model::TrussIdBase + RowOf(model::TrussIndexByNumber, number);
    default: return model::WallIdBase + RowOf(model::WallIndexByNumber, number);
  }
}

void ListSet(model::ModelList& list, const std::vector<int32_t>& entries) {
  // A list without entry 0 has nowhere to put its count.
  if (list.empty()) return;
  const std::size_t n = std::min(entries.size(), list.size() - 1);
  for (std::size_t k = 0; k < n; ++k) list[k + 1] = entries[k];
  list[0] = static_cast<int32_t>(n);
}

}  // namespace

OutputSelectionFile OutputSelectionFileRead(int kind, int32_t capacity) {
  OutputSelectionFile out;
  const std::string path = platform::ProgramFolder + OutputSelectionFileNames[kind];
  const std::optional<std::string> bytes = platform::FileExists(path) ? text::ReadFileBytes(path) : std::nullopt;
  if (!bytes) return out;
  out.opened = true;
  const std::vector<std::string> fields = Fields(*bytes);
  if (fields.empty()) return out;
  const std::optional<double> stated = Number(fields[0]);
  if (!stated) return out;
  // The count is limited while still a double, so a huge one cannot overflow the cast: 1e12 with a
  // capacity of 500 becomes 500.
  const double count = std::min<double>(std::max(0.0, std::round(*stated)), capacity);
  // A number passed over still uses up one of the count: "3 5 0 7 9" yields 5 and 7, and the 9 is
  // not reached.
  for (std::size_t k = 1; k <= static_cast<std::size_t>(count) && k < fields.size(); ++k) {
    const std::optional<double> v = Number(fields[k]);
    if (!v) break;
    double n = std::round(*v);
    if (kind != 0) n = std::fabs(n);
    // The range is tested before the cast to int32_t, which could not hold every double.
    if (n < 1 || n > kLargestNumber) continue;
    const auto number = static_cast<int32_t>(n);
    out.numbers.push_back(kind == 0 ? number : IdentifierOf(kind, number));
  }
  return out;
}

void OutputListsRebuild() {
  const auto capacity = [](const model::ModelList& list) {
    return list.empty() ? 0 : static_cast<int32_t>(list.size() - 1);
  };
  const OutputSelectionFile nodes = OutputSelectionFileRead(0, capacity(model::OutputNodeList));
  if (nodes.opened) ListSet(model::OutputNodeList, nodes.numbers);
  std::vector<int32_t> elements;
  for (int kind = 1; kind <= 3; ++kind) {
    // The three member files share one list, so each gets only the room the earlier ones left.
    const int32_t room = capacity(model::OutputElementList) - static_cast<int32_t>(elements.size());
    const OutputSelectionFile file = OutputSelectionFileRead(kind, room);
    elements.insert(elements.end(), file.numbers.begin(), file.numbers.end());
  }
  // Stored even when no member file opened, which leaves the element list empty, unlike the node
  // list.
  ListSet(model::OutputElementList, elements);
}

}  // namespace zelk::diagrams
