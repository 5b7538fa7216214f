#pragma once
// The frame-by-frame copy of one DLIS logical file into an output logical
// file whose static data were cloned from it: every input frame type is
// read with all its channels into a buffer of its own, and each output twin
// writes the channels the selection keeps straight from that buffer.
//
// A frame is routed by the frame type it was read as, to that type's twin.
// (Routing by the first output frame type of equal spacing sent the frames
// of two frame types of one spacing to one output type and lost the other's.)

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "plexmoor/channel_filter.h"
#include "plexmoor/frame_buffer.h"

namespace plexmoor {

struct IndexInterval {
  float start = 0;
  float stop = 0;
};

class FrameCopy {
 public:
  // Sets every input frame type up for reading and binds each output twin
  // (`writes`, in the order of `reads`) to the kept channels of
  // `selection`, or deletes it from the output when it would keep nothing,
  // only its index channel (a frame type with an INDEX-TYPE), or exactly
  // "TDEP" and "TIME". The output's static data are written afterwards by
  // the caller. `divisorOf` gives the divisor of an index channel's units
  // for interval tests. Throws framesrv::e66_Exception.
  FrameCopy(framesrv::Rp66File& output, framesrv::Rp66File::FrameList& reads,
            framesrv::Rp66File::FrameList& writes, const ChannelSelection& selection,
            const std::function<float(const std::string& units)>& divisorOf);
  FrameCopy(const FrameCopy&) = delete;
  FrameCopy& operator=(const FrameCopy&) = delete;

  enum class End { done, writeFailed, stopped };
  // Told before each frame read is handled, with the frames read (this one
  // counted) and written so far: false stops the copy.
  using Observer = std::function<bool(uint64_t framesRead, uint64_t framesWritten)>;

  // Reads every frame of the input file in file order and writes those of
  // frame types that were kept, with an interval only those whose index
  // lies inside it. Throws framesrv::e66_Exception for what the input
  // cannot read.
  End Run(const std::optional<IndexInterval>& interval, const Observer& observer = {});

  // Frames written by Run.
  uint64_t FramesWritten() const { return written_; }

 private:
  struct Route {
    framesrv::Rp66Frame* read = nullptr;
    framesrv::Rp66Frame* write = nullptr;  // null: the frame type is not written
    FrameBuffer buffer;
    // The index channel's place and the divisor of its units; an index of
    // no type the interval understands gives no index value.
    std::size_t indexOffset = 0;
    framesrv::Rp66Repcode indexType = framesrv::kRp66NoType;
    float divisor = 1.0f;
  };

  const Route* route_of(const framesrv::Rp66Frame* frame) const;

  std::vector<Route> routes_;
  uint64_t written_ = 0;
};

}  // namespace plexmoor
