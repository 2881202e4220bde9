// What the derived values of a model were made from travels with its data
// file, after "STOP", where every reader of the format keeps what it finds;
// a file without it is read as before, its values taken as they were saved
// until something they could be made from changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/DerivedValues.h"
#include "model/LoadTables.h"
#include "model/MemberRenumber.h"
#include "model/ModelHeader.h"
#include "model/NodeRenumber.h"
#include "model/NodeTables.h"
#include "model/SeismicDistribution.h"
#include "model/ReaderV75.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/ReaderModel.h"
#include "support/TestFolder.h"

namespace zelk::model {
namespace {

using reader_test::EmptyModel;
using reader_test::ReadV75;
using reader_test::WrittenBytes;
std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

class DerivedRecords : public ::testing::Test {
 protected:
  // The column of five storeys read, then weighed as the calculation
  // weighs its nodal loads (definition 1), summed, distributed, and its
  // seismic loads made into definition 2.
  void SetUp() override {
    EmptyModel();
    ReadV75(std::string(ZELK_FIXTURES_DIR) + "/seismic/column_storeys.dat");
    ASSERT_EQ(ModelHeader.NodeCount, 5);
    for (int32_t r = 1; r <= 5; ++r) {
      NodeAttributeRecord& a = NodeAttributeTable[At(r)];
      a.LongTermWeight = a.SeismicWeight = -vb::Val(NodeLoadTable[At(r)].LoadValueText[3]);
    }
    NodeWeightsMade({true, false});
    GroupWeightsSum();
    const auto k = SeismicCoefficientsOfModel();
    ASSERT_TRUE(k.has_value());
    for (int32_t g = 1; g <= 5; ++g) SeismicGroupTable[At(g)].SeismicCoefficient = (*k)[At(g - 1)];
    SeismicCoefficientsMade();
    for (int32_t r = 1; r <= 5; ++r) {
      const NodeAttributeRecord& a = NodeAttributeTable[At(r)];
      NodeLoadRecord& l = NodeLoadTable[At(5 + r)];
      l = NodeLoadRecord{};
      l.LoadDef = 2;
      l.LoadNode = NodeNumber[At(r)];
      l.LoadValueText[1] = AsciiField(SignificantFormat(a.SeismicWeight * (*k)[At(a.SeismicGroup - 1)]), 12);
    }
    ModelHeader.NodeLoadTotal = 10;
    LoadDefinitionTable[2].NodeLoadCount = 5;
    SeismicLoadsMade(2, 1);
    ASSERT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  }

  // The model written and read back into a new one.
  void RoundTrip(const std::string& changeText = {}) {
    std::string bytes = WrittenBytes();
    if (!changeText.empty()) bytes = changeText;
    writer_test::WriteBytes(folder_.File("m.dat"), bytes);
    EmptyModel();
    ReadV75(folder_.File("m.dat"));
  }
  static std::vector<std::string> RecordLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = bytes.find("#DERIVED"); at != std::string::npos; at = bytes.find("#DERIVED", at + 1))
      lines.push_back(bytes.substr(at, bytes.find("\r\n", at) - at));
    return lines;
  }
  static void PenthouseLoadChanged() { NodeLoadTable[5].LoadValueText[3] = vb::FixedWidth("-650", 12); }

  testsupport::TestFolder folder_{"derived_records"};
};

TEST_F(DerivedRecords, TheRecordsStandAfterStopAndComeBackWithTheFile) {
  const std::string bytes = WrittenBytes();
  const std::size_t stop = bytes.find("\r\nSTOP\r\n");
  ASSERT_NE(stop, std::string::npos);
  const std::vector<std::string> lines = RecordLines(bytes);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_GT(bytes.find("#DERIVED"), stop);
  EXPECT_EQ(lines[0].rfind("#DERIVED 1 NODE-WEIGHTS MADE 1 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "#DERIVED 1 GROUP-WEIGHTS MADE");
  EXPECT_EQ(lines[2], "#DERIVED 1 COEFFICIENTS MADE");
  EXPECT_EQ(lines[3], "#DERIVED 1 SEISMIC-LOADS 2 X");
  // No field of a record holds a comma: a reader that takes the trailer
  // field by field keeps each line whole.
  for (const std::string& l : lines) EXPECT_EQ(l.find(','), std::string::npos) << l;

  RoundTrip();
  EXPECT_EQ(RecordLines(WrittenBytes()), lines);
  EXPECT_EQ(CommentSections[0], 0) << "a record was kept as a comment line";
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  // What the weights were made from came with them.
  PenthouseLoadChanged();
  const std::string refusal = DerivedValuesRefusal(DerivedConsumer::Analysis);
  EXPECT_EQ(refusal.rfind("解析できません。荷重定義 2 の地震荷重（Ｘ方向）は", 0), 0u) << refusal;
  EXPECT_NE(refusal.find("節点重量算定、震度算定、地震荷重作成をやり直して下さい。"), std::string::npos) << refusal;
}

TEST_F(DerivedRecords, TrailerTextStaysAndARecordOfAnotherVersionIsDropped) {
  std::string bytes = WrittenBytes();
  const std::size_t records = bytes.find("#DERIVED");
  bytes.insert(records, "the engineer's note\r\n#DERIVED 9 NODE-WEIGHTS SOMETHING\r\n");
  RoundTrip(bytes);
  const std::string again = WrittenBytes();
  EXPECT_NE(again.find("STOP\r\nthe engineer's note\r\n#DERIVED 1 "), std::string::npos) << again.substr(again.find("STOP"));
  EXPECT_EQ(again.find("#DERIVED 9"), std::string::npos);
}

TEST_F(DerivedRecords, NeitherRenumberingNorReorderingMakesAValueStale) {
  NodeRenumber();
  MemberRenumber();
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::SeismicLoads), "");
  // The nodal loads of definition 1 in another order weigh the same.
  std::swap(NodeLoadTable[1], NodeLoadTable[4]);
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::SeismicLoads), "");
}

