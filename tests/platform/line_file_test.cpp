// Files read a line at a time (the result lists' builder and viewer) must
// give exactly the lines the sequential channels give for the same bytes,
// however the reading is cut into steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files_temp_dir.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "platform/text/LineFile.h"
#include "platform/vb/Channels.h"
#include "support/OpenHandles.h"

namespace zelk::text {
namespace {

using testfiles::ReadBytes;
using testfiles::WriteBytes;

std::vector<std::string> ChannelLines(const std::string& path) {
  const int ch = vb::FreeFile();
  vb::Open(path, vb::OpenMode::Input, ch);
  std::vector<std::string> lines;
  while (!vb::Eof(ch)) lines.push_back(vb::LineInput(ch));
  vb::Close(ch);
  return lines;
}

std::vector<std::string> ReaderLines(LineFileReader& reader) {
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.emplace_back(reader.Next());
  return lines;
}

struct Content {
  const char* name;
  std::string bytes;
};

std::vector<Content> Contents() {
  std::string numbered;
  for (int i = 1; i <= 200; ++i) numbered += "L" + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  return {
      {"empty file", ""},
      {"CR LF", "a\r\nbb\r\n"},
      {"LF", "a\nbb\n"},
      {"no line end at the end", "a\r\nlast"},
      {"a lone CR is part of its line", "a\rb\r\nc\r"},
      {"empty lines", "\r\n\r\n\n"},
      {"0x1A ends the data", "a\r\nb\x1A" "after\r\n"},
      {"double-byte characters", Utf8ToCp932("節点 δX θZ\r\nｶﾅ 変位\r\n")},
      {"more lines than one index mark holds", numbered},
      {"a line longer than a read", std::string(3u << 20, 'x') + "\r\nshort\r\n"},
  };
}

TEST(LineFile, EveryWayOfEndingALineReadsAsTheChannelsReadIt) {
  testfiles::TempDir dir;
  for (const Content& c : Contents()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "list.txt";
    WriteBytes(path, c.bytes);
    const std::vector<std::string> expected = ChannelLines(path);
    int cells = 0;
    std::string text;
    for (const std::string& line : expected) {
      cells = std::max(cells, AnsiByteLength(line));
      text += line + "\r\n";
    }

    LineFileReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(ReaderLines(reader), expected);
    EXPECT_EQ(reader.LinesRead(), static_cast<long>(expected.size()));
    reader.Rewind();
    EXPECT_EQ(ReaderLines(reader), expected) << "again after a rewind";

    // Counted a byte at a time (a CR and its LF in different steps), in odd
    // steps and at once.
    for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 24}) {
      SCOPED_TRACE("step " + std::to_string(step));
      const auto lines = LinesOfFile(path);
      ASSERT_NE(lines, nullptr);
      long seen = 0;
      while (!lines->Step(step)) {
        EXPECT_GE(lines->Count(), seen) << "the count never shrinks";
        seen = lines->Count();
        if (seen > 0) {
          EXPECT_EQ(lines->Line(seen - 1), expected[static_cast<std::size_t>(seen - 1)]);
        }
        if (step < 64 && c.bytes.size() > 4096) break;  // one long line: the rest at once
      }
      while (!lines->Step(std::size_t{1} << 24)) {
      }
      ASSERT_EQ(lines->Count(), static_cast<long>(expected.size()));
      EXPECT_EQ(lines->Cells(), cells);
      EXPECT_DOUBLE_EQ(lines->Fraction(), 1.0);
      // Last to first, so that every line comes from a block read again.
      for (long i = lines->Count() - 1; i >= 0; --i)
        EXPECT_EQ(lines->Line(i), expected[static_cast<std::size_t>(i)]) << "line " << i;
      EXPECT_EQ(lines->Line(lines->Count()), "");
      EXPECT_EQ(lines->Line(-1), "");
    }
    // A text set by code gives the same lines.
    const auto fromText = LinesOfText(text);
    ASSERT_EQ(fromText->Count(), static_cast<long>(expected.size()));
    for (long i = 0; i < fromText->Count(); ++i) EXPECT_EQ(fromText->Line(i), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(fromText->Text(), text);
  }
}

TEST(LineFile, ALineThatIsNotCp932IsRefusedByTheReaderAndMarkedInTheView) {
  testfiles::TempDir dir;
  const std::string path = dir / "bad.txt";
  WriteBytes(path, "ok\r\nA\x80" "B\r\nafter\r\n");
  LineFileReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.Next(), "ok");
  try {
    reader.Next();
    ADD_FAILURE() << "the line was read";
  } catch (const platform::PlatformError& e) {
    EXPECT_EQ(e.Number(), platform::ErrInvalidCharacter);
    EXPECT_NE(std::string(e.what()).find("line 2, column 2"), std::string::npos) << e.what();
  }
  const auto lines = LinesOfFile(path);
  ASSERT_NE(lines, nullptr);
  lines->Step(1 << 20);
  ASSERT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Line(1), "A\xEF\xBF\xBD" "B");
  EXPECT_EQ(lines->Line(2), "after");
}

