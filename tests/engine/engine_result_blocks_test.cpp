// The print file and the result file of a model whose files run to several
// megabytes go to disk in blocks: the bytes are those of the whole file, a
// refusal of the disk midway leaves the previous files as they were, and no
// temporary is left behind.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/PlotFile.h"
#include "engine/PrintFile.h"
#include "engine/PrintFileHeadings.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "engine_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

using Stage = platform::AtomicFileWriter::Stage;

std::string Bytes(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A frame of nx × ny bays and nz storeys, fixed at the base, a stress point
// in every beam, loads in three definitions and four cases with Japanese
// names (their lines stand in every block of the print file).
std::string GridDeck(int nx, int ny, int nz) {
  auto node = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  std::string t = "NODE\n";
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i)
        t += "    " + std::to_string(node(i, j, k)) + "," + std::to_string(6 * i) + "," + std::to_string(6 * j) +
             "," + std::to_string(4 * k) + ",,    0,0,0,,0,\n";
  t += "BOUNDARY\n";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) t += "    " + std::to_string(node(i, j, 0)) + ",1,1,1,1,1,1,,,,,,\n";
  t += "MATERIAL\n 1,1000,400,1.0E-5,0.25,2,\"鋼\"\n"
       "SECTION\n"
       "C1, 1,1,0,1,2,3,4,,,1.2,1.2,,,,,0,0,,,,,\"柱\"\n"
       "G1, 1,2,0,2,2,5,6,,,,,,,,,0,0,,,,,\"梁\"\n"
       "MEMBER\n";
  int m = 0;
  std::string points;
  auto member = [&](int a, int b, const char* section) {
    ++m;
    t += "    " + std::to_string(m) + ",    " + std::to_string(a) + ",    " + std::to_string(b) + ",0,0,0,0,0,0," +
         section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
    if (section[0] == 'G') points += "    " + std::to_string(m) + ",0,3,,,,,,,\n";
  };
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) member(node(i, j, k), node(i, j, k + 1), "C1");
  for (int k = 1; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        if (i < nx) member(node(i, j, k), node(i + 1, j, k), "G1");
        if (j < ny) member(node(i, j, k), node(i, j + 1, k), "G1");
      }
  t += "STRESS-POINT\n" + points;
  t += "LOAD-DEFINITION\n 1,0,0,0,\"鉛直\",0\nF-NODE\n";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) t += "    " + std::to_string(node(i, j, nz)) + ",0,0,-10,0,0,0\n";
  t += "LOAD-DEFINITION\n 2,0,0,0,\"Ｘ方向\",0\nF-NODE\n";
  for (int k = 1; k <= nz; ++k) t += "    " + std::to_string(node(0, 0, k)) + ",5,0,0,0,0,0\n";
  t += "LOAD-DEFINITION\n 3,0,0,0,\"Ｙ方向\",0\nF-NODE\n";
  for (int k = 1; k <= nz; ++k) t += "    " + std::to_string(node(nx, 0, k)) + ",0,5,0,0,0,0\n";
  t += "CALCULATION-CASE\n"
       " 1,\"長期\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
       " 2,\"地震Ｘ\",0, 1,1.0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
       " 3,\"地震Ｙ\",0, 1,1.0, 3,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
       " 4,\"地震−Ｘ\",0, 1,1.0, 2,-1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  return t;
}

struct Grid {
  DeckFolder folder{"blocks"};
  std::string path = folder.File("grid.dat");
  AnalysisModel model;
  StaticResults results;
};

// Read, built and analysed in this process; the model tables stay those of
// this deck for the print file.
void GridSolve(Grid& g) {
  DeckWrite(g.path, GridDeck(8, 8, 5));
  std::vector<std::string> messages;
  ASSERT_TRUE(EngineDataFileRead(g.path, messages));
  ASSERT_TRUE(AnalysisModelBuild(g.model, messages) && StaticAnalysisRun(g.model, g.results, messages))
      << (messages.empty() ? "" : messages[0]);
}

