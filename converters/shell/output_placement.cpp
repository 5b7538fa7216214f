/*
 * Compares the device and inode under the output's name before the conversion with those found
 * after the close. The object must be made before the converter writes; Failure and FailureLine
 * are asked once the output is closed, and DiscardPlacedOutput cleans up after a failed run by the
 * same comparison.
 */
#include "converters/shell/output_placement.h"

#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "converters/shell/folder_checks.h"
#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file_status.h"

namespace converters {

OutputPlacement::OutputPlacement(const std::string& output) : output_(output), tape_(IsTapeDevice(output)) {
  struct stat before {};
  // A failed stat leaves existed_ false, so a regular file found later counts as new.
  if (tape_ || ::stat(output.c_str(), &before) != 0) return;
  existed_ = true;
  device_ = before.st_dev;
  inode_ = before.st_ino;
}

std::optional<std::string> OutputPlacement::Failure(const std::string& naming_refusal) const {
  if (tape_) return std::nullopt;
  // The converter met the refusal itself: whatever is under the name now
  // is not its output.
  if (!naming_refusal.empty()) return naming_refusal;
  struct stat after {};
  const bool there = ::stat(output_.c_str(), &after) == 0;
  if (there && IsNewToTheName(after)) return std::nullopt;
  if (there && S_ISDIR(after.st_mode)) return platform::error_text(EISDIR);
  std::string folder = std::filesystem::path(output_).parent_path().string();
  if (folder.empty()) folder = ".";
  const platform::FileStatus probe = ProbeFolderWritable(folder);
  return probe.ok() ? std::string(kRenameRefused) : probe.text;
}

bool OutputPlacement::IsNewToTheName(const struct stat& after) const {
  // Inode 100 before and 101 after means replaced; still 100 on the same device means the old file
  // stayed.
  const bool replaced = !existed_ || after.st_dev != device_ || after.st_ino != inode_;
  return replaced && S_ISREG(after.st_mode);
}

void OutputPlacement::DiscardPlacedOutput(const std::string& naming_refusal) const {
  struct stat after {};
  // lstat judges a link itself, which is no regular file, so a link is left in place.
  if (tape_ || !naming_refusal.empty() || ::lstat(output_.c_str(), &after) != 0 || !IsNewToTheName(after)) return;
  // A removal that fails leaves the file; the run has said it failed.
  static_cast<void>(::unlink(output_.c_str()));
}

std::optional<std::string> OutputPlacement::FailureLine(const char* role, int close_failure,
                                                        const std::string& naming_refusal) const {
  const std::optional<std::string> reason = Failure(naming_refusal);
  // A failed close outranks a missing reason and the general rename text, but not a specific one
  // such as a folder under the name.
  if (close_failure != 0 && (!reason || *reason == kRenameRefused)) {
    return format_text(kOutputNotFinishedLine, role, output_.c_str(), close_failure);
  }
  if (!reason) return std::nullopt;
  return format_text(kOutputNotPlacedLine, role, output_.c_str(), reason->c_str());
}

}  // namespace converters
