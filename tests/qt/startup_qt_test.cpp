// The program in real Qt windows (offscreen): start-up through the splash
// timer, the main window's menus, widgets kept in step with their controls,
// modal shows as nested loops, and a second process refused at once.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/SecondStart.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/FrmStart.h"
#include "app/SettingsFile.h"
#include "app/ShellPending.h"
#include "app/ShellState.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/Busy.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "qt/FormWindow.h"
#include "qt/QtHost.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"
#include "support/TestFolder.h"

namespace zelk {
namespace {

void EnsureApplication() { testing::EnsureQApplication(); }

template <class F>
bool WaitFor(F condition) {
  return testing::RunUntil(condition);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class QtShellTest : public testing::QtProgramTest {
 protected:
  void SetUp() override {
    QtProgramTest::SetUp();
    oldEnd_ = platform::SetEndHook([this] { ++ends_; });
  }
  void TearDown() override {
    platform::SetEndHook(oldEnd_);
    QtProgramTest::TearDown();
  }
  QMenuBar* MenuBarOf(QWidget* window) { return window ? window->findChild<QMenuBar*>() : nullptr; }
  QAction* TopAction(QMenuBar* bar, const QString& text) {
    for (QAction* a : bar->actions())
      if (a->text() == text) return a;
    return nullptr;
  }

  platform::EndHook oldEnd_;
  int ends_ = 0;
};

TEST_F(QtShellTest, SplashTimerLoadsAndShowsTheMainWindow) {
  int reads = app::SettingsFileReadCalls, saves = app::SettingsFileSaveCalls;
  app::frmOpening().Show();
  ASSERT_TRUE(WaitFor([] { return app::Form1Loaded() && !app::frmOpeningLoaded(); }));
  EXPECT_EQ(ends_, 0);

  QWidget* window = host_->WindowOf(app::Form1());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("  ＺＥＬＫ／３Ｄ"));

  QMenuBar* bar = MenuBarOf(window);
  ASSERT_NE(bar, nullptr);
  for (const char* caption : {"表示(&V)", "編集(&E)", "切取りｽﾞｰﾑ(&Z)", "選択範囲(&C)", "ﾃﾞｰﾀ(&D)", "荷重定義(&L)",
                              "解析・他(&A)", "解析ケース(&S)"}) {
    QAction* a = TopAction(bar, QString::fromUtf8(caption));
    ASSERT_NE(a, nullptr) << caption;
    EXPECT_FALSE(a->isEnabled()) << caption;
  }
  QAction* file = TopAction(bar, QString::fromUtf8("ﾌｧｲﾙ(&F)"));
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->isEnabled());
  QStringList fileItems;
  for (QAction* a : file->menu()->actions())
    if (a->isVisible() && !a->isSeparator()) fileItems << (a->text() + (a->isEnabled() ? "" : "-"));
  EXPECT_EQ(fileItems.join(","), QString::fromUtf8("データ新規作成(&N),解析入力ファイルを開く(&O),部材ファイル作成-,"
                                                   "材料特性ﾃﾞｰﾀﾍﾞｰｽ編集-,断面性能ﾃﾞｰﾀﾍﾞｰｽ編集-,プリンタ設定-,"
                                                   "スケールを設定して印刷-,画面のハードコピー-,"
                                                   "入力ファイルの上書き保存(&S)-,"
                                                   "入力ファイルに名前を付けて保存(&A)-,ZELK/3D 終了(&X)"));

  for (const char* name : app::OutputSelectionFiles)
    EXPECT_EQ(ReadBytes(folder_ + "/" + name), " 0 \r\n") << name;
  EXPECT_EQ(app::SettingsFileReadCalls, reads + 1);
  EXPECT_EQ(app::SettingsFileSaveCalls, saves + 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ + "/" + app::SettingsFileName));