// A file written before the records were kept: its weights are taken as
// saved while nothing they could be made from changes, and a definition of
// loads that are the nodes' weights times their coefficients is known for
// the seismic loads it holds.
TEST_F(DerivedRecords, AnOlderFileIsReadAsItWasAndCheckedFromThereOn) {
  std::string bytes = WrittenBytes();
  bytes.erase(bytes.find("#DERIVED"));
  RoundTrip(bytes);
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::SeismicLoads), "");
  // Saved as it was read, it is the file it was: a read infers the same.
  EXPECT_EQ(WrittenBytes(), bytes);
  PenthouseLoadChanged();
  EXPECT_NE(DerivedValuesRefusal(DerivedConsumer::SeismicLoads).find("節点重量算定と震度算定をやり直して下さい。"),
            std::string::npos);
  EXPECT_NE(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  // Saved after the change, the file says what the weights were taken as
  // made from, and the next read finds them stale.
  const std::vector<std::string> lines = RecordLines(WrittenBytes());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("#DERIVED 1 NODE-WEIGHTS MADE 1 ", 0), 0u) << lines[0];
  RoundTrip();
  EXPECT_NE(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
}

// Loads that are not the weights times the coefficients when the older file
// is read are not known for seismic loads: the analysis takes them as before.
TEST_F(DerivedRecords, AnOlderFilesOtherLoadsAreNotTakenForSeismicLoads) {
  NodeLoadTable[8].LoadValueText[1] = vb::FixedWidth("99", 12);
  std::string bytes = WrittenBytes();
  bytes.erase(bytes.find("#DERIVED"));
  RoundTrip(bytes);
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  for (const std::string& l : RecordLines(WrittenBytes())) EXPECT_EQ(l.find("SEISMIC-LOADS"), std::string::npos);
}

// The record says which way the seismic loads act: as made (X, Y), or as a
// motion of the whole building turned them (a signed axis, or the two
// components of an oblique direction). Loads along it are taken, and the
// record comes back with the file; loads along another way are refused.
TEST_F(DerivedRecords, TheSeismicLoadsRecordSaysWhichWayTheLoadsActAndComesBackWithTheFile) {
  struct Case {
    const char* word;
    double x, y;          // the loads' components as parts of each node's load
    const char* refused;  // the direction the refusal names, or none
  } cases[] = {
      {"X", 1, 0, nullptr},          {"-X", -1, 0, nullptr},       {"-Y", 0, -1, nullptr},
      {"0.6 0.8", 0.6, 0.8, nullptr}, {"Y", 1, 0, "Ｙ方向"},          {"-X", 1, 0, "－Ｘ方向"},
      {"0.6 0.8", 0.8, 0.6, "Ｘ軸から 53.130°の方向"},
      // 1e-6° either side of X: named as the angle prints, the axis.
      {"1 1.74532925199433e-08", 0, 1, "Ｘ方向"},
      {"1 -1.74532925199433e-08", 0, 1, "Ｘ方向"},
      {"-1 1.74532925199433e-08", 0, 1, "－Ｘ方向"},
      {"-1.74532925199433e-08 -1", 1, 0, "－Ｙ方向"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " with loads (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    SetUp();
    for (int32_t r = 6; r <= 10; ++r) {
      NodeLoadRecord& l = NodeLoadTable[At(r)];
      const double v = vb::Val(l.LoadValueText[1]);
      l.LoadValueText[1] = AsciiField(SignificantFormat(v * c.x), 12);
      l.LoadValueText[2] = AsciiField(SignificantFormat(v * c.y), 12);
    }
    std::string bytes = WrittenBytes();
    const std::string made = "#DERIVED 1 SEISMIC-LOADS 2 X\r\n";
    const std::size_t at = bytes.find(made);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, made.size(), std::string("#DERIVED 1 SEISMIC-LOADS 2 ") + c.word + "\r\n");
    RoundTrip(bytes);
    const std::string refusal = DerivedValuesRefusal(DerivedConsumer::Analysis);
    if (c.refused == nullptr) {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_EQ(refusal.rfind(std::string("解析できません。荷重定義 2 の地震荷重（") + c.refused + "）が", 0), 0u) << refusal;
      EXPECT_NE(refusal.find("地震荷重作成をやり直して下さい。"), std::string::npos) << refusal;
    }
    const std::vector<std::string> lines = RecordLines(WrittenBytes());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], std::string("#DERIVED 1 SEISMIC-LOADS 2 ") + c.word);
  }
  // A word that names no horizontal direction, or two numbers that are no
  // unit vector, is no record.
  for (const char* word : {"Z", "x", "0.6 0.6", "1 0 0", "1e999 0"}) {
    SCOPED_TRACE(word);
    SetUp();
    std::string bytes = WrittenBytes();
    const std::size_t at = bytes.find("SEISMIC-LOADS 2 X");
    bytes.replace(at, 17, std::string("SEISMIC-LOADS 2 ") + word);
    RoundTrip(bytes);
    // The loads are still found for the seismic loads in X they are.
    const std::vector<std::string> lines = RecordLines(WrittenBytes());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("SEISMIC-LOADS 2 " ) != std::string::npos &&
                                                              l != "#DERIVED 1 SEISMIC-LOADS 2 X"; }),
              0);
  }
}

