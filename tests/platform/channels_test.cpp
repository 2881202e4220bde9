#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "files_temp_dir.h"
#include "platform/Error.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"

namespace zelk::vb {
namespace {

using platform::PlatformError;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

class ChannelsTest : public ::testing::Test {
 protected:
  void TearDown() override { DiscardAll(); }

  // Writes `bytes` to a file and opens it for reading on channel 1.
  void OpenWith(const std::string& bytes) {
    WriteBytes(dir_ / "in.txt", bytes);
    Open(dir_ / "in.txt", OpenMode::Input, 1);
  }

  testfiles::TempDir dir_;
};

TEST_F(ChannelsTest, FileExistCheck) {
  const std::string empty = dir_ / "empty.txt";
  WriteBytes(empty, "");
  WriteBytes(dir_ / "other.txt", "x\r\n");

  // An existing empty file: true, open, at its end at once.
  EXPECT_TRUE(FileExistCheck(empty, 1));
  EXPECT_TRUE(IsOpen(1));
  EXPECT_TRUE(Eof(1));
  Close(1);

  // Missing, empty path, a folder: false and nothing left open.
  EXPECT_FALSE(FileExistCheck(dir_ / "missing.txt", 1));
  EXPECT_FALSE(IsOpen(1));
  EXPECT_FALSE(FileExistCheck("", 1));
  EXPECT_FALSE(FileExistCheck(dir_.Path(), 1));
  EXPECT_FALSE(IsOpen(1));

  // A channel already in use: false, and the earlier file is closed.
  ASSERT_TRUE(FileExistCheck(dir_ / "other.txt", 2));
  EXPECT_FALSE(FileExistCheck(empty, 2));
  EXPECT_FALSE(IsOpen(2));

  // A channel number that cannot exist.
  EXPECT_FALSE(FileExistCheck(empty, 0));

  // A file with a byte that is not CP932 still opens; the read reports it.
  WriteBytes(dir_ / "bad.txt", "\x80");
  EXPECT_TRUE(FileExistCheck(dir_ / "bad.txt", 3));
}

template <typename F>
int ErrorNumberOf(F&& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    return e.Number();
  }
  return 0;
}

// Field reads: each letter of `ops` is one read, T a text field, N a number
// field (its text); then Eof must give `eofAfter`.
TEST_F(ChannelsTest, TypedFieldReadingTable) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string ops;
    std::vector<std::string> fields;
    bool eofAfter;
  };
  const std::vector<Case> cases = {
      {"quoted field keeps commas and blanks", "\"a, b \" , c\r\n", "TT", {"a, b ", "c"}, true},
      {"text after the closing quote is skipped", "\"ab\"xyz,next\r\n", "TT", {"ab", "next"}, true},
      {"empty fields", "1,,3\r\n", "NTN", {"1", "", "3"}, true},
      {"rows spread over lines", "1,2\r\n3\r\n", "NNN", {"1", "2", "3"}, true},
      {"comment line is marker and text", "<,Comment text, more\r\nNODE\r\n", "TTTT",
       {"<", "Comment text", "more", "NODE"}, true},
      {"comment without comma is one field", "<text\r\n 5,6\r\n", "TNN", {"<text", "5", "6"}, true},
      {"number fields end at blanks", " 12  7   105 \r\n-3 \r\n", "NNNN", {"12", "7", "105", "-3"}, true},
      {"line ending in a comma", "1,0,,\r\n2\r\n", "NNTTN", {"1", "0", "", "", "2"}, true},
      {"trailing blanks of text removed", "  abc  ,x\r\n", "TT", {"abc", "x"}, true},
      {"text field does not end at a blank", "a b c,d\r\n", "TT", {"a b c", "d"}, true},
      {"LF line ends", "a\nb\n", "TT", {"a", "b"}, true},
      {"lone CR is part of its line", "a\rb,c\r\n", "TT", {"a\rb", "c"}, true},
      {"last line without a line end", "1,2", "NN", {"1", "2"}, true},
      {"0x1A ends the data", "1,2\r\n\x1A" "3,4\r\n", "NN", {"1", "2"}, true},
      {"unclosed quote ends at the line end", "\"abc\r\nx\r\n", "TT", {"abc", "x"}, true},
      {"empty line is one empty field", "1\r\n\r\n2\r\n", "NNN", {"1", "", "2"}, true},
      {"comma at the very end announces a field", "1,", "NT", {"1", ""}, true},
      {"stress line with separators", " 7 , 0,  3 ,  12.5 ,0\r\n", "NNNNN", {"7", "0", "3", "12.5", "0"}, true},
      {"number text that is not a number", "abc,12abc\r\n", "NN", {"abc", "12abc"}, true},
      {"quoted number", "\"12\",3\r\n", "NN", {"12", "3"}, true},
      {"fields left over", "1,2,3\r\n", "NN", {"1", "2"}, false},
      {"trailing blanks at the end of the data", "5   ", "N", {"5"}, true},
      {"double-byte text", "\x90\xDF\x93\x5F,\"\x83\x5C\x83\x74\x83\x67\"\r\n", "TT", {"節点", "ソフト"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(c.bytes);
    ASSERT_EQ(c.ops.size(), c.fields.size());
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
      const std::string got = c.ops[i] == 'T' ? InputText(1) : InputNumberText(1);
      EXPECT_EQ(got, c.fields[i]) << "field " << i;
    }
    EXPECT_EQ(Eof(1), c.eofAfter);
    Close(1);
  }
}

