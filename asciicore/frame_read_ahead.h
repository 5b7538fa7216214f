#pragma once
// The frames of one frame type read on a thread of their own, ahead of the
// reader that takes them, so that a conversion's worker makes its rows while
// the next frames are read.
//
// The thread reads into a buffer of its own, laid out as the taker's (it
// starts as a copy of it and each read leaves in it what a read into the
// taker's buffer would leave), and hands the frames over in blocks: a block
// of about kReadAheadBytes at a time, or the frames read so far once the
// taker has waited kHandOverWait for a block (a file still being written
// gives its frames as they come). A thread that has filled every block
// waits until half of them are free again, so that the two wake each other
// seldom. `next` puts a frame into the taker's buffer and answers as
// Rp66Frame::ReadNextFrame would have: 1 and the frame's number, 0 and 0 at
// the end of the data, or the read's exception, thrown again.
//
// The file counts the frame records of no frame type its reads pass over;
// the thread's reads run ahead of the taker, so the file's own count
// depends on how far they got. Each read notes the count it left, and
// `undescribed_frame_records` gives the count as the frame last taken left
// it: what reading the taken frames in place would have counted. So does
// `records_lost` for the storage set's lost records
// (Rp66File::StorageSetDamaged), and `frame_bytes_unread` for frame
// records holding bytes after their frame
// (Rp66File::FrameRecordBytesLeftUnread): what the reading met past the
// frame last taken is not told.
//
// A taker that knows where its wants end (a conversion's stop) says so
// with `last_wanted`: the thread reads no further than the first frame it
// answers true for, so nothing past it is read (nor any message of the
// reading printed) unless the taker asks for more; the frames after it are
// then read in place, one a call.
//
// While it reads ahead nothing else of the file may be read. Destroying it
// stops the thread (after the read under way, if any) and gives the frame
// the taker's buffer again; frames read ahead and not taken are dropped.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "framesrv/objects/rp66.h"

namespace asciicore {

// The frames a block of read-ahead holds: as many as fill this, one at
// least.
inline constexpr size_t kReadAheadBytes = 64 * 1024;
// Blocks in turn between the reading thread and the taker.
inline constexpr size_t kReadAheadBlocks = 8;
// How long the taker waits for a whole block before it asks for the frames
// read so far.
inline constexpr std::chrono::milliseconds kHandOverWait{10};

// Whether a frame just read (its bytes, laid out as the taker's buffer) is
// the last one the taker will want; called on the reading thread.
using LastWantedFrame = std::function<bool(const char* frame)>;

class FrameReadAhead {
 public:
  // Starts reading `frame`'s frames (one of `file`'s); `buffer` (`size`
  // bytes) is the frame's user buffer, where `next` puts each frame.
  // Throws what binding the frame to the reading buffer throws
  // (e66_Exception), or std::system_error when no thread starts; the frame
  // then keeps `buffer`.
  FrameReadAhead(const framesrv::Rp66File& file, framesrv::Rp66Frame& frame, char* buffer,
                 size_t size, LastWantedFrame last_wanted = {});
  ~FrameReadAhead();
  FrameReadAhead(const FrameReadAhead&) = delete;
  FrameReadAhead& operator=(const FrameReadAhead&) = delete;

  bool reads(const framesrv::Rp66Frame& frame) const { return &frame == &frame_; }
  // The next frame into the taker's buffer (see above).
  int32_t next(int32_t& number);
  // The file's count of frame records of no frame type as the frame last
  // taken left it (before the first, as the reading found it).
  uint64_t undescribed_frame_records() const { return taken_undescribed_; }
  // Whether the reading had lost records of the storage set when it left
  // the frame last taken (before the first, as the reading found it).
  bool records_lost() const { return taken_records_lost_; }
  // Whether a frame record read had held bytes after its frame when the
  // reading left the frame last taken (before the first, as it found it).
  bool frame_bytes_unread() const { return taken_frame_bytes_unread_; }

 private:
  // One read's answer.
  struct Read {
    int32_t result = 0;
    int32_t number = 0;
    std::exception_ptr error;
    // The file's count of frame records of no frame type after the read.
    uint64_t undescribed = 0;
    // The storage set's records lost so far, after the read.
    bool records_lost = false;
    // A frame record read so far held bytes after its frame.
    bool frame_bytes_unread = false;
  };
  // Frames read in a row: their answers, and the buffer as each read left
  // it, one after the other.
  struct Block {
    std::vector<Read> reads;
    std::vector<char> bytes;
  };

  void read_frames();
  // A frame read where the taker's buffer is, after the last one wanted.
  int32_t read_in_place(int32_t& number);

  const framesrv::Rp66File& file_;
  framesrv::Rp66Frame& frame_;
  const LastWantedFrame last_wanted_;
  char* const buffer_;
  const size_t size_;
  const size_t frames_per_block_;
  // The reading thread's buffer.
  std::vector<char> reading_;
  std::vector<Block> blocks_;

  std::mutex lock_;
  std::condition_variable changed_;
  // Blocks by their place in blocks_: read and waiting for the taker; free
  // for the thread.
  std::deque<size_t> filled_;
  std::deque<size_t> free_;
  // The thread has read its last frame (the end of the data, or an
  // exception that is not the engine's).
  bool done_ = false;
  // The thread stopped after the last frame wanted, not at the end.
  bool paused_ = false;
  bool stopping_ = false;
  // The taker has waited kHandOverWait: the thread hands over the frames
  // it has. Read with every frame: on a cache line of its own.
  alignas(64) std::atomic<bool> taker_waiting_{false};

  // The taker's block and the next frame of it (the taker's alone, stored
  // with every frame: apart from the thread's members).
  alignas(64) Block* taking_ = nullptr;
  size_t taking_index_ = 0;
  size_t taken_ = 0;
  uint64_t taken_undescribed_ = 0;
  bool taken_records_lost_ = false;
  bool taken_frame_bytes_unread_ = false;
  // Every frame read ahead was taken after a pause: the frame is bound to
  // the taker's buffer and read there.
  bool in_place_ = false;

  std::thread thread_;
};

}  // namespace asciicore
