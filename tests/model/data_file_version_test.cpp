// The format version of a data file is read in one place: columns 69 to 72 of
// the first line, whatever stands before it.
#include <gtest/gtest.h>

#include <string>

#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"

namespace zelk::model {
namespace {

TEST(DataFileVersion, ComesFromColumns69To72) {
  const std::string written(DataFileHeaderLine);
  struct Case {
    std::string line;
    std::string version;
    bool readable;
  };
  const std::string lead = written.substr(0, 68);
  const Case cases[] = {
      {written, "7.50", true},
      {lead + "7.00", "7.00", true},
      {lead + "6.00", "6.00", true},
      {lead + "5.00", "5.00", true},
      // Column 68 is not part of the version: a non-blank there changes nothing.
      {written.substr(0, 67) + "x7.50", "7.50", true},
      {lead + "7.51", "7.51", false},
      {lead + "8.00", "8.00", false},
      {lead + " 7.5", " 7.5", false},
      {lead + "7.5", "7.5", false},        // short line: three columns only
      {"START", "", false},
      {written + "   ", "7.50", true},     // text after column 72 is not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(DataFileVersion(c.line), c.version);
    EXPECT_EQ(DataFileVersionReadable(DataFileVersion(c.line)), c.readable);
  }
  EXPECT_EQ(DataFileVersion(written), CurrentDataFileVersion);
}

}  // namespace
}  // namespace zelk::model
