// zelk3d-roundtrip IN.dat OUT.dat
//
// Opens IN.dat as the program's File menu does and saves the model as OUT.dat
// as the program's save does, without a window. Every message box becomes a
// line on standard error, answered "OK"; a dialog the open shows is answered
// with its OK button, so a file of an older format is upgraded. The exit
// status is 0 when the file was read and saved without a message reporting a
// problem, 1 when one did (or the save failed), 2 for a wrong command line.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/CompositionRoot.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/InputFileRead.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"

namespace {

using namespace zelk;

// Modal dialogs are answered with their OK button.
class OkHost final : public forms::FormHost {
 public:
  void FormShown(forms::Form&) override {}
  void RunModal(forms::Form& form) override {
    std::cerr << "dialog " << form.Name() << " \"" << form.Caption() << "\": OK\n";
    if (auto* ok = dynamic_cast<forms::CommandButton*>(form.FindControl("Command1"))) ok->UserClick();
    if (form.IsLoaded() && form.Visible()) form.Hide();
  }
  void FormHidden(forms::Form&) override {}
  void FormUnloaded(forms::Form&) override {}
  void PopupMenu(forms::Form&, forms::Menu&) override {}
  void FocusMoved(forms::Form&, forms::Control*) override {}
};

// A private program folder with the solver settings file the open rewrites,
// so nothing beside the tool or in the current folder changes. The run holds
// a lock on its folder while it lives; a folder of an earlier run that was
// killed holds none, and the next run removes it.
class ProgramFolderScope {
 public:
  ProgramFolderScope() {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    StaleFoldersRemove(temp);
    std::string pattern = (temp / (std::string(kPrefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    if (!folder_.empty()) {
      lock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
      platform::SetProgramFolder(folder_);
      platform::WriteFileAtomic(platform::PathJoin(folder_, "zelkwin.ini"),
                                "[Data File]\r\n3DDataFileName=\r\n");
    }
  }
  ~ProgramFolderScope() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    if (lock_ >= 0) ::close(lock_);
  }
  ProgramFolderScope(const ProgramFolderScope&) = delete;
  ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

 private:
  static constexpr std::string_view kPrefix = "zelk3d-roundtrip-";

  // Folders of this tool's pattern, owned by this user, that no run holds.
  static void StaleFoldersRemove(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() != kPrefix.size() + 6 || name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
      const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat st;
      if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::error_code removeError;
        std::filesystem::remove_all(entry.path(), removeError);
      }
      ::close(fd);
    }
  }

  std::string folder_;
  int lock_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zelk3d-roundtrip IN.dat OUT.dat\n";
    return 2;
  }
  app::CompositionRootInstall();
  const std::string in = std::filesystem::absolute(argv[1]).string();
  const std::string out = std::filesystem::absolute(argv[2]).string();

  // A box with only an OK button reports a problem; a question (the one
  // before upgrading an older format) is answered OK and is none.
  int messages = 0;
  platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
    std::cerr << prompt << ": OK\n";
    if ((style & 7) == platform::vbOKOnly) ++messages;
    return static_cast<int>(platform::vbOK);
  });
  OkHost host;
  forms::SetFormHost(&host);
  ProgramFolderScope programFolder;

  if (!platform::FileExists(in)) {
    std::cerr << in << ": no such file\n";
    return 1;
  }

  // The open preparation of the File menu: an empty model at its first tiers.
  model::ModelEmptyForRead(in);
  model::InputFileRead();
  if (model::DataFilePath.empty() || messages > 0) {
    std::cerr << in << ": not read\n";
    forms::SetFormHost(nullptr);
    return 1;
  }

  model::DataFilePath = out;
  int32_t result = 0;
  model::DataFileSave(result);
  forms::SetFormHost(nullptr);
  if (result != 0 || messages > 0) {
    std::cerr << out << ": not written\n";
    return 1;
  }
  return 0;
}
