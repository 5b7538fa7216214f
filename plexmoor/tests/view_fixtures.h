#pragma once
// The window around the tabs' logic, for tests: it records boxes, status
// texts, the wait cursor, panes, timers and the scan's bar, answers from
// scripts, and runs the local loop of a wait for a worker as a wait for
// the worker's wake-up (no events, no display). A test can act while the
// window waits (the user's Abort) or when a status text appears.

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "plexmoor/pack_view.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/unpack_view.h"
#include "plexmoor/view_window.h"

namespace plexmoor::test {

class RecordingWindow : public ViewWindow {
 public:
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  std::vector<std::string> statusTexts;
  std::vector<bool> waitCursor;
  std::vector<std::array<std::string, 4>> panes;
  // Timer ids, started (true) and killed (false), in order.
  std::vector<std::pair<int, bool>> timers;
  // On the window thread: when the status bar shows a text, and each time
  // the window is about to wait for a worker.
  std::function<void(const std::string&)> onStatusText;
  std::function<void()> duringWait;
  // On the scan's worker, with each event of the scan's bar.
  std::function<void(ScanBarEvent)> onScanBar;

  platform::ui::MessageBoxes& Boxes() override { return boxes; }
  platform::ui::FileChoosers& Choosers() override { return choosers; }
  void SetStatusText(const std::string& text) override {
    statusTexts.push_back(text);
    if (onStatusText) onStatusText(text);
  }
  void SetOptionPanes(const std::string& format, const std::string& scan, const std::string& filter,
                      const std::string& output) override {
    panes.push_back({format, scan, filter, output});
  }
  void SetWaitCursor(bool on) override { waitCursor.push_back(on); }
  void StartTimer(int id, int) override { timers.emplace_back(id, true); }
  void KillTimer(int id) override { timers.emplace_back(id, false); }

  void RunUntilWoken() override {
    if (duringWait) duringWait();
    std::unique_lock<std::mutex> lock(mutex_);
    woken_.wait(lock, [this] { return wakes_ > consumed_; });
    consumed_ = wakes_;
  }
  void Wake() override {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++wakes_;
    woken_.notify_all();
  }
  void ScanBar(ScanBarEvent event) override {
    if (onScanBar) onScanBar(event);
    const std::lock_guard<std::mutex> lock(mutex_);
    scanBar_.push_back(event);
  }

  std::vector<ScanBarEvent> scan_bar() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return scanBar_;
  }
  // Waits, woken by Wake, until `done` holds (a worker left after an abort
  // ends on its own).
  void wait_until(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(mutex_);
    woken_.wait(lock, done);
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  long wakes_ = 0;
  long consumed_ = 0;
  std::vector<ScanBarEvent> scanBar_;
};

// The two tabs on the test's application, and a window that records.
class ViewTest : public LisTest {
 protected:
  ViewTest() {
    pack_.SetPartner(&unpack_);
    unpack_.SetPartner(&pack_);
    // Every disk has room.
    app_.SetFreeSpaceQuery([](const std::string&, uint64_t& bytes) {
      bytes = uint64_t{1} << 40;
      return platform::FileStatus{};
    });
  }

  // The row's cell in a view's column, as the grid shows it.
  static std::string cell(const CBaseView& view, int row, int id) {
    return view.Grid().value(row, view.FindColumnById(id));
  }
  static int32_t status_of(const CBaseView& view, int row) {
    return view.GetRowItemPtr(row)->status.load();
  }
  static std::string status_text(const CBaseView& view, int row) { return cell(view, row, 12); }
  // Selects rows one range each, in the order given.
  static void select(CBaseView& view, const std::vector<int>& rows) {
    view.Grid().clear_selection();
    for (const int row : rows) view.Grid().select_rows(row, row, true);
  }
  // A DLIS file of single logical files written in the test's folder.
  std::string write_dlis(const std::string& name, const std::vector<LogicalFile>& files) const {
    return write_unit(name, storage_unit(files));
  }

  RecordingWindow window_;
  CPackView pack_{app_, window_};
  CUnpackView unpack_{app_, window_};
};

}  // namespace plexmoor::test
