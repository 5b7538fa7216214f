#include "converters/shell/batch_report.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "converters/shell/converter_status.h"
#include "converters/shell/cut_short_input.h"
#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"

namespace converters {

std::string FailureReason(int position, const std::string& input, const std::string& output,
                          const char* input_refused) {
  if (position == StatusPosition(kOutputNotOpened) && !IsTapeDevice(output)) {
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
      return format_text(kOutputFolderMissingLine, folder.c_str());
    }
  }
  if (position == StatusPosition(kInputUnitNotOpened) && !IsTapeDevice(input)) return format_text(input_refused, input.c_str());
  return format_text(kFailureReasonLine, ConverterStatusText(position).c_str());
}

std::optional<std::string> CutShortInputText(const std::string& input, const char* role) {
  if (IsTapeDevice(input)) return std::nullopt;
  const std::optional<CutShortRecord> cut = FindCutShortRecord(input);
  if (!cut) return std::nullopt;
  return format_text(kCutShortLine, role, input.c_str(), static_cast<long long>(cut->file_size),
                     RecordPlaceText(*cut).c_str());
}

bool ReportCutShortInput(const std::string& input, const char* role, std::ostream& errors) {
  const std::optional<std::string> text = CutShortInputText(input, role);
  if (!text) return false;
  PrintLine(errors, *text);
  return true;
}

}  // namespace converters
