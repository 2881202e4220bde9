// The help's data-format page is a layout a user can write a file from: for
// every section the reader knows, the page's field table (in file order, one
// example value per field) and its example line agree, and the example line,
// put into a small file, is read with each value where the page says it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "model/DataFileWriter.h"
#include "model/DesignSectionFields.h"
#include "model/RecordFields.h"
#include "reader_model.h"
#include "support/FileSections.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

// ---- The page ------------------------------------------------------------------

std::string PageText() {
  const auto path = std::filesystem::path(ZELK_FIXTURES_DIR) / ".." / ".." / "data" / "Help" / "Z75-10.html";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&quot;", "\""}, {"&#x27;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, std::string(from).size(), to);
  return s;
}

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The value of attribute `name` in the tag that starts at `at`; "" when none.
std::string Attribute(const std::string& page, std::size_t at, const std::string& name) {
  const std::size_t end = page.find('>', at);
  const std::size_t a = page.find(" " + name + "=\"", at);
  if (a == std::string::npos || a > end) return "";
  const std::size_t from = a + name.size() + 3;
  return Unescape(page.substr(from, page.find('"', from) - from));
}

struct PageField {
  std::string name;  // the reader's name of the field, ".k" for element k
  int line = 1;      // line of the section the field stands in
  std::string value; // the example value, as it stands in the file
};

struct PageBlock {
  std::vector<PageField> fields;
  std::string separator = ",";
  std::vector<std::string> example;  // the example lines
};

std::map<std::string, PageBlock> PageBlocks(const std::string& page) {
  std::map<std::string, PageBlock> blocks;
  const std::string table = "<table class=\"layout\"";
  for (std::size_t at = page.find(table); at != std::string::npos; at = page.find(table, at + 1)) {
    PageBlock& b = blocks[Attribute(page, at, "data-block")];
    if (const std::string sep = Attribute(page, at, "data-sep"); !sep.empty()) b.separator = sep;
    const std::size_t end = page.find("</table>", at);
    const std::string row = "<tr data-field=";
    for (std::size_t r = page.find(row, at); r != std::string::npos && r < end; r = page.find(row, r + 1)) {
      PageField f;
      f.name = Attribute(page, r, "data-field");
      const std::string line = Attribute(page, r, "data-line");
      f.line = line.empty() ? 1 : std::stoi(line);
      const std::string cell = "<td class=\"ex\">";
      const std::size_t c = page.find(cell, r) + cell.size();
      f.value = Unescape(page.substr(c, page.find("</td>", c) - c));
      b.fields.push_back(f);
    }
  }
  const std::string pre = "<pre class=\"row\"";
  for (std::size_t at = page.find(pre); at != std::string::npos; at = page.find(pre, at + 1)) {
    PageBlock& b = blocks[Attribute(page, at, "data-block")];
    const std::size_t from = page.find('>', at) + 1;
    const std::string text = Unescape(page.substr(from, page.find("</pre>", from) - from));
    for (std::size_t s = 0; s <= text.size();) {
      const std::size_t nl = std::min(text.find('\n', s), text.size());
      b.example.push_back(text.substr(s, nl - s));
      s = nl + 1;
    }
  }
  return blocks;
}

// The fields of a line split at its separators, blanks at their ends removed
// (a quoted text holds no separator in the page's examples).
std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t s = 0; s <= line.size();) {
    const std::size_t c = std::min(line.find(',', s), line.size());
    out.push_back(Trimmed(line.substr(s, c - s)));
    s = c + 1;
  }
  return out;
}

// ---- The model's side -------------------------------------------------------------

using Held = std::variant<std::string, int64_t, double>;

// Field `name` (element `index`) of `fields` in `record`, as held.
template <class Fields, class R>
std::optional<Held> FieldIn(const Fields& fields, R& record, const std::string& name, int index) {
  for (const auto& f : fields) {
    if (name != f.Name || f.Index != index) continue;
    if (f.Text) return Held(f.Text(record));
    if (f.Integer) return Held(int64_t{f.Integer(record)});
    if (f.Long) return Held(int64_t{f.Long(record)});
    if (f.Real) return Held(f.Real(record));
  }
  return std::nullopt;
}