TEST_F(ChannelsTest, NumberFieldsConvert) {
  OpenWith("abc, 12abc ,,-3,1E-05, 2.5 3.5 -0.5 -2.5 1e3\r\n40000,2147483648\r\n");
  EXPECT_EQ(InputNumber(1), 0.0);
  EXPECT_EQ(InputNumber(1), 12.0);
  EXPECT_EQ(InputNumber(1), 0.0);  // empty
  EXPECT_EQ(InputNumber(1), -3.0);
  EXPECT_DOUBLE_EQ(InputNumber(1), 1e-5);
  EXPECT_EQ(InputInt16(1), 2);
  EXPECT_EQ(InputInt16(1), 4);
  EXPECT_EQ(InputInt32(1), 0);
  EXPECT_EQ(InputInt32(1), -2);
  EXPECT_EQ(InputInt16(1), 1000);
  EXPECT_EQ(ErrorNumberOf([] { InputInt16(1); }), platform::ErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { InputInt32(1); }), platform::ErrOverflow);
  EXPECT_TRUE(Eof(1));
}

// A number too large for its field is an overflow, never the largest value:
// a Double field, a Single field and a field's text parsed by FieldVal.
TEST_F(ChannelsTest, NumbersTooLargeForTheirFieldOverflow) {
  OpenWith("1e400,-1E400,1.7976931348623157e308,1e-400,3.5e38,3e38\r\n");
  EXPECT_EQ(ErrorNumberOf([] { InputNumber(1); }), platform::ErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { InputNumber(1); }), platform::ErrOverflow);
  EXPECT_EQ(InputNumber(1), 1.7976931348623157e308);
  EXPECT_EQ(InputNumber(1), 0.0);  // too small is 0
  EXPECT_EQ(ErrorNumberOf([] { InputSingle(1); }), platform::ErrOverflow);
  EXPECT_EQ(InputSingle(1), 3e38f);
  EXPECT_EQ(ErrorNumberOf([] { FieldVal(" 2.5E999 "); }), platform::ErrOverflow);
  EXPECT_EQ(FieldVal("12abc"), 12.0);
  EXPECT_EQ(Val("1e400"), 1.7976931348623157e308);  // Val itself never fails
}

// A large file opened again reads from the text decoded the first time only
// while its bytes are the same: a change of one byte (same size) is read, and
// a byte that is not CP932 is reported on every opening.
TEST_F(ChannelsTest, ReopeningALargeFileReadsItsCurrentBytes) {
  std::string bytes;
  for (int i = 0; bytes.size() < 400 * 1024; ++i) bytes += "\x8D\x5C\x91\xA2," + std::to_string(i) + "\r\n";
  for (int round = 0; round < 2; ++round) {
    OpenWith(bytes);
    EXPECT_EQ(InputText(1), "構造");
    EXPECT_EQ(InputNumber(1), 0.0);
    Close(1);
  }
  bytes[0] = 'A';
  bytes[1] = 'B';
  OpenWith(bytes);
  EXPECT_EQ(InputText(1), "AB造");
  Close(1);
  bytes[4] = '\x80';
  for (int round = 0; round < 2; ++round) {
    OpenWith(bytes);
    EXPECT_EQ(ErrorNumberOf([] { InputText(1); }), platform::ErrInvalidCharacter);
    Close(1);
  }
}

