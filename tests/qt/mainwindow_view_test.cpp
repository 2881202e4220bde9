// The real main window showing and editing models: a data file opened
// through the File menu appears fitted on the canvas, the window's resize
// refits it and the horizontal bar turns it; a new model is saved under a
// name, reopened from the recent-file menu and the program is closed.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "app/Backup.h"
#include "app/BackupTimerState.h"
#include "app/FileMenu.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/FrmStart.h"
#include "app/ProgramModes.h"
#include "app/RecentFiles.h"
#include "app/ShellState.h"
#include "model/DataFilePath.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "qt/QtHost.h"
#include "qt/RasterTarget.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispTerm2.h"
#include "view/forms/FrmRendering.h"
#include "view/draw/Projection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"
#include "mainwindow_qt_support.h"
#include "support/qt/PictureCompare.h"

namespace zelk {
namespace {

using testing::EnsureQApplication;
using testing::RunUntil;

using testing::Settle;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the drawing differs from the background colour of its corner pixel.
struct Ink {
  int count = 0;
  QRect box;
};
Ink InkOf(const QImage& image) {
  Ink ink;
  const QRgb background = image.pixel(0, 0);
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == background) continue;
      ++ink.count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (ink.count > 0) ink.box = QRect(QPoint(left, top), QPoint(right, bottom));
  return ink;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQApplication();
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk-mainwin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/prog");
    std::filesystem::create_directories(root_ + "/data");
    // The solver settings file of an installed program folder, which the
    // reader rewrites on every open.
    std::ofstream(root_ + "/prog/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(root_ + "/prog/");
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    model::ModelModified = 0;
    model::OperationCancelled = 0;
    app::RecentFileCount = 0;
    app::AnswerCode = 0;
    view::CommandBlocked = 0;
    view::MouseModesReset();
    // A started program holds the display preferences of a new process until
    // its settings file is read; earlier tests must not have changed them.
    testsupport::ViewPreferencesReset();
    host_ = std::make_unique<qt::QtHost>();
    oldEnd_ = platform::SetEndHook([this] { ++ends_; });
    // Chosen files come from the script; any message box fails the test.
    oldDialog_ = platform::SetFileDialogHook([this](const platform::FileDialogRequest& r) {
      dialogs_.push_back(r);
      if (answers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << r.title;
        return std::optional<std::string>{};
      }
      auto answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    });
    oldBox_ = platform::SetMsgBoxHook([](const std::string& prompt, int, const std::string&) {
      ADD_FAILURE() << "unexpected message box: " << prompt;
      return platform::vbCancel;
    });
  }
  void TearDown() override {
    platform::SetMsgBoxHook(oldBox_);
    platform::SetFileDialogHook(oldDialog_);
    platform::SetEndHook(oldEnd_);
    forms::DiscardAllForms();
    host_.reset();
    EXPECT_EQ(view::Canvas, nullptr);  // the view does not keep the window's picture
    platform::SetProgramFolder(savedFolder_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The program started as the executable starts it: the splash window's
  // timer loads and shows the main window.
  QWidget* StartProgram() {
    app::frmOpening().Show();
    EXPECT_TRUE(RunUntil([] { return app::Form1Loaded() && !app::frmOpeningLoaded(); }));
    Settle();
    return host_->WindowOf(app::Form1());
  }
  // A File menu item chosen in the menu bar.
  void ChooseFileItem(QWidget* window, const QString& caption) {
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (QAction* top : bar->actions()) {
      if (top->text() != QString::fromUtf8("ﾌｧｲﾙ(&F)") || !top->isVisible() || !top->menu()) continue;
      for (QAction* a : top->menu()->actions())
        if (a->text() == caption && a->isVisible()) {
          ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
          a->trigger();
          return;
        }
    }
    ADD_FAILURE() << "no File menu item " << caption.toStdString();
  }
  qt::RasterTarget* Canvas() { return dynamic_cast<qt::RasterTarget*>(app::Form1().pct1.DrawTarget()); }
  std::string Prog(const std::string& name) const { return root_ + "/prog/" + name; }
  std::string Data(const std::string& name) const { return root_ + "/data/" + name; }

  std::string root_, savedFolder_;
  std::unique_ptr<qt::QtHost> host_;
  platform::EndHook oldEnd_;
  platform::FileDialogHook oldDialog_;
  platform::MsgBoxHook oldBox_;
  std::vector<std::optional<std::string>> answers_;
  std::vector<platform::FileDialogRequest> dialogs_;
  int ends_ = 0;
};

TEST_F(MainWindowTest, AnOpenedFileIsShownFittedRefittedOnResizeAndTurnedByTheBar) {
  QWidget* window = StartProgram();
  ASSERT_NE(window, nullptr);
  app::Form1Window& f = app::Form1();
  QWidget* canvasWidget = host_->WidgetOf(f.pct1);
  ASSERT_NE(canvasWidget, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  EXPECT_EQ(view::Canvas, Canvas());
  // The picture is the canvas's size; before a file only the axes glyph.
  EXPECT_EQ(Canvas()->Image().size(), canvasWidget->size());
  const int emptyInk = InkOf(Canvas()->Image()).count;

  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/reader/all_sections.dat", Data("model.dat"));
  answers_.push_back(Data("model.dat"));
  ChooseFileItem(window, QString::fromUtf8("解析入力ファイルを開く(&O)"));
  Settle();
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(model::DataFilePath, Data("model.dat"));
  EXPECT_GT(model::ModelHeader.FrameMemberCount, 0);
  EXPECT_EQ(f.lblInput.Caption(), "model.dat");
  auto* nameLabel = qobject_cast<QLabel*>(host_->WidgetOf(f.lblInput));
  ASSERT_NE(nameLabel, nullptr);
  EXPECT_EQ(nameLabel->text(), QString::fromUtf8("model.dat"));

  // The model fills the canvas: drawn well inside it and spanning most of one
  // of its sides.
  auto fitted = [&](const char* when) {
    const QImage& image = Canvas()->Image();
    EXPECT_EQ(image.size(), canvasWidget->size()) << when;
    const Ink ink = InkOf(image);
    EXPECT_GT(ink.count, emptyInk + 200) << when;
    EXPECT_TRUE(QRect(QPoint(0, 0), image.size()).contains(ink.box)) << when;
    const double spanX = ink.box.width() / static_cast<double>(image.width());
    const double spanY = ink.box.height() / static_cast<double>(image.height());
    EXPECT_GT(std::max(spanX, spanY), 0.6) << when << ": " << spanX << " x " << spanY;
    return ink;
  };
  const Ink before = fitted("after opening");
  // The picture itself, as reviewed.
  EXPECT_TRUE(testing::PictureMatchesControl(Canvas()->Image(), "main_window_canvas_opened", {64, 0.0001}));
  // What the widget shows is the picture.
  const QImage shown = canvasWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(InkOf(shown).count, before.count / 2);
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_model.png")));

  // A larger window, then a smaller one: the canvas and its picture follow,
  // the model is refitted.
  window->resize(1280, 800);
  Settle();
  fitted("in a larger window");
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_model_large.png")));
  const QSize oldCanvas = canvasWidget->size();
  window->resize(900, 560);
  Settle();
  EXPECT_LT(canvasWidget->width(), oldCanvas.width());
  EXPECT_LT(canvasWidget->height(), oldCanvas.height());
  fitted("after the resize");
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_model_small.png")));

  // The horizontal bar turns the model about Z; the angle label follows.
  auto* bar = qobject_cast<QScrollBar*>(host_->WidgetOf(f.hsb1));
  ASSERT_NE(bar, nullptr);
  const std::string angles = f.lblRXYZ.Caption();
  EXPECT_EQ(angles, "θx=  35:θy=   0:θz= -35 ");
  const QImage unturned = Canvas()->Image().copy();
  bar->setValue(bar->value() + 40);
  Settle();
  EXPECT_EQ(view::ViewAngleZ, 5);
  EXPECT_EQ(f.lblRXYZ.Caption(), "θx=  35:θy=   0:θz=   5 ");
  auto* angleLabel = qobject_cast<QLabel*>(host_->WidgetOf(f.lblRXYZ));
  ASSERT_NE(angleLabel, nullptr);
  EXPECT_EQ(angleLabel->text(), QString::fromStdString(f.lblRXYZ.Caption()));
  EXPECT_NE(Canvas()->Image(), unturned);
  fitted("after turning");
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_model_turned.png")));
  EXPECT_EQ(ends_, 0);
}

// Picks by real clicks on the canvas widget: the click's position goes through
// the widget and the canvas's scale to the pick, which selects the node or
// member under it and draws it in red on the picture the widget shows.
TEST_F(MainWindowTest, ClicksOnTheCanvasPickANodeAndAMember) {
  QWidget* window = StartProgram();
  ASSERT_NE(window, nullptr);
  QWidget* canvasWidget = host_->WidgetOf(app::Form1().pct1);
  ASSERT_NE(canvasWidget, nullptr);
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/reader/all_sections.dat", Data("model.dat"));
  answers_.push_back(Data("model.dat"));
  ChooseFileItem(window, QString::fromUtf8("解析入力ファイルを開く(&O)"));
  Settle();
  ASSERT_GT(model::ModelHeader.FrameMemberCount, 0);
  ASSERT_NE(view::Canvas, nullptr);
  const view::Device dev = view::ScreenDeviceSet(*view::Canvas);
  const auto pixelOf = [&](double projectedX, double projectedY) {
    const draw::Point p = dev.ToDevice(view::CanvasMapX(projectedX), view::CanvasMapY(projectedY));
    return QPoint(p.x, p.y);
  };
  const auto nodePixel = [&](int32_t row) {
    return pixelOf(view::NodeScreenX[static_cast<std::size_t>(row)], view::NodeScreenY[static_cast<std::size_t>(row)]);
  };
  const auto redNear = [&](QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Canvas()->PixelAt(p.x() + dx, p.y() + dy) == view::PickRed) return true;
    return false;
  };
  const auto click = [&](QPoint p) {
    QTest::mouseClick(canvasWidget, Qt::LeftButton, Qt::NoModifier, p);
    Settle();
  };

  // The displayed node farthest from its neighbours on the picture.
  const auto& shown = model::DisplayedNodeList;
  int32_t row = 0;
  double room = -1;
  for (int32_t k = 2; k <= shown[1]; ++k) {
    double nearest = 1e9;
    for (int32_t j = 2; j <= shown[1]; ++j) {
      if (j == k) continue;
      const QPoint d = nodePixel(shown[static_cast<std::size_t>(k)]) - nodePixel(shown[static_cast<std::size_t>(j)]);
      nearest = std::min(nearest, std::hypot(d.x(), d.y()));
    }
    if (nearest > room) {
      room = nearest;
      row = shown[static_cast<std::size_t>(k)];
    }
  }
  ASSERT_GT(row, 0);
  const int32_t number = model::NodeNumber[static_cast<std::size_t>(row)];
  view::PickBegin(view::NodePickBy::None);
  view::PickRequesterMark(view::NodePickBy::None);
  EXPECT_FALSE(redNear(nodePixel(row)));
  click(nodePixel(row));
  EXPECT_EQ(model::ListEntries(model::SelectedNodeList), std::vector<int32_t>{number});
  EXPECT_TRUE(redNear(nodePixel(row)));
  // Clicked again: dropped, and back in its normal colour.
  click(nodePixel(row));
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
  EXPECT_FALSE(redNear(nodePixel(row)));

  // The longest member on the picture, clicked a third of the way along it.
  int32_t member = 0;
  double longest = 0;
  for (int32_t r = 1; r <= model::ModelHeader.FrameMemberCount; ++r) {
    const int32_t a = model::NodeIndexByNumber[static_cast<std::size_t>(model::MemberNodeI[static_cast<std::size_t>(r)])];
    const int32_t b = model::NodeIndexByNumber[static_cast<std::size_t>(model::MemberNodeJ[static_cast<std::size_t>(r)])];
    const QPoint d = nodePixel(b) - nodePixel(a);
    if (std::hypot(d.x(), d.y()) > longest) {
      longest = std::hypot(d.x(), d.y());
      member = r;
    }
  }
  ASSERT_GT(member, 0);
  const int32_t a = model::NodeIndexByNumber[static_cast<std::size_t>(model::MemberNodeI[static_cast<std::size_t>(member)])];
  const int32_t b = model::NodeIndexByNumber[static_cast<std::size_t>(model::MemberNodeJ[static_cast<std::size_t>(member)])];
  const auto at = [](const std::vector<double>& v, int32_t r) { return v[static_cast<std::size_t>(r)]; };
  const QPoint third = pixelOf((2 * at(view::NodeScreenX, a) + at(view::NodeScreenX, b)) / 3,
                               (2 * at(view::NodeScreenY, a) + at(view::NodeScreenY, b)) / 3);
  view::PickBegin(view::MemberPickBy::None);
  view::PickRequesterMark(view::MemberPickBy::None);
  EXPECT_FALSE(redNear(third));
  click(third);
  EXPECT_EQ(model::ListEntries(model::SelectedElementList), std::vector<int32_t>{model::FrameMemberId(member)});
  EXPECT_TRUE(redNear(third));
  EXPECT_TRUE(canvasWidget->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_member_picked.png")));
  view::MouseModesReset();
  EXPECT_EQ(ends_, 0);
}

TEST_F(MainWindowTest, NewSaveAsReopenFromTheRecentListAndExit) {
  QWidget* window = StartProgram();
  ASSERT_NE(window, nullptr);
  app::Form1Window& f = app::Form1();

  // New: the initial-settings dialog comes up as a real modal window; the
  // user leaves it with its cancel button.
  bool dialogSeen = false;
  testing::WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
    QWidget* dialog = host_->WindowOf(app::frmStart());
    dialogSeen = dialog && dialog->isVisible() && host_->ModalDepth() == 1;
    app::frmStart().Command2.UserClick();
  });
  ChooseFileItem(window, QString::fromUtf8("データ新規作成(&N)"));
  EXPECT_TRUE(dialogSeen);
  EXPECT_EQ(host_->ModalDepth(), 0);
  EXPECT_TRUE(model::DataFilePath.empty());
  EXPECT_TRUE(f.mnuFileItem[15].Enabled());

  // Save as x.dat.
  answers_.push_back(Data("x.dat"));
  ChooseFileItem(window, QString::fromUtf8("入力ファイルに名前を付けて保存(&A)"));
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_TRUE(dialogs_[0].save);
  EXPECT_EQ(model::DataFilePath, Data("x.dat"));
  const std::string saved = FileBytes(Data("x.dat"));
  EXPECT_EQ(saved.rfind("START", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(Data("x.datBAK")));
  EXPECT_EQ(f.lblInput.Caption(), "x.dat");
  EXPECT_EQ(model::ModelModified, 0);

  // Another file in between, then x.dat again from the recent list.
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/reader/all_sections.dat", Data("y.dat"));
  answers_.push_back(Data("y.dat"));
  ChooseFileItem(window, QString::fromUtf8("解析入力ファイルを開く(&O)"));
  EXPECT_EQ(model::DataFilePath, Data("y.dat"));
  EXPECT_EQ(f.mnuRecentFile[1].Caption(), Data("y.dat"));
  EXPECT_EQ(f.mnuRecentFile[2].Caption(), Data("x.dat"));
  const int membersOfY = model::ModelHeader.FrameMemberCount;
  EXPECT_GT(membersOfY, 0);
  ChooseFileItem(window, QString::fromStdString(Data("x.dat")));
  Settle();
  EXPECT_EQ(model::DataFilePath, Data("x.dat"));
  EXPECT_EQ(model::ModelHeader.FrameMemberCount, 0);
  EXPECT_EQ(f.lblInput.Caption(), "x.dat");
  EXPECT_EQ(f.mnuRecentFile[1].Caption(), Data("x.dat"));
  EXPECT_EQ(f.mnuRecentFile[2].Caption(), Data("y.dat"));
  EXPECT_EQ(dialogs_.size(), 2u);  // the recent list asks for no file
  // Reopening neither changed the file nor its copy of the save.
  EXPECT_EQ(FileBytes(Data("x.dat")), saved);

  // Exit: the settings keep the recent list, the program ends.
  ChooseFileItem(window, QString::fromUtf8("ZELK/3D 終了(&X)"));
  EXPECT_EQ(ends_, 1);
  const std::string ini = Prog("Zelk3dio.ini");
  EXPECT_EQ(platform::GetPrivateProfileString("RecentFile", "File1", "", ini), Data("x.dat"));
  EXPECT_EQ(platform::GetPrivateProfileString("RecentFile", "File2", "", ini), Data("y.dat"));
  EXPECT_EQ(FileBytes(Data("x.dat")), saved);
}


// The member force diagrams on the real main window: the portal analysed by
// the analysis program from the Analysis menu, the results shown by the View
// menu's switch, then the bending moment, the shear force and the axial
// force switched on in turn over each other, as the kind boxes switch them.
// The picture goes to diagrams_frame_fixture.png for review.
TEST_F(MainWindowTest, MemberForceDiagramsOverTheAnalysedPortal) {
  std::filesystem::create_symlink(ZELK3D_SOLVE_PATH, Prog("zelk3d-solve"));
  QWidget* window = StartProgram();
  ASSERT_NE(window, nullptr);
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/engine/portal.dat", Data("portal.dat"));
  answers_.push_back(Data("portal.dat"));
  ChooseFileItem(window, QString::fromUtf8("解析入力ファイルを開く(&O)"));
  Settle();
  app::Form1Window& f = app::Form1();
  f.mnuCheckItem[7].UserClick();
  Settle();
  ASSERT_EQ(analysis::CurrentAnalysisCase, 1);
  f.mnuDataConfirmItem[12].UserClick();
  Settle();
  ASSERT_EQ(view::ViewMode, view::ViewModeResults);
  // The diagram boxes show their captions whole: each is as wide as its tick
  // square and caption need, and none lies over another.
  {
    std::vector<QRect> taken;
    for (forms::CheckBox* box : {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR, &f.chkClearF}) {
      QWidget* w = host_->WidgetOf(*box);
      ASSERT_NE(w, nullptr);
      SCOPED_TRACE(box->Caption());
      EXPECT_TRUE(w->isVisible());
      EXPECT_GE(w->width(), w->sizeHint().width());
      for (const QRect& other : taken) EXPECT_FALSE(w->geometry().intersects(other));
      taken.push_back(w->geometry());
    }
  }
  view::DisplayConditions.DiagramOverlay = 1;
  const auto pixelsOf = [this](view::StyleItem item) {
    const draw::Colour c = view::ItemColour(item);
    const QRgb rgb = qRgb(draw::RedOf(c), draw::GreenOf(c), draw::BlueOf(c));
    const QImage image = Canvas()->Image().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == rgb;
    return n;
  };
  const auto tick = [&](int kind) {
    view::DiagramFlags[static_cast<std::size_t>(kind)] = 1;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::ViewRedraw();
    view::ViewUpdateKind = view::UpdateFullFit;
    Settle();
  };
  tick(1);
  EXPECT_GT(pixelsOf(view::StyleItem::BendingDiagram), 100);
  EXPECT_EQ(f.lblDispComment.Caption().rfind("曲げモーメント ", 0), 0u);
  tick(3);
  EXPECT_GT(pixelsOf(view::StyleItem::ShearDiagram), 50);
  EXPECT_NE(f.lblDispComment.Caption().find("せん断力 "), std::string::npos);
  tick(4);
  EXPECT_GT(pixelsOf(view::StyleItem::AxialDiagram), 50);
  EXPECT_GT(pixelsOf(view::StyleItem::BendingDiagram), 100);
  EXPECT_NE(f.lblDispComment.Caption().find("軸力 "), std::string::npos);
  EXPECT_TRUE(testing::PictureMatchesControl(Canvas()->Image(), "diagrams_frame_fixture", {64, 0.0002}));
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/diagrams_frame_fixture.png")));
  // The title stands in the canvas's top left corner, on the line of the
  // angles at the top right, and stays there when the window is resized.
  for (const QSize size : {window->size(), QSize(900, 560)}) {
    window->resize(size);
    Settle();
    auto* title = qobject_cast<QLabel*>(host_->WidgetOf(f.lblDispComment));
    auto* angles = qobject_cast<QLabel*>(host_->WidgetOf(f.lblRXYZ));
    ASSERT_TRUE(title != nullptr && angles != nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QString::fromStdString(f.lblDispComment.Caption()));
    EXPECT_EQ(title->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(title->geometry().top(), angles->geometry().top());
    EXPECT_GE(title->height(), title->fontMetrics().height());
    EXPECT_FALSE(title->geometry().intersects(angles->geometry()));
  }
  view::DiagramFlags.fill(0);
  view::DisplayConditions.DiagramOverlay = 0;
}

// The display dialogs played in the real window: a black background, member
// numbers, then rendered solids, each seen on the canvas.
TEST_F(MainWindowTest, DisplayDialogsChangeTheCanvas) {
  QWidget* window = StartProgram();
  ASSERT_NE(window, nullptr);
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/engine/small_frame.dat", Data("frame.dat"));
  answers_.push_back(Data("frame.dat"));
  ChooseFileItem(window, QString::fromUtf8("解析入力ファイルを開く(&O)"));
  Settle();
  app::Form1Window& f = app::Form1();
  const auto pixelsOf = [this](QRgb rgb) {
    const QImage image = Canvas()->Image().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == rgb;
    return n;
  };
  // A modal dialog is played from inside its own event loop.
  const auto inDialog = [](std::function<void()> user) {
    testing::WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, std::move(user));
  };

  inDialog([] {
    view::frmDispCondition().optBackColor[1].UserClick();
    view::frmDispCondition().Command1.UserClick();
  });
  f.Command2.UserClick();
  Settle();
  EXPECT_EQ(view::DisplayConditions.DisplayBackground, 1);
  EXPECT_GT(pixelsOf(qRgb(0, 0, 0)), Canvas()->Image().width() * Canvas()->Image().height() / 2);

  const int inkBefore = InkOf(Canvas()->Image()).count;
  inDialog([] {
    view::frmDispTerm2().chkMemDisp.UserClick();
    view::frmDispTerm2().Command1.UserClick();
  });
  f.Command9.UserClick();
  Settle();
  EXPECT_EQ(view::ViewItemList, std::vector<view::ViewItemCode>{view::ItemMemberNumbers});
  EXPECT_EQ(f.lblwork.Caption(), "部材番号");
  EXPECT_GT(InkOf(Canvas()->Image()).count, inkBefore) << "the member numbers are written";
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_black_numbers.png")));

  inDialog([] {
    view::frmRendering().optRendering[1].UserClick();
    view::frmRendering().chkPaintOut.UserClick();
    view::frmRendering().Command1.UserClick();
  });
  f.mnuDataConfirmItem[5].UserClick();
  Settle();
  EXPECT_EQ(view::RenderMode, 1);
  EXPECT_GT(pixelsOf(qRgb(0xCF, 0xCF, 0xCF)) + pixelsOf(qRgb(0xFF, 0xFF, 0xFF)), 500) << "filled solids";
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_rendered.png")));
  view::RenderMode = 0;
}

// The menu bar of the main program and of the three condition modes, as the
// engineer sees it (pictures in the test output folder).
TEST_F(MainWindowTest, MenuBarOfEachMode) {
  QWidget* window = StartProgram();
  ASSERT_NE(window, nullptr);
  QMenuBar* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  struct Row {
    view::ProgramModeCode mode;
    const char* picture;
    std::vector<std::string> menus;
  };
  const Row rows[] = {
      {view::ModeMain, "menubar_main.png",
       {"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "切取りｽﾞｰﾑ(&Z)", "選択範囲(&C)", "ﾃﾞｰﾀ(&D)", "荷重定義(&L)",
        "解析・他(&A)", "解析ケース(&S)", "応力図(&G)", "オプション(&O)", "ﾍﾙﾌﾟ(&H)"}},
      {view::ModeF, "menubar_stiffness.png",
       {"ﾌｧｲﾙ(&F)", "表示(&V)", "切取りｽﾞｰﾑ(&Z)", "選択範囲(&C)", "ﾃﾞｰﾀ(&D)", "解析・他(&A)", "オプション(&O)",
        "ﾍﾙﾌﾟ(&H)"}},
      {view::ModeE, "menubar_eigen.png",
       {"ﾌｧｲﾙ(&F)", "表示(&V)", "切取りｽﾞｰﾑ(&Z)", "選択範囲(&C)", "ﾃﾞｰﾀ(&D)", "解析・他(&A)", "モード図",
        "オプション(&O)", "ﾍﾙﾌﾟ(&H)"}},
      {view::ModeM, "menubar_design.png",
       {"ﾌｧｲﾙ(&F)", "表示(&V)", "切取りｽﾞｰﾑ(&Z)", "選択範囲(&C)", "ﾃﾞｰﾀ(&D)", "解析・他(&A)", "結果図化",
        "オプション(&O)", "ﾍﾙﾌﾟ(&H)"}},
  };
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.picture);
    app::ProgramMode = r.mode;
    app::ProgramModeMenuSet();
    Settle();
    std::vector<std::string> shown;
    for (QAction* a : bar->actions())
      if (a->isVisible()) shown.push_back(a->text().toStdString());
    EXPECT_EQ(shown, r.menus);
    const QImage picture = bar->grab().toImage();
    EXPECT_GT(picture.width(), 0);
    EXPECT_TRUE(picture.save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + QString::fromUtf8(r.picture)));
  }
  app::ProgramMode = view::ModeMain;
  app::ProgramModeMenuSet();
}

