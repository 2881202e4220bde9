#include "model/DesignOutputRecord.h"

#include <optional>
#include <string_view>
#include <vector>

#include "model/DataFilePath.h"
#include "model/HeldData.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::model {

namespace {

// The record's first line; a later layout gets another number, and a reader
// takes none it does not know.
constexpr std::string_view kRecordHead = "ZELK3D DESIGN RECORD 1";
constexpr std::string_view kUnsaved = "unsaved";
constexpr std::string_view kNone = "none";

struct Record {
  bool finished = false;
  bool saved = true;
  // Nothing for a source the run could not read whole.
  std::optional<platform::FileStamp> data, results;
  platform::FileStamp listing, ratios;
};

// The record as written by this process for a run of a model not saved.
struct MemoryRun {
  std::string path;
  std::string text;
};
std::optional<MemoryRun>& RunOfMemory() {
  static std::optional<MemoryRun> run;
  return run;
}

std::string Line(std::string_view label, const platform::FileStamp& s) {
  return std::string(label) + " " + platform::FileStampText(s) + "\n";
}

std::optional<std::string> RecordText(const std::string& path) {
  const std::optional<std::string> bytes = platform::FileExists(path) ? text::ReadFileBytes(path) : std::nullopt;
  return bytes;
}

// Nothing for a text that is not a record of this layout.
std::optional<Record> RecordParse(std::string_view t) {
  std::vector<std::string_view> lines;
  while (!t.empty()) {
    const std::size_t end = t.find('\n');
    lines.push_back(t.substr(0, end));
    if (end == std::string_view::npos) break;
    t.remove_prefix(end + 1);
  }
  if (lines.empty() || lines[0] != kRecordHead) return std::nullopt;
  Record r;
  if (lines.size() == 1 || (lines.size() == 2 && lines[1].empty())) return r;  // begun, never finished
  // The value after the line's label; nothing when the line is not of it.
  const auto value = [&](std::size_t at, std::string_view label) -> std::optional<std::string_view> {
    if (at >= lines.size()) return std::nullopt;
    const std::string_view line = lines[at];
    if (line.substr(0, label.size()) != label || line.size() <= label.size() || line[label.size()] != ' ')
      return std::nullopt;
    return line.substr(label.size() + 1);
  };
  const auto source = [&](std::size_t at, std::string_view label, std::optional<platform::FileStamp>& into) {
    const std::optional<std::string_view> v = value(at, label);
    if (!v) return false;
    if (*v == kNone) return true;
    into = platform::FileStampParse(*v);
    return into.has_value();
  };
  const auto output = [&](std::size_t at, std::string_view label, platform::FileStamp& into) {
    const std::optional<std::string_view> v = value(at, label);
    const std::optional<platform::FileStamp> s = v ? platform::FileStampParse(*v) : std::nullopt;
    if (s) into = *s;
    return s.has_value();
  };
  if (value(1, "data") == kUnsaved) {
    r.saved = false;
  } else if (!source(1, "data", r.data)) {
    return std::nullopt;
  }
  if (!source(2, "results", r.results) || !output(3, "listing", r.listing) || !output(4, "ratios", r.ratios))
    return std::nullopt;
  r.finished = true;
  return r;
}

bool Same(const std::string& path, const platform::FileStamp& recorded) {
  const std::optional<platform::FileStamp> now = platform::FileStampKnown(path);
  return now && now->SameContent(recorded);
}

// The program holds the bytes `recorded` stands for as the data file at
// `dataPath`: the file it last read or saved there, with no change of the
// model or of the design data since.
bool HeldDataAre(const std::string& dataPath, const platform::FileStamp& recorded) {
  return HeldDataSaved() && DataFileLastSeen.path == dataPath &&
         DataFileLastSeen.stamp.SameContent(recorded);
}

}  // namespace

std::string DesignOutputBase(const std::string& dataPath) {
  const std::size_t slash = dataPath.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = dataPath.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return dataPath + ".";
  return dataPath.substr(0, dot + 1);
}

