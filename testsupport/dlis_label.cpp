/*
 * Builds storage-unit labels by appending fixed-width fields to an empty buffer, so a field's byte
 * offset is the sum of the widths put before it; storage_unit then appends the visible records
 * behind a label.
 */
#include "testsupport/dlis_label.h"

namespace testsupport::dlis {

Bytes storage_unit_label(int sequence_number, std::string_view version, std::string_view structure,
                         int max_record_length, std::string_view set_identifier) {
  Bytes out;
  put_right_number(out, sequence_number, 4);
  put_field(out, version, 5);
  put_field(out, structure, 6);
  put_right_number(out, max_record_length, 5);
  put_field(out, set_identifier, 60);
  return out;
}

Bytes storage_unit_label_v2(const LabelV2& label) {
  Bytes out;
  put_right_number(out, label.sequence_number, 4);
  put_field(out, label.version, 5);
  put_field(out, label.structure, 6);
  put_field(out, label.binding_edition, 4);
  // Zero still counts as a number and is written right-justified; a value below zero, such as the
  // default producer code -1, leaves ten blanks.
  auto number_or_blank = [&out](int64_t value) {
    if (value < 0) {
      put_field(out, "", 10);
    } else {
      put_right_number(out, value, 10);
    }
  };
  number_or_blank(label.max_record_length);
  number_or_blank(label.producer_code);
  put_field(out, label.creation_date, 11);
  put_field(out, label.twelve_character_field, 12);
  put_field(out, "", 6);
  put_field(out, label.set_identifier, 60);
  return out;
}

Bytes storage_unit(int version, const std::vector<Bytes>& visible_records) {
  // A version other than 2 gets the 80-byte label.
  Bytes unit = version == 2 ? storage_unit_label_v2() : storage_unit_label();
  for (const Bytes& vr : visible_records) unit.insert(unit.end(), vr.begin(), vr.end());
  return unit;
}

}  // namespace testsupport::dlis
