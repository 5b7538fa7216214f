/*
 * Wraps a list of blocks in one of three file framings and returns the resulting bytes. The TIF
 * path links its records, so the offset of the last header written is handed from one record to
 * the next, while the VMS and plain paths treat each block on its own.
 */
#include "testsupport/encapsulation.h"

#include <stdexcept>

namespace testsupport {

Block data_block(Bytes data) { return {std::move(data), false}; }

Block file_mark() { return {{}, true}; }

namespace {

void put_tif_record(Bytes& out, uint32_t& previous, uint32_t type, const Bytes& data) {
  auto here = static_cast<uint32_t>(out.size());
  // The sum is made in 64 bits so that the limit is tested before it is narrowed. With 100 data
  // bytes at offset 0, the next header starts at 0 + 12 + 100 = 112.
  uint64_t next = uint64_t{here} + 12 + data.size();
  if (next > 0x7FFFFFFF) throw std::invalid_argument("TIF file of 2 GiB or more");
  put_le32(out, type);
  put_le32(out, previous);
  put_le32(out, static_cast<uint32_t>(next));
  put_bytes(out, data);
  previous = here;
}

}  // namespace

Bytes tif(const std::vector<Block>& blocks, const TifOptions& options) {
  Bytes out;
  uint32_t previous = 0;
  for (const Block& b : blocks) put_tif_record(out, previous, b.mark ? 1 : 0, b.data);
  for (int i = 0; i < options.closing_marks; ++i) put_tif_record(out, previous, 1, {});
  return out;
}

Bytes vms(const std::vector<Block>& blocks, uint8_t pad_byte) {
  Bytes out;
  for (const Block& b : blocks) {
    if (b.mark) continue;
    if (b.data.size() > 0xFFFF) throw std::invalid_argument("VMS record longer than 65535 bytes");
    put_le16(out, static_cast<uint16_t>(b.data.size()));
    put_bytes(out, b.data);
    // The pad byte is not counted in the length word: a 5-byte record stores 5 and takes 2 + 5 + 1
    // = 8 bytes.
    if (b.data.size() % 2 != 0) put_u8(out, pad_byte);
  }
  return out;
}

Bytes unencapsulated(const std::vector<Block>& blocks) {
  Bytes out;
  for (const Block& b : blocks) put_bytes(out, b.data);
  return out;
}

}  // namespace testsupport
