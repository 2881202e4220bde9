#include "analysis/ResultFiles.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <thread>
#include <unordered_set>
#include <stdexcept>
#include <cmath>
#include <exception>

#include "analysis/ExternalComponents.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "engine/OptionFiles.h"
#include "engine/PlotFile.h"
#include "engine/SolveRun.h"
#include "engine/UncomputedCases.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/FileAccess.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {

namespace {

constexpr int kConverterCode = 4;

// A result file or work file that could not be read whole: missing, cut,
// damaged, or not this model's (a record of a node or member the model does
// not have, or one met twice). `file` is its name, for the user.
struct ResultFileUnread : std::runtime_error {
  explicit ResultFileUnread(std::string name) : std::runtime_error(name + ": not read whole"), file(std::move(name)) {}
  std::string file;
};

// The numbers of a work file in sequence: a field ends at a comma, a blank or
// a line end; an empty field between two commas is 0; each record ends at a
// line end (RecordEnd), so that a file cut inside its last number is not
// taken for a whole one. The whole file is read at once (work files are
// plain ASCII), which keeps a case switch on the largest models quick.
// Reading past the end, a value beyond the range of its type or a record
// that does not end where it should throws ResultFileUnread naming the file.
class WorkFileNumbers {
 public:
  // The file whole; one that is not there or cannot be read throws.
  void OpenWhole(const std::string& path) {
    name_ = platform::PathFileName(path);
    if (!platform::FileExists(path)) Unread();
    auto bytes = text::ReadFileBytes(platform::ResolvePath(path));
    if (!bytes) Unread();
    data_ = std::move(*bytes);
    at_ = 0;
  }
  [[noreturn]] void Unread() const { throw ResultFileUnread(name_); }
  std::size_t Size() const { return data_.size(); }
  double Number() {
    while (at_ < data_.size() && IsBlankOrLineEnd(data_[at_])) ++at_;
    if (at_ >= data_.size()) Unread();
    if (data_[at_] == ',') {
      ++at_;
      return 0;
    }
    // The number is read straight from the text: when it ends where its
    // field ends (a comma, a blank, a line end or the end), the field is that
    // number, and the field need not be found first. Any other field is
    // found and read as a whole, or by Val.
    const std::size_t start = at_;
    const char* first = data_.data() + start;
    const char* const end = data_.data() + data_.size();
    double v = 0;
    const auto whole = std::from_chars(first, end, v);
    if (whole.ec == std::errc() && whole.ptr > first && (whole.ptr == end || IsFieldEnd(*whole.ptr))) {
      at_ = static_cast<std::size_t>(whole.ptr - data_.data());
    } else {
      while (at_ < data_.size() && !IsFieldEnd(data_[at_])) ++at_;
      const char* last = data_.data() + at_;
      const auto r = std::from_chars(first, last, v);
      if (r.ec != std::errc() || r.ptr != last)
        v = vb::Val(std::string_view(first, static_cast<std::size_t>(last - first)));
    }
    if (!std::isfinite(v)) Unread();
    while (at_ < data_.size() && (data_[at_] == ' ' || data_[at_] == '\t')) ++at_;
    if (at_ < data_.size() && data_[at_] == ',') ++at_;
    return v;
  }
  float Single() { return static_cast<float>(SingleRange(Number())); }
  // A number read as a double that must also be one a Single can hold.
  double SingleRange(double v) const {
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) Unread();
    return v;
  }
  // Passes a field whose value is not used, refusing what Number() or
  // Single() refuses: a plain decimal below 10^38 is within every limit, so
  // its value need not be worked out.
  void SkipNumber() { Skip(false); }
  void SkipSingle() { Skip(true); }
  int32_t Int32() {
    const double v = std::nearbyint(Number());
    if (v < -2147483648.0 || v > 2147483647.0) Unread();
    return static_cast<int32_t>(v);
  }
  // The record ends here: a line end follows its last field.
  void RecordEnd() {
    while (at_ < data_.size() && (data_[at_] == ' ' || data_[at_] == '\t')) ++at_;
    if (at_ >= data_.size() || (data_[at_] != '\r' && data_[at_] != '\n')) Unread();
    if (data_[at_] == '\r') ++at_;
    if (at_ < data_.size() && data_[at_] == '\n') ++at_;
  }

 private:
  static bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool IsFieldEnd(char c) { return c == ',' || IsBlankOrLineEnd(c); }
  void Skip(bool single) {
    while (at_ < data_.size() && IsBlankOrLineEnd(data_[at_])) ++at_;
    if (at_ >= data_.size()) Unread();
    if (data_[at_] == ',') {
      ++at_;
      return;
    }
    std::size_t p = at_;
    if (data_[p] == '-') ++p;
    int whole = 0, digits = 0;
    bool point = false, plain = true;
    for (; p < data_.size() && !IsFieldEnd(data_[p]); ++p) {
      const char c = data_[p];
      if (c >= '0' && c <= '9') {
        ++digits;
        if (!point) ++whole;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        plain = false;
      }
    }
    if (!plain || digits == 0 || whole > 38) {
      if (single)
        Single();
      else
        Number();
      return;
    }
    at_ = p;
    while (at_ < data_.size() && (data_[at_] == ' ' || data_[at_] == '\t')) ++at_;
    if (at_ < data_.size() && data_[at_] == ',') ++at_;
  }
  std::string name_;
  std::string data_;
  std::size_t at_ = 0;
};

