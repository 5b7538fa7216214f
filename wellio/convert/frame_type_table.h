#pragma once
// The DLIS-to-LIS converter's record per input frame type and its pass
// plan. One table serves both halves of a pass: the frame-data set-up
// fills the selection fields (spacing, sample count, index), frame reading
// for conversion places each frame type's first frame (frame numbers, lead
// frame, phase), and the LIS frame writer reads the same entries as its
// plan: the sample count is its ratio, the read and placed frame numbers
// its last and expected frame numbers, the lead frame its next step, the
// phase its count of samples taken for the current LIS frame (the first
// frame's sample position is the samples before it).
// "First frame seen" is a flag bit; the writer's "end of data" is a field
// of its own, so neither half can clear the other's mark.

#include <cstdint>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

namespace frame_type_flags {
inline constexpr int32_t kInPass = 0x1;
inline constexpr int32_t kBuffersBuilt = 0x2;
inline constexpr int32_t kCoarser = 0x4;
inline constexpr int32_t kFirstFrameSeen = 0x8;
inline constexpr int32_t kFinished = 0x10;
}  // namespace frame_type_flags

// Spacing classes: how a frame type's spacing and index values are held.
namespace spacing_classes {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kTime = 3;         // in "0.5 ms"
inline constexpr int32_t kAsStored = 4;     // in its own units
inline constexpr int32_t kLength = 5;       // in "0.1 in"
inline constexpr int32_t kMetricLength = 6; // in "m"
}  // namespace spacing_classes

struct FrameTypeEntry {
  int32_t frameContext = -1;  // a block on the FRAME object, kept for the file
  int32_t ftid = 0;
  int32_t indexTypeCode = 0;  // 1 borehole depth, 2 vertical depth, 3 time, 4 non-standard
  float spacing = 0.0f;       // as stored
  int32_t spacingInternalCode = 41;
  TextBuffer<32> spacingUnits;
  int32_t spacingClass = spacing_classes::kNone;
  float lisSpacing = 0.0f;    // in the units of its class
  TextBuffer<32> indexUnits;  // "0.5 ms", "0.1 in", "m" or a double quote (as stored)
  int32_t flags = 0;
  int32_t sampleCount = 0;    // frames of this type per LIS frame (the writer's ratio)
  double indexValue = 0.0;    // index of the frame last read, bound on the input LU

  // Channel buffers: the frame type's slot range and its index channel.
  int32_t firstSlot = 0;
  int32_t lastSlot = 0;
  int32_t indexRepresentationCode = 0;

  // Placement of the first frame and the writer's progress.
  int32_t readFrameNumber = 0;    // the writer's last frame number
  int32_t placedFrameNumber = 0;  // the writer's expected frame number
  int32_t leadFrame = 0;          // output frame of the first frame; the writer's next step
  int32_t phase = 0;              // sample position of the first frame in that output frame
  int32_t endOfData = 0;          // the writer's end-of-data mark
};

// The frame types merged into the current LIS logical file: entry 1 the
// primary; an entry made negative has no frames, 0 has been dropped.
struct PassPlan {
  int32_t count = 0;
  int32_t entries[100] = {};
  double spacing = 0.0;  // the primary's SPACING in its index units
  int32_t spacingCode = 6;
  int32_t regularIndex = 0;
  int32_t singleFrameType = 0;
  // The LIS frame type the data format specification made on the output
  // LU, its channels bound to the pass's buffers.
  int32_t outputFtid = 0;
};

}  // namespace wellio
