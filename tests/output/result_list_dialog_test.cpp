// The result-list dialog played as the engineer: the sections and cases the
// print file holds are offered, the choices reach the list, the whole file
// is copied, and a missing print file is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SolveRun.h"
#include "model/ModelHeader.h"
#include "output/Frm3DOutMain.h"
#include "output/Frm3DOutPrintSet.h"
#include "output/OutputSelection.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "support/ScriptedHooks.h"
#include "SmallFramePrint.h"
#include "support/WriterModel.h"

namespace zelk::output::test {
namespace {


class ResultListDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    lines_ = SmallFramePrintFileWrite(folder_.File("small_frame.dat"), Prn());
    platform::SetProgramFolder(folder_.Path());
    PrintFilePath = Prn();
  }
  void TearDown() override {
    platform::AtomicFileWriter::FailureHook = nullptr;
    hooks_.VerifyAllConsumed();
    forms::DiscardAllForms();
    PrintFilePath.clear();
  }
  std::string Prn() const { return folder_.File("small_frame.PRN"); }
  // OK with the screen chosen: the text the viewer shows, which is closed.
  std::string ShownOnOk(Frm3DOutMain& d) {
    std::string shown;
    hooks_.ExpectModalShow("frm3DOutCRT", [&](forms::Form& f) {
      auto& viewer = static_cast<Frm3DOutCRT&>(f);
      shown = viewer.rtb1.Text();
      viewer.cmdEnd.UserClick();
    });
    d.cmdOK.UserClick();
    return shown;
  }

  model::writer_test::TempFolder folder_{"result_list_dialog"};
  testing::ScriptedHooks hooks_;
  int lines_ = 0;
};

std::vector<ListSection> Offered(Frm3DOutMain& d) {
  std::vector<ListSection> offered;
  for (int s = 0; s < ListSectionCount; ++s) {
    forms::CheckBox& box = d.Box(static_cast<ListSection>(s));
    EXPECT_EQ(box.Enabled(), box.Value() == 1) << ListSectionBoxNames[static_cast<std::size_t>(s)];
    if (box.Enabled()) offered.push_back(static_cast<ListSection>(s));
  }
  return offered;
}

std::vector<ListSection> AllBut(std::vector<ListSection> absent) {
  std::vector<ListSection> all;
  for (int s = 0; s < ListSectionCount; ++s)
    if (std::find(absent.begin(), absent.end(), s) == absent.end()) all.push_back(static_cast<ListSection>(s));
  return all;
}

TEST_F(ResultListDialog, OpensWithEverySectionDisabledAndOffersThoseOfThePrintFile) {
  Frm3DOutMain& d = frm3DOutMain();
  EXPECT_TRUE(d.optListOut[0].Value());
  EXPECT_TRUE(d.Opt3Douttype[0].Value());
  EXPECT_TRUE(Offered(d).empty());
  for (forms::CheckBox* box : {&d.chkOutMem, &d.chkKanban}) {
    EXPECT_EQ(box->Value(), 0);
    EXPECT_FALSE(box->Enabled());
  }
  EXPECT_FALSE(d.fraoutkind[0].Enabled());
  EXPECT_FALSE(d.frameLoadCase.Enabled());
  EXPECT_EQ(d.lstLoadCase.ListCount(), 0);
  EXPECT_FALSE(d.Command3.Enabled());

  d.optListOut[1].UserClick();
  EXPECT_EQ(Offered(d), AllBut({ListIREG_NODE, ListSAME_MOVE, ListRIGID_ZONE}));
  EXPECT_EQ(d.PrintFileLineCount, lines_);
  ASSERT_EQ(d.lstLoadCase.ListCount(), 2);
  EXPECT_EQ(d.lstLoadCase.List(1), "解析ケース　2");
  EXPECT_TRUE(d.lstLoadCase.Selected(0));
  EXPECT_TRUE(d.lstLoadCase.Selected(1));
  EXPECT_EQ(d.lstLoadCase.ListIndex(), 0);
  EXPECT_TRUE(d.chkOutMem.Enabled());

  // The clear buttons take one group each; the case buttons all cases.
  d.cmdClear[0].UserClick();
  EXPECT_EQ(d.Box(ListNODE).Value(), 0);
  EXPECT_TRUE(d.Box(ListNODE).Enabled());
  EXPECT_EQ(d.Box(ListDISPLACEMENT).Value(), 1);
  d.cmdClear[1].UserClick();
  EXPECT_EQ(d.Box(ListDISPLACEMENT).Value(), 0);
  d.Command2.UserClick();
  EXPECT_FALSE(d.lstLoadCase.Selected(0) || d.lstLoadCase.Selected(1));
  d.Command1.UserClick();
  EXPECT_TRUE(d.lstLoadCase.Selected(0) && d.lstLoadCase.Selected(1));

  // Back to the whole file and again: the scan offers every section anew.
  d.chkOutMem.UserClick();
  EXPECT_TRUE(d.Command3.Enabled());
  d.optListOut[0].UserClick();
  EXPECT_EQ(d.chkOutMem.Value(), 0);
  EXPECT_FALSE(d.chkKanban.Enabled());
  EXPECT_EQ(d.lstLoadCase.ListCount(), 0);
  EXPECT_TRUE(Offered(d).empty());
  d.optListOut[1].UserClick();
  EXPECT_EQ(d.Box(ListNODE).Value(), 1);
  EXPECT_EQ(d.Box(ListDISPLACEMENT).Value(), 1);
}

