#include "engine/PlotFile.h"


#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine {

namespace {

static_assert(sizeof(double) == 8 && sizeof(int32_t) == 4);

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Little-endian on every machine this builds for (x86-64, aarch64). The
// bytes go to `file` in blocks of about kBlockSize (Pass at the end of each
// table): the largest models' result files run to hundreds of megabytes.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::size_t kStraightTable = std::size_t{64} << 10;

// A number, or a fixed array of numbers without padding between them.
template <class T>
inline constexpr bool kPackedRow = std::is_arithmetic_v<T>;
template <class T, std::size_t K>
inline constexpr bool kPackedRow<std::array<T, K>> = std::is_arithmetic_v<T> && sizeof(std::array<T, K>) == K * sizeof(T);

struct Out {
  platform::AtomicFileWriter& file;
  std::string bytes;
  void Pass() {
    if (bytes.size() < kBlockSize) return;
    file.Write(bytes);
    bytes.clear();
  }
  template <class T>
  void Put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes.append(b, sizeof(T));
  }
  template <class T, std::size_t K>
  void Put(const std::array<T, K>& a) {
    for (const T& v : a) Put(v);
  }
  template <class T>
  void PutAll(const std::vector<T>& v) {
    PutRows(v.data(), v.size());
    Pass();
  }
  // Rows of numbers lie in the file as in memory (no padding between the
  // numbers of a row): a table goes in by one copy, not number by number.
  // A large table goes to the file from where it lies, not through `bytes`
  // first: the writer's own buffer is the only copy it makes.
  template <class T>
  void PutRows(const T* rows, std::size_t n) {
    static_assert(kPackedRow<T>);
    const std::string_view table(reinterpret_cast<const char*>(rows), n * sizeof(T));
    if (table.size() < kStraightTable) {
      bytes.append(table);
      return;
    }
    file.Write(bytes);
    bytes.clear();
    file.Write(table);
  }
};


struct In {
  const std::string& bytes;
  std::size_t at = 0;
  bool ok = true;
  template <class T>
  T Get() {
    T v{};
    if (at + sizeof(T) > bytes.size()) {
      ok = false;
      return v;
    }
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return v;
  }
  template <class T, std::size_t K>
  void Get(std::array<T, K>& a) {
    for (T& v : a) v = Get<T>();
  }
  template <class T>
  void GetAll(std::vector<T>& v, int64_t n) {
    // A count larger than the bytes left cannot be right.
    if (n < 0 || At(n) * sizeof(T) > bytes.size() - std::min(at, bytes.size())) {
      ok = false;
      return;
    }
    v.resize(At(n));
    // Numbers and fixed arrays of numbers lie in the file as in memory: one copy.
    static_assert(std::is_trivially_copyable_v<T>);
    if (n > 0) std::memcpy(static_cast<void*>(v.data()), bytes.data() + at, At(n) * sizeof(T));
    at += At(n) * sizeof(T);
  }
};

// Counts of the tables a case repeats: nodes, members, trusses, walls, springs.
struct TableCounts {
  int32_t N, M, T, W, S;
};

// Bytes before the tables: magic, version, unit system, gravity, six counts,
// the data file's size and time, and from version 2 its nanoseconds and
// digest.
constexpr int64_t HeadBytes(int32_t version) { return 8 + 4 + 4 + 8 + 6 * 4 + 16 + (version >= 2 ? 16 : 0); }

