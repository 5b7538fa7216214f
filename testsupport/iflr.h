#pragma once
// Bodies of DLIS indirectly formatted logical records. Every one begins with
// the object name of what it belongs to.
//
//   frame data (type 0):    OBNAME of the FRAME object, frame number (UVARI),
//                           the channel values as the frame lays them out
//   end of data (type 127): OBNAME of the FRAME object, then one byte: the
//                           type of the records it ends
//
// RP66 V2 frame data holds several frames: the V2 OBNAME of the FRAME
// object, the IFLR modifier (0 data, 1 end of data), the frame count
// (ULONG), the frame numbers (ULONG each), then the size descriptors and
// samples as the frame lays them out (each channel's samples of all the
// frames together, channel after channel).

#include <cstdint>
#include <vector>

#include "testsupport/bytes.h"
#include "testsupport/rp66_codes.h"

namespace testsupport::dlis {

inline constexpr uint8_t kFrameDataType = 0;
inline constexpr uint8_t kNoFormatType = 1;
inline constexpr uint8_t kEndOfDataType = 127;

// `number_width` 1, 2 or 4 writes the frame number in that UVARI form; 0 the shortest.
Bytes frame_data_body(const rp66::ObName& frame, uint32_t frame_number, const Bytes& channels,
                      int number_width = 0);
Bytes end_of_data_body(const rp66::ObName& frame, uint8_t record_type = kFrameDataType);
Bytes frame_data_body_v2(const rp66::ObName& frame, const std::vector<uint32_t>& frame_numbers,
                         const Bytes& data);

}  // namespace testsupport::dlis
