#include "asciicore/output_file.h"

#include <cstring>
#include <system_error>
#include <utility>

#include "platform/files/interrupt_cleanup.h"

namespace asciicore {

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& path) {
  close();
  {
    std::lock_guard<std::mutex> guard(lock_);
    write_failed_ = false;
    failure_.clear();
    closing_ = false;
  }
  if (const platform::FileStatus opened = file_.open(path, platform::OpenMode::write);
      !opened.ok()) {
    keep_failure(opened);
    return false;
  }
  open_ = true;
  if (buffer_.size() < kOutputBlockBytes + 1024) buffer_.resize(kOutputBlockBytes + 1024);
  used_ = 0;
  position_ = 0;
  try {
    writer_ = std::thread([this] { write_blocks(); });
  } catch (const std::system_error& error) {
    // No thread to write the blocks: the file cannot be written, and the
    // run fails whatever its close says.
    keep_failure(platform::FileStatus::from_errno(error.code().value()));
    static_cast<void>(file_.close());
    open_ = false;
    return false;
  }
  // A marker that cannot be made does not stop the conversion: readers
  // then see a complete file, as they see one without a writer. It is made
  // and watched under one hold: an interruption finds it watched or not
  // made (a hold that comes after the cleanup began makes none).
  const platform::InterruptCleanupHold hold;
  if (hold.late()) return true;
  marker_ = rww::smf_NewMarker(path.c_str(), rww::kWriter);
  if (marker_ != nullptr && rww::smf_SetWriterState(marker_, rww::kWriting)) {
    marker_removed_if_interrupted_.Watch(path + std::string(rww::kMarkerSuffix));
  }
  return true;
}

void OutputFile::write_blocks() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    changed_.wait(guard, [&] { return closing_ || !pending_.empty(); });
    if (pending_.empty()) return;
    Block block = std::move(pending_.front());
    pending_.pop_front();
    const bool failed = write_failed_;
    guard.unlock();
    const platform::FileStatus written =
        failed ? platform::FileStatus::success() : file_.write(block.bytes.data(), block.used);
    guard.lock();
    if (!written.ok()) {
      write_failed_ = true;
      if (failure_.empty()) failure_ = written.text;
    }
    spare_.push_back(std::move(block.bytes));
    changed_.notify_all();
  }
}

bool OutputFile::flush() {
  std::unique_lock<std::mutex> guard(lock_);
  if (used_ > 0) {
    changed_.wait(guard, [&] { return pending_.size() < kPendingBlocks; });
    std::vector<char> next;
    if (!spare_.empty()) {
      next = std::move(spare_.back());
      spare_.pop_back();
    }
    next.resize(buffer_.size());
    pending_.push_back({std::exchange(buffer_, std::move(next)), used_});
    used_ = 0;
    changed_.notify_all();
  }
  return !write_failed_;
}

bool OutputFile::close() {
  if (!open_) return true;
  flush();
  {
    std::lock_guard<std::mutex> guard(lock_);
    closing_ = true;
  }
  changed_.notify_all();
  writer_.join();
  open_ = false;
  const bool flushed = !write_failed_;
  const platform::FileStatus closed = file_.close();
  if (!closed.ok()) keep_failure(closed);
  if (marker_ != nullptr) {
    rww::smf_SetWriterState(marker_, rww::kDone);
    rww::smf_FreeMarker(marker_);
    marker_ = nullptr;
    marker_removed_if_interrupted_.Release();
  }
  return flushed && closed.ok();
}

std::string OutputFile::failure() const {
  std::lock_guard<std::mutex> guard(lock_);
  return failure_;
}

void OutputFile::keep_failure(const platform::FileStatus& status) {
  std::lock_guard<std::mutex> guard(lock_);
  if (failure_.empty()) failure_ = status.text;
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
