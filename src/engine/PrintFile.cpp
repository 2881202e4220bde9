#include "engine/PrintFile.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/PrintResults.h"
#include "engine/PrintRows.h"
#include "platform/Files.h"

namespace zelk::engine {

using namespace printfile;

void PrintHeadingBlockWrite(std::string& out, const char* heading, const std::string& second,
                            const std::vector<std::string>& block) {
  if (heading != nullptr) Line(out, heading);
  if (!second.empty()) Line(out, second);
  for (const std::string& l : block) Line(out, std::string_view(l).substr(0, l.find_last_not_of(' ') + 1));
}

namespace {

// The node cells' width for the file being written, on this thread (the
// cases' formatting threads take it from the thread that starts them).
// Lines written as CP932 bytes (see cp932Lines) while it lives.
struct Cp932Lines {
  Cp932Lines() { cp932Lines = true; }
  ~Cp932Lines() { cp932Lines = false; }
  Cp932Lines(const Cp932Lines&) = delete;
  Cp932Lines& operator=(const Cp932Lines&) = delete;
};

struct NodeCellScope {
  explicit NodeCellScope(int width) { nodeCell = width; }
  ~NodeCellScope() { nodeCell = 6; }
  NodeCellScope(const NodeCellScope&) = delete;
  NodeCellScope& operator=(const NodeCellScope&) = delete;
};

int NodeCellWidth() { return NeedsWideNodeCells() ? 7 : 6; }

// What lies between the banner and the summary of the cases: the model's
// control data, input and loads.
void HeadMiddleBuild(std::string& out, const PrintRun& run) {
  ControlWrite(out, run.order);
  PrintInputSectionsWrite(out);
  if (run.model != nullptr && run.results != nullptr) PrintLoadSectionsWrite(out, *run.model);
}

// Everything before the results' sections.
void PrintFileHeadBuild(std::string& out, const PrintRun& run) {
  BannerWrite(out, run);
  HeadMiddleBuild(out, run);
  if (run.model != nullptr && run.results != nullptr) ParametersWrite(out, *run.model, *run.results);
}

// Lines of the input and load sections: about one a row of input, more for
// members and loads.
std::size_t InputRows() {
  const auto& h = H();
  return static_cast<std::size_t>(std::max(0, h.NodeCount + 8 * h.FrameMemberCount + h.TrussCount + h.WallCount +
                                                  h.DistributedSpringCount + h.NodeLoadTotal + 2 * h.CmqLoadTotal +
                                                  3 * h.MemberLoadTotal + h.ExpandedNodeLoadCount +
                                                  3 * h.ExpandedMemberLoadCount));
}

// Room for the head at once (about 110 characters a line), so that it is
// not moved while it grows.
std::size_t HeadRoom() { return 1024 + 110 * InputRows(); }

void PrintFileBuild(std::string& out, const PrintRun& run) {
  const NodeCellScope cells(NodeCellWidth());
  PrintFileHeadBuild(out, run);
  if (run.model != nullptr && run.results != nullptr) {
    PrintResultSectionsWrite(out, *run.model, *run.results, run.order);
  } else {
    Line(out, kErrors);
    for (const std::string& e : run.errors) Line(out, "  " + e);
    Line(out, kSeparator);
  }
}

}  // namespace

// The by-case sections of a run's cases. They are formatted on worker
// threads, a few cases ahead of the one being written, while the writing
// thread writes: formatting the numbers is most of the work of a large run,
// and the file's text is the same as written case after case (each case's
// sections depend on nothing before them, and the CP932 of a text cut at
// line ends is that of the whole). A case is formatted once it is solved.
//
// Written as they come (a path given), the cases follow room kept for the
// head, whose parameter section sums up every case and is known only at the
// end: the room is the head as it stands when the first case is solved, the
// later cases counted as the usual ones (converged, no notes). Its lines
// are of fixed width, so the head of the end has the same length unless a
// later case brought a note or a count of more digits; then the cases are
// copied behind it into a new file.
struct PrintCasesAhead::Work {
  Work(const AnalysisModel& model, const StaticResults& results)
      : model(model), results(results), shared(none, model, results), cases(model.cases.size()), cell(NodeCellWidth()) {
    shared.Prime();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::clamp<std::size_t>(cores - 1, 1, 4);
    // Cases formatted and not yet written: each holds its text (about 15 MB
    // a case for the largest models), so only a few go ahead.
    ahead = workers + 1;
    formatted.resize(cases);
    for (std::size_t k = 0; k < std::min(workers, cases); ++k) threads.emplace_back([this] { Format(); });
  }

