#include "dlispeek/batch_output.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "converters/shell/rp66_version2_unit.h"
#include "converters/shell/terminal_text.h"
#include "converters/shell/text_format.h"
#include "dlispeek/application.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/listing/listing_texts.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file_system.h"
#include "platform/tape/tape_names.h"

namespace texts = dlispeek_texts;

namespace {

// The first bytes of a QVF listing: the PDF head of docs/QVF.md.
constexpr std::string_view kQvfHead = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
// How far into an HTML listing its generator line lies at most.
constexpr size_t kHtmlHeadBytes = 512;

std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Why the image file a tape name stands for cannot be listed; none for a
// drive (whose device the tape layer opens and reports on) and an image
// that can be read. Left to the tape layer, a missing image was said to
// give no listing.
std::optional<std::string> TapeImageRefusal(const std::string& name) {
  const platform::TapeTarget target = platform::resolve_tape_name(UnquotedTapeName(name));
  if (target.kind != platform::TapeTarget::Kind::image) return std::nullopt;
  const std::string shown = converters::TerminalText(target.path);
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(target.path, failure);
  if (status.type() == std::filesystem::file_type::not_found) {
    return converters::format_text(texts::kTapeImageMissing, shown.c_str());
  }
  if (std::filesystem::is_directory(status)) return converters::format_text(texts::kTapeImageIsFolder, shown.c_str());
  if (failure) return converters::format_text(texts::kTapeImageNotRead, shown.c_str(), failure.message().c_str());
  if (access(target.path.c_str(), R_OK) != 0) {
    return converters::format_text(texts::kTapeImageNotRead, shown.c_str(), platform::error_text(errno).c_str());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> InputRefusal(const std::string& input) {
  if (input.find('\0') != std::string::npos) return texts::kNameHoldsNul;
  if (IsTapeDevicePath(input)) return TapeImageRefusal(input);
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(input, failure);
  if (status.type() == std::filesystem::file_type::not_found) return texts::kInputMissing;
  if (failure) return failure.message();
  if (std::filesystem::is_directory(status)) return texts::kInputIsFolder;
  if (!std::filesystem::is_regular_file(status)) return texts::kInputNotAFile;
  if (access(input.c_str(), R_OK) != 0) return platform::error_text(errno);
  if (const std::optional<std::string> version2 = converters::Rp66Version2Label(input)) {
    return converters::format_text(texts::kInputVersion2, version2->c_str());
  }
  return std::nullopt;
}

std::optional<std::string> OutputRefusal(const std::string& input, const std::string& output,
                                         const std::function<bool(const std::string&)>& is_ours,
                                         const char* not_ours) {
  if (output.find('\0') != std::string::npos) return texts::kNameHoldsNul;
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder_of(output), ignored)) return texts::kOutputFolderMissing;
  if (output == input || platform::same_file(input, output)) return texts::kOutputIsInput;
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::symlink_status(output, failure);
  if (status.type() != std::filesystem::file_type::not_found) {
    // A name the system cannot look at (too long, say) is no output that exists.
    if (failure) return failure.message();
    if (std::filesystem::is_directory(std::filesystem::status(output, ignored))) return texts::kOutputIsFolder;
    if (!is_ours(output)) return not_ours;
  }
  // The output is made beside its name and renamed into place: a folder
  // no file can be made in refuses it before anything is listed (a QVF
  // listing's writer would only find that it could not begin).
  if (access(folder_of(output).c_str(), W_OK | X_OK) != 0) {
    return texts::kOutputNotWritten + platform::error_text(errno);
  }
  return std::nullopt;
}

std::optional<std::string> ListingOutputRefusal(const std::string& input, const std::string& output,
                                                const std::string& type) {
  if (strncasecmp(type.c_str(), "htm", 3) != 0 && strcasecmp(type.c_str(), "qvf") != 0) {
    return texts::kOutputTypeUnknown;
  }
  return OutputRefusal(input, output, IsDlispeekListing, texts::kOutputNotListing);
}

bool IsDlispeekListing(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(kHtmlHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.starts_with(kQvfHead)) return true;
  return head.starts_with(html_texts::kHead1) && head.find(html_texts::kHead3) != std::string::npos;
}

std::optional<std::string> CopyListing(const std::string& from, const std::string& to) {
  platform::AtomicCopyStatus copied = platform::atomic_copy(from, to);
  if (copied.status.ok()) return std::nullopt;
  return copied.in_source ? texts::kListingMissing + copied.status.text : copied.status.text;
}
