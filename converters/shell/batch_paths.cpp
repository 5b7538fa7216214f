#include "converters/shell/batch_paths.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "converters/shell/conversion_log_rule.h"
#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"

namespace converters {

namespace {

bool opens_for_reading(const std::string& path) {
  platform::File file;
  return file.open(path, platform::OpenMode::read).ok();
}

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
  if (!input_tape && !opens_for_reading(input)) {
    return refuse(errors, format_text(texts.input_missing, input.c_str()), kExitInputMissing);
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
  if (!output_tape && opens_for_reading(paths.output)) {
    return refuse(errors, format_text(texts.output_exists, paths.output.c_str()), kExitOutputExists);
  }
  if (!input_tape && !output_tape) {
    std::ostringstream lines;
    const bool go_on = CheckOutputDiskSpace(input, paths.output, lines, nullptr, free_space) >= 1;
    PrintLine(go_on ? progress : errors, lines.str());
    if (!go_on) return kExitNoDiskSpace;
  }
  paths.log = !log.empty() ? log : WithExtension(output_tape ? input : paths.output, "log");
  std::vector<RunFile> others = {{texts.input_role, input}, {texts.output_role, paths.output}};
  if (!alias.empty()) others.push_back({kAliasFileRole, alias});
  return CheckLogPath(paths.log, others, errors);
}

}  // namespace converters
