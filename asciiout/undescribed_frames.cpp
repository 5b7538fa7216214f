/*
 * Asks a finished conversion, through its separate report interface, how many undescribed frame
 * records it met, and words the count as a damage line.
 */
#include "asciiout/undescribed_frames.h"

#include <cstdint>

#include "asciiout/asciiout_texts.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/com/hresult.h"

namespace asciiout {

std::optional<std::string> UndescribedFramesLine(asciicore::IasciioutConvert& convert,
                                                 const std::string& input, const char* role) {
  platform::ComPtr<asciicore::IasciioutConvertReport> report;
  uint64_t count = 0;
  // The order matters: `report` is used only once QueryInterface has succeeded. A missing
  // interface, a failed count and a count of zero all end without a line.
  if (platform::failed(
          convert.QueryInterface(asciicore::IasciioutConvertReport::iid, report.put_void())) ||
      platform::failed(report->GetUndescribedFrameRecords(&count)) || count == 0) {
    return std::nullopt;
  }
  using converters::format_text;
  const std::string place = count == 1 ? std::string(texts::kOneUndescribedFrameRecord)
                                       : format_text(texts::kUndescribedFrameRecords,
                                                     static_cast<unsigned long long>(count));
  return format_text(converters::kDamagedLine, role, input.c_str(), place.c_str());
}

}  // namespace asciiout
