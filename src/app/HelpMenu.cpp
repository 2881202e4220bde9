#include "app/HelpMenu.h"

#include <algorithm>
#include <cstdio>

#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/FrmBoard.h"
#include "app/ShellState.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/ShellOpenFailed.h"
#include "platform/vb/Vb.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

// "\" + prefix + two digits of n + ".mht".
std::string Numbered(const char* prefix, int n) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return std::string("\\") + prefix + digits + ".mht";
}

// The page of an item, "" for an item that heads a sub-menu or has no page.
std::string Page3D(int i) {
  if (i >= 0 && i <= 3) return Numbered("Z75-", i + 1);
  if (i >= 6 && i <= 10) return Numbered("Z75-", i + 1);
  return "";
}
std::string PageL(int i) { return i >= 0 && i <= 3 ? Numbered("L75-", i + 1) : ""; }
std::string PageF(int i) { return i >= 0 && i <= 4 ? Numbered("F75-", i + 1) : ""; }
std::string PageE(int i) { return i >= 0 && i <= 4 ? Numbered("E75-", i + 1) : ""; }
std::string PageM(int i) {
  if (i >= 0 && i <= 2) return Numbered("M75-", i + 1);
  if (i == 4 || i == 5) return Numbered("M75-", i + 1);
  return "";
}
std::string PageInputData(int i) { return i >= 0 && i <= 19 ? Numbered("Z75-05-", i + 1) : ""; }
std::string PageGamen(int i) { return i >= 0 && i <= 12 ? Numbered("Z75-06-", i + 1) : ""; }
std::string PageInputDataM(int i) { return i >= 0 && i <= 6 ? Numbered("M75-04-", i + 1) : ""; }

void PageOpen(const std::string& page) {
  if (!page.empty()) HelpPageOpen(HelpFolder + page);
}

bool PickInProgress() { return view::myExitChk() != 0; }

}  // namespace

std::string HelpOpenFailureMessage(int result, const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
  const std::string message = "ヘルプのページ「" + name + "」を開けません。";
  // A page that is there but could not be shown is named by its path, so
  // that it can be opened by hand.
  const std::string where = "\nページの場所：" + file;
  switch (result) {
    case platform::ShellOutOfMemory: return message + "\nメモリまたはリソースが足りません。" + where;
    case platform::ShellFileNotFound: return message + "\nページのファイルがありません：" + file;
    case platform::ShellPathNotFound: return message + "\nヘルプのフォルダがありません：" + folder;
    case platform::ShellAccessDenied: return message + "\nアクセスは拒否されました。" + where;
    case platform::ShellBadFormat: return message + "\n不正な形式の実行ファイルです。" + where;
    case platform::ShellAssociationIncomplete: return message + "\nHTML を開くプログラムの設定が不完全です。" + where;
    case platform::ShellNoAssociation: return message + "\nHTML を開くプログラムが設定されていません。" + where;
    default: return message + where;
  }
}

void HelpPageOpen(const std::string& path) {
  platform::DoEvents();
  // Paths are written with "/"; the pages are HTML beside the program.
  std::string file = path;
  std::replace(file.begin(), file.end(), '\\', '/');
  for (std::size_t at; (at = file.find("//")) != std::string::npos;) file.erase(at, 1);
  const std::string mht = ".mht";
  if (file.size() >= mht.size() && vb::LCase(file.substr(file.size() - mht.size())) == mht)
    file.replace(file.size() - mht.size(), mht.size(), ".html");
  // The page is shown in the program's own help window; the desktop's
  // viewer is asked only where the program has none.
  if (platform::ShellOpenMissing(file) == 0 && platform::HelpViewerShow(file)) return;
  // A launcher that starts but then finds no viewer is told as no viewer.
  platform::SetShellOpenFailedHook([](const std::string& failed, int reason) {
    platform::MsgBox(HelpOpenFailureMessage(reason, failed), platform::vbOKOnly);
  });
  const int result = platform::ShellOpen(file);
  if (result > 32) return;
  platform::MsgBox(HelpOpenFailureMessage(result, file), platform::vbOKOnly);
}