// The value the model holds for a page field of `block`, after the example
// was read as the last rows of its section.
std::optional<Held> HeldValue(const std::string& block, const PageField& pf, const PageBlock& pb) {
  std::string name = pf.name;
  int index = 0;
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
    index = std::stoi(name.substr(dot + 1));
    name.resize(dot);
  }
  const ModelHeaderRecord& h = ModelHeader;
  const auto row = [](int32_t count) { return static_cast<std::size_t>(count); };
  const auto at = [](auto& v, std::size_t r) -> auto& { return v.at(r); };
  if (block == "TITLE") return FieldIn(TitleFields, ModelHeader, name, index);
  if (block == "CONTROL") return FieldIn(ControlFields, ModelHeader, name, index);
  if (block == "NODE") {
    const std::size_t r = row(h.NodeCount);
    if (name == "NodeNumber") return Held(int64_t{NodeNumber.at(r)});
    if (name == "NodeXText") return Held(NodeXText.at(r));
    if (name == "NodeYText") return Held(NodeYText.at(r));
    if (name == "NodeZText") return Held(NodeZText.at(r));
    if (name == "NodeTemperatureText") return Held(NodeTemperatureText.at(r));
    return FieldIn(NodeAttributeFields, at(NodeAttributeTable, r), name, index);
  }
  if (block == "IREG-NODE") return FieldIn(InclinedNodeFields, at(InclinedNodeTable, row(h.InclinedNodeCount)), name, index);
  if (block == "BOUNDARY") {
    // The row of the node the page's first field names.
    const auto node = std::stoi(pb.fields.at(0).value);
    const auto r = static_cast<std::size_t>(NodeIndexByNumber.at(static_cast<std::size_t>(node)));
    if (r == 0) return std::nullopt;
    if (name == "BoundaryNode") return Held(int64_t{NodeNumber.at(r)});
    if (auto v = FieldIn(BoundaryCodeFields, at(NodeBoundaryTable, r), name, index)) return v;
    return FieldIn(SupportValueFields, at(NodeSupportValueTable, r), name, index);
  }
  if (block == "SAME-MOVE") {
    const SameMoveGroupRecord& g = SameMoveTable.at(row(h.SameMoveGroupCount));
    if (name == "RepresentativeNode") return Held(int64_t{g.RepresentativeNode()});
    if (name == "DirectionFlag") return Held(int64_t{g.DirectionFlag(index)});
    if (name == "DependentNode") return Held(int64_t{index <= g.DependentCount() ? g.DependentNode(index) : 0});
    return std::nullopt;
  }
  if (block == "MATERIAL") return FieldIn(MaterialFields, at(MaterialTable, row(h.MaterialCount)), name, index);
  if (block == "SECTION") return FieldIn(SectionFields, at(SectionTable, row(h.SectionCount)), name, index);
  if (block == "RIGID-ZONE") return FieldIn(RigidZoneFields, at(RigidZoneTable, row(h.RigidZoneCount)), name, index);
  if (block == "MEM1-SPRING") return FieldIn(EndSpringFields, at(EndSpringTable, row(h.EndSpringCount)), name, index);
  if (block == "MEMBER") {
    const std::size_t r = row(h.FrameMemberCount);
    if (name == "MemberNodeI") return Held(int64_t{MemberNodeI.at(r)});
    if (name == "MemberNodeJ") return Held(int64_t{MemberNodeJ.at(r)});
    return FieldIn(FrameMemberFields, at(FrameMemberTable, r), name, index);
  }
  if (block == "TRUSS") return FieldIn(TrussFields, at(TrussTable, row(h.TrussCount)), name, index);
  if (block == "WALL") return FieldIn(WallFields, at(WallTable, row(h.WallCount)), name, index);
  if (block == "MEM2-SPRING")
    return FieldIn(DistributedSpringFields, at(DistributedSpringTable, row(h.DistributedSpringCount)), name, index);
  if (block == "STRESS-POINT") return FieldIn(StressPointFields, at(StressPointTable, row(h.StressPointCount)), name, index);
  // The derived rows are rebuilt by every save, so the reader keeps no count:
  // the file's only such row is row 1.
  if (block == "STRESS-POINT2") return FieldIn(StressPointFields, at(StressPoint2Table, 1), name, index);
  if (block == "DESIGN-LOAD") return FieldIn(UnitLoadFields, at(UnitLoadTable, row(h.UnitLoadCount)), name, index);
  if (block == "AI-LOAD") {
    if (name == "SeismicGroupCount") return Held(int64_t{h.SeismicGroupCount});
    if (auto v = FieldIn(SeismicBasicDataFields, SeismicBasicData, name, index)) return v;
    return FieldIn(SeismicGroupFields, at(SeismicGroupTable, row(h.SeismicGroupCount)), name, index);
  }
  if (block == "LOAD-DEFINITION") {
    if (name == "LoadDefinitionNo") return Held(int64_t{h.LoadDefinitionCount});
    return FieldIn(LoadDefinitionFields, at(LoadDefinitionTable, row(h.LoadDefinitionCount)), name, index);
  }
  if (block == "F-NODE") return FieldIn(NodeLoadFields, at(NodeLoadTable, row(h.NodeLoadTotal)), name, index);
  if (block == "F-NODE2") return FieldIn(NodeLoadFields, at(ExpandedNodeLoadTable, row(h.ExpandedNodeLoadCount)), name, index);
  if (block == "F-CMQ") return FieldIn(CmqLoadFields, at(CmqLoadTable, row(h.CmqLoadTotal)), name, index);
  if (block == "F-MEMBER") return FieldIn(MemberLoadFields, at(MemberLoadTable, row(h.MemberLoadTotal)), name, index);
  if (block == "F-MEMBER2")
    return FieldIn(MemberLoadFields, at(ExpandedMemberLoadTable, row(h.ExpandedMemberLoadCount)), name, index);
  if (block == "PLANE-LOAD") return FieldIn(PlaneLoadFields, at(PlaneLoadTable, row(h.PlaneLoadCount)), name, index);
  if (block == "CALCULATION-CASE") return FieldIn(AnalysisCaseFields, at(AnalysisCaseTable, row(h.AnalysisCaseCount)), name, index);
  if (block == "M-CONTROL") return FieldIn(design::DesignControlFields, design::DesignControl, name, index);
  if (block == "M-MATERIAL") return FieldIn(design::DesignMaterialFields, design::DesignMaterial, name, index);
  if (block == "M-SECTION") {
    if (name != "Field" || index < 1 || index > design::DesignSectionFieldCount) return std::nullopt;
    const auto& s = design::UserDesignSections.at(static_cast<std::size_t>(design::DesignControl.DesignSectionCount));
    const design::DesignSectionField& f = design::DesignSectionFields[static_cast<std::size_t>(index)];
    if (f.Text) return Held(s.*f.Text);
    return Held(int64_t{f.Whole(s)});
  }
  if (block == "STOP" && name == "Trailer") {
    for (int k = 1; k <= CommentSections[0]; ++k)
      if (CommentSections[static_cast<std::size_t>(k)] == 22) return Held(CommentLines[static_cast<std::size_t>(k)]);
    return Held(std::string());
  }
  return std::nullopt;
}

