#pragma once
// One watched text file. The document reads the whole file when it is
// opened and, at every update, looks at the file again: growth is read from
// the last size on and appended; a file that shrank or was replaced by
// another file is read whole again, and so is one whose last bytes shown no
// longer stand before its growth (emptied and written again past its old
// size between two looks); a file that can no longer be opened ends the
// tailing. The document never writes the file and never keeps it open
// between two looks, and other programs may write, rename or delete it at
// any time.
//
// Reports and window closing are the caller's: the document answers what
// happened, so nothing here runs while a message box is open.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace tailpane {

// Which file a path leads to: device and inode, and the birth time where
// the file system keeps one. A file deleted and made anew under the same
// name is another file, even when it gets the old inode back.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool has_birth = false;
  int64_t birth_seconds = 0;
  uint32_t birth_nanoseconds = 0;
};
bool same_identity(const FileIdentity& a, const FileIdentity& b);

struct FileFacts {
  FileIdentity identity;
  int64_t size = 0;
  int64_t last_write = 0;  // seconds since 1970
};
platform::FileStatus query_file(const platform::File& file, FileFacts& facts);

// Where the document's text goes: the view, and the first status pane.
class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  virtual void show_status_text(const std::string& text) = 0;
  virtual void set_view_text(std::string text) = 0;
  virtual void append_view_text(std::string_view text) = 0;
};

enum class UpdateOutcome {
  skipped,        // not tailing, or no file
  quiet,          // looked: nothing new, or the file's status could not be had
  appended,       // the growth was appended
  reread,         // the file was read whole again
  reread_failed,  // it was to be read whole again and could not be
  failed,         // the file can no longer be opened or read: tailing ended
};

class CScrivletDoc {
 public:
  explicit CScrivletDoc(DocumentSink& sink) : sink_(sink) {}

  // The full read. An empty path answers false with no failure.
  bool open(const std::string& path, platform::FileStatus& failure);
  // Looks at the file again; `failure` tells why for reread_failed and failed.
  UpdateOutcome update(platform::FileStatus& failure);

  const std::string& path() const { return path_; }
  // The bytes of the file that the view shows.
  int64_t size() const { return size_; }
  // The last-write time at the last full read (not renewed by appends).
  int64_t last_write() const { return last_write_; }
  bool tailing() const { return tailing_; }

 private:
  // Reads up to `count` bytes from `offset`; the block holds what arrived.
  platform::FileStatus read_part(platform::File& file, const std::string& path, int64_t offset,
                                 int64_t count, std::string& block);

  // Keeps the last bytes of the text shown, at most kCheckedTailBytes.
  void remember_tail(std::string_view shown);

  DocumentSink& sink_;
  std::string path_;
  FileIdentity identity_;
  int64_t last_write_ = 0;
  int64_t size_ = 0;
  // The file's bytes just before `size_`, read again with each growth.
  std::string shown_tail_;
  bool tailing_ = true;
};

}  // namespace tailpane
