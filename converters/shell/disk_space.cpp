#include "converters/shell/disk_space.h"

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace converters {

namespace {

// The folder part of a path with its last '/', or the current folder.
std::string output_folder(const std::string& output) {
  size_t slash = output.rfind('/');
  return slash == std::string::npos ? std::string(".") : output.substr(0, slash + 1);
}

// A Yes (abort) stops; a No goes on.
int answer_of(bool abort) { return abort ? kDiskSpaceStop : kDiskSpaceGoOn; }

}  // namespace

bool GetDiskFreeBytes(const std::string& path, uint64_t& free_bytes, std::ostream& console, UserPrompts* prompts,
                      const FreeSpaceQuery& query) {
  platform::FileStatus status = query ? query(path, free_bytes) : platform::free_space_bytes(path, free_bytes);
  if (status.ok()) return true;
  if (prompts == nullptr) {
    console << status.text << '\n';
  } else {
    prompts->show_message(status.text, kErrorCaption, PromptIcon::information);
  }
  return false;
}

int CheckOutputDiskSpace(const std::string& input, const std::string& output, std::ostream& console,
                         UserPrompts* prompts, const FreeSpaceQuery& query) {
  int64_t input_size = 0;
  {
    platform::File file;
    if (!file.open(input, platform::OpenMode::read).ok()) {
      if (prompts == nullptr) {
        console << format_text(kInputNotOpenedLine, input.c_str());
        return kInputNotOpened;
      }
      return answer_of(prompts->ask_yes_no(kInputNotOpenedPrompt, PromptIcon::question));
    }
    if (!file.size(input_size).ok()) input_size = 0;
  }

  uint64_t free_bytes = 0;
  if (!GetDiskFreeBytes(output_folder(output), free_bytes, console, prompts, query)) {
    if (prompts == nullptr) {
      console << kNoFreeSpaceLine;
      return kDiskSpaceUnknown;
    }
    return answer_of(prompts->ask_yes_no(kNoFreeSpacePrompt, PromptIcon::question));
  }
  if (free_bytes > static_cast<uint64_t>(input_size)) {
    if (prompts == nullptr) console << kEnoughSpaceLine;
    return kDiskSpaceGoOn;
  }
  const long long size = input_size;
  const long long space = static_cast<long long>(free_bytes);
  if (prompts == nullptr) {
    console << format_text(kInputSizeLine, size) << format_text(kFreeSpaceLine, space) << kNotEnoughSpaceLine;
    return kDiskSpaceStop;
  }
  const std::string question =
      format_text(kInputSizePrompt, size) + format_text(kFreeSpacePrompt, space) + kNotEnoughSpacePrompt;
  return answer_of(prompts->ask_yes_no(question, PromptIcon::question));
}

}  // namespace converters