std::vector<std::string> HelpPageNames() {
  std::vector<std::string> names;
  auto add = [&names](std::string (*page)(int), int last) {
    for (int i = 0; i <= last; ++i)
      if (std::string p = page(i); !p.empty()) names.push_back(p);
  };
  add(Page3D, 10);
  add(PageInputData, 19);
  add(PageGamen, 12);
  add(PageL, 3);
  add(PageF, 4);
  add(PageE, 4);
  add(PageM, 5);
  add(PageInputDataM, 6);
  // Pages only the dialogs' F1 opens: the truss dialog and the member-load editor.
  names.push_back("\\Z80-1-05-11.mht");
  names.push_back("\\Z7-05-19.mht");
  return names;
}

void mnuHelpItem_Click(int index) {
  if (PickInProgress()) return;
  // Items 0..4 head the sub-menus; 6 is the version box.
  if (index == 6) VersionBoxShow();
}

void mnuHelpItem3D_Click(int index) {
  if (!PickInProgress()) PageOpen(Page3D(index));
}
void mnuHelpItem3DL_Click(int index) {
  if (!PickInProgress()) PageOpen(PageL(index));
}
void mnuHelpItem3DF_Click(int index) {
  if (!PickInProgress()) PageOpen(PageF(index));
}
void mnuHelpItem3DE_Click(int index) {
  if (!PickInProgress()) PageOpen(PageE(index));
}
void mnuHelpItemM_Click(int index) {
  if (!PickInProgress()) PageOpen(PageM(index));
}
// The innermost sub-menus open their page even during a pick.
void mnuHelpItemInputData_Click(int index) { PageOpen(PageInputData(index)); }
void mnuHelpItemGamen_Click(int index) { PageOpen(PageGamen(index)); }
void mnuHelpItemInputDataM_Click(int index) { PageOpen(PageInputDataM(index)); }

void VersionBoxShow() {
  BoardContentKind = 0;
  // The board's OK puts the work label back from the status text.
  if (MainStatusLoaded()) StatusText = MainStatus().WorkText();
  FrmBoard& f = frmBoard();
  // The picture box is shown only with a picture in it: an empty one draws
  // a bare frame over the text.
  f.Image1.SetVisible(!f.Image1.Picture().empty());
  f.SetCaption("バージョン情報");
  f.SetWidth(4395);
  f.SetHeight(5200);
  f.cmdOK.Move(f.ScaleWidth() - (f.cmdOK.Width() + 60), f.ScaleHeight() - (f.cmdOK.Height() + 60),
               f.cmdOK.Width(), f.cmdOK.Height());
  f.SetCurrentY(f.ScaleHeight() - 1700);
  f.Print(std::string(13, ' ') + "ＺＥＬＫ／３Ｄ  Version " + std::to_string(ProgramVersionMajor) + "." +
          std::to_string(ProgramVersionMinor) + "." + std::to_string(ProgramVersionRevision));
  f.Print("");
  f.Print("      Copyright (C) 2026");
  f.Print("      ZELK/3D for Linux の開発者");
  f.Print("      およびその協力者");
  f.Print("      GPL-3.0-or-later の条件で頒布されます。");
  platform::DoEvents();
  f.Show(forms::vbModal);
}

void HelpMenusWire(MainWindowControls& f) {
  forms::OnClick(f.mnuHelpItem, [](int i) { mnuHelpItem_Click(i); });
  forms::OnClick(f.mnuHelpItem3D, [](int i) { mnuHelpItem3D_Click(i); });
  forms::OnClick(f.mnuHelpItem3DL, [](int i) { mnuHelpItem3DL_Click(i); });
  forms::OnClick(f.mnuHelpItem3DF, [](int i) { mnuHelpItem3DF_Click(i); });
  forms::OnClick(f.mnuHelpItem3DE, [](int i) { mnuHelpItem3DE_Click(i); });
  forms::OnClick(f.mnuHelpItemM, [](int i) { mnuHelpItemM_Click(i); });
  forms::OnClick(f.mnuHelpItemInputData, [](int i) { mnuHelpItemInputData_Click(i); });
  forms::OnClick(f.mnuHelpItemGamen, [](int i) { mnuHelpItemGamen_Click(i); });
  forms::OnClick(f.mnuHelpItemInputDataM, [](int i) { mnuHelpItemInputDataM_Click(i); });
}

}  // namespace zelk::app
