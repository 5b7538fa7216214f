#pragma once
// The LIS data format specification record (type 64): entry blocks, a
// terminating entry block of type 0, then one 40-byte datum specification
// block per channel.
//
// Entry block: type, size (number of value bytes), representation code, value.
//
// Datum specification block (subtype 1):
//   1-4 mnemonic, 5-10 service ID, 11-18 service order number, 19-22 units,
//   23-26 API codes (LIS 73), 27-28 file number (LIS 79), 29-30 size of the
//   channel in the frame in bytes (LIS 79), 31-32 pad, 33 process level,
//   34 number of samples, 35 representation code, 36-40 process indicators.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/bytes.h"
#include "testsupport/lis_codes.h"

namespace testsupport::lis {

// Entry block types.
enum EntryType : uint8_t {
  kTerminatorEntry = 0,
  kDataRecordTypeEntry = 1,
  kDatumBlockTypeEntry = 2,
  kFrameSizeEntry = 3,
  kUpDownFlagEntry = 4,
  kOpticalDepthUnitsEntry = 5,
  kDataReferencePointEntry = 6,
  kDataReferencePointUnitsEntry = 7,
  kFrameSpacingEntry = 8,
  kFrameSpacingUnitsEntry = 9,
  kMaxFramesPerRecordEntry = 11,
  kAbsentValueEntry = 12,
  kDepthRecordingModeEntry = 13,
  kDepthUnitsEntry = 14,
  kDepthRepresentationCodeEntry = 15,
  kDatumBlockSubtypeEntry = 16,
};

struct EntryBlock {
  uint8_t type = kTerminatorEntry;
  uint8_t representation_code = LIS66;
  Bytes value{};  // its length is the size byte
};

Bytes entry_block(const EntryBlock& entry);

struct DatumSpec {
  std::string mnemonic{};              // 4
  std::string service_id{};            // 6
  std::string service_order_number{};  // 8
  std::string units{};                 // 4
  int32_t api_codes = 0;
  int16_t file_number = 0;
  int16_t size = 4;
  uint8_t process_level = 0;
  uint8_t samples = 1;
  uint8_t representation_code = LIS68;
  std::array<uint8_t, 5> process_indicators{};
};

Bytes datum_spec_block(const DatumSpec& spec);

// The entries, a terminator (type 0, code 66, size 0, or size 1 with a zero
// byte so that the entry blocks take an even number of bytes, as the writer
// makes it), then the datum specification blocks.
Bytes dfsr_body(const std::vector<EntryBlock>& entries, const std::vector<DatumSpec>& specs);

}  // namespace testsupport::lis