// After the magic: version, unit system, gravity, the counts and the data
// file's stamp; false with `error` for another version.
bool HeadGet(In& in, const std::string& path, PlotData& d, TableCounts& n, int32_t& cases, std::string& error) {
  in.at = 8;
  d.version = in.Get<int32_t>();
  if (d.version != 1 && d.version != PlotFileVersion) {
    error = path + ": unknown version";
    return false;
  }
  d.unitSystem = in.Get<int32_t>();
  d.gravity = in.Get<double>();
  n.N = in.Get<int32_t>();
  n.M = in.Get<int32_t>();
  n.T = in.Get<int32_t>();
  n.W = in.Get<int32_t>();
  n.S = in.Get<int32_t>();
  cases = in.Get<int32_t>();
  d.dataFile.size = in.Get<int64_t>();
  d.dataFile.seconds = in.Get<int64_t>();
  if (d.version >= 2) {
    d.dataFile.nanoseconds = in.Get<int64_t>();
    d.dataFile.digest = in.Get<uint64_t>();
  } else {
    // The first format records neither.
    d.dataFile.nanoseconds = 0;
    d.dataFile.digest = 0;
  }
  return true;
}

// The numbers of the nodes, members, trusses, walls and springs, the members'
// nodes and lengths, and the support flags.
void TablesGet(In& in, const TableCounts& n, PlotData& d) {
  in.GetAll(d.nodeNumbers, n.N);
  in.GetAll(d.memberNumbers, n.M);
  in.GetAll(d.memberNodes, n.M);
  in.GetAll(d.memberLengths, n.M);
  in.GetAll(d.trussNumbers, n.T);
  in.GetAll(d.wallNumbers, n.W);
  in.GetAll(d.springMembers, n.S);
  in.GetAll(d.supportFlags, n.N);
}

// One case as the file holds it, from `in`'s position.
void CaseGet(In& in, const TableCounts& n, CaseResult& c) {
  c.number = in.Get<int32_t>();
  c.status = in.Get<int32_t>();
  c.solves = in.Get<int32_t>();
  const int32_t K = in.Get<int32_t>();
  in.GetAll(c.displacement, n.N);
  in.GetAll(c.reaction, n.N);
  in.GetAll(c.springForce, n.N);
  in.GetAll(c.memberEnd, n.M);
  in.GetAll(c.memberMiddle, n.M);
  in.GetAll(c.recordCount, n.M);
  if (K < 0) in.ok = false;
  // Each record is 124 bytes in the file; a count beyond the bytes left is damage.
  if (in.ok && At(K) * 124 > in.bytes.size() - std::min(in.at, in.bytes.size())) in.ok = false;
  if (in.ok) c.records.reserve(At(K));
  std::vector<double> values;
  for (int32_t r = 0; r < K && in.ok; ++r) {
    IntermediateRecord rec;
    rec.member = in.Get<int32_t>();
    rec.position = in.Get<double>();
    in.GetAll(values, 15);
    std::copy(values.begin(), values.end(), rec.values.begin());
    c.records.push_back(rec);
  }
  in.GetAll(c.trussN, n.T);
  in.GetAll(c.wallEnd, n.W);
  in.GetAll(c.wallMiddle, n.W);
  in.GetAll(c.springReaction, n.S);
}

}  // namespace

bool PlotStampMatches(int32_t version, const platform::FileStamp& recorded, const platform::FileStamp& now) {
  // The first format knows the file only by its size and time.
  if (version == 1) return recorded.size == now.size && recorded.seconds == now.seconds;
  // The bytes decide, not the time: a copy (cp -r, an archive, another
  // machine) gives the same bytes another time, and they are still the data
  // analysed; other bytes are not, whatever their time says.
  return version == PlotFileVersion && recorded.SameContent(now);
}

bool PlotFileStampRead(const std::string& pltPath, int32_t& version, platform::FileStamp& dataFile) {
  std::string head(At(HeadBytes(PlotFileVersion)), '\0');
  std::FILE* f = std::fopen(platform::ResolvePath(pltPath).c_str(), "rb");
  if (f == nullptr) return false;
  head.resize(std::fread(head.data(), 1, head.size(), f));
  std::fclose(f);
  if (head.size() < 12 || std::memcmp(head.data(), PlotFileMagic, 8) != 0) return false;
  In in{head};
  PlotData d;
  TableCounts n{};
  int32_t cases = 0;
  std::string error;
  if (!HeadGet(in, pltPath, d, n, cases, error) || !in.ok) return false;
  version = d.version;
  dataFile = d.dataFile;
  return true;
}

