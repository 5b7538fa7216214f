#include "plexmoor/output_beside.h"

#include <errno.h>
#include <stdio.h>

#include <ostream>

#include "converters/shell/name_taken.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"
#include "plexmoor/plexmoor_texts.h"
#include "wellio/record_io/rww_marker.h"

namespace plexmoor {

namespace {

// A marker beside the output's own name that says its write failed belongs
// to an earlier output of that name, which the new one replaces: left,
// it would make readers refuse the new output.
void remove_failed_marker(const std::string& target) {
  rww::SmfMarker* reader = rww::smf_NewMarker(target.c_str(), rww::kReader);
  int32_t state = rww::kNoDataFile;
  if (rww::smf_GetReaderState(reader, &state) && state == rww::kWriteFailed) {
    ::remove((target + std::string(rww::kMarkerSuffix)).c_str());
  }
  rww::smf_FreeMarker(reader);
}

}  // namespace

OutputBeside::~OutputBeside() {
  if (open_) Finish(false);
}

bool OutputBeside::Open(const std::string& target, bool onDisk, platform::AtomicWriter::Existing existing) {
  target_ = target;
  onDisk_ = onDisk;
  writePath_ = target;
  if (onDisk) {
    beside_.emplace();
    const platform::FileStatus made = beside_->open(target, existing);
    if (!made.ok()) {
      beside_.reset();
      if (made.code == ENOENT) {
        const std::string folder = platform::parent_folder(target);
        errors_ << converters::format_text(texts::kOutputFolderMissing,
                                           folder.empty() ? "." : folder.c_str(), target.c_str());
      } else {
        errors_ << converters::format_text(texts::kOutputNotMade, target.c_str(),
                                           made.text.c_str());
      }
      return false;
    }
    writePath_ = beside_->file().path();
    // Registered before any writer makes the marker beside the file.
    markerRemovedIfInterrupted_.Watch(writePath_ + std::string(rww::kMarkerSuffix));
  }
  open_ = true;
  return true;
}

void OutputBeside::MarkWriting() {
  if (!open_) return;
  writing_ = true;
  if (onDisk_) marker_.emplace(writePath_);
}

bool OutputBeside::Finish(bool done) {
  if (!open_) return false;
  open_ = false;
  markerRemovedIfInterrupted_.Release();
  if (!onDisk_) {
    if (!done && writing_)
      errors_ << converters::format_text(texts::kTapeKeepsFailedOutput, target_.c_str());
    return done;
  }
  if (done) {
    if (marker_) marker_->Finish(true);
    marker_.reset();
    const platform::FileStatus named = beside_->commit();
    if (named.ok()) {
      beside_.reset();
      remove_failed_marker(target_);
      return true;
    }
    errors_ << converters::format_text(texts::kOutputNotCompleted, target_.c_str(), named.text.c_str());
  }
  if (marker_) marker_->Withdraw();
  marker_.reset();
  // The writer's own marker, should it have left one.
  ::remove((writePath_ + std::string(rww::kMarkerSuffix)).c_str());
  // A writer not committed removes its file.
  beside_.reset();
  return false;
}

std::optional<std::string> BatchOutputRefusal(const std::string& target, const char* exists) {
  if (converters::NameTaken(target)) return converters::format_text(exists, target.c_str());
  const std::string writing = platform::AtomicWriter::live_temporary_file(target);
  if (writing.empty()) return std::nullopt;
  return converters::format_text(texts::kOutputBeingWritten, target.c_str(), writing.c_str());
}

}  // namespace plexmoor