// The number of times the writer of `write` went to the disk before its
// commit, with the disk refusing the `failAt`-th time (0: never).
struct DiskWrites {
  int writes = 0;
  bool committed = false;
};
template <class F>
DiskWrites Count(F write, int failAt = 0) {
  DiskWrites d;
  platform::AtomicFileWriter::FailureHook = [&d, failAt](Stage s) {
    if (s == Stage::Write) return ++d.writes == failAt;
    if (s == Stage::Rename) d.committed = true;
    return false;
  };
  write();
  platform::AtomicFileWriter::FailureHook = nullptr;
  return d;
}

bool NoTemporaryIn(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) return false;
  return true;
}

TEST(ResultBlocks, PrintFileInBlocksHoldsTheWholeTextInBothOrders) {
  Grid g;
  GridSolve(g);
  for (PrintOrder order : {PrintOrder::ByCase, PrintOrder::ByElement}) {
    SCOPED_TRACE(order == PrintOrder::ByCase ? "by case" : "by element");
    PrintRun run{&g.model, &g.results, {}, "grid.dat", "2026/01/02 03:04:05", order};
    const std::string prn = g.folder.File("grid.PRN");
    std::string error;
    const DiskWrites d = Count([&] { ASSERT_TRUE(PrintFileWrite(prn, run, error)) << error; });
    const std::string whole = text::Utf8ToCp932(PrintFileText(run));
    ASSERT_GT(whole.size(), std::size_t{3} << 20) << "the model must span several blocks";
    EXPECT_TRUE(Bytes(prn) == whole) << "the file differs from the whole text";
    // Written while it was built, not held whole until the commit.
    EXPECT_GE(d.writes, 3);
    EXPECT_TRUE(d.committed);
  }
}

TEST(ResultBlocks, DiskRefusingMidwayKeepsThePreviousFiles) {
  Grid g;
  GridSolve(g);
  // A fixed date: the file and the text it is compared with may be made in
  // different seconds.
  PrintRun run{&g.model, &g.results, {}, "grid.dat", "2026/01/02 03:04:05", PrintOrder::ByCase};
  const std::string prn = g.folder.File("grid.PRN"), plt = g.folder.File("grid.PLT");
  ASSERT_TRUE(platform::WriteFileAtomic(prn, "previous listing"));
  ASSERT_TRUE(platform::WriteFileAtomic(plt, "previous results"));
  struct Case {
    const char* name;
    std::function<bool(std::string&)> write;
    std::string target;
  };
  const Case cases[] = {
      {"print file", [&](std::string& e) { return PrintFileWrite(prn, run, e); }, prn},
      {"result file", [&](std::string& e) { return PlotFileWrite(plt, PlotHeaderMake(g.model, g.path), g.results.cases, e); },
       plt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    bool written = true;
    const DiskWrites d = Count([&] { written = c.write(error); }, 2);
    EXPECT_FALSE(written);
    EXPECT_EQ(d.writes, 2);
    EXPECT_FALSE(d.committed);
    EXPECT_NE(error.find(c.target), std::string::npos) << error;
    EXPECT_NE(error.find("書き込みに失敗しました。"), std::string::npos) << error;
    EXPECT_EQ(Bytes(c.target), c.target == prn ? "previous listing" : "previous results");
    EXPECT_TRUE(NoTemporaryIn(g.folder.Path()));
  }
  // The next print file is whole again: nothing of the refused one lingers.
  std::string error;
  ASSERT_TRUE(PrintFileWrite(prn, run, error)) << error;
  EXPECT_TRUE(Bytes(prn) == text::Utf8ToCp932(PrintFileText(run)));
}

// The grid with springs along some of its beams: their chains are worked
// out member by member too.
std::string GridWithSpringsDeck() {
  std::string deck = GridDeck(8, 8, 5);
  std::string springs = "MEM2-SPRING\n";
  for (int m = 420; m < 460; m += 3) springs += "    " + std::to_string(m) + ",1,0,0,1000,0\n";
  deck.insert(deck.find("LOAD-DEFINITION"), springs);
  return deck;
}

template <class Rows>
bool SameBits(const Rows& a, const Rows& b) {
  using Row = typename Rows::value_type;
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Row)) == 0);
}

