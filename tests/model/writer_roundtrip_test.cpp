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
