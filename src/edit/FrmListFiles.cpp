/*
 * Runs the two dialogs that save the selected nodes or members as a list file, or just take a file
 * path for later use. FrmListFile holds the shared layout and button handling and calls on the
 * derived dialog for the file text, the remembered path and comment, and what follows a write, a
 * choice or a cancel. The selection is turned into text before those closing steps, since they may
 * clear it. The view code reaches the dialogs through functions registered at the end, which also
 * set the buttons on offer.
 */
#include "edit/FrmListFiles.h"

#include "edit/EditHooks.h"
#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmSection.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/TextUtil.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmNodeFile> nodeSlot;
forms::FormSlot<FrmMemberFile> memberSlot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// A number in its 6-character field.
std::string Field6(int32_t n) { return model::FormatRight(static_cast<int>(n), "#####0"); }

// The layout is a comment line, a count line, then one line per item, with CR LF endings. Comment
// "A" with nodes 5 and 12 gives "A", "     2", "     5", "    12". Conversion to CP932 happens
// once, on the finished text.
std::string ListText(const std::string& comment, const std::vector<std::string>& items) {
  std::string text = vb::Trim(comment) + "\r\n" + Field6(static_cast<int32_t>(items.size())) + "\r\n";
  for (const std::string& item : items) text += item + "\r\n";
  return text::Utf8ToCp932(text);
}

}  // namespace

std::string NodeListFileText(const std::string& comment, const std::vector<int32_t>& nodes) {
  std::vector<std::string> items;
  items.reserve(nodes.size());
  for (const int32_t n : nodes) items.push_back(Field6(n));
  return ListText(comment, items);
}

// An id carries a kind and a table row; the kind becomes the leading digit and the row is swapped
// for the element's number. A truss in row 4 numbered 120 becomes "2,   120". Rows outside 1 to
// the table's count are skipped before the table is read, and the count line covers only the items
// kept.
std::string MemberListFileText(const std::string& comment, const std::vector<int32_t>& elements) {
  std::vector<std::string> items;
  items.reserve(elements.size());
  const auto& h = model::ModelHeader;
  for (const int32_t id : elements) {
    const int32_t row = model::ElementIdRow(id);
    // Each element is written by its own number (what the readers look up),
    // not by its row.
    switch (model::ElementIdKind(id)) {
      case model::ElementKind::FrameMember:
        if (row >= 1 && row <= h.FrameMemberCount) items.push_back("1," + Field6(model::FrameMemberTable[At(row)].MemberNo));
        break;
      case model::ElementKind::Truss:
        if (row >= 1 && row <= h.TrussCount) items.push_back("2," + Field6(model::TrussTable[At(row)].TrussNo));
        break;
      case model::ElementKind::Wall:
        if (row >= 1 && row <= h.WallCount) items.push_back("3," + Field6(model::WallTable[At(row)].WallNo));
        break;
      case model::ElementKind::PlaneLoad: break;  // never in a member selection
    }
  }
  return ListText(comment, items);
}

// Returns true if the path was changed. `ext` must be lower case and without its dot, as the
// file's own extension is lowered before comparing: for "nod", "a.NOD" stays, while "a.txt" and
// "a" both become "a.nod". The dot is sought in the file name alone, so one in a folder name is
// not taken for an extension.
bool ListFileExtensionFix(std::string& path, const std::string& ext) {
  const std::string name = platform::PathFileName(path);
  const std::size_t dot = name.rfind('.');
  const std::string own = dot == std::string::npos ? "" : vb::Trim(vb::LCase(name.substr(dot + 1)));
  if (own == ext) return false;
  if (dot == std::string::npos)
    path += "." + ext;
  else
    path = path.substr(0, path.size() - name.size() + dot + 1) + ext;
  return true;
}

std::string ListFileWriteFaultText(const std::string& path) {
  return "ファイルに書き込めませんでした。\n" + path;
}

// ---- Both dialogs ----------------------------------------------------------------