  ~Work() {
    {
      const std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& t : threads) t.join();
    if (writer.joinable()) writer.join();
  }

  // Writes the cases to `path` as they are formatted (see above).
  void WriteAsSolved(const std::string& path, const PrintRun& run, std::function<void(std::size_t)> written) {
    early.emplace(path);
    early->BypassCache();
    asSolved = true;
    earlyPath = path;
    banner = run;
    banner.model = nullptr;
    banner.results = nullptr;
    onWritten = std::move(written);
    writer = std::thread([this] { WriteEarly(); });
  }

  // The run's summary as it stands with `n` cases solved, the rest counted
  // as usual ones. On the analysing thread, between its cases.
  void HeadStandIn(std::size_t n) {
    StaticResults& s = standIn;
    s.equations = results.equations;
    s.upperNonZeros = results.upperNonZeros;
    s.factorNonZeros = results.factorNonZeros;
    s.factorizations = results.factorizations;
    s.notes = results.notes;
    s.cases.assign(cases, {});
    for (std::size_t c = 0; c < cases; ++c) {
      CaseResult& to = s.cases[c];
      if (c < n && c < results.cases.size()) {
        to = CaseSummary(results.cases[c]);
      } else {
        to.number = model.cases[c].number;
        to.status = CaseConverged;
        to.solves = 1;
      }
    }
  }

  void Solved(std::size_t n) {
    n = std::min(n, cases);
    // Read here, on the thread that fills the results, not on the writer's.
    const bool first = asSolved && !standInTaken && n > 0;
    if (first) HeadStandIn(n);
    {
      const std::lock_guard lock(mutex);
      solved = std::max(solved, n);
      standInTaken = standInTaken || first;
    }
    changed.notify_all();
  }

