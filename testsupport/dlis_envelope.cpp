#include "testsupport/dlis_envelope.h"

#include <stdexcept>

#include "testsupport/checksum.h"

namespace testsupport::dlis {

namespace {

Bytes padding_for(std::size_t unpadded, const SegmentOptions& options) {
  if (options.pad_bytes) return *options.pad_bytes;
  std::size_t count = 0;
  if (options.pad) {
    count = *options.pad;
  } else {
    if (unpadded < options.min_length) count = options.min_length - unpadded;
    while (options.align > 1 && (unpadded + count) % options.align != 0) ++count;
  }
  if (count == 0) return {};
  if (count > 255) throw std::invalid_argument("segment padding longer than 255 bytes");
  Bytes pad(count, 0);
  pad.back() = static_cast<uint8_t>(count);
  return pad;
}

}  // namespace

Bytes segment(uint8_t attributes, uint8_t type, const Bytes& data, const SegmentOptions& options) {
  std::size_t trailer = (options.checksum ? 2 : 0) + (options.trailing_length ? 2 : 0);
  Bytes pad = padding_for(4 + data.size() + trailer, options);
  std::size_t total = 4 + data.size() + pad.size() + trailer;
  if (total > 0xFFFF) throw std::invalid_argument("segment longer than 65535 bytes");

  uint8_t attribute_byte = attributes;
  if (!pad.empty()) attribute_byte |= kPadding;
  if (options.checksum) attribute_byte |= kChecksum;
  if (options.trailing_length) attribute_byte |= kTrailingLength;

  Bytes out;
  put_be16(out, options.length.value_or(static_cast<uint16_t>(total)));
  put_u8(out, options.attributes.value_or(attribute_byte));
  put_u8(out, type);
  put_bytes(out, data);
  put_bytes(out, pad);
  if (options.checksum) put_be16(out, options.checksum_value.value_or(segment_checksum(out)));
  if (options.trailing_length) {
    put_be16(out, options.trailing_length_value.value_or(static_cast<uint16_t>(total)));
  }
  return out;
}

Bytes visible_record(const std::vector<Bytes>& segments, const VisibleRecordOptions& options) {
  std::size_t total = 4;
  for (const Bytes& s : segments) total += s.size();
  if (total > 0xFFFF) throw std::invalid_argument("visible record longer than 65535 bytes");
  Bytes out;
  put_be16(out, options.length.value_or(static_cast<uint16_t>(total)));
  put_u8(out, options.marker);
  put_u8(out, options.version);
  for (const Bytes& s : segments) put_bytes(out, s);
  return out;
}

}  // namespace testsupport::dlis
