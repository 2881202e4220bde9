// A save never damages the file it replaces, refuses what would not read back,
// and reports every failure with result 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "model/DataFileWriter.h"
#include "model/TextUtil.h"
#include "support/WriterModel.h"
#include "platform/Files.h"
#include "platform/vb/Channels.h"

namespace zelk::model::writer_test {
namespace {

// Drives DataFileSave over models that hold a deliberate defect, and over paths and write stages
// that fail, checking the result code, the message box and the bytes at the target together. The
// writer takes its input from the shared model tables and DataFilePath, so a test fills the tables
// first and then calls SaveTo, which sets the path and hands back the result. The tests for
// refused texts and failed writes put kOldBytes at the target before each save, so a truncated or
// rewritten target shows in the comparison. The WriterPieces tests need no model: they hold two
// fast helpers to the output of slower routines.
const std::string kOldBytes = "START old file, kept byte for byte\r\n";

class WriterSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshModel();
    AddNode({1, "0", "0", "0", "", 0, 0, 0, "", 0, ""});
  }
  // Both are shared by the whole program, so they are reset even when an assertion ends a test
  // early. The hook must not outlive its test: it holds a reference to a case on that test's
  // stack.
  void TearDown() override {
    DataFilePath.clear();
    platform::AtomicFileWriter::FailureHook = nullptr;
  }

  // The result starts at -1, neither success (0) nor refusal (2), so a save that forgets to set it
  // fails either comparison.
  int32_t SaveTo(const std::string& path) {
    DataFilePath = path;
    int32_t result = -1;
    DataFileSave(result);
    return result;
  }
};

TEST_F(WriterSafetyTest, ReservedSectionSymbolIsRefusedAndTheFileIsUntouched) {
  struct Case {
    const char* symbol;
    // The symbol as the message names it, trimmed and in capitals: " stop " is reported as STOP.
    const char* shown;
  };
  const Case cases[] = {
      {"node", "NODE"},          // one of the ten, in any letter case
      {" stop ", "STOP"},
      {"Spring", "SPRING"},      // every other keyword, older formats' included
      {"F-NODE2", "F-NODE2"},
      {"m-panel", "M-PANEL"},
      {"<c1", "<C1"},            // would read as a comment marker
  };
  TempFolder folder("reserved");
  const std::string path = folder.File("model.dat");
  for (const Case& c : cases) {
    FreshModel();
    // A valid section comes first, so the check has to go past row 1 to find the bad symbol.
    AddSection({"C1", 1, 1, 1, {"600", "600"}, 0, 0, {}, ""});
    AddSection({c.symbol, 1, 1, 1, {"600", "600"}, 0, 0, {}, ""});
    AddSection({"stop", 1, 1, 1, {"600", "600"}, 0, 0, {}, ""});  // only the first is reported
    WriteBytes(path, kOldBytes);
    CapturedBoxes boxes;
    EXPECT_EQ(SaveTo(path), 2) << c.symbol;
    ASSERT_EQ(boxes.prompts.size(), 1u) << c.symbol;
    EXPECT_EQ(boxes.prompts[0], std::string(c.shown) +
                                    "は予約語で断面記号としては使えません。別の記号に変更してください。");
    EXPECT_EQ(boxes.styles[0], platform::vbOKOnly);
    EXPECT_EQ(ReadBytes(path), kOldBytes) << c.symbol;
  }
  // Symbols that merely contain a keyword are fine.
  EXPECT_EQ(SectionSymbolReservedCheck("NODE1"), 0);
  // The marker character counts only at the start of a symbol: "<c1" is refused above, "C<1"
  // passes.
  EXPECT_EQ(SectionSymbolReservedCheck("C<1"), 0);
}