  // A case's text is formatted as CP932 bytes into a buffer that, once
  // written, comes back for a later case: no case converts or copies its
  // text as a whole, nor takes fresh memory for it.
  void Format() {
    try {
      const NodeCellScope cells(cell);
      const Cp932Lines bytesOut;
      std::string text;
      ResultWriter writer(text, shared);
      std::size_t largest = 0;
      for (;;) {
        std::size_t c = 0;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return stop || next >= cases || (next < solved && next < written + ahead); });
          if (stop || next >= cases) return;
          c = next++;
        }
        text.clear();
        // With room to spare: cases differ a little in length (their names
        // head every section), and a case that outgrew its buffer by a line
        // would copy its megabytes into fresh memory twice its size.
        text.reserve(std::max(largest + largest / 16, CaseRoom(c)));
        writer.Case(c);
        largest = std::max(largest, text.size());
        {
          const std::lock_guard lock(mutex);
          formatted[c] = std::move(text);
          text = std::string();
          if (!spare.empty()) {
            text = std::move(spare.back());
            spare.pop_back();
          }
        }
        changed.notify_all();
      }
    } catch (...) {
      Failed();
    }
  }

  // Room for case `c`'s text at once (about a line of 110 characters per
  // item and per record of its results), so that the first case a thread
  // formats is not moved while it grows either. Pages of it never written
  // take no memory.
  std::size_t CaseRoom(std::size_t c) const {
    const std::size_t items = 2 * model.nodes.size() + 7 * model.members.size() + model.trusses.size() +
                              model.walls.size() + model.springs.size();
    return 1024 + 110 * (items + (c < results.cases.size() ? results.cases[c].records.size() : 0));
  }

  void Failed() {
    {
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
    }
    changed.notify_all();
  }

  // Case `c`'s text once formatted; nothing when the work stops first.
  std::optional<std::string> Take(std::size_t c, bool untilStop) {
    std::string bytes;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return (untilStop && stop) || failure || formatted[c].has_value(); });
      if (!formatted[c]) {
        if (untilStop && stop) return std::nullopt;
        std::rethrow_exception(failure);
      }
      bytes = std::move(*formatted[c]);
      formatted[c].reset();
    }
    return bytes;
  }

  // Case `c` is written; its buffer `bytes` may take a later case.
  void Written(std::size_t c, std::string&& bytes) {
    {
      const std::lock_guard lock(mutex);
      written = c + 1;
      // Kept for the cases to come, whose pages are then written already:
      // fresh memory costs the clearing of each page first, and a buffer
      // given back to the heap came back as fresh pages. A buffer is made
      // only when none is kept, so no more are ever kept than were in use
      // at once.
      if (spare.size() <= ahead) spare.push_back(std::move(bytes));
    }
    changed.notify_all();
  }

  // The first `count` cases to `file`, in order (all of them solved).
  void WriteTo(platform::AtomicFileWriter& file, std::size_t count) {
    count = std::min(count, cases);
    Solved(count);
    for (std::size_t c = 0; c < count; ++c) {
      std::string bytes = *Take(c, false);
      file.Write(bytes);
      Written(c, std::move(bytes));
    }
  }

  void WriteEarly() {
    try {
      const NodeCellScope cells(cell);
      PrintRun run = banner;
      run.model = &model;
      run.results = &standIn;
      // Put down as CP932 line by line (no conversion of the whole), and
      // where its two changing parts lie: the banner's date at the front,
      // the summary of the cases at the end. All but the summary describes
      // the model alone, so it is made while the first case is solved.
      std::string head;
      head.reserve(HeadRoom());
      {
        const Cp932Lines bytesOut;
        BannerWrite(head, run);
        bannerRoom = head.size();
        HeadMiddleBuild(head, run);
        summaryAt = head.size();
      }
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || standInTaken; });
        if (stop) return;
      }
      {
        const Cp932Lines bytesOut;
        ParametersWrite(head, *run.model, *run.results);
      }
      room = head.size();
      early->Write(head);
      head = std::string();
      for (std::size_t c = 0; c < cases; ++c) {
        std::optional<std::string> text = Take(c, true);
        if (!text) return;
        early->Write(*text);
        // Before the case counts as written: the end waits for that, and
        // the head must not be read while the case is let go.
        if (onWritten) onWritten(c);
        Written(c, std::move(*text));
      }
    } catch (...) {
      Failed();
    }
  }

  // Ends a file written as solved: waits for its first `count` cases, puts
  // the head of `run` in front of them and commits.
  void Finish(const PrintRun& run, std::size_t count) {
    count = std::min(count, cases);
    Solved(count);
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return failure || written >= count; });
      if (failure && written < count) std::rethrow_exception(failure);
      stop = true;
    }
    changed.notify_all();
    writer.join();
    if (failure) std::rethrow_exception(failure);
    // Only the banner (its date) and the summary differ from the head
    // written first: the rest of it describes the model, which the run does
    // not change. Where both keep their lengths they are put in place.
    if (count == cases) {
      std::string front, summary;
      {
        const Cp932Lines bytesOut;
        BannerWrite(front, run);
        ParametersWrite(summary, *run.model, *run.results);
      }
      if (front.size() == bannerRoom && summary.size() == room - summaryAt) {
        early->Overwrite(0, front);
        early->Overwrite(summaryAt, summary);
        early->Commit();
        return;
      }
    }
    std::string head;
    head.reserve(HeadRoom());
    {
      const Cp932Lines bytesOut;
      PrintFileHeadBuild(head, run);
    }
    platform::AtomicFileWriter file(earlyPath);
    file.BypassCache();
    file.Write(head);
    early->CopyInto(file, room);
    file.Commit();
    early->Discard();
  }

  const AnalysisModel& model;
  const StaticResults& results;
  std::string none;
  const ResultWriter shared;
  const std::size_t cases;
  const int cell;
  std::size_t ahead = 1;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::optional<std::string>> formatted;
  std::vector<std::string> spare;  // buffers of written cases, for later ones
  std::size_t next = 0, written = 0, solved = 0;
  bool stop = false;
  std::exception_ptr failure;
  std::vector<std::thread> threads;
  // Written as solved.
  bool asSolved = false;
  std::optional<platform::AtomicFileWriter> early;
  std::string earlyPath;
  PrintRun banner;
  std::function<void(std::size_t)> onWritten;
  StaticResults standIn;
  bool standInTaken = false;
  std::size_t room = 0;  // bytes kept for the head
  std::size_t bannerRoom = 0;  // of them the banner's
  std::size_t summaryAt = 0;   // where the summary of the cases begins
  std::thread writer;
};

