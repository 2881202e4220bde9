// The path a user takes with the largest-tier file in the real main window
// (Qt host, offscreen): File→Open with the file chosen (the file checked,
// copied, read, fitted and drawn) until the canvas widget has painted the
// picture; and one step of the horizontal scroll bar until the turned picture
// is painted. The reader and redraw benchmarks measure parts of these paths;
// these measure what the user waits for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "BenchMain.h"
#include "LargeTierFile.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/qt/QtHost.h"

namespace {

using namespace zelk;

struct Program {
  std::string folder;
  std::string data;
  qt::QtHost* host = nullptr;
  QWidget* canvas = nullptr;
  QScrollBar* bar = nullptr;
};

// The program started once on a program folder of its own, with the file
// dialog answering the largest-tier file and every message box OK.
Program& Started() {
  static Program p = [] {
    Program q;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_user_path";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    q.folder = (std::filesystem::temp_directory_path() / ("zelk3d_bench_user_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(q.folder);
    std::ofstream(q.folder + "/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
    q.data = q.folder + "/largest.dat";
    std::ofstream(q.data, std::ios::binary) << bench::LargeFile();
    platform::SetProgramFolder(q.folder + "/");
    q.host = new qt::QtHost();
    const std::string path = q.data;
    platform::SetFileDialogHook([path](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
    platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
    app::frmOpening().Show();
    while (!app::Form1Loaded() || app::frmOpeningLoaded()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    q.canvas = q.host->WidgetOf(app::Form1().pct1);
    q.bar = qobject_cast<QScrollBar*>(q.host->WidgetOf(app::Form1().hsb1));
    return q;
  }();
  return p;
}

void OpenTheFile(Program& p) {
  app::Form1().mnuFileItem[2].UserClick();
  p.canvas->repaint();
}

void BM_OpenToFirstPicture(benchmark::State& state) {
  Program& p = Started();
  for (auto _ : state) OpenTheFile(p);
  if (model::DataFilePath != p.data || model::ModelHeader.FrameMemberCount != bench::kMembers)
    state.SkipWithError("the file was not opened");
}
BENCHMARK(BM_OpenToFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ScrollStepToPicture(benchmark::State& state) {
  Program& p = Started();
  if (model::DataFilePath != p.data) OpenTheFile(p);
  int step = 1;
  for (auto _ : state) {
    p.bar->setValue(p.bar->value() + step);
    p.canvas->repaint();
    step = -step;
  }
}
BENCHMARK(BM_ScrollStepToPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZELK_BENCHMARK_MAIN()