bool PlotFileOfDataFile(const std::string& pltPath, const std::string& dataPath) {
  int32_t version = 0;
  platform::FileStamp recorded;
  if (!PlotFileStampRead(pltPath, version, recorded)) return false;
  const std::optional<platform::FileStamp> now = platform::FileStampKnown(dataPath);
  return now && PlotStampMatches(version, recorded, *now);
}

PlotData PlotHeaderMake(const AnalysisModel& model, const std::string& dataPath) {
  return PlotHeaderMake(model, platform::FileStampRead(dataPath).value_or(platform::FileStamp{}));
}

PlotData PlotHeaderMake(const AnalysisModel& model, const platform::FileStamp& dataFile) {
  PlotData d;
  d.unitSystem = model.unitSystem;
  d.gravity = model.gravity;
  d.dataFile = dataFile;
  for (const Node& n : model.nodes) {
    d.nodeNumbers.push_back(n.number);
    d.supportFlags.push_back(NodeSupportNumber(n.supportFlag));
  }
  for (const FrameMember& f : model.members) {
    d.memberNumbers.push_back(f.number);
    d.memberNodes.push_back({model.nodes[At(f.nodeI)].number, model.nodes[At(f.nodeJ)].number});
    d.memberLengths.push_back(f.L);
  }
  for (const Truss& t : model.trusses) d.trussNumbers.push_back(t.number);
  for (const Wall& w : model.walls) d.wallNumbers.push_back(w.number);
  for (const DistributedSpring& s : model.springs) d.springMembers.push_back(s.memberNumber);
  return d;
}

PlotData PlotDataMake(const AnalysisModel& model, const StaticResults& results, const std::string& dataPath) {
  PlotData d = PlotHeaderMake(model, dataPath);
  d.cases = results.cases;
  return d;
}

namespace {

// The magic, the head and the tables, with `cases` as the count of cases.
void PlotFileHeadWrite(Out& o, const PlotData& d, std::size_t cases) {
  o.bytes.append(PlotFileMagic, 8);
  o.Put(PlotFileVersion);
  o.Put(d.unitSystem);
  o.Put(d.gravity);
  const auto count = [](const auto& v) { return static_cast<int32_t>(v.size()); };
  o.Put(count(d.nodeNumbers));
  o.Put(count(d.memberNumbers));
  o.Put(count(d.trussNumbers));
  o.Put(count(d.wallNumbers));
  o.Put(count(d.springMembers));
  o.Put(static_cast<int32_t>(cases));
  o.Put(d.dataFile.size);
  o.Put(d.dataFile.seconds);
  o.Put(d.dataFile.nanoseconds);
  o.Put(d.dataFile.digest);
  o.PutAll(d.nodeNumbers);
  o.PutAll(d.memberNumbers);
  o.PutAll(d.memberNodes);
  o.PutAll(d.memberLengths);
  o.PutAll(d.trussNumbers);
  o.PutAll(d.wallNumbers);
  o.PutAll(d.springMembers);
  o.PutAll(d.supportFlags);
}

// The sizes of the head's tables, which every case's tables take.
struct Sizes {
  std::size_t N = 0, M = 0, T = 0, W = 0, S = 0;
};

// One case, every table at the size of the head's tables.
void PlotFileCaseWrite(Out& o, const Sizes& z, const CaseResult& c) {
  const std::size_t N = z.N, M = z.M, T = z.T, W = z.W, S = z.S;
  o.Put(c.number);
  o.Put(c.status);
  o.Put(c.solves);
  o.Put(static_cast<int32_t>(c.records.size()));
  // Every table has its full size even for a case that was not computed.
  auto table = [&](const auto& v, std::size_t n) {
    using Row = typename std::decay_t<decltype(v)>::value_type;
    static_assert(kPackedRow<Row>);
    const std::size_t have = std::min(n, v.size());
    o.PutRows(v.data(), have);
    for (std::size_t i = have; i < n; ++i) o.Put(Row{});
    o.Pass();
  };
  table(c.displacement, N);
  table(c.reaction, N);
  table(c.springForce, N);
  table(c.memberEnd, M);
  table(c.memberMiddle, M);
  table(c.recordCount, M);
  // A record in the file: member, position, values, without the padding
  // the record has in memory.
  constexpr std::size_t kRecordBytes = sizeof(int32_t) + sizeof(double) + 15 * sizeof(double);
  static_assert(sizeof(IntermediateRecord{}.values) == 15 * sizeof(double));
  char record[kRecordBytes];
  for (const IntermediateRecord& r : c.records) {
    std::memcpy(record, &r.member, sizeof(int32_t));
    std::memcpy(record + sizeof(int32_t), &r.position, sizeof(double));
    std::memcpy(record + sizeof(int32_t) + sizeof(double), r.values.data(), sizeof r.values);
    o.bytes.append(record, kRecordBytes);
    o.Pass();
  }
  table(c.trussN, T);
  table(c.wallEnd, W);
  table(c.wallMiddle, W);
  table(c.springReaction, S);
}

}  // namespace

