#include "converters/shell/batch_paths.h"

#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "converters/shell/conversion_log_rule.h"
#include "converters/shell/converter_name.h"
#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "converters/shell/unopened_file.h"
#include "platform/files/paths.h"

namespace converters {

namespace {

// The refusal's line on `errors`, with its line end; its exit code.
int refuse(std::ostream& errors, const std::string& line, int code) {
  PrintLine(errors, line);
  return code;
}

}  // namespace

int CheckBatchPaths(const std::string& input, const std::string& output, const std::string& log,
                    const std::string& alias, const char* extension, const BatchPathTexts& texts,
                    std::ostream& progress, std::ostream& errors, const FreeSpaceQuery& free_space,
                    BatchPaths& paths) {
  if (input.empty()) return refuse(errors, texts.no_input, kExitNoInput);
  const bool input_tape = IsTapeDevice(input);
  if (!input_tape && ConverterCutsName(input)) {
    return refuse(errors, format_text(kNameEndsInBlankLine, texts.input_role, input.c_str()), kExitCommandLineRefused);
  }
  if (!input_tape) {
    if (const std::optional<std::string> unopened = UnopenedFileLine(input, texts.input_missing, texts.input_role)) {
      return refuse(errors, *unopened, kExitInputMissing);
    }
  }
  paths.input = input;
  paths.output = output;
  if (!output.empty()) {
    if (output == input) return refuse(errors, kSameNameLine, kExitSameName);
  } else {
    if (input_tape) return refuse(errors, texts.tape_without_output, kExitTapeWithoutOutput);
    paths.output = WithExtension(input, extension);
  }
  const bool output_tape = IsTapeDevice(paths.output);
  if (!output_tape && ConverterCutsName(paths.output)) {
    return refuse(errors, format_text(kNameEndsInBlankLine, texts.output_role, paths.output.c_str()),
                  kExitCommandLineRefused);
  }
  // The converter would write the file beside the name and fail to give
  // it that name once the whole input is converted.
  if (!output_tape && paths.output.ends_with('/')) {
    return refuse(errors, format_text(kNameOfAFolderLine, texts.output_role, paths.output.c_str()),
                  kExitNoDiskSpace);
  }
  // Nothing could be asked of such a path (its folder's free space
  // neither): it is refused for what it is.
  if (!output_tape && platform::path_too_long(paths.output)) {
    return refuse(errors, format_text(kPathTooLongLine, texts.output_role, paths.output.c_str()), kExitNoDiskSpace);
  }
  if (!output_tape) {
    std::string writer;
    switch (paths.output_claim.Claim(paths.output, true, writer)) {
      case OutputClaim::Refusal::name_taken:
        return refuse(errors, format_text(texts.output_exists, paths.output.c_str()),
                      kExitOutputExists);
      case OutputClaim::Refusal::being_written:
        return refuse(errors,
                      format_text(kOutputBeingWrittenLine, texts.output_role, paths.output.c_str(),
                                  writer.c_str()),
                      kExitOutputExists);
      case OutputClaim::Refusal::none:
        break;
    }
  }
  // The log is checked before the free space is said: a refused run says
  // nothing on standard output.
  paths.log = !log.empty() ? log : WithExtension(output_tape ? input : paths.output, "log");
  std::vector<RunFile> others = {{texts.input_role, input}, {texts.output_role, paths.output}};
  if (!alias.empty()) others.push_back({kAliasFileRole, alias});
  if (const int refused = CheckLogPath(paths.log, others, errors); refused != 0) return refused;
  // Its lines would be written and then lost: the log cannot take that
  // name.
  if (paths.log.ends_with('/')) {
    return refuse(errors, format_text(kNameOfAFolderLine, kLogFileRole, paths.log.c_str()),
                  kExitNoDiskSpace);
  }
  if (const int refused = paths.log_file.Claim(paths.log, !log.empty(), errors); refused != 0)
    return refused;
  if (!input_tape && !output_tape) {
    std::ostringstream lines;
    const int answer = CheckOutputDiskSpace(input, paths.output, lines, nullptr, free_space);
    PrintLine(answer >= 1 ? progress : errors, lines.str());
    if (answer == kDiskSpaceUnknown) {
      PrintLine(errors, format_text(kOutputFolderUnknownLine, texts.output_role, paths.output.c_str()));
    }
    if (answer < 1) return kExitNoDiskSpace;
  }
  return 0;
}

}  // namespace converters
