#include "analysis/SolverSettings.h"

#include "analysis/OptionConditions.h"
#include "model/DataFilePath.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {

namespace {

// The raw lines of a file: LF ends a line, a CR before it is dropped; a last
// line without an end is a line. Bytes stay as they are.
std::vector<std::string_view> RawLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    start = next;
  }
  return lines;
}

// The file was missing and is made in the user's configuration folder
// `folder` (the program folder cannot be written): the notice names it.
std::string SolverSettingsMadeForUserMessage(const std::string& folder) {
  std::string shown = folder;
  while (shown.size() > 1 && platform::IsPathSeparator(shown.back())) shown.pop_back();
  return "zelkwin.iniファイルがなかったため、" + shown + " に新しく作成しました。";
}

}  // namespace

// The file lives in the settings folder: the program folder, or the user's
// configuration folder where an installed program's folder cannot be written.
std::string SolverSettingsFile() {
  return platform::SettingsFileIn(SolverSettingsFileName);
}

int SolverSettingsRewrite(const std::vector<std::pair<std::string, std::string>>& keyValues) {
  const std::string file = SolverSettingsFile();
  const std::string copy = file + "BAK";
  if (!platform::FileCopy(file, copy)) return -1;
  const auto bytes = text::ReadFileBytes(platform::ResolvePath(copy));
  if (!bytes) {
    platform::FileDelete(copy);
    return -1;
  }
  std::string out;
  out.reserve(bytes->size() + 256);
  int replaced = 0;
  for (std::string_view line : RawLines(*bytes)) {
    bool done = false;
    for (const auto& [key, value] : keyValues) {
      if (line.substr(0, key.size()) != key) continue;
      out += key;
      out += '=';
      out += text::Utf8ToCp932(vb::Trim(value));
      ++replaced;
      done = true;
      break;
    }
    if (!done) out += line;
    out += "\r\n";
  }
  const bool written = platform::WriteFileAtomic(file, out);
  platform::FileDelete(copy);
  return written ? replaced : -1;
}

std::string SolverSettingsValue(const engine::SolverSettingsKey& key) {
  const std::string& path = key.path == engine::SettingsPath::StiffnessConditions ? FDataFilePath
                            : key.path == engine::SettingsPath::EigenConditions   ? EDataFilePath
                                                                                  : model::DataFilePath;
  return vb::Trim(key.whole ? path : platform::PathBeforeLastDot(path));
}

namespace {

// The twin of a whole-path key is needed when the key alone does not read
// back as the path (a character outside CP932, a path past the value's
// length), and is kept current once the file has it.
bool TwinWanted(const engine::SolverSettingsKey& key, const std::string& value, const platform::ProfileDocument& file) {
  if (key.twin == nullptr) return false;
  if (vb::Trim(platform::ProfileValueAsRead(value)) != value) return true;
  return file.Get(engine::SolverSettingsSection, key.twin, "\n") != "\n";
}

}  // namespace

bool SolverSettingsWrite(std::span<const engine::SolverSettingsKey> keys) {
  const std::string file = SolverSettingsFile();
  std::vector<platform::ProfileEntry> entries;
  if (!platform::FileExists(file)) {
    const platform::ProfileDocument none;
    for (const engine::SolverSettingsKey& key : engine::SolverSettingsKeys) {
      const std::string value = SolverSettingsValue(key);
      entries.push_back({engine::SolverSettingsSection, key.name, value});
      if (TwinWanted(key, value, none))
        entries.push_back({engine::SolverSettingsSection, key.twin, platform::ProfileValueEscape(value)});
    }
    return platform::WritePrivateProfileStrings(entries, file);
  }
  std::vector<std::pair<std::string, std::string>> keyValues;
  const platform::ProfileDocument before = platform::ProfileDocument::Load(file);
  for (const engine::SolverSettingsKey& key : keys) {
    const std::string value = SolverSettingsValue(key);
    keyValues.emplace_back(key.name, value);
    if (TwinWanted(key, value, before)) keyValues.emplace_back(key.twin, platform::ProfileValueEscape(value));
  }
  if (SolverSettingsRewrite(keyValues) < 0) return false;
  // A line outside the section, or one the reader would cut, is set again in
  // the section (setting an equal line changes nothing).
  const platform::ProfileDocument written = platform::ProfileDocument::Load(file);
  for (std::size_t i = 0; i < keyValues.size(); ++i) {
    const auto& [key, value] = keyValues[i];
    // A twin follows its key and is read whole.
    const bool twin = i > 0 && engine::SolverSettingsKeyTwinOf(keyValues[i - 1].first) == key;
    const std::string now = twin ? written.GetWhole(engine::SolverSettingsSection, key, "\n")
                                 : written.Get(engine::SolverSettingsSection, key, "\n");
    if (now != value) entries.push_back({engine::SolverSettingsSection, key, value});
  }
  return entries.empty() || platform::WritePrivateProfileStrings(entries, file);
}

SolverSettingsFound SolverSettingsEnsure() {
  if (platform::FileExists(SolverSettingsFile())) return SolverSettingsFound::Present;
  return SolverSettingsWrite(engine::DataFileSettingsKeys) ? SolverSettingsFound::Created
                                                           : SolverSettingsFound::NotCreated;
}

void SolverSettingsAtStartUp() {
  switch (SolverSettingsEnsure()) {
    case SolverSettingsFound::Present: return;
    case SolverSettingsFound::Created:
      platform::MsgBox(platform::SettingsFolder() == platform::ProgramFolder
                           ? std::string(SolverSettingsMissingMessage)
                           : SolverSettingsMadeForUserMessage(platform::SettingsFolder()),
                       platform::vbOKOnly);
      return;
    case SolverSettingsFound::NotCreated:
      platform::MsgBox(SolverSettingsNotCreatedMessage, platform::vbOKOnly);
      return;
  }
}

bool IniDataFileNameWrite() {
  // The outside components need the file: one gone since start-up is made
  // again with every key, and the command goes on.
  switch (SolverSettingsEnsure()) {
    case SolverSettingsFound::Present: return SolverSettingsWrite(engine::DataFileSettingsKeys);
    case SolverSettingsFound::Created: return true;
    case SolverSettingsFound::NotCreated: break;
  }
  platform::MsgBox(SolverSettingsNotCreatedMessage, platform::vbOKOnly);
  return false;
}

void DataFolderSet() { DataFolder = platform::PathFolder(model::DataFilePath); }

}  // namespace zelk::analysis
