#include "engine/ResultWorkFiles.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/PlotFile.h"
#include "platform/FileAccess.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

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
// Names the result file the folder's work files were converted from.
constexpr const char* kSourceName = "SOURCE";
static_assert(std::string_view(ResultWorkFilesSourceName) == "SOURCE.WOK");

// The shortest decimal text of `value` into `buf` (40 characters), exponent
// "E", both zeros "0"; returns the end.
char* NumberChars(double value, char* buf) {
  if (value == 0) {
    *buf = '0';
    return buf + 1;
  }
  char* end = std::to_chars(buf, buf + 40, value).ptr;
  for (char* p = buf; p < end; ++p)
    if (*p == 'e') *p = 'E';
  return end;
}

std::string WorkPath(const std::string& folder, const std::string& name) {
  return platform::PathJoin(folder, name + ".WOK");
}

// One record: values joined with "," and a line end. The text is written
// straight into a buffer sized for the rows to come (kept from one use to the
// next), as appending number by number to a string costs more than making
// the numbers.
class Lines {
 public:
  // The longest value and its separator: a shortest round-trip double such as
  // "-2.2250738585072014E-308" and a comma.
  static constexpr std::size_t kFieldMost = 25;
  void Int(int64_t v) {
    Sep();
    at_ = std::to_chars(at_, at_ + 24, v).ptr;
  }
  void Num(double v) {
    Sep();
    at_ = NumberChars(v, at_);
  }
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) Int(0);
  }
  void End() {
    *at_++ = '\r';
    *at_++ = '\n';
    first_ = true;
  }
  // Room for `rows` more records of up to `fields` values each.
  void Reserve(std::size_t rows, std::size_t fields) {
    const std::size_t used = Size(), need = used + rows * (fields * kFieldMost + 2);
    if (need > capacity_) {
      std::unique_ptr<char[]> bigger(new char[need]);
      if (used > 0) std::memcpy(bigger.get(), buf_.get(), used);
      buf_ = std::move(bigger);
      capacity_ = need;
      at_ = buf_.get() + used;
    }
  }
  std::string_view Text() const { return {buf_.get(), Size()}; }
  void Clear() {
    at_ = buf_.get();
    first_ = true;
  }

 private:
  std::size_t Size() const { return buf_ ? static_cast<std::size_t>(at_ - buf_.get()) : 0; }
  void Sep() {
    if (!first_) *at_++ = ',';
    first_ = false;
  }
  std::unique_ptr<char[]> buf_;
  std::size_t capacity_ = 0;
  char* at_ = nullptr;
  bool first_ = true;
};

// The rows of a case file are made in pieces of this many, each piece a job
// of its own, so one large file does not keep the other threads waiting.
constexpr std::size_t kRowsPerPiece = 4096;

bool Computed(const CaseResult* c) { return c != nullptr && c->status != CaseNotComputed; }
// A case the engine could not compute has no results: it gets no work files,
// so that nothing can show its zeros as forces (the pick-up tells the user).
bool NotComputed(const CaseResult* c) { return c != nullptr && c->status == CaseNotComputed; }

// Rows in one of the three files of a case (`c` null: a case the PLT does not
// hold): 0 DISP, 1 STRS, 2 STR2.
std::size_t CaseFileRows(const PlotData& d, const CaseResult* c, int kind) {
  if (NotComputed(c)) return 0;
  if (kind == 0) return d.nodeNumbers.size();
  if (kind == 1) return d.memberNumbers.size() + d.trussNumbers.size() + d.wallNumbers.size();
  return Computed(c) ? c->records.size() : 0;
}

void DispRow(const PlotData& d, const CaseResult* c, bool computed, std::size_t i, Lines& disp) {
  disp.Int(d.nodeNumbers[i]);
  if (computed) {
    for (double v : c->displacement[i]) disp.Num(v);
    for (double v : c->reaction[i]) disp.Num(v);
  } else {
    disp.Zeros(12);
  }
  disp.End();
}

// Members, then trusses, then walls.
void StrsRow(const PlotData& d, const CaseResult* c, bool computed, std::size_t row, Lines& strs) {
  const std::size_t members = d.memberNumbers.size(), trusses = d.trussNumbers.size();
  if (row < members) {
    const std::size_t m = row;
    strs.Int(d.memberNumbers[m]);
    if (computed) {
      for (double v : c->memberEnd[m]) strs.Num(v);
      for (double v : c->memberMiddle[m]) strs.Num(v);
      strs.Int(c->recordCount[m]);
    } else {
      strs.Zeros(16);
    }
  } else if (row < members + trusses) {
    const std::size_t t = row - members;
    strs.Int(d.trussNumbers[t]);
    const double n = computed ? c->trussN[t] : 0.0;
    strs.Num(n);
    strs.Num(-n);
    strs.Zeros(14);
  } else {
    const std::size_t w = row - members - trusses;
    strs.Int(d.wallNumbers[w]);
    if (computed) {
      for (double v : c->wallEnd[w]) strs.Num(v);
      for (double v : c->wallMiddle[w]) strs.Num(v);
      strs.Int(0);
    } else {
      strs.Zeros(16);
    }
  }
  strs.End();
}

