#pragma once
// The plain records a frame type (r66_frame_type.h) lays a frame out in and
// shares with its channel descriptors and frame coordinates.
//
// A frame-data record's body, behind the data descriptor reference (and in
// RP66 V2 the IFLR modifier):
//
//   RP66 V2 only: the frame count n (ULONG)
//   the frame numbers: RP66 V1 one UVARI (a V1 record holds one frame);
//     V2 n ULONGs
//   a size descriptor for each explicitly sized channel, in channel order:
//     a dimension count (ULONG) and that many dimension values (ULONG)
//   the samples, channel after channel in CHANNELS order; a channel's
//     samples for all n frames lie together (n x its element count)

#include <cstdint>
#include <memory>

namespace framesrv {

// The caller's record of an explicitly sized channel's size: whether the
// last record changed it, the dimension count and values (the caller's
// array, with room for the channel's largest dimension count), and the
// element count they make.
struct r66_SizeInfo {
  int32_t changed = 0;
  uint32_t dimension_count = 0;
  uint32_t* dimensions = nullptr;
  uint32_t element_count = 0;
};

// One channel of the frame, in CHANNELS order.
struct r66_ChannelLayout {
  // Explicitly sized channels: the current size descriptor (the values the
  // fixed unit's while reading, the caller's while writing) and whether the
  // last one read differed from the one before.
  uint32_t dimension_count = 0;
  const uint32_t* dimensions = nullptr;
  int32_t changed = 0;
  int32_t explicit_size = 0;
  int32_t representation_code = 0;
  // Bytes of one element as stored; 0 for elements of variable length.
  uint32_t element_size = 0;
  uint32_t element_count = 0;
  // Bytes of the fixed-size channels before this one in one frame.
  uint32_t offset = 0;
  // Where its samples begin in the current record body.
  uint32_t position = 0;
  // Bytes of its samples: of one frame (fixed size), or of the whole
  // record (measured).
  uint32_t bytes = 0;
};

// What a plain read transfer moves (r66_ChannelDescriptor::PlainTransfer):
// `count` elements of `code`, `bytes` bytes both in the record and in the
// caller's buffer at `target`. Neighbours in both are read as one.
struct r66_PlainSamples {
  uint64_t bytes = 0;
  uint8_t* target = nullptr;
  uint64_t count = 0;
  int32_t code = 0;
};

// An explicitly sized channel of the frame: the size descriptor read last.
struct r66_FixedUnit {
  uint32_t dimension_count = 0;
  std::unique_ptr<uint32_t[]> dimensions;
  uint32_t capacity = 0;
  uint32_t channel_index = 0;
  int32_t size_kind = 0;
  uint32_t max_dimensions = 0;
  uint32_t max_elements = 0;
};

// A channel whose elements vary in length: its bytes in the current record,
// once measured.
struct r66_VariableChannel {
  int32_t measured = 0;
  uint32_t channel_index = 0;
  uint32_t bytes = 0;
};

// One axis of a multi-dimensional frame, in AXIS order.
struct r66_AxisMap {
  uint32_t coordinate_count = 0;
  // The AXIS object's COORDINATES values in their native form (the
  // attribute's; not owned), or null.
  const void* coordinate_values = nullptr;
  int32_t coordinate_code = 0;
  double spacing = 0.0;
  // Points along the axis; 0: unbounded.
  uint32_t dimension = 0;
  // Frames between two neighbouring points of this axis.
  uint64_t stride = 1;
};

}  // namespace framesrv
