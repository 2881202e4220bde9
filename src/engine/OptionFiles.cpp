#include "engine/OptionFiles.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

bool ColumnLinesRead(const std::string& path, std::vector<std::u32string>& lines, std::string& error) {
  lines.clear();
  const auto bytes = text::ReadFileBytes(path);
  if (!bytes) {
    error = path + " を読み込めません。";
    return false;
  }
  std::string utf8;
  if (!text::Cp932ToUtf8(*bytes, utf8)) {
    error = path + " に読めない文字があります。";
    return false;
  }
  for (const std::string& l : text::SplitLines(utf8)) lines.push_back(text::Utf8ToU32(l));
  return true;
}

std::string ColumnText(const std::u32string& line, int first, int last) {
  const std::size_t from = static_cast<std::size_t>(first - 1);
  if (from >= line.size()) return {};
  const std::size_t count = last <= 0 ? std::u32string::npos : static_cast<std::size_t>(last - first + 1);
  return vb::Trim(text::U32ToUtf8(line.substr(from, count)));
}

double ColumnNumber(const std::u32string& line, int first, int last) {
  return vb::Val(ColumnText(line, first, last));
}

bool SettingsFilesRead(const std::string& folder, const std::vector<const char*>& keys,
                       const std::vector<const char*>& extensions, std::vector<std::string>& paths) {
  paths.clear();
  const std::string ini = platform::PathJoin(folder, "zelkwin.ini");
  if (!platform::FileExists(ini)) return false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string stem = vb::Trim(platform::GetPrivateProfileString("Data File", keys[k], "", ini));
    if (stem.empty()) return false;
    paths.push_back(platform::ResolvePath(stem + extensions[k]));
  }
  return true;
}

std::string ListDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

bool ListFileWrite(const std::string& path, const std::string& text, std::string& error) {
  return platform::WriteFileAtomic(path, text::Utf8ToCp932(text), &error);
}

std::string Format(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return std::string(buf, static_cast<std::size_t>(std::max(0, std::min<int>(n, sizeof buf - 1))));
}

}  // namespace zelk::engine
