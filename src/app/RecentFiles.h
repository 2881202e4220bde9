#pragma once
// The recent-file list of the File menu and the file name label.
//
// The list is the captions of mnuRecentFile(1..10) of the main window, item 1
// the most recent; item 0 is the separator. Items 1..RecentFileCount are
// shown, the others hidden and empty.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::app {

inline constexpr int RecentFileMax = 10;
// Entries of the recent-file list (0..10).
inline int32_t RecentFileCount = 0;

// The list as it stands: captions of items 1..RecentFileCount.
std::vector<std::string> RecentFileList();
// Puts the entries (at most ten, empty ones skipped) into items 1..n, hides
// and empties the items after them, and shows the separator when the list is
// not empty.
void RecentFileMenuSet(const std::vector<std::string>& entries);

// Puts DataFilePath at the top of the list: an entry equal to it (trimmed,
// letter case counting) moves up, otherwise the list grows by one, dropping
// the tenth entry when it was full.
void RecentFileListUpdate();

// `text` as it stands when `measure` finds it no wider than `width`, else its
// start and end around "…", as long as fits (the input file's name in the
// main window's label).
std::string MiddleElided(const std::string& text, float width, const std::function<float(const std::string&)>& measure);
// A recent-file entry whose file is gone: after the path, then the entry leaves the list.
inline constexpr std::string_view RecentFileGoneMessage =
    "このファイルは見つかりません（移動または削除されています）。最近使ったファイルの一覧から外しました。";


}  // namespace zelk::app
