#include "output/ResultListOut.h"

#include <optional>

#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"

namespace zelk::output {

namespace {

forms::FormSlot<Frm3DOutCRT> slot;

// Hourglass while a list is made, unless it is already shown.
class HourglassScope {
 public:
  HourglassScope() {
    if (forms::Screen().MousePointer() != forms::vbHourglass) {
      forms::Screen().SetMousePointer(forms::vbHourglass);
      set_ = true;
    }
  }
  ~HourglassScope() {
    if (set_) forms::Screen().SetMousePointer(forms::vbDefault);
  }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

 private:
  bool set_ = false;
};

// The save box of the result lists; empty when cancelled.
std::string ListSaveName() {
  platform::FileDialogRequest request;
  request.save = true;
  request.filter = std::string(ListSaveFilter);
  request.defaultExt = "txt";
  request.fileName = "";
  request.flags = 2;
  const std::optional<std::string> name = platform::FileDialog(request);
  return name ? *name : std::string();
}

// Reports a list that was not made; false then.
bool ListOutcomeReport(ListMakeResult result) {
  switch (result) {
    case ListMakeResult::Made: return true;
    case ListMakeResult::NoPrintFile: platform::MsgBox(std::string(ListNoPrintFileMessage)); break;
    case ListMakeResult::EndedEarly: platform::MsgBox(std::string(ListEndedEarlyMessage)); break;
    case ListMakeResult::WriteFailed: platform::MsgBox(std::string(ListWriteFailedMessage)); break;
  }
  return false;
}

}  // namespace

ListMakeResult ListOutWrite(const ListOutRequest& request, const std::string& target) {
  if (!request.all)
    return ListMake(request.printPath, target, request.lineCount + ListUnpagedLength, request.choices);
  if (!platform::FileExists(request.printPath)) return ListMakeResult::NoPrintFile;
  return platform::FileCopy(request.printPath, target) ? ListMakeResult::Made : ListMakeResult::WriteFailed;
}

void ListOutScreen(const ListOutRequest& request) {
  const std::string path = platform::PathJoin(platform::ProgramFolder, ListScreenFileName);
  std::string text;
  {
    HourglassScope hourglass;
    const ListMakeResult result = ListOutWrite(request, path);
    if (result == ListMakeResult::Made) {
      const auto bytes = text::ReadFileBytes(path);
      if (bytes) text = text::Cp932ToUtf8(std::string_view(bytes->data(), bytes->size()));
      platform::FileDelete(path);
      if (!bytes) {
        ListOutcomeReport(ListMakeResult::WriteFailed);
        return;
      }
    } else {
      ListOutcomeReport(result);
      return;
    }
  }
  Frm3DOutCRT& viewer = frm3DOutCRT();
  viewer.rtb1.SetText(text);
  viewer.Show(forms::vbModal);
}

void ListOutFile(const ListOutRequest& request) {
  if (request.printPath.empty()) return;
  const std::string name = ListSaveName();
  if (name.empty()) return;
  ListMakeResult result;
  {
    HourglassScope hourglass;
    result = ListOutWrite(request, name);
  }
  ListOutcomeReport(result);
}

// ---- The viewer ------------------------------------------------------------------

Frm3DOutCRT& frm3DOutCRT() { return slot(); }
bool frm3DOutCRTLoaded() { return slot.IsLoaded(); }

Frm3DOutCRT::Frm3DOutCRT() : Form("frm3DOutCRT") {
  SetCaption("結果の出力");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(11880, 7800);
  rtb1.SetMultiLine(true);
  rtb1.Move(120, 120, 11640, 7200);
  cmdFile.SetCaption("ﾌｧｲﾙに保存");
  cmdFile.Move(8520, 7440, 1500, 345);
  cmdEnd.SetCaption("終了");
  cmdEnd.Move(10140, 7440, 1500, 345);
  // Enter and Escape do nothing in the list.
  rtb1.KeyPress = [](int& keyAscii) {
    if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
  };
  cmdFile.Click = [this] { cmdFile_Click(); };
  cmdEnd.Click = [this] { cmdEnd_Click(); };
  Load = [this] { Form_Resize(); };
  Resize = [this] { Form_Resize(); };
}

void Frm3DOutCRT::Form_Resize() {
  const float width = ScaleWidth() - 240;
  const float height = ScaleHeight() - 600;
  if (width <= 0 || height <= 0) return;
  rtb1.Move(rtb1.Left(), rtb1.Top(), width, height);
  const float top = rtb1.Top() + height + 120;
  cmdEnd.Move(rtb1.Left() + width - 120 - cmdEnd.Width(), top);
  cmdFile.Move(rtb1.Left() + width - 120 - cmdFile.Width() - cmdEnd.Width() - 60, top);
}

void Frm3DOutCRT::cmdEnd_Click() { forms::UnloadForm(*this); }

void Frm3DOutCRT::cmdFile_Click() {
  const std::string name = ListSaveName();
  if (name.empty()) return;
  bool written;
  {
    HourglassScope hourglass;
    written = platform::WriteFileAtomic(name, text::Utf8ToCp932(rtb1.Text()));
  }
  if (!written) platform::MsgBox(std::string(ListWriteFailedMessage));
}

}  // namespace zelk::output
