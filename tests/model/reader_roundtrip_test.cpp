// Reading gives back what the writer wrote: the fixture covering every section
// saves back byte for byte, and random small models written and read back
// write the same file again.
#include <gtest/gtest.h>

#include <random>

#include "model/CrossFieldRules.h"
#include "support/ReaderModel.h"
#include "support/WriterModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

// Opens `source` (copied into the test folder), saves it as out.dat and gives
// the saved bytes. No message box may be shown on the way.
std::string OpenAndSave(const std::string& source, const std::string& name) {
  OpenSetting setting(name);
  const std::string in = setting.Put("in.dat", ReadBytes(source));
  testing::ScriptedHooks hooks;
  setting.Open(in);
  EXPECT_EQ(DataFilePath, in);
  // The save goes to the path held in the global DataFilePath, so it is pointed at out.dat first.
  // Without this step the save would be aimed at in.dat, the file just read.
  DataFilePath = setting.File("out.dat");
  // Starts at a value other than 0, so a save that leaves it untouched fails the check below.
  int32_t result = -1;
  DataFileSave(result);
  EXPECT_EQ(result, 0);
  return ReadBytes(setting.File("out.dat"));
}

TEST(ReaderRoundTrip, FixtureOfEverySectionSavesBackByteIdentical) {
  const std::string fixture = ReaderFixture("all_sections.dat");
  EXPECT_EQ(OpenAndSave(fixture, "all_sections"), ReadBytes(fixture));
  // What the read derived.
  EXPECT_EQ(ModelHeader.NodeCount, 9);
  EXPECT_EQ(ModelHeader.SupportNodeCount, 4);
  EXPECT_EQ(ModelHeader.SpringNodeCount, 2);
  EXPECT_EQ(ModelHeader.SameMoveGroupCount, 2);
  EXPECT_EQ(SameMoveTable[1].DependentCount(), 3);
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 3);
  EXPECT_EQ(LoadDefinitionTable[1].NodeLoadCount, 2);
  EXPECT_EQ(LoadDefinitionTable[1].CmqLoadCount, 2);
  EXPECT_EQ(LoadDefinitionTable[1].ExpandedMemberLoadCountOfDef, 2);
  EXPECT_EQ(LoadDefinitionTable[2].PlaneLoadCountOfDef, 1);
  EXPECT_EQ(LoadDefinitionTable[3].NodeLoadCount, 0);
  EXPECT_EQ(PlaneLoadIndexByNumber[2], 2);
  EXPECT_EQ(MaxPlaneLoadNumber, 1);
  EXPECT_EQ(design::DesignControl.DesignSectionCount, 2);
  // Comments are indexed from 0, while the load definitions above run from 1 to their count.
  EXPECT_EQ(CommentSections[0], 13);
  EXPECT_EQ(CommentSections[13], 22);
  EXPECT_EQ(CommentLines[13], "trailer line two");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// The expected bytes come from the canonical fixture, not from the file that was opened, so this
// checks that differences in layout vanish on save.
TEST(ReaderRoundTrip, LooselyFormattedFileSavesAsTheCanonicalOne) {
  EXPECT_EQ(OpenAndSave(ReaderFixture("all_sections_loose.dat"), "loose"),
            ReadBytes(ReaderFixture("all_sections.dat")));
}

// Lines after "STOP" are kept as they stand: quotes, commas, blanks and empty
// lines come back from the first save and every one after it.
TEST(ReaderRoundTrip, TrailerLinesSaveBackAsTheyStand) {
  // Covers a quoted text with a blank and a comma, outer blanks, an empty line, an unpaired quote,
  // a line starting like a comment and a second STOP. The lines follow the fixture's last byte
  // directly.
  const std::string trailer = "\"x \",y\r\n  padded  \r\n\r\na,\"b\r\n<,not a comment\r\nSTOP\r\n";
  Folder folder("trailer");
  const std::string source = folder.File("source.dat");
  WriteBytes(source, ReadBytes(ReaderFixture("all_sections.dat")) + trailer);
  const std::string once = OpenAndSave(source, "trailer_once");
  EXPECT_EQ(once, ReadBytes(source));
  WriteBytes(folder.File("once.dat"), once);
  EXPECT_EQ(OpenAndSave(folder.File("once.dat"), "trailer_twice"), once);
}

