// A written file read back by the program's own reader and saved again gives
// the same bytes: the writer and the reader agree on every field.
#include <gtest/gtest.h>

#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "support/WriterModel.h"
#include "platform/Files.h"

namespace zelk::model::writer_test {
namespace {

class WriterRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    platform::WriteFileAtomic(folder_.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
  }
  void TearDown() override {
    platform::SetProgramFolder(oldProgramFolder_);
    DataFilePath.clear();
  }

  // Reads `bytes` as the File menu's open does and saves the model again.
  std::string ReadAndSave(const std::string& bytes) {
    const std::string in = folder_.File("in.dat");
    const std::string out = folder_.File("out.dat");
    WriteBytes(in, bytes);
    FreshModel();
    DataFilePath = in;
    InputFileRead();
    EXPECT_EQ(DataFilePath, in) << "the file was refused";
    DataFilePath = out;
    int32_t result = -1;
    DataFileSave(result);
    EXPECT_EQ(result, 0);
    return ReadBytes(out);
  }

  TempFolder folder_{"roundtrip"};
  std::string oldProgramFolder_;
};

TEST_F(WriterRoundTripTest, EmptyModelComesBackByteForByte) {
  CapturedBoxes boxes;
  const std::string golden = Fixture("empty_new.dat");
  EXPECT_EQ(ReadAndSave(golden), golden);
  EXPECT_TRUE(boxes.prompts.empty());
}

// A support value is kept by a save wherever its direction holds one: a
// given displacement (code 1) and a spring constant, which the analysis
// takes for code 2 and for code 4 in every direction (code 4 off Z is a
// spring like code 2). Dropping one turns a spring into a free direction at
// the next analysis, which always saves first.
TEST_F(WriterRoundTripTest, EverySupportValueTheAnalysisTakesSurvivesASave) {
  CapturedBoxes boxes;
  const std::string empty = Fixture("empty_new.dat");
  for (const int code : {1, 2, 4})
    for (int k = 1; k <= 6; ++k) {
      SCOPED_TRACE("code " + std::to_string(code) + " in direction " + std::to_string(k));
      std::string codes, values;
      for (int d = 1; d <= 6; ++d) {
        codes += "," + std::to_string(d == k ? code : 1);
        values += "," + std::string(d == k ? "500" : "");
      }
      const std::string row = "    1" + codes + values;
      std::string file = empty;
      file.replace(file.find("NODE\r\nBOUNDARY\r\n"), 16,
                   "NODE\r\n    1,0,0,0,,    0,0,0,,0,\r\nBOUNDARY\r\n" + row + "\r\n");
      const std::string saved = ReadAndSave(file);
      const std::size_t at = saved.find("BOUNDARY\r\n");
      ASSERT_NE(at, std::string::npos);
      const std::string line = saved.substr(at + 10, saved.find("\r\n", at + 10) - at - 10);
      EXPECT_NE(line.find("500"), std::string::npos) << line;
    }
}

TEST_F(WriterRoundTripTest, FullModelComesBackByteForByte) {
  CapturedBoxes boxes;
  std::string golden = Fixture("full_model.dat");
  // Two texts of the model change in the read, as the reading rules say: a
  // leading blank of an unquoted field is skipped, and the comment that began
  // with a double quote comes back without it (so it needs no quotes again).
  auto replace = [&golden](const std::string& from, const std::string& to) {
    const std::size_t at = golden.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    golden.replace(at, from.size(), to);
  };
  replace("\r\n 2 , 2.5,1.2,", "\r\n 2 ,2.5,1.2,");
  replace("\r\n<,\"quoted start\"\r\n", "\r\n<,quoted start\r\n");
  EXPECT_EQ(ReadAndSave(Fixture("full_model.dat")), golden);
  EXPECT_TRUE(boxes.prompts.empty()) << boxes.prompts[0];
}

}  // namespace
}  // namespace zelk::model::writer_test