TEST(ResultBlocks, MembersSharedOutAmongThreadsGiveTheBitsOfOneThread) {
  struct Model {
    const char* name;
    std::string deck;
  };
  const Model models[] = {{"grid", GridDeck(8, 8, 5)}, {"grid with springs along beams", GridWithSpringsDeck()}};
  for (const Model& md : models) {
    SCOPED_TRACE(md.name);
    Grid g;
    DeckWrite(g.path, md.deck);
    std::vector<std::string> messages;
    ASSERT_TRUE(EngineDataFileRead(g.path, messages) && AnalysisModelBuild(g.model, messages))
        << (messages.empty() ? "" : messages[0]);
    StaticAnalysisOptions one;
    one.memberThreads = 1;
    StaticResults alone;
    ASSERT_TRUE(StaticAnalysisRun(g.model, alone, messages, one));
    for (int32_t threads : {2, 3, 4, 7}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      StaticAnalysisOptions shared;
      shared.memberThreads = threads;
      StaticResults r;
      ASSERT_TRUE(StaticAnalysisRun(g.model, r, messages, shared));
      ASSERT_EQ(r.cases.size(), alone.cases.size());
      for (std::size_t c = 0; c < r.cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c + 1));
        const CaseResult& a = alone.cases[c];
        const CaseResult& b = r.cases[c];
        EXPECT_TRUE(SameBits(a.memberEnd, b.memberEnd));
        EXPECT_TRUE(SameBits(a.memberMiddle, b.memberMiddle));
        EXPECT_TRUE(SameBits(a.recordCount, b.recordCount));
        ASSERT_EQ(a.records.size(), b.records.size());
        ASSERT_FALSE(a.records.empty());
        for (std::size_t k = 0; k < a.records.size(); ++k) {
          ASSERT_EQ(a.records[k].member, b.records[k].member) << k;
          ASSERT_EQ(std::memcmp(&a.records[k].position, &b.records[k].position, sizeof(double)), 0) << k;
          ASSERT_TRUE(SameBits(a.records[k].values, b.records[k].values)) << k;
        }
        EXPECT_TRUE(SameBits(a.reaction, b.reaction));
        EXPECT_TRUE(SameBits(a.springReaction, b.springReaction));
        EXPECT_TRUE(SameBits(a.residual, b.residual));
      }
    }
    if (std::string(md.name).find("springs") != std::string::npos) {
      ASSERT_FALSE(g.model.springs.empty());
      bool any = false;
      for (const auto& row : alone.cases[0].springReaction)
        for (double v : row) any = any || v != 0;
      EXPECT_TRUE(any) << "the springs must carry something";
    }
  }
}

