/*
 * Prints in two stages: the pages are rendered into a private folder, and only a result that
 * begins like a PDF is copied to the target. A returned text is the reason for failure; an empty
 * optional means success.
 */
#include "dlispeek/print_file.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "dlispeek/batch_output.h"
#include "dlispeek/dlispeek_texts.h"
#include "platform/files/temp_files.h"

namespace texts = dlispeek_texts;

namespace {

// The first bytes of every PDF file.
constexpr std::string_view kPdfHead = "%PDF-";

// The file type is checked before opening, since opening a FIFO could block. A missing path gives
// false, not an exception.
bool is_pdf_file(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(kPdfHead.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A 3-byte file gives a count of 3, not 5, and is no PDF.
  return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kPdfHead;
}

}  // namespace

std::optional<std::string> PrintFileRefusal(const std::string& input, const std::string& target) {
  return OutputRefusal(input, target, is_pdf_file, texts::kOutputNotPdf);
}

std::optional<std::string> PrintToFile(const std::string& input, const std::string& target,
                                       const std::function<void(const std::string& pages)>& render) {
  if (std::optional<std::string> refusal = PrintFileRefusal(input, target)) return refusal;
  platform::PrivateTempDir folder;
  const platform::FileStatus made = folder.create("dlispeek-print");
  if (!made.ok()) return texts::kOutputNotWritten + made.text;
  const std::string pages = (std::filesystem::path(folder.path()) / "pages.pdf").string();
  render(pages);
  // `render` returns nothing, so the file it leaves is the only sign of success.
  if (!is_pdf_file(pages)) return texts::kNothingPrinted;
  if (std::optional<std::string> failure = CopyListing(pages, target)) return texts::kOutputNotWritten + *failure;
  return std::nullopt;
}