  testing::Settle();
  EXPECT_GT(window->width(), 100) << window->height();
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window.png")));
  // The File menu opened, for a look at its Japanese items.
  QMenu* fileMenu = file->menu();
  fileMenu->popup(window->mapToGlobal(QPoint(0, 20)));
  testing::Settle();
  EXPECT_TRUE(fileMenu->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/main_window_file_menu.png")));
  fileMenu->hide();

  // The initial-settings dialog as a real modal window.
  bool grabbed = false;
  testing::WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
    QWidget* dialog = host_->WindowOf(app::frmStart());
    EXPECT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(host_->ModalDepth(), 1);
    if (dialog) grabbed = dialog->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/frmStart.png"));
    app::frmStart().Command2.UserClick();
  });
  app::frmStart().Show(forms::vbModal);
  EXPECT_TRUE(grabbed);
  EXPECT_FALSE(app::frmStart().Visible());
  EXPECT_EQ(host_->ModalDepth(), 0);
}

TEST_F(QtShellTest, EveryToolStripButtonCanBeReachedInAShortRestoredWindow) {
  app::frmOpening().Show();
  ASSERT_TRUE(WaitFor([] { return app::Form1Loaded() && !app::frmOpeningLoaded(); }));
  QWidget* window = host_->WindowOf(app::Form1());
  ASSERT_NE(window, nullptr);
  app::Form1().SetWindowState(forms::vbNormal);
  window->showNormal();
  window->resize(700, 420);
  testing::Settle();
  ASSERT_EQ(window->height(), 420);
  auto& f = app::Form1();
  int previousTop = -1;
  for (forms::CommandButton* b : {&f.Command1, &f.Command2, &f.Command3, &f.Command4, &f.Command5, &f.Command6,
                                  &f.Command7, &f.Command8, &f.Command9, &f.Command10, &f.Command11, &f.Command12,
                                  &f.Command13, &f.Command14, &f.Command15, &f.Command16}) {
    SCOPED_TRACE(b->Caption());
    QWidget* w = host_->WidgetOf(*b);
    ASSERT_NE(w, nullptr);
    // The order of the strip stays.
    EXPECT_GT(w->y(), previousTop);
    previousTop = w->y();
    // Scrolled into view where the strip scrolls; wholly inside what the
    // strip shows of itself, and inside the window (a narrow scroll bar may
    // cover the buttons' right edge).
    QScrollArea* area = nullptr;
    for (QWidget* p = w->parentWidget(); p && p != window && !area; p = p->parentWidget())
      area = qobject_cast<QScrollArea*>(p);
    if (area) area->ensureWidgetVisible(w, 0, 0);
    QWidget* clip = area ? area->viewport() : w->parentWidget();
    const QRect button(w->mapTo(window, QPoint(0, 0)), w->size());
    const QRect shown = QRect(clip->mapTo(window, QPoint(0, 0)), clip->size()) & window->rect();
    EXPECT_TRUE(shown.contains(button.adjusted(0, 0, -12, 0)))
        << "button " << button.y() << ".." << button.bottom() << ", shown " << shown.y() << ".." << shown.bottom();
  }
}

TEST_F(QtShellTest, WidgetsAndControlsFollowEachOtherWithoutEcho) {
  app::FrmStart& dialog = app::frmStart();
  const std::string headerBefore = model::ModelHeader.SiFactorText;
  int changes = 0;
  auto previous = dialog.txtSI.Change;
  dialog.txtSI.Change = [&] {
    ++changes;
    if (previous) previous();
  };
  testing::WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
    auto* edit = qobject_cast<QLineEdit*>(host_->WidgetOf(dialog.txtSI));
    auto* check = qobject_cast<QCheckBox*>(host_->WidgetOf(dialog.chkTorsion));
    if (!edit || !check) {
      ADD_FAILURE() << "no widgets for the dialog's controls";
      dialog.Command2.UserClick();
      return;
    }
    changes = 0;
    dialog.txtSI.SetText("9.81");  // code → widget
    EXPECT_EQ(edit->text(), "9.81");
    edit->setText("9.8");
    emit edit->textEdited("9.8");  // user → control, one Change
    EXPECT_EQ(dialog.txtSI.Text(), "9.8");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(model::ModelHeader.SiFactorText, headerBefore);  // typing applies nothing
    check->click();  // user tick → control value
    EXPECT_EQ(dialog.chkTorsion.Value(), 1);
    dialog.chkTorsion.SetValue(0);
    EXPECT_FALSE(check->isChecked());
    dialog.Command2.UserClick();
  });
  dialog.Show(forms::vbModal);
}

