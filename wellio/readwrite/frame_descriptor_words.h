#pragma once
// The words of the frame layer's records that the writer of LIS data format
// specifications reads. The frame layer sits above the reader and writer
// and makes the records (upper_layer_services(): SFMFDE, SFDLCR, SFELCR);
// their layout is the original design's, word for word, so that this
// writer can take a descriptor's facts from the pool as the frame layer
// keeps them. Records are pool objects reached by their pool index.
//
// Frame descriptor (55 words): 1 flags, 2 frame type number, 5 channels in
// the frame map, 6 frame size in bytes, 9 pool index of the first frame-map
// entry, 21 direction (0, 1, 255), 41 frames per record (output LUs).
// Frame-map entry (31 words each, in slot order): 1 origin, 2 copy number
// and 3 string item of the identifier of the CHANNEL object, 6 DIMENSION
// values, 9 LIS representation code, 10 unit index, 16 channel size in
// bytes.

#include <cstdint>

#include "wellio/foundation/memory_pool.h"

namespace wellio::frame_descriptor_words {

inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kFrameType = 2;
inline constexpr int32_t kChannelCount = 5;
inline constexpr int32_t kFrameSize = 6;
inline constexpr int32_t kFirstEntry = 9;
inline constexpr int32_t kDirection = 21;
inline constexpr int32_t kFramesPerRecord = 41;

// Descriptor flags: the LIS index is kept outside the frames; the data
// format specification has been written.
inline constexpr int32_t kExternalIndex = 0x40;
inline constexpr int32_t kSpecificationWritten = 0x100;

namespace entry {
inline constexpr int32_t kOrigin = 1;
inline constexpr int32_t kCopyNumber = 2;
inline constexpr int32_t kName = 3;
inline constexpr int32_t kDimensionCount = 6;
inline constexpr int32_t kCode = 9;
inline constexpr int32_t kUnits = 10;
inline constexpr int32_t kChannelSize = 16;
inline constexpr int32_t kWords = 31;
}  // namespace entry

// Word `word` of a record at pool index `record`.
inline int32_t& descriptor_word(int32_t record, int32_t word) {
  return library_pool()[record + word];
}

}  // namespace wellio::frame_descriptor_words
