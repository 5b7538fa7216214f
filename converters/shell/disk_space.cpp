/*
 * Decides whether a conversion may go ahead by comparing the input file's size with the free space
 * in the output's folder. A null `boxes` means console use: problems are printed and returned as
 * codes; otherwise the user's answer to a question decides. The input is opened first, and free
 * space is queried only if that succeeds. A failed query is reported by GetDiskFreeBytes before
 * its caller adds a line or question.
 */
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
  // "out/a.las" gives "out/", while "a.las" gives ".".
  return slash == std::string::npos ? std::string(".") : output.substr(0, slash + 1);
}

// Asks whether to abort: Yes stops, No goes on.
int ask_to_abort(platform::ui::MessageBoxes& boxes, const std::string& question) {
  return boxes.ask(question) == platform::ui::BoxAnswer::yes ? kDiskSpaceStop : kDiskSpaceGoOn;
}

}  // namespace

// A non-empty `query` replaces the platform call; use `free_bytes` only after a true return.
bool GetDiskFreeBytes(const std::string& path, uint64_t& free_bytes, std::ostream& console, platform::ui::MessageBoxes* boxes,
                      const FreeSpaceQuery& query) {
  platform::FileStatus status = query ? query(path, free_bytes) : platform::free_space_bytes(path, free_bytes);
  if (status.ok()) return true;
  if (boxes == nullptr) {
    console << status.text << '\n';
  } else {
    boxes->show(status.text, kErrorCaption, platform::ui::BoxButtons::ok, platform::ui::BoxIcon::information);
  }
  return false;
}

int CheckOutputDiskSpace(const std::string& input, const std::string& output, std::ostream& console,
                         platform::ui::MessageBoxes* boxes, const FreeSpaceQuery& query) {
  int64_t input_size = 0;
  {
    platform::File file;
    if (!file.open(input, platform::OpenMode::read).ok()) {
      if (boxes == nullptr) {
        console << format_text(kInputNotOpenedLine, input.c_str());
        return kInputNotOpened;
      }
      return ask_to_abort(*boxes, kInputNotOpenedPrompt);
    }
    // An unreadable size counts as 0, so a single free byte then passes the comparison below.
    if (!file.size(input_size).ok()) input_size = 0;
  }

  uint64_t free_bytes = 0;
  if (!GetDiskFreeBytes(output_folder(output), free_bytes, console, boxes, query)) {
    if (boxes == nullptr) {
      console << kNoFreeSpaceLine;
      return kDiskSpaceUnknown;
    }
    return ask_to_abort(*boxes, kNoFreeSpacePrompt);
  }
  // Equality is not enough: a 1000-byte input needs at least 1001 free bytes.
  if (free_bytes > static_cast<uint64_t>(input_size)) {
    if (boxes == nullptr) console << kEnoughSpaceLine;
    return kDiskSpaceGoOn;
  }
  const long long size = input_size;
  // Free space is no larger than the input's size here, so it fits the signed type.
  const long long space = static_cast<long long>(free_bytes);
  if (boxes == nullptr) {
    console << format_text(kInputSizeLine, size) << format_text(kFreeSpaceLine, space) << kNotEnoughSpaceLine;
    return kDiskSpaceStop;
  }
  const std::string question =
      format_text(kInputSizePrompt, size) + format_text(kFreeSpacePrompt, space) + kNotEnoughSpacePrompt;
  return ask_to_abort(*boxes, question);
}

}  // namespace converters
