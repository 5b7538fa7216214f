/*
 * Builds the D-Bus activation entry for a program path and puts it on disk. The text is made
 * first, so an unusable path is refused before any folder or file is touched. The file already
 * there is then compared with it, and only a difference, or a failure to read it, leads to making
 * the folders and replacing the file.
 */
#include "tailpane/service_file.h"

#include <cerrno>
#include <cstdlib>

#include "platform/files/atomic_writer.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/xdg_folders.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

namespace {

// Strict UTF-8 (no overlong forms, no surrogates), as the bus requires of
// its service files.
bool is_utf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t follow = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) {
      follow = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would be
      // a surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
      // U+10FFFF, the last code point.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (size_t k = 1; k <= follow; ++k) {
      if (i + k >= text.size()) return false;
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (k == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80) return false;
    }
    i += follow + 1;
  }
  return true;
}

// The bus reads Exec as a shell-like line: the path goes in single quotes.
std::string quoted(const std::string& path) {
  std::string text = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : path) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

}  // namespace

std::string service_file_path() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over just like an unset one.
  std::string folder = data_home && data_home[0] == '/'
                           ? data_home
                           : platform::join_path(platform::home_folder(), ".local/share");
  return platform::join_path(folder,
                             std::string("dbus-1/services/") + texts::kBusName + ".service");
}

std::string service_file_text(const std::string& program) {
  // A newline in the path would end the Exec line early and start another line of the file.
  if (program.empty() || !is_utf8(program) || program.find('\n') != std::string::npos)
    return std::string();
  return std::string("[D-BUS Service]\nName=") + texts::kBusName + "\nExec=" + quoted(program) +
         " -" + texts::kAutomationSwitch + "\n";
}

platform::FileStatus write_service_file(const std::string& program) {
  const std::string text = service_file_text(program);
  if (text.empty()) return platform::FileStatus::from_errno(EILSEQ);
  const std::string path = service_file_path();
  platform::File existing;
  if (existing.open(path, platform::OpenMode::read).ok()) {
    // One byte more than the text, so that a longer file beginning with the same text reads as
    // more bytes and compares unequal.
    std::string held(text.size() + 1, '\0');
    size_t done = 0;
    if (existing.read(held.data(), held.size(), done).ok() && held.substr(0, done) == text) {
      return platform::FileStatus::success();
    }
  }
  platform::FileStatus made = platform::make_folders(platform::parent_folder(path), 0700);
  if (!made.ok()) return made;
  return platform::atomic_replace(path, text);
}

}  // namespace tailpane