// The rows of the model a work file names, one record each: a number the
// model does not have, or one named twice, makes it a file that is not this
// model's read whole (after `count` records every row is then met).
class RowsMet {
 public:
  RowsMet(WorkFileNumbers& in, const std::vector<int32_t>& map, int32_t count)
      : in_(in), map_(map), met_(static_cast<std::size_t>(std::max(count, 0)) + 1) {}
  int32_t Take(int32_t number) {
    const int32_t row = number >= 1 && static_cast<std::size_t>(number) < map_.size()
                            ? map_[static_cast<std::size_t>(number)]
                            : 0;
    if (row < 1 || static_cast<std::size_t>(row) >= met_.size() || met_[static_cast<std::size_t>(row)]) in_.Unread();
    met_[static_cast<std::size_t>(row)] = true;
    return row;
  }

 private:
  WorkFileNumbers& in_;
  const std::vector<int32_t>& map_;
  std::vector<bool> met_;
};
constexpr double kJointTolerance = 0.00001;

// Row of a user number in a number map; 0 (the unused row) for a number the
// map cannot hold or does not know.
int32_t RowOf(const std::vector<int32_t>& map, int32_t number) {
  if (number < 1 || static_cast<std::size_t>(number) >= map.size()) return 0;
  return map[static_cast<std::size_t>(number)];
}

// The row of a result table, or a scratch record when the table lacks it.
template <class T>
T& At(std::vector<T>& table, int32_t row) {
  static thread_local T scratch;
  if (row < 1 || static_cast<std::size_t>(row) >= table.size()) {
    scratch = T{};
    return scratch;
  }
  return table[static_cast<std::size_t>(row)];
}

bool ForcesTimesGravity() {
  const int u = model::ModelHeader.UnitSystem;
  return u >= 10 && u <= 12;
}

float Times(float v, double factor) { return static_cast<float>(static_cast<double>(v) * factor); }

// The force tables one case is read into: the program's result tables, or
// tables of the stress files' own while several cases are read at once.
struct ForceTables {
  std::vector<MemberForceRecord>& members;
  std::vector<TrussForceRecord>& trusses;
  std::vector<MemberForceRecord>& walls;
  std::vector<IntermediateForceRecord>& points;
};

ForceTables ResultForceTables() { return {MemberEndForces, TrussForces, WallEndForces, IntermediateForces}; }

// Twelve end values as the file lists them (N, Qy, Qz, Mx, My, Mz at I, then
// at J) and three middles, into the interleaved record.
void EndForcesInput(WorkFileNumbers& in, MemberForceRecord& r, double factor) {
  for (std::size_t end = 0; end < 2; ++end)
    for (std::size_t q = 0; q < 6; ++q) r.EndValue[2 * q + end] = Times(in.Single(), factor);
  for (float& v : r.MiddleValue) v = Times(in.Single(), factor);
}

// STRS of a case: frame members, trusses, walls, each of the model once.
// Returns k, the number of intermediate points the members announce (count
// 2 or more each); `setCounts` also records each member's count in its
// frame-member row.
int32_t StrsInput(WorkFileNumbers& in, bool setCounts, const ForceTables& t) {
  const double factor = ForcesTimesGravity() ? model::GravityValue : 1.0;
  const model::ModelHeaderRecord& h = model::ModelHeader;
  int32_t k = 0;
  RowsMet members(in, model::MemberIndexByNumber, h.FrameMemberCount);
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const int32_t row = members.Take(std::abs(in.Int32()));
    MemberForceRecord& r = At(t.members, row);
    r.FirstIntermediateRow = r.LastIntermediateRow = 0;
    if (setCounts) At(model::FrameMemberTable, row).IntermediatePointCount = 0;
    EndForcesInput(in, r, factor);
    const int32_t c = in.Int32();
    if (c > std::numeric_limits<int32_t>::max() - k) in.Unread();
    if (c >= 2) {
      if (setCounts) At(model::FrameMemberTable, row).IntermediatePointCount = c;
      r.FirstIntermediateRow = k + 1;
      r.LastIntermediateRow = k + c;
      k += c;
    }
    in.RecordEnd();
  }
  RowsMet trusses(in, model::TrussIndexByNumber, h.TrussCount);
  for (int32_t i = 1; i <= h.TrussCount; ++i) {
    const int32_t row = trusses.Take(std::abs(in.Int32()));
    At(t.trusses, row).AxialForce = Times(in.Single(), factor);
    for (int q = 0; q < 14; ++q) in.SkipNumber();
    in.Int32();
    in.RecordEnd();
  }
  RowsMet walls(in, model::WallIndexByNumber, h.WallCount);
  for (int32_t i = 1; i <= h.WallCount; ++i) {
    const int32_t row = walls.Take(std::abs(in.Int32()));
    MemberForceRecord& r = At(t.walls, row);
    r.FirstIntermediateRow = r.LastIntermediateRow = 0;
    EndForcesInput(in, r, factor);
    in.Int32();
    in.RecordEnd();
  }
  return k;
}