struct Dialog : forms::Form {
  explicit Dialog(const char* name) : Form(name) {
    Activate = [this] { ++activations; };
  }
  forms::CommandButton OK{*this, "OK"};
  int activations = 0;
};

struct ListForm : forms::Form {
  ListForm() : Form("frmList") {
    lst.SetMultiSelect(1);
    for (const char* item : {"荷重定義 1", "荷重定義 2", "荷重定義 3"}) lst.AddItem(item);
    lbl.SetCaption("荷重定義１");
    lbl.DblClick = [this] { ++doubleClicks; };
  }
  forms::ListBox lst{*this, "lst"};
  forms::Label lbl{*this, "lbl"};
  int doubleClicks = 0;
};

TEST_F(QtShellTest, MultiSelectListsAndLabelDoubleClicksReachTheControls) {
  ListForm f;
  f.lst.Move(120, 120, 2400, 900);
  f.lbl.Move(120, 1200, 2400, 255);
  f.Show();
  auto* list = qobject_cast<QListWidget*>(host_->WidgetOf(f.lst));
  QWidget* label = host_->WidgetOf(f.lbl);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(label, nullptr);
  f.lst.SetSelected(1, true);
  EXPECT_TRUE(list->item(1)->isSelected());
  list->item(2)->setSelected(true);
  EXPECT_TRUE(f.lst.Selected(2));
  EXPECT_FALSE(f.lst.Selected(0));
  QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &press);
  EXPECT_EQ(f.doubleClicks, 1);
  f.Hide();
}

struct BusyForm : forms::Form {
  BusyForm() : Form("frmBusy") {
    lbl.SetCaption("作業");
    lbl.DblClick = [this] { ++doubleClicks; };
    tmr.OnTimer = [this] { ++ticks; };
  }
  forms::Label lbl{*this, "lbl"};
  forms::Timer tmr{*this, "tmr"};
  int doubleClicks = 0, ticks = 0;
};

// Counts the paints of one widget.
class PaintCount final : public QObject {
 public:
  int paints = 0;
  std::function<void()> painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      if (painted) painted();
    }
    return false;
  }
};