void Str2Row(const CaseResult* c, std::size_t i, Lines& str2) {
  const IntermediateRecord& r = c->records[i];
  str2.Int(r.member);
  str2.Num(r.position);
  for (double v : r.values) str2.Num(v);
  str2.End();
}

// Rows [begin, end) of one of the three files of a case.
void CaseFilePieceMake(const PlotData& d, const CaseResult* c, int kind, std::size_t begin, std::size_t end,
                       Lines& out) {
  const bool computed = Computed(c);
  out.Reserve(end - begin, kind == 0 ? 13 : 17);
  for (std::size_t row = begin; row < end; ++row) {
    if (kind == 0) DispRow(d, c, computed, row, out);
    if (kind == 1) StrsRow(d, c, computed, row, out);
    if (kind == 2) Str2Row(c, row, out);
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
  return del(WorkPath(folder, kSourceName)) && all;
}

// What tells one result file from another: its name, size and time, and the
// data file its header records. Empty when it cannot be read.
std::string ResultFileIdentity(const std::string& plt) {
  int32_t version = 0;
  platform::FileStamp data;
  const std::optional<platform::FileStamp> file = platform::FileStampOfTimes(plt);
  if (!file || !PlotFileStampRead(plt, version, data)) return {};
  return platform::PathFileName(plt) + "\r\n" + platform::FileStampText(*file) + "\r\n" + std::to_string(version) +
         " " + platform::FileStampText(data) + "\r\n";
}

std::string SourceRead(const std::string& folder) {
  return text::ReadFileBytes(platform::ResolvePath(WorkPath(folder, kSourceName))).value_or(std::string());
}

// Once the work files of `plt` are written: the result file they came from,
// when it is still the one `identity` names (one replaced meanwhile leaves
// the work files without a source, so that they are converted again).
void SourceWrite(const std::string& folder, const std::string& plt, const std::string& identity) {
  if (identity.empty() || ResultFileIdentity(plt) != identity) return;
  try {
    platform::AtomicFileWriter out(WorkPath(folder, kSourceName), platform::Durability::Scratch);
    out.Write(identity);
    out.Commit();
  } catch (const std::exception&) {
    // Without it the work files are converted again before they are read.
  }
}

}  // namespace

std::string WorkNumber(double value) {
  char buf[40];
  return std::string(buf, NumberChars(value, buf));
}

