/*
 * Checks how settings files made of sections and key=value lines are looked up and edited in
 * place. A test typically puts exact CP932 bytes on disk, calls the profile functions with UTF-8
 * names and values, then compares either the value returned or the whole file byte for byte, so
 * that an edit touching a neighbouring line shows up. The fixture gives the tests a temporary
 * folder and one settings path in it. One test also sets the static failure hook of the atomic
 * file writer, which outlives the fixture and has to be cleared again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files_temp_dir.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/text/Cp932.h"

namespace zelk::platform {
namespace {

using testfiles::Listing;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

// A settings file as a person might have edited it: comments, blank lines,
// an unknown section, odd spacing and letter case, a LF-only line, a value in
// Japanese, and a last line without a line end.
std::string HandWritten() {
  // Several tests depend on the exact text: the indented timercountmax line is searched for
  // literally, and FontName1 must stay last and without a line end, since both reading and
  // appending after such a line are tested.
  return text::Utf8ToCp932(
      "; settings of the frame program\r\n"
      "\r\n"
      "[RecentFile]\r\n"
      "File1=/data/frame.dat\r\n"
      "File2=\r\n"
      "\r\n"
      "[Unknown]\r\n"
      "Foo = bar ; kept\r\n"
      "\r\n"
      "[status]\r\n"
      "  timercountmax =  5  \r\n"
      "LastFileFolder=/data/構造/\n"
      "Bukken=\"その他の部材\"\r\n"
      "\r\n"
      "\r\n"
      "[Font]\r\n"
      "FontName1=ＭＳ ゴシック");
}

class ProfileTest : public ::testing::Test {
 protected:
  // Must stay declared before path_, whose initializer uses it; members are initialized in
  // declaration order.
  testfiles::TempDir dir_;
  std::string path_ = dir_ / "Zelk3dio.ini";
};

// The default "<default>" occurs nowhere in the file, so a key that is present but empty can be
// told from one that is missing.
TEST_F(ProfileTest, Lookup) {
  WriteBytes(path_, HandWritten());
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"RecentFile", "File1", "/data/frame.dat"},
      {"RecentFile", "File2", ""},               // present and empty: not the default
      {"RecentFile", "File3", "<default>"},      // missing key
      {"Status", "TimerCountMAX", "5"},          // case ignored, blanks trimmed
      {"STATUS", "lastfilefolder", "/data/構造/"},  // LF-only line
      {"Status", "Bukken", "\"その他の部材\""},  // quotes kept
      {"Unknown", "Foo", "bar ; kept"},
      {"Font", "FontName1", "ＭＳ ゴシック"},    // last line without a line end
      {"Missing", "File1", "<default>"},         // missing section
      {"Status", "File1", "<default>"},          // key of another section
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", path_), c.expected)
        << c.section << "/" << c.key;
  }
  EXPECT_EQ(GetPrivateProfileString("Status", "x", "d", dir_ / "missing.ini"), "d");
  // The file on disk is named Zelk3dio.ini: its name is matched without regard to letter case too.
  EXPECT_EQ(GetPrivateProfileString("Status", "timercountmax", "d", dir_ / "ZELK3DIO.INI"), "5");
}

// The limit counts CP932 bytes, not the UTF-8 bytes returned. In K1, 254 letters plus the two
// bytes of 節 make 256, so the whole character is dropped and 254 remain. In K2, 253 plus 2 make
// exactly 255, so 節 stays and only the x is cut.
TEST_F(ProfileTest, LongValuesAreCutAt255BytesWithoutSplittingACharacter) {
  const std::string a254(254, 'a');
  WriteBytes(path_, text::Utf8ToCp932("[S]\r\nK1=" + a254 + "節\r\nK2=" + std::string(253, 'b') +
                                      "節x\r\nK3=" + std::string(300, 'c') + "\r\n"));
  EXPECT_EQ(GetPrivateProfileString("S", "K1", "", path_), a254);
  EXPECT_EQ(GetPrivateProfileString("S", "K2", "", path_), std::string(253, 'b') + "節");
  EXPECT_EQ(GetPrivateProfileString("S", "K3", "", path_), std::string(255, 'c'));
}

TEST_F(ProfileTest, WritingOneKeyChangesOnlyThatLine) {
  const std::string original = HandWritten();
  WriteBytes(path_, original);
  ASSERT_TRUE(WritePrivateProfileString("Status", "TimerCountMAX", " 10", path_));
  std::string expected = original;
  const std::string oldLine = "  timercountmax =  5  ";
  // The whole line is replaced: its indentation goes and the key takes the caller's spelling. The
  // blank before 10 is stored as given and trimmed only on reading.
  expected.replace(expected.find(oldLine), oldLine.size(), "TimerCountMAX= 10");
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_EQ(GetPrivateProfileString("Status", "TimerCountMAX", "", path_), "10");
  // Writing the same value back leaves the file as it is.
  ASSERT_TRUE(WritePrivateProfileString("Status", "TimerCountMAX", " 10", path_));
  EXPECT_EQ(ReadBytes(path_), expected);
  // The file is alone in its folder, so the writes left no temporary file behind.
  EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"Zelk3dio.ini"});
}

TEST_F(ProfileTest, NewKeysAndSections) {
  WriteBytes(path_, HandWritten());
  ASSERT_TRUE(WritePrivateProfileString("status", "DataDrive", "/data/", path_));
  ASSERT_TRUE(WritePrivateProfileString("Font", "FontSize1", "9", path_));
  // The section does not exist yet: this write appends it after a blank line, and the next one
  // must find it and add its key there.
  ASSERT_TRUE(WritePrivateProfileString("Force", "MoptiVBM", " 0", path_));
  ASSERT_TRUE(WritePrivateProfileString("Force", "McmbBMtxt", "0.00", path_));
  const std::string expected = text::Utf8ToCp932(
      "; settings of the frame program\r\n"
      "\r\n"
      "[RecentFile]\r\n"
      "File1=/data/frame.dat\r\n"
      "File2=\r\n"
      "\r\n"
      "[Unknown]\r\n"
      "Foo = bar ; kept\r\n"
      "\r\n"
      "[status]\r\n"
      "  timercountmax =  5  \r\n"
      "LastFileFolder=/data/構造/\n"
      "Bukken=\"その他の部材\"\r\n"
      "DataDrive=/data/\r\n"  // at the end of its section, before its blank lines
      "\r\n"
      "\r\n"
      "[Font]\r\n"
      "FontName1=ＭＳ ゴシック\r\n"  // the open last line gets its line end
      "FontSize1=9\r\n"
      "\r\n"
      "[Force]\r\n"
      "MoptiVBM= 0\r\n"
      "McmbBMtxt=0.00\r\n");
  EXPECT_EQ(ReadBytes(path_), expected);
}

// A section that starts a new file gets no blank line before it. The half-width ･ is the single
// byte A5 in CP932, while 柱 takes two.
TEST_F(ProfileTest, MissingFileIsCreatedInCp932) {
  ASSERT_TRUE(WritePrivateProfileString("Status", "Bukken1", "柱", path_));
  ASSERT_TRUE(WritePrivateProfileString("Status", "Unit", "t･m", path_));
  EXPECT_EQ(ReadBytes(path_), "[Status]\r\nBukken1=\x92\x8C\r\nUnit=t\xA5m\r\n");
}

// The value ends at its first line break; otherwise the rest would be read back as a section and a
// key of its own.
TEST_F(ProfileTest, ValuesCannotAddLines) {
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "one\r\n[Evil]\r\nx=1", path_));
  EXPECT_EQ(ReadBytes(path_), "[S]\r\nK=one\r\n");
}

// [a] names the same section as [A], yet neither it nor the second k is read or changed.
TEST_F(ProfileTest, DuplicateSectionsAndKeysUseTheFirst) {
  WriteBytes(path_, "[A]\r\nk=1\r\nk=2\r\n[B]\r\n[a]\r\nk=3\r\n");
  EXPECT_EQ(GetPrivateProfileString("A", "K", "", path_), "1");
  ASSERT_TRUE(WritePrivateProfileString("A", "K", "9", path_));
  EXPECT_EQ(ReadBytes(path_), "[A]\r\nK=9\r\nk=2\r\n[B]\r\n[a]\r\nk=3\r\n");
}

// Names have to be scanned by character: taking the first 0x5D byte as the closing bracket would
// cut the section name in the middle of "‐". The key "表" likewise has 0x5C as its second byte.
TEST_F(ProfileTest, DoubleByteNamesWithBracketLikeBytes) {
  // "ソ" is 0x83 0x5C and "] " could hide in a second byte: 0x81 0x5D is "‐".
  WriteBytes(path_, text::Utf8ToCp932("[ソ‐]\r\n表=1\r\n"));
  EXPECT_EQ(GetPrivateProfileString("ソ‐", "表", "", path_), "1");
  ASSERT_TRUE(WritePrivateProfileString("ソ‐", "表", "2", path_));
  EXPECT_EQ(ReadBytes(path_), text::Utf8ToCp932("[ソ‐]\r\n表=2\r\n"));
}

TEST_F(ProfileTest, FailedWritesChangeNothing) {
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", dir_ / "no/such/folder.ini"));
  std::filesystem::create_directory(dir_ / "folder.ini");
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", dir_ / "folder.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.ini"));

  WriteBytes(path_, "[S]\r\nK=old\r\n");
  // Makes the writer fail at the rename stage, where the old file must still be intact.
  AtomicFileWriter::FailureHook = [](AtomicFileWriter::Stage s) {
    return s == AtomicFileWriter::Stage::Rename;
  };
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "new", path_));
  // The hook is static, so left in place it would make later writes in this process fail as well.
  AtomicFileWriter::FailureHook = nullptr;
  EXPECT_EQ(ReadBytes(path_), "[S]\r\nK=old\r\n");
  // The listing also shows that the failed writes created neither the missing parent folder "no"
  // nor a leftover temporary file.
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"Zelk3dio.ini", "folder.ini"}));
}

// The entries mix replaced lines (File1, TimerCountMAX), keys new to a section (File3 to File10),
// a section whose last line is open (Font) and a new section (Force), so the batch has to match
// single writes in placement and line ends too.
TEST_F(ProfileTest, BatchWriteEqualsWritesInSequence) {
  const std::string one = dir_ / "one.ini";
  const std::string many = dir_ / "many.ini";
  WriteBytes(one, HandWritten());
  WriteBytes(many, HandWritten());
  std::vector<ProfileEntry> entries;
  for (int i = 1; i <= 10; ++i) entries.push_back({"RecentFile", "File" + std::to_string(i), "/d/f" + std::to_string(i)});
  entries.push_back({"Status", "TimerCountMAX", " 3"});
  entries.push_back({"Status", "LastFileFolder", "/新/"});
  for (int c : {1, 2, 3, 30, 46}) {
    entries.push_back({"Font", "RColor" + std::to_string(c), "0"});
    entries.push_back({"Font", "FontSize" + std::to_string(c), "10.5"});
  }
  entries.push_back({"Force", "MoptiVBM", " 0"});
  entries.push_back({"Force", "KtxtWarningLevel", "0.800"});
  entries.push_back({"Force", "MoptiVBM", " 1"});  // the same key twice: the last wins
  for (const ProfileEntry& e : entries) ASSERT_TRUE(WritePrivateProfileString(e.section, e.key, e.value, one));
  ASSERT_TRUE(WritePrivateProfileStrings(entries, many));
  EXPECT_EQ(ReadBytes(many), ReadBytes(one));
  EXPECT_EQ(GetPrivateProfileString("Force", "MoptiVBM", "", many), "1");

  // And from no file at all.
  ASSERT_TRUE(WritePrivateProfileStrings(entries, dir_ / "fresh.ini"));
  for (const ProfileEntry& e : entries) {
    // Stored twice, so its first entry (" 0") would not match the final value 1.
    if (e.key == "MoptiVBM") continue;
    // Reading trims the leading blank, so " 3" is expected back as "3". The call to front() needs
    // non-empty values, which these entries have.
    EXPECT_EQ(GetPrivateProfileString(e.section, e.key, "?", dir_ / "fresh.ini"),
              e.value.substr(e.value.front() == ' ' ? 1 : 0));
  }
}

}  // namespace
}  // namespace zelk::platform