// While another program runs (the analysis program, say) the window keeps
// painting, while the user's clicks, a request to close it and the forms'
// timers have no effect, during the run or after it.
TEST_F(QtShellTest, WhileAProgramRunsTheWindowPaintsButTakesNoInputAndNoTimerTicks) {
  BusyForm f;
  f.lbl.Move(120, 120, 2400, 255);
  f.Show();
  QWidget* window = host_->WindowOf(f);
  QWidget* label = host_->WidgetOf(f.lbl);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(WaitFor([window] { return window->isVisible(); }));
  PaintCount count;
  label->installEventFilter(&count);
  f.tmr.SetInterval(20);
  f.tmr.SetEnabled(true);
  int paintsAtStart = 0, ticksAtStart = 0;
  std::vector<std::string> lines;
  // The program goes on to its second line only once the window has painted
  // the caption set while it runs: a window that stopped painting during a
  // run would hold it at the first line until it gives up.
  testsupport::TestFolder run("busy");
  const std::string painted = run.File("painted");
  bool captionSet = false;
  count.painted = [&] {
    if (captionSet && count.paints > paintsAtStart) std::ofstream(painted) << "x";
  };
  platform::ProgramRunRequest request{
      "/bin/sh", {"-c", "echo a; i=0; while [ ! -f painted ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i+1)); done; echo b"},
      run.Path()};
  request.progress = [&](const std::string& line) {
    lines.push_back(line);
    if (line != "a") return;
    f.lbl.SetCaption("ケース 1/2");
    paintsAtStart = count.paints;
    ticksAtStart = f.ticks;
    captionSet = true;
    const QPointF at(5, 5);
    QCoreApplication::postEvent(label, new QMouseEvent(QEvent::MouseButtonDblClick, at, label->mapToGlobal(at),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QCloseEvent);
  };
  const platform::ProgramRunResult r = platform::ChildProcessRunAndWait(request);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(std::filesystem::exists(painted)) << "the new caption was not painted during the run";
  EXPECT_EQ(f.ticks, ticksAtStart);
  testing::Settle();
  EXPECT_EQ(f.doubleClicks, 0);
  EXPECT_TRUE(window->isVisible());
  // The timer ticks again after the run.
  EXPECT_TRUE(WaitFor([&] { return f.ticks > ticksAtStart; }));
  f.tmr.SetEnabled(false);
  label->removeEventFilter(&count);
  f.Hide();
}

// Input that reached a window during an operation that pumps no events (an
// open reads without one) is dropped when the operation ends, as all input
// while busy is: it never runs its command on what the operation left. Once
// idle, the same input is taken.
// The busy form shown; its label's widget (null when it did not show).
QWidget* BusyFormShown(qt::QtHost& host, BusyForm& f) {
  f.lbl.Move(120, 120, 2400, 255);
  f.Show();
  QWidget* label = host.WidgetOf(f.lbl);
  return label && WaitFor([label] { return label->isVisible(); }) ? label : nullptr;
}

// A double click on its way to `widget`, delivered when events are next
// processed.
void DoubleClickPost(QWidget* widget) {
  const QPointF at(5, 5);
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

TEST_F(QtShellTest, InputThatCameDuringAnOperationIsDroppedWhenItEnds) {
  BusyForm f;
  QWidget* label = BusyFormShown(*host_, f);
  ASSERT_NE(label, nullptr);
  {
    const platform::BusyScope operation;
    DoubleClickPost(label);
  }
  testing::Settle();
  EXPECT_EQ(f.doubleClicks, 0);
  DoubleClickPost(label);
  testing::Settle();
  EXPECT_EQ(f.doubleClicks, 1);
  f.Hide();
}

// Once the program's end is asked (its window closed, a termination signal's
// backup written), no input starts a command and nothing waits for an answer:
// a click still on its way, then a question, a file dialog, an input box, a
// colour or a modal form it would ask for, would hold the leaving program
// with nobody to answer (and a second termination signal finds it ending
// already). Each gives the answer that stops at once, showing nothing.
TEST_F(QtShellTest, OnceTheEndIsAskedNoInputIsTakenAndNothingWaitsForAnAnswer) {
  BusyForm f;
  QWidget* label = BusyFormShown(*host_, f);
  ASSERT_NE(label, nullptr);
  // Any dialog that shows is counted and closed, so a failure does not hang.
  int shown = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
        ++shown;
        dialog->reject();
      }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != label->window()) {
      ++shown;
      modal->close();
    }
  });
  poll.start(20);
  platform::End();
  ASSERT_EQ(ends_, 1);
  DoubleClickPost(label);
  testing::Settle();
  EXPECT_EQ(f.doubleClicks, 0);
  platform::FileDialogRequest request;
  request.filter = "入力データ ファイル (*.dat)|*.dat| ";
  EXPECT_FALSE(platform::FileDialog(request).has_value());
  EXPECT_EQ(platform::MsgBox("保存しますか。", platform::vbYesNoCancel), platform::vbCancel);
  EXPECT_EQ(platform::MsgBox("終了しますか。", platform::vbYesNo), platform::vbNo);
  EXPECT_EQ(platform::InputBox("名前", "題", "既定"), "");
  EXPECT_FALSE(platform::ColorDialog(0xFF).has_value());
  Dialog modal("frmModal");
  modal.Show(forms::vbModal);
  EXPECT_FALSE(modal.Visible());
  poll.stop();
  EXPECT_EQ(shown, 0);
  f.Hide();
}

