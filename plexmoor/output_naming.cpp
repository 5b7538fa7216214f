/*
 * Builds output names by plain text work on ids and paths; nothing here creates or opens a file.
 * An extract's name is the cleaned id plus the input's extension, and AvoidInputName can then move
 * a finished path away from the input's. The extension rule in InputExtension is shared, so stems
 * and extensions are split at the same dot.
 */
#include "plexmoor/output_naming.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/xdg_folders.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

// ASCII only, whatever the locale.
bool safe_in_name(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c == '-';
}

unsigned char ascii_lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Where the file name of a path begins.
std::size_t file_name_start(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

bool equal_without_case(const std::string& first, const std::string& second) {
  // The four-iterator form also compares lengths, so a path that is only the beginning of the
  // other is not equal.
  return std::equal(
      first.begin(), first.end(), second.begin(), second.end(),
      [](unsigned char a, unsigned char b) { return ascii_lower(a) == ascii_lower(b); });
}

}  // namespace

std::string OutputNamePart(const std::string& fileId) {
  std::string part = fileId;
  // The replacement goes byte by byte: a UTF-8 letter of two bytes becomes two underscores, and
  // the length never changes.
  std::replace_if(
      part.begin(), part.end(), [](unsigned char c) { return !safe_in_name(c); }, '_');
  return part;
}

std::string InputExtension(const std::string& input) {
  const std::size_t dot = input.rfind('.');
  // In "a.b/run" the dot at 1 lies before the name's start at 4, so there is no extension. A name
  // such as ".run" is all extension.
  if (dot == std::string::npos || dot < file_name_start(input)) return {};
  return input.substr(dot);
}

std::string AvoidInputName(const std::string& output, const std::string& input) {
  if (!equal_without_case(output, input)) return output;
  const std::size_t dot = output.rfind('.');
  std::string renamed = output;
  if (dot == std::string::npos || dot < file_name_start(output)) {
    renamed += 'a';
  } else {
    // "/d/RUN.dlis" becomes "/d/RUNa.dlis". The result is not compared with other files, so it may
    // still name an existing one.
    renamed.insert(dot, 1, 'a');
  }
  return renamed;
}

std::string CombinedOutputName(const std::string& input, bool tapeInput, bool dlis) {
  if (tapeInput) {
    return std::string(texts::kCombinedFileName) + "." +
           (dlis ? texts::kDlisTapeExtension : texts::kLisTapeExtension);
  }
  return texts::kCombinedFileName + InputExtension(input);
}

std::string UnnamedFileNamePart(const std::string& input, int position) {
  const std::size_t slash = input.rfind('/');
  std::string stem = slash == std::string::npos ? input : input.substr(slash + 1);
  // InputExtension returns a suffix of the file name, so the subtraction cannot go below zero; for
  // ".run" the stem is empty and the name starts with the underscore.
  stem.resize(stem.size() - InputExtension(input).size());
  std::string number = std::to_string(position);
  // Position 3 gives "003", while 1234 keeps its four digits.
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  return OutputNamePart(stem + "_" + number);
}

std::string DefaultCombineOutput(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : input.substr(0, slash + 1);
  return folder + CombinedOutputName(input, false, true);
}

bool SamePath(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return false;
  std::error_code failed;
  // Normalizing removes "." and ".." without asking the disk, so symbolic links are not resolved
  // and neither path has to exist.
  const std::filesystem::path one = std::filesystem::absolute(first, failed).lexically_normal();
  if (failed) return false;
  const std::filesystem::path other = std::filesystem::absolute(second, failed).lexically_normal();
  return !failed && one == other;
}

std::string ExtractOutputName(const std::string& fileId, const std::string& input, bool tapeInput,
                              bool dlis) {
  // Blanks go first, or they would turn into underscores: "A B.1" gives "AB_1".
  const std::string base = OutputNamePart(WithoutBlanks(fileId));
  if (tapeInput) {
    return base + "." + (dlis ? texts::kDlisTapeExtension : texts::kLisTapeExtension);
  }
  return base + InputExtension(input);
}

std::string HomeOutputFolder() {
  std::string folder = platform::home_folder();
  // An empty home folder gives "/", and the ending slash lets callers append a name directly.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

}  // namespace plexmoor
