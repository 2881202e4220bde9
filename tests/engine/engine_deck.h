#pragma once
// Small data files for the engine tests: the sections of a 7.50 file given as
// text, written in CP932 to a private folder, read with the program's reader
// and analysed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/PrintFile.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "support/PrintFileConventions.h"
#include "support/WriterModel.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {

inline const std::string kHeader =
    "START                               Revision 8.00           Windows 7.50";

// A folder of its own per process, removed at the end.
using DeckFolder = model::writer_test::TempFolder;

// The whole file: header, title, CONTROL (`control`), the body, STOP.
inline std::string DeckText(const std::string& body, const std::string& control = "0,0,0,2,9.80665,5") {
  std::string t = kHeader + "\r\nTITLE\r\n\"engine test\"\r\nCONTROL\r\n" + control + "\r\n";
  std::string b = body;
  std::size_t at = 0;
  while (at < b.size()) {
    std::size_t nl = b.find('\n', at);
    if (nl == std::string::npos) nl = b.size();
    t += b.substr(at, nl - at) + "\r\n";
    at = nl + 1;
  }
  return t + "STOP\r\n";
}

inline void DeckWrite(const std::string& path, const std::string& body,
                      const std::string& control = "0,0,0,2,9.80665,5") {
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(DeckText(body, control))));
}

// A number as a field of the data file takes it: as many digits as fit in
// `width` characters.
inline std::string FieldText(double v, std::size_t width = 16) {
  char buf[40];
  for (int digits = 17; digits > 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strlen(buf) <= width) break;
  }
  return buf;
}

struct Solved {
  bool read = false;
  bool built = false;
  bool solved = false;
  std::vector<std::string> messages;
  AnalysisModel model;
  StaticResults results;

  int NodeIndex(int32_t number) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].number == number) return static_cast<int>(i);
    ADD_FAILURE() << "no node " << number;
    return 0;
  }
  int MemberIndex(int32_t number) const {
    for (std::size_t i = 0; i < model.members.size(); ++i)
      if (model.members[i].number == number) return static_cast<int>(i);
    ADD_FAILURE() << "no member " << number;
    return 0;
  }
  const CaseResult& Case(int k = 1) const { return results.cases.at(static_cast<std::size_t>(k - 1)); }
  // Displacement (dof 1..6) of a node in case k.
  double U(int32_t node, int dof, int k = 1) const {
    return Case(k).displacement.at(static_cast<std::size_t>(NodeIndex(node)))[static_cast<std::size_t>(dof - 1)];
  }
  double R(int32_t node, int dof, int k = 1) const {
    return Case(k).reaction.at(static_cast<std::size_t>(NodeIndex(node)))[static_cast<std::size_t>(dof - 1)];
  }
  // End force 1..12 (N Qy Qz Mx My Mz at I, then at J) of a member.
  double F(int32_t member, int term, int k = 1) const {
    return Case(k).memberEnd.at(static_cast<std::size_t>(MemberIndex(member)))[static_cast<std::size_t>(term - 1)];
  }
  // Middle moment 1..3 (Mx My Mz).
  double Mid(int32_t member, int term, int k = 1) const {
    return Case(k).memberMiddle.at(static_cast<std::size_t>(MemberIndex(member)))[static_cast<std::size_t>(term - 1)];
  }
  std::string FirstMessage() const { return messages.empty() ? std::string() : messages.front(); }
};

// The print file of a deck just read, in both orders (of a refused deck: its
// input and reasons), keeps the conventions the result lists rely on.
inline void PrintFileConventionsExpect(const DeckFolder& folder, const Solved& s) {
  for (PrintOrder order : {PrintOrder::ByCase, PrintOrder::ByElement}) {
    PrintRun run;
    run.order = order;
    if (s.solved) {
      run.model = &s.model;
      run.results = &s.results;
    } else {
      run.errors = s.messages;
    }
    const std::string path = folder.File(order == PrintOrder::ByCase ? "case.PRN" : "element.PRN");
    std::string error;
    ASSERT_TRUE(PrintFileWrite(path, run, error)) << error;
    testsupport::PrintFileFacts facts;
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(path, &facts), "") << (order == PrintOrder::ByCase ? "by case" : "by element");
    EXPECT_EQ(facts.order, static_cast<int>(order));
  }
}

// Reads, builds and analyses a deck (and checks its print file).
inline Solved SolveDeck(const std::string& body, const std::string& control = "0,0,0,2,9.80665,5") {
  DeckFolder folder("deck");
  const std::string path = folder.File("deck.dat");
  DeckWrite(path, body, control);
  Solved s;
  s.read = EngineDataFileRead(path, s.messages);
  if (!s.read) return s;
  s.built = AnalysisModelBuild(s.model, s.messages);
  if (s.built) s.solved = StaticAnalysisRun(s.model, s.results, s.messages);
  PrintFileConventionsExpect(folder, s);
  return s;
}

// Relative agreement to better than 4 significant digits.
inline ::testing::AssertionResult Near4(double actual, double expected) {
  const double tol = 5e-5 * std::max(std::fabs(expected), 1e-12);
  if (std::fabs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

// The equilibrium check holds in every case.
inline ::testing::AssertionResult InEquilibrium(const Solved& s) {
  for (const CaseResult& c : s.results.cases)
    if (!c.equilibriumOk)
      return ::testing::AssertionFailure()
             << "case " << c.number << " residual " << c.residual[0] << " " << c.residual[1] << " "
             << c.residual[2] << " " << c.residual[3] << " " << c.residual[4] << " " << c.residual[5];
  return ::testing::AssertionSuccess();
}

}  // namespace zelk::engine::test
