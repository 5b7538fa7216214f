/*
 * Turns a failed conversion's status position, or a disk input that would be misread, into one
 * line of text for the user. No state is kept between calls: each looks at the file system afresh,
 * so a failure's reason describes the folders as they are when asked. The input checks answer
 * nullopt when there is nothing to tell, and pass tapes over before looking for a file.
 */
#include "converters/shell/batch_report.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "converters/shell/converter_status.h"
#include "converters/shell/cut_short_input.h"
#include "converters/shell/folder_checks.h"
#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"

namespace converters {

std::string FailureReason(int position, const std::string& input, const std::string& output,
                          const char* input_refused, const char* output_role) {
  if (position == StatusPosition(kOutputNotOpened) && !IsTapeDevice(output)) {
    // A bare name such as "run.lis" has an empty parent. It must skip the missing-folder test,
    // because is_directory answers false for an empty path, and is probed as "." instead.
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
      return format_text(kOutputFolderMissingLine, folder.c_str());
    }
    // The converter makes its file beside the output's name: the folder
    // that takes no new file (not the user's to write) is asked the same.
    const std::string shown = folder.empty() ? std::string(".") : folder.string();
    // A folder that takes a new file does not explain the failure, so control falls through to the
    // status table's text.
    if (const platform::FileStatus refused = ProbeFolderWritable(shown); !refused.ok()) {
      return format_text(kOutputFolderRefusedLine, output_role, output.c_str(), shown.c_str(),
                         refused.text.c_str());
    }
  }
  if (position == StatusPosition(kInputUnitNotOpened) && !IsTapeDevice(input)) return format_text(input_refused, input.c_str());
  return format_text(kFailureReasonLine, ConverterStatusText(position).c_str());
}

std::optional<std::string> IncompleteInputText(const std::string& input, const char* role) {
  if (IsTapeDevice(input)) return std::nullopt;
  const InputWalk walk = WalkInput(input);
  if (walk.cut) return format_text(kCutShortLine, role, input.c_str(), CutShortPlace(*walk.cut).c_str());
  if (walk.damage) return format_text(kDamagedLine, role, input.c_str(), DamagedPlaceText(*walk.damage).c_str());
  // Presence is tested, not the value, so a position of 0 is reported too.
  if (walk.data_outside_file) {
    const std::string place = format_text(kDataOutsideLogicalFile, static_cast<long long>(*walk.data_outside_file));
    return format_text(kDamagedLine, role, input.c_str(), place.c_str());
  }
  return std::nullopt;
}

std::optional<std::string> HeadlessFirstFileText(const std::string& input, const char* role) {
  if (IsTapeDevice(input)) return std::nullopt;
  const std::optional<FirstDlisRecord> first = FindFirstDlisRecord(input);
  if (!first || first->label_alone || first->file_header) return std::nullopt;
  return format_text(kDamagedLine, role, input.c_str(), kFirstFileHeadless);
}

// Covers the walk's findings only; a first logical file without its header needs
// HeadlessFirstFileText as well.
bool ReportIncompleteInput(const std::string& input, const char* role, std::ostream& errors) {
  const std::optional<std::string> text = IncompleteInputText(input, role);
  if (!text) return false;
  PrintLine(errors, *text);
  return true;
}

}  // namespace converters