struct PlotFileStream::Open {
  platform::AtomicFileWriter file;
  Out o{file, {}};
  Sizes sizes;
  std::size_t cases = 0, given = 0;
  Open(const std::string& path, const PlotData& d, std::size_t n)
      : file(path),
        sizes{d.nodeNumbers.size(), d.memberNumbers.size(), d.trussNumbers.size(), d.wallNumbers.size(),
              d.springMembers.size()},
        cases(n) {}
};

PlotFileStream::PlotFileStream(const std::string& path, const PlotData& header, std::size_t cases)
    : open_(std::make_unique<Open>(path, header, cases)) {
  // Hundreds of megabytes for the largest runs, read back a case at a time.
  open_->file.BypassCache();
  open_->o.bytes.reserve(kBlockSize + 4096);
  PlotFileHeadWrite(open_->o, header, cases);
}

PlotFileStream::~PlotFileStream() = default;

void PlotFileStream::Case(const CaseResult& c) {
  if (open_->given == open_->cases) throw std::logic_error(open_->file.Target() + ": more cases than its head counts");
  PlotFileCaseWrite(open_->o, open_->sizes, c);
  ++open_->given;
}

void PlotFileStream::Commit() {
  // A file whose head counts cases it does not hold would read as damaged
  // at best: it never takes the name.
  if (open_->given != open_->cases) throw std::logic_error(open_->file.Target() + ": fewer cases than its head counts");
  open_->file.Write(open_->o.bytes);
  open_->o.bytes.clear();
  open_->file.Commit();
}

