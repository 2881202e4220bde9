#pragma once
// The start of a test of the program's real windows: one QApplication, a
// temporary program folder, every form in its design state, a fresh model
// header and the Qt host with its hooks.
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QWidget>

#include "mainwindow_qt_support.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/forms/Form.h"
#include "qt/QtHost.h"

namespace zelk::testing {

class QtProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQApplication();
    char pattern[] = "/tmp/zelk-qt-XXXXXX";
    folder_ = mkdtemp(pattern);
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_);
    // A program folder as installed, its solver settings file in place, so
    // that start-up does not stop to say it made one.
    std::ofstream(folder_ + "/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
    forms::DiscardAllForms();
    model::ModelHeader = model::ModelHeaderRecord{};
    host_ = std::make_unique<qt::QtHost>();
  }
  void TearDown() override {
    forms::DiscardAllForms();
    host_.reset();
    platform::SetProgramFolder(savedFolder_);
    std::filesystem::remove_all(folder_);
  }

  // The window of a form shown: it is visible, wider than a caption, and
  // every control it shows lies inside it; its picture is saved in the test
  // output. Null when the form has no window.
  QWidget* WindowPicture(forms::Form& form, const std::string& file) {
    QWidget* window = host_->WindowOf(form);
    EXPECT_NE(window, nullptr) << file;
    if (!window) return nullptr;
    EXPECT_TRUE(window->isVisible()) << file;
    EXPECT_GT(window->width(), 200) << file;
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (!child->isVisible() || child->isWindow()) continue;
      const QRect placed(child->mapTo(window, QPoint(0, 0)), child->size());
      EXPECT_TRUE(window->rect().contains(placed)) << file << " " << child->metaObject()->className();
    }
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + QString::fromStdString(file)));
    return window;
  }

  // Shows the form, asks of its window what WindowPicture asks, hides it again.
  void Picture(forms::Form& form, const std::string& file) {
    form.Show(forms::vbModeless);
    Settle();
    WindowPicture(form, file);
    form.Hide();
  }

  std::string folder_;
  std::string savedFolder_;
  std::unique_ptr<qt::QtHost> host_;
};

// Dialogs shown as real windows and saved as pictures for a person to look at.
class DialogPictureTest : public QtProgramTest {
 protected:
  void Save(forms::Form& form, const std::string& file) {
    QWidget* window = host_->WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + QString::fromStdString(file)));
  }
  void Show(forms::Form& form) {
    form.Show(forms::vbModeless);
    Settle();
  }
};

}  // namespace zelk::testing