TEST_F(WriterSafetyTest, TextsThatWouldSplitAFieldAreRefusedNamingTableAndRow) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* keyword;
    int32_t row;
    const char* text;
    // Both flags are compared for every case, so a row that omits them also asserts that its fault
    // is a plain one, neither an encoding fault nor a quote fault.
    bool notEncodable = false;
    bool quote = false;
  };
  const Case cases[] = {
      {"comma in a coordinate", [] { NodeXText[1] = Fixed("1,5", 16); }, "NODE", 1, "1,5"},
      {"leading quote in a panel symbol",
       [] {
         // Node 1 is already in the table when this runs, so the fault lies in row 2. This shows
         // that the reported row is really counted and not fixed at 1.
         AddNode({2, "0", "0", "0", "", 0, 0, 0, "", 0, ""});
         NodeAttributeTable[2].PanelSymbol = Fixed("\"P1", 7);
       },
       "NODE", 2, "\"P1"},
      {"comma in a section value",
       [] { AddSection({"C1", 1, 1, 1, {"600", "6,00"}, 0, 0, {}, ""}); }, "SECTION", 1, "6,00"},
      {"unit-load symbol that reads as a keyword",
       [] {
         // The tables count from 1: the count is raised first and then serves as the index of the
         // new record.
         UnitLoadRecord& u = UnitLoadTable[++ModelHeader.UnitLoadCount];
         u.Symbol = Fixed("STOP", 6);
       },
       "DESIGN-LOAD", 1, "STOP"},
      {"comma in a design condition", [] { DesignControl.RcBeamDt = "6,0"; }, "M-CONTROL", 3, "6,0"},
      {"comma in a design section",
       [] {
         DesignControl.DesignSectionCount = 1;
         UserDesignSections[1].Symbol = "G1";
         UserDesignSections[1].RcWidth = "4,00";
       },
       "M-SECTION", 1, "4,00"},
      {"line break in a load definition name",
       [] { LoadDefinitionTable[1].LoadDefinitionName = Fixed("a\nb", 36); }, "LOAD-DEFINITION", 1,
       "a\nb"},
      {"character without a Shift-JIS form in a title",
       [] { ModelHeader.ModelTitle = Fixed("棟 \U0001F3E0", 40); }, "TITLE", 1, "棟 \U0001F3E0", true},
      {"character without a Shift-JIS form in a material name",
       [] {
         MaterialRecord& m = MaterialTable[++ModelHeader.MaterialCount];
         m.MaterialNo = 1;
         m.MaterialName = Fixed("\u00e9tude", 20);
       },
       "MATERIAL", 1, "\u00e9tude", true},
      // A double quote would end the quoted text early: it was dropped
      // without a word.
      {"double quote in a section comment",
       [] { AddSection({"C1", 1, 1, 1, {"600", "600"}, 0, 0, {}, "2\"柱"}); }, "SECTION", 1, "2\"柱", false, true},
      {"double quote in a title", [] { ModelHeader.ModelTitle = Fixed("Say \"hi\"", 40); }, "TITLE", 1,
       "Say \"hi\"", false, true},
  };
  TempFolder folder("split");
  const std::string path = folder.File("model.dat");
  for (const Case& c : cases) {
    FreshModel();
    AddNode({1, "0", "0", "0", "", 0, 0, 0, "", 0, ""});
    // Runs after the reset and after node 1 is added, because FreshModel would wipe out the
    // defect.
    c.set();
    WriteBytes(path, kOldBytes);
    DataFileFieldFault fault;
    std::string out;
    // The text is built directly first, since DataFileSave returns only a code and a message box.
    // The fault filled in here gives the message expected from the save below.
    ASSERT_FALSE(DataFileTextBuild(0, 0, out, &fault)) << c.what;
    EXPECT_EQ(fault.keyword, c.keyword) << c.what;
    EXPECT_EQ(fault.row, c.row) << c.what;
    EXPECT_EQ(fault.text, c.text) << c.what;
    EXPECT_EQ(fault.notEncodable, c.notEncodable) << c.what;
    EXPECT_EQ(fault.quote, c.quote) << c.what;

    CapturedBoxes boxes;
    EXPECT_EQ(SaveTo(path), 2) << c.what;
    ASSERT_EQ(boxes.prompts.size(), 1u) << c.what;
    EXPECT_EQ(boxes.prompts[0], DataFileFieldFaultMessage(fault));
    // The comparison above uses the same formatter on both sides, so keyword and row are also
    // looked for literally, for example "NODE の 2 行目".
    EXPECT_NE(boxes.prompts[0].find(std::string(c.keyword) + " の " + std::to_string(c.row) + " 行目"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(path), kOldBytes) << c.what;
  }
}

TEST_F(WriterSafetyTest, QuotedFieldsAreTrimmedAndMayHoldCommas) {
  ModelHeader.ModelTitle = Fixed("   ", 40);
  std::string out;
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  EXPECT_NE(out.find("TITLE\r\n\"\"\r\n"), std::string::npos);
  ModelHeader.ModelTitle = Fixed("  a, b ", 40);
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  EXPECT_NE(out.find("TITLE\r\n\"a, b\"\r\n"), std::string::npos);
}

