#pragma once
// pRp66Frame: the engine behind one Rp66Frame (rp66_frame.h): its FRAME
// object, the frame type it owns, where its last setup placed each chosen
// channel, and the record whose frames it delivers one at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framesrv/objects/r66_frame_layout.h"
#include "framesrv/objects/r66_value_array.h"

namespace framesrv {

class Rp66Channel;
class r66_ChannelDescriptor;
class r66_FrameType;
class r66_Object;

// The size of an explicitly sized channel as the last record read gave it
// (the room its dimensions need, at most the channel's dimension limit).
struct rp66_ChannelSizes {
  r66_SizeInfo info;
  std::vector<uint32_t> dimensions;
};

// Where a setup placed one chosen channel: its descriptor in the frame
// type, the code it is delivered in, and its bytes in the buffer.
struct rp66_ChannelPlace {
  Rp66Channel* channel = nullptr;
  r66_ChannelDescriptor* descriptor = nullptr;  // the frame type's
  int32_t code = 0;
  uint32_t offset = 0;
  uint32_t bytes = 0;
  // Read samples that hold texts (texts, names, references) go to slots of
  // the frame's own, whose blocks the transfers reuse and the frame
  // releases; the caller's buffer gets their pointers, valid until the
  // frame's next read, setup or end. In the caller's buffer the blocks
  // would belong to no one.
  std::unique_ptr<r66_ValueArray> own_slots;
  // An explicitly sized channel's size: read places fill it from each
  // record; a write from a read buffer writes the read place's, shared so
  // that it outlives a new read setup.
  std::shared_ptr<rp66_ChannelSizes> sizes;
};

class pRp66Frame {
 public:
  pRp66Frame() = default;
  // Deletes the frame type.
  ~pRp66Frame();
  // The frame type deleted and the FRAME object forgotten, with the places
  // and records taken through them: a frame of no FRAME object.
  void drop_frame_type();
  pRp66Frame(const pRp66Frame&) = delete;
  pRp66Frame& operator=(const pRp66Frame&) = delete;

  r66_Object* object = nullptr;          // the FRAME object, not owned
  r66_FrameType* frame_type = nullptr;   // owned
  uint32_t frames_per_record_limit = 1;  // kept, not read

  // The frame keeps its own places rather than the channels' holders: a
  // channel of two frames would otherwise be bound where the other frame's
  // setup put it.
  std::vector<rp66_ChannelPlace> places;
  // How many of them have slots of the frame's own: most setups have none,
  // and their frames need no walk over the places after a transfer.
  uint32_t places_with_own_slots = 0;
  // The index preview's place, when there is one.
  std::vector<rp66_ChannelPlace> preview;

  // The record of several frames being delivered: its frame numbers, the
  // frame delivered last, and (once taken) every frame's samples of each
  // place with the elements of one frame, for the read and the preview.
  std::vector<uint32_t> frame_numbers;
  uint32_t frame_at = 0;
  struct RecordSamples {
    std::vector<std::unique_ptr<r66_ValueArray>> arrays;
    std::vector<uint32_t> frame_elements;
  };
  RecordSamples samples;
  RecordSamples preview_samples;
};

}  // namespace framesrv
