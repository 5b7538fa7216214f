/*
 * Builds segments and visible records as byte vectors. segment() works out the padding from the
 * sizes of header, data and trailer, then writes the parts front to back. Its results are the
 * input of visible_record (V1) or visible_record_v2, which wrap them in a header and, for V2, a
 * trailer. Size limits are checked on the true total, so overriding a length does not lift them.
 */
#include "testsupport/dlis_envelope.h"

#include <stdexcept>

#include "testsupport/checksum.h"

namespace testsupport::dlis {

namespace {

// A V2 pad count takes four bytes.
constexpr std::size_t kV2PadCountBytes = 4;

// The padding for a segment of `unpadded` bytes, count included; empty when none is needed.
// pad_bytes wins over pad, and pad over the computed count. With 13 bytes and the default options
// V1 gets 3 bytes: two zeros and a 3.
Bytes padding_for(std::size_t unpadded, const SegmentOptions& options) {
  if (options.pad_bytes) return *options.pad_bytes;
  const bool v2 = options.version == 2;
  std::size_t count = 0;
  if (options.pad) {
    count = *options.pad;
  } else {
    if (unpadded < options.min_length) count = options.min_length - unpadded;
    while (options.align > 1 && (unpadded + count) % options.align != 0) ++count;
    // Adds an even number, so an alignment to 2 still holds: 1 becomes 5, 2 becomes 4 and 3
    // becomes 5.
    if (v2 && count > 0 && count < kV2PadCountBytes) count += kV2PadCountBytes - (count & ~1u);
  }
  if (count == 0) return {};
  Bytes pad(count, 0);
  if (v2) {
    if (count < kV2PadCountBytes) throw std::invalid_argument("V2 padding shorter than 4 bytes");
    pad.resize(count - kV2PadCountBytes);
    put_be32(pad, static_cast<uint32_t>(count));
    return pad;
  }
  if (count > 255) throw std::invalid_argument("segment padding longer than 255 bytes");
  pad.back() = static_cast<uint8_t>(count);
  return pad;
}

// A length field of the version: 2 bytes (V1, refusing what does not fit)
// or 4.
void put_length(Bytes& out, uint64_t value, bool v2) {
  if (v2) {
    if (value > 0xFFFFFFFFu) throw std::invalid_argument("segment longer than 4 GiB");
    put_be32(out, static_cast<uint32_t>(value));
    return;
  }
  if (value > 0xFFFF) throw std::invalid_argument("segment longer than 65535 bytes");
  put_be16(out, static_cast<uint16_t>(value));
}

}  // namespace

Bytes segment(uint8_t attributes, uint8_t type, const Bytes& data, const SegmentOptions& options) {
  const bool v2 = options.version == 2;
  const std::size_t header = v2 ? 6 : 4;
  const std::size_t trailer =
      (options.checksum ? 2 : 0) + (options.trailing_length ? (v2 ? 4 : 2) : 0);
  Bytes pad = padding_for(header + data.size() + trailer, options);
  std::size_t total = header + data.size() + pad.size() + trailer;
  if (!v2 && total > 0xFFFF) throw std::invalid_argument("segment longer than 65535 bytes");

  uint8_t attribute_byte = attributes;
  // The bits follow what is really added: a segment that needs no padding gets no padding bit
  // here.
  if (!pad.empty()) attribute_byte |= kPadding;
  if (options.checksum) attribute_byte |= kChecksum;
  if (options.trailing_length) attribute_byte |= kTrailingLength;

  Bytes out;
  put_length(out, options.length.value_or(total), v2);
  put_u8(out, options.attributes.value_or(attribute_byte));
  put_u8(out, type);
  put_bytes(out, data);
  put_bytes(out, pad);
  // The sum is taken before the field is appended, so it covers header, data and padding as
  // written, with any overridden length or attributes.
  if (options.checksum) put_be16(out, options.checksum_value.value_or(segment_checksum(out)));
  if (options.trailing_length) put_length(out, options.trailing_length_value.value_or(total), v2);
  return out;
}

Bytes visible_record(const std::vector<Bytes>& segments, const VisibleRecordOptions& options) {
  std::size_t total = 4;
  for (const Bytes& s : segments) total += s.size();
  if (total > 0xFFFF) throw std::invalid_argument("visible record longer than 65535 bytes");
  Bytes out;
  // The cast cannot cut, as the total was checked above.
  put_be16(out, options.length.value_or(static_cast<uint16_t>(total)));
  put_u8(out, options.marker);
  put_u8(out, options.version);
  for (const Bytes& s : segments) put_bytes(out, s);
  return out;
}

Bytes visible_record_v2(const std::vector<Bytes>& segments,
                        const VisibleRecordV2Options& options) {
  uint64_t total = 12 + 4;
  for (const Bytes& s : segments) total += s.size();
  if (total > 0xFFFFFFFFu) throw std::invalid_argument("visible record longer than 4 GiB");
  const auto length = static_cast<uint32_t>(total);
  Bytes out;
  put_be32(out, options.length.value_or(length));
  put_u8(out, options.marker);
  put_u8(out, options.version);
  put_be32(out, options.file_sequence_number);
  put_be16(out, options.file_section_number);
  for (const Bytes& s : segments) put_bytes(out, s);
  put_be32(out, options.trailing_length.value_or(length));
  return out;
}

}  // namespace testsupport::dlis
