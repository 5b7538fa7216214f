/*
 * Builds record bodies by appending the frame's object name and then the fields that follow it;
 * the channel data goes in as the caller laid it out, without a check against the frame.
 */
#include "testsupport/iflr.h"

namespace testsupport::dlis {

Bytes frame_data_body(const rp66::ObName& frame, uint32_t frame_number, const Bytes& channels,
                      int number_width) {
  Bytes out;
  rp66::put_obname(out, frame);
  if (number_width == 0) {
    rp66::put_uvari(out, frame_number);
  } else {
    rp66::put_uvari(out, frame_number, number_width);
  }
  put_bytes(out, channels);
  return out;
}

Bytes end_of_data_body(const rp66::ObName& frame, uint8_t record_type) {
  Bytes out;
  rp66::put_obname(out, frame);
  put_u8(out, record_type);
  return out;
}

Bytes frame_data_body_v2(const rp66::ObName& frame, const std::vector<uint32_t>& frame_numbers,
                         const Bytes& data) {
  Bytes out;
  rp66::put_obname_v2(out, frame);
  put_u8(out, 0);
  // The count is taken from the list itself, so it agrees with the numbers written after it; an
  // empty list gives a count of 0 and no numbers.
  put_be32(out, static_cast<uint32_t>(frame_numbers.size()));
  for (uint32_t number : frame_numbers) put_be32(out, number);
  put_bytes(out, data);
  return out;
}

}  // namespace testsupport::dlis
