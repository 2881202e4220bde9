/*
 * Forwards dialogs, event pumping and the end request to replaceable hooks. Each slot is a
 * function-local static that starts with a harmless default, and its setter turns an empty hook
 * back into that default, so the forwarding calls need no test for emptiness. Setters return the
 * previous hook, which lets a caller restore it afterwards.
 */
#include "platform/Hooks.h"

#include "platform/Busy.h"

namespace zelk::platform {
namespace {

std::optional<std::string> DefaultFileDialog(const FileDialogRequest&) { return std::nullopt; }

FileDialogHook& CurrentFileDialog() {
  static FileDialogHook hook = DefaultFileDialog;
  return hook;
}

ColorDialogHook& CurrentColorDialog() {
  static ColorDialogHook hook = [](long) { return std::optional<long>(); };
  return hook;
}

DoEventsHook& CurrentDoEvents() {
  static DoEventsHook hook = [] {};
  return hook;
}

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  // Text of blanks alone must leave here, since npos is no valid start for substr.
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

int endRequests = 0;

EndHook& CurrentEnd() {
  static EndHook hook = [] {};
  return hook;
}

}  // namespace

// Splits at every "|", then pairs neighbours. "Text|*.txt|" gives three parts; the last has no
// partner and is dropped by the loop's bound. "Text|*.txt||" gives four, and the second pair is
// skipped because both halves are empty. A pair with just one empty half is kept.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = TrimBlanks(parts[i]);
    std::string pattern = TrimBlanks(parts[i + 1]);
    if (description.empty() && pattern.empty()) continue;
    out.emplace_back(description, pattern);
  }
  return out;
}

std::optional<std::string> FileDialog(const FileDialogRequest& request) { return CurrentFileDialog()(request); }

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
  if (!hook) hook = DefaultFileDialog;
  return std::exchange(CurrentFileDialog(), std::move(hook));
}

std::optional<long> ColorDialog(long initial) { return CurrentColorDialog()(initial); }

ColorDialogHook SetColorDialogHook(ColorDialogHook hook) {
  if (!hook) hook = [](long) { return std::optional<long>(); };
  return std::exchange(CurrentColorDialog(), std::move(hook));
}

void DoEvents() {
  // Only painting and the program's own queued work run in a pump: the user's
  // input and the timers would start a command inside the one that pumps.
  const BusyScope busy(BusyScope::Model::Whole);
  CurrentDoEvents()();
}

DoEventsHook SetDoEventsHook(DoEventsHook hook) {
  if (!hook) hook = [] {};
  return std::exchange(CurrentDoEvents(), std::move(hook));
}

void End() {
  // Counted before the hook runs, so a hook that reads EndRequests sees this request included.
  ++endRequests;
  CurrentEnd()();
}

EndHook SetEndHook(EndHook hook) {
  if (!hook) hook = [] {};
  return std::exchange(CurrentEnd(), std::move(hook));
}

int EndRequests() { return endRequests; }

}  // namespace zelk::platform
