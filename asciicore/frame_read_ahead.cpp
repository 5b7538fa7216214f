/*
 * Runs one reading thread and one taker over a fixed set of blocks. Block indices go round from
 * free_ to read_frames, through filled_ to next, and back to free_ once the taker has emptied the
 * block. lock_ guards the two queues and the state flags beside them; a block's contents are
 * touched without it, because an index is held by one side at a time.
 */
#include "asciicore/frame_read_ahead.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace asciicore {

// A frame size of 1000 bytes gives 65 frames a block, one above 65536 gives 1. The thread starts
// last, when the blocks and queues it uses are ready.
FrameReadAhead::FrameReadAhead(const framesrv::Rp66File& file, framesrv::Rp66Frame& frame,
                               char* buffer, size_t size, LastWantedFrame last_wanted)
    : file_(file),
      frame_(frame),
      last_wanted_(std::move(last_wanted)),
      buffer_(buffer),
      size_(size),
      frames_per_block_(std::max<size_t>(1, kReadAheadBytes / std::max<size_t>(size, 1))),
      reading_(buffer, buffer + size),
      blocks_(kReadAheadBlocks),
      taken_undescribed_(file.GetUndescribedFrameRecordCount()),
      taken_records_lost_(file.StorageSetDamaged()),
      taken_frame_bytes_unread_(file.FrameRecordBytesLeftUnread()) {
  for (Block& block : blocks_) {
    block.reads.reserve(frames_per_block_);
    block.bytes.resize(frames_per_block_ * size_);
  }
  for (size_t b = 0; b < blocks_.size(); ++b) free_.push_back(b);
  frame_.SetUserBuffer(reading_.data());
  try {
    thread_ = std::thread([this] { read_frames(); });
  } catch (const std::system_error&) {
    // reading_ goes away with the failed object, so the frame must not stay bound to it.
    frame_.SetUserBuffer(buffer_);
    throw;
  }
}

FrameReadAhead::~FrameReadAhead() {
  {
    // Set under the lock, so the thread cannot test stopping_ and then sleep through the
    // notification.
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  try {
    frame_.SetUserBuffer(buffer_);
  } catch (const framesrv::e66_Exception&) {
    // The frame keeps the reading buffer's binding; nothing reads it again.
  }
}

void FrameReadAhead::read_frames() {
  for (;;) {
    size_t b = 0;
    {
      std::unique_lock<std::mutex> guard(lock_);
      if (free_.empty()) {
        changed_.wait(guard, [&] { return stopping_ || free_.size() >= kReadAheadBlocks / 2; });
      }
      if (stopping_) return;
      b = free_.front();
      free_.pop_front();
    }
    Block& block = blocks_[b];
    block.reads.clear();
    bool last = false;
    bool paused = false;
    while (block.reads.size() < frames_per_block_) {
      Read read;
      bool wanted_last = false;
      try {
        read.result = frame_.ReadNextFrame(read.number);
        last = read.result != 1;
        wanted_last = !last && last_wanted_ && last_wanted_(reading_.data());
      } catch (const framesrv::e66_Exception&) {
        // The next read may go on (the taker counts the errors).
        read.error = std::current_exception();
      } catch (...) {
        read.error = std::current_exception();
        last = true;
      }
      read.undescribed = file_.GetUndescribedFrameRecordCount();
      read.records_lost = file_.StorageSetDamaged();
      read.frame_bytes_unread = file_.FrameRecordBytesLeftUnread();
      std::memcpy(block.bytes.data() + block.reads.size() * size_, reading_.data(), size_);
      block.reads.push_back(std::move(read));
      if (wanted_last) {
        paused = true;
        last = true;
      }
      // Tested after a read is stored, so a block handed over holds at least one and next may take
      // reads[0].
      if (last || taker_waiting_.load(std::memory_order_relaxed)) break;
    }
    {
      std::lock_guard<std::mutex> guard(lock_);
      filled_.push_back(b);
      // Set together with the queue: done_ with filled_ empty then means that the last block has
      // been taken too.
      done_ = last;
      paused_ = paused;
    }
    changed_.notify_all();
    if (last) return;
  }
}

int32_t FrameReadAhead::read_in_place(int32_t& number) {
  const auto note_read = [this] {
    taken_undescribed_ = file_.GetUndescribedFrameRecordCount();
    taken_records_lost_ = file_.StorageSetDamaged();
    taken_frame_bytes_unread_ = file_.FrameRecordBytesLeftUnread();
  };
  try {
    const int32_t result = frame_.ReadNextFrame(number);
    note_read();
    return result;
  } catch (...) {
    note_read();
    throw;
  }
}

int32_t FrameReadAhead::next(int32_t& number) {
  if (in_place_) return read_in_place(number);
  if (taking_ == nullptr || taken_ == taking_->reads.size()) {
    {
      std::unique_lock<std::mutex> guard(lock_);
      if (taking_ != nullptr) {
        // free_ was empty when the thread began its wait and grows by one here, so it meets 4 of 8
        // exactly once a wait.
        free_.push_back(taking_index_);
        taking_ = nullptr;
        // The thread waits for half of the blocks.
        if (free_.size() == kReadAheadBlocks / 2) changed_.notify_all();
      }
      const auto ready = [&] { return !filled_.empty() || done_; };
      if (!ready() && !changed_.wait_for(guard, kHandOverWait, ready)) {
        // Relaxed order is enough: the flag only hastens the hand-over, and the frames themselves
        // pass under lock_.
        taker_waiting_.store(true, std::memory_order_relaxed);
        changed_.notify_all();
        changed_.wait(guard, ready);
        taker_waiting_.store(false, std::memory_order_relaxed);
      }
      if (filled_.empty()) {
        if (!paused_) {
          // The data have ended: ReadNextFrame's answer at their end.
          number = 0;
          return 0;
        }
        // The thread ended its reading with the last frame wanted and
        // touches the frame no more: the taker wants more after all.
        in_place_ = true;
      } else {
        taking_index_ = filled_.front();
        filled_.pop_front();
      }
    }
    if (in_place_) {
      // The thread's last touch of the frame came before it set paused_ under the lock, so
      // rebinding here cannot cross a read.
      frame_.SetUserBuffer(buffer_);
      return read_in_place(number);
    }
    taking_ = &blocks_[taking_index_];
    taken_ = 0;
  }
  const Read& read = taking_->reads[taken_];
  // Bytes and counts are taken over even for a read that threw, before its exception goes on;
  // number then stays as the caller had it.
  std::memcpy(buffer_, taking_->bytes.data() + taken_ * size_, size_);
  ++taken_;
  taken_undescribed_ = read.undescribed;
  taken_records_lost_ = read.records_lost;
  taken_frame_bytes_unread_ = read.frame_bytes_unread;
  if (read.error) std::rethrow_exception(read.error);
  number = read.number;
  return read.result;
}

}  // namespace asciicore
