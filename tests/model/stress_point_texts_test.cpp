// The save writes each member's face positions, and its length less the
// second, as stress points of 10 characters. Every point it writes reads back
// as the number it stands for (the first characters of a longer text read as
// another number: "-123450789" cut to "-12345078", "1E10" less a length to
// "-9.99999E+", which the next open refused), and a face position whose
// points cannot be written is refused where it is read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/StressPointText.h"
#include "support/ReaderModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

std::vector<std::string> MemberFile(const std::string& xJ, const std::string& faceI, const std::string& faceJ) {
  return {kHeader,
          "NODE",
          "    1,0,0,0,,    0,0.0,0.0,,0.0,",
          "    2," + xJ + ",3000,0,,    0,0.0,0.0,,0.0,",
          "MEMBER",
          // Number, ends, six end codes, section, rigid zone, axis (4),
          // drawing (2), design symbols (5), faces (4), face positions (2),
          // buckling (2).
          "    7,    1,    2,0,0,0,0,0,0,,    0,0,0,,,0,0,,,,,,,,,," + faceI + "," + faceJ + ",,",
          "LOAD-DEFINITION",
          " 1,0,0,0,\"\",0",
          "STOP"};
}

// The file the save writes of the model read from `lines`.
std::string Saved(const std::vector<std::string>& lines) {
  Folder folder("stress_points");
  WriteBytes(folder.File("model.dat"), FileOf(lines));
  EmptyModel();
  testing::ScriptedHooks hooks;
  ReadV75(folder.File("model.dat"));
  hooks.VerifyAllConsumed();
  EXPECT_FALSE(DataFilePath.empty());
  int32_t omit9998 = 0, omit9999 = 0;
  DataFileSavePrepare(omit9998, omit9999);
  return WrittenBytes(omit9998, omit9999);
}

TEST(StressPointTexts, EveryPointTheSaveWritesReadsBackAsItsNumber) {
  struct Case {
    const char* xJ;  // node 2 at (xJ, 3000): the member's length follows
    const char* faceI;
    const char* faceJ;
  };
  const Case cases[] = {
      {"4000", "300", "300"},                 // length 5000: 4700
      {"6000", "300.5", "250.25"},            // an irrational length: its decimals rounded, not cut
      {"0", "0", "123456789"},                // -123449789: ten characters exactly
      {"0", "1", "999999999"},                // the largest face a point holds
      {"0", "0.1234567890123", "0.5"},        // decimals past ten characters rounded
      {"123456789012", "0", "1"},             // a whole part of twelve digits: exponent form
      {"-9.87654321E14", "100", "1E8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xJ) + " " + c.faceI + " " + c.faceJ);
    const std::string first = Saved(MemberFile(c.xJ, c.faceI, c.faceJ));
    ASSERT_EQ(ModelHeader.StressPoint2Count, 1);
    const double length = vb::CStrVal(std::hypot(vb::Val(c.xJ), 3000.0));
    const double wanted[] = {vb::Val(c.faceI), length - vb::Val(c.faceJ)};
    // Read back: the points are the numbers they stand for, to the digits
    // ten characters hold.
    Folder folder("stress_points_again");
    WriteBytes(folder.File("model.dat"), first);
    EmptyModel();
    testing::ScriptedHooks hooks;
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    ASSERT_FALSE(DataFilePath.empty());
    // (The rows are read as written; the save derives them again.)
    ASSERT_EQ(StressPoint2Table[1].MemberNo, 7);
    for (int k = 1; k <= 2; ++k) {
      const std::string text = vb::Trim(StressPoint2Table[1].PointText[static_cast<std::size_t>(k)]);
      SCOPED_TRACE(text);
      EXPECT_LE(vb::Len(text), StressPointWidth);
      const double v = wanted[k - 1];
      const double digits = std::floor(std::log10(std::max(1.0, std::fabs(v)))) + 1;  // of the whole part
      const double room = StressPointWidth - (v < 0 ? 1 : 0) - digits - 1;             // decimals that fit
      const double tolerance = room >= 0 ? 0.5 * std::pow(10.0, -room) : 5e-6 * std::fabs(v);
      EXPECT_NEAR(vb::Val(text), v, tolerance * (1 + 1e-12));
    }
    // And the model read back saves the same file.
    int32_t omit9998 = 0, omit9999 = 0;
    DataFileSavePrepare(omit9998, omit9999);
    EXPECT_EQ(WrittenBytes(omit9998, omit9999), first);
  }
}

// A face position whose points the save could not write is refused at its
// line, as it is in the member table.
TEST(StressPointTexts, AFacePositionTheSaveCannotWriteIsRefusedAtItsLine) {
  for (const char* face : {"1E10", "-1E9", "12345678901", "abc"}) {
    SCOPED_TRACE(face);
    Folder folder("face_refused");
    WriteBytes(folder.File("model.dat"), FileOf(MemberFile("6000", "0", face)));
    EmptyModel();
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(ReadErrorMessage("MEMBERの6行目") + "\n" + FacePositionRefusal(face), platform::vbOK);
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
  }
}

}  // namespace
}  // namespace zelk::model::reader_test
