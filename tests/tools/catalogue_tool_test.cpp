// The shipped catalogues: the generator reproduces the repository's files byte
// for byte, and their sections agree with the published JIS tables at the
// tables' printed precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "catalog/CatalogTables.h"
#include "platform/Files.h"
#include "platform/vb/Vb.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::catalog {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and other bytes as stored. A file that cannot be opened gives an empty
// string, not an error, so callers must check for empty themselves.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts from the running test's own executable, so the working directory does not matter:
// /b/tests/t gives /b, then /b/tools/zelk3d-catalogue.
fs::path Tool() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "zelk3d-catalogue";
}

// Two levels above the fixtures folder: /r/tests/fixtures gives /r/data.
const fs::path Shipped = fs::path(ZELK_FIXTURES_DIR).parent_path().parent_path() / "data";

// The catalogue readers work on globals, so each test's program folder and row counts are undone
// in TearDown.
class ShippedCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { oldProgramFolder_ = platform::ProgramFolder; }
  void TearDown() override {
    platform::ProgramFolder = oldProgramFolder_;
    // The counts bound the loops over the tables; at zero, rows read here are out of reach for
    // later tests in the same process.
    SectionDatabaseCounts.fill(0);
    MaterialDatabaseCount = 0;
  }
  testsupport::TestFolder folder_{"catalogue_tool"};
  std::string oldProgramFolder_;
};

TEST_F(ShippedCatalogueTest, GeneratorReproducesTheRepositoryFiles) {
  ASSERT_EQ(std::system((Tool().string() + " " + folder_.Path()).c_str()), 0);
  for (const char* name : {MaterialDbFileName, SectionDbFileName}) {
    SCOPED_TRACE(name);
    const std::string made = ReadBytes(folder_.File(name));
    // Two unreadable files would both read as empty and compare equal below.
    ASSERT_FALSE(made.empty());
    // Compared inside EXPECT_TRUE so that a mismatch prints the hint and not both files' contents.
    EXPECT_TRUE(made == ReadBytes(Shipped / name)) << "run tools/zelk3d-catalogue data to refresh data/";
  }
}

// Published values (JIS G 3192, G 3444) at their printed precision: area to
// 0.01 cm2, second moments and moduli to three significant digits.
double Three(double v) {
  // The power of ten of the third significant digit: 23512 has floor(log10) 4, so the scale is 100
  // and 235.12 rounds to 235, giving 23500. A zero has no logarithm and would end as NaN.
  const double scale = std::pow(10, std::floor(std::log10(std::fabs(v))) - 2);
  return std::round(v / scale) * scale;
}