TEST_F(WriterSafetyTest, KeptCommentsAndTrailerReadBackWhole) {
  // Chosen for how a field is read: a comma ends an unquoted field, a leading quote opens a quoted
  // one, and leading blanks are skipped unless quoted.
  const std::vector<std::string> comments = {"plain", "with, comma", "\"quoted\", then comma",
                                             "  \"lead", "kanji、読点, と半角カンマ"};
  for (const std::string& c : comments) AddComment(CommentNode, c);
  AddComment(CommentTrailer, "\"after \",stop ");
  TempFolder folder("comments");
  ASSERT_EQ(SaveTo(folder.File("c.dat")), 0);

  // Read the file back field by field, as the reader does, the trailer line
  // by line.
  const int ch = 7;
  vb::Open(folder.File("c.dat"), vb::OpenMode::Input, ch);
  vb::ChannelGuard guard(ch);
  vb::LineInput(ch);  // header line
  std::vector<std::string> read;
  std::vector<std::string> trailer;
  bool afterStop = false;
  while (!vb::Eof(ch)) {
    // Past STOP the text is free and must be taken by whole lines. Read as fields, the trailer
    // would split at its comma and lose its quotes.
    if (afterStop) {
      trailer.push_back(vb::LineInput(ch));
      continue;
    }
    const std::string field = vb::InputText(ch);
    if (field == "STOP") {
      afterStop = true;
    } else if (!field.empty() && field[0] == '<') {
      // The comment is taken straight after its marker, so its text is never itself tested for
      // STOP or for another marker.
      read.push_back(vb::InputText(ch));
    }
  }
  // Double quotes inside a comment are not kept, while commas and leading blanks are: "  \"lead"
  // comes back as "  lead".
  EXPECT_EQ(read, (std::vector<std::string>{"plain", "with, comma", "quoted, then comma", "  lead",
                                            "kanji、読点, と半角カンマ"}));
  EXPECT_EQ(trailer, (std::vector<std::string>{"\"after \",stop "}));
}

