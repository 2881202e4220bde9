/*
 * Gives an option program its entry point, its reading of fixed-column condition files, and the
 * text lists it leaves behind. OptionProgramMain settles the data, condition and result paths,
 * from the arguments or the settings callback, and hands them to the run callback, whose messages
 * and status it passes on. The column readers build on one another: ColumnText cuts and trims the
 * characters, ColumnValue parses them, and the range checks come on top. ListHeadText records file
 * names and stamps under fixed labels, and OptionListOfFiles looks for the same labels to decide
 * whether a list still belongs to its files.
 */
#include "engine/OptionFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "engine/SolveRun.h"
#include "platform/Error.h"
#include "platform/FileAccess.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

// `lines` is emptied before anything can fail, so a refused file never leaves the lines of an
// earlier one behind.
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
  // One element per character, so that a double-byte character counts as one column and the column
  // numbers of the callers hold for Japanese text too.
  for (const std::string& l : text::SplitLines(utf8)) lines.push_back(text::Utf8ToU32(l));
  return true;
}

// Columns 11 to 20 become index 10 and a count of 10. A line of 15 characters gives its last 5,
// and one of 10 or fewer gives an empty text, so short lines need no padding.
std::string ColumnText(const std::u32string& line, int first, int last) {
  const std::size_t from = static_cast<std::size_t>(first - 1);
  if (from >= line.size()) return {};
  const std::size_t count = last <= 0 ? std::u32string::npos : static_cast<std::size_t>(last - first + 1);
  return vb::Trim(text::U32ToUtf8(line.substr(from, count)));
}

namespace {
// The common beginning of the refusals that quote the text as typed; callers append the reason.
std::string LineField(std::size_t lineNo, const char* file, const char* field, const std::string& text) {
  return std::string(file) + "の " + std::to_string(lineNo) + " 行目: " + field + " " + text;
}
}  // namespace

// A blank field succeeds with 0, so a caller that must tell blank from a typed 0 has to ask
// ColumnGiven as well. On failure `value` is 0 too; only the return value separates the cases.
bool ColumnValue(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                 const char* field, double& value, std::string& error) {
  const std::string text = ColumnText(line, first, last);
  value = 0;
  if (text.empty()) return true;
  if (vb::TryCDbl(text, value) && std::isfinite(value)) return true;
  value = 0;
  // The text is already refused here. ValInRange runs only to choose the wording: a throw means a
  // number beyond the range, a normal return means the text is no number.
  bool overflow = false;
  try {
    (void)vb::ValInRange(text);
  } catch (const platform::PlatformError&) {
    overflow = true;
  }
  error = LineField(lineNo, file, field, text) + (overflow ? " は数値の範囲を超えています。" : " は数値ではありません。");
  return false;
}

// Tests only that something is typed, not that it is a number; ColumnValue still has to parse the
// same columns. A typed "0" counts as given.
bool ColumnGiven(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                 const char* field, std::string& error) {
  if (!ColumnText(line, first, last).empty()) return true;
  error = std::string(file) + "の " + std::to_string(lineNo) + " 行目: " + field + ConditionBlankMessage;
  return false;
}

// The limit itself is accepted. ColumnValue's own refusal passes through unchanged, so `error`
// names the first reason that applies.
bool ColumnValueWithin(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                       const char* field, double limit, double& value, std::string& error) {
  if (!ColumnValue(line, lineNo, first, last, file, field, value, error)) return false;
  if (std::fabs(value) <= limit) return true;
  // Small limits are shown as whole numbers and those from 1e6 on in exponent form:
  // ConditionLengthLimit appears as 1.0E+07.
  const std::string shown = vb::Format(limit, limit < 1e6 ? "0" : "0.0E+00");
  error = LineField(lineNo, file, field, ColumnText(line, first, last)) + " は -" + shown + " から " + shown +
          " までにして下さい。";
  value = 0;
  return false;
}

bool ColumnWhole(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                 const char* field, int32_t low, int32_t high, int32_t& value, std::string& error) {
  double v = 0;
  value = 0;
  if (!ColumnValue(line, lineNo, first, last, file, field, v, error)) return false;
  // Halves round away from zero: 2.5 becomes 3. The bounds are compared while the number is still
  // a double, because converting one outside the int32_t range would be undefined. A blank arrives
  // here as 0 and is refused when `low` is above 0.
  const double whole = std::round(v);
  if (whole < low || whole > high) {
    error = LineField(lineNo, file, field, ColumnText(line, first, last)) + " は " + std::to_string(low) + " から " +
            std::to_string(high) + " までにして下さい。";
    return false;
  }
  value = static_cast<int32_t>(whole);
  return true;
}

