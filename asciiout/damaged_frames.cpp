/*
 * Turns the figures a finished conversion reports about its frames into one line of text, or into
 * none. Each function asks the conversion for its report interface and reads the figures through
 * it; a failed call gives no line, just as a report with nothing to tell does. Lost and unreadable
 * frames share one joined line, while passed-over frames have two wordings built by the same
 * helper.
 */
#include "asciiout/damaged_frames.h"

#include <cstdint>

#include "asciiout/asciiout_texts.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/com/hresult.h"

namespace asciiout {

namespace {

// "one ..." or "N ...", none for no count.
std::string counted(uint64_t count, const char* one, const char* many) {
  if (count == 0) return std::string();
  // The cast gives the argument the fixed type that the format text reads, whatever type uint64_t
  // is on the platform.
  return count == 1 ? std::string(one)
                    : converters::format_text(many, static_cast<unsigned long long>(count));
}

}  // namespace

std::optional<std::string> DamagedFramesLine(asciicore::IasciioutConvert& convert,
                                             const std::string& input, const char* role) {
  platform::ComPtr<asciicore::IasciioutConvertReport> report;
  bool lost = false;
  bool bytes_unread = false;
  uint64_t undescribed = 0;
  uint64_t unread = 0;
  // The order matters: `report` may be used only after the query succeeded, and the figures are
  // compared only after each getter did.
  if (platform::failed(
          convert.QueryInterface(asciicore::IasciioutConvertReport::iid, report.put_void())) ||
      platform::failed(report->GetRecordsLost(&lost)) ||
      platform::failed(report->GetFrameBytesUnread(&bytes_unread)) ||
      platform::failed(report->GetUndescribedFrameRecords(&undescribed)) ||
      platform::failed(report->GetUnreadFrames(&unread)) ||
      (!lost && !bytes_unread && undescribed == 0 && unread == 0)) {
    return std::nullopt;
  }
  std::string place;
  // Empty parts are dropped and "; " goes only between those left. With records lost, no
  // undescribed records and 3 unread frames, the first and last parts remain, joined by one
  // separator.
  for (const std::string& part :
       {std::string(lost ? texts::kRecordsLost : ""),
        std::string(bytes_unread ? texts::kFrameBytesUnread : ""),
        counted(undescribed, texts::kOneUndescribedFrameRecord, texts::kUndescribedFrameRecords),
        counted(unread, texts::kOneUnreadFrame, texts::kUnreadFrames)}) {
    if (part.empty()) continue;
    if (!place.empty()) place += "; ";
    place += part;
  }
  return converters::format_text(converters::kDamagedLine, role, input.c_str(), place.c_str());
}

namespace {

// `line` with the role, the input and the count of frames passed over; none
// for no such frame.
std::optional<std::string> passed_over_text(asciicore::IasciioutConvert& convert,
                                            const std::string& input, const char* role,
                                            const char* line) {
  platform::ComPtr<asciicore::IasciioutConvertReport> report;
  uint64_t passed = 0;
  // A count of 0 ends here, so the line is never built around the empty text that counted() gives
  // for it.
  if (platform::failed(
          convert.QueryInterface(asciicore::IasciioutConvertReport::iid, report.put_void())) ||
      platform::failed(report->GetFramesPassedOver(&passed)) || passed == 0) {
    return std::nullopt;
  }
  return converters::format_text(
      line, role, input.c_str(),
      counted(passed, texts::kOnePassedOverFrame, texts::kPassedOverFrames).c_str());
}

}  // namespace

std::optional<std::string> PassedOverFramesLine(asciicore::IasciioutConvert& convert,
                                                const std::string& input, const char* role) {
  return passed_over_text(convert, input, role, texts::kPassedOverLine);
}

std::optional<std::string> PassedOverNoRowsLine(asciicore::IasciioutConvert& convert,
                                                const std::string& input, const char* role) {
  return passed_over_text(convert, input, role, texts::kPassedOverNoRowsLine);
}

}  // namespace asciiout