// The writer's own fixture holds texts a read cannot give back as stored (a
// design text with a leading blank, a comment the writer had to quote); after
// one read and save the file is a fixed point.
TEST(ReaderRoundTrip, WritersFullModelIsAFixedPointAfterOneReadAndSave) {
  // The first save is not compared with this file, since it may differ from it. The second save
  // must equal the first.
  const std::string golden = std::string(ZELK_FIXTURES_DIR) + "/writer/full_model.dat";
  const std::string once = OpenAndSave(golden, "full_model");
  Folder folder("full_model_again");
  WriteBytes(folder.File("once.dat"), once);
  EXPECT_EQ(OpenAndSave(folder.File("once.dat"), "full_model_twice"), once);
}

// ---- Random small valid models ---------------------------------------------------------

class RandomModel {
 public:
  // The seed fixes the generator's sequence, but the standard leaves the mapping done by
  // uniform_int_distribution to the library, so one seed may build different models on different
  // platforms.
  explicit RandomModel(unsigned seed) : rng_(seed) {}

  // Builds into the global tables, in an order where later records refer to earlier ones: sections
  // pick a material, members pick nodes and a section, loads pick nodes and a member. Adding or
  // removing a draw shifts the values of what follows it for the same seed.
  void Build() {
    using namespace writer_test;
    // The counts below are raised by increments, so they must start from an empty model.
    EmptyModel();
    const int nodes = Pick(1, 25);
    std::vector<int32_t> numbers;
    for (int i = 0; i < nodes; ++i) {
      int32_t n;
      // Draws again until the number is unused. Numbers are therefore unique but neither sorted
      // nor dense, and differ from the row i + 1 in general.
      do n = Pick(1, 100000); while (std::find(numbers.begin(), numbers.end(), n) != numbers.end());
      numbers.push_back(n);
      AddNode({n, Number(), Number(), Number(), Maybe(Number()), Pick(0, 3), Real(), Real(),
               Maybe(Number()), Real(), Maybe(Word(7))});
      if (Pick(0, 3) == 0) {
        // The third component alone may take codes 3 and 4; the others stay within 0 to 2.
        const int16_t z = static_cast<int16_t>(Pick(0, 4));
        SetBoundary(i + 1, {Pick(0, 2), Pick(0, 2), z, 0, Pick(0, 1), 0},
                    {"1.5", "", z == 4 || z == 2 ? "1000" : "", "", "", ""});
        // Blanks the value text where the code takes none. With codes 0, 1, 4, 0, 1, 0 the "1.5"
        // of the first component is cleared and the "1000" of the third stays.
        for (int k = 1; k <= 6; ++k) {
          const int16_t c = NodeBoundaryTable[i + 1].BoundaryCode(k);
          if (!(c == 1 || c == 2 || (k == 3 && c == 4))) NodeSupportValueTable[i + 1].SupportValueText[k] = Blank(12);
        }
        bool any = false;
        for (int k = 1; k <= 6; ++k) any = any || NodeBoundaryTable[i + 1].BoundaryCode(k) != 0;
        // All codes can come out 0; the node then gets a single code 1 and no values, so a node
        // picked for support has at least one nonzero code.
        if (!any) SetBoundary(i + 1, {1, 0, 0, 0, 0, 0}, {});
      }
    }
    const int materials = Pick(1, 3);
    for (int m = 1; m <= materials; ++m) {
      MaterialRecord& r = MaterialTable[++ModelHeader.MaterialCount];
      r.MaterialNo = m;
      r.YoungText = Fixed(Size(), 12);
      r.PoissonText = Fixed(Ratio(), 12);
      r.MaterialName = Fixed(Word(20), 20);
    }
    std::vector<std::string> symbols;
    for (int s = 0, n = Pick(1, 4); s < n; ++s) {
      const std::string symbol = "S" + vb::CStr(static_cast<long>(s + 1));
      symbols.push_back(symbol);
      const auto material = static_cast<int16_t>(Pick(1, materials));
      const auto kind = static_cast<int16_t>(Pick(1, 5));
      const auto shape = static_cast<int16_t>(Pick(0, 6));
      // Dimensions that make a section of the shape (no wall past what
      // closes its hole): a valid model's.
      std::vector<std::string> dims;
      // All four dimensions are drawn afresh until the judge returns an empty refusal. It is given
      // them both as numbers and as typed texts.
      do dims = {Size(), Size(), Size(), Size()};
      while (!SectionShapeJudge(shape, {vb::Val(dims[0]), vb::Val(dims[1]), vb::Val(dims[2]), vb::Val(dims[3])},
                                {dims[0], dims[1], dims[2], dims[3]})
                  .refusal.empty());
      AddSection({symbol, material, kind, shape, dims, 0, 0, {}, Word(30)});
    }
    // Members need at least two nodes. Their numbers are 3, 6, 9 and so on, so a number never
    // equals its row.
    for (int m = 1, n = nodes > 1 ? Pick(0, 20) : 0; m <= n; ++m) {
      const std::string section = symbols[static_cast<std::size_t>(Pick(0, static_cast<int>(symbols.size()) - 1))];
      AddMember({m * 3, numbers[static_cast<std::size_t>(Pick(0, nodes - 1))],
                 numbers[static_cast<std::size_t>(Pick(0, nodes - 1))],
                 {Pick16(0, 1), 0, 0, 0, Pick16(0, 1), 0}, section, 0, Pick16(0, 1),
                 {Maybe(Number()), "", "", "0", "0"},
                 {Maybe(Word(4)), "", Maybe(Word(4)), "", ""}, {"", "", "", ""}, "", "", "", ""});
      // Kept in step with the end code by hand, as the table is filled directly here.
      MemberPinI[static_cast<std::size_t>(m)] = FrameMemberTable[static_cast<std::size_t>(m)].EndCode[1] == 1;
    }
    for (int d = 1, n = Pick(1, 3); d <= n; ++d) {
      AddLoadDefinition(Pick16(0, 1), Pick16(0, 1), Pick16(0, 3), Word(36), Pick16(0, 1));
      for (int k = 0, loads = Pick(0, 4); k < loads; ++k) {
        // Loads are appended while their definition is being built, so the rows of one definition
        // are consecutive. The total and the definition's own count must grow together.
        const int32_t row = ++ModelHeader.NodeLoadTotal;
        NodeLoadTable[static_cast<std::size_t>(row)] =
            NodeLoad(d, numbers[static_cast<std::size_t>(Pick(0, nodes - 1))], {"1", "", "-2.5", "", "", "0"});
        ++LoadDefinitionTable[static_cast<std::size_t>(d)].NodeLoadCount;
      }
      if (ModelHeader.FrameMemberCount > 0 && Pick(0, 1) == 1) {
        const int32_t row = ++ModelHeader.MemberLoadTotal;
        // Member number 3 is the first member, which exists whenever the member count is above 0.
        MemberLoadTable[static_cast<std::size_t>(row)] =
            MemberLoad(d, 3, 0, Pick16(1, 12), Pick16(1, 9), "1.0", "", Real(), {"1", "2"});
        ++LoadDefinitionTable[static_cast<std::size_t>(d)].MemberLoadCount;
      }
    }
    for (int c = 1, n = Pick(0, 3); c <= n; ++c)
      AddCase(c, Word(36), Pick16(0, 3), {{1, "1.0"}, {Pick(0, ModelHeader.LoadDefinitionCount), "0.5"}});
    for (int k = 0, n = Pick(0, 6); k < n; ++k) {
      // The draw below runs from 0 to 12, the bounds of this list; change both together. Codes may
      // repeat and come in any order.
      static const int16_t codes[] = {0, 1, 2, 3, 8, 9, 12, 17, 18, 21, 22, 28, 29};
      AddComment(codes[Pick(0, 12)], Word(20));
    }
    ModelHeader.ModelTitle = Fixed(Word(40), 40);
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  int16_t Pick16(int lo, int hi) { return static_cast<int16_t>(Pick(lo, hi)); }
  // The argument is evaluated before the draw here, so a dropped text has still used up its own
  // draws.
  std::string Maybe(std::string s) { return Pick(0, 1) ? s : ""; }
  // A number as a user types it.
  std::string Number() {
    static const char* forms[] = {"%d", "%d.5", "%d.0", "-%d", "%dE3", "%d.25E-2"};
    char buf[32];
    std::snprintf(buf, sizeof buf, forms[Pick(0, 5)], Pick(0, 99999));
    return buf;
  }
  // The same for a size or a stiffness, which is never below 0.
  std::string Size() {
    // The longest result has 11 characters, as in "99999.25E-2", and so fits the 12 character
    // field of the material.
    static const char* forms[] = {"%d", "%d.5", "%d.0", "%dE3", "%d.25E-2"};
    char buf[32];
    std::snprintf(buf, sizeof buf, forms[Pick(0, 4)], Pick(0, 99999));
    return buf;
  }
  // Poisson's ratio as typed.
  std::string Ratio() {
    // The results stay below 0.1 in size: 99999 gives 0.099999 in the first and last forms.
    static const char* forms[] = {"0.0%d", ".0%d", "-0.0%d", "%dE-6"};
    char buf[32];
    std::snprintf(buf, sizeof buf, forms[Pick(0, 3)], Pick(0, 99999));
    return buf;
  }
  // Eighths are exact in binary and need at most three decimals, as in 12499.875, so no rounding
  // enters through the value itself.
  double Real() { return Pick(0, 3) == 0 ? 0.0 : Pick(-99999, 99999) / 8.0; }
  // A text of up to `width` characters without commas or quotes, Japanese included.
  std::string Word(int width) {
    static const char* pieces[] = {"梁", "柱", "A", "b", "1", "-", "壁", "ｶﾅ", "x", "9", "荷重"};
    std::string s;
    // No piece is longer than two characters, so width / 2 of them fit: width 7 gives at most 3
    // pieces, or 6 characters. With 0 pieces the text is empty.
    for (int k = 0, n = Pick(0, width / 2); k < n; ++k) s += pieces[Pick(0, 10)];
    return vb::Trim(vb::Left(s, width));
  }
  std::mt19937 rng_;
};

TEST(ReaderRoundTrip, RandomSmallModelsWrittenAndReadBackWriteTheSameFile) {
  Folder folder("random");
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    RandomModel model(seed);
    model.Build();
    const std::string written = WrittenBytes();
    // A copy, because emptying the model and reading the file overwrite the global header.
    const ModelHeaderRecord before = ModelHeader;
    // The expected count is taken from the boundary table, independently of the count the read
    // derives.
    int32_t supported = 0;
    for (int32_t i = 1; i <= before.NodeCount; ++i)
      if (NodeBoundaryTable[static_cast<std::size_t>(i)].SupportFlag() != 0) ++supported;
    const std::string path = folder.File("model.dat");
    WriteBytes(path, text::Utf8ToCp932(written));

    // Clears the built model, so the checks below can't be met by data left over from it.
    EmptyModel();
    testing::ScriptedHooks hooks;
    ReadV75(path);
    ASSERT_EQ(DataFilePath, path);
    EXPECT_EQ(WrittenBytes(), written);
    EXPECT_EQ(ModelHeader.NodeCount, before.NodeCount);
    EXPECT_EQ(ModelHeader.SupportNodeCount, supported);
    EXPECT_EQ(ModelHeader.NodeLoadTotal, before.NodeLoadTotal);
    EXPECT_EQ(ModelHeader.LoadDefinitionCount, before.LoadDefinitionCount);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    // Stops at the first failing seed, which the trace names.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace zelk::model::reader_test
