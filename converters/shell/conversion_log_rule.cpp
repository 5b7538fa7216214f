/*
 * Decides whether a run may write its conversion log under a given name. CheckLogPath first
 * compares the name with the run's other files, then lets an existing file be replaced only if its
 * opening bytes match one of the known log leads. Nothing is written here.
 */
#include "converters/shell/conversion_log_rule.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "converters/shell/batch_paths.h"
#include "converters/shell/name_taken.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace converters {

namespace {

std::filesystem::path resolved(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  // When the path cannot be resolved, the comparison falls back on its text with "." and ".."
  // folded.
  return full.empty() ? std::filesystem::path(path).lexically_normal() : full;
}

// The first bytes of the file, at most `count`.
std::string head_of(const std::string& path, std::size_t count) {
  platform::File file;
  std::string head(count, '\0');
  std::size_t done = 0;
  // A file that cannot be opened or read gives an empty head, which matches no lead that has text,
  // so it is not taken for a log.
  if (!file.open(path, platform::OpenMode::read).ok() || !file.read(head.data(), head.size(), done).ok()) return {};
  head.resize(done);
  return head;
}

}  // namespace

bool IsConversionLog(const std::string& path) {
  // Only a file can be a log of ours; a pipe is never opened (the open
  // waits for a writer).
  std::error_code ignored;
  // Links are followed, so a link to a log passes and a link to a pipe does not.
  if (!std::filesystem::is_regular_file(path, ignored)) return false;
  std::size_t longest = 0;
  for (const std::string_view lead : kConversionLogLeads) longest = std::max(longest, lead.size());
  const std::string head = head_of(path, longest);
  for (const std::string_view lead : kConversionLogLeads) {
    if (head.starts_with(lead)) return true;
  }
  return false;
}

bool NamesSameFile(const std::string& first, const std::string& second) {
  // The last test catches hard links, whose resolved paths differ.
  return first == second || resolved(first) == resolved(second) || platform::same_file(first, second);
}

int CheckLogPath(const std::string& log, const std::vector<RunFile>& others, std::ostream& errors) {
  // Must precede the test for a log: an input that itself begins like a conversion log would pass
  // that one and be truncated.
  for (const RunFile& other : others) {
    if (other.path.empty() || !NamesSameFile(log, other.path)) continue;
    PrintLine(errors, format_text(kLogIsRunFileLine, log.c_str(), other.role.c_str(), other.path.c_str()));
    return kExitSameName;
  }
  if (NameTaken(log) && !IsConversionLog(log)) {
    PrintLine(errors, format_text(kLogNotOursLine, log.c_str()));
    return kExitOutputExists;
  }
  return 0;
}

}  // namespace converters
