// A table opened and closed with "データ更新" without an edit leaves the model
// as it was: every numbered row keeps the number it shows, also where the
// numbers run out of order or leave gaps (an end spring stored by position
// would hand a member another spring), so the file a save writes afterwards
// is, byte for byte, the one it wrote before.
#include <gtest/gtest.h>

#include <string>

#include "model/LoadDefinitionState.h"
#include "model/PropertyTables.h"
#include "support/ReaderModel.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

TEST_F(DataTableTest, EveryTableUneditedKeepsNumbersOutOfOrderAndTheSavedFileByteForByte) {
  const std::string path = std::string(ZELK_FIXTURES_DIR) + "/tables/numbers_out_of_order.dat";
  model::reader_test::EmptyModel();
  model::reader_test::ReadV75(path);
  ASSERT_EQ(model::DataFilePath, path);
  // The file's spring types as it holds them: a member's end code 3 names the
  // first row's spring.
  ASSERT_EQ(model::ModelHeader.EndSpringCount, 2);
  ASSERT_EQ(model::EndSpringTable[1].TypeNo, 3);
  ASSERT_EQ(model::EndSpringTable[2].TypeNo, 2);
  const std::string opened = FileText();
  const int32_t kinds[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 101, 110};
  for (const int32_t kind : kinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Play(kind, [](FrmDataTable&) {});
    EXPECT_FALSE(frmDataTableLoaded());
    EXPECT_EQ(FileText(), opened);
  }
  // The load tables show the rows of the current load definition.
  for (const int32_t definition : {1, 2}) {
    loads::CurrentLoadDefinition = definition;
    for (const int32_t kind : {20, 21, 22}) {
      SCOPED_TRACE("definition " + std::to_string(definition) + " kind " + std::to_string(kind));
      Play(kind, [](FrmDataTable&) {});
      EXPECT_EQ(FileText(), opened);
    }
  }
  EXPECT_EQ(model::EndSpringTable[1].TypeNo, 3);
  EXPECT_EQ(model::EndSpringTable[2].TypeNo, 2);
}

}  // namespace
}  // namespace zelk::tables