bool PlotFileWrite(const std::string& path, const PlotData& header, const std::vector<CaseResult>& cases,
                   std::string& error) {
  try {
    PlotFileStream file(path, header, cases.size());
    for (const CaseResult& c : cases) file.Case(c);
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool PlotFileWrite(const std::string& path, const PlotData& d, std::string& error) {
  return PlotFileWrite(path, d, d.cases, error);
}

bool PlotFileRead(const std::string& path, PlotData& d, std::string& error) {
  d = PlotData{};
  const auto bytes = text::ReadFileBytes(path);
  if (!bytes) {
    error = path + ": cannot be read";
    return false;
  }
  In in{*bytes};
  if (bytes->size() < 8 || std::memcmp(bytes->data(), PlotFileMagic, 8) != 0) {
    error = path + ": not an analysis result file";
    return false;
  }
  TableCounts n{};
  int32_t C = 0;
  if (!HeadGet(in, path, d, n, C, error)) return false;
  TablesGet(in, n, d);
  for (int32_t k = 0; k < C && in.ok; ++k) {
    CaseResult c;
    CaseGet(in, n, c);
    d.cases.push_back(std::move(c));
  }
  if (!in.ok || in.at != bytes->size()) {
    error = path + ": damaged analysis result file";
    return false;
  }
  return true;
}

bool PlotFileReadCases(const std::string& path, const std::vector<int32_t>& wanted, PlotData& d,
                       std::string& error) {
  d = PlotData{};
  std::FILE* f = std::fopen(platform::ResolvePath(path).c_str(), "rb");
  if (f == nullptr) {
    error = path + ": cannot be read";
    return false;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
  const auto damaged = [&] {
    error = path + ": damaged analysis result file";
    return false;
  };
  if (::fseeko(f, 0, SEEK_END) != 0) return damaged();
  const int64_t size = ::ftello(f);
  // `n` bytes from `at` into `bytes`.
  const auto read = [&](int64_t at, int64_t n, std::string& bytes) {
    if (at < 0 || n < 0 || at + n > size) return false;
    bytes.resize(At(n));
    return ::fseeko(f, at, SEEK_SET) == 0 && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  };
  std::string head;
  if (size < 8 || !read(0, 8, head) || std::memcmp(head.data(), PlotFileMagic, 8) != 0) {
    error = path + ": not an analysis result file";
    return false;
  }
  if (!read(0, std::min<int64_t>(size, HeadBytes(PlotFileVersion)), head)) return damaged();
  In in{head};
  TableCounts counts{};
  int32_t C = 0;
  if (!HeadGet(in, path, d, counts, C, error)) return false;
  const int64_t kHeadBytes = HeadBytes(d.version);
  if (!in.ok || counts.N < 0 || counts.M < 0 || counts.T < 0 || counts.W < 0 || counts.S < 0 || C < 0)
    return damaged();
  const int64_t n = counts.N, m = counts.M, t = counts.T, w = counts.W, s = counts.S;
  std::string tables;
  if (!read(kHeadBytes, 4 * n + 4 * m + 8 * m + 8 * m + 4 * t + 4 * w + 4 * s + 4 * n, tables)) return damaged();
  In tin{tables};
  TablesGet(tin, counts, d);
  if (!tin.ok) return damaged();
  // A case: its head, the node, member, truss, wall and spring tables, and
  // its records between the members' and the trusses'.
  constexpr int64_t kCaseHead = 16, kRecord = 4 + 8 + 15 * 8;
  const int64_t beforeCounts = kCaseHead + 3 * 48 * n + 96 * m + 24 * m;
  const int64_t fixed = beforeCounts + 4 * m + 8 * t + 96 * w + 24 * w + 32 * s;
  int64_t at = kHeadBytes + static_cast<int64_t>(tables.size());
  std::string bytes;
  for (int32_t k = 1; k <= C; ++k) {
    if (!read(at, kCaseHead, bytes)) return damaged();
    int32_t records = 0;
    std::memcpy(&records, bytes.data() + 12, 4);
    if (records < 0 || at + fixed + records * kRecord > size) return damaged();
    const int64_t caseBytes = fixed + records * kRecord;
    CaseResult c;
    if (std::find(wanted.begin(), wanted.end(), k) != wanted.end()) {
      if (!read(at, caseBytes, bytes)) return damaged();
      In cin{bytes};
      CaseGet(cin, counts, c);
      if (!cin.ok || cin.at != bytes.size()) return damaged();
    } else {
      // The head and the record counts only, so that the counts are
      // checked as the records of a case read whole would be.
      In hin{bytes};
      c.number = hin.Get<int32_t>();
      c.status = hin.Get<int32_t>();
      c.solves = hin.Get<int32_t>();
      if (!read(at + beforeCounts, 4 * m, bytes)) return damaged();
      In rin{bytes};
      rin.GetAll(c.recordCount, counts.M);
    }
    int64_t total = 0;
    for (int32_t r : c.recordCount) {
      if (r < 0) return damaged();
      total += r;
    }
    if (total != records) return damaged();
    d.cases.push_back(std::move(c));
    at += caseBytes;
  }
  if (at != size) return damaged();
  return true;
}

}  // namespace zelk::engine
