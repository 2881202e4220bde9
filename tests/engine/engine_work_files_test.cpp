// The result converter: work files from the analysis result file, laid out as
// the result pick-up reads them, and the stale notice that removes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/PlotFile.h"
#include "engine/ResultWorkFiles.h"
#include "engine_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

std::string Read(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// Plain writes: the setup of hundreds of files needs no sync to disk.
void Touch(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "x";
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Two nodes, one frame member with two intermediate records, one truss, one
// wall; case 1 computed, case 2 not computed (its tables still hold numbers,
// which must not reach the work files).
PlotData SmallPlot() {
  PlotData d;
  d.unitSystem = 11;
  d.gravity = 9.80665;
  d.nodeNumbers = {1, 2};
  d.memberNumbers = {10};
  d.memberNodes = {{1, 2}};
  d.memberLengths = {4};
  d.trussNumbers = {5};
  d.wallNumbers = {7};
  d.supportFlags = {1, 0};
  CaseResult c;
  c.number = 1;
  c.status = CaseConverged;
  c.solves = 1;
  c.displacement = {{0, 0, 0, 0, 0, 0}, {0.1, -2.5, 1e-20, 1.0 / 3.0, -0.0, 0}};
  c.reaction = {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}};
  c.springForce = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
  c.memberEnd = {{10.5, -0.25, 0, 0, 2.5e-5, 1e22, -10.5, 0.25, 0, 0, -2.5e-5, -1e22}};
  c.memberMiddle = {{0, 0, 123456789012.0}};
  c.recordCount = {2};
  IntermediateRecord r1{10, 1.5, {}}, r2{10, 4, {}};
  for (int k = 0; k < 15; ++k) {
    r1.values[static_cast<std::size_t>(k)] = k + 1;
    r2.values[static_cast<std::size_t>(k)] = 0.5 * (k + 1);
  }
  c.records = {r1, r2};
  c.trussN = {-7.75};
  c.wallEnd = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  c.wallMiddle = {{13, 14, 15}};
  d.cases.push_back(c);
  c.number = 2;
  c.status = CaseNotComputed;
  d.cases.push_back(c);
  return d;
}

void PlotWrite(const std::string& path, const PlotData& d) {
  std::string error;
  ASSERT_TRUE(PlotFileWrite(path, d, error)) << error;
}

TEST(ResultWorkFiles, SmallFixtureMatchesGoldens) {
  DeckFolder folder("wok_golden");
  PlotWrite(folder.File("small.PLT"), SmallPlot());
  // Files of an earlier analysis in which case 2 was computed.
  for (const char* old : {"DISP2.WOK", "STRS2.WOK", "STR22.WOK"}) Touch(folder.File(old));
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "small", 2, error)) << error;

  const struct {
    const char* name;
    const char* text;
  } goldens[] = {
      {"DISP1.WOK",
       "1,0,0,0,0,0,0,1,2,3,4,5,6\r\n"
       "2,0.1,-2.5,1E-20,0.3333333333333333,0,0,0,0,0,0,0,0\r\n"},
      {"STRS1.WOK",
       "10,10.5,-0.25,0,0,2.5E-05,1E+22,-10.5,0.25,0,0,-2.5E-05,-1E+22,0,0,123456789012,2\r\n"
       "5,-7.75,7.75,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
       "7,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0\r\n"},
      {"STR21.WOK",
       "10,1.5,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n"
       "10,4,0.5,1,1.5,2,2.5,3,3.5,4,4.5,5,5.5,6,6.5,7,7.5\r\n"},
      {"CONTROL.WOK", "2,1,1,1,2\r\n"},
      {"BEAM.WOK", "10,1,2,4\r\n"},
  };
  for (const auto& g : goldens) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(Read(folder.File(g.name)), g.text);
  }
  // A case the engine did not compute has no results: no files, not zeros
  // that would show as forces.
  EXPECT_EQ(Names(folder.Path()),
            (std::set<std::string>{"small.PLT", "DISP1.WOK", "STRS1.WOK", "STR21.WOK", "CONTROL.WOK", "SETTEN.WOK",
                                   "BEAM.WOK", "TRUSS.WOK", "WALL.WOK", "SOURCE.WOK"}));
}

