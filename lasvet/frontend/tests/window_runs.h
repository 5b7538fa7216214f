#pragma once
// A test of the main window's logic: the front end's files and recording
// host, and for the window scripted file choosers, help that records what
// was asked, a printer double, a view that counts what it was asked, and
// the standards documents looked up in the test's own folder. The window
// runs in window mode (batch mode off), as the program starts it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lasvet/frontend/certify_window.h"
#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/run_state.h"
#include "platform/clock/clock.h"
#include "platform/shell/tests/fake_opener.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"

namespace lasvet::test_support {

class CountingView final : public CertifyView {
 public:
  void refresh() override { ++refreshes; }
  void beep() override { ++beeps; }
  void runEnded() override { ++runsEnded; }
  void showAbout() override { ++aboutShown; }
  void closeWindow() override { ++closes; }

  int refreshes = 0;
  int beeps = 0;
  int runsEnded = 0;
  int aboutShown = 0;
  int closes = 0;
};

class PrinterDouble final : public ReportPrinter {
 public:
  std::string defaultPrinterName() override { return name; }
  void print(const std::string& text, const std::string& fontName, int fontSize) override {
    jobs.push_back({text, fontName, fontSize});
  }

  struct Job {
    std::string text;
    std::string fontName;
    int fontSize;
  };
  std::string name = "Office Printer";
  std::vector<Job> jobs;
};

// The fake desktop opener first on PATH, waited for as the real one is:
// the system clock stands in for the test's fixed clock meanwhile (with
// the fixed one the wait would end at once, before the opener wrote
// anything down).
struct WaitedOpener {
  explicit WaitedOpener(const std::string& folder) : fake(folder) {}
  platform::SystemClock clock;
  platform::ScopedClockOverride realTime{clock};
  platform::test_support::FakeOpener fake;
};

class WindowRuns : public FrontendRuns {
 protected:
  void SetUp() override {
    FrontendRuns::SetUp();
    runState().batchMode = false;
    window_ = std::make_unique<CertifyWindow>(CertifyServices{
        view_, choosers_, help_, printer_, [this](std::string_view name) {
          return findStandardsDocument(name, {documents_});
        }});
  }

  // The user opens the file through the open dialog.
  void open(const std::string& path) {
    choosers_.script_open({path});
    EXPECT_TRUE(window_->commands().run(kOpenCommand));
  }

  // The outline's row texts.
  std::vector<std::string> rowTexts() const {
    std::vector<std::string> texts;
    for (const OutlineRow& row : window_->outline().rows()) texts.push_back(row.text);
    return texts;
  }

  // The message boxes' texts, in order.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : host_.boxes) texts.push_back(box.text);
    return texts;
  }

  CountingView view_;
  platform::ui::ScriptedFileChoosers choosers_;
  platform::ui::SilentHelp help_;
  PrinterDouble printer_;
  std::string documents_ = (folder_.path() / "documents").string();
  std::unique_ptr<CertifyWindow> window_;
};

}  // namespace lasvet::test_support