TEST_F(WriterSafetyTest, FailedWritesLeaveTheOldFileAndReportTheFile) {
  using Stage = platform::AtomicFileWriter::Stage;
  TempFolder folder("atomic");
  struct Case {
    const char* what;
    std::string path;
    // Empty where the path itself makes the save fail; the hook then lets each stage through.
    std::optional<Stage> failAt;
    const char* cause;  // what the user is told besides the file name
  };
  const std::string existing = folder.File("existing.dat");
  const std::string directory = folder.File("folder.dat");
  std::filesystem::create_directories(directory);
  const Case cases[] = {
      {"missing folder", folder.File("no/such/folder/model.dat"), std::nullopt,
       "保存用の一時ファイルを作成できません。フォルダまたはファイルが見つかりません。"},
      {"a folder at the target path", directory, std::nullopt, "同じ名前のフォルダがあるため保存できません。"},
      {"create refused", existing, Stage::Create, "保存用の一時ファイルを作成できません。書き込みが許可されていません。"},
      {"disk full while writing", existing, Stage::Write, "書き込みに失敗しました。"},
      {"sync refused", existing, Stage::Sync, "ディスクへの保存に失敗しました。"},
      {"rename refused", existing, Stage::Rename, "元のファイルを置き換えられません。書き込みが許可されていません。"},
  };
  for (const Case& c : cases) {
    WriteBytes(existing, kOldBytes);
    platform::AtomicFileWriter::FailureHook = [&c](Stage s) { return c.failAt && *c.failAt == s; };
    CapturedBoxes boxes;
    EXPECT_EQ(SaveTo(c.path), 2) << c.what;
    ASSERT_EQ(boxes.prompts.size(), 1u) << c.what;
    EXPECT_NE(boxes.prompts[0].find(c.path), std::string::npos) << boxes.prompts[0];
    EXPECT_NE(boxes.prompts[0].find("保存できませんでした"), std::string::npos) << boxes.prompts[0];
    EXPECT_NE(boxes.prompts[0].find(c.cause), std::string::npos) << boxes.prompts[0];
    // Apart from the file name the message is the user's language: no system text in English.
    std::string rest = boxes.prompts[0];
    // The path has Latin letters of its own, so each occurrence is cut out before the search for
    // English text. The loop ends when find returns npos.
    for (std::size_t at; (at = rest.find(c.path)) != std::string::npos;) rest.erase(at, c.path.size());
    // The cast is needed because bytes of Japanese text can be negative as char, which isalpha
    // does not accept.
    EXPECT_TRUE(std::none_of(rest.begin(), rest.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
        << c.what << ": " << boxes.prompts[0];
    EXPECT_EQ(ReadBytes(existing), kOldBytes) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      EXPECT_TRUE(entry.path().filename() == "existing.dat" || entry.path().filename() == "folder.dat")
          << c.what << ": " << entry.path();
    }
  }
  // Once the fault is gone the same save replaces the file.
  platform::AtomicFileWriter::FailureHook = nullptr;
  EXPECT_EQ(SaveTo(existing), 0);
  EXPECT_EQ(ReadBytes(existing).substr(0, 5), "START");
  // kOldBytes begins with START as well, so only this comparison proves that the file was
  // replaced.
  EXPECT_NE(ReadBytes(existing), kOldBytes);
}

TEST_F(WriterSafetyTest, APathWithoutExtensionIsRefusedAndAnEmptyPathDoesNothing) {
  TempFolder folder("noext");
  CapturedBoxes boxes;
  EXPECT_EQ(SaveTo(folder.File("model")), 2);
  ASSERT_EQ(boxes.prompts.size(), 1u);
  EXPECT_NE(boxes.prompts[0].find(".dat"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.File("model")));

  // A dot in a folder name is no extension of the file.
  std::filesystem::create_directories(folder.File("v1.2"));
  // The last dot of the whole path would give ".2/model" as an extension; only the part after the
  // last separator may be searched.
  EXPECT_EQ(SaveTo(folder.File("v1.2/model")), 2);
  EXPECT_EQ(boxes.prompts.size(), 2u);

  // An empty path reports success and opens no box, so the count stays at 2.
  EXPECT_EQ(SaveTo(""), 0);
  EXPECT_EQ(boxes.prompts.size(), 2u);
}

TEST(WriterPieces, FastPairSortGivesTheSelectionSortsOrder) {
  std::mt19937 random(12345);
  for (int n : {0, 1, 2, 3, 7, 64, 500, 2001}) {
    // Range 3 forces long runs of equal keys, about 667 of each at n = 2001, while 100000 leaves
    // few repeats.
    for (int range : {3, 50, 100000}) {
      std::uniform_int_distribution<int32_t> key(1, range);
      // Element 0 is unused because the sorts count from 1. It stays in the comparison, so a sort
      // that writes there fails.
      std::vector<int32_t> keys(static_cast<std::size_t>(n) + 1);
      std::vector<int32_t> rows(static_cast<std::size_t>(n) + 1);
      for (int k = 1; k <= n; ++k) {
        keys[static_cast<std::size_t>(k)] = key(random);
        // Each row starts as its own position, so the rows reveal the order given to equal keys,
        // which the keys alone cannot show. The fast sort must match that order too.
        rows[static_cast<std::size_t>(k)] = k;
      }
      std::vector<int32_t> slowKeys = keys;
      std::vector<int32_t> slowRows = rows;
      ListPairSortAscending(n, slowKeys, slowRows);
      PairSortAscendingFast(n, keys, rows);
      EXPECT_EQ(keys, slowKeys) << n << "/" << range;
      EXPECT_EQ(rows, slowRows) << n << "/" << range;
    }
  }
}

TEST(WriterPieces, IntegerFieldsMatchFormatRight) {
  const char* patterns[] = {"0", "#0", "##0", "####0", "#####0"};
  const int64_t values[] = {0, 1, 7, 9, 10, 99, 100, 999, 12345, 99999, 100000, 123456,
                            -1, -5, -9, -10, -99, -1234, -12345, -99999, -100000};
  for (const char* p : patterns) {
    for (int64_t v : values) {
      std::string fast;
      // The field width is the pattern's length, so "##0" means 3. Several values are wider than
      // their pattern, such as 12345 in "##0", and a minus sign takes a place too; there the fast
      // routine must still do exactly what FormatRight does.
      AppendIntegerField(fast, v, static_cast<int>(std::string_view(p).size()));
      EXPECT_EQ(fast, FormatRight(static_cast<long>(v), p)) << v << " in " << p;
    }
  }
}

}  // namespace
}  // namespace zelk::model::writer_test
