#pragma once
// DLIS visible records and the logical-record segments inside them.
//
// Visible record, RP66 V1: length (2 bytes, header included), 0xFF, format
// version 1, then segments. RP66 V2: length (4 bytes, header and trailer
// included), 0xFF, 2, file sequence number (4 bytes), file section number
// (2 bytes), segments, the length again (4 bytes).
//
// Segment: length (2 bytes; V2: 4, header and trailer included), attribute
// byte, logical-record type, data, then as the attributes say: padding (zero
// bytes, the last of them (V2: the last four) holding the pad count, itself
// included), checksum over every byte before it (2 bytes, high first),
// trailing length (2 bytes; V2: 4, equal to the length). All numbers
// big-endian.
//
// The options can write wrong lengths, pad counts and checksums, so that a
// reader can be fed segments no writer makes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::dlis {

// Segment attribute bits.
inline constexpr uint8_t kExplicitlyFormatted = 0x80;
inline constexpr uint8_t kPredecessor = 0x40;
inline constexpr uint8_t kSuccessor = 0x20;
inline constexpr uint8_t kEncryption = 0x10;
inline constexpr uint8_t kEncryptionPacket = 0x08;  // the packet is the start of the data
inline constexpr uint8_t kChecksum = 0x04;
inline constexpr uint8_t kTrailingLength = 0x02;
inline constexpr uint8_t kPadding = 0x01;

struct SegmentOptions {
  bool checksum = false;         // add the checksum field and attribute 0x04
  bool trailing_length = false;  // add the trailing length and attribute 0x02
  // Padding brings the segment up to min_length bytes and then to a multiple
  // of align; it sets attribute 0x01 when it adds any byte.
  std::size_t min_length = 16;
  std::size_t align = 2;
  std::optional<std::size_t> pad{};  // exactly this many pad bytes instead (0: none)
  std::optional<Bytes> pad_bytes{};  // the padding as given, count included
  // Values written in place of the true ones (V1 lengths up to 0xFFFF).
  std::optional<uint32_t> length{};
  std::optional<uint8_t> attributes{};
  std::optional<uint16_t> checksum_value{};
  std::optional<uint32_t> trailing_length_value{};
  // 2: the RP66 V2 layout. Its pad count takes four bytes, so padding made
  // here is never shorter: 1 to 3 pad bytes become 5, 4 or 5 (the length
  // stays even).
  int version = 1;
};

// One segment. `attributes` gives the role bits (0x80, 0x40, 0x20, 0x10,
// 0x08); the bits for padding, checksum and trailing length are added as the
// options make them.
Bytes segment(uint8_t attributes, uint8_t type, const Bytes& data,
              const SegmentOptions& options = {});

struct VisibleRecordOptions {
  std::optional<uint16_t> length{};  // written in place of the true length
  uint8_t marker = 0xFF;
  uint8_t version = 1;
};

Bytes visible_record(const std::vector<Bytes>& segments, const VisibleRecordOptions& options = {});

struct VisibleRecordV2Options {
  uint32_t file_sequence_number = 1;
  uint16_t file_section_number = 1;
  std::optional<uint32_t> length{};           // written in place of the true length
  std::optional<uint32_t> trailing_length{};  // and in place of the trailer's
  uint8_t marker = 0xFF;
  uint8_t version = 2;
};

Bytes visible_record_v2(const std::vector<Bytes>& segments,
                        const VisibleRecordV2Options& options = {});

}  // namespace testsupport::dlis