TEST_F(QtShellTest, ModalShowsNestAndHideEndsOnlyTheInnermostShowOfThatForm) {
  Dialog outer("frmOuter"), inner("frmInner");
  std::vector<std::string> order;
  inner.OK.Click = [&] {
    inner.Hide();
    order.push_back("inner hidden");  // code after Hide still runs first
  };
  const auto modalIs = [this](forms::Form& form) {
    return [this, &form] {
      QWidget* w = host_->WindowOf(form);
      return w && QApplication::activeModalWidget() == w;
    };
  };
  testing::WhenReady(modalIs(outer), [&] {
    testing::WhenReady(modalIs(inner), [&] { inner.OK.UserClick(); });
    inner.Show(forms::vbModal);
    order.push_back("inner returned");
    EXPECT_EQ(host_->ModalDepth(), 1);
    outer.Hide();
  });
  outer.Show(forms::vbModal);
  order.push_back("outer returned");
  EXPECT_EQ(order, (std::vector<std::string>{"inner hidden", "inner returned", "outer returned"}));
  EXPECT_EQ(outer.activations, 2);  // on show and when the inner dialog closed
  EXPECT_EQ(host_->ModalDepth(), 0);
}

TEST_F(QtShellTest, MessageBoxesAnswerWithTheClassicCodes) {
  struct Case {
    int style;
    QMessageBox::StandardButton press;
    int answer;
  };
  for (Case c : {Case{platform::vbOKOnly, QMessageBox::Ok, platform::vbOK},
                 Case{platform::vbOKCancel, QMessageBox::Cancel, platform::vbCancel},
                 Case{platform::vbYesNo + platform::vbExclamation, QMessageBox::No, platform::vbNo},
                 Case{platform::vbYesNoCancel, QMessageBox::Yes, platform::vbYes}}) {
    QString text, title;
    testing::WhenReady([] { return testing::ModalOf<QMessageBox>() != nullptr; }, [&] {
      auto* box = testing::ModalOf<QMessageBox>();
      text = box->text();
      title = box->windowTitle();
      if (QAbstractButton* b = box->button(c.press)) b->click();
    });
    EXPECT_EQ(platform::MsgBox("一行目\r二行目", c.style), c.answer) << c.style;
    EXPECT_EQ(text, QString::fromUtf8("一行目\n二行目"));
    EXPECT_EQ(title, QString::fromUtf8(platform::ApplicationTitle));
  }
  // An explicitly empty title shows an empty title bar.
  QString title = "?";
  testing::WhenReady([] { return testing::ModalOf<QMessageBox>() != nullptr; }, [&] {
    auto* box = testing::ModalOf<QMessageBox>();
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  platform::MsgBox("題名なし", platform::vbOKOnly, "");
  EXPECT_EQ(title, QString());
}

TEST_F(QtShellTest, FileDialogReturnsThePathAndLeavesTheProcessInItsFolder) {
  std::filesystem::create_directories(folder_ + "/sub");
  std::ofstream(folder_ + "/sub/a.dat") << "START";
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder_ + "/sub");
  QStringList filters;
  // Waits until the dialog has been up for a while (its own loop running),
  // then chooses the file as a user would.
  QTimer poll;
  poll.setInterval(50);
  int seen = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible() || ++seen < 3) continue;
      filters = dialog->nameFilters();
      // Typed into the name box: the folder's listing loads in the background.
      if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
        name->setText(QString::fromStdString(folder_ + "/sub/a.dat"));
      static_cast<QDialog*>(dialog)->accept();
    }
  });
  poll.start();
  platform::FileDialogRequest request;
  request.filter = "入力データ ファイル (*.dat)|*.dat| ";
  auto chosen = platform::FileDialog(request);
  poll.stop();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, folder_ + "/sub/a.dat");
  EXPECT_EQ(filters, QStringList{QString::fromUtf8("入力データ ファイル (*.dat)")});
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder_ + "/sub"));
  std::filesystem::current_path(saved);
}

