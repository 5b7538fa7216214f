#pragma once
// Test helpers of the program's logic: an application with a real lister
// thread whose reports reach the documents through a plain window loop
// (and are recorded on the way), the settings in a private folder, the
// clock fixed (the lister's two seconds before it answers WM_DLU_QUIT pass
// at once), scripted boxes, and the listing tests' inputs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "dlispeek/application.h"
#include "dlispeek/document.h"
#include "dlispeek/lister_thread.h"
#include "dlispeek/listing/tests/listing_inputs.h"
#include "dlispeek/report_router.h"
#include "dlispeek/window_loop.h"
#include "platform/clock/fixed_clock.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/random/random_source.h"
#include "platform/ui/message_boxes.h"
#include "platform/utilbase/standard_output.h"
#include "testsupport/temp_folder.h"

namespace dlispeek_test {

// 5 March 1999 14:07:09 UTC.
inline constexpr int64_t kTestTime = 920642829;
// Only a guard against a hang: the loops end when their work does.
inline constexpr std::chrono::milliseconds kHangGuard{120000};

struct SeenReport {
  uint32_t message;
  CDluDoc* document;
  int32_t job_flag;
  friend bool operator==(const SeenReport&, const SeenReport&) = default;
};

// Writes each report down (on the lister thread) and hands it on.
class RecordingTarget final : public DluReportTarget {
 public:
  explicit RecordingTarget(DluReportTarget& next) : next_(next) {}
  void PostReport(uint32_t message, CDluDoc* document, int32_t job_flag) override {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      seen_.push_back({message, document, job_flag});
    }
    next_.PostReport(message, document, job_flag);
  }
  std::vector<SeenReport> seen() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return seen_;
  }
  // The messages of one document's reports, in order.
  std::vector<uint32_t> messages_of(const CDluDoc* document) const {
    std::vector<uint32_t> messages;
    for (const SeenReport& report : seen()) {
      if (report.document == document) messages.push_back(report.message);
    }
    return messages;
  }

 private:
  DluReportTarget& next_;
  mutable std::mutex mutex_;
  std::vector<SeenReport> seen_;
};

// Records what the documents ask of their windows.
class RecordingViews final : public DocumentViews {
 public:
  void DocumentOpened(CDluDoc& document) override { note("opened", document); }
  void TitleChanged(CDluDoc& document) override { titles.push_back(document.GetTitle()); }
  void UpdateViews(CDluDoc& document) override { note("update", document); }
  void DocumentClosing(CDluDoc& document) override { note("closing", document); }

  std::vector<std::string> titles;
  std::vector<std::pair<std::string, CDluDoc*>> events;

 private:
  void note(const char* what, CDluDoc& document) { events.emplace_back(what, &document); }
};

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppTest : public ::testing::Test {
 protected:
  AppTest() { app.InitSettings(); }

  // Starts the lister and gives it to the application.
  void start_lister() {
    ASSERT_TRUE(lister.Start());
    app.SetLister(&lister);
  }
  std::string input(const std::string& name, const testsupport::Bytes& bytes) const {
    return folder.write(name, bytes).string();
  }
  std::string path_of(const std::string& name) const { return (folder.path() / name).string(); }
  // Runs the window loop until no document has a job.
  void run_until_idle() {
    ASSERT_TRUE(loop.RunUntil(
        [this] {
          for (const auto& document : app.Documents()) {
            if (document->GetState() != kDocumentIdle) return false;
          }
          return true;
        },
        kHangGuard));
  }

  testsupport::TempFolder folder;
  platform::test_support::ScopedEnvironment settings{"VELTRANE_CONFIG_ROOT",
                                                     (folder.path() / "config").string()};
  platform::FixedClock clock{platform::WallTime{kTestTime, 0}};
  platform::ScopedClockOverride clock_override{clock};
  // wellio numbers a LIS file's origins at random.
  platform::SeededRandom random{1999};
  platform::ScopedRandomOverride random_override{random};
  platform::StandardOutputCapture output;
  platform::ui::ScriptedMessageBoxes boxes;
  RecordingViews views;
  CDlispeekApp app{boxes};
  PlainWindowLoop loop;
  ReportRouter router{app, loop};
  RecordingTarget recorder{router};
  // Last: it stops (its jobs ended) before the documents go.
  ListerThread lister{recorder};
};

}  // namespace dlispeek_test