TEST_F(ShippedCatalogueTest, SectionsAgreeWithThePublishedTables) {
  testing::ScriptedHooks hooks;
  platform::SetProgramFolder(Shipped.string());
  SectionDbRead();
  ASSERT_TRUE(SectionDatabaseComplete);
  ASSERT_GT(SectionDatabaseCounts[1], 0);
  ASSERT_GT(SectionDatabaseCounts[2], 0);
  ASSERT_GT(SectionDatabaseCounts[3], 0);
  ASSERT_GT(SectionDatabaseCounts[6], 0);

  struct Published {
    int shape;
    double d1, d2, d3, d4;
    // Only area is skipped at 0; the other four are compared for every row.
    double area, strong, weak, zStrong, zWeak;  // 0: not checked
  };
  const Published table[] = {
      {1, 100, 50, 5, 7, 11.85, 187, 14.8, 37.5, 5.91},
      {1, 150, 75, 5, 7, 17.85, 666, 49.5, 88.8, 13.2},
      {1, 400, 200, 8, 13, 83.37, 23500, 1740, 1170, 174},
      {2, 148, 100, 6, 9, 26.35, 1000, 150, 135, 30.1},
      {3, 100, 100, 6, 8, 21.59, 378, 134, 75.6, 26.7},
      {3, 150, 150, 7, 10, 39.65, 1620, 563, 216, 75.1},
      {3, 300, 300, 10, 15, 0, 20200, 6750, 1350, 450},
      {6, 267.4, 6.0, 0, 0, 49.27, 4210, 4210, 315, 315},
      {6, 114.3, 4.5, 0, 0, 15.52, 234, 234, 41.0, 41.0},
      {6, 165.2, 5.0, 0, 0, 25.16, 808, 808, 97.8, 97.8},
  };
  for (const Published& p : table) {
    SCOPED_TRACE(::testing::Message() << p.d1 << "x" << p.d2 << "x" << p.d3 << "x" << p.d4);
    const SectionDbRecord* row = nullptr;
    for (int i = 1; i <= SectionDatabaseCounts[static_cast<std::size_t>(p.shape)]; ++i) {
      const SectionDbRecord& r = SectionDatabase[static_cast<std::size_t>(p.shape)][static_cast<std::size_t>(i)];
      // Exact equality: a stored dimension must be the same double as the literal, such as 267.4.
      // Rows count from 1.
      if (r.Dim1 == p.d1 && r.Dim2 == p.d2 && r.Dim3 == p.d3 && r.Dim4 == p.d4) row = &r;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ShapeType, p.shape == 6 ? 3 : 5);
    if (p.area != 0) {
      // Half of the last printed place: 11.85 stands for 11.845 to 11.855.
      EXPECT_NEAR(row->Area, p.area, 0.005);
    }
    // Only the catalogue's value is rounded, the published one already has three digits. The few
    // units in the last place that EXPECT_DOUBLE_EQ allows absorb the error of multiplying by a
    // scale such as 0.1.
    EXPECT_DOUBLE_EQ(Three(row->Iy), p.strong);
    EXPECT_DOUBLE_EQ(Three(row->Iz), p.weak);
    EXPECT_DOUBLE_EQ(Three(row->Zy), p.zStrong);
    EXPECT_DOUBLE_EQ(Three(row->Zz), p.zWeak);
  }
}

// A section without a symbol cannot be copied into a model: every shipped
// section has one, of at most five characters, and no two share it.
TEST_F(ShippedCatalogueTest, EverySectionHasItsOwnSymbol) {
  testing::ScriptedHooks hooks;
  platform::SetProgramFolder(Shipped.string());
  SectionDbRead();
  ASSERT_TRUE(SectionDatabaseComplete);
  // Declared outside the shape loop, so a symbol repeated under another shape fails too.
  std::set<std::string> seen;
  for (int s = 1; s <= SectionShapeCount; ++s) {
    for (int i = 1; i <= SectionDatabaseCounts[static_cast<std::size_t>(s)]; ++i) {
      // Trimmed first, so a symbol of blanks counts as empty and padding does not count towards
      // the five characters.
      const std::string symbol = vb::Trim(SectionDatabase[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)].Symbol);
      SCOPED_TRACE(::testing::Message() << "shape " << s << " row " << i);
      EXPECT_FALSE(symbol.empty());
      EXPECT_LE(vb::Len(symbol), 5);
      EXPECT_TRUE(seen.insert(symbol).second) << symbol;
    }
  }
}

// Row 1 must stay the steel. Its expected modulus divides by 9.80665 for kg and multiplies by 100
// for mm2 to cm2, about 2090418.
TEST_F(ShippedCatalogueTest, MaterialsReadBack) {
  testing::ScriptedHooks hooks;
  platform::SetProgramFolder(Shipped.string());
  MaterialDbRead();
  ASSERT_TRUE(MaterialDatabaseComplete);
  ASSERT_GE(MaterialDatabaseCount, 2);
  // Structural steel: E 205000 N/mm2 in kg/cm2.
  EXPECT_NEAR(MaterialDatabase[1].YoungModulus, 205000 / 9.80665 * 100, 0.01);
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].PoissonRatio, 0.3);
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].SpecificWeight, 7.85);
}

}  // namespace
}  // namespace zelk::catalog