TEST(QtPointer, PointerCodesMapToCursors) {
  EXPECT_EQ(qt::CursorOf(forms::vbDefault), Qt::ArrowCursor);
  EXPECT_EQ(qt::CursorOf(forms::vbArrow), Qt::ArrowCursor);
  EXPECT_EQ(qt::CursorOf(forms::vbCrosshair), Qt::CrossCursor);
  EXPECT_EQ(qt::CursorOf(forms::vbSizeAll), Qt::SizeAllCursor);
  EXPECT_EQ(qt::CursorOf(forms::vbHourglass), Qt::WaitCursor);
}

// The built executable beside this test binary's folder.
std::filesystem::path Executable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "zelk3d";
}

// A program folder of its own (under /tmp) with a copy of the executable,
// and the environment to start it in, offscreen; an empty folder when the
// executable is not built.
std::filesystem::path ProgramFolderCopy(const char* prefix) {
  EnsureApplication();
  const std::filesystem::path exe = Executable();
  if (!std::filesystem::exists(exe)) return {};
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern.data());
  std::filesystem::copy_file(exe, folder / "zelk3d");
  return folder;
}

// Built with the address sanitizer (gcc names it one way, clang another).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
// Data memory a second start is given: enough for the libraries it loads,
// far less than the program's tables and windows take.
constexpr rlim_t kSecondStartDataBytes = rlim_t{8} << 20;

QProcessEnvironment OffscreenEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

// True while another process holds the instance lock of `folder`.
bool InstanceLockHeld(const std::filesystem::path& folder) {
  const int fd = ::open((folder / ".zelk3d.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// A second start in the folder of a running instance ends by itself before
// it makes anything of the program: started where no display can be reached,
// a start that went as far as a window would fail, and with less data memory
// than the program's tables take, a start that made them would fail too. It
// touches no file (the first instance is held still meanwhile, so only the
// second could change the folder) and leaves the first running.
TEST(QtProcess, SecondInstanceEndsByItselfBeforeAnyWindowOrTableAndTouchesNoFile) {
  const std::filesystem::path folder = ProgramFolderCopy("zelk-two");
  if (folder.empty()) GTEST_SKIP() << "executable not built: " << Executable();
  QProcess first, second;
  first.setProcessEnvironment(OffscreenEnvironment());
  first.start(QString::fromStdString((folder / "zelk3d").string()), {});
  ASSERT_TRUE(first.waitForStarted(testing::kHangGuardMs));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder / "ClippingW.MEM"); }));
  ASSERT_TRUE(InstanceLockHeld(folder));
  auto listing = [&] {
    std::vector<std::string> entries;
    for (auto& e : std::filesystem::directory_iterator(folder))
      entries.push_back(e.path().filename().string() + ":" +
                        std::to_string(std::filesystem::file_size(e.path())) + ":" +
                        std::to_string(std::filesystem::last_write_time(e.path()).time_since_epoch().count()));
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);
  const auto before = listing();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", ":64999");
  env.remove("WAYLAND_DISPLAY");
  second.setProcessEnvironment(env);
  second.setChildProcessModifier([] {
    // A sanitizer build maps its shadow memory before main: no small limit
    // fits it, so there the limit is left off and the other checks stand.
    if (kUnderAddressSanitizer) return;
    const rlimit data{kSecondStartDataBytes, kSecondStartDataBytes};
    ::setrlimit(RLIMIT_DATA, &data);
  });
  second.start(QString::fromStdString((folder / "zelk3d").string()), {});
  ASSERT_TRUE(second.waitForStarted(testing::kHangGuardMs));
  EXPECT_TRUE(second.waitForFinished(testing::kHangGuardMs)) << "the second start did not end by itself";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // It says why it ended where it was started from (the running one is
  // called to the front).
  EXPECT_EQ(second.readAllStandardError().toStdString(), app::AlreadyRunningMessage);
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_TRUE(InstanceLockHeld(folder));

  ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
  first.kill();
  first.waitForFinished(testing::kHangGuardMs);
  std::filesystem::remove_all(folder);
}