// The lines of a data file after its title line (a backup has its own title).
std::vector<std::string> RecordsBelowTitle(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  // START, then the title line.
  if (lines.size() >= 2) lines.erase(lines.begin(), lines.begin() + 2);
  return lines;
}

// File→Open with commands arriving while it runs: 解析実行, 上書き保存 and 開く
// chosen through their menu actions, and the timed backup's tick, at each
// moment of the open (before the read: the pump after the file dialog; in
// the read, once the model has been emptied; in the steps after the read: the
// menus rebuilt for the new model), the questions they ask
// answered OK or Yes as a hurried user would. None of them may run inside the
// open: the data file stays as it was, and no backup of a half-read model is
// written.
TEST_F(MainWindowTest, NoCommandOrBackupRunsInsideAnOpen) {
  enum class Moment { PumpAfterDialog, ReadStart, ReadMenus };
  const struct {
    const char* name;
    Moment moment;
  } moments[] = {{"before the read: the pump after the file dialog", Moment::PumpAfterDialog},
                 {"in the read", Moment::ReadStart},
                 {"after the read: the menus of the new model", Moment::ReadMenus}};
  const platform::MsgBoxHook failing = platform::SetMsgBoxHook([](const std::string&, int style, const std::string&) {
    const int buttons = style & 7;
    return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
  });
  const int32_t interval = app::BackupIntervalMinutes;
  QWidget* window = nullptr;
  const auto actionOf = [&window](const forms::Menu& menu) -> QAction* {
    for (QAction* a : window->findChildren<QAction*>())
      if (a->text() == QString::fromStdString(menu.Caption()) && !a->menu()) return a;
    ADD_FAILURE() << "no action for " << menu.Caption();
    return nullptr;
  };
  int arrivals = 0;
  // The commands arrive (each menu action as the user's choice through its
  // accelerator's event, the backup timer due at its next tick) and are let
  // in, as the moment's pump or question box lets them in.
  const auto commandsArrive = [&] {
    ++arrivals;
    app::Form1Window& f = app::Form1();
    for (const forms::Menu* m : {&f.mnuCheckItem[7], &f.mnuFileItem[14], &f.mnuFileItem[2]})
      if (QAction* a = actionOf(*m)) QCoreApplication::postEvent(a, new QShortcutEvent(QKeySequence(), 0));
    app::BackupIntervalMinutes = 1;
    f.Timer1.SetInterval(1);
    f.Timer1.SetEnabled(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };
  const std::string source = std::string(ZELK_FIXTURES_DIR) + "/reader/all_sections.dat";
  for (const auto& m : moments) {
    SCOPED_TRACE(m.name);
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    model::ModelModified = 0;
    window = StartProgram();
    ASSERT_NE(window, nullptr);
    const std::string path = Data("model.dat");
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    const std::string original = FileBytes(path);
    const std::string backup = app::BackupDataFile();
    std::filesystem::remove(backup);
    int pumps = 0;
    arrivals = 0;
    const Moment moment = m.moment;
    const platform::DoEventsHook oldPump = platform::SetDoEventsHook([&] {
      ++pumps;
      if (moment == Moment::PumpAfterDialog && pumps == 1) commandsArrive();
      QCoreApplication::processEvents();
    });
    const std::function<void()> oldOpening = model::ModelHooks.DataFileOpening;
    model::ModelHooks.DataFileOpening = [&] {
      if (moment == Moment::ReadStart) commandsArrive();
      if (oldOpening) oldOpening();
    };
    const std::function<void()> oldMenus = model::ModelHooks.ReadMenusRebuild;
    model::ModelHooks.ReadMenusRebuild = [&] {
      if (oldMenus) oldMenus();
      if (moment == Moment::ReadMenus) commandsArrive();
    };
    // The file chosen in the open's dialog; a later dialog is cancelled.
    answers_ = {path, std::nullopt, std::nullopt, std::nullopt};
    QAction* open = actionOf(app::Form1().mnuFileItem[2]);
    ASSERT_NE(open, nullptr);
    open->trigger();
    platform::SetDoEventsHook(oldPump);
    model::ModelHooks.DataFileOpening = oldOpening;
    model::ModelHooks.ReadMenusRebuild = oldMenus;
    // The open is over: the timer is stopped before anything else can tick.
    app::Form1().Timer1.SetEnabled(false);
    QCoreApplication::processEvents();
    answers_.clear();
    EXPECT_GT(arrivals, 0) << "the moment never came";
    EXPECT_EQ(model::DataFilePath, path);
    EXPECT_GT(model::ModelHeader.FrameMemberCount, 0);
    EXPECT_TRUE(FileBytes(path) == original) << "the data file was written inside the open";
    if (platform::FileExists(backup)) {
      EXPECT_EQ(RecordsBelowTitle(FileBytes(backup)), RecordsBelowTitle(original)) << "a backup of a half-read model";
    }
  }
  app::BackupIntervalMinutes = interval;
  platform::SetMsgBoxHook(failing);
}

}  // namespace
}  // namespace zelk