// Each opening stamps the bytes it reads, whether they are decoded afresh or
// the remembered ones: the same bytes the same digest, and other bytes of the
// same size (in a small or a large file) their own.
TEST_F(ChannelsTest, EveryOpeningStampsTheBytesItReads) {
  std::string large;
  for (int i = 0; large.size() < 400 * 1024; ++i) large += "\x8D\x5C," + std::to_string(i) + "\r\n";
  for (const std::string& original : {std::string("12,3\r\n"), large}) {
    SCOPED_TRACE(original.size());
    std::string bytes = original;
    const auto stampOf = [this](const std::string& b) {
      WriteBytes(dir_ / "in.txt", b);
      platform::FileStamp stamp;
      Open(dir_ / "in.txt", OpenMode::Input, 1, &stamp);
      Close(1);
      return stamp;
    };
    for (int round = 0; round < 4; ++round) {
      if (round == 2) bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == '7' ? '8' : '7';
      const platform::FileStamp stamp = stampOf(bytes);
      EXPECT_EQ(stamp.size, static_cast<std::int64_t>(bytes.size()));
      EXPECT_EQ(stamp.digest, platform::FileDigest(bytes)) << "round " << round;
    }
    EXPECT_NE(platform::FileDigest(bytes), platform::FileDigest(original));
  }
}

// A large file is compared with the remembered one a block at a time: a
// change anywhere (past the first block too), a longer or a shorter file is
// read afresh, while a channel still open on the earlier text keeps reading
// it unchanged.
TEST_F(ChannelsTest, ChangedLargeFileIsReadAfreshWhileEarlierChannelsKeepTheirText) {
  std::string original;
  for (int i = 0; original.size() < 3 * 1024 * 1024; ++i)
    original += "\x90\xDF" + std::to_string(i) + ",  12.50,  -3.25\r\n";
  const std::string lastLine = "\x90\xDF" + std::string("99,  12.50,  -3.25");
  original += lastLine;
  struct Change {
    const char* what;
    std::size_t at;          // byte replaced by 'X' (npos for none)
    std::string appended;    // bytes added at the end
    std::size_t cut;         // bytes removed from the end
    std::string expectLast;  // the last line read from the changed file
  };
  const std::string utf8Last = "節99,  12.50,  -3.25";
  const Change changes[] = {
      {"past the first block", original.size() - 2, "", 0, "節99,  12.50,  -3.X5"},
      {"longer", std::string::npos, "7", 0, utf8Last + "7"},
      {"shorter", std::string::npos, "", 1, "節99,  12.50,  -3.2"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir_ / "big.txt", original);
    Open(dir_ / "big.txt", OpenMode::Input, 1);
    Open(dir_ / "big.txt", OpenMode::Input, 2);  // the same text, shared
    std::string changed = original;
    if (c.at != std::string::npos) changed[c.at] = 'X';
    changed += c.appended;
    changed.resize(changed.size() - c.cut);
    WriteBytes(dir_ / "big.txt", changed);
    Open(dir_ / "big.txt", OpenMode::Input, 3);
    std::string last1, last3;
    while (!Eof(1)) last1 = LineInput(1);
    while (!Eof(3)) last3 = std::string(LineInputView(3));
    EXPECT_EQ(last1, utf8Last);
    EXPECT_EQ(last3, c.expectLast);
    EXPECT_EQ(InputText(2), "節0");
    Close(1);
    Close(2);
    Close(3);
    // The changed file is now the remembered one, and is read as it is.
    Open(dir_ / "big.txt", OpenMode::Input, 1);
    while (!Eof(1)) last1 = LineInput(1);
    EXPECT_EQ(last1, c.expectLast);
    Close(1);
  }
}

// The line named by messages: where the last field ended, or the line of a
// byte that is not CP932.
TEST_F(ChannelsTest, LastFieldLineNamesWhereTheReadingStands) {
  OpenWith("HEAD\r\na,b\r\nc\r\n\r\nd\x80\r\n");
  LineInput(1);
  EXPECT_EQ(LastFieldLine(1), 1);
  InputText(1);
  EXPECT_EQ(LastFieldLine(1), 2);
  InputText(1);
  EXPECT_EQ(LastFieldLine(1), 2);
  InputText(1);
  EXPECT_EQ(LastFieldLine(1), 3);
  InputText(1);  // the empty line
  EXPECT_EQ(LastFieldLine(1), 4);
  EXPECT_EQ(ErrorNumberOf([] { InputText(1); }), platform::ErrInvalidCharacter);
  EXPECT_EQ(LastFieldLine(1), 5);
}