namespace {

// Per folder, the cases whose work files the pick-up left for later, and the
// result file they are to come from.
struct OwedCases {
  std::string stem;
  std::string identity;  // ResultFileIdentity of the result file
  int32_t caseCount = 0;
  std::set<int32_t> cases;
};
std::map<std::string, OwedCases>& Owed() {
  static std::map<std::string, OwedCases> owed;
  return owed;
}

// Writes the work files of the cases at `positions` (1-based, in order) from
// `d`, and with `fixedFiles` the five fixed files; a failure removes every
// work file of the folder.
bool CasesWrite(const std::string& folder, const PlotData& d, const std::vector<int32_t>& positions,
                int32_t caseCount, bool fixedFiles, std::string& error) {
  // From here on the folder holds work files again.
  CleanFolders().erase(folder);
  // Each file is written as soon as it is made; a file that cannot be written
  // takes the whole set with it.
  bool written = true;
  const auto fail = [&](const std::string& path, const std::string& why) {
    written = false;
    // Half a set of work files would show one case's forces with another's.
    DeleteAll(folder, std::max(caseCount, kDeleteAtLeast));
    error = why.empty() ? path + ": cannot be written" : why;
  };
  // Work files are made again from the result file whenever results are
  // picked up: they are replaced whole but not forced to disk.
  const auto commit = [&](const std::string& path, const auto& writeBytes) {
    try {
      platform::AtomicFileWriter out(path, platform::Durability::Scratch);
      writeBytes(out);
      out.Commit();
    } catch (const std::exception& e) {
      fail(path, e.what());
    }
  };
  const auto write = [&](const std::string& name, const Lines& lines) {
    if (written) commit(WorkPath(folder, name), [&](platform::AtomicFileWriter& out) { out.Write(lines.Text()); });
  };
  // Shortest round-trip numbers are what the conversion spends its time on:
  // the files of a batch of cases are made in pieces of rows side by side on
  // the machine's threads, then written in order. Memory stays at one batch of
  // cases whatever the case count.
  const int32_t threads = static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  constexpr int32_t kCasesPerBatch = 4;
  static const char* const kinds[3] = {"DISP", "STRS", "STR2"};
  struct Piece {
    int32_t file;  // 3 * (case - first) + kind
    std::size_t begin, end;
    Lines text;
  };
  std::vector<Piece> pieces;
  // Pieces of earlier batches lend their buffers to the next.
  std::vector<Lines> spare;
  const int32_t count = static_cast<int32_t>(positions.size());
  for (int32_t first = 0; first < count && written; first += kCasesPerBatch) {
    const int32_t cases = std::min(kCasesPerBatch, count - first);
    const auto positionOf = [&](int32_t file) { return positions[static_cast<std::size_t>(first + file / 3)]; };
    const auto caseOf = [&](int32_t file) -> const CaseResult* {
      const int32_t n = positionOf(file);
      return n >= 1 && n <= static_cast<int32_t>(d.cases.size()) ? &d.cases[static_cast<std::size_t>(n - 1)]
                                                                 : nullptr;
    };
    for (Piece& p : pieces) spare.push_back(std::move(p.text));
    pieces.clear();
    for (int32_t file = 0; file < 3 * cases; ++file) {
      const std::size_t rows = CaseFileRows(d, caseOf(file), file % 3);
      for (std::size_t b = 0; b < rows; b += kRowsPerPiece) {
        pieces.push_back(Piece{file, b, std::min(rows, b + kRowsPerPiece), {}});
        if (!spare.empty()) {
          pieces.back().text = std::move(spare.back());
          pieces.back().text.Clear();
          spare.pop_back();
        }
      }
    }
    const int32_t jobs = static_cast<int32_t>(pieces.size());
    std::atomic<int32_t> next{0};
    const auto work = [&] {
      for (int32_t j = next++; j < jobs; j = next++) {
        Piece& p = pieces[static_cast<std::size_t>(j)];
        CaseFilePieceMake(d, caseOf(p.file), p.file % 3, p.begin, p.end, p.text);
      }
    };
    std::vector<std::thread> pool;
    for (int32_t t = 1; t < std::min(threads, jobs); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // Pieces lie in file order; a file with no rows is still written, empty.
    std::size_t at = 0;
    for (int32_t file = 0; file < 3 * cases && written; ++file) {
      const std::string path = WorkPath(folder, kinds[file % 3] + std::to_string(positionOf(file)));
      if (NotComputed(caseOf(file))) {
        if (!platform::FileDelete(path)) fail(path, "");
        continue;
      }
      commit(path, [&](platform::AtomicFileWriter& out) {
        for (; at < pieces.size() && pieces[at].file == file; ++at) out.Write(pieces[at].text.Text());
      });
    }
  }
  if (!written || !fixedFiles) return written;
  Lines control, setten, beam, truss, wall;
  control.Reserve(1, 5);
  setten.Reserve(d.nodeNumbers.size(), 1);
  beam.Reserve(d.memberNumbers.size(), 4);
  truss.Reserve(d.trussNumbers.size(), 1);
  wall.Reserve(d.wallNumbers.size(), 1);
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
  write("CONTROL", control);
  write("SETTEN", setten);
  write("BEAM", beam);
  write("TRUSS", truss);
  write("WALL", wall);
  return written;
}

}  // namespace

bool ResultWorkFilesWrite(const std::string& folder, const std::string& stem, int32_t caseCount,
                          std::string& error) {
  const std::string plt = platform::PathJoin(folder, stem + ".PLT");
  // The work files hold what the result file holds: no more readable.
  const platform::FileAccessCeiling ceiling(plt);
  const std::string identity = ResultFileIdentity(plt);
  PlotData d;
  if (!PlotFileRead(plt, d, error)) return false;
  if (!CountsAgree(d)) {
    error = plt + ": damaged analysis result file";
    return false;
  }
  Owed().erase(folder);
  if (!platform::FileDelete(WorkPath(folder, kSourceName))) {
    error = WorkPath(folder, kSourceName) + ": cannot be deleted";
    return false;
  }
  std::vector<int32_t> positions;
  for (int32_t n = 1; n <= caseCount; ++n) positions.push_back(n);
  if (!CasesWrite(folder, d, positions, caseCount, true, error)) return false;
  SourceWrite(folder, plt, identity);
  return true;
}

bool ResultWorkFilesWriteFirst(const std::string& folder, const std::string& stem, int32_t caseCount,
                               int32_t caseNo, std::string& error) {
  const std::string plt = platform::PathJoin(folder, stem + ".PLT");
  const platform::FileAccessCeiling ceiling(plt);
  const std::string identity = ResultFileIdentity(plt);
  PlotData d;
  if (!PlotFileReadCases(plt, {caseNo}, d, error)) return false;
  Owed().erase(folder);
  if (!platform::FileDelete(WorkPath(folder, kSourceName))) {
    error = WorkPath(folder, kSourceName) + ": cannot be deleted";
    return false;
  }
  // Work files of other cases left from older results must not be read as
  // these results' before their own conversion replaces them.
  const std::function<bool(const std::string&)> del =
      WorkFileDeleteHook ? WorkFileDeleteHook : platform::FileDelete;
  for (int32_t n = 1; n <= std::max(caseCount, kDeleteAtLeast); ++n)
    if (n != caseNo)
      for (const char* name : kCaseNames)
        if (!del(WorkPath(folder, std::string(name) + std::to_string(n)))) {
          DeleteAll(folder, std::max(caseCount, kDeleteAtLeast));
          error = WorkPath(folder, std::string(name) + std::to_string(n)) + ": cannot be deleted";
          return false;
        }
  if (!CasesWrite(folder, d, {caseNo}, caseCount, true, error)) return false;
  SourceWrite(folder, plt, identity);
  OwedCases owed;
  owed.stem = stem;
  owed.caseCount = caseCount;
  owed.identity = identity;
  for (int32_t n = 1; n <= caseCount; ++n)
    if (n != caseNo) owed.cases.insert(n);
  if (!owed.cases.empty()) Owed()[folder] = std::move(owed);
  return true;
}

bool ResultWorkFilesOwedWrite(const std::string& folder, const std::string& stem, int32_t caseCount,
                              int32_t caseNo, std::string& error) {
  // The stale notice came after the last conversion here: nothing is owed,
  // and whatever the folder holds now is not read as these results (the
  // pick-up checks the work files' source after reading).
  if (CleanFolders().count(folder) != 0) return true;
  const std::string plt = platform::PathJoin(folder, stem + ".PLT");
  const platform::FileAccessCeiling ceiling(plt);
  const std::string identity = ResultFileIdentity(plt);
  // Work files converted from another result file (another data file's in
  // the same folder, or this one's before it was analysed again, by this
  // program or another): all its cases are converted afresh, beginning with
  // this one.
  if (identity.empty() || SourceRead(folder) != identity)
    return ResultWorkFilesWriteFirst(folder, stem, caseCount, caseNo, error);
  const auto it = Owed().find(folder);
  if (it == Owed().end()) return true;
  OwedCases& owed = it->second;
  if (owed.stem != stem || owed.caseCount != caseCount || owed.identity != identity)
    return ResultWorkFilesWriteFirst(folder, stem, caseCount, caseNo, error);
  if (owed.cases.count(caseNo) == 0) return true;
  PlotData d;
  if (!PlotFileReadCases(plt, {caseNo}, d, error) || !CasesWrite(folder, d, {caseNo}, caseCount, false, error)) {
    // The failed write took the cases converted before with it.
    for (int32_t n = 1; n <= caseCount; ++n) owed.cases.insert(n);
    return false;
  }
  // Another program converted into the folder meanwhile: this case's files
  // would stand among its results.
  if (SourceRead(folder) != identity) {
    for (const char* name : kCaseNames) platform::FileDelete(WorkPath(folder, std::string(name) + std::to_string(caseNo)));
    error = WorkPath(folder, kSourceName) + ": the work files were replaced during the conversion";
    return false;
  }
  owed.cases.erase(caseNo);
  if (owed.cases.empty()) Owed().erase(it);
  return true;
}

void ResultWorkFilesDelete(const std::string& folder, int32_t caseCount) {
  Owed().erase(folder);
  const int32_t upTo = std::max(caseCount, kDeleteAtLeast);
  auto& clean = CleanFolders();
  const auto it = clean.find(folder);
  if (it != clean.end() && it->second >= upTo) return;
  // A file that would not go is tried again at the next notice.
  if (DeleteAll(folder, upTo)) clean[folder] = upTo;
}

}  // namespace zelk::engine

namespace zelk::engine {

std::string ResultWorkFilesSource(const std::string& folder, const std::string& stem) {
  return ResultFileIdentity(platform::PathJoin(folder, stem + ".PLT"));
}

bool ResultWorkFilesOf(const std::string& folder, const std::string& stem) {
  const std::string identity = ResultFileIdentity(platform::PathJoin(folder, stem + ".PLT"));
  return !identity.empty() && SourceRead(folder) == identity;
}

}  // namespace zelk::engine