FrmListFile::FrmListFile(const std::string& name, const std::string& boxName, const std::string& ext)
    : Form(name), fileBox_(*this, boxName), ext_(ext) {
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6360, 2280);
  Label1.SetCaption("ファイル名");
  Label1.Move(240, 240, 1200, 255);
  fileBox_.Move(1440, 180, 3360, 360);
  cmdFileInput.SetCaption("ファイル名指示");
  cmdFileInput.Move(4920, 180, 1200, 360);
  Label2.SetCaption("コメント");
  Label2.Move(240, 780, 1200, 255);
  txtComment.Move(1440, 720, 4680, 360);
  Command1.SetCaption("ﾌｧｲﾙ作成");
  Command1.Move(240, 1500, 1080, 420);
  Command5.SetCaption("ＯＫ");
  Command5.Move(1440, 1500, 1080, 420);
  Command4.SetCaption("マウス選択");
  Command4.Move(2640, 1500, 1320, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(4080, 1500, 1080, 420);
  CloseBoxButton = &Command2;
  SelectAllOnFocus(fileBox_);
  SelectAllOnFocus(txtComment);
  // Filling the boxes waits for Load because it uses the derived dialog's overrides, which a base
  // constructor cannot reach. Command4 is not wired here; FrmMemberFile does that itself.
  Load = [this] { Form_Load(); };
  cmdFileInput.Click = [this] { cmdFileInput_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void FrmListFile::Form_Load() {
  fileBox_.SetText(RememberedPath());
  txtComment.SetText(RememberedComment());
}

// With no chooser hook assigned, the result is the same as when the user picks nothing: the cancel
// flag is set and the boxes stay as they are.
void FrmListFile::cmdFileInput_Click() {
  model::OperationCancelled = 0;
  const std::optional<std::string> chosen =
      EditWindow.ListFileChoose ? EditWindow.ListFileChoose(ext_) : std::nullopt;
  if (!chosen) {
    model::OperationCancelled = 1;
    return;
  }
  fileBox_.SetText(*chosen);
  // The comment of the chosen file is proposed; a file that cannot be read
  // leaves the box as it was.
  const int channel = vb::FreeFile();
  if (!vb::FileExistCheck(*chosen, channel)) return;
  try {
    const std::string first = vb::InputText(channel);
    txtComment.SetText(first);
  } catch (const platform::PlatformError&) {
  }
  // Reached after a read error too, since the handler above swallows it, so the channel is given
  // up either way.
  vb::Discard(channel);
}

void FrmListFile::Command1_Click() {
  std::string path = fileBox_.Text();
  // The extension is settled before the existence check, so the overwrite question names the very
  // file that will be written.
  if (ListFileExtensionFix(path, ext_)) {
    platform::MsgBox(ExtensionMessage());
    fileBox_.SetText(path);
  }
  if (platform::FileExists(path) &&
      platform::MsgBox(path + "ファイルは既に存在します。\r上書きしますか?", platform::vbYesNo) != platform::vbYes)
    return;
  // Written before the dialog goes: a file that cannot be written is named
  // and the dialog stays open for another path.
  if (!path.empty()) {
    std::string error;
    if (!platform::WriteFileAtomic(path, FileText(), &error)) {
      platform::MsgBox(ListFileWriteFaultText(path), platform::vbExclamation);
      return;
    }
  }
  // Stored only once the write has succeeded; a declined overwrite or a failed write leaves the
  // earlier path and comment remembered.
  RememberedPath() = path;
  RememberedComment() = txtComment.Text();
  model::OperationCancelled = 0;
  Hide();
  AfterWrite();
  forms::UnloadForm(*this);
}

// Writes no file: it remembers the path and comment as typed and leaves the rest to AfterChoose.
void FrmListFile::Command5_Click() {
  Hide();
  RememberedPath() = fileBox_.Text();
  RememberedComment() = txtComment.Text();
  AfterChoose();
  forms::UnloadForm(*this);
}

void FrmListFile::Command2_Click() {
  model::OperationCancelled = 1;
  Hide();
  AfterCancel();
  forms::UnloadForm(*this);
}

// ---- frmNodeFile -----------------------------------------------------------------

FrmNodeFile::FrmNodeFile() : FrmListFile("frmNodeFile", "txtNodeFile", "nod") {
  SetCaption("節点ファイル作成");
  // There is no mouse pick for nodes here. ButtonsOffer sets this button again, so the registered
  // node handler passes pick as false to keep it disabled.
  Command4.SetEnabled(false);
}

std::string FrmNodeFile::FileText() {
  return NodeListFileText(txtComment.Text(), model::ListEntries(model::SelectedNodeList));
}

// ---- frmMemberFile ---------------------------------------------------------------

FrmMemberFile::FrmMemberFile() : FrmListFile("frmMemberFile", "txtMemberFile", "mem") {
  SetCaption("部材ファイル作成");
  Command4.Click = [this] { Command4_Click(); };
}

// Returned by reference, so the shared handlers store straight into the view's variables and the
// values outlive the form.
std::string& FrmMemberFile::RememberedPath() { return view::MemberListFilePath; }
std::string& FrmMemberFile::RememberedComment() { return view::MemberListComment; }

std::string FrmMemberFile::FileText() {
  return MemberListFileText(txtComment.Text(), model::ListEntries(model::SelectedElementList));
}

// Hidden but not unloaded, so the typed path and comment survive while the user picks members in
// the view.
void FrmMemberFile::Command4_Click() {
  Hide();
  view::MemberLabelField = 0;
  view::PickBegin(view::MemberRangeBy::MemberFile);
  PointerSet(forms::vbCrosshair);
}

// A pick made for the result diagrams goes back to its requester with the selection left uncleared
// here; otherwise the selection is dropped and the current window redrawn at the same scale.
void FrmMemberFile::AfterWrite() {
  if (view::MemberRangeRequester == view::MemberRangeBy::ResultDiagrams) {
    // Back to the output selection's member pick.
    view::PickEnd();
    view::PickReturnMark();
    return;
  }
  view::SelectionHighlight();
  view::SelectionClear();
  view::PickEnd();
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// Unlike the other two endings, this one does not clear the selection.
void FrmMemberFile::AfterChoose() {
  view::PickEnd();
}

void FrmMemberFile::AfterCancel() {
  view::SelectionHighlight();
  view::SelectionClear();
  view::PickEnd();
}

FrmNodeFile& frmNodeFile() { return nodeSlot(); }
FrmMemberFile& frmMemberFile() { return memberSlot(); }
bool frmNodeFileLoaded() { return nodeSlot.IsLoaded(); }
bool frmMemberFileLoaded() { return memberSlot.IsLoaded(); }

// The title is set again because the registered handler may have changed it on this same form to
// the reading one. Command5 is disabled since this call is for writing a file.
void MemberFileCreate() {
  FrmMemberFile& f = frmMemberFile();
  f.SetCaption("部材ファイル作成");
  f.Command5.SetEnabled(false);
  f.Show(forms::vbModal);
}

void FrmListFile::ButtonsOffer(const view::ListFileButtons& buttons) {
  Command1.SetEnabled(buttons.write);
  Command4.SetEnabled(buttons.pick);
  Command5.SetEnabled(buttons.choose);
}

// The functions fetch each form when they are called instead of keeping a reference from
// registration time.
void BatchAndListFileDialogsRegister() {
  view::PickDialogRegister("frmNodeFile", []() -> forms::Form& { return frmNodeFile(); });
  view::PickDialogRegister("frmMemberFile", []() -> forms::Form& { return frmMemberFile(); });
  view::ListFileButtonsRegister(view::ListFileDialog::Nodes,
                                [](const view::ListFileButtons& b) {
                                  frmNodeFile().ButtonsOffer({.write = b.write, .pick = false, .choose = b.choose});
                                });
  view::ListFileButtonsRegister(view::ListFileDialog::Members,
                                [](const view::ListFileButtons& b) {
                                  FrmMemberFile& f = frmMemberFile();
                                  // Offered for choosing alone, the dialog reads a file: its title says so.
                                  if (!b.write && !b.pick && b.choose) f.SetCaption("部材ファイル読み込み");
                                  f.ButtonsOffer(b);
                                });
  view::PickDialogRegister("frmSection", []() -> forms::Form& { return frmSection(); });
}

}  // namespace zelk::edit
