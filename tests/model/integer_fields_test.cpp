// Every whole-number field of every record the data file carries refuses a
// text that is no number at its line, naming it, where reading its leading
// number made "INF" a free support, "1.#INF" node 1 and "1x" a pin; the same
// number typed in full-width digits reads as that number.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "model/DesignSectionFields.h"
#include "model/MemberGeometry.h"
#include "model/ReaderV75Rows.h"
#include "model/RecordFields.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/ReaderModel.h"

namespace zelk::model::reader_test {
namespace {

// Positions (from 1, in the stream of a section's fields) of the whole-number
// fields From.. of a list whose field From stands at position `first`.
template <const auto& Fields>
std::vector<int> WholePositions(int first, std::size_t from = 0) {
  std::vector<int> out;
  for (std::size_t k = from; k < Fields.size(); ++k)
    if (Fields[k].Integer != nullptr || Fields[k].Long != nullptr) out.push_back(first + static_cast<int>(k - from));
  return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<int> Run(int first, int last) {
  std::vector<int> out;
  for (int p = first; p <= last; ++p) out.push_back(p);
  return out;
}

struct Section {
  const char* keyword;
  std::vector<int> positions;  // the whole-number fields of its first row(s)
  bool rowNumberFirst;         // field 1 is a row's number, read before its kind is known
};

std::vector<Section> Sections() {
  std::vector<int> designSection;
  for (int32_t c = 2; c <= design::DesignSectionFieldCount; ++c)
    if (design::DesignSectionFields[static_cast<std::size_t>(c)].IsWhole()) designSection.push_back(c);
  return {
      {"CONTROL", WholePositions<ControlFields>(1), false},
      {"M-CONTROL", WholePositions<design::DesignControlFields>(1), false},
      {"NODE", Join({{1}, WholePositions<NodeAttributeFields>(6)}), true},
      {"IREG-NODE", WholePositions<InclinedNodeFields>(1), true},
      {"BOUNDARY", Join({{1}, WholePositions<BoundaryCodeFields>(2)}), true},
      {"SAME-MOVE", Run(1, 19), true},  // representative, six flags, twelve dependents
      {"MATERIAL", WholePositions<MaterialFields>(1), true},
      {"M-MATERIAL", WholePositions<design::DesignMaterialFields>(1), false},
      {"SECTION", WholePositions<SectionFields>(1), true},
      {"M-SECTION", designSection, true},
      {"RIGID-ZONE", WholePositions<RigidZoneFields>(1), true},
      {"MEM1-SPRING", WholePositions<EndSpringFields>(1), true},
      {"MEMBER", Join({{1, 2, 3}, WholePositions<FrameMemberFields>(4, FrameMemberEndNodesAfter)}), true},
      {"TRUSS", WholePositions<TrussFields>(1), true},
      {"WALL", WholePositions<WallFields>(1), true},
      {"MEM2-SPRING", WholePositions<DistributedSpringFields>(1), true},
      {"STRESS-POINT", WholePositions<StressPointFields>(1), true},
      {"STRESS-POINT2", WholePositions<StressPointFields>(1), true},
      {"AI-LOAD", Join({WholePositions<SeismicBasicDataFields>(1), {7}, WholePositions<SeismicGroupFields>(8)}), true},
      {"LOAD-DEFINITION", Join({{1}, WholePositions<LoadDefinitionFields>(2)}), false},
      {"F-NODE", WholePositions<NodeLoadFields>(1), true},
      {"F-CMQ", WholePositions<CmqLoadFields>(1), true},
      {"F-MEMBER", WholePositions<MemberLoadFields>(1), true},
      {"PLANE-LOAD", WholePositions<PlaneLoadFields>(1), true},
      {"F-NODE2", WholePositions<NodeLoadFields>(1), true},
      {"F-MEMBER2", WholePositions<MemberLoadFields>(1), true},
      {"CALCULATION-CASE", WholePositions<AnalysisCaseFields>(1), true},
  };
}

// One field of a file's text: where its text stands and on which line.
struct FieldAt {
  std::size_t begin, end;
  int line;
};

// The fields of the first section of `keyword` in `text` (CR LF lines), as
// the reader's stream has them: comma or line end between fields, a quoted
// field up to its closing quote; comment lines left out.
std::vector<FieldAt> SectionFields(const std::string& text, const std::string& keyword) {
  std::vector<FieldAt> fields;
  std::size_t pos = 0;
  int line = 1;
  bool inside = false;
  while (pos < text.size()) {
    const std::size_t eol = text.find("\r\n", pos);
    const std::string l = text.substr(pos, eol - pos);
    if (inside && SectionCodeOfKeyword(l) >= 0) break;
    if (!inside) {
      inside = l == keyword;
    } else if (l.empty() || l[0] != '<') {
      for (const auto& [b, e] : LineFieldSpans(text, pos, eol)) fields.push_back({b, e, line});
    }
    pos = eol + 2;
    ++line;
  }
  return fields;
}

// Reads `text` (UTF-8) into a new model: the messages it showed.
std::vector<std::string> ReadShowing(const std::string& text) {
  Folder folder("integer_fields");
  WriteBytes(folder.File("model.dat"), text::Utf8ToCp932(text));
  EmptyModel();
  std::vector<std::string> shown;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    shown.push_back(prompt);
    return static_cast<int>(platform::vbOK);
  });
  ReadV75(folder.File("model.dat"));
  platform::SetMsgBoxHook(old);
  return shown;
}

TEST(IntegerFields, EveryWholeNumberFieldRefusesTextThatIsNoNumberAndReadsFullWidthDigits) {
  writer_test::BuildFullModel();
  int32_t omit9998 = 0, omit9999 = 0;
  DataFileSavePrepare(omit9998, omit9999);  // STRESS-POINT2 as a save writes it
  const std::string original = WrittenBytes(omit9998 != 0, omit9999 != 0);  // the text, UTF-8
  for (const Section& s : Sections()) {
    const std::vector<FieldAt> fields = SectionFields(original, s.keyword);
    ASSERT_FALSE(s.positions.empty()) << s.keyword;
    ASSERT_GE(fields.size(), static_cast<std::size_t>(s.positions.back())) << s.keyword << " has too few fields";
    for (const int p : s.positions) {
      const FieldAt& f = fields[static_cast<std::size_t>(p - 1)];
      const auto with = [&](const std::string& value) {
        return original.substr(0, f.begin) + value + original.substr(f.end);
      };
      for (const std::string bad : {"INF", "12abc", "0x10", "NaN", "1.#INF", "1x"}) {
        SCOPED_TRACE(std::string(s.keyword) + " field " + std::to_string(p) + " " + bad);
        const std::string note = s.rowNumberFirst && p == 1 && bad == "INF"
                                     ? "「INF」" + std::string(UnknownKeywordNoteTail)
                                     : "「" + bad + "」は数値ではありません。";
        EXPECT_EQ(ReadShowing(with(bad)),
                  std::vector<std::string>{ReadErrorMessage(std::string(s.keyword) + "の" + std::to_string(f.line) +
                                                            "行目") +
                                           "\n" + note});
        EXPECT_EQ(DataFilePath, "");
      }
      // The design data's whole numbers answer by their own rules.
      if (std::string(s.keyword).rfind("M-", 0) != 0) {
        // A blank between the digits: no 12, and no "1" handing "2" to the next field.
        SCOPED_TRACE(std::string(s.keyword) + " field " + std::to_string(p) + " 1 2");
        EXPECT_EQ(ReadShowing(with("1 2")),
                  std::vector<std::string>{ReadErrorMessage(std::string(s.keyword) + "の" + std::to_string(f.line) +
                                                            "行目") +
                                           "\n「1 2」は数字の間に空白があるため数値として読めません。"});
        EXPECT_EQ(DataFilePath, "");
      }
      SCOPED_TRACE(std::string(s.keyword) + " field " + std::to_string(p) + " １２");
      const std::vector<std::string> ascii = ReadShowing(with("12"));
      const std::string asciiFile = ascii.empty() ? WrittenBytes() : std::string();
      EXPECT_EQ(ReadShowing(with("１２")), ascii);
      if (ascii.empty()) {
        EXPECT_EQ(WrittenBytes(), asciiFile);
      }
    }
  }
}

// The lowest 32-bit number as a member's node has no 32-bit magnitude: the
// open finds no such node (the member has no length and is listed as naming
// an undefined node) instead of negating it out of range (the sanitizer run
// catches the negation).
TEST(IntegerFields, TheLowestWholeNumberAsAMemberNodeIsAnUndefinedNode) {
  OpenSetting setting("lowest_node");
  const std::string path =
      setting.Put("model.dat", FileOf({kHeader, "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
                                       "    2,6000,0,0,,    0,0.0,0.0,,0.0,", "MEMBER",
                                       "    1,-2147483648,    2,0,0,0,0,0,0,,    0,0,0,,,0,0,,,,,,,,,,,,,",
                                       "    2,    1,-2147483648,0,0,0,0,0,0,,    0,0,0,,,0,0,,,,,,,,,,,,,",
                                       "LOAD-DEFINITION", " 1,0,0,0,\"\",0", "STOP"}));
  setting.Open(path);
  ASSERT_EQ(DataFilePath, path);
  ASSERT_EQ(ModelHeader.FrameMemberCount, 2);
  EXPECT_EQ(MemberNodeI[1], INT32_MIN);
  EXPECT_EQ(MemberNodeJ[2], INT32_MIN);
  EXPECT_EQ(MemberGeometryTable[1].GeometryLength, 0);
  EXPECT_EQ(MemberGeometryTable[2].GeometryLength, 0);
}

}  // namespace
}  // namespace zelk::model::reader_test
