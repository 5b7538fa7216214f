#pragma once
// One DLIS file as the DLIS class and the convert class read it:
// framesrv's Rp66File, with the reads that may wait for the writer of a
// file still being written (the sets, the first frame, the next frame of a
// frame type) as virtual members. Tests stand doubles in for those reads;
// everything else goes to the file itself.
//
// A reader is used by one thread at a time (the file's rule): the DLIS
// class hands it to a reader thread and touches it again only when that
// thread has ended; a conversion hands it to its worker, which may have one
// frame type's frames read ahead on a thread of their own (FrameReadAhead)
// while it reads nothing else of the file.

#include <cstdint>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

#include "asciicore/frame_read_ahead.h"
#include "framesrv/objects/rp66.h"

namespace asciicore {

class DlisFileReader {
 public:
  DlisFileReader() = default;
  virtual ~DlisFileReader() = default;
  DlisFileReader(const DlisFileReader&) = delete;
  DlisFileReader& operator=(const DlisFileReader&) = delete;

  framesrv::Rp66File& file() { return file_; }

  // Rp66File::ReadSets.
  virtual int32_t read_sets() { return file_.ReadSets(); }
  // The first frame of the logical file, whatever its frame type:
  // ReadWhateverNextFrame on `first`, one of the file's frames.
  virtual framesrv::Rp66Frame* read_first_frame(framesrv::Rp66Frame& first, int32_t& number) {
    return first.ReadWhateverNextFrame(number);
  }
  // Rp66Frame::ReadNextFrame on one of the file's frames (the frame read
  // ahead taken from its reading).
  virtual int32_t read_next_frame(framesrv::Rp66Frame& frame, int32_t& number) {
    if (ahead_ && ahead_->reads(frame)) return ahead_->next(number);
    return frame.ReadNextFrame(number);
  }

  // From now on `frame`'s frames are read ahead, each put into `buffer`
  // (`size` bytes, the frame's user buffer) as read_next_frame takes it,
  // no further than the frame `last_wanted` names (see FrameReadAhead);
  // nothing else of the file may be read until stop_reading_ahead. When
  // the reading cannot start (no thread) they are read in place.
  void read_ahead(framesrv::Rp66Frame& frame, char* buffer, size_t size,
                  LastWantedFrame last_wanted = {}) {
    ahead_.reset();
    try {
      ahead_ = std::make_unique<FrameReadAhead>(file_, frame, buffer, size, std::move(last_wanted));
    } catch (const std::system_error&) {
    } catch (const framesrv::e66_Exception&) {
    }
  }
  // Ends the reading ahead, if any (after the read under way), before the
  // file closes.
  void stop_reading_ahead() { ahead_.reset(); }
  // The frame records of no frame type that the reads of the frames taken
  // so far passed over (Rp66File::GetUndescribedFrameRecordCount): while
  // frames are read ahead, those the reading met beyond the frame last
  // taken are not counted, so the count does not depend on how far it got.
  uint64_t undescribed_frame_records() const {
    return ahead_ ? ahead_->undescribed_frame_records() : file_.GetUndescribedFrameRecordCount();
  }
  // Whether the reads of the frames taken so far had lost records of the
  // storage set (Rp66File::StorageSetDamaged), as far as the frame last
  // taken, as undescribed_frame_records.
  bool records_lost() const { return ahead_ ? ahead_->records_lost() : file_.StorageSetDamaged(); }
  // Whether a frame record read for the frames taken so far held bytes
  // after its frame (Rp66File::FrameRecordBytesLeftUnread), as
  // undescribed_frame_records.
  bool frame_bytes_unread() const {
    return ahead_ ? ahead_->frame_bytes_unread() : file_.FrameRecordBytesLeftUnread();
  }

 private:
  framesrv::Rp66File file_;
  // Declared after the file, so that it ends before the file it reads.
  std::unique_ptr<FrameReadAhead> ahead_;
};

// Makes the reader of each opening of a file.
using DlisFileMaker = std::function<std::shared_ptr<DlisFileReader>()>;

}  // namespace asciicore
