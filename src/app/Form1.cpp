#include "app/Form1.h"
#include "app/SecondStart.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "analysis/SolverSettings.h"
#include "app/AnalysisMenu.h"
#include "app/Backup.h"
#include "app/DataMenus.h"
#include "app/BackupTimerState.h"
#include "app/EditMenu.h"
#include "app/FileMenu.h"
#include "app/FrmStart.h"
#include "app/HelpMenu.h"
#include "app/LoadDefinitionMenu.h"
#include "app/ProgramModes.h"
#include "app/ResultDiagramMenus.h"
#include "app/ViewMenu.h"
#include "app/ResultMenuState.h"
#include "app/RecentFiles.h"
#include "app/SettingsFile.h"
#include "app/ShellPending.h"
#include "app/ShellState.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "loads/CmqTerms.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PlaneLoadPick.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/Hooks.h"
#include "tables/FrmDataTable.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/CanvasMouse.h"
#include "view/interact/CanvasWindow.h"
#include "view/interact/ViewLayout.h"
#include "view/forms/FrmMemberShow.h"
#include "view/forms/RangeDialogs.h"

namespace zelk::app {

namespace {

forms::FormSlot<Form1Window> slot;

// The angle label on the canvas, in twips.
constexpr float kAngleLabelWidth = 2700, kAngleLabelHeight = 255;
constexpr float kCommentLabelWidth = 6000, kCommentLabelHeight = 255;

// From step 6 of the loading on, a step that fails is skipped.
template <class F>
void Step(F step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

Form1Window& Form1() { return slot(); }
bool Form1Loaded() { return slot.IsLoaded(); }

namespace {
// Constant-initialised, so the lock can be taken before any other static
// object of the program is made.
int instanceLockFd = -1;
}  // namespace

// The lock lives beside the backup (an installed program's in the user's
// state folder), so that no two instances write one backup.
bool SingleInstanceLock() { return SingleInstanceLockIn(BackupFolderFor(platform::ProgramFolder)); }

bool SingleInstanceLockIn(const std::string& folder) {
  int& lockFd = instanceLockFd;
  if (lockFd >= 0) return true;
  const std::string path = platform::PathJoin(folder, ".zelk3d.lock");
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder where no lock can be made cannot hold a second instance's lock
  // either: run.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // The holder's number, for a second start to call it by.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  lockFd = fd;
  return true;
}

bool AnotherStartCall(const std::string& folder) {
  const std::string path = platform::PathJoin(folder, ".zelk3d.lock");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[32] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  // Still held: the number is the holder's (a lock let go may name a gone
  // process, or another one by now).
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  ::close(fd);
  if (n <= 0 || !held) return false;
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

Form1Window::Form1Window() : Form("Form1"), MainWindowControls(static_cast<forms::Form&>(*this)) {
  SetCaption("  ＺＥＬＫ／３Ｄ");
  SetBorderStyle(forms::vbSizable);
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(15000, 10500);
  BuildToolStrip();

  pct1.SetBackColor(0xFFFFFF);
  pct1.SetWantsDrawTarget(true);
  pct1.Move(1500, 0, 13000, 10000);
  lblRXYZ.Move(0, 0, kAngleLabelWidth, kAngleLabelHeight);
  lblDispComment.Move(0, 0, kCommentLabelWidth, kCommentLabelHeight);
  lblDispComment.SetVisible(false);
  txtpct1.SetVisible(false);
  for (forms::ScrollBar* bar : std::initializer_list<forms::ScrollBar*>{&hsb1, &vsb1}) {
    bar->SetMin(-180);
    bar->SetMax(180);
    bar->SetLargeChange(5);
    bar->SetSmallChange(1);
  }
  hsb1.SetValue(-35);
  vsb1.SetValue(35);
  vsb1.SetWidth(255);
  hsb1.SetHeight(255);

  Timer1.SetEnabled(false);
  Timer1.SetInterval(60000);
  Timer2.SetEnabled(false);
  Timer2.SetInterval(200);
  // The input lock after a gesture ends with its first tick.
  Timer2.OnTimer = [this] { Timer2.SetEnabled(false); };

  BuildMenus();
  MenusWire();
  CanvasMouseWire();

  Load = [this] { Form_Load(); };
  QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
  Resize = [this] { aFormResize(); };
  aFormResize();
  model::UnitSystemCaptionShow = [this](const std::string& caption) { lblUnit.SetCaption(caption); };
  // After a floor-load expansion the view is refitted to the current window.
  loads::PlaneLoadsExpandedRedraw = [] {
    view::ProjectionRefit = -1;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewRedraw();
  };
}

Form1Window::~Form1Window() {
  model::UnitSystemCaptionShow = nullptr;
  loads::PlaneLoadsExpandedRedraw = nullptr;
  view::CanvasMouseLink = {};
  if (canvasAttached_) view::MainCanvasDetach();
}

void Form1Window::CanvasMouseWire() {
  pct1.MouseDown = [](int button, int shift, float x, float y) { view::pct1_MouseDown(button, shift, x, y); };
  pct1.MouseMove = [](int button, int shift, float x, float y) { view::pct1_MouseMove(button, shift, x, y); };
  pct1.MouseUp = [](int button, int shift, float x, float y) { view::pct1_MouseUp(button, shift, x, y); };
  pct1.DblClick = [] { view::pct1_DblClick(); };
  pct1.KeyPress = [](int& keyAscii) { view::pct1_KeyPress(keyAscii); };
  // Esc cancels the current mode wherever the focus stands in the window (a
  // tool button just pressed, the canvas): it clears the work label too.
  SetKeyPreview(true);
  KeyPress = [](int& keyAscii) {
    if (keyAscii != 27) return;
    keyAscii = 0;
    view::myEscKey();
  };
  auto& link = view::CanvasMouseLink;
  link.InputLocked = [this] { return Timer2.Enabled(); };
  link.InputLock = [this] {
    Timer2.SetInterval(200);
    Timer2.SetEnabled(true);
  };
  link.LabelBoxShow = [this](double left, double top, double width, double height) {
    txtpct1.Move(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                 static_cast<float>(height));
    txtpct1.SetVisible(true);
  };
  link.LabelBoxText = [this](const std::string& text) { txtpct1.SetText(text); };
  link.LabelBoxHide = [this] { txtpct1.SetVisible(false); };
  link.MenuEnabled = [this](const std::string& name) {
    const forms::Control* menu = FindControl(name);
    return menu && menu->Enabled();
  };
  link.MemberEndForcesShow = [] { MemberEndForcesShow(); };
  link.NodeResultTextShow = [] { NodeResultTextShow(); };
  link.MemberLoadEdit = [](int32_t fromMemberDialog) { loads::MemberLoadEdit(fromMemberDialog); };
  link.ExpandedLoadBrowse = [] { loads::ExpandedLoadBrowse(); };
  link.PlaneLoadPick = [] { view::PlaneLoadPick(); };
  link.ZoomMenuItem = [](int index) { view::mnuZoomItem_Click(index); };
  for (int i = 1; i <= 5; ++i)
    if (auto* item = dynamic_cast<forms::Menu*>(FindControl("mnuZoomButtonItem", i)))
      item->Click = [i] { view::mnuZoomButtonItem_Click(i); };
  for (int i : {0, 2, 3, 4, 6, 7, 8, 9, 11})
    if (auto* item = dynamic_cast<forms::Menu*>(FindControl("mnuZoomItem", i)))
      item->Click = [i] { view::mnuZoomItem_Click(i); };
  for (int i = 0; i <= 4; ++i)
    if (auto* item = dynamic_cast<forms::Menu*>(FindControl("mnuZoomDirectItem", i)))
      item->Click = [i] { view::mnuZoomDirectItem_Click(i); };
  link.MenuPopup = [this](const std::string& name) {
    if (auto* menu = dynamic_cast<forms::Menu*>(FindControl(name))) PopupMenu(*menu);
  };
}

view::MainCanvasControls Form1Window::CanvasControls() {
  return {*this, pct1, pct2, lblRXYZ, lblDispComment, hsb1, vsb1};
}

void Form1Window::CanvasAttach() {
  view::MainCanvasAttach(CanvasControls(), pct1.DrawTarget());
  canvasAttached_ = true;
  // The host makes the picture when it shows the window and replaces it when
  // the window is rebuilt: the view follows.
  pct1.DrawTargetChanged = [this] {
    if (canvasAttached_) view::MainCanvasSurfaceSet(pct1.DrawTarget());
  };
}

void Form1Window::MenusWire() {
  DataMenusWire(*this);
  HelpMenusWire(*this);
  EditMenusWire(*this);
  forms::OnClick(mnuFileEnd, [this](int i) { mnuFileEnd_Click(i); });
  forms::OnClick(mnuFileItem, [](int i) { mnuFileItem_Click(i); });
  forms::OnClick(mnuRecentFile, [](int i) { mnuRecentFile_Click(i); });
  forms::OnClick(mnuCheckItem, [](int i) { mnuCheckItem_Click(i); });
  forms::OnClick(mnuAna_LItem, [](int i) { mnuAna_LItem_Click(i); });
  forms::OnClick(mnuCalcCaseItem, [](int i) { mnuCalcCaseItem_Click(i); });
  forms::OnClick(mnuLoadCaseEdit, [](int i) { mnuLoadCaseEdit_Click(i); });
  forms::OnClick(mnuLoadCaseItem, [](int i) { mnuLoadCaseItem_Click(i); });
  lblLoadCase.DblClick = [] { lblLoadCase_DblClick(); };
  // The View and Selection menus (the model/result switch among them).
  ViewMenusWire(*this);
  // The Option menu with the option modes' menus, and the result diagrams'
  // menus and check boxes.
  ProgramModeMenusWire(*this);
  ResultDiagramMenusWire(*this);
  Timer1.OnTimer = [] { Timer1_Timer(); };
}

void Form1Window::ModelCommandsDisable() {
  for (int i : {6, 7, 8, 10, 11, 12, 14, 15}) mnuFileItem[i].SetEnabled(false);
  for (forms::Menu* m : {&mnuDataConfirm, &mnuDataModify, &mnuZoom, &mnuDataMake, &mnuDataTable, &mnuLoadCase,
                         &mnuCheck})
    m->SetEnabled(false);
  mnuCheckItem[9].SetEnabled(false);
  mnuCalcCase.SetEnabled(false);
}

void Form1Window::Form_Load() {
  // 1. A second instance ends at once, touching no file.
  if (!SingleInstanceLock()) {
    platform::End();
    return;
  }
  // 2. ProgramFolder holds the executable's folder from the process start
  // (tests point it elsewhere); an empty one stands for the root folder.
  if (platform::ProgramFolder.empty()) platform::SetProgramFolder("/");
  // The view draws on the canvas from here on (its picture exists once the
  // window is shown at step 7).
  CanvasAttach();
  // 3. No labels while loading; the model view; empty tables of the first
  // capacity tier.
  view::ViewItem = view::ItemLoading;
  view::ViewMode = view::ViewModeModel;
  model::ModelHeader.NodeCount = 0;
  model::ModelHeader.FrameMemberCount = 0;
  model::ModelHeader.TrussCount = 0;
  model::ModelHeader.WallCount = 0;
  model::ModelArrayRedim(0);
  // 4. The main program's menus.
  ProgramMode = ModeStartUp;
  ProgramModeMenuSet();
  ProgramMode = ModeMain;
  // 5.
  loads::CmqTablesInit();
  // 6. From here on a failing step is skipped.
  Step([this] {
    // 7. Placement of the restored window, then maximised and shown.
    float vsbRoom = vsb1.Width() + 50, hsbRoom = hsb1.Height() + 50;
    float w = vsbRoom + 1550 < ScaleWidth() ? ScaleWidth() - 1550 - vsbRoom : Width();
    float h = hsbRoom < ScaleHeight() ? ScaleHeight() - hsbRoom : Height();
    Move(0, 1.5f * forms::kMenuBarHeightTwips, w, h);
    SetWindowState(forms::vbMaximized);
    Show();
    SetMousePointer(forms::vbHourglass);
  });
  Step([] { MemberLoadExchangeFilePath = platform::WorkFilePath("ZELK3DIO.mld"); });
  // 9. Empty output-selection files: one numeric field, the count 0.
  for (int kind = 0; kind < model::SelectionKinds; ++kind)
    Step([kind] { model::SelectionFileWrite(model::SelectionFilePath(kind), {}); });
  Step([] {
    ModeDiagramScale = 1.0;
    ModeShown = 1;
  });
  Step([] { HelpFolder = platform::PathJoin(platform::ProgramFolder, "Help"); });
  Step([this] {
    Timer1.SetEnabled(false);
    Timer1.SetInterval(60000);
    BackupMinuteCount = 0;
  });
  Step([] { view::DisplayDefaultsSet(); });
  Step([] { ZELK3DIOini_INP(); });
  Step([] { view::LabelOffsetSet(); });
  Step([] { view::ValueFormatBuild(); });
  Step([] { view::ColourTableSet(); });
  Step([] { view::InitDispTurning(); });
  Step([] { ZELK3DIOini_Save(); });
  Step([this] { ModelCommandsDisable(); });
  Step([] { ResultMenuEnable(0); });
  Step([] { pending::ElementDialogsPrepare(); });
  Step([this] {
    if (const auto dev = view::ViewDevice()) view::AxesGlyphDraw(*dev);
    pct1.Refresh();
  });
  // The empty model. It also resets the view state, the perspective read
  // from the settings included: every session starts in parallel projection
  // (the settings file keeps the stored choice, written back above).
  Step([] { model::ModelNew(); });
  Step([] { model::UnitSystemSet(); });
  Step([] {
    view::ViewItem = view::ItemModel;
    view::PreviousViewItem = view::ItemModel;
    view::ViewItemList = {view::ItemModel};
  });
  Step([this] { view::CanvasWidthAtStart = static_cast<int32_t>(std::lround(pct1.Width())); });
  Step([this] { SetMousePointer(forms::vbDefault); });
  // The solver settings file the analysis and option programs read: made now
  // when there is none, and said now, not in the middle of the first open or
  // analysis.
  Step([] { analysis::SolverSettingsAtStartUp(); });
}

void Form1Window::aFormResize() {
  pct2.SetHeight(ScaleHeight());
  if (canvasAttached_)
    view::MainCanvasResize(CanvasControls());
  else
    view::MainCanvasLayout(CanvasControls());
  // The angle label and the diagram title keep their size on the screen
  // whatever the canvas's scale (2000 units wide, y up): in the canvas's units
  // the angles sit in the top right corner and the title in the top left one,
  // on the same line and inside the margin the drawing keeps free.
  if (pct1.Width() > 0) {
    const float unitsPerTwip = 2000.0f / pct1.Width();
    const float w = kAngleLabelWidth * unitsPerTwip, h = kAngleLabelHeight * unitsPerTwip;
    lblRXYZ.Move(2000 - w, pct1.ScaleTop() - h, w, h);
    // The title has the width left of the angles; its diagrams' parts take
    // as many lines as that width needs.
    const float titleTwips = std::max(pct1.Width() - kAngleLabelWidth, 0.0f);
    const float cw = titleTwips * unitsPerTwip, ch = kCommentLabelHeight * unitsPerTwip;
    lblDispComment.Move(0, pct1.ScaleTop() - ch, cw, ch);
    if (view::ViewWindow.CommentLabelShow) view::ViewWindow.CommentLabelShow(view::DisplayCommentCaption);
  }
}

std::string Form1Window::WorkText() const { return lblwork.Caption(); }
void Form1Window::WorkTextSet(const std::string& text) { lblwork.SetCaption(text); }
void Form1Window::CaseTextSet(const std::string& text) { lblLoadCase.SetCaption(text); }

void Form1Window::DataFileShow(const std::string& path) {
  lblInputFileName.SetToolTipText(path);
  InputFileShow(path);
}

void Form1Window::InputFileShow(const std::string& path) {
  // A long name keeps its start and its end; the whole path is the tip of
  // the name a user hovers. The label has no font of its own: it writes in
  // the window's.
  const float room = std::max(0.0f, lblInput.Width() - 60);
  lblInput.SetCaption(MiddleElided(platform::PathFileName(path), room,
                                   [this](const std::string& s) { return TextWidth(s); }));
  lblInput.SetToolTipText(path);
}

int Form1Window::Pointer() const { return MousePointer(); }
void Form1Window::PointerSet(int code) { SetMousePointer(code); }
void Form1Window::Relayout() { aFormResize(); }
void Form1Window::ToolStripShow(bool shown) { pct2.SetVisible(shown); }
void Form1Window::CanvasCommentShow(bool shown) { lblDispComment.SetVisible(shown); }

void Form1Window::CanvasCommentClear() {
  lblDispComment.SetVisible(false);
  lblDispComment.SetCaption("");
}

void Form1Window::CanvasLookSet(forms::Colour back, const std::string& fontName, float fontSize) {
  pct1.SetBackColor(back);
  pct1.SetFont(fontName, fontSize);
}

void Form1Window::CanvasLabelColoursSet(forms::Colour fore) {
  lblRXYZ.SetForeColor(fore);
  lblDispComment.SetForeColor(fore);
}

void Form1Window::CanvasClear() { pct1.Cls(); }
MainWindowControls& Form1Window::WindowControls() { return *this; }

// Form_QueryUnload and mnuFileEnd_Click: Shutdown.cpp.

}  // namespace zelk::app