TEST_F(ResultListDialog, WithoutAPrintFileNothingIsOfferedAndOkSaysSo) {
  PrintFilePath = folder_.File("none.PRN");
  Frm3DOutMain& d = frm3DOutMain();
  d.optListOut[1].UserClick();
  EXPECT_TRUE(Offered(d).empty());
  EXPECT_EQ(d.lstLoadCase.ListCount(), 0);
  hooks_.ExpectMsgBox("結果ファイルがありません", 1);
  d.cmdOK.UserClick();
  EXPECT_TRUE(d.cmdOK.Enabled());
}

TEST_F(ResultListDialog, TheWholeFileIsCopiedToTheChosenFile) {
  Frm3DOutMain& d = frm3DOutMain();
  d.Opt3Douttype[2].UserClick();
  hooks_.ExpectFileDialog(folder_.File("all.txt"));
  d.cmdOK.UserClick();
  EXPECT_EQ(FileBytes(folder_.File("all.txt")), FileBytes(Prn()));
  EXPECT_TRUE(d.Command3.Enabled());
}

// A disk that cannot keep a file: the engineer's file is forced to disk and
// its failure is said, while the screen's work file, made again for every
// showing, does not wait for the disk and the list is shown.
TEST_F(ResultListDialog, OnlyTheEngineersFileWaitsForTheDisk) {
  platform::AtomicFileWriter::FailureHook = [](platform::AtomicFileWriter::Stage s) {
    return s == platform::AtomicFileWriter::Stage::Sync;
  };
  for (int listOut : {0, 1}) {
    SCOPED_TRACE(listOut == 0 ? "whole file" : "chosen sections");
    Frm3DOutMain& d = frm3DOutMain();
    d.optListOut[listOut].UserClick();
    d.Opt3Douttype[2].UserClick();
    hooks_.ExpectFileDialog(folder_.File("kept.txt"));
    // The file and the cause are named.
    hooks_.ExpectMsgBox("結果リストを書き込めませんでした。\r\"" + folder_.File("kept.txt") +
                            "\": ディスクへの保存に失敗しました。入出力エラーが発生しました（エラー番号 5）。",
                        1);
    d.cmdOK.UserClick();
    EXPECT_FALSE(platform::FileExists(folder_.File("kept.txt")));

    d.Opt3Douttype[0].UserClick();
    const std::string shown = ShownOnOk(d);
    EXPECT_NE(shown.find("*** 節点変位"), std::string::npos);
    hooks_.VerifyAllConsumed();
    forms::UnloadForm(d);
  }
}

TEST_F(ResultListDialog, TheChosenSectionCasesAndNodesReachTheViewer) {
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionNodes), {1, 2}));
  Frm3DOutMain& d = frm3DOutMain();
  d.optListOut[1].UserClick();
  d.cmdClear[0].UserClick();
  d.cmdClear[1].UserClick();
  d.Box(ListDISPLACEMENT).UserClick();
  d.lstLoadCase.SetSelected(1, false);
  d.chkOutMem.UserClick();
  ListChoices expected = d.Request().choices;
  EXPECT_TRUE(expected.sections[ListDISPLACEMENT]);
  EXPECT_FALSE(expected.sections[ListNODE]);
  EXPECT_EQ(expected.cases, (std::vector<bool>{true, false}));
  EXPECT_EQ(expected.inputName, "small_frame.dat");
  ListSelectionsLoad(expected);
  ASSERT_EQ(ListMake(Prn(), folder_.File("expected.txt"), ListUnpagedLength, expected), ListMakeResult::Made);
  const std::string shown = ShownOnOk(d);
  EXPECT_EQ(shown, text::Cp932ToUtf8(FileBytes(folder_.File("expected.txt"))));
  EXPECT_NE(shown.find("*** 節点変位"), std::string::npos);
  EXPECT_EQ(shown.find("*** 節点データ"), std::string::npos);
  // The print settings dialog was read for its switches and unloaded.
  EXPECT_FALSE(frm3DOutPrintSetLoaded());
}

}  // namespace
}  // namespace zelk::output::test