// The values of a point that a stress file writes: the forces on the end of
// the segment that ends there (6..11) and the last one.
bool StressFileValue(std::size_t q) { return (q >= 6 && q <= 11) || q == 14; }

// STR2 of a case: records 1..k in file order, each of the member whose
// points STRS counted at its place; `allValues` false leaves the values no
// stress file writes at 0 (each is still checked).
void Str2Input(WorkFileNumbers& in, int32_t k, const ForceTables& t, bool allValues) {
  const double factor = ForcesTimesGravity() ? model::GravityValue : 1.0;
  for (int32_t i = 1; i <= k; ++i) {
    IntermediateForceRecord& p = t.points[static_cast<std::size_t>(i)];
    p.MemberNo = in.Int32();
    const int32_t owner = RowOf(model::MemberIndexByNumber, std::abs(p.MemberNo));
    if (owner < 1 || owner > model::ModelHeader.FrameMemberCount) in.Unread();
    const MemberForceRecord& m = At(t.members, owner);
    if (i < m.FirstIntermediateRow || i > m.LastIntermediateRow) in.Unread();
    p.Position = in.Single();
    for (std::size_t q = 0; q < p.Value.size(); ++q) {
      if (allValues || StressFileValue(q))
        p.Value[q] = Times(in.Single(), factor);
      else
        in.SkipSingle();
    }
    in.RecordEnd();
  }
}

// Sorts a member's points by position (points at one position keep their
// file order), then joins them: the first starts with the I-end forces, each
// later one with the negated end forces of the one before, and the last ends
// at the member length with the J-end forces.
void IntermediatePointsOrder() {
  const int32_t rows = static_cast<int32_t>(IntermediateForces.size()) - 1;
  for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m) {
    const MemberForceRecord& f = At(MemberEndForces, m);
    const int32_t first = f.FirstIntermediateRow, last = f.LastIntermediateRow;
    if (first < 1 || last < first || last > rows) continue;
    auto begin = IntermediateForces.begin() + first;
    auto end = IntermediateForces.begin() + last + 1;
    std::stable_sort(begin, end, [](const IntermediateForceRecord& a, const IntermediateForceRecord& b) {
      return a.Position < b.Position;
    });
    for (std::size_t q = 0; q < 6; ++q) begin->Value[q] = f.EndValue[2 * q];
    for (auto p = begin + 1; p != end; ++p)
      for (std::size_t q = 0; q < 6; ++q) p->Value[q] = -(p - 1)->Value[6 + q];
    IntermediateForceRecord& tail = *(end - 1);
    tail.Position = static_cast<float>(At(model::FrameMemberTable, m).MemberLength);
    for (std::size_t q = 0; q < 6; ++q) tail.Value[6 + q] = f.EndValue[2 * q + 1];
  }
}

// Reads STRS (and STR2) of a case into the force tables and returns k. A
// file the case needs that is missing, cut or damaged throws
// ResultFileUnread. `results`: the tables are the program's result tables
// (each member's point count recorded in its row, every value read);
// otherwise a stress file's own, which take only what the stress file
// writes.
int32_t ForceFilesRead(int32_t caseNo, bool results, const ForceTables& t) {
  WorkFileNumbers in;
  in.OpenWhole(ResultWorkFilePath("STRS", caseNo));
  const int32_t k = StrsInput(in, results, t);
  t.points.resize(1);
  if (k > 0) {
    in.OpenWhole(ResultWorkFilePath("STR2", caseNo));
    // A record of a point takes 34 bytes at the least (17 fields): a count
    // beyond what the file can hold is a damaged file, not a table to make.
    if (static_cast<uint64_t>(k) > in.Size() / 34) in.Unread();
    t.points.resize(static_cast<std::size_t>(k) + 1);
    Str2Input(in, k, t, results);
  }
  return k;
}

// The displacement file of a case, one record of every node of the model:
// `take` gets each node's row and its twelve values (six displacements, six
// reactions) as the file holds them. A file that is missing, cut or damaged
// throws ResultFileUnread.
template <class Take>
void DispInput(int32_t caseNo, Take take) {
  WorkFileNumbers in;
  in.OpenWhole(ResultWorkFilePath("DISP", caseNo));
  RowsMet nodes(in, model::NodeIndexByNumber, model::ModelHeader.NodeCount);
  std::array<double, 12> values{};
  for (int32_t i = 1; i <= model::ModelHeader.NodeCount; ++i) {
    const int32_t row = nodes.Take(in.Int32());
    for (double& v : values) v = in.SingleRange(in.Number());
    in.RecordEnd();
    take(row, values);
  }
}

// The displacements and reactions of a case into the result tables.
void DispRead(int32_t caseNo) {
  const bool centimetres = model::ModelHeader.UnitSystem == 1;
  const double factor = ForcesTimesGravity() ? model::GravityValue : 1.0;
  DispInput(caseNo, [&](int32_t row, const std::array<double, 12>& values) {
    NodeResultRecord& d = At(NodeDisplacement, row);
    NodeResultRecord& r = At(NodeReaction, row);
    for (std::size_t q = 0; q < 6; ++q) {
      const float v = static_cast<float>(values[q]);
      d.Value[q] = centimetres && q < 3 ? v * 100.0f : v;
      r.Value[q] = Times(static_cast<float>(values[6 + q]), factor);
    }
  });
}

