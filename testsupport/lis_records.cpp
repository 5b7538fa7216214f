/*
 * Frames test data as LIS records. A logical record gets its two-byte header, is cut into pieces
 * that fit a physical record, and each piece is wrapped with a length, an attribute word and the
 * chosen trailer fields. The splitter sends its pieces through physical_record, so the trailer
 * size it reserves must agree with the fields written there.
 */
#include "testsupport/lis_records.h"

#include <algorithm>
#include <stdexcept>

#include "testsupport/checksum.h"

namespace testsupport::lis {

Bytes logical_record(uint8_t type, const Bytes& body, uint8_t attribute) {
  Bytes out{type, attribute};
  put_bytes(out, body);
  return out;
}

Bytes physical_record(uint16_t attributes, const Bytes& contents, const PhysicalOptions& options) {
  bool pad = options.pad_to_even && contents.size() % 2 != 0;
  std::size_t total = 4 + contents.size() + (pad ? 1 : 0) + (options.record_number ? 2 : 0) +
                      (options.file_number ? 2 : 0) + (options.checksum ? 2 : 0);
  if (total > 0xFFFF) throw std::invalid_argument("physical record longer than 65535 bytes");

  uint16_t word = attributes;
  if (options.record_number) word |= kRecordNumberPresent;
  if (options.file_number) word |= kFileNumberPresent;
  if (options.checksum) word |= kChecksumPresent;

  Bytes out;
  // An override changes just the number written here; the contents and trailer keep their true
  // size, so a test can make a record that contradicts itself.
  put_be16(out, options.length.value_or(static_cast<uint16_t>(total)));
  put_be16(out, options.attributes.value_or(word));
  put_bytes(out, contents);
  if (pad) put_u8(out, 0);
  if (options.record_number) put_be16(out, *options.record_number);
  if (options.file_number) put_be16(out, *options.file_number);
  // The checksum covers all that is in `out` so far, padding, overridden values and earlier
  // trailer fields included, so this field must stay last.
  if (options.checksum) put_be16(out, options.checksum_value.value_or(segment_checksum(out)));
  return out;
}

std::vector<Bytes> split_logical_record(const Bytes& logical, const PhysicalLayout& layout,
                                        uint16_t first_record_number) {
  std::size_t trailer = (layout.record_numbers ? 2 : 0) + (layout.file_numbers ? 2 : 0) +
                        (layout.checksums ? 2 : 0);
  std::size_t room = layout.max_physical_record_length;
  if (room > 0xFFFF || room < 4 + trailer + 2) {
    throw std::invalid_argument("physical-record length leaves no room for data");
  }
  // Clearing the low bit keeps the pieces even: a limit of 1023 with all three trailer fields
  // leaves 1023 - 4 - 6 = 1013, which becomes 1012.
  std::size_t capacity = (room - 4 - trailer) & ~std::size_t{1};

  std::vector<Bytes> records;
  uint16_t number = first_record_number;
  // An empty logical record gives no physical records at all.
  for (std::size_t position = 0; position < logical.size(); position += capacity) {
    std::size_t take = std::min(capacity, logical.size() - position);
    bool last = position + take == logical.size();
    uint16_t attributes = static_cast<uint16_t>(
        layout.base_attributes | (position > 0 ? kPredecessorContinuation : 0) |
        (last ? 0 : kSuccessorContinuation));
    PhysicalOptions options{.checksum = layout.checksums};
    if (layout.record_numbers) options.record_number = number++;
    if (layout.file_numbers) options.file_number = layout.file_number;
    Bytes piece(logical.begin() + static_cast<std::ptrdiff_t>(position),
                logical.begin() + static_cast<std::ptrdiff_t>(position + take));
    records.push_back(physical_record(attributes, piece, options));
  }
  return records;
}

Bytes with_last_record_going_on(Bytes bytes) {
  constexpr std::size_t kHeader = 4;
  if (bytes.size() < kHeader) return bytes;
  std::size_t last = 0;
  for (std::size_t at = 0; at + kHeader <= bytes.size();) {
    last = at;
    const std::size_t length = static_cast<std::size_t>((bytes[at] << 8) | bytes[at + 1]);
    // A length under 4 cannot lead to a next record, and a zero would keep the loop in place for
    // ever; the record found here counts as the last.
    if (length < kHeader) break;
    at += length;
  }
  // The attribute word is big-endian at offset 2, so its low byte, which holds the continuation
  // bits, is at offset 3.
  bytes[last + 3] |= kSuccessorContinuation;
  return bytes;
}

Bytes software_end_of_file() { return {0xFF, 0xFF, 0xFF, 0xFF}; }

}  // namespace testsupport::lis
