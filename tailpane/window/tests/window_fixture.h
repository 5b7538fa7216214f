/*
 * Each test starts with two fresh folders, one named in an environment variable and one for the
 * files it writes. A test then calls make_window to build and show a window, changes files with
 * write and append, and calls settle so that the window catches up. The window is destroyed in
 * TearDown, ahead of the folders.
 */
#pragma once
// A viewer window with private settings and a folder for the watched files;
// its message boxes and choosers are scripted.

#include <gtest/gtest.h>
#include <QtWidgets/QApplication>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"
#include "tailpane/window/viewer_window.h"

namespace tailpane::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings_.create("tailpane-window-settings").ok());
    ASSERT_TRUE(files_.create("tailpane-window-files").ok());
    // Set before make_window builds a window, so the variable is in place when the constructor
    // runs.
    config_.emplace("VELTRANE_CONFIG_ROOT", settings_.path());
  }
  void TearDown() override { window_.reset(); }

  ViewerWindow& make_window(Build build = Build::tailpane) {
    // Destroys the old window first; the assignment below alone would build the new one while the
    // old still lived.
    window_.reset();
    window_ = std::make_unique<ViewerWindow>(build);
    window_->use_dialog_services(boxes_, choosers_);
    window_->resize(800, 600);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = files_.path() + "/" + name;
    // Replaces an existing file. The stream closes on return, so the bytes are written before the
    // caller uses the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path;
  }
  void append(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
  }
  // Runs the posted calls and the idle refresh.
  void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    window_->refresh();
  }

  platform::PrivateTempDir settings_;
  platform::PrivateTempDir files_;
  std::optional<platform::test_support::ScopedEnvironment> config_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  std::unique_ptr<ViewerWindow> window_;
};

}  // namespace tailpane::test