// A record whose fields are not what such a record holds is dropped, and
// the read says which lines it dropped: a load definition 0 (which no
// analysis case combines, so that the record could never be satisfied nor
// cleared), a direction off a unit vector, a word of no kind. A component
// signed + reads as the number it is.
TEST_F(DerivedRecords, ARecordThatDoesNotReadIsDroppedAndTheReadSaysWhich) {
  struct Case {
    const char* line;  // put in place of the seismic loads' record
    bool reads;
  } cases[] = {
      {"#DERIVED 1 SEISMIC-LOADS 0 X", false},
      {"#DERIVED 1 SEISMIC-LOADS 00 -Y", false},
      {"#DERIVED 1 SEISMIC-LOADS 2 0.6000001 0.8", false},
      {"#DERIVED 1 SEISMIC-LOADS 2 X Y Z", false},
      {"#DERIVED 1 SEISMIC-LOADS 2 ++1 0", false},
      {"#DERIVED 1 SEISMIC-LOADS", false},
      {"#DERIVED 1 NODE-WEIGHTS MADE 0 0 0", false},
      {"#DERIVED 1 WEIGHTS MADE", false},
      {"#DERIVED 1 ", false},
      {"#DERIVED X", false},
      {"#DERIVED 1 SEISMIC-LOADS 2 +1 0", true},
      {"#DERIVED 1 SEISMIC-LOADS 2 +1 +0", true},
      {"#DERIVED 2 SEISMIC-LOADS 2 X", true},  // another version's: passed by as such
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetUp();
    std::string bytes = WrittenBytes();
    const std::string made = "#DERIVED 1 SEISMIC-LOADS 2 X\r\n";
    const std::size_t at = bytes.find(made);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, made.size(), std::string(c.line) + "\r\n");
    std::vector<std::string> shown;
    const auto kept = platform::SetMsgBoxHook([&shown](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return platform::vbOK;
    });
    RoundTrip(bytes);
    platform::SetMsgBoxHook(kept);
    if (c.reads) {
      EXPECT_TRUE(shown.empty()) << shown.front();
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown.front(), std::string(DerivedRecordsUnreadHead) + "\r" + c.line);
    }
    // None blocks the analysis of the loads the file holds: they are the
    // seismic loads in X, found again, or taken along the direction read.
    EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
    for (const std::string& l : RecordLines(WrittenBytes())) EXPECT_NE(l, c.line);
  }
}

// A weights record that does not read leaves the weights as a file without
// records leaves them: taken as made from what the file holds, so that a
// later change of a load they are made from is still found.
TEST_F(DerivedRecords, AWeightsRecordDroppedStillFindsALaterChange) {
  std::string bytes = WrittenBytes();
  const std::size_t at = bytes.find("#DERIVED 1 NODE-WEIGHTS MADE");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, bytes.find("\r\n", at) - at, "#DERIVED 1 NODE-WEIGHTS MADE 0 0 0");
  const auto kept = platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
  RoundTrip(bytes);
  platform::SetMsgBoxHook(kept);
  EXPECT_EQ(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
  PenthouseLoadChanged();
  EXPECT_NE(DerivedValuesRefusal(DerivedConsumer::SeismicLoads).find("節点重量算定"), std::string::npos);
  EXPECT_NE(DerivedValuesRefusal(DerivedConsumer::Analysis), "");
}

}  // namespace
}  // namespace zelk::model
