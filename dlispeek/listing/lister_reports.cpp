#include "dlispeek/listing/lister_reports.h"

#include <atomic>

namespace {

std::atomic<DluReportTarget*> report_target{nullptr};

}  // namespace

DluReportTarget* dlu_SetReportTarget(DluReportTarget* target) {
  return report_target.exchange(target);
}

void dlu_PostReport(uint32_t message, CDluDoc* document, int8_t job_flag) {
  // The flag travels as a signed byte widened to the parameter.
  if (DluReportTarget* target = report_target.load()) target->PostReport(message, document, job_flag);
}
