#include "asciicore/output_file.h"

#include <cstring>

namespace asciicore {

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& path) {
  close();
  if (!file_.open(path, platform::OpenMode::write).ok()) return false;
  if (buffer_.size() < kOutputBlockBytes + 1024) buffer_.resize(kOutputBlockBytes + 1024);
  used_ = 0;
  position_ = 0;
  // A marker that cannot be made does not stop the conversion: readers
  // then see a complete file, as they see one without a writer.
  marker_ = rww::smf_NewMarker(path.c_str(), rww::kWriter);
  if (marker_ != nullptr) rww::smf_SetWriterState(marker_, rww::kWriting);
  return true;
}

bool OutputFile::flush() {
  if (used_ == 0) return true;
  const bool written = file_.write(buffer_.data(), used_).ok();
  used_ = 0;
  return written;
}

bool OutputFile::close() {
  if (!file_.is_open()) return true;
  const bool flushed = flush();
  const bool closed = file_.close().ok();
  if (marker_ != nullptr) {
    rww::smf_SetWriterState(marker_, rww::kDone);
    rww::smf_FreeMarker(marker_);
    marker_ = nullptr;
  }
  return flushed && closed;
}

bool rewrite_line_in_place(const std::string& path, int64_t position, std::string_view line) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::read_write).ok()) return false;
  // The line there must end where the new one ends: a line of another
  // length (or none) is left alone rather than half overwritten.
  std::string old(line.size() + kLineEnd.size(), '\0');
  size_t done = 0;
  if (!file.seek(position).ok() || !file.read(old.data(), old.size(), done).ok() ||
      done != old.size() || old.find_first_of(kLineEnd) != line.size() ||
      old.substr(line.size()) != kLineEnd) {
    return false;
  }
  std::string replaced(line);
  replaced += kLineEnd;
  return file.seek(position).ok() && file.write(replaced.data(), replaced.size()).ok() &&
         file.close().ok();
}

}  // namespace asciicore