TEST(ResultWorkFiles, NumbersAreShortestAndReadBackExactly) {
  const double values[] = {0.1, 1.0 / 3.0, -2.0 / 7.0, 6.02214076e23, 5e-324, 1.7976931348623157e308,
                           123456.789, -1e-7, 9.80665};
  for (double v : values) {
    const std::string s = WorkNumber(v);
    SCOPED_TRACE(s);
    EXPECT_EQ(std::strtod(s.c_str(), nullptr), v);
    EXPECT_EQ(s.find('e'), std::string::npos);
    EXPECT_EQ(s.find('+') != std::string::npos || s.find('-', 1) != std::string::npos,
              s.find('E') != std::string::npos);
  }
  EXPECT_EQ(WorkNumber(-0.0), "0");
  EXPECT_EQ(WorkNumber(2.5e-5), "2.5E-05");
}

TEST(ResultWorkFiles, SolvedMemberWithStressPointsWritesPPlusOneRecords) {
  // Member 3 has two stress points: three records, the last one at its J end.
  DeckFolder folder("wok_solved");
  const std::string path = folder.File("frame.dat");
  DeckWrite(path,
            "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n"
            "    3,0,0,3,,    0,0,0,,0,\n    4,4,0,3,,    0,0,0,,0,\n"
            "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
            "MATERIAL\n 1,1000,400,1.0E-5,0.25,2,\"m\"\n"
            "SECTION\nC1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"c\"\nT1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
            "MEMBER\n    1,    1,    3,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
            "    2,    2,    4,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
            "    3,    3,    4,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
            "TRUSS\n    6,    1,    4,T1,0,0,0,,,\n"
            "STRESS-POINT\n    3,0,3,,,,,,,\n"
            "LOAD-DEFINITION\n 1,0,0,0,\"h\",0\nF-NODE\n    3,2,0,0,0,0,0\n"
            "CALCULATION-CASE\n 1,\"H\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "frame", 1, error)) << error;
  PlotData d;
  ASSERT_TRUE(PlotFileRead(folder.File("frame.PLT"), d, error)) << error;
  const CaseResult& c = d.cases.at(0);

  const std::string strs = Read(folder.File("STRS1.WOK"));
  const std::string str2 = Read(folder.File("STR21.WOK"));
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = strs.find("\r\n", at)) != std::string::npos; at = nl + 2)
    lines.push_back(strs.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(lines[0].rfind(',')), ",0");
  EXPECT_EQ(lines[2].substr(lines[2].rfind(',')), ",3");
  // The truss: number, N, -N, thirteen zeros, 0.
  EXPECT_EQ(lines[3], "6," + WorkNumber(c.trussN[0]) + "," + WorkNumber(-c.trussN[0]) +
                          ",0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_NE(c.trussN[0], 0);
  std::vector<std::string> records;
  for (std::size_t at = 0, nl; (nl = str2.find("\r\n", at)) != std::string::npos; at = nl + 2)
    records.push_back(str2.substr(at, nl - at));
  ASSERT_EQ(records.size(), 3u);
  for (const std::string& r : records) EXPECT_EQ(r.substr(0, 2), "3,");
  EXPECT_EQ(records[2].substr(0, 4), "3,4,");
}

TEST(ResultWorkFiles, MissingOrWrongResultFileWritesNothing) {
  DeckFolder folder("wok_refuse");
  std::string error;
  EXPECT_FALSE(ResultWorkFilesWrite(folder.Path(), "none", 1, error));
  EXPECT_NE(error.find("none.PLT"), std::string::npos) << error;
  EXPECT_TRUE(Names(folder.Path()).empty());

  PlotWrite(folder.File("old.PLT"), SmallPlot());
  std::string bytes = Read(folder.File("old.PLT"));
  bytes[8] = 3;  // format version 3
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("old.PLT"), bytes));
  error.clear();
  EXPECT_FALSE(ResultWorkFilesWrite(folder.Path(), "old", 2, error));
  EXPECT_NE(error.find("version"), std::string::npos) << error;

  // Record counts that do not add up to the records would pair a member with
  // another member's points.
  PlotData bad = SmallPlot();
  bad.cases[0].recordCount = {3};
  PlotWrite(folder.File("bad.PLT"), bad);
  error.clear();
  EXPECT_FALSE(ResultWorkFilesWrite(folder.Path(), "bad", 2, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"old.PLT", "bad.PLT"}));
}