// Whether the page's example value (as it stands in the file) is what the
// model holds.
::testing::AssertionResult SameValue(const std::string& page, const Held& held) {
  std::string text = page;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (const auto* s = std::get_if<std::string>(&held)) {
    if (Trimmed(*s) == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the model holds \"" << *s << "\"";
  }
  if (const auto* n = std::get_if<int64_t>(&held)) {
    if ((text.empty() ? 0 : std::stoll(text)) == *n) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the model holds " << *n;
  }
  const double d = std::get<double>(held);
  if ((text.empty() ? 0.0 : std::stod(text)) == d) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the model holds " << d;
}

// ---- The file ----------------------------------------------------------------------

// A small model the examples can refer to: nodes 1 to 4, material 1, sections
// G1 and T1, member 1 from node 1 to 2 and load definition 1. Member 1 has a
// joint 0.3 from each end, from which every save derives its STRESS-POINT2 row.
std::vector<std::string> BaseLines() {
  return {kHeader,
          "TITLE",
          "\"base\"",
          "CONTROL",
          "0,0,0, 6,9.80665, 5",
          "NODE",
          "    1,0,0,0,,    0,0.0,0.0,,0.0,",
          "    2,6,0,0,,    0,0.0,0.0,,0.0,",
          "    3,0,0,4,,    0,0.0,0.0,,0.0,",
          "    4,6,0,4,,    0,0.0,0.0,,0.0,",
          "MATERIAL",
          " 1,2.05E+08,7.9E+07,1.2E-05,0.3,77,\"s\"",
          "SECTION",
          "G1, 1,1,1,0.3,0.6,,,,,1.2,1.2,,,,,0,0,,,,,\"\"",
          "T1, 1,5,0,0.002,0,0,0,,,,,,,,,0,0,,,,,\"\"",
          "MEMBER",
          "    1,    1,    2,0,0,0,0,0,0,G1,    0,0,0,,,0,0,,,,,,,,,,0.3,0.3,,",
          "LOAD-DEFINITION",
          " 1,0,0,0,\"base\",0",
          "STOP"};
}

bool IsKeyword(const std::string& line) { return SectionCodeOfKeyword(line) >= 0; }

// The base with the example of `block`: lines of a section whose fields are
// read right after the keyword take the place of the base's; rows of a
// section the base has follow its rows; the text after STOP goes after it;
// any other section goes before STOP (after the base's load definition,
// where the load sections belong).
std::vector<std::string> FileWith(const std::string& block, const std::vector<std::string>& example) {
  std::vector<std::string> lines = BaseLines();
  const auto stop = [&lines] { return std::find(lines.begin(), lines.end(), "STOP"); };
  if (block == "STOP") {
    lines.insert(lines.end(), example.begin(), example.end());
    return lines;
  }
  const auto at = std::find(lines.begin(), lines.end(), block);
  if (at == lines.end() || block == "LOAD-DEFINITION") {
    std::vector<std::string> part{block};
    part.insert(part.end(), example.begin(), example.end());
    lines.insert(stop(), part.begin(), part.end());
    return lines;
  }
  auto end = at + 1;
  while (end != lines.end() && !IsKeyword(*end)) ++end;
  if (block == "TITLE" || block == "CONTROL") end = lines.erase(at + 1, end);
  lines.insert(end, example.begin(), example.end());
  return lines;
}

// Reads the file of `lines` into an emptied model; false when the read was
// refused.
::testing::AssertionResult ReadWhole(Folder& folder, const std::vector<std::string>& lines) {
  EmptyModel();
  const std::string path = folder.File("page.dat");
  WriteBytes(path, FileOf(lines));
  {
    // A refused read shows its message, which these hooks do not expect.
    testing::ScriptedHooks hooks;
    ReadV75(path);
    hooks.VerifyAllConsumed();
  }
  if (DataFilePath == path) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the read was refused";
}

TEST(DataFormatPage, EveryBlockTheReaderKnowsIsOnThePageWithItsLayout) {
  const std::map<std::string, PageBlock> blocks = PageBlocks(PageText());
  for (const std::string_view keyword : SectionKeywords()) {
    SCOPED_TRACE(std::string(keyword));
    const auto it = blocks.find(std::string(keyword));
    ASSERT_NE(it, blocks.end()) << "the page has no layout for this section";
    EXPECT_FALSE(it->second.example.empty());
  }
  // Nothing on the page the reader does not know.
  for (const auto& [keyword, b] : blocks) EXPECT_GE(SectionCodeOfKeyword(keyword), 0) << keyword;
}

TEST(DataFormatPage, EachBlocksExampleFollowsItsLayoutAndIsReadToThePagesValues) {
  const std::map<std::string, PageBlock> blocks = PageBlocks(PageText());
  ASSERT_FALSE(blocks.empty());
  Folder folder("data_format_page");
  for (const auto& [keyword, b] : blocks) {
    SCOPED_TRACE(keyword);
    // The example line is the table's values in the table's order.
    int lines = 0;
    for (const PageField& f : b.fields) lines = std::max(lines, f.line);
    ASSERT_EQ(static_cast<int>(b.example.size()), std::max(lines, static_cast<int>(b.example.size())));
    for (int line = 1; line <= lines && keyword != "STOP"; ++line) {
      SCOPED_TRACE("line " + std::to_string(line));
      std::vector<std::string> expected;
      for (const PageField& f : b.fields)
        if (f.line == line) expected.push_back(Trimmed(f.value));
      EXPECT_EQ(FieldsOf(b.example.at(static_cast<std::size_t>(line - 1))), expected);
      if (b.separator != ",") {
        // Every field ends at the page's separator, not at a bare comma.
        const std::string& text = b.example.at(static_cast<std::size_t>(line - 1));
        std::size_t count = 0;
        for (std::size_t at = text.find(b.separator); at != std::string::npos; at = text.find(b.separator, at + 1)) ++count;
        EXPECT_EQ(count + 1, expected.size());
      }
    }
    // Read, then each field holds the page's value.
    ASSERT_TRUE(ReadWhole(folder, FileWith(keyword, b.example)));
    for (const PageField& f : b.fields) {
      SCOPED_TRACE(f.name);
      const std::optional<Held> held = HeldValue(keyword, f, b);
      ASSERT_TRUE(held.has_value()) << "the page names a field the reader has not";
      EXPECT_TRUE(SameValue(f.value, *held)) << "the page says \"" << f.value << "\"";
    }
  }
}

// The data lines of section `keyword`, in every block that has it (each load
// definition's block has its own load sections), comment lines left out; for
// STOP the lines after it.
std::vector<std::string> SectionLines(const std::vector<std::string>& lines, const std::string& keyword) {
  std::vector<std::string> out;
  std::string section;
  for (const std::string& line : lines) {
    if (section != "STOP" && IsKeyword(line)) {
      section = line;
      continue;
    }
    if (section != keyword) continue;
    if (section != "STOP" && Trimmed(FieldsOf(line).front()).starts_with("<")) continue;
    out.push_back(line);
  }
  return out;
}

// The page shows each example as the program writes it: a file holding the
// example, read and saved, has that section again line for line, byte for
// byte. The rows the reader skips (M-PANEL) are not written at all.
TEST(DataFormatPage, EachBlocksExampleIsWrittenBackAsThePageShowsIt) {
  const std::map<std::string, PageBlock> blocks = PageBlocks(PageText());
  ASSERT_FALSE(blocks.empty());
  Folder folder("data_format_page_written");
  for (const auto& [keyword, b] : blocks) {
    SCOPED_TRACE(keyword);
    const std::vector<std::string> file = FileWith(keyword, b.example);
    ASSERT_TRUE(ReadWhole(folder, file));
    int32_t omit9998 = 0;
    int32_t omit9999 = 0;
    DataFileSavePrepare(omit9998, omit9999);
    std::string text;
    DataFileFieldFault fault;
    ASSERT_TRUE(DataFileTextBuild(omit9998, omit9999, text, &fault)) << fault.keyword << " " << fault.text;
    const std::vector<std::string> textLines = testsupport::FileLines(text);
    const std::vector<std::string> written = SectionLines(textLines, keyword);
    const std::vector<std::string> expected =
        keyword == "M-PANEL" ? std::vector<std::string>{} : SectionLines(file, keyword);
    if (keyword != "M-PANEL") {
      // The file's section ends with the example (the base's rows before it).
      ASSERT_GE(expected.size(), b.example.size());
      ASSERT_TRUE(std::equal(b.example.begin(), b.example.end(), expected.end() - static_cast<std::ptrdiff_t>(b.example.size())));
    } else {
      EXPECT_EQ(std::count(textLines.begin(), textLines.end(), "M-PANEL"), 0);
    }
    EXPECT_EQ(written.size(), expected.size());
    for (std::size_t k = 0; k < std::min(written.size(), expected.size()); ++k)
      EXPECT_EQ(written[k], expected[k]) << "line " << k + 1 << " of the section";
  }
}

}  // namespace
}  // namespace zelk::model::reader_test
