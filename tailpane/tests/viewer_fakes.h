#pragma once
// A viewer without windows for the tests: a host that records what the
// application asks of the window system and acts as the multi-document
// frame would (a new window becomes active; closing the active window
// activates the one opened before it), recording timers, and a fixture with
// private settings and a private folder for the watched files.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_boxes.h"
#include "tailpane/viewer_application.h"

namespace tailpane::test {

class RecordingTimers : public FrameTimers {
 public:
  void start(int id, int milliseconds) override { running[id] = milliseconds; }
  void stop(int id) override { running.erase(id); }
  std::map<int, int> running;
};

// Message boxes that record like the scripted ones and run a call while a
// box is open, as the window system's events would.
class BusyMessageBoxes : public platform::ui::ScriptedMessageBoxes {
 public:
  std::function<void()> while_open;
  platform::ui::BoxAnswer show(const std::string& text, const std::string& caption,
                               platform::ui::BoxButtons buttons,
                               platform::ui::BoxIcon icon) override {
    if (while_open) {
      auto call = std::move(while_open);
      while_open = nullptr;
      call();
    }
    return ScriptedMessageBoxes::show(text, caption, buttons, icon);
  }
};

class RecordingHost : public ViewerHost {
 public:
  platform::ui::MessageBoxes& message_boxes() override { return boxes; }
  platform::ui::FileChoosers& file_choosers() override { return choosers; }
  platform::ui::HelpService& help() override { return help_service; }

  void file_window_opened(FileWindow& window) override {
    opened.push_back(window.id());
    order.push_back(window.id());
    application->window_activated(&window);
  }
  void file_window_closing(FileWindow& window) override {
    closed.push_back(window.id());
    std::erase(order, window.id());
    if (application->active_window() == &window) {
      application->window_activated(order.empty() ? nullptr
                                                  : application->window_by_id(order.back()));
    }
  }
  void activate_file_window(FileWindow& window) override {
    activated.push_back(window.id());
    application->window_activated(&window);
  }
  void view_changed(FileWindow&) override { ++view_changes; }
  void show_main_window(const FrameShowing& showing) override { first_showing = showing; }
  void show_main_window_again() override { ++shown_again; }
  void hide_main_window() override { ++hidden; }
  void show_status_text(const std::string& text) override { statuses.push_back(text); }
  void beep() override { ++beeps; }
  bool shift_down() override { return shift; }
  void post(std::function<void()> call) override { posted.push_back(std::move(call)); }
  void search_history_changed() override { ++history_changes; }
  void recent_files_changed() override { ++recent_changes; }

  // Runs what was posted, and what that posts, in order.
  void run_posted() {
    while (!posted.empty()) {
      auto call = std::move(posted.front());
      posted.pop_front();
      call();
    }
  }

  CScrivletApp* application = nullptr;
  BusyMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  platform::ui::SilentHelp help_service;
  std::vector<int> opened, closed, activated, order;
  std::optional<FrameShowing> first_showing;
  int shown_again = 0, hidden = 0, beeps = 0, view_changes = 0, history_changes = 0,
      recent_changes = 0;
  bool shift = false;
  std::vector<std::string> statuses;
  std::deque<std::function<void()>> posted;
};

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline void append_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << bytes;
}

// Lines "line 1\n" ... of a file.
inline std::string numbered_lines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Private settings and files; the application is made on demand, so a test
// can store settings first.
class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings_folder_.create("tailpane-settings").ok());
    ASSERT_TRUE(files_.create("tailpane-files").ok());
    config_.emplace("VELTRANE_CONFIG_ROOT", settings_folder_.path());
  }

  CScrivletApp& make_viewer(Build build = Build::tailpane) {
    application_ = std::make_unique<CScrivletApp>(build, host_, timers_);
    host_.application = application_.get();
    return *application_;
  }
  void end_viewer() {
    application_.reset();
    host_.application = nullptr;
  }

  std::string file(const std::string& name) const { return files_.path() + "/" + name; }
  std::string settings_path() const { return settings_folder_.path(); }

  platform::PrivateTempDir settings_folder_;
  platform::PrivateTempDir files_;
  std::optional<platform::test_support::ScopedEnvironment> config_;
  RecordingHost host_;
  RecordingTimers timers_;
  std::unique_ptr<CScrivletApp> application_;
};

}  // namespace tailpane::test