TEST(ResultWorkFiles, AFailedWriteLeavesNoWorkFile) {
  // Half a set would show one case's forces beside another's: a write that
  // fails part-way removes every work file, old ones included.
  for (int failAt : {1, 4, 8}) {
    SCOPED_TRACE(failAt);
    DeckFolder folder("wok_fail");
    PlotWrite(folder.File("small.PLT"), SmallPlot());
    Touch(folder.File("DISP2.WOK"));
    int creates = 0;
    platform::AtomicFileWriter::FailureHook = [&](platform::AtomicFileWriter::Stage s) {
      return s == platform::AtomicFileWriter::Stage::Create && ++creates == failAt;
    };
    std::string error;
    const bool written = ResultWorkFilesWrite(folder.Path(), "small", 2, error);
    platform::AtomicFileWriter::FailureHook = nullptr;
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(".WOK"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"small.PLT"});
  }
}

TEST(ResultWorkFiles, AllCasesOfA150CaseModelAreWritten) {
  DeckFolder folder("wok_150");
  PlotData d = SmallPlot();
  d.cases.resize(1);
  for (int32_t k = 2; k <= 150; ++k) {
    CaseResult c = d.cases[0];
    c.number = k;
    c.trussN = {static_cast<double>(k)};
    d.cases.push_back(c);
  }
  PlotWrite(folder.File("many.PLT"), d);
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "many", 150, error)) << error;
  EXPECT_EQ(Names(folder.Path()).size(), 1u + 3u * 150u + 5u + 1u);
  const std::string last = Read(folder.File("STRS150.WOK"));
  EXPECT_NE(last.find("\r\n5,150,-150,"), std::string::npos) << last;
}

// The first field of every line, in order.
std::vector<int64_t> FirstFields(const std::string& text) {
  std::vector<int64_t> firsts;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    firsts.push_back(std::strtoll(text.c_str() + at, nullptr, 10));
    at = end + 2;
  }
  return firsts;
}

TEST(ResultWorkFiles, LargeFilesKeepEveryRowInOrder) {
  // Files this long are made in pieces: the members, trusses and walls of
  // STRS and the records of STR2 must come out once each, in order, whatever
  // piece they fell in.
  DeckFolder folder("wok_large");
  PlotData d = SmallPlot();
  d.cases.resize(1);
  CaseResult& c = d.cases[0];
  const IntermediateRecord record = c.records[0];
  d.memberNumbers.clear();
  d.memberNodes.clear();
  d.memberLengths.clear();
  c.memberEnd.clear();
  c.memberMiddle.clear();
  c.recordCount.clear();
  c.records.clear();
  for (int32_t m = 1; m <= 5000; ++m) {
    d.memberNumbers.push_back(m);
    d.memberNodes.push_back({1, 2});
    d.memberLengths.push_back(4);
    c.memberEnd.push_back({});
    c.memberMiddle.push_back({});
    c.recordCount.push_back(m <= 4500 ? 2 : 0);
    for (int k = 0; k < (m <= 4500 ? 2 : 0); ++k) {
      IntermediateRecord r = record;
      r.member = m;
      c.records.push_back(r);
    }
  }
  d.trussNumbers.clear();
  c.trussN.clear();
  for (int32_t t = 1; t <= 3000; ++t) {
    d.trussNumbers.push_back(100000 + t);
    c.trussN.push_back(t);
  }
  d.wallNumbers.clear();
  c.wallEnd.clear();
  c.wallMiddle.clear();
  for (int32_t w = 1; w <= 1500; ++w) {
    d.wallNumbers.push_back(200000 + w);
    c.wallEnd.push_back({});
    c.wallMiddle.push_back({});
  }
  PlotWrite(folder.File("large.PLT"), d);
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "large", 1, error)) << error;

  std::vector<int64_t> strs;
  for (int32_t m : d.memberNumbers) strs.push_back(m);
  for (int32_t t : d.trussNumbers) strs.push_back(t);
  for (int32_t w : d.wallNumbers) strs.push_back(w);
  EXPECT_EQ(FirstFields(Read(folder.File("STRS1.WOK"))), strs);
  std::vector<int64_t> str2;
  for (const IntermediateRecord& r : c.records) str2.push_back(r.member);
  EXPECT_EQ(FirstFields(Read(folder.File("STR21.WOK"))), str2);
  const std::string text = Read(folder.File("STRS1.WOK"));
  EXPECT_NE(text.find("\r\n103000,3000,-3000,"), std::string::npos);
  EXPECT_NE(text.find("\r\n200001,0,"), std::string::npos);
}

