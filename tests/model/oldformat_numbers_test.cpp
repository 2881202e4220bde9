// Every reader takes every number under one rule, the readers of formats
// 5.00, 6.00 and 7.00 under the rule of the 7.50 reader: a text that holds
// no number ("abc", "5OO" with letters O) or a number past the range of a
// Double ("1E999") stops the read at its line naming the text, where reading it as 0 drew a node at X = 0 and
// dropped a spring, and the converted file was then refused at the next open.
// A blank between the digits of a number ("1 2", read as 12, or as 1 with
// the 2 handed to the next field) stops it too, naming the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/InputFileRead.h"
#include "model/ModelHeader.h"
#include "model/ReadStop.h"
#include "model/ReaderV75.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/ReaderModel.h"

namespace zelk::model::reader_test {
namespace {

// One field of a data line: where its text stands, its line and section,
// and its place in the line (from 1).
struct FieldAt {
  std::size_t begin, end;
  int line;
  std::string keyword;
  int place;
  std::string lineText;
};

bool IsKeyword(const std::string& l) {
  return !l.empty() && l[0] >= 'A' && l[0] <= 'Z' && l.find(',') == std::string::npos;
}

// Every field of the data lines of `text` (CR LF lines; comment lines, the
// header and keyword lines left out).
std::vector<FieldAt> DataFields(const std::string& text) {
  std::vector<FieldAt> fields;
  std::string keyword;
  std::size_t pos = text.find("\r\n") + 2;
  int line = 2;
  while (pos < text.size()) {
    const std::size_t eol = text.find("\r\n", pos);
    const std::string l = text.substr(pos, eol - pos);
    if (IsKeyword(l)) {
      keyword = l;
    } else if (!l.empty() && l[0] != '<' && keyword != "TITLE") {
      int place = 1;
      for (const auto& [b, e] : LineFieldSpans(text, pos, eol)) fields.push_back({b, e, line, keyword, place++, l});
    }
    pos = eol + 2;
    ++line;
  }
  return fields;
}

// Reads `text` (UTF-8) as File→Open does, OK to the conversion question:
// the messages it showed.
std::vector<std::string> OpenShowing(const std::string& text) {
  OpenSetting setting("oldformat_numbers");
  const std::string path = setting.Put("model.dat", text::Utf8ToCp932(text));
  std::vector<std::string> shown;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    shown.push_back(prompt);
    return static_cast<int>(platform::vbOK);
  });
  setting.Open(path);
  platform::SetMsgBoxHook(old);
  return shown;
}

// The field at `place` (from 1) of a data line, trimmed.
std::string FieldOfLine(const std::string& line, int place) {
  std::size_t b = 0;
  for (int k = 1; k < place; ++k) b = line.find(',', b) + 1;
  return vb::Trim(line.substr(b, line.find(',', b) - b));
}

// Fields that hold a text that is no number: the first parameter of a wall
// given by a section symbol (method 1), and the two further texts after a
// member load's parameters, which nothing computes with. Every other field
// that holds a number is read as one: the gravity, a wall's parameters and
// the member-load parameters included, which the analysis reads as numbers.
bool KeptAsText(const FieldAt& f) {
  return (f.keyword == "WALL" && f.place == 8 && FieldOfLine(f.lineText, 7) == "1") ||
         (f.keyword == "F-MEMBER" && f.place >= 14);
}

TEST(OldFormatNumbers, EveryNumberFieldOfEveryOldFormatRefusesATextThatIsNoNumberAtItsLine) {
  const char* const fixtures[] = {"v5_model.dat", "v6_model.dat", "v70_model.dat"};
  struct Bad {
    const char* text;
    std::string note;
  };
  const Bad bads[] = {
      {"abc", "「abc」は数値ではありません。"},
      {"1E999", "「1E999」" + std::string(NumberOutOfRangeTail)},
      {"5OO", "「5OO」は数値ではありません。"},
      {"1 2", "「1 2」は数字の間に空白があるため数値として読めません。"},
  };
  for (const char* fixture : fixtures) {
    const std::string original =
        text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/oldformat/" + fixture));
    int walked = 0;
    for (const FieldAt& f : DataFields(original)) {
      const std::string field = vb::Trim(original.substr(f.begin, f.end - f.begin));
      if (field.empty() || !vb::IsNumberText(field) || KeptAsText(f)) continue;
      ++walked;
      for (const Bad& bad : bads) {
        SCOPED_TRACE(std::string(fixture) + " " + f.keyword + " line " + std::to_string(f.line) + " field " +
                     std::to_string(f.place) + " " + bad.text);
        const std::string text = original.substr(0, f.begin) + bad.text + original.substr(f.end);
        const std::vector<std::string> shown = OpenShowing(text);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(),
                  ReadErrorMessage(f.keyword + "の" + std::to_string(f.line) + "行目") + "\n" + bad.note);
        EXPECT_EQ(DataFilePath, "");
      }
    }
    EXPECT_GT(walked, 0) << fixture;
  }
}

