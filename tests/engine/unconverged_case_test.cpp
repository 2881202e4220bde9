// A case whose tension-only iteration stopped before its state settled holds
// the last solve's values, not a solution. Every consumer of a case's results
// refuses it or shows it as such, never takes it silently:
//   - the print file: every result section's case line, as for a case not
//     computed, and the parameters section's status;
//   - the reader of the print file's statuses, on which the program's
//     diagrams, its message after the run and the section design rely;
//   - the stiffness-ratio program (the compressed brace counted as acting
//     makes the storey stiffer: the unsafe side);
//   - the section design, for a case its combinations name.
// The eigenvalue program takes no case, and the result lists copy the print
// file's case lines.
#include <gtest/gtest.h>

#include "design/MemberEndForces.h"
#include "engine/PrintFileHeadings.h"
#include "engine/StoreyStiffness.h"
#include "engine/UncomputedCases.h"
#include "option_deck.h"

namespace zelk::engine::test {
namespace {

// A braced bay of trusses, its two diagonals tension-only, one iteration
// allowed: the first solve compresses a diagonal, which the iteration then
// removes without solving again. Case 1 pushes the top sideways; case 2 is
// the same load times 0, which settles at once.
std::string BracedBay() {
  return "NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, 4, 0, 0) + OptNode(3, 0, 0, 3) + OptNode(4, 4, 0, 3) +
         "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
         "    3,0,1,0,1,1,1,,,,,,\n    4,0,1,0,1,1,1,,,,,,\n" +
         kOptMaterial +
         "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n"
         "    1,    1,    3,T1,0,0,0,,,\n    2,    2,    4,T1,0,0,0,,,\n"
         "    3,    3,    4,T1,0,0,0,,,\n    4,    1,    4,T1,1,0,0,,,\n"
         "    5,    2,    3,T1,1,0,0,,,\n"
         "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,1,0,0,0,0,0\nCALCULATION-CASE\n" +
         OptCase(1, "1,1.0") + OptCase(2, "1,0.0");
}

const char* const kOneIteration = "0,0,0,2,9.80665,1";

TEST(UnconvergedCase, EveryConsumerRefusesOrMarksIt) {
  DeckFolder folder("unconverged");
  const std::string data = folder.File("bay.dat");
  DeckWrite(data, BracedBay(), kOneIteration);
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  const std::string prn = folder.File("bay.PRN");

  // The print file: the status row, and the case line of every result
  // section of case 1 marked, of case 2 not.
  {
    SCOPED_TRACE("print file");
    const std::string text = text::Cp932ToUtf8(text::ReadFileBytes(prn).value_or(""));
    std::size_t at = text.find(std::string("\n") + headings::kDisplacement);
    ASSERT_NE(at, std::string::npos);
    int marked = 0, plain = 0;
    for (std::size_t nl = at; (nl = text.find("\n  解析ケース", nl + 1)) != std::string::npos;) {
      const std::string line = text.substr(nl + 1, text.find('\n', nl + 1) - nl - 1);
      const bool first = line.find("   1  C1") != std::string::npos;
      EXPECT_EQ(line.find("（未収束）") != std::string::npos, first) << line;
      (first ? marked : plain) += 1;
    }
    EXPECT_GE(marked, 4);  // displacements, truss forces and stresses, reactions
    EXPECT_EQ(marked, plain);
  }

  // The statuses the program reads back.
  {
    SCOPED_TRACE("statuses read back");
    const std::vector<UncomputedCase> unsettled = UnconvergedCasesRead(prn);
    ASSERT_EQ(unsettled.size(), 1u);
    EXPECT_EQ(unsettled[0].number, 1);
    EXPECT_EQ(unsettled[0].position, 1);
    EXPECT_TRUE(UncomputedCasesRead(prn).empty());
  }

  // The stiffness-ratio program: refused, naming the case and why; the
  // settled case alone is computed.
  for (const auto& [caseX, refused] : {std::pair{1, true}, std::pair{2, false}}) {
    SCOPED_TRACE("storeys of case " + std::to_string(caseX));
    const std::string daf = folder.File("bay" + std::to_string(caseX) + ".daf");
    ASSERT_TRUE(platform::WriteFileAtomic(daf, Pad("1", 6) + Pad(std::to_string(caseX), 8) +
                                                   Pad(std::to_string(caseX), 8) + "1\r\n" + Pad("0", 9) +
                                                   Pad("2", 9) + "0\r\n" + "3\r\n"));
    StoreyConditions c;
    std::string error;
    ASSERT_TRUE(StoreyConditionsRead(daf, c, error)) << error;
    PlotData plt;
    ASSERT_TRUE(PlotFileRead(folder.File("bay.PLT"), plt, error)) << error;
    AnalysisModel model;
    std::vector<std::string> errors;
    ASSERT_TRUE(EngineDataFileRead(data, errors) && AnalysisModelBuild(model, errors));
    StoreyResults r;
    StoreyStiffnessRun(model, plt, c, r, errors);
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_EQ(all.find("の解析ケース 1 は収束していません（未収束）。") != std::string::npos, refused) << all;
  }

  // The section design: a combination on the unsettled case is refused by
  // name, one on the settled case passes.
  {
    SCOPED_TRACE("section design");
    std::vector<int32_t> positions;
    for (const UncomputedCase& u : UnconvergedCasesRead(prn)) positions.push_back(u.position);
    design::DesignCaseTable cases{};
    cases[design::CombinationL] = 2;
    EXPECT_EQ(design::UnconvergedDesignCase(cases, 2, positions), 0);
    cases[design::CombinationX] = 1;
    EXPECT_EQ(design::UnconvergedDesignCase(cases, 2, positions), 1);
    EXPECT_NE(design::UnconvergedDesignCaseMessage(1).find("解析ケース 1 は収束していません（未収束）。"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace zelk::engine::test