// An installed program: its folder cannot be written by the user who runs
// it (here the unprivileged user nobody where the tests run as root, whom no
// permission stops). Its instance lock lives beside its backup, in the user's
// state folder: a second start of that user ends by itself, so no two
// instances write the one backup.
TEST(QtProcess, AnInstalledProgramsSecondStartIsRefusedByTheLockInTheUsersStateFolder) {
  const std::filesystem::path folder = ProgramFolderCopy("zelk-installed");
  if (folder.empty()) GTEST_SKIP() << "executable not built: " << Executable();
  std::string pattern = "/tmp/zelk-user-XXXXXX";
  const std::filesystem::path user = mkdtemp(pattern.data());
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  if (root) {
    ASSERT_EQ(::chown(user.c_str(), kNobody, kNobody), 0);
  }
  QProcessEnvironment env = OffscreenEnvironment();
  env.insert("HOME", QString::fromStdString(user.string()));
  env.insert("XDG_STATE_HOME", QString::fromStdString((user / "state").string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((user / "config").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(user.string()));
  QProcess first, second;
  for (QProcess* p : {&first, &second}) {
    p->setProcessEnvironment(env);
    p->setChildProcessModifier([root] {
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(120);
    });
  }
  first.start(QString::fromStdString((folder / "zelk3d").string()), {});
  ASSERT_TRUE(first.waitForStarted(testing::kHangGuardMs));
  const std::filesystem::path lockFolder = user / "state" / "zelk3d";
  ASSERT_TRUE(WaitFor([&] { return InstanceLockHeld(lockFolder); })) << first.readAllStandardError().toStdString();
  second.start(QString::fromStdString((folder / "zelk3d").string()), {});
  ASSERT_TRUE(second.waitForStarted(testing::kHangGuardMs));
  EXPECT_TRUE(second.waitForFinished(testing::kHangGuardMs)) << "the second start did not end by itself";
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.readAllStandardError().toStdString(), app::AlreadyRunningMessage);
  EXPECT_EQ(first.state(), QProcess::Running);
  // Nothing was written in the program folder.
  EXPECT_FALSE(std::filesystem::exists(folder / ".zelk3d.lock"));
  first.kill();
  first.waitForFinished(testing::kHangGuardMs);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(user);
}

TEST(QtProcess, TheProgramRunsAsItselfUnderItsOwnName) {
  // The process started is the one that runs, under its own name and with the
  // environment it was given (so ps, top, a debugger and valgrind see it as
  // it is), and no allocator setting of its own is added.
  const std::filesystem::path folder = ProgramFolderCopy("zelk-itself");
  if (folder.empty()) GTEST_SKIP() << "executable not built: " << Executable();
  QProcessEnvironment env = OffscreenEnvironment();
  env.remove("GLIBC_TUNABLES");
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QString::fromStdString((folder / "zelk3d").string()), {});
  ASSERT_TRUE(program.waitForStarted(testing::kHangGuardMs));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder / "ClippingW.MEM"); }));
  const std::string proc = "/proc/" + std::to_string(program.processId());
  std::string name;
  std::getline(std::ifstream(proc + "/comm"), name);
  EXPECT_EQ(name, "zelk3d");
  std::ifstream environ(proc + "/environ", std::ios::binary);
  std::string entry;
  while (std::getline(environ, entry, '\0')) EXPECT_NE(entry.rfind("GLIBC_TUNABLES=", 0), 0u) << entry;
  EXPECT_EQ(program.state(), QProcess::Running);
  program.kill();
  program.waitForFinished(testing::kHangGuardMs);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zelk