// The 7.50 reader holds every number field to the same rule, the numbers it
// keeps as typed included: the gravity, a wall's parameters (but for the
// section symbol of method 1) and the six member-load parameters, which the
// analysis, the drawing and the unit conversions read as numbers. Each
// number field, and each of those even where the file leaves it empty,
// stops the read at its line naming a text that is no number or past the
// range of a Double; a kept number must be one in half-width digits, since
// the kept text is what is read later. A number in any of them reads.
TEST(ReaderNumbers, EveryNumberFieldOfTheCurrentFormatRefusesATextThatIsNoNumberAtItsLine) {
  const std::string original =
      text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/tables/numbers_out_of_order.dat"));
  const auto keptNumber = [](const FieldAt& f) {
    return (f.keyword == "CONTROL" && f.place == 5) || (f.keyword == "WALL" && f.place >= 8 && !KeptAsText(f)) ||
           (f.keyword == "F-MEMBER" && f.place >= 8 && f.place <= 13);
  };
  struct Text {
    const char* text;
    std::string note;  // empty: the file reads
    bool keptOnly;     // tried on the kept numbers only
  };
  const Text texts[] = {
      {"abc", "「abc」は数値ではありません。", false},
      {"1E999", "「1E999」" + std::string(NumberOutOfRangeTail), false},
      {"5OO", "「5OO」は数値ではありません。", false},
      {"1 2", "「1 2」は数字の間に空白があるため数値として読めません。", false},
      {"１２", "「１２」は数値ではありません。", true},
      {"-12.5", "", true},
  };
  int kept = 0;
  for (const FieldAt& f : DataFields(original)) {
    // The design data have rules of their own: the design blocks, and the
    // design texts a member or truss line carries after its structural fields.
    if (f.keyword.starts_with("M-") || (f.keyword == "MEMBER" && f.place >= 18) ||
        (f.keyword == "TRUSS" && f.place >= 8))
      continue;
    const std::string field = vb::Trim(original.substr(f.begin, f.end - f.begin));
    const bool isKept = keptNumber(f);
    if (!isKept && (field.empty() || !vb::IsNumberText(field) || KeptAsText(f))) continue;
    kept += isKept ? 1 : 0;
    for (const Text& t : texts) {
      if (t.keptOnly && !isKept) continue;
      SCOPED_TRACE(f.keyword + " line " + std::to_string(f.line) + " field " + std::to_string(f.place) + " " +
                   t.text);
      const std::string text = original.substr(0, f.begin) + t.text + original.substr(f.end);
      const std::vector<std::string> shown = OpenShowing(text);
      // A wall's parameters are a thickness, areas, a moment of inertia and
      // their factors: never below 0.
      if (f.keyword == "WALL" && std::string(t.text) == "-12.5") {
        const std::string p = "Ｐ" + vb::Widen(std::to_string(f.place - 7));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), ReadErrorMessage(f.keyword + "の" + std::to_string(f.line) + "行目") + "\n" + p +
                                    "の「-12.5」は範囲外です。" + p + "には０以上の数値を入力して下さい。");
        continue;
      }
      if (t.note.empty()) {
        EXPECT_EQ(shown, std::vector<std::string>{});
        EXPECT_NE(DataFilePath, "");
        continue;
      }
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), ReadErrorMessage(f.keyword + "の" + std::to_string(f.line) + "行目") + "\n" + t.note);
      EXPECT_EQ(DataFilePath, "");
    }
  }
  // The gravity, the four of the method-0 wall, the three after the symbol
  // of the method-1 wall and both member loads' six.
  EXPECT_EQ(kept, 1 + 4 + 3 + 12);
}

// The whole numbers the report names, and every row's number: "1 2" is no
// number 12.
TEST(OldFormatNumbers, ABlankBetweenTheDigitsOfAWholeNumberStopsTheRead) {
  struct Case {
    const char* fixture;
    const char* keyword;
    int place;  // the field in the section's first data line
  };
  const Case cases[] = {
      {"v70_model.dat", "TRUSS", 3},    {"v70_model.dat", "TRUSS", 1},      {"v5_model.dat", "F-NODE", 1},
      {"v6_model.dat", "COMBI-LOAD", 3}, {"v70_model.dat", "COMBI-LOAD", 5}, {"v70_model.dat", "NODE", 1},
      {"v5_model.dat", "SPRING", 1},     {"v70_model.dat", "MEMBER", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.keyword + " field " + std::to_string(c.place));
    const std::string original =
        text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/oldformat/" + c.fixture));
    const std::vector<FieldAt> fields = DataFields(original);
    const auto f = std::find_if(fields.begin(), fields.end(),
                                [&](const FieldAt& x) { return x.keyword == c.keyword && x.place == c.place; });
    ASSERT_NE(f, fields.end());
    const std::string text = original.substr(0, f->begin) + "1 2" + original.substr(f->end);
    const std::vector<std::string> shown = OpenShowing(text);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), ReadErrorMessage(std::string(c.keyword) + "の" + std::to_string(f->line) + "行目") +
                                "\n「1 2」は数字の間に空白があるため数値として読めません。");
    EXPECT_EQ(DataFilePath, "");
  }
}

}  // namespace
}  // namespace zelk::model::reader_test