// The three outputs may be partly filled when this returns false, so they are usable only after
// true.
bool SettingsFilesRead(const std::string& folder, const OptionSettingsKeys& keys, std::string& data,
                       std::string& condition, std::string& result) {
  const std::string ini = platform::PathJoin(folder, SolverSettingsFileName);
  if (!platform::FileExists(ini)) return false;
  data = SettingsFileRead(ini, keys[0], keys[3]);
  condition = SettingsFileRead(ini, keys[1], keys[4]);
  // The result file is named like the data file with its own extension; the
  // data file's own path holds what the key may not (see SettingsFileRead).
  const std::string stem = vb::Trim(platform::GetPrivateProfileString(SolverSettingsSection, keys[2].name, "", ini));
  // The key's text is compared with the data path in the form a profile value would be read back.
  // When they agree, the result is built from the data path itself: data "/w/a.x" and key "/w/a"
  // give "/w/a" plus the result extension.
  const std::string dataStem = platform::PathBeforeLastDot(data);
  const bool sameStem = !stem.empty() && vb::Trim(platform::ProfileValueAsRead(dataStem)) == stem;
  // An empty key must stay empty here; with the extension appended it would pass the test below as
  // a name.
  result = stem.empty() ? std::string() : platform::ResolvePath((sameStem ? dataStem : stem) + keys[2].extension);
  return !data.empty() && !condition.empty() && !result.empty();
}

// The head's lines naming the two files a list was made from.
namespace {
// These labels are both written and searched for, trailing blanks included. Changing one makes
// OptionListOfFiles reject every list written with the former text.
constexpr const char* kListDataLabel = "  データファイル  ";
constexpr const char* kListConditionLabel = "  条件ファイル    ";
// And the lines with their stamps: size, time, nanoseconds and digest.
constexpr const char* kListDataStampLabel = "  データ照合      ";
constexpr const char* kListConditionStampLabel = "  条件照合        ";
}  // namespace

std::string ListHeadText(const std::string& title, const std::string& dataFileName,
                         const std::string& conditionFileName, const std::string& dateTime,
                         const std::optional<platform::FileStamp>& dataStamp,
                         const std::optional<platform::FileStamp>& conditionStamp) {
  std::string t = "  " + title + "\r\n\r\n" + kListDataLabel + dataFileName + "\r\n" + kListConditionLabel +
                  conditionFileName + "\r\n  計算日時        " + (dateTime.empty() ? ListDateTime() : dateTime) +
                  "\r\n";
  // Without a stamp its line is left out, and OptionListOfFiles then never takes the list as
  // current. The stamps passed in should be those of the bytes read, not taken anew when the list
  // is written.
  if (dataStamp) t += kListDataStampLabel + platform::FileStampText(*dataStamp) + "\r\n";
  if (conditionStamp) t += kListConditionStampLabel + platform::FileStampText(*conditionStamp) + "\r\n";
  return t + std::string(72, '*') + "\r\n";
}

std::string ListErrorsText(const std::vector<std::string>& errors) {
  std::string t = "*** 解析エラー\r\n";
  for (const std::string& e : errors) t += "  " + e + "\r\n";
  return t + std::string(72, '*') + "\r\n";
}

// Every failure, from a missing list to an unreadable stamp, answers false, the same as a list of
// other files.
bool OptionListOfFiles(const std::string& listPath, const std::string& dataPath, const std::string& conditionPath) {
  // The head is the first lines; the rest of the list is neither read nor
  // decoded (this is asked at every freshness test, of lists of any size).
  std::string bytes(2048, '\0');
  {
    std::FILE* f = std::fopen(platform::ResolvePath(listPath).c_str(), "rb");
    if (f == nullptr) return false;
    // Shortened to the bytes read, so that a list under 2048 bytes carries no trailing zero
    // characters into the decoding.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
  }
  std::string head;
  if (!text::Cp932ToUtf8(bytes, head)) {
    // A cut double-byte character at the end: decode what comes before it.
    const std::size_t end = bytes.rfind('\n');
    // Cutting at the last line feed drops the incomplete last line. If the rest still does not
    // decode, the fault is not the cut and the list is not recognised.
    if (end == std::string::npos || !text::Cp932ToUtf8(std::string_view(bytes).substr(0, end), head)) return false;
  }
  const std::vector<std::string> lines = text::SplitLines(head);
  // The label must stand at the start of the line, and the first such line counts; nothing is
  // returned when no line has it.
  const auto after = [&](const char* label) -> std::optional<std::string> {
    for (const std::string& line : lines)
      if (line.rfind(label, 0) == 0) return line.substr(std::string(label).size());
    return std::nullopt;
  };
  // The head holds a name as CP932 does: a character it has no form for
  // is "?" there.
  const auto named = [&](const char* label, const std::string& path) {
    const std::optional<std::string> recorded = after(label);
    std::string name;
    text::Cp932ToUtf8(text::Utf8ToCp932(platform::PathFileName(path)), name);
    return recorded && vb::UCase(*recorded) == vb::UCase(name);
  };
  // Made from these files as they stand: a file saved again since with other
  // content gives other results. The same bytes written again (the model is
  // saved before each run, the run window writes its condition file each
  // time it is used) give the same.
  const auto stamped = [&](const char* label, const std::string& path) {
    const std::optional<std::string> text = after(label);
    const std::optional<platform::FileStamp> recorded = text ? platform::FileStampParse(*text) : std::nullopt;
    const std::optional<platform::FileStamp> now = platform::FileStampKnown(path);
    return recorded && now && recorded->SameContent(*now);
  };
  // Names come first: stamps are looked up only when both names match.
  return named(kListDataLabel, dataPath) && named(kListConditionLabel, conditionPath) &&
         stamped(kListDataStampLabel, dataPath) && stamped(kListConditionStampLabel, conditionPath);
}