// A number field's value is Val of its text, to the last bit (the sign of a
// zero included), whatever shortcut the reading takes for plain decimals; the
// whole-number reads round and refuse exactly as CInt and CLng do.
TEST_F(ChannelsTest, NumberFieldValueIsValOfItsText) {
  const std::string bytes =
      "1,-12,+7,0,-0,-.0,007,7.,.5,+.5,-.5,0.1,0.3,4.35,12.5,-2.5,3.5\r\n"
      "123456789012345,1234567890123456,0.000000000000001,3.14159265358979,"
      "99999999999999.9,1.23456789012345678,98765432109876543210\n"
      "-,.,+,1e,1e3,1E-05,1d2,2.5e+1,12abc,1.2.3,--1,++1,-+1, 9 ,\"1 2\",\"  -4.5 \",\"- 5\",\"5 -\",\"1\t2\",\"+ .5\",\"6000        \",\"  \",\"\",,\r\n"
      "32767,32767.4,32767.5,-32768.5,-32769,2147483647.5,-2147483648.5,2147483648,1e400,-1e400,1e-400\n"
      "\x90\xDF,5";
  std::vector<std::string> texts;
  OpenWith(bytes);
  while (!Eof(1)) texts.push_back(InputNumberText(1));
  Close(1);
  ASSERT_GE(texts.size(), 40u);

  auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  OpenWith(bytes);
  for (const std::string& t : texts) {
    // A number too large for a Double overflows instead of taking Val's clamp.
    if (std::fabs(Val(t)) == std::numeric_limits<double>::max()) {
      EXPECT_EQ(ErrorNumberOf([] { InputNumber(1); }), platform::ErrOverflow) << "field \"" << t << "\"";
      continue;
    }
    EXPECT_EQ(bits(InputNumber(1)), bits(Val(t))) << "field \"" << t << "\"";
  }
  EXPECT_TRUE(Eof(1));
  Close(1);

  // The same outcome, value or overflow, as the conversion of the text.
  auto sameAs = [&](auto read, auto convert) {
    OpenWith(bytes);
    for (const std::string& t : texts) {
      int expectedError = 0;
      int64_t expected = 0;
      try {
        expected = convert(Val(t));
      } catch (const PlatformError& e) {
        expectedError = e.Number();
      }
      int64_t got = 0;
      const int error = ErrorNumberOf([&] { got = read(1); });
      EXPECT_EQ(error, expectedError) << "field \"" << t << "\"";
      if (error == 0 && expectedError == 0) {
        EXPECT_EQ(got, expected) << "field \"" << t << "\"";
      }
    }
    Close(1);
  };
  sameAs([](int c) { return InputInt16(c); }, [](double v) { return CInt(v); });
  sameAs([](int c) { return InputInt32(c); }, [](double v) { return CLng(v); });

  // A few values spelled out, so that the check above cannot agree on a fault.
  OpenWith("+.5,-0,1e,12abc,\"1 2\",.,-,4.35,2.5,3.5,1234567890123456,1e3\r\n");
  EXPECT_EQ(InputNumber(1), 0.5);
  const double negativeZero = InputNumber(1);
  EXPECT_EQ(negativeZero, 0.0);
  EXPECT_TRUE(std::signbit(negativeZero));
  EXPECT_EQ(InputNumber(1), 1.0);
  EXPECT_EQ(InputNumber(1), 12.0);
  EXPECT_EQ(InputNumber(1), 12.0);
  EXPECT_EQ(InputNumber(1), 0.0);
  EXPECT_EQ(InputNumber(1), 0.0);
  EXPECT_EQ(InputNumber(1), 4.35);
  EXPECT_EQ(InputInt16(1), 2);
  EXPECT_EQ(InputInt16(1), 4);
  EXPECT_EQ(InputNumber(1), 1234567890123456.0);
  EXPECT_EQ(InputNumber(1), 1000.0);
  EXPECT_TRUE(Eof(1));
}

