/*
 * Asks the conversion's report interface for its write failure; a missing interface or failed call
 * gives the same empty text as no failure.
 */
#include "asciiout/output_failure.h"

#include "platform/com/hresult.h"

namespace asciiout {

std::string OutputFailureReason(asciicore::IasciioutConvert& convert) {
  platform::ComPtr<asciicore::IasciioutConvertReport> report;
  std::string reason;
  if (platform::failed(
          convert.QueryInterface(asciicore::IasciioutConvertReport::iid, report.put_void())) ||
      platform::failed(report->GetOutputFailure(&reason))) {
    return std::string();
  }
  return reason;
}

}  // namespace asciiout
