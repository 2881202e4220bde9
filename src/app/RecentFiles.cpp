/*
 * Keeps the recent-file list in the menu captions themselves, with no separate copy: an update
 * reads the captions into a vector, reorders it and writes the whole menu back, which also resets
 * the shared count. The eliding function is independent of the menu and takes its text measure
 * from the caller.
 */
#include "app/RecentFiles.h"

#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "model/DataFileWriter.h"
#include "model/DataFilePath.h"
#include "model/InputFileRead.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"
#include "view/interact/ViewLayout.h"
#include "platform/Busy.h"

namespace zelk::app {

std::vector<std::string> RecentFileList() {
  std::vector<std::string> list;
  MainWindowControls& f = MainControls();
  for (int k = 1; k <= RecentFileCount && k <= RecentFileMax; ++k) list.push_back(f.mnuRecentFile[k].Caption());
  return list;
}

void RecentFileMenuSet(const std::vector<std::string>& entries) {
  MainWindowControls& f = MainControls();
  int count = 0;
  for (const std::string& entry : entries) {
    const std::string caption = vb::Trim(entry);
    // Blank entries use up no item, so the shown items stay contiguous: "a", "", "b" fill items 1
    // and 2.
    if (caption.empty() || count == RecentFileMax) continue;
    ++count;
    f.mnuRecentFile[count].SetCaption(caption);
    f.mnuRecentFile[count].SetVisible(true);
  }
  for (int k = count + 1; k <= RecentFileMax; ++k) {
    f.mnuRecentFile[k].SetCaption("");
    f.mnuRecentFile[k].SetVisible(false);
  }
  RecentFileCount = count;
  f.mnuRecentFile[0].SetVisible(count > 0);
}

void RecentFileListUpdate() {
  std::vector<std::string> list = RecentFileList();
  // Both sides are trimmed because the menu stores trimmed captions; an untrimmed path would
  // otherwise be listed twice.
  const std::string current = vb::Trim(model::DataFilePath);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (vb::Trim(*it) == current) {
      list.erase(it);
      break;
    }
  }
  list.insert(list.begin(), model::DataFilePath);
  // A new path on a full list makes eleven entries, so the oldest goes.
  if (list.size() > RecentFileMax) list.resize(RecentFileMax);
  RecentFileMenuSet(list);
  MainControls().window.Refresh();
}

std::string MiddleElided(const std::string& text, float width, const std::function<float(const std::string&)>& measure) {
  if (measure(text) <= width) return text;
  // Cutting by code point keeps a multibyte UTF-8 character from being split.
  std::u32string chars = text::Utf8ToU32(text);
  // The end of the name (its extension, a number before it) says most:
  // the characters go from the middle, a little more from the front.
  std::size_t head = chars.size() / 2, tail = chars.size() - head;
  // Five characters are tried as 2+2, 1+2, 1+1 and 0+1 around the mark; after that the mark stands
  // alone, even if wider than the width.
  while (head + tail > 1) {
    if (head >= tail) --head;
    else --tail;
    const std::string shown = text::U32ToUtf8(chars.substr(0, head)) + "…" +
                              text::U32ToUtf8(chars.substr(chars.size() - tail));
    if (measure(shown) <= width) return shown;
  }
  return "…";
}

}  // namespace zelk::app