TEST(LineFile, AFileIsReadThroughItsHandleAndLetGoWithItsLines) {
  testfiles::TempDir dir;
  const std::string path = dir / "OutCrt.txt";
  const std::string bytes = Utf8ToCp932("一行\r\n二行\r\n");
  WriteBytes(path, bytes);
  {
    auto lines = LinesOfFile(path);
    ASSERT_NE(lines, nullptr);
    std::filesystem::remove(path);
    EXPECT_EQ(lines->Text(), "一行\r\n二行\r\n");
    // What it shows, saved: the bytes as they were.
    ASSERT_TRUE(lines->Save(dir / "saved.txt"));
    EXPECT_EQ(ReadBytes(dir / "saved.txt"), bytes);
    EXPECT_FALSE(lines->Save(dir / "no/such/folder/saved.txt"));
    EXPECT_EQ(testing::HandlesOn(path), 1);
  }
  EXPECT_EQ(testing::HandlesOn(path), 0);
  EXPECT_EQ(LinesOfFile(dir / "missing.txt"), nullptr);
  EXPECT_EQ(LinesOfFile(dir.Path()), nullptr) << "a folder";
  LineFileReader reader;
  EXPECT_FALSE(reader.Open(dir / "missing.txt"));
}

class ViewerForm : public forms::Form {
 public:
  ViewerForm() : Form("ViewerForm") {}
  forms::RichTextBox rtb1{*this, "rtb1"};
};

// A viewer activated again loads its file again: the same file keeps its
// lines (and the place scrolled to); a file replaced since is read anew.
TEST(LineFile, TheBoxKeepsTheFileItShowsUntilTheFileIsReplaced) {
  testfiles::TempDir dir;
  const std::string path = dir / "frame.LST";
  WriteBytes(path, "one\r\n");
  ViewerForm f;
  ASSERT_TRUE(f.rtb1.LoadFile(path));
  const LineSource* shown = f.rtb1.Lines().get();
  ASSERT_TRUE(f.rtb1.LoadFile(path));
  EXPECT_EQ(f.rtb1.Lines().get(), shown);
  ASSERT_TRUE(platform::WriteFileAtomic(path, "one\r\ntwo\r\n"));
  ASSERT_TRUE(f.rtb1.LoadFile(path));
  EXPECT_NE(f.rtb1.Lines().get(), shown);
  EXPECT_EQ(f.rtb1.Text(), "one\r\ntwo\r\n");
  EXPECT_FALSE(f.rtb1.LoadFile(dir / "missing.LST"));
  EXPECT_EQ(f.rtb1.Text(), "one\r\ntwo\r\n") << "a file that cannot be read keeps the text";
}

}  // namespace
}  // namespace zelk::text