std::string DesignOutputPath(const std::string& dataPath, DesignOutput which) {
  return DesignOutputBase(dataPath) + (which == DesignOutput::Listing ? "LST" : "PLM");
}

std::string DesignRecordPath(const std::string& dataPath) { return DesignOutputBase(dataPath) + "DSR"; }

DesignSources DesignSourcesTake(const std::string& dataPath, bool modelSaved) {
  DesignSources s;
  s.saved = modelSaved;
  if (modelSaved) s.data = platform::FileStampKnown(dataPath);
  s.results = platform::FileStampKnown(DesignOutputBase(dataPath) + "PLT");
  return s;
}

bool DesignRecordBegin(const std::string& dataPath) {
  return platform::WriteFileAtomic(DesignRecordPath(dataPath), std::string(kRecordHead) + "\n");
}

bool DesignRecordFinish(const std::string& dataPath, const DesignSources& sources) {
  const std::string path = DesignRecordPath(dataPath);
  const std::optional<platform::FileStamp> listing =
      platform::FileStampRead(DesignOutputPath(dataPath, DesignOutput::Listing));
  const std::optional<platform::FileStamp> ratios =
      platform::FileStampRead(DesignOutputPath(dataPath, DesignOutput::Ratios));
  if (!listing || !ratios) return false;
  // A source that could not be read, or that was replaced while the run read
  // it (another analysis or save finished meanwhile), is recorded as none:
  // the outputs are of no file's content, and never pass for current.
  std::optional<platform::FileStamp> data = sources.data, results = sources.results;
  if (data && !Same(dataPath, *data)) data.reset();
  if (results && !Same(DesignOutputBase(dataPath) + "PLT", *results)) results.reset();
  const auto line = [](std::string_view label, const std::optional<platform::FileStamp>& s) {
    return s ? Line(label, *s) : std::string(label) + " " + std::string(kNone) + "\n";
  };
  std::string t = std::string(kRecordHead) + "\n";
  t += sources.saved ? line("data", data) : "data " + std::string(kUnsaved) + "\n";
  t += line("results", results) + Line("listing", *listing) + Line("ratios", *ratios);
  if (!platform::WriteFileAtomic(path, t)) return false;
  if (sources.saved)
    RunOfMemory().reset();
  else
    RunOfMemory() = MemoryRun{path, t};
  return true;
}

void DesignRunOfMemoryForget() { RunOfMemory().reset(); }

bool DesignOutputCurrent(const std::string& dataPath, DesignOutput which, const std::string& timeSource) {
  if (dataPath.empty()) return false;
  const std::string output = DesignOutputPath(dataPath, which);
  if (!platform::FileExists(output)) return false;
  const std::string path = DesignRecordPath(dataPath);
  const std::optional<std::string> text = RecordText(path);
  // An output written before records were kept is judged by its time: not
  // older than the data file, nor than the analysis results a run of them
  // would have read (older results' design is another model's).
  if (!text)
    return !timeSource.empty() && platform::FileNotOlderThan(output, timeSource) &&
           platform::FileNotOlderThan(output, DesignOutputBase(dataPath) + "PLT");
  const std::optional<Record> r = RecordParse(*text);
  if (!r || !r->finished) return false;
  if (!Same(output, which == DesignOutput::Listing ? r->listing : r->ratios)) return false;
  if (!r->results || !Same(DesignOutputBase(dataPath) + "PLT", *r->results)) return false;
  if (!r->saved) {
    const std::optional<MemoryRun>& run = RunOfMemory();
    return run && run->path == path && run->text == *text;
  }
  // Outputs of the saved data are of the data on screen only while the
  // program holds those very bytes: a change of the design data not saved
  // yet makes them another data's outputs, as a change on disk does.
  return r->data && HeldDataAre(dataPath, *r->data) && Same(dataPath, *r->data);
}

}  // namespace zelk::model
