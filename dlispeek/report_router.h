#pragma once
// The main frame's side of the lister's reports: each report the lister
// thread posts is queued to the window thread's loop, which hands it to the
// document it names (WM_DLU_STATIC_SCAN, WM_DLU_FRAME_SCAN,
// WM_DLU_LIST_DONE) or, for WM_DLU_QUIT, ends the loop with the
// application's exit code.

#include <cstdint>

#include "dlispeek/listing/lister_reports.h"

class CDlispeekApp;
class WindowLoop;

class ReportRouter final : public DluReportTarget {
 public:
  ReportRouter(CDlispeekApp& app, WindowLoop& loop) : app_(app), loop_(loop) {}

  // On the lister thread: queues the report.
  void PostReport(uint32_t message, CDluDoc* document, int32_t job_flag) override;
  // On the window thread.
  void OnReport(uint32_t message, CDluDoc* document, int32_t job_flag);

 private:
  CDlispeekApp& app_;
  WindowLoop& loop_;
};