// Buffers carried from one opened file to the next never show the earlier
// file's text, whichever is larger.
TEST_F(ChannelsTest, NextFileReadsOnlyItsOwnText) {
  std::string large;
  for (int i = 0; i < 20000; ++i) large += std::to_string(i) + ",\x90\xDF\r\n";
  WriteBytes(dir_ / "large.txt", large);
  WriteBytes(dir_ / "small.txt", "7,\"a\"");
  for (int round = 0; round < 2; ++round) {
    Open(dir_ / "large.txt", OpenMode::Input, 1);
    Open(dir_ / "small.txt", OpenMode::Input, 2);
    EXPECT_EQ(InputInt32(1), 0);
    EXPECT_EQ(InputText(1), "節");
    EXPECT_EQ(InputInt32(2), 7);
    EXPECT_EQ(InputText(2), "a");
    EXPECT_TRUE(Eof(2));
    Close(round == 0 ? 1 : 2);
    Close(round == 0 ? 2 : 1);
  }
  Open(dir_ / "small.txt", OpenMode::Input, 3);
  EXPECT_EQ(LineInput(3), "7,\"a\"");
  EXPECT_TRUE(Eof(3));
}

TEST_F(ChannelsTest, ReadingPastTheEndIsAnError) {
  OpenWith("1\r\n");
  EXPECT_EQ(InputNumber(1), 1.0);
  EXPECT_TRUE(Eof(1));
  EXPECT_EQ(ErrorNumberOf([] { InputNumber(1); }), platform::ErrInputPastEnd);
  EXPECT_EQ(ErrorNumberOf([] { InputText(1); }), platform::ErrInputPastEnd);
  EXPECT_EQ(ErrorNumberOf([] { LineInput(1); }), platform::ErrInputPastEnd);
  Close(1);

  OpenWith("");
  EXPECT_TRUE(Eof(1));
  EXPECT_EQ(ErrorNumberOf([] { InputText(1); }), platform::ErrInputPastEnd);
}

TEST_F(ChannelsTest, InvalidByteIsReportedWhenTheReadReachesIt) {
  OpenWith("TITLE\r\n1,2\r\nab\x80" "c,3\r\n");
  EXPECT_EQ(LineInput(1), "TITLE");
  EXPECT_EQ(InputNumber(1), 1.0);
  EXPECT_EQ(InputNumber(1), 2.0);
  EXPECT_FALSE(Eof(1));
  try {
    InputText(1);
    FAIL() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.Number(), platform::ErrInvalidCharacter);
    const std::string what = e.what();
    EXPECT_NE(what.find("line 3, column 3"), std::string::npos) << what;
    EXPECT_NE(what.find("in.txt"), std::string::npos) << what;
  }
  Close(1);

  OpenWith("ok\r\n\xFF\r\n");
  EXPECT_EQ(LineInput(1), "ok");
  EXPECT_EQ(ErrorNumberOf([] { LineInput(1); }), platform::ErrInvalidCharacter);
}

TEST_F(ChannelsTest, LineInput) {
  OpenWith("a, b\r\n\r\nb\nc");
  EXPECT_EQ(LineInput(1), "a, b");
  EXPECT_EQ(LineInput(1), "");
  EXPECT_EQ(LineInput(1), "b");
  EXPECT_EQ(LineInput(1), "c");
  EXPECT_TRUE(Eof(1));
  Close(1);

  // After a field, the whole-line read takes the rest of that line.
  OpenWith("12 rest of line\r\nnext\r\n");
  EXPECT_EQ(InputNumber(1), 12.0);
  EXPECT_EQ(LineInput(1), "rest of line");
  EXPECT_EQ(LineInput(1), "next");
}

TEST_F(ChannelsTest, RewindReadsAgainFromTheFirstLine) {
  OpenWith("1,2,\r\nnext");
  EXPECT_EQ(InputText(1), "1");
  EXPECT_EQ(InputText(1), "2");
  EXPECT_EQ(InputText(1), "");  // after the last ",": one empty field
  EXPECT_EQ(LineInput(1), "next");
  EXPECT_TRUE(Eof(1));
  Rewind(1);
  EXPECT_FALSE(Eof(1));
  EXPECT_EQ(LineInput(1), "1,2,");
  EXPECT_EQ(LastFieldLine(1), 1);
  EXPECT_EQ(LineInput(1), "next");
  Close(1);

  Open(dir_ / "out.txt", OpenMode::Output, 2);
  EXPECT_EQ(ErrorNumberOf([] { Rewind(2); }), platform::ErrBadFileNameOrNumber);
  EXPECT_EQ(ErrorNumberOf([] { Rewind(3); }), platform::ErrBadFileNameOrNumber);
}