// The work files of a case whose conversion the pick-up put off are written
// before the case is read; false when that failed.
bool CaseWorkFilesMake(int32_t caseNo) {
  return ResultConverter().CaseConvert(DataFolder, DataFileStem(), DataFolder, kConverterCode,
                                       model::ModelHeader.AnalysisCaseCount, caseNo);
}

void GravityFromModel() {
  model::GravityValue = vb::Val(model::ModelHeader.SiFactorText);
  if (model::GravityValue == 0) model::GravityValue = model::StandardGravity;
}

// ---- Stress files ---------------------------------------------------------------

// The text of a stress file, made as Print # makes it (a number is followed
// by a blank; a positive one has a leading blank).
class StressText {
 public:
  void Number(double v) { text_ += vb::PrintItem(v); }
  void Number(float v) { text_ += vb::PrintItem(v); }
  void Number(int32_t v) { text_ += vb::PrintItem(static_cast<int>(v)); }
  void Text(const char* t) { text_ += t; }
  void Line() { text_ += "\r\n"; }
  // "," then "0", `n` times.
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) text_ += ",0";
  }
  const std::string& Bytes() const { return text_; }

 private:
  std::string text_;
};

// The first point (in file order) of the member near the position.
const IntermediateForceRecord* PointAt(const ForceTables& t, const std::vector<int32_t>& rows, double position) {
  for (int32_t r : rows) {
    const IntermediateForceRecord& p = t.points[static_cast<std::size_t>(r)];
    if (std::fabs(static_cast<double>(p.Position) - position) < kJointTolerance) return &p;
  }
  return nullptr;
}

// False for a joint that no point lies on: its line then holds zeros.
bool JointLine(StressText& out, const ForceTables& t, const std::string& distanceText, bool fromJ, double length,
               const std::vector<int32_t>& rows) {
  out.Text("      ");
  const double d = vb::Val(distanceText);
  if (!(d > 0)) {
    out.Text("0.0");
    out.Zeros(7);
    out.Line();
    return true;
  }
  out.Number(d);
  const IntermediateForceRecord* p = PointAt(t, rows, fromJ ? length - d : d);
  if (!p) {
    out.Zeros(7);
  } else {
    // The point's record gives the forces on the end of the segment that
    // ends there, in a J end's signs. The design reads the I-side joint as it
    // reads the I end, and the axial force of either joint compression
    // positive, as at both ends.
    for (std::size_t q : {6u, 7u, 8u, 9u, 10u, 11u, 14u}) {
      const bool turned = q != 14u && (!fromJ || q == 6u);
      const float v = p->Value[q];
      out.Text(",");
      out.Number(turned && v != 0 ? -v : v);
    }
  }
  out.Line();
  return p != nullptr;
}

// A joint (member number, side) as one key.
uint64_t JointKey(const std::pair<int32_t, int32_t>& joint) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(joint.first)) << 32) | static_cast<uint32_t>(joint.second);
}

// The joints of the last StressFilesMake without a point, in the order met,
// each once.
std::vector<std::pair<int32_t, int32_t>>& JointsWithoutForces() {
  static std::vector<std::pair<int32_t, int32_t>> joints;
  return joints;
}

// The stress file of a case whose k points and forces are in `t`; the joints
// without a point are added to `unmatched`.
std::string StressFileText(const ForceTables& t, int32_t k, std::vector<std::pair<int32_t, int32_t>>& unmatched) {
  // Each member's points in file order, found by row rather than by scanning
  // every point of the case for every member.
  const int32_t members = model::ModelHeader.FrameMemberCount;
  std::vector<std::vector<int32_t>> pointsOf(static_cast<std::size_t>(std::max(members, 0)) + 1);
  for (int32_t r = 1; r <= k; ++r) {
    const int32_t row = RowOf(model::MemberIndexByNumber, t.points[static_cast<std::size_t>(r)].MemberNo);
    if (row >= 1 && row <= members) pointsOf[static_cast<std::size_t>(row)].push_back(r);
  }
  StressText out;
  for (int32_t m = 1; m <= members; ++m) {
    const model::FrameMemberRecord& mem = At(model::FrameMemberTable, m);
    const MemberForceRecord& f = At(t.members, m);
    out.Number(mem.MemberNo);
    out.Text(",");
    out.Text("0, ");
    out.Number(At(model::MemberNodeI, m));
    for (std::size_t q = 0; q < 6; ++q) {
      out.Text(",");
      out.Number(f.EndValue[2 * q]);
    }
    out.Text(",");
    out.Number(f.MiddleValue[1]);
    out.Line();
    out.Text("      ");
    out.Number(At(model::MemberNodeJ, m));
    for (std::size_t q = 0; q < 6; ++q) {
      out.Text(",");
      out.Number(f.EndValue[2 * q + 1]);
    }
    out.Text(",");
    out.Number(f.MiddleValue[2]);
    out.Line();
    const auto& rows = pointsOf[static_cast<std::size_t>(m)];
    if (!JointLine(out, t, mem.JointPosition[1], false, mem.MemberLength, rows)) unmatched.emplace_back(mem.MemberNo, 1);
    if (!JointLine(out, t, mem.JointPosition[2], true, mem.MemberLength, rows)) unmatched.emplace_back(mem.MemberNo, 2);
  }
  for (int32_t i = 1; i <= model::ModelHeader.TrussCount; ++i) {
    const model::TrussRecord& tr = At(model::TrussTable, i);
    const float n = At(t.trusses, i).AxialForce;
    out.Number(tr.TrussNo);
    out.Text(", ");
    out.Text("0, ");
    out.Number(tr.NodeI);
    out.Text(", ");
    out.Number(n);
    out.Zeros(6);
    out.Line();
    out.Text("      ");
    out.Number(tr.NodeJ);
    out.Text(",");
    out.Number(n == 0 ? 0.0f : -n);
    out.Zeros(6);
    out.Line();
    for (int line = 0; line < 2; ++line) {
      out.Text("      ");
      out.Text("0.0");
      out.Zeros(7);
      out.Line();
    }
  }
  return out.Bytes();
}

