/*
 * Reads and writes the count-then-numbers selection files and turns them into the output lists the
 * model keeps in memory. OutputListsRebuild drives the reading: it takes the room of both lists,
 * has OutputSelectionRead gather node numbers and element identifiers within that room, then
 * copies them in. Member numbers pass through the index tables on the way, so those tables must
 * match the current model before a rebuild.
 */
#include "model/OutputSelectionFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// The fields of an open selection file, one after another across its lines.
class SelectionFields {
 public:
  explicit SelectionFields(int channel) : channel_(channel) {}

  // The next field's value; nothing at the end of the file or at a field
  // that is not a number.
  std::optional<double> Next() {
    // A line of nothing but separators leaves pos_ at its end, so the loop goes on to the next
    // line.
    while (pos_ >= line_.size()) {
      if (vb::Eof(channel_)) return std::nullopt;
      line_ = vb::LineInput(channel_);
      pos_ = 0;
      SkipSeparators();
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !Separator(line_[pos_])) ++pos_;
    const std::string_view field = std::string_view(line_).substr(start, pos_ - start);
    // Skipping here keeps pos_ on a field's first character or at the line's end, which the loop
    // above relies on.
    SkipSeparators();
    double value = 0;
    if (!vb::TryCDbl(field, value) || !std::isfinite(value)) return std::nullopt;
    return value;
  }

 private:
  static bool Separator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void SkipSeparators() {
    while (pos_ < line_.size() && Separator(line_[pos_])) ++pos_;
  }

  int channel_;
  std::string line_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string SelectionFilePath(int kind) {
  return platform::WorkFilePath(SelectionFileNames[static_cast<std::size_t>(kind)]);
}

SelectionFileContents SelectionFileRead(const std::string& path, int32_t most) {
  SelectionFileContents contents;
  const int ch = vb::FreeFile();
  if (!vb::FileExistCheck(path, ch)) return contents;
  // Set before any field is parsed, so an empty file still counts as opened and a rebuild then
  // empties the node list.
  contents.opened = true;
  vb::ChannelGuard guard(ch);
  try {
    SelectionFields fields(ch);
    const std::optional<double> stated = fields.Next();
    if (!stated) return contents;
    contents.count = vb::RoundHalfEven(*stated);
    const auto room = static_cast<std::size_t>(std::max(most, 0));
    // A number passed over still uses up one of the count: 3, then 5, 9999999999, 7 gives 5 and 7.
    // The count stays a double, so a huge one needs no cast; the room or the file's end stops the
    // loop.
    for (double k = 1; k <= contents.count && contents.numbers.size() < room; ++k) {
      const std::optional<double> value = fields.Next();
      if (!value) break;
      int32_t n = 0;
      if (SelectionWholeOf(*value, n)) contents.numbers.push_back(n);
    }
  } catch (const platform::PlatformError&) {
    // A byte the file's encoding does not allow: what was read before it stands.
  }
  return contents;
}

bool SelectionFileWrite(const std::string& path, const std::vector<int32_t>& numbers, std::string* error) {
  // For 12 and 7 the lines are " 2 ", " 12 " and " 7 ".
  std::string text = vb::PrintItem(static_cast<long>(numbers.size())) + "\r\n";
  for (int32_t n : numbers) text += vb::PrintItem(n) + "\r\n";
  return platform::WriteFileAtomic(path, text, error);
}

bool SelectionWholeOf(double v, int32_t& out) {
  const double r = vb::RoundHalfEven(v);
  // Tested after rounding and before the cast, which is undefined out of range: 2147483647.5
  // rounds to 2147483648 and is refused. The negated form refuses NaN too.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<int32_t>(r);
  return true;
}

int32_t SelectionMemberId(int kind, int32_t number) {
  if (!UserNumberInRange(number)) return 0;
  const auto at = static_cast<std::size_t>(number);
  // A number past the table's end gives 0, the same as a number without a row.
  const auto rowIn = [at](const std::vector<int32_t>& map) { return at < map.size() ? map[at] : 0; };
  switch (kind) {
    case SelectionFrames: {
      const int32_t row = rowIn(MemberIndexByNumber);
      return row > 0 ? FrameMemberId(row) : 0;
    }
    case SelectionTrusses: {
      const int32_t row = rowIn(TrussIndexByNumber);
      return row > 0 ? TrussId(row) : 0;
    }
    case SelectionWalls: {
      const int32_t row = rowIn(WallIndexByNumber);
      return row > 0 ? WallId(row) : 0;
    }
    default: return 0;
  }
}

int32_t SelectionListRoom(const ModelList& list) {
  // Element 0 holds the count, so a list of size 101 has room for 100 entries.
  return list.empty() ? 0 : static_cast<int32_t>(list.size()) - 1;
}

void SelectionListFill(ModelList& list, const std::vector<int32_t>& entries) {
  if (list.empty()) return;
  const std::size_t n = std::min(entries.size(), list.size() - 1);
  std::copy_n(entries.begin(), n, list.begin() + 1);
  // Elements beyond the new count keep their old values; only the count marks them unused.
  list[0] = static_cast<int32_t>(n);
}

OutputSelection OutputSelectionRead(int32_t nodeRoom, int32_t elementRoom) {
  OutputSelection out;
  SelectionFileContents nodes = SelectionFileRead(SelectionFilePath(SelectionNodes), nodeRoom);
  out.nodesOpened = nodes.opened;
  out.nodes = std::move(nodes.numbers);
  for (int kind = SelectionFrames; kind <= SelectionWalls; ++kind) {
    if (static_cast<int64_t>(out.elements.size()) >= elementRoom) break;
    for (int32_t number : SelectionFileRead(SelectionFilePath(kind)).numbers) {
      // Widened to 64 bits first, since -2147483648 has no positive counterpart in 32.
      const int64_t magnitude = std::llabs(static_cast<int64_t>(number));
      const int32_t id = UserNumberInRange(magnitude) ? SelectionMemberId(kind, static_cast<int32_t>(magnitude)) : 0;
      if (id <= 0) continue;
      if (static_cast<int64_t>(out.elements.size()) >= elementRoom) break;
      out.elements.push_back(id);
    }
  }
  return out;
}

void OutputListsRebuild() {
  const OutputSelection selection =
      OutputSelectionRead(SelectionListRoom(OutputNodeList), SelectionListRoom(OutputElementList));
  if (selection.nodesOpened) SelectionListFill(OutputNodeList, selection.nodes);
  // Unlike the node list, this one is replaced even when no member file opens, and its count then
  // becomes 0.
  SelectionListFill(OutputElementList, selection.elements);
}

}  // namespace zelk::model