TEST_F(ChannelsTest, PrintForms) {
  const std::string path = dir_ / "out.txt";
  Open(path, OpenMode::Output, 2);
  PrintText(2, "A");
  PrintNumber(2, 3);
  PrintNumber(2, -3);
  PrintText(2, ",");
  PrintNumber(2, 12.5);
  PrintLine(2);
  PrintLine(2, "ｷｬﾝｾﾙ～");
  PrintText(2, "open line ");
  PrintNumber(2, 7L);
  Close(2);
  EXPECT_EQ(ReadBytes(path), "A 3 -3 , 12.5 \r\n\xB7\xAC\xDD\xBE\xD9\x81\x60\r\nopen line  7 ");
}

TEST_F(ChannelsTest, OutputEmptiesAndAppendExtends) {
  const std::string path = dir_ / "out.txt";
  WriteBytes(path, "old content\r\n");
  Open(path, OpenMode::Output, 1);
  EXPECT_EQ(ReadBytes(path), "");  // emptied at open
  Close(1);
  EXPECT_EQ(ReadBytes(path), "");

  Open(path, OpenMode::Append, 1);
  PrintLine(1, "one");
  Close(1);
  Open(path, OpenMode::Append, 1);
  PrintLine(1, "two");
  Close(1);
  EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n");
}

TEST_F(ChannelsTest, LargeFileRoundTripAcrossBufferBoundaries) {
  const std::string path = dir_ / "big.txt";
  constexpr int kRows = 60000;
  Open(path, OpenMode::Output, 1);
  for (int i = 1; i <= kRows; ++i) {
    PrintText(1, "節点");
    PrintText(1, std::to_string(i));
    PrintLine(1, ",ｱ\"x\"");
  }
  Close(1);
  Open(path, OpenMode::Input, 1);
  int rows = 0;
  while (!Eof(1)) {
    const std::string name = InputText(1);
    const std::string quoted = InputText(1);
    ++rows;
    if (name != "節点" + std::to_string(rows) || quoted != "ｱ\"x\"") {
      FAIL() << "row " << rows << ": " << name << " / " << quoted;
    }
  }
  EXPECT_EQ(rows, kRows);
}

TEST_F(ChannelsTest, ChannelTable) {
  const std::string path = dir_ / "f.txt";
  WriteBytes(path, "x\r\n");
  EXPECT_EQ(FreeFile(), 1);
  Open(path, OpenMode::Input, 1);
  EXPECT_EQ(FreeFile(), 2);
  EXPECT_EQ(ErrorNumberOf([&] { Open(path, OpenMode::Input, 1); }), platform::ErrFileAlreadyOpen);
  EXPECT_EQ(ErrorNumberOf([&] { Open(path, OpenMode::Input, 0); }), platform::ErrBadFileNameOrNumber);
  EXPECT_EQ(ErrorNumberOf([&] { Open(path, OpenMode::Input, 256); }), platform::ErrBadFileNameOrNumber);
  EXPECT_EQ(ErrorNumberOf([&] { Open("", OpenMode::Input, 3); }), platform::ErrBadFileNameOrNumber);
  EXPECT_EQ(ErrorNumberOf([&] { Open(dir_ / "missing", OpenMode::Input, 3); }), platform::ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { Open(dir_.Path(), OpenMode::Input, 3); }), platform::ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { Open(dir_ / "no/such/f", OpenMode::Output, 3); }), platform::ErrFileNotFound);
  EXPECT_FALSE(IsOpen(3));
  EXPECT_EQ(ErrorNumberOf([] { PrintText(1, "x"); }), platform::ErrBadFileNameOrNumber);  // input channel
  EXPECT_EQ(ErrorNumberOf([] { Eof(9); }), platform::ErrBadFileNameOrNumber);

  // Closing what is not open is harmless.
  Close(1);
  Close(1);
  Close(0);
  Close(999);
  EXPECT_FALSE(IsOpen(1));

  for (int n = 1; n <= kMaxChannel; ++n) Open(path, OpenMode::Input, n);
  EXPECT_EQ(ErrorNumberOf([] { FreeFile(); }), platform::ErrTooManyFiles);
  CloseAll();
  EXPECT_EQ(FreeFile(), 1);
}