// The stress file of case `caseNo` from its work files, read into tables of
// its own (so that several cases are made at once); empty for a case the
// analysis could not compute (`uncomputed`), which has none. A work file
// missing, cut or damaged throws ResultFileUnread.
std::optional<std::string> StressFileMake(int32_t caseNo, bool uncomputed,
                                          std::vector<std::pair<int32_t, int32_t>>& unmatched) {
  if (uncomputed && !platform::FileExists(ResultWorkFilePath("STRS", caseNo))) return std::nullopt;
  // Tables as the result tables are sized, empty: nothing of another case
  // may stand in for a member this case's file leaves out.
  std::vector<MemberForceRecord> members(MemberEndForces.size()), walls(WallEndForces.size());
  std::vector<TrussForceRecord> trusses(TrussForces.size());
  std::vector<IntermediateForceRecord> points(1);
  const ForceTables t{members, trusses, walls, points};
  const int32_t k = ForceFilesRead(caseNo, false, t);
  return StressFileText(t, k, unmatched);
}

// The cases the analysis could not compute, as the print file of its run
// lists them: they have no work files.
std::vector<engine::UncomputedCase> RunUncomputedCases() {
  return engine::UncomputedCasesRead(engine::ResultFileName(model::DataFilePath, "PRN"));
}

