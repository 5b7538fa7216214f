/*
 * Checks a print's target, has the pages made in a private file, and copies them to the target
 * only when they prove to be a PDF. The checks come first, so render is not called for a refused
 * target. Each failure returns a text, and an empty optional means success.
 */
#include "platform/ui/print_file.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/files/atomic_writer.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"

namespace platform::ui {

namespace {

constexpr const char* kFolderMissing = "the output's folder does not exist";
constexpr const char* kIsInput = "the output is the input; the input is left as it is";
constexpr const char* kIsFolder = "the output is a folder";
constexpr const char* kNotPdf = "the output exists and is no PDF file; it is left as it is";
constexpr const char* kNothingPrinted = "the printer made no pages, so nothing was written";
constexpr const char* kNotWritten = "the output cannot be written: ";

// The first bytes of every PDF file.
constexpr std::string_view kPdfHead = "%PDF-";

// Only a regular file is opened, so a device or pipe is never read. A file shorter than the head
// fails on the count of bytes read.
bool is_pdf_file(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(kPdfHead.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kPdfHead;
}

// A bare name such as "out.pdf" has no parent and means the current folder.
std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// Copies the finished pages to `to` through a file beside it; the reason
// when that fails (nothing is then left under `to`).
std::optional<std::string> copy_pages(const std::string& from, const std::string& to) {
  AtomicCopyStatus copied = atomic_copy(from, to);
  if (!copied.status.ok()) return copied.status.text;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PrintFileRefusal(const std::vector<std::string>& inputs, const std::string& target) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder_of(target), ignored)) return kFolderMissing;
  for (const std::string& input : inputs) {
    if (target == input || same_file(input, target)) return kIsInput;
  }
  // symlink_status looks at the link itself, so a link that leads nowhere counts as existing and
  // is refused below as no PDF.
  const std::filesystem::file_status status = std::filesystem::symlink_status(target, ignored);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  // Here the link is followed, so a link to a folder is refused as a folder.
  if (std::filesystem::is_directory(std::filesystem::status(target, ignored))) return kIsFolder;
  if (!is_pdf_file(target)) return kNotPdf;
  return std::nullopt;
}

std::optional<std::string> PrintToFile(const std::vector<std::string>& inputs, const std::string& target,
                                       const std::function<void(const std::string& pages)>& render) {
  if (std::optional<std::string> refusal = PrintFileRefusal(inputs, target)) return refusal;
  // Declared in this scope so that the folder object lives until the copy is done.
  PrivateTempDir folder;
  const FileStatus made = folder.create("print");
  if (!made.ok()) return kNotWritten + made.text;
  const std::string pages = (std::filesystem::path(folder.path()) / "pages.pdf").string();
  render(pages);
  // render returns nothing, so its success is judged by the file: a missing or empty one means no
  // pages.
  if (!is_pdf_file(pages)) return kNothingPrinted;
  if (std::optional<std::string> failure = copy_pages(pages, target)) return kNotWritten + *failure;
  return std::nullopt;
}

}  // namespace platform::ui
