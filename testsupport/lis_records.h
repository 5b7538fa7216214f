#pragma once
// LIS logical and physical records.
//
// Logical record: type byte, attribute byte (0), body.
//
// Physical record: length (2 bytes, header and trailer included), attribute
// word (2 bytes), contents, then the trailer fields its attribute word
// announces, in this order: record number (2 bytes, 0x0200), file number
// (2 bytes, 0x0400), checksum over every byte before it (2 bytes, high byte
// first; 0x1000 or 0x2000). Bit 0x0001 says the logical record goes on in the
// next physical record, bit 0x0002 that this one continues it (and so holds
// no logical-record header). All numbers big-endian.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::lis {

// Physical-record attribute bits.
inline constexpr uint16_t kSuccessorContinuation = 0x0001;
inline constexpr uint16_t kPredecessorContinuation = 0x0002;
inline constexpr uint16_t kRecordNumberPresent = 0x0200;
inline constexpr uint16_t kFileNumberPresent = 0x0400;
inline constexpr uint16_t kChecksumPresent = 0x1000;
inline constexpr uint16_t kAlwaysWritten = 0x8000;  // set by the access library's writer

// Logical record types.
inline constexpr uint8_t kNormalDataType = 0;
inline constexpr uint8_t kWellsiteDataType = 34;
inline constexpr uint8_t kTableDumpType = 47;
inline constexpr uint8_t kDataFormatSpecificationType = 64;
inline constexpr uint8_t kFileHeaderType = 128;
inline constexpr uint8_t kFileTrailerType = 129;
inline constexpr uint8_t kTapeHeaderType = 130;
inline constexpr uint8_t kTapeTrailerType = 131;
inline constexpr uint8_t kReelHeaderType = 132;
inline constexpr uint8_t kReelTrailerType = 133;
inline constexpr uint8_t kLogicalEndOfFileType = 137;
inline constexpr uint8_t kCommentType = 232;

Bytes logical_record(uint8_t type, const Bytes& body, uint8_t attribute = 0);

struct PhysicalOptions {
  std::optional<uint16_t> record_number{};  // adds the field and bit 0x0200
  std::optional<uint16_t> file_number{};    // adds the field and bit 0x0400
  bool checksum = false;                  // adds the field and bit 0x1000
  bool pad_to_even = false;  // a zero byte after odd contents (the writer adds none)
  // Values written in place of the true ones.
  std::optional<uint16_t> length{};
  std::optional<uint16_t> attributes{};
  std::optional<uint16_t> checksum_value{};
};

// One physical record around `contents` (a logical record, or a piece of one).
// `attributes` gives the continuation and other bits; the trailer bits are
// added as the options make them.
Bytes physical_record(uint16_t attributes, const Bytes& contents,
                      const PhysicalOptions& options = {});

struct PhysicalLayout {
  std::size_t max_physical_record_length = 1024;
  uint16_t base_attributes = 0;  // in every record, e.g. kAlwaysWritten
  bool record_numbers = false;
  bool file_numbers = false;
  bool checksums = false;
  uint16_t file_number = 0;
};

// The physical records of one logical record (its header included): pieces of
// at most the layout's length, an even number of bytes each but the last,
// which holds what is left, chained by the continuation bits. Record numbers
// count up from `first_record_number`.
std::vector<Bytes> split_logical_record(const Bytes& logical, const PhysicalLayout& layout,
                                        uint16_t first_record_number = 1);

// The disk file `bytes` (physical records one after the other) with the
// successor bit set in its last physical record: it says its logical record
// goes on, as in a file that lost its end after that record.
Bytes with_last_record_going_on(Bytes bytes);

// The 4-byte record FF FF FF FF that marks the end of a file on disk.
Bytes software_end_of_file();

}  // namespace testsupport::lis
