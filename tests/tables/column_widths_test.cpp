// A table stores only what the data file's reader reads back as the same
// text: a pasted text longer than the field its column goes to is refused at
// "データ更新" with the cell named (it was cut, "1.23456789012E+03" becoming
// 1.23456789012), a text at that width is stored whole and read back as
// stored; and an unedited table keeps its full-width texts ("ＰＡ" stayed
// "PA" after an unedited OK of the node table).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DataFileWriter.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/ReaderModel.h"
#include "support/WriterModel.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

struct KeptColumns {
  int32_t kind;
  int width;              // the width of the file's field
  std::vector<int> columns;
  bool number;            // the column holds a number kept as typed
};

std::vector<int> Run(int first, int last, int step = 1) {
  std::vector<int> out;
  for (int c = first; c <= last; c += step) out.push_back(c);
  return out;
}

// Every column a table keeps as text, with the width of the file field it
// goes to (the widths of the data file's fields, not of the grid).
const std::vector<KeptColumns>& KeptTextColumns() {
  static const std::vector<KeptColumns> columns = {
      {3, 16, {1, 2, 3}, true},         {3, 12, {4, 8}, true},       {3, 7, {10}, false},
      {4, 12, Run(1, 6), true},         {5, 12, Run(7, 12), true},   {6, 12, Run(1, 6), true},
      {8, 12, Run(1, 5), true},         {8, 20, {6}, false},         {9, 7, {1}, false},
      {9, 12, Run(5, 10), true},        {9, 7, {11, 12}, true},      {9, 12, Run(13, 16), true},
      {9, 7, Run(19, 22), true},        {9, 30, {23}, false},        {10, 12, Run(1, 4), true},
      {11, 12, {2}, true},              {12, 7, {10}, false},        {12, 12, Run(13, 17), true},
      {13, 7, {3}, false},              {13, 12, {5, 6}, true},      {14, 12, {7}, false},        {14, 12, Run(8, 10), true},
      {15, 12, Run(2, 5), true},        {16, 10, Run(2, 9), true},   {17, 6, {0}, false},
      {17, 12, {1, 2}, true},           {17, 20, {3}, false},        {18, 36, {7}, false},
      {20, 12, Run(1, 6), true},        {21, 12, Run(1, 12), true},  {22, 12, {4}, true},
      {22, 6, {5}, false},              {22, 12, Run(7, 12), true},  {24, 36, {1}, false},
      {24, 12, Run(4, 22, 2), true},    {110, 6, {4, 5}, false},
  };
  return columns;
}

// A text of `width` characters: a number whose value a cut would change (a
// small one where the field takes no more, Poisson's ratio), or letters.
std::string TextOf(int width, bool number, bool small = false) {
  if (!number) return std::string(static_cast<std::size_t>(width), 'W');
  if (small) return "1." + std::string(static_cast<std::size_t>(width - 5), '2') + "E-1";
  return "1." + std::string(static_cast<std::size_t>(width - 4), '2') + "E3";
}

class ColumnWidthsTest : public FullModelTableTest {
 protected:
  // The model read from `text` written to a file; the text it writes.
  std::string ReadBack(const std::string& text) {
    model::reader_test::Folder folder("column_widths");
    const std::string path = folder.File("model.dat");
    model::reader_test::WriteBytes(path, text::Utf8ToCp932(text));
    model::reader_test::EmptyModel();
    model::reader_test::ReadV75(path);
    EXPECT_EQ(model::DataFilePath, path);
    return FileText();
  }
  // The text a save writes of the model (its preparation first).
  std::string SavedText() {
    int32_t omit9998 = 0, omit9999 = 0;
    model::DataFileSavePrepare(omit9998, omit9999);
    std::string out;
    EXPECT_TRUE(model::DataFileTextBuild(omit9998, omit9999, out));
    return out;
  }
};