// Counts every deletion the stale notice asks of the file layer.
struct DeleteCounter {
  int calls = 0;
  DeleteCounter() {
    WorkFileDeleteHook = [this](const std::string& p) {
      ++calls;
      return platform::FileDelete(p);
    };
  }
  ~DeleteCounter() { WorkFileDeleteHook = nullptr; }
};

TEST(ResultWorkFiles, StaleNoticeDeletesExactlyTheWorkFilesOnce) {
  DeckFolder folder("wok_stale");
  std::set<std::string> kept = {"model.dat", "model.PLT", "DISP151.WOK", "STRA1.WOK", "EIGEN1.WOK", "DISP1.TXT"};
  for (const std::string& n : kept) Touch(folder.File(n));
  for (int n = 1; n <= 150; ++n)
    for (const char* stem : {"DISP", "STRS", "STR2"}) Touch(folder.File(stem + std::to_string(n) + ".WOK"));
  for (const char* stem : {"CONTROL", "SETTEN", "BEAM", "TRUSS", "WALL"})
    Touch(folder.File(std::string(stem) + ".WOK"));
  ASSERT_EQ(Names(folder.Path()).size(), kept.size() + 3 * 150 + 5);

  DeleteCounter counter;
  ResultWorkFilesDelete(folder.Path(), 3);
  EXPECT_EQ(Names(folder.Path()), kept);
  EXPECT_EQ(counter.calls, 3 * 150 + 5 + 1);

  counter.calls = 0;
  ResultWorkFilesDelete(folder.Path(), 3);
  ResultWorkFilesDelete(folder.Path(), 150);
  EXPECT_EQ(counter.calls, 0);

  // More cases than were cleaned: their files may exist.
  ResultWorkFilesDelete(folder.Path(), 151);
  EXPECT_EQ(Names(folder.Path()).count("DISP151.WOK"), 0u);
  EXPECT_EQ(counter.calls, 3 * 151 + 5 + 1);

  // A conversion fills the folder again; the next notice clears it.
  PlotWrite(folder.File("small.PLT"), SmallPlot());
  // Files of an earlier analysis in which case 2 was computed.
  for (const char* old : {"DISP2.WOK", "STRS2.WOK", "STR22.WOK"}) Touch(folder.File(old));
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "small", 2, error)) << error;
  counter.calls = 0;
  ResultWorkFilesDelete(folder.Path(), 2);
  EXPECT_EQ(counter.calls, 3 * 150 + 5 + 1);
  EXPECT_EQ(Names(folder.Path()).count("DISP1.WOK"), 0u);
  EXPECT_EQ(Names(folder.Path()).count("CONTROL.WOK"), 0u);
}


// Three computed cases of distinct forces and a fourth the engine did not
// compute, from the small fixture.
PlotData FourCasePlot() {
  PlotData d = SmallPlot();
  d.cases.resize(1);
  for (int32_t k = 2; k <= 4; ++k) {
    CaseResult c = d.cases[0];
    c.number = k;
    c.trussN = {-1.25 * k};
    c.displacement[1][0] = 0.01 * k;
    c.records[1].values[14] = 100.0 + k;
    c.status = k == 4 ? CaseNotComputed : CaseConverged;
    d.cases.push_back(c);
  }
  return d;
}

// Every work file of a folder with its text, but the one naming their
// source (which differs between two copies of one result file).
std::map<std::string, std::string> WorkTexts(const std::string& folder) {
  std::map<std::string, std::string> texts;
  for (const std::string& name : Names(folder))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".WOK") == 0 && name != "SOURCE.WOK")
      texts[name] = Read(folder + "/" + name);
  return texts;
}

