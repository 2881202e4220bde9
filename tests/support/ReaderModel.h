#pragma once
// Set-up shared by the reader tests: a new model, reading a file through the
// 7.50 reader or through the whole open, fixture paths and a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/ReaderV75.h"
#include "support/WriterModel.h"
#include "platform/MsgBox.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"

namespace zelk::model::reader_test {

inline std::string ReaderFixture(const std::string& name) {
  return std::string(ZELK_FIXTURES_DIR) + "/reader/" + name;
}

using writer_test::ReadBytes;
using writer_test::WriteBytes;

// The model as File→Open prepares it, with the design data at its defaults.
inline void EmptyModel() {
  testsupport::StartNewModel();
  design::DesignSectionCapacity = 0;
  design::DesignSectionTableGrow();
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::UserDesignSectionsClear();
}

// Reads `path` with the 7.50 reader alone, as the open driver hands it over:
// channel 1 open after the first line.
inline void ReadV75(const std::string& path) {
  DataFilePath = path;
  vb::Open(path, vb::OpenMode::Input, 1);
  vb::LineInput(1);
  InputFileReadV75();
}

// The file the writer makes of the model now (CP932 bytes); the model is not
// changed.
inline std::string WrittenBytes(bool omit9998 = false, bool omit9999 = false) {
  std::string text;
  DataFileFieldFault fault;
  EXPECT_TRUE(DataFileTextBuild(omit9998, omit9999, text, &fault)) << fault.keyword << " " << fault.text;
  return text;
}

// A fresh folder under the test output folder, removed at the end.
using Folder = writer_test::TempFolder;

// The fields of the data line text[pos, eol) as the reader's stream has them
// (comma or line end between fields, a quoted field up to its closing
// quote): where each begins and ends.
inline std::vector<std::pair<std::size_t, std::size_t>> LineFieldSpans(const std::string& text, std::size_t pos,
                                                                       std::size_t eol) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t b = pos;
  while (b <= eol) {
    std::size_t e = b;
    std::size_t look = b;
    while (look < eol && text[look] == ' ') ++look;
    if (look < eol && text[look] == '"') e = text.find('"', look + 1) + 1;
    e = std::min(text.find(',', e), eol);
    spans.emplace_back(b, e);
    b = e + 1;
  }
  return spans;
}

}  // namespace zelk::model::reader_test

#include "model/InputFileRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::model::reader_test {

// The first line of a 7.50 file.
inline const std::string kHeader =
    "START                               Revision 8.00           Windows 7.50";

// CP932 bytes of a file made of UTF-8 lines, each ended by CR LF.
inline std::string FileOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text::Utf8ToCp932(text);
}

// A program folder holding zelkwin.ini, and the data files of one test. The
// previous program folder comes back at the end.
class OpenSetting {
 public:
  explicit OpenSetting(const std::string& name)
      : folder_(name), oldProgramFolder_(platform::ProgramFolder) {
    platform::SetProgramFolder(folder_.Path());
    WriteBytes(folder_.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=old\r\n");
  }
  ~OpenSetting() {
    platform::SetProgramFolder(oldProgramFolder_);
  }
  std::string File(const std::string& name) const { return folder_.File(name); }
  std::string Put(const std::string& name, const std::string& bytes) const {
    WriteBytes(File(name), bytes);
    return File(name);
  }
  // Opens `path` the way the File menu does after preparing an empty model.
  void Open(const std::string& path) const {
    EmptyModel();
    DataFilePath = path;
    InputFileRead();
  }

 private:
  Folder folder_;
  std::string oldProgramFolder_;
};

}  // namespace zelk::model::reader_test