PrintCasesAhead::PrintCasesAhead(const AnalysisModel& model, const StaticResults& results)
    : work_(std::make_unique<Work>(model, results)) {}

PrintCasesAhead::PrintCasesAhead(const AnalysisModel& model, const StaticResults& results, const std::string& path,
                                 const PrintRun& run, std::function<void(std::size_t)> written)
    : work_(std::make_unique<Work>(model, results)) {
  work_->WriteAsSolved(path, run, std::move(written));
}

PrintCasesAhead::~PrintCasesAhead() = default;

void PrintCasesAhead::Solved(std::size_t n) { work_->Solved(n); }

bool PrintCasesAhead::Failed() const {
  const std::lock_guard lock(work_->mutex);
  return work_->failure != nullptr;
}

namespace {

// Sends the lines of `out` to `file` while it lives.
class BlockSinkScope {
 public:
  BlockSinkScope(const std::string& out, platform::AtomicFileWriter& file) : previous_(blockSink) {
    blockSink = {&out, &file};
  }
  ~BlockSinkScope() { blockSink = previous_; }
  BlockSinkScope(const BlockSinkScope&) = delete;
  BlockSinkScope& operator=(const BlockSinkScope&) = delete;

 private:
  BlockSink previous_;
};

}  // namespace

std::string PrintFileText(const PrintRun& run) {
  std::string out;
  // Room for the whole text at once (about a line of 110 characters per row
  // of input and per item and case of the results): the text is never moved
  // while it grows.
  std::size_t rows = InputRows();
  if (run.model != nullptr && run.results != nullptr) {
    std::size_t items = 2 * run.model->nodes.size() + 7 * run.model->members.size() + run.model->trusses.size() +
                        run.model->walls.size() + run.model->springs.size();
    for (const CaseResult& c : run.results->cases) rows += items + c.records.size();
  }
  out.reserve(1024 + 110 * rows);
  PrintFileBuild(out, run);
  return out;
}

bool PrintFileWrite(const std::string& path, const PrintRun& run, std::string& error) {
  return PrintFileWrite(path, run, error, nullptr);
}

bool PrintFileWrite(const std::string& path, const PrintRun& run, std::string& error, PrintCasesAhead* ahead) {
  try {
    const NodeCellScope cells(NodeCellWidth());
    if (ahead != nullptr && ahead->work_->asSolved && ahead->work_->earlyPath == path && run.model != nullptr &&
        run.results != nullptr && run.order == PrintOrder::ByCase) {
      ahead->work_->Finish(run, std::min(run.results->cases.size(), run.model->cases.size()));
      return true;
    }
    platform::AtomicFileWriter file(path);
    // Hundreds of megabytes for the largest runs, read back in pieces.
    file.BypassCache();
    std::string out;
    // A block and the longest line that can end it.
    out.reserve(kBlockSize + 4096);
    if (run.model != nullptr && run.results != nullptr && run.order == PrintOrder::ByCase) {
      {
        const BlockSinkScope sink(out, file);
        PrintFileHeadBuild(out, run);
      }
      file.Write(text::Utf8ToCp932(out));
      out.clear();
      std::optional<PrintCasesAhead> own;
      if (ahead == nullptr) ahead = &own.emplace(*run.model, *run.results);
      ahead->work_->WriteTo(file, std::min(run.results->cases.size(), run.model->cases.size()));
    } else {
      {
        const BlockSinkScope sink(out, file);
        PrintFileBuild(out, run);
      }
      file.Write(text::Utf8ToCp932(out));
    }
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace zelk::engine