TEST(ResultWorkFiles, TheShownCaseIsConvertedAtOnceAndEveryOtherWhenAskedForAsAWholeConversionWritesIt) {
  DeckFolder whole("wok_whole"), owed("wok_owed");
  PlotWrite(whole.File("m.PLT"), FourCasePlot());
  PlotWrite(owed.File("m.PLT"), FourCasePlot());
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWrite(whole.Path(), "m", 4, error)) << error;
  const auto expected = WorkTexts(whole.Path());
  // Files of older results of every case, which must not pass for these.
  for (const char* old : {"DISP1.WOK", "STRS3.WOK", "STR24.WOK", "DISP150.WOK"}) Touch(owed.File(old));

  ASSERT_TRUE(ResultWorkFilesWriteFirst(owed.Path(), "m", 4, 2, error)) << error;
  EXPECT_EQ(Names(owed.Path()), (std::set<std::string>{"m.PLT", "DISP2.WOK", "STRS2.WOK", "STR22.WOK", "CONTROL.WOK",
                                                        "SETTEN.WOK", "BEAM.WOK", "TRUSS.WOK", "WALL.WOK",
                                                        "SOURCE.WOK"}));
  for (int32_t caseNo : {3, 1, 4, 1}) {
    SCOPED_TRACE(caseNo);
    ASSERT_TRUE(ResultWorkFilesOwedWrite(owed.Path(), "m", 4, caseNo, error)) << error;
    const std::string disp = "DISP" + std::to_string(caseNo) + ".WOK";
    EXPECT_EQ(Names(owed.Path()).count(disp), caseNo == 4 ? 0u : 1u);
  }
  EXPECT_EQ(WorkTexts(owed.Path()), expected);

  // The stale notice: nothing is owed any more, nothing is written.
  ASSERT_TRUE(ResultWorkFilesWriteFirst(owed.Path(), "m", 4, 1, error)) << error;
  ResultWorkFilesDelete(owed.Path(), 4);
  EXPECT_TRUE(ResultWorkFilesOwedWrite(owed.Path(), "m", 4, 3, error));
  EXPECT_EQ(Names(owed.Path()), std::set<std::string>{"m.PLT"});
}

TEST(ResultWorkFiles, OwedCasesOfAReplacedResultFileComeFromTheNewOneWithNoOldCaseLeft) {
  DeckFolder folder("wok_replaced");
  PlotWrite(folder.File("m.PLT"), FourCasePlot());
  std::string error;
  ASSERT_TRUE(ResultWorkFilesWriteFirst(folder.Path(), "m", 4, 1, error)) << error;
  // A new analysis with another wall count writes another result file.
  PlotData next = FourCasePlot();
  next.wallNumbers.clear();
  for (CaseResult& c : next.cases) {
    c.wallEnd.clear();
    c.wallMiddle.clear();
    c.trussN = {99.5};
  }
  PlotWrite(folder.File("m.PLT"), next);
  ASSERT_TRUE(ResultWorkFilesOwedWrite(folder.Path(), "m", 4, 3, error)) << error;
  // Case 1 of the old file is gone; case 3 is the new file's.
  EXPECT_EQ(Names(folder.Path()).count("DISP1.WOK"), 0u);
  EXPECT_NE(Read(folder.File("STRS3.WOK")).find("\r\n5,99.5,-99.5,"), std::string::npos);
  ASSERT_TRUE(ResultWorkFilesOwedWrite(folder.Path(), "m", 4, 1, error)) << error;
  EXPECT_NE(Read(folder.File("STRS1.WOK")).find("\r\n5,99.5,-99.5,"), std::string::npos);
}

TEST(ResultWorkFiles, TheFirstCaseIsRefusedFromAResultFileDamagedInAnotherCase) {
  // Only case 1 is read whole, yet damage to case 3 refuses the file as the
  // whole conversion does, before any file is written.
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"record counts of case 3", [](std::string&) {}},
      {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
      {"a byte too many", [](std::string& b) { b += '\0'; }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    DeckFolder folder("wok_damaged");
    PlotData d = FourCasePlot();
    if (std::string(damage.name).rfind("record", 0) == 0) d.cases[2].recordCount = {3};
    PlotWrite(folder.File("m.PLT"), d);
    std::string bytes = Read(folder.File("m.PLT"));
    damage.apply(bytes);
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("m.PLT"), bytes));
    std::string error;
    std::string wholeError;
    EXPECT_FALSE(ResultWorkFilesWrite(folder.Path(), "m", 4, wholeError));
    EXPECT_FALSE(ResultWorkFilesWriteFirst(folder.Path(), "m", 4, 1, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"m.PLT"});
  }
}

}  // namespace
}  // namespace zelk::engine::test
