#include "engine/ResultWorkFiles.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/PlotFile.h"
#include "platform/Files.h"

namespace zelk::engine {
namespace {

// Per folder, the highest case number the last stale notice deleted; absent
// when the folder may hold work files.
std::map<std::string, int32_t>& CleanFolders() {
  static std::map<std::string, int32_t> clean;
  return clean;
}

constexpr const char* kFixedNames[] = {"CONTROL", "SETTEN", "BEAM", "TRUSS", "WALL"};
constexpr const char* kCaseNames[] = {"DISP", "STRS", "STR2"};
constexpr int32_t kDeleteAtLeast = 150;

std::string WorkPath(const std::string& folder, const std::string& name) {
  return platform::PathJoin(folder, name + ".WOK");
}

// One record: values joined with "," and a line end.
class Lines {
 public:
  void Int(int64_t v) {
    Sep();
    text_ += std::to_string(v);
  }
  void Num(double v) {
    Sep();
    text_ += WorkNumber(v);
  }
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) Int(0);
  }
  void End() {
    text_ += "\r\n";
    first_ = true;
  }
  const std::string& Text() const { return text_; }

 private:
  void Sep() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  std::string text_;
  bool first_ = true;
};

void CaseFilesMake(const PlotData& d, const CaseResult* c, Lines& disp, Lines& strs, Lines& str2) {
  const bool computed = c && c->status != CaseNotComputed;
  for (std::size_t i = 0; i < d.nodeNumbers.size(); ++i) {
    disp.Int(d.nodeNumbers[i]);
    if (computed) {
      for (double v : c->displacement[i]) disp.Num(v);
      for (double v : c->reaction[i]) disp.Num(v);
    } else {
      disp.Zeros(12);
    }
    disp.End();
  }
  for (std::size_t m = 0; m < d.memberNumbers.size(); ++m) {
    strs.Int(d.memberNumbers[m]);
    if (computed) {
      for (double v : c->memberEnd[m]) strs.Num(v);
      for (double v : c->memberMiddle[m]) strs.Num(v);
      strs.Int(c->recordCount[m]);
    } else {
      strs.Zeros(16);
    }
    strs.End();
  }
  for (std::size_t t = 0; t < d.trussNumbers.size(); ++t) {
    strs.Int(d.trussNumbers[t]);
    const double n = computed ? c->trussN[t] : 0.0;
    strs.Num(n);
    strs.Num(-n);
    strs.Zeros(14);
    strs.End();
  }
  for (std::size_t w = 0; w < d.wallNumbers.size(); ++w) {
    strs.Int(d.wallNumbers[w]);
    if (computed) {
      for (double v : c->wallEnd[w]) strs.Num(v);
      for (double v : c->wallMiddle[w]) strs.Num(v);
      strs.Int(0);
    } else {
      strs.Zeros(16);
    }
    strs.End();
  }
  if (!computed) return;
  for (const IntermediateRecord& r : c->records) {
    str2.Int(r.member);
    str2.Num(r.position);
    for (double v : r.values) str2.Num(v);
    str2.End();
  }
}

// The PLT's record counts must add up to its records, or STRS and STR2 would
// disagree and the reader would pair a member with another's points.
bool CountsAgree(const PlotData& d) {
  for (const CaseResult& c : d.cases) {
    int64_t total = 0;
    for (int32_t n : c.recordCount) {
      if (n < 0) return false;
      total += n;
    }
    if (total != static_cast<int64_t>(c.records.size())) return false;
  }
  return true;
}

// True when every one of the files is gone.
bool DeleteAll(const std::string& folder, int32_t upTo) {
  const std::function<bool(const std::string&)> del =
      WorkFileDeleteHook ? WorkFileDeleteHook : platform::FileDelete;
  bool all = true;
  for (int32_t n = 1; n <= upTo; ++n)
    for (const char* name : kCaseNames) all = del(WorkPath(folder, std::string(name) + std::to_string(n))) && all;
  for (const char* name : kFixedNames) all = del(WorkPath(folder, std::string(name))) && all;
  return all;
}

}  // namespace

std::string WorkNumber(double value) {
  if (value == 0) return "0";
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, res.ptr);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s;
}

bool ResultWorkFilesWrite(const std::string& folder, const std::string& stem, int32_t caseCount,
                          std::string& error) {
  PlotData d;
  if (!PlotFileRead(platform::PathJoin(folder, stem + ".PLT"), d, error)) return false;
  if (!CountsAgree(d)) {
    error = platform::PathJoin(folder, stem + ".PLT") + ": damaged analysis result file";
    return false;
  }
  // From here on the folder holds work files again.
  CleanFolders().erase(folder);
  std::vector<std::pair<std::string, std::string>> files;
  for (int32_t n = 1; n <= caseCount; ++n) {
    const CaseResult* c =
        n <= static_cast<int32_t>(d.cases.size()) ? &d.cases[static_cast<std::size_t>(n - 1)] : nullptr;
    Lines disp, strs, str2;
    CaseFilesMake(d, c, disp, strs, str2);
    const std::string k = std::to_string(n);
    files.emplace_back("DISP" + k, disp.Text());
    files.emplace_back("STRS" + k, strs.Text());
    files.emplace_back("STR2" + k, str2.Text());
  }
  Lines control, setten, beam, truss, wall;
  control.Int(static_cast<int64_t>(d.nodeNumbers.size()));
  control.Int(static_cast<int64_t>(d.memberNumbers.size()));
  control.Int(static_cast<int64_t>(d.trussNumbers.size()));
  control.Int(static_cast<int64_t>(d.wallNumbers.size()));
  control.Int(caseCount);
  control.End();
  // The result file carries no coordinates, truss ends or wall corners: these
  // files, which nothing reads, list the element numbers the PLT holds.
  for (int32_t n : d.nodeNumbers) {
    setten.Int(n);
    setten.End();
  }
  for (std::size_t m = 0; m < d.memberNumbers.size(); ++m) {
    beam.Int(d.memberNumbers[m]);
    beam.Int(d.memberNodes[m][0]);
    beam.Int(d.memberNodes[m][1]);
    beam.Num(d.memberLengths[m]);
    beam.End();
  }
  for (int32_t n : d.trussNumbers) {
    truss.Int(n);
    truss.End();
  }
  for (int32_t n : d.wallNumbers) {
    wall.Int(n);
    wall.End();
  }
  files.emplace_back("CONTROL", control.Text());
  files.emplace_back("SETTEN", setten.Text());
  files.emplace_back("BEAM", beam.Text());
  files.emplace_back("TRUSS", truss.Text());
  files.emplace_back("WALL", wall.Text());
  for (const auto& [name, text] : files) {
    std::string why;
    if (!platform::WriteFileAtomic(WorkPath(folder, name), text, &why)) {
      // Half a set of work files would show one case's forces with another's.
      DeleteAll(folder, std::max(caseCount, kDeleteAtLeast));
      error = why.empty() ? WorkPath(folder, name) + ": cannot be written" : why;
      return false;
    }
  }
  return true;
}

void ResultWorkFilesDelete(const std::string& folder, int32_t caseCount) {
  const int32_t upTo = std::max(caseCount, kDeleteAtLeast);
  auto& clean = CleanFolders();
  const auto it = clean.find(folder);
  if (it != clean.end() && it->second >= upTo) return;
  // A file that would not go is tried again at the next notice.
  if (DeleteAll(folder, upTo)) clean[folder] = upTo;
}

}  // namespace zelk::engine