TEST(ResultBlocks, CasesFormattedSideBySideWriteTheTextOfOneThread) {
  // The print file's cases are formatted on several threads at once; its
  // bytes must be those of the text built case after case, whatever each
  // case holds (a case that was not computed prints "-" for its values, and
  // only its own).
  Grid g;
  GridSolve(g);
  const std::vector<CaseResult> solved = g.results.cases;
  struct Variant {
    const char* name;
    std::function<void(std::vector<CaseResult>&)> change;
  };
  const Variant variants[] = {
      {"every case computed", [](std::vector<CaseResult>&) {}},
      {"the second case not computed", [](std::vector<CaseResult>& c) { c[1].status = CaseNotComputed; }},
      {"the first and last not computed",
       [](std::vector<CaseResult>& c) {
         c.front().status = CaseNotComputed;
         c.back().status = CaseNotComputed;
       }},
      {"the cases twice over",
       [](std::vector<CaseResult>& c) {
         const std::vector<CaseResult> once = c;
         c.insert(c.end(), once.begin(), once.end());
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    g.results.cases = solved;
    v.change(g.results.cases);
    // The model's own cases name the cases printed: as many as the results.
    const std::vector<AnalysisCase> modelCases = g.model.cases;
    while (g.model.cases.size() < g.results.cases.size()) g.model.cases.push_back(modelCases[g.model.cases.size() % 4]);
    PrintRun run{&g.model, &g.results, {}, "grid.dat", "2026/01/02 03:04:05", PrintOrder::ByCase};
    const std::string prn = g.folder.File("grid.PRN");
    std::string error;
    ASSERT_TRUE(PrintFileWrite(prn, run, error)) << error;
    EXPECT_TRUE(Bytes(prn) == text::Utf8ToCp932(PrintFileText(run)));
    g.model.cases = modelCases;
  }
}

TEST(ResultBlocks, ResultFileInBlocksReadsBackAndNeedsNoCopyOfTheCases) {
  Grid g;
  GridSolve(g);
  // The four cases three times over: a file of several blocks.
  std::vector<CaseResult> cases;
  for (int k = 0; k < 3; ++k) cases.insert(cases.end(), g.results.cases.begin(), g.results.cases.end());
  const std::string plt = g.folder.File("grid.PLT"), copy = g.folder.File("copy.PLT");
  std::string error;
  const DiskWrites d = Count([&] { ASSERT_TRUE(PlotFileWrite(plt, PlotHeaderMake(g.model, g.path), cases, error)) << error; });
  ASSERT_GT(Bytes(plt).size(), std::size_t{3} << 20) << "the file must span several blocks";
  EXPECT_GE(d.writes, 3);
  // The form with the cases inside the data writes the same bytes.
  PlotData whole = PlotHeaderMake(g.model, g.path);
  whole.cases = cases;
  ASSERT_TRUE(PlotFileWrite(copy, whole, error)) << error;
  EXPECT_TRUE(Bytes(plt) == Bytes(copy));
  PlotData read;
  ASSERT_TRUE(PlotFileRead(plt, read, error)) << error;
  ASSERT_EQ(read.cases.size(), 12u);
  EXPECT_EQ(read.nodeNumbers.size(), g.model.nodes.size());
  for (std::size_t c = 0; c < 12; ++c) {
    SCOPED_TRACE(c);
    const CaseResult& a = read.cases[c];
    const CaseResult& b = g.results.cases[c % 4];
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.displacement, b.displacement);
    EXPECT_EQ(a.memberEnd, b.memberEnd);
    EXPECT_EQ(a.recordCount, b.recordCount);
    ASSERT_EQ(a.records.size(), b.records.size());
    EXPECT_EQ(a.records.back().values, b.records.back().values);
  }
}

TEST(ResultBlocks, CasesAreAnnouncedInOrderAndStayPutWhileLaterOnesAreSolved) {
  // The result file is written from each case as soon as it is announced,
  // on another thread, while later cases are added: an announced case must
  // already hold its final values and must never move.
  Grid g;
  DeckWrite(g.path, GridDeck(8, 8, 5));
  std::vector<std::string> messages;
  ASSERT_TRUE(EngineDataFileRead(g.path, messages) && AnalysisModelBuild(g.model, messages));
  StaticResults r;
  std::vector<std::size_t> announced;
  std::vector<const CaseResult*> where;
  std::vector<std::vector<std::array<double, 12>>> endsThen;
  StaticAnalysisOptions options;
  options.caseDone = [&](std::size_t k) {
    announced.push_back(k);
    ASSERT_EQ(r.cases.size(), k + 1) << "announced before it was added, or late";
    where.push_back(&r.cases[k]);
    endsThen.push_back(r.cases[k].memberEnd);
  };
  ASSERT_TRUE(StaticAnalysisRun(g.model, r, messages, options));
  ASSERT_EQ(r.cases.size(), 4u);
  EXPECT_EQ(announced, (std::vector<std::size_t>{0, 1, 2, 3}));
  for (std::size_t k = 0; k < r.cases.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k + 1));
    EXPECT_EQ(where[k], &r.cases[k]) << "the case moved after it was announced";
    EXPECT_TRUE(SameBits(endsThen[k], r.cases[k].memberEnd)) << "the case changed after it was announced";
  }
}

