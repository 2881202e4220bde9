// The Option menu's switch between the main program and load generation in a
// scripted session of the main window: the menus each mode shows, the
// conditions for entering, and the load-generation commands reached there.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Form1.h"
#include "app/ProgramModes.h"
#include "app/ShellState.h"
#include "filemenu_session.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::Form1;

class OptionMenuTest : public ShellSession {
 protected:
  void Open() {
    const std::string path = Data("bldg.dat");
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/seismic/two_storey.dat", path, fs::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
  }
  void Option(int item) { Form1().mnuOptionItem[item].UserClick(); }
  // Which of the mode-dependent top menus are shown, in the bar's order.
  static std::string Shown() {
    app::Form1Window& f = Form1();
    std::string out;
    for (forms::Menu* m : {&f.mnuFile, &f.mnuFile_L, &f.mnuDataModify, &f.mnuDataModify_L, &f.mnuDataTable,
                           &f.mnuDataTable_L, &f.mnuLoadCase, &f.mnuCheck, &f.mnuAna_L, &f.mnuCalcCase, &f.mnuForce})
      if (m->Visible()) out += m->Name() + " ";
    return out;
  }
};

TEST_F(OptionMenuTest, LoadGenerationHasItsOwnMenusAndTheFileMenuGoesBack) {
  app::Form1Window& f = Start();
  Open();
  EXPECT_EQ(Shown(), "mnuFile mnuDataModify mnuDataTable mnuLoadCase mnuCheck mnuCalcCase mnuForce ");
  Option(1);
  EXPECT_EQ(app::ProgramMode, view::ModeL);
  EXPECT_EQ(f.Caption(), "  ＺＥＬＫ／３Ｄ－Ｌ");
  EXPECT_EQ(Shown(), "mnuFile_L mnuDataModify_L mnuDataTable_L mnuLoadCase mnuAna_L ");
  EXPECT_TRUE(f.mnuOptionItem[1].Checked());
  EXPECT_FALSE(f.mnuOptionItem[0].Checked());
  for (int i : {2, 3, 4}) EXPECT_FALSE(f.mnuOptionItem[i].Enabled()) << i;
  EXPECT_TRUE(f.mnuDataConfirmItem[7].Visible());
  EXPECT_FALSE(f.mnuDataConfirmItem[12].Visible());
  EXPECT_FALSE(f.Command11.Enabled());
  EXPECT_EQ(f.lblwork.Caption(), "モデル");

  // The seismic-coefficient dialog from the load-generation Analysis menu.
  Hooks().ExpectModalShow("frmEQForceS", [](forms::Form& form) {
    EXPECT_EQ(Form1().lblwork.Caption(), "震度算定");
    form.Hide();
  });
  f.mnuAna_LItem[3].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(f.lblwork.Caption(), "モデル");

  f.mnuFile_LItem[6].UserClick();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  EXPECT_EQ(f.Caption(), "  ＺＥＬＫ／３Ｄ");
  EXPECT_EQ(Shown(), "mnuFile mnuDataModify mnuDataTable mnuLoadCase mnuCheck mnuCalcCase mnuForce ");
  EXPECT_TRUE(f.mnuOptionItem[0].Checked());
  for (int i : {2, 3, 4}) EXPECT_TRUE(f.mnuOptionItem[i].Enabled()) << i;
  EXPECT_TRUE(f.Command11.Enabled());
}

TEST_F(OptionMenuTest, LoadGenerationNeedsANamedDataFileAndTakesAModifiedModel) {
  Start();
  // No data file: the mode stays and the user is told to save first.
  Hooks().ExpectMsgBox("名前を付けてファイルを保存して下さい。", platform::vbOK);
  Option(1);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  Open();
  model::ModelModified = 1;
  Option(1);
  EXPECT_EQ(app::ProgramMode, view::ModeL);
  Option(1);  // the current mode: nothing
  EXPECT_EQ(app::ProgramMode, view::ModeL);
  Option(0);
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  // The stiffness, eigenvalue and section-design modes refuse a modified model.
  Hooks().ExpectMsgBox("ZELK/3Dデータが修正されています。\rオプションの選択はできません。", platform::vbOK);
  Option(2);
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
}

}  // namespace
}  // namespace zelk::testing