// `messages` and `status` are touched only on failure, so the caller sets the status of a
// successful run itself.
bool OptionModelBuild(const std::string& dataPath, AnalysisModel& model, std::vector<std::string>& messages,
                      int& status, std::optional<platform::FileStamp>& stamp) {
  if (!platform::FileExists(dataPath)) {
    messages.push_back("データファイル " + dataPath + " が見つかりません。");
    status = SolveFileError;
    return false;
  }
  std::vector<std::string> found;
  platform::FileStamp read;
  if (!EngineDataFileRead(dataPath, found, read)) {
    messages.insert(messages.end(), found.begin(), found.end());
    status = SolveFileError;
    return false;
  }
  // Set before the build, so that a refused model still leaves its caller the stamp of the data
  // that was read.
  stamp = read;
  if (!AnalysisModelBuild(model, found)) {
    messages.insert(messages.end(), found.begin(), found.end());
    status = SolveRefused;
    return false;
  }
  return true;
}

// Call it after the condition file has been read, with the stamp taken before reading. Equal
// stamps on both sides tie the text read to the stamp returned; a stamp missing on either side
// counts as a change.
std::optional<platform::FileStamp> ConditionStampAfterRead(const std::string& conditionPath,
                                                           const std::optional<platform::FileStamp>& before,
                                                           std::vector<std::string>& messages) {
  const std::optional<platform::FileStamp> after = platform::FileStampRead(conditionPath);
  if (before && after && *before == *after) return after;
  messages.push_back("条件ファイル " + conditionPath + " が読み込み中に変更されました。計算を再実行して下さい。");
  return std::nullopt;
}

std::string ListDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

// The text must already have its CR LF line ends; only the encoding is changed here.
bool ListFileWrite(const std::string& path, const std::string& text, std::string& error) {
  return platform::WriteFileAtomic(path, text::Utf8ToCp932(text), &error);
}

int OptionProgramMain(int argc, char** argv, const char* usage, OptionFilesFind settings, const char* noSettings,
                      OptionFilesRun run) {
  std::string data, condition, result;
  // argv[0] counts as well, so three arguments make 4. Any count other than none or three gets the
  // usage line.
  if (argc == 4) {
    // The given paths are made absolute against the current folder before `run` sees them.
    data = std::filesystem::absolute(argv[1]).string();
    condition = std::filesystem::absolute(argv[2]).string();
    result = std::filesystem::absolute(argv[3]).string();
  } else if (argc == 1) {
    if (!settings(std::filesystem::current_path().string(), data, condition, result)) {
      std::cerr << noSettings << "\n";
      return SolveFileError;
    }
  } else {
    std::cerr << "usage: " << usage << "\n";
    return SolveFileError;
  }
  std::vector<std::string> messages;
  // The list and the mode vectors hold the model's results: no more readable
  // than the data file.
  const platform::FileAccessCeiling ceiling(data);
  const int status = run(data, condition, result, messages);
  for (const std::string& line : messages) std::cerr << line << "\n";
  return status;
}

std::string Format(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // vsnprintf returns the length the full text would have had, or a negative number on error. The
  // clamp turns 600 into the 511 characters that were stored, and an error into an empty string.
  return std::string(buf, static_cast<std::size_t>(std::max(0, std::min<int>(n, sizeof buf - 1))));
}

namespace {
// Only pads: a text already as wide as the column is returned whole, never cut.
std::string RightAligned(std::string s, int width) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}
}  // namespace

std::string ExponentInColumn(double v, int width) {
  // A zero has no side: a negative one (a product of a zero component and a
  // negative factor) is listed as every other zero.
  if (v == 0) v = 0;
  std::string s = Format("%.4E", v);
  // Reaching the full width is already too long, since one blank must remain. In width 11, -15 as
  // "-1.5000E+01" fills the column, so it becomes "-1.500E+01" after one blank. Width 8 is enough
  // for any finite value, the longest shortest form being like "-2E+100".
  for (int precision = 3; static_cast<int>(s.size()) >= width && precision >= 0; --precision)
    s = Format("%.*E", precision, v);
  return RightAligned(std::move(s), width);
}

std::string FixedInColumn(double v, int width, int decimals) {
  std::string s = Format("%.*f", decimals, v);
  // A small negative value that rounds to zero is listed as zero, without
  // the sign that would suggest a side.
  if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
  // In width 8 with 2 decimals, 12345.67 takes all 8 characters and is therefore listed as "
  // 1.2E+04".
  return static_cast<int>(s.size()) < width ? RightAligned(std::move(s), width) : ExponentInColumn(v, width);
}

}  // namespace zelk::engine