TEST(ResultBlocks, ResultFileWrittenCaseByCaseHoldsTheBytesOfTheWholeWrite) {
  Grid g;
  GridSolve(g);
  const PlotData header = PlotHeaderMake(g.model, g.path);
  std::vector<CaseResult> many;
  for (int k = 0; k < 3; ++k) many.insert(many.end(), g.results.cases.begin(), g.results.cases.end());
  struct Variant {
    const char* name;
    std::vector<CaseResult> cases;
  };
  const Variant variants[] = {{"no case", {}}, {"one case", {g.results.cases[0]}}, {"twelve cases", many}};
  const std::string plt = g.folder.File("grid.PLT"), whole = g.folder.File("whole.PLT");
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    {
      PlotFileStream file(plt, header, v.cases.size());
      for (const CaseResult& c : v.cases) file.Case(c);
      file.Commit();
    }
    PlotData all = header;
    all.cases = v.cases;
    std::string error;
    ASSERT_TRUE(PlotFileWrite(whole, all, error)) << error;
    EXPECT_TRUE(Bytes(plt) == Bytes(whole));
    PlotData read;
    ASSERT_TRUE(PlotFileRead(plt, read, error)) << error;
    EXPECT_EQ(read.cases.size(), v.cases.size());
  }
}

TEST(ResultBlocks, ResultFileWithOtherThanItsCountOfCasesNeverTakesTheName) {
  // The head counts the cases before they are solved; a file that holds
  // fewer or more than it counts would read as damaged, or as another run.
  Grid g;
  GridSolve(g);
  const PlotData header = PlotHeaderMake(g.model, g.path);
  const std::string plt = g.folder.File("grid.PLT");
  ASSERT_TRUE(platform::WriteFileAtomic(plt, "previous results"));
  struct Count {
    const char* name;
    std::size_t counted, given;
  };
  for (const Count& c : {Count{"fewer given", 4, 3}, Count{"none given", 2, 0}, Count{"more given", 3, 4}}) {
    SCOPED_TRACE(c.name);
    bool refused = false;
    try {
      PlotFileStream file(plt, header, c.counted);
      for (std::size_t k = 0; k < c.given; ++k) file.Case(g.results.cases[k % 4]);
      file.Commit();
    } catch (const std::exception& e) {
      refused = true;
      EXPECT_NE(std::string(e.what()).find(plt), std::string::npos) << e.what();
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(Bytes(plt), "previous results");
    EXPECT_TRUE(NoTemporaryIn(g.folder.Path()));
  }
}

TEST(ResultBlocks, TheAnalysisProgramsResultFileIsThatOfItsResultsWrittenWhole) {
  // The analysis program writes the result file while it solves; the bytes
  // are those of its results written after the run.
  Grid g;
  GridSolve(g);
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(g.path, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  const std::string whole = g.folder.File("whole.PLT");
  std::string error;
  ASSERT_TRUE(PlotFileWrite(whole, PlotHeaderMake(g.model, g.path), g.results.cases, error)) << error;
  const std::string written = Bytes(g.folder.File("grid.PLT"));
  ASSERT_GT(written.size(), std::size_t{1} << 20);
  EXPECT_TRUE(written == Bytes(whole));
  EXPECT_TRUE(NoTemporaryIn(g.folder.Path()));
}

TEST(ResultBlocks, PrintCasesFormattedAsTheyAreSolvedWriteTheTextOfTheWholeRun) {
  // The analysis program formats the print file's cases while later ones
  // are still being solved; a case must be read only once it is announced,
  // and the file must be that of the whole run, however many were announced
  // before the writing began.
  Grid g;
  GridSolve(g);
  const std::vector<CaseResult> solved = g.results.cases;
  PrintRun run{&g.model, &g.results, {}, "grid.dat", "2026/01/02 03:04:05", PrintOrder::ByCase};
  const std::string whole = text::Utf8ToCp932(PrintFileText(run));
  const std::string prn = g.folder.File("grid.PRN");
  for (std::size_t before : {std::size_t{0}, std::size_t{1}, std::size_t{3}, solved.size()}) {
    SCOPED_TRACE(std::to_string(before) + " cases announced before the writing");
    StaticResults growing = g.results;
    growing.cases.clear();
    growing.cases.reserve(solved.size());
    PrintCasesAhead ahead(g.model, growing);
    for (std::size_t k = 0; k < before; ++k) {
      growing.cases.push_back(solved[k]);
      ahead.Solved(k + 1);
    }
    // The rest come in as a run that ends would give them.
    for (std::size_t k = before; k < solved.size(); ++k) growing.cases.push_back(solved[k]);
    PrintRun late = run;
    late.results = &growing;
    std::string error;
    ASSERT_TRUE(PrintFileWrite(prn, late, error, &ahead)) << error;
    EXPECT_TRUE(Bytes(prn) == whole);
  }
}

// A wall between two columns on a base beam, a truss, a spring support, a
// beam on distributed springs with stress points, and cases named with
// double-byte and half-width characters and one without a CP932 form: a
// section of every kind the print file lists for a case.
const char kEverySectionDeck[] =
    "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n    3,0,0,3,,    0,0,0,,0,\n"
    "    4,4,0,3,,    0,0,0,,0,\n    5,8,0,0,,    0,0,0,,0,\n"
    "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n    5,0,1,2,0,0,0,,,875,,,\n"
    "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
    "SECTION\nS1, 1,1,0,1,2,3,4,,,1.2,1.2,,,,,0,0,,,,,\"s\"\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
    "MEMBER\n    1,    1,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
    "    2,    2,    4,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
    "    3,    2,    5,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
    "TRUSS\n    1,    3,    4,T1,0,0,0,,,\n"
    "WALL\n    1,    1,    2,    3,    4, 1,0,0.2,,,\n"
    "MEM2-SPRING\n    3,1,0,0,1000,0\n"
    "STRESS-POINT\n    3,0,2,,,,,,,\n"
    "LOAD-DEFINITION\n 1,0,0,0,\"鉛直\",0\nF-NODE\n    4,0,0,-10,0,0,0\n    5,0,0,-3,0,0,0\n"
    "LOAD-DEFINITION\n 2,0,0,0,\"X\",0\nF-NODE\n    3,2,0,0,0,0,0\n"
    "CALCULATION-CASE\n"
    " 1,\"長期\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
    " 2,\"ｹｰｽX\",0, 1,1.0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
    " 3,\"caf\xc3\xa9\",0, 2,-1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";

TEST(ResultBlocks, EverySectionFormattedAheadHasTheBytesOfTheWholeText) {
  // Cases formatted ahead are put down as CP932 line by line, straight into
  // buffers handed from case to case; the file must hold the bytes of the
  // whole text converted at once, in every section, for computed cases and
  // for ones that were not, and with buffers coming back from earlier cases.
  DeckFolder folder("blocks_kinds");
  const std::string path = folder.File("kinds.dat");
  DeckWrite(path, kEverySectionDeck);
  std::vector<std::string> messages;
  ASSERT_TRUE(EngineDataFileRead(path, messages));
  AnalysisModel model;
  StaticResults results;
  ASSERT_TRUE(AnalysisModelBuild(model, messages) && StaticAnalysisRun(model, results, messages))
      << (messages.empty() ? "" : messages[0]);
  const std::vector<CaseResult> solved = results.cases;
  const std::vector<AnalysisCase> modelCases = model.cases;
  const struct {
    const char* name;
    std::vector<std::size_t> notComputed;
    int copies;  // the cases this many times over: buffers are handed on
  } variants[] = {{"every case computed", {}, 1},
                  {"the second case not computed", {1}, 1},
                  {"many cases, some not computed", {0, 7, 20}, 12}};
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    results.cases.clear();
    model.cases.clear();
    for (int k = 0; k < v.copies; ++k) {
      results.cases.insert(results.cases.end(), solved.begin(), solved.end());
      model.cases.insert(model.cases.end(), modelCases.begin(), modelCases.end());
    }
    for (std::size_t c : v.notComputed) results.cases[c].status = CaseNotComputed;
    PrintRun run{&model, &results, {}, "kinds.dat", "2026/01/02 03:04:05", PrintOrder::ByCase};
    const std::string whole = text::Utf8ToCp932(PrintFileText(run));
    for (const char* heading : {headings::kDisplacement, headings::kMemberForce, headings::kTrussForce,
                                headings::kMemberStress, headings::kTrussStress, headings::kWallForce,
                                headings::kDistSpringReaction, headings::kSpringReaction, headings::kReaction}) {
      SCOPED_TRACE(heading);
      EXPECT_NE(whole.find(text::Utf8ToCp932(heading)), std::string::npos);
    }
    EXPECT_NE(whole.find("caf?"), std::string::npos);
    const std::string prn = folder.File("kinds.PRN");
    std::string error;
    ASSERT_TRUE(PrintFileWrite(prn, run, error)) << error;
    EXPECT_TRUE(Bytes(prn) == whole);
    // Written as the cases are solved, the file is the same.
    {
      StaticResults growing = results;
      growing.cases.clear();
      growing.cases.reserve(results.cases.size());
      PrintRun late = run;
      late.results = &growing;
      PrintCasesAhead ahead(model, growing, prn, late, nullptr);
      for (std::size_t k = 0; k < results.cases.size(); ++k) {
        growing.cases.push_back(results.cases[k]);
        ahead.Solved(k + 1);
      }
      ASSERT_TRUE(PrintFileWrite(prn, late, error, &ahead)) << error;
    }
    EXPECT_TRUE(Bytes(prn) == whole);
  }
}

TEST(ResultBlocks, PrintCasesWrittenAsTheyAreSolvedGiveTheFileOfTheWholeRun) {
  // The analysis program writes the print file's cases as they are solved,
  // behind room for a head that sums up every case, and lets each case's
  // results go once its text is in the file. The head of the end must stand
  // in front of them whatever the later cases changed in it: the room kept
  // is right when they change nothing of its length, and too small or too
  // large when they bring notes or counts of more digits.
  Grid g;
  GridSolve(g);
  const std::size_t n = g.results.cases.size();
  ASSERT_GE(n, 3u);
  struct Change {
    const char* what;
    std::function<void(StaticResults&, std::size_t)> after;  // applied as case k is solved
  };
  const Change changes[] = {
      {"nothing", [](StaticResults&, std::size_t) {}},
      {"the last case fails its balance check",
       [n](StaticResults& r, std::size_t k) {
         if (k == n - 1) {
           r.cases[k].equilibriumOk = false;
           r.cases[k].status = CaseNotConverged;
         }
       }},
      {"the last case brings a note",
       [n](StaticResults& r, std::size_t k) {
         if (k == n - 1) r.cases[k].notes.push_back("剛性のない自由度に荷重があります（節点 1 の X）。");
       }},
      {"the run brings a note after its first case",
       [](StaticResults& r, std::size_t k) {
         if (k == 1) r.notes.push_back("後から加わった注");
       }},
      {"the factorizations reach two digits",
       [](StaticResults& r, std::size_t k) { r.factorizations = static_cast<int32_t>(1 + 4 * k); }},
      {"the head ends shorter than the room kept for it",
       [](StaticResults& r, std::size_t k) { r.factorizations = k == 0 ? 10 : 9; }},
  };
  const std::string prn = g.folder.File("grid.PRN");
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // What the run ends with, kept whole to compare the file with.
    StaticResults whole = g.results;
    whole.factorizations = 1;
    for (std::size_t k = 0; k < n; ++k) change.after(whole, k);
    PrintRun run{&g.model, &whole, {}, "grid.dat", "2026/01/02 03:04:05", PrintOrder::ByCase};
    const std::string expected = text::Utf8ToCp932(PrintFileText(run));

    StaticResults growing = g.results;
    growing.factorizations = 1;
    growing.cases.clear();
    growing.cases.reserve(n);
    std::mutex mutex;
    std::vector<std::size_t> filed;
    // Let go as the analysis program lets go: all but what the head reads.
    const auto written = [&](std::size_t k) {
      {
        const std::lock_guard lock(mutex);
        filed.push_back(k);
      }
      CaseResultsLetGo(growing.cases[k]);
    };
    {
      PrintCasesAhead ahead(g.model, growing, prn, run, written);
      for (std::size_t k = 0; k < n; ++k) {
        growing.cases.push_back(g.results.cases[k]);
        change.after(growing, k);
        ahead.Solved(k + 1);
      }
      PrintRun late = run;
      late.results = &growing;
      std::string error;
      ASSERT_TRUE(PrintFileWrite(prn, late, error, &ahead)) << error;
    }
    EXPECT_TRUE(Bytes(prn) == expected) << "the file differs from the whole run's text";
    std::vector<std::size_t> inOrder(n);
    for (std::size_t k = 0; k < n; ++k) inOrder[k] = k;
    EXPECT_EQ(filed, inOrder);
    EXPECT_TRUE(NoTemporaryIn(g.folder.Path()));
  }
}

