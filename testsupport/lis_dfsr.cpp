/*
 * Serialises a format specification body from its parts. Each block is built on its own and
 * dfsr_body() joins them in the given order, adding the terminator itself, so callers should not
 * pass one among the entries: a reader would stop there.
 */
#include "testsupport/lis_dfsr.h"

#include <stdexcept>

namespace testsupport::lis {

Bytes entry_block(const EntryBlock& entry) {
  if (entry.value.size() > 255) throw std::invalid_argument("entry value longer than 255 bytes");
  Bytes out{entry.type, static_cast<uint8_t>(entry.value.size()), entry.representation_code};
  put_bytes(out, entry.value);
  return out;
}

Bytes datum_spec_block(const DatumSpec& spec) {
  Bytes out;
  put_field(out, spec.mnemonic, 4);
  put_field(out, spec.service_id, 6);
  put_field(out, spec.service_order_number, 8);
  put_field(out, spec.units, 4);
  put_lis73(out, spec.api_codes);
  put_lis79(out, spec.file_number);
  put_lis79(out, spec.size);
  // These two pad bytes keep the process level at byte 33 and the block at 40 bytes.
  put_be16(out, 0);
  put_u8(out, spec.process_level);
  put_u8(out, spec.samples);
  put_u8(out, spec.representation_code);
  out.insert(out.end(), spec.process_indicators.begin(), spec.process_indicators.end());
  return out;
}

Bytes dfsr_body(const std::vector<EntryBlock>& entries, const std::vector<DatumSpec>& specs) {
  Bytes out;
  for (const EntryBlock& entry : entries) put_bytes(out, entry_block(entry));
  Bytes terminator_value;
  // The terminator takes 3 bytes without a value. After a single 4-byte entry the total would be
  // 7, so a zero value byte brings it to 8.
  if ((out.size() + 3) % 2 != 0) terminator_value.push_back(0);
  put_bytes(out, entry_block({kTerminatorEntry, LIS66, terminator_value}));
  for (const DatumSpec& spec : specs) put_bytes(out, datum_spec_block(spec));
  return out;
}

}  // namespace testsupport::lis
