// A table opened and closed with "データ更新" without an edit leaves the model
// as it was: every numbered row keeps the number it shows, also where the
// numbers run out of order or leave gaps (an end spring stored by position
// would hand a member another spring; load rows shown sorted would come back
// sorted; the member load's two parameters without a column would be lost),
// so the file a save writes afterwards is, byte for byte, the file that was
// opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PropertyTables.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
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
  // The fixture is a file the program saved: the model writes it again as it is.
  ASSERT_EQ(text::Utf8ToCp932(opened), model::reader_test::ReadBytes(path));
  const int32_t kinds[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24, 101, 110};
  for (const int32_t kind : kinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Play(kind, [](FrmDataTable&) {});
    EXPECT_FALSE(frmDataTableLoaded());
    EXPECT_EQ(FileText(), opened);
  }
  EXPECT_EQ(model::EndSpringTable[1].TypeNo, 3);
  EXPECT_EQ(model::EndSpringTable[2].TypeNo, 2);
}

TEST_F(DataTableTest, AMemberLoadLeftAsShownKeepsItsParametersWithoutAColumnWhileAnotherIsEdited) {
  const std::string path = std::string(ZELK_FIXTURES_DIR) + "/tables/numbers_out_of_order.dat";
  model::reader_test::EmptyModel();
  model::reader_test::ReadV75(path);
  ASSERT_EQ(model::DataFilePath, path);
  // Member 20's load is edited and a load is added before member 5's, which
  // now stands a row further down and is otherwise as shown.
  Play(22, [](FrmDataTable& d) {
    TypeInto(d, 1, 4, "2.0");
    d.msgTable.SetRow(2);
    d.mnuEditItem[forms::GridInsertRow].UserClick();
    TypeInto(d, 2, 0, "9");
    TypeInto(d, 2, 2, "0");
    TypeInto(d, 2, 3, "3");
    TypeInto(d, 2, 6, "1");
    TypeInto(d, 2, 7, "1");
  });
  std::vector<int32_t> members;
  for (int32_t r = 1; r <= model::ModelHeader.MemberLoadTotal; ++r) {
    const model::MemberLoadRecord& l = model::MemberLoadTable[static_cast<std::size_t>(r)];
    if (l.LoadDef != 1) continue;
    members.push_back(l.MemberNo);
    SCOPED_TRACE("member " + std::to_string(l.MemberNo));
    const bool kept = l.MemberNo == 5;
    EXPECT_EQ(vb::Trim(l.MemberLoadExtraText[1]), kept ? "0.25" : "");
    EXPECT_EQ(vb::Trim(l.MemberLoadExtraText[2]), kept ? "0.75" : "");
  }
  EXPECT_EQ(members, (std::vector<int32_t>{20, 9, 5}));
}

}  // namespace
}  // namespace zelk::tables