TEST_F(ColumnWidthsTest, ATextOnePastItsFieldIsRefusedNamingTheCellAndOneAtItsWidthIsStoredWhole) {
  for (const KeptColumns& k : KeptTextColumns())
    for (const int col : k.columns) {
      SCOPED_TRACE("kind " + std::to_string(k.kind) + " column " + std::to_string(col));
      const bool small = k.kind == 8 && col == 4;
      const std::string past = TextOf(k.width + 1, k.number, small);
      PastedCellRefused(k.kind, [](FrmDataTable&) {}, 1, col, past,
                        // The section and member tables' fixed left column labels the rows.
                        "表の 1 行目 " + std::to_string(k.kind == 9 || k.kind == 12 ? col : col + 1) + " 列目の「" + past + "」は長すぎて" +
                            std::to_string(k.width) + "文字の欄に入りません。");
      const std::string at = TextOf(k.width, k.number, small);
      // The members of the symbol the text replaces are asked about.
      if (k.kind == 9 && col == 1)
        hooks_.ExpectMsgBox("断面記号 C1 は表にありませんが、部材 8, 部材 9 が使っています。このまま更新しますか？",
                            platform::vbOK, platform::vbOKCancel);
      // A unit-load symbol the floor load names: renamed, it is asked
      // whether the floor load follows.
      if (k.kind == 17 && col == 0)
        hooks_.ExpectMsgBox("単位荷重記号 DL が " + at + " に変わりました。DL を使っている面荷重 1 の記号も " + at +
                                " に変えますか？",
                            platform::vbNo, platform::vbYesNoCancel + platform::vbQuestion);
      Play(k.kind, [&](FrmDataTable& d) {
        d.msgTable.SetTextMatrix(1, col, at);
        // A support value stands in the file where its code takes one.
        if (k.kind == 5) d.msgTable.SetTextMatrix(1, col - 6, "1");
      });
      EXPECT_FALSE(frmDataTableLoaded());
      // The file holds the text whole, and so does the model the reader
      // makes of it.
      EXPECT_NE(FileText().find(at), std::string::npos);
      EXPECT_NE(ReadBack(FileText()).find(at), std::string::npos);
      model::writer_test::BuildFullModel();
    }
}

// The full-width panel symbol of the report, and a full-width text in every
// other column that keeps a text the user may write in full width: an
// unedited "データ更新" of any table leaves the file as it was.
TEST_F(ColumnWidthsTest, AnUneditedTableKeepsFullWidthTextsByteForByte) {
  // Nodal loads of nothing in a definition's rows too: an unedited OK keeps
  // them, and a save after it writes what a save without it writes.
  std::string text = text::Cp932ToUtf8(
      model::reader_test::ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/tables/numbers_out_of_order.dat"));
  const std::string loads = "F-NODE\r\n   70,0,0,-20,0,0,0\r\n";
  ASSERT_NE(text.find(loads), std::string::npos);
  text.replace(text.find(loads), loads.size(), loads + "    8,0,0,0,0,0,0\r\n    4,,,,,,\r\n");
  const auto read = [&] {
    ReadBack(text);
    model::NodeAttributeTable[static_cast<std::size_t>(model::NodeIndexByNumber[50])].PanelSymbol =
        vb::FixedWidth("ＰＡ", 7);
    model::MaterialTable[1].MaterialName = vb::FixedWidth("ＳＳ４００", 20);
    model::SectionTable[1].Comment = vb::FixedWidth("ハリ１", 30);
    model::FrameMemberTable[1].DesignSymbol[1] = "ＳＧ２";
    model::TrussTable[1].TrussDesignSymbol = "ＶＢ";
    model::UnitLoadTable[1].UnitLoadComment = vb::FixedWidth("スラブ", 20);
    model::LoadDefinitionTable[1].LoadDefinitionName = vb::FixedWidth("コテイ　カジュウ", 36);
  };
  read();
  const std::string before = FileText();
  ASSERT_NE(before.find("    8,0,0,0,0,0,0\r\n    4,,,,,,\r\n"), std::string::npos);
  const std::string saved = SavedText();
  for (const int32_t kind : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24, 101, 110}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    read();
    Play(kind, [](FrmDataTable&) {});
    EXPECT_FALSE(frmDataTableLoaded());
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(SavedText(), saved);
  }
}

// What the user types is still taken in half width: a symbol typed in
// full width names the section it shows.
TEST_F(ColumnWidthsTest, AnEditedTextCellIsStillNarrowed) {
  Play(3, [](FrmDataTable& d) { d.msgTable.SetTextMatrix(1, 10, "ＰＢ"); });
  EXPECT_EQ(vb::Trim(model::NodeAttributeTable[1].PanelSymbol), "PB");
}

}  // namespace
}  // namespace zelk::tables
