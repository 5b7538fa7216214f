#include "dlispeek/report_router.h"

#include "dlispeek/application.h"
#include "dlispeek/document.h"
#include "dlispeek/lister_thread.h"
#include "dlispeek/window_loop.h"

void ReportRouter::PostReport(uint32_t message, CDluDoc* document, int32_t job_flag) {
  loop_.Post([this, message, document, job_flag] { OnReport(message, document, job_flag); });
}

void ReportRouter::OnReport(uint32_t message, CDluDoc* document, int32_t job_flag) {
  if (message == WM_DLU_QUIT) {
    loop_.Quit(app_.ExitCode());
    return;
  }
  // A document cannot close while it has a job; the check only keeps a
  // stray report from reaching a document that is gone.
  if (!app_.IsRegistered(document)) return;
  switch (message) {
    case WM_DLU_STATIC_SCAN:
      document->OnStaticScan(job_flag);
      break;
    case WM_DLU_FRAME_SCAN:
      document->OnFrameScan(job_flag);
      break;
    case WM_DLU_LIST_DONE:
      document->OnListingDone(job_flag);
      // A batch keeps one input open at a time: the finished document
      // goes (its input is already closed by its last job).
      if (document->BatchFinished()) {
        app_.CloseDocument(document);
      } else if (document->NothingListed()) {
        app_.DropUnlistedDocument(document);
      }
      break;
    default:
      break;
  }
}