// The cases of the run whose iteration did not settle, read again only when
// the print file has changed since: every pick-up of a case asks.
std::vector<engine::UncomputedCase> RunUnconvergedCases() {
  static std::string heldPath;
  static std::optional<platform::FileVersion> heldVersion;
  static std::vector<engine::UncomputedCase> held;
  const std::string path = engine::ResultFileName(model::DataFilePath, "PRN");
  const std::optional<platform::FileVersion> version = platform::FileVersionOf(path);
  if (!version) return {};
  if (path != heldPath || !heldVersion || !(*heldVersion == *version)) {
    held = engine::UnconvergedCasesRead(path);
    heldPath = path;
    heldVersion = version;
  }
  return held;
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> StressFileJointsWithoutForces() { return JointsWithoutForces(); }

std::string ResultWorkFilePath(const std::string& kind, int32_t number) {
  return platform::PathJoin(DataFolder, kind + std::to_string(number) + ".WOK");
}

void PlotFilePathSet() { PlotFilePath = engine::ResultFileName(model::DataFilePath, "PLT"); }

namespace {

// The result file records the bytes `held` stands for as the ones analysed.
bool PlotFileOfBytes(const platform::FileStamp& held) {
  int32_t version = 0;
  platform::FileStamp recorded;
  return engine::PlotFileStampRead(PlotFilePath, version, recorded) && engine::PlotStampMatches(version, recorded, held);
}

// The data file on disk still holds the bytes this program last read or
// saved under its name.
bool DataFileOnDiskHeld() {
  const model::DataFileSeen& held = model::DataFileLastSeen;
  if (held.path != model::DataFilePath) return false;
  const std::optional<platform::FileStamp> now = platform::FileStampKnown(model::DataFilePath);
  return now && now->SameContent(held.stamp);
}

// The case tables hold no case: emptied, with the members' point counts and
// the not-computed state that went with the last case.
void CaseTablesEmpty() {
  CaseResultTablesClear();
  for (model::FrameMemberRecord& m : model::FrameMemberTable) m.IntermediatePointCount = 0;
  CaseNotComputed = false;
  CaseNotComputedReasons.clear();
  CaseNotConverged = false;
}

// The file of the current results that could not be read whole at the last
// pick-up: a work file missing, cut or damaged, or the result file itself
// (its work files could not be made from it). Empty when none.
std::string unreadFile;

std::string PlotFileName() { return platform::PathFileName(PlotFilePath); }

// The end of a reading of work files made from `source`: "" when `read` read
// them whole and they are still the source's (`ours`); otherwise the name of
// the file that could not be read whole (the source's when the work files
// were replaced meanwhile by another program's conversion in the folder).
template <class Read, class Ours>
std::string WorkFilesReadOnce(const std::string& source, Read read, Ours ours) {
  try {
    read();
  } catch (const ResultFileUnread& e) {
    return e.file;
  }
  return ours() ? "" : source;
}

// Up to three readings of work files that another program's conversion in
// the same folder may replace while they are read, each after `made` made
// them where they were owed (false: the source could not be converted, and
// its name is the reading's end): the last reading's end (WorkFilesReadOnce).
template <class Made, class Read, class Ours>
std::string WorkFilesReadTries(const std::string& source, Made made, Read read, Ours ours) {
  std::string unread;
  for (int attempt = 0; attempt < 3; ++attempt) {
    unread = made() ? WorkFilesReadOnce(source, read, ours) : source;
    if (unread.empty()) break;
  }
  return unread;
}

// Whether the result work files in the data folder are still those of the
// result file as it stands.
bool ResultWorkFilesOurs() { return ResultConverter().WorkFilesOf(DataFolder, DataFileStem()); }

// The conversion the pick-up put off for the case, before it is read: "" when
// done (or none was owed), else the result file's name.
std::string CaseWorkFilesOwed(int32_t caseNo) {
  try {
    if (CaseWorkFilesMake(caseNo)) return "";
  } catch (const std::exception&) {
  }
  return PlotFileName();
}

// Up to three readings of a case's work files (WorkFilesReadTries).
template <class Read>
std::string CaseWorkFilesReadWhole(int32_t caseNo, Read read) {
  return WorkFilesReadTries(
      PlotFileName(), [caseNo] { return CaseWorkFilesOwed(caseNo).empty(); }, read, ResultWorkFilesOurs);
}

}  // namespace

bool ResultsCurrent() {
  if (vb::Trim(model::DataFilePath).empty() || PlotFilePath.empty()) return false;
  // Results are of the model on screen only while it is the one read or
  // saved (an edit not saved is other data), the result file records those
  // very bytes, and the file on disk still holds them: otherwise they are
  // results of data the user does not see. The times of the files say
  // nothing once they were copied.
  if (model::ModelModified != 0 || model::DataFileLastSeen.path != model::DataFilePath) return false;
  return PlotFileOfBytes(model::DataFileLastSeen.stamp) && DataFileOnDiskHeld();
}

bool ResultsOfAnotherFile() {
  if (vb::Trim(model::DataFilePath).empty() || PlotFilePath.empty()) return false;
  int32_t version = 0;
  platform::FileStamp recorded;
  return platform::FileNotOlderThan(PlotFilePath, model::DataFilePath) &&
         engine::PlotFileStampRead(PlotFilePath, version, recorded) &&
         !(model::DataFileLastSeen.path == model::DataFilePath && PlotFileOfBytes(model::DataFileLastSeen.stamp));
}

std::string ResultsOfAnotherFileMessage() {
  return "解析結果ファイル " + platform::PathFileName(PlotFilePath) + " は、データファイル " +
         platform::PathFileName(model::DataFilePath) +
         " の今の内容を解析したものではありません（別のデータファイルか、保存し直す前の内容の結果です）。この結果は読み込みません。解析を実行して下さい。";
}

bool DataFileChangedOnDisk() {
  if (vb::Trim(model::DataFilePath).empty() || model::DataFileLastSeen.path != model::DataFilePath) return false;
  const std::optional<platform::FileStamp> now = platform::FileStampKnown(model::DataFilePath);
  return now && !now->SameContent(model::DataFileLastSeen.stamp);
}

std::string ResultsNotShownMessage() {
  if (vb::Trim(model::DataFilePath).empty() || PlotFilePath.empty() || model::ModelModified != 0) return "";
  const std::string data = platform::PathFileName(model::DataFilePath);
  if (DataFileChangedOnDisk())
    return "データファイル " + data +
           " は、読み込んだ後（または保存した後）に他のプログラムで変更されています。"
           "解析結果は画面のモデルのものではないため、表示しません。ファイルを開き直すか、解析を実行して下さい。";
  if (ResultsOfAnotherFile()) return ResultsOfAnotherFileMessage();
  int32_t version = 0;
  platform::FileStamp recorded;
  const bool headUnread =
      platform::FileExists(PlotFilePath) && !engine::PlotFileStampRead(PlotFilePath, version, recorded);
  if (headUnread) return ResultFileUnreadMessage(PlotFileName());
  if (ResultsCurrent() && !unreadFile.empty() && ResultTablesCase == 0) return ResultFileUnreadMessage(unreadFile);
  return "";
}

std::string ResultFileUnreadMessage(const std::string& fileName) {
  return "解析結果ファイル " + fileName +
         " を最後まで読み込めませんでした（途中で切れているか、壊れています）。この結果は表示しません。"
         "解析を実行して下さい。";
}

std::string DataFileStem() {
  // Up to the last ".", so that the result file is found whatever the
  // length of the extension (the same name the analysis gives it).
  return platform::PathBeforeLastDot(platform::PathFileName(model::DataFilePath));
}

bool OptionListCurrent(const std::string& list, const std::string& condition) {
  // The contents decide: a list older than a condition file written again
  // with the same bytes (the run window writes it each time) is current.
  return !vb::Trim(condition).empty() && engine::OptionListOfFiles(list, model::DataFilePath, condition);
}

bool OptionListUsable(const std::string& list, const std::string& condition) {
  if (OptionListCurrent(list, condition)) return true;
  if (!vb::Trim(condition).empty() && platform::FileNotOlderThan(list, condition))
    platform::MsgBox("計算結果リスト " + platform::PathFileName(list) +
                     " は、現在のデータファイルと条件ファイルから計算したものではないため、使いません。計算を実行して下さい。");
  return false;
}

bool ResultFilesPickUp(bool convert) {
  DataFolderSet();
  PlotFilePathSet();
  unreadFile.clear();
  const int32_t cases = model::ModelHeader.AnalysisCaseCount;
  if (DataFolder.empty() || !ResultsCurrent() || cases <= 0) {
    // What the tables hold is no longer of the bytes the program holds.
    CaseTablesEmpty();
    return false;
  }
  // The case to show is converted first; the others wait until asked for.
  const int32_t caseNo = CurrentAnalysisCase == 0 ? 1 : CurrentAnalysisCase;
  CurrentAnalysisCase = caseNo;
  bool converted = false;
  try {
    converted = !convert || ResultConverter().ConvertFirst(DataFolder, DataFileStem(), DataFolder, kConverterCode,
                                                           cases, caseNo);
  } catch (const std::exception&) {
  }
  if (!converted) {
    // A result file that cannot be converted whole shows nothing, and the
    // tables hold no case: what they held is not this file's.
    CaseTablesEmpty();
    unreadFile = PlotFileName();
    return false;
  }
  ResultFilesRead(CurrentAnalysisCase);
  return ResultTablesCase == CurrentAnalysisCase;
}

std::vector<std::string> UncomputedCasesOfResults() {
  PlotFilePathSet();
  if (!ResultsCurrent()) return {};
  return engine::UncomputedCaseLines(RunUncomputedCases());
}

std::vector<std::string> UnconvergedCasesOfResults() {
  PlotFilePathSet();
  if (!ResultsCurrent()) return {};
  return engine::UncomputedCaseLines(RunUnconvergedCases());
}

std::vector<int32_t> UnconvergedCasePositions() {
  PlotFilePathSet();
  if (!ResultsCurrent()) return {};
  std::vector<int32_t> positions;
  for (const engine::UncomputedCase& c : RunUnconvergedCases()) positions.push_back(c.position);
  return positions;
}

namespace {

// A case that has no work files because the analysis could not compute it
// (the print file of the run lists it): CaseNotComputed and its reasons.
bool CaseUncomputedRead(int32_t caseNo) {
  for (const engine::UncomputedCase& c : RunUncomputedCases())
    if (c.position == caseNo) {
      CaseNotComputed = true;
      CaseNotComputedReasons = c.reasons;
    }
  return CaseNotComputed;
}

// The case's work files into the result tables, emptied first.
void CaseResultsInput(int32_t caseNo) {
  CaseTablesEmpty();
  // Every computed case has its displacement file; only then is the print
  // file asked whether the case could not be computed.
  if (!platform::FileExists(ResultWorkFilePath("DISP", caseNo)) && CaseUncomputedRead(caseNo)) return;
  DispRead(caseNo);
  const int32_t k = ForceFilesRead(caseNo, true, ResultForceTables());
  if (k > 0) IntermediatePointsOrder();
  for (const engine::UncomputedCase& c : RunUnconvergedCases())
    if (c.position == caseNo) CaseNotConverged = true;
}

}  // namespace

void ResultFilesRead(int32_t caseNo) {
  if (!ResultsCurrent()) return;
  // Values that are not this model's whole case (a file cut or removed, say)
  // are not shown: the next pick-up that converts makes them afresh.
  unreadFile = CaseWorkFilesReadWhole(caseNo, [caseNo] { CaseResultsInput(caseNo); });
  if (unreadFile.empty()) {
    ResultTablesCase = caseNo;
    return;
  }
  CaseTablesEmpty();
}

std::string CaseDispRead(int32_t slot, int32_t caseNo, DesignNodeDispTable& x, DesignNodeDispTable& y,
                         DesignNodeDispTable& z) {
  if (slot < 0 || slot > 2) return "";
  if (!ResultsCurrent()) {
    const std::string why = ResultsNotShownMessage();
    return why.empty() ? std::string(ResultsNotCurrentMessage) : why;
  }
  GravityFromModel();
  struct Row {
    int32_t row;
    double dx, dy, dz;
  };
  std::vector<Row> rows;
  const std::string unread = CaseWorkFilesReadWhole(caseNo, [&] {
    rows.clear();
    DispInput(caseNo, [&rows](int32_t row, const std::array<double, 12>& v) { rows.push_back({row, v[0], v[1], v[2]}); });
  });
  if (!unread.empty()) return ResultFileUnreadMessage(unread);
  const std::size_t s = static_cast<std::size_t>(slot);
  for (const Row& r : rows) {
    const std::size_t row = static_cast<std::size_t>(r.row);
    if (row < x.size() && row < y.size() && row < z.size()) {
      x[row][s] = r.dx;
      y[row][s] = r.dy;
      z[row][s] = r.dz;
    }
  }
  return "";
}

std::string ModeShapeRead(int16_t mode, const std::string& eDataFilePath) {
  for (ModeShapeRecord& r : NodeModeShape) r = ModeShapeRecord{};
  const std::string list = platform::PathUpToLastDot(eDataFilePath) + "PRE";
  if (!OptionListCurrent(list, eDataFilePath)) return "";
  GravityFromModel();
  // The eigen converter writes the mode files beside the condition file,
  // under fixed names: another condition file's modes converted there (by
  // this program or another) are converted again from this one's.
  const std::string folder = platform::PathFolder(eDataFilePath);
  const std::string stem = platform::PathBeforeLastDot(platform::PathFileName(eDataFilePath));
  std::vector<std::pair<int32_t, ModeShapeRecord>> rows;
  const auto ours = [&] { return EigenConverter().WorkFilesOf(folder, stem); };
  const std::string unread = WorkFilesReadTries(
      stem + ".EGV",
      [&] { return ours() || EigenConverter().Convert(folder, stem, folder, kConverterCode, EigenModeCount); },
      [&] {
        rows.clear();
        WorkFileNumbers in;
        in.OpenWhole(platform::PathJoin(folder, "EIGEN" + std::to_string(mode) + ".WOK"));
        const bool centimetres = model::ModelHeader.UnitSystem == 1;
        RowsMet nodes(in, model::NodeIndexByNumber, model::ModelHeader.NodeCount);
        for (int32_t i = 1; i <= model::ModelHeader.NodeCount; ++i) {
          const int32_t row = nodes.Take(in.Int32());
          ModeShapeRecord r;
          for (float& v : r.Value) {
            const float c = in.Single();
            v = centimetres ? c * 100.0f : c;
          }
          in.RecordEnd();
          rows.emplace_back(row, r);
        }
      },
      ours);
  if (!unread.empty()) return ResultFileUnreadMessage(unread);
  for (const auto& [row, r] : rows) At(NodeModeShape, row) = r;
  return "";
}

std::string StressFilesMake() {
  std::vector<std::pair<int32_t, int32_t>>& joints = JointsWithoutForces();
  joints.clear();
  PlotFilePathSet();
  DataFolderSet();
  if (DataFolder.empty()) return "";
  // Stress files of earlier results never stand for these: they go first,
  // whether or not new ones can be made.
  for (int32_t n = 1; n <= 100; ++n) platform::FileDelete(ResultWorkFilePath("STRA", n));
  if (!ResultsCurrent()) return "";
  GravityFromModel();
  // The stress files hold the analysis's forces: no more readable than the
  // data file analysed.
  const platform::FileAccessCeiling ceiling(model::DataFilePath);
  // The cases the analysis could not compute have no work files.
  std::unordered_set<int32_t> uncomputed;
  for (const engine::UncomputedCase& c : RunUncomputedCases()) uncomputed.insert(c.position);
  // The cases of a batch are read and made side by side, then written in
  // case order: a work file that cannot be read whole, or a write error, ends
  // the procedure at its case, with the files of the cases before it
  // written (the first names the file).
  const int32_t cases = model::ModelHeader.AnalysisCaseCount;
  const int32_t threads = static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // The joints listed so far, to list each once: a model whose joints have
  // no points has tens of thousands of them in every case.
  std::unordered_set<uint64_t> listed;
  for (int32_t first = 1; first <= cases; first += threads) {
    const int32_t last = std::min(cases, first + threads - 1);
    for (int32_t c = first; c <= last; ++c)
      if (const std::string unread = CaseWorkFilesOwed(c); !unread.empty()) return ResultFileUnreadMessage(unread);
    const std::size_t batch = static_cast<std::size_t>(last - first + 1);
    std::vector<std::optional<std::string>> texts(batch);
    std::vector<std::vector<std::pair<int32_t, int32_t>>> unmatched(batch);
    std::vector<std::string> unread(batch);
    const auto make = [&](std::size_t i) {
      const int32_t caseNo = first + static_cast<int32_t>(i);
      try {
        texts[i] = StressFileMake(caseNo, uncomputed.count(caseNo) != 0, unmatched[i]);
      } catch (const ResultFileUnread& e) {
        unread[i] = e.file;
      }
    };
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < batch; ++i) pool.emplace_back(make, i);
    make(0);
    for (std::thread& t : pool) t.join();
    // Work files replaced meanwhile by another program's conversion in the
    // same folder would give another model's forces.
    if (!ResultWorkFilesOurs()) return ResultFileUnreadMessage(PlotFileName());
    for (std::size_t i = 0; i < batch; ++i) {
      if (!unread[i].empty()) return ResultFileUnreadMessage(unread[i]);
      if (!texts[i]) continue;
      for (const auto& joint : unmatched[i])
        if (listed.insert(JointKey(joint)).second) joints.push_back(joint);
      // Made again at every design run from the work files: replaced whole,
      // not forced to disk.
      try {
        platform::AtomicFileWriter out(ResultWorkFilePath("STRA", first + static_cast<int32_t>(i)),
                                       platform::Durability::Scratch);
        out.Write(*texts[i]);
        out.Commit();
      } catch (const std::exception& e) {
        // The writer's own words (a full disk, a read-only folder): an empty
        // answer would send the run on to name the file as missing.
        return e.what();
      }
    }
  }
  if (CurrentAnalysisCase == 0) CurrentAnalysisCase = 1;
  // The cases above were read into tables of their own: result tables that
  // hold the current case of these results already hold what a reading would
  // give them, and only other tables are read again.
  if (ResultTablesCase != CurrentAnalysisCase) ResultFilesRead(CurrentAnalysisCase);
  return "";
}

}  // namespace zelk::analysis
