#include "converters/shell/batch_paths.h"

#include <ostream>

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

}  // namespace

int CheckBatchPaths(const std::string& input, const std::string& output, const std::string& log,
                    const char* extension, const BatchPathTexts& texts, std::ostream& console,
                    const FreeSpaceQuery& free_space, BatchPaths& paths) {
  if (input.empty()) {
    console << texts.no_input;
    return kExitNoInput;
  }
  const bool input_tape = IsTapeDevice(input);
  if (!input_tape && !opens_for_reading(input)) {
    console << format_text(texts.input_missing, input.c_str());
    return kExitInputMissing;
  }
  paths.input = input;
  paths.output = output;
  if (!output.empty()) {
    if (output == input) {
      console << kSameNameLine;
      return kExitSameName;
    }
  } else {
    if (input_tape) {
      console << texts.tape_without_output;
      return kExitTapeWithoutOutput;
    }
    paths.output = WithExtension(input, extension);
  }
  const bool output_tape = IsTapeDevice(paths.output);
  if (!output_tape && opens_for_reading(paths.output)) {
    console << format_text(texts.output_exists, paths.output.c_str());
    return kExitOutputExists;
  }
  if (!input_tape && !output_tape &&
      CheckOutputDiskSpace(input, paths.output, console, nullptr, free_space) < 1) {
    return kExitNoDiskSpace;
  }
  paths.log = !log.empty() ? log : WithExtension(output_tape ? input : paths.output, "log");
  return 0;
}

}  // namespace converters