TEST(ResultBlocks, APrintFileWrittenAsSolvedAndNotFinishedLeavesThePreviousOne) {
  // A run refused or failing after its first cases went into the print file:
  // the file written as solved never takes the name.
  Grid g;
  GridSolve(g);
  const std::string prn = g.folder.File("grid.PRN");
  ASSERT_TRUE(platform::WriteFileAtomic(prn, "previous listing"));
  PrintRun run{&g.model, &g.results, {}, "grid.dat", "2026/01/02 03:04:05", PrintOrder::ByCase};
  for (bool diskRefuses : {false, true}) {
    SCOPED_TRACE(diskRefuses ? "the disk refuses a write" : "the run stops");
    StaticResults growing = g.results;
    growing.cases.clear();
    growing.cases.reserve(g.results.cases.size());
    if (diskRefuses) {
      platform::AtomicFileWriter::FailureHook = [](Stage s) { return s == Stage::Write; };
      PrintCasesAhead ahead(g.model, growing, prn, run, nullptr);
      for (std::size_t k = 0; k < g.results.cases.size(); ++k) {
        growing.cases.push_back(g.results.cases[k]);
        ahead.Solved(k + 1);
      }
      PrintRun late = run;
      late.results = &growing;
      std::string error;
      EXPECT_FALSE(PrintFileWrite(prn, late, error, &ahead));
      EXPECT_NE(error.find("書き込みに失敗しました。"), std::string::npos) << error;
      platform::AtomicFileWriter::FailureHook = nullptr;
    } else {
      PrintCasesAhead ahead(g.model, growing, prn, run, nullptr);
      growing.cases.push_back(g.results.cases[0]);
      growing.cases.push_back(g.results.cases[1]);
      ahead.Solved(2);
    }
    EXPECT_EQ(Bytes(prn), "previous listing");
    EXPECT_TRUE(NoTemporaryIn(g.folder.Path()));
  }
}

