#pragma once
// One run of the file open on arbitrary bytes, shared by the libFuzzer target
// and by the test that replays the corpus. Message boxes and dialogs are
// answered OK; the bytes are written to a data file in a private program
// folder and opened as the File menu opens a file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/InputFileRead.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/ReaderV75.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Channels.h"

namespace zelk::fuzz {

class OkFormHost final : public forms::FormHost {
 public:
  void FormShown(forms::Form&) override {}
  void RunModal(forms::Form& form) override {
    if (auto* ok = dynamic_cast<forms::CommandButton*>(form.FindControl("Command1"))) ok->UserClick();
    if (form.IsLoaded() && form.Visible()) form.Hide();
  }
  void FormHidden(forms::Form&) override {}
  void FormUnloaded(forms::Form&) override {}
  void PopupMenu(forms::Form&, forms::Menu&) override {}
  void FocusMoved(forms::Form&, forms::Control*) override {}
};

// Opens `bytes` as an input data file. Returns the number of message boxes
// shown (0 when the file was read without complaint).
inline int ReaderOpenOnce(const uint8_t* data, std::size_t size, const std::string& folder) {
  static int boxes = 0;
  static OkFormHost host;
  platform::MsgBoxHook oldBox = platform::SetMsgBoxHook([](const std::string&, int, const std::string&) {
    ++boxes;
    return static_cast<int>(platform::vbOK);
  });
  forms::FormHost* oldHost = forms::SetFormHost(&host);
  const std::string oldProgramFolder = platform::ProgramFolder;
  platform::SetProgramFolder(folder);

  const std::string path = platform::PathJoin(folder, "fuzz.dat");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ofstream(platform::PathJoin(folder, "zelkwin.ini"), std::ios::binary | std::ios::trunc)
      << "[Data File]\r\n3DDataFileName=\r\n";

  boxes = 0;
  model::ModelEmptyForRead(path);
  model::InputFileRead();
  vb::DiscardAll();
  forms::DiscardAllForms();

  platform::SetProgramFolder(oldProgramFolder);
  forms::SetFormHost(oldHost);
  platform::SetMsgBoxHook(oldBox);
  model::DataFilePath.clear();
  return boxes;
}

// The 7.50 reader alone on `bytes`, as the open hands a file to it (the first
// line taken as read), after the reserved-word check. The model is emptied
// only as far as the reader relies on it, so that a run takes milliseconds
// even under the sanitizers; rows of earlier runs stay beyond the counts, as
// rows of an earlier model do.
inline void ReaderReadOnce(const uint8_t* data, std::size_t size, const std::string& folder) {
  static OkFormHost host;
  static bool prepared = false;
  if (!prepared) {
    prepared = true;
    model::ModelArrayRedim(0);
    model::ModelNew();
  }
  platform::MsgBoxHook oldBox = platform::SetMsgBoxHook(
      [](const std::string&, int, const std::string&) { return static_cast<int>(platform::vbOK); });
  forms::FormHost* oldHost = forms::SetFormHost(&host);
  const std::string path = platform::PathJoin(folder, "fuzz.dat");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  model::ModelHeader = model::ModelHeaderRecord{};
  model::ModelArrayRedim(0);
  for (auto* map : {&model::NodeIndexByNumber, &model::MemberIndexByNumber, &model::TrussIndexByNumber,
                    &model::WallIndexByNumber, &model::PlaneLoadIndexByNumber})
    std::fill(map->begin(), map->end(), 0);
  model::MaxNodeNumber = model::MaxMemberNumber = model::MaxTrussNumber = model::MaxWallNumber = 0;
  model::MaxPlaneLoadNumber = 0;
  model::CommentSections[0] = 0;
  design::DesignSectionCapacity = 0;
  design::DesignSectionTableGrow();
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::UserDesignSectionsClear();

  try {
    vb::Open(path, vb::OpenMode::Input, 1);
    if (!vb::Eof(1)) vb::LineInput(1);
    if (model::ReservedWordCheck() == 0) {
      vb::Open(path, vb::OpenMode::Input, 1);
      if (!vb::Eof(1)) vb::LineInput(1);
      model::DataFilePath = path;
      model::InputFileReadV75();
    }
  } catch (const platform::PlatformError&) {
    // A first line that is not CP932: the open refuses such a file.
  }
  vb::DiscardAll();
  forms::DiscardAllForms();
  forms::SetFormHost(oldHost);
  platform::SetMsgBoxHook(oldBox);
  model::DataFilePath.clear();
}

// A private folder in the temporary folder, removed with what it holds when
// the object goes (or left alone when none could be made and the temporary
// folder itself stands in). A fuzzing run also ends without leaving main: a
// crash or a timeout ends it at once, and a kill too. So a small watcher
// process waits for this one to end, whichever way, and then removes the
// folder: it reads a pipe only this process writes to, which closes when
// this process is gone.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk3d-fuzz-XXXXXX").string();
    owned_ = mkdtemp(pattern.data()) != nullptr;
    path_ = owned_ ? pattern : std::filesystem::temp_directory_path().string();
    if (owned_) WatcherStart();
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (owned_) std::filesystem::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  void WatcherStart() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    // Everything the watcher needs is made before the fork: after it, the
    // watcher calls only what is safe in a child of a threaded process.
    std::string rm = "/bin/rm", flags = "-rf", dashes = "--";
    char* argv[] = {rm.data(), flags.data(), dashes.data(), path_.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ends[1]);
      // Its own session: an interrupt at the terminal ends the run, not the watcher.
      ::setsid();
      // Holds none of the outputs of the run it watches.
      const int none = ::open("/dev/null", O_RDWR);
      for (int fd = 0; none >= 0 && fd <= 2; ++fd) ::dup2(none, fd);
      char byte;
      ssize_t n;
      do {
        n = ::read(ends[0], &byte, 1);
      } while (n > 0 || (n < 0 && errno == EINTR));
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::close(ends[0]);
    if (pid < 0) {
      ::close(ends[1]);
      return;
    }
    // The write end stays open for the process's life and is not handed to
    // programs it starts.
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    // Reaped by nobody until this process ends; the watcher outlives it.
  }

  std::string path_;
  bool owned_ = false;
};

// The private folder for the runs of one process: a fuzzing run ends by
// leaving main, so the folder goes with the process's static objects.
inline const std::string& ReaderFuzzFolder() {
  static const PrivateFolder folder;
  return folder.Path();
}

}  // namespace zelk::fuzz
