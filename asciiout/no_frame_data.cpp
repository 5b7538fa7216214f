/*
 * Turns a finished conversion's report into the line that explains why no frame was read, or into
 * nothing when frames were read or a query fails. The lists of converted and refused frames choose
 * the wording.
 */
#include "asciiout/no_frame_data.h"

#include <cstdint>
#include <vector>

#include "asciiout/asciiout_texts.h"
#include "converters/shell/text_format.h"
#include "platform/com/hresult.h"

namespace asciiout {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::optional<std::string> NoFrameDataLine(asciicore::IasciioutConvert& convert,
                                           const std::string& input, const char* role) {
  platform::ComPtr<asciicore::IasciioutConvertReport> report;
  std::vector<std::string> converted;
  std::vector<std::string> refused;
  uint64_t read = 0;
  // The order matters: the first call fills `report` for the others, and a nonzero count ends the
  // test before the lists are fetched.
  if (platform::failed(
          convert.QueryInterface(asciicore::IasciioutConvertReport::iid, report.put_void())) ||
      platform::failed(report->GetFramesRead(&read)) || read != 0 ||
      platform::failed(report->GetConvertedFrames(&converted)) ||
      platform::failed(report->GetRefusedFrames(&refused))) {
    return std::nullopt;
  }
  // Converted frames take precedence: if some were also refused, the line names only the converted
  // ones, as in "A, B".
  if (!converted.empty()) {
    return converters::format_text(texts::kNoFrameDataLine, role, input.c_str(),
                                   joined(converted).c_str());
  }
  if (!refused.empty()) {
    return converters::format_text(texts::kNoNumericIndexLine, role, input.c_str(),
                                   joined(refused).c_str());
  }
  return converters::format_text(texts::kNoFrameLine, role, input.c_str());
}

}  // namespace asciiout
