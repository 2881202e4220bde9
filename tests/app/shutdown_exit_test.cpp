// Shutdown through the exit item and by closing the main window: the save
// questions first, a Cancel keeps everything, then the files, the settings
// and the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ShellState.h"
#include "app/Shutdown.h"
#include "filemenu_session.h"
#include "platform/Hooks.h"
#include "platform/Profile.h"
#include "platform/vb/Vb.h"

namespace zelk::testing {
namespace {

using app::Form1;

class ShutdownTest : public ShellSession {
 protected:
  // Opens a copy of the fixture through the menu, with the file dialog's answer queued beforehand.
  // The modified flag and the work file are set up after the opening, so nothing the load does to
  // them can affect the test.
  std::string OpenModifiedFrame() {
    const std::string path = Data("frame.dat");
    std::filesystem::copy_file(FixturePath("frame.dat"), path, std::filesystem::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    // Proves the queued dialog answer was used up here, before a test queues its own message box
    // answers.
    Hooks().VerifyAllConsumed();
    model::ModelModified = 1;
    WriteBytes(Data("DISP1.WOK"), "x");
    return path;
  }
  // One missing file is enough for false, so a false result does not show that all are gone; the
  // test that expects their removal checks each name itself.
  bool SelectionFilesThere() const {
    for (const char* name : app::OutputSelectionFiles)
      if (!platform::FileExists(Prog(name))) return false;
    return true;
  }
  void Exit() { Form1().mnuFileEnd[1].UserClick(); }
};

TEST_F(ShutdownTest, ExitWithoutChangesAsksNothingWritesTheSettingsAndEnds) {
  Start();
  // The start-up has already written this file. With it removed, the File1 entry read below can
  // only come from the exit.
  std::filesystem::remove(SettingsFile());
  app::RecentFileMenuSet({Data("kept.dat")});
  // The count is compared with its value before the exit, so the test does not depend on where it
  // starts.
  const int ends = platform::EndRequests();
  Exit();
  EXPECT_EQ(platform::EndRequests(), ends + 1);
  EXPECT_EQ(platform::GetPrivateProfileString("RecentFile", "File1", "", SettingsFile()), Data("kept.dat"));
  EXPECT_TRUE(SelectionFilesThere());
}

TEST_F(ShutdownTest, ClosingWithCancelKeepsTheProgramTheModelAndEveryFile) {
  Start();
  OpenModifiedFrame();
  // Removed so that its absence at the end shows that Cancel stops the shutdown before the
  // settings are written.
  std::filesystem::remove(SettingsFile());
  const int ends = platform::EndRequests();
  Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbCancel);
  Form1().UserClose();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(platform::EndRequests(), ends);
  EXPECT_TRUE(app::Form1Loaded());
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_TRUE(SelectionFilesThere());
  EXPECT_TRUE(platform::FileExists(Data("DISP1.WOK")));
  EXPECT_FALSE(platform::FileExists(SettingsFile()));
}

TEST_F(ShutdownTest, ClosingWithNoRemovesTheWorkFilesWritesTheSettingsAndEnds) {
  Start();
  const std::string path = OpenModifiedFrame();
  const int ends = platform::EndRequests();
  Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbNo);
  Form1().UserClose();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(platform::EndRequests(), ends + 1);
  for (const char* name : app::OutputSelectionFiles) EXPECT_FALSE(platform::FileExists(Prog(name))) << name;
  EXPECT_FALSE(platform::FileExists(Data("DISP1.WOK")));
  EXPECT_EQ(platform::GetPrivateProfileString("RecentFile", "File1", "", SettingsFile()), path);
  // Nothing else goes: the data file, its copy and the settings stay.
  EXPECT_TRUE(platform::FileExists(path));
  // The suffix follows the full name without a dot: frame.dat gives frame.datBAK. The test never
  // creates this copy itself.
  EXPECT_TRUE(platform::FileExists(path + "BAK"));
}

TEST_F(ShutdownTest, AnUnnamedModelEndsOnlyWhenTheUserAgreesToLeaveIt) {
  Start();
  NewModelEdited();
  const int ends = platform::EndRequests();
  const std::string question(app::UnnamedModelQuestion);
  // With only yes and no to choose from, No does the work of Cancel here and the end count stays
  // as it was.
  Hooks().ExpectMsgBox(question, platform::vbNo, platform::vbYesNo);
  Exit();
  EXPECT_EQ(platform::EndRequests(), ends);
  // The refused exit left the model unsaved, so the second exit has to ask the same question
  // again.
  Hooks().ExpectMsgBox(question, platform::vbYes, platform::vbYesNo);
  Exit();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(platform::EndRequests(), ends + 1);
  EXPECT_TRUE(SelectionFilesThere());
}

TEST_F(ShutdownTest, ASavedAnswerWritesTheModelBeforeTheEnd) {
  Start();
  const std::string path = OpenModifiedFrame();
  // The title is held at a width of 40, but the check below expects the closing quote right after
  // its 13 characters, so the file must hold it without trailing fill.
  model::ModelHeader.ModelTitle = vb::FixedWidth("saved at exit", 40);
  Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbYes);
  const int ends = platform::EndRequests();
  Exit();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(platform::EndRequests(), ends + 1);
  EXPECT_NE(ReadBytes(path).find("\"saved at exit\""), std::string::npos);
}

}  // namespace
}  // namespace zelk::testing