TEST(ResultBlocks, ARunRefusedAfterItsFirstCasesLeavesNoneOfItsFiles) {
  // A run refused after cases were formatted and written ahead: the threads
  // stop, and only the refusal's listing stands.
  DeckFolder folder("refused-late");
  const std::string path = folder.File("grid.dat");
  std::string deck = GridDeck(8, 8, 5);
  // A last case whose load overflows the results (its moment about the
  // origin is beyond a double).
  deck.insert(deck.find("CALCULATION-CASE"), "LOAD-DEFINITION\n 4,0,0,0,\"huge\",0\nF-NODE\n    486,0,0,1E308,0,0,0\n");
  deck += " 5,\"H\",0, 4,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  DeckWrite(path, deck);
  for (const char* ext : {"PLT", "STF"}) ASSERT_TRUE(platform::WriteFileAtomic(folder.File(std::string("grid.") + ext), "old"));
  std::vector<std::string> messages;
  EXPECT_EQ(SolveDataFile(path, messages), SolveRefused);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "解析ケース 5 の結果が数値の範囲を超えました（荷重、剛性、座標の値を確認して下さい）。");
  EXPECT_FALSE(platform::FileExists(folder.File("grid.PLT")));
  EXPECT_FALSE(platform::FileExists(folder.File("grid.STF")));
  const auto bytes = text::ReadFileBytes(folder.File("grid.PRN"));
  ASSERT_TRUE(bytes.has_value());
  const std::string listing = text::Cp932ToUtf8(*bytes);
  EXPECT_NE(listing.find("*** 解析エラー"), std::string::npos);
  // None of the results formatted ahead reached it.
  EXPECT_EQ(listing.find("釣合いの残差"), std::string::npos);
  EXPECT_TRUE(NoTemporaryIn(folder.Path()));
}

}  // namespace
}  // namespace zelk::engine::test
