#pragma once
// The list-file dialogs "節点ファイル作成" and "部材ファイル作成": a selection
// of nodes or members kept under a file name with a one-line comment, read
// again by the output selection, the member table editor and the zoom by
// member file. The caller chooses the mode by enabling buttons before the
// modal show: writing ("ﾌｧｲﾙ作成", for members also "マウス選択") or choosing
// ("ＯＫ" only, the caller then reads the file named by the remembered path).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickDialogs.h"

namespace zelk::edit {

// The last node list file and its comment, kept for the run with the member
// list file's pair in the view (the output selection imports them too).
using view::NodeListFilePath;
using view::NodeListComment;

// The file's bytes (CP932, CR LF after every line): the trimmed comment, the
// count right-aligned in 6 characters, then one line per item. Node items
// are node numbers; member items are element identifiers of frame members,
// trusses and walls, written with their class mark and number.
std::string NodeListFileText(const std::string& comment, const std::vector<int32_t>& nodes);
std::string MemberListFileText(const std::string& comment, const std::vector<int32_t>& elements);

// The path with the list extension put right: true when it had to be
// changed (the name's own extension, trimmed and in any letter case, is
// not `ext`).
bool ListFileExtensionFix(std::string& path, const std::string& ext);

// The text shown when a list file cannot be written.
std::string ListFileWriteFaultText(const std::string& path);

class FrmListFile : public forms::Form {
 protected:
  // txtNodeFile or txtMemberFile: the path of the list file.
  forms::TextBox fileBox_;

 public:
  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtComment{*this, "txtComment"};
  forms::Label Label2{*this, "Label2"};
  forms::CommandButton cmdFileInput{*this, "cmdFileInput"};
  forms::CommandButton Command1{*this, "Command1"};  // "ﾌｧｲﾙ作成"
  forms::CommandButton Command5{*this, "Command5"};  // "ＯＫ"
  forms::CommandButton Command4{*this, "Command4"};  // "マウス選択"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  // Offers just these buttons.
  void ButtonsOffer(const view::ListFileButtons& buttons);

  void Form_Load();
  void cmdFileInput_Click();
  void Command1_Click();
  void Command5_Click();
  void Command2_Click();

 protected:
  FrmListFile(const std::string& name, const std::string& boxName, const std::string& ext);
  virtual std::string& RememberedPath() = 0;
  virtual std::string& RememberedComment() = 0;
  virtual std::string FileText() = 0;
  virtual std::string ExtensionMessage() const = 0;
  // After a write, OK or cancel (the member dialog ends its pick).
  virtual void AfterWrite() {}
  virtual void AfterChoose() {}
  virtual void AfterCancel() {}

  std::string ext_;
};

class FrmNodeFile : public FrmListFile {
 public:
  FrmNodeFile();
  forms::TextBox& txtNodeFile = fileBox_;

 protected:
  std::string& RememberedPath() override { return NodeListFilePath; }
  std::string& RememberedComment() override { return NodeListComment; }
  std::string FileText() override;
  std::string ExtensionMessage() const override { return "節点ファイルの拡張子は nod になります。"; }
};

class FrmMemberFile : public FrmListFile {
 public:
  FrmMemberFile();
  forms::TextBox& txtMemberFile = fileBox_;

  void Command4_Click();

 protected:
  std::string& RememberedPath() override;
  std::string& RememberedComment() override;
  std::string FileText() override;
  std::string ExtensionMessage() const override { return "部材ファイルの拡張子は mem になります。"; }
  void AfterWrite() override;
  void AfterChoose() override;
  void AfterCancel() override;
};

FrmNodeFile& frmNodeFile();
FrmMemberFile& frmMemberFile();
bool frmNodeFileLoaded();
bool frmMemberFileLoaded();

// The File menu's "部材ファイル作成": the member dialog in writing mode with
// the mouse pick, shown modal.
void MemberFileCreate();

}  // namespace zelk::edit
