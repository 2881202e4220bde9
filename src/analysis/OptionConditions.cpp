/*
 * Cuts and joins fixed-column condition lines, and turns the first change to either mode's
 * conditions into one round of hook calls, not repeated until that mode's flag is 0 again.
 */
#include "analysis/OptionConditions.h"

#include <cstddef>

#include "platform/SettingsFolder.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {

std::vector<std::string> FixedColumnsCut(std::string_view line, const std::vector<int>& widths) {
  std::vector<std::string> fields;
  int start = 1;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const bool last = i + 1 == widths.size();
    fields.push_back(vb::Trim(last ? vb::Mid(line, start) : vb::Mid(line, start, widths[i])));
    // Columns count from 1: widths 6, 8, 8, 3 give starts 1, 7, 15 and 23.
    start += widths[i];
  }
  return fields;
}

int FixedColumnsJoin(const std::vector<std::string>& fields, const std::vector<int>& widths, std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const std::string field = i < fields.size() ? vb::Trim(fields[i]) : std::string();
    if (vb::Len(field) > widths[i]) return static_cast<int>(i);
    out += i + 1 == widths.size() ? field : field + vb::Space(widths[i] - vb::Len(field));
  }
  // Reached only when every field fits, so a refusal leaves the caller's line as it was.
  line = out;
  return -1;
}

std::string ConditionWorkingCopy(std::string_view name) { return platform::WorkFilePath(name); }

void OptionFModifiedSet() {
  if (OptionFModified != 0) return;
  // Set before the hooks run, so a hook that marks the data again returns at once.
  OptionFModified = 1;
  if (OptionListHooks.FListMenuEnable) OptionListHooks.FListMenuEnable(false);
  if (OptionListHooks.ConditionsChanged) OptionListHooks.ConditionsChanged();
}

void OptionEModifiedSet() {
  if (OptionEModified != 0) return;
  OptionEModified = 1;
  if (OptionListHooks.EListMenuEnable) OptionListHooks.EListMenuEnable(false);
  if (OptionListHooks.ConditionsChanged) OptionListHooks.ConditionsChanged();
}

}  // namespace zelk::analysis