TEST_F(ChannelsTest, GuardClosesOnEveryPath) {
  const std::string path = dir_ / "f.txt";
  WriteBytes(path, "1,2\r\n");
  auto reader = [&](bool fail) {
    Open(path, OpenMode::Input, 1);
    ChannelGuard guard(1);
    InputNumber(1);
    if (fail) throw std::runtime_error("fault in the middle");
  };
  reader(false);
  EXPECT_FALSE(IsOpen(1));
  EXPECT_THROW(reader(true), std::runtime_error);
  EXPECT_FALSE(IsOpen(1));
  // A past-end fault from the reader itself also closes the channel.
  auto pastEnd = [&] {
    Open(path, OpenMode::Input, 1);
    ChannelGuard guard(1);
    for (int i = 0; i < 3; ++i) InputNumber(1);
  };
  EXPECT_THROW(pastEnd(), PlatformError);
  EXPECT_FALSE(IsOpen(1));
}

TEST_F(ChannelsTest, AtomicOutputReplacesOnlyOnCleanClose) {
  const std::string path = dir_ / "model.dat";
  WriteBytes(path, "old\r\n");
  auto writer = [&](bool fail) {
    Open(path, OpenMode::OutputAtomic, 2);
    ChannelGuard guard(2);
    PrintLine(2, "new");
    EXPECT_EQ(ReadBytes(path), "old\r\n");  // nothing visible before the close
    if (fail) throw std::runtime_error("writer fault");
  };
  EXPECT_THROW(writer(true), std::runtime_error);
  EXPECT_FALSE(IsOpen(2));
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(testfiles::Listing(dir_.Path()), std::vector<std::string>{"model.dat"});

  writer(false);
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(testfiles::Listing(dir_.Path()), std::vector<std::string>{"model.dat"});

  // An error exit that discards explicitly keeps the old file too.
  Open(path, OpenMode::OutputAtomic, 2);
  PrintLine(2, "half");
  Discard(2);
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// A scratch output replaces its target just as atomically, but its close
// does not wait for the disk: a disk that cannot keep the file fails only
// the forced one.
TEST_F(ChannelsTest, ScratchOutputIsReplacedWithoutWaitingForTheDisk) {
  const std::string path = dir_ / "OutCrt.txt";
  WriteBytes(path, "old\r\n");
  Open(path, OpenMode::OutputScratch, 2);
  PrintLine(2, "half");
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  Discard(2);
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(testfiles::Listing(dir_.Path()), std::vector<std::string>{"OutCrt.txt"});

  platform::AtomicFileWriter::FailureHook = [](platform::AtomicFileWriter::Stage s) {
    return s == platform::AtomicFileWriter::Stage::Sync;
  };
  struct Case {
    OpenMode mode;
    bool replaced;
  };
  for (const Case& c : {Case{OpenMode::OutputAtomic, false}, Case{OpenMode::OutputScratch, true}}) {
    SCOPED_TRACE(c.mode == OpenMode::OutputAtomic ? "forced" : "scratch");
    WriteBytes(path, "old\r\n");
    Open(path, c.mode, 2);
    PrintLine(2, "new");
    EXPECT_EQ(ErrorNumberOf([] { Close(2); }), c.replaced ? 0 : platform::ErrDeviceIo);
    EXPECT_FALSE(IsOpen(2));
    EXPECT_EQ(ReadBytes(path), c.replaced ? "new\r\n" : "old\r\n");
    EXPECT_EQ(testfiles::Listing(dir_.Path()), std::vector<std::string>{"OutCrt.txt"});
  }
  platform::AtomicFileWriter::FailureHook = nullptr;
}

TEST_F(ChannelsTest, NamesAreFoundWithoutRegardToCase) {
  WriteBytes(dir_ / "zelkwin.ini", "[Data File]\r\n");
  Open(dir_ / "ZELKWIN.INI", OpenMode::Input, 1);
  EXPECT_EQ(LineInput(1), "[Data File]");
  Close(1);
  Open(dir_ / "ZELKWIN.INI", OpenMode::Output, 1);
  PrintLine(1, "x");
  Close(1);
  EXPECT_EQ(testfiles::Listing(dir_.Path()), std::vector<std::string>{"zelkwin.ini"});
  EXPECT_EQ(ReadBytes(dir_ / "zelkwin.ini"), "x\r\n");
  // Paths written with "\" work too.
  std::string windowsStyle = dir_ / "zelkwin.ini";
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  Open(windowsStyle, OpenMode::Input, 1);
  EXPECT_EQ(LineInput(1), "x");
}

}  // namespace
}  // namespace zelk::vb
